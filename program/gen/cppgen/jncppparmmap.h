// The C++ parameter mapping of a call: the occurrence indexes saved and restored, the
// arguments copied into the called function's input block, the dual parameters copied back,
// and the loops and bounds tests over occurrences, written into the generator's file.
#pragma once

#include "program/gen/base/jnparmmap.h"

class JnADToken;
class JnCPPGenerator;
class JnGenCppFnc;

class JnCppParmMapManager : public JnBraceParmMapManager {
public:
    JnCppParmMapManager(JnCPPGenerator* pGen, JnGenCppFnc* pCalled, JnADFunctionCall* pCall, int iIndent);

    void SaveOccurrence(JnParmOccurrence* pOccurrence) override;
    void RestoreOccurrence(JnParmOccurrence* pOccurrence) override;
    void MapInUnbound(JnParmMap* pEntry) override;
    void MapInValue(JnParmMap* pEntry) override;
    void MapIn(JnParmMap* pEntry) override;
    void MapOut(JnParmMap* pEntry) override;
    void BeginLoop(const char* pszIndex, int iCount) override;
    void EndLoop() override;

protected:
    const char* pszCurrentIndexName() override;
    RyString OccurrenceCounter(RyVariable* pVar) override;
    void ReportOccurrences(int iMsgId, int iPosition, const char* pszParameter, int iParameter, const char* pszArgument,
                           int iArgument) override;

private:
    // 1 when the token has a variable or is a value; else the missing variable is reported.
    int fCheckToken(JnADToken* pToken, int fCalled);

    JnGenCppFnc* m_pCaller = nullptr;
    JnGenCppFnc* m_pCalled = nullptr;
    JnCPPGenerator* m_pGen;
};
