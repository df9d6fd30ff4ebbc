// Query stores: query objects of stored objects and of names, scoped and unscoped, library
// constants, the counterpart in another store, the name key and equality, and the flush.
#include "repository/tests/model_fixture.h"

#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "testsupport/testquerystore.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rytimelog.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(JnObj::JnHashKey("abc"), 73030);
    EXPECT_EQ(JnObj::JnHashKey("ABC"), 73030);
    EXPECT_EQ(JnObj::JnHashKey(""), 0);
    EXPECT_EQ(iJnCompareQueryNames("abc", "ABC"), 0);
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
    LONG lBefore = RyTimeLogger::s_lNumberQryObj;
    JnQryObj* pQa = sto().pkQueryReal(pFieldA);
    JnQryObj* pQb = sto().pkQueryReal(pFieldB);
    ASSERT_TRUE(pQa && pQb);
    EXPECT_NE(pQa, pQb);
    EXPECT_EQ(pQa->pobjGetReal(), pFieldA);
    EXPECT_EQ(pQb->pobjGetReal(), pFieldB);
    EXPECT_EQ(pQa->pkGetScope(), sto().pkQueryReal(pA));
    EXPECT_EQ(sto().pkQueryReal(pFieldA), pQa);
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
    pA->UnStore();
    EXPECT_EQ(sto().pkQueryReal(pField), nullptr);
}

TEST_F(QueryStoreTest, ANameUnderAVirtualScopeGivesAVirtualQueryObject)
{
    JnQryObj* pScope = sto().pkQueryWithScope(pk_TYPE_Entity, nullptr, "Nowhere", nullptr);
    ASSERT_TRUE(pScope);
    EXPECT_TRUE(pScope->fIsVirtual());
    EXPECT_EQ(pScope->pobjGetReal(), nullptr);
    EXPECT_STREQ(pScope->pszGetName(), "Nowhere");
    JnObj* pA = NewObj("Customer");
    JnObj* pField = NewObj("Name", pk_TYPE_Field, pA);
    JnQryObj* pUnder = sto().pkQueryWithScope(pk_TYPE_Field, pField, nullptr, pScope);
    ASSERT_TRUE(pUnder);
    EXPECT_TRUE(pUnder->fIsVirtual());
    EXPECT_EQ(pUnder->pobjGetReal(), nullptr);
    EXPECT_EQ(pUnder->pobjGetBaseReal(), pField);
    EXPECT_EQ(sto().pkQueryWithScope(pk_TYPE_Entity, nullptr, "NOWHERE", nullptr), pScope);
}

TEST_F(QueryStoreTest, ALibraryConstantGivesTheLocalModelsObjectCreatedWhenMissing)
{
    AddLibrary(7, "LIB");
    JnObjRecord record;
    record.SetTypeId(pk_TYPE_Number->iGetId());
    record.SetName("7");
    record.surSetSurrogate(Sur(7, 3));
    record.SetStored(1);
    JnObj* pLib = mdl().LoadObj(pk_TYPE_Number, record);
    pLib->Connect();
    JnQryObj* pQry = sto().pkQueryWithScope(pk_TYPE_Number, pLib, nullptr, nullptr);
    ASSERT_TRUE(pQry && pQry->pobjGetReal());
    EXPECT_NE(pQry->pobjGetReal(), pLib);
    EXPECT_FALSE(pQry->pobjGetReal()->fIsFromLibrary());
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
    JnQryObj* pVirtual = pOther->pkQueryWithScope(pk_TYPE_Field, nullptr, "Extra", pThere->pkGetScope());
    JnQryObj* pVirtualHere = sto().pkQueryQueryObject(pVirtual);
    ASSERT_TRUE(pVirtualHere);
    EXPECT_TRUE(pVirtualHere->fIsVirtual());
    EXPECT_EQ(pVirtualHere->pkGetScope(), pHere->pkGetScope());
    EXPECT_EQ(sto().pkQueryQueryObject(pVirtualHere), pVirtualHere);
}

TEST_F(QueryStoreTest, AFlushEmptiesTheStoreWhichWorksAgainAtOnce)
{
    JnObj* pA = NewObj("Customer");
    JnObj* pField = NewObj("Name", pk_TYPE_Field, pA);
    ASSERT_TRUE(sto().pkQueryReal(pField));
    LONG lFlushes = RyTimeLogger::s_lFlushCount;
    TestQueryStores::Flush(sto());
    EXPECT_EQ(sto().lGetObjectCount(), 0);
    EXPECT_EQ(RyTimeLogger::s_lFlushCount, lFlushes + 1);
    JnContainer<JnQryObj> found;
    EXPECT_EQ(sto().iScanObjects(found, nullptr, nullptr, nullptr), 0);
    JnQryObj* pAgain = sto().pkQueryReal(pField);
    ASSERT_TRUE(pAgain);
    EXPECT_EQ(pAgain->pobjGetReal(), pField);
    EXPECT_EQ(sto().lGetObjectCount(), 2);
}
