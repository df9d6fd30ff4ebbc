// The source view on Qt: scroll ranges, caret, keys, mouse, wheel, focus and painting by
// token, the screen fonts and the shared token styles, the clipboard and the view's messages.
#include "program/srcedit/csourceviewmfc.h"

#include "platform/ryactivex/rysyscolor.h"
#include "platform/rygui/rydraw.h"
#include "platform/rygui/ryqt.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rydefault.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace {

QColor ToQColor(uint32_t color)
{
    COLORREF c = RySysColorSupport::TranslateSysColor(color);
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

struct ScreenFonts {
    QFont normal;
    QFont bold;
    QFont italic;
    int fMade = 0;
};

ScreenFonts& Fonts()
{
    static ScreenFonts fonts;
    return fonts;
}

} // namespace

RySourceTokenInfo& CSourceViewMfc::TokenTable()
{
    // One table of styles for every source view of the process, as the colours dialog
    // edits it and the profile keeps it.
    static RySourceTokenInfo table;
    return table;
}

void CSourceViewMfc::CreateScreenFonts(int iLogPixelsY)
{
    char szFace[64];
    GetDefault("Font", "Source code Face", "Courier New", szFace);
    int iSize = GetDefault("Font", "Source code Size", 10);
    if (iSize <= 0) iSize = 10;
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
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAutoFillBackground(false);
    m_blink.setInterval(std::max(QApplication::cursorFlashTime() / 2, 100));
    QObject::connect(&m_blink, &QTimer::timeout, this, [this] {
        m_fCaretOn = !m_fCaretOn;
        viewport()->update(CaretRect());
    });
    m_autoScroll.setInterval(100);
    QObject::connect(&m_autoScroll, &QTimer::timeout, this,
                     [this] { OnTimer(m_lastMouse.x(), m_lastMouse.y(), fInside(m_lastMouse)); });
    if (m_pDoc) m_pDoc->AddView(this);
}

CSourceViewMfc::~CSourceViewMfc()
{
    if (m_pDoc) m_pDoc->RemoveView(this);
}

void CSourceViewMfc::OnInitialUpdate()
{
    CreateScreenFonts(logicalDpiY());
    setAcceptDrops(true);
    ResetMetrics();
    InvalidateAll();
}

CSourceTokenInfo* CSourceViewMfc::GetTokenInfo(int iKind) { return TokenTable().GetAt(iKind); }

CSourceTokenInfo* CSourceViewMfc::GetDefaultTokenInfo() { return TokenTable().GetAt(0); }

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

void CSourceViewMfc::ScrollTo(int iCol, int iLine)
{
    iCol = std::clamp(iCol, 0, horizontalScrollBar()->maximum());
    iLine = std::clamp(iLine, 0, verticalScrollBar()->maximum());
    if (iCol != horizontalScrollBar()->value()) horizontalScrollBar()->setValue(iCol);
    if (iLine != verticalScrollBar()->value()) verticalScrollBar()->setValue(iLine);
    PlaceCaret();
}

void CSourceViewMfc::scrollContentsBy(int, int)
{
    viewport()->update();
    PlaceCaret();
}

void CSourceViewMfc::UpdateScrollBars()
{
    if (m_fInScrollUpdate) return;
    m_fInScrollUpdate = 1;
    QSize size = viewport()->size();
    m_iVisibleCols = std::max(size.width() / std::max(m_iCharWidth, 1) - 1, 0);
    m_iVisibleLines = std::max(size.height() / std::max(m_iLineHeight, 1) - 1, 0);
    int iLines = m_pDoc ? m_pDoc->GetNumLines() : 1;
    int iMaxLine = m_pDoc ? m_pDoc->iGetMaxLineLength() : 4096;
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setRange(0, std::max(m_iVisibleCols + iMaxLine * GetTabSize() - 2, 0));
    h->setPageStep(std::max(m_iVisibleCols, 1));
    h->setSingleStep(1);
    v->setRange(0, std::max(iLines + m_iVisibleLines - 2, 0));
    v->setPageStep(std::max(m_iVisibleLines, 1));
    v->setSingleStep(1);
    m_fInScrollUpdate = 0;
}

void CSourceViewMfc::resizeEvent(QResizeEvent* pEvent)
{
    QAbstractScrollArea::resizeEvent(pEvent);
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
    if (m_blink.isActive()) m_blink.start();
    viewport()->update();
    if (QGuiApplication::inputMethod()) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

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

void CSourceViewMfc::inputMethodEvent(QInputMethodEvent* pEvent)
{
    std::string strBytes = RyFromQString(pEvent->commitString());
    for (char ch : strBytes) OnChar(static_cast<unsigned char>(ch), 0);
    pEvent->accept();
}

int CSourceViewMfc::Modifiers(Qt::KeyboardModifiers mods)
{
    return ((mods & Qt::ShiftModifier) ? kSrcModShift : 0) | ((mods & Qt::ControlModifier) ? kSrcModCtrl : 0) |
           ((mods & Qt::AltModifier) ? kSrcModAlt : 0);
}

int CSourceViewMfc::fInside(QPoint pt) const { return viewport()->rect().contains(pt) ? 1 : 0; }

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
        QAbstractScrollArea::keyPressEvent(pEvent);
        return;
    }
    std::string strBytes = RyFromQString(pEvent->text());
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
    OnLButtonDown(pt.x(), pt.y(), Modifiers(pEvent->modifiers()));
    pEvent->accept();
}

void CSourceViewMfc::mouseMoveEvent(QMouseEvent* pEvent)
{
    QPoint pt = pEvent->position().toPoint();
    m_lastMouse = pt;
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

int CSourceViewMfc::DrawRun(CSourcePaintContext& ctx, const char* pszText, int iLength, int iKind, int fSelected)
{
    auto* p = static_cast<QPainter*>(ctx.pDC);
    int iWidth = iTextWidth(pszText, iLength);
    QColor text, back;
    int iStyle;
    TokenColours(iKind, text, back, iStyle);
    if (fSelected) {
        text = ToQColor(kSrcSysColorHighlightText);
        back = ToQColor(kSrcSysColorHighlight);
    }
    if (ctx.x + iWidth >= 0 && ctx.x < ctx.iRight) {
        p->fillRect(QRect(ctx.x, ctx.y, iWidth, ctx.iRowHeight), back);
        p->setFont(ScreenFont(iStyle));
        p->setPen(text);
        QFontMetrics fm(p->font());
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
    if (ctx.x < ctx.iRight) p->fillRect(QRect(ctx.x, ctx.y, ctx.iRight - ctx.x, ctx.iRowHeight), back);
    // A column block reaching beyond the line's text fills its extent there.
    if (ctx.iSelLeft >= 0 && m_fColumnSel && ctx.iSelRight > ctx.iDisplayCol) {
        int iScrollX = GetScrollPosition().col * m_iCharWidth;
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
    if (fCaretShown()) painter.fillRect(CaretRect(), ToQColor(kSrcSysColorWindowText));
}

std::string CSourceViewMfc::ReportText(int iSource, int iDocCode, int iViewCode, int iSystemCode)
{
    char szText[160];
    if (iDocCode == kSrcErrTooLong) return "Command failed. Maximum line length exceeded.";
    if (iDocCode == kSrcErrReadOnly) return "Command failed. Document is read-only.";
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

void CSourceViewMfc::ReportError(int iSource, int iDocCode, int iViewCode)
{
    // The clipboard has no error code of its own here: errno stands for the system's.
    int iSystem = iSource >= kSrcReportCut && iSource <= kSrcReportCopy ? errno : 0;
    std::string strText = ReportText(iSource, iDocCode, iViewCode, iSystem);
    std::string strCaption = RyFromQString(window()->windowTitle());
    RyGetModalService()->MessageBox(strText.c_str(), strCaption.c_str(), MB_OK | MB_ICONSTOP, nullptr);
}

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
    std::string strText = RyFromQString(pData->text());
    int fColumn = pData->hasFormat(kSrcColTextMime);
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
    int fHadSelection = fHasSelection();
    if (!Run(pOp, kSrcReportPaste)) return 0;
    if (fHadSelection) RemoveSelection();
    m_anchor = m_selStart = m_caret;
    return 1;
}

int CSourceViewMfc::OnCommand(int iCmd)
{
    switch (iCmd) {
    case kSrcCmdEditCopy: DoCommand(kSrcCmdCopy); return 1;
    case kSrcCmdEditCut: DoCommand(kSrcCmdCut); return 1;
    case kSrcCmdEditPaste: DoCommand(kSrcCmdPaste); return 1;
    default: return m_pDoc ? m_pDoc->OnCommand(iCmd) : 0;
    }
}

int CSourceViewMfc::fIsCommandEnabled(int iCmd)
{
    switch (iCmd) {
    case kSrcCmdEditCopy:
    case kSrcCmdEditCut: return fHasSelection();
    case kSrcCmdEditPaste: {
        const QMimeData* pData = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->mimeData() : nullptr;
        return pData && pData->hasText();
    }
    default: return m_pDoc ? m_pDoc->fIsCommandEnabled(iCmd) : 0;
    }
}
