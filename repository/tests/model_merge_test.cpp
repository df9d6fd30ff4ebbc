// The merge of a remote model: a copy saved at a fork comes back with what a remote
// generation created and deleted, renumbered below the local counter; and the statistics
// of the user's own entities.
#include "repository/tests/saved_model_fixture.h"

#include "repository/lclmdl/jnmdlstats.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/genobj/jnbuildopt.h"
#include "platform/ryutil/jnosfile.h"
#include "resources/ids/localmodel-merge.h"
#include "resources/ids/repository.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {
bool Exists(const std::string& strPath) { return std::filesystem::exists(strPath); }

void WriteFile(const std::string& strPath) { std::ofstream(strPath) << "job\n"; }
} // namespace

// Holds one model through the stages of a remote job. MakeFork saves the common state,
// WorkRemotely goes on in the same open model and saves it as the copy, and Reopen then returns to
// the local model before Merge reads the copy. After Reopen the tests look objects up again by
// name or surrogate instead of using m_pCustomer.
class ModelMergeTest : public SavedModelTest {
protected:
    // The local model at the fork: Customer (-5) and Old is-a Customer, saved as the model
    // with the counter at -100.
    void MakeFork()
    {
        // New objects take the number below the counter, so -4 gives Customer -5. The later reset
        // to -100 leaves a gap, and whatever the copy creates starts at -101.
        mdl().ResetLowSur(-4);
        m_pCustomer = NewObj("Customer");
        JnObj* pOld = NewObj("Old");
        ASSERT_TRUE(m_pCustomer && pOld);
        ASSERT_EQ(m_pCustomer->surGetSurrogate(), -5);
        JnTriple* pIsA = NewTrp(pOld, pk_VERB_EntIsEnt, m_pCustomer);
        ASSERT_TRUE(pIsA);
        m_surIsA = pIsA->surGetSurrogate();
        // As extracted from the group model: not new any more.
        pIsA->SetNewObject(0);
        mdl().ResetLowSur(-100);
        JnOSFile target(strPath.c_str());
        ASSERT_TRUE(mdl().fSave(target, 1, 1));
    }
    // What the remote job does in its copy: Remote (-101) scoping Line (-102), Note (-103)
    // under Customer, Remote is-a Customer (-104), and Old no longer is-a Customer.
    void WorkRemotely()
    {
        JnObj* pRemote = NewObj("Remote");
        ASSERT_TRUE(pRemote);
        ASSERT_EQ(pRemote->surGetSurrogate(), -101);
        ASSERT_TRUE(NewObj("Line", pk_TYPE_Set, pRemote));
        ASSERT_TRUE(NewObj("Note", pk_TYPE_Set, m_pCustomer));
        ASSERT_TRUE(NewTrp(pRemote, pk_VERB_EntIsEnt, m_pCustomer));
        JnTriple* pIsA = mdl().FindTriple(m_surIsA);
        ASSERT_TRUE(pIsA);
        // The deletion travels as a triple that is no longer stored but is marked modified. The
        // merge test expects the same pair of states in the local model.
        pIsA->UnStore();
        pIsA->SetModified();
        ASSERT_EQ(SaveAs(strRemote), 1);
    }
    int Merge(const std::string& strRemotePath)
    {
        // Counts and messages start afresh, so a test that merges twice sees only the outcome of
        // its last call.
        m_dwObjects = m_dwTriples = 0;
        cb().messages.clear();
        return mdl().MergeModel(strRemotePath.c_str(), strRequest.c_str(), m_dwObjects, m_dwTriples);
    }
    static JnObj* FindSet(const char* pszName, JnObj* pScope)
    {
        return pk_TYPE_Set->FindObjectByObName(pszName, pScope, nullptr, -1, 0);
    }

    std::string strRemote = dir.File("remote.mdl");
    std::string strRequest = dir.File("job.req");
    std::string strMerged = dir.File("job.ORM");
    JnObj* m_pCustomer = nullptr;
    LONG m_surIsA = 0;
    DWORD m_dwObjects = 0;
    DWORD m_dwTriples = 0;
};

TEST_F(ModelMergeTest, WhatTheCopyCreatedArrivesBelowTheLocalCounter)
{
    MakeFork();
    WorkRemotely();
    ASSERT_TRUE(Reopen());
    // Stands for local work done since the fork. The counter went from -100 to -120, so numbers
    // from the copy shift by -20: Remote -101 becomes -121, Line -122, Note -123 and the new
    // triple -124.
    mdl().ResetLowSur(-120);
    WriteFile(strRequest);
    SetBuildOption("Remote Generation", "ShowNewObjects", "1");

    EXPECT_EQ(Merge(strRemote), 1);
    EXPECT_EQ(m_dwObjects, 3u);
    // Only the created triple is counted; the deleted one is not.
    EXPECT_EQ(m_dwTriples, 1u);
    JnObj* pRemote = Find("Remote");
    JnObj* pCustomer = Find("Customer");
    ASSERT_TRUE(pRemote && pCustomer);
    EXPECT_EQ(pRemote->surGetSurrogate(), -121);
    JnObj* pLine = FindSet("Line", pRemote);
    JnObj* pNote = FindSet("Note", pCustomer);
    ASSERT_TRUE(pLine && pNote);
    EXPECT_EQ(pLine->surGetSurrogate(), -122);
    EXPECT_EQ(pNote->surGetSurrogate(), -123);
    // Customer existed at the fork, so references to it must not be shifted. Note's scope and the
    // triple's target lead to the local Customer, while the triple's source follows Remote to its
    // new number.
    EXPECT_EQ(pNote->pobjGetScope(), pCustomer);
    JnTriple* pIsA = mdl().FindTriple(-124);
    ASSERT_TRUE(pIsA);
    EXPECT_EQ(pIsA->pobjGetSource(), pRemote);
    EXPECT_EQ(pIsA->pobjGetTarget(), pCustomer);
    EXPECT_TRUE(pIsA->fIsNewObject() && pIsA->fIsModified());
    // The triple the copy deleted is deleted here too, to be deleted in the group model.
    JnTriple* pOldIsA = mdl().FindTriple(m_surIsA);
    ASSERT_TRUE(pOldIsA);
    // The qualified call reads the state kept by the base record, whatever a derived class answers
    // under the same name.
    EXPECT_FALSE(pOldIsA->JnObjRecord::fIsStored());
    EXPECT_TRUE(pOldIsA->fIsModified());
    // What is created next lies below what was merged.
    EXPECT_LE(mdl().surGetSurrogate(), -124);
    // One message for each of the three objects; neither the created triple nor the deleted one
    // adds any.
    EXPECT_EQ(cb().MessageIds(), (std::vector<int>{kMsgRemoteMerged, kMsgRemoteMerged, kMsgRemoteMerged}));
    EXPECT_FALSE(Exists(strRequest));
    EXPECT_TRUE(Exists(strMerged));
}

TEST_F(ModelMergeTest, ACopyWithNothingCreatedOnlyMarksTheJobMerged)
{
    MakeFork();
    ASSERT_TRUE(Reopen());
    WriteFile(strRequest);
    SetBuildOption("Remote Generation", "ShowNewObjects", "1");
    // The fork file itself serves as the copy. It holds nothing numbered below the fork's counter,
    // and the merge still succeeds and renames the request.
    EXPECT_EQ(Merge(strPath), 1);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgRemoteNothingToMerge});
    EXPECT_EQ(m_dwObjects + m_dwTriples, 0u);
    EXPECT_TRUE(Exists(strMerged));
    SetBuildOption("Remote Generation", "ShowNewObjects", "0");
    // The first merge renamed the request, so it is written again; without it a failed rename
    // would be reported and the message list would not be empty. The renamed file of the first
    // merge is still there at this point.
    WriteFile(strRequest);
    EXPECT_EQ(Merge(strPath), 1);
    EXPECT_TRUE(cb().messages.empty());
}

TEST_F(ModelMergeTest, ACopyOfAnotherUpdateIsRefused)
{
    MakeFork();
    WorkRemotely();
    ASSERT_TRUE(Reopen());
    // The open model now carries another update number than the copy, which was saved from the
    // same fork. The merge returns 0 and brings nothing in, yet the request is still renamed.
    mdl().Info()->lLastUpdt = 7;
    WriteFile(strRequest);
    EXPECT_EQ(Merge(strRemote), 0);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgRemoteMismatch});
    EXPECT_FALSE(Find("Remote"));
    EXPECT_TRUE(Exists(strMerged));
}

TEST_F(ModelMergeTest, ATruncatedOrMissingCopyIsReportedAndTheModelStaysUsable)
{
    MakeFork();
    WorkRemotely();
    ASSERT_TRUE(Reopen());
    std::filesystem::resize_file(strRemote, std::filesystem::file_size(strRemote) - 200);
    EXPECT_EQ(Merge(strRemote), 0);
    // The file's own check reports it, then the merge; there is no request to rename.
    EXPECT_EQ(cb().MessageIds(), (std::vector<int>{kMsgNotALocalModel, kMsgRemoteOpenFailed, kMsgRemoteRenameFailed}));
    // The second message is the merge's own, and it has to name the copy that could not be opened.
    EXPECT_NE(cb().messages[1].strText.find(strRemote), std::string::npos);
    EXPECT_EQ(Merge(dir.File("absent.mdl")), 0);
    EXPECT_TRUE(NewObj("After"));
    EXPECT_TRUE(Find("Customer"));
}

TEST_F(ModelMergeTest, ASurrogateShiftedOutOfTheTemporaryRangeIsRefused)
{
    MakeFork();
    WorkRemotely();
    ASSERT_TRUE(Reopen());
    // With the counter at the lowest LONG, the shift that takes -100 there would take -101 one
    // below it, which a LONG cannot hold. No request was written, hence the rename message at the
    // end.
    mdl().ResetLowSur(std::numeric_limits<LONG>::min());
    EXPECT_EQ(Merge(strRemote), 0);
    EXPECT_EQ(cb().MessageIds(), (std::vector<int>{kMsgRemoteReadError, kMsgRemoteLoadError, kMsgRemoteRenameFailed}));
    EXPECT_FALSE(Find("Remote"));
}

TEST_F(ModelMergeTest, TheUsersEntitiesAreTheOwnModelsStoredOnes)
{
    AddLibrary(2, "PARTS");
    ASSERT_TRUE(NewObj("Customer") && NewObj("Order"));
    JnObj* pGone = NewObj("Gone");
    ASSERT_TRUE(pGone);
    pGone->UnStore();
    JnObjRecord record(RT_OBJECT);
    record.SetTypeId(pk_TYPE_Entity->iGetId());
    // The surrogate places Part in library 2, the one added above, which makes it a library object
    // and not one of the user's own.
    record.surSetSurrogate(Sur(2, 7));
    record.SetName("Part");
    record.SetStored(1);
    auto* pLib = new JnObj(record);
    pLib->SetConnected(1);
    pk_TYPE_Entity->JnLocalMdl(pLib);
    ASSERT_TRUE(pLib->fIsFromLibrary());
    ASSERT_TRUE(NewObj("Pay", pk_TYPE_Function));
    LocalMdlStats stats;
    // Customer and Order are the user's. The total of the type is 3 because it includes Part from
    // the library, while Gone, no longer stored, appears in neither figure.
    EXPECT_EQ(stats.NumUserEnts(), 2u);
    EXPECT_EQ(stats.dwOfType(pk_TYPE_Entity->iGetId()), 3u);
    EXPECT_EQ(stats.dwCounter(LocalMdlStats::kFromLibrary), 1u);
    EXPECT_EQ(stats.NumUserFncs(), 1u);
    // The counters describe the latest count only. Counting functions replaced the 1 found for
    // entities, so a counter must be read before the next count starts.
    EXPECT_EQ(stats.dwCounter(LocalMdlStats::kFromLibrary), 0u);
    EXPECT_EQ(stats.CountType(nullptr, 1), 0u);
}
