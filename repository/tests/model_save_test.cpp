// Saving a local model and opening it again: everything it holds comes back, saving again
// gives the same file, the open copy and backup, the lock against a second opener, a save
// whose file system fails or stops at any of its steps, the plain copy for a remote
// generation, the build file, and the objects and triples a file keeps.
#include "repository/tests/saved_model_fixture.h"

#include "repository/metadata/jnmetadata.h"
#include "repository/object/jntypedobj.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/property/jnlargeprop.h"
#include "repository/genobj/jnbuildopt.h"

#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/rydefault.h"
#include "testsupport/tempdir.h"
#include "testsupport/testapp.h"
#include "testsupport/testfilesystem.h"
#include "resources/ids/localmodel-files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace {
bool Exists(const std::string& strPath) { return std::filesystem::exists(strPath); }

class ModelSaveTest : public SavedModelTest {
protected:
    // Whether another process that opens the model's file as the program does is refused by its lock.
    bool fAnotherOpenerIsRefused()
    {
        pid_t pid = fork();
        if (pid < 0) return false;
        if (pid == 0) {
            cb().messages.clear();
            int fRefused =
                !JnLocalMdl::pkOpen(strPath.c_str()) && cb().MessageIds() == std::vector<int>{kMsgLockFailed};
            _exit(fRefused ? 0 : 1);
        }
        int iStatus = 0;
        waitpid(pid, &iStatus, 0);
        return WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0;
    }
};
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

TEST_F(ModelSaveTest, ANewModelSavedAndOpenedAgainSavesTheSameFileAtOnce)
{
    // Made as a program makes it: no table read from anywhere.
    JnObj* pCustomer = NewObj("Customer");
    ASSERT_TRUE(pCustomer && NewTrp(pCustomer, pk_VERB_EntIsEnt, NewObj("Order")));
    EXPECT_EQ(meta().ControlStates().Count(), 10);
    ASSERT_TRUE(SaveAs());
    std::string strFile = ReadFileBytes(strPath);
    ASSERT_TRUE(Reopen());
    ASSERT_TRUE(mdl().fSave(0, 0));
    EXPECT_EQ(ReadFileBytes(strPath), strFile);
    EXPECT_EQ(ReadFileBytes(dir.File("orders.opn")), strFile);
}

TEST_F(ModelSaveTest, ConfigurationRecordsWithTheLongestFieldsComeBackWhole)
{
    // Each kind of record with a long name and description, the styles' font names,
    // description texts, preambles and postambles as long as a record keeps them.
    const std::string strName(255, 'N'), strDesc(600, 'D');
    const std::string strFace(31, 'F'), strText(255, 'T'), strPre(255, 'p'), strPost(255, 'q');
    const std::string strFonted = strFace + "\v1,1,1,-13,7,700:\v" + strText;
    JnMetaData& md = meta();
    auto* pGroup = new JnVerbGroup(strName.c_str(), strDesc.c_str(), Sur(kOwn, 7));
    pGroup->Verbs().Add(pk_VERB_EntIsEnt);
    md.VerbGroups().Add(pGroup, pGroup->iGetId());
    auto* pUser = new JnUser(strName.c_str(), strDesc.c_str(), Sur(kOwn, 7), -2);
    pUser->VerbGroups().Add(pGroup);
    md.Users().Add(pUser, pUser->iGetId());
    auto* pLevel = new JnLevel(strName.c_str(), strDesc.c_str(), Sur(kOwn, 7), 7);
    pLevel->AddUser(pUser);
    md.Levels().Add(pLevel, pLevel->iGetId());
    auto* pVersion = new JnVersion(strName.c_str(), strDesc.c_str(), Sur(kOwn, 7));
    pVersion->Levels().Add(pLevel);
    md.Versions().Add(pVersion, pVersion->iGetId());
    md.Languages().Add(new JnLanguage(strName.c_str(), strDesc.c_str(), Sur(kOwn, 7)), Sur(kOwn, 7));
    md.Flavors().Add(new JnVarient(strName.c_str(), strDesc.c_str(), Sur(kOwn, 7)), Sur(kOwn, 7));
    auto* pElem = new JnDiagramElem(strName.c_str(), strFonted.c_str(), Sur(kOwn, 7), 1);
    md.DiagramElems().Add(pElem, pElem->iGetId());
    auto* pDiagram = new JnDiagramType(strName.c_str(), strDesc.c_str(), Sur(kOwn, 7));
    pDiagram->Elems().Add(pElem);
    md.DiagramTypes().Add(pDiagram, pDiagram->iGetId());
    auto* pStyle =
        new JnTopicStyle(strName.c_str(), (strFonted + "\v" + strPre + "\v" + strPost).c_str(), Sur(kOwn, 7));
    md.TopicStyles().Add(pStyle, pStyle->iGetId());
    auto* pTopic = new JnTopicType(strName.c_str(), strDesc.c_str(), Sur(kOwn, 7));
    pTopic->Styles().Add(pStyle);
    md.TopicTypes().Add(pTopic, pTopic->iGetId());
    ASSERT_TRUE(NewObj("Customer"));
    ASSERT_TRUE(SaveAs());
    std::string strSaved = Describe();

    ASSERT_TRUE(Reopen());
    EXPECT_TRUE(cb().messages.empty());
    EXPECT_EQ(Describe(), strSaved);
    ASSERT_TRUE(Find("Customer"));
    JnTopicStyle* pRead = GetTopicStyle(Sur(kOwn, 7));
    ASSERT_TRUE(pRead);
    EXPECT_EQ(pRead->pszGetSimpleName(), strName);
    EXPECT_EQ(pRead->GetFont().lfFaceName, strFace);
    EXPECT_EQ(pRead->Description(), strText);
    EXPECT_EQ(pRead->szPreamble(), strPre);
    EXPECT_EQ(pRead->szPostamble(), strPost);
    ASSERT_TRUE(GetDiagramElem(Sur(kOwn, 7)));
    EXPECT_EQ(GetDiagramElem(Sur(kOwn, 7))->Description(), strText);
    ASSERT_TRUE(GetVersion(Sur(kOwn, 7)));
    EXPECT_EQ(GetVersion(Sur(kOwn, 7))->pszGetDescription(), strDesc);
    EXPECT_EQ(GetVersion(Sur(kOwn, 7))->Levels().Count(), 1);
    EXPECT_EQ(GetTopicType(Sur(kOwn, 7))->Styles().Count(), 1);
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
    ASSERT_EQ(cb().MessageIds(), std::vector<int>{kMsgLockFailed});
    EXPECT_EQ(cb().messages[0].strText,
              "E-LCL:Error locking local model, '" + strPath + "': \n\nThe file is in use by another program.");
    EXPECT_EQ(cb().messages[0].iDisplayMode, 1);

    // Another process that opens the file as the program does is refused the same way.
    EXPECT_TRUE(fAnotherOpenerIsRefused()) << "the other process could open the model";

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
    EXPECT_EQ(cb().MessageIds(), (std::vector<int>{kMsgLockFailed, kMsgSaveFailed}));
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
        TestFileSystem::Op eOp;
        const char* pszPath; // a part of the path of the step that fails
        bool fBackup;        // the step comes only once the open copy exists
    };
    const Case aCases[] = {
        {"writing the shadow", TestFileSystem::OP_WRITE, ".shd", false},
        {"the open copy", TestFileSystem::OP_WRITE, ".opn", false},
        {"the backup", TestFileSystem::OP_WRITE, ".bak", true},
        {"the rename", TestFileSystem::OP_RENAME, ".shd -> ", false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        NewModel();
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        Fill();
        ASSERT_TRUE(SaveAs());
        ASSERT_TRUE(Reopen());
        if (c.fBackup) {
            ASSERT_TRUE(mdl().fSave(0, 0));
        }
        std::string strBefore = ReadFileBytes(strPath);
        ASSERT_TRUE(NewObj("Late"));
        SetPropText(Find("Customer"), LP_NARRATIVE, "Changed.");
        cb().messages.clear();

        TestFileSystem fs;
        fs.FailFirst(c.eOp, c.pszPath);
        mdl().SetFileSystem(fs);
        EXPECT_FALSE(mdl().fSave(0, 0));
        mdl().SetFileSystem(RyDefaultFileSystem());
        EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgSaveFailed});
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

TEST_F(ModelSaveTest, ASaveWhoseFolderSyncFailsWithEverythingAfterItKeepsTheModelHeldAndWhole)
{
    Fill();
    ASSERT_TRUE(SaveAs());
    ASSERT_TRUE(Reopen());
    ASSERT_TRUE(mdl().fSave(0, 0)); // the open copy exists
    ASSERT_TRUE(NewObj("Late"));
    SetPropText(Find("Customer"), LP_NARRATIVE, "Changed.");
    JnOSFile copy(dir.File("expected.mdl").c_str());
    ASSERT_TRUE(mdl().SaveAfterRmtGen(copy));
    std::string strNew = ReadFileBytes(copy.Path());
    ASSERT_TRUE(copy.Delete());
    cb().messages.clear();

    // The disk goes at the sync of the model's folder, after the new model took its name:
    // the old one cannot be put back.
    TestFileSystem fs;
    fs.FailFirst(TestFileSystem::OP_SYNCDIR, "orders.mdl", true);
    mdl().SetFileSystem(fs);
    EXPECT_FALSE(mdl().fSave(0, 0));
    mdl().SetFileSystem(RyDefaultFileSystem());
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgSaveFailed});
    EXPECT_EQ(ReadFileBytes(strPath), strNew);
    EXPECT_TRUE(mdl().fHasBeenChanged());

    // The model holds the file that bears its name: no other process opens it.
    EXPECT_STREQ(mdl().pszLockedFile(), strPath.c_str());
    EXPECT_TRUE(fAnotherOpenerIsRefused()) << "the other process could open the model";

    // Its narratives read what they held, and the retry writes the model whole.
    EXPECT_EQ(PropText(Find("Customer"), LP_NARRATIVE), "Changed.");
    EXPECT_EQ(PropText(Find("Customer"), LP_TEXT), "Checked in March.");
    EXPECT_EQ(PropText(Find("Order"), LP_NARRATIVE), "What a customer buys.");
    cb().messages.clear();
    ASSERT_TRUE(mdl().fSave(0, 0));
    EXPECT_TRUE(cb().messages.empty());
    EXPECT_EQ(ReadFileBytes(strPath), strNew);
    EXPECT_FALSE(Exists(strPath + ".shd.old"));
    ASSERT_TRUE(Reopen());
    EXPECT_EQ(PropText(Find("Customer"), LP_NARRATIVE), "Changed.");
    EXPECT_EQ(PropText(Find("Customer"), LP_TEXT), "Checked in March.");
    EXPECT_EQ(PropText(Find("Order"), LP_NARRATIVE), "What a customer buys.");
}

TEST_F(ModelSaveTest, WhatStoppedSavesLeftIsRemovedByTheNextSaveOrOpen)
{
    Fill();
    ASSERT_TRUE(SaveAs());
    ASSERT_TRUE(Reopen());
    ASSERT_TRUE(mdl().fSave(0, 0)); // the open copy exists
    // A writer stopped before it finished leaves a file only its user may read.
    auto Leave = [this](const char* pszName, mode_t mode) {
        WriteFileBytes(dir.File(pszName), "partial");
        chmod(dir.File(pszName).c_str(), mode);
    };
    const char* const apszLeft[] = {"orders.opn.tarn~a1B2c3", "orders.bak.tarn~Zz9Yy8", "orders.mdl.shd.old",
                                    "orders.mdl.shd.old.tarn~Qq1Ww2"};
    for (const char* psz : apszLeft) Leave(psz, 0600);
    // Not left by a stopped save: a file of the user's that looks like one, and one that
    // a living writer holds.
    Leave("orders.opn.backup", 0644);
    Leave("orders.bak.tarn~Held01", 0600);
    int fdHeld = open(dir.File("orders.bak.tarn~Held01").c_str(), O_RDONLY);
    ASSERT_GE(fdHeld, 0);
    ASSERT_EQ(flock(fdHeld, LOCK_EX), 0);

    ASSERT_TRUE(NewObj("Late"));
    ASSERT_TRUE(mdl().fSave(0, 0));
    for (const char* psz : apszLeft) EXPECT_FALSE(Exists(dir.File(psz))) << psz;
    EXPECT_EQ(ReadFileBytes(dir.File("orders.opn.backup")), "partial");
    EXPECT_TRUE(Exists(dir.File("orders.bak.tarn~Held01")));

    // Once its writer is gone, the next open removes it.
    close(fdHeld);
    Leave("orders.opn.tarn~k3K3k3", 0600);
    ASSERT_TRUE(Reopen());
    EXPECT_FALSE(Exists(dir.File("orders.bak.tarn~Held01")));
    EXPECT_FALSE(Exists(dir.File("orders.opn.tarn~k3K3k3")));
    EXPECT_TRUE(Exists(dir.File("orders.opn.backup")));
    EXPECT_TRUE(Find("Late"));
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
    TestFileSystem fs;
    fs.FailFirst(TestFileSystem::OP_WRITE, "orders4.bld");
    mdl().SetFileSystem(fs);
    EXPECT_TRUE(SaveAs(dir.File("Team Models/Orders4.MDL")));
    EXPECT_FALSE(Exists(dir.File("Team Models/orders4.bld")));
    mdl().SetFileSystem(RyDefaultFileSystem());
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

namespace {
// A model saved once and then changed, as a save finds it, with the file it replaces and
// the file it is to write. Late saves come after the one that made the open copy, so
// that theirs keeps the backup.
struct SaveCase {
    std::string strOld, strNew;
};
} // namespace

TEST_F(ModelSaveTest, ASaveFailingOrStoppedAtAnyStepOfItsFileSystemLeavesTheOldModelOrTheNew)
{
    auto Prepare = [&](bool fLate, SaveCase& sc) {
        NewModel();
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        Fill();
        ASSERT_TRUE(SaveAs());
        if (fLate) {
            ASSERT_TRUE(NewObj("Between"));
            ASSERT_TRUE(mdl().fSave(0, 0));
        }
        sc.strOld = ReadFileBytes(strPath);
        ASSERT_TRUE(NewObj("Late"));
        SetPropText(Find("Customer"), LP_NARRATIVE, "Changed.");
        // The copy for a remote generation writes what the save will, and changes nothing.
        JnOSFile copy(dir.File("expected.mdl").c_str());
        ASSERT_TRUE(mdl().SaveAfterRmtGen(copy));
        sc.strNew = ReadFileBytes(copy.Path());
        ASSERT_TRUE(copy.Delete());
        cb().messages.clear();
    };
    for (bool fLate : {false, true}) {
        SCOPED_TRACE(fLate ? "a later save" : "the first save after opening");
        SaveCase sc;
        Prepare(fLate, sc);
        ASSERT_NE(sc.strOld, sc.strNew);
        std::vector<TestFileSystem::Step> steps;
        {
            TestFileSystem fs;
            mdl().SetFileSystem(fs);
            ASSERT_TRUE(mdl().fSave(0, 0));
            mdl().SetFileSystem(RyDefaultFileSystem());
            steps = fs.Steps();
        }
        ASSERT_EQ(ReadFileBytes(strPath), sc.strNew);
        for (auto eOp : {TestFileSystem::OP_WRITE, TestFileSystem::OP_FLUSH, TestFileSystem::OP_CLOSE,
                         TestFileSystem::OP_SYNC, TestFileSystem::OP_RENAME, TestFileSystem::OP_SYNCDIR}) {
            EXPECT_TRUE(std::any_of(steps.begin(), steps.end(), [&](const auto& st) { return st.eOp == eOp; }))
                << TestFileSystem::OpName(eOp);
        }

        for (size_t i = 0; i < steps.size(); ++i) {
            const TestFileSystem::Step& step = steps[i];
            SCOPED_TRACE("step " + std::to_string(i) + ": " + TestFileSystem::OpName(step.eOp) + " " + step.strPath);
            // Steps that may fail without failing the save: a second name for the old model
            // has another way, and removing one that is left over is tidying up.
            auto MayFail = [](const TestFileSystem::Step& st) {
                return st.eOp == TestFileSystem::OP_LINK || st.eOp == TestFileSystem::OP_REMOVE;
            };
            bool fOnlyTidying = std::all_of(steps.begin() + static_cast<std::ptrdiff_t>(i), steps.end(),
                                            [](const auto& st) { return st.eOp == TestFileSystem::OP_REMOVE; });

            // That step fails once; then that step and every one after it, as a disk that
            // dies: the save says so, and the model keeps its file and what it reads.
            for (bool fFromThen : {false, true}) {
                SCOPED_TRACE(fFromThen ? "failing from then on" : "failing once");
                Prepare(fLate, sc);
                TestFileSystem fs;
                if (fFromThen)
                    fs.FailFrom(static_cast<int>(i));
                else
                    fs.FailAt(static_cast<int>(i));
                mdl().SetFileSystem(fs);
                int fSaved = mdl().fSave(0, 0);
                mdl().SetFileSystem(RyDefaultFileSystem());
                if (fFromThen ? !fOnlyTidying : !MayFail(step)) {
                    EXPECT_FALSE(fSaved);
                }
                std::string strAfter = ReadFileBytes(strPath);
                if (fSaved) {
                    EXPECT_EQ(strAfter, sc.strNew);
                    EXPECT_TRUE(cb().messages.empty());
                } else {
                    // Only a disk that fails from then on can keep the new model from being
                    // put back.
                    if (fFromThen) {
                        EXPECT_TRUE(strAfter == sc.strOld || strAfter == sc.strNew);
                    } else {
                        EXPECT_EQ(strAfter, sc.strOld);
                        EXPECT_FALSE(Exists(strPath + ".shd"));
                        EXPECT_FALSE(Exists(strPath + ".shd.old"));
                    }
                    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgSaveFailed});
                    EXPECT_TRUE(mdl().fHasBeenChanged());
                    EXPECT_EQ(PropText(Find("Customer"), LP_NARRATIVE), "Changed.");
                    EXPECT_EQ(PropText(Find("Customer"), LP_TEXT), "Checked in March.");
                    EXPECT_EQ(PropText(Find("Order"), LP_NARRATIVE), "What a customer buys.");
                }
                // Either way the model holds the file that bears its name.
                EXPECT_STREQ(mdl().pszLockedFile(), strPath.c_str());
                JnLocalModelLock other;
                EXPECT_FALSE(other.LockFile(strPath.c_str()));
                // With the disk back, the next save writes the model whole.
                ASSERT_TRUE(mdl().fSave(0, 0));
                EXPECT_EQ(ReadFileBytes(strPath), sc.strNew);
            }

            // The power goes after that step: the disk keeps only what was put on it, and
            // the model opens as it was or as saved.
            Prepare(fLate, sc);
            TestFileSystem fs;
            fs.CrashAfter(static_cast<int>(i));
            mdl().SetFileSystem(fs);
            mdl().fSave(0, 0);
            mdl().SetFileSystem(RyDefaultFileSystem());
            Close();
            fs.Restart();
            std::string strAfter = ReadFileBytes(strPath);
            EXPECT_TRUE(strAfter == sc.strOld || strAfter == sc.strNew)
                << "the model file holds " << strAfter.size() << " bytes, neither model";
            EXPECT_TRUE(Reopen());
        }
    }
}

TEST_F(ModelSaveTest, ASaveThatCannotWriteItsLastBytesFailsAndKeepsTheOldModel)
{
    Fill();
    ASSERT_TRUE(SaveAs());
    ASSERT_TRUE(Reopen());
    ASSERT_TRUE(mdl().fSave(0, 0)); // the open copy exists
    std::string strOld = ReadFileBytes(strPath);
    ASSERT_TRUE(NewObj("Late"));
    SetPropText(Find("Order"), LP_NARRATIVE, std::string(2000, 'o').c_str());
    JnOSFile copy(dir.File("expected.mdl").c_str());
    ASSERT_TRUE(mdl().SaveAfterRmtGen(copy));
    auto nNew = static_cast<rlim_t>(copy.GetSize());
    ASSERT_TRUE(copy.Delete());
    // The file system refuses the bytes past a size; the backup and the settings fit.
    for (rlim_t nShort : {1, 100, 300}) {
        SCOPED_TRACE(std::to_string(nShort) + " bytes short");
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit;
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = nNew - nShort;
            setrlimit(RLIMIT_FSIZE, &limit);
            int fSaved = mdl().fSave(0, 0);
            bool fKept = ReadFileBytes(strPath) == strOld && !Exists(strPath + ".shd") && mdl().fHasBeenChanged();
            _exit(fSaved ? 1 : fKept ? 0 : 2);
        }
        int iStatus = 0;
        waitpid(pid, &iStatus, 0);
        ASSERT_TRUE(WIFEXITED(iStatus));
        EXPECT_EQ(WEXITSTATUS(iStatus), 0) << "1: the save said it succeeded; 2: the old model is gone";
    }
    ASSERT_TRUE(mdl().fSave(0, 0));
    ASSERT_TRUE(Reopen());
    EXPECT_EQ(PropText(Find("Order"), LP_NARRATIVE), std::string(2000, 'o'));
}

TEST_F(ModelSaveTest, NoOtherProcessGetsTheModelWhileItIsSavedAgainAndAgain)
{
    Fill();
    ASSERT_TRUE(SaveAs());
    ASSERT_TRUE(Reopen());
    int aiStop[2], aiResult[2];
    ASSERT_EQ(pipe(aiStop), 0);
    ASSERT_EQ(pipe(aiResult), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Opens the model as the program does, over and over, until the saver is done.
        close(aiStop[1]);
        close(aiResult[0]);
        fcntl(aiStop[0], F_SETFL, O_NONBLOCK);
        int aiCounts[2] = {}; // opened, tried
        char c;
        while (read(aiStop[0], &c, 1) < 0 && errno == EAGAIN) {
            cb().messages.clear();
            std::unique_ptr<JnLocalMdl> pOther(JnLocalMdl::pkOpen(strPath.c_str()));
            if (pOther) ++aiCounts[0];
            ++aiCounts[1];
        }
        _exit(write(aiResult[1], aiCounts, sizeof aiCounts) == sizeof aiCounts ? 0 : 1);
    }
    close(aiStop[0]);
    close(aiResult[1]);
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(NewObj(("Saved " + std::to_string(i)).c_str()));
        ASSERT_TRUE(mdl().fSave(0, 0)) << "save " << i;
    }
    close(aiStop[1]);
    int aiCounts[2] = {};
    ASSERT_EQ(read(aiResult[0], aiCounts, sizeof aiCounts), static_cast<ssize_t>(sizeof aiCounts));
    close(aiResult[0]);
    int iStatus = 0;
    waitpid(pid, &iStatus, 0);
    EXPECT_GT(aiCounts[1], 100);
    EXPECT_EQ(aiCounts[0], 0) << "the other process opened the model " << aiCounts[0] << " times in " << aiCounts[1];
    // The saver still holds its model.
    EXPECT_STREQ(mdl().pszLockedFile(), strPath.c_str());
    JnLocalModelLock other;
    EXPECT_FALSE(other.LockFile(strPath.c_str()));
    EXPECT_TRUE(cb().messages.empty());
}

TEST_F(ModelSaveTest, APlainCopyForARemoteGenerationLeavesTheOpenModelAsItWas)
{
    Fill();
    ASSERT_TRUE(SaveAs());
    ASSERT_TRUE(Reopen());
    // One narrative read from the model file, one changed since and read from the
    // temporary property file, and a new object.
    ASSERT_TRUE(NewObj("Late"));
    SetPropText(Find("Order"), LP_NARRATIVE, "Changed since opening.");
    ASSERT_TRUE(mdl().fHasBeenChanged());

    JnOSFile remote(dir.File("remote.mdl").c_str());
    ASSERT_TRUE(mdl().SaveAfterRmtGen(remote));
    EXPECT_EQ(PropText(Find("Customer"), LP_NARRATIVE), "Someone who buys.");
    EXPECT_EQ(PropText(Find("Customer"), LP_TEXT), "Checked in March.");
    EXPECT_EQ(PropText(Find("Order"), LP_NARRATIVE), "Changed since opening.");
    // Closing still asks to save.
    EXPECT_TRUE(mdl().fHasBeenChanged());
    EXPECT_STREQ(mdl().ModelPath(), strPath.c_str());

    // The next save writes what the copy holds, and the model opens with it.
    ASSERT_TRUE(mdl().fSave(0, 0));
    EXPECT_EQ(ReadFileBytes(strPath), ReadFileBytes(remote.Path()));
    ASSERT_TRUE(Reopen());
    EXPECT_TRUE(Find("Late"));
    EXPECT_EQ(PropText(Find("Customer"), LP_NARRATIVE), "Someone who buys.");
    EXPECT_EQ(PropText(Find("Order"), LP_NARRATIVE), "Changed since opening.");
}

TEST_F(ModelSaveTest, ACopiedFolderKeepsToItsOwnGroupModelAndAWholePathStillOpens)
{
    ASSERT_TRUE(NewObj("A"));
    struct Case {
        std::string strGroup;  // the group model's path at the save
        std::string strStored; // in the model file
        std::string strCopied; // read by the copy in "copy/"
    };
    const std::string strCopy = dir.File("copy/orders.mdl");
    for (const Case& c : {Case{dir.File("ORDERS"), "ORDERS", dir.File("copy/ORDERS")},
                          Case{dir.File("team/ORDERS"), "team/ORDERS", dir.File("copy/team/ORDERS")},
                          // The whole path, as every model stored it before.
                          Case{"/srv/models/ORDERS", "/srv/models/ORDERS", "/srv/models/ORDERS"}}) {
        SCOPED_TRACE(c.strGroup);
        mdl().Info()->szGrpMdlPath[0] = '\0';
        mdl().setGroupModelPath(c.strGroup.c_str());
        ASSERT_TRUE(SaveAs());
        EXPECT_EQ(mdl().JNModelPath(), c.strGroup);
        ASSERT_TRUE(Reopen());
        EXPECT_EQ(mdl().Info()->szGrpMdlPath, c.strStored);
        EXPECT_EQ(mdl().JNModelPath(), c.strGroup);
        EXPECT_EQ(std::string(pszGetBuildOption("Group Model Paths", strPath.c_str(), "<none>")), c.strStored);
        // The folder copied elsewhere, the model file as it is.
        Close();
        std::filesystem::create_directories(dir.File("copy"));
        std::filesystem::copy_file(strPath, strCopy, std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(Reopen(strCopy));
        EXPECT_EQ(mdl().JNModelPath(), c.strCopied);
        ASSERT_TRUE(Reopen());
    }
}

namespace {
TEST_F(ModelSaveTest, ThreeUnchangedOpenAndSavesGiveTheSameBytes)
{
    // Objects of one bucket of their type's table, which a load puts in the other order.
    const int nBuckets = pk_TYPE_Entity->Objects().Buckets();
    for (int i = 0; i < nBuckets + 3; ++i) ASSERT_TRUE(NewObj(("E" + std::to_string(i)).c_str()));
    JnObj* pFirst = Find("E0");
    ASSERT_TRUE(pFirst && pFirst->SaveFromBuf(LP_NARRATIVE, "first", 5));
    JnObj* pBucketMate = Find(("E" + std::to_string(nBuckets)).c_str());
    ASSERT_TRUE(pBucketMate && pBucketMate->SaveFromBuf(LP_NARRATIVE, "mate", 4));
    ASSERT_TRUE(SaveAs());
    std::vector<std::string> files;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Reopen());
        ASSERT_TRUE(mdl().fSave(0, 0));
        files.push_back(ReadFileBytes(strPath));
    }
    EXPECT_TRUE(files[0] == files[1]);
    EXPECT_TRUE(files[1] == files[2]);
}

TEST_F(ModelSaveTest, TheGroupModelPathFieldIsZeroBehindItsTerminator)
{
    // Saved beside its group model's folder, then into that folder's parent: the stored path,
    // relative to the model, gets shorter, and nothing of the longer one stays behind it.
    constexpr size_t kFieldAt = 1968 + 6922;
    std::filesystem::create_directories(dir.File("deep/er/team"));
    RyPutFieldText(mdl().Info()->szGrpMdlPath, sizeof mdl().Info()->szGrpMdlPath, "");
    mdl().setGroupModelPath(dir.File("deep/er/team").c_str());
    ASSERT_TRUE(SaveAs(dir.File("orders.mdl")));
    const std::string strLong = ReadFileBytes(dir.File("orders.mdl")).substr(kFieldAt, 80);
    EXPECT_EQ(strLong.substr(0, strLong.find('\0')), "deep/er/team");
    ASSERT_TRUE(SaveAs(dir.File("deep/er/orders.mdl")));
    const std::string strShort = ReadFileBytes(dir.File("deep/er/orders.mdl")).substr(kFieldAt, 80);
    EXPECT_EQ(strShort, std::string("team") + std::string(76, '\0'));
}
} // namespace
