// Methods, their parameters and properties of imported interfaces: attributes on their base
// triples, parameters by kind, accessors and the pointer levels they read.
#include "repository/cmpmgr/rymember.h"
#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"

#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
// Indexed by the CALLCONV value, so the order must follow that enum: CC_STDCALL is 4 and picks
// "stdcall". put_CallType stores the text, not the number, so a changed spelling would no longer
// match what is already stored.
const char* const kCallTypes[] = {"fastcall",   "cdecl",   "pascal",  "macpascal", "stdcall",
                                  "fpfastcall", "syscall", "mpwcdcl", "mpwpascal"};
// Indexed by FUNCKIND, from FUNC_VIRTUAL at 0 to FUNC_DISPATCH at 4.
const char* const kFuncKinds[] = {"Virtual", "Pure_Virtual", "NonVirtual", "Static", "Dispatch"};
// Indexed by VARKIND. The entry at VAR_DISPATCH is also compared with the stored text in
// get_PropGet and get_PropPut, so writer and readers must share this table.
const char* const kVarKinds[] = {"PerInstance", "Static", "Const", "Dispatch"};
// Indexed by ePropGet, ePropPut and ePropPutRef. The texts are the names of the system objects
// that accessor triples point to.
const char* const kAccessors[] = {"propget", "propput", "propputref"};

// The member's triple in the interface that scopes it, or in the one that interface is a
// typedef of.
JnTriple* pkMemberTriple(JnObj* pMember, JnVerb* pVerb)
{
    // A member without a scope has no interface to search, so the result is null. Callers read
    // that as "not linked yet" and must cope with it.
    JnObj* pInterface = pMember ? pMember->pobjGetScope() : nullptr;
    if (!pInterface) return nullptr;
    // The member triples of a typedef sit on its target, so the search moves there. One step is
    // taken; a typedef of the target is not followed here.
    if (JnObj* pOther = RyCMObjectBase::GetTripleTarget(pInterface, pk_VERB_IntTypeDefInt)) pInterface = pOther;
    return RyCMObjectBase::GetRealTriple(RyCMObjectBase::GetTriple(pInterface, pVerb, pMember, 0));
}

// The system object of the name when there is one; never made.
JnObj* pobjExistingSystem(const char* pszName)
{
    // The type object is tested first because it is a global that may be null. The getters use
    // this lookup so that asking about an accessor adds nothing to the repository.
    return pk_TYPE_System ? pk_TYPE_System->FindObject(pszName, nullptr, nullptr, -1, 0, 0) : nullptr;
}

RyString Text(int32_t l)
{
    // The cast to long makes the argument match %ld whatever int32_t is defined as.
    RyString str;
    str.Format("%ld", static_cast<long>(l));
    return str;
}

// A member's own values are kept on its triple; without one a help context reads "0" and
// nothing is stored.
RyString HelpContextOn(RyCMObjectBase& wrapper, JnTriple* pTriple, JnVerb* pVerb)
{
    return pTriple ? wrapper.GetTextProperty(pTriple, pVerb) : RyString("0");
}

// A null result means that there was no triple to hang the text on, or that CreateTriple gave
// none; the two can't be told apart here.
JnQryTrp* PutTextOn(RyCMObjectBase& wrapper, JnTriple* pTriple, JnVerb* pVerb, const RyString& str)
{
    return pTriple ? wrapper.CreateTriple(str, pVerb, pTriple) : nullptr;
}

JnQryTrp* PutBoolOn(RyCMObjectBase& wrapper, JnTriple* pTriple, JnVerb* pVerb, int f)
{
    return pTriple ? wrapper.CreateBoolTriple(f, pVerb, pTriple) : nullptr;
}

// Text without a leading number reads as 0, so an id that was never stored looks the same as a
// stored 0. Negative ids survive the round trip: DISPID_NEWENUM is written as "-4" and read back
// as -4.
int32_t DispatchIdOn(RyCMObjectBase& wrapper, JnTriple* pTriple, JnVerb* pVerb)
{
    return static_cast<int32_t>(std::atol(wrapper.GetTextProperty(pTriple, pVerb)));
}

// A dispatch id is kept as an unscoped number; 0 is stored too.
JnQryTrp* PutDispatchId(RyCMObjectBase& wrapper, JnTriple* pTriple, JnVerb* pVerb, int32_t lId)
{
    if (!pTriple) return nullptr;
    JnObj* pNumber = wrapper.GetObjectA(Text(lId), pk_TYPE_Number, nullptr, 1, nullptr);
    return pNumber ? RyCMObjectBase::CreateTriple(pTriple, pVerb, pNumber) : nullptr;
}

// N is deduced from the table, so the range check follows the table when entries are added. With
// kVarKinds, 3 stores "Dispatch", while 4 or -1 stores nothing and gives null.
template <size_t N>
JnQryTrp* PutChoice(RyCMObjectBase& wrapper, const char* const (&texts)[N], int i, JnVerb* pVerb, JnTriple* pTriple)
{
    return i < 0 || i >= static_cast<int>(N) ? nullptr : PutTextOn(wrapper, pTriple, pVerb, RyString(texts[i]));
}
} // namespace

// Parameters.

RyIntMethodParm::RyIntMethodParm(RyComponentManager* pManager, const RyString& strName, int iKind,
                                 RyCMObjectBase* pMethod)
    : RyCMFldbase(pManager, strName, pk_TYPE_Field, pMethod ? pMethod->GetBaseObj() : nullptr), m_iKind(iKind)
{
}

// Wraps a field that already exists. The kind comes from the verb through which the caller reached
// it, or is looked up on the function when that verb is the general field link.
RyIntMethodParm::RyIntMethodParm(RyComponentManager* pManager, JnVerb* pVerb, JnObj* pField)
    : RyCMFldbase(pManager, pField)
{
    // A verb that belongs to none of these kinds, or a null one, leaves m_iKind at its initial
    // value.
    for (int iKind = eInput; iKind <= eReturn; ++iKind)
        if (pVerb && pVerb == pkVerbOfKind(iKind)) m_iKind = iKind;
    // FncFieldFld ties a field to its function without telling its direction, so only that verb
    // needs the search below.
    if (pVerb != pk_VERB_FncFieldFld || !pField) return;
    JnObj* pFunction = pField->pobjGetScope();
    // The order decides when a field has links of several kinds: dual is tried before input and
    // output, so a field linked both as dual and as input becomes eDual. If none is found, m_iKind
    // stays as it is.
    for (int iKind : {eDual, eInput, eReturn, eOutput})
        if (GetInheritedTriple(pFunction, pkVerbOfKind(iKind), pField)) {
            m_iKind = iKind;
            return;
        }
}

RyIntMethodParm::~RyIntMethodParm() = default;

// Maps a kind to the verb that links function and field. Kinds without a verb of their own, such
// as eAll, give null, and callers test for that before they search or create triples.
JnVerb* RyIntMethodParm::pkVerbOfKind(int iKind)
{
    switch (iKind) {
    case eField: return pk_VERB_FncFieldFld;
    case eInput: return pk_VERB_FncInputFld;
    case eOutput: return pk_VERB_FncOutputFld;
    case eDual: return pk_VERB_FncDualFld;
    case eReturn: return pk_VERB_FncReturnsFld;
    default: return nullptr;
    }
}

// The function is the scope of the field, so this holds for fields created by the first
// constructor with a method and for existing fields scoped by a function.
JnObj* RyIntMethodParm::pobjFunction() const { return GetBaseObj() ? GetBaseObj()->pobjGetScope() : nullptr; }

// Finds the triple from the function to this field under the verb of its kind and keeps it. A miss
// is not kept: the wrapper exists before put_Parm links it, so an early call gives null and a
// later one searches again.
JnTriple* RyIntMethodParm::GetBaseTriple()
{
    if (!m_pBaseTriple && pkVerbOfKind(m_iKind))
        m_pBaseTriple = GetRealTriple(GetTriple(pobjFunction(), pkVerbOfKind(m_iKind), GetBaseObj(), 0));
    return m_pBaseTriple;
}

// Passes FncLocalFld as the linking verb and the function as scope. Fields tied to the function by
// that verb are dropped by get_Parms for eAll, so helper fields must keep it or they would show up
// as parameters.
JnQryTrp* RyIntMethodParm::put_ReferenceSys(CComPtr<ITypeInfo> pInfo, TYPEDESC* pDesc, int iLevel)
{
    return put_ReferenceSysImpl(pInfo, pDesc, iLevel, pk_VERB_FncLocalFld, pobjFunction());
}

int32_t RyIntMethodParm::put_Array(CComPtr<ITypeInfo>& pInfo, ELEMDESC* pDesc)
{
    return put_ArrayImpl(pInfo, pDesc, pk_VERB_FncLocalFld, nullptr);
}

JnQryTrp* RyIntMethodParm::put_SafeArray(CComPtr<ITypeInfo>& pInfo, ELEMDESC* pDesc)
{
    return put_SafeArrayImpl(pInfo, pDesc, pk_VERB_FncLocalFld, nullptr);
}

// Starts from the count of the field itself and adds one level for the return value of a property
// getter on an interface that extends IDispatch. For a return parameter of get_Name with a count
// of 1 the result is 2; on an interface without IDispatch it stays 1.
int RyIntMethodParm::get_IndirectionCount()
{
    int iCount = RyCMFldbase::get_IndirectionCount();
    JnObj* pFunction = pobjFunction();
    JnObj* pInterface = pFunction ? pFunction->pobjGetScope() : nullptr;
    // All conditions must hold: a known function, the return flag on this parameter, a function
    // name starting with "get_", and an interface as the function's scope. A function of a
    // component therefore keeps the plain count.
    if (!pFunction || !get_ReturnType() || !Begin(pFunction->pszGetName(), "get_") ||
        !fIsOfType(pInterface, pk_TYPE_Interface))
        return iCount;
    RyInterface wrapper(GetManager(), pInterface);
    JnContainer<JnObj> extended;
    // The flag 1 matters: without it IDispatch would be left out of the list and the test below
    // could not succeed.
    wrapper.GetAllExtendedInts(pInterface, extended, 1);
    for (JnObj* p : extended)
        if (std::strcmp(p->pszGetName(), "IDispatch") == 0) return iCount + 1;
    return iCount;
}

// The default value hangs on the field itself, unlike the locale, optional and return flags, which
// hang on the base triple. It can be read before the parameter is linked to its function.
RyString RyIntMethodParm::get_DefaultVal() { return GetTextProperty(GetBaseObj(), pk_VERB_FldDefaultVal); }

// Stores the value as text, whatever its variant type: a VT_I4 of 5 becomes "5". A value that has
// no text form stores nothing and gives null.
JnQryTrp* RyIntMethodParm::put_DefaultVal(VARIANT* pValue)
{
    if (!pValue) return nullptr;
    VARIANT text;
    // VariantChangeType clears its destination before writing, so an uninitialised variant could
    // make it free a stray pointer.
    VariantInit(&text);
    HRESULT hr = VariantChangeType(&text, pValue, 0, VT_BSTR);
    JnQryTrp* pTriple = nullptr;
    // Other failures are caught by the type test, since the variant then still holds VT_EMPTY. A
    // null BSTR is a legal empty string, but nothing is stored for it.
    if (hr != DISP_E_OVERFLOW && hr != DISP_E_TYPEMISMATCH && text.vt == VT_BSTR && text.bstrVal)
        pTriple = CreateTriple(RyString(RyCp1252FromOle(text.bstrVal)), pk_VERB_FldDefaultVal);
    // This frees the converted BSTR, so it has to come after the text has been copied into the
    // triple above.
    VariantClear(&text);
    return pTriple;
}

// This flag and the two after it describe the role of the field in its function, so they are kept
// on the base triple. Setting them before put_Parm has linked the field stores nothing.
int RyIntMethodParm::get_LocaleID() { return GetBoolProperty(GetBaseTriple(), pk_VERB_TrpPrmLocaleIdSys); }

JnQryTrp* RyIntMethodParm::put_LocaleID(int f)
{
    return PutBoolOn(*this, GetBaseTriple(), pk_VERB_TrpPrmLocaleIdSys, f);
}

int RyIntMethodParm::get_Optional() { return GetBoolProperty(GetBaseTriple(), pk_VERB_TrpPrmOptionalSys); }

JnQryTrp* RyIntMethodParm::put_Optional(int f)
{
    return PutBoolOn(*this, GetBaseTriple(), pk_VERB_TrpPrmOptionalSys, f);
}

int RyIntMethodParm::get_ReturnType() { return GetBoolProperty(GetBaseTriple(), pk_VERB_TrpFncReturnTypeSys); }

JnQryTrp* RyIntMethodParm::put_ReturnType(int f)
{
    return PutBoolOn(*this, GetBaseTriple(), pk_VERB_TrpFncReturnTypeSys, f);
}

// The first callback fetches the data of parameter iParm of function iFunc, both being type
// library indexes; the second stores it. When there are no items the HRESULT is handed through and
// nothing is written.
HRESULT RyIntMethodParm::put_CustData(UINT iFunc, UINT iParm, ITypeInfo* pInfo)
{
    return ReadCustData(
        pInfo, [&](ITypeInfo2& info, CUSTDATA* pData) { return info.GetAllParamCustData(iFunc, iParm, pData); },
        [this](CUSTDATA& data, HRESULT hr) { return data.cCustData ? put_CustDataImpl(data) : hr; });
}

// Properties.

RyIntProperty::RyIntProperty(RyComponentManager* pManager, const RyString& strName, RyInterface* pInterface)
    : RyCMFldbase(pManager, strName, pk_TYPE_Field, pInterface ? pInterface->GetBaseObj() : nullptr)
{
}

RyIntProperty::~RyIntProperty() = default;

// Looks only in the interface that scopes the field, or in its typedef target. A link held by an
// extended interface is found by GetRealBaseTriple instead. As with parameters, a miss is searched
// again on the next call.
JnTriple* RyIntProperty::GetBaseTriple()
{
    if (!m_pBaseTriple) m_pBaseTriple = pkMemberTriple(GetBaseObj(), pk_VERB_IntPropertyFld);
    return m_pBaseTriple;
}

RyString RyIntProperty::get_HelpContext()
{
    return HelpContextOn(*this, GetBaseTriple(), pk_VERB_TrpPrpHelpContextNbr);
}

JnQryTrp* RyIntProperty::put_HelpContext(const RyString& str)
{
    return PutTextOn(*this, GetBaseTriple(), pk_VERB_TrpPrpHelpContextNbr, str);
}

// Help files are kept per package, so a property has no value of its own, whereas its help context
// is kept on its base triple.
RyString RyIntProperty::get_HelpFile() { return GetPackageHelpFile(); }

// Fields of a property's type are linked with the package verb PkgFieldFld, where parameters use
// FncLocalFld. No scope is passed here, while the array variants below name the package.
JnQryTrp* RyIntProperty::put_ReferenceSys(CComPtr<ITypeInfo> pInfo, TYPEDESC* pDesc, int iLevel)
{
    return put_ReferenceSysImpl(pInfo, pDesc, iLevel, pk_VERB_PkgFieldFld, nullptr);
}

// The two overloads differ only in the descriptor they take; both must pass the same verb and
// package so that the array fields land in the same place.
int32_t RyIntProperty::put_Array(CComPtr<ITypeInfo>& pInfo, TYPEDESC* pDesc)
{
    return put_ArrayImpl(pInfo, pDesc, pk_VERB_PkgFieldFld, pobjGetPkg());
}

int32_t RyIntProperty::put_Array(CComPtr<ITypeInfo>& pInfo, ELEMDESC* pDesc)
{
    return put_ArrayImpl(pInfo, pDesc, pk_VERB_PkgFieldFld, pobjGetPkg());
}

JnQryTrp* RyIntProperty::put_SafeArray(CComPtr<ITypeInfo>& pInfo, TYPEDESC* pDesc)
{
    return put_SafeArrayImpl(pInfo, pDesc, pk_VERB_PkgFieldFld, pobjGetPkg());
}

JnQryTrp* RyIntProperty::put_SafeArray(CComPtr<ITypeInfo>& pInfo, ELEMDESC* pDesc)
{
    return put_SafeArrayImpl(pInfo, pDesc, pk_VERB_PkgFieldFld, pobjGetPkg());
}

// All flag getters below go through here and read the base triple, since a flag belongs to the
// link between interface and field. They do not look at extended interfaces.
int RyIntProperty::GetBool(JnVerb* pVerb) { return GetBoolProperty(GetBaseTriple(), pVerb); }

// Counterpart for the setters: until the interface has been linked to the field there is no base
// triple, and the flag is dropped with a null result.
JnQryTrp* RyIntProperty::PutBool(int f, JnVerb* pVerb) { return PutBoolOn(*this, GetBaseTriple(), pVerb, f); }

int RyIntProperty::get_Bindable() { return GetBool(pk_VERB_TrpPrpBindSys); }
JnQryTrp* RyIntProperty::put_Bindable(int f) { return PutBool(f, pk_VERB_TrpPrpBindSys); }
int RyIntProperty::get_DefaultBind() { return GetBool(pk_VERB_TrpPrpDefaultBindSys); }
JnQryTrp* RyIntProperty::put_DefaultBind(int f) { return PutBool(f, pk_VERB_TrpPrpDefaultBindSys); }
int RyIntProperty::get_DefaultCollelem() { return GetBool(pk_VERB_TrpPrpDefaultCollelemSys); }
JnQryTrp* RyIntProperty::put_DefaultCollelem(int f) { return PutBool(f, pk_VERB_TrpPrpDefaultCollelemSys); }
int RyIntProperty::get_DisplayBind() { return GetBool(pk_VERB_TrpPrpDisplayBindSys); }
JnQryTrp* RyIntProperty::put_DisplayBind(int f) { return PutBool(f, pk_VERB_TrpPrpDisplayBindSys); }
int RyIntProperty::get_Hidden() { return GetBool(pk_VERB_TrpPrpHiddenSys); }
JnQryTrp* RyIntProperty::put_Hidden(int f) { return PutBool(f, pk_VERB_TrpPrpHiddenSys); }
int RyIntProperty::get_ImmediateBind() { return GetBool(pk_VERB_TrpPrpImmediateBindSys); }
JnQryTrp* RyIntProperty::put_ImmediateBind(int f) { return PutBool(f, pk_VERB_TrpPrpImmediateBindSys); }
int RyIntProperty::get_NonBrowsable() { return GetBool(pk_VERB_TrpPrpNonBrowsableSys); }
JnQryTrp* RyIntProperty::put_NonBrowsable(int f) { return PutBool(f, pk_VERB_TrpPrpNonBrowsableSys); }
int RyIntProperty::get_ReadOnly() { return GetBool(pk_VERB_TrpPrpReadOnlySys); }
JnQryTrp* RyIntProperty::put_ReadOnly(int f) { return PutBool(f, pk_VERB_TrpPrpReadOnlySys); }
int RyIntProperty::get_Replaceable() { return GetBool(pk_VERB_TrpPrpReplaceableSys); }
JnQryTrp* RyIntProperty::put_Replaceable(int f) { return PutBool(f, pk_VERB_TrpPrpReplaceableSys); }
int RyIntProperty::get_RequestEdit() { return GetBool(pk_VERB_TrpPrpRequestEditSys); }
JnQryTrp* RyIntProperty::put_RequestEdit(int f) { return PutBool(f, pk_VERB_TrpPrpRequestEditSys); }
int RyIntProperty::get_Restricted() { return GetBool(pk_VERB_TrpPrpRestrictedSys); }
JnQryTrp* RyIntProperty::put_Restricted(int f) { return PutBool(f, pk_VERB_TrpPrpRestrictedSys); }
int RyIntProperty::get_Source() { return GetBool(pk_VERB_TrpPrpSourceSys); }
JnQryTrp* RyIntProperty::put_SourceSys(int f) { return PutBool(f, pk_VERB_TrpPrpSourceSys); }
int RyIntProperty::get_UIDefault() { return GetBool(pk_VERB_TrpPrpUIDefaultSys); }
JnQryTrp* RyIntProperty::put_UIDefault(int f) { return PutBool(f, pk_VERB_TrpPrpUIDefaultSys); }

RyString RyIntProperty::get_VarKind() { return GetTextProperty(GetBaseTriple(), pk_VERB_TrpPrpKindSys); }

// VAR_DISPATCH has an effect beyond this text: get_PropGet and get_PropPut then report accessors
// even when no accessor triple exists.
JnQryTrp* RyIntProperty::put_VarKind(VARKIND eKind)
{
    return PutChoice(*this, kVarKinds, eKind, pk_VERB_TrpPrpKindSys, GetBaseTriple());
}

int32_t RyIntProperty::get_DispatchId() { return DispatchIdOn(*this, GetBaseTriple(), pk_VERB_TrpPrpDispatchIdNbr); }

JnQryTrp* RyIntProperty::put_DispatchId(int32_t lId)
{
    return PutDispatchId(*this, GetBaseTriple(), pk_VERB_TrpPrpDispatchIdNbr, lId);
}

// Like GetBaseTriple, but goes on to the extended interfaces, so an inherited property is found
// too. Only the accessor getters use it; the writers stay with GetBaseTriple and so don't change
// an inherited link.
JnTriple* RyIntProperty::GetRealBaseTriple()
{
    if (JnTriple* pTriple = GetBaseTriple()) return pTriple;
    JnObj* pField = GetBaseObj();
    JnObj* pInterface = pField ? pField->pobjGetScope() : nullptr;
    // A field scoped by something other than an interface has no chain of extended interfaces to
    // search.
    if (!fIsOfType(pInterface, pk_TYPE_Interface)) return nullptr;
    if (JnObj* pOther = GetTripleTarget(pInterface, pk_VERB_IntTypeDefInt)) pInterface = pOther;
    RyInterface wrapper(GetManager(), pInterface);
    JnContainer<JnObj> extended;
    wrapper.GetAllExtendedInts(pInterface, extended, 1);
    // The first hit wins. Deeper interfaces come first in the list, so if a base and an interface
    // extending it both link the field, the triple of the base is returned.
    for (JnObj* p : extended)
        if (JnQryTrp* pTriple = GetTriple(p, pk_VERB_IntPropertyFld, pField, 0)) return GetRealTriple(pTriple);
    return nullptr;
}

// Gives the triple that leads from the base triple to the system object of the accessor;
// indirection offsets hang on that triple. An accessor held by an extended interface is not found.
JnQryTrp* RyIntProperty::pkAccessorTriple(const char* pszAccessor)
{
    JnTriple* pTriple = GetBaseTriple();
    JnObj* pAccessor = pszAccessor ? pobjExistingSystem(pszAccessor) : nullptr;
    // A name without a system object must stop here. Otherwise its null pointer would reach
    // GetTriple as if no accessor had been named at all.
    if (!pTriple || (pszAccessor && !pAccessor)) return nullptr;
    return GetTriple(pTriple, pk_VERB_TrpPrpPropSys, pAccessor, 0);
}

// True when a "propget" triple exists on the property or the link it inherits. A property of kind
// "Dispatch" counts as readable without one, as a dispatch property has no accessor functions of
// its own.
int RyIntProperty::get_PropGet()
{
    JnTriple* pReal = GetRealBaseTriple();
    JnObj* pGet = pobjExistingSystem(kAccessors[ePropGet]);
    if (pReal && pGet && GetTriple(pReal, pk_VERB_TrpPrpPropSys, pGet, 0)) return 1;
    return get_VarKind() == kVarKinds[VAR_DISPATCH];
}

int RyIntProperty::get_PropPut()
{
    JnTriple* pReal = GetRealBaseTriple();
    JnObj* pPut = pobjExistingSystem(kAccessors[ePropPut]);
    if (pReal && pPut && GetTriple(pReal, pk_VERB_TrpPrpPropSys, pPut, 0)) return 1;
    // A dispatch property can be written unless it is marked read-only, so its read-only flag must
    // be set for this to give 0.
    return get_VarKind() == kVarKinds[VAR_DISPATCH] && !get_ReadOnly();
}

// No fallback to the variable kind here: put by reference has to be stated by its own triple.
int RyIntProperty::get_PropPutRef()
{
    JnTriple* pReal = GetRealBaseTriple();
    JnObj* pPutRef = pobjExistingSystem(kAccessors[ePropPutRef]);
    return pReal && pPutRef && GetTriple(pReal, pk_VERB_TrpPrpPropSys, pPutRef, 0);
}

// Setting creates the accessor triple, clearing removes it. Clearing gives null even when it
// succeeds, so a null result is an error sign only when f is set.
JnQryTrp* RyIntProperty::PutAccessor(int f, const char* pszAccessor)
{
    JnTriple* pTriple = GetBaseTriple();
    if (!pTriple) return nullptr;
    if (f) return CreateTriple(RyString(pszAccessor), pk_VERB_TrpPrpPropSys, pTriple);
    JnObj* pAccessor = GetSystemObject(pszAccessor);
    if (pAccessor) RemoveTriple(GetTriple(pTriple, pk_VERB_TrpPrpPropSys, pAccessor, 0));
    return nullptr;
}

JnQryTrp* RyIntProperty::put_PropGet(int f) { return PutAccessor(f, kAccessors[ePropGet]); }

JnQryTrp* RyIntProperty::put_PropPut(int f) { return PutAccessor(f, kAccessors[ePropPut]); }

JnQryTrp* RyIntProperty::put_PropPutRef(int f) { return PutAccessor(f, kAccessors[ePropPutRef]); }

// Stores how many pointer levels the type has in one accessor. The accessor triple must exist, so
// put_PropGet, put_PropPut or put_PropPutRef has to run before; otherwise nothing is stored.
JnQryTrp* RyIntProperty::put_Offset(INVOKEKIND eKind, int n)
{
    // The kinds are bit flags and the first match in the order get, put, putref decides.
    // INVOKE_FUNC matches none and leaves the name null.
    const char* pszAccessor = (eKind & INVOKE_PROPERTYGET)      ? kAccessors[ePropGet]
                              : (eKind & INVOKE_PROPERTYPUT)    ? kAccessors[ePropPut]
                              : (eKind & INVOKE_PROPERTYPUTREF) ? kAccessors[ePropPutRef]
                                                                : nullptr;
    JnTriple* pAccessor = GetRealTriple(pkAccessorTriple(pszAccessor));
    if (!pAccessor) return nullptr;
    RyString str;
    str.Format("%d", n);
    // The number is kept as text on the accessor triple, so get and put can differ.
    // get_ReferencedObj reads it back with atol.
    return CreateTriple(str, pk_VERB_TrpIndirectionOffsetNbr, pAccessor);
}

// Reduces the type to its element, links the property to the field or interface of that element
// and records the pointer levels for the accessor. The result is null in every case and says
// nothing about success. The accessor triple should be there already, because put_Offset needs it.
JnQryTrp* RyIntProperty::put_ReferencedType(CComPtr<ITypeInfo> pInfo, INVOKEKIND eKind, TYPEDESC* pDesc)
{
    if (!pDesc || !GetBaseObj()) return nullptr;
    int iLevels = 0;
    TYPEDESC* pElem = pDesc;
    // Counts the pointers in front of the element: a BSTR* is VT_PTR over VT_BSTR and gives 1
    // level with VT_BSTR as element.
    for (; pElem && pElem->vt == VT_PTR; pElem = pElem->lptdesc) ++iLevels;
    if (!pElem) return nullptr;
    // The property becomes a pointer type even with 0 levels, since the real type is reached
    // through the reference made below.
    put_Type(VT_PTR);
    JnObj* pPackage = pobjGetPkg();
    switch (pElem->vt) {
    case VT_USERDEFINED: {
        RyString strName;
        // This leaves the switch, not the method: without a name no reference is made, but the
        // level count is still recorded at the end.
        if (!RyCOMImport::fTYPEDESCtoString(pInfo, pElem, strName)) break;
        // A field of that name in the package is reused. Otherwise the reference is built from the
        // description, at level 0 because the pointers have been stripped already.
        if (RyComponentManager::GetFieldObj(strName, pPackage))
            put_FldIsFld(strName);
        else
            put_ReferenceSysImpl(pInfo, pElem, 0, pk_VERB_PkgFieldFld, nullptr);
        break;
    }
    case VT_CARRAY:
    case VT_SAFEARRAY: {
        // The array gets a field of its own, its name marked with an underscore. A C array is
        // named after its type text, a SAFEARRAY after the property: Items gives "_Items".
        RyString strName = RyString("_") +
                           (pElem->vt == VT_CARRAY ? RyCOMImport::TYPEDESCtoString(pInfo, pElem) : RyString(pszName()));
        if (JnObj* pField = CreateFldObj(strName, pk_VERB_PkgFieldFld, pPackage, pElem, pInfo))
            CreateTriple(GetBaseObj(), pk_VERB_FldReferenceFld, pField);
        break;
    }
    default:
        if (JnObj* pSys = RyComponentManager::GetSysField(pElem->vt, pPackage)) {
            // A system type that is an interface is linked by the interface verb and counts as one
            // more level: a single VT_PTR over it makes 2.
            if (fIsOfType(pSys, pk_TYPE_Interface)) {
                CreateTriple(GetBaseObj(), pk_VERB_FldReferenceInt, pSys);
                ++iLevels;
            } else {
                CreateTriple(GetBaseObj(), pk_VERB_FldReferenceFld, pSys);
            }
        }
        break;
    }
    // One level is what get_ReferencedObj assumes for get and putref when no offset is stored, so
    // it is left out. For a plain put the assumed value is 0, and the count is stored in every
    // case, 0 included.
    bool fByRef = (eKind & INVOKE_PROPERTYGET) || (eKind & INVOKE_PROPERTYPUTREF);
    if (!fByRef || iLevels != 1) put_Offset(eKind, iLevels);
    return nullptr;
}

// Finds the object referenced through one verb and works out the pointer levels for one accessor.
// A stored offset is final; without one, the count is a default per accessor, corrected by the COM
// type.
JnObj* RyIntProperty::get_ReferencedObj(JnVerb* pVerb, int iKind, int& iCount)
{
    JnObj* pReferenced = RyCMFldbase::get_ReferencedObj(pVerb, iCount);
    bool fOffset = false;
    // Replaces the count that the base class delivered. A get starts at 1 because the value comes
    // back through a pointer; the other kinds start at 0.
    iCount = iKind == ePropGet ? 1 : 0;
    // Guards the index into kAccessors; a kind outside the three skips the stored offset and goes
    // by the defaults.
    if (iKind >= ePropGet && iKind <= ePropPutRef)
        if (JnQryTrp* pAccessor = pkAccessorTriple(kAccessors[iKind]))
            if (JnObj* pOffset = GetTripleTargetOn(pAccessor, pk_VERB_TrpIndirectionOffsetNbr)) {
                iCount = static_cast<int>(std::atol(pOffset->pszGetName()));
                fOffset = true;
            }
    if (fOffset) return pReferenced;
    // The COM type is taken from the property first, then from the object it references. The
    // ancestors are asked only when there is no referenced object.
    RyString strComType = GetInheritedTextProperty(get_TypedefOrBaseObj(), pk_VERB_FldComTypeSys);
    if (strComType.IsEmpty() && pReferenced) strComType = GetInheritedTextProperty(pReferenced, pk_VERB_FldComTypeSys);
    if (strComType.IsEmpty() && !pReferenced) {
        JnObj* pBase = get_TypedefOrBaseObj();
        FindInherited(pBase, [&](JnObj* pReal) {
            // The object itself was asked above already, so only what it inherits from is
            // examined. An ancestor whose reference has no COM type lets the search go on.
            if (pReal == pBase) return false;
            RyCMFldbase ancestor(GetManager(), pReal);
            if (JnObj* pRef = ancestor.get_ReferencedObj())
                strComType = GetInheritedTextProperty(pRef, pk_VERB_FldComTypeSys);
            return !strComType.IsEmpty();
        });
    }
    FldCOMType eComType = get_COMTypeSysFromStr(strComType);
    // One level is added at most, even if both reasons apply. For an IDispatch type a get gives 1
    // + 1 = 2, a put 0 + 1 = 1 and a putref also 0 + 1 = 1.
    if (eComType == COM_IDISPATCH || eComType == COM_IUNKNOWN || iKind == ePropPutRef) ++iCount;
    return pReferenced;
}

JnObj* RyIntProperty::get_ReferencedFld(int iKind, int& iCount)
{
    return get_ReferencedObj(pk_VERB_FldReferenceFld, iKind, iCount);
}

JnObj* RyIntProperty::get_ReferencedInt(int iKind, int& iCount)
{
    return get_ReferencedObj(pk_VERB_FldReferenceInt, iKind, iCount);
}

JnObj* RyIntProperty::get_ReferencedCom(int iKind, int& iCount)
{
    return get_ReferencedObj(pk_VERB_FldReferenceCom, iKind, iCount);
}

// Tries field, interface and component in that order. Each attempt sets iCount anew, so a failed
// one leaves no trace in the result.
JnObj* RyIntProperty::get_ReferencedObj(int iKind, int& iCount)
{
    JnObj* pObj = get_ReferencedFld(iKind, iCount);
    if (!pObj) pObj = get_ReferencedInt(iKind, iCount);
    if (!pObj) pObj = get_ReferencedCom(iKind, iCount);
    // An interface or component is itself handled through a pointer, so one level comes on top of
    // the count, whether that was stored or assumed.
    if (fIsOfType(pObj, pk_TYPE_Interface) || fIsOfType(pObj, pk_TYPE_Component)) ++iCount;
    return pObj;
}

// Callers that want just the object get the view of the get accessor; the count is thrown away.
JnObj* RyIntProperty::get_ReferencedObj()
{
    int iCount = 0;
    return get_ReferencedObj(ePropGet, iCount);
}

// Adds a level for a SAFEARRAY to the count of the accessor. A plain get that starts at 1 gives 2
// if its type is a SAFEARRAY.
int RyIntProperty::get_IndirectionCount(int iKind)
{
    int iCount = 0;
    JnObj* pReferenced = get_ReferencedObj(iKind, iCount);
    if (fIsOfType(pReferenced, pk_TYPE_Field)) {
        // The wrapper is created for this question alone, so the unique_ptr deletes it. The cast
        // gives null for a null wrapper or one that is no field, and the count then stays.
        std::unique_ptr<RyCMObjectBase> pWrapper(RyComponentManager::GetComponentObject(pReferenced));
        auto* pField = dynamic_cast<RyCMFldbase*>(pWrapper.get());
        if (pField && pField->get_IsSafeArray()) ++iCount;
    } else if (get_IsSafeArray()) {
        ++iCount;
    }
    return iCount;
}

// Property accessors are functions in the type library, so iFunc is a function index and the
// function data is fetched. Without a base triple there is nowhere to store it, and the HRESULT
// goes back unchanged.
HRESULT RyIntProperty::put_CustData(UINT iFunc, ITypeInfo* pInfo)
{
    return ReadCustData(
        pInfo, [iFunc](ITypeInfo2& info, CUSTDATA* pData) { return info.GetAllFuncCustData(iFunc, pData); },
        [this](CUSTDATA& data, HRESULT hr) {
            return GetBaseTriple()
                       ? PutCustData(data, pk_VERB_TrpPrpCustDataUUIDVal, GetBaseObj(), GetBaseTriple(), nullptr)
                       : hr;
        });
}

int32_t RyIntProperty::get_CustDataList(JnContainer<GUID>& out)
{
    return GetCollection(GetBaseTriple(), pk_VERB_TrpPrpCustDataUUIDVal, out, 0);
}

RyString RyIntProperty::get_CustData(const GUID& guid)
{
    return GetCustData(GetBaseTriple(), pk_VERB_TrpPrpCustDataUUIDVal, guid);
}

// Methods.

RyIntMethod::RyIntMethod(RyComponentManager* pManager, const RyString& strName, RyInterface* pInterface)
    : RyCMObjectBase(pManager, strName, pk_TYPE_Function, pInterface ? pInterface->GetBaseObj() : nullptr),
      m_pInterface(pInterface)
{
}

// Wraps an existing function and finds the interface wrapper by walking up the scopes: function,
// interface, package. On an early return m_pInterface keeps its initial value, so users of it must
// allow for a method without an interface.
RyIntMethod::RyIntMethod(RyComponentManager* pManager, JnObj* pFunction) : RyCMObjectBase(pManager, pFunction)
{
    JnObj* pInterface = pFunction ? pFunction->pobjGetScope() : nullptr;
    JnObj* pPackage = pInterface ? pInterface->pobjGetScope() : nullptr;
    // A method of a component has no interface to be had.
    if (!pManager || !fIsOfType(pInterface, pk_TYPE_Interface) || !pPackage) return;
    RyString strPackage(pPackage->pszGetName());
    RyPackage* pWrapper = pManager->get_ExistingPackage(strPackage, pPackage->pobjGetScope());
    // An existing package wrapper is preferred, so that methods of one package share it; a new one
    // is made only when the manager has none.
    if (!pWrapper) pWrapper = pManager->get_newPackage(strPackage, pPackage->pobjGetScope());
    if (!pWrapper) return;
    // Interfaces are looked up in the package by original name, which can differ from the name of
    // the object in the model.
    RyString strInterface = RyComponentManager::GetOriginalName(pInterface);
    m_pInterface = pWrapper->get_Interface(strInterface);
    if (!m_pInterface) m_pInterface = pWrapper->get_newInterface(strInterface);
}

// Deletes the parameters made by get_newParm, so pointers to them end with the method. The
// interface wrapper is left alone, as it belongs to the package or the caller.
RyIntMethod::~RyIntMethod() { m_parms.FlushData(); }

JnTriple* RyIntMethod::GetBaseTriple()
{
    if (!m_pBaseTriple) m_pBaseTriple = pkMemberTriple(GetBaseObj(), pk_VERB_IntMethodFnc);
    return m_pBaseTriple;
}

RyString RyIntMethod::get_HelpContext() { return HelpContextOn(*this, GetBaseTriple(), pk_VERB_TrpFncHelpContextNbr); }

JnQryTrp* RyIntMethod::put_HelpContext(const RyString& str)
{
    return PutTextOn(*this, GetBaseTriple(), pk_VERB_TrpFncHelpContextNbr, str);
}

RyString RyIntMethod::get_HelpFile() { return GetPackageHelpFile(); }

// As for properties, the flags below describe the method within its interface and live on the base
// triple, so the method must be linked before PutBool can store any.
int RyIntMethod::GetBool(JnVerb* pVerb) { return GetBoolProperty(GetBaseTriple(), pVerb); }

JnQryTrp* RyIntMethod::PutBool(int f, JnVerb* pVerb) { return PutBoolOn(*this, GetBaseTriple(), pVerb, f); }

int RyIntMethod::get_Bindable() { return GetBool(pk_VERB_TrpFncBindSys); }
JnQryTrp* RyIntMethod::put_Bindable(int f) { return PutBool(f, pk_VERB_TrpFncBindSys); }
int RyIntMethod::get_DefaultBind() { return GetBool(pk_VERB_TrpFncDefaultBindSys); }
JnQryTrp* RyIntMethod::put_DefaultBind(int f) { return PutBool(f, pk_VERB_TrpFncDefaultBindSys); }
int RyIntMethod::get_DefaultCollelem() { return GetBool(pk_VERB_TrpFncDefaultCollelemSys); }
JnQryTrp* RyIntMethod::put_DefaultCollelem(int f) { return PutBool(f, pk_VERB_TrpFncDefaultCollelemSys); }
int RyIntMethod::get_DisplayBind() { return GetBool(pk_VERB_TrpFncDisplayBindSys); }
JnQryTrp* RyIntMethod::put_DisplayBind(int f) { return PutBool(f, pk_VERB_TrpFncDisplayBindSys); }
int RyIntMethod::get_Hidden() { return GetBool(pk_VERB_TrpFncHiddenSys); }
JnQryTrp* RyIntMethod::put_Hidden(int f) { return PutBool(f, pk_VERB_TrpFncHiddenSys); }
int RyIntMethod::get_ImmediateBind() { return GetBool(pk_VERB_TrpFncImmediateBindSys); }
JnQryTrp* RyIntMethod::put_ImmediateBind(int f) { return PutBool(f, pk_VERB_TrpFncImmediateBindSys); }
int RyIntMethod::get_NonBrowsable() { return GetBool(pk_VERB_TrpFncNonBrowsableSys); }
JnQryTrp* RyIntMethod::put_NonBrowsable(int f) { return PutBool(f, pk_VERB_TrpFncNonBrowsableSys); }
int RyIntMethod::get_Replaceable() { return GetBool(pk_VERB_TrpFncReplaceableSys); }
JnQryTrp* RyIntMethod::put_Replaceable(int f) { return PutBool(f, pk_VERB_TrpFncReplaceableSys); }
int RyIntMethod::get_RequestEdit() { return GetBool(pk_VERB_TrpFncRequestEditSys); }
JnQryTrp* RyIntMethod::put_RequestEdit(int f) { return PutBool(f, pk_VERB_TrpFncRequestEditSys); }
int RyIntMethod::get_Restricted() { return GetBool(pk_VERB_TrpFncRestrictedSys); }
JnQryTrp* RyIntMethod::put_Restricted(int f) { return PutBool(f, pk_VERB_TrpFncRestrictedSys); }
int RyIntMethod::get_SourceSys() { return GetBool(pk_VERB_TrpFncSourceSys); }
JnQryTrp* RyIntMethod::put_SourceSys(int f) { return PutBool(f, pk_VERB_TrpFncSourceSys); }
int RyIntMethod::get_UIDefault() { return GetBool(pk_VERB_TrpFncUIDefaultSys); }
JnQryTrp* RyIntMethod::put_UIDefault(int f) { return PutBool(f, pk_VERB_TrpFncUIDefaultSys); }

// Kept on the function itself and not on the base triple, so it is readable even while the method
// is not linked to an interface.
int RyIntMethod::get_PropertySys() { return GetBoolProperty(GetBaseObj(), pk_VERB_FncPropertySys); }

JnQryTrp* RyIntMethod::put_PropertySys(int f) { return CreateBoolTriple(f, pk_VERB_FncPropertySys, nullptr); }

RyString RyIntMethod::get_CallType()
{
    RyString str = GetTextProperty(GetBaseTriple(), pk_VERB_TrpFncCallingSys);
    // Without a stored convention the default of the verb is returned, so a caller can't tell a
    // default from an explicit value. get_FuncKind has no such fallback and can return empty text.
    if (str.IsEmpty()) RyComponentManager::get_DefaultSysValue(pk_VERB_TrpFncCallingSys, str);
    return str;
}

JnQryTrp* RyIntMethod::put_CallType(CALLCONV eCall)
{
    return PutChoice(*this, kCallTypes, eCall, pk_VERB_TrpFncCallingSys, GetBaseTriple());
}

RyString RyIntMethod::get_FuncKind() { return GetTextProperty(GetBaseTriple(), pk_VERB_TrpFncKindSys); }

JnQryTrp* RyIntMethod::put_FuncKind(FUNCKIND eKind)
{
    return PutChoice(*this, kFuncKinds, eKind, pk_VERB_TrpFncKindSys, GetBaseTriple());
}

int32_t RyIntMethod::get_DispatchId() { return DispatchIdOn(*this, GetBaseTriple(), pk_VERB_TrpFncDispatchIdNbr); }

JnQryTrp* RyIntMethod::put_DispatchId(int32_t lId)
{
    return PutDispatchId(*this, GetBaseTriple(), pk_VERB_TrpFncDispatchIdNbr, lId);
}

// Another value of the function itself, not of its place in an interface; put_MaxRet writes it
// there as decimal text.
RyString RyIntMethod::get_MaxRet() { return GetTextProperty(GetBaseObj(), pk_VERB_FncMaxRetNbr); }

JnQryTrp* RyIntMethod::put_MaxRet(int n)
{
    RyString str;
    str.Format("%d", n);
    return CreateTriple(str, pk_VERB_FncMaxRetNbr);
}

JnObj* RyIntMethod::get_VoidFld() { return GetTripleTarget(GetBaseObj(), pk_VERB_FncVoidFld); }

// Links the function to the system field for VT_VOID; get_VoidFld follows that link and gives null
// while it is missing.
JnQryTrp* RyIntMethod::put_VoidFld()
{
    JnObj* pVoid = RyComponentManager::GetSysField(VT_VOID, nullptr);
    return pVoid ? CreateTriple(GetBaseObj(), pk_VERB_FncVoidFld, pVoid) : nullptr;
}

int32_t RyIntMethod::get_CustDataList(JnContainer<GUID>& out)
{
    return GetCollection(GetBaseTriple(), pk_VERB_TrpFncCustDataUUIDVal, out, 0);
}

RyString RyIntMethod::get_CustData(const GUID& guid)
{
    return GetCustData(GetBaseTriple(), pk_VERB_TrpFncCustDataUUIDVal, guid);
}

// Stores one item in three steps: a value object named after the GUID under the function, a triple
// from the base triple to it, then the text. The result is 0 even when a step failed and nothing
// was stored.
int32_t RyIntMethod::put_CustData(const GUID& guid, const RyString& str)
{
    RyString strKey = RyCOMImport::FormatGUIDAsString(guid, kGuidNameForm);
    JnObj* pValue = GetObjectA(strKey, pk_TYPE_Value, GetBaseObj(), 1, pk_VERB_FncValueVal);
    JnTriple* pTriple = GetBaseTriple();
    // The text is written only once the link exists, since get_CustData starts from the base
    // triple and could not reach an unlinked value.
    if (pValue && pTriple && CreateTriple(pTriple, pk_VERB_TrpFncCustDataUUIDVal, pValue)) put_Value(pValue, str);
    return 0;
}

HRESULT RyIntMethod::put_CustData(UINT iFunc, ITypeInfo* pInfo)
{
    return ReadCustData(
        pInfo, [iFunc](ITypeInfo2& info, CUSTDATA* pData) { return info.GetAllFuncCustData(iFunc, pData); },
        [this](CUSTDATA& data, HRESULT hr) {
            return GetBaseTriple() ? PutCustData(data, pk_VERB_TrpFncCustDataUUIDVal, GetBaseObj(), GetBaseTriple(),
                                                 pk_VERB_FncValueVal)
                                   : hr;
        });
}

// Positions start at 0 and count within one kind: the first output parameter is 0 even if inputs
// precede it. The wrapper is new and not added to m_parms, so the caller deletes it. A kind below
// eInput or a position past the end gives null.
RyIntMethodParm* RyIntMethod::get_Parm(int iKind, int iPos)
{
    JnVerb* pVerb = iKind >= RyIntMethodParm::eInput ? RyIntMethodParm::pkVerbOfKind(iKind) : nullptr;
    JnContainer<JnObj> targets;
    if (!pVerb || iPos < 0 || !GetTripleTargets(GetBaseObj(), pVerb, targets, nullptr, nullptr)) return nullptr;
    int i = 0;
    for (JnObj* p : targets)
        if (i++ == iPos) return new RyIntMethodParm(GetManager(), pVerb, p);
    return nullptr;
}

// Collects all parameters of the kind and picks the first whose name matches exactly, case
// included.
RyIntMethodParm* RyIntMethod::get_Parm(int iKind, const RyString& strName)
{
    JnContainer<RyIntMethodParm> parms;
    int32_t iStatus = get_Parms(iKind, parms);
    // Both 0 and 1 count as usable results of get_Parms. For other statuses, such as 3 for a kind
    // without a verb, wrappers already collected are deleted so they don't leak.
    if (iStatus != 0 && iStatus != 1) {
        parms.FlushData();
        return nullptr;
    }
    return RyTakeFirst(parms, [&](RyIntMethodParm* p) { return std::strcmp(p->pszName(), strName) == 0; });
}

int32_t RyIntMethod::get_ParmCount(int iKind)
{
    // Sums the counts of the single kinds, so a field linked under two kinds is counted twice.
    // get_Parms takes a different way for eAll, through the general field links.
    if (iKind == RyIntMethodParm::eAll) {
        int32_t n = 0;
        for (int i = RyIntMethodParm::eInput; i <= RyIntMethodParm::eReturn; ++i) n += get_ParmCount(i);
        return n;
    }
    JnVerb* pVerb = iKind >= RyIntMethodParm::eInput ? RyIntMethodParm::pkVerbOfKind(iKind) : nullptr;
    return pVerb ? GetCollectionCount(GetBaseObj(), pVerb, nullptr, nullptr, 1) : 0;
}

// Fills the container with new wrappers that the caller has to delete. For eAll it takes the
// general field links, less the fields that are also linked as locals, and returns 0 whatever was
// found.
int32_t RyIntMethod::get_Parms(int iKind, JnContainer<RyIntMethodParm>& out)
{
    if (iKind == RyIntMethodParm::eAll) {
        GetCollection(GetBaseObj(), pk_VERB_FncFieldFld, out, 1);
        // The locals are gathered in a second list first, so that the container is not changed
        // while it is being walked.
        JnContainer<RyIntMethodParm> locals;
        for (RyIntMethodParm* p : out)
            if (p && GetTriple(GetBaseObj(), pk_VERB_FncLocalFld, p->GetBaseObj(), 0)) locals.AddToTail(p);
        for (RyIntMethodParm* p : locals) out.Remove(p);
        // Deleted only after they have been taken out of the caller's container, which would
        // otherwise hold dangling pointers.
        locals.FlushData();
        return 0;
    }
    JnVerb* pVerb = iKind >= RyIntMethodParm::eInput ? RyIntMethodParm::pkVerbOfKind(iKind) : nullptr;
    if (!pVerb) return 3;
    return GetCollection(GetBaseObj(), pVerb, out, 1);
}

// Creates the field under the function, then links it twice: generally through put_Field and by
// kind through put_Parm. The method owns the wrapper, so the caller must not delete it.
RyIntMethodParm* RyIntMethod::get_newParm(int iKind, const RyString& strName)
{
    if (!GetBaseObj()) return nullptr;
    auto* pParm = new RyIntMethodParm(GetManager(), strName, iKind, this);
    // Without an object there is nothing to link; the wrapper is not in m_parms yet, so it has to
    // be deleted here.
    if (!pParm->GetBaseObj()) {
        delete pParm;
        return nullptr;
    }
    m_parms.AddToTail(pParm);
    put_Field(pParm);
    // The base triple of the parameter can be found from here on, so attributes such as
    // put_Optional work on the returned wrapper.
    put_Parm(pParm);
    return pParm;
}

// Creates the link that GetBaseTriple of the parameter looks for. A null parameter or a kind below
// eInput creates nothing.
JnQryTrp* RyIntMethod::put_Parm(RyIntMethodParm* pParm)
{
    JnVerb* pVerb = pParm && pParm->GetType() >= RyIntMethodParm::eInput
                        ? RyIntMethodParm::pkVerbOfKind(pParm->GetType())
                        : nullptr;
    return pVerb ? CreateTriple(GetBaseObj(), pVerb, pParm->GetBaseObj()) : nullptr;
}

// The general link is the one get_Parms follows for eAll; a parameter linked by kind alone would
// be missing from that list.
JnQryTrp* RyIntMethod::put_Field(RyIntMethodParm* pParm)
{
    return pParm ? CreateTriple(GetBaseObj(), pk_VERB_FncFieldFld, pParm->GetBaseObj()) : nullptr;
}
