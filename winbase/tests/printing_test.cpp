// Print jobs on PDF output: the paper, headers and footers with their macros, line
// spacing, lines cut at words or at the width, the margins' limits, a missing printer, a
// cancelled job, and the printer choice kept in the profile.
#include "winbase/tests/winbase_fixture.h"

#include "winbase/error/jnprinter.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rydefault.h"
#include "resources/ids/msglog.h"
#include "resources/ids/ui/printing.h"
#include "testsupport/commandoutput.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {
// True for whatever stat can find under the path, a directory included.
bool Exists(const std::string& strPath)
{
    struct stat st;
    return stat(strPath.c_str(), &st) == 0;
}

// Leading spaces go because pdftotext's layout mode indents by the margin. Blank lines are
// dropped, and so is a line holding only the form feed that ends a page.
std::vector<std::string> Lines(const std::string& strText)
{
    std::vector<std::string> lines;
    std::istringstream in(strText);
    std::string s;
    while (std::getline(in, s)) {
        size_t iStart = s.find_first_not_of(' ');
        if (iStart != std::string::npos && s != "\f") lines.push_back(s.substr(iStart));
    }
    return lines;
}

// The top of each word of the PDF's first page, in points, by pdftotext's boxes.
std::vector<std::pair<std::string, double>> WordTops(const std::string& strPdf)
{
    std::vector<std::pair<std::string, double>> words;
    // With -bbox each word comes as a tag with its box in attributes, followed by the text. The
    // final '-' sends the output to stdout.
    std::string strHtml = TarnCommandOutput("pdftotext -bbox '" + strPdf + "' -");
    size_t i = 0;
    while ((i = strHtml.find("<word ", i)) != std::string::npos) {
        // The 6 skips yMin=" so that the number starts at iY; stod then stops at the closing
        // quote.
        size_t iY = strHtml.find("yMin=\"", i) + 6;
        double y = std::stod(strHtml.substr(iY));
        size_t iText = strHtml.find('>', i) + 1;
        words.emplace_back(strHtml.substr(iText, strHtml.find('<', iText) - iText), y);
        // Searching on from behind the tag finds the next word instead of the same one again.
        i = iText;
    }
    return words;
}

class PrintingTest : public WinBaseTest {
protected:
    void SetUp() override
    {
        WinBaseTest::SetUp();
        // The path must be set before UsePdf, which puts it into the device string.
        strPdf = m_dir.File("out.pdf");
        // Made after the base set-up because a new JnPrinter reads its stored choice from the
        // profile.
        printer = std::make_unique<JnPrinter>();
        UsePdf(9);
    }
    void TearDown() override
    {
        // The printer goes before the base class takes down the surroundings it was made in.
        printer.reset();
        WinBaseTest::TearDown();
    }
    // The device string has three parts split by commas: printer, driver and port. For PDF output
    // the port is the file to write.
    void UsePdf(int iPaper, int iOrientation = DMORIENT_PORTRAIT)
    {
        printer->SetDevice(("PDF,pdf," + strPdf).c_str(), iPaper, iOrientation);
    }
    // Prints the lines as a narrative job.
    void PrintLines(const std::vector<std::string>& lines, int eType = RyPrinter::Narrative)
    {
        // The job is local, so the document is finished when the helper returns, and callers can
        // read the PDF right after. The file is the same for each call and is overwritten.
        RyPrinter job(nullptr, printer.get(), eType, nullptr);
        // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
        ASSERT_TRUE(job.fGetIsOk());
        ASSERT_TRUE(job.StartDocument("Test"));
        for (const std::string& s : lines) job.PrintLine(s.c_str(), "");
    }
    std::string Text() { return TarnCommandOutput("pdftotext -layout '" + strPdf + "' -"); }
    // Counts over the whole test so far, so a second report with the same number would make the
    // result 2.
    int Messages(int iId)
    {
        int n = 0;
        for (const RecordedMessage& m : m_pApp->callbacks().messages) n += m.iId == iId;
        return n;
    }

    std::string strPdf;
    std::unique_ptr<JnPrinter> printer;
};
} // namespace

TEST_F(PrintingTest, TheChosenPaperIsThePdfsPageSize)
{
    // Sizes are in points of 1/72 inch: A4's 210 mm give 210 / 25.4 * 72 = 595. Landscape swaps
    // the two numbers. The last size is one for which no paper name is expected.
    struct Case {
        int iCode;
        int iOrientation;
        const char* pszSize;
    } cases[] = {
        {9, DMORIENT_PORTRAIT, "595 x 842 pts (A4)"},     {9, DMORIENT_LANDSCAPE, "842 x 595 pts (A4)"},
        {1, DMORIENT_PORTRAIT, "612 x 792 pts (letter)"}, {8, DMORIENT_PORTRAIT, "842 x 1191 pts (A3)"},
        {5, DMORIENT_PORTRAIT, "612 x 1008 pts"},
    };
    for (const Case& c : cases) {
        UsePdf(c.iCode, c.iOrientation);
        PrintLines({"paper"});
        // The run of spaces is pdfinfo's own column padding and has to match exactly.
        EXPECT_NE(TarnCommandOutput("pdfinfo '" + strPdf + "'").find(std::string("Page size:       ") + c.pszSize),
                  std::string::npos)
            << c.iCode << " " << TarnCommandOutput("pdfinfo '" + strPdf + "'");
    }
}

TEST_F(PrintingTest, HeadersAndFootersExpandTheirMacros)
{
    // $p and $P both give the page number, and $$ gives one dollar sign. A letter that is no macro
    // comes out as a capital without its dollar: $x prints X and $q prints Q.
    SetDefault("Narrative", "header_left", "Page $p of $x $$");
    SetDefault("Narrative", "header_right", "R$q");
    SetDefault("Narrative", "footer_cent", "Foot $P");
    // 120 lines do not fit on one page, which is what makes the checks for page 2 possible.
    std::vector<std::string> many(120, "line");
    PrintLines(many);
    std::string strText = Text();
    EXPECT_NE(strText.find("Page 1 of X $"), std::string::npos) << strText;
    EXPECT_NE(strText.find("Page 2 of X $"), std::string::npos);
    EXPECT_NE(strText.find("RQ"), std::string::npos);
    EXPECT_NE(strText.find("Foot 2"), std::string::npos);
}

TEST_F(PrintingTest, ADiagramJobsPagePrintsItsTile)
{
    // The same $P that gives the page number in a narrative gives the tile's coordinates in a
    // diagram.
    SetDefault("Diagram", "header_cent", "Tile $P");
    {
        RyPrinter job(nullptr, printer.get(), RyPrinter::Diagram, nullptr);
        ASSERT_TRUE(job.StartDocument("Diagram"));
        // The tile is set before the page starts, so that the header of that page can use it.
        job.SetTileCoord(2, 3);
        job.StartDiagPage(1000, 800, 0, 0, 1);
        job.EndDiagPage();
    }
    EXPECT_NE(Text().find("Tile 2,3"), std::string::npos) << Text();
}

TEST_F(PrintingTest, LineSpacingSetsTheDistanceOfLines)
{
    int iGaps[2] = {};
    double dTopGaps[2] = {};
    for (int i : {0, 1}) {
        // The spacing is a percentage, and it is stored before the job is made so that the job
        // picks it up.
        SetDefault("Printing", "Line Spacing", i == 0 ? 100 : 150);
        {
            RyPrinter job(nullptr, printer.get(), RyPrinter::Narrative, nullptr);
            ASSERT_TRUE(job.StartDocument("Spacing"));
            job.PrintLine("first", "");
            // Measured after the first line, so the difference covers exactly the advance of the
            // second line.
            int y = job.iGetLinePosition();
            job.PrintLine("second", "");
            iGaps[i] = job.iGetLinePosition() - y;
        }
        // The job's block has ended here, so the PDF is complete and can be read.
        auto words = WordTops(strPdf);
        // Exactly two words: a header or footer with text would add to the count and upset the
        // indexes below.
        ASSERT_EQ(words.size(), 2u);
        dTopGaps[i] = words[1].second - words[0].second;
    }
    EXPECT_GT(iGaps[0], 0);
    // Computed in float and cut, not rounded: a gap of 51 pixels gives 76.5 and so 76.
    EXPECT_EQ(iGaps[1], static_cast<int>(static_cast<float>(iGaps[0]) * 1.5f));
    // Pixels of 300 per inch, points of 72.
    EXPECT_NEAR(dTopGaps[0], iGaps[0] * 72.0 / 300.0, 0.5);
    // A gap of 75 pixels, for example, is 18 points. Half a point is allowed for rounding in the
    // PDF.
    EXPECT_NEAR(dTopGaps[1], iGaps[1] * 72.0 / 300.0, 0.5);
    // A spacing below 100 counts as 100.
    SetDefault("Printing", "Line Spacing", 50);
    RyPrinter job(nullptr, printer.get(), RyPrinter::Narrative, nullptr);
    ASSERT_TRUE(job.StartDocument("Spacing"));
    int y = job.iGetLinePosition();
    job.PrintLine("x", "");
    // The advance equals the one measured at 100 percent, not half of it.
    EXPECT_EQ(job.iGetLinePosition() - y, iGaps[0]);
}

TEST_F(PrintingTest, LongLinesAreCutAtAWordInTheirLastThirtyCharactersElseAtTheWidth)
{
    // A line without spaces has no word to be cut at, so its first piece shows the full width.
    PrintLines({std::string(300, 'x')});
    std::vector<std::string> lines = Lines(Text());
    ASSERT_GE(lines.size(), 3u);
    // The width in characters is measured instead of fixed, as it depends on font and margins. The
    // cases below are built from it.
    const int n = static_cast<int>(lines[0].size());
    // The cases subtract up to 40 from n, so n has to be clearly larger for them to mean anything.
    EXPECT_GT(n, 60);
    EXPECT_EQ(lines[0], std::string(static_cast<size_t>(n), 'x'));

    // With n = 100 the first text is 90 a, a space and 50 b: the space is within the last thirty
    // characters, so the b's move down together. The second is 60 c, a space and 100 d: the first
    // line takes 60 + 1 + 39 = 100 characters, and 61 d remain.
    struct Case {
        std::string strText;
        std::string strFirst;
        std::string strSecond;
    } cases[] = {
        // A space ten characters back: the cut follows it and the next line starts after it.
        {std::string(static_cast<size_t>(n - 10), 'a') + " " + std::string(50, 'b'),
         std::string(static_cast<size_t>(n - 10), 'a'), std::string(50, 'b')},
        // A space forty characters back is too far: the cut is at the width.
        {std::string(static_cast<size_t>(n - 40), 'c') + " " + std::string(100, 'd'),
         std::string(static_cast<size_t>(n - 40), 'c') + " " + std::string(39, 'd'), std::string(61, 'd')},
    };
    for (const Case& c : cases) {
        PrintLines({c.strText});
        lines = Lines(Text());
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], c.strFirst);
        EXPECT_EQ(lines[1], c.strSecond);
    }
}

TEST_F(PrintingTest, ColumnsWrapInsideThemselves)
{
    {
        RyPrinter job(nullptr, printer.get(), RyPrinter::MessageLog, nullptr);
        ASSERT_TRUE(job.StartDocument("Columns"));
        // Two tabs make three columns: up to 30 mm, from 30 to 60 mm, and from 60 mm on. The
        // fourth text has no column left and is not printed.
        const int tabs[] = {30, 60};
        job.SetTabs(tabs, 2, RyPrinter::Millimetres);
        JnContainer<RyString> texts;
        texts.AddToTail(new RyString("Warning"));
        texts.AddToTail(new RyString(std::string(40, 'w')));
        texts.AddToTail(new RyString("tail"));
        texts.AddToTail(new RyString("dropped"));
        job.PrintWithColWrap(&texts, 0);
        texts.FlushData();
    }
    std::string strText = Text();
    EXPECT_NE(strText.find("Warning"), std::string::npos);
    EXPECT_NE(strText.find("tail"), std::string::npos);
    EXPECT_EQ(strText.find("dropped"), std::string::npos);
    // The second column's text takes more than one line of its 30 mm.
    EXPECT_EQ(strText.find(std::string(40, 'w')), std::string::npos);
    // Finding the 40 letters unbroken would mean that the text had run over into the third column.
    EXPECT_GE(Lines(strText).size(), 2u);
}

TEST_F(PrintingTest, MarginsThatLeaveNoPageAreResetWithAWarning)
{
    struct Case {
        const char* pszFirst;
        const char* pszSecond;
        int iMsg;
    } cases[] = {
        {"Left", "Right", kMsgBadLeftRightMargins},
        {"Top", "Bottom", kMsgBadTopBottomMargins},
    };
    for (const Case& c : cases) {
        // Each pair adds up to more than the A4 sheet: 150 + 150 = 300 mm against a width of 210,
        // and 200 + 200 = 400 mm against a height of 297.
        SetDefault("Narrative", c.pszFirst, c.iMsg == kMsgBadLeftRightMargins ? 150 : 200);
        SetDefault("Narrative", c.pszSecond, c.iMsg == kMsgBadLeftRightMargins ? 150 : 200);
        // The margins are checked while the job is constructed, so the message and the reset
        // values are there before a document is started.
        RyPrinter job(nullptr, printer.get(), RyPrinter::Narrative, nullptr);
        EXPECT_EQ(Messages(c.iMsg), 1);
        EXPECT_EQ(GetDefault("Narrative", c.pszFirst, -1), 0);
        EXPECT_EQ(GetDefault("Narrative", c.pszSecond, -1), 0);
        // The job stays usable: bad margins are reported and replaced by 0, not treated as a
        // failure.
        EXPECT_TRUE(job.fGetIsOk());
    }
    // Margins that leave a page are kept, and a kind never saved prints with 15 and 10.
    RyPrinter job(nullptr, printer.get(), RyPrinter::View, nullptr);
    // Millimetres become pixels on an A4 page of 2480 by 3508. Multiplying first keeps the
    // precision in whole numbers: 15 * 2480 / 210 = 177, and 10 * 3508 / 297 = 118.
    EXPECT_EQ(job.GetLeftMargin(), 15 * 2480 / 210);
    EXPECT_EQ(job.GetBottomMargin(), 10 * 3508 / 297);
}

TEST_F(PrintingTest, WithoutAPrinterTheJobReportsAndPrintsNothing)
{
    // An empty device string stands for no printer; there is then no device mode either.
    printer->SetDevice("", 9, DMORIENT_PORTRAIT);
    EXPECT_EQ(printer->hGetDevMode(), nullptr);
    RyPrinter job(nullptr, printer.get(), RyPrinter::Narrative, nullptr);
    EXPECT_EQ(Messages(kMsgNoPrinterDevice), 1);
    EXPECT_FALSE(job.fGetIsOk());
    EXPECT_FALSE(job.StartDocument("Nothing"));
    // Printing on a job that never started must be harmless and must not create the file.
    job.PrintLine("text", "");
    EXPECT_FALSE(Exists(strPdf));
}

TEST_F(PrintingTest, CancelInThePrintingDialogDropsTheJob)
{
    {
        RyPrinter job(nullptr, printer.get(), RyPrinter::Narrative, nullptr);
        ASSERT_TRUE(job.StartDocument("Cancelled"));
        ASSERT_NE(job.pkGetAbortDlg(), nullptr);
        // The function given to the driver turns each of its complaints into a failure of this
        // test.
        RyDialogDriver driver(job.pkGetAbortDlg(), [](const std::string& s) { ADD_FAILURE() << s; });
        EXPECT_EQ(driver.Text(kCtlPrintingJob), "Cancelled");
        EXPECT_EQ(driver.Text(kCtlPrintingPrinter), "PDF");
        EXPECT_EQ(driver.Text(kCtlPrintingPort), strPdf);
        driver.Press(kCtlPrintingCancel);
        // The message comes with the press itself, before the job is asked to print or end.
        EXPECT_EQ(Messages(kMsgPrintCancelled), 1);
        // Callers may go on printing after a cancel. 200 lines are more than one page, so page
        // changes are passed as well.
        for (int i = 0; i < 200; ++i) job.PrintLine("after", "");
        EXPECT_FALSE(job.EndDocument());
    }
    // Checked after the job is destroyed, since its destructor must not write the document either.
    EXPECT_FALSE(Exists(strPdf));
}

TEST_F(PrintingTest, PaperCodesNameTheirPaper)
{
    EXPECT_STREQ(printer->pszGetdmPaperSize(9), "A4 210 x 297 mm");
    EXPECT_STREQ(printer->pszGetdmPaperSize(42), "German Legal Fanfold 8 1/2 x 13 in");
    // 44 and -1 have no entry, and the lookup answers with a fixed text instead of null.
    EXPECT_STREQ(printer->pszGetdmPaperSize(44), "<Unknown>");
    EXPECT_STREQ(printer->pszGetdmPaperSize(-1), "<Unknown>");
    UsePdf(44);
    // Choosing a code without a paper is reported back as -1, not as the code that was passed.
    EXPECT_EQ(printer->iGetdmPaperSize(), -1);
    UsePdf(1, DMORIENT_LANDSCAPE);
    EXPECT_EQ(printer->iGetdmPaperSize(), 1);
    // The size is in millimetres and follows the orientation: letter is 216 by 279, so landscape
    // gives x = 279 and y = 216.
    EXPECT_EQ(printer->GetPaperSize().x, 279);
    EXPECT_EQ(printer->GetPaperSize().y, 216);
    printer->SetDevice("", 9, DMORIENT_PORTRAIT);
    EXPECT_EQ(printer->iGetdmPaperSize(), -1);
    // Without a device the paper code is -1, yet a size is still answered, with A4's height.
    EXPECT_EQ(printer->GetPaperSize().y, 297);
}

TEST_F(PrintingTest, TheSetUpsChoiceIsKeptInTheProfile)
{
    ScriptedUi ui;
    std::string strOther = m_dir.File("other.pdf");
    // Queues the answer to the next print dialog: 1 accepts it, and the function can inspect the
    // request and fill in the choice before Select sees it.
    ui.Print(1, [&](RyPrintRequest& r) {
        EXPECT_TRUE(r.fSetupOnly);
        EXPECT_EQ(r.strOutputFile, strPdf);
        r.strOutputFile = strOther;
        // The request carries Qt's page size, so code 1 is translated here and Select has to
        // translate it back.
        r.iPageSizeId = JnPrinter::iQtPageSize(1);
        r.fLandscape = 1;
    });
    EXPECT_TRUE(printer->Select());
    EXPECT_STREQ(printer->szGetDevNames(), ("PDF,pdf," + strOther).c_str());
    // A second printer object shares nothing with the first but the profile, so its values prove
    // that Select stored device, paper and orientation.
    JnPrinter again;
    EXPECT_STREQ(again.szGetDevNames(), ("PDF,pdf," + strOther).c_str());
    EXPECT_STREQ(again.szGetPortName(), strOther.c_str());
    EXPECT_EQ(again.iGetdmPaperSize(), 1);
    EXPECT_EQ(again.iGetOrientation(), DMORIENT_LANDSCAPE);
    // A cancelled set-up changes nothing.
    ui.Print(0);
    EXPECT_FALSE(printer->Select());
    EXPECT_STREQ(printer->szGetDevNames(), ("PDF,pdf," + strOther).c_str());
    // Both queued answers were used, so each call of Select opened exactly one dialog.
    EXPECT_EQ(ui.Pending(), 0);
}
