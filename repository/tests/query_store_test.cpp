// Query stores: query objects of stored objects and of names, scoped and unscoped, library
// constants, the counterpart in another store, the name key and equality, and the flush.
#include "testsupport/model_fixture.h"

#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "testsupport/testquerystore.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rytimelog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Exercises a single query store directly, with no manager or client in between. Each test creates
// stored objects in the model, asks the store for their query objects by object, by name and
// scope, or from another store's query object, and compares pointers, since asking again has to
// give the same query object. Real query objects point to stored objects, virtual ones stand for a
// name or for an object seen under another scope. The store is made after the model and released
// before it.
class QueryStoreTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_pStore = TestQueryStores::Make();
    }
    void TearDown() override
    {
        m_pStore.reset();
        ModelTest::TearDown();
    }
    JnQrySto& sto() { return *m_pStore; }

    std::unique_ptr<JnQrySto> m_pStore;
};

TEST_F(QueryStoreTest, NamesKeyAndCompareWithoutRegardToCase)
{
    // Equal names must give equal keys, so letter case may not count. 73030 is (65 * 33 + 66) * 33
    // + 67, worked out with the codes of the capitals A, B and C for either spelling.
    EXPECT_EQ(JnObj::JnHashKey("abc"), 73030);
    EXPECT_EQ(JnObj::JnHashKey("ABC"), 73030);
    EXPECT_EQ(JnObj::JnHashKey(""), 0);
    EXPECT_EQ(iJnCompareQueryNames("abc", "ABC"), 0);
    // A name that is only the beginning of the other is not equal to it.
    EXPECT_NE(iJnCompareQueryNames("AB", "ABC"), 0);
    const char* psz = "same";
    EXPECT_EQ(iJnCompareQueryNames(psz, psz), 0);
}

TEST_F(QueryStoreTest, AStoredObjectHasOneRealQueryObjectUnderTheScopeAskedFor)
{
    JnObj* pA = NewObj("Customer");
    JnObj* pB = NewObj("Supplier");
    JnObj* pFieldA = NewObj("Name", pk_TYPE_Field, pA);
    JnObj* pFieldB = NewObj("Name", pk_TYPE_Field, pB);
    ASSERT_TRUE(pFieldA && pFieldB);
    // The counter is global and runs on across stores and tests, so only its growth from here is
    // compared.
    LONG lBefore = RyTimeLogger::s_lNumberQryObj;
    JnQryObj* pQa = sto().pkQueryReal(pFieldA);
    JnQryObj* pQb = sto().pkQueryReal(pFieldB);
    ASSERT_TRUE(pQa && pQb);
    EXPECT_NE(pQa, pQb);
    EXPECT_EQ(pQa->pobjGetReal(), pFieldA);
    EXPECT_EQ(pQb->pobjGetReal(), pFieldB);
    EXPECT_EQ(pQa->pkGetScope(), sto().pkQueryReal(pA));
    EXPECT_EQ(sto().pkQueryReal(pFieldA), pQa);
    // Two fields were asked for, but each brought the query object of its entity along as its
    // scope, which makes four. The lookups in between found existing objects and added none.
    EXPECT_EQ(sto().lGetObjectCount(), 4);
    EXPECT_EQ(RyTimeLogger::s_lNumberQryObj - lBefore, 4);
    // By name, in either case, within the scope asked for.
    EXPECT_EQ(sto().pkQueryWithScope(pk_TYPE_Field, nullptr, "NAME", pQb->pkGetScope()), pQb);
    // The stored object of another scope gives way to the one of this scope's object.
    EXPECT_EQ(sto().pkQueryWithScope(pk_TYPE_Field, pFieldB, nullptr, pQa->pkGetScope()), pQa);
    // An object is never scoped by its own scope chain.
    EXPECT_EQ(sto().pkQueryWithScope(pk_TYPE_Entity, pA, nullptr, pQa), nullptr);
}

TEST_F(QueryStoreTest, ObjectsNotStoredOrUnderADeletedScopeHaveNoQueryObject)
{
    JnObj* pA = NewObj("Customer");
    JnObj* pField = NewObj("Name", pk_TYPE_Field, pA);
    JnObj* pGone = NewObj("Gone");
    ASSERT_TRUE(pField && pGone);
    pGone->UnStore();
    EXPECT_EQ(sto().pkQueryReal(pGone), nullptr);
    EXPECT_EQ(sto().pkQueryReal(nullptr), nullptr);
    // Only the entity is taken out here. The field had no query object yet, so the null below does
    // not depend on one made earlier.
    pA->UnStore();
    EXPECT_EQ(sto().pkQueryReal(pField), nullptr);
}

TEST_F(QueryStoreTest, ANameUnderAVirtualScopeGivesAVirtualQueryObject)
{
    // No stored entity bears this name, so the store makes a virtual query object that has a name
    // but no real object.
    JnQryObj* pScope = sto().pkQueryWithScope(pk_TYPE_Entity, nullptr, "Nowhere", nullptr);
    ASSERT_TRUE(pScope);
    EXPECT_TRUE(pScope->fIsVirtual());
    EXPECT_EQ(pScope->pobjGetReal(), nullptr);
    EXPECT_STREQ(pScope->pszGetName(), "Nowhere");
    JnObj* pA = NewObj("Customer");
    JnObj* pField = NewObj("Name", pk_TYPE_Field, pA);
    // The field is stored, but not under this scope. The result is therefore virtual, with no real
    // object of its own, and keeps the field as its base.
    JnQryObj* pUnder = sto().pkQueryWithScope(pk_TYPE_Field, pField, nullptr, pScope);
    ASSERT_TRUE(pUnder);
    EXPECT_TRUE(pUnder->fIsVirtual());
    EXPECT_EQ(pUnder->pobjGetReal(), nullptr);
    EXPECT_EQ(pUnder->pobjGetBaseReal(), pField);
    // Virtual objects are found again by name without regard to case, so no second one is made.
    EXPECT_EQ(sto().pkQueryWithScope(pk_TYPE_Entity, nullptr, "NOWHERE", nullptr), pScope);
}

TEST_F(QueryStoreTest, ALibraryConstantGivesTheLocalModelsObjectCreatedWhenMissing)
{
    AddLibrary(7, "LIB");
    JnObjRecord record;
    record.SetTypeId(pk_TYPE_Number->iGetId());
    record.SetName("7");
    // The surrogate is built with the same 7 that was given to AddLibrary, which makes this an
    // object of that library and not of the local model.
    record.surSetSurrogate(Sur(7, 3));
    record.SetStored(1);
    JnObj* pLib = mdl().LoadObj(pk_TYPE_Number, record);
    pLib->Connect();
    JnQryObj* pQry = sto().pkQueryWithScope(pk_TYPE_Number, pLib, nullptr, nullptr);
    ASSERT_TRUE(pQry && pQry->pobjGetReal());
    EXPECT_NE(pQry->pobjGetReal(), pLib);
    EXPECT_FALSE(pQry->pobjGetReal()->fIsFromLibrary());
    // The second request finds the local constant made by the first and does not create another.
    EXPECT_EQ(sto().pkQueryWithScope(pk_TYPE_Number, pLib, nullptr, nullptr), pQry);
}

TEST_F(QueryStoreTest, AnotherStoresQueryObjectHasItsCounterpartHere)
{
    JnObj* pA = NewObj("Customer");
    JnObj* pField = NewObj("Name", pk_TYPE_Field, pA);
    auto pOther = TestQueryStores::Make();
    JnQryObj* pThere = pOther->pkQueryReal(pField);
    JnQryObj* pHere = sto().pkQueryQueryObject(pThere);
    ASSERT_TRUE(pHere);
    EXPECT_EQ(pHere->pkGetStore(), &sto());
    EXPECT_EQ(pHere->pobjGetReal(), pField);
    // This object has no stored object behind it, so its counterpart can only be found by type,
    // name and scope.
    JnQryObj* pVirtual = pOther->pkQueryWithScope(pk_TYPE_Field, nullptr, "Extra", pThere->pkGetScope());
    JnQryObj* pVirtualHere = sto().pkQueryQueryObject(pVirtual);
    ASSERT_TRUE(pVirtualHere);
    EXPECT_TRUE(pVirtualHere->fIsVirtual());
    EXPECT_EQ(pVirtualHere->pkGetScope(), pHere->pkGetScope());
    // A query object that already belongs to this store is its own counterpart.
    EXPECT_EQ(sto().pkQueryQueryObject(pVirtualHere), pVirtualHere);
}

TEST_F(QueryStoreTest, AFlushEmptiesTheStoreWhichWorksAgainAtOnce)
{
    JnObj* pA = NewObj("Customer");
    JnObj* pField = NewObj("Name", pk_TYPE_Field, pA);
    ASSERT_TRUE(sto().pkQueryReal(pField));
    // A global counter as well, so the test looks at the difference of one.
    LONG lFlushes = RyTimeLogger::s_lFlushCount;
    TestQueryStores::Flush(sto());
    EXPECT_EQ(sto().lGetObjectCount(), 0);
    EXPECT_EQ(RyTimeLogger::s_lFlushCount, lFlushes + 1);
    JnContainer<JnQryObj> found;
    EXPECT_EQ(sto().iScanObjects(found, nullptr, nullptr, nullptr), 0);
    // Query objects from before the flush must not be used any more. They are asked for again, and
    // the field brings its entity back with it, hence the count of two.
    JnQryObj* pAgain = sto().pkQueryReal(pField);
    ASSERT_TRUE(pAgain);
    EXPECT_EQ(pAgain->pobjGetReal(), pField);
    EXPECT_EQ(sto().lGetObjectCount(), 2);
}

// A scope with many children finds them by name as a short one does: after a rename by the
// new name only, and a virtual child made real under its real name.
TEST_F(QueryStoreTest, AScopeWithManyChildrenFindsThemByTheirNameNow)
{
    JnObj* pEntity = NewObj("Order");
    ASSERT_TRUE(pEntity);
    JnQryObj* pScope = sto().pkQueryReal(pEntity);
    std::vector<JnObj*> fields;
    for (int i = 0; i < 40; ++i) {
        fields.push_back(NewObj(("Field" + std::to_string(i)).c_str(), pk_TYPE_Field, pEntity));
        // Asking for each field puts its query object under pScope; creating the stored field
        // alone is not relied on for that.
        ASSERT_TRUE(fields.back() && sto().pkQueryReal(fields.back()));
    }
    JnContainer<JnQryObj> found;
    ASSERT_EQ(pScope->iScanObjects(found, pk_TYPE_Field, "FIELD7"), 1);
    EXPECT_EQ(found.PeekHead()->pobjGetReal(), fields[7]);
    // The type has to match as well as the name.
    EXPECT_EQ(pScope->iScanObjects(found, pk_TYPE_Entity, "Field7"), 0);

    // The rename is made on the stored object, after its query object was filed under the old
    // name. The scope has to follow without being told by the test.
    ASSERT_TRUE(fields[7]->fSetName("Renamed"));
    EXPECT_EQ(pScope->iScanObjects(found, pk_TYPE_Field, "Field7"), 0);
    ASSERT_EQ(pScope->iScanObjects(found, pk_TYPE_Field, "renamed"), 1);
    EXPECT_EQ(found.PeekHead()->pobjGetReal(), fields[7]);

    // A name already there gives its child, not a new one.
    EXPECT_EQ(sto().pkQueryWithScope(pk_TYPE_Field, nullptr, "field3", pScope), sto().pkQueryReal(fields[3]));
    JnQryObj* pOther = sto().pkQueryWithScope(pk_TYPE_Field, nullptr, "Extra", pScope);
    ASSERT_TRUE(pOther && pOther->fIsVirtual());
    JnObj* pReal = NewObj("Extra2", pk_TYPE_Field, pEntity);
    ASSERT_TRUE(pReal);
    // Binds the existing virtual child to the stored object. Nothing asked the store for pReal
    // before, so there is no second query object for it under this scope.
    pOther->SetRealObj(pReal);
    EXPECT_EQ(pScope->iScanObjects(found, pk_TYPE_Field, "Extra"), 0);
    ASSERT_EQ(pScope->iScanObjects(found, pk_TYPE_Field, "Extra2"), 1);
    EXPECT_EQ(found.PeekHead(), pOther);
    // Null for type and name finds all children: 40 fields and the one that began as Extra. A
    // duplicate for Extra2 would make it 42.
    EXPECT_EQ(pScope->iScanObjects(found, nullptr, nullptr), 41);
}
