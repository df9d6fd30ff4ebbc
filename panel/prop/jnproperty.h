// The values of one property: each value element binds a value to a control state, a
// value mode and a configuration scope; a value set keeps them in order and chooses the
// one that fits the current configuration; a property is a value set with an id.
#pragma once

#include "panel/prop/jnenv.h"
#include "panel/prop/jnstorevalue.h"

#include <memory>
#include <vector>

class JnObj;
class JnFileDesc;
class JnPropDef;
class JnLargeProperty;

// A value with its state, mode and scope; stores its state and mode.
class JnPropValueElemId {
public:
    JnPropValueElemId(JnStoreValue* pValue, const JnEnv& env, int iState = 1, int iMode = 1)
        : m_iState(iState), m_iMode(iMode), m_pValue(pValue), m_env(env)
    {
    }
    JnPropValueElemId(const JnPropValueElemId&) = delete;
    JnPropValueElemId& operator=(const JnPropValueElemId&) = delete;
    virtual ~JnPropValueElemId();

    // A new element of the same class, with a new empty value of the same type and the
    // same scope.
    virtual JnPropValueElemId* pkClone() const;
    virtual int fLoadValueId(JnFileDesc& file, int iVersion);
    virtual int fSaveValueId(JnFileDesc& file);

    // The value, the value ids and the scope.
    int fLoad(JnFileDesc& file, int iVersion, JnLargeProperty* pProp);
    int fSave(JnFileDesc& file);

    int iGetState() const { return m_iState; }
    int iGetMode() const { return m_iMode; }
    void SetState(int i) { m_iState = i; }
    void SetMode(int i) { m_iMode = i; }
    JnStoreValue* pkGetValue() const { return m_pValue.get(); }
    JnEnv& Env() { return m_env; }
    const JnEnv& Env() const { return m_env; }

protected:
    int m_iState;
    int m_iMode;
    std::unique_ptr<JnStoreValue> m_pValue;
    JnEnv m_env;
};

// A value element that stores neither state nor mode.
class JnPropValueElem : public JnPropValueElemId {
public:
    using JnPropValueElemId::JnPropValueElemId;
    JnPropValueElemId* pkClone() const override;
    int fLoadValueId(JnFileDesc&, int) override { return 1; }
    int fSaveValueId(JnFileDesc&) override { return 1; }
};

class JnPropValueSet {
public:
    // The prototype is not owned; a set of an object of the encrypted type is sensitive
    // to nothing.
    JnPropValueSet(JnStoreValue* pPrototype, PropValueType eType, JnObj* pObj, int fValueId, int iSensitive);
    JnPropValueSet(const JnPropValueSet&) = delete;
    JnPropValueSet& operator=(const JnPropValueSet&) = delete;
    virtual ~JnPropValueSet();

    virtual int fDeleteValue(int iState, int iMode);
    virtual int fLoad(JnFileDesc& file, int iVersion, JnLargeProperty* pProp);
    virtual int fSave(JnFileDesc& file);
    virtual int fSaveAsText(JnFileDesc& file);

    JnPropValueElemId* pkGetExactValueElem(int iState, int iMode);
    JnPropValueElemId* pkGetSuitableValueElem(int iState, int iMode);
    int fGetStoreValue(JnStoreValue*& pValue, int iState, int iMode);
    int fSetValue(const JnStoreValue* pValue, int iState, int iMode);
    int fCopyValues(const JnPropValueSet& other);

    JnStoreValue* pkGetStoreValue() const { return m_pPrototype; }
    JnStoreValue* pkCreateStoreValueInstance() const;
    PropValueType eGetType() const { return m_eType; }
    int fHasValueId() const { return m_fValueId; }
    int iGetConfigSensitive() const { return m_iSensitive; }
    int fIsVariantSensitive() const { return m_iSensitive & JNENV_VARIANT; }
    int fIsLangSensitive() const { return m_iSensitive & JNENV_LANGUAGE; }
    int fIsLevelSensitive() const { return m_iSensitive & JNENV_LEVEL; }
    JnObj* pobjGetObj() const { return m_pObj; }
    int iGetGrpMdlId() const;
    std::vector<std::unique_ptr<JnPropValueElemId>>& rkGetCtValueElem() { return m_elems; }
    int fHasValues() const { return !m_elems.empty(); }
    int fIsEmpty() const { return m_elems.empty(); }

    // The scope that new values take and that values are chosen for.
    JnEnv TargetEnv() const;
    // A new element of the set's class around the value.
    JnPropValueElemId* pkNewElem(JnStoreValue* pValue, const JnEnv& env, int iState, int iMode) const;

    // The values without their state and mode, for formats that store none.
    int fSaveWithoutIds(JnFileDesc& file);
    // Sets the set's own value ids, as stored.
    void SetValueId(int fValueId) { m_fValueId = fValueId; }

protected:
    // Both choices in one walk.
    void Select(int iState, int iMode, JnPropValueElemId*& pExact, JnPropValueElemId*& pSuitable);

    JnStoreValue* m_pPrototype;
    PropValueType m_eType;
    int m_fValueId;
    int m_iSensitive;
    JnObj* m_pObj;
    std::vector<std::unique_ptr<JnPropValueElemId>> m_elems;
};

class JnProperty : public JnPropValueSet {
public:
    // A property of its own value, which becomes its prototype; sensitive to every scope.
    JnProperty(int iId, JnStoreValue* pValue, JnObj* pObj);
    // Sensitive to the scopes of the mask (JNENV_*).
    JnProperty(int iId, JnStoreValue* pValue, JnObj* pObj, int iSensitive);

    int fSaveAsText(JnFileDesc& file) override;

    int iGetId() const { return m_iId; }
    void SetId(int iId) { m_iId = iId; }
    int fIsGlobal() const { return m_fGlobal; }
    void SetGlobal(int f) { m_fGlobal = f; }

    int fCopyValue(JnStoreValue& out, int iState, int iMode);
    int fHasExactValue(int iState, int iMode) { return pkGetExactValueElem(iState, iMode) != nullptr; }
    int fSetValue(const JnStoreValue* pValue, int iState, int iMode)
    {
        return JnPropValueSet::fSetValue(pValue, iState, iMode);
    }
    // The value for state 1 and mode 1, raw or as text (a buffer of iGetTextLength + 1).
    int fCopyValue(void* pBuf, PropValueVersion eVersion);
    int fValue(LONG& lValue);
    int fValue(char* pszBuf);
    void SetValue(LONG lValue, int iState, int iMode);
    int fSetValue(const char* pszText);
    int iGetTextLength(int iState = 1);

    // Fits the values of a layout older than version 6 to the definition: values of other
    // states go when the definition is not state-sensitive in mode 2, values of non-base
    // variants when it is not variant-sensitive, and the modes follow the definition's.
    // Without a definition nothing changes. Always 1.
    int fUpgrade(const JnPropDef* pDef);

protected:
    void RemoveStateValues();
    // A non-base variant's value goes where a base variant's value of the same state, level
    // and language exists; otherwise it moves to variant 0.
    void RemoveVariantValues();
    // Bit 1 of the mode gives mode 1, then bit 2 mode 2.
    void SetValueModes(int iDefMode);

private:
    int m_iId;
    int m_fGlobal = 0;
    std::unique_ptr<JnStoreValue> m_pOwnValue;
};

// The rank of a level among the model's levels (its surrogate where levels go by surrogate);
// -1 for no level.
LONG JnLevelRank(LONG surLevel);
