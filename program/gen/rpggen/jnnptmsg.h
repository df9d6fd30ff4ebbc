// The RPG view of a message that generated code sends: its parameter data structure's
// generated name ("MDZ" and the generator's next message number) and, for each parameter
// field, the top function's field object of that field in its System variable, standing
// for the message.
#pragma once

#include "program/gen/base/jngenmsg.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

class JnGenRPGFld;
class JnGenRPGFnc;

class JnNPTMsgGenObj : public JnGenMsg {
public:
    JnNPTMsgGenObj(JnObj* pMessage, JnGenRPGFnc* pFnc, int fNoImplName);
    ~JnNPTMsgGenObj() override;

    // The data structure's name into the buffer (256 bytes), which is returned.
    char* pszGetName(char* pszBuf) const;
    // A message sent without parameter structure is named "*BLANKS".
    void SetName(const char* pszName) { m_strName = pszName; }
    // The field objects of the parameters, in order (not owned).
    const JnContainer<JnGenRPGFld>& rkGetParmFlds() const { return m_lstParmFlds; }

private:
    RyString m_strName;
    JnContainer<JnGenRPGFld> m_lstParmFlds;
};
