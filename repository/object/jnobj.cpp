// Model objects: construction and destruction, names and scoping, the name map, state
// predicates, permissions and the editing check, and modification marking.
#include "repository/object/jnobj.h"
#include "repository/object/jncanedittrans.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jntriple.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnobjlock.h"
#include "repository/utils/jnsurrogate.h"
#include "repository/utils/jnvalidate.h"
#include "repository/utils/rycallbacks.h"
#include "repository/utils/jnappstate.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/jnhashtable.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rypool.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "resources/ids/objects.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
// Builds model objects and keeps them findable by name, tied to their scope and guarded by
// permissions. A constructor runs Init, fills the record and enters the name in the shared map
// s_MapName; a new object is also recorded with the local model. The map is keyed by m_lHashKey,
// so a rename goes through MapChangeName, which removes the old key before it makes the new one.
// fCanEdit weighs library origin, constant state, permissions and locks, and keeps full answers in
// EDITTRANSACTION while one is current. Triples share this code but never enter the name map.
const char kSource[] = "Src\\Object\\Object";

// Objects whose scope chain is longer than this are taken to loop.
constexpr int kMaxScopeWalk = 4096;

// The display name with the given flags, never null, in a buffer of the caller.
const char* NameOf(JnObj* pObj, DWORD dwFlags, char* pszBuf, int iSize)
{
    // pszName answers from a static buffer that the next name overwrites, so the text is copied at
    // once. It gives null for a looping scope chain, which becomes an empty text here.
    const char* psz = pObj ? pObj->pszName(nullptr, dwFlags, nullptr) : nullptr;
    std::snprintf(pszBuf, static_cast<size_t>(iSize), "%s", psz ? psz : "");
    return pszBuf;
}

// What the metamodel asks of objects when it clears its types.
void DeleteObject(JnObj* pObj) { delete pObj; }
// A panel, report or page whose layout the panel library still uses.
int PanelInUse(JnObj* pObj)
{
    auto* pPanel = dynamic_cast<JnPnlObj*>(pObj);
    return pPanel && pPanel->wGetUsage() != 0;
}
void ClearVisitedMark(JnObj* pObj) { pObj->ClearVisited(); }
void ClearTripleVis(JnObj* pObj)
{
    if (pObj->fIsTriple()) static_cast<JnTriple*>(pObj)->ClearVis();
}

// The number a name holds when the whole name is a decimal number.
LONG NameNumber(const char* pszName) { return static_cast<LONG>(std::strtol(pszName, nullptr, 10)); }
} // namespace

JnHashTable<JnObj>* JnObj::s_MapName = nullptr;
// While this is set, MapAddName queues objects here instead of entering them in the map.
std::vector<JnObj*>* JnObj::s_pMapPending = nullptr;
uint32_t JnObj::s_uRenames = 0;

const JnMdObjectOps& JnModelObjectOps()
{
    static const JnMdObjectOps kObjectOps = {DeleteObject, PanelInUse, ClearVisitedMark, ClearTripleVis};
    return kObjectOps;
}

// Pools.

RY_DEFINE_POOLED_CLASS(JnObj)

JnObjType* JnObj::pkTripleType() const
{
    // A triple keeps no type pointer in m_own, so its type is looked up by id at each call; null
    // without a metamodel.
    JnMetaData* pMeta = Meta();
    return pMeta ? pMeta->pkGetType(iGetTypeId()) : nullptr;
}

// Construction.

void JnObj::Init()
{
    ClearLoaded();
    m_fVisited = 0;
    m_fConnected = 0;
    m_lHashKey = 0;
    m_own = {nullptr, nullptr, 0, -1, nullptr};
    m_pLargeProps = nullptr;
    m_pTargetChain = nullptr;
    // Init runs inside the constructors, where a virtual call would not reach a derived class; the
    // qualified name makes that plain.
    JnObj::fSetObjExtracted(1);
    fSetLargePropExtracted(1);
    SetLPRequired(0);
    SetNarRequired(0);
}

JnObj::JnObj(JnObjRecord& record) : JnObjRecord(RT_OBJECT)
{
    // Init comes before the copy, so that its resets do not wipe what the record brings along.
    Init();
    JnObjRecord::operator=(record);
    // A name read from a file ends within its 33 bytes, whatever the file holds.
    if (!fIsTriple()) pszGetName()[kNameLen] = '\0';
    if (JnMetaData* pMeta = Meta(); pMeta && !fIsTriple()) m_own.pType = pMeta->pkGetType(iGetTypeId());
    // The name is hashed up to its zero byte, so it must be terminated before this call.
    MapAddName();
    if (JnLocalMdl* pMdl = Mdl()) pMdl->LowWater(surGetSurrogate());
}

// Takes a surrogate chosen by the caller and, unlike the next constructor, neither marks the
// object as new nor records its creation with the model.
JnObj::JnObj(RyString& strName, JnObjType& type, JnObj* pScope, LONG sur) : JnObjRecord(RT_OBJECT)
{
    Init();
    SetMemberData(strName, &type, pScope, sur);
}

JnObj::JnObj(const char* pszName, JnObjType* pType, JnObj* pScope) : JnObjRecord(RT_OBJECT)
{
    Init();
    JnLocalMdl* pMdl = Mdl();
    RY_ASSERT_AT(pType, 152, return);
    RY_ASSERT_AT(pMdl, 153, return);
    SetMemberData(pszName, pType, pScope, pMdl->NextSurrogate());
    SetNewObject(1);
    if (!pType->fIsTriple()) SetModified();
    pMdl->AddCreate(this);
    // A bad or duplicate name cannot stop the construction. The object then exists but is neither
    // stored nor connected, so a caller has to ask fIsStored before using it. The check is left
    // out while the model is loading.
    if (!pMdl->IsLoading() && !fIsValidObject()) {
        SetStored(0);
        m_fConnected = 0;
    }
}

void JnObj::SetMemberData(const char* pszName, JnObjType* pType, JnObj* pScope, LONG sur)
{
    m_iRecordType = pType->fIsTriple() ? RT_TRIPLE : RT_OBJECT;
    SetTypeId(pType->iGetId());
    if (!fIsTriple()) m_own.pType = pType;
    surSetSurrogate(sur);
    rsurGetUserSur() = CurrentUser();
    SetStored(1);
    m_fConnected = 1;
    // Name, scope and permissions below belong to plain objects; a triple is complete here.
    if (pType->fIsTriple()) return;
    if (pszName) {
        SetName(pszName);
        ModifyName();
        MapAddName();
    }
    m_own.pScope = pScope;
    if (pScope) {
        SetScopeFields();
        pScope->AddToScopedChain(this);
    }
    // The owner was set to the current user above, so the owner test in fSetPermission passes.
    // What can still refuse is its library test, and the object then counts as not stored.
    if (!fSetPermission(JnIntOptions::GetIntOption(JN_OPT_PERM_USER) != 0,
                        JnIntOptions::GetIntOption(JN_OPT_PERM_GROUP) != 0,
                        JnIntOptions::GetIntOption(JN_OPT_PERM_WORLD) != 0))
        SetStored(0);
}

// The record keeps the scope as a surrogate and a type id, while memory works with a pointer. This
// brings the record in line with the pointer; no scope gives 0 and 0.
void JnObj::SetScopeFields()
{
    surSetScopeSur(pobjGetScope() ? pobjGetScope()->surGetSurrogate() : 0);
    SetScopeTypeId(pobjGetScope() ? pobjGetScope()->iGetTypeId() : 0);
}

JnObj::~JnObj()
{
    while (m_pLargeProps) {
        JnLargeProperty* pNext = m_pLargeProps->Next();
        delete m_pLargeProps;
        m_pLargeProps = pNext;
    }
    if (!fIsTriple()) JnFreeChain(m_own.pScopedChain);
    // Removal uses the stored m_lHashKey, which must still be the key the object was entered with.
    MapRemoveName();
    if (m_pExtra) {
        FreeVisitMarks(m_pExtra->pVisitedWith);
        JnFreeScopeIndex(m_pExtra->pScopeIndex);
    }
    delete m_pExtra;
}

// Works on the caller's own head pointer, which is null at the end, so a second call does nothing.
void JnObj::FreeVisitMarks(JnVisitMark*& pMarks)
{
    while (JnVisitMark* p = pMarks) {
        pMarks = p->pNext;
        delete p;
    }
}

// Puts the new mark in front; the old head is read as its successor before the assignment replaces
// it.
void JnObj::SetVisitedWith() { Extra().pVisitedWith = new JnVisitMark{nullptr, 1, 0, Extra().pVisitedWith}; }

void JnObj::ClearVisitedWith()
{
    if (m_pExtra) FreeVisitMarks(m_pExtra->pVisitedWith);
    for (JnTriple* p = pkGetLoadedTriples(); p; p = p->pkNext()) p->ClearVisitedWith();
}

// The virtual operations of a plain object.

void JnObj::FlushUnusedDataInstance() {}

int JnObj::fCheckCanEdit() { return fCanEdit(1, 1); }

JnLargeProperty* JnObj::pkGetPanelLargeProperty(PropType) { return nullptr; }

void JnObj::fSetObjExtracted(int f)
{
    JnObjRecord::fSetObjExtracted(f);
    ForgetBitmaps(true);
}

int JnObj::fUpgrade() { return 1; }

int JnObj::fNeedsUpgrade() { return 0; }

JnObj* JnObj::GetRootSourceObj() { return this; }

int JnObj::GetDependencies(JnContainer<JnObj>*, DWORD, DWORD, RyCancelDialogCtrl*) { return 0; }

char* JnObj::GetDependencyDescription(DWORD) { return pszJnGetResStr(kTxtUnknownDependency); }

DWORD JnObj::GetNextLevelDependencyFlag(DWORD) { return 0x4000; }

int JnObj::bHasDependencies(DWORD dwKinds) { return GetDependencies(nullptr, dwKinds, 1, nullptr) > 0; }

// Modification.

void JnObj::SetModified()
{
    if (fIsFromLibrary()) return;
    SetDataModified(1);
    if (JnLocalMdl* pMdl = Mdl()) pMdl->SetChanged();
    ForgetBitmaps(false);
}

void JnObj::SetSysModified()
{
    if (fIsFromLibrary()) return;
    SetSysModifiedFlag(1);
    if (JnLocalMdl* pMdl = Mdl()) pMdl->SetChanged();
}

void JnObj::SetUpdate(LONG lUpdate)
{
    fFixChangeID();
    if (fIsModified() && !fIsFromLibrary()) {
        rsurGetChangeNumber() = lUpdate;
        // A create number of 0 means that no update has been recorded yet. From 0, update 7 sets
        // both numbers to 7, and a later update 9 moves only the change number.
        if (rsurGetCreateNumber() == 0) rsurGetCreateNumber() = lUpdate;
    }
    // The administrator mode of the group model keeps the owner a new object was read with.
    if (fIsNewObject() && pk_APP) rsurGetUserSur() = pk_APP->lCurrentUser;
    // The local flags go only after the tests above have read the modified and new states.
    ClearLocalFlags();
    fSetObjExtracted(0);
    fSetLargePropExtracted(0);
    if (!fIsTriple() && pobjGetScope()) SetScopeFields();
}

int JnObj::fWriteObject(JnFileDesc& file)
{
    if (pobjGetScope()) {
        JnObj* pScope = pobjGetScope();
        LONG surBy = pScope->surGetReplacedBy();
        // A replacement counts only when the type of the scope can really find an object under
        // that number.
        bool fReplaced = surBy != 0 && pScope->pkGetObjType() && pScope->pkGetObjType()->FindObject(surBy);
        // An object whose scope is new, not stored and not replaced is written as not stored too.
        // In the other cases the scope fields are refreshed from the pointer just before the
        // record goes out.
        if (pScope->fIsNewObject() && !pScope->fIsStored() && !fReplaced)
            UnStore();
        else
            SetScopeFields();
    }
    return fWriteObjectRecord(file);
}

// Identity and state.

int JnObj::iGetGrpMdlId() const
{
    LONG sur = surGetSurrogate();
    // A positive surrogate carries the id of its model in the high byte: 0x03000010 belongs to
    // model 3. Zero and negative ones take the id of the local model.
    if (sur > 0) return GetHighByte(sur);
    JnLocalMdl* pMdl = Mdl();
    return pMdl ? pMdl->iGetGrpMdlId() : 0;
}

int JnObj::fIsFromLibrary() const
{
    LONG sur = surGetSurrogate();
    if (JnLocalMdl* pMdl = Mdl()) return sur > 0 && GetHighByte(sur) != pMdl->iGetGrpMdlId();
    // Without a local model (and so without a group model to compare with) every object
    // counts as a library object.
    return 1;
}

// Walks up the scope chain, and every object on it must be stored and connected. Clearing the
// stored bit of a scope therefore hides all that lies below it without touching those objects.
int JnObj::fIsStored()
{
    JnObj* pObj = this;
    for (int i = 0; pObj && i < kMaxScopeWalk; ++i) {
        if (!pObj->JnObjRecord::fIsStored() || !pObj->m_fConnected) return 0;
        // For a triple only its own state counts; its ends are not looked at here.
        if (pObj->fIsTriple()) return 1;
        if (pObj->fIsFromLibrary()) {
            JnLocalMdl* pMdl = Mdl();
            if (pMdl && !pMdl->IsModelLoaded(pObj->iGetGrpMdlId())) return 0;
        }
        // Such a name is the surrogate of a qualifier in decimal: "4711" needs a qualifier object
        // 4711, otherwise the object counts as not stored.
        if (pObj->fHasQualifierAsName()) {
            LONG surQual = NameNumber(pObj->pszGetName());
            if (!pk_TYPE_Qualifier || !pk_TYPE_Qualifier->FindObject(surQual)) return 0;
        }
        if (!pObj->pobjGetScope()) return 1;
        pObj = pObj->pobjGetScope();
    }
    // Reached only when the chain is longer than kMaxScopeWalk, which is taken for a loop.
    return 0;
}

int JnObj::fIsConstant() const { return pkGetObjType() && pkGetObjType()->fIsConstant(); }

JnObj* JnObj::pObjGetRplcdBy()
{
    LONG surBy = surGetReplacedBy();
    return surBy && pkGetObjType() ? pkGetObjType()->FindObject(surBy) : nullptr;
}

// On a looping chain the walk ends after kMaxScopeWalk steps and returns the object it has reached
// by then.
JnObj* JnObj::pScopeRoot()
{
    JnObj* pObj = this;
    for (int i = 0; pObj->pobjGetScope() && i < kMaxScopeWalk; ++i) pObj = pObj->pobjGetScope();
    return pObj;
}

int JnObj::ScopeDepth() const
{
    int n = 0;
    for (const JnObj* p = pobjGetScope(); p && n < kMaxScopeWalk; p = p->pobjGetScope()) ++n;
    return n;
}

int JnObj::IsArrayElement() const
{
    // The type is tested for null first; while pk_TYPE_Field is null, an object without a type
    // would otherwise compare equal to it.
    return pkGetObjType() && pkGetObjType() == pk_TYPE_Field && pobjGetScope() &&
           pobjGetScope()->pkGetObjType() == pk_TYPE_Number;
}

// Changes only this object's side, the pointer and the record fields. The scoped chains of the old
// and the new scope are not touched here.
void JnObj::SetScopingObj(JnObj* pScope)
{
    if (fIsTriple()) return;
    m_own.pScope = pScope;
    SetScopeFields();
    SetModified();
}

JnUser* JnObj::pkGetUser() { return GetUser(rsurGetUserSur()); }

JnUser* JnObj::pkGetGroup()
{
    JnUser* pUser = pkGetUser();
    return pUser ? pUser->pkGetGroup() : nullptr;
}

// Permissions and the editing check.

int JnObj::fSetPermission(int fOwner, int fGroup, int fAll)
{
    char szName[256];
    LONG surCurrent = CurrentUser();
    if (surCurrent != rsurGetUserSur()) {
        // Only the administrator changes another user's permissions: the logged-in group
        // model's, else the own model's alias user.
        JnLocalMdl* pMdl = Mdl();
        JnGrpMdl* pGrp = pk_APP ? pk_APP->pkGrpMdl : nullptr;
        // Without a group model the administrator is the user whose surrogate is only the model id
        // in the high byte, such as 0x03000000 for model 3. With no local model everyone passes
        // here, but fIsFromLibrary then answers 1 and the change is refused below.
        bool fAdmin = pGrp ? pGrp->Admin() != 0
                           : !pMdl || surCurrent == SetHighByte(0, static_cast<unsigned char>(pMdl->iGetGrpMdlId()));
        if (!fAdmin) {
            pkRepoCallbacks()->ErrorLog(kMsgNoPermission, NameOf(this, 9, szName, sizeof szName));
            return 0;
        }
    }
    if (fIsFromLibrary()) {
        pkRepoCallbacks()->ErrorLog(kMsgLibraryObjectReadOnly, NameOf(this, 9, szName, sizeof szName));
        return 0;
    }
    SetPermission(fOwner, fGroup, fAll);
    ModifyPerms();
    return 1;
}

int JnObj::fSetOwner(JnUser* pUser)
{
    RY_ASSERT_AT(pUser, 1251, return 0);
    char szName[256];
    JnLocalMdl* pMdl = Mdl();
    if (pMdl) {
        LONG surCurrent = pMdl->rsurGetUserSur();
        LONG surAlias = SetHighByte(0, static_cast<unsigned char>(pMdl->iGetGrpMdlId()));
        JnGrpMdl* pGrp = pk_APP ? pk_APP->pkGrpMdl : nullptr;
        bool fAdmin = pGrp ? pGrp->Admin() != 0 : surCurrent == surAlias;
        // Only the present owner or the administrator may give an object away. The new owner must
        // also belong to the local model, which is tested further down.
        if (surCurrent != rsurGetUserSur() && !fAdmin) {
            pkRepoCallbacks()->RaiseError(kMsgNoOwnerPermission, 0, NameOf(this, 9, szName, sizeof szName));
            return 0;
        }
    }
    if (fIsFromLibrary()) {
        pkRepoCallbacks()->ErrorLog(kMsgLibraryObjectReadOnly, NameOf(this, 9, szName, sizeof szName));
        return 0;
    }
    if (pUser->fIsFromLibrary()) {
        pkRepoCallbacks()->RaiseError(kMsgOwnerFromLibrary, 0, pUser->pszGetSimpleName(),
                                      NameOf(this, 9, szName, sizeof szName));
        return 0;
    }
    rsurGetUserSur() = pUser->iGetId();
    ModifyPerms();
    return 1;
}

// Tries the widest right first, so the user lookups happen only when the group right has to
// decide.
int JnObj::fHasPermission(LONG& surUser)
{
    int fOwner = 0, fGroup = 0, fAll = 0;
    GetPermission(fOwner, fGroup, fAll);
    if (fAll) return 1;
    if (fOwner && surUser == rsurGetUserSur()) return 1;
    if (fGroup) {
        JnUser* pOwnerGroup = pkGetGroup();
        JnUser* pUser = GetUser(surUser);
        // Both users must be found and share one group; two users without a group do not match.
        if (pOwnerGroup && pUser && pUser->pkGetGroup() == pOwnerGroup) return 1;
    }
    return 0;
}

int JnObj::fCanEdit(int fReport, int fCheckLocks)
{
    JnCanEditTransaction* pTrans = EDITTRANSACTION;
    // A kept answer wins over everything below, whatever flags this call has.
    if (pTrans && pTrans->fHasEntry(this)) return pTrans->fCanEdit(this);
    int iMsg;
    if (fIsFromLibrary()) {
        // A constant without a scope falls through to the last branch and is read-only. A constant
        // within a scope is judged by its permissions like other objects.
        iMsg = kMsgLibraryObjectReadOnly;
    } else if (!fIsConstant() || pobjGetScope()) {
        JnLocalMdl* pMdl = Mdl();
        LONG surUser = pMdl ? pMdl->rsurGetUserSur() : CurrentUser();
        if (fHasPermission(surUser)) {
            int iAnswer = fCheckLocks ? JnObjLock::fChkObjLock(this, fReport) : 1;
            // Only the answer of a full check, with report and locks, is kept. An answer from a
            // lighter check would otherwise stand in for a later full one.
            if (fReport && fCheckLocks && pTrans) pTrans->AddEntry(this, iAnswer);
            return iAnswer;
        }
        iMsg = kMsgNoPermission;
    } else {
        iMsg = kMsgConstantReadOnly;
    }
    if (!fReport) return 0;
    char szName[256];
    // The result of ErrorLog becomes the answer, so a refusal is not fixed at 0 here.
    int iResult = pkRepoCallbacks()->ErrorLog(iMsg, NameOf(this, 9, szName, sizeof szName));
    if (fCheckLocks && pTrans) pTrans->AddEntry(this, iResult);
    return iResult;
}

// Names.

LONG JnObj::JnHashKey(const char* pszName)
{
    if (!pszName || !*pszName) return 0;
    uint32_t uKey = 0;
    for (const char* p = pszName; *p; ++p) uKey = uKey * 33u + RyCharUpper(static_cast<unsigned char>(*p));
    return static_cast<LONG>(uKey);
}

LONG surJnGetNameHashKey(const char* pszName) { return JnObj::JnHashKey(pszName); }

void JnObj::MapAddName()
{
    if (fIsTriple()) return;
    if (!s_MapName) s_MapName = new JnHashTable<JnObj>(kNameMapBuckets);
    // The key is made even when the entry is put off, because MapAddListed relies on it and does
    // not hash again.
    MakeHashKey();
    if (s_pMapPending)
        s_pMapPending->push_back(this);
    else
        s_MapName->Add(this, m_lHashKey);
}

// Starts collecting when given a list and ends it when given null; the collected objects reach the
// map only through MapAddListed.
void JnObj::MapDeferAdds(std::vector<JnObj*>* pPending) { s_pMapPending = pPending; }

void JnObj::MapAddListed(const std::vector<JnObj*>& objects)
{
    if (objects.empty()) return;
    if (!s_MapName) s_MapName = new JnHashTable<JnObj>(kNameMapBuckets);
    for (JnObj* pObj : objects) s_MapName->Add(pObj, pObj->m_lHashKey);
}

void JnObj::MapReserve(int nMore)
{
    if (nMore <= 0) return;
    if (!s_MapName) s_MapName = new JnHashTable<JnObj>(kNameMapBuckets);
    s_MapName->Reserve(nMore);
}

void JnObj::MapRemoveName()
{
    if (fIsTriple() || !s_MapName) return;
    s_MapName->Remove(this, m_lHashKey);
}

// Expects the new name in the record and the old key still in m_lHashKey. Removing has to come
// before adding, since MapAddName overwrites the key.
void JnObj::MapChangeName()
{
    if (fIsTriple()) return;
    const LONG lOldKey = m_lHashKey;
    ++s_uRenames;
    MapRemoveName();
    MapAddName();
    // The scope may hold the object under its old key, which can no longer be derived from the
    // name, so it is passed along.
    if (JnObj* pScope = pobjGetScope()) pScope->RekeyScopee(this, lOldKey);
    if (JnLocalMdl* pMdl = Mdl()) pMdl->SetChanged();
}

int JnObj::MapLookupByName(const char* pszName, JnContainer<JnObj>& found)
{
    found.FlushElems();
    if (!pszName || !s_MapName) return 0;
    LONG lKey = JnHashKey(pszName);
    JnHashWalk<JnObj> walk(*s_MapName);
    // Different names can share a key, so the text is compared as well. Objects that are not
    // stored remain in the map and are filtered out here.
    for (JnObj* p = walk.Find(lKey); p; p = walk.GetNextEQ(lKey))
        if (RyStrCmpI(p->pszGetName(), pszName) == 0 && p->fIsStored()) found.AddToTail(p);
    return found.iGetLength();
}

void JnObj::MapReset()
{
    delete s_MapName;
    s_MapName = nullptr;
}

// The cheap key comparison spares most text comparisons. lKey must come from JnHashKey for the
// same name, or a true match is missed.
int JnObj::MatchSimpleName(const char* pszName, LONG lKey) const
{
    return pszName && lKey == m_lHashKey && RyStrCmpI(pszGetName(), pszName) == 0;
}

JnObj* JnObj::pobjGetQualifierAsName()
{
    if (!fHasQualifierAsName() || !pk_TYPE_Qualifier) return nullptr;
    return pk_TYPE_Qualifier->FindStoredObject(NameNumber(pszGetName()));
}

int JnObj::fScopeName(DWORD dwFlags, JnTripleScope* pScope) const
{
    if ((dwFlags & JN_NAME_NO_SCOPE) || !pobjGetScope()) return 0;
    if (!pScope) return 1;
    // With a view given, the scope is shown only when it differs from the highest scope the view
    // finds for this type.
    return pkGetObjType() && pkGetObjType()->HasScopeType() &&
           pScope->pobjFindHighestScope(pkGetObjType()) != pobjGetScope();
}

// An attribute puts its scope behind the name, other objects in front. City in the scope Customer
// reads "City | Customer" as an attribute and "Customer.City" otherwise.
void JnObj::DoOwnName(RyString& str, DWORD dwFlags, JnTripleScope* pScope, bool fStub)
{
    int fScope = fScopeName(dwFlags, pScope);
    bool fAttribute = pkGetObjType() && pkGetObjType() == pk_TYPE_Attribute;
    if (!fAttribute && fScope) {
        // Scopes are always added in their plain form; fStub affects the object itself alone.
        pobjGetScope()->DoName(str, dwFlags, pScope);
        str += ".";
    }
    if ((dwFlags & JN_NAME_EACH_TYPE) && pkGetObjType()) {
        str += pkGetObjType()->IDName();
        str += ": ";
    }
    std::unique_ptr<char[]> pNarrative;
    // The stub form shows the narrative instead of the name when there is one that is not empty.
    // The text is released by pNarrative when the method ends.
    if (fStub && pkGetObjType() != pk_TYPE_Package)
        if (JnLargeProperty* pProp = pkFindLargeProperty(LP_NARRATIVE, 1)) pNarrative.reset(pProp->pszGetText());
    if (pNarrative && pNarrative[0]) {
        str += pNarrative.get();
    } else if (fHasQualifierAsName()) {
        if (JnObj* pQual = pobjGetQualifierAsName()) {
            str += pQual->pszGetName();
        } else {
            // A qualifier that cannot be found still yields a readable text with its number, so
            // the name is never blank for that reason.
            RyString strUnknown;
            strUnknown.Format(RyResText(kTxtUnknownSurrogate), static_cast<long>(NameNumber(pszGetName())));
            str += strUnknown;
        }
    } else {
        str += pszGetName();
    }
    if (fAttribute && fScope) {
        str += " | ";
        pobjGetScope()->DoName(str, dwFlags, pScope);
    }
}

void JnObj::DoName(RyString& str, DWORD dwFlags, JnTripleScope* pScope) { DoName(str, dwFlags, pScope, false); }

void JnObj::DoStubName(RyString& str, DWORD dwFlags, JnTripleScope* pScope) { DoName(str, dwFlags, pScope, true); }

void JnObj::DoName(RyString& str, DWORD dwFlags, JnTripleScope* pScope, bool fStub)
{
    if (fIsTriple()) {
        static_cast<JnTriple*>(this)->GetTripleName(str);
        return;
    }
    DoOwnName(str, dwFlags, pScope, fStub);
    if (JnIntOptions::GetIntOption(JN_OPT_SHOW_SURROGATES)) ShowSur(str, surGetSurrogate());
}

char* JnObj::pszName(char* pszBuffer, DWORD dwFlags, JnTripleScope* pScope, int iBufLen)
{
    return pszBuildName(pszBuffer, dwFlags, pScope, iBufLen, false);
}

char* JnObj::pszStubName(char* pszBuffer, DWORD dwFlags, JnTripleScope* pScope, int iBufLen)
{
    return pszBuildName(pszBuffer, dwFlags, pScope, iBufLen, true);
}

// The returned text is shared and lasts until the next name is built; a caller that needs it
// longer passes a buffer. With all parts asked for it reads "Type: Model/Scope.Name". Callers must
// expect null.
char* JnObj::pszBuildName(char* pszBuffer, DWORD dwFlags, JnTripleScope* pScope, int iBufLen, bool fStub)
{
    static RyString s_strName;
    // A scope chain that leads back to the object (or loops above it) has no name: naming
    // its scopes would not end.
    int n = 0;
    for (JnObj* p = pobjGetScope(); p; p = p->pobjGetScope())
        if (p->surGetSurrogate() == surGetSurrogate() || ++n > kMaxScopeWalk) return nullptr;
    // Built aside: the names of the parts come through this same buffer.
    RyString strName;
    if ((dwFlags & JN_NAME_TYPE) && pkGetObjType()) {
        strName += pkGetObjType()->pszGetSimpleName();
        strName += ": ";
    } else if ((dwFlags & JN_NAME_TYPE_ID) && pkGetObjType()) {
        strName += pkGetObjType()->IDName();
        strName += ": ";
    }
    JnLocalMdl* pMdl = Mdl();
    if (pMdl && ((dwFlags & JN_NAME_MODEL) || ((dwFlags & JN_NAME_LIB_MODEL) && fIsFromLibrary()))) {
        strName += pMdl->GetModelName(iGetGrpMdlId());
        strName += "/";
    }
    DoName(strName, dwFlags, pScope, fStub);
    // The typed forms are what messages and lists show: a control character kept from an
    // older model is written out there. The plain name keeps its bytes for lookups.
    if ((dwFlags & (JN_NAME_TYPE | JN_NAME_TYPE_ID)) && fHasControlChar(strName.c_str()))
        strName = RyString(VisibleName(strName.c_str()));
    s_strName = strName;
    if (pszBuffer && iBufLen > 0) {
        pszBuffer[0] = '\0';
        fJnSafeCopy(pszBuffer, s_strName.c_str(), iBufLen);
    }
    return const_cast<char*>(s_strName.c_str());
}

int JnObj::fIsSysValue(int iResId)
{
    // Flags of 0 include the scopes, so an object within a scope matches only if the text holds
    // the whole path.
    const char* pszName = JnObj::pszName(nullptr, 0, nullptr);
    return pszName && RyStrCmpI(pszName, RyResText(iResId)) == 0;
}

// Appends to the buffer, so it must hold a terminated text on entry. A triple reads "A/uses/B",
// and its ends may be triples themselves, which the recursion handles. When both ends are the same
// object the source is left out: "uses/A".
char* JnObj::pszShortTripleName(char* pszBuffer, int iSize)
{
    if (!pszBuffer || iSize <= 0) return pszBuffer;
    if (!fIsTriple()) {
        fJnSafeCat(pszBuffer, pszGetName(), iSize);
        return pszBuffer;
    }
    auto* pTriple = static_cast<JnTriple*>(this);
    JnObj* pSource = pTriple->pobjGetSource();
    JnObj* pTarget = pTriple->pobjGetTarget();
    if (pSource && pSource != pTarget) {
        pSource->pszShortTripleName(pszBuffer, iSize);
        fJnSafeCat(pszBuffer, "/", iSize);
    }
    JnVerb* pVerb = pTriple->pkGetVerb();
    if (pVerb && pVerb->Alias()) fJnSafeCat(pszBuffer, pVerb->Alias()->pszGetSimpleName(), iSize);
    fJnSafeCat(pszBuffer, "/", iSize);
    if (pTarget) pTarget->pszShortTripleName(pszBuffer, iSize);
    return pszBuffer;
}

int JnObj::fIsValidObject()
{
    if (fIsTriple()) return 1;
    int iMsg = 0;
    if (!pkGetObjType() || !ValidObjectName(pszGetName(), &iMsg, pkGetObjType()->IsNumeric(), 0)) return 0;
    // Constants need a well-formed name but may share it with another object.
    if (fIsConstant()) return 1;
    // The object itself is left out of the search. On a duplicate the result is whatever ErrorLog
    // answers.
    if (pkGetObjType()->FindObjectByObName(pszGetName(), pobjGetScope(), this, iGetGrpMdlId(), 0))
        return pkRepoCallbacks()->ErrorLog(kMsgObjectExists, pkGetObjType()->pszGetSimpleName(), pszGetName());
    return 1;
}

int JnObj::fSetName(const char* pszName)
{
    RY_ASSERT_AT(pszName, 539, return 0);
    char szOld[kNameLen + 1];
    std::memcpy(szOld, pszGetName(), sizeof szOld);
    // An object that has no name yet may take its first one without the editing check.
    if (szOld[0] && !fCheckCanEdit()) return 0;
    // The check reads the name from the record, so the new one goes in first and is taken back on
    // failure. The map is untouched until then and still matches the old name.
    SetName(pszName);
    if (!fIsValidObject()) {
        SetName(szOld);
        return 0;
    }
    // The comparison minds case, so changing "abc" to "Abc" counts as a rename although the hash
    // key stays the same.
    if (std::strcmp(szOld, pszGetName()) != 0) {
        // The key in the map is still the old name's.
        MapChangeName();
        ModifyName();
        SetModified();
        // The model keeps its log list under the list's name: renaming the list, or an
        // object up its scope chain, sets it again.
        JnLocalMdl* pMdl = Mdl();
        if (JnObj* pList = pMdl ? pMdl->GetLogList() : nullptr) {
            int n = 0;
            for (JnObj* p = pList; p && n < kMaxScopeWalk; p = p->pobjGetScope(), ++n) {
                if (p != this) continue;
                pMdl->SetLogList(pList);
                break;
            }
        }
    }
    return 1;
}

void JnObj::AdjustName()
{
    if (!pkGetObjType() || fIsConstant()) return;
    JnLocalMdl* pMdl = Mdl();
    char szOld[512];
    // Copied before the change, because the report at the end needs the old name too.
    NameOf(this, 9, szOld, sizeof szOld);
    // 22 characters, a blank and 8 hex digits make 31, which fits the 32 a name can hold.
    constexpr int kKeep = 22;
    char szBase[kNameLen + 1];
    std::snprintf(szBase, sizeof szBase, "%.*s", kKeep, pszGetName());
    char szNew[64];
    LONG lNumber = surGetSurrogate();
    for (;;) {
        // "Customer" with the number 0x03000010 becomes "Customer 03000010". The cast to 32 bits
        // keeps a negative number at 8 digits: -2 gives fffffffe.
        std::snprintf(szNew, sizeof szNew, "%s %08lx", szBase,
                      static_cast<unsigned long>(static_cast<uint32_t>(lNumber)));
        if (!pkGetObjType()->FindObjectByObName(szNew, pobjGetScope(), this, iGetGrpMdlId(), 0) || !pMdl) break;
        // The fresh surrogate only supplies another number to try; the object keeps its own.
        // Without a model there is no further number, so the first candidate is taken.
        lNumber = pMdl->NextSurrogate();
    }
    SetName(szNew);
    MapChangeName();
    SetSysModified();
    pkRepoCallbacks()->ErrorLog(kMsgRenamed, szOld, pszGetName());
}

// Works in place in three passes, and none of them lengthens the text. "  My   Model . Name "
// becomes "My   Model . Name", then "My Model . Name", then "My Model.Name". A name of blanks
// alone ends up empty.
char* pszJnTidySpacesInObjectName(char* pszName)
{
    if (!pszName || !*pszName || !std::strchr(pszName, ' ')) return pszName;
    // Trim both ends.
    char* pStart = pszName;
    while (*pStart == ' ') ++pStart;
    size_t n = std::strlen(pStart);
    while (n > 0 && pStart[n - 1] == ' ') --n;
    // Source and destination overlap when leading blanks were skipped, hence memmove.
    std::memmove(pszName, pStart, n);
    pszName[n] = '\0';
    // Runs of blanks become one blank.
    char* pOut = pszName;
    for (const char* p = pszName; *p; ++p)
        if (!(*p == ' ' && pOut > pszName && pOut[-1] == ' ')) *pOut++ = *p;
    *pOut = '\0';
    // No blank on either side of a dot.
    pOut = pszName;
    // Needs runs of blanks already reduced to one: it looks a single character ahead, so of two
    // blanks before a dot the first would stay.
    for (const char* p = pszName; *p; ++p) {
        if (*p == ' ' && p[1] == '.') continue;
        if (*p == ' ' && pOut > pszName && pOut[-1] == '.') continue;
        *pOut++ = *p;
    }
    *pOut = '\0';
    return pszName;
}
