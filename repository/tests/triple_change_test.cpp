// Changing triples in place or over an inherited triple, their undo, moving triples, and
// renames rippled onto the objects that take their name from the renamed one.
#include "testsupport/model_fixture.h"

#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnchangedtrp.h"

#include "platform/ryutil/jncontainer.h"
#include "resources/ids/objects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using TripleChangeTest = ModelTest;

// The second argument of fCanChange decides only whether a refusal is reported: the same refusal
// leaves one message with 1 and none with 0, and the answer is 0 either way.
TEST_F(TripleChangeTest, WhichAliasesATripleMayTake)
{
    JnObj* pCustomer = NewObj("Customer");
    JnObj* pPerson = NewObj("Person");
    JnTriple* pIsA = NewTrp(pCustomer, pk_VERB_EntIsEnt, pPerson);
    // The last operand makes sure the field verb really is an owning one, since the fixed-verb
    // part below rests on that.
    ASSERT_TRUE(pIsA && pk_VERB_EntNameNme && pk_VERB_FncFieldFld && pk_VERB_FncFieldFld->Owning());
    EXPECT_EQ(pIsA->fCanChange(pk_VERB_EntIsEnt->Alias(), 1), 1);

    // Other end types.
    cb().messages.clear();
    EXPECT_EQ(pIsA->fCanChange(pk_VERB_EntNameNme->Alias(), 1), 0);
    ASSERT_EQ(cb().MessageIds(), std::vector<int>{kMsgVerbIncompatible});
    // The text names the triple as source/verb/target, so the verb's name is taken from the triple
    // instead of being written out here.
    EXPECT_NE(cb().messages[0].strText.find("'Customer/" + std::string(pIsA->pszGetVerbName()) + "/Person'"),
              std::string::npos)
        << cb().messages[0].strText;
    cb().messages.clear();
    EXPECT_EQ(pIsA->fCanChange(pk_VERB_EntNameNme->Alias(), 0), 0);
    EXPECT_TRUE(cb().messages.empty());

    // Owning verbs are fixed.
    JnObj* pFunction = NewObj("Bill", pk_TYPE_Function);
    JnObj* pField = NewObj("Total", pk_TYPE_Field, pFunction);
    // Creating the field in the function's scope may already have made the owning triple, so it is
    // looked up first and forced only when it is absent.
    JnTriple* pOwns = pField ? mdl().fHasTriple(pFunction, pk_VERB_FncFieldFld, pField) : nullptr;
    if (!pOwns && pField) pOwns = ForceTrp(pFunction, pk_VERB_FncFieldFld, pField);
    ASSERT_TRUE(pOwns);
    cb().messages.clear();
    // EntIsEnt does not fit a function and a field either, yet the message must be the one for a
    // fixed verb: ownership is reported ahead of the end types.
    EXPECT_EQ(pOwns->fCanChange(pk_VERB_EntIsEnt->Alias(), 1), 0);
    ASSERT_EQ(cb().MessageIds(), std::vector<int>{kMsgVerbFixed});
    EXPECT_NE(cb().messages[0].strText.find(pk_VERB_FncFieldFld->pszGetSimpleName()), std::string::npos);
}

TEST_F(TripleChangeTest, ATripleOfTheCurrentLevelChangesInPlaceAndBack)
{
    JnObj* pCustomer = NewObj("Customer");
    JnObj* pPerson = NewObj("Person");
    JnObj* pParty = NewObj("Party");
    JnTriple* pIsA = NewTrp(pCustomer, pk_VERB_EntIsEnt, pPerson);
    ASSERT_TRUE(pIsA && pParty);
    // pkChangeTriple hands its caller a record that can undo the change, or null when the change
    // was refused. The unique_ptr frees the record at the end of the test.
    std::unique_ptr<JnChangedTriple> pRecord(
        pIsA->pkChangeTriple(pCustomer, pk_VERB_EntIsEnt->Alias(), pParty, nullptr, 1, 0, 1));
    ASSERT_TRUE(pRecord);
    EXPECT_EQ(pIsA->pobjGetTarget(), pParty);
    // The pointer to the target and the surrogate kept in the record have to change together.
    EXPECT_EQ(pIsA->surGetTargetSur(), pParty->surGetSurrogate());
    // No replacement means that the triple itself was altered, so pIsA stays the pointer to use.
    EXPECT_EQ(pRecord->pkGetReplacement(), nullptr);
    EXPECT_TRUE(pRecord->fCanUndo());
    // fReBuild works backwards from the record and puts Person back as the target of the same
    // triple.
    ASSERT_EQ(pRecord->fReBuild(0), 1);
    EXPECT_EQ(pIsA->pobjGetTarget(), pPerson);

    // A change the model refuses is undone: the same fact twice.
    JnTriple* pOther = NewTrp(pCustomer, pk_VERB_EntIsEnt, pParty);
    ASSERT_TRUE(pOther);
    cb().messages.clear();
    // pIsA points at Person again, so sending it to Party would repeat what pOther already states.
    // The refusal has to leave three things behind: one message, the old target and a triple that
    // is still stored.
    EXPECT_EQ(pIsA->pkChangeTriple(pCustomer, pk_VERB_EntIsEnt->Alias(), pParty, nullptr, 1, 0, 1), nullptr);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgTripleExists});
    EXPECT_EQ(pIsA->pobjGetTarget(), pPerson);
    EXPECT_TRUE(pIsA->JnObjRecord::fIsStored());
}

TEST_F(TripleChangeTest, AnInheritedTripleIsReplacedWithItsContinuationsAndUndone)
{
    ASSERT_TRUE(pk_VERB_TrpDependencySys);
    JnObj* pCustomer = NewObj("Customer");
    JnObj* pPerson = NewObj("Person");
    JnObj* pParty = NewObj("Party");
    JnObj* pValue = NewObj("Strong", pk_VERB_TrpDependencySys->pkGetTargetType());
    JnTriple* pIsA = NewTrp(pCustomer, pk_VERB_EntIsEnt, pPerson);
    ASSERT_TRUE(pIsA && pParty && pValue);
    // A continuation is a triple whose source is itself a triple, here one that qualifies pIsA
    // with the value "Strong".
    JnTriple* pContin = ForceTrp(pIsA, pk_VERB_TrpDependencySys, pValue);
    ASSERT_TRUE(pContin);
    // Moving both to the first level makes them inherited as seen from the current one. Left where
    // they were created, the triple would be changed in place and there would be no replacement to
    // test.
    Place(pIsA, m_apLevel[0]->iGetId());
    Place(pContin, m_apLevel[0]->iGetId());

    std::unique_ptr<JnChangedTriple> pRecord(
        pIsA->pkChangeTriple(pCustomer, pk_VERB_EntIsEnt->Alias(), pParty, nullptr, 1, 0, 1));
    ASSERT_TRUE(pRecord);
    JnTriple* pNew = pRecord->pkGetReplacement();
    ASSERT_TRUE(pNew);
    // The inherited triple keeps its record and its target. It is only hidden, by a stop at the
    // current level, and the new triple to Party is seen in its place.
    EXPECT_TRUE(pIsA->JnObjRecord::fIsStored());
    EXPECT_EQ(pIsA->pobjGetTarget(), pPerson);
    EXPECT_TRUE(pIsA->pkStoppedAtCurrentLevel());
    EXPECT_FALSE(pIsA->fIsVisible(0, nullptr));
    EXPECT_EQ(pNew->pobjGetTarget(), pParty);
    EXPECT_TRUE(pNew->fIsVisible(0, nullptr));
    // The replacement carries a continuation of its own with the same verb and value, so what was
    // said about the old triple is not lost.
    JnTriple* pCopy = pNew->pkGetTriples();
    ASSERT_TRUE(pCopy);
    EXPECT_EQ(pCopy->pkGetVerb(), pk_VERB_TrpDependencySys);
    EXPECT_EQ(pCopy->pobjGetTarget(), pValue);

    ASSERT_TRUE(pRecord->fCanUndo());
    ASSERT_EQ(pRecord->fReBuild(0), 1);
    // pNew is still read after the undo, so undoing has to leave the object in memory and only
    // mark it as not stored. Taking away the stop is what makes pIsA visible again.
    EXPECT_FALSE(pNew->JnObjRecord::fIsStored());
    EXPECT_EQ(pIsA->pkStoppedAtCurrentLevel(), nullptr);
    EXPECT_TRUE(pIsA->fIsVisible(0, nullptr));
}

TEST_F(TripleChangeTest, MovingATriple)
{
    JnObj* pCustomer = NewObj("Customer");
    JnObj* apTarget[3] = {NewObj("A"), NewObj("B"), NewObj("C")};
    JnTriple* apTriple[3] = {};
    for (int i = 0; i < 3; ++i) apTriple[i] = NewTrp(pCustomer, pk_VERB_EntIsEnt, apTarget[i]);
    ASSERT_TRUE(apTriple[0] && apTriple[1] && apTriple[2]);
    ASSERT_EQ(pCustomer->pkGetTriples(), apTriple[0]);
    // Moving a triple behind itself succeeds and changes nothing. The next move puts A behind C,
    // so the order A, B, C becomes B, C, A.
    EXPECT_EQ(apTriple[0]->fMoveTriple(apTriple[0], 1), 1);
    ASSERT_EQ(apTriple[0]->fMoveTriple(apTriple[2], 1), 1);
    EXPECT_EQ(pCustomer->pkGetTriples(), apTriple[1]);
    EXPECT_EQ(pCustomer->pkGetLastTriple(), apTriple[0]);
    // The sequence number must follow the new place, not just the links of the list.
    EXPECT_GT(apTriple[0]->lGetSeqNo(), apTriple[2]->lGetSeqNo());

    // An inherited one is replaced at the current level.
    Place(apTriple[1], m_apLevel[0]->iGetId());
    // The order was B, C, A. B is inherited, so it is hidden where it stands and a new triple to
    // the same target is added behind A at the current level.
    ASSERT_EQ(apTriple[1]->fMoveTriple(apTriple[0], 1), 1);
    EXPECT_FALSE(apTriple[1]->fIsVisible(0, nullptr));
    JnTriple* pLast = pCustomer->pkGetLastTriple();
    ASSERT_TRUE(pLast);
    EXPECT_NE(pLast, apTriple[1]);
    EXPECT_EQ(pLast->pobjGetTarget(), apTarget[1]);
    EXPECT_TRUE(pLast->fAtCurrentLevel());
}

class RippleTest : public QueryModelTest {
protected:
    // A scopes N; each heir is-a A and scopes its own N.
    void MakeHeirs(int iHeirs)
    {
        m_pA = NewObj("A");
        m_pAN = NewObj("N", pk_TYPE_Set, m_pA);
        ASSERT_TRUE(m_pA && m_pAN);
        // The heirs are scoped by B0, B1 and so on. MakeHeirs(3) gives four objects named "N": the
        // one under A and three in m_heirs.
        for (int i = 0; i < iHeirs; ++i) {
            std::string strName = "B" + std::to_string(i);
            JnObj* pB = NewObj(strName.c_str());
            ASSERT_TRUE(pB && NewTrp(pB, pk_VERB_EntIsEnt, m_pA));
            JnObj* pBN = NewObj("N", pk_TYPE_Set, pB);
            ASSERT_TRUE(pBN);
            m_heirs.push_back(pBN);
        }
    }
    // The address of an int stands for a window handle. It is good only for being non-null and
    // passed on; nothing may read a Window through it.
    Window* Win() { return reinterpret_cast<Window*>(&m_iWindow); }

    JnObj* m_pA = nullptr;
    JnObj* m_pAN = nullptr;
    std::vector<JnObj*> m_heirs;
    int m_iWindow = 0;
};

TEST_F(RippleTest, ARippledRenameAsksAboutEveryObjectAndRenamesThem)
{
    MakeHeirs(3);
    cb().yesNoAnswers = {1};
    ASSERT_EQ(fJNRippleObjName(m_pAN, "M", Win(), 1), 1);
    // One question covers the whole ripple: the renamed object and its three heirs make the 4 in
    // the text.
    ASSERT_EQ(cb().questions.size(), 1u);
    EXPECT_EQ(cb().questions[0].strText, "Are you sure you want to change the name of 4 objects?");
    EXPECT_EQ(cb().questions[0].strCaption, "Name Rippling");
    EXPECT_STREQ(m_pAN->pszGetName(), "M");
    for (JnObj* p : m_heirs) EXPECT_STREQ(p->pszGetName(), "M");
}

TEST_F(RippleTest, ARefusedRippleLeavesEveryName)
{
    MakeHeirs(2);
    cb().yesNoAnswers = {0};
    EXPECT_EQ(fJNRippleObjName(m_pAN, "M", Win(), 1), 0);
    EXPECT_STREQ(m_pAN->pszGetName(), "N");
    for (JnObj* p : m_heirs) EXPECT_STREQ(p->pszGetName(), "N");

    // A heir that cannot take the name stops the rename before anything changes.
    ASSERT_TRUE(NewObj("M", pk_TYPE_Set, m_heirs[1]->pobjGetScope()));
    cb().messages.clear();
    // The clash lies with the second heir, yet the first one keeps "N" as well: each heir is
    // checked before the first name is set.
    EXPECT_EQ(fJNRippleObjName(m_pAN, "M", Win(), 1), 0);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgObjectExists});
    EXPECT_STREQ(m_pAN->pszGetName(), "N");
    EXPECT_STREQ(m_heirs[0]->pszGetName(), "N");
}

TEST_F(RippleTest, WithoutHeirsOrRippleNothingIsAsked)
{
    MakeHeirs(1);
    // With 0 as the last argument only the object itself is renamed, and its heir keeps "N".
    EXPECT_EQ(fJNRippleObjName(m_pAN, "P", Win(), 0), 1);
    EXPECT_STREQ(m_pAN->pszGetName(), "P");
    EXPECT_STREQ(m_heirs[0]->pszGetName(), "N");
    // Its heir now has no namesake above it.
    EXPECT_EQ(fJNRippleObjName(m_heirs[0], "Q", Win(), 1), 1);
    EXPECT_STREQ(m_heirs[0]->pszGetName(), "Q");
    EXPECT_TRUE(cb().questions.empty());
}
