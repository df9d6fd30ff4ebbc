// The import of enumerations, records, unions and aliases as COM fields or as typedefs of
// interfaces and components, and the fields whose type came later.
#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnloadprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnapplication.h"

#include "platform/ryutil/rypump.h"

#include <string>

namespace {
// Turns the enumerations, records, unions and aliases of a type library into COM fields of a
// package, or an alias of a known interface or component into a typedef of it. A field is created
// under the type's documented name, then gets its attributes and its members, one per variable
// description. A user-defined type that cannot be found yet is queued with its field in
// m_lateDefinedFields. MapLateDefinedFields resolves that queue by name and empties it, so it has
// to run after the types were added.
constexpr int kPump = 64;

// The type's documentation through its containing library.
HRESULT TypeDocumentation(ITypeInfo* pInfo, RyString& strName, RyString& strHelpString, RyString& strHelpContext)
{
    CComPtr<ITypeLib> pLib;
    UINT index = 0;
    HRESULT hr = pInfo->GetContainingTypeLib(&pLib, &index);
    if (FAILED(hr)) return hr;
    return RyCOMImport::GetDocumentation(pLib, static_cast<int>(index), &strName, &strHelpString, &strHelpContext,
                                         nullptr);
}

// The UUID (when its first three parts are set), help texts, version and custom data.
void PutFieldAttributes(RyComField* pField, ITypeInfo* pInfo, const TYPEATTR& attr, const RyString& strHelpString,
                        const RyString& strHelpContext)
{
    if (attr.guid.Data1 && attr.guid.Data2 && attr.guid.Data3)
        pField->put_UUID(RyCOMImport::FormatGUIDAsString(attr.guid, kGuidNameForm));
    // A help context of "0" counts as none, just as an empty help string does.
    if (!(strHelpContext == "0")) pField->put_HelpContext(strHelpContext);
    if (!strHelpString.IsEmpty()) pField->put_HelpString(strHelpString);
    // Both parts are unsigned, so the sum is zero only for version 0.0: 0.1 gives 1 and is stored,
    // 0.0 leaves the field's version alone.
    if (attr.wMajorVerNum + attr.wMinorVerNum != 0) pField->put_Version(attr.wMajorVerNum, attr.wMinorVerNum);
    pField->put_CustData(pInfo);
}

// A null scope means that the type's library is neither the package nor one of its imports; the
// answer is then null without a search.
JnObj* Scoped(JnObjType* pType, const RyString& strName, JnObj* pScope)
{
    return pScope ? RyComponentManager::FindObject(pType, strName, pScope) : nullptr;
}
} // namespace

HRESULT RyCOMImport::AddCOMEnum(RyPackage* pPackage, InfoPtr& pInfo)
{
    RyString strName, strHelpString, strHelpContext;
    HRESULT hr = TypeDocumentation(pInfo, strName, strHelpString, strHelpContext);
    RyComField* pField = pPackage->get_newComField(strName);
    if (!pField) return hr;
    TYPEATTR* pAttr = nullptr;
    hr = pInfo->GetTypeAttr(&pAttr);
    if (FAILED(hr)) return hr;
    PutFieldAttributes(pField, pInfo, *pAttr, strHelpString, strHelpContext);
    // 0xFFFF is no VARTYPE but the enumeration mark, which GetComTypeString turns into "Enum".
    pField->put_COMTypeSys(0xFFFF);
    for (UINT i = 0; i < pAttr->cVars; ++i) {
        PumpMsgs(kPump);
        VARDESC* pVar = nullptr;
        // A member whose description cannot be read is skipped, and the others are still imported.
        if (FAILED(pInfo->GetVarDesc(i, &pVar))) continue;
        RyString strMember, strMemberHelp;
        hr = GetDocumentation(pInfo, pVar->memid, &strMember, &strMemberHelp, nullptr, nullptr);
        pField->put_MemberVal(strMember);
        // The member was just made by name, so its object is fetched by the same name within the
        // field.
        JnObj* pValue = Scoped(pk_TYPE_Value, strMember, pField->GetBaseObj());
        if (!strMemberHelp.IsEmpty()) pField->put_MbrFldHelpString(pValue, strMemberHelp);
        if (pValue) {
            RyString strText;
            VARIANT v;
            VariantInit(&v);
            // A constant is stored as text, so a VT_I4 of 5 becomes "5". Without a constant, or
            // when the conversion fails, the member's position stands in: the third member gets
            // "2".
            if (pVar->varkind == VAR_CONST && pVar->lpvarValue &&
                SUCCEEDED(VariantChangeType(&v, pVar->lpvarValue, 0, VT_BSTR)))
                strText = RyCp1252FromOle(v.bstrVal).c_str();
            else
                strText.Format("%d", static_cast<int>(i));
            // Frees the string the conversion made, after strText has its own text. VariantInit
            // makes this valid even when no conversion ran.
            VariantClear(&v);
            pValue->SaveFromBuf(LP_VALUE, strText, strText.GetLength());
        }
        pInfo->ReleaseVarDesc(pVar);
    }
    pInfo->ReleaseTypeAttr(pAttr);
    return hr;
}

// Shared by records, unions and those aliases that become fields; an alias has no variables, so it
// gets only the attributes here. Null tells the caller that the documentation, the field or the
// type attributes could not be had.
RyComField* RyCOMImport::AddCOMRecordUnion(RyPackage* pPackage, InfoPtr& pInfo)
{
    RyString strName, strHelpString, strHelpContext;
    if (FAILED(TypeDocumentation(pInfo, strName, strHelpString, strHelpContext))) return nullptr;
    RyComField* pField = pPackage->get_newComField(strName);
    if (!pField) return nullptr;
    TYPEATTR* pAttr = nullptr;
    if (FAILED(pInfo->GetTypeAttr(&pAttr))) return nullptr;
    PutFieldAttributes(pField, pInfo, *pAttr, strHelpString, strHelpContext);
    for (UINT i = 0; i < pAttr->cVars; ++i) {
        PumpMsgs(kPump);
        VARDESC* pVar = nullptr;
        if (FAILED(pInfo->GetVarDesc(i, &pVar))) continue;
        RyString strMember, strMemberHelp;
        GetDocumentation(pInfo, pVar->memid, &strMember, &strMemberHelp, nullptr, nullptr);
        pField->put_MemberFld(strMember);
        JnObj* pMember = Scoped(pk_TYPE_Field, strMember, pField->GetBaseObj());
        if (!strMemberHelp.IsEmpty()) pField->put_MbrFldHelpString(pMember, strMemberHelp);
        if (pMember) {
            RyComField member(RyCMObjectBase::GetAppManager(), pMember);
            TYPEDESC* pDesc = &pVar->elemdescVar.tdesc;
            if (pDesc->vt == VT_USERDEFINED) {
                RyString strType = TYPEDESCtoString(pInfo, pDesc);
                // A zero answer queues the member, since a library may declare a type after the
                // record that uses it.
                if (!member.put_FldIsFld(strType)) AddLateDefinedField(pMember, strType);
            } else {
                // The 0 marks a record member rather than a parameter, which PutElementType treats
                // differently when it tests for arrays.
                PutElementType(&member, pInfo, &pVar->elemdescVar, 0);
            }
        }
        pInfo->ReleaseVarDesc(pVar);
    }
    pInfo->ReleaseTypeAttr(pAttr);
    return pField;
}

HRESULT RyCOMImport::AddCOMRecord(RyPackage* pPackage, InfoPtr& pInfo)
{
    // The 2 is not negative, so FAILED does not catch it; a caller has to compare with 0.
    return AddCOMRecordUnion(pPackage, pInfo) ? 0 : 2;
}

HRESULT RyCOMImport::AddCOMUnion(RyPackage* pPackage, InfoPtr& pInfo)
{
    RyComField* pField = AddCOMRecordUnion(pPackage, pInfo);
    if (!pField) return 2;
    pField->put_UnionSys(1);
    return 0;
}

// Tries an interface typedef first, then a component typedef, and makes a field only when neither
// target exists. The counters are raised for the two typedef kinds alone, and the answer is 0 even
// when the attributes cannot be read.
HRESULT RyCOMImport::AddCOMAlias(RyPackage* pPackage, InfoPtr& pInfo, int& iComponents, int& iInterfaces)
{
    TYPEATTR* pAttr = nullptr;
    if (FAILED(pInfo->GetTypeAttr(&pAttr))) return 0;
    TYPEDESC* pAlias = &pAttr->tdescAlias;
    VARTYPE vt = pAlias->vt;
    auto aliasName = [&] {
        RyString strName, strHelpString, strHelpContext;
        TypeDocumentation(pInfo, strName, strHelpString, strHelpContext);
        return strName;
    };
    auto typedefInterface = [&](TYPEDESC* pDesc) {
        // The target is searched in the package that owns it, which may be an imported one, not
        // simply in the package being filled.
        JnObj* pScope = GetPkgOfParentFld(pInfo, pDesc, pPackage);
        JnObj* pTarget = Scoped(pk_TYPE_Interface, TYPEDESCtoString(pInfo, pDesc), pScope);
        if (!pTarget) return false;
        // Finding the target settles the kind of alias: the count and the true answer do not
        // depend on the new wrapper, so the alias is not made a second time as a field.
        ++iInterfaces;
        if (RyInterface* pInterface = pPackage->get_newInterface(aliasName())) pInterface->put_TypedefInt(pTarget);
        return true;
    };
    bool fDone = false;
    if (vt == VT_USERDEFINED) {
        fDone = typedefInterface(pAlias);
        if (!fDone) {
            JnObj* pScope = GetPkgOfParentFld(pInfo, pAlias, pPackage);
            if (JnObj* pTarget = Scoped(pk_TYPE_Component, TYPEDESCtoString(pInfo, pAlias), pScope)) {
                ++iComponents;
                if (RyComponent* pComponent = pPackage->get_newComponent(aliasName()))
                    pComponent->put_TypedefCom(pTarget);
                fDone = true;
            }
        }
    } else if (vt == VT_PTR && pAlias->lptdesc) {
        // Looks through one pointer level, so an alias of a pointer to an interface becomes an
        // interface typedef. A pointer to anything but a user-defined type finds no package and
        // goes on to the field branch.
        fDone = typedefInterface(pAlias->lptdesc);
    }
    if (!fDone) {
        if (RyComField* pField = AddCOMRecordUnion(pPackage, pInfo)) {
            RyComField field(RyCMObjectBase::GetAppManager(), pField->GetBaseObj());
            if (vt == VT_USERDEFINED) {
                RyString strType = TYPEDESCtoString(pInfo, pAlias);
                JnObj* pScope = GetPkgOfParentFld(pInfo, pAlias, pPackage);
                if (JnObj* pTarget = Scoped(pk_TYPE_Field, strType, pScope))
                    field.put_TypedefFld(pTarget);
                else
                    AddLateDefinedField(pField->GetBaseObj(), strType);
            } else if (vt == VT_CARRAY) {
                field.put_Array(pInfo, pAlias);
            } else if (vt == VT_SAFEARRAY) {
                field.put_SafeArray(pInfo, pAlias);
            } else {
                // The plain types, and pointers too, are set by their VARTYPE number.
                field.put_TypedefFld(vt);
            }
            // References get their reference data in addition to the type set above.
            if (vt == VT_DISPATCH || vt == VT_UNKNOWN || vt == VT_PTR) field.put_ReferenceSys(pInfo, pAlias, 0);
        }
    }
    // pAlias and the description it points to lie in pAttr, so the release has to follow their
    // last use.
    pInfo->ReleaseTypeAttr(pAttr);
    return 0;
}

// Keeps one entry per field: a field queued again only gets the newer type name and keeps its
// place, so it is mapped once.
void RyCOMImport::AddLateDefinedField(JnObj* pField, const RyString& strType)
{
    for (auto& entry : m_lateDefinedFields)
        if (entry.first == pField) {
            entry.second = strType;
            return;
        }
    m_lateDefinedFields.emplace_back(pField, strType);
}

void RyCOMImport::MapLateDefinedFields(JnObj* pPackage)
{
    // A field of that name is preferred; failing that, another kind of object is tried, with the
    // verb that FindReferencedObj supplies for it. An entry that matches neither gets no triple.
    for (auto& [pField, strType] : m_lateDefinedFields) {
        if (JnObj* pTarget = RyComponentManager::GetFieldObj(strType, pPackage)) {
            RyCMObjectBase::CreateTriple(pField, pk_VERB_FldTypeDefFld, pTarget);
            continue;
        }
        JnVerb* pVerb = nullptr;
        JnObj* pRef = RyCMFldbase::FindReferencedObj(strType, pPackage, pVerb);
        if (!pRef || !pVerb) continue;
        RyComField field(RyCMObjectBase::GetAppManager(), pField);
        JnQryTrp* pTriple = RyCMObjectBase::CreateTriple(pField, pVerb, pRef);
        // The indirection count "0" is attached to the new triple itself, not to the field, which
        // is why the real triple behind the query result is needed.
        if (JnTriple* pReal = RyCMObjectBase::GetRealTriple(pTriple))
            field.CreateTriple(RyString("0"), pk_VERB_TrpIndirectionCntNbr, pReal);
        // The field is also typed as the system's pointer field, beside its reference to the
        // object.
        RyCMObjectBase::CreateTriple(pField, pk_VERB_FldIsFld, RyComponentManager::GetSysField(VT_PTR, nullptr));
    }
    // Unresolved entries go as well, so no object pointer stays behind for a later run.
    m_lateDefinedFields.clear();
}

JnObj* RyCOMImport::GetPkgOfParentFld(ITypeInfo* pInfo, TYPEDESC* pDesc, RyPackage* pPackage)
{
    if (!pInfo || !pDesc || pDesc->vt != VT_USERDEFINED || !pPackage) return nullptr;
    CComPtr<ITypeInfo> pRef;
    CComPtr<ITypeLib> pLib;
    UINT index = 0;
    TLIBATTR* pAttr = nullptr;
    // Each call needs the result of the one before, and the first failure ends the chain. The
    // attributes come last, so on a failure there are none to release.
    if (FAILED(pInfo->GetRefTypeInfo(pDesc->hreftype, &pRef)) || FAILED(pRef->GetContainingTypeLib(&pLib, &index)) ||
        FAILED(pLib->GetLibAttr(&pAttr)))
        return nullptr;
    // The text is made before the attributes are released. It has the same form PutFieldAttributes
    // uses for UUIDs, which matters because the comparison is between texts.
    RyString strUUID = FormatGUIDAsString(pAttr->guid, kGuidNameForm);
    pLib->ReleaseTLibAttr(pAttr);
    if (pPackage->get_UUID() == strUUID) return pPackage->GetBaseObj();
    JnContainer<RyPackage> imports;
    pPackage->get_ImpPackageList(imports);
    JnObj* pFound = nullptr;
    // The first match wins, though the loop runs on to the end of the list. The base object is
    // taken from its wrapper before the list is flushed.
    for (RyPackage* p : imports)
        if (!pFound && p && p->get_UUID() == strUUID) pFound = p->GetBaseObj();
    imports.FlushData();
    return pFound;
}
