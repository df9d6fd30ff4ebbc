// The browsers' reports on a copy of the bundled sample: the implementation-name report (its
// file dialog, ten tab-separated fields a line as Python's csv reads them) and the help
// template (its project file, and topics that unrtf reads with a narrative's braces and
// backslashes as written); and the base-36 surrogates and RTF escapes they use.
#include "program/tests/sample_fixture.h"

#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/browser/ryoutfiledialog.h"

#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jndeletebucket.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/jncustctl.h"
#include "winbase/error/errstore.h"
#include "resources/ids/browser.h"
#include "resources/ids/browsertools.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/depbrowser.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {
// Runs a shell command and returns what it wrote to standard output; standard error is caught only
// when the command redirects it. The exit status is not reported and a pipe that cannot be opened
// gives an empty string, so callers judge by the text.
std::string Output(const std::string& strCommand)
{
    std::string out;
    if (FILE* pPipe = popen(strCommand.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, pPipe)) > 0) out.append(buf, n);
        // Waits for the command to end, so its effects, such as a folder made by mkdir, are there
        // when Output returns.
        pclose(pPipe);
    }
    return out;
}

// Binary mode keeps the "\r\n" line ends that the tests compare. A file that cannot be opened
// gives an empty string.
std::string Read(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ReportsSampleTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
        m_pMdl = m_pApp->pkLocalMdl;
        m_pBrowser = new JnWinObjectBrowser(RyResText(kTxtBrowserCaption));
    }
    void TearDown() override
    {
        m_pBrowser->ClosePalette();
        m_pApp->ExitInstance();
    }
    // The menu-init event goes ahead of the command, the order in which a user opening a menu and
    // picking an item would cause them. Any dialog the command opens must be scripted before this
    // is called.
    void Command(int iId)
    {
        MenuInitEvt init(nullptr);
        m_pBrowser->Dispatch(init);
        MenuCommandEvt evt(iId, 0);
        m_pBrowser->Dispatch(evt);
    }

    std::unique_ptr<JnProgramApp> m_pApp;
    // Belongs to the application; kept here only as a shortcut.
    JnLocalMdl* m_pMdl = nullptr;
    JnWinObjectBrowser* m_pBrowser = nullptr;
};
} // namespace

TEST(ReportFormats, SurrogatesInBase36AndTextInsideRtf)
{
    const struct {
        int32_t sur;
        const char* pszExpected;
    } surrogates[] = {{0, "0"}, {35, "z"}, {36, "10"}, {1295, "zz"}, {-1, "1z141z3"}};
    for (const auto& row : surrogates) EXPECT_EQ(RyBase36(row.sur), row.pszExpected) << row.sur;
    const struct {
        const char* pszText;
        const char* pszExpected;
    } texts[] = {
        {"plain", "plain"},
        {"a{b}c", "a\\{b\\}c"},
        {"back\\slash", "back\\\\slash"},
        {"two\r\nlines\nhere", "two\\par\r\nlines\\par\r\nhere"},
    };
    // Braces and backslashes get a backslash in front, as RTF would otherwise take them for its
    // own syntax. A "\r\n" and a lone "\n" both become one \par, so the pair is not counted as two
    // line ends.
    for (const auto& row : texts) EXPECT_EQ(RyEscapeRtf(row.pszText), row.pszExpected) << row.pszText;
}

TEST_F(ReportsSampleTest, TheImplementationNameReportHasTenFieldsALine)
{
    const std::string strReport = m_dir.File("names.txt");
    ScriptedUi ui;
    ui.Dialog(kDlgOutputFile, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Caption(), RyString("Output File for Implementation Names"));
        // An empty name and one that cannot be created keep the dialog open with a beep.
        d.Press(IDOK);
        d.Type(kCtlOutputFileName, "/nonexistent-folder/names.txt");
        d.Press(IDOK);
        EXPECT_FALSE(d.isEnded());
        EXPECT_EQ(ui.iBeeps, 2);
        // The blanks around the name have to be trimmed: the report is read back below from the
        // path without them.
        d.Type(kCtlOutputFileName, ("  " + strReport + " ").c_str());
        d.Press(IDOK);
    });
    Command(kCmdOutputImplNames);
    EXPECT_EQ(ui.Pending(), 0);
    const std::string strText = Read(strReport);
    ASSERT_FALSE(strText.empty());
    EXPECT_EQ(strText.substr(0, strText.find("\r\n")), RyResText(kTxtImplNamesHeader));
    // The script prints the set of field counts, then the number of rows. Only when each row, the
    // header included, has ten fields does the output start with "[10] "; one row of nine would
    // give "[9, 10]". QUOTE_NONE makes a quotation mark in a name plain data.
    const std::string strCounts =
        Output("python3 -c \"import csv,sys; rows=list(csv.reader(open(sys.argv[1],newline=''),delimiter='\\t',"
               "quoting=csv.QUOTE_NONE)); print(sorted(set(len(r) for r in rows)), len(rows))\" '" +
               strReport + "'");
    EXPECT_EQ(strCounts.substr(0, 5), "[10] ") << strCounts;
    // Every object line: flags without "L" (no library objects are shown without option 7).
    std::istringstream lines(strText);
    std::string strLine;
    // Drops the header, which has been compared already.
    std::getline(lines, strLine);
    int nLines = 0;
    while (std::getline(lines, strLine)) {
        ++nLines;
        // Fatal, since the fixed columns up to 58 are indexed next. getline takes off only the
        // "\n", so the length still counts the "\r".
        ASSERT_GE(strLine.size(), 84u) << strLine;
        EXPECT_EQ(strLine[24], '\t') << strLine;
        const std::string strSurrogateName = strLine.substr(41, 15);
        EXPECT_EQ(strSurrogateName[0], 'S') << strLine;
        EXPECT_EQ(strLine[58], ' ') << strLine;
    }
    // Guards against a report with just a header, for which the loop above would check nothing.
    EXPECT_GT(nLines, 10);
}

TEST_F(ReportsSampleTest, TheHelpTemplateNamesItsProjectAndKeepsANarrativeAsWritten)
{
    JnObj* pField = pk_TYPE_Field->FindObjectByObName("Customer Number", nullptr, nullptr, -1, 0);
    ASSERT_NE(pField, nullptr);
    JnLargeProperty* pProp = pField->pkGetLargeProperty(LP_NARRATIVE);
    ASSERT_NE(pProp, nullptr);
    // Holds the three characters RTF gives a meaning of its own; in memory there is one backslash.
    // The length passed below leaves out the terminating zero.
    const char kNarrative[] = "Keys {like} C:\\keys";
    ASSERT_TRUE(pProp->fSetText(kNarrative, static_cast<LONG>(std::strlen(kNarrative))));
    JnObj* pNew = m_pMdl->NewObject("Never Checked In", pk_TYPE_Entity, nullptr);
    ASSERT_NE(pNew, nullptr);
    // A new object carries a negative surrogate, the sign by which this test knows it was not
    // checked in. Its name must be absent from the topics later on.
    ASSERT_LT(pNew->surGetSurrogate(), 0);
    // Emptied so that the value read back after the command can only have been put there by the
    // command.
    SetDefault("Object Help", "Directory", "");
    const std::string strTopics = m_dir.File("help/model.mdl.RTF");
    Output("mkdir -p '" + m_dir.File("help") + "'");
    RyErrStore& errors = *m_pApp->pkErrStore;
    // Taken before the command, so that only the warnings it adds are counted.
    const int32_t lWarnings = errors.lGetWarning();
    ScriptedUi ui;
    ui.File(strTopics.c_str(), [&](const RyFileRequest&) {});
    Command(kCmdOutputHelpTemplate);
    EXPECT_EQ(errors.GetLastErrorId(), kMsgHelpTemplateCreated);
    EXPECT_EQ(errors.lGetWarning() - lWarnings, 1) << "W-GNL-1796 once for the new entity";

    // The local model's folder was offered and kept.
    char szFolder[512];
    GetDefault("Object Help", "Directory", "", szFolder);
    // The stored folder is the model's and not "help", where the topics were written. It is kept
    // without a trailing slash, hence the one added here.
    EXPECT_EQ(std::string(szFolder) + "/", m_dir.File(""));
    const std::string strProject = Read(m_dir.File("help/model.mdl.HPJ"));
    const std::string strBase = m_dir.File("help/model.mdl");
    // rfind with position 0 can match only at the start, so this is a test for the prefix. The
    // project file lies beside the topics file and shares its base name.
    EXPECT_EQ(strProject.rfind("[OPTIONS]\r\nTITLE=" + strBase + "\r\n[FILES]\r\n" + strBase + ".RTF\r\n[MAP]\r\n", 0),
              0u)
        << strProject;
    // The surrogate stands as both the name and the number of the topic: an object with surrogate
    // 57 would give "#define 57 57".
    EXPECT_NE(strProject.find("#define " + std::to_string(pField->surGetSurrogate()) + " " +
                              std::to_string(pField->surGetSurrogate()) + "\r\n"),
              std::string::npos);
    const std::string strRtf = Read(strTopics);
    EXPECT_EQ(strRtf.rfind("{\\rtf1\\ansi {\\fonttbl{\\f0\\ftech Symbol;}\r\n{\\f1\\fswiss Arial;\r\n}{\\f2", 0), 0u);
    EXPECT_EQ(strRtf.back(), '}');
    EXPECT_EQ(strRtf.find("Never Checked In"), std::string::npos);
    const std::string strShown = Output("unrtf --text '" + strTopics + "' 2>&1");
    // The narrative has to come out of unrtf exactly as it was set, which shows that the escapes
    // were written and undone correctly. Standard error is part of the text, so a failure message
    // from unrtf shows up here.
    EXPECT_NE(strShown.find(kNarrative), std::string::npos) << strShown.substr(0, 2000);
    EXPECT_NE(strShown.find("The following Help Topics are available:"), std::string::npos);
}

TEST_F(ReportsSampleTest, FindMissingObjectListsDeletedObjectsBesideTheModel)
{
    JnObj* pCustomer = pk_TYPE_Entity->FindObjectByObName("Customer", nullptr, nullptr, -1, 0);
    ASSERT_NE(pCustomer, nullptr);
    JnContainer<JnObj> gone;
    // The deletion takes a container, even for a single object, and is given a second one for its
    // delete buckets.
    gone.AddToTail(pCustomer);
    JnContainer<JnDeleteBucket> buckets;
    ASSERT_TRUE(m_pMdl->fDeleteObjects(&gone, &buckets, nullptr));
    buckets.FlushData();
    // The type has to be chosen before the command, as the search is for a missing entity called
    // "Customer".
    ASSERT_TRUE(m_pBrowser->fChoosePrimaryType(pk_TYPE_Entity));
    ScriptedUi ui;
    // No pattern: a beep and no file.
    m_pBrowser->pkGetPatternBox()->AddPattern("");
    Command(kCmdFindMissingObject);
    EXPECT_EQ(ui.iBeeps, 1);
    m_pBrowser->pkGetPatternBox()->AddPattern("Cust*");
    // The dialog is cancelled, which gives the second beep; the count runs on from the first
    // command, hence 2 below.
    ui.Dialog(kDlgResolveObjectName, [](RyDialogDriver& d) { d.Press(IDCANCEL); });
    Command(kCmdFindMissingObject);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(ui.iBeeps, 2) << "nothing picked";
    // The dump is written even though the dialog was cancelled.
    const std::string strDump = Read(m_dir.File("dump.obj"));
    EXPECT_NE(strDump.find("*|Del|   |Ext|*\tEntity: Customer\r\n"), std::string::npos) << strDump;
    // Only names that fit "Cust*" may be listed. The search covers the whole dump, so "Order" as
    // part of a longer name would fail too.
    EXPECT_EQ(strDump.find("Order"), std::string::npos) << strDump;
}
