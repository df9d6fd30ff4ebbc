// The triple checks the semantics share: duplicates of singular and plural verbs, with and
// without qualifiers, and cycles of a verb back to its object; marks, flags and logging.
#include "repository/tests/entity_fixture.h"

#include "repository/genobj/jngenobj.h"
#include "repository/view/jnqryvalid.h"

#include "resources/ids/entity.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Checks how triples that conflict are marked: the duplicate helpers, the whole check of one verb
// of an entity, the generation object's check, the grouping and removal helpers and the search for
// cycles. Each test builds a small model through the fixture, hands its triples to a check, and
// compares what comes out: the message id left as flag on a query triple, the error output, the
// returned counts or the recorded messages. A flag stays on its query triple after the check, so a
// test that runs a check again on the same triples sets the flag back to 0 first.
class TripleValidationTest : public EntityModelTest {};

TEST_F(TripleValidationTest, DuplicatesAreMarkedOnTheLaterTriplesWithTheFlagSetAndLoggedOnlyWhenReporting)
{
    // The effective triples keep one triple of a target and one value of a singular verb, so the
    // duplicates are handed to the marking helpers as stored triples.
    JnObj* pTypes = Fld("Types");
    JnObj* pG = Fld("G");
    JnObj* pH = Fld("H");
    JnObj* pStruct = Fld("Struct");
    JnTriple* aTypes[3];
    int n = 0;
    for (const char* psz : {"Numeric", "Character", "Date"}) aTypes[n++] = T(pTypes, pk_VERB_FldTypeSys, Sys(psz));
    // Two triples to G with one to H between them: the target check has to find a repeat that is
    // not next to its first triple.
    JnTriple* pIncG = T(pStruct, pk_VERB_FldIncludesFld, pG);
    JnTriple* pIncH = T(pStruct, pk_VERB_FldIncludesFld, pH);
    JnTriple* pIncG2 = T(pStruct, pk_VERB_FldIncludesFld, pG);
    // The same field under X and Y, twice under X, and under X and without one.
    JnObj* pField = Fld("F");
    JnObj* pX = Qlf("X");
    JnObj* pY = Qlf("Y");
    // The qualifier hangs on the triple itself, as a second triple whose source is t. Two triples
    // of equal source, verb and target can therefore still differ by their qualifier.
    auto has = [&](JnObj* pEnt, JnObj* pQ) {
        JnTriple* t = T(pEnt, pk_VERB_EntHasFld, pField);
        if (pQ) T(t, pk_VERB_TrpForHasQlf, pQ);
        return t;
    };
    JnObj* pXY = Ent("XY");
    JnObj* pXX = Ent("XX");
    JnObj* pXNone = Ent("XNone");
    // A braced list is evaluated from left to right, so the element at index 0 is the triple made
    // first.
    JnTriple* aXY[2] = {has(pXY, pX), has(pXY, pY)};
    JnTriple* aXX[2] = {has(pXX, pX), has(pXX, pX)};
    has(pXNone, pX);
    has(pXNone, nullptr);
    using Marker = void (*)(int*, JnContainer<JnQryTrp>&, int, int);
    // The expected marks stand in the order of the triples. The first of a set of duplicates keeps
    // 0, and each later one carries the message id that was passed in.
    struct Case {
        const char* pszName;
        Marker pfnMark;
        std::vector<JnTriple*> triples;
        int iMsgId;
        std::vector<int> marks;
    } aCases[] = {
        {"two of a singular verb",
         JnMarkDuplicateQueryTriples,
         {aTypes[0], aTypes[1]},
         kMsgSingularDuplication,
         {0, kMsgSingularDuplication}},
        {"three of a singular verb",
         JnMarkDuplicateQueryTriples,
         {aTypes[0], aTypes[1], aTypes[2]},
         kMsgSingularDuplication,
         {0, kMsgSingularDuplication, kMsgSingularDuplication}},
        {"one of a singular verb", JnMarkDuplicateQueryTriples, {aTypes[0]}, kMsgSingularDuplication, {0}},
        {"the same target twice",
         JnMarkDuplicateTargetTriples,
         {pIncG, pIncH, pIncG2},
         kMsgPropertyDuplication,
         {0, 0, kMsgPropertyDuplication}},
        {"different targets", JnMarkDuplicateTargetTriples, {pIncG, pIncH}, kMsgPropertyDuplication, {0, 0}},
        {"qualifiers X and Y", JnMarkDuplicateQualifiedTriples, {aXY[0], aXY[1]}, kMsgPropertyDuplication, {0, 0}},
        {"qualifier X twice",
         JnMarkDuplicateQualifiedTriples,
         {aXX[0], aXX[1]},
         kMsgPropertyDuplication,
         {0, kMsgPropertyDuplication}},
    };
    // Marks and error flag must come out the same with and without reporting; the number of
    // messages alone may differ.
    for (int fReport : {0, 1}) {
        for (const Case& c : aCases) {
            SCOPED_TRACE(std::string(c.pszName) + (fReport ? ", reporting" : ""));
            for (int iRun = 0; iRun < 2; ++iRun) {
                JnContainer<JnQryTrp> triples;
                for (JnTriple* t : c.triples) {
                    // Cases and runs share query triples: aTypes[0] stands in three cases. Without
                    // the reset a mark from an earlier pass would be read as a result of this one.
                    QT(t)->SetFlag(0);
                    triples.AddToTail(QT(t));
                }
                cb().messages.clear();
                int fError = 0;
                c.pfnMark(&fError, triples, c.iMsgId, fReport);
                std::vector<int> marks;
                for (JnTriple* t : c.triples) marks.push_back(Mark(t));
                EXPECT_EQ(marks, c.marks);
                int iMarked = 0;
                // Three values of a singular verb are expected as 0, id, id. That makes iMarked 2,
                // the error flag 1, and two messages when reporting or none otherwise.
                for (int m : c.marks) iMarked += m != 0;
                EXPECT_EQ(fError, iMarked ? 1 : 0);
                EXPECT_EQ(cb().messages.size(), fReport ? static_cast<size_t>(iMarked) : 0u);
            }
        }
    }
    cb().messages.clear();
    // The whole check splits qualified from unqualified triples: under X and without one is no
    // duplicate, nor under X and under Y.
    for (JnObj* pEnt : {pXY, pXNone}) {
        JnContainer<JnQryTrp> triples;
        int fError = 0;
        // The container goes in empty and is filled by the call. Both triples count as fit, hence
        // 2, although they share entity, verb and field.
        EXPECT_EQ(JnQueryValidTriples(&fError, triples, Q(pEnt), pk_VERB_EntHasFld, 1), 2);
        for (JnQryTrp* t : triples) EXPECT_EQ(t->iGetFlag(), 0);
        EXPECT_EQ(fError, 0);
    }
    EXPECT_TRUE(cb().messages.empty());
    // Message id 0 stands for no error: even with reporting on, the flag stays 0 and nothing is
    // logged.
    JnMarkQueryTripleError(QT(pIncH), 0, 1);
    EXPECT_EQ(Mark(pIncH), 0);
    EXPECT_TRUE(cb().messages.empty());
}

// A generation object's check takes the qualifiers as the semantics do: the same field under
// X and under Y, or under X and without one, is fit; twice under X is a duplication.
TEST_F(TripleValidationTest, TheGenerationCheckTellsQualifiedTriplesApartByTheirQualifiers)
{
    JnObj* pField = Fld("F");
    JnObj* pX = Qlf("X");
    JnObj* pY = Qlf("Y");
    auto has = [&](JnObj* pEnt, JnObj* pQ) {
        JnTriple* t = T(pEnt, pk_VERB_EntHasFld, pField);
        if (pQ) T(t, pk_VERB_TrpForHasQlf, pQ);
    };
    struct Case {
        const char* pszEntity;
        JnObj* pFirst;
        JnObj* pSecond;
        int fFit;
    };
    for (const Case& c : {Case{"Under X and Y", pX, pY, 1}, Case{"Under X and none", pX, nullptr, 1},
                          Case{"Under X twice", pX, pX, 0}}) {
        SCOPED_TRACE(c.pszEntity);
        // Each case gets an entity of its own, since triples left from an earlier case would count
        // as further duplicates.
        JnObj* pEnt = Ent(c.pszEntity);
        has(pEnt, c.pFirst);
        has(pEnt, c.pSecond);
        cb().messages.clear();
        JnGenObj gen(pEnt, nullptr, 0);
        // This check has no argument for reporting; it logs by itself. A pair of duplicates gives
        // one message, for the later triple, not one for each of the two.
        EXPECT_EQ(gen.fCheckObject(), c.fFit);
        EXPECT_EQ(cb().MessageIds(), c.fFit ? std::vector<int>{} : std::vector<int>{kMsgPropertyDuplication});
    }
}

TEST_F(TripleValidationTest, TargetGroupsFollowTheTargetsAndKeepTheInputOrderInside)
{
    JnObj* pS = Fld("S");
    JnObj* pA = Fld("A");
    JnObj* pB = Fld("B");
    JnTriple* t1 = T(pS, pk_VERB_FldIncludesFld, pB);
    JnTriple* t2 = T(pS, pk_VERB_FldIncludesFld, pA);
    JnTriple* t3 = T(pS, pk_VERB_FldIncludesFld, pB);
    JnContainer<JnQryTrp> triples;
    // The triples go in against the order of their making, so the group of B must read t3, t1.
    // Grouping that sorted by age would give t1, t3 and fail.
    for (JnTriple* t : {t3, t2, t1}) triples.AddToTail(QT(t));
    JnQryTrpGroups groups;
    JnGroupQueryTriplesByTarget(triples, groups);
    ASSERT_EQ(groups.size(), 2u);
    std::vector<JnQryTrp*> a{QT(t2)}, b{QT(t3), QT(t1)};
    // Groups are ordered by the surrogate of the target taken as an unsigned 32-bit number. A
    // signed comparison would put a surrogate with its top bit set first and could swap the two
    // groups.
    bool fAFirst = static_cast<uint32_t>(pA->surGetSurrogate()) < static_cast<uint32_t>(pB->surGetSurrogate());
    EXPECT_EQ(std::vector<JnQryTrp*>(groups[0]->begin(), groups[0]->end()), fAFirst ? a : b);
    EXPECT_EQ(std::vector<JnQryTrp*>(groups[1]->begin(), groups[1]->end()), fAFirst ? b : a);
    // Nothing is flagged yet, so all three triples stay. After t2 is flagged the same call drops
    // just that one and leaves two.
    JnRemoveQueryTriplesWithErrors(triples);
    EXPECT_EQ(triples.iGetLength(), 3);
    QT(t2)->SetFlag(kMsgPropertyDuplication);
    JnRemoveQueryTriplesWithErrors(triples);
    EXPECT_EQ(triples.iGetLength(), 2);
    EXPECT_FALSE(triples.Has(QT(t2)));
}

TEST_F(TripleValidationTest, CyclesThroughTheObjectAreMarkedAndLoggedOnce)
{
    JnObj* pSelf = Ent("Self");
    // The shortest cycle: one triple whose source and target are the same entity.
    JnTriple* pSelfTrp = T(pSelf, pk_VERB_EntOwnedEnt, pSelf);
    JnObj* pA = Ent("A");
    JnObj* pB = Ent("B");
    JnObj* pC = Ent("C");
    JnTriple* pAB = T(pA, pk_VERB_EntOwnedEnt, pB);
    JnTriple* pBC = T(pB, pk_VERB_EntOwnedEnt, pC);
    T(pC, pk_VERB_EntOwnedEnt, pA);
    // P owned by Q, Q by R, R by Q: a cycle that does not pass through P.
    JnObj* pP = Ent("P");
    JnObj* pQ = Ent("Q");
    JnObj* pR = Ent("R");
    JnTriple* pPQ = T(pP, pk_VERB_EntOwnedEnt, pQ);
    T(pQ, pk_VERB_EntOwnedEnt, pR);
    T(pR, pk_VERB_EntOwnedEnt, pQ);

    int fError = 0;
    JnValidateTripleCircularity(&fError, Q(pSelf), pk_VERB_EntOwnedEnt, 1);
    EXPECT_EQ(Mark(pSelfTrp), kMsgPropertyCircularity);
    EXPECT_EQ(fError, 1);
    EXPECT_EQ(cb().MessageIds(), (std::vector<int>{kMsgPropertyCircularity}));

    cb().messages.clear();
    fError = 0;
    JnValidateTripleCircularity(&fError, Q(pA), pk_VERB_EntOwnedEnt, 1);
    // The cycle runs from A to B to C and back to A, yet the mark falls on the triple that leaves
    // the checked object. The triple from B to C stays at 0.
    EXPECT_EQ(Mark(pAB), kMsgPropertyCircularity);
    EXPECT_EQ(Mark(pBC), 0);
    EXPECT_EQ(fError, 1);
    ASSERT_EQ(cb().MessageIds(), (std::vector<int>{kMsgPropertyCircularity}));
    std::string strAB = QT(pAB)->pszGetCompUniqueName(nullptr, 0, 0);
    std::string strBC = QT(pBC)->pszGetCompUniqueName(nullptr, 0, 0);
    // The text lists the path from the checked object, A to B and then B to C. The triple from C
    // that closes the cycle is not named.
    EXPECT_EQ(cb().messages[0].strText, "E-GNL-1107:Property circularity " + strAB + ", " + strBC);

    cb().messages.clear();
    fError = 0;
    // From P the walk goes to Q, R and Q again without meeting P. The check has to end on such an
    // inner loop and leave P without an error.
    JnValidateTripleCircularity(&fError, Q(pP), pk_VERB_EntOwnedEnt, 1);
    EXPECT_EQ(Mark(pPQ), 0);
    EXPECT_EQ(fError, 0);
    EXPECT_TRUE(cb().messages.empty());

    // Without reporting: the same marks and flag, nothing logged.
    QT(pAB)->SetFlag(0);
    fError = 0;
    JnValidateTripleCircularity(&fError, Q(pA), pk_VERB_EntOwnedEnt, 0);
    EXPECT_EQ(Mark(pAB), kMsgPropertyCircularity);
    EXPECT_EQ(fError, 1);
    EXPECT_TRUE(cb().messages.empty());
}
