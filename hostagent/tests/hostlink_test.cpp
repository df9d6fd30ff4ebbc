// The TLS link to a host agent against a peer on loopback: the certificate judged by its
// fingerprint, a plain TCP peer, a silent one, one that closes mid-reply, a dead port; and
// the scrambled password form.
#include "platform/ryhost/ryhostlink.h"
#include "platform/ryhost/rypwscramble.h"

#include "testsupport/hostagent.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

namespace {
// QCoreApplication keeps a reference to argc and the pointer to argv for as long as it lives, so
// all three are static. A second application object in one process is not allowed, hence the look
// at instance() first; the object is left alive for the tests that follow.
void EnsureApplication()
{
    static int argc = 1;
    static char szName[] = "tarnhost_tests";
    static char* argv[] = {szName, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

// A peer on loopback that serves one connection with the function given, in its own thread.
class Peer {
public:
    explicit Peer(std::function<void(int iSocket)> fnServe)
    {
        m_iListen = socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, so the kernel picks a free one and getsockname
        // reads it back. Listening starts before the thread does, so a client may connect as soon
        // as the constructor returns, even if accept has not run yet.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_iListen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(m_iListen, 1);
        socklen_t iSize = sizeof addr;
        getsockname(m_iListen, reinterpret_cast<sockaddr*>(&addr), &iSize);
        m_usPort = ntohs(addr.sin_port);
        m_thread = std::thread([this, fnServe] {
            const int iSocket = accept(m_iListen, nullptr, nullptr);
            if (iSocket >= 0) fnServe(iSocket);
        });
    }
    ~Peer()
    {
        // Shutting down the listening socket wakes an accept that no client has answered, which
        // would otherwise block the join for good. The descriptor is closed after the join, so the
        // thread never works on a number that was already given back.
        shutdown(m_iListen, SHUT_RDWR);
        m_thread.join();
        close(m_iListen);
    }
    uint16_t Port() const { return m_usPort; }

private:
    int m_iListen;
    uint16_t m_usPort = 0;
    std::thread m_thread;
};

class HostLinkTest : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        ASSERT_TRUE(TarnMakeCertificate(m_dir.path(), "peer"));
        m_strFingerprint = RyHostLink::sFingerprintOfFile(m_dir.File("peer.pem"));
        ASSERT_EQ(m_strFingerprint.size(), 64u);
    }
    // Serves TLS with the test's certificate, then the function.
    std::function<void(int)> Tls(std::function<void(RyHostLink&)> fnAfter)
    {
        // The lambda holds the fixture's this and runs in the peer's thread. That works because a
        // test keeps its Peer as a local, joined before the fixture goes. When the handshake
        // fails, fnAfter is not run.
        return [this, fnAfter](int iSocket) {
            RyHostLink link;
            link.SetWaitLimit(5000);
            if (link.fStartServerTls(iSocket, m_dir.File("peer.pem"), m_dir.File("peer.key"))) fnAfter(link);
        };
    }
    TempDir m_dir;
    std::string m_strFingerprint;
};

TEST_F(HostLinkTest, TheCertificateIsShownByItsFingerprintAndBytesTravelBothWays)
{
    Peer peer(Tls([](RyHostLink& link) {
        // Five zeroed bytes for four received ones: the last stays 0 and ends the string for
        // strcmp.
        char sz[5] = {};
        if (link.iRecvAll(sz, 4) == 4 && std::strcmp(sz, "ping") == 0) link.fSend("pong", 4);
    }));
    RyHostLink link;
    link.SetWaitLimit(5000);
    ASSERT_TRUE(link.fConnect("127.0.0.1", peer.Port()));
    std::string strSeen;
    // The callback gets the fingerprint and decides: 1 accepts the certificate, 0 refuses it, as
    // the next test does.
    ASSERT_TRUE(link.fStartClientTls([&](const std::string& str) {
        strSeen = str;
        return 1;
    }));
    EXPECT_EQ(strSeen, m_strFingerprint);
    ASSERT_TRUE(link.fSend("ping", 4));
    char sz[5] = {};
    EXPECT_EQ(link.iRecvAll(sz, 4), 4);
    EXPECT_STREQ(sz, "pong");
}

TEST_F(HostLinkTest, ARefusedCertificateSendsNothing)
{
    // 99 is no result of a read here; it stays when the peer's function never ran. The inner block
    // ends with the peer's join, so the value is read after the thread has finished.
    int iPeerRead = 99;
    {
        Peer peer(Tls([&](RyHostLink& link) {
            char c;
            iPeerRead = link.iRecv(&c, 1);
        }));
        RyHostLink link;
        ASSERT_TRUE(link.fConnect("127.0.0.1", peer.Port()));
        EXPECT_FALSE(link.fStartClientTls([](const std::string&) { return 0; }));
        EXPECT_FALSE(link.fSend("x", 1));
    }
    // The peer saw the link end without a byte (or before its own handshake ended).
    EXPECT_TRUE(iPeerRead <= 0 || iPeerRead == 99) << iPeerRead;
}

TEST_F(HostLinkTest, APlainTcpPeerIsNoTlsHost)
{
    Peer peer([](int iSocket) {
        const char szText[] = "HELLO THIS IS NOT TLS\r\n";
        (void)!write(iSocket, szText, sizeof szText - 1);
        close(iSocket);
    });
    RyHostLink link;
    link.SetWaitLimit(5000);
    ASSERT_TRUE(link.fConnect("127.0.0.1", peer.Port()));
    int fAsked = 0;
    // The assignment both records that the callback was asked and accepts, so a failure here
    // cannot come from a refusal.
    EXPECT_FALSE(link.fStartClientTls([&](const std::string&) { return fAsked = 1; }));
    EXPECT_FALSE(fAsked);
    EXPECT_NE(link.sError().find("no TLS"), std::string::npos) << link.sError();
}

TEST_F(HostLinkTest, ASilentPeerFailsWithinTheWaitLimit)
{
    Peer peer([](int iSocket) {
        // Four seconds exceed both the wait limit of 1 s and the bound of 2 s checked below, so a
        // client that merely waited for the close would fail the test.
        std::this_thread::sleep_for(std::chrono::seconds(4));
        close(iSocket);
    });
    RyHostLink link;
    link.SetWaitLimit(1000);
    ASSERT_TRUE(link.fConnect("127.0.0.1", peer.Port()));
    const auto tStart = std::chrono::steady_clock::now();
    EXPECT_FALSE(link.fStartClientTls([](const std::string&) { return 1; }));
    EXPECT_LT(std::chrono::steady_clock::now() - tStart, std::chrono::seconds(2));
}

TEST_F(HostLinkTest, AReplyCutShortAndASilentReplyAreToldApart)
{
    Peer peer(Tls([](RyHostLink& link) {
        link.fSend("12345", 5);
        // The timing decides the two results: five bytes come at once, two more after 1500 ms. The
        // first read gives up at its 1000 ms limit; the second, with 3000 ms, lives to see the
        // close, since 5 + 2 bytes never make 10.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        link.fSend("67", 2);
    }));
    RyHostLink link;
    link.SetWaitLimit(1000);
    ASSERT_TRUE(link.fConnect("127.0.0.1", peer.Port()));
    ASSERT_TRUE(link.fStartClientTls([](const std::string&) { return 1; }));
    char buf[10];
    EXPECT_EQ(link.iRecvAll(buf, 10), RyHostLink::kTimedOut);
    link.SetWaitLimit(3000);
    // The rest arrives, then the peer closes before the count is reached.
    EXPECT_EQ(link.iRecvAll(buf, 10), RyHostLink::kClosed);
}

TEST_F(HostLinkTest, ADeadPortAndABadNameDoNotConnect)
{
    uint16_t usPort;
    {
        Peer peer([](int iSocket) { close(iSocket); });
        // The port is kept from a peer that has ended, so a number that was just listened on now
        // has no listener.
        usPort = peer.Port();
        RyHostLink link;
        link.fConnect("127.0.0.1", usPort);
    }
    RyHostLink link;
    link.SetWaitLimit(2000);
    EXPECT_FALSE(link.fConnect("127.0.0.1", usPort));
    // The top-level name "invalid" is reserved and never resolves, so this fails at the lookup and
    // not at the port.
    EXPECT_FALSE(link.fConnect("no-such-host.invalid", 1205));
}

// ---- the scrambled form ----

TEST(ScrambledPasswordTest, TheSamePasswordScramblesDifferentlyAndBothRead)
{
    RyString str1, str2;
    ScramblePassword(str1, "Secret#1");
    ScramblePassword(str2, "Secret#1");
    ASSERT_EQ(str1.GetLength(), 640);
    EXPECT_NE(std::string(str1.c_str()), std::string(str2.c_str()));
    for (const RyString* p : {&str1, &str2}) {
        const std::string str = p->c_str();
        EXPECT_EQ(str.find_first_not_of("0123456789abcdef"), std::string::npos);
        char sz[kRyScrambleMax + 1];
        // The form is two halves of 320 digits: the filler block first, then the positions into
        // it.
        ASSERT_TRUE(UnscramblePassword(sz, str.substr(0, 320).c_str(), str.substr(320).c_str()));
        EXPECT_STREQ(sz, "Secret#1");
    }
}

TEST(ScrambledPasswordTest, TheLongestAndTheEmptyPassword)
{
    const std::string strLong(kRyScrambleMax, 'x');
    RyString str;
    // The two extra characters are cut off: the form holds at most kRyScrambleMax characters, and
    // the reading below gives back the x's alone.
    ScramblePassword(str, (strLong + "yz").c_str());
    char sz[kRyScrambleMax + 1];
    ASSERT_TRUE(UnscramblePassword(sz, std::string(str.c_str()).substr(0, 320).c_str(), str.c_str() + 320));
    EXPECT_EQ(std::string(sz), strLong);
    ScramblePassword(str, "");
    // The second half opens with the password's length as two hexadecimal digits, so an empty
    // password starts with "00".
    EXPECT_EQ(std::string(str.c_str() + 320, 2), "00");
    ASSERT_TRUE(UnscramblePassword(sz, std::string(str.c_str()).substr(0, 320).c_str(), str.c_str() + 320));
    EXPECT_STREQ(sz, "");
}

TEST(ScrambledPasswordTest, DamagedFormsAreNoPassword)
{
    const std::string strFiller(320, 'a');
    struct Case {
        const char* pszWhat;
        std::string strPositions;
    };
    // The 320 filler digits are 160 bytes, at positions 0 to 159. "81" claims 129 characters;
    // "01a0" claims one, at position 160, the first past the block.
    const Case cases[] = {
        {"a count above the room", "81" + std::string(318, '0')},
        {"a position past the filler block", "01a0" + std::string(316, '0')},
        {"a short half", "01"},
        {"no hexadecimal digit", "0g" + std::string(318, '0')},
    };
    for (const Case& c : cases) {
        // The buffer starts with text to show that a failed call empties it and does not leave
        // what was there.
        char sz[kRyScrambleMax + 1] = "untouched";
        EXPECT_FALSE(UnscramblePassword(sz, strFiller.c_str(), c.strPositions.c_str())) << c.pszWhat;
        EXPECT_STREQ(sz, "") << c.pszWhat;
    }
    char sz[kRyScrambleMax + 1];
    // The valid edge: "02" is the count, "9f" is position 159, the last of the block, and "00" the
    // first. Both filler bytes are 0xaa, so the password reads as two of them.
    EXPECT_TRUE(UnscramblePassword(sz, strFiller.c_str(), ("029f00" + std::string(314, '0')).c_str()));
    EXPECT_STREQ(sz, "\xaa\xaa");
}
} // namespace
