// The component (COM) side of C++ functions: the generation object of a component method,
// the record of an event a function maps, the write-back list of property accesses, and the
// parameter mapping that writes a method call's arguments as its argument list.
#pragma once

#include "program/gen/base/jnparmmap.h"

#include "repository/genobj/jngenobj.h"

#include "platform/ryutil/rystring.h"

#include <cstdint>
#include <vector>

class JnADToken;
class JnCPPGenerator;
class JnObj;
class RyVariable;

// A component method as a function that generated code calls.
class JnGenComFnc : public JnGenObj {
public:
    JnGenComFnc(JnObj* pMethod, JnCPPGenerator* pGen);
    ~JnGenComFnc() override;

    const char* pszQuotedName() const { return m_strQuoted.c_str(); }

private:
    RyString m_strQuoted;
    JnCPPGenerator* m_pGen;
};

// An event of a component that the function maps to its event handler.
struct JnComCallInfo {
    JnComCallInfo(JnCPPGenerator* pGen, JnObj* pMethod, JnADToken* pToken, int iEventId);

    int iEventId;
    // The method's name as the type library gives it.
    RyString strMethod;
    // The field expression of the token's variable and object.
    RyString strObject;
    // The interface's package name, "::" and the interface name.
    RyString strInterface;
    // The call variable's member name, "NULL" without one.
    RyString strCallVariable;
    int32_t lDispatchId = 0;
    JnObj* pMethod;
    JnObj* pTokenObject = nullptr;
    RyVariable* pTokenVariable = nullptr;
    RyVariable* pCallVariable = nullptr;
};

// A property access that the statement walk completes after the statement: the value or
// target expression, the expression of the component object, the member.
struct JnComWriteBackNode {
    RyString strText1;
    RyString strText2;
    JnADToken* pMember = nullptr;
};
using JnComWriteBack = std::vector<JnComWriteBackNode>;

// The arguments of a component method call: prepared before the call, then written as the
// call's argument list at the indent plus 8.
class JnCppCOMParmMapManager : public JnParmMapManager {
public:
    JnCppCOMParmMapManager(JnCPPGenerator* pGen, JnGenObj* pMethod, JnADFunctionCall* pCall, int iIndent);

    // The preparation of every argument.
    void PrepareArguments();
    // Writes the argument list; the method's parameter count (0 for no component method).
    int iGenArgumentList();

    void SaveOccurrence(JnParmOccurrence*) override {}
    void RestoreOccurrence(JnParmOccurrence*) override {}
    void MapInUnbound(JnParmMap* pEntry) override;
    void MapInValue(JnParmMap* pEntry) override;
    void MapIn(JnParmMap* pEntry) override;
    void MapOut(JnParmMap*) override {}
    void BeginLoop(const char*, int) override {}
    void EndLoop() override {}
    void BeginBound(const char*, int) override {}
    void Else() override {}
    void EndBound() override {}
    void SetIndex(const char*, JnParmMap*, int) override {}
    void StartCallerArray(JnParmMap*, int) override {}
    void PrepareMapIn() override;

private:
    int m_iIndent;
    JnGenObj* m_pMethod;
    JnCPPGenerator* m_pGen;
    // The temporary each entry's preparation made, empty where the argument goes as it is.
    std::vector<RyString> m_temporaries;
};
