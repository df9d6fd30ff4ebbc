// The model build file beside the sample, the build options loaded from it, and the batch
// that generates the sample in process.
#include "program/tests/sample_fixture.h"

#include "testsupport/testapp.h"

#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/rytypes.h"
#include "repository/utils/rycallbacks.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/dbfgen.h"
#include "resources/ids/gendriver.h"
#include "resources/ids/generate.h"
#include "resources/ids/genrun.h"
#include "resources/ids/groupmodel.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

namespace {
// Counts, through the kernel, how often a file of a folder was given new content: renamed
// over, or written in place and closed.
class FileWrites {
public:
    FileWrites(const std::string& strFolder, std::string strName) : m_strName(std::move(strName))
    {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0) inotify_add_watch(m_fd, strFolder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    FileWrites(const FileWrites&) = delete;
    FileWrites& operator=(const FileWrites&) = delete;
    ~FileWrites()
    {
        if (m_fd >= 0) close(m_fd);
    }
    bool fWatching() const { return m_fd >= 0; }
    // The writes since the last count.
    int iCount()
    {
        int n = 0;
        alignas(inotify_event) char buf[64 * 1024];
        ssize_t iRead;
        while ((iRead = read(m_fd, buf, sizeof buf)) > 0) {
            for (char* p = buf; p < buf + iRead;) {
                auto* pEvent = reinterpret_cast<inotify_event*>(p);
                p += sizeof(inotify_event) + pEvent->len;
                if (!pEvent->len || m_strName != pEvent->name) continue;
                // A file renamed over the name and then closed is one write.
                bool fMoved = pEvent->mask & IN_MOVED_TO;
                if (fMoved || !m_fLastMoved) ++n;
                m_fLastMoved = fMoved;
            }
        }
        return n;
    }

private:
    std::string m_strName;
    int m_fd = -1;
    bool m_fLastMoved = false;
};

std::string BuildFilePath(JnProgramApp& app)
{
    char szPath[RY_MAX_PATH] = "x";
    return app.pkCallbacks->pszGetBuildFilePath(szPath);
}
} // namespace

using BuildFileTest = SampleTest;

TEST_F(BuildFileTest, TheBuildFileIsTheModelsPathWithItsExtension)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    ASSERT_NE(pApp->pkLocalMdl, nullptr);
    EXPECT_EQ(BuildFilePath(*pApp), BuildFile());
    pApp->pkMainFrame->DeleteLocalMDL();
    EXPECT_EQ(BuildFilePath(*pApp), "");
    pApp->ExitInstance();
}

TEST_F(BuildFileTest, AMissingBuildFileIsCopiedFromTheDefaultBuildProfile)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    TempDir program;
    RySetProgramDir(program.path().c_str());
    std::remove(BuildFile().c_str());
    // Without a default profile there is no build file, and no build options.
    EXPECT_EQ(BuildFilePath(*pApp), "");
    EXPECT_EQ(pApp->pkCallbacks->pkGetBuildOptions(), nullptr);
    EXPECT_EQ(pApp->pkErrStore->GetLastErrorId(), kMsgNoBuildFile);
    EXPECT_FALSE(std::filesystem::exists(BuildFile()));

    const std::string strDefault = "; the product's build settings\n[Options]\nRelease=550\n";
    WriteFileBytes(program.File("Tarn.bld"), strDefault);
    EXPECT_EQ(BuildFilePath(*pApp), BuildFile());
    // Names no allocator's parameters file: the copy allocates no names.
    EXPECT_EQ(ReadFileBytes(BuildFile()), strDefault + "[Name allocation]\nEnabled=0\n");
    EXPECT_NE(pApp->pkCallbacks->pkGetBuildOptions(), nullptr);
    pApp->ExitInstance();
}

TEST_F(BuildFileTest, TheBuildOptionsAreReadOnceUntilReloadedOrTheModelCloses)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    TempDir program;
    RySetProgramDir(program.path().c_str());
    RyRepositoryDllCallbacks* pCb = pApp->pkCallbacks;
    JnBuildOptions* pOptions = pCb->pkGetBuildOptions();
    ASSERT_NE(pOptions, nullptr);
    EXPECT_EQ(pCb->pkGetBuildOptions(), pOptions);

    // Kept while loaded; a reload reads the build file again.
    const std::string strBuild = ReadFileBytes(BuildFile());
    std::remove(BuildFile().c_str());
    EXPECT_EQ(pCb->pkGetBuildOptions(), pOptions);
    EXPECT_EQ(pCb->pkReloadBuildOptions(), nullptr);
    EXPECT_EQ(pApp->pkErrStore->GetLastErrorId(), kMsgNoBuildFile);
    WriteFileBytes(BuildFile(), strBuild);
    EXPECT_NE(pCb->pkReloadBuildOptions(), nullptr);

    // Closing the model releases them.
    pApp->pkMainFrame->DeleteLocalMDL();
    EXPECT_EQ(pCb->pkGetBuildOptions(), nullptr);
    pApp->ExitInstance();
}

TEST_F(BuildFileTest, AGenBatchWritesTheBuildFileAtMostTwiceAndAFullOneNotAtAll)
{
    FileWrites writes(m_dir.path(), "ORDERS.bld");
    ASSERT_TRUE(writes.fWatching());
    // The sample's build file lacks the defaults the build options add: they are written.
    const std::string strBefore = ReadFileBytes(BuildFile());
    const std::string strModel = ReadFileBytes(Model());
    for (int iRun : {1, 2}) {
        SCOPED_TRACE(iRun);
        // The batch removes the model it saved as "ORDERS.RMC": each run has its copy.
        WriteFileBytes(Model(), strModel);
        auto pApp = MakeApp({Model(), "gen"});
        EXPECT_FALSE(pApp->InitInstance());
        // The warnings: Check Order passes 4 occurrences for 10 (W-BLD-1715), and the Java
        // Check Stock and the C# Quote Order call the Windows C++ Price Line, which their runs
        // cannot (GNL58500); Edit Order's call of Edit Customer is bound (no W-ACT-1140).
        EXPECT_EQ(pApp->pkErrStore->lGetError(), 0);
        EXPECT_EQ(CountStoredMessages(*pApp, "BLD1715"), 1);
        EXPECT_EQ(CountStoredMessages(*pApp, "GNL58500"), 2);
        EXPECT_EQ(CountStoredMessages(*pApp, "ACT1140"), 0);
        EXPECT_EQ(pApp->pkErrStore->lGetWarning(), 3);
        pApp->ExitInstance();
        int iWrites = writes.iCount();
        // The build options' defaults and those the list reads on its first opening.
        EXPECT_LE(iWrites, 4);
        if (iRun == 1) {
            EXPECT_GE(iWrites, 1);
        } else {
            EXPECT_EQ(iWrites, 0) << "the second batch finds every key";
        }
    }
    const std::string strAfter = ReadFileBytes(BuildFile());
    // The file's lines stay in their order; keys are added.
    std::istringstream before(strBefore), after(strAfter);
    std::string strWanted;
    int fAllKept = 1;
    while (fAllKept && std::getline(before, strWanted)) {
        std::string strLine;
        while (std::getline(after, strLine) && strLine != strWanted) {
        }
        fAllKept = strLine == strWanted;
    }
    EXPECT_TRUE(fAllKept) << strWanted;
    EXPECT_NE(strAfter.find("sourcedir="), std::string::npos);
}

TEST_F(BuildFileTest, ABuildFileThatCannotBeWrittenIsReported)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    // A link to a file of a folder nobody can add to (not even root): it is read, but the
    // defaults cannot be written beside it.
    std::remove(BuildFile().c_str());
    std::filesystem::create_symlink("/proc/version", BuildFile());
    EXPECT_NE(pApp->pkCallbacks->pkGetBuildOptions(), nullptr);
    EXPECT_EQ(pApp->pkErrStore->GetLastErrorId(), kMsgWriteError);
    EXPECT_TRUE(std::filesystem::is_symlink(BuildFile()));
    pApp->ExitInstance();
}

TEST_F(BuildFileTest, ABatchOnTheSampleSavesItsResultWritesItsMessageLogAndRemovesTheModel)
{
    const std::string strModel = ReadFileBytes(Model());
    // "build" and any other word run Build.
    for (const char* pszMode : {"gen", "genbuild", "build", "Gen"}) {
        SCOPED_TRACE(pszMode);
        WriteFileBytes(Model(), strModel);
        std::remove(m_dir.File("ORDERS.log").c_str());
        std::remove(m_dir.File("ORDERS.RMC").c_str());
        std::filesystem::remove_all(m_dir.File("src"));
        auto pApp = MakeApp({Model(), pszMode});
        EXPECT_FALSE(pApp->InitInstance());
        EXPECT_TRUE(std::filesystem::exists(m_dir.File("ORDERS.log")));
        const int fGenerating = std::strcmp(pszMode, "gen") == 0 || std::strcmp(pszMode, "genbuild") == 0;
        // Generating writes no error and three warnings, Check Order's of its 4 occurrences
        // for 10 and the two calls of the Windows C++ Price Line from Java and C# (Edit Order's
        // call of Edit Customer is bound); the build of genbuild reports the missing data source.
        if (std::strcmp(pszMode, "gen") == 0) {
            EXPECT_EQ(pApp->pkErrStore->lGetError(), 0);
            EXPECT_EQ(CountStoredMessages(*pApp, "BLD1715"), 1);
            EXPECT_EQ(CountStoredMessages(*pApp, "GNL58500"), 2);
            EXPECT_EQ(CountStoredMessages(*pApp, "ACT1140"), 0);
            EXPECT_EQ(pApp->pkErrStore->lGetWarning(), 3);
        }
        pApp->ExitInstance();
        EXPECT_FALSE(std::filesystem::exists(Model()));
        EXPECT_TRUE(std::filesystem::exists(m_dir.File("ORDERS.RMC")));
        // The functions without a language are internal ones, which the sample leaves unmarked:
        // nothing asks about them.
        std::ifstream log(m_dir.File("ORDERS.log"));
        std::set<std::string> asked;
        std::string strLog;
        for (std::string strLine; std::getline(log, strLine);) {
            strLog += strLine + "\n";
            if (strLine.rfind("7796,", 0) == 0)
                for (const char* pszFunction : {"Edit Customer", "Edit Order", "Edit Order Lines", "Edit Product"})
                    if (strLine.find(std::string(".") + pszFunction + " before generating") != std::string::npos)
                        asked.insert(pszFunction);
        }
        EXPECT_EQ(asked.size(), 0u);
        // Build alone finds no sources on a fresh copy: it says so and ends with 4. Generate
        // and Build hands the scripts it wrote to the ODBC run, which the build file gives no
        // data source: the connection is refused and said so.
        if (!fGenerating) {
            EXPECT_EQ(pApp->iExitCode, JnProgramApp::kExitBatchFailed);
            EXPECT_NE(strLog.find("7784,"), std::string::npos) << strLog;
        }
        if (std::strcmp(pszMode, "genbuild") == 0) {
            EXPECT_NE(strLog.find(std::to_string(kMsgOdbcSourceError) + ","), std::string::npos) << strLog;
            EXPECT_EQ(pApp->iExitCode, JnProgramApp::kExitBatchFailed);
        }
    }
}

TEST_F(BuildFileTest, AResultThatCannotBeSavedKeepsTheModelAndEndsWithFour)
{
    std::filesystem::create_directory(m_dir.File("ORDERS.RMC"));
    auto pApp = MakeApp({Model(), "gen"});
    EXPECT_FALSE(pApp->InitInstance());
    EXPECT_EQ(pApp->iExitCode, JnProgramApp::kExitBatchFailed);
    pApp->ExitInstance();
    EXPECT_TRUE(std::filesystem::exists(Model()));
    std::ifstream log(m_dir.File("ORDERS.log"));
    std::string strLog((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(strLog.find("8322,"), std::string::npos) << strLog;
}

TEST_F(BuildFileTest, ANewBuildFileAllocatesNamesOnlyWhenTheDefaultsNameAnExistingParametersFile)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    TempDir program;
    const std::string strProgramDir = RyGetProgramDir();
    RySetProgramDir(program.path().c_str());
    struct Case {
        std::string strDefaults;
        std::string strEnabled;
    };
    const std::string strParms = program.File("names.prm");
    WriteFileBytes(strParms, "[Name allocation]\nModel prefix=AA\n");
    for (const Case& c : {Case{"[Options]\nRelease=721\n", "0"},
                          Case{"[Name configuration]\nParameter file=" + program.File("none.prm") + "\n", "0"},
                          Case{"[Name configuration]\nParameter file=" + strParms + "\n", "@none@"},
                          Case{"[Name allocation]\nEnabled=1\n", "1"}}) {
        SCOPED_TRACE(c.strDefaults);
        WriteFileBytes(program.File("Tarn.bld"), c.strDefaults);
        std::remove(BuildFile().c_str());
        ASSERT_EQ(BuildFilePath(*pApp), BuildFile());
        char szValue[64] = "";
        RyGetProfileString(BuildFile().c_str(), "Name allocation", "Enabled", "@none@", szValue, sizeof szValue);
        EXPECT_EQ(std::string(szValue), c.strEnabled);
    }
    pApp->ExitInstance();
    // The tests after it in this process read the program folder's own build settings.
    RySetProgramDir(strProgramDir.c_str());
}

TEST_F(BuildFileTest, TheSampleModelCopiedAloneGeneratesItsSourcesThroughTheDefaultBuildFile)
{
    // The model file alone: no build file, no group model beside it.
    std::remove(BuildFile().c_str());
    std::filesystem::remove_all(GroupModel());
    AssertRecorder asserts;
    auto pApp = MakeApp({Model(), "gen"});
    EXPECT_FALSE(pApp->InitInstance());
    EXPECT_EQ(pApp->iExitCode, JnProgramApp::kExitNormal);
    // The panels' pictures lie in no resource folder the new build file names: each is said.
    EXPECT_EQ(pApp->pkErrStore->lGetError(), CountStoredMessages(*pApp, "GNL12051"));
    EXPECT_GE(CountStoredMessages(*pApp, "BLD1618"), 1);
    pApp->ExitInstance();
    EXPECT_TRUE(asserts.failures().empty()) << asserts.failures().front().strSource;
    const std::string strLog = ReadFileBytes(m_dir.File("ORDERS.log"));
    EXPECT_EQ(strLog.find(std::to_string(kMsgNameAllocatorNotReady) + ","), std::string::npos) << strLog;
    // Every implementation of the default settings writes into the folder Gen beside the model.
    for (const char* pszFile : {"EditOrder.cpp", "EditOrder.h", "PriceLine.cpp", "ORDERS.sql", "CUSTOMER.sql",
                                "RYSYMSGF.msg", "YRYVALVF.val", "ORDERING.RTF"}) {
        SCOPED_TRACE(pszFile);
        EXPECT_GT(std::filesystem::file_size(m_dir.File(std::string("Gen/") + pszFile)), 0u);
    }
}

TEST_F(BuildFileTest, ObjectsWithoutTheirImplementationAreNamedAndNotWritten)
{
    // The program's folder with default build settings that implement nothing, and the model
    // without its build file.
    TempDir program;
    for (const auto& entry : std::filesystem::directory_iterator(RyGetProgramDir()))
        if (entry.path().filename() != "Tarn.bld")
            std::filesystem::create_symlink(entry.path(), program.File(entry.path().filename().string()));
    WriteFileBytes(program.File("Tarn.bld"), "[Options]\nRelease=721\n");
    const std::string strProgramDir = RyGetProgramDir();
    RySetProgramDir(program.path().c_str());
    std::remove(BuildFile().c_str());
    AssertRecorder asserts;
    auto pApp = MakeApp({Model(), "gen"});
    EXPECT_FALSE(pApp->InitInstance());
    EXPECT_EQ(pApp->iExitCode, JnProgramApp::kExitBatchFailed);
    pApp->ExitInstance();
    RySetProgramDir(strProgramDir.c_str());
    EXPECT_TRUE(asserts.failures().empty()) << asserts.failures().front().strSource;
    const std::string strLog = ReadFileBytes(m_dir.File("ORDERS.log"));
    EXPECT_NE(strLog.find(std::to_string(kMsgNoImplementation) + ","), std::string::npos) << strLog;
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("Gen")));
}
