// The HP-UX conversation through a real OpenSSH server on loopback with the agent on its far
// side, and the Java and Windows NT conversations against the agent over TLS. Each group of
// cases shares one server.
#include "program/tests/sample_fixture.h"

#include "program/genui/bldprops/jnwintcpipuserdlg.h"
#include "program/gen/rmtsys/ryas400conv.h"
#include "program/gen/rmtsys/ryjavaconv.h"
#include "program/gen/rmtsys/ryrpcall.h"
#include "program/gen/rmtsys/ryrpcconv.h"
#include "program/gen/rmtsys/ryunixconv.h"
#include "program/main/jnprogramapp.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryhost/ryhostlink.h"
#include "platform/ryutil/rydefault.h"
#include "testsupport/hostagent.h"
#include "testsupport/scriptedui.h"
#include "testsupport/sshserver.h"
#include "winbase/error/errstore.h"
#include "resources/ids/ui/bldopts.h"

#include <QApplication>
#include <QWidget>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {
// These cases run three kinds of conversation against a real server process and judge them by
// three things: what the call answers, what the program's error store holds and what the agent
// wrote to its log. The fixture starts a program with the sample model, puts its own answerer in
// place of the login question and takes it out again at the end. A test trusts the agent's
// certificate, or names an SSH client configuration, before it connects. It then sets a mark after
// expected messages, so that the next check sees just the new ones.
class HostKindsTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        SetDefault("Network information", "Wait Limit", 5);
        s_iAsked = 0;
        RySetLoginAsker(&Ask);
    }
    void TearDown() override
    {
        // The asker is taken out before the program ends, so no later conversation can reach this
        // fixture's answers.
        RySetLoginAsker(nullptr);
        m_pApp->ExitInstance();
    }
    // Reads the whole store on each call and cuts off the messages before the mark. The caller
    // owns what GetFirst and GetNext return, hence the delete, and EndIO closes the pass. Null
    // entries are skipped and do not count towards the mark.
    std::vector<std::string> Logged()
    {
        std::vector<std::string> texts;
        for (RyErrMessage* p = m_pApp->pkErrStore->GetFirst(); p != RY_ERR_END_OF_FILE;
             p = m_pApp->pkErrStore->GetNext()) {
            if (!p) continue;
            texts.push_back(std::string(p->pszGetIdText()) + "|" + p->pszGetText());
            delete p;
        }
        m_pApp->pkErrStore->EndIO();
        // The smaller of mark and size keeps the erase inside the vector when the store holds
        // fewer messages than the mark says.
        texts.erase(texts.begin(), texts.begin() + static_cast<long>(std::min(m_nMark, texts.size())));
        return texts;
    }
    // Later calls of Logged show only what comes after now.
    void Mark()
    {
        // Logged cuts by the current mark, so it must be zero while the total is counted. With a
        // mark of 3 and 5 messages in the store, Logged would give 2 and the new mark would fall
        // back to 2.
        m_nMark = 0;
        m_nMark = Logged().size();
    }
    // Counts messages and not occurrences: a message that holds the part twice adds 1.
    int Count(const std::string& strPart)
    {
        int n = 0;
        for (const auto& str : Logged()) n += str.find(strPart) != std::string::npos;
        return n;
    }
    // Stores the fingerprint of the agent's certificate under host and port. The agent must have
    // started, and an agent started again must keep its port, or the entry no longer fits.
    void Trust(const TestHostAgent& agent)
    {
        SetDefault("Host Certificates", ("localhost:" + std::to_string(agent.Port())).c_str(),
                   RyHostLink::sFingerprintOfFile(agent.Dir().File("agent.pem")).c_str());
    }
    // The login question gives the next answer of the list (user and password), or cancels.
    static int Ask(RyConversation* pConv)
    {
        // A question that ends in a cancel is counted as well.
        ++s_iAsked;
        if (s_answers.empty()) return 0;
        // The answer is copied, because the erase on the next line destroys the element it came
        // from.
        const auto answer = s_answers.front();
        s_answers.erase(s_answers.begin());
        pConv->pkGetRemoteInfo()->SetUser(answer.first, 0);
        pConv->pkGetRemoteInfo()->SetPassword(answer.second, 0);
        return 1;
    }
    // The asker is handed over as a plain function without an object, so the counter and the
    // answers it uses have to be static.
    static inline int s_iAsked = 0;
    static inline std::vector<std::pair<const char*, const char*>> s_answers;
    size_t m_nMark = 0;
    std::unique_ptr<JnProgramApp> m_pApp;
};

// ---- HP-UX over OpenSSH ----

TEST_F(HostKindsTest, TheHpuxDispatcherRunsBehindSshAndAnUnknownKeyOrHostIsRefused)
{
    TestSshServer sshd;
    ASSERT_TRUE(sshd.Start()) << sshd.Log();
    const std::string strAgentDir = std::filesystem::path(TestHostAgent::Program()).parent_path().string();
    // A dispatcher that claims a padded version, the test's own script beside the keys.
    const std::string strPadded = sshd.Dir().File("padded");
    // "$@" passes on the arguments the dispatcher gets, and exec puts the agent in the shell's
    // place, directly on the streams of the ssh session.
    WriteFileBytes(strPadded, "#!/bin/sh\nexec '" + TestHostAgent::Program() + "' \"$@\" --host-version 'V7.2.1 '\n");
    chmod(strPadded.c_str(), 0700);
    // Builds a conversation with the system name in capitals; the argument check below expects ssh
    // to get it as "localhost".
    auto Conversation = [&](const std::string& strPath, const char* pszProgram) {
        auto pConv = std::make_unique<RyUnixTcpipConversation>(RyString("LOCALHOST"));
        pConv->pkHPUXInfo()->SetPath(strPath.c_str());
        pConv->pkHPUXInfo()->SetProgram(pszProgram);
        pConv->pkHPUXInfo()->SetUserId(TestSshServer::User().c_str());
        return pConv;
    };

    SetDefault("Network information", "SSH Config", sshd.ClientConfig(true, true).c_str());
    {
        auto pConv = Conversation(strAgentDir, "tarnhost");
        std::string strReason;
        const std::vector<std::string> args = pConv->SshArguments(strReason);
        // Thirteen words: ssh and -T, two -o pairs (4), the pairs of -F and -l (4), the host, and
        // the dispatcher with --stdio.
        ASSERT_EQ(args.size(), 13u) << strReason;
        EXPECT_EQ(args[0] + " " + args[1] + " " + args[2] + " " + args[3] + " " + args[4] + " " + args[5],
                  "ssh -T -o BatchMode=yes -o StrictHostKeyChecking=yes");
        EXPECT_EQ(args[6], "-F");
        EXPECT_EQ(args[8] + " " + args[9], "-l " + TestSshServer::User());
        EXPECT_EQ(args[10], "localhost");
        EXPECT_EQ(args[11] + " " + args[12], strAgentDir + "/tarnhost --stdio");
        ASSERT_TRUE(pConv->fConnect()) << ::testing::PrintToString(Logged()) << sshd.Log();
        EXPECT_TRUE(pConv->fConnected());
        // Connecting a conversation that is already open succeeds and logs nothing.
        EXPECT_TRUE(pConv->fConnect());
        EXPECT_TRUE(Logged().empty()) << ::testing::PrintToString(Logged());
        pConv->Disconnect();
        // A program the far side does not serve: its words on the error connection are logged.
        ASSERT_TRUE(pConv->fConnect());
        // Nine digits and the closing null fill the 10 bytes that the call sends.
        char block[10] = "123456789";
        EXPECT_FALSE(RyRemoteProgramCall(pConv.get(), "libryother721").fCall(block, 10, 2, 0));
        EXPECT_EQ(Count("BLD1483|Cannot allocate remote conversation. (Reason: Didn't read enough data)"), 1)
            << ::testing::PrintToString(Logged());
        EXPECT_EQ(Count("no program 'libryother721' is served here"), 1) << ::testing::PrintToString(Logged());
        // The two messages above were expected; marking them lets the check after the reconnect
        // ask for an empty log.
        Mark();
        pConv->Disconnect();
        ASSERT_TRUE(pConv->fConnect());
        pConv->Disconnect();
        EXPECT_FALSE(pConv->fConnected());
        // The words of the error connection can still be read after Disconnect.
        EXPECT_NE(pConv->sErrorText().find("logged in (HP-UX)"), std::string::npos) << pConv->sErrorText();
        EXPECT_TRUE(Logged().empty()) << ::testing::PrintToString(Logged());
        Mark();
    }
    // The version is compared as the host pads it.
    {
        auto pConv = Conversation(sshd.Dir().path(), "padded");
        EXPECT_FALSE(pConv->fConnect());
        EXPECT_FALSE(pConv->fConnected());
        // Both versions read V7.2.1 and differ just in the trailing blank, which is enough to
        // refuse the connection.
        EXPECT_EQ(Count("BLD1349|Cannot execute QZ Tarn version 'V7.2.1' with QZ Tarn server version 'V7.2.1 '"), 1)
            << ::testing::PrintToString(Logged());
    }
    Mark();
    // A dispatcher that never answers fails once the wait limit has passed.
    {
        const std::string strSilent = sshd.Dir().File("silent");
        WriteFileBytes(strSilent, "#!/bin/sh\nexec sleep 2\n");
        chmod(strSilent.c_str(), 0700);
        SetDefault("Network information", "Wait Limit", 1);
        auto pConv = Conversation(sshd.Dir().path(), "silent");
        const auto tStart = std::chrono::steady_clock::now();
        EXPECT_FALSE(pConv->fConnect());
        EXPECT_LT(std::chrono::steady_clock::now() - tStart, std::chrono::seconds(4));
        EXPECT_EQ(Count("BLD1483|Cannot allocate remote conversation. (Reason: Unable to start remote program"), 1)
            << ::testing::PrintToString(Logged());
        // Back to the fixture's limit, since the cases below connect through ssh again and should
        // not fail for being slow.
        SetDefault("Network information", "Wait Limit", 5);
    }
    Mark();
    // A key the server does not take, a host key nobody has seen: ssh's words.
    struct Case {
        bool fKey;
        bool fKnown;
        const char* pszWords;
    };
    // Each case takes away one of the two conditions, the accepted key or the known host, so the
    // words logged show which of them stopped ssh.
    for (const Case c :
         {Case{false, true, "Permission denied (publickey)"}, Case{true, false, "Host key verification failed"}}) {
        SCOPED_TRACE(c.pszWords);
        SetDefault("Network information", "SSH Config", sshd.ClientConfig(c.fKey, c.fKnown).c_str());
        auto pConv = Conversation(strAgentDir, "tarnhost");
        EXPECT_FALSE(pConv->fConnect());
        const std::vector<std::string> logged = Logged();
        ASSERT_EQ(logged.size(), 1u) << ::testing::PrintToString(logged);
        // rfind with position 0 looks at the start alone, so this tests for a prefix.
        EXPECT_EQ(logged[0].rfind("BLD1483|Cannot allocate remote conversation. (Reason: ", 0), 0u) << logged[0];
        EXPECT_NE(logged[0].find(c.pszWords), std::string::npos) << logged[0];
        Mark();
    }
}

TEST_F(HostKindsTest, NamesThatSshOrTheFarShellWouldReadOtherwiseAreRefusedBeforeSsh)
{
    struct Case {
        const char* pszSystem;
        const char* pszUser;
        const char* pszPath;
        const char* pszProgram;
        const char* pszReason;
    };
    // A row spoils one name and leaves the others usable, except the last, where path and program
    // are both empty. The reason quotes the host name in small letters, while the user id keeps
    // its capitals.
    const Case cases[] = {
        {"-oProxyCommand=x", "builder", "/opt/tarn", "dispatch", "The host name '-oproxycommand=x' cannot be handed"},
        {"host", "-oProxyCommand=x", "/opt/tarn", "dispatch", "The user id '-oProxyCommand=x' cannot be handed"},
        {"host", "a b", "/opt/tarn", "dispatch", "The user id 'a b' cannot be handed"},
        {"host", "builder", "/opt/tarn;rm -rf ~", "dispatch", "The dispatcher '/opt/tarn;rm -rf ~/dispatch' cannot"},
        {"host", "builder", "/opt/$(id)", "dispatch", "The dispatcher '/opt/$(id)/dispatch' cannot"},
        {"host", "builder", "", "", "The dispatcher '' cannot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszReason);
        RyUnixTcpipConversation conv{RyString(c.pszSystem)};
        conv.pkHPUXInfo()->SetUserId(c.pszUser);
        conv.pkHPUXInfo()->SetPath(c.pszPath);
        conv.pkHPUXInfo()->SetProgram(c.pszProgram);
        EXPECT_FALSE(conv.fConnect());
        EXPECT_EQ(Count(std::string("BLD1483|Cannot allocate remote conversation. (Reason: ") + c.pszReason), 1)
            << ::testing::PrintToString(Logged());
        Mark();
    }
}

// ---- Java ----

TEST_F(HostKindsTest, TheJavaServerLogsInOpensAndClosesAndARefusedVersionShowsItsBox)
{
    TestHostAgent agent;
    ASSERT_TRUE(agent.AddUser("builder", "Secret1"));
    ASSERT_TRUE(agent.Start());
    Trust(agent);
    // The port of the settings before the first connect is closed; the second uses the new one.
    RyJavaTcpipConversation conv{RyString("LOCALHOST")};
    // The port next to the agent's stands for a closed one; 65535 has no successor, so 1 is taken
    // there.
    conv.pkJavaInfo()->SetPortNumber(agent.Port() == 65535 ? 1 : agent.Port() + 1);
    // Two equal answers, because both connects below ask for the login.
    s_answers = {{"builder", "Secret1"}, {"builder", "Secret1"}};
    {
        RyUnattendedModalService unattended;
        EXPECT_FALSE(conv.fConnect());
        // The login is asked for even though the connection then fails, so the question comes
        // before the server is reached.
        EXPECT_EQ(s_iAsked, 1);
    }
    EXPECT_EQ(Count("BLD1483|Cannot allocate remote conversation. (Reason: Unable to start remote program"), 1);
    Mark();
    // A separate object writes the port into the settings; the conversation picks it up at its
    // next connect.
    RyRemoteJavaInfo(RyString("LOCALHOST")).SetPortNumber(agent.Port());
    {
        ScriptedUi ui;
        // The new configuration object knows no login: asked again.
        ASSERT_TRUE(conv.fConnect()) << ::testing::PrintToString(Logged()) << agent.Log();
        EXPECT_EQ(s_iAsked, 2);
        EXPECT_EQ(conv.pkJavaInfo()->iGetJavaPort(), agent.Port());
        EXPECT_NE(agent.Log().find("user BUILDER logged in (Java)"), std::string::npos) << agent.Log();
        // A command the server does not serve shows its line, and its block is not sent.
        ui.Message("Command StatusEnd is not served by this server", IDOK);
        char block[4] = {'a', 'b', 'c', 'd'};
        // Command names are padded to 11 characters: "StatusEnd" has 9 and gets two blanks.
        EXPECT_FALSE(conv.fSend(block, 4, "StatusEnd  "));
        EXPECT_EQ(ui.Pending(), 0);
        conv.Disconnect();
        EXPECT_FALSE(conv.fConnected());
        // A refused password is logged and asked again.
        conv.pkJavaInfo()->SetPassword("wrong", 0);
        // The wrong password is tried first without a question. The refusal then uses up this one
        // answer, which takes the count from 2 to 3.
        s_answers = {{"builder", "Secret1"}};
        ASSERT_TRUE(conv.fConnect()) << ::testing::PrintToString(Logged());
        EXPECT_EQ(s_iAsked, 3);
        EXPECT_EQ(Count("BLD1288|Login refused for user BUILDER"), 1) << ::testing::PrintToString(Logged());
        // A refused login that is put right by the next answer is not reported as a failed
        // connection.
        EXPECT_EQ(Count("BLD1483"), 0);
        conv.Disconnect();
    }
    EXPECT_NE(agent.Log().find("user BUILDER ended the conversation"), std::string::npos) << agent.Log();
    EXPECT_EQ(agent.Log().find("no command 'Clse"), std::string::npos) << agent.Log();
    // Never connected: nothing is sent at its end.
    const size_t nLog = agent.Log().size();
    {
        // Made and destroyed at once; the agent's log must keep its length.
        RyJavaTcpipConversation unused{RyString("LOCALHOST")};
    }
    EXPECT_EQ(agent.Log().size(), nLog);

    // The agent comes back on the same port, which the settings and the stored fingerprint both
    // name. Its V7.2.0 appears as v720 in the box.
    ASSERT_TRUE(agent.Start({"--host-version", "V7.2.0"}, "agent", agent.Port()));
    Mark();
    RyUnattendedModalService unattended;
    EXPECT_FALSE(conv.fConnect());
    ASSERT_EQ(unattended.Texts().size(), 1u);
    EXPECT_NE(unattended.Texts()[0].find("Client version v721 is not served by this server (v720)"), std::string::npos)
        << unattended.Texts()[0];
    EXPECT_EQ(Count("BLD1483|Cannot allocate remote conversation. (Reason: Unable to start remote program, check ini "
                    "file settings)"),
              1)
        << ::testing::PrintToString(Logged());
}

// ---- Windows NT ----

TEST_F(HostKindsTest, TheNtServerOpensASessionOnlyForItsVersionAndAStoppedOneIsUnavailable)
{
    TestHostAgent agent;
    ASSERT_TRUE(agent.AddUser("builder", "Secret1"));
    ASSERT_TRUE(agent.Start({"--server-value", "ORACLEHOME=/opt/oracle"}));
    Trust(agent);
    // The section name is the system's name joined to the platform. It is written before the
    // conversation is made, because the port is checked before any connect.
    RyWriteBuildKey("LOCALHOSTWINNT configuration", "Port Number", std::to_string(agent.Port()).c_str());
    RyRPCConversation conv{RyString("LOCALHOST")};
    EXPECT_EQ(conv.pkWinNTInfo()->iGetPortNumber(), agent.Port());
    EXPECT_EQ(conv.cSystemType(), 'N');
    EXPECT_EQ(conv.iProtocol(), RyConversation::kRpc);
    s_answers = {{"builder", "Secret1"}};
    ASSERT_TRUE(conv.fConnect()) << ::testing::PrintToString(Logged()) << agent.Log();
    EXPECT_NE(conv.hSession(), 0u);
    EXPECT_EQ(s_iAsked, 1);
    char szValue[257];
    conv.GetServerValue(257, "OBJTGTROOT", szValue);
    // The user's area is a folder under the agent's root, named after the user in capitals
    // although the login was typed in small letters.
    EXPECT_EQ(std::string(szValue), agent.Root() + "/BUILDER");
    conv.GetServerValue(257, "RYLIBDIR", szValue);
    EXPECT_EQ(std::string(szValue), agent.Root() + "/BUILDER/lib");
    conv.GetServerValue(257, "ORACLEHOME", szValue);
    EXPECT_EQ(std::string(szValue), "/opt/oracle");
    EXPECT_TRUE(Logged().empty()) << ::testing::PrintToString(Logged());
    // A copy to a drive of the server's is refused: the file stays outside the user's area.
    const std::string strSource = agent.Dir().File("agent.pem");
    EXPECT_NE(conv.iCopyFileToServer(strSource.c_str(), "C:\\build\\agent.pem"), 0);
    // The refusal reaches the caller as a nonzero result and leaves the client's error store
    // empty; the reason stands in the agent's log.
    EXPECT_TRUE(Logged().empty()) << ::testing::PrintToString(Logged());
    EXPECT_NE(agent.Log().find("refused the server path 'C:\\build\\agent.pem'"), std::string::npos) << agent.Log();
    conv.Disconnect();
    EXPECT_EQ(conv.hSession(), 0u);
    EXPECT_FALSE(conv.fConnected());
    EXPECT_NE(agent.Log().find("user BUILDER ended the conversation"), std::string::npos) << agent.Log();
    Mark();

    // Another version: no session.
    ASSERT_TRUE(agent.Start({"--host-version", "V7.2.0"}, "agent", agent.Port()));
    EXPECT_FALSE(conv.fConnect());
    EXPECT_EQ(Count("BLD1861|Possible version mismatch between QZ Tarn client"), 1)
        << ::testing::PrintToString(Logged());
    Mark();
    // No server: unavailable.
    agent.Stop();
    EXPECT_FALSE(conv.fConnect());
    // The mark was just set, so the whole list is compared: this one message and no other.
    EXPECT_EQ(Logged(), std::vector<std::string>{"BLD1823| An exception has occurred in the RPC runtime. The RPC error "
                                                 "code is: RPC_S_SERVER_UNAVAILABLE."});
}

TEST_F(HostKindsTest, ASourceOfThisComputerIsItsOwnFileAndAnotherComputersIsNone)
{
    // The own computer's name is matched without regard to case and cut off, and the backslashes
    // become slashes.
    EXPECT_EQ(RyRPCConversation::LocalFileOf("\\\\BUILDPC\\tmp\\a.c", "\\\\buildpc"), "/tmp/a.c");
    EXPECT_EQ(RyRPCConversation::LocalFileOf("\\\\other\\tmp\\a.c", "\\\\buildpc"), "");
    // The name has to match as a whole: "buildpcx" merely begins with "buildpc".
    EXPECT_EQ(RyRPCConversation::LocalFileOf("\\\\buildpcx\\tmp\\a.c", "\\\\buildpc"), "");
    // An empty computer name owns no file, and the next line shows that a path without a computer
    // comes back unchanged.
    EXPECT_EQ(RyRPCConversation::LocalFileOf("\\\\x\\a", "\\\\"), "");
    EXPECT_EQ(RyRPCConversation::LocalFileOf("/tmp/a.c", "\\\\buildpc"), "/tmp/a.c");
}

// ---- "TCP/IP Connection Details" for the Java and NT servers ----

TEST_F(HostKindsTest, TheDialogAsksTheJavaAndNtLoginAndSealsARememberedPassword)
{
    RyJavaTcpipConversation java{RyString("JAVAHOST")};
    RyRPCConversation nt{RyString("NTHOST")};
    ScriptedUi ui;
    // The dialogs are queued in the order in which the two iAsk calls below open them, Java before
    // NT.
    ui.Dialog(kDlgTcpipUser, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Text(kCtlTcpipUserSystem), RyString("JAVAHOST"));
        EXPECT_FALSE(d.isChecked(kCtlTcpipRememberUser));
        d.Type(kCtlAS400User, "builder");
        d.Type(kCtlAS400Password, "Java pw 1");
        d.Check(kCtlTcpipRememberUser, 1);
        d.Check(kCtlTcpipRememberPassword, 1);
        // Lets Qt handle its waiting events before the positions are compared and the picture is
        // taken.
        QApplication::processEvents();
        // The system's name stands beside its label, in the column of the fields.
        QWidget* pName = d.Dialog()->GetItemHandle(kCtlTcpipUserSystem);
        QWidget* pUser = d.Dialog()->GetItemHandle(kCtlAS400User);
        ASSERT_TRUE(pName && pUser);
        EXPECT_EQ(pName->x(), pUser->x());
        EXPECT_TRUE(
            d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/tcpip-connection-details-java.png")));
        d.Press(IDOK);
    });
    ui.Dialog(kDlgTcpipUser, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Text(kCtlTcpipUserSystem), RyString("NTHOST"));
        // Neither box is ticked here, so this login lives in its conversation alone; the NT
        // conversation made at the end has no user.
        d.Type(kCtlAS400User, "builder");
        d.Type(kCtlAS400Password, "Nt pw 2");
        d.Press(IDOK);
    });
    EXPECT_EQ(JnWinTcpipUserDlg::iAsk(&java), 1);
    EXPECT_EQ(JnWinTcpipUserDlg::iAsk(&nt), 1);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(std::string(java.pkGetRemoteInfo()->sGetUser()), "BUILDER");
    EXPECT_EQ(std::string(nt.pkGetRemoteInfo()->sGetPassword()), "Nt pw 2");
    const std::string strFile = ReadFileBytes(BuildFile());
    // Neither password may stand readable in the build file, whether it was to be remembered or
    // not.
    EXPECT_EQ(strFile.find("Java pw 1"), std::string::npos);
    EXPECT_EQ(strFile.find("Nt pw 2"), std::string::npos);
    // Remembered: the next conversation of the Java system reads the login back.
    RyJavaTcpipConversation again{RyString("JAVAHOST")};
    EXPECT_EQ(std::string(again.pkGetRemoteInfo()->sGetUser()), "BUILDER");
    EXPECT_EQ(std::string(again.pkGetRemoteInfo()->sGetPassword()), "Java pw 1");
    RyRPCConversation ntAgain{RyString("NTHOST")};
    EXPECT_EQ(std::string(ntAgain.pkGetRemoteInfo()->sGetUser()), "");
}
} // namespace
