// The upgrade of layouts stored below version 6: event names, the standard elements, the
// element classes' own steps and the control defaults table.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpeclasses.h"
#include "panel/data/jntypestore.h"
#include "panel/main/jnembedobjstr.h"
#include "panel/main/jnpnlfiltr.h"
#include "panel/main/jnwinprepass.h"
#include "panel/prop/jnproperty.h"
#include "panel/prop/jnsvalues.h"

#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprogdir.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/panelupgrade.h"
#include "tables/rypnpids.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>
#include <unordered_map>
#include <vector>

// The control defaults table: key and value pairs from RYPUP200.TAB, the first line of a key
// counting.
class RyPnlStringMap {
public:
    // Each line up to its line end (254 characters at most; a longer one ends the reading),
    // split at its first comma; a line without a comma matches nothing. A missing file gives
    // an empty table.
    void Load(const std::string& strPath)
    {
        std::FILE* pFile = std::fopen(strPath.c_str(), "rb");
        if (!pFile) return;
        // fgets stores at most 255 characters and a null, so 254 characters of text still fit with
        // their '\n'. The file is opened in binary mode, so a '\r' before the '\n' stays in the
        // buffer, uses up one of those places and is cut off below.
        char szLine[256];
        while (std::fgets(szLine, sizeof szLine, pFile)) {
            size_t n = std::strlen(szLine);
            const bool fEnded = n > 0 && szLine[n - 1] == '\n';
            // No line end and no end of file means the buffer filled in mid-line. A last line that
            // merely lacks its '\n' sets the end-of-file mark and is still taken.
            if (!fEnded && !std::feof(pFile)) break;
            if (fEnded) --n;
            if (n > 0 && szLine[n - 1] == '\r') --n;
            if (n > 254) break;
            const std::string strLine(szLine, n);
            const size_t at = strLine.find(',');
            if (at == std::string::npos) continue;
            // emplace leaves an existing key alone, which is what makes the first line count. Only
            // the first comma splits: "a,b,c" gives key "a" and value "b,c", and blanks around the
            // comma stay part of both.
            m_pairs.emplace(strLine.substr(0, at), strLine.substr(at + 1));
        }
        std::fclose(pFile);
    }
    const std::string* pkFind(const std::string& strKey) const
    {
        auto it = m_pairs.find(strKey);
        // The pointer leads into the table and is good only as long as the table lives.
        return it == m_pairs.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<std::string, std::string> m_pairs;
};

namespace {
constexpr const char* kControlDefaultsFile = "RYPUP200.TAB";

// These texts are parts of the table's keys, so they must match the file to the letter, including
// the trailing "- " of the region text. The result is either a literal or pszBuf, so the caller's
// buffer must outlive its use.
const char* pszTypeLabel(PElemType eType, char* pszBuf, size_t nBuf)
{
    switch (eType) {
    case 0:
    case 21: return "Control Defaults";
    case 2: return "Panel";
    case 3: return "Region - ";
    case 5: return "Push Button";
    case 19: return "Edit";
    case 20: return "Static";
    case 23: return "Fields";
    case 29: return "Derived Text";
    case 36: return "Radio Button";
    case 37: return "List";
    case 39: return "Left Label";
    case 40: return "Top Label";
    case 41: return "Right Label";
    default: std::snprintf(pszBuf, nBuf, "Undefined %d", static_cast<int>(eType)); return pszBuf;
    }
}

// The element lies in a layout the upgrade still has to bring to version 6.
bool fInOldLayout(JnPnlElem* pElem)
{
    JnPanel* pPanel = pElem->pkGetPanel();
    return pPanel && pPanel->eGetDeviceType() != DT_REPORT && pPanel->iGetFormatVersion() <= 5;
}

// The elements of the type anywhere in the panel, whatever filter is current.
std::vector<JnPnlElem*> AllOfType(JnPanel* pPanel, PElemType eType)
{
    JnContainer<JnPnlElem> found;
    if (JnPnlElemType* pEntry = pPanel->pkGetElementType(eType)) {
        // The lookup runs with no filter and the caller's filter is put back before returning. The
        // result is a copy, so callers can change elements while they walk it.
        JnPnlFilter* pFilter = pPanel->pkGetCurrentFilter();
        pPanel->SetCurrentFilter(nullptr);
        pEntry->iGetCtElement(found, nullptr);
        pPanel->SetCurrentFilter(pFilter);
    }
    return std::vector<JnPnlElem*>(found.begin(), found.end());
}

// The first child of the type, whatever filter is current.
JnPnlElem* pkChildOfType(JnPnlElem* pParent, PElemType eType)
{
    for (JnPnlElem* p : pParent->rkGetChildren())
        if (p->eGetType() == eType && p->fIsValid()) return p;
    return nullptr;
}

// Any of the element's own stored values of the property is 1.
bool fAnyStoredValueIsOne(JnPnlElem* pElem, int iPropId)
{
    // This looks at each stored value of the property, not at the one in effect, so a single 1
    // among several values is enough.
    JnProperty* pProp = pElem->pkGetProperty(iPropId);
    if (!pProp) return false;
    for (const auto& pValue : pProp->rkGetCtValueElem())
        if (pValue && pValue->pkGetValue() && pValue->pkGetValue()->lGetValue() == 1) return true;
    return false;
}

// The upgrade's forced deletion: also a standard element of the type table goes.
void DeleteForced(JnPnlElem* pParent, JnPnlElem* pChild)
{
    pChild->SetIsFromTable(0);
    pParent->fDelete(pChild, 1);
}
} // namespace

// ---- The panel

int JnPanel::fNeedsUpgrade() { return eGetDeviceType() != DT_REPORT && iGetFormatVersion() < 6; }

// Returns 0 on failure and 1 on success, also when there is nothing to do. Asked for version 5, it
// only renames the events and saves; otherwise it prepares the tree, runs the element steps,
// checks the defaults, brings the regions in step and saves as 6. A failure before the save
// returns without writing the layout.
int JnPanel::fUpgrade(int iVersion)
{
    // A layout whose header cannot be read fails the upgrade: its version is not known.
    if (!fIsLoaded() && !fIsHeaderRead() && m_pLayout && m_pLayout->iGetLength() > 0 && fReadVersion() != 1) {
        SetStatus(2);
        return 0;
    }
    if (!fNeedsUpgrade()) return 1;
    SetMode(2);
    // The designer's panel is already read: it is not read again.
    if (!fIsLoaded() && !LoadForUpgrade()) return 0;
    if (iGetStatus() == 2) return 0;
    if (iGetStatus() != 3) return 1;
    if (iVersion == 5) {
        // A layout of version 4 is renamed and saved as 5; one already at 5 is left as it is.
        if (iGetFormatVersion() >= 5) return 1;
        if (JnWinUpgradePrepassDialog* pDialog = JnWinUpgradePrepassDialog::GetPrepassDialog())
            pDialog->IncrementLPsUpgraded();
        fUpgradeEventNames();
        return fSave(5);
    }
    // The standard elements must be in the tree before the element steps, which walk the children
    // present at that time.
    PrepareUpgrade();
    // The qualified call runs the element core's walk over the children; an unqualified one would
    // enter this method again.
    if (!JnPnlElem::fUpgrade(iVersion)) return 0;
    if (fCheckControlDefaults() && m_pPnlObj && pkRepoCallbacks()) {
        char szName[JnObj::kNameBufLen];
        pkRepoCallbacks()->ErrorLog(kMsgPnlUpgradeReview, m_pPnlObj->pszGetFullName(szName, sizeof szName));
    }
    const int fRegions = GetDefault("Panel", "Upgrade Regions", 1);
    SetDefault("Panel", "Upgrade Regions", fRegions);
    if (fRegions) {
        // SyncRegions merges old elements into their new regions only while the format version is
        // 5 or lower, so it comes before the save as 6. The merge writes values as the new
        // elements' own, hence the second check against the defaults table.
        SyncRegions();
        fCheckControlDefaults();
    }
    if (!fSave(6)) return 0;
    SetStatus(0);
    return 1;
}

// Marks the elements that the type table supplies, then adds the standard elements an old base
// panel lacks. The panel itself is never marked.
int JnPanel::PrepareUpgrade()
{
    JnPnlFilterFromTable fromTable;
    std::vector<JnPnlElem*> stack{this};
    while (!stack.empty()) {
        JnPnlElem* p = stack.back();
        stack.pop_back();
        if (p != this && fromTable.fIsValid(p)) p->SetIsFromTable(1);
        for (JnPnlElem* pChild : p->rkGetChildren()) stack.push_back(pChild);
    }
    const DevType eDev = eGetDeviceType();
    // Only a base panel for the panel or page device gets the missing elements; a derived one
    // stops here.
    if (!fIsBase() || (eDev != DT_PANEL && eDev != DT_PAGE)) return 1;
    auto ensure = [this](JnPnlElem* pParent, PElemType eType) {
        // A valid child of the type is enough, so a second run adds no duplicates.
        if (pkChildOfType(pParent, eType)) return;
        JnPnlElem* pNew = pkCreateElement(eType);
        if (!pNew) return;
        pNew->LoadFromTable();
        pNew->SetIsFromTable(1);
        pParent->fAddPanelElement(pNew);
    };
    ensure(this, 46);
    // The remaining standard elements are children of the type 21 element; without it they have no
    // place to go.
    JnPnlElem* pDefaults = pkChildOfType(this, 21);
    if (!pDefaults) return 1;
    for (PElemType eType : {47, 48, 25, 34, 38, 45}) ensure(pDefaults, eType);
    return 1;
}

int JnPanel::fUpgradeEventNames()
{
    for (JnPnlElem* pEvent : AllOfType(this, 16)) {
        int iFlags = 0;
        const std::string strText = pEvent->ReadText(kPropText, &iFlags);
        // Flags of 0 mean no text was found, and the event then keeps its present name.
        if (iFlags) pEvent->SetName(strText.c_str());
    }
    return 1;
}

int JnPanel::fCheckControlDefaults()
{
    // Cleared on each call, so the result speaks of this run alone; the elements report their
    // resets through the panel.
    m_fDefaultsReset = 0;
    // The building flag holds back side effects on the model. It is cleared afterwards only if it
    // was clear on entry, so a caller that had set it keeps it.
    const bool fWasBuilding = fGetFlag(kFlagBuilding);
    SetFlag(kFlagBuilding);
    RyPnlStringMap table;
    table.Load(std::string(RyGetProgramDir()) + "/" + kControlDefaultsFile);
    CheckAgainstTable(&table);
    if (!fWasBuilding) ClearFlag(kFlagBuilding);
    return m_fDefaultsReset;
}

// ---- The element core

int JnPnlElem::fUpgrade(int)
{
    // The loop walks a copy, so a step that changes the child list does not upset it. Children get
    // -1 instead of the version, and the first failure ends the walk.
    const std::vector<JnPnlElem*> children(m_children.begin(), m_children.end());
    for (JnPnlElem* p : children)
        if (!p->fUpgrade(-1)) return 0;
    return 1;
}

// Builds the key as the table spells it. For property 4, a type 5 element below a type 21 parent
// gives "Control Defaults/Push Button/4", the same element elsewhere gives "Push Button/4", and a
// type without a text, such as 47, gives "Undefined 47/4" outside such a parent.
std::string JnPnlElem::ControlDefaultsKey(int iPropId) const
{
    char szBuf[32];
    std::string strKey;
    if (m_eType == 0 || (m_pParent && m_pParent->eGetType() == 21)) strKey = "Control Defaults/";
    strKey += pszTypeLabel(m_eType, szBuf, sizeof szBuf);
    strKey += "/" + std::to_string(iPropId);
    return strKey;
}

// Resets each own value whose text equals the table's default for it, then does the same for all
// children. A null table or an element without type information resets nothing itself, but the
// walk still goes on.
int JnPnlElem::CheckAgainstTable(RyPnlStringMap* pTable)
{
    if (pTable && m_pInfo) {
        std::vector<const JnPropDef*> defs;
        for (const auto& pDef : m_pInfo->rkGetPropertyDefs()) defs.push_back(pDef.get());
        auto name = [](const JnPropDef* p) {
            JnPropTypeInfo* pType = p->pkGetPropertyTypeDef();
            return pType ? pType->pszGetName() : "";
        };
        // Properties are handled in order of their type name, ignoring case; those with equal
        // names keep the order of their definitions.
        std::stable_sort(defs.begin(), defs.end(),
                         [&](const JnPropDef* a, const JnPropDef* b) { return strcasecmp(name(a), name(b)) < 0; });
        for (const JnPropDef* pDef : defs) {
            const int iId = pDef->iGetId();
            // Only a value of the element's own.
            JnProperty* pProp = nullptr;
            // An empty value of the property's own kind, which receives the local value if there
            // is one.
            std::unique_ptr<JnStoreValue> pOwn(pDef->pkGetStoreValue() ? pDef->pkGetStoreValue()->CreateSvInstance()
                                                                       : nullptr);
            if (!pOwn || !fCopyLocalPropertyValue(iId, pOwn.get(), pProp)) continue;
            const std::string* pstrDefault = pTable->pkFind(ControlDefaultsKey(iId));
            // The comparison is of exact text, so a different spelling of the same value keeps it.
            if (!pstrDefault || *pstrDefault != ReadText(iId)) continue;
            if (fResetPropertyValue(iId) && m_pPanel) m_pPanel->SetControlDefaultReset();
        }
    }
    const std::vector<JnPnlElem*> children(m_children.begin(), m_children.end());
    for (JnPnlElem* p : children) p->CheckAgainstTable(pTable);
    return 1;
}

// ---- The element classes

int JnPEBase::fUpgrade(int iVersion)
{
    if (pkGetPanel() && fInOldLayout(this)) {
        // The events are collected first because the loop below deletes from and adds to the child
        // list.
        std::vector<JnPnlElem*> events;
        for (JnPnlElem* p : rkGetChildren())
            if (p->eGetType() == 16) events.push_back(p);
        for (JnPnlElem* pEvent : events) {
            int iFlags = 0;
            pEvent->ReadValue(kPropEvent, &iFlags);
            // An event whose event property is set neither here nor in a base leads nowhere and is
            // dropped.
            if (!(iFlags & (PF_OWN | PF_BASE))) {
                DeleteForced(this, pEvent);
                continue;
            }
            // An event of this panel, or one with bases, stays. What remains belongs to another
            // panel yet has no base, and is remade as a new event with the old name and values.
            if (pEvent->surGetSurrogate() == pkGetPanel()->surGetSurrogate() ||
                pEvent->rkGetAllBases().iGetLength() != 0)
                continue;
            JnPnlElem* pNew = pkGetPanel()->pkCreateElement(16);
            if (!pNew) return 0;
            fAddPanelElement(pNew);
            pNew->LoadFromTable();
            pNew->SetName(pEvent->rkGetName().c_str());
            pNew->CopyPropertyValues(pEvent);
            // The old event goes last, since its name and values are read up to this point.
            DeleteForced(this, pEvent);
        }
    }
    return JnPnlElem::fUpgrade(iVersion);
}

int JnPEBasicRegion::fUpgrade(int iVersion)
{
    // Only a region made in this panel gets its text rewritten from its variable; an inherited one
    // keeps what it has.
    if (pkGetPanel() && surGetSurrogate() == pkGetPanel()->surGetSurrogate()) {
        std::unique_ptr<JnStoreValue> pValue = ReadValue(kPropVariable);
        auto* pVariable = dynamic_cast<JnSvJnObj*>(pValue.get());
        if (JnObj* pObj = pVariable ? pVariable->pobjGetObj() : nullptr) {
            RyString strRef;
            GetObjEmbeddedRef(pObj, strRef);
            fSetPropertyValue(kPropText, strRef.c_str());
        }
    }
    return JnPEBase::fUpgrade(iVersion);
}

// In a region of kind 1 the field becomes type 47, loses its left label, and its top label becomes
// type 48. In any other region the top label goes, unless one of its stored visible values is 1.
// The common event steps follow on what is left.
int JnPEField::fUpgrade(int iVersion)
{
    if (pkGetPanel() && fInOldLayout(this)) {
        JnPnlElem* pRegion = pkGetParentOfType(3);
        JnPnlElem* pTop = pkChildOfType(this, 40);
        if (pRegion && pRegion->fIs(kPropRegionKind, 1)) {
            // The element type's name would replace the field's own.
            const RyString strName = rkGetName();
            fChangeType(47);
            SetName(strName.c_str());
            if (JnPnlElem* pLeft = pkChildOfType(this, 39)) DeleteForced(this, pLeft);
            if (pTop) {
                const RyString strTop = pTop->rkGetName();
                pTop->fChangeType(48);
                pTop->SetName(strTop.c_str());
            }
        } else if (pTop && !fAnyStoredValueIsOne(pTop, kPropVisible))
            DeleteForced(this, pTop);
    }
    return JnPEBase::fUpgrade(iVersion);
}
