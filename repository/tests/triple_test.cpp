// Triples: creation at the current configuration, sequence numbers and their runs,
// visibility by level, language, variant and stop triples, names, refresh and the triple
// scope.
#include "testsupport/model_fixture.h"

#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobjchain.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rypool.h"
#include "testsupport/tempdir.h"
#include "resources/ids/objects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {
// Adds two entities to the model fixture, which most tests join with triples. Tests that call
// NewModel() in a loop build their own objects after each call and do not touch pEntity or pOther.
class TripleTest : public ModelTest {
protected:
    // The base SetUp() has to run first, since NewObj needs the model it prepares. A failed ASSERT
    // here keeps the test body from running, so the tests need not check the two pointers again.
    void SetUp() override
    {
        ModelTest::SetUp();
        pEntity = NewObj("Customer");
        pOther = NewObj("Order");
        ASSERT_TRUE(pEntity && pOther);
    }
    LONG Level(int i) const { return m_apLevel[i]->iGetId(); }
    // The sequence numbers of an object's triples in list order.
    static std::vector<LONG> SeqNos(JnObj* pObj)
    {
        // The numbers are collected as the list links them and are not sorted, so a check for
        // ascending numbers on the result also checks that list order and numbering agree.
        std::vector<LONG> v;
        for (JnTriple* p = pObj->pkGetLoadedTriples(); p; p = p->pkNext()) v.push_back(p->lGetSeqNo());
        return v;
    }
    // Writes the number through the record base class and leaves the triple where it is in its
    // source's list. A test can therefore set up any numbering, but must itself keep the numbers
    // ascending in list order.
    static void SetSeq(JnTriple* p, LONG l) { static_cast<JnObjRecord*>(p)->SetSeqNo(l); }

    JnObj* pEntity = nullptr;
    JnObj* pOther = nullptr;
};
} // namespace

TEST_F(TripleTest, NewTripleTakesTheCurrentConfiguration)
{
    JnObj* pName = NewObj("Client", pk_TYPE_Name);
    // The language is switched before the triple is made, because the triple takes its
    // configuration at creation. The verb decides which parts apply: this one is
    // language-sensitive, so French is recorded, while the variant stays -1.
    mdl().SetCurrentLanguage(kOwn, m_pFrench->iGetId());
    JnTriple* pTriple = NewTrp(pEntity, pk_VERB_EntNameNme, pName);
    ASSERT_TRUE(pTriple);
    EXPECT_TRUE(pTriple->fIsTriple());
    EXPECT_EQ(pTriple->iGetTypeId(), 200);
    // A newly made triple has a negative surrogate, and FindTriple() below must already find it
    // under that number.
    EXPECT_LT(pTriple->surGetSurrogate(), 0);
    EXPECT_EQ(pTriple->surGetLevelSur(), Level(1));
    EXPECT_EQ(pTriple->surGetLanguageSur(), m_pFrench->iGetId());
    EXPECT_EQ(pTriple->surGetVarientSur(), -1); // the verb is not variant-sensitive
    EXPECT_EQ(pTriple->iGetVerbId(), pk_VERB_EntNameNme->iGetId());
    EXPECT_EQ(pTriple->pobjGetSource(), pEntity);
    EXPECT_EQ(pTriple->pobjGetTarget(), pName);
    EXPECT_NE(pTriple->GetModDate(), 0);
    EXPECT_TRUE(pTriple->fIsConnected());
    EXPECT_TRUE(pTriple->AtCurrentConfig());
    // Connecting a triple enters it in three places: the source's list, the target's chain and the
    // verb's own collection. The checks here and below cover the last two, and the source is
    // marked as modified.
    EXPECT_EQ(pName->pkGetLoadedTripleChain()->pkGetTriple(), pTriple);
    EXPECT_TRUE(pEntity->fIsPropsModified());
    EXPECT_EQ(pk_VERB_EntNameNme->GetTriples().First(), pTriple);
    EXPECT_EQ(mdl().FindTriple(pTriple->surGetSurrogate()), pTriple);
    // Triples come from their own pool, not the objects' one.
    ASSERT_NE(JnTriple::s_pAllocator, nullptr);
    EXPECT_GE(JnTriple::s_pAllocator->lGetLiveCount(), 1);
    EXPECT_NE(JnTriple::s_pAllocator, JnObj::s_pAllocator);
}

TEST_F(TripleTest, ADuplicateIsRefusedWhicheverOfSourceAndTargetHoldsMoreTriples)
{
    // The duplicate check walks the shorter of the source's triples and the target's chain.
    struct Case {
        const char* pszName;
        int nSourceTriples; // other triples of the source
        int nTargetChain;   // other triples pointing at the target
    };
    // With 40 other triples on one side and none on the other, the shorter walk runs once over the
    // target's chain and once over the source's list. Both must find the duplicate, as must the
    // case with one on each side.
    const Case cases[] = {{"source of many", 40, 0}, {"target of many", 0, 40}, {"both few", 1, 1}};
    // The counter runs on across the cases, which share one model, so no two objects made here get
    // the same name.
    int iObject = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        JnObj* pSource = NewObj(("Source " + std::to_string(++iObject)).c_str());
        JnObj* pTarget = NewObj(("Target " + std::to_string(++iObject)).c_str());
        ASSERT_TRUE(pSource && pTarget);
        for (int i = 0; i < c.nSourceTriples; ++i)
            ASSERT_TRUE(NewTrp(pSource, pk_VERB_EntIsEnt, NewObj(("Other " + std::to_string(++iObject)).c_str())));
        for (int i = 0; i < c.nTargetChain; ++i)
            ASSERT_TRUE(NewTrp(NewObj(("Other " + std::to_string(++iObject)).c_str()), pk_VERB_EntIsEnt, pTarget));
        JnTriple* pFirst = NewTrp(pSource, pk_VERB_EntIsEnt, pTarget);
        ASSERT_TRUE(pFirst);
        EXPECT_EQ(mdl().QueryTriple(pSource, pk_VERB_EntIsEnt, pTarget, nullptr, nullptr), 1);
        // The fourth argument is a triple to leave out of the search. Leaving out the only match
        // turns the answer from 1 to 0, which lets an existing triple be checked without meeting
        // itself.
        EXPECT_EQ(mdl().QueryTriple(pSource, pk_VERB_EntIsEnt, pTarget, pFirst, nullptr), 0);
        // Messages pile up in the callback, so they are cleared before the refused add; the
        // comparison then sees that add's message alone.
        cb().messages.clear();
        EXPECT_EQ(NewTrp(pSource, pk_VERB_EntIsEnt, pTarget), nullptr);
        EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgTripleExists});
    }
}

TEST_F(TripleTest, ATripleHasNoScopeAndScopesNothing)
{
    JnTriple* pTriple = NewTrp(pEntity, pk_VERB_EntIsEnt, pOther);
    ASSERT_TRUE(pTriple);
    EXPECT_EQ(pTriple->pobjGetScope(), nullptr);
    EXPECT_EQ(pTriple->pkGetScopedChain(), nullptr);
    // Scoping a triple, or an object under it, leaves the triple's ends as they are.
    pTriple->SetScopingObj(pOther);
    pTriple->AddToScopedChain(pEntity);
    pTriple->RmvFromScopedChain(pEntity);
    EXPECT_EQ(pTriple->ConnectScope(), 0);
    EXPECT_EQ(pTriple->pobjGetScope(), nullptr);
    EXPECT_EQ(pTriple->pkGetScopedChain(), nullptr);
    EXPECT_EQ(pTriple->pobjGetSource(), pEntity);
    EXPECT_EQ(pTriple->pobjGetTarget(), pOther);
    EXPECT_EQ(pOther->pkGetLoadedTripleChain()->pkGetTriple(), pTriple);
}

TEST_F(TripleTest, RefusedTriplesAreLeftOut)
{
    ASSERT_TRUE(NewTrp(pEntity, pk_VERB_EntIsEnt, pOther));
    cb().messages.clear();
    EXPECT_EQ(NewTrp(pEntity, pk_VERB_EntIsEnt, pOther), nullptr);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgTripleExists});
    // A refused triple must not stay half connected: the source still counts only the one accepted
    // before.
    EXPECT_EQ(pEntity->TripleCount(), 1);
    // The source and target types must be the verb's.
    cb().messages.clear();
    // EntIsEnt takes an entity as its source, so a field there is refused for its type before
    // anything is linked to it.
    JnObj* pField = NewObj("Amount", pk_TYPE_Field);
    EXPECT_EQ(NewTrp(pField, pk_VERB_EntIsEnt, pOther), nullptr);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgTypesMismatch});
    EXPECT_EQ(pField->TripleCount(), 0);
    // A level the user may not use.
    m_apLevel[1]->CanUse() = 0;
    cb().messages.clear();
    // Source and target are swapped against the accepted triple, so this add is neither a
    // duplicate nor a type mismatch. The level's missing permission is the one reason left for the
    // refusal.
    EXPECT_EQ(NewTrp(pOther, pk_VERB_EntIsEnt, pEntity), nullptr);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgNoLevelAuth});
}

TEST_F(TripleTest, SequenceNumbersStartHalfwayAndHalveTheRest)
{
    JnTriple* pFirst = NewTrp(pEntity, pk_VERB_EntIsEnt, pOther);
    ASSERT_TRUE(pFirst);
    // The numbers run up to 2147483647, and the first triple takes the middle: 2147483647 / 2 =
    // 1073741823 in whole numbers.
    EXPECT_EQ(pFirst->lGetSeqNo(), 1073741823);
    JnTriple* pSecond = ForceTrp(pEntity, pk_VERB_EntIsEnt, NewObj("Third"));
    // The rest above the first triple is 1073741824; half of it, 536870912, is added, which gives
    // 1610612735. Each further append halves what remains, so the room at the end shrinks quickly.
    EXPECT_EQ(pSecond->lGetSeqNo(), 1073741823 + (2147483647 - 1073741823) / 2);
    EXPECT_TRUE(pSecond->IsSysModified());
}

TEST_F(TripleTest, TriplesAreGroupedByVerbInMetamodelOrder)
{
    // EntIncludesEnt (5) comes before EntIsEnt (6), which comes before EntHasFld (23).
    JnObj* pField = NewObj("Amount", pk_TYPE_Field);
    // The triples are entered out of verb order on purpose: has, is, includes, is. The list must
    // come out as includes, is, is, has, with the two of the same verb in order of entry.
    JnTriple* pHas = NewTrp(pEntity, pk_VERB_EntHasFld, pField);
    JnTriple* pIs = NewTrp(pEntity, pk_VERB_EntIsEnt, pOther);
    JnTriple* pIncludes = NewTrp(pEntity, pk_VERB_EntIncludesEnt, pOther);
    JnTriple* pIs2 = NewTrp(pEntity, pk_VERB_EntIsEnt, NewObj("Third"));
    ASSERT_TRUE(pHas && pIs && pIncludes && pIs2);
    std::vector<JnTriple*> order;
    for (JnTriple* p = pEntity->pkGetTriples(); p; p = p->pkNext()) order.push_back(p);
    EXPECT_EQ(order, (std::vector<JnTriple*>{pIncludes, pIs, pIs2, pHas}));
    std::vector<LONG> seq = SeqNos(pEntity);
    EXPECT_TRUE(std::is_sorted(seq.begin(), seq.end()));
    // is_sorted accepts equal neighbours, so this second check is needed to show that no number
    // occurs twice in a row. Together they prove strictly ascending numbers.
    EXPECT_EQ(std::adjacent_find(seq.begin(), seq.end()), seq.end());

    // Before a given triple with position 0, after it otherwise.
    JnTriple* pBefore = mdl().NewTriple(pEntity, pk_VERB_EntIsEnt->Alias(), NewObj("Fourth"), pIs, 0, 1);
    ASSERT_TRUE(pBefore);
    // The new triple stands directly in front of the one named, not merely somewhere in the group
    // of its verb.
    EXPECT_EQ(pBefore->pkNext(), pIs);
    seq = SeqNos(pEntity);
    EXPECT_TRUE(std::is_sorted(seq.begin(), seq.end()));
}

TEST_F(TripleTest, AnOrderedAddTakesItsPlaceInListsOutOfOrderToo)
{
    // EntIncludesEnt (5) before EntIsEnt (6). Each case builds a list, then adds an EntIncludesEnt
    // triple "New" without a position: it goes before the first triple of a later verb.
    struct Case {
        const char* pszWhat;
        std::function<void(JnObj*)> build;
        std::vector<std::string> expected;
    };
    // The last two lists break the verb order, each in its own way. There, stepping back from the
    // tail would stop after a triple of the same verb and miss the later verb standing further
    // forward.
    const Case cases[] = {
        {"a list in order: after the last of its verb",
         [this](JnObj* pSource) {
             // EntIsEnt is entered first, yet the EntIncludesEnt triple goes in front of it, so
             // the list is in order when "New" arrives and takes its place between the two.
             NewTrp(pSource, pk_VERB_EntIsEnt, NewObj("Is"));
             NewTrp(pSource, pk_VERB_EntIncludesEnt, NewObj("Includes"));
         },
         {"Includes", "New", "Is"}},
        {"a later verb placed by position first: before it, at the head",
         [this](JnObj* pSource) {
             JnTriple* pIs = NewTrp(pSource, pk_VERB_EntIsEnt, NewObj("Is"));
             // Position 1 puts the triple right after pIs although its verb comes earlier. The
             // explicit position overrides the verb order, leaving the list as "Is", "Includes".
             mdl().NewTriple(pSource, pk_VERB_EntIncludesEnt->Alias(), NewObj("Includes"), pIs, 1, 1);
         },
         {"New", "Is", "Includes"}},
        {"a triple given an earlier verb at the tail: before the first later one",
         [this](JnObj* pSource) {
             NewTrp(pSource, pk_VERB_EntIncludesEnt, NewObj("Includes"));
             NewTrp(pSource, pk_VERB_EntIsEnt, NewObj("Is"));
             JnTriple* pChanged = NewTrp(pSource, pk_VERB_EntIsEnt, NewObj("Changed"));
             // The alias changes but the triple keeps its place at the tail. The list now reads
             // includes, is, includes, and "New" has to stop before the "Is" in the middle.
             pChanged->fChangeAlias(pk_VERB_EntIncludesEnt->Alias());
         },
         {"Includes", "New", "Is", "Changed"}},
    };
    for (const Case& c : cases) {
        // The cases use the same object names, so each starts from a fresh model.
        NewModel();
        JnObj* pSource = NewObj("Source");
        c.build(pSource);
        ASSERT_TRUE(NewTrp(pSource, pk_VERB_EntIncludesEnt, NewObj("New"))) << c.pszWhat;
        std::vector<std::string> names;
        for (JnTriple* p = pSource->pkGetLoadedTriples(); p; p = p->pkNext())
            names.push_back(p->pobjGetTarget()->pszGetName());
        EXPECT_EQ(names, c.expected) << c.pszWhat;
        std::vector<LONG> seq = SeqNos(pSource);
        EXPECT_TRUE(std::is_sorted(seq.begin(), seq.end())) << c.pszWhat;
    }
}

TEST_F(TripleTest, AddsFromTheTailGiveWhatTheWalkFromTheHeadGives)
{
    // Two sources get the same triples of three verbs in a scrambled order; before each add the
    // second's list is marked as possibly out of order (a triple given its alias again), so its
    // adds walk the list from the head, the first's step back from the tail.
    JnObj* pFast = NewObj("Fast");
    JnObj* pWalked = NewObj("Walked");
    JnVerb* apVerbs[] = {pk_VERB_EntHasFld, pk_VERB_EntIncludesEnt, pk_VERB_EntIsEnt};
    // A fixed seed makes the scrambled order the same in each run, so a failure can be repeated
    // with the same index i.
    uint32_t u = 12345;
    for (int i = 0; i < 400; ++i) {
        // Unsigned arithmetic wraps at 32 bits, which the generator relies on. The first step
        // gives 3554416254; shifted by 16 that is 54236, and 54236 % 3 = 2 picks pk_VERB_EntIsEnt.
        // The shift drops the low bits, which repeat with short periods in such a generator.
        u = u * 1103515245u + 12345u;
        JnVerb* pVerb = apVerbs[(u >> 16) % 3];
        // The target's type must suit the verb, or the add would be refused: EntHasFld needs a
        // field, the other two an entity.
        JnObjType* pType = pVerb == pk_VERB_EntHasFld ? pk_TYPE_Field : pk_TYPE_Entity;
        JnObj* pTarget = NewObj(("T" + std::to_string(i)).c_str(), pType);
        ASSERT_TRUE(NewTrp(pFast, pVerb, pTarget)) << i;
        // In the first round the list is still empty, so there is nothing to mark. From then on
        // the mark is set anew before each add to this source.
        JnTriple* pFirst = pWalked->pkGetLoadedTriples();
        if (pFirst) pFirst->fChangeAlias(pFirst->pkGetVerbAlias());
        ASSERT_TRUE(NewTrp(pWalked, pVerb, pTarget)) << i;
    }
    std::vector<std::string> fast, walked;
    for (JnTriple* p = pFast->pkGetLoadedTriples(); p; p = p->pkNext())
        fast.push_back(p->pobjGetTarget()->pszGetName());
    for (JnTriple* p = pWalked->pkGetLoadedTriples(); p; p = p->pkNext())
        walked.push_back(p->pobjGetTarget()->pszGetName());
    EXPECT_EQ(fast.size(), 400u);
    EXPECT_EQ(fast, walked);
    // Equal names alone would show only the same order. Equal numbers show that both ways of
    // finding the place also number and renumber the triples alike.
    EXPECT_EQ(SeqNos(pFast), SeqNos(pWalked));
    std::vector<LONG> seq = SeqNos(pFast);
    // With greater_equal the search stops at the first pair whose left number is not smaller than
    // its right one. Reaching the end means that the numbers rise strictly.
    EXPECT_EQ(std::adjacent_find(seq.begin(), seq.end(), std::greater_equal<LONG>()), seq.end());
}

TEST_F(TripleTest, ManyAppendsToOneSourceRenumberFewTriples)
{
    // Halving the room at the end leaves room for about thirty appends; after that a run at the
    // end is spread again. Spread evenly, the run soon has to be spread again and grows with the
    // list, so each append renumbered about half the list.
    constexpr int kAppends = 3000;
    JnObj* pSource = NewObj("Wide");
    std::vector<LONG> before;
    // Counts, over all appends, how often an existing triple got another number. That is the cost
    // the test puts a limit on, as it grows with the list when the spreading is chosen badly.
    int64_t nRenumbered = 0;
    for (int i = 0; i < kAppends; ++i) {
        ASSERT_TRUE(NewTrp(pSource, pk_VERB_EntHasFld, NewObj(("F" + std::to_string(i)).c_str(), pk_TYPE_Field)));
        std::vector<LONG> after = SeqNos(pSource);
        // All triples have the same verb, so each new one lands at the tail and the old ones keep
        // their index. Comparing index by index over the old length therefore compares each triple
        // with itself.
        for (size_t k = 0; k < before.size(); ++k)
            if (after[k] != before[k]) ++nRenumbered;
        before = std::move(after);
    }
    ASSERT_EQ(before.size(), static_cast<size_t>(kAppends));
    EXPECT_GT(before.front(), 0);
    EXPECT_EQ(std::adjacent_find(before.begin(), before.end(), std::greater_equal<LONG>()), before.end());
    // The limit is 40 * 3000 = 120000 changed numbers. Renumbering half the list on each append
    // would come to about 2.2 million, so the two behaviours are far apart and the limit need not
    // be exact.
    EXPECT_LT(nRenumbered, int64_t{40} * kAppends);
}

TEST_F(TripleTest, RenumberingSpreadsTheSmallestRunThatFits)
{
    // Each expected number in a spread run is the one before it plus the room left up to the
    // bound, divided by the gaps still to fill and cut to a whole number. Between 100 and 110 two
    // triples leave three gaps: 10 / 3 = 3 gives 103, then 7 / 2 = 3 gives 106. At the head the
    // lower bound is 0, and with no successor the upper one is 2147483647.
    struct Case {
        const char* pszWhat;
        std::vector<LONG> existing;
        int iAfter; // index of the predecessor of the new triple, -1 at the head
        // In the last case three triples would have to fit between 2147483644 and 2147483647,
        // where only two numbers are free. The run instead takes in the predecessor and lies
        // between 10 and 2147483645: 2147483635 / 3 = 715827878 gives 715827888, and the triples
        // behind keep their numbers.
        std::vector<LONG> expected;
    } cases[] = {
        {"between n and n+1 the run of neighbours is spread",
         {100, 101, 102},
         0,
         {100, 536870986, 1073741873, 1610612760}},
        {"the first gap that fits ends the run", {100, 101, 110}, 0, {100, 103, 106, 110}},
        {"at the head", {1, 2, 3000}, -1, {750, 1500, 2250, 3000}},
        {"near the top the run grows backwards from the end",
         {2147483645, 2147483646, 2147483647},
         2,
         {429496729, 858993458, 1288490187, 1717986917}},
        {"a run that exactly fills the end is reset to the triple and grows backwards",
         {10, 2147483644, 2147483645, 2147483646},
         1,
         {10, 715827888, 1431655766, 2147483645, 2147483646}},
    };
    for (const Case& c : cases) {
        NewModel();
        JnObj* pSource = NewObj("Source");
        std::vector<JnTriple*> triples;
        for (LONG l : c.existing) {
            JnTriple* p = ForceTrp(pSource, pk_VERB_EntIsEnt, NewObj(("T" + std::to_string(l)).c_str()));
            ASSERT_TRUE(p) << c.pszWhat;
            triples.push_back(p);
        }
        // The numbers are set only after the whole list stands, since each add gives its triple a
        // number of its own and may renumber others.
        for (size_t i = 0; i < triples.size(); ++i) SetSeq(triples[i], c.existing[i]);
        // Without a predecessor the new triple is placed before the first one, with position 0;
        // otherwise after pAfter, with position 1.
        JnTriple* pAfter = c.iAfter >= 0 ? triples[static_cast<size_t>(c.iAfter)] : nullptr;
        mdl().SetLoading();
        JnTriple* pNew = mdl().NewTriple(pSource, pk_VERB_EntIsEnt->Alias(), NewObj("New"),
                                         pAfter ? pAfter : triples[0], pAfter ? 1 : 0, 1);
        // Cleared before the ASSERT, which leaves the function on failure and would skip the call.
        mdl().ClearLoading();
        ASSERT_TRUE(pNew) << c.pszWhat;
        EXPECT_EQ(SeqNos(pSource), c.expected) << c.pszWhat;
    }
}

TEST_F(TripleTest, VisibilityByLevelLanguageAndVariant)
{
    // Each kind stands for one property of a verb that changes which triples compete: none in
    // particular, a single target allowed, language-sensitive or variant-sensitive. The switch
    // below picks a real verb with that property and objects of fitting types.
    enum Verb { kPlain, kOneTarget, kLanguage, kVariant };
    struct Side {
        int iLevel;       // 0, 1 visible (1 current), 2 above the current level
        int iLanguage;    // -1 none, 0 base, 1 the second language
        int iVariant;     // -1 none, 0 base, 1 the second variant
        bool fSameTarget; // the competitor's target; the first triple's is the first target
    };
    // One case is two triples of the same source and verb, the language and variant current at the
    // time, and the answer expected for each. In the first case both name the same target, a at
    // level 0 and b at the current level 1, so b is visible and a is not.
    struct Case {
        const char* pszWhat;
        Verb eVerb;
        Side a, b;
        int iCurrentLanguage, iCurrentVariant;
        bool fVisibleA, fVisibleB;
    } cases[] = {
        {"the higher level overrides the same fact", kPlain, {0, -1, -1, true}, {1, -1, -1, true}, 0, 0, false, true},
        {"the level order decides, not the order of entry",
         kPlain,
         {1, -1, -1, true},
         {0, -1, -1, true},
         0,
         0,
         true,
         false},
        {"a level above the current one is not visible",
         kPlain,
         {0, -1, -1, true},
         {2, -1, -1, true},
         0,
         0,
         true,
         false},
        {"different targets do not compete", kPlain, {0, -1, -1, true}, {1, -1, -1, false}, 0, 0, true, true},
        {"one target only: any target competes", kOneTarget, {0, -1, -1, true}, {1, -1, -1, false}, 0, 0, false, true},
        {"a specific language hides the default whatever the levels",
         kLanguage,
         {1, 0, -1, true},
         {0, 1, -1, true},
         1,
         0,
         false,
         true},
        {"the default never hides the specific language",
         kLanguage,
         {0, 1, -1, true},
         {1, 0, -1, true},
         1,
         0,
         true,
         false},
        {"another current language hides the specific one",
         kLanguage,
         {0, 0, -1, true},
         {1, 1, -1, true},
         0,
         0,
         true,
         false},
        {"a specific variant hides the default whatever the levels",
         kVariant,
         {1, -1, 0, true},
         {0, -1, 1, true},
         0,
         1,
         false,
         true},
        {"the default never hides the specific variant",
         kVariant,
         {0, -1, 1, true},
         {1, -1, 0, true},
         0,
         1,
         true,
         false},
        {"another current variant hides the specific one",
         kVariant,
         {0, -1, 0, true},
         {1, -1, 1, true},
         0,
         0,
         true,
         false},
        {"two defaults of a variant verb compare levels",
         kVariant,
         {0, -1, 0, true},
         {1, -1, 0, true},
         0,
         0,
         false,
         true},
    };
    for (const Case& c : cases) {
        NewModel();
        JnObj* pSource = nullptr;
        JnObj* apTarget[2] = {};
        JnVerb* pVerb = nullptr;
        switch (c.eVerb) {
        case kPlain:
            pSource = NewObj("Customer");
            apTarget[0] = NewObj("Person");
            apTarget[1] = NewObj("Party");
            pVerb = pk_VERB_EntIsEnt;
            break;
        case kOneTarget:
            pSource = NewObj("Customers", pk_TYPE_View, NewObj("Customer"));
            apTarget[0] = NewObj("Dynamic", pk_TYPE_System);
            // The two targets differ, so under a plain verb both triples would be visible. Under
            // this verb they still compete, because the source may have only one target.
            apTarget[1] = NewObj("Static", pk_TYPE_System);
            pVerb = pk_VERB_VwSelectionSys;
            break;
        case kLanguage:
            pSource = NewObj("Customer");
            apTarget[0] = NewObj("Client", pk_TYPE_Name);
            apTarget[1] = NewObj("Kunde", pk_TYPE_Name);
            pVerb = pk_VERB_EntNameNme;
            break;
        case kVariant:
            pSource = NewObj("Print", pk_TYPE_Function);
            apTarget[0] = NewObj("Yes", pk_TYPE_System);
            apTarget[1] = NewObj("No", pk_TYPE_System);
            pVerb = pk_VERB_FncImplementSys;
            break;
        }
        ASSERT_TRUE(pSource && apTarget[0] && apTarget[1]) << c.pszWhat;
        // ForceTrp is used because several cases repeat the same source, verb and target, which
        // NewTrp refuses. Where the triples are entered does not matter, as Place() sets their
        // configuration afterwards.
        JnTriple* pA = ForceTrp(pSource, pVerb, apTarget[0]);
        JnTriple* pB = ForceTrp(pSource, pVerb, apTarget[c.b.fSameTarget ? 0 : 1]);
        ASSERT_TRUE(pA && pB) << c.pszWhat;
        mdl().SetCurrentLanguage(kOwn, Sur(kOwn, c.iCurrentLanguage));
        mdl().SetCurrentFlavor(kOwn, Sur(kOwn, c.iCurrentVariant));
        // Turns the small index of a case into a surrogate and keeps -1, the value of a triple to
        // which the language or variant does not apply. Index 0 is the base one and not the same
        // as none.
        auto Config = [](int i) { return i < 0 ? -1 : Sur(kOwn, i); };
        // Both triples get their final configuration before visibility is asked for the first
        // time, so no answer from the state at entry can be cached.
        Place(pA, Level(c.a.iLevel), Config(c.a.iLanguage), Config(c.a.iVariant));
        Place(pB, Level(c.b.iLevel), Config(c.b.iLanguage), Config(c.b.iVariant));
        EXPECT_EQ(pA->fIsVisible(0, nullptr) != 0, c.fVisibleA) << c.pszWhat;
        EXPECT_EQ(pB->fIsVisible(0, nullptr) != 0, c.fVisibleB) << c.pszWhat;
        // Asked again, the cached answers stand; ignoring the competitor makes each visible
        // where nothing else hides it.
        EXPECT_EQ(pA->fIsVisible(0, nullptr) != 0, c.fVisibleA) << c.pszWhat;
        if (c.a.iLevel != 2) {
            EXPECT_TRUE(pA->fIsVisible(0, pB)) << c.pszWhat;
        }
    }
}

TEST_F(TripleTest, StopTriplesHideTheTripleTheyStop)
{
    JnTriple* pTriple = NewTrp(pEntity, pk_VERB_EntIsEnt, pOther);
    ASSERT_TRUE(pTriple);
    EXPECT_TRUE(pTriple->fIsVisible(0, nullptr));
    EXPECT_EQ(pTriple->pkStoppedAtCurrentLevel(), nullptr);
    JnTriple* pStop = NewTrp(pTriple, pk_VERB_TrpStopTrp, pTriple);
    // A stop triple has the triple it stops as both its source and its target. That is why it
    // counts as a triple on a triple yet not as a continuation, and why its root source is the
    // entity one step further up.
    ASSERT_TRUE(pStop);
    EXPECT_TRUE(pStop->fIsStopTriple());
    EXPECT_TRUE(pStop->fIsContriple());
    EXPECT_FALSE(pStop->fIsContinuation());
    EXPECT_EQ(pStop->GetRootSourceObj(), pEntity);
    EXPECT_EQ(pStop->GetContinDepth(), 1);
    // The answer "visible" was cached above, before the stop existed. It has to be forgotten, or
    // the next question could return it again.
    meta().ClearVisibility();
    EXPECT_FALSE(pTriple->fIsVisible(0, nullptr));
    EXPECT_EQ(pTriple->pkStoppedAtCurrentLevel(), pStop);
    // A stop triple entered at a level above the current one does not stop.
    Place(pStop, Level(2));
    // Moving the stop is enough to change the answer here, with no ClearVisibility() in between.
    // After UnStore() further down the test calls it explicitly.
    EXPECT_TRUE(pTriple->fIsVisible(0, nullptr));
    EXPECT_EQ(pTriple->pkStoppedAtCurrentLevel(), nullptr);
    Place(pStop, Level(1));
    EXPECT_FALSE(pTriple->fIsVisible(0, nullptr));
    // Once the stop triple is not stored the triple is visible again.
    pStop->UnStore();
    meta().ClearVisibility();
    EXPECT_TRUE(pTriple->fIsVisible(0, nullptr));
    EXPECT_EQ(pTriple->pkStoppedAtCurrentLevel(), nullptr);

    // The short name of a stop triple names its source once.
    char szBuf[128] = {};
    pStop->pszShortTripleName(szBuf, sizeof szBuf);
    // Source and target are the same triple, so writing both would give "Customer/is a/Order"
    // twice. Only the verb and the target are written.
    EXPECT_STREQ(szBuf, "stops/Customer/is a/Order");
    szBuf[0] = '\0';
    pTriple->pszShortTripleName(szBuf, sizeof szBuf);
    EXPECT_STREQ(szBuf, "Customer/is a/Order");
}

TEST_F(TripleTest, AContinuationOfAnInvisibleTripleIsInvisible)
{
    JnObj* pField = NewObj("Amount", pk_TYPE_Field);
    JnObj* pName = NewObj("Total", pk_TYPE_Name);
    JnTriple* pHas = NewTrp(pEntity, pk_VERB_EntHasFld, pField);
    ASSERT_TRUE(pHas);
    JnTriple* pMeaning = NewTrp(pHas, pk_VERB_TrpMeaningAtrNme, pName);
    ASSERT_TRUE(pMeaning);
    EXPECT_TRUE(pMeaning->fIsContinuation());
    EXPECT_TRUE(pMeaning->fIsVisible(0, nullptr));
    // Only the triple underneath is moved out of sight. The continuation stays at the current
    // level and must turn invisible because its source did, although it was found visible just
    // before.
    Place(pHas, Level(2));
    EXPECT_FALSE(pHas->fIsVisible(0, nullptr));
    EXPECT_FALSE(pMeaning->fIsVisible(0, nullptr));
    EXPECT_EQ(pMeaning->GetRootSourceObj(), pEntity);
}

TEST_F(TripleTest, QualifiedTriplesCompeteOnlyWithTheSameQualifier)
{
    JnObj* pField = NewObj("Amount", pk_TYPE_Field);
    JnObj* apQual[2] = {NewObj("Net", pk_TYPE_Qualifier), NewObj("Gross", pk_TYPE_Qualifier)};
    // The two triples state the same fact at levels 0 and 1, so without qualifiers the higher one
    // would hide the lower. Qualified with Net and Gross they are different facts and both stay
    // visible.
    JnTriple* pA = ForceTrp(pEntity, pk_VERB_EntHasFld, pField);
    JnTriple* pB = ForceTrp(pEntity, pk_VERB_EntHasFld, pField);
    ASSERT_TRUE(pA && pB && apQual[0] && apQual[1]);
    JnTriple* pForA = NewTrp(pA, pk_VERB_TrpForHasQlf, apQual[0]);
    JnTriple* pForB = NewTrp(pB, pk_VERB_TrpForHasQlf, apQual[1]);
    ASSERT_TRUE(pForA && pForB);
    Place(pA, Level(0));
    Place(pB, Level(1));
    EXPECT_TRUE(pA->fIsVisible(0, nullptr));
    EXPECT_TRUE(pB->fIsVisible(0, nullptr));
    // The qualifier is found through the TrpForHasQlf triple entered on pA, and the qualified name
    // puts the triple's own name in brackets before it.
    EXPECT_EQ(pA->pobjFindQualifier(), apQual[0]);
    EXPECT_STREQ(pA->pszQualName(), "(Customer/has/Amount) for Net");
    // With the same qualifier the lower level is overridden.
    pForB->UnStore();
    JnTriple* pSameForB = ForceTrp(pB, pk_VERB_TrpForHasQlf, apQual[0]);
    ASSERT_TRUE(pSameForB);
    // Exchanging the qualifier changes which triples compete, so cached answers are dropped before
    // both are asked again.
    meta().ClearVisibility();
    EXPECT_FALSE(pA->fIsVisible(0, nullptr));
    EXPECT_TRUE(pB->fIsVisible(0, nullptr));
}

TEST_F(TripleTest, TheVisibilityOfAQualifiedTripleIsNotKept)
{
    JnObj* pField = NewObj("Amount", pk_TYPE_Field);
    JnObj* pNet = NewObj("Net", pk_TYPE_Qualifier);
    JnTriple* pA = ForceTrp(pEntity, pk_VERB_EntHasFld, pField);
    JnTriple* pB = ForceTrp(pEntity, pk_VERB_EntHasFld, pField);
    ASSERT_TRUE(pA && pB && pNet);
    ASSERT_TRUE(NewTrp(pA, pk_VERB_TrpForHasQlf, pNet));
    ASSERT_TRUE(ForceTrp(pB, pk_VERB_TrpForHasQlf, pNet));
    Place(pA, Level(0));
    Place(pB, Level(1));
    // Without its competitor the triple is visible; the answer is asked again each time.
    pB->UnStore();
    // Neither UnStore() nor Store() is followed by ClearVisibility() in this test. Were this
    // "visible" kept, the question after Store() would get it back instead of the changed answer.
    EXPECT_TRUE(pA->fIsVisible(0, nullptr));
    pB->Store();
    EXPECT_FALSE(pA->fIsVisible(0, nullptr));
}

TEST_F(TripleTest, SpecificTripleClearsTheCachedDefaults)
{
    JnObj* pFunction = NewObj("Print", pk_TYPE_Function);
    JnObj* pYes = NewObj("Yes", pk_TYPE_System);
    JnTriple* pDefault = NewTrp(pFunction, pk_VERB_FncImplementSys, pYes);
    ASSERT_TRUE(pDefault);
    EXPECT_TRUE(pDefault->fIsVisible(0, nullptr));
    mdl().SetCurrentFlavor(kOwn, m_pWeb->iGetId());
    // A default triple stays visible in another variant as long as no triple specific to that
    // variant competes. This also leaves a cached answer for the next step to overturn.
    EXPECT_TRUE(pDefault->fIsVisible(0, nullptr));
    // The new specific triple forgets the default's cached answer, which now changes.
    JnTriple* pSpecific = ForceTrp(pFunction, pk_VERB_FncImplementSys, pYes);
    ASSERT_TRUE(pSpecific);
    EXPECT_EQ(pSpecific->surGetVarientSur(), m_pWeb->iGetId());
    EXPECT_FALSE(pDefault->fIsVisible(0, nullptr));
    EXPECT_TRUE(pSpecific->fIsVisible(0, nullptr));
}

TEST_F(TripleTest, NamesOfTriples)
{
    JnTriple* pTriple = NewTrp(pEntity, pk_VERB_EntIsEnt, pOther);
    ASSERT_TRUE(pTriple);
    EXPECT_STREQ(pTriple->pszName(nullptr, 0, nullptr), "Customer/is a/Order");
    // JN_NAME_TYPE puts the type's name and a colon in front; without it the name is source, verb
    // and target parted by slashes.
    EXPECT_STREQ(pTriple->pszName(nullptr, JN_NAME_TYPE, nullptr), "Triple: Customer/is a/Order");
    EXPECT_STREQ(pTriple->pszGetVerbName(), "is a");
    EXPECT_EQ(pTriple->pkGetSourceType(), pk_TYPE_Entity);
    // An owning verb shows the target's stored name.
    JnObj* pTable = NewObj("CUST", pk_TYPE_Table, pEntity);
    JnTriple* pOwns = NewTrp(pEntity, pk_VERB_EntTableTbl, pTable);
    ASSERT_TRUE(pOwns);
    EXPECT_STREQ(pOwns->pszName(nullptr, 0, nullptr), "Customer/table/CUST");
    // A record whose ends are not connected names their surrogates.
    JnObjRecord record(RT_TRIPLE);
    record.SetTypeId(200);
    record.surSetSurrogate(Sur(kOwn, 50));
    record.surSetTargetSur(Sur(kOwn, 51));
    // The triple gets its source as a pointer but its target only as a number in the record. The
    // name falls back to that number: Sur(kOwn, 51) is 16777216 + 51 = 16777267.
    JnTriple unconnected(record, pEntity, pk_VERB_EntIsEnt->Alias());
    EXPECT_STREQ(unconnected.pszName(nullptr, 0, nullptr), "Customer/is a/< Unknown surrogate 16777267 >");
}

TEST_F(TripleTest, ARefreshedRecordMayGiveATripleAVerbOtherThanItsAliass)
{
    JnTriple* pTriple = NewTrp(pEntity, pk_VERB_EntIsEnt, pOther);
    ASSERT_TRUE(pTriple);
    JnVerbAlias* pAlias = pTriple->pkGetVerbAlias();
    EXPECT_EQ(pTriple->pkGetVerb(), pk_VERB_EntIsEnt);
    // Assigning the triple to a record copies only its record part. The copy can be altered and
    // handed to bRefresh() as if it had been read anew, without touching the triple itself.
    JnObjRecord other = *pTriple;
    other.SetVerbId(pk_VERB_EntNameNme->iGetId());
    pTriple->bRefresh(other);
    EXPECT_EQ(pTriple->pkGetVerb(), pk_VERB_EntNameNme);
    // The verb follows the record while the alias pointer stays. Code that needs the verb must
    // therefore ask pkGetVerb() and not derive it from the alias; a record with the old verb id
    // brings the two together again.
    EXPECT_EQ(pTriple->pkGetVerbAlias(), pAlias);
    JnObjRecord same = *pTriple;
    same.SetVerbId(pk_VERB_EntIsEnt->iGetId());
    pTriple->bRefresh(same);
    EXPECT_EQ(pTriple->pkGetVerb(), pk_VERB_EntIsEnt);
}

TEST_F(TripleTest, RefreshWithAnUnchangedRecordOnlyForgetsTheVisibility)
{
    JnTriple* pTriple = NewTrp(pEntity, pk_VERB_EntIsEnt, pOther);
    ASSERT_TRUE(pTriple && pTriple->fIsVisible(0, nullptr));
    uint8_t abBefore[JnObjRecord::kRecordLen], abAfter[JnObjRecord::kRecordLen];
    pTriple->ToBytes(abBefore);
    JnObjRecord same = *pTriple;
    // The chain entry's address is kept to show that refreshing with an equal record does not
    // disconnect and reconnect the target, which the equal bytes alone would not reveal.
    JnTripleChain* pChain = pOther->pkGetLoadedTripleChain();
    EXPECT_EQ(pTriple->bRefresh(same), 1);
    pTriple->ToBytes(abAfter);
    EXPECT_EQ(std::vector<uint8_t>(abBefore, abBefore + 74), std::vector<uint8_t>(abAfter, abAfter + 74));
    EXPECT_EQ(pOther->pkGetLoadedTripleChain(), pChain);
    EXPECT_EQ(pTriple->pobjGetTarget(), pOther);
    EXPECT_EQ(pEntity->pkGetLoadedTriples(), pTriple);

    // A newer record with another target and sequence number moves the triple.
    JnObj* pThird = NewObj("Third");
    JnObjRecord newer = *pTriple;
    // The new target is given as a surrogate. bRefresh() has to turn it into a pointer, take the
    // triple out of the old target's chain and enter it in the new one's; the old chain is then
    // empty and reads as null.
    newer.surSetTargetSur(pThird->surGetSurrogate());
    newer.SetSeqNo(5);
    pTriple->bRefresh(newer);
    EXPECT_EQ(pTriple->pobjGetTarget(), pThird);
    EXPECT_EQ(pThird->pkGetLoadedTripleChain()->pkGetTriple(), pTriple);
    EXPECT_EQ(pOther->pkGetLoadedTripleChain(), nullptr);
    EXPECT_EQ(pTriple->lGetSeqNo(), 5);

    // The chain-loaded bit belongs to the triple in memory; a record never carries it.
    pTriple->SetLoaded();
    // The record was copied before SetLoaded(), so it lacks the bit. Taking over the record's
    // flags unchanged would clear it, and the triple has to keep its own.
    pTriple->bRefresh(newer);
    EXPECT_TRUE(pTriple->fIsChainLoaded());
}

TEST_F(TripleTest, WritingRefreshesTheRecordFromThePointers)
{
    TempDir dir;
    JnTriple* pTriple = NewTrp(pEntity, pk_VERB_EntIsEnt, pOther);
    JnTriple* pStop = NewTrp(pTriple, pk_VERB_TrpStopTrp, pTriple);
    ASSERT_TRUE(pTriple && pStop);
    // The surrogate in the record is wiped while the pointer to the target stays. Reading back
    // pOther's surrogate then proves that writing takes the ends from the pointers.
    pTriple->surSetTargetSur(0);
    {
        JnFileDesc file;
        ASSERT_TRUE(file.fOpen(dir.File("t.bin").c_str(), "wb"));
        EXPECT_EQ(pTriple->fWriteTriple(file), 1);
        EXPECT_EQ(pStop->fWriteTriple(file), 1);
    }
    JnFileDesc in;
    ASSERT_TRUE(in.fOpen(dir.File("t.bin").c_str(), "rb"));
    // The two records are read in the order they are declared, which must match the order of
    // writing: the plain triple first, then the stop.
    JnObjRecord first(in), second(in);
    EXPECT_EQ(first.surGetSourceSur(), pEntity->surGetSurrogate());
    EXPECT_EQ(first.surGetTargetSur(), pOther->surGetSurrogate());
    // The target is an ordinary object here, so there is no source of a target to name and the
    // type stays 0.
    EXPECT_EQ(first.iGetTrgSrcType(), 0);
    // A triple whose target is a triple names the target's source.
    EXPECT_EQ(second.surGetTargetSur(), pTriple->surGetSurrogate());
    EXPECT_EQ(second.iGetTrgSrcType(), pk_TYPE_Entity->iGetId());
    EXPECT_EQ(second.surGetTrgSrcType(), pEntity->surGetSurrogate());
}

TEST(TripleScope, RecordsTheLatestObjectPerTypeWithItsPrecedence)
{
    TestApplication app;
    ShippedMetamodel shipped(app);
    JnObjRecord entity, table, field;
    entity.SetTypeId(pk_TYPE_Entity->iGetId());
    table.SetTypeId(pk_TYPE_Table->iGetId());
    JnObj* pEntity = new JnObj(entity);
    JnObj* pTable = new JnObj(table);
    pk_TYPE_Entity->JnLocalMdl(pEntity);
    pk_TYPE_Table->JnLocalMdl(pTable);

    JnTripleScope scope;
    EXPECT_EQ(scope.pobjFindScope(pk_TYPE_Entity), nullptr);
    EXPECT_EQ(scope.iGetProcedence(pk_TYPE_Entity), 0);
    EXPECT_EQ(scope.pobjFindHighestScope(pk_TYPE_Table), nullptr);
    // The order of these calls sets the precedence: the entity, set first, gets 1 and the table 2,
    // while a type that has not been set reports 0.
    scope.SetScope(pEntity);
    scope.SetScope(pTable);
    EXPECT_EQ(scope.pobjFindScope(pk_TYPE_Entity), pEntity);
    EXPECT_EQ(scope.iGetProcedence(pk_TYPE_Entity), 1);
    EXPECT_EQ(scope.iGetProcedence(pk_TYPE_Table), 2);
    // A table's only scope type is the entity.
    EXPECT_EQ(scope.pobjFindHighestScope(pk_TYPE_Table), pEntity);
    // A type without scope types has no highest scope.
    EXPECT_EQ(scope.pobjFindHighestScope(pk_TYPE_Entity), nullptr);
    // The copy must carry the recorded precedence along and not start empty.
    JnTripleScope copy = scope;
    EXPECT_EQ(copy.iGetProcedence(pk_TYPE_Table), 2);
    // Ids above 255 share entry 0.
    EXPECT_EQ(scope.pobjFindScope(nullptr), nullptr);
}

TEST_F(TripleTest, OnlyTheLevelsOfTheCurrentVersionAreVisible)
{
    // The second version is put together by hand: its level joins the version's list, the user
    // joins the level, and both are entered in the metadata under their ids. SetAuthority() comes
    // after that, when the new level and its user are in place.
    auto* pV2 = new JnVersion("V2", "", Sur(kOwn, 2));
    auto* pPatch = new JnLevel("Patch", "", Sur(kOwn, 9), 1);
    pPatch->AddUser(m_pUser);
    pV2->Levels().AddToTail(pPatch);
    meta().Versions().Add(pV2, pV2->iGetId());
    meta().Levels().Add(pPatch, pPatch->iGetId());
    mdl().SetAuthority();

    JnTriple* pInV1 = NewTrp(pEntity, pk_VERB_EntIsEnt, pOther);
    // Entered at the current level like any triple and only then moved to the level of the second
    // version, which is not current yet.
    JnTriple* pInV2 = ForceTrp(pOther, pk_VERB_EntIsEnt, pEntity);
    ASSERT_TRUE(pInV1 && pInV2);
    Place(pInV2, pPatch->iGetId());
    EXPECT_TRUE(pInV1->fIsVisible(0, nullptr));
    EXPECT_FALSE(pInV2->fIsVisible(0, nullptr));
    // Switching the version forgets every cached answer.
    mdl().SetCurrentVersion(kOwn, pV2->iGetId(), pPatch->iGetId());
    // Both answers swap although neither triple was changed. The current configuration moves along
    // with the version, so AtCurrentConfig() now holds for the triple at the new level only.
    EXPECT_FALSE(pInV1->fIsVisible(0, nullptr));
    EXPECT_TRUE(pInV2->fIsVisible(0, nullptr));
    EXPECT_TRUE(pInV2->AtCurrentConfig());
    EXPECT_FALSE(pInV1->AtCurrentConfig());
}
