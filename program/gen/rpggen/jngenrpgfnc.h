// The RPG function generation object: one function of the model as the RPG generators see it
// (the function being generated, or an internal, external or API function it calls): its
// number in the run, its implementation and file names, its generated RPG names, its kind,
// its diagram and variables, and its generation check. The field objects, temporary work
// fields, variable records and subroutine list come with the RPG field objects.
#pragma once

#include "repository/genobj/jngenobj.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

#include <cstdint>
#include <memory>

class JnADBlock;
class JnADMemStr;
class JnObj;
class JnRPGGeneratorBase;
class RyVariable;
class RyVariableStoreView;

// One generatable subroutine of a function's diagram: its block (not owned), its number in
// the function, its own name and its generated name ("SZ", function number, entry number).
struct JnRPGNamedEntry {
    JnADBlock* pBlock = nullptr;
    int iNumber = 0;
    RyString strName;
    RyString strGenName;
};

class JnGenRPGFnc : public JnGenObj {
public:
    // The function the generator was made for, on the generator's diagram (not owned).
    JnGenRPGFnc(JnRPGGeneratorBase* pGenerator, JnADMemStr* pDiagram, JnObj* pFunction);
    // A function it calls; its diagram is loaded when it is the top or an internal function.
    JnGenRPGFnc(JnRPGGeneratorBase* pGenerator, JnObj* pFunction);
    JnGenRPGFnc(const JnGenRPGFnc&) = delete;
    JnGenRPGFnc& operator=(const JnGenRPGFnc&) = delete;

    // The number and names anew.
    void Init() override;
    ~JnGenRPGFnc() override;
    // 0 for an internal function generated on its own (8041); warns of a missing type (8042,
    // 8043) and of another language (8032).
    int fCheckObject() override;
    char* pszGetImplName(char* pszBuffer) override;
    char* pszGetFileName(char* pszBuffer) override;

    // ---- Kind. ----
    int fIsTopFunction() const { return m_fTopFunction; }
    int fIsExternal();
    int fIsInternal();
    int fIsApi();
    int fIsCommitParent();
    int fIsCommitChild();

    // ---- Generated names, into a buffer of 256 bytes, which is returned. ----
    // "FNEZ" and the number; "TZ", the number and the current subroutine's while the
    // function's subroutines are written.
    char* pszGetFNEZName(char* pszBuf);
    char* pszGetPZName(char* pszBuf);
    char* pszGetPName(char* pszBuf);
    char* pszGetEFNZName(char* pszBuf);

    // ---- State. ----
    int iGetNumber() const { return m_iNumber; }
    int fFailed() const { return m_fFailed; }
    int fHasPanel() const { return m_fHasPanel; }
    int fGenerated() const { return m_fGenerated; }
    void SetGenerated(int f) { m_fGenerated = f; }
    int fInSubroutines() const { return m_fInSubroutines; }
    void SetInSubroutines(int f) { m_fInSubroutines = f; }
    int fHasEventHandler() const { return m_fHasEventHandler; }
    void SetHasEventHandler(int f) { m_fHasEventHandler = f; }
    // The device file of its panel or report; null while there is none.
    void* pkGetDevFile() const { return m_pDevFile; }
    JnADMemStr* pkGetDiagram() const { return m_pDiagram; }
    JnContainer<RyVariable>& rkGetVariables() { return m_variables; }
    // Deletes the diagram unless it is the top function's; 1.
    int FreeActionDiagram();

private:
    // The shared steps of both constructors.
    void Construct(JnADMemStr* pDiagram);
    int fLoadActionDiagram(JnADMemStr* pDiagram);
    // The function's system value of the verb equals the resource text (any case).
    int fSysValueIs(JnVerb* pVerb, int iResId);

    JnRPGGeneratorBase* m_pGenerator;
    JnADMemStr* m_pDiagram = nullptr;
    int m_fOwnsDiagram = 0;
    // Keeps a called function's variable store alive while the object lives.
    std::unique_ptr<RyVariableStoreView> m_pStoreView;
    void* m_pDevFile = nullptr;
    uint8_t m_fHasPanel = 0;
    RyString m_strImplName;
    RyString m_strFileName;
    int m_iNumber = 0;
    int m_iNextEntry = 1;
    int m_iNextField = 1;
    int m_iNextVarName = 1;
    int m_iNextScreenName = 1;
    int m_fTopFunction = 0;
    int m_fFailed = 0;
    JnContainer<RyVariable> m_variables;
    int m_fInSubroutines = 0;
    int m_fGenerated = 0;
    int m_fEntriesCollected = 0;
    int m_fHasEventHandler = 0;
};
