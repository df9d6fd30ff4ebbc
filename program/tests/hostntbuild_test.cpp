// The Windows NT and Java build events against the host agent on loopback: their records, a
// table's script built on the NT server's SQLite data source and dropped again, a refused drop
// that lets the build go on, the remote make file and the server's make of its targets with
// g++ under ninja, and Java files sent in blocks and compiled with javac on the Java server.
#include "program/tests/sample_fixture.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/gen/rmtsys/ryjavaconv.h"
#include "program/gen/rmtsys/ryremotecfg.h"
#include "program/gen/rmtsys/ryrpcall.h"
#include "program/gen/rmtsys/ryrpcconv.h"
#include "program/gen/base/build/buildevt.h"
#include "program/genui/genentry.h"
#include "program/genui/rybldrequest.h"
#include "program/genui/ry32ntmakermt.h"
#include "program/gen/base/build/rymake.h"
#include "program/main/jnprogramapp.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryhost/ryhostlink.h"
#include "platform/ryutil/rydefault.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "testsupport/commandoutput.h"
#include "testsupport/hostagent.h"
#include "winbase/error/errstore.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// These cases build tables, Java files, a package and server functions on one host agent that is
// started once for the suite. A test gets a new program and fresh settings, but the agent's files,
// jobs and database stay from test to test, so many checks compare with an earlier count or look
// at the newest job. The usual path writes a source locally, transfers it into the user's area on
// the server and submits it there. The result is then read from that area, the SQLite database,
// the job list, the agent's log and the program's error store.
std::string ReadAll(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::ostringstream buf;
    // A file that cannot be opened gives an empty text and no error. Reading in binary keeps CR LF
    // as it stands, which the rewrite and make file checks depend on.
    buf << in.rdbuf();
    return buf.str();
}

void WriteAll(const std::string& strPath, const std::string& strText)
{
    // An output stream does not create missing folders, so they are made first.
    fs::create_directories(fs::path(strPath).parent_path());
    // The temporary stream closes at the end of this statement; the text is on disk when the
    // function returns.
    std::ofstream(strPath, std::ios::binary) << strText;
}

// A table script as the generator leaves it, with type names between percent signs and optional
// parts between #OPTION and #END_OPTION. The table's name stands in it exactly twice, which the
// Java request test relies on when it renames the table.
const char* const kHistory = "\n#BEGIN TABLE ORDHIST\nCREATE TABLE ORDHIST (\n"
                             "    ORDER_NUMBER                      %numeric%(8, 0)\n"
                             "#OPTION CK\n                                      NOT NULL\n#END_OPTION\n"
                             "    ,\n    POSTED                            %varchar%(20)\n"
                             "#OPTION PK\n    ,\n    PRIMARY KEY (\n         ORDER_NUMBER\n    )\n#END_OPTION\n"
                             ")\n#END\n";

class HostNTBuildTest : public SampleTest {
protected:
    static void SetUpTestSuite()
    {
        s_pAgent = new TestHostAgent;
        // The agent's own data source: a SQLite database of its folder.
        const std::string strIni = s_pAgent->Dir().File("odbc.ini");
        WriteAll(strIni, "[ORDERS]\nDriver=SQLite3\nDatabase=" + s_pAgent->Dir().File("orders.db") + "\n");
        // The agent inherits the environment when it starts, so the variable is needed just around
        // Start and is taken away afterwards.
        setenv("ODBCINI", strIni.c_str(), 1);
        // The failure is kept in a flag, and SetUp stops each test with the agent's log when it is
        // set.
        if (!s_pAgent->AddUser("builder", "Secret1") || !s_pAgent->Start()) s_fAgentFailed = 1;
        unsetenv("ODBCINI");
    }
    static void TearDownTestSuite()
    {
        delete s_pAgent;
        s_pAgent = nullptr;
    }
    void SetUp() override
    {
        ASSERT_FALSE(s_fAgentFailed) << s_pAgent->Log();
        SampleTest::SetUp();
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        SetDefault("Network information", "Wait Limit", 20);
        ASSERT_NE(pkGetBuildOptions(), nullptr);
        SetDefault("Host Certificates", ("localhost:" + std::to_string(s_pAgent->Port())).c_str(),
                   RyHostLink::sFingerprintOfFile(s_pAgent->Dir().File("agent.pem")).c_str());
        const std::string strPort = std::to_string(s_pAgent->Port());
        RyWriteBuildKey("LOCALHOSTWINNT configuration", "Port Number", strPort.c_str());
        RyWriteBuildKey("LOCALHOSTJAVA configuration", "Port Number", strPort.c_str());
        // Blocks of 512 bytes make a file of 1000 bytes travel in two parts, which the Java test
        // finds in the agent's log.
        RyWriteBuildKey("LOCALHOSTJAVA configuration", "Buffer Size", "512");
        RyWriteBuildKey("LOCALHOSTWINNT build", "srvsrcdir", "ntsrc");
        RyWriteBuildKey("LOCALHOSTWINNT build", "datasource", "ORDERS");
        RyWriteBuildKey("LOCALHOSTJAVA build", "srvsrcdir", "javasrc");
        // This folder must lose against the system's own "javasrc", while "Debug" below is set in
        // this section alone and must be found here.
        RyWriteBuildKey("Java build", "srvsrcdir", "elsewhere");
        RyWriteBuildKey("Java build", "Debug", "1");
        // These keys ask for the script's PK and CK parts; the primary key is looked for in the
        // finished schema.
        RyWriteBuildKey("ODBC", "PrimaryKey", "1");
        RyWriteBuildKey("ODBC", "CheckConstraints", "1");
        for (const char* pszPlatform : {"WINNT", "JAVA"}) {
            // The user adds the agent's server and makes it the active one (System Definitions).
            if (!pkGetConversationManager(0)->pkFindConversation("LOCALHOST", pszPlatform))
                pkGetConversationManager(0)->pkAddSystem("LOCALHOST", pszPlatform, 1);
            pkGetConversationManager(0)->SetActiveSystem("LOCALHOST", pszPlatform);
            // The manager wants the system type as one letter: 'N' for WINNT and 'J' for JAVA.
            RyConversation* pConv = pkGetConversationManager(0)->pkGetConversation(*pszPlatform == 'W' ? 'N' : 'J');
            ASSERT_NE(pConv, nullptr);
            // With user and password already set, the builds connect without a login question, for
            // which this fixture has no answerer.
            pConv->pkGetRemoteInfo()->SetUser("BUILDER", 0);
            pConv->pkGetRemoteInfo()->SetPassword("Secret1", 0);
        }
    }
    void TearDown() override
    {
        // The conversations go first, while the program and its error store still exist.
        ReleaseConversations();
        m_pApp->ExitInstance();
    }
    // Gives the connected NT conversation, or null when connecting fails, because a dynamic_cast
    // of null is null.
    RyRPCConversation* NT() { return dynamic_cast<RyRPCConversation*>(pkGetConversationManager(0)->pkConnect('N')); }

    // Returns the first stored object of that name, or null. An object without a name is passed
    // over before strcmp could read a null pointer.
    static JnObj* Find(JnObjType* pType, const char* pszName)
    {
        for (JnObj* p : pType->Objects().Elements())
            if (p->fIsStored() && p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
        return nullptr;
    }
    // An event of the sample's "Order" table in the implementation, its source written.
    template <class Event>
    std::unique_ptr<Event> TableEvent(const char* pszImpl, const char* pszFile, const std::string& strText,
                                      JnGenTreeBoxEntry* pEntry = nullptr)
    {
        // A missing table or implementation makes the function return null, which callers check
        // before they use the event.
        JnObj* pTable = Find(pk_TYPE_Table, "Order (ODBC)");
        JnImplObj* pImpl = pTable ? pkGetBuildOptions()->FindImplObj(pTable, pszImpl) : nullptr;
        if (!pImpl) return nullptr;
        // The event is given writable name buffers of kNameLen characters, so pszFile must be
        // shorter than that. File name and implementation name are the same here.
        char szFile[JnBuild::kNameLen], szImpl[JnBuild::kNameLen];
        std::strcpy(szFile, pszFile);
        std::strcpy(szImpl, pszFile);
        auto pEvent = std::make_unique<Event>(pEntry, pImpl, pk_TYPE_Table, szFile, szImpl, "Order", 0, 1, 0);
        // The text can be written only after the event exists, because the event says where its
        // source file lies.
        WriteAll(pEvent->rkGetSourceFile().Path(), strText);
        return pEvent;
    }
    // Server paths are checked directly on disk, which works because the agent runs on this
    // computer.
    std::string Area(const std::string& strPath) const { return s_pAgent->Root() + "/BUILDER/" + strPath; }
    std::vector<std::string> Logged()
    {
        std::vector<std::string> texts;
        // There is no mark in this fixture: the list holds everything in the store, so a count
        // covers the whole test so far and not just the last call.
        for (RyErrMessage* p = m_pApp->pkErrStore->GetFirst(); p != RY_ERR_END_OF_FILE;
             p = m_pApp->pkErrStore->GetNext()) {
            if (!p) continue;
            texts.push_back(std::string(p->pszGetIdText()) + "|" + p->pszGetText());
            delete p;
        }
        m_pApp->pkErrStore->EndIO();
        return texts;
    }
    int Count(const std::string& strPart)
    {
        int n = 0;
        for (const auto& str : Logged()) n += str.find(strPart) != std::string::npos;
        return n;
    }
    // The tables of the agent's SQLite database.
    static std::string Tables()
    {
        // The error output is joined to the answer, so a failing sqlite3 shows its words in the
        // message of the check.
        return TarnCommandOutput("sqlite3 '" + s_pAgent->Dir().File("orders.db") + "' .tables 2>&1");
    }
    // The user's jobs on the NT server: "name|implementation|status" each.
    std::vector<std::string> Jobs()
    {
        std::vector<std::string> jobs;
        RyRPCConversation* pConv = NT();
        // Without a connection the count is -1, the loop does not run and the list is empty.
        const int n = pConv ? pConv->iGetJobCount() : -1;
        for (int i = 0; i < n; ++i) {
            unsigned char record[243];
            if (!pConv->iGetJob(static_cast<int16_t>(i), 243, record)) continue;
            const char* p = reinterpret_cast<const char*>(record);
            // The fields of a record are null-terminated texts at fixed places: the status at 68,
            // the name at 91 and the implementation at 192.
            jobs.push_back(std::string(p + 91) + "|" + (p + 192) + "|" + (p + 68));
        }
        return jobs;
    }

    static inline TestHostAgent* s_pAgent = nullptr;
    static inline int s_fAgentFailed = 0;
    std::unique_ptr<JnProgramApp> m_pApp;
};
} // namespace

TEST_F(HostNTBuildTest, TheRecordsSwitchesAndBlockSizesAreTheServersForms)
{
    EXPECT_EQ(JnBuildNT::DatabaseSpec("ODBCWinNT", "ORDERS"), "1ORDERS");
    EXPECT_EQ(JnBuildNT::DatabaseSpec("OracleWinNT", "ORCL"), "2ORCL");
    // The leading digit counts towards the limit: of 150 letters, 98 remain behind the "1".
    EXPECT_EQ(JnBuildNT::DatabaseSpec("ODBCWinNT", std::string(150, 'D')).size(), 99u);
    EXPECT_EQ(JnBuildNT::UncPath("\\\\BUILDPC", "gen\\nt", "A.sql"), "\\\\BUILDPC\\gen\\nt\\A.sql");

    // "0" for stop gives /I, "1" for force gives /A and "1" for debug gives /D, in this order and
    // each with a blank after it. The second row, 0-1-0, therefore reads "/I /A ".
    const struct {
        const char *pszStop, *pszForce, *pszDebug, *pszSwitches;
    } kSwitches[] = {
        {"1", "1", "1", "/A /D "}, {"0", "1", "0", "/I /A "}, {"0", "0", "1", "/I /D "}, {"1", "0", "0", ""}};
    for (const auto& c : kSwitches)
        EXPECT_EQ(sRemoteBuildSwitches(c.pszStop, c.pszForce, c.pszDebug), c.pszSwitches) << c.pszSwitches;

    // Sizes are held between 50 and 16384: 20 and 0 rise to 50, 100000 falls to 16384 and 512
    // stays.
    for (const auto& [iIn, iOut] : std::vector<std::pair<int, int>>{{20, 50}, {512, 512}, {100000, 16384}, {0, 50}})
        EXPECT_EQ(RyBuildJava::iBlockSize(iIn), iOut) << iIn;
    // The defaults set the four first codes; a section's zero drops one.
    EXPECT_EQ(RyBuildJava::sGetConstraintOptions("No such section"), "PK FK DF CK ");
    RyWriteBuildKey("Test JDBC", "ForeignKey", "0");
    RyWriteBuildKey("Test JDBC", "Triggers", "2");
    // The zero takes FK out, and the "2" for triggers adds TR, which is not among the defaults.
    EXPECT_EQ(RyBuildJava::sGetConstraintOptions("Test JDBC"), "PK DF CK TR ");

    const std::string strStart = RyBuildJava::TranStartRecord("Order_RyFnc.java", "javasrc");
    ASSERT_EQ(strStart.size(), 128u);
    EXPECT_EQ(strStart.substr(0, 16), "Order_RyFnc.java");
    EXPECT_EQ(strStart.substr(64, 8), "javasrc ");
    // The record is two fields of 64 filled with blanks. "javasrc" starts at 64 and has 7 letters,
    // so the last character that is not a blank stands at 70.
    EXPECT_EQ(strStart.find_last_not_of(' '), 70u);
    const std::string strBuild = RyBuildJava::BuildRecord("A.java", std::string(120, 'N'), "javasrc", "PK FK ", "1");
    // The fields are 65 for the file, 101 for the object, 65 for the folder, 30 for the options
    // and 1 for debug, 262 together. The object's 120 letters are cut to 101, so the folder still
    // begins at 166.
    ASSERT_EQ(strBuild.size(), 262u);
    EXPECT_EQ(strBuild.substr(0, 7), "A.java ");
    EXPECT_EQ(strBuild.substr(65, 101), std::string(101, 'N')) << "the object's name cut to its field";
    EXPECT_EQ(strBuild.substr(166, 8), "javasrc ");
    EXPECT_EQ(strBuild.substr(231, 7), "PK FK  ");
    EXPECT_EQ(strBuild[261], '1');
}

TEST_F(HostNTBuildTest, ThreeTargetsAndALibraryGiveAMakeFileOfNineteenLines)
{
    Ry32WinNTMakeRemote make(2, 1, 0);
    const std::string strFolder = (fs::path(BuildFile()).parent_path() / "ws").string() + "/";
    fs::create_directories(strFolder);
    RyMakeWorkspace workspace(RyString("1234-GUID"), RyString(strFolder.c_str()), RyString("ORDERS_NT1"));
    for (const char* psz : {"PSTORD", "SHPORD", "QTEORD"})
        workspace.Projects().push_back(
            std::make_unique<RyBuildProject>(psz, (std::string(psz) + ".vcxproj").c_str(), "0000-0000"));
    workspace.Projects().push_back(std::unique_ptr<RyBuildProject>(make.pkNewLibraryProject(RyString("ORDERS"))));
    // The workspace holds four projects, but the library is not a target and gets no lines in the
    // make file.
    ASSERT_EQ(workspace.iCountTargets(), 3);
    const std::string strText = make.sRemoteMakeText(workspace, "C:\\srv\\ntsrc");
    std::vector<std::string> lines;
    std::istringstream in(strText);
    for (std::string str; std::getline(in, str);) {
        ASSERT_FALSE(str.empty()) << "every line ends with CR LF";
        // getline takes off the LF alone, so the CR must still be the last character before it is
        // removed.
        EXPECT_EQ(str.back(), '\r');
        str.pop_back();
        lines.push_back(str);
    }
    ASSERT_EQ(lines.size(), 19u) << strText;
    EXPECT_EQ(lines[0], "3");
    EXPECT_EQ(lines[1], "PSTORD");
    EXPECT_EQ(lines[2], "PSTORD");
    EXPECT_EQ(lines[3], ".CPP");
    EXPECT_EQ(lines[4], "C:\\srv\\ntsrc\\1234-GUID\\PSTORD.vcxproj");
    EXPECT_EQ(lines[5], "C:\\srv\\ntsrc\\PSTORD.lst");
    EXPECT_EQ(lines[6], "PSTORD.vcxproj");
    EXPECT_EQ(lines[18], "QTEORD.vcxproj");
}

TEST_F(HostNTBuildTest, ATableBuildsOnTheServersDataSourceAndARefusedDropLetsTheBuildGoOn)
{
    auto pEvent = TableEvent<JnBuildNT>("ODBCWinNT", "ORDHIST", kHistory);
    ASSERT_NE(pEvent, nullptr);
    ASSERT_TRUE(pEvent->TransferSource()) << ::testing::PrintToString(Logged()) << s_pAgent->Log();
    // The script arrives byte for byte, with its option marks and percent signs; they are resolved
    // when the server runs it.
    EXPECT_EQ(ReadAll(Area("ntsrc/ORDHIST.sql")), kHistory);
    ASSERT_TRUE(pEvent->fCopyBuildFileToServer()) << s_pAgent->Log();
    EXPECT_TRUE(fs::exists(Area("ntsrc/ORDHIST.bld")));
    EXPECT_FALSE(fs::exists(fs::path(pEvent->rkGetSourceFile().Path()).replace_extension(".bld")))
        << "the local copy goes once the server has it";
    ASSERT_TRUE(pEvent->SubmitCompile()) << ::testing::PrintToString(Logged()) << s_pAgent->Log();
    EXPECT_NE(Tables().find("ORDHIST"), std::string::npos) << Tables() << s_pAgent->Log();
    const std::string strSchema =
        TarnCommandOutput("sqlite3 '" + s_pAgent->Dir().File("orders.db") + "' '.schema ORDHIST' 2>&1");
    EXPECT_NE(strSchema.find("PRIMARY KEY"), std::string::npos) << strSchema;
    EXPECT_NE(strSchema.find("numeric(8, 0)"), std::string::npos) << strSchema;
    EXPECT_NE(ReadAll(Area("ntsrc/ORDHIST.lst")).find("CREATE TABLE ORDHIST"), std::string::npos);
    const auto jobs = Jobs();
    ASSERT_FALSE(jobs.empty());
    // The newest job is the last in the list. Status 5 is a job that ended well.
    EXPECT_EQ(jobs.back(), "ORDHIST|ORDHIST.sql|5");

    // Rebuilt: dropped first, then made again.
    EXPECT_TRUE(pEvent->DeleteObject());
    EXPECT_EQ(Tables().find("ORDHIST"), std::string::npos) << Tables();
    EXPECT_TRUE(pEvent->DeleteObject()) << "an object not there is dropped";
    // Neither the real drop nor the drop of a missing table may leave an error message.
    EXPECT_EQ(Count("BLD1863"), 0) << ::testing::PrintToString(Logged());

    // A data source the server does not have: the drop is refused, reported, and answers 1.
    RyWriteBuildKey("LOCALHOSTWINNT build", "datasource", "NOSUCH");
    EXPECT_TRUE(pEvent->DeleteObject());
    // The refused drop is reported once, and DeleteObject still answers true, so a build is not
    // stopped by a table it could not drop.
    EXPECT_EQ(Count("BLD1863|An error occurred while deleting database object for 'Order'"), 1)
        << ::testing::PrintToString(Logged());
    EXPECT_TRUE(pEvent->SubmitCompile()) << "the server takes the job";
    EXPECT_EQ(Jobs().back(), "ORDHIST|ORDHIST.sql|3") << "a data source it cannot connect ends abnormally";
}

TEST_F(HostNTBuildTest, TheServerRefusesNamesOutsideTheAreaAndAMakeFileCountingMoreTargetsThanLines)
{
    RyRPCConversation* pConv = NT();
    ASSERT_NE(pConv, nullptr) << ::testing::PrintToString(Logged());
    const std::string strLocal = fs::path(BuildFile()).parent_path() / "bad.mak";
    // The first line promises 3 targets, but two lines follow where 18 would be needed.
    WriteAll(strLocal, "3\r\nPSTORD\r\nPSTORD\r\n");
    // A step upwards, a step that leaves by way of a permitted folder, an absolute path, a drive
    // and an empty name must all be refused.
    for (const char* pszTarget : {"..\\outside.mak", "ntsrc\\..\\..\\x.mak", "/etc/x.mak", "C:\\x.mak", ""})
        EXPECT_NE(pConv->iCopyFileToServer(strLocal.c_str(), pszTarget), 0) << pszTarget;
    EXPECT_FALSE(fs::exists(s_pAgent->Root() + "/outside.mak"));
    EXPECT_FALSE(fs::exists(s_pAgent->Root() + "/x.mak"));
    // An absolute name is accepted when it lies inside the user's own area, even with a backslash
    // before the last part.
    ASSERT_EQ(pConv->iCopyFileToServer(strLocal.c_str(), (Area("ntsrc") + "\\bad.mak").c_str()), 0);
    const int nJobs = pConv->iGetJobCount();
    EXPECT_NE(pConv->iSubmitMake("ntsrc\\bad.mak", 3, 7, "/I /A ", ""), 0);
    // The make file is refused as a whole: no job appears for the targets it does list.
    EXPECT_EQ(pConv->iGetJobCount(), nJobs);
    EXPECT_NE(s_pAgent->Log().find("counts more targets than it has lines"), std::string::npos) << s_pAgent->Log();

    // A make file of one target whose source is on the server: an ELF library in the target
    // folder, a job and its listing.
    WriteAll(fs::path(BuildFile()).parent_path() / "PSTORD.cpp", "int PostOrder(int i) { return i + 1; }\n");
    // This source has a syntax error, so the make holds one target that succeeds and one that
    // fails.
    WriteAll(fs::path(BuildFile()).parent_path() / "BROKEN.cpp", "int Broken( { return; }\n");
    WriteAll(strLocal,
             "2\r\nPost Order\r\nPost Order\r\nPSTORD.CPP\r\nntsrc\\G\\PSTORD.vcxproj\r\nntsrc\\PSTORD.lst\r\n"
             "PSTORD.vcxproj\r\nBroken\r\nBroken\r\nBROKEN.CPP\r\nntsrc\\G\\BROKEN.vcxproj\r\n"
             "ntsrc\\BROKEN.lst\r\nBROKEN.vcxproj\r\n");
    for (const char* psz : {"PSTORD.cpp", "BROKEN.cpp"})
        ASSERT_EQ(pConv->iCopyFileToServer((fs::path(BuildFile()).parent_path() / psz).c_str(),
                                           (std::string("ntsrc\\") + psz).c_str()),
                  0);
    ASSERT_EQ(pConv->iCopyFileToServer(strLocal.c_str(), "ntsrc\\G\\good.mak"), 0);
    // The submit answers 0 although one target will fail; the outcome has to be read from the jobs
    // and listings. "bin" is the folder for the finished library.
    ASSERT_EQ(pConv->iSubmitMake("ntsrc\\G\\good.mak", 3, 7, "/I /A ", "bin"), 0) << s_pAgent->Log();
    const std::string strElf = TarnCommandOutput("readelf -h '" + Area("bin/libPSTORD.so") + "' 2>&1");
    EXPECT_NE(strElf.find("ELF64"), std::string::npos) << strElf << s_pAgent->Log();
    EXPECT_FALSE(fs::exists(Area("bin/libBROKEN.so")));
    // The compiler's words about the failed target are kept in its own listing.
    EXPECT_NE(ReadAll(Area("ntsrc/BROKEN.lst")).find("error"), std::string::npos) << ReadAll(Area("ntsrc/BROKEN.lst"));
    const auto jobs = Jobs();
    ASSERT_GE(jobs.size(), 2u);
    // The jobs follow the order of the make file, so the good target is last but one. Status 4
    // marks a failed compile, 5 a good one.
    EXPECT_EQ(jobs[jobs.size() - 2], "Post Order|PSTORD.CPP|5");
    EXPECT_EQ(jobs.back(), "Broken|BROKEN.CPP|4");
}

TEST_F(HostNTBuildTest, AJavaFileGoesInBlocksIntoTheSystemsFolderAndCompilesOnTheServer)
{
    JnObj* pTable = Find(pk_TYPE_Table, "Order (ODBC)");
    JnImplObj* pImpl = pTable ? pkGetBuildOptions()->FindImplObj(pTable, "JDBC") : nullptr;
    ASSERT_NE(pImpl, nullptr);
    char szFile[JnBuild::kNameLen] = "OrderJ", szImpl[JnBuild::kNameLen] = "OrderJ";
    RyBuildJava event(nullptr, pImpl, pk_TYPE_Table, szFile, szImpl, "Order", 0, 1, 0);
    // The files are named by path in the calls below; the event itself lends its folder, its
    // settings and its connection.
    const fs::path folder = fs::path(event.rkGetSourceFile().Path()).parent_path();
    // 1000 bytes of a class that compiles.
    std::string strGood = "public class Good { public static int f() { return 1; } }\n";
    // A comment line fills the text up: two slashes, the x's and the line end add up to exactly
    // what is missing to 1000, hence the 3.
    strGood += "//" + std::string(1000 - strGood.size() - 3, 'x') + "\n";
    ASSERT_EQ(strGood.size(), 1000u);
    WriteAll((folder / "Good.java").string(), strGood);
    WriteAll((folder / "Bad.java").string(), "public class Bad { int f() { return \"no\"; } }\n");
    ASSERT_TRUE(event.fTransferFile((folder / "Good.java").c_str())) << ::testing::PrintToString(Logged());
    EXPECT_EQ(ReadAll(Area("javasrc/Good.java")), strGood) << "the system's srvsrcdir, not \"Java build\"'s";
    const std::string strLog = s_pAgent->Log();
    // 1000 bytes make a block of 512 and a rest of 488. The second search starts where the first
    // was found, so the order is checked too.
    const size_t i512 = strLog.find("a block of 512 bytes");
    ASSERT_NE(i512, std::string::npos) << strLog;
    EXPECT_NE(strLog.find("a block of 488 bytes", i512), std::string::npos) << strLog;
    ASSERT_TRUE(event.fBuildFile((folder / "Good.java").c_str())) << ::testing::PrintToString(Logged());
    EXPECT_TRUE(fs::exists(Area("javasrc/Good.class"))) << s_pAgent->Log();
    EXPECT_NE(s_pAgent->Log().find("compiled Good.java with status 5 (debug 1)"), std::string::npos)
        << "\"Debug\" from \"Java build\": " << s_pAgent->Log();
    ASSERT_TRUE(event.fTransferFile((folder / "Bad.java").c_str()));
    EXPECT_TRUE(event.fBuildFile((folder / "Bad.java").c_str())) << "the call succeeds; the job fails";
    // The failed compile leaves a listing but no class file, and the agent logs status 4.
    EXPECT_FALSE(fs::exists(Area("javasrc/Bad.class")));
    EXPECT_NE(ReadAll(Area("javasrc/Bad.lst")).find("error"), std::string::npos) << ReadAll(Area("javasrc/Bad.lst"));
    EXPECT_NE(s_pAgent->Log().find("compiled Bad.java with status 4"), std::string::npos) << s_pAgent->Log();

    // A name outside the folder: the server refuses the file and stores nothing.
    RyWriteBuildKey("LOCALHOSTJAVA build", "srvsrcdir", "../up");
    {
        // Collects the texts of message boxes, so the refusal is noted and does not wait for a
        // user.
        RyUnattendedModalService unattended;
        EXPECT_FALSE(event.fTransferFile((folder / "Good.java").c_str()));
        ASSERT_FALSE(unattended.Texts().empty());
        EXPECT_NE(unattended.Texts()[0].find("The file's name is refused"), std::string::npos) << unattended.Texts()[0];
    }
    EXPECT_EQ(Count("BLD1285"), 1) << ::testing::PrintToString(Logged());
    EXPECT_FALSE(fs::exists(s_pAgent->Root() + "/up/Good.java"));
}

TEST_F(HostNTBuildTest, ARewriteChangesOnlyTheFirstNameAndKeepsEveryOtherLine)
{
    const std::string strPath = (fs::path(BuildFile()).parent_path() / "rw" / "ORD.sql").string();
    // The text mixes LF and CR LF and has no line end at the close, so the rewrite has something
    // to even out.
    WriteAll(strPath, "-- table\nCREATE TABLE ORD (   -- Order\r\n  Order INT -- Order\n)");
    ASSERT_TRUE(fRewriteName(strPath, "Order", "Order (S1 S2 S3)", "XA1.sql"));
    // The first "Order" gets the suffix and the two in the next line stay. Lines that ended in LF
    // alone now end in CR LF, and so does the last one. "ORD" is no match, because case counts.
    EXPECT_EQ(ReadAll(strPath),
              "-- table\r\nCREATE TABLE ORD (   -- Order (S1 S2 S3)\r\n  Order INT -- Order\r\n)\r\n");
    EXPECT_FALSE(fs::exists(fs::path(strPath).parent_path() / "XA1.sql"));
    // A temporary that cannot be written leaves the script as it was.
    fs::create_directories(fs::path(strPath).parent_path() / "XA2.sql");
    const std::string strBefore = ReadAll(strPath);
    // A folder already has the temporary's name, so it cannot be written. The call fails and the
    // script must still hold the same bytes.
    EXPECT_FALSE(fRewriteName(strPath, "ORD", "ORD (S1 S2 S3)", "XA2.sql"));
    EXPECT_EQ(ReadAll(strPath), strBefore);
    // A script that does not exist is a failure as well.
    EXPECT_FALSE(fRewriteName(strPath + ".none", "ORD", "ORD (S1)", "XA3.sql"));
}

TEST_F(HostNTBuildTest, AComConnectorWithoutItsDefFailsAfterItsIdl)
{
    JnObj* pPackage = Find(pk_TYPE_Package, "Order Service");
    ASSERT_NE(pPackage, nullptr);
    JnImplObj* pImpl = pkGetBuildOptions()->FindImplObj(pPackage, sGenPlaceLanguage(kGenGroupWindowsNT).c_str());
    ASSERT_NE(pImpl, nullptr);
    JnGenTreeBoxEntry entry(pPackage, nullptr, nullptr);
    char szFile[JnBuild::kNameLen] = "ORDSVC", szImpl[JnBuild::kNameLen] = "ORDSVC";
    JnBuildNT event(&entry, pImpl, pk_TYPE_Package, szFile, szImpl, "Order Service", 0, 1, 0);
    const fs::path folder = fs::path(event.rkGetSourceFile().Path()).parent_path();
    // Writes the connector's parts with one left out, the .def file. The transfer has to stop
    // there.
    for (const char* pszExt : {pImpl->GetSrcFileExt(), "h", "idl", "rgs", "rc"})
        WriteAll((folder / (std::string("ORDSVC.") + pszExt)).string(), std::string("// ") + pszExt + "\n");
    EXPECT_FALSE(event.TransferSource());
    EXPECT_TRUE(fs::exists(Area("ntsrc/ORDSVC.idl"))) << s_pAgent->Log();
    EXPECT_TRUE(fs::exists(Area("ntsrc/ORDSVC.h")));
    // The .idl and .h files are sent before the .def file and the .rgs file after it, so the files
    // on the server show where the transfer stopped.
    EXPECT_FALSE(fs::exists(Area("ntsrc/ORDSVC.rgs"))) << "nothing after the missing file";
    EXPECT_EQ(Count("BLD1808|An error occurred while transferring the source for 'Order Service'"), 1)
        << ::testing::PrintToString(Logged());
    WriteAll((folder / "ORDSVC.def").string(), "EXPORTS\n");
    // The same event can be used again after a failure; with the .def file in place the transfer
    // runs to its end.
    EXPECT_TRUE(event.TransferSource()) << ::testing::PrintToString(Logged());
    EXPECT_TRUE(fs::exists(Area("ntsrc/ORDSVC.rgs")));
}

namespace {
// The runner is a plain function without an object, so the calls are collected in a list of the
// file; a test clears it before use.
std::vector<std::string> s_scripts;
int RecordScript(const char* pszPath, char cMode, void*)
{
    // The mode comes first in the entry: "DORDHIST.sql" is a call with 'D' and " ORDHIST.sql" one
    // with a blank.
    s_scripts.push_back(std::string(1, cMode) + fs::path(pszPath).filename().string());
    return 1;
}
} // namespace

TEST_F(HostNTBuildTest, AnNtRequestOfDatabaseObjectsOnlyWritesNoMakeFilesAndBuildsThemOnTheServer)
{
    JnObj* pTable = Find(pk_TYPE_Table, "Order (ODBC)");
    ASSERT_NE(pTable, nullptr);
    JnGenTreeBoxEntry entry(pTable, nullptr, nullptr);
    auto pEvent = TableEvent<JnBuildNT>("ODBCWinNT", "ORDHIST", kHistory, &entry);
    ASSERT_NE(pEvent, nullptr);
    const std::string strRoot =
        sResolveBuildFolder(pszGetBuildOption(sGenFncSection(kGenGroupWindowsNT).c_str(), "sourcedir", "").c_str());
    s_scripts.clear();
    // The recorder stands in for the real runner, so writing the make files touches no local
    // database.
    SetDatabaseScriptRunner(&RecordScript);
    RyRemoteBuildRequestWinNT request(nullptr, {pEvent.get()}, 1, 0);
    const size_t nLog = s_pAgent->Log().size();
    // The result is kept and checked later, so that the runner is reset before a failing check
    // could leave the test.
    const int fWritten = request.fWriteMakeFiles();
    SetDatabaseScriptRunner(nullptr);
    EXPECT_TRUE(fWritten);
    EXPECT_EQ(s_scripts, (std::vector<std::string>{"DORDHIST.sql", " ORDHIST.sql"}));
    ASSERT_TRUE(request.fRun()) << ::testing::PrintToString(Logged()) << s_pAgent->Log();
    EXPECT_NE(Tables().find("ORDHIST"), std::string::npos) << Tables() << s_pAgent->Log();
    EXPECT_TRUE(fs::exists(Area("ntsrc/ORDHIST.bld")));
    // The search starts at the log's length before the request, because earlier tests of the suite
    // may have submitted makes.
    EXPECT_EQ(s_pAgent->Log().find("target", nLog), std::string::npos) << "no make was submitted";
    std::error_code ec;
    // With the error code, a missing folder ends the loop and throws nothing; having no make files
    // at all is the expected result.
    for (fs::recursive_directory_iterator it(strRoot, ec), end; !ec && it != end; it.increment(ec))
        EXPECT_NE(it->path().extension(), ".mak") << it->path();
    EXPECT_FALSE(fs::exists(fs::path(strRoot) / "Project")) << "no project was made";
}

TEST_F(HostNTBuildTest, TheJavaServerBuildSendsStartEventsAndEndAndItsScriptsRunOnTheEndRecordsDataSource)
{
    RyWriteBuildKey("Build Systems", "JAVA", "127.0.0.3");
    RyWriteBuildKey("LOCALHOSTJAVA build", "datasource", "ORDERS");
    JnObj* pTable = Find(pk_TYPE_Table, "Order (ODBC)");
    ASSERT_NE(pTable, nullptr);
    JnGenTreeBoxEntry entry(pTable, nullptr, nullptr);
    std::string strScript = kHistory;
    // The first replacement removes the first ORDHIST, so the same search then finds the second.
    // Both places must name the new table, the #BEGIN line and the CREATE line.
    strScript.replace(strScript.find("ORDHIST"), 7, "JHIST");
    strScript.replace(strScript.find("ORDHIST"), 7, "JHIST");
    auto pEvent = TableEvent<RyBuildJava>("JDBC", "JHIST", strScript, &entry);
    ASSERT_NE(pEvent, nullptr);
    // The sample marks only the "Java" implementations as Java objects; the build file's
    // "Javaobj" marks this one.
    pEvent->pkGetImplObj()->SetJavaObj(1);
    RyRemoteBuildRequestJava request(nullptr, {pEvent.get()}, 1, 0);
    // The rest of the test needs the way over the server, so it stops here if the system counts as
    // local.
    ASSERT_FALSE(request.fIsLocalBuild(RyString("JAVA")));
    EXPECT_EQ(request.fRun(), 1) << ::testing::PrintToString(Logged()) << s_pAgent->Log();
    EXPECT_TRUE(fs::exists(Area("javasrc/JHIST.sql"))) << s_pAgent->Log();
    EXPECT_NE(Tables().find("JHIST"), std::string::npos) << Tables() << s_pAgent->Log();
    EXPECT_NE(ReadAll(Area("javasrc/JHIST.lst")).find("CREATE TABLE JHIST"), std::string::npos);
    EXPECT_TRUE(Logged().empty()) << ::testing::PrintToString(Logged());
}

TEST_F(HostNTBuildTest, AnNtServerFunctionIsMadeIntoAWorkspaceAndBuiltOnTheServer)
{
    JnObj* pFunction = Find(pk_TYPE_Function, "Ship Order");
    ASSERT_NE(pFunction, nullptr);
    JnImplObj* pImpl = pkGetBuildOptions()->FindImplObj(pFunction, sGenPlaceLanguage(kGenGroupWindowsNT).c_str());
    ASSERT_NE(pImpl, nullptr);
    JnGenTreeBoxEntry entry(pFunction, nullptr, nullptr);
    char szFile[JnBuild::kNameLen] = "PSTORD", szImpl[JnBuild::kNameLen] = "PSTORD";
    JnBuildNT event(&entry, pImpl, pk_TYPE_Function, szFile, szImpl, "Post Order", 0, 1, 0);
    const fs::path source(event.rkGetSourceFile().Path());
    // kStep is defined just in the header, so the server can compile this source only if PSTORD.h
    // was transferred with it.
    WriteAll(source.string(), "/*\n@TYPE=EXTERNAL\n@FUNCTION=Post Order\n*/\n#include \"PSTORD.h\"\n"
                              "int PostOrder(int i) { return i + kStep; }\n");
    WriteAll(fs::path(source).replace_extension(".h").string(), "const int kStep = 1;\n");
    ASSERT_TRUE(event.fWinNTCSourceExists());
    // Lists the make files in the server's source folder. The workspace's folder name is not known
    // beforehand, so the new file is found by comparing with the list from before.
    auto Makes = [&]() {
        std::vector<std::string> makes;
        std::error_code ec;
        for (fs::recursive_directory_iterator it(Area("ntsrc"), ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".mak") makes.push_back(it->path().string());
        return makes;
    };
    const std::vector<std::string> before = Makes();
    RyRemoteBuildRequestWinNT request(nullptr, {&event}, 1, 0);
    {
        RyUnattendedModalService unattended;
        ASSERT_TRUE(request.fRun()) << ::testing::PrintToString(Logged()) << s_pAgent->Log();
        // The whole request has to run without a message box.
        EXPECT_TRUE(unattended.Texts().empty()) << ::testing::PrintToString(unattended.Texts());
    }
    EXPECT_TRUE(Logged().empty()) << ::testing::PrintToString(Logged());
    EXPECT_TRUE(fs::exists(Area("ntsrc/PSTORD.cpp")));
    EXPECT_TRUE(fs::exists(Area("ntsrc/PSTORD.h")));
    // The workspace's make file, solution and project went to the server; the local folder
    // went once its make was submitted.
    std::vector<std::string> makes;
    for (const std::string& str : Makes())
        if (std::find(before.begin(), before.end(), str) == before.end()) makes.push_back(str);
    ASSERT_EQ(makes.size(), 1u) << s_pAgent->Log();
    const std::string strMake = ReadAll(makes[0]);
    // The first line is the number of targets, one for the single function.
    EXPECT_EQ(strMake.substr(0, 3), "1\r\n") << strMake;
    EXPECT_TRUE(fs::exists(fs::path(makes[0]).replace_extension(".sln")));
    // The workspace's folder has the same name on both sides, so the name found on the server
    // tells which local folder must be gone.
    EXPECT_FALSE(fs::exists(sResolveBuildFolder(pImpl->GetSourceDir()) + "/" +
                            fs::path(makes[0]).parent_path().filename().string()));
    // No target folder is set in this test, so the library lies directly in the user's area.
    const std::string strElf = TarnCommandOutput("readelf -h '" + Area("libPSTORD.so") + "' 2>&1");
    EXPECT_NE(strElf.find("ELF64"), std::string::npos) << strElf << s_pAgent->Log();
    const auto jobs = Jobs();
    ASSERT_FALSE(jobs.empty());
    EXPECT_EQ(jobs.back().substr(jobs.back().rfind('|')), "|5") << jobs.back();
}

TEST_F(HostNTBuildTest, TheRemoteMakeTakesItsSettingsFromTheSystemsSectionAndTheServer)
{
    RyWriteBuildKey("LOCALHOSTWINNT build", "Workspace Size", "5");
    RyWriteBuildKey("LOCALHOSTWINNT build", "Debug", "1");
    RyWriteBuildKey("LOCALHOSTWINNT build", "AD Debug", "1");
    // Set for the platform alone, to show that the target folder is taken from there when the
    // system's section has none.
    RyWriteBuildKey("WINNT build", "srvtgtdir", "tgt");
    const std::string strArea = s_pAgent->Root() + "/BUILDER";
    {
        Ry32WinNTMakeRemote make(2, 1, 0);
        EXPECT_EQ(make.iGetWorkspaceSize(), 5);
        EXPECT_TRUE(make.fIsDebug());
        EXPECT_EQ(make.sGetDebugDefine(), RyString("RY_FNC_DEBUG_FLAG"));
        // The library folder is a value of the server, while the source and target folders join
        // the user's area and a setting with a backslash.
        EXPECT_EQ(make.sGetLibDir().str(), strArea + "/lib");
        EXPECT_EQ(make.sGetServerSourceDir().str(), strArea + "\\ntsrc");
        EXPECT_EQ(make.sGetTargetDir().str(), strArea + "\\tgt") << "the platform's section when the system has none";
        EXPECT_EQ(make.sGetLibraries(), RyString()) << "no prebuilt libraries";
    }
    // A null value takes the key out, so the system's section no longer names a source folder.
    RyWriteBuildKey("LOCALHOSTWINNT build", "srvsrcdir", nullptr);
    RyWriteBuildKey("WINNT build", "srvsrcdir", "fallback");
    RyWriteBuildKey("LOCALHOSTWINNT build", "Use Prebuilt libraries", "1");
    RyWriteBuildKey("LOCALHOSTWINNT build", "Libraries", "a.lib;b c.lib");
    // A new object is made for the changed settings.
    Ry32WinNTMakeRemote make(2, 1, 0);
    // The platform's "fallback" is not used, and what remains is the area with its closing
    // backslash.
    EXPECT_EQ(make.sGetServerSourceDir().str(), strArea + "\\") << "no fall-back for the source folder";
    // The list is split at semicolons and each name put in quotes, so the blank in "b c.lib" does
    // not break it in two.
    EXPECT_EQ(make.sGetLibraries().str(), " \"a.lib\"; \"b c.lib\"");
    EXPECT_TRUE(Logged().empty()) << ::testing::PrintToString(Logged());
}

TEST_F(HostNTBuildTest, TheServersJobsAreListedAndDeletedAndAJavaBlockBeyondItsFieldEndsTheConversation)
{
    auto pEvent = TableEvent<JnBuildNT>("ODBCWinNT", "ORDHIST", kHistory);
    ASSERT_NE(pEvent, nullptr);
    RyRPCConversation* pConv = NT();
    ASSERT_NE(pConv, nullptr);
    // Each test's agent starts without jobs; the tests of one run share it.
    const int nBefore = pConv->iGetJobCount();
    // An earlier test may have left the table behind, and creating it again would fail; dropping a
    // missing one does no harm.
    ASSERT_TRUE(pEvent->DeleteObject());
    ASSERT_TRUE(pEvent->TransferSource() && pEvent->fCopyBuildFileToServer() && pEvent->SubmitCompile());
    RyWriteBuildKey("LOCALHOSTWINNT build", "datasource", "NOSUCH");
    ASSERT_TRUE(pEvent->SubmitCompile());
    // Two jobs were submitted from one event: the first against the real data source, the second
    // against one that does not exist.
    ASSERT_EQ(pConv->iGetJobCount(), nBefore + 2);
    unsigned char record[243];
    // Jobs are counted from 0. With nBefore = 3 there are now 5, numbered 0 to 4: index 5 is past
    // the end and index 4 is the failed job.
    EXPECT_EQ(pConv->iGetJob(static_cast<int16_t>(nBefore + 2), 243, record), 0) << "no job after the last";
    ASSERT_NE(pConv->iGetJob(static_cast<int16_t>(nBefore + 1), 243, record), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(record) + 68, "3");
    // The failed job by its record, then the successful ones all at once.
    EXPECT_NE(pConv->iDeleteJob(243, record), 0);
    // The record is still in the buffer, but its job is gone, so the second try answers 0.
    EXPECT_EQ(pConv->iDeleteJob(243, record), 0) << "a job deleted twice";
    EXPECT_EQ(Jobs().back(), "ORDHIST|ORDHIST.sql|5");
    EXPECT_NE(pConv->iDeleteJob(0, nullptr), 0);
    // Deleting with no record took the successful jobs, so no remaining entry may end in status 5.
    for (const std::string& str : Jobs()) EXPECT_NE(str.substr(str.size() - 2), "|5") << str;

    RyConversation* pJava = pkGetConversationManager(0)->pkConnect('J');
    ASSERT_NE(pJava, nullptr) << ::testing::PrintToString(Logged());
    std::string strStart = RyBuildJava::TranStartRecord("Big.java", "javasrc");
    ASSERT_TRUE(RyRemoteProgramCall(pJava, "TranStart  ").fCall(strStart.data(), 128, 1, 0));
    // A block begins with its length in five digits. This one announces 99999 bytes and brings 3,
    // so the call sends 5 + 3 = 8.
    char szBlock[] = "99999xyz";
    EXPECT_FALSE(RyRemoteProgramCall(pJava, "Tran       ").fCallNoReply(szBlock, 8, 1));
    EXPECT_NE(s_pAgent->Log().find("refused a transfer block of '99999' bytes"), std::string::npos) << s_pAgent->Log();
    EXPECT_FALSE(fs::exists(Area("javasrc/Big.java")));
}

TEST_F(HostNTBuildTest, AFailedTransferStopsTheNtRequestAndRemovesItsWorkspaces)
{
    JnObj* pFunction = Find(pk_TYPE_Function, "Ship Order");
    ASSERT_NE(pFunction, nullptr);
    JnImplObj* pImpl = pkGetBuildOptions()->FindImplObj(pFunction, sGenPlaceLanguage(kGenGroupWindowsNT).c_str());
    ASSERT_NE(pImpl, nullptr);
    JnGenTreeBoxEntry entry(pFunction, nullptr, nullptr);
    // A name of its own, so that the project found at the end can only come from this test.
    char szFile[JnBuild::kNameLen] = "PSTORD2", szImpl[JnBuild::kNameLen] = "PSTORD2";
    JnBuildNT event(&entry, pImpl, pk_TYPE_Function, szFile, szImpl, "Post Order", 0, 1, 0);
    WriteAll(event.rkGetSourceFile().Path(), "/*\n@TYPE=EXTERNAL\n*/\nint f() { return 0; }\n");
    WriteAll(fs::path(event.rkGetSourceFile().Path()).replace_extension(".h").string(), "\n");
    // The folder leads out of the user's area, so the server refuses the transfer after the make
    // files were written locally.
    RyWriteBuildKey("LOCALHOSTWINNT build", "srvsrcdir", "..\\outside");
    const std::string strRoot =
        sResolveBuildFolder(pszGetBuildOption(sGenFncSection(kGenGroupWindowsNT).c_str(), "sourcedir", "").c_str());
    // Counts the solutions under the local source folder; a workspace that was not removed would
    // raise the number.
    auto Solutions = [&]() {
        int n = 0;
        std::error_code ec;
        for (fs::recursive_directory_iterator it(strRoot, ec), end; !ec && it != end; it.increment(ec))
            n += it->path().extension() == ".sln";
        return n;
    };
    const int nBefore = Solutions();
    RyRemoteBuildRequestWinNT request(nullptr, {&event}, 1, 0);
    EXPECT_FALSE(request.fRun());
    EXPECT_EQ(Count("BLD1808|An error occurred while transferring the source for 'Post Order'"), 1)
        << ::testing::PrintToString(Logged());
    EXPECT_TRUE(fs::exists(strRoot + "/Project/PSTORD2.vcxproj")) << "the make had made its project";
    // The project folder stays while the workspace's folder goes, so the count of solutions is
    // back to what it was.
    EXPECT_EQ(Solutions(), nBefore) << "the workspace's folder went with the failed transfer";
    EXPECT_FALSE(fs::exists(s_pAgent->Root() + "/outside"));
}

TEST_F(HostNTBuildTest, TheNtAndJavaConversationsConnectAnewToAnAgentThatRestarted)
{
    RyRPCConversation* pNT = NT();
    ASSERT_NE(pNT, nullptr);
    const int nJobs = pNT->iGetJobCount();
    ASSERT_GE(nJobs, 0);
    RyConversation* pJava = pkGetConversationManager(0)->pkConnect('J');
    ASSERT_NE(pJava, nullptr) << ::testing::PrintToString(Logged());
    // The same agent again, with its data source, on its port.
    setenv("ODBCINI", s_pAgent->Dir().File("odbc.ini").c_str(), 1);
    // The port has to be the same, since the settings and the stored fingerprint name it. The
    // environment is set around the start as in SetUpTestSuite, or the data source would be lost
    // to later tests.
    const bool fStarted = s_pAgent->Start({}, "agent", s_pAgent->Port());
    unsetenv("ODBCINI");
    ASSERT_TRUE(fStarted) << s_pAgent->Log();
    // The conversation still counts as connected: the closed link is noticed when it is next used.
    ASSERT_TRUE(pNT->fConnected());
    // Both find their links closed and log in again, with no Disconnect; nothing fails.
    ASSERT_EQ(NT(), pNT) << ::testing::PrintToString(Logged());
    // The job count is the same as before the restart, so the agent keeps its jobs.
    EXPECT_EQ(pNT->iGetJobCount(), nJobs);
    EXPECT_NE(pNT->hSession(), 0u);
    ASSERT_EQ(pkGetConversationManager(0)->pkConnect('J'), pJava) << ::testing::PrintToString(Logged());
    std::string strStart = RyBuildJava::TranStartRecord("Again.java", "javasrc");
    // A real call shows that the renewed Java conversation is logged in and usable, beyond being
    // the same object.
    EXPECT_TRUE(RyRemoteProgramCall(pJava, "TranStart  ").fCall(strStart.data(), 128, 1, 0));
    EXPECT_EQ(Logged(), std::vector<std::string>{});
}
