// Drawing objects, system colours and the device context, on Qt's painting classes.
#include "platform/rygui/rydraw.h"

#include "platform/rygui/ryqt.h"
#include "platform/ryutil/ryrestables.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {
// Implements the drawing objects, system colours and metrics, and a device context over QPainter.
// Pens, brushes, fonts and images translate their settings into Qt values, and images come from
// PNG data in the resource tables. RyDC keeps the text colours, modes, current position and plain
// pointers to the selected objects, and reads them when a call draws. Colours, screen size and
// resolution come from the running application, with fixed values where there is none. Incoming
// rectangles have exclusive right and bottom edges.
QImage LoadResImage(RyResImageKind eKind, int iId, const RyResImage** ppEntry = nullptr)
{
    const RyResImage* p = RyFindResImage(eKind, iId);
    if (ppEntry) *ppEntry = p;
    QImage image;
    if (p) image.loadFromData(p->pData, p->nBytes, "PNG");
    // A missing or undecodable image comes back null. All others become ARGB32, whose 32-bit
    // pixels Bitmap::ReplaceColor reads directly.
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

// Pixmaps, palettes and screens need a QGuiApplication; a plain QCoreApplication, or none at all,
// gives false.
bool HaveGuiApp() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }
} // namespace

Color::Color(Colors eColor)
{
    static const COLORREF kValues[] = {
        RGB(0, 0, 0),     RGB(0, 0, 255),   RGB(0, 128, 0),     RGB(0, 255, 255),   RGB(255, 0, 0),
        RGB(255, 0, 255), RGB(255, 255, 0), RGB(255, 255, 255), RGB(128, 128, 128), RGB(192, 192, 192),
    };
    int i = static_cast<int>(eColor);
    // A value outside the table gives black.
    m_value = i >= 0 && i < static_cast<int>(std::size(kValues)) ? kValues[i] : 0;
}

QPen Pen::ToQt() const
{
    QPen pen(m_color.ToQt());
    // Qt treats width 0 as a cosmetic pen, one pixel wide at any scale; here 0 and negative widths
    // become an ordinary width of 1.
    pen.setWidth(m_iWidth < 1 ? 1 : m_iWidth);
    switch (m_iStyle) {
    case PEN_DASH: pen.setStyle(Qt::DashLine); break;
    case PEN_DOT: pen.setStyle(Qt::DotLine); break;
    case PEN_DASHDOT: pen.setStyle(Qt::DashDotLine); break;
    case PEN_DASHDOTDOT: pen.setStyle(Qt::DashDotDotLine); break;
    case PEN_NULL: pen.setStyle(Qt::NoPen); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    return pen;
}

Brush::Brush(StdBrush eStd)
{
    switch (eStd) {
    case BRUSH_BLACK: m_color = Color(0, 0, 0); break;
    case BRUSH_DARKGREY: m_color = Color(64, 64, 64); break;
    case BRUSH_GREY: m_color = Color(128, 128, 128); break;
    case BRUSH_LIGHTGREY: m_color = Color(192, 192, 192); break;
    case BRUSH_WHITE: m_color = Color(255, 255, 255); break;
    // The system colour is read once, when the brush is made; a later palette change does not
    // reach an existing brush.
    case BRUSH_WINDOW: m_color = Color(GetSysColor(COLOR_WINDOW)); break;
    case BRUSH_BTNFACE: m_color = Color(GetSysColor(COLOR_BTNFACE)); break;
    case BRUSH_HOLLOW: m_fHollow = 1; break;
    }
    m_brush = m_fHollow ? QBrush(Qt::NoBrush) : QBrush(m_color.ToQt());
}

Brush::Brush(const Color& color) : m_brush(color.ToQt()), m_color(color) {}

Brush::Brush(const Color& color, int iHatch) : m_color(color), m_iHatch(iHatch)
{
    static const Qt::BrushStyle kStyles[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                             Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    // A hatch number outside 0 to 5 fills solid.
    Qt::BrushStyle eStyle = iHatch >= 0 && iHatch < 6 ? kStyles[iHatch] : Qt::SolidPattern;
    m_brush = QBrush(color.ToQt(), eStyle);
}

// The brush tiles the image as a texture.
Brush::Brush(const Bitmap& bitmap) : m_brush(bitmap.Image()) {}

namespace {
void FillQFont(const LOGFONT& lf, QFont& font)
{
    font = QFont(RyQString(lf.lfFaceName));
    int iHeight = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    // A positive height is the cell height: the character height is about 7/8 of it.
    if (lf.lfHeight > 0) iHeight = iHeight * 7 / 8;
    // A height of -13 gives 13 pixels and a height of 16 gives 16 * 7 / 8 = 14; 0 leaves Qt's
    // default size.
    if (iHeight > 0) font.setPixelSize(iHeight);
    // There are only two weights: anything below FW_BOLD, semi-bold included, is drawn as normal.
    font.setWeight(lf.lfWeight >= FW_BOLD ? QFont::Bold : QFont::Normal);
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    // The low two bits hold the pitch, the higher ones the font family.
    if ((lf.lfPitchAndFamily & 3) == FIXED_PITCH) {
        font.setFixedPitch(true);
        font.setStyleHint(QFont::TypeWriter);
    }
    // A width asked for is the characters' average width: the face is stretched to it, never
    // beyond it.
    if (lf.lfWidth > 0 && QGuiApplication::instance()) {
        // Measured last, because size, weight and pitch all change the natural width. With a
        // natural average of 8 and 7 asked for, 87.5 is rounded down to a stretch of 87 percent; 1
        // to 4000 is the range setStretch accepts.
        const qreal rNatural = QFontMetricsF(font).averageCharWidth();
        if (rNatural > 0 && std::abs(rNatural - lf.lfWidth) >= 0.01)
            font.setStretch(std::clamp(static_cast<int>(std::floor(lf.lfWidth * 100 / rNatural)), 1, 4000));
    }
}
} // namespace

Font::Font()
{
    std::strcpy(m_lf.lfFaceName, "Arial");
    // Negative, so this is the character height itself: 13 pixels.
    m_lf.lfHeight = -13;
    FillQFont(m_lf, m_font);
}

Font::Font(const LOGFONT& lf) : m_lf(lf)
{
    // A caller's face name may fill the whole array; it must end in a zero before it is read as a
    // string.
    m_lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    FillQFont(m_lf, m_font);
}

Font::Font(const char* pszFace, int iHeight, int iWeight, int fItalic, int iCharSet, int iPitch)
{
    // A null face counts as an empty name, and a longer one is cut to fit the array.
    std::strncpy(m_lf.lfFaceName, pszFace ? pszFace : "", LF_FACESIZE - 1);
    m_lf.lfHeight = iHeight;
    m_lf.lfWeight = iWeight;
    m_lf.lfItalic = fItalic ? 1 : 0;
    m_lf.lfCharSet = static_cast<BYTE>(iCharSet);
    m_lf.lfPitchAndFamily = static_cast<BYTE>(iPitch);
    FillQFont(m_lf, m_font);
}

Pointer::Pointer(StdPointer eStd)
{
    static const Qt::CursorShape kShapes[] = {
        Qt::CrossCursor, Qt::IBeamCursor, Qt::SizeAllCursor, Qt::SizeHorCursor,   Qt::SizeVerCursor,
        Qt::WaitCursor,  Qt::ArrowCursor, Qt::UpArrowCursor, Qt::ForbiddenCursor, Qt::PointingHandCursor};
    int i = static_cast<int>(eStd);
    m_cursor = QCursor(i >= 0 && i < 10 ? kShapes[i] : Qt::ArrowCursor);
}

Pointer::Pointer(ResID id)
{
    const RyResImage* pEntry = nullptr;
    QImage image = LoadResImage(RYI_CURSOR, id.Id(), &pEntry);
    // Without an image or a GUI application the pointer becomes an arrow and is marked as not
    // loaded.
    if (image.isNull() || !HaveGuiApp()) {
        m_cursor = QCursor(Qt::ArrowCursor);
        m_fLoaded = 0;
        return;
    }
    // pEntry cannot be null here, because an image that loaded came from that entry.
    m_cursor = QCursor(QPixmap::fromImage(image), pEntry->iHotX, pEntry->iHotY);
}

Bitmap::Bitmap(ResID id) : m_image(LoadResImage(RYI_BITMAP, id.Id())) {}

// Each side is at least 1, so a zero or negative size still gives a bitmap that can be painted on.
Bitmap::Bitmap(int iWidth, int iHeight, COLORREF fill)
    : m_image(iWidth > 0 ? iWidth : 1, iHeight > 0 ? iHeight : 1, QImage::Format_ARGB32)
{
    m_image.fill(Color(fill).ToQt());
}

void Bitmap::ReplaceColor(COLORREF from, COLORREF to)
{
    // A COLORREF has red in its low byte and a QRgb has blue there, so both colours are repacked
    // before pixels are compared.
    QRgb rgbFrom = qRgb(GetRValue(from), GetGValue(from), GetBValue(from));
    QRgb rgbTo = qRgb(GetRValue(to), GetGValue(to), GetBValue(to));
    for (int y = 0; y < m_image.height(); ++y) {
        auto* pLine = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        // Only fully opaque pixels match; transparent and half-transparent ones keep their colour.
        // The replacement is always opaque.
        for (int x = 0; x < m_image.width(); ++x)
            if ((pLine[x] & 0xFFFFFF) == (rgbFrom & 0xFFFFFF) && qAlpha(pLine[x]) == 255) pLine[x] = rgbTo;
    }
}

std::unique_ptr<Bitmap> Bitmap::Copy(const Rectangle& area) const
{
    // Any part of the area outside the image comes out transparent.
    return std::make_unique<Bitmap>(m_image.copy(area.Left(), area.Top(), area.Width(), area.Height()));
}

COLORREF Bitmap::GetPixel(int x, int y) const
{
    // This value has its top byte set, which no RGB() result has, so it cannot be mistaken for
    // white, 0x00FFFFFF.
    if (!m_image.valid(x, y)) return 0xFFFFFFFF;
    QRgb rgb = m_image.pixel(x, y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

Icon::Icon(ResID id)
{
    QImage image = LoadResImage(RYI_ICON, id.Id());
    // The icon stays empty when the image is missing or there is no GUI application yet.
    if (!image.isNull() && HaveGuiApp()) m_icon = QIcon(QPixmap::fromImage(image));
}

Icon Icon::Question()
{
    Icon icon;
    // Standard icons come from the widget style, which only a QApplication has; otherwise the icon
    // is empty.
    if (auto* pApp = qobject_cast<QApplication*>(QCoreApplication::instance()))
        icon.m_icon = pApp->style()->standardIcon(QStyle::SP_MessageBoxQuestion);
    return icon;
}

COLORREF GetSysColor(int iIndex)
{
    // The classic values stand in until there is an application palette.
    static const COLORREF kClassic[] = {
        RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128), RGB(212, 208, 200),
        RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
        RGB(212, 208, 200), RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255),
        RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
        RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),       RGB(255, 255, 225),
    };
    // An index outside the table gives 0, which is black.
    if (iIndex < 0 || iIndex >= static_cast<int>(std::size(kClassic))) return 0;
    if (!HaveGuiApp()) return kClassic[iIndex];
    // Read on each call, so the result follows a palette change without anything to refresh.
    QPalette pal = QGuiApplication::palette();
    QColor c;
    switch (iIndex) {
    case COLOR_WINDOW: c = pal.color(QPalette::Base); break;
    case COLOR_WINDOWTEXT:
    case COLOR_MENUTEXT: c = pal.color(QPalette::Text); break;
    case COLOR_HIGHLIGHT: c = pal.color(QPalette::Highlight); break;
    case COLOR_HIGHLIGHTTEXT: c = pal.color(QPalette::HighlightedText); break;
    case COLOR_BTNFACE:
    case COLOR_MENU:
    case COLOR_SCROLLBAR:
    case COLOR_ACTIVEBORDER:
    case COLOR_INACTIVEBORDER: c = pal.color(QPalette::Button); break;
    case COLOR_BTNTEXT: c = pal.color(QPalette::ButtonText); break;
    // Grey text is the palette's text colour for disabled controls.
    case COLOR_GRAYTEXT: c = pal.color(QPalette::Disabled, QPalette::Text); break;
    case COLOR_BTNSHADOW: c = pal.color(QPalette::Mid); break;
    case COLOR_3DHIGHLIGHT: c = pal.color(QPalette::Light); break;
    case COLOR_3DDKSHADOW: c = pal.color(QPalette::Shadow); break;
    case COLOR_3DLIGHT: c = pal.color(QPalette::Midlight); break;
    case COLOR_INFOTEXT: c = pal.color(QPalette::ToolTipText); break;
    case COLOR_INFOBK: c = pal.color(QPalette::ToolTipBase); break;
    case COLOR_APPWORKSPACE: c = pal.color(QPalette::Dark); break;
    case COLOR_WINDOWFRAME: c = pal.color(QPalette::WindowText); break;
    // Indexes without a matching palette role, such as the caption colours, keep their classic
    // value even while the application runs.
    default: return kClassic[iIndex];
    }
    return RGB(c.red(), c.green(), c.blue());
}

namespace {
// A menu bar of one item as the style lays it out; 19 before the application exists.
int MenuBarHeight()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 19;
    QMenuBar bar;
    bar.addMenu(QStringLiteral("M"));
    return bar.sizeHint().height();
}
} // namespace

int GetSystemMetrics(int iIndex)
{
    QScreen* pScreen = HaveGuiApp() ? QGuiApplication::primaryScreen() : nullptr;
    // 1024 by 768 stands in when there is no application or no screen.
    QRect r = pScreen ? pScreen->geometry() : QRect(0, 0, 1024, 768);
    if (iIndex == SM_CXSCREEN) return r.width();
    if (iIndex == SM_CYSCREEN) return r.height();
    if (iIndex == SM_CYMENU) return MenuBarHeight();
    // The height of a large system icon.
    if (iIndex == SM_CYICON) return 32;
    // Any other metric is answered with 0.
    return 0;
}

int RyGetLogPixelsX()
{
    QScreen* pScreen = HaveGuiApp() ? QGuiApplication::primaryScreen() : nullptr;
    // Adding 0.5 before the cut rounds to the nearest whole number: 95.6 becomes 96.
    return pScreen ? static_cast<int>(pScreen->logicalDotsPerInchX() + 0.5) : 96;
}

int RyGetLogPixelsY()
{
    QScreen* pScreen = HaveGuiApp() ? QGuiApplication::primaryScreen() : nullptr;
    return pScreen ? static_cast<int>(pScreen->logicalDotsPerInchY() + 0.5) : 96;
}

Dimension RyGetDialogBaseUnits()
{
    if (!HaveGuiApp()) return Dimension(8, 16);
    QFontMetrics fm(QGuiApplication::font());
    int iAverage = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Half the width of 26 letter pairs, rounded: 364 pixels give 364 / 26 = 14 and (14 + 1) / 2 =
    // 7, while 390 give 15 and then 8.
    return Dimension((iAverage / 26 + 1) / 2, fm.height());
}

// ---- device context ----

RyDC::RyDC(QPaintDevice* pDevice) : m_pOwned(std::make_unique<QPainter>(pDevice)), m_pPainter(m_pOwned.get()) {}

// Borrows the painter: m_pOwned stays empty, so the caller must keep the painter alive and ends it
// itself.
RyDC::RyDC(QPainter* pPainter) : m_pPainter(pPainter) {}

RyDC::~RyDC() = default;

COLORREF RyDC::SetTextColor(COLORREF c) { return std::exchange(m_textColor, c); }

COLORREF RyDC::SetBkColor(COLORREF c) { return std::exchange(m_bkColor, c); }

int RyDC::SetBkMode(int iMode) { return std::exchange(m_iBkMode, iMode); }

int RyDC::SetROP2(int iRop)
{
    int iOld = std::exchange(m_iRop, iRop);
    ApplyRop();
    return iOld;
}

void RyDC::ApplyRop()
{
    // Only R2_NOT, which inverts what is already there, has its own mode; every other operation
    // paints normally.
    m_pPainter->setCompositionMode(m_iRop == R2_NOT ? QPainter::RasterOp_NotDestination
                                                    : QPainter::CompositionMode_SourceOver);
}

// Only the pointer is kept, and it is read at each drawing call, so the object must outlive its
// selection. The former pointer is returned for selecting back.
Font* RyDC::SelectObject(Font* pFont) { return std::exchange(m_pFont, pFont); }

Pen* RyDC::SelectObject(Pen* pPen) { return std::exchange(m_pPen, pPen); }

Brush* RyDC::SelectObject(Brush* pBrush) { return std::exchange(m_pBrush, pBrush); }

// With no font selected, the painter's own is used.
QFont RyDC::CurrentFont() const { return m_pFont ? m_pFont->ToQt() : m_pPainter->font(); }

void RyDC::FillRect(const RECT& rc, const Brush* pBrush)
{
    if (!pBrush || pBrush->isHollow()) return;
    m_pPainter->fillRect(QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top), pBrush->ToQt());
}

void RyDC::DrawFocusRect(const RECT& rc)
{
    // Every other pixel of the outline inverted, so that drawing it again takes it away.
    QPainter& p = *m_pPainter;
    p.save();
    QPen pen(Qt::white);
    pen.setWidth(1);
    pen.setDashPattern({1, 1});
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    // With a one-pixel pen drawRect covers one pixel more than its width and height; the -1 keeps
    // the outline inside the exclusive right and bottom edges.
    p.drawRect(QRect(rc.left, rc.top, rc.right - rc.left - 1, rc.bottom - rc.top - 1));
    p.restore();
}

int RyDC::DrawText(const char* pszText, int iLen, RECT& rc, UINT uFormat)
{
    std::string strText =
        pszText ? (iLen < 0 ? std::string(pszText) : std::string(pszText, static_cast<size_t>(iLen))) : std::string();
    QString text = RyQString(strText);
    if (!(uFormat & DT_NOPREFIX)) {
        // A doubled & is parked as character 1 while single ones are removed, then put back as
        // one: "Save && &Exit" becomes "Save & Exit". With DT_NOPREFIX the text stays as given.
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove(QLatin1Char('&'));
        text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    }
    QFont font = CurrentFont();
    QFontMetrics fm(font);
    int iWrap = (uFormat & DT_EXPANDTABS) ? Qt::TextExpandTabs : 0;
    // DT_SINGLELINE overrides word breaking.
    if ((uFormat & DT_WORDBREAK) && !(uFormat & DT_SINGLELINE)) iWrap |= Qt::TextWordWrap;
    // Measuring changes rc and returns without painting.
    if (uFormat & DT_CALCRECT) {
        if (iWrap & Qt::TextWordWrap) {
            // Wrapped within the rectangle's width; the height grows with the lines.
            QRect r =
                fm.boundingRect(QRect(rc.left, rc.top, std::max(1, static_cast<int>(rc.right - rc.left)), 1 << 20),
                                Qt::AlignLeft | Qt::AlignTop | iWrap, text);
            rc.right = rc.left + r.width();
            // Empty text still takes the height of one line.
            rc.bottom = rc.top + std::max(r.height(), fm.height());
            return static_cast<int>(rc.bottom - rc.top);
        }
        QRect r = iWrap ? fm.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::TextSingleLine | iWrap, text)
                        : fm.boundingRect(text);
        rc.right = rc.left + r.width();
        rc.bottom = rc.top + fm.height();
        return fm.height();
    }
    int iFlags = iWrap;
    // Centring wins over right alignment, and on the next line vertical centring wins over the
    // bottom.
    iFlags |= (uFormat & DT_CENTER) ? Qt::AlignHCenter : (uFormat & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    iFlags |= (uFormat & DT_VCENTER) ? Qt::AlignVCenter : (uFormat & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    if (uFormat & DT_SINGLELINE) iFlags |= Qt::TextSingleLine;
    QRect r(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    QPainter& p = *m_pPainter;
    p.save();
    p.setFont(font);
    // Opaque mode fills only the box the text occupies, not all of rc, and must do so before the
    // text is drawn.
    if (m_iBkMode == OPAQUE) p.fillRect(p.boundingRect(r, iFlags, text), Color(m_bkColor).ToQt());
    p.setPen(Color(m_textColor).ToQt());
    p.drawText(r, iFlags, text);
    p.restore();
    return fm.height();
}

void RyDC::ExtTextOutOpaque(const RECT& rc)
{
    // Fills the whole rectangle with the background colour, whatever the background mode.
    m_pPainter->fillRect(QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top), Color(m_bkColor).ToQt());
}

void RyDC::MoveTo(int x, int y) { m_pos = Point(x, y); }

void RyDC::LineTo(int x, int y)
{
    QPainter& p = *m_pPainter;
    p.save();
    // Set again for each line, since a borrowed painter's mode may have been changed elsewhere.
    ApplyRop();
    QPen pen = m_pPen ? m_pPen->ToQt() : QPen(Qt::black);
    if (m_iRop == R2_NOT) pen.setColor(Qt::white);
    p.setPen(pen);
    // A Windows line leaves out its last point.
    QPoint from(m_pos.x(), m_pos.y()), to(x, y);
    // Qt would paint a point for a line of no length; here nothing is drawn.
    if (from == to) {
        m_pos = Point(x, y);
        p.restore();
        return;
    }
    QPoint d = to - from;
    QPoint last = to - QPoint(d.x() > 0 ? 1 : d.x() < 0 ? -1 : 0, d.y() > 0 ? 1 : d.y() < 0 ? -1 : 0);
    // From (0,0) to (10,0) the line ends at (9,0). A slanted line goes to its given end, since
    // stepping back on both axes would change its slope: (10,3) would become (9,2).
    if (d.x() == 0 || d.y() == 0)
        p.drawLine(from, last);
    else
        p.drawLine(from, to);
    p.restore();
    // The position moves to the given end, not the last pixel drawn, so that the next LineTo joins
    // on.
    m_pos = Point(x, y);
}

void RyDC::DrawRect(const RECT& rc)
{
    QPainter& p = *m_pPainter;
    p.save();
    // With nothing selected, the outline is black and the inside white.
    p.setPen(m_pPen ? m_pPen->ToQt() : QPen(Qt::black));
    p.setBrush(m_pBrush ? m_pBrush->ToQt() : QBrush(Qt::white));
    p.drawRect(QRect(rc.left, rc.top, rc.right - rc.left - 1, rc.bottom - rc.top - 1));
    p.restore();
}

void RyDC::DrawBitmap(int x, int y, const Bitmap& bitmap) { m_pPainter->drawImage(QPoint(x, y), bitmap.Image()); }

void RyDC::StretchBitmap(const RECT& rc, const Bitmap& bitmap)
{
    m_pPainter->drawImage(QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top), bitmap.Image());
}

SIZE RyDC::GetTextExtent(const char* pszText, int iLen) const
{
    // A negative length means the text runs to its terminating zero; null text has no width but
    // still one line's height.
    std::string strText =
        pszText ? std::string(pszText, iLen < 0 ? std::strlen(pszText) : static_cast<size_t>(iLen)) : std::string();
    QFontMetrics fm(CurrentFont());
    return SIZE{fm.horizontalAdvance(RyQString(strText)), fm.height()};
}

void RyDC::GetTextMetrics(TEXTMETRIC& tm) const
{
    QFont font = CurrentFont();
    QFontMetrics fm(font);
    tm.tmHeight = fm.height();
    tm.tmAscent = fm.ascent();
    tm.tmDescent = fm.descent();
    // pixelSize() is -1 for a font sized in points, so the em height is then worked out from the
    // metrics.
    int iEm = font.pixelSize() > 0 ? font.pixelSize() : fm.ascent() + fm.descent() - fm.leading();
    // A line height of 16 with an em of 13 gives 3; the result never goes below 0.
    tm.tmInternalLeading = tm.tmHeight > iEm ? tm.tmHeight - iEm : 0;
    tm.tmAveCharWidth = fm.averageCharWidth();
}

int RyDC::GetDeviceCaps(int iIndex) const
{
    // Both resolutions are the primary screen's, whatever device the painter draws on. Other
    // indexes give 0.
    if (iIndex == LOGPIXELSX) return RyGetLogPixelsX();
    if (iIndex == LOGPIXELSY) return RyGetLogPixelsY();
    return 0;
}

int RyDC::SelectClipRect(const RECT& rc)
{
    // An empty or inverted rectangle is refused, and the clip in force stays as it was.
    if (rc.right <= rc.left || rc.bottom <= rc.top) return 0;
    m_pPainter->setClipRect(QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top));
    return 1;
}
