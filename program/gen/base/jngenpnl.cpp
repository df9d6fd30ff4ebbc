// The generation panel: the layout's element lists, the control ids of its views, the fixed
// ids kept in the model and the resource ids of control states.
#include "program/gen/base/jngenpnl.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlelemgen.h"
#include "panel/prop/jnsvalues.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/object/jnpnlobj.h"
#include "repository/query/jnqryobj.h"
#include "tables/rypnpids.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {
// Reads a panel layout once into typed element lists and hands out one cached view per element,
// each with a control id. The constructor fixes the order: it loads the layout, makes the root
// view, walks the tree, sorts the controls and then collects the menu ids, each step using what
// the earlier ones left. Views made later come from the same cache, so an element keeps its id for
// the life of the object. New fixed ids are written into the layout's elements and marked pending
// until fSaveFixedIds or the destructor stores the layout.
const char* const kSource = "Src\\Gen\\Genobj\\Genpnl";

// These numbers are compared with what eGetType returns, so they must stay equal to the panel
// library's element types.
constexpr PElemType kTypePanel = 2;
constexpr PElemType kTypeRegion = 3;
constexpr PElemType kTypeEvent = 13;
constexpr PElemType kTypeEvents = 14;
constexpr PElemType kTypeDefaults = 21;
constexpr PElemType kTypeMenu = 24;
constexpr PElemType kTypeMenuItem = 25;
constexpr PElemType kTypeToolbarGroup = 32;
constexpr PElemType kTypeToolbar = 33;
constexpr PElemType kTypeToolbarButton = 34;
constexpr PElemType kTypeToolbarSpace = 42;

// Decides which elements join the list that SortControls orders. Type 3 is kTypeRegion, so a
// region stands both in m_controls and in m_regions, while a tool bar button (34) is in neither.
bool IsControlType(PElemType e)
{
    switch (e) {
    case 3:
    case 5:
    case 6:
    case 9:
    case 10:
    case 11:
    case 19:
    case 20:
    case 23:
    case 36:
    case 37:
    case 38:
    case 39:
    case 40:
    case 41:
    case 47:
    case 110: return true;
    default: return false;
    }
}

// Null for an object of another class; the constructor then ends without a layout.
JnPnlObj* PanelObject(JnObj* pObj) { return dynamic_cast<JnPnlObj*>(pObj); }

// The makers of the Java and C# views, by language.
JnGenPnlViewMaker g_apfnViewMakers[3] = {};

// The fixed id a text holds: a decimal number.
LONG lIdOf(const std::string& str) { return static_cast<LONG>(std::strtol(str.c_str(), nullptr, 10)); }
} // namespace

void JnGenPnl::SetViewMaker(int iLanguage, JnGenPnlViewMaker pfn)
{
    // Slot 0 is refused, so the C++ language keeps the panel library's view. A maker has to be set
    // before a JnGenPnl of its language is constructed, because the constructor already makes the
    // root view and views are cached.
    if (iLanguage > 0 && iLanguage < 3) g_apfnViewMakers[iLanguage] = pfn;
}

JnGenPnl::JnGenPnl(JnObj* pPanel, JnQrySto* pStore, void* pOwner, int iMode, int iLanguage, int iCSharpArg)
    : JnGenObj(pPanel, pStore, 0)
{
    // The option and the language must be set before the first pkGetGenPnlElem call below, which
    // reads both to work out the id.
    m_fFixedIds = pszGetBuildOption("Options", "Allocate Fixed Control IDs", "0") == "0" ? 0 : 1;
    m_iCSharpArg = iCSharpArg;
    m_pOwner = pOwner;
    m_iLanguage = iLanguage;
    // The layout is taken twice, as the panel library's callers do, and released twice.
    if (JnPnlObj* pObj = PanelObject(pPanel)) {
        pObj->pkCreateDataInstance(1, PLM_ELEMENTS);
        m_pLayout = pObj->pkCreateDataInstance(1, PLM_DESIGN);
        // The first instance is released here because the destructor releases nothing while
        // m_pLayout is null.
        if (!m_pLayout) pObj->DeleteDataInstance(0);
    }
    // Without a layout the lists stay empty and the root view stays null, which the methods below
    // check for.
    if (!m_pLayout) return;
    if (iMode != 0) m_pLayout->SetMode(iMode);
    // The root comes first, so it takes the running number 150, and its panel style is known when
    // menu item ids are worked out.
    m_pRootView = pkGetGenPnlElem(m_pLayout);
    m_pLayout->fSetCurrentFilter(1);
    Collect(m_pLayout);
    SortControls();
    // Must follow Collect, which finds m_pMenu and registers the stored ids. Making these views
    // earlier could give a new fixed id that an element further on already holds.
    CollectMenuIds(m_pMenu, 0);
}

JnGenPnl::~JnGenPnl()
{
    // The save needs the layout, so it comes before the instances are released.
    if (m_fIdsPending) fSaveFixedIds();
    m_views.clear();
    m_stateRecords.clear();
    m_fixedIds.clear();
    m_controls.clear();
    m_regions.clear();
    m_events.clear();
    m_menuItems.clear();
    m_toolbarItems.clear();
    if (m_pLayout)
        if (JnPnlObj* pObj = PanelObject(pobjGetRealObject())) {
            pObj->DeleteDataInstance(0);
            pObj->DeleteDataInstance(0);
        }
}

char* JnGenPnl::pszGetImplName(char* pszBuffer)
{
    JnGenObj::pszGetImplName(pszBuffer, nullptr);
    if (!*pszBuffer) pszGetSgtName(pszBuffer, 36);
    // The cast to unsigned char keeps toupper defined for bytes above 127.
    for (char* p = pszBuffer; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    return pszBuffer;
}

// ---- Collection

std::string JnGenPnl::StoredId(JnPnlElem* pElem) { return pElem->ReadText(kPropUsageText); }

// With the option on, layouts of another device type still use the running numbers.
int JnGenPnl::fFixedIdsApply() const { return m_pLayout && m_pLayout->eGetDeviceType() == DT_PANEL && m_fFixedIds; }

// Walks the tree depth first, so every list holds a parent before its descendants. m_pMenu and the
// other single pointers keep the last element of their type that the walk meets.
void JnGenPnl::Collect(JnPnlElem* pFrom)
{
    JnContainer<JnPnlElem> children;
    pFrom->pkGetAllElements(children);
    for (JnPnlElem* pChild : children) {
        if (fFixedIdsApply()) {
            const std::string strId = StoredId(pChild);
            if (!strId.empty()) {
                char szName[JnObj::kNameBufLen] = "";
                // emplace keeps the first element's name when two elements store the same id.
                m_fixedIds.emplace(lIdOf(strId), pChild->pszGetName(szName, PN_PATH));
            }
        }
        const PElemType eType = pChild->eGetType();
        if (IsControlType(eType)) m_controls.push_back(pChild);
        if (eType == kTypeRegion) m_regions.push_back(pChild);
        switch (eType) {
        case kTypeEvent: m_events.push_back(pChild); break;
        case kTypeMenuItem: m_menuItems.push_back(pChild); break;
        case kTypeToolbarButton:
        case kTypeToolbarSpace: m_toolbarItems.push_back(pChild); break;
        case kTypeEvents: m_pEvents = pChild; break;
        case kTypeMenu: m_pMenu = pChild; break;
        case kTypeToolbarGroup: m_pType32 = pChild; break;
        case kTypeToolbar: m_pToolbar = pChild; break;
        default: break;
        }
        // The elements below a defaults element are not visited, so they enter no list and their
        // stored ids are not registered.
        if (eType != kTypeDefaults) Collect(pChild);
    }
}

void JnGenPnl::SortControls()
{
    std::vector<std::pair<LONG, JnPnlElem*>> keyed;
    keyed.reserve(m_controls.size());
    for (size_t i = 0; i < m_controls.size(); ++i) {
        JnPnlElem* p = m_controls[i];
        LONG lSeq = 0;
        // A control without a sequence number sorts by its place in the tree: at index 4 its key
        // is 0xF000 + 4 = 61444.
        const LONG lKey = p->fCopyPropertyValue(kPropTabSequence, &lSeq) ? lSeq : kUnnumbered + static_cast<LONG>(i);
        keyed.emplace_back(lKey, p);
    }
    // Equal numbers keep their tree order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) m_controls[i] = keyed[i].second;
}

void JnGenPnl::CollectMenuIds(JnPnlElem* pElem, int iDepth)
{
    // Needed for a layout without a menu: pkGetGenPnlElem would answer the root view for null.
    if (!pElem) return;
    JnContainer<JnPnlElem> items;
    pElem->GetCtElementByType(items, kTypeMenuItem, 0);
    JnGenPnlElem* pView = pkGetGenPnlElem(pElem);
    if (items.iGetLength() > 0) {
        for (JnPnlElem* pItem : items) CollectMenuIds(pItem, iDepth + 4);
        return;
    }
    // Depth 0 is the element the walk started from, so a menu without items adds nothing. Its
    // direct items are at depth 4 and are listed when they have no items of their own.
    if (iDepth == 0 || !pView) return;
    const int iId = pView->iGetId();
    // The set drops a repeated id and also answers fIsMenuId for the state ids.
    if (m_menuIdSet.insert(iId).second) m_menuIds.emplace_back(iId, 0);
}

// ---- Views

int JnGenPnl::iNewFixedId(JnPnlElem* pElem)
{
    const PElemType eType = pElem->eGetType();
    int iStart = 1;
    // A panel or region may take 150 as long as 151 is free; other elements start at 151. With 151
    // and 152 stored, a new control gets 153.
    if ((eType == kTypePanel || eType == kTypeRegion) && !m_fixedIds.count(kFirstId + 1)) iStart = 0;
    LONG& lNext = m_alNextFree[iStart];
    while (m_fixedIds.count(lNext)) ++lNext;
    const LONG lId = lNext++;
    char szName[JnObj::kNameBufLen] = "";
    m_fixedIds.emplace(lId, pElem->pszGetName(szName, PN_PATH));
    // The plain number is stored, without the menu or language offsets, since pkGetGenPnlElem adds
    // those each time it reads the id back.
    pElem->fSetPropertyValue(kPropUsageText, std::to_string(lId).c_str(), 0);
    m_fIdsPending = 1;
    return static_cast<int>(lId);
}

JnGenPnlElem* JnGenPnl::pkGetGenPnlElem(JnPnlElem* pElem)
{
    if (!pElem) return m_pRootView;
    if (auto it = m_views.find(pElem); it != m_views.end()) return it->second.get();
    // The running number advances for each new view, even when a fixed id replaces it below.
    int iId = kFirstId + m_iCounter++;
    if (fFixedIdsApply()) {
        const std::string strId = StoredId(pElem);
        // An element of a library query without a stored id keeps the running number, so nothing
        // is written into its layout.
        JnQryObj* pQry = pkGetQueryObject();
        if (!strId.empty())
            iId = static_cast<int>(lIdOf(strId));
        else if (!(pQry && pQry->fIsFromLibrary()))
            iId = iNewFixedId(pElem);
    }
    const PElemType eType = pElem->eGetType();
    if (eType == kTypeMenuItem) {
        // Fixed id 160 becomes 160 + 0x500 = 1440 for a menu item, and 5536 under a root of panel
        // style 1.
        iId += kMenuItemOffset;
        if (m_pRootView && m_pRootView->lGetEnumProp(kPropPanelStyle) == 1) iId += kMdiMenuOffset;
    }
    // Menu items and the panel itself have the same id in all languages. Another element with 160
    // becomes 3160 for Java and 2660 for C#.
    const bool fOwnId = eType == kTypeMenuItem || eType == kTypePanel;
    if (m_iLanguage == kJava && !fOwnId) iId += kJavaOffset;
    if (m_iLanguage == kCSharp && !fOwnId) iId += kCSharpOffset;
    // The Java and C# views are their generators' own; a language whose maker is not set
    // reads the elements through the C++ view.
    JnGenPnlViewMaker pfnMaker = m_iLanguage > 0 && m_iLanguage < 3 ? g_apfnViewMakers[m_iLanguage] : nullptr;
    std::unique_ptr<JnGenPnlElem> pView =
        pfnMaker ? pfnMaker(iId, pElem, *this) : std::make_unique<RyGenCppPnlElem>(iId, pElem);
    JnGenPnlElem* p = pView.get();
    m_views.emplace(pElem, std::move(pView));
    return p;
}

int JnGenPnl::fSaveFixedIds()
{
    if (!m_fIdsPending) return 1;
    m_fIdsPending = 0;
    return m_pLayout && m_pLayout->fSave(6);
}

JnGenPnlElem* JnGenPnl::pkFindEventElem(const char* pszName)
{
    if (!pszName) return nullptr;
    for (JnPnlElem* pEvent : m_events) {
        JnGenPnlElem* pView = pkGetGenPnlElem(pEvent);
        RyString str;
        const char* pszText = pView ? pView->pszGetString(str, kPropText) : nullptr;
        if (pszText && std::strcmp(pszText, pszName) == 0) return pView;
    }
    return nullptr;
}

JnGenPnlElem* JnGenPnl::pkFindRegionOfVariable(RyVariable* pVar)
{
    RY_ASSERT_AT(pVar, 545, return nullptr);
    JnObj* pVariable = pVar->pobjVariable();
    for (JnPnlElem* pRegion : m_regions) {
        // Regions whose property is missing or holds no object give null in the cast and are
        // passed over; the match is on the same object, not on its name.
        std::unique_ptr<JnStoreValue> p = pRegion->ReadValue(kPropVariable);
        auto* pObj = dynamic_cast<JnSvJnObj*>(p.get());
        if (pObj && pObj->pobjGetObj() == pVariable) return pkGetGenPnlElem(pRegion);
    }
    return nullptr;
}

JnGenPnlElem* JnGenPnl::pkFindElemReferring(JnGenPnlElem* pView)
{
    if (!pView || !pView->pGetElement()) return nullptr;
    for (JnPnlElem* pItem : m_toolbarItems) {
        // Spaces share the list with the buttons but are never an answer.
        if (pItem->eGetType() == kTypeToolbarSpace) continue;
        if (pItem->pkGetIdProperty(kPropMenuItem) == pView->pGetElement()) return pkGetGenPnlElem(pItem);
    }
    return nullptr;
}

int JnGenPnl::iGetControlStateId(JnGenPnlElem* pView, int iState)
{
    RY_ASSERT_AT(pView, 311, return 0);
    // State 2 of the view with id 160 has the key 0x200A0. Only the low 16 bits of the id go in,
    // so different views can share a key, and the loop below compares the view and the state as
    // well.
    const LONG lKey =
        static_cast<LONG>((static_cast<uint32_t>(iState) << 16) | (static_cast<uint32_t>(pView->iGetId()) & 0xFFFFu));
    JnHashWalk<ControlState> walk(m_states);
    for (ControlState* p = walk.Find(lKey); p; p = walk.GetNextEQ(lKey))
        if (p->pView == pView && p->iState == iState) return p->iId;
    while (fIsMenuId(m_iNextStateId)) ++m_iNextStateId;
    // The table holds plain pointers; each record is allocated on its own, so growth of
    // m_stateRecords does not move it.
    m_stateRecords.push_back(std::make_unique<ControlState>(ControlState{pView, iState, m_iNextStateId++}));
    m_states.Add(m_stateRecords.back().get(), lKey);
    return m_stateRecords.back()->iId;
}

int JnGenPnl::fIsWindowType3() { return m_pRootView && m_pRootView->lGetEnumProp(kPropPanelStyle) == 3; }

int JnGenPnl::fIsWindowType1() { return m_pRootView && m_pRootView->lGetEnumProp(kPropPanelStyle) == 1; }
