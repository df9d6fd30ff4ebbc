// The source view on a Qt scroll area: it manages its own scroll ranges, draws its caret
// and paints each token in its style, and takes keys, characters, the mouse, the wheel and
// focus into the view engine; copy, cut and paste go through the system clipboard (a
// column block also under a type of its own), and failures show the view's messages.
#pragma once

#include "platform/rysrcedit/csourcedocmfc.h"
#include "platform/rysrcedit/csourceview.h"
#include "platform/rysrcedit/csourcetokeninfo.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QPoint>
#include <QTimer>

#include <string>

class QMimeData;

// The commands the view handles.
inline constexpr int kSrcCmdEditCopy = 57634;
inline constexpr int kSrcCmdEditCut = 57635;
inline constexpr int kSrcCmdEditPaste = 57637;

// The clipboard and drag type that marks a text as a column block, and the name the
// platform registers it under.
inline constexpr const char* kSrcColTextFormat = "SourceViewColText";
inline constexpr const char* kSrcColTextMime = "application/x-sourceviewcoltext";

class CSourceViewMfc : public QAbstractScrollArea, public CSourceView, public CSourceDocObserver {
public:
    explicit CSourceViewMfc(CSourceDocMfc* pDoc, QWidget* pParent = nullptr);
    ~CSourceViewMfc() override;

    // Fonts measured, drop target registered, everything repainted.
    virtual void OnInitialUpdate();
    // Copy, Cut and Paste; 0 for a command not of the view.
    int OnCommand(int iCmd);
    int fIsCommandEnabled(int iCmd);

    CSourceDoc* GetSourceDoc() override { return m_pDoc; }
    CSourceDocMfc* GetDocument() { return m_pDoc; }
    void* GetWindowHandle() override { return this; }
    CSourcePos GetScrollPosition() override;
    void ScrollTo(int iCol, int iLine) override;
    void UpdateScrollBars() override;
    void ReportError(int iSource, int iDocCode, int iViewCode) override;
    CSourceTokenInfo* GetTokenInfo(int iKind) override;
    CSourceTokenInfo* GetDefaultTokenInfo() override;
    void OnUpdate(void* pSender, int iHint, CSourceUpdate* pUpdate) override;

    // The text each condition of ReportError shows.
    static std::string ReportText(int iSource, int iDocCode, int iViewCode, int iSystemCode = 0);

    // The shared table of token styles and the three screen fonts (normal, bold, italic),
    // made from the profile's "Font" face and size for the view's device.
    static RySourceTokenInfo& TokenTable();
    static void CreateScreenFonts(int iLogPixelsY);
    static const QFont& ScreenFont(int iStyle);

    // The caret as drawn: its rectangle in the viewport and whether it shows now.
    QRect CaretRect() const;
    int fCaretShown() const { return m_fCaretOn && m_fCaretVisible && m_fHasCaret; }
    int iGetCaretWidth() const { return m_iCaretWidth; }

    // The data of a copy: the text in UTF-8 and, for a column block, our column type.
    QMimeData* MakeMimeData(const std::string& strText, int fColumn);

protected:
    int Cut() override;
    int Paste() override;
    int Copy() override;
    void BeginPaint(CSourcePaintContext& ctx) override;
    void EndLinePaint(CSourcePaintContext& ctx) override;
    int DrawRun(CSourcePaintContext& ctx, const char* pszText, int iLength, int iKind, int fSelected) override;
    void MeasureFont() override;
    void InvalidateAll() override;
    void InvalidateLines(int iFirst, int iLast) override;
    void PlaceCaret() override;
    void CreateCaret() override;
    void DestroyCaret() override;
    void CaptureMouse(int fOn) override;
    void SetAutoScrollTimer(int fOn) override;
    void HideMousePointer() override;

    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;
    void focusInEvent(QFocusEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool) override { return false; }
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void inputMethodEvent(QInputMethodEvent* pEvent) override;

private:
    // Colours of a token kind for the screen, entry 0 filling what the kind leaves unset.
    void TokenColours(int iKind, QColor& text, QColor& back, int& iStyle);
    static int Modifiers(Qt::KeyboardModifiers mods);
    int fInside(QPoint pt) const;

    CSourceDocMfc* m_pDoc;
    QTimer m_blink;
    QTimer m_autoScroll;
    QPoint m_lastMouse;
    int m_fCaretOn = 1;
    int m_fCaretVisible = 0;
    int m_fMeasured = 0;
};
