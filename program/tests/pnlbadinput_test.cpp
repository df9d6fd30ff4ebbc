// Panel statements that name what the panel does not have, generated in the started program:
// an event test and a Set State naming an event the panel has no logical event of write a
// false condition and a comment line, next to the code of an event the panel has; from a
// stored diagram the whole source is written with the refused statements marked, the layout
// unchanged.
#include "program/tests/cppsyntax.h"
#include "program/tests/panelfnfixture.h"

#include "program/gen/base/jngenpnl.h"
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/table/jnadtable.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelemgen.h"
#include "platform/ryutil/jnfiledesc.h"
#include "repository/object/jnpnlobj.h"
#include "repository/panel/rypanelelement.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"

#include <memory>
#include <string>

namespace {

// The stored bytes of the panel's layout.
std::string Stored(JnPnlObj* pObj)
{
    JnLargeProperty* pLayout = pObj->pkGetPanelLargeProperty(LP_PANEL);
    JnFileDesc file;
    if (!pLayout || pLayout->iGetLength() <= 0 || !pLayout->fOpen(file, IO_READ)) return {};
    std::string str(static_cast<size_t>(pLayout->iGetLength()), '\0');
    EXPECT_TRUE(file.fRead(str.data(), static_cast<int>(str.size())));
    return str;
}

class PnlBadInputTest : public PanelFunctionTest {
protected:
    // A statement of the code under the root.
    JnADBlock* Statement(JnObj* pFunction, JnADBlock* pRoot, int iCode)
    {
        JnADBlock* p = JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, pRoot, pFunction, nullptr, 0, pFunction);
        pRoot->AddChild(p);
        static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0)->SetCode(iCode);
        return p;
    }
    // The event's key: the function's store tells elements apart by their numbers.
    void AddEvent(JnObj* pFunction, JnADBlock* pStatement, const char* pszEvent)
    {
        RyPanelElementKey key;
        key.Init(RY_PNLELEM_EVENT, m_panels.back(), std::string(pszEvent) == "OK" ? 98 : 99, pszEvent);
        auto* p = new JnADParameter;
        p->SetToken(nullptr, nullptr, &key, nullptr);
        p->SetOwner(pFunction, pStatement, nullptr);
        pStatement->pkGetOperation(0, 1)->AddParameter(p);
    }
    void AddState(JnObj* pFunction, JnADBlock* pStatement, JnADTabToken* pState)
    {
        auto* p = new JnADParameter;
        p->SetToken(nullptr, nullptr, nullptr, pState);
        p->SetOwner(pFunction, pStatement, nullptr);
        pStatement->pkGetOperation(0, 1)->AddParameter(p);
    }
};
} // namespace

// An event test naming an event and one the panel does not have holds for the first only;
// a Set State naming the missing event writes only its comment, one naming OK none.
TEST_F(PnlBadInputTest, AnEventTestAndASetStateNamingAMissingEvent)
{
    JnObj* pFunction = PanelFunction("Event Function", "Eventfn", 1, [](JnPanel* pLayout) {
        Add(Add(pLayout, 14), 13, "OK");
        Add(pLayout, 5, "Go");
    });
    JnWinCPPGenerator gen(pFunction);
    JnGenPnl* pGenPnl = gen.pkGetGenPnl();
    ASSERT_NE(pGenPnl, nullptr);
    ASSERT_FALSE(pGenPnl->rkGetEvents().empty());
    const int iOk = gen.pkGetGenPnlElem(pGenPnl->rkGetEvents().front())->iGetId();

    std::unique_ptr<JnADBlock> pRoot(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
    JnADBlock* pTest = Statement(pFunction, pRoot.get(), 1201);
    AddEvent(pFunction, pTest, "OK");
    AddEvent(pFunction, pTest, "Missing");
    pTest->pkGetOperation(0, 1)->fCheck(pFunction, pTest, nullptr);
    JnADTabToken state("State 2", 1902);
    JnADBlock* pSetMissing = Statement(pFunction, pRoot.get(), 2533);
    AddState(pFunction, pSetMissing, &state);
    AddEvent(pFunction, pSetMissing, "Missing");
    JnADBlock* pSetOk = Statement(pFunction, pRoot.get(), 2533);
    AddState(pFunction, pSetOk, &state);
    AddEvent(pFunction, pSetOk, "OK");

    ASSERT_TRUE(gen.fOpenOutput("bad", "WinC", 0));
    EXPECT_EQ(gen.GenEventCondition(4, pTest), 1);
    gen.WriteAt(0, "\n-- set state\n");
    gen.GenStateInstruction(4, pSetMissing);
    gen.WriteAt(0, "-- set state of OK\n");
    gen.GenStateInstruction(4, pSetOk);
    gen.CloseOutput();
    const std::string str = ReadFileBytes(WinC() + "/Eventfn.bad");
    EXPECT_NE(str.find("    if( pnl->iGetAction() == " + std::to_string(iOk) +
                       " /* OK */ || False /* event Missing does not exist */"),
              std::string::npos)
        << str;
    const size_t iOkState = str.find("-- set state of OK\n");
    ASSERT_NE(iOkState, std::string::npos) << str;
    EXPECT_NE(str.find("-- set state\n    // No operation - event Missing does not exist\n-- set state of OK\n"),
              std::string::npos)
        << str;
    EXPECT_EQ(str.find("No operation", iOkState), std::string::npos) << "OK exists\n" << str;
}

// The same statements in the function's stored diagram do not pass the statement check: the
// whole source is written with each statement's place marked, the errors are counted and fail
// the run, and the panel's layout is what it was.
TEST_F(PnlBadInputTest, AStoredDiagramNamingAMissingEventGeneratesAWholeFile)
{
    JnObj* pFunction = PanelFunction("Stored Function", "Storedfn", 1, [](JnPanel* pLayout) {
        Add(Add(pLayout, 14), 13, "OK");
        Add(pLayout, 5, "Go");
    });
    const std::string strLayout = Stored(m_panels.back());
    ASSERT_FALSE(strLayout.empty());
    {
        std::unique_ptr<JnADBlock> pRoot(
            JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
        JnADBlock* pTest = Statement(pFunction, pRoot.get(), 1201);
        pTest->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
        AddEvent(pFunction, pTest, "Missing");
        JnADTabToken state("State 2", 1902);
        JnADBlock* pSet = Statement(pFunction, pRoot.get(), 2533);
        pSet->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
        AddState(pFunction, pSet, &state);
        AddEvent(pFunction, pSet, "Missing");
        JnADSaveRequest request;
        ASSERT_TRUE(request.fInit(pFunction, pRoot.get(), nullptr, nullptr) && request.Store());
    }
    // The statement check refuses an event the layout does not have: each statement's place
    // holds the rule line, the generation counts the errors, and the compiler refuses the file.
    int iErrors = 0;
    EXPECT_EQ(Generate(pFunction, &iErrors), 0) << "the refused statements fail the run";
    EXPECT_GE(iErrors, 2);
    const std::string str = ReadFileBytes(WinC() + "/Storedfn.cpp");
    const std::string strRule(76, '*');
    EXPECT_NE(str.find("    " + strRule + "\n    " + strRule + "\n    pnl -> StartPanel();\n"), std::string::npos)
        << str;
    EXPECT_FALSE(CheckCppSyntax(WinC() + "/Storedfn.cpp").ok());
    EXPECT_TRUE(Stored(m_panels.back()) == strLayout) << "the layout is unchanged";
}
