// The import of an interface's members: functions as methods with parameters, accessors
// and dispatch variables as properties, accessors that take more than the value as methods.
#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rymember.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"

#include "platform/ryutil/rypump.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

namespace {
// Turns the functions and variables of one type into methods, parameters and properties of an
// interface object. ForEachFunc walks the functions; plain ones go to AddCOMMethod, accessors
// either to AddCOMProperty or, with more than a value to carry, to AddCOMPropertyNParam, which
// makes get_, put_ and putref_ methods. Members found in a base interface are left out, so the
// bases must be linked beforehand. On a repeated import, TripleNotes tells which links were made
// or met again, and the rest are removed if the whole interface could be read.
constexpr int kPump = 64;

// The interface's type attributes, released with the holder.
struct Attr {
    ITypeInfo* pInfo;
    TYPEATTR* p = nullptr;
    // Must stay declared after p: members are initialised in order of declaration, and GetTypeAttr
    // writes into p here. Declared earlier, hr would be filled first and p then reset to null,
    // losing the attributes.
    HRESULT hr;
    // The type info is called at once, so it must not be null. No reference is taken, and it has
    // to outlive the holder.
    explicit Attr(ITypeInfo* pI) : pInfo(pI), hr(pI->GetTypeAttr(&p)) {}
    Attr(const Attr&) = delete;
    Attr& operator=(const Attr&) = delete;
    ~Attr()
    {
        if (p) pInfo->ReleaseTypeAttr(p);
    }
};

// Each function description of the interface, released after use.
template <class F> HRESULT ForEachFunc(ITypeInfo* pInfo, F fEach)
{
    Attr attr(pInfo);
    if (FAILED(attr.hr)) return attr.hr;
    HRESULT hr = 0;
    // A failing callback does not stop the walk, so one bad function does not cost the others; the
    // result is that of the last function visited.
    for (UINT i = 0; i < attr.p->cFuncs; ++i) {
        PumpMsgs(kPump);
        FUNCDESC* pFunc = nullptr;
        if (FAILED(pInfo->GetFuncDesc(i, &pFunc))) continue;
        // The description is released right after the call, so the callback must not keep the
        // pointer. The index goes along because custom data is addressed by a function's position
        // in the type.
        hr = fEach(pFunc, static_cast<int>(i));
        pInfo->ReleaseFuncDesc(pFunc);
    }
    return hr;
}

// The stored triples that give a field its type.
std::vector<JnTriple*> TypeTriples(JnObj* pField)
{
    std::vector<JnTriple*> triples;
    // A null field gives an empty list. The result is a snapshot, which lets the caller remove
    // triples without disturbing a walk along the chain.
    for (JnTriple* t = pField ? pField->pkGetTriples() : nullptr; t; t = t->pkNext()) {
        JnVerb* pVerb = t->pkGetVerb();
        if (t->fIsStored() && (pVerb == pk_VERB_FldIsFld || pVerb == pk_VERB_FldReferenceFld ||
                               pVerb == pk_VERB_FldReferenceInt || pVerb == pk_VERB_FldReferenceCom))
            triples.push_back(t);
    }
    return triples;
}

bool fIsAccessorOfMethods(const FUNCDESC* pFunc)
{
    // HRESULT get_Name(BSTR*) has one parameter and stays a property. HRESULT get_Item(long,
    // VARIANT*) has two and becomes methods, and so does an accessor that returns its value
    // directly, such as a BSTR result.
    return pFunc->cParams > 1 || pFunc->elemdescFunc.tdesc.vt != VT_HRESULT;
}
} // namespace

void RyCOMImport::PutElementType(RyCMFldbase* pField, InfoPtr& pInfo, ELEMDESC* pElem, int fParameter)
{
    VARTYPE vt = pElem->tdesc.vt;
    // For a parameter the flag bits are masked off before the array tests: VT_BYREF |
    // VT_SAFEARRAY, 0x401B, becomes 0x1B and is handled as a safe array. For a variable the
    // unmasked value is compared.
    VARTYPE vtArray = fParameter ? static_cast<VARTYPE>(vt & VT_TYPEMASK) : vt;
    if (vt == VT_USERDEFINED)
        pField->put_FldIsFld(TYPEDESCtoString(pInfo, &pElem->tdesc));
    else if (vtArray == VT_CARRAY)
        pField->put_Array(pInfo, pElem);
    else if (vtArray == VT_SAFEARRAY)
        pField->put_SafeArray(pInfo, pElem);
    else
        pField->put_Type(vt);
    // These kinds need the reference to their target in addition to the type put above, so this is
    // a second step and not another branch.
    if (vt == VT_DISPATCH || vt == VT_UNKNOWN || vt == VT_PTR) pField->put_ReferenceSys(pInfo, &pElem->tdesc, 0);
}

HRESULT RyCOMImport::AddCOMFunctions(InfoPtr& pInfo, RyInterface* pInterface, int& iMethods, int& iProperties)
{
    return ForEachFunc(pInfo, [&](FUNCDESC* pFunc, int i) {
        if (pFunc->invkind == INVOKE_FUNC) {
            // Counted before the import, so the totals cover functions met, including those then
            // left out as inherited or restricted.
            ++iMethods;
            return AddCOMMethod(pInfo, pInterface, pFunc, i);
        }
        if (fIsAccessorOfMethods(pFunc)) {
            iMethods += 2;
            return AddCOMPropertyNParam(pInfo, pInterface, pFunc, i);
        }
        ++iProperties;
        return AddCOMProperty(pInfo, pInterface, pFunc, i);
    });
}

HRESULT RyCOMImport::AddCOMDispFunctions(InfoPtr& pInfo, RyInterface* pInterface, int& iMethods, int&)
{
    // The return type is spelled out because the plain 0 is an int and the other return an
    // HRESULT, which deduction would reject.
    return ForEachFunc(pInfo, [&](FUNCDESC* pFunc, int i) -> HRESULT {
        if (pFunc->invkind != INVOKE_FUNC) return 0;
        ++iMethods;
        return AddCOMMethod(pInfo, pInterface, pFunc, i);
    });
}

HRESULT RyCOMImport::AddCOMDispFuncProperties(InfoPtr& pInfo, RyInterface* pInterface, int& iMethods, int& iProperties)
{
    return ForEachFunc(pInfo, [&](FUNCDESC* pFunc, int i) -> HRESULT {
        // The counterpart of AddCOMDispFunctions: together the two passes visit each function and
        // handle it once.
        if (pFunc->invkind == INVOKE_FUNC) return 0;
        if (fIsAccessorOfMethods(pFunc)) {
            iMethods += 2;
            return AddCOMPropertyNParam(pInfo, pInterface, pFunc, i);
        }
        ++iProperties;
        return AddCOMProperty(pInfo, pInterface, pFunc, i);
    });
}

HRESULT RyCOMImport::AddCOMProperties(InfoPtr& pInfo, RyInterface* pInterface, int&, int& iProperties)
{
    Attr attr(pInfo);
    if (FAILED(attr.hr)) return attr.hr;
    HRESULT hr = 0;
    for (UINT i = 0; i < attr.p->cVars; ++i) {
        PumpMsgs(kPump);
        VARDESC* pVar = nullptr;
        if (FAILED(pInfo->GetVarDesc(i, &pVar))) continue;
        // Constants and other kinds of variables are passed over, as are restricted ones; what
        // remains is reached through Invoke and becomes a property.
        if (pVar->varkind == VAR_DISPATCH && !(pVar->wVarFlags & VARFLAG_FRESTRICTED)) {
            ++iProperties;
            hr = AddCOMProperty(pInfo, pInterface, pVar, static_cast<int>(i));
        }
        pInfo->ReleaseVarDesc(pVar);
    }
    return hr;
}

int RyCOMImport::IsFunctionInherited(RyInterface* pInterface, const RyString& strName)
{
    // Each interface once, so that interfaces extending each other end.
    std::vector<JnObj*> seen;
    // A lambda cannot name itself, so it is handed in as self. The search goes depth first through
    // the bases and does not look at the starting interface's own members.
    auto inherited = [&](auto& self, RyInterface* pI) -> bool {
        JnContainer<RyInterface> bases;
        pI->get_ExtendsInts(bases);
        bool fFound = false;
        for (RyInterface* pBase : bases) {
            // After a find the loop runs out without further lookups instead of returning, so that
            // FlushData below is reached on this path too.
            if (fFound || !pBase) continue;
            JnObj* pObj = pBase->GetBaseObj();
            // Compares the underlying objects, not the wrappers, since one interface can be
            // reached through different wrappers.
            if (std::find(seen.begin(), seen.end(), pObj) != seen.end()) continue;
            seen.push_back(pObj);
            // Both lookups hand over a wrapper that is freed here. The property is asked for only
            // when there is no method of that name.
            std::unique_ptr<RyIntMethod> pMethod(pBase->get_Method(strName));
            std::unique_ptr<RyIntProperty> pProperty(pMethod ? nullptr : pBase->get_Property(strName));
            fFound = pMethod || pProperty || self(self, pBase);
        }
        bases.FlushData();
        return fFound;
    };
    if (!pInterface) return 0;
    // The start counts as seen. With A extending B and B extending A, the search visits B, meets A
    // again and ends, and A's own members are not taken for inherited ones.
    seen.push_back(pInterface->GetBaseObj());
    return inherited(inherited, pInterface) ? 1 : 0;
}

HRESULT RyCOMImport::AddCOMMethod(InfoPtr& pInfo, RyInterface* pInterface, FUNCDESC* pFunc, int iIndex)
{
    RyString strName;
    HRESULT hr = GetDocumentation(pInfo, pFunc->memid, &strName, nullptr, nullptr, nullptr);
    if (FAILED(hr)) return hr;
    strName = Renamed(pInterface, strName);
    // The answer rests on the bases linked so far and the members they hold at this moment. An
    // inherited function is left to its base and not repeated here.
    if (IsFunctionInherited(pInterface, strName)) return 0;
    RyIntMethod* pMethod = AddCOMMethodCommon(pInfo, pInterface, strName, pFunc, iIndex, 0);
    if (!pMethod) return 0;
    return AddCOMMethodFields(pInfo, pMethod, pFunc, iIndex, true);
}

HRESULT RyCOMImport::AddCOMMethodFields(InfoPtr& pInfo, RyIntMethod* pMethod, FUNCDESC* pFunc, int iIndex,
                                        bool fReturnFirst)
{
    // Has to exist before the return field and the parameters are made: it records the triples
    // they make or meet, and what is missing from it counts as left over.
    RyCMObjectBase::TripleNotes notes;
    bool fWhole = false;
    if (fReturnFirst) AddCOMMethodCommonReturn(pInfo, pFunc, pMethod);
    HRESULT hr = AddCOMParameters(pInfo, pMethod, pFunc, iIndex, &fWhole);
    if (!fReturnFirst) AddCOMMethodCommonReturn(pInfo, pFunc, pMethod);
    JnObj* pObj = pMethod->GetBaseObj();
    // Removal needs a complete picture: every parameter made, every member of the interface
    // readable. Otherwise a field missing through a failed read would look like one the library
    // dropped.
    if (!fWhole || !m_fInterfaceWhole || !pObj) return hr;
    // The method's triples to its own fields that this import did not make or meet again go; the
    // fields stay scoped by the method, unlinked, as members the library no longer declares do.
    // Local fields are the user's, not the library's.
    std::unordered_set<const JnObj*> locals;
    for (JnTriple* t = pObj->pkGetTriples(); t; t = t->pkNext())
        if (t->pkGetVerb() == pk_VERB_FncLocalFld) locals.insert(t->pobjGetTarget());
    // Collected first and removed afterwards, because removing a triple during the walk would pull
    // the chain from under pkNext.
    std::vector<JnTriple*> doomed;
    for (JnTriple* t = pObj->pkGetTriples(); t; t = t->pkNext()) {
        JnVerb* pVerb = t->pkGetVerb();
        JnObj* pField = t->pobjGetTarget();
        // Say a method had the parameters a and b and the library now declares only a. The triple
        // to a is met again and noted, the one to b is not, so b is unlinked. Fields scoped
        // elsewhere are left alone.
        if ((pVerb == pk_VERB_FncFieldFld || pVerb == pk_VERB_FncInputFld || pVerb == pk_VERB_FncOutputFld ||
             pVerb == pk_VERB_FncDualFld || pVerb == pk_VERB_FncReturnsFld) &&
            t->fIsStored() && t->fIsVisible(0, nullptr) && pField && pField->pobjGetScope() == pObj &&
            !locals.count(pField) && !notes.fNoted(t))
            doomed.push_back(t);
    }
    for (JnTriple* t : doomed) t->pkRemoveTriple();
    return hr;
}

RyIntMethod* RyCOMImport::AddCOMMethodCommon(InfoPtr& pInfo, RyInterface* pInterface, const RyString& strName,
                                             FUNCDESC* pFunc, int iIndex, int fAccessor)
{
    // A restricted function gives no method; callers take the null as a reason to move on, not as
    // an error.
    if (pFunc->wFuncFlags & FUNCFLAG_FRESTRICTED) return nullptr;
    RyString strHelpString, strHelpContext;
    if (FAILED(GetDocumentation(pInfo, pFunc->memid, nullptr, &strHelpString, &strHelpContext, nullptr)))
        return nullptr;
    // A method's own name has passed the rules in AddCOMMethod; an accessor's name passes them here.
    RyIntMethod* pMethod = pInterface->get_newMethod(fAccessor ? Renamed(pInterface, strName) : strName);
    if (!pMethod) return nullptr;
    WORD w = pFunc->wFuncFlags;
    pMethod->put_Restricted(w & FUNCFLAG_FRESTRICTED);
    pMethod->put_Hidden(w & FUNCFLAG_FHIDDEN);
    pMethod->put_Bindable(w & FUNCFLAG_FBINDABLE);
    pMethod->put_Replaceable(w & FUNCFLAG_FREPLACEABLE);
    pMethod->put_DefaultCollelem(w & FUNCFLAG_FDEFAULTCOLLELEM);
    pMethod->put_UIDefault(w & FUNCFLAG_FUIDEFAULT);
    pMethod->put_DefaultBind(w & FUNCFLAG_FDEFAULTBIND);
    pMethod->put_ImmediateBind(w & FUNCFLAG_FIMMEDIATEBIND);
    // These two flags are carried over for accessor methods alone.
    if (fAccessor) {
        pMethod->put_NonBrowsable(w & FUNCFLAG_FNONBROWSABLE);
        pMethod->put_DisplayBind(w & FUNCFLAG_FDISPLAYBIND);
    }
    pMethod->put_SourceSys(w & FUNCFLAG_FSOURCE);
    pMethod->put_HelpString(strHelpString);
    pMethod->put_HelpContext(strHelpContext);
    pMethod->put_FuncKind(pFunc->funckind);
    pMethod->put_MaxRet(pFunc->cScodes);
    // In an interface without dispatch the member id is not something Invoke can be called with,
    // so it is not stored.
    if (pInterface->GetDispatch()) pMethod->put_DispatchId(pFunc->memid);
    pMethod->put_CallType(pFunc->callconv);
    pMethod->put_CustData(static_cast<UINT>(iIndex), pInfo);
    return pMethod;
}

RyIntMethodParm* RyCOMImport::AddCOMMethodCommonReturn(InfoPtr& pInfo, FUNCDESC* pFunc, RyIntMethod* pMethod)
{
    VARTYPE vt = pFunc->elemdescFunc.tdesc.vt;
    // A void result is recorded as such, while an HRESULT result adds no field. Any other result
    // becomes a return field.
    if (vt == VT_VOID) {
        pMethod->put_VoidFld();
        return nullptr;
    }
    if (vt == VT_HRESULT) return nullptr;
    // The pointers are followed for the name alone. For a BSTR* result the name is CP plus the
    // type string of BSTR, but the field's type is put from the full description, pointer
    // included. A user-defined result is named plain CP.
    TYPEDESC* pBase = &pFunc->elemdescFunc.tdesc;
    while (pBase->vt == VT_PTR && pBase->lptdesc) pBase = pBase->lptdesc;
    RyString strName = "CP";
    if (pBase->vt != VT_USERDEFINED) strName += GetComTypeString(pBase->vt);
    RyIntMethodParm* pReturn = pMethod->get_newParm(RyIntMethodParm::eReturn, strName);
    if (!pReturn) return nullptr;
    pReturn->put_ReturnType(1);
    PutElementType(pReturn, pInfo, &pFunc->elemdescFunc, 1);
    return pReturn;
}

HRESULT RyCOMImport::AddCOMParameters(InfoPtr& pInfo, RyIntMethod* pMethod, FUNCDESC* pFunc, int iIndex, bool* pfWhole)
{
    if (pfWhole) *pfWhole = false;
    // GetNames returns the function's own name first and then the parameters, so cParams + 1
    // entries are needed; one more is spare.
    UINT nMax = static_cast<UINT>(pFunc->cParams) + 2;
    std::vector<BSTR> names(nMax, nullptr);
    UINT nNames = 0;
    HRESULT hr = pInfo->GetNames(pFunc->memid, names.data(), nMax, &nNames);
    if (FAILED(hr)) return hr;
    std::vector<RyString> texts;
    for (UINT i = 0; i < nNames; ++i) {
        texts.push_back(RyString(RyCp1252FromOle(names[i]).c_str()));
        // GetNames hands over the strings, so each is freed once its text has been converted.
        SysFreeString(names[i]);
    }
    // The value parameter of a put accessor has no name in a type library. A put with two
    // parameters gives the names Item and index, that is 2 < 3, so rhs is added for the second
    // parameter. Just one name is filled in.
    if (texts.size() < static_cast<size_t>(pFunc->cParams) + 1) texts.push_back(RyString("rhs"));
    bool fWhole = true;
    for (SHORT i = 0; i < pFunc->cParams; ++i) {
        PumpMsgs(kPump);
        ELEMDESC* pElem = &pFunc->lprgelemdescParam[i];
        WORD wFlags = pElem->paramdesc.wParamFlags;
        RyString strName = static_cast<size_t>(i) + 1 < texts.size() ? texts[static_cast<size_t>(i) + 1] : RyString();
        // Parameters still without a name are numbered from 1 until the method has no field of
        // that name. With two parameters and no names returned, the first is rhs and the second
        // unnamedParam1.
        for (int32_t n = 1; strName.IsEmpty(); ++n) {
            RyString strTry;
            strTry.Format("unnamedParam%ld", static_cast<long>(n));
            if (!RyComponentManager::FindObject(pk_TYPE_Field, strTry, pMethod->GetBaseObj())) strName = strTry;
        }
        // The order of the tests matters: a retval parameter also carries the out flag and must be
        // caught first. Flags 8 | 2 give eReturn, 1 | 2 eDual, 2 eOutput, and 0, with no direction
        // at all, eInput.
        int iKind = (wFlags & PARAMFLAG_FRETVAL)                             ? RyIntMethodParm::eReturn
                    : (wFlags & PARAMFLAG_FIN) && (wFlags & PARAMFLAG_FOUT)  ? RyIntMethodParm::eDual
                    : (wFlags & PARAMFLAG_FIN) || !(wFlags & PARAMFLAG_FOUT) ? RyIntMethodParm::eInput
                                                                             : RyIntMethodParm::eOutput;
        RyIntMethodParm* pParm = pMethod->get_newParm(iKind, strName);
        PumpMsgs(kPump);
        if (!pParm) {
            // One parameter that could not be made keeps the caller from removing any old field of
            // this method.
            fWhole = false;
            continue;
        }
        // The extended description is there only when the flag is set, and the pointer is tested
        // as well before it is followed.
        if ((wFlags & PARAMFLAG_FHASDEFAULT) && pElem->paramdesc.pparamdescex)
            pParm->put_DefaultVal(&pElem->paramdesc.pparamdescex->varDefaultValue);
        // An index of -1 stands for a function without a position in the type, for which no custom
        // data can be looked up.
        if (iIndex != -1) pParm->put_CustData(static_cast<UINT>(iIndex), static_cast<UINT>(i), pInfo);
        pParm->put_LocaleID(wFlags & PARAMFLAG_FLCID);
        if (wFlags & PARAMFLAG_FOPT) pParm->put_Optional(1);
        // Imported again, a parameter whose type changed loses the type it had, and is given the
        // new one once the old is gone (a field takes one type).
        const std::vector<JnTriple*> before = TypeTriples(pParm->GetBaseObj());
        bool fStale = false;
        {
            // Limited to this block, so that it records just the triples of this one type.
            RyCMObjectBase::TripleNotes notes;
            PutElementType(pParm, pInfo, pElem, 1);
            // Removal stands to the left of the ||, so it runs for each stale triple; the other
            // way round, the first success would skip the rest. An unchanged type is met again and
            // leaves nothing stale.
            for (JnTriple* t : before)
                if (!notes.fNoted(t)) fStale = t->pkRemoveTriple() || fStale;
        }
        // The first attempt may have been turned down while the old type was in place, so it is
        // repeated.
        if (fStale) PutElementType(pParm, pInfo, pElem, 1);
    }
    if (pfWhole) *pfWhole = fWhole;
    return hr;
}

HRESULT RyCOMImport::AddCOMPropertyNParam(InfoPtr& pInfo, RyInterface* pInterface, FUNCDESC* pFunc, int iIndex)
{
    RyString strName;
    HRESULT hr = GetDocumentation(pInfo, pFunc->memid, &strName, nullptr, nullptr, nullptr);
    if (FAILED(hr)) return hr;
    strName = Renamed(pInterface, strName);
    const struct {
        INVOKEKIND kind;
        const char* pszPrefix;
    } accessors[] = {{INVOKE_PROPERTYGET, "get_"}, {INVOKE_PROPERTYPUT, "put_"}, {INVOKE_PROPERTYPUTREF, "putref_"}};
    // The kinds are tested as bits, one method for each that is set. A get of Item with an index
    // becomes get_Item. A restricted accessor yields no method and the loop moves on.
    for (const auto& a : accessors) {
        if (!(pFunc->invkind & a.kind)) continue;
        // The bare name has been through Renamed already; the prefixed one passes through it again
        // in AddCOMMethodCommon, because 1 is passed for fAccessor.
        RyIntMethod* pMethod = AddCOMMethodCommon(pInfo, pInterface, RyString(a.pszPrefix) + strName, pFunc, iIndex, 1);
        if (!pMethod) continue;
        pMethod->put_RequestEdit(pFunc->wFuncFlags & FUNCFLAG_FREQUESTEDIT);
        pMethod->put_PropertySys(1);
        // The return field comes after the parameters here, whereas AddCOMMethod puts it first.
        AddCOMMethodFields(pInfo, pMethod, pFunc, iIndex, false);
    }
    return hr;
}

namespace {
// The element whose type an accessor property takes: the first parameter (one pointer level
// removed for get and put-by-reference) for dispatch interfaces and functions with
// parameters, else the result. fFromResult tells which; pTested is the type the putref
// rule tests, before any pointer is followed.
ELEMDESC* AccessorElement(RyInterface* pInterface, FUNCDESC* pFunc, ELEMDESC& voidElem, bool& fFromResult,
                          TYPEDESC*& pTested)
{
    // A getter HRESULT get_Name(BSTR*) takes its type from the parameter, since the result is just
    // a status. Only a function without parameters, on an interface without dispatch, uses its
    // result.
    fFromResult = !(pInterface->GetDispatch() || pFunc->cParams > 0);
    if (fFromResult) {
        pTested = &pFunc->elemdescFunc.tdesc;
        return &pFunc->elemdescFunc;
    }
    // A dispatch accessor without parameters counts as void. The element belongs to the caller, so
    // the returned pointer remains valid after this call.
    ELEMDESC* pElem = pFunc->cParams > 0 ? &pFunc->lprgelemdescParam[0] : &voidElem;
    pTested = &pElem->tdesc;
    return pElem;
}

// The type the property takes from its accessor: the element's, with the pointer level of a
// get or put-by-reference parameter removed. Both a new and an existing property use it, so
// the accessors give one type whatever their order.
TYPEDESC* AccessorType(RyInterface* pInterface, FUNCDESC* pFunc, ELEMDESC& voidElem, bool& fFromResult,
                       TYPEDESC*& pTested)
{
    TYPEDESC* pDesc = &AccessorElement(pInterface, pFunc, voidElem, fFromResult, pTested)->tdesc;
    // Just one level goes: a getter's BSTR* gives BSTR and its IFoo** gives IFoo*. A put takes
    // IFoo* as it is, so getter and putter agree on the type.
    if (!fFromResult && (pFunc->invkind & (INVOKE_PROPERTYGET | INVOKE_PROPERTYPUTREF)) && pDesc->vt == VT_PTR &&
        pDesc->lptdesc)
        pDesc = pDesc->lptdesc;
    return pDesc;
}

// The pointer levels above a VARIANT (VARIANT*, the by-reference value of a put), else 0. Such
// a property is a Variant field whose accessor records the levels, as a safe array's does: a
// Variant takes every value, so it is never an object field referring to one.
int VariantLevels(const TYPEDESC* pDesc)
{
    // VARIANT* gives 1 and VARIANT** 2. A plain VARIANT gives 0, as long* does, and is handled as
    // an ordinary type by the callers.
    int nLevels = 0;
    for (; pDesc && pDesc->vt == VT_PTR; pDesc = pDesc->lptdesc) ++nLevels;
    return pDesc && pDesc->vt == VT_VARIANT ? nLevels : 0;
}
} // namespace

void RyCOMImport::SetNewAccessorProperty(InfoPtr& pInfo, RyInterface* pInterface, RyIntProperty* pProperty,
                                         FUNCDESC* pFunc, int iIndex, const RyString& strHelp,
                                         const RyString& strContext, int fReplacing)
{
    int iKind = pFunc->invkind;
    WORD w = pFunc->wFuncFlags;
    // The numbers 2, 4 and 8 equal the INVOKEKIND values of the three accessors.
    if (iKind & INVOKE_PROPERTYGET) pProperty->put_PropGet(2);
    if (iKind & INVOKE_PROPERTYPUT) pProperty->put_PropPut(4);
    if (iKind & INVOKE_PROPERTYPUTREF) pProperty->put_PropPutRef(8);
    pProperty->put_Restricted(w & FUNCFLAG_FRESTRICTED);
    pProperty->put_Hidden(w & FUNCFLAG_FHIDDEN);
    pProperty->put_Bindable(w & FUNCFLAG_FBINDABLE);
    pProperty->put_DefaultBind(w & FUNCFLAG_FDEFAULTBIND);
    pProperty->put_DisplayBind(w & FUNCFLAG_FDISPLAYBIND);
    pProperty->put_ImmediateBind(w & FUNCFLAG_FIMMEDIATEBIND);
    pProperty->put_Replaceable(w & FUNCFLAG_FREPLACEABLE);
    pProperty->put_RequestEdit(w & FUNCFLAG_FREQUESTEDIT);
    pProperty->put_NonBrowsable(w & FUNCFLAG_FNONBROWSABLE);
    pProperty->put_DefaultCollelem(w & FUNCFLAG_FDEFAULTCOLLELEM);
    pProperty->put_UIDefault(w & FUNCFLAG_FUIDEFAULT);
    pProperty->put_SourceSys(w & FUNCFLAG_FSOURCE);
    pProperty->put_HelpString(strHelp);
    pProperty->put_HelpContext(strContext);
    if (pInterface->GetDispatch()) pProperty->put_DispatchId(pFunc->memid);
    pProperty->put_CustData(static_cast<UINT>(iIndex), pInfo);
    PumpMsgs(kPump);

    // Lives in this function because AccessorType may return a pointer into it, which is used
    // until the end.
    ELEMDESC voidElem{};
    voidElem.tdesc.vt = VT_VOID;
    bool fFromResult = false;
    TYPEDESC* pTested = nullptr;
    TYPEDESC* pDesc = AccessorType(pInterface, pFunc, voidElem, fFromResult, pTested);
    if (const int nLevels = VariantLevels(pDesc)) {
        pProperty->put_Type(VT_VARIANT);
        // A single level is what a get or put-by-reference normally has, so it is not recorded. A
        // put of VARIANT* records 1, and a get whose type is still VARIANT** after one level was
        // removed records 2.
        if (!(iKind & (INVOKE_PROPERTYGET | INVOKE_PROPERTYPUTREF)) || nLevels != 1)
            pProperty->put_Offset(static_cast<INVOKEKIND>(iKind), nLevels);
        return;
    }
    VARTYPE vt = pDesc->vt;
    switch (vt) {
    case VT_USERDEFINED: pProperty->put_FldIsFld(TYPEDESCtoString(pInfo, pDesc)); break;
    case VT_CARRAY: pProperty->put_Array(pInfo, pDesc); break;
    case VT_SAFEARRAY: pProperty->put_SafeArray(pInfo, pDesc); break;
    // The accessor kind goes along because get, put and putref of one property may differ in their
    // pointer levels.
    case VT_PTR: pProperty->put_ReferencedType(pInfo, static_cast<INVOKEKIND>(iKind), pDesc); break;
    case VT_DISPATCH:
    case VT_UNKNOWN: pProperty->put_ReferenceSys(pInfo, pDesc, 0); break;
    default: pProperty->put_Type(vt); break;
    }
    if (fFromResult && (vt == VT_USERDEFINED || vt == VT_CARRAY || vt == VT_SAFEARRAY || vt == VT_PTR))
        pProperty->put_Type(vt);

    // The putref rule: a put-by-reference accessor of a type that is no pointer records an
    // indirection offset of 0 on its accessor triple.
    if (!(iKind & INVOKE_PROPERTYPUTREF)) return;
    VARTYPE vtTested = pTested->vt;
    // IDispatch* and IUnknown* appear as VT_DISPATCH and VT_UNKNOWN without a VT_PTR above them.
    // They count as pointers here when the type comes from the result of a new property; otherwise
    // only VT_PTR does.
    bool fPointer = fFromResult && !fReplacing ? vtTested == VT_PTR || vtTested == VT_UNKNOWN || vtTested == VT_DISPATCH
                                               : vtTested == VT_PTR;
    if (!fPointer) pProperty->put_Offset(INVOKE_PROPERTYPUTREF, 0);
}

HRESULT RyCOMImport::AddCOMProperty(InfoPtr& pInfo, RyInterface* pInterface, FUNCDESC* pFunc, int iIndex)
{
    RyString strName, strHelp, strContext;
    HRESULT hr = GetDocumentation(pInfo, pFunc->memid, &strName, &strHelp, &strContext, nullptr);
    if (FAILED(hr)) return hr;
    strName = Renamed(pInterface, strName);
    // Leaves the property to its base interface; success is returned because nothing went wrong.
    if (IsPropertyInherited(pInterface, strName)) return 0;
    JnContainer<JnObj> existing;
    // The property exists when another of its accessors came first or when an earlier import made
    // it. This accessor is then merged into it.
    if (GetExistingProperties(pInterface, strName, existing) > 0) {
        // One existing property whose parameters do not fit this accessor is enough to turn the
        // whole group into methods, and nothing below runs.
        for (JnObj* pObj : existing)
            if (!fPropParamsMatch(pObj, pInterface, pInfo, pFunc)) {
                ReplacePropertiesByMethods(existing, pInterface, pInfo, pFunc, iIndex);
                return 0;
            }
        std::unique_ptr<RyIntProperty> pProperty(pInterface->get_Property(strName));
        if (!pProperty) return 0;
        for (JnObj* pObj : existing) m_membersMet.insert(pObj);
        int iKind = pFunc->invkind;
        // Just the accessor's kind, custom data and pointer levels are added; flags and help text
        // stay as they were set before.
        if (iKind & INVOKE_PROPERTYGET) pProperty->put_PropGet(2);
        if (iKind & INVOKE_PROPERTYPUT) pProperty->put_PropPut(4);
        if (iKind & INVOKE_PROPERTYPUTREF) pProperty->put_PropPutRef(8);
        pProperty->put_CustData(static_cast<UINT>(iIndex), pInfo);
        ELEMDESC voidElem{};
        voidElem.tdesc.vt = VT_VOID;
        bool fFromResult = false;
        TYPEDESC* pTested = nullptr;
        TYPEDESC* pDesc = AccessorType(pInterface, pFunc, voidElem, fFromResult, pTested);
        if (pDesc->vt == VT_PTR && pDesc->lptdesc) {
            int nLevels = 0;
            TYPEDESC* pBase = pDesc;
            // Counts the levels down to the first type that is no pointer: a put of SAFEARRAY*
            // gives 1. For a get or putref parameter one level has already been taken off.
            while (pBase->vt == VT_PTR && pBase->lptdesc) {
                pBase = pBase->lptdesc;
                ++nLevels;
            }
            // Safe arrays and Variants keep their type and record the levels on the accessor;
            // other pointers refer to the type they point at.
            if (pDesc->lptdesc->vt == VT_SAFEARRAY || VariantLevels(pDesc))
                pProperty->put_Offset(static_cast<INVOKEKIND>(iKind), nLevels);
            else
                pProperty->put_ReferencedType(pInfo, static_cast<INVOKEKIND>(iKind), pDesc);
        }
        // Tests the type before a pointer level was removed, so a putref of IFoo* is still seen as
        // a pointer, while one of long records the offset 0.
        if ((iKind & INVOKE_PROPERTYPUTREF) && pTested->vt != VT_PTR && pTested->vt != VT_UNKNOWN &&
            pTested->vt != VT_DISPATCH)
            pProperty->put_Offset(INVOKE_PROPERTYPUTREF, 0);
        return 0;
    }
    RyIntProperty* pProperty = pInterface->get_newProperty(strName);
    PumpMsgs(kPump);
    if (pProperty) SetNewAccessorProperty(pInfo, pInterface, pProperty, pFunc, iIndex, strHelp, strContext, 0);
    return 0;
}

HRESULT RyCOMImport::AddCOMProperty(InfoPtr& pInfo, RyInterface* pInterface, VARDESC* pVar, int iIndex)
{
    RyString strName, strHelp, strContext;
    HRESULT hr = GetDocumentation(pInfo, pVar->memid, &strName, &strHelp, &strContext, nullptr);
    if (FAILED(hr)) return hr;
    strName = Renamed(pInterface, strName);
    // Despite its name the check covers methods and properties of the bases, so a variable hidden
    // behind an inherited method is left out too.
    if (IsFunctionInherited(pInterface, strName)) return 0;
    RyIntProperty* pProperty = pInterface->get_newProperty(strName);
    if (!pProperty) return 0;
    WORD w = pVar->wVarFlags;
    // A variable has no accessor functions, so 1 is put here in place of the INVOKEKIND values. A
    // read-only one gets no put side.
    pProperty->put_PropGet(1);
    if (!(w & VARFLAG_FREADONLY)) pProperty->put_PropPut(1);
    pProperty->put_ReadOnly(w & VARFLAG_FREADONLY);
    pProperty->put_Hidden(w & VARFLAG_FHIDDEN);
    pProperty->put_Bindable(w & VARFLAG_FBINDABLE);
    pProperty->put_DefaultBind(w & VARFLAG_FDEFAULTBIND);
    pProperty->put_DisplayBind(w & VARFLAG_FDISPLAYBIND);
    pProperty->put_ImmediateBind(w & VARFLAG_FIMMEDIATEBIND);
    pProperty->put_Replaceable(w & VARFLAG_FREPLACEABLE);
    pProperty->put_RequestEdit(w & VARFLAG_FREQUESTEDIT);
    pProperty->put_NonBrowsable(w & VARFLAG_FNONBROWSABLE);
    pProperty->put_DefaultCollelem(w & VARFLAG_FDEFAULTCOLLELEM);
    pProperty->put_Restricted(w & VARFLAG_FRESTRICTED);
    pProperty->put_UIDefault(w & VARFLAG_FUIDEFAULT);
    pProperty->put_SourceSys(w & VARFLAG_FSOURCE);
    pProperty->put_VarKind(pVar->varkind);
    pProperty->put_HelpString(strHelp);
    pProperty->put_HelpContext(strContext);
    // Stored without asking GetDispatch: AddCOMProperties passes on VAR_DISPATCH variables only,
    // and their member id is the dispatch id.
    pProperty->put_DispatchId(pVar->memid);
    pProperty->put_CustData(static_cast<UINT>(iIndex), pInfo);
    PumpMsgs(kPump);
    // With 0 for fParameter the variable's type is compared unmasked in the array tests.
    PutElementType(pProperty, pInfo, &pVar->elemdescVar, 0);
    return 0;
}
