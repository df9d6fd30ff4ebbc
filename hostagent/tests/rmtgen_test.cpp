// The remote generation server of the agent against a stand-in program that records how it was
// started: a job runs once, oldest stamp first, as an argument vector in the share folder, and
// a line of another form, a name leaving the job's folder or a name without a stamp runs
// nothing.
#include "testsupport/hostagent.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {
namespace fs = std::filesystem;

class RemoteGenServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_strShare = m_dir.File("share");
        fs::create_directories(m_strShare + "/job");
        // The stand-in: its arguments, folder, display and the files it was given a line each
        // run, then the batch's files beside the model; a model named FAIL* ends with 1, like a
        // batch that cannot run; one named PLANT* plants links to outside files where the
        // server writes back while it runs, as a share writer could.
        m_strProgram = m_dir.File("fake-tarn");
        std::ofstream(m_strProgram) << "#!/bin/sh\n"
                                       "printf '%s|%s|%s|%s|%s\\n' \"$1\" \"$2\" \"$(pwd)\" \"$QT_QPA_PLATFORM\" "
                                       "\"$(ls | tr '\\n' ' ')\" >> '"
                                    << m_dir.File("runs")
                                    << "'\n"
                                       "case \"$1\" in FAIL*) exit 1;; esac\n"
                                       "case \"$1\" in PLANT*) for d in '"
                                    << m_strShare << "'/P*/; do ln -s '" << m_dir.File("victim")
                                    << "' \"$d/PLANT.log\"; ln -s '" << m_dir.File("victim")
                                    << "' \"$d/PLANT.RMC\"; done;; esac\n"
                                       "m=\"${1%.RMW}\"\n"
                                       "echo model > \"$m.RMC\"\n"
                                       "rm \"$1\"\n"
                                       "echo 'I-BLD: the log' > \"$m.log\"\n"
                                       "exit 4\n";
        chmod(m_strProgram.c_str(), 0755);
    }
    void TearDown() override
    {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
    void Start()
    {
        m_server.start(QString::fromStdString(TestHostAgent::Program()),
                       QStringList{"--rmtgen", QString::fromStdString(m_strShare), "--tarn",
                                   QString::fromStdString(m_strProgram)});
        ASSERT_TRUE(m_server.waitForStarted(5000));
    }
    // A job file written whole, as the list writes it; its model copy when named.
    void Job(const std::string& strStamp, const std::string& strLine, const char* pszModel = nullptr)
    {
        if (pszModel) {
            fs::create_directories(m_strShare + "/" + strStamp);
            std::ofstream(m_strShare + "/" + strStamp + "/" + pszModel) << "copy";
        }
        const std::string strPart = m_strShare + "/job/" + strStamp + ".part";
        std::ofstream(strPart) << strLine;
        fs::rename(strPart, m_strShare + "/job/" + strStamp + ".ORR");
    }
    // Waits for the job files, each a file of its own (not a link planted in its place).
    bool WaitFor(const std::vector<std::string>& files)
    {
        for (int i = 0; i < 400; ++i) {
            bool fAll = true;
            for (const std::string& str : files)
                fAll = fAll && fs::exists(fs::symlink_status(m_strShare + "/job/" + str)) &&
                       !fs::is_symlink(m_strShare + "/job/" + str);
            if (fAll) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // The runs: "model|word|display|files" a line; each ran in a private folder of the server's
    // that is gone afterwards.
    std::vector<std::string> Runs() const
    {
        std::vector<std::string> runs;
        std::ifstream in(m_dir.File("runs"));
        const std::string strPrivate = (fs::temp_directory_path() / "tarnhost-rmtgen-").string();
        for (std::string str; std::getline(in, str);) {
            std::vector<std::string> fields;
            std::istringstream parts(str);
            for (std::string strField; std::getline(parts, strField, '|');) fields.push_back(strField);
            EXPECT_EQ(fields.size(), 5u) << str;
            if (fields.size() != 5) continue;
            EXPECT_EQ(fields[2].rfind(strPrivate, 0), 0u) << str;
            EXPECT_FALSE(fs::exists(fields[2])) << str;
            runs.push_back(fields[0] + "|" + fields[1] + "|" + fields[3] + "|" + fields[4]);
        }
        return runs;
    }

    TempDir m_dir;
    std::string m_strShare, m_strProgram;
    QProcess m_server;
};
} // namespace

TEST_F(RemoteGenServerTest, JobsRunOnceOldestFirstAndEndCompletedWithTheirLogs)
{
    // Waiting before the server starts: taken oldest first.
    Job("20270101000002", "RyBldMgr.Exe -r ORDERS.RMW -t gen", "ORDERS.RMW");
    Job("20270101000001", "RyBldMgr.Exe -r ORDERS.RMW -t genbuild", "ORDERS.RMW");
    Start();
    ASSERT_TRUE(WaitFor({"20270101000001.ORC", "20270101000002.ORC"}));
    // One coming while it watches; a batch that cannot run ends without a log.
    Job("20270101000003", "RyBldMgr.Exe -r FAIL.RMW -t build", "FAIL.RMW");
    ASSERT_TRUE(WaitFor({"20270101000003.ORC"}));
    EXPECT_EQ(Runs(),
              (std::vector<std::string>{"ORDERS.RMW|genbuild|offscreen|ORDERS.RMW ",
                                        "ORDERS.RMW|gen|offscreen|ORDERS.RMW ", "FAIL.RMW|build|offscreen|FAIL.RMW "}));
    EXPECT_EQ(ReadFileBytes(m_strShare + "/job/20270101000001.ORL"), "I-BLD: the log\n");
    // The saved model and the log come back into the job's folder.
    EXPECT_EQ(ReadFileBytes(m_strShare + "/20270101000001/ORDERS.RMC"), "model\n");
    EXPECT_EQ(ReadFileBytes(m_strShare + "/20270101000001/ORDERS.log"), "I-BLD: the log\n");
    EXPECT_FALSE(fs::exists(m_strShare + "/20270101000001/ORDERS.RMW"));
    EXPECT_TRUE(fs::exists(m_strShare + "/20270101000003/FAIL.RMW"));
    EXPECT_FALSE(fs::exists(m_strShare + "/job/20270101000003.ORL"));
    for (const char* psz : {"20270101000001.ORR", "20270101000001.ORP", "20270101000003.ORP"})
        EXPECT_FALSE(fs::exists(m_strShare + "/job/" + psz)) << psz;
}

TEST_F(RemoteGenServerTest, OnlyItsOneCommandFormRunsAndNothingLeavesTheShare)
{
    const std::string strOutside = m_dir.File("outside");
    fs::create_directories(strOutside);
    std::ofstream(strOutside + "/x.RMW") << "elsewhere";
    struct Case {
        const char* pszStamp;
        std::string strLine;
        const char* pszModel;
    };
    const Case cases[] = {
        {"A1", "RyBldMgr.Exe -r ORDERS.RMW -t gen; rm -rf ~", "ORDERS.RMW"},
        {"A2", "RyBldMgr.Exe -r ORDERS.RMW -t gen && touch " + m_dir.File("touched"), "ORDERS.RMW"},
        {"A3", "RyBldMgr.Exe -r ../../outside/x.RMW -t gen", nullptr},
        {"A4", "RyBldMgr.Exe -r ORDERS.RMW -t gen", nullptr},
        {"A5", "RyBldMgr.Exe -r ORDERS.RMW -t " + std::string(300, 'x'), "ORDERS.RMW"},
        {"A6", "rybldmgr.exe -r ORDERS.RMW -t gen", "ORDERS.RMW"},
        {"A7", "RyBldMgr.Exe -r $(touch x).RMW -t gen", nullptr},
    };
    for (const Case& c : cases) Job(c.pszStamp, c.strLine, c.pszModel);
    // A job folder that is a link to a folder outside the share.
    fs::create_symlink(strOutside, m_strShare + "/A8");
    std::ofstream(strOutside + "/ORDERS.RMW") << "elsewhere";
    Job("A8", "RyBldMgr.Exe -r ORDERS.RMW -t gen");
    // A job file without a stamp's name.
    std::ofstream(m_strShare + "/job/.ORR") << "RyBldMgr.Exe -r ORDERS.RMW -t gen";
    Start();
    std::vector<std::string> done;
    for (const Case& c : cases) done.push_back(std::string(c.pszStamp) + ".ORC");
    done.push_back("A8.ORC");
    ASSERT_TRUE(WaitFor(done));
    ASSERT_TRUE(WaitFor({".ORC"}));
    EXPECT_EQ(Runs(), std::vector<std::string>{});
    for (const Case& c : cases) EXPECT_FALSE(fs::exists(m_strShare + "/job/" + c.pszStamp + ".ORL")) << c.pszStamp;
    EXPECT_FALSE(fs::exists(m_dir.File("touched")));
    EXPECT_EQ(ReadFileBytes(strOutside + "/x.RMW"), "elsewhere");
    EXPECT_FALSE(fs::exists(strOutside + "/ORDERS.RMC"));
    EXPECT_TRUE(fs::exists(m_strShare + "/A1/ORDERS.RMW"));
}

TEST_F(RemoteGenServerTest, LinksAndFoldersLeadingOutOfTheShareLeaveEveryOutsideFileUnchanged)
{
    const std::string strVictim = m_dir.File("victim");
    std::ofstream(strVictim) << "outside";
    const std::string strOutside = m_dir.File("outside");
    fs::create_directories(strOutside);
    // Build files naming folders: outside the job's folder (nothing runs), or inside it.
    struct Case {
        const char* pszStamp;
        const char* pszBuildFile;
        bool fRuns;
    };
    const std::string strAbsolute = "[WinCFnc]\nsourcedir=" + strOutside + "\n";
    const Case cases[] = {
        {"B1", strAbsolute.c_str(), false},
        {"B2", "[JavaFnc]\r\n32targetdir = Gen/../../../outside\r\n", false},
        {"B3", "[WinCFnc]\nsourcedir=C:\\GEN\n", false},
        {"B4", "[C#Fnc]\n16TargetDir=~/x\n", false},
        // Relative output folders; the hosts' folders are not the batch's.
        {"B5",
         "[WinCFnc]\nsourcedir=Gen\n16targetdir=Gen\\Bin\n[Options]\nRelease=550\nNote=../x\n[HPUX build]\n"
         "appldir=/orders\n[HPUXHOSTHPUX configuration]\nPath=/usr/marrow/comms/bin/\n",
         true},
    };
    for (const Case& c : cases) {
        fs::create_directories(m_strShare + "/" + c.pszStamp);
        std::ofstream(m_strShare + "/" + c.pszStamp + "/ORDERS.BLD", std::ios::binary) << c.pszBuildFile;
        Job(c.pszStamp, "RyBldMgr.Exe -r ORDERS.RMW -t genbuild", "ORDERS.RMW");
    }
    // A link among the job's files, a file that is no regular one, a job file that is a link.
    Job("C1", "RyBldMgr.Exe -r ORDERS.RMW -t gen", "ORDERS.RMW");
    fs::create_symlink(strVictim, m_strShare + "/C1/ORDERS.BLD");
    Job("C2", "RyBldMgr.Exe -r ORDERS.RMW -t gen", "ORDERS.RMW");
    ASSERT_EQ(mkfifo((m_strShare + "/C2/pipe").c_str(), 0600), 0);
    fs::create_directories(m_strShare + "/C3");
    std::ofstream(m_strShare + "/C3/ORDERS.RMW") << "copy";
    std::ofstream(m_dir.File("line")) << "RyBldMgr.Exe -r ORDERS.RMW -t gen";
    fs::create_symlink(m_dir.File("line"), m_strShare + "/job/C3.ORR");
    // The server's own files planted as links, before and while the job runs.
    Job("P1", "RyBldMgr.Exe -r PLANT.RMW -t gen", "PLANT.RMW");
    fs::create_symlink(strVictim, m_strShare + "/job/P1.ORL");
    fs::create_symlink(strVictim, m_strShare + "/job/P1.ORC");
    Start();
    ASSERT_TRUE(WaitFor({"B1.ORC", "B2.ORC", "B3.ORC", "B4.ORC", "B5.ORC", "C1.ORC", "C2.ORC", "C3.ORC", "P1.ORC"}));
    EXPECT_EQ(Runs(), (std::vector<std::string>{"ORDERS.RMW|genbuild|offscreen|ORDERS.BLD ORDERS.RMW ",
                                                "PLANT.RMW|gen|offscreen|PLANT.RMW "}));
    EXPECT_EQ(ReadFileBytes(strVictim), "outside");
    EXPECT_TRUE(fs::is_empty(strOutside));
    EXPECT_EQ(ReadFileBytes(m_dir.File("line")), "RyBldMgr.Exe -r ORDERS.RMW -t gen");
    for (const char* psz : {"job/P1.ORL", "job/P1.ORC", "P1/PLANT.log", "P1/PLANT.RMC", "job/C3.ORC"})
        EXPECT_FALSE(fs::is_symlink(m_strShare + "/" + psz)) << psz;
    EXPECT_EQ(ReadFileBytes(m_strShare + "/job/P1.ORL"), "I-BLD: the log\n");
    EXPECT_EQ(ReadFileBytes(m_strShare + "/P1/PLANT.log"), "I-BLD: the log\n");
    for (const char* psz : {"B1", "B2", "B3", "B4", "C1", "C2", "C3"})
        EXPECT_FALSE(fs::exists(m_strShare + "/job/" + std::string(psz) + ".ORL")) << psz;
    m_server.kill();
    m_server.waitForFinished(5000);
    const std::string strLog = m_server.readAllStandardError().toStdString();
    EXPECT_NE(strLog.find("job B1: the build file ORDERS.BLD names a folder outside the job's folder ([WinCFnc] "
                          "sourcedir=" +
                          strOutside + "); not run"),
              std::string::npos)
        << strLog;
    EXPECT_NE(strLog.find("job C1: 'ORDERS.BLD' is a link; not run"), std::string::npos) << strLog;
    EXPECT_NE(strLog.find("job C2: 'pipe' is not a regular file; not run"), std::string::npos) << strLog;
    EXPECT_NE(strLog.find("job C3: 'C3.ORP' is a link; not run"), std::string::npos) << strLog;
    EXPECT_NE(strLog.find("P1.ORL was a link; removed"), std::string::npos) << strLog;
    EXPECT_NE(strLog.find("PLANT.log was a link; removed"), std::string::npos) << strLog;
}
