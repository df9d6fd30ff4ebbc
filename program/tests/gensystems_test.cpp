// The model build file made for a new model, the writer of one key, and the generation and
// build systems table read from the build file.
#include "program/tests/sample_fixture.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/gensub.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/main/jnwinmdi.h"
#include "program/main/rydlltoappcallbacks.h"

#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryprogdir.h"
#include "repository/utils/rycallbacks.h"
#include "winbase/error/errstore.h"
#include "resources/ids/generate.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {
// The default "@none@" comes back when the section or key is absent, so a caller can tell a key
// that was not written from one with an empty value. It reads the file itself and not the loaded
// options.
std::string Key(const std::string& strFile, const char* pszSection, const char* pszKey)
{
    char szValue[512] = "";
    RyGetProfileString(strFile.c_str(), pszSection, pszKey, "@none@", szValue, sizeof szValue);
    return szValue;
}
} // namespace

using GenBuildFileTest = SampleTest;

// The path is: release the loaded options, remove the build file, then ask for the options, which
// makes the file anew from the default profile in the program folder. The sections and the release
// number must come over from there, and the folder keys must be added.
TEST_F(GenBuildFileTest, ANewBuildFileNamesTheGenFolderBesideTheModelAndASecondOpeningWritesNothing)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    // A default profile with implementations of each kind.
    TempDir program;
    std::string strProfile = "[Options]\nRelease=721\n";
    for (const char* pszSection : {"WinCFunction", "JavaFunction", "C#Function", "ODBCTable", "WinNTCFunction",
                                   "RPGIVFunction", "DDSTable", "HPUXCFunction"})
        strProfile += std::string("[") + pszSection + "]\nsourceext=src\n";
    WriteFileBytes(program.File("Tarn.bld"), strProfile);
    // The program folder is set through a free function, not through the app, so ending the app
    // does not put it back. The old one is kept here and restored once the app has ended, or later
    // tests would look in this test's folder.
    const std::string strProgramDir = RyGetProgramDir();
    RySetProgramDir(program.path().c_str());
    // The start of the app may already have loaded the options. Without the release the next
    // pkGetBuildOptions could answer from those and make no file.
    ReleaseBuildOptions();
    std::remove(BuildFile().c_str());
    ASSERT_NE(pkGetBuildOptions(), nullptr);
    // Stored relative to the model's folder, beside which it lies.
    const std::string strGen = "Gen";
    // Every implementation gets the source folder; the host ones no target folders.
    struct Case {
        const char* pszSection;
        // False expects both target keys to be absent, "@none@", not present with an empty value.
        bool fTargets;
    };
    // The place of WinNTCFunction is with the host sections here, whatever its name suggests: it
    // gets a source folder and no target folders.
    for (const Case& c : {Case{"WinCFunction", true}, Case{"JavaFunction", true}, Case{"C#Function", true},
                          Case{"ODBCTable", true}, Case{"WinNTCFunction", false}, Case{"RPGIVFunction", false},
                          Case{"DDSTable", false}, Case{"HPUXCFunction", false}}) {
        SCOPED_TRACE(c.pszSection);
        EXPECT_EQ(Key(BuildFile(), c.pszSection, "sourcedir"), strGen);
        EXPECT_EQ(Key(BuildFile(), c.pszSection, "16targetdir"), c.fTargets ? strGen : "@none@");
        EXPECT_EQ(Key(BuildFile(), c.pszSection, "32targetdir"), c.fTargets ? strGen : "@none@");
    }
    // The release stands in the default profile alone, so finding it here shows that the profile
    // was the source of the new file.
    EXPECT_EQ(Key(BuildFile(), "Options", "Release"), "721");
    pApp->ExitInstance();
    RySetProgramDir(strProgramDir.c_str());

    // Read after the first app has ended, so that whatever it writes while closing is part of the
    // text compared below.
    const std::string strMade = ReadFileBytes(BuildFile());
    auto pAgain = MakeApp({Model()});
    ASSERT_TRUE(pAgain->InitInstance());
    ASSERT_NE(pkGetBuildOptions(), nullptr);
    pAgain->ExitInstance();
    // The second opening changes none of it (other settings may add their defaults).
    EXPECT_EQ(ReadFileBytes(BuildFile()).substr(0, strMade.size()), strMade);
}

TEST_F(GenBuildFileTest, ABuildFileThatIsAFolderDoesNotLoad)
{
    // The file has to go first, since create_directory cannot make a folder under a name that a
    // file holds.
    std::remove(BuildFile().c_str());
    std::filesystem::create_directory(BuildFile());
    auto pApp = MakeApp({Model()});
    // The start still succeeds: a build file that cannot be read costs the options, not the
    // opening of the model.
    ASSERT_TRUE(pApp->InitInstance());
    EXPECT_EQ(pkGetBuildOptions(), nullptr);
    EXPECT_EQ(pApp->pkErrStore->GetLastErrorId(), kMsgBuildFileNotLoaded);
    pApp->ExitInstance();
}

TEST_F(GenBuildFileTest, AKeyThatCannotBeWrittenIsReported)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    // The folder "missing" does not exist, and the writer does not make it: it gives 0 and leaves
    // its message in the store. The same key written into the real build file gives 1 and can be
    // read back.
    EXPECT_EQ(fWriteBuildFileString("S", "K", "V", m_dir.File("missing/ORDERS.bld").c_str()), 0);
    EXPECT_EQ(pApp->pkErrStore->GetLastErrorId(), kMsgBuildFileWriteFailed);
    EXPECT_EQ(fWriteBuildFileString("S", "K", "V", BuildFile().c_str()), 1);
    EXPECT_EQ(Key(BuildFile(), "S", "K"), "V");
    pApp->ExitInstance();
}

TEST_F(GenBuildFileTest, TheComputerNameIsTheShortHostName)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    char szHost[256] = "";
    // The last byte stays out of the size given, so the zero there ends the text even where
    // gethostname fills all the room it was told of.
    ASSERT_EQ(gethostname(szHost, sizeof szHost - 1), 0);
    std::string strHost(szHost);
    // The name ends at its first dot and then at 15 characters: "orderserver-north-2.lan" becomes
    // "orderserver-nor". A host name without a dot passes the first cut whole, as find then gives
    // npos.
    strHost = strHost.substr(0, strHost.find('.')).substr(0, 15);
    // This must be asked before pkGetConversationManager, which makes the manager when there is
    // none.
    EXPECT_FALSE(fHaveConversationManager());
    EXPECT_EQ(std::string(pkGetConversationManager(0)->sGetComputerName()), "\\\\" + strHost);
    EXPECT_TRUE(fHaveConversationManager());
    EXPECT_EQ(pkGetConversationManager(0)->pkConnect('A'), nullptr);
    RyString strLocal, strPlatform;
    GetLocalSystemName(strLocal);
    GetLocalPlatformName(strPlatform);
    EXPECT_EQ(std::string(strLocal), strHost);
    EXPECT_EQ(std::string(strPlatform), "WINNT");
    // Both the name and the platform must match. The name is compared in its bare form: the form
    // with two leading backslashes, as sGetComputerName gives it, is not taken for the local
    // system.
    EXPECT_TRUE(fIsLocalSystem(strHost.c_str(), "WINNT"));
    EXPECT_FALSE(fIsLocalSystem(strHost.c_str(), "WIN95"));
    EXPECT_FALSE(fIsLocalSystem(("\\\\" + strHost).c_str(), "WINNT"));
    // Closing the model ends the conversations.
    pApp->pkMainFrame->DeleteLocalMDL();
    EXPECT_FALSE(fHaveConversationManager());
    pApp->ExitInstance();
}

// Runs each test in a started app and hands out the systems table through Read, which replaces the
// build file and the table together. A reference from Read is good until the next Read or release.
class GenBuildSystemsTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        GetLocalSystemName(m_strLocal);
    }
    void TearDown() override
    {
        // The table is given up while the app is still there, and the next test starts without it.
        ReleaseGenBuildSystems();
        m_pApp->ExitInstance();
    }
    // The table read from a build file of this content, with the host conversations it lists.
    JnGenBuildSystems& Read(const std::string& strContent)
    {
        // Both releases come before the new content is written, so neither the table nor the
        // conversations of the earlier content can answer. pkGetGenBuildSystems then reads the
        // file just written.
        ReleaseGenBuildSystems();
        ReleaseConversations();
        WriteFileBytes(BuildFile(), strContent);
        return *pkGetGenBuildSystems();
    }

    std::unique_ptr<JnProgramApp> m_pApp;
    RyString m_strLocal;
};

TEST_F(GenBuildSystemsTest, AMissingSectionGetsItsLocalKeysOnceAndEveryOtherLineStays)
{
    // Here [Build Systems] exists with one key and [Generation Systems] is missing. The comment
    // line, the blank line and the CRLF line ends are there to show that the text is kept byte for
    // byte and not written out again from parsed keys.
    const std::string strOther = "; kept\r\n[Options]\r\nRelease=721\r\n\r\n[Build Systems]\r\nWINC=%LOCAL%\r\n";
    JnGenBuildSystems& systems = Read(strOther);
    const std::string strAfter = ReadFileBytes(BuildFile());
    EXPECT_EQ(strAfter.substr(0, strOther.size()), strOther);
    for (const char* pszKey : {"WINC", "WINNT", "AS400", "HPUX", "JAVA", "C#"}) {
        SCOPED_TRACE(pszKey);
        EXPECT_EQ(Key(BuildFile(), "Generation Systems", pszKey), "%LOCAL%");
    }
    // Without a host conversation the host groups' build systems stay unnamed.
    for (const char* pszKey : {"WINNT", "AS400", "HPUX"})
        EXPECT_EQ(Key(BuildFile(), "Build Systems", pszKey), "@none@");
    for (const char* pszKey : {"JAVA", "C#"}) EXPECT_EQ(Key(BuildFile(), "Build Systems", pszKey), "%LOCAL%");
    // "%LOCAL%" in the file is answered as this computer's name. RPGIV has that for generation,
    // kind 0, but an empty name for the build, kind 1, because no build key was added for its
    // group.
    EXPECT_EQ(std::string(systems.rsGetSystem("RPGIV", 0)), std::string(m_strLocal));
    EXPECT_EQ(std::string(systems.rsGetSystem("RPGIV", 1)), "");
    EXPECT_EQ(systems.iIsRemote("WinC", 0), 0);
    // Read again, nothing changes.
    ReleaseGenBuildSystems();
    // The keys are in the file by now, so this reading finds them and must not add them a second
    // time.
    pkGetGenBuildSystems();
    EXPECT_EQ(ReadFileBytes(BuildFile()), strAfter);
}

TEST_F(GenBuildSystemsTest, SystemsByImplementationName)
{
    // Kind 0 looks in the first section and kind 1 in the second. A name is first turned into its
    // group's key: WinNTC with kind 1 goes to WINNT and gives NTSERVER, and JDBC with kind 0 goes
    // to JAVA and gives JGEN. A name in no group, or a kind beyond these two, gives the name
    // itself back.
    JnGenBuildSystems& systems = Read("[Generation Systems]\nWINC=GENPC\nWINNT=%LOCAL%\nJAVA=JGEN\n"
                                      "[Build Systems]\nWINC=BLDPC\nWINNT=NTSERVER\nJAVA=JBUILD\n");
    struct Case {
        const char* pszName;
        int iKind;
        std::string strSystem;
    };
    const Case cases[] = {
        {"JAVA", 1, "JBUILD"},
        {"JDBC", 0, "JGEN"},
        // Case matters: no group lists "Java".
        {"Java", 1, "Java"},
        // The empty name is an empty place of the Windows C++ group.
        {"", 0, "GENPC"},
        {"WinC", 1, "BLDPC"},
        {"WinNTC", 1, "NTSERVER"},
        {"WinNTC", 2, "WinNTC"},
        {"Unknown", 0, "Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszName) + " " + std::to_string(c.iKind));
        EXPECT_EQ(std::string(systems.rsGetSystem(c.pszName, c.iKind)), c.strSystem);
    }
}

TEST_F(GenBuildSystemsTest, WhetherAStepRunsOnAnotherComputer)
{
    // Generated here, built on a server: only the Windows C++ group goes to the remote
    // generation server for its build.
    JnGenBuildSystems& systems = Read("[Generation Systems]\nWINC=%LOCAL%\nWINNT=%LOCAL%\nJAVA=JGEN\n"
                                      "[Build Systems]\nWINC=SERVER\nWINNT=SERVER\nJAVA=JGEN\nC#=%LOCAL%\n");
    struct Case {
        const char* pszName;
        int iKind;
        // 0 is a step run here, 1 one run on another computer, and 2 the answer to a kind that is
        // neither generation nor build, as for kinds 2 and 3 below.
        int iRemote;
    };
    const Case cases[] = {
        {"WinNTC", 1, 0}, {"WinC", 1, 1}, {"RTF", 1, 1},  {"WinC", 0, 0}, {"JAVA", 0, 1},
        {"JAVA", 1, 1},   {"C#", 1, 0},   {"WinC", 2, 2}, {"WinC", 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszName) + " " + std::to_string(c.iKind));
        // WinC and WinNTC name the same SERVER for the build and are both generated here, yet kind
        // 1 gives 1 for WinC and 0 for WinNTC. RTF follows WinC, being of the same group.
        EXPECT_EQ(systems.iIsRemote(c.pszName, c.iKind), c.iRemote);
    }
}

TEST_F(GenBuildSystemsTest, ABatchRunsEveryStepHere)
{
    JnGenBuildSystems& systems = Read("[Generation Systems]\nWINC=GENPC\n[Build Systems]\nWINC=BLDPC\n");
    // Both steps must be remote to begin with, or the zeros expected under the batch flag would
    // show nothing.
    ASSERT_EQ(systems.iIsRemote("WinC", 0), 1);
    ASSERT_EQ(systems.iIsRemote("WinC", 1), 1);
    auto* pCallbacks = dynamic_cast<RyDllToAppCallbacks*>(m_pApp->pkCallbacks);
    ASSERT_NE(pCallbacks, nullptr);
    // The table is not read again after this: the same object has to ask for the flag at each
    // call. An unknown kind still gives 2 in a batch.
    pCallbacks->SetBatchFlags(1, 0);
    for (int iKind : {0, 1}) EXPECT_EQ(systems.iIsRemote("WinC", iKind), 0);
    EXPECT_EQ(systems.iIsRemote("WinC", 2), 2);
    // Cleared before TearDown, so that the app does not end in batch state.
    pCallbacks->SetBatchFlags(0, 0);
}
