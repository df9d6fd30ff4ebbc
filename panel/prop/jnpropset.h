// The property set: the properties of one owner kept by numeric id, in insertion order,
// with a hash table for look-ups; its stored form and text dump. The program keeps the
// data of its structured large properties in sets without a type table. The stored form is
// drawn in docs/property-set.md.
#pragma once

#include "panel/prop/jnproperty.h"

#include "platform/ryutil/rytypes.h"

#include <array>
#include <memory>
#include <vector>

class JnObj;
class JnFileDesc;
class JnLargeProperty;
class JnPropDef;

// The property definitions of an element type, owned by its type information.
using JnPropDefList = std::vector<std::unique_ptr<JnPropDef>>;

class JnPropSet {
public:
    // An empty set for the owner. Sets built from a type table come with the panel model;
    // a set without table builds each property from a new value of its type.
    JnPropSet(JnObj* pOwner, int fTableBased);
    // A table-based set over the definitions of an element type (not owned).
    JnPropSet(JnObj* pOwner, const JnPropDefList* pDefs);
    JnPropSet(const JnPropSet&) = delete;
    JnPropSet& operator=(const JnPropSet&) = delete;
    ~JnPropSet();

    // The first property of the id in list order; null when none.
    JnProperty* pkGetProperty(int iPropId);
    PropValueType eGetPropertyType(int iPropId);
    // A property with a new empty value of the type; 0 when the type has no value class.
    int fAddProperty(int iPropId, PropValueType eType, int fValueId);
    // Takes ownership.
    int fAddProperty(JnProperty* pProp);
    int fDeleteProperty(int iPropId);
    int fDeletePropertyValue(int iPropId, int iState, int iMode);
    // Text buffers hold iGetPropertyTextLength + 1 bytes.
    int fCopyPropertyValue(int iPropId, void* pBuf, PropValueVersion eVersion);
    int fGetPropertyValue(int iPropId, LONG& lValue);
    int fGetPropertyValue(int iPropId, char* pszBuf);
    int fSetPropertyValue(int iPropId, LONG lValue, int iState, int iMode);
    int fSetPropertyValue(int iPropId, const char* pszValue);
    int iGetPropertyTextLength(int iPropId);
    // Replaces property 1 by a large-text property holding the texts of the given one.
    void UpgradeToLargeText(JnProperty* pProp);
    // Upgrades every property, in list order, by its definition. Always 1.
    int fUpgradeProps();

    // Empties the set, then reads it; the large property maps object references.
    int fLoad(JnFileDesc& file, int iVersion, JnLargeProperty* pProp);
    int fSave(JnFileDesc& file, int iVersion);
    int fSaveAsText(JnFileDesc& file);
    // Exchanges the properties of two sets of one owner; owner and definitions stay.
    void Swap(JnPropSet& other);

    JnObj* pobjGetOwner() const { return m_pOwner; }
    void SetOwner(JnObj* pOwner) { m_pOwner = pOwner; }
    // The definitions of a table-based set; null for a set without table.
    void SetPropertyDef(const JnPropDefList* pDefs)
    {
        m_pDefs = pDefs;
        m_fTableBased = 1;
    }
    const JnPropDefList* pkGetPropertyDefs() const { return m_pDefs; }
    int fIsTableBased() const { return m_fTableBased; }
    int iGetCount() const { return static_cast<int>(m_props.size()); }
    const std::vector<std::unique_ptr<JnProperty>>& rkGetProperties() const { return m_props; }

private:
    static constexpr int kBuckets = 64;
    static size_t Bucket(int iPropId);
    void ClearHash();
    // The definition of the id among a table-based set's definitions; null when none.
    const JnPropDef* pkFindDef(int iPropId) const;

    std::vector<std::unique_ptr<JnProperty>> m_props;
    JnObj* m_pOwner;
    int m_fTableBased;
    const JnPropDefList* m_pDefs = nullptr;
    // Entries are added on first look-up and point into the list.
    std::array<std::vector<JnProperty*>, kBuckets> m_hash;
};
