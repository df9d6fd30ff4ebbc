// The stock: application fonts from the profile, the configurable colours and their
// text form, the system-colour cache, the diagram fill patterns, the tree box bitmaps and
// the type bitmap table.
#include "winbase/utils/stock.h"

#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprofile.h"
#include "testsupport/testapp.h"
#include "winbase/tests/winbase_fixture.h"
#include "resources/ids/ui/images.h"

namespace {
using StockTest = WinBaseTest;
} // namespace

// Checks the shared fonts, colours, brushes, pens and bitmaps that InitStock sets up and
// DeleteStock takes away. A test that needs settings writes the profile first and calls InitStock
// after it, and a new round of settings needs DeleteStock in between. The objects are reached
// through global pointers and lookup functions, which give null while there is no stock. The
// conversion of colours to text and the calculation of icon rows and keys work without it, and the
// type bitmap table has its own pair of calls to set up and delete it.
TEST_F(StockTest, ColoursRoundTripThroughTheirText)
{
    // A COLORREF keeps red in its lowest byte, so the hexadecimal text runs blue, green, red
    // without leading zeros. RGB(18, 52, 86) is 12, 34 and 56 in hexadecimal and gives "563412";
    // pure red is just "ff".
    struct Case {
        COLORREF color;
        const char* pszText;
    };
    const Case cases[] = {{RGB(255, 0, 0), "ff"},
                          {0, "0"},
                          {RGB(255, 255, 255), "ffffff"},
                          {RGB(0, 0, 255), "ff0000"},
                          {RGB(18, 52, 86), "563412"}};
    for (const Case& c : cases) {
        EXPECT_EQ(RyConfigColorText(c.color), c.pszText);
        EXPECT_EQ(RyConfigColorFromText(c.pszText), c.color);
    }
    struct Read {
        const char* pszText;
        COLORREF color;
    };
    // Reading skips leading blanks, takes capitals, and stops at the first character that is not a
    // hexadecimal digit: "ffzz" gives 0xFF, while "zz" and an empty text give 0.
    const Read reads[] = {{"FF", 0xFF}, {"zz", 0}, {"", 0}, {"ffzz", 0xFF}, {" 80", 0x80}};
    for (const Read& r : reads) EXPECT_EQ(RyConfigColorFromText(r.pszText), r.color) << r.pszText;
}

TEST_F(StockTest, ConfigurableColoursComeFromTheProfile)
{
    // "zz" is not a number and is read as 0, which is black. "ff00" fills the middle byte, which
    // is green. The diagram entry is written in small letters and must still be found.
    WriteProfile("[Action Diagram]\r\nError=ff\r\nKeyword=zz\r\n[diagram]\r\nlinks=ff00\r\n");
    InitStock();
    EXPECT_EQ(lGetConfigColor(ET_AD_ERROR), RGB(255, 0, 0));
    EXPECT_EQ(lGetConfigColor(ET_AD_KEYWORD), RGB(0, 0, 0));
    EXPECT_EQ(lGetConfigColor(ET_DG_LINKS), RGB(0, 255, 0));
    struct Default {
        ElementType e;
        COLORREF color;
    };
    // Elements the profile does not name have built-in defaults, some fixed and some taken from
    // the system colours.
    const Default defaults[] = {{ET_AD_COMMENT, RgbBlack},
                                {ET_ME_GREEN, RgbGreen},
                                {ET_DG_LAYER4, RgbBlue},
                                {ET_DG_HIDDEN, RgbWhite},
                                {ET_PNL_DELETED, RgbRed},
                                {ET_AD_INHERITED, GetSysColor(COLOR_GRAYTEXT)},
                                {ET_RPT_FOOTER, GetSysColor(COLOR_GRAYTEXT)}};
    for (const Default& d : defaults) EXPECT_EQ(lGetConfigColor(d.e), d.color) << d.e;
    EXPECT_EQ(GetConfigColor(ET_AD_ERROR), Color(255, 0, 0));

    // This element follows the system's grey text, so setting it has no effect on what is read
    // back.
    SetConfigColor(ET_GRAY_TEXT, RGB(1, 2, 3));
    EXPECT_EQ(lGetConfigColor(ET_GRAY_TEXT), GetSysColor(COLOR_GRAYTEXT));
    // Blue is the highest byte, so 128 is saved as "800000".
    SetConfigColor(ET_ME_BLUE, RGB(0, 0, 128));
    SaveConfigColors();
    char sz[32];
    EXPECT_STREQ(GetDefault("ModelEditor", "Blue", "", sz, sizeof sz), "800000");
    EXPECT_STREQ(GetDefault("Action Diagram", "Error", "", sz, sizeof sz), "ff");
    // This colour was neither in the profile nor set here, so saving also writes elements that
    // still have their default.
    EXPECT_STREQ(GetDefault("Action Diagram", "Previous Date", "", sz, sizeof sz),
                 RyConfigColorText(GetSysColor(COLOR_GRAYTEXT)).c_str());
    // The stored colours come back.
    DeleteStock();
    InitStock();
    EXPECT_EQ(lGetConfigColor(ET_ME_BLUE), RGB(0, 0, 128));
}

TEST_F(StockTest, ApplicationFontsFromTheProfile)
{
    struct Case {
        const char* pszProfile;
        const char* pszLanguage;
        int fBold, fItalic, iCharSet;
        const char* pszFace;
        int iSize;
    };
    // Weight 699 is not yet bold, 700 is. Language jpn, in either case, selects the Shift-JIS
    // character set, but a CharacterSet entry wins over it: 1 is DEFAULT_CHARSET, even under jpn,
    // and 136 is Chinese Big5.
    const Case cases[] = {
        {"", "enu", 0, 0, DEFAULT_CHARSET, "Arial", 10},
        {"[Font]\r\nWeight=699\r\nSize=12\r\nFACE=Tahoma\r\n", "enu", 0, 0, DEFAULT_CHARSET, "Tahoma", 12},
        {"[FONT]\r\nweight=700\r\nItalic=1\r\n", "enu", 1, 1, DEFAULT_CHARSET, "Arial", 10},
        {"", "JPN", 0, 0, SHIFTJIS_CHARSET, "Arial", 10},
        {"[FONT]\r\nCharacterSet=1\r\n", "jpn", 0, 0, DEFAULT_CHARSET, "Arial", 10},
        {"[FONT]\r\nCharacterSet=136\r\n", "enu", 0, 0, CHINESEBIG5_CHARSET, "Arial", 10},
    };
    for (const Case& c : cases) {
        WriteProfile(c.pszProfile);
        WriteFileBytes(m_dir.File("win.ini"), std::string("[intl]\r\nsLanguage=") + c.pszLanguage + "\r\n");
        // The language comes from the system profile, which has to point at the test's own win.ini
        // before InitStock reads it.
        RySetSystemProfileFile(m_dir.File("win.ini").c_str());
        InitStock();
        ASSERT_NE(AppFont, nullptr);
        const LOGFONT& lf = AppFont->LogFont();
        EXPECT_EQ(AppFont->isBold(), c.fBold) << c.pszProfile;
        EXPECT_EQ(AppFont->isItalic(), c.fItalic) << c.pszProfile;
        EXPECT_EQ(lf.lfCharSet, c.iCharSet) << c.pszProfile;
        EXPECT_STREQ(lf.lfFaceName, c.pszFace) << c.pszProfile;
        // A negative height means the height of the characters without the internal leading, in
        // pixels. At 96 pixels per inch, 10 points are 10 * 96 / 72, rounded to 13, so lfHeight is
        // -13.
        EXPECT_EQ(lf.lfHeight, -MulDiv(c.iSize, RyGetLogPixelsY(), 72)) << c.pszProfile;
        EXPECT_TRUE(AppBoldFont->isBold()) << c.pszProfile;
        EXPECT_TRUE(AppFixedFont->isFixedPitch());
        EXPECT_STREQ(AppFixedFont->LogFont().lfFaceName, "Courier");
        // The stock goes at the end of each round, so the next InitStock builds the fonts from the
        // next profile.
        DeleteStock();
    }
    WriteFileBytes(m_dir.File("win.ini"), "[INTL]\r\nSLanguage=jpn\r\n");
    // This entry concerns the fixed-pitch font alone: 0 is ANSI_CHARSET, while the normal and bold
    // fonts still follow the language.
    WriteProfile("[FONT]\r\nFixedPitchCharacterSet=0\r\n");
    InitStock();
    EXPECT_EQ(AppFont->GetCharSet(), SHIFTJIS_CHARSET);
    EXPECT_EQ(AppBoldFont->GetCharSet(), SHIFTJIS_CHARSET);
    EXPECT_EQ(AppFixedFont->GetCharSet(), ANSI_CHARSET);
    DeleteStock();
    EXPECT_EQ(AppFont, nullptr);
}

TEST_F(StockTest, SystemColourObjectsAreCachedAndNeedTheStock)
{
    {
        AssertRecorder asserts;
        // Before InitStock each lookup returns null and reports one assertion, so two calls leave
        // two.
        EXPECT_EQ(poJNGetSysBrush(COLOR_WINDOW), nullptr);
        EXPECT_EQ(poJNGetSysPen(COLOR_3DHIGHLIGHT), nullptr);
        ASSERT_EQ(asserts.failures().size(), 2u);
        EXPECT_EQ(asserts.failures()[0].strSource, "Src\\Utils\\Stock.cpp");
    }
    InitStock();
    Brush* pBrush = poJNGetSysBrush(COLOR_HIGHLIGHT);
    ASSERT_NE(pBrush, nullptr);
    EXPECT_EQ(pBrush->GetColor(), Color(GetSysColor(COLOR_HIGHLIGHT)));
    // A second request gives the same object, so callers share it and must not delete it.
    EXPECT_EQ(poJNGetSysBrush(COLOR_HIGHLIGHT), pBrush);
    Pen* pDotted = poJNGetSysDottedPen(COLOR_HIGHLIGHT);
    ASSERT_NE(pDotted, nullptr);
    EXPECT_EQ(pDotted->GetStyle(), PEN_DOT);
    // The solid pen is kept apart from the dotted one of the same colour, so asking for one does
    // not change the other.
    EXPECT_EQ(poJNGetSysPen(COLOR_HIGHLIGHT)->GetStyle(), PEN_SOLID);
    JNRefreshStock();
    // The brush is fetched again after the refresh; the pointer from before it is not used any
    // more.
    EXPECT_NE(poJNGetSysBrush(COLOR_WINDOW), nullptr);
}

TEST_F(StockTest, DiagramFillsPensAndPointers)
{
    InitStock();
    const char* const names[] = {
        "Hollow",         "Shaded",           "45 Degree Hatch",      "135 Degree Hatch",
        "Vertical Hatch", "Horizontal Hatch", "Diagonal Cross Hatch", "Orthogonal Cross Hatch"};
    // The order must match the names above, because the loop compares both lists with the same row
    // of BRUSHES.
    Brush* const brushes[] = {AppBrush,     AppSpecBrush, App45Brush, App135Brush,
                              AppVertBrush, AppHorzBrush, AppXBrush,  AppOXBrush};
    for (int i = 0; i < 8; ++i) {
        EXPECT_STREQ(BRUSHES[i].pszName, names[i]);
        EXPECT_EQ(BRUSHES[i].pBrush, brushes[i]);
    }
    EXPECT_EQ(BRUSHES[0].iNumber, 1594);
    EXPECT_TRUE(AppBrush->isHollow());
    EXPECT_FALSE(H45Bits->isNull());
    EXPECT_EQ(AppDottedPen->GetStyle(), PEN_DOT);
    EXPECT_EQ(AppSelectionPen->GetColor(), Color(255, 0, 0));
    EXPECT_EQ(AppOutlinePen->GetColor(), Color(0, 0, 255));
    EXPECT_EQ(AppLayerCol[1], Color(128, 128, 0));
    EXPECT_EQ(AppBrushCross->GetHatch(), HS_CROSS);
    // After InitStock the resize pointer is loaded but the drag pointer is not yet.
    EXPECT_TRUE(AppReSizePointer->isLoaded());
    EXPECT_FALSE(AppDragPointer->isLoaded());
    // In a COLORREF green is the middle byte and blue the highest, and this green has half
    // intensity, 0x80.
    EXPECT_EQ(RgbGreen, 0x008000u);
    EXPECT_EQ(RgbBlue, 0xFF0000u);
}

TEST_F(StockTest, TreeBoxBitmapsReplaceMagenta)
{
    EXPECT_EQ(JnTreeBoxBitmaps::Icons(), nullptr);
    InitStock();
    JnBitmap* pBrowser = JnTreeBoxBitmaps::BrowserIcons();
    ASSERT_NE(pBrowser, nullptr);
    // The corner pixel belongs to the background. It takes the window colour in the normal bitmap
    // and the highlight colour in the selected one, so the icons blend into their row in both
    // states.
    EXPECT_EQ(pBrowser->Handle()->GetPixel(0, 0), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(pBrowser->SelHandle()->GetPixel(0, 0), GetSysColor(COLOR_HIGHLIGHT));
    for (JnBitmap* p : {JnTreeBoxBitmaps::Icons(), JnTreeBoxBitmaps::ExtraIcons(), JnTreeBoxBitmaps::PlusIcon(),
                        JnTreeBoxBitmaps::MinusIcon()})
        EXPECT_FALSE(p->Handle()->isNull());
    // Refresh must leave bitmaps in place; only DeleteStock brings the pointer back to null.
    JnTreeBoxBitmaps::Refresh();
    EXPECT_NE(JnTreeBoxBitmaps::Icons(), nullptr);
    DeleteStock();
    EXPECT_EQ(JnTreeBoxBitmaps::Icons(), nullptr);
}

TEST_F(StockTest, TypeIconsByComKindAndKey)
{
    struct Case {
        int iKind;
        int fList;
        int iRow;
    };
    // The rows do not follow the order of the kinds, so each is listed. The list flag moves kind 6
    // from row 42 to 50, and kind 0 gives row 0.
    const Case cases[] = {{1, 0, 39}, {3, 0, 47}, {4, 0, 43},  {5, 0, 45}, {6, 0, 42}, {7, 0, 44},
                          {8, 0, 46}, {9, 0, 48}, {10, 0, 70}, {2, 0, 19}, {6, 1, 50}, {0, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(iGetIconPosiForComKind(c.iKind, c.fList), c.iRow) << c.iKind;
    // The key is the four numbers written one after the other in decimal: 5, 1, 0, 4 give 5104. A
    // last number of two digits pushes the others up a place, so 5, 0, 0, 10 give 50010.
    EXPECT_EQ(lTypeBmpKey(5, 1, 0, 4), 5104);
    EXPECT_EQ(lTypeBmpKey(5, 0, 0, 10), 50010);
    EXPECT_EQ(lTypeBmpKey(123, 0, 1, 0), 123010);

    InitTypeBmpTable();
    AddTypeBmpImages(5, 0, 3);
    Bitmap strip{ResID(kBmpBrowserIcons)};
    // The test's copy of the strip gets the same replacement of magenta as the table's images;
    // otherwise the background pixels would differ.
    strip.ReplaceColor(RGB(255, 0, 255), GetSysColor(COLOR_WINDOW));
    struct Image {
        int a, b, x;
    };
    // The two middle numbers of the key select the picture in the strip: 1, 0 lies at x 0, then 0,
    // 0 at 48 and 0, 1 at 96.
    for (const Image& i : {Image{0, 1, 96}, Image{1, 0, 0}, Image{0, 0, 48}}) {
        HBITMAP h = GetTypeBmp(lTypeBmpKey(5, i.a, i.b, 0));
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->GetSize(), Dimension(16, 14));
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 16; ++x) ASSERT_EQ(h->GetPixel(x, y), strip.GetPixel(i.x + x, 33 + y));
    }
    // No images were added for kind 6, so the lookup gives null; after the tables are deleted the
    // same holds for kind 5.
    EXPECT_EQ(GetTypeBmp(lTypeBmpKey(6, 0, 0, 0)), nullptr);
    DeleteTypeBmpTables();
    EXPECT_EQ(GetTypeBmp(lTypeBmpKey(5, 0, 0, 0)), nullptr);
}
