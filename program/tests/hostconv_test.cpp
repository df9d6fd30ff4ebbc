// The host conversations against the host agent on loopback: the remote program call's
// records byte for byte, the AS/400 login, version check and host messages, the pinned
// certificate, a dead agent and a silent one.
#include "program/tests/sample_fixture.h"

#include "program/genui/bldprops/jnwintcpipuserdlg.h"
#include "program/gen/rmtsys/ryas400conv.h"
#include "program/gen/rmtsys/ryrpcall.h"
#include "program/gen/rmtsys/rytcpipconv.h"
#include "program/main/jnprogramapp.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryhost/ryhostlink.h"
#include "platform/ryhost/ryhostproto.h"
#include "platform/ryutil/rydefault.h"
#include "testsupport/hostagent.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/errstore.h"

#include <QApplication>
#include <QWidget>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>
#include "resources/ids/ui/bldopts.h"

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {
// A TCP/IP conversation of the given type whose host takes the header as it stands.
class PlainConversation : public RyTcpipConversation {
public:
    // The host name is fixed because fOpenTo takes the real address itself. The type letter
    // decides the record layout that RyRemoteProgramCall builds: 'U' gives a 70-byte header, 'J'
    // gives none.
    explicit PlainConversation(int cType) : RyTcpipConversation(RyString("HOST"), cType) {}
    // Reports success without sending anything, so no login text gets between the opening of the
    // link and the first program call.
    int SendText(const char*, int) override { return 1; }
    // Reports a good status without reading a byte. The host in
    // ModeThreeReadsTheAnswerAndKeepsTheBlock sends only the block's bytes back, so a real read
    // here would eat part of its answer.
    int fReadStatus() override { return 1; }
    // Opens the link and counts as connected, as a host's own login would.
    int fOpenTo(const char* pszHost, uint16_t usPort)
    {
        // A failed open leaves m_fConnected as it was; only an open link is marked connected.
        if (!fOpenLink(pszHost, usPort)) return 0;
        m_fConnected = 1;
        return 1;
    }
};

// Gives two upper-case digits for each byte, so that binary records can be compared and printed:
// the byte C1 becomes "C1".
std::string Hex(const std::string& str)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string strOut;
    // The loop variable is unsigned because a byte above 7F in a signed char would be negative and
    // would index outside kDigits.
    for (const unsigned char c : str) {
        strOut += kDigits[c >> 4];
        strOut += kDigits[c & 15];
    }
    return strOut;
}

TEST(RemoteProgramCallTest, TheHeaderOfTheVersionCheckByteForByte)
{
    PlainConversation conv('U');
    const std::string strHeader = RyRemoteProgramCall(&conv, "librychkver721").Header(17, 1, 17);
    // The expected record: a 20-byte name field (14 letters, a NUL, 5 blanks; the explicit length
    // keeps the NUL), mode 1, 17 as hex 11, 30 blanks and six two-byte numbers. The string of 2s
    // is only a holder that replace overwrites completely. 20 + 4 + 4 + 30 + 12 gives the 70 bytes
    // checked below.
    EXPECT_EQ(Hex(strHeader), Hex(std::string("librychkver721\0     ", 20)) + "00000001" + "00000011" +
                                  std::string(60, '2').replace(0, 60, Hex(std::string(30, ' '))) + "0002" + "0007" +
                                  "0002" + "0001" + "0000" + "0000");
    EXPECT_EQ(strHeader.size(), 70u);
}

TEST(RemoteProgramCallTest, LongNamesFillTheFieldAndANullNameIsEmpty)
{
    PlainConversation conv('U');
    // Of 26 letters the first 20 are kept, and no NUL ends the name when it fills the field.
    EXPECT_EQ(RyRemoteProgramCall(&conv, "ABCDEFGHIJKLMNOPQRSTUVWXYZ").Header(1, 2, 1).substr(0, 20),
              "ABCDEFGHIJKLMNOPQRST");
    // The NUL at offset 20 does not belong to the name: it is the high byte of the big-endian mode
    // 2 (00 00 00 02) that follows the full field.
    EXPECT_EQ(RyRemoteProgramCall(&conv, "ABCDEFGHIJKLMNOPQRST").Header(1, 2, 1).substr(0, 21),
              std::string("ABCDEFGHIJKLMNOPQRST\0", 21));
    // A null name gives the same field as an empty one: a NUL at once, then 19 blanks.
    EXPECT_EQ(RyRemoteProgramCall(&conv, nullptr).Header(1, 2, 1).substr(0, 20),
              std::string("\0                   ", 20));
    // A conversation of type 'J' has no such header, so the result is an empty string whatever the
    // arguments.
    PlainConversation java('J');
    EXPECT_EQ(RyRemoteProgramCall(&java, "JavaStart  ").Header(5, 3, 0), "");
}

// Runs conversations of the sample application against a test agent. SetUp only prepares the
// agent; a test calls Start, then Trust if the certificate is to be known, and then Conversation,
// because both the certificate key and the conversation take the port from the started agent.
// Messages are read back from the application's error store through Logged, Count and Mark, and
// login questions go to Ask unless a test sets another asker.
class HostConversationTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_TRUE(m_agent.AddUser("builder", "Secret1"));
        SetDefault("Network information", "Wait Limit", 5);
        // The asker's state is static and outlives each test object, so it has to be cleared
        // before every test.
        s_iAsked = 0;
        s_answers.clear();
        RySetLoginAsker(&Ask);
    }
    void TearDown() override
    {
        // The asker is a global pointer; resetting it keeps a later test from calling this
        // fixture's Ask or the dialog.
        RySetLoginAsker(nullptr);
        m_agent.Stop();
        m_pApp->ExitInstance();
    }
    // Starts the agent with the named certificate and builds the key under which the link looks up
    // the pinned fingerprint. The key can be built only after the start, when the agent's port is
    // known.
    bool Start(const std::vector<std::string>& extra = {}, const std::string& strCertificate = "agent", int iPort = 0)
    {
        if (!m_agent.Start(extra, strCertificate, iPort)) return false;
        m_strKey = "localhost:" + std::to_string(m_agent.Port());
        return true;
    }
    // Pins the fingerprint of agent.pem under m_strKey, so the key must be set first, by Start or
    // by the test itself when it runs its own host. It pins that file even if the agent was
    // started with another certificate.
    void Trust()
    {
        SetDefault("Host Certificates", m_strKey.c_str(),
                   RyHostLink::sFingerprintOfFile(m_agent.Dir().File("agent.pem")).c_str());
    }
    // The conversation of the sample's System i, at the agent's port, with a user and password.
    std::unique_ptr<RyAS400TcpipConversation> Conversation(const char* pszUser = "BUILDER",
                                                           const char* pszPassword = "Secret1")
    {
        // The port is read from the agent at this moment; tests with their own host set it again
        // afterwards. The zero flags keep the user and password for this run without marking them
        // as saved.
        auto pConv = std::make_unique<RyAS400TcpipConversation>(RyString("LOCALHOST"));
        pConv->pkAS400Info()->SetPortNumber(m_agent.Port());
        pConv->pkAS400Info()->SetUser(pszUser, 0);
        pConv->pkAS400Info()->SetPassword(pszPassword, 0);
        return pConv;
    }
    // Reads the whole error store from its start and returns each message as "id|text", without
    // those that were there at the last Mark. With a mark of 3 and 5 stored messages it returns
    // the last 2.
    std::vector<std::string> Logged()
    {
        std::vector<std::string> texts;
        // The end is the marker RY_ERR_END_OF_FILE, not null. A null entry is skipped and reading
        // goes on; each real message belongs to this loop and is deleted after its text is copied.
        for (RyErrMessage* p = m_pApp->pkErrStore->GetFirst(); p != RY_ERR_END_OF_FILE;
             p = m_pApp->pkErrStore->GetNext()) {
            if (!p) continue;
            texts.push_back(std::string(p->pszGetIdText()) + "|" + p->pszGetText());
            delete p;
        }
        m_pApp->pkErrStore->EndIO();
        // The minimum keeps the erase within the vector if the store holds fewer messages than
        // were marked.
        texts.erase(texts.begin(), texts.begin() + static_cast<long>(std::min(m_nMark, texts.size())));
        return texts;
    }
    // Later calls of Logged show only what comes after now.
    void Mark()
    {
        // Logged leaves out marked messages, so the mark must be zero while counting. With 3
        // marked and 2 new ones, counting without the reset would give 2 instead of 5.
        m_nMark = 0;
        m_nMark = Logged().size();
    }
    size_t m_nMark = 0;
    // Counts messages that contain the text, not occurrences. The search covers "id|text", so a
    // part such as "BLD1288|CPF" ties an id to the beginning of its text.
    int Count(const std::string& strPart)
    {
        int n = 0;
        for (const auto& str : Logged()) n += str.find(strPart) != std::string::npos;
        return n;
    }
    // The login question answers from the list: a user and password, or cancel.
    struct Answer {
        bool fOk;
        // Only the pointers are kept, so the strings must outlive the list; the tests use
        // literals.
        const char* pszUser;
        const char* pszPassword;
    };
    // Stands in for the login dialog: 1 means that the user and password are set, 0 means cancel.
    // Each call is counted, also a cancelled one. An empty list cancels, and a cancel entry stays
    // at the front, so it also answers later questions.
    static int Ask(RyConversation* pConv)
    {
        ++s_iAsked;
        if (s_answers.empty() || !s_answers.front().fOk) return 0;
        // A copy, because the erase on the next line destroys the front element.
        const Answer answer = s_answers.front();
        s_answers.erase(s_answers.begin());
        auto* pInfo = static_cast<RyRemoteAS400Info*>(pConv->pkGetRemoteInfo());
        pInfo->SetUser(answer.pszUser, 0);
        pInfo->SetPassword(answer.pszPassword, 0);
        return 1;
    }
    static inline int s_iAsked = 0;
    static inline std::vector<Answer> s_answers;

    TestHostAgent m_agent;
    std::string m_strKey;
    std::unique_ptr<JnProgramApp> m_pApp;
};

TEST_F(HostConversationTest, TheSystemiLogsInAndItsVersionIsTheProducts)
{
    ASSERT_TRUE(Start());
    Trust();
    auto pConv = Conversation();
    ASSERT_TRUE(pConv->fConnect()) << ::testing::PrintToString(Logged()) << m_agent.Log();
    EXPECT_TRUE(pConv->fConnected());
    EXPECT_TRUE(pConv->fSingleConnection());
    EXPECT_EQ(s_iAsked, 0);
    // The agent's own log confirms the login, so the test does not rest on the client's return
    // value alone.
    EXPECT_NE(m_agent.Log().find("user BUILDER logged in"), std::string::npos);
    // Already connected: nothing more is sent.
    EXPECT_TRUE(pConv->fConnect());
    // The user and password stay in the conversation after a disconnect, so the second connect can
    // log in again without a question.
    pConv->Disconnect();
    EXPECT_FALSE(pConv->fConnected());
    EXPECT_TRUE(pConv->fConnect());
    EXPECT_EQ(Count("BLD"), 0) << ::testing::PrintToString(Logged());
}

TEST_F(HostConversationTest, TheTransferHeaderCarriesTheAnswerAndTheBlockLength)
{
    ASSERT_TRUE(Start());
    auto pConv = Conversation();
    // Building the header needs no connection. This form has 76 bytes: the 70 of the plain form
    // and 6 more at the end.
    const std::string strHeader = RyRemoteProgramCall(pConv.get(), "YJNTRFSRCX").Header(2008, 2, 2);
    ASSERT_EQ(strHeader.size(), 76u);
    // "YJNTRFSRCX" in code page 1140, padded with host blanks.
    EXPECT_EQ(Hex(strHeader.substr(0, 20)),
              "E8D1D5E3D9C6E2D9C3E7" + std::string(20, '4').replace(1, 19, "0404040404040404040"));
    EXPECT_EQ(Hex(strHeader.substr(20, 8)), "0000000200000002");
    EXPECT_EQ(Hex(strHeader.substr(28, 10)), "C2E4C9D3C4C5D9404040"); // BUILDER
    // After the six two-byte numbers come six bytes that end in the first argument: 2008 is hex
    // 7D8.
    EXPECT_EQ(Hex(strHeader.substr(58, 18)), "000200070002000100000000"
                                             "0000000007D8");
}

TEST_F(HostConversationTest, TheHostsMessagesAreLoggedOneByOne)
{
    // Each message is given to the agent as an option and its value, so three pairs make three
    // messages.
    ASSERT_TRUE(Start({"--message", "CPF9801 Object not found", "--message", "CPF9802 Not authorized", "--message",
                       "CPF9803 Cannot allocate"}));
    Trust();
    auto pConv = Conversation();
    ASSERT_TRUE(pConv->fConnect());
    // Connecting alone does not account for these messages; they are fetched here, and the log
    // must keep the host's order.
    pConv->RetrieveMessages();
    const std::vector<std::string> logged = Logged();
    ASSERT_EQ(logged.size(), 3u) << ::testing::PrintToString(logged);
    EXPECT_EQ(logged[0], "BLD1288|CPF9801 Object not found");
    EXPECT_EQ(logged[2], "BLD1288|CPF9803 Cannot allocate");
}

TEST_F(HostConversationTest, TheHostsVersionIsComparedWithoutTrailingBlanksOrCase)
{
    struct Case {
        const char* pszHost;
        bool fPasses;
    };
    // Lower case and trailing blanks still match V7.2.1, while a different last digit or a leading
    // blank does not.
    for (const Case c : {Case{"v7.2.1   ", true}, Case{"V7.2.0", false}, Case{" V7.2.1", false}}) {
        SCOPED_TRACE(c.pszHost);
        ASSERT_TRUE(Start({"--host-version", c.pszHost}));
        // Needed in each round, since a new start can bring a new port and with it a new
        // certificate key.
        Trust();
        auto pConv = Conversation();
        EXPECT_EQ(pConv->fConnect(), c.fPasses ? 1 : 0);
        EXPECT_EQ(pConv->fConnected(), c.fPasses ? 1 : 0);
        EXPECT_EQ(Count("BLD1349|Cannot execute QZ Tarn version 'V7.2.1' with QZ Tarn server version"),
                  c.fPasses ? 0 : 1);
        // Hides this round's messages, so the next round again expects a count of exactly 0 or 1.
        Mark();
    }
}

TEST_F(HostConversationTest, NoUserAsksFirstAndCancelEndsWithoutAWord)
{
    ASSERT_TRUE(Start());
    Trust();
    auto pConv = Conversation("", "");
    // With no user the question comes before any login attempt. The empty answer list cancels it,
    // so the agent sees neither a login nor a refusal and nothing is logged.
    EXPECT_FALSE(pConv->fConnect());
    EXPECT_EQ(s_iAsked, 1);
    EXPECT_TRUE(Logged().empty()) << ::testing::PrintToString(Logged());
    EXPECT_EQ(m_agent.Log().find("logged in"), std::string::npos);
    EXPECT_EQ(m_agent.Log().find("refused"), std::string::npos);
    // The same conversation can be used again after a cancel, and the user name is accepted in
    // lower case.
    s_answers = {{true, "builder", "Secret1"}};
    EXPECT_TRUE(pConv->fConnect());
    EXPECT_EQ(s_iAsked, 2);
}

TEST_F(HostConversationTest, ARefusedPasswordAsksAgain)
{
    ASSERT_TRUE(Start());
    Trust();
    auto pConv = Conversation("BUILDER", "wrong");
    // The stored password is refused, then the first answer, and the second answer succeeds: two
    // questions and two refusals.
    s_answers = {{true, "BUILDER", "wrong again"}, {true, "BUILDER", "Secret1"}};
    EXPECT_TRUE(pConv->fConnect());
    EXPECT_EQ(s_iAsked, 2);
    // Each refusal's status line is logged.
    EXPECT_EQ(Count("BLD1288|CPF22E2 Password not correct for user profile BUILDER"), 2);
    pConv->Disconnect();
    Mark();
    // The answers are used up by now, so the refusal leads to a third question that is cancelled.
    // A cancel ends the connect without the general allocation error BLD1483.
    auto pOther = Conversation("BUILDER", "wrong");
    EXPECT_FALSE(pOther->fConnect());
    EXPECT_EQ(s_iAsked, 3);
    EXPECT_EQ(Count("BLD1483"), 0);
}

TEST_F(HostConversationTest, AnUnknownCertificateIsAskedOnceAndAChangedOneRefused)
{
    ASSERT_TRUE(Start());
    const std::string strFingerprint = RyHostLink::sFingerprintOfFile(m_agent.Dir().File("agent.pem"));
    {
        ScriptedUi ui;
        // The one expected question must show the fingerprint and is answered with yes. The second
        // connect below has no scripted answer left.
        ui.Message(strFingerprint.c_str(), IDYES);
        auto pConv = Conversation();
        EXPECT_TRUE(pConv->fConnect());
        EXPECT_EQ(ui.Pending(), 0);
        pConv->Disconnect();
        // Trusted now: not asked again.
        EXPECT_TRUE(pConv->fConnect());
    }
    char sz[128] = "";
    EXPECT_STREQ(GetDefault("Host Certificates", m_strKey.c_str(), "", sz), strFingerprint.c_str());
    // Another certificate on the same host and port.
    ASSERT_TRUE(TarnMakeCertificate(m_agent.Dir().path(), "other"));
    const std::string strOther = RyHostLink::sFingerprintOfFile(m_agent.Dir().File("other.pem"));
    // The port must stay the same because trust is stored per host and port; on another port the
    // certificate would be unknown, not changed.
    const int iPort = m_agent.Port();
    // Logins of the first part lie before this offset, so the last check searches only what the
    // agent logged later.
    const size_t nLogged = m_agent.Log().size();
    ASSERT_TRUE(Start({}, "other", iPort));
    Mark();
    auto pConv = Conversation();
    EXPECT_FALSE(pConv->fConnect());
    EXPECT_EQ(Count("has changed: trusted SHA-256 " + strFingerprint + ", shown SHA-256 " + strOther), 1)
        << ::testing::PrintToString(Logged());
    EXPECT_EQ(m_agent.Log().find("logged in", nLogged), std::string::npos);
}

TEST_F(HostConversationTest, NobodyToAskRefusesAnUnknownCertificate)
{
    ASSERT_TRUE(Start());
    {
        RyUnattendedModalService unattended;
        auto pConv = Conversation();
        EXPECT_FALSE(pConv->fConnect());
        // The certificate question is not even put to the unattended service. The refusal appears
        // only in the log, and no fingerprint is stored.
        EXPECT_TRUE(unattended.Texts().empty());
    }
    EXPECT_EQ(Count("is not trusted"), 1);
    char sz[128] = "";
    EXPECT_STREQ(GetDefault("Host Certificates", m_strKey.c_str(), "", sz), "");
}

TEST_F(HostConversationTest, AStoppedAgentAndASilentHostFail)
{
    ASSERT_TRUE(Start());
    Trust();
    // The port and the trusted key remain from the earlier start, so the connect fails at the
    // socket and not at the certificate. The socket error and the general error are both logged.
    m_agent.Stop();
    auto pConv = Conversation();
    EXPECT_FALSE(pConv->fConnect());
    EXPECT_EQ(Count("BLD1288|Unable to connect on socket"), 1);
    EXPECT_EQ(Count("BLD1483|Cannot allocate remote conversation. (Reason: Unable to start remote program, check "
                    "ini file settings)"),
              1);
}

// A System i host of the test's own on loopback: it logs in anyone, then answers the version
// check as the function says.
class FakeHost {
public:
    // Binds to port 0, so the system picks a free port, which getsockname reads back. The socket
    // listens before the thread starts, so a client can connect as soon as the constructor
    // returns.
    FakeHost(const TestHostAgent& agent, std::function<void(RyHostLink&)> fnAnswer)
    {
        m_iListen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_iListen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(m_iListen, 1);
        socklen_t iSize = sizeof addr;
        getsockname(m_iListen, reinterpret_cast<sockaddr*>(&addr), &iSize);
        m_iPort = ntohs(addr.sin_port);
        const std::string strCert = agent.Dir().File("agent.pem"), strKey = agent.Dir().File("agent.key");
        // The paths and the function are captured by value because the constructor's locals are
        // gone while the thread still runs.
        m_thread = std::thread([this, strCert, strKey, fnAnswer] {
            const int iSocket = accept(m_iListen, nullptr, nullptr);
            RyHostLink link;
            link.SetWaitLimit(5000);
            if (iSocket < 0 || !link.fStartServerTls(iSocket, strCert, strKey)) return;
            // Large enough for all the records together; each read starts at the front again,
            // since their contents are not looked at.
            std::vector<unsigned char> buf(8 + 672 + 76 + 15);
            const unsigned char zero = 0;
            // The fixed order of a login: 8 bytes answered by one zero byte, 672 bytes answered by
            // two, then the version check's 76-byte header with its 15-byte block. A short read or
            // failed send ends the chain, and fnAnswer is not called.
            if (link.iRecvAll(buf.data(), 8) == 8 && link.fSend(&zero, 1) && link.iRecvAll(buf.data(), 672) == 672 &&
                link.fSend(&zero, 1) && link.fSend(&zero, 1) && link.iRecvAll(buf.data(), 76 + 15) == 91)
                fnAnswer(link);
        });
    }
    ~FakeHost()
    {
        // The shutdown wakes an accept that no client has reached, so the join can end. The socket
        // is closed only after the join, while no thread uses its number any more.
        shutdown(m_iListen, SHUT_RDWR);
        m_thread.join();
        close(m_iListen);
    }
    int Port() const { return m_iPort; }

private:
    int m_iListen;
    int m_iPort = 0;
    std::thread m_thread;
};

TEST_F(HostConversationTest, ALongStatusLineIsCutAndAReplyCutShortFails)
{
    {
        FakeHost host(m_agent, [](RyHostLink& link) {
            // "A" three hundred times in code page 1140, then the line's end.
            std::string strLine(300, '\xC1');
            strLine += '\0';
            link.fSend(strLine.data(), static_cast<int>(strLine.size()));
        });
        // Start is not called here, so the key is set by hand to the port of this host. The
        // certificate is still the agent's, as Trust expects.
        m_strKey = "localhost:" + std::to_string(host.Port());
        Trust();
        auto pConv = Conversation();
        // Conversation took the agent's port, so it is replaced by the port of the test's own
        // host.
        pConv->pkAS400Info()->SetPortNumber(host.Port());
        EXPECT_FALSE(pConv->fConnect());
        // A search for 255 letters would also match a longer line; only together with the next
        // check, which finds no 256, does it prove the cut at 255.
        EXPECT_EQ(Count("BLD1288|" + std::string(255, 'A')), 1) << ::testing::PrintToString(Logged());
        EXPECT_EQ(Count("BLD1288|" + std::string(256, 'A')), 0);
        EXPECT_EQ(Count("BLD1278|"), 1);
    }
    Mark();
    // The NUL is an empty status line, and four bytes of the answer follow, fewer than the
    // conversation waits for. The explicit length 5 is needed because the data begins with a NUL.
    FakeHost host(m_agent, [](RyHostLink& link) { link.fSend("\0\xF0\x40\x40\x40", 5); });
    m_strKey = "localhost:" + std::to_string(host.Port());
    Trust();
    auto pConv = Conversation();
    pConv->pkAS400Info()->SetPortNumber(host.Port());
    EXPECT_FALSE(pConv->fConnect());
    EXPECT_EQ(Count("BLD1483|Cannot allocate remote conversation. (Reason: Didn't read enough data)"), 1)
        << ::testing::PrintToString(Logged());
}

// ---- "TCP/IP Connection Details" ----

TEST_F(HostConversationTest, TheDialogShowsTheStoredUserAndRemembersAsChecked)
{
    auto pConv = Conversation("BOB", "");
    // The flag 1 marks the user as saved, and that is what makes the dialog open with "Remember
    // User" checked.
    pConv->pkAS400Info()->SetUser("BOB", 1);
    pConv->pkAS400Info()->SetPassword("", 0);
    ScriptedUi ui;
    // The function is only stored here; it runs when iAsk opens the dialog.
    ui.Dialog(kDlgTcpipUser, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Caption(), RyString("TCP/IP Connection Details"));
        EXPECT_EQ(d.Text(kCtlTcpipUserSystem), RyString("LOCALHOST"));
        EXPECT_EQ(d.Text(kCtlAS400User), RyString("BOB"));
        EXPECT_TRUE(d.isChecked(kCtlTcpipRememberUser));
        EXPECT_EQ(d.Text(kCtlAS400Password), RyString(""));
        EXPECT_TRUE(d.isEnabled(kCtlTcpipRememberPassword));
        EXPECT_FALSE(d.isChecked(kCtlTcpipRememberPassword));
        // Unchecking "Remember User" unchecks and disables "Remember Password".
        d.Check(kCtlTcpipRememberPassword, 1);
        d.Check(kCtlTcpipRememberUser, 0);
        EXPECT_FALSE(d.isChecked(kCtlTcpipRememberPassword));
        EXPECT_FALSE(d.isEnabled(kCtlTcpipRememberPassword));
        d.Check(kCtlTcpipRememberUser, 1);
        EXPECT_TRUE(d.isEnabled(kCtlTcpipRememberPassword));
        d.Type(kCtlAS400User, "alice");
        d.Type(kCtlAS400Password, "Her pw 3");
        d.Check(kCtlTcpipRememberPassword, 1);
        d.Press(IDOK);
    });
    EXPECT_EQ(JnWinTcpipUserDlg::iAsk(pConv.get()), 1);
    EXPECT_EQ(ui.Pending(), 0);
    // The user name is stored in upper case, while the password keeps its case and blanks.
    EXPECT_EQ(std::string(pConv->pkAS400Info()->sGetUser()), "ALICE");
    EXPECT_EQ(std::string(pConv->pkAS400Info()->sGetPassword()), "Her pw 3");
    EXPECT_TRUE(pConv->pkAS400Info()->fUserSaved());
    EXPECT_TRUE(pConv->pkAS400Info()->fPasswordSaved());
    // The password counts as saved, yet its plain text must not appear in the build file.
    EXPECT_EQ(ReadFileBytes(BuildFile()).find("Her pw 3"), std::string::npos);
    // Cancel changes nothing.
    const std::string strBefore = ReadFileBytes(BuildFile());
    ui.Dialog(kDlgTcpipUser, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Text(kCtlAS400Password), RyString("Her pw 3"));
        d.Type(kCtlAS400User, "mallory");
        d.Press(IDCANCEL);
    });
    EXPECT_EQ(JnWinTcpipUserDlg::iAsk(pConv.get()), 0);
    EXPECT_EQ(std::string(pConv->pkAS400Info()->sGetUser()), "ALICE");
    EXPECT_EQ(ReadFileBytes(BuildFile()), strBefore);
}

TEST_F(HostConversationTest, WithoutAUserTheDialogAsksAndTheAnswerLogsIn)
{
    ASSERT_TRUE(Start());
    Trust();
    // The real dialog replaces Ask for this test; TearDown removes it again.
    RySetLoginAsker(&JnWinTcpipUserDlg::iAsk);
    auto pConv = Conversation("", "");
    ScriptedUi ui;
    ui.Dialog(kDlgTcpipUser, [&](RyDialogDriver& d) {
        EXPECT_FALSE(d.isChecked(kCtlTcpipRememberUser));
        EXPECT_FALSE(d.isEnabled(kCtlTcpipRememberPassword));
        d.Type(kCtlAS400User, "builder");
        d.Type(kCtlAS400Password, "Secret1");
        // Lets pending events run first, so the picture shows the typed text.
        QApplication::processEvents();
        EXPECT_TRUE(
            d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/tcpip-connection-details.png")));
        d.Press(IDOK);
    });
    // Kept for the refused password at the end. If an earlier connect asked again, it would use up
    // this cancel and fail.
    ui.Dialog(kDlgTcpipUser, [&](RyDialogDriver& d) { d.Press(IDCANCEL); });
    EXPECT_TRUE(pConv->fConnect()) << ::testing::PrintToString(Logged());
    // Not remembered: neither is in the build file.
    EXPECT_FALSE(pConv->pkAS400Info()->fUserSaved());
    EXPECT_EQ(ReadFileBytes(BuildFile()).find("Secret1"), std::string::npos);
    pConv->Disconnect();
    // Known for this run: the next connect asks nothing; a refused password asks again.
    EXPECT_TRUE(pConv->fConnect());
    pConv->Disconnect();
    // The host refuses this password, the second scripted dialog cancels, and the connect fails
    // without BLD1483.
    pConv->pkAS400Info()->SetPassword("wrong", 0);
    EXPECT_FALSE(pConv->fConnect());
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(Count("BLD1483"), 0);
}

// A host of the header's form: each request's 70-byte header and block are read and the
// block's bytes come back reversed.
TEST_F(HostConversationTest, ModeThreeReadsTheAnswerAndKeepsTheBlock)
{
    int iListen = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t iSize = sizeof addr;
    ASSERT_EQ(bind(iListen, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(iListen, 1), 0);
    getsockname(iListen, reinterpret_cast<sockaddr*>(&addr), &iSize);
    const int iPort = ntohs(addr.sin_port);
    // Filled by the host thread and read only after the join, so it needs no lock.
    std::vector<std::string> headers;
    std::thread host([&] {
        const int iSocket = accept(iListen, nullptr, nullptr);
        RyHostLink link;
        link.SetWaitLimit(5000);
        if (iSocket < 0 ||
            !link.fStartServerTls(iSocket, m_agent.Dir().File("agent.pem"), m_agent.Dir().File("agent.key")))
            return;
        // Opening the link sends 8 bytes first. This host takes them without an answer, and the
        // headers follow.
        char hello[8];
        if (link.iRecvAll(hello, 8) != 8) return;
        for (;;) {
            char header[70];
            if (link.iRecvAll(header, 70) != 70) return;
            headers.emplace_back(header, 70);
            // The block length is the big-endian number at offset 24, after the 20-byte name and
            // the 4-byte mode; here it is 6.
            std::string strBlock(RyGetBE32(reinterpret_cast<unsigned char*>(header) + 24), 0);
            if (link.iRecvAll(strBlock.data(), static_cast<int>(strBlock.size())) != static_cast<int>(strBlock.size()))
                return;
            const std::string strAnswer(strBlock.rbegin(), strBlock.rend());
            if (!link.fSend(strAnswer.data(), static_cast<int>(strAnswer.size()))) return;
        }
    });
    m_strKey = "localhost:" + std::to_string(iPort);
    Trust();
    PlainConversation conv('U');
    ASSERT_TRUE(conv.fOpenTo("localhost", static_cast<uint16_t>(iPort))) << ::testing::PrintToString(Logged());
    char block[6] = {'a', 'b', 'c', 'd', 'e', 'f'};
    RyRemoteProgramCall call(&conv, "libryxfrsrc721");
    // The host answers "fedcba" to both calls. Mode 3 leaves the caller's block as "abcdef", while
    // mode 2 below puts the answer into it.
    EXPECT_TRUE(call.fCall(block, 6, 3, 0));
    EXPECT_EQ(std::string(block, 6), "abcdef");
    EXPECT_TRUE(call.fCall(block, 6, 2, 0));
    EXPECT_EQ(std::string(block, 6), "fedcba");
    // The disconnect must come before the join: it makes the host's next header read fail, which
    // ends its loop.
    conv.Disconnect();
    host.join();
    close(iListen);
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(Hex(headers[0].substr(20, 8)), "0000000300000006");
    EXPECT_EQ(Hex(headers[1].substr(20, 8)), "0000000200000006");
}
} // namespace
