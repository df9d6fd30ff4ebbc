// The RTF library: the document's structure checked by a checker of ours, its text read by
// unrtf, the placing of regions on pages, pictures, the whole-file write and the viewer.
#include "platform/ryrtf/ryrtf.h"

#include "platform/ryguicore/rymodal.h"
#include "testsupport/commandoutput.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {
// A 2 by 3 pixel PNG.
const std::string
    kPng("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x03\x08\x02\x00"
         "\x00\x00\x36\x88\x49\xd6\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x44\x0c\x28\x14\x00\x44"
         "\xd0\x05\xfb\xa4\xcf\xde\x80\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
         73);

// A word written without a number keeps lValue 0, the same as one written with 0; fHasValue tells
// the two apart.
struct ControlWord {
    std::string strWord;
    long lValue;
    bool fHasValue;
};

// What the checker found in a document; strError is empty when its structure holds.
struct Checked {
    std::string strError;
    std::vector<ControlWord> words;
    int nFonts = 0;
    std::vector<std::string> pictures;
    // Compares the whole word, so counting "page" does not take in \paperw or \pard.
    int Count(const std::string& strWord) const
    {
        int n = 0;
        for (const ControlWord& w : words) n += w.strWord == strWord;
        return n;
    }
    // The values come in document order, which lets the tests compare them with the order in which
    // regions and frames were put. A word without a number gives 0.
    std::vector<long> Values(const std::string& strWord) const
    {
        std::vector<long> values;
        for (const ControlWord& w : words)
            if (w.strWord == strWord) values.push_back(w.lValue);
        return values;
    }
};

// The structure rules: one outer group opened by \rtf1 and closed at the end, groups that
// balance, only 7-bit text, every font used listed in the font table, every picture a PNG in
// hex whose bytes begin with the PNG signature.
Checked Check(const std::string& str)
{
    Checked c;
    if (str.rfind("{\\rtf1", 0) != 0) c.strError = "no {\\rtf1 at the start";
    int iDepth = 0;
    // The depth of the open picture group; -1 is no depth a group can have, so it stands for being
    // outside a picture.
    int iPictDepth = -1;
    std::string strHex;
    // The scan stops after the first character that gives an error, so a later consequence of the
    // same fault does not replace the message.
    for (size_t i = 0; i < str.size() && c.strError.empty(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(str[i]);
        if (ch >= 0x80) c.strError = "an 8-bit byte at " + std::to_string(i);
        if (ch == '{') {
            ++iDepth;
        } else if (ch == '}') {
            // Compared before iDepth goes down: a \pict met at depth 3 set iPictDepth to 3, and
            // the brace that closes its group arrives while iDepth is still 3.
            if (iDepth == iPictDepth) {
                std::string bytes;
                // Two hex digits make one byte. An odd last digit is left out here and reported
                // below.
                for (size_t j = 0; j + 1 < strHex.size(); j += 2)
                    bytes += static_cast<char>(std::strtol(strHex.substr(j, 2).c_str(), nullptr, 16));
                if (strHex.size() % 2) c.strError = "odd picture hex";
                c.pictures.push_back(bytes);
                iPictDepth = -1;
            }
            if (--iDepth < 0) c.strError = "a } without its {";
            // At most one byte, such as a final newline, may follow the closing brace: with a size
            // of 10 the brace may stand at 8 or 9, while at 7 the sum 9 is below 10 and fails.
            if (iDepth == 0 && i + 2 < str.size()) c.strError = "text after the document";
        } else if (ch == '\\' && i + 1 < str.size() && std::isalpha(static_cast<unsigned char>(str[i + 1]))) {
            size_t j = i + 1;
            while (j < str.size() && std::isalpha(static_cast<unsigned char>(str[j]))) ++j;
            ControlWord w{str.substr(i + 1, j - i - 1), 0, false};
            const size_t iNumber = j;
            // A minus sign or the first digit is taken here and the remaining digits below, so
            // \li-360 reads as the word "li" with the value -360.
            if (j < str.size() && (str[j] == '-' || std::isdigit(static_cast<unsigned char>(str[j])))) ++j;
            while (j < str.size() && std::isdigit(static_cast<unsigned char>(str[j]))) ++j;
            if (j > iNumber)
                w.lValue = std::strtol(str.substr(iNumber, j - iNumber).c_str(), nullptr, 10), w.fHasValue = true;
            // One space right after a control word ends it and is no part of the text, so it is
            // passed over with the word.
            if (j < str.size() && str[j] == ' ') ++j;
            // From here the hex digits at this same depth are the picture's bytes. Digits in
            // groups nested inside it lie deeper and are not collected, and numbers such as the 2
            // of \picw2 are consumed with their word.
            if (w.strWord == "pict") iPictDepth = iDepth, strHex.clear();
            c.words.push_back(w);
            // The loop's own ++i then lands on j, the first character after the word.
            i = j - 1;
        } else if (ch == '\\') {
            ++i;
        } else if (iPictDepth == iDepth && std::isxdigit(ch)) {
            strHex += static_cast<char>(ch);
        }
    }
    if (c.strError.empty() && iDepth != 0) c.strError = "groups left open";
    const size_t iTable = str.find("{\\fonttbl");
    // The brace of the last font entry and the brace of the table stand together, so the first
    // "}}" after the table's start is its end.
    const size_t iTableEnd = str.find("}}", iTable);
    if (c.strError.empty() && (iTable == std::string::npos || iTableEnd == std::string::npos))
        c.strError = "no font table";
    // The counting below needs both ends of the font table, so it runs only when nothing has
    // failed so far.
    if (c.strError.empty()) {
        // The search starts one past the table's own brace because "{\fonttbl" begins with "{\f"
        // as well and would count as a font. When no entry is left, find gives npos, which is
        // beyond iTableEnd and ends the loop.
        for (size_t i = str.find("{\\f", iTable + 1); i < iTableEnd; i = str.find("{\\f", i + 1)) ++c.nFonts;
        // Fonts are numbered from 0, so with two in the table 0 and 1 pass and 2 fails. The
        // entries of the table are \f words too and go through the same test.
        for (long lFont : c.Values("f"))
            if (lFont >= c.nFonts) c.strError = "font " + std::to_string(lFont) + " is not in the font table";
        for (const std::string& bytes : c.pictures)
            if (bytes.compare(0, 8, kPng, 0, 8) != 0) c.strError = "a picture that is no PNG";
        if (c.Count("pict") != c.Count("pngblip")) c.strError = "a picture not marked PNG";
    }
    return c;
}

// Create comes before the fields are set, since it puts the frame back to (0, 0). The size of 2000
// by 300 is fixed, and the tests count on it: a frame at y 200 reaches down to 500.
RyRTFXYFrame TextFrame(RyRTFFile& file, int x, int y, const char* pszText, int iRegionValue = 0)
{
    RyRTFXYFrame frame(&file);
    frame.Create();
    frame.m_x = x;
    frame.m_y = y;
    frame.m_cx = 2000;
    frame.m_cy = 300;
    frame.m_iRegionValue = iRegionValue;
    frame.AddText(pszText);
    return frame;
}

// The frame sits 50 below the region's top, so a region placed at depth 1000 shows up in the
// document as \posy1050. The page tests read the regions' places from that.
RyRTFRegion Region(RyRTFFile& file, int iHeight, const char* pszText)
{
    RyRTFRegion region;
    region.m_nHeight = iHeight;
    region << TextFrame(file, 100, 50, pszText);
    return region;
}

std::string Unrtf(const std::string& strPath)
{
    // The echo adds the exit status of unrtf to the text, where a test can look for "rc=0". The
    // path stands in single quotes, which lets it hold spaces but not a single quote.
    return TarnCommandOutput("unrtf --text '" + strPath + "' 2>/dev/null; echo \"rc=$?\"");
}
} // namespace

TEST(RtfDocument, TheReportsPagesTextsAndStylesHoldTheirStructureAndReadInUnrtf)
{
    TempDir dir;
    RyRTFFile file;
    file.Create();
    RyRTFPage page(&file);
    page.NewPage();
    page.SetSize(12240, 15840);
    // The four margins differ from one another, so that two of them swapped in the output would
    // fail the checks below.
    page.m_nTop = 720;
    page.m_nBottom = 1080;
    page.m_nRight = 900;
    page.m_nLeft = 1000;
    page.OutputPageInfo();
    RyRTFRegion header;
    header.m_nHeight = 600;
    RyRTFXYFrame title(&file);
    title.Create();
    title.m_cx = 4000;
    title.SetCharProp(RyRTFElem::FontName, "Times New Roman-0");
    title.SetNumProp(RyRTFElem::FontSize, 14);
    title.SetNumProp(RyRTFElem::FontBold, 0);
    title.SetNumProp(RyRTFElem::FontUnderline, 0);
    // Braces and the backslash have a meaning in RTF, and \xe9 is an 8-bit byte; all of them must
    // come out escaped for the checker to accept the document.
    title.AddText("Order Report {draft} \\ caf\xe9");
    title.SetAlignment(RyRTFXYFrame::Center, 6000);
    header << title;
    page << header;
    page.NewPage();
    RyRTFRegion lines = Region(file, 400, "Line total");
    page << lines;
    const std::string strPath = dir.File("report.rtf");
    ASSERT_EQ(file.fWrite(strPath), 1);
    const std::string str = ReadFileBytes(strPath);
    const Checked c = Check(str);
    EXPECT_EQ(c.strError, "") << str;
    EXPECT_EQ(c.Count("page"), 1) << "one break between two pages";
    EXPECT_EQ(c.Values("paperw"), std::vector<long>{12240});
    EXPECT_EQ(c.Values("paperh"), std::vector<long>{15840});
    EXPECT_EQ(c.Values("margt"), std::vector<long>{720});
    EXPECT_EQ(c.Values("margb"), std::vector<long>{1080});
    EXPECT_EQ(c.Values("margl"), std::vector<long>{1000});
    EXPECT_EQ(c.Values("margr"), std::vector<long>{900});
    EXPECT_EQ(c.Count("landscape"), 0);
    EXPECT_EQ(c.nFonts, 2) << "Arial and Times New Roman";
    // The title's 14 points give 28, and the 10 points that Create sets for the line's frame give
    // 20.
    EXPECT_EQ(c.Values("fs"), (std::vector<long>{28, 20})) << "half points";
    EXPECT_EQ(c.Count("b"), 1);
    EXPECT_EQ(c.Count("ul"), 1);
    EXPECT_EQ(c.Count("qc"), 1);
    EXPECT_EQ(c.Values("absw"), (std::vector<long>{4000, 2000})) << "the frame's own width beats the alignment's";
    EXPECT_NE(str.find("\\{draft\\} \\\\ caf\\'e9"), std::string::npos) << "escaped text";
    EXPECT_EQ(page.m_nPageNumber, 2);

    const std::string strText = Unrtf(strPath);
    EXPECT_NE(strText.find("rc=0"), std::string::npos) << strText;
    EXPECT_NE(strText.find("Order Report {draft}"), std::string::npos) << strText;
    EXPECT_NE(strText.find("Line total"), std::string::npos) << strText;
    // The order alone would prove little: a missing "Line total" gives npos, the largest value,
    // and would pass. The two checks before this one rule that out.
    EXPECT_LT(strText.find("Order Report"), strText.find("Line total")) << "in print order";
}

TEST(RtfDocument, RegionsStackDownThePageAndBreakItWhenTheyDoNotFit)
{
    struct Case {
        const char* pszName;
        unsigned uOverflow;
        int fLandscape;
        std::vector<int> heights;
        // The \posy expected for each region in turn: the depth of the regions above it on its
        // page, plus the 50 of its frame.
        std::vector<long> posy;
        int nBreaks;
    };
    // A4 portrait with margins of 1440: a body of 13958 twips.
    const Case cases[] = {
        {"three fit", 0, 0, {1000, 2000, 3000}, {50, 1050, 3050}, 0},
        {"the third passes the bottom", 0, 0, {6000, 6000, 3000}, {50, 6050, 50}, 1},
        {"the overflow line ends the body early", 5000, 0, {3000, 3000}, {50, 50}, 1},
        {"landscape has less depth", 0, 1, {5000, 5000}, {50, 50}, 1},
        {"a region taller than the page goes on an empty one", 0, 0, {20000, 100}, {50, 50}, 1},
    };
    // In the second case 6000 + 6000 is 12000 and fits in 13958, but another 3000 makes 15000, so
    // the third region starts a new page at 50. Landscape leaves 11906 - 2880 = 9026, too little
    // for 5000 twice. The region of 20000 is accepted because its page is empty; the 100 after it
    // then no longer fits.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pszName);
        RyRTFFile file;
        file.Create();
        RyRTFPage page(&file);
        page.NewPage();
        page.SetOverflow(k.uOverflow);
        if (k.fLandscape) page.SetLandscape();
        page.OutputPageInfo();
        for (int iHeight : k.heights) {
            const RyRTFRegion region = Region(file, iHeight, "text");
            // The caller asks and breaks the page itself, and RegionFit must be asked before the
            // region is put, as it judges by the depth used so far.
            if (!page.RegionFit(region)) page.NewPage();
            page << region;
        }
        const Checked c = Check(file.sDocument());
        EXPECT_EQ(c.strError, "");
        EXPECT_EQ(c.Values("posy"), k.posy);
        // Parentheses matter here: they make one 100 for each region, where braces would make a
        // list of two numbers.
        EXPECT_EQ(c.Values("posx"), std::vector<long>(k.heights.size(), 100));
        EXPECT_EQ(c.Count("page"), k.nBreaks);
        if (k.fLandscape) {
            // Turning the page puts A4's longer side, 16838, across.
            EXPECT_EQ(c.Values("paperw"), std::vector<long>{16838});
            EXPECT_EQ(c.Count("landscape"), 1);
        }
    }
}

TEST(RtfDocument, AFrameWithARegionValueKeepsItsPlaceAndARegionWithoutHeightIsAsDeepAsItsFrames)
{
    RyRTFFile file;
    file.Create();
    RyRTFPage page(&file);
    page.NewPage();
    page << Region(file, 1000, "first");
    RyRTFRegion region;
    region << TextFrame(file, 0, 200, "moves") << TextFrame(file, 0, 9000, "stays", 1);
    // The moving frame ends at 200 + 300 = 500. The other would reach 9300, but its region value
    // ties it to the page.
    EXPECT_EQ(region.iExtent(), 500) << "the frame placed on the page does not count";
    page << region;
    EXPECT_EQ(page.iUsed(), 1500);
    // The second region starts at 1000, so its moving frame lands at 1200, while the fixed one
    // stays at 9000 without the 1000 added.
    EXPECT_EQ(Check(file.sDocument()).Values("posy"), (std::vector<long>{50, 1200, 9000}));
}

TEST(RtfDocument, OnlyPageBreaksGiveBlankPages)
{
    TempDir dir;
    RyRTFFile file;
    file.Create();
    RyRTFPage page(&file);
    page.NewPage();
    page.OutputPageInfo();
    page.NewPage();
    page.NewPage();
    // Three calls of NewPage give two breaks, as the first call only starts the first page. The
    // document must keep its structure with no region in it at all.
    const Checked c = Check(file.sDocument());
    EXPECT_EQ(c.strError, "");
    EXPECT_EQ(c.Count("page"), 2);
    EXPECT_EQ(page.m_nPageNumber, 3);
    ASSERT_EQ(file.fWrite(dir.File("blank.rtf")), 1);
    EXPECT_NE(Unrtf(dir.File("blank.rtf")).find("rc=0"), std::string::npos);
}

TEST(RtfDocument, APngIsEmbeddedWholeAndAPictureThatIsNoPngShowsItsName)
{
    TempDir dir;
    WriteFileBytes(dir.File("logo.png"), kPng);
    // The content does not begin with the PNG signature, so this file exists but cannot be
    // embedded, unlike missing.png, which does not exist.
    WriteFileBytes(dir.File("old.bmp"), "BM not a png");
    RyRTFFile file;
    file.Create();
    file.SetPictureFolder(dir.path());
    RyRTFPage page(&file);
    page.NewPage();
    RyRTFRegion region;
    RyRTFXYFrame frame(&file);
    frame.Create();
    frame.SetPicture("logo.png");
    region << frame;
    // The frame can be reused because the region holds its own copy; Create clears the picture and
    // size of the previous round.
    frame.Create();
    frame.m_cx = 600;
    frame.m_cy = 900;
    frame.SetPicture("logo.png");
    region << frame;
    frame.Create();
    frame.SetPicture("old.bmp");
    region << frame;
    frame.Create();
    frame.SetPicture("missing.png");
    region << frame;
    page << region;
    const std::string str = file.sDocument();
    const Checked c = Check(str);
    EXPECT_EQ(c.strError, "");
    // Only the two uses of logo.png may give a picture. This must stop the test when it fails, as
    // the next line reads the first element.
    ASSERT_EQ(c.pictures.size(), 2u);
    EXPECT_EQ(c.pictures[0], kPng);
    EXPECT_EQ(c.Values("picw"), (std::vector<long>{2, 2}));
    EXPECT_EQ(c.Values("pich"), (std::vector<long>{3, 3}));
    // The unsized frame gets 2 x 15 = 30 across and 3 x 15 = 45 down; the sized one gets its own
    // 600 by 900, while \picw and \pich stay in pixels.
    EXPECT_EQ(c.Values("picwgoal"), (std::vector<long>{30, 600})) << "15 twips a pixel unless sized";
    EXPECT_EQ(c.Values("pichgoal"), (std::vector<long>{45, 900}));
    EXPECT_NE(str.find("[old.bmp]"), std::string::npos);
    EXPECT_NE(str.find("[missing.png]"), std::string::npos);
}

TEST(RtfDocument, AFailedWriteLeavesNoFileAndAWriteReplacesTheWholeFile)
{
    TempDir dir;
    RyRTFFile file;
    file.Create();
    RyRTFPage page(&file);
    page.NewPage();
    page << Region(file, 100, "new");
    EXPECT_EQ(file.fWrite(dir.File("no/such/folder/r.rtf")), 0);
    // The missing folders must not be created by the attempt either.
    EXPECT_FALSE(std::filesystem::exists(dir.File("no")));
    // The old file is far longer than the new document, so an overwrite that left its tail behind
    // would show in the comparison.
    WriteFileBytes(dir.File("r.rtf"), std::string(100000, 'x'));
    ASSERT_EQ(file.fWrite(dir.File("r.rtf")), 1);
    EXPECT_EQ(ReadFileBytes(dir.File("r.rtf")), file.sDocument());
    // The folder may hold r.rtf alone; a temporary file left by the write would make the count 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1)
        << "nothing left beside it";
    // Create starts afresh.
    file.Create();
    EXPECT_EQ(file.sDocument().find("new"), std::string::npos);
}

namespace {
// Stands in for the desktop: it opens nothing, records the URLs it is given and answers with
// fOpens, which a test sets to play success or failure.
class OpeningService : public RyModalService {
public:
    int MessageBox(const char*, const char*, unsigned, Window*) override { return 0; }
    void Beep() override {}
    int OpenUrl(const char* pszUrl) override
    {
        urls.emplace_back(pszUrl);
        return fOpens;
    }
    std::vector<std::string> urls;
    int fOpens = 1;
};
} // namespace

TEST(RtfViewer, PreviewWritesTheDocumentPrivatelyAndOpensItOrSaysItCouldNot)
{
    OpeningService service;
    // The service is a local of this test, so the earlier one is kept here and put back at the
    // end.
    RyModalService* pOld = RySetModalService(&service);
    RyRTFFile file;
    file.Create();
    RyRTFPage page(&file);
    page.NewPage();
    page << Region(file, 100, "preview text");
    for (int fOpens : {1, 0}) {
        SCOPED_TRACE(fOpens);
        service.fOpens = fOpens;
        service.urls.clear();
        RyRTFViewer viewer;
        viewer.SetDesPrev(1);
        // The two dots and the slash each become an underscore, which gives the three at the start
        // of the expected file name.
        viewer.SetFileName("../Order Report");
        viewer << file;
        viewer.Preview();
        EXPECT_EQ(viewer.m_fFailed, !fOpens);
        // The path is expected even when opening fails, because the file has been written by then;
        // m_fFailed alone tells the two rounds apart.
        ASSERT_FALSE(viewer.m_strPath.empty());
        EXPECT_EQ(std::filesystem::path(viewer.m_strPath).filename().string(), "___Order Report.rtf")
            << "the name cannot leave the private folder";
        EXPECT_EQ(ReadFileBytes(viewer.m_strPath), file.sDocument());
        ASSERT_EQ(service.urls.size(), 1u);
        EXPECT_EQ(service.urls[0].rfind("file:///", 0), 0u) << service.urls[0];
        EXPECT_NE(service.urls[0].find("___Order%20Report.rtf"), std::string::npos) << service.urls[0];
    }
    // Nothing given: nothing written, nothing opened.
    service.urls.clear();
    RyRTFViewer empty;
    empty.Preview();
    EXPECT_EQ(empty.m_fFailed, 1);
    EXPECT_TRUE(empty.m_strPath.empty());
    EXPECT_TRUE(service.urls.empty());
    RySetModalService(pOld);
}
