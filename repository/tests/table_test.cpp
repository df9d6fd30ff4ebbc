// Table semantics: the columns of a table, the entity's attributes checked against them and the
// fields behind them checked for generation, each fault in its error group and reported by id.
#include "repository/tests/entity_fixture.h"

#include "repository/genobj/jngentbl.h"
#include "repository/view/jnenttbl.h"

#include "resources/ids/tableset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class TableTest : public EntityModelTest {
protected:
    JnObj* Table(JnObj* pEnt, const char* pszName = "T")
    {
        JnObj* p = NewObj(pszName, pk_TYPE_Table, pEnt);
        // A failed creation is noted under the table's name, but the helper returns the null all
        // the same.
        EXPECT_TRUE(p) << pszName;
        return p;
    }
    // A field that fails its generation check (a boolean longer than one).
    JnObj* BadFld(const char* pszName) { return TypedFld(pszName, "Boolean", "2"); }
    JnObj* GoodFld(const char* pszName) { return TypedFld(pszName, "Character", "10"); }
    // The table semantics, built anew with reporting.
    JnEntTbl* Reported(JnObj* pTable)
    {
        // Messages of earlier steps are dropped, so Texts afterwards shows what this one build
        // reported.
        cb().messages.clear();
        return JnEntTbl::GetJnEntTbl(nullptr, Q(pTable), 1);
    }
    std::vector<std::string> Texts(int iMsgId)
    {
        std::vector<std::string> out;
        for (const RecordedMessage& m : cb().messages)
            if (m.iId == iMsgId) out.push_back(m.strText);
        return out;
    }
    // The flags come in the order of the enumeration. As the tests below show, the first stands
    // for faulty column definitions, the second for columns and attributes that do not match, the
    // third for fields with property errors.
    static std::vector<int> Groups(JnEntTbl* p)
    {
        std::vector<int> out;
        for (int e = 0; e < kTblErrGroups; ++e) out.push_back(p->fGetErrorGroupFlag(static_cast<TblErr_Group>(e)));
        return out;
    }
};

TEST_F(TableTest, WithoutColumnsTheRealDataAttributesFieldsAreChecked)
{
    JnObj* pE = Ent("Order");
    T(pE, pk_VERB_EntKnownFld, GoodFld("OrderNo"));
    T(pE, pk_VERB_EntHasFld, BadFld("Flag"));
    // Derived fields are the database's to compute: not checked.
    T(pE, pk_VERB_EntHasDrvFld, BadFld("Total"));
    JnObj* pT = Table(pE);
    JnEntTbl* pTbl = Reported(pT);
    ASSERT_TRUE(pTbl);
    // Without columns the attributes are not compared with them, so the second group stays clear
    // although no attribute has a column. The faulty "Flag" alone sets the third.
    EXPECT_EQ(Groups(pTbl), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(pTbl->rkGetDefinition().iGetLength(), 0);
    EXPECT_EQ(Texts(kMsgTblFieldErrors),
              (std::vector<std::string>{"E-ATR-1239:Table 'Order.T' uses field 'Flag' which has property errors"}));
    // A field's property errors count against the table and not against its entity.
    EXPECT_FALSE(pTbl->fEntityHasErrors());
    // Without reporting the groups are the same and nothing is logged.
    cb().messages.clear();
    // The second argument turns reporting off. The checks run all the same, so callers can ask for
    // the groups without filling the log.
    JnEntTbl own(pT, 0, nullptr);
    EXPECT_EQ(Groups(&own), (std::vector<int>{0, 0, 1}));
    EXPECT_TRUE(cb().messages.empty());
}

TEST_F(TableTest, AStructureColumnIsMarkedKeptAndItsAtomsStillChecked)
{
    JnObj* pE = Ent("Customer");
    JnObj* pKey = GoodFld("CustNo");
    JnObj* pAddress = Fld("Address");
    JnObj* pStreet = GoodFld("Street");
    JnObj* pTown = BadFld("Town");
    // Address becomes a structure of two atoms, one good and one faulty, so the test can tell
    // whether the check goes on into a structure.
    T(pAddress, pk_VERB_FldIncludesFld, pStreet);
    T(pAddress, pk_VERB_FldIncludesFld, pTown);
    T(pE, pk_VERB_EntKnownFld, pKey);
    T(pE, pk_VERB_EntHasFld, pAddress);
    JnObj* pT = Table(pE);
    T(pT, pk_VERB_TblColumnFld, pKey);
    JnTriple* pColumn = T(pT, pk_VERB_TblColumnFld, pAddress);
    JnEntTbl* pTbl = Reported(pT);
    ASSERT_TRUE(pTbl);
    // The mark on the column's triple is the message's own id, which ties the fault to the line
    // that caused it.
    EXPECT_EQ(Mark(pColumn), kMsgTblColumnDecomposable);
    // The faulty column stays in the definition next to the key, so its field still counts as
    // defined by the table.
    EXPECT_EQ(pTbl->rkGetDefinition().iGetLength(), 2);
    EXPECT_TRUE(pTbl->fDefinesField(Q(pAddress)));
    EXPECT_EQ(Texts(kMsgTblColumnDecomposable).size(), 1u);
    // The structure's atoms have no columns of their own.
    EXPECT_EQ(Texts(kMsgTblNoColumnUnqualified),
              (std::vector<std::string>{
                  "E-ATR-1212:Table 'Customer.T' does not have a column entry for an unqualified attribute 'Street'",
                  "E-ATR-1212:Table 'Customer.T' does not have a column entry for an unqualified attribute 'Town'"}));
    EXPECT_EQ(Texts(kMsgTblFieldErrors),
              (std::vector<std::string>{"E-ATR-1239:Table 'Customer.T' uses field 'Town' which has property errors"}));
    // All three groups are set, each for its own reason: the structure used as a column, the two
    // atoms without columns, and the boolean Town of length 2.
    EXPECT_EQ(Groups(pTbl), (std::vector<int>{1, 1, 1}));
}

TEST_F(TableTest, ColumnsAreCheckedAgainstEachKindOfAttribute)
{
    JnObj* pB = Ent("Branch");
    JnObj* pBranchNo = GoodFld("BranchNo");
    JnObj* pRegion = GoodFld("Region");
    T(pB, pk_VERB_EntKnownFld, pBranchNo);
    T(pB, pk_VERB_EntHasFld, pRegion);
    JnObj* pE = Ent("Sale");
    JnObj* pSaleNo = GoodFld("SaleNo");
    JnObj* pAmount = GoodFld("Amount");
    JnObj* pPrice = GoodFld("Price");
    JnObj* pTotal = GoodFld("Total");
    JnObj* pQ = Qlf("Net");
    T(pE, pk_VERB_EntKnownFld, pSaleNo);
    T(pE, pk_VERB_EntHasFld, pAmount);
    // The qualifier hangs on the triple and not on the field, so Price counts as "Net | Price" in
    // this entity alone.
    T(T(pE, pk_VERB_EntHasFld, pPrice), pk_VERB_TrpForHasQlf, pQ);
    T(pE, pk_VERB_EntHasDrvFld, pTotal);
    JnTriple* pRefers = T(pE, pk_VERB_EntRefersEnt, pB);
    // Virtual through the reference: Region is Branch's field and can be looked up there, so
    // Sale's table must not store it. Branch's key BranchNo, on the other hand, comes into Sale as
    // a real attribute and needs a column.
    T(pRefers, pk_VERB_TrpVirtualFld, pRegion);
    JnObj* pT = Table(pE);
    // Columns for the key, the virtual and the derived field; none for the amount, the
    // branch's key or the qualified price.
    for (JnObj* p : {pSaleNo, pRegion, pTotal}) T(pT, pk_VERB_TblColumnFld, p);
    JnEntTbl* pTbl = Reported(pT);
    ASSERT_TRUE(pTbl);
    EXPECT_EQ(Texts(kMsgTblNoColumnQualified),
              (std::vector<std::string>{
                  "E-ATR-1211:Table 'Sale.T' does not have a column entry for a qualified attribute 'Net | Price'"}));
    // The key that comes from the branch is listed before the entity's own Amount; the expected
    // order is part of the check.
    EXPECT_EQ(Texts(kMsgTblNoColumnUnqualified),
              (std::vector<std::string>{
                  "E-ATR-1212:Table 'Sale.T' does not have a column entry for an unqualified attribute 'BranchNo'",
                  "E-ATR-1212:Table 'Sale.T' does not have a column entry for an unqualified attribute 'Amount'"}));
    // Total is a derived field, and it is reported under the same message as a virtual one.
    EXPECT_EQ(
        Texts(kMsgTblColumnForVirtual),
        (std::vector<std::string>{"E-ATR-1213:Table 'Sale.T' has a column entry for a virtual attribute 'Region'",
                                  "E-ATR-1213:Table 'Sale.T' has a column entry for a virtual attribute 'Total'"}));
    // Fields and columns are sound in themselves, so just the comparison between them fails.
    EXPECT_EQ(Groups(pTbl), (std::vector<int>{0, 1, 0}));
}

TEST_F(TableTest, AQualifiedVirtualAttributeIsNotChecked)
{
    JnObj* pB = Ent("Branch");
    JnObj* pRegion = GoodFld("Region");
    T(pB, pk_VERB_EntKnownFld, GoodFld("BranchNo"));
    T(pB, pk_VERB_EntHasFld, pRegion);
    JnObj* pE = Ent("Sale");
    JnObj* pSaleNo = GoodFld("SaleNo");
    T(pE, pk_VERB_EntKnownFld, pSaleNo);
    JnTriple* pRefers = T(pE, pk_VERB_EntRefersEnt, pB);
    // The qualifier on the reference applies to what comes through it, so Region reaches Sale as a
    // qualified attribute. Its column below would be reported if it were unqualified, as in the
    // test before.
    T(pRefers, pk_VERB_TrpForRelQlf, Qlf("Home"));
    T(pRefers, pk_VERB_TrpVirtualFld, pRegion);
    JnObj* pT = Table(pE);
    T(pT, pk_VERB_TblColumnFld, pSaleNo);
    T(pT, pk_VERB_TblColumnFld, pRegion);
    JnEntTbl* pTbl = Reported(pT);
    ASSERT_TRUE(pTbl);
    EXPECT_TRUE(Texts(kMsgTblColumnForVirtual).empty());
    // The qualified key of the branch still wants its column.
    EXPECT_EQ(Texts(kMsgTblNoColumnQualified).size(), 1u);
}

TEST_F(TableTest, ATableOutsideAnEntityHasNoEntityAndChecksOnlyItsColumns)
{
    JnObj* pField = BadFld("Loose");
    // Created without a scope, so there is no entity to take attributes from.
    JnObj* pT = NewObj("Free", pk_TYPE_Table);
    ASSERT_TRUE(pT);
    T(pT, pk_VERB_TblColumnFld, pField);
    JnEntTbl* pTbl = Reported(pT);
    ASSERT_TRUE(pTbl);
    EXPECT_EQ(pTbl->pkGetEntity(), nullptr);
    // A missing entity answers no errors, so callers need not test for null first.
    EXPECT_FALSE(pTbl->fEntityHasErrors());
    // The field check runs over the columns themselves and finds "Loose" without an entity's help.
    EXPECT_EQ(Groups(pTbl), (std::vector<int>{0, 0, 1}));
    // A stored table through a client of its own.
    JnEntTbl own(pT, 1, nullptr);
    EXPECT_EQ(own.pkGetQueryObject()->pobjGetReal(), pT);
    EXPECT_EQ(Groups(&own), (std::vector<int>{0, 0, 1}));
}

TEST_F(TableTest, TheTableGenerationObjectReadsItsLanguageAndColumnNames)
{
    JnObj* pE = Ent("Order");
    JnObj* pKey = GoodFld("OrderNo");
    JnObj* pNote = GoodFld("Note");
    T(pE, pk_VERB_EntKnownFld, pKey);
    T(pE, pk_VERB_EntHasFld, pNote);
    JnObj* pT = Table(pE);
    JnObj* pName = NewObj("ORDER_NO", pk_TYPE_Name);
    // The external name belongs to the column's triple, so the same field may be called something
    // else in another table.
    T(T(pT, pk_VERB_TblColumnFld, pKey), pk_VERB_TrpImplNme, pName);
    T(pT, pk_VERB_TblColumnFld, pNote);
    T(pT, pk_VERB_TblLanguageSys, Sys("oracle"));
    JnGenTbl table(pT, nullptr);
    EXPECT_TRUE(table.fIsOracleHPUX());
    EXPECT_FALSE(table.fIsOracleNT() || table.fIsODBC() || table.fIsODBCNT() || table.fIsJDBC() ||
                 table.fIsJDBCOracle());
    JnGenObj key(pKey, nullptr, 0), note(pNote, nullptr, 0), other(pE, nullptr, 0);
    // Three outcomes: a column with a name gives the name object, a column without one gives null,
    // and so does an object that is no column. A null therefore does not tell whether the field is
    // in the table.
    EXPECT_EQ(table.pobjGetExternalFieldName(&key), pName);
    EXPECT_EQ(table.pobjGetExternalFieldName(&note), nullptr);
    EXPECT_EQ(table.pobjGetExternalFieldName(&other), nullptr);
    cb().messages.clear();
    EXPECT_TRUE(table.fCheckObject());
    EXPECT_TRUE(cb().messages.empty());
    JnGenTbl copy(table);
    // The copy refers to the same table semantics and does not build its own.
    EXPECT_EQ(copy.pkGetTable(), table.pkGetTable());
    EXPECT_TRUE(copy.fIsOracleHPUX());
}

TEST_F(TableTest, TheTableGenerationObjectFailsOnTableOrEntityErrors)
{
    // An entity whose key is its owner's, which has no key: the entity has errors.
    JnObj* pOwner = Ent("Owner");
    JnObj* pE = Ent("Line");
    // The owner has no key to pass on, so Line's own key can't be completed. The fault lies in the
    // entity, while the table has no faulty field.
    T(pE, pk_VERB_EntOwnedEnt, pOwner);
    T(pE, pk_VERB_EntKnownFld, GoodFld("LineNo"));
    JnObj* pT = Table(pE);
    JnObj* pBroken = Ent("Broken");
    T(pBroken, pk_VERB_EntKnownFld, BadFld("Key"));
    JnObj* pBadTable = Table(pBroken, "B");
    struct Case {
        JnObj* pTable;
        int fPass;
        // The check fails for all three, but a message comes for the entity's errors alone. The
        // table with a faulty field fails without one, and so does pE, which is no table at all.
        int iMsgId;
    } aCases[] = {{pT, 0, kMsgTblEntityErrors}, {pBadTable, 0, 0}, {pE, 0, 0}};
    for (const Case& c : aCases) {
        JnGenTbl table(c.pTable, nullptr);
        // Cleared after the construction, so that messages logged while the object was built are
        // not counted against the check.
        cb().messages.clear();
        EXPECT_EQ(table.fCheckObject(), c.fPass) << c.pTable->pszGetName();
        std::vector<int> expected;
        if (c.iMsgId) expected.push_back(c.iMsgId);
        EXPECT_EQ(cb().MessageIds(), expected) << c.pTable->pszGetName();
    }
    // The messages left are those of the last case, pE, which has none. The check for pT is
    // therefore run again below to read its text.
    EXPECT_EQ(Texts(kMsgTblEntityErrors).size(), 0u);
    JnGenTbl table(pT, nullptr);
    cb().messages.clear();
    table.fCheckObject();
    EXPECT_EQ(Texts(kMsgTblEntityErrors),
              (std::vector<std::string>{"E-ATR-1235:The entity for table 'Line.T' has errors"}));
}

TEST_F(TableTest, AColumnNamingADeletedFieldIsLeftOut)
{
    JnObj* pE = Ent("Stock");
    JnObj* pKey = GoodFld("StockNo");
    JnObj* pGone = GoodFld("Gone");
    T(pE, pk_VERB_EntKnownFld, pKey);
    JnObj* pT = Table(pE);
    T(pT, pk_VERB_TblColumnFld, pKey);
    T(pT, pk_VERB_TblColumnFld, pGone);
    // The field is unstored after its column was made, so the column's triple is still there and
    // names a field that is gone.
    pGone->SetStored(0);
    JnEntTbl* pTbl = Reported(pT);
    ASSERT_TRUE(pTbl);
    // Of the two columns the key remains. Leaving the other out is no error: no group is set and
    // nothing is logged.
    EXPECT_EQ(pTbl->rkGetDefinition().iGetLength(), 1);
    EXPECT_FALSE(pTbl->fHasErrors());
    EXPECT_TRUE(cb().messages.empty());
}
