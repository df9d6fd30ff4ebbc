// The wrapper class names of an imported COM package's components and interfaces.
#include "program/gen/base/rywraptarget.h"

#include "platform/ryutil/rygenfmt.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"

#include <string>

RyWrapTarget::~RyWrapTarget()
{
    // A set pComponent is what marks the interface as owned, so changing either public pointer
    // changes what is deleted here. The component itself is left to its holder.
    if (pComponent) delete pInterface;
}

JnObj* RyWrapTarget::pobjGetPackage(JnObj* pObj)
{
    // The walk starts at the scope, so a package passed in gives the package around it, not
    // itself.
    JnObj* pPackage = pObj ? pObj->pobjGetScope() : nullptr;
    while (pPackage && pPackage->pkGetObjType() != pk_TYPE_Package) pPackage = pPackage->pobjGetScope();
    return pPackage;
}

RyString RyWrapTarget::sIdentifier(const RyString& strName)
{
    // The generators' C++ name rule; a name the library does not give stays empty.
    RyString str = strName;
    if (!str.IsEmpty()) pszFormatCPPImplName(str);
    return str;
}

RyString RyWrapTarget::sCppName(JnObj* pObj)
{
    // This name comes from the type library, while the wrapper class name is built from model
    // names.
    return pObj ? sIdentifier(RyComponentManager::GetOriginalName(pObj)) : RyString();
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
    // A component and an interface of one package may share a name, and their classes would then
    // collide. The id added is that of pObj's own type, so the two differ. Without a namesake,
    // Chart in package Office gives "RyWrapOfficeChart".
    if (pOther->FindObject(pObj->pszGetName(), pPackage, nullptr, -1, 0, 0)) strClass += pObj->pkGetObjType()->IDName();
    // Package and object names are made identifiers separately, so a package "3D" contributes
    // "_3D" although a prefix precedes it.
    strClass += std::string(sIdentifier(RyString(pPackage->pszGetName())).c_str()) +
                sIdentifier(RyString(pObj->pszGetName())).c_str();
    return RyString(strClass.c_str());
}

RyString RyWrapTarget::sGetWrapperName() const
{
    // The component goes first because its target may carry an interface too, and the class is
    // named after the component.
    if (pComponent) return sGetWrapperName(pComponent->GetBaseObj());
    return pInterface ? sGetWrapperName(pInterface->GetBaseObj()) : RyString();
}

RyString RyWrapTarget::sGetComponentName() const
{
    return pComponent ? sCppName(pComponent->GetBaseObj()) : RyString();
}

RyString RyWrapTarget::sGetInterfaceName() const
{
    return pInterface ? sCppName(pInterface->GetBaseObj()) : RyString();
}
