// Turning a property into accessor methods when its accessors disagree about its type, or
// when accessor methods of its name already exist.
#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rymember.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jndeletebucket.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnapplication.h"

#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rypump.h"

#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace {
// Turns a COM property into get_, put_ and putref_ methods. GetExistingProperties collects what an
// interface already holds under the property's name, and fPropParamsMatch tells whether a stored
// property has the type that a new accessor describes. ReplacePropertiesByMethods converts first
// the stored property, then the new accessor: CreateMethodFromProperty copies the attributes and
// makes a parameter that refers to the property's field, and DestroyProperty moves that field from
// the interface to the method. The methods must exist before DestroyProperty runs, because the
// method becomes the field's new scope.
constexpr int kPump = 64;

JnObj* Scoped(JnObjType* pType, const RyString& strName, JnObj* pScope)
{
    // A null scope finds nothing, so callers can pass the object of an absent interface or package
    // without a check.
    return pScope ? RyComponentManager::FindObject(pType, strName, pScope) : nullptr;
}

// Whether a triple points at the field from the owner itself (a parameter of the owner's) or,
// with fScoped, from an object the owner scopes.
bool fPointedAtFrom(JnObj* pField, JnObj* pOwner, bool fScoped)
{
    for (JnTripleChain* p = pField->pkGetTripleChain(); p; p = p->pkGetNext()) {
        JnTriple* t = p->pkGetTriple();
        // Only visible triples that end at the field count; the others in its chain are passed
        // over.
        JnObj* pSource = t && t->pobjGetTarget() == pField && t->fIsVisible(0, nullptr) ? t->pobjGetSource() : nullptr;
        // Take a method get_Color whose parameter refers to the field Color. With fScoped the
        // source is the parameter and its scope is the method, so the answer is true; without it
        // only a triple that starts at the method itself would do.
        if (pSource && (fScoped ? pSource->pobjGetScope() : pSource) == pOwner) return true;
    }
    return false;
}

// A field the owner scopes under the field's name made unique, no parameter of the owner but
// referenced by one: the field an earlier import of the property moved in.
bool fHasEarlierField(JnObj* pOwner, JnObj* pField)
{
    const char* pszName = pField->pszGetName();
    // Only this many characters are compared, so for Color a field named Color1 fits, and so does
    // any longer name that begins with Color. The name alone proves nothing; the two tests on
    // triples decide.
    const int iLen = static_cast<int>(std::strlen(pszName));
    for (JnObjectChain* p = pOwner->pkGetScopedChain(); p; p = p->pkGetNext()) {
        JnObj* pObj = p->pkGetObj();
        if (pObj && pObj != pField && RyCMObjectBase::fIsOfType(pObj, pk_TYPE_Field) &&
            RyStrNCmpI(pObj->pszGetName(), pszName, iLen) == 0 && !fPointedAtFrom(pObj, pOwner, false) &&
            fPointedAtFrom(pObj, pOwner, true))
            return true;
    }
    return false;
}

// Takes away a field this import made and no longer needs, with what stands on it: its triples,
// the triples on those, the triples that point at it and the objects it scopes. The field is the
// import's own, never saved, so no host's deletion check is asked: a host that refuses deletions
// or checks only the objects it is given would leave part of it stored, one more field or triple
// with each import.
void TakeAwayNewField(JnObj* pField)
{
    // Everything is gathered first and handed to the bucket afterwards, so the chains are not
    // changed while they are being walked.
    std::vector<JnObj*> objects;
    std::vector<JnTriple*> triples;
    std::set<JnObj*> met;
    std::vector<JnObj*> todo{pField};
    auto fnMeet = [&](JnObj* pObj) {
        // An object enters the work list once at most, which ends the walk even where triples and
        // objects lead back to each other. Objects that are not stored are left alone.
        if (pObj && pObj->fIsStored() && met.insert(pObj).second) todo.push_back(pObj);
    };
    // The field starts in the work list without passing through fnMeet, so it is entered here;
    // otherwise a way back to it would list it twice.
    met.insert(pField);
    while (!todo.empty()) {
        JnObj* pObj = todo.back();
        todo.pop_back();
        // A triple is an object too and can carry triples of its own, so both kinds go through the
        // same loop and are only sorted here.
        if (pObj->fIsTriple())
            triples.push_back(static_cast<JnTriple*>(pObj));
        else
            objects.push_back(pObj);
        // The walk takes triples but never the object at their far end. If the field refers to a
        // system field and a parameter points at the field, both triples go, while the system
        // field and the parameter stay.
        for (JnTriple* t = pObj->pkGetTriples(); t; t = t->pkNext()) fnMeet(t);
        for (JnTripleChain* p = pObj->pkGetTripleChain(); p; p = p->pkGetNext())
            if (JnTriple* t = p->pkGetTriple(); t && t->pobjGetTarget() == pObj) fnMeet(t);
        if (!pObj->fIsTriple())
            for (JnObjectChain* p = pObj->pkGetScopedChain(); p; p = p->pkGetNext())
                if (p->pkGetObj() && p->pkGetObj()->pobjGetScope() == pObj) fnMeet(p->pkGetObj());
    }
    JnDeleteBucket bucket;
    bucket.SetRoot(pField);
    for (JnObj* pObj : objects) {
        pObj->SetModified();
        bucket.AddObject(pObj);
    }
    for (JnTriple* t : triples) {
        t->SetModified();
        bucket.pkAddTriple(t);
    }
}

// The Field, else the Interface, else the Component of that name in the package.
JnObj* NamedType(const RyString& strName, JnObj* pPackage)
{
    JnObj* p = Scoped(pk_TYPE_Field, strName, pPackage);
    if (!p) p = Scoped(pk_TYPE_Interface, strName, pPackage);
    if (!p) p = Scoped(pk_TYPE_Component, strName, pPackage);
    return p;
}
} // namespace

// Looks for one object of each kind in table order, so the result lies between 0 and 4 and equals
// the number of entries in out. What out held before is dropped, and a null interface gives 0.
int RyCOMImport::GetExistingProperties(RyInterface* pInterface, const RyString& strName, JnContainer<JnObj>& out)
{
    out.FlushData();
    JnObj* pScope = pInterface ? pInterface->GetBaseObj() : nullptr;
    int n = 0;
    const struct {
        JnObjType* pType;
        const char* pszPrefix;
    } kinds[] = {
        {pk_TYPE_Field, ""}, {pk_TYPE_Field, "get_"}, {pk_TYPE_Function, "put_"}, {pk_TYPE_Function, "putref_"}};
    for (const auto& k : kinds)
        if (JnObj* p = Scoped(k.pType, RyString(k.pszPrefix) + strName, pScope)) {
            out.AddToTail(p);
            ++n;
        }
    return n;
}

// Both sides are resolved to repository objects and compared by address, so no type names are
// compared here; two types that both resolve to null count as equal. A function is never a match,
// since an accessor method already stands in the property's place.
int RyCOMImport::fPropParamsMatch(JnObj* pObj, RyInterface* pInterface, InfoPtr& pInfo, FUNCDESC* pFunc)
{
    if (!pObj || RyCMObjectBase::fIsOfType(pObj, pk_TYPE_Function)) return 0;
    return GetDefinitionObject(pInterface, pInfo, pFunc) == GetDefinitionObject(pObj) ? 1 : 0;
}

JnObj* RyCOMImport::GetDefinitionObject(RyInterface* pInterface, InfoPtr& pInfo, FUNCDESC* pFunc)
{
    // Declared at function level because pElem may point into it until the switch below is done.
    ELEMDESC voidElem{};
    voidElem.tdesc.vt = VT_VOID;
    TYPEDESC* pElem = nullptr;
    if (pInterface->GetDispatch() || pFunc->cParams > 0) {
        pElem = pFunc->cParams > 0 ? &pFunc->lprgelemdescParam[0].tdesc : &voidElem.tdesc;
        // A getter hands its value out through a pointer, so one level comes off: get_Name with a
        // BSTR* parameter yields BSTR, the same type that put_Name takes directly. Without this
        // step the two accessors would seem to disagree. A putref parameter loses one level in the
        // same way.
        if ((pFunc->invkind & (INVOKE_PROPERTYGET | INVOKE_PROPERTYPUTREF)) && pElem->vt == VT_PTR && pElem->lptdesc)
            pElem = pElem->lptdesc;
    } else {
        pElem = &pFunc->elemdescFunc.tdesc;
    }
    // The package wrapper is owned here and is used by the lambda below, so it has to live until
    // the function returns.
    std::unique_ptr<RyPackage> pPackage(pInterface->get_Package());
    auto packageOf = [&](TYPEDESC* pDesc) { return GetPkgOfParentFld(pInfo, pDesc, pPackage.get()); };
    switch (pElem->vt) {
    case VT_USERDEFINED: return NamedType(TYPEDESCtoString(pInfo, pElem), packageOf(pElem));
    case VT_PTR:
    case VT_CARRAY: {
        TYPEDESC* pB = pElem->vt == VT_PTR ? pElem->lptdesc : (pElem->lpadesc ? &pElem->lpadesc->tdescElem : nullptr);
        if (!pB) return nullptr;
        if (pB->vt == VT_PTR) {
            // Goes down to the last type behind the pointers. For long** both pElem and pB are
            // VT_PTR and pC ends at VT_I4, which is looked up as a system field; a user-defined
            // type is sought by name in the package of its own library.
            TYPEDESC* pC = pB;
            while (pC->vt == VT_PTR && pC->lptdesc) pC = pC->lptdesc;
            if (pC->vt == VT_USERDEFINED) return NamedType(TYPEDESCtoString(pInfo, pC), packageOf(pC));
            return RyComponentManager::GetSysField(pC->vt, nullptr);
        }
        if (pB->vt == VT_USERDEFINED) return NamedType(TYPEDESCtoString(pInfo, pElem), packageOf(pB));
        if (pB->vt == VT_DISPATCH || pB->vt == VT_UNKNOWN)
            return RyComponentManager::GetSysField(pB->vt, packageOf(pB));
        return RyComponentManager::GetSysField(pB->vt, nullptr);
    }
    default: return RyComponentManager::GetSysField(pElem->vt, pPackage ? pPackage->GetBaseObj() : nullptr);
    }
}

JnObj* RyCOMImport::GetDefinitionObject(JnObj* pProperty)
{
    RyComponentManager* pMgr = RyCMObjectBase::GetAppManager();
    RyCMFldbase field(pMgr, pProperty);
    JnObj* pField = field.get_FldIsFld();
    // A field typed as Object says too little for a comparison, so the search goes on for the
    // object it refers to; any other type is the answer at once.
    if (pField && std::strcmp(pField->pszGetName(), "Object") != 0) return pField;
    JnObj* pRef = nullptr;
    RyCMObjectBase::FindInherited(pProperty, [&](JnObj* pReal) {
        if (!RyCMObjectBase::fIsOfType(pReal, pk_TYPE_Field)) return false;
        std::unique_ptr<RyCMObjectBase> pWrapper(RyComponentManager::GetComponentObject(pReal));
        auto* pFld = dynamic_cast<RyCMFldbase*>(pWrapper.get());
        pRef = pFld ? pFld->get_ReferencedObj() : nullptr;
        return pRef != nullptr;
    });
    // Without a referenced object the result falls back to the Object field, or to null when the
    // property has no type field.
    return pRef ? pRef : pField;
}

// Works in two stages: the first stored field with a property wrapper becomes methods, then pFunc
// is read into a temporary property that becomes one method. Function objects in the list are
// passed over, as they are methods already.
int RyCOMImport::ReplacePropertiesByMethods(JnContainer<JnObj>& existing, RyInterface* pInterface, InfoPtr& pInfo,
                                            FUNCDESC* pFunc, int iIndex)
{
    for (JnObj* pObj : existing) {
        if (!RyCMObjectBase::fIsOfType(pObj, pk_TYPE_Field)) continue;
        // The wrapper the interface keeps, else one of its property objects.
        RyIntProperty* pFound = nullptr;
        for (RyIntProperty* p : pInterface->get_PropertyList())
            if (!pFound && p && p->GetBaseObj() == pObj) pFound = p;
        if (pFound) {
            // The interface has to let go of the wrapper before it is deleted below, or its list
            // would keep a dead pointer.
            pInterface->RemoveProperty(pFound);
        } else {
            JnContainer<RyIntProperty> properties;
            pInterface->get_Properties(properties, 0);
            for (RyIntProperty* p : properties)
                if (!pFound && p && p->GetBaseObj() == pObj) pFound = p;
            // The wrapper is taken out before the list is flushed, because it is still needed, and
            // deleted, further down.
            if (pFound) properties.Remove(pFound);
            properties.FlushData();
        }
        if (!pFound) continue;
        // The argument is evaluated first, so the methods and their parameters exist before the
        // field is moved. If no method comes back, DestroyProperty leaves the field where it is.
        DestroyProperty(pFound, AddCOMPropertyNParam(pInterface, pFound));
        delete pFound;
        break;
    }
    RyString strName, strHelp, strContext;
    GetDocumentation(pInfo, pFunc->memid, &strName, &strHelp, &strContext, nullptr);
    strName = Renamed(pInterface, strName);
    RyIntProperty* pProperty = pInterface->get_newProperty(strName);
    // The result is 1 on this path too, so a caller cannot tell from it whether a method was made.
    if (!pProperty) return 1;
    PumpMsgs(kPump);
    SetNewAccessorProperty(pInfo, pInterface, pProperty, pFunc, iIndex, strHelp, strContext, 1);
    // The kinds are tested in the order get, put, putref, and the prefix matters beyond the name:
    // CreateParamFromProperty reads it to choose the parameter's direction.
    const char* pszPrefix = (pFunc->invkind & INVOKE_PROPERTYGET)   ? "get_"
                            : (pFunc->invkind & INVOKE_PROPERTYPUT) ? "put_"
                                                                    : "putref_";
    RyIntMethod* pMethod = CreateMethodFromProperty(RyString(pszPrefix) + strName, pInterface, pProperty);
    DestroyProperty(pProperty, pMethod);
    // Without a method the property stays with the interface, wrapper included, so the accessor is
    // not lost.
    if (pMethod) {
        pInterface->RemoveProperty(pProperty);
        delete pProperty;
    }
    return 1;
}

// Makes one method for each accessor the property has and returns the result for the last one. A
// Color with get and put yields get_Color and put_Color and returns put_Color, which then becomes
// the scope of the field that both parameters refer to. A property without accessors gives null.
RyIntMethod* RyCOMImport::AddCOMPropertyNParam(RyInterface* pInterface, RyIntProperty* pProperty)
{
    RyString strName = pProperty->pszName();
    RyIntMethod* pMethod = nullptr;
    if (pProperty->get_PropGet()) pMethod = CreateMethodFromProperty("get_" + strName, pInterface, pProperty);
    if (pProperty->get_PropPut()) pMethod = CreateMethodFromProperty("put_" + strName, pInterface, pProperty);
    if (pProperty->get_PropPutRef()) pMethod = CreateMethodFromProperty("putref_" + strName, pInterface, pProperty);
    return pMethod;
}

RyIntMethod* RyCOMImport::CreateMethodFromProperty(const RyString& strName, RyInterface* pInterface,
                                                   RyIntProperty* pProperty)
{
    RyIntMethod* pMethod = pInterface->get_newMethod(strName);
    if (!pMethod) return nullptr;
    pMethod->put_Restricted(pProperty->get_Restricted());
    pMethod->put_Hidden(pProperty->get_Hidden());
    pMethod->put_Bindable(pProperty->get_Bindable());
    pMethod->put_DisplayBind(pProperty->get_DisplayBind());
    pMethod->put_Replaceable(pProperty->get_Replaceable());
    pMethod->put_DefaultCollelem(pProperty->get_DefaultCollelem());
    pMethod->put_UIDefault(pProperty->get_UIDefault());
    pMethod->put_DefaultBind(pProperty->get_DefaultBind());
    pMethod->put_ImmediateBind(pProperty->get_ImmediateBind());
    pMethod->put_NonBrowsable(pProperty->get_NonBrowsable());
    pMethod->put_SourceSys(pProperty->get_Source());
    pMethod->put_HelpString(pProperty->get_HelpString());
    pMethod->put_HelpContext(pProperty->get_HelpContext());
    // The dispatch id is carried over only for interfaces that have a dispatch side.
    if (pInterface->GetDispatch()) pMethod->put_DispatchId(pProperty->get_DispatchId());
    pMethod->put_RequestEdit(pProperty->get_RequestEdit());
    pMethod->put_PropertySys(1);
    JnContainer<GUID> guids;
    pProperty->get_CustDataList(guids);
    for (GUID* pGuid : guids)
        if (pGuid) pMethod->put_CustData(*pGuid, pProperty->get_CustData(*pGuid));
    guids.FlushData();
    // Comes after the method has its name, whose prefix is read there. The method is returned even
    // if no parameter could be made.
    CreateParamFromProperty(pMethod, pProperty);
    return pMethod;
}

// The method's prefix selects the direction (return value for get_, input for put_ and putref_)
// and the accessor whose referenced object is read. Any other prefix gives null before a triple is
// made.
RyIntMethodParm* RyCOMImport::CreateParamFromProperty(RyIntMethod* pMethod, RyIntProperty* pProperty)
{
    const char* pszMethod = pMethod->pszName();
    RyString strValue = pProperty->pszName();
    int iIndirection = -1;
    RyIntMethodParm* pParm = nullptr;
    JnObj* pReferenced = nullptr;
    bool fGet = std::strncmp(pszMethod, "get_", 4) == 0;
    if (fGet) {
        pParm = pMethod->get_newParm(RyIntMethodParm::eReturn, strValue);
        pReferenced = pProperty->get_ReferencedObj(RyIntProperty::ePropGet, iIndirection);
    } else if (std::strncmp(pszMethod, "put_", 4) == 0) {
        pParm = pMethod->get_newParm(RyIntMethodParm::eInput, strValue);
        pReferenced = pProperty->get_ReferencedObj(RyIntProperty::ePropPut, iIndirection);
    } else if (std::strncmp(pszMethod, "putref_", 7) == 0) {
        pParm = pMethod->get_newParm(RyIntMethodParm::eInput, strValue);
        pReferenced = pProperty->get_ReferencedObj(RyIntProperty::ePropPutRef, iIndirection);
        // The count for a putref is one lower than the property reports, and a safe array lowers
        // it by one more below: a reported 3 ends as 1 when both apply.
        --iIndirection;
    }
    if (!pParm) return nullptr;
    std::unique_ptr<RyCMObjectBase> pWrapper(RyComponentManager::GetComponentObject(pProperty->GetBaseObj()));
    auto* pField = dynamic_cast<RyCMFldbase*>(pWrapper.get());
    if (pField && pField->get_IsSafeArray()) --iIndirection;
    // This triple ties the parameter to the property's field. DestroyProperty later follows it,
    // through fPointedAtFrom, to see whether the method still uses the field.
    JnQryTrp* pFirst = RyCMObjectBase::CreateTriple(pParm->GetBaseObj(),
                                                    pReferenced || !fGet ? pk_VERB_FldIsFld : pk_VERB_FldReferenceFld,
                                                    pProperty->GetBaseObj());
    if (pReferenced || fGet) {
        // Starts equal to the parameter's count and is then overwritten with the field's own. If
        // the parameter has 1 and the field 2, the parameter needs a reference of its own with the
        // count 1; if they agree, the triple above is enough.
        int x = iIndirection;
        if (pField) pField->get_ReferencedObj(x);
        if (pReferenced && x != iIndirection) {
            JnQryTrp* pTriple = pFirst;
            JnObjType* pType = pReferenced->pkGetObjType();
            // A referenced object of another type gets no second reference; the count then goes on
            // the first triple.
            JnVerb* pVerb = pType == pk_TYPE_Field       ? pk_VERB_FldReferenceFld
                            : pType == pk_TYPE_Interface ? pk_VERB_FldReferenceInt
                            : pType == pk_TYPE_Component ? pk_VERB_FldReferenceCom
                                                         : nullptr;
            if (pVerb) pTriple = RyCMObjectBase::CreateTriple(pParm->GetBaseObj(), pVerb, pReferenced);
            JnLocalMdl* pMdl = pk_APP ? pk_APP->pkLocalMdl : nullptr;
            if (pTriple && pMdl) {
                RyString strCount;
                strCount.Format("%ld", static_cast<long>(iIndirection));
                // Number objects are found by their text and made only when absent, so equal
                // counts share one object.
                JnObj* pNumber = pk_TYPE_Number->FindObject(strCount, nullptr, nullptr, -1, 0, 0);
                if (!pNumber) pNumber = pMdl->NewObject(strCount, pk_TYPE_Number, nullptr);
                // The count stands on the triple and not on the parameter, because it describes
                // this one reference.
                JnTriple* pReal = RyCMObjectBase::GetRealTriple(pTriple);
                if (pNumber && pReal) RyCMObjectBase::CreateTriple(pReal, pk_VERB_TrpIndirectionCntNbr, pNumber);
            }
        }
    }
    return pParm;
}

void RyCOMImport::DestroyProperty(RyIntProperty* pProperty, RyIntMethod* pMethod)
{
    // Nothing has been touched yet, so without a method the field remains a property of the
    // interface.
    if (!pMethod) return;
    JnObj* pField = pProperty->GetBaseObj();
    JnObj* pOwner = pMethod->GetBaseObj();
    if (!pField || !pOwner) return;
    // Imported again, the method's parameter keeps the field it had: the new one would stay
    // behind unused, one more with each import.
    JnLocalMdl* pMdl = pk_APP ? pk_APP->pkLocalMdl : nullptr;
    // Applies only when nothing in the method refers to the new field and an earlier one is in use
    // there. Both paths inside return, because a field that goes away must not be given a new
    // scope.
    if (pMdl && !fPointedAtFrom(pField, pOwner, true) && fHasEarlierField(pOwner, pField)) {
        if (pField->fIsNewObject()) {
            TakeAwayNewField(pField);
            return;
        }
        // A field that is not new goes through the model's deletion instead of being taken apart
        // directly.
        JnContainer<JnObj> objects;
        objects.AddToTail(pField);
        JnContainer<JnDeleteBucket> buckets;
        pMdl->fDeleteObjects(&objects, &buckets, nullptr);
        buckets.FlushData();
        return;
    }
    if (JnObj* pScope = pField->pobjGetScope()) {
        std::vector<JnTriple*> toRemove;
        // Collects the triples by which the old scope points at the field and removes them
        // afterwards, since removing one during the walk would break the step to the next.
        for (JnTriple* t = pScope->pkGetTriples(); t; t = t->pkNext())
            if (t->pobjGetTarget() == pField && t->fIsVisible(0, nullptr)) toRemove.push_back(t);
        for (JnTriple* t : toRemove) t->pkRemoveTriple();
    }
    int iCount = 0;
    // The name has to be unique in the method's scope before the field arrives there; a method
    // that already holds a Color makes the field take another name.
    RyString strName = GetUniqueValidName(pField->pszGetName(), pk_TYPE_Field, pOwner, iCount);
    if (RyStrCmpI(strName, pField->pszGetName()) != 0) pField->fSetName(strName);
    // Out of the interface's chain as well, so that no walk of the package meets it twice.
    if (JnObj* pOld = pField->pobjGetScope()) pOld->RmvFromScopedChain(pField);
    pOwner->AddToScopedChain(pField);
    pOwner->SetModified();
    // Comes last because the old scope is read from the field just above; set earlier, the field
    // would be taken from the method's chain and stay in the interface's.
    pField->SetScopingObj(pOwner);
}
