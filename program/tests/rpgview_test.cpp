// The RPG view objects on DDS views: the file names RPG code uses, the names no host command
// may carry, the access modes, the key lists, and the field objects two functions share.
#include "program/tests/ddsvw_fixture.h"

#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jngenrpgvw.h"
#include "program/gen/rpggen/jnrpggenerator.h"
#include "program/gen/rpggen/rpgivgen/jnrpgivgenerator.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "resources/ids/rpggen.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
// The tests here read the generator's objects as soon as it is constructed and call no Generate(),
// so the view, the names, the key lists and the status they check must come from construction or
// from the getters themselves. One test needs no generator and works on a bare JnGenObj.
class RpgViewObjTest : public DdsViewTest {
protected:
    void SetUp() override
    {
        DdsViewTest::SetUp();
        // A fatal assertion in the base SetUp() ends that method alone, so this one has to stop by
        // itself before Model() builds on an incomplete fixture.
        if (HasFatalFailure()) return;
        Model();
    }
    // An RPG400 function of the type using the view, with a diagram of its root block.
    JnObj* Function(const char* pszName, const char* pszType, JnObj* pView)
    {
        JnObj* pFunction = ModelObjects::Obj(pszName, pk_TYPE_Function);
        ModelObjects::Trp(pFunction, pk_VERB_FncTypeSys, Sys(pszType));
        ModelObjects::Trp(pFunction, pk_VERB_FncLanguageSys, Sys("RPG400"));
        if (pView) ModelObjects::Trp(pFunction, pk_VERB_FncUsesVw, pView);
        if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
        JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
        JnADSaveRequest request;
        // The && keeps Store() from running on a request that fInit() refused. EXPECT rather than
        // ASSERT lets the method go on to delete the block and return the function.
        EXPECT_TRUE(request.fInit(pFunction, pRoot, nullptr, nullptr) && request.Store());
        delete pRoot;
        return pFunction;
    }
    // Gives the first variable of the class. ADD_FAILURE marks the test as failed but does not end
    // it, so a caller must still check for null before using the result.
    RyVariable* pkVariable(JnGenRPGFnc* pFnc, RyVarClass eClass)
    {
        for (RyVariable* p : pFnc->rkGetVariables())
            if (p->eClass() == eClass) return p;
        ADD_FAILURE() << "no variable of class " << eClass;
        return nullptr;
    }
};
} // namespace

TEST_F(RpgViewObjTest, AViewNamedLongerThanTheHostTakesItsGeneratedNameWithAWarning)
{
    // pszUsed is the name expected for argument 0, which is empty when the file needs no override;
    // pszAlways is the one for argument 1, which falls back to the file's own name. fWarned is how
    // many messages the case adds.
    struct Case {
        const char* pszFile;
        int fRPGIV;
        const char* pszUsed;
        const char* pszAlways;
        int fWarned;
    };
    // Both long names have 12 characters. RPG400 replaces its one with ZFO1, while RPG IV cuts to
    // ten and gets CUSTOMERSL. CUSTLF10AB has exactly ten characters, so in RPG IV it stays as it
    // is and nothing is warned of.
    const Case cases[] = {
        {"CUSTOMERSLFX", 0, "ZFO1", "ZFO1", 1},
        {"CUSTOMERSLFY", 1, "CUSTOMERSL", "CUSTOMERSL", 1},
        {"CUSTLF", 0, "", "CUSTLF", 0},
        {"CUSTLF10AB", 1, "", "CUSTLF10AB", 0},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszFile) + (c.fRPGIV ? " in RPG IV" : ""));
        // The counter goes into the view's and the function's names, so that the cases do not
        // share model objects.
        ++i;
        JnObj* pView = View(m_pCustomer, ("Named View " + std::to_string(i)).c_str(), c.pszFile, {m_pCode});
        JnObj* pFunction = Function(("Named User " + std::to_string(i)).c_str(), "External", pView);
        // The text says 8 characters in the RPG IV case too, although the name is cut to ten
        // there.
        const std::string strWarning = std::string("implementation name ") + c.pszFile +
                                       " longer than 8 characters. RPG internal override to " + c.pszAlways + ".";
        // The messages are counted before the generator exists, since its construction may already
        // log the warning; the check below compares the difference with fWarned.
        const int iBefore = static_cast<int>(Messages(strWarning.c_str()).size());
        std::unique_ptr<JnRPGGeneratorBase> pGen;
        if (c.fRPGIV)
            pGen = std::make_unique<JnRPGIVGenerator>(pFunction);
        else
            pGen = std::make_unique<JnRPGGenerator>(pFunction);
        JnRPGGeneratorBase& gen = *pGen;
        JnGenRPGVw* pGenView = gen.pkGetTopFnc()->pkGetGenView();
        ASSERT_NE(pGenView, nullptr);
        EXPECT_EQ(pGenView->iGetNumber(), 1);
        EXPECT_EQ(pGenView->pszGetRPGFileName(0), c.pszUsed);
        EXPECT_EQ(pGenView->pszGetRPGFileName(1), c.pszAlways);
        EXPECT_EQ(static_cast<int>(Messages(strWarning.c_str()).size()), iBefore + c.fWarned);
        char sz[256];
        EXPECT_STREQ(pGenView->pszGetRName(sz), "R1");
        // The based-on format name is built from the full file name and not from the override:
        // CUSTOMERSLFX gives CUSTOMERSLFXR, even though the program calls the file ZFO1.
        EXPECT_EQ(pGenView->pszGetBasedOnName(), std::string(c.pszFile) + "R");
    }
}

TEST_F(RpgViewObjTest, AViewWithoutImplementationNameIsNamedByItsSurrogate)
{
    // The view is put together by hand instead of through View(), which takes a file name, because
    // this one must have no implementation name.
    JnObj* pView = ModelObjects::Obj("Unnamed View", pk_TYPE_View, m_pCustomer);
    ModelObjects::Trp(pView, pk_VERB_VwLanguageSys, Sys("DDS"));
    ModelObjects::Trp(pView, pk_VERB_VwTypeSys, Sys("Real"));
    JnGenObj obj(pView, nullptr, 0);
    char sz[256] = "";
    std::string strWanted = obj.pszGetSgtName(sz, 36);
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which a plain char can hold.
    for (char& c : strWanted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(pszGetUpperImplName(&obj), strWanted);
    // This also rules out that the comparison above passed on two empty strings, since the first
    // character of an empty string is the terminating zero.
    EXPECT_EQ(strWanted[0], 'S');
}

TEST_F(RpgViewObjTest, ANameNoHostNameHoldsIsReportedAndGetsNoOverride)
{
    int i = 0;
    // A blank, a closing parenthesis and a semicolon, each inside an otherwise plausible name.
    // Blanks and parentheses separate the parts of a host command, so such a name would change the
    // command it is put into.
    for (const char* pszFile : {"CUST LF", "A)B", "CUST;DLT"}) {
        SCOPED_TRACE(pszFile);
        ++i;
        JnObj* pView = View(m_pCustomer, ("Badly Named " + std::to_string(i)).c_str(), pszFile, {m_pCode});
        JnObj* pFunction = Function(("Bad Name User " + std::to_string(i)).c_str(), "External", pView);
        JnRPGGenerator gen(pFunction);
        JnGenRPGVw* pGenView = gen.pkGetTopFnc()->pkGetGenView();
        ASSERT_NE(pGenView, nullptr);
        EXPECT_FALSE(pGenView->fHasHostName());
        // Both commands stay empty as a whole; no command is built with the name left out or
        // altered.
        EXPECT_TRUE(pGenView->rkGetOverrideCmd().IsEmpty());
        EXPECT_TRUE(pGenView->rkGetOpenQueryCmd().IsEmpty());
        // The error message's id is the generator's status although no generation has been run.
        EXPECT_EQ(gen.iGetStatus(), kMsgRpgViewBadImplName);
        EXPECT_GE(Messages((std::string("has invalid RPG implementation name ") + pszFile).c_str()).size(), 1u);
    }
}

TEST_F(RpgViewObjTest, AccessModesBecomeUpdateWhenInputAndOutputMeet)
{
    JnObj* pView = View(m_pCustomer, "Mode View", "MODELF", {m_pCode});
    JnObj* pFunction = Function("Mode User", "External", pView);
    JnRPGGenerator gen(pFunction);
    JnGenRPGVw* pGenView = gen.pkGetTopFnc()->pkGetGenView();
    ASSERT_NE(pGenView, nullptr);
    struct Case {
        std::vector<int> modes;
        int chWanted;
    };
    for (const Case& c : {Case{{'I', 'I'}, 'I'}, Case{{'I', 'O'}, 'U'}, Case{{'U', 'I'}, 'U'}, Case{{'O'}, 'O'},
                          Case{{'N', 'O'}, 'O'}, Case{{'O', 'O', 'I'}, 'U'}}) {
        // One view object serves all the cases, so 'N' first clears the mode left by the case
        // before. Without it the 'U' reached by {'U', 'I'} would still stand when {'O'} expects
        // 'O'.
        pGenView->SetAccessMode('N');
        for (int ch : c.modes) pGenView->SetAccessMode(ch);
        EXPECT_EQ(pGenView->chGetAccessMode(), c.chWanted) << c.modes.size();
    }
}

TEST_F(RpgViewObjTest, AKeyListTakesTheLeadingKeysTheVariableSupplies)
{
    JnObj* pView = View(m_pCustomer, "Three Key View", "KEY3LF", {m_pCode, m_pName, m_pLimit});
    JnObj* pFunction = Function("Key User", "External", pView);
    // A local with the first and the third key.
    JnObj* pVar = ModelObjects::Obj("Keys", pk_TYPE_Variable);
    // The inner triple makes the field a local of the function, and the outer one hangs the
    // variable on that triple. Both fields therefore end up in the one variable "Keys".
    for (JnObj* pField : {m_pCode, m_pLimit})
        ModelObjects::Trp(ModelObjects::Trp(pFunction, pk_VERB_FncLocalFld, pField), pk_VERB_TrpForPflVar, pVar);
    JnObj* pOther = ModelObjects::Obj("No Keys", pk_TYPE_Variable);
    ModelObjects::Trp(ModelObjects::Trp(pFunction, pk_VERB_FncLocalFld, m_pName), pk_VERB_TrpForPflVar, pOther);
    // Function() already did a lookup, but before these locals were added, so it is repeated here.
    if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
    JnRPGGenerator gen(pFunction);
    JnGenRPGFnc* pFnc = gen.pkGetTopFnc();
    ASSERT_NE(pFnc->pkGetGenView(), nullptr);
    ASSERT_EQ(pFnc->pkGetGenView()->rkGetKeySymbols().size(), 3u);
    RyVariable* pKeys = nullptr;
    RyVariable* pNoKeys = nullptr;
    for (RyVariable* p : pFnc->rkGetVariables()) {
        if (std::strcmp(p->pszName(), "Keys") == 0) pKeys = p;
        if (std::strcmp(p->pszName(), "No Keys") == 0) pNoKeys = p;
    }
    ASSERT_NE(pKeys, nullptr);
    ASSERT_NE(pNoKeys, nullptr);
    JnRPGKeyList* pList = pFnc->pkGetKeyList(pKeys);
    ASSERT_NE(pList, nullptr);
    // The list is kept per variable: asking again gives the same object and uses up no further
    // name.
    EXPECT_EQ(pFnc->pkGetKeyList(pKeys), pList);
    // The view's keys are code, name and limit, and the variable has code and limit. The list
    // stops at the missing name, so it holds the code alone; the limit behind the gap cannot be
    // part of a leading key.
    ASSERT_EQ(pList->rkGetKeyFields().size(), 1u);
    EXPECT_EQ(pList->rkGetKeyFields()[0]->pobjGetRealObject(), m_pCode);
    EXPECT_TRUE(pList->fHasKeys());
    char sz[256];
    EXPECT_STREQ(pList->pszGetName(sz), "K00001");
    // A variable that supplies no first key gives an empty list of its own.
    JnRPGKeyList* pNone = pFnc->pkGetKeyList(pNoKeys);
    EXPECT_NE(pNone, pList);
    EXPECT_FALSE(pNone->fHasKeys());
    // An empty list takes a number of its own, so the names run on from K00001 to K00002.
    EXPECT_STREQ(pNone->pszGetName(sz), "K00002");
}

TEST_F(RpgViewObjTest, TwoFunctionsOnOneViewShareItsFieldObjects)
{
    JnObj* pView = View(m_pCustomer, "Shared View", "SHARELF", {m_pCode});
    JnObj* pTop = Function("Sharing Top", "External", pView);
    JnObj* pInner = Function("Sharing Inner", "Internal", pView);
    JnRPGGenerator gen(pTop);
    JnGenRPGFnc* pTopFnc = gen.pkGetTopFnc();
    // Asking for the inner function adds it to the generator, which makes it the second user of
    // the view.
    JnGenRPGFnc* pInnerFnc = gen.pkGetGenFnc(pInner);
    ASSERT_NE(pInnerFnc, nullptr);
    ASSERT_NE(pTopFnc->pkGetGenView(), nullptr);
    EXPECT_EQ(pInnerFnc->pkGetGenView(), pTopFnc->pkGetGenView());
    EXPECT_EQ(pTopFnc->iGetViewUsers(), 1);
    EXPECT_EQ(pInnerFnc->iGetViewUsers(), 2);
    EXPECT_EQ(gen.rkGetVws().iGetLength(), 1);
    RyVariable* pTopVar = pkVariable(pTopFnc, VC_View);
    RyVariable* pInnerVar = pkVariable(pInnerFnc, VC_View);
    // pkVariable() reports a missing variable without ending the test, so both pointers are
    // checked here before they are used.
    ASSERT_TRUE(pTopVar && pInnerVar);
    JnGenRPGFld* pFld = pInnerFnc->pkGetGenFld(pInnerVar, m_pCode, nullptr);
    ASSERT_NE(pFld, nullptr);
    // The two calls start from different functions and different variables, yet reach one field
    // object. It belongs to the top function, the view's first user, as the next check shows.
    EXPECT_EQ(pFld, pTopFnc->pkGetGenFld(pTopVar, m_pCode, nullptr));
    EXPECT_EQ(pFld->pkGetFnc(), pTopFnc);
    EXPECT_EQ(pInnerFnc->pkGetGenVar(pInnerVar), pTopFnc->pkGetGenVar(pTopVar));
}
