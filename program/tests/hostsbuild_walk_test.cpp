// The sample's hosts walked in the program started on a copy of the sample: with the agent on
// loopback as its System i and NT server and behind an OpenSSH server as its HP-UX host,
// Generate and Build on "Order Entry" builds the members of the three hosts there, and the
// message and field values files go to the System i; the HP-UX member is marked Built at once,
// the System i and NT jobs mark theirs through the job dialogs, and the HP-UX build log is
// fetched and viewed.
#include "program/tests/sample_fixture.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/gensub.h"
#include "program/gen/rmtsys/ryas400conv.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/gen/rmtsys/ryremotecfg.h"
#include "program/gen/rmtsys/ryunixconv.h"
#include "program/genui/genentry.h"
#include "program/genui/genlst.h"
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
#include "resources/ids/ui/genlist.h"
#include "resources/ids/ui/remotejobs.h"
#include "testsupport/commandoutput.h"
#include "testsupport/hostagent.h"
#include "testsupport/scriptedui.h"
#include "testsupport/sshserver.h"
#include "winbase/error/errstore.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QString>
#include <QWidget>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace fs = std::filesystem;

class HostsBuildWalk : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        // The agent's NT server builds the scripts on a SQLite data source of its own.
        WriteFileBytes(m_agent.Dir().File("odbc.ini"),
                       "[TarnOrders]\nDriver=SQLite3\nDatabase=" + m_agent.Dir().File("orders.db") + "\n");
        setenv("ODBCINI", m_agent.Dir().File("odbc.ini").c_str(), 1);
        // Its NT make compiles against the run time's headers beside the program.
        const std::string strInclude = (fs::path(TestHostAgent::Program()).parent_path() / "INCLUDE").string();
        const bool fStarted = m_agent.AddUser("builder", "Secret1") &&
                              m_agent.Start({"--listen", "127.0.0.2:0", "--server-value", "RYLIBDIR=" + strInclude});
        unsetenv("ODBCINI");
        ASSERT_TRUE(fStarted) << m_agent.Log();
        m_iNTPort = NTPort();
        ASSERT_GT(m_iNTPort, 0) << m_agent.Log();
        // The HP-UX host's dispatcher: the agent over SSH, its host folders the test's.
        ASSERT_TRUE(m_sshd.Start()) << m_sshd.Log();
        const std::string strRuntime = fs::path(TestHostAgent::Program()).parent_path().string();
        WriteFileBytes(m_sshd.Dir().File("hpuxagent"), "#!/bin/sh\nexec '" + TestHostAgent::Program() +
                                                           "' \"$@\" --hpux-root '" + HpuxRoot() + "' --runtime '" +
                                                           strRuntime + "'\n");
        chmod(m_sshd.Dir().File("hpuxagent").c_str(), 0700);
        // The user's settings of the copy's systems, as the configuration pages write them.
        const std::string strBuild = BuildFile();
        ASSERT_TRUE(fWriteBuildFileString("LOCALHOSTAS400 configuration", "Port Number",
                                          std::to_string(m_agent.Port()).c_str(), strBuild.c_str()));
        ASSERT_TRUE(fWriteBuildFileString("127.0.0.2WINNT configuration", "Port Number",
                                          std::to_string(m_iNTPort).c_str(), strBuild.c_str()));
        ASSERT_TRUE(
            fWriteBuildFileString("HPUXHOSTHPUX configuration", "Path", m_sshd.Dir().path().c_str(), strBuild.c_str()));
        ASSERT_TRUE(fWriteBuildFileString("HPUXHOSTHPUX configuration", "Program", "hpuxagent", strBuild.c_str()));
        ASSERT_TRUE(fWriteBuildFileString("HPUXHOSTHPUX configuration", "UserId", TestSshServer::User().c_str(),
                                          strBuild.c_str()));
        ASSERT_TRUE(fWriteBuildFileString("HPUXHOSTHPUX build", "link options", "", strBuild.c_str()));
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        SetDefault("Network information", "Wait Limit", 120);
        SetDefault("Network information", "SSH Config", m_sshd.ClientConfig(true, true).c_str());
        const std::string strFingerprint = RyHostLink::sFingerprintOfFile(m_agent.Dir().File("agent.pem")).c_str();
        SetDefault("Host Certificates", ("localhost:" + std::to_string(m_agent.Port())).c_str(),
                   strFingerprint.c_str());
        SetDefault("Host Certificates", ("127.0.0.2:" + std::to_string(m_iNTPort)).c_str(), strFingerprint.c_str());
        for (int cType : {'A', 'N'}) {
            RyConversation* pConv = pkGetConversationManager(0)->pkGetConversation(cType);
            ASSERT_NE(pConv, nullptr) << static_cast<char>(cType);
            pConv->pkGetRemoteInfo()->SetUser("BUILDER", 0);
            pConv->pkGetRemoteInfo()->SetPassword("Secret1", 0);
        }
        m_pList = OpenGenListByCommand(m_pApp->pkMainFrame);
        ASSERT_NE(m_pList, nullptr);
    }
    void TearDown() override
    {
        ReleaseConversations();
        if (m_pApp) m_pApp->ExitInstance();
    }
    // The port the agent took on 127.0.0.2, as it names it on its output.
    int NTPort() const
    {
        const std::string strAt = "listening on 127.0.0.2:";
        for (int i = 0; i < 200; ++i) {
            const std::string strOut = ReadFileBytes(m_agent.Dir().File("out"));
            const size_t iAt = strOut.find(strAt);
            if (iAt != std::string::npos && strOut.find('\n', iAt) != std::string::npos)
                return std::atoi(strOut.c_str() + iAt + strAt.size());
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return 0;
    }
    std::string HpuxRoot() const { return m_sshd.Dir().File("hproot"); }
    // The NT server's area of the agent's user.
    std::string NTArea(const std::string& strPath) const { return m_agent.Root() + "/BUILDER/" + strPath; }
    static JnObj* Find(JnObjType* pType, const char* pszName)
    {
        for (JnObj* p : pType->Objects().Elements())
            if (p->fIsStored() && p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
        return nullptr;
    }
    static std::string Status(JnObj* pList, JnObj* pMember)
    {
        for (JnTriple* p = pList->pkGetTriples(); p; p = p->pkNext())
            if (p->fIsStored() && p->pobjGetTarget() == pMember)
                for (JnTriple* q = p->pkGetTriples(); q; q = q->pkNext())
                    if (q->fIsStored() && q->pkGetVerb() == pk_VERB_TrpStatusSys && q->pobjGetTarget())
                        return q->pobjGetTarget()->pszGetName();
        return "";
    }
    std::vector<std::string> Logged()
    {
        std::vector<std::string> texts;
        for (RyErrMessage* p = m_pApp->pkErrStore->GetFirst(); p && p != RY_ERR_END_OF_FILE;
             p = m_pApp->pkErrStore->GetNext()) {
            texts.push_back(std::string(p->pszGetIdText()) + "|" + p->pszGetText());
            delete p;
        }
        m_pApp->pkErrStore->EndIO();
        return texts;
    }
    void Command(int iCommand)
    {
        MenuCommandEvt command(iCommand, 0);
        m_pList->Dispatch(command);
    }

    TestHostAgent m_agent;
    TestSshServer m_sshd;
    int m_iNTPort = 0;
    std::unique_ptr<JnProgramApp> m_pApp;
    JnWinGenList* m_pList = nullptr;
};
} // namespace

TEST_F(HostsBuildWalk, GenerateAndBuildOnOrderEntryBuildsOnTheThreeHostsAndMarksTheirMembersBuilt)
{
    JnAppLocalMdl()->SetUpdateFromGenAndBuild(true);
    JnBoxEntry* pOrderEntry = nullptr;
    for (JnBoxEntry* p : m_pList->rkGetTreeBox().rkGetTree())
        if (std::strcmp(p->pszGetName(), "Order Entry") == 0) pOrderEntry = p;
    ASSERT_NE(pOrderEntry, nullptr);
    {
        ScriptedUi ui;
        JnContainer<JnBoxEntry> one;
        one.AddToTail(pOrderEntry);
        m_pList->rkGetTreeBox().SelectMulti(one);
        m_pList->rkGetTreeBox().SetCurrentSelected(pOrderEntry);
        ui.Message("object(s) will be generated.", IDYES);
        // The builds of this computer are not this walk's.
        ui.Message("object(s) will be compiled and built.", IDNO);
        ui.Message("object(s) will be submitted for remote compilation.", IDYES);
        ui.Message("object(s) will be compiled and built.", IDNO);
        ui.Message("selected C# object(s) require compilation.", IDNO);
        Command(kCmdGenListGenerateAndBuild);
        EXPECT_EQ(ui.Pending(), 0);
    }
    const std::vector<std::string> logged = Logged();

    JnObj* pList = Find(pk_TYPE_List, "Order Entry");
    ASSERT_NE(pList, nullptr);
    // HP-UX: the function made into an ELF object on the host, marked Built at once.
    const std::string strElf = TarnCommandOutput("readelf -h '" + HpuxRoot() + "/orders/ShipOrd.so' 2>&1");
    EXPECT_NE(strElf.find("DYN"), std::string::npos) << strElf << ::testing::PrintToString(logged);
    EXPECT_EQ(Status(pList, Find(pk_TYPE_Function, "Ship Order")), "Built");
    // NT: the history table in the server's database, "Post Order" built by the server's make.
    for (int i = 0; i < 1200 && m_agent.Log().find("built target Post Order") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_NE(m_agent.Log().find("built target Post Order"), std::string::npos) << m_agent.Log();

    const std::string strTables = TarnCommandOutput("sqlite3 '" + m_agent.Dir().File("orders.db") + "' '.tables' 2>&1");
    EXPECT_NE(strTables.find("ORDHIST"), std::string::npos) << strTables << m_agent.Log();
    // System i: the model's message and field values files, by the list's commands.
    {
        ScriptedUi ui;
        ui.Message("Message file will be submitted for remote build.", IDYES);
        Command(kCmdGenMessageFileGenBuild);
        ui.Message("Field values file will be submitted for remote build.", IDYES);
        Command(kCmdGenValuesFileGenBuild);
        EXPECT_EQ(ui.Pending(), 0);
    }
    // System i: each member's compile job leaves the agent's queue.
    RyConversation* p400 = pkGetConversationManager(0)->pkGetConversation('A');
    ASSERT_NE(p400, nullptr);
    RyRemoteJobList jobs;
    for (int i = 0; i < 800; ++i) {
        CollectRemoteJobs(*p400, jobs);
        int nQueued = 0;
        for (const auto& pJob : jobs) nQueued += pJob->iGetStatus() == 3 || pJob->iGetStatus() == 4;
        if (!jobs.empty() && !nQueued) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ASSERT_FALSE(jobs.empty()) << m_agent.Log();
    // The job dialogs record the finished jobs on the list's members.
    {
        ScriptedUi ui;
        ui.Dialog(kDlgRemoteJobStatus, [](RyDialogDriver& d) {
            d.Check(1925, 0);
            d.Press(1072);
        });
        Command(33114);
        ui.Dialog(kDlgRemoteNTJobStatus, [](RyDialogDriver& d) {
            d.Check(1925, 0);
            d.Press(1072);
        });
        Command(33290);
        EXPECT_EQ(ui.Pending(), 0);
    }
    // The System i members and the NT server's function and table: the table's script carries
    // the member's tag, which names its job.
    for (const auto& [pType, pszName] :
         {std::pair{pk_TYPE_Table, "Product (DDS)"}, std::pair{pk_TYPE_Function, "Price Check"},
          std::pair{pk_TYPE_Function, "Price Check IV"}, std::pair{pk_TYPE_Function, "Post Order"},
          std::pair{pk_TYPE_Table, "Order History"}})
        EXPECT_EQ(Status(pList, Find(pType, pszName)), "Built") << pszName << "\n" << m_agent.Log();
    // The panel group is built as an auxiliary object of the screen functions, under its own
    // name: its membership keeps no status of its own.
    EXPECT_EQ(Status(pList, Find(pk_TYPE_Topic, "Order Help Panel")), "") << m_agent.Log();
    for (const char* pszObject : {"RYSYMSGF", "YRYVAL"})
        EXPECT_TRUE(fs::exists(m_agent.Root() + "/BUILDER/ORDLIB/" + pszObject + ".obj")) << pszObject;
    // What the System i built stays there: the later HP-UX step deletes none of its objects (the
    // panel group's own build deletes the old object before it compiles the new one).
    EXPECT_TRUE(fs::exists(m_agent.Root() + "/BUILDER/ORDLIB/ORDHLPPN.obj")) << m_agent.Log();

    // The HP-UX build log, fetched from the host and shown in the source editor.
    const std::string strViewed = m_dir.File("viewed.log");
    WriteFileBytes(m_dir.File("editor"), "#!/bin/sh\ncp \"$1\" '" + strViewed + "'\n");
    chmod(m_dir.File("editor").c_str(), 0700);
    SetDefault("Build", "Source Editor", m_dir.File("editor").c_str());
    Command(kCmdGenViewHPUXLog);
    for (int i = 0; i < 400 && !fs::exists(strViewed); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_NE(ReadFileBytes(strViewed).find("ShipOrd: build succeeded"), std::string::npos) << ReadFileBytes(strViewed);

    // The list's entries of the remote members show the Built icon.
    m_pList->RefreshEntryTexts();
    pOrderEntry = nullptr;
    for (JnBoxEntry* p : m_pList->rkGetTreeBox().rkGetTree())
        if (std::strcmp(p->pszGetName(), "Order Entry") == 0) pOrderEntry = p;
    ASSERT_NE(pOrderEntry, nullptr);
    if (!pOrderEntry->rkGetNextLevel().iGetLength()) m_pList->rkGetTreeBox().ExpandBranch(pOrderEntry);
    int nRemote = 0;
    for (JnBoxEntry* p : pOrderEntry->rkGetNextLevel())
        for (const char* pszName :
             {"Ship Order", "Post Order", "Product.Product (DDS)", "Price Check", "Price Check IV"})
            // The entry's name, then its language in parentheses.
            if (std::string(p->pszGetName()).rfind(std::string(pszName) + " (", 0) == 0) {
                EXPECT_EQ(static_cast<JnGenTreeBoxEntry*>(p)->iGetStatusIcon(), 62) << p->pszGetName();
                ++nRemote;
            }
    EXPECT_EQ(nRemote, 5);
    // The list's end, where the hosts' members of "Order Entry" stand, with their icons.
    QWidget* pWidget = m_pList->Handle();
    ASSERT_NE(pWidget, nullptr);
    pWidget->resize(560, 720);
    QApplication::processEvents();
    for (QAbstractScrollArea* pArea : pWidget->findChildren<QAbstractScrollArea*>())
        pArea->verticalScrollBar()->setValue(pArea->verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_TRUE(pWidget->grab().save(QString::fromStdString(TarnPictureDir() + "/generate-list-remote-built.png")));
}
