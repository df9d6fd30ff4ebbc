// The local build of the C++ make's workspaces: the sample's generated sources compiled and
// linked by g++ under ninja, each target's message, a failing compile, a build with nothing
// changed, and paths that a shell would misread.
#include "program/tests/pgserver.h"
#include "program/tests/sample_fixture.h"

#include "program/genui/jngenstatwin.h"
#include "program/genui/genentry.h"
#include "program/genui/genlst.h"
#include "program/genui/rybldmgr.h"
#include "program/gen/base/build/rybldrun.h"
#include "program/tests/programfixture.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rymenu.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprogdir.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "testsupport/scriptedui.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/ryshellbuild.h"
#include "resources/ids/ui/generate.h"
#include "resources/ids/ui/genlist.h"
#include "resources/ids/ui/make.h"

#include <QApplication>
#include <QTimer>

#include "testsupport/commandoutput.h"
#include "testsupport/scopedenv.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {
// The text of the last build output window the frame holds; empty when there is none.
std::string BuildOutputText(JnWinMDIBase* pFrame, RyShellBuild** ppWindow = nullptr)
{
    std::string strText;
    for (JnWinMDIChild* p : pFrame->rkGetChildWindows())
        if (auto* pOutput = dynamic_cast<RyShellBuild*>(p)) {
            strText = pOutput->GetOutputText().str();
            if (ppWindow) *ppWindow = pOutput;
        }
    return strText;
}

namespace fs = std::filesystem;

std::string Quoted(const std::string& str)
{
    std::string strOut = "'";
    for (char c : str) strOut += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return strOut + "'";
}

int iCount(const std::string& str, const std::string& strPart)
{
    int n = 0;
    for (size_t i = 0; (i = str.find(strPart, i)) != std::string::npos; i += strPart.size()) ++n;
    return n;
}
} // namespace

TEST(LocalBuildWords, PathsAndWordsAreEscapedForNinjaAndTheResponseFileReader)
{
    struct Case {
        const char* pszIn;
        const char* pszNinja;
        const char* pszWord;
    } cases[] = {
        {"/a/b.cpp", "/a/b.cpp", "/a/b.cpp"},
        {"a b:c$d", "a$ b$:c$$d", "a\\ b\\:c\\$d"},
        {"x'y\"z\\", "x'y\"z\\", "x\\'y\\\"z\\\\"},
        {"line\nbreak", "", "line\\\nbreak"},
        {"", "", "''"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszIn);
        EXPECT_EQ(sNinjaPath(c.pszIn), c.pszNinja);
        EXPECT_EQ(sResponseWord(c.pszIn), c.pszWord);
    }
}

TEST(LocalBuildWords, UserCommandsSplitAsAShellQuotesThemWithNothingExpanded)
{
    struct Case {
        const char* pszLine;
        int fOk;
        std::vector<std::string> words;
    } cases[] = {
        {"touch 'a b'", 1, {"touch", "a b"}},
        {"  cp\t\"x \\\" $HOME\" y\\ z  ", 1, {"cp", "x \" $HOME", "y z"}},
        {"echo $(rm -rf x) `id` ;|&", 1, {"echo", "$(rm", "-rf", "x)", "`id`", ";|&"}},
        {"a''b \"\"", 1, {"ab", ""}},
        {"'\\n' \"\\n\"", 1, {"\\n", "\\n"}},
        {"", 1, {}},
        {"echo 'open", 0, {}},
        {"echo \"open", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszLine);
        std::vector<std::string> words;
        EXPECT_EQ(fSplitShellWords(c.pszLine, words), c.fOk);
        if (c.fOk) {
            EXPECT_EQ(words, c.words);
        }
    }
}

// A plan of one target over a build file of our own: its one edge touches "made".
RyWorkspacePlan OneTouchPlan(const TempDir& dir, const std::string& strInputs)
{
    WriteFileBytes(dir.File("build.ninja"), "rule t\n  command = touch $out\n  description = $id\n"
                                            "build made: t" +
                                                strInputs + "\n  id = made\n");
    RyWorkspacePlan plan;
    plan.args = {"ninja", "-C", dir.path(), "-f", dir.File("build.ninja"), "-k", "0", "-j", "1"};
    plan.fHasEdges = plan.fReady = 1;
    plan.iCancels = iBuildCancels();
    RyWorkspacePlan::PlannedTarget target;
    target.strDesignName = "Touch(S1 S2 S3)";
    target.edgeIds = {"made"};
    plan.targets = {target};
    return plan;
}

// A help topic is checked, not compiled: its topic file is RTF whose groups close, and its
// project beside it has its sections.
TEST(LocalBuildWords, AModuleDefinitionExportsTheNamesOfItsExportsSectionOnly)
{
    TempDir dir;
    const struct {
        const char* pszText;
        std::vector<std::string> names;
    } kCases[] = {
        {"; F.def : Declares the module parameters.\n\nLIBRARY \"F.DLL\"\n\nEXPORTS\n     DllCanUnloadNow\t\tPRIVATE\n"
         "     DllGetClassObject\tPRIVATE\n",
         {"DllCanUnloadNow", "DllGetClassObject"}},
        // An internal name, an ordinal, a comment, and the entry on the keyword's own line.
        {"EXPORTS First\r\n  Second=Inner @2\r\n  Third@3 ; no Fourth\r\n", {"First", "Second", "Third"}},
        // Another section ends the exports; what names no C function is left out.
        {"EXPORTS\n  One\nLIBRARY \"X\"\n  Two\n", {"One"}},
        {"EXPORTS\n  2Bad\n  no-dash\n  Good_1\n", {"Good_1"}},
        {"LIBRARY \"X\"\n  Name\n", {}},
    };
    for (const auto& c : kCases) {
        const std::string strPath = dir.File("m.def");
        WriteFileBytes(strPath, c.pszText);
        EXPECT_EQ(ModuleDefinitionExports(strPath), c.names) << c.pszText;
    }
    EXPECT_TRUE(ModuleDefinitionExports(dir.File("missing.def")).empty());
}

TEST(LocalBuildWords, AHelpTopicPassesItsCheckOnlyWithWholeRtfAndAProject)
{
    TempDir dir;
    const std::string strProject = "[OPTIONS]\nTITLE=Help\n[FILES]\nTOPIC.RTF\n";
    struct Case {
        const char* pszName;
        const char* pszRtf;     // null: no topic file
        const char* pszProject; // null: no project
        const char* pszWhyNot;  // null: checked
    } cases[] = {
        {"whole", "{\\rtf1\\ansi {\\b bold} \\{ plain\\}}\r\n", strProject.c_str(), nullptr},
        {"no topic file", nullptr, strProject.c_str(), "Its topic file is missing"},
        {"not RTF", "plain text", strProject.c_str(), "not RTF"},
        {"a group left open", "{\\rtf1 {\\b bold}", strProject.c_str(), "groups do not close"},
        {"a brace too many", "{\\rtf1 x}}", strProject.c_str(), "groups do not close"},
        {"text after the document", "{\\rtf1 x}{more}", strProject.c_str(), "groups do not close"},
        {"no project", "{\\rtf1 x}", nullptr, "help project is missing"},
        {"a project without files", "{\\rtf1 x}", "[OPTIONS]\n", "help project is missing or incomplete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const std::string strFolder = dir.File(c.pszName);
        fs::create_directories(strFolder);
        const std::string strTopic = strFolder + "/TOPIC.RTF";
        if (c.pszRtf) WriteFileBytes(strTopic, c.pszRtf);
        if (c.pszProject) WriteFileBytes(strFolder + "/TOPIC.HPJ", c.pszProject);
        const std::string strWhyNot = sCheckHelpTopic(strTopic);
        if (c.pszWhyNot)
            EXPECT_NE(strWhyNot.find(c.pszWhyNot), std::string::npos) << strWhyNot;
        else
            EXPECT_EQ(strWhyNot, "");
    }
}

TEST(LocalBuildPlans, ACancelBeforeAQueuedBuildStartsCancelsItAndNoBuildPlannedLater)
{
    TempDir dir;
    const RyWorkspacePlan queued = OneTouchPlan(dir, "");
    CancelRunningBuild();
    std::vector<RyTargetResult> results;
    int nDone = 0;
    EXPECT_EQ(fRunPlan(queued, results, [&] { ++nDone; }), 0);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].fCancelled);
    EXPECT_EQ(results[0].strOutput, "The build was cancelled. ");
    EXPECT_EQ(nDone, 1);
    EXPECT_FALSE(fs::exists(dir.File("made")));
    results.clear();
    EXPECT_EQ(fRunPlan(OneTouchPlan(dir, ""), results, [&] { ++nDone; }), 1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].fBuilt) << results[0].strOutput;
    EXPECT_EQ(nDone, 2);
    EXPECT_TRUE(fs::exists(dir.File("made")));
}

TEST(LocalBuildPlans, NinjaStoppingOnAMissingInputBuildsNoTargetAndSaysWhy)
{
    TempDir dir;
    std::vector<RyTargetResult> results;
    EXPECT_EQ(fRunPlan(OneTouchPlan(dir, " missing.a"), results), 0);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].fBuilt);
    EXPECT_FALSE(results[0].fCancelled);
    EXPECT_NE(results[0].strOutput.find("ninja: error: "), std::string::npos) << results[0].strOutput;
    EXPECT_NE(results[0].strOutput.find("missing.a"), std::string::npos) << results[0].strOutput;
}

class LocalBuildSampleTest : public SampleTest {
protected:
    // The sample's Windows C++ functions (Price Line, Order Summary, List Order Fields, List
    // Customers, Add Order, Find Order Line, Check Order, Edit Order, Edit Customer, Edit Company
    // Customer, Edit Order Lines, Edit Product, Print Order, Use Instructions, Show Fields, Review
    // Order Lines and Browse Orders), a target each, the check of the order's, the customer's, its
    // heir's, the order lines', the product panel's, the order report's and Review Order Lines'
    // resource scripts and of Use Instructions' and Browse Orders' strings, and the targets with
    // the precompiled header's. The customer's heir "Edit Company Customer", whose files have a
    // name of their own, stands in "Order Entry" beneath the entity "Customer": the list window's
    // Generate and Build of the list and the batches build it alike.
    static constexpr int kFunctions = 17;
    static constexpr int kPanels = 9;
    static constexpr int kTargets = kFunctions + kPanels + 1;
    // The heir's two (its target and the check of its panel); its entry lies under "Customer",
    // not directly under the list as the other functions' do.
    static constexpr int kHeirTargets = 2;
    // The help topic Ordering: its project checked in a workspace of its own, before the C++.
    static constexpr int kTopics = 1;
    // A batch on the copy; its messages are in the log file beside the model afterwards.
    void Batch(const char* pszMode, const std::string& strModel = "")
    {
        // A batch saves the result beside the model and removes the model: the next starts
        // from the sample again.
        const std::string strPath = strModel.empty() ? Model() : strModel;
        if (!fs::exists(strPath)) WriteFileBytes(strPath, ReadFileBytes(std::string(TARN_SAMPLE_DIR) + "/ORDERS.mdl"));
        auto pApp = MakeApp({strPath, pszMode});
        pApp->InitInstance();
        pApp->ExitInstance();
    }
    std::string Log(const std::string& strModel = "")
    {
        return ReadFileBytes(fs::path(strModel.empty() ? Model() : strModel).replace_extension(".log").string());
    }
    static std::vector<std::string> Sources(const std::string& strFolder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(strFolder))
            if (entry.path().extension() == ".cpp") names.push_back(entry.path().stem().string());
        return names;
    }
    static int fWorkspaceLeft(const std::string& strFolder)
    {
        for (const auto& entry : fs::directory_iterator(strFolder))
            if (entry.is_directory() && entry.path().filename().string().size() == 36) return 1;
        return 0;
    }
};

TEST_F(LocalBuildSampleTest, AGenerateAndBuildBatchCompilesAndLinksTheSamplesSources)
{
    Batch("genbuild");
    const std::string strWinC = m_dir.File("src/winc");
    const std::string strOut = strWinC + "/Release/";
    const std::vector<std::string> sources = Sources(strWinC);
    ASSERT_FALSE(sources.empty());
    for (const std::string& strName : sources) {
        SCOPED_TRACE(strName);
        EXPECT_NE(TarnCommandOutput("readelf -h " + Quoted(strOut + strName + ".o") + " 2>&1").find("ELF64"),
                  std::string::npos);
    }
    EXPECT_NE(TarnCommandOutput("nm -D --defined-only " + Quoted(strOut + "OrderSummary.so")).find(" T "),
              std::string::npos);
    EXPECT_NE(TarnCommandOutput("ar t " + Quoted(strOut + "libRY_ORDERS.a")).find("PriceLine.o"), std::string::npos);
    const std::string strLog = Log();
    for (const char* pszName : {"Price Line(S", "List Order Fields(S", "Order Summary(S", "_ORDERS Precompiled Header",
                                "Edit Company Customer was built"})
        EXPECT_EQ(iCount(strLog, std::string(pszName)), 1) << pszName;
    EXPECT_EQ(iCount(strLog, "was not built"), 0) << strLog;
    // The code stands once, before the text.
    EXPECT_EQ(strLog.find(",I-BLD:"), std::string::npos) << strLog;
    EXPECT_FALSE(fWorkspaceLeft(strWinC));
    // The summary holds a line per target; each target's list file its own message.
    const std::string strSummary = ReadFileBytes(strWinC + "/ORDERS.ryl");
    EXPECT_EQ(iCount(strSummary, "\n"), kTargets) << strSummary;
    EXPECT_EQ(iCount(strSummary, "was built"), kTargets) << strSummary;
    int nLists = 0;
    for (const auto& entry : fs::directory_iterator(strOut)) {
        if (entry.path().extension() != ".lst") continue;
        ++nLists;
        const std::string strList = ReadFileBytes(entry.path().string());
        EXPECT_EQ(iCount(strList, "\n"), 1) << strList;
        // The topic's list says so too; its summary line was the topic workspace's.
        if (entry.path().stem() == "ORDERINGtpc")
            EXPECT_NE(strList.find("Ordering(S"), std::string::npos) << strList;
        else
            EXPECT_NE(strSummary.find(strList), std::string::npos) << strList;
    }
    EXPECT_EQ(nLists, kTargets + kTopics);

    // Nothing changed: a build compiles nothing again.
    const auto tObject = fs::last_write_time(strOut + "PriceLine.o");
    const auto tLibrary = fs::last_write_time(strOut + "OrderSummary.so");
    Batch("build");
    EXPECT_EQ(fs::last_write_time(strOut + "PriceLine.o"), tObject);
    EXPECT_EQ(fs::last_write_time(strOut + "OrderSummary.so"), tLibrary);
    EXPECT_EQ(iCount(Log(), "was not built"), 0);

    // "ForceBuild" compiles everything again.
    // Into the sample's own "32-bit Options" section.
    std::string strBuild = ReadFileBytes(m_dir.File("ORDERS.bld"));
    const size_t iOptions = strBuild.find("[32-bit Options]\n");
    ASSERT_NE(iOptions, std::string::npos);
    strBuild.insert(iOptions + 17, "ForceBuild=1\n");
    WriteFileBytes(m_dir.File("ORDERS.bld"), strBuild);
    Batch("build");
    EXPECT_NE(fs::last_write_time(strOut + "PriceLine.o"), tObject);
    EXPECT_NE(fs::last_write_time(strOut + "OrderSummary.so"), tLibrary);
    EXPECT_NE(TarnCommandOutput("ar t " + Quoted(strOut + "libRY_ORDERS.a")).find("PriceLine.o"), std::string::npos);
    EXPECT_EQ(iCount(Log(), "was not built"), 0) << Log();
}

TEST_F(LocalBuildSampleTest, AFailingCompileFailsOnlyItsOwnTargetWithTheCompilersMessage)
{
    Batch("gen");
    const std::string strSource = m_dir.File("src/winc/OrderSummary.cpp");
    ASSERT_TRUE(fs::exists(strSource));
    const std::string strOther = ReadFileBytes(m_dir.File("src/winc/PriceLine.cpp"));
    WriteFileBytes(strSource, ReadFileBytes(strSource) + "\n#error broken\n");
    Batch("build");
    const std::string strLog = Log();
    const size_t iFailed = strLog.find("Order Summary(S");
    ASSERT_NE(iFailed, std::string::npos) << strLog;
    const std::string strLine = strLog.substr(0, strLog.find('\n', iFailed)).substr(strLog.rfind('\n', iFailed) + 1);
    EXPECT_NE(strLine.find("12225"), std::string::npos) << strLine;
    EXPECT_NE(strLine.find("#error broken"), std::string::npos) << strLine;
    EXPECT_EQ(iCount(strLog, "was not built"), 1) << strLog;
    EXPECT_EQ(iCount(strLog, "was built"), kTargets - 1 + kTopics) << strLog;
    EXPECT_FALSE(fs::exists(m_dir.File("src/winc/Release/OrderSummary.so")));
    EXPECT_EQ(ReadFileBytes(m_dir.File("src/winc/PriceLine.cpp")), strOther);
}

namespace {
// The status of the member's membership of the list; "" for none.
std::string MembershipStatus(JnTriple* pMembership)
{
    for (JnTriple* q = pMembership->pkGetTriples(); q; q = q->pkNext())
        if (q->fIsStored() && q->pkGetVerb() == pk_VERB_TrpStatusSys && q->pobjGetTarget())
            return q->pobjGetTarget()->pszGetName();
    return "";
}
} // namespace

// The real program's batches on the copy, offscreen, as scripts/run-sample --batch starts them,
// with a profile of the test's own and the sample's data source "TarnOrders" on SQLite in an
// odbc.ini beside the copy.
class ProgramBatchTest : public LocalBuildSampleTest {
protected:
    void SetUp() override
    {
        LocalBuildSampleTest::SetUp();
        WriteFileBytes(m_dir.File("odbc.ini"),
                       "[TarnOrders]\nDriver=TarnSQLite\nDatabase=" + m_dir.File("ORDERS.db") + "\n");
        // The driver stays loaded, so that the leak checker knows what it keeps by its library.
        WriteFileBytes(m_dir.File("odbcinst.ini"),
                       "[TarnSQLite]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\nDontDLClose=1\n");
        fs::create_directories(m_dir.File("config"));
    }
    // The program's exit code on the copy's model in the mode.
    int iRun(const char* pszMode)
    {
        if (!fs::exists(Model())) WriteFileBytes(Model(), ReadFileBytes(std::string(TARN_SAMPLE_DIR) + "/ORDERS.mdl"));
        // The driver's frames have no frame pointers: the leak checker walks them the slow way.
        const std::string strCommand =
            "env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=" + Quoted(m_dir.File("config")) +
            " XDG_RUNTIME_DIR=" + Quoted(m_dir.path()) + " ODBCINI=" + Quoted(m_dir.File("odbc.ini")) +
            " ODBCSYSINI=" + Quoted(m_dir.path()) +
            " ASAN_OPTIONS=intercept_tls_get_addr=0:fast_unwind_on_malloc=0 timeout 300 " + Quoted(TARN_PROGRAM) + " " +
            Quoted(Model()) + " " + pszMode + " >" + Quoted(m_dir.File("output.txt")) + " 2>&1; echo $?";
        return std::atoi(TarnCommandOutput(strCommand).c_str());
    }
};

TEST_F(ProgramBatchTest, TheGenerateAndBuildBatchEndsWithZeroAndABuildOfABrokenSourceWithFour)
{
    ASSERT_EQ(iRun("genbuild"), 0) << ReadFileBytes(m_dir.File("output.txt")) << Log();
    const std::string strWinC = m_dir.File("src/winc");
    const std::string strOut = strWinC + "/Release/";
    const std::vector<std::string> sources = Sources(strWinC);
    ASSERT_FALSE(sources.empty());
    for (const std::string& strName : sources)
        EXPECT_NE(TarnCommandOutput("readelf -h " + Quoted(strOut + strName + ".o") + " 2>&1").find("ELF64"),
                  std::string::npos)
            << strName;
    // "Order Summary"'s library exports its entry, which its source names.
    const std::string strSummary = ReadFileBytes(strWinC + "/OrderSummary.cpp");
    const size_t iEntry = strSummary.find("RY_EXTERNAL_FNC ");
    ASSERT_NE(iEntry, std::string::npos);
    const std::string strEntry = strSummary.substr(iEntry + 16, strSummary.find('(', iEntry) - iEntry - 16);
    EXPECT_NE(
        TarnCommandOutput("nm -D --defined-only " + Quoted(strOut + "OrderSummary.so")).find(" T " + strEntry + "\n"),
        std::string::npos)
        << strEntry;
    EXPECT_NE(TarnCommandOutput("ar t " + Quoted(strOut + "libRY_ORDERS.a")).find("PriceLine.o\n"), std::string::npos);
    // The database object's table and rows, and the tables' scripts, on SQLite.
    const std::string strSqlite = "sqlite3 -batch " + Quoted(m_dir.File("ORDERS.db")) + " ";
    EXPECT_EQ(TarnCommandOutput(strSqlite + "'SELECT * FROM CUSTOMER_TOTALS'"),
              "1001|3|250.75\n1002|1|19.9\n1003|2|108\n");
    EXPECT_EQ(TarnCommandOutput(strSqlite + "\"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name\""),
              "CUSTOMER\nCUSTOMER_TOTALS\nORDERLINE\nORDERS\nPRODUCT\n");
    // One message per object, none an error; the one warning is Check Order's, which passes 4
    // occurrences for 10 (Edit Order's call of Edit Customer is bound).
    const std::string strLog = Log();
    for (const char* pszName :
         {"Price Line(S", "List Order Fields(S", "Order Summary(S", "Check Order(S", "_ORDERS Precompiled Header",
          "/CUSTOMER.sql'", "/ORDERS.sql'", "/ORDERLINE.sql'", "/PRODUCT.sql'", "/CustomerTotals.sql'"})
        EXPECT_EQ(iCount(strLog, pszName), 1) << pszName << "\n" << strLog;
    // The sample names its Java compiler alias: the one error of the Java build tells, unless
    // it is set, of no JAVA_HOME; Ant built the Java function into the model's jar.
    EXPECT_EQ(iCount(strLog, "GEN59580,Error,"), 0) << strLog;
    EXPECT_EQ(iCount(strLog, ",Error,"), iCount(strLog, "BLD1930,Error,")) << strLog;
    EXPECT_NE(
        TarnCommandOutput("jar tf " + Quoted(m_dir.File("src/java/Bld/ORDERS.jar"))).find("CheckStock_RyFnc.class"),
        std::string::npos);
    // The builder compiled "Quote Order" into the model's code library, with every parameter
    // of its call of Price Line bound.
    EXPECT_NE(ReadFileBytes(m_dir.File("src/csharp/Bld/Release/ORDERS.dll")).find("QuoteOrder_RyFnc"),
              std::string::npos);
    EXPECT_NE(ReadFileBytes(m_dir.File("src/csharp/Src/ORDERS.cs.log")).find("Build succeeded."), std::string::npos);
    // The occurrences of Check Order's call, and the calls of the Windows C++ Price Line by
    // the Java Check Stock and the C# Quote Order, which their runs cannot make.
    EXPECT_EQ(iCount(strLog, ",Warning,"), 3) << strLog;
    EXPECT_EQ(iCount(strLog, ",BLD1715,Warning,"), 1) << strLog;
    EXPECT_EQ(iCount(strLog, ",GNL58500,Warning,"), 2) << strLog;
    EXPECT_EQ(iCount(strLog, ",ACT1140,Warning,"), 0) << strLog;
    EXPECT_NE(strLog.find("FNC: Check Order,"), std::string::npos) << strLog;

    // The result holds Built on each membership of "Order Entry" the sample marks (those with a
    // language, but the AS/400's physical file); the others stay as they were.
    {
        auto pApp = MakeApp({m_dir.File("ORDERS.RMC")});
        ASSERT_TRUE(pApp->InitInstance());
        JnObj* pList = nullptr;
        for (JnObj* p : pk_TYPE_List->Objects().Elements())
            if (p->pszGetName() && std::strcmp(p->pszGetName(), "Order Entry") == 0) pList = p;
        ASSERT_NE(pList, nullptr);
        int nBuilt = 0;
        for (JnTriple* p = pList->pkGetTriples(); p; p = p->pkNext()) {
            JnObj* pMember = p->pobjGetTarget();
            JnObjType* pType = pMember ? pMember->pkGetObjType() : nullptr;
            if (!p->fIsStored() || !pType || !pType->GetImplVerb() || p->pkGetVerb() != pType->pkGetListVerb())
                continue;
            SCOPED_TRACE(pMember->pszGetName());
            // A DDS table, the C# functions but "Quote Order", the Java panel function, the
            // Java function "Stock Line", the EJB connector package and the members of the
            // HP-UX host and the NT server are left unmarked; the RPG and RPG IV functions are
            // generated, and a batch sends them to no host; the UIM topic, built as their
            // auxiliary object, keeps no status of its own; Ant builds the Java, the builder the
            // C#.
            const bool fUnmarkedJava = std::strcmp(pMember->pszGetName(), "Show Order") == 0 ||
                                       std::strcmp(pMember->pszGetName(), "Stock Line") == 0;
            const bool fQuote = std::strcmp(pMember->pszGetName(), "Quote Order") == 0;
            std::string strStatus;
            for (JnTriple* q = pMember->pkGetTriples(); q; q = q->pkNext())
                if (pType != pk_TYPE_Package && q->fIsStored() && q->pkGetVerb() == pType->GetImplVerb() &&
                    q->pobjGetTarget()) {
                    const std::string strImpl = q->pobjGetTarget()->pszGetName();
                    const bool fHost = strImpl == "HPUXC" || strImpl == "WinNTC" || strImpl == "ODBCWinNT";
                    strStatus =
                        strImpl == "DDS" || strImpl == "UIM" || (strImpl == "C#" && !fQuote) || fUnmarkedJava || fHost
                            ? ""
                        : strImpl == "RPG400" || strImpl == "RPGIV" ? "Generated"
                                                                    : "Built";
                }
            EXPECT_EQ(MembershipStatus(p), strStatus);
            nBuilt += strStatus == "Built";
        }
        EXPECT_GT(nBuilt, 0);
        pApp->ExitInstance();
    }

    // A build of the same with a broken source ends with 4, and names it first with the
    // compiler's line.
    const std::string strSource = strWinC + "/OrderSummary.cpp";
    WriteFileBytes(strSource, ReadFileBytes(strSource) + "\n#error broken\n");
    fs::remove(m_dir.File("ORDERS.RMC"));
    EXPECT_EQ(iRun("build"), 4) << ReadFileBytes(m_dir.File("output.txt"));
    const std::string strBroken = Log();
    const size_t iFailed = strBroken.rfind("Order Summary(S");
    ASSERT_NE(iFailed, std::string::npos) << strBroken;
    const std::string strLine =
        strBroken.substr(0, strBroken.find('\n', iFailed)).substr(strBroken.rfind('\n', iFailed) + 1);
    EXPECT_EQ(strLine.rfind("12225,", 0), 0u) << strLine;
    EXPECT_NE(strLine.find("#error broken"), std::string::npos) << strLine;
}

namespace {
// The implementation name a generated source names in its leading comment.
std::string ImplementationName(const std::string& strSource)
{
    const std::string strText = ReadFileBytes(strSource);
    const size_t iAt = strText.find("@IMPLEMENTATION_NAME=");
    if (iAt == std::string::npos) return "";
    return strText.substr(iAt + 21, strText.find('\n', iAt) - iAt - 21);
}
} // namespace

namespace {
// The sample's rows: two customers, three products and five lines of the orders 2 and 10, the lines of order 10
// written out of their key order (by product, then order and line number).
constexpr char kSampleRows[] =
    "INSERT INTO CUSTOMER (CUSTOMER_NAME, CUSTOMER_NUMBER) VALUES ('Ann', 1), ('Bob', 2); "
    "INSERT INTO PRODUCT (PRODUCT_CODE) VALUES ('P1'), ('P2'), ('P3'); "
    "INSERT INTO ORDERS (ORDER_NUMBER) VALUES (2), (10); "
    "INSERT INTO ORDERLINE (ORDER_NUMBER, ORDERED_PRODUCT, QUANTITY, LINE_NUMBER) VALUES "
    "(10, 'P2', 2, 1), (10, 'P1', 1, 2), (2, 'P1', 3, 1), (10, 'P3', 12, 3), (2, 'P3', 1, 2);";

// A run of a sample function through the launcher: its runtime settings beside the data
// source line, its exit code, standard output and what its message log holds (null for no
// run-time error).
struct LauncherCase {
    const char* pszFile;
    const char* pszSettings;
    int iExit;
    const char* pszOutput;
    const char* pszLogged;
};

const LauncherCase kLauncherCases[] = {
    // Price Line on fixed inputs: 3 at 2.50 is 7.50, then doubled by its rounding Set to
    // 7.50 * (3 + 3); the dual Running Total comes back as given.
    {"PriceLine",
     "[Input Price Line]\nQuantity.Quantity=3\nUnit Price.Unit Price=2.50\nBreak Table(2).Break Quantity=5\n"
     "Running Total.Order Total=100.00\n",
     0, "",
     "I Output Price Line: Running Total.Order Total=100.00\nI Output Price Line: Line Amount.Line Amount=45.00\n"},
    {"FindLine", "[Input Find Order Line]\nWanted.Order Number=10\n", 0,
     "order 10 line 2: P1         x 1\norder 10 line 1: P2         x 2\norder 10 line 3: P3         x 12\n", nullptr},
    {"FindLine", "[Input Find Order Line]\nWanted.Order Number=2\n", 0,
     "order 2 line 1: P1         x 3\norder 2 line 2: P3         x 1\n", nullptr},
    {"FindLine", "[Input Find Order Line]\nWanted.Order Number=7\n", 0, "", nullptr},
    // List Customers reads both customers and ends after the last.
    {"ListCust", "", 0, "", nullptr},
    {"ChkOrder", "[Input Check Order]\nChecked Order.Order Number=10\n", 0, "order 10: 3 lines\n", nullptr},
    {"ChkOrder", "[Input Check Order]\nChecked Order.Order Number=7\n", 0, "order 7: 0 lines\n", nullptr},
    // Inputs the function does not take, or of no value of their field's kind.
    {"FindLine", "[Input Find Order Line]\nWanted.Order Number=ten\n", 3, "",
     "E-RT: the input 'Wanted.Order Number' of 'Find Order Line' takes no value 'ten'"},
    {"ChkOrder", "[Input Check Order]\nChecked.Order Number=10\n", 3, "",
     "E-RT: the input 'Checked.Order Number' of 'Check Order' names no input field"},
};
} // namespace

// The real program's generate-and-build on the sample, then its internal functions run through
// ryexe32 on their own libraries as Run starts them, on the database the batch made, with
// their inputs and the data source in their runtime settings.
class ProgramRunTest : public ProgramBatchTest {
protected:
    // The batch, which made the tables and the views the functions read, then the sample's rows
    // through the command.
    void GenerateAndFill(const std::function<std::string(const std::string&)>& sql)
    {
        ASSERT_EQ(iRun("genbuild"), 0) << ReadFileBytes(m_dir.File("output.txt")) << Log();
        EXPECT_EQ(sql("SELECT COUNT(*) FROM PRODLNVW"), "0\n");
        EXPECT_EQ(sql("SELECT COUNT(*) FROM LINEVW"), "0\n");
        EXPECT_EQ(sql(kSampleRows).find("ERROR"), std::string::npos);
    }
    // The function's run with the runtime settings: its output and "exit <code>" at the end
    // ("exit 124" for a run that has not ended in two minutes); the message log in rstrLog.
    std::string Launch(const char* pszFile, const std::string& strSettings, std::string& rstrLog)
    {
        const std::string strRelease = m_dir.File("src/winc/Release");
        WriteFileBytes(strRelease + "/RYSYRT.INI", "[Runtime]\nMessage Log=RYMSG.LOG\n" + strSettings);
        fs::remove(strRelease + "/RYMSG.LOG");
        const std::string strImpl = ImplementationName(m_dir.File(std::string("src/winc/") + pszFile + ".cpp"));
        EXPECT_FALSE(strImpl.empty()) << pszFile;
        const std::string strOutput = TarnCommandOutput(
            "cd " + Quoted(strRelease) + " && env ODBCINI=" + Quoted(m_dir.File("odbc.ini")) +
            " ODBCSYSINI=" + Quoted(m_dir.path()) + " ASAN_OPTIONS=detect_leaks=0 " + "timeout 120 " +
            Quoted(std::string(RyGetProgramDir()) + "/bin/ryexe32") + " " + Quoted(std::string(pszFile) + ".so") + " " +
            Quoted(strImpl) + " 2>/dev/null; echo \"exit $?\"");
        rstrLog = fs::exists(strRelease + "/RYMSG.LOG") ? ReadFileBytes(strRelease + "/RYMSG.LOG") : std::string();
        return strOutput;
    }
    void RunCases()
    {
        for (const LauncherCase& c : kLauncherCases) {
            SCOPED_TRACE(std::string(c.pszFile) + " with " + c.pszSettings);
            std::string strLog;
            EXPECT_EQ(Launch(c.pszFile, std::string("Data Source=TarnOrders\n") + c.pszSettings, strLog),
                      c.pszOutput + std::string("exit ") + std::to_string(c.iExit) + "\n")
                << strLog;
            if (c.pszLogged)
                EXPECT_NE(strLog.find(c.pszLogged), std::string::npos) << strLog;
            else
                EXPECT_EQ(strLog.find("E-RT"), std::string::npos) << strLog;
        }
        // Without a data source a view's function ends with the run-time error.
        std::string strLog;
        EXPECT_EQ(Launch("FindLine", "[Input Find Order Line]\nWanted.Order Number=10\n", strLog), "exit 3\n");
        EXPECT_NE(strLog.find("no data source"), std::string::npos) << strLog;
    }
};

TEST_F(ProgramRunTest, OnSqliteTheSamplesFunctionsReadTheViewsTheBatchMadeThroughTheLauncher)
{
    const std::string strSqlite = "sqlite3 -batch " + Quoted(m_dir.File("ORDERS.db")) + " ";
    auto sql = [&](const std::string& str) { return TarnCommandOutput(strSqlite + Quoted(str) + " 2>&1"); };
    GenerateAndFill(sql);
    EXPECT_EQ(sql("SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name"),
              "CUSTVW\nLINEVW\nORDERVW\nPRODLNVW\nPRODVW\nSHIPVW\n");
    RunCases();
    // A null column is a run-time error when its row is read, after the lines before it; a
    // dropped view is one too.
    std::string strLog;
    EXPECT_EQ(sql("UPDATE ORDERLINE SET QUANTITY = NULL WHERE ORDER_NUMBER = 2 AND LINE_NUMBER = 2"), "");
    EXPECT_EQ(Launch("FindLine", "Data Source=TarnOrders\n[Input Find Order Line]\nWanted.Order Number=2\n", strLog),
              "order 2 line 1: P1         x 3\nexit 3\n");
    EXPECT_NE(strLog.find("E-RT: the column 3 of PRODLNVW is null"), std::string::npos) << strLog;
    EXPECT_EQ(sql("DROP VIEW LINEVW"), "");
    EXPECT_EQ(
        Launch("ChkOrder", "Data Source=TarnOrders\n[Input Check Order]\nChecked Order.Order Number=10\n", strLog),
        "exit 3\n");
    EXPECT_NE(strLog.find("no such table: LINEVW"), std::string::npos) << strLog;
}

class ProgramRunPgTest : public ProgramRunTest {
protected:
    static void SetUpTestSuite() { s_fStarted = Pg().fStart(); }
    static void TearDownTestSuite() { Pg().Stop(); }
    void SetUp() override
    {
        ProgramRunTest::SetUp();
        // The sample's data source on the suite's PostgreSQL server.
        WriteFileBytes(m_dir.File("odbc.ini"), "[TarnOrders]\nDriver=TarnPostgreSQL\nServername=127.0.0.1\nPort=" +
                                                   std::to_string(Pg().iPort()) +
                                                   "\nDatabase=orders\nUsername=postgres\n");
        WriteFileBytes(m_dir.File("odbcinst.ini"),
                       "[TarnPostgreSQL]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so\nDontDLClose=1\n");
    }
    static int s_fStarted;
};
int ProgramRunPgTest::s_fStarted = 0;

TEST_F(ProgramRunPgTest, OnPostgresqlTheSamplesFunctionsReadTheViewsTheBatchMadeThroughTheLauncher)
{
    ASSERT_TRUE(s_fStarted) << "the PostgreSQL 15 server did not start (scripts/setup installs it)";
    GenerateAndFill([](const std::string& str) { return Pg().Query(str); });
    EXPECT_EQ(Pg().Query("SELECT table_name FROM information_schema.views WHERE table_schema = 'public' "
                         "ORDER BY table_name"),
              "custvw\nlinevw\nordervw\nprodlnvw\nprodvw\nshipvw\n");
    RunCases();
}

TEST_F(LocalBuildSampleTest, FunctionsWhoseNamesAreNoIdentifiersGenerateAndBuildUnderTheirCleanedFileNames)
{
    // Three of the sample's functions and their file names renamed as a user names them: the
    // generator writes each under its cleaned name, where the make and the build find it.
    struct Renamed {
        const char* pszFunction;
        const char* pszFile;
        const char* pszName;
        const char* pszCleaned;
        // The target's design name in the build's message: the project's characters made "_".
        const char* pszDesign;
    };
    // Windows-1252 inside.
    const char* const pszUnicode = "\xDCn\xEF"
                                   "code Name";
    const Renamed kRenamed[] = {
        {"Order Summary", "OrderSummary", "Order-Check #2", "Order_Check__2", "Order_Check _2"},
        {"List Order Fields", "ListOrderFields", "a b", "a_b", "a b"},
        {"Price Line", "PriceLine", pszUnicode, "_n_code_Name", pszUnicode},
    };
    {
        auto pApp = MakeApp({Model()});
        ASSERT_TRUE(pApp->InitInstance());
        auto Find = [](JnObjType* pType, const char* pszName) -> JnObj* {
            for (JnObj* p : pType->Objects().Elements())
                if (p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
            return nullptr;
        };
        for (const Renamed& r : kRenamed) {
            SCOPED_TRACE(r.pszFunction);
            JnObj* pFunction = Find(pk_TYPE_Function, r.pszFunction);
            JnObj* pFile = Find(pk_TYPE_Name, r.pszFile);
            ASSERT_TRUE(pFunction && pFile);
            ASSERT_EQ(fJNRippleObjName(pFunction, r.pszName, nullptr, 0), 1);
            ASSERT_EQ(fJNRippleObjName(pFile, r.pszName, nullptr, 0), 1);
        }
        ASSERT_NE(static_cast<JnWinMDIBase*>(pApp->pkMainFrame)->SaveLocalMDL(0, 0), 0);
        pApp->ExitInstance();
    }
    Batch("genbuild");
    const std::string strLog = Log();
    const std::string strWinC = m_dir.File("src/winc");
    for (const Renamed& r : kRenamed) {
        SCOPED_TRACE(r.pszCleaned);
        EXPECT_TRUE(fs::exists(strWinC + "/" + r.pszCleaned + ".cpp"));
        EXPECT_TRUE(fs::exists(strWinC + "/Release/" + r.pszCleaned + ".o"));
        EXPECT_EQ(iCount(strLog, std::string(r.pszDesign) + "(S"), 1) << strLog;
    }
    EXPECT_TRUE(fs::exists(strWinC + "/Release/Order_Check__2.so"));
    EXPECT_NE(TarnCommandOutput("ar t " + Quoted(strWinC + "/Release/libRY_ORDERS.a")).find("a_b.o\n"),
              std::string::npos);
    EXPECT_EQ(iCount(strLog, "was not built"), 0) << strLog;
    EXPECT_EQ(iCount(strLog, "Cannot locate source file"), 0) << strLog;
}

TEST_F(LocalBuildSampleTest, AModelInAFolderAShellWouldMisreadBuildsAndRunsNothingOfItsName)
{
    const std::string strFolder = m_dir.File("a b;$(touch x)'q");
    fs::create_directories(strFolder);
    for (const char* pszName : {"ORDERS.mdl", "ORDERS.bld"})
        fs::copy_file(m_dir.File(pszName), strFolder + "/" + pszName);
    // The pictures the build file names beside the model.
    fs::copy(m_dir.File("images"), strFolder + "/images", fs::copy_options::recursive);
    const std::string strModel = strFolder + "/ORDERS.mdl";
    // The user's post-build commands run as argument vectors: nothing is expanded.
    const std::string strBuildFile = strFolder + "/ORDERS.bld";
    WriteFileBytes(strBuildFile, ReadFileBytes(strBuildFile) +
                                     "[32-bit Cust Bld WinC External]\n"
                                     "Usr Post Bld Cmd Release=touch 'a b'<<;>>touch $(touch<<;>>\n");
    Batch("genbuild", strModel);
    EXPECT_TRUE(fs::exists(strFolder + "/src/winc/Release/a b"));
    EXPECT_TRUE(fs::exists(strFolder + "/src/winc/Release/$(touch"));
    EXPECT_TRUE(fs::exists(strFolder + "/src/winc/Release/OrderSummary.so")) << Log(strModel);
    EXPECT_EQ(iCount(Log(strModel), "was not built"), 0) << Log(strModel);
    for (const std::string& strPlace :
         {strFolder, strFolder + "/src/winc", strFolder + "/src/winc/Release", fs::current_path().string()})
        EXPECT_FALSE(fs::exists(strPlace + "/x")) << strPlace;
}

TEST_F(LocalBuildSampleTest, GenerateAndBuildInTheProgramBuildsWhileTheWindowGoesOnAndMarksTheEntriesBuilt)
{
    ScriptedUi ui;
    SetDefault("Build", "Filter", 0);
    SetDefault("Build", "Confirm", 1);
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinGenList* pList = OpenGenListByCommand(pApp->pkMainFrame);
    ASSERT_NE(pList, nullptr);
    auto OrderEntry = [&]() -> JnBoxEntry* {
        for (JnBoxEntry* p : pList->rkGetTreeBox().rkGetTree())
            if (std::strcmp(p->pszGetName(), "Order Entry") == 0) return p;
        return nullptr;
    };
    JnBoxEntry* pOrderEntry = OrderEntry();
    ASSERT_NE(pOrderEntry, nullptr);
    JnContainer<JnBoxEntry> one;
    one.AddToTail(pOrderEntry);
    pList->rkGetTreeBox().SelectMulti(one);
    pList->rkGetTreeBox().SetCurrentSelected(pOrderEntry);
    pList->ReInitMenu();
    ASSERT_TRUE(pList->GetMenu()->isEnabled(kCmdGenListGenerateAndBuild));
    ui.Message("object(s) will be generated.", IDYES);
    ui.Message("object(s) will be compiled and built.", IDYES);
    // The DDS table goes to the AS/400, which this computer has not got.
    ui.Message("object(s) will be submitted for remote compilation.", IDNO);
    // The Java and C# builds of "Check Stock" and "Quote Order" are declined.
    ui.Message("object(s) will be compiled and built.", IDNO);
    ui.Message("selected C# object(s) require compilation.", IDNO);
    MenuCommandEvt run(kCmdGenListGenerateAndBuild, 0);
    pList->Dispatch(run);
    EXPECT_EQ(ui.Pending(), 0);
    // The build is queued: its results come through the event loop when it finishes.
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (std::chrono::steady_clock::now() < tEnd &&
           (fOwnBuildManagerBusy() || CountStoredMessages(*pApp, "was built") < kTargets + kTopics)) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    QApplication::processEvents();
    EXPECT_EQ(CountStoredMessages(*pApp, "was built"), kTargets + kTopics);
    // The declined Java and C# builds log nothing.
    EXPECT_EQ(CountStoredMessages(*pApp, "was not built"), 0);
    for (const char* pszName : {"Price Line(S", "List Order Fields(S", "Order Summary(S"})
        EXPECT_EQ(CountStoredMessages(*pApp, pszName), 1) << pszName;
    // The customer's heir has its own file name: it is generated and built beside the customer.
    EXPECT_EQ(CountStoredMessages(*pApp, "of 'Edit Company Customer' was not generated"), 0);
    EXPECT_EQ(CountStoredMessages(*pApp, "Edit Company Customer Pnl was built"), 1);
    EXPECT_EQ(CountStoredMessages(*pApp, "Edit Company Customer was built"), 1);
    pOrderEntry = OrderEntry();
    ASSERT_NE(pOrderEntry, nullptr);
    if (!pOrderEntry->rkGetNextLevel().iGetLength()) pList->rkGetTreeBox().ExpandBranch(pOrderEntry);
    int nBuilt = 0;
    for (JnBoxEntry* p : pOrderEntry->rkGetNextLevel())
        if (std::strstr(p->pszGetName(), "(WinC)")) {
            EXPECT_EQ(static_cast<JnGenTreeBoxEntry*>(p)->iGetStatusIcon(), 62) << p->pszGetName();
            ++nBuilt;
        }
    EXPECT_EQ(nBuilt, kFunctions - 1);
    // The status window counted the targets and ended the build with OK; the run counted
    // errors, so it did not succeed.
    QApplication::processEvents();
    JnGenStatWin* pStatus = pkGetGenStatWin();
    ASSERT_NE(pStatus, nullptr);
    EXPECT_TRUE(pStatus->m_fFinished);
    EXPECT_EQ(std::string(pStatus->GetControl(kCtlGenStatusText)->GetText().c_str()), "Completed with Errors");
    EXPECT_NE(std::string(pStatus->GetControl(kCtlGenStatusErrors)->GetText().c_str()), "0");
    EXPECT_EQ(std::string(pStatus->GetControl(kCtlGenStatusObjects)->GetText().c_str()),
              std::to_string(kTargets) + " of " + std::to_string(kTargets));
    EXPECT_EQ(std::string(pStatus->GetControl(IDOK)->GetText().c_str()), "OK");
    CloseGenStatus();
    // The build output window: a line per target, its messages, and the counts last.
    RyShellBuild* pOutput = nullptr;
    const std::string strOutput = BuildOutputText(pApp->pkMainFrame, &pOutput);
    ASSERT_NE(pOutput, nullptr);
    EXPECT_TRUE(pOutput->IsFinished());
    for (const char* pszName : {"Price Line(S", "List Order Fields(S", "Order Summary(S"}) {
        const size_t iAt = strOutput.find(pszName);
        ASSERT_NE(iAt, std::string::npos) << strOutput;
        const size_t iEnd = strOutput.find("\r\n", iAt);
        EXPECT_NE(strOutput.substr(iAt, iEnd - iAt).find(") : built"), std::string::npos) << strOutput;
    }
    EXPECT_NE(strOutput.find(std::to_string(kTargets) + " built, 0 failed\r\n"), std::string::npos) << strOutput;
    EXPECT_EQ(strOutput.find(" : failed"), std::string::npos) << strOutput;
    QApplication::processEvents();
    EXPECT_TRUE(
        pOutput->Handle()->grab().save(QString::fromStdString(TarnPictureDir() + "/build-output-genbuild.png")));
    EXPECT_TRUE(fGrabFromTop(*pList, "generate-list-built.png"));
    pApp->ExitInstance();
}

// The sample's Java function "Check Stock" and C# function "Quote Order" generated and built in
// the program, each alone: Ant compiles the Java with javac 17 into the model's jar, rycsbuild
// the C# with mcs into its code library, each in its build output window.
TEST_F(LocalBuildSampleTest, BuildOnTheJavaAndCSharpFunctionsShowsAntsAndTheBuildersOutput)
{
    if (TarnCommandOutput("command -v ant").empty() || TarnCommandOutput("command -v mcs").empty())
        GTEST_SKIP() << "no ant or mcs";
    SetDefault("Build", "Filter", 0);
    SetDefault("Build", "Confirm", 1);
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinGenList* pList = OpenGenListByCommand(pApp->pkMainFrame);
    ASSERT_NE(pList, nullptr);
    struct Case {
        const char* pszEntry;
        const char* pszConfirm;
        const char* pszEnd;
        const char* pszPicture;
    };
    const Case cases[] = {
        {"Check Stock (Java)", "1  object(s) will be compiled and built.", "BUILD SUCCESSFUL", "java-build-output.png"},
        {"Quote Order (C#)", "1 selected C# object(s) require compilation.", "Build succeeded.",
         "csharp-build-output.png"},
    };
    RyShellBuild* pPrevious = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszEntry);
        // The build marked the entries: the list reloads before it takes the selection.
        pList->ReloadIfStale();
        JnBoxEntry* pOrderEntry = nullptr;
        for (JnBoxEntry* p : pList->rkGetTreeBox().rkGetTree())
            if (std::strcmp(p->pszGetName(), "Order Entry") == 0) pOrderEntry = p;
        ASSERT_NE(pOrderEntry, nullptr);
        if (!pOrderEntry->rkGetNextLevel().iGetLength()) pList->rkGetTreeBox().ExpandBranch(pOrderEntry);
        JnBoxEntry* pEntry = nullptr;
        for (JnBoxEntry* p : pOrderEntry->rkGetNextLevel())
            if (std::string(p->pszGetName()).rfind(c.pszEntry, 0) == 0) pEntry = p;
        ASSERT_NE(pEntry, nullptr);
        if (BaseListBox* pBox = pList->rkGetTreeBox().pBoxData()->pListBox)
            for (int i = 0; i < pBox->GetCount(); ++i) static_cast<ListBox*>(pBox)->SetSel(i, 0);
        JnContainer<JnBoxEntry> one;
        one.AddToTail(pEntry);
        pList->rkGetTreeBox().SetCurrentSelected(pEntry);
        pList->rkGetTreeBox().SelectMulti(one);
        pList->ReInitMenu();
        ScriptedUi ui;
        ui.Message("object(s) will be generated.", IDYES);
        ui.Message(c.pszConfirm, IDYES);
        MenuCommandEvt run(kCmdGenListGenerateAndBuild, 0);
        pList->Dispatch(run);
        EXPECT_EQ(ui.Pending(), 0);
        RyShellBuild* pOutput = nullptr;
        const auto tEnd = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        while (std::chrono::steady_clock::now() < tEnd) {
            BuildOutputText(pApp->pkMainFrame, &pOutput);
            if (pOutput && pOutput != pPrevious && pOutput->IsFinished()) break;
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        QApplication::processEvents();
        ASSERT_NE(pOutput, nullptr);
        ASSERT_NE(pOutput, pPrevious);
        const std::string strOutput = pOutput->GetOutputText().str();
        EXPECT_EQ(iCount(strOutput, c.pszEnd), 1) << strOutput;
        EXPECT_EQ(pOutput->iGetExitCode(), 0) << strOutput;
        pOutput->Handle()->resize(900, 360);
        QApplication::processEvents();
        EXPECT_TRUE(pOutput->Handle()->grab().save(QString::fromStdString(TarnPictureDir() + "/" + c.pszPicture)));
        pPrevious = pOutput;
    }
    const std::string strJar = m_dir.File("src/java/Bld/ORDERS.jar");
    ASSERT_TRUE(fs::exists(strJar));
    EXPECT_NE(TarnCommandOutput("jar tf " + Quoted(strJar)).find("CheckStock_RyFnc.class"), std::string::npos);
    pApp->ExitInstance();
}

// Build from the list answers before Ant or the C# builder ends: each entry takes Built or
// Failed_build when its builder ends, in the event loop. A syntax error added to the generated
// source of the copy fails its build; the source mended, the next build marks it Built.
TEST_F(LocalBuildSampleTest, BuildOfTheJavaAndCSharpFunctionsMarksTheirEntriesWhenTheBuilderEnds)
{
    if (TarnCommandOutput("command -v ant").empty() || TarnCommandOutput("command -v mcs").empty())
        GTEST_SKIP() << "no ant or mcs";
    SetDefault("Build", "Filter", 0);
    SetDefault("Build", "Confirm", 1);
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinGenList* pList = OpenGenListByCommand(pApp->pkMainFrame);
    ASSERT_NE(pList, nullptr);
    // The entry, selected alone; the list reloads when a build has marked it.
    auto Select = [&](const char* pszEntry) {
        pList->ReloadIfStale();
        JnBoxEntry* pOrderEntry = nullptr;
        for (JnBoxEntry* p : pList->rkGetTreeBox().rkGetTree())
            if (std::strcmp(p->pszGetName(), "Order Entry") == 0) pOrderEntry = p;
        if (!pOrderEntry) return false;
        if (!pOrderEntry->rkGetNextLevel().iGetLength()) pList->rkGetTreeBox().ExpandBranch(pOrderEntry);
        JnBoxEntry* pEntry = nullptr;
        for (JnBoxEntry* p : pOrderEntry->rkGetNextLevel())
            if (std::string(p->pszGetName()).rfind(pszEntry, 0) == 0) pEntry = p;
        if (!pEntry) return false;
        if (BaseListBox* pBox = pList->rkGetTreeBox().pBoxData()->pListBox)
            for (int i = 0; i < pBox->GetCount(); ++i) static_cast<ListBox*>(pBox)->SetSel(i, 0);
        JnContainer<JnBoxEntry> one;
        one.AddToTail(pEntry);
        pList->rkGetTreeBox().SetCurrentSelected(pEntry);
        pList->rkGetTreeBox().SelectMulti(one);
        pList->ReInitMenu();
        return true;
    };
    auto Status = [](const char* pszFunction) {
        JnObj* pOrderEntry = nullptr;
        for (JnObj* p : pk_TYPE_List->Objects().Elements())
            if (p->pszGetName() && std::strcmp(p->pszGetName(), "Order Entry") == 0) pOrderEntry = p;
        for (JnTriple* p = pOrderEntry ? pOrderEntry->pkGetTriples() : nullptr; p; p = p->pkNext())
            if (p->fIsStored() && p->pobjGetTarget() && p->pobjGetTarget()->pszGetName() &&
                std::strcmp(p->pobjGetTarget()->pszGetName(), pszFunction) == 0 &&
                p->pkGetVerb() == pk_TYPE_Function->pkGetListVerb())
                return MembershipStatus(p);
        return std::string("no membership");
    };
    // The first of the files below the folder whose name ends so.
    auto Source = [](const std::string& strFolder, const std::string& strEnd) {
        for (const auto& entry : fs::recursive_directory_iterator(strFolder))
            if (entry.path().string().size() >= strEnd.size() &&
                entry.path().string().compare(entry.path().string().size() - strEnd.size(), strEnd.size(), strEnd) == 0)
                return entry.path().string();
        return std::string();
    };
    struct Case {
        const char* pszEntry;
        const char* pszFunction;
        int iCommand;
        const char* pszConfirm;
        const char* pszFolder;
        const char* pszSource;
    };
    // Build on the Java and the C# function, with a syntax error added to its source and then
    // without; Create Exe on the C# panel function builds its program on the code library.
    const Case cases[] = {
        {"Check Stock (Java)", "Check Stock", kCmdGenListBuild, "1  object(s) will be compiled and built.",
         "src/java/Src", "/CheckStock_RyFnc.java"},
        {"Quote Order (C#)", "Quote Order", kCmdGenListBuild, "1 selected C# object(s) require compilation.",
         "src/csharp/Src", "/QuoteOrder_RyFnc.cs"},
        {"Browse Customers (C#)", "Browse Customers", kCmdGenCreateExe, "1 object(s) will be compiled and built.",
         nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszEntry);
        ASSERT_TRUE(Select(c.pszEntry));
        {
            ScriptedUi ui;
            ui.Message("1 object(s) will be generated.", IDYES);
            MenuCommandEvt generate(kCmdGenListGenerate, 0);
            pList->Dispatch(generate);
            EXPECT_EQ(ui.Pending(), 0);
            CloseGenStatus();
        }
        const std::string strSource = c.pszFolder ? Source(m_dir.File(c.pszFolder), c.pszSource) : "";
        ASSERT_EQ(strSource.empty(), !c.pszFolder);
        const std::string strGood = c.pszFolder ? ReadFileBytes(strSource) : "";
        RyShellBuild* pPrevious = nullptr;
        BuildOutputText(pApp->pkMainFrame, &pPrevious);
        for (const char* pszWanted : {"Failed_build", "Built"}) {
            SCOPED_TRACE(pszWanted);
            const int fBroken = std::strcmp(pszWanted, "Failed_build") == 0;
            if (!c.pszFolder && fBroken) continue;
            if (c.pszFolder) WriteFileBytes(strSource, fBroken ? strGood + "\nthis is no declaration\n" : strGood);
            ASSERT_TRUE(Select(c.pszEntry));
            ScriptedUi ui;
            if (c.pszConfirm) ui.Message(c.pszConfirm, IDYES);
            MenuCommandEvt build(c.iCommand, 0);
            pList->Dispatch(build);
            EXPECT_EQ(ui.Pending(), 0);
            RyShellBuild* pOutput = nullptr;
            BuildOutputText(pApp->pkMainFrame, &pOutput);
            ASSERT_NE(pOutput, nullptr);
            ASSERT_NE(pOutput, pPrevious);
            // The command answered before its builder ended: the entry keeps its status until then.
            const bool fAnsweredAtOnce = !pOutput->IsFinished();
            const auto tEnd = std::chrono::steady_clock::now() + std::chrono::minutes(3);
            while (std::chrono::steady_clock::now() < tEnd && !pOutput->IsFinished()) {
                QApplication::processEvents();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            QApplication::processEvents();
            ASSERT_TRUE(pOutput->IsFinished());
            EXPECT_TRUE(fAnsweredAtOnce);
            const std::string strOutput = pOutput->GetOutputText().str();
            EXPECT_EQ(pOutput->iGetExitCode() != 0, fBroken) << strOutput;
            // The compiler's error names the broken source.
            if (c.pszFolder) {
                const size_t iAt = strOutput.find(fs::path(strSource).filename().string());
                EXPECT_EQ(iAt != std::string::npos && strOutput.find("error", iAt) != std::string::npos, fBroken)
                    << strOutput;
            }
            if (!fBroken) {
                EXPECT_EQ(strOutput.find("error CS"), std::string::npos) << strOutput;
            }
            EXPECT_EQ(Status(c.pszFunction), pszWanted) << strOutput;
            pPrevious = pOutput;
        }
    }
    // The program beside the code library, which its project had built first.
    const std::string strBuilt = m_dir.File("src/csharp/Bld/Release");
    EXPECT_TRUE(fs::is_regular_file(strBuilt + "/BrowseCustomers.exe"));
    pApp->ExitInstance();
}

// The sample's EJB connector "Order Services" from the list: Generate and Build with the Java
// function it packs, then Package and Deploy EJB Connector makes the EJB, web and enterprise
// archives with the JDK's jar under the progress dialog (drawn as it runs) and reports that
// no deployment product is installed.
TEST_F(LocalBuildSampleTest, PackageAndDeployOfTheSamplesConnectorMakesItsArchivesAndFindsNoDeploymentProduct)
{
    if (TarnCommandOutput("command -v ant").empty() || !fs::exists("/usr/share/java/geronimo-ejb-3.2-spec.jar"))
        GTEST_SKIP() << "scripts/setup installs ant and libgeronimo-ejb-3.2-spec-java";
    const std::string strJdk = fs::canonical(fs::path(TARN_JAVAC)).parent_path().parent_path().string();
    ScopedEnv home("JAVA_HOME", strJdk.c_str());
    SetDefault("Build", "Filter", 0);
    SetDefault("Build", "Confirm", 1);
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinGenList* pList = OpenGenListByCommand(pApp->pkMainFrame);
    ASSERT_NE(pList, nullptr);
    // The entries whose names begin so, selected alone.
    auto Select = [&](std::initializer_list<const char*> names) {
        pList->ReloadIfStale();
        JnBoxEntry* pOrderEntry = nullptr;
        for (JnBoxEntry* p : pList->rkGetTreeBox().rkGetTree())
            if (std::strcmp(p->pszGetName(), "Order Entry") == 0) pOrderEntry = p;
        if (!pOrderEntry) return false;
        if (!pOrderEntry->rkGetNextLevel().iGetLength()) pList->rkGetTreeBox().ExpandBranch(pOrderEntry);
        if (BaseListBox* pBox = pList->rkGetTreeBox().pBoxData()->pListBox)
            for (int i = 0; i < pBox->GetCount(); ++i) static_cast<ListBox*>(pBox)->SetSel(i, 0);
        JnContainer<JnBoxEntry> chosen;
        for (const char* pszName : names)
            for (JnBoxEntry* p : pOrderEntry->rkGetNextLevel())
                if (std::string(p->pszGetName()).rfind(pszName, 0) == 0) chosen.AddToTail(p);
        if (chosen.iGetLength() != static_cast<int>(names.size())) return false;
        pList->rkGetTreeBox().SetCurrentSelected(*chosen.begin());
        pList->rkGetTreeBox().SelectMulti(chosen);
        pList->ReInitMenu();
        return true;
    };
    ASSERT_TRUE(Select({"Check Stock (Java)", "Stock Line (Java)", "Order Services"}));
    {
        ScriptedUi ui;
        ui.Message("object(s) will be generated.", IDYES);
        ui.Message("object(s) will be compiled and built.", IDYES);
        MenuCommandEvt run(kCmdGenListGenerateAndBuild, 0);
        pList->Dispatch(run);
        EXPECT_EQ(ui.Pending(), 0);
        CloseGenStatus();
    }
    RyShellBuild* pOutput = nullptr;
    BuildOutputText(pApp->pkMainFrame, &pOutput);
    ASSERT_NE(pOutput, nullptr);
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (std::chrono::steady_clock::now() < tEnd && !pOutput->IsFinished()) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(pOutput->iGetExitCode(), 0) << pOutput->GetOutputText().str();

    const std::string strBld = m_dir.File("src/java/Bld/");
    for (const char* pszArchive : {"Order_Services.jar", "Order_Services.war", "Order_Services.ear"})
        fs::remove(strBld + pszArchive);
    ASSERT_TRUE(Select({"Order Services"}));
    // The progress dialog, drawn once while the archives are made.
    int fDrawn = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        for (QWidget* pWidget : QApplication::topLevelWidgets())
            if (!fDrawn && pWidget->isVisible() && pWidget->windowTitle() == "Packaging EJB Connector")
                fDrawn = pWidget->grab().save(QString::fromStdString(TarnPictureDir() + "/ejb-packaging.png"));
    });
    timer.start(5);
    {
        ScriptedUi ui;
        ui.Message("Package and deploy '", IDYES);
        ui.Message("Error! Could not find a valid instalation of Solvar Wren - Unable to deploy!", IDOK);
        ui.Message("There was an error during the deployment of EJB Connector 'Order_Services.ear'.", IDOK);
        // The list's "Package & Deploy EJB Connector", a command no menu names.
        constexpr int kCmdPackageAndDeployEjb = 33501;
        MenuCommandEvt run(kCmdPackageAndDeployEjb, 0);
        pList->Dispatch(run);
        EXPECT_EQ(ui.Pending(), 0);
        CloseGenStatus();
    }
    timer.stop();
    EXPECT_TRUE(fDrawn);
    const std::string strJar = strJdk + "/bin/jar";
    auto List = [&](const char* pszArchive) {
        return TarnCommandOutput(Quoted(strJar) + " tf " + Quoted(strBld + pszArchive) + " 2>&1");
    };
    const struct {
        const char* pszArchive;
        std::vector<const char*> entries;
    } archives[] = {
        {"Order_Services.jar", {"META-INF/ejb-jar.xml", "Order_Services/StockServiceBean.class"}},
        {"Order_Services.war", {"WEB-INF/web.xml", "WEB-INF/lib/Order_Services.jar"}},
        {"Order_Services.ear", {"META-INF/application.xml", "Order_Services.jar", "Order_Services.war"}},
    };
    for (const auto& a : archives) {
        const std::string strEntries = List(a.pszArchive);
        for (const char* pszEntry : a.entries) EXPECT_NE(strEntries.find(pszEntry), std::string::npos) << strEntries;
    }
    pApp->ExitInstance();
}

// The sample's COM connector "Order Service", in its own list, generated and built in the
// program: widl writes the type library, the interface header and the GUID definitions beside
// the IDL, the resource script is checked, and the server's library exports the four entry
// points of an in-process server.
TEST_F(LocalBuildSampleTest, GenerateAndBuildOfTheComConnectorListLinksAServerLibraryWithItsEntryPoints)
{
    ScriptedUi ui;
    SetDefault("Build", "Filter", 0);
    SetDefault("Build", "Confirm", 1);
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinGenList* pList = OpenGenListByCommand(pApp->pkMainFrame);
    ASSERT_NE(pList, nullptr);
    JnBoxEntry* pService = nullptr;
    for (JnBoxEntry* p : pList->rkGetTreeBox().rkGetTree())
        if (std::strcmp(p->pszGetName(), "Order Service") == 0) pService = p;
    ASSERT_NE(pService, nullptr);
    JnContainer<JnBoxEntry> one;
    one.AddToTail(pService);
    pList->rkGetTreeBox().SelectMulti(one);
    pList->rkGetTreeBox().SetCurrentSelected(pService);
    pList->ReInitMenu();
    ASSERT_TRUE(pList->GetMenu()->isEnabled(kCmdGenListGenerateAndBuild));
    ui.Message("object(s) will be generated.", IDYES);
    ui.Message("object(s) will be compiled and built.", IDYES);
    MenuCommandEvt run(kCmdGenListGenerateAndBuild, 0);
    pList->Dispatch(run);
    EXPECT_EQ(ui.Pending(), 0);
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (std::chrono::steady_clock::now() < tEnd &&
           (fOwnBuildManagerBusy() || CountStoredMessages(*pApp, "Order Service") < 2)) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    QApplication::processEvents();
    RyShellBuild* pOutput = nullptr;
    const std::string strOutput = BuildOutputText(pApp->pkMainFrame, &pOutput);
    ASSERT_NE(pOutput, nullptr);
    EXPECT_EQ(strOutput.find(" : failed"), std::string::npos) << strOutput;
    EXPECT_NE(strOutput.find(" 0 failed\r\n"), std::string::npos) << strOutput;
    const std::string strWinC = m_dir.File("src/winc");
    for (const char* pszFile :
         {"OrderService.idl", "OrderService.h", "OrderService.cpp", "OrderService.rgs", "OrderService.rc",
          "OrderService.def", "OrderService.tlb", "OrderServiceCOM.h", "OrderServiceCOM_i.c"})
        EXPECT_TRUE(fs::is_regular_file(strWinC + "/" + pszFile)) << pszFile;
    const std::string strLibrary = strWinC + "/Release/OrderService.so";
    ASSERT_TRUE(fs::is_regular_file(strLibrary)) << strOutput;
    const std::string strSymbols = TarnCommandOutput("nm -D --defined-only " + Quoted(strLibrary) + " 2>&1");
    for (const char* pszEntry : {"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer", "DllUnregisterServer"})
        EXPECT_NE(strSymbols.find(std::string(" T ") + pszEntry + "\n"), std::string::npos) << pszEntry << strSymbols;
    EXPECT_NE(TarnCommandOutput("readelf -h " + Quoted(strLibrary) + " 2>&1").find("DYN"), std::string::npos);
    // The resource script was compiled with its registrar script.
    EXPECT_TRUE(fs::is_regular_file(strWinC + "/Release/OrderService.res"));
    QApplication::processEvents();
    pOutput->Handle()->resize(900, 240);
    QApplication::processEvents();
    EXPECT_TRUE(pOutput->Handle()->grab().save(QString::fromStdString(TarnPictureDir() + "/com-connector-built.png")));

    // An IDL that widl refuses fails the connector's target with widl's message, and its library
    // is not linked again.
    const auto tLibrary = fs::last_write_time(strLibrary);
    std::string strIdl = ReadFileBytes(strWinC + "/OrderService.idl");
    const size_t iAt = strIdl.find("HRESULT PriceLine (");
    ASSERT_NE(iAt, std::string::npos);
    strIdl.insert(iAt, "[in] NOSUCHTYPE x;\n");
    WriteFileBytes(strWinC + "/OrderService.idl", strIdl);
    const int nBefore = CountStoredMessages(*pApp, "Order Service");
    pList->ReloadIfStale();
    pService = nullptr;
    for (JnBoxEntry* p : pList->rkGetTreeBox().rkGetTree())
        if (std::strcmp(p->pszGetName(), "Order Service") == 0) pService = p;
    ASSERT_NE(pService, nullptr);
    JnContainer<JnBoxEntry> again;
    again.AddToTail(pService);
    pList->rkGetTreeBox().SelectMulti(again);
    pList->rkGetTreeBox().SetCurrentSelected(pService);
    pList->ReInitMenu();
    ui.Message("object(s) will be compiled and built.", IDYES);
    MenuCommandEvt build(kCmdGenListBuild, 0);
    pList->Dispatch(build);
    EXPECT_EQ(ui.Pending(), 0);
    const auto tEnd2 = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (std::chrono::steady_clock::now() < tEnd2 &&
           (fOwnBuildManagerBusy() || CountStoredMessages(*pApp, "Order Service") == nBefore)) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    QApplication::processEvents();
    const std::string strFailed = BuildOutputText(pApp->pkMainFrame);
    EXPECT_NE(strFailed.find(" : failed"), std::string::npos) << strFailed;
    EXPECT_NE(strFailed.find("OrderService.idl"), std::string::npos) << strFailed;
    EXPECT_EQ(fs::last_write_time(strLibrary), tLibrary);
    pApp->ExitInstance();
}

TEST_F(LocalBuildSampleTest, CancelStopsTheCompilerAndLeavesNoOutputNorWorkspace)
{
    // A compiler first on PATH that writes its pid and half an object, then sleeps.
    const std::string strBin = m_dir.File("fakebin");
    fs::create_directories(strBin);
    const std::string strPids = m_dir.File("pids"), strOutputs = m_dir.File("outputs");
    WriteFileBytes(strBin + "/g++", "#!/bin/sh\n"
                                    "out=$(awk 'p==\"-o\"{print; exit} {p=$0}' \"${1#@}\")\n"
                                    "echo \"$out\" >> " +
                                        Quoted(strOutputs) +
                                        "\n"
                                        "echo $$ >> " +
                                        Quoted(strPids) +
                                        "\n"
                                        "printf half > \"$out\"\n"
                                        "exec sleep 60\n");
    fs::permissions(strBin + "/g++", fs::perms::owner_all);
    const std::string strPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (strBin + ":" + strPath).c_str(), 1);

    ScriptedUi ui;
    SetDefault("Build", "Filter", 0);
    SetDefault("Build", "Confirm", 1);
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinGenList* pList = OpenGenListByCommand(pApp->pkMainFrame);
    ASSERT_NE(pList, nullptr);
    // The build marked the entries: the list reloads before it takes the selection.
    pList->ReloadIfStale();
    JnBoxEntry* pOrderEntry = nullptr;
    for (JnBoxEntry* p : pList->rkGetTreeBox().rkGetTree())
        if (std::strcmp(p->pszGetName(), "Order Entry") == 0) pOrderEntry = p;
    ASSERT_NE(pOrderEntry, nullptr);
    JnContainer<JnBoxEntry> one;
    one.AddToTail(pOrderEntry);
    pList->rkGetTreeBox().SelectMulti(one);
    pList->rkGetTreeBox().SetCurrentSelected(pOrderEntry);
    pList->ReInitMenu();
    ui.Message("object(s) will be generated.", IDYES);
    ui.Message("object(s) will be compiled and built.", IDYES);
    // The DDS table goes to the AS/400, which this computer has not got.
    ui.Message("object(s) will be submitted for remote compilation.", IDNO);
    // The Java and C# builds of "Check Stock" and "Quote Order" are declined.
    ui.Message("object(s) will be compiled and built.", IDNO);
    ui.Message("selected C# object(s) require compilation.", IDNO);
    MenuCommandEvt run(kCmdGenListGenerateAndBuild, 0);
    pList->Dispatch(run);
    auto WaitFor = [](const std::function<bool()>& fnDone, std::chrono::seconds tLimit) {
        const auto tEnd = std::chrono::steady_clock::now() + tLimit;
        while (!fnDone() && std::chrono::steady_clock::now() < tEnd) {
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return fnDone();
    };
    ASSERT_TRUE(WaitFor([&] { return !ReadFileBytes(strPids).empty(); }, std::chrono::seconds(60)));
    const pid_t pid = static_cast<pid_t>(std::stoi(ReadFileBytes(strPids)));
    // The status window has taken up the build: "Compile", counting the targets, and Cancel.
    JnGenStatWin* pStatus = pkGetGenStatWin();
    ASSERT_NE(pStatus, nullptr);
    auto StatusText = [&](int iId) { return std::string(pStatus->GetControl(iId)->GetText().c_str()); };
    ASSERT_TRUE(WaitFor([&] { return !pStatus->m_fFinished; }, std::chrono::seconds(10)));
    EXPECT_EQ(StatusText(kCtlGenStatusText), "Compile");
    // The panels' script checks run no C++ compiler: they may have ended already.
    const std::string strObjects = StatusText(kCtlGenStatusObjects);
    bool fCounted = false;
    for (int nDone = 0; nDone <= kPanels + 1; ++nDone)
        fCounted |= strObjects == std::to_string(nDone) + " of " + std::to_string(kTargets);
    EXPECT_TRUE(fCounted) << strObjects;
    EXPECT_EQ(StatusText(IDOK), "Cancel");
    pStatus->Cancelled();
    EXPECT_EQ(pkGetGenStatWin(), pStatus);
    EXPECT_TRUE(WaitFor([&] { return kill(pid, 0) != 0; }, std::chrono::seconds(5)));
    ASSERT_TRUE(WaitFor([&] { return !fOwnBuildManagerBusy() && CountStoredMessages(*pApp, "cancelled") > 0; },
                        std::chrono::seconds(30)));
    setenv("PATH", strPath.c_str(), 1);
    std::string strOutput = ReadFileBytes(strOutputs);
    while (!strOutput.empty() && strOutput.back() == '\n') strOutput.pop_back();
    EXPECT_FALSE(strOutput.empty());
    EXPECT_FALSE(fs::exists(strOutput)) << strOutput;
    EXPECT_FALSE(fWorkspaceLeft(m_dir.File("src/winc")));
    // Only the help topic's check, which ran before the compiles.
    EXPECT_EQ(CountStoredMessages(*pApp, "was built"), kTopics);
    EXPECT_EQ(CountStoredMessages(*pApp, "was not built. The build was cancelled."), kTargets);
    pOrderEntry = nullptr;
    for (JnBoxEntry* p : pList->rkGetTreeBox().rkGetTree())
        if (std::strcmp(p->pszGetName(), "Order Entry") == 0) pOrderEntry = p;
    ASSERT_NE(pOrderEntry, nullptr);
    if (!pOrderEntry->rkGetNextLevel().iGetLength()) pList->rkGetTreeBox().ExpandBranch(pOrderEntry);
    for (JnBoxEntry* p : pOrderEntry->rkGetNextLevel())
        if (std::strstr(p->pszGetName(), "(WinC)")) {
            EXPECT_EQ(static_cast<JnGenTreeBoxEntry*>(p)->iGetStatusIcon(), 63) << p->pszGetName();
        }
    const std::string strWindow = BuildOutputText(pApp->pkMainFrame);
    EXPECT_NE(strWindow.find(" : failed\r\nThe build was cancelled."), std::string::npos) << strWindow;
    EXPECT_NE(strWindow.find("Interrupted\r\n"), std::string::npos) << strWindow;
    QApplication::processEvents();
    EXPECT_TRUE(pStatus->m_fFinished);
    EXPECT_EQ(StatusText(kCtlGenStatusText), "Interrupted");
    EXPECT_EQ(StatusText(IDOK), "OK");
    CloseGenStatus();
    pApp->ExitInstance();
}

TEST_F(LocalBuildSampleTest, TwoJobsOverlapTwoCompilesAfterTheHeaderAndTheArchiveComesBeforeTheLinks)
{
    // A compiler first on PATH that logs when each output starts and ends.
    const std::string strBin = m_dir.File("fakebin");
    fs::create_directories(strBin);
    const std::string strTimes = m_dir.File("times");
    WriteFileBytes(strBin + "/g++", "#!/bin/sh\n"
                                    "out=$(awk 'p==\"-o\"{print; exit} {p=$0}' \"${1#@}\")\n"
                                    "dep=$(awk 'p==\"-MF\"{print; exit} {p=$0}' \"${1#@}\")\n"
                                    "echo \"start $(date +%s%N) $out\" >> " +
                                        Quoted(strTimes) +
                                        "\n"
                                        "sleep 0.5\n"
                                        "printf obj > \"$out\"\n"
                                        "[ -n \"$dep\" ] && echo \"$out:\" > \"$dep\"\n"
                                        "echo \"end $(date +%s%N) $out\" >> " +
                                        Quoted(strTimes) + "\n");
    fs::permissions(strBin + "/g++", fs::perms::owner_all);
    const std::string strPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (strBin + ":" + strPath).c_str(), 1);
    SetDefault("Build", "Jobs", 2);
    Batch("genbuild");
    setenv("PATH", strPath.c_str(), 1);

    struct Step {
        int64_t tStart = 0, tEnd = 0;
    };
    std::map<std::string, Step> steps;
    std::istringstream in(ReadFileBytes(strTimes));
    std::string strWhat, strOut;
    int64_t t = 0;
    while (in >> strWhat >> t >> strOut) (strWhat == "start" ? steps[strOut].tStart : steps[strOut].tEnd) = t;
    const std::string strRelease = m_dir.File("src/winc/Release/");
    const Step header = steps[strRelease + "rywafx.h.gch"];
    ASSERT_GT(header.tEnd, 0) << ReadFileBytes(strTimes);
    std::vector<Step> compiles, links;
    for (const auto& [strOutput, step] : steps) {
        if (fs::path(strOutput).extension() == ".o") compiles.push_back(step);
        if (fs::path(strOutput).extension() == ".so") links.push_back(step);
    }
    ASSERT_GE(compiles.size(), 3u);
    ASSERT_FALSE(links.empty());
    int nOverlapping = 0;
    for (size_t i = 0; i < compiles.size(); ++i) {
        EXPECT_GE(compiles[i].tStart, header.tEnd);
        for (size_t j = i + 1; j < compiles.size(); ++j)
            if (compiles[i].tStart < compiles[j].tEnd && compiles[j].tStart < compiles[i].tEnd) ++nOverlapping;
    }
    EXPECT_GE(nOverlapping, 1);
    // Never more than two at once.
    for (const Step& a : compiles) {
        int nAtOnce = 0;
        for (const Step& b : compiles)
            if (b.tStart <= a.tStart && a.tStart < b.tEnd) ++nAtOnce;
        EXPECT_LE(nAtOnce, 2);
    }
    const auto tArchive = fs::last_write_time(strRelease + "libRY_ORDERS.a");
    for (const Step& link : links) {
        const auto tLinkStart = std::chrono::file_clock::from_sys(
            std::chrono::sys_time<std::chrono::nanoseconds>(std::chrono::nanoseconds(link.tStart)));
        EXPECT_LE(tArchive, tLinkStart);
    }
}

// Generate and build compiles each function under ninja as its source is whole, while the later
// ones are generated: a build file of its own runs before the request's, every object is
// compiled once (the build finds those compiled ahead up to date), and that file is gone after.
TEST_F(LocalBuildSampleTest, GenerateAndBuildCompilesEachFunctionOnceAndAheadOfTheBuild)
{
    const std::string strBin = m_dir.File("fakebin");
    fs::create_directories(strBin);
    const std::string strCompiles = m_dir.File("compiles");
    const std::string strRuns = m_dir.File("runs");
    WriteFileBytes(strBin + "/g++", "#!/bin/sh\n"
                                    "out=$(awk 'p==\"-o\"{print; exit} {p=$0}' \"${1#@}\")\n"
                                    "dep=$(awk 'p==\"-MF\"{print; exit} {p=$0}' \"${1#@}\")\n"
                                    "echo \"$out\" >> " +
                                        Quoted(strCompiles) +
                                        "\n"
                                        "printf obj > \"$out\"\n"
                                        "[ -n \"$dep\" ] && echo \"$out:\" > \"$dep\"\n"
                                        "exit 0\n");
    const std::string strNinja = TarnCommandOutput("command -v ninja | tr -d '\\n'");
    ASSERT_FALSE(strNinja.empty());
    WriteFileBytes(strBin + "/ninja", "#!/bin/sh\n[ \"$1\" = -C ] && [ \"$3\" = -f ] && echo \"$4\" >> " +
                                          Quoted(strRuns) + "\nexec " + Quoted(strNinja) + " \"$@\"\n");
    fs::permissions(strBin + "/g++", fs::perms::owner_all);
    fs::permissions(strBin + "/ninja", fs::perms::owner_all);
    const std::string strPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (strBin + ":" + strPath).c_str(), 1);
    SetDefault("Build", "Jobs", 2);
    Batch("genbuild");
    setenv("PATH", strPath.c_str(), 1);
    EXPECT_EQ(iCount(Log(), "was not built"), 0) << Log();

    const std::string strRelease = m_dir.File("src/winc/Release/");
    const std::string strRunList = ReadFileBytes(strRuns);
    const size_t iEarly = strRunList.find(strRelease + "early.ninja\n");
    ASSERT_NE(iEarly, std::string::npos) << strRunList;
    EXPECT_LT(iEarly, strRunList.find("/request.ninja\n")) << strRunList;
    EXPECT_FALSE(fs::exists(strRelease + "early.ninja"));
    std::map<std::string, int> compiled;
    std::istringstream in(ReadFileBytes(strCompiles));
    for (std::string strOut; std::getline(in, strOut);) ++compiled[strOut];
    for (const std::string& strName : Sources(m_dir.File("src/winc")))
        EXPECT_EQ(compiled[strRelease + strName + ".o"], 1) << strName;
    for (const auto& [strOut, n] : compiled) EXPECT_EQ(n, 1) << strOut;
}

// Run on the sample's internal "Price Line" after a generate-and-build: the launcher is started
// on the function's own library in its folder, with the inputs the user wrote into the source
// folder's runtime settings, and when it ends the build output window shows the run's message
// log, with the outputs, and its exit code.
TEST_F(LocalBuildSampleTest, RunOnPriceLineShowsItsLogAndExitCodeInTheBuildOutputWindow)
{
    Batch("genbuild");
    ASSERT_TRUE(fs::exists(m_dir.File("src/winc/Release/PriceLine.so")));
    ScriptedUi ui;
    SetDefault("Build", "Filter", 0);
    auto pApp = MakeApp({m_dir.File("ORDERS.RMC")});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinGenList* pList = OpenGenListByCommand(pApp->pkMainFrame);
    ASSERT_NE(pList, nullptr);
    // The build marked the entries: the list reloads before it takes the selection.
    pList->ReloadIfStale();
    JnBoxEntry* pOrderEntry = nullptr;
    for (JnBoxEntry* p : pList->rkGetTreeBox().rkGetTree())
        if (std::strcmp(p->pszGetName(), "Order Entry") == 0) pOrderEntry = p;
    ASSERT_NE(pOrderEntry, nullptr);
    if (!pOrderEntry->rkGetNextLevel().iGetLength()) pList->rkGetTreeBox().ExpandBranch(pOrderEntry);
    JnBoxEntry* pPrice = nullptr;
    for (JnBoxEntry* p : pOrderEntry->rkGetNextLevel())
        if (std::strncmp(p->pszGetName(), "Price Line (WinC)", 17) == 0) pPrice = p;
    ASSERT_NE(pPrice, nullptr);
    JnContainer<JnBoxEntry> one;
    one.AddToTail(pPrice);
    pList->rkGetTreeBox().SelectMulti(one);
    pList->rkGetTreeBox().SetCurrentSelected(pPrice);
    pList->ReInitMenu();
    ASSERT_TRUE(pList->GetMenu()->isEnabled(kCmdGenRun));
    // The program's folder has no runtime settings: Run copies the source folder's there.
    fs::remove(m_dir.File("src/winc/Release/RYSYRT.INI"));
    WriteFileBytes(m_dir.File("src/winc/RYSYRT.INI"),
                   "[Runtime]\nMessage Log=RYMSG.LOG\n[Input Price Line]\nQuantity.Quantity=3\n"
                   "Unit Price.Unit Price=2.50\n");
    ui.Process("ryexe32");
    MenuCommandEvt run(kCmdGenRun, 0);
    pList->Dispatch(run);
    EXPECT_EQ(ui.Pending(), 0);
    ASSERT_EQ(ui.processArguments.size(), 1u);
    ASSERT_EQ(ui.processEnded.size(), 1u);
    EXPECT_EQ(ui.processDirs[0], m_dir.File("src/winc/Release"));
    ASSERT_FALSE(ui.processArguments[0].empty());
    EXPECT_EQ(ui.processArguments[0][0], m_dir.File("src/winc/Release/PriceLine.so"));
    // The command Run gave, run for real in its folder.
    std::string strCommand =
        "cd " + Quoted(ui.processDirs[0]) + " && " + Quoted(std::string(RyGetProgramDir()) + "/bin/ryexe32");
    for (const std::string& str : ui.processArguments[0]) strCommand += " " + Quoted(str);
    const std::string strRun = TarnCommandOutput(strCommand + " 2>&1; echo \"exit $?\"");
    const int iExit = std::atoi(strRun.substr(strRun.rfind("exit ") + 5).c_str());
    EXPECT_EQ(iExit, 0) << strRun;
    ui.processEnded[0](iExit);
    RyShellBuild* pOutput = nullptr;
    const std::string strOutput = BuildOutputText(pApp->pkMainFrame, &pOutput);
    ASSERT_NE(pOutput, nullptr);
    EXPECT_TRUE(pOutput->IsFinished());
    EXPECT_NE(strOutput.find("Price Line ended with exit code 0.\r\n"), std::string::npos) << strOutput;
    EXPECT_NE(strOutput.find("Output Price Line: Line Amount.Line Amount=45.00"), std::string::npos) << strOutput;
    EXPECT_EQ(strOutput.find("E-RT"), std::string::npos) << strOutput;
    QApplication::processEvents();
    EXPECT_TRUE(pOutput->Handle()->grab().save(QString::fromStdString(TarnPictureDir() + "/run-price-line.png")));
    pApp->ExitInstance();
}

TEST_F(LocalBuildSampleTest, CreateExeLinksAProgramOfTheFunctionThatRunsAndEndsWithZero)
{
    ScriptedUi ui;
    SetDefault("Build", "Filter", 0);
    SetDefault("Build", "Confirm", 1);
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinGenList* pList = OpenGenListByCommand(pApp->pkMainFrame);
    ASSERT_NE(pList, nullptr);
    // The list reloads when a run ends: the entry is found and selected each time.
    auto Select = [&] {
        pList->ReInitMenu();
        JnBoxEntry* pOrderEntry = nullptr;
        for (JnBoxEntry* p : pList->rkGetTreeBox().rkGetTree())
            if (std::strcmp(p->pszGetName(), "Order Entry") == 0) pOrderEntry = p;
        if (!pOrderEntry) return false;
        if (!pOrderEntry->rkGetNextLevel().iGetLength()) pList->rkGetTreeBox().ExpandBranch(pOrderEntry);
        JnBoxEntry* pSummary = nullptr;
        for (JnBoxEntry* p : pOrderEntry->rkGetNextLevel())
            if (std::strncmp(p->pszGetName(), "Order Summary (WinC)", 20) == 0) pSummary = p;
        if (!pSummary) return false;
        JnContainer<JnBoxEntry> one;
        one.AddToTail(pSummary);
        pList->rkGetTreeBox().SelectMulti(one);
        pList->rkGetTreeBox().SetCurrentSelected(pSummary);
        pList->ReInitMenu();
        return true;
    };
    ASSERT_TRUE(Select());
    ui.Message("1 object(s) will be generated.", IDYES);
    MenuCommandEvt generate(kCmdGenListGenerate, 0);
    pList->Dispatch(generate);
    CloseGenStatus();
    ASSERT_TRUE(Select());
    // View Source offers the generated files; the dialog is drawn, then cancelled.
    ASSERT_TRUE(pList->GetMenu()->isEnabled(kCmdGenViewSource));
    int nOffered = 0;
    std::string strOffered;
    ui.Dialog(kDlgSourceFiles, [&](RyDialogDriver& d) {
        nOffered = d.Count(kCtlSourceFilesList);
        for (int i = 0; i < nOffered; ++i) strOffered += d.ItemText(kCtlSourceFilesList, i).str() + "\n";
        EXPECT_TRUE(d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/view-source.png")));
        d.Press(IDCANCEL);
    });
    MenuCommandEvt view(kCmdGenViewSource, 0);
    pList->Dispatch(view);
    EXPECT_GE(nOffered, 2);
    // Its generated source and header, as they lie in the copy's source folder.
    for (const char* pszFile : {"/src/winc/OrderSummary.cpp\n", "/src/winc/OrderSummary.h\n"})
        EXPECT_NE(strOffered.find(pszFile), std::string::npos) << pszFile << strOffered;
    ASSERT_TRUE(Select());
    ASSERT_TRUE(pList->GetMenu()->isEnabled(kCmdGenCreateExe));
    ui.Message("1 object(s) will be compiled and built.", IDYES);
    MenuCommandEvt exe(kCmdGenCreateExe, 0);
    pList->Dispatch(exe);
    EXPECT_EQ(ui.Pending(), 0);
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (std::chrono::steady_clock::now() < tEnd &&
           (fOwnBuildManagerBusy() || CountStoredMessages(*pApp, "built") == 0)) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    QApplication::processEvents();
    EXPECT_EQ(CountStoredMessages(*pApp, "was not built"), 0);
    CloseGenStatus();
    pApp->ExitInstance();
    // The program: the run time's main calls the function's entry, and nothing is left undefined.
    const std::string strProgram = m_dir.File("src/winc/Release/OrderSummary");
    ASSERT_TRUE(fs::exists(strProgram));
    EXPECT_NE(TarnCommandOutput("readelf -h " + Quoted(strProgram) + " 2>&1").find("ELF64"), std::string::npos);
    EXPECT_EQ(TarnCommandOutput(Quoted(strProgram) + " </dev/null; echo \"ended $?\""), "ended 0\n");
}

namespace {
// A line into the sample's own "32-bit Options" section of its build file.
void AddBuildOption(const std::string& strBuildFile, const std::string& strLine)
{
    std::string strBuild = ReadFileBytes(strBuildFile);
    const size_t iOptions = strBuild.find("[32-bit Options]\n");
    ASSERT_NE(iOptions, std::string::npos);
    strBuild.insert(iOptions + 17, strLine + "\n");
    WriteFileBytes(strBuildFile, strBuild);
}

// The summary's lines, in order.
std::vector<std::string> Lines(const std::string& strText)
{
    std::vector<std::string> lines;
    std::istringstream in(strText);
    for (std::string strLine; std::getline(in, strLine);) lines.push_back(strLine);
    return lines;
}
} // namespace

// A workspace per target: the make's requests go to the build manager as one graph, so the
// compiles of several workspaces run side by side; each target's message comes once, and the
// summary holds them in the order of one workspace's build.
TEST_F(LocalBuildSampleTest, AMakeOfManyWorkspacesBuildsAsOneGraphAndReportsEachWorkspaceInOrder)
{
    Batch("genbuild");
    const std::string strWinC = m_dir.File("src/winc");
    const std::vector<std::string> oneWorkspace = Lines(ReadFileBytes(strWinC + "/ORDERS.ryl"));
    ASSERT_EQ(oneWorkspace.size(), static_cast<size_t>(kTargets));

    AddBuildOption(m_dir.File("ORDERS.bld"), "Workspace Size=1");
    AddBuildOption(m_dir.File("ORDERS.bld"), "ForceBuild=1");
    // A compiler first on PATH that logs when each output starts and ends.
    const std::string strBin = m_dir.File("fakebin");
    fs::create_directories(strBin);
    const std::string strTimes = m_dir.File("times");
    WriteFileBytes(strBin + "/g++", "#!/bin/sh\n"
                                    "out=$(awk 'p==\"-o\"{print; exit} {p=$0}' \"${1#@}\")\n"
                                    "dep=$(awk 'p==\"-MF\"{print; exit} {p=$0}' \"${1#@}\")\n"
                                    "echo \"start $(date +%s%N) $out\" >> " +
                                        Quoted(strTimes) +
                                        "\n"
                                        "sleep 0.4\n"
                                        "printf obj > \"$out\"\n"
                                        "[ -n \"$dep\" ] && echo \"$out:\" > \"$dep\"\n"
                                        "echo \"end $(date +%s%N) $out\" >> " +
                                        Quoted(strTimes) + "\n");
    fs::permissions(strBin + "/g++", fs::perms::owner_all);
    const std::string strPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (strBin + ":" + strPath).c_str(), 1);
    SetDefault("Build", "Jobs", 4);
    Batch("build");
    setenv("PATH", strPath.c_str(), 1);

    // A workspace holds one target, whose one compile comes before its link: three compiles
    // at once are of three workspaces.
    struct Step {
        int64_t tStart = 0, tEnd = 0;
    };
    std::map<std::string, Step> steps;
    std::istringstream in(ReadFileBytes(strTimes));
    std::string strWhat, strOut;
    int64_t t = 0;
    while (in >> strWhat >> t >> strOut) (strWhat == "start" ? steps[strOut].tStart : steps[strOut].tEnd) = t;
    std::vector<Step> compiles;
    for (const auto& [strOutput, step] : steps)
        if (fs::path(strOutput).extension() == ".o") compiles.push_back(step);
    ASSERT_GE(compiles.size(), static_cast<size_t>(kFunctions));
    int nMostAtOnce = 0;
    for (const Step& a : compiles) {
        int nAtOnce = 0;
        for (const Step& b : compiles)
            if (b.tStart <= a.tStart && a.tStart < b.tEnd) ++nAtOnce;
        nMostAtOnce = std::max(nMostAtOnce, nAtOnce);
    }
    EXPECT_GE(nMostAtOnce, 3) << ReadFileBytes(strTimes);
    EXPECT_LE(nMostAtOnce, 4);

    const std::string strLog = Log();
    EXPECT_EQ(iCount(strLog, "was not built"), 0) << strLog;
    for (const char* pszName : {"Price Line(S", "List Order Fields(S", "Order Summary(S", "_ORDERS Precompiled Header"})
        EXPECT_EQ(iCount(strLog, std::string(pszName)), 1) << pszName;
    EXPECT_EQ(Lines(ReadFileBytes(strWinC + "/ORDERS.ryl")), oneWorkspace);
    EXPECT_FALSE(fWorkspaceLeft(strWinC));
    // Each target's list file its own message.
    for (const auto& entry : fs::directory_iterator(strWinC + "/Release")) {
        if (entry.path().extension() != ".lst" || entry.path().stem() == "ORDERINGtpc") continue;
        const std::vector<std::string> list = Lines(ReadFileBytes(entry.path().string()));
        ASSERT_EQ(list.size(), 1u) << entry.path();
        EXPECT_NE(std::find(oneWorkspace.begin(), oneWorkspace.end(), list[0]), oneWorkspace.end()) << list[0];
    }
}

// A workspace per target, built as one graph: a broken external function and a broken internal
// one (a member of the model's archive) fail their own targets with the compiler's message, and
// Check Order, which calls the internal one, fails its link; every other workspace's targets are
// built, the archive with the members that compiled.
TEST_F(LocalBuildSampleTest, AFailingWorkspaceOfOneGraphFailsOnlyItsOwnTargets)
{
    Batch("gen");
    AddBuildOption(m_dir.File("ORDERS.bld"), "Workspace Size=1");
    for (const char* pszSource : {"src/winc/OrderSummary.cpp", "src/winc/PriceLine.cpp"}) {
        const std::string strSource = m_dir.File(pszSource);
        ASSERT_TRUE(fs::exists(strSource)) << strSource;
        WriteFileBytes(strSource, ReadFileBytes(strSource) + "\n#error broken\n");
    }
    Batch("build");
    const std::string strLog = Log();
    for (const char* pszName : {"Order Summary(S", "Price Line(S"}) {
        const size_t iFailed = strLog.find(pszName);
        ASSERT_NE(iFailed, std::string::npos) << strLog;
        const std::string strLine =
            strLog.substr(0, strLog.find('\n', iFailed)).substr(strLog.rfind('\n', iFailed) + 1);
        EXPECT_NE(strLine.find("12225"), std::string::npos) << strLine;
        EXPECT_NE(strLine.find("#error broken"), std::string::npos) << strLine;
        EXPECT_EQ(iCount(strLog, pszName), 1) << pszName;
    }
    const size_t iCaller = strLog.find("Check Order(S");
    ASSERT_NE(iCaller, std::string::npos) << strLog;
    const std::string strCaller = strLog.substr(0, strLog.find('\n', iCaller)).substr(strLog.rfind('\n', iCaller) + 1);
    EXPECT_NE(strCaller.find("was not built"), std::string::npos) << strCaller;
    EXPECT_NE(strCaller.find("undefined reference"), std::string::npos) << strCaller;
    EXPECT_EQ(iCount(strLog, "was not built"), 3) << strLog;
    EXPECT_EQ(iCount(strLog, "was built"), kTargets - 3 + kTopics) << strLog;
    const std::string strOut = m_dir.File("src/winc/Release/");
    EXPECT_FALSE(fs::exists(strOut + "OrderSummary.so"));
    EXPECT_FALSE(fs::exists(strOut + "PriceLine.so"));
    const std::string strMembers = TarnCommandOutput("ar t " + Quoted(strOut + "libRY_ORDERS.a"));
    EXPECT_EQ(strMembers.find("PriceLine.o"), std::string::npos) << strMembers;
    EXPECT_NE(strMembers.find(".o"), std::string::npos) << strMembers;
    EXPECT_EQ(iCount(ReadFileBytes(m_dir.File("src/winc/ORDERS.ryl")), "\n"), kTargets);
}

// The window queues the make's requests as one entry: with a workspace per three targets they
// are built as one graph on the manager's thread, every target is marked built once, the status
// window counts them all, and each workspace has its own build output window.
TEST_F(LocalBuildSampleTest, GenerateAndBuildInTheProgramQueuesTheMakesWorkspacesAsOneBuild)
{
    AddBuildOption(m_dir.File("ORDERS.bld"), "Workspace Size=3");
    ScriptedUi ui;
    SetDefault("Build", "Filter", 0);
    SetDefault("Build", "Confirm", 1);
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinGenList* pList = OpenGenListByCommand(pApp->pkMainFrame);
    ASSERT_NE(pList, nullptr);
    // The build marked the entries: the list reloads before it takes the selection.
    pList->ReloadIfStale();
    JnBoxEntry* pOrderEntry = nullptr;
    for (JnBoxEntry* p : pList->rkGetTreeBox().rkGetTree())
        if (std::strcmp(p->pszGetName(), "Order Entry") == 0) pOrderEntry = p;
    ASSERT_NE(pOrderEntry, nullptr);
    JnContainer<JnBoxEntry> one;
    one.AddToTail(pOrderEntry);
    pList->rkGetTreeBox().SelectMulti(one);
    pList->rkGetTreeBox().SetCurrentSelected(pOrderEntry);
    pList->ReInitMenu();
    ui.Message("object(s) will be generated.", IDYES);
    ui.Message("object(s) will be compiled and built.", IDYES);
    // The DDS table goes to the AS/400, which this computer has not got.
    ui.Message("object(s) will be submitted for remote compilation.", IDNO);
    // The Java and C# builds of "Check Stock" and "Quote Order" are declined.
    ui.Message("object(s) will be compiled and built.", IDNO);
    ui.Message("selected C# object(s) require compilation.", IDNO);
    MenuCommandEvt run(kCmdGenListGenerateAndBuild, 0);
    pList->Dispatch(run);
    EXPECT_EQ(ui.Pending(), 0);
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (std::chrono::steady_clock::now() < tEnd &&
           (fOwnBuildManagerBusy() || CountStoredMessages(*pApp, "was built") < kTargets + kTopics)) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    QApplication::processEvents();
    EXPECT_EQ(CountStoredMessages(*pApp, "was built"), kTargets + kTopics);
    // The declined Java and C# builds log nothing.
    EXPECT_EQ(CountStoredMessages(*pApp, "was not built"), 0);
    for (const char* pszName : {"Price Line(S", "List Order Fields(S", "Order Summary(S"})
        EXPECT_EQ(CountStoredMessages(*pApp, pszName), 1) << pszName;
    JnGenStatWin* pStatus = pkGetGenStatWin();
    ASSERT_NE(pStatus, nullptr);
    EXPECT_TRUE(pStatus->m_fFinished);
    EXPECT_EQ(std::string(pStatus->GetControl(kCtlGenStatusObjects)->GetText().c_str()),
              std::to_string(kTargets) + " of " + std::to_string(kTargets));
    CloseGenStatus();
    // A window per workspace (the topic's too), whose counts add up to the targets.
    int nWindows = 0, nBuilt = 0;
    for (JnWinMDIChild* p : pApp->pkMainFrame->rkGetChildWindows())
        if (auto* pOutput = dynamic_cast<RyShellBuild*>(p)) {
            const std::string strText = pOutput->GetOutputText().str();
            EXPECT_EQ(strText.find(" : failed"), std::string::npos) << strText;
            const int nLines = iCount(strText, " : built\r\n");
            ++nWindows;
            nBuilt += nLines;
            EXPECT_NE(strText.find(std::to_string(nLines) + " built, 0 failed\r\n"), std::string::npos) << strText;
        }
    EXPECT_GE(nWindows, (kTargets - kHeirTargets) / 3 + kTopics);
    EXPECT_EQ(nBuilt, kTargets + kTopics);
    pApp->ExitInstance();
}

namespace {
// The sample's function of the name; null for none.
JnObj* SampleFunction(const char* pszName)
{
    for (JnObj* p : pk_TYPE_Function->Objects().Elements())
        if (p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

// The generate-and-build list's entries of the functions under "Order Entry" selected, and
// Generate and Build run on them; 0 when the build did not end in three minutes.
int fGenerateAndBuild(JnProgramApp& app, JnWinGenList* pList, const std::vector<std::string>& names,
                      const char* pszLast)
{
    // The build marked the entries: the list reloads before it takes the selection.
    pList->ReloadIfStale();
    JnBoxEntry* pOrderEntry = nullptr;
    for (JnBoxEntry* p : pList->rkGetTreeBox().rkGetTree())
        if (std::strcmp(p->pszGetName(), "Order Entry") == 0) pOrderEntry = p;
    if (!pOrderEntry) return 0;
    JnContainer<JnBoxEntry> chosen;
    if (names.empty()) {
        chosen.AddToTail(pOrderEntry);
    } else {
        if (!pOrderEntry->rkGetNextLevel().iGetLength()) pList->rkGetTreeBox().ExpandBranch(pOrderEntry);
        for (JnBoxEntry* p : pOrderEntry->rkGetNextLevel())
            for (const std::string& strName : names)
                if (std::string(p->pszGetName()).rfind(strName + " (WinC)", 0) == 0) chosen.AddToTail(p);
        if (chosen.iGetLength() != static_cast<int>(names.size())) return 0;
    }
    // Only these: the earlier selection is cleared.
    if (BaseListBox* pBox = pList->rkGetTreeBox().pBoxData()->pListBox)
        for (int i = 0; i < pBox->GetCount(); ++i) static_cast<ListBox*>(pBox)->SetSel(i, 0);
    // The current entry first: making an entry current selects it alone.
    pList->rkGetTreeBox().SetCurrentSelected(chosen.PeekHead());
    pList->rkGetTreeBox().SelectMulti(chosen);
    pList->ReInitMenu();
    ScriptedUi ui;
    ui.Message("object(s) will be generated.", IDYES);
    ui.Message("object(s) will be compiled and built.", IDYES);
    if (names.empty()) {
        ui.Message("object(s) will be submitted for remote compilation.", IDNO);
        // The Java and C# builds of "Check Stock" and "Quote Order" are declined.
        ui.Message("object(s) will be compiled and built.", IDNO);
        ui.Message("selected C# object(s) require compilation.", IDNO);
    }
    const int nBefore = CountStoredMessages(app, pszLast);
    MenuCommandEvt run(kCmdGenListGenerateAndBuild, 0);
    pList->Dispatch(run);
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (std::chrono::steady_clock::now() < tEnd &&
           (fOwnBuildManagerBusy() || CountStoredMessages(app, pszLast) == nBefore)) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    QApplication::processEvents();
    return ui.Pending() == 0 && CountStoredMessages(app, pszLast) > nBefore;
}
} // namespace

// An external function whose diagram calls an internal one, built alone after the whole model
// was built: its link finds the internal function in the model's archive of the earlier build,
// also when the build makes members of its own, when it builds them again (ForceBuild), and
// when another workspace of the request makes them.
TEST_F(LocalBuildSampleTest, AnExternalFunctionBuiltAloneLinksTheInternalFunctionsItCallsFromTheModelsArchive)
{
    SetDefault("Build", "Filter", 0);
    SetDefault("Build", "Confirm", 1);
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    // Order Summary (external) calls Price Line (internal), and nothing else.
    {
        JnObj* pCaller = SampleFunction("Order Summary");
        JnObj* pCalled = SampleFunction("Price Line");
        ASSERT_TRUE(pCaller && pCalled);
        JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pCaller, nullptr, 0, pCaller);
        if (RyVariableStore* pStore = pkRyGetVariableStore(pCaller)) pStore->LookUp(0);
        JnADBlock* pCall = JnADBlock::pkNewBlock(BLK_FUNCTIONCALL, 1, pRoot, pCaller, nullptr, 0, pCaller);
        pCall->rsurLocalSur() = static_cast<JnADFunction*>(pCaller)->surNextSurrogate();
        pRoot->AddChild(pCall);
        static_cast<JnADFunctionCall*>(pCall)->SetBaseCalled(pCalled);
        JnADSaveRequest request;
        EXPECT_TRUE(request.fInit(pCaller, pRoot, nullptr, nullptr) && request.Store());
        delete pRoot;
    }
    ASSERT_NE(static_cast<JnWinMDIBase*>(pApp->pkMainFrame)->SaveLocalMDL(0, 0), 0);
    JnWinGenList* pList = OpenGenListByCommand(pApp->pkMainFrame);
    ASSERT_NE(pList, nullptr);
    ASSERT_TRUE(fGenerateAndBuild(*pApp, pList, {}, "Order Summary(S"));
    CloseGenStatus();
    ASSERT_EQ(CountStoredMessages(*pApp, "was not built"), 0);
    const std::string strOut = m_dir.File("src/winc/Release/");
    const std::string strSource = ReadFileBytes(m_dir.File("src/winc/OrderSummary.cpp"));
    ASSERT_NE(strSource.find("RY_RTDI_"), std::string::npos) << strSource;
    ASSERT_NE(TarnCommandOutput("ar t " + Quoted(strOut + "libRY_ORDERS.a")).find("PriceLine.o\n"), std::string::npos);

    struct Case {
        const char* pszWhat;
        std::vector<std::string> names;
        const char* pszOption;
    };
    const Case kCases[] = {
        {"alone", {"Order Summary"}, nullptr},
        {"with an internal function", {"Order Summary", "List Customers"}, nullptr},
        {"with an internal function, everything again", {"Order Summary", "List Customers"}, "ForceBuild=1"},
        // Two workspaces built as one graph: the link of the one without members waits for the
        // archive the other makes.
        {"in a workspace of its own beside an internal function's",
         {"Order Summary", "List Customers"},
         "Workspace Size=1"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        if (c.pszOption) AddBuildOption(BuildFile(), c.pszOption);
        // Its library is linked again.
        fs::remove(strOut + "OrderSummary.so");
        const int nFailed = CountStoredMessages(*pApp, "was not built");
        ASSERT_TRUE(fGenerateAndBuild(*pApp, pList, c.names, "Order Summary(S"));
        CloseGenStatus();
        EXPECT_EQ(CountStoredMessages(*pApp, "was not built"), nFailed) << BuildOutputText(pApp->pkMainFrame);
        EXPECT_TRUE(fs::exists(strOut + "OrderSummary.so"));
        const std::string strMembers = TarnCommandOutput("ar t " + Quoted(strOut + "libRY_ORDERS.a"));
        EXPECT_NE(strMembers.find("PriceLine.o\n"), std::string::npos) << strMembers;
        EXPECT_NE(strMembers.find("ListCust.o\n"), std::string::npos) << strMembers;
    }
    pApp->ExitInstance();
}

// Workspaces built one after another (StopBuild) by a ninja that compacts its logs after every
// run, as it does once a log has grown: the next build of the first workspace rebuilds nothing.
TEST_F(LocalBuildSampleTest, WorkspacesBuiltOneAfterAnotherKeepEachOthersRecordsInNinjasLogs)
{
    Batch("gen");
    AddBuildOption(BuildFile(), "Workspace Size=13");
    AddBuildOption(BuildFile(), "StopBuild=1");
    const std::string strNinja = TarnCommandOutput("command -v ninja | tr -d '\\n'");
    ASSERT_FALSE(strNinja.empty());
    const std::string strBin = m_dir.File("fakebin");
    fs::create_directories(strBin);
    WriteFileBytes(strBin + "/ninja", "#!/bin/sh\n" + Quoted(strNinja) +
                                          " \"$@\"\nstatus=$?\n"
                                          "if [ \"$1\" = -C ] && [ \"$3\" = -f ]; then " +
                                          Quoted(strNinja) +
                                          " -C \"$2\" -f \"$4\" -t recompact >/dev/null 2>&1; fi\n"
                                          "exit $status\n");
    fs::permissions(strBin + "/ninja", fs::perms::owner_all);
    const std::string strPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (strBin + ":" + strPath).c_str(), 1);
    Batch("build");
    const std::string strOut = m_dir.File("src/winc/Release");
    std::map<std::string, fs::file_time_type> built;
    for (const auto& entry : fs::directory_iterator(strOut))
        if (entry.path().extension() == ".o" || entry.path().extension() == ".gch")
            built[entry.path().filename().string()] = entry.last_write_time();
    Batch("build");
    setenv("PATH", strPath.c_str(), 1);
    EXPECT_EQ(iCount(Log(), "was not built"), 0) << Log();
    // Two workspaces: the sample's targets do not fit into one.
    EXPECT_GE(iCount(ReadFileBytes(m_dir.File("src/winc/ORDERS.ryl")), "\n"), 14);
    ASSERT_GE(built.size(), static_cast<size_t>(kFunctions));
    for (const auto& [strName, tBuilt] : built)
        EXPECT_EQ(fs::last_write_time(strOut + "/" + strName), tBuilt) << strName;
}
