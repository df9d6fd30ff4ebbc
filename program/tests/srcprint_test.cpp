// Printing the source view to PDF: long lines wrap onto rows, the footer carries the title
// and the page numbers (read back with pdftotext), margins the page cannot hold are refused,
// and a selection prints from its first line.
#include "program/tests/srcview_fixture.h"

#include <QPageSize>

#include <cstdio>
#include <filesystem>
#include <sstream>

namespace {

// The PDF's text, laid out, through pdftotext.
std::string PdfText(const std::string& strPdf)
{
    // The quotes let a path with blanks pass through the shell, so the path itself must not
    // contain a single quote. "-layout" keeps what is printed on one row together on one line,
    // which the line checks rely on, and the final "-" sends the text to the pipe.
    std::string strCommand = "pdftotext -layout '" + strPdf + "' -";
    std::string strText;
    if (FILE* p = popen(strCommand.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) strText.append(buf, n);
        pclose(p);
    }
    return strText;
}

std::vector<std::string> Trimmed(const std::string& strText)
{
    std::vector<std::string> lines;
    std::istringstream in(strText);
    std::string strLine;
    while (std::getline(in, strLine)) {
        // pdftotext puts a form feed between pages, which would otherwise stick to the first line
        // of the next page and spoil an exact comparison.
        size_t a = strLine.find_first_not_of(" \t\f");
        size_t b = strLine.find_last_not_of(" \t\f\r");
        // A blank line has no first character to cut from, and substr would throw on npos, so it
        // is kept as an empty string.
        lines.push_back(a == std::string::npos ? "" : strLine.substr(a, b - a + 1));
    }
    return lines;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& str)
{
    // Whole lines are compared, so the page number "1" is not found in "line1".
    return std::find(lines.begin(), lines.end(), str) != lines.end();
}

} // namespace

TEST_F(SrcViewTest, ALongLinePrintsOnRowsAndTheFooterCarriesTitleAndPageNumbers)
{
    std::string strPdf = m_dir.File("first.pdf");
    // The number of columns is read after a print, so a first short document is printed just to
    // measure the page.
    int iColumns = 0;
    {
        SrcViewWindow w({"x"});
        ui.Print(1, [&](RyPrintRequest& r) { r.strOutputFile = strPdf; });
        ASSERT_EQ(w.view().Print(), 1);
        iColumns = w.view().iGetPrintColumns();
    }
    // With a width of 0 the three row texts below would be empty and match any blank line.
    ASSERT_GT(iColumns, 20);
    // Exactly three rows long, with one letter for each row: wrapping a column too early or too
    // late would mix letters and no row would match.
    std::vector<std::string> text{std::string(iColumns, 'a') + std::string(iColumns, 'b') + std::string(iColumns, 'c')};
    for (int i = 0; i < 150; ++i) text.push_back("line" + std::to_string(i));
    SrcViewWindow w(text);
    std::string strLong = m_dir.File("long.pdf");
    ui.Print(1, [&](RyPrintRequest& r) { r.strOutputFile = strLong; });
    ASSERT_EQ(w.view().Print(), 1);
    ASSERT_GE(w.view().iGetPrintedPages(), 2);
    std::vector<std::string> lines = Trimmed(PdfText(strLong));
    EXPECT_TRUE(HasLine(lines, std::string(iColumns, 'a')));
    EXPECT_TRUE(HasLine(lines, std::string(iColumns, 'b')));
    EXPECT_TRUE(HasLine(lines, std::string(iColumns, 'c')));
    EXPECT_TRUE(HasLine(lines, "line149"));
    EXPECT_TRUE(HasLine(lines, "Source view"));
    // The text lines all read "line" and a number, so a number standing alone can only come from
    // the footer.
    for (int i = 1; i <= w.view().iGetPrintedPages(); ++i) EXPECT_TRUE(HasLine(lines, std::to_string(i))) << i;
    // The judge refuses: a page that was not printed has no number.
    EXPECT_FALSE(HasLine(lines, std::to_string(w.view().iGetPrintedPages() + 1)));
}

TEST_F(SrcViewTest, MarginsThePageCannotHoldAreRefusedAndNoFileIsMade)
{
    SrcViewWindow w({"abc"});
    std::string strPdf = m_dir.File("tiny.pdf");
    ui.Print(1, [&](RyPrintRequest& r) {
        r.strOutputFile = strPdf;
        // A10 is only 26 by 37 mm, too small for the margins.
        r.iPageSizeId = QPageSize::A10;
    });
    ui.Message("Invalid printing margins.", IDOK);
    EXPECT_EQ(w.view().Print(), 0);
    EXPECT_EQ(ui.Pending(), 0);
    // The refusal has to come before the output file is opened.
    EXPECT_FALSE(std::filesystem::exists(strPdf));
}

TEST_F(SrcViewTest, ASelectionPrintsFromItsFirstLine)
{
    SrcViewWindow w({"first", "second", "third", "fourth"});
    // The selection starts inside "second" and ends inside "third", yet both lines are expected in
    // full: it chooses lines, not characters.
    w.view().SetSelection({2, 1}, {1, 2}, 0);
    std::string strPdf = m_dir.File("selection.pdf");
    ui.Print(1, [&](RyPrintRequest& r) { r.strOutputFile = strPdf; });
    ASSERT_EQ(w.view().Print(), 1);
    std::vector<std::string> lines = Trimmed(PdfText(strPdf));
    EXPECT_TRUE(HasLine(lines, "second"));
    EXPECT_TRUE(HasLine(lines, "third"));
    EXPECT_FALSE(HasLine(lines, "first"));
    EXPECT_FALSE(HasLine(lines, "fourth"));
}
