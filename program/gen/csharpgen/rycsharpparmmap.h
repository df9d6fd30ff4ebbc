// The C# parameter mapping of a call: the occurrence counters saved and restored, the
// arguments assigned into the called function's input group, the dual parameters assigned
// back, and the loops and bounds tests over occurrences, written through the C# generator.
#pragma once

#include "program/gen/base/jnparmmap.h"

class JnADFunctionCall;
class JnADToken;
class JnObj;
class RyCSharpGenerator;
class RyGenCSharpFnc;
class RyVariable;

class RyCSharpParmMapManager : public JnBraceParmMapManager {
public:
    RyCSharpParmMapManager(RyCSharpGenerator* pGen, RyGenCSharpFnc* pCalled, JnADFunctionCall* pCall, int iCol);

    void SaveOccurrence(JnParmOccurrence* pOccurrence) override;
    void RestoreOccurrence(JnParmOccurrence* pOccurrence) override;
    void MapInUnbound(JnParmMap* pEntry) override;
    void MapInValue(JnParmMap* pEntry) override;
    void MapIn(JnParmMap* pEntry) override;
    void MapOut(JnParmMap* pEntry) override;
    void BeginLoop(const char* pszIndex, int iCount) override;
    void EndLoop() override;

    // A binding side without its parameter interface variable (a literal needs none) is
    // reported twice, into the file and against the statement; 1 when the side is sound.
    int CheckParmVariable(RyVariable* pVar, JnObj* pField, JnADToken* pToken, int fTo);

protected:
    const char* pszCurrentIndexName() override;
    RyString OccurrenceCounter(RyVariable* pVar) override;
    void ReportOccurrences(int iMsgId, int iPosition, const char* pszParameter, int iParameter, const char* pszArgument,
                           int iArgument) override;

private:
    RyGenCSharpFnc* m_pMain = nullptr;
    RyGenCSharpFnc* m_pCalled = nullptr;
    RyCSharpGenerator* m_pGen = nullptr;
};
