// The text primitives of the source document, its undo list and its plain text files.
#include "platform/rysrcedit/csourcedoc.h"

#include "platform/rysrcedit/csourcelex.h"
#include "platform/rysrcedit/csourceop.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryfileutil.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr char kFileError[] = "File error.";

// The pieces of a text between its line breaks: CR LF, a lone CR and a lone LF each count
// as one break.
std::vector<std::string_view> SplitAtBreaks(std::string_view text)
{
    std::vector<std::string_view> pieces;
    size_t iStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        pieces.push_back(text.substr(iStart, i - iStart));
        // Steps over the LF of a CR LF pair, which would otherwise count as a second break and add
        // an empty piece.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        iStart = i + 1;
    }
    pieces.push_back(text.substr(iStart));
    return pieces;
}

int Clamp(int i, int iMax) { return std::max(0, std::min(i, iMax)); }

} // namespace

// A message longer than 120 bytes is cut to fit with its terminator, and a null message becomes an
// empty one.
CSourceException::CSourceException(int32_t iCode, const char* pszMessage) : m_iCode(iCode)
{
    std::snprintf(m_szMessage, sizeof m_szMessage, "%s", pszMessage ? pszMessage : "");
}

CSourceDoc::CSourceDoc() = default;

// The undo list owns its operations. A derived class may already have cleared the list in its own
// destructor; clearing it again does nothing.
CSourceDoc::~CSourceDoc() { ClearUndo(); }

// One lexer, made at the first call, is shared by all the documents that don't override this.
CSourceLex* CSourceDoc::GetLex()
{
    static CSourceLex lex;
    return &lex;
}

// The store operations here stand for a store that holds nothing: with no lines and null buffers,
// LineView answers empty text and SetLine returns without writing. A derived class overrides them
// to keep real lines.
int CSourceDoc::GetNumLines() { return 0; }
const char* CSourceDoc::GetLineText(int) { return nullptr; }
const char* CSourceDoc::GetThisLineText(int) { return nullptr; }
int CSourceDoc::GetLineLength(int) { return 0; }
void CSourceDoc::DeleteLine(int, int) {}
void CSourceDoc::InsertLine(int) {}
void CSourceDoc::InsertLines(int iLine, int iCount)
{
    for (int i = 0; i < iCount; ++i) InsertLine(iLine + i);
}
char* CSourceDoc::GetLineBuffer(int, int) { return nullptr; }
const char* CSourceDoc::ReleaseLineBuffer(int, int) { return nullptr; }
int CSourceDoc::GetLineState(int) { return 0; }
void CSourceDoc::SetLineState(int, int) {}
int CSourceDoc::RelexLine(int iLine) { return Relex(iLine, iLine); }
void CSourceDoc::UpdateViews(void*, int, CSourceUpdate*) {}
int CSourceDoc::IsModified() { return 1; }
void CSourceDoc::SetModified(int) {}

// Leaves the document with exactly one empty line. The undo list goes first, since its operations
// belong to the text that is being removed.
void CSourceDoc::ResetContents()
{
    ClearUndo();
    int n = GetNumLines();
    if (n > 0) DeleteLine(0, n);
    InsertLine(0);
}

std::string_view CSourceDoc::LineView(int iLine)
{
    // The index is checked before the store is asked, because GetLineText and GetLineLength of a
    // store may grow it to reach the line. The view is good only until the line or the store
    // changes.
    if (iLine < 0 || iLine >= GetNumLines()) return {};
    const char* psz = GetLineText(iLine);
    int iLen = GetLineLength(iLine);
    return psz && iLen > 0 ? std::string_view(psz, static_cast<size_t>(iLen)) : std::string_view();
}

void CSourceDoc::SetLine(int iLine, std::string_view text)
{
    int iLen = static_cast<int>(text.size());
    // The buffer may be longer than asked for, as a store need not shrink the line here;
    // ReleaseLineBuffer sets the final length. Writing "xy" over "abcdef" changes two bytes, and
    // the release then cuts the line to 2.
    char* p = GetLineBuffer(iLine, iLen);
    if (!p) return;
    if (iLen > 0) std::memmove(p, text.data(), text.size());
    ReleaseLineBuffer(iLine, iLen);
}

// Lexes from iFirst through iLast and goes on while EndLine reports a change, so a change that
// affects the following lines is carried down as far as needed. Returns the last line lexed, the
// line count when it ran through the end of the text, or iFirst without a lexer.
int CSourceDoc::Relex(int iFirst, int iLast)
{
    CSourceLex* pLex = GetLex();
    if (!pLex) return iFirst;
    int n = GetNumLines();
    int i = std::max(iFirst, 0);
    while (i < n) {
        pLex->StartLine(this, i);
        int iStart = 0, iLen = 0;
        while (pLex->ScanToken(&iStart, &iLen) != 0) {
        }
        int fChanged = pLex->EndLine();
        if (!fChanged && i >= iLast) break;
        ++i;
    }
    return i;
}

void CSourceDoc::GetText(CSourcePos first, CSourcePos last, std::string& strText)
{
    strText.clear();
    if (first == last) return;
    int n = GetNumLines();
    for (int l = std::max(first.line, 0); l <= last.line && l < n; ++l) {
        std::string_view v = LineView(l);
        int iLen = static_cast<int>(v.size());
        int b = l == first.line ? Clamp(first.col, iLen) : 0;
        // A last column beyond the line's end stands for the break after the line, so the part
        // then ends at the line's length and the break is added below. Taking at least b keeps the
        // length passed to substr from going negative.
        int e = l == last.line && last.col <= iLen ? std::max(last.col, b) : iLen;
        strText.append(v.substr(static_cast<size_t>(b), static_cast<size_t>(e - b)));
        // Only a break the text has: the range may run past the end of the last line.
        if ((l < last.line || last.col > iLen) && l + 1 < n) strText += "\r\n";
    }
}

// Meant to be called twice: first without a buffer to learn the size, then with one. Without
// fCheckSize nothing is compared, and the caller must provide enough room.
int CSourceDoc::GetText(CSourcePos first, CSourcePos last, char* pszBuffer, int* piSize, int fCheckSize)
{
    if (first == last) {
        if (!pszBuffer) {
            if (piSize) *piSize = 1;
            return 1;
        }
        if (fCheckSize && piSize && *piSize == 0) return 0;
        pszBuffer[0] = 0;
        return 1;
    }
    std::string strText;
    GetText(first, last, strText);
    int iNeeded = static_cast<int>(strText.size()) + 1;
    if (!pszBuffer) {
        if (piSize) *piSize = iNeeded;
        return 1;
    }
    if (fCheckSize && (!piSize || iNeeded > *piSize)) return 0;
    // Copies by size and not as a C string, so NUL bytes inside a line don't cut the text short;
    // the one byte more is the terminator.
    std::memcpy(pszBuffer, strText.c_str(), strText.size() + 1);
    return 1;
}

// Joins what is left of the first line with what is left of the last one. Deleting from column 1
// of "abc" to column 2 of "def" on the next line leaves "af". An empty or reversed range changes
// nothing.
void CSourceDoc::DeleteText(CSourcePos first, CSourcePos last)
{
    int n = GetNumLines();
    if (first.line < 0 || first.line >= n || !(first < last)) return;
    std::string_view firstLine = LineView(first.line);
    // The joined text is built as a copy before any line is removed, since DeleteLine would leave
    // the views into the store dangling.
    std::string strNew(firstLine.substr(0, static_cast<size_t>(Clamp(first.col, static_cast<int>(firstLine.size())))));
    int iRemoveTo = last.line; // the last line removed besides first.line's own tail
    if (last.line >= n) {
        iRemoveTo = n - 1;
    } else {
        std::string_view lastLine = LineView(last.line);
        // The range takes in the last line's break, so the line after it moves up whole and is
        // removed as well. On the document's last line there is no break to take, and nothing is
        // appended.
        if (last.col > static_cast<int>(lastLine.size())) {
            if (last.line + 1 < n) {
                strNew.append(LineView(last.line + 1));
                iRemoveTo = last.line + 1;
            }
        } else {
            strNew.append(lastLine.substr(static_cast<size_t>(std::max(last.col, 0))));
        }
    }
    if (iRemoveTo > first.line) DeleteLine(first.line + 1, iRemoveTo - first.line);
    SetLine(first.line, strNew);
}

char CSourceDoc::InsertChar(int iCol, int iLine, char ch, int fOverwrite)
{
    iCol = std::max(iCol, 0);
    if (ch == '\n') {
        // Overwriting with a line break leaves the text as it is; only the byte at the column is
        // reported, or 0 past the line's end.
        if (fOverwrite) {
            std::string_view v = LineView(iLine);
            return iCol < static_cast<int>(v.size()) ? v[static_cast<size_t>(iCol)] : 0;
        }
        // At column 0 an empty line put before this one has the effect of a split, without copying
        // the line's text.
        if (iCol == 0) {
            InsertLine(iLine);
            return 0;
        }
        if (iLine >= GetNumLines()) InsertLine(iLine);
        std::string strLine(LineView(iLine));
        std::string strTail;
        if (iCol < static_cast<int>(strLine.size())) {
            strTail = strLine.substr(static_cast<size_t>(iCol));
            strLine.resize(static_cast<size_t>(iCol));
            SetLine(iLine, strLine);
        }
        InsertLine(iLine + 1);
        SetLine(iLine + 1, strTail);
        return 0;
    }
    if (iLine >= GetNumLines()) InsertLine(iLine);
    std::string strLine(LineView(iLine));
    char chOld = 0;
    if (iCol < static_cast<int>(strLine.size())) {
        if (fOverwrite) {
            chOld = strLine[static_cast<size_t>(iCol)];
            strLine[static_cast<size_t>(iCol)] = ch;
        } else {
            strLine.insert(strLine.begin() + iCol, ch);
        }
    } else {
        // A column past the end is reached by filling up with spaces: 'x' at column 4 of "ab"
        // gives "ab", two spaces and "x". Nothing was replaced, so 0 is returned.
        strLine.resize(static_cast<size_t>(iCol), ' ');
        strLine += ch;
    }
    SetLine(iLine, strLine);
    return chOld;
}

CSourcePos CSourceDoc::InsertText(int iCol, int iLine, const char* pszText)
{
    return InsertText(iCol, iLine, std::string_view(pszText ? pszText : ""));
}

// Cuts the line at the column, puts the first piece after its head and the last piece before its
// tail. Inserting "1\n2\n3" at column 2 of "abcd" gives "ab1", "2" and "3cd", and returns column 1
// two lines further down.
CSourcePos CSourceDoc::InsertText(int iCol, int iLine, std::string_view text)
{
    iCol = std::max(iCol, 0);
    iLine = std::max(iLine, 0);
    if (iLine >= GetNumLines()) InsertLine(iLine);
    std::string strLine(LineView(iLine));
    std::string strTail;
    if (iCol < static_cast<int>(strLine.size())) {
        strTail = strLine.substr(static_cast<size_t>(iCol));
        strLine.resize(static_cast<size_t>(iCol));
    } else {
        strLine.resize(static_cast<size_t>(iCol), ' ');
    }
    std::vector<std::string_view> pieces = SplitAtBreaks(text);
    if (pieces.size() == 1) {
        strLine.append(pieces[0]);
        // The end is taken before the tail is added, so that the returned position lies just
        // behind the inserted text.
        int iEnd = static_cast<int>(strLine.size());
        strLine += strTail;
        SetLine(iLine, strLine);
        return {iEnd, iLine};
    }
    strLine.append(pieces[0]);
    SetLine(iLine, strLine);
    int iMore = static_cast<int>(pieces.size()) - 1;
    // All new lines are made in one call, which lets the store move its following lines once. They
    // start empty, and the loop and the last SetLine fill them.
    InsertLines(iLine + 1, iMore);
    for (int i = 1; i < iMore; ++i) SetLine(iLine + i, pieces[static_cast<size_t>(i)]);
    std::string strLast(pieces.back());
    int iEnd = static_cast<int>(strLast.size());
    strLast += strTail;
    SetLine(iLine + iMore, strLast);
    return {iEnd, iLine + iMore};
}

// Works out the length of the line that DeleteText would leave. With a maximum of 4096, joining
// the first 2500 bytes of one 3000-byte line to the last 2500 of another gives 5000 and is
// refused. A range that DeleteText ignores is allowed.
int CSourceDoc::CanDelete(CSourcePos first, CSourcePos last)
{
    int n = GetNumLines();
    if (first.line < 0 || first.line >= n || !(first < last)) return 1;
    int iFirstLen = static_cast<int>(LineView(first.line).size());
    int iLen = Clamp(first.col, iFirstLen);
    int iLongest = iFirstLen;
    if (last.line < n) {
        int iLastLen = static_cast<int>(LineView(last.line).size());
        iLongest = std::max(iLongest, iLastLen);
        if (last.col > iLastLen)
            iLen += last.line + 1 < n ? static_cast<int>(LineView(last.line + 1).size()) : 0;
        else
            iLen += iLastLen - std::max(last.col, 0);
    }
    // A line already longer than the maximum may still be shortened.
    return iLen <= m_iMaxLineLength || iLen <= iLongest;
}

int CSourceDoc::CanInsertChar(int iCol, int iLine, int fOverwrite)
{
    // The line must reach iCol and then hold one byte more, so with a maximum of 4096 the last
    // column allowed is 4095.
    if (iCol >= m_iMaxLineLength) return 0;
    if (!fOverwrite && iLine >= 0 && iLine < GetNumLines() && GetLineLength(iLine) >= m_iMaxLineLength) return 0;
    return 1;
}

// Checks each line that InsertText would make. In a line of 4000 bytes at column 1000, 100 bytes
// without a break would give 4100 and are refused at a maximum of 4096. With a break in the text,
// the 3000 bytes of tail count only towards the last new line.
int CSourceDoc::CanInsertText(int iCol, int iLine, std::string_view text)
{
    iCol = std::max(iCol, 0);
    if (iCol >= m_iMaxLineLength) return 0;
    int iLineLen = static_cast<int>(LineView(iLine).size());
    int iTail = iCol < iLineLen ? iLineLen - iCol : 0;
    std::vector<std::string_view> pieces = SplitAtBreaks(text);
    size_t iMax = static_cast<size_t>(m_iMaxLineLength);
    if (pieces.size() == 1) return static_cast<size_t>(iCol + iTail) + pieces[0].size() <= iMax;
    if (static_cast<size_t>(iCol) + pieces[0].size() > iMax) return 0;
    for (size_t i = 1; i + 1 < pieces.size(); ++i)
        if (pieces[i].size() > iMax) return 0;
    return pieces.back().size() + static_cast<size_t>(iTail) <= iMax;
}

// Takes over pOp in every case: it ends up in the undo list or is deleted, so the caller must not
// use it after the call.
int CSourceDoc::Execute(CSourceOp* pOp)
{
    if (!pOp) return 0;
    if (m_fReadOnly) {
        m_iLastError = kSrcErrReadOnly;
        delete pOp;
        return 0;
    }
    int fResult = pOp->Apply(this);
    if (fResult && m_fUndoRecording)
        AddUndo(pOp);
    else
        delete pOp;
    return fResult;
}

void CSourceDoc::AddUndo(CSourceOp* pOp)
{
    // A new operation drops those that were undone, since they no longer fit the text. With five
    // in the list and two undone the position is 2, and the last two are deleted.
    while (static_cast<int>(m_undoList.size()) > m_iUndoPos + 1) {
        delete m_undoList.back();
        m_undoList.pop_back();
    }
    m_undoList.push_back(pOp);
    m_iUndoPos = static_cast<int>(m_undoList.size()) - 1;
    // At the limit the oldest operation goes, and the position moves down with it to keep pointing
    // at the newest: the 257th leaves 256 with the position at 255.
    while (static_cast<int>(m_undoList.size()) > m_iMaxUndo) {
        delete m_undoList.front();
        m_undoList.pop_front();
        --m_iUndoPos;
    }
}

void CSourceDoc::ClearUndo()
{
    for (CSourceOp* pOp : m_undoList) delete pOp;
    m_undoList.clear();
    m_iUndoPos = -1;
}

void CSourceDoc::Undo()
{
    if (m_iUndoPos < 0) return;
    if (m_fReadOnly) {
        m_iLastError = kSrcErrReadOnly;
        return;
    }
    // The operation stays in the list for Redo; only the position moves back.
    m_undoList[static_cast<size_t>(m_iUndoPos)]->Revert(this);
    --m_iUndoPos;
}

void CSourceDoc::Redo()
{
    if (!fCanRedo()) return;
    if (m_fReadOnly) {
        m_iLastError = kSrcErrReadOnly;
        return;
    }
    ++m_iUndoPos;
    // Calls Apply directly and not Execute, which would add the operation a second time and drop
    // the ones still to be redone.
    m_undoList[static_cast<size_t>(m_iUndoPos)]->Apply(this);
}

// Reads the whole file into lines before the store is filled. The old text is gone once reading
// begins, so a failure during reading leaves one empty line, while a file that can't be opened
// leaves the text as it was.
int CSourceDoc::LoadFile(const char* pszPath)
{
    m_iLastError = kSrcErrNone;
    JnFileDesc file;
    // The mode that succeeds decides the document's read-only state: a file that opens only for
    // reading makes Execute, Undo and Redo refuse.
    if (file.fOpen(pszPath, "r+"))
        m_fReadOnly = 0;
    else if (file.fOpen(pszPath, "r"))
        m_fReadOnly = 1;
    else {
        m_iLastError = kSrcErrOpen;
        return 0;
    }
    struct stat st {};
    // A directory or a device may open for reading too; only regular files are loaded, and this is
    // settled before the old text is dropped.
    if (fstat(fileno(file.Handle()), &st) != 0 || !S_ISREG(st.st_mode)) {
        file.Close();
        m_iLastError = kSrcErrOpen;
        return 0;
    }
    ResetContents();
    SetModified(1);
    int fResult = 1;
    std::vector<std::string> lines;
    m_fCrLf = 0;
    try {
        std::string strPhys;
        bool fFirst = true, fAsked = false, fEndsWithBreak = false;
        size_t iMax = static_cast<size_t>(m_iMaxLineLength);
        while (file.fGetLine(strPhys)) {
            fEndsWithBreak = strPhys.back() == '\n';
            if (fEndsWithBreak) strPhys.pop_back();
            // The first line alone decides the break style. If it ends in CR LF, later lines lose
            // a CR before their LF and may also end in LF alone. If it ends in LF, a CR at the end
            // of a later line stays as part of its text.
            if (fFirst && fEndsWithBreak) m_fCrLf = !strPhys.empty() && strPhys.back() == '\r';
            fFirst = false;
            if (fEndsWithBreak && m_fCrLf && !strPhys.empty() && strPhys.back() == '\r') strPhys.pop_back();
            // The question is put once per file, at the first line that is too long. When
            // accepted, loading goes on, but the result is 0 with the split code, so callers must
            // look at the code to tell this from a failure.
            if (strPhys.size() > iMax && !fAsked) {
                fAsked = true;
                if (!AcceptLongLine()) {
                    file.Close();
                    ResetContents();
                    SetModified(0);
                    m_iLastError = kSrcErrLongRefused;
                    return 0;
                }
                m_iLastError = kSrcErrLongSplit;
                fResult = 0;
            }
            size_t iAt = 0;
            // Cuts a physical line into pieces of at most iMax bytes: 5000 bytes at a maximum of
            // 4096 give 4096 and 904. The body runs once even for an empty line, which must still
            // produce a line.
            do {
                std::string strPiece = strPhys.substr(iAt, iMax);
                // A read that begins with a NUL byte reads as empty text.
                if (!strPiece.empty() && strPiece[0] == '\0') throw CSourceException(2, kFileError);
                lines.push_back(std::move(strPiece));
                iAt += iMax;
            } while (iAt < strPhys.size());
        }
        if (file.fError()) throw CSourceException(2, kFileError);
        // A break at the end of the file is kept as an empty last line. SaveFile writes breaks
        // only between lines, so "a\n" becomes "a" and "" and is written back as "a\n".
        if (fEndsWithBreak) lines.emplace_back();
        if (!file.Close()) throw CSourceException(2, kFileError);
    } catch (const CSourceException&) {
        file.Close();
        ResetContents();
        SetModified(0);
        throw;
    }
    // An empty file gives no lines and keeps the one empty line from ResetContents.
    if (!lines.empty()) {
        DeleteLine(0, GetNumLines());
        InsertLines(0, static_cast<int>(lines.size()));
        for (size_t i = 0; i < lines.size(); ++i) SetLine(static_cast<int>(i), lines[i]);
    }
    SetModified(0);
    // The last line asked for lies past the end, so Relex can't stop early and lexes every line.
    Relex(0, GetNumLines());
    return fResult;
}

// Returns 0 when the file can't be opened or written to at all, and throws when writing or the
// final commit fails. The modified flag is cleared only after the commit.
int CSourceDoc::SaveFile(const char* pszPath)
{
    // The new content is renamed over the file: a file the user may not write is not replaced.
    if (!pszPath || (access(pszPath, F_OK) == 0 && access(pszPath, W_OK) != 0)) return 0;
    RyReplacingWriter writer(pszPath);
    if (!writer.fOpened()) return 0;
    const char* pszBreak = m_fCrLf ? "\r\n" : "\n";
    size_t iBreak = std::strlen(pszBreak);
    int n = GetNumLines();
    for (int i = 0; i < n; ++i) {
        std::string_view v = LineView(i);
        if ((!v.empty() && !writer.fWrite(v.data(), v.size())) || (i + 1 < n && !writer.fWrite(pszBreak, iBreak)))
            throw CSourceException(2, kFileError);
    }
    if (!writer.fCommit()) throw CSourceException(2, kFileError);
    SetModified(0);
    return 1;
}

namespace {

// Lower case of Windows-1252, for searches that ignore case.
unsigned char LowerByte(unsigned char c)
{
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
    // The capitals from 0xC0 to 0xDE lie 32 below their small letters, as 0xC9 does below 0xE9.
    // 0xD7 is the multiplication sign and has no case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
    if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 16);
    if (c == 0x9F) return 0xFF;
    return c;
}

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

bool MatchAt(std::string_view v, size_t i, std::string_view what, bool fCase)
{
    if (i + what.size() > v.size()) return false;
    for (size_t k = 0; k < what.size(); ++k) {
        auto a = static_cast<unsigned char>(v[i + k]);
        auto b = static_cast<unsigned char>(what[k]);
        if (a != b && (fCase || LowerByte(a) != LowerByte(b))) return false;
    }
    return true;
}

// Only white space and the ends of the line bound a word, so "foo" in "foo(1)" doesn't count as a
// whole word.
bool WholeWordAt(std::string_view v, size_t i, size_t n)
{
    return (i == 0 || IsWhite(v[i - 1])) && (i + n >= v.size() || IsWhite(v[i + n]));
}

} // namespace

int CSourceDoc::FindText(const CSourceSearch& search, CSourcePos* pFound)
{
    int n = GetNumLines();
    if (n <= 0) return 0;
    std::string_view what(search.pszText ? search.pszText : "",
                          search.pszText ? static_cast<size_t>(search.iLength) : 0);
    bool fCase = search.fMatchCase != 0;
    int iLine = std::clamp(search.iStartLine, 0, n - 1);
    bool fFirst = true;
    while (iLine >= 0 && iLine < n) {
        std::string_view v = LineView(iLine);
        // An empty search text matches at once, at the start position clamped into the text.
        if (what.empty()) {
            int iCol = fFirst       ? std::clamp(search.iStartCol, 0, static_cast<int>(v.size()))
                       : search.fUp ? static_cast<int>(v.size())
                                    : 0;
            if (pFound) *pFound = {iCol, iLine};
            return 1;
        }
        // Without this check the unsigned subtraction below would wrap around for a line shorter
        // than the search text.
        if (v.size() >= what.size()) {
            size_t iLast = v.size() - what.size();
            if (!search.fUp) {
                size_t i =
                    fFirst ? static_cast<size_t>(std::clamp(search.iStartCol, 0, static_cast<int>(v.size()))) : 0;
                for (; i <= iLast; ++i) {
                    if (MatchAt(v, i, what, fCase) && (!search.fWholeWord || WholeWordAt(v, i, what.size()))) {
                        if (pFound) *pFound = {static_cast<int>(i), iLine};
                        return 1;
                    }
                }
            } else {
                size_t iFrom = fFirst ? static_cast<size_t>(std::clamp(search.iStartCol, 0, static_cast<int>(v.size())))
                                      : v.size();
                // Counts down through 0 with an unsigned index: the test comes before the
                // decrement, hence the + 1. Searching "abcabc" for "abc" from column 2 tries 2, 1
                // and 0, and finds 0.
                for (size_t i = std::min(iFrom, iLast) + 1; i-- > 0;) {
                    if (MatchAt(v, i, what, fCase) && (!search.fWholeWord || WholeWordAt(v, i, what.size()))) {
                        if (pFound) *pFound = {static_cast<int>(i), iLine};
                        return 1;
                    }
                }
            }
        }
        // The start column applies to the first line only; the lines after it are searched from
        // their beginning, or from their end when going up.
        fFirst = false;
        iLine += search.fUp ? -1 : 1;
    }
    return 0;
}
