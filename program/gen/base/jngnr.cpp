// The generator base: construction, the line writer, the comment emitters, the header, the
// registry of generation objects and the sort by sequence key.
#include "program/gen/base/jngnr.h"
#include "program/gen/base/jngenstatus.h"
#include "program/gen/base/genbuildopts.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydbcs.h"
#include "platform/ryutil/ryfileutil.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnversion.h"
#include "winbase/error/errreport.h"
#include "resources/ids/generate.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {
constexpr const char* kSource = "Src\\Gen\\Genobj\\Jngnr";

// The marker that continues a quoted literal: a double quote, a line feed, a tab,
// "123454321", a tab, a line feed.
constexpr const char kMarker[] = "\"\n\t123454321\t\n";
// WriteLinePiece subtracts kMarkerLen from a position and steps over the marker by it, so the
// constant must match the marker's 14 characters.
static_assert(sizeof kMarker - 1 == JnGnr::kMarkerLen);

// The shared blanks the line buffer is widened with.
const std::string& Blanks()
{
    static const std::string str = [] {
        // Doubling starts from one blank, so the text ends at the first power of two that is not
        // below kLineBufLen. It is built once and shared by all generators.
        std::string s = " ";
        while (s.size() < static_cast<size_t>(JnGnr::kLineBufLen)) s += s;
        return s;
    }();
    return str;
}
} // namespace

RyFileSystem& JnGnrModelFileSystem()
{
    // Without an open local model the default file system serves, so a generator can be
    // constructed either way.
    JnLocalMdl* pMdl = JnAppLocalMdl();
    return pMdl ? pMdl->GetFileSystem() : RyDefaultFileSystem();
}

JnGnr::JnGnr(JnObj* pObj, JnQrySto* pQrySto, int iMargin)
    : m_genObj(pObj, pQrySto, 0), m_fileDesc(JnGnrModelFileSystem()), m_strLineBuf(std::string(kLineBufLen, ' ')),
      m_iRightMargin(iMargin), m_registry(kRegistryBuckets), m_pOut(&m_fileDesc), m_pfWriteFailed(&m_fOwnWriteFailed),
      m_pFs(&JnGnrModelFileSystem())
{
    // Inside a constructor this call runs the version of this class, even if a derived class has
    // its own. It also turns a margin of 0 into 255.
    Reset();
}

// A generator that writes into its owner's output. The output, its write-failure flag and the file
// system are shared by pointer, so the owner must outlive it; column, margin, line count and
// comment mode are copies taken now. m_fNoFile is 1 so that the destructor does not discard the
// owner's output.
JnGnr::JnGnr(JnGnr& rOwner)
    : m_genObj(rOwner.pobjGetRealObject(), nullptr, 0), m_fileDesc(JnGnrModelFileSystem()),
      m_strLineBuf(std::string(kLineBufLen, ' ')), m_iColumn(rOwner.m_iColumn), m_iRightMargin(rOwner.m_iRightMargin),
      m_lLineCount(rOwner.m_lLineCount), m_fCommentMode(rOwner.m_fCommentMode), m_fCommentOutput(1), m_fNoFile(1),
      m_registry(kRegistryBuckets), m_pOut(rOwner.m_pOut), m_pfWriteFailed(rOwner.m_pfWriteFailed), m_pFs(rOwner.m_pFs)
{
}

JnGnr::~JnGnr()
{
    JnHashWalk<JnGenObj> walk(m_registry);
    // The registry owns its objects: whatever went in through AddGenObj must come from new and
    // must not be deleted elsewhere.
    for (JnGenObj* p = walk.GetFirst(); p; p = walk.GetNext()) delete p;
    m_lineRecords.FlushData();
    m_pCurrentRecord = nullptr;
    if (!m_fNoFile) DiscardOutput();
    // Without a parameter file the name is ".lck" alone: no lock of the allocator, but a file
    // of the current folder that is not ours to remove.
    const RyString strLock = JnGenObj::GetNameAllocatorParmsLockFile();
    if (strLock.str() != ".lck") m_pFs->Remove(strLock.c_str());
}

// ---- Virtual operations. ----

char* JnGnr::pszGetFileName() { return m_genObj.pszGetFileName(m_szNameBuf); }

const char* JnGnr::pszGetDefaultExt() { return RyResText(0); }

JnObj* JnGnr::pobjGetRealObject() { return m_genObj.pobjGetRealObject(); }

const char* JnGnr::pszGetImplKey() { return nullptr; }

int JnGnr::Prepare() { return m_genObj.fCheckObject(); }

int JnGnr::GenerateBody()
{
    WriteHeader();
    return 1;
}

// Sets the counters and modes back, but leaves the registry and the line records alone. Comments
// are switched on, and a margin other than 0 is kept.
void JnGnr::Reset()
{
    m_iColumn = 0;
    m_lLineCount = 0;
    m_iWarningCount = 0;
    m_iErrorCount = 0;
    m_lSequenceKey = 0;
    m_lUnkeyedLines = 0;
    m_fCommentMode = 0;
    m_fNoFile = 0;
    m_fASCIILength = 0;
    m_fLineSplit = 0;
    m_pCurrentRecord = nullptr;
    m_fCommentOutput = 1;
    if (m_iRightMargin == 0) m_iRightMargin = 255;
}

void JnGnr::WriteTitleLine()
{
    char szName[256];
    char szImpl[256];
    PrintfComment("%s : %s", m_genObj.pszGetRealName(szName), pszGetImplName(szImpl));
}

void JnGnr::WriteRuleLine() { WriteFillLine('*'); }

void JnGnr::FilterText(RyString&) {}

JnVerb* JnGnr::pkGetFileNameVerb() { return m_genObj.pkGetFileNameVerb(); }

JnVerb* JnGnr::pkGetNameNameVerb() { return m_genObj.pkGetNameNameVerb(); }

JnVerb* JnGnr::pkGetImplNameVerb() { return m_genObj.pkGetImplNameVerb(); }

char* JnGnr::pszGetImplName(char* pszBuffer) { return m_genObj.pszGetImplName(pszBuffer); }

char* JnGnr::pszGetNameName(char* pszBuffer) { return m_genObj.pszGetNameName(pszBuffer); }

// ---- Writing. ----

void JnGnr::Emit(const char* p, int iCount)
{
    if (iCount <= 0) return;
    if (!m_pOut->fWrite(p, iCount)) NoteWriteFailed(m_pOut->iGetErrno());
    // The length of the current record grows with every byte sent here, blanks and line ends
    // included, because SortLines copies exactly that many bytes from the record's offset.
    if (m_pCurrentRecord) m_pCurrentRecord->lLength += iCount;
}

// Ends the line without starting the next one: no comment prefix is written, even in comment mode.
// The line feed still counts towards the record of the line it ends.
void JnGnr::EndLine()
{
    Emit("\n", 1);
    CountGenStatusLine();
    m_iColumn = 0;
}

int JnGnr::WriteAt(int iCol, const char* pszText)
{
    // Conversion and filter work on a copy, and before the text is broken into lines, so the
    // margin applies to what the filter leaves.
    RyString text(pszText);
    if (m_fASCIILength) text.SetEBCDIC();
    FilterText(text);
    WriteText(iCol, text, 0);
    return 0;
}

void JnGnr::Write(const char* pszText) { WriteAt(m_iColumn, pszText); }

void JnGnr::WriteText(int iCol, RyString& text, int iFrom)
{
    int iCount;
    // A piece may insert characters into the text behind the part it wrote, so the text is passed
    // by reference and the position advances by the returned count. Later pieces continue at the
    // current column, which may already stand behind a comment prefix; -1 says that the text is
    // used up.
    while ((iCount = WriteLinePiece(iCol, text, iFrom)) != -1) {
        iFrom += iCount;
        iCol = m_iColumn;
    }
}

int JnGnr::WriteLinePiece(int iCol, RyString& text, int iFrom)
{
    std::string& str = text.str();
    int iStart = iFrom;
    // 1. A column beyond the margin ends the line first.
    if (m_iColumn > m_iRightMargin) {
        int iOldColumn = m_iColumn;
        EndLine();
        // A caller that wanted to continue at the old column continues at the start of the new
        // line. A line feed at the front is skipped, since EndLine has just written one and a
        // second would leave an empty line.
        if (iCol == iOldColumn) {
            iCol = 0;
            if (iFrom < text.GetLength() && str[static_cast<size_t>(iFrom)] == '\n') iStart = iFrom + 1;
        }
    }
    // 2.
    iCol = std::min(iCol, m_iRightMargin);
    // A column to the left of the current one can be reached only on a new line: at column 30, a
    // text for column 4 ends the line and is then indented by 4.
    if (iCol < m_iColumn) EndLine();
    // 3. A line begins.
    if (m_iColumn == 0) {
        if (m_lSequenceKey != 0) {
            // The record is created before anything of the line is written, so its offset is the
            // line's first byte and its length starts at 0. The line number is taken before it is
            // counted up and later decides between equal keys.
            auto* pRecord = new JnGnrLineRecord{m_lSequenceKey, m_lLineCount, m_pOut->Where(), 0};
            m_lineRecords.AddToTail(pRecord);
            m_pCurrentRecord = pRecord;
        } else {
            // The current record is not cleared here, so a line without a key that follows a keyed
            // one lengthens that record and moves with it in SortLines.
            ++m_lUnkeyedLines;
        }
        ++m_lLineCount;
    }
    // 4.
    if (iCol > m_iColumn) {
        Emit(Blanks().data(), std::min(iCol - m_iColumn, static_cast<int>(Blanks().size())));
        m_iColumn = iCol;
    }
    // 5. The window.
    int w = m_iRightMargin - m_iColumn;
    // The window reaches 5 characters past the margin, so that the cut can see what follows it.
    // With margin 80 and column 10, w is 70 and the window up to 75 characters.
    RyString window = text.Mid(iStart, w + 5);
    // 6. The piece.
    int pos = -1;
    RyString piece;
    // A text that fills its line up to the margin and ends it there is whole: its line end is
    // no overflow to break before.
    const int fEndsAtMargin = w >= 1 && window.GetLength() > w && window.str()[static_cast<size_t>(w)] == '\n';
    if (m_fLineSplit) {
        piece = window.LineSplit(fEndsAtMargin ? w + 1 : w, pos);
    } else if (fEndsAtMargin && window.str().find('\n') == static_cast<size_t>(w)) {
        // The line feed belongs to the piece, so step 9 adds none. The position is -1 when the
        // window shows nothing behind it, which ends the loop in WriteText.
        piece = window.Mid(0, w + 1);
        pos = w + 1 < window.GetLength() ? w + 1 : -1;
    } else {
        int n = w;
        // A lead byte in the last place before the margin would be parted from its second byte, so
        // the piece is made one byte shorter. A lead byte one place earlier shortens it too.
        if (window.GetLength() >= w && w >= 1 &&
            (RyIsLeadByte(window.str()[static_cast<size_t>(w - 1)]) ||
             (w >= 2 && RyIsLeadByte(window.str()[static_cast<size_t>(w - 2)]))))
            n = w - 1;
        else if (m_iColumn == m_iRightMargin)
            n = 1;
        piece = window.LineChop2(n, pos, m_iRightMargin);
    }
    // 7. A literal cut at the margin. A next position past the window's width can only be
    // the cut operation's signal.
    bool fMarker = pos != -1 && pos >= w + 12;
    if (fMarker) {
        // The signal is the real position plus the marker's length: with w 60, a position of 73
        // reaches the limit of 72 and means a cut at 59.
        pos -= kMarkerLen;
        if (m_fCLiterals) {
            // The literal closes on this line and opens again on the next.
            piece += '"';
            // The quote goes in exactly at the cut, where the next piece starts, so the next line
            // opens with it. C and C++ join the two adjacent literals again.
            str.insert(static_cast<size_t>(iStart + pos), 1, '"');
        } else {
            str.insert(static_cast<size_t>(iStart + pos), kMarker);
        }
    }
    // 8.
    bool fHasLineFeed = piece.Find('\n') >= 0;
    if (!piece.IsEmpty()) Emit(piece.c_str(), piece.GetLength());
    if (m_iColumn == m_iRightMargin)
        m_iColumn = 0;
    else
        m_iColumn += piece.GetLength();
    // 9. The line ends.
    if (pos != -1 || fHasLineFeed) {
        // A piece that brought its own line feed gets no second one, but the line is counted in
        // both cases.
        if (!fHasLineFeed) Emit("\n", 1);
        CountGenStatusLine();
        m_iColumn = 0;
        // The rest of a broken comment would otherwise stand in the generated source as code.
        if (m_fCommentMode) WriteCommentPrefix();
    }
    // 10.
    if (fMarker && !m_fCLiterals && !window.IsEmpty()) {
        char c = window.str()[0];
        size_t iAt = static_cast<size_t>(iStart);
        if (iAt < str.size() && str[iAt] == '"' && str[iAt] != c &&
            (iAt + kMarkerLen >= str.size() || str[iAt + kMarkerLen] != c))
            str.insert(iAt, 1, c);
    }
    // 11. Relative to iFrom, as the caller adds it.
    return pos == -1 ? -1 : pos + (iStart - iFrom);
}

// Formats into the shared line buffer and returns a pointer into it. The next call overwrites the
// result, so callers copy it into a string before they write.
const char* JnGnr::pszFormat(const char* pszFmt, va_list args)
{
    va_list again;
    va_copy(again, args);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // This pass only measures. It consumes its argument list, hence the copy; args itself stays
    // fresh for the real formatting below.
    int n = std::vsnprintf(nullptr, 0, pszFmt ? pszFmt : "", again);
#pragma GCC diagnostic pop
    va_end(again);
    std::string& buf = m_strLineBuf.str();
    // The formatter of positional placeholders works within its own bound.
    constexpr int kFormatterLen = 4096;
    // Any "!" in the format counts as a positional placeholder. The measured length says nothing
    // reliable then, so the buffer gets at least 4096 characters.
    bool fPositional = pszFmt && std::strchr(pszFmt, '!');
    size_t nNeed = static_cast<size_t>(std::max(n + 1, fPositional ? kFormatterLen : 1));
    while (buf.size() < nNeed) buf += Blanks();
    // A text of 4096 characters or more without "!" goes to the standard formatter, which is given
    // the true buffer size: 5000 characters need a buffer of at least 5001.
    if (fPositional || n < kFormatterLen) {
        int iLen = NLvsprintf(buf.data(), pszFmt, args);
        buf[static_cast<size_t>(iLen)] = '\0';
    } else {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        std::vsnprintf(buf.data(), buf.size(), pszFmt, args);
#pragma GCC diagnostic pop
    }
    return buf.c_str();
}

void JnGnr::PrintfAt(int iCol, const char* pszFmt, ...)
{
    va_list args;
    va_start(args, pszFmt);
    std::string str = pszFormat(pszFmt, args);
    va_end(args);
    WriteAt(iCol, str.c_str());
}

void JnGnr::Printf(const char* pszFmt, ...)
{
    va_list args;
    va_start(args, pszFmt);
    std::string str = pszFormat(pszFmt, args);
    va_end(args);
    Write(str.c_str());
}

namespace {
// The lines of a text, split at carriage returns and line feeds, empty ones dropped.
std::vector<std::string> CommentLines(const std::string& str)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : str) {
        if (c == '\r' || c == '\n') {
            // Dropping empty lines also makes CR LF count as one break: "a", CR LF, LF, "b" gives
            // two lines.
            if (!line.empty()) lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}
} // namespace

void JnGnr::WriteCommentText(const std::string& str)
{
    // A comment starts on a line of its own, so a line still open is ended first.
    if (m_iColumn != 0) EndLine();
    for (const std::string& line : CommentLines(str)) {
        WriteCommentPrefix();
        int fOld = m_fCommentMode;
        // Comment mode is on just for the text, so that an overlong line continues behind a new
        // prefix. It is restored before the line feed is written, since a line end in comment mode
        // would put a prefix on the following line.
        m_fCommentMode = 1;
        Write(line.c_str());
        m_fCommentMode = fOld;
        Write("\n");
    }
}

void JnGnr::PrintfComment(const char* pszFmt, ...)
{
    if (!m_fCommentOutput) return;
    va_list args;
    va_start(args, pszFmt);
    std::string str = pszFormat(pszFmt, args);
    va_end(args);
    WriteCommentText(str);
}

void JnGnr::WriteReportComment(const std::string& strText)
{
    // A message may come while no output is open; it then leaves no comment, but fReportV still
    // logs and counts it.
    if (!fIsOutputOpen()) return;
    WriteCommentPrefix();
    Write("\n");
    // Of the block, only the text is tested here against m_fCommentOutput; the line ends around it
    // are written either way.
    if (m_fCommentOutput) WriteCommentText(strText);
    WriteCommentPrefix();
    Write("\n");
}

int JnGnr::fReportV(const JnGnrReport& how, int iMsgId, va_list args)
{
    va_list copy;
    // The arguments are needed once for the comment and once for the log, and each use consumes a
    // list, so each gets its own copy.
    va_copy(copy, args);
    const std::string strText = std::string(how.pszPrefix) + pszFormat(RyResText(iMsgId), copy);
    va_end(copy);
    WriteReportComment(strText);
    int fOk = 1;
    if (how.fLog) {
        // Under its own id, so that the log shows its code and severity.
        va_copy(copy, args);
        fOk = fJnReportV(how.pObj, how.pStatement, iMsgId, 0, copy);
        va_end(copy);
    }
    // Without fLog, fOk stays 1, so kByLog then counts no error. With it, the result of the log
    // decides.
    const int fError = how.eCount == JnGnrCount::kError || (how.eCount == JnGnrCount::kByLog && !fOk);
    if (fError)
        CountError();
    else if (how.eCount == JnGnrCount::kWarning)
        CountWarning();
    // A warning still returns 1; the result is 0 only when an error was counted.
    return !fError;
}

void JnGnr::PrintfCommentBanner(char cFill, const char* pszFmt, ...)
{
    if (!m_fCommentOutput) return;
    va_list args;
    va_start(args, pszFmt);
    std::string str = pszFormat(pszFmt, args);
    va_end(args);
    if (str.size() > 4095) str.resize(4095);
    WriteCommentPrefix();
    Write("\n");
    WriteFillLine(cFill);
    WriteCommentText(str);
    WriteFillLine(cFill);
}

void JnGnr::PrintfCommentBox(const char* pszFmt, ...)
{
    if (!m_fCommentOutput) return;
    va_list args;
    va_start(args, pszFmt);
    std::string str = pszFormat(pszFmt, args);
    va_end(args);
    if (str.size() > 4095) str.resize(4095);
    Write("\n");
    WriteRuleLine();
    WriteCommentText(str);
    WriteRuleLine();
    Write("\n");
}

void JnGnr::WriteFillLine(char cFill)
{
    if (!m_fCommentOutput) return;
    WriteCommentPrefix();
    // Behind the prefix there may be no room left. Without this return a negative width would
    // become a huge size in the cast below.
    if (m_iColumn >= m_iRightMargin) return;
    // The fill takes up what the prefix leaves, at most 255 characters: margin 72 and a prefix of
    // 3 give 69. No line end is asked for here; what is written next has to start the new line.
    std::string fill(static_cast<size_t>(std::min(m_iRightMargin - m_iColumn, 255)), cFill);
    int fOld = m_fCommentMode;
    m_fCommentMode = 1;
    Write(fill.c_str());
    m_fCommentMode = fOld;
}

void JnGnr::WriteDescription(JnGenObj* pGenObj)
{
    if (!m_fCommentOutput || !pGenObj) return;
    JnLargeProperty* pProp = pGenObj->pkGetLargeProperty(LP_NARRATIVE);
    // The text comes as an array the caller must free, which the unique_ptr does on every return.
    std::unique_ptr<char[]> pText(pProp ? pProp->pszGetText() : nullptr);
    if (!pText || !*pText.get()) return;
    std::string str = pText.get();
    // Line feeds stay and divide the comment. An empty line made of CR LF becomes a single blank,
    // so CommentLines keeps it instead of dropping it.
    std::replace(str.begin(), str.end(), '\r', ' ');
    std::replace(str.begin(), str.end(), '\t', ' ');
    PrintfComment("%s", RyResText(kTxtGenDescription));
    // The description is passed as an argument and not as the format, so a percent sign or "!" in
    // it is plain text.
    PrintfComment("%s", str.c_str());
    WriteCommentPrefix();
    Write("\n");
}

void JnGnr::WriteHeader()
{
    // The header is written whatever the options say; the build option takes effect for comments
    // at the end of this method.
    m_fCommentOutput = 1;
    WriteRuleLine();
    WriteCommentPrefix();
    Write("\n");
    WriteTitleLine();
    WriteCommentPrefix();
    Write("\n");
    WriteDescription(&m_genObj);
    WriteRuleLine();
    WriteCommentPrefix();
    Write("\n");
    // Any value other than exactly "1" leaves out this block, while the title and the description
    // above are still written.
    if (std::strcmp(pszGetBuildOption("Options", "GenerateHeader", "1").c_str(), "1") == 0) {
        RyString strVersion;
        PrintfComment(RyResText(kTxtGenHeaderGeneratedBy), RyGetVersionWithServicePackString(strVersion).c_str());
        char szDateTime[256];
        PrintfComment("%s", pszGenDateTime(szDateTime));
        JnLocalMdl* pMdl = JnAppLocalMdl();
        if (pMdl) {
            PrintfComment(RyResText(kTxtGenHeaderGroupModel), pMdl->JNModelPath());
            PrintfComment(RyResText(kTxtGenHeaderLocalModel), pMdl->ModelPath());
            PrintfComment(RyResText(kTxtGenHeaderUser), pMdl->UserName());
            PrintfComment(RyResText(kTxtGenHeaderVersion), NameVersion(pMdl->CurrentVersionId()));
            PrintfComment(RyResText(kTxtGenHeaderLevel), NameLevel(pMdl->CurrentLevelId()));
            PrintfComment(RyResText(kTxtGenHeaderVariant), NameFlavor(pMdl->CurrentFlavorId()));
            PrintfComment(RyResText(kTxtGenHeaderLanguage), NameLanguage(pMdl->CurrentLanguageId()));
        }
    }
    WriteCommentPrefix();
    Write("\n");
    WriteRuleLine();
    WriteCommentPrefix();
    Write("\n");
    JnBuildOptions* pOptions = pkGetBuildOptions();
    RY_ASSERT(pOptions, return);
    // From here on the build option decides whether comments are written, so a generator that
    // needs its header must write it before other comments.
    m_fCommentOutput = pOptions->fGenComments();
}

// ---- Registry. ----

void JnGnr::AddGenObj(JnGenObj* pGenObj)
{
    if (!pGenObj) return;
    JnObj* pReal = pGenObj->pobjGetRealObject();
    // The key is the surrogate of the real object, or 0 without one. The registry takes the object
    // over and the destructor deletes it.
    m_registry.Add(pGenObj, pReal ? pReal->surGetSurrogate() : 0);
}

JnGenObj* JnGnr::pkFindGenObj(JnObj* pObj)
{
    if (!pObj) return nullptr;
    LONG lKey = pObj->surGetSurrogate();
    JnHashWalk<JnGenObj> walk(m_registry);
    // Objects of different types can share a surrogate, so each entry under the key is also
    // compared by type. An entry without a query object does not match.
    for (JnGenObj* p = walk.Find(lKey); p; p = walk.GetNextEQ(lKey)) {
        JnQryObj* pQry = p->pkGetQueryObject();
        if (pQry && pQry->pkGetType() == pObj->pkGetObjType()) return p;
    }
    return nullptr;
}

JnGenObj* JnGnr::pkFindGenObj(JnQryObj* pQryObj)
{
    // A virtual query object is not looked up and gives null, like a null argument.
    if (!pQryObj || pQryObj->fIsVirtual()) return nullptr;
    return pkFindGenObj(pQryObj->pobjGetReal());
}

// ---- Sorting. ----

void JnGnr::SortLines()
{
    if (!fIsOutputOpen() || m_strTempPath.empty()) return;
    std::vector<JnGnrLineRecord*> records;
    for (JnGnrLineRecord* p : m_lineRecords) records.push_back(p);
    std::stable_sort(records.begin(), records.end(), [](const JnGnrLineRecord* a, const JnGnrLineRecord* b) {
        return a->lKey != b->lKey ? a->lKey < b->lKey : a->lLine < b->lLine;
    });
    JnFileDesc sorted(*m_pFs);
    std::string strTemplate = m_strOutputPath + kRyTempTail;
    if (!sorted.fOpenUnique(strTemplate) || !sorted.Handle() || !fRyLockTemp(fileno(sorted.Handle()))) {
        // The error number is saved first, because closing and removing the file may change errno.
        const int iErrno = sorted.iGetErrno() ? sorted.iGetErrno() : errno;
        sorted.Close();
        m_pFs->Remove(strTemplate.c_str());
        NoteWriteFailed(iErrno);
        return;
    }
    // The lines begun before the first keyed line keep their place at the head.
    LONG lHead = m_pOut->Where();
    // Starting from the end of the output, the smallest record offset marks the head: records at
    // 300 and 120 give a head of 120 bytes. With no records the whole output is head and is copied
    // as it stands.
    for (const JnGnrLineRecord* p : records) lHead = std::min<LONG>(lHead, p->lOffset);
    std::vector<char> buf;
    auto fCopy = [&](LONG lOffset, LONG lLength) {
        // The buffer only grows, so one allocation can serve many lines.
        buf.resize(std::max(buf.size(), static_cast<size_t>(lLength)));
        return m_pOut->fSeek(lOffset) && m_pOut->fRead(buf.data(), lLength) && sorted.fWrite(buf.data(), lLength);
    };
    // What is still buffered must reach the file before it is read back. After the first failed
    // step the remaining copies are skipped.
    int fOk = m_pOut->fFlush() && fCopy(0, lHead);
    for (const JnGnrLineRecord* p : records) fOk = fOk && fCopy(p->lOffset, p->lLength);
    // Close stands first so that it runs even after a failure. Its result counts too, since
    // buffered data may be written only at that point.
    fOk = sorted.Close() && fOk;
    if (!fOk) {
        m_pFs->Remove(strTemplate.c_str());
        NoteWriteFailed(sorted.iGetErrno() ? sorted.iGetErrno() : m_pOut->iGetErrno());
        return;
    }
    // The sorted file is the output from here on.
    m_pOut->Close();
    // The old file goes only after the sorted one is complete and closed. From here the sorted
    // file is the sole copy, so m_strTempPath must name it before it is reopened.
    m_pFs->Remove(m_strTempPath.c_str());
    m_strTempPath = strTemplate;
    // The lock taken through the other handle does not carry over to this one, so the reopened
    // file is locked again.
    if (!m_pOut->fOpen(m_strTempPath.c_str(), "r+b") || !fLockTemporary()) {
        NoteWriteFailed(m_pOut->iGetErrno());
        return;
    }
    // Further output is appended behind the sorted lines.
    m_pOut->fSeek(0, SEEK_END);
    // The offsets describe the old file and would be wrong in the new one. If more keyed lines
    // follow, a later sort treats everything sorted now as its head.
    m_lineRecords.FlushData();
    m_pCurrentRecord = nullptr;
}
