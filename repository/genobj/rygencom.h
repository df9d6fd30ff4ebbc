// The generation objects of COM components and interfaces.
#pragma once

#include "repository/genobj/jngenobj.h"

class RyGenCom : public JnGenObj {
public:
    RyGenCom(JnObj* pObj, JnQrySto* pStore);
    RyGenCom(JnQryObj* pQry, int fSameStore);
    ~RyGenCom() override;
};

class RyGenInt : public JnGenObj {
public:
    RyGenInt(JnObj* pObj, JnQrySto* pStore);
    RyGenInt(JnQryObj* pQry, int fSameStore);
    ~RyGenInt() override;

    // The interface is IDispatch or IUnknown, whatever the case.
    int fIsBaseInterface() const { return m_fBaseInterface; }

private:
    void InitBaseInterface();

    int32_t m_fBaseInterface = 0;
};
