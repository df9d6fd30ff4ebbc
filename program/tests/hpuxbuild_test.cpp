// The HP-UX builds: the transfer, create and make records byte for byte, the name rewrite, and
// against the agent behind a real OpenSSH server on loopback the sources stored, a script run
// through unixODBC into SQLite, "Ship Order" made into an ELF object, the request's deletes,
// check and make, and listings fetched in chunks (a misbehaving host refused).
#include "program/tests/sample_fixture.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/gen/rmtsys/ryremotecfg.h"
#include "program/gen/rmtsys/ryrpcall.h"
#include "program/gen/rmtsys/ryunixconv.h"
#include "program/gen/base/build/buildevt.h"
#include "program/genui/genentry.h"
#include "program/genui/genlst.h"
#include "program/genui/jngenstatwin.h"
#include "program/genui/rybldrequest.h"
#include "program/main/browser/jnbrowserentry.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/jnprogramapp.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryguicore/ryevent.h"
#include "platform/ryutil/rydefault.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnapplication.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "testsupport/commandoutput.h"
#include "testsupport/hostagent.h"
#include "testsupport/scriptedui.h"
#include "testsupport/sshserver.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/genlist.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

std::vector<std::string> DataLines(const std::string& strRecord)
{
    std::vector<std::string> lines;
    // The walk goes by the record's two-digit count and not by the end mark, so empty lines
    // survive. With the data at 164 and the count "03", the bytes "int a;\0\0b\0" give "int a;" up
    // to 170, an empty line at 171 and "b" at 172.
    const int n = std::stoi(strRecord.substr(JnBuildUX::kCountAt, 2));
    size_t iAt = JnBuildUX::kDataAt;
    for (int i = 0; i < n; ++i) {
        const size_t iEnd = strRecord.find('\0', iAt);
        lines.push_back(strRecord.substr(iAt, iEnd - iAt));
        iAt = iEnd + 1;
    }
    return lines;
}

// ---- records ----

TEST(HpuxRecords, TheSchemaRecordEndsEachFieldWithAZeroByteInBlanks)
{
    const std::string strRecord = JnBuildUX::Record("CREATE", "PRODUCT.sql", "/orders", "hpdb", std::string(40, 'p'));
    ASSERT_EQ(strRecord.size(), 208u);
    std::string strWanted(208, ' ');
    // Writing over blanks leaves each field as its text, one zero byte and then blanks up to the
    // next field. The replaced range is as long as the text, so the record keeps its 208 bytes and
    // later offsets do not shift.
    auto Put = [&](size_t i, const std::string& str) {
        strWanted.replace(i, str.size(), str);
        strWanted[i + str.size()] = '\0';
    };
    Put(0, "0");
    Put(2, "CREATE");
    Put(12, "PRODUCT.sql");
    Put(44, "/orders");
    Put(144, "hpdb");
    // A password longer than its field keeps 31 characters and the zero byte.
    Put(176, std::string(31, 'p'));
    EXPECT_EQ(strRecord, strWanted);
}

TEST(HpuxRecords, TransferRecordsPackLinesWithZeroBytesAnEndMarkAndTheirCount)
{
    // The fields lie end to end: the operation at 2, the file name at 22, the kind at 54, the
    // application folder at 64, 3000 data bytes at 164, and the count at 3164 with its closing
    // zero byte. Unused bytes here are zero, where the schema record has blanks. An open record
    // carries no lines and no end mark, just the count "00".
    const std::string strOpen = JnBuildUX::TransferRecord("FILEOPEN", "ShipOrd.cpp", "src", "/orders", {});
    ASSERT_EQ(strOpen.size(), 3167u);
    std::string strWanted(3167, '\0');
    strWanted.replace(0, 1, "0");
    strWanted.replace(2, 8, "FILEOPEN");
    strWanted.replace(22, 11, "ShipOrd.cpp");
    strWanted.replace(54, 3, "src");
    strWanted.replace(64, 7, "/orders");
    strWanted.replace(3164, 2, "00");
    EXPECT_EQ(strOpen, strWanted);

    const std::string strData =
        JnBuildUX::TransferRecord("FILETRANSFER", "ShipOrd.cpp", "src", "/orders", {"int a;", "", "b"});
    // The expected open record is reused, so the name, kind and folder are shown to be the same in
    // both operations. The operation's 20 bytes are cleared before the longer word goes in.
    strWanted.replace(2, 20, std::string(20, '\0'));
    strWanted.replace(2, 12, "FILETRANSFER");
    // The explicit length 11 is needed because the text holds zero bytes: six letters and a zero,
    // a lone zero for the empty line, "b" and a zero, then the end mark \x04. Without the length
    // the string would stop after "int a;".
    strWanted.replace(164, 11, std::string("int a;\0\0b\0\x04", 11));
    strWanted.replace(3164, 2, "03");
    EXPECT_EQ(strData, strWanted);
}

TEST(HpuxRecords, ALineThatWouldReachThreeThousandBytesOpensTheNextRecord)
{
    // Five lines of 511 characters and one of 439 use 3000 bytes with their zero bytes: the
    // sixth goes on.
    const std::vector<size_t> five(5, 511);
    // Five full lines take 5 x 512 = 2560 bytes. A sixth of 439 needs 440 and reaches 3000, so it
    // moves on; one of 438 ends at 2999 and leaves the last data byte for the end mark.
    auto With = [&](size_t n) {
        std::vector<size_t> lengths = five;
        lengths.push_back(n);
        return lengths;
    };
    struct Case {
        std::vector<size_t> lengths;
        std::vector<size_t> counts;
    } cases[] = {
        {With(439), {5, 1}},
        {With(438), {6}},
        // An empty file sends no transfer record.
        {{}, {}},
        // The count has two digits: a record closes at 99 lines.
        {std::vector<size_t>(150, 0), {99, 51}},
    };
    // Each case is checked twice: the number of lines per record, and then the lines read back
    // from the finished record. The second check shows that no text is lost where one record ends
    // and the next begins.
    for (const Case& c : cases) {
        std::string strFile;
        for (size_t n : c.lengths) strFile += std::string(n, 'x') + "\n";
        std::istringstream in(strFile);
        const auto records = JnBuildUX::PackLines(in);
        std::vector<size_t> counts;
        for (const auto& lines : records) counts.push_back(lines.size());
        EXPECT_EQ(counts, c.counts) << c.lengths.size() << " lines";
        for (const auto& lines : records) {
            const std::string strRecord = JnBuildUX::TransferRecord("FILETRANSFER", "a.sql", "sql", "/o", lines);
            // Three bytes hold the two digits and the zero byte. That is enough because a record
            // closes at 99 lines; the comparison below takes the zero byte along, since it belongs
            // to the count field.
            char szCount[3];
            std::snprintf(szCount, sizeof szCount, "%02d", static_cast<int>(lines.size()));
            EXPECT_EQ(strRecord.substr(3164, 3), std::string(szCount) + '\0');
            EXPECT_EQ(DataLines(strRecord), lines);
        }
    }
}

// The end-of-file character ends its own line and not the whole file. In the last input the line
// that holds nothing else still counts as an empty line, and "two" after it is still read, so the
// host gets three lines.
TEST(HpuxRecords, ALineIsCutAtItsEndOfFileCharacterAndAt511Characters)
{
    EXPECT_EQ(JnBuildUX::TransferLine("SELECT 1\x1A tail\r\n"), "SELECT 1");
    EXPECT_EQ(JnBuildUX::TransferLine("ab\r"), "ab");
    EXPECT_EQ(JnBuildUX::TransferLine(std::string(600, 'y')), std::string(511, 'y'));
    std::istringstream in("one\n\x1A\ntwo\x1Athree\n");
    const auto records = JnBuildUX::PackLines(in);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], (std::vector<std::string>{"one", "", "two"}));
}

TEST(HpuxRecords, TheMakeBlockCarriesItsSettingsOnlyInMakeMode)
{
    // The first argument is written as the flag at 534. With 1 the block holds the status byte and
    // this flag, and the folder, compiler options and link options that were passed in are left
    // out; with 0 they are filled in.
    std::string strWanted(536, '\0');
    strWanted[0] = '0';
    strWanted[534] = '1';
    EXPECT_EQ(RyRemoteBuildRequestUnix::MakeBlock(1, "/orders", "-O2", "1", "-lm"), strWanted);
    strWanted[534] = '0';
    strWanted.replace(258, 12, "funclist.bld");
    strWanted.replace(290, 3, "src");
    strWanted.replace(300, 7, "/orders");
    strWanted.replace(400, 3, "-O2");
    strWanted.replace(500, 1, "1");
    // The link options start at 502 and the flag sits at 534, so 31 characters and a zero byte at
    // 533 are all that fit. Forty characters must be cut there, or they would run over the flag.
    strWanted.replace(502, 31, std::string(31, 'L'));
    EXPECT_EQ(RyRemoteBuildRequestUnix::MakeBlock(0, "/orders", "-O2", "1", std::string(40, 'L')), strWanted);
}

TEST(HpuxRecords, TheRewriteChangesOnlyTheFirstNameAndAFailureLeavesTheScript)
{
    TempDir dir;
    const std::string strScript = dir.File("ORDERS.sql");
    // The name stands three times, first in a comment line. Just that first place gets the longer
    // name, so the SQL statements still say Order. The file goes in with \n line ends and comes
    // out with \r\n.
    WriteFileBytes(strScript, "-- Order table\nCREATE TABLE Order (A INT);\nCOMMENT ON Order IS 'x';\n");
    ASSERT_TRUE(JnBuildUX::fRewriteName(strScript, dir.File("X1B.sql"), "Order", "Order (S12 S_5 S77)"));
    const std::string strOnce =
        "-- Order (S12 S_5 S77) table\r\nCREATE TABLE Order (A INT);\r\nCOMMENT ON Order IS 'x';\r\n";
    EXPECT_EQ(ReadFileBytes(strScript), strOnce);
    EXPECT_FALSE(fs::exists(dir.File("X1B.sql")));
    // Rewritten again, it keeps its request name.
    ASSERT_TRUE(JnBuildUX::fRewriteName(strScript, dir.File("X1B.sql"), "Order", "Order (S12 S_5 S77)"));
    // Comparing with the result of the first run shows two things: the bracketed part is not added
    // a second time, although "Order" still begins the new name, and the line ends do not gain
    // another \r.
    EXPECT_EQ(ReadFileBytes(strScript), strOnce);
    // A temporary that cannot be written leaves the script whole.
    EXPECT_FALSE(JnBuildUX::fRewriteName(strScript, dir.File("missing/X1B.sql"), "Order", "Order (S1 S2 S3)"));
    EXPECT_EQ(ReadFileBytes(strScript), strOnce);
}

// ---- against the agent ----

class HpuxBuildTest : public SampleTest {
protected:
    // One SSH server serves the whole suite. If it does not start, the method returns early and
    // s_fStarted stays 0, so SetUp fails each test with the server's log as the reason.
    static void SetUpTestSuite()
    {
        s_pSshd = new TestSshServer;
        if (!s_pSshd->Start()) return;
        // The dispatcher: the agent with the host's folders of this test.
        const std::string strRuntime = fs::path(TestHostAgent::Program()).parent_path().string();
        WriteFileBytes(s_pSshd->Dir().File("hpuxagent"), "#!/bin/sh\nexec '" + TestHostAgent::Program() +
                                                             "' \"$@\" --hpux-root '" + Root() + "' --runtime '" +
                                                             strRuntime + "'\n");
        // The server has to start these scripts as programs, so they need the execute bit. With
        // exec the agent takes the place of the shell and talks directly over the connection's
        // input and output.
        chmod(s_pSshd->Dir().File("hpuxagent").c_str(), 0700);
        // A host that always answers "more": with a chunk of 9999 bytes, of 5, or of 2000.
        WriteFileBytes(s_pSshd->Dir().File("badhost"), R"(#!/usr/bin/env python3
import struct, sys
i, o = sys.stdin.buffer, sys.stdout.buffer
def read(n):
    b = b""
    while len(b) < n:
        c = i.read(n - len(b))
        if not c: sys.exit(0)
        b += c
    return b
def text():
    b = b""
    while True:
        c = read(1)
        if c == b"\0": return b
        b += c
read(8); text(); text(); text()
o.write(b"\0"); o.flush()
while True:
    h = read(70)
    name = h[:20].split(b"\0")[0].strip()
    n = struct.unpack(">I", h[24:28])[0]
    b = bytearray(read(n))
    if name.startswith(b"librychkver"):
        b[0:11] = b"0V7.2.1\0\0\0\0"
    else:
        name = bytes(b[4:40]).split(b"\0")[0]
        size = {b"big.lst": b"9999", b"short.lst": b"5"}.get(name, b"2000")
        b[0:4] = b"0\0" + (b"1\0")
        b[2150:2158] = size.ljust(8, b"\0")
        b[150:2150] = b"x" * 2000
    o.write(bytes(b)); o.flush()
)");
        // The script answers each request with a body of the length it received, taken big-endian
        // from the 70-byte header, so the exchange itself stays well formed. The requested file
        // name picks the size it claims: big.lst 9999, short.lst 5, others 2000. The chunk's 2000
        // data bytes are filled in each case.
        chmod(s_pSshd->Dir().File("badhost").c_str(), 0700);
        s_fStarted = 1;
    }
    static void TearDownTestSuite()
    {
        delete s_pSshd;
        s_pSshd = nullptr;
    }
    // The records name the application folder as "/orders", and the agent keeps it beneath this
    // folder on disk. Appl() is therefore where the tests look for sql, src, application.db and
    // the finished objects.
    static std::string Root() { return s_pSshd->Dir().File("hproot"); }
    static std::string Appl() { return Root() + "/orders"; }

    void SetUp() override
    {
        ASSERT_TRUE(s_fStarted) << s_pSshd->Log();
        SampleTest::SetUp();
        // The user marks the Oracle tables and functions as the HP-UX host's in the build file.
        std::string strBuild = ReadFileBytes(BuildFile());
        // The mark goes in directly behind the section's heading, so it belongs to that section
        // whatever keys follow. Event returns null for an object that does not count as an HP-UX
        // one.
        for (const char* pszSection : {"[OracleTable]\n", "[OracleFunction]\n"}) {
            const size_t i = strBuild.find(pszSection);
            ASSERT_NE(i, std::string::npos);
            strBuild.insert(i + std::strlen(pszSection), "HPUXobj=1\n");
        }
        // The file is written before the application is made and started, so the marks are already
        // there when the build options are loaded.
        WriteFileBytes(BuildFile(), strBuild);
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(pkGetBuildOptions(), nullptr);
        SetDefault("Network information", "Wait Limit", 120);
        SetDefault("Network information", "SSH Config", s_pSshd->ClientConfig(true, true).c_str());
        SetBuildOption("HPUXHOSTHPUX build", "appldir", "/orders");
        SetBuildOption("HPUXHOSTHPUX build", "dbuser", "hpdb");
        SetBuildOption("HPUXHOSTHPUX build", "dbpassword", "Secret1");
        SetBuildOption("HPUXHOSTHPUX build", "link options", "");
        Point("hpuxagent");
        // The server and its folder outlive the single test. Without this, tables, listings and
        // build.log of an earlier test would still be there, and checks such as the exact table
        // list or a missing file would depend on the order of the tests.
        fs::remove_all(Root());
    }
    void TearDown() override
    {
        // The conversations are given up first, while the application they were opened under is
        // still running.
        ReleaseConversations();
        m_pApp->ExitInstance();
    }
    // The sample's HP-UX host through the dispatcher of that name, as this test's user.
    void Point(const char* pszProgram)
    {
        RyConversationManager* pManager = pkGetConversationManager(0);
        pManager->SetActiveSystem("HPUXHOST", "HPUX");
        auto* pConv = dynamic_cast<RyUnixTcpipConversation*>(pManager->pkGetConversation('U'));
        ASSERT_NE(pConv, nullptr);
        // Path, program and user are settings for the next connect. An open connection would go on
        // talking to the program it was started with, so it is closed before the settings change.
        pConv->Disconnect();
        pConv->pkHPUXInfo()->SetPath(s_pSshd->Dir().path().c_str());
        pConv->pkHPUXInfo()->SetProgram(pszProgram);
        pConv->pkHPUXInfo()->SetUserId(TestSshServer::User().c_str());
    }
    RyUnixTcpipConversation* Conversation()
    {
        // The conversation is looked up on each call and not kept in the fixture, because a test
        // may release the conversations and point to another program in between. The cast gives
        // null for a conversation of another type, which HostLog and SettledHostLog turn into an
        // empty text.
        return dynamic_cast<RyUnixTcpipConversation*>(pkGetConversationManager(0)->pkGetConversation('U'));
    }
    std::string HostLog() { return Conversation() ? Conversation()->sErrorText() : std::string(); }
    // The host's log once its lines stop coming (they travel apart from the replies).
    std::string SettledHostLog() { return Conversation() ? Conversation()->sErrorTextAfter(300) : std::string(); }
    std::vector<std::string> Logged()
    {
        std::vector<std::string> texts;
        // The end of the store is a special pointer value, so it is compared before p is used. A
        // null entry is not the end; it is passed over and the reading goes on.
        for (RyErrMessage* p = m_pApp->pkErrStore->GetFirst(); p != RY_ERR_END_OF_FILE;
             p = m_pApp->pkErrStore->GetNext()) {
            if (!p) continue;
            texts.push_back(std::string(p->pszGetIdText()) + "|" + p->pszGetText());
            // Each message read from the store is owned by this loop, so it is deleted once its
            // text is copied. EndIO afterwards closes the pass that GetFirst began.
            delete p;
        }
        m_pApp->pkErrStore->EndIO();
        // Messages before the mark are cut off. With a mark of 3 and five messages the last two
        // remain; the minimum keeps the range valid if the store holds fewer messages than the
        // mark says.
        texts.erase(texts.begin(), texts.begin() + static_cast<long>(std::min(m_nMark, texts.size())));
        return texts;
    }
    // Later calls of Logged show only what comes after now.
    void Mark()
    {
        // The mark must be zero before counting, since Logged cuts by it. With an old mark of 3
        // and five messages, Logged would give two and the new mark would be 2, so three old
        // messages would show up again.
        m_nMark = 0;
        m_nMark = Logged().size();
    }
    int Count(const std::string& strPart)
    {
        int n = 0;
        // This counts messages and not places: a message that holds the part twice adds one.
        // Because the texts are "id|text", a part such as "BLD9150|" matches on the identifier.
        for (const auto& str : Logged()) n += str.find(strPart) != std::string::npos;
        return n;
    }
    static JnObj* Find(JnObjType* pType, const char* pszName)
    {
        // The name must match exactly, and objects that are not stored are passed over. The caller
        // gets null when nothing matches and has to check for it.
        for (JnObj* p : pType->Objects().Elements())
            if (p->fIsStored() && p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
        return nullptr;
    }
    // An event of the object in the language under the file name; the source written when given.
    std::unique_ptr<JnBuildUX> Event(JnObjType* pType, const char* pszObject, const char* pszLanguage,
                                     const char* pszFile, const std::string* pstrSource = nullptr)
    {
        JnObj* pObj = Find(pType, pszObject);
        JnImplObj* pImpl = pObj ? pkGetBuildOptions()->FindImplObj(pObj, pszLanguage) : nullptr;
        // Null covers three cases: no such object, no implementation object in this language, or
        // one not marked for HP-UX. The tests assert on the result before they use it.
        if (!pImpl || !pImpl->fIsHPUXObj()) return nullptr;
        char szFile[JnBuild::kNameLen], szImpl[JnBuild::kNameLen];
        // The same name serves as file and implementation name. It is copied without a length
        // check, so callers must pass names shorter than kNameLen.
        std::strcpy(szFile, pszFile);
        std::strcpy(szImpl, pszFile);
        auto pEvent = std::make_unique<JnBuildUX>(nullptr, pImpl, pType, szFile, szImpl, pszObject, 0, 1, 0);
        if (pstrSource) {
            // The path is asked of the event itself, so the source lies exactly where its
            // TransferSource will read it. The folder may not exist yet when nothing has been
            // generated.
            const std::string strPath = pEvent->rkGetSourceFile().Path();
            fs::create_directories(fs::path(strPath).parent_path());
            WriteFileBytes(strPath, *pstrSource);
        }
        return pEvent;
    }
    // sqlite3 lists tables and views together, sorted, padded to the longest name with two blanks
    // between, which is why "FIRST" is followed by three blanks before "SECOND". An empty database
    // prints nothing. Error text is caught as well, so a failing call shows up in the comparison.
    std::string Tables() { return TarnCommandOutput("sqlite3 '" + Appl() + "/application.db' '.tables' 2>&1"); }
    // Generate on "Ship Order" from the object browser, as its user does.
    void GenerateShipOrder()
    {
        JnWinObjectBrowser* pBrowser = nullptr;
        for (JnWinPalette* p : m_pApp->pkMainFrame->rkGetPaletteWins())
            if (auto* pOne = dynamic_cast<JnWinObjectBrowser*>(p)) pBrowser = pOne;
        ASSERT_NE(pBrowser, nullptr);
        // The browser has to show functions before the search below, or the tree would hold no
        // entry for "Ship Order".
        MenuCommandEvt functions(kCmdShowFunctions, 0);
        pBrowser->Dispatch(functions);
        JnWinObjectBrowserBox& box = pBrowser->rkGetBox();
        JnBoxEntry* pEntry = nullptr;
        for (JnBoxEntry* p : box.rkGetTree())
            if (std::strcmp(p->pszGetName(), "Ship Order") == 0) pEntry = p;
        ASSERT_NE(pEntry, nullptr);
        box.SetCurrentSelected(pEntry);
        // The window's flags are set from the new selection before the command is sent, so that
        // Generate meets the state it would have after a user's click.
        pBrowser->SetFlags(box.GetCurrentSelected());
        MenuCommandEvt generate(kCmdGenerate, 0);
        pBrowser->Dispatch(generate);
        CloseGenStatus();
    }

    static inline TestSshServer* s_pSshd = nullptr;
    static inline int s_fStarted = 0;
    // Zero means that nothing is cut, so a test that never calls Mark sees all messages in the
    // store.
    size_t m_nMark = 0;
    std::unique_ptr<JnProgramApp> m_pApp;
};

// The order of calls matters: TransferSource stores the script on the host, SubmitCompile then
// runs the stored copy, and DeleteObject takes back what the script created. The text after the
// end-of-file character is gone from the stored copy, so it cannot reach the database.
TEST_F(HpuxBuildTest, AScriptIsStoredCreatedThroughOdbcAndDeletedAndABrokenOneFails)
{
    const std::string strScript = "-- Product\nCREATE TABLE PRODUCT (PRODNO INTEGER,\n  NAME VARCHAR(30));\n"
                                  "CREATE VIEW PRODVIEW AS SELECT NAME FROM PRODUCT;\x1A trailing\n";
    auto pEvent = Event(pk_TYPE_Table, "Product (DDS)", "Oracle", "PRODUCT", &strScript);
    ASSERT_NE(pEvent, nullptr);
    EXPECT_TRUE(pEvent->fDeleteBeforeBuild());
    ASSERT_TRUE(pEvent->TransferSource()) << ::testing::PrintToString(Logged()) << HostLog();
    EXPECT_EQ(ReadFileBytes(Appl() + "/sql/PRODUCT.sql"),
              "-- Product\nCREATE TABLE PRODUCT (PRODNO INTEGER,\n  NAME VARCHAR(30));\n"
              "CREATE VIEW PRODVIEW AS SELECT NAME FROM PRODUCT;\n");
    ASSERT_TRUE(pEvent->SubmitCompile()) << HostLog() << ReadFileBytes(Appl() + "/sql/PRODUCT.lst");
    EXPECT_EQ(Tables(), "PRODUCT   PRODVIEW\n");
    EXPECT_NE(ReadFileBytes(Appl() + "/sql/PRODUCT.lst").find("PRODUCT.sql: create succeeded"), std::string::npos);
    EXPECT_NE(SettledHostLog().find("libryschbld: PRODUCT.sql: create succeeded"), std::string::npos) << HostLog();
    // The password goes to the host inside SSH only; the host's log never names it.
    EXPECT_EQ(HostLog().find("Secret1"), std::string::npos);
    // This is the listing on this computer, beside the source, and not the one under Appl().
    // DeleteObject has to remove it too, or an old result could be taken for that of the next
    // build.
    const std::string strListing = fs::path(pEvent->rkGetSourceFile().Path()).replace_extension("lst").string();
    WriteFileBytes(strListing, "old listing");
    ASSERT_TRUE(pEvent->DeleteObject()) << HostLog();
    // Both the table and the view are gone, so the delete covers each object the script created
    // and not just the one that bears the file's name.
    EXPECT_EQ(Tables(), "");
    EXPECT_FALSE(fs::exists(strListing));
    // The identity tag the name rewrite puts into a script is taken out before it runs and
    // named in the build log's result line, which the log's scan reads.
    const std::string strTagged = "-- Product (DDS) (S12 S_5 S77)\nCREATE TABLE TAGGED (A INTEGER);\n";
    auto pTagged = Event(pk_TYPE_Table, "Product (DDS)", "Oracle", "TAGGED", &strTagged);
    ASSERT_NE(pTagged, nullptr);
    ASSERT_TRUE(pTagged->TransferSource());
    ASSERT_TRUE(pTagged->SubmitCompile()) << ReadFileBytes(Appl() + "/sql/TAGGED.lst");
    EXPECT_EQ(Tables(), "TAGGED\n");
    EXPECT_NE(ReadFileBytes(Appl() + "/src/build.log").find("TAGGED.sql (S12 S_5 S77): create succeeded\n"),
              std::string::npos)
        << ReadFileBytes(Appl() + "/src/build.log");
    // A script the database refuses fails its create and names the statement in its listing.
    const std::string strBroken = "CREATE TABLE PRODUCT (PRODNO INTEGER,;\n";
    WriteFileBytes(pEvent->rkGetSourceFile().Path(), strBroken);
    // The transfer succeeds even with broken SQL, because the script is merely stored at this
    // point. The error appears when SubmitCompile runs it, and the listing counts statements from
    // 1.
    ASSERT_TRUE(pEvent->TransferSource());
    EXPECT_FALSE(pEvent->SubmitCompile());
    const std::string strFailed = ReadFileBytes(Appl() + "/sql/PRODUCT.lst");
    EXPECT_NE(strFailed.find("statement 1 failed"), std::string::npos) << strFailed;
    EXPECT_NE(strFailed.find("PRODUCT.sql: create failed"), std::string::npos) << strFailed;
}

TEST_F(HpuxBuildTest, NamesAnApplicationFolderOutsideTheRootOrAFunnyCountAreRefused)
{
    RyConversation* pConv = pkGetConversationManager(0)->pkConnect('U');
    ASSERT_NE(pConv, nullptr) << ::testing::PrintToString(Logged());
    // The host's transfer program is called directly, without an event in between, so that names
    // and counts can be sent which JnBuildUX would not produce from a normal source.
    RyRemoteProgramCall call(pConv, JnBuildUX::ProgramName("libryxfrsrc").c_str());
    struct Case {
        const char* pszName;
        const char* pszKind;
        const char* pszApplDir;
        const char* pszCode;
    } cases[] = {
        {"../x", "src", "/orders", "2"},      {"a/b.cpp", "src", "/orders", "2"}, {"..", "sql", "/orders", "2"},
        {"x.cpp", "bin", "/orders", "2"},     {"x.cpp", "src", "/../etc", "1"},   {"x.cpp", "src", "", "1"},
        {"x.cpp", "src", "/orders/./a", "1"},
    };
    // Code 2 stands for a refused file name or kind, code 1 for a refused application folder. A
    // folder is refused for a "." part as well: "/orders/./a" gives 1 although it would stay
    // within the root.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszName) + " " + c.pszApplDir);
        std::string strRecord = JnBuildUX::TransferRecord("FILEOPEN", c.pszName, c.pszKind, c.pszApplDir, {});
        // The call returns true although the host refuses, since it reports that the exchange
        // worked. The host's verdict comes back in the first bytes of the same buffer, which is
        // why each call gets a newly built record.
        ASSERT_TRUE(call.fCall(strRecord.data(), 3167, 2, 0));
        EXPECT_EQ(strRecord.substr(0, 2), std::string(c.pszCode) + '\0');
    }
    EXPECT_FALSE(fs::exists(s_pSshd->Dir().File("x")));
    EXPECT_FALSE(fs::exists(Root() + "/etc"));
    // The event names the host's refusal: an application folder the host cannot set up.
    SetBuildOption("HPUXHOSTHPUX build", "appldir", "/orders/../..");
    const std::string strScript = "CREATE TABLE T (A INTEGER);\n";
    auto pEvent = Event(pk_TYPE_Table, "Product (DDS)", "Oracle", "REFUSED", &strScript);
    ASSERT_NE(pEvent, nullptr);
    EXPECT_FALSE(pEvent->TransferSource());
    EXPECT_EQ(Count("BLD9150|"), 1) << ::testing::PrintToString(Logged());
    SetBuildOption("HPUXHOSTHPUX build", "appldir", "/orders");
    // A count that is not the record's lines drops the open file; nothing is stored.
    std::string strRecord = JnBuildUX::TransferRecord("FILEOPEN", "y.cpp", "src", "/orders", {});
    ASSERT_TRUE(call.fCall(strRecord.data(), 3167, 2, 0));
    EXPECT_EQ(strRecord[0], '0');
    strRecord = JnBuildUX::TransferRecord("FILETRANSFER", "y.cpp", "src", "/orders", {"a", "b"});
    // The record holds two lines and the count "02"; writing "05" over it makes the two disagree.
    // The host answers 2 and gives up the file, so the close that follows also gets 2, there being
    // no open file left to finish.
    strRecord.replace(3164, 2, "05");
    ASSERT_TRUE(call.fCall(strRecord.data(), 3167, 2, 0));
    EXPECT_EQ(strRecord[0], '2');
    strRecord = JnBuildUX::TransferRecord("FILECLOSE", "y.cpp", "src", "/orders", {});
    ASSERT_TRUE(call.fCall(strRecord.data(), 3167, 2, 0));
    EXPECT_EQ(strRecord[0], '2');
    EXPECT_FALSE(fs::exists(Appl() + "/src/y.cpp"));
}

TEST_F(HpuxBuildTest, TheRequestDeletesInReverseAndMakesShipOrderIntoAnElfObject)
{
    // An HP-UX compiler's word is no option of g++: it is left out and named in the listing.
    SetBuildOption("HPUXHOSTHPUX build", "c++compopts", "-O1 +DD64");
    GenerateShipOrder();
    // No source is passed here, because the generation just before has written it. The next check
    // makes sure that it is there.
    auto pShip = Event(pk_TYPE_Function, "Ship Order", "HPUXC", "ShipOrd");
    ASSERT_NE(pShip, nullptr);
    ASSERT_TRUE(pShip->rkGetSourceFile().Exists()) << pShip->rkGetSourceFile().Path();
    const std::string strFirst = "CREATE TABLE FIRST (A INTEGER);\n";
    const std::string strSecond = "CREATE TABLE SECOND (B INTEGER);\n";
    auto pFirst = Event(pk_TYPE_Table, "Product (DDS)", "Oracle", "FIRST", &strFirst);
    ASSERT_NE(pFirst, nullptr);
    JnObj* pOther = nullptr;
    for (JnObj* p : pk_TYPE_Table->Objects().Elements())
        if (p->fIsStored() && p->pszGetName() && std::strcmp(p->pszGetName(), "Product (DDS)") != 0) pOther = p;
    ASSERT_NE(pOther, nullptr);
    auto pSecond = Event(pk_TYPE_Table, pOther->pszGetName(), "Oracle", "SECOND", &strSecond);
    ASSERT_NE(pSecond, nullptr);
    // The function stands between the tables on purpose. The tables keep their places in the list,
    // so the log can show that SECOND is deleted before FIRST.
    std::vector<JnBuild*> events = {pFirst.get(), pShip.get(), pSecond.get()};
    {
        RyRemoteBuildRequestUnix request(nullptr, events, 1, 0);
        ASSERT_TRUE(request.fRun()) << ::testing::PrintToString(Logged()) << HostLog();
    }
    const std::string strFirstLog = HostLog();
    EXPECT_NE(strFirstLog.find("librymkapp checked: no make runs"), std::string::npos) << strFirstLog;
    EXPECT_EQ(Tables(), "FIRST   SECOND\n");
    const std::string strObject = Appl() + "/ShipOrd.so";
    const std::string strElf = TarnCommandOutput("readelf -h '" + strObject + "' 2>&1");
    EXPECT_NE(strElf.find("ELF64"), std::string::npos) << strElf << ReadFileBytes(Appl() + "/src/ShipOrd.lst");
    // DYN is the type readelf prints for a shared object, so the function was linked into a
    // loadable library and not left as a plain object file.
    EXPECT_NE(strElf.find("DYN"), std::string::npos) << strElf;
    EXPECT_EQ(ReadFileBytes(Appl() + "/src/funclist.bld"), "ShipOrd\n");
    const std::string strShipListing = ReadFileBytes(Appl() + "/src/ShipOrd.lst");
    EXPECT_NE(strShipListing.find("ShipOrd: build succeeded"), std::string::npos) << strShipListing;
    EXPECT_NE(strShipListing.find("left out: +DD64"), std::string::npos) << strShipListing;
    // The second build deletes the tables from the last to the first, each on its host.
    {
        RyRemoteBuildRequestUnix request(nullptr, events, 1, 0);
        ASSERT_TRUE(request.fRun()) << ::testing::PrintToString(Logged());
    }
    const std::string strLog = SettledHostLog();
    const size_t iSecond = strLog.find("SECOND.sql: delete succeeded");
    const size_t iFirst = strLog.find("FIRST.sql: delete succeeded");
    ASSERT_NE(iSecond, std::string::npos) << strLog;
    EXPECT_LT(iSecond, iFirst);
    // The scripts hold plain CREATE TABLE statements, which fail when the table exists. The same
    // list after a second successful run therefore means that both were deleted first and then
    // created again.
    EXPECT_EQ(Tables(), "FIRST   SECOND\n");

    // A member that does not compile: the host's text is E-BLD-9130 and the request goes on.
    std::string strBroken = ReadFileBytes(pShip->rkGetSourceFile().Path());
    // The unfinished declaration at the end is a syntax error, so the compile fails whatever the
    // generated source holds.
    WriteFileBytes(pShip->rkGetSourceFile().Path(), strBroken + "\nint broken(\n");
    Mark();
    {
        std::vector<JnBuild*> code = {pShip.get()};
        RyRemoteBuildRequestUnix request(nullptr, code, 1, 0);
        // The run still returns true: a failed make is told of by its message and listing, not by
        // the result. A caller that needs to know whether the object was made must look there.
        EXPECT_TRUE(request.fRun());
    }
    EXPECT_EQ(Count("BLD9130| The make of 1 of 1 functions failed: see build.log"), 1)
        << ::testing::PrintToString(Logged());
    // The object of the earlier good build is gone too, so a failed make does not leave an old
    // library that looks like a new one.
    EXPECT_FALSE(fs::exists(strObject));
    EXPECT_NE(ReadFileBytes(Appl() + "/src/build.log").find("ShipOrd: build failed, see ShipOrd.lst"),
              std::string::npos);
    EXPECT_NE(ReadFileBytes(Appl() + "/src/ShipOrd.lst").find("error"), std::string::npos);

    // While a make runs on the host, the check refuses with E-BLD-9145 and nothing is sent.
    Mark();
    // Holding an exclusive lock on this file is how a running make shows itself to the host's
    // check. The lock belongs to this open descriptor, so the agent, which opens the file on its
    // own, finds it taken until close releases it.
    const int iLock = open((Root() + "/.librymkapp.lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(iLock, 0);
    ASSERT_EQ(flock(iLock, LOCK_EX), 0);
    // The stored source of the earlier builds is removed, so that its absence at the end proves
    // that the refused request sent nothing.
    fs::remove(Appl() + "/src/ShipOrd.cpp");
    {
        std::vector<JnBuild*> code = {pShip.get()};
        RyRemoteBuildRequestUnix request(nullptr, code, 1, 0);
        EXPECT_FALSE(request.fRun());
    }
    close(iLock);
    EXPECT_EQ(Count("BLD9145|A build process on the server is currently active"), 1)
        << ::testing::PrintToString(Logged());
    EXPECT_FALSE(fs::exists(Appl() + "/src/ShipOrd.cpp"));
}

// Three levels are told apart here and in the test before: a table alone does not even call the
// make program, an Oracle function calls it for its check, and a C++ function has it make the
// object as well.
TEST_F(HpuxBuildTest, WithoutCxxFunctionsNoMakeRunsAndOracleFunctionsAreOnlyChecked)
{
    const std::string strScript = "CREATE TABLE ALONE (A INTEGER);\n";
    auto pTable = Event(pk_TYPE_Table, "Product (DDS)", "Oracle", "ALONE", &strScript);
    ASSERT_NE(pTable, nullptr);
    {
        std::vector<JnBuild*> events = {pTable.get()};
        RyRemoteBuildRequestUnix request(nullptr, events, 1, 0);
        ASSERT_TRUE(request.fRun()) << ::testing::PrintToString(Logged());
    }
    EXPECT_EQ(HostLog().find("librymkapp"), std::string::npos) << HostLog();
    const std::string strProcedure = "CREATE OR REPLACE FUNCTION SHIPPED RETURN NUMBER IS BEGIN RETURN 1; END;\n";
    auto pOracle = Event(pk_TYPE_Function, "Ship Order", "Oracle", "SHIPPED", &strProcedure);
    ASSERT_NE(pOracle, nullptr);
    {
        std::vector<JnBuild*> events = {pOracle.get()};
        RyRemoteBuildRequestUnix request(nullptr, events, 1, 0);
        ASSERT_TRUE(request.fRun()) << ::testing::PrintToString(Logged());
    }
    const std::string strLog = SettledHostLog();
    EXPECT_NE(strLog.find("librymkapp checked"), std::string::npos) << strLog;
    EXPECT_EQ(strLog.find("librymkapp made"), std::string::npos) << strLog;
    EXPECT_FALSE(fs::exists(Appl() + "/src/funclist.bld"));
    // The function's text arrives unchanged, with the semicolons inside its body, and its listing
    // speaks of it as stored.
    EXPECT_EQ(ReadFileBytes(Appl() + "/sql/SHIPPED.sql"), strProcedure);
    EXPECT_NE(ReadFileBytes(Appl() + "/sql/SHIPPED.lst").find("stored"), std::string::npos);
}

TEST_F(HpuxBuildTest, AListingComesInChunksAndARefusedOneLeavesNoLocalFile)
{
    JnWinGenList* pList = OpenGenListByCommand(m_pApp->pkMainFrame);
    ASSERT_NE(pList, nullptr);
    fs::create_directories(Appl() + "/src");
    std::string strListing;
    // The pattern repeats every 26 bytes, and 2000 is no multiple of 26. A chunk fetched twice,
    // left out or put in the wrong place would therefore change the text and fail the comparison.
    for (int i = 0; i < 5000; ++i) strListing += static_cast<char>('a' + i % 26);
    WriteFileBytes(Appl() + "/src/ShipOrd.lst", strListing);
    TempDir local;
    ASSERT_TRUE(pList->fFetchHPUXFile(local.File("ShipOrd.lst").c_str(), "HPUXC"))
        << ::testing::PrintToString(Logged());
    EXPECT_EQ(ReadFileBytes(local.File("ShipOrd.lst")), strListing);
    const std::string strLog = SettledHostLog();
    // The offsets show the fetch going on from what it already has: 2000 + 2000 + 1000 = 5000
    // bytes, the last chunk being shorter than the others.
    for (const char* psz : {"ShipOrd.lst from 0 (2000 bytes)", "ShipOrd.lst from 2000 (2000 bytes)",
                            "ShipOrd.lst from 4000 (1000 bytes)"})
        EXPECT_NE(strLog.find(psz), std::string::npos) << psz << "\n" << strLog;
    // A file the host does not have: nothing stays here.
    WriteFileBytes(local.File("gone.lst"), "old");
    EXPECT_FALSE(pList->fFetchHPUXFile(local.File("gone.lst").c_str(), "HPUXC"));
    // The old local file is removed as well, so that a user does not read a former listing as the
    // result of the failed fetch.
    EXPECT_FALSE(fs::exists(local.File("gone.lst")));

    // A host that claims 9999 bytes, or that always answers "more".
    ReleaseConversations();
    Point("badhost");
    Mark();
    // A chunk has room for 2000 bytes, so a claimed size of 9999 must be refused before that many
    // bytes are taken from the reply.
    EXPECT_FALSE(pList->fFetchHPUXFile(local.File("big.lst").c_str(), "HPUXC"));
    EXPECT_FALSE(fs::exists(local.File("big.lst")));
    EXPECT_EQ(Count("a chunk of 9999 bytes"), 1) << ::testing::PrintToString(Logged());
    // A chunk of 5 bytes with more to follow is refused too: a part that is not the last has to be
    // full.
    EXPECT_FALSE(pList->fFetchHPUXFile(local.File("short.lst").c_str(), "HPUXC"));
    EXPECT_FALSE(fs::exists(local.File("short.lst")));
    EXPECT_EQ(Count("a chunk of 5 bytes"), 1) << ::testing::PrintToString(Logged());
    // Here each chunk is full and well formed, so just the limit on the total ends the loop. 2097
    // chunks make 4194000 bytes, and the next one would pass 4194304.
    EXPECT_FALSE(pList->fFetchHPUXFile(local.File("more.lst").c_str(), "HPUXC"));
    EXPECT_FALSE(fs::exists(local.File("more.lst")));
    EXPECT_EQ(Count("it goes on past 4194304 bytes"), 1) << ::testing::PrintToString(Logged());
}

TEST_F(HpuxBuildTest, AListingThatIsHereConnectsNothingAndTheBuildLogIsFetchedAndApplied)
{
    JnWinGenList* pList = OpenGenListByCommand(m_pApp->pkMainFrame);
    ASSERT_NE(pList, nullptr);
    // View Source's fetch of a source that is on this computer connects nothing.
    JnGenTreeBoxEntry* pEntry = nullptr;
    // The first entry that has an object is taken; entries without one are passed over, as the
    // fetch is asked for the source of an object.
    for (JnBoxEntry* p : pList->rkGetTreeBox().rkGetTree())
        if (auto* pGen = dynamic_cast<JnGenTreeBoxEntry*>(p))
            if (!pEntry && pGen->pobjGetObject()) pEntry = pGen;
    ASSERT_NE(pEntry, nullptr);
    TempDir here;
    WriteFileBytes(here.File("here.cpp"), "// here\n");
    EXPECT_TRUE(pList->fFetchHPUXSource(pEntry, here.File("here.cpp").c_str()));
    // Nothing earlier in this test has connected, so a connection found here could come just from
    // the fetch above.
    EXPECT_FALSE(Conversation()->fConnected());
    // The build log: the host's check, then the fetch into the local log's place.
    fs::create_directories(Appl() + "/src");
    // The log is written by hand, so its text is known exactly and no build has to run before it
    // is fetched.
    WriteFileBytes(Appl() + "/src/build.log", "ShipOrd: build succeeded\n");
    SetDefault("Build", "Source Editor", "true");
    // The functions' folder of this computer, where their generation wrote.
    fs::create_directories(m_dir.File("src/hpuxc"));
    pList->ViewHPUXBuildLog();
    char szPath[RY_MAX_PATH] = "";
    ASSERT_TRUE(pList->fGetHPUXBuildLogPath(szPath, 0)) << ::testing::PrintToString(Logged());
    EXPECT_EQ(ReadFileBytes(szPath), "ShipOrd: build succeeded\n");
    EXPECT_NE(SettledHostLog().find("librymkapp checked"), std::string::npos);
}

// The user puts "Ship Order" into "Order Entry" and runs Generate and Build on it in the list:
// the function goes to the host, is made there into an ELF object and its membership is
// marked Built.
TEST_F(HpuxBuildTest, GenerateAndBuildInTheListMakesShipOrderOnTheHostAndMarksItBuilt)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    ASSERT_NE(pMdl, nullptr);
    JnObj* pOrderList = Find(pk_TYPE_List, "Order Entry");
    JnObj* pShip = Find(pk_TYPE_Function, "Ship Order");
    ASSERT_NE(pOrderList, nullptr);
    ASSERT_NE(pShip, nullptr);
    // The membership is a triple from the list to the function. It is made before the list window
    // opens, so that the window's tree can show it.
    ASSERT_NE(pMdl->HasOrCreateTriple(pOrderList, pk_TYPE_Function->pkGetListVerb(), pShip), nullptr);
    ScriptedUi ui;
    JnWinGenList* pList = pkOpenGenList();
    ASSERT_NE(pList, nullptr);
    JnBoxEntry* pOrderEntry = nullptr;
    for (JnBoxEntry* p : pList->rkGetTreeBox().rkGetTree())
        if (std::strcmp(p->pszGetName(), "Order Entry") == 0) pOrderEntry = p;
    ASSERT_NE(pOrderEntry, nullptr);
    // The members are looked up in the next level of the entry, so the branch is expanded first.
    // Their text is searched for the function's name, as it need not be the name alone.
    pList->rkGetTreeBox().ExpandBranch(pOrderEntry);
    JnBoxEntry* pEntry = nullptr;
    for (JnBoxEntry* p : pOrderEntry->rkGetNextLevel())
        if (std::string(p->pszGetName()).find("Ship Order") != std::string::npos) pEntry = p;
    ASSERT_NE(pEntry, nullptr);
    JnContainer<JnBoxEntry> one;
    one.AddToTail(pEntry);
    // The entry is made both the multiple selection and the current one, as after a user's click,
    // before the command is sent.
    pList->rkGetTreeBox().SelectMulti(one);
    pList->rkGetTreeBox().SetCurrentSelected(pEntry);
    // The two questions are answered ahead of time, as the dispatch below runs through generation
    // and build in one go. Pending being 0 afterwards shows that both were really asked.
    ui.Message("object(s) will be generated.", IDYES);
    ui.Message("object(s) will be submitted for remote compilation.", IDYES);
    MenuCommandEvt command(kCmdGenListGenerateAndBuild, 0);
    pList->Dispatch(command);
    EXPECT_EQ(ui.Pending(), 0);
    const std::string strElf = TarnCommandOutput("readelf -h '" + Appl() + "/ShipOrd.so' 2>&1");
    EXPECT_NE(strElf.find("ELF64"), std::string::npos) << strElf << ::testing::PrintToString(Logged()) << HostLog();
    EXPECT_EQ(ReadFileBytes(Appl() + "/src/funclist.bld"), "ShipOrd\n");
    // The sample's model asks for list statuses from generation and build.
    ASSERT_TRUE(pMdl->GetUpdateFromGenAndBuild());
    JnTriple* pMember = pList->pkGetMembership(pOrderList, pShip);
    ASSERT_NE(pMember, nullptr);
    std::string strStatus;
    // A membership has triples of its own, and the system status is one of them. Triples that are
    // not stored or have no target are passed over, and with no status at all the text stays empty
    // and the comparison fails.
    for (JnTriple* p = pMember->pkGetTriples(); p; p = p->pkNext())
        if (p->pkGetVerb() == pk_VERB_TrpStatusSys && p->fIsStored() && p->pobjGetTarget())
            strStatus = p->pobjGetTarget()->pszGetName();
    EXPECT_EQ(strStatus, "Built");
}
} // namespace
