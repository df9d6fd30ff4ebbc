// The connector package generator: the check of the package and the file generators in turn.
#include "program/gen/genjavapkg/ryjavaconngen.h"

#include "program/gen/base/jngenlang.h"
#include "program/gen/genjavapkg/ryjavaconnfile.h"

#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/rystring.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rymember.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/javapkg.h"
#include "winbase/error/errreport.h"

#include <memory>
#include <string>

namespace {
std::string SysValue(JnObj* pObj, JnVerb* pVerb)
{
    char szValue[JnObj::kNameBufLen] = "";
    JnGenObj gen(pObj, nullptr, 0);
    const char* psz = gen.pszGetSysValue(pVerb, szValue);
    return psz ? psz : "";
}

std::string PlainName(JnObj* pObj)
{
    char szName[JnObj::kNameBufLen] = "";
    const char* psz = pObj ? pObj->pszName(szName, 0, nullptr) : nullptr;
    return psz ? psz : "";
}

bool fSameNoCase(const std::string& a, const char* pszB) { return RyStrCmpI(a.c_str(), pszB) == 0; }
} // namespace

RyJavaConnectorGenerator::RyJavaConnectorGenerator(JnObj* pPackage)
{
    RyCMObjectBase* pObj = RyComponentManager::GetComponentObject(pPackage);
    m_pPackage = dynamic_cast<RyPackage*>(pObj);
    if (!m_pPackage) delete pObj;
}

RyJavaConnectorGenerator::~RyJavaConnectorGenerator() { delete m_pPackage; }

int RyJavaConnectorGenerator::fCheckPackage()
{
    if (!m_pPackage) return 0;
    RyWrapperList<RyComponent> components;
    if (m_pPackage->get_Components(components.items) == 2 || !components.items.PeekHead()) {
        ErrorLog(kMsgJavaConnNoComponents, m_pPackage->pszName());
        return 0;
    }
    int fOk = 1;
    for (RyComponent* pComponent : components.items) {
        RyWrapperList<RyInterface> interfaces;
        pComponent->get_Interfaces(interfaces.items);
        if (!interfaces.items.PeekHead()) {
            ErrorLog(kMsgJavaConnNoInterfaces, pComponent->pszName());
            fOk = 0;
        }
        for (RyInterface* pInterface : interfaces.items) {
            RyWrapperList<RyIntMethod> methods;
            pInterface->get_Methods(methods.items, 0);
            if (!methods.items.PeekHead()) {
                ErrorLog(kMsgJavaConnNoMethods, pInterface->pszName());
                fOk = 0;
            }
            for (RyIntMethod* pMethod : methods.items) {
                JnObj* pFunction = RyCMObjectBase::GetTripleTarget(pMethod->GetBaseObj(), pk_VERB_FncImplementedByFnc);
                if (!pFunction) {
                    ErrorLog(kMsgJavaConnMethodIgnored, pMethod->pszName());
                    continue;
                }
                const std::string strFunction = PlainName(pFunction);
                if (!fSameNoCase(SysValue(pFunction, pk_VERB_FncTypeSys), "External")) {
                    ErrorLog(kMsgJavaConnNotExternal, pMethod->pszName(), strFunction.c_str());
                    fOk = 0;
                } else if (SysValue(pFunction, pk_VERB_FncLanguageSys) != "Java") {
                    ErrorLog(kMsgJavaConnNotJava, pMethod->pszName(), strFunction.c_str(), strFunction.c_str());
                }
            }
        }
    }
    return fOk;
}

int RyJavaConnectorGenerator::fGenerateComponent(JnObj* pComponent)
{
    // Made just before their steps; the first four stay until the component is done.
    RyTarnParmClassGnr parms(pComponent);
    if (!parms.Generate()) return m_iErrors += parms.iGetErrorCount(), 0;
    RyRemoteInterfaceGnr remote(pComponent);
    if (!remote.Generate()) return m_iErrors += remote.iGetErrorCount(), 0;
    RyEJBBeanClassGnr bean(pComponent);
    if (!bean.Generate()) return m_iErrors += bean.iGetErrorCount(), 0;
    // The descriptors list every component: the first component writes them, and the others
    // would write the same again.
    const int fDescriptors = !m_fDescriptorsWritten;
    if (fDescriptors) {
        RyEJBDeploymentDescriptorGnr jar(pComponent);
        if (!jar.Generate()) return m_iErrors += jar.iGetErrorCount(), 0;
    }
    if (pszGetBuildOption("Java Connector Generation", "Generate JSPs", "Y").str() == "Y") {
        {
            RyTarnJSPTemplateGnr pages(pComponent);
            if (!pages.Generate()) return m_iErrors += pages.iGetErrorCount(), 0;
        }
        if (fDescriptors) {
            RyWarDeploymentDescriptorGnr war(pComponent);
            if (!war.Generate()) return m_iErrors += war.iGetErrorCount(), 0;
        }
    }
    m_fDescriptorsWritten = 1;
    return 1;
}

int RyJavaConnectorGenerator::fGenerate()
{
    if (!fCheckPackage()) return 0;
    RyWrapperList<RyComponent> components;
    m_pPackage->get_Components(components.items);
    m_fDescriptorsWritten = 0;
    for (RyComponent* pComponent : components.items)
        if (!fGenerateComponent(pComponent->GetBaseObj())) return 0;
    return 1;
}

int fGenerateEJBConnector(JnObj* pPackage)
{
    // Every generation object reads the build file: it is read once for the run.
    const RyString strBuildFile = JnBuildFilePath();
    RyProfileSession buildFile(strBuildFile.c_str());
    RyComponentManagerClient client;
    RyJavaConnectorGenerator generator(pPackage);
    return generator.fGenerate();
}

namespace {
// The family generates no language's functions: it gives the path of EJB connector packages.
const JnGenLanguage kEJBConnectors{.pszFamily = "genjavapkg",
                                   .paths = {{JnGenPath::EJBConnector, fGenerateEJBConnector}}};
const JnGenLanguageJoin kJoin(&kEJBConnectors);
} // namespace
