// A stored diagram whose event test and Set State name an event the panel's layout has, keyed
// as the event list of the diagram editor gives it (the event's own element number), passes the
// statement check and is generated: the test compares the panel's action with the event's id,
// the Set State switches the event's control to the state.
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
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlelemgen.h"
#include "panel/prop/jnsvalues.h"
#include "repository/object/jnpnlobj.h"
#include "repository/panel/rypanelelement.h"

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

class PnlStoredEventTest : public PanelFunctionTest {
protected:
    JnADBlock* Statement(JnObj* pFunction, JnADBlock* pRoot, int iCode)
    {
        JnADBlock* p = JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, pRoot, pFunction, nullptr, 0, pFunction);
        p->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
        pRoot->AddChild(p);
        static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0)->SetCode(iCode);
        return p;
    }
    void AddEvent(JnObj* pFunction, JnADBlock* pStatement, RyPanelElement& rEvent)
    {
        auto* p = new JnADParameter;
        p->SetToken(nullptr, nullptr, &rEvent.rKey(), nullptr);
        p->SetOwner(pFunction, pStatement, nullptr);
        pStatement->pkGetOperation(0, 1)->AddParameter(p);
    }
};
} // namespace

TEST_F(PnlStoredEventTest, AnEventTestAndASetStateNamingALayoutEventAreGenerated)
{
    // The logical event OK, raised by the Go button's "pressed".
    JnObj* pFunction = PanelFunction("Stored Event", "Storedev", 1, [](JnPanel* pLayout) {
        JnPnlElem* pOk = Add(Add(pLayout, 14), 13, "OK");
        JnPnlElem* pPressed = Add(Add(pLayout, 5, "Go"), 16, "pressed");
        JnSvPElemId ref;
        ref.SetRef({pOk->eGetType(), pOk->rkGetId()});
        EXPECT_TRUE(pPressed->fSetPropertyValue(34, &ref, nullptr));
    });
    std::vector<RyPanelElement> events;
    RYGetPanelEvents(m_panels.back(), events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_STREQ(events.front().rKey().pszGetBaseName(), "OK");
    {
        std::unique_ptr<JnADBlock> pRoot(
            JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
        JnADBlock* pTest = Statement(pFunction, pRoot.get(), 1201);
        AddEvent(pFunction, pTest, events.front());
        // Set State OK, State 2: the event as the editor names it, then the state.
        JnADBlock* pSet = Statement(pFunction, pRoot.get(), 2533);
        AddEvent(pFunction, pSet, events.front());
        JnADTabToken state("State 2", 1902);
        auto* pState = new JnADParameter;
        pState->SetToken(nullptr, nullptr, nullptr, &state);
        pState->SetOwner(pFunction, pSet, nullptr);
        pSet->pkGetOperation(0, 1)->AddParameter(pState);
        JnADSaveRequest request;
        ASSERT_TRUE(request.fInit(pFunction, pRoot.get(), nullptr, nullptr) && request.Store());
    }
    const int nRefused = Messages("could not be generated");
    JnWinCPPGenerator gen(pFunction);
    EXPECT_EQ(gen.Generate(), 1);
    EXPECT_EQ(gen.iGetErrorCount(), 0);
    EXPECT_EQ(Messages("could not be generated"), nRefused);
    JnGenPnl* pGenPnl = gen.pkGetGenPnl();
    ASSERT_NE(pGenPnl, nullptr);
    ASSERT_FALSE(pGenPnl->rkGetEvents().empty());
    const int iOk = gen.pkGetGenPnlElem(pGenPnl->rkGetEvents().front())->iGetId();
    const std::string str = ReadFileBytes(WinC() + "/Storedev.cpp");
    EXPECT_NE(str.find("if( pnl->iGetAction() == " + std::to_string(iOk) + " /* OK */"), std::string::npos) << str;
    EXPECT_EQ(str.find("does not exist"), std::string::npos) << str;
    EXPECT_TRUE(std::regex_search(str, std::regex(R"(\n    pnl->\w+ -> SetState\(\d+\); /\* Go \*/\n)"))) << str;
    EXPECT_EQ(str.find(std::string(76, '*')), std::string::npos) << str;
    const CppSyntaxResult result = CheckCppSyntax(WinC() + "/Storedev.cpp");
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << str;
}
