// The sample's events, states and messages, and its report function, on the Windows road: the
// "gen" batch writes "Edit Customer" with its logical and physical events, key and state entries
// and its Events Handler (event tests, Set Focus, Set State of a field and of an event), and
// "Print Order" printing its heading at a new page, the order with its status's value
// condition, the box of "Customer not found", the log of "Order has no lines" and the overflow
// region; the sources
// compile against the stub run time (with the new report code and the server cover page too)
// and the scripts with the resource compiler. A Set State of an event typed on the editor's entry
// line is the event form of the statement and is generated as the event's controls' states.
#include "program/tests/cppsyntax.h"
#include "program/tests/rccompile.h"
#include "program/tests/sample_fixture.h"

#include "program/tests/adeditor_walk.h"

#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"
#include "platform/rygui/rycontrol.h"
#include "platform/ryguicore/rygeom.h"
#include "program/main/jnwinmdi.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/panel/rypanelelement.h"
#include "resources/ids/ui/actiondiagram.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/errstore.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
using namespace adwalk;

int iCount(const std::string& str, const std::string& strPart)
{
    int n = 0;
    for (size_t i = 0; (i = str.find(strPart, i)) != std::string::npos; i += strPart.size()) ++n;
    return n;
}

class SampleEventsTest : public SampleTest {
protected:
    int Batch(const char* pszMode)
    {
        auto pApp = MakeApp({Model(), pszMode});
        pApp->InitInstance();
        pApp->ExitInstance();
        return pApp->iExitCode;
    }
    std::string Log() const { return ReadFileBytes(fs::path(Model()).replace_extension(".log").string()); }
    std::string WinC(const std::string& strFile) const { return m_dir.File("src/winc/" + strFile); }
    void ExpectCompiles(const std::string& strFile)
    {
        const CppSyntaxResult result = CheckCppSyntax(strFile);
        EXPECT_TRUE(result.ok()) << strFile << "\n" << result.strOutput << "\n" << ReadFileBytes(strFile);
    }
    void ExpectScriptCompiles(const std::string& strScript)
    {
        const std::string strOutput = CompileResourceScript(strScript, m_dir.path());
        EXPECT_NE(strOutput.find("compiled"), std::string::npos) << strOutput << "\n" << ReadFileBytes(strScript);
    }
};
} // namespace

TEST_F(SampleEventsTest, TheGenBatchWritesTheEventsStatesMessagesAndTheReportAndTheyCompile)
{
    EXPECT_EQ(Batch("gen"), JnProgramApp::kExitNormal) << Log();
    const std::string strLog = Log();
    EXPECT_EQ(iCount(strLog, ",Error,"), 0) << strLog;
    EXPECT_EQ(strLog.find("could not be generated"), std::string::npos) << strLog;

    // "Edit Customer": four logical events; the buttons' "Pressed", the panel's closing under the
    // Close button, the menu items and the keys Escape and F3 raise them.
    const std::string strCustomer = ReadFileBytes(WinC("EditCustomer.cpp"));
    std::smatch m;
    std::map<std::string, std::string> ids;
    const std::regex registered(R"(RegisterLogicalEvent\(\d+ /\*(\w+)\*/, (\d+)\);)");
    for (std::sregex_iterator it(strCustomer.begin(), strCustomer.end(), registered), end; it != end; ++it)
        ids[(*it)[1].str()] = (*it)[2].str();
    ASSERT_EQ(ids.size(), 4u) << strCustomer;
    for (const char* pszEvent : {"OK", "Cancel", "Close", "Exit"}) EXPECT_TRUE(ids.count(pszEvent)) << pszEvent;
    for (const std::string& str :
         {", EvtPressed, " + ids["OK"] + ", ", ", EvtPressed, " + ids["Cancel"] + ", ",
          ", EvtPressed, " + ids["Close"] + ", ",
          "AddEvent(new RyLogEvent(RY_PANEL_EVENT, EvtQueryClose, " + ids["Close"],
          ", EvtMenuCommand, " + ids["OK"] + ", \"&Save\", \"OK\"",
          "AddKeyBoardEvent(0x0000001B, " + ids["Cancel"] + ");", "AddKeyBoardEvent(0x00000072, " + ids["Exit"] + ");"})
        EXPECT_NE(strCustomer.find(str), std::string::npos) << str << "\n" << strCustomer;

    // Its Events Handler: a test per event, each switching on the panel's action.
    const size_t iHandler = strCustomer.find("// Events Handler\n");
    ASSERT_NE(iHandler, std::string::npos) << strCustomer;
    const std::string strHandler = strCustomer.substr(iHandler);
    for (const char* pszEvent : {"OK", "Close", "Exit"})
        EXPECT_NE(
            strHandler.find(std::string("    if( iGetAction() == ") + ids[pszEvent] + " /* " + pszEvent + " */ )\n"),
            std::string::npos)
            << pszEvent << "\n"
            << strHandler;
    EXPECT_EQ(strHandler.find("does not exist"), std::string::npos) << strHandler;
    // On OK: the focus to the name, the number's controls protected.
    EXPECT_NE(strHandler.find("        StartSetFocus();\n        fAccFldv__Customer0_Customer_Name_1(AccSetFocus);\n"
                              "        EndSetFocus();\n"),
              std::string::npos)
        << strHandler;
    // Set State of a field and of an event: the controls showing the field, the OK button and
    // its menu item; the two states of the field's controls have their own entries.
    std::vector<std::string> states;
    const std::regex setState(
        R"(// Set State ([^\n]*)\n((?:        \w+ -> SetState\(\d+\); /\*[^\n]*\*/\n|        SetMenuState\([^\n]*\n)+))");
    for (std::sregex_iterator it(strHandler.begin(), strHandler.end(), setState), end; it != end; ++it)
        states.push_back((*it)[1].str());
    EXPECT_EQ(states, (std::vector<std::string>{"Customer<Customer Number>, Protect", "Event: OK, Protect",
                                                "Customer<Customer Name>, State 4", "Event: OK, Default"}))
        << strHandler;
    EXPECT_NE(strHandler.find("-> SetState("), std::string::npos);
    EXPECT_EQ(iCount(strHandler, "SetMenuState("), 2) << "the OK event's menu item in both its states\n" << strHandler;
    // The script's state entries: the number's control disabled in "Protect", the name's hidden in
    // "State 4".
    const std::string strScript = ReadFileBytes(WinC("EditCustomer.rc"));
    auto entryFlags = [&](const std::string& strId) {
        std::smatch found;
        if (!std::regex_search(strScript, found, std::regex("\n    " + strId + ", \"[^\n]*\\\\0011:(\\d)"))) return -1;
        return std::stoi(found[1].str());
    };
    std::smatch protect;
    ASSERT_TRUE(std::regex_search(
        strCustomer, protect,
        std::regex(
            R"(// Set State Customer<Customer Number>, Protect\n        \w+ -> SetState\(\d+\); /\*[^\n]*\*/\n        \w+ -> SetState\((\d+)\);)")))
        << strCustomer;
    EXPECT_EQ(entryFlags(protect[1].str()) & 2, 0) << "the number's control disabled\n" << strScript;
    std::smatch hidden;
    ASSERT_TRUE(std::regex_search(
        strCustomer, hidden,
        std::regex(R"(// Set State Customer<Customer Name>, State 4\n        \w+ -> SetState\((\d+)\);)")))
        << strCustomer;
    EXPECT_EQ(entryFlags(hidden[1].str()) & 1, 0) << "the name's label hidden\n" << strScript;

    // "Print Order": the document, the heading at a new page, the order's values and the text of
    // its status's value one level deeper than its condition, the log, the overflow region, the
    // viewer.
    const std::string strPrint = ReadFileBytes(WinC("PrintOrder.cpp"));
    const size_t iStart = strPrint.find("v -> RTFFile.Create();");
    const size_t iNewPage = strPrint.find("v -> RTFPage.NewPage();\n    #endif\n");
    const size_t iHeading = strPrint.find("v -> region_pages.Heading");
    const size_t iOrder = strPrint.find("v -> region_pages.Order");
    // The messages' help topics give their help contexts (not 0).
    std::smatch log;
    const size_t iLog =
        std::regex_search(
            strPrint, log,
            std::regex(R"(RyMessage::Log\([1-9][0-9]*, \(RyMsg::RyMsgType\)0, 0, RyString\("Order has no lines"\), )"))
            ? static_cast<size_t>(log.position(0))
            : std::string::npos;
    const size_t iOverflow = strPrint.find("v -> RTFPage.SkipToOverFlow();");
    const size_t iContinued = strPrint.find("v -> region_pages.Continued");
    const size_t iViewer = strPrint.find("v -> RTFViewer<< v -> RTFFile;");
    for (size_t i : {iStart, iNewPage, iHeading, iOrder, iLog, iOverflow, iContinued, iViewer})
        ASSERT_NE(i, std::string::npos) << strPrint;
    EXPECT_TRUE(iStart < iNewPage && iNewPage < iHeading && iHeading < iOrder && iOrder < iLog && iLog < iOverflow &&
                iOverflow < iContinued && iContinued < iViewer)
        << strPrint;
    // The box of the entity's "Customer not found" names the order's customer, the log the
    // order's number; a report function's texts come from its own strings.
    EXPECT_TRUE(std::regex_search(
        strPrint,
        std::regex(
            R"(RyMessage::Box\([1-9][0-9]*, MB_OK, RyString\( pszGetFunctionResourceString\( \d+, p_fnc_data \) \)\s*, \(LPCSTR\)v->Order\d+\.Customer_Number_\d+\.strGetText\(\) \);)")))
        << strPrint;
    EXPECT_TRUE(std::regex_search(
        strPrint,
        std::regex(
            R"(RyString\("Order has no lines"\), RyString\( pszGetFunctionResourceString\( \d+, p_fnc_data \) \)\s*, \(LPCSTR\)v->Order\d+\.Order_Number_\d+\.strGetText\(\) \);)")))
        << strPrint;
    EXPECT_NE(strPrint.find("Element.AddText((LPCSTR)v->Order1.Order_Number_1.strGetMaskedText(\""), std::string::npos)
        << strPrint;
    EXPECT_TRUE(std::regex_search(
        strPrint,
        std::regex(
            R"(\n( +)if\( v->Order1\.Order_Status_\d+ == RyCharFld\("S"\) /\* Stored \*/\)\n\1    Element\.AddText\()")))
        << strPrint;
    EXPECT_EQ(iCount(strPrint, "AddText( STR_TO_LPCSTR"), 3) << "the title, the status's text and the overflow's line\n"
                                                             << strPrint;
    EXPECT_EQ(strPrint.find(": public RyPanel"), std::string::npos) << "a report has no panel class";

    for (const char* pszFile : {"EditCustomer", "PrintOrder"}) {
        SCOPED_TRACE(pszFile);
        ExpectCompiles(WinC(std::string(pszFile) + ".cpp"));
        ExpectScriptCompiles(WinC(std::string(pszFile) + ".rc"));
    }
    // With the new report code and the server's cover page, as a Windows server build compiles it.
    const std::string strServer = WinC("PrintOrder_server.cpp");
    WriteFileBytes(strServer, "#define RY_WIN32\n#define RY_WIN_SERVER\n#include \"PrintOrder.cpp\"\n");
    ExpectCompiles(strServer);
}

// "Set State OK, Protect" typed on the entry line of "Edit Customer"'s editor names the panel's
// event OK and the state: the event form of Set State; "Event Cancel" typed in the Events
// Handler names the event Cancel. Both check clean, are saved with the model, and generate the
// states of the OK button and its menu item and the test of the panel's action.
TEST_F(SampleEventsTest, ASetStateOfAnEventTypedOnTheEntryLineIsItsEventForm)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Customer");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);
    const int32_t lErrors = pApp->pkErrStore->lGetError();
    // Typed below the function's line and pressed in with Enter.
    SelectLine(editor, 0);
    QWidget* pEdit = editor.rkGetEntryLine().Edit().Handle();
    RyTypeText(pEdit, "Set State OK, Protect");
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(pEdit, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(pEdit, &release);
    EXPECT_STREQ(editor.GetEntryLineText(), "") << "the statement was entered";
    JnADBlock* pBlock = nullptr;
    for (JnADBlock* p : editor.pkGetRootBlock()->rkGetChildren())
        if (!pBlock && p->eGetKind() == BLK_INSTRUCTION && p->iGetOpCode() == 2533) pBlock = p;
    ASSERT_NE(pBlock, nullptr) << "a Set State at the function's top";
    EXPECT_EQ(pApp->pkErrStore->lGetError(), lErrors) << "last message " << pApp->pkErrStore->GetLastErrorId();
    EXPECT_TRUE(pBlock->rfValid());
    EXPECT_EQ(pBlock->iGetOpCode(), 2533);
    std::vector<JnADParameter*> params;
    for (JnADParameter* p : pBlock->pkGetOperation(1, 0)->rkGetParameters()) params.push_back(p);
    ASSERT_EQ(params.size(), 2u);
    RyPanelElement* pEvent = params[0]->rPanelElement();
    ASSERT_NE(pEvent, nullptr) << "the first parameter is the panel's event";
    EXPECT_STREQ(pEvent->pszGetBaseName(), "OK");
    ASSERT_NE(params[1]->pkGetSysCtrlState(), nullptr);
    EXPECT_STREQ(params[1]->pkGetSysCtrlState()->pszGetName(), "Protect");

    // An event test typed in the Events Handler (below its comment) names the event too.
    const std::vector<std::string> lines = Lines(editor);
    int iHandler = -1;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].substr(lines[i].find(' ') + 1) == "What the customer's panel asks for")
            iHandler = static_cast<int>(i);
    ASSERT_GE(iHandler, 0);
    SelectLine(editor, iHandler);
    RyTypeText(pEdit, "Event Cancel");
    QApplication::sendEvent(pEdit, &press);
    QApplication::sendEvent(pEdit, &release);
    EXPECT_STREQ(editor.GetEntryLineText(), "") << "the event test was entered";
    EXPECT_EQ(pApp->pkErrStore->lGetError(), lErrors) << "last message " << pApp->pkErrStore->GetLastErrorId();
    JnADBlock* pTest = editor.pkGetCurrentBlock();
    ASSERT_NE(pTest, nullptr);
    EXPECT_EQ(pTest->iGetOpCode(), 1201);
    EXPECT_EQ(pTest->rpkParent() ? pTest->rpkParent()->eGetKind() : 0, BLK_PANELHANDLER);
    JnADParameter* pCancel = pTest->pkGetOperation(1, 0)->rkGetParameters().PeekHead();
    ASSERT_TRUE(pCancel && pCancel->rPanelElement());
    EXPECT_STREQ(pCancel->rPanelElement()->pszGetBaseName(), "Cancel");

    editor.ChangeSize(Dimension(620, 540));
    for (int i = 0; pApp->OnIdle(i); ++i) {
    }
    EXPECT_TRUE(editor.Handle()->grab().save(QString::fromStdString(TarnPictureDir() + "/ad-events-handler.png")));
    ASSERT_NE(static_cast<JnWinMDI*>(pApp->pkMainFrame)->SaveLocalMDL(0, 0), 0);

    {
        JnWinCPPGenerator gen(pkFunction("Edit Customer"));
        EXPECT_EQ(gen.Generate(), 1);
        EXPECT_EQ(gen.iGetErrorCount(), 0);
    }
    const std::string strSource = ReadFileBytes(WinC("EditCustomer.cpp"));
    EXPECT_EQ(iCount(strSource, "// Set State Event: OK, Protect\n"), 2) << strSource;
    EXPECT_TRUE(std::regex_search(
        strSource, std::regex(R"(// Event Event: Cancel\n +if\( iGetAction\(\) == \d+ /\* Cancel \*/ \))")))
        << strSource;
    EXPECT_TRUE(std::regex_search(
        strSource,
        std::regex(
            R"(// Set State Event: OK, Protect\n    pnl->\w+ -> SetState\(\d+\); /\*[^\n]*\*/\n    pnl->SetMenuState\()")))
        << "the typed one at the function's top\n"
        << strSource;
    ExpectCompiles(WinC("EditCustomer.cpp"));
    pApp->ExitInstance();
}
