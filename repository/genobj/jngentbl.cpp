// The generation objects of tables and views.
#include "repository/genobj/jngentbl.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/ryentvwcache.h"
#include "repository/view/jnenttbl.h"

JnGenTbl::JnGenTbl(JnObj* pTable, JnQrySto* pStore) : JnGenObj(pTable, pStore, 0)
{
    m_pTable = JnEntTbl::GetJnEntTbl(nullptr, pkGetQueryObject(), 0);
}

JnGenTbl::JnGenTbl(JnQryObj* pTable) : JnGenObj(pTable, 0, 0)
{
    m_pTable = JnEntTbl::GetJnEntTbl(nullptr, pkGetQueryObject(), 0);
}

JnGenTbl::~JnGenTbl() = default;

JnGenVw::JnGenVw(JnObj* pView, JnQrySto* pStore) : JnGenObj(pView, pStore, 0)
{
    m_pView = RyEntVwCache::GetJnEntVw(pkGetQueryObject(), 0, 0, 0);
}

JnGenVw::JnGenVw(JnQryObj* pView) : JnGenObj(pView, 0, 0)
{
    m_pView = RyEntVwCache::GetJnEntVw(pkGetQueryObject(), 0, 0, 0);
}

JnGenVw::~JnGenVw() = default;
