// A stored diagram whose event test names an event the panel's layout has, keyed as the event
// list of the diagram editor gives it (the event's own element number), passes the statement
// check and is generated: the test compares the panel's action with the event's id.
#include "program/tests/cppsyntax.h"
#include "program/tests/panelfnfixture.h"

#include "program/gen/genobj/jngenpnl.h"
#include "program/gen/wcppgen/jnwincppgenerator.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlelemgen.h"
#include "repository/object/jnpnlobj.h"
#include "repository/panel/rypanelelement.h"

#include <memory>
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

TEST_F(PnlStoredEventTest, AnEventTestNamingALayoutEventIsGenerated)
{
    JnObj* pFunction = PanelFunction("Stored Event", "Storedev", 1, [](JnPanel* pLayout) {
        Add(Add(pLayout, 14), 13, "OK");
        Add(pLayout, 5, "Go");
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
    EXPECT_EQ(str.find(std::string(76, '*')), std::string::npos) << str;
    const CppSyntaxResult result = CheckCppSyntax(WinC() + "/Storedev.cpp");
    EXPECT_TRUE(result.ok()) << result.strOutput << "\n" << str;
}
