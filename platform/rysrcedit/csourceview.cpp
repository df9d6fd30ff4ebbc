// The source view's engine: positions and columns, caret and selection, keys, characters,
// the mouse, indent and unindent, the document's update records and the token painting.
#include "platform/rysrcedit/csourceview.h"

#include "platform/rysrcedit/csourcelex.h"
#include "platform/ryutil/rydbcs.h"

#include <algorithm>

// Turns keys, characters and mouse events into caret moves and into edit operations that the
// document executes. Positions are a byte column and a line, while scrolling, column blocks and
// painting work in display columns with tabs expanded; iDisplayColumn and iCaretByteColumn convert
// between them. Most moves go through MoveCaretTo, which extends or drops the selection by the
// modifiers that the event handler stored first. Edits mostly go through Run, and the document's
// update records arrive in OnDocUpdate, where the view with the caret takes the recorded position
// and the others shift their own. The overwrite mode and the remembered search are shared by all
// views.
int CSourceView::s_fOverwrite = 0;
CSourceSearchState CSourceView::s_search;

namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

// Letters of Windows-1252 above 127.
bool IsHighLetter(unsigned char c)
{
    // 0xD7 and 0xF7 are the multiplication and division signs, the only codes from 0xC0 up that
    // are not letters.
    if (c >= 0xC0) return c != 0xD7 && c != 0xF7;
    return c == 0x83 || c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F ||
           c == 0xAA || c == 0xB5 || c == 0xBA;
}

const char kTab[] = "\t";

// A text made shorter than the first line shown would leave an empty page: the view goes
// back so that the last line stands on the window's last whole line.
void KeepTextInView(CSourceView& view)
{
    CSourceDoc* pDoc = view.GetSourceDoc();
    if (!pDoc) return;
    const CSourcePos scroll = view.GetScrollPosition();
    // With 100 lines and 20 visible the limit is 100 - 21 = 79, which puts the last line, 99, 20
    // rows below the top. A text shorter than the window gives 0.
    const int iLast = std::max(pDoc->GetNumLines() - (view.iGetVisibleLines() + 1), 0);
    if (scroll.line > iLast) view.ScrollTo(scroll.col, iLast);
}

} // namespace

CSourceView::CSourceView() = default;

CSourceView::~CSourceView() = default;

std::string_view CSourceView::Line(int iLine)
{
    CSourceDoc* pDoc = GetSourceDoc();
    // The result does not own its bytes, so it has to be fetched again after an edit.
    return pDoc ? pDoc->LineView(iLine) : std::string_view();
}

int CSourceView::IsWordChar(int ch)
{
    // A plain char above 127 may arrive negative; the cast makes the range tests work for it. A
    // lead byte counts as a word character.
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    return RyIsLeadByte(c) || IsHighLetter(c);
}

// Bytes count one column each, so a double-byte character gives two without a test for it. With
// tab size 4 and the line "a\tb", byte column 2 is display column 4, and byte column 5, two past
// the end, is 5 + 2 = 7.
int CSourceView::iDisplayColumn(int iCol, int iLine)
{
    std::string_view v = Line(iLine);
    int iTab = GetTabSize();
    int iDisplay = 0;
    size_t iTo = static_cast<size_t>(std::max(iCol, 0));
    size_t i = 0;
    for (; i < iTo && i < v.size(); ++i) iDisplay = v[i] == '\t' ? (iDisplay / iTab + 1) * iTab : iDisplay + 1;
    if (iTo > v.size()) iDisplay += static_cast<int>(iTo - v.size());
    return iDisplay;
}

int CSourceView::iByteColumn(int iDisplayCol, int iLine)
{
    CSourceDoc* pDoc = GetSourceDoc();
    if (!pDoc) return 0;
    CSourceDocColumns cols(*pDoc, GetTabSize());
    // The result may lie beyond the line's end, which column selections need; iCaretByteColumn is
    // the variant that stops at the end.
    return cols.iByteColumn(std::max(iDisplayCol, 0), iLine);
}

// Finds the byte column for a caret: never beyond the line's end and never inside a double-byte
// character. A column in the middle of a wide character or a tab goes to its start: in "a\tb" with
// tab size 4, display column 3 gives byte 1 and display column 4 gives byte 2.
int CSourceView::iCaretByteColumn(int iDisplayCol, int iLine)
{
    CSourceDoc* pDoc = GetSourceDoc();
    if (!pDoc) return 0;
    iDisplayCol = std::max(iDisplayCol, 0);
    int n = pDoc->GetNumLines();
    if (iLine >= n) return std::min(iDisplayCol, static_cast<int>(Line(n - 1).size()));
    std::string_view v = Line(iLine);
    int iTab = GetTabSize();
    int iDisplay = 0;
    size_t i = 0;
    while (i < v.size()) {
        if (iDisplay >= iDisplayCol) return static_cast<int>(i);
        int iWidth = 1;
        size_t iBytes = 1;
        if (v[i] == '\t') {
            iWidth = iTab - iDisplay % iTab;
        } else if (RyIsLeadByte(v[i]) && i + 1 < v.size()) {
            iWidth = 2;
            iBytes = 2;
        }
        if (iDisplay + iWidth > iDisplayCol) return static_cast<int>(i);
        iDisplay += iWidth;
        i += iBytes;
    }
    return static_cast<int>(v.size());
}

void CSourceView::SetCaretColRow(CSourcePos pos)
{
    CSourceDoc* pDoc = GetSourceDoc();
    int n = pDoc ? pDoc->GetNumLines() : 1;
    // Only the line is limited to the text. The column may stay beyond the line's end, so code
    // that indexes the line with it has to check first.
    m_caret.line = std::clamp(pos.line, 0, std::max(n - 1, 0));
    m_caret.col = std::max(pos.col, 0);
}

void CSourceView::MoveCaretTo(int iCol, int iLine, int fPlain)
{
    SetCaretColRow({iCol, iLine});
    // The modifiers are those of the last event, so handlers store them before they move the
    // caret. A shifted move that comes back to the anchor takes the other branch, which leaves no
    // selection. fPlain forces that branch whatever keys are down.
    if (((m_iModifiers & kSrcModShift) || m_fMouseCaptured) && !(m_caret == m_anchor) && !fPlain) {
        ExtendSelection(m_caret);
    } else {
        if (fHasSelection()) RemoveSelection();
        m_anchor = m_caret;
        m_selStart = m_caret;
    }
    MakeCaretVisible();
}

void CSourceView::MoveCaret(int dx, int dy, int fKeepColumn)
{
    CSourcePos to;
    if (fKeepColumn && dy != 0) {
        to.line = std::max(m_caret.line + dy, 0);
        CSourceDoc* pDoc = GetSourceDoc();
        to.line = std::min(to.line, std::max(pDoc->GetNumLines() - 1, 0));
        // Going through the display column keeps the caret visually in place: from behind a
        // leading tab (byte 1, column 4 with tab size 4) it moves to byte 4 of a line without
        // tabs.
        to.col = iCaretByteColumn(iDisplayColumn(m_caret.col, m_caret.line), to.line);
    } else {
        to = {std::max(m_caret.col + dx, 0), std::max(m_caret.line + dy, 0)};
    }
    MoveCaretTo(to.col, to.line, 0);
}

void CSourceView::GetColumnBlock(int& iLeft, int& iRight, int& iTop, int& iBottom)
{
    int a = iDisplayColumn(m_selStart.col, m_selStart.line);
    int b = iDisplayColumn(m_selEnd.col, m_selEnd.line);
    iLeft = std::min(a, b);
    iRight = std::max(a, b);
    iTop = std::min(m_selStart.line, m_selEnd.line);
    iBottom = std::max(m_selStart.line, m_selEnd.line);
}

void CSourceView::ExtendSelection(CSourcePos pos)
{
    // The old extent is taken before the ends are overwritten, because the repaint has to cover
    // lines that leave the selection too.
    int iOldFirst = fHasSelection() ? std::min(m_selStart.line, m_selEnd.line) : m_anchor.line;
    int iOldLast = fHasSelection() ? std::max(m_selStart.line, m_selEnd.line) : m_anchor.line;
    CSourcePos oldStart = m_selStart, oldEnd = m_selEnd;
    // Whichever way the caret lies from the anchor, m_selStart ends up before m_selEnd; the
    // deletions and the painting rely on this order. The anchor itself does not move.
    if (m_anchor < pos) {
        m_selStart = m_anchor;
        m_selEnd = pos;
    } else {
        m_selStart = pos;
        m_selEnd = m_anchor;
    }
    if (m_fColumnSel) {
        // Moving one corner of a block can change its edges in every line, so the old and the new
        // block are repainted whole.
        int iFirst = std::min({iOldFirst, m_selStart.line, m_selEnd.line});
        int iLast = std::max({iOldLast, m_selStart.line, m_selEnd.line});
        InvalidateLines(iFirst, iLast);
        return;
    }
    // Only the lines whose part of the selection changed.
    int iFirst, iLast;
    if (!(oldStart == m_selStart)) {
        iFirst = std::min(oldStart.line, m_selStart.line);
        iLast = std::max(oldStart.line, m_selStart.line);
        InvalidateLines(iFirst, iLast);
    }
    if (!(oldEnd == m_selEnd)) {
        iFirst = std::min(oldEnd.line < 0 ? m_selEnd.line : oldEnd.line, m_selEnd.line);
        iLast = std::max(oldEnd.line, m_selEnd.line);
        InvalidateLines(iFirst, iLast);
    }
}

void CSourceView::RemoveSelection()
{
    // An end of {-1, -1} stands for no selection; caret, anchor and m_selStart stay. The column
    // flag is cleared as well, so a caller that needs it must read it or set it accordingly.
    m_selEnd = {-1, -1};
    m_fColumnSel = 0;
    InvalidateAll();
}

void CSourceView::SetSelection(CSourcePos anchor, CSourcePos caret, int fColumn)
{
    m_anchor = anchor;
    // Must precede ExtendSelection, which chooses its repaint range by this flag.
    m_fColumnSel = fColumn ? 1 : 0;
    // The caret is limited to the text's lines here, the anchor is taken as given.
    SetCaretColRow(caret);
    if (m_caret == m_anchor) {
        m_selEnd = {-1, -1};
        m_selStart = m_caret;
    } else {
        ExtendSelection(m_caret);
    }
    InvalidateAll();
}

std::string CSourceView::SelectedText()
{
    std::string strText;
    CSourceDoc* pDoc = GetSourceDoc();
    if (!pDoc || !fHasSelection()) return strText;
    if (!m_fColumnSel) {
        pDoc->GetText(m_selStart, m_selEnd, strText);
        return strText;
    }
    int iLeft, iRight, iTop, iBottom;
    GetColumnBlock(iLeft, iRight, iTop, iBottom);
    // A column selection can reach below the text, where there are no lines to copy.
    iBottom = std::min(iBottom, pDoc->GetNumLines() - 1);
    for (int l = iTop; l <= iBottom; ++l) {
        std::string_view v = Line(l);
        int iFrom = std::min(iCaretByteColumn(iLeft, l), static_cast<int>(v.size()));
        int iTo = std::min(iCaretByteColumn(iRight, l), static_cast<int>(v.size()));
        if (iTo > iFrom) strText.append(v.substr(static_cast<size_t>(iFrom), static_cast<size_t>(iTo - iFrom)));
        // Each line of the block gets its break, even one too short to reach the block, so the
        // rows keep their places on a column paste. Columns 2 to 4 over "abcdef" and "x" give
        // "cd\r\n\r\n".
        strText += "\r\n";
    }
    return strText;
}

// Takes over the operation: it is deleted here without a document and handed to Execute otherwise,
// so callers must not touch it afterwards. Returns 1 when it was applied, and reports the
// document's error when it was not.
int CSourceView::Run(CSourceOp* pOp, int iSource)
{
    CSourceDoc* pDoc = GetSourceDoc();
    if (!pDoc) {
        delete pOp;
        return 0;
    }
    // Clears an older code, so that the one reported below comes from this operation.
    pDoc->SetLastError(kSrcErrNone);
    if (pDoc->Execute(pOp)) return 1;
    ReportError(iSource, pDoc->iGetLastError(), kSrcViewErrNone);
    return 0;
}

int CSourceView::DeleteSelection(int iSource)
{
    if (!fHasSelection()) return 0;
    // Copied before the deletion, since the update record it causes can change the selection
    // members.
    CSourcePos caret = m_selStart;
    CSourceOp* pOp;
    if (m_fColumnSel) {
        int iLeft, iRight, iTop, iBottom;
        GetColumnBlock(iLeft, iRight, iTop, iBottom);
        // Worked out while the block is still in the text, because its display columns depend on
        // the bytes in front of it.
        caret = {iCaretByteColumn(iLeft, iTop), iTop};
        pOp = new CColDeleteOp(this, m_selStart, m_selEnd);
    } else {
        pOp = new CDeleteOp(m_selStart, m_selEnd);
    }
    // After a refusal the selection and the caret stay as they were.
    if (!Run(pOp, iSource)) return 0;
    RemoveSelection();
    SetCaretColRow(caret);
    m_anchor = m_selStart = m_caret;
    MakeCaretVisible();
    return 1;
}

void CSourceView::MakeCaretVisible()
{
    CSourcePos scroll = GetScrollPosition();
    int iDisplay = iDisplayColumn(m_caret.col, m_caret.line);
    int iCol = scroll.col;
    int iLine = scroll.line;
    // Sideways scrolling leaves some columns of context. With the window starting at column 20, a
    // caret at 18 scrolls to min(18, 13) = 13. With 80 visible columns starting at 0, a caret at
    // 79 scrolls to 79 - 80 + 7 = 6.
    if (iDisplay == 0)
        iCol = 0;
    else if (iDisplay < scroll.col)
        iCol = std::max(0, std::min(iDisplay, scroll.col - 7));
    else if (iDisplay >= scroll.col + m_iVisibleCols - 1)
        iCol = std::max(0, iDisplay - m_iVisibleCols + 7);
    if (m_caret.line < scroll.line)
        iLine = m_caret.line;
    else if (m_caret.line > scroll.line + m_iVisibleLines)
        iLine = m_caret.line - m_iVisibleLines + 1;
    if (iCol != scroll.col || iLine != scroll.line) ScrollTo(iCol, iLine);
    PlaceCaret();
}

void CSourceView::ResetMetrics()
{
    // The measuring comes first: the caret's size and the scrolling below depend on the new
    // character width and line height.
    MeasureFont();
    UpdateScrollBars();
    m_iCaretWidth = std::max(2, m_iCharWidth / 4);
    m_iCaretHeight = m_iLineHeight;
    if (m_fHasCaret) CreateCaret();
    MakeCaretVisible();
}

// Returns 0 for an unknown command or without a document. The moves here extend the selection
// while the stored modifiers include Shift.
int CSourceView::DoCommand(int iCommand)
{
    CSourceDoc* pDoc = GetSourceDoc();
    if (!pDoc) return 0;
    switch (iCommand) {
    case kSrcCmdLineStart: MoveCaretTo(0, m_caret.line, 0); return 1;
    case kSrcCmdTextStart: MoveCaretTo(0, 0, 0); return 1;
    case kSrcCmdLineEnd: MoveCaretTo(static_cast<int>(Line(m_caret.line).size()), m_caret.line, 0); return 1;
    case kSrcCmdTextEnd: {
        int iLast = std::max(pDoc->GetNumLines() - 1, 0);
        MoveCaretTo(static_cast<int>(Line(iLast).size()), iLast, 0);
        return 1;
    }
    case kSrcCmdCut: return Cut();
    case kSrcCmdPaste: return Paste();
    case kSrcCmdCopy: return Copy();
    default: return 0;
    }
}

void CSourceView::WordLeft(int)
{
    CSourcePos pos = m_caret;
    std::string_view v = Line(pos.line);
    // A caret beyond the line's end starts from the end, so the indexing below stays inside the
    // line.
    int iCol = std::min(pos.col, static_cast<int>(v.size()));
    if (pos.col == 0) {
        if (pos.line == 0) return;
        --pos.line;
        v = Line(pos.line);
        iCol = static_cast<int>(v.size());
        // An empty line is a stop of its own; otherwise the search goes on from the previous
        // line's end.
        if (iCol == 0) {
            MoveCaretTo(0, pos.line, 0);
            return;
        }
    }
    while (iCol > 0 && IsBlank(v[static_cast<size_t>(iCol - 1)])) --iCol;
    // After the blanks, one run of word characters or one run of other signs is passed. In "a +=
    // b" the caret before "b" goes to column 2, the start of "+=".
    if (iCol > 0 && IsWordChar(v[static_cast<size_t>(iCol - 1)])) {
        while (iCol > 0 && IsWordChar(v[static_cast<size_t>(iCol - 1)])) --iCol;
    } else {
        while (iCol > 0 && !IsBlank(v[static_cast<size_t>(iCol - 1)]) && !IsWordChar(v[static_cast<size_t>(iCol - 1)]))
            --iCol;
    }
    MoveCaretTo(iCol, pos.line, 0);
}

void CSourceView::WordRight(int)
{
    CSourcePos pos = m_caret;
    std::string_view v = Line(pos.line);
    auto iLen = static_cast<int>(v.size());
    int iCol = pos.col;
    // From the end of a line, or beyond it, the caret goes to the next line's first non-blank
    // character; on the last line it does not move.
    if (iCol >= iLen) {
        if (pos.line >= GetSourceDoc()->GetNumLines() - 1) return;
        ++pos.line;
        v = Line(pos.line);
        iLen = static_cast<int>(v.size());
        iCol = 0;
    } else if (IsWordChar(v[static_cast<size_t>(iCol)])) {
        while (iCol < iLen && IsWordChar(v[static_cast<size_t>(iCol)])) ++iCol;
    } else {
        // On a blank this loop does nothing and only the blanks after it are skipped. From column
        // 0 of "foo  bar" the word loop above and that skip lead to column 5.
        while (iCol < iLen && !IsBlank(v[static_cast<size_t>(iCol)]) && !IsWordChar(v[static_cast<size_t>(iCol)]))
            ++iCol;
    }
    while (iCol < iLen && IsBlank(v[static_cast<size_t>(iCol)])) ++iCol;
    MoveCaretTo(iCol, pos.line, 0);
}

int CSourceView::OnKeyDown(int iKey, int iModifiers)
{
    // Stored before anything moves, because MoveCaretTo reads it to decide whether the selection
    // grows.
    m_iModifiers = iModifiers;
    CSourceDoc* pDoc = GetSourceDoc();
    if (!pDoc) return 0;
    int fCtrl = iModifiers & kSrcModCtrl;
    switch (iKey) {
    case kSrcKeyEscape:
        if (fHasSelection()) RemoveSelection();
        return 1;
    case kSrcKeyPrior:
    case kSrcKeyNext: {
        int iCount = iKey == kSrcKeyPrior ? -m_iVisibleLines : m_iVisibleLines;
        CSourcePos scroll = GetScrollPosition();
        // The page is scrolled before the caret moves by the same number of lines, so the caret
        // normally keeps its row and MakeCaretVisible has little to correct.
        ScrollTo(scroll.col, std::max(scroll.line + iCount, 0));
        MoveCaret(0, iCount, 1);
        return 1;
    }
    case kSrcKeyHome: DoCommand(fCtrl ? kSrcCmdTextStart : kSrcCmdLineStart); return 1;
    case kSrcKeyEnd: DoCommand(fCtrl ? kSrcCmdTextEnd : kSrcCmdLineEnd); return 1;
    case kSrcKeyLeft: {
        if (fCtrl) {
            WordLeft(0);
            return 1;
        }
        if (m_caret.col == 0) {
            if (m_caret.line > 0) MoveCaretTo(static_cast<int>(Line(m_caret.line - 1).size()), m_caret.line - 1, 0);
            return 1;
        }
        std::string_view v = Line(m_caret.line);
        // Beyond the line's end there are no characters to step over, so one column back is right.
        int iCol = m_caret.col - 1;
        if (m_caret.col <= static_cast<int>(v.size())) {
            // The start of the character before the caret.
            int i = 0;
            // Characters are walked from the line's start, since a byte looked at alone does not
            // tell whether it is the second half of a pair. With a pair in bytes 1 and 2 and the
            // caret at 3, the walk stops at 1.
            while (i < m_caret.col) {
                int iNext = i + (RyIsLeadByte(v[static_cast<size_t>(i)]) && i + 1 < static_cast<int>(v.size()) ? 2 : 1);
                if (iNext >= m_caret.col) break;
                i = iNext;
            }
            iCol = i;
        }
        MoveCaretTo(iCol, m_caret.line, 0);
        return 1;
    }
    case kSrcKeyRight: {
        if (fCtrl) {
            WordRight(0);
            return 1;
        }
        std::string_view v = Line(m_caret.line);
        if (m_caret.col < static_cast<int>(v.size())) {
            // A lead byte as the last byte of the line has no partner and counts as one.
            int iStep =
                RyIsLeadByte(v[static_cast<size_t>(m_caret.col)]) && m_caret.col + 1 < static_cast<int>(v.size()) ? 2
                                                                                                                  : 1;
            MoveCaretTo(m_caret.col + iStep, m_caret.line, 0);
        } else if (m_caret.line < pDoc->GetNumLines() - 1) {
            MoveCaretTo(0, m_caret.line + 1, 0);
        }
        return 1;
    }
    case kSrcKeyUp: MoveCaret(0, -1, 1); return 1;
    case kSrcKeyDown: MoveCaret(0, 1, 1); return 1;
    // The mode is static, so the key switches it for every view.
    case kSrcKeyInsert: s_fOverwrite = !s_fOverwrite; return 1;
    case kSrcKeyDelete:
        if (fHasSelection())
            DeleteSelection(kSrcReportEdit);
        else
            DeleteForward();
        return 1;
    default: return 0;
    }
}

void CSourceView::DeleteForward()
{
    CSourceDoc* pDoc = GetSourceDoc();
    std::string_view v = Line(m_caret.line);
    CSourcePos to;
    if (m_caret.col < static_cast<int>(v.size())) {
        int iStep =
            RyIsLeadByte(v[static_cast<size_t>(m_caret.col)]) && m_caret.col + 1 < static_cast<int>(v.size()) ? 2 : 1;
        to = {m_caret.col + iStep, m_caret.line};
    } else {
        // On the last line there is no break left to delete.
        if (m_caret.line >= pDoc->GetNumLines() - 1) return;
        // Past the line's end: the break joins the next line.
        to = {0, m_caret.line + 1};
    }
    // A caret beyond the line's end is brought back to it, so the deletion starts at existing
    // text.
    CSourcePos from{std::min(m_caret.col, static_cast<int>(v.size())), m_caret.line};
    Run(new CDeleteOp(from, to));
}

void CSourceView::Backspace()
{
    if (fHasSelection()) {
        // The start is copied first, as the deletion's update can overwrite m_selStart.
        CSourcePos start = m_selStart;
        if (Run(new CDeleteOp(m_selStart, m_selEnd))) {
            RemoveSelection();
            SetCaretColRow(start);
            m_anchor = m_selStart = m_caret;
            MakeCaretVisible();
        }
        return;
    }
    std::string_view v = Line(m_caret.line);
    if (m_caret.col > static_cast<int>(v.size())) {
        // There is no text to delete out here; the caret just steps back one column, without
        // extending a selection even if Shift is down.
        MoveCaretTo(m_caret.col - 1, m_caret.line, 1);
        return;
    }
    if (m_caret.col > 0) {
        // The same walk from the line's start as for the left arrow key, so that both bytes of a
        // pair go together.
        int i = 0;
        while (i < m_caret.col) {
            int iNext = i + (RyIsLeadByte(v[static_cast<size_t>(i)]) && i + 1 < static_cast<int>(v.size()) ? 2 : 1);
            if (iNext >= m_caret.col) break;
            i = iNext;
        }
        Run(new CDeleteOp({i, m_caret.line}, m_caret));
        return;
    }
    if (m_caret.line == 0) return;
    int iPrev = m_caret.line - 1;
    // At column 0 the deleted range runs from the previous line's end to here, which is just the
    // line break.
    Run(new CDeleteOp({static_cast<int>(Line(iPrev).size()), iPrev}, {0, m_caret.line}));
}

void CSourceView::Indent(int fUnindent)
{
    CSourceDoc* pDoc = GetSourceDoc();
    int iTop = std::min(m_selStart.line, m_selEnd.line);
    int iBottom = std::min(std::max(m_selStart.line, m_selEnd.line), pDoc->GetNumLines() - 1);
    // One list makes the change of all lines a single operation, undone in one go.
    auto* pList = new CSourceOpList;
    if (!m_fColumnSel) {
        // Unindenting takes one byte, a tab or a single space, from each line that starts with
        // one; other lines stay. Each operation touches its own line, so no earlier one shifts the
        // columns of a later one.
        for (int l = iTop; l <= iBottom; ++l) {
            if (!fUnindent)
                pList->Add(new CInsertOp({0, l}, kTab));
            else if (!Line(l).empty() && IsBlank(Line(l)[0]))
                pList->Add(new CDeleteOp({0, l}, {1, l}));
        }
        // An empty list is never given to Run, so it has to be deleted here.
        if (pList->iGetCount() == 0) {
            delete pList;
            return;
        }
        if (!Run(pList)) return;
        // The selection grows to whole lines, from column 0 of the first to the end of the last,
        // so the command can be repeated on them.
        SetSelection({0, iTop}, {static_cast<int>(Line(iBottom).size()), iBottom}, 0);
        MakeCaretVisible();
        return;
    }
    int iLeft, iRight, iTopB, iBottomB;
    GetColumnBlock(iLeft, iRight, iTopB, iBottomB);
    if (!fUnindent) {
        for (int l = iTop; l <= iBottom; ++l) pList->Add(new CInsertOp({iCaretByteColumn(iLeft, l), l}, kTab));
    } else {
        char chCommon = 0;
        for (int l = iTop; l <= iBottom; ++l) {
            std::string_view v = Line(l);
            int b = iCaretByteColumn(iLeft, l);
            // A block edge at column 0 or a line shorter than the edge gives 0, which is no blank
            // and so ends the unindent.
            char ch = b > 0 && b <= static_cast<int>(v.size()) ? v[static_cast<size_t>(b - 1)] : 0;
            // All lines must have the same blank just left of the block, or nothing changes at
            // all. A tab in one line and a space in the next would otherwise shift the rows by
            // different widths.
            if (!IsBlank(ch) || (chCommon && ch != chCommon)) {
                delete pList;
                return;
            }
            chCommon = ch;
            pList->Add(new CDeleteOp({b - 1, l}, {b, l}));
        }
    }
    if (!Run(pList)) return;
    // Each line gained or lost one byte, so the corners move by one byte column to stay on the
    // same characters.
    int iDelta = fUnindent ? -1 : 1;
    CSourcePos start{std::max(m_selStart.col + iDelta, 0), m_selStart.line};
    CSourcePos end{std::max(m_selEnd.col + iDelta, 0), m_selEnd.line};
    SetSelection(start, end, 1);
    MakeCaretVisible();
}

void CSourceView::TypeByte(unsigned char ch)
{
    std::string_view v = Line(m_caret.line);
    auto iLen = static_cast<int>(v.size());
    // Tested first, because the second byte of a pair can itself have the value of a lead byte.
    // Both bytes go in as one text, so the document never holds half a character.
    if (m_fLeadWaiting) {
        m_fLeadWaiting = 0;
        m_szLead[1] = static_cast<char>(ch);
        m_szLead[2] = 0;
        // The operation reads the buffer at its first Apply, inside Run, so the buffer is free for
        // the next pair afterwards.
        Run(new CInsertOp(m_caret, m_szLead));
        return;
    }
    if (RyIsLeadByte(ch)) {
        m_szLead[0] = static_cast<char>(ch);
        m_fLeadWaiting = 1;
        // The overwritten character goes as soon as the first byte arrives; the pair is then
        // simply inserted when it is complete.
        if (s_fOverwrite && m_caret.col < iLen) {
            int iStep = RyIsLeadByte(v[static_cast<size_t>(m_caret.col)]) && m_caret.col + 1 < iLen ? 2 : 1;
            Run(new CDeleteOp(m_caret, {m_caret.col + iStep, m_caret.line}));
        }
        return;
    }
    if (s_fOverwrite && m_caret.col + 1 < iLen && RyIsLeadByte(v[static_cast<size_t>(m_caret.col)])) {
        // A single byte written over a pair would leave the second half behind, so the pair is
        // deleted and the new byte inserted.
        if (!Run(new CDeleteOp(m_caret, {m_caret.col + 2, m_caret.line}))) return;
        Run(new CChInsertOp(m_caret, static_cast<char>(ch), 0));
        return;
    }
    Run(new CChInsertOp(m_caret, static_cast<char>(ch), s_fOverwrite));
}

int CSourceView::OnChar(unsigned char ch, int iModifiers)
{
    m_iModifiers = iModifiers;
    CSourceDoc* pDoc = GetSourceDoc();
    if (!pDoc) return 0;
    // While a lead byte waits, the next byte belongs to it and must not be taken as a command.
    if (ch == 8 && !m_fLeadWaiting) {
        Backspace();
        return 1;
    }
    // With a selection over several lines a tab indents them instead of replacing them; Shift
    // makes it unindent.
    if (ch == '\t' && !m_fLeadWaiting && fHasSelection() && m_selStart.line != m_selEnd.line) {
        Indent(iModifiers & kSrcModShift);
        return 1;
    }
    // Inside a line in overwrite mode a tab only moves the caret, at most to the line's end, and
    // leaves the text alone.
    if (ch == '\t' && !m_fLeadWaiting && s_fOverwrite && m_caret.col < static_cast<int>(Line(m_caret.line).size())) {
        int iTo = std::min((m_caret.col / kTabSize + 1) * kTabSize, static_cast<int>(Line(m_caret.line).size()));
        MoveCaretTo(iTo, m_caret.line, 1);
        return 1;
    }
    if (ch == '\r' || ch == '\n') {
        // In overwrite mode Enter goes to the start of the next line; on the last line it still
        // breaks the line.
        if (s_fOverwrite && m_caret.line < pDoc->GetNumLines() - 1)
            MoveCaretTo(0, m_caret.line + 1, 1);
        else
            Run(new CChInsertOp(m_caret, '\n', 0));
        return 1;
    }
    // Other control codes count as not handled.
    if (ch < 32 && ch != '\t') return 0;
    HideMousePointer();
    // With a lead byte waiting, the selection was already dealt with when that byte came.
    if (fHasSelection() && !m_fLeadWaiting) {
        if (s_fOverwrite && !m_fColumnSel) {
            // The typed character overwrites the selection's last one.
            std::string_view vEnd = Line(m_selEnd.line);
            CSourcePos end = m_selEnd;
            if (end.col > 0 && end.col <= static_cast<int>(vEnd.size())) {
                int i = 0;
                // Finds the start of the last selected character, one or two bytes wide. Typing X
                // over "bcd" in "abcdef" deletes "bc", and TypeByte then writes X over "d":
                // "aXef".
                while (true) {
                    int iNext =
                        i +
                        (RyIsLeadByte(vEnd[static_cast<size_t>(i)]) && i + 1 < static_cast<int>(vEnd.size()) ? 2 : 1);
                    if (iNext >= end.col) break;
                    i = iNext;
                }
                end.col = i;
            }
            CSourcePos start = m_selStart;
            // With one selected character start equals end and there is nothing to delete
            // beforehand. After a refused deletion the typed byte is dropped but counts as
            // handled.
            if (start < end && !Run(new CDeleteOp(start, end))) return 1;
            RemoveSelection();
            SetCaretColRow(start);
        } else {
            if (!DeleteSelection(kSrcReportEdit)) return 1;
        }
    }
    TypeByte(ch);
    if (fHasSelection()) RemoveSelection();
    m_selStart = m_caret;
    m_anchor = m_caret;
    return 1;
}

CSourcePos CSourceView::PointToDisplay(int x, int y)
{
    CSourcePos scroll = GetScrollPosition();
    // Division would round a small negative y to row 0, so rows above the window are rounded away
    // from zero. With a line height of 16, y = -1 gives row -1 and y = -17 gives row -2.
    int iRow = y >= 0 ? y / std::max(m_iLineHeight, 1) : -((-y + m_iLineHeight - 1) / std::max(m_iLineHeight, 1));
    int iLine = std::max(iRow + scroll.line, 0);
    // The pixel position is counted from the start of the line, including the columns scrolled out
    // on the left.
    int iTarget = x + scroll.col * m_iCharWidth;
    std::string_view v = Line(iLine);
    int iTab = GetTabSize();
    int iWidth = 0;
    int iDisplay = 0;
    size_t i = 0;
    while (i < v.size()) {
        int iCols = 1;
        size_t iBytes = 1;
        int iPixels;
        if (v[i] == '\t') {
            iCols = iTab - iDisplay % iTab;
            iPixels = iTextWidth(" ", 1) * iCols;
        } else if (RyIsLeadByte(v[i]) && i + 1 < v.size()) {
            iCols = 2;
            iBytes = 2;
            iPixels = iTextWidth(v.data() + i, 2);
        } else {
            iPixels = iTextWidth(v.data() + i, 1);
        }
        // Gives the character that contains the pixel. The mouse handlers add half a character
        // width to x first, so a click on a character's right half lands behind it.
        if (iWidth + iPixels > iTarget) return {iDisplay, iLine};
        iWidth += iPixels;
        iDisplay += iCols;
        i += iBytes;
    }
    // Beyond the text the columns go by the character width: with a width of 8 and a text ending
    // at pixel 80, a target of 100 is two columns past the end.
    int iBeyond = iTarget > iWidth ? (iTarget - iWidth) / std::max(m_iCharWidth, 1) : 0;
    return {iDisplay + iBeyond, iLine};
}

int CSourceView::fPointInSelection(int x, int y)
{
    if (!fHasSelection()) return 0;
    CSourcePos d = PointToDisplay(x, y);
    CSourceDoc* pDoc = GetSourceDoc();
    if (d.line >= pDoc->GetNumLines()) return 0;
    if (m_fColumnSel) {
        int iLeft, iRight, iTop, iBottom;
        GetColumnBlock(iLeft, iRight, iTop, iBottom);
        return d.line >= iTop && d.line <= iBottom && d.col >= iLeft && d.col < iRight;
    }
    int iLineWidth = iDisplayColumn(static_cast<int>(Line(d.line).size()), d.line);
    // Right of the selection's last line nothing is selected. On the lines before it the same
    // place stands for the selected line break and counts as inside.
    if (d.col >= iLineWidth && d.line == m_selEnd.line) return 0;
    CSourcePos p{iCaretByteColumn(d.col, d.line), d.line};
    return !(p < m_selStart) && p < m_selEnd;
}

void CSourceView::OnLButtonDown(int x, int y, int iModifiers)
{
    m_iModifiers = iModifiers;
    CSourceDoc* pDoc = GetSourceDoc();
    if (!pDoc) return;
    // With characters 8 pixels wide, x = 3 stays at column 0 (3 + 4 = 7) and x = 5 goes to column
    // 1 (5 + 4 = 9).
    CSourcePos d = PointToDisplay(x + m_iCharWidth / 2, y);
    int iLast = std::max(pDoc->GetNumLines() - 1, 0);
    // A click below the text, like one right of a line's end further down, only places the caret:
    // both return before the capture, so no drag starts.
    if (d.line > iLast) {
        MoveCaretTo(std::min(iCaretByteColumn(d.col, iLast), static_cast<int>(Line(iLast).size())), iLast, 0);
        return;
    }
    int iLineWidth = iDisplayColumn(static_cast<int>(Line(d.line).size()), d.line);
    if (d.col > iLineWidth) {
        MoveCaretTo(static_cast<int>(Line(d.line).size()), d.line, 0);
        return;
    }
    // Comes before the capture flag is set, because MoveCaretTo extends the selection while the
    // mouse is captured. Without Shift this click has to drop the old selection and set a new
    // anchor.
    MoveCaretTo(iCaretByteColumn(d.col, d.line), d.line, 0);
    m_fMouseCaptured = 1;
    CaptureMouse(1);
    m_iAutoScrollTimer = 1;
    SetAutoScrollTimer(1);
    // Set last, as MoveCaretTo can call RemoveSelection, which clears the flag.
    m_fColumnSel = (iModifiers & kSrcModAlt) ? 1 : 0;
}

void CSourceView::OnMouseMove(int x, int y, int fInside)
{
    // Outside the window the drag is left to OnTimer, so it goes on at the timer's pace.
    if (!m_fMouseCaptured || !fInside) return;
    CSourcePos d = PointToDisplay(x + m_iCharWidth / 2, y);
    // A column block may stretch beyond short lines, so its corner is not held at the line's end.
    int iCol = m_fColumnSel ? iByteColumn(d.col, d.line) : iCaretByteColumn(d.col, d.line);
    MoveCaretTo(iCol, d.line, 0);
}

void CSourceView::OnLButtonUp()
{
    if (!m_fMouseCaptured) return;
    m_fMouseCaptured = 0;
    CaptureMouse(0);
    m_iAutoScrollTimer = 0;
    SetAutoScrollTimer(0);
}

void CSourceView::OnTimer(int x, int y, int fInside)
{
    // Needs a selection already begun inside the window. Moving the caret to the line or column
    // outside makes MakeCaretVisible scroll there.
    if (!m_fMouseCaptured || fInside || !fHasSelection()) return;
    CSourcePos d = PointToDisplay(x + m_iCharWidth / 2, y);
    int iCol = m_fColumnSel ? iByteColumn(d.col, d.line) : iCaretByteColumn(d.col, d.line);
    MoveCaretTo(iCol, d.line, 0);
}

void CSourceView::SelectWordAtCaret()
{
    std::string_view v = Line(m_caret.line);
    auto iLen = static_cast<int>(v.size());
    int iCol = m_caret.col;
    // On a blank or at the line's end nothing is selected and OnWordSelected is not called.
    if (iCol >= iLen || IsBlank(v[static_cast<size_t>(iCol)])) return;
    int iFrom = iCol, iTo = iCol;
    if (IsWordChar(v[static_cast<size_t>(iCol)])) {
        while (iFrom > 0 && IsWordChar(v[static_cast<size_t>(iFrom - 1)])) --iFrom;
        while (iTo < iLen && IsWordChar(v[static_cast<size_t>(iTo)])) ++iTo;
    } else {
        // A sign that is no word character is selected alone, not together with its neighbours.
        iTo = iCol + (RyIsLeadByte(v[static_cast<size_t>(iCol)]) && iCol + 1 < iLen ? 2 : 1);
    }
    SetSelection({iFrom, m_caret.line}, {iTo, m_caret.line}, 0);
    MakeCaretVisible();
    OnWordSelected(m_caret.line, v.data(), iFrom, iTo - iFrom);
}

void CSourceView::OnLButtonDblClk(int x, int y)
{
    CSourcePos d = PointToDisplay(x + m_iCharWidth / 2, y);
    // SetCaretColRow is enough here, as SetSelection sets anchor and caret for the word found.
    if (d.line < GetSourceDoc()->GetNumLines()) SetCaretColRow({iCaretByteColumn(d.col, d.line), d.line});
    SelectWordAtCaret();
}

void CSourceView::OnMouseWheel(int iDelta)
{
    // Small wheel steps add up until a full notch of 120 is reached, and the remainder is kept.
    // Two steps of -60 give one turn of -1 and scroll three lines down; 150 gives one turn up and
    // leaves 30.
    m_iWheelSum += iDelta;
    int iTurns = m_iWheelSum / 120;
    if (iTurns == 0) return;
    m_iWheelSum -= iTurns * 120;
    CSourcePos scroll = GetScrollPosition();
    ScrollTo(scroll.col, std::max(scroll.line - iTurns * 3, 0));
}

void CSourceView::OnSetFocus()
{
    CSourceDoc* pDoc = GetSourceDoc();
    m_fHasCaret = 1;
    if (pDoc) {
        int iLast = std::max(pDoc->GetNumLines() - 1, 0);
        // The text may have become shorter while the view had no caret, so caret and selection are
        // brought back into it before they are shown.
        if (m_caret.line > iLast) m_caret = {static_cast<int>(Line(iLast).size()), iLast};
        if (fHasSelection()) {
            CSourcePos textEnd{static_cast<int>(Line(iLast).size()), iLast};
            if (textEnd < m_selStart)
                RemoveSelection();
            else if (textEnd < m_selEnd)
                m_selEnd = textEnd;
        }
    }
    CreateCaret();
    PlaceCaret();
}

void CSourceView::OnKillFocus()
{
    // From now on OnDocUpdate ignores recorded caret positions and AdjustPositions moves the
    // view's own ones instead.
    m_fHasCaret = 0;
    DestroyCaret();
}

void CSourceView::OnDocUpdate(CSourceUpdate* pUpd)
{
    // A null record says nothing about single lines: the font is measured again and everything
    // repainted.
    if (!pUpd) {
        ResetMetrics();
        InvalidateAll();
        return;
    }
    int32_t f = pUpd->iFlags;
    if (f & kSrcUpdLineCount) {
        UpdateScrollBars();
        KeepTextInView(*this);
    }
    // When the line count changed, the lines below moved as well, so -1 is passed in place of the
    // last changed line.
    if (f & kSrcUpdRepaint) InvalidateLines(pUpd->iFirstLine, (f & kSrcUpdLineCount) ? -1 : pUpd->iLastLine);
    if (f & kSrcUpdAllToEnd) {
        InvalidateAll();
        CSourceDoc* pDoc = GetSourceDoc();
        CSourcePos scroll = GetScrollPosition();
        if (pDoc) ScrollTo(scroll.col, std::max(pDoc->GetNumLines() - 1 - m_iVisibleLines, 0));
    }
    if (f & kSrcUpdSelect) {
        SetSelection({pUpd->iCaretCol, pUpd->iCaretLine}, {pUpd->iEndCol, pUpd->iEndLine}, 0);
    }
    // Only the view with the caret follows the edit. Without the select flag its selection start
    // and anchor go along to the new caret.
    if ((f & kSrcUpdCaret) && m_fHasCaret) {
        SetCaretColRow({pUpd->iCaretCol, pUpd->iCaretLine});
        if (!(f & kSrcUpdSelect)) m_anchor = m_selStart = m_caret;
        MakeCaretVisible();
    }
    if (f & kSrcUpdAll) InvalidateAll();
    if (f & (kSrcUpdInserted | kSrcUpdDeleted)) {
        CSourcePos from{pUpd->iStartCol, pUpd->iStartLine};
        CSourcePos to{pUpd->iEndCol, pUpd->iEndLine};
        AdjustPositions((f & kSrcUpdInserted) ? 1 : 0, &from, &to);
    }
}

void CSourceView::AdjustPositions(int fInserted, CSourcePos* pFrom, CSourcePos* pTo)
{
    // The view with the caret already has its position from the update record; moving it here
    // again would count the change twice.
    if (m_fHasCaret || !pFrom || !pTo) return;
    CSourcePos from = *pFrom, to = *pTo;
    if (to < from) std::swap(from, to);
    bool fMoved = false;
    // A position on the change's last line keeps its distance from the change's end.
    auto adjust = [&](CSourcePos& p) {
        if (p.col < 0) return;
        CSourcePos old = p;
        if (fInserted) {
            if (p < from) return;
            if (p.line == from.line)
                p = {to.col + (p.col - from.col), to.line};
            else
                p.line += to.line - from.line;
        } else {
            if (p < from) return;
            if (p < to)
                p = from;
            else if (p.line == to.line)
                p = {from.col + (p.col - to.col), from.line};
            else
                p.line -= to.line - from.line;
        }
        if (!(old == p)) fMoved = true;
    };
    adjust(m_caret);
    adjust(m_anchor);
    adjust(m_selStart);
    if (fHasSelection()) adjust(m_selEnd);
    CSourceDoc* pDoc = GetSourceDoc();
    if (pDoc) m_caret.line = std::min(m_caret.line, std::max(pDoc->GetNumLines() - 1, 0));
    // A selection whose whole text was deleted has collapsed to one point and is removed.
    if (fHasSelection() && m_selStart == m_selEnd) RemoveSelection();
    if (fMoved) InvalidateAll();
}

// Has a style for kind 0 only, so a caller must expect null for the others.
CSourceTokenInfo* CSourceView::GetTokenInfo(int iKind) { return iKind == 0 ? &m_defaultInfo : nullptr; }

CSourceTokenInfo* CSourceView::GetDefaultTokenInfo() { return &m_defaultInfo; }

void CSourceView::Paint(void* pDC, int iTop, int iBottom)
{
    CSourceDoc* pDoc = GetSourceDoc();
    if (!pDoc) return;
    CSourcePos scroll = GetScrollPosition();
    int iHeight = std::max(m_iLineHeight, 1);
    int iFirst = iTop / iHeight + scroll.line;
    // One row more than the division gives. Rows below the text still get BeginLinePaint and
    // EndLinePaint, but no tokens.
    int iLast = iBottom / iHeight + scroll.line + 1;
    CSourcePaintContext ctx;
    ctx.pDC = pDC;
    ctx.iFirstLine = iFirst;
    ctx.iRowHeight = m_iLineHeight;
    BeginPaint(ctx);
    ctx.y = (iFirst - scroll.line) * m_iLineHeight;
    int n = pDoc->GetNumLines();
    CSourceLex* pLex = pDoc->GetLex();
    int iLeft = 0, iRight = 0, iSelTop = 0, iSelBottom = -1;
    if (fHasSelection() && m_fColumnSel) GetColumnBlock(iLeft, iRight, iSelTop, iSelBottom);
    for (int l = iFirst; l <= iLast; ++l) {
        ctx.iLine = l;
        // Each row starts left of the window by the scrolled columns, so tokens are placed from
        // column 0 whatever the scroll position.
        ctx.x = -(scroll.col * m_iCharWidth);
        ctx.iDisplayCol = 0;
        ctx.iSelLeft = ctx.iSelRight = -1;
        if (l < n && fHasSelection()) {
            if (m_fColumnSel) {
                if (l >= iSelTop && l <= iSelBottom && iRight > iLeft) {
                    ctx.iSelLeft = iLeft;
                    ctx.iSelRight = iRight;
                }
            } else if (l >= m_selStart.line && l <= m_selEnd.line) {
                ctx.iSelLeft = l == m_selStart.line ? iDisplayColumn(m_selStart.col, l) : 0;
                int iLineEnd = iDisplayColumn(static_cast<int>(Line(l).size()), l);
                // A line break inside the selection shows as one selected column.
                ctx.iSelRight = l == m_selEnd.line ? iDisplayColumn(m_selEnd.col, l) : iLineEnd + 1;
                // A selection that ends at column 0 of this line covers none of it; -1 then marks
                // the row as unselected.
                if (ctx.iSelRight <= ctx.iSelLeft) ctx.iSelLeft = ctx.iSelRight = -1;
            }
        }
        BeginLinePaint(ctx);
        if (l < n) {
            std::string_view v = Line(l);
            if (pLex) {
                pLex->StartLine(pDoc, l);
                int iStart = 0, iLength = 0, iKind;
                while ((iKind = pLex->ScanToken(&iStart, &iLength)) != 0) {
                    // A token outside the line ends the row, since drawing it would read beyond
                    // the line's bytes.
                    if (iStart < 0 || iLength <= 0 || static_cast<size_t>(iStart + iLength) > v.size()) break;
                    DrawToken(ctx, v.data() + iStart, iLength, iKind);
                }
                pLex->EndLine();
            } else {
                DrawToken(ctx, v.data(), static_cast<int>(v.size()), 0);
            }
        }
        EndLinePaint(ctx);
        ctx.y += m_iLineHeight;
    }
    EndPaint(ctx);
}

// Paint calls these around the page and around each row; here they do nothing and the context
// keeps the values Paint gave it.
void CSourceView::BeginPaint(CSourcePaintContext&) {}
void CSourceView::BeginLinePaint(CSourcePaintContext&) {}
void CSourceView::EndLinePaint(CSourcePaintContext&) {}
void CSourceView::EndPaint(CSourcePaintContext&) {}

void CSourceView::DrawToken(CSourcePaintContext& ctx, const char* pszText, int iLength, int iKind)
{
    static const char kBlanks[65] = "                                                                ";
    int iTab = GetTabSize();
    int i = 0;
    while (i < iLength && !ctx.fStopped) {
        // One run: up to a tab, a selection edge or the row's column limit.
        int iSelected = ctx.iSelLeft >= 0 && ctx.iDisplayCol >= ctx.iSelLeft && ctx.iDisplayCol < ctx.iSelRight;
        // The next column where the selected state changes, or -1 for none. With a selection from
        // 4 to 8, column 2 gives 4, column 5 gives 8 and column 9 gives -1.
        int iEdge = iSelected ? ctx.iSelRight : (ctx.iSelLeft > ctx.iDisplayCol ? ctx.iSelLeft : -1);
        if (ctx.iColumnLimit >= 0 && ctx.iDisplayCol >= ctx.iColumnLimit) {
            // The flag lives in the context, so further tokens draw nothing either while it is
            // set.
            ctx.fStopped = 1;
            break;
        }
        if (pszText[i] == '\t') {
            int iCols = iTab - ctx.iDisplayCol % iTab;
            if (ctx.iColumnLimit >= 0) iCols = std::min(iCols, ctx.iColumnLimit - ctx.iDisplayCol);
            // At most the 64 blanks of the buffer are drawn, while the display column advances by
            // the tab's whole width.
            ctx.x += DrawRun(ctx, kBlanks, std::min(iCols, 64), iKind, iSelected);
            ctx.iDisplayCol += iCols;
            ++i;
            continue;
        }
        int j = i;
        int iCols = 0;
        while (j < iLength && pszText[j] != '\t') {
            int iStep = RyIsLeadByte(pszText[j]) && j + 1 < iLength ? 2 : 1;
            // A run's first character is drawn even if it crosses the edge: a pair at column 4
            // with an edge at 5 goes out whole. Otherwise the loop would make no progress.
            if (iEdge >= 0 && ctx.iDisplayCol + iCols + iStep > iEdge && iCols > 0) break;
            if (ctx.iColumnLimit >= 0 && ctx.iDisplayCol + iCols + iStep > ctx.iColumnLimit) break;
            iCols += iStep;
            j += iStep;
        }
        // Only the column limit can leave an empty run, for instance a pair with one column left.
        if (j == i) {
            ctx.fStopped = 1;
            break;
        }
        ctx.x += DrawRun(ctx, pszText + i, j - i, iKind, iSelected);
        ctx.iDisplayCol += iCols;
        i = j;
    }
}

void CSourceView::RememberSearch(const std::string& strText, int fUp, int fMatchCase, int fWholeWord)
{
    s_search.strText = strText;
    s_search.fUp = fUp ? 1 : 0;
    s_search.fMatchCase = fMatchCase ? 1 : 0;
    s_search.fWholeWord = fWholeWord ? 1 : 0;
    s_search.fRemembered = 1;
}

int CSourceView::FindNext()
{
    if (!s_search.fRemembered) return 0;
    CSourcePos start = m_caret;
    // Starts from the selection's end that lies in the search direction, so the occurrence just
    // found is skipped.
    if (fHasSelection()) start = s_search.fUp ? m_selStart : m_selEnd;
    return SearchFrom(start);
}

int CSourceView::SearchFrom(CSourcePos start)
{
    CSourceDoc* pDoc = GetSourceDoc();
    if (!pDoc) return 0;
    CSourceSearch search;
    // The search only points to the shared text, which must not change until FindText returns.
    search.pszText = s_search.strText.c_str();
    search.iLength = static_cast<int>(s_search.strText.size());
    search.fUp = s_search.fUp;
    search.fMatchCase = s_search.fMatchCase;
    search.fWholeWord = s_search.fWholeWord;
    bool fCanSearch = true;
    if (s_search.fUp) {
        // One character back, so that the occurrence at the start is not found again.
        if (start.col > 0) {
            start.col = std::min(start.col, static_cast<int>(Line(start.line).size())) - 1;
            if (start.col < 0) fCanSearch = false;
        } else if (start.line > 0) {
            // From column 0 an upward search goes on at the end of the line before; at the very
            // start of the text there is nothing left to search.
            --start.line;
            start.col = static_cast<int>(Line(start.line).size());
        } else {
            fCanSearch = false;
        }
    }
    search.iStartCol = start.col;
    search.iStartLine = start.line;
    CSourcePos hit;
    if (!fCanSearch || !pDoc->FindText(search, &hit)) {
        if (fHasSelection()) RemoveSelection();
        InvalidateAll();
        ShowNotFound(s_search.strText);
        return 0;
    }
    m_fColumnSel = 0;
    SetSelection(hit, {hit.col + search.iLength, hit.line}, 0);
    MakeCaretVisible();
    CSourcePos scroll = GetScrollPosition();
    if (hit.line > scroll.line + m_iVisibleLines - 2)
        ScrollTo(scroll.col, hit.line - m_iVisibleLines + 2);
    else if (hit.line < scroll.line + 1)
        ScrollTo(scroll.col, std::max(hit.line - 1, 0));
    InvalidateAll();
    return 1;
}

int CSourceView::ReplaceSelected(const std::string& strReplace)
{
    CSourceDoc* pDoc = GetSourceDoc();
    if (!pDoc) return 0;
    CSourcePos start = fHasSelection() && !m_fColumnSel ? m_selStart : m_caret;
    CSourceSearch search;
    search.pszText = s_search.strText.c_str();
    search.iLength = static_cast<int>(s_search.strText.size());
    search.fMatchCase = s_search.fMatchCase;
    search.fWholeWord = s_search.fWholeWord;
    search.iStartCol = start.col;
    search.iStartLine = start.line;
    CSourcePos hit;
    // Replaces only when the selection is exactly an occurrence: the search from its start must
    // hit there and end where the selection ends. Otherwise the call just finds the next
    // candidate, so the user sees a text before it is replaced.
    if (!s_search.strText.empty() && fHasSelection() && pDoc->FindText(search, &hit) && hit == start &&
        m_selEnd == CSourcePos{hit.col + search.iLength, hit.line}) {
        auto* pOp = new CInsertOp(hit, strReplace.c_str());
        pOp->SetReplaceEnd(hit.col + search.iLength, hit.line);
        if (!Run(pOp)) return 0;
        RemoveSelection();
        SetCaretColRow({hit.col + static_cast<int>(strReplace.size()), hit.line});
        m_anchor = m_selStart = m_caret;
        SearchFrom(m_caret);
        return 1;
    }
    // A downward search begins at the selection's start, not its end, so an occurrence that starts
    // there is found.
    return SearchFrom(s_search.fUp ? start : (fHasSelection() ? m_selStart : m_caret));
}

int CSourceView::ReplaceAll(const std::string& strReplace)
{
    CSourceDoc* pDoc = GetSourceDoc();
    if (!pDoc) return 0;
    CSourceSearch search;
    search.pszText = s_search.strText.c_str();
    search.iLength = static_cast<int>(s_search.strText.size());
    search.fMatchCase = s_search.fMatchCase;
    search.fWholeWord = s_search.fWholeWord;
    // Column -1 lets the replacement run to the end of the text; a stream selection sets both
    // limits instead, and a column selection is ignored.
    CSourcePos end{-1, 0};
    if (fHasSelection() && !m_fColumnSel) {
        search.iStartCol = m_selStart.col;
        search.iStartLine = m_selStart.line;
        end = m_selEnd;
    }
    pDoc->SetLastError(kSrcErrNone);
    // Calls Execute directly instead of Run, because a text that was not found gets its own
    // message rather than an error report.
    if (pDoc->Execute(new CFindAndReplaceOp(search, end, strReplace))) {
        if (fHasSelection()) RemoveSelection();
        // The caret stays on its line, at most at the line's end now, and in sight.
        SetCaretColRow({std::min(m_caret.col, static_cast<int>(Line(m_caret.line).size())), m_caret.line});
        m_anchor = m_selStart = m_caret;
        MakeCaretVisible();
        return 1;
    }
    if (pDoc->iGetLastError() == kSrcErrNotFound)
        ShowNotFound(s_search.strText);
    else
        ReportError(kSrcReportEdit, pDoc->iGetLastError(), kSrcViewErrNone);
    return 0;
}
