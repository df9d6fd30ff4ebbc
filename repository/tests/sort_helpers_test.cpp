// The shared comparison functions, the creation of missing objects on reference (the
// question and the "create object" option), the creation of triples, the base objects,
// fields and targets collected for an editor, and the model editor's display lines of triples.
#include "testsupport/model_fixture.h"

#include "repository/grpmdl/jngrpmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnobjlock.h"
#include "repository/utils/jnrputils.h"
#include "repository/utils/jnsort.h"

#include "platform/ryutil/jnintoptions.h"
#include "testsupport/testcallbacks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
// A parent window for the question: the callbacks only pass it on, so any address does.
Window* ParentWindow()
{
    static int s_iWindow;
    return reinterpret_cast<Window*>(&s_iWindow);
}

std::vector<JnObj*> Items(const JnContainer<JnObj>& c) { return {c.begin(), c.end()}; }

// Comparison functions are held to the sign of their answer; the magnitude is free unless a test
// compares the raw value.
int Sign(int i) { return i < 0 ? -1 : (i > 0 ? 1 : 0); }

struct FreeText {
    // The display functions hand back a line that the caller owns and releases with free, not
    // delete. A null line is fine, since unique_ptr does not run its deleter on null.
    void operator()(char* psz) const { std::free(psz); }
};
using Text = std::unique_ptr<char, FreeText>;

// The flag characters of a display line, and its three columns.
std::string Flags(const Text& line) { return std::string(line.get(), 16); }
// Columns count from 0 and are separated by tabs. The search starts at 16, behind the flag
// characters, so that those can never be taken for a column.
std::string Column(const Text& line, int n)
{
    std::string str(line.get());
    size_t pos = 16;
    // Column 0 begins after the first tab at or behind position 16, column 1 after the second. The
    // line must hold n + 1 such tabs: a failed find gives npos, and npos + 1 wraps to 0, which
    // would restart at the flags.
    for (int i = 0; i <= n; ++i) pos = str.find('\t', pos) + 1;
    // The last column has no closing tab and runs to the end of the line.
    size_t end = str.find('\t', pos);
    return str.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
}
} // namespace

using SortTest = ModelTest;

TEST_F(SortTest, ObjectsSortByTypeThenNameWithPunctuationAfterLetters)
{
    JnObj* pUnder = NewObj("_x");
    JnObj* pBang = NewObj("!bang");
    JnObj* pAbc = NewObj("abc");
    JnObj* pZed = NewObj("Zed");
    // Named "zz" so that a comparison by name would put it behind "abc"; the expected -1 can then
    // come from the type alone.
    JnObj* pAttr = NewObj("zz", pk_TYPE_Attribute, pAbc);
    struct Case {
        JnObj* p1;
        JnObj* p2;
        int iSign;
    } cases[] = {
        {pUnder, pAbc, 1}, {pUnder, pZed, 1}, {pBang, pZed, 1},  {pAbc, pZed, -1},
        {pZed, pAbc, 1},   {pAbc, pAbc, 0},   {pAttr, pAbc, -1}, // "ATR" before "ENT"
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sign(AlphaSortObject(c.p1, c.p2)), c.iSign) << c.p1->pszGetName() << " / " << c.p2->pszGetName();
}

TEST_F(SortTest, AUserGroupSortsBeforeNamesThatBeginWithLetters)
{
    // The group differs from the users in its last argument, -2 against -1. By name "zteam" would
    // come last, so its place in front of "alice" shows that the kind is compared before the name.
    JnUser group("zteam", "", Sur(1, 30), -2);
    JnUser user("alice", "", Sur(1, 31), -1);
    JnUser other("Bob", "", Sur(1, 32), -1);
    EXPECT_LT(AlphaSortUser(&group, &user), 0);
    // "Bob" follows "alice" only when case is ignored: byte by byte "B" (0x42) would come before
    // "a" (0x61).
    EXPECT_GT(AlphaSortUser(&other, &user), 0);
    EXPECT_EQ(AlphaSortUser(&user, &user), 0);
}

TEST_F(SortTest, LocksByTimeNewestFirstThenByObjectName)
{
    JnObj* pA = NewObj("alpha");
    JnObj* pB = NewObj("beta");
    // A lock is given a type id and a surrogate, not an object, so the order by name depends on
    // the two objects being in the model.
    JnObjLock oldA(pA->iGetTypeId(), pA->surGetSurrogate(), Sur(1, 1), 1000);
    JnObjLock newB(pB->iGetTypeId(), pB->surGetSurrogate(), Sur(1, 1), 2000);
    JnObjLock sameA(pA->iGetTypeId(), pA->surGetSurrogate(), Sur(1, 1), 2000);
    EXPECT_LT(ObjLockSortTime(&newB, &oldA), 0);
    // Both locks carry the time 2000, so the names decide, "alpha" before "beta".
    EXPECT_LT(ObjLockSortTime(&sameA, &newB), 0);
    // The order by object ignores the time here: newB is the newer lock, yet "beta" still follows
    // "alpha".
    EXPECT_GT(ObjLockSortObj(&newB, &oldA), 0);
}

TEST_F(SortTest, ConfigurationsLevelsAndScopeDepths)
{
    ConfigInfo a, b;
    std::strcpy(a.szName, "Alpha");
    std::strcpy(b.szName, "alpha");
    EXPECT_LT(AlphaSortConfig(&a, &b), 0); // case-sensitive, byte by byte
    EXPECT_LT(SortLevel(m_apLevel[0], m_apLevel[1]), 0);
    // The names work against the expected order: "ATR" comes before "ENT" by name as well as by
    // type, so a negative answer for the entity can come from its smaller scope depth alone.
    JnObj* pEnt = NewObj("ENT");
    JnObj* pAttr = NewObj("ATR", pk_TYPE_Attribute, pEnt);
    EXPECT_LT(ScopeDepthSortObject(pEnt, pAttr), 0);
    EXPECT_EQ(ScopeDepthSortObject(pAttr, pAttr), 0);
}

TEST_F(SortTest, ConflictsLocallyDeletedFirstThenByNamesByteByByte)
{
    JnObj* pEnt = NewObj("beta");
    JnObj* pLower = NewObj("alpha");
    JnObj* pUpper = NewObj("Zulu");
    JnObj* pAttr = NewObj("alpha", pk_TYPE_Attribute, pEnt);
    JnModConflict beta(pEnt, 1, 0, 0, 0, 0, 0);
    JnModConflict lower(pLower, 1, 0, 0, 0, 0, 0);
    JnModConflict upper(pUpper, 1, 0, 0, 0, 0, 0);
    // Concerns the same object as beta, but its fifth flag marks a local deletion. Against lower
    // the flag wins in type order (-1), while scope order still compares "beta" with "alpha" and
    // gives 1.
    JnModConflict deleted(pEnt, 0, 0, 0, 0, 1, 0);
    JnModConflict attr(pAttr, 1, 0, 0, 0, 0, 0);
    struct Case {
        JnModConflict* p1;
        JnModConflict* p2;
        int iType;
        int iScope;
    } cases[] = {
        {&upper, &lower, -1, -1},  // "Z" sorts before "a" byte by byte
        {&deleted, &lower, -1, 1}, // locally deleted first by type, by name in scope order
        {&lower, &deleted, 1, -1},
        {&attr, &beta, -1, -1}, // "Attribute: " before "Entity: "; "alpha | beta" before "beta"
        {&beta, &beta, 0, 0},
    };
    // Every pair goes through both functions, because the two orders agree on some pairs and
    // differ on others.
    for (const Case& c : cases) {
        EXPECT_EQ(Sign(TypeSortModConflict(c.p1, c.p2)), c.iType)
            << c.p1->pkGetObj()->pszGetName() << " / " << c.p2->pkGetObj()->pszGetName();
        EXPECT_EQ(Sign(ScopeSortModConflict(c.p1, c.p2)), c.iScope)
            << c.p1->pkGetObj()->pszGetName() << " / " << c.p2->pkGetObj()->pszGetName();
    }
}

TEST_F(SortTest, SingleValuesInCaseSensitiveOrder)
{
    RyString a("Yes"), b("yes"), c("Yes"), d("Ye");
    // These answers are compared without Sign: the function is expected to return exactly -1, 0 or
    // 1.
    EXPECT_EQ(LongSortSingleValue(&a, &b), -1);
    EXPECT_EQ(LongSortSingleValue(&b, &a), 1);
    // a and c are separate strings with equal text, so the comparison reads the contents and not
    // the addresses.
    EXPECT_EQ(LongSortSingleValue(&a, &c), 0);
    // "Ye" is a prefix of "Yes", and the shorter value sorts first.
    EXPECT_EQ(LongSortSingleValue(&a, &d), 1);
}

TEST_F(SortTest, ANullArgumentIsReportedAndAnswersZero)
{
    AssertRecorder asserts;
    JnObj* pObj = NewObj("x");
    // One null argument is enough for the answer 0, which a caller can't tell from a real tie
    // except by the reported failure.
    EXPECT_EQ(AlphaSortObject(pObj, nullptr), 0);
    EXPECT_EQ(VerbSeqSortTriple(nullptr, nullptr), 0);
    EXPECT_EQ(TypeSortModConflict(nullptr, nullptr), 0);
    EXPECT_EQ(LongSortSingleValue(nullptr, nullptr), 0);
    // Four calls give four failures, so a call with two null arguments reports once. The assertion
    // must stop the test here, since the next line reads the first entry.
    ASSERT_EQ(asserts.failures().size(), 4u);
    EXPECT_EQ(asserts.failures()[0].strSource, "Src\\Utils\\Sort");
}

using QueryCreateTest = ModelTest;

TEST_F(QueryCreateTest, ScopedObjectUnderOptionTwoIsCreatedWithoutAQuestionNamedAfterTheLastDot)
{
    JnIntOptions::SetIntOption(JN_OPT_CONFIRM_CREATE, 2);
    JnObj* pEnt = NewObj("CUSTOMER");
    // The names are writable arrays because the function takes a plain char pointer and may
    // shorten the text in place.
    char szDotted[] = "SALES.CUSTOMER.NAME";
    // The scope comes from pEnt and not from the text: "SALES.CUSTOMER." is dropped and "NAME" is
    // created under the entity passed in.
    JnObj* pAttr = pkJNQueryCreateObject(szDotted, pk_TYPE_Attribute, pEnt, ParentWindow());
    ASSERT_TRUE(pAttr);
    EXPECT_STREQ(pAttr->pszGetName(), "NAME");
    EXPECT_EQ(pAttr->pobjGetScope(), pEnt);
    char szPlain[] = "CITY";
    JnObj* pCity = pkJNQueryCreateObject(szPlain, pk_TYPE_Attribute, pEnt, ParentWindow());
    ASSERT_TRUE(pCity);
    EXPECT_STREQ(pCity->pszGetName(), "CITY");
    // Both creations went through although a parent window was there to ask with, so option 2
    // suppresses the question for scoped objects.
    EXPECT_TRUE(cb().questions.empty());
}

TEST_F(QueryCreateTest, ALongNameIsCutToAnObjectNameInTheCallersBuffer)
{
    JnIntOptions::SetIntOption(JN_OPT_CONFIRM_CREATE, 0);
    char szName[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD";
    ASSERT_EQ(std::strlen(szName), 40u);
    // Option 0 creates without asking, so the missing parent window does not matter here; under
    // option 1 it would count as a No.
    JnObj* pObj = pkJNQueryCreateObject(szName, pk_TYPE_Entity, nullptr, nullptr);
    ASSERT_TRUE(pObj);
    // Object names hold 32 characters: the 26 letters and the digits 0 to 5 remain of the 40.
    EXPECT_STREQ(pObj->pszGetName(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    // The caller's own text is shortened as well, so a caller that still needs the long name must
    // copy it first.
    EXPECT_EQ(std::strlen(szName), 32u);
}

TEST_F(QueryCreateTest, OptionOneAsksAndANoCreatesNothing)
{
    JnIntOptions::SetIntOption(JN_OPT_CONFIRM_CREATE, 1);
    std::string strType(pk_TYPE_Entity->pszGetName());
    char szName[] = "ORDER";
    // Answers are used up in the order of the questions: the first call gets 0, No, and the second
    // gets 1, Yes.
    cb().yesNoAnswers = {0, 1};
    EXPECT_EQ(pkJNQueryCreateObject(szName, pk_TYPE_Entity, nullptr, ParentWindow()), nullptr);
    // A null result alone would not prove that nothing was left behind, so the model is searched
    // too.
    EXPECT_EQ(pk_TYPE_Entity->FindObjectByObName("ORDER", nullptr, nullptr, -1, 0), nullptr);
    // The same buffer serves again: a refused creation leaves a short name as it was.
    JnObj* pOrder = pkJNQueryCreateObject(szName, pk_TYPE_Entity, nullptr, ParentWindow());
    ASSERT_TRUE(pOrder);
    ASSERT_EQ(cb().questions.size(), 2u);
    EXPECT_EQ(cb().questions[0].strText, "The object '" + strType + ": ORDER' does not exist");
    EXPECT_EQ(cb().questions[0].strCaption, "Create Object");
    EXPECT_EQ(cb().questions[0].strText2, "Do you wish to create it?");
    EXPECT_EQ(cb().questions[0].fStop, 0);

    // Without a parent window the question answers No unasked.
    char szOther[] = "INVOICE";
    EXPECT_EQ(pkJNQueryCreateObject(szOther, pk_TYPE_Entity, nullptr, nullptr), nullptr);
    // Still two questions, so the null above came without a third one being put.
    EXPECT_EQ(cb().questions.size(), 2u);
}

TEST_F(QueryCreateTest, TheQuestionAboutAScopedObjectNamesTheScope)
{
    JnIntOptions::SetIntOption(JN_OPT_CONFIRM_CREATE, 1);
    JnObj* pEnt = NewObj("CUSTOMER");
    // The second answer is a spare. It keeps the numbered name from failing merely for want of an
    // answer; the count of questions below shows that it stays unused.
    cb().yesNoAnswers = {0, 0};
    char szName[] = "NAME";
    EXPECT_EQ(pkJNQueryCreateObject(szName, pk_TYPE_Attribute, pEnt, ParentWindow()), nullptr);
    char szNumbered[] = "999";
    // A numbered qualifier that does not exist ends it unasked.
    EXPECT_EQ(pkJNQueryCreateObject(szNumbered, pk_TYPE_Attribute, pEnt, ParentWindow()), nullptr);
    ASSERT_EQ(cb().questions.size(), 1u);
    std::string strType(pk_TYPE_Attribute->pszGetName());
    // The scope's name and a dot are put in front of the object's own name, though the caller
    // passed just "NAME".
    EXPECT_EQ(cb().questions[0].strText, "The object '" + strType + ": CUSTOMER.NAME' does not exist");
}

TEST_F(QueryCreateTest, AVeryLongNameIsShownByItsEnd)
{
    // Two different letters show which end survives. Of the 120 characters the first 20 are "a"
    // and the last 100 are "b"; the question drops the former, puts five dots in their place and
    // shows the latter whole.
    std::string strName(120, 'a');
    strName.replace(20, 100, std::string(100, 'b'));
    cb().yesNoAnswers = {0};
    char szType[] = "Entity";
    // Called directly, the question does not go through the creation function and its option, and
    // its result is the answer given, here 0 for No.
    EXPECT_EQ(fQueryCreate(strName.data(), szType, ParentWindow()), 0);
    ASSERT_EQ(cb().questions.size(), 1u);
    EXPECT_EQ(cb().questions[0].strText, "The object 'Entity: ....." + std::string(100, 'b') + "' does not exist");
}

TEST_F(QueryCreateTest, AVariableIsFoundOrCreatedUnscoped)
{
    JnIntOptions::SetIntOption(JN_OPT_CONFIRM_CREATE, 0);
    JnObj* pPanelVar = NewObj("Panel", pk_TYPE_Variable);
    char szPanel[] = "Panel";
    // An existing variable is returned as it is, and the null first argument is accepted in both
    // the finding and the creating case.
    EXPECT_EQ(pobjHasOrCreateVariable(nullptr, szPanel), pPanelVar);
    char szReport[] = "Report";
    JnObj* pReportVar = pobjHasOrCreateVariable(nullptr, szReport);
    ASSERT_TRUE(pReportVar);
    EXPECT_EQ(pReportVar->pkGetObjType(), pk_TYPE_Variable);
    // The new variable has no scope, which is what lets a later search by bare name find it again.
    EXPECT_EQ(pReportVar->pobjGetScope(), nullptr);
}

TEST_F(QueryCreateTest, ATripleIsCreatedOnlyFromAnEditableSource)
{
    JnObj* pPanel = NewObj("P", pk_TYPE_Panel);
    JnObj* pField = NewObj("F", pk_TYPE_Field);
    EXPECT_NE(fCreateTriple(pPanel, pk_VERB_PnlDisplaysFld, pField), 0);
    EXPECT_TRUE(mdl().fHasTriple(pPanel, pk_VERB_PnlDisplaysFld, pField));

    AddLibrary(7, "LIB");
    JnObjRecord record;
    record.SetTypeId(pk_TYPE_Panel->iGetId());
    record.SetName("LIBPANEL");
    // The surrogate carries library 7, the one just added, so the panel belongs to a library and
    // not to the model being edited. That is the difference from pPanel, which accepts the same
    // verb and field above.
    record.surSetSurrogate(Sur(7, 3));
    record.SetStored(1);
    JnObj* pLibPanel = mdl().LoadObj(pk_TYPE_Panel, record);
    pLibPanel->Connect();
    // Verb and field are the ones that succeeded before, so the refusal is due to the source.
    EXPECT_EQ(fCreateTriple(pLibPanel, pk_VERB_PnlDisplaysFld, pField), 0);

    // Recording starts here so that the count below covers just the call with the null verb.
    AssertRecorder asserts;
    EXPECT_EQ(fCreateTriple(pPanel, nullptr, pField), 0);
    ASSERT_EQ(asserts.failures().size(), 1u);
    EXPECT_EQ(asserts.failures()[0].strSource, "Src\\Utils\\Rputils");
}

class CollectionHelperTest : public StoreModelTest {};

TEST_F(CollectionHelperTest, BaseObjectsAreTheAncestorsWithoutTheObjectItself)
{
    JnObj* pBase = NewObj("BASE", pk_TYPE_Function);
    JnObj* pMiddle = NewObj("MIDDLE", pk_TYPE_Function);
    JnObj* pHeir = NewObj("HEIR", pk_TYPE_Function);
    ASSERT_TRUE(pBase && pMiddle && pHeir);
    ASSERT_TRUE(NewTrp(pMiddle, pk_VERB_FncIsFnc, pBase));
    ASSERT_TRUE(NewTrp(pHeir, pk_VERB_FncIsFnc, pMiddle));
    JnContainer<JnObj> out;
    // The container starts with a leftover item. It is gone from the result, so the function
    // empties its output first and a caller can't use it to gather several objects' ancestors in
    // one list.
    out.AddToTail(pHeir);
    EXPECT_EQ(fGetBaseObjects(pHeir, out), 1);
    // Nearest ancestor first: the direct parent MIDDLE, then BASE, which HEIR reaches through it.
    EXPECT_EQ(Items(out), (std::vector<JnObj*>{pMiddle, pBase}));
    // Having no ancestors is still a success: the answer is 1 and the list is empty.
    EXPECT_EQ(fGetBaseObjects(pBase, out), 1);
    EXPECT_EQ(out.iGetLength(), 0);
}

TEST_F(CollectionHelperTest, FieldsOfAViewOrEveryStoredFieldOfTheModel)
{
    JnObj* pEntity = NewObj("Order");
    JnObj* pNumber = NewObj("OrderNo", pk_TYPE_Field);
    JnObj* pGone = NewObj("Gone", pk_TYPE_Field);
    ASSERT_TRUE(pEntity && pNumber && pGone);
    ASSERT_TRUE(NewTrp(pEntity, pk_VERB_EntKnownFld, pNumber));
    JnObj* pView = NewObj("V", pk_TYPE_View, pEntity);
    ASSERT_TRUE(pView);
    // Unstored after its creation, the field is still an object in memory but must no longer be
    // offered.
    pGone->SetStored(0);
    JnContainer<JnObj> out;
    // A null view asks for the stored fields of the whole model, so "Gone" is left out.
    fGetFields(nullptr, out);
    EXPECT_EQ(Items(out), (std::vector<JnObj*>{pNumber}));
    // The container still holds the field from the call before. One item and not two shows that
    // the contents are replaced. The view itself has no triples here; the field comes from the
    // entity it is scoped to.
    fGetFields(pView, out);
    EXPECT_EQ(Items(out), (std::vector<JnObj*>{pNumber}));
}

TEST_F(CollectionHelperTest, TheTargetObjectOfAVerbIsMadeRealOrNoneWithoutTriples)
{
    JnObj* pF = NewObj("F", pk_TYPE_Function);
    JnObj* pG = NewObj("G", pk_TYPE_Function);
    JnObj* pP = NewObj("P", pk_TYPE_Field, pF);
    ASSERT_TRUE(pF && pG && pP);
    ASSERT_TRUE(NewTrp(pF, pk_VERB_FncInputFld, pP));
    ASSERT_TRUE(NewTrp(pG, pk_VERB_FncIsFnc, pF));
    RyQueryStoreClient client(0);
    // F has the triple itself, so the target comes back as the very object it names.
    EXPECT_EQ(GetTargetObject(client, pF, pk_VERB_FncInputFld), pP);
    // G has no input field of its own and inherits F's. The answer is then a separate object
    // scoped to G and already stored, so a caller that edits it does not change F's parameter.
    JnObj* pHeirs = GetTargetObject(client, pG, pk_VERB_FncInputFld);
    ASSERT_TRUE(pHeirs);
    EXPECT_NE(pHeirs, pP);
    EXPECT_TRUE(pHeirs->fIsStored());
    EXPECT_EQ(pHeirs->pobjGetScope(), pG);
    // A source without triples of the verb gives null, which callers must be ready for.
    EXPECT_EQ(GetTargetObject(client, pP, pk_VERB_FncInputFld), nullptr);
}

using TripleDisplayTest = ModelTest;

TEST_F(TripleDisplayTest, TheChainFlagCountsTheTriplesAboveAndColumnsTieToThePreviousLine)
{
    JnObj* pPanel = NewObj("P", pk_TYPE_Panel);
    JnObj* pField = NewObj("F", pk_TYPE_Field);
    JnObj* pField2 = NewObj("G", pk_TYPE_Field);
    JnObj* pVar = NewObj("V", pk_TYPE_Variable);
    JnTriple* pShows = NewTrp(pPanel, pk_VERB_PnlDisplaysFld, pField);
    JnTriple* pShows2 = NewTrp(pPanel, pk_VERB_PnlDisplaysFld, pField2);
    ASSERT_TRUE(pShows && pShows2);
    // The source of this triple is itself a triple, and the next one stacks on top of it: pShows,
    // pCont and pDeeper form a chain of three.
    JnTriple* pCont = ForceTrp(pShows, pk_VERB_TrpForAflVar, pVar);
    ASSERT_TRUE(pCont);
    JnTriple* pDeeper = ForceTrp(pCont, pk_VERB_TrpForAflVar, pVar);
    ASSERT_TRUE(pDeeper);

    JnTripleScope scope;
    // With no previous line there is nothing to tie to, so the columns come without a leading \1.
    // The scope object is passed on from line to line.
    Text first(pShows->pszDisplayTriple(0, &scope, nullptr, 0, 0));
    ASSERT_TRUE(first);
    // Character 7 gives the depth in the chain: "N" for the root line, then "1" for pCont and "2"
    // for pDeeper, matching the fourth argument of the calls.
    EXPECT_EQ(Flags(first)[7], 'N');
    EXPECT_EQ(Flags(first)[6], '0');
    EXPECT_EQ(Column(first, 0), "P");
    EXPECT_EQ(Column(first, 2), "F");
    Text cont(pCont->pszDisplayTriple(0, &scope, nullptr, 1, 0));
    EXPECT_EQ(Flags(cont)[7], '1');
    EXPECT_EQ(Flags(cont)[8], 'Y');
    Text deeper(pDeeper->pszDisplayTriple(0, &scope, nullptr, 2, 1));
    EXPECT_EQ(Flags(deeper)[7], '2');

    // A line with the same root source and verb as the one before ties all three columns.
    Text second(pShows2->pszDisplayTriple(0, &scope, pShows, 0, 0));
    EXPECT_EQ(Column(second, 0), "\1P");
    EXPECT_EQ(Column(second, 1)[0], '\1');
    // The target is tied as well although G is not F: the mark depends on the shared source and
    // verb, not on equal text in the column.
    EXPECT_EQ(Column(second, 2), "\1G");
    // Read backwards, the target leads, the verb shows its inverse name and the source comes last.
    Text reverse(pShows2->pszRevDisplayTriple(0, &scope, nullptr, 0, 0));
    EXPECT_EQ(Column(reverse, 0), "G");
    EXPECT_EQ(Column(reverse, 1), pk_VERB_PnlDisplaysFld->Alias()->pszInverseName());
    EXPECT_EQ(Column(reverse, 2), "P");
}

TEST_F(TripleDisplayTest, ANegativeModeOnlyMovesTheScope)
{
    JnObj* pPanel = NewObj("P", pk_TYPE_Panel);
    JnObj* pField = NewObj("F", pk_TYPE_Field);
    JnTriple* pShows = NewTrp(pPanel, pk_VERB_PnlDisplaysFld, pField);
    JnTripleScope scope;
    // A mode of -1 gives no text, but the call still has an effect: the triple's source enters the
    // scope, as it must for lines that are passed over without being shown.
    EXPECT_EQ(pShows->pszDisplayTriple(-1, &scope, nullptr, 0, 0), nullptr);
    EXPECT_EQ(scope.pobjFindScope(pk_TYPE_Panel), pPanel);
    // A fresh scope is needed, because the first one already holds the panel and would hide
    // whether the reverse call adds it.
    JnTripleScope reverseScope;
    EXPECT_EQ(pShows->pszRevDisplayTriple(-1, &reverseScope, nullptr, 0, 0), nullptr);
    EXPECT_EQ(reverseScope.pobjFindScope(pk_TYPE_Field), pField);
    // Reversed, the leading end is the field, and it alone enters the scope.
    EXPECT_EQ(reverseScope.pobjFindScope(pk_TYPE_Panel), nullptr);
}
