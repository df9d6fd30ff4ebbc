// The generation objects of COM components and interfaces: construction.
#include "repository/genobj/rygencom.h"

#include "repository/query/jnqryobj.h"

RyGenCom::RyGenCom(JnObj* pObj, JnQrySto* pStore) : JnGenObj(pObj, pStore, 0) {}

RyGenCom::RyGenCom(JnQryObj* pQry, int fSameStore) : JnGenObj(pQry, 0, fSameStore) {}

RyGenCom::~RyGenCom() = default;

RyGenInt::RyGenInt(JnObj* pObj, JnQrySto* pStore) : JnGenObj(pObj, pStore, 0) { InitBaseInterface(); }

RyGenInt::RyGenInt(JnQryObj* pQry, int fSameStore) : JnGenObj(pQry, 0, fSameStore) { InitBaseInterface(); }

RyGenInt::~RyGenInt() = default;

void RyGenInt::InitBaseInterface()
{
    JnQryObj* pQry = pkGetQueryObject();
    const char* pszName = pQry ? pQry->pszGetName() : "";
    m_fBaseInterface =
        iJnCompareQueryNames(pszName, "IDispatch") == 0 || iJnCompareQueryNames(pszName, "IUnknown") == 0;
}
