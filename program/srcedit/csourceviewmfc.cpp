// The source view on Qt: scroll ranges, caret, keys, mouse, wheel, focus and painting by
// token, the screen fonts and the shared token styles, the clipboard and the view's messages.
#include "program/srcedit/csourceviewmfc.h"

#include "program/srcedit/csourcefinddlg.h"

#include "platform/rysrcedit/csourcelex.h"

#include "platform/ryactivex/rysyscolor.h"
#include "platform/rygui/rydraw.h"
#include "platform/rygui/ryqt.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rydbcs.h"
#include "platform/ryutil/rydefault.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <cstdio>

namespace {

// Connects the source view's editing code to Qt: events become key codes, bytes and points for the
// On... methods, and painting, clipboard, drag and drop and printing use Qt directly. Scroll bar
// values count display columns and lines, and m_iCharWidth and m_iLineHeight turn them into
// pixels. The fonts, token styles, find dialog and drag flags are statics shared by the views of
// the process, while the range being dragged is kept in the document. Failures are shown through
// ReportError.
QColor ToQColor(uint32_t color)
{
    COLORREF c = RySysColorSupport::TranslateSysColor(color);
    // A COLORREF holds red in its lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// The printer's fonts: the screen's face and size at the printer's resolution.
struct PrinterFonts {
    QFont normal;
    QFont bold;
    QFont italic;
    const QFont& Get(int iStyle) const
    {
        return iStyle == kSrcStyleBold ? bold : iStyle == kSrcStyleItalic ? italic : normal;
    }
};

PrinterFonts MakePrinterFonts(int iDpi)
{
    char szFace[64];
    GetDefault("Font", "Source code Face", "Courier New", szFace);
    int iSize = GetDefault("Font", "Source code Size", 10);
    // A stored size of zero or less falls back to 10 points, as in CreateScreenFonts.
    if (iSize <= 0) iSize = 10;
    PrinterFonts f;
    f.normal = QFont(RyQString(szFace));
    // A point is 1/72 inch, so 10 points at 600 dpi give 6000 / 72 = 83 pixels; setPixelSize needs
    // a value above zero.
    f.normal.setPixelSize(std::max(1, iSize * iDpi / 72));
    f.normal.setStyleHint(QFont::TypeWriter);
    f.normal.setFixedPitch(true);
    f.bold = f.normal;
    f.bold.setWeight(QFont::Bold);
    f.italic = f.normal;
    f.italic.setItalic(true);
    return f;
}

// Holds default fonts until Print assigns the real ones. PrintRow reads them from here, so Print
// has to set them before it lays out the first page.
PrinterFonts& CurrentPrinterFonts()
{
    static PrinterFonts fonts;
    return fonts;
}

struct ScreenFonts {
    QFont normal;
    QFont bold;
    QFont italic;
    // Set by CreateScreenFonts; while it is 0, ScreenFont makes the fonts on first use.
    int fMade = 0;
};

ScreenFonts& Fonts()
{
    static ScreenFonts fonts;
    return fonts;
}

// The one find or replace dialog of the process and the view it serves.
struct FindDialogState {
    // A closed dialog stays here until the next one replaces it or its owning view is destroyed.
    // Closing happens inside the dialog's own button handlers, where freeing it would destroy the
    // object whose method is still running.
    std::unique_ptr<CSourceFindDlg> pDialog;
    CSourceViewMfc* pOwner = nullptr;
};

FindDialogState& FindDialog()
{
    static FindDialogState state;
    return state;
}

// A drag that a view of this process started, and whether it carries a column block.
int s_fDragging = 0;
int s_fLastDragColumn = 0;

} // namespace

RySourceTokenInfo& CSourceViewMfc::TokenTable()
{
    // One table of styles for every source view of the process, as the colours dialog
    // edits it and the profile keeps it.
    static RySourceTokenInfo table;
    return table;
}

// The value may be a system colour code; it is translated at each paint, so a changed system
// colour shows at the next one.
uint32_t& CSourceViewMfc::WindowBackground()
{
    static uint32_t clrBackground = kSrcSysColorWindow;
    return clrBackground;
}

// Rebuilds the three fonts that the views share from the stored face and size. Cell sizes are
// measured from the normal font, so a view has to be measured after this call, not before.
void CSourceViewMfc::CreateScreenFonts(int iLogPixelsY)
{
    char szFace[64];
    GetDefault("Font", "Source code Face", "Courier New", szFace);
    int iSize = GetDefault("Font", "Source code Size", 10);
    if (iSize <= 0) iSize = 10;
    // 10 points at 96 dpi give 960 / 72 = 13 pixels.
    int iPixels = std::max(1, iSize * iLogPixelsY / 72);
    ScreenFonts& f = Fonts();
    f.normal = QFont(RyQString(szFace));
    f.normal.setPixelSize(iPixels);
    f.normal.setStyleHint(QFont::TypeWriter);
    f.normal.setFixedPitch(true);
    f.normal.setWeight(QFont::Normal);
    f.normal.setItalic(false);
    f.bold = f.normal;
    f.bold.setWeight(QFont::Bold);
    f.italic = f.normal;
    f.italic.setItalic(true);
    f.fMade = 1;
}

const QFont& CSourceViewMfc::ScreenFont(int iStyle)
{
    ScreenFonts& f = Fonts();
    if (!f.fMade) CreateScreenFonts(RyGetLogPixelsY());
    return iStyle == kSrcStyleBold ? f.bold : iStyle == kSrcStyleItalic ? f.italic : f.normal;
}

CSourceViewMfc::CSourceViewMfc(CSourceDocMfc* pDoc, QWidget* pParent) : QAbstractScrollArea(pParent), m_pDoc(pDoc)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    // Without this attribute Qt sends the view no input method events, and composed text would not
    // arrive.
    setAttribute(Qt::WA_InputMethodEnabled);
    // Moves without a pressed button are needed to change the pointer shape over the selection.
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAutoFillBackground(false);
    // cursorFlashTime is a full on and off cycle, so one phase is half of it: 1000 ms gives 500.
    // The lower limit matters because an interval of 0 would fire on every pass of the event loop.
    m_blink.setInterval(std::max(QApplication::cursorFlashTime() / 2, 100));
    QObject::connect(&m_blink, &QTimer::timeout, this, [this] {
        m_fCaretOn = !m_fCaretOn;
        viewport()->update(CaretRect());
    });
    m_autoScroll.setInterval(100);
    // A pointer held still sends no move events, so the timer repeats the last known point. The
    // press and move handlers keep m_lastMouse current for this.
    QObject::connect(&m_autoScroll, &QTimer::timeout, this,
                     [this] { OnTimer(m_lastMouse.x(), m_lastMouse.y(), fInside(m_lastMouse)); });
    if (m_pDoc) m_pDoc->AddView(this);
}

CSourceViewMfc::~CSourceViewMfc()
{
    FindDialogState& fd = FindDialog();
    // The dialog holds a plain pointer to the view that opened it, so it must go before that view
    // does. A dialog opened by another view is left alone.
    if (fd.pOwner == this) {
        fd.pDialog.reset();
        fd.pOwner = nullptr;
    }
    if (m_pDoc) m_pDoc->RemoveView(this);
}

void CSourceViewMfc::OnInitialUpdate()
{
    // The fonts come before the metrics, which depend on them.
    CreateScreenFonts(logicalDpiY());
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    ResetMetrics();
    InvalidateAll();
}

CSourceTokenInfo* CSourceViewMfc::GetTokenInfo(int iKind) { return TokenTable().GetAt(iKind); }

CSourceTokenInfo* CSourceViewMfc::GetDefaultTokenInfo() { return TokenTable().GetAt(0); }

// The width of 'x' in the normal font is the width of one column, which relies on the fonts being
// of fixed pitch. Both sizes are at least 1 because other methods divide by them.
void CSourceViewMfc::MeasureFont()
{
    QFontMetrics fm(ScreenFont(kSrcStyleNormal), viewport());
    m_iCharWidth = std::max(1, fm.horizontalAdvance(QLatin1Char('x')));
    m_iLineHeight = std::max(1, fm.height() + fm.leading());
    m_fMeasured = 1;
}

CSourcePos CSourceViewMfc::GetScrollPosition()
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

// Targets out of range are clamped, not refused, so a caller such as dragMoveEvent may pass a
// negative line or column. The caret is placed again even when neither bar moved.
void CSourceViewMfc::ScrollTo(int iCol, int iLine)
{
    iCol = std::clamp(iCol, 0, horizontalScrollBar()->maximum());
    iLine = std::clamp(iLine, 0, verticalScrollBar()->maximum());
    if (iCol != horizontalScrollBar()->value()) horizontalScrollBar()->setValue(iCol);
    if (iLine != verticalScrollBar()->value()) verticalScrollBar()->setValue(iLine);
    PlaceCaret();
}

// The deltas would be in columns and lines, not pixels, so the viewport is repainted whole instead
// of being shifted by them.
void CSourceViewMfc::scrollContentsBy(int, int)
{
    viewport()->update();
    PlaceCaret();
}

void CSourceViewMfc::UpdateScrollBars()
{
    // Setting a range can show or hide a bar, which resizes the viewport and leads back here
    // through resizeEvent. The flag ends that nested call.
    if (m_fInScrollUpdate) return;
    m_fInScrollUpdate = 1;
    QSize size = viewport()->size();
    // One less than fits, and not below 0: 800 pixels with columns of 8 give 100 - 1 = 99.
    m_iVisibleCols = std::max(size.width() / std::max(m_iCharWidth, 1) - 1, 0);
    m_iVisibleLines = std::max(size.height() / std::max(m_iLineHeight, 1) - 1, 0);
    int iLines = m_pDoc ? m_pDoc->GetNumLines() : 1;
    int iMaxLine = m_pDoc ? m_pDoc->iGetMaxLineLength() : 4096;
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // The longest line is counted as if each of its characters were a tab. With 99 visible
    // columns, a length of 80 and tabs of 4 the maximum is 99 + 320 - 2 = 417.
    h->setRange(0, std::max(m_iVisibleCols + iMaxLine * GetTabSize() - 2, 0));
    h->setPageStep(std::max(m_iVisibleCols, 1));
    h->setSingleStep(1);
    // The range lets the last line scroll up to the top of the view and past it: 200 lines with 30
    // visible give a maximum of 228, while the last line has index 199.
    v->setRange(0, std::max(iLines + m_iVisibleLines - 2, 0));
    v->setPageStep(std::max(m_iVisibleLines, 1));
    v->setSingleStep(1);
    m_fInScrollUpdate = 0;
}

void CSourceViewMfc::resizeEvent(QResizeEvent* pEvent)
{
    QAbstractScrollArea::resizeEvent(pEvent);
    // Before the first measurement there is no cell size to work out the ranges from.
    if (m_fMeasured) UpdateScrollBars();
}

void CSourceViewMfc::InvalidateAll() { viewport()->update(); }

void CSourceViewMfc::InvalidateLines(int iFirst, int iLast)
{
    int iTop = (iFirst - GetScrollPosition().line) * m_iLineHeight;
    int iBottom = iLast < 0 ? viewport()->height() : (iLast - GetScrollPosition().line + 1) * m_iLineHeight;
    if (iBottom < 0 || iTop > viewport()->height()) return;
    viewport()->update(QRect(0, std::max(iTop, 0), viewport()->width(), iBottom - std::max(iTop, 0)));
}

// The caret's column is a position in the line's bytes, and iDisplayColumn turns it into the
// column on screen, which differs after a tab. The result is relative to the scroll position and
// can lie outside the viewport. The cast is there because the helpers are not const.
QRect CSourceViewMfc::CaretRect() const
{
    auto* self = const_cast<CSourceViewMfc*>(this);
    CSourcePos scroll = self->GetScrollPosition();
    int iDisplay = self->iDisplayColumn(m_caret.col, m_caret.line);
    return QRect((iDisplay - scroll.col) * m_iCharWidth, (m_caret.line - scroll.line) * m_iLineHeight, m_iCaretWidth,
                 m_iCaretHeight);
}

void CSourceViewMfc::PlaceCaret()
{
    if (!m_fHasCaret) return;
    m_fCaretOn = 1;
    // Restarting the timer gives the caret a full visible phase after each move, so it does not
    // blink out while it travels.
    if (m_blink.isActive()) m_blink.start();
    viewport()->update();
    // The input method places its own window by the caret rectangle and has to ask for it again.
    if (QGuiApplication::inputMethod()) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

// The caret is no window system object: these flags and the blink timer are all there is, and
// paintEvent draws it.
void CSourceViewMfc::CreateCaret()
{
    m_fCaretVisible = 1;
    m_fCaretOn = 1;
    m_blink.start();
    viewport()->update();
}

void CSourceViewMfc::DestroyCaret()
{
    m_fCaretVisible = 0;
    m_blink.stop();
    viewport()->update();
}

// While the button is held the window system sends every move to the view that took the
// press, inside it or not: that is the capture.
void CSourceViewMfc::CaptureMouse(int) {}

void CSourceViewMfc::SetAutoScrollTimer(int fOn)
{
    if (fOn)
        m_autoScroll.start();
    else
        m_autoScroll.stop();
}

void CSourceViewMfc::HideMousePointer() { viewport()->setCursor(Qt::BlankCursor); }

QVariant CSourceViewMfc::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImCursorRectangle) return CaretRect();
    if (query == Qt::ImEnabled) return true;
    return QAbstractScrollArea::inputMethodQuery(query);
}

// Just the committed text is taken; text still being composed is not shown by the view. It is fed
// in byte by byte as if typed without modifiers.
void CSourceViewMfc::inputMethodEvent(QInputMethodEvent* pEvent)
{
    std::string strBytes = TextBytes(pEvent->commitString());
    // The cast keeps bytes above 127 from becoming negative character codes.
    for (char ch : strBytes) OnChar(static_cast<unsigned char>(ch), 0);
    pEvent->accept();
}

int CSourceViewMfc::Modifiers(Qt::KeyboardModifiers mods)
{
    return ((mods & Qt::ShiftModifier) ? kSrcModShift : 0) | ((mods & Qt::ControlModifier) ? kSrcModCtrl : 0) |
           ((mods & Qt::AltModifier) ? kSrcModAlt : 0);
}

int CSourceViewMfc::fInside(QPoint pt) const { return viewport()->rect().contains(pt) ? 1 : 0; }

// Keys are tried in stages: movement and editing keys go to OnKeyDown, then Backspace, Tab and
// Enter go to OnChar as control characters, then come the Ctrl keys and last plain text. The order
// matters, since the Ctrl stage hands what it does not know to the base class, and Ctrl with an
// arrow or Tab must be taken before that.
void CSourceViewMfc::keyPressEvent(QKeyEvent* pEvent)
{
    int iMods = Modifiers(pEvent->modifiers());
    int iKey = 0;
    switch (pEvent->key()) {
    case Qt::Key_Escape: iKey = kSrcKeyEscape; break;
    case Qt::Key_PageUp: iKey = kSrcKeyPrior; break;
    case Qt::Key_PageDown: iKey = kSrcKeyNext; break;
    case Qt::Key_Home: iKey = kSrcKeyHome; break;
    case Qt::Key_End: iKey = kSrcKeyEnd; break;
    case Qt::Key_Left: iKey = kSrcKeyLeft; break;
    case Qt::Key_Right: iKey = kSrcKeyRight; break;
    case Qt::Key_Up: iKey = kSrcKeyUp; break;
    case Qt::Key_Down: iKey = kSrcKeyDown; break;
    case Qt::Key_Insert: iKey = kSrcKeyInsert; break;
    case Qt::Key_Delete: iKey = kSrcKeyDelete; break;
    default: break;
    }
    if (iKey) {
        OnKeyDown(iKey, iMods);
        pEvent->accept();
        return;
    }
    switch (pEvent->key()) {
    case Qt::Key_Backspace:
        OnChar(8, iMods);
        pEvent->accept();
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Qt reports Shift+Tab as a key of its own, so the shift bit is added here to make it a
        // shifted tab.
        OnChar('\t', pEvent->key() == Qt::Key_Backtab ? iMods | kSrcModShift : iMods);
        pEvent->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OnChar('\r', iMods);
        pEvent->accept();
        return;
    default: break;
    }
    if (iMods & kSrcModCtrl) {
        // The clipboard keys of an edit window.
        int iCmd = pEvent->key() == Qt::Key_C   ? kSrcCmdEditCopy
                   : pEvent->key() == Qt::Key_X ? kSrcCmdEditCut
                   : pEvent->key() == Qt::Key_V ? kSrcCmdEditPaste
                                                : 0;
        if (iCmd) {
            OnCommand(iCmd);
            pEvent->accept();
            return;
        }
        // Other Ctrl combinations leave here, because their text can be a control character that
        // would otherwise be typed into the source.
        QAbstractScrollArea::keyPressEvent(pEvent);
        return;
    }
    std::string strBytes = TextBytes(pEvent->text());
    // Keys without text, such as a modifier pressed alone, are left to the base class.
    if (strBytes.empty()) {
        QAbstractScrollArea::keyPressEvent(pEvent);
        return;
    }
    for (char ch : strBytes) OnChar(static_cast<unsigned char>(ch), iMods);
    pEvent->accept();
}

void CSourceViewMfc::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton) return;
    QPoint pt = pEvent->position().toPoint();
    m_lastMouse = pt;
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    // A press on the selection starts a drag instead of setting the caret. DragSelection returns
    // when the drag is over, and it sets the caret itself if nothing was dropped.
    if (fPointInSelection(pt.x() + m_iCharWidth / 2, pt.y())) {
        DragSelection(pt);
        pEvent->accept();
        return;
    }
    OnLButtonDown(pt.x(), pt.y(), Modifiers(pEvent->modifiers()));
    pEvent->accept();
}

void CSourceViewMfc::mouseMoveEvent(QMouseEvent* pEvent)
{
    QPoint pt = pEvent->position().toPoint();
    m_lastMouse = pt;
    // The shape is left alone while the mouse is captured. Otherwise each move sets it, which also
    // brings back a pointer that HideMousePointer blanked.
    if (!m_fMouseCaptured) viewport()->setCursor(fPointInSelection(pt.x(), pt.y()) ? Qt::ArrowCursor : Qt::IBeamCursor);
    OnMouseMove(pt.x(), pt.y(), fInside(pt));
    pEvent->accept();
}

void CSourceViewMfc::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton) OnLButtonUp();
    pEvent->accept();
}

void CSourceViewMfc::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton) return;
    QPoint pt = pEvent->position().toPoint();
    OnLButtonDblClk(pt.x(), pt.y());
    pEvent->accept();
}

void CSourceViewMfc::wheelEvent(QWheelEvent* pEvent)
{
    // The value stays in Qt's unit of an eighth of a degree, so a common wheel notch arrives as
    // 120 or -120.
    OnMouseWheel(pEvent->angleDelta().y());
    pEvent->accept();
}

void CSourceViewMfc::focusInEvent(QFocusEvent* pEvent)
{
    QAbstractScrollArea::focusInEvent(pEvent);
    OnSetFocus();
}

void CSourceViewMfc::focusOutEvent(QFocusEvent* pEvent)
{
    QAbstractScrollArea::focusOutEvent(pEvent);
    OnKillFocus();
}

void CSourceViewMfc::OnUpdate(void*, int, CSourceUpdate* pUpdate) { OnDocUpdate(pUpdate); }

// Text colour, background and style are looked up separately: first in the token's own entry, then
// in entry 0, then a system colour or the normal style. A kind that sets just its text colour
// therefore takes its background from entry 0. A negative kind goes straight to entry 0.
void CSourceViewMfc::TokenColours(int iKind, QColor& text, QColor& back, int& iStyle)
{
    CSourceTokenInfo* pInfo = iKind >= 0 ? GetTokenInfo(iKind) : nullptr;
    CSourceTokenInfo* pDefault = GetDefaultTokenInfo();
    uint32_t clr = 0;
    if ((pInfo && pInfo->GetTextColor(&clr, 0)) || (pDefault && pDefault->GetTextColor(&clr, 0)))
        text = ToQColor(clr);
    else
        text = ToQColor(kSrcSysColorWindowText);
    if ((pInfo && pInfo->GetBackColor(&clr, 0)) || (pDefault && pDefault->GetBackColor(&clr, 0)))
        back = ToQColor(clr);
    else
        back = ToQColor(kSrcSysColorWindow);
    iStyle = kSrcStyleNormal;
    if (!(pInfo && pInfo->GetStyle(&iStyle, 0)) && !(pDefault && pDefault->GetStyle(&iStyle, 0)))
        iStyle = kSrcStyleNormal;
}

void CSourceViewMfc::BeginPaint(CSourcePaintContext& ctx) { ctx.iRight = viewport()->width(); }

// Draws one run of a single token kind and answers its width. ctx.x is not moved here, so the
// caller has to advance it by the result, which is also right for a run that was not drawn.
int CSourceViewMfc::DrawRun(CSourcePaintContext& ctx, const char* pszText, int iLength, int iKind, int fSelected)
{
    auto* p = static_cast<QPainter*>(ctx.pDC);
    int iWidth = iTextWidth(pszText, iLength);
    QColor text, back;
    int iStyle;
    TokenColours(iKind, text, back, iStyle);
    // Selected text takes both system highlight colours but keeps the style of its token.
    if (fSelected) {
        text = ToQColor(kSrcSysColorHighlightText);
        back = ToQColor(kSrcSysColorHighlight);
    }
    // Runs wholly left or right of the view are measured but not painted.
    if (ctx.x + iWidth >= 0 && ctx.x < ctx.iRight) {
        p->fillRect(QRect(ctx.x, ctx.y, iWidth, ctx.iRowHeight), back);
        p->setFont(ScreenFont(iStyle));
        p->setPen(text);
        QFontMetrics fm(p->font());
        // drawText wants the baseline, so the font's ascent is added to the top of the row.
        p->drawText(QPoint(ctx.x, ctx.y + fm.ascent()), RyQString(std::string(pszText, static_cast<size_t>(iLength))));
    }
    return iWidth;
}

void CSourceViewMfc::EndLinePaint(CSourcePaintContext& ctx)
{
    auto* p = static_cast<QPainter*>(ctx.pDC);
    QColor text, back;
    int iStyle;
    TokenColours(0, text, back, iStyle);
    // Rows past the text show the window's background.
    if (!m_pDoc || ctx.iLine >= m_pDoc->GetNumLines()) back = ToQColor(WindowBackground());
    // The viewport does not fill its own background, so what the runs left uncovered has to be
    // painted here.
    if (ctx.x < ctx.iRight) p->fillRect(QRect(ctx.x, ctx.y, ctx.iRight - ctx.x, ctx.iRowHeight), back);
    // A column block reaching beyond the line's text fills its extent there.
    if (ctx.iSelLeft >= 0 && m_fColumnSel && ctx.iSelRight > ctx.iDisplayCol) {
        int iScrollX = GetScrollPosition().col * m_iCharWidth;
        // The block's edges are display columns. For a block from 10 to 20 on a line whose text
        // ends at column 12, with no scrolling and columns of 8 pixels, this fills x 96 to 160.
        int iFrom = std::max(ctx.iSelLeft, ctx.iDisplayCol) * m_iCharWidth - iScrollX;
        int iTo = ctx.iSelRight * m_iCharWidth - iScrollX;
        p->fillRect(QRect(iFrom, ctx.y, iTo - iFrom, ctx.iRowHeight), ToQColor(kSrcSysColorHighlight));
    }
}

void CSourceViewMfc::paintEvent(QPaintEvent* pEvent)
{
    QPainter painter(viewport());
    QRect clip = pEvent->rect();
    Paint(&painter, clip.top(), clip.bottom());
    // The caret is drawn after the text, which would otherwise cover it.
    if (fCaretShown()) painter.fillRect(CaretRect(), ToQColor(kSrcSysColorWindowText));
    if (m_dropPos.line >= 0) {
        // Exclusive-or with white inverts the pixels under the drop mark. A line of -1 means there
        // is no mark.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.fillRect(DropMarkRect(), Qt::white);
    }
}

// The first match wins: the document's codes, then the view's codes that read the same for each
// source, then the clipboard and the printer, and last a general text with both codes. A new
// specific message has to stand before the general one of its source.
std::string CSourceViewMfc::ReportText(int iSource, int iDocCode, int iViewCode, int iSystemCode)
{
    char szText[160];
    if (iDocCode == kSrcErrTooLong) return "Command failed. Maximum line length exceeded.";
    if (iDocCode == kSrcErrReadOnly) return "Command failed. Document is read-only.";
    if (iViewCode == kSrcViewErrNul) return "Command failed. The text holds a NUL character and was not inserted.";
    if (iViewCode == kSrcViewErrLossy)
        return "The text holds characters a source cannot hold (it is kept in Windows-1252); each was written as "
               "'?'.";
    // The range test needs the clipboard sources to keep adjacent values from cut to copy.
    if (iSource >= kSrcReportCut && iSource <= kSrcReportCopy) {
        if (iViewCode == kSrcViewErrMemory) return "Clipboard memory error.";
        std::snprintf(szText, sizeof szText, "Clipboard error: %x (%d).", iSystemCode, iSystemCode);
        return szText;
    }
    if (iSource == kSrcReportPrint) {
        if (iViewCode == kSrcViewErrMargins) return "Invalid printing margins.";
        std::snprintf(szText, sizeof szText, "Printing error: %x (%d).", iViewCode, iViewCode);
        return szText;
    }
    std::snprintf(szText, sizeof szText, "Command failed. Doc error %x (%d). View error %x (%d).", iDocCode, iDocCode,
                  iViewCode, iViewCode);
    return szText;
}

// Finds a lossy conversion by counting: more question marks in the bytes than in the string mean
// that characters were replaced. A string with one '?' and one character that does not fit gives
// two against one. The flag is set before the message, so later losses in this view are converted
// without another notice.
std::string CSourceViewMfc::TextBytes(const QString& str)
{
    std::string strBytes = RyFromQString(str);
    if (!m_fToldLossy && std::count(strBytes.begin(), strBytes.end(), '?') > str.count(QLatin1Char('?'))) {
        m_fToldLossy = 1;
        ReportError(kSrcReportEdit, 0, kSrcViewErrLossy);
    }
    return strBytes;
}

// errno is read first, before the calls below can change it. Cut and Paste set it to 0 ahead of
// failures that have no system error behind them.
void CSourceViewMfc::ReportError(int iSource, int iDocCode, int iViewCode)
{
    // The clipboard has no error code of its own here: errno stands for the system's.
    int iSystem = iSource >= kSrcReportCut && iSource <= kSrcReportCopy ? errno : 0;
    std::string strText = ReportText(iSource, iDocCode, iViewCode, iSystem);
    std::string strCaption = RyFromQString(window()->windowTitle());
    const unsigned uIcon = iViewCode == kSrcViewErrLossy ? MB_ICONINFORMATION : MB_ICONSTOP;
    RyGetModalService()->MessageBox(strText.c_str(), strCaption.c_str(), MB_OK | uIcon, nullptr);
}

// The text is offered as plain text in each case, and a column block adds its bytes in a second
// format. Paste and dropEvent look just for the presence of that format and take the text from the
// plain one. The caller passes the object on to the clipboard or the drag, which then owns it.
QMimeData* CSourceViewMfc::MakeMimeData(const std::string& strText, int fColumn)
{
    auto* pData = new QMimeData;
    pData->setText(RyQString(strText));
    if (fColumn) pData->setData(kSrcColTextMime, QByteArray(strText.data(), static_cast<qsizetype>(strText.size())));
    return pData;
}

int CSourceViewMfc::Copy()
{
    if (!fHasSelection()) {
        ReportError(kSrcReportCopy, 0, kSrcViewErrNoSelection);
        return 0;
    }
    QClipboard* pClip = QGuiApplication::clipboard();
    if (!pClip) {
        ReportError(kSrcReportCopy, 0, kSrcViewErrClipboard);
        return 0;
    }
    pClip->setMimeData(MakeMimeData(SelectedText(), m_fColumnSel));
    return 1;
}

int CSourceViewMfc::Cut()
{
    if (!fHasSelection()) {
        errno = 0;
        ReportError(kSrcReportCut, 0, kSrcViewErrNoSelection);
        return 0;
    }
    // The selection is deleted only after a successful copy, so a clipboard failure loses no text.
    if (!Copy()) return 0;
    return DeleteSelection(kSrcReportCut);
}

int CSourceViewMfc::Paste()
{
    QClipboard* pClip = QGuiApplication::clipboard();
    const QMimeData* pData = pClip ? pClip->mimeData() : nullptr;
    if (!pData || !pData->hasText()) {
        errno = 0;
        ReportError(kSrcReportPaste, 0, kSrcViewErrClipboard);
        return 0;
    }
    std::string strText = TextBytes(pData->text());
    // The operations take the text up to its first NUL: a text holding one is refused whole
    // rather than cut there.
    if (strText.find('\0') != std::string::npos) {
        ReportError(kSrcReportEdit, 0, kSrcViewErrNul);
        return 0;
    }
    int fColumn = pData->hasFormat(kSrcColTextMime);
    // With a selection the text goes in at its start, and SetReplaceEnd gives the operation the
    // other end. Removing the old text and inserting the new is thus one operation.
    CSourcePos at = fHasSelection() ? m_selStart : m_caret;
    CSourceOp* pOp;
    if (fColumn) {
        auto* p = new CColInsertOp(this, at, strText.c_str());
        if (fHasSelection()) p->SetReplaceEnd(m_selEnd.col, m_selEnd.line);
        pOp = p;
    } else {
        auto* p = new CInsertOp(at, strText.c_str());
        if (fHasSelection()) p->SetReplaceEnd(m_selEnd.col, m_selEnd.line);
        pOp = p;
    }
    // Noted before the operation runs, as the edit may change the selection.
    int fHadSelection = fHasSelection();
    if (!Run(pOp, kSrcReportPaste)) return 0;
    if (fHadSelection) RemoveSelection();
    // The caret now stands where the paste left it, and the next selection has to grow from there.
    m_anchor = m_selStart = m_caret;
    return 1;
}

// Answers 1 for a command the view takes itself, whether or not it succeeded; the rest is the
// document's to answer.
int CSourceViewMfc::OnCommand(int iCmd)
{
    switch (iCmd) {
    case kSrcCmdEditCopy: DoCommand(kSrcCmdCopy); return 1;
    case kSrcCmdEditCut: DoCommand(kSrcCmdCut); return 1;
    case kSrcCmdEditPaste: DoCommand(kSrcCmdPaste); return 1;
    case kSrcCmdEditFind:
    case kSrcCmdEditReplace: OpenFindDialog(iCmd == kSrcCmdEditFind); return 1;
    default: return m_pDoc ? m_pDoc->OnCommand(iCmd) : 0;
    }
}

int CSourceViewMfc::fIsCommandEnabled(int iCmd)
{
    switch (iCmd) {
    case kSrcCmdEditCopy:
    case kSrcCmdEditCut: return fHasSelection();
    case kSrcCmdEditFind:
    case kSrcCmdEditReplace: return 1;
    case kSrcCmdEditPaste: {
        const QMimeData* pData = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->mimeData() : nullptr;
        return pData && pData->hasText();
    }
    default: return m_pDoc ? m_pDoc->fIsCommandEnabled(iCmd) : 0;
    }
}

// A closed dialog counts as none, although its object may still be held.
CSourceFindDlg* CSourceViewMfc::pGetFindDialog()
{
    FindDialogState& fd = FindDialog();
    return fd.pDialog && !fd.pDialog->fIsClosed() ? fd.pDialog.get() : nullptr;
}

void CSourceViewMfc::OpenFindDialog(int fFindOnly)
{
    FindDialogState& fd = FindDialog();
    if (CSourceFindDlg* pOpen = pGetFindDialog()) {
        // The open dialog is reused if it is of the wanted kind and belongs to this view.
        // Otherwise it is closed and replaced, because neither its template nor its view can be
        // changed.
        if (pOpen->fIsFindOnly() == (fFindOnly ? 1 : 0) && fd.pOwner == this) {
            pOpen->Activate();
            return;
        }
        pOpen->Close();
    }
    // The selection within one line, else the remembered text.
    std::string strFind = s_search.strText;
    // A column block or a selection over several lines is no useful search text, so the remembered
    // one is offered.
    if (fHasSelection() && !m_fColumnSel && m_selStart.line == m_selEnd.line) strFind = SelectedText();
    CSourceSearchState& st = s_search;
    // The assignment destroys the previous dialog, which is closed by now. The state stores the
    // direction as up and the dialog takes it as down, hence the negation.
    fd.pDialog = std::make_unique<CSourceFindDlg>(this, fFindOnly, strFind, st.strReplace, !st.fUp, st.fMatchCase);
    fd.pOwner = this;
    fd.pDialog->Activate();
}

// Called from inside the dialog's button handlers, so the dialog may be closed here but not
// destroyed.
void CSourceViewMfc::OnFindReplace(CSourceFindDlg* pDialog, int iAction)
{
    FindDialogState& fd = FindDialog();
    if (iAction == kSrcFindClosing) {
        // The comparison keeps an older dialog that is closing from taking the owner away from a
        // newer one.
        if (fd.pDialog.get() == pDialog) fd.pOwner = nullptr;
        return;
    }
    std::string strFind = pDialog->strGetFind();
    std::string strReplace = pDialog->strGetReplace();
    RememberSearch(strFind, !pDialog->fGetDown(), pDialog->fGetMatchCase(), pDialog->fGetWholeWord());
    // The dialog closes before the search starts, also when the text is empty. What was entered
    // has been read and remembered by then.
    pDialog->Close();
    if (strFind.empty()) return;
    switch (iAction) {
    case kSrcFindNext: FindNext(); break;
    case kSrcFindReplace: ReplaceSelected(strReplace); break;
    case kSrcFindReplaceAll: ReplaceAll(strReplace); break;
    default: break;
    }
}

void CSourceViewMfc::ShowNotFound(const std::string& strText)
{
    std::string strMessage = "Cannot find the string '" + strText + "'";
    std::string strCaption = RyFromQString(window()->windowTitle());
    RyGetModalService()->MessageBox(strMessage.c_str(), strCaption.c_str(), MB_OK, nullptr);
}

int CSourceViewMfc::fIsDragging() { return s_fDragging; }

// Runs a whole drag, from the press to the drop or its refusal, and then tidies up the source
// side. A drop in a view of the same document has already deleted the dragged text; a move to
// anywhere else leaves that deletion to this method.
void CSourceViewMfc::DragSelection(QPoint pt)
{
    CSourceDoc* pDoc = m_pDoc;
    auto* pData = MakeMimeData(SelectedText(), m_fColumnSel);
    // The range goes into the document because the drop may land in another view of it, and
    // dropEvent reads it from there.
    pDoc->m_fDragActive = 1;
    pDoc->m_fDragColumn = m_fColumnSel;
    pDoc->m_dragStart = m_selStart;
    pDoc->m_dragEnd = m_selEnd;
    pDoc->m_pDropDeleteOp = nullptr;
    s_fDragging = 1;
    s_fLastDragColumn = m_fColumnSel;
    m_fDropDone = 0;
    Qt::DropAction result;
    {
        QDrag drag(this);
        drag.setMimeData(pData);
        // The call blocks until the drag ends, and a drop into a view of this process is handled
        // by dropEvent before it returns. A set m_fnRunDrag takes the place of exec.
        result = m_fnRunDrag ? m_fnRunDrag(drag) : drag.exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    }
    s_fDragging = 0;
    pDoc->m_fDragActive = 0;
    // A drop in this view sets m_fDropDone; a move within the document, in whichever view, leaves
    // its deletion in m_pDropDeleteOp. That pointer is just compared with null, because dropEvent
    // has freed the object when undo is not recorded.
    int fDroppedHere = pDoc->m_pDropDeleteOp != nullptr || m_fDropDone;
    pDoc->m_pDropDeleteOp = nullptr;
    if (result == Qt::MoveAction) {
        if (!fDroppedHere) {
            // Moved to another document or program: the text leaves this one.
            DeleteSelection(kSrcReportEdit);
        } else if (!m_fDropDone && fHasSelection()) {
            // The text was moved through another view of the document, so this view's selection no
            // longer covers it.
            RemoveSelection();
        }
    } else if (result == Qt::IgnoreAction) {
        // Nothing was dropped, so the press is treated as a plain click: the caret goes to the
        // pressed point, if there is a line there.
        window()->activateWindow();
        setFocus(Qt::MouseFocusReason);
        CSourcePos d = PointToDisplay(pt.x() + m_iCharWidth / 2, pt.y());
        if (d.line < pDoc->GetNumLines()) MoveCaretTo(iCaretByteColumn(d.col, d.line), d.line, 1);
    }
}

CSourcePos CSourceViewMfc::DropPosAt(QPoint pt)
{
    CSourcePos d = PointToDisplay(pt.x() + m_iCharWidth / 2, pt.y());
    // A point below the text counts as a point on the last line.
    int iLast = std::max(m_pDoc->GetNumLines() - 1, 0);
    d.line = std::min(d.line, iLast);
    return {iCaretByteColumn(d.col, d.line), d.line};
}

int CSourceViewMfc::fInDraggedSelection(CSourcePos pos)
{
    if (!s_fDragging || !m_pDoc->m_fDragActive) return 0;
    CSourcePos a = m_pDoc->m_dragStart, b = m_pDoc->m_dragEnd;
    if (b < a) std::swap(a, b);
    // Both ends count as inside, since a move to either edge of the text would change nothing.
    if (!m_pDoc->m_fDragColumn) return !(pos < a) && !(b < pos);
    // The corners of a column block may lie in any left to right order, and tabs make byte columns
    // of different lines incomparable, so display columns are used. Corners at display columns 12
    // and 4 give a block from 4 to 12.
    int iLeft = std::min(iDisplayColumn(a.col, a.line), iDisplayColumn(b.col, b.line));
    int iRight = std::max(iDisplayColumn(a.col, a.line), iDisplayColumn(b.col, b.line));
    int iCol = iDisplayColumn(pos.col, pos.line);
    return pos.line >= a.line && pos.line <= b.line && iCol >= iLeft && iCol <= iRight;
}

QRect CSourceViewMfc::DropMarkRect() const
{
    auto* self = const_cast<CSourceViewMfc*>(this);
    CSourcePos scroll = self->GetScrollPosition();
    int iDisplay = self->iDisplayColumn(m_dropPos.col, m_dropPos.line);
    // At most 2 pixels wide: columns of 8 pixels give 2, columns of 6 give 1.
    return QRect((iDisplay - scroll.col) * m_iCharWidth, (m_dropPos.line - scroll.line) * m_iLineHeight,
                 std::min(m_iCharWidth / 4, 2), m_iLineHeight);
}

void CSourceViewMfc::dragEnterEvent(QDragEnterEvent* pEvent)
{
    // Just a drag from this process brings the window to the front and hides the caret; DragLeave
    // shows the caret again.
    if (s_fDragging) {
        window()->activateWindow();
        setFocus(Qt::OtherFocusReason);
        m_fCaretVisible = 0;
    }
    m_dropPos = {-1, -1};
    // The move handler accepts or refuses the event. Qt sends further moves after an accepted
    // enter event.
    dragMoveEvent(pEvent);
}

void CSourceViewMfc::dragMoveEvent(QDragMoveEvent* pEvent)
{
    QPoint pt = pEvent->position().toPoint();
    CSourcePos pos = DropPosAt(pt);
    viewport()->update();
    // Over the dragged text itself a drop is refused, and the mark rests at the start of that
    // text.
    if (fInDraggedSelection(pos)) {
        m_dropPos = m_pDoc->m_dragStart < m_pDoc->m_dragEnd ? m_pDoc->m_dragStart : m_pDoc->m_dragEnd;
        m_iDropEffect = 0;
        pEvent->ignore();
        return;
    }
    // A border one column wide and one row high on each side is the scrolling zone.
    QRect inner = viewport()->rect().adjusted(m_iCharWidth, m_iLineHeight, -m_iCharWidth, -m_iLineHeight);
    if (inner.contains(pt)) {
        m_dropPos = pos;
    } else {
        // In the border or outside: scroll toward the point.
        CSourcePos scroll = GetScrollPosition();
        // The step is at least one column and grows with the distance. With columns of 8 pixels
        // and the inner edge at 8, x 3 gives 0 - 1 = -1 and x -10 gives -2 - 1 = -3.
        int dx = pt.x() < inner.left()    ? (pt.x() - inner.left()) / m_iCharWidth - 1
                 : pt.x() > inner.right() ? (pt.x() - inner.right()) / m_iCharWidth + 1
                                          : 0;
        int dy = pt.y() < inner.top()      ? (pt.y() - inner.top()) / m_iLineHeight - 1
                 : pt.y() > inner.bottom() ? (pt.y() - inner.bottom()) / m_iLineHeight + 1
                                           : 0;
        ScrollTo(scroll.col + dx, scroll.line + dy);
        // Worked out again because the scrolling has put other text under the point.
        m_dropPos = DropPosAt(pt);
    }
    // Ctrl asks for a copy, anything else is a move; dropEvent decides by the same key.
    Qt::DropAction action = (pEvent->modifiers() & Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction;
    m_iDropEffect = action;
    pEvent->setDropAction(action);
    pEvent->accept();
}

// Clears the mark and the effect and restores the caret. dropEvent uses it as well, since a drop
// brings no leave event.
void CSourceViewMfc::DragLeave()
{
    m_dropPos = {-1, -1};
    m_iDropEffect = 0;
    if (s_fDragging && m_fHasCaret) m_fCaretVisible = 1;
    viewport()->update();
}

void CSourceViewMfc::dragLeaveEvent(QDragLeaveEvent*) { DragLeave(); }

void CSourceViewMfc::dropEvent(QDropEvent* pEvent)
{
    // The position that the mark showed is taken, and it must be read before DragLeave clears it.
    CSourcePos pos = m_dropPos.line >= 0 ? m_dropPos : DropPosAt(pEvent->position().toPoint());
    DragLeave();
    // True just for a drag that began in a view of this document; a drag from another document is
    // handled like one from another program.
    int fSameDoc = s_fDragging && m_pDoc->m_fDragActive;
    if (fSameDoc && fInDraggedSelection(pos)) {
        pEvent->ignore();
        return;
    }
    if (m_pDoc->fIsReadOnly()) {
        ReportError(kSrcReportEdit, kSrcErrReadOnly, kSrcViewErrNone);
        pEvent->ignore();
        return;
    }
    const QMimeData* pData = pEvent->mimeData();
    if (!pData || !pData->hasText()) {
        errno = 0;
        ReportError(kSrcReportPaste, 0, kSrcViewErrClipboard);
        pEvent->ignore();
        return;
    }
    std::string strText = TextBytes(pData->text());
    if (strText.find('\0') != std::string::npos) {
        ReportError(kSrcReportEdit, 0, kSrcViewErrNul);
        pEvent->ignore();
        return;
    }
    // Inside the document its own flag tells whether this is a column block, and it has to agree
    // with the kind of deletion made below.
    int fColumn = fSameDoc ? m_pDoc->m_fDragColumn : pData->hasFormat(kSrcColTextMime);
    int fCopy = (pEvent->modifiers() & Qt::ControlModifier) != 0;
    SetCaretColRow(pos);
    CSourceOp* pDelete = nullptr;
    if (fSameDoc && !fCopy) {
        // The dragged text goes first, and the drop position moves with the deletion.
        if (m_pDoc->m_fDragColumn)
            pDelete = new CColDeleteOp(this, m_pDoc->m_dragStart, m_pDoc->m_dragEnd);
        else
            pDelete = new CDeleteOp(m_pDoc->m_dragStart, m_pDoc->m_dragEnd);
        int fHadCaret = m_fHasCaret;
        // While the flag is 0, PlaceCaret does nothing. The old value is put back whether or not
        // the deletion succeeds.
        m_fHasCaret = 0;
        m_selEnd = {-1, -1};
        m_pDoc->SetLastError(kSrcErrNone);
        // Applied directly and not through Execute, because the deletion is to become part of the
        // move and not a step of its own.
        int fDeleted = pDelete->Apply(m_pDoc);
        m_fHasCaret = fHadCaret;
        if (!fDeleted) {
            ReportError(kSrcReportEdit, m_pDoc->iGetLastError(), kSrcViewErrNone);
            delete pDelete;
            pEvent->ignore();
            return;
        }
        // Tells DragSelection that the source text is already gone, so that it does not delete a
        // second time.
        m_pDoc->m_pDropDeleteOp = pDelete;
    }
    // Read after the deletion: text removed ahead of the drop position has shifted the caret.
    CSourcePos at = m_caret;
    CSourceOp* pMove;
    if (fColumn)
        pMove = new CColMoveOp(this, at, strText.c_str());
    else
        pMove = new CMoveOp(at, strText.c_str());
    m_pDoc->SetLastError(kSrcErrNone);
    // Read before the move is executed; it settles below who owns the deletion.
    int fRecording = m_pDoc->fGetUndoRecording();
    if (!m_pDoc->Execute(pMove)) {
        int iCode = m_pDoc->iGetLastError();
        // A refused insertion puts the dragged text back: nothing is lost.
        if (pDelete) {
            pDelete->Revert(m_pDoc);
            delete pDelete;
            m_pDoc->m_pDropDeleteOp = nullptr;
        }
        ReportError(kSrcReportEdit, iCode, kSrcViewErrNone);
        pEvent->ignore();
        return;
    }
    if (pDelete) {
        // The move owns the deletion: one undo step reverts both.
        if (fRecording) {
            // A deletion exists just for a drag within the document, where fColumn came from
            // m_fDragColumn. Both operations are therefore of the column kind or neither is, which
            // makes the casts valid.
            if (fColumn)
                static_cast<CColMoveOp*>(pMove)->SetDeleteOp(static_cast<CColDeleteOp*>(pDelete));
            else
                static_cast<CMoveOp*>(pMove)->SetDeleteOp(pDelete);
        } else {
            delete pDelete;
        }
    }
    // The dropped text ends up selected, from the insertion point to the caret behind it.
    SetSelection(at, m_caret, fColumn);
    m_fDropDone = 1;
    // The action becomes the result of the drag at its source, which deletes its text after a
    // move.
    pEvent->setDropAction(fCopy ? Qt::CopyAction : Qt::MoveAction);
    pEvent->accept();
}

// The margins are in inches; Print converts them with the printer's resolution.
void CSourceViewMfc::GetMargins(double& dLeft, double& dTop, double& dRight, double& dBottom)
{
    dLeft = dTop = dRight = dBottom = 0.75;
}

// Lays out one printed row from byte iOffset of the line and answers the offset where the next row
// goes on, or the line's length at its end. With a null painter nothing is drawn but the row
// breaks at the same place, which lets Print count the pages first.
int CSourceViewMfc::PrintRow(QPainter* pPainter, int iLine, int iOffset, int x, int y, int iColumns)
{
    std::string_view v = Line(iLine);
    auto iLen = static_cast<int>(v.size());
    // The token kind of every byte of the line.
    std::vector<int> kinds(v.size(), 0);
    if (CSourceLex* pLex = m_pDoc->GetLex()) {
        // The line is scanned from its beginning even for a continued row, as a token may have
        // started on the row before.
        pLex->StartLine(m_pDoc, iLine);
        int iStart = 0, iLength = 0, iKind;
        while ((iKind = pLex->ScanToken(&iStart, &iLength)) != 0) {
            // A range that does not fit the line ends the scan, and the remaining bytes keep kind
            // 0.
            if (iStart < 0 || iLength <= 0 || iStart + iLength > iLen) break;
            std::fill(kinds.begin() + iStart, kinds.begin() + iStart + iLength, iKind);
        }
        pLex->EndLine();
    }
    int iCol = 0;
    int i = iOffset;
    int iTab = GetTabSize();
    const PrinterFonts& fonts = CurrentPrinterFonts();
    while (i < iLen && iCol < std::max(iColumns, 1)) {
        // A run of one kind up to a tab, the row's end or the line's end.
        int iKind = kinds[static_cast<size_t>(i)];
        std::string strRun;
        int iRunCols = 0;
        while (i < iLen && kinds[static_cast<size_t>(i)] == iKind && iCol + iRunCols < std::max(iColumns, 1)) {
            char ch = v[static_cast<size_t>(i)];
            if (ch == '\t') {
                // Tab stops count from the start of the printed row and a tab is cut at the row's
                // end. With tabs of 8, a tab at column 5 becomes 3 blanks.
                int iBlanks = std::min(iTab - (iCol + iRunCols) % iTab, std::max(iColumns, 1) - iCol - iRunCols);
                strRun.append(static_cast<size_t>(iBlanks), ' ');
                iRunCols += iBlanks;
                ++i;
                continue;
            }
            int iStep = RyIsLeadByte(ch) && i + 1 < iLen ? 2 : 1;
            if (iCol + iRunCols + iStep > std::max(iColumns, 1) && iRunCols + iCol > 0) break;
            strRun.append(v.substr(static_cast<size_t>(i), static_cast<size_t>(iStep)));
            iRunCols += iStep;
            i += iStep;
        }
        if (pPainter && !strRun.empty()) {
            CSourceTokenInfo* pInfo = GetTokenInfo(iKind);
            CSourceTokenInfo* pDefault = GetDefaultTokenInfo();
            uint32_t clr = 0;
            QColor text = Qt::black;
            // The same order of lookup as in TokenColours, but with 1 as the second argument and
            // with black on white, not system colours, as the last resort.
            if ((pInfo && pInfo->GetTextColor(&clr, 1)) || (pDefault && pDefault->GetTextColor(&clr, 1)))
                text = ToQColor(clr);
            QColor back = Qt::white;
            if ((pInfo && pInfo->GetBackColor(&clr, 1)) || (pDefault && pDefault->GetBackColor(&clr, 1)))
                back = ToQColor(clr);
            int iStyle = kSrcStyleNormal;
            if (!(pInfo && pInfo->GetStyle(&iStyle, 1)) && !(pDefault && pDefault->GetStyle(&iStyle, 1)))
                iStyle = kSrcStyleNormal;
            int iX = x + iCol * m_iPrCharWidth;
            pPainter->fillRect(QRect(iX, y, iRunCols * m_iPrCharWidth, m_iPrLineHeight), back);
            pPainter->setFont(fonts.Get(iStyle));
            pPainter->setPen(text);
            // The ascent of the normal font serves all three styles, so the runs of a row share
            // one baseline.
            pPainter->drawText(QPoint(iX, y + QFontMetrics(fonts.normal, pPainter->device()).ascent()),
                               RyQString(strRun));
        }
        iCol += iRunCols;
    }
    return i;
}

// Fills one page and answers where the next one starts, or line -1 when the range is done. Print
// calls it once without a painter to collect the page starts and again with one to draw.
CSourcePos CSourceViewMfc::LayoutPage(QPainter* pPainter, CSourcePos start, int iLastLine)
{
    int iRows = std::max(1, m_printRect.height() / std::max(m_iPrLineHeight, 1));
    int iColumns = std::max(0, m_printRect.width() / std::max(m_iPrCharWidth, 1) - 1);
    CSourcePos pos = start;
    for (int r = 0; r < iRows; ++r) {
        if (pos.line > iLastLine) return {0, -1};
        int y = m_printRect.top() + r * m_iPrLineHeight;
        int iNext = PrintRow(pPainter, pos.line, pos.col, m_printRect.left(), y, iColumns);
        // The end of the line was reached, so the next row begins a new line. An empty line ends
        // at once and leaves a blank row.
        if (iNext >= static_cast<int>(Line(pos.line).size()))
            pos = {0, pos.line + 1};
        else
            pos.col = iNext;
    }
    // Covers a range that ends exactly on the last row of the page, which needs no further page.
    return pos.line > iLastLine ? CSourcePos{0, -1} : pos;
}

// Answers 0 when the dialog is cancelled or printing cannot start, and 1 after the pages were
// painted. The margins are checked, the font measured and the pages counted before the painter is
// opened, since each step needs the one before it.
int CSourceViewMfc::Print()
{
    RyPrintRequest request;
    request.pParent = nullptr;
    RyModalService* pModal = RyGetModalService();
    if (!pModal || !pModal->PrintDialog(request)) return 0;
    QPrinter printer(QPrinter::HighResolution);
    if (!request.strOutputFile.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(RyQString(request.strOutputFile));
    } else if (!request.strPrinter.empty()) {
        printer.setPrinterName(RyQString(request.strPrinter));
    }
    if (request.iPageSizeId >= 0)
        printer.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(request.iPageSizeId)));
    printer.setPageOrientation(request.fLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Puts the origin at the corner of the paper, so that the margins are measured from its edge.
    printer.setFullPage(true);
    // The printable rectangle inside the margins; a margin inside the unprintable border, or
    // no room left, is refused before anything is printed.
    int iDpi = printer.resolution();
    QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    QMarginsF minimum = printer.pageLayout().minimumMargins();
    double dLeft, dTop, dRight, dBottom;
    GetMargins(dLeft, dTop, dRight, dBottom);
    // The view's margins come in inches and the printer's minimum in points. At 600 dpi 0.75 inch
    // gives 450 pixels and 18 points give 150.
    auto px = [iDpi](double dInches) { return static_cast<int>(dInches * iDpi); };
    auto pt = [iDpi](double dPoints) { return static_cast<int>(dPoints * iDpi / 72.0); };
    // A QRect made of two points includes both, hence the - 1: paper 6000 pixels wide with margins
    // of 450 runs from 450 to 5549, a width of 5100.
    m_printRect =
        QRect(QPoint(px(dLeft), px(dTop)), QPoint(paper.width() - px(dRight) - 1, paper.height() - px(dBottom) - 1));
    if (px(dLeft) < pt(minimum.left()) || px(dTop) < pt(minimum.top()) || px(dRight) < pt(minimum.right()) ||
        px(dBottom) < pt(minimum.bottom()) || m_printRect.width() <= 0 || m_printRect.height() <= 0) {
        ReportError(kSrcReportPrint, 0, kSrcViewErrMargins);
        return 0;
    }
    // The printer font of entry 0 and its measures.
    CurrentPrinterFonts() = MakePrinterFonts(iDpi);
    QFontMetrics fm(CurrentPrinterFonts().normal, &printer);
    m_iPrCharWidth = std::max(1, fm.horizontalAdvance(QLatin1Char('x')));
    m_iPrLineHeight = std::max(1, fm.height() + fm.leading());
    int iFirst = 0, iLast = m_pDoc->GetNumLines() - 1;
    // A selection prints the whole lines it touches, not just the selected columns.
    if (fHasSelection()) {
        iFirst = std::min(m_selStart.line, m_selEnd.line);
        iLast = std::min(std::max(m_selStart.line, m_selEnd.line), iLast);
    }
    // The pages laid out without drawing.
    m_pages.clear();
    for (CSourcePos start{0, iFirst}; start.line >= 0 && start.line <= iLast; start = LayoutPage(nullptr, start, iLast))
        m_pages.push_back(start);
    if (m_pages.empty()) m_pages.push_back({0, iFirst});
    std::string strTitle = RyFromQString(window()->windowTitle());
    QPainter painter;
    if (!painter.begin(&printer)) {
        ReportError(kSrcReportPrint, 0, kSrcViewErrClipboard);
        m_pages.clear();
        return 0;
    }
    int iFrom = request.iFromPage > 0 ? request.iFromPage : 1;
    // The last page is limited to those that exist, so the index into m_pages stays in range. A
    // first page beyond it prints no page content.
    int iTo = request.iToPage > 0 ? std::min(request.iToPage, iGetPageCount()) : iGetPageCount();
    for (int iPage = iFrom; iPage <= iTo; ++iPage) {
        // The painter has already opened the first page, so a new one is asked for between pages.
        if (iPage > iFrom) printer.newPage();
        LayoutPage(&painter, m_pages[static_cast<size_t>(iPage - 1)], iLast);
        // The footer: the title two lines above the printable area, the page number one below.
        painter.setFont(CurrentPrinterFonts().normal);
        painter.setPen(Qt::black);
        int iAscent = fm.ascent();
        QString title = RyQString(strTitle);
        painter.drawText(QPoint((paper.width() - fm.horizontalAdvance(title)) / 2,
                                m_printRect.top() - 2 * m_iPrLineHeight + iAscent),
                         title);
        QString number = QString::number(iPage);
        painter.drawText(QPoint((paper.width() - fm.horizontalAdvance(number)) / 2,
                                m_printRect.bottom() + m_iPrLineHeight + iAscent),
                         number);
    }
    painter.end();
    m_iPrintedPages = iGetPageCount();
    m_pages.clear();
    return 1;
}
