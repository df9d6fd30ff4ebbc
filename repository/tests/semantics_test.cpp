// The semantics records cached on query objects: entity attributes with the keys of owning
// entities, private records, view attributes and keys, the view entry points, table
// semantics, and the generation views of fields and interfaces.
#include "testsupport/model_fixture.h"

#include "repository/genobj/jngentbl.h"
#include "repository/genobj/jngenvw.h"

#include "repository/genobj/ryqrydatagen.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryentvwcache.h"
#include "repository/query/ryqrydata.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/view/jnent.h"
#include "repository/view/jnenttbl.h"
#include "repository/view/jnentset.h"
#include "repository/view/jnentvw.h"
#include "repository/view/jnvwjoin.h"
#include "repository/utils/jnsort.h"

#include "platform/ryutil/jncontainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
// Builds small models and checks the semantics records that query objects cache for entities,
// views, tables, fields, interfaces and components. Tests that need the common model call
// MakeModel first, then turn its objects into query objects through Q, which makes the store
// client at first use. A lookup with the private flag 0 has to give the same record again, while 1
// has to give a fresh one. Field lists are compared as vectors, so their order counts as well as
// their content. The client is shared state of a test: dropping it lets the store be flushed,
// after which earlier record pointers must not be used.
std::vector<JnObj*> Items(const JnContainer<JnObj>& c) { return {c.begin(), c.end()}; }
} // namespace

// The object pointers stay null until MakeModel has run, so a test that does not call it makes its
// own objects with NewObj.
class SemanticsTest : public StoreModelTest {
protected:
    void TearDown() override
    {
        // The client is released before the base class tears down, so that it does not outlive
        // what the base class takes apart.
        m_pClient.reset();
        StoreModelTest::TearDown();
    }
    // The client of store 0 is made on demand. A test may therefore reset m_pClient halfway, and
    // the next call here makes a new one.
    JnQrySto* sto()
    {
        if (!m_pClient) m_pClient = std::make_unique<RyQueryStoreClient>(0);
        return m_pClient->GetQueryStore();
    }
    // Goes through sto(), so calling this after m_pClient.reset() brings a client back; tests that
    // need the store unused must not call it then.
    JnQryObj* Q(JnObj* p) { return sto()->pkQueryReal(p); }

    // Order is owned by Customer (known by CustNo); Order is known by OrderNo, has Amount and
    // the derived Total, and scopes the attributes A1 and A2 and the view V.
    void MakeModel()
    {
        m_pCustomer = NewObj("Customer");
        m_pOrder = NewObj("Order");
        m_pCustNo = NewObj("CustNo", pk_TYPE_Field);
        m_pOrderNo = NewObj("OrderNo", pk_TYPE_Field);
        m_pAmount = NewObj("Amount", pk_TYPE_Field);
        m_pTotal = NewObj("Total", pk_TYPE_Field);
        // A failing ASSERT leaves only this helper, not the calling test, which then goes on with
        // the objects not yet made still null.
        ASSERT_TRUE(m_pCustomer && m_pOrder && m_pCustNo && m_pOrderNo && m_pAmount && m_pTotal);
        ASSERT_TRUE(NewTrp(m_pCustomer, pk_VERB_EntKnownFld, m_pCustNo));
        // The triple runs from the owned entity to its owner. Through it CustNo, the key of
        // Customer, becomes a key attribute of Order too.
        ASSERT_TRUE(NewTrp(m_pOrder, pk_VERB_EntOwnedEnt, m_pCustomer));
        ASSERT_TRUE(NewTrp(m_pOrder, pk_VERB_EntKnownFld, m_pOrderNo));
        ASSERT_TRUE(NewTrp(m_pOrder, pk_VERB_EntHasFld, m_pAmount));
        ASSERT_TRUE(NewTrp(m_pOrder, pk_VERB_EntHasDrvFld, m_pTotal));
        // These three have Order as their scope and no triples of their own. The tests use that
        // scope to get from an attribute or a view to its entity.
        m_pA1 = NewObj("A1", pk_TYPE_Attribute, m_pOrder);
        m_pA2 = NewObj("A2", pk_TYPE_Attribute, m_pOrder);
        m_pView = NewObj("V", pk_TYPE_View, m_pOrder);
        ASSERT_TRUE(m_pA1 && m_pA2 && m_pView);
    }

    std::unique_ptr<RyQueryStoreClient> m_pClient;
    JnObj *m_pCustomer = nullptr, *m_pOrder = nullptr, *m_pCustNo = nullptr, *m_pOrderNo = nullptr;
    JnObj *m_pAmount = nullptr, *m_pTotal = nullptr, *m_pA1 = nullptr, *m_pA2 = nullptr, *m_pView = nullptr;
};

// Asked of an attribute, the lookup answers with the record of the scoping entity, so A1, A2 and
// Order itself must all lead to one pointer.
TEST_F(SemanticsTest, AttributesOfOneEntityShareItsSemanticsAndAFreshRecordIsPassedOver)
{
    MakeModel();
    JnEnt* pShared = RyQryData::GetJnEnt(Q(m_pA1), 0);
    ASSERT_TRUE(pShared);
    EXPECT_TRUE(pShared->IsJnEnt());
    EXPECT_EQ(pShared->pkGetQueryObject(), Q(m_pOrder));
    EXPECT_EQ(RyQryData::GetJnEnt(Q(m_pA2), 0), pShared);
    EXPECT_EQ(JnEntSto::pkAddEntity(Q(m_pOrder), 0), pShared);
    // A field is not an entity, so no semantics are made for it and the result is null.
    EXPECT_EQ(JnEntSto::pkAddEntity(Q(m_pAmount), 0), nullptr);
    // Counted before the private record is made, so that the check further down shows it adds
    // exactly one object to the store.
    LONG lCount = sto()->lGetObjectCount();
    JnEnt* pPrivate = RyQryData::GetJnEnt(Q(m_pOrder), 1);
    ASSERT_TRUE(pPrivate);
    EXPECT_NE(pPrivate, pShared);
    EXPECT_TRUE(pPrivate->fIsPrivate());
    // The newest record is the one GetQryData returns. A shared lookup therefore cannot just take
    // that one: it has to pass over the private record to reach pShared, as the next two checks
    // require.
    EXPECT_EQ(Q(m_pOrder)->GetQryData(), pPrivate);
    EXPECT_EQ(RyQryData::GetJnEnt(Q(m_pOrder), 0), pShared);
    EXPECT_EQ(RyQryData::GetJnEnt(Q(m_pA1), 0), pShared);
    EXPECT_EQ(sto()->lGetObjectCount(), lCount + 1);
    // The owning entity's semantics were built when the entity's were validated.
    JnEnt* pCustomer = JnEntSto::pkHasEntity(Q(m_pCustomer));
    ASSERT_TRUE(pCustomer);
    EXPECT_EQ(pShared->rkGetReferencedEntityContainer().PeekHead(), pCustomer);
    EXPECT_EQ(pShared->rkGetReferencedEntityContainer().iGetLength(), 1);
}

// Order has four attributes: CustNo through the ownership, then OrderNo, Amount and Total of its
// own. The vector indexes below rely on that order.
TEST_F(SemanticsTest, AnEntityHoldsTheKeysOfItsOwnerThenItsOwnAttributesByGroup)
{
    MakeModel();
    JnEnt* pEnt = JnEntSto::pkAddEntity(Q(m_pOrder), 0);
    ASSERT_TRUE(pEnt);
    // Making the semantics does not yet work out the attributes; the first iGetAttributes does
    // that and sets the expanded flag.
    EXPECT_FALSE(pEnt->fIsExpanded());
    JnContainer<JnEntAtr> atrs;
    ASSERT_EQ(pEnt->iGetAttributes(atrs), 4);
    EXPECT_TRUE(pEnt->fIsExpanded());
    std::vector<JnEntAtr*> v(atrs.begin(), atrs.end());
    EXPECT_EQ(v[0]->pobjGetAtrObject(), m_pCustNo);
    EXPECT_EQ(v[0]->eGetGroup(), Rel_OwnedBy);
    EXPECT_TRUE(v[0]->fIsKey() && v[0]->fIsSuperordinate());
    // An attribute taken over from the owner has two relations to tell apart. The one it was
    // copied from belongs to Customer, while its own relation rests on the ownership triple whose
    // target is Customer.
    ASSERT_TRUE(v[0]->pkGetCopied());
    EXPECT_EQ(v[0]->pkGetCopied()->pkGetRelation()->pkGetEntity(), JnEntSto::pkHasEntity(Q(m_pCustomer)));
    EXPECT_EQ(v[0]->pkGetRelation()->pkGetRelationTriple()->pkGetTarget(), Q(m_pCustomer));
    EXPECT_EQ(v[1]->pobjGetAtrObject(), m_pOrderNo);
    EXPECT_TRUE(v[1]->fIsKey() && !v[1]->fIsSuperordinate());
    EXPECT_EQ(v[2]->pobjGetAtrObject(), m_pAmount);
    EXPECT_FALSE(v[2]->fIsKey());
    EXPECT_EQ(v[3]->pobjGetAtrObject(), m_pTotal);
    EXPECT_TRUE(v[3]->fIsDerived());
    // The two keys are CustNo from the owner and OrderNo; the owner's key comes first here too.
    EXPECT_EQ(pEnt->iGetKeyAttributes(atrs), 2);
    EXPECT_EQ(atrs.PeekHead(), v[0]);
    // A free-standing attribute of the same field matches the entity's.
    JnEntAtr loose(Q(m_pAmount));
    EXPECT_EQ(pEnt->pkFindMatch(&loose), v[2]);
    // This one is made over an entity instead of a field, so nothing in Order can match it.
    JnEntAtr other(Q(m_pCustomer));
    EXPECT_EQ(pEnt->pkFindMatch(&other), nullptr);
}

TEST_F(SemanticsTest, AnEntityWithoutTriplesHasNoAttributes)
{
    JnObj* pLone = NewObj("Lone");
    JnEnt* pEnt = JnEntSto::pkAddEntity(Q(pLone), 0);
    ASSERT_TRUE(pEnt);
    JnContainer<JnEntAtr> atrs;
    EXPECT_EQ(pEnt->iGetAttributes(atrs), 0);
    // Expanded says that the attributes have been worked out, not that there are any, so an empty
    // result sets it as well.
    EXPECT_TRUE(pEnt->fIsExpanded());
    // Having no attributes is the one error of such an entity.
    EXPECT_TRUE(pEnt->fGetErrorGroupFlag(Err_Attributes));
    for (Err_Group e : {Err_Inheritance, Err_Templating, Err_Replacement, Err_Relationships})
        EXPECT_FALSE(pEnt->fGetErrorGroupFlag(e));
}

// A is owned by B and B by A, so taking over the owner's keys would go round for ever without a
// stop. That the test returns at all is its main check.
TEST_F(SemanticsTest, OwnershipInACircleEnds)
{
    JnObj* pA = NewObj("A");
    JnObj* pB = NewObj("B");
    JnObj* pKa = NewObj("Ka", pk_TYPE_Field);
    ASSERT_TRUE(NewTrp(pA, pk_VERB_EntOwnedEnt, pB));
    ASSERT_TRUE(NewTrp(pB, pk_VERB_EntOwnedEnt, pA));
    ASSERT_TRUE(NewTrp(pA, pk_VERB_EntKnownFld, pKa));
    JnContainer<JnEntAtr> atrs;
    JnEnt* pEnt = JnEntSto::pkAddEntity(Q(pA), 0);
    ASSERT_TRUE(pEnt);
    // Ka is the one key in the circle. Only a lower bound is checked, which leaves open whether it
    // also comes back to A by way of B.
    EXPECT_GE(pEnt->iGetAttributes(atrs), 1);
    // Only A was asked for attributes, yet B must have its semantics by now and be expanded, since
    // the keys of an owner are needed for the entity it owns.
    EXPECT_TRUE(JnEntSto::pkHasEntity(Q(pB))->fIsExpanded());
}

TEST_F(SemanticsTest, AViewOfAllIsKeyedByItsEntitysPrimaryKey)
{
    MakeModel();
    // The table the view reads, over fields of a type and a length.
    JnObj* pCharacter = NewObj("Character", pk_TYPE_System);
    JnObj* pTen = NewObj("10", pk_TYPE_Number);
    for (JnObj* p : {m_pCustNo, m_pOrderNo, m_pAmount, m_pTotal}) {
        ASSERT_TRUE(NewTrp(p, pk_VERB_FldTypeSys, pCharacter));
        ASSERT_TRUE(NewTrp(p, pk_VERB_FldLengthNbr, pTen));
    }
    ASSERT_TRUE(NewTrp(m_pOrder, pk_VERB_EntTableTbl, NewObj("ORDER_T", pk_TYPE_Table, m_pOrder)));
    JnEntVw* pVw = RyQryData::GetJnEntVw(Q(m_pView), 0);
    ASSERT_TRUE(pVw);
    EXPECT_TRUE(pVw->IsJnEntVw());
    // V has no triple saying what it contains or how it is ordered, so these two checks pin the
    // defaults: all attributes, indexed by the primary key.
    EXPECT_EQ(pVw->eGetContainsGroup(), Cnt_All);
    EXPECT_EQ(pVw->eGetIndexGroup(), Idx_Primary);
    EXPECT_EQ(pVw->pkGetEntity(), JnEntSto::pkHasEntity(Q(m_pOrder)));
    EXPECT_FALSE(pVw->fHasErrors());
    JnContainer<JnObj> out;
    // The relations in the rank of their triples, which follows the verbs.
    pVw->fGetFields(&out, static_cast<RyVarClass>(0));
    // Amount comes before OrderNo here, unlike in the entity's own list, where the key attribute
    // comes first.
    EXPECT_EQ(Items(out), (std::vector<JnObj*>{m_pCustNo, m_pAmount, m_pOrderNo, m_pTotal}));
    // Emptied between the calls, so that each comparison sees the objects of its own call alone.
    out.FlushElems();
    // The 0 returned is not a count of keys: two keys are in the container, and fHasKeys below is
    // what gives 2.
    EXPECT_EQ(pVw->fGetKeys(&out), 0);
    EXPECT_EQ(Items(out), (std::vector<JnObj*>{m_pCustNo, m_pOrderNo}));
    out.FlushElems();
    pVw->fGetNonKey(&out);
    EXPECT_EQ(Items(out), (std::vector<JnObj*>{m_pAmount, m_pTotal}));
    out.FlushElems();
    pVw->fGetRefAtrs(&out);
    // Of the four fields only CustNo comes from another entity, through the ownership, so it alone
    // is a reference attribute.
    EXPECT_EQ(Items(out), (std::vector<JnObj*>{m_pCustNo}));
    EXPECT_EQ(pVw->fHasKeys(), 2);
    // The free functions read the same view.
    out.FlushElems();
    JnQryVwHasKeys(Q(m_pView), &out);
    EXPECT_EQ(Items(out), (std::vector<JnObj*>{m_pCustNo, m_pOrderNo}));
    out.FlushElems();
    JnQryVwHasFld(Q(m_pView), &out, static_cast<RyVarClass>(0));
    EXPECT_EQ(out.iGetLength(), 4);
    AssertRecorder rec;
    JnQryVwHasFld(nullptr, &out, static_cast<RyVarClass>(0));
    JnQryVwHasNonKey(nullptr, &out);
    // Each call with a null query object records one failure, hence two, and adds nothing: the
    // container still holds the four fields from before.
    ASSERT_EQ(rec.failures().size(), 2u);
    EXPECT_EQ(rec.failures()[0].strSource, "Src\\View\\View");
    EXPECT_EQ(out.iGetLength(), 4);
}

// The two system objects work independently: the contained one picks the fields and the ordering
// one picks the keys. A view can so be keyed by fields it does not contain.
TEST_F(SemanticsTest, WhatAViewContainsAndHowItIsIndexedDecideItsAttributesAndKeys)
{
    MakeModel();
    // In the first row the view contains only Amount but is still keyed by CustNo and OrderNo;
    // Total is left out because it is derived. The second row's index makes every field of the
    // view a key, the third has no keys, and the last shows that an unknown contents name is
    // treated as all.
    struct Case {
        const char* pszContains;
        const char* pszIndex;
        std::vector<JnObj*> fields;
        std::vector<JnObj*> keys;
    } aCases[] = {
        {"Nonkey", "Primary", {m_pAmount}, {m_pCustNo, m_pOrderNo}},
        {"Keys", "All", {m_pCustNo, m_pOrderNo}, {m_pCustNo, m_pOrderNo}},
        {"Local", "Unkeyed", {m_pOrderNo}, {}},
        {"Derived", "Primary", {m_pTotal}, {m_pCustNo, m_pOrderNo}},
        {"Nothing known", "Primary", {m_pCustNo, m_pAmount, m_pOrderNo, m_pTotal}, {m_pCustNo, m_pOrderNo}},
    };
    int n = 0;
    for (const Case& c : aCases) {
        // The counter goes up before use, giving V1 to V5, which do not clash with the view V from
        // MakeModel.
        JnObj* pView = NewObj(("V" + std::to_string(++n)).c_str(), pk_TYPE_View, m_pOrder);
        // Several rows use the same index name, so NewObj is asked for "Primary" three times and
        // has to return an object each time.
        JnObj* pContains = NewObj(c.pszContains, pk_TYPE_System);
        JnObj* pIndex = NewObj(c.pszIndex, pk_TYPE_System);
        ASSERT_TRUE(pView && pContains && pIndex) << c.pszContains;
        ASSERT_TRUE(ForceTrp(pView, pk_VERB_VwContainsSys, pContains)) << c.pszContains;
        ASSERT_TRUE(ForceTrp(pView, pk_VERB_VwOrderedSys, pIndex)) << c.pszContains;
        // The model has changed since the last row. Dropping the client leaves the store unused by
        // this fixture, so that the lookup need not work with records of the older model.
        m_pClient.reset();
        JnEntVw* pVw = RyEntVwCache::GetJnEntVw(pView, 0, 0);
        ASSERT_TRUE(pVw) << c.pszContains;
        JnContainer<JnObj> out;
        pVw->fGetFields(&out, static_cast<RyVarClass>(0));
        EXPECT_EQ(Items(out), c.fields) << c.pszContains;
        out.FlushElems();
        pVw->fGetKeys(&out);
        EXPECT_EQ(Items(out), c.keys) << c.pszContains;
        // Checked for the unkeyed row too: a view that asks for no keys has no key error.
        EXPECT_FALSE(pVw->fGetErrorGroupFlag(VwErr_Keys)) << c.pszContains;
    }
}

TEST_F(SemanticsTest, TheViewEntryGivesTheSharedViewSemanticsOrAFreshPrivateOne)
{
    MakeModel();
    // Three ways to ask for something that is no view, a query object of an entity, a null one and
    // the entity itself, each give null.
    EXPECT_EQ(RyEntVwCache::GetJnEntVw(Q(m_pOrder), 0, 0, 0), nullptr);
    EXPECT_EQ(RyEntVwCache::GetJnEntVw(static_cast<JnQryObj*>(nullptr), 0, 0, 0), nullptr);
    EXPECT_EQ(RyEntVwCache::GetJnEntVw(m_pOrder, 0, 0), nullptr);
    JnEntVw* pFirst = RyEntVwCache::GetJnEntVw(Q(m_pView), 0, 0, 0);
    ASSERT_TRUE(pFirst);
    EXPECT_EQ(RyEntVwCache::GetJnEntVw(Q(m_pView), 0, 0, 0), pFirst);
    // The overload for model objects must end at the same shared record as the one for query
    // objects.
    EXPECT_EQ(RyEntVwCache::GetJnEntVw(m_pView, 0, 0), pFirst);
    LONG lCount = sto()->lGetObjectCount();
    JnEntVw* pPrivate = RyEntVwCache::GetJnEntVw(Q(m_pView), 0, 0, 1);
    ASSERT_TRUE(pPrivate);
    EXPECT_NE(pPrivate, pFirst);
    // A new record is put in front of the older ones, so the shared record follows the private
    // one.
    EXPECT_EQ(pPrivate->pNext(), pFirst);
    EXPECT_NE(RyEntVwCache::GetJnEntVw(Q(m_pView), 0, 0, 1), pPrivate);
    // Two private records were made since the count, pPrivate and the one compared with it just
    // above; neither lookup reused the other's.
    EXPECT_EQ(sto()->lGetObjectCount(), lCount + 2);
    EXPECT_EQ(RyEntVwCache::GetJnEntVw(Q(m_pView), 0, 0, 0), pFirst);
    // A view of another store is looked up in the current one.
    RyQueryStoreClient window(1);
    JnQryObj* pElsewhere = window.GetQueryStore()->pkQueryReal(m_pView);
    EXPECT_EQ(RyEntVwCache::GetJnEntVw(pElsewhere, 0, 0, 0), pFirst);
    // Without a store, nothing.
    m_pClient.reset();
    // The application's model pointer is taken away for one call and must be back before TearDown.
    // Only an EXPECT stands in between, since a failing ASSERT would leave the test before the
    // pointer is restored.
    JnLocalMdl* pMdl = app.pkLocalMdl;
    app.pkLocalMdl = nullptr;
    {
        AssertRecorder rec;
        EXPECT_EQ(RyEntVwCache::GetJnEntVw(m_pView, 0, 0), nullptr);
    }
    app.pkLocalMdl = pMdl;
}

TEST_F(SemanticsTest, TableSemanticsAreThoseOfATableOnly)
{
    MakeModel();
    JnObj* pTable = NewObj("ORDERS", pk_TYPE_Table, m_pOrder);
    ASSERT_TRUE(pTable);
    ASSERT_TRUE(NewTrp(pTable, pk_VERB_TblColumnFld, m_pAmount));
    // An entity's query object gives null, although the entity is the scope of the table.
    EXPECT_EQ(JnEntTbl::GetJnEntTbl(nullptr, Q(m_pOrder), 0), nullptr);
    JnEntTbl* pTbl = JnEntTbl::GetJnEntTbl(nullptr, Q(pTable), 0);
    ASSERT_TRUE(pTbl);
    EXPECT_TRUE(pTbl->IsJnEntTbl());
    // The entity is not passed in (the first argument is null); it is found as the scope of the
    // table.
    EXPECT_EQ(pTbl->pkGetEntity(), JnEntSto::pkHasEntity(Q(m_pOrder)));
    // What counts is the column triple, not the entity: Amount has one, while Total is an
    // attribute of Order but no column of the table.
    EXPECT_TRUE(pTbl->fDefinesField(Q(m_pAmount)));
    EXPECT_FALSE(pTbl->fDefinesField(Q(m_pTotal)));
    EXPECT_EQ(JnEntTbl::GetJnEntTbl(nullptr, Q(pTable), 0), pTbl);
    JnEntTbl* pPrivate = JnEntTbl::GetJnEntTbl(nullptr, Q(pTable), 1);
    EXPECT_NE(pPrivate, pTbl);
    EXPECT_EQ(JnEntTbl::GetJnEntTbl(nullptr, Q(pTable), 0), pTbl);
}

TEST_F(SemanticsTest, GenerationViewsAreCachedOnTheObjectAndLeaveItsStoreFlushable)
{
    MakeModel();
    // The name in lower case still makes this a base interface, as checked below, while IOrders is
    // not one.
    JnObj* pInterface = NewObj("idispatch", pk_TYPE_Interface);
    JnObj* pOther = NewObj("IOrders", pk_TYPE_Interface);
    JnObj* pComponent = NewObj("Orders", pk_TYPE_Component);
    ASSERT_TRUE(pInterface && pOther && pComponent);
    // Kept to show at the end that the same store comes back, only emptied.
    JnQrySto* pStore = sto();
    RyQryDataRyGenFld* pFld = RyQryData::GetRyQryDataRyGenFld(Q(m_pAmount), 0);
    ASSERT_TRUE(pFld);
    EXPECT_TRUE(pFld->IsRyGenFld());
    // The private flag also decides on reporting: the shared record stays silent, and the private
    // one made below reports errors.
    EXPECT_FALSE(pFld->fReportErrors());
    EXPECT_EQ(pFld->pkGetQueryObject(), Q(m_pAmount));
    EXPECT_EQ(pFld->pobjGetRealObject(), m_pAmount);
    EXPECT_EQ(RyQryData::GetRyQryDataRyGenFld(Q(m_pAmount), 0), pFld);
    RyQryDataRyGenFld* pPrivate = RyQryData::GetRyQryDataRyGenFld(Q(m_pAmount), 1);
    EXPECT_NE(pPrivate, pFld);
    EXPECT_TRUE(pPrivate->fReportErrors());
    EXPECT_EQ(RyQryData::GetRyQryDataRyGenFld(Q(m_pAmount), 0), pFld);
    RyQryDataRyGenInt* pInt = RyQryData::GetRyQryDataRyGenInt(Q(pInterface), 0);
    ASSERT_TRUE(pInt);
    EXPECT_TRUE(pInt->IsRyGenInt());
    EXPECT_TRUE(pInt->fIsBaseInterface());
    EXPECT_FALSE(RyQryData::GetRyQryDataRyGenInt(Q(pOther), 0)->fIsBaseInterface());
    RyQryDataRyGenCom* pCom = RyQryData::GetRyQryDataRyGenCom(Q(pComponent), 0);
    ASSERT_TRUE(pCom);
    EXPECT_TRUE(pCom->IsRyGenCom());
    // A component view is never private: a fresh one is found by later lookups.
    RyQryDataRyGenCom* pFresh = RyQryData::GetRyQryDataRyGenCom(Q(pComponent), 1);
    EXPECT_NE(pFresh, pCom);
    EXPECT_EQ(RyQryData::GetRyQryDataRyGenCom(Q(pComponent), 0), pFresh);
    // The records hold no client: once unused and the model changed, the store is flushed.
    m_pClient.reset();
    // Making any object changes the model, which is the second condition for the flush besides the
    // released client.
    ASSERT_TRUE(NewObj("Later"));
    RyQueryStoreClient next(0);
    EXPECT_EQ(next.GetQueryStore(), pStore);
    // The store object itself lives on, so pStore may still be used, but the records taken from it
    // above are gone and their pointers must not be followed.
    EXPECT_EQ(pStore->lGetObjectCount(), 0);
}

TEST_F(SemanticsTest, AttributesSortByTheRankOfTheirRelationsThenRealFirst)
{
    MakeModel();
    JnEnt* pEnt = JnEntSto::pkAddEntity(Q(m_pOrder), 0);
    ASSERT_TRUE(pEnt);
    JnContainer<JnEntAtr> atrs;
    ASSERT_EQ(pEnt->iGetAttributes(atrs), 4);
    std::vector<JnEntAtr*> v(atrs.begin(), atrs.end());
    // The sign depends on the verbs' ranks and is not fixed here. It only has to differ from zero,
    // so that the attribute comparison can be seen to follow the relations.
    int iByRelation = iJnSortEntRelsByRank(v[1]->pkGetRelation(), v[2]->pkGetRelation());
    ASSERT_NE(iByRelation, 0);
    EXPECT_EQ(iJnSortEntAtrsByRelRank(v[1], v[2]), iByRelation);
    EXPECT_EQ(iJnSortEntAtrsByRelRank(v[2], v[2]), 0);
    // Without relations: a real attribute first, two real ones without sources alike.
    JnEntAtr real(Q(m_pAmount));
    JnEntAtr other(Q(m_pTotal));
    EXPECT_EQ(iJnSortEntAtrsByRelRank(&real, &other), 0);
    other.SetReal(0);
    // Compared both ways round, because a sort needs the sign to turn when the arguments are
    // swapped.
    EXPECT_LT(iJnSortEntAtrsByRelRank(&real, &other), 0);
    EXPECT_GT(iJnSortEntAtrsByRelRank(&other, &real), 0);
    // An attribute of a relation before a free-standing one.
    EXPECT_LT(iJnSortEntAtrsByRelRank(v[2], &real), 0);
    AssertRecorder asserts;
    // A null attribute is recorded as one failed assertion and compares as equal, so no order
    // comes from it.
    EXPECT_EQ(iJnSortEntAtrsByRelRank(nullptr, &real), 0);
    EXPECT_EQ(asserts.failures().size(), 1u);
}

TEST_F(SemanticsTest, TableAndViewGenerationObjectsCarryTheirSemantics)
{
    MakeModel();
    JnObj* pTable = NewObj("ORDERS", pk_TYPE_Table, m_pOrder);
    ASSERT_TRUE(pTable);
    JnGenTbl table(pTable, nullptr);
    ASSERT_TRUE(table.pkGetTable());
    EXPECT_EQ(table.pkGetTable()->pkGetQueryObject()->pobjGetReal(), pTable);
    // Made over an object of another type, the generation object exists but has no table; the
    // view's counterpart below behaves alike when given a table.
    EXPECT_EQ(JnGenTbl(m_pOrder, nullptr).pkGetTable(), nullptr);
    JnGenVw view(m_pView, nullptr);
    ASSERT_TRUE(view.pkGetView());
    EXPECT_EQ(JnGenVw(pTable, nullptr).pkGetView(), nullptr);
    // Made from the query object instead of the model object, it must find the same view semantics
    // and not build a second set.
    JnGenVw fromQuery(view.pkGetQueryObject());
    EXPECT_EQ(fromQuery.pkGetView(), view.pkGetView());
}

TEST_F(SemanticsTest, AViewOwnsTheJoinsJoinRelationsAndNavigationsAddedToIt)
{
    MakeModel();
    // A private record is used, so that the joins are not added to the shared one and the record
    // can be deleted at the end of the test.
    JnEntVw* pVw = RyQryData::GetJnEntVw(Q(m_pView), 1);
    ASSERT_TRUE(pVw);
    // These are made with new and handed to the view, so the test must not delete them. The join
    // is known both to its relation and to the view, yet may be freed by one of them only.
    auto* pJoinRel = new JnVwJoinRel(nullptr, VwJoin_None);
    auto* pJoin = new JnVwJoin(pJoinRel);
    pJoinRel->AddJoin(pJoin);
    pVw->AddJoinRelation(pJoinRel);
    pVw->AddJoin(pJoin);
    pVw->AddNavigation(new JnVwNav);
    EXPECT_EQ(pVw->rkGetJoinRelations().PeekHead(), pJoinRel);
    EXPECT_EQ(pJoin->eGetJoinType(), VwJoin_None);
    // Deleted with the view: the sanitizers see them freed once.
    EXPECT_TRUE(Q(m_pView)->DeleteQryData(pVw));
}

TEST(EntitySets, ErrorGroupsAndListsStartEmpty)
{
    // A set can be made over neither an entity nor a query object; it then has no error flags,
    // attributes or definition.
    JnEntSet set(nullptr, nullptr, 0);
    for (int e = 0; e < kSetErrGroups; ++e) EXPECT_EQ(set.fGetErrorGroupFlag(static_cast<SetErr_Group>(e)), 0);
    set.SetErrorGroupFlag(SetErr_States, 1);
    EXPECT_EQ(set.fGetErrorGroupFlag(SetErr_States), 1);
    // This gives a reference to the flag itself, so what is written through it must be seen by the
    // plain getter.
    set.rfGetErrorGroupFlag(SetErr_Fields) = 1;
    EXPECT_EQ(set.fGetErrorGroupFlag(SetErr_Fields), 1);
    EXPECT_EQ(set.rkGetAttributes().iGetLength(), 0);
    EXPECT_EQ(set.rkGetDefinition().iGetLength(), 0);
    EXPECT_EQ(JnEntSetFld(nullptr, nullptr, nullptr).pkGetAttribute(), nullptr);
}
