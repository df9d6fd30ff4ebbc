// The parameter mapping of a call statement: which arguments are copied into the called
// function's parameters before the call and which dual parameters are copied back after it,
// in which order, and where the loops over occurrences and the bounds tests go. A language
// derives a manager and writes its statements in the hooks; the base writes no text.
#pragma once

#include "platform/ryutil/rystring.h"

#include <cstdint>
#include <memory>
#include <vector>

class JnADFunctionCall;
class JnADToken;
class JnGnr;
class RyVariable;

// One binding of the call.
class JnParmMap {
public:
    // What the argument is.
    enum { kArrayArgument = 0, kSingleArgument = 1, kUnbound = 2, kValue = 3 };

    JnParmMap(JnADToken* pCalled, int fCalledSingle, JnADToken* pCaller, int iKind, int fDual, int iPosition,
              int fOptional);

    // The called parameter's variable with fCalled set, else the argument's.
    RyVariable* pkGetVar(int fCalled) const;

    JnADToken* pkCalledToken() const { return m_pCalled; }
    JnADToken* pkCallerToken() const { return m_pCaller; }
    int fCalledSingle() const { return m_fCalledSingle; }
    int iKind() const { return m_iKind; }
    int fDual() const { return m_fDual; }
    int fOptional() const { return m_fOptional; }
    int iPosition() const { return m_iPosition; }

private:
    JnADToken* m_pCalled;
    JnADToken* m_pCaller;
    int32_t m_fCalledSingle;
    int32_t m_iKind;
    int32_t m_fDual;
    int32_t m_fOptional;
    int32_t m_iPosition;
};

// A variable with several occurrences whose current occurrence the call saves and restores.
struct JnParmOccurrence {
    enum { kCaller = 0, kCalled = 1 };
    RyVariable* pVar = nullptr;
    int iSide = kCaller;
};

class JnParmMapManager {
public:
    explicit JnParmMapManager(JnADFunctionCall* pCall);
    JnParmMapManager(const JnParmMapManager&) = delete;
    JnParmMapManager& operator=(const JnParmMapManager&) = delete;
    virtual ~JnParmMapManager();

    // Everything before the call statement; first.
    void GenMapIn();
    // Everything after it; drops the entries it handled, so it runs once.
    void GenMapOut();

    // The hooks, in slot order.
    virtual void GenLanguageMapping() {}
    virtual void TraceEntries() {}
    virtual void SaveOccurrence(JnParmOccurrence* pOccurrence) = 0;
    virtual void RestoreOccurrence(JnParmOccurrence* pOccurrence) = 0;
    virtual void MapInUnbound(JnParmMap* pEntry) = 0;
    virtual void MapInValue(JnParmMap* pEntry) = 0;
    virtual void MapIn(JnParmMap* pEntry) = 0;
    virtual void MapOut(JnParmMap* pEntry) = 0;
    virtual void BeginLoop(const char* pszIndex, int iCount) = 0;
    virtual void EndLoop() = 0;
    virtual void BeginBound(const char* pszIndex, int iCount) = 0;
    virtual void Else() = 0;
    virtual void EndBound() = 0;
    virtual void SetIndex(const char* pszIndex, JnParmMap* pEntry, int iSide) = 0;
    virtual void StartCallerArray(JnParmMap* pEntry, int i) = 0;
    virtual void PrepareMapIn() = 0;

    JnADFunctionCall* pkGetCall() const { return m_pCall; }
    const char* pszIndexName() const { return m_strIndexName.c_str(); }
    const std::vector<std::unique_ptr<JnParmMap>>& rkEntries() const { return m_entries; }
    const std::vector<std::unique_ptr<JnParmOccurrence>>& rkOccurrences() const { return m_occurrences; }

private:
    void AddOccurrence(RyVariable* pVar, int iSide);

protected:
    JnADFunctionCall* m_pCall;
    RyString m_strIndexName;
    std::vector<std::unique_ptr<JnParmMap>> m_entries;
    std::vector<std::unique_ptr<JnParmOccurrence>> m_occurrences;
};

// The mapping of the languages that write a call's copies as statements in braces (C++, C#,
// Java): the bounds tests and index settings at the manager's column, which loops and tests
// move by 4, and the report of parameters whose occurrence counts differ from their
// arguments'. The language writes the loops and the copies and names the indexes, counters
// and reports.
class JnBraceParmMapManager : public JnParmMapManager {
public:
    JnBraceParmMapManager(JnGnr* pWriter, JnADFunctionCall* pCall, int iCol);

    void BeginBound(const char* pszIndex, int iCount) override;
    void Else() override;
    void EndBound() override;
    void SetIndex(const char* pszIndex, JnParmMap* pEntry, int iSide) override;
    // The caller's array needs no reset: its counter is set in each loop.
    void StartCallerArray(JnParmMap*, int) override {}
    // Reports the parameters whose occurrence counts differ.
    void PrepareMapIn() override;

protected:
    // The index of the innermost loop the language opened.
    virtual const char* pszCurrentIndexName() = 0;
    // The expression of the variable's occurrence counter.
    virtual RyString OccurrenceCounter(RyVariable* pVar) = 0;
    // Reports a message of the mapping against the current statement; the arguments follow
    // the message's form (the last is not read by a form with one number fewer).
    virtual void ReportOccurrences(int iMsgId, int iPosition, const char* pszParameter, int iParameter,
                                   const char* pszArgument, int iArgument) = 0;

    JnGnr* m_pWriter;
    int m_iCol;
};
