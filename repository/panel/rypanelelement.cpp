// Panel element keys, entries and references.
#include "repository/panel/rypanelelement.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnadstoredobj.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/repository.h"

#include <cstdint>

namespace {
// Identifies the panel elements that action diagrams refer to, stores and reloads those
// identities, and finds the element behind one on first use. A key joins type, panel and element
// number with a base name; an entry adds whether the element exists and builds its names for
// display; a reference holds a key copy and asks the application callbacks for the entry. A key
// must be given its large property before it is loaded, because the stored panel reference is
// mapped through that property.
const char kSource[] = "Src\\Panel\\Adpnlevt";

const char kNotValid[] = "???";
} // namespace

// Keys.

RyPanelElementKey::~RyPanelElementKey() = default;

// The large property stays, because Load calls this after checking it and then maps the panel
// through it.
void RyPanelElementKey::CleanUp()
{
    m_iType = RY_PNLELEM_NONE;
    m_pPanel = nullptr;
    m_surElement = 0;
    m_strBaseName = "";
}

void RyPanelElementKey::Init(int iType, JnObj* const pPanel, LONG surElement, const char* const pszBaseName)
{
    CleanUp();
    m_iType = static_cast<int16_t>(iType);
    m_pPanel = pPanel;
    m_surElement = surElement;
    // A null name stops here with the name still empty, so fIsValid answers 0 whatever the type
    // and panel.
    RY_ASSERT(pszBaseName, return);
    m_strBaseName = pszBaseName;
}

void RyPanelElementKey::Init(const RyPanelElementKey& other)
{
    Init(other.m_iType, other.m_pPanel, other.m_surElement, other.m_strBaseName.c_str());
}

void RyPanelElementKey::Init(JnLargeProperty* const pProp)
{
    RY_ASSERT(pProp, return);
    m_pLargeProp = pProp;
}

int RyPanelElementKey::fIsValid() const
{
    return m_iType != RY_PNLELEM_NONE && m_pPanel && m_pPanel->fIsStored() && !m_strBaseName.IsEmpty();
}

int RyPanelElementKey::fMatch(const RyPanelElementKey& other) const
{
    return m_iType == other.m_iType && m_surElement == other.m_surElement && m_pPanel == other.m_pPanel;
}

int RyPanelElementKey::Store(JnFileDesc* const pFile)
{
    RY_ASSERT(pFile, return 0);
    int fOk = 1;
    int16_t iType = m_iType;
    int fType = RyArchive::Serialize(pFile, iType);
    RY_ASSERT(fType, fOk = 0);
    // The panel goes out as a 6-byte type id and surrogate, which with the 2-byte type and the
    // 4-byte number makes the 12 bytes of kFixedLen. A null panel is written as zeros.
    JnADStoredObj panel;
    panel.Store(m_pPanel);
    uint8_t abPanel[JnADStoredObj::kLen];
    panel.ToBytes(abPanel);
    int fPanel = RyArchive::Serialize(pFile, abPanel, JnADStoredObj::kLen);
    RY_ASSERT(fPanel, fOk = 0);
    LONG surElement = m_surElement;
    int fNumber = RyArchive::Serialize(pFile, surElement);
    RY_ASSERT(fNumber, fOk = 0);
    int fName = RyArchive::Serialize(pFile, m_strBaseName);
    RY_ASSERT(fName, fOk = 0);
    return fOk;
}

int RyPanelElementKey::Load(JnFileDesc* const pFile)
{
    RY_ASSERT(pFile, return 0);
    RY_ASSERT(m_pLargeProp, return 0);
    CleanUp();
    // Each field is read into its own place first: a key cut short stays empty.
    int16_t iType = 0;
    uint8_t abPanel[JnADStoredObj::kLen] = {};
    LONG surElement = 0;
    RyString strName;
    int fRead = RyArchive::Serialize(pFile, iType) && RyArchive::Serialize(pFile, abPanel, JnADStoredObj::kLen) &&
                RyArchive::Serialize(pFile, surElement) && RyArchive::Serialize(pFile, strName);
    RY_ASSERT(fRead, return 0);
    JnADStoredObj panel;
    panel.FromBytes(abPanel);
    m_iType = iType;
    // A panel that cannot be found gives null here: Load still returns 1, but fIsValid answers 0.
    m_pPanel = panel.pkLoad(m_pLargeProp);
    m_surElement = surElement;
    m_strBaseName = strName;
    return 1;
}

// Entries.

void RyPanelElement::CleanUp()
{
    m_lWord = 0;
    m_fExists = 0;
    m_strDisplayName = "";
    // Assigning a new key also drops the large property, which the key's own CleanUp would keep.
    m_key = RyPanelElementKey();
}

void RyPanelElement::Init(const RyPanelElementKey& key)
{
    CleanUp();
    m_key.Init(key);
}

const char* RyPanelElement::pszGetSearchName()
{
    m_strDisplayName = iType() == RY_PNLELEM_EVENT ? RyResText(kTxtEventPrefix) : "";
    m_strDisplayName += pszGetBaseName();
    return m_strDisplayName.c_str();
}

const char* RyPanelElement::pszGetDisplayName()
{
    m_strDisplayName = fIsValid() ? "" : kNotValid;
    m_strDisplayName += pszGetBaseName();
    return m_strDisplayName.c_str();
}

const char* RyPanelElement::pszGetFullName()
{
    RyString strSearch(pszGetSearchName());
    m_strDisplayName = fIsValid() ? "" : kNotValid;
    m_strDisplayName += strSearch;
    return m_strDisplayName.c_str();
}

// References.

RyPanelElementPtr::~RyPanelElementPtr() { delete m_pKey; }

void RyPanelElementPtr::Init(JnObj* const pOwner, RyPanelElementKey* const pKey)
{
    m_pOwner = pOwner;
    m_pElement = nullptr;
    delete m_pKey;
    m_pKey = nullptr;
    if (!pKey) return;
    m_pKey = new RyPanelElementKey;
    m_pKey->Init(*pKey);
}

void RyPanelElementPtr::ReSetOwner(JnObj* const pOwner)
{
    RY_ASSERT(pOwner, return);
    // An element already found is kept; Init is what forgets it.
    m_pOwner = pOwner;
}

void RyPanelElementPtr::LookUp()
{
    if (!m_pKey || m_pElement) return;
    RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks();
    // A failed look-up leaves null, so the next use asks again.
    m_pElement = pCallbacks ? pCallbacks->pkFindPanelElementInVarStore(*m_pKey, m_pOwner) : nullptr;
    RY_ASSERT(m_pElement);
}

RyPanelElementPtr::operator RyPanelElement*()
{
    if (!m_pOwner || !m_pKey) return nullptr;
    LookUp();
    return m_pElement;
}

RyPanelElement* RyPanelElementPtr::operator->()
{
    RY_ASSERT(m_pOwner, return nullptr);
    return *this;
}

int RyPanelElementPtr::Store(JnFileDesc* const pFile)
{
    RY_ASSERT(pFile, return 0);
    RY_ASSERT(pFile->fIsStoring());
    if (m_pKey) return m_pKey->Serialize(pFile);
    // An empty reference writes a whole empty key, so a reader meets the same fields in the same
    // order either way.
    RyPanelElementKey empty;
    return empty.Serialize(pFile);
}
