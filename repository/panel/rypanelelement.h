// References from action diagrams to elements of a panel, report or page layout: the key
// (element type, panel, element number, base name) with its stored form, the action
// diagram library's entry for a referenced element, and the reference that finds its
// element when it is first used. Stored form of a key: docs/panel-element-key.md.
#pragma once

#include "platform/ryutil/ryarchive.h"
#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <cstdint>

class JnObj;
class JnLargeProperty;
class JnFileDesc;

// Element types: 0 no element, 1 an event; the others are the panel library's.
enum : int16_t { RY_PNLELEM_NONE = 0, RY_PNLELEM_EVENT = 1 };

class RyPanelElementKey : public RyArchive {
public:
    // The bytes of a key before its name: type, panel reference, element number.
    static constexpr int kFixedLen = 12;

    RyPanelElementKey() = default;
    RyPanelElementKey(const RyPanelElementKey&) = default;
    RyPanelElementKey& operator=(const RyPanelElementKey&) = default;
    ~RyPanelElementKey() override;

    // Empties the key, then sets it; a null name is an internal failure and leaves it empty.
    void Init(int iType, JnObj* const pPanel, LONG surElement, const char* const pszBaseName);
    // The other key's type, panel, number and name; its large property is not taken.
    void Init(const RyPanelElementKey& other);
    // The large property whose data holds the key, through which a loaded panel reference maps.
    void Init(JnLargeProperty* const pProp);

    void SetName(const char* const pszName) { m_strBaseName = pszName; }
    const char* pszGetBaseName() const { return m_strBaseName.c_str(); }
    int iType() const { return m_iType; }
    JnObj* pobjGetPanel() const { return m_pPanel; }
    LONG surGetSurrogate() const { return m_surElement; }
    JnLargeProperty* pkGetLargeProperty() const { return m_pLargeProp; }

    // A type, a stored panel and a name.
    int fIsValid() const;
    // The same type, element number and panel; names are not compared.
    int fMatch(const RyPanelElementKey& other) const;

private:
    void CleanUp();
    // Writes the stored form; each failed write is reported and the next field still written.
    int Store(JnFileDesc* const pFile) override;
    // Reads the stored form through the key's large property; a failed read leaves the key
    // empty and not valid.
    int Load(JnFileDesc* const pFile) override;

    int16_t m_iType = RY_PNLELEM_NONE;
    JnObj* m_pPanel = nullptr;
    LONG m_surElement = 0;
    RyString m_strBaseName;
    JnLargeProperty* m_pLargeProp = nullptr;
};

// The action diagram library's entry for a referenced element: whether the element is in
// its panel's layout now, and its key. The names are built in the entry's own buffer and
// stay valid until the next name call on it.
class RyPanelElement {
public:
    RyPanelElement() = default;
    RyPanelElement(const RyPanelElement&) = default;
    RyPanelElement& operator=(const RyPanelElement&) = default;

    // Empties the entry, then takes the key's type, panel, number and name.
    void Init(const RyPanelElementKey& key);
    void SetExists() { m_fExists = 1; }
    void DropExists() { m_fExists = 0; }
    RyPanelElementKey& rKey() { return m_key; }

    // In the layout, with a valid key.
    int fIsValid() const { return m_fExists && m_key.fIsValid(); }
    int fMatch(const RyPanelElementKey& key) const { return m_key.fMatch(key); }
    int iType() const { return m_key.iType(); }
    JnObj* pobjGetPanel() const { return m_key.pobjGetPanel(); }
    LONG surGetSurrogate() const { return m_key.surGetSurrogate(); }
    const char* pszGetBaseName() const { return m_key.pszGetBaseName(); }
    void SetName(const char* const pszName) { m_key.SetName(pszName); }

    // "Event: " before an event's base name; else the base name.
    const char* pszGetSearchName();
    // "???" before the base name of an entry that is not valid.
    const char* pszGetDisplayName();
    // "???" before the search name of an entry that is not valid.
    const char* pszGetFullName();

private:
    void CleanUp();

    LONG m_lWord = 0;
    int m_fExists = 0;
    RyPanelElementKey m_key;
    RyString m_strDisplayName;
};

// A reference held by an object's action diagram: a copy of the key, and the element found
// for it through the application on first use.
class RyPanelElementPtr : public RyArchive {
public:
    RyPanelElementPtr() = default;
    RyPanelElementPtr(const RyPanelElementPtr&) = delete;
    RyPanelElementPtr& operator=(const RyPanelElementPtr&) = delete;
    ~RyPanelElementPtr() override;

    // Sets the owner and a copy of the key (without its large property), forgetting the
    // element found; a null key makes the reference empty.
    void Init(JnObj* const pOwner, RyPanelElementKey* const pKey);
    // A null owner is an internal failure and changes nothing.
    void ReSetOwner(JnObj* const pOwner);
    RyPanelElementKey* pkKey() const { return m_pKey; }

    // The element, looked up once; null without an owner or a key, or when not found.
    operator RyPanelElement*();
    RyPanelElement* operator->();

private:
    void LookUp();
    // Writes the key copy, or for an empty reference the bytes of an empty key.
    int Store(JnFileDesc* const pFile) override;

    RyPanelElementKey* m_pKey = nullptr;
    RyPanelElement* m_pElement = nullptr;
    JnObj* m_pOwner = nullptr;
};
