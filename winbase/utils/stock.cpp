// The stock drawing objects, the system-colour cache, the tree box bitmaps, the
// configurable colours and the type bitmap table.
#include "winbase/utils/stock.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylocale.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rycp1252.h"
#include "resources/ids/ui/images.h"
#include "resources/ids/winbase-dialogs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {
const char* const kSource = "Src\\Utils\\Stock.cpp";
} // namespace

COLORREF RgbWhite, RgbBlack, RgbGrey, RgbBlue, RgbRed, RgbGreen;

Font* AppFont = nullptr;
Font* AppBoldFont = nullptr;
Font* AppFixedFont = nullptr;

// Filled by InitStock from a fixed list, together with the pen of the same index. The configurable
// layer colours (ET_DG_LAYER1 to ET_DG_LAYER4) are held separately in g_configColors, and changing
// them does not touch these.
Color AppLayerCol[4];
Pen* AppLayerPen[4] = {};
Pen *AppPen = nullptr, *AppWhitePen = nullptr, *AppOutlinePen = nullptr, *AppShadowPen = nullptr,
    *AppLightPen = nullptr, *AppSelectionPen = nullptr, *AppDottedPen = nullptr;
Brush *AppBrush = nullptr, *AppWhiteBrush = nullptr, *AppBackBrush = nullptr, *AppDarkBrush = nullptr,
      *AppElbowBrush = nullptr;
Brush *AppSpecBrush = nullptr, *App45Brush = nullptr, *App135Brush = nullptr, *AppVertBrush = nullptr,
      *AppHorzBrush = nullptr, *AppXBrush = nullptr, *AppOXBrush = nullptr;
Brush *AppBrushBDiagonal = nullptr, *AppBrushCross = nullptr, *AppBrushDiagCross = nullptr, *AppBrushDiagonal = nullptr,
      *AppBrushHorizontal = nullptr, *AppBrushVertical = nullptr;
Bitmap *SpecBits = nullptr, *H45Bits = nullptr, *H135Bits = nullptr, *HVertBits = nullptr, *HHorzBits = nullptr,
       *HXBits = nullptr, *HOXBits = nullptr;
Pointer *AppPointer = nullptr, *AppReSizePointer = nullptr, *AppReSizeHorizontalPointer = nullptr,
        *AppReSizeVerticalPointer = nullptr, *AppMovePointer = nullptr, *AppTextMovePointer = nullptr,
        *AppNoGoPointer = nullptr, *AppDragPointer = nullptr;

// Borrows the brushes of the globals above and owns none of them. The rows stay empty until
// InitStock has made the brushes, and DeleteStock empties them again.
DiagBrush BRUSHES[8] = {};

// ---- bitmaps ----

JnBitmap::JnBitmap(int iResId) : m_normal(ResID(iResId)), m_selected(m_normal.Image())
{
    // m_selected was initialised from m_normal before either replacement runs, so both images
    // still hold magenta at this point. Replacing the colour in m_normal first would leave nothing
    // to turn into the highlight colour. The initialiser reads m_normal, so m_normal must also
    // stay declared before m_selected in the class.
    m_normal.ReplaceColor(RGB(255, 0, 255), GetSysColor(COLOR_WINDOW));
    m_selected.ReplaceColor(RGB(255, 0, 255), GetSysColor(COLOR_HIGHLIGHT));
}

namespace {
// Owner of the five strips. It is separate from the strips themselves so that Flush can drop the
// images while the holder stays, which lets a later Refresh load them again.
struct TreeBitmaps {
    std::unique_ptr<JnBitmap> pIcons, pExtra, pBrowser, pPlus, pMinus;
    void Load()
    {
        pIcons = std::make_unique<JnBitmap>(kBmpIcons);
        pExtra = std::make_unique<JnBitmap>(kBmpExtraIcons);
        pBrowser = std::make_unique<JnBitmap>(kBmpBrowserIcons);
        pPlus = std::make_unique<JnBitmap>(kBmpPlus);
        pMinus = std::make_unique<JnBitmap>(kBmpMinus);
    }
    void Flush()
    {
        pIcons.reset();
        pExtra.reset();
        pBrowser.reset();
        pPlus.reset();
        pMinus.reset();
    }
};
std::unique_ptr<TreeBitmaps> g_pTreeBitmaps;
} // namespace

// Null has two causes here: no holder (before InitStock or after DeleteStock), or a holder emptied
// by Flush and not yet refreshed. The pointer is borrowed and dies with the next Refresh or Flush,
// so ask again rather than keep it. The same goes for the four accessors below.
JnBitmap* JnTreeBoxBitmaps::Icons() { return g_pTreeBitmaps ? g_pTreeBitmaps->pIcons.get() : nullptr; }
JnBitmap* JnTreeBoxBitmaps::ExtraIcons() { return g_pTreeBitmaps ? g_pTreeBitmaps->pExtra.get() : nullptr; }
JnBitmap* JnTreeBoxBitmaps::BrowserIcons() { return g_pTreeBitmaps ? g_pTreeBitmaps->pBrowser.get() : nullptr; }
JnBitmap* JnTreeBoxBitmaps::PlusIcon() { return g_pTreeBitmaps ? g_pTreeBitmaps->pPlus.get() : nullptr; }
JnBitmap* JnTreeBoxBitmaps::MinusIcon() { return g_pTreeBitmaps ? g_pTreeBitmaps->pMinus.get() : nullptr; }

void JnTreeBoxBitmaps::Refresh()
{
    // Without a holder this does nothing, so a colour change that arrives before InitStock loads
    // no strips.
    if (!g_pTreeBitmaps) return;
    g_pTreeBitmaps->Flush();
    g_pTreeBitmaps->Load();
}

void JnTreeBoxBitmaps::Flush()
{
    if (g_pTreeBitmaps) g_pTreeBitmaps->Flush();
}

// ---- system-colour cache ----

namespace {
enum : int { kSolidPen = 0, kDottedPen = 1, kBrush = 2 };

// One cached object. Just one of the three pointers is set, the one that iKind selects, and the
// other two stay null.
struct CacheEntry {
    int iKind;
    int iSysColor;
    std::unique_ptr<Pen> pPen;
    std::unique_ptr<Pen> pDotted;
    std::unique_ptr<Brush> pBrush;
};
// Exists from InitStock to DeleteStock. JNRefreshStock empties the vector but keeps it, so the
// cache fills again on demand.
std::unique_ptr<std::vector<CacheEntry>> g_pSysCache;

// Finds the entry for a kind and colour by linear search, or makes it from the current system
// colour. A brush and a solid pen of the same colour are two entries. The colour is read once, at
// creation, so a changed system colour shows only after the cache has been cleared.
CacheEntry* SysEntry(int iKind, int iSysColor)
{
    RY_ASSERT(g_pSysCache, return nullptr);
    for (CacheEntry& e : *g_pSysCache)
        if (e.iKind == iKind && e.iSysColor == iSysColor) return &e;
    CacheEntry e{iKind, iSysColor, nullptr, nullptr, nullptr};
    Color color(GetSysColor(iSysColor));
    if (iKind == kSolidPen) e.pPen = std::make_unique<Pen>(color, 1, PEN_SOLID);
    if (iKind == kDottedPen) e.pDotted = std::make_unique<Pen>(color, 1, PEN_DOT);
    if (iKind == kBrush) e.pBrush = std::make_unique<Brush>(color);
    // Growing the vector can move the entries, so the returned CacheEntry pointer holds only until
    // the next call. The pen or brush inside lives on the heap and does not move, which is why the
    // functions below hand out that pointer and not the entry.
    g_pSysCache->push_back(std::move(e));
    return &g_pSysCache->back();
}
} // namespace

// The cache keeps ownership. The brush lives until JNRefreshStock or DeleteStock, so a caller
// should fetch it for each use and not store it. The two pen functions follow the same rule.
Brush* poJNGetSysBrush(int iSysColor)
{
    CacheEntry* e = SysEntry(kBrush, iSysColor);
    return e ? e->pBrush.get() : nullptr;
}

Pen* poJNGetSysPen(int iSysColor)
{
    CacheEntry* e = SysEntry(kSolidPen, iSysColor);
    return e ? e->pPen.get() : nullptr;
}

Pen* poJNGetSysDottedPen(int iSysColor)
{
    CacheEntry* e = SysEntry(kDottedPen, iSysColor);
    return e ? e->pDotted.get() : nullptr;
}

// ---- configurable colours ----

namespace {
// Codes instead of colours, because the Rgb variables get their values only in InitStock, while
// kColors is a constant table. DefaultColor turns a code into a colour when the settings are
// loaded.
enum : int { kDefRed = -1, kDefGreen = -2, kDefBlue = -3, kDefBlack = -4, kDefWhite = -5, kDefGray = -6 };

struct ColorEntry {
    int iSectionRes; // resource string of the section, 0 when pszSection is the section
    const char* pszSection;
    int iKeyRes; // resource string of the key, 0 when pszKey is the key
    const char* pszKey;
    int iDefault;
};

// Indexed by ElementType, so the rows must keep the order of that enum: row 14, for example, is
// ET_ME_RED with the key "Red". A new element needs its row at the same position. A row left out
// at the end would be zero-filled, with neither a resource nor a text for its section.
const ColorEntry kColors[ET_COUNT] = {
    {kTxtActionDiagramSection, nullptr, kTxtAdKeyword, nullptr, kDefBlack},
    {kTxtActionDiagramSection, nullptr, kTxtAdUserInput, nullptr, kDefBlack},
    {kTxtActionDiagramSection, nullptr, kTxtAdComment, nullptr, kDefBlack},
    {kTxtActionDiagramSection, nullptr, kTxtAdRem, nullptr, kDefBlack},
    {kTxtActionDiagramSection, nullptr, kTxtAdCollapsed, nullptr, kDefBlack},
    {kTxtActionDiagramSection, nullptr, kTxtAdNarrative, nullptr, kDefBlack},
    {kTxtActionDiagramSection, nullptr, kTxtAdError, nullptr, kDefRed},
    {kTxtActionDiagramSection, nullptr, kTxtAdVariable, nullptr, kDefBlack},
    {kTxtActionDiagramSection, nullptr, kTxtAdField, nullptr, kDefBlack},
    {kTxtActionDiagramSection, nullptr, kTxtAdValue, nullptr, kDefBlack},
    {kTxtActionDiagramSection, nullptr, kTxtAdState, nullptr, kDefBlack},
    {kTxtActionDiagramSection, nullptr, kTxtAdInherited, nullptr, kDefGray},
    {kTxtActionDiagramSection, nullptr, kTxtAdEditPoint, nullptr, kDefBlack},
    {0, nullptr, 0, nullptr, kDefGray},
    {0, "ModelEditor", 0, "Red", kDefRed},
    {0, "ModelEditor", 0, "Green", kDefGreen},
    {0, "ModelEditor", 0, "Blue", kDefBlue},
    {0, "Diagram", 0, "Layer 1 Color", kDefRed},
    {0, "Diagram", 0, "Layer 2 Color", kDefGreen},
    {0, "Diagram", 0, "Layer 3 Color", kDefBlue},
    {0, "Diagram", 0, "Layer 4 Color", kDefBlue},
    {0, "Diagram", 0, "Hidden Element", kDefWhite},
    {0, "Diagram", 0, "Selected Element", kDefRed},
    {0, "Diagram", 0, "Page Outline", kDefBlue},
    {0, "Diagram", 0, "Links", kDefBlack},
    {0, "Diagram", 0, "Bold Links", kDefBlack},
    {0, "Diagram", 0, "Found Items", kDefBlack},
    {0, "Panel", 0, "Base Element", kDefBlack},
    {0, "Panel", 0, "Inherited Over-ridden Element", kDefBlue},
    {0, "Panel", 0, "Inherited Element", kDefGray},
    {0, "Panel", 0, "Deleted Element", kDefRed},
    {0, "Report", 0, "Header Region", kDefGray},
    {0, "Report", 0, "Detail Region", kDefWhite},
    {0, "Report", 0, "Footer Region", kDefGray},
    {0, "ModelEditor", 0, "Level Color", kDefGray},
    {kTxtActionDiagramSection, nullptr, kTxtAdDate, nullptr, kDefBlack},
    {kTxtActionDiagramSection, nullptr, kTxtAdPreviousDate, nullptr, kDefGray},
};

// The values in memory, loaded by InitStock. SetConfigColor changes only this array, and
// SaveConfigColors carries it to the profile.
COLORREF g_configColors[ET_COUNT];

COLORREF DefaultColor(int iDefault)
{
    switch (iDefault) {
    case kDefRed: return RgbRed;
    case kDefGreen: return RgbGreen;
    case kDefBlue: return RgbBlue;
    case kDefWhite: return RgbWhite;
    // Grey means the system's grey text colour at the time of the call, not RgbGrey.
    case kDefGray: return GetSysColor(COLOR_GRAYTEXT);
    // kDefBlack has no case of its own and lands here.
    default: return RgbBlack;
    }
}

// A resource id other than 0 wins over the text. With id 0 the text must not be null, since a
// std::string cannot be built from a null pointer. The ET_GRAY_TEXT row has neither, so both loops
// over the table skip it before calling this.
std::string ResText(int iRes, const char* pszText) { return iRes ? std::string(pszJnGetResStr(iRes)) : pszText; }

void LoadConfigColors()
{
    for (int i = 0; i < ET_COUNT; ++i) {
        const ColorEntry& e = kColors[i];
        COLORREF def = DefaultColor(e.iDefault);
        if (i == ET_GRAY_TEXT) {
            g_configColors[i] = def;
            continue;
        }
        std::string strSection = ResText(e.iSectionRes, e.pszSection);
        std::string strKey = ResText(e.iKeyRes, e.pszKey);
        char szValue[64];
        // The default goes in as text, so a missing entry takes the same path as a stored one: red
        // is 0x0000ff, becomes "ff" and is read back as 0x0000ff. An entry that is present but
        // does not parse gives 0 (black), not the default of its row.
        GetDefault(strSection.c_str(), strKey.c_str(), RyConfigColorText(def).c_str(), szValue, sizeof szValue);
        g_configColors[i] = RyConfigColorFromText(szValue);
    }
}
} // namespace

std::string RyConfigColorText(COLORREF color)
{
    // Hexadecimal without prefix or padding, in the byte order of COLORREF with blue highest:
    // RgbBlue gives "ff0000", RgbRed "ff" and RgbGreen "8000". Eight digits and the terminator fit
    // with room to spare.
    char sz[16];
    std::snprintf(sz, sizeof sz, "%lx", static_cast<unsigned long>(color));
    return sz;
}

COLORREF RyConfigColorFromText(const char* pszText)
{
    unsigned long ul = 0;
    if (!pszText || std::sscanf(pszText, "%lx", &ul) != 1) return 0;
    return static_cast<COLORREF>(ul);
}

COLORREF lGetConfigColor(ElementType eType)
{
    // An element out of range, ET_COUNT included, answers 0, which is black as well, so the result
    // does not tell the two apart.
    if (eType < 0 || eType >= ET_COUNT) return 0;
    // Grey text is asked of the system on each call, so it follows a colour change without a
    // reload. The copy in g_configColors is not used for it.
    return eType == ET_GRAY_TEXT ? GetSysColor(COLOR_GRAYTEXT) : g_configColors[eType];
}

Color GetConfigColor(ElementType eType) { return Color(lGetConfigColor(eType)); }

void SetConfigColor(ElementType eType, COLORREF color)
{
    // An element out of range is ignored. A colour set for ET_GRAY_TEXT is stored but has no
    // effect, because lGetConfigColor does not read that slot.
    if (eType >= 0 && eType < ET_COUNT) g_configColors[eType] = color;
}

void SaveConfigColors()
{
    for (int i = 0; i < ET_COUNT; ++i) {
        if (i == ET_GRAY_TEXT) continue;
        const ColorEntry& e = kColors[i];
        std::string strSection = ResText(e.iSectionRes, e.pszSection);
        std::string strKey = ResText(e.iKeyRes, e.pszKey);
        // Entries still at their default are written too. From then on the profile holds an
        // explicit value for them, and a later change of the default in kColors no longer reaches
        // that profile.
        SetDefault(strSection.c_str(), strKey.c_str(), RyConfigColorText(g_configColors[i]).c_str());
    }
}

// ---- fonts ----

int RyCharSetOfLanguage(const char* pszLanguage)
{
    static const struct {
        const char* pszCode;
        int iCharSet;
    } kSets[] = {
        {"jpn", SHIFTJIS_CHARSET}, {"chs", GB2312_CHARSET}, {"cht", CHINESEBIG5_CHARSET}, {"kor", HANGUL_CHARSET}};
    // A null language matches no row and so gets the default character set.
    for (const auto& s : kSets)
        if (pszLanguage && RyStrCmpI(pszLanguage, s.pszCode) == 0) return s.iCharSet;
    return DEFAULT_CHARSET;
}

int RyDefaultCharSet() { return RyCharSetOfLanguage(RyLocale().m_osGetsLanguage().c_str()); }

namespace {
// Builds one font from the profile's font section, each setting falling back to the default passed
// in or to a normal, upright face. The caller owns the result. fBold forces bold whatever weight
// is stored, and fFixed asks for a fixed pitch.
Font* MakeAppFont(const char* pszSizeKey, int iSizeDefault, const char* pszFaceKey, const char* pszFaceDefault,
                  const char* pszWeightKey, const char* pszItalicKey, const char* pszCharSetKey, int fBold, int fFixed)
{
    std::string strSection = pszJnGetResStr(kTxtFontSection);
    int iSize = GetDefault(strSection.c_str(), pszSizeKey, iSizeDefault);
    char szFace[LF_FACESIZE];
    GetDefault(strSection.c_str(), pszFaceKey, pszFaceDefault, szFace, sizeof szFace);
    int iWeight = GetDefault(strSection.c_str(), pszWeightKey, FW_NORMAL);
    int fItalic = GetDefault(strSection.c_str(), pszItalicKey, 0);
    int iCharSet = GetDefault(strSection.c_str(), pszCharSetKey, RyDefaultCharSet());
    LOGFONT lf;
    // Points to pixels, where a negative height asks for the character height without internal
    // leading. At 96 pixels per inch, size 10 gives MulDiv(10, 96, 72) = 13, so the height is -13.
    lf.lfHeight = -MulDiv(iSize, RyGetLogPixelsY(), 72);
    // Only two weights come out: a stored 600 becomes FW_NORMAL, while 700 and above become
    // FW_BOLD.
    lf.lfWeight = fBold || iWeight >= FW_BOLD ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = fItalic ? 1 : 0;
    // A character set of 1 (the default) is not applied.
    if (iCharSet != DEFAULT_CHARSET) lf.lfCharSet = static_cast<BYTE>(iCharSet);
    if (fFixed) lf.lfPitchAndFamily = FIXED_PITCH;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", szFace);
    return new Font(lf);
}

// Takes the pointer by reference so that the global itself becomes null. Deleting null does
// nothing, so DeleteStock may run twice or without InitStock.
template <class T> void Drop(T*& p)
{
    delete p;
    p = nullptr;
}
} // namespace

// Makes the whole stock. The plain pointers are overwritten without freeing what they held, so
// DeleteStock has to come between two calls.
void InitStock()
{
    // The Rgb colours come first because LoadConfigColors below resolves its defaults through
    // them. Run earlier, it would take 0, black, for the red, green, blue and white defaults.
    RgbWhite = RGB(255, 255, 255);
    RgbBlack = RGB(0, 0, 0);
    RgbGrey = RGB(192, 192, 192);
    RgbBlue = RGB(0, 0, 255);
    RgbRed = RGB(255, 0, 0);
    RgbGreen = RGB(0, 128, 0);
    g_pSysCache = std::make_unique<std::vector<CacheEntry>>();
    g_pTreeBitmaps = std::make_unique<TreeBitmaps>();
    g_pTreeBitmaps->Load();
    LoadConfigColors();

    // Kept in strings of their own, so the pointers passed on stay good while MakeAppFont fetches
    // resource text itself.
    std::string strSizeKey = pszJnGetResStr(kTxtSizeKey), strFaceKey = pszJnGetResStr(kTxtFaceKey);
    std::string strFaceDefault = pszJnGetResStr(kTxtDefaultFace);
    AppFont = MakeAppFont(strSizeKey.c_str(), 10, strFaceKey.c_str(), strFaceDefault.c_str(), "Weight", "Italic",
                          "CharacterSet", 0, 0);
    // Reads the same keys as AppFont and differs only in the bold flag, so face and size always
    // match. With a stored weight of 700 or more the two fonts have the same weight.
    AppBoldFont = MakeAppFont(strSizeKey.c_str(), 10, strFaceKey.c_str(), strFaceDefault.c_str(), "Weight", "Italic",
                              "CharacterSet", 1, 0);
    AppFixedFont = MakeAppFont("FixedPitchSize", 10, "FixedPitchFace", "Courier", "FixedPitchWeight",
                               "FixedPitchItalic", "FixedPitchCharacterSet", 0, 1);

    const Color kLayers[4] = {Color(0, 128, 0), Color(128, 128, 0), Color(128, 0, 128), Color(0, 128, 128)};
    for (int i = 0; i < 4; ++i) {
        AppLayerCol[i] = kLayers[i];
        AppLayerPen[i] = new Pen(kLayers[i], 1, PEN_SOLID);
    }
    AppPen = new Pen(Color(0, 0, 0), 1, PEN_SOLID);
    AppWhitePen = new Pen(Color(ColWhite), 1, PEN_SOLID);
    AppOutlinePen = new Pen(Color(ColBlue), 1, PEN_SOLID);
    AppShadowPen = new Pen(Color(127, 127, 127), 1, PEN_SOLID);
    AppLightPen = new Pen(Color(198, 198, 198), 1, PEN_SOLID);
    AppSelectionPen = new Pen(Color(ColRed), 1, PEN_SOLID);
    AppDottedPen = new Pen(Color(0, 0, 0), 1, PEN_DOT);

    AppBrush = new Brush(BRUSH_HOLLOW);
    AppWhiteBrush = new Brush(BRUSH_WHITE);
    AppBackBrush = new Brush(BRUSH_LIGHTGREY);
    AppDarkBrush = new Brush(BRUSH_GREY);
    AppElbowBrush = new Brush(Color(ColRed));

    AppPointer = new Pointer(PTR_ARROW);
    AppReSizePointer = new Pointer(ResID(kCursorResize));
    AppReSizeHorizontalPointer = new Pointer(ResID(kCursorResizeHorizontal));
    AppReSizeVerticalPointer = new Pointer(ResID(kCursorResizeVertical));
    AppMovePointer = new Pointer(ResID(kCursorMove));
    AppTextMovePointer = new Pointer(ResID(kCursorTextMove));
    AppNoGoPointer = new Pointer(ResID(kCursorNoGo));
    // Cursor 1462 is not in the resource library: the drag pointer is the arrow.
    AppDragPointer = new Pointer(ResID(1462));

    // The pattern bitmaps must exist before the brushes built from them below, and they are kept
    // as long as those brushes.
    SpecBits = new Bitmap(ResID(kBmpShaded));
    H45Bits = new Bitmap(ResID(kBmpHatch45));
    H135Bits = new Bitmap(ResID(kBmpHatch135));
    HVertBits = new Bitmap(ResID(kBmpHatchVertical));
    HHorzBits = new Bitmap(ResID(kBmpHatchHorizontal));
    HXBits = new Bitmap(ResID(kBmpHatchDiagonalCross));
    HOXBits = new Bitmap(ResID(kBmpHatchCross));
    AppSpecBrush = new Brush(*SpecBits);
    App45Brush = new Brush(*H45Bits);
    App135Brush = new Brush(*H135Bits);
    AppVertBrush = new Brush(*HVertBits);
    AppHorzBrush = new Brush(*HHorzBits);
    AppXBrush = new Brush(*HXBits);
    AppOXBrush = new Brush(*HOXBits);

    Color black(0, 0, 0);
    AppBrushBDiagonal = new Brush(black, HS_BDIAGONAL);
    AppBrushCross = new Brush(black, HS_CROSS);
    AppBrushDiagCross = new Brush(black, HS_DIAGCROSS);
    AppBrushDiagonal = new Brush(black, HS_FDIAGONAL);
    AppBrushHorizontal = new Brush(black, HS_HORIZONTAL);
    AppBrushVertical = new Brush(black, HS_VERTICAL);

    // The position is the brush number of a diagram node, so reordering the rows would change the
    // fill of existing nodes. The table is built here because the brush pointers exist only now.
    const DiagBrush kBrushes[8] = {
        {AppBrush, 1594, "Hollow"},
        {AppSpecBrush, 1597, "Shaded"},
        {App45Brush, 1593, "45 Degree Hatch"},
        {App135Brush, 1590, "135 Degree Hatch"},
        {AppVertBrush, 1598, "Vertical Hatch"},
        {AppHorzBrush, 1595, "Horizontal Hatch"},
        {AppXBrush, 1592, "Diagonal Cross Hatch"},
        {AppOXBrush, 1591, "Orthogonal Cross Hatch"},
    };
    std::copy(std::begin(kBrushes), std::end(kBrushes), BRUSHES);
}

void DeleteStock()
{
    // Cleared first, so that the table never points at brushes already deleted. After that the
    // pattern brushes go before their bitmaps, the reverse of the order in InitStock. The type
    // bitmap table is not part of this and is freed by DeleteTypeBmpTables.
    for (DiagBrush& b : BRUSHES) b = DiagBrush{};
    for (Brush** pp :
         {&AppBrushBDiagonal, &AppBrushCross, &AppBrushDiagCross, &AppBrushDiagonal, &AppBrushHorizontal,
          &AppBrushVertical, &AppSpecBrush, &App45Brush, &App135Brush, &AppVertBrush, &AppHorzBrush, &AppXBrush,
          &AppOXBrush, &AppBrush, &AppWhiteBrush, &AppBackBrush, &AppDarkBrush, &AppElbowBrush})
        Drop(*pp);
    for (Bitmap** pp : {&SpecBits, &H45Bits, &H135Bits, &HVertBits, &HHorzBits, &HXBits, &HOXBits}) Drop(*pp);
    for (Pointer** pp : {&AppPointer, &AppReSizePointer, &AppReSizeHorizontalPointer, &AppReSizeVerticalPointer,
                         &AppMovePointer, &AppTextMovePointer, &AppNoGoPointer, &AppDragPointer})
        Drop(*pp);
    for (Pen** pp :
         {&AppPen, &AppWhitePen, &AppOutlinePen, &AppShadowPen, &AppLightPen, &AppSelectionPen, &AppDottedPen})
        Drop(*pp);
    for (Pen*& p : AppLayerPen) Drop(p);
    Drop(AppFont);
    Drop(AppBoldFont);
    Drop(AppFixedFont);
    g_pTreeBitmaps.reset();
    g_pSysCache.reset();
}

// ---- type bitmap table ----

int iGetIconPosiForComKind(int iComKind, int fList)
{
    // Tested before fList, so a list of kind 0 also answers 0 and not 50.
    if (iComKind == 0) return 0;
    if (fList) return 50;
    switch (iComKind) {
    case 1: return 39;
    case 3: return 47;
    case 4: return 43;
    case 5: return 45;
    case 6: return 42;
    case 7: return 44;
    case 8: return 46;
    case 9: return 48;
    case 10: return 70;
    // Kind 2 has no row of its own and takes 19, as does a kind outside 1 to 10.
    default: return 19;
    }
}

int32_t lTypeBmpKey(int iTypeId, int iNotExtracted, int iVirtual, int iComKind)
{
    char sz[48];
    // The numbers are joined as decimal text and read back as one: type 12, extracted, virtual,
    // kind 3 gives "12013" and the key 12013. GetTypeBmp finds an image only under a key built
    // with this same order of parts.
    std::snprintf(sz, sizeof sz, "%d%d%d%d", iTypeId, iNotExtracted, iVirtual, iComKind);
    return static_cast<int32_t>(std::strtol(sz, nullptr, 10));
}

namespace {
// The recoloured strip is kept beside the images because AddTypeBmpImages cuts from it on each
// call.
struct TypeTable {
    Bitmap strip;
    std::map<int32_t, std::unique_ptr<Bitmap>> images;
};
std::unique_ptr<TypeTable> g_pTypeTable;
} // namespace

void InitTypeBmpTable()
{
    // Replaces any table there is, which frees its images and makes handles from GetTypeBmp stale.
    g_pTypeTable = std::make_unique<TypeTable>();
    g_pTypeTable->strip = Bitmap(ResID(kBmpBrowserIcons));
    // Done on the strip before anything is cut, so each image already has the window colour as its
    // background. It is fixed in the pixels, which is why JNRefreshStock has to rebuild the table.
    g_pTypeTable->strip.ReplaceColor(RGB(255, 0, 255), GetSysColor(COLOR_WINDOW));
}

void AddTypeBmpImages(int iTypeId, int iComKind, int iRow)
{
    if (!g_pTypeTable) return;
    // Rows count from 1 and are 16 pixels high, with the picture starting one pixel down: row 1
    // starts at y = 1 and row 39 at y = 609. The cut is 16 wide and 14 high.
    int y = 16 * iRow - 15;
    const Bitmap& strip = g_pTypeTable->strip;
    auto cut = [&](int x) { return strip.Copy(Rectangle(x, y, x + 16, y + 14)); };
    // The column depends on the state: x = 96 for virtual, 0 for not extracted and 48 for
    // extracted. An image already stored under the key is freed and replaced.
    g_pTypeTable->images[lTypeBmpKey(iTypeId, 0, 1, iComKind)] = cut(96);
    g_pTypeTable->images[lTypeBmpKey(iTypeId, 1, 0, iComKind)] = cut(0);
    g_pTypeTable->images[lTypeBmpKey(iTypeId, 0, 0, iComKind)] = cut(48);
}

// The table keeps ownership of the bitmap. Null means either no table or no image for the key.
HBITMAP GetTypeBmp(int32_t lKey)
{
    if (!g_pTypeTable) return nullptr;
    auto it = g_pTypeTable->images.find(lKey);
    return it != g_pTypeTable->images.end() ? it->second.get() : nullptr;
}

void DeleteTypeBmpTables() { g_pTypeTable.reset(); }

void JNRefreshStock()
{
    // Frees the cached pens and brushes, so pointers fetched earlier must not be used after a
    // refresh. The configurable colours are not loaded again here.
    if (g_pSysCache) g_pSysCache->clear();
    JnTreeBoxBitmaps::Refresh();
    // The objects let go of the old images before the table that holds them goes.
    JnClearDisplayBmps();
    // Rebuilt only if it was in use; a refresh does not bring the table into being.
    if (g_pTypeTable) InitTypeBmpTables();
    EmptyObjBmpTable();
}
