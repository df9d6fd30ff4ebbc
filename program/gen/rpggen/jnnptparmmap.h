// The RPG parameter mapping of a call: the argument moves into the called function's fields
// before the call, the dual parameters' moves back after it, the occurrence loops over
// multiple-occurrence data structures with the "YZMDSI" index, and, after the call, the
// moves of the called function's outputs into the caller's call variables.
#pragma once

#include "program/gen/base/jnparmmap.h"

class JnADFunctionCall;
class JnGenRPGFld;
class JnGenRPGFnc;
class JnRPGGeneratorBase;

class JnNPTParmMapManager : public JnParmMapManager {
public:
    // For one call of pCalledFnc from the generator's current function.
    JnNPTParmMapManager(JnRPGGeneratorBase* pGenerator, JnGenRPGFnc* pCalledFnc, JnADFunctionCall* pCall);
    ~JnNPTParmMapManager() override;

    // The hooks, in slot order. The first writes the after-call interface moves; the
    // second is a comment dump of the entries, for diagnosis.
    void GenLanguageMapping() override;
    void TraceEntries() override;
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
    // Sets the occurrence of the entry's variable on the side back from its saved number.
    void StartCallerArray(JnParmMap* pEntry, int iSide) override;
    // The occurrence warnings of parameters of several occurrences (8211, 8212).
    void PrepareMapIn() override;

    JnGenRPGFnc* pkGetCallerFnc() const { return m_pCallerFnc; }
    JnGenRPGFnc* pkGetCalledFnc() const { return m_pCalledFnc; }

private:
    // The function of a side: the called one for JnParmOccurrence::kCalled.
    JnGenRPGFnc* pkSideFnc(int iSide) const;
    // The field object of an entry's side; a token without variable that is no value is
    // reported (8351) and its field still used.
    JnGenRPGFld* pkSideFld(JnParmMap* pEntry, int iSide);
    // The formal field from the actual one (fIn) or back.
    void MapEntry(JnParmMap* pEntry, int fIn);
    // Leaf by leaf between a caller's field and a called API function's field, dates, times
    // and timestamps through their host conversions.
    void MapLeaves(JnGenRPGFld* pCaller, JnGenRPGFld* pCalled, int fIn);
    // The first data structure name and the occurrence name of the variable's record of the
    // function into the two buffers (256 bytes each); 0 without a record.
    int fNames(JnGenRPGFnc* pFnc, RyVariable* pVar, char* pszDS, char* pszOccurs);
    // The occurrence operation of the dialect.
    int iOccurOp() const;

    JnGenRPGFnc* m_pCallerFnc;
    JnGenRPGFnc* m_pCalledFnc;
    JnRPGGeneratorBase* m_pGenerator;
};
