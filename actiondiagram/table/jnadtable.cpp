// The statement table: the readers of its table files (their bytes: docs/table-files.md) and
// its queries.
#include "actiondiagram/table/jnadtable.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/project/adproj.h"
#include "actiondiagram/project/adreport.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "resources/ids/actiondiagram.h"
#include "resources/ids/adtable.h"
#include "resources/ids/genobj.h"
#include "resources/ids/metadata.h"
#include "resources/ids/repository.h"
#include "resources/ids/variables.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
constexpr const char* kSource = "Src\\Adtable\\Adtable";
// The %255s widths in the sscanf formats below are this size less the terminating zero, so the two
// must change together.
constexpr int kLineSize = 256;
// iGetOperatorId returns this number for a name it does not know, and LoadOperatorTypes rejects a
// row whose operator comes back as it.
constexpr int kNoOperator = 226;
// Compared through unsigned char: where char is signed, the byte 0xAA reads as -86 and a plain
// comparison with 170 would fail.
constexpr unsigned char kOperationMarker = 0xAA;
constexpr char kValueMarker = 3;
constexpr char kSecondMarker = 2;
constexpr const char* kDelimiters = ":<>. ,/()";

JnApplication* App() { return static_cast<JnApplication*>(pk_APP); }
JnLocalMdl* LocalMdl() { return App() ? App()->pkLocalMdl : nullptr; }

// The fields of a table line are split at white space, so a blank inside a field is written '^':
// "Go^to" comes back as "Go to".
std::string Blanks(const char* psz)
{
    std::string str = psz;
    for (char& c : str)
        if (c == '^') c = ' ';
    return str;
}

// The normalisation of operation lines: control characters become blanks (except the
// tab and the two marker bytes), blank runs one blank, trailing white space cut.
void NormaliseOperationLine(char* psz)
{
    for (char* p = psz; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        // The two marker bytes must survive because pkParseOperation looks for them at the start
        // of the display field.
        if (c < 0x20 && c != '\t' && c != kValueMarker && c != kSecondMarker) *p = ' ';
    }
    comprs(psz, ' ');
    trancate(psz);
}

int fIsDelimiter(char c) { return c == '\0' || std::strchr(kDelimiters, c) != nullptr; }

// Whether the text begins with the keyword (case ignored) and a delimiter follows it.
int fBeginsWithKeyword(const char* pszText, const std::string& strKeyword)
{
    if (strKeyword.empty()) return 0;
    // n is also the index of the character after the keyword; the delimiter test there keeps
    // "CASEX" from matching "CASE".
    const int n = iBegin(pszText, strKeyword.c_str());
    return n && fIsDelimiter(pszText[n]);
}

// Whether the object is the type of the name (case ignored).
int fNamed(const std::string& strName, JnObj* pObj)
{
    return pObj && RyString(pObj->pszGetName()).CompareNoCase(strName.c_str()) == 0;
}

// The System object of the name in the open model's group model, or null.
JnObj* pobjFindSystem(const char* pszName)
{
    // Says nothing when the name is unknown; pkFindTableSystem is the variant that logs it.
    JnLocalMdl* pMdl = LocalMdl();
    return pMdl && pk_TYPE_System ? pk_TYPE_System->FindObject(pszName, nullptr, nullptr, pMdl->iGetGrpMdlId(), 0, 0)
                                  : nullptr;
}

// The field types whose System object a model makes with its first field of the kind.
int fIsMomentType(const char* pszName)
{
    for (int iText : {kTxtFldDate, kTxtFldTime, kTxtFldTimestamp})
        if (RyString(pszName).CompareNoCase(RyResText(iText)) == 0) return 1;
    return 0;
}

int CompareUpperKeywordsDescending(void* pA, void* pB)
{
    // Negated for a descending order, which pkFindInstructions needs for its early stop. It also
    // puts a longer keyword before one that is its beginning, so "MOVE ALL" is tried before
    // "MOVE".
    return -static_cast<JnADTabOperation*>(pA)->strUpperKeyword.CompareNoCase(
        static_cast<JnADTabOperation*>(pB)->strUpperKeyword);
}

// One parameter item: flags, a number, then a separator and the name.
int fParseParameter(const std::string& strItem, JnADTabParameter& param)
{
    // The flag letters may come in any order. "*G12=Last^name" sets fStar, then fW and fP for the
    // 'G', iNumber 12 and the name "Last name".
    size_t i = 0;
    for (; i < strItem.size(); ++i) {
        const char c = strItem[i];
        if (c == '*')
            param.fStar = 1;
        else if (c == 'N')
            param.fN = 1;
        else if (c == '$')
            param.fDollar = 1;
        else if (c == 'P')
            param.fP = 1;
        else if (c == 'R')
            param.fR = 1;
        else if (c == 'O')
            param.fO = 1;
        else
            break;
    }
    // At most one 'W' or 'G', directly before the digits; 'G' counts as 'W' and 'P' together. A
    // flag letter after it makes the item invalid, since a digit must follow.
    if (i < strItem.size() && (strItem[i] == 'W' || strItem[i] == 'G')) {
        param.fW = 1;
        if (strItem[i] == 'G') param.fP = 1;
        ++i;
    }
    const size_t iDigits = i;
    while (i < strItem.size() && strItem[i] >= '0' && strItem[i] <= '9') ++i;
    // A number is required, and nine digits at most keep it within a 32-bit int for atoi.
    if (i == iDigits || i - iDigits > 9) return 0;
    param.iNumber = std::atoi(strItem.substr(iDigits, i - iDigits).c_str());
    // The one character after the digits is skipped whatever it is. An item that ends with the
    // digits or with that character leaves the name empty.
    if (i + 1 < strItem.size()) param.strName = Blanks(strItem.c_str() + i + 1).c_str();
    return 1;
}
} // namespace

JnADTable* myTABLE = nullptr;

// Alternatives hang from their instruction and are not in the table's pNext chain, so the table's
// destructor reaches them through this one.
JnADTabOperation::~JnADTabOperation() { alternatives.FlushData(); }

int fReadTableLine(JnFileDesc& file, char* pszBuf, int iSize)
{
    // A larger buffer of the caller does not give longer lines: the limit stays at kLineSize.
    const int iMax = iSize < kLineSize ? iSize : kLineSize;
    while (file.fGets(pszBuf, iMax)) {
        const size_t n = std::strlen(pszBuf);
        // The table files are opened in binary mode, so the two bytes of the line end arrive with
        // the text and are cut here. A line of fewer than two bytes becomes empty.
        pszBuf[n < 2 ? 0 : n - 2] = '\0';
        comprs(pszBuf, ' ');
        // An empty line is not skipped: it is returned as a line, and the caller decides what to
        // do with it.
        if (pszBuf[0] == ';') continue;
        return !(pszBuf[0] == '@' && pszBuf[1] == '@');
    }
    return 0;
}

JnADTable::JnADTable(int fLoad)
{
    if (!fLoad) return;
    // The table is already current while Load runs. A table made with fLoad 0 leaves myTABLE as it
    // was.
    myTABLE = this;
    Load();
}

JnADTable::~JnADTable()
{
    m_operators.FlushData();
    m_operatorTypes.FlushData();
    m_tokens.FlushData();
    for (JnADTabOperation* p = m_pFirst; p;) {
        // The successor is read before the delete, as it is stored in the operation itself.
        JnADTabOperation* pNext = p->pNext;
        delete p;
        p = pNext;
    }
    // A newer table may have become current in the meantime; its pointer is left alone.
    if (myTABLE == this) myTABLE = nullptr;
}

// The order matters. Operator types need the operator numbers and the System objects, operations
// need the System objects for their return types, and the index and the alternatives need the
// finished operation list.
void JnADTable::Load()
{
    JnMetaData* pMeta = App() ? App()->pkMetaData : nullptr;
    auto read = [&](TabType eKind, void (JnADTable::*pfnRead)(JnFileDesc&)) {
        JnFileDesc file;
        // A table that cannot be opened is passed over and its part of the statement table stays
        // empty; the other files are still read.
        if (pMeta && pMeta->OpenTable(eKind, file, "rb")) (this->*pfnRead)(file);
    };
    read(TAB_OPERATORS, &JnADTable::LoadOperators);
    // These three steps look up or create things in the open model. Without one, the table has no
    // operator types and no library names, but tokens and operations are still read.
    if (LocalMdl()) {
        read(TAB_SYSTEM, &JnADTable::LoadSystemTypes);
        read(TAB_OBJECTS, &JnADTable::LoadOperatorTypes);
        LoadLibraryNames();
    }
    read(TAB_TOKENS, &JnADTable::LoadTokens);
    LoadVariableClasses();
    read(TAB_IOS, &JnADTable::LoadOperations);
    IndexOperations();
    read(TAB_IO_PARAMS, &JnADTable::LoadAlternatives);
    JnFileDesc states;
    if (pMeta && pMeta->OpenTable(TAB_STATEMENTS, states, "rb")) m_stateTable.fLoad(states);
    LoadVerbs();
}

void JnADTable::LoadOperators(JnFileDesc& file)
{
    char szLine[kLineSize];
    while (fReadTableLine(file, szLine, sizeof szLine)) {
        int iNumber = 0;
        char szName[kLineSize];
        // A malformed line is logged and reading goes on, as one operator line does not depend on
        // another.
        if (std::sscanf(szLine, "Operator %d %255s", &iNumber, szName) == 2)
            m_operators.Add(new JnADTabOperator(iNumber, szName));
        else
            fADErrorLog(nullptr, nullptr, kMsgOperatorTable, szLine);
    }
}

void JnADTable::LoadSystemTypes(JnFileDesc& file)
{
    JnLocalMdl* pMdl = LocalMdl();
    // The types the language needs are no change of the user's: a model opened and closed
    // again is not asked to be saved for them.
    const int fWasChanged = pMdl ? pMdl->fHasBeenChanged() : 0;
    char szLine[kLineSize];
    while (fReadTableLine(file, szLine, sizeof szLine)) {
        char szName[kLineSize];
        if (!pMdl || !pk_TYPE_System || std::sscanf(szLine, "Type %255s", szName) != 1) {
            fADErrorLog(nullptr, nullptr, kMsgSystemTypesTable, szLine);
            continue;
        }
        // A type the model already has is left as it is, so loading again over the same model
        // creates nothing new.
        if (!pk_TYPE_System->FindObject(szName, nullptr, nullptr, pMdl->iGetGrpMdlId(), 0, 0))
            pMdl->NewObject(szName, pk_TYPE_System, nullptr);
    }
    // The flag is cleared only if it was clear before; unsaved changes made earlier keep it set.
    if (pMdl && !fWasChanged) pMdl->ClearChanged();
}

void JnADTable::LoadOperatorTypes(JnFileDesc& file)
{
    char szLine[kLineSize];
    while (fReadTableLine(file, szLine, sizeof szLine)) {
        char asz[4][kLineSize];
        // The columns are left type, right type, result type and operator name; the name is last
        // in the row though iOperator comes before pResult in the record.
        const int n = std::sscanf(szLine, "%255s %255s %255s %255s", asz[0], asz[1], asz[2], asz[3]);
        JnObj* apTypes[3] = {};
        // A row with too few fields still has the types it does name checked, so their messages
        // appear before the one for the row.
        int fTypes = n == 4;
        for (int i = 0; i < 3 && i < n; ++i) {
            apTypes[i] = pobjFindSystem(asz[i]);
            // A model gets its System object of a date, a time or a timestamp with its first
            // field of the kind: the row waits for it by name.
            if (apTypes[i] || fIsMomentType(asz[i])) continue;
            fADErrorLog(nullptr, nullptr, kMsgUnknownSystemType, asz[i]);
            fTypes = 0;
        }
        // With fewer than four fields asz[3] was not filled, so it must not be looked up.
        const int iOperator = n == 4 ? iGetOperatorId(asz[3]) : kNoOperator;
        if (fTypes && iOperator != kNoOperator)
            m_operatorTypes.Add(
                new JnADTabOperatorType{apTypes[0], apTypes[1], iOperator, apTypes[2], asz[0], asz[1], asz[2]});
        else
            fADErrorLog(nullptr, nullptr, kMsgResultTypesTable, szLine);
    }
}

void JnADTable::LoadTokens(JnFileDesc& file)
{
    const char* pszPrefix = RyResText(kTxtValuesPrefix);
    const size_t nPrefix = std::strlen(pszPrefix);
    JnADTabToken* pToken = nullptr;
    char szLine[kLineSize];
    while (fReadTableLine(file, szLine, sizeof szLine)) {
        if (iBegin(szLine, pszPrefix)) {
            const size_t n = std::strlen(szLine);
            // The text lies between the prefix and the last character, which is dropped: with a
            // prefix of 8 characters a line of 14 gives the 5 characters from index 8. Empty
            // values, and values before the first token, are ignored.
            if (n > nPrefix + 1 && pToken) pToken->AddValue(std::string(szLine + nPrefix, n - nPrefix - 1).c_str());
            continue;
        }
        int iNumber = 0;
        char szName[kLineSize];
        if (std::sscanf(szLine, "%d %255s", &iNumber, szName) != 2) {
            fADErrorLog(nullptr, nullptr, kMsgTokensTable, szLine);
            // Reading on would hang the value lines that follow this row on the token before it.
            return;
        }
        pToken = AddToken(new JnADTabToken(szName, iNumber));
    }
}

// Reads nine fixed fields, then parameter items up to the end of the text. The stack is changed
// only after every check has passed, so a rejected line leaves the open group as it was.
JnADTabOperation* JnADTable::pkParseOperation(const char* pszText, std::vector<JnADTabOperation*>& stack)
{
    int iColumn1 = 0, fBody = 0, fSearch = 0, iLevel = 0, iCode = 0, iId = 0, nRead = 0;
    char szReturn[kLineSize], szDisplay[kLineSize], szKeyword[kLineSize];
    // %n is not counted in the result of sscanf, so a complete line gives 9; nRead then tells
    // where the parameters begin.
    if (std::sscanf(pszText, "%d %d %d %d %d %d %255s %255s %255s%n", &iColumn1, &fBody, &fSearch, &iLevel, &iCode,
                    &iId, szReturn, szDisplay, szKeyword, &nRead) < 9)
        return nullptr;
    // A level deeper than the open group, or below 1, has no parent to take.
    if (!iGetInstructionKind(iCode) || iLevel < 1 || static_cast<size_t>(iLevel - 1) > stack.size()) return nullptr;
    // Held by a unique_ptr until the end, so the return for a bad parameter frees the half-built
    // operation.
    auto pOp = std::make_unique<JnADTabOperation>();
    std::string strItem;
    // The loop also visits the terminating zero, which closes the last item. Several blanks or
    // commas in a row yield no empty item.
    for (const char* p = pszText + nRead;; ++p) {
        if (*p && *p != ' ' && *p != ',') {
            strItem += *p;
            continue;
        }
        if (!strItem.empty()) {
            JnADTabParameter param;
            if (!fParseParameter(strItem, param)) return nullptr;
            pOp->parameters.push_back(param);
            strItem.clear();
        }
        if (!*p) break;
    }
    pOp->iColumn1 = iColumn1;
    pOp->fHasBody = fBody;
    pOp->fKeywordSearch = fSearch;
    pOp->iLevel = iLevel;
    pOp->eBlockType = iGetInstructionKind(iCode);
    pOp->iId = iId;
    std::string strDisplay = Blanks(szDisplay);
    // The value marker is tested before the second marker, so a display text with both carries
    // them in that order. Both are removed from the text.
    if (!strDisplay.empty() && strDisplay[0] == kValueMarker) {
        pOp->fValue = 1;
        strDisplay.erase(0, 1);
    }
    if (!strDisplay.empty() && strDisplay[0] == kSecondMarker) {
        pOp->fSecondMarker = 1;
        strDisplay.erase(0, 1);
    }
    pOp->strDisplay = strDisplay.c_str();
    pOp->strKeyword = Blanks(szKeyword).c_str();
    // An unknown type name is logged by pkFindTableSystem, but the operation is kept with a null
    // return type.
    if (std::strcmp(szReturn, RyResText(kTxtNone)) != 0 && LocalMdl()) pOp->pReturnType = pkFindTableSystem(szReturn);
    pOp->fValid = 1;
    // stack[k] is the open operation of level k + 1. With three entries and a new level 2, the
    // stack is cut to one, stack[0] becomes the parent and the new operation becomes stack[1].
    stack.resize(iLevel - 1);
    pOp->pParent = iLevel > 1 ? stack[iLevel - 2] : nullptr;
    stack.push_back(pOp.get());
    // The caller owns the result, while the stack keeps a plain pointer to it: whoever deletes the
    // operation must take it off the stack too.
    return pOp.release();
}

void JnADTable::Append(JnADTabOperation* pOp)
{
    // The list keeps the order of reading, on which the queries that return the first match and
    // the group walk of pkFindSubOperation depend.
    pOp->pPrev = m_pLast;
    (m_pLast ? m_pLast->pNext : m_pFirst) = pOp;
    m_pLast = pOp;
}

// Writes each control state as an operation line and sends it through the normal parser. The lines
// have level 3, so the stack must hold at least two open levels when this is called.
void JnADTable::AddControlStates(std::vector<JnADTabOperation*>& stack)
{
    JnMetaData* pMeta = App() ? App()->pkMetaData : nullptr;
    if (!pMeta) return;
    for (JnControlState* pState : pMeta->ControlStates()) {
        std::string strName = std::string(pState->pszGetName()).substr(0, 255);
        // A blank would split the name into two fields; Blanks turns the '^' back when the line is
        // parsed.
        for (char& c : strName)
            if (c == ' ') c = '^';
        // Room for the name twice: two times 255 characters plus the numbers stay well below 768.
        char szText[3 * kLineSize];
        // The state with id 5 becomes operation 1905, with the keyword search flag set and the
        // value marker in front of its display name.
        std::snprintf(szText, sizeof szText, "0 0 1 3 14 %d <none> %c%s %s", pState->iGetID() + 1900, kValueMarker,
                      strName.c_str(), strName.c_str());
        if (JnADTabOperation* pOp = pkParseOperation(szText, stack)) {
            Append(pOp);
            // The token takes the same number as the operation, so pkFindToken finds it from a
            // parameter's number.
            m_controlStateTokens.push_back(
                std::make_unique<JnADTabToken>(pState->pszGetName(), static_cast<int32_t>(pState->iGetID() + 1900)));
        } else
            fADErrorLog(nullptr, nullptr, kMsgOperationsTable, szText);
    }
}

void JnADTable::LoadOperations(JnFileDesc& file)
{
    std::vector<JnADTabOperation*> stack;
    char szLine[kLineSize];
    while (fReadTableLine(file, szLine, sizeof szLine)) {
        // Lines without the marker byte are passed over without a message.
        if (static_cast<unsigned char>(szLine[0]) != kOperationMarker) continue;
        NormaliseOperationLine(szLine + 1);
        JnADTabOperation* pOp = pkParseOperation(szLine + 1, stack);
        if (!pOp) {
            fADErrorLog(nullptr, nullptr, kMsgOperationsTable, szLine + 1);
            continue;
        }
        Append(pOp);
        // The control states are appended directly behind operation 1900 and share its stack, so
        // they join its group before the next line of the file is read.
        if (pOp->iId == 1900) AddControlStates(stack);
    }
}

void JnADTable::LoadAlternatives(JnFileDesc& file)
{
    // The alternatives are grouped among themselves: the stack starts empty and holds no operation
    // of the main list.
    std::vector<JnADTabOperation*> stack;
    char szLine[kLineSize];
    while (fReadTableLine(file, szLine, sizeof szLine)) {
        if (static_cast<unsigned char>(szLine[0]) != kOperationMarker) continue;
        NormaliseOperationLine(szLine + 1);
        JnADTabOperation* pOp = pkParseOperation(szLine + 1, stack);
        // Unlike in LoadOperations, an invalid line is not logged here.
        if (!pOp) continue;
        // The lookup considers instructions only and takes the first with the id; a line whose id
        // belongs to another kind of block is dropped.
        if (JnADTabOperation* pInstruction = pkFindTabOperation(pOp->iId)) {
            pInstruction->alternatives.AddToTail(pOp);
        } else {
            // Dropped: no later line may take it as its parent.
            stack.pop_back();
            // After a dropped level 2 line the stack holds one entry, so a level 3 line that
            // follows is refused as well.
            delete pOp;
        }
    }
}

void JnADTable::IndexOperations()
{
    int aiCounters[17];
    // Counters start at -1 and are raised before use, so the first operation of a block type gets
    // variant 0.
    for (int& i : aiCounters) i = -1;
    // Both indexes are emptied first, so this can run again after the list has grown without
    // doubling entries.
    m_keywordHash.Empty();
    m_sortedInstructions.FlushElems();
    for (JnADTabOperation* p = m_pFirst; p; p = p->pNext) {
        // Block types 2002 to 2018 fall into slots 0 to 16; others get no hash entry. The key
        // holds the variant above the type: the second operation of type 2005 has the key 65536 +
        // 2005 = 67541.
        const int iSlot = p->eBlockType - 2002;
        if (iSlot >= 0 && iSlot < 17)
            m_keywordHash.Add(
                p, static_cast<LONG>((static_cast<uint32_t>(++aiCounters[iSlot]) << 16) | (p->eBlockType & 0xFFFF)));
        // The sorted list takes instructions marked for keyword search; the other block types are
        // found through the hash.
        if (p->eBlockType != BLK_INSTRUCTION || !p->fKeywordSearch) continue;
        char szUpper[kLineSize];
        std::snprintf(szUpper, sizeof szUpper, "%s", p->strKeyword.c_str());
        clear(szUpper);
        comprs(szUpper, ' ');
        trancate(szUpper);
        p->strUpperKeyword = RyStrUpper(szUpper).c_str();
        m_sortedInstructions.AddToTail(p);
    }
    SortContainer(m_sortedInstructions, CompareUpperKeywordsDescending);
}

JnADTabToken* JnADTable::pkFindToken(int iNumber) const
{
    // Tokens of the file come first: one with the same number hides a control state's token.
    for (JnADTabToken* pToken : m_tokens)
        if (pToken->iGetNumber() == iNumber) return pToken;
    for (const auto& pToken : m_controlStateTokens)
        if (pToken->iGetNumber() == iNumber) return pToken.get();
    return nullptr;
}

JnADTabToken* JnADTable::AddToken(JnADTabToken* pToken)
{
    m_tokens.Add(pToken);
    return pToken;
}

const char* JnADTable::pszGetTokenValues(int iNumber) const
{
    // The first token with the number decides. If it has no values the result is empty, even when
    // an older token with that number has some.
    for (JnADTabToken* pToken : m_tokens)
        if (pToken->iGetNumber() == iNumber)
            return pToken->rkGetValues().empty() ? "" : pToken->rkGetValues()[0].c_str();
    return "";
}

JnObj* JnADTable::pkFindTableSystem(const char* pszName)
{
    RY_ASSERT(pszName, return nullptr);
    JnObj* pSystem = pobjFindSystem(pszName);
    if (!pSystem) fADErrorLog(nullptr, nullptr, kMsgUnknownSystemType, pszName);
    return pSystem;
}

JnADTabOperation* JnADTable::pkFindTabOperation(int iId, JnContainer<JnADTabOperation>* pList) const
{
    for (JnADTabOperation* p = m_pFirst; p; p = p->pNext) {
        if (p->eBlockType != BLK_INSTRUCTION || p->iId != iId) continue;
        if (!pList) return p;
        pList->AddToTail(p);
    }
    // The head of the list is returned, so an entry the list held before the call would come back
    // instead of the first match. Pass an empty list when the result is used.
    return pList ? pList->PeekHead() : nullptr;
}

int JnADTable::iTabOperationColumn1(int iId) const
{
    const JnADTabOperation* p = pkFindTabOperation(iId);
    return p ? p->iColumn1 : 0;
}

int JnADTable::fTabOperationHasBody(int iId) const
{
    const JnADTabOperation* p = pkFindTabOperation(iId);
    // An unknown id counts as having a body, while iTabOperationColumn1 answers 0 for it.
    return p ? p->fHasBody : 1;
}

const char* JnADTable::pszGetInstructionName(int eBlockType, int iVariant) const
{
    const LONG lKey = static_cast<LONG>((static_cast<uint32_t>(iVariant) << 16) | (eBlockType & 0xFFFF));
    const JnADTabOperation* p = m_keywordHash.Find(lKey);
    // An unknown key gives the error text, not null, so a caller cannot tell a miss by the
    // pointer.
    return p ? p->strKeyword.c_str() : RyResText(kTxtError);
}

const char* JnADTable::pszGetOperationKeyword(int iId) const
{
    const JnADTabOperation* p = pkFindTabOperation(iId);
    return p ? p->strKeyword.c_str() : nullptr;
}

JnADTabOperation* JnADTable::pkFindBlockOperation(JnADBlock* pBlock) const
{
    if (!pBlock) return nullptr;
    const int eType = pBlock->eGetKind();
    // For blocks other than instructions the kind alone decides and the first line of that kind is
    // taken; an instruction must also match the op code.
    for (JnADTabOperation* p = m_pFirst; p; p = p->pNext)
        if (p->eBlockType == eType && (eType != BLK_INSTRUCTION || p->iId == pBlock->iGetOpCode())) return p;
    return nullptr;
}

JnADTabOperation* JnADTable::pkFindInstructions(const RyString& strUpper, JnContainer<JnADTabOperation>* pList) const
{
    // The comparison below is exact, so the text must already be in upper case.
    const char* pszText = strUpper.c_str();
    if (!*pszText) return nullptr;
    for (JnADTabOperation* p : m_sortedInstructions) {
        const char* pszKeyword = p->strUpperKeyword.c_str();
        const unsigned char cText = static_cast<unsigned char>(pszText[0]);
        const unsigned char cKey = static_cast<unsigned char>(pszKeyword[0]);
        // The keywords descend, so once their first character falls below that of the text no
        // later one can match. For a text beginning with 'I', those under 'S' are skipped and the
        // first under 'G' ends the search.
        if (cText > cKey) break;
        if (cText != cKey) continue;
        const size_t n = std::strlen(pszKeyword);
        if (std::strncmp(pszText, pszKeyword, n) != 0 || !fIsDelimiter(pszText[n])) continue;
        if (!pList) return p;
        pList->AddToTail(p);
    }
    // As in pkFindTabOperation, this is the head of the whole list, whatever it held before.
    return pList ? pList->PeekHead() : nullptr;
}

int JnADTable::fFindStatementKeyword(const RyString& strText, int eBlockType, int iVariant) const
{
    const LONG lKey = static_cast<LONG>((static_cast<uint32_t>(iVariant) << 16) | (eBlockType & 0xFFFF));
    // Tested first because pszGetInstructionName would answer with the error text, and a statement
    // beginning with that text would then match.
    if (!m_keywordHash.Find(lKey)) return 0;
    std::string strKeyword = pszGetInstructionName(eBlockType, iVariant);
    while (!strKeyword.empty() && strKeyword.back() == ' ') strKeyword.pop_back();
    return fBeginsWithKeyword(strText.c_str(), strKeyword);
}

void JnADTable::FindStatements(const RyString& strText, JnContainer<JnADTabOperation>* pList) const
{
    if (strText.IsEmpty() || !pList) return;
    // Instructions are added first; the statement forms below come after them in the list.
    pkFindInstructions(RyString(RyStrUpper(strText.c_str()).c_str()), pList);
    struct Form {
        int eBlockType;
        int iVariant;
        int iOnlyId;
    };
    // The forms are tried in this order and the first whose keyword matches ends the search. The
    // variant is the number IndexOperations counted for that block type, so it depends on the
    // order of the lines in the file.
    static const Form kForms[] = {
        {BLK_ASSIGNMENT, 0, 0},   {BLK_CONDITION, 0, 1005}, {BLK_CONDITION, 1, 1006}, {BLK_SEQUENCE, 0, 0},
        {BLK_PANELHANDLER, 0, 0}, {BLK_COMMENT, 0, 0},      {BLK_CASE, 0, 0},         {BLK_OTHERWISE, 0, 1007},
        {BLK_OTHERWISE, 1, 1008}, {BLK_FUNCTIONCALL, 0, 0}, {BLK_WHILE, 0, 0},        {BLK_EXITPOINT, 0, 0},
        {BLK_SUBROUTINE, 0, 0},
    };
    for (const Form& form : kForms) {
        if (!fFindStatementKeyword(strText, form.eBlockType, form.iVariant)) continue;
        // With iOnlyId 0 all operations of the block type are added; otherwise just those with
        // that id, which separates the two forms of a condition and of an otherwise.
        for (JnADTabOperation* p = m_pFirst; p; p = p->pNext)
            if (p->eBlockType == form.eBlockType && (!form.iOnlyId || p->iId == form.iOnlyId)) pList->AddToTail(p);
        return;
    }
}

JnADTabOperation* JnADTable::pkFindValueOperation(int iId) const
{
    for (JnADTabOperation* p = m_pFirst; p; p = p->pNext)
        if (p->fValue && p->iId == iId) return p;
    return nullptr;
}

JnADTabOperation* JnADTable::pkFindValueOperationByName(const char* pszName) const
{
    if (!pszName || !*pszName) return nullptr;
    for (JnADTabOperation* p = m_pFirst; p; p = p->pNext) {
        if (!p->fValue) continue;
        std::string strKeyword = p->strKeyword.c_str();
        // Works on a copy, so the stored keyword keeps its blanks. The copy is shortened in place
        // but its size() is not, which is why it is read through c_str() afterwards.
        comprs(strKeyword.data(), ' ');
        if (RyString(strKeyword.c_str()).CompareNoCase(pszName) == 0) return p;
    }
    return nullptr;
}

JnADTabOperation* JnADTable::pkFindSubOperation(const char* pszKeyword, int iId) const
{
    for (JnADTabOperation* p = m_pFirst; p; p = p->pNext) {
        if (p->iId != iId) continue;
        // Walks the group below p, which ends at another block type or at a level not deeper than
        // p's. For p at level 2, level 3 is compared, deeper levels are passed over, and the next
        // level 2 ends the walk.
        for (JnADTabOperation* q = p->pNext; q && q->eBlockType == p->eBlockType && q->iLevel > p->iLevel; q = q->pNext)
            if (q->iLevel == p->iLevel + 1 && q->strKeyword.CompareNoCase(pszKeyword) == 0) return q;
    }
    return nullptr;
}

int JnADTable::iGetOperatorId(const char* pszName) const
{
    RY_ASSERT(pszName, return kNoOperator);
    for (JnADTabOperator* p : m_operators)
        if (RyString(p->pszGetName()).CompareNoCase(pszName) == 0) return p->iGetNumber();
    fADErrorLog(nullptr, nullptr, kMsgUnknownOperator, pszName);
    return kNoOperator;
}

JnObj* JnADTable::pobjGetOperatorResultType(JnObj* pLeft, JnObj* pRight, int iOperator) const
{
    auto search = [&]() -> JnObj* {
        // Rows are compared by type name, because the stored objects may be null for a date, time
        // or timestamp. A null result object is looked up anew at each query, as the model may
        // have gained it since loading.
        for (JnADTabOperatorType* p : m_operatorTypes)
            if (p->iOperator == iOperator && fNamed(p->strLeft, pLeft) && fNamed(p->strRight, pRight))
                return p->pResult ? p->pResult : pobjFindSystem(p->strResult.c_str());
        return nullptr;
    };
    if (!iOperator) return nullptr;
    // Each operand shift happens once at most, so two rounds decide.
    for (int iRound = 0; iRound < 2; ++iRound) {
        switch (iOperator) {
        case 202:
        case 228:
            // A single operand is treated as the right one. Given just a left type, the first
            // round moves it to the right, and the second returns it if it is the character type
            // and null otherwise.
            if (!pRight) {
                if (!pLeft) return nullptr;
                pRight = pLeft;
                pLeft = nullptr;
                // Inside the switch, continue goes to the next round of the for loop.
                continue;
            }
            if (pLeft) return search();
            return RyString(pRight->pszGetName()).CompareNoCase(RyResText(kTxtCharacterType)) == 0 ? pRight : nullptr;
        // The right operand's type is the result without a table search, and null if there is no
        // right operand.
        case 221: return pRight;
        case 222:
            if (!pRight) return nullptr;
            // A missing left operand takes the type of the right one, so the next round searches
            // for a row with that type on both sides.
            if (!pLeft) {
                pLeft = pRight;
                continue;
            }
            return search();
        default: return pLeft && pRight ? search() : nullptr;
        }
    }
    return nullptr;
}

const char* JnADTable::isGroupModel(const char* pszName) const
{
    auto it = m_libraryNames.find(pszName ? pszName : "");
    // Points to a single char, not to a text with a terminating zero. Alias 0 is a valid value, so
    // test the pointer, not what it points to.
    return it == m_libraryNames.end() ? nullptr : &it->second;
}

JnVerb* JnADTable::pkFindResolvedVerb(const char* pszName, const char** ppszResolved) const
{
    // Holds just the verbs whose resolved name contains one of "<>/.,"; plain names are found
    // through pkFindVerbsByName. On a miss *ppszResolved is left untouched.
    auto it = m_resolvedVerbs.find(pszName ? pszName : "");
    if (it == m_resolvedVerbs.end()) return nullptr;
    if (ppszResolved) *ppszResolved = it->second.second.c_str();
    return it->second.first;
}

JnContainer<JnVerb>* JnADTable::pkFindVerbsByName(const char* pszName) const
{
    auto it = m_verbsByName.find(pszName ? pszName : "");
    // The container stays with the table; the caller must not delete it.
    return it == m_verbsByName.end() ? nullptr : it->second.get();
}

int JnADTable::iLongestLibraryName() const
{
    size_t n = 0;
    for (const auto& entry : m_libraryNames) n = std::max(n, entry.first.size());
    return static_cast<int>(n);
}

int JnADTable::iLongestVerbName() const
{
    size_t n = 0;
    for (const auto& entry : m_resolvedVerbs) n = std::max(n, entry.first.size());
    // Both maps are measured because a verb may be known by a longer name in one than in the
    // other.
    for (const auto& entry : m_verbsByName) n = std::max(n, entry.first.size());
    return static_cast<int>(n);
}

const char* JnADTable::pszGetVariableClassName(const char* pszUpper) const
{
    auto it = m_variableClasses.find(pszUpper ? pszUpper : "");
    return it == m_variableClasses.end() ? nullptr : it->second.c_str();
}

void JnADTable::LoadLibraryNames()
{
    JnLocalMdl* pMdl = LocalMdl();
    for (int iAlias = 0; iAlias <= 254; ++iAlias) {
        char szUnknown[kLineSize];
        // An alias whose model name equals this formatted text has no model and gets no entry.
        std::snprintf(szUnknown, sizeof szUnknown, RyResText(kTxtUnknownModel), iAlias);
        const std::string strName = pMdl->GetModelName(iAlias);
        // Names are cut to 8 characters before they become keys; if two models share those, the
        // higher alias replaces the lower.
        if (strName != szUnknown) m_libraryNames[RyStrUpper(strName.substr(0, 8).c_str())] = static_cast<char>(iAlias);
    }
}

void JnADTable::LoadVariableClasses()
{
    // The keys are upper case and the values keep the display spelling, so a lookup must pass the
    // name in upper case.
    m_variableClasses["VC_UNDEFINED"] = "VC_Undefined";
    for (int iText : {kTxtVarInput, kTxtVarOutput, kTxtVarReturns, kTxtVarLocal, kTxtVarReport, kTxtVarPanel,
                      kTxtVarView, kTxtVarEnvironment, kTxtVarCalls, kTxtVarEvents})
        m_variableClasses[RyStrUpper(RyResText(iText))] = RyResText(iText);
}

void JnADTable::LoadVerbs()
{
    JnMetaData* pMeta = App() ? App()->pkMetaData : nullptr;
    if (!pMeta) return;
    JnMdHashTable<JnVerb>& verbs = pMeta->Verbs();
    // The position of the walk is kept in the hash table itself, so nothing called in this loop
    // may start another walk over the verbs.
    for (JnVerb* pVerb = verbs.GetFirst(); pVerb; pVerb = verbs.GetNext()) {
        const char* pszResolved = pszJnGetResolveVerbName(pVerb);
        std::string strName = RyStrUpper(pszResolved);
        if (strName.find_first_of("<>/.,") != std::string::npos) {
            // The key is upper case, so the spelling as resolved is stored beside the verb. A
            // later verb with the same resolved name replaces the earlier one here.
            m_resolvedVerbs[strName] = {pVerb, RyString(pszResolved)};
            // Such a verb is listed by name under its verb name instead, so it can be found in
            // both maps.
            strName = RyStrUpper(pszJNVerbName(pVerb, 1));
        }
        // Several verbs may share a name; unlike in m_resolvedVerbs, all of them are kept, in the
        // order of the walk.
        auto& pList = m_verbsByName[strName];
        if (!pList) pList = std::make_unique<JnContainer<JnVerb>>();
        pList->AddToTail(pVerb);
    }
}
