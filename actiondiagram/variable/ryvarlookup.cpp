// The look-up of a function's variables from the model and the population of a variable.
#include "actiondiagram/variable/ryvarlookup.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/jnvarfld.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnrputils.h"
#include "resources/ids/variables.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {
constexpr const char* kSource = "Src\\Variable\\Varlookup";

// Each row keeps the addresses of the verb globals, not their values, so the table doesn't depend
// on the verbs being set before it is built. The values are read when a triple is compared.
struct VerbRow {
    JnVerb* const* ppVerb;
    RyVarClass eClass;
    // Null for the region verbs, whose target is the variable.
    JnVerb* const* ppQualifier;
};

// Maps a verb to the class its variables get and to the qualifier verb that can name the variable.
// Dual verbs count as Input, so a FncDualFld triple gives the same class as a FncInputFld one. In
// the last row the roles are swapped: the target is the variable and the TrpAsSys qualifier picks
// the class, with VC_Input standing when there is no such qualifier.
const VerbRow kVerbs[] = {
    {&pk_VERB_FncInputFld, VC_Input, &pk_VERB_TrpForPflVar},
    {&pk_VERB_FncDualFld, VC_Input, &pk_VERB_TrpForPflVar},
    {&pk_VERB_FncInputAtr, VC_Input, &pk_VERB_TrpForPatVar},
    {&pk_VERB_FncDualAtr, VC_Input, &pk_VERB_TrpForPatVar},
    {&pk_VERB_FncInputVw, VC_Input, &pk_VERB_TrpForPvwVar},
    {&pk_VERB_FncDualVw, VC_Input, &pk_VERB_TrpForPvwVar},
    {&pk_VERB_FncOutputFld, VC_Output, &pk_VERB_TrpForPflVar},
    {&pk_VERB_FncOutputAtr, VC_Output, &pk_VERB_TrpForPatVar},
    {&pk_VERB_FncOutputVw, VC_Output, &pk_VERB_TrpForPvwVar},
    {&pk_VERB_FncReturnsFld, VC_Returns, &pk_VERB_TrpForPflVar},
    {&pk_VERB_FncReturnsAtr, VC_Returns, &pk_VERB_TrpForPatVar},
    {&pk_VERB_FncReturnsVw, VC_Returns, &pk_VERB_TrpForPvwVar},
    {&pk_VERB_FncLocalFld, VC_Local, &pk_VERB_TrpForPflVar},
    {&pk_VERB_FncLocalAtr, VC_Local, &pk_VERB_TrpForPatVar},
    {&pk_VERB_FncLocalVw, VC_Local, &pk_VERB_TrpForPvwVar},
    {&pk_VERB_PnlDisplaysFld, VC_Panel, &pk_VERB_TrpForAflVar},
    {&pk_VERB_PnlDisplaysAtr, VC_Panel, &pk_VERB_TrpForAatVar},
    {&pk_VERB_PnlDisplaysVw, VC_Panel, &pk_VERB_TrpForAvwVar},
    {&pk_VERB_RptPrintsFld, VC_Report, &pk_VERB_TrpForRptVar},
    {&pk_VERB_RptPrintsAtr, VC_Report, &pk_VERB_TrpForRatVar},
    {&pk_VERB_RptPrintsVw, VC_Report, &pk_VERB_TrpForRvwVar},
    {&pk_VERB_PgeDisplaysFld, VC_Page, &pk_VERB_TrpForWflVar},
    {&pk_VERB_PgeDisplaysAtr, VC_Page, &pk_VERB_TrpForWatVar},
    {&pk_VERB_PgeDisplaysVw, VC_Page, &pk_VERB_TrpForWvwVar},
    {&pk_VERB_PnlRegionVar, VC_Panel, nullptr},
    {&pk_VERB_RptRegionVar, VC_Report, nullptr},
    {&pk_VERB_PgeRegionVar, VC_Page, nullptr},
    {&pk_VERB_FncVariableVar, VC_Input, &pk_VERB_TrpAsSys},
};

// Null means that the verb has nothing to do with variables; fHandleTriple counts such a triple as
// handled.
const VerbRow* pkFindVerbRow(JnVerb* pVerb)
{
    for (const VerbRow& row : kVerbs)
        if (*row.ppVerb == pVerb) return &row;
    return nullptr;
}

// A null object or one without a name matches nothing, so callers can pass an unresolved target.
int fNamedNoCase(JnObj* pObj, const char* pszName)
{
    const char* psz = pObj ? pObj->pszName(nullptr, 0, nullptr) : nullptr;
    return psz && RyString(psz).CompareNoCase(pszName) == 0;
}

// Passes null through, so the result of pkGetTarget can be handed over unchecked.
JnObj* pobjOf(JnQryObj* pQ) { return pQ ? pQ->pobjGetBaseReal() : nullptr; }

// The class a FncVariableVar triple's System qualifier names.
RyVarClass eClassOfSystem(JnObj* pSystem)
{
    struct Row {
        int iId;
        RyVarClass eClass;
    };
    static constexpr Row kRows[] = {{kTxtVarInput, VC_Input},  {kTxtVarOutput, VC_Output}, {kTxtVarReturns, VC_Returns},
                                    {kTxtVarLocal, VC_Local},  {kTxtVarPanel, VC_Panel},   {kTxtVarPage, VC_Page},
                                    {kTxtVarReport, VC_Report}};
    // The names are resource texts, compared without regard to case. A null pSystem matches no row
    // and ends in the assertion and VC_Input.
    for (const Row& row : kRows)
        if (fNamedNoCase(pSystem, RyResText(row.iId))) return row.eClass;
    RY_ASSERT(0 && "unknown variable class of a system object");
    return VC_Input;
}

// Zero says that the class takes no System qualifier: MakeSureOfTriple then passes a null
// qualifier, and PopulateVariable stops before it looks for occurrences.
int iSystemNameId(RyVarClass eClass)
{
    switch (eClass) {
    case VC_Input: return kTxtSysInput;
    case VC_Output: return kTxtSysOutput;
    case VC_Local: return kTxtSysLocal;
    case VC_Returns: return kTxtSysReturns;
    default: return 0;
    }
}

// The unscoped object of the type and name, made on query when missing.
JnObj* pobjFindOrQueryCreate(JnObjType* pType, const char* pszName)
{
    // A found object is accepted only when it is stored and still carries the name; otherwise one
    // is created below.
    JnObj* pObj = pType->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
    if (pObj && pObj->fIsStored() && fNamedNoCase(pObj, pszName)) return pObj;
    // The copy supplies the writable character buffer that a const name can't.
    std::string str(pszName);
    return pkJNQueryCreateObject(str.data(), pType, nullptr, nullptr);
}

// Objects of these types have no variable triples walked or made: fLookUpObject gives them the one
// standard Input variable and MakeSureOfTriple leaves them alone.
int fIsMessageOrSource(JnObj* pObj)
{
    JnObjType* pType = pObj ? pObj->pkGetObjType() : nullptr;
    return pType == pk_TYPE_Message || pType == pk_TYPE_SourceCode;
}

// The variable triples of an owner by verb, read once for a whole look-up: for each variable,
// whether each of its triples is inherited and the targets of its qualifier and occurrence
// triples. The look-up asks it for every variable it adds, so that finding a variable's triple
// costs the same however many variables the owner has; a triple it creates joins it.
class RyVariableTripleIndex {
public:
    // Returns 1 when a fitting triple exists or was made, 0 when a required argument is null or
    // the creation fails.
    int fHasOrCreate(JnObj* pOwner, JnVerb* pVerb, JnObj* pVariable, JnVerb* pQualifierVerb, JnObj* pQualifier,
                     JnObj* pOccurs);

private:
    struct Fact {
        int fVirtual = 0;
        std::vector<JnObj*> qualifiers;
        std::vector<JnObj*> occurs;
    };
    struct Entry {
        // Also set when the owner has no query object or there is no query store. The facts are
        // then empty and aren't consulted, so each request goes straight to the creation.
        int fCircular = 0;
        std::unordered_map<JnObj*, std::vector<Fact>> byVariable;
    };
    Entry& rEntry(JnObj* pOwner, JnVerb* pVerb, JnVerb* pQualifierVerb);

    // The qualifier verb is part of the key because the facts hold the qualifiers of that one verb
    // only. References into a std::map survive later insertions, which lets rEntry hand one out.
    std::map<std::tuple<JnObj*, JnVerb*, JnVerb*>, Entry> m_entries;
};

// Runs one look-up and leaves its keys in m_keys, from which the caller moves them. A function
// look-up walks the function and then its panel, report and page. A call look-up first walks the
// called object with m_fInterface set, which makes AddVariable collect plain parameter keys in
// *m_pInterface, and then turns those into keys of the call's classes. The flag and the list
// pointer must be set and cleared together.
class RyVariableLookUp {
public:
    // The store may be null; the keys are then still collected, but no missing triples are
    // created.
    RyVariableLookUp(RyVariableStore* pStore) : m_pStore(pStore) {}

    int fLookUpFunction(JnObj* pFunction);
    int fLookUpCall(JnObj* pFunction, JnADBlock* pCall, JnADToken* pToken, JnObj* pCalled);

    JnObj* m_pPanel = nullptr;
    JnObj* m_pReport = nullptr;
    JnObj* m_pPage = nullptr;
    RyKeyList m_keys;

private:
    // These values index m_apStandard, and kIds in fFindStandards lists the names in the same
    // order; a new entry must go in at the same place in both.
    enum Standard { kInput, kOutput, kReturns, kLocal, kView, kPanel, kReport, kEnvironment, kSystem, kPage, kCount };

    int fFindStandards();
    JnObj* pobjStandard(RyVarClass eClass);
    int fLookUpObject(JnObj* pObj);
    int fHandleTriple(JnQryTrp* pTriple, int fSecondPass);
    void AddVariable(JnObj* pVariable, RyVarClass eClass, JnADBlock* pCall, JnADToken* pToken, JnObj* pCalled,
                     JnObj* pOccurs);
    void MakeSureOfTriple(JnObj* pVariable, RyVarClass eClass, JnObj* pOccurs);

    JnObj* m_pObject = nullptr;
    RyVariableStore* m_pStore;
    RyQueryStoreClient m_client{0};
    RyVariableTripleIndex m_triples;
    int m_fInterface = 0;
    RyKeyList* m_pInterface = nullptr;
    // Filled by fFindStandards, which has to succeed before any triple is handled.
    JnObj* m_apStandard[kCount] = {};
};

int RyVariableLookUp::fFindStandards()
{
    static constexpr int kIds[kCount] = {kTxtVarInput, kTxtVarOutput, kTxtVarReturns,     kTxtVarLocal,  kTxtVarView,
                                         kTxtVarPanel, kTxtVarReport, kTxtVarEnvironment, kTxtVarSystem, kTxtVarPage};
    // A missing variable is created here, so the look-up can add objects to the model. One that
    // can't be had ends the whole look-up.
    for (int i = 0; i < kCount; ++i) {
        m_apStandard[i] = pobjRyHasOrCreateVariable(RyResText(kIds[i]));
        RY_ASSERT(m_apStandard[i], return 0);
    }
    return 1;
}

// Serves the classes that fHandleTriple can arrive at through the verb table or a System
// qualifier. View and Environment aren't among them; their standard variables are added directly.
JnObj* RyVariableLookUp::pobjStandard(RyVarClass eClass)
{
    switch (eClass) {
    case VC_Input: return m_apStandard[kInput];
    case VC_Output: return m_apStandard[kOutput];
    case VC_Local: return m_apStandard[kLocal];
    case VC_Panel: return m_apStandard[kPanel];
    case VC_Report: return m_apStandard[kReport];
    case VC_Returns: return m_apStandard[kReturns];
    case VC_Page: return m_apStandard[kPage];
    default: RY_ASSERT(0 && "no standard variable of the class"); return nullptr;
    }
}

int RyVariableLookUp::fLookUpFunction(JnObj* pFunction)
{
    RY_ASSERT(pFunction, return 0);
    JnQrySto* pStore = m_client.GetQueryStore();
    JnQryObj* pQ = pStore ? pStore->pkQueryReal(pFunction) : nullptr;
    // A circular function is turned away before fFindStandards, which may create objects.
    if (!pQ || pQ->fHasCircularity(0)) return 0;
    if (!fFindStandards()) return 0;

    // A function scoped to a page gets that page only if the page's PgeFunctionFnc property points
    // back to it. The FncPagePge triple is tried only when the scope is not a page, so another
    // function within a page ends up with none.
    JnObj* pScope = pFunction->pobjGetScope();
    if (pScope && pScope->pkGetObjType() == pk_TYPE_Page) {
        JnQryObj* pPageQ = pStore->pkQueryReal(pScope);
        if (pPageQ && pobjOf(pPageQ->QueryProperty(pk_VERB_PgeFunctionFnc)) == pFunction) m_pPage = pScope;
    } else if (JnQryTrp* pT = pQ->pkQueryFirstTriple(pk_VERB_FncPagePge)) {
        m_pPage = pobjOf(pT->pkGetTarget());
    }
    if (JnQryTrp* pT = pQ->pkQueryFirstTriple(pk_VERB_FncPanelPnl)) m_pPanel = pobjOf(pT->pkGetTarget());
    if (JnQryTrp* pT = pQ->pkQueryFirstTriple(pk_VERB_FncReportRpt)) m_pReport = pobjOf(pT->pkGetTarget());
    // Unstored objects are dropped here, so they are neither walked below nor returned to the
    // caller.
    for (JnObj** pp : {&m_pPanel, &m_pReport, &m_pPage})
        if (*pp && !(*pp)->fIsStored()) *pp = nullptr;

    // This order is also the order of the keys: the function's own come first, then those of
    // panel, report and page. One object that can't be walked fails the whole look-up.
    for (JnObj* pObj : {pFunction, m_pPanel, m_pReport, m_pPage})
        if (pObj && !fLookUpObject(pObj)) return 0;
    if (fIsMessageOrSource(pFunction)) return 1;
    AddVariable(m_apStandard[kEnvironment], VC_Environment, nullptr, nullptr, nullptr, nullptr);
    if (pScope && pScope->pkGetObjType() == pk_TYPE_View)
        AddVariable(m_apStandard[kView], VC_View, nullptr, nullptr, nullptr, nullptr);
    return 1;
}

int RyVariableLookUp::fLookUpObject(JnObj* pObj)
{
    JnQryObj* pQ = m_client->pkQueryReal(pObj);
    if (!pQ || pQ->fHasCircularity(0)) return 0;
    m_pObject = pObj;
    if (fIsMessageOrSource(pObj)) {
        AddVariable(m_apStandard[kInput], VC_Input, nullptr, nullptr, nullptr, nullptr);
        return 1;
    }
    JnContainer<JnQryTrp> all;
    pQ->iQueryTriples(all, nullptr, 0, 0);
    std::vector<JnQryTrp*> triples(all.begin(), all.end());
    // Triples whose verb targets a variable come first, since 1 sorts before 0; within each group
    // the rank decides, and equal ranks keep their query order. A triple without a verb falls into
    // the second group.
    std::stable_sort(triples.begin(), triples.end(), [](JnQryTrp* a, JnQryTrp* b) {
        const int fA = a->pkGetVerb() && a->pkGetVerb()->pkGetTargetType() == pk_TYPE_Variable;
        const int fB = b->pkGetVerb() && b->pkGetVerb()->pkGetTargetType() == pk_TYPE_Variable;
        if (fA != fB) return fA > fB;
        return iJnSortQueryTriplesByRank(a, b) < 0;
    });
    // Triples that name no variable wait until the others are done, because whether the standard
    // variable must be added depends on the keys collected by then.
    std::vector<JnQryTrp*> deferred;
    for (JnQryTrp* pT : triples)
        if (!fHandleTriple(pT, 0)) deferred.push_back(pT);
    int fOk = 1;
    // The call stands before fOk so that it runs for every deferred triple, even after a failure.
    for (JnQryTrp* pT : deferred) fOk = fHandleTriple(pT, 1) && fOk;
    return fOk;
}

// Returns 0 only in the first pass, for a triple that names no variable and must be tried again. A
// triple that is irrelevant or dropped returns 1 like one that was added.
int RyVariableLookUp::fHandleTriple(JnQryTrp* pTriple, int fSecondPass)
{
    JnVerb* pVerb = pTriple->pkGetVerb();
    // Locals and used views are no part of what a caller sees. Local variables attached through
    // FncVariableVar pass this test and are turned away by class in AddVariable.
    if (m_fInterface && (pVerb == pk_VERB_FncLocalFld || pVerb == pk_VERB_FncLocalAtr || pVerb == pk_VERB_FncLocalVw ||
                         pVerb == pk_VERB_FncUsesVw))
        return 1;
    if (pVerb == pk_VERB_FncUsesVw) {
        AddVariable(m_apStandard[kView], VC_View, nullptr, nullptr, nullptr, nullptr);
        return 1;
    }
    const VerbRow* pRow = pkFindVerbRow(pVerb);
    if (!pRow) return 1;
    JnObj* pVariable = nullptr;
    JnQryObj* pTarget = pTriple->pkGetTarget();
    if (pTarget && pTarget->pkGetType() == pk_TYPE_Variable) {
        pVariable = pobjOf(pTarget);
        // A variable target that can't be resolved drops the triple instead of deferring it, so
        // the standard variable doesn't take its place.
        if (!pVariable) return 1;
    }
    RyVarClass eClass = pRow->eClass;
    if (!pRow->ppQualifier) {
        AddVariable(pVariable, eClass, nullptr, nullptr, nullptr, nullptr);
        return 1;
    }
    JnObj* pOccurs = nullptr;
    JnContainer<JnQryTrp> qualifiers;
    pTriple->iQueryTriples(qualifiers, nullptr, 0, 0);
    for (JnQryTrp* pQual : qualifiers) {
        JnObj* pQualObj = pobjOf(pQual->pkGetTarget());
        if (pQual->pkGetVerb() == *pRow->ppQualifier) {
            // For FncVariableVar the variable is already known from the target and the qualifier
            // only changes the class. For the other verbs the qualifier supplies the variable: a
            // FncInputFld triple with a TrpForPflVar qualifier to X yields X with class Input.
            if (pVerb == pk_VERB_FncVariableVar)
                eClass = eClassOfSystem(pQualObj);
            else if (pQualObj)
                pVariable = pQualObj;
        } else if (pQual->pkGetVerb() == pk_VERB_TrpOccursNbr && pQualObj && !fNamedNoCase(pQualObj, "1")) {
            // The number 1 is never kept, since a null pOccurs already counts as one occurrence.
            pOccurs = pQualObj;
        }
    }
    if (pVariable) {
        AddVariable(pVariable, eClass, nullptr, nullptr, nullptr, pOccurs);
        return 1;
    }
    if (!fSecondPass) return 0;
    // In a function look-up, one standard key per class is enough: if two FncInputFld triples lack
    // a variable, the first adds the standard Input variable and the second finds that key,
    // provided it is marked standard, and adds nothing.
    for (const RyCollectedKey& collected : m_keys)
        if (collected.pKey->eClass() == eClass && collected.pKey->fIsStandardName()) return 1;
    if (JnObj* pStandard = pobjStandard(eClass)) AddVariable(pStandard, eClass, nullptr, nullptr, nullptr, nullptr);
    return 1;
}

// Appends without looking for duplicates: two fields passed in the same variable give two keys
// with the same variable and class. The call, token and called object are null except for the
// parameters of a call.
void RyVariableLookUp::AddVariable(JnObj* pVariable, RyVarClass eClass, JnADBlock* pCall, JnADToken* pToken,
                                   JnObj* pCalled, JnObj* pOccurs)
{
    RY_ASSERT(pVariable && pVariable->pkGetObjType() == pk_TYPE_Variable && eClass != VC_Undefined, return);
    if (m_fInterface && eClass != VC_Input && eClass != VC_Output && eClass != VC_Returns) return;
    JnObj* pBase = nullptr;
    JnObj* pOldOwner = nullptr;
    if (pCall) {
        pOldOwner = pCall->rpobjFunction();
        JnADBlock* pTokenCall = pToken && pToken->iGetKind() == AD_CALL ? pToken->pkGetCall() : nullptr;
        // The base tells apart the same parameter reached through different calls or objects. A
        // function call gives its base called function; an instruction whose token holds a
        // function call gives that call's base; otherwise it is the token's object, or null
        // without a token.
        if (pCall->eGetKind() == BLK_FUNCTIONCALL)
            pBase = static_cast<JnADFunctionCall*>(pCall)->pobjGetBaseCalled();
        else if (pCall->eGetKind() == BLK_INSTRUCTION && pTokenCall && pTokenCall->eGetKind() == BLK_FUNCTIONCALL)
            pBase = static_cast<JnADFunctionCall*>(pTokenCall)->pobjGetBaseCalled();
        else
            pBase = pToken ? pToken->pobjGetObject() : nullptr;
    }
    auto pKey = std::make_unique<RyVariableKey>();
    pKey->Init(pVariable, eClass, pBase, pOldOwner, pCall, pToken);
    pKey->SetCalled(pCalled);
    const char* pszOccurs = pOccurs ? pOccurs->pszName(nullptr, 0, nullptr) : nullptr;
    // Without a number object the key has one occurrence; a Number named "10" gives 10.
    const int iOccurs = pszOccurs ? std::atoi(pszOccurs) : 1;
    RyKeyList& target = m_fInterface ? *m_pInterface : m_keys;
    target.push_back({std::move(pKey), iOccurs});
    // Interface keys describe the called object and are only raw material for fLookUpCall, so no
    // triples are made for them.
    if (m_fInterface) return;
    // View, Environment and the call and event classes aren't listed: no triple is ensured for
    // them.
    const int fOwnClass = eClass == VC_Input || eClass == VC_Output || eClass == VC_Local || eClass == VC_Panel ||
                          eClass == VC_Report || eClass == VC_Returns || eClass == VC_Page;
    if (m_pStore && !pCalled && fOwnClass) MakeSureOfTriple(pVariable, eClass, pOccurs);
}

void RyVariableLookUp::MakeSureOfTriple(JnObj* pVariable, RyVarClass eClass, JnObj* pOccurs)
{
    JnObj* pOwner = m_pStore->pobjGetClassOwner(eClass);
    // The owner depends on the class, so it comes from the store and need not be the object being
    // walked.
    if (!pOwner || fIsMessageOrSource(pOwner)) return;
    JnVerb* pQualifierVerb = nullptr;
    JnVerb* pVerb = m_pStore->pkGetVariableVerb(eClass, &pQualifierVerb);
    JnObj* pSystem = nullptr;
    if (const int iId = iSystemNameId(eClass)) {
        pSystem = pobjFindOrQueryCreate(pk_TYPE_System, RyResText(iId));
        if (!pSystem) return;
    }
    // The result is ignored on purpose of the key list: an owner that can't be edited gets no
    // triple, but the variable has already been collected.
    m_triples.fHasOrCreate(pOwner, pVerb, pVariable, pQualifierVerb, pSystem, pOccurs);
}

int RyVariableLookUp::fLookUpCall(JnObj* pFunction, JnADBlock* pCall, JnADToken* pToken, JnObj* pCalled)
{
    RY_ASSERT(pFunction && pCalled && pCall, return 0);
    if (!fFindStandards()) return 0;
    RyKeyList interface;
    m_fInterface = 1;
    m_pInterface = &interface;
    const int fWalked = fLookUpObject(pCalled);
    // Both members are reset before the result is tested. The AddVariable calls below would
    // otherwise append to the list being iterated and drop the call classes.
    m_fInterface = 0;
    m_pInterface = nullptr;
    if (!fWalked) return 0;
    const int fIsCall = pCall->eGetKind() == BLK_FUNCTIONCALL;
    JnADToken* pQualifier = fIsCall ? static_cast<JnADFunctionCall*>(pCall)->pGetQualifierToken() : nullptr;
    for (RyCollectedKey& collected : interface) {
        const RyVarClass eFrom = collected.pKey->eClass();
        // A function call hands back the called function's outputs and returns; any other block,
        // such as one for an event, receives its inputs.
        const int fKeep = fIsCall ? (eFrom == VC_Output || eFrom == VC_Returns) : eFrom == VC_Input;
        if (!fKeep) continue;
        JnObj* pOccurs = nullptr;
        // AddVariable takes the occurrences as an object, so a count of 5 is turned back into the
        // Number named "5". A count of 1 stays null, and a parameter whose Number can't be had is
        // skipped.
        if (collected.iOccurs >= 2) {
            pOccurs = pobjFindOrQueryCreate(pk_TYPE_Number, std::to_string(collected.iOccurs).c_str());
            if (!pOccurs) continue;
        }
        RyVarClass eClass = VC_EventInput;
        JnADToken* pKeyToken = pToken;
        // With a qualifier the key is tied to the qualifier's token instead of the caller's, and
        // the class changes to match: Output becomes VC_QualifiedCallOutput, Returns becomes
        // VC_QualifiedCallReturns.
        if (fIsCall && pQualifier) {
            eClass = eFrom == VC_Output ? VC_QualifiedCallOutput : VC_QualifiedCallReturns;
            pKeyToken = pQualifier;
        } else if (fIsCall) {
            eClass = eFrom == VC_Output ? VC_CallOutput : VC_CallReturns;
        }
        // Since pCalled is set, AddVariable makes no variable triple for these keys.
        AddVariable(collected.pKey->pobjVariable(), eClass, pCall, pKeyToken, pCalled, pOccurs);
    }
    return 1;
}
} // namespace

// On failure keys is left as it was and the three object pointers are null. On success the new
// keys are appended to whatever the list already holds.
int LookUpFunctionVariables(JnObj* pFunction, RyVariableStore* pStore, RyKeyList& keys, JnObj** ppPanel,
                            JnObj** ppReport, JnObj** ppPage)
{
    *ppPanel = *ppReport = *ppPage = nullptr;
    RyVariableLookUp lookUp(pStore);
    if (!lookUp.fLookUpFunction(pFunction)) return 0;
    *ppPanel = lookUp.m_pPanel;
    *ppReport = lookUp.m_pReport;
    *ppPage = lookUp.m_pPage;
    for (RyCollectedKey& collected : lookUp.m_keys) keys.push_back(std::move(collected));
    return 1;
}

// Appends the parameter keys of one call only when the walk succeeded; a failure leaves keys
// unchanged.
int LookUpCallParameters(JnObj* pFunction, RyVariableStore* pStore, JnADBlock* pCall, JnADToken* pToken, JnObj* pCalled,
                         RyKeyList& keys)
{
    RyVariableLookUp lookUp(pStore);
    if (!lookUp.fLookUpCall(pFunction, pCall, pToken, pCalled)) return 0;
    for (RyCollectedKey& collected : lookUp.m_keys) keys.push_back(std::move(collected));
    return 1;
}

// An environment field is stored, has no scope and has a name starting with an asterisk.
int fRyIsEnvironmentField(JnObj* pField)
{
    if (!pField || !pField->fIsStored() || pField->pobjGetScope()) return 0;
    const char* psz = pField->pszName(nullptr, 0, nullptr);
    return psz && psz[0] == '*';
}

// Fills in the fields, views and occurrences of the variable that a key names. It returns 1 on
// every path, so an empty result shows in the containers, not in the return value.
int PopulateVariable(JnObj* pOwner, RyVariableKey* pKey, JnContainer<JnObj>& fields, JnContainer<JnObj>& views,
                     int* piOccurs)
{
    fields.FlushElems();
    views.FlushElems();
    *piOccurs = 1;
    JnObj* pVariable = pKey ? pKey->pobjVariable() : nullptr;
    RY_ASSERT(pOwner && pVariable && pVariable->pkGetObjType() == pk_TYPE_Variable, return 1);
    const RyVarClass eClass = pKey->eClass();
    if (eClass == VC_System) return 1;
    if (eClass == VC_Environment) {
        // The kept list spares a search through all fields; without the tables the fields are
        // searched each time.
        if (VAR_TABLES) {
            // Checked again: a field unstored or renamed since the walk drops out.
            for (JnObj* pField : VAR_TABLES->rEnvironmentFields())
                if (fRyIsEnvironmentField(pField)) fields.AddToTail(pField);
            return 1;
        }
        JnContainer<JnObj> unscoped;
        pk_TYPE_Field->FindObject(nullptr, unscoped);
        for (JnObj* pField : unscoped)
            if (fRyIsEnvironmentField(pField)) fields.AddToTail(pField);
        return 1;
    }
    // The fields of a parameter belong to the called object, so that replaces the caller's owner.
    // If it is gone or unstored, the variable stays empty.
    if (fRyIsParameterClass(eClass)) {
        pOwner = pKey->pobjCalled();
        if (!pOwner || !pOwner->fIsStored()) return 1;
    }
    // From here on the class is the one the repository knows, because neither the field query nor
    // iSystemNameId deals in call classes.
    const RyVarClass eRepository = eRyRepositoryClass(eClass);
    RyQueryStoreClient client(0);
    iJnGetVariableFields(pOwner, pVariable, eRepository, &fields, client.GetQueryStore(), &views);
    const int iSystemId = iSystemNameId(eRepository);
    if (pOwner->pkGetObjType() != pk_TYPE_Function || !iSystemId) return 1;
    JnQryObj* pQ = client->pkQueryReal(pOwner);
    JnContainer<JnQryTrp> triples;
    if (pQ) pQ->iQueryTriples(triples, pk_VERB_FncVariableVar, 0, 0);
    for (JnQryTrp* pT : triples) {
        if (pobjOf(pT->pkGetTarget()) != pVariable) continue;
        JnContainer<JnQryTrp> as, occurs;
        pT->iQueryTriples(as, pk_VERB_TrpAsSys, 0, 0);
        // A triple without a TrpAsSys qualifier counts as Input, the same default as in the verb
        // table, so the variable is read under the class it was collected with.
        const int fForClass = as.iGetLength() ? fNamedNoCase(pobjOf(as.PeekHead()->pkGetTarget()), RyResText(iSystemId))
                                              : eRepository == VC_Input;
        if (!fForClass) continue;
        pT->iQueryTriples(occurs, pk_VERB_TrpOccursNbr, 0, 0);
        JnObj* pNumber = occurs.iGetLength() ? pobjOf(occurs.PeekHead()->pkGetTarget()) : nullptr;
        const char* psz = pNumber ? pNumber->pszName(nullptr, 0, nullptr) : nullptr;
        // Only the first triple for the variable and class is considered; if it has no occurrence
        // number, the 1 set at the start stands.
        if (psz) *piOccurs = std::atoi(psz);
        break;
    }
    return 1;
}

// Finds the unscoped variable by name, ignoring case, or creates it. The result is null when there
// is no application or local model, or when the creation fails.
JnObj* pobjRyHasOrCreateVariable(const char* const pszName)
{
    JnObj* pObj = pk_TYPE_Variable->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
    if (pObj && pObj->fIsStored() && fNamedNoCase(pObj, pszName)) return pObj;
    JnLocalMdl* pMdl = pk_APP ? pk_APP->pkLocalMdl : nullptr;
    pObj = pMdl ? pMdl->NewObject(pszName, pk_TYPE_Variable, nullptr) : nullptr;
    RY_ASSERT(pObj);
    return pObj;
}

namespace {
// Whether the triple's qualifiers of the verb include the object; lacking any, whether the
// object carries the name that stands for none.
int fQualifiedBy(JnQryTrp* pTriple, JnVerb* pVerb, JnObj* pObj, const char* pszNone)
{
    JnContainer<JnQryTrp> qualifiers;
    pTriple->iQueryTriples(qualifiers, pVerb, 0, 0);
    // A missing qualifier stands for a default: a triple without an occurrence number matches the
    // Number named "1" but not the one named "5".
    if (!qualifiers.iGetLength()) return fNamedNoCase(pObj, pszNone);
    for (JnQryTrp* pQ : qualifiers)
        if (pobjOf(pQ->pkGetTarget()) == pObj) return 1;
    return 0;
}

// With fOwnOnly set, inherited triples are passed over. A null pQualifierVerb or pOccurs leaves
// that part uncompared. Null is returned for a circular owner as well as for no match.
JnQryTrp* pkFindVariableTriple(JnObj* pOwner, JnVerb* pVerb, JnObj* pVariable, JnVerb* pQualifierVerb,
                               JnObj* pQualifier, JnObj* pOccurs, int fOwnOnly)
{
    RyQueryStoreClient client(0);
    JnQryObj* pQ = client.GetQueryStore() ? client->pkQueryReal(pOwner) : nullptr;
    if (!pQ || pQ->fHasCircularity(0)) return nullptr;
    JnContainer<JnQryTrp> triples;
    pQ->iQueryTriples(triples, pVerb, 0, 0);
    for (JnQryTrp* pT : triples) {
        if (pobjOf(pT->pkGetTarget()) != pVariable || (fOwnOnly && pT->fIsVirtual())) continue;
        if (pQualifierVerb && !fQualifiedBy(pT, pQualifierVerb, pQualifier, fOwnOnly ? "" : RyResText(kTxtSysInput)))
            continue;
        if (pOccurs && !fQualifiedBy(pT, pk_VERB_TrpOccursNbr, pOccurs, "1")) continue;
        return pT;
    }
    return nullptr;
}
} // namespace

namespace {
// Creates owner -verb-> variable with its qualifier and occurrence triples when the owner may
// be edited; 1 when all were made (a part that fails takes the triple with it).
int fCreateVariableTriple(JnObj* pOwner, JnVerb* pVerb, JnObj* pVariable, JnVerb* pQualifierVerb, JnObj* pQualifier,
                          JnObj* pOccurs)
{
    // Asked before anything is created, so an owner that can't be edited is left untouched.
    if (!pOwner->fCanEdit(0, 1)) return 0;
    JnLocalMdl* pMdl = pk_APP ? pk_APP->pkLocalMdl : nullptr;
    JnTriple* pTriple = pMdl ? pMdl->CreateTriple(pOwner, pVerb, pVariable, 1) : nullptr;
    if (!pTriple) return 0;
    // Without a qualifier verb the triple is complete as it is, and pOccurs is not written.
    if (!pQualifierVerb) return 1;
    RY_ASSERT(pQualifier, pTriple->pkRemoveTriple(); return 0);
    int fOk = pMdl->CreateTriple(pTriple, pQualifierVerb, pQualifier, 1) != nullptr;
    if (fOk && pOccurs) fOk = pMdl->CreateTriple(pTriple, pk_VERB_TrpOccursNbr, pOccurs, 1) != nullptr;
    // Removing the triple keeps a half-described variable out of the model, where a missing
    // qualifier or number would be read as its default.
    if (!fOk) pTriple->pkRemoveTriple();
    return fOk;
}

// fQualifiedBy over the targets read before.
int fQualifiedByTargets(const std::vector<JnObj*>& targets, JnObj* pObj, const char* pszNone)
{
    if (targets.empty()) return fNamedNoCase(pObj, pszNone);
    return std::find(targets.begin(), targets.end(), pObj) != targets.end();
}

// Reads the owner's triples for the verb on the first request and answers later ones from memory,
// so triples made elsewhere in the meantime aren't seen.
RyVariableTripleIndex::Entry& RyVariableTripleIndex::rEntry(JnObj* pOwner, JnVerb* pVerb, JnVerb* pQualifierVerb)
{
    const auto key = std::make_tuple(pOwner, pVerb, pQualifierVerb);
    auto it = m_entries.find(key);
    if (it != m_entries.end()) return it->second;
    // The entry goes in before the query, so a circular owner is remembered too and isn't queried
    // again.
    Entry& entry = m_entries[key];
    RyQueryStoreClient client(0);
    JnQryObj* pQ = client.GetQueryStore() ? client->pkQueryReal(pOwner) : nullptr;
    if (!pQ || pQ->fHasCircularity(0)) {
        entry.fCircular = 1;
        return entry;
    }
    JnContainer<JnQryTrp> triples;
    pQ->iQueryTriples(triples, pVerb, 0, 0);
    for (JnQryTrp* pT : triples) {
        Fact fact;
        fact.fVirtual = pT->fIsVirtual();
        JnContainer<JnQryTrp> parts;
        if (pQualifierVerb) {
            pT->iQueryTriples(parts, pQualifierVerb, 0, 0);
            for (JnQryTrp* pPart : parts) fact.qualifiers.push_back(pobjOf(pPart->pkGetTarget()));
            // The container is used again for the occurrences; emptied here, it can't pass
            // qualifier targets off as numbers.
            parts.FlushElems();
        }
        pT->iQueryTriples(parts, pk_VERB_TrpOccursNbr, 0, 0);
        for (JnQryTrp* pPart : parts) fact.occurs.push_back(pobjOf(pPart->pkGetTarget()));
        // One variable may have several triples, hence a list of facts. Unresolved targets gather
        // under the null key, which no request reaches because pVariable must be set.
        entry.byVariable[pobjOf(pT->pkGetTarget())].push_back(std::move(fact));
    }
    return entry;
}

int RyVariableTripleIndex::fHasOrCreate(JnObj* pOwner, JnVerb* pVerb, JnObj* pVariable, JnVerb* pQualifierVerb,
                                        JnObj* pQualifier, JnObj* pOccurs)
{
    RY_ASSERT(pOwner && pVerb && pVariable, return 0);
    Entry& entry = rEntry(pOwner, pVerb, pQualifierVerb);
    if (!entry.fCircular) {
        auto it = entry.byVariable.find(pVariable);
        if (it != entry.byVariable.end()) {
            // As fHasOrCreateVariableTriple asks: any triple with the qualifier and occurrences,
            // then an own one with the qualifier.
            for (const Fact& fact : it->second)
                if ((!pQualifierVerb || fQualifiedByTargets(fact.qualifiers, pQualifier, RyResText(kTxtSysInput))) &&
                    (!pOccurs || fQualifiedByTargets(fact.occurs, pOccurs, "1")))
                    return 1;
            // Occurrences are left out here: if the owner's own triple says 5 and 10 is asked for,
            // the triple is accepted and no second one is made for the same variable and
            // qualifier.
            for (const Fact& fact : it->second)
                if (!fact.fVirtual && (!pQualifierVerb || fQualifiedByTargets(fact.qualifiers, pQualifier, "")))
                    return 1;
        }
    }
    if (!fCreateVariableTriple(pOwner, pVerb, pVariable, pQualifierVerb, pQualifier, pOccurs)) return 0;
    if (!entry.fCircular) {
        // Mirrors what was just created, so the next request for this variable finds it without a
        // new query. The occurrence is recorded only along with a qualifier verb, as in
        // fCreateVariableTriple, and fVirtual stays 0 because the triple is the owner's own.
        Fact fact;
        if (pQualifierVerb) fact.qualifiers.push_back(pQualifier);
        if (pQualifierVerb && pOccurs) fact.occurs.push_back(pOccurs);
        entry.byVariable[pVariable].push_back(std::move(fact));
    }
    return 1;
}
} // namespace

// Inherited triples count here, as fOwnOnly is 0.
int fHasVariableTriple(JnObj* pOwner, JnVerb* pVerb, JnObj* pVariable, JnVerb* pQualifierVerb, JnObj* pQualifier,
                       JnObj* pOccurs)
{
    RY_ASSERT(pOwner && pVerb && pVariable, return 0);
    return pkFindVariableTriple(pOwner, pVerb, pVariable, pQualifierVerb, pQualifier, pOccurs, 0) != nullptr;
}

// Does for a single request what the index does for a whole look-up, but queries the owner anew
// each time and so sees its current triples.
int fHasOrCreateVariableTriple(JnObj* pOwner, JnVerb* pVerb, JnObj* pVariable, JnVerb* pQualifierVerb,
                               JnObj* pQualifier, JnObj* pOccurs)
{
    RY_ASSERT(pOwner && pVerb && pVariable, return 0);
    if (fHasVariableTriple(pOwner, pVerb, pVariable, pQualifierVerb, pQualifier, pOccurs)) return 1;
    // Reached when no triple has the wanted occurrences. Passing null for them lets the owner's
    // own triple with a different number count as present.
    if (pkFindVariableTriple(pOwner, pVerb, pVariable, pQualifierVerb, pQualifier, nullptr, 1)) return 1;
    return fCreateVariableTriple(pOwner, pVerb, pVariable, pQualifierVerb, pQualifier, pOccurs);
}
