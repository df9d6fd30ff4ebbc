// The importer of action diagram text: the reader of the lines, the blocks entered through the
// statement entry of a hidden editor window, placeholders tried again once the whole document
// is in, and the bindings of the calls read from their records.
#include "actiondiagram/adfunc/jnadtextio.h"

#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/project/adreport.h"
#include "actiondiagram/store/adstoreformat.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjresolve.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnloadprop.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/adentry.h"
#include "resources/ids/adstore.h"
#include "resources/ids/adtextio.h"
#include "resources/ids/ui/actiondiagram.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwinmdichild.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <map>
#include <tuple>
#include <unordered_set>

// Turns action diagram text into blocks of a function's diagram, either by importing it through a
// hidden editor window and saving, or by pasting it into a window the caller has open. Both ways
// cut the text into lines and walk them with one shared cursor, m_iLine, which the reading methods
// move past what they have consumed. Binding records come before their statement: they are queued
// under the object they call, moved to the block once it is parsed, and turned into bindings in
// ResolvePending, or in ReadOverride for an override's block. Statements that do not parse stand
// as placeholders until that same pass tries them again. The order is therefore split, read,
// resolve, then save or record the paste; a caller of ParseStatement that passes no parent must
// first set the window's current block and insert mode.
JnObjType* pkADKnownType(int iTypeId);

namespace {
constexpr const char* kSource = "Src\\Adfunc\\Adimport";

// Set by ImportText through ImportFlag and read through fADImporting. PasteText leaves it at 0, so
// a paste does not count as an import.
int s_fImporting = 0;

// Sets the import flag for its lifetime.
struct ImportFlag {
    ImportFlag() { s_fImporting = 1; }
    ~ImportFlag() { s_fImporting = 0; }
    ImportFlag(const ImportFlag&) = delete;
    ImportFlag& operator=(const ImportFlag&) = delete;
};

// Records messages for its lifetime when they were suspended.
struct JnMessagesResumed {
    // The blocks are read while messages are suspended, so an error that must reach the log needs
    // one of these around it. fWasOff remembers whether this object did the enabling: one created
    // while messages are already on changes nothing, neither at its start nor at its end.
    JnMessagesResumed() : fWasOff(!JnGetMessagesStatus())
    {
        if (fWasOff) JnEnableMessages();
    }
    ~JnMessagesResumed()
    {
        if (fWasOff) JnDisableMessages();
    }
    JnMessagesResumed(const JnMessagesResumed&) = delete;
    JnMessagesResumed& operator=(const JnMessagesResumed&) = delete;
    int fWasOff;
};

// The statement entry's Add.

// Records of a group are told apart by their number; the binding comment follows 7 or 9.
constexpr int kComment = 10;

const char* FileName() { return "jnadtextimport.cpp"; }

// The name for use in messages. A null function gives "*UNKNOWN" and a missing name an empty
// string, so the result can go straight into a format.
std::string FunctionName(JnObj* pFunction)
{
    if (!pFunction) return "*UNKNOWN";
    char sz[JnObj::kNameBufLen] = "";
    const char* psz = pFunction->pszName(sz, 0, nullptr, sizeof sz);
    return psz ? psz : "";
}

std::string StatementText(JnADBlock* pBlock)
{
    std::vector<char> buffer(kADTextMaxLine + 1, '\0');
    const char* psz = pBlock ? pBlock->pszGetStatementText(buffer.data(), kADTextMaxLine + 1) : nullptr;
    return psz ? std::string(psz) : std::string();
}

int fEqualNoCase(const std::string& a, const char* b)
{
    // Lengths are compared first, so the loop can index both strings without a further check. The
    // casts to unsigned char are needed because tolower is undefined for negative char values,
    // which accented letters can have.
    const size_t n = std::strlen(b);
    if (a.size() != n) return 0;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return 0;
    return 1;
}

// A name record's name: "<none>" stands for none.
std::string NameField(const char* psz)
{
    // Null reads as empty. Trailing blanks go before the comparison, so "<NONE> " also gives an
    // empty name.
    std::string str = psz ? psz : "";
    while (!str.empty() && str.back() == ' ') str.pop_back();
    return fEqualNoCase(str, "<none>") ? std::string() : str;
}

// The lines the host extract import writes besides statements and bindings.
enum ExtractLine { kNotExtract, kExtractSkipped, kExtractNarrative };

// Moves p past a run of hexadecimal digits and tells whether there was at least one. On 0 p has
// not moved.
int fHexRun(const char*& p)
{
    const char* pStart = p;
    while (std::isxdigit(static_cast<unsigned char>(*p))) ++p;
    return p > pStart;
}

// The header lines ("$1 Inherited Action Diagram", then a backslash, the function's name and
// its host number in parentheses), the variable and parameter group lines ("^" and two
// hexadecimal numbers) and their member lines (a tab, "#" and four numbers) declare what the
// model's triples already hold: they are read and passed over. A block narrative "(text)"
// at the start of a line is its block's narrative.
ExtractLine eExtractLine(const std::string& strLine)
{
    // The second spelling allows for one trailing blank. One is enough, because SplitLines has
    // already reduced runs of blanks to a single one.
    if (fEqualNoCase(strLine, "$1 Inherited Action Diagram") || fEqualNoCase(strLine, "$1 Inherited Action Diagram "))
        return kExtractSkipped;
    if (!strLine.empty() && strLine[0] == '\\') {
        std::string str = strLine;
        while (!str.empty() && str.back() == ' ') str.pop_back();
        // The last " (" is taken, so a name may hold parentheses of its own. In "\Order (123)" it
        // is at 6, the digits run from 8 to 10, and 6 + 3 is below the length of 12. In "\Order
        // ()" 6 + 3 equals the length of 9, so empty parentheses do not make a header line.
        const size_t at = str.rfind(" (");
        if (str.size() > 3 && str.back() == ')' && at != std::string::npos && at + 3 < str.size() &&
            std::all_of(str.begin() + static_cast<std::ptrdiff_t>(at + 2), str.end() - 1,
                        [](char c) { return (c >= '0' && c <= '9') || c == '-'; }))
            return kExtractSkipped;
    }
    const char* p = strLine.c_str();
    // "^1A 2F" is passed over, with or without a blank and more text after it. "^1A" alone is not,
    // because a blank and a second number must follow.
    if (*p == '^') {
        ++p;
        if (fHexRun(p) && *p++ == ' ' && fHexRun(p) && (*p == ' ' || !*p)) return kExtractSkipped;
        return kNotExtract;
    }
    if (p[0] == '\t' && p[1] == '#') {
        p += 2;
        // A blank is required after the fourth number too: a tab and "#1 2 3 4 " match, while the
        // same line without its last blank is kept as ordinary text.
        for (int i = 0; i < 4; ++i)
            if (!fHexRun(p) || *p++ != ' ') return kNotExtract;
        return kExtractSkipped;
    }
    // "()" counts as a narrative as well; ReadBlock drops it once the parentheses are off and
    // nothing is left.
    if (strLine.size() >= 2 && strLine.front() == '(' && strLine.back() == ')') return kExtractNarrative;
    return kNotExtract;
}

// The variable a binding record names. The writer gives a variable's name with the
// qualifiers the store had given it then: read into a store whose names are qualified
// otherwise (a called function's same-named variable came in, or went), the name falls back
// to the variable's own name as the statement entry takes it. Among the variables of that
// name the one holding the record's object wins, the function's own before a call's
// parameter, else the first in store order.
RyVariable* pkFindRecordVariable(RyVariableStore* pStore, const std::string& strName, JnObj* pObject)
{
    if (!pStore || strName.empty()) return nullptr;
    // A direct hit on the recorded name wins at once, without a look at the object. The ranking
    // below is for names that the store does not find as they were written.
    if (RyVariable* pVariable = pStore->pkFindVariableByName(strName.c_str())) return pVariable;
    JnContainer<RyVariable> named;
    if (!pStore->iCountVariablesNamed(strName.c_str(), &named)) return nullptr;
    RyVariable* pBest = nullptr;
    int iBest = -1;
    for (RyVariable* pVariable : named) {
        int fHolds = 0;
        for (JnObj* pField : pVariable->rFields()) fHolds = fHolds || pField == pObject;
        for (JnObj* pView : pVariable->rViews()) fHolds = fHolds || pView == pObject;
        // Holding the object weighs 2 and not being a parameter weighs 1, so the object decides
        // first. A parameter that holds it gets 2 and beats an own variable that does not, with 1;
        // an own variable that holds it gets 3. The comparison is strict, so on a tie the earlier
        // variable stays.
        const int iRank = (pObject && fHolds ? 2 : 0) + (fRyIsParameterClass(pVariable->eClass()) ? 0 : 1);
        if (iRank > iBest) {
            pBest = pVariable;
            iBest = iRank;
        }
    }
    return pBest;
}
} // namespace

int fADImporting() { return s_fImporting; }

JnADTextImporter::JnADTextImporter(JnObj* pFunction) : m_pFunction(pFunction) {}

JnADTextImporter::~JnADTextImporter()
{
    // ImportText resets its window before it returns, so there is one left here only when an
    // import was cut short.
    if (m_pOwnedWindow) m_pOwnedWindow->ClearChanged();
}

// ---- the lines ----

void JnADTextImporter::SplitLines(const std::string& strText)
{
    // Replaces the lines of an earlier text and puts the cursor back to the start. Comment lines
    // are dropped and reading stops at "@@", so m_lines holds only what the readers have to look
    // at.
    m_lines.clear();
    m_iLine = 0;
    size_t at = 0;
    const size_t n = strText.size();
    while (at < n) {
        size_t end = strText.find('\n', at);
        if (end == std::string::npos) end = n;
        std::string strLine = strText.substr(at, end - at);
        at = end + 1;
        // A NUL ends the text, as the end of the input does.
        const size_t nul = strLine.find('\0');
        const int fLast = nul != std::string::npos;
        if (fLast) strLine.resize(nul);
        // Each piece of the longest line the reader takes is a line of its own.
        for (size_t from = 0; from < strLine.size() || from == 0; from += kADTextMaxLine) {
            // An empty line has to pass through once, which is what the "from == 0" in the loop's
            // condition is for. A line within the limit leaves through the break at the end; a
            // longer one is cut every kADTextMaxLine characters, before blanks are joined.
            std::string strPiece = strLine.substr(from, kADTextMaxLine);
            // Line ends are stripped down to a last character, and the test that follows clears
            // that one too if it is a carriage return or a form feed. A line of just "\r" thus
            // becomes empty instead of turning into narrative text.
            while (strPiece.size() > 1 &&
                   (strPiece.back() == '\r' || strPiece.back() == '\n' || strPiece.back() == '\f'))
                strPiece.pop_back();
            if (strPiece.size() == 1 && (strPiece[0] == '\r' || strPiece[0] == '\f')) strPiece.clear();
            // Runs of blanks read as one.
            std::string strPlain;
            // A blank is kept only when the character before it is not one: "a   b" becomes "a b".
            // The readers of binding and override records find the name by counting blanks and
            // rely on this.
            for (char c : strPiece)
                if (c != ' ' || strPlain.empty() || strPlain.back() != ' ') strPlain += c;
            // The mark must be the very first character. A line with a tab before ';' or '~'
            // stays, as it can be the text of a comment or narrative.
            if (!strPlain.empty() && (strPlain[0] == ';' || strPlain[0] == '~')) continue;
            // The end line. What stands after it is not read, whatever it holds.
            if (strPlain.compare(0, 2, "@@") == 0) return;
            m_lines.push_back(std::move(strPlain));
            if (strLine.size() <= kADTextMaxLine) break;
        }
        if (fLast) return;
    }
}

// Null passes through as null, so the result of a lookup can be handed in without a test.
const char* JnADTextImporter::pszAfterTabs(const char* psz)
{
    while (psz && *psz == '\t') ++psz;
    return psz;
}

// The level of a statement line: the number that follows the block mark and one more character,
// which is '-' for a statement that is commented out. With "-3 " after the mark the depth is 3.
// Lines of another kind, and marks without a number, give 0, which callers treat as no valid
// depth.
int JnADTextImporter::iDepthOf(const char* pszLine)
{
    const char* p = pszAfterTabs(pszLine);
    if (!p || p[0] != kADTextBlockMark || !p[1]) return 0;
    return std::atoi(p + 2);
}

// Finds the object a record names, by its number first and by its name otherwise. The number is
// believed only if the stored object still has the recorded name, since in another model the same
// number may belong to something else. Null when the type is unknown or neither way succeeds.
JnObj* JnADTextImporter::pobjReadObject(const char* pszFields)
{
    // "%d %lx", two blanks further the name to the end of the line.
    int iType = 0;
    unsigned int uSur = 0;
    std::sscanf(pszFields, "%d %x", &iType, &uSur);
    // Stops just behind the second blank. In "7 1F Order" the type is 7, the number is hexadecimal
    // 1F, that is 31, and p ends on "Order". With fewer than two blanks p reaches the end of the
    // text and the name is empty.
    const char* p = pszFields;
    for (int nBlanks = 0; *p && nBlanks < 2; ++p)
        if (*p == ' ') ++nBlanks;
    std::string strName = NameField(p);
    JnObjType* pType = pkADKnownType(iType);
    if (!pType) return nullptr;
    if (uSur) {
        if (JnObj* pObj = pType->FindStoredObject(static_cast<LONG>(uSur))) {
            char sz[JnObj::kNameBufLen] = "";
            const char* psz = pObj->pszName(sz, JN_NAME_TYPE, nullptr, sizeof sz);
            if (psz && fEqualNoCase(strName, psz)) return pObj;
        }
    }
    if (strName.empty()) return nullptr;
    // The resolver takes a writable buffer, so the name is copied with its terminating NUL.
    std::vector<char> name(strName.begin(), strName.end());
    name.push_back('\0');
    return pobjJNResolveObjName(nullptr, name.data(), pType, 0);
}

// ---- bindings ----

void JnADTextImporter::AddPending(JnADImportBinding* pBinding)
{
    m_pending.emplace_back(pBinding);
    m_unboundByCalled[pBinding->pCalled].push_back(pBinding);
}

// Reads the records in front of one statement and leaves the cursor on that statement. iPrev holds
// the number of the last record and decides which may follow: 0 1 2 3 4 7 and the comment line
// make a plain binding, 5 6 may repeat before 7 for a qualified source, and 8 9 may repeat after 7
// for a qualified call. Returns 0 on a broken group, on a called object that cannot be registered
// and at the end of the text; records completed before that stay queued.
int JnADTextImporter::ReadBindingGroup()
{
    const std::string strFunction = FunctionName(m_pFunction);
    // iExpected is the record number that should have come, for the message. Messages are switched
    // on for it because the whole reading runs with them suspended.
    auto corrupt = [&](int iExpected) {
        JnMessagesResumed on;
        fADErrorLog(m_pFunction, nullptr, kMsgADImportCorruptBinding, iExpected, strFunction.c_str(), __LINE__,
                    FileName());
        // The line that broke the group is passed over.
        if (pszLine()) ++m_iLine;
        return 0;
    };
    // Makes the called function known to this function's variable store before the statement is
    // parsed and its bindings are looked up. The function itself and one already registered need
    // nothing. A null object or a missing store is reported and gives 0.
    auto registerCalled = [&](JnObj* pCalled) {
        RyVariableStore* pStore = pkRyGetVariableStore(m_pFunction);
        const char* pszWhat = !pStore ? "GetVariableStore" : !pCalled ? "RegisterCall" : nullptr;
        if (!pszWhat && pCalled != m_pFunction && !pStore->fHasCalledFunction(pCalled)) {
            RyVariableStore* pCalledStore = pkRyGetVariableStore(pCalled);
            if (!pCalledStore) {
                pszWhat = "GetVariableStore";
            } else {
                pStore->AddCalledFunction(pCalled);
                pCalledStore->LookUp(0);
            }
        }
        if (!pszWhat) return 1;
        JnMessagesResumed on;
        fADErrorLog(m_pFunction, nullptr, kMsgADImportBindingError, pszWhat, strFunction.c_str(), __LINE__, FileName());
        return 0;
    };

    int iPrev = -1;
    // Set by a "|0" record and passed to the first binding completed after it, then cleared. It is
    // the only sign of where one call's records end and the next call's begin when both call the
    // same object.
    int fGroupStart = 0;
    JnObj* pCalled = nullptr;
    auto binding = std::make_unique<JnADImportBinding>();
    std::string strQualifierName;
    while (const char* pszRaw = pszLine()) {
        const char* p = pszAfterTabs(pszRaw);
        if (*p == kADTextBlockMark) {
            // Even a call without bindings queues a record. Without it the next call of the same
            // object would have its own group taken by this one.
            if (iPrev == 0) {
                // A call without stored bindings.
                binding->pCalled = pCalled;
                binding->fGroupStart = 1;
                AddPending(binding.release());
                return 1;
            }
            if (iPrev == kComment) return 1;
            return corrupt(iPrev + 1);
        }
        // The comment line completes a binding: the record is queued and an empty one begun.
        // pCalled is kept, so further bindings of the same call need no "|0" of their own.
        if (*p == '/') {
            if (iPrev != 7 && iPrev != 9) return corrupt(iPrev + 1);
            binding->pCalled = pCalled;
            binding->fGroupStart = fGroupStart;
            fGroupStart = 0;
            AddPending(binding.release());
            binding = std::make_unique<JnADImportBinding>();
            iPrev = kComment;
            ++m_iLine;
            continue;
        }
        if (*p != '|' || p[1] < '0' || p[1] > '9') return corrupt(iPrev == kComment ? 0 : iPrev + 1);
        const int n = p[1] - '0';
        int fAllowed = 0;
        if (iPrev == -1 || iPrev == kComment)
            fAllowed = n == 0 || n == 1;
        else if (iPrev == 0)
            fAllowed = n == 0 || n == 1;
        else
            fAllowed = n == iPrev + 1 || (iPrev == 4 && n == 7) || (iPrev == 6 && n == 5) || (iPrev == 9 && n == 8);
        if (!fAllowed) return corrupt(iPrev == kComment ? 0 : iPrev < 0 ? 1 : iPrev + 1);
        // The blank after the number may be missing, as in a bare "|0"; the fields are then an
        // empty string.
        const char* pszFields = p[2] == ' ' ? p + 3 : p + 2;
        switch (n) {
        case 0:
            if (iPrev == 0) {
                // The previous call had no stored bindings; this one begins its own group.
                auto pLone = std::make_unique<JnADImportBinding>();
                pLone->pCalled = pCalled;
                pLone->fGroupStart = 1;
                AddPending(pLone.release());
            }
            pCalled = pobjReadObject(pszFields);
            fGroupStart = 1;
            // A lone "|0" (a call without stored bindings) names nothing to register.
            if (*pszFields && !registerCalled(pCalled)) {
                // The cursor moves on before the failure is returned, or the caller would meet the
                // same record again.
                ++m_iLine;
                return 0;
            }
            break;
        case 1: binding->strTo = NameField(pszFields); break;
        case 2: binding->pToObject = pobjReadObject(pszFields); break;
        case 3: binding->strFrom = NameField(pszFields); break;
        case 4: binding->pFromObject = pobjReadObject(pszFields); break;
        case 5:
        // The name waits here for the record that follows, 6 or 9, which brings the object and
        // completes the pair.
        case 8: strQualifierName = NameField(pszFields); break;
        case 6: binding->fromQualifiers.emplace_back(strQualifierName, pobjReadObject(pszFields)); break;
        case 9: binding->callQualifiers.emplace_back(strQualifierName, pobjReadObject(pszFields)); break;
        // This record names the called object once more. It is used only when no "|0" has named
        // one; otherwise it is read and dropped.
        case 7: {
            JnObj* pAgain = pobjReadObject(pszFields);
            if (!pCalled) {
                pCalled = pAgain;
                if (!registerCalled(pCalled)) {
                    ++m_iLine;
                    return 0;
                }
            }
            break;
        }
        default: break;
        }
        iPrev = n;
        ++m_iLine;
    }
    // The end of the input inside a group ends it.
    return 0;
}

// Settles which function a freshly parsed call really calls and gives the call its binding
// records. Must run while the records are still in reading order, that is, directly after the
// statement has been parsed.
void JnADTextImporter::RegisterCall(JnADBlock* pBlock)
{
    auto* pCall = dynamic_cast<JnADFunctionCall*>(pBlock);
    if (!pCall) return;
    JnObj* pCalled = pCall->pobjGetBaseCalled();
    if (!pCalled) return;
    if (RyVariableStore* pStore = pkRyGetVariableStore(m_pFunction)) {
        // The store may know a more exact function than the base one, depending on the call's
        // qualifier. That one then has to be registered with the store as well, since its
        // variables are looked up when the bindings are applied.
        JnObj* pReal = pStore->pobjGetCalledFunction(pCall, pCall->pGetQualifierToken());
        if (pReal) {
            pCall->SetCalled(pReal);
            if (pReal != m_pFunction && !pStore->fHasCalledFunction(pReal)) {
                pStore->AddCalledFunction(pReal);
                if (RyVariableStore* pCalledStore = pkRyGetVariableStore(pReal)) pCalledStore->LookUp(0);
            }
        }
    }
    // The call starts with an empty set of bindings, and ApplyBindings fills it from the records.
    // A call whose records all drop out stays empty.
    JnContainer<JnADBind> none;
    pCall->SetBinding(1, pCalled, &none);
    // The called function when the call has one, else the base function. It has to equal the
    // object the records were queued under.
    JnObj* pKey = pCall->pobjGetCalled() && pCall->pobjGetCalled() != pCalled ? pCall->pobjGetCalled() : pCalled;
    std::vector<JnADImportBinding*>& unbound = m_unboundByCalled[pKey];
    size_t nTaken = 0;
    // Takes the first record whatever it is, then goes on up to the next group start. With the
    // queue S a b S c, where S starts a group, the first call takes S a b and the second S c.
    while (nTaken < unbound.size() && (nTaken == 0 || !unbound[nTaken]->fGroupStart)) {
        unbound[nTaken]->pBound = pBlock;
        m_boundByCall[pBlock].push_back(unbound[nTaken]);
        ++nTaken;
    }
    // The records taken leave the queue, so the next call of the same object finds its own group
    // at the front.
    unbound.erase(unbound.begin(), unbound.begin() + static_cast<std::ptrdiff_t>(nTaken));
}

// The counterpart of RegisterCall for an instruction, with its bound object as the key. There is
// no function to settle, so the records are simply moved from the queue to the block.
void JnADTextImporter::RegisterInstruction(JnADBlock* pBlock)
{
    auto* pInstruction = dynamic_cast<JnADInstruction*>(pBlock);
    JnObj* pCalled = pInstruction ? pInstruction->pobjGetBoundObject() : nullptr;
    if (!pCalled) return;
    // The instruction's bindings are emptied only if it has an operation object; without one they
    // are left as the parser made them.
    if (pInstruction->pobjGetOperationObject()) {
        JnContainer<JnADBind> none;
        pInstruction->SetBinding(none);
    }
    std::vector<JnADImportBinding*>& unbound = m_unboundByCalled[pCalled];
    size_t nTaken = 0;
    while (nTaken < unbound.size() && (nTaken == 0 || !unbound[nTaken]->fGroupStart)) {
        unbound[nTaken]->pBound = pBlock;
        m_boundByCall[pBlock].push_back(unbound[nTaken]);
        ++nTaken;
    }
    unbound.erase(unbound.begin(), unbound.begin() + static_cast<std::ptrdiff_t>(nTaken));
}

// Handles calls inside the expression of an assignment, condition or loop. Only calls anchored at
// this block count. They are registered in the order GetCalls lists them, and that order decides
// which group goes to which of two calls of the same function.
void JnADTextImporter::RegisterEmbeddedCalls(JnADBlock* pBlock)
{
    std::vector<RyCallReference> calls;
    pBlock->GetCalls(calls, 0);
    for (const RyCallReference& call : calls)
        if (call.pCall && call.pCall != pBlock && call.pCall->rpkAnchor() == pBlock) RegisterCall(call.pCall);
}

// Builds the token chain of a qualified name. The entries A, B, V give A followed by B followed by
// V: the first ones are qualifiers that carry just their object, the last is the operand and
// carries the variable. The caller owns the head. Null means no entries, no store or no such
// variable, so a caller with entries has to take null as unresolved.
JnADToken* JnADTextImporter::BuildChain(const std::vector<std::pair<std::string, JnObj*>>& entries,
                                        RyVariableStore* pStore, JnADBlock* pBlock)
{
    if (entries.empty() || !pStore) return nullptr;
    // The last entry names the variable; without it there is no chain.
    RyVariable* pVariable = pkFindRecordVariable(pStore, entries.back().first, entries.back().second);
    if (!pVariable) return nullptr;
    JnADToken* pHead = nullptr;
    JnADToken* pTail = nullptr;
    for (size_t i = 0; i < entries.size(); ++i) {
        const int fLast = i + 1 == entries.size();
        auto* pToken = new JnADToken;
        pToken->SetTo(fLast ? AD_OPERAND : AD_QUALIFIED, entries[i].second, nullptr);
        pToken->SetOwner(m_pFunction, pBlock, nullptr);
        if (fLast) pToken->SetVariable(&pVariable->rKey());
        if (pTail)
            pTail->SetQualifier(pToken);
        else
            pHead = pToken;
        pTail = pToken;
    }
    return pHead;
}

// Turns the records held for one block into its bindings. Records that do not suit the call are
// passed over; those that name something which cannot be found are reported and marked in the
// diagram beside the block.
void JnADTextImporter::ApplyBindings(JnADBlock* pBlock)
{
    auto found = m_boundByCall.find(pBlock);
    if (found == m_boundByCall.end()) return;
    // The records are moved out and the entry erased before any work is done. A second call for
    // the same block then finds nothing, and statements parsed further down cannot disturb the
    // list being walked.
    std::vector<JnADImportBinding*> records = std::move(found->second);
    m_boundByCall.erase(found);
    auto* pCall = dynamic_cast<JnADFunctionCall*>(pBlock);
    auto* pInstruction = dynamic_cast<JnADInstruction*>(pBlock);
    JnObj* pCalled = nullptr;
    JnADToken* pQualifier = nullptr;
    if (pCall) {
        pCalled = pCall->pobjGetCalled() ? pCall->pobjGetCalled() : pCall->pobjGetBaseCalled();
        pQualifier = pCall->pGetQualifierToken();
    } else if (pInstruction) {
        pCalled = pInstruction->pobjGetBoundObject();
    }
    RyVariableStore* pStore = pkRyGetVariableStore(m_pFunction);
    if (!pCalled || !pStore) return;
    if (pCalled != m_pFunction && !pStore->fHasCalledFunction(pCalled)) {
        pStore->AddCalledFunction(pCalled);
        if (RyVariableStore* p = pkRyGetVariableStore(pCalled)) p->LookUp(0);
    }
    RyVariableStore* pCalledStore = pkRyGetVariableStore(pCalled);
    JnContainer<JnADBind> bindings;
    for (JnADImportBinding* pRecord : records) {
        if (pRecord->pCalled != pCalled) continue;
        // A qualified call takes only records with call qualifiers, and an unqualified one only
        // records without them.
        if ((pQualifier != nullptr) != !pRecord->callQualifiers.empty()) continue;
        if (pRecord->fGroupStart && !pRecord->pToObject && pRecord->strTo.empty()) continue;
        RyVariable* pFrom = pkFindRecordVariable(pStore, pRecord->strFrom, pRecord->pFromObject);
        // A record without a target name is looked up as "Input". If that finds nothing it is no
        // error, as the test below counts a target as missing only when the record names one.
        const std::string strTo = pRecord->strTo.empty() ? std::string("Input") : pRecord->strTo;
        RyVariable* pTo = pkFindRecordVariable(pCalledStore, strTo, pRecord->pToObject);
        std::unique_ptr<JnADToken> pFromChain(BuildChain(pRecord->fromQualifiers, pStore, pBlock));
        if (pQualifier && !pRecord->callQualifiers.empty()) {
            // The chain is built only for the comparison and freed at once. If it cannot be built,
            // the record is not ruled out by it.
            std::unique_ptr<JnADToken> pCallChain(BuildChain(pRecord->callQualifiers, pStore, pBlock));
            if (pCallChain && !pQualifier->fMatch(pCallChain.get())) continue;
        }
        // Only what was written down and not found is an error. An empty name is a valid "none"
        // and leads to a binding with a null variable on that side.
        const int fUnresolved = (!pTo && !pRecord->strTo.empty()) || (!pFrom && !pRecord->strFrom.empty()) ||
                                (!pRecord->fromQualifiers.empty() && !pFromChain);
        if (fUnresolved) {
            auto objectName = [](JnObj* pObj) {
                char sz[JnObj::kNameBufLen] = "";
                const char* psz = pObj ? pObj->pszName(sz, 0, nullptr, sizeof sz) : nullptr;
                return std::string(psz ? psz : "");
            };
            std::string strToText = (pTo ? "" : "???") + pRecord->strTo;
            if (pRecord->pToObject) strToText += "<" + objectName(pRecord->pToObject) + ">";
            std::string strFromText;
            for (auto it = pRecord->fromQualifiers.rbegin(); it != pRecord->fromQualifiers.rend(); ++it)
                strFromText += (it == pRecord->fromQualifiers.rbegin() ? it->first + "<" + objectName(it->second) + ">"
                                                                       : objectName(it->second)) +
                               ".";
            strFromText += (pFrom ? "" : "???") + pRecord->strFrom;
            if (pRecord->pFromObject) strFromText += "<" + objectName(pRecord->pFromObject) + ">";
            char szText[4096];
            std::snprintf(szText, sizeof szText, RyResText(kTxtADImportBindingText), strToText.c_str(),
                          strFromText.c_str(), StatementText(pBlock).c_str());
            {
                JnMessagesResumed on;
                fADErrorLog(m_pFunction, pBlock, m_fUpgrade ? kMsgADUpgradeFailed : kMsgImportFailed, szText);
            }
            // The failed binding also leaves a trace in the diagram, but only where the parent may
            // be changed. The message has already been logged, so this statement is parsed with
            // messages suspended.
            JnADBlock* pParent = pBlock->rpkParent();
            if (m_pWindow && pParent && pParent->fIsModifiable()) {
                m_pWindow->SetCurrentBlock(pBlock);
                m_pWindow->SetInsertMode(2);
                JnMessagesSuspended quiet;
                const std::string strMarked =
                    std::string(RyResText(m_fUpgrade ? kTxtADUpgradeErrorSeq : kTxtADImportErrorSeq)) + szText;
                JnADBlock* pMarked = ParseStatement(strMarked.c_str(), nullptr);
                // The entry decides for itself where a statement goes. The marked one is therefore
                // taken out again and put directly beside the call.
                if (pMarked && pMarked->rpkParent()) {
                    pMarked->rpkParent()->RemoveChild(pMarked);
                    pBlock->InsertBlock(2, pMarked);
                }
            }
            continue;
        }
        auto* pBind = new JnADBind;
        pBind->SetVariables(pTo ? &pTo->rKey() : nullptr, pRecord->pToObject, pFrom ? &pFrom->rKey() : nullptr,
                            pRecord->pFromObject);
        if (pFromChain) {
            // The source is qualified: the chain follows it, as the entry builds it.
            pBind->rArgument().SetKind(AD_QUALIFIED);
            // The chain now belongs to the argument; without the release it would be deleted at
            // the end of this pass of the loop.
            pBind->rArgument().SetQualifier(pFromChain.release());
        }
        // With both variables found and no field or view named on either side, the binding is from
        // one whole variable to the other.
        if (pTo && pFrom && !pRecord->pToObject && !pRecord->pFromObject) pBind->rfWholeVariable() = 1;
        bindings.AddToTail(pBind);
    }
    // With nothing to bind, the block keeps what it was given at registration. A call whose called
    // function differs from its base one gets its bindings under the base function.
    if (!bindings.iGetLength()) return;
    if (pCall)
        pCall->SetBinding(
            1, pCalled == pCall->pobjGetCalled() && pCall->pobjGetBaseCalled() ? pCall->pobjGetBaseCalled() : pCalled,
            &bindings);
    else if (pInstruction)
        pInstruction->SetBinding(bindings);
}

// ---- overrides ----

namespace {
// The object a call or table instruction calls: the called function of a call (else its base
// called one), the object of an instruction's first parameter.
JnObj* pobjCalledOf(JnADBlock* pBlock)
{
    if (auto* pCall = dynamic_cast<JnADFunctionCall*>(pBlock))
        return pCall->pobjGetCalled() ? pCall->pobjGetCalled() : pCall->pobjGetBaseCalled();
    if (auto* pInstruction = dynamic_cast<JnADInstruction*>(pBlock)) return pInstruction->pobjGetOperationObject();
    return nullptr;
}

// A call statement, or an instruction whose first parameter names an object.
int fCanOverride(JnADBlock* pBlock)
{
    if (pBlock->eGetKind() == BLK_FUNCTIONCALL) return 1;
    // An instruction qualifies by the table of operations, which is asked whether the first column
    // of its operation code names an object. Without a loaded table no instruction can be
    // overridden.
    return pBlock->eGetKind() == BLK_INSTRUCTION && myTABLE && myTABLE->iTabOperationColumn1(pBlock->iGetOpCode());
}

std::string OverrideText(JnADBlock* pBlock)
{
    char sz[2048] = "";
    const char* psz = pBlock->pszGetStatementText(sz, sizeof sz);
    return psz ? psz : "";
}
} // namespace

// Reads an override line and the one statement that belongs to it. A usable pair goes into
// m_overrides, which holds both entry and block until MatchOverrides hands them on or deletes
// them. Null means that no statement followed, that it did not parse to something that can be
// overridden, or that the overridden function was not found.
JnADOverride* JnADTextImporter::ReadOverride()
{
    // " %d %d %x %d" after the mark, the overridden function's name after five blanks.
    const char* p = pszAfterTabs(pszLine()) + 1;
    int fKind = 0;
    int iType = 0;
    int iLocal = 0;
    unsigned int uSur = 0;
    std::sscanf(p, " %d %d %x %d", &fKind, &iType, &uSur, &iLocal);
    // The text starts with a blank, which counts as the first of the five: in " 1 7 1F 4 Order"
    // the fifth stands before "Order".
    const char* pszName = p;
    for (int nBlanks = 0; *pszName && nBlanks < 5; ++pszName)
        if (*pszName == ' ') ++nBlanks;
    // Type, number and name are put together again in the form pobjReadObject reads, here "7 1f
    // Order", so that overrides follow the same rules for finding an object.
    char szFields[48];
    std::snprintf(szFields, sizeof szFields, "%d %x ", iType, uSur);
    auto* pOverridden = dynamic_cast<JnADFunction*>(pobjReadObject((szFields + std::string(pszName)).c_str()));
    // The override line is passed before the next one is looked at, so the cursor has moved even
    // when no statement follows.
    ++m_iLine;
    m_pWindow->ResetMenuFlags();
    JnADBlock* pBlock = nullptr;
    if (const char* pszNext = pszLine()) {
        const char* q = pszAfterTabs(pszNext);
        if (*q == '|' || *q == kADTextBlockMark) {
            // While this is set, ReadBlock makes no placeholder, does not go down to deeper lines
            // and does not take a "Function" line for the root.
            m_fReadingOverride = 1;
            m_pWindow->SetReadingOverride(1);
            pBlock = ReadBlock(nullptr);
            m_pWindow->SetReadingOverride(0);
            m_fReadingOverride = 0;
        }
    }
    if (!pBlock) return nullptr;
    ApplyBindings(pBlock);
    if (pBlock->fIsOk() && fCanOverride(pBlock) && pOverridden) {
        pBlock->rsurLocalSur() = iLocal;
        // The position in m_overrides becomes the entry's sequence number, and any kind other than
        // 0 is stored as 1.
        auto* pEntry =
            new JnADOverride{m_pFunction, pBlock, pOverridden, static_cast<int32_t>(m_overrides.size()), fKind ? 1 : 0};
        m_overrides.push_back(pEntry);
        return pEntry;
    }
    {
        JnMessagesResumed on;
        fADErrorLog(m_pFunction, pBlock, kMsgADUnmatchedOverride, OverrideText(pBlock).c_str());
    }
    m_boundByCall.erase(pBlock);
    delete pBlock;
    return nullptr;
}

// Hands the overrides read to the inherited calls and instructions they were written for. The
// recorded number decides first. If no candidate has that number, the first one of the same kind,
// owning function and called object that is still free takes it. If the number exists but its
// block already holds one of this kind, the entry is dropped without a search for another place.
void JnADTextImporter::MatchOverrides()
{
    JnADBlock* pRoot = m_pWindow ? m_pWindow->pkGetRootBlock() : nullptr;
    if (m_overrides.empty() || !pRoot) return;
    // The inherited calls and table instructions, by kind, owning function and called object,
    // and by those and their number.
    struct Candidate {
        JnADBlock* pBlock;
        // Bit 1: it holds an override (kind 1), bit 2: a marker (kind 0).
        int iMarks;
        // The last entry given to it, which the next one follows.
        JnADOverride* pLast;
    };
    using Key = std::tuple<int, JnObj*, JnObj*>;
    struct Group {
        std::vector<size_t> members;
        // Per kind the first member that may still take one.
        size_t aFree[2] = {0, 0};
    };
    std::vector<Candidate> candidates;
    std::map<Key, Group> groups;
    std::map<std::pair<Key, LONG>, size_t> numbered;
    JnContainer<JnADBlock> all;
    pRoot->FindAllComponents(all, BLK_ANYKIND, 1);
    for (JnADBlock* p : all) {
        if (!p->fIsInherited() || (p->eGetKind() != BLK_FUNCTIONCALL && p->eGetKind() != BLK_INSTRUCTION) ||
            !fCanOverride(p))
            continue;
        const Key key{static_cast<int>(p->eGetKind()), p->rkParentFunc(), pobjCalledOf(p)};
        groups[key].members.push_back(candidates.size());
        // If two candidates share a number, emplace keeps the first one.
        numbered.emplace(std::make_pair(key, p->rsurLocalSur()), candidates.size());
        candidates.push_back({p, 0, nullptr});
    }
    // Attaches an entry and sets the bit for its kind. Further entries follow the last one, which
    // keeps the order of the text, and the overriding block gets the parent of the block it
    // overrides.
    auto give = [&](Candidate& c, JnADOverride* pEntry) {
        c.iMarks |= pEntry->fOverride ? 1 : 2;
        JnContainer<JnADOverride>& entries = c.pBlock->rkGetOverrides();
        if (c.pLast)
            entries.Append(c.pLast, pEntry);
        else
            entries.Add(pEntry);
        c.pLast = pEntry;
        pEntry->pBlock->rpkParent() = c.pBlock->rpkParent();
    };
    std::vector<JnADOverride*> pending;
    // Empties m_overrides. From here every entry is either given to a block or deleted below, and
    // the cleanup in ImportText must not meet it again.
    pending.swap(m_overrides);
    for (JnADOverride* pEntry : pending) {
        JnADBlock* pBlock = pEntry->pBlock;
        const int iBit = pEntry->fOverride ? 1 : 2;
        const Key key{static_cast<int>(pBlock->eGetKind()), pEntry->pOrigin, pobjCalledOf(pBlock)};
        int fKept = 0;
        auto group = groups.find(key);
        if (group != groups.end()) {
            auto exact = numbered.find({key, pBlock->rsurLocalSur()});
            if (exact != numbered.end()) {
                Candidate& c = candidates[exact->second];
                if (!(c.iMarks & iBit)) {
                    give(c, pEntry);
                    fKept = 1;
                }
            } else {
                std::vector<size_t>& members = group->second.members;
                // The index for this kind: bit 1 gives 0 and bit 2 gives 1. Marks are never taken
                // back here, so the position can only move forward and earlier members need no
                // second look.
                size_t& iFree = group->second.aFree[iBit - 1];
                while (iFree < members.size() && (candidates[members[iFree]].iMarks & iBit)) ++iFree;
                if (iFree < members.size()) {
                    Candidate& c = candidates[members[iFree]];
                    // The entry takes over the number of the block it landed on. The message tells
                    // the user that the place was chosen by order and not by number.
                    pBlock->rsurLocalSur() = c.pBlock->rsurLocalSur();
                    give(c, pEntry);
                    fKept = 1;
                    JnMessagesResumed on;
                    fADErrorLog(m_pFunction, pBlock, kMsgADOverrideDefaulted, OverrideText(pBlock).c_str());
                }
            }
        }
        if (fKept) continue;
        // A marker that finds no place disappears without a message; only a real override is worth
        // reporting.
        if (pEntry->fOverride) {
            JnMessagesResumed on;
            fADErrorLog(m_pFunction, pBlock, kMsgADUnmatchedOverride, OverrideText(pBlock).c_str());
        }
        delete pBlock;
        delete pEntry;
    }
    m_pWindow->SetCurrentBlock(m_pOwnRoot ? m_pOwnRoot : pRoot);
}

// Used when an inherited diagram is replaced. It takes away the overrides this function made
// itself, whose blocks belong to it as well; entries of other functions stay.
void JnADTextImporter::DropOwnOverrides()
{
    JnADBlock* pRoot = m_pWindow ? m_pWindow->pkGetRootBlock() : nullptr;
    if (!pRoot) return;
    JnContainer<JnADBlock> all;
    pRoot->FindAllComponents(all, BLK_ANYKIND, 0);
    for (JnADBlock* pBlock : all) {
        // A copy, because RemoveOverride changes the list being walked.
        std::vector<JnADOverride*> entries(pBlock->rkGetOverrides().begin(), pBlock->rkGetOverrides().end());
        for (JnADOverride* pEntry : entries)
            if (pEntry->pFunction == m_pFunction && pEntry->pBlock &&
                static_cast<JnObj*>(pEntry->pBlock->rkParentFunc()) == m_pFunction)
                pBlock->RemoveOverride(pEntry);
    }
}

// ---- blocks ----

JnADBlock* JnADTextImporter::ParseStatement(const char* pszText, JnADBlock* pParent)
{
    // Enters one statement the way a user would type it. Without a parent it lands at the window's
    // current block and insert mode, so callers that pass null must set both before. The result
    // may be null, or a block that is not valid; the caller decides what becomes of it.
    if (!m_pWindow) return nullptr;
    if (pParent) {
        m_pWindow->SetCurrentBlock(pParent);
        m_pWindow->SetInsertMode(3);
    }
    // How deep the undo stack is before the statement goes in. In a paste, the entries above this
    // mark are removed again and the user's older steps stay.
    const int iUndoMark = m_pWindow->iGetCount();
    // The entry line belongs to the window, in a paste one the user is working in, so its text is
    // put back afterwards.
    RyString strOld = m_pWindow->GetEntryLineText();
    m_pWindow->SetEntryLineText(pszText);
    JnADTextItem* pRootLine = m_pWindow->rkGetLines().pkGet(0);
    // Each block goes where the text puts it (an Else read inside a When is that When's), and
    // a pasted line is read as the import reads it.
    m_pWindow->SetReadingText(1);
    JnADBlock* pBlock = m_pWindow->pkEnterStatement(kCmdADAdd, pRootLine, pszText);
    m_pWindow->SetReadingText(0);
    m_pWindow->SetEntryLineText(strOld);
    if (m_fPaste) {
        // The statement's own entries go: the paste records itself as one step.
        while (m_pWindow->iGetCount() > iUndoMark) delete m_pWindow->Pop();
    } else {
        // The hidden window keeps no undo entries: nothing is undone in it.
        m_pWindow->JnADUndoStack::Clear();
    }
    return pBlock;
}

// Keeps a statement that could not be parsed as a sequence whose narrative is the placeholder mark
// followed by the statement's text. ResolvePending cuts off the mark to get the text back. The
// block goes inside pParent or after pAfter; with neither, the window's current block and insert
// mode decide.
JnADBlock* JnADTextImporter::pkNewPlaceholder(const std::string& strText, JnADBlock* pParent, JnADBlock* pAfter)
{
    auto* pFunction = dynamic_cast<JnADFunction*>(m_pFunction);
    if (!m_pWindow || !pFunction) return nullptr;
    JnADBlock* pInside = pParent;
    if (!pInside && !pAfter) {
        JnADBlock* pCurrent = m_pWindow->pkGetCurrentBlock();
        if (!pCurrent) return nullptr;
        if (m_pWindow->iGetInsertMode() == 3 || !pCurrent->rpkParent())
            pInside = pCurrent;
        else
            pAfter = pCurrent;
    }
    // A block without a parent has no place after it.
    if (pAfter && !pAfter->rpkParent()) return nullptr;
    JnADBlock* pBlock = JnADBlock::pkNewBlock(BLK_SEQUENCE, 1, pInside ? pInside : pAfter->rpkParent(), m_pFunction,
                                              m_pWindow, 0, m_pFunction);
    if (!pBlock) return nullptr;
    if (pInside)
        pInside->InsertBlock(3, pBlock);
    else
        pAfter->InsertBlock(1, pBlock);
    pBlock->AssignToFunction(pFunction, m_pWindow);
    pBlock->SetNarrative((ADImportPlaceholderMark() + strText).c_str());
    m_pWindow->SubroutinesChanged();
    return pBlock;
}

// Puts pNew where pOld stood and moves everything that hangs on pOld: its children, its binding
// records and its place among the top level blocks. pOld is taken out of the tree but not deleted;
// that is left to the caller.
void JnADTextImporter::ReplaceBlock(JnADBlock* pOld, JnADBlock* pNew)
{
    if (!pOld || !pNew || pOld == pNew) return;
    // The statement entry has usually put the new block somewhere already, so it is taken out
    // there first.
    if (pNew->rpkParent()) pNew->rpkParent()->RemoveChild(pNew);
    pOld->InsertBlock(2, pNew);
    // A copy, because RemoveChild changes the list of children.
    std::vector<JnADBlock*> children(pOld->rkGetChildren().begin(), pOld->rkGetChildren().end());
    for (JnADBlock* pChild : children) {
        pOld->RemoveChild(pChild);
        // A block that cannot hold children gets them as neighbours instead, so nothing that was
        // read below the old statement is lost.
        if (pNew->fIsCompound())
            pNew->InsertBlock(3, pChild);
        else
            pOld->InsertBlock(2, pChild);
    }
    // Comes after the insertions, which use pOld's position to find the place.
    if (pOld->rpkParent()) pOld->rpkParent()->RemoveChild(pOld);
    auto it = m_boundByCall.find(pOld);
    if (it != m_boundByCall.end()) {
        for (JnADImportBinding* p : it->second) p->pBound = pNew;
        // Moved out before the entry for pNew is looked up: that lookup may add an element to the
        // map, and the iterator is not relied on after it.
        std::vector<JnADImportBinding*> moved = std::move(it->second);
        m_boundByCall.erase(it);
        std::vector<JnADImportBinding*>& target = m_boundByCall[pNew];
        target.insert(target.end(), moved.begin(), moved.end());
    }
    // PasteText goes on to use m_topLevel for the insert position and for its undo step, so the
    // list must name the new block.
    std::replace(m_topLevel.begin(), m_topLevel.end(), pOld, pNew);
    if (m_pWindow) m_pWindow->SubroutinesChanged();
}

// Gives the lines that followed a statement to the block they describe: its first live child if it
// has one, else the block itself. An operation without a body takes them itself in any case. The
// list is empty afterwards, so a second call adds nothing.
void JnADTextImporter::ApplyContinuationLines(JnADBlock* pBlock, std::vector<std::string>& lines)
{
    if (lines.empty() || !pBlock) return;
    JnADBlock* pTarget = pBlock->pkGetFirstLiveChild();
    if (!pTarget ||
        (pBlock->eGetKind() == BLK_INSTRUCTION && myTABLE && !myTABLE->fTabOperationHasBody(pBlock->iGetOpCode())))
        pTarget = pBlock;
    if (pTarget->eGetKind() == BLK_COMMENT) {
        auto* pComment = static_cast<JnADComment*>(pTarget);
        std::string strText = pComment->pszGetComment() ? pComment->pszGetComment() : "";
        for (const std::string& strLine : lines) {
            // The stamp ends a comment only at the very end of a line. It is cut off there, and
            // lines after it are ignored.
            const size_t at = strLine.find(kADTextStamp);
            const int fLast = at != std::string::npos && at + std::strlen(kADTextStamp) == strLine.size();
            // The statement line already holds the first line of the comment, so each further one
            // is appended after a line break.
            strText += "\r\n" + (fLast ? strLine.substr(0, at) : strLine);
            if (fLast) break;
        }
        pComment->fSetComment(strText.c_str());
    } else {
        // Every line of a narrative is kept, joined as it was written.
        std::string strNarrative;
        for (const std::string& strLine : lines) strNarrative += (strNarrative.empty() ? "" : "\r\n") + strLine;
        if (!strNarrative.empty()) pTarget->SetNarrative(strNarrative.c_str());
    }
    lines.clear();
}

// Reads one statement with its bindings, its continuation lines and, by calling itself, the deeper
// statements below it. Where a line gives no block it mostly returns pParent: inside a block that
// lets reading go on, while at the top it is null and ends the caller's loop.
JnADBlock* JnADTextImporter::ReadBlock(JnADBlock* pParent)
{
    const char* pszRaw = pszLine();
    if (!pszRaw) return pParent;
    int fBindings = 0;
    if (*pszAfterTabs(pszRaw) == '|') {
        // On a broken group the cursor is already past the bad record, so the caller can go on
        // from there.
        if (!ReadBindingGroup()) return pParent;
        fBindings = 1;
        pszRaw = pszLine();
        if (!pszRaw) return pParent;
    }
    const char* p = pszAfterTabs(pszRaw);
    const int iDepth = p[0] == kADTextBlockMark && p[1] ? std::atoi(p + 2) : 0;
    if (iDepth <= 0) {
        fADErrorLog(m_pFunction, nullptr, kMsgADImportBadIndent, FunctionName(m_pFunction).c_str(), __LINE__,
                    FileName());
        ++m_iLine;
        return pParent;
    }
    const int fRem = p[1] == '-';
    const char* pszBlank = std::strchr(p, ' ');
    // The statement begins after the first blank, which ends the mark and the depth. Without a
    // blank the statement is empty.
    const std::string strText = pszBlank ? pszBlank + 1 : "";
    ++m_iLine;
    m_pWindow->ResetMenuFlags();

    JnADBlock* pBlock = nullptr;
    std::string strKeptNarrative;
    if (!pParent && iDepth == 1 && fEqualNoCase(strText, "Function") && !m_pWindow->fIsInherited() &&
        !m_fReadingOverride) {
        // The "Function" line at depth 1 creates nothing: it stands for the root that the window
        // already has, and its children go in there. An inherited diagram has no such line of its
        // own, and in an override the text is parsed like any other.
        pBlock = m_pWindow->pkGetRootBlock();
        m_pOwnRoot = pBlock;
    } else {
        JnADBlock* pNew = nullptr;
        {
            const int fQuiet = fRem || (pParent && pParent->fIsRemEffective());
            // Statements that are commented out, or stand inside such a block, may fail without
            // messages from the parser. The pointer lets the suspension depend on a condition and
            // still end with this scope.
            std::unique_ptr<JnMessagesSuspended> quiet(fQuiet ? new JnMessagesSuspended : nullptr);
            pNew = ParseStatement(strText.c_str(), pParent);
        }
        // Set before the validity test below, so a commented-out statement is judged as one.
        if (pNew && pNew->fIsOk()) pNew->SetRem(fRem);
        // A case is taken without a check, as the statement entry takes it: its check wants
        // the Whens that follow.
        if (pNew && (pNew->rfValid() || pNew->eGetKind() == BLK_CASE)) {
            pBlock = pNew;
            // Only a statement that had records in front of it takes any. Another one would
            // otherwise take the group of a later call.
            if (fBindings) {
                if (pBlock->eGetKind() == BLK_FUNCTIONCALL)
                    RegisterCall(pBlock);
                else if (pBlock->eGetKind() == BLK_ASSIGNMENT || pBlock->eGetKind() == BLK_CONDITION ||
                         pBlock->eGetKind() == BLK_WHILE)
                    RegisterEmbeddedCalls(pBlock);
                else
                    RegisterInstruction(pBlock);
            }
        } else if (m_fReadingOverride) {
            // An override that does not parse is dropped by the caller, never kept in place.
            if (!pNew) return nullptr;
            pBlock = pNew;
        } else {
            fADErrorLog(m_pFunction, nullptr, kMsgImportFailed, strText.c_str());
            // If the parser made nothing, the placeholder goes inside the parent. If it made an
            // invalid block, the placeholder goes after it and then takes its place.
            JnADBlock* pMarked = pkNewPlaceholder(strText, pNew ? nullptr : pParent, pNew);
            if (!pMarked) return pNew;
            if (fRem) pMarked->SetRem(1);
            if (pNew) {
                ReplaceBlock(pNew, pMarked);
                delete pNew;
            }
            pBlock = pMarked;
        }
    }

    // Continuation lines, then the children.
    std::vector<std::string> lines;
    // Asked once, before any child is read, since the narrative of the block is what tells a
    // placeholder apart.
    const int fPlaceholder = pBlock && pBlock->fIsImportPlaceholder();
    auto apply = [&] {
        if (fPlaceholder) {
            // The placeholder keeps its text; the narrative waits for the real statement.
            std::string strNarrative;
            for (const std::string& s : lines) strNarrative += (strNarrative.empty() ? "" : "\r\n") + s;
            // Kept by block, and given to the real statement when ResolvePending manages to parse
            // it. Written only if there are lines, so a later call with none does not wipe it.
            if (!lines.empty()) m_placeholderNarratives[pBlock] = strNarrative;
            lines.clear();
            return;
        }
        ApplyContinuationLines(pBlock, lines);
    };
    while (const char* pszNext = pszLine()) {
        const char* q = pszAfterTabs(pszNext);
        if (*q == '|' || *q == kADTextBlockMark) {
            apply();
            int iNext = 0;
            if (*q == kADTextBlockMark) {
                // Binding records carry no depth. For them the search below looks ahead to the
                // next statement line, whose depth tells whether the group belongs to a child.
                iNext = iDepthOf(pszNext);
            } else {
                for (size_t i = m_iLine; i < m_lines.size(); ++i)
                    if (*pszAfterTabs(m_lines[i].c_str()) == kADTextBlockMark) {
                        iNext = iDepthOf(m_lines[i].c_str());
                        break;
                    }
            }
            // Any greater depth makes a child, even one that skips a level: after depth 2, a line
            // of depth 4 is still read below it. An equal or smaller depth ends this block and is
            // left for the caller.
            if (iNext > iDepth && !m_fReadingOverride) {
                const size_t iBefore = m_iLine;
                m_pWindow->SetCurrentBlock(pBlock);
                m_pWindow->SetInsertMode(3);
                JnADBlock* pChild = ReadBlock(pBlock);
                // Guards against standing still: when nothing was read and the cursor has not
                // moved, the line is skipped.
                if (!pChild && m_iLine == iBefore) ++m_iLine;
                continue;
            }
            break;
        }
        if (*q == kADTextOverrideMark) break;
        if (const ExtractLine e = eExtractLine(pszNext); e != kNotExtract) {
            if (e == kExtractNarrative) {
                // The text between the parentheses, hence the length less 2. An empty one adds no
                // line.
                const std::string strNarrative(pszNext + 1, std::strlen(pszNext) - 2);
                if (!strNarrative.empty()) lines.push_back(strNarrative);
            }
            ++m_iLine;
            continue;
        }
        // A continuation line: the one tab the writer puts before it is taken off.
        std::string strLine = pszNext[0] == '\t' ? std::string(pszNext + 1) : std::string(pszNext);
        if (!strLine.empty()) lines.push_back(std::move(strLine));
        ++m_iLine;
    }
    apply();
    return pBlock;
}

// ---- the post-pass ----

void JnADTextImporter::ResolvePending(const std::vector<JnADBlock*>* pScope)
{
    JnADBlock* pRoot = m_pWindow ? m_pWindow->pkGetRootBlock() : nullptr;
    if (!pRoot) return;
    // No scope means the whole diagram, as after an import; a paste passes its top level blocks,
    // so the rest of the user's diagram is not touched.
    std::vector<JnADBlock*> scope = pScope ? *pScope : std::vector<JnADBlock*>{pRoot};
    // A paste works in a window the user sees, so current block and insert mode are put back at
    // the end.
    JnADBlock* pKeptCurrent = m_pWindow->pkGetCurrentBlock();
    const int iKeptMode = m_pWindow->iGetInsertMode();
    const std::string strMark = ADImportPlaceholderMark();
    std::vector<JnADBlock*> placeholders;
    for (JnADBlock* pTree : scope) {
        JnContainer<JnADBlock> sequences;
        pTree->FindAllComponents(sequences, BLK_SEQUENCE, 1);
        for (JnADBlock* p : sequences)
            if (p->fIsImportPlaceholder()) placeholders.push_back(p);
    }
    auto textOf = [&](JnADBlock* pPlaceholder) {
        return std::string(pPlaceholder->pszGetNarrative() + strMark.size());
    };
    // Removes a trial block again. Its entry in the binding map goes first, because a later block
    // could be created at the same address and would then find records that are not its own.
    auto discard = [&](JnADBlock* pBlock) {
        if (pBlock->rpkParent()) pBlock->rpkParent()->RemoveChild(pBlock);
        m_boundByCall.erase(pBlock);
        delete pBlock;
        m_pWindow->SubroutinesChanged();
    };
    {
        JnMessagesSuspended quiet;
        // Goes round as long as a pass has replaced something. If A needs a name that B brings,
        // the first pass fails on A and succeeds on B, and the second succeeds on A. A pass
        // without success ends the loop, and a successful one shortens the list, so it cannot run
        // forever.
        for (int fReplaced = 1; fReplaced && !placeholders.empty();) {
            fReplaced = 0;
            std::vector<JnADBlock*> left;
            for (JnADBlock* pPlaceholder : placeholders) {
                // A placeholder outside the tree gives the parser no place to insert at. It is
                // kept for the report.
                if (!pPlaceholder->rpkParent()) {
                    left.push_back(pPlaceholder);
                    continue;
                }
                m_pWindow->SetCurrentBlock(pPlaceholder);
                m_pWindow->SetInsertMode(1);
                JnADBlock* pNew = ParseStatement(textOf(pPlaceholder).c_str(), nullptr);
                if (!pNew) {
                    left.push_back(pPlaceholder);
                    continue;
                }
                if (pPlaceholder->fIsRem()) pNew->SetRem(1);
                // A result that is itself a sequence is not accepted, even if valid.
                if (pNew->rfValid() && pNew->eGetKind() != BLK_SEQUENCE) {
                    ReplaceBlock(pPlaceholder, pNew);
                    auto kept = m_placeholderNarratives.find(pPlaceholder);
                    if (kept != m_placeholderNarratives.end()) {
                        // The narrative was joined when it was stored, so it is passed on as a
                        // single line.
                        std::vector<std::string> lines{kept->second};
                        ApplyContinuationLines(pNew, lines);
                        m_placeholderNarratives.erase(kept);
                    }
                    delete pPlaceholder;
                    fReplaced = 1;
                } else {
                    discard(pNew);
                    left.push_back(pPlaceholder);
                }
            }
            placeholders.swap(left);
        }
    }
    m_pWindow->SetCurrentBlock(pRoot);
    // Those still left are reported once, with the parser's own messages.
    for (JnADBlock* pPlaceholder : placeholders) {
        const std::string strText = textOf(pPlaceholder);
        if (pPlaceholder->rpkParent()) {
            m_pWindow->SetCurrentBlock(pPlaceholder);
            m_pWindow->SetInsertMode(1);
            // Parsed once more just for its messages, now that the suspension above has ended.
            // Whatever block comes out is thrown away and the placeholder stays in the diagram.
            if (JnADBlock* pNew = ParseStatement(strText.c_str(), nullptr)) discard(pNew);
        }
        fADErrorLog(m_pFunction, pPlaceholder, kMsgImportFailed, strText.c_str());
    }
    m_pWindow->SetCurrentBlock(pRoot);

    // Only for an import: a paste skips override lines and so has no entries to match.
    if (!pScope) MatchOverrides();

    // The bindings of every call, then the checks.
    std::vector<JnADBlock*> calls;
    // A call can turn up both in the walk of the tree and among the embedded calls. The set makes
    // sure that it is handled once.
    std::unordered_set<JnADBlock*> seen;
    for (JnADBlock* pTree : scope) {
        // A placeholder of the scope may have been replaced.
        if (!pTree->fIsOk()) continue;
        JnContainer<JnADBlock> all;
        pTree->FindAllComponents(all, BLK_ANYKIND, 1);
        for (JnADBlock* p : all)
            if ((p->eGetKind() == BLK_FUNCTIONCALL || p->eGetKind() == BLK_INSTRUCTION) && seen.insert(p).second)
                calls.push_back(p);
        std::vector<RyCallReference> embedded;
        pTree->GetCalls(embedded, 1);
        for (const RyCallReference& call : embedded)
            if (call.pCall && seen.insert(call.pCall).second) calls.push_back(call.pCall);
    }
    for (JnADBlock* p : calls) ApplyBindings(p);
    // The check comes after the loop over the calls, so it sees them with their bindings in place.
    for (JnADBlock* pTree : scope)
        if (pTree->fIsOk()) pTree->CheckTree(&m_pWindow->rkGetSubroutines());
    if (pScope) {
        m_pWindow->SetCurrentBlock(pKeptCurrent);
        m_pWindow->SetInsertMode(iKeptMode);
    }
}

// Deletes the function's own blocks from the stored diagram, through a hidden window of its own
// that is saved before the import opens its window. Returns whether the diagram was stored, and 1
// as well if there was nothing to delete.
int JnADTextImporter::fDiscardOwnBlocks()
{
    auto pWindow = std::make_unique<JnWinActionDiagram>(m_pFunction, 1);
    JnADBlock* pRoot = pWindow->fIsRefused() ? nullptr : pWindow->pkGetRootBlock();
    // An inherited diagram's own blocks stand in its points: they go as well.
    if (!pRoot) {
        pWindow->ClearChanged();
        return 0;
    }
    JnContainer<JnADBlock> all;
    pRoot->FindAllComponents(all, BLK_ANYKIND, 1);
    // The root, blocks anchored in others, inherited blocks and the function block are left alone.
    std::vector<JnADBlock*> own;
    for (JnADBlock* p : all)
        if (p != pRoot && !p->rpkAnchor() && !p->fIsInherited() && p->eGetKind() != BLK_FUNCTION) own.push_back(p);
    // The deepest first, so that every block is deleted at its own place.
    for (auto it = own.rbegin(); it != own.rend(); ++it) {
        JnMessagesSuspended quiet;
        (*it)->MarkDeleted();
    }
    int fStored = 1;
    if (!own.empty()) fStored = pWindow->fSave();
    pWindow->ClearChanged();
    RyFreeUnusedVarStores();
    return fStored;
}

// Sees to an editor that is already open on this function. 0 means the user held on to unsaved
// changes and the import must not go on. With fAsk at 0 the question is not put. Without a main
// frame or an open editor the answer is 1 and rpOpen stays null.
int JnADTextImporter::fOpenEditorAllows(int fAsk, JnWinActionDiagram*& rpOpen)
{
    rpOpen = nullptr;
    JnWinMDIBase* pFrame = JnAppMainFrame();
    auto* pOpen =
        pFrame ? dynamic_cast<JnWinActionDiagram*>(pFrame->poFindWindowByObj(m_pFunction, kADEditorKind)) : nullptr;
    if (!pOpen) return 1;
    if (fAsk && pOpen->fNeedToSave() && !pOpen->fQueryClosure()) return 0;
    // The editor stays open: it shows the stored diagram again once the import is done.
    pOpen->ReleaseDiagram();
    rpOpen = pOpen;
    return 1;
}

// Tells whether the text is complete: an end line "@@" has to come, with at least one binding,
// statement or override line before it. A text that begins with "@@" gives 0, and so does one that
// runs out, or meets a NUL, before the end line.
int JnADTextImporter::fIsWholeDiagram(const std::string& strText)
{
    int fStatement = 0;
    for (size_t at = 0; at < strText.size();) {
        size_t end = strText.find('\n', at);
        if (end == std::string::npos) end = strText.size();
        // A NUL ends the text before its end line.
        if (strText.find('\0', at) < end) return 0;
        if (strText.compare(at, 2, "@@") == 0) return fStatement;
        size_t i = at;
        while (i < end && strText[i] == '\t') ++i;
        if (i < end && (strText[i] == '|' || strText[i] == kADTextBlockMark || strText[i] == kADTextOverrideMark))
            fStatement = 1;
        at = end + 1;
    }
    return 0;
}

// ReadBlock calls itself once for each deeper level, so this bound also limits how deep that
// recursion goes. A depth of kADMaxNesting + 1 is still accepted.
int JnADTextImporter::fIsTooDeep() const
{
    for (const std::string& strLine : m_lines)
        if (iDepthOf(strLine.c_str()) > kADMaxNesting + 1) return 1;
    return 0;
}

// Imports a text into the stored diagram and returns whether it was saved. With fReplace the
// function's own blocks and overrides go first; without it the text is added to what is there.
// Refusals by depth or by the open editor come before anything stored has changed.
int JnADTextImporter::ImportText(const std::string& strText, int fReplace, int fAsk)
{
    RY_ASSERT_AT(m_pFunction, 200, return 0);
    // A document nested deeper than the reader goes replaces nothing: it is refused before the
    // stored diagram or an open editor is touched.
    SplitLines(strText);
    if (fIsTooDeep()) {
        const std::string strName = FunctionName(m_pFunction);
        fADErrorLog(m_pFunction, nullptr, kMsgDiagramTooDeep, strName.c_str(), kADMaxNesting);
        fADErrorLog(m_pFunction, nullptr, kMsgImportFailed, strName.c_str());
        m_lines.clear();
        return 0;
    }
    JnWinActionDiagram* pOpen = nullptr;
    if (!fOpenEditorAllows(fAsk, pOpen)) return 0;
    // Runs last, once the import's own windows are gone.
    struct Reload {
        // The open editor to load again, or null if there was none. As a destructor it runs on
        // every way out from here on, including a refused window, so a released editor is not left
        // without its diagram.
        JnWinActionDiagram* pEditor;
        ~Reload()
        {
            if (pEditor) pEditor->ReloadDiagram();
        }
    } reload{pOpen};
    Progressf("%s", "");
    // Declared after reload and so destroyed before it: the flag is back at 0 when the open editor
    // loads its diagram.
    ImportFlag importing;
    {
        JnMessagesSuspended quiet;
        if (fReplace && m_pFunction->fHasRealLP(LP_ACTIONDIAGRAM)) fDiscardOwnBlocks();
        m_pOwnedWindow = std::make_unique<JnWinActionDiagram>(m_pFunction, 1);
        m_pWindow = m_pOwnedWindow.get();
        if (m_pWindow->fIsRefused() || !m_pWindow->pkGetRootBlock()) {
            m_pWindow->ClearChanged();
            m_pOwnedWindow.reset();
            m_pWindow = nullptr;
            return 0;
        }
        // Remembered as the place to return to after the overrides are matched. For an inherited
        // diagram it stays unset here and the root serves instead.
        if (!m_pWindow->fIsInherited()) m_pOwnRoot = m_pWindow->pkGetRootBlock();
        if (fReplace && m_pWindow->fIsInherited()) DropOwnOverrides();
        m_pWindow->SetCurrentBlock(m_pWindow->pkGetRootBlock());
        // The first block goes inside the root. Later ones are put after the previous top level
        // block, by the switch to mode 1 in the loop.
        m_pWindow->SetInsertMode(3);
        while (const char* pszRaw = pszLine()) {
            const char* p = pszAfterTabs(pszRaw);
            if (*p == kADTextOverrideMark) {
                ReadOverride();
                continue;
            }
            if (*p != '|' && *p != kADTextBlockMark) {
                ++m_iLine;
                continue;
            }
            if (!m_topLevel.empty()) {
                m_pWindow->SetCurrentBlock(m_topLevel.back());
                m_pWindow->SetInsertMode(1);
            }
            const size_t iBefore = m_iLine;
            JnADBlock* pBlock = ReadBlock(nullptr);
            if (!pBlock) break;
            m_topLevel.push_back(pBlock);
            // The function block brings its whole tree with it, so nothing more is read after it.
            // The comparison of the cursor ends the loop if a pass has consumed nothing.
            if (pBlock->eGetKind() == BLK_FUNCTION || m_iLine == iBefore) break;
        }
    }
    // Outside the scope above on purpose: what is still unresolved now has to be reported, and
    // messages are on again.
    ResolvePending();
    // Overrides left without a diagram to match go with their blocks.
    for (JnADOverride* pEntry : m_overrides) {
        delete pEntry->pBlock;
        delete pEntry;
    }
    m_overrides.clear();
    const int fStored = m_pWindow->fSave();
    m_pWindow->ClearChanged();
    m_pOwnedWindow.reset();
    m_pWindow = nullptr;
    // The records are dropped only now, since the two maps cleared after them point into the same
    // objects.
    m_pending.clear();
    m_unboundByCalled.clear();
    m_boundByCall.clear();
    RyFreeUnusedVarStores();
    return fStored;
}

// Inserts a text at the current place of an open window, as one undo step. Returns 0 if there is
// no diagram to paste into or the text is too deep, and 1 otherwise, even when no statement was
// found; pPasted then gets nothing. With fNoResolve the placeholders and bindings are not worked
// off.
int JnADTextImporter::PasteText(const std::string& strText, JnWinActionDiagram* pWindow,
                                JnContainer<JnADBlock>* pPasted, int fNoResolve)
{
    if (!pWindow || !pWindow->pkGetRootBlock()) return 0;
    // The window belongs to the caller. The pointer is borrowed for this call and set back to null
    // on the ways out that follow.
    m_pWindow = pWindow;
    SplitLines(strText);
    if (fIsTooDeep()) {
        fADErrorLog(m_pFunction, nullptr, kMsgDiagramTooDeep, FunctionName(m_pFunction).c_str(), kADMaxNesting);
        m_lines.clear();
        m_pWindow = nullptr;
        return 0;
    }
    // From here ParseStatement removes the undo entry of each statement, so that the single entry
    // recorded at the end stands for the whole paste.
    m_fPaste = 1;
    {
        JnMessagesSuspended quiet;
        while (const char* pszRaw = pszLine()) {
            const char* p = pszAfterTabs(pszRaw);
            if (*p != '|' && *p != kADTextBlockMark) {
                ++m_iLine;
                continue;
            }
            // A function line is not pasted: what it holds lands at the current place.
            if (*p == kADTextBlockMark && iDepthOf(pszRaw) == 1) {
                const char* pszBlank = std::strchr(p, ' ');
                if (pszBlank && fEqualNoCase(pszBlank + 1, "Function")) {
                    ++m_iLine;
                    continue;
                }
            }
            if (!m_topLevel.empty()) {
                m_pWindow->SetCurrentBlock(m_topLevel.back());
                m_pWindow->SetInsertMode(1);
            }
            const size_t iBefore = m_iLine;
            JnADBlock* pBlock = ReadBlock(nullptr);
            if (!pBlock) break;
            // ReadBlock can return the root for a "Function" line with binding records in front of
            // it. The root was not pasted and must not be recorded as such.
            if (pBlock != m_pWindow->pkGetRootBlock()) m_topLevel.push_back(pBlock);
            if (m_iLine == iBefore) break;
        }
    }
    if (!fNoResolve && !m_topLevel.empty()) ResolvePending(&m_topLevel);
    // Only blocks that are in order and still stand in the tree count as pasted; the undo step
    // must not hold others.
    std::vector<JnADBlock*> pasted;
    for (JnADBlock* p : m_topLevel)
        if (p->fIsOk() && p->rpkParent()) pasted.push_back(p);
    if (!pasted.empty()) {
        m_pWindow->RecordChange(pasted, JnADUndoEntry::PASTE);
        // The cursor ends up behind the last pasted block, so a further paste or entry follows it.
        m_pWindow->SetCurrentBlock(pasted.back());
        m_pWindow->SetInsertMode(1);
        m_pWindow->SetChanged();
    }
    if (pPasted)
        for (JnADBlock* p : pasted) pPasted->AddToTail(p);
    m_pending.clear();
    m_unboundByCalled.clear();
    m_boundByCall.clear();
    m_fPaste = 0;
    m_pWindow = nullptr;
    m_topLevel.clear();
    return 1;
}

int JnADTextImporter::ImportFile(JnFileDesc& file, int fReplace, int fAsk)
{
    RY_ASSERT_AT(file.fIsOpen(), 210, return 0);
    std::string strText;
    char buffer[32000];
    for (;;) {
        // Recomputed from the position each time, so the last piece asks for exactly what is left:
        // a file of 70000 bytes is read as 32000, 32000 and 6000.
        const LONG lLeft = file.iGetLength() - file.Where();
        if (lLeft <= 0) break;
        const int n = static_cast<int>(std::min<LONG>(lLeft, sizeof buffer));
        // A failed read just ends the loop. The text then normally lacks its end line and is
        // refused by the check below, before anything is replaced.
        if (!file.fRead(buffer, n)) break;
        strText.append(buffer, static_cast<size_t>(n));
    }
    // A file without a statement line, or cut before its end line, is no diagram: it replaces
    // nothing.
    if (!fIsWholeDiagram(strText)) {
        char szName[JnObj::kNameBufLen];
        fADErrorLog(m_pFunction, nullptr, kMsgImportFailed, m_pFunction->pszName(szName, 0, nullptr));
        return 0;
    }
    return ImportText(strText, fReplace, fAsk);
}

// ---- the import entry points ----

JnADBlock* JNImportAD(JnObj* pFunction, char* pszFile, int, JnADBlock*)
{
    // Both missing arguments are reported and end the call; a file that does not open ends it
    // without a message from here.
    if (!pFunction) {
        fADErrorLog(nullptr, nullptr, kMsgADImportNoFunction, "JNImportAD", __LINE__, FileName());
        return nullptr;
    }
    if (!pszFile) {
        fADErrorLog(pFunction, nullptr, kMsgADImportNoFile, __LINE__, FileName());
        return nullptr;
    }
    JnFileDesc file;
    if (!file.fOpen(pszFile, "rb")) return nullptr;
    JnADTextImporter importer(pFunction);
    importer.ImportFile(file, 1);
    file.Close();
    // The result is null in every case, so it tells the caller nothing about success.
    return nullptr;
}

void XMLImportAD(JnObj* pFunction, RyString strText, bool fReplace)
{
    RY_ASSERT_AT(pFunction, 220, return);
    JnADTextImporter importer(pFunction);
    // Goes straight to ImportText, without the test for an end line that files have to pass: a
    // text without "@@" is read to its end.
    importer.ImportText(std::string(strText.c_str()), fReplace ? 1 : 0);
}
