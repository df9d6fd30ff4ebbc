// The edit operations: insertions, deletions, moves, typed bytes, lists and column blocks,
// each applying and reverting itself and sending its update records.
#include "platform/rysrcedit/csourceop.h"

#include "platform/ryutil/rydbcs.h"

#include <algorithm>

namespace {

// Makes edits to a document that can be undone and redone. Apply returns 1 when the change is made
// and 0 when it is refused, and Revert takes a made change back. Insertion and deletion share two
// mirrored cores, InsertCore and DeleteCore, which pass the text back and forth between the
// document and the operation. Larger operations are lists of smaller ones, applied in order and
// reverted in reverse. The positions an operation holds fit only the document state it was applied
// to, so operations must be reverted last first.
void Send(CSourceDoc* pDoc, CSourceUpdate upd) { pDoc->UpdateViews(nullptr, 0, &upd); }

CSourceUpdate Record(int32_t iFlags, int iFirst, int iLast, CSourcePos caret, CSourcePos start, CSourcePos end)
{
    // The braces fill the record by position, column before line in each pair, so the order here
    // must match the declaration of CSourceUpdate.
    return {iFlags, iFirst, iLast, caret.col, caret.line, start.col, start.line, end.col, end.line};
}

// The pieces of a column block that a line break ends.
std::vector<std::string> BlockLines(std::string_view text)
{
    // Text after the last break is dropped: "ab\ncd\n" gives ab and cd, but "ab\ncd" gives only
    // ab. Text without a break gives no lines, and the column insertion then refuses.
    std::vector<std::string> lines;
    size_t iStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(iStart, i - iStart));
        // A carriage return and line feed pair is one break; without this step it would add an
        // empty piece.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        iStart = i + 1;
    }
    return lines;
}

// Undoes the first iCount operations from the last to the first, because each one's positions
// assume that the earlier ones are still in place.
template <class T> void RevertAll(CSourceDoc* pDoc, std::vector<T*>& ops, size_t iCount)
{
    while (iCount > 0) ops[--iCount]->Revert(pDoc);
}

// All or nothing: when operation i refuses, only those before it are reverted, as a refused one
// has changed nothing that remains.
template <class T> int ApplyAll(CSourceDoc* pDoc, std::vector<T*>& ops)
{
    for (size_t i = 0; i < ops.size(); ++i) {
        if (!ops[i]->Apply(pDoc)) {
            RevertAll(pDoc, ops, i);
            return 0;
        }
    }
    return 1;
}

template <class T> void DeleteAll(std::vector<T*>& ops)
{
    for (T* p : ops) delete p;
    ops.clear();
}

} // namespace

// One character's display width and byte count at the offset.
static void CharAt(std::string_view v, size_t i, int iDisplay, int iTabStop, int& iWidth, size_t& iBytes)
{
    if (v[i] == '\t') {
        // A tab reaches to the next stop: with stops every 4 columns, a tab at display column 5 is
        // 3 wide and ends at 8.
        iWidth = iTabStop - iDisplay % iTabStop;
        iBytes = 1;
    } else if (RyIsLeadByte(v[i]) && i + 1 < v.size()) {
        iWidth = 2;
        iBytes = 2;
    } else {
        iWidth = 1;
        iBytes = 1;
    }
}

// Turns a byte column into a display column. With tab stop 4 and the line "\tab", byte column 2
// gives 5. Columns past the end count one each, so byte column 5 gives 6 + 2 = 8. A column inside
// a double-byte character counts the whole character.
int CSourceDocColumns::iDisplayColumn(int iCol, int iLine)
{
    std::string_view v = m_doc.LineView(iLine);
    int iDisplay = 0;
    size_t i = 0;
    size_t iTo = static_cast<size_t>(std::max(iCol, 0));
    while (i < iTo && i < v.size()) {
        int iWidth;
        size_t iBytes;
        CharAt(v, i, iDisplay, m_iTabStop, iWidth, iBytes);
        iDisplay += iWidth;
        i += iBytes;
    }
    if (iTo > v.size()) iDisplay += static_cast<int>(iTo - v.size());
    return iDisplay;
}

// The reverse of iDisplayColumn. A display column inside a tab or a wide character gives that
// character's first byte: in "\tab" with tab stop 4, column 2 gives 0. Past the end the result
// exceeds the line's length, 8 giving 3 + 2 = 5, and an insertion there pads the line.
int CSourceDocColumns::iByteColumn(int iDisplayCol, int iLine)
{
    std::string_view v = m_doc.LineView(iLine);
    int iDisplay = 0;
    size_t i = 0;
    while (i < v.size()) {
        int iWidth;
        size_t iBytes;
        CharAt(v, i, iDisplay, m_iTabStop, iWidth, iBytes);
        if (iDisplay + iWidth > iDisplayCol) return static_cast<int>(i);
        iDisplay += iWidth;
        i += iBytes;
    }
    return static_cast<int>(v.size()) + std::max(0, iDisplayCol - iDisplay);
}

// Only the pointer is kept, so the caller's text must live until the first Apply that succeeds.
CInsertOp::CInsertOp(CSourcePos pos, const char* pszText) : m_start(pos), m_pszText(pszText), m_end(pos) {}

void CInsertOp::SetReplaceEnd(int iCol, int iLine)
{
    m_fReplace = 1;
    m_replaceEnd = {iCol, iLine};
}

// Serves both the applying of an insertion and the undoing of a deletion. The first insertion
// takes the caller's text; later ones take what DeleteCore saved. Only the first can fail.
int CInsertOp::InsertCore(CSourceDoc* pDoc, CSourceUpdate& upd)
{
    int n = pDoc->GetNumLines();
    if (m_fReplace) {
        std::string strReplaced;
        // The replaced text is read afresh on every Apply, since DeleteCore hands it back to the
        // document and forgets it.
        pDoc->GetText(m_start, m_replaceEnd, strReplaced);
        pDoc->DeleteText(m_start, m_replaceEnd);
        m_replaced = std::move(strReplaced);
        Send(pDoc, Record(kSrcUpdDeleted, m_start.line, m_start.line, m_start, m_start, m_replaceEnd));
    }
    if (m_pszText) {
        // Tested after the replaced text is gone, so the room it frees counts. On refusal that
        // text is put back.
        if (!pDoc->CanInsertText(m_start.col, m_start.line, m_pszText)) {
            if (m_replaced) {
                CSourcePos end = pDoc->InsertText(m_start.col, m_start.line, *m_replaced);
                m_replaced.reset();
                Send(pDoc, Record(kSrcUpdInserted, m_start.line, end.line, m_start, m_start, end));
            }
            pDoc->SetLastError(kSrcErrTooLong);
            return 0;
        }
        m_end = pDoc->InsertText(m_start.col, m_start.line, m_pszText);
        // A null pointer marks the caller's text as used; from here on the text comes back through
        // m_strSaved.
        m_pszText = nullptr;
    } else {
        m_end = pDoc->InsertText(m_start.col, m_start.line, m_strSaved);
        // Swapping with a temporary releases the memory, so the text is not held twice while it is
        // in the document.
        std::string().swap(m_strSaved);
    }
    int32_t iFlags = kSrcUpdInserted | kSrcUpdCaret | kSrcUpdRepaint;
    // The count was taken before the replaced text was deleted, so replacing two lines by two
    // others leaves this flag off.
    if (pDoc->GetNumLines() != n) iFlags |= kSrcUpdLineCount;
    int iLast = pDoc->Relex(m_start.line, m_end.line + 1);
    upd = Record(iFlags, m_start.line, iLast, m_end, m_start, m_end);
    return 1;
}

// Takes the text between m_start and m_end into m_strSaved and puts back what an insertion had
// replaced. It undoes an insertion and carries out a deletion.
void CInsertOp::DeleteCore(CSourceDoc* pDoc, CSourceUpdate& upd)
{
    pDoc->GetText(m_start, m_end, m_strSaved);
    int n = pDoc->GetNumLines();
    pDoc->DeleteText(m_start, m_end);
    Send(pDoc, Record(kSrcUpdDeleted, m_start.line, m_start.line, m_start, m_start, m_end));
    // Last line to lex again; replaced text that comes back may span several lines and moves it
    // down.
    int iTouched = m_start.line;
    if (m_replaced) {
        CSourcePos end = pDoc->InsertText(m_start.col, m_start.line, *m_replaced);
        m_replaced.reset();
        Send(pDoc, Record(kSrcUpdInserted, m_start.line, end.line, m_start, m_start, end));
        iTouched = end.line;
    }
    int32_t iFlags = kSrcUpdCaret | kSrcUpdRepaint;
    if (pDoc->GetNumLines() != n) iFlags |= kSrcUpdLineCount;
    int iLast = pDoc->Relex(m_start.line, iTouched + 1);
    upd = Record(iFlags, m_start.line, iLast, m_start, m_start, m_end);
}

int CInsertOp::Apply(CSourceDoc* pDoc)
{
    // What Revert needs is noted before anything changes, and noted anew on each redo. A start
    // line that does not exist yet is marked by the length -1.
    m_fWasModified = pDoc->IsModified();
    int n = pDoc->GetNumLines();
    m_iOldLastLine = n - 1;
    m_iOldLastLength = n > 0 ? pDoc->GetLineLength(n - 1) : 0;
    m_iOldStartLength = m_start.line >= 0 && m_start.line < n ? pDoc->GetLineLength(m_start.line) : -1;
    CSourceUpdate upd;
    if (!InsertCore(pDoc, upd)) return 0;
    pDoc->SetModified(1);
    Send(pDoc, upd);
    return 1;
}

void CInsertOp::Revert(CSourceDoc* pDoc)
{
    CSourceUpdate upd;
    DeleteCore(pDoc, upd);
    // Puts back the earlier flag instead of clearing it, as the document may have been modified
    // before this operation.
    pDoc->SetModified(m_fWasModified);
    Send(pDoc, upd);
    // An insertion beyond the old end of the text, or of its line, padded with lines or
    // blanks: take them away again.
    int iOldLast = std::max(m_iOldLastLine, 0);
    bool fPadLines = m_start.line > iOldLast;
    bool fPadBlanks = !fPadLines && m_iOldStartLength >= 0 && m_start.col > m_iOldStartLength;
    if (!fPadLines && !fPadBlanks) return;
    int n = pDoc->GetNumLines();
    CSourcePos oldEnd{m_iOldLastLength, iOldLast};
    if (fPadLines) {
        for (int l = std::min(m_start.line, n - 1); l > iOldLast; --l) pDoc->DeleteLine(l, 1);
    } else {
        // Only the start line was padded: an insertion at column 10 of a line of 4 bytes is cut
        // back to 4.
        oldEnd = {m_iOldStartLength, m_start.line};
    }
    if (oldEnd.line < pDoc->GetNumLines() && pDoc->GetLineLength(oldEnd.line) > oldEnd.col) {
        pDoc->GetLineBuffer(oldEnd.line, oldEnd.col);
        pDoc->ReleaseLineBuffer(oldEnd.line, oldEnd.col);
    }
    int32_t iFlags = kSrcUpdDeleted | kSrcUpdCaret | kSrcUpdRepaint;
    if (pDoc->GetNumLines() != n) iFlags |= kSrcUpdLineCount;
    int iLast = pDoc->Relex(oldEnd.line, oldEnd.line + 1);
    Send(pDoc, Record(iFlags, oldEnd.line, iLast, oldEnd, oldEnd, m_start));
}

// The null text makes InsertCore use the saved text. The two ends may be given in either order.
CDeleteOp::CDeleteOp(CSourcePos start, CSourcePos end) : CInsertOp(start, nullptr)
{
    if (end < start) std::swap(start, end);
    m_start = start;
    m_end = end;
}

int CDeleteOp::Apply(CSourceDoc* pDoc)
{
    m_fWasModified = pDoc->IsModified();
    int n = pDoc->GetNumLines();
    if (m_start.line < 0 || m_start.line >= n) return 0;
    // A start beyond its line's end deletes from the end: no blanks come back on undo.
    m_start.col = std::clamp(m_start.col, 0, pDoc->GetLineLength(m_start.line));
    // An empty range is refused, so an operation with nothing to undo does not count as done.
    if (!(m_start < m_end)) return 0;
    // Deleting across lines joins the rest of the last line to the first, and the joined line can
    // be too long.
    if (!pDoc->CanDelete(m_start, m_end)) {
        pDoc->SetLastError(kSrcErrTooLong);
        return 0;
    }
    CSourceUpdate upd;
    DeleteCore(pDoc, upd);
    pDoc->SetModified(1);
    Send(pDoc, upd);
    return 1;
}

void CDeleteOp::Revert(CSourceDoc* pDoc)
{
    CSourceUpdate upd;
    // The result can be ignored: this path inserts m_strSaved, which is not tested for room.
    InsertCore(pDoc, upd);
    pDoc->SetModified(m_fWasModified);
    Send(pDoc, upd);
}

CMoveOp::CMoveOp(CSourcePos pos, const char* pszText) : CInsertOp(pos, pszText) {}

CMoveOp::~CMoveOp() { delete m_pDeleteOp; }

// Takes ownership of the deletion and frees the one held before.
void CMoveOp::SetDeleteOp(CSourceOp* pDeleteOp)
{
    delete m_pDeleteOp;
    m_pDeleteOp = pDeleteOp;
}

int CMoveOp::Apply(CSourceDoc* pDoc)
{
    // The deletion goes first, so the insertion position must be given as it is after it. Moving
    // the first 2 bytes of a line to just before byte 5 needs column 3.
    if (m_pDeleteOp && !m_pDeleteOp->Apply(pDoc)) return 0;
    if (CInsertOp::Apply(pDoc)) return 1;
    if (m_pDeleteOp) m_pDeleteOp->Revert(pDoc);
    return 0;
}

void CMoveOp::Revert(CSourceDoc* pDoc)
{
    // The insertion goes back first, while the deletion's positions do not yet fit. The deletion
    // then restores the modified flag from before the whole move.
    CInsertOp::Revert(pDoc);
    if (m_pDeleteOp) m_pDeleteOp->Revert(pDoc);
}

// Overwriting is switched off for a line break, which always splits the line and replaces no byte.
CChInsertOp::CChInsertOp(CSourcePos pos, char ch, int fOverwrite)
    : m_pos(pos), m_szChar{ch, 0}, m_fOverwrite(fOverwrite && ch != '\n')
{
}

int CChInsertOp::Apply(CSourceDoc* pDoc)
{
    int iCol = m_pos.col, iLine = m_pos.line;
    char ch = m_szChar[0];
    // Once the fallback exists, every redo goes through it too, so that Apply and Revert take the
    // same path.
    if (!m_pFallback && iLine >= 0 && iLine < pDoc->GetNumLines() && iCol >= 0 && pDoc->GetLineLength(iLine) >= iCol) {
        m_fWasModified = pDoc->IsModified();
        if (ch != '\n' && !pDoc->CanInsertChar(iCol, iLine, m_fOverwrite)) {
            pDoc->SetLastError(kSrcErrTooLong);
            return 0;
        }
        // Must be found out before the byte goes in. Overwriting at the line's end only appends,
        // and Revert then has to delete instead of restoring a byte.
        m_fReplacedByte = m_fOverwrite && iCol < pDoc->GetLineLength(iLine);
        m_chReplaced = pDoc->InsertChar(iCol, iLine, ch, m_fOverwrite);
        CSourceUpdate upd;
        if (ch == '\n') {
            // A break leaves two changed lines, the cut one and the new one after it.
            int iLast = pDoc->Relex(iLine, iLine + 2);
            upd = Record(kSrcUpdInserted | kSrcUpdCaret | kSrcUpdRepaint | kSrcUpdLineCount, iLine, iLast,
                         {0, iLine + 1}, m_pos, {0, iLine + 1});
        } else {
            int iLast = pDoc->RelexLine(iLine);
            CSourcePos next{iCol + 1, iLine};
            if (m_fOverwrite)
                upd = Record(kSrcUpdCaret | kSrcUpdRepaint, iLine, iLast, next, {}, {});
            else
                upd = Record(kSrcUpdInserted | kSrcUpdCaret | kSrcUpdRepaint, iLine, iLast, next, m_pos, next);
        }
        pDoc->SetModified(1);
        Send(pDoc, upd);
        return 1;
    }
    // The line is missing or shorter than the column: an insertion pads it.
    if (!m_pFallback) m_pFallback = std::make_unique<CInsertOp>(m_pos, m_szChar);
    return m_pFallback->Apply(pDoc);
}

void CChInsertOp::Revert(CSourceDoc* pDoc)
{
    if (m_pFallback) {
        m_pFallback->Revert(pDoc);
        return;
    }
    pDoc->SetModified(m_fWasModified);
    int iCol = m_pos.col, iLine = m_pos.line;
    CSourcePos next{iCol + 1, iLine};
    int32_t iFlags = kSrcUpdCaret | kSrcUpdRepaint | kSrcUpdLineCount;
    if (m_fOverwrite && m_fReplacedByte) {
        // Written back in overwrite mode, so the line keeps its length.
        pDoc->InsertChar(iCol, iLine, m_chReplaced, 1);
    } else {
        // For a line break, the range runs past the cut line's end and joins the two again.
        pDoc->DeleteText(m_pos, next);
        if (!m_fOverwrite) iFlags |= kSrcUpdDeleted;
    }
    if (m_szChar[0] == '\n') next = {0, iLine + 1};
    int iLast = pDoc->Relex(iLine, iLine + 1);
    CSourceUpdate upd = (iFlags & kSrcUpdDeleted) ? Record(iFlags, iLine, iLast, m_pos, m_pos, next)
                                                  : Record(iFlags, iLine, iLast, m_pos, {}, {});
    Send(pDoc, upd);
}

CSourceOpList::~CSourceOpList() { DeleteAll(m_ops); }

// The list owns what it is given and ignores null. Operations are applied in the order added, so
// each position must allow for the changes made by those before it.
void CSourceOpList::Add(CSourceOp* pOp)
{
    if (pOp) m_ops.push_back(pOp);
}

int CSourceOpList::Apply(CSourceDoc* pDoc) { return ApplyAll(pDoc, m_ops); }

void CSourceOpList::Revert(CSourceDoc* pDoc) { RevertAll(pDoc, m_ops, m_ops.size()); }

// The view and the text are borrowed until the first Apply that succeeds; both pointers are
// dropped then.
CColInsertOp::CColInsertOp(CSourceColumnView* pView, CSourcePos pos, const char* pszText)
    : m_pView(pView), m_start(pos), m_pszText(pszText)
{
}

CColInsertOp::~CColInsertOp() { DeleteAll(m_pieces); }

void CColInsertOp::SetReplaceEnd(int iCol, int iLine)
{
    m_fReplace = 1;
    m_replaceEnd = {iCol, iLine};
}

int CColInsertOp::Apply(CSourceDoc* pDoc)
{
    // A redo applies the recorded pieces again and needs neither the view nor the text.
    if (!m_pszText) return ApplyAll(pDoc, m_pieces);
    if (!m_pView) return 0;
    std::vector<std::string> lines = BlockLines(m_pszText);
    if (lines.empty()) return 0;
    // The block is lined up by display column, as equal byte columns can look different. With tab
    // stop 4, byte column 1 of "\tx" is display column 4, which in "abcdef" is byte column 4.
    int iDisplay = m_pView->iDisplayColumn(m_start.col, m_start.line);
    CSourcePos pos = m_start;
    for (size_t i = 0; i < lines.size(); ++i) {
        auto* pPiece = new CInsertOp(pos, lines[i].c_str());
        // Only the first piece replaces text; the others just insert.
        if (i == 0 && m_fReplace) pPiece->SetReplaceEnd(m_replaceEnd.col, m_replaceEnd.line);
        if (!pPiece->Apply(pDoc)) {
            delete pPiece;
            // The refused piece has already undone itself. With the earlier ones reverted and
            // freed and the text pointer kept, a later Apply starts from the beginning.
            RevertAll(pDoc, m_pieces, m_pieces.size());
            DeleteAll(m_pieces);
            return 0;
        }
        m_pieces.push_back(pPiece);
        pos.line += 1;
        // On a line shorter than the block's left edge this lies past the end, and the piece pads
        // the line with blanks.
        pos.col = m_pView->iByteColumn(iDisplay, pos.line);
    }
    m_pszText = nullptr;
    m_pView = nullptr;
    return 1;
}

void CColInsertOp::Revert(CSourceDoc* pDoc) { RevertAll(pDoc, m_pieces, m_pieces.size()); }

CColDeleteOp::CColDeleteOp(CSourceColumnView* pView, CSourcePos corner1, CSourcePos corner2)
    : m_pView(pView), m_corner1(corner1), m_corner2(corner2)
{
}

CColDeleteOp::~CColDeleteOp() { DeleteAll(m_pieces); }

int CColDeleteOp::Apply(CSourceDoc* pDoc)
{
    if (!m_fFirst) return ApplyAll(pDoc, m_pieces);
    if (!m_pView) return 0;
    // The corners may be any two opposite ones, so the left and right edges are put in order after
    // being turned into display columns.
    int iLeft = m_pView->iDisplayColumn(m_corner1.col, m_corner1.line);
    int iRight = m_pView->iDisplayColumn(m_corner2.col, m_corner2.line);
    if (iRight < iLeft) std::swap(iLeft, iRight);
    int iTop = std::min(m_corner1.line, m_corner2.line);
    int iBottom = std::min(std::max(m_corner1.line, m_corner2.line), pDoc->GetNumLines() - 1);
    for (int l = iBottom; l >= std::max(iTop, 0); --l) {
        int iLen = pDoc->GetLineLength(l);
        int iFrom = m_pView->iByteColumn(iLeft, l);
        // A line that ends before the block has nothing to lose and gets no piece.
        if (iFrom >= iLen) continue;
        int iTo = std::min(m_pView->iByteColumn(iRight, l), iLen);
        // Both edges can fall on the same character: with tab stop 8, display columns 2 and 5
        // inside a leading tab both give byte 0, and the tab stays.
        if (iTo <= iFrom) continue;
        auto* pPiece = new CDeleteOp({iFrom, l}, {iTo, l});
        if (!pPiece->Apply(pDoc)) {
            delete pPiece;
            RevertAll(pDoc, m_pieces, m_pieces.size());
            DeleteAll(m_pieces);
            return 0;
        }
        m_pieces.push_back(pPiece);
    }
    // When no line reaches into the block the operation is refused, and m_fFirst stays set so that
    // another Apply measures again.
    if (m_pieces.empty()) return 0;
    m_fFirst = false;
    m_pView = nullptr;
    return 1;
}

void CColDeleteOp::Revert(CSourceDoc* pDoc) { RevertAll(pDoc, m_pieces, m_pieces.size()); }

CColMoveOp::~CColMoveOp() { delete m_pDeleteOp; }

void CColMoveOp::SetDeleteOp(CColDeleteOp* pDeleteOp)
{
    delete m_pDeleteOp;
    m_pDeleteOp = pDeleteOp;
}

int CColMoveOp::Apply(CSourceDoc* pDoc)
{
    // As in CMoveOp, the deletion goes first. The insertion's start and its display column are
    // therefore measured on the text left after it.
    if (m_pDeleteOp && !m_pDeleteOp->Apply(pDoc)) return 0;
    if (CColInsertOp::Apply(pDoc)) return 1;
    if (m_pDeleteOp) m_pDeleteOp->Revert(pDoc);
    return 0;
}

void CColMoveOp::Revert(CSourceDoc* pDoc)
{
    CColInsertOp::Revert(pDoc);
    if (m_pDeleteOp) m_pDeleteOp->Revert(pDoc);
}

// The search and replacement texts are copied, so the caller's buffers are free afterwards. A null
// search text becomes an empty one, which Apply reports as not found.
CFindAndReplaceOp::CFindAndReplaceOp(const CSourceSearch& search, CSourcePos rangeEnd, std::string_view replacement)
    : m_strSearch(search.pszText ? std::string(search.pszText, static_cast<size_t>(search.iLength)) : std::string()),
      m_start{search.iStartCol, search.iStartLine}, m_rangeEnd(rangeEnd), m_strReplace(replacement), m_fUp(search.fUp),
      m_fMatchCase(search.fMatchCase), m_fWholeWord(search.fWholeWord)
{
}

CFindAndReplaceOp::~CFindAndReplaceOp() { DeleteAll(m_replacements); }

int CFindAndReplaceOp::Apply(CSourceDoc* pDoc)
{
    // A redo repeats the recorded replacements without searching again.
    if (!m_replacements.empty()) return ApplyAll(pDoc, m_replacements);
    m_fWasModified = pDoc->IsModified();
    pDoc->SetLastError(kSrcErrNone);
    // An empty text would be found at the same place for ever.
    if (m_strSearch.empty()) {
        pDoc->SetLastError(kSrcErrNotFound);
        return 0;
    }
    CSourceSearch search;
    search.pszText = m_strSearch.c_str();
    search.iLength = static_cast<int>(m_strSearch.size());
    search.fMatchCase = m_fMatchCase;
    search.fWholeWord = m_fWholeWord;
    CSourcePos from = m_start;
    CSourcePos hit;
    auto iLen = static_cast<int>(m_strSearch.size());
    auto iReplLen = static_cast<int>(m_strReplace.size());
    while (true) {
        search.iStartCol = from.col;
        search.iStartLine = from.line;
        if (!pDoc->FindText(search, &hit)) break;
        // A negative column in m_rangeEnd means there is no end to the range.
        if (m_rangeEnd.col >= 0 && !(hit < m_rangeEnd)) break;
        // A hit running past the range's end is not inside it.
        if (m_rangeEnd.col >= 0 && hit.line == m_rangeEnd.line && hit.col + iLen > m_rangeEnd.col) break;
        auto* pOp = new CInsertOp(hit, m_strReplace.c_str());
        // The replaced range is the hit itself, iLen bytes on a single line.
        pOp->SetReplaceEnd(hit.col + iLen, hit.line);
        if (!pOp->Apply(pDoc)) {
            // The error code is read before the reverts and set again after them, so the caller
            // learns why the replacement was refused.
            int iCode = pDoc->iGetLastError();
            delete pOp;
            RevertAll(pDoc, m_replacements, m_replacements.size());
            DeleteAll(m_replacements);
            m_iCount = 0;
            pDoc->SetModified(m_fWasModified);
            pDoc->SetLastError(iCode);
            return 0;
        }
        m_replacements.push_back(pOp);
        ++m_iCount;
        // The range's end moves with the text replaced before it on its line.
        if (m_rangeEnd.col >= 0 && m_rangeEnd.line == hit.line) m_rangeEnd.col += iReplLen - iLen;
        // The search goes on behind the new text, so replacing "a" by "aa" does not find its own
        // result again.
        from = {hit.col + iReplLen, hit.line};
        if (!m_fRepeat) break;
    }
    if (m_replacements.empty()) {
        pDoc->SetLastError(kSrcErrNotFound);
        return 0;
    }
    return 1;
}

void CFindAndReplaceOp::Revert(CSourceDoc* pDoc)
{
    RevertAll(pDoc, m_replacements, m_replacements.size());
    pDoc->SetModified(m_fWasModified);
    CSourceUpdate upd = Record(kSrcUpdRepaint, 0, std::max(pDoc->GetNumLines() - 1, 0), m_start, m_start, m_start);
    Send(pDoc, upd);
}
