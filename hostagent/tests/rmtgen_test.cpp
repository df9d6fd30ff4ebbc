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
        // The stand-in: its arguments, folder and display a line each run, then the batch's
        // files beside the model; a model named FAIL* ends with 1, like a batch that cannot run.
        m_strProgram = m_dir.File("fake-tarn");
        std::ofstream(m_strProgram) << "#!/bin/sh\n"
                                       "printf '%s|%s|%s|%s\\n' \"$1\" \"$2\" \"$(pwd)\" \"$QT_QPA_PLATFORM\" >> '"
                                    << m_dir.File("runs")
                                    << "'\n"
                                       "case \"$1\" in */FAIL*) exit 1;; esac\n"
                                       "m=\"${1%.RMW}\"\n"
                                       "echo model > \"$m.RMC\"\n"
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
    bool WaitFor(const std::vector<std::string>& files)
    {
        for (int i = 0; i < 400; ++i) {
            bool fAll = true;
            for (const std::string& str : files) fAll = fAll && fs::exists(m_strShare + "/job/" + str);
            if (fAll) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    std::vector<std::string> Runs() const
    {
        std::vector<std::string> runs;
        std::ifstream in(m_dir.File("runs"));
        for (std::string str; std::getline(in, str);) runs.push_back(str);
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
    const std::string strShare = fs::canonical(m_strShare).string();
    EXPECT_EQ(Runs(), (std::vector<std::string>{"20270101000001/ORDERS.RMW|genbuild|" + strShare + "|offscreen",
                                                "20270101000002/ORDERS.RMW|gen|" + strShare + "|offscreen",
                                                "20270101000003/FAIL.RMW|build|" + strShare + "|offscreen"}));
    EXPECT_EQ(ReadFileBytes(m_strShare + "/job/20270101000001.ORL"), "I-BLD: the log\n");
    EXPECT_TRUE(fs::exists(m_strShare + "/20270101000001/ORDERS.RMC"));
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
