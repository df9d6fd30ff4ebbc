// The remote jobs walked in the program started on a copy of the sample: the WinC members of
// "Order Entry" generated on the agent's remote generation server "TARNGEN" and merged back
// through Remote Generation and Build; "Product (DDS)" built on the agent's System i after the
// login dialog, its finished job marking it Built through Remote Job Status; Disconnect; built
// after the agent restarted, with no Disconnect, and a stopped agent reported.
#include "program/tests/sample_fixture.h"

#include "program/gen/base/gensub.h"
#include "program/gen/rmtsys/ryas400conv.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/genui/genlst.h"
#include "program/genui/rmtgenstat.h"
#include "program/genui/rmtjbdlg.h"
#include "program/main/jnprogramapp.h"

#include "platform/ryguicore/ryevent.h"
#include "platform/ryhost/ryhostlink.h"
#include "platform/ryutil/rydefault.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/genlstcmds.h"
#include "resources/ids/genrun.h"
#include "resources/ids/ui/bldopts.h"
#include "resources/ids/ui/genlist.h"
#include "resources/ids/ui/remotejobs.h"
#include "testsupport/hostagent.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTableView>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Three parties take part in these tests: the agent inside the test process, the agent's program
// run as a child process that serves the "TARNGEN" share folder, and the program itself, started
// on the model. SetUp brings them up in that order and opens the generation list. A test then
// selects an entry, scripts the answers to the expected boxes and dispatches a command. Results
// are read back from the share's files, from the agent's job list and log, and from the status
// triples of the model.
class RemoteJobsWalk : public SampleTest {
protected:
    void SetUp() override
    {
        // The base class goes first, since the lines below use its directory, build file and
        // model.
        SampleTest::SetUp();
        // A failed assertion here leaves SetUp at once. The test body is then skipped but TearDown
        // still runs, so TearDown has to cope with members that were not yet set.
        ASSERT_TRUE(m_agent.AddUser("builder", "Secret1") && m_agent.Start()) << m_agent.Log();
        // The copy generates its WinC group on "TARNGEN", the agent's server on a share root of
        // the test's.
        ASSERT_TRUE(fWriteBuildFileString("Generation Systems", "WINC", "TARNGEN", BuildFile().c_str()));
        // The program is given the root and the server the folder below it. Between them stands
        // the system's name from the build file: "shares" becomes "shares/TARNGEN/ryqueue/outdir".
        // A change of that name has to be made in both places.
        m_strRoot = m_dir.File("shares");
        m_strShare = m_strRoot + "/TARNGEN/ryqueue/outdir";
        // Creates the whole chain of folders down to "job" before the server is started on it.
        fs::create_directories(m_strShare + "/job");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Only the child process gets this environment. Its configuration and runtime folders lie
        // in the test's directory, so the settings of the user who runs the tests are neither read
        // nor changed.
        env.insert("XDG_CONFIG_HOME", QString::fromStdString(m_dir.File("server-config")));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(m_dir.path()));
        m_server.setProcessEnvironment(env);
        // Error output joins normal output, so that the one readAll() in a failure message shows
        // both.
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        // The link names the running test binary, so "tarn" is expected in the same folder as the
        // tests. This path exists on Linux.
        const std::string strTarn = (fs::read_symlink("/proc/self/exe").parent_path() / "tarn").string();
        m_server.start(
            QString::fromStdString(TestHostAgent::Program()),
            QStringList{"--rmtgen", QString::fromStdString(m_strShare), "--tarn", QString::fromStdString(strTarn)});
        // This proves that the process runs, not that it already serves the share; the test that
        // needs the server therefore polls for its result file.
        ASSERT_TRUE(m_server.waitForStarted(5000));
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        SetDefault("Network information", "Wait Limit", 5);
        SetDefault("Network information", "Share Root", m_strRoot.c_str());
        m_pList = OpenGenListByCommand(m_pApp->pkMainFrame);
        ASSERT_NE(m_pList, nullptr);
    }
    void TearDown() override
    {
        ReleaseConversations();
        // The pointer is still null when SetUp failed before the program was made.
        if (m_pApp) m_pApp->ExitInstance();
        m_server.kill();
        // After the kill the process is waited for, so that the QProcess is not destroyed while
        // its child still runs.
        m_server.waitForFinished(5000);
    }
    // Searches anew on each call. A build refreshes the list's entries, so a pointer kept over a
    // build must not be used again. Gives null when no entry has exactly this name.
    JnBoxEntry* OrderEntry()
    {
        for (JnBoxEntry* p : m_pList->rkGetTreeBox().rkGetTree())
            if (std::strcmp(p->pszGetName(), "Order Entry") == 0) return p;
        return nullptr;
    }
    // Sets both the multiple selection and the current entry, so that a command finds the same
    // entry whichever of the two it reads.
    void Select(JnBoxEntry* pEntry)
    {
        JnContainer<JnBoxEntry> one;
        one.AddToTail(pEntry);
        m_pList->rkGetTreeBox().SelectMulti(one);
        m_pList->rkGetTreeBox().SetCurrentSelected(pEntry);
    }
    // The event goes straight into the list's Dispatch, with no menu in between. The callers check
    // right after it returns that the scripted answers were used up, so these have to be
    // registered before the call.
    void Command(int iCommand)
    {
        MenuCommandEvt command(iCommand, 0);
        m_pList->Dispatch(command);
    }
    // Skips objects that are not stored or have no name; the name is tested before strcmp, which
    // must not be given null. The first exact match wins, and null means there is none.
    static JnObj* Find(JnObjType* pType, const char* pszName)
    {
        for (JnObj* p : pType->Objects().Elements())
            if (p->fIsStored() && p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
        return nullptr;
    }
    // The status hangs on the triple that joins the list to the member, not on the member itself.
    // The outer loop finds that triple, the inner one its status triple, whose target's name is
    // the answer, such as "Generated". A member outside the list, or one without a status, gives
    // "".
    static std::string Status(JnObj* pList, JnObj* pMember)
    {
        for (JnTriple* p = pList->pkGetTriples(); p; p = p->pkNext())
            if (p->fIsStored() && p->pobjGetTarget() == pMember)
                for (JnTriple* q = p->pkGetTriples(); q; q = q->pkNext())
                    if (q->fIsStored() && q->pkGetVerb() == pk_VERB_TrpStatusSys && q->pobjGetTarget())
                        return q->pobjGetTarget()->pszGetName();
        return "";
    }
    // The job files of the share's job folder.
    std::vector<std::string> JobFiles() const
    {
        std::vector<std::string> files;
        // With the error code a folder that cannot be opened gives an empty list instead of an
        // exception.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(m_strShare + "/job", error))
            files.push_back(entry.path().filename().string());
        // A directory is read in no fixed order, and the test compares whole lists, so the names
        // are sorted: ".ORC" comes before ".ORL" for the same stamp.
        std::sort(files.begin(), files.end());
        return files;
    }

    // Members are destroyed in reverse order, so the program goes before the server process, and
    // that before the agent.
    TestHostAgent m_agent;
    QProcess m_server;
    std::string m_strRoot, m_strShare;
    std::unique_ptr<JnProgramApp> m_pApp;
    JnWinGenList* m_pList = nullptr;
};
} // namespace

TEST_F(RemoteJobsWalk, OrderEntryIsGeneratedOnTheServerAndMergedBack)
{
    JnBoxEntry* pOrderEntry = OrderEntry();
    ASSERT_NE(pOrderEntry, nullptr);
    JnObj* pList = Find(pk_TYPE_List, "Order Entry");
    JnObj* pPriceLine = Find(pk_TYPE_Function, "Price Line");
    ASSERT_NE(pList, nullptr);
    ASSERT_NE(pPriceLine, nullptr);
    // Kept for the failure message at the end, to show whether the status changed at all.
    const std::string strBefore = Status(pList, pPriceLine);
    {
        // The block ends this script before the next ScriptedUi is made for the status dialog.
        ScriptedUi ui;
        Select(pOrderEntry);
        ui.Message("object(s) will be submitted to the Remote Gen & Build Manager on TARNGEN", IDYES);
        ui.Message("Remote job has been submitted", IDOK);
        ui.Message("object(s) will be generated.", IDYES);
        Command(kCmdGenListGenerate);
        // Nothing pending means that all three boxes really came up; a box left out would
        // otherwise go unnoticed.
        EXPECT_EQ(ui.Pending(), 0);
    }
    std::vector<std::string> files = JobFiles();
    ASSERT_EQ(files.size(), 1u);
    // The part before the first dot is the job's stamp. It names the job's files with their
    // changing extensions and also the folder that holds the job's model.
    const std::string strStamp = files[0].substr(0, files[0].find('.'));
    // The server's run of the program leaves the saved model, its log and the job completed.
    for (int i = 0; i < 2400 && !fs::exists(m_strShare + "/job/" + strStamp + ".ORC"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The names are read again because the server changes the extension as the job proceeds. The
    // wait above gives up after 2400 times 50 ms, which is 120 seconds; a job that is late then
    // fails in this comparison, with the server's output as the message.
    files = JobFiles();
    EXPECT_EQ(files, (std::vector<std::string>{strStamp + ".ORC", strStamp + ".ORL"}))
        << m_server.readAll().toStdString();
    EXPECT_TRUE(fs::exists(m_strShare + "/" + strStamp + "/ORDERS.RMC"));
    EXPECT_FALSE(fs::exists(m_strShare + "/" + strStamp + "/ORDERS.RMW"));

    ScriptedUi ui;
    ui.Dialog(kDlgRemoteGenStatus, [&](RyDialogDriver& d) {
        auto& dialog = *static_cast<JnWinRmtGenStatus*>(d.Dialog());
        ASSERT_EQ(dialog.Names(), std::vector<std::string>{strStamp + ".ORL"});
        // The row is selected first, and the button is checked to be enabled before it is pressed.
        dialog.Grid().Grid()->View()->selectRow(0);
        EXPECT_TRUE(d.isEnabled(2152));
        EXPECT_TRUE(fGrabFromTop(*d.Dialog(), "remote-generation-status.png"));
        d.Press(2152);
        // The press merges the job and the dialog reads its list again while open: the same stamp
        // has gone from ".ORL" to ".ORM".
        EXPECT_EQ(dialog.Names(), std::vector<std::string>{strStamp + ".ORM"});
        d.Press(1072);
    });
    Command(kCmdGenRemoteGenStatus);
    EXPECT_EQ(ui.Pending(), 0);
    // The server generated the WinC members: their statuses came with the merge.
    EXPECT_EQ(Status(pList, pPriceLine), "Generated") << "before: " << strBefore;
}

TEST_F(RemoteJobsWalk, ProductDdsIsBuiltOnTheSystemiAndRemoteJobStatusMarksItBuilt)
{
    // The fingerprint of the agent's certificate is stored under "localhost:" and the port before
    // the first connection. The scripts below answer no question about a certificate.
    SetDefault("Host Certificates", ("localhost:" + std::to_string(m_agent.Port())).c_str(),
               RyHostLink::sFingerprintOfFile(m_agent.Dir().File("agent.pem")).c_str());
    pkGetConversationManager(0)->SetActiveSystem("LOCALHOST", "AS400");
    RyConversation* pConv = pkGetConversationManager(0)->pkGetConversation('A');
    ASSERT_NE(pConv, nullptr);
    auto* pInfo = static_cast<RyRemoteAS400Info*>(pConv->pkGetRemoteInfo());
    pInfo->SetPortNumber(m_agent.Port());
    // The agent was given this user as "builder", so the login relies on the case of the name not
    // counting.
    pInfo->SetUser("BUILDER", 0);
    // The empty password is what brings up the login dialog scripted below. The restart test
    // stores the password here instead and scripts no login.
    pInfo->SetPassword("", 0);
    JnAppLocalMdl()->SetUpdateFromGenAndBuild(true);
    JnBoxEntry* pOrderEntry = OrderEntry();
    ASSERT_NE(pOrderEntry, nullptr);
    // The branch is expanded before its next level is searched for the member.
    m_pList->rkGetTreeBox().ExpandBranch(pOrderEntry);
    JnBoxEntry* pProduct = nullptr;
    for (JnBoxEntry* p : pOrderEntry->rkGetNextLevel())
        if (std::strncmp(p->pszGetName(), "Product.Product (DDS)", 21) == 0) pProduct = p;
    ASSERT_NE(pProduct, nullptr);
    {
        // Generate and Build: the login is asked in "TCP/IP Connection Details".
        ScriptedUi ui;
        Select(pProduct);
        ui.Message("object(s) will be generated.", IDYES);
        ui.Message("object(s) will be submitted for remote compilation.", IDYES);
        ui.Dialog(kDlgTcpipUser, [](RyDialogDriver& d) {
            // The same password as the one given to the agent in SetUp.
            d.Type(20014, "Secret1");
            d.Press(IDOK);
        });
        Command(kCmdGenListGenerateAndBuild);
        EXPECT_EQ(ui.Pending(), 0);
    }
    ASSERT_TRUE(pConv->fConnected()) << m_agent.Log();
    // The System i builds now: none is reported as not available.
    RyErrStore* pStore = m_pApp->pkErrStore;
    // Each message read from the store is deleted here after use. The end marker is no message, so
    // it is tested before the pointer is touched and is not deleted.
    for (RyErrMessage* p = pStore->GetFirst(); p && p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
        EXPECT_NE(p->iGetMsgNum(), kMsgPlatformBuildNotAvailable) << p->pszGetText();
        delete p;
    }
    pStore->EndIO();
    // The job runs on the agent's queue.
    RyRemoteJobList jobs;
    // Waits at most 400 times 25 ms, which is 10 seconds. Status 3 and 4 count as unfinished; the
    // check after the loop demands 0.
    for (int i = 0; i < 400; ++i) {
        CollectRemoteJobs(*pConv, jobs);
        if (!jobs.empty() && jobs.back()->iGetStatus() != 3 && jobs.back()->iGetStatus() != 4) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ASSERT_FALSE(jobs.empty());
    EXPECT_EQ(jobs.back()->iGetStatus(), 0) << m_agent.Log();
    JnObj* pList = Find(pk_TYPE_List, "Order Entry");
    JnObj* pTable = Find(pk_TYPE_Table, "Product (DDS)");
    ASSERT_TRUE(pList && pTable);
    {
        ScriptedUi ui;
        ui.Dialog(kDlgRemoteJobStatus, [&](RyDialogDriver& d) {
            auto& dialog = *static_cast<JnWinRmtJobsDlg*>(d.Dialog());
            EXPECT_EQ(dialog.Grid().GetCount(), 1);
            EXPECT_TRUE(fGrabFromTop(*d.Dialog(), "remote-job-status.png"));
            // Unchecked, the box keeps the finished jobs on the queue when the dialog closes.
            d.Check(1925, 0);
            d.Press(1072);
        });
        Command(33114);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(Status(pList, pTable), "Built");
    // The logical file over it goes the same road, now that its physical file is there.
    JnBoxEntry* pLogical = nullptr;
    // The entry is fetched anew because the build has run since. The 25 characters compared are
    // the whole of the text given, so whatever follows it in the entry's name is ignored.
    for (JnBoxEntry* p : OrderEntry()->rkGetNextLevel())
        if (std::strncmp(p->pszGetName(), "Product.Product File View", 25) == 0) pLogical = p;
    ASSERT_NE(pLogical, nullptr);
    {
        ScriptedUi ui;
        // No login is scripted this time, as the conversation is still connected.
        Select(pLogical);
        ui.Message("object(s) will be generated.", IDYES);
        ui.Message("object(s) will be submitted for remote compilation.", IDYES);
        Command(kCmdGenListGenerateAndBuild);
        EXPECT_EQ(ui.Pending(), 0);
    }
    auto fRunning = [](const RyRemoteJobList& list) {
        for (const auto& pJob : list)
            if (pJob->iGetStatus() == 3 || pJob->iGetStatus() == 4) return true;
        return false;
    };
    for (int i = 0; i < 400; ++i) {
        CollectRemoteJobs(*pConv, jobs);
        // The log has to name the second file before the loop may end. The first job has long
        // finished, so a list that does not yet show the second one would look like a queue at
        // rest.
        if (m_agent.Log().find("PRODLF") != std::string::npos && !fRunning(jobs)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ASSERT_FALSE(jobs.empty()) << m_agent.Log();
    for (const auto& pJob : jobs) EXPECT_EQ(pJob->iGetStatus(), 0) << pJob->sText() << "\n" << m_agent.Log();
    EXPECT_NE(m_agent.Log().find("PRODLF"), std::string::npos) << m_agent.Log();
    // Disconnect ends the conversation and says so.
    Command(33305);
    EXPECT_FALSE(pConv->fConnected());
    EXPECT_EQ(m_pApp->pkErrStore->GetLastErrorId(), kMsgDisconnectingFrom);
}

TEST_F(RemoteJobsWalk, AnAgentRestartedAfterJobStatusIsConnectedAnewByGenerateAndBuildAndAStoppedOneIsReported)
{
    SetDefault("Host Certificates", ("localhost:" + std::to_string(m_agent.Port())).c_str(),
               RyHostLink::sFingerprintOfFile(m_agent.Dir().File("agent.pem")).c_str());
    pkGetConversationManager(0)->SetActiveSystem("LOCALHOST", "AS400");
    RyConversation* pConv = pkGetConversationManager(0)->pkGetConversation('A');
    ASSERT_NE(pConv, nullptr);
    auto* pInfo = static_cast<RyRemoteAS400Info*>(pConv->pkGetRemoteInfo());
    pInfo->SetPortNumber(m_agent.Port());
    pInfo->SetUser("BUILDER", 0);
    // With the password stored, none of the scripts below has to answer a login dialog.
    pInfo->SetPassword("Secret1", 0);
    // The list's entry of the member, found afresh: a build refreshes the list's entries.
    auto Product = [&]() -> JnBoxEntry* {
        JnBoxEntry* pOrderEntry = OrderEntry();
        if (!pOrderEntry) return nullptr;
        if (!pOrderEntry->rkGetNextLevel().iGetLength()) m_pList->rkGetTreeBox().ExpandBranch(pOrderEntry);
        for (JnBoxEntry* p : pOrderEntry->rkGetNextLevel())
            if (std::strncmp(p->pszGetName(), "Product.Product (DDS)", 21) == 0) return p;
        return nullptr;
    };
    ASSERT_NE(Product(), nullptr);
    RyErrStore* pStore = m_pApp->pkErrStore;
    // The messages logged since the last look.
    size_t nSeen = 0;
    // Reads the store from its start each time, counts all messages but returns those from nSeen
    // on. With 5 seen and 8 in the store it gives numbers 5, 6 and 7 and sets nSeen to 8. Each
    // text is "identifier|words", so Said can look for either. Some calls below drop the result
    // just to move the mark.
    auto Logged = [&]() {
        std::vector<std::string> texts;
        size_t n = 0;
        for (RyErrMessage* p = pStore->GetFirst(); p && p != RY_ERR_END_OF_FILE; p = pStore->GetNext(), ++n) {
            if (n >= nSeen) texts.push_back(std::string(p->pszGetIdText()) + "|" + p->pszGetText());
            delete p;
        }
        pStore->EndIO();
        nSeen = n;
        return texts;
    };
    auto Said = [](const std::vector<std::string>& texts, const char* pszWords) {
        for (const std::string& str : texts)
            if (str.find(pszWords) != std::string::npos) return true;
        return false;
    };
    auto GenerateAndBuild = [&]() {
        ScriptedUi ui;
        JnBoxEntry* pProduct = Product();
        // An assertion in a lambda leaves the lambda, not the test; the checks after the call then
        // show that nothing was built.
        ASSERT_NE(pProduct, nullptr);
        Select(pProduct);
        ui.Message("object(s) will be generated.", IDYES);
        ui.Message("object(s) will be submitted for remote compilation.", IDYES);
        Command(kCmdGenListGenerateAndBuild);
        EXPECT_EQ(ui.Pending(), 0);
    };
    // The jobs of the agent's queue once none waits.
    auto Jobs = [&](RyRemoteJobList& jobs) {
        // Gives up silently after 10 seconds; the callers' checks of the number and status of the
        // jobs report a timeout.
        for (int i = 0; i < 400; ++i) {
            CollectRemoteJobs(*pConv, jobs);
            if (!jobs.empty() && jobs.back()->iGetStatus() != 3 && jobs.back()->iGetStatus() != 4) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    };
    // Remote Job Status connects the System i's conversation and shows no job yet.
    auto JobStatus = [&](int nJobs, const char* pszPicture) {
        ScriptedUi ui;
        ui.Dialog(kDlgRemoteJobStatus, [&](RyDialogDriver& d) {
            EXPECT_EQ(static_cast<JnWinRmtJobsDlg*>(d.Dialog())->Grid().GetCount(), nJobs);
            if (pszPicture) {
                EXPECT_TRUE(fGrabFromTop(*d.Dialog(), pszPicture));
            }
            // Closed keeping the finished jobs.
            d.Check(1925, 0);
            d.Press(1072);
        });
        Command(33114);
        EXPECT_EQ(ui.Pending(), 0);
    };
    JobStatus(0, nullptr);
    ASSERT_TRUE(pConv->fConnected()) << m_agent.Log();
    Logged();

    // The agent restarts with the same certificate: Generate and Build connects anew, with no
    // Disconnect, and sends and submits the member.
    ASSERT_TRUE(m_agent.Start({}, "agent", pInfo->iGetPortNumber())) << m_agent.Log();
    // The restarted agent listens on its former port, because both the conversation and the stored
    // fingerprint are tied to that port.
    GenerateAndBuild();
    const std::vector<std::string> logged = Logged();
    // The old connection is dead but was not closed by the user. It has to be replaced before the
    // member is sent, so neither a failed send nor BLD1483 may appear.
    EXPECT_FALSE(Said(logged, "Error Sending Data")) << ::testing::PrintToString(logged);
    EXPECT_FALSE(Said(logged, "BLD1483")) << ::testing::PrintToString(logged);
    ASSERT_TRUE(pConv->fConnected()) << m_agent.Log();
    RyRemoteJobList jobs;
    Jobs(jobs);
    ASSERT_EQ(jobs.size(), 1u) << m_agent.Log();
    EXPECT_EQ(jobs.back()->iGetStatus(), 0) << m_agent.Log();
    JobStatus(1, "remote-build-after-restart.png");
    Logged();
    // A second Generate and Build in a row asks again and submits another job.
    GenerateAndBuild();
    EXPECT_FALSE(Said(Logged(), "BLD1483"));
    jobs.clear();
    Jobs(jobs);
    // The job of the first build was kept when the dialog closed, so the second build makes it
    // two.
    ASSERT_EQ(jobs.size(), 2u) << m_agent.Log();
    EXPECT_EQ(jobs.back()->iGetStatus(), 0) << m_agent.Log();
    JobStatus(2, nullptr);
    Logged();

    // The agent stopped: the conversation says it cannot reach the System i.
    m_agent.Stop();
    {
        ScriptedUi ui;
        Command(33114);
    }
    EXPECT_TRUE(Said(Logged(), "Unable to connect on socket"));
    // The conversation must also have given up its old connected state, not just logged the
    // failure.
    EXPECT_FALSE(pConv->fConnected());
}
