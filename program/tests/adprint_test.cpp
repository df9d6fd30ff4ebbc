// The action diagram report: the pieces of its lines (tree marks, the date column, the
// parameter table's rows) as tables, and the report of the sample's "Edit Order" printed
// to PDF from the program's Print command and read back with pdftotext.
#include "program/tests/sample_fixture.h"

#include "program/tests/adeditor_walk.h"

#include "actiondiagram/actdiag/jnadprint.h"
#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/block/jnadblock.h"

#include "program/main/jnwinmdi.h"

#include "platform/ryutil/rydefault.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/printing.h"
#include "resources/ids/ui/winbase.h"
#include "testsupport/commandoutput.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/jnprinter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <fstream>
#include <string>
#include <vector>

namespace {
using namespace adwalk;

// The settings that these tests change lie in this profile section, so a key written with
// SetDefault under it is what the report reads back.
const char* const kSection = "Action Diagram";

// The program started, for its resources and profile.
using ADPrintPiecesTest = StartedProgramTest;

// Each level above the first puts the vertical text and three blanks in front. The line's own mark
// follows: blank, "---", blank for an open block, three blanks, "<", blank for a collapsed one,
// and four blanks for a line that cannot collapse. Level 3 without a mark is therefore "|   "
// twice and four blanks, 12 characters.
TEST_F(ADPrintPiecesTest, TheTreeMarksFollowTheSettings)
{
    struct Case {
        const char* pszSpace; // null: not set
        const char* pszVert;
        int iLevel, fCollapsible, fCollapsed;
        const char* pszStart;
    };
    // An empty "Space char" gives blanks just as an unset one does (third row), while "." replaces
    // the blanks of both the indent and the mark: level 2 with "!" is "!..." and then ".---.".
    const Case cases[] = {
        {nullptr, nullptr, 1, 1, 0, " --- "},   {nullptr, nullptr, 2, 1, 1, "|      < "},
        {"", nullptr, 3, 0, 0, "|   |       "}, {".", "!", 2, 1, 0, "!....---."},
        {".", nullptr, 1, 1, 1, "...<."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszStart);
        SetDefault(kSection, "Space char", c.pszSpace);
        SetDefault(kSection, "Vert char", c.pszVert);
        // The marks are read after both settings are written, once per row; marks read before the
        // loop would hold the characters of the settings found then.
        const JnADTreeMarks marks = JnADReadTreeMarks();
        // A column width of 0 with a null date leaves the date column out, so the string starts
        // with the indent.
        EXPECT_EQ(JnADPrintLineStart(marks, c.iLevel, c.fCollapsible, c.fCollapsed, 0, nullptr), c.pszStart);
        EXPECT_EQ(marks.strClose, ">");
    }
    // Null unsets both keys again, so that the "." of the last row does not stay behind in the
    // profile.
    SetDefault(kSection, "Space char", nullptr);
    SetDefault(kSection, "Vert char", nullptr);
}

// The width is the length of the longest date text, 28 characters, and one blank separates the
// column from the tree marks, 29 in all.
TEST_F(ADPrintPiecesTest, TheDateColumnIsAsWideAsTheLongestDateAndBlankWithoutOne)
{
    const int iWidth = iJnADDateColumnWidth();
    EXPECT_EQ(iWidth, static_cast<int>(std::string("Wednesday, 30 September 2009").size()));
    const JnADTreeMarks marks = JnADReadTreeMarks();
    struct Case {
        const char* pszDate;
        std::string strColumn;
    };
    // A short date is padded: "1 May 2026" has 10 characters and gets 28 - 10 + 1 = 19 blanks. A
    // text that is too long is cut at 28 and still keeps its separating blank, so the marks of all
    // lines start at the same place.
    const Case cases[] = {
        {"", std::string(static_cast<size_t>(iWidth) + 1, ' ')},
        {"1 May 2026", "1 May 2026" + std::string(static_cast<size_t>(iWidth) - 10 + 1, ' ')},
        {"Wednesday, 30 September 2009 and more", "Wednesday, 30 September 2009 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszDate);
        // The four blanks at the end are the mark of a level 1 line that cannot collapse.
        EXPECT_EQ(JnADPrintLineStart(marks, 1, 0, 0, iWidth, c.pszDate), c.strColumn + "    ");
    }
}

// The formal name is padded to the width the caller gives, while the kind and the actual value are
// not padded. Six is the length of the heading "Formal": "Id" gets four blanks there, and with
// "Customer Number" as the longest name the heading itself gets nine to reach 15.
TEST_F(ADPrintPiecesTest, AFormalNameShorterThanFormalStillGetsAColumnSixWide)
{
    struct Case {
        const char* pszKind;
        const char* pszFormal;
        size_t iWidth;
        const char* pszActual;
        const char* pszRow;
    };
    const Case cases[] = {
        {"Type", "Formal", 6, "Actual", "Type\tFormal\t\tActual"},
        {"Input", "Id", 6, "[Order Id]", "Input\tId    \t\t[Order Id]"},
        {"Dual", "Customer Number", 15, "Number", "Dual\tCustomer Number\t\tNumber"},
        {"Type", "Formal", 15, "Actual", "Type\tFormal         \t\tActual"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JnADParameterRow(c.pszKind, c.pszFormal, c.iWidth, c.pszActual), c.pszRow) << c.pszFormal;
}

// Runs the whole print path for one open diagram: the program is started on the sample, its
// printer writes to a PDF in the test's folder, and Print returns that file as text for the tests
// to search.
class ADPrintTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so this one has to
        // stop by itself before it uses a fixture that is not ready.
        if (HasFatalFailure()) return;
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        m_strPdf = m_dir.File("ad-print.pdf");
        // The last part of the device string is the file the job is written to. It has to be the
        // same path that Print deletes beforehand and reads afterwards.
        frame().pkPrinter()->SetDevice(("PDF,pdf," + m_strPdf).c_str(), 9, DMORIENT_PORTRAIT);
        m_pEditor = pkOpenInBrowser(m_pApp->pkMainFrame, "Edit Order");
        ASSERT_NE(m_pEditor, nullptr);
    }
    // Usable once SetUp has created m_pApp and InitInstance has made the main frame.
    JnWinMDI& frame() { return *dynamic_cast<JnWinMDI*>(m_pApp->pkMainFrame); }
    // File > Print with the editor active; the details dialog closed with the button. The
    // report's text, or "" when no PDF was written.
    std::string Print(int iButton = IDOK)
    {
        // The old PDF goes first, because a file found after the command must come from this run;
        // one test prints twice to the same path.
        std::remove(m_strPdf.c_str());
        ScriptedUi ui;
        // The answer is queued before the command is sent, since the dialog opens while
        // MenuCommand is still running. Pending() at 0 afterwards shows that the dialog did
        // appear.
        ui.Dialog(kDlgActionDiagramPageOptions, [&](RyDialogDriver& d) { d.Press(iButton); });
        // The print command goes to the frame, not to the editor, so the editor under test has to
        // be the active child.
        EXPECT_EQ(frame().pkGetActiveChild(), m_pEditor);
        MenuCommandEvt evt(kCmdPrint, 0);
        frame().MenuCommand(evt);
        EXPECT_EQ(ui.Pending(), 0);
        std::ifstream in(m_strPdf, std::ios::binary);
        if (!in) return "";
        // The -layout option keeps the columns of the page apart with blanks, which the checks on
        // indents and on the date column depend on; the final "-" sends the text to standard
        // output.
        return TarnCommandOutput("pdftotext -layout '" + m_strPdf + "' -");
    }
    // Form feeds are stripped along with blanks because pdftotext puts one at a page break, where
    // it would stand in front of a line's first character.
    static std::string Trim(const std::string& str)
    {
        const size_t iFirst = str.find_first_not_of(" \f");
        return iFirst == std::string::npos ? "" : str.substr(iFirst, str.find_last_not_of(" \f") - iFirst + 1);
    }
    // The first line holding the text; -1 when none does.
    static int iFind(const std::vector<std::string>& lines, const char* pszText)
    {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(pszText) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    // Whether the line holds the texts one after the other.
    static bool fInOrder(const std::string& strLine, std::initializer_list<const char*> texts)
    {
        size_t iAt = 0;
        for (const char* psz : texts) {
            iAt = strLine.find(psz, iAt);
            if (iAt == std::string::npos) return false;
            // The search goes on behind the text just found, so {"Input", "Input<Customer
            // Number>"} needs two separate places and one "Input" cannot serve for both.
            iAt += std::strlen(psz);
        }
        return true;
    }
    // Lines of blanks are dropped, so the index after a line is the next printed line. The lines
    // kept are not trimmed, because the date column check needs their leading blanks.
    static std::vector<std::string> NonEmptyLines(const std::string& strText)
    {
        std::vector<std::string> lines;
        size_t iStart = 0;
        while (iStart < strText.size()) {
            size_t iEnd = strText.find('\n', iStart);
            // A last line without a newline ends at the end of the text.
            if (iEnd == std::string::npos) iEnd = strText.size();
            std::string strLine = strText.substr(iStart, iEnd - iStart);
            if (strLine.find_first_not_of(" \f\r") != std::string::npos) lines.push_back(strLine);
            iStart = iEnd + 1;
        }
        return lines;
    }
    std::unique_ptr<JnProgramApp> m_pApp;
    // Print compares this with the active child, so a test that opens another editor has to store
    // it here first.
    JnWinActionDiagram* m_pEditor = nullptr;
    std::string m_strPdf;
};
} // namespace

TEST_F(ADPrintTest, TheReportNamesTheFunctionListsItsVariablesAndPrintsTheLinesWithTheirMarks)
{
    SetDefault(kSection, "Include Function Parameters", 1);
    // Opens all levels, so that the nested comment and the call are among the diagram's lines.
    Command(*m_pEditor, kCmdADDepthAll);
    const std::string strText = Print();
    ASSERT_FALSE(strText.empty()) << "no report was printed";
    const std::vector<std::string> lines = NonEmptyLines(strText);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(Trim(lines.front()), "Function: Order.Order Details.Edit Order") << strText;
    EXPECT_NE(TarnCommandOutput("pdfinfo '" + m_strPdf + "'").find("QZ Tarn Action Diagram Report"), std::string::npos);
    // The variables section between the name and the diagram's first line.
    const int iTop = iFind(lines, "--- Function Edit Order");
    ASSERT_GT(iTop, 0) << strText;
    for (const char* pszVariable :
         {"Input", "Customer Number", "Order Status", "Calls", "Customer.Customer Details.Edit Customer"}) {
        const int i = iFind(lines, pszVariable);
        // Above 0 rules out both the heading line and a text not found (-1); below iTop rules out
        // the diagram, where some of these names occur again.
        EXPECT_TRUE(i > 0 && i < iTop) << pszVariable;
    }
    // Level indents of the vertical text and three blanks ("Space char" is empty).
    const std::string strComment = Trim(lines.at(static_cast<size_t>(iFind(lines, "The order's customer"))));
    EXPECT_EQ(strComment.rfind("|", 0), 0u) << strComment;
    EXPECT_NE(strComment.find('|', 1), std::string::npos) << strComment;
    // Under the call its parameter table: the heading, then one row per input.
    const int iCall = iFind(lines, "Call Customer.Customer Details.Edit Customer");
    ASSERT_GT(iCall, iTop);
    const std::string strHeading = lines.at(static_cast<size_t>(iCall) + 1);
    EXPECT_TRUE(fInOrder(strHeading, {"Type", "Formal", "Actual"})) << strHeading;
    const std::string strRow = lines.at(static_cast<size_t>(iCall) + 2);
    EXPECT_TRUE(fInOrder(strRow, {"Input", "Input<Customer Number>", "Local<Customer Number>"})) << strRow;
    // Leaves a copy of the report in the picture folder, where it can be looked at after the run.
    std::ifstream in(m_strPdf, std::ios::binary);
    std::ofstream out(TarnPictureDir() + "/ad-print.pdf", std::ios::binary);
    out << in.rdbuf();
}

TEST_F(ADPrintTest, ACollapsedBlockPrintsAsOneMarkedLineAndChangeDatesTakeAColumn)
{
    SelectLine(*m_pEditor, 1);
    ASSERT_NE(Lines(*m_pEditor).at(1).find("Seq"), std::string::npos);
    Command(*m_pEditor, kCmdCollapse);
    Command(*m_pEditor, kCmdADShowChangeDates);
    ASSERT_TRUE(m_pEditor->fShowsChangeDates());
    const std::string strText = Print();
    const std::vector<std::string> lines = NonEmptyLines(strText);
    const int iSeq = iFind(lines, "Seq");
    ASSERT_GE(iSeq, 0) << strText;
    const std::string strSeq = Trim(lines.at(static_cast<size_t>(iSeq)));
    // The line carries the collapsed mark "<" before its text and the closing ">" at its end.
    EXPECT_TRUE(fInOrder(strSeq, {"<", "Seq"})) << strSeq;
    EXPECT_EQ(strSeq.back(), '>') << strSeq;
    EXPECT_EQ(iFind(lines, "The order's customer"), -1) << "the collapsed block's children do not print";
    // Lines with a change date begin with it; closing lines, which have none, with blanks.
    int iClosing = 0;
    // If the function's line is missing, -1 becomes the largest size_t, the loop does not run, and
    // the count of closing lines below fails the test.
    for (size_t i = static_cast<size_t>(iFind(lines, "--- Function Edit Order")); i < lines.size(); ++i) {
        const std::string& strLine = lines[i];
        if (strLine.find("Set Local<Customer Number>") != std::string::npos ||
            strLine.find("While") != std::string::npos) {
            EXPECT_NE(strLine.find("2026"), std::string::npos) << strLine;
        }
        const std::string strTrimmed = Trim(strLine);
        // A line made up of vertical marks, dashes and blanks is taken as a closing line.
        if (strTrimmed.find_first_not_of("|- ") == std::string::npos) {
            EXPECT_EQ(strLine.find("2026"), std::string::npos) << strLine;
            // Twenty blanks are fewer than the 29 characters of the date column, so a closing line
            // that begins with them has the column, left empty.
            if (strLine.compare(0, 20, std::string(20, ' ')) == 0) ++iClosing;
        }
    }
    EXPECT_GT(iClosing, 0) << strText;
}

TEST_F(ADPrintTest, CallsWithoutParametersSaySoAndTheTableIsLeftOutUnlessAskedFor)
{
    m_pEditor = pkOpenInBrowser(m_pApp->pkMainFrame, "Ship Order");
    ASSERT_NE(m_pEditor, nullptr);
    struct Case {
        int fParameters;
        int nNoParameters;
    };
    // With the setting on, the diagram's two calls without parameters each print the remark; with
    // it off the remark is gone. The call's own line prints in both cases, and the heading
    // "Formal" in neither.
    for (const Case c : {Case{1, 2}, Case{0, 0}}) {
        SetDefault(kSection, "Include Function Parameters", c.fParameters);
        const std::vector<std::string> lines = NonEmptyLines(Print());
        int n = 0;
        for (const std::string& strLine : lines) n += strLine.find("*** No Parameters ***") != std::string::npos;
        EXPECT_EQ(n, c.nNoParameters) << c.fParameters;
        EXPECT_GE(iFind(lines, "Call Ship Note"), 0);
        EXPECT_EQ(iFind(lines, "Formal"), -1);
    }
}

TEST_F(ADPrintTest, ACancelledDetailsDialogOrAJobThatCannotStartPrintsNothing)
{
    EXPECT_EQ(Print(IDCANCEL), "");
    // The dialog is still shown and answered with OK here; it is the job that cannot create its
    // file. Print looks at m_strPdf, which it has just deleted, and finds nothing there.
    frame().pkPrinter()->SetDevice("PDF,pdf,/nonexistent-folder/ad-print.pdf", 9, DMORIENT_PORTRAIT);
    EXPECT_EQ(Print(), "");
}
