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
#include "winbase/error/errstore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <ostream>
#include <sstream>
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

// The regular files under the folder by their paths below it, with their bytes.
std::map<std::string, std::string> FilesBelow(const std::string& strFolder)
{
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(strFolder))
        if (e.is_regular_file()) {
            const std::string strPath = e.path().string();
            files[strPath.substr(strFolder.size() + (strFolder.back() == '/' ? 0 : 1))] = ReadFileBytes(strPath);
        }
    return files;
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
    // The C# function a C# function calls, generated with it: the caller's files go with it.
    {"src/csharp/Src/Orders/Client/QuoteLine_RyFnc.cs",
     {"src/csharp/Src/Orders/Client/QuoteOrder_RyFnc.cs", "src/csharp/Src/Orders/Client/QuoteOrder_RyIn.cs"}},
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
    const std::map<std::string, std::string> before = FilesBelow(m_dir.path());
    EXPECT_EQ(iGenBatch(), JnProgramApp::kExitBatchFailed);
    // The file first, then each other file of the same object (its companions, its interface
    // classes) once: none is in place, each keeps what it held. A called function's parameter
    // classes, which its caller writes too, are named by each function that lost them.
    ASSERT_FALSE(m_notWritten.empty());
    EXPECT_EQ(m_notWritten[0], strFile);
    const std::set<std::string> named(m_notWritten.begin(), m_notWritten.end());
    std::set<std::string> once;
    for (const std::string& str : m_notWritten) {
        const bool fShared = str.find("_RyIn.") != std::string::npos || str.find("_RyOut.") != std::string::npos;
        EXPECT_TRUE(once.insert(str).second || fShared) << str;
    }
    for (const std::string& str : companions) EXPECT_EQ(named.count(str), 1u) << str;
    for (const std::string& str : m_notWritten) {
        if (str == strFile) continue;
        const auto it = before.find(str.substr(m_dir.path().size() + 1));
        ASSERT_NE(it, before.end()) << str;
        EXPECT_TRUE(ReadFileBytes(str) == it->second) << str;
    }
    EXPECT_NE(Log().find("The file '" + strFile + "' was not generated"), std::string::npos) << Log();
    // Each other file names its own reason: the file that failed, with the system's reason.
    for (const std::string& str : m_notWritten) {
        if (str == strFile) continue;
        EXPECT_NE(Log().find("The file '" + str + "' was not generated: The file '" + strFile +
                             "' was not generated: Is a directory."),
                  std::string::npos)
            << str << "\n"
            << Log();
    }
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
    // Each file the disk refused with the system's reason; each other file lost with one of
    // them with that one's failure as its reason.
    const std::string strLog = Log();
    const std::regex with("The file '([^']*)' was not generated: The file '([^']*)' was not generated: No space left "
                          "on device\\.");
    for (const std::string& strFile : m_notWritten) {
        if (strLog.find("The file '" + strFile + "' was not generated: No space left on device") != std::string::npos)
            continue;
        std::smatch m;
        const std::string strSaid = "The file '" + strFile + "' was not generated: The file '";
        const size_t at = strLog.find(strSaid);
        ASSERT_NE(at, std::string::npos) << strFile << "\n" << strLog;
        const std::string strLine = strLog.substr(at, strLog.find('\n', at) - at);
        ASSERT_TRUE(std::regex_match(strLine, m, with)) << strLine;
        EXPECT_NE(strLog.find("The file '" + m[2].str() + "' was not generated: No space left on device"),
                  std::string::npos)
            << strLine << "\n"
            << strLog;
    }
    EXPECT_EQ(strLog.find("Possible file lock problem"), std::string::npos) << strLog;
    EXPECT_EQ(Temporaries(small.Path("")), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Room, GenFullDiskTest, ::testing::Values(0L, 16L * 1024, 256L * 1024),
                         [](const ::testing::TestParamInfo<long>& info) {
                             return "Bytes" + std::to_string(info.param);
                         });

// A whole batch on a disk that fills part way: every file it leaves is the whole file a roomy
// disk gets; every file it could not write, and every later file of the same object, is named
// in its own record with the system's reason, in the log and in the batch's own list on
// standard error alike, and is not there; the message log parses record by record; the batch
// does not end 0.
TEST_F(GenFailedWritesTest, AWholeBatchOnAFullDiskLeavesNoFileHalfWrittenAndNamesEveryFileItLost)
{
    ASSERT_EQ(iGenBatch(), JnProgramApp::kExitNormal) << Log();
    const std::map<std::string, std::string> whole = FilesBelow(m_dir.File("src"));
    ASSERT_GT(whole.size(), 20u);
    fs::remove_all(m_dir.File("src"));
    const std::string strMount = m_dir.File("small");
    fs::create_directories(strMount);
    SmallFileSystem small(strMount, "", "2m");
    if (!small.fReady()) GTEST_SKIP() << "this machine makes no file system of a test's own (unshare -rm)";
    fs::create_directory_symlink(small.Path(""), m_dir.File("src"));
    ASSERT_TRUE(small.fLeave(96L * 1024));
    EXPECT_EQ(iGenBatch(), JnProgramApp::kExitBatchFailed) << Log();
    const std::string strLog = Log();
    std::map<std::string, std::string> left = FilesBelow(small.Path(""));
    left.erase("filler");
    ASSERT_FALSE(left.empty()) << strLog;
    for (const auto& [strFile, strBytes] : left) {
        const auto it = whole.find(strFile);
        ASSERT_NE(it, whole.end()) << strFile;
        EXPECT_EQ(strBytes.size(), it->second.size()) << strFile;
        EXPECT_TRUE(strBytes == it->second) << strFile;
    }
    EXPECT_EQ(Temporaries(small.Path("")), std::vector<std::string>{});
    // The log's records, each line one: number, object, four numbers, id, kind, date, time, text.
    const std::regex record("^\\d+,[^,]*,\\d+,\\d+,\\d+,\\d+,[A-Z]{3}\\d+,(Information|Warning|Error|System Error),"
                            "\\d\\d/\\d\\d/\\d{4},\\d\\d:\\d\\d,.+$");
    const std::regex lost("^58201,.*,The file '([^']*)' was not generated: No space left on device\\.$");
    const std::regex lostWith("^58201,.*,The file '([^']*)' was not generated: The file '([^']*)' was not generated: "
                              "No space left on device\\.$");
    std::vector<std::string> withFailed;
    std::set<std::string> named;
    std::istringstream lines(strLog);
    for (std::string strLine; std::getline(lines, strLine);) {
        EXPECT_TRUE(std::regex_match(strLine, record)) << strLine;
        // A parameter class that several functions write (the function's own and each
        // caller's) is named by each that lost it; any other file once.
        std::smatch m;
        const bool fWith = std::regex_match(strLine, m, lostWith);
        if (fWith) withFailed.push_back(m[2]);
        if (fWith || std::regex_match(strLine, m, lost)) {
            const std::string strPath = m[1];
            const bool fShared =
                strPath.find("_RyIn.") != std::string::npos || strPath.find("_RyOut.") != std::string::npos;
            EXPECT_TRUE(named.insert(strPath).second || fShared) << strLine;
        }
    }
    ASSERT_FALSE(named.empty()) << strLog;
    EXPECT_EQ(std::set<std::string>(m_notWritten.begin(), m_notWritten.end()), named);
    // A file lost with another names one the disk refused.
    for (const std::string& strFailed : withFailed)
        EXPECT_NE(strLog.find("The file '" + strFailed + "' was not generated: No space left on device"),
                  std::string::npos)
            << strFailed;
    const std::string strSrc = m_dir.File("src/");
    for (const std::string& strPath : named) {
        ASSERT_EQ(strPath.compare(0, strSrc.size(), strSrc), 0) << strPath;
        EXPECT_EQ(left.count(strPath.substr(strSrc.size())), 0u) << strPath;
        EXPECT_EQ(whole.count(strPath.substr(strSrc.size())), 1u) << strPath;
    }
    // Every file the roomy disk got that this one lacks is named: none is lost silently
    // behind another file of its object.
    for (const auto& [strFile, strBytes] : whole) {
        if (!left.count(strFile)) {
            EXPECT_EQ(named.count(strSrc + strFile), 1u) << strFile << "\n" << strLog;
        }
    }
}
