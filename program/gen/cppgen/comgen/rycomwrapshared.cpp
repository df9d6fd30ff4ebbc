// The field views shared by the wrapper generator's bodies and structure copies.
#include "program/gen/cppgen/comgen/rycomwrapshared.h"

#include "program/gen/cppgen/comgen/rygenwrapparm.h"
#include "program/gen/base/rywraptarget.h"

#include "program/gen/base/jngnr.h"
#include "program/gen/cppgen/jngencpp.h"
#include "platform/ryutil/jncontainer.h"
#include "repository/cmpmgr/rycmfldbase.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"

#include <set>

namespace comwrap {
JnGenFld Gen(JnObj* pField) { return JnGenFld(pField, nullptr, 1, 0); }

std::string ObjName(JnObj* pObj) { return pObj && pObj->pszGetName() ? pObj->pszGetName() : ""; }

std::string OriginalName(JnObj* pObj) { return RyWrapTarget::sCppName(pObj).c_str(); }

std::string ImplName(JnObj* pField, JnGnr& gen)
{
    if (!pField) return "";
    JnGenCppFld cpp(pField, &gen);
    char sz[JnGnr::kNameBufLen] = "";
    return cpp.pszGetImplName(sz) ? sz : "";
}

int IsField(JnObj* pObj) { return RyCMObjectBase::fIsOfType(pObj, pk_TYPE_Field); }

int fIsPackageScoped(JnObj* pObj)
{
    JnObj* pScope = pObj ? pObj->pobjGetScope() : nullptr;
    return pScope && pScope->pkGetObjType() == pk_TYPE_Package;
}

std::vector<JnObj*> Included(JnObj* pField)
{
    std::vector<JnObj*> out;
    if (!pField) return out;
    JnContainer<JnObj> included;
    Gen(pField).iGetIncludedFields(included);
    for (JnObj* p : included) {
        JnObj* pMember = JnGenFld::SkipAttribute(p);
        if (pMember && pMember != pField) out.push_back(pMember);
    }
    return out;
}

std::unique_ptr<RyCMObjectBase> FieldObject(JnObj* pField)
{
    return std::unique_ptr<RyCMObjectBase>(IsField(pField) ? RyComponentManager::GetComponentObject(pField) : nullptr);
}

std::string ElementArgument(RyCOMStructureElem& elem, const std::string& strL)
{
    if (Gen(elem.pobjGetField()).iGetOccurs() >= 2 && elem.fPassViaVariant())
        return "var_" + strL + "." + elem.sGetAccessor(elem.eGetCOMType()).c_str() + "()";
    return elem.sGetElemArgument().c_str();
}

std::string EnumBaseName(RyCOMStructureElem& elem)
{
    JnObj* pEnum = elem.pobjGetReferencedObj();
    if (!IsField(pEnum)) pEnum = elem.pobjGetFldIsFld();
    std::set<JnObj*> seen;
    while (pEnum && seen.insert(pEnum).second) {
        std::unique_ptr<RyCMObjectBase> p = FieldObject(pEnum);
        RyCMFldbase* pFld = dynamic_cast<RyCMFldbase*>(p.get());
        JnObj* pBase = pFld ? pFld->get_FldIsFld() : nullptr;
        if (!pBase) break;
        pEnum = pBase;
    }
    return OriginalName(pEnum);
}
} // namespace comwrap
