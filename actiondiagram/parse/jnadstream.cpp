// The token stream, its passes, the scanner and the sort orders of variable names.
#include "actiondiagram/parse/jnadstream.h"

#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/project/adreport.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjresolve.h"
#include "resources/ids/adstream.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rytext.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <utility>

namespace {
constexpr const char* kSource = "Src\\Parse\\Adstream";
// The characters of the text that messages show.
constexpr size_t kShortText = 30;

// The name form of a sort order: class, owner, sub-class and library prefix.
const char* pszFormName(RyVariable* pVariable, unsigned iOrder)
{
    // Each bit of the order switches one part of the name on: order 10 is 8 + 2 and calls
    // pszFullName(1, 1, 0, 0), order 13 is 8 + 4 + 1 and calls pszFullName(1, 0, 1, 1).
    return pVariable->pszFullName(iOrder & 8 ? 1 : 0, iOrder & 2 ? 1 : 0, iOrder & 4 ? 1 : 0, iOrder & 1 ? 1 : 0);
}

// 0 for equal names, 1 when the first is smaller ignoring case, -1 when it is greater.
template <unsigned N> int iCompareOrder(void* pA, void* pB)
{
    // The first name is copied before the second is asked for, so the two returned pointers need
    // not be valid at the same time.
    const RyString strA(pszFormName(static_cast<RyVariable*>(pA), N));
    const int iCompare = strA.CompareNoCase(pszFormName(static_cast<RyVariable*>(pB), N));
    // The sign is turned round to sort downwards: "AB" against "ABC" gives 1, which puts the
    // longer name ahead.
    return iCompare < 0 ? 1 : iCompare > 0 ? -1 : 0;
}

// A comparator gets only the two elements, so the order has to be built into the function itself:
// one instance for each value from 0 to 15, found in the table under its own number.
template <unsigned... N> constexpr std::array<JnCompareFn, 16> MakeComparators(std::integer_sequence<unsigned, N...>)
{
    return {&iCompareOrder<N>...};
}
constexpr std::array<JnCompareFn, 16> kComparators = MakeComparators(std::make_integer_sequence<unsigned, 16>{});

// The order whose name form a list is matched by: list i is matched with the opposite
// owner flag of its index, so it is sorted by that form, which keeps a longer name ahead
// of every name that is a prefix of it whatever the owners are.
unsigned iMatchOrder(int iList) { return static_cast<unsigned>(iList) ^ 2u; }

// Folding replaces byte by byte, so a length found in the folded text also holds in the original.
std::string Folded(const char* psz, size_t n)
{
    std::string str(psz, n);
    for (char& c : str) c = static_cast<char>(RyCharUpper(static_cast<unsigned char>(c)));
    return str;
}

// Builds one list's lookup data at its first use and then keeps it until Clear. List 15 is the
// source: fVariablePass fills it, and the other fifteen start as copies of it.
void PrepareList(JnADVariableLists& lists, int i)
{
    if (lists.fSorted[i]) return;
    if (i < 15) {
        lists.lists[i].FlushElems();
        lists.lists[i].CopyContainer(lists.lists[15]);
    }
    // List 15 is sorted by order 13 and list 0 by order 2, the index with its owner bit flipped;
    // the names below must use the same form.
    SortVariables(&lists.lists[i], iMatchOrder(i));
    lists.names[i].clear();
    lists.index[i].clear();
    lists.lengths[i].clear();
    for (RyVariable* p : lists.lists[i]) {
        const std::string& strName = lists.names[i].emplace_back(pszFormName(p, iMatchOrder(i)));
        // An empty name would match everywhere with length 0, so it gets no index entry.
        if (strName.empty()) continue;
        // A name already in the index keeps its variable, so of names that differ only in case the
        // first in sort order is found.
        lists.index[i].emplace(Folded(strName.data(), strName.size()), p);
        lists.lengths[i].push_back(strName.size());
    }
    // Sorted downwards so that the longest name is tried first, and sorted before unique, which
    // removes only neighbours: 5, 3, 5, 8 becomes 8, 5, 3.
    std::sort(lists.lengths[i].begin(), lists.lengths[i].end(), std::greater<size_t>());
    lists.lengths[i].erase(std::unique(lists.lengths[i].begin(), lists.lengths[i].end()), lists.lengths[i].end());
    lists.fSorted[i] = 1;
}

// Whether a variable's name may begin at the place: not inside a reference.
int fMayNameVariable(const std::string& strText, size_t iPos)
{
    // Looks back from the place itself to the nearest sign. After "=" or ">" a name may begin;
    // after a single "<" the place lies in a reference, so the F of "<Fld>" is refused; after "<<"
    // it is allowed. With no sign at all the answer is yes. Counting down from iPos + 1 lets the
    // unsigned index reach 0 without wrapping.
    for (size_t i = iPos + 1; i-- > 0;) {
        const char c = strText[i];
        if (c == '=' || c == '>') return 1;
        if (c == '<') return i > 0 && strText[i - 1] == '<';
    }
    return 1;
}

// The length of the variable's name that begins the text, ignoring case; of the names that
// do, the first by the lists' order from list 15 down, which in a list is the longest (the
// first variable of that name); 0 when none does. Each list is looked up by the text's
// beginnings of its names' lengths, so the cost does not grow with the count of variables.
int iMatchVariable(JnADVariableLists& lists, const char* pszAt, RyVariable** ppVariable)
{
    // The folded beginning of the text is shared by all sixteen lists and made longer only when a
    // list has a longer name than those before.
    std::string strAt;
    for (int i = 15; i >= 0; --i) {
        PrepareList(lists, i);
        if (lists.lengths[i].empty()) continue;
        if (strAt.size() < lists.lengths[i].front()) {
            // Reads no further than the longest name or the end of the text, whichever comes
            // first.
            const size_t n = strnlen(pszAt, lists.lengths[i].front());
            if (strAt.size() < n) strAt = Folded(pszAt, n);
        }
        // With the names TOTAL and TOT, the text "total+1" is tried with 5 characters first, finds
        // TOTAL and returns 5. The first hit ends the search over all lists, so a short name in
        // list 15 wins over a longer one in list 14.
        for (size_t iLength : lists.lengths[i]) {
            if (iLength > strAt.size()) continue;
            const auto it = lists.index[i].find(strAt.substr(0, iLength));
            if (it == lists.index[i].end()) continue;
            if (ppVariable) *ppVariable = it->second;
            return static_cast<int>(iLength);
        }
    }
    return 0;
}

// The object of the name of the type, or null.
JnObj* pobjResolve(const std::string& strName, JnObjType* pType)
{
    if (!pType) return nullptr;
    JnContainer<JnObjType> types;
    types.AddToTail(pType);
    // The resolver takes a writable buffer, so it gets a copy; fReferencePass tries the same name
    // with several types and needs it unchanged.
    std::string strCopy(strName);
    return pobjJNResolveObjName(strCopy.data(), types, nullptr, 1, 0);
}

int fIsFieldOrAttribute(JnObj* pObj)
{
    JnObjType* pType = pObj ? pObj->pkGetObjType() : nullptr;
    return pType && (pType == pk_TYPE_Field || pType == pk_TYPE_Attribute);
}

// The stored scoped fields of the name, ignoring case, in the order of the type's objects.
void CollectScopedFields(const std::string& strName, JnContainer<JnObj>& out)
{
    // Walks all objects of the Field type, so the cost grows with the model and not with the text.
    if (!pk_TYPE_Field) return;
    pk_TYPE_Field->Objects().ForEach([&](JnObj* pObj) {
        if (pObj->pobjGetScope() && pObj->fIsStored() &&
            RyString(pObj->pszGetName()).CompareNoCase(strName.c_str()) == 0)
            out.AddToTail(pObj);
    });
}

} // namespace

JnADVariableLists::JnADVariableLists() = default;

// Goes through Clear so that the lists are emptied before the view is released, whatever the order
// of the members.
JnADVariableLists::~JnADVariableLists() { Clear(); }

void JnADVariableLists::Clear()
{
    for (int i = 0; i < 16; ++i) {
        lists[i].FlushElems();
        fSorted[i] = 0;
        names[i].clear();
        index[i].clear();
        lengths[i].clear();
    }
    pFunction = nullptr;
    pView.reset();
}

// Only orders 0 to 15 have a comparator; with any other value the list is left as it is.
void SortVariables(JnContainer<RyVariable>* pList, unsigned iOrder)
{
    if (!pList || iOrder > 15) return;
    SortContainer(*pList, kComparators[iOrder]);
}

// The length counts both brackets: "<Fld>" gives 5. "<=" gives 0, as does a bracket that is never
// closed or that meets another "<" or a blanked character first, so "<A<B>" is no reference at its
// start but is one from its second "<".
int iADReferenceLength(const char* pszText)
{
    if (!pszText || pszText[0] != '<' || !pszText[1] || pszText[1] == '=') return 0;
    for (int i = 1; pszText[i]; ++i) {
        if (pszText[i] == '>') return i + 1;
        if (pszText[i] == kADBlanked || pszText[i] == '<') return 0;
    }
    return 0;
}

// Finds the leftmost match, hands it out in strMatched and overwrites it in the text with as many
// blanked characters. Positions therefore stay those of the original text, and calling again with
// the same text yields the next match. The result is the position, or -1 for no match or unusable
// arguments.
int iScanText(int iMode, std::string& strText, const char* pszKeyword, std::string& strMatched,
              JnADVariableLists* pLists, RyVariable** ppVariable)
{
    strMatched.clear();
    if (ppVariable) *ppVariable = nullptr;
    // A keyword with a blanked character in it could match places already taken, and the loop in
    // KeywordPass would then not end.
    if (iMode == AD_SCAN_KEYWORD && (!pszKeyword || std::strchr(pszKeyword, kADBlanked))) return -1;
    if (iMode == AD_SCAN_VARIABLE && !pLists) return -1;
    for (size_t iPos = 0; iPos < strText.size(); ++iPos) {
        const char* pszAt = strText.c_str() + iPos;
        int iLength = 0;
        switch (iMode) {
        case AD_SCAN_REFERENCE: iLength = iADReferenceLength(pszAt); break;
        case AD_SCAN_KEYWORD: iLength = iBegin(pszAt, pszKeyword); break;
        case AD_SCAN_VARIABLE:
            if (fMayNameVariable(strText, iPos)) iLength = iMatchVariable(*pLists, pszAt, ppVariable);
            break;
        default: return -1;
        }
        // Only a match of at least one character goes on to be blanked, so each successful call
        // uses up text and the callers' loops come to an end.
        if (iLength <= 0) continue;
        strMatched.assign(strText, iPos, static_cast<size_t>(iLength));
        strText.replace(iPos, static_cast<size_t>(iLength), static_cast<size_t>(iLength), kADBlanked);
        return static_cast<int>(iPos);
    }
    return -1;
}

JnADStream::JnADStream() { Reset(); }

JnADStream::~JnADStream() { Reset(); }

void JnADStream::Reset()
{
    m_pFunction = nullptr;
    m_pStatement = nullptr;
    m_fOk = 0;
    m_strText.clear();
    m_strShort.clear();
    m_tokens.Clear(1);
}

// The order of the passes matters, as each blanks out what it took. Variables come first, so that
// a keyword's letters inside a variable's name are not read as a keyword; references come next, so
// that the names in brackets are not either; what no pass took is the error that RestCheck
// reports.
void JnADStream::Tokenize(const char* pszText, JnObj* pFunction, JnADBaseBlock* pStatement, JnADVariableLists* pLists)
{
    Reset();
    m_pFunction = pFunction;
    m_pStatement = pStatement;
    RY_ASSERT_AT(pszText && pFunction && pStatement, 71, return);
    // Set before the passes, which only ever clear it.
    m_fOk = 1;
    m_strText = pszText;
    m_strShort = m_strText.substr(0, kShortText);
    // When a name cannot be resolved the later passes are skipped, so the rest of the line is not
    // reported as well. The tokens found so far are still sorted.
    if (fVariablePass(pLists) && fReferencePass()) {
        KeywordPass();
        RestCheck();
    }
    SortTokens();
}

// The caller's list is appended to, and the result is its whole length, including what it held
// before. When a copy cannot be made the result is 0, but the earlier copies stay in the list.
int JnADStream::iCopyTokens(JnContainer<JnADToken>* pOut)
{
    RY_ASSERT(pOut, return 0);
    for (int i = 1; i <= m_tokens.iGetCount(); ++i) {
        JnADToken* pCopy = new (std::nothrow) JnADToken;
        RY_ASSERT_AT(pCopy, 103, return 0);
        pCopy->Copy(m_tokens[i]);
        pCopy->fCheck(m_pFunction, m_pStatement);
        pOut->AddToTail(pCopy);
    }
    return pOut->iGetLength();
}

JnADToken* JnADStream::pkAddToken(const char* pszName, int iKind, RyVariable* pVariable, JnObj* pObject, int iPos)
{
    // The limit clears m_fOk and gives null. The passes do not stop on that: the text is already
    // blanked, so their loops still run to the end.
    if (m_tokens.iGetCount() >= kTokens) {
        m_fOk = 0;
        fADErrorLog(m_pFunction, m_pStatement, kMsgExpressionTooLong, m_strShort.c_str());
        return nullptr;
    }
    JnADToken* pToken = new (std::nothrow) JnADToken;
    RY_ASSERT(pToken, m_fOk = 0; return nullptr);
    pToken->SetTo(iKind, pObject, nullptr);
    pToken->SetOwner(m_pFunction, m_pStatement, nullptr);
    if (pVariable) pToken->SetVariable(&pVariable->rKey());
    if (!pToken->fCheck(m_pFunction, m_pStatement)) {
        // The token is not in m_tokens yet, so nothing else would delete it.
        delete pToken;
        m_fOk = 0;
        fADErrorLog(m_pFunction, m_pStatement, kMsgNotFullObjectName, pszName);
        return nullptr;
    }
    // The position in the original text, which SortTokens orders by.
    pToken->riTextPos() = iPos;
    m_tokens.Add(pToken);
    return pToken;
}

int JnADStream::fVariablePass(JnADVariableLists* pShared)
{
    RY_ASSERT_AT(m_pFunction, 234, return 0);
    JnADVariableLists own;
    // With shared lists the sorted names serve one line after another; without them everything is
    // built for this call only.
    JnADVariableLists& lists = pShared ? *pShared : own;
    // Lists of the same function are used as they stand, so variables added to the store since
    // then are not seen until Clear.
    if (!lists.pView || lists.pFunction != m_pFunction) {
        lists.Clear();
        auto pView = std::make_unique<RyVariableStoreView>(m_pFunction);
        RyVariableStore* pStore = pView->pkGetStore();
        // On this return the lists are already cleared and have no view, so the next call builds
        // them anew.
        RY_ASSERT_AT(pStore, 240, return 0);
        pStore->GetValidVariables(lists.lists[15]);
        lists.pFunction = m_pFunction;
        // The view is kept beside the lists, so it lives as long as the variables they point to
        // are in use.
        lists.pView = std::move(pView);
    }
    std::string strName;
    RyVariable* pVariable = nullptr;
    for (int iPos; (iPos = iScanText(AD_SCAN_VARIABLE, m_strText, nullptr, strName, &lists, &pVariable)) >= 0;) {
        JnObj* pField = nullptr;
        const size_t iAfter = static_cast<size_t>(iPos) + strName.size();
        // A reference directly behind the name belongs to the variable: "X<Fld>" becomes one
        // token, while in "X <Fld>" the blank leaves the reference to fReferencePass. It is
        // blanked here so that it does not become a second token.
        if (const int iRef = iADReferenceLength(m_strText.c_str() + iAfter)) {
            const std::string strRef = m_strText.substr(iAfter, static_cast<size_t>(iRef));
            m_strText.replace(iAfter, static_cast<size_t>(iRef), static_cast<size_t>(iRef), kADBlanked);
            // Takes the brackets off: "<Fld>" has 5 characters, and the 3 from index 1 are "Fld".
            const std::string strInner = strRef.substr(1, strRef.size() - 2);
            pField = pobjResolve(strInner, pk_TYPE_Field);
            if (!pField) pField = pobjResolve(strInner, pk_TYPE_Attribute);
            if (!pField) {
                fADErrorLog(m_pFunction, m_pStatement, kMsgNotFullObjectName, strRef.c_str());
                m_fOk = 0;
                return 0;
            }
        }
        // The result is not needed here: a refused token has already been reported and has cleared
        // m_fOk.
        pkAddToken(strName.c_str(), AD_OPERAND, pVariable, pField, iPos);
    }
    return 1;
}

int JnADStream::fReferencePass()
{
    std::string strRef;
    for (int iPos; (iPos = iScanText(AD_SCAN_REFERENCE, m_strText, nullptr, strRef, nullptr, nullptr)) >= 0;) {
        const std::string strInner = strRef.substr(1, strRef.size() - 2);
        // The word before the reference: from the last blanked character before it.
        size_t iWord = 0;
        if (iPos > 0) {
            // With a variable blanked at 0 to 2 and then " IS <Open>", the reference stands at 7.
            // The last blanked character before it is at 2, so the word is the 4 characters from
            // 3, trimmed to "IS".
            const size_t iBlank = m_strText.rfind(kADBlanked, static_cast<size_t>(iPos) - 1);
            if (iBlank != std::string::npos) iWord = iBlank + 1;
        }
        const std::string strWord = TrimBlanks(m_strText.substr(iWord, static_cast<size_t>(iPos) - iWord));
        // The first type that knows the name wins, so the order decides when a value, a state and
        // a field share one name. "IS" puts states first and "." puts fields first.
        std::array<JnObjType*, 4> order = {pk_TYPE_Value, pk_TYPE_State, pk_TYPE_Field, pk_TYPE_Attribute};
        if (strWord == "IS")
            order = {pk_TYPE_State, pk_TYPE_Value, pk_TYPE_Field, pk_TYPE_Attribute};
        else if (strWord == ".")
            order = {pk_TYPE_Field, pk_TYPE_Attribute, pk_TYPE_Value, pk_TYPE_State};
        JnObj* pObject = nullptr;
        for (JnObjType* pType : order)
            if ((pObject = pobjResolve(strInner, pType))) break;
        JnContainer<JnObj> fields;
        // Scoped fields of the same name are collected when the name gave a field or attribute, or
        // nothing at all; in the second case the first of them becomes the object. A value or a
        // state gets no alternatives.
        if (!pObject || fIsFieldOrAttribute(pObject)) {
            CollectScopedFields(strInner, fields);
            if (!pObject) pObject = fields.PeekHead();
        }
        if (!pObject) {
            fADErrorLog(m_pFunction, m_pStatement, kMsgNotFullObjectName, strInner.c_str());
            m_fOk = 0;
            return 0;
        }
        // The alternatives hold every scoped field found, which can include the token's own
        // object.
        if (JnADToken* pToken = pkAddToken(strRef.c_str(), AD_OPERAND, nullptr, pObject, iPos))
            for (JnObj* p : fields) pToken->rkGetAlternatives().AddToTail(p);
    }
    return 1;
}

void JnADStream::KeywordPass()
{
    // Without the tables no keyword is recognised, and RestCheck then reports any that the text
    // contains.
    if (!myTABLE) return;
    std::string strMatched;
    // The order of the tables decides between keywords that begin alike, because the one scanned
    // first takes its text everywhere before the next is tried.
    for (JnADTabToken* pType : myTABLE->rkGetTokens())
        for (const RyString& strKeyword : pType->rkGetValues())
            for (int iPos;
                 (iPos = iScanText(AD_SCAN_KEYWORD, m_strText, strKeyword, strMatched, nullptr, nullptr)) >= 0;)
                pkAddToken(strMatched.c_str(), pType->iGetNumber(), nullptr, nullptr, iPos);
}

void JnADStream::RestCheck()
{
    std::string strRest;
    // Collects what no pass has blanked, leaving out spaces, so the message shows separate
    // leftovers run together: "A" and "B" appear as "AB".
    for (char c : m_strText)
        if (c != ' ' && c != kADBlanked) strRest += c;
    if (strRest.empty()) return;
    m_fOk = 0;
    fADErrorLog(m_pFunction, m_pStatement, kMsgGeneralSyntaxError, strRest.c_str());
}

// The tokens were added pass by pass, variables before references before keywords; this puts them
// back into the order of the text.
void JnADStream::SortTokens()
{
    std::vector<JnADToken*> tokens;
    for (int i = 1; i <= m_tokens.iGetCount(); ++i) tokens.push_back(m_tokens[i]);
    std::stable_sort(tokens.begin(), tokens.end(),
                     [](JnADToken* a, JnADToken* b) { return a->riTextPos() < b->riTextPos(); });
    // Cleared with 0, unlike Reset, which passes 1: these same tokens are added again below and
    // must stay alive.
    m_tokens.Clear(0);
    for (JnADToken* p : tokens) m_tokens.Add(p);
}
