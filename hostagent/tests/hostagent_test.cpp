// tarnhost against clients that break its rules: random bytes for a hello, a wrong password,
// a user name that would leave the root, a request longer than the host takes; its users file.
#include "platform/ryhost/ryhostlink.h"
#include "platform/ryhost/ryhostproto.h"
#include "platform/ryhost/ryhosttext.h"

#include "hostagent/tests/as400client.h"
#include "hostagent/tests/stdioagent.h"
#include "testsupport/hostagent.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {
void EnsureApplication()
{
    static int argc = 1;
    static char szName[] = "tarnhost_tests";
    static char* argv[] = {szName, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

class HostAgentTest : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        ASSERT_TRUE(m_text.fLoad(101));
        ASSERT_TRUE(m_agent.AddUser("builder", "Pass word1"));
        ASSERT_TRUE(m_agent.Start());
    }
    // A TLS link to the agent that trusts its certificate.
    bool Open(RyHostLink& link)
    {
        link.SetWaitLimit(5000);
        return link.fConnect("127.0.0.1", static_cast<uint16_t>(m_agent.Port())) &&
               link.fStartClientTls([](const std::string&) { return 1; });
    }
    bool Hello(RyHostLink& link, char cKind)
    {
        unsigned char hello[kRyHelloSize] = {'T', 'R', 'N', 'H', static_cast<unsigned char>(cKind), kRyHelloVersion,
                                             0,   0};
        return link.fSend(hello, kRyHelloSize);
    }
    std::vector<unsigned char> Field(const std::string& str, int iLen)
    {
        std::vector<unsigned char> field(static_cast<size_t>(iLen));
        m_text.ToHost(str.c_str(), field.data(), iLen);
        return field;
    }
    // The AS/400 login of the user with the password, as the program sends it.
    bool Login(RyHostLink& link, const std::string& strUser, const std::string& strPassword)
    {
        return Open(link) && SendLogin(link, strUser, strPassword);
    }
    bool SendLogin(RyHostLink& link, const std::string& strUser, const std::string& strPassword)
    {
        return TestAS400Client(link, m_text).fSendLogin(strUser, strPassword);
    }
    // A status reply: "" for the zero byte, else the line in this computer's code page.
    std::string Status(RyHostLink& link) { return TestAS400Client(link, m_text).Status(); }
    // How often the agent's log holds the text so far.
    size_t LogCount(const char* pszText)
    {
        const std::string strLog = m_agent.Log();
        size_t n = 0;
        for (size_t i = strLog.find(pszText); i != std::string::npos; i = strLog.find(pszText, i + 1)) ++n;
        return n;
    }
    RyHostText m_text;
    TestHostAgent m_agent;
};

TEST_F(HostAgentTest, TheUsersFileHoldsAHashOnlyAndIsTheOwnersAlone)
{
    const std::string strUsers = ReadFileBytes(m_agent.Dir().File("users"));
    EXPECT_EQ(strUsers.rfind("BUILDER:$y$", 0), 0u) << strUsers;
    EXPECT_EQ(strUsers.find("Pass word1"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(stat(m_agent.Dir().File("users").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    for (const char* pszName : {"../x", "a/b", "TOOLONGNAME1", "1ABC", ""})
        EXPECT_FALSE(m_agent.AddUser(pszName, "pw")) << pszName;
    EXPECT_FALSE(m_agent.AddUser("empty", ""));
}

TEST_F(HostAgentTest, TheRightPasswordLogsInAndMakesTheUsersArea)
{
    RyHostLink link;
    ASSERT_TRUE(Login(link, "builder", "Pass word1"));
    EXPECT_EQ(Status(link), "");
    EXPECT_EQ(Status(link), "");
    EXPECT_TRUE(std::filesystem::is_directory(m_agent.Root() + "/BUILDER"));
    EXPECT_EQ(m_agent.Log().find("Pass word1"), std::string::npos);
}

TEST_F(HostAgentTest, AWrongPasswordOrAUserLeavingTheRootIsRefusedAfterASecond)
{
    for (const char* pszUser : {"builder", "../x", "BUILDER/.."}) {
        RyHostLink link;
        const auto tStart = std::chrono::steady_clock::now();
        ASSERT_TRUE(Login(link, pszUser, std::string(pszUser) == "builder" ? "Pass word2" : "Pass word1"));
        const std::string strLine = Status(link);
        EXPECT_GE(std::chrono::steady_clock::now() - tStart, std::chrono::milliseconds(950)) << pszUser;
        EXPECT_NE(strLine.find("Password not correct"), std::string::npos) << strLine;
        unsigned char b;
        EXPECT_LE(link.iRecv(&b, 1), 0) << pszUser;
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_agent.Dir().path()))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"agent.key", "agent.pem", "log", "out", "root", "users"}));
    // Nothing of a user's: the count of failed logins alone.
    std::vector<std::string> rooted;
    for (const auto& entry : std::filesystem::directory_iterator(m_agent.Root()))
        rooted.push_back(entry.path().filename());
    EXPECT_EQ(rooted, std::vector<std::string>{".logins"});
    EXPECT_EQ(m_agent.Log().find("Pass word"), std::string::npos);
}

TEST_F(HostAgentTest, RandomBytesForAHelloEndTheConversationAndTheAgentServesOn)
{
    std::mt19937 random(146);
    for (int i = 0; i < 5; ++i) {
        RyHostLink link;
        ASSERT_TRUE(Open(link));
        std::vector<unsigned char> bytes(64);
        for (auto& b : bytes) b = static_cast<unsigned char>(random());
        bytes[0] = 'X';
        link.fSend(bytes.data(), static_cast<int>(bytes.size()));
        unsigned char b;
        EXPECT_LE(link.iRecv(&b, 1), 0);
    }
    EXPECT_NE(m_agent.Log().find("did not open with a hello record"), std::string::npos);
    RyHostLink link;
    ASSERT_TRUE(Login(link, "builder", "Pass word1"));
    EXPECT_EQ(Status(link), "");
}

TEST_F(HostAgentTest, ARequestOfFourGigabytesIsRefusedBeforeItIsRead)
{
    RyHostLink link;
    ASSERT_TRUE(Login(link, "builder", "Pass word1"));
    ASSERT_EQ(Status(link), "");
    ASSERT_EQ(Status(link), "");
    std::vector<unsigned char> header = Field("YJNRTVVERC", 76);
    RyPutBE32(header.data() + 20, 1);
    RyPutBE32(header.data() + 24, 15);
    RyPutBE32(header.data() + 72, 0xFFFFFFFFu);
    ASSERT_TRUE(link.fSend(header.data(), 76));
    EXPECT_NE(Status(link).find("longer than the host takes"), std::string::npos);
    unsigned char b;
    EXPECT_LE(link.iRecv(&b, 1), 0);
}

TEST_F(HostAgentTest, AnotherKindIsNotServedYet)
{
    RyHostLink link;
    ASSERT_TRUE(Open(link));
    ASSERT_TRUE(Hello(link, 'Q'));
    unsigned char b;
    EXPECT_LE(link.iRecv(&b, 1), 0);
    EXPECT_NE(m_agent.Log().find("no host of kind 'Q'"), std::string::npos);
}

TEST_F(HostAgentTest, TheStdioFormServesOneConversationOnItsStandardInputAndOutput)
{
    int toAgent[2], fromAgent[2];
    ASSERT_EQ(pipe(toAgent), 0);
    ASSERT_EQ(pipe(fromAgent), 0);
    std::vector<std::string> args = {TestHostAgent::Program(),    "--stdio", "--users",
                                     m_agent.Dir().File("users"), "--root",  m_agent.Root()};
    std::vector<char*> argv;
    for (auto& str : args) argv.push_back(str.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toAgent[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromAgent[1], 1);
    for (const int iFd : {toAgent[0], toAgent[1], fromAgent[0], fromAgent[1]})
        posix_spawn_file_actions_addclose(&actions, iFd);
    posix_spawn_file_actions_addopen(&actions, 2, m_agent.Dir().File("stdio.log").c_str(), O_WRONLY | O_CREAT, 0600);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(toAgent[0]);
    close(fromAgent[1]);
    {
        RyHostLink link;
        link.SetWaitLimit(5000);
        ASSERT_TRUE(link.fOpenDescriptors(fromAgent[0], toAgent[1]));
        ASSERT_TRUE(SendLogin(link, "builder", "Pass word1"));
        EXPECT_EQ(Status(link), "");
        EXPECT_EQ(Status(link), "");
    }
    int iStatus = -1;
    ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
    EXPECT_TRUE(WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0);
    const std::string strLog = ReadFileBytes(m_agent.Dir().File("stdio.log"));
    EXPECT_NE(strLog.find("stdio: user BUILDER logged in"), std::string::npos) << strLog;
    EXPECT_EQ(strLog.find("Pass word1"), std::string::npos);
}

// The login of ours that follows the hello of a Java or NT conversation.
bool OursLogin(RyHostLink& link, const std::string& strUser, const std::string& strPassword)
{
    std::string strRecord;
    for (const std::string& str : {strUser, strPassword}) {
        strRecord += static_cast<char>(str.size());
        strRecord += str;
    }
    return link.fSend(strRecord.data(), static_cast<int>(strRecord.size()));
}

// A plain status: "" for the zero byte, else the line; "<closed>" when nothing came.
std::string PlainStatus(RyHostLink& link)
{
    std::string strLine;
    unsigned char b;
    int iRead;
    while ((iRead = link.iRecv(&b, 1)) == 1 && b != 0) strLine += static_cast<char>(b);
    return iRead == 1 ? strLine : "<closed>";
}

TEST_F(HostAgentTest, TheJavaAndNtLoginsRefuseAWrongPasswordOrAUserLeavingTheRoot)
{
    struct Case {
        char cKind;
        const char* pszUser;
        const char* pszPassword;
        const char* pszLine;
    };
    for (const Case c : {Case{'J', "builder", "wrong", "Login refused for user BUILDER"},
                         Case{'N', "../x", "Pass word1", "Login refused for user ?"}}) {
        SCOPED_TRACE(c.pszUser);
        RyHostLink link;
        ASSERT_TRUE(Open(link));
        ASSERT_TRUE(Hello(link, c.cKind) && OursLogin(link, c.pszUser, c.pszPassword));
        EXPECT_EQ(PlainStatus(link), c.pszLine);
    }
    EXPECT_FALSE(std::filesystem::exists(m_agent.Root() + "/../x"));
    EXPECT_EQ(m_agent.Log().find("wrong"), std::string::npos);
    EXPECT_EQ(m_agent.Log().find("Pass word1"), std::string::npos);
}

TEST_F(HostAgentTest, TheNtKindWantsItsSessionAndRefusesAFourGigabyteRecord)
{
    RyHostLink link;
    ASSERT_TRUE(Open(link));
    ASSERT_TRUE(Hello(link, 'N') && OursLogin(link, "builder", "Pass word1"));
    ASSERT_EQ(PlainStatus(link), "");
    // The server value before any session: access denied (5).
    std::string strRequest;
    RyAddBE32(strRequest, 9);
    RyAddBE32(strRequest, 12);
    RyAddBE32(strRequest, 1234);
    RyAddBE32(strRequest, 257);
    RyAddBE32(strRequest, 0);
    ASSERT_TRUE(link.fSend(strRequest.data(), static_cast<int>(strRequest.size())));
    unsigned char head[8];
    ASSERT_EQ(link.iRecvAll(head, 8), 8);
    EXPECT_EQ(RyGetBE32(head), 5u);
    EXPECT_EQ(RyGetBE32(head + 4), 0u);
    // A body of 4 GB is refused before it is read.
    strRequest.clear();
    RyAddBE32(strRequest, 2);
    RyAddBE32(strRequest, 0xFFFFFFF0u);
    ASSERT_TRUE(link.fSend(strRequest.data(), static_cast<int>(strRequest.size())));
    EXPECT_LE(link.iRecv(head, 1), 0);
    EXPECT_NE(m_agent.Log().find("refused a request of 4294967280 bytes"), std::string::npos) << m_agent.Log();
}

TEST_F(HostAgentTest, OverSshTheHpuxKindTakesOnlyItsOwnUserAndTheOthersWantUsers)
{
    struct Case {
        char cKind;
        std::string strLogin;
        const char* pszAnswer;
    };
    const Case cases[] = {
        {'U', std::string("someone-else\0\0/opt/tarnhost\0", 28),
         "Login refused: this dispatcher serves only the user ssh logged in"},
        {'J', std::string("\7BUILDER\12Pass word1", 19), "<closed>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cKind);
        int data[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, data), 0);
        std::vector<std::string> args = {TestHostAgent::Program(), "--stdio"};
        std::vector<char*> argv;
        for (auto& str : args) argv.push_back(str.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, data[1], 0);
        posix_spawn_file_actions_adddup2(&actions, data[1], 1);
        posix_spawn_file_actions_addclose(&actions, data[0]);
        posix_spawn_file_actions_addopen(&actions, 2, m_agent.Dir().File("ssh.log").c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0600);
        pid_t pid = -1;
        ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(data[1]);
        {
            RyHostLink link;
            link.SetWaitLimit(5000);
            ASSERT_TRUE(link.fOpenDescriptors(data[0], dup(data[0])));
            ASSERT_TRUE(Hello(link, c.cKind));
            link.fSend(c.strLogin.data(), static_cast<int>(c.strLogin.size()));
            EXPECT_EQ(PlainStatus(link).rfind(c.pszAnswer, 0), 0u);
        }
        int iStatus = -1;
        ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
    }
    const std::string strLog = ReadFileBytes(m_agent.Dir().File("ssh.log"));
    EXPECT_NE(strLog.find("refused the user id of another user"), std::string::npos) << strLog;
    EXPECT_NE(strLog.find("refused: no users are served here"), std::string::npos) << strLog;
}
} // namespace

namespace {
std::string OwnUser()
{
    const passwd* pUser = getpwuid(geteuid());
    return pUser ? pUser->pw_name : "";
}

// The HP-UX kind's call: the 70-byte header, the block; the answer is the block's size.
std::vector<unsigned char> UxCall(RyHostLink& link, const std::string& strProgram, std::vector<unsigned char> block)
{
    unsigned char header[70] = {};
    std::memcpy(header, strProgram.data(), std::min<size_t>(strProgram.size(), 20));
    RyPutBE32(header + 24, static_cast<uint32_t>(block.size()));
    if (!link.fSend(header, 70) || !link.fSend(block.data(), static_cast<int>(block.size())) ||
        link.iRecvAll(block.data(), static_cast<int>(block.size())) != static_cast<int>(block.size()))
        return {};
    return block;
}

void PutText(std::vector<unsigned char>& block, size_t iAt, const std::string& str)
{
    std::memcpy(block.data() + iAt, str.data(), str.size());
}

std::string TextAt(const std::vector<unsigned char>& block, size_t iAt, size_t iLen)
{
    if (block.size() < iAt + iLen) return "<short>";
    const char* p = reinterpret_cast<const char*>(block.data() + iAt);
    return std::string(p, strnlen(p, iLen));
}

// Stores a file in the HP-UX application folder through libryxfrsrc; its last code.
std::string UxStore(RyHostLink& link, const std::string& strFolder, const std::string& strName,
                    const std::vector<std::string>& lines)
{
    auto Record = [&](const char* pszCommand) {
        std::vector<unsigned char> block(3167, 0);
        PutText(block, 2, pszCommand);
        PutText(block, 22, strName);
        PutText(block, 54, "src");
        PutText(block, 64, strFolder);
        PutText(block, 3164, "00");
        return block;
    };
    std::string strCode = TextAt(UxCall(link, "libryxfrsrc721", Record("FILEOPEN")), 0, 2);
    std::vector<unsigned char> data = Record("FILETRANSFER");
    size_t iAt = 164;
    for (const std::string& str : lines) {
        PutText(data, iAt, str);
        iAt += str.size() + 1;
    }
    data[iAt] = 0x04;
    PutText(data, 3164, (lines.size() < 10 ? "0" : "") + std::to_string(lines.size()));
    strCode += TextAt(UxCall(link, "libryxfrsrc721", data), 0, 2);
    return strCode + TextAt(UxCall(link, "libryxfrsrc721", Record("FILECLOSE")), 0, 2);
}

// A Windows NT procedure call of the open session; the answer's body, "<failed>" when the
// link ended.
std::string NtCall(RyHostLink& link, uint32_t uProcedure, const std::string& strBody, uint32_t* puStatus = nullptr)
{
    std::string strRequest;
    RyAddBE32(strRequest, uProcedure);
    RyAddBE32(strRequest, static_cast<uint32_t>(strBody.size()));
    strRequest += strBody;
    unsigned char head[8];
    if (!link.fSend(strRequest.data(), static_cast<int>(strRequest.size())) || link.iRecvAll(head, 8) != 8)
        return "<failed>";
    if (puStatus) *puStatus = RyGetBE32(head);
    std::string strAnswer(RyGetBE32(head + 4), 0);
    if (!strAnswer.empty() &&
        link.iRecvAll(strAnswer.data(), static_cast<int>(strAnswer.size())) != static_cast<int>(strAnswer.size()))
        return "<failed>";
    return strAnswer;
}

// The resident memory of a process in KB.
long ResidentKb(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string strLine; std::getline(in, strLine);)
        if (strLine.rfind("VmRSS:", 0) == 0) return std::atol(strLine.c_str() + 6);
    return -1;
}

// Every file below the folder but those the agent keeps for its users: their areas, its own
// state files in the root, its log; what an attack writes outside shows as a new path.
std::vector<std::string> OutsideFiles(const std::string& strDir, const std::vector<std::string>& inside)
{
    std::vector<std::string> paths;
    for (auto it = std::filesystem::recursive_directory_iterator(strDir);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        const std::string strPath = it->path().string();
        const bool fInside = std::any_of(inside.begin(), inside.end(), [&](const std::string& str) {
            return strPath == str || strPath.rfind(str + "/", 0) == 0;
        });
        if (fInside) {
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        paths.push_back(strPath);
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}
} // namespace

// The table of hostile requests: each row is a kind, the request and what must hold; every
// row runs against a real tarnhost on loopback with its own root, leaves nothing outside the
// users' areas and the agent serving on.
TEST_F(HostAgentTest, HostileRequestsAreRefusedAndLeaveNothingOutsideTheUsersAreas)
{
    namespace fs = std::filesystem;
    ASSERT_TRUE(m_agent.AddUser("other", "Other pw1"));
    const std::string strFix = m_agent.Dir().File("fix");
    fs::create_directories(strFix + "/b");
    fs::create_directories(m_agent.Dir().File("ux/runtime/INCLUDE"));
    fs::create_directories(m_agent.Dir().File("ux/runtime/LIB"));
    WriteFileBytes(m_agent.Dir().File("ux/runtime/LIB/libryrt.a"), "!<arch>\n");
    const std::string strMark = m_agent.Dir().File("MARK");
    // A plugin whose constructor leaves the marker, and a compiler driver's "cc1plus" that does.
    WriteFileBytes(strFix + "/p.cpp", "#include <cstdio>\n__attribute__((constructor)) static void Mark() { "
                                      "std::fclose(std::fopen(\"" +
                                          strMark + "\", \"w\")); }\n");
    ASSERT_EQ(std::system(("g++ -shared -fPIC -o '" + strFix + "/p.so' '" + strFix + "/p.cpp'").c_str()), 0);
    WriteFileBytes(strFix + "/b/cc1plus", "#!/bin/sh\ntouch '" + strMark + "'\nexit 1\n");
    fs::permissions(strFix + "/b/cc1plus", fs::perms::owner_all);
    // The fixtures do what they are for: g++ given the plugin leaves the marker.
    WriteFileBytes(strFix + "/t.cpp", "int main() { return 0; }\n");
    std::system(("cd '" + strFix + "' && g++ -fplugin=./p.so -c t.cpp -o t.o >/dev/null 2>&1").c_str());
    ASSERT_TRUE(fs::exists(strMark)) << "the plugin fixture leaves no marker";
    fs::remove(strMark);
    fs::remove(strFix + "/t.o");
    // An annotation processor on a class path folder, whose class leaves the marker when loaded;
    // javac left to itself runs it.
    fs::create_directories(strFix + "/jp/META-INF/services");
    WriteFileBytes(strFix + "/jp/Mark.java",
                   "import javax.annotation.processing.*;\nimport javax.lang.model.element.TypeElement;\n"
                   "@SupportedAnnotationTypes(\"*\")\npublic class Mark extends AbstractProcessor {\n"
                   "    static { try { new java.io.File(\"" +
                       strMark +
                       "\").createNewFile(); } catch (Exception e) { }\n    }\n"
                       "    public boolean process(java.util.Set<? extends TypeElement> a, RoundEnvironment r) "
                       "{ return false; }\n}\n");
    WriteFileBytes(strFix + "/jp/META-INF/services/javax.annotation.processing.Processor", "Mark\n");
    WriteFileBytes(strFix + "/jp/J.java", "public class J { }\n");
    ASSERT_EQ(std::system(("cd '" + strFix +
                           "/jp' && javac -proc:none Mark.java && javac -cp . -d . J.java "
                           ">/dev/null 2>&1")
                              .c_str()),
              0);
    ASSERT_TRUE(fs::exists(strMark)) << "the processor fixture leaves no marker";
    fs::remove(strMark);
    fs::remove(strFix + "/jp/J.class");
    // A job of BUILDER on the list, for the other user to ask for.
    WriteFileBytes(m_agent.Root() + "/.jobs", "last\t1\n1\tBUILDER\tORDERS\t0\t01/01/2027\t120000\tOrders\t"
                                              "1 0 0 0 0\tLIB\tQSRC\tORDERS\tRPG\tORDERS\tOBJLIB\n");

    struct Row {
        const char* pszCase;
        char cKind;
        std::vector<std::string> agentOptions;
        std::function<void()> request;
    };
    const std::string strUxLog = m_agent.Dir().File("ux.log");
    const Row rows[] = {
        {"the HP-UX hello on TLS with the agent's own user id and no password",
         'U',
         {},
         [&] {
             RyHostLink link;
             ASSERT_TRUE(Open(link) && Hello(link, 'U'));
             const std::string strLogin =
                 OwnUser() + std::string(1, 0) + std::string(1, 0) + "/opt/tarnhost" + std::string(1, 0);
             link.fSend(strLogin.data(), static_cast<int>(strLogin.size()));
             EXPECT_EQ(PlainStatus(link), "<closed>");
             EXPECT_NE(m_agent.Log().find("refused: the HP-UX kind is served over OpenSSH only"), std::string::npos);
             EXPECT_EQ(m_agent.Log().find("logged in (HP-UX)"), std::string::npos);
         }},
        {"under --stdio, a make whose options would load code into g++",
         'U',
         {},
         [&] {
             TestStdioAgent agent(
                 {"--hpux-root", m_agent.Dir().File("ux"), "--runtime", m_agent.Dir().File("ux/runtime")}, strFix,
                 strUxLog);
             ASSERT_TRUE(Hello(agent.Link(), 'U'));
             const std::string strLogin =
                 OwnUser() + std::string(1, 0) + std::string(1, 0) + "/opt/tarnhost" + std::string(1, 0);
             ASSERT_TRUE(agent.Link().fSend(strLogin.data(), static_cast<int>(strLogin.size())));
             ASSERT_EQ(PlainStatus(agent.Link()), "");
             EXPECT_EQ(UxStore(agent.Link(), "/app", "FNC.cpp",
                               {"#if GOOD != 1", "#error the allowed define did not pass", "#endif",
                                "int Fnc() { return 1; }"}),
                       "000");
             EXPECT_EQ(UxStore(agent.Link(), "/app", "funclist.bld", {"FNC"}), "000");
             std::vector<unsigned char> make(536, 0);
             PutText(make, 258, "funclist.bld");
             PutText(make, 290, "src");
             PutText(make, 300, "/app");
             PutText(make, 400,
                     "-O2 -DGOOD=1 -fplugin=./p.so -Bb/ -specs=x -wrapper touch,MARK2 @opts -Wl,-rpath,x -Iinc -I/etc");
             PutText(make, 502, "-Bb/ -lm");
             PutText(make, 534, "0");
             make = UxCall(agent.Link(), "librymkapp721", make);
             EXPECT_EQ(TextAt(make, 0, 2), "0");
             EXPECT_EQ(TextAt(make, 2, 256), "");
             const std::string strListing = ReadFileBytes(m_agent.Dir().File("ux/app/src/FNC.lst"));
             EXPECT_NE(strListing.find("options not allowed on this host, left out: -fplugin=./p.so -Bb/ -specs=x "
                                       "-wrapper -Wl,-rpath,x -I/etc -Bb/"),
                       std::string::npos)
                 << strListing;
             EXPECT_NE(strListing.find("FNC: build succeeded"), std::string::npos) << strListing;
             EXPECT_TRUE(fs::exists(m_agent.Dir().File("ux/app/FNC.so")));
             EXPECT_FALSE(fs::exists(strFix + "/MARK2"));
         }},
        {"a make file whose listing and source names carry commands",
         'N',
         {},
         [&] {
             RyHostLink link;
             ASSERT_TRUE(Open(link) && Hello(link, 'N') && OursLogin(link, "builder", "Pass word1"));
             ASSERT_EQ(PlainStatus(link), "");
             std::string strOpen;
             RyAddText(strOpen, "721");
             RyAddBE16(strOpen, 1252);
             RyAddText(strOpen, "\\\\PC");
             RyAddText(strOpen, "BUILDER");
             for (int i = 0; i < 5; ++i) RyAddBE32(strOpen, 0);
             const std::string strSession = NtCall(link, 0, strOpen);
             ASSERT_EQ(strSession.size(), 4u);
             auto Copy = [&](const std::string& strTarget, const std::string& strBytes) {
                 std::string strBody = strSession;
                 RyAddText(strBody, "\\\\PC\\x");
                 RyAddText(strBody, strTarget.c_str());
                 RyAddText(strBody, nullptr);
                 RyAddBlock(strBody, strBytes.data(), static_cast<uint32_t>(strBytes.size()));
                 return NtCall(link, 2, strBody);
             };
             const std::string strSemi = "src\\w\\c;touch " + strMark + ";";
             ASSERT_EQ(Copy(strSemi + "\\M.cpp", "int M() { return 1; }\n"), std::string(1, 0));
             ASSERT_EQ(Copy("src\\w\\$(touch MARK)\\N.cpp", "int N() { return 1; }\n"), std::string(1, 0));
             ASSERT_EQ(Copy("src\\a.mak",
                            "1\r\nT\r\nT\r\nM.CPP\r\nsrc\\G\\M.vcxproj\r\n" + strSemi + "\\.lst\r\nM.vcxproj\r\n"),
                       std::string(1, 0));
             ASSERT_EQ(Copy("src\\b.mak", "1\r\nT\r\nT\r\n$(touch MARK)N.CPP\r\nsrc\\G\\N.vcxproj\r\n"
                                          "src\\w\\$(touch MARK)\\N.lst\r\nN.vcxproj\r\n"),
                       std::string(1, 0));
             for (const char* pszMake : {"src\\a.mak", "src\\b.mak"}) {
                 std::string strBody = strSession;
                 RyAddText(strBody, pszMake);
                 RyAddBE32(strBody, 3);
                 RyAddBE32(strBody, 7);
                 RyAddText(strBody, "/I /A ");
                 RyAddText(strBody, "bin");
                 EXPECT_EQ(NtCall(link, 3, strBody), std::string(1, 1)) << pszMake;
             }
             EXPECT_EQ(NtCall(link, 5, strSession), std::string(2, 0)) << "no job was recorded";
             EXPECT_NE(m_agent.Log().find("names a source or listing of other characters"), std::string::npos);
         }},
        {"an uploaded annotation processor beside a Java file",
         'J',
         {},
         [&] {
             RyHostLink link;
             ASSERT_TRUE(Open(link) && Hello(link, 'J') && OursLogin(link, "builder", "Pass word1"));
             ASSERT_EQ(PlainStatus(link), "");
             ASSERT_TRUE(link.fSend("v721", 4));
             ASSERT_EQ(PlainStatus(link), "");
             ASSERT_TRUE(link.fSend("Open       ", 11));
             ASSERT_EQ(PlainStatus(link), "");
             auto Command = [&](const char* pszCommand, const std::string& strBlock) {
                 std::string strAnswer(strBlock.size(), 0);
                 return link.fSend(pszCommand, 11) && PlainStatus(link).empty() &&
                        link.fSend(strBlock.data(), static_cast<int>(strBlock.size())) &&
                        link.iRecvAll(strAnswer.data(), static_cast<int>(strAnswer.size())) ==
                            static_cast<int>(strAnswer.size());
             };
             auto Send = [&](const std::string& strFolder, const std::string& strName) {
                 std::string strStart(128, ' ');
                 strStart.replace(0, strName.size(), strName);
                 strStart.replace(64, strFolder.size(), strFolder);
                 const std::string strBytes =
                     ReadFileBytes(strFix + "/jp/" + strFolder.substr(4) + (strFolder.size() > 4 ? "/" : "") + strName);
                 char szLen[6];
                 std::snprintf(szLen, sizeof szLen, "%-5zu", strBytes.size());
                 return Command("TranStart  ", strStart) && link.fSend("Tran       ", 11) &&
                        PlainStatus(link).empty() && link.fSend(szLen, 5) &&
                        link.fSend(strBytes.data(), static_cast<int>(strBytes.size())) && PlainStatus(link).empty() &&
                        Command("TranEnd    ", "Finished");
             };
             ASSERT_TRUE(Send("jsrc", "Mark.class"));
             ASSERT_TRUE(Send("jsrc/META-INF/services", "javax.annotation.processing.Processor"));
             ASSERT_TRUE(Send("jsrc", "J.java"));
             std::string strBuild(262, ' ');
             strBuild.replace(0, 6, "J.java");
             strBuild.replace(65, 1, "J");
             strBuild.replace(166, 4, "jsrc");
             ASSERT_TRUE(Command("Java       ", strBuild));
             EXPECT_TRUE(fs::exists(m_agent.Root() + "/BUILDER/jsrc/J.class"))
                 << ReadFileBytes(m_agent.Root() + "/BUILDER/jsrc/J.lst");
         }},
        {"the job list of another user",
         'A',
         {},
         [&] {
             for (const char* pszUser : {"builder", "other"}) {
                 RyHostLink link;
                 ASSERT_TRUE(Login(link, pszUser, std::string(pszUser) == "builder" ? "Pass word1" : "Other pw1"));
                 ASSERT_EQ(Status(link), "");
                 ASSERT_EQ(Status(link), "");
                 std::vector<unsigned char> request = Field("YJNRTVJOBX", 76);
                 RyPutBE32(request.data() + 24, 124);
                 RyPutBE32(request.data() + 72, 124);
                 std::vector<unsigned char> block = Field("0BUILDER   1     0     0     0     0", 124);
                 request.insert(request.end(), block.begin(), block.end());
                 ASSERT_TRUE(link.fSend(request.data(), static_cast<int>(request.size())));
                 ASSERT_EQ(Status(link), "");
                 std::vector<unsigned char> answer(124);
                 ASSERT_EQ(link.iRecvAll(answer.data(), 124), 124);
                 std::vector<char> text(125);
                 m_text.FromHost(answer.data(), text.data(), 124);
                 EXPECT_EQ(std::string(text.data(), 1), std::string(pszUser) == "builder" ? "0" : "1") << pszUser;
                 EXPECT_EQ(std::string(text.data()).find("Orders") != std::string::npos,
                           std::string(pszUser) == "builder")
                     << pszUser;
             }
         }},
        {"a 16 MB record announced and not sent, twenty times",
         'N',
         {},
         [&] {
             std::vector<std::unique_ptr<RyHostLink>> links;
             for (int i = 0; i < 20; ++i) {
                 links.push_back(std::make_unique<RyHostLink>());
                 RyHostLink& link = *links.back();
                 ASSERT_TRUE(Open(link) && Hello(link, 'N') && OursLogin(link, "builder", "Pass word1"));
                 ASSERT_EQ(PlainStatus(link), "");
             }
             // The twenty conversations cost what they cost; the records must add little to it.
             std::this_thread::sleep_for(std::chrono::milliseconds(200));
             const long lBefore = ResidentKb(m_agent.Pid());
             for (auto& pLink : links) {
                 RyHostLink& link = *pLink;
                 std::string strRequest;
                 RyAddBE32(strRequest, 2);
                 RyAddBE32(strRequest, kRyRpcMaxRecord);
                 strRequest += "x";
                 ASSERT_TRUE(link.fSend(strRequest.data(), static_cast<int>(strRequest.size())));
             }
             // The agent has read the byte of the last one.
             std::this_thread::sleep_for(std::chrono::milliseconds(300));
             EXPECT_LT(ResidentKb(m_agent.Pid()) - lBefore, 16 * 1024) << "KB more";
         }},
        {"records beyond the memory limit of all connections",
         'N',
         {"--memory-limit", "1"},
         [&] {
             RyHostLink link;
             ASSERT_TRUE(Open(link) && Hello(link, 'N') && OursLogin(link, "builder", "Pass word1"));
             ASSERT_EQ(PlainStatus(link), "");
             std::string strRequest;
             RyAddBE32(strRequest, 2);
             RyAddBE32(strRequest, 3u << 20);
             strRequest += std::string(3u << 20, 'x');
             link.fSend(strRequest.data(), static_cast<int>(strRequest.size()));
             unsigned char b;
             EXPECT_LE(link.iRecv(&b, 1), 0);
             EXPECT_NE(m_agent.Log().find("the records being read would hold more than 1 MB"), std::string::npos);
         }},
        {"connections beyond the limit",
         'A',
         {"--max-connections", "2"},
         [&] {
             RyHostLink first, second, third;
             ASSERT_TRUE(Open(first) && Open(second));
             ASSERT_TRUE(third.fConnect("127.0.0.1", static_cast<uint16_t>(m_agent.Port())));
             unsigned char b;
             EXPECT_EQ(third.iRecv(&b, 1), RyHostLink::kClosed);
             EXPECT_NE(m_agent.Log().find("the limit of 2 connections is reached"), std::string::npos);
         }},
        {"a logged-in conversation idle past the idle limit",
         'A',
         {"--idle-limit", "1"},
         [&] {
             RyHostLink link;
             ASSERT_TRUE(Login(link, "builder", "Pass word1"));
             ASSERT_EQ(Status(link), "");
             ASSERT_EQ(Status(link), "");
             unsigned char b;
             EXPECT_EQ(link.iRecv(&b, 1), RyHostLink::kClosed);
         }},
        {"a peer that sends nothing, and one that sends its login a byte at a time",
         'J',
         {"--login-limit", "1"},
         [&] {
             RyHostLink silent, slow;
             ASSERT_TRUE(silent.fConnect("127.0.0.1", static_cast<uint16_t>(m_agent.Port())));
             ASSERT_TRUE(Open(slow) && Hello(slow, 'J'));
             // A byte of the login every tenth of a second, each within any wait for bytes.
             slow.SetWaitLimit(100);
             // A user name of 200 characters: the login wants 200 bytes more.
             unsigned char b = 200;
             int nSent = 0, iRead = RyHostLink::kTimedOut;
             while (nSent < 50 && slow.fSend(&b, 1) && (iRead = slow.iRecv(&b, 1)) == RyHostLink::kTimedOut) {
                 b = 'A';
                 ++nSent;
             }
             EXPECT_LT(nSent, 50) << "the trickled login was not cut at the login limit";
             EXPECT_NE(iRead, 1) << "the agent answered rather than closed";
             silent.SetWaitLimit(5000);
             EXPECT_EQ(silent.iRecv(&b, 1), RyHostLink::kClosed);
         }},
    };
    const std::vector<std::string> inside = {m_agent.Root() + "/BUILDER",
                                             m_agent.Root() + "/OTHER",
                                             m_agent.Root() + "/.jobs",
                                             m_agent.Root() + "/.ntjobs",
                                             m_agent.Root() + "/.javajobs",
                                             m_agent.Root() + "/.logins",
                                             m_agent.Root() + "/.jobs.lock",
                                             m_agent.Root() + "/.ntjobs.lock",
                                             m_agent.Root() + "/.javajobs.lock",
                                             m_agent.Dir().File("ux/app"),
                                             m_agent.Dir().File("ux/.librymkapp.lock"),
                                             m_agent.Dir().File("log"),
                                             strUxLog,
                                             m_agent.Dir().File("out")};
    const std::vector<std::string> before = OutsideFiles(m_agent.Dir().path(), inside);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(1, row.cKind) + ": " + row.pszCase);
        fs::remove(m_agent.Root() + "/.logins");
        ASSERT_TRUE(m_agent.Start(row.agentOptions));
        row.request();
        EXPECT_FALSE(fs::exists(strMark));
        EXPECT_EQ(OutsideFiles(m_agent.Dir().path(), inside), before);
        // The agent serves on.
        RyHostLink link;
        for (int i = 0; i < 20 && !(Login(link, "other", "Other pw1") && Status(link).empty()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        EXPECT_EQ(Status(link), "");
    }
}

// Wrong passwords from parallel connections lock the user and the address: then the right
// password is refused as a wrong one is, a known and an unknown user alike, each after a second.
TEST_F(HostAgentTest, FailedLoginsFromParallelConnectionsThrottleTheUserAndTheAddress)
{
    ASSERT_TRUE(m_agent.Start({"--login-tries", "3"}));
    std::vector<std::thread> threads;
    std::atomic<int> nSent{0};
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([this, &nSent] {
            RyHostLink link;
            if (Login(link, "builder", "wrong")) {
                ++nSent;
                // A loaded machine hashes eight passwords at once slowly: wait for the answer.
                link.SetWaitLimit(60000);
                Status(link);
            }
        });
    for (std::thread& thread : threads) thread.join();
    // Each failure is counted once its hash is checked; the try below comes after all eight.
    auto Refusals = [this] { return static_cast<int>(LogCount("refused the login of user")); };
    ASSERT_GT(nSent, 3) << "more logins must fail than the free tries";
    for (int i = 0; i < 600 && Refusals() < nSent; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(Refusals(), nSent) << m_agent.Log();
    for (const char* pszUser : {"builder", "nobody"}) {
        SCOPED_TRACE(pszUser);
        RyHostLink link;
        const auto tStart = std::chrono::steady_clock::now();
        ASSERT_TRUE(Login(link, pszUser, "Pass word1"));
        EXPECT_EQ(Status(link), std::string("CPF22E2 Password not correct for user profile ") +
                                    (std::string(pszUser) == "builder" ? "BUILDER" : "NOBODY"));
        EXPECT_GE(std::chrono::steady_clock::now() - tStart, std::chrono::milliseconds(950));
    }
    const std::string strLog = m_agent.Log();
    EXPECT_NE(strLog.find("logins of user BUILDER refused for"), std::string::npos) << strLog;
    EXPECT_NE(strLog.find("logins of peer 127.0.0.1 refused for"), std::string::npos) << strLog;
    EXPECT_NE(strLog.find("the login of user 'BUILDER' is throttled"), std::string::npos) << strLog;
    EXPECT_EQ(strLog.find("logged in"), std::string::npos) << strLog;
}

// The --stdio processes of one root share the count: failures in some lock the user for the next.
TEST_F(HostAgentTest, TheStdioProcessesOfOneRootShareTheCountOfFailedLogins)
{
    auto Try = [this](const std::string& strPassword) {
        TestStdioAgent agent({"--users", m_agent.Dir().File("users"), "--root", m_agent.Root(), "--login-tries", "2"},
                             "", m_agent.Dir().File("stdio.log"));
        return SendLogin(agent.Link(), "builder", strPassword) ? Status(agent.Link()) : "<not sent>";
    };
    ASSERT_EQ(Try("Pass word1"), "") << "the fixture logs in";
    std::vector<std::thread> threads;
    for (int i = 0; i < 6; ++i) threads.emplace_back([&] { Try("wrong"); });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(Try("Pass word1"), "CPF22E2 Password not correct for user profile BUILDER");
    EXPECT_NE(ReadFileBytes(m_agent.Dir().File("stdio.log")).find("is throttled"), std::string::npos);
}

// More connections that send nothing than the agent has descriptors for: the listener pauses
// (one line) instead of spinning on a failing accept, and once the login limit has dropped them
// a real client logs in.
TEST_F(HostAgentTest, OutOfDescriptorsTheListenerPausesAndServesOnceTheSilentPeersAreDropped)
{
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit low = saved;
    low.rlim_cur = 64;
    // The agent inherits the low limit; this process gets its own back at once.
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    const bool fStarted = m_agent.Start({"--max-connections", "1000", "--login-limit", "1"});
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
    ASSERT_TRUE(fStarted);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(m_agent.Port()));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Each connection holds at least two descriptors: 48 want more than the agent has.
    std::vector<int> silent;
    for (int i = 0; i < 48; ++i) {
        const int iSocket = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        ASSERT_GE(iSocket, 0);
        connect(iSocket, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
        silent.push_back(iSocket);
    }
    auto Pauses = [this] { return LogCount("the listener pauses"); };
    for (int i = 0; i < 100 && Pauses() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Pauses(), 1u) << m_agent.Log();
    RyHostLink link;
    bool fIn = false;
    for (int i = 0; i < 30 && !fIn; ++i) {
        fIn = Login(link, "builder", "Pass word1") && Status(link).empty();
        if (!fIn) std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    EXPECT_TRUE(fIn) << m_agent.Log();
    EXPECT_EQ(Status(link), "");
    EXPECT_EQ(Pauses(), 1u) << "one line for the whole flood";
    for (const int iSocket : silent) close(iSocket);
}
