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

class RyCSharpParmMapManager : public JnParmMapManager {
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
    void BeginBound(const char* pszIndex, int iCount) override;
    void Else() override;
    void EndBound() override;
    void SetIndex(const char* pszIndex, JnParmMap* pEntry, int iSide) override;
    // The caller's array needs no reset: its counter is set in each loop.
    void StartCallerArray(JnParmMap*, int) override {}
    // Reports the parameters whose occurrence counts differ.
    void PrepareMapIn() override;

    // A binding side without its parameter interface variable (a literal needs none) is
    // reported twice, into the file and against the statement; 1 when the side is sound.
    int CheckParmVariable(RyVariable* pVar, JnObj* pField, JnADToken* pToken, int fTo);

    int iGetColumn() const { return m_iCol; }

private:
    int m_iCol = 0;
    RyGenCSharpFnc* m_pMain = nullptr;
    RyGenCSharpFnc* m_pCalled = nullptr;
    RyCSharpGenerator* m_pGen = nullptr;
};
