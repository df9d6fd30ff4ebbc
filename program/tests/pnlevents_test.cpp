// The events of the panel class, generated in the started program: the constructor registers
// the logical events and maps the physical events of the controls, the window and the menu
// items onto them; the source compiles against the stub run time.
#include "program/tests/cppsyntax.h"
#include "program/tests/panelfnfixture.h"

#include "program/gen/base/jngenpnl.h"
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/table/jnadtable.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelemgen.h"
#include "panel/prop/jnsvalues.h"

#include <regex>
#include <string>

namespace {

int iCount(const std::string& str, const std::string& strPart)
{
    int n = 0;
    for (size_t i = 0; (i = str.find(strPart, i)) != std::string::npos; i += strPart.size()) ++n;
    return n;
}

class PnlEventsTest : public PanelFunctionTest {
protected:
    std::string Source(const char* pszFile) { return ReadFileBytes(WinC() + "/" + pszFile + ".cpp"); }
    void ExpectCompiles(const char* pszFile)
    {
        const std::string strFile = WinC() + "/" + pszFile + ".cpp";
        const CppSyntaxResult result = CheckCppSyntax(strFile);
        EXPECT_TRUE(result.ok()) << strFile << "\n" << result.strOutput << "\n" << ReadFileBytes(strFile);
    }
    static void Ref(JnPnlElem* p, int iPropId, JnPnlElem* pTarget)
    {
        JnSvPElemId ref;
        ref.SetRef({pTarget->eGetType(), pTarget->rkGetId()});
        EXPECT_TRUE(p->fSetPropertyValue(iPropId, &ref, nullptr));
    }
    // A physical event of the name under the owner, raising the logical event.
    static JnPnlElem* Event(JnPnlElem* pOwner, const char* pszName, JnPnlElem* pLogical)
    {
        JnPnlElem* p = Add(pOwner, 16, pszName);
        Ref(p, 34, pLogical);
        return p;
    }
};
} // namespace

// The logical events are registered by name; "pressed" maps to EvtPressed whatever its case;
// "Query Close" under a control is a panel event; a name the table does not know is EvtNone
// under a control and EvtMenuCommand for a menu item; "Select" under a grid is EvtRecSwitch
// with the grid's id; an event that does not exist leaves only its comment line.
TEST_F(PnlEventsTest, PhysicalEventsAndMenuItemsMapOntoTheLogicalEvents)
{
    JnObj* pFunction = PanelFunction("Event Function", "Eventfn", 1, [](JnPanel* pLayout) {
        JnPnlElem* pEvents = Add(pLayout, 14);
        JnPnlElem* pOk = Add(pEvents, 13, "OK");
        JnPnlElem* pClose = Add(pEvents, 13, "Close");
        JnPnlElem* pOkButton = Add(pLayout, 5, "OK");
        Event(pOkButton, "pressed", pOk);
        JnPnlElem* pCloseButton = Add(pLayout, 5, "Close");
        Event(pCloseButton, "Query Close", pClose);
        Event(pCloseButton, "Wiggled", pClose);
        JnPnlElem* pGone = Event(pCloseButton, "Double Click", pOk);
        const LONG lNo = 0;
        EXPECT_TRUE(pGone->fSetPropertyValue(7, lNo));
        JnPnlElem* pGrid = Add(pLayout, 3, "Lines");
        EXPECT_TRUE(pGrid->fSetPropertyValue(45, 1L));
        Event(pGrid, "Select", pOk);
        JnPnlElem* pMenu = Add(pLayout, 24);
        JnPnlElem* pFile = Add(pMenu, 25, "&File");
        JnPnlElem* pSave = Add(pFile, 25, "&Save");
        Ref(pSave, 34, pOk);
    });
    JnWinCPPGenerator gen(pFunction);
    ExpectOnlyTheDiagramMissing(gen);
    JnGenPnl* pGenPnl = gen.pkGetGenPnl();
    ASSERT_NE(pGenPnl, nullptr);
    int iOk = 0, iClose = 0, iOkButton = 0, iCloseButton = 0, iGrid = 0, iSave = 0;
    for (JnPnlElem* p : pGenPnl->rkGetEvents())
        (p->rkGetName() == "OK" ? iOk : iClose) = gen.pkGetGenPnlElem(p)->iGetId();
    for (JnPnlElem* p : pGenPnl->rkGetControls()) {
        JnGenPnlElem* pView = gen.pkGetGenPnlElem(p);
        if (p->eGetType() == 5) (p->rkGetName() == "OK" ? iOkButton : iCloseButton) = pView->iGetId();
        if (p->eGetType() == 3) iGrid = pView->iGetId();
    }
    for (JnPnlElem* p : pGenPnl->rkGetMenuItems())
        if (p->rkGetName() == "&Save") iSave = gen.pkGetGenPnlElem(p)->iGetId();
    ASSERT_TRUE(iOk && iClose && iOkButton && iCloseButton && iGrid && iSave)
        << iOk << " " << iClose << " " << iOkButton << " " << iCloseButton << " " << iGrid << " " << iSave;
    const std::string str = Source("Eventfn");
    auto has = [&](const std::string& strLine) {
        EXPECT_NE(str.find(strLine), std::string::npos) << strLine << "\n" << str;
    };
    EXPECT_TRUE(std::regex_search(
        str, std::regex("\n    RegisterLogicalEvent\\([0-9]+ /\\*OK\\*/, " + std::to_string(iOk) + "\\);\n")))
        << str;
    EXPECT_EQ(iCount(str, "RegisterLogicalEvent("), 2);
    const std::string strOk = std::to_string(iOk);
    has("    AddEvent(new RyLogEvent(" + std::to_string(iOkButton) + ", EvtPressed, " + strOk + ", \"OK\", \"OK\", ");
    has("    AddEvent(new RyLogEvent(RY_PANEL_EVENT, EvtQueryClose, " + std::to_string(iClose) + ", \"Close\", ");
    has("    AddEvent(new RyLogEvent(" + std::to_string(iCloseButton) + ", EvtNone, " + std::to_string(iClose) + ", ");
    has("    AddEvent(new RyLogEvent(" + std::to_string(iSave) + ", EvtMenuCommand, " + strOk + ", ");
    has("    AddEvent(new RyLogEvent(" + std::to_string(iGrid) + ", EvtRecSwitch, " + strOk + ", ");
    has("    // No operation - Event 'Close -> Double Click' set to Exist=No. \n");
    EXPECT_EQ(iCount(str, "AddEvent("), 5) << str;
    ExpectCompiles("Eventfn");
}

// The constructor switches the panel to its first state after Init; a disabled menu item
// gets its initial menu state and one that is neither disabled nor hidden none; a key whose
// menu item target is disabled is switched off.
TEST_F(PnlEventsTest, TheConstructorsInitialStates)
{
    JnObj* pFunction = PanelFunction("State Function", "Statefn", 1, [](JnPanel* pLayout) {
        JnPnlElem* pOk = Add(Add(pLayout, 14), 13, "OK");
        JnPnlElem* pFile = Add(Add(pLayout, 24), 25, "&File");
        JnPnlElem* pSave = Add(pFile, 25, "&Save");
        Ref(pSave, 34, pOk);
        EXPECT_TRUE(pSave->fSetPropertyValue(114, 1L));
        JnPnlElem* pOpen = Add(pFile, 25, "&Open");
        Ref(pOpen, 34, pOk);
        JnPnlElem* pKey = Add(Add(pLayout, 46), 45);
        EXPECT_TRUE(pKey->fSetPropertyValue(92, 0x72L));
        Ref(pKey, 93, pSave);
    });
    JnWinCPPGenerator gen(pFunction);
    ExpectOnlyTheDiagramMissing(gen);
    JnGenPnl* pGenPnl = gen.pkGetGenPnl();
    ASSERT_NE(pGenPnl, nullptr);
    int iSave = 0, iOpen = 0;
    for (JnPnlElem* p : pGenPnl->rkGetMenuItems())
        (p->rkGetName() == "&Save" ? iSave : iOpen) = gen.pkGetGenPnlElem(p)->iGetId();
    const std::string str = Source("Statefn");
    EXPECT_TRUE(
        std::regex_search(str, std::regex(R"(\) \)\n        return;\n    SetState\(12[0-9]{3}\); /\* .* \*/\n)")))
        << str;
    EXPECT_EQ(iCount(str, "SetMenuState("), 1) << str;
    EXPECT_NE(str.find("    SetMenuState(" + std::to_string(iSave) + ", 0, 0, "), std::string::npos) << str;
    EXPECT_EQ(str.find("SetMenuState(" + std::to_string(iOpen) + ","), std::string::npos) << str;
    EXPECT_TRUE(std::regex_search(str, std::regex(R"(\n    EnableKeyBoardState\(0x00000072, 0\);\n\n)"))) << str;
    ExpectCompiles("Statefn");
}

// Two switches of one element to one state share its string id; an event test without
// parameters holds in any event.
TEST_F(PnlEventsTest, StateSwitchesShareTheirIdAndAnEventTestWithoutParameters)
{
    JnObj* pFunction = PanelFunction("Switch Function", "Switchfn", 1, [](JnPanel* pLayout) { Add(pLayout, 5, "OK"); });
    JnWinCPPGenerator gen(pFunction);
    JnGenPnl* pGenPnl = gen.pkGetGenPnl();
    ASSERT_NE(pGenPnl, nullptr);
    JnGenPnlElem* pButton = nullptr;
    for (JnPnlElem* p : pGenPnl->rkGetControls())
        if (p->eGetType() == 5) pButton = gen.pkGetGenPnlElem(p);
    ASSERT_NE(pButton, nullptr);
    JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
    JnADBlock* pTest = JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, pRoot, pFunction, nullptr, 0, pFunction);
    pRoot->AddChild(pTest);
    static_cast<JnADInstruction*>(pTest)->pkGetOperation(1, 0)->SetCode(1201);
    ASSERT_TRUE(gen.fOpenOutput("stt", "WinC", 0));
    gen.GenSetState(4, pButton, 2);
    gen.GenSetState(4, pButton, 2);
    gen.GenSetState(4, pGenPnl->pkGetRootView(), 2);
    EXPECT_EQ(gen.GenEventCondition(4, pTest), 1);
    gen.CloseOutput();
    delete pRoot;
    const std::string str = ReadFileBytes(WinC() + "/Switchfn.stt");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(str, m,
                                  std::regex(R"(^    pnl->(\w+) -> SetState\((\d+)\); /\* OK \*/\n)"
                                             R"(    pnl->\1 -> SetState\(\2\); /\* OK \*/\n)"
                                             R"(    pnl->SetState\((\d+)\); /\* .* \*/\n)")))
        << str;
    EXPECT_NE(m[2].str(), m[3].str()) << "the root's string is its own";
    EXPECT_NE(str.find("    if( True /*In any event*/ )"), std::string::npos) << str;
}

// Set State for a logical event switches the controls raising it, writes the menu item's
// state (which the constructor left out, the item being neither disabled nor hidden) and
// enables its key, neither being disabled; Set State with only a state switches the root and
// every control of the panel.
TEST_F(PnlEventsTest, SetStateOfAnEventAndOfTheWholePanel)
{
    JnObj* pFunction = PanelFunction("Set Function", "Setfn", 1, [](JnPanel* pLayout) {
        JnPnlElem* pOk = Add(Add(pLayout, 14), 13, "OK");
        Event(Add(pLayout, 5, "Go"), "pressed", pOk);
        Add(pLayout, 5, "Other");
        JnPnlElem* pSave = Add(Add(Add(pLayout, 24), 25, "&File"), 25, "&Save");
        Ref(pSave, 34, pOk);
        JnPnlElem* pKey = Add(Add(pLayout, 46), 45);
        EXPECT_TRUE(pKey->fSetPropertyValue(92, 0x72L));
        Ref(pKey, 93, pSave);
    });
    JnWinCPPGenerator gen(pFunction);
    ExpectOnlyTheDiagramMissing(gen);
    const std::string strClass = Source("Setfn");
    EXPECT_EQ(iCount(strClass, "SetMenuState("), 0) << strClass;
    EXPECT_EQ(iCount(strClass, "EnableKeyBoardState("), 0) << strClass;
    JnGenPnl* pGenPnl = gen.pkGetGenPnl();
    ASSERT_NE(pGenPnl, nullptr);
    JnGenPnlElem* pOk = gen.pkGetGenPnlElem(pGenPnl->rkGetEvents().front());
    int iSave = 0;
    for (JnPnlElem* p : pGenPnl->rkGetMenuItems())
        if (p->rkGetName() == "&Save") iSave = gen.pkGetGenPnlElem(p)->iGetId();
    ASSERT_NE(iSave, 0);

    JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
    JnADBlock* pSet = JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, pRoot, pFunction, nullptr, 0, pFunction);
    pRoot->AddChild(pSet);
    JnADOperation* pOperation = static_cast<JnADInstruction*>(pSet)->pkGetOperation(1, 0);
    pOperation->SetCode(2533);
    JnADTabToken state("State 2", 1902);
    auto* pState = new JnADParameter;
    pState->SetOwner(pFunction, pSet, nullptr);
    pState->SetToken(nullptr, nullptr, nullptr, &state);
    pOperation->AddParameter(pState);
    ASSERT_TRUE(gen.fOpenOutput("set", "WinC", 0));
    gen.GenEventState(4, 2, pOk);
    gen.WriteAt(0, "-- whole panel\n");
    gen.GenStateInstruction(4, pSet);
    gen.CloseOutput();
    delete pRoot;
    const std::string str = ReadFileBytes(WinC() + "/Setfn.set");
    const size_t iWhole = str.find("-- whole panel\n");
    ASSERT_NE(iWhole, std::string::npos) << str;
    const std::string strEvent = str.substr(0, iWhole);
    const std::string strWhole = str.substr(iWhole);
    EXPECT_TRUE(std::regex_search(strEvent, std::regex(R"(    pnl->\w+ -> SetState\(\d+\); /\* Go \*/\n)"))) << str;
    EXPECT_EQ(strEvent.find("/* Other */"), std::string::npos) << str;
    EXPECT_NE(strEvent.find("    pnl->SetMenuState(" + std::to_string(iSave) + ", 1, 0, "), std::string::npos) << str;
    EXPECT_TRUE(std::regex_search(strEvent, std::regex(R"(\n    pnl->EnableKeyBoardState\(0x00000072, 1\);\n\n)")))
        << str;
    EXPECT_TRUE(std::regex_search(strWhole, std::regex(R"(\n    pnl->SetState\(\d+\); /\* .* \*/\n)"))) << str;
    EXPECT_NE(strWhole.find("/* Go */"), std::string::npos) << str;
    EXPECT_NE(strWhole.find("/* Other */"), std::string::npos) << str;
}
