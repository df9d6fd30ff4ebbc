// The source view's engine without a window: caret, anchor and selection (a stream or a
// column block), display and byte columns, the keys and typed characters turned into edit
// operations, the mouse's placing and extending, indent and unindent of several lines, the
// positions moved by another view's change, and painting a line token by token on the
// drawing operations a window supplies.
#pragma once

#include "platform/rysrcedit/csourcedoc.h"
#include "platform/rysrcedit/csourceop.h"
#include "platform/rysrcedit/csourcetokeninfo.h"

#include <string>

// Keys of OnKeyDown, as the platform numbers them.
enum : int {
    kSrcKeyBack = 0x08,
    kSrcKeyTab = 0x09,
    kSrcKeyReturn = 0x0D,
    kSrcKeyEscape = 0x1B,
    kSrcKeyPrior = 0x21,
    kSrcKeyNext = 0x22,
    kSrcKeyEnd = 0x23,
    kSrcKeyHome = 0x24,
    kSrcKeyLeft = 0x25,
    kSrcKeyUp = 0x26,
    kSrcKeyRight = 0x27,
    kSrcKeyDown = 0x28,
    kSrcKeyInsert = 0x2D,
    kSrcKeyDelete = 0x2E,
};

// Modifier keys held with an event.
enum : int { kSrcModShift = 1, kSrcModCtrl = 2, kSrcModAlt = 4 };

// Commands of DoCommand.
enum : int {
    kSrcCmdLineStart = 0,
    kSrcCmdTextStart = 1,
    kSrcCmdLineEnd = 2,
    kSrcCmdTextEnd = 3,
    kSrcCmdCut = 4,
    kSrcCmdPaste = 5,
    kSrcCmdCopy = 6,
};

// Sources and view codes of ReportError.
enum : int {
    kSrcReportEdit = 0,
    kSrcReportCut = 4,
    kSrcReportPaste = 5,
    kSrcReportCopy = 6,
    kSrcReportPrint = 7,
};
enum : int {
    kSrcViewErrNone = 0,
    kSrcViewErrNoSelection = 1,
    kSrcViewErrClipboard = 2,
    kSrcViewErrMemory = 3,
    kSrcViewErrMargins = 4,
    // A pasted or dropped text holds a NUL byte, which no line of a source holds.
    kSrcViewErrNul = 5,
    // Typed or pasted letters outside Windows-1252 were written as '?'.
    kSrcViewErrLossy = 6,
};

// One paint or print pass as the drawing operations see it.
struct CSourcePaintContext {
    void* pDC = nullptr;
    int iFirstLine = 0;
    // Where the next output goes, in the device's units.
    int x = 0;
    int y = 0;
    int iLine = 0;
    // The display column of the next output on the line.
    int iDisplayCol = 0;
    // The display columns selected on the line, [left, right); left -1 when none. A column
    // block's right edge may lie beyond the line's end.
    int iSelLeft = -1;
    int iSelRight = -1;
    int fPrinting = 0;
    // Printing: the display columns the row holds (-1 no limit); the output stops there.
    int iColumnLimit = -1;
    int fStopped = 0;
    // The row's height and the device's right edge, for the background fill.
    int iRowHeight = 0;
    int iRight = 0;
};

// The search shared by every view of the process: the last text and its options.
struct CSourceSearchState {
    std::string strText;
    // The replacement the dialog offers first; nothing sets it.
    std::string strReplace;
    int fUp = 0;
    int fMatchCase = 0;
    int fWholeWord = 0;
    int fRemembered = 0;
};

class CSourceView : public CSourceColumnView {
public:
    CSourceView();
    ~CSourceView() override;
    CSourceView(const CSourceView&) = delete;
    CSourceView& operator=(const CSourceView&) = delete;

    virtual int TestOption(int) { return 0; }
    // Stores the caret, clamped to the text's lines.
    virtual void SetCaretColRow(CSourcePos pos);
    // The caret placed: with Shift or the mouse held (and not plain) the selection is
    // extended from the anchor, otherwise removed; the caret is made visible.
    virtual void MoveCaretTo(int iCol, int iLine, int fPlain);
    virtual CSourceDoc* GetSourceDoc() = 0;
    virtual void* GetWindowHandle() = 0;
    virtual void* GetInstance() { return nullptr; }
    // The first visible display column and line.
    virtual CSourcePos GetScrollPosition() = 0;
    virtual void ScrollTo(int iCol, int iLine) = 0;
    virtual int GetTabSize() { return 4; }
    // Moves the caret and the selection after another view's change (inserted: 1 for an
    // insertion from..to, 0 for a deletion of from..to).
    virtual void AdjustPositions(int fInserted, CSourcePos* pFrom, CSourcePos* pTo);
    virtual void ResetMetrics();
    virtual int DoCommand(int iCommand);
    // Paints the rows between two y positions of the window.
    virtual void Paint(void* pDC, int iTop, int iBottom);
    virtual void BeginPaint(CSourcePaintContext& ctx);
    virtual void BeginLinePaint(CSourcePaintContext& ctx);
    virtual void EndLinePaint(CSourcePaintContext& ctx);
    virtual void EndPaint(CSourcePaintContext& ctx);
    virtual CSourceTokenInfo* GetTokenInfo(int iKind);
    virtual CSourceTokenInfo* GetDefaultTokenInfo();
    virtual int IsWordChar(int ch);
    virtual void ReportError(int iSource, int iDocCode, int iViewCode) = 0;
    virtual void UpdateScrollBars() = 0;
    virtual int PrintLineNumber(int, void*) { return 0; }
    virtual int GetLineNumberWidth() { return 0; }
    virtual void OnWordSelected(int, const char*, int, int) {}

    // Display columns: a tab to the next multiple of the tab size, a double-byte character
    // two; bytes missing beyond the line's end one each.
    int iDisplayColumn(int iCol, int iLine) override;
    // For column operations: beyond the line's end the column its padding would give.
    int iByteColumn(int iDisplayCol, int iLine) override;
    // For the caret: the start of the character that spans the display column, the line's
    // length beyond its end; on a line beyond the last, the last line's.
    int iCaretByteColumn(int iDisplayCol, int iLine);

    // Input, with the modifiers held (kSrcMod...). Each answers whether it acted.
    int OnKeyDown(int iKey, int iModifiers);
    int OnChar(unsigned char ch, int iModifiers);
    // Mouse in window coordinates.
    void OnLButtonDown(int x, int y, int iModifiers);
    void OnMouseMove(int x, int y, int fInside);
    void OnLButtonUp();
    void OnLButtonDblClk(int x, int y);
    // The auto-scroll timer: the pointer's last position and whether it is inside.
    void OnTimer(int x, int y, int fInside);
    // The wheel's delta, summed; each whole 120 scrolls three lines.
    void OnMouseWheel(int iDelta);
    void OnSetFocus();
    void OnKillFocus();
    // An update record of the document (null: reset and repaint).
    void OnDocUpdate(CSourceUpdate* pUpdate);

    // The position under a window point (x already rounded by the caller); the column may
    // lie beyond the line's end, the line beyond the last.
    CSourcePos PointToDisplay(int x, int y);
    int fPointInSelection(int x, int y);

    // Selection.
    int fHasSelection() const { return m_selEnd.col >= 0; }
    int fIsColumnSelection() const { return m_fColumnSel; }
    void ExtendSelection(CSourcePos pos);
    void RemoveSelection();
    void SetSelection(CSourcePos anchor, CSourcePos caret, int fColumn);
    CSourcePos GetCaret() const { return m_caret; }
    CSourcePos GetAnchor() const { return m_anchor; }
    CSourcePos GetSelStart() const { return m_selStart; }
    CSourcePos GetSelEnd() const { return m_selEnd; }
    // The block's left and right display columns and its lines.
    void GetColumnBlock(int& iLeft, int& iRight, int& iTop, int& iBottom);
    // The selected text: a column block line by line, each followed by CR LF.
    std::string SelectedText();
    // Deletes the selection by one operation (a column or a stream deletion); 1 when done.
    int DeleteSelection(int iSource);
    void MakeCaretVisible();
    int fHasCaret() const { return m_fHasCaret; }
    int iGetVisibleLines() const { return m_iVisibleLines; }
    int iGetVisibleColumns() const { return m_iVisibleCols; }
    int iGetCharWidth() const { return m_iCharWidth; }
    int iGetLineHeight() const { return m_iLineHeight; }
    int fIsMouseCaptured() const { return m_fMouseCaptured; }

    // Runs an operation; a refusal is reported (source, the document's code, 0).
    int Run(CSourceOp* pOp, int iSource = kSrcReportEdit);

    // Find and replace with the shared search. Each answers 1 when it found (or replaced).
    static CSourceSearchState& Search() { return s_search; }
    static void RememberSearch(const std::string& strText, int fUp, int fMatchCase, int fWholeWord);
    static int CanFindNext() { return s_search.fRemembered; }
    // From the selection's end (its start searching up), or the caret.
    int FindNext();
    // Searches from the position (up: from one character before it) and selects the hit;
    // otherwise removes the selection and says so.
    int SearchFrom(CSourcePos start);
    // Replaces the selection when it is an occurrence, then selects the next; a selection that
    // is none only selects the next.
    int ReplaceSelected(const std::string& strReplace);
    // Every occurrence in the selection, or in the whole text, as one step.
    int ReplaceAll(const std::string& strReplace);

    static int fGetOverwrite() { return s_fOverwrite; }
    static void SetOverwrite(int fOn) { s_fOverwrite = fOn ? 1 : 0; }

protected:
    // What the window supplies.
    // The width of text in the screen font (a fixed-pitch font: characters times width).
    virtual int iTextWidth(const char*, int iLength) { return iLength * m_iCharWidth; }
    // Draws a run of one token in its style or the selection's; answers its width.
    virtual int DrawRun(CSourcePaintContext&, const char*, int iLength, int, int) { return iLength * m_iCharWidth; }
    virtual void MeasureFont() {}
    virtual void InvalidateAll() {}
    virtual void InvalidateLines(int, int) {}
    virtual void PlaceCaret() {}
    virtual void CreateCaret() {}
    virtual void DestroyCaret() {}
    virtual void CaptureMouse(int) {}
    virtual void SetAutoScrollTimer(int) {}
    virtual void HideMousePointer() {}
    // "Cannot find the string '<text>'".
    virtual void ShowNotFound(const std::string&) {}
    virtual int Cut() { return 0; }
    virtual int Paste() { return 0; }
    virtual int Copy() { return 0; }

    void DrawToken(CSourcePaintContext& ctx, const char* pszText, int iLength, int iKind);
    void WordLeft(int fExtend);
    void WordRight(int fExtend);
    void MoveCaret(int dx, int dy, int fKeepColumn);
    void Indent(int fUnindent);
    void TypeByte(unsigned char ch);
    void Backspace();
    void DeleteForward();
    void SelectWordAtCaret();
    std::string_view Line(int iLine);

    int m_iCharWidth = 8;
    int m_iLineHeight = 16;
    int m_iPrCharWidth = 0;
    int m_iPrLineHeight = 0;
    int m_iVisibleCols = 0;
    int m_iVisibleLines = 0;
    int m_fHasCaret = 0;
    int m_fColumnSel = 0;
    CSourcePos m_caret;
    CSourcePos m_anchor;
    CSourcePos m_selStart;
    CSourcePos m_selEnd{-1, -1};
    int m_iCaretWidth = 2;
    int m_iCaretHeight = 16;
    int m_fMouseCaptured = 0;
    int m_iAutoScrollTimer = 0;
    char m_szLead[3] = {0, 0, 0};
    int m_fLeadWaiting = 0;
    int m_fInScrollUpdate = 0;
    // The modifiers of the event being handled.
    int m_iModifiers = 0;
    int m_iWheelSum = 0;

    static int s_fOverwrite;
    static CSourceSearchState s_search;
    static constexpr int kTabSize = 4;

private:
    CDefaultTokenInfo m_defaultInfo;
};
