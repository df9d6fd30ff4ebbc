// Variable fields and object references: the fields of a function's variables, of view
// references and of a function scoped by a view; making virtual objects and triples real;
// mapping references into heirs; the target of a triple as an heir sees it.
#include "testsupport/model_fixture.h"

#include "repository/metadata/jnmetatypes.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/jnvarfld.h"
#include "repository/query/ryquerystoremgr.h"
#include "resources/ids/objects.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnintoptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {
// Copies the pointers in the container's own order, so comparing two results as vectors checks
// order as well as membership.
std::vector<JnObj*> Items(const JnContainer<JnObj>& c) { return {c.begin(), c.end()}; }

// The flags come out in walking order, so that entry i belongs to element i of Items() for the
// same container; the first test pairs them by index.
std::vector<DWORD> Flags(JnContainer<JnObj>& c)
{
    std::vector<DWORD> out;
    JnIterator<JnObj> it(c);
    while (it.Walk()) out.push_back(it.Flag());
    return out;
}

// Numeric classes passed to iJnGetVariableFields. In these tests 1 goes with the FncInput verbs, 6
// with pk_VERB_FncUsesVw, and 3, cast where it is used, with pk_VERB_FncLocalFld.
constexpr RyVarClass kInput = static_cast<RyVarClass>(1);
constexpr RyVarClass kOutput = static_cast<RyVarClass>(2);
constexpr RyVarClass kUses = static_cast<RyVarClass>(6);
} // namespace

class VariableFieldsTest : public StoreModelTest {
protected:
    // The client goes while the base fixture is still in place. Left to the member's destructor,
    // it would go only after the base TearDown had run.
    void TearDown() override
    {
        m_pClient.reset();
        StoreModelTest::TearDown();
    }
    // The store of a client made now: after a change of the model, a fresh one.
    JnQrySto* Fresh()
    {
        // Assigning destroys the client of the previous call. Treat every store and query object
        // got from that one as expired, and fetch them again from the new store.
        m_pClient = std::make_unique<RyQueryStoreClient>(0);
        return m_pClient->GetQueryStore();
    }
    // A triple qualified by a variable through its verb's qualifier verb.
    JnTriple* Qualified(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget, JnObj* pVariable)
    {
        // The triple itself is the source of the qualifying triple, so the variable hangs on the
        // relation and not on either end. EXPECT is used because ASSERT cannot return from a
        // non-void function; hence the second test of the same conditions before NewTrp. A null
        // pVariable leaves the triple unqualified.
        JnTriple* t = NewTrp(pSource, pVerb, pTarget);
        EXPECT_TRUE(t && pVerb->Qualifier());
        if (t && pVariable && pVerb->Qualifier()) {
            EXPECT_TRUE(NewTrp(t, pVerb->Qualifier(), pVariable));
        }
        return t;
    }
    // Each call goes through Fresh(), so it sees the model as it stands now but also ends any
    // store the test was holding. The result holds model objects, which do not depend on that
    // store. The returned count is dropped; tests that need it call iJnGetVariableFields directly.
    std::vector<JnObj*> Fields(JnObj* pOwner, JnObj* pVariable, RyVarClass eClass, JnContainer<JnObj>* pViews = nullptr)
    {
        JnContainer<JnObj> out;
        iJnGetVariableFields(pOwner, pVariable, eClass, &out, Fresh(), pViews);
        return Items(out);
    }

    std::unique_ptr<RyQueryStoreClient> m_pClient;
};

TEST_F(VariableFieldsTest, TheInputVariableHoldsUnqualifiedInputAndDualFieldsAndItsOwn)
{
    JnObj* pF = NewObj("F", pk_TYPE_Function);
    JnObj* pInput = NewObj("Input", pk_TYPE_Variable, pF);
    JnObj* pOther = NewObj("Other", pk_TYPE_Variable, pF);
    JnObj* pX = NewObj("X", pk_TYPE_Field);
    JnObj* pY = NewObj("Y", pk_TYPE_Field);
    JnObj* pZ = NewObj("Z", pk_TYPE_Field);
    JnObj* pD = NewObj("D", pk_TYPE_Field);
    ASSERT_TRUE(pF && pInput && pOther && pX && pY && pZ && pD);
    // X and D carry no qualifier, Y is qualified by Input and Z by Other. Asking for Input must
    // therefore give X, D and Y, which is the 3 expected below, and leave Z out.
    ASSERT_TRUE(NewTrp(pF, pk_VERB_FncInputFld, pX));
    ASSERT_TRUE(NewTrp(pF, pk_VERB_FncDualFld, pD));
    Qualified(pF, pk_VERB_FncInputFld, pY, pInput);
    Qualified(pF, pk_VERB_FncInputFld, pZ, pOther);

    JnContainer<JnObj> fields, sources;
    ASSERT_EQ(iJnGetVariableFields(pF, pInput, kInput, &fields, Fresh(), nullptr, &sources), 3);
    std::vector<JnObj*> got = Items(fields);
    // Compared as sets, since the order of the three is not what this test fixes. The sources are
    // compared in order, because they must run parallel to the fields.
    EXPECT_EQ(std::set<JnObj*>(got.begin(), got.end()), (std::set<JnObj*>{pX, pY, pD}));
    // Nothing is inherited here, so each field is its own source.
    EXPECT_EQ(Items(sources), got);
    std::vector<DWORD> flags = Flags(fields);
    // The flag tells a dual field from a plain one: 1 for D, which came through
    // pk_VERB_FncDualFld, and 0 for X and Y.
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(flags[i], got[i] == pD ? 1u : 0u) << i;
    // Another variable holds only its own; a class without those triples holds nothing.
    EXPECT_EQ(Fields(pF, pOther, kInput), (std::vector<JnObj*>{pZ}));
    // D is dual, yet asking for class 2 with the Input variable does not bring it in.
    EXPECT_TRUE(Fields(pF, pInput, kOutput).empty());
    EXPECT_TRUE(Fields(pF, pInput, static_cast<RyVarClass>(4)).empty());
    // The owner is a field here and not a function, which gives an empty result and no failure.
    EXPECT_TRUE(Fields(pX, pInput, kInput).empty());
    // With no container to fill, the count is 0 although three fields would match.
    EXPECT_EQ(iJnGetVariableFields(pF, pInput, kInput, nullptr, Fresh(), nullptr), 0);
    // Without a store of its own, a temporary client's.
    JnContainer<JnObj> again;
    EXPECT_EQ(iJnGetVariableFields(pF, pInput, kInput, &again, nullptr, nullptr), 3);
}

TEST_F(VariableFieldsTest, AFunctionOfManyVariablesGivesEachItsOwnFieldsInOrderAndTheDefaultItsUnqualifiedOnes)
{
    // Enough triples that the function's query object reads them through its index.
    JnObj* pF = NewObj("F", pk_TYPE_Function);
    JnObj* pLocal = NewObj("Local", pk_TYPE_Variable, pF);
    ASSERT_TRUE(pF && pLocal);
    // 8 variables with 12 fields each make 96 qualified triples; the unqualified ones below add
    // 24, for 120 field triples on one function.
    constexpr int kVariables = 8, kFields = 12;
    std::vector<JnObj*> variables;
    std::vector<std::vector<JnObj*>> expected(kVariables);
    std::vector<JnObj*> unqualified;
    for (int v = 0; v < kVariables; ++v)
        variables.push_back(NewObj(("V" + std::to_string(v)).c_str(), pk_TYPE_Variable, pF));
    // The variables' fields interleaved, with an unqualified one after every fourth.
    for (int i = 0; i < kFields; ++i)
        for (int v = 0; v < kVariables; ++v) {
            JnObj* pField = NewObj(("L" + std::to_string(v) + "_" + std::to_string(i)).c_str(), pk_TYPE_Field);
            ASSERT_TRUE(pField && variables[static_cast<size_t>(v)]);
            Qualified(pF, pk_VERB_FncLocalFld, pField, variables[static_cast<size_t>(v)]);
            expected[static_cast<size_t>(v)].push_back(pField);
            // i * kVariables + v is the running number of the field. As 8 is a multiple of 4, the
            // remainder is 3 just for v = 3 and v = 7, which gives two unqualified fields a round
            // and 24 in all.
            if ((i * kVariables + v) % 4 == 3) {
                JnObj* pBare = NewObj(("U" + std::to_string(v) + "_" + std::to_string(i)).c_str(), pk_TYPE_Field);
                ASSERT_TRUE(pBare && NewTrp(pF, pk_VERB_FncLocalFld, pBare));
                unqualified.push_back(pBare);
            }
        }
    // One store answers all eight queries, so whatever the first leaves in it serves the next.
    // Calling Fields() in the loop would start from a new store each time and lose that.
    JnQrySto* pStore = Fresh();
    for (int v = 0; v < kVariables; ++v) {
        JnContainer<JnObj> out;
        iJnGetVariableFields(pF, variables[static_cast<size_t>(v)], static_cast<RyVarClass>(3), &out, pStore, nullptr);
        EXPECT_EQ(Items(out), expected[static_cast<size_t>(v)]) << v;
    }
    // The default name takes the triples of no variable, in their order, and its own.
    JnObj* pOwn = NewObj("Own", pk_TYPE_Field);
    ASSERT_TRUE(pOwn);
    Qualified(pF, pk_VERB_FncLocalFld, pOwn, pLocal);
    // Own was related last, so it follows the 24 unqualified fields: 25 in the order their triples
    // were made.
    std::vector<JnObj*> local = unqualified;
    local.push_back(pOwn);
    EXPECT_EQ(Fields(pF, pLocal, static_cast<RyVarClass>(3)), local);
    // A field added later is found by its variable in a fresh store; the others keep theirs.
    JnObj* pLate = NewObj("Late", pk_TYPE_Field);
    ASSERT_TRUE(pLate);
    Qualified(pF, pk_VERB_FncLocalFld, pLate, variables[2]);
    expected[2].push_back(pLate);
    // Variable 2 now has 13 fields with Late at the end, while variable 3 still has its 12. The
    // unqualified U3 fields are not among them, since only the default variable takes those.
    EXPECT_EQ(Fields(pF, variables[2], static_cast<RyVarClass>(3)), expected[2]);
    EXPECT_EQ(Fields(pF, variables[3], static_cast<RyVarClass>(3)), expected[3]);
}

class VariableViewTest : public VariableFieldsTest {
protected:
    // Order is known by OrderNo and has Amount and Note; V is a view of Order; F takes V as
    // its input.
    void MakeModel()
    {
        m_pOrder = NewObj("Order");
        m_pOrderNo = NewObj("OrderNo", pk_TYPE_Field);
        m_pAmount = NewObj("Amount", pk_TYPE_Field);
        m_pNote = NewObj("Note", pk_TYPE_Field);
        ASSERT_TRUE(m_pOrder && m_pOrderNo && m_pAmount && m_pNote);
        // The key triple is made first, yet OrderNo comes last in the expected lists. That lets
        // the tests tell the rank of the triples from the order of their creation.
        ASSERT_TRUE(NewTrp(m_pOrder, pk_VERB_EntKnownFld, m_pOrderNo));
        ASSERT_TRUE(NewTrp(m_pOrder, pk_VERB_EntHasFld, m_pAmount));
        ASSERT_TRUE(NewTrp(m_pOrder, pk_VERB_EntHasFld, m_pNote));
        // Being scoped by Order is what ties the view to the entity whose fields it brings.
        m_pView = NewObj("V", pk_TYPE_View, m_pOrder);
        // No triple joins F to the view yet. The test that needs one makes it itself, because it
        // hangs further triples on it.
        m_pF = NewObj("F", pk_TYPE_Function);
        m_pInput = NewObj("Input", pk_TYPE_Variable, m_pF);
        ASSERT_TRUE(m_pView && m_pF && m_pInput);
    }
    JnObj *m_pOrder = nullptr, *m_pOrderNo = nullptr, *m_pAmount = nullptr, *m_pNote = nullptr;
    JnObj *m_pView = nullptr, *m_pF = nullptr, *m_pInput = nullptr;
};

TEST_F(VariableViewTest, AViewReferenceBringsTheFieldSetItsContainsTripleNames)
{
    MakeModel();
    // Kept because the contains and omits triples below take this reference as their source: they
    // narrow this use of the view and leave V itself alone.
    JnTriple* pRef = NewTrp(m_pF, pk_VERB_FncInputVw, m_pView);
    ASSERT_TRUE(pRef);
    JnContainer<JnObj> views;
    // In the rank of the entity's triples.
    EXPECT_EQ(Fields(m_pF, m_pInput, kInput, &views), (std::vector<JnObj*>{m_pAmount, m_pNote, m_pOrderNo}));
    EXPECT_EQ(Items(views), (std::vector<JnObj*>{m_pView}));
    // Each row names a field set and the fields that must remain. Order has one known field, so
    // "keys" gives OrderNo and "Nonkey" the other two. A name that is no known set gives nothing,
    // not the full list.
    struct Case {
        const char* pszSet;
        std::vector<JnObj*> fields;
    } aCases[] = {
        {"keys", {m_pOrderNo}},
        {"Nonkey", {m_pAmount, m_pNote}},
        {"Target_attributes", {}},
        {"Whatever", {}},
    };
    JnTriple* pContains = nullptr;
    for (const Case& c : aCases) {
        // The previous row's triple is unstored first, so that one contains triple at a time is in
        // force and each row is judged alone.
        if (pContains) pContains->SetStored(0);
        JnObj* pValue = NewObj(c.pszSet, pk_TYPE_System);
        ASSERT_TRUE(pValue);
        pContains = ForceTrp(pRef, pk_VERB_TrpContainsSys, pValue);
        ASSERT_TRUE(pContains);
        EXPECT_EQ(Fields(m_pF, m_pInput, kInput), c.fields) << c.pszSet;
    }
    // The last row left the reference with an empty set. Without this the omits check would start
    // from no fields instead of three.
    pContains->SetStored(0);
    // An omitted field goes.
    ASSERT_TRUE(NewTrp(pRef, pk_VERB_TrpOmitsFld, m_pAmount));
    EXPECT_EQ(Fields(m_pF, m_pInput, kInput), (std::vector<JnObj*>{m_pNote, m_pOrderNo}));
}

TEST_F(VariableViewTest, AFunctionScopedByAViewUsesItsFieldsUnlessItNamesOthers)
{
    MakeModel();
    // G has no view triple; its scope alone leads to V. No variable is passed for this class
    // either.
    JnObj* pG = NewObj("G", pk_TYPE_Function, m_pView);
    ASSERT_TRUE(pG);
    JnContainer<JnObj> views;
    EXPECT_EQ(Fields(pG, nullptr, kUses, &views), (std::vector<JnObj*>{m_pAmount, m_pNote, m_pOrderNo}));
    EXPECT_EQ(Items(views), (std::vector<JnObj*>{m_pView}));
    JnObj* pOtherView = NewObj("W", pk_TYPE_View, m_pOrder);
    ASSERT_TRUE(NewTrp(pG, pk_VERB_FncUsesVw, pOtherView));
    // Fields() hands this container on without emptying it, so the V of the first call has to go
    // before the second result is compared.
    views.FlushElems();
    // W views the same entity, so the three fields are the same either way. Only the list of views
    // shows that W has replaced V.
    EXPECT_EQ(Fields(pG, nullptr, kUses, &views).size(), 3u);
    EXPECT_EQ(Items(views), (std::vector<JnObj*>{pOtherView}));
}

class MakeRealTest : public VariableFieldsTest {
protected:
    // C is-a B is-a A; A scopes the set N.
    void MakeChain()
    {
        m_pA = NewObj("A");
        m_pB = NewObj("B");
        m_pC = NewObj("C");
        // N is stored under A alone. B and C reach it by inheritance, which is why the query for
        // either of them gives a virtual N.
        m_pN = NewObj("N", pk_TYPE_Set, m_pA);
        ASSERT_TRUE(m_pA && m_pB && m_pC && m_pN);
        ASSERT_TRUE(NewTrp(m_pB, pk_VERB_EntIsEnt, m_pA));
        ASSERT_TRUE(NewTrp(m_pC, pk_VERB_EntIsEnt, m_pB));
    }
    // Gives the set N as pUnder sees it, or whatever an empty container yields, so callers check
    // the pointer before use. It is good for as long as pStore is.
    JnQryObj* VirtualN(JnQrySto* pStore, JnObj* pUnder)
    {
        JnContainer<JnQryObj> found;
        pStore->pkQueryReal(pUnder)->iQueryObjects(found, pk_TYPE_Set, "N", 0);
        return found.PeekHead();
    }
    JnObj *m_pA = nullptr, *m_pB = nullptr, *m_pC = nullptr, *m_pN = nullptr;
};

TEST_F(MakeRealTest, AVirtualObjectIsCreatedUnderItsScopeOrBoundToTheStoredOne)
{
    MakeChain();
    JnQrySto* pStore = Fresh();
    JnQryObj* pCN = VirtualN(pStore, m_pC);
    ASSERT_TRUE(pCN && pCN->fIsVirtual());
    JnObj* pMade = pCN->pobjMakeReal(nullptr);
    ASSERT_TRUE(pMade);
    // The query object turns real in place: the same pointer stops being virtual, and the store
    // gives it back for the new object. A second call returns the object already made.
    EXPECT_FALSE(pCN->fIsVirtual());
    EXPECT_EQ(pCN->pobjGetReal(), pMade);
    EXPECT_EQ(pMade->pobjGetScope(), m_pC);
    EXPECT_EQ(std::string(pMade->pszGetName()), "N");
    EXPECT_EQ(pMade->pkGetObjType(), pk_TYPE_Set);
    EXPECT_EQ(pStore->pkQueryReal(pMade), pCN);
    EXPECT_EQ(pCN->pobjMakeReal(nullptr), pMade);
    // A stored twin made meanwhile is bound, and nothing is created.
    JnQryObj* pBN = VirtualN(pStore, m_pB);
    ASSERT_TRUE(pBN && pBN->fIsVirtual());
    // Made straight in the model after pBN was fetched, so the query object is still virtual when
    // pobjMakeReal runs and has to find the twin then.
    JnObj* pTwin = NewObj("N", pk_TYPE_Set, m_pB);
    ASSERT_TRUE(pTwin);
    JnContainer<JnObj> before, after;
    // Counted after the twin exists, so an equal count afterwards means that pobjMakeReal added
    // nothing.
    int nBefore = pk_TYPE_Set->FindObject(m_pB, before);
    EXPECT_EQ(pBN->pobjMakeReal(nullptr), pTwin);
    EXPECT_EQ(pk_TYPE_Set->FindObject(m_pB, after), nBefore);
}

TEST_F(MakeRealTest, WithAWindowTheUserIsAskedBeforeTheObjectIsCreated)
{
    static int s_iWindow;
    // Only a non-null pointer is needed to take the asking path. It is the address of an int, so
    // nothing may use it as a real window.
    Window* pWindow = reinterpret_cast<Window*>(&s_iWindow);
    MakeChain();
    JnIntOptions::SetIntOption(JN_OPT_CONFIRM_CREATE, 1);
    // Answers are taken in order: 0 is the No for the first call, 1 the Yes for the second.
    cb().yesNoAnswers = {0, 1};
    JnQrySto* pStore = Fresh();
    JnQryObj* pCN = VirtualN(pStore, m_pC);
    ASSERT_TRUE(pCN && pCN->fIsVirtual());
    // A No leaves it virtual and creates nothing.
    EXPECT_EQ(pCN->pobjMakeReal(pWindow), nullptr);
    EXPECT_TRUE(pCN->fIsVirtual());
    JnContainer<JnObj> under;
    EXPECT_EQ(pk_TYPE_Set->FindObject(m_pC, under), 0);
    // The same query object can be tried again after a refusal; the second answer lets it through.
    JnObj* pMade = pCN->pobjMakeReal(pWindow);
    ASSERT_TRUE(pMade);
    EXPECT_EQ(pMade->pobjGetScope(), m_pC);
    EXPECT_FALSE(pCN->fIsVirtual());
    ASSERT_EQ(cb().questions.size(), 2u);
    // The question names the object by scope and name, C.N, and not by the N that A holds.
    EXPECT_NE(cb().questions[0].strText.find("C.N"), std::string::npos) << cb().questions[0].strText;
    // Without a window it is made unasked.
    JnQryObj* pBN = VirtualN(pStore, m_pB);
    ASSERT_TRUE(pBN && pBN->fIsVirtual());
    EXPECT_TRUE(pBN->pobjMakeReal(nullptr));
    // Still two, although the confirm option remains set: without a window it has no effect.
    EXPECT_EQ(cb().questions.size(), 2u);
}

TEST_F(MakeRealTest, UnderALibraryObjectNothingIsMade)
{
    AddLibrary(2, "LIB");
    JnObjRecord record(RT_OBJECT);
    record.SetTypeId(pk_TYPE_Entity->iGetId());
    // The 2 is the number the library was added under, which makes the object count as the
    // library's.
    record.surSetSurrogate(Sur(2, 7));
    record.SetName("LibEnt");
    record.SetStored(1);
    auto* pLib = new JnObj(record);
    pLib->SetConnected(1);
    pk_TYPE_Entity->JnLocalMdl(pLib);
    ASSERT_TRUE(pLib->fIsFromLibrary());
    JnQrySto* pStore = Fresh();
    // No N is stored anywhere in this test; asking by type, name and scope is enough to get a
    // virtual one.
    JnQryObj* pLibN = pStore->pkQueryWithScope(pk_TYPE_Set, nullptr, "N", pStore->pkQueryReal(pLib));
    ASSERT_TRUE(pLibN && pLibN->fIsVirtual());
    // Emptied so that the check below sees only what pobjMakeReal reports. It reports the refusal
    // even though no window is passed.
    cb().messages.clear();
    EXPECT_EQ(pLibN->pobjMakeReal(nullptr), nullptr);
    EXPECT_TRUE(pLibN->fIsVirtual());
    ASSERT_EQ(cb().MessageIds(), (std::vector<int>{kMsgLibraryObjectReadOnly}));
    EXPECT_NE(cb().messages[0].strText.find("LIB/"), std::string::npos) << cb().messages[0].strText;
}

TEST_F(MakeRealTest, AVirtualTripleIsCreatedWithItsQualifier)
{
    JnObj* pF = NewObj("F", pk_TYPE_Function);
    JnObj* pG = NewObj("G", pk_TYPE_Function);
    JnObj* pInput = NewObj("Input", pk_TYPE_Variable, pF);
    JnObj* pX = NewObj("X", pk_TYPE_Field);
    ASSERT_TRUE(pF && pG && pInput && pX);
    Qualified(pF, pk_VERB_FncInputFld, pX, pInput);
    ASSERT_TRUE(NewTrp(pG, pk_VERB_FncIsFnc, pF));
    JnQrySto* pStore = Fresh();
    JnContainer<JnQryTrp> triples;
    // G has no input triple of its own. The one found is F's, seen through FncIsFnc, and is
    // therefore virtual.
    ASSERT_EQ(pStore->pkQueryReal(pG)->iQueryTriples(triples, pk_VERB_FncInputFld, 0, 0), 1);
    JnQryTrp* pVirtual = triples.PeekHead();
    ASSERT_TRUE(pVirtual->fIsVirtual());
    // Fetched before the triple is made real, so that the stored qualifier can be compared with
    // the very object the virtual triple showed.
    JnQryObj* pQualifier = pVirtual->pkGetQualifier();
    ASSERT_TRUE(pQualifier);
    JnObj* pMade = pVirtual->pobjMakeReal(nullptr);
    ASSERT_TRUE(pMade && pMade->fIsTriple());
    auto* pTriple = static_cast<JnTriple*>(pMade);
    EXPECT_EQ(pTriple->pobjGetSource(), pG);
    // X is not scoped by F, so the heir's triple points at the same X; only the source changes
    // from F to G.
    EXPECT_EQ(pTriple->pobjGetTarget(), pX);
    EXPECT_EQ(pTriple->pkGetVerb(), pk_VERB_FncInputFld);
    EXPECT_FALSE(pVirtual->fIsVirtual());
    // Its continuation names the variable the virtual triple was qualified by, made real.
    JnTriple* pQual = pTriple->pkGetTriples();
    ASSERT_TRUE(pQual);
    EXPECT_EQ(pQual->pkGetVerb(), pk_VERB_FncInputFld->Qualifier());
    EXPECT_EQ(pQual->pobjGetTarget(), pQualifier->pobjGetReal());
    EXPECT_EQ(std::string(pQual->pobjGetTarget()->pszGetName()), "Input");
}

TEST_F(MakeRealTest, AReferenceMapsToTheHeirsCounterpart)
{
    JnObj* pF = NewObj("F", pk_TYPE_Function);
    JnObj* pG = NewObj("G", pk_TYPE_Function);
    // The scope decides the mapping: P belongs to F, so the heir gets a P of its own.
    JnObj* pP = NewObj("P", pk_TYPE_Field, pF);
    ASSERT_TRUE(pF && pG && pP);
    ASSERT_TRUE(NewTrp(pF, pk_VERB_FncInputFld, pP));
    ASSERT_TRUE(NewTrp(pG, pk_VERB_FncIsFnc, pF));
    JnQrySto* pStore = Fresh();
    JnQryObj* pQF = pStore->pkQueryReal(pF);
    JnQryObj* pQG = pStore->pkQueryReal(pG);
    // Unchanged: to itself, an unstored object; null without an argument.
    EXPECT_EQ(pobjJnMapObjectReference(pQF, pQF, pP), pP);
    JnObj* pGone = NewObj("Gone", pk_TYPE_Field);
    pGone->SetStored(0);
    EXPECT_EQ(pobjJnMapObjectReference(pQF, pQG, pGone), pGone);
    EXPECT_EQ(pobjJnMapObjectReference(nullptr, pQG, pP), nullptr);
    // The inherited parameter field becomes the heir's, made real under it.
    JnObj* pMapped = pobjJnMapObjectReference(pQF, pQG, pP);
    ASSERT_TRUE(pMapped);
    EXPECT_NE(pMapped, pP);
    EXPECT_EQ(pMapped->pobjGetScope(), pG);
    EXPECT_EQ(std::string(pMapped->pszGetName()), "P");
    // The function itself maps to the heir.
    EXPECT_EQ(pobjJnMapObjectReference(pQF, pQG, pF), pG);
    // A variable's fields map alike.
    JnContainer<JnObj> fields, mapped;
    JnObj* pInput = NewObj("Input", pk_TYPE_Variable, pF);
    ASSERT_TRUE(pInput);
    // Input was added since the last store was made. The new client also ends pQF and pQG, so both
    // functions are queried again below.
    pStore = Fresh();
    JnMapVariableObjectReferences(pStore->pkQueryReal(pF), pStore->pkQueryReal(pG), pInput, kInput, &fields, &mapped);
    EXPECT_EQ(Items(fields), (std::vector<JnObj*>{pP}));
    // The two lists run parallel: P as F has it, and the P under G that the single mapping above
    // returned.
    EXPECT_EQ(Items(mapped), (std::vector<JnObj*>{pMapped}));
}

TEST_F(MakeRealTest, AnHeirSeesTheTargetOfAnInheritedTripleAsItsOwn)
{
    JnObj* pF = NewObj("F", pk_TYPE_Function);
    JnObj* pG = NewObj("G", pk_TYPE_Function);
    JnObj* pP = NewObj("P", pk_TYPE_Field, pF);
    JnObj* pX = NewObj("X", pk_TYPE_Field);
    ASSERT_TRUE(pF && pG && pP && pX);
    ASSERT_TRUE(NewTrp(pF, pk_VERB_FncInputFld, pP));
    ASSERT_TRUE(NewTrp(pF, pk_VERB_FncInputFld, pX));
    ASSERT_TRUE(NewTrp(pG, pk_VERB_FncIsFnc, pF));
    JnQrySto* pStore = Fresh();
    // The target passed is F's P, but the result is G's view of it: virtual and scoped by G.
    // Nothing is made real by looking.
    JnQryObj* pSeen = pkJnQueryTripleTarget(pStore, pG, pk_VERB_FncInputFld, pP, 0);
    ASSERT_TRUE(pSeen);
    EXPECT_TRUE(pSeen->fIsVirtual());
    EXPECT_EQ(pSeen->pkGetScope(), pStore->pkQueryReal(pG));
    // The cast picks the overload that takes an object as last argument. X has no scope in F, so
    // heir and ancestor share one query object for it.
    EXPECT_EQ(pkJnQueryTripleTarget(pStore, pG, pk_VERB_FncInputFld, pX, static_cast<JnObj*>(nullptr)),
              pStore->pkQueryReal(pX));
    EXPECT_EQ(pkJnQueryTripleTarget(pStore, pF, pk_VERB_FncInputFld, pX, 1), pStore->pkQueryReal(pX));
    // With 1 as the last argument an inherited triple does not count. F relates to X itself and
    // gets it; G only inherits the relation and gets null.
    EXPECT_EQ(pkJnQueryTripleTarget(pStore, pG, pk_VERB_FncInputFld, pX, 1), nullptr);
    // Ends of the wrong types, or no store, give nothing.
    EXPECT_EQ(pkJnQueryTripleTarget(pStore, pX, pk_VERB_FncInputFld, pP, 1), nullptr);
    EXPECT_EQ(pkJnQueryTripleTarget(nullptr, pG, pk_VERB_FncInputFld, pP, 0), nullptr);
}

TEST_F(MakeRealTest, GatheringInheritedFieldsCreatesThemInTheHeir)
{
    JnObj* pF = NewObj("F", pk_TYPE_Function);
    JnObj* pG = NewObj("G", pk_TYPE_Function);
    JnObj* pP = NewObj("P", pk_TYPE_Field, pF);
    JnObj* pInput = NewObj("Input", pk_TYPE_Variable, pG);
    ASSERT_TRUE(pF && pG && pP && pInput);
    ASSERT_TRUE(NewTrp(pF, pk_VERB_FncInputFld, pP));
    ASSERT_TRUE(NewTrp(pG, pk_VERB_FncIsFnc, pF));
    JnContainer<JnObj> before;
    // G holds no field before the gathering, so the P found afterwards can only come from the call
    // itself.
    EXPECT_EQ(pk_TYPE_Field->FindObject(pG, before), 0);
    // Although it reads like a query, gathering makes inherited fields real: it returns stored
    // objects under G, not F's own P.
    std::vector<JnObj*> fields = Fields(pG, pInput, kInput);
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_NE(fields[0], pP);
    EXPECT_TRUE(fields[0]->fIsStored());
    EXPECT_EQ(fields[0]->pobjGetScope(), pG);
    EXPECT_EQ(std::string(fields[0]->pszGetName()), "P");
}
