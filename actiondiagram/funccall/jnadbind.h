// Call parameter bindings: what a call or an instruction's operation passes to each input
// parameter of the function or event it names, the default and rebuilt bindings of a call,
// the automatic mapping of fields under a whole-variable binding, and the mismatch reports.
// The stored record is described in docs/stored-diagram.md.
#pragma once

#include "actiondiagram/parse/jnadtoken.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryarchive.h"
#include "platform/ryutil/rystring.h"

#include <cstdint>

class JnObj;
class JnADBaseBlock;
class JnLargeProperty;
class RyVariableKey;
class RyVariable;

class JnADBind : public RyArchive {
public:
    JnADBind();
    JnADBind(const JnADBind&) = delete;
    JnADBind& operator=(const JnADBind&) = delete;
    ~JnADBind() override;

    // The parameter token's record, the argument token's record, the whole-variable flag.
    int Store(JnFileDesc* const pFile) override;
    // Needs both tokens attached (SetOwner first).
    int Load(JnFileDesc* const pFile) override;
    // The record as an operation keeps it: the parameter token without its variable key.
    int StoreWithoutParameterKey(JnFileDesc* pFile);

    void Reset();
    void SetVariables(RyVariableKey* pParameterKey, JnObj* pParameterObject, RyVariableKey* pArgumentKey,
                      JnObj* pArgumentObject);
    void Copy(JnADBind* pFrom);
    void SetOwner(JnObj* pCalled, JnObj* pContext, JnLargeProperty* pParameterProperty, JnObj* pCaller,
                  JnADBaseBlock* pStatement, JnLargeProperty* pArgumentProperty);
    // Checks both tokens; the argument token's result.
    int fCheckTokens(JnObj* pCalled, JnObj* pContext, JnObj* pCaller, JnADBaseBlock* pStatement);
    int fIsValid(JnObj* pCalled, JnObj* pContext, JnObj* pCaller, JnADBaseBlock* pStatement);
    int fReferences(JnObj* pObj);
    int operator==(JnADBind& other);
    int fIsStored() const { return !m_fImplicit; }
    // The parameter also passes its value back (its function holds it through a dual triple).
    int fIsDual();
    // The parameter's name, a tab, the argument's name (in brackets when implicit).
    const char* pszGetText();
    // The call dialog's row: "D" or "I", the parameter's name after its first "/", the
    // argument's name.
    const char* pszGetGridText();
    // Reports, about the statement, that the argument does not fit the parameter.
    void ReportMismatch(JnADBaseBlock* pStatement);

    JnADToken& rParameter() { return m_parameter; }
    JnADToken& rArgument() { return m_argument; }
    int16_t& rfWholeVariable() { return m_fWholeVariable; }
    int32_t& rfImplicit() { return m_fImplicit; }
    // The argument is a variable, an object or a typed text: the user gave something.
    int fArgumentGiven() { return m_argument.fHasVariable() || m_argument.fHasObjectOrText(); }

private:
    void SetRoles();
    const char* pszArgumentName();

    JnADToken m_parameter;
    JnADToken m_argument;
    int16_t m_fWholeVariable = 0;
    int32_t m_fImplicit = 0;
    RyString m_strText;
    RyString m_strGridText;
};

// One unbound binding per field of every valid Input variable of the function's store, in
// store order and field order.
void DefaultBindings(JnObj* pFunction, JnContainer<JnADBind>* pOut);
// The bindings of a call made anew for its called function, keeping what the user gave while
// its parameters exist, mapped automatically, and checked; 1 when the call is not in error.
int RebuildCallBindings(JnObj* pCalled, JnObj* pContext, JnObj* pDefaultsFrom, JnObj* pCaller,
                        JnADBaseBlock* pStatement, JnContainer<JnADBind>* pBindings,
                        JnContainer<JnObj>* pSubstituteFields, RyVariable* pSubstituteVariable, int fReport);
// Fills the field bindings that a whole-variable binding covers with the caller's fields that
// fit them best, marked implicit.
void MapBindings(JnObj* pCalled, JnObj* pContext, JnObj* pCaller, JnADBaseBlock* pStatement,
                 JnContainer<JnADBind>* pBindings, JnContainer<JnObj>* pSubstituteFields,
                 RyVariable* pSubstituteVariable);
