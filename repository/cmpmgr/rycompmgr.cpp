// The component manager's lifecycle, its client handle, its package wrappers, the wrapper
// factory, the lookups by name and by UUID, package users, object kinds and the defaults of
// attribute verbs.
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/rycmobject.h"
#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rymember.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/genobj/rygencom.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jndeletebucket.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryqrydata.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnvalidate.h"
#include "resources/ids/cmpmgr.h"
#include "resources/ids/genobj.h"

#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "repository/query/rysimplecontainer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

// Answers questions about COM packages, components, interfaces and fields by reading the triples
// of repository objects, and wraps those objects in typed classes. Name lookups end in FindObject,
// and the searches that start at a package call it for that package and then for what it imports.
// UUID lookups run the other way, from a Name object back to the objects whose triples point at
// it. The kind tests mostly compare the name of a triple's target with a known text, and
// GetComponentObject picks its wrapper class from their answers. A client creates the shared
// manager on pk_APP when there is none yet.
int RyComponentManager::m_iRefCount = 0;
int32_t RyComponentManager::m_lMsgCount = 0;
RyString RyComponentManager::m_strComFieldPkgName;

namespace {
JnLocalMdl* Mdl() { return pk_APP ? pk_APP->pkLocalMdl : nullptr; }

// Looks at the immediate scope only; pobjScopeRoot is the one that climbs to the outermost scope.
bool fScopedBy(JnObj* pObj, JnObjType* pType) { return pObj && RyCMObjectBase::fIsOfType(pObj->pobjGetScope(), pType); }

JnTriple* pkOwnTriple(JnObj* pObj, JnVerb* pVerb, JnObj* pTarget = nullptr)
{
    return RyCMObjectBase::GetOwnTriple(pObj, pVerb, pTarget);
}

// Whether a triple carries a triple of the verb to the value, of any visibility or visible.
bool fCarries(JnTriple* pTriple, JnVerb* pVerb, const char* pszValue, bool fVisibleOnly)
{
    // Attributes of a relation hang on the relation itself, so this walks the triples whose source
    // is pTriple. The target name is compared without regard to case, and a null pTriple simply
    // gives false.
    for (JnTriple* t = pTriple ? pTriple->pkGetTriples() : nullptr; t; t = t->pkNext()) {
        if (t->pkGetVerb() != pVerb || (fVisibleOnly && !t->fIsVisible(0, nullptr))) continue;
        JnObj* pTarget = t->pobjGetTarget();
        if (pTarget && RyStrCmpI(pTarget->pszGetName(), pszValue) == 0) return true;
    }
    return false;
}

// Null means that the object has no such triple, which callers read as "attribute not set".
const char* pszTargetName(JnObj* pObj, JnVerb* pVerb)
{
    JnObj* pTarget = RyCMObjectBase::GetTripleTarget(pObj, pVerb);
    return pTarget ? pTarget->pszGetName() : nullptr;
}

// The kind of a package is the name of its pk_VERB_PkgTypeSys target, and it must equal the
// resource text exactly, case included. Objects of other types and packages without a kind give 0.
int fPackageKind(JnObj* pObj, int iResId)
{
    if (!RyCMObjectBase::fIsOfType(pObj, pk_TYPE_Package)) return 0;
    const char* pszKind = pszTargetName(pObj, pk_VERB_PkgTypeSys);
    return pszKind && std::strcmp(pszKind, RyResText(iResId)) == 0;
}

// An object without a scope is its own root, so the Is...Obj tests also work on the package
// itself. The set ends a circular scope: with A in B and B in A, the climb from A stops when it
// meets A again.
JnObj* pobjScopeRoot(JnObj* pObj)
{
    std::set<JnObj*> seen;
    while (pObj && pObj->pobjGetScope() && seen.insert(pObj).second) pObj = pObj->pobjGetScope();
    return pObj;
}

// The packages a package imports, in the order of its effective triples.
std::vector<JnObj*> Imports(JnObj* pPackage)
{
    // GetTripleTargets is called on a wrapper, so a temporary one is built around the package. The
    // result is copied to a vector because the container ends with this function.
    JnContainer<JnObj> targets;
    RyCMObjectBase wrapper(RyCMObjectBase::GetAppManager(), pPackage);
    wrapper.GetTripleTargets(pPackage, pk_VERB_PkgImportsPkg, targets, nullptr, nullptr);
    return {targets.begin(), targets.end()};
}

// Tries the package, then its direct imports, and only then the imports of those. If P imports A
// and B, and A imports C, a name present in both B and C is found in B. The set holds the packages
// already expanded, so circular imports end. With no package there is a single lookup without
// scope.
JnObj* pobjFindThroughImports(JnObjType* pType, const RyString& strName, JnObj* pPackage, std::set<JnObj*>& seen)
{
    if (JnObj* pFound = RyComponentManager::FindObject(pType, strName, pPackage)) return pFound;
    if (!pPackage || !seen.insert(pPackage).second) return nullptr;
    std::vector<JnObj*> imports = Imports(pPackage);
    for (JnObj* pImport : imports)
        if (JnObj* pFound = RyComponentManager::FindObject(pType, strName, pImport)) return pFound;
    // Goes deeper only after every direct import has failed; merging this with the loop above
    // would let a distant package win over a near one.
    for (JnObj* pImport : imports)
        if (JnObj* pFound = pobjFindThroughImports(pType, strName, pImport, seen)) return pFound;
    return nullptr;
}

// Unlike pobjFindThroughImports, this goes strictly depth first. If P imports A and B, and A
// imports C, a field present in both B and C is found in C, because A is followed to its end
// before B is tried.
JnObj* pobjFindFieldThroughImports(const RyString& strName, JnObj* pPackage, std::set<JnObj*>& seen)
{
    if (JnObj* pFound = RyComponentManager::FindObject(pk_TYPE_Field, strName, pPackage)) return pFound;
    if (!pPackage || !seen.insert(pPackage).second) return nullptr;
    for (JnTriple* t = pPackage->pkGetTriples(); t; t = t->pkNext())
        if (t->pkGetVerb() == pk_VERB_PkgImportsPkg && t->fIsVisible(0, nullptr))
            if (JnObj* pFound = pobjFindFieldThroughImports(strName, t->pobjGetTarget(), seen)) return pFound;
    return nullptr;
}

// The stored objects whose visible triple of the verb leads to the unscoped Name object of
// the GUID's UUID name, lowest surrogate first.
std::vector<JnObj*> UUIDSources(const GUID& guid, JnVerb* pVerb)
{
    std::vector<JnObj*> sources;
    if (!pk_TYPE_Name || !pVerb) return sources;
    JnObj* pName = pk_TYPE_Name->FindObject(RyComponentManager::UUIDName(guid), nullptr, nullptr, -1, 0, 0);
    if (!pName) return sources;
    // Only the objects that store the UUID: heirs have their ancestor's UUID triple by inheritance.
    for (JnTripleChain* pLink = pName->pkGetTripleChain(); pLink; pLink = pLink->pkGetNext()) {
        // The chain is filtered by target, verb and visibility, and a source with two matching
        // triples is listed once.
        JnTriple* t = pLink->pkGetTriple();
        if (!t || t->pobjGetTarget() != pName || t->pkGetVerb() != pVerb || !t->fIsVisible(0, nullptr)) continue;
        JnObj* pSource = t->pobjGetSource();
        if (pSource && pSource->fIsStored() && std::find(sources.begin(), sources.end(), pSource) == sources.end())
            sources.push_back(pSource);
    }
    // Sorting makes the answer repeatable when several objects share a UUID, since callers that
    // take the first entry then get the lowest surrogate.
    std::sort(sources.begin(), sources.end(),
              [](JnObj* a, JnObj* b) { return a->surGetSurrogate() < b->surGetSurrogate(); });
    return sources;
}

// Whether the object's first effective triple of the verb holds the UUID name.
bool fHasUUID(JnObj* pObj, JnVerb* pVerb, const GUID& guid)
{
    const char* pszUUID = pszTargetName(pObj, pVerb);
    return pszUUID && RyStrCmpI(pszUUID, RyComponentManager::UUIDName(guid)) == 0;
}

// Narrows UUIDSources to objects whose first effective triple is this UUID. An object that stores
// two UUIDs under the verb is therefore found by the first one only. The surrogate order is kept.
std::vector<JnObj*> UUIDObjects(const GUID& guid, JnVerb* pVerb)
{
    std::vector<JnObj*> objects;
    for (JnObj* p : UUIDSources(guid, pVerb))
        if (fHasUUID(p, pVerb, guid)) objects.push_back(p);
    return objects;
}

// The typedef chain from the object, each object once.
template <class F> int fAlongTypedefs(JnObj* pObj, F fTest)
{
    // The object itself is tested before any typedef is followed, and the set stops typedefs that
    // lead back to an earlier object.
    std::set<JnObj*> seen;
    for (; pObj && seen.insert(pObj).second; pObj = RyComponentManager::GetTypeDefObj(pObj))
        if (fTest(pObj)) return 1;
    return 0;
}

// Whether the object, or one it inherits from, passes the test.
template <class F> int fInheritedKind(JnObj* pObj, F fTest)
{
    // Triples and unstored objects are refused before the test runs, so they give 0 whatever the
    // test would say.
    if (!pObj || pObj->fIsTriple() || !pObj->fIsStored()) return 0;
    // The object's own answer comes first, which spares opening the query store when it already
    // passes.
    if (fTest(pObj)) return 1;
    RyQueryStoreClient client(0);
    JnQrySto* pStore = client.GetQueryStore();
    JnQryObj* pQry = pStore ? pStore->pkQueryReal(pObj) : nullptr;
    if (!pQry) return 0;
    JnContainer<JnQryObj> ancestors;
    pQry->iQueryInheritenceObjects(ancestors);
    for (JnQryObj* pAncestor : ancestors) {
        // Query objects are turned back into real ones because the tests read real triples; the
        // object itself is skipped since it has already failed.
        JnObj* pReal = pAncestor ? pAncestor->pobjGetReal() : nullptr;
        if (pReal && pReal != pObj && fTest(pReal)) return 1;
    }
    return 0;
}
} // namespace

RyComponentManagerRepo::~RyComponentManagerRepo() = default;

// The new wrapper belongs to the caller and is not entered in any manager's m_packages. A null
// object gives null, which lets the overload by name pass on a failed lookup unchecked.
RyPackage* RyComponentManagerRepo::get_Package(JnObj* pObj)
{
    return pObj ? new RyPackage(GetManager(), pObj) : nullptr;
}

RyPackage* RyComponentManagerRepo::get_Package(const RyString& strName)
{
    if (strName.IsEmpty() || !pk_TYPE_Package) return nullptr;
    return get_Package(pk_TYPE_Package->FindObject(strName, nullptr, nullptr, -1, 0, 0));
}

// A package that is not found counts as removed and gives 1; once a deletion is attempted, the
// result tells whether fDeleteObjects succeeded.
int RyComponentManagerRepo::RemoveExistingPkg(const RyString& strName, Window* pParent)
{
    std::unique_ptr<RyPackage> pPackage(get_Package(strName));
    JnObj* pObj = pPackage ? pPackage->GetBaseObj() : nullptr;
    // The wrapper goes before the object it wraps is deleted; only the plain object pointer is
    // needed from here on.
    pPackage.reset();
    JnLocalMdl* pMdl = Mdl();
    if (!pObj || !pMdl) return 1;
    JnContainer<JnObj> objects;
    objects.AddToTail(pObj);
    JnContainer<JnDeleteBucket> buckets;
    int fDeleted = pMdl->fDeleteObjects(&objects, &buckets, pParent);
    buckets.FlushData();
    return fDeleted ? 1 : 0;
}

RyComponentManager::RyComponentManager()
{
    InitComFieldPkgName();
    ++m_iRefCount;
}

RyComponentManager::~RyComponentManager()
{
    ReSet();
    --m_iRefCount;
}

// Empties the list that get_ExistingPackage searches, so packages made before this call are no
// longer found there.
void RyComponentManager::ReSet() { m_packages.FlushData(); }

// With m_fSkipDefaults off nothing is skipped, even a value that equals the default.
int RyComponentManager::fSkipDft(JnVerb* pVerb, const RyString& strValue) const
{
    return m_fSkipDefaults ? fIsDefaultVal(pVerb, strValue) : 0;
}

// Does not look for a package of the same name first; a caller that wants to reuse one asks
// get_ExistingPackage beforehand.
RyPackage* RyComponentManager::get_newPackage(const RyString& strName, JnObj* pScope)
{
    auto* pPackage = new RyPackage(this, strName, pScope);
    // A wrapper without a base object means that the package could not be set up. It is deleted
    // here and never reaches m_packages, so the null return leaves nothing behind.
    if (!pPackage->GetBaseObj()) {
        delete pPackage;
        return nullptr;
    }
    m_packages.AddToTail(pPackage);
    return pPackage;
}

// Searches the wrappers held in m_packages, not the repository. The name must match in case and
// the scope must be the same object; a null pScope matches only packages without a scope.
RyPackage* RyComponentManager::get_ExistingPackage(const RyString& strName, JnObj* pScope)
{
    for (RyPackage* p : m_packages) {
        JnObj* pObj = p ? p->GetBaseObj() : nullptr;
        if (pObj && std::strcmp(pObj->pszGetName(), strName) == 0 && pObj->pobjGetScope() == pScope) return p;
    }
    return nullptr;
}

// Each call makes a new wrapper that is not recorded in m_packages, so the caller has to dispose
// of it. Null comes back for packages that are not COM wrappers, COM connectors or EJB connectors,
// for functions that are neither methods nor events, and for object types not handled here.
RyCMObjectBase* RyComponentManager::GetComponentObject(JnObj* pObj)
{
    if (!pObj) return nullptr;
    JnObjType* pType = pObj->pkGetObjType();
    if (pType == pk_TYPE_Package && (IsComPkg(pObj) || IsComConnPkg(pObj) || IsEJBConnectorPkg(pObj)))
        return new RyPackage(RyCMObjectBase::GetAppManager(), pObj);
    if (pType == pk_TYPE_Component) return new RyComponent(RyCMObjectBase::GetAppManager(), pObj);
    if (pType == pk_TYPE_Interface) return new RyInterface(RyCMObjectBase::GetAppManager(), pObj);
    if (pType == pk_TYPE_Function)
        return IsMethod(pObj) || IsEvent(pObj) ? new RyIntMethod(RyCMObjectBase::GetAppManager(), pObj) : nullptr;
    if (pType != pk_TYPE_Field) return nullptr;
    // The first enclosing object that is not a field decides between a parameter and a
    // COM field.
    JnObj* pEnclosing = pObj->pobjGetScope();
    // Fields can nest, so the climb passes through them: for a field inside a field inside a
    // method, pEnclosing ends up as the method. Starting the set with pObj ends a circular scope.
    std::set<JnObj*> seen{pObj};
    while (RyCMObjectBase::fIsOfType(pEnclosing, pk_TYPE_Field) && seen.insert(pEnclosing).second)
        pEnclosing = pEnclosing->pobjGetScope();
    // Still standing on a field means that the scopes form a circle, which is treated as having no
    // enclosing object.
    if (RyCMObjectBase::fIsOfType(pEnclosing, pk_TYPE_Field)) pEnclosing = nullptr;
    // The order of the tests decides the class. A field directly under an interface or component
    // is a property first of all; enums and structs become RyComField even inside a method, and
    // only the remaining fields in a method become parameters.
    if (IsProperty(pObj)) return new RyIntProperty(RyCMObjectBase::GetAppManager(), pObj);
    if (!IsEnum(pObj) && !IsStruct(pObj) && pEnclosing && IsMethod(pEnclosing))
        return new RyIntMethodParm(RyCMObjectBase::GetAppManager(), 0, pObj);
    return new RyComField(RyCMObjectBase::GetAppManager(), pObj);
}

// Prefers the text stored in LP_ORIGINALNAME and falls back to the object's current name when the
// property is absent or cannot be loaded.
RyString RyComponentManager::GetOriginalName(JnObj* pObj)
{
    if (!pObj) return RyString();
    if (pObj->fHasRealLP(LP_ORIGINALNAME)) {
        // LoadToBuf hands over an array, which the array form of unique_ptr releases on both ways
        // out.
        std::unique_ptr<char[]> pText(pObj->LoadToBuf(LP_ORIGINALNAME, 0));
        if (pText) return RyString(pText.get());
    }
    return RyString(pObj->pszGetName());
}

JnObj* RyComponentManager::FindObject(JnObjType* pType, const RyString& strName, JnObj* pScope)
{
    if (!pType || strName.IsEmpty()) return nullptr;
    // A name that fails the validity check is looked up directly through its object type; only
    // valid names go on to the query store.
    if (!IsRyValidName(strName)) return pType->FindObject(strName, pScope, nullptr, -1, 0, 1);
    RyQueryStoreClient client(0);
    JnQrySto* pStore = client.GetQueryStore();
    if (!pStore) return nullptr;
    JnQryObj* pQryScope = nullptr;
    if (pScope) {
        // A scope that is unstored, or that the store does not know, ends the search. Going on
        // with a null pQryScope would mean that no scope was given, and could return an object
        // from elsewhere.
        pQryScope = pScope->fIsStored() ? pStore->pkQueryReal(pScope) : nullptr;
        if (!pQryScope) return nullptr;
    }
    JnContainer<JnQryObj> found;
    pStore->iQueryObjects(found, pType, pQryScope, strName, 0, 1);
    // Hits without a real object behind them are passed over, and the first real one wins.
    for (JnQryObj* pQry : found)
        if (JnObj* pReal = pQry ? pQry->pobjGetReal() : nullptr) return pReal;
    return nullptr;
}

JnObj* RyComponentManager::GetComponentObj(const RyString& strName, JnObj* pPackage)
{
    // The set must start empty for each search, because a package left in it from an earlier one
    // would not have its imports followed.
    std::set<JnObj*> seen;
    return pobjFindThroughImports(pk_TYPE_Component, strName, pPackage, seen);
}

JnObj* RyComponentManager::GetInterfaceObj(const RyString& strName, JnObj* pPackage)
{
    std::set<JnObj*> seen;
    return pobjFindThroughImports(pk_TYPE_Interface, strName, pPackage, seen);
}

JnObj* RyComponentManager::GetFieldObj(const RyString& strName, JnObj* pPackage)
{
    std::set<JnObj*> seen;
    return pobjFindFieldThroughImports(strName, pPackage, seen);
}

// Follows a single typedef step, with the verb chosen by object type; fAlongTypedefs repeats it to
// walk a whole chain. Null marks the end of the chain.
JnObj* RyComponentManager::GetTypeDefObj(JnObj* pObj)
{
    if (!pObj) return nullptr;
    JnObjType* pType = pObj->pkGetObjType();
    JnVerb* pVerb = pType == pk_TYPE_Interface   ? pk_VERB_IntTypeDefInt
                    : pType == pk_TYPE_Component ? pk_VERB_ComTypeDefCom
                    : pType == pk_TYPE_Field     ? pk_VERB_FldTypeDefFld
                                                 : nullptr;
    JnTriple* t = pkOwnTriple(pObj, pVerb);
    return t ? t->pobjGetTarget() : nullptr;
}

// Adds each child ahead of its own descendants, but never pObj itself. An unstored child is left
// out together with everything scoped under it.
void RyComponentManager::GetAllScopedRealObjs(JnObj* pObj, JnContainer<JnObj>& out)
{
    for (JnObjectChain* p = pObj ? pObj->pkGetScopedChain() : nullptr; p; p = p->pkGetNext()) {
        JnObj* pChild = p->pkGetObj();
        if (!pChild || !pChild->fIsStored()) continue;
        out.AddToTail(pChild);
        GetAllScopedRealObjs(pChild, out);
    }
}

// The UUID lookups compare names as text, so they all have to build the name here, in the one form
// kGuidNameForm selects.
RyString RyComponentManager::UUIDName(const GUID& guid) { return RyCOMImport::FormatGUIDAsString(guid, kGuidNameForm); }

// When several components hold the class id, the one with the lowest surrogate is returned.
JnObj* RyComponentManager::GetComponentObj(const GUID& clsid)
{
    std::vector<JnObj*> found = UUIDObjects(clsid, pk_VERB_ComUUIDNme);
    return found.empty() ? nullptr : found.front();
}

JnObj* RyComponentManager::GetFieldObj(const GUID& guid, JnObj* pPackage)
{
    std::vector<JnObj*> found = UUIDSources(guid, pk_VERB_FldUUIDNme);
    // Without a package, a field directly scoped by a stored package is preferred. If there is
    // none, the loop below compares scopes with null and so accepts a field that has no scope.
    if (!pPackage)
        for (JnObj* p : found)
            if (fScopedBy(p, pk_TYPE_Package) && p->pobjGetScope()->fIsStored()) return p;
    // With a package given, the scope must be exactly that package; its imports are not searched.
    for (JnObj* p : found)
        if (p->pobjGetScope() == pPackage) return p;
    return nullptr;
}

JnObj* RyComponentManager::GetInterfaceObj(RyPackage* pPackage, const GUID& iid)
{
    std::vector<JnObj*> found = UUIDObjects(iid, pk_VERB_IntUUIDNme);
    if (found.empty()) return nullptr;
    JnObj* pOwn = pPackage ? pPackage->GetBaseObj() : nullptr;
    if (found.size() == 1 || !pOwn) return found.front();
    // The package itself comes first, then its imports in their order.
    std::vector<JnObj*> preference{pOwn};
    for (JnObj* p : Imports(pOwn)) preference.push_back(p);
    JnObj* pBest = nullptr;
    // Starting at the list's size means "not ranked". If P imports A and B, the ranks are P 0, A 1
    // and B 2; of two interfaces in B and C, C gets 3, which is not below 3, so the one in B wins.
    size_t nBest = preference.size();
    for (JnObj* p : found) {
        size_t n = std::find(preference.begin(), preference.end(), p->pobjGetScope()) - preference.begin();
        // The strict comparison keeps the earlier entry on a tie, which is the one with the lowest
        // surrogate.
        if (n < nBest) {
            nBest = n;
            pBest = p;
        }
    }
    // When neither the package nor a direct import holds a match, the lowest surrogate decides, so
    // a known interface id still gives an object.
    return pBest ? pBest : found.front();
}

// Packages can share a library id and differ in version, so both numbers must match exactly; a
// newer minor version is not accepted in place of the one asked for.
JnObj* RyComponentManager::GetPackageObj(const GUID& libid, unsigned long ulMajor, unsigned long ulMinor)
{
    for (JnObj* p : UUIDSources(libid, pk_VERB_PkgUUIDNme)) {
        if (!RyCMObjectBase::fIsOfType(p, pk_TYPE_Package)) continue;
        RyPackage package(RyCMObjectBase::GetAppManager(), p);
        unsigned long ulMaj = 0, ulMin = 0;
        package.get_Version(ulMaj, ulMin);
        if (ulMaj == ulMajor && ulMin == ulMinor) return p;
    }
    return nullptr;
}

int RyComponentManager::GetUUIDNmeForPkg(JnObj* pPackage, RyString& strUUID)
{
    // Cleared before any check, so a caller that gets 0 never sees a name left over from an
    // earlier call.
    strUUID.Empty();
    if (!RyCMObjectBase::fIsOfType(pPackage, pk_TYPE_Package)) return 0;
    JnTriple* t = pkOwnTriple(pPackage, pk_VERB_PkgUUIDNme);
    if (!t || !t->pobjGetTarget()) return 0;
    strUUID = t->pobjGetTarget()->pszGetName();
    return 1;
}

int RyComponentManager::GetUUIDForPkg(JnObj* pPackage, GUID& guid)
{
    // Set first, so guid is GUID_NULL whenever the result is 0.
    guid = GUID_NULL;
    RyString strUUID;
    if (!GetUUIDNmeForPkg(pPackage, strUUID)) return 0;
    RyCOMImport::FormatRyNameAsGUID(strUUID, guid);
    return 1;
}

int RyComponentManager::GetUUIDForComp(JnObj* pComponent, GUID& guid)
{
    guid = GUID_NULL;
    if (!RyCMObjectBase::fIsOfType(pComponent, pk_TYPE_Component)) return 0;
    // Reads the UUID the same way as fHasUUID, so the answer agrees with what GetComponentObj
    // matches by class id.
    const char* pszUUID = pszTargetName(pComponent, pk_VERB_ComUUIDNme);
    if (!pszUUID) return 0;
    RyCOMImport::FormatRyNameAsGUID(pszUUID, guid);
    return 1;
}

int RyComponentManager::ChangePackageUser(JnObj* pPackage, const RyString& strUser)
{
    JnMetaData* pMeta = pk_APP ? pk_APP->pkMetaData : nullptr;
    JnUser* pUser = nullptr;
    if (pMeta)
        pMeta->Users().ForEach([&](JnUser* p) {
            // ForEach runs through all users, so the check on pUser is what keeps the first match.
            // The simple name must match in case.
            if (!pUser && p && std::strcmp(p->pszGetSimpleName(), strUser) == 0) pUser = p;
        });
    // The user is checked before the package, so an unknown name is reported even when pPackage is
    // null, and no owner has been changed by then.
    if (!pUser) {
        Report(kMsgOcmUserNotFound, strUser.c_str());
        return 0;
    }
    if (!pPackage) return 0;
    JnContainer<JnObj> scoped;
    GetAllScopedRealObjs(pPackage, scoped);
    // GetAllScopedRealObjs leaves out the package, so its owner is set separately below, and that
    // last call supplies the result.
    for (JnObj* p : scoped) p->fSetOwner(pUser);
    return pPackage->fSetOwner(pUser);
}

int RyComponentManager::IsComPkg(JnObj* pObj) { return fPackageKind(pObj, kTxtComWrapperKind); }

int RyComponentManager::IsComConnPkg(JnObj* pObj) { return fPackageKind(pObj, kTxtComConnectorKind); }

int RyComponentManager::IsEJBConnectorPkg(JnObj* pObj) { return fPackageKind(pObj, kTxtEjbConnectorKind); }

int RyComponentManager::IsServiceConnectorPkg(JnObj* pObj) { return fPackageKind(pObj, kTxtServiceConnectorKind); }

int RyComponentManager::IsServiceWrapperPkg(JnObj* pObj) { return fPackageKind(pObj, kTxtServiceWrapperKind); }

// The kind is recorded on packages only, so the object forms climb to the outermost scope and test
// that. A parameter in a method of an interface is judged by the package around them all; where
// packages nest, the outer one decides.
int RyComponentManager::IsComObj(JnObj* pObj) { return IsComPkg(pobjScopeRoot(pObj)); }

int RyComponentManager::IsComConnObj(JnObj* pObj) { return IsComConnPkg(pobjScopeRoot(pObj)); }

int RyComponentManager::IsEJBConnectorObj(JnObj* pObj) { return IsEJBConnectorPkg(pobjScopeRoot(pObj)); }

int RyComponentManager::IsServiceConnectorObj(JnObj* pObj) { return IsServiceConnectorPkg(pobjScopeRoot(pObj)); }

int RyComponentManager::IsServiceWrapperObj(JnObj* pObj) { return IsServiceWrapperPkg(pobjScopeRoot(pObj)); }

// Only the direct scope counts: a function deeper inside an interface or component is not a
// method.
int RyComponentManager::IsMethod(JnObj* pObj)
{
    return RyCMObjectBase::fIsOfType(pObj, pk_TYPE_Function) &&
           (fScopedBy(pObj, pk_TYPE_Interface) || fScopedBy(pObj, pk_TYPE_Component));
}

int RyComponentManager::IsProperty(JnObj* pObj)
{
    return RyCMObjectBase::fIsOfType(pObj, pk_TYPE_Field) &&
           (fScopedBy(pObj, pk_TYPE_Interface) || fScopedBy(pObj, pk_TYPE_Component));
}

int RyComponentManager::IsEvent(JnObj* pObj)
{
    if (!RyCMObjectBase::fIsOfType(pObj, pk_TYPE_Function) || !fScopedBy(pObj, pk_TYPE_Interface)) return 0;
    // Which functions are events is known to the interface rather than to the function, so the
    // enclosing interface is asked for its event methods and pObj is looked up among them.
    RyGenInt gen(pObj->pobjGetScope(), nullptr);
    if (!gen.fHasEventMethods()) return 0;
    JnContainer<JnObj> events;
    gen.iGetInterfaceObjects(events, RyGenInt::kEventMethods, 0);
    return events.Has(pObj);
}

int RyComponentManager::IsDefaultMethod(JnObj* pObj)
{
    if (!RyCMObjectBase::fIsOfType(pObj, pk_TYPE_Function) || !fScopedBy(pObj, pk_TYPE_Interface)) return 0;
    // The dispatch id sits on the triple that joins the interface to the function, not on the
    // function, so that triple is fetched first. In COM the id 0 marks the default member. Here
    // the id counts whatever its visibility.
    JnTriple* t = pkOwnTriple(pObj->pobjGetScope(), pk_VERB_IntMethodFnc, pObj);
    return t && fCarries(t, pk_VERB_TrpFncDispatchIdNbr, "0", false);
}

int RyComponentManager::IsDefaultProperty(JnObj* pObj)
{
    if (!RyCMObjectBase::fIsOfType(pObj, pk_TYPE_Field) || !fScopedBy(pObj, pk_TYPE_Interface)) return 0;
    JnTriple* t = pkOwnTriple(pObj->pobjGetScope(), pk_VERB_IntPropertyFld, pObj);
    // Unlike IsDefaultMethod, this requires the triple with the dispatch id to be visible.
    return t && fCarries(t, pk_VERB_TrpPrpDispatchIdNbr, "0", true);
}

int RyComponentManager::IsHiddenProp(JnObj* pObj)
{
    if (!RyCMObjectBase::fIsOfType(pObj, pk_TYPE_Field) || !fScopedBy(pObj, pk_TYPE_Interface)) return 0;
    JnTriple* t = pkOwnTriple(pObj->pobjGetScope(), pk_VERB_IntPropertyFld, pObj);
    const char* pszYes = RyResText(kTxtComYes);
    // Either of the two hidden verbs on the property's triple is enough, and its triple must be
    // visible.
    return t &&
           (fCarries(t, pk_VERB_TrpPrpHiddenSys, pszYes, true) || fCarries(t, pk_VERB_TrpFncHiddenSys, pszYes, true));
}

int RyComponentManager::IsRestrictedProp(JnObj*) { return 0; }

int RyComponentManager::IsLCID(JnObj* pObj)
{
    JnObj* pMethod = pObj ? pObj->pobjGetScope() : nullptr;
    if (!IsMethod(pMethod)) return 0;
    // The locale flag belongs to the input triple between method and parameter. The query triple
    // is turned into its real object first, because the attribute is read from that.
    JnQryTrp* pInput = RyCMObjectBase::GetTriple(pMethod, pk_VERB_FncInputFld, pObj, 0);
    JnObj* pTriple = pInput ? pInput->pobjGetReal() : nullptr;
    const char* pszLocale = pTriple ? pszTargetName(pTriple, pk_VERB_TrpPrmLocaleIdSys) : nullptr;
    return pszLocale && std::strcmp(pszLocale, RyResText(kTxtYes)) == 0;
}

// One hidden interface anywhere along the typedef chain makes the starting interface hidden as
// well.
int RyComponentManager::IsHiddenIFace(JnObj* pObj)
{
    return fAlongTypedefs(pObj, [](JnObj* p) {
        if (!RyCMObjectBase::fIsOfType(p, pk_TYPE_Interface)) return false;
        JnTriple* t = pkOwnTriple(p, pk_VERB_IntHiddenSys);
        return t && t->pobjGetTarget() && RyStrCmpI(t->pobjGetTarget()->pszGetName(), RyResText(kTxtYes)) == 0;
    });
}

int RyComponentManager::IsEnumStruct(JnObj* pObj, JnVerb* pVerb)
{
    return fAlongTypedefs(pObj, [pVerb](JnObj* p) {
        JnObj* pScope = p->pobjGetScope();
        // The field must lie directly in a COM wrapper or COM connector package, so nested fields
        // fail at this step, though the walk still goes on to their typedef target.
        return RyCMObjectBase::fIsOfType(p, pk_TYPE_Field) && (IsComPkg(pScope) || IsComConnPkg(pScope)) &&
               pkOwnTriple(p, pVerb);
    });
}

// A struct is recognised by its content: some field along the typedef chain includes other fields.
int RyComponentManager::IsScopedStruct(JnObj* pObj) { return IsEnumStruct(pObj, pk_VERB_FldIncludesFld); }

int RyComponentManager::IsScopedEnum(JnObj* pObj)
{
    return fAlongTypedefs(pObj, [](JnObj* p) {
        // Looks for the type through inheritance, while IsEnumStruct asks for the object's own
        // triple.
        JnObj* pType = RyCMObjectBase::GetInheritedTripleTarget(p, pk_VERB_FldComTypeSys);
        return pType && std::strcmp(pType->pszGetName(), "Enum") == 0;
    });
}

// Combines two walks: inheritance on the outside, typedefs within each object. If F inherits from
// G, and G is a typedef of the enum H, F's own chain fails but G's chain reaches H, so F is an
// enum.
int RyComponentManager::IsEnum(JnObj* pObj)
{
    return fInheritedKind(pObj, [](JnObj* p) { return IsScopedEnum(p); });
}

int RyComponentManager::IsStruct(JnObj* pObj)
{
    return fInheritedKind(pObj, [](JnObj* p) { return IsScopedStruct(p); });
}

int RyComponentManager::IsRyValidName(const RyString& strName)
{
    // ValidObjectName wants a place for its message number; only the yes or no is used here.
    int iMsg = 0;
    return ValidObjectName(strName, &iMsg, 0, 1);
}

// Returns 1 and fills strValue when the verb has a default. On 0 strValue is left as it was, so
// callers must check the result before reading it.
int RyComponentManager::get_DefaultSysValue(JnVerb* pVerb, RyString& strValue)
{
    if (!pVerb) return 0;
    // Verbs on packages, components and interfaces count only when their source type agrees; the
    // remaining verbs are recognised by themselves.
    JnObjType* pSource = pVerb->pkGetSourceType();
    auto In = [pVerb](std::initializer_list<JnVerb*> verbs) {
        return std::find(verbs.begin(), verbs.end(), pVerb) != verbs.end();
    };
    const char* pszNo = RyResText(kTxtComNo);
    const char* pszValue = nullptr;
    if (pSource == pk_TYPE_Package && In({pk_VERB_PkgControlSys, pk_VERB_PkgRestrictedSys, pk_VERB_PkgHiddenSys}))
        pszValue = pszNo;
    else if (pSource == pk_TYPE_Component && pVerb == pk_VERB_ComThreadingSys)
        pszValue = "Apartment";
    else if (pSource == pk_TYPE_Component &&
             In({pk_VERB_ComCreatableSys, pk_VERB_ComAggregatableSys, pk_VERB_ComControlSys, pk_VERB_ComHiddenSys,
                 pk_VERB_ComIsCollectionSys, pk_VERB_ComAppObjectSys}))
        pszValue = pszNo;
    else if (pSource == pk_TYPE_Interface &&
             In({pk_VERB_IntAutomationSys, pk_VERB_IntNonExtensibleSys, pk_VERB_IntHiddenSys, pk_VERB_IntDualSys}))
        pszValue = pszNo;
    else if (pVerb == pk_VERB_TrpFncCallingSys)
        pszValue = "stdcall";
    else if (In({pk_VERB_TrpIntDefaultSys,
                 pk_VERB_TrpIntRestrictedSys,
                 pk_VERB_TrpIntSourceSys,
                 pk_VERB_TrpIntDefaultVtblSys,
                 pk_VERB_TrpPrpRestrictedSys,
                 pk_VERB_TrpFncRestrictedSys,
                 pk_VERB_TrpPrpHiddenSys,
                 pk_VERB_TrpFncHiddenSys,
                 pk_VERB_TrpPrpReplaceableSys,
                 pk_VERB_TrpFncReplaceableSys,
                 pk_VERB_TrpFncDefaultCollelemSys,
                 pk_VERB_TrpPrpDefaultCollelemSys,
                 pk_VERB_TrpPrpUIDefaultSys,
                 pk_VERB_TrpFncUIDefaultSys,
                 pk_VERB_TrpPrmOptionalSys,
                 pk_VERB_TrpFncReturnTypeSys,
                 pk_VERB_TrpPrpBindSys,
                 pk_VERB_TrpFncBindSys,
                 pk_VERB_TrpPrpDefaultBindSys,
                 pk_VERB_TrpFncDefaultBindSys,
                 pk_VERB_TrpPrpDisplayBindSys,
                 pk_VERB_TrpFncImmediateBindSys,
                 pk_VERB_TrpPrpImmediateBindSys,
                 pk_VERB_TrpPrpRequestEditSys,
                 pk_VERB_TrpPrpNonBrowsableSys,
                 pk_VERB_TrpFncSourceSys,
                 pk_VERB_TrpPrpReadOnlySys,
                 pk_VERB_TrpPrmLocaleIdSys,
                 pk_VERB_TrpPrpSourceSys,
                 pk_VERB_FldUnionSys}))
        pszValue = pszNo;
    if (!pszValue) return 0;
    strValue = pszValue;
    return 1;
}

int RyComponentManager::fIsDefaultVal(JnVerb* pVerb, const RyString& strValue)
{
    RyString strDefault;
    // Case is ignored, and a verb without a default never matches. For pk_VERB_ComThreadingSys,
    // "apartment" gives 1 and "Both" gives 0.
    return get_DefaultSysValue(pVerb, strDefault) && RyStrCmpI(strDefault, strValue) == 0;
}

RyComponentManagerClient::RyComponentManagerClient()
{
    // The manager's constructor raises the same counter as the client, so a first client takes it
    // from 0 to 2. Later clients find pkCompMgr set and add only themselves.
    if (pk_APP && !pk_APP->pkCompMgr) pk_APP->pkCompMgr = new RyComponentManager;
    ++RyComponentManager::m_iRefCount;
}

// Gives back only the client's own count; the manager stays on pk_APP for later clients.
RyComponentManagerClient::~RyComponentManagerClient() { --RyComponentManager::m_iRefCount; }

// The manager is fetched anew at each use, so a client holds no pointer of its own that could go
// stale.
RyComponentManagerClient::operator RyComponentManager*() const { return RyCMObjectBase::GetAppManager(); }

RyComponentManager* RyComponentManagerClient::operator->() const { return RyCMObjectBase::GetAppManager(); }
