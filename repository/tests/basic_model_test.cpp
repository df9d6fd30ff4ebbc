// The model store base: the surrogate counter, changes, path and title, the open
// sequence and the version checks of the model file.
#include "repository/lclmdl/jnbasicmdl.h"
#include "repository/lclmdl/jnmdlfile.h"

#include "platform/ryutil/jnfilehist.h"
#include "testsupport/metamodel.h"
#include "testsupport/tempdir.h"
#include "testsupport/testapp.h"
#include "resources/ids/objects.h"
#include "resources/ids/repository.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>

namespace {
// A store whose load succeeds or fails as told, and counts how often it ran.
class CountingModel : public JnBasicMDL {
public:
    int LoadModel(JnMDLFile* pFile) override
    {
        ++iLoads;
        fFileOpen = pFile && pFile->fIsOpen();
        return fLoadResult;
    }
    int iLoads = 0;
    int fFileOpen = 0;
    int fLoadResult = 1;
};

// A model file of the given version digits (and, when given, another signature).
std::string WriteModelFile(const TempDir& dir, const char* pszName, const char* pszVersion,
                           const char* pszSignature = nullptr)
{
    std::string strPath = dir.File(pszName);
    {
        JnMDLFile file(strPath.c_str(), IO_WRITE);
    }
    std::string bytes = ReadFileBytes(strPath);
    std::memset(bytes.data() + 22, 0, 42);
    std::memcpy(bytes.data() + 22, pszVersion, std::strlen(pszVersion));
    if (pszSignature) std::memcpy(bytes.data(), pszSignature, std::strlen(pszSignature));
    WriteFileBytes(strPath, bytes);
    return strPath;
}
} // namespace

TEST(BasicModel, SurrogatesCountDownFromTheLowWaterMark)
{
    JnBasicMDL mdl;
    EXPECT_EQ(mdl.surGetSurrogate(), 0);
    EXPECT_EQ(mdl.NextSurrogate(), -1);
    EXPECT_EQ(mdl.NextSurrogate(), -2);
    mdl.LowWater(-40);
    EXPECT_EQ(mdl.NextSurrogate(), -41);
    mdl.LowWater(-3);
    EXPECT_EQ(mdl.NextSurrogate(), -42);
    mdl.ResetLowSur(-7);
    EXPECT_EQ(mdl.NextSurrogate(), -8);

    EXPECT_FALSE(mdl.fHasBeenChanged());
    mdl.SetChanged();
    mdl.SetChanged();
    EXPECT_EQ(mdl.ChangeCount(), 2);
    EXPECT_TRUE(mdl.fHasBeenChanged());
    mdl.ClearChanged();
    EXPECT_FALSE(mdl.fHasBeenChanged());
    EXPECT_EQ(mdl.ChangeCount(), 2);
}

TEST(BasicModel, SetModelMakesThePathAbsoluteAndTakesTheTitle)
{
    TestApplication app;
    char szCwd[RY_MAX_PATH];
    ASSERT_TRUE(getcwd(szCwd, sizeof szCwd));
    struct Case {
        std::string strIn, strPath, strTitle;
    } cases[] = {
        {"models/orders.mdl", std::string(szCwd) + "/models/orders.mdl", "orders"},
        {"/srv/a/../models/SALES.MDL", "/srv/models/SALES.MDL", "SALES"},
        {"\\\\server\\share\\M1.mdl", "\\\\server\\share\\M1.mdl", "M1"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        JnBasicMDL mdl;
        mdl.SetNewModel();
        mdl.SetModel(c.strIn.c_str());
        EXPECT_EQ(std::string(mdl.ModelPath()), c.strPath) << c.strIn;
        EXPECT_EQ(std::string(mdl.Title()), c.strTitle) << c.strIn;
        EXPECT_EQ(std::string(mdl.ModelName()), c.strTitle) << c.strIn;
        // Any path but an empty one makes the model one that has a file.
        EXPECT_EQ(mdl.fIsNewModel() != 0, c.strIn.empty()) << c.strIn;
    }
    AssertRecorder asserts;
    JnBasicMDL mdl;
    mdl.SetModel(nullptr);
    EXPECT_EQ(asserts.failures().size(), 1u);
}

TEST(BasicModel, OpeningNeedsALoadedMetamodel)
{
    TestApplication app;
    TempDir dir;
    std::string strPath = WriteModelFile(dir, "m.mdl", "721");
    CountingModel mdl;
    EXPECT_EQ(mdl.fOpen(strPath.c_str(), 0), 0);
    EXPECT_EQ(mdl.iLoads, 0);

    TempDir tables;
    auto pMeta = LoadTypeFileText(app, tables, "Type 1 SBJ SubjectArea\n");
    ASSERT_FALSE(pMeta->Loaded());
    EXPECT_EQ(mdl.fOpen(strPath.c_str(), 0), 0);
    EXPECT_EQ(mdl.iLoads, 0);
    app.pkMetaData = nullptr;
}

class BasicModelOpen : public MetamodelTest {
protected:
    TempDir dir;
    CountingModel mdl;
    RecordingCallbacks& cb() { return app.callbacks(); }
};

TEST_F(BasicModelOpen, OpensLoadsAndRemembersTheFile)
{
    std::string strPath = WriteModelFile(dir, "orders.mdl", "721");
    EXPECT_EQ(mdl.fOpen(strPath.c_str(), 0), 1);
    EXPECT_EQ(mdl.iLoads, 1);
    EXPECT_TRUE(mdl.fFileOpen);
    EXPECT_EQ(mdl.iGetVerNo(), 721);
    EXPECT_STREQ(mdl.Title(), "orders");
    EXPECT_STREQ(JnGetLastFile(0), strPath.c_str());
    EXPECT_EQ(mdl.fUpVerNoOK(), 1);
    EXPECT_TRUE(cb().questions.empty());
    EXPECT_TRUE(cb().messages.empty());

    // A new model and a batch build leave the history alone.
    JnClearFileLst();
    std::string strOther = WriteModelFile(dir, "other.mdl", "721");
    CountingModel fresh;
    EXPECT_EQ(fresh.fOpen(strOther.c_str(), 1), 1);
    EXPECT_TRUE(fresh.fIsNewModel());
    EXPECT_STREQ(JnGetLastFile(0), strPath.c_str());
    cb().fBatchBuild = 1;
    CountingModel batch;
    EXPECT_EQ(batch.fOpen(strOther.c_str(), 0), 1);
    EXPECT_STREQ(JnGetLastFile(0), strPath.c_str());
}

TEST_F(BasicModelOpen, AFailedLoadOrAMissingFileFails)
{
    std::string strPath = WriteModelFile(dir, "orders.mdl", "721");
    mdl.fLoadResult = 0;
    EXPECT_EQ(mdl.fOpen(strPath.c_str(), 0), 0);
    EXPECT_EQ(mdl.iLoads, 1);
    EXPECT_STREQ(JnGetLastFile(0), "");

    CountingModel missing;
    EXPECT_EQ(missing.fOpen(dir.File("none.mdl").c_str(), 0), 0);
    EXPECT_EQ(missing.iLoads, 0);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgModelNotFound});
}

TEST_F(BasicModelOpen, VersionChecksRejectOldNewerAndForeignFiles)
{
    struct Case {
        const char* pszVersion;
        const char* pszSignature;
        int fOpens;
        int iMsg; // 0 for none
    } cases[] = {
        {"721", nullptr, 1, 0},
        {"300", nullptr, 1, 0},
        {"299", nullptr, 0, kMsgTooOld},
        {"722", nullptr, 0, kMsgUpgraded},
        {"721", "@@@JNMODELDATABASE@@@w", 1, 0},
        {"721", "@@@JNMODELDATABASE@@X", 0, kMsgNotALocalModel},
        {"721", "PK\x03\x04", 0, kMsgNotALocalModel},
    };
    for (const Case& c : cases) {
        cb().messages.clear();
        std::string strPath = WriteModelFile(dir, "v.mdl", c.pszVersion, c.pszSignature);
        CountingModel model;
        EXPECT_EQ(model.fOpen(strPath.c_str(), 0), c.fOpens) << c.pszVersion;
        EXPECT_EQ(model.iLoads, c.fOpens) << c.pszVersion;
        if (c.iMsg == 0) {
            EXPECT_TRUE(cb().messages.empty()) << c.pszVersion;
            continue;
        }
        ASSERT_EQ(cb().MessageIds(), std::vector<int>{c.iMsg}) << c.pszVersion;
        EXPECT_EQ(cb().messages[0].iDisplayMode, 1);
        std::string strText = cb().messages[0].strText;
        if (c.iMsg == kMsgTooOld)
            EXPECT_EQ(strText, "E-LCL-1738:Local Model, '" + strPath +
                                   "' was last saved by QZ Tarn Version '299'. This Version, '721', cannot open "
                                   "models older than V '300'.\nFollow upgrade instructions, or call QZ Tarn "
                                   "Product Support.");
        else if (c.iMsg == kMsgUpgraded)
            EXPECT_EQ(strText, "E-GNL-1443:Local Model, " + strPath +
                                   ", has been upgraded to QZ Tarn Version 722, and cannot be opened with Version 721");
        else
            EXPECT_EQ(strText, "E-SYS-1049:'" + strPath + "' is not a valid local model");
    }
    // A header cut short is no local model either.
    cb().messages.clear();
    std::string strShort = dir.File("short.mdl");
    WriteFileBytes(strShort, "@@@JNMODELDATABASE@@@v721");
    CountingModel shortModel;
    EXPECT_EQ(shortModel.fOpen(strShort.c_str(), 0), 0);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgNotALocalModel});
}

TEST_F(BasicModelOpen, AnOlderFileAsksBeforeItIsUsed)
{
    std::string strPath = WriteModelFile(dir, "old.mdl", "300");
    ASSERT_EQ(mdl.fOpen(strPath.c_str(), 0), 1);
    for (int fAnswer : {1, 0}) {
        cb().questions.clear();
        cb().yesNoAnswers = {fAnswer};
        EXPECT_EQ(mdl.fUpVerNoOK(), fAnswer);
        ASSERT_EQ(cb().questions.size(), 1u);
        const RecordedQuestion& q = cb().questions[0];
        EXPECT_EQ(q.fStop, 0);
        EXPECT_EQ(q.strCaption, "Local Model Version");
        EXPECT_EQ(q.strText, "Your copy of QZ Tarn ( V721 ) is later than local model, '" + strPath +
                                 "' ( V300 ).\n\nYou can open and read it, but saving will make it impossible to use "
                                 "with earlier copies of QZ Tarn.");
        EXPECT_EQ(q.strText2, " Continue? ");
    }
}
