// The token stream: the text of one expression statement, as an imported action diagram
// text writes it, turned into the statement's tokens. Variables are found by their
// qualified names (longest name first), model objects as references in angle brackets, and
// operators and keywords by the texts of the statement tables; each recognised part is
// blanked in a working copy of the text, and whatever is left over is a syntax error.
#pragma once

#include "actiondiagram/project/dim.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rypool.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class JnObj;
class JnADBaseBlock;
class JnADToken;
class RyVariable;
class RyVariableStoreView;

// What the scanner looks for.
enum : int {
    AD_SCAN_REFERENCE = 1,
    AD_SCAN_KEYWORD = 2,
    AD_SCAN_VARIABLE = 4,
};

// The character that stands for a recognised character of the working text.
constexpr char kADBlanked = '\1';

// Sorts the variables by their full names in the name form of the order (bit 3 the class,
// bit 1 the owner, bit 2 the sub-class and bit 0 the library prefix), ignoring case, the
// greatest first, so that a name comes before every name that is a prefix of it. An order
// above 15 leaves the list as it is.
void SortVariables(JnContainer<RyVariable>* pList, unsigned iOrder);

// The sixteen lists of variables of one variable pass: list 15 holds the usable variables;
// each list is copied from it and sorted when the scanner first needs it. A caller may keep
// one across the statements of a function whose variables do not change meanwhile: the
// lists are made for the function and made again only for another. They keep the
// function's variable store in use while they hold its variables.
struct JnADVariableLists {
    JnADVariableLists();
    JnADVariableLists(const JnADVariableLists&) = delete;
    JnADVariableLists& operator=(const JnADVariableLists&) = delete;
    ~JnADVariableLists();

    JnContainer<RyVariable> lists[16];
    int fSorted[16] = {};
    // The name each variable of a sorted list is matched by, in the list's order.
    std::vector<std::string> names[16];
    // Each list's names upper-cased, each with the first variable of the name.
    std::unordered_map<std::string, RyVariable*> index[16];
    // The lengths of each list's names, the longest first, each once.
    std::vector<size_t> lengths[16];
    // The function the lists were made for, and the view that keeps its store.
    JnObj* pFunction = nullptr;
    std::unique_ptr<RyVariableStoreView> pView;

    // Empties the lists.
    void Clear();
};

// The length of the reference in angle brackets that begins the text, brackets included:
// a "<" not followed by the end or "=", up to the first ">" before any blanked character or
// further "<"; 0 when the text does not begin with one.
int iADReferenceLength(const char* pszText);

// Finds the first place of the text where the mode matches: a reference, the keyword, or a
// variable's name outside a reference (the variable is given out). The matched characters
// are given out whole and blanked in the text; the answer is their place, -1 when nothing
// matches (the text is unchanged and the matched text empty).
int iScanText(int iMode, std::string& strText, const char* pszKeyword, std::string& strMatched,
              JnADVariableLists* pLists, RyVariable** ppVariable);

class JnADStream : public JnClassCount {
public:
    // The most tokens a statement's text gives.
    static constexpr int kTokens = 100;

    JnADStream();
    JnADStream(const JnADStream&) = delete;
    JnADStream& operator=(const JnADStream&) = delete;
    ~JnADStream();

    // Forgets the function, the statement, the texts and the tokens.
    void Reset();
    // The tokens of the text for the statement of the function: the variable pass, then the
    // reference pass and the keyword pass while the passes before succeeded, then the check
    // of what is left; the tokens are in the order of their places in the text. Lists given
    // are used for the variable pass, and kept for the next statement of the function.
    void Tokenize(const char* pszText, JnObj* pFunction, JnADBaseBlock* pStatement,
                  JnADVariableLists* pLists = nullptr);
    // 1 while nothing went wrong; the tokens are to be used only then.
    int fIsOk() const { return m_fOk; }
    // Appends checked copies of the tokens; the container's length, 0 when a copy fails.
    int iCopyTokens(JnContainer<JnADToken>* pOut);

    int iGetTokenCount() const { return m_tokens.iGetCount(); }
    // 1-based.
    JnADToken* pkGetToken(int iIndex) const { return m_tokens[iIndex]; }
    // The working text, every recognised character blanked.
    const std::string& rkGetText() const { return m_strText; }

private:
    // A checked token of the kind, with the variable's key and the object, at the place;
    // null (and the ok flag cleared) when the tokens are full or the token fails its check.
    JnADToken* pkAddToken(const char* pszName, int iKind, RyVariable* pVariable, JnObj* pObject, int iPos);
    int fVariablePass(JnADVariableLists* pLists);
    int fReferencePass();
    void KeywordPass();
    void RestCheck();
    void SortTokens();

    int m_fOk = 0;
    std::string m_strText;
    std::string m_strShort;
    JnObj* m_pFunction = nullptr;
    JnADBaseBlock* m_pStatement = nullptr;
    Dim<JnADToken> m_tokens{kTokens};
};
