// The variable key, which names a variable of a function apart from any store and is stored
// with the tokens of a diagram, and the token's reference to its variable.
#pragma once

#include "actiondiagram/variable/ryvarclass.h"

#include "platform/ryutil/ryarchive.h"
#include "platform/ryutil/rystring.h"

class JnObj;
class JnADBlock;
class JnADToken;
class JnFileDesc;
class JnLargeProperty;
class RyVariable;

// The object within pTo that pObj, referenced within pFrom, corresponds to, when pTo
// inherits from pFrom; otherwise pObj.
JnObj* pobjRyMapInherited(JnObj* pObj, JnObj* pFrom, JnObj* pTo);

class RyVariableKey : public RyArchive {
public:
    RyVariableKey() = default;
    RyVariableKey(const RyVariableKey& other);
    RyVariableKey& operator=(const RyVariableKey& other);
    ~RyVariableKey() override;

    void Init(JnObj* const pVariable, RyVarClass eClass, JnObj* const pBase, JnObj* const pOldOwner,
              JnADBlock* const pBlock, JnADToken* const pToken);
    void Copy(const RyVariableKey& other);
    int fMatch(RyVariableKey& other);
    int operator==(RyVariableKey& other) { return fMatch(other); }
    // As fMatch, a call token standing for its call's qualifier.
    int fCanMatch(RyVariableKey& other);
    RyVarClass eClass() const { return m_eClass; }
    int fIsSet() const { return m_eClass != VC_Undefined; }
    // The variable object is stored, and for a parameter class the base and old owner too.
    int fIsResolvable();
    int fIsStandardName() const { return m_fStandard; }

    // A standard key whose object was renamed or deleted finds (or makes) the one named
    // like its class.
    JnObj* pobjVariable();
    JnObj* pobjBase() const { return fIsSet() ? m_pBase : nullptr; }
    JnObj* pobjOldOwner() const { return fIsSet() ? m_pOldOwner : nullptr; }
    JnObj* pobjCalled() const { return fIsSet() ? m_pCalled : nullptr; }
    const char* pszLastName() const { return fIsSet() ? m_strName.c_str() : nullptr; }
    JnLargeProperty* pkGetLargeProperty() const { return fIsSet() ? m_pProperty : nullptr; }
    JnADToken* pkGetToken() const { return m_pToken; }
    void SetCalled(JnObj* pCalled) { m_pCalled = pCalled; }
    void SetLargeProperty(JnLargeProperty* pProperty);

    void GetBaseName(RyString& str);
    void RefreshBaseName();

    int Store(JnFileDesc* const pFile) override;
    // Needs the large property; a record cut short leaves the key empty.
    int Load(JnFileDesc* const pFile) override;

private:
    void CleanUp();
    int fMatchWith(RyVariableKey& other, int fCanMatchTokens);

    JnObj* m_pVariable = nullptr;
    RyVarClass m_eClass = VC_Undefined;
    int m_fStandard = 0;
    JnObj* m_pBase = nullptr;
    JnObj* m_pOldOwner = nullptr;
    JnADToken* m_pToken = nullptr;
    RyString m_strName;
    JnLargeProperty* m_pProperty = nullptr;
    JnObj* m_pCalled = nullptr;
};

// A token's reference to its variable: its own key, the variable found for it in the
// store of the function, cached until the next Set.
class RyVariableRef {
public:
    RyVariableRef() = default;
    RyVariableRef(const RyVariableRef&) = delete;
    RyVariableRef& operator=(const RyVariableRef&) = delete;
    ~RyVariableRef();

    void Set(JnObj* pFunction, const RyVariableKey* pKey);
    void SetFunction(JnObj* pFunction);
    RyVariableKey* pkGetKey() const { return m_pKey; }
    RyVariable* pkGetVar();
    void Resolve();
    // The key's record, or an empty key's.
    int Store(JnFileDesc* pFile);

private:
    RyVariableKey* m_pKey = nullptr;
    RyVariable* m_pVariable = nullptr;
    JnObj* m_pFunction = nullptr;
};
