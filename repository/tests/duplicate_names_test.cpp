// Duplicate names in the local model: merging a duplicate whose identity is its name,
// renaming any other, and rippling a rename onto the objects that inherit it by name.
#include "testsupport/model_fixture.h"

#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/query/ryquerystoremgr.h"
#include "testsupport/tempdir.h"

#include "platform/ryutil/jncontainer.h"
#include "resources/ids/localmodel-merge.h"
#include "resources/ids/objects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Works on a local model with recorded messages. Most tests create objects under distinct names,
// force a clash or a rename with Name, and then compare the names, the stored flags and the exact
// sequence of message ids.
class DuplicateNamesTest : public QueryModelTest {
protected:
    // Gives an object a name past the creation checks, as a load from a group model can.
    static void Name(JnObj* pObj, const char* pszName)
    {
        pObj->SetName(pszName);
        pObj->MapChangeName();
    }
    // Makes an object look as if extracted and untouched.
    static void Unmodify(JnObj* pObj)
    {
        // Clears the new, data-modified and system-modified marks together, since a ripple in
        // progress passes over an heir that has none of them.
        pObj->SetNewObject(0);
        pObj->SetDataModified(0);
        pObj->SetSysModifiedFlag(0);
    }

    // The base entity A scopes the set N; each heir is-a A and scopes its own N.
    void MakeHeirs(int iHeirs)
    {
        m_pA = NewObj("A");
        m_pAN = NewObj("N", pk_TYPE_Set, m_pA);
        ASSERT_TRUE(m_pA && m_pAN);
        for (int i = 0; i < iHeirs; ++i) {
            std::string strName = "H" + std::to_string(i);
            JnObj* pHeir = NewObj(strName.c_str());
            ASSERT_TRUE(pHeir);
            ASSERT_TRUE(NewTrp(pHeir, pk_VERB_EntIsEnt, m_pA));
            JnObj* pN = NewObj("N", pk_TYPE_Set, pHeir);
            // Heirs are kept in the order of creation, which is also the order in which the ripple
            // list is expected.
            ASSERT_TRUE(pN);
            m_heirN.push_back(pN);
        }
        // Drops what the setup reported, so that later comparisons see the messages of the rename
        // alone.
        cb().messages.clear();
    }
    // Renames A's N and ripples the rename.
    void RenameBase(const char* pszName)
    {
        // The old name must be saved before Name replaces it: RippleName gets it as the name the
        // heirs still bear.
        RyString strOld(m_pAN->pszGetName());
        Name(m_pAN, pszName);
        mdl().RippleName(m_pAN, strOld);
    }
    std::vector<JnObj*> Rippled() const { return {mdl().rkGetRippledNames().begin(), mdl().rkGetRippledNames().end()}; }
    // Rippled is const and needs a const model. Declaring this overload would hide the mdl() of
    // the base class, so the using-declaration brings that one back for the calls that change the
    // model.
    const JnLocalMdl& mdl() const { return *m_pMdl; }
    using ModelTest::mdl;

    JnObj* m_pA = nullptr;
    JnObj* m_pAN = nullptr;
    std::vector<JnObj*> m_heirN;
};

TEST_F(DuplicateNamesTest, AConstantDuplicateMergesSilently)
{
    JnObj* pKept = NewObj("42", pk_TYPE_Number);
    JnObj* pDup = NewObj("43", pk_TYPE_Number);
    ASSERT_TRUE(pKept && pDup);
    // A number is identified by its name, so the second 42 is the same constant. It is merged
    // without a message: the duplicate is unstored and records the surrogate of the one kept.
    Name(pDup, "42");
    cb().messages.clear();
    EXPECT_EQ(mdl().fCheckDupName(pDup), 1);
    EXPECT_FALSE(pDup->fIsStored());
    EXPECT_EQ(pDup->surGetReplacedBy(), pKept->surGetSurrogate());
    EXPECT_TRUE(pKept->fIsStored());
    EXPECT_STREQ(pKept->pszGetName(), "42");
    EXPECT_TRUE(cb().messages.empty());
}

TEST_F(DuplicateNamesTest, AnyOtherDuplicateIsRenamedAndTheRestAreLeftAlone)
{
    JnObj* pKept = NewObj("Order");
    JnObj* pDup = NewObj("Other");
    JnObj* pAlone = NewObj("Alone");
    ASSERT_TRUE(pKept && pDup && pAlone);
    Name(pDup, "Order");
    cb().messages.clear();
    EXPECT_EQ(mdl().fCheckDupName(pAlone), 0);
    EXPECT_EQ(mdl().fCheckDupName(pDup), 1);
    EXPECT_TRUE(pDup->fIsStored());
    EXPECT_STRNE(pDup->pszGetName(), "Order");
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgRenamed});
    // A second check finds nothing, so the new name is free of clashes.
    EXPECT_EQ(mdl().fCheckDupName(pDup), 0);

    // An unstored object may share its name with a stored one; the check passes over it.
    pAlone->UnStore();
    Name(pAlone, "Order");
    EXPECT_EQ(mdl().fCheckDupName(pAlone), 0);
}

TEST_F(DuplicateNamesTest, ARenameRipplesOntoEveryHeirByName)
{
    MakeHeirs(3);
    RenameBase("M");
    for (JnObj* pN : m_heirN) EXPECT_STREQ(pN->pszGetName(), "M");
    EXPECT_EQ(Rippled(), m_heirN);
    EXPECT_EQ(cb().MessageIds(), (std::vector<int>{kMsgNameRippled, kMsgNameRippled, kMsgNameRippled}));
    EXPECT_NE(cb().messages[0].strText.find("was changed to 'M'"), std::string::npos);
}

TEST_F(DuplicateNamesTest, AHeirWithoutPermissionIsRenamedWithAWarning)
{
    MakeHeirs(1);
    // Missing permission does not stop the ripple. The warning follows the usual message.
    m_heirN[0]->SetPermission(0, 0, 0);
    RenameBase("M");
    EXPECT_STREQ(m_heirN[0]->pszGetName(), "M");
    EXPECT_EQ(cb().MessageIds(), (std::vector<int>{kMsgNameRippled, kMsgRippledWithoutPermission}));
}

TEST_F(DuplicateNamesTest, WhileRipplingAnUnmodifiedHeirIsLeft)
{
    MakeHeirs(2);
    Unmodify(m_heirN[0]);
    // The argument 1 starts the rippling state, in which the unmodified heir is skipped and stays
    // off the list. The call with 0 below empties the list and ends that state.
    mdl().ClearRippledNames(1);
    RenameBase("M");
    EXPECT_STREQ(m_heirN[0]->pszGetName(), "N");
    EXPECT_STREQ(m_heirN[1]->pszGetName(), "M");
    EXPECT_EQ(Rippled(), std::vector<JnObj*>{m_heirN[1]});
    mdl().ClearRippledNames(0);
    EXPECT_TRUE(Rippled().empty());
    EXPECT_FALSE(mdl().fIsRippling());
}

TEST_F(DuplicateNamesTest, ARenameOfAnUnstoredObjectLosesTheInheritance)
{
    MakeHeirs(1);
    // Unstored before the rename, so the heir keeps "N" and a single message reports the lost
    // inheritance.
    m_pAN->UnStore();
    RenameBase("M");
    EXPECT_STREQ(m_heirN[0]->pszGetName(), "N");
    EXPECT_FALSE(m_pAN->fIsStored());
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgNameLostFromDeleted});
}

TEST_F(DuplicateNamesTest, ARenamedDuplicateRipplesFromItsForebear)
{
    MakeHeirs(1);
    JnObj* pClash = NewObj("Other", pk_TYPE_Set, m_pA);
    ASSERT_TRUE(pClash);
    Name(pClash, "N");
    cb().messages.clear();
    // The duplicate is the base's N seen from the clash: its forebear is itself.
    EXPECT_EQ(mdl().fCheckDupName(m_pAN), 1);
    EXPECT_STRNE(m_pAN->pszGetName(), "N");
    EXPECT_STREQ(m_heirN[0]->pszGetName(), m_pAN->pszGetName());
    // The duplicate is renamed first and its heir follows, so the messages come in that order.
    EXPECT_EQ(cb().MessageIds(), (std::vector<int>{kMsgRenamed, kMsgNameRippled}));
}

TEST_F(DuplicateNamesTest, AHeirOfAnotherLibraryKeepsItsNameWithAWarning)
{
    MakeHeirs(1);
    AddLibrary(2, "PARTS");
    // The heir and its scope as a library's objects would be numbered.
    JnObj* pLibN = m_heirN[0];
    // The three numbers have to agree: the heir becomes 7 in library 2, its set 8, and the set's
    // scope number is 7 again. The set therefore still finds its scope.
    pLibN->pobjGetScope()->surSetSurrogate(Sur(2, 7));
    pLibN->surSetSurrogate(Sur(2, 8));
    pLibN->surSetScopeSur(Sur(2, 7));
    ASSERT_TRUE(pLibN->fIsStored() && pLibN->fIsFromLibrary());
    RenameBase("M");
    EXPECT_STREQ(pLibN->pszGetName(), "N");
    EXPECT_TRUE(Rippled().empty());
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgNameInheritanceLost});
}

TEST_F(DuplicateNamesTest, AdjustingRippledNamesShowsProgressEveryHundredOfMany)
{
    MakeHeirs(250);
    RenameBase("M");
    ASSERT_EQ(Rippled().size(), 250u);
    cb().statusTexts.clear();
    mdl().AdjustRippledNames();
    // With 250 names the progress shows at 100 and 200, and the remaining 50 pass without a text.
    // The empty string at the end clears the status line.
    EXPECT_EQ(cb().statusTexts,
              (std::vector<std::string>{"Adjust rippled names: 100 of 250.", "Adjust rippled names: 200 of 250.", ""}));
}

TEST_F(DuplicateNamesTest, AdjustingRenamesWhatRipplingMadeClash)
{
    MakeHeirs(1);
    JnObj* pHeir = m_heirN[0]->pobjGetScope();
    // Made before the ripple under the name the heir's set is about to get, so the clash arises
    // only through the rename.
    JnObj* pTaken = NewObj("M", pk_TYPE_Set, pHeir);
    ASSERT_TRUE(pTaken);
    RenameBase("M");
    ASSERT_STREQ(m_heirN[0]->pszGetName(), "M");
    cb().messages.clear();
    cb().statusTexts.clear();
    mdl().AdjustRippledNames();
    // The clashing set inherits from the base's renamed set: the rename starts there and
    // ripples onto it, and the list grows by it while it is walked.
    EXPECT_STRNE(m_pAN->pszGetName(), "M");
    EXPECT_STREQ(pTaken->pszGetName(), m_pAN->pszGetName());
    EXPECT_STREQ(m_heirN[0]->pszGetName(), "M");
    EXPECT_EQ(cb().MessageIds(), (std::vector<int>{kMsgRenamed, kMsgNameRippled}));
    // The total rises from 1 to 2 because the list grew during the walk. A short list reports each
    // step instead of each hundredth.
    EXPECT_EQ(cb().statusTexts,
              (std::vector<std::string>{"Adjust rippled names: 1 of 1.", "Adjust rippled names: 2 of 2.", ""}));
}

TEST_F(DuplicateNamesTest, CheckingAllNamesMergesOneOfTwoNameModifiedConstants)
{
    JnObj* pOne = NewObj("7", pk_TYPE_Number);
    JnObj* pTwo = NewObj("8", pk_TYPE_Number);
    ASSERT_TRUE(pOne && pTwo);
    Name(pTwo, "7");
    ASSERT_TRUE(pOne->fIsNameModified() && pTwo->fIsNameModified());
    mdl().CheckDupNames();
    // Both numbers count as renamed, so either may be the one merged. The test asks which is still
    // stored and then checks that the other points to it.
    EXPECT_NE(pOne->fIsStored(), pTwo->fIsStored());
    JnObj* pGone = pOne->fIsStored() ? pTwo : pOne;
    JnObj* pKept = pOne->fIsStored() ? pOne : pTwo;
    EXPECT_EQ(pGone->surGetReplacedBy(), pKept->surGetSurrogate());
}

TEST_F(DuplicateNamesTest, AReplacementChecksTheScopedObjectsItTakesOver)
{
    JnObj* pOld = NewObj("Old");
    JnObj* pNew = NewObj("New");
    ASSERT_TRUE(pOld && pNew);
    JnObj* pMoved = NewObj("N", pk_TYPE_Set, pOld);
    JnObj* pThere = NewObj("N", pk_TYPE_Set, pNew);
    ASSERT_TRUE(pMoved && pThere);
    cb().messages.clear();
    // The set scoped by the old entity moves to the new one, which already has an "N". Sets are
    // not merged like numbers, so the moved one stays stored and gets another name.
    EXPECT_EQ(pOld->fReplaceBy(pNew), 1);
    EXPECT_EQ(pMoved->pobjGetScope(), pNew);
    EXPECT_TRUE(pMoved->fIsStored());
    EXPECT_STRNE(pMoved->pszGetName(), "N");
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgRenamed});
}
