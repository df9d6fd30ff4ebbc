// The generation object of a message: its implementation name on the AS/400, its text, its
// second-level text (from its help topics) and its parameter fields.
#pragma once

#include "repository/genobj/jngenobj.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

class JnObj;
class JnQrySto;

class JnGenMsg : public JnGenObj {
public:
    // Without fNoImplName the "AS400" implementation name is taken, upper-cased; a message
    // without one is reported (W-BLD-1582) and keeps an empty name.
    JnGenMsg(JnObj* pMessage, JnQrySto* pStore, int fNoImplName);
    ~JnGenMsg() override;

    virtual RyString& rGetImplName() { return m_strImplName; }
    virtual RyString& rGetText() { return m_strText; }
    virtual RyString& rGetSecondLevelText() { return m_strSecondLevel; }
    virtual JnContainer<JnObj>& rGetParmFields() { return m_parmFields; }
    // The count the model's parameter triples give.
    int iGetParmCount() const { return m_iParmCount; }

private:
    RyString m_strImplName;
    RyString m_strText;
    RyString m_strSecondLevel;
    int m_iParmCount = 0;
    JnContainer<JnObj> m_parmFields;
};

// A message's "AS400" implementation name, or its surrogate name in base 36 when it has none;
// "" for any other object.
RyString sGetMsgImplName(JnObj* pObj);
