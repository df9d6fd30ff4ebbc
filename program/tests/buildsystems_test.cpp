// The build options' job details and the build-systems lists on a copy of the sample, and
// the host conversation manager's systems as the model build file lists them.
#include "program/tests/sample_fixture.h"

#include "program/tests/inireader.h"

#include "program/gen/gensub/genbuildopts.h"
#include "program/gen/gensub/gensub.h"
#include "program/gen/gensub/jngenbuildoptions.h"
#include "program/gen/rmtsys/ryconversation.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/main/jnwinmdi.h"

#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprofile.h"
#include "repository/genobj/jnbuildopt.h"
#include "winbase/error/errstore.h"
#include "resources/ryresids.h"

#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
std::string Key(const std::string& strFile, const char* pszSection, const char* pszKey)
{
    char szValue[512] = "";
    RyGetProfileString(strFile.c_str(), pszSection, pszKey, "@none@", szValue, sizeof szValue);
    return szValue;
}

std::vector<std::string> Lines(const std::string& strText)
{
    std::vector<std::string> lines;
    std::istringstream in(strText);
    for (std::string str; std::getline(in, str);) lines.push_back(str);
    return lines;
}

std::vector<std::string> Names(const JnPlatformSystems& record)
{
    std::vector<std::string> names;
    for (const RyString& str : record.systems) names.emplace_back(str.c_str());
    return names;
}

class BuildSystemsTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        Fresh();
    }
    void TearDown() override { m_pApp->ExitInstance(); }
    // The next requests read the build file again.
    static void Fresh()
    {
        ReleaseBuildOptions();
        ReleaseGenBuildSystems();
        ReleaseConversations();
    }
    void Write(const char* pszSection, const char* pszKey, const char* pszValue)
    {
        ASSERT_TRUE(RyWriteProfileString(BuildFile().c_str(), pszSection, pszKey, pszValue));
    }
    int32_t LastError() { return m_pApp->pkErrStore->GetLastErrorId(); }

    std::unique_ptr<JnProgramApp> m_pApp;
};
} // namespace

TEST_F(BuildSystemsTest, TheFirstLoadWritesTheDefaultSystemsJobSettingsAndKeepsEveryOtherLine)
{
    const std::vector<std::string> before = Lines(ReadFileBytes(BuildFile()));
    JnBuildOptions* pOptions = pkGetBuildOptions();
    ASSERT_NE(pOptions, nullptr);
    EXPECT_STREQ(pOptions->GetSystem(), "");
    const std::map<std::string, std::string> entries = ReadWithConfigParser(BuildFile(), false);
    const std::map<std::string, std::string> expected = {
        {"AS400 build/jobqueue", "QBATCH"},    {"AS400 build/jobdesc", "TARN"}, {"AS400 build/jobqueuelib", "QGPL"},
        {"AS400 build/jobdesclib", "TARN721"}, {"AS400 build/priority", "5"},   {"AS400 build/holdjob", "0"},
    };
    for (const auto& [strKey, strValue] : expected) {
        auto it = entries.find(strKey);
        ASSERT_NE(it, entries.end()) << strKey;
        EXPECT_EQ(it->second, strValue) << strKey;
    }
    // Every line that was there is there still, in its order.
    const std::vector<std::string> after = Lines(ReadFileBytes(BuildFile()));
    size_t iAt = 0;
    for (const std::string& strLine : before) {
        while (iAt < after.size() && after[iAt] != strLine) ++iAt;
        ASSERT_LT(iAt, after.size()) << "lost: " << strLine;
        ++iAt;
    }
    EXPECT_EQ(pOptions->GetJobQueue(), std::string("QBATCH"));
    EXPECT_EQ(pOptions->GetJobPriority(), 5);
}

TEST_F(BuildSystemsTest, HandWrittenJobSettingsAreCutOrReadAsNumbers)
{
    static const std::string kLong(5000, 'D');
    const struct {
        const char* pszKey;
        const char* pszValue;
        std::string (*fnRead)(JnBuildOptions&);
        const char* pszRead;
    } kCases[] = {
        {"jobqueue", "ABCDEFGHIJKL", [](JnBuildOptions& o) { return std::string(o.GetJobQueue()); }, "ABCDEFGHIJ"},
        {"jobdesclib", "", [](JnBuildOptions& o) { return std::string(o.GetJobDescLib()); }, ""},
        {"priority", "x", [](JnBuildOptions& o) { return std::to_string(o.GetJobPriority()); }, "0"},
        {"priority", "7", [](JnBuildOptions& o) { return std::to_string(o.GetJobPriority()); }, "7"},
        {"holdjob", "1", [](JnBuildOptions& o) { return std::to_string(o.fHoldJob()); }, "1"},
        {"jobdesc", kLong.c_str(), [](JnBuildOptions& o) { return std::string(o.GetJobDesc()); }, "DDDDDDDDDD"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszKey);
        Write("AS400 build", c.pszKey, c.pszValue);
        Fresh();
        JnBuildOptions* pOptions = pkGetBuildOptions();
        ASSERT_NE(pOptions, nullptr);
        EXPECT_EQ(c.fnRead(*pOptions), c.pszRead);
    }
}

TEST_F(BuildSystemsTest, WithoutAModelThereAreNoBuildOptionsAndNoSystemsOfTheFile)
{
    ASSERT_TRUE(static_cast<JnWinMDI*>(m_pApp->pkMainFrame)->fCloseLocalMDL(0));
    EXPECT_EQ(pkGetBuildOptions(), nullptr);
    EXPECT_EQ(LastError(), kMsgNoBuildFile);
    // The default systems live in memory only: nothing is written anywhere.
    RyConversation* pConv = pkGetConversationManager(0)->pkGetConversation('A');
    ASSERT_NE(pConv, nullptr);
    EXPECT_EQ(std::string(pConv->sSystem()), "");
    EXPECT_NE(LastError(), kMsgBuildFileWriteFailed);
    std::vector<JnPlatformSystems>& list = pkGetBuildSystemsList();
    ASSERT_EQ(list.size(), 6u);
    for (size_t i = 1; i < list.size(); ++i) EXPECT_TRUE(list[i].systems.empty()) << i;
}

TEST_F(BuildSystemsTest, EachPlatformListsItsSystemsWithThisComputerFirstOnWindowsNt)
{
    SetDefault("Network information", "Computer name", "PC7");
    Write("WINNT Systems", "SRV1", "WINNT");
    Write("WINNT Systems", "%BLANK%", "WINNT");
    Write("WINNT Systems", "SRV2", "WINNT");
    // A list longer than any fixed buffer.
    for (int i = 0; i < 300; ++i) {
        char szName[16];
        std::snprintf(szName, sizeof szName, "JAVASRV%05d", i);
        Write("JAVA Systems", szName, "JAVA");
    }
    Fresh();
    std::vector<JnPlatformSystems>& list = pkGetBuildSystemsList();
    ASSERT_EQ(list.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(list[static_cast<size_t>(i)].iPlatform, i);
    EXPECT_EQ(Names(list[0]), (std::vector<std::string>{"PC7", "SRV1", "SRV2"}));
    EXPECT_TRUE(list[1].systems.empty());
    ASSERT_EQ(list[4].systems.size(), 300u);
    EXPECT_EQ(std::string(list[4].systems.back()), "JAVASRV00299");

    // Read once until released: a system written meanwhile shows only after the release.
    Write("HPUX Systems", "UX1", "HPUX");
    EXPECT_EQ(&pkGetBuildSystemsList(), &list);
    EXPECT_TRUE(pkGetBuildSystemsList()[3].systems.empty());
    ReleaseGenBuildSystems();
    EXPECT_EQ(Names(pkGetBuildSystemsList()[3]), (std::vector<std::string>{"UX1"}));
}

TEST_F(BuildSystemsTest, TheConversationsSystemsAreRecordedInTheirPlatformsSection)
{
    RyConversationManager* pManager = pkGetConversationManager(0);
    ASSERT_NE(pManager->pkAddSystem("PROD", "AS400", 1), nullptr);
    ASSERT_NE(pManager->pkAddSystem("%BLANK%", "AS400", 1), nullptr);
    ASSERT_NE(pManager->pkAddSystem("%BLANK%", "WINNT", 1), nullptr);
    ASSERT_NE(pManager->pkAddSystem("NT1", "WINNT", 1), nullptr);
    std::vector<JnPlatformSystems>& list = pkGetBuildSystemsList();
    EXPECT_EQ(Key(BuildFile(), "AS400 Systems", "PROD"), "AS400");
    // An AS/400 "%BLANK%" is written but never listed; the other platforms' is not written.
    EXPECT_EQ(Key(BuildFile(), "AS400 Systems", "%BLANK%"), "AS400");
    EXPECT_EQ(Key(BuildFile(), "WINNT Systems", "%BLANK%"), "@none@");
    EXPECT_EQ(Names(list[2]), (std::vector<std::string>{"PROD"}));
    ASSERT_FALSE(list[0].systems.empty());
    EXPECT_EQ(std::string(list[0].systems.back()), "NT1");
}

TEST_F(BuildSystemsTest, TheManagerKeepsTheListedSystemsAndTheActiveOneOfEachPlatform)
{
    RyConversationManager* pManager = pkGetConversationManager(0);
    // Java has no default system.
    EXPECT_EQ(pManager->pkGetConversation('J'), nullptr);
    EXPECT_EQ(LastError(), kMsgNoDefaultConversation);
    // HP-UX's default system is made and listed.
    RyConversation* pUnix = pManager->pkGetConversation('U');
    ASSERT_NE(pUnix, nullptr);
    EXPECT_TRUE(pUnix->fActive());
    EXPECT_EQ(Key(BuildFile(), "RemoteHPUX", "System Count"), "1");
    EXPECT_EQ(Key(BuildFile(), "RemoteHPUX", "System 1"), "");
    EXPECT_EQ(Key(BuildFile(), "RemoteHPUX", "Active System"), "");
    EXPECT_EQ(Key(BuildFile(), "HPUX configuration", "Program"), "dispatch");
    EXPECT_EQ(pManager->pkFindConversation("", "HPUX"), pUnix);
    EXPECT_EQ(pManager->pkAddSystem("X", "VMS", 1), nullptr);

    // Three listed systems, the second active; the middle one removed moves the third down.
    Write("RemoteAS400", "System Count", "3");
    Write("RemoteAS400", "System 1", "ONE");
    Write("RemoteAS400", "System 2", "TWO");
    Write("RemoteAS400", "System 3", "THREE");
    Write("RemoteAS400", "Active System", "TWO");
    Write("TWOAS400 build", "jobqueue", "QTWO");
    Fresh();
    pManager = pkGetConversationManager(0);
    RyConversation* pTwo = pManager->pkGetConversation('A');
    ASSERT_NE(pTwo, nullptr);
    EXPECT_EQ(std::string(pTwo->sSystem()), "TWO");
    JnBuildOptions* pOptions = pkGetBuildOptions();
    ASSERT_NE(pOptions, nullptr);
    EXPECT_STREQ(pOptions->GetSystem(), "TWO");
    EXPECT_STREQ(pOptions->GetJobQueue(), "QTWO");
    pManager->SetActiveSystem("THREE", "AS400");
    EXPECT_EQ(Key(BuildFile(), "RemoteAS400", "Active System"), "THREE");
    EXPECT_EQ(std::string(pManager->pkGetConversation('A')->sSystem()), "THREE");
    EXPECT_TRUE(pManager->fRemoveSystem(pManager->pkFindConversation("TWO", "AS400"), 1));
    EXPECT_EQ(Key(BuildFile(), "RemoteAS400", "System Count"), "2");
    EXPECT_EQ(Key(BuildFile(), "RemoteAS400", "System 2"), "THREE");
    EXPECT_EQ(Key(BuildFile(), "RemoteAS400", "System 3"), "@none@");
    EXPECT_EQ(Key(BuildFile(), "TWOAS400 build", "jobqueue"), "@none@");
    EXPECT_EQ(pManager->pkFindConversation("TWO", "AS400"), nullptr);
    EXPECT_EQ(pManager->fRemoveSystem(nullptr, 1), 0);

    // An active system that is not listed is added to the list.
    Write("RemoteWINNT", "Active System", "NTX");
    Fresh();
    RyConversation* pNt = pkGetConversationManager(0)->pkGetConversation('N');
    ASSERT_NE(pNt, nullptr);
    EXPECT_EQ(std::string(pNt->sSystem()), "NTX");
    EXPECT_EQ(Key(BuildFile(), "RemoteWINNT", "System Count"), "1");
    EXPECT_EQ(Key(BuildFile(), "RemoteWINNT", "System 1"), "NTX");
}
