// Generated files that cannot be put in place, in the program's batch on a copy of the
// bundled sample: the rename of one file of each kind fails, as the system fails it, because a
// folder stands where the file goes; the batch ends with 4 and names the file, the files of
// the same object stay as they were, and nothing the writers made beside the files is left.
// A disk that fills during the batch names each file it could not take with the system's
// reason.
#include "program/tests/sample_fixture.h"

#include "program/gen/base/jngnr.h"
#include "program/genui/batchgen.h"

#include "platform/ryutil/ryfileutil.h"
#include "testsupport/smallfilesystem.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// The temporaries of the program's naming under the folder.
std::vector<std::string> Temporaries(const std::string& strFolder)
{
    std::vector<std::string> found;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(strFolder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (fRyIsTempName(it->path().filename().string().c_str())) found.push_back(it->path().string());
    return found;
}

struct FailedWrite {
    // The file whose rename fails, under the copy's folder.
    const char* pszFile;
    // The files of the same object, which stay as they were too.
    std::vector<const char*> companions;
};

// The case by its file, in the test's name and messages.
void PrintTo(const FailedWrite& c, std::ostream* pOut) { *pOut << c.pszFile; }

const FailedWrite kFailedWrites[] = {
    // A view function's SQL strings, which its source includes.
    {"src/winc/ListCust.str", {"src/winc/ListCust.cpp", "src/winc/ListCust.h"}},
    {"src/winc/ListCust.cpp", {"src/winc/ListCust.str", "src/winc/ListCust.h"}},
    {"src/winc/AddOrder.h", {"src/winc/AddOrder.cpp", "src/winc/AddOrder.str"}},
    // A panel function's resource script.
    {"src/winc/EditCustomer.rc", {"src/winc/EditCustomer.cpp", "src/winc/EditCustomer.h"}},
    // A table's script and the database object's.
    {"src/odbc/CUSTOMER.sql", {}},
    {"src/odbc/CustomerTotals.sql", {}},
    // The host's message file and value file.
    {"src/rpg400msg/RYSYMSGF.msg", {}},
    {"src/rpg400val/YRYVALVF.val", {}},
    // An RPG member.
    {"src/rpg400/PRCCHK.rpg", {}},
    // A help topic, its help project, and the host's help panel group.
    {"src/rtftopic/ORDERING.RTF", {}},
    {"src/rtftopic/ORDERING.HPJ", {}},
    {"src/uimtopic/ORDHLPPN.UIM", {}},
};
} // namespace

class GenFailedWritesTest : public SampleTest {
protected:
    // A "gen" batch on the copy; its exit code.
    int iGenBatch()
    {
        if (!fs::exists(Model())) WriteFileBytes(Model(), ReadFileBytes(std::string(TARN_SAMPLE_DIR) + "/ORDERS.mdl"));
        auto pApp = MakeApp({Model(), "gen"});
        pApp->InitInstance();
        m_notWritten = BatchFilesNotWritten();
        pApp->ExitInstance();
        return pApp->iExitCode;
    }
    std::string Log() { return ReadFileBytes(m_dir.File("ORDERS.log")); }

    std::vector<std::string> m_notWritten;
};

// One case a test, so the cases run side by side.
class GenFailedWriteCaseTest : public GenFailedWritesTest, public ::testing::WithParamInterface<FailedWrite> {};

TEST_P(GenFailedWriteCaseTest, ARenameThatFailsEndsTheBatchWithFourNamesTheFileAndKeepsTheOldFiles)
{
    // The first run writes every file; those of the case are then made recognisable.
    ASSERT_EQ(iGenBatch(), JnProgramApp::kExitNormal) << Log();
    const FailedWrite& c = GetParam();
    const std::string strFile = m_dir.File(c.pszFile);
    std::vector<std::string> companions;
    for (const char* psz : c.companions) companions.push_back(m_dir.File(psz));
    for (const std::string& str : companions) {
        ASSERT_TRUE(fs::exists(str)) << str;
        WriteFileBytes(str, "the old " + str + "\n");
    }
    // Nothing can be renamed over a folder: the file is written whole beside it, and its
    // rename fails.
    ASSERT_TRUE(fs::exists(strFile));
    fs::remove(strFile);
    fs::create_directory(strFile);
    WriteFileBytes(strFile + "/kept", "the user's\n");
    EXPECT_EQ(iGenBatch(), JnProgramApp::kExitBatchFailed);
    EXPECT_EQ(m_notWritten, std::vector<std::string>{strFile});
    EXPECT_NE(Log().find("The file '" + strFile + "' was not generated"), std::string::npos) << Log();
    EXPECT_EQ(ReadFileBytes(strFile + "/kept"), "the user's\n");
    for (const std::string& str : companions) EXPECT_EQ(ReadFileBytes(str), "the old " + str + "\n");
    EXPECT_EQ(Temporaries(m_dir.File("src")), std::vector<std::string>{});
    // Without the folder the next run writes them all again.
    fs::remove_all(strFile);
    EXPECT_EQ(iGenBatch(), JnProgramApp::kExitNormal) << Log();
    EXPECT_TRUE(m_notWritten.empty());
    EXPECT_TRUE(fs::is_regular_file(strFile));
    for (const std::string& str : companions) EXPECT_NE(ReadFileBytes(str), "the old " + str + "\n") << str;
}

INSTANTIATE_TEST_SUITE_P(Files, GenFailedWriteCaseTest, ::testing::ValuesIn(kFailedWrites),
                         [](const ::testing::TestParamInfo<FailedWrite>& info) {
                             std::string str;
                             for (const char* p = info.param.pszFile; *p; ++p)
                                 str += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return str;
                         });

// The room a small file system under the generated files' folder has left when the batch
// starts: none, or a part of what the batch writes, so that the disk fills at several points.
class GenFullDiskTest : public GenFailedWritesTest, public ::testing::WithParamInterface<long> {};

TEST_P(GenFullDiskTest, EachFileAFullDiskCouldNotTakeIsNamedWithTheSystemsReason)
{
    const std::string strMount = m_dir.File("small");
    fs::create_directories(strMount);
    SmallFileSystem small(strMount, "", "2m");
    if (!small.fReady()) GTEST_SKIP() << "this machine makes no file system of a test's own (unshare -rm)";
    fs::create_directory_symlink(small.Path(""), m_dir.File("src"));
    ASSERT_TRUE(small.fLeave(GetParam()));
    EXPECT_EQ(iGenBatch(), JnProgramApp::kExitBatchFailed) << Log();
    ASSERT_FALSE(m_notWritten.empty()) << Log();
    const std::string strLog = Log();
    for (const std::string& strFile : m_notWritten)
        EXPECT_NE(strLog.find("The file '" + strFile + "' was not generated: No space left on device"),
                  std::string::npos)
            << strFile << "\n"
            << strLog;
    EXPECT_EQ(strLog.find("Possible file lock problem"), std::string::npos) << strLog;
    EXPECT_EQ(Temporaries(small.Path("")), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Room, GenFullDiskTest, ::testing::Values(0L, 16L * 1024, 256L * 1024),
                         [](const ::testing::TestParamInfo<long>& info) {
                             return "Bytes" + std::to_string(info.param);
                         });
