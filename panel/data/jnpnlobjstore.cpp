// The panel object store.
#include "panel/data/jnpnlobjstore.h"
#include "panel/data/jnpanel.h"

#include "repository/genobj/jngenfld.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnadqryhier.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rylog.h"

namespace {
const char* const kSource = "Src\\Data\\Pnprop";

// One store is shared by all callers. It is created on first request and lives until
// ResetPnlObjStore deletes it.
JnPnlObjStore* g_pStore = nullptr;
int32_t g_lPanels = 0;

// Without a local model the count is -1, so records made in that state stop matching as soon as a
// model reports a different count.
int iChangeCount() { return pk_APP && pk_APP->pkLocalMdl ? pk_APP->pkLocalMdl->ChangeCount() : -1; }

JnObj* pobjReal(JnQryObj* pQry)
{
    if (!pQry) return nullptr;
    // The base object is the fallback when no real object can be made, so null means that neither
    // exists.
    JnObj* pObj = pQry->pobjMakeReal(nullptr);
    return pObj ? pObj : pQry->pobjGetBaseReal();
}

std::string NameOf(JnQryObj* pQry)
{
    if (!pQry) return std::string();
    const char* psz = pQry->pszGetName();
    return psz ? psz : "";
}

// The control kind a value's name stands for.
int iKindOfName(const std::string& strName)
{
    // Names are compared without regard to case, and several share a kind, such as Check and
    // Boolean. Radio is kind 0, so callers must compare with JN_CTRL_NONE instead of testing for
    // nonzero.
    static const struct {
        const char* pszName;
        int iKind;
    } kKinds[] = {{"Boolean", 1}, {"Enumerated", 2}, {"Radio", 0}, {"Combo", 2},
                  {"Text", 3},    {"Check", 1},      {"List", 4}};
    for (const auto& k : kKinds)
        if (RyStrCmpI(strName.c_str(), k.pszName) == 0) return k.iKind;
    return JN_CTRL_NONE;
}

// The target of the first triple of one of the verbs.
JnObj* pobjFirstTarget(JnContainer<JnQryTrp>& triples, JnVerb* pVerb1, JnVerb* pVerb2)
{
    for (JnQryTrp* pTrp : triples) {
        JnVerb* pVerb = pTrp->pkGetVerb();
        // Triples without a verb are dropped first; otherwise they would match a verb global that
        // is null. A matching triple whose target cannot be resolved does not end the search.
        if (!pVerb || (pVerb != pVerb1 && pVerb != pVerb2)) continue;
        if (JnObj* pTarget = pobjReal(pTrp->pkGetTarget())) return pTarget;
    }
    return nullptr;
}

// The target of the last triple of the verb.
JnObj* pobjLastTarget(JnQrySto* pStore, JnObj* pObj, JnVerb* pVerb)
{
    if (!pStore || !pVerb) return nullptr;
    JnContainer<JnQryTrp> all, triples;
    JNGetQryProps(pStore, pObj, all);
    JnExtractQryProps(all, triples, pVerb);
    // A later target replaces an earlier one, but a triple that cannot be resolved leaves the last
    // good target in place.
    JnObj* pLast = nullptr;
    for (JnQryTrp* pTrp : triples)
        if (JnObj* pTarget = pobjReal(pTrp->pkGetTarget())) pLast = pTarget;
    return pLast;
}
} // namespace

JnPnlObjStore::JnPnlObjStore() = default;
JnPnlObjStore::~JnPnlObjStore() = default;

JnPnlObjStore* JnPnlObjStore::pkGetPnlObjStore()
{
    if (!g_pStore) {
        g_pStore = new JnPnlObjStore;
        // The panel count starts afresh with each new store, since ResetPnlObjStore leaves it
        // alone.
        g_lPanels = 0;
    }
    return g_pStore;
}

// Unlike pkGetPnlObjStore this creates nothing and returns null while there is no store.
JnPnlObjStore* JnPnlObjStore::pkFindPnlObjStore() { return g_pStore; }

void JnPnlObjStore::ResetPnlObjStore()
{
    RyTraceStep("ResetPnlObjStore");
    // Records and references obtained from the store end here, so they must not be held across
    // this call.
    delete g_pStore;
    g_pStore = nullptr;
}

void JnPnlObjStore::AdjustPanelCount(int iDelta) { g_lPanels += iDelta; }
int32_t JnPnlObjStore::lGetPanelCount() { return g_lPanels; }

void JnPnlObjStore::FlushProp()
{
    RyTraceStep("FlushProp");
    // All cached records go at once, which ends any reference returned by rkGetFieldInfo. The
    // query store client is dropped with them and is made again on the next demand.
    m_fields.clear();
    m_values.clear();
    m_labels.clear();
    m_pQueries.reset();
    if (pk_APP && pk_APP->pkLocalMdl) m_iStamp = pk_APP->pkLocalMdl->ChangeCount();
}

void JnPnlObjStore::CheckValid()
{
    // The cache survives only with a local model, an unchanged change count and at least one
    // panel. If any of these fails, everything is read again on demand.
    if (pk_APP && pk_APP->pkLocalMdl && iChangeCount() == m_iStamp && g_lPanels != 0) return;
    FlushProp();
}

JnQrySto* JnPnlObjStore::pkGetQueryStore()
{
    if (!m_pQueries) m_pQueries = std::make_unique<RyQueryStoreClient>();
    return m_pQueries->GetQueryStore();
}

std::unique_ptr<JnPnlFieldInfo> JnPnlObjStore::MakeRecord(JnObj* pObj)
{
    auto pInfo = std::make_unique<JnPnlFieldInfo>();
    pInfo->iStamp = iChangeCount();
    pInfo->pObj = pObj;
    // A null or unstored object still gets a record, holding just the defaults and the stamp, so
    // callers never have to handle a missing one.
    if (!pObj || !pObj->fIsStored()) return pInfo;
    JnObj* pField = pObj;
    // An attribute takes its length, type, values and control kinds from the field that is its
    // scope, while its labels and name are read from the attribute itself further down.
    if (pObj->pkGetObjType() == pk_TYPE_Attribute) {
        pInfo->pAttribute = pObj;
        pField = pObj->pobjGetScope();
        if (!pField) return pInfo;
    }
    JnQrySto* pStore = pkGetQueryStore();
    JnObjType* pType = pField->pkGetObjType();
    // Values and labels need only their name, so the field reading is skipped. A null query store
    // is handled inside pobjLastTarget, which is why the check for it can follow this branch.
    if (pType == pk_TYPE_Value || pType == pk_TYPE_Label) {
        pInfo->pNameObject =
            pobjLastTarget(pStore, pField, pType == pk_TYPE_Value ? pk_VERB_ValNameNme : pk_VERB_LblNameNme);
        return pInfo;
    }
    if (!pStore) return pInfo;
    {
        JnGenFld gen(pField, pStore, 0, 0);
        pInfo->iLength = gen.iGetLength();
        // A field that reports no length is treated as 12 long.
        if (pInfo->iLength == 0) pInfo->iLength = 12;
        pInfo->iDecimals = gen.iGetDecimalsLength();
        pInfo->eFieldType = gen.eGetFieldType();
        pInfo->iOccurs = gen.iGetOccurs();
        gen.iGetIncludedFields(pInfo->includedFields);
        gen.iGetValues(pInfo->values);
    }
    JnContainer<JnQryTrp> triples;
    JNGetQryProps(pStore, pField, triples);
    for (JnQryTrp* pTrp : triples) {
        // The second test keeps a null verb global from matching triples that have no verb.
        if (pTrp->pkGetVerb() != pk_VERB_FldControlSys || !pk_VERB_FldControlSys) continue;
        int iKind = iKindOfName(NameOf(pTrp->pkGetTarget()));
        JnContainer<JnQryTrp> qualifiers;
        pTrp->iQueryTriples(qualifiers, pk_VERB_TrpOnSys, 0, 0);
        // A control without qualifiers applies to both usages. Combo qualified with "input" beside
        // an unqualified Check gives an input kind of 2 and a common kind of 1. Any qualifier
        // other than "both" or "input" counts as output, and later triples overwrite earlier ones.
        if (qualifiers.iGetLength() == 0) {
            pInfo->iBothKind = iKind;
            continue;
        }
        for (JnQryTrp* pOn : qualifiers) {
            std::string strOn = NameOf(pOn->pkGetTarget());
            if (RyStrCmpI(strOn.c_str(), "both") == 0)
                pInfo->iBothKind = iKind;
            else if (RyStrCmpI(strOn.c_str(), "input") == 0)
                pInfo->iInputKind = iKind;
            else
                pInfo->iOutputKind = iKind;
        }
    }
    for (JnQryTrp* pTrp : triples)
        if (pk_VERB_FldUsageSys && pTrp->pkGetVerb() == pk_VERB_FldUsageSys) {
            pInfo->fEnumerated = RyStrCmpI(NameOf(pTrp->pkGetTarget()).c_str(), "enumerated") == 0;
            // The first usage triple decides; later ones are not read.
            break;
        }
    // This container is declared outside the branch because pNames may point to it until the last
    // lookup.
    JnContainer<JnQryTrp> own;
    JnContainer<JnQryTrp>* pNames = &triples;
    if (pInfo->pAttribute) {
        JNGetQryProps(pStore, pInfo->pAttribute, own);
        pNames = &own;
    }
    // Both the field verb and the attribute verb are passed, so the same calls work for whichever
    // triples were selected.
    pInfo->pLeftLabel = pobjFirstTarget(*pNames, pk_VERB_FldLeftLbl, pk_VERB_AtrLeftLbl);
    pInfo->pTopLabel = pobjFirstTarget(*pNames, pk_VERB_FldTopLbl, pk_VERB_AtrTopLbl);
    pInfo->pRightLabel = pobjFirstTarget(*pNames, pk_VERB_FldRightLbl, pk_VERB_AtrRightLbl);
    pInfo->pNameObject = pobjFirstTarget(*pNames, pk_VERB_FldNameNme, pk_VERB_AtrNameNme);
    return pInfo;
}

JnPnlFieldInfo& JnPnlObjStore::rkGetFieldInfo(JnObj* pObj)
{
    auto it = m_fields.find(pObj);
    if (it != m_fields.end()) {
        // A record is good only for the change count it was made under; a stale one is erased and
        // built again, which ends references to it. The map holds pointers, so adding other
        // records does not move this one.
        if (it->second->iStamp == iChangeCount()) return *it->second;
        m_fields.erase(it);
    }
    return *m_fields.emplace(pObj, MakeRecord(pObj)).first->second;
}

int JnPnlObjStore::iGetControlKind(JnObj* pObj, int iUsage)
{
    const JnPnlFieldInfo& info = rkGetFieldInfo(pObj);
    // The specific kind wins and the common kind fills in. With an input kind of 2 and a common
    // kind of 1, usage 0 gives 2 and usage 1 gives 1 if no output kind was set.
    if (iUsage == 0) return info.iInputKind != JN_CTRL_NONE ? info.iInputKind : info.iBothKind;
    if (iUsage == 1) return info.iOutputKind != JN_CTRL_NONE ? info.iOutputKind : info.iBothKind;
    return info.iBothKind;
}

JnObj* JnPnlObjStore::pobjNameRecord(std::unordered_map<JnObj*, std::unique_ptr<JnPnlFieldInfo>>& records, JnObj* pObj)
{
    // The stamp is not compared here, so a name record stays until FlushProp clears the map.
    auto it = records.find(pObj);
    if (it == records.end()) it = records.emplace(pObj, MakeRecord(pObj)).first;
    return it->second->pNameObject;
}

JnObj* JnPnlObjStore::pobjGetNameObject(JnObj* pObj)
{
    if (!pObj || !pObj->fIsStored()) return nullptr;
    JnObjType* pType = pObj->pkGetObjType();
    // A field's name shares the record that serves its lengths and labels, so it is renewed
    // together with them.
    if (pType && pType == pk_TYPE_Field) return rkGetFieldInfo(pObj).pNameObject;
    if (pType && pType == pk_TYPE_Value) return pobjNameRecord(m_values, pObj);
    if (pType && pType == pk_TYPE_Label) return pobjNameRecord(m_labels, pObj);
    // Only fields, values and labels are accepted; any other type, attributes included, ends in
    // the assertion.
    RY_ASSERT(false, return nullptr);
    return nullptr;
}

// ---- The elements' questions, answered by the store

JnObj* JnPanel::pobjGetLeftLabel(JnObj* pObj) { return JnPnlObjStore::pkGetPnlObjStore()->pobjGetLeftLabel(pObj); }
JnObj* JnPanel::pobjGetRightLabel(JnObj* pObj) { return JnPnlObjStore::pkGetPnlObjStore()->pobjGetRightLabel(pObj); }
JnObj* JnPanel::pobjGetTopLabel(JnObj* pObj) { return JnPnlObjStore::pkGetPnlObjStore()->pobjGetTopLabel(pObj); }
// These forwarders go through pkGetPnlObjStore, so the first question asked creates the store if
// there is none.
int JnPanel::iGetControlKind(JnObj* pObj, int iUsage)
{
    return JnPnlObjStore::pkGetPnlObjStore()->iGetControlKind(pObj, iUsage);
}
int JnPanel::iGetFieldLength(JnObj* pObj) { return JnPnlObjStore::pkGetPnlObjStore()->iGetFieldLength(pObj); }
int JnPnlElem::eGetFieldType(JnObj* pObj) { return JnPnlObjStore::pkGetPnlObjStore()->eGetFieldType(pObj); }
int JnPnlElem::iGetFieldDecimals(JnObj* pObj) { return JnPnlObjStore::pkGetPnlObjStore()->iGetFieldDecimals(pObj); }
int JnPnlElem::iGetFieldOccurs(JnObj* pObj) { return JnPnlObjStore::pkGetPnlObjStore()->iGetFieldOccurs(pObj); }
JnContainer<JnObj>* JnPnlElem::pGetFieldValues(JnObj* pObj)
{
    return JnPnlObjStore::pkGetPnlObjStore()->pGetFieldValues(pObj);
}
JnContainer<JnObj>* JnPnlElem::pGetIncludedFields(JnObj* pObj)
{
    return JnPnlObjStore::pkGetPnlObjStore()->pGetIncludedFields(pObj);
}
