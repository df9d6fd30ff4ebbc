// View semantics: the system-value groups and dialog texts, what a view contains and how it is
// keyed, its explicit columns for variables, and the checks each build step makes.
#include "repository/tests/view_fixture.h"

#include "repository/view/jnenttbl.h"
#include "repository/view/jnentvw.h"
#include "repository/view/jnvwjoin.h"

#include "resources/ids/view.h"

#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/rystring.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
using Strs = std::vector<std::string>;
} // namespace

class ViewTest : public ViewModelTest {};

// Names are matched whatever their case: "keys" and "NONDROPPED" are found as well as "All". One
// name can belong to several groups, as "Selected" does to contains and index, while
// "Selected_real" is known to the index group alone.
TEST_F(ViewTest, SystemValuesAreGroupedByNameIgnoringCase)
{
    // A row states the answer of all four lookups, so a name that slips into a group where it
    // doesn't belong fails too. "Sideways" belongs to none and must give the None value four
    // times.
    struct Case {
        const char* pszName;
        int iContains, iIndex, iIndexType, iJoinType;
    } cases[] = {
        {"keys", Cnt_Keys, Idx_None, IdxTyp_None, VwJoin_None},
        {"All", Cnt_All, Idx_All, IdxTyp_None, VwJoin_None},
        {"Selected", Cnt_Selected, Idx_Selected, IdxTyp_None, VwJoin_None},
        {"Selected_real", Cnt_None, Idx_SelectedReal, IdxTyp_None, VwJoin_None},
        {"NONDROPPED", Cnt_Nondropped, Idx_None, IdxTyp_None, VwJoin_None},
        {"Primary", Cnt_None, Idx_Primary, IdxTyp_None, VwJoin_None},
        {"fcfo", Cnt_None, Idx_None, IdxTyp_FCFO, VwJoin_None},
        {"No", Cnt_None, Idx_None, IdxTyp_No, VwJoin_None},
        {"Inner", Cnt_None, Idx_None, IdxTyp_None, VwJoin_Inner},
        {"full", Cnt_None, Idx_None, IdxTyp_None, VwJoin_Full},
        {"Sideways", Cnt_None, Idx_None, IdxTyp_None, VwJoin_None},
    };
    // Each name goes through Sys once before the first query object is taken, so the lookups below
    // don't alternate with first requests for further names.
    for (const Case& c : cases) Sys(c.pszName);
    for (const Case& c : cases) {
        JnQryObj* p = Q(Sys(c.pszName));
        EXPECT_EQ(eJnGetViewContainsGroup(p), c.iContains) << c.pszName;
        EXPECT_EQ(eJnGetViewIndexGroup(p), c.iIndex) << c.pszName;
        EXPECT_EQ(eJnGetViewIndexTypeGroup(p), c.iIndexType) << c.pszName;
        EXPECT_EQ(eJnGetViewJoinTypeGroup(p), c.iJoinType) << c.pszName;
    }
    // A null query object is valid input for these lookups and counts as no group.
    EXPECT_EQ(eJnGetViewContainsGroup(nullptr), Cnt_None);
    EXPECT_EQ(eJnGetViewJoinTypeGroup(nullptr), VwJoin_None);
}

// The two mappings are not mirror images of one table lookup: a text that is already in the target
// form, such as "Local" towards the system, passes through unchanged, just like an unknown one.
TEST_F(ViewTest, DialogTextsMapToSystemNamesAndBack)
{
    struct Case {
        const char* pszIn;
        bool fToSystem;
        const char* pszOut;
    } cases[] = {
        {"Local keys", true, "Local"},
        {"Unique", true, "Yes"},
        {"Non-key", true, "Nonkey"},
        {"Ascending", true, "Ascending"},
        {"Superord", false, "Superordinate keys"},
        {"FCFO", false, "First-changed-first-out"},
        {"Nondropped", false, "Non-dropped"},
        {"All", true, "All"},
        {"All", false, "All"},
        {"Selected", true, "Selected"},
        {"Selected", false, "Selected"},
        // Case counts, and unknown texts come back as they are.
        {"local keys", true, "local keys"},
        {"superord", false, "superord"},
        {"Local", true, "Local"},
        {"Whatever", false, "Whatever"},
        {"", true, ""},
    };
    for (const Case& c : cases) {
        // The output starts out filled, so a mapping that leaves it untouched when it finds no
        // match is caught. For the empty input the result must be "" and not "stale".
        RyString strOut("stale");
        if (c.fToSystem)
            JnEntVw::MapGUIStringToSystemString(RyString(c.pszIn), strOut);
        else
            JnEntVw::MapSystemStringToGUIString(RyString(c.pszIn), strOut);
        EXPECT_STREQ(strOut.c_str(), c.pszOut) << c.pszIn << (c.fToSystem ? " to system" : " to dialog");
    }
}

// The contains value chooses the attributes and the index value chooses the keys, independently: a
// view of "Derived" holds only Total and is still keyed by CustNo and OrderNo. "Real" drops the
// virtual Price and the derived Total from the seven fields, which leaves five.
TEST_F(ViewTest, WhatAViewContainsAndHowItIsKeyedFollowItsSystemValues)
{
    MakeOrders();
    struct Case {
        const char* pszContains; // null: no contains triple
        const char* pszIndex;    // null: no index triple
        // Both lists are compared in order. OrderNo stands after Note although MakeOrders makes
        // its triple before those of Amount and Note, so the order in which triples are made does
        // not decide the result.
        Strs attributes;
        Strs keys;
        // The group the view reports once it is built. Without a contains triple it is Cnt_All;
        // with the unknown "Oddments" the view has the same seven attributes but reports Cnt_None,
        // so Cnt_All alone does not identify a view that holds everything.
        int iContainsAfter;
    } cases[] = {
        {nullptr,
         nullptr,
         {"CustNo", "ProdNo", "Price", "Amount", "Note", "OrderNo", "Total"},
         {"CustNo", "OrderNo"},
         Cnt_All},
        {"Real", nullptr, {"CustNo", "ProdNo", "Amount", "Note", "OrderNo"}, {"CustNo", "OrderNo"}, Cnt_Real},
        {"Keys", nullptr, {"CustNo", "OrderNo"}, {"CustNo", "OrderNo"}, Cnt_Keys},
        {"Superord", nullptr, {"CustNo"}, {"CustNo", "OrderNo"}, Cnt_Superord},
        {"Local", nullptr, {"OrderNo"}, {"CustNo", "OrderNo"}, Cnt_Local},
        {"Nonkey", nullptr, {"ProdNo", "Amount", "Note"}, {"CustNo", "OrderNo"}, Cnt_Nonkey},
        {"Virtual", nullptr, {"Price"}, {"CustNo", "OrderNo"}, Cnt_Virtual},
        {"Mapped", nullptr, {"Note"}, {"CustNo", "OrderNo"}, Cnt_Mapped},
        {"Derived", nullptr, {"Total"}, {"CustNo", "OrderNo"}, Cnt_Derived},
        {"Oddments",
         nullptr,
         {"CustNo", "ProdNo", "Price", "Amount", "Note", "OrderNo", "Total"},
         {"CustNo", "OrderNo"},
         Cnt_None},
        {"Real", "Unkeyed", {"CustNo", "ProdNo", "Amount", "Note", "OrderNo"}, {}, Cnt_Real},
        {"Real",
         "All",
         {"CustNo", "ProdNo", "Amount", "Note", "OrderNo"},
         {"CustNo", "ProdNo", "Amount", "Note", "OrderNo"},
         Cnt_Real},
    };
    // The views are all made before the first is read, so the model stays unchanged while the
    // semantics are checked.
    std::vector<JnObj*> views;
    for (const Case& c : cases) {
        // The number of views made so far gives each its own name: V0, V1 and so on.
        JnObj* v = View(m_pOrder, ("V" + std::to_string(views.size())).c_str());
        if (c.pszContains) T(v, pk_VERB_VwContainsSys, Sys(c.pszContains));
        if (c.pszIndex) T(v, pk_VERB_VwOrderedSys, Sys(c.pszIndex));
        views.push_back(v);
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const char* pszCase = c.pszContains ? c.pszContains : "(none)";
        JnEntVw* pVw = Vw(views[i]);
        ASSERT_TRUE(pVw) << pszCase;
        EXPECT_EQ(Attributes(pVw), c.attributes) << pszCase;
        EXPECT_EQ(Keys(pVw), c.keys) << pszCase << " / " << (c.pszIndex ? c.pszIndex : "Primary");
        EXPECT_EQ(pVw->eGetContainsGroup(), c.iContainsAfter) << pszCase;
        // No row is an error, not even "Unkeyed" with its empty key list: having no keys is
        // legitimate when the index asks for none.
        EXPECT_FALSE(pVw->fGetErrorGroupFlag(VwErr_Keys)) << pszCase;
        EXPECT_FALSE(pVw->fGetErrorGroupFlag(VwErr_Attributes)) << pszCase;
    }
}

// A kept triple brings in the field it leads to, so m_pRefers yields ProdNo. A field can also be
// kept directly, as the virtual Price is.
TEST_F(ViewTest, SelectedViewsKeepWhatTheirTriplesNameAndSelectedIndexesKeyWhatTheyName)
{
    MakeOrders();
    JnObj* pNothing = View(m_pOrder, "Nothing");
    // "Selected" without any keeps triple selects nothing. The view is still built, with no
    // attributes, and carries the attribute error flag.
    T(pNothing, pk_VERB_VwContainsSys, Sys("Selected"));
    JnObj* pPicked = View(m_pOrder, "Picked");
    T(pPicked, pk_VERB_VwContainsSys, Sys("Selected"));
    T(pPicked, pk_VERB_VwKeepsTrp, m_pRefers);
    T(pPicked, pk_VERB_VwKeepsFld, m_pPrice);
    T(pPicked, pk_VERB_VwKeepsTrp, m_pHasAmount);
    // Keys named outside what the view contains; the real-only index drops the virtual one.
    JnObj* pNamed = View(m_pOrder, "Named");
    T(pNamed, pk_VERB_VwContainsSys, Sys("Keys"));
    T(pNamed, pk_VERB_VwOrderedSys, Sys("Selected"));
    T(pNamed, pk_VERB_VwKeyFld, m_pAmount);
    T(pNamed, pk_VERB_VwKeyFld, m_pPrice);
    JnObj* pReal = View(m_pOrder, "RealKeys");
    T(pReal, pk_VERB_VwOrderedSys, Sys("Selected_real"));
    T(pReal, pk_VERB_VwKeyFld, m_pAmount);
    T(pReal, pk_VERB_VwKeyFld, m_pPrice);

    JnEntVw* pVw = Vw(pNothing);
    EXPECT_EQ(Attributes(pVw), Strs{});
    EXPECT_TRUE(pVw->fGetErrorGroupFlag(VwErr_Attributes));
    EXPECT_EQ(Attributes(Vw(pPicked)), (Strs{"ProdNo", "Price", "Amount"}));
    // The key triples were made for Amount first and Price second, yet the keys come back as
    // Price, Amount. With no precedence given, the order of the triples is not the order of the
    // keys.
    EXPECT_EQ(Keys(Vw(pNamed)), (Strs{"Price", "Amount"}));
    EXPECT_EQ(Keys(Vw(pReal)), Strs{"Amount"});
}

// The two views select the same set. They differ in that Ordered has a key triple for Sum and
// Shown does not, and only Ordered must be reported.
TEST_F(ViewTest, ASetsAggregateThatTheViewOnlyOrdersByIsReported)
{
    MakeOrders();
    JnObj* pSum = Fld("Sum");
    T(m_pOrder, pk_VERB_EntAggregatedFld, pSum);
    JnObj* pBig = NewObj("Big", pk_TYPE_Set, m_pOrder);
    // The inner triple says the set tests Sum, and the outer one, which starts from that triple,
    // compares it with Amount. This is how the set comes to depend on an aggregated field.
    T(T(pBig, pk_VERB_SetIsFld, pSum), pk_VERB_TrpEqFld, m_pAmount);
    // "All" leaves the aggregate out of the attributes; the index keys on it.
    JnObj* pOrdered = View(m_pOrder, "Ordered");
    T(pOrdered, pk_VERB_VwSelectsSet, pBig);
    T(pOrdered, pk_VERB_VwOrderedSys, Sys("Selected"));
    T(pOrdered, pk_VERB_VwKeyFld, pSum);
    JnObj* pShown = View(m_pOrder, "Shown");
    T(pShown, pk_VERB_VwContainsSys, Sys("Mapped"));
    T(pShown, pk_VERB_VwSelectsSet, pBig);

    // The second argument asks for a reporting semantics; without it the error flag could be set
    // but nothing would be logged to count.
    JnEntVw* pVw = Vw(pOrdered, 1);
    EXPECT_EQ(Logged(kMsgViewSetNeedsAggregate), 1);
    EXPECT_TRUE(pVw->fGetErrorGroupFlag(VwErr_Selection));
    // Logged counts every message recorded so far, so the message from Ordered has to go before
    // the zero for Shown means anything.
    cb().messages.clear();
    Vw(pShown, 1);
    EXPECT_EQ(Logged(kMsgViewSetNeedsAggregate), 0);
}

// With the setting at 0 the column triple puts OrderNo in front of CustNo. At 1 the fields return
// to the view's own order for classes 0 and 3, while class 6 still gets OrderNo first.
TEST_F(ViewTest, ColumnTriplesLeadTheFieldsUnlessTheProfileIgnoresThemForTheVariableClass)
{
    MakeOrders();
    JnObj* v = View(m_pOrder);
    T(v, pk_VERB_VwContainsSys, Sys("Keys"));
    T(v, pk_VERB_VwColumnFld, m_pOrderNo);
    struct Case {
        int iSetting;
        int iClass;
        std::vector<JnObj*> fields;
    } cases[] = {
        {0, 0, {m_pOrderNo, m_pCustNo}},
        {1, 0, {m_pCustNo, m_pOrderNo}},
        {1, 3, {m_pCustNo, m_pOrderNo}},
        {1, 6, {m_pOrderNo, m_pCustNo}},
    };
    // One semantics serves all the rows although the setting changes between them, so fGetFields
    // must consult the profile at each call rather than rely on what held when the view was built.
    JnEntVw* pVw = Vw(v);
    for (const Case& c : cases) {
        SetDefault("Options", "Ignore Column Triples", c.iSetting);
        JnContainer<JnObj> out;
        pVw->fGetFields(&out, static_cast<RyVarClass>(c.iClass));
        EXPECT_EQ(std::vector<JnObj*>(out.begin(), out.end()), c.fields) << c.iSetting << "/" << c.iClass;
    }
    // The last row leaves the setting at 1, so it is put back to the value the first row starts
    // with.
    SetDefault("Options", "Ignore Column Triples", 0);
}

// "Derived" over an entity whose only field is a known one leaves the view empty, which is an
// error. An empty key list under "Unkeyed" is not.
TEST_F(ViewTest, AViewOfDerivedFieldsOverAnEntityWithoutThemReportsItOnce)
{
    JnObj* pE = Ent("Plain");
    T(pE, pk_VERB_EntKnownFld, Fld("Id"));
    JnObj* v = View(pE);
    T(v, pk_VERB_VwContainsSys, Sys("Derived"));
    JnObj* pUnkeyed = View(pE, "Unkeyed");
    T(pUnkeyed, pk_VERB_VwOrderedSys, Sys("Unkeyed"));

    // The flag is set whether or not the semantics reports; only the message depends on reporting.
    // Callers can therefore test the flag on a quiet view.
    JnEntVw* pQuiet = Vw(v);
    EXPECT_TRUE(pQuiet->fGetErrorGroupFlag(VwErr_Attributes));
    EXPECT_EQ(Logged(kMsgViewWithoutAttributes), 0);
    Vw(v, 1);
    EXPECT_EQ(Logged(kMsgViewWithoutAttributes), 1);
    JnEntVw* pVw = Vw(pUnkeyed, 1);
    EXPECT_EQ(Keys(pVw), Strs{});
    EXPECT_FALSE(pVw->fGetErrorGroupFlag(VwErr_Keys));
    EXPECT_EQ(Logged(kMsgViewWithoutKeys), 0);
}

// Two tables without a language to choose between them give no table at all, not both. Faulty
// shows that an error in the entity doesn't cost it its table: the count is 1 and the table flag
// is set as well.
TEST_F(ViewTest, EachReferencedEntityScopesExactlyOneTable)
{
    JnObj* pOne = Ent("One");
    T(pOne, pk_VERB_EntKnownFld, Fld("Id1"));
    T(pOne, pk_VERB_EntTableTbl, NewObj("T1", pk_TYPE_Table, pOne));
    JnObj* pTwo = Ent("Two");
    T(pTwo, pk_VERB_EntKnownFld, Fld("Id2"));
    T(pTwo, pk_VERB_EntTableTbl, NewObj("T2a", pk_TYPE_Table, pTwo));
    T(pTwo, pk_VERB_EntTableTbl, NewObj("T2b", pk_TYPE_Table, pTwo));
    JnObj* pNone = Ent("None");
    T(pNone, pk_VERB_EntKnownFld, Fld("Id3"));
    // An entity whose virtual has no source, with its table.
    JnObj* pFaulty = Ent("Faulty");
    T(pFaulty, pk_VERB_EntKnownFld, Fld("Id4"));
    // The virtual field hangs on the reference to One, but no triple gives One a field called
    // Missing, so the virtual has nothing to read from.
    T(T(pFaulty, pk_VERB_EntRefersEnt, pOne), pk_VERB_TrpVirtualFld, Fld("Missing"));
    T(pFaulty, pk_VERB_EntTableTbl, NewObj("T4", pk_TYPE_Table, pFaulty));
    struct Case {
        JnObj* pEnt;
        int iTables;
        // Zero means that nothing may be logged, and it also decides the expected error flag
        // below.
        int iMsgId;
    } cases[] = {{pOne, 1, 0},
                 {pTwo, 0, kMsgViewEntityWithTables},
                 {pNone, 0, kMsgViewEntityWithoutTable},
                 {pFaulty, 1, kMsgViewTableEntityHasErrors}};
    std::vector<JnObj*> views;
    for (const Case& c : cases) views.push_back(View(c.pEnt));
    for (size_t i = 0; i < std::size(cases); ++i) {
        cb().messages.clear();
        JnEntVw* pVw = Vw(views[i], 1);
        JnContainer<JnEntTbl> tables;
        EXPECT_EQ(pVw->iGetTables(tables), cases[i].iTables) << i;
        EXPECT_EQ(pVw->fGetErrorGroupFlag(VwErr_Tables), cases[i].iMsgId != 0) << i;
        // The whole list of ids is compared, so a second message or a different one fails, not
        // just the absence of the expected one.
        EXPECT_EQ(cb().MessageIds(), cases[i].iMsgId ? std::vector<int>{cases[i].iMsgId} : std::vector<int>{}) << i;
    }
}

// The language has to leave exactly one table. "odbc" finds the ODBC table regardless of case;
// "Java" matches neither of Product's tables; "Twice" has two for ODBC, so even a matching
// language does not settle it.
TEST_F(ViewTest, AnEntityWithATablePerLanguageIsReadThroughTheViewsLanguage)
{
    // Makes a table, ties it to the entity and gives it its language, so that tables of one entity
    // differ only in name and language.
    auto table = [&](JnObj* pEnt, const char* pszName, const char* pszLanguage) {
        JnObj* pTable = NewObj(pszName, pk_TYPE_Table, pEnt);
        T(pEnt, pk_VERB_EntTableTbl, pTable);
        T(pTable, pk_VERB_TblLanguageSys, Sys(pszLanguage));
        return pTable;
    };
    JnObj* pProduct = Ent("Product");
    T(pProduct, pk_VERB_EntKnownFld, Fld("Code"));
    table(pProduct, "Product (ODBC)", "ODBC");
    table(pProduct, "Product (DDS)", "DDS");
    JnObj* pTwice = Ent("Twice");
    T(pTwice, pk_VERB_EntKnownFld, Fld("Id"));
    table(pTwice, "Twice A", "ODBC");
    table(pTwice, "Twice B", "ODBC");
    struct Case {
        JnObj* pEnt;
        const char* pszLanguage; // null: the view has none
        const char* pszTable;    // null: no table, 7708
    } cases[] = {{pProduct, "ODBC", "Product (ODBC)"}, {pProduct, "odbc", "Product (ODBC)"},
                 {pProduct, "DDS", "Product (DDS)"},   {pProduct, nullptr, nullptr},
                 {pProduct, "Java", nullptr},          {pTwice, "ODBC", nullptr}};
    std::vector<JnObj*> views;
    for (const Case& c : cases) {
        views.push_back(View(c.pEnt, ("V" + std::to_string(views.size())).c_str()));
        if (c.pszLanguage) T(views.back(), pk_VERB_VwLanguageSys, Sys(c.pszLanguage));
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        cb().messages.clear();
        JnEntVw* pVw = Vw(views[i], 1);
        JnContainer<JnEntTbl> tables;
        // The assertion ends the test on a wrong count, because the lines below take the head of
        // the list and would have nothing to read if it were empty.
        ASSERT_EQ(pVw->iGetTables(tables), cases[i].pszTable ? 1 : 0) << i;
        if (cases[i].pszTable) {
            EXPECT_STREQ(tables.PeekHead()->pkGetQueryObject()->pszGetName(), cases[i].pszTable) << i;
            // The lookup by entity must return the very object in the list, not an equal copy.
            EXPECT_EQ(pVw->pkGetEntityTable(pVw->pkGetEntity()), tables.PeekHead()) << i;
        }
        EXPECT_EQ(pVw->fGetErrorGroupFlag(VwErr_Tables), cases[i].pszTable == nullptr) << i;
        // One message covers each way of failing: no language on the view, a language no table
        // has, and a language that two tables share.
        EXPECT_EQ(Logged(kMsgViewEntityWithTables), cases[i].pszTable ? 0 : 1) << i;
    }
}

// The first view has a column for a field made of two others and none for the qualified Data. The
// second names a field that its entity doesn't have.
TEST_F(ViewTest, ExplicitColumnsAreCheckedAgainstTheAttributes)
{
    JnObj* pE = Ent("E");
    JnObj* pId = Fld("Id");
    JnObj* pStruct = Fld("Pair");
    JnObj* pLeft = Fld("Left");
    JnObj* pRight = Fld("Right");
    T(pStruct, pk_VERB_FldIncludesFld, pLeft);
    T(pStruct, pk_VERB_FldIncludesFld, pRight);
    JnObj* pData = Fld("Data");
    T(pE, pk_VERB_EntKnownFld, pId);
    // The qualifier hangs on the triple that gives E the field, not on the field itself, and the
    // message names the attribute by both: "Q | Data".
    T(T(pE, pk_VERB_EntHasFld, pData), pk_VERB_TrpForHasQlf, Qlf("Q"));
    T(pE, pk_VERB_EntTableTbl, NewObj("ET", pk_TYPE_Table, pE));
    JnObj* v = View(pE);
    JnTriple* pStructColumn = T(v, pk_VERB_VwColumnFld, pStruct);
    T(v, pk_VERB_VwColumnFld, pId);
    JnObj* pStray = View(pE, "Stray");
    T(pStray, pk_VERB_VwContainsSys, Sys("Keys"));
    T(pStray, pk_VERB_VwColumnFld, pId);
    T(pStray, pk_VERB_VwColumnFld, Fld("Elsewhere"));

    JnEntVw* pVw = Vw(v, 1);
    // The fault is marked on the column triple itself as well as logged, under the same message
    // id.
    EXPECT_EQ(Mark(pStructColumn), kMsgViewDecomposableColumn);
    EXPECT_TRUE(pVw->fGetErrorGroupFlag(VwErr_Definition));
    EXPECT_EQ(Logged(kMsgViewDecomposableColumn), 1);
    EXPECT_EQ(Logged(kMsgViewQualifiedWithoutColumn), 1);
    EXPECT_NE(Text(kMsgViewQualifiedWithoutColumn).find("Q | Data"), std::string::npos);
    // Pair is no attribute of E either, but as a field that can be decomposed it gets only the
    // message for that, not this one too.
    EXPECT_EQ(Logged(kMsgViewColumnNotInView), 0);
    EXPECT_EQ(Logged(kMsgViewUnqualifiedWithoutColumn), 0);

    cb().messages.clear();
    Vw(pStray, 1);
    // The view contains only keys, so Data is outside it and its qualifier raises nothing. Id is a
    // key and passes, which leaves Elsewhere as the single message.
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgViewColumnNotInView});
    EXPECT_NE(Text(kMsgViewColumnNotInView).find("Elsewhere"), std::string::npos);
}

// A derived key passes only if its function has the type "database", written here in lower case. A
// function of type "Program" and a derived field with no function at all are reported alike.
TEST_F(ViewTest, CalculatedDerivedKeysNeedADatabaseFunction)
{
    JnObj* pE = Ent("E");
    T(pE, pk_VERB_EntKnownFld, Fld("Id"));
    T(pE, pk_VERB_EntTableTbl, NewObj("ET", pk_TYPE_Table, pE));
    JnObj* pSum = Fld("Sum");
    JnObj* pSumFn = NewObj("SumFn", pk_TYPE_Function);
    T(pSumFn, pk_VERB_FncTypeSys, Sys("database"));
    T(T(pE, pk_VERB_EntHasDrvFld, pSum), pk_VERB_TrpDerivedFnc, pSumFn);
    JnObj* pCalc = Fld("Calc");
    JnObj* pCalcFn = NewObj("CalcFn", pk_TYPE_Function);
    T(pCalcFn, pk_VERB_FncTypeSys, Sys("Program"));
    T(T(pE, pk_VERB_EntHasDrvFld, pCalc), pk_VERB_TrpDerivedFnc, pCalcFn);
    JnObj* pBare = Fld("Bare");
    T(pE, pk_VERB_EntHasDrvFld, pBare);
    struct Case {
        JnObj* pKey;
        bool fLogged;
    } cases[] = {{pSum, false}, {pCalc, true}, {pBare, true}};
    std::vector<JnObj*> views;
    for (const Case& c : cases) {
        JnObj* v = View(pE, ("V" + std::to_string(views.size())).c_str());
        T(v, pk_VERB_VwOrderedSys, Sys("Selected"));
        T(v, pk_VERB_VwKeyFld, c.pKey);
        views.push_back(v);
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        cb().messages.clear();
        JnEntVw* pVw = Vw(views[i], 1);
        EXPECT_EQ(Logged(kMsgViewDerivedNotDatabase), cases[i].fLogged ? 1 : 0) << i;
        // The fault counts as an attribute error, although it is the key triple that brings the
        // field in.
        EXPECT_EQ(pVw->fGetErrorGroupFlag(VwErr_Attributes), cases[i].fLogged ? 1 : 0) << i;
        // This holds for the reported keys too: a derived field counts as derived whatever its
        // function.
        EXPECT_TRUE(pVw->fHasDerived()) << i;
    }
}

// Faults in the model must not stop a view from being built. Each view here still yields an object
// whose flags, messages and lists tell what is wrong.
TEST_F(ViewTest, FaultyModelsBuildViewsThatReport)
{
    MakeOrders();
    // A set of another entity, a view of something that is no entity.
    JnObj* pForeign = NewObj("Foreign", pk_TYPE_Set, m_pCustomer);
    JnObj* v = View(m_pOrder);
    T(v, pk_VERB_VwSelectsSet, pForeign);
    JnObj* pField = Fld("Loose");
    JnObj* pOfField = View(pField, "OfField");
    // A column that names a deleted field; a view whose entity is deleted.
    JnObj* pGone = Fld("Gone");
    JnObj* pColumns = View(m_pOrder, "Columns");
    T(pColumns, pk_VERB_VwColumnFld, pGone);
    JnObj* pDoomed = Ent("Doomed");
    T(pDoomed, pk_VERB_EntKnownFld, Fld("DoomedId"));
    JnObj* pOrphan = View(pDoomed, "Orphan");
    // The objects are marked as deleted only after the triples and views that refer to them exist,
    // so the views meet references to something already gone.
    pGone->SetStored(0);
    pDoomed->SetStored(0);

    JnEntVw* pVw = Vw(v, 1);
    EXPECT_TRUE(pVw->fGetErrorGroupFlag(VwErr_Selection));
    EXPECT_EQ(Logged(kMsgViewIncompatibleSet), 1);
    // A set of another entity is not merely reported but left out, so looking it up in the view
    // finds nothing.
    EXPECT_EQ(pVw->pkGetSet(Q(pForeign)), nullptr);
    JnEntVw* pNoEntity = Vw(pOfField, 1);
    ASSERT_TRUE(pNoEntity);
    EXPECT_EQ(pNoEntity->pkGetEntity(), nullptr);
    EXPECT_TRUE(pNoEntity->fGetErrorGroupFlag(VwErr_Attributes));
    EXPECT_GE(Logged(kMsgViewWithoutAttributes), 1);
    // The deleted field is no column: the view reads its attributes.
    JnEntVw* pCols = Vw(pColumns, 1);
    ASSERT_TRUE(pCols);
    JnContainer<JnObj> fields;
    pCols->fGetFields(&fields, static_cast<RyVarClass>(0));
    EXPECT_FALSE(fields.Has(pGone));
    // With the deleted column dropped there is no column left to lead, so there is one field for
    // each attribute.
    EXPECT_EQ(fields.iGetLength(), static_cast<int>(Attributes(pCols).size()));
    cb().messages.clear();
    // This semantics is built in place from the model object, without going through Vw and the
    // query object. The view itself is still stored; only its entity is deleted.
    JnEntVw orphaned(pOrphan, 1, 1);
    EXPECT_EQ(Attributes(&orphaned), Strs{});
    EXPECT_TRUE(orphaned.fGetErrorGroupFlag(VwErr_Attributes));
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgViewWithoutAttributes});
    EXPECT_NE(Text(kMsgViewWithoutAttributes).find("Orphan"), std::string::npos);
}

TEST_F(ViewTest, TheFreeFunctionsReportANullView)
{
    // The recorder has to exist before the calls below, since it collects the assertion failures
    // they raise.
    AssertRecorder asserts;
    JnContainer<JnObj> out;
    VwHasFld(nullptr, &out);
    JnQryVwHasFld(nullptr, &out, static_cast<RyVarClass>(0));
    JnQryVwHasKeys(nullptr, &out);
    JnQryVwHasNonKey(nullptr, &out);
    JnQryVwHasRefAtrs(nullptr, &out);
    // Five calls with a null view must raise one failure each, and none may add to the container.
    ASSERT_EQ(asserts.failures().size(), 5u);
    for (const auto& f : asserts.failures()) EXPECT_EQ(f.strSource, "Src\\View\\View");
    EXPECT_EQ(out.iGetLength(), 0);
}

namespace {
// The log sink is a plain function that can carry no state of its own, so the lines are gathered
// in a variable outside the test.
std::vector<std::string> g_viewCacheLog;
void RecordViewCacheLog(const char* psz) { g_viewCacheLog.emplace_back(psz); }
} // namespace

TEST_F(ViewTest, TheProcessWideCacheKeepsViewSemanticsUntilTheModelChanges)
{
    MakeOrders();
    JnObj* pView = View(m_pOrder);
    // Without a cache the static operations do nothing.
    ASSERT_EQ(RyEntVwCache::sm_pTheCache, nullptr);
    RyEntVwCache::Flush();
    RyEntVwCache::TryFlush();
    RyEntVwCache::Disable();
    RyEntVwCache::Report();

    auto pCache = std::make_unique<RyEntVwCache>();
    EXPECT_EQ(RyEntVwCache::sm_pTheCache, pCache.get());
    // The first lookup builds the entry and counts as the one miss; the two later lookups of the
    // same view return the same pointer and count as hits.
    JnEntVw* pVw = pCache->FindOrAdd(pView, 0);
    ASSERT_NE(pVw, nullptr);
    EXPECT_EQ(pCache->FindOrAdd(pView, 0), pVw);
    // An object that is not a view, or a null one, gets no semantics. Neither lookup shows up as a
    // hit or a miss in the report below.
    EXPECT_EQ(pCache->FindOrAdd(m_pOrder, 0), nullptr);
    EXPECT_EQ(pCache->FindOrAdd(nullptr, 0), nullptr);
    // Unchanged model: the entry stays fresh.
    RyEntVwCache::TryFlush();
    EXPECT_EQ(pCache->FindOrAdd(pView, 0), pVw);
    g_viewCacheLog.clear();
    RyTextSink pfnOld = RySetLogSink(RecordViewCacheLog);
    RyEntVwCache::Report();
    // The former sink goes back at once, before the check, so later log lines don't end up in the
    // recorded list.
    RySetLogSink(pfnOld);
    EXPECT_EQ(g_viewCacheLog, (std::vector<std::string>{"View Cache: 1 entries, 2 hits, 1 misses"}));
    // A change of the model makes every entry stale: the next lookup builds afresh.
    View(m_pOrder, "W");
    RyEntVwCache::TryFlush();
    // The result is not compared with pVw: that entry may be gone, and an equal address would not
    // prove that it had survived.
    JnEntVw* pAgain = pCache->FindOrAdd(pView, 0);
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(pCache->FindOrAdd(pView, 0), pAgain);
    RyEntVwCache::Disable();
    EXPECT_EQ(pCache->FindOrAdd(pView, 0), nullptr);

    // A new cache replaces the one that exists; the profile can switch it off at once.
    SetDefault("Caching", "View", "No");
    g_viewCacheLog.clear();
    pfnOld = RySetLogSink(RecordViewCacheLog);
    auto* pOff = new RyEntVwCache;
    RySetLogSink(pfnOld);
    // The new cache has taken the place of the old one, which is no longer pCache's to destroy.
    // Releasing the pointer keeps the smart pointer from deleting it at the end of the test.
    pCache.release();
    EXPECT_EQ(RyEntVwCache::sm_pTheCache, pOff);
    EXPECT_EQ(g_viewCacheLog, (std::vector<std::string>{"View caching disabled"}));
    EXPECT_EQ(pOff->FindOrAdd(pView, 0), nullptr);
    delete pOff;
    // Deleting the current cache also clears the static pointer, which the precondition at the top
    // of this test relies on.
    EXPECT_EQ(RyEntVwCache::sm_pTheCache, nullptr);
    SetDefault("Caching", "View", "Yes");
}
