// The line lexer's scanning rules. Every step over text moves by whole characters, so the
// trail byte of a double-byte character never counts as a delimiter or an escape.
#include "platform/rysrcedit/csourcelex.h"

#include "platform/rysrcedit/csourcedoc.h"
#include "platform/ryutil/rydbcs.h"

#include <cstring>

namespace {

// Cuts one line of a document into adjacent, non-empty tokens and works out the state the line
// hands to the next one. A caller runs StartLine, then ScanToken until it returns kSrcTokEnd, then
// EndLine; stopping early would store the state of the place where scanning stopped. The state
// bits in m_wState let a comment, string or preprocessor line go on in a later token or line. The
// lexer keeps bare pointers into the document's text, so that text must stay in place until
// EndLine has run.
constexpr char kEmpty[] = "";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

} // namespace

// A lead byte that is the last byte of the line counts as one character, so a step cannot pass the
// line's end. The caller must have p before the end, since *p is read.
const char* CSourceLex::Next(const char* p) const { return RyIsLeadByte(*p) && p + 1 < m_pszLineEnd ? p + 2 : p + 1; }

bool CSourceLex::At(const char* p, const std::string& str) const
{
    // An empty delimiter matches nowhere, which is how a language without that kind of comment
    // switches the rule off. The size test keeps memcmp inside the line.
    return !str.empty() && static_cast<size_t>(m_pszLineEnd - p) >= str.size() &&
           std::memcmp(p, str.data(), str.size()) == 0;
}

const char* CSourceLex::Find(const char* p, const std::string& str) const
{
    for (; p < m_pszLineEnd; p = Next(p))
        if (At(p, str)) return p;
    return nullptr;
}

// From just after an opening quote to just after the closing one, or to the end of the line.
const char* CSourceLex::ScanQuoted(const char* p, char chQuote, bool& fClosed) const
{
    fClosed = false;
    while (p < m_pszLineEnd) {
        // The character after a backslash is skipped unseen, so \" does not close the string. A
        // backslash at the very end leaves the string open.
        if ((m_iOptions & kSrcLexEscapes) && *p == '\\') {
            p = Next(p);
            if (p < m_pszLineEnd) p = Next(p);
            continue;
        }
        if (*p == chQuote) {
            fClosed = true;
            return p + 1;
        }
        p = Next(p);
    }
    return m_pszLineEnd;
}

void CSourceLex::StartLine(CSourceDoc* pDoc, int iLine)
{
    m_pDoc = pDoc;
    m_iLine = iLine;
    std::string_view text = pDoc ? pDoc->LineView(iLine) : std::string_view();
    // An empty line still gets a non-null start, so ScanRules can tell it from a lexer that has
    // not been started.
    m_pszLineStart = text.empty() ? kEmpty : text.data();
    m_pszLineEnd = m_pszLineStart + text.size();
    m_pszPos = m_pszLineStart;
    m_iLastLength = 0;
    m_wState = 0;
    // Only the low byte of the previous line's state is taken over, the same part that EndLine
    // compares.
    if (pDoc && iLine > 0) m_wState |= static_cast<uint16_t>(pDoc->GetLineState(iLine - 1) & 0xFF);
}

int CSourceLex::ScanToken(int* piStart, int* piLength) { return ScanRules(piStart, piLength, false); }

// The carried state is tested before the first character, so text inside an open comment or string
// is not read as anything else. Each call moves on by at least one byte unless the line is used
// up.
int CSourceLex::ScanRules(int* piStart, int* piLength, bool fParamRefs)
{
    const char* p = m_pszPos;
    const char* pEnd = m_pszLineEnd;
    if (!p || p >= pEnd) {
        if (piStart) *piStart = p ? static_cast<int>(p - m_pszLineStart) : 0;
        if (piLength) *piLength = 0;
        m_iLastLength = 0;
        return kSrcTokEnd;
    }
    const char* pStart = p;
    int iKind;
    if ((m_wState & kSrcStateComment) || At(p, m_strBlockOpen)) {
        if (!(m_wState & kSrcStateComment)) {
            m_wState |= kSrcStateComment;
            p += m_strBlockOpen.size();
        }
        const char* pClose = Find(p, m_strBlockClose);
        if (pClose) {
            m_wState &= static_cast<uint16_t>(~kSrcStateComment);
            p = pClose + m_strBlockClose.size();
        } else {
            // The comment bit stays set here, and the next line begins inside the comment.
            p = pEnd;
        }
        iKind = kSrcTokComment;
    } else if (m_chString && ((m_wState & kSrcStateString) || *p == m_chString)) {
        if (!(m_wState & kSrcStateString)) {
            m_wState |= kSrcStateString;
            ++p;
        }
        bool fClosed;
        p = ScanQuoted(p, m_chString, fClosed);
        if (fClosed) m_wState &= static_cast<uint16_t>(~kSrcStateString);
        iKind = kSrcTokString;
    } else if (At(p, m_strLineComment)) {
        p = pEnd;
        iKind = kSrcTokComment;
    } else if ((m_iOptions & kSrcLexPreproc) &&
               ((m_wState & kSrcStatePreproc) || (!(m_wState & (kSrcStateComment | kSrcStateString)) && *p == '#'))) {
        // The bit outlives the token: after a comment or string has cut the directive in two, the
        // rest of the line is scanned as preprocessor text again.
        if (!(m_wState & kSrcStatePreproc)) {
            m_wState |= kSrcStatePreproc;
            ++p;
        }
        while (p < pEnd) {
            if (m_wState & kSrcStateString) {
                if ((m_iOptions & kSrcLexEscapes) && *p == '\\') {
                    p = Next(p);
                    if (p < pEnd) p = Next(p);
                } else if (*p == m_chString) {
                    m_wState &= static_cast<uint16_t>(~kSrcStateString);
                    ++p;
                } else {
                    p = Next(p);
                }
                continue;
            }
            // The comment becomes a token of its own on the next call.
            if (At(p, m_strBlockOpen) || At(p, m_strLineComment)) break;
            if (m_chString && *p == m_chString) {
                m_wState |= kSrcStateString;
                ++p;
                continue;
            }
            p = Next(p);
        }
        iKind = kSrcTokPreproc;
    } else if (fParamRefs && *p == '&') {
        ++p;
        if (p < pEnd && *p == '(' && !(m_wState & kSrcStateParamRef)) {
            ++p;
            m_wState |= kSrcStateParamRef;
            while (p < pEnd) {
                if (*p == ')') {
                    ++p;
                    m_wState &= static_cast<uint16_t>(~kSrcStateParamRef);
                    break;
                }
                p = Next(p);
            }
            iKind = kSrcTokParamRef;
        } else {
            m_wState &= static_cast<uint16_t>(~kSrcStateParamRef);
            iKind = kSrcTokSymbol;
        }
    } else if (IsSpace(*p)) {
        while (p < pEnd && IsSpace(*p)) ++p;
        iKind = kSrcTokSpace;
    } else if (IsLetter(*p)) {
        while (p < pEnd && (IsLetter(*p) || IsDigit(*p))) ++p;
        iKind = IsReservedWord(pStart, static_cast<int>(p - pStart)) ? kSrcTokReserved : kSrcTokIdent;
    } else if (IsDigit(*p)) {
        while (p < pEnd && IsDigit(*p)) ++p;
        bool fC = (m_iOptions & kSrcLexCNumbers) != 0;
        if (p < pEnd && *p == '.') {
            ++p;
            while (p < pEnd && IsDigit(*p)) ++p;
            if (fC) {
                if (p < pEnd && (*p == 'e' || *p == 'E')) {
                    const char* q = p + 1;
                    if (q < pEnd && (*q == '+' || *q == '-')) ++q;
                    // The exponent is taken only when a digit follows: 1.5e+3 is one token, while
                    // 2.5em gives 2.5 and then the identifier em.
                    if (q < pEnd && IsDigit(*q)) {
                        p = q;
                        while (p < pEnd && IsDigit(*p)) ++p;
                    }
                }
                if (p < pEnd && std::strchr("FLfl", *p)) ++p;
            }
            iKind = kSrcTokFloat;
        } else {
            if (fC && p < pEnd) {
                if (std::strchr("LUlu", *p)) {
                    ++p;
                } else if (*p == 'x') {
                    ++p;
                    while (p < pEnd && IsDigit(*p)) ++p;
                }
            }
            iKind = kSrcTokInteger;
        }
    } else if ((m_iOptions & kSrcLexCharLit) && *p == '\'') {
        bool fClosed;
        p = ScanQuoted(p + 1, '\'', fClosed);
        // Without a closing quote the rest of the line becomes a single symbol token.
        iKind = fClosed ? kSrcTokChar : kSrcTokSymbol;
    } else {
        p = Next(p);
        iKind = kSrcTokSymbol;
    }
    if (piStart) *piStart = static_cast<int>(pStart - m_pszLineStart);
    m_iLastLength = static_cast<int>(p - pStart);
    if (piLength) *piLength = m_iLastLength;
    m_pszPos = p;
    return iKind;
}

int CSourceLex::EndLine()
{
    if (!m_pDoc) return 0;
    bool fContinued = false;
    if (m_iOptions & kSrcLexContinuation) {
        // The last character other than white space, found walking forward by characters.
        const char* pLast = nullptr;
        for (const char* p = m_pszLineStart; p < m_pszLineEnd; p = Next(p))
            if (!IsSpace(*p)) pLast = p;
        fContinued = pLast && *pLast == '\\' && Next(pLast) == pLast + 1;
    }
    // Comments go on across any line end, but strings and preprocessor lines need the trailing
    // backslash. White space after that backslash does not matter.
    if (!fContinued) m_wState &= static_cast<uint16_t>(~(kSrcStateString | kSrcStatePreproc));
    CSourceDoc* pDoc = m_pDoc;
    m_pDoc = nullptr;
    // A result of 0 means the following line would start from the same state as before. Clearing
    // m_pDoc above makes a second call return 0 as well.
    if ((m_wState & 0xFF) == (pDoc->GetLineState(m_iLine) & 0xFF)) return 0;
    pDoc->SetLineState(m_iLine, m_wState);
    return 1;
}

void CSourceLex::SetComments(const char* pszBlockOpen, const char* pszBlockClose, const char* pszLineComment)
{
    m_strBlockOpen = pszBlockOpen ? pszBlockOpen : "";
    m_strBlockClose = pszBlockClose ? pszBlockClose : "";
    m_strLineComment = pszLineComment ? pszLineComment : "";
}
