// The wrapper class names of an imported COM package's components and interfaces.
#include "program/gen/comgen/rywraptarget.h"

#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"

#include <string>

RyWrapTarget::~RyWrapTarget()
{
    if (pComponent) delete pInterface;
}

JnObj* RyWrapTarget::pobjGetPackage(JnObj* pObj)
{
    JnObj* pPackage = pObj ? pObj->pobjGetScope() : nullptr;
    while (pPackage && pPackage->pkGetObjType() != pk_TYPE_Package) pPackage = pPackage->pobjGetScope();
    return pPackage;
}

RyString RyWrapTarget::sIdentifier(const RyString& strName)
{
    std::string str = strName.str();
    for (char& c : str)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) c = '_';
    return RyString(str.c_str());
}

RyString RyWrapTarget::sGetWrapperName(JnObj* pObj)
{
    if (!pObj) return RyString();
    const int fComponent = pObj->pkGetObjType() == pk_TYPE_Component;
    if (!fComponent && pObj->pkGetObjType() != pk_TYPE_Interface) return RyString();
    JnObj* pPackage = pobjGetPackage(pObj);
    if (!pPackage) return RyString();
    JnObjType* pOther = fComponent ? pk_TYPE_Interface : pk_TYPE_Component;
    std::string strClass = "RyWrap";
    if (pOther->FindObject(pObj->pszGetName(), pPackage, nullptr, -1, 0, 0)) strClass += pObj->pkGetObjType()->IDName();
    strClass += std::string(sIdentifier(RyString(pPackage->pszGetName())).c_str()) +
                sIdentifier(RyString(pObj->pszGetName())).c_str();
    return RyString(strClass.c_str());
}

RyString RyWrapTarget::sGetWrapperName() const
{
    if (pComponent) return sGetWrapperName(pComponent->GetBaseObj());
    return pInterface ? sGetWrapperName(pInterface->GetBaseObj()) : RyString();
}

RyString RyWrapTarget::sGetComponentName() const
{
    return pComponent ? RyComponentManager::GetOriginalName(pComponent->GetBaseObj()) : RyString();
}

RyString RyWrapTarget::sGetInterfaceName() const
{
    return pInterface ? RyComponentManager::GetOriginalName(pInterface->GetBaseObj()) : RyString();
}
