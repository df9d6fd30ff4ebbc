// Saving a local model and opening it again: everything it holds comes back, saving again
// gives the same file, the open copy and backup, the lock against a second opener, a save
// that fails between its steps, the build file, and the objects and triples a file keeps.
#include "repository/tests/saved_model_fixture.h"

#include "repository/metadata/jnmetadata.h"
#include "repository/object/jntypedobj.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnbuildopt.h"

#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/rydefault.h"
#include "testsupport/tempdir.h"
#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {
bool Exists(const std::string& strPath) { return std::filesystem::exists(strPath); }

JnLocalMdl::SaveStep g_eFailingStep = JnLocalMdl::SAVE_STEP_WRITE;
int FailOneStep(JnLocalMdl::SaveStep eStep) { return eStep == g_eFailingStep; }

using ModelSaveTest = SavedModelTest;
} // namespace

TEST_F(ModelSaveTest, AModelSavedAndOpenedAgainHoldsEverythingAndSavesTheSameFile)
{
    Fill();
    ASSERT_TRUE(SaveAs());
    EXPECT_TRUE(cb().messages.empty());
    EXPECT_STREQ(mdl().ModelPath(), strPath.c_str());
    EXPECT_FALSE(mdl().fHasBeenChanged());
    std::string strSaved = Describe();
    std::string strFile = ReadFileBytes(strPath);

    // Saved again without a change: the same file.
    ASSERT_TRUE(mdl().fSave(0, 0));
    EXPECT_EQ(ReadFileBytes(strPath), strFile);

    ASSERT_TRUE(Reopen());
    EXPECT_TRUE(cb().messages.empty());
    EXPECT_EQ(Describe(), strSaved);
    JnObj* pCustomer = Find("Customer");
    ASSERT_TRUE(pCustomer);
    EXPECT_EQ(PropText(pCustomer, LP_NARRATIVE), "Someone who buys.");
    EXPECT_EQ(PropText(Find("Order"), LP_NARRATIVE), "What a customer buys.");
    JnObj* pView = pk_TYPE_View->FindObjectByObName("Customers", pCustomer, nullptr, -1, 0);
    ASSERT_TRUE(pView);
    EXPECT_STREQ(pView->pszName(nullptr, 0, nullptr), "Customer.Customers");
    EXPECT_EQ(mdl().QueryTriple(pCustomer, pk_VERB_EntOwnedEnt, Find("Order"), nullptr, nullptr), 1);
    // Objects come back as the classes of their types.
    EXPECT_TRUE(dynamic_cast<JnADFunction*>(Find("PLACE ORDER", pk_TYPE_Function)));

    // The model read back and saved gives the file it was read from; so does the plain
    // copy for a remote generation job, which moves nothing.
    ASSERT_TRUE(mdl().fSave(0, 0));
    EXPECT_EQ(ReadFileBytes(strPath), strFile);
    JnOSFile remote(dir.File("remote.mdl").c_str());
    ASSERT_TRUE(mdl().SaveAfterRmtGen(remote));
    EXPECT_EQ(ReadFileBytes(dir.File("remote.mdl")), strFile);
    EXPECT_STREQ(mdl().ModelPath(), strPath.c_str());
    ASSERT_TRUE(Reopen());
    EXPECT_EQ(Describe(), strSaved);

    // What was added after reopening is kept too, new surrogates below the old ones.
    JnObj* pInvoice = NewObj("Invoice");
    ASSERT_TRUE(pInvoice);
    EXPECT_LT(pInvoice->surGetSurrogate(), Find("Customer")->surGetSurrogate());
    ASSERT_TRUE(NewTrp(pInvoice, pk_VERB_EntIsEnt, Find("Order")));
    ASSERT_TRUE(mdl().fSave(0, 0));
    ASSERT_TRUE(Reopen());
    ASSERT_TRUE(Find("Invoice"));
    EXPECT_EQ(mdl().QueryTriple(Find("Invoice"), pk_VERB_EntIsEnt, Find("Order"), nullptr, nullptr), 1);
}

TEST_F(ModelSaveTest, TheObjectZoneHoldsEachObjectWithItsTriplesDepthFirst)
{
    Fill();
    ASSERT_TRUE(SaveAs());
    std::vector<JnObjRecord> records = ObjectZone(strPath);
    ASSERT_FALSE(records.empty());
    int iTripleType = pk_TYPE_Triple->iGetId();
    int nObjects = 0;
    for (JnObjType* pType = meta().Types(); pType; pType = pType->Next())
        if (!pType->fIsTriple()) nObjects += pType->Objects().Count();
    EXPECT_EQ(records.size(), static_cast<size_t>(nObjects + pk_TYPE_Triple->Objects().Count()));
    LONG surOwned = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].iGetTypeId() == iTripleType) {
            // Exactly the first triple after an object opens its properties.
            bool fFirst = records[i - 1].iGetTypeId() != iTripleType;
            EXPECT_EQ(records[i].fIsStartOfProperties() != 0, fFirst) << i;
            if (records[i].iGetVerbId() == pk_VERB_EntOwnedEnt->iGetId()) surOwned = records[i].surGetSurrogate();
            // A continuation follows the triple it continues.
            if (records[i].iGetVerbId() == pk_VERB_TrpMeaningNme->iGetId()) {
                EXPECT_EQ(records[i].surGetSourceSur(), records[i - 1].surGetSurrogate());
            }
        } else {
            EXPECT_FALSE(records[i].fIsStartOfProperties()) << i;
        }
    }
    EXPECT_NE(surOwned, 0);
}

TEST_F(ModelSaveTest, DeletedObjectsAndTriplesAreKeptOnlyWhenAGroupModelMayKnowThem)
{
    JnObj* pA = NewObj("A");
    JnObj* pB = NewObj("B");
    JnObj* pGone = NewObj("Gone");
    JnObj* pReplaced = NewObj("Replaced");
    JnObj* pBy = NewObj("By");
    ASSERT_TRUE(pA && pB && pGone && pReplaced && pBy);
    ASSERT_TRUE(NewTrp(pGone, pk_VERB_EntIsEnt, pA));
    JnTriple* pNewDeleted = NewTrp(pA, pk_VERB_EntIsEnt, pB);
    JnTriple* pKnownDeleted = NewTrp(pA, pk_VERB_EntOwnedEnt, pB);
    JnTriple* pKept = NewTrp(pA, pk_VERB_EntRefersEnt, pB);
    ASSERT_TRUE(pNewDeleted && pKnownDeleted && pKept);
    // A new object deleted before any save, and one deleted but replaced by a live one.
    pGone->UnStore();
    pReplaced->UnStore();
    pReplaced->SetReplacedBy(pBy->surGetSurrogate());
    pNewDeleted->UnStore();
    // A deleted triple that came from the group model and carries the change, and one
    // that came from it unchanged.
    pKnownDeleted->SetNewObject(0);
    pKnownDeleted->UnStore();
    pKept->SetNewObject(0);
    pKept->ClearLocalFlags();

    ASSERT_TRUE(SaveAs());
    std::vector<LONG> surs;
    for (const JnObjRecord& r : ObjectZone(strPath)) surs.push_back(r.surGetSurrogate());
    auto Has = [&surs](JnObj* p) { return std::find(surs.begin(), surs.end(), p->surGetSurrogate()) != surs.end(); };
    EXPECT_TRUE(Has(pA));
    EXPECT_TRUE(Has(pB));
    EXPECT_FALSE(Has(pGone));
    EXPECT_EQ(surs.size(), 6u); // A, B, Replaced, By and the two triples kept below
    EXPECT_TRUE(Has(pReplaced));
    EXPECT_TRUE(Has(pBy));
    EXPECT_FALSE(Has(pNewDeleted));
    EXPECT_TRUE(Has(pKnownDeleted));
    EXPECT_TRUE(Has(pKept));
}

TEST_F(ModelSaveTest, TheFirstSaveAfterOpeningKeepsTheOpenCopyLaterOnesTheBackup)
{
    Fill();
    ASSERT_TRUE(SaveAs());
    std::string strFirst = ReadFileBytes(strPath);
    ASSERT_TRUE(Reopen());
    std::string strOpn = dir.File("orders.opn"), strBak = dir.File("orders.bak");
    EXPECT_FALSE(Exists(strOpn));

    ASSERT_TRUE(NewObj("Second"));
    ASSERT_TRUE(mdl().fSave(0, 0));
    EXPECT_EQ(ReadFileBytes(strOpn), strFirst);
    EXPECT_FALSE(Exists(strBak));
    std::string strSecond = ReadFileBytes(strPath);

    ASSERT_TRUE(NewObj("Third"));
    ASSERT_TRUE(mdl().fSave(0, 0));
    EXPECT_EQ(ReadFileBytes(strOpn), strFirst);
    EXPECT_EQ(ReadFileBytes(strBak), strSecond);
    // Both settings were written back.
    EXPECT_EQ(GetDefault("Options", "Make Open Copy", 7), 1);
    EXPECT_EQ(GetDefault("Options", "Make Save Copy", 7), 1);

    // Saved under a new name, the model has no open copy there until the file exists.
    std::string strOther = dir.File("other.mdl");
    ASSERT_TRUE(SaveAs(strOther));
    EXPECT_STREQ(mdl().ModelPath(), strOther.c_str());
    EXPECT_FALSE(Exists(dir.File("other.opn")));
    EXPECT_FALSE(Exists(dir.File("other.bak")));
    ASSERT_TRUE(mdl().fSave(0, 0));
    EXPECT_TRUE(Exists(dir.File("other.opn")));
}

TEST_F(ModelSaveTest, CopiesFollowTheirSettingsAndAreNeverMadeOfCopies)
{
    struct Case {
        const char* pszName;
        const char* pszFile;
        int iOpen, iSave;
        bool fOpn, fBak;
    };
    const Case aCases[] = {
        {"both off", "m.mdl", 0, 0, false, false},
        {"only backups", "m.mdl", 0, 1, false, true},
        {"an open copy", "m.opn", 1, 1, false, false},
        {"a backup", "m.bak", 1, 1, false, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        TempDir here;
        std::string strFile = here.File(c.pszFile);
        NewModel();
        SetDefault("Options", "Make Open Copy", c.iOpen);
        SetDefault("Options", "Make Save Copy", c.iSave);
        ASSERT_TRUE(NewObj("A"));
        ASSERT_TRUE(SaveAs(strFile));
        ASSERT_TRUE(Reopen(strFile));
        ASSERT_TRUE(NewObj("B"));
        ASSERT_TRUE(mdl().fSave(0, 0));
        ASSERT_TRUE(NewObj("C"));
        ASSERT_TRUE(mdl().fSave(0, 0));
        JnOSPathName path(strFile.c_str());
        path.SetExt("opn");
        EXPECT_EQ(Exists(path.Path()) && std::string(path.Path()) != strFile, c.fOpn);
        path.SetExt("bak");
        EXPECT_EQ(Exists(path.Path()) && std::string(path.Path()) != strFile, c.fBak);
        Close();
    }
}

TEST_F(ModelSaveTest, ASecondOpenerIsRefusedWhileTheModelIsOpen)
{
    Fill();
    ASSERT_TRUE(SaveAs());
    ASSERT_TRUE(Reopen());
    EXPECT_STREQ(mdl().pszLockedFile(), strPath.c_str());
    cb().messages.clear();

    EXPECT_FALSE(JnLocalMdl::fCanOpen(strPath.c_str()));
    ASSERT_EQ(cb().MessageIds(), std::vector<int>{12084});
    EXPECT_EQ(cb().messages[0].strText,
              "E-LCL:Error locking local model, '" + strPath + "': \n\nThe file is in use by another program.");
    EXPECT_EQ(cb().messages[0].iDisplayMode, 1);

    // Another process that opens the file as the program does is refused the same way.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        cb().messages.clear();
        int fRefused = !JnLocalMdl::pkOpen(strPath.c_str()) && cb().MessageIds() == std::vector<int>{12084};
        _exit(fRefused ? 0 : 1);
    }
    int iStatus = 0;
    waitpid(pid, &iStatus, 0);
    ASSERT_TRUE(WIFEXITED(iStatus));
    EXPECT_EQ(WEXITSTATUS(iStatus), 0) << "the other process could open the model";

    // The open model goes on as before, and saving moves the lock to the new file.
    ASSERT_TRUE(NewObj("Invoice"));
    ASSERT_TRUE(mdl().fSave(0, 0));
    EXPECT_STREQ(mdl().pszLockedFile(), strPath.c_str());
    cb().messages.clear();
    EXPECT_FALSE(JnLocalMdl::fCanOpen(strPath.c_str()));
    Close();
    EXPECT_TRUE(JnLocalMdl::fCanOpen(strPath.c_str()));
}

TEST_F(ModelSaveTest, SavingOverAFileAnotherProgramHoldsFailsAndTouchesNothing)
{
    ASSERT_TRUE(NewObj("A"));
    ASSERT_TRUE(SaveAs());
    std::string strOther = dir.File("held.mdl");
    WriteFileBytes(strOther, "another model");
    JnLocalModelLock other;
    ASSERT_TRUE(other.LockFile(strOther.c_str()));
    cb().messages.clear();

    EXPECT_FALSE(SaveAs(strOther));
    EXPECT_EQ(cb().MessageIds(), (std::vector<int>{12084, 8113}));
    EXPECT_EQ(ReadFileBytes(strOther), "another model");
    EXPECT_FALSE(Exists(strOther + ".shd") && ReadFileBytes(strOther + ".shd").empty());
    // The model keeps its name and its own lock.
    EXPECT_STREQ(mdl().ModelPath(), strPath.c_str());
    EXPECT_STREQ(mdl().pszLockedFile(), strPath.c_str());
}

TEST_F(ModelSaveTest, ASaveThatFailsBetweenItsStepsLeavesAModelThatOpens)
{
    struct Case {
        const char* pszName;
        JnLocalMdl::SaveStep eStep;
        bool fFails;
    };
    const Case aCases[] = {
        {"writing the shadow", JnLocalMdl::SAVE_STEP_WRITE, true},
        {"the open copy", JnLocalMdl::SAVE_STEP_OPEN_COPY, true},
        {"the backup", JnLocalMdl::SAVE_STEP_BACKUP, true},
        {"the rename", JnLocalMdl::SAVE_STEP_RENAME, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        NewModel();
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        Fill();
        ASSERT_TRUE(SaveAs());
        ASSERT_TRUE(Reopen());
        // The backup step comes only once the open copy exists.
        if (c.eStep == JnLocalMdl::SAVE_STEP_BACKUP) {
            ASSERT_TRUE(mdl().fSave(0, 0));
        }
        std::string strBefore = ReadFileBytes(strPath);
        ASSERT_TRUE(NewObj("Late"));
        SetPropText(Find("Customer"), LP_NARRATIVE, "Changed.");
        cb().messages.clear();

        g_eFailingStep = c.eStep;
        JnLocalMdl::SetSaveFault(FailOneStep);
        EXPECT_FALSE(mdl().fSave(0, 0));
        JnLocalMdl::SetSaveFault(nullptr);
        EXPECT_EQ(cb().MessageIds(), std::vector<int>{8113});
        EXPECT_EQ(ReadFileBytes(strPath), strBefore);
        // The model in memory is as it was: changed, its properties still readable.
        EXPECT_TRUE(mdl().fHasBeenChanged());
        EXPECT_EQ(PropText(Find("Customer"), LP_NARRATIVE), "Changed.");
        EXPECT_STREQ(mdl().pszLockedFile(), strPath.c_str());

        // Saved when nothing fails, the change is there on opening.
        ASSERT_TRUE(mdl().fSave(0, 0));
        ASSERT_TRUE(Reopen());
        EXPECT_TRUE(Find("Late"));
        EXPECT_EQ(PropText(Find("Customer"), LP_NARRATIVE), "Changed.");
        // And the file from before the failure opens too.
        Close();
        ASSERT_TRUE(Reopen());
        Close();
    }
}

TEST_F(ModelSaveTest, SaveAsCopiesTheBuildFileAndRecordsTheGroupModelPath)
{
    ASSERT_TRUE(NewObj("A"));
    ASSERT_TRUE(SaveAs());
    // The program names the build file after the model.
    WriteFileBytes(dir.File("orders.bld"), "[Options]\nKept=1\n");
    std::filesystem::create_directories(dir.File("Team Models"));
    std::string strTarget = dir.File("Team Models/Orders2.MDL");
    ASSERT_TRUE(SaveAs(strTarget));
    // Only the file name takes lower case; the folders keep theirs.
    std::string strBuild = dir.File("Team Models/orders2.bld");
    ASSERT_TRUE(Exists(strBuild));
    EXPECT_EQ(ReadFileBytes(strBuild), "[Options]\nKept=1\n");
    EXPECT_STREQ(mdl().ModelPath(), strTarget.c_str());
    EXPECT_STREQ(mdl().Title(), "Orders2");
    // The group model's path goes into the build file the program names.
    EXPECT_EQ(std::string(pszGetBuildOption("Group Model Paths", strTarget.c_str(), "<none>")), "/srv/models/ORDERS");

    // Back under the first name, whose build file exists: a build file already at the new
    // name is left as it is, and the save still succeeds.
    ASSERT_TRUE(SaveAs());
    WriteFileBytes(dir.File("Team Models/orders3.bld"), "[Mine]\n");
    ASSERT_TRUE(SaveAs(dir.File("Team Models/Orders3.MDL")));
    EXPECT_EQ(ReadFileBytes(dir.File("Team Models/orders3.bld")), "[Mine]\n");

    // A failing copy of the build file does not fail the save.
    ASSERT_TRUE(SaveAs());
    JnLocalMdl::SetSaveFault([](JnLocalMdl::SaveStep e) { return e == JnLocalMdl::SAVE_STEP_BUILD_FILE ? 1 : 0; });
    EXPECT_TRUE(SaveAs(dir.File("Team Models/Orders4.MDL")));
    EXPECT_FALSE(Exists(dir.File("Team Models/orders4.bld")));
    JnLocalMdl::SetSaveFault(nullptr);
    ASSERT_TRUE(SaveAs());
    EXPECT_TRUE(SaveAs(dir.File("Team Models/Orders4.MDL")));
    EXPECT_TRUE(Exists(dir.File("Team Models/orders4.bld")));
}

TEST_F(ModelSaveTest, TheSizeEstimateAndTheSpaceCheck)
{
    // Model id 1 is in use: 10000 + 15000 bytes.
    EXPECT_EQ(mdl().GetMdlSize(), (10000u + 15000u) / 1024u + 1u);
    JnObj* pA = NewObj("A");
    ASSERT_TRUE(pA);
    SetPropText(pA, LP_NARRATIVE, "0123456789");
    EXPECT_EQ(mdl().GetMdlSize(), (10000u + 15000u + 74u + 10u + 62u) / 1024u + 1u);
    JnOSFile target(strPath.c_str());
    EXPECT_TRUE(mdl().fChkDiskSpace(target));
    EXPECT_TRUE(cb().messages.empty());
}
