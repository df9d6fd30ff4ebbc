// Call parameter bindings, their rebuilding and their automatic mapping.
#include "actiondiagram/funccall/jnadbind.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/project/adreport.h"
#include "actiondiagram/variable/ryvarfieldtree.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/cmpmgr/rycmobject.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnadqryhier.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "resources/ids/adcheck.h"
#include "resources/ids/genobj.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/ryresource.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {
// Pairs input parameters of a called function with the arguments its caller passes, and keeps the
// pairs in step when the called function changes. A JnADBind holds two tokens, one resolved in the
// called function and its context, the other in the caller at its statement. DefaultBindings makes
// unbound pairs, RebuildCallBindings carries over what still fits from the old ones, and
// MapBindings fills gaps from variables bound as a whole. The rebuild then checks the pairs and,
// on request, reports those that fail. It calls SetOwner again after copying a pair, before the
// pair is checked.
constexpr const char* kSource = "Src\\Funccall\\Adbind";

// The parameter of a component method that its function's input triple marks optional.
int fIsOptionalMethodParameter(JnObj* pMethod, JnObj* pField)
{
    // The triple between method and field carries the flag, so one field can be optional in one
    // method and required in another.
    if (!pField || !RyComponentManager::IsMethod(pMethod)) return 0;
    JnQryTrp* pInput = RyCMObjectBase::GetTriple(pMethod, pk_VERB_FncInputFld, pField, 0);
    JnObj* pTriple = pInput ? pInput->pobjGetReal() : nullptr;
    JnObj* pOptional = pTriple ? RyCMObjectBase::GetTripleTarget(pTriple, pk_VERB_TrpPrmOptionalSys) : nullptr;
    return pOptional && RyString(pOptional->pszGetName()).CompareNoCase(RyResText(kTxtYes)) == 0;
}

JnObj* pobjStatementFunction(JnADBaseBlock* pStatement)
{
    JnADBlock* pBlock = dynamic_cast<JnADBlock*>(pStatement);
    return pBlock ? pBlock->rpobjFunction() : nullptr;
}
} // namespace

JnADBind::JnADBind() { Reset(); }

JnADBind::~JnADBind() = default;

void JnADBind::SetRoles()
{
    m_parameter.SetBindRole(1, 0);
    // The token inside the variable key needs the same marks as the token that owns the key.
    if (RyVariableKey* pKey = m_parameter.pkGetVariableKey())
        if (pKey->pkGetToken()) pKey->pkGetToken()->SetBindRole(1, 0);
    m_argument.SetBindRole(0, 1);
    if (RyVariableKey* pKey = m_argument.pkGetVariableKey())
        if (pKey->pkGetToken()) pKey->pkGetToken()->SetBindRole(0, 1);
}

void JnADBind::Reset()
{
    m_parameter.Reset();
    m_argument.Reset();
    SetRoles();
    m_fWholeVariable = 0;
    m_fImplicit = 0;
    m_strText.Empty();
    m_strGridText.Empty();
}

void JnADBind::SetVariables(RyVariableKey* pParameterKey, JnObj* pParameterObject, RyVariableKey* pArgumentKey,
                            JnObj* pArgumentObject)
{
    // Reset clears both flags as well, so a caller that wants a whole-variable binding sets
    // rfWholeVariable after this call.
    Reset();
    m_parameter.SetTo(AD_OPERAND, pParameterObject, nullptr);
    m_parameter.SetVariable(pParameterKey);
    m_argument.SetTo(AD_OPERAND, pArgumentObject, nullptr);
    m_argument.SetVariable(pArgumentKey);
    SetRoles();
}

void JnADBind::Copy(JnADBind* pFrom)
{
    // The reset comes before pFrom is read, so a binding must not be copied onto itself; a null
    // pFrom leaves this one empty.
    Reset();
    RY_ASSERT_AT(pFrom, 184, return);
    m_parameter.Copy(&pFrom->m_parameter);
    m_argument.Copy(&pFrom->m_argument);
    SetRoles();
    m_fWholeVariable = pFrom->m_fWholeVariable;
    m_fImplicit = pFrom->m_fImplicit;
}

void JnADBind::SetOwner(JnObj* pCalled, JnObj* pContext, JnLargeProperty* pParameterProperty, JnObj* pCaller,
                        JnADBaseBlock* pStatement, JnLargeProperty* pArgumentProperty)
{
    m_parameter.SetOwnerContext(pCalled, pContext, pParameterProperty);
    m_argument.SetOwner(pCaller, pStatement, pArgumentProperty);
}

int JnADBind::fCheckTokens(JnObj* pCalled, JnObj* pContext, JnObj* pCaller, JnADBaseBlock* pStatement)
{
    m_parameter.fCheckInContext(pCalled, pContext);
    return m_argument.fCheck(pCaller, pStatement);
}

int JnADBind::fIsValid(JnObj* pCalled, JnObj* pContext, JnObj* pCaller, JnADBaseBlock* pStatement)
{
    RY_ASSERT_AT(pCalled && pContext, 447, return 0);
    RY_ASSERT_AT(pCaller && pStatement, 448, return 0);
    const int fParameter = m_parameter.fCheckInContext(pCalled, pContext);
    const int fArgument = m_argument.fCheck(pCaller, pStatement);
    if (!fParameter || !fArgument) return 0;
    if (m_fWholeVariable) return 1;
    JnObj* pParameterField = m_parameter.pobjGetField(0);
    JnObj* pArgumentField = m_argument.pobjGetField(0);
    if (!pParameterField || !pArgumentField) return 0;
    // The same field on both sides fits without asking the query store. Different fields need the
    // store, and without it the binding counts as invalid.
    if (pParameterField == pArgumentField) return 1;
    RyQueryStoreClient client(0);
    if (!client.GetQueryStore()) return 0;
    JnADQueryHierarchy hierarchy(InhLimit_Mapping, client.GetQueryStore(), pParameterField, pArgumentField, 0, 0);
    return hierarchy.fCanMatch();
}

int JnADBind::fReferences(JnObj* pObj)
{
    auto fnReferences = [pObj](JnADToken& token) {
        // The walk follows the chain of qualifiers, so a binding to a field also refers to the
        // objects that qualify it.
        for (JnADToken* p = &token; p; p = p->pkGetQualifier())
            if (p->pobjGetObject() == pObj) return 1;
        return 0;
    };
    return fnReferences(m_parameter) || fnReferences(m_argument);
}

int JnADBind::operator==(JnADBind& other)
{
    // The whole-variable flag takes no part, but the implicit flag does: the same pair given by
    // the user and found by mapping is unequal.
    return m_parameter.fMatch(&other.m_parameter) && m_argument.fMatch(&other.m_argument) &&
           m_fImplicit == other.m_fImplicit;
}

int JnADBind::fIsDual()
{
    if (m_fWholeVariable || !m_parameter.pobjGetObject() || !m_parameter.fHasVariable()) return 0;
    RyVariable* pVariable = m_parameter.pkGetVar();
    if (!pVariable) return 0;
    // The dual mark is the flag kept beside the field in the variable's list, so the field is
    // searched there by pointer. A field not in the list counts as input.
    JnIterator<JnObj> it(pVariable->rFields());
    while (it.Walk())
        if (it.Data() == m_parameter.pobjGetObject()) return it.Flag() ? 1 : 0;
    return 0;
}

const char* JnADBind::pszArgumentName()
{
    const char* pszName = m_argument.pszGetName(1);
    // The text lives in m_strGridText and lasts until the next text call on this binding. A mapped
    // argument Cust shows as [Cust].
    m_strGridText = m_fImplicit ? RyString("[") + pszName + "]" : RyString(pszName);
    return m_strGridText;
}

const char* JnADBind::pszGetText()
{
    RyString strParameter = m_parameter.pszGetName(1);
    m_strText = strParameter + "\t" + pszArgumentName();
    return m_strText;
}

const char* JnADBind::pszGetGridText()
{
    std::string strParameter = m_parameter.pszGetName(1);
    // The name is cut after its first slash: In/Address/City becomes Address/City, and a name
    // without a slash stays whole.
    const size_t iSlash = strParameter.find('/');
    if (iSlash != std::string::npos) strParameter.erase(0, iSlash + 1);
    // The name is copied because pszArgumentName returns m_strGridText, the very buffer that
    // Format writes below.
    const RyString strArgument = pszArgumentName();
    m_strText = strArgument;
    m_strGridText.Format(RyResText(kTxtBindGridRow), RyResText(fIsDual() ? kTxtBindDual : kTxtBindInput),
                         strParameter.c_str(), strArgument.c_str());
    return m_strGridText;
}

void JnADBind::ReportMismatch(JnADBaseBlock* pStatement)
{
    RY_ASSERT_AT(pStatement, 359, return);
    JnObj* pFunction = pobjStatementFunction(pStatement);
    const RyString strParameter = m_parameter.pszGetName(1);
    const RyString strArgument = m_argument.pszGetName(1);
    // An argument that was given but does not fit is a mismatch. A missing one is reported as
    // unbound, except for an optional method parameter, which passes in silence.
    if (fArgumentGiven()) {
        fADErrorLog(pFunction, pStatement, kMsgBindMismatch, strParameter.c_str(), strArgument.c_str());
        return;
    }
    JnADFunctionCall* pCall = dynamic_cast<JnADFunctionCall*>(pStatement);
    if (pCall && !m_fWholeVariable) {
        JnObj* pMethod = pCall->pobjGetCalled() ? pCall->pobjGetCalled() : pCall->pobjGetBaseCalled();
        if (fIsOptionalMethodParameter(pMethod, m_parameter.pobjGetObject())) return;
    }
    fADErrorLog(pFunction, pStatement, kMsgBindUnbound, strParameter.c_str(), strArgument.c_str());
}

int JnADBind::Store(JnFileDesc* const pFile)
{
    RY_ASSERT_AT(pFile, 128, return 0);
    int fOk = m_parameter.Store(pFile) && m_argument.Store(pFile);
    uint8_t ab[2];
    // The flag follows the tokens as two little-endian bytes. The implicit flag is not written,
    // and Load sets it to 0.
    RyPutLE16(ab, m_fWholeVariable);
    const int fFlag = pFile->fWrite(ab, 2);
    RY_ASSERT_AT(fFlag, 134);
    return fOk && fFlag;
}

int JnADBind::StoreWithoutParameterKey(JnFileDesc* pFile)
{
    RY_ASSERT_AT(pFile, 128, return 0);
    JnADToken parameter;
    parameter.SetTo(AD_OPERAND, m_parameter.pobjGetObject(), nullptr);
    int fOk = parameter.Store(pFile) && m_argument.Store(pFile);
    uint8_t ab[2];
    RyPutLE16(ab, m_fWholeVariable);
    const int fFlag = pFile->fWrite(ab, 2);
    RY_ASSERT_AT(fFlag, 134);
    return fOk && fFlag;
}

int JnADBind::Load(JnFileDesc* const pFile)
{
    RY_ASSERT_AT(pFile, 143, return 0);
    if (!m_parameter.Load(pFile) || !m_argument.Load(pFile)) return 0;
    SetRoles();
    uint8_t ab[2];
    const int fFlag = pFile->fRead(ab, 2);
    RY_ASSERT_AT(fFlag, 149, return 0);
    m_fWholeVariable = RyGetLE16s(ab);
    m_fImplicit = 0;
    return 1;
}

void DefaultBindings(JnObj* pFunction, JnContainer<JnADBind>* pOut)
{
    RY_ASSERT_AT(pFunction && pOut, 521, return);
    RyVariableStore* pStore = pkRyGetVariableStore(pFunction);
    RY_ASSERT_AT(pStore, 525, return);
    pStore->LookUp(0);
    JnContainer<RyVariable> valid;
    pStore->GetValidVariables(valid);
    for (RyVariable* pVariable : valid) {
        if (pVariable->eClass() != VC_Input) continue;
        for (JnObj* pField : pVariable->rFields()) {
            // Two Input variables with three and two fields give five pairs, appended to what pOut
            // already holds. They belong to the caller, who must free them or pass them on.
            auto* pBind = new JnADBind;
            pBind->SetVariables(&pVariable->rKey(), pField, nullptr, nullptr);
            pOut->AddToTail(pBind);
        }
    }
}

int RebuildCallBindings(JnObj* pCalled, JnObj* pContext, JnObj* pDefaultsFrom, JnObj* pCaller,
                        JnADBaseBlock* pStatement, JnContainer<JnADBind>* pBindings,
                        JnContainer<JnObj>* pSubstituteFields, RyVariable* pSubstituteVariable, int fReport)
{
    RY_ASSERT_AT(pCalled && pContext && pCaller && pStatement && pBindings, 566, return 0);
    for (JnADBind* pBind : *pBindings) pBind->SetOwner(pCalled, pContext, nullptr, pCaller, pStatement, nullptr);
    JnContainer<JnADBind> fresh;
    DefaultBindings(pDefaultsFrom ? pDefaultsFrom : pCalled, &fresh);
    for (JnADBind* pBind : fresh) {
        pBind->SetOwner(pCalled, pContext, nullptr, pCaller, pStatement, nullptr);
        // Each new pair takes over the first old explicit binding with a matching parameter.
        // Implicit ones are left for MapBindings to work out again, and an old binding whose
        // parameter is gone finds no partner and is dropped.
        for (JnADBind* pOld : *pBindings)
            if (!pOld->rfImplicit() && !pOld->rfWholeVariable() && pOld->rParameter().fMatch(&pBind->rParameter())) {
                pBind->Copy(pOld);
                pBind->SetOwner(pCalled, pContext, nullptr, pCaller, pStatement, nullptr);
                break;
            }
    }
    // The defaults contain no whole-variable bindings, so the old ones are appended, provided they
    // still check out.
    for (JnADBind* pOld : *pBindings)
        if (pOld->rfWholeVariable() && pOld->fIsValid(pCalled, pContext, pCaller, pStatement)) {
            auto* pBind = new JnADBind;
            pBind->Copy(pOld);
            fresh.AddToTail(pBind);
        }
    // What is worth keeping has been copied, so the old bindings are freed here. Pointers that a
    // caller still holds to them become stale.
    pBindings->FlushData();
    for (JnADBind* pBind : fresh) {
        pBind->SetOwner(pCalled, pContext, nullptr, pCaller, pStatement, nullptr);
        pBindings->AddToTail(pBind);
    }
    // The pairs now belong to pBindings, so this list is emptied without deleting them.
    fresh.FlushElems();
    MapBindings(pCalled, pContext, pCaller, pStatement, pBindings, pSubstituteFields, pSubstituteVariable);
    int fResult = 1;
    for (JnADBind* pBind : *pBindings) {
        JnADToken& argument = pBind->rArgument();
        // An invalid binding is an error when an argument was given or the argument token is valid
        // by itself. A parameter left unbound is reported if fReport is set, yet the result stays
        // 1. When nothing was given and neither side is valid, the pair is passed over.
        if (!pBind->fIsValid(pCalled, pContext, pCaller, pStatement)) {
            const int fGiven = pBind->fArgumentGiven();
            if (argument.fIsValid() || fGiven)
                fResult = 0;
            else if (!pBind->rParameter().fIsValid())
                continue;
            if (!fReport) continue;
            if (fGiven) {
                argument.SetBindRole(0, 0);
                argument.fCheck(pCaller, pStatement);
                argument.SetBindRole(0, 1);
            }
            pBind->ReportMismatch(pStatement);
        } else if (fReport && pBind->fIsDual() && argument.fIsValue()) {
            // A dual parameter passes its value back, and a plain value cannot receive it. This is
            // reported but leaves fResult alone.
            const RyString strParameter = pBind->rParameter().pszGetName(1);
            fADErrorLog(pobjStatementFunction(pStatement), pStatement, kMsgBindDualToValue, strParameter.c_str(),
                        argument.pszGetName(1));
        }
    }
    // Success clears the block's error mark; on failure the mark is left as it was.
    if (fResult)
        if (JnADBlock* pBlock = dynamic_cast<JnADBlock*>(pStatement)) pBlock->rfInError() = 0;
    return fResult;
}

namespace {
// The caller's fields on offer for one parameter variable. Several caller variables bound to that
// variable share the group.
struct CandidateGroup {
    RyVariable* pVariable;
    // The tokens are held by pointer, so the plain pointers in byObject stay good when this vector
    // grows or the group moves.
    std::vector<std::unique_ptr<JnADToken>> candidates;
    // The candidates by the object they name, each list in candidate order.
    std::unordered_map<JnObj*, std::vector<JnADToken*>> byObject;
};

// The entries depth first, each before its children, taken as candidates when they name a
// field or an attribute.
void CollectCandidates(std::vector<RyVarFieldEntry>& entries, CandidateGroup& group)
{
    for (RyVarFieldEntry& entry : entries) {
        JnObj* pObj = entry.pToken->pobjGetObject();
        if (pObj && (pObj->pkGetObjType() == pk_TYPE_Field || pObj->pkGetObjType() == pk_TYPE_Attribute)) {
            auto pCandidate = std::make_unique<JnADToken>();
            pCandidate->Copy(entry.pToken.get());
            pCandidate->rkGetAlternatives().FlushElems();
            group.candidates.push_back(std::move(pCandidate));
        }
        CollectCandidates(entry.children, group);
    }
}
} // namespace

// Works in three steps: gather candidates from the whole-variable bindings, clear the implicit
// arguments of earlier runs, then choose a candidate for each covered field binding whose argument
// has no object.
void MapBindings(JnObj* pCalled, JnObj* pContext, JnObj* pCaller, JnADBaseBlock* pStatement,
                 JnContainer<JnADBind>* pBindings, JnContainer<JnObj>* pSubstituteFields,
                 RyVariable* pSubstituteVariable)
{
    RY_ASSERT_AT(pCalled && pContext && pCaller && pStatement && pBindings, 830, return);
    std::vector<CandidateGroup> groups;
    std::unordered_map<RyVariable*, size_t> groupOf;
    // The pointer is tried first, then the key, so a different RyVariable with an equal key finds
    // the same group. The result is good until groups grows.
    auto fnGroupOf = [&groups, &groupOf](RyVariable* pVariable) -> CandidateGroup* {
        auto it = groupOf.find(pVariable);
        if (it != groupOf.end()) return &groups[it->second];
        for (CandidateGroup& group : groups)
            if (*group.pVariable == pVariable->rKey()) return &group;
        return nullptr;
    };
    JnIterator<JnADBind> it(*pBindings);
    while (it.Walk()) {
        JnADBind* pBind = it.Data();
        if (!pBind->rfWholeVariable()) continue;
        RyVariable* pParameterVariable = pBind->rParameter().fHasVariable() ? pBind->rParameter().pkGetVar() : nullptr;
        if (!pBind->rArgument().fHasVariable()) {
            it.Remove();
            delete pBind;
            continue;
        }
        if (!pParameterVariable) continue;
        CandidateGroup* pGroup = fnGroupOf(pParameterVariable);
        if (!pGroup) {
            // An index is kept because push_back may move the groups. Taken before the push, it is
            // the index of the new group.
            groupOf.emplace(pParameterVariable, groups.size());
            groups.push_back({pParameterVariable, {}, {}});
            pGroup = &groups.back();
        }
        RyVariable* pArgumentVariable = pBind->rArgument().pkGetVar();
        if (!pArgumentVariable) continue;
        JnContainer<JnObj> ownFields;
        const int fSubstitute = pArgumentVariable == pSubstituteVariable && pSubstituteFields;
        // The substitute fields stand in while the tree is built, and the own ones come back
        // below. An exit in between would leave the variable changed.
        if (fSubstitute) {
            ownFields.CopyContainer(pArgumentVariable->rFields());
            pArgumentVariable->rFields().CopyContainer(*pSubstituteFields);
        }
        JnADToken variableToken;
        variableToken.SetTo(AD_OPERAND, nullptr, nullptr);
        variableToken.SetVariable(pBind->rArgument().pkGetVariableKey());
        variableToken.SetOwner(pCaller, pStatement, nullptr);
        std::vector<RyVarFieldEntry> tree = RyBuildVariableFieldTree(pArgumentVariable, &variableToken);
        // A second caller variable adds to the same group, and indexing just the new tail avoids
        // double entries. With four candidates there and three added, the loop covers 4 to 6.
        const size_t iFirstNew = pGroup->candidates.size();
        CollectCandidates(tree, *pGroup);
        for (size_t i = iFirstNew; i < pGroup->candidates.size(); ++i)
            pGroup->byObject[pGroup->candidates[i]->pobjGetObject()].push_back(pGroup->candidates[i].get());
        if (fSubstitute) pArgumentVariable->rFields().CopyContainer(ownFields);
    }
    // This runs before the test for empty groups, so mapped arguments also go when the last
    // whole-variable binding has been removed.
    for (JnADBind* pBind : *pBindings) {
        if (pBind->rfWholeVariable() || !pBind->rfImplicit()) continue;
        JnADToken& argument = pBind->rArgument();
        JnObj* pFunction = argument.pobjGetFunction();
        JnADBaseBlock* pBlock = argument.pkGetStatement();
        argument.SetTo(AD_OPERAND, nullptr, nullptr);
        if (pFunction && pBlock) argument.SetOwner(pFunction, pBlock, nullptr);
        argument.SetBindRole(0, 1);
        pBind->rfImplicit() = 0;
    }
    if (groups.empty()) return;
    RyQueryStoreClient client(0);
    std::unordered_set<JnADToken*> used;
    auto fnUsed = [&used](JnADToken* p) { return used.count(p) != 0; };
    for (JnADBind* pBind : *pBindings) {
        if (pBind->rfWholeVariable() || pBind->rArgument().pobjGetObject()) continue;
        JnADToken& parameter = pBind->rParameter();
        RyVariable* pVariable = parameter.fHasVariable() ? parameter.pkGetVar() : nullptr;
        CandidateGroup* pGroup = pVariable ? fnGroupOf(pVariable) : nullptr;
        if (!pGroup) continue;
        JnObj* pObject = parameter.pobjGetObject();
        RY_ASSERT_AT(pObject, 1305, continue);
        JnADToken* pChoice = nullptr;
        auto itSame = pGroup->byObject.find(pObject);
        // The same object wins at once while unused, so two parameters on one field take two
        // occurrences if the caller has them.
        if (itSame != pGroup->byObject.end())
            for (JnADToken* pCandidate : itSame->second)
                if (!fnUsed(pCandidate)) {
                    pChoice = pCandidate;
                    break;
                }
        if (!pChoice && client.GetQueryStore()) {
            JnADQueryHierarchy hierarchy(InhLimit_Mapping, client.GetQueryStore(), pObject, 0);
            int iBest = 0, fUsedIdentical = 0;
            for (auto& pCandidate : pGroup->candidates) {
                int iScore = 0;
                // The first identical candidate scores 6 and later ones are skipped. If two
                // parameters name field F and the caller has one F, the second parameter finds it
                // used above, but it still competes here with the top score.
                if (pCandidate->pobjGetObject() == pObject) {
                    if (fUsedIdentical) continue;
                    fUsedIdentical = 1;
                    iScore = 6;
                } else {
                    hierarchy.InitElem2(pCandidate->pobjGetObject(), 0);
                    if (!hierarchy.fCanMatch()) continue;
                    iScore = hierarchy.fIsSame()
                                 ? 5
                                 : 1 + hierarchy.fTypeMatch() + hierarchy.fHierMatch() + hierarchy.fShapeMatch();
                }
                // On equal scores the earlier candidate stays, unless it is used and the later one
                // is free: with A used, B free and both at 3, B is taken.
                if (iScore > iBest || (iScore == iBest && pChoice && fnUsed(pChoice) && !fnUsed(pCandidate.get()))) {
                    iBest = iScore;
                    pChoice = pCandidate.get();
                }
            }
        }
        if (!pChoice) continue;
        JnADToken& argument = pBind->rArgument();
        argument.Copy(pChoice);
        argument.SetBindRole(0, 1);
        const int fChecked = argument.fCheck(pCaller, pStatement);
        RY_ASSERT_AT(fChecked, 1407);
        // The mark lets the next rebuild drop this choice and map again.
        pBind->rfImplicit() = 1;
        used.insert(pChoice);
    }
}
