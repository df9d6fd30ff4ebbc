// The classification, type texts and argument expressions of the values of COM wrappers.
#include "program/gen/cppgen/comgen/rygenwrapparm.h"

#include "program/gen/base/rywraptarget.h"

#include "repository/cmpmgr/rycmfldbase.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/rymember.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/genobj/jngenfld.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "platform/ryutil/jncontainer.h"

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {
RyCMFldbase* Fld(RyCMObjectBase* p) { return dynamic_cast<RyCMFldbase*>(p); }
JnObj* Field(RyCMObjectBase* p) { return p ? p->GetBaseObj() : nullptr; }
JnObj* Referenced(RyCMObjectBase* p)
{
    RyCMFldbase* pField = Fld(p);
    return pField ? pField->get_ReferencedObj() : nullptr;
}
JnObj* FldIsFld(RyCMObjectBase* p)
{
    RyCMFldbase* pField = Fld(p);
    return pField ? pField->get_FldIsFld() : nullptr;
}
FldCOMType COMTypeSys(RyCMObjectBase* p)
{
    RyCMFldbase* pField = Fld(p);
    return pField ? pField->get_COMTypeSys() : COM_VARIANT;
}
RyPackage* Package(RyCMObjectBase* p) { return p ? p->get_Package() : nullptr; }
RyString OriginalName(RyCMObjectBase* p) { return RyWrapTarget::sCppName(Field(p)); }

bool fIsField(JnObj* p) { return RyCMObjectBase::fIsOfType(p, pk_TYPE_Field); }

// The component-manager object of a field, as a field; null for none.
std::unique_ptr<RyCMObjectBase> FieldObject(JnObj* pField)
{
    return std::unique_ptr<RyCMObjectBase>(fIsField(pField) ? RyComponentManager::GetComponentObject(pField) : nullptr);
}

FldCOMType FieldCOMTypeSys(JnObj* pField)
{
    std::unique_ptr<RyCMObjectBase> p = FieldObject(pField);
    if (RyCMFldbase* pFld = Fld(p.get())) return pFld->get_COMTypeSys();
    return JnGenFld(pField, nullptr, 1, 0).eGetFieldCOMType();
}

int fIsSafeArrayField(JnObj* pField)
{
    std::unique_ptr<RyCMObjectBase> p = FieldObject(pField);
    RyCMFldbase* pFld = Fld(p.get());
    return pFld && pFld->get_IsSafeArray();
}

std::vector<JnObj*> Included(JnObj* pField)
{
    JnContainer<JnObj> included;
    JnGenFld(pField, nullptr, 1, 0).iGetIncludedFields(included);
    std::vector<JnObj*> out;
    for (JnObj* p : included) out.push_back(JnGenFld::SkipAttribute(p));
    return out;
}

struct COMTypeRow {
    int eCode;
    const char* pszAccessor;
    const char* pszArrayAccessor;
    const char* pszCName;
};
// Char stands first: it is the row of every code not listed.
constexpr COMTypeRow kCOMTypes[] = {
    {COM_CHAR, "GetChar", "GetCharArray", "char"},
    {COM_BOOLEAN, "GetBool", "GetByteArray", "short"},
    {COM_DOUBLE, "GetDouble", "GetDoubleArray", "double"},
    {COM_INT, "GetInt", "GetIntArray", "int"},
    {COM_FLOAT, "GetSingle", "GetSingleArray", "single"},
    {COM_LONG, "GetLong", "GetLongArray", "long"},
    {COM_SHORT, "GetShort", "GetByteArray", "short"},
    {COM_WCHAR, "GetWChar", "GetCharArray", "wchar_t"},
    {COM_BSTR, "GetBSTR", "GetCharArray", "BSTR"},
    {COM_CURRENCY, "GetCurrency", "GetCharArray", "CURRENCY"},
    {COM_DATE, "GetDate", "GetDateArray", "DATE"},
    {COM_DECIMAL, "GetDecimal", "GetFloatArray", "DECIMAL"},
    {COM_SCODE, "GetSCODE", "GetCharArray", "SCODE"},
    {COM_HRESULT, "GetSCODE", "GetCharArray", "SCODE"},
    {COM_VARIANT, "GetVariant", "GetCharArray", "VARIANT"},
    {COM_IDISPATCH, "GetIDispatch", "GetCharArray", "IDispatch"},
    {COM_IUNKNOWN, "GetIUnknown", "GetIUnknownArray", "IUnknown"},
    {COM_LPWSTR, "GetLPWSTR", "GetCharArray", "LPWSTR"},
    {COM_LPSTR, "GetLPSTR", "GetCharArray", "LPSTR"},
    {COM_VOID, "GetVoid", "GetCharArray", "void"},
    {COM_ULONG, "GetULong", "GetCharArray", "long"},
    {COM_USHORT, "GetUShort", "GetCharArray", "unsigned short"},
    {COM_UCHAR, "GetUChar", "GetCharArray", "unsigned char"},
    {COM_UINT, "GetUInt", "GetCharArray", "unsigned int"},
    {COM_UHYPER, "GetUHyper", "GetCharArray", "unsigned hyper"},
    {COM_HYPER, "GetHyper", "GetCharArray", "hyper"},
    {COM_ENUM, "GetLong", "GetLongArray", "enum"},
};

const COMTypeRow& Row(int eCode)
{
    for (const COMTypeRow& row : kCOMTypes)
        if (row.eCode == eCode) return row;
    return kCOMTypes[0];
}

struct FieldClassRow {
    int eCode;
    const char* pszClass;
};
constexpr FieldClassRow kFieldClasses[] = {
    {PC_BLOB, "RyBlobFld"},           {PC_LONGLONG, "RyLLongFld"},
    {PC_DATE, "RyDateFld"},           {PC_BYTE, "RyByteFld"},
    {PC_CHARACTER, "RyCharFld"},      {PC_DOUBLE, "RyDblFld"},
    {PC_LONGDOUBLE, "RyLdblFld"},     {PC_FIXEDDECIMAL, "RyFixedDecFld"},
    {PC_INTEGER, "RyIntFld"},         {PC_LONG, "RyLongFld"},
    {PC_TIMESTAMP, "RyTimeStampFld"}, {PC_SINGLE, "RySglFld"},
    {PC_VARIANT, "RyVariantFld"},     {PC_TIME, "RyTimeFld"},
};
} // namespace

// ---- the classification ----

void RyGenWrapParm::SetSafeArrayFlag()
{
    fSafeArray = 0;
    JnObj* pObj = pobjGetReferencedObj();
    if (!pObj) pObj = pobjGetField();
    if (!fIsField(pObj)) return;
    std::unique_ptr<RyCMObjectBase> p = FieldObject(pObj);
    std::set<JnObj*> seen;
    while (RyCMFldbase* pFld = Fld(p.get())) {
        if (pFld->get_IsSafeArray()) {
            fSafeArray = 1;
            return;
        }
        if (!seen.insert(pFld->GetBaseObj()).second) return;
        int iCount = 0;
        JnObj* pNext = pFld->get_ReferencedFld(iCount);
        if (!fIsField(pNext)) return;
        p = FieldObject(pNext);
    }
}

RyString RyGenWrapParm::sQualification(JnObj* pObj)
{
    JnObj* pScope = pObj ? pObj->pobjGetScope() : nullptr;
    std::unique_ptr<RyPackage> pOwn(pkGetPackage());
    if (pScope && pScope->pkGetObjType() == pk_TYPE_Package && pOwn && pOwn->GetBaseObj() == pScope) return RyString();
    JnObj* pPackage = RyWrapTarget::pobjGetPackage(pObj);
    if (!pPackage) return RyString();
    return RyString((std::string(RyWrapTarget::sIdentifier(RyString(pPackage->pszGetName())).c_str()) + "::").c_str());
}

void RyGenWrapParm::StructureRule(JnObj* pField)
{
    if (fIsUniformArray(pField)) {
        sCOMType = sGetCOMTypeName(eGetCOMType());
        fUniform = 1;
    } else {
        std::string str = std::string(sQualification(pField).c_str()) + RyWrapTarget::sCppName(pField).c_str();
        if (str.find("::GUID") != std::string::npos)
            str = "_GUID";
        else if (str.find("::DISPPARAMS") != std::string::npos)
            str = "tagDISPPARAMS";
        else if (str.find("::EXCEPINFO") != std::string::npos)
            str = "tagEXCEPINFO";
        sCOMType = RyString(str.c_str());
    }
    fStruct = 1;
    fViaVariant = 0;
    sWrapType = RyString(fSafeArray ? "RyVariantFld*" : "void*");
}

void RyGenWrapParm::SetTypes(JnObj* pField, FldType eType)
{
    auto enumeration = [this](JnObj* pEnum, int fSafeArrayForm) {
        const std::string strQ = fSafeArrayForm ? "SAFEARRAY*" : sQualification(pEnum).c_str();
        sCOMType = RyString((strQ + RyWrapTarget::sCppName(pEnum).c_str()).c_str());
        fEnum = 1;
        fViaVariant = 0;
        sWrapType = RyString("RyLongFld");
    };
    if (eType == FLD_OBJECT) {
        JnObj* pReferenced = pobjGetReferencedObj();
        if (!pReferenced) {
            sWrapType = RyString("IUnknown*");
            fInterfacePtr = 1;
        } else if (pReferenced->pkGetObjType() == pk_TYPE_Component ||
                   pReferenced->pkGetObjType() == pk_TYPE_Interface) {
            JnObj* pPackage = RyWrapTarget::pobjGetPackage(pReferenced);
            sWrapType = RyString(
                (std::string(pPackage ? RyWrapTarget::sIdentifier(RyString(pPackage->pszGetName())).c_str() : "") +
                 "::" + RyWrapTarget::sGetWrapperName(pReferenced).c_str())
                    .c_str());
            fObjectRef = 1;
            fInterfacePtr = 1;
        } else if (fIsField(pReferenced) && RyComponentManager::IsEnum(pReferenced)) {
            enumeration(pReferenced, fSafeArray);
        } else if (fIsField(pReferenced) && RyComponentManager::IsStruct(pReferenced)) {
            StructureRule(pReferenced);
        } else {
            sWrapType = sGetFieldClass(pReferenced);
        }
        return;
    }
    JnObj* pDefined = pobjGetFldIsFld();
    if (pDefined && RyComponentManager::IsEnum(pDefined))
        enumeration(pDefined, 0);
    else if (pDefined && RyComponentManager::IsStruct(pDefined))
        StructureRule(pDefined);
    else if (pDefined)
        sWrapType = sGetFieldClass(pDefined);
    else if (fIsUniformArray(pField)) {
        sCOMType = sGetCOMTypeName(eGetCOMType());
        fStruct = 1;
        fUniform = 1;
        fViaVariant = 0;
        sWrapType = RyString("void*");
    } else {
        sWrapType = sGetFieldClass(pField);
    }
}

// ---- the tables ----

FldCOMType RyGenWrapParm::eGetCOMType()
{
    if (JnObj* pReferenced = pobjGetReferencedObj()) {
        // A component or interface has no COM type of its own: a code no row has.
        if (!fIsField(pReferenced)) return static_cast<FldCOMType>(0);
        return JnGenFld(pReferenced, nullptr, 1, 0).eGetFieldCOMType();
    }
    if (JnObj* pField = pobjGetField()) return JnGenFld(pField, nullptr, 1, 0).eGetFieldCOMType();
    return eGetCOMTypeSys();
}

namespace {
int fValueIsSafeArray(RyGenWrapParm& parm)
{
    JnObj* pObj = parm.pobjGetReferencedObj();
    if (!pObj) pObj = parm.pobjGetField();
    return fIsSafeArrayField(pObj);
}
} // namespace

RyString RyGenWrapParm::sGetAccessor(int eCOMType)
{
    return RyString(fValueIsSafeArray(*this) ? "GetSafeArray" : Row(eCOMType).pszAccessor);
}

RyString RyGenWrapParm::sGetArrayAccessor(int eCOMType) { return RyString(Row(eCOMType).pszArrayAccessor); }

RyString RyGenWrapParm::sGetCOMTypeName(int eCOMType)
{
    return RyString(fValueIsSafeArray(*this) ? "SAFEARRAY" : Row(eCOMType).pszCName);
}

RyString RyGenWrapParm::sGetFieldClassOfCType(int ePCType)
{
    for (const FieldClassRow& row : kFieldClasses)
        if (row.eCode == ePCType) return RyString(row.pszClass);
    return RyString();
}

RyString RyGenWrapParm::sGetFieldClass(JnObj* pField)
{
    if (fSafeArray) return RyString("RyVariantFld*");
    JnGenFld field(pField, nullptr, 1, 0);
    if (field.fIncludesFields()) return RyString("void*");
    return sGetFieldClassOfCType(field.eGetFieldPCType());
}

int RyGenWrapParm::fIsUniformArray(JnObj* pField)
{
    if (!pField) return 0;
    JnGenFld field(pField, nullptr, 1, 0);
    if (!(field.fIsArray() || field.fIncludesFields()) || field.iGetOccurs() < 2) return 0;
    const FldCOMType eType = FieldCOMTypeSys(pField);
    for (JnObj* pIncluded : Included(pField))
        if (pIncluded == pField || FieldCOMTypeSys(pIncluded) != eType || !fIsUniformArray(pIncluded)) return 0;
    return 1;
}

void RyGenWrapParm::AppendDimensions(JnObj* pField, RyString& str)
{
    if (!pField) return;
    const int iOccurs = JnGenFld(pField, nullptr, 1, 0).iGetOccurs();
    if (iOccurs > 1) str += RyString(("[" + std::to_string(iOccurs) + "]").c_str());
    for (JnObj* pIncluded : Included(pField))
        if (pIncluded != pField) AppendDimensions(pIncluded, str);
}

// ---- the argument expressions ----

int RyGenWrapParm::iGetIndirectionCount(int iAccess)
{
    if (auto* pProperty = dynamic_cast<RyIntProperty*>(pCMObject); pProperty && iAccess >= 0)
        return pProperty->get_IndirectionCount(iAccess);
    RyCMFldbase* pField = Fld(pCMObject);
    return pField ? pField->get_IndirectionCount() : 0;
}

RyString RyGenWrapParm::sArgument(const char* pszVariable, int iIndirection, int fVariant)
{
    const std::string strName = sGetName().c_str();
    if (fInterfacePtr || fObjectRef) {
        if (iIndirection == 1) return RyString(("pl" + strName).c_str());
        if (iIndirection == 2) return RyString(("&pl" + strName).c_str());
        return RyString();
    }
    if (fEnum) {
        if (iIndirection == 0) return RyString(("epl" + strName).c_str());
        if (iIndirection == 1) return RyString(("&epl" + strName).c_str());
        if (iIndirection == 2) return RyString(("&(&epl" + strName + ")").c_str());
        return RyString();
    }
    if (!fVariant) return RyString(("pl" + strName).c_str());
    std::string str = std::string(pszVariable) + strName + ".";
    if (JnGenFld(pobjGetField(), nullptr, 1, 0).iGetOccurs() >= 2) {
        str += std::string(sGetArrayAccessor(eGetCOMType()).c_str()) + "()";
    } else if (iIndirection <= 2) {
        const char* pszPrefix = iIndirection == 1 ? "p" : iIndirection == 2 ? "pp" : "";
        str += std::string(pszPrefix) + sGetAccessor(eGetCOMType()).c_str() + "()";
    }
    return RyString(str.c_str());
}

RyString RyGenWrapParm::sGetElemArgument() { return sArgument("var_", iGetIndirectionCount(-1), fPassViaVariant()); }

RyString RyGenWrapParm::sGetPropertyArgument(int iAccess)
{
    return sArgument("var_pl", iGetIndirectionCount(iAccess), 1);
}

RyString RyGenWrapParm::sGetMethodArgument()
{
    int iIndirection = iGetIndirectionCount(-1);
    const RyString strArg = sArgument("var_pl", iIndirection, fPassViaVariant());
    RyString strType = sCOMType;
    if (JnObj* pReferenced = JnGenFld(pobjGetField(), nullptr, 1, 0).pobjGetReferencedField()) {
        RyGenIntMethodParm referenced(
            new RyIntMethodParm(RyCMObjectBase::GetAppManager(), RyIntMethodParm::eInput, pReferenced));
        strType = referenced.sGetCOMType();
        if (!strType.IsEmpty()) iIndirection += referenced.iGetIndirectionCount(-1);
    }
    if (strType.IsEmpty()) return strArg;
    const char* pszStars = iIndirection == 1 ? "*" : iIndirection == 2 ? "**" : "";
    return RyString((std::string("(") + strType.c_str() + pszStars + ")" + strArg.c_str()).c_str());
}

// ---- the three kinds of value ----

RyGenIntMethodParm::RyGenIntMethodParm(RyCMObjectBase* pParm) : RyGenWrapParm(pParm)
{
    SetSafeArrayFlag();
    RyCMFldbase* pField = Fld(pParm);
    SetTypes(pobjGetField(), pField ? pField->get_TypeSys() : FLD_CHARACTER);
    SetPassViaVariant();
}

RyGenIntMethodParm::~RyGenIntMethodParm() { delete pCMObject; }

void RyGenIntMethodParm::SetPassViaVariant()
{
    if (fObjectRef || fInterfacePtr || fEnum) {
        fViaVariant = 0;
        return;
    }
    if (JnGenFld(pobjGetField(), nullptr, 1, 0).fIncludesFields()) {
        fViaVariant = 0;
        return;
    }
    if (fSafeArray) {
        fViaVariant = 1;
        return;
    }
    auto* pParm = dynamic_cast<RyIntMethodParm*>(pCMObject);
    if (pParm && (pParm->fIsOutput() || pParm->fIsDual() || pParm->fIsReturn()) && !fStruct) fViaVariant = 1;
}

JnObj* RyGenIntMethodParm::pobjGetField() { return Field(pCMObject); }
JnObj* RyGenIntMethodParm::pobjGetReferencedObj() { return Referenced(pCMObject); }
JnObj* RyGenIntMethodParm::pobjGetFldIsFld() { return FldIsFld(pCMObject); }
FldCOMType RyGenIntMethodParm::eGetCOMTypeSys() { return COMTypeSys(pCMObject); }
RyPackage* RyGenIntMethodParm::pkGetPackage() { return Package(pCMObject); }
RyString RyGenIntMethodParm::sGetName() { return OriginalName(pCMObject); }

int RyGenIntMethodParm::fIsOutput()
{
    if (fInterfacePtr) return 1;
    auto* pParm = dynamic_cast<RyIntMethodParm*>(pCMObject);
    return pParm && (pParm->fIsOutput() || pParm->fIsDual() || pParm->fIsReturn());
}

RyGenPropAccessParm::RyGenPropAccessParm(RyCMObjectBase* pProperty) : RyGenWrapParm(pProperty)
{
    SetSafeArrayFlag();
    RyCMFldbase* pField = Fld(pProperty);
    SetTypes(pobjGetField(), pField ? pField->get_TypeSys() : FLD_CHARACTER);
}

RyGenPropAccessParm::~RyGenPropAccessParm() = default;

void RyGenPropAccessParm::SetPassViaVariant()
{
    if (fObjectRef || fInterfacePtr) fViaVariant = 0;
}

JnObj* RyGenPropAccessParm::pobjGetField() { return Field(pCMObject); }
JnObj* RyGenPropAccessParm::pobjGetReferencedObj() { return Referenced(pCMObject); }
JnObj* RyGenPropAccessParm::pobjGetFldIsFld() { return FldIsFld(pCMObject); }
FldCOMType RyGenPropAccessParm::eGetCOMTypeSys() { return COMTypeSys(pCMObject); }
RyPackage* RyGenPropAccessParm::pkGetPackage() { return Package(pCMObject); }
RyString RyGenPropAccessParm::sGetName() { return OriginalName(pCMObject); }

RyCOMStructureElem::RyCOMStructureElem(JnObj* pField) : RyGenWrapParm(RyComponentManager::GetComponentObject(pField))
{
    SetSafeArrayFlag();
    RyCMFldbase* pFld = Fld(pCMObject);
    SetTypes(pobjGetField(), pFld ? pFld->get_TypeSys() : FLD_CHARACTER);
    SetPassViaVariant();
}

RyCOMStructureElem::~RyCOMStructureElem() { delete pCMObject; }

void RyCOMStructureElem::SetPassViaVariant()
{
    if (fObjectRef || fInterfacePtr || fEnum)
        fViaVariant = 0;
    else
        fViaVariant = JnGenFld(pobjGetField(), nullptr, 1, 0).fIncludesFields() ? 0 : 1;
}

JnObj* RyCOMStructureElem::pobjGetField() { return Field(pCMObject); }
JnObj* RyCOMStructureElem::pobjGetReferencedObj() { return Referenced(pCMObject); }
JnObj* RyCOMStructureElem::pobjGetFldIsFld() { return FldIsFld(pCMObject); }
FldCOMType RyCOMStructureElem::eGetCOMTypeSys() { return COMTypeSys(pCMObject); }
RyPackage* RyCOMStructureElem::pkGetPackage() { return Package(pCMObject); }
RyString RyCOMStructureElem::sGetName() { return OriginalName(pCMObject); }
