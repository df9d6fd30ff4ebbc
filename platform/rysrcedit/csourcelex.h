// The line lexer of the source editor: cuts one line of a document into tokens of the kinds
// the token styles are indexed by, carrying a small state from line to line.
#pragma once

#include <cstdint>
#include <string>

class CSourceDoc;

// Token kinds.
enum : int {
    kSrcTokEnd = 0,
    kSrcTokSpace = 1,
    kSrcTokSymbol = 2,
    kSrcTokInteger = 3,
    kSrcTokFloat = 4,
    kSrcTokIdent = 5,
    kSrcTokString = 6,
    kSrcTokComment = 7,
    kSrcTokPreproc = 8,
    kSrcTokChar = 9,
    kSrcTokReserved = 10,
    kSrcTokParamRef = 32,
    kSrcTokBaseWord = 33,
};

// Options: what the language has.
inline constexpr int kSrcLexContinuation = 1; // a line ending in a backslash keeps its state
inline constexpr int kSrcLexPreproc = 2;      // preprocessor lines starting with '#'
inline constexpr int kSrcLexCNumbers = 4;     // exponents and suffix letters
inline constexpr int kSrcLexCharLit = 8;      // character literals in single quotes
inline constexpr int kSrcLexEscapes = 0x10;   // backslash escapes inside strings

// State bits.
inline constexpr uint16_t kSrcStateComment = 1;
inline constexpr uint16_t kSrcStateString = 2;
inline constexpr uint16_t kSrcStatePreproc = 4;
inline constexpr uint16_t kSrcStateParamRef = 0x10;

class CSourceLex {
public:
    CSourceLex() = default;
    virtual ~CSourceLex() = default;

    virtual void StartLine(CSourceDoc* pDoc, int iLine);
    // The next token's kind, its start offset in the line and its length; 0 at the end.
    virtual int ScanToken(int* piStart, int* piLength);
    // Ends the line; nonzero when its end state differs from the one stored for it.
    virtual int EndLine();
    virtual int IsReservedWord(const char*, int) { return 0; }

    uint16_t wGetState() const { return m_wState; }
    int iGetOptions() const { return m_iOptions; }

protected:
    // The scanning rules; fParamRefs adds the parameter references of the product's lexers.
    int ScanRules(int* piStart, int* piLength, bool fParamRefs);
    // The comment delimiters of the language (null: none).
    void SetComments(const char* pszBlockOpen, const char* pszBlockClose, const char* pszLineComment);

    std::string m_strBlockOpen;
    std::string m_strBlockClose;
    std::string m_strLineComment;
    char m_chString = 0;
    CSourceDoc* m_pDoc = nullptr;
    int m_iOptions = 0;
    int m_iLine = 0;
    uint16_t m_wState = 0;
    const char* m_pszLineStart = nullptr;
    const char* m_pszPos = nullptr;
    int m_iLastLength = 0;

private:
    const char* m_pszLineEnd = nullptr;

    const char* Next(const char* p) const;
    bool At(const char* p, const std::string& str) const;
    const char* Find(const char* p, const std::string& str) const;
    const char* ScanQuoted(const char* p, char chQuote, bool& fClosed) const;
};
