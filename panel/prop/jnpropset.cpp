// The property set.
#include "panel/prop/jnpropset.h"

#include "panel/data/jntypestore.h"
#include "panel/prop/jnpropio.h"

#include "platform/ryutil/jnfiledesc.h"

#include <algorithm>
#include <cstdlib>

// Keeps one owner's properties in a list that owns them, and finds them by id through buckets of
// plain pointers into that list. The accessors by id go through pkGetProperty, which fills a
// bucket on first look-up, and then hand the work to the property found. Loading and saving walk
// the list in order, so the list alone decides the stored form. Code that removes or exchanges
// properties must treat list and buckets together, or a bucket is left with a pointer to a freed
// property.
JnPropSet::JnPropSet(JnObj* pOwner, int fTableBased) : m_pOwner(pOwner), m_fTableBased(fTableBased) {}

JnPropSet::JnPropSet(JnObj* pOwner, const JnPropDefList* pDefs) : m_pOwner(pOwner), m_fTableBased(1), m_pDefs(pDefs) {}

JnPropSet::~JnPropSet() = default;

// The remainder is taken before abs, so the result lies in 0 to 63 for negative ids too: -70 % 64
// is -6, which gives bucket 6. Id 70 lands there as well.
size_t JnPropSet::Bucket(int iPropId) { return static_cast<size_t>(std::abs(iPropId % kBuckets)); }

void JnPropSet::ClearHash()
{
    for (auto& bucket : m_hash) bucket.clear();
}

JnProperty* JnPropSet::pkGetProperty(int iPropId)
{
    // Different ids can share a bucket, so the id is compared even here.
    auto& bucket = m_hash[Bucket(iPropId)];
    for (JnProperty* p : bucket)
        if (p->iGetId() == iPropId) return p;
    for (auto& p : m_props)
        if (p->iGetId() == iPropId) {
            // Only the first property of an id is entered. A later duplicate stays hidden behind
            // it until the first one is deleted. An id that is not found leaves no entry, so each
            // such look-up scans the whole list again.
            bucket.insert(bucket.begin(), p.get());
            return p.get();
        }
    return nullptr;
}

PropValueType JnPropSet::eGetPropertyType(int iPropId)
{
    JnProperty* p = pkGetProperty(iPropId);
    return p ? p->eGetType() : -1;
}

int JnPropSet::fAddProperty(int iPropId, PropValueType eType, int)
{
    // Without the element type's definitions a table-based set has nothing to build from.
    if (m_fTableBased) return 0;
    JnStoreValue* pValue = pkCreateStoreValue(eType);
    if (!pValue) return 0;
    // No check for an existing property of the id is made; a duplicate goes to the end of the
    // list.
    m_props.emplace_back(new JnProperty(iPropId, pValue, m_pOwner));
    return 1;
}

int JnPropSet::fAddProperty(JnProperty* pProp)
{
    if (!pProp) return 0;
    m_props.emplace_back(pProp);
    return 1;
}

int JnPropSet::fDeleteProperty(int iPropId)
{
    JnProperty* pProp = pkGetProperty(iPropId);
    if (!pProp) return 0;
    auto& bucket = m_hash[Bucket(iPropId)];
    // The look-up above has put the pointer into this bucket, so find cannot miss. The entry has
    // to go before the list frees the property.
    bucket.erase(std::find(bucket.begin(), bucket.end(), pProp));
    m_props.erase(std::find_if(m_props.begin(), m_props.end(), [pProp](const auto& p) { return p.get() == pProp; }));
    return 1;
}

int JnPropSet::fDeletePropertyValue(int iPropId, int iState, int iMode)
{
    JnProperty* p = pkGetProperty(iPropId);
    return p ? p->fDeleteValue(iState, iMode) : 0;
}

int JnPropSet::fCopyPropertyValue(int iPropId, void* pBuf, PropValueVersion eVersion)
{
    JnProperty* p = pkGetProperty(iPropId);
    return p ? p->fCopyValue(pBuf, eVersion) : 0;
}

// When the property is missing, the result is 0 and lValue keeps what the caller had in it.
int JnPropSet::fGetPropertyValue(int iPropId, LONG& lValue)
{
    JnProperty* p = pkGetProperty(iPropId);
    return p ? p->fValue(lValue) : 0;
}

int JnPropSet::fGetPropertyValue(int iPropId, char* pszBuf)
{
    JnProperty* p = pkGetProperty(iPropId);
    return p ? p->fValue(pszBuf) : 0;
}

int JnPropSet::fSetPropertyValue(int iPropId, LONG lValue, int iState, int iMode)
{
    JnProperty* p = pkGetProperty(iPropId);
    if (!p) return 0;
    p->SetValue(lValue, iState, iMode);
    return 1;
}

int JnPropSet::fSetPropertyValue(int iPropId, const char* pszValue)
{
    JnProperty* p = pkGetProperty(iPropId);
    if (!p) return 0;
    p->fSetValue(pszValue);
    return 1;
}

// -1 means that there is no such property, while an empty text has length 0.
int JnPropSet::iGetPropertyTextLength(int iPropId)
{
    JnProperty* p = pkGetProperty(iPropId);
    return p ? p->iGetTextLength(1) : -1;
}

void JnPropSet::UpgradeToLargeText(JnProperty* pProp)
{
    auto* pNew = new JnProperty(1, pkCreateStoreValue(PVT_LARGETEXT), m_pOwner);
    if (pProp) {
        for (auto& pElem : pProp->rkGetCtValueElem()) {
            JnStoreValue* pValue = pElem->pkGetValue();
            int iLen = pValue ? pValue->iGetTextLength() : 0;
            // Values without a text form (-1) and empty texts (0) are left out of the new
            // property.
            if (iLen <= 0) continue;
            std::vector<char> buf(static_cast<size_t>(iLen) + 1);
            if (!pValue->fCopyStringValue(buf.data())) continue;
            auto* pText = pkCreateStoreValue(PVT_LARGETEXT);
            pText->fSetValue(buf.data());
            pNew->rkGetCtValueElem().emplace_back(new JnPropValueElem(pText, pElem->Env(), 1, 1));
        }
    }
    // The old property goes only after its texts are copied, since pProp may be property 1 itself
    // and would be freed here. The new one is appended, so property 1 moves to the end of the
    // list.
    fDeleteProperty(1);
    fAddProperty(pNew);
}

int JnPropSet::fLoad(JnFileDesc& file, int iVersion, JnLargeProperty* pLargeProp)
{
    m_props.clear();
    ClearHash();
    int iCount;
    if (!fReadInt16(file, iCount)) return 0;
    for (int i = 0; i < iCount; ++i) {
        int iType, fValueId = 0;
        int32_t lId;
        if (!fReadInt16(file, iType) || !file.fReadInt(lId)) return 0;
        if (iVersion > 0 && !fReadInt16(file, fValueId)) return 0;
        std::unique_ptr<JnStoreValue> pValue(pkCreateStoreValue(iType));
        // A record carries no length, so a value of an unknown type cannot be stepped over and the
        // whole load fails.
        if (!pValue) return 0;
        const JnPropDef* pDef = m_fTableBased ? pkFindDef(lId) : nullptr;
        if (m_fTableBased && !pDef) {
            // No definition: the property is stepped over.
            JnPropValueSet skipped(pValue.get(), iType, m_pOwner, fValueId, JNENV_ALL);
            if (!skipped.fLoad(file, iVersion, pLargeProp)) return 0;
            continue;
        }
        // A value of the definition's type takes the definition's value class, which knows
        // the names of an enumeration: a text set on a loaded property reads by them.
        if (JnStoreValue* pTyped = pDef ? pDef->pkGetStoreValue() : nullptr; pTyped && pTyped->eGetType() == iType)
            pValue.reset(pTyped->CreateSvInstance());
        auto* pProp = pDef ? new JnProperty(lId, pValue.release(), m_pOwner, pDef->iGetConfig())
                           : new JnProperty(lId, pValue.release(), m_pOwner);
        if (pDef) pProp->SetGlobal(pDef->fIsGlobal());
        pProp->SetValueId(fValueId);
        // The list takes ownership before the values are read. If that read fails, the property
        // stays in the set with those loaded before it.
        m_props.emplace_back(pProp);
        if (!pProp->fLoad(file, iVersion, pLargeProp)) return 0;
    }
    return 1;
}

const JnPropDef* JnPropSet::pkFindDef(int iPropId) const
{
    // A table-based set without definitions finds nothing, so fLoad steps over all its records.
    if (!m_pDefs) return nullptr;
    for (const auto& p : *m_pDefs)
        if (p->iGetId() == iPropId) return p.get();
    return nullptr;
}

void JnPropSet::Swap(JnPropSet& other)
{
    m_props.swap(other.m_props);
    // The buckets point to the properties, not to the list's slots, so they stay valid as long as
    // they move with their list.
    m_hash.swap(other.m_hash);
}

int JnPropSet::fSave(JnFileDesc& file, int iVersion)
{
    // The count must leave out the same properties as the loop below, or fLoad would expect more
    // records than were written.
    int iCount =
        static_cast<int>(std::count_if(m_props.begin(), m_props.end(), [](const auto& p) { return p->fHasValues(); }));
    if (!fWriteInt16(file, iCount)) return 0;
    for (auto& p : m_props) {
        if (!p->fHasValues()) continue;
        fWriteInt16(file, p->eGetType());
        file.fWriteInt(p->iGetId());
        // Before version 5 a value's mode has no place in the record: the values go without ids.
        const int fValueId = iVersion >= 5 && p->fHasValueId();
        // Version 0 has no flag field, and fLoad then takes it as 0. Version 3 writes the flag as
        // 0 and the values without ids; version 5 writes 1 when the property has value ids.
        if (iVersion > 0) fWriteInt16(file, fValueId);
        if (!(fValueId ? p->fSave(file) : p->fSaveWithoutIds(file))) return 0;
    }
    return 1;
}

int JnPropSet::fSaveAsText(JnFileDesc& file)
{
    for (auto& p : m_props)
        if (int iResult = p->fSaveAsText(file); !iResult) return iResult;
    return 1;
}

int JnPropSet::fUpgradeProps()
{
    for (auto& p : m_props) p->fUpgrade(m_fTableBased ? pkFindDef(p->iGetId()) : nullptr);
    return 1;
}
