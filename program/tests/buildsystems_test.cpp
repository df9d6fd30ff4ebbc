// The build options' job details and the build-systems lists on a copy of the sample, and
// the host conversation manager's systems as the model build file lists them.
#include "program/tests/sample_fixture.h"

#include "program/tests/inireader.h"

#include "program/genui/bldprops/jnwincompnamedlg.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/gensub.h"
#include "program/gen/base/jngenbuildoptions.h"
#include "program/gen/rmtsys/ryconversation.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/gen/rmtsys/ryremotecfg.h"
#include "program/main/jnwinmdi.h"

#include "platform/ryhost/rypwscramble.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprofile.h"
#include "repository/genobj/jnbuildopt.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/errstore.h"
#include "resources/ids/generate.h"
#include "resources/ids/remotesystems.h"
#include "resources/ids/ui/bldopts.h"

#include <cstdio>
#include <filesystem>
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
    // The sample's active System i is LOCALHOST: the user makes the default system active.
    Write("RemoteAS400", "Active System", "");
    Fresh();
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
        // The build section of the sample's active System i.
        Write("LOCALHOSTAS400 build", c.pszKey, c.pszValue);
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
    // The sample's own systems come first.
    EXPECT_EQ(Names(list[0]), (std::vector<std::string>{"PC7", "127.0.0.2", "SRV1", "SRV2"}));
    EXPECT_TRUE(list[1].systems.empty());
    ASSERT_EQ(list[4].systems.size(), 301u);
    EXPECT_EQ(std::string(list[4].systems.front()), "127.0.0.3");
    EXPECT_EQ(std::string(list[4].systems.back()), "JAVASRV00299");

    // Read once until released: a system written meanwhile shows only after the release.
    Write("HPUX Systems", "UX1", "HPUX");
    EXPECT_EQ(&pkGetBuildSystemsList(), &list);
    EXPECT_EQ(Names(pkGetBuildSystemsList()[3]), (std::vector<std::string>{"HPUXHOST"}));
    ReleaseGenBuildSystems();
    EXPECT_EQ(Names(pkGetBuildSystemsList()[3]), (std::vector<std::string>{"HPUXHOST", "UX1"}));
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
    EXPECT_EQ(Names(list[2]), (std::vector<std::string>{"LOCALHOST", "PROD"}));
    ASSERT_FALSE(list[0].systems.empty());
    EXPECT_EQ(std::string(list[0].systems.back()), "NT1");
}

TEST_F(BuildSystemsTest, TheManagerKeepsTheListedSystemsAndTheActiveOneOfEachPlatform)
{
    // A build file without remote systems of its own.
    for (const char* pszPlatform : {"AS400", "WINNT", "HPUX", "JAVA"})
        for (const std::string& strSection :
             {std::string("Remote") + pszPlatform, std::string(pszPlatform) + " Systems"})
            Write(strSection.c_str(), nullptr, nullptr);
    Fresh();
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
    // Removing the active system clears the key that would bring it back; another stays.
    EXPECT_EQ(Key(BuildFile(), "RemoteAS400", "Active System"), "THREE");
    pManager->pkAddSystem("FOUR", "AS400", 1);
    EXPECT_TRUE(pManager->fRemoveSystem(pManager->pkFindConversation("FOUR", "AS400"), 1));
    EXPECT_EQ(Key(BuildFile(), "RemoteAS400", "Active System"), "THREE");
    EXPECT_TRUE(pManager->fRemoveSystem(pManager->pkFindConversation("THREE", "AS400"), 1));
    EXPECT_EQ(Key(BuildFile(), "RemoteAS400", "Active System"), "@none@");
    Fresh();
    EXPECT_EQ(pkGetConversationManager(0)->pkFindConversation("THREE", "AS400"), nullptr);

    // An active system that is not listed is added to the list.
    Write("RemoteWINNT", "Active System", "NTX");
    Fresh();
    RyConversation* pNt = pkGetConversationManager(0)->pkGetConversation('N');
    ASSERT_NE(pNt, nullptr);
    EXPECT_EQ(std::string(pNt->sSystem()), "NTX");
    EXPECT_EQ(Key(BuildFile(), "RemoteWINNT", "System Count"), "1");
    EXPECT_EQ(Key(BuildFile(), "RemoteWINNT", "System 1"), "NTX");
}

namespace {
// The sections the manager writes from older settings, gone as in a file of before them.
void ForgetRemoteSections(const std::string& strFile)
{
    for (const char* pszSection :
         {"RemoteAS400", "RemoteWINNT", "AS400 configuration", "AS400 build", "WINNT configuration", "WINNT build"})
        ASSERT_TRUE(RyWriteProfileString(strFile.c_str(), pszSection, nullptr, nullptr));
}

// Whether any file of the folder holds the text.
bool FolderHolds(const std::string& strFolder, const std::string& strText)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(strFolder))
        if (entry.is_regular_file() && ReadFileBytes(entry.path().string()).find(strText) != std::string::npos)
            return true;
    return false;
}
} // namespace

TEST_F(BuildSystemsTest, OlderSettingsMoveOnceIntoThePerSystemLayout)
{
    // The older layout's one AS/400 system, in the build file and in the profile.
    ForgetRemoteSections(BuildFile());
    Write("remote configuration", "system", "prod");
    Write("remote configuration", "jobqueue", "QOLD");
    Write("remote configuration", "priority", "3");
    SetDefault("remote", "Program", "OLDPGM");
    SetDefault("remote", "Buffer Size", "8");
    SetDefault("remote", "Job Description", "OLDLIB/OLDJOBD");
    SetDefault("remote", "Data Conversion", "0");
    Fresh();
    RyConversation* pConv = pkGetConversationManager(0)->pkGetConversation('A');
    ASSERT_NE(pConv, nullptr);
    EXPECT_EQ(std::string(pConv->sSystem()), "PROD");
    const std::map<std::string, std::string> entries = ReadWithConfigParser(BuildFile(), false);
    const std::map<std::string, std::string> expected = {
        {"RemoteAS400/System Count", "1"},
        {"RemoteAS400/System 1", "PROD"},
        {"RemoteAS400/Active System", "PROD"},
        {"RemoteWINNT/System Count", "0"},
        {"PRODAS400 build/jobqueue", "QOLD"},
        {"PRODAS400 build/priority", "3"},
        {"PRODAS400 build/jobdesc", ""},
        {"PRODAS400 build/Data Conversion", "0"},
        {"PRODAS400 configuration/Program", "OLDPGM"},
        {"PRODAS400 configuration/BufferSize", "8"},
        {"PRODAS400 configuration/Library", ""},
        {"PRODAS400 configuration/Job Description", "OLDLIB/OLDJOBD"},
        {"PRODAS400 configuration/Protocol", "TCPIP"},
    };
    for (const auto& [strKey, strValue] : expected) {
        auto it = entries.find(strKey);
        ASSERT_NE(it, entries.end()) << strKey;
        EXPECT_EQ(it->second, strValue) << strKey;
    }
    char szValue[16] = "";
    EXPECT_STREQ(GetDefault("Remote Systems", "WINNT", "", szValue), "WINNT");

    // Systems listed since are kept at the next start, though the default sections are gone.
    ASSERT_NE(pkGetConversationManager(0)->pkAddSystem("TEST", "AS400", 1), nullptr);
    ForgetRemoteSections(BuildFile());
    Write("RemoteAS400", "System Count", "2");
    Write("RemoteAS400", "System 1", "PROD");
    Write("RemoteAS400", "System 2", "TEST");
    Write("RemoteAS400", "Active System", "TEST");
    Fresh();
    pConv = pkGetConversationManager(0)->pkGetConversation('A');
    ASSERT_NE(pConv, nullptr);
    EXPECT_EQ(std::string(pConv->sSystem()), "TEST");
    EXPECT_EQ(Key(BuildFile(), "RemoteAS400", "System Count"), "2");
}

TEST_F(BuildSystemsTest, WithoutOlderSettingsTheDefaultSystemIsListed)
{
    ForgetRemoteSections(BuildFile());
    Fresh();
    RyConversation* pConv = pkGetConversationManager(0)->pkGetConversation('A');
    ASSERT_NE(pConv, nullptr);
    EXPECT_EQ(std::string(pConv->sSystem()), "");
    EXPECT_EQ(Key(BuildFile(), "RemoteAS400", "System Count"), "1");
    EXPECT_EQ(Key(BuildFile(), "RemoteAS400", "System 1"), "");
    EXPECT_EQ(Key(BuildFile(), "RemoteWINNT", "System Count"), "0");
    EXPECT_EQ(Key(BuildFile(), "AS400 build", "Data Conversion"), "1");
}

TEST_F(BuildSystemsTest, StoredPasswordsAreNeverInClearInTheModelsFolder)
{
    const std::string strFolder = std::filesystem::path(BuildFile()).parent_path().string();
    Write("RemoteAS400", "System Count", "1");
    Write("RemoteAS400", "System 1", "SEC");
    Write("SECAS400 configuration", "Protocol", "TCPIP");
    Write("SECAS400 configuration", "User", "bob");
    // An earlier file's clear text is taken, and sealed in its place.
    Write("SECAS400 configuration", "Password", "oldclear7");
    Fresh();
    RyConversationManager* pManager = pkGetConversationManager(0);
    RyConversation* pConv = pManager->pkFindConversation("SEC", "AS400");
    ASSERT_NE(pConv, nullptr);
    auto* pInfo = static_cast<RyRemoteAS400Info*>(pConv->pkGetRemoteInfo());
    EXPECT_EQ(std::string(pInfo->sGetPassword()), "oldclear7");
    EXPECT_TRUE(pInfo->fPasswordSaved());
    EXPECT_FALSE(FolderHolds(strFolder, "oldclear7"));
    EXPECT_EQ(Key(BuildFile(), "SECAS400 configuration", "Password").rfind("~S1:", 0), 0u);

    pInfo->SetPassword("Fresh pw 8", 1);
    EXPECT_FALSE(FolderHolds(strFolder, "Fresh pw 8"));
    pManager->pkAddSystem("UX", "HPUX", 1);
    RyConversation* pUnix = pManager->pkFindConversation("UX", "HPUX");
    ASSERT_NE(pUnix, nullptr);
    static_cast<RyRemoteHPUXInfo*>(pUnix->pkGetRemoteInfo())->SetPassword("unix pw 9");
    EXPECT_FALSE(FolderHolds(strFolder, "unix pw 9"));
    // The readers get them back.
    Fresh();
    pManager = pkGetConversationManager(0);
    pInfo = static_cast<RyRemoteAS400Info*>(pManager->pkFindConversation("SEC", "AS400")->pkGetRemoteInfo());
    EXPECT_EQ(std::string(pInfo->sGetPassword()), "Fresh pw 8");
    pUnix = pManager->pkAddSystem("UX", "HPUX", 0);
    ASSERT_NE(pUnix, nullptr);
    EXPECT_EQ(std::string(static_cast<RyRemoteHPUXInfo*>(pUnix->pkGetRemoteInfo())->sGetPassword()), "unix pw 9");
    // Not saved: an empty key.
    pInfo->SetPassword("gone", 0);
    EXPECT_EQ(Key(BuildFile(), "SECAS400 configuration", "Password"), "");
    EXPECT_FALSE(pInfo->fPasswordSaved());

    // Values that give no password.
    const std::string kNone[] = {"~S1:00ff", std::string(640, 'q'), std::string(31, 'w'),
                                 std::string(320, 'a') + "81" + std::string(318, '0'),
                                 std::string(320, 'a') + "01a0" + std::string(316, '0')};
    for (const std::string& str : kNone) {
        Write("SECAS400 configuration", "Password", str.c_str());
        Fresh();
        pInfo = static_cast<RyRemoteAS400Info*>(
            pkGetConversationManager(0)->pkFindConversation("SEC", "AS400")->pkGetRemoteInfo());
        EXPECT_EQ(std::string(pInfo->sGetPassword()), "") << str.size();
        EXPECT_FALSE(pInfo->fPasswordSaved()) << str.size();
    }
    // The scrambled form of an older file is read once and sealed in its place.
    RyString strScrambled;
    ScramblePassword(strScrambled, "older pw 5");
    Write("SECAS400 configuration", "Password", strScrambled.c_str());
    Fresh();
    pInfo = static_cast<RyRemoteAS400Info*>(
        pkGetConversationManager(0)->pkFindConversation("SEC", "AS400")->pkGetRemoteInfo());
    EXPECT_EQ(std::string(pInfo->sGetPassword()), "older pw 5");
    EXPECT_EQ(Key(BuildFile(), "SECAS400 configuration", "Password").rfind("~S1:", 0), 0u);
}

TEST_F(BuildSystemsTest, TheComputerNameDialogStoresANameSoItIsNotAskedAgain)
{
    const std::string kLong(50, 'N');
    const struct {
        const char* pszStored; // null: none
        const char* pszTyped;
        int fOk;
        int iResult;
        const char* pszAfter;
    } kCases[] = {
        {nullptr, "PC7", 1, 1, "PC7"},
        {nullptr, "PC7", 0, 1, "[Local Computer]"},
        {"OLDPC", "PC7", 0, 2, "OLDPC"},
        {"OLDPC", "[Local Computer]", 0, 1, "[Local Computer]"},
        {"OLDPC", kLong.c_str(), 1, 1, "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.pszStored ? c.pszStored : "(none)") + " " + c.pszTyped);
        SetDefault("Network information", "Computer name", c.pszStored);
        ScriptedUi ui;
        ui.Dialog(kDlgComputerName, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Caption(), RyString("Local Computer Name"));
            d.Type(kCtlComputerName, c.pszTyped);
            d.Press(c.fOk ? IDOK : IDCANCEL);
        });
        JnWinComputerNameDlg dialog(m_pApp->pkMainFrame);
        dialog.Show();
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(dialog.Result(), c.iResult);
        char szName[64] = "";
        EXPECT_STREQ(GetDefault("Network information", "Computer name", "", szName), c.pszAfter);
    }
}

TEST_F(BuildSystemsTest, TheLocatorBecomesTheNameServiceAddressOfThisComputer)
{
    auto value = [](const char* pszName) {
        char sz[64] = "";
        return std::string(GetDefault(kRpcNameServiceKey, pszName, "@none@", sz));
    };
    const struct {
        const char* pszLocator;
        const char* pszAddress;
    } kCases[] = {{"SRV1", "\\\\SRV1"}, {"\\\\SRV2", "\\\\SRV2"}, {"\\SRV3", "\\\\\\SRV3"}, {"", "\\\\"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszLocator);
        RyRemoteWinNTInfo info("NT1");
        info.SetLocator(c.pszLocator);
        EXPECT_EQ(info.fRegisterLocator(), 1);
        EXPECT_EQ(value("NetworkAddress"), c.pszAddress);
        // The settings made with the first address keep their defaults.
        EXPECT_EQ(value("DefaultSyntax"), "3");
        EXPECT_EQ(value("Protocol"), "ncacn_np");
        EXPECT_EQ(value("Endpoint"), "\\pipe\\locator");
        EXPECT_EQ(value("ServerNetworkAddress"), "\\\\.");
    }
    // Settings already there are left as they are but for the address.
    ASSERT_TRUE(SetDefault(kRpcNameServiceKey, "Protocol", "ncacn_ip_tcp"));
    ASSERT_TRUE(SetDefault(kRpcNameServiceKey, "DefaultSyntax", nullptr));
    RyRemoteWinNTInfo info("NT1");
    info.SetLocator("SRV4");
    EXPECT_EQ(info.fRegisterLocator(), 1);
    EXPECT_EQ(value("Protocol"), "ncacn_ip_tcp");
    EXPECT_EQ(value("DefaultSyntax"), "@none@");
    EXPECT_EQ(value("NetworkAddress"), "\\\\SRV4");
}

TEST_F(BuildSystemsTest, NameServiceSettingsThatCannotBeWrittenAreReported)
{
    RyString strProfile;
    ASSERT_TRUE(RyGetProfileFile(strProfile, nullptr));
    // A profile whose folder is a file can be neither read nor written.
    const std::string strBlocker = std::string(strProfile.c_str()) + ".blocker";
    std::FILE* pFile = std::fopen(strBlocker.c_str(), "w");
    ASSERT_NE(pFile, nullptr);
    std::fclose(pFile);
    RySetProfileFile((strBlocker + "/Tarn.ini").c_str());
    RyRemoteWinNTInfo info("NT1");
    info.SetLocator("SRV1");
    const int fRegistered = info.fRegisterLocator();
    const int32_t iError = LastError();
    RySetProfileFile(strProfile.c_str());
    std::remove(strBlocker.c_str());
    EXPECT_EQ(fRegistered, 0);
    EXPECT_EQ(iError, kMsgRpcNameServiceKey);
}
