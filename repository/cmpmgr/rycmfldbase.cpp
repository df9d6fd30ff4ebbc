// The field base: type systems, kinds, references and their pointer levels, arrays, safe
// arrays and custom data of COM fields, properties and parameters.
#include "repository/cmpmgr/rycmfldbase.h"
#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"

#include "platform/ryutil/ryresource.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
// Turns OLE Automation type descriptions into triples on a field object and reads them back as
// type codes, references and pointer levels. The put methods write to the base object, while the
// getters read the typedef object when one is set. Arrays and pointers may need a second, element
// field; CreateFldObj makes it by pointing this wrapper at the new field for a while and then
// back. Pointer levels are encoded on the reference triple: no number means one level, "0" means
// by value, and larger numbers stand for themselves. Writers and readers must agree on that
// encoding.
struct TypeCode {
    const char* pszText;
    int iCode;
};

// The type class and C type texts; every other text, the empty one included, is 'v'.
constexpr TypeCode kTypeSysCodes[] = {
    {"Character", FLD_CHARACTER}, {"Numeric", FLD_NUMERIC}, {"Date", FLD_DATE},     {"Time", FLD_TIME},
    {"Timestamp", FLD_TIMESTAMP}, {"Blob", FLD_BLOB},       {"Variant", FLD_VTYPE}, {"Object", FLD_OBJECT},
};
constexpr TypeCode kCTypeCodes[] = {
    {"Byte", PC_BYTE},       {"Integer", PC_INTEGER},
    {"Long", PC_LONG},       {"Long_long", PC_LONGLONG},
    {"Single", PC_SINGLE},   {"Double", PC_DOUBLE},
    {"Char", PC_CHARACTER},  {"Long_double", PC_LONGDOUBLE},
    {"Varying", 'V'},        {"Fixed_decimal", PC_FIXEDDECIMAL},
    {"Variant", PC_VARIANT},
};

// The table length comes from the array's type, so a new row needs no count changed elsewhere.
// Texts are compared in table order and the first equal one wins.
template <size_t N> int iCodeOf(const TypeCode (&table)[N], const RyString& str, int iDefault)
{
    for (const TypeCode& c : table)
        if (str == c.pszText) return c.iCode;
    return iDefault;
}

// The pointer levels from the description down to the first type that is no pointer; that
// type in pElem.
int iPointerLevels(TYPEDESC* pDesc, TYPEDESC*& pElem)
{
    int n = 0;
    // For VT_PTR to VT_PTR to VT_I4 this gives 2 and leaves pElem on the VT_I4 description. A null
    // description, or a chain that breaks off, leaves pElem null, so callers have to look at pElem
    // and not only at the count.
    for (pElem = pDesc; pElem && pElem->vt == VT_PTR; pElem = pElem->lptdesc) ++n;
    return n;
}

// The element type of an array description, past its pointers.
TYPEDESC* pkArrayElement(TYPEDESC* pDesc)
{
    if (!pDesc || pDesc->vt != VT_CARRAY || !pDesc->lpadesc) return nullptr;
    TYPEDESC* pElem = nullptr;
    // Passing the pointers here means that an array of long* and an array of long both give VT_I4;
    // the levels themselves are dropped and must be counted separately, as PutPointerElement does.
    iPointerLevels(&pDesc->lpadesc->tdescElem, pElem);
    return pElem;
}

// The pointer levels of a reference triple: its indirection number, 1 without one.
int IndirectionOf(JnQryTrp* pTriple)
{
    JnObj* pCount = RyCMObjectBase::GetTripleTargetOn(pTriple, pk_VERB_TrpIndirectionCntNbr);
    // The missing number must read as 1, because the writers leave it out for a single level. A
    // by-value reference carries an explicit "0" and so gives 0.
    return pCount ? static_cast<int>(std::atol(pCount->pszGetName())) : 1;
}

// Decides whether an array's bound is a length or an occurrence count. VT_UI1 is included, so an
// array of 20 unsigned bytes gets length 20, just like 20 chars.
bool fIsCharacter(VARTYPE vt) { return vt == VT_I1 || vt == VT_UI1; }

RyString Number(int n)
{
    RyString str;
    str.Format("%d", n);
    return str;
}
} // namespace

// The typedef object is only pointed to, so it is not deleted here.
RyCMFldbase::~RyCMFldbase() = default;

JnTriple* RyCMFldbase::GetBaseTriple() { return nullptr; }

// The getters start here and the put methods do not. After SetTypedefObj, a value just written to
// the field may therefore not be the one a getter returns.
JnObj* RyCMFldbase::get_TypedefOrBaseObj() { return m_pTypedef ? m_pTypedef : GetBaseObj(); }

JnQryTrp* RyCMFldbase::put_Type(VARTYPE vt)
{
    // These three are described by a reference to an interface or another object, not by being a
    // kind of a system field. The null result also tells PutTypeOf to go on to the text forms.
    if (vt == VT_DISPATCH || vt == VT_UNKNOWN || vt == VT_USERDEFINED) return nullptr;
    JnObj* pSysField = RyComponentManager::GetSysField(vt, nullptr);
    return pSysField ? CreateTriple(GetBaseObj(), pk_VERB_FldIsFld, pSysField) : nullptr;
}

JnQryTrp* RyCMFldbase::put_TypeSys(VARTYPE vt)
{
    if (vt == VT_DISPATCH || vt == VT_UNKNOWN || vt == VT_PTR || vt == VT_USERDEFINED) return nullptr;
    // A type outside the tables has no type class, and gets no C type either.
    RyString strTypeSys = RyCOMImport::GetTypeSysString(vt);
    // The class text is the test for a known type, and it comes before the first triple so that an
    // unknown type leaves nothing behind.
    if (strTypeSys.IsEmpty()) return nullptr;
    CreateTriple(strTypeSys, pk_VERB_FldTypeSys);
    RyString strC = RyCOMImport::GetCTypeString(vt);
    return strC.IsEmpty() ? nullptr : CreateTriple(strC, pk_VERB_FldCSys);
}

JnQryTrp* RyCMFldbase::put_COMTypeSys(VARTYPE vt)
{
    if (vt == VT_DISPATCH || vt == VT_UNKNOWN || vt == VT_PTR || vt == VT_USERDEFINED) return nullptr;
    return CreateTriple(RyCOMImport::GetComTypeString(vt), pk_VERB_FldComTypeSys);
}

JnQryTrp* RyCMFldbase::PutTypeOf(VARTYPE vt)
{
    // A system field already carries the type, so the texts are written only when there is none.
    // For IDispatch, IUnknown and user-defined types all three steps decline and the result is
    // null.
    if (JnQryTrp* pTriple = put_Type(vt)) return pTriple;
    put_TypeSys(vt);
    return put_COMTypeSys(vt);
}

// Unlike PutTypeOf, this writes the texts even when a system field exists for the type. Element
// fields and nested dimensions get their types this way.
JnQryTrp* RyCMFldbase::CreateFldTrp(VARTYPE vt)
{
    if (RyCOMImport::GetTypeSysString(vt).IsEmpty()) return nullptr;
    CreateTriple(RyCOMImport::GetTypeSysString(vt), pk_VERB_FldTypeSys);
    CreateTriple(RyCOMImport::GetCTypeString(vt), pk_VERB_FldCSys);
    return CreateTriple(RyCOMImport::GetComTypeString(vt), pk_VERB_FldComTypeSys);
}

JnQryTrp* RyCMFldbase::put_FldIsFld(const RyString& strName, JnObj* pScope)
{
    // A field of the name takes precedence over an interface, and an interface over a component.
    // Only the field case makes this field a kind of the target; the other two store a reference.
    if (JnObj* pField = RyComponentManager::FindObject(pk_TYPE_Field, strName, pScope))
        return CreateTriple(GetBaseObj(), pk_VERB_FldIsFld, pField);
    JnVerb* pVerb = pk_VERB_FldReferenceInt;
    JnObj* pTarget = RyComponentManager::FindObject(pk_TYPE_Interface, strName, pScope);
    if (!pTarget) {
        pVerb = pk_VERB_FldReferenceCom;
        pTarget = RyComponentManager::FindObject(pk_TYPE_Component, strName, pScope);
    }
    if (!pTarget) return nullptr;
    JnQryTrp* pTriple = CreateTriple(GetBaseObj(), pVerb, pTarget);
    // The reference says what is pointed to; this adds that the field itself is a pointer.
    put_Type(VT_PTR);
    return pTriple;
}

JnQryTrp* RyCMFldbase::put_FldIsFld(const RyString& strName)
{
    // The field's own package is tried first, so a local name hides the same name in an imported
    // package.
    if (JnQryTrp* pTriple = put_FldIsFld(strName, pobjGetPkg())) return pTriple;
    std::unique_ptr<RyPackage> pPackage(get_Package());
    if (!pPackage) return nullptr;
    JnContainer<RyPackage> imports;
    pPackage->get_ImpPackageList(imports);
    JnQryTrp* pTriple = nullptr;
    // The test of pTriple keeps the first import that knows the name; without it, each later match
    // would add another triple.
    for (RyPackage* p : imports)
        if (!pTriple && p) pTriple = put_FldIsFld(strName, p->GetBaseObj());
    imports.FlushData();
    return pTriple;
}

JnQryTrp* RyCMFldbase::put_ReferenceSys(CComPtr<ITypeInfo> pInfo, TYPEDESC*, int)
{
    // pInfo is a by-value copy, so this gives up only the copy's reference and the caller's
    // pointer stays usable.
    pInfo.Release();
    return nullptr;
}

int32_t RyCMFldbase::put_Array(CComPtr<ITypeInfo>&, TYPEDESC*) { return 0; }

int32_t RyCMFldbase::put_Array(CComPtr<ITypeInfo>&, ELEMDESC*) { return 0; }

JnQryTrp* RyCMFldbase::put_SafeArray(CComPtr<ITypeInfo>&, TYPEDESC*) { return nullptr; }

JnQryTrp* RyCMFldbase::put_SafeArray(CComPtr<ITypeInfo>&, ELEMDESC*) { return nullptr; }

JnQryTrp* RyCMFldbase::put_OccursNbr(int n)
{
    return CreateTriple(Number(n), pk_VERB_FldOccursNbr, GetBaseObj(), nullptr);
}

JnQryTrp* RyCMFldbase::put_Length(int n) { return CreateTriple(Number(n), pk_VERB_FldLengthNbr); }

FldType RyCMFldbase::get_TypeSysFromStr(const RyString& str)
{
    return static_cast<FldType>(iCodeOf(kTypeSysCodes, str, FLD_VTYPE));
}

FldPCType RyCMFldbase::get_CTypeSysFromStr(const RyString& str)
{
    return static_cast<FldPCType>(iCodeOf(kCTypeCodes, str, PC_VARIANT));
}

FldCOMType RyCMFldbase::get_COMTypeSysFromStr(const RyString& str) { return JnComTypeOfName(str); }

FldType RyCMFldbase::get_TypeSys()
{
    return get_TypeSysFromStr(GetInheritedTextProperty(get_TypedefOrBaseObj(), pk_VERB_FldTypeSys));
}

FldCOMType RyCMFldbase::get_COMTypeSys()
{
    return get_COMTypeSysFromStr(GetInheritedTextProperty(get_TypedefOrBaseObj(), pk_VERB_FldComTypeSys));
}

FldPCType RyCMFldbase::get_CTypeSys()
{
    return get_CTypeSysFromStr(GetInheritedTextProperty(get_TypedefOrBaseObj(), pk_VERB_FldCSys));
}

JnObj* RyCMFldbase::get_FldIsFld()
{
    JnContainer<JnObj> targets;
    GetInheritedTripleTargets(get_TypedefOrBaseObj(), pk_VERB_FldIsFld, targets, nullptr, nullptr);
    // With several targets the last in the container's order wins; without targets the result is
    // null.
    JnObj* pLast = nullptr;
    for (JnObj* p : targets) pLast = p;
    return pLast;
}

int RyCMFldbase::get_OccursNbr()
{
    // This is the first dimension only, since the others sit on nested fields: long m[3][4] gives
    // 3. Text that does not start with a number gives 0, and so does the "0" that marks a safe
    // array.
    return static_cast<int>(std::atol(GetTextProperty(get_TypedefOrBaseObj(), pk_VERB_FldOccursNbr)));
}

int RyCMFldbase::get_IsSafeArray()
{
    JnObj* pObj = get_TypedefOrBaseObj();
    if (!GetTripleTarget(pObj, pk_VERB_FldOccursNbr)) return 0;
    // The mark is a property of the occurrence triple, not of the field, so the triple itself has
    // to be fetched. An occurrence number of 0 alone does not make a safe array.
    JnTriple* pOccurs = GetRealTriple(GetTriple(pObj, pk_VERB_FldOccursNbr, nullptr, 0));
    return pOccurs && GetBoolProperty(pOccurs, pk_VERB_TrpComSafeArraySys);
}

JnObj* RyCMFldbase::get_ReferencedObj(JnVerb* pVerb, int& iCount)
{
    // Cleared first so that a lookup that finds no reference leaves 0 and not the caller's old
    // value.
    iCount = 0;
    JnObj* pObj = get_TypedefOrBaseObj();
    if (JnObj* pTarget = GetTripleTarget(pObj, pVerb)) {
        iCount = IndirectionOf(GetTriple(pObj, pVerb, pTarget, 0));
        return pTarget;
    }
    // Reached only when the plain lookup gives no target. The target is a query object here and
    // must be made real before it can be returned as a JnObj.
    JnQryTrp* pHidden = GetTripleWithHidden(pObj, pVerb);
    if (!pHidden) return nullptr;
    iCount = IndirectionOf(pHidden);
    JnQryObj* pTarget = pHidden->pkGetTarget();
    return pTarget ? pTarget->pobjMakeReal(nullptr) : nullptr;
}

JnObj* RyCMFldbase::get_ReferencedFld(int& iCount) { return get_ReferencedObj(pk_VERB_FldReferenceFld, iCount); }

JnObj* RyCMFldbase::get_ReferencedInt(int& iCount) { return get_ReferencedObj(pk_VERB_FldReferenceInt, iCount); }

JnObj* RyCMFldbase::get_ReferencedCom(int& iCount) { return get_ReferencedObj(pk_VERB_FldReferenceCom, iCount); }

JnObj* RyCMFldbase::get_ReferencedObj(int& iCount)
{
    JnObj* pObj = get_ReferencedFld(iCount);
    // Each attempt resets iCount, so the count returned belongs to the reference that was found
    // and not to an earlier kind.
    if (!pObj) pObj = get_ReferencedInt(iCount);
    if (!pObj) pObj = get_ReferencedCom(iCount);
    return pObj;
}

JnObj* RyCMFldbase::get_ReferencedObj()
{
    int iCount = 0;
    return get_ReferencedObj(iCount);
}

int RyCMFldbase::get_IndirectionCount()
{
    int iCount = 0;
    JnObj* pReferenced = get_ReferencedObj(iCount);
    if (fIsOfType(pReferenced, pk_TYPE_Field)) {
        std::unique_ptr<RyCMObjectBase> pWrapper(RyComponentManager::GetComponentObject(pReferenced));
        auto* pField = dynamic_cast<RyCMFldbase*>(pWrapper.get());
        // A referenced safe array adds a level of its own: a one-level reference to a safe array
        // of longs gives 1 + 1 = 2. If its elements are objects without a reference of their own,
        // the count is only raised to at least 1, so the same reference stays at 1.
        if (pField && pField->get_IsSafeArray()) {
            if (pField->get_TypeSys() == FLD_OBJECT && !pField->get_ReferencedObj())
                iCount = std::max(iCount, 1);
            else
                ++iCount;
        }
    }
    // The field's own safe array adds one more level, whatever it refers to.
    if (get_IsSafeArray()) ++iCount;
    return iCount;
}

JnObj* RyCMFldbase::FindReferencedObj(const RyString& strName, JnObj* pPackage, JnVerb*& pVerb)
{
    struct Kind {
        JnObj* (*pfnFind)(const RyString&, JnObj*);
        JnVerb* pVerb;
    };
    // The order of the rows is the order of preference in both passes below.
    const Kind kinds[] = {{RyComponentManager::GetInterfaceObj, pk_VERB_FldReferenceInt},
                          {RyComponentManager::GetComponentObj, pk_VERB_FldReferenceCom},
                          {RyComponentManager::GetFieldObj, pk_VERB_FldReferenceFld}};
    pVerb = nullptr;
    JnObj* pFound[3] = {};
    for (int i = 0; i < 3; ++i) {
        pFound[i] = kinds[i].pfnFind(strName, pPackage);
        // Only an object scoped directly by the package ends the search here. If the name is an
        // interface in an import and a field in the package, the field wins although interfaces
        // are looked up first.
        if (pFound[i] && pFound[i]->pobjGetScope() == pPackage) {
            pVerb = kinds[i].pVerb;
            return pFound[i];
        }
    }
    // Nothing is scoped by the package itself, so the hits kept from the first pass are taken in
    // table order.
    for (int i = 0; i < 3; ++i)
        if (pFound[i]) {
            pVerb = kinds[i].pVerb;
            return pFound[i];
        }
    return nullptr;
}

JnQryTrp* RyCMFldbase::CreateUserDefinedRef(TYPEDESC* pDesc, ITypeInfo* pInfo)
{
    return UserDefinedRef(pDesc, pInfo, false);
}

JnQryTrp* RyCMFldbase::UserDefinedRef(TYPEDESC* pDesc, ITypeInfo* pInfo, bool fMarkPointer)
{
    RyString strName;
    if (!RyCOMImport::fTYPEDESCtoString(pInfo, pDesc, strName)) return nullptr;
    JnVerb* pVerb = nullptr;
    JnObj* pFound = FindReferencedObj(strName, pobjGetPkg(), pVerb);
    if (!pFound) return nullptr;
    // A field of that name makes this one a kind of it, with no reference and no pointer mark. The
    // comparison keeps a field that has the type's own name from becoming a kind of itself.
    if (pVerb == pk_VERB_FldReferenceFld)
        return pFound == GetBaseObj() ? nullptr : CreateTriple(GetBaseObj(), pk_VERB_FldIsFld, pFound);
    JnQryTrp* pTriple = CreateTriple(GetBaseObj(), pVerb, pFound);
    // The explicit "0" records a reference by value; without it, IndirectionOf would report one
    // pointer level.
    if (JnTriple* pReal = GetRealTriple(pTriple)) CreateTriple(RyString("0"), pk_VERB_TrpIndirectionCntNbr, pReal);
    if (fMarkPointer) put_Type(VT_PTR);
    return pTriple;
}

JnQryTrp* RyCMFldbase::PutElementType(TYPEDESC* pDesc, TYPEDESC* pElem, ITypeInfo* pInfo)
{
    return pElem->vt == VT_USERDEFINED ? UserDefinedRef(pDesc, pInfo, true) : PutTypeOf(pElem->vt);
}

JnQryTrp* RyCMFldbase::PutPointerElement(TYPEDESC* pDesc, TYPEDESC* pElem, ITypeInfo* pInfo, JnVerb* pVerb,
                                         JnObj* pScope)
{
    TYPEDESC* pPointee = nullptr;
    int iLevels = iPointerLevels(pElem, pPointee);
    // The element field is made before anything is stored on this one, so a failure leaves the
    // field unchanged. For long** a[5] the new field "_a" gets type long and occurrences 5, and
    // this field becomes a pointer that refers to "_a" with level 2.
    JnObj* pElemField = CreateFldObj(RyString("_") + pszName(), pVerb, pScope, pDesc, pInfo);
    if (!pElemField) return nullptr;
    put_Type(VT_PTR);
    JnQryTrp* pTriple = CreateTriple(GetBaseObj(), pk_VERB_FldReferenceFld, pElemField);
    if (iLevels > 1)
        if (JnTriple* pReal = GetRealTriple(pTriple))
            CreateTriple(Number(iLevels), pk_VERB_TrpIndirectionCntNbr, pReal);
    return pTriple;
}

void RyCMFldbase::PutSafeArrayMark(JnObj* pField)
{
    RyCMObjectBase field(GetManager(), pField);
    JnObj* pZero = field.GetObjectA(RyString("0"), pk_TYPE_Number, pField, 1, nullptr);
    // The mark needs a triple to sit on, so an occurrence number of "0" is stored first. If the
    // number or the real triple cannot be had, the field stays unmarked.
    JnTriple* pOccurs = pZero ? GetRealTriple(CreateTriple(pField, pk_VERB_FldOccursNbr, pZero)) : nullptr;
    if (pOccurs) field.CreateBoolTriple(1, pk_VERB_TrpComSafeArraySys, pOccurs);
}

int32_t RyCMFldbase::put_ArrayImpl(CComPtr<ITypeInfo>& pInfo, TYPEDESC* pDesc, JnVerb* pVerb, JnObj* pScope)
{
    if (!pDesc || pDesc->vt != VT_CARRAY || !pDesc->lpadesc || !GetBaseObj()) return 2;
    // The default puts element fields beside this field, not inside it.
    if (!pScope) pScope = GetBaseObj()->pobjGetScope();
    ARRAYDESC* pArray = pDesc->lpadesc;
    TYPEDESC* pElem = &pArray->tdescElem;
    // The bounds go to the element field, so this path stores no length or occurrences here.
    if (pElem->vt == VT_PTR) return PutPointerElement(pDesc, pElem, pInfo, pVerb, pScope) ? 0 : 2;
    PutElementType(pDesc, pElem, pInfo);
    // Only the first bound is used here: char s[20] gets length 20 and long v[20] occurrences 20.
    // A description without dimensions counts as 0, and its rgbounds is not read.
    int n = pArray->cDims ? static_cast<int>(pArray->rgbounds[0].cElements) : 0;
    if (pElem->vt != VT_USERDEFINED && fIsCharacter(pElem->vt))
        put_Length(n);
    else
        put_OccursNbr(n);
    PutFurtherDimensions(GetBaseObj(), pDesc, pInfo);
    return 0;
}

int32_t RyCMFldbase::put_ArrayImpl(CComPtr<ITypeInfo>& pInfo, ELEMDESC* pDesc, JnVerb* pVerb, JnObj* pScope)
{
    return put_ArrayImpl(pInfo, pDesc ? &pDesc->tdesc : nullptr, pVerb, pScope);
}

void RyCMFldbase::PutFurtherDimensions(JnObj* pOwner, TYPEDESC* pDesc, ITypeInfo* pInfo)
{
    ARRAYDESC* pArray = pDesc->lpadesc;
    TYPEDESC* pElem = pkArrayElement(pDesc);
    // Starts at 1 because the caller has already stored bound 0. For long m[3][4][5], m holds 3, a
    // field m inside it holds 4, and another inside that holds 5.
    for (int i = 1; i < pArray->cDims && pOwner; ++i) {
        RyCMObjectBase owner(GetManager(), pOwner);
        JnQryTrp* pTriple =
            owner.CreateTriple(RyString(pOwner->pszGetName()), pk_VERB_FldIncludesFld, pOwner, pk_VERB_FldIncludesFld);
        JnQryObj* pQryNested = pTriple ? pTriple->pkGetTarget() : nullptr;
        JnObj* pNested = pQryNested ? pQryNested->pobjMakeReal(nullptr) : nullptr;
        // The chain stops at the first field that cannot be made; the dimensions stored before it
        // remain.
        if (!pNested) return;
        RyCMFldbase nested(GetAppManager(), pNested);
        int n = static_cast<int>(pArray->rgbounds[i].cElements);
        if (pElem->vt == VT_USERDEFINED) {
            nested.CreateUserDefinedRef(pDesc, pInfo);
            nested.put_OccursNbr(n);
        } else {
            nested.CreateFldTrp(pElem->vt);
            if (fIsCharacter(pElem->vt))
                nested.put_Length(n);
            else
                nested.put_OccursNbr(n);
        }
        // The next dimension is hung inside the field just made, which is what keeps the
        // dimensions in order.
        pOwner = pNested;
    }
}

JnQryTrp* RyCMFldbase::put_SafeArrayImpl(CComPtr<ITypeInfo>& pInfo, TYPEDESC* pDesc, JnVerb* pVerb, JnObj* pScope)
{
    if (!pDesc || pDesc->vt != VT_SAFEARRAY || !pDesc->lptdesc || !GetBaseObj()) return nullptr;
    if (!pScope) pScope = GetBaseObj()->pobjGetScope();
    TYPEDESC* pElem = pDesc->lptdesc;
    if (pElem->vt == VT_PTR) return PutPointerElement(pDesc, pElem, pInfo, pVerb, pScope);
    PutElementType(pDesc, pElem, pInfo);
    // The mark comes after the element type and goes on this field itself. The null that follows
    // is the normal result of this path, so a caller cannot read it as a failure.
    PutSafeArrayMark(GetBaseObj());
    return nullptr;
}

JnQryTrp* RyCMFldbase::put_SafeArrayImpl(CComPtr<ITypeInfo>& pInfo, ELEMDESC* pDesc, JnVerb* pVerb, JnObj* pScope)
{
    return put_SafeArrayImpl(pInfo, pDesc ? &pDesc->tdesc : nullptr, pVerb, pScope);
}

JnObj* RyCMFldbase::CreateFldObj(const RyString& strName, JnVerb* pVerb, JnObj* pScope, TYPEDESC* pDesc,
                                 ITypeInfo* pInfo)
{
    if (!pDesc || !pScope) return nullptr;
    TYPEDESC* pElem = nullptr;
    // The check for at least one dimension protects the read of rgbounds[0] further down.
    if (pDesc->vt == VT_CARRAY && pDesc->lpadesc && pDesc->lpadesc->cDims)
        pElem = pkArrayElement(pDesc);
    else if (pDesc->vt == VT_SAFEARRAY)
        pElem = pDesc->lptdesc;
    if (!pElem) return nullptr;
    RyCMObjectBase scope(GetManager(), pScope);
    JnQryTrp* pTriple = scope.CreateTriple(strName, pVerb, pScope, nullptr);
    JnQryObj* pQryField = pTriple ? pTriple->pkGetTarget() : nullptr;
    JnObj* pField = pQryField ? pQryField->pobjMakeReal(nullptr) : nullptr;
    if (!pField) return nullptr;
    JnObj* pSaved = GetBaseObj();
    // CreateUserDefinedRef, CreateFldTrp, put_Length and put_OccursNbr write to the base object,
    // so the wrapper is pointed at the element field while they run. No path returns before the
    // base object is restored below; a new early exit would have to restore it too.
    SetBaseObj(pField);
    if (pElem->vt == VT_USERDEFINED)
        CreateUserDefinedRef(pDesc, pInfo);
    else
        CreateFldTrp(pElem->vt);
    if (pDesc->vt == VT_CARRAY) {
        int n = static_cast<int>(pDesc->lpadesc->rgbounds[0].cElements);
        if (pElem->vt != VT_USERDEFINED && fIsCharacter(pElem->vt))
            put_Length(n);
        else
            put_OccursNbr(n);
        PutFurtherDimensions(pField, pDesc, pInfo);
    } else {
        PutSafeArrayMark(pField);
    }
    SetBaseObj(pSaved);
    return pField;
}

JnQryTrp* RyCMFldbase::put_ReferenceSysImpl(CComPtr<ITypeInfo> pInfo, TYPEDESC* pDesc, int iLevel, JnVerb* pVerb,
                                            JnObj* pScope)
{
    if (!pDesc || !GetBaseObj()) return nullptr;
    // Each pointer is peeled off through the virtual put_ReferenceSys, so a subclass that
    // overrides it supplies its verb and scope again at every level.
    if (pDesc->vt == VT_PTR) return pDesc->lptdesc ? put_ReferenceSys(pInfo, pDesc->lptdesc, iLevel + 1) : nullptr;
    JnObj* pPackage = pobjGetPkg();
    if (!pScope) pScope = pPackage;
    // IDispatch and IUnknown are pointers by nature and count one more. Entered at level 0, VT_PTR
    // to VT_DISPATCH arrives here with level 1 and gives 2, while VT_PTR to VT_I4 gives 1.
    int iCount = pDesc->vt == VT_DISPATCH || pDesc->vt == VT_UNKNOWN ? iLevel + 1 : iLevel;
    TYPEATTR* pAttr = nullptr;
    if (!pInfo || FAILED(pInfo->GetTypeAttr(&pAttr)) || !pAttr) return nullptr;
    // Type information that cannot supply its attributes has already ended the call with nothing
    // stored. A TYPEATTR must go back to the ITypeInfo that gave it.
    pInfo->ReleaseTypeAttr(pAttr);
    JnQryTrp* pTriple = nullptr;
    JnObj* pTarget = nullptr;
    JnVerb* pRefVerb = pk_VERB_FldReferenceFld;
    switch (pDesc->vt) {
    case VT_USERDEFINED: {
        RyString strName;
        if (!RyCOMImport::fTYPEDESCtoString(pInfo, pDesc, strName)) return nullptr;
        pTarget = FindReferencedObj(strName, pPackage, pRefVerb);
        if (!pTarget) {
            // FindReferencedObj sets the verb to null when it finds nothing, so the field
            // reference has to be chosen again before the field is requested by name.
            pRefVerb = pk_VERB_FldReferenceFld;
            pTarget = GetObjectA(strName, pk_TYPE_Field, pPackage, 1, pk_VERB_PkgFieldFld);
        }
        break;
    }
    case VT_CARRAY:
        pTarget =
            CreateFldObj(RyString("_") + RyCOMImport::TYPEDESCtoString(pInfo, pDesc), pVerb, pScope, pDesc, pInfo);
        break;
    case VT_SAFEARRAY: pTarget = CreateFldObj(RyString("_") + pszName(), pVerb, pScope, pDesc, pInfo); break;
    default:
        pTarget = RyComponentManager::GetSysField(pDesc->vt, pPackage);
        if (pDesc->vt == VT_DISPATCH || pDesc->vt == VT_UNKNOWN) pRefVerb = pk_VERB_FldReferenceInt;
        break;
    }
    // Checked before the pointer type is set, so an unresolved target does not leave this field a
    // pointer to nothing.
    if (!pTarget) return nullptr;
    put_Type(VT_PTR);
    pTriple = CreateTriple(GetBaseObj(), pRefVerb, pTarget);
    // One level needs no number, because IndirectionOf reads its absence as 1; from 2 on it has to
    // be written.
    if (iCount >= 2)
        if (JnTriple* pReal = GetRealTriple(pTriple)) CreateTriple(Number(iCount), pk_VERB_TrpIndirectionCntNbr, pReal);
    return pTriple;
}

int32_t RyCMFldbase::put_CustDataImpl(CUSTDATA& data)
{
    // Written on the field itself, whereas the two getters below read from the typedef object if
    // one is set.
    return PutCustData(data, pk_VERB_FldCustDataUUIDVal, GetBaseObj(), GetBaseObj(), nullptr);
}

int32_t RyCMFldbase::get_CustDataList(JnContainer<GUID>& out)
{
    return GetCollection(get_TypedefOrBaseObj(), pk_VERB_FldCustDataUUIDVal, out, 0);
}

RyString RyCMFldbase::get_CustData(const GUID& guid)
{
    return GetCustData(get_TypedefOrBaseObj(), pk_VERB_FldCustDataUUIDVal, guid);
}
