// The component manager's lifecycle, its client handle, its wrapper factory and original names.
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/rycmobject.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"

#include <memory>

int RyComponentManager::m_iRefCount = 0;
RyString RyComponentManager::m_strComFieldPkgName;

RyComponentManagerRepo::~RyComponentManagerRepo() = default;

RyComponentManager::RyComponentManager()
{
    // The package of the COM system fields is named by the import's configuration file,
    // which comes with the import of type libraries.
    m_strComFieldPkgName.Empty();
    ++m_iRefCount;
}

RyComponentManager::~RyComponentManager()
{
    ReSet();
    --m_iRefCount;
}

void RyComponentManager::ReSet()
{
    // The wrappers in the list are made by the import of type libraries, which deletes
    // them here once it exists; until then the list stays empty.
    m_packages.FlushElems();
}

// The wrappers of packages, components, interfaces, fields and methods come with the
// import of type libraries; until then no object has one.
RyCMObjectBase* RyComponentManager::GetComponentObject(JnObj*) { return nullptr; }

int RyComponentManager::IsEnum(JnObj*) { return 0; }

RyString RyComponentManager::GetOriginalName(JnObj* pObj)
{
    if (!pObj) return RyString();
    if (pObj->fHasRealLP(LP_ORIGINALNAME)) {
        std::unique_ptr<char[]> pText(pObj->LoadToBuf(LP_ORIGINALNAME, 0));
        if (pText) return RyString(pText.get());
    }
    return RyString(pObj->pszGetName());
}

RyComponentManagerClient::RyComponentManagerClient()
{
    if (pk_APP && !pk_APP->pkCompMgr) pk_APP->pkCompMgr = new RyComponentManager;
    ++RyComponentManager::m_iRefCount;
}

RyComponentManagerClient::~RyComponentManagerClient() { --RyComponentManager::m_iRefCount; }

RyComponentManagerClient::operator RyComponentManager*() const { return pk_APP ? pk_APP->pkCompMgr : nullptr; }

RyComponentManager* RyComponentManagerClient::operator->() const { return pk_APP ? pk_APP->pkCompMgr : nullptr; }
