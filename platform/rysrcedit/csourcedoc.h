// The source editor's text document: a line store behind virtual operations, the text
// primitives and their length checks on top of it, the edit operations it runs and keeps
// for undo, and plain text files. It knows no window.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

class CSourceLex;
class CSourceOp;

// A place in the text: a byte column and a line, both from 0.
struct CSourcePos {
    int col = 0;
    int line = 0;
    bool operator==(const CSourcePos&) const = default;
};
// Text order: by line, then by column.
inline bool operator<(const CSourcePos& a, const CSourcePos& b)
{
    return a.line < b.line || (a.line == b.line && a.col < b.col);
}

// What an operation tells the views: nine 32-bit values, in this order.
struct CSourceUpdate {
    int32_t iFlags = 0;
    int32_t iFirstLine = 0;
    int32_t iLastLine = 0;
    int32_t iCaretCol = 0;
    int32_t iCaretLine = 0;
    int32_t iStartCol = 0;
    int32_t iStartLine = 0;
    int32_t iEndCol = 0;
    int32_t iEndLine = 0;
};

// Bits of CSourceUpdate::iFlags.
inline constexpr int32_t kSrcUpdLineCount = 1; // the number of lines changed
inline constexpr int32_t kSrcUpdRepaint = 2;   // repaint lines first .. last
inline constexpr int32_t kSrcUpdAllToEnd = 4;  // repaint everything and scroll to the last line
inline constexpr int32_t kSrcUpdCaret = 8;     // put the caret at the caret position
inline constexpr int32_t kSrcUpdSelect = 16;   // select the range
inline constexpr int32_t kSrcUpdAll = 32;      // repaint everything
inline constexpr int32_t kSrcUpdInserted = 64; // text was inserted between range start and end
inline constexpr int32_t kSrcUpdDeleted = 128; // text was deleted between range start and end

// A text search: the text (no line breaks), where it starts, its direction and options.
struct CSourceSearch {
    const char* pszText = nullptr;
    int iLength = 0;
    int iStartCol = 0;
    int iStartLine = 0;
    int fUp = 0;
    int fMatchCase = 0;
    int fWholeWord = 0;
};

// Codes of CSourceDoc::iGetLastError.
enum : int {
    kSrcErrNone = 0,
    kSrcErrOpen = 1,        // the file cannot be opened
    kSrcErrStream = 2,      // the opened file cannot be attached to a text stream
    kSrcErrLongRefused = 3, // loading stopped: a longer line was not accepted
    kSrcErrLongSplit = 4,   // loaded, lines longer than the maximum were split
    kSrcErrTooLong = 5,     // the maximum line length would be exceeded
    kSrcErrNotFound = 6,    // the search text was not found
    kSrcErrReadOnly = 7,    // the document is read-only
};

// Thrown by the file operations: a code and a message of at most 120 bytes.
class CSourceException {
public:
    CSourceException(int32_t iCode, const char* pszMessage);
    int32_t iGetCode() const { return m_iCode; }
    const char* pszGetMessage() const { return m_szMessage; }

private:
    int32_t m_iCode;
    char m_szMessage[121];
};

class CSourceDoc {
public:
    CSourceDoc();
    CSourceDoc(const CSourceDoc&) = delete;
    CSourceDoc& operator=(const CSourceDoc&) = delete;
    virtual ~CSourceDoc();

    // The line store and its hooks.
    virtual CSourceLex* GetLex();
    virtual int GetNumLines();
    virtual const char* GetLineText(int iLine);
    virtual const char* GetThisLineText(int iLine);
    virtual int GetLineLength(int iLine);
    virtual void DeleteLine(int iFirst, int iCount);
    virtual void InsertLine(int iLine);
    virtual char* GetLineBuffer(int iLine, int iLength);
    virtual const char* ReleaseLineBuffer(int iLine, int iLength);
    virtual int GetLineState(int iLine);
    virtual void SetLineState(int iLine, int iState);
    virtual void ResetContents();
    virtual int Execute(CSourceOp* pOp);
    virtual int AcceptLongLine() = 0;
    virtual int Relex(int iFirst, int iLast);
    virtual int RelexLine(int iLine);
    virtual void UpdateViews(void* pSender, int iHint, CSourceUpdate* pUpdate);
    virtual int IsModified();
    virtual void SetModified(int fModified);
    // Inserts iCount empty lines before iLine in one step (a store may do better than one
    // InsertLine each).
    virtual void InsertLines(int iLine, int iCount);

    // The text between two positions, each line's part followed by CR LF when the range goes
    // on past its end (see GetText of the C form). The C form: without a buffer stores the
    // size needed (with the terminator) in *piSize; with fCheckSize refuses (0) a buffer of
    // *piSize bytes that is too small.
    void GetText(CSourcePos first, CSourcePos last, std::string& strText);
    int GetText(CSourcePos first, CSourcePos last, char* pszBuffer, int* piSize, int fCheckSize);
    void DeleteText(CSourcePos first, CSourcePos last);
    // Inserts (or overwrites) one byte or, for LF, a line break; the byte replaced, 0 for none.
    char InsertChar(int iCol, int iLine, char ch, int fOverwrite);
    // Inserts text that may hold breaks (CR LF, CR, LF); the position just after it.
    CSourcePos InsertText(int iCol, int iLine, std::string_view text);
    CSourcePos InsertText(int iCol, int iLine, const char* pszText);
    // The maximum-line-length checks the operations make before they change anything.
    int CanDelete(CSourcePos first, CSourcePos last);
    int CanInsertChar(int iCol, int iLine, int fOverwrite);
    int CanInsertText(int iCol, int iLine, std::string_view text);

    // The first occurrence from the start (an up search: the last one starting at or before
    // it), line by line, not wrapping around; 1 and its position, or 0.
    int FindText(const CSourceSearch& search, CSourcePos* pFound);

    // Plain text files: 1 when loaded (0 with code 4 after splitting long lines, or on a
    // failure with its code); throw CSourceException on a read or close failure.
    int LoadFile(const char* pszPath);
    int SaveFile(const char* pszPath);

    void AddUndo(CSourceOp* pOp);
    void ClearUndo();
    void Undo();
    void Redo();
    int fCanUndo() const { return m_iUndoPos >= 0; }
    int fCanRedo() const { return m_iUndoPos + 1 < static_cast<int>(m_undoList.size()); }

    int iGetLastError() const { return m_iLastError; }
    void SetLastError(int iCode) { m_iLastError = iCode; }
    int fIsReadOnly() const { return m_fReadOnly; }
    void SetReadOnly(int fReadOnly) { m_fReadOnly = fReadOnly ? 1 : 0; }
    int iGetMaxLineLength() const { return m_iMaxLineLength; }
    int iGetMaxUndo() const { return m_iMaxUndo; }
    int fGetUndoRecording() const { return m_fUndoRecording; }
    void SetUndoRecording(int fOn) { m_fUndoRecording = fOn ? 1 : 0; }
    // How many operations the undo list holds.
    int iGetUndoCount() const { return static_cast<int>(m_undoList.size()); }
    // Whether the last file loaded broke its lines with CR LF; SaveFile writes them so.
    int fGetCrLf() const { return m_fCrLf; }
    void SetCrLf(int fCrLf) { m_fCrLf = fCrLf ? 1 : 0; }

    // Drag and drop state of the view.
    int m_fDragActive = 0;
    int m_fDragColumn = 0;
    CSourcePos m_dragStart;
    CSourcePos m_dragEnd;
    CSourceOp* m_pDropDeleteOp = nullptr;

    // The line's text as a view of its bytes (lines may hold NUL bytes); empty beyond the end,
    // without growing the store.
    std::string_view LineView(int iLine);

protected:
    int m_fReadOnly = 0;
    int m_iMaxLineLength = 4096;
    int m_iMaxUndo = 256;
    int m_fUndoRecording = 1;
    std::deque<CSourceOp*> m_undoList;
    // The last executed (not undone) operation; -1 before the first.
    int m_iUndoPos = -1;
    int m_iLastError = 0;

private:
    int m_fCrLf = 0;

    void SetLine(int iLine, std::string_view text);
    void ReadLines(class JnFileDesc& file);
};
