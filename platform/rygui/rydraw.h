// Drawing objects of the window layer (colours, pens, brushes, fonts, pointers, bitmaps,
// icons), the system colours and screen measures, and the device context through which
// owner drawing and the drawing utilities paint.
#pragma once

#include "platform/ryguicore/rygdi.h"
#include "platform/ryguicore/rygeom.h"
#include "platform/ryguicore/ryevent.h"

#include <QBrush>
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPen>

#include <memory>

class QPainter;
class QPaintDevice;

// The library's predefined colours.
enum Colors : int {
    ColBlack = 0,
    ColBlue = 1,
    ColGreen = 2,
    ColCyan = 3,
    ColRed = 4,
    ColMagenta = 5,
    ColYellow = 6,
    ColWhite = 7,
    ColDarkGrey = 8,
    ColLightGrey = 9,
};

class Color {
public:
    Color() = default;
    Color(int r, int g, int b) : m_value(RGB(r, g, b)) {}
    explicit Color(COLORREF value) : m_value(value & 0xFFFFFF) {}
    Color(Colors eColor);
    COLORREF GetValue() const { return m_value; }
    int Red() const { return GetRValue(m_value); }
    int Green() const { return GetGValue(m_value); }
    int Blue() const { return GetBValue(m_value); }
    QColor ToQt() const { return QColor(Red(), Green(), Blue()); }
    static Color FromQt(const QColor& c) { return Color(c.red(), c.green(), c.blue()); }
    bool operator==(const Color& o) const { return m_value == o.m_value; }

private:
    COLORREF m_value = 0;
};

// Line styles of pens, numbered as the library numbers them.
enum : int {
    PEN_SOLID = 0,
    PEN_DASH = 1,
    PEN_DOT = 2,
    PEN_DASHDOT = 3,
    PEN_DASHDOTDOT = 4,
    PEN_NULL = 5,
};

class Pen {
public:
    Pen() = default;
    Pen(const Color& color, int iWidth = 1, int iStyle = PEN_SOLID) : m_color(color), m_iWidth(iWidth), m_iStyle(iStyle)
    {
    }
    const Color& GetColor() const { return m_color; }
    int GetWidth() const { return m_iWidth; }
    int GetStyle() const { return m_iStyle; }
    QPen ToQt() const;

private:
    Color m_color;
    int m_iWidth = 1;
    int m_iStyle = PEN_SOLID;
};

// The library's predefined brushes.
enum StdBrush : int {
    BRUSH_BLACK = 0,
    BRUSH_DARKGREY = 1,
    BRUSH_GREY = 2,
    BRUSH_LIGHTGREY = 3,
    BRUSH_WHITE = 4,
    BRUSH_HOLLOW = 5,
    BRUSH_WINDOW = 6,
    BRUSH_BTNFACE = 7,
};

// Hatches of hatch brushes.
enum : int {
    HS_HORIZONTAL = 0,
    HS_VERTICAL = 1,
    HS_FDIAGONAL = 2,
    HS_BDIAGONAL = 3,
    HS_CROSS = 4,
    HS_DIAGCROSS = 5,
};

class Bitmap;

class Brush {
public:
    Brush() = default;
    Brush(StdBrush eStd);
    explicit Brush(const Color& color);
    Brush(const Color& color, int iHatch);
    // A pattern brush: the bitmap repeats.
    explicit Brush(const Bitmap& bitmap);
    int isHollow() const { return m_fHollow; }
    int GetHatch() const { return m_iHatch; }
    const Color& GetColor() const { return m_color; }
    QBrush ToQt() const { return m_brush; }

private:
    QBrush m_brush;
    Color m_color;
    int m_fHollow = 0;
    int m_iHatch = -1; // -1: no hatch
};

class Font {
public:
    Font();
    explicit Font(const LOGFONT& lf);
    // Height in device units as in a font description: negative for the character height.
    Font(const char* pszFace, int iHeight, int iWeight = FW_NORMAL, int fItalic = 0, int iCharSet = DEFAULT_CHARSET,
         int iPitch = DEFAULT_PITCH);
    void GetLogFont(LOGFONT& lf) const { lf = m_lf; }
    const LOGFONT& LogFont() const { return m_lf; }
    int isBold() const { return m_lf.lfWeight >= FW_BOLD; }
    int isItalic() const { return m_lf.lfItalic != 0; }
    int isFixedPitch() const { return (m_lf.lfPitchAndFamily & 3) == FIXED_PITCH; }
    int GetCharSet() const { return m_lf.lfCharSet; }
    const QFont& ToQt() const { return m_font; }

private:
    LOGFONT m_lf;
    QFont m_font;
};

// The library's predefined pointers.
enum StdPointer : int {
    PTR_CROSS = 0,
    PTR_IBEAM = 1,
    PTR_SIZEALL = 2,
    PTR_SIZEWE = 3,
    PTR_SIZENS = 4,
    PTR_WAIT = 5,
    PTR_ARROW = 6,
    PTR_UPARROW = 7,
    PTR_NO = 8,
    PTR_HAND = 9,
};

class Pointer {
public:
    Pointer(StdPointer eStd = PTR_ARROW);
    // A cursor of the resource library; the arrow when the library has none of that id.
    explicit Pointer(ResID id);
    int isLoaded() const { return m_fLoaded; }
    const QCursor& ToQt() const { return m_cursor; }

private:
    QCursor m_cursor;
    int m_fLoaded = 1;
};

// An image. Bitmaps of the resource library are loaded by id.
class Bitmap {
public:
    Bitmap() = default;
    explicit Bitmap(ResID id);
    Bitmap(int iWidth, int iHeight, COLORREF fill = RGB(255, 255, 255));
    explicit Bitmap(const QImage& image) : m_image(image) {}
    int isNull() const { return m_image.isNull(); }
    Dimension GetSize() const { return Dimension(m_image.width(), m_image.height()); }
    // Every pixel of one colour becomes another.
    void ReplaceColor(COLORREF from, COLORREF to);
    // A new bitmap of a part of this one (device units, top-left origin).
    std::unique_ptr<Bitmap> Copy(const Rectangle& area) const;
    COLORREF GetPixel(int x, int y) const;
    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }

private:
    QImage m_image;
};

using HBITMAP = Bitmap*;

// Icons of the resource library by id, and the standard question-mark icon.
class Icon {
public:
    Icon() = default;
    explicit Icon(ResID id);
    static Icon Question();
    int isNull() const { return m_icon.isNull(); }
    const QIcon& ToQt() const { return m_icon; }

private:
    QIcon m_icon;
};

// The colour of a system colour index, from the application's palette (fixed values
// before the application exists).
COLORREF GetSysColor(int iIndex);

enum : int {
    SM_CXSCREEN = 0,
    SM_CYSCREEN = 1,
    // The height of a one-line menu bar.
    SM_CYMENU = 15,
    SM_CYICON = 12,
};
int GetSystemMetrics(int iIndex);
// Device units per inch of the screen.
int RyGetLogPixelsX();
int RyGetLogPixelsY();
// The average character width and the line height of the system's dialog font.
Dimension RyGetDialogBaseUnits();

// ---- device context ----

enum : int {
    TRANSPARENT = 1,
    OPAQUE = 2,
    R2_NOT = 6,
    R2_COPYPEN = 13,
    LOGPIXELSX = 88,
    LOGPIXELSY = 90,
};

enum : UINT {
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_EXPANDTABS = 0x40,
    DT_CALCRECT = 0x400,
    DT_NOPREFIX = 0x800,
};

struct TEXTMETRIC {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmAveCharWidth = 0;
};

// A device context in device units (y down from the top), painting through a painter.
class RyDC {
public:
    // Paints on a device (a canvas image or a bitmap) until destroyed.
    explicit RyDC(QPaintDevice* pDevice);
    // Paints through a painter that the caller owns (owner drawing in a paint event).
    explicit RyDC(QPainter* pPainter);
    RyDC(const RyDC&) = delete;
    RyDC& operator=(const RyDC&) = delete;
    virtual ~RyDC();

    QPainter& Painter() { return *m_pPainter; }

    COLORREF SetTextColor(COLORREF c);
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF SetBkColor(COLORREF c);
    COLORREF GetBkColor() const { return m_bkColor; }
    int SetBkMode(int iMode);
    int SetROP2(int iRop);
    // Select a drawing object; the previous one is returned (null for the default).
    Font* SelectObject(Font* pFont);
    Pen* SelectObject(Pen* pPen);
    Brush* SelectObject(Brush* pBrush);
    Font* GetFont() const { return m_pFont; }

    void FillRect(const RECT& rc, const Brush* pBrush);
    void DrawFocusRect(const RECT& rc);
    int DrawText(const char* pszText, int iLen, RECT& rc, UINT uFormat);
    // Fills a rectangle with the background colour (an opaque text output of no text).
    void ExtTextOutOpaque(const RECT& rc);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // The outline with the selected pen, the inside with the selected brush.
    void DrawRect(const RECT& rc);
    void DrawBitmap(int x, int y, const Bitmap& bitmap);
    void StretchBitmap(const RECT& rc, const Bitmap& bitmap);
    SIZE GetTextExtent(const char* pszText, int iLen) const;
    void GetTextMetrics(TEXTMETRIC& tm) const;
    int GetDeviceCaps(int iIndex) const;
    // Restricts painting to a rectangle; 0 when the rectangle is empty.
    int SelectClipRect(const RECT& rc);

private:
    QFont CurrentFont() const;
    void ApplyRop();

    std::unique_ptr<QPainter> m_pOwned;
    QPainter* m_pPainter;
    COLORREF m_textColor = 0;
    COLORREF m_bkColor = RGB(255, 255, 255);
    int m_iBkMode = OPAQUE;
    int m_iRop = R2_COPYPEN;
    Font* m_pFont = nullptr;
    Pen* m_pPen = nullptr;
    Brush* m_pBrush = nullptr;
    Point m_pos;
};

using HDC = RyDC*;

// Owner drawing of list and combo box items.
enum : UINT {
    ODT_LISTBOX = 2,
    ODT_COMBOBOX = 3,
    ODA_DRAWENTIRE = 0x1,
    ODA_SELECT = 0x2,
    ODA_FOCUS = 0x4,
    ODS_SELECTED = 0x1,
    ODS_GRAYED = 0x2,
    ODS_DISABLED = 0x4,
    ODS_FOCUS = 0x10,
};

struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0; // 0xFFFFFFFF (-1) for an empty box with the focus
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = nullptr;
    HDC hDC = nullptr;
    RECT rcItem;
    uintptr_t itemData = 0;
};

struct MEASUREITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemWidth = 0;
    UINT itemHeight = 0;
    uintptr_t itemData = 0;
};
