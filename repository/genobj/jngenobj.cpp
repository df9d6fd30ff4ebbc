// The generation object: construction over a stored object or a query object, its name
// verbs and names, property targets, the large-property look-ups, its checks, and the
// ancestors and direct heirs of stored objects.
#include "repository/genobj/jngenobj.h"
#include "repository/genobj/jndepend.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/jnvalidate.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/entity.h"
#include "resources/ids/genobj.h"
#include "resources/ids/objects.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {
// Views a model object through the query engine and answers questions about its names, properties
// and fitness for generation. Each generation object holds two pairs: the object with its query
// object, and the property object with its query object; they differ only when an attribute is
// read as its field. Property look-ups use the second pair, while names and large properties use
// the first. The query objects belong to the store in m_pStore, reached through the object's own
// client or taken from the query object it was built on. The free functions at the end attach a
// temporary client for one query and hand out stored objects only.
const char kSource[] = "Src\\Genobj\\Genobj";

// Diagrams, original names and lists belong to one object and are never inherited.
bool fOwnOnly(PropType eType) { return eType == LP_DIAGRAM || eType == LP_ORIGINALNAME || eType == LP_EXPIRYDATE; }

// A property that exists but has no content counts as absent, so an empty one on the object does
// not stop the search from going on to its ancestors.
JnLargeProperty* pkWithContent(JnObj* pObj, PropType eType)
{
    JnLargeProperty* pProp = pObj ? pObj->pkFindLargeProperty(eType, 1) : nullptr;
    return pProp && pProp->fHasContent() ? pProp : nullptr;
}

// The field an attribute stands for: its scope when that is a field, else the object.
JnObj* pobjGetFieldForAttribute(JnObj* pObj)
{
    if (!pObj || pObj->pkGetObjType() != pk_TYPE_Attribute) return pObj;
    JnObj* pScope = pObj->pobjGetScope();
    return pScope && pScope->pkGetObjType() == pk_TYPE_Field ? pScope : pObj;
}

// The real query object of a stored object in the store of a temporary client; null when the
// object is not stored or there is no store.
template <class F> int iWithRealQuery(JnObj* pObj, F f)
{
    // The client lives only for this call, so f must finish with its query objects before it
    // returns and pass out stored objects alone. A result of 0 can mean no store as well as
    // nothing found.
    if (!pObj || !pObj->fIsStored()) return 0;
    RyQueryStoreClient client(0);
    JnQrySto* pStore = client.GetQueryStore();
    JnQryObj* pQry = pStore ? pStore->pkQueryReal(pObj) : nullptr;
    return pQry ? f(pQry) : 0;
}

// The name verbs of the types that have them: file, implementation, name name, language,
// type and help topic.
struct NameVerbs {
    // The table keeps the addresses of the global type and verb pointers, not their values, so a
    // look-up sees whatever those globals hold at that moment, even if they were set after this
    // table was initialized.
    JnObjType** ppType;
    // The position in the array is the meaning: it is indexed by the enum below the table, and a
    // null entry says the type has no verb of that kind.
    JnVerb** appVerb[6];
};
// The language column is wider than its name: for panels and reports it holds the mode verb, so
// pkGetLanguageVerb returns that one for them. A type has one row at most, since the scan stops at
// the first match.
const NameVerbs kNameVerbs[] = {
    {&pk_TYPE_Function,
     {&pk_VERB_FncFileNme, &pk_VERB_FncImplNme, &pk_VERB_FncNameNme, &pk_VERB_FncLanguageSys, &pk_VERB_FncTypeSys,
      nullptr}},
    {&pk_TYPE_Package, {&pk_VERB_PkgFileNme, &pk_VERB_PkgImplNme, nullptr, &pk_VERB_PkgLanguageSys, nullptr, nullptr}},
    {&pk_TYPE_SourceCode, {&pk_VERB_SrcFileNme, &pk_VERB_SrcImplNme, nullptr, nullptr, nullptr, nullptr}},
    {&pk_TYPE_Table, {&pk_VERB_TblFileNme, &pk_VERB_TblImplNme, nullptr, &pk_VERB_TblLanguageSys, nullptr, nullptr}},
    {&pk_TYPE_View,
     {&pk_VERB_VwFileNme, &pk_VERB_VwImplNme, nullptr, &pk_VERB_VwLanguageSys, &pk_VERB_VwTypeSys, nullptr}},
    {&pk_TYPE_Topic,
     {&pk_VERB_TpcFileNme, &pk_VERB_TpcImplNme, &pk_VERB_TpcNameNme, &pk_VERB_TpcLanguageSys, nullptr, nullptr}},
    {&pk_TYPE_Panel,
     {&pk_VERB_PnlFileNme, &pk_VERB_PnlImplNme, &pk_VERB_PnlNameNme, &pk_VERB_PnlModeSys, nullptr,
      &pk_VERB_PnlTopicTpc}},
    {&pk_TYPE_Report,
     {&pk_VERB_RptFileNme, &pk_VERB_RptImplNme, &pk_VERB_RptNameNme, &pk_VERB_RptModeSys, nullptr, nullptr}},
    {&pk_TYPE_Page,
     {&pk_VERB_PgeFileNme, &pk_VERB_PgeImplNme, &pk_VERB_PgeNameNme, nullptr, nullptr, &pk_VERB_PgeTopicTpc}},
    {&pk_TYPE_Component, {&pk_VERB_ComFileNme, &pk_VERB_ComImplNme, nullptr, nullptr, nullptr, nullptr}},
    {&pk_TYPE_CodeLibrary, {&pk_VERB_CdlFileNme, &pk_VERB_CdlImplNme, nullptr, nullptr, nullptr, nullptr}},
    {&pk_TYPE_Message, {nullptr, &pk_VERB_MsgImplNme, &pk_VERB_MsgNameNme, nullptr, nullptr, &pk_VERB_MsgTopicTpc}},
    {&pk_TYPE_Field,
     {nullptr, &pk_VERB_FldImplNme, &pk_VERB_FldNameNme, nullptr, &pk_VERB_FldTypeSys, &pk_VERB_FldTopicTpc}},
    {&pk_TYPE_Attribute, {nullptr, &pk_VERB_AtrImplNme, &pk_VERB_AtrNameNme, nullptr, nullptr, nullptr}},
    {&pk_TYPE_Entity, {nullptr, nullptr, &pk_VERB_EntNameNme, nullptr, nullptr, &pk_VERB_EntTopicTpc}},
    {&pk_TYPE_Label, {nullptr, nullptr, &pk_VERB_LblNameNme, nullptr, nullptr, nullptr}},
    {&pk_TYPE_Qualifier, {nullptr, nullptr, &pk_VERB_QlfNameNme, nullptr, nullptr, nullptr}},
    {&pk_TYPE_State, {nullptr, nullptr, &pk_VERB_SteNameNme, nullptr, nullptr, nullptr}},
    {&pk_TYPE_Value, {nullptr, nullptr, &pk_VERB_ValNameNme, nullptr, nullptr, &pk_VERB_ValTopicTpc}},
};
// The order must stay that of the columns in kNameVerbs; moving a name here without moving the
// column makes the look-ups return another kind of verb.
enum { kFileVerb, kImplVerb, kNameVerb, kLanguageVerb, kTypeVerb, kTopicVerb };

// Null covers three cases alike: no object or type, a type without a row, and a row with an empty
// column. Callers need only one test.
JnVerb* pkNameVerb(JnObj* pObj, int iVerb)
{
    JnObjType* pType = pObj ? pObj->pkGetObjType() : nullptr;
    if (!pType) return nullptr;
    for (const NameVerbs& row : kNameVerbs)
        if (*row.ppType == pType) return row.appVerb[iVerb] ? *row.appVerb[iVerb] : nullptr;
    return nullptr;
}

// The library's one buffer of built names.
char s_szShared[JnObj::kNameBufLen];

// The surrogate written as _ltoa writes it: a sign in radix 10 only, the 32 bits unsigned in
// the other radices.
void WriteRadix(char* pszOut, LONG lValue, int iRadix)
{
    // Radix 2 needs the most room, 32 digits for a 32-bit value, so 40 is enough for every radix
    // from 2 up.
    char szDigits[40];
    int n = 0;
    bool fNegative = iRadix == 10 && lValue < 0;
    // The negation is done in unsigned arithmetic because the lowest 32-bit value has no positive
    // counterpart: -2147483648 becomes 2147483648 without overflow. In another radix the bits are
    // taken as they are, so -1 in radix 36 is written from 4294967295 as "1z141z3".
    uint32_t u = fNegative ? 0u - static_cast<uint32_t>(lValue) : static_cast<uint32_t>(lValue);
    // The body runs once before the test, so that 0 is written as "0" and not as an empty text.
    // The digits come out lowest first and are copied in reverse below.
    do {
        uint32_t d = u % static_cast<uint32_t>(iRadix);
        szDigits[n++] = static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10);
        u /= static_cast<uint32_t>(iRadix);
    } while (u);
    if (fNegative) *pszOut++ = '-';
    while (n) *pszOut++ = szDigits[--n];
    *pszOut = '\0';
}

// The targets of a triple's effective qualifier triples, in a fixed order.
std::vector<JnQryObj*> QualifierTargets(JnQryTrp* pTrp, JnVerb* pQualifier)
{
    // Without a qualifier verb the list is empty for every triple, and the caller's comparison
    // then rests on the target alone.
    std::vector<JnQryObj*> targets;
    if (!pQualifier) return targets;
    JnContainer<JnQryTrp> qualifiers;
    pTrp->iQueryTriples(qualifiers, pQualifier, 0, 0);
    for (JnQryTrp* p : qualifiers) targets.push_back(p->pkGetTarget());
    // The order is by pointer and means nothing in itself; it only makes two triples with the same
    // qualifiers give equal vectors, whatever order the query returned them in.
    std::sort(targets.begin(), targets.end());
    return targets;
}

// Whether no verb of the object has duplicate effective triples: a single-valued verb with more
// than one, or one target twice under the same qualifiers (a panel shows a field in a region
// of each of two variables once per variable); each duplicate is reported. The query engine
// keeps the first of stored duplicates and hides the others as duplicated: those count too.
int fHasNoDuplicateTriples(JnQryObj* pQry)
{
    JnContainer<JnQryTrp> all;
    pQry->iQueryTriples(all, nullptr, 1, 0);
    JnContainer<JnVerb> verbs(1);
    for (JnQryTrp* pTrp : all) verbs.AddToTail(pTrp->pkGetVerb());
    int fValid = 1;
    char szName[JnObj::kNameBufLen];
    for (JnVerb* pVerb : verbs) {
        if (!pVerb) continue;
        JnContainer<JnQryTrp> triples;
        pQry->iQueryTriples(triples, pVerb, 1, 0);
        JnVerb* pQualifier = pVerb->TagOne() ? nullptr : pVerb->Qualifier();
        // The key is the target together with its sorted qualifier targets. Target T under
        // qualifier A and again under B gives two keys and passes; a second T under A fails to
        // insert and is reported.
        std::set<std::pair<JnQryObj*, std::vector<JnQryObj*>>> targets;
        int n = 0;
        for (JnQryTrp* pTrp : triples) {
            // Hidden triples are normally left out of the count, but one hidden because it is a
            // duplicate is just what is being looked for, so it stays in.
            if (pTrp->fHidden() && !pTrp->fIsDuplicated()) continue;
            // For a single-valued verb the first counted triple passes and each later one is a
            // duplicate whatever its target, so three triples give two messages.
            bool fDuplicate = pVerb->TagOne()
                                  ? n++ > 0
                                  : !targets.emplace(pTrp->pkGetTarget(), QualifierTargets(pTrp, pQualifier)).second;
            if (!fDuplicate) continue;
            // The loop goes on after a failure so that one run reports every duplicate of the
            // object.
            fValid = 0;
            pkRepoCallbacks()->ErrorLog(pVerb->TagOne() ? kMsgSingularDuplication : kMsgPropertyDuplication,
                                        pTrp->pszGetCompUniqueName(szName, 0, 0));
        }
    }
    return fValid;
}

// With no destination the source pointer itself is returned, which may be the shared buffer or a
// string owned by the model: callers must not write to it, and a null text stays null. A
// destination must hold kNameBufLen characters and gets "" for a null text.
char* CopyOut(char* pszDest, const char* pszText)
{
    if (!pszDest) return const_cast<char*>(pszText);
    fJnSafeCopy(pszDest, pszText ? pszText : "", JnObj::kNameBufLen);
    return pszDest;
}
} // namespace

JnGenObj::JnGenObj(JnObj* pObj, JnQrySto*, int fUseField)
    : m_pObj(pObj), m_pClient(std::make_unique<RyQueryStoreClient>(0))
{
    RY_ASSERT(pObj, return);
    // This is set before the store is asked for, so the property object is known even when there
    // is no store and both query objects stay null.
    m_pPropObj = fUseField ? pobjGetFieldForAttribute(pObj) : pObj;
    m_pStore = m_pClient->GetQueryStore();
    if (!m_pStore) return;
    m_pQryObj = m_pStore->pkQueryReal(pObj);
    // The same query object is reused when no field stands in. JnGenFld::fIsAttribute depends on
    // this, as it compares the two pointers to tell whether an attribute is being read as its
    // field.
    m_pQryPropObj = m_pPropObj == pObj ? m_pQryObj : m_pStore->pkQueryReal(m_pPropObj);
}

JnGenObj::JnGenObj(JnQryObj* pQry, int fUseField, int fSameStore) : m_pClient(std::make_unique<RyQueryStoreClient>(0))
{
    RY_ASSERT(pQry, return);
    // Here the caller's query object is used directly and the client is never asked for a store,
    // so the caller's store has to outlive this object. Otherwise the query object is exchanged
    // for its counterpart in the shared store.
    if (fSameStore) {
        m_pStore = pQry->pkGetStore();
        m_pQryObj = pQry;
    } else {
        m_pStore = m_pClient->GetQueryStore();
        m_pQryObj = m_pStore ? m_pStore->pkQueryQueryObject(pQry) : nullptr;
        RY_ASSERT(m_pQryObj, return);
    }
    // The result can be null when no real object can be made; the field look-up accepts that, and
    // fCheckObject reports it later.
    m_pObj = m_pQryObj->pobjMakeReal(nullptr);
    m_pPropObj = fUseField ? pobjGetFieldForAttribute(m_pObj) : m_pObj;
    // An attribute that stands for its field reads the field's properties.
    m_pQryPropObj = m_pPropObj != m_pObj && m_pQryObj->pkGetScope() ? m_pQryObj->pkGetScope() : m_pQryObj;
}

// The members start at their null defaults, so CopyFrom finds no store here and gives the new
// object its own client, even when the other has no store either.
JnGenObj::JnGenObj(const JnGenObj& other) { CopyFrom(other); }

JnGenObj& JnGenObj::operator=(const JnGenObj& other)
{
    if (this != &other) CopyFrom(other);
    return *this;
}

void JnGenObj::CopyFrom(const JnGenObj& other)
{
    // The client is the copy's own, in the other's store; one that already holds this very
    // store stays as it is.
    if (other.m_pStore != m_pStore || !m_pStore) {
        m_pClient = std::make_unique<RyQueryStoreClient>(other.m_pClient->iGetSharingGroup());
        m_pClient->JoinStoreOf(*other.m_pClient);
    }
    // The remaining members are plain copies. The record texts in m_astrRecord are not taken over,
    // as they back the record given out by one particular object.
    m_pObj = other.m_pObj;
    m_pQryObj = other.m_pQryObj;
    m_pStore = other.m_pStore;
    m_pPropObj = other.m_pPropObj;
    m_pQryPropObj = other.m_pQryPropObj;
    m_dwFlags = other.m_dwFlags;
    m_strLanguage = other.m_strLanguage;
    m_pImplNameObj = other.m_pImplNameObj;
    m_pFileNameObj = other.m_pFileNameObj;
    m_strCtxImplName = other.m_strCtxImplName;
    m_strCtxFileName = other.m_strCtxFileName;
}

JnGenObj::~JnGenObj() = default;

// These six look-ups go by the type of the object itself, not of the property object, so an
// attribute read as its field still gets the attribute's name verbs.
JnVerb* JnGenObj::pkGetFileNameVerb() { return pkNameVerb(m_pObj, kFileVerb); }
JnVerb* JnGenObj::pkGetImplNameVerb() { return pkNameVerb(m_pObj, kImplVerb); }
JnVerb* JnGenObj::pkGetNameNameVerb() { return pkNameVerb(m_pObj, kNameVerb); }
JnVerb* JnGenObj::pkGetLanguageVerb() { return pkNameVerb(m_pObj, kLanguageVerb); }
JnVerb* JnGenObj::pkGetTypeVerb() { return pkNameVerb(m_pObj, kTypeVerb); }
JnVerb* JnGenObj::pkGetTopicVerb() { return pkNameVerb(m_pObj, kTopicVerb); }

int JnGenObj::HasProperty(JnVerb* pVerb) { return m_pQryPropObj ? m_pQryPropObj->HasProperty(pVerb) : 0; }

JnQryObj* JnGenObj::pkGetPropertyTarget(JnVerb* pVerb)
{
    if (!m_pQryPropObj || !pVerb) return nullptr;
    if (pVerb->TagOne()) return m_pQryPropObj->QueryProperty(pVerb);
    JnQryTrp* pFirst = m_pQryPropObj->pkQueryFirstTriple(pVerb);
    return pFirst ? pFirst->pkGetTarget() : nullptr;
}

// With a null buffer the result points at the target's own name and is for reading only.
char* JnGenObj::pszGetSysValue(JnVerb* pVerb, char* pszBuffer)
{
    JnQryObj* pTarget = pkGetPropertyTarget(pVerb);
    return CopyOut(pszBuffer, pTarget ? pTarget->pszGetName() : "");
}

int JnGenObj::fHasSysValue(JnVerb* pVerb, int iResId)
{
    JnQryObj* pTarget = pkGetPropertyTarget(pVerb);
    JnObj* pReal = pTarget ? pTarget->pobjMakeReal(nullptr) : nullptr;
    return pReal ? pReal->fIsSysValue(iResId) : 0;
}

JnObj* JnGenObj::pobjGetExtendedInterfaceObject()
{
    JnQryObj* pExtended = m_pQryObj ? m_pQryObj->pkGetExtendedInterfaceObject() : nullptr;
    return pExtended ? pExtended->pobjMakeReal(nullptr) : nullptr;
}

// The caller must have checked m_pQryObj. Ancestors are asked for the real object they already
// have, not made real, so one that exists only in the query engine is left out.
std::vector<JnObj*> JnGenObj::InheritedObjects() const
{
    std::vector<JnObj*> out;
    JnContainer<JnQryObj> ancestors;
    m_pQryObj->iQueryInheritenceObjects(ancestors);
    for (JnQryObj* pAncestor : ancestors)
        if (JnObj* pReal = pAncestor->pobjGetReal(); pReal && pReal != m_pObj) out.push_back(pReal);
    return out;
}

// The order of the query engine decides: the first ancestor with content wins and later ones are
// not looked at.
JnLargeProperty* JnGenObj::pkFirstInherited(PropType eType) const
{
    if (!m_pObj || !m_pQryObj) return nullptr;
    for (JnObj* pAncestor : InheritedObjects())
        if (JnLargeProperty* pProp = pkWithContent(pAncestor, eType)) return pProp;
    return nullptr;
}

JnLargeProperty* JnGenObj::pkGetLargeProperty(PropType eType)
{
    if (!m_pObj || !m_pQryObj) return nullptr;
    if (JnLargeProperty* pOwn = pkWithContent(m_pObj, eType)) return pOwn;
    return fOwnOnly(eType) ? nullptr : pkFirstInherited(eType);
}

JnLargeProperty* JnGenObj::pkGetInheritedLargeProperty(PropType eType)
{
    return fOwnOnly(eType) ? nullptr : pkFirstInherited(eType);
}

// The kinds that fOwnOnly names are not filtered here, so the answer can be 1 for a diagram
// although pkGetInheritedLargeProperty returns null for it.
int JnGenObj::fHasInheritedLP(PropType eType) { return pkFirstInherited(eType) ? 1 : 0; }

// A value does not know its own role; the field that scopes it does. So the field's four
// special-value verbs are read and their targets compared with this value.
eSpecialFieldValue JnGenObj::eSpecialValue()
{
    if (!m_pObj || m_pObj->pkGetObjType() != pk_TYPE_Value || !m_pObj->pobjGetScope()) return SFV_NONE;
    JnGenObj field(m_pObj->pobjGetScope(), m_pStore, 0);
    struct {
        JnVerb* pVerb;
        eSpecialFieldValue eValue;
    } aRoles[] = {{pk_VERB_FldEmptyVal, SFV_EMPTY},
                  {pk_VERB_FldNullVal, SFV_NULL},
                  {pk_VERB_FldLowVal, SFV_LOW},
                  {pk_VERB_FldHighVal, SFV_HIGH}};
    for (auto& role : aRoles) {
        JnQryObj* pTarget = field.pkGetPropertyTarget(role.pVerb);
        // The comparison is between real objects, because the value is held as one while the field
        // look-up gives a query object.
        if (pTarget && pTarget->pobjMakeReal(nullptr) == m_pObj) return role.eValue;
    }
    return SFV_NONE;
}

int JnGenObj::fCanImplement()
{
    JnVerb* pBuild = m_pObj && m_pObj->pkGetObjType() ? m_pObj->pkGetObjType()->GetBuildVerb() : nullptr;
    JnQryObj* pTarget = pBuild ? pkGetPropertyTarget(pBuild) : nullptr;
    // Without a build verb or a target the object counts as implementable; only a target whose
    // name equals the "No" resource text, letter case included, rules it out.
    if (!pTarget) return 1;
    const char* pszName = pTarget->pszGetName();
    return !pszName || std::strcmp(pszName, RyResText(kTxtNo)) != 0;
}

char* JnGenObj::pszGetRealName(char* pszBuffer)
{
    *pszBuffer = '\0';
    if (m_pObj) m_pObj->pszName(pszBuffer, 0, nullptr);
    return pszBuffer;
}

char* JnGenObj::pszGetSgtName(char* pszBuffer, int iRadix)
{
    *pszBuffer = '\0';
    // The digits are 0 to 9 and a to z, which sets the upper limit of 36; a radix of 0 would
    // divide by zero in WriteRadix and 1 would never end its loop. Surrogate 71 in radix 36 gives
    // "S1z".
    if (!m_pObj || !m_pQryObj || iRadix < 2 || iRadix > 36) return pszBuffer;
    pszBuffer[0] = 'S';
    WriteRadix(pszBuffer + 1, m_pObj->surGetSurrogate(), iRadix);
    return pszBuffer;
}

// The verb is queried on the object itself, so an attribute gives its own name name even when its
// other properties are read from its field. Sorting by rank is needed only when several triples
// exist, since the first is taken.
char* JnGenObj::pszGetNameName(char* pszBuffer)
{
    *pszBuffer = '\0';
    JnVerb* pVerb = pkGetNameNameVerb();
    if (!pVerb || !m_pQryObj) return pszBuffer;
    JnContainer<JnQryTrp> triples;
    if (m_pQryObj->iQueryTriples(triples, pVerb, 0, 0) > 1) SortContainer(triples, iJnSortQryTrpsByRank);
    JnQryTrp* pFirst = static_cast<JnQryTrp*>(triples.PeekHead());
    return CopyOut(pszBuffer, pFirst && pFirst->pkGetTarget() ? pFirst->pkGetTarget()->pszGetName() : "");
}

// With a null destination the result may lie in s_szShared, which a later call overwrites, so it
// has to be used or copied at once.
const char* JnGenObj::pszGetNameService(char* pszDest, const char* pszKey)
{
    if (!m_pObj) return CopyOut(pszDest, "");
    // A null key matches none of the names and so falls through to the name name at the end.
    auto Is = [&](const char* psz) { return pszKey && RyStrCmpI(pszKey, psz) == 0; };
    // An object that qualifies this one as its name takes precedence over the object's own
    // unscoped name.
    auto Unscoped = [&]() -> const char* {
        if (JnObj* pQualifier = m_pObj->pobjGetQualifierAsName()) return pQualifier->pszName(nullptr, 0, nullptr);
        return m_pObj->pszName(nullptr, JN_NAME_NO_SCOPE, nullptr);
    };
    JnLocalMdl* pMdl = Mdl();
    // An object that does not come from a library gives "", not the name of the current model.
    if (Is(".Library"))
        return CopyOut(pszDest, m_pObj->fIsFromLibrary() && pMdl ? pMdl->GetModelName(m_pObj->iGetGrpMdlId()) : "");
    if (Is(".Host")) return CopyOut(pszDest, pMdl ? pMdl->GetModelName(pMdl->iGetGrpMdlId()) : "");
    if (Is(".Model")) return CopyOut(pszDest, pMdl ? pMdl->ModelName() : "");
    if (Is(".Scoped")) return CopyOut(pszDest, m_pObj->pszName(nullptr, 0, nullptr));
    if (Is(".Unscoped")) return CopyOut(pszDest, Unscoped());
    if (Is(".Surrogate")) {
        // This form is the signed decimal number, while ".SurrogateName" below is "S" and radix
        // 36: surrogate 71 gives "71" here and "S1z" there.
        std::snprintf(s_szShared, sizeof s_szShared, "%d", static_cast<int>(m_pObj->surGetSurrogate()));
        return CopyOut(pszDest, s_szShared);
    }
    if (Is(".SurrogateName")) {
        s_szShared[0] = 'S';
        WriteRadix(s_szShared + 1, m_pObj->surGetSurrogate(), 36);
        return CopyOut(pszDest, s_szShared);
    }
    // Unknown keys and ".Language" arrive here alike. The name name comes first for both; the key
    // matters only when that is empty, where ".Language" takes the unscoped name and the others
    // the scoped one.
    pszGetNameName(s_szShared);
    if (*s_szShared) return CopyOut(pszDest, s_szShared);
    return CopyOut(pszDest, Is(".Language") ? Unscoped() : m_pObj->pszName(nullptr, 0, nullptr));
}

int JnGenObj::fCheckObject()
{
    // With neither object there is no name to put in a message, so this case fails silently. The
    // two cases after it each name the object through the half that does exist.
    if (!m_pObj && !m_pQryObj) return 0;
    char szName[JnObj::kNameBufLen];
    if (!m_pQryObj) {
        pkRepoCallbacks()->ErrorLog(kMsgDeletedReference,
                                    m_pObj->pszName(szName, JN_NAME_TYPE | JN_NAME_LIB_MODEL, nullptr));
        return 0;
    }
    if (!m_pObj) {
        pkRepoCallbacks()->ErrorLog(kMsgCannotInstantiate, m_pQryObj->pszGetCompName(szName, 1, 0, 0));
        return 0;
    }
    // The checks stop at the first that fails, so duplicate triples are looked for only once the
    // names and the inheritance have passed.
    if (!fJnGenNameOk(m_pObj)) return 0;
    if (m_pQryObj->fHasCircularity(1)) return 0;
    return fHasNoDuplicateTriples(m_pQryObj);
}

int fJnGenNameOk(JnObj* pObj)
{
    // A scope chain that loops is walked no further than this.
    constexpr int kMaxScopeWalk = 4096;
    int n = 0;
    // The walk starts at the object and goes outward through its scopes. A chain that reaches the
    // limit without a refused name passes this check.
    for (JnObj* p = pObj; p && n < kMaxScopeWalk; p = p->pobjGetScope(), ++n) {
        if (p->fIsTriple() || !fHasControlChar(p->pszGetName())) continue;
        char szName[JnObj::kNameBufLen];
        // The message names the object that was asked about, even when the control character sits
        // in the name of one of its scopes.
        const char* pszFull = pObj->pszName(szName, JN_NAME_TYPE | JN_NAME_LIB_MODEL, nullptr);
        pkRepoCallbacks()->ErrorLog(kMsgNameInvalidChar, pszFull ? pszFull : "");
        return 0;
    }
    return 1;
}

int RyFindAncestors(JnObj* pObj, JnContainer<JnObj>* pOut)
{
    return iWithRealQuery(pObj, [&](JnQryObj* pQry) {
        JnContainer<JnQryObj> ancestors;
        pQry->iQueryInheritenceObjects(ancestors);
        int n = 0;
        for (JnQryObj* p : ancestors) {
            // Comparing query object pointers is enough to leave out the object itself, as both
            // come from the same store.
            if (p == pQry || p->fIsVirtual() || !p->pobjGetReal()) continue;
            if (pOut) pOut->AddToTail(p->pobjGetReal());
            // The count covers what passed the filters, whether or not there is a container, so a
            // caller can pass null just to learn how many there are.
            ++n;
        }
        return n;
    });
}

int RyFindImplyingObjects(JnObj* pObj, JnContainer<JnObj>* pOut)
{
    return iWithRealQuery(pObj, [&](JnQryObj* pQry) {
        // The query needs a container even when the caller gave none, so the results are gathered
        // here first and handed over only if one was given.
        JnContainer<JnObj> implying;
        int n = pQry->iQueryImplyingObjects(implying);
        if (pOut) pOut->CopyContainer(implying);
        return n;
    });
}

int RyFindDirectHeirs(JnObj* pObj, JnContainer<JnObj>* pOut, RyCancelDialogCtrl* pCancel)
{
    return iWithRealQuery(pObj, [&](JnQryObj* pQry) {
        JnContainer<JnQryObj> heirs;
        pQry->iQueryHeirs(heirs, false, pCancel);
        int n = 0;
        for (JnQryObj* p : heirs) {
            if (p->fIsVirtual() || !p->pobjGetReal()) continue;
            // Each heir is added with the direct-heirs dependency code, which the ancestor search
            // does not give its entries.
            if (pOut) pOut->AddToTail(p->pobjGetReal(), kJnDepDirectHeirs);
            ++n;
        }
        return n;
    });
}
