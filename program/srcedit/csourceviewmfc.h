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

#include <functional>
#include <string>
#include <vector>

class QDrag;
class QPainter;
class QMimeData;
class CSourceFindDlg;

// The commands the view handles.
inline constexpr int kSrcCmdEditCopy = 57634;
inline constexpr int kSrcCmdEditCut = 57635;
inline constexpr int kSrcCmdEditPaste = 57637;
inline constexpr int kSrcCmdEditFind = 57636;
inline constexpr int kSrcCmdEditReplace = 57641;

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
    // Copy, Cut, Paste, Find and Replace; 0 for a command not of the view.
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

    // Opens the find (or the replace) dialog, or brings the open one of that kind forward.
    void OpenFindDialog(int fFindOnly);
    // What the dialog's buttons ask.
    void OnFindReplace(CSourceFindDlg* pDialog, int iAction);
    // The open find or replace dialog of any view, or null.
    static CSourceFindDlg* pGetFindDialog();

    // The text each condition of ReportError shows.
    static std::string ReportText(int iSource, int iDocCode, int iViewCode, int iSystemCode = 0);

    // The shared table of token styles and the three screen fonts (normal, bold, italic),
    // made from the profile's "Font" face and size for the view's device.
    static RySourceTokenInfo& TokenTable();
    // The colour of the window past the text: the system window colour (0x80000005) or an
    // RGB value the colours dialog chose; never stored.
    static uint32_t& WindowBackground();
    static void CreateScreenFonts(int iLogPixelsY);
    static const QFont& ScreenFont(int iStyle);

    // The caret as drawn: its rectangle in the viewport and whether it shows now.
    QRect CaretRect() const;
    int fCaretShown() const { return m_fCaretOn && m_fCaretVisible && m_fHasCaret; }
    int iGetCaretWidth() const { return m_iCaretWidth; }

    // The data of a copy: the text in UTF-8 and, for a column block, our column type.
    QMimeData* MakeMimeData(const std::string& strText, int fColumn);

    // The platform's drag loop: runs a drag of the data until it is dropped or given up and
    // answers the drop's action. The default is Qt's; a window without a user supplies its own.
    using DragRunner = std::function<Qt::DropAction(QDrag&)>;
    void SetDragRunner(DragRunner fnRun) { m_fnRunDrag = std::move(fnRun); }
    // Prints through the print dialog: the whole text, or the lines of the selection when there
    // is one; 1 when printed. The footer carries the title of the view's window.
    int Print();
    // 0.75 inch on each side: left, top, right, bottom.
    virtual void GetMargins(double& dLeft, double& dTop, double& dRight, double& dBottom);
    int iGetPageCount() const { return static_cast<int>(m_pages.size()); }
    // The pages of the last printout.
    int iGetPrintedPages() const { return m_iPrintedPages; }
    // The characters a printed row of the last printout held.
    int iGetPrintColumns() const { return std::max(0, m_printRect.width() / std::max(m_iPrCharWidth, 1) - 1); }

    // Where a drop would go now, (-1, -1) when nowhere.
    CSourcePos GetDropPosition() const { return m_dropPos; }
    // Whether a drag of a view of this process is running.
    static int fIsDragging();

protected:
    void ShowNotFound(const std::string& strText) override;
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

    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dragMoveEvent(QDragMoveEvent* pEvent) override;
    void dragLeaveEvent(QDragLeaveEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;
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
    // Draws (or, without a painter, only lays out) one printed row of the line from the byte
    // offset; answers the offset where the next row goes on.
    int PrintRow(QPainter* pPainter, int iLine, int iOffset, int x, int y, int iColumns);
    // Lays a page out from its start; draws it with a painter. Answers the next page's start,
    // or line -1 when the text is used up.
    CSourcePos LayoutPage(QPainter* pPainter, CSourcePos start, int iLastLine);
    // Drags the selection; after the drag, what the drop asks of this view.
    void DragSelection(QPoint pt);
    // The position under a point for a drop, and whether it lies in the dragged selection.
    CSourcePos DropPosAt(QPoint pt);
    int fInDraggedSelection(CSourcePos pos);
    void DragLeave();
    QRect DropMarkRect() const;
    // The workstation's text of typed, pasted or dropped text; letters Windows-1252 cannot
    // hold become '?', which the user is told the first time.
    std::string TextBytes(const QString& str);

    CSourceDocMfc* m_pDoc;
    QTimer m_blink;
    QTimer m_autoScroll;
    QPoint m_lastMouse;
    int m_fCaretOn = 1;
    int m_fCaretVisible = 0;
    int m_fMeasured = 0;
    DragRunner m_fnRunDrag;
    CSourcePos m_dropPos{-1, -1};
    int m_iDropEffect = 0;
    int m_fDropDone = 0;
    int m_fToldLossy = 0;
    // Printing: the printable rectangle, the printer font's measures and the page starts
    // (line and byte offset).
    QRect m_printRect;
    std::vector<CSourcePos> m_pages;
    int m_iPrintedPages = 0;
};
