// Node text layout in a monospaced font, where every width is a count of characters: words
// on a line, words and characters wrapped, the "|" where the box ends, line feeds, double-byte
// characters kept whole; and the text macros of comment nodes.
#include "program/tests/diagshapes_fixture.h"

#include "program/diagram/jntextbox.h"

#include "platform/ryutil/ryctime.h"
#include "platform/ryutil/rydbcs.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <string>

namespace {
using DiagTextTest = DiagShapeTest;

LOGFONT Mono()
{
    LOGFONT lf{};
    std::strcpy(lf.lfFaceName, "DejaVu Sans Mono");
    lf.lfHeight = -10; // an advance of 6.02 pixels: whole pixels for lines of up to 24 characters
    lf.lfWeight = 400;
    return lf;
}

// The lead bytes of a code page while it lives, none afterwards.
struct LeadBytes {
    explicit LeadBytes(int iCodePage) { RySetLeadByteCodePage(iCodePage); }
    ~LeadBytes() { RySetLeadByteCodePage(0); }
    LeadBytes(const LeadBytes&) = delete;
    LeadBytes& operator=(const LeadBytes&) = delete;
};

// A device context on an image, and the width and height of one character.
struct Canvas {
    Canvas() : image(600, 600, QImage::Format_RGB32), dc(&image)
    {
        image.fill(Qt::white);
        const LOGFONT lf = Mono();
        JnTextBox probe("", Rectangle(0, 0, 100, 100), &dc, 0, 0, nullptr, &lf, 0);
        w = probe.iTextWidth("A");
        h = probe.iGetLineHeight();
        w10 = probe.iTextWidth("ABCDEFGHIJ");
        fMonospaced = w10 == 10 * w && probe.iTextWidth(" ") == w;
    }
    // A box whose inside holds n characters across and m lines down.
    Rectangle Box(int n, int m) const { return Rectangle(0, 0, n * w + 1 + 4, m * h + 1 + 4); }
    std::string Layout(const char* pszText, const Rectangle& box)
    {
        const LOGFONT lf = Mono();
        JnTextBox text(pszText, box, &dc, 0, 0, nullptr, &lf, 0);
        return text.rkGetResult();
    }
    QImage image;
    RyDC dc;
    int w = 0, h = 0, w10 = 0;
    int fMonospaced = 0;
};

TEST_F(DiagTextTest, WordsWrapToTheBoxAndAWordTooWideBreaksByCharactersUpToTheBar)
{
    Canvas canvas;
    ASSERT_TRUE(canvas.fMonospaced) << "the font's characters are not all of one width: " << canvas.w << " "
                                    << canvas.w10;
    struct Case {
        const char* pszText;
        int n, m;
        const char* pszResult;
    } cases[] = {
        {"Ab Cd", 20, 2, "Ab Cd"},                   // one blank, no trailing blank
        {"Ab   Cd ", 20, 2, "Ab Cd"},                // runs of blanks are one
        {"Ab Cd", 4, 2, "Ab\nCd"},                   // the second word on the next line
        {"ABCDEFGHIJKLMNOP", 5, 2, "ABCDE\nFGHIJ|"}, // broken by characters, then the bar
        {"ABCDEFGHIJ", 5, 3, "ABCDE\nFGHIJ"},        // exactly two full lines
        {"aa bb cc dd ee ff", 5, 1, "aa bb |"},      // the box height ends
        {"Ab\nCd", 20, 3, "Ab\nCd"},                 // a line feed starts a line
        {"Ab\r\nCd\n\nEf", 20, 5, "Ab\nCd\n\nEf"},   // carriage returns go, blank lines stay
        {"", 20, 2, ""},                             // nothing at all
        {"Ab ", 20, 2, "Ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszText);
        EXPECT_EQ(canvas.Layout(c.pszText, canvas.Box(c.n, c.m)), c.pszResult);
    }
}

TEST_F(DiagTextTest, ADoubleByteCharacterIsNeverSplitBetweenLines)
{
    Canvas canvas;
    ASSERT_TRUE(canvas.fMonospaced);
    // Hiragana "a" in code page 932: lead byte 0x82, trail byte 0xA0, in the last place of
    // a five-character line.
    const char* pszText = "ABCD\x82\xa0"
                          "EF";
    std::string strKept;
    {
        const LeadBytes dbcs(932);
        strKept = canvas.Layout(pszText, canvas.Box(5, 3));
    }
    const std::string strBytes = canvas.Layout(pszText, canvas.Box(5, 3));
    EXPECT_EQ(strKept.find("\x82\xa0"), strKept.find('\x82'));
    EXPECT_NE(strKept.find("\x82\xa0"), std::string::npos) << strKept;
    EXPECT_EQ(strKept.substr(0, 5), "ABCD\n");
    // Read byte by byte the lead byte stays on the first line: the check can say no.
    EXPECT_EQ(strBytes.find("\x82\xa0"), std::string::npos) << strBytes;
}

TEST_F(DiagTextTest, LinesAreCentredAndEndWhereTheBoxEnds)
{
    Canvas canvas;
    ASSERT_TRUE(canvas.fMonospaced);
    const LOGFONT lf = Mono();
    {
        JnTextBox text("Ab", Rectangle(10, 20, 110, 70), &canvas.dc, 1, 1, nullptr, &lf, 0);
        ASSERT_EQ(text.rkGetDrawn().size(), 1u);
        EXPECT_EQ(text.rkGetDrawn()[0].x, 12 + (96 - 2 * canvas.w) / 2);
        EXPECT_EQ(text.rkGetDrawn()[0].y, 22 + (46 - canvas.h) / 2);
    }
    {
        JnTextBox text("Ab Cd Ef", canvas.Box(2, 3), &canvas.dc, 0, 0, nullptr, &lf, 0);
        ASSERT_EQ(text.rkGetDrawn().size(), 3u);
        EXPECT_EQ(text.rkGetDrawn()[2].y, 2 + 2 * canvas.h);
        EXPECT_EQ(text.rkGetDrawn()[2].text, "Ef");
    }
    // Text is drawn into the image.
    EXPECT_NE(canvas.image.pixelColor(3 + canvas.w / 2, 2 + canvas.h / 2), QColor(Qt::white));
}

// The text grows as line feeds become two characters: a comment of line feeds and a text of
// 64 KB lay out whole and in time.
TEST_F(DiagTextTest, TextsOfLineFeedsAndOfSixtyFourKilobytesLayOutWithoutOverrun)
{
    Canvas canvas;
    const std::string strFeeds(5000, '\n');
    EXPECT_EQ(canvas.Layout(strFeeds.c_str(), Rectangle(0, 0, 300, 300)).back(), '|');
    std::string strBig;
    while (strBig.size() < 65536) strBig += "wordy text ";
    const std::string strResult = canvas.Layout(strBig.c_str(), Rectangle(0, 0, 400, 400));
    EXPECT_EQ(strResult.back(), '|');
    EXPECT_EQ(canvas.Layout(std::string(65536, 'x').c_str(), Rectangle(0, 0, 400, 400)).back(), '|');
}

TEST_F(DiagTextTest, MacrosOfACommentAreReplacedAndADollarPairIsOneDollar)
{
    JnWinDiagram& diagram = Diagram();
    JnDiagramNode* pNote = Node(CommentElem(), 80, 80, 120, 80);
    const std::string strUser = m_pApp->pkLocalMdl->UserName();
    const std::string strLayer = diagram.szLayerName[0];
    struct Case {
        const char* pszText;
        std::string strResult;
    } cases[] = {
        {"$$D", "$D"},
        {"Page $L", "Page " + strLayer},
        {"Page $l", "Page " + strLayer},
        {"cost 5$", "cost 5"},
        {"$", ""},
        {"$Q$x", "Qx"},
        {"$M", ""},
        {"by $U", "by " + strUser},
        {"$G", "Customer"},
        {"$D", RyCTime().GetLongDate()},
        {"no macro", "no macro"},
    };
    for (const Case& c : cases) EXPECT_EQ(ExpandTextMacros(pNote, c.pszText), c.strResult) << c.pszText;
    pNote->SetLayer(2);
    EXPECT_EQ(ExpandTextMacros(pNote, "$L"), diagram.szLayerName[2]);
    // A "$" that is a trail byte starts no macro.
    {
        const LeadBytes dbcs(932);
        EXPECT_EQ(ExpandTextMacros(pNote, "\x82$D"), "\x82$D");
    }
    EXPECT_EQ(ExpandTextMacros(pNote, "\x82$$"), "\x82$");
}
} // namespace
