// The lexical segmentation of one position and the eleven word recognisers it asks for
// every prefix of the text, from the longest down.
#include "actiondiagram/parse/adgenfield.h"
#include "actiondiagram/parse/ryadword.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjrecord.h"
#include "repository/object/jnobjresolve.h"
#include "repository/panel/rypanelelement.h"
#include "repository/utils/jnapplication.h"

#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rytext.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace W = RyADWordTypes;

namespace {
const char kDelimiters[] = ":<>. ,/()";

int fAlnum(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return (u >= '0' && u <= '9') || RyIsCharUpper(RyCharUpper(u));
}
int fLetter(char c) { return fAlnum(c) && !(c >= '0' && c <= '9'); }

int fEqualNoCase(const std::string& a, const char* b) { return RyString(a.c_str()).CompareNoCase(b ? b : "") == 0; }

// Everything a recogniser is given. The prefix is the shared upper-cased window cut to the
// prefix's length; the flags say which characters it holds.
struct Prefix {
    const std::string& strUpper;
    int fHasComma;
    int fHasAngleSlashComma;
    int iStart;
    int iLength;
    char cAfter;
    const RyADWordNode& prev;
    const JnADTabOperation* pStatement;
    RyADEntryContext& context;
    std::vector<std::unique_ptr<RyADWord>>& out;

    int iPrevType() const { return prev.pWord() ? prev.pWord()->iType : W::AD_INSTRUCTION; }
    int fPrevIs(std::initializer_list<int> types) const
    {
        return std::find(types.begin(), types.end(), iPrevType()) != types.end();
    }
    RyADWord& Add(int iType, const char* pszText = nullptr)
    {
        auto p = std::make_unique<RyADWord>();
        p->strText = pszText ? pszText : strUpper.c_str();
        p->iStart = iStart;
        p->iLength = iLength;
        p->iType = iType;
        out.push_back(std::move(p));
        return *out.back();
    }
};

// Recogniser 1: configuration strings, preferences, query strings, variable groups and the
// one-character separators. Answers 1 when nothing more is to be tried for the prefix.
int SpecialWords(Prefix& p)
{
    const std::string& P = p.strUpper;
    const int fMeta = fADIsMetaStatement(p.pStatement);
    const int fAfterAlnum = fAlnum(p.cAfter);
    if (!fAfterAlnum && !p.fHasComma && fMeta && p.fPrevIs({W::AD_INSTRUCTION, W::AD_COMMA_QUAL}) && JnAppMetaData()) {
        struct Kind {
            const char* pszPrefix;
            int iKind;
        };
        auto match = [&](const char* pszPrefix, int iKind, auto& table) {
            for (auto* pRecord : table.Elements())
                if (fEqualNoCase(P, (std::string(pszPrefix) + pRecord->pszGetSimpleName()).c_str())) {
                    RyADWord& w = p.Add(W::AD_M_QUERYCONFIG);
                    w.iConfigKind = iKind;
                    w.iConfigId = pRecord->iGetId();
                    return 1;
                }
            return 0;
        };
        if (match("Level: ", 2574, JnAppMetaData()->Levels()) ||
            match("Version: ", 2561, JnAppMetaData()->Versions()) ||
            match("Language: ", 2562, JnAppMetaData()->Languages()) ||
            match("Variant: ", 2563, JnAppMetaData()->Flavors()))
            return 1;
    }
    if (P.size() > 32) return 0;
    if (!fAfterAlnum && !p.fHasAngleSlashComma && myTABLE) {
        const std::string strDotted = "." + P;
        auto sub = [&](const std::string& str, int iGroup) { return myTABLE->pkFindSubOperation(str.c_str(), iGroup); };
        struct Rule {
            int fMetaOnly;
            int fDotted;
            int iGroup;
            int iType;
        };
        static const Rule kRules[] = {{0, 1, 2415, W::AD_TEXTPRF},
                                      {0, 1, 2400, W::AD_NAMEPRF},
                                      {0, 1, 2410, W::AD_PRINTOPT},
                                      {1, 0, 2010, W::AD_M_QUERYVIEWMETADERIVED},
                                      {1, 0, 2020, W::AD_M_QUERYOBJECTMETADERIVED},
                                      {1, 0, 2015, W::AD_M_QUERYVARMETADERIVED},
                                      {1, 1, 2005, W::AD_M_QUERYSUBJECTTYPE},
                                      {1, 1, 2405, W::AD_M_QUERYCURRENT},
                                      {1, 1, 2002, W::AD_VARGROUP},
                                      {0, 1, 2595, W::AD_UPDATEPRF}};
        if (fEqualNoCase(P, "Event")) {
            p.Add(W::AD_EVENT_QUAL);
        } else if (fEqualNoCase(P, "For update")) {
            p.Add(W::AD_FOR_UPDATE);
        } else {
            for (const Rule& rule : kRules) {
                if (rule.fMetaOnly && !fMeta) continue;
                if (const JnADTabOperation* pOp = sub(rule.fDotted ? strDotted : P, rule.iGroup)) {
                    p.Add(rule.iType).pEntry = pOp;
                    break;
                }
            }
        }
    }
    if (P.size() > 1) return 0;
    const char c = P[0];
    if (c != '.' && p.cAfter != '.' && (p.cAfter == '<' || p.cAfter == '>' || p.cAfter == '/')) return 0;
    switch (c) {
    case '.': {
        // A pointer separator after a reference field: the first of the object readings
        // before it that has a type system decides.
        const RyADWordNode* pObjNode = &p.prev;
        if (p.iPrevType() == W::AD_GT_QUAL && pObjNode->pParent() && pObjNode->pParent()->pWord() &&
            pObjNode->pParent()->pWord()->iType == W::AD_OBJECT)
            pObjNode = pObjNode->pParent();
        if (!pObjNode->pWord() || pObjNode->pWord()->iType != W::AD_OBJECT) break;
        for (const RyADWordNode* q = pObjNode; q; q = q->pNext()) {
            if (q->pWord()->iType != W::AD_OBJECT) continue;
            JnObj* pSystem = ADFieldTypeSystem(q->pWord()->pObj);
            if (!pSystem) continue;
            if (RyString(pSystem->pszName(nullptr, 0, nullptr)).CompareNoCase("Object") == 0) p.Add(W::AD_PTR_QUAL);
            break;
        }
        break;
    }
    case '/': p.Add(W::AD_OBLQ_QUAL); break;
    case ':': p.Add(W::AD_COLON_QUAL); break;
    case '<': p.Add(W::AD_LT_QUAL); break;
    case '>': p.Add(W::AD_GT_QUAL); break;
    case '|': p.Add(W::AD_BAR_QUAL); break;
    default: break;
    }
    return 0;
}

// Recogniser 2: a verb whose resolved name holds special characters.
void ResolvedVerbs(Prefix& p)
{
    if (!myTABLE || !fADIsMetaStatement(p.pStatement) || !p.fPrevIs({W::AD_INSTRUCTION, W::AD_COMMA_QUAL})) return;
    const char* pszResolved = nullptr;
    if (JnVerb* pVerb = myTABLE->pkFindResolvedVerb(p.strUpper.c_str(), &pszResolved))
        p.Add(W::AD_VERB, pszResolved).pVerb = pVerb;
}

// The node of the word before the one at the node, and its same-length readings.
const RyADWordNode* pkBefore(const RyADWordNode* pNode) { return pNode ? pNode->pParent() : nullptr; }
int iTypeOf(const RyADWordNode* pNode) { return pNode && pNode->pWord() ? pNode->pWord()->iType : 0; }

// The part of a stored name from its 48th character on; empty for a shorter name.
std::string StoredNameTail(JnObj* pObj)
{
    const char* pszName = pObj ? pObj->pszGetName() : nullptr;
    if (!pszName || std::strlen(pszName) < 48) return "";
    return pszName + 47;
}

// Recogniser 3: the variables of the name forms, and the Output and Returns variables of a
// function named before "()/".
void Variables(Prefix& p)
{
    const int iLength = static_cast<int>(p.strUpper.size());
    std::vector<RyVariable*> made;
    auto add = [&](RyVariable* pVariable) {
        if (std::find(made.begin(), made.end(), pVariable) != made.end()) return;
        made.push_back(pVariable);
        p.Add(W::AD_VARIABLE).pVariable = pVariable;
    };
    if (iLength >= p.context.iShortest() && iLength <= p.context.iLongest()) {
        const auto& names = p.context.rNames();
        auto it =
            std::lower_bound(names.begin(), names.end(), p.strUpper, [](const RyADNameEntry& e, const std::string& s) {
                return e.strName.CompareNoCase(s.c_str()) < 0;
            });
        for (; it != names.end() && it->strName.CompareNoCase(p.strUpper.c_str()) == 0; ++it) add(it->pVariable);
    }
    const RyADWordNode* pRight = pkBefore(&p.prev);
    const RyADWordNode* pLeft = pkBefore(pRight);
    const RyADWordNode* pName = pkBefore(pLeft);
    if (p.iPrevType() != W::AD_OBLQ_QUAL || iTypeOf(pRight) != W::AD_RIGHT_PAREN ||
        iTypeOf(pLeft) != W::AD_LEFT_PAREN || !pName || !pName->pWord())
        return;
    RyVariableStore* pStore = p.context.pkGetStore();
    for (const RyADWordNode* q = pName; q; q = q->pNext()) {
        const RyADWord* w = q->pWord();
        if (w->iLength != pName->pWord()->iLength) continue;
        if (w->iType != W::AD_OBJECT || !w->pObj || w->pObj->pkGetObjType() != pk_TYPE_Function) continue;
        if (pStore && !pStore->fHasCalledFunction(w->pObj)) pStore->AddCalledFunction(w->pObj);
        RyVariableStoreView called(w->pObj);
        called.pkGetStore()->LookUp(0);
        JnContainer<RyVariable> valid;
        called.pkGetStore()->GetValidVariables(valid);
        for (RyVariable* pVariable : valid) {
            const RyVarClass eClass = pVariable->eClass();
            if (eClass != VC_Output && eClass != VC_Returns) continue;
            JnObj* pObj = pVariable->pobjVariable();
            const char* pszName = pObj ? pObj->pszName(nullptr, 0, nullptr) : nullptr;
            const std::string strTail = StoredNameTail(pObj);
            const char* pszClass = eClass == VC_Output ? "Output" : "Returns";
            if ((pszName && fEqualNoCase(p.strUpper, pszName)) ||
                (!strTail.empty() && fEqualNoCase(p.strUpper, (pszClass + strTail).c_str())))
                add(pVariable);
        }
    }
}

// Recogniser 4: an operator or separator of the token records.
void Operators(Prefix& p)
{
    if (p.strUpper.size() > 32) return;
    JnADTabToken* pToken = FindOperatorByText(p.strUpper.c_str());
    if (!pToken) return;
    int iType = W::AD_OPERATOR;
    switch (pToken->iGetNumber()) {
    case 206: iType = W::AD_LEFT_PAREN; break;
    case 207: iType = W::AD_RIGHT_PAREN; break;
    case 210: iType = W::AD_AND; break;
    case 211: iType = W::AD_OR; break;
    case 212: iType = W::AD_NOT; break;
    case 221: iType = W::AD_DOT_QUAL; break;
    case 222: iType = W::AD_COMMA_QUAL; break;
    case 229: iType = W::AD_SYMBOL_QUAL; break;
    case 230: iType = W::AD_EXTERNAL_QUAL; break;
    default: break;
    }
    p.Add(iType).pToken = pToken;
}

// Recogniser 5: an instruction keyword inside an expression.
void InstructionKeywords(Prefix& p)
{
    if (!myTABLE || p.strUpper.size() > 32 || p.iPrevType() != W::AD_OPERATOR) return;
    JnContainer<JnADTabOperation> found;
    myTABLE->FindStatements(RyString(p.strUpper.c_str()), &found);
    for (JnADTabOperation* pOp : found) {
        std::string strKeyword = pOp->strKeyword.c_str();
        while (!strKeyword.empty() && strKeyword.back() == ' ') strKeyword.pop_back();
        if (strKeyword.size() == p.strUpper.size()) p.Add(W::AD_INSTRUCTION).pEntry = pOp;
    }
}

// Recogniser 6: a panel element of the function's store by its display name.
void PanelElements(Prefix& p)
{
    RyVariableStore* pStore = p.context.pkGetStore();
    if (!pStore || !p.fPrevIs({W::AD_COMMA_QUAL, W::AD_COLON_QUAL, W::AD_INSTRUCTION})) return;
    // Its name, or its name after the kind ("Event: OK"), as a statement writes it and the
    // variable palette drags it.
    auto fnMatches = [&](const char* pszName) {
        std::string str = pszName ? pszName : "";
        comprs(str.data(), ' ');
        str.resize(std::strlen(str.c_str()));
        return RyStrUpper(str) == p.strUpper;
    };
    for (RyPanelElement* pElement : pStore->rPanelElements()) {
        if (!pElement->fIsValid()) continue;
        if (fnMatches(pElement->pszGetDisplayName()) || fnMatches(pElement->pszGetSearchName())) {
            p.Add(W::AD_PANEL_EVENT).pElement = pElement;
            return;
        }
    }
}

// Recogniser 7: a control state, entered as a value operation.
void ControlStates(Prefix& p)
{
    if (!myTABLE || p.strUpper.size() > 32 || !p.fPrevIs({W::AD_INSTRUCTION, W::AD_COMMA_QUAL})) return;
    if (const JnADTabOperation* pOp = myTABLE->pkFindValueOperationByName(p.strUpper.c_str()))
        p.Add(W::AD_CONTROL_STATE).pEntry = pOp;
}

// Recogniser 8: a library model by its name.
void Libraries(Prefix& p)
{
    if (!myTABLE ||
        p.fPrevIs({W::AD_VARGROUP, W::AD_VARIABLE, W::AD_OBJECT, W::AD_FIELD, W::AD_VARSUBGROUP, W::AD_DOT_QUAL}))
        return;
    const char* pszAlias = myTABLE->isGroupModel(p.strUpper.c_str());
    if (pszAlias && *pszAlias) p.Add(W::AD_LIBRARY).iLibrary = static_cast<signed char>(*pszAlias);
}

// Recogniser 9: an object type of the metamodel.
void ObjectTypes(Prefix& p)
{
    if (p.fPrevIs({W::AD_VARGROUP, W::AD_VARIABLE, W::AD_OBJECT, W::AD_FIELD, W::AD_VARSUBGROUP})) return;
    if (JnObjType* pType = JnMetaData::FindObjType(RyString(p.strUpper.c_str())))
        p.Add(W::AD_OBJECT_TYPE).pObjType = pType;
}

// Recogniser 10: the stored objects of the name, as the word before allows.
void Objects(Prefix& p)
{
    if (p.fPrevIs({W::AD_VARGROUP, W::AD_VARIABLE, W::AD_OBJECT, W::AD_FIELD, W::AD_VARSUBGROUP})) return;
    std::string strName = p.strUpper;
    JnContainer<JnObj> found;
    JnContainer<JnObjType> types;
    // An object named after its type ("Message: Saved"), as a statement writes an object
    // parameter: the name among the objects of that type.
    const size_t iColon = strName.find(": ");
    if (iColon != std::string::npos && iColon > 0 && p.context.fMayBeTypeName(strName.substr(0, iColon)))
        if (JnObjType* pType = JnMetaData::FindObjType(RyString(strName.substr(0, iColon).c_str()))) {
            types.AddToTail(pType);
            strName.erase(0, iColon + 2);
        }
    ResolveUnscopedName(found, strName.data(), types);
    // The name map knows no types: after a type's name only that type's objects stand.
    if (JnObjType* pNamed = types.PeekHead()) {
        JnContainer<JnObj> ofType;
        for (JnObj* pObj : found)
            if (pObj->pkGetObjType() == pNamed) ofType.AddToTail(pObj);
        found.FlushElems();
        found.CopyContainer(ofType);
        // A scoped object is written with its scopes' names ("View: Order.Order Details").
        if (found.iGetLength() == 0 && std::strchr(strName.c_str(), '.'))
            ResolveName(nullptr, strName.c_str(), pNamed, found);
    }
    if ((found.iGetLength() == 0)) return;
    const int iPrev = p.iPrevType();
    std::vector<JnObj*> owners;
    int fQualifierOwner = 0, fFieldOwner = 0;
    if (iPrev == W::AD_DOT_QUAL || iPrev == W::AD_PTR_QUAL) {
        const RyADWordNode* pOwner = pkBefore(&p.prev);
        if (iTypeOf(pOwner) == W::AD_GT_QUAL && iTypeOf(pkBefore(pOwner)) == W::AD_OBJECT) pOwner = pkBefore(pOwner);
        if (iTypeOf(pOwner) == W::AD_OBJECT) {
            const int iLength = pOwner->pWord()->iLength;
            for (const RyADWordNode* q = pOwner; q && iTypeOf(q) == W::AD_OBJECT && q->pWord()->iLength == iLength;
                 q = q->pNext())
                if (JnObj* pObj = q->pWord()->pObj) {
                    owners.push_back(pObj);
                    const int fQualifier = pObj->pkGetObjType() == pk_TYPE_Qualifier;
                    fQualifierOwner |= fQualifier;
                    fFieldOwner |= !fQualifier && pObj->pkGetObjType() == pk_TYPE_Field;
                }
        }
    }
    auto add = [&](JnObj* pObj) { p.Add(W::AD_OBJECT).pObj = pObj; };
    if (iPrev == W::AD_PTR_QUAL && fFieldOwner) {
        for (JnObj* pOwner : owners)
            if (pOwner->pkGetObjType() == pk_TYPE_Field && pOwner->fIsStored())
                for (JnObj* pObj : found)
                    if (fADReferenceAllows(pOwner, pObj)) add(pObj);
        return;
    }
    for (JnObj* pObj : found) {
        JnObj* pScope = pObj->pobjGetScope();
        int fTake = 1;
        if (iPrev == W::AD_LT_QUAL || iPrev == W::AD_BAR_QUAL)
            fTake = !pScope;
        else if (iPrev == W::AD_DOT_QUAL && owners.empty())
            fTake = pScope != nullptr;
        else if (iPrev == W::AD_DOT_QUAL && fQualifierOwner && pObj->pkGetObjType() == pk_TYPE_Qualifier)
            fTake = !pScope;
        else if (iPrev == W::AD_DOT_QUAL)
            fTake = std::find(owners.begin(), owners.end(), pScope) != owners.end();
        if (fTake) add(pObj);
    }
}

// Recogniser 11: the verbs of a name.
void VerbLists(Prefix& p)
{
    if (!myTABLE || !fADIsMetaStatement(p.pStatement) || !p.fPrevIs({W::AD_INSTRUCTION, W::AD_COMMA_QUAL})) return;
    if (JnContainer<JnVerb>* pVerbs = myTABLE->pkFindVerbsByName(p.strUpper.c_str()))
        for (JnVerb* pVerb : *pVerbs) p.Add(W::AD_VERB).pVerb = pVerb;
}
} // namespace

JnADTabToken* FindOperatorByText(const char* pszText)
{
    if (!myTABLE || !pszText) return nullptr;
    for (JnADTabToken* pToken : myTABLE->rkGetTokens())
        for (const RyString& str : pToken->rkGetValues())
            if (str.CompareNoCase(pszText) == 0) return pToken;
    return nullptr;
}

void RyADEntryContext::FindLongest()
{
    if (m_iLongestWord >= 0) return;
    // Objects, operators, keywords, control states and the special words other than the
    // configuration strings are at most 32 characters; a called function's variables are
    // named by their objects.
    size_t n = std::max<size_t>(32, JnObjRecord::kNameLen);
    n = std::max(n, static_cast<size_t>(std::max(m_iLongest, 0)));
    size_t nMeta = myTABLE ? static_cast<size_t>(myTABLE->iLongestVerbName()) : 0;
    if (myTABLE) n = std::max(n, static_cast<size_t>(myTABLE->iLongestLibraryName()));
    size_t nType = 0, nElement = 0;
    if (JnMetaData* pMeta = JnAppMetaData()) {
        for (JnObjType* pType = pMeta->Types(); pType; pType = pType->Next()) {
            nType = std::max(nType, std::strlen(pType->pszGetName()));
            m_typeNames.insert(RyStrUpper(pType->pszGetName()));
        }
        // "Language: " is the longest of the configuration prefixes.
        auto configs = [&](auto& table) {
            for (auto* pRecord : table.Elements())
                nMeta = std::max(nMeta, 10 + std::strlen(pRecord->pszGetSimpleName()));
        };
        configs(pMeta->Levels());
        configs(pMeta->Versions());
        configs(pMeta->Languages());
        configs(pMeta->Flavors());
    }
    if (RyVariableStore* pStore = pkGetStore())
        for (RyPanelElement* pElement : pStore->rPanelElements()) {
            const char* pszName = pElement->pszGetSearchName();
            nElement = std::max(nElement, pszName ? std::strlen(pszName) : 0);
        }
    if (myTABLE)
        for (JnADTabToken* pToken : myTABLE->rkGetTokens())
            for (const RyString& str : pToken->rkGetValues()) m_operatorTexts.insert(RyStrUpper(str.c_str()));
    // An object may be written after its type's name and ": ".
    n = std::max({n, nType, nElement, nType + 2 + JnObjRecord::kNameLen});
    m_iLongestWord = static_cast<int>(n);
    m_iLongestMeta = static_cast<int>(std::max(n, nMeta));
    m_iLongestElement = static_cast<int>(nElement);
}

int RyADEntryContext::iLongestWord(int fMeta)
{
    FindLongest();
    return fMeta ? m_iLongestMeta : m_iLongestWord;
}

int RyADEntryContext::iLongestElementName()
{
    FindLongest();
    return m_iLongestElement;
}

int RyADEntryContext::fMayBeTypeName(const std::string& strUpper)
{
    FindLongest();
    return m_typeNames.count(strUpper) > 0;
}

int RyADEntryContext::fMayBeOperator(const std::string& strUpper)
{
    FindLongest();
    return m_operatorTexts.count(strUpper) > 0;
}

namespace {
// A stretch of text as the object recogniser cleans it: tabs, form feeds and returns left
// out, a run of blanks counted once. The count may exceed the cleaned name by a blank at
// either end.
constexpr int kCleanedSlack = 2;

// Whether the text begins with an object type's name and ": ".
int fTypedName(const std::string& strUpper, RyADEntryContext& context)
{
    const size_t iColon = strUpper.find(": ");
    return iColon != std::string::npos && iColon > 0 && context.fMayBeTypeName(strUpper.substr(0, iColon));
}

int fCleanedOut(char c, char cLast) { return c == '\t' || c == '\f' || c == '\r' || (c == ' ' && cLast == ' '); }
} // namespace

int RyADWordNode::CollectCandidates(const char* pszText, int iOffset, std::vector<std::unique_ptr<RyADWord>>& out,
                                    RyADEntryContext& context)
{
    const size_t nBefore = out.size();
    const int iTextLength = m_lattice.iTextLength(pszText);
    int iPos = std::min(iOffset, iTextLength);
    while (iPos < iTextLength && pszText[iPos] == ' ') ++iPos;
    const int n = iTextLength - iPos;
    if (n < 1) {
        auto p = std::make_unique<RyADWord>();
        p->iType = W::AD_NONE;
        out.push_back(std::move(p));
        return 1;
    }
    const char* pszRest = pszText + iPos;
    auto typed = [&](int iType) {
        auto p = std::make_unique<RyADWord>();
        p->strText = pszRest;
        p->iStart = iPos;
        p->iLength = n;
        p->iType = iType;
        return p;
    };
    if (fADIsTextStatement(m_pStatement)) {
        out.push_back(typed(W::AD_TEXTSTRING));
        return 1;
    }
    // No recogniser knows a word longer than the longest name, keyword or literal it looks
    // up (counted as the object recogniser cleans it), nor the called function's variables
    // after "()/" longer than a name buffer: longer prefixes are not tried.
    int iLongest = context.iLongestWord(fADIsMetaStatement(m_pStatement));
    if (pWord() && pWord()->iType == W::AD_OBLQ_QUAL) iLongest = std::max(iLongest, JnObj::kNameBufLen);
    int iWindow = 0;
    for (int iClean = 0, cLast = 0; iWindow < n; ++iWindow) {
        const char c = pszRest[iWindow];
        if (fCleanedOut(c, static_cast<char>(cLast))) continue;
        cLast = c;
        if (++iClean > iLongest + kCleanedSlack) break;
    }
    // The window, upper-cased once, is cut back to each prefix in turn; what a prefix holds
    // is counted from the start of the window.
    std::string strUpper(pszRest, static_cast<size_t>(iWindow));
    RyCharUpperBuff(strUpper.data(), iWindow);
    std::vector<int> nComma(static_cast<size_t>(iWindow) + 1), nAngleSlashComma(nComma), nSeparator(nComma),
        nDelimiter(nComma), nLetter(nComma), nCleaned(nComma), nDot(nComma);
    for (int i = 0, cKept = 0; i < iWindow; ++i) {
        const char c = strUpper[static_cast<size_t>(i)];
        const auto k = static_cast<size_t>(i);
        const int fKept = !fCleanedOut(c, static_cast<char>(cKept));
        if (fKept) cKept = c;
        nCleaned[k + 1] = nCleaned[k] + fKept;
        nComma[k + 1] = nComma[k] + (c == ',');
        nAngleSlashComma[k + 1] = nAngleSlashComma[k] + (c != '\0' && std::strchr("<>/,", c) != nullptr);
        nSeparator[k + 1] = nSeparator[k] + (c != '\0' && std::strchr("<>/.,", c) != nullptr);
        nDot[k + 1] = nDot[k] + (c == '.');
        nDelimiter[k + 1] = nDelimiter[k] + (c != '\0' && std::strchr(kDelimiters, c) != nullptr);
        nLetter[k + 1] = nLetter[k] + fLetter(c);
    }
    const char cBefore = iPos > 0 ? pszText[iPos - 1] : ' ';
    int i = iWindow;
    while (i > 0 && i < n && strUpper[static_cast<size_t>(i - 1)] == ' ') --i;
    for (; i > 0;) {
        strUpper.resize(static_cast<size_t>(i));
        const auto k = static_cast<size_t>(i);
        Prefix p{strUpper,
                 nComma[k] > 0,
                 nAngleSlashComma[k] > 0,
                 iPos,
                 i,
                 iPos + i < iTextLength ? pszText[iPos + i] : ' ',
                 *this,
                 m_pStatement,
                 context,
                 out};
        const int fAfterDelimiter = std::strchr(kDelimiters, p.cAfter) != nullptr && p.cAfter != '\0';
        const int fOnlyDelimiters = nDelimiter[k] == i;
        if ((fAfterDelimiter || fOnlyDelimiters) && !SpecialWords(p)) {
            const int fAfterAlnum = fAlnum(p.cAfter);
            const int fBeforeAlnum = fAlnum(cBefore);
            if (!fAfterAlnum) {
                ResolvedVerbs(p);
                Variables(p);
            }
            const int fLetters = nLetter[k] > 0;
            if (!((fBeforeAlnum || fAfterAlnum) && fLetters)) {
                if (context.fMayBeOperator(strUpper)) Operators(p);
                if (!fBeforeAlnum && !fAfterAlnum) {
                    InstructionKeywords(p);
                    if (i <= context.iLongestElementName()) PanelElements(p);
                    ControlStates(p);
                }
            }
            if (nSeparator[k] == 0 && p.cAfter && std::strchr("<>/., ()|:", p.cAfter)) {
                Libraries(p);
                if (context.fMayBeTypeName(strUpper)) ObjectTypes(p);
                if (nCleaned[k] <= JnObjRecord::kNameLen + kCleanedSlack) Objects(p);
                VerbLists(p);
            } else if (nSeparator[k] == nDot[k] && p.cAfter && std::strchr("<>/, ()|:", p.cAfter) &&
                       fTypedName(strUpper, context)) {
                // An object after its type's name may be named with its scopes.
                if (nCleaned[k] <= JnObj::kNameBufLen) Objects(p);
            }
        }
        --i;
        while (i > 0 && strUpper[static_cast<size_t>(i - 1)] == ' ') --i;
    }
    if (out.size() == nBefore) {
        auto p = typed(W::AD_UNKNOWN);
        p->fActive = 0;
        out.push_back(std::move(p));
    }
    return out.size() > nBefore;
}
