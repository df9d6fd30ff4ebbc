// Value elements, value sets and properties, and the choice of a value.
#include "panel/prop/jnproperty.h"

#include "panel/data/jntypestore.h"
#include "panel/prop/jnpropio.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/largeprop.h"

#include <algorithm>
#include <vector>

namespace {
// Whether levels compare by their surrogates rather than by their sequence numbers; read
// once.
bool fLevelOnSurrogate()
{
    static const bool fOn = GetDefault("Panel", "LevelOnSurrogate", 0) == 1;
    return fOn;
}

LONG LevelRank(LONG surLevel)
{
    if (fLevelOnSurrogate()) return surLevel;
    // No level, or a level that GetLevel does not find, ranks as -1.
    JnLevel* pLevel = surLevel == -1 ? nullptr : GetLevel(surLevel);
    return pLevel ? pLevel->iGetSeqNo() : -1;
}

// A model without a configuration has no level (-1); its values count as visible there.
bool fLevelVisible(LONG surLevel)
{
    if (surLevel == -1) return true;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    // Without a local model no level but -1 is visible.
    return pMdl && pMdl->IsLevelVisible(surLevel);
}

// Only scopes in the target's mask are compared, so a mask of 0 matches any element.
bool fMatches(const JnEnv& e, const JnEnv& t)
{
    if ((t.iMask & JNENV_LEVEL) && (e.surLevel != t.surLevel || !fLevelVisible(e.surLevel))) return false;
    if ((t.iMask & JNENV_LANGUAGE) && e.surLanguage != t.surLanguage) return false;
    if ((t.iMask & JNENV_VARIANT) && e.surVariant != t.surVariant) return false;
    return true;
}

// Looser than fMatches: a base language or base variant may stand in for the target's, and a level
// of lower rank will do. For a target level of rank 3, a value of rank 1 applies and one of rank 4
// does not.
bool fApplicable(const JnEnv& e, const JnEnv& t)
{
    if ((t.iMask & JNENV_LANGUAGE) && e.surLanguage != t.surLanguage && !JnLocalMdl::IsBaseLanguage(e.surLanguage))
        return false;
    if ((t.iMask & JNENV_VARIANT) && e.surVariant != t.surVariant && !JnLocalMdl::IsBaseFlavor(e.surVariant))
        return false;
    if ((t.iMask & JNENV_LEVEL) && (LevelRank(e.surLevel) > LevelRank(t.surLevel) || !fLevelVisible(e.surLevel)))
        return false;
    return true;
}
} // namespace

LONG JnLevelRank(LONG surLevel) { return LevelRank(surLevel); }

// ---- value elements ----

JnPropValueElemId::~JnPropValueElemId() = default;

// The clone's value is a fresh instance, so the caller has to fill it, as fCopyValues does, and
// takes ownership of the element.
JnPropValueElemId* JnPropValueElemId::pkClone() const
{
    return new JnPropValueElemId(m_pValue->CreateSvInstance(), m_env, m_iState, m_iMode);
}

int JnPropValueElemId::fLoadValueId(JnFileDesc& file, int iVersion)
{
    if (!fReadInt16(file, m_iState)) return 0;
    // Layouts before version 5 store only the state. The mode then stays as constructed, which is
    // 1 for elements made by JnPropValueSet::fLoad.
    return iVersion < 5 || fReadInt16(file, m_iMode);
}

int JnPropValueElemId::fSaveValueId(JnFileDesc& file)
{
    return fWriteInt16(file, m_iState) && fWriteInt16(file, m_iMode);
}

int JnPropValueElemId::fLoad(JnFileDesc& file, int iVersion, JnLargeProperty* pProp)
{
    int iMask = m_env.iMask;
    if (!m_pValue->fLoad(file, pProp) || !fLoadValueId(file, iVersion) || !m_env.fLoad(file, pProp)) return 0;
    m_env.iMask = iMask;
    return 1;
}

int JnPropValueElemId::fSave(JnFileDesc& file)
{
    // The order must be the one fLoad reads: value, ids, scope. For a JnPropValueElem the middle
    // part writes nothing.
    return m_pValue->fSave(file) && fSaveValueId(file) && m_env.fSave(file);
}

JnPropValueElemId* JnPropValueElem::pkClone() const
{
    // Overridden so that a copy keeps this class; a base class clone would write state and mode
    // where this format has none.
    return new JnPropValueElem(m_pValue->CreateSvInstance(), m_env, m_iState, m_iMode);
}

// ---- JnPropValueSet ----

JnPropValueSet::JnPropValueSet(JnStoreValue* pPrototype, PropValueType eType, JnObj* pObj, int fValueId, int iSensitive)
    : m_pPrototype(pPrototype), m_eType(eType), m_fValueId(fValueId), m_iSensitive(iSensitive), m_pObj(pObj)
{
    // With a mask of 0 the target scope keeps zero surrogates and any element matches it, so one
    // value serves all configurations.
    if (pObj && pObj->pkGetObjType() == pk_TYPE_ZEncrypted) m_iSensitive = 0;
}

JnPropValueSet::~JnPropValueSet() = default;

int JnPropValueSet::iGetGrpMdlId() const { return m_pObj ? m_pObj->iGetGrpMdlId() : -1; }

JnEnv JnPropValueSet::TargetEnv() const { return JnEnv::Target(m_iSensitive, iGetGrpMdlId()); }

JnStoreValue* JnPropValueSet::pkCreateStoreValueInstance() const
{
    return m_pPrototype ? m_pPrototype->CreateSvInstance() : nullptr;
}

JnPropValueElemId* JnPropValueSet::pkNewElem(JnStoreValue* pValue, const JnEnv& env, int iState, int iMode) const
{
    // The class chosen here decides whether state and mode go to the file. The new element owns
    // pValue.
    if (m_fValueId) return new JnPropValueElemId(pValue, env, iState, iMode);
    return new JnPropValueElem(pValue, env, iState, iMode);
}

// Walks the elements of the given state and mode once. The first exact match ends the walk; until
// then the best applicable element is kept as a fallback.
void JnPropValueSet::Select(int iState, int iMode, JnPropValueElemId*& pExact, JnPropValueElemId*& pSuitable)
{
    JnEnv target = TargetEnv();
    pExact = nullptr;
    JnPropValueElemId* pBest = nullptr;
    for (auto& p : m_elems) {
        if (p->iGetState() != iState || p->iGetMode() != iMode) continue;
        const JnEnv& e = p->Env();
        if (fMatches(e, target)) {
            pExact = p.get();
            break;
        }
        if (!fApplicable(e, target)) continue;
        if (!pBest) {
            pBest = p.get();
            continue;
        }
        // Each test alone lets the later candidate win.
        const JnEnv& b = pBest->Env();
        // The result can depend on the order of the elements. If the best so far has level rank 3
        // and language 0, a later applicable one with rank 1 and language 5 replaces it, because
        // its language number is higher.
        if (LevelRank(e.surLevel) > LevelRank(b.surLevel) || e.surLanguage > b.surLanguage ||
            e.surVariant > b.surVariant)
            pBest = p.get();
    }
    // An exact match wins over any fallback found before it.
    pSuitable = pExact ? pExact : pBest;
}

JnPropValueElemId* JnPropValueSet::pkGetExactValueElem(int iState, int iMode)
{
    JnPropValueElemId *pExact, *pSuitable;
    Select(iState, iMode, pExact, pSuitable);
    return pExact;
}

JnPropValueElemId* JnPropValueSet::pkGetSuitableValueElem(int iState, int iMode)
{
    JnPropValueElemId *pExact, *pSuitable;
    Select(iState, iMode, pExact, pSuitable);
    return pSuitable;
}

int JnPropValueSet::fGetStoreValue(JnStoreValue*& pValue, int iState, int iMode)
{
    JnPropValueElemId* pElem = pkGetSuitableValueElem(iState, iMode);
    // The value stays owned by its element, so the pointer is good only until that element is
    // deleted or the set is cleared.
    pValue = pElem ? pElem->pkGetValue() : nullptr;
    return pValue != nullptr;
}

int JnPropValueSet::fSetValue(const JnStoreValue* pValue, int iState, int iMode)
{
    if (!pValue) return 0;
    // Looks for an exact match, not a suitable one. A value that merely applies from a lower level
    // or a base language is left alone, and the current scope gets an element of its own.
    JnPropValueElemId* pElem = pkGetExactValueElem(iState, iMode);
    if (!pElem) {
        JnStoreValue* pNew = pkCreateStoreValueInstance();
        if (!pNew) return 0;
        pElem = pkNewElem(pNew, TargetEnv(), iState, iMode);
        // The set owns the new element from here on, so it stays in the set even if taking over
        // the value below fails.
        m_elems.emplace_back(pElem);
    }
    return pElem->pkGetValue()->fSetFromValue(*pValue);
}

int JnPropValueSet::fDeleteValue(int iState, int iMode)
{
    // Only the current scope's own value goes. Afterwards fGetStoreValue may still find one that
    // applies from a lower level or a base language or variant.
    JnPropValueElemId* pElem = pkGetExactValueElem(iState, iMode);
    if (!pElem) return 0;
    for (auto it = m_elems.begin(); it != m_elems.end(); ++it)
        if (it->get() == pElem) {
            // Erasing invalidates the iterator and destroys pElem, so the loop must end here.
            m_elems.erase(it);
            break;
        }
    return 1;
}

int JnPropValueSet::fCopyValues(const JnPropValueSet& other)
{
    // The set's own values go first, so other must be a different set. The copies keep the class
    // of the elements they come from, whatever this set's m_fValueId says.
    m_elems.clear();
    for (const auto& p : other.m_elems) {
        JnPropValueElemId* pCopy = p->pkClone();
        pCopy->pkGetValue()->fSetFromValue(*p->pkGetValue());
        m_elems.emplace_back(pCopy);
    }
    return 1;
}

int JnPropValueSet::fLoad(JnFileDesc& file, int iVersion, JnLargeProperty* pProp)
{
    int iCount;
    if (!fReadInt16(file, iCount)) return 0;
    // A stored count of 0 leaves the values already in the set as they are.
    if (iCount != 0) m_elems.clear();
    JnEnv target = TargetEnv();
    for (int i = 0; i < iCount; ++i) {
        JnStoreValue* pValue = pkCreateStoreValueInstance();
        if (!pValue) return 0;
        // The target supplies the mask, which the file does not store. State 1 and mode 1 stand
        // for elements whose format leaves them out.
        JnPropValueElemId* pElem = pkNewElem(pValue, target, 1, 1);
        // Stored before loading, so the set owns the element if the load fails. A failed load
        // therefore leaves the elements read so far, including the incomplete one.
        m_elems.emplace_back(pElem);
        if (!pElem->fLoad(file, iVersion, pProp)) return 0;
    }
    return 1;
}

int JnPropValueSet::fSave(JnFileDesc& file)
{
    if (!fWriteInt16(file, static_cast<int>(m_elems.size()))) return 0;
    for (auto& p : m_elems)
        if (!p->fSave(file)) return 0;
    return 1;
}

int JnPropValueSet::fSaveWithoutIds(JnFileDesc& file)
{
    if (!fWriteInt16(file, static_cast<int>(m_elems.size()))) return 0;
    // Writes value and scope directly, passing over fSaveValueId, so elements that would store
    // their state and mode leave them out too.
    for (auto& p : m_elems)
        if (!p->pkGetValue()->fSave(file) || !p->Env().fSave(file)) return 0;
    return 1;
}

int JnPropValueSet::fSaveAsText(JnFileDesc& file)
{
    for (auto& p : m_elems)
        if (!p->pkGetValue()->fSaveAsText(file)) return 0;
    return 1;
}

// ---- JnProperty ----

JnProperty::JnProperty(int iId, JnStoreValue* pValue, JnObj* pObj)
    : JnPropValueSet(pValue, pValue ? pValue->eGetType() : -1, pObj, 0, JNENV_ALL), m_iId(iId), m_pOwnValue(pValue)
{
}

// The base set keeps pValue as a bare prototype pointer while m_pOwnValue owns it. A null pValue
// gives type -1 and a property that SetValue cannot fill.
JnProperty::JnProperty(int iId, JnStoreValue* pValue, JnObj* pObj, int iSensitive)
    : JnPropValueSet(pValue, pValue ? pValue->eGetType() : -1, pObj, 0, iSensitive), m_iId(iId), m_pOwnValue(pValue)
{
}

int JnProperty::fSaveAsText(JnFileDesc& file)
{
    RyString strHead;
    strHead.Format(RyResText(kTxtPropertyDump), m_iId);
    if (file.fPuts(strHead) < 0 || !JnPropValueSet::fSaveAsText(file)) return 0;
    return file.fPuts("\n") >= 0;
}

int JnProperty::fCopyValue(JnStoreValue& out, int iState, int iMode)
{
    JnStoreValue* pValue;
    if (!fGetStoreValue(pValue, iState, iMode)) return 0;
    return out.fSetFromValue(*pValue);
}

int JnProperty::fCopyValue(void* pBuf, PropValueVersion eVersion)
{
    JnStoreValue* pValue;
    if (!fGetStoreValue(pValue, 1, 1)) return 0;
    // No buffer size is passed, so the caller must provide enough room for the text or for the raw
    // value of the property's type.
    return eVersion == PVV_TEXT ? pValue->fCopyStringValue(static_cast<char*>(pBuf)) : pValue->fCopyValue(pBuf);
}

int JnProperty::fValue(LONG& lValue)
{
    JnStoreValue* pValue;
    // When no value applies, lValue is left untouched.
    if (!fGetStoreValue(pValue, 1, 1)) return 0;
    lValue = pValue->lGetValue();
    return 1;
}

int JnProperty::fValue(char* pszBuf)
{
    JnStoreValue* pValue;
    if (!fGetStoreValue(pValue, 1, 1)) return 0;
    return pValue->fCopyStringValue(pszBuf);
}

void JnProperty::SetValue(LONG lValue, int iState, int iMode)
{
    if (!m_pPrototype) return;
    // The prototype serves as scratch space: it takes the number first and is then copied into the
    // element of the current scope, so it keeps the last value set.
    m_pPrototype->SetValue(lValue);
    JnPropValueSet::fSetValue(m_pPrototype, iState, iMode);
}

int JnProperty::fSetValue(const char* pszText)
{
    // Text that the prototype does not accept ends the call before any stored element is changed.
    if (!m_pPrototype || !m_pPrototype->fSetValue(pszText)) return 0;
    return JnPropValueSet::fSetValue(m_pPrototype, 1, 1);
}

int JnProperty::iGetTextLength(int iState)
{
    JnStoreValue* pValue;
    // The -1 tells a missing value from an empty text.
    if (!fGetStoreValue(pValue, iState, 1)) return -1;
    return pValue->iGetTextLength();
}

// ---- Upgrade of older layouts

int JnProperty::fUpgrade(const JnPropDef* pDef)
{
    if (!pDef) return 1;
    const JnPropTypeInfo* pType = pDef->pkGetPropertyTypeDef();
    // Without type information the mask is 1, so only the values of state 1 are kept.
    const int iStateMask = pType ? pType->iGetState() : 1;
    if (!(iStateMask & 2)) RemoveStateValues();
    if (!fIsVariantSensitive()) RemoveVariantValues();
    // The modes must change last: RemoveVariantValues looks for base values of mode 1, and
    // SetValueModes may turn them into mode 2.
    SetValueModes(pDef->iGetMode());
    return 1;
}

void JnProperty::RemoveStateValues()
{
    std::erase_if(m_elems, [](const std::unique_ptr<JnPropValueElemId>& p) { return p->iGetState() != 1; });
}

void JnProperty::RemoveVariantValues()
{
    // The base values are collected before any variant is changed, so a value moved to variant 0
    // below does not count as a base value for those after it.
    std::vector<JnPropValueElemId*> base;
    for (auto& p : m_elems)
        if (JnLocalMdl::IsBaseFlavor(p->Env().surVariant)) base.push_back(p.get());
    std::vector<JnPropValueElemId*> gone;
    for (auto& p : m_elems) {
        if (std::find(base.begin(), base.end(), p.get()) != base.end()) continue;
        JnEnv target = p->Env();
        target.surVariant = 0;
        // Leaving the variant out of the mask makes fMatches compare only language and level, and
        // the level must be visible as well.
        target.iMask = JNENV_LANGUAGE | JNENV_LEVEL;
        const bool fCovered = std::any_of(base.begin(), base.end(), [&](JnPropValueElemId* pBase) {
            return pBase->iGetState() == p->iGetState() && pBase->iGetMode() == 1 && fMatches(pBase->Env(), target);
        });
        // If variant 7 and a base variant both have a value for the same state, language and
        // level, the one of variant 7 goes. If only variant 7 has one, it is kept as variant 0.
        if (fCovered)
            gone.push_back(p.get());
        else
            p->Env().surVariant = 0;
    }
    // Erased in a separate step, since removing elements inside the loop above would invalidate
    // its iteration.
    std::erase_if(m_elems, [&](const std::unique_ptr<JnPropValueElemId>& p) {
        return std::find(gone.begin(), gone.end(), p.get()) != gone.end();
    });
}

void JnProperty::SetValueModes(int iDefMode)
{
    for (auto& p : m_elems) {
        // The second test overrides the first: a definition mode of 3 ends as 2, while 1 gives 1
        // and 2 gives 2. With neither bit set the elements keep their modes.
        if (iDefMode & 1) p->SetMode(1);
        if (iDefMode & 2) p->SetMode(2);
    }
}
