// The generation panel: the one object through which a generator reads a panel, report or
// page layout. It loads the layout, sorts its elements once into typed lists (controls in
// tab sequence, regions, events, menu items, tool bar items), hands out one generation view
// per element with a control id unique in the panel, allocates the resource ids of control
// states, and with "Allocate Fixed Control IDs" keeps every element's id in the model.
#pragma once

#include "repository/genobj/jngenobj.h"

#include "platform/ryutil/jnhashtable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class JnGenPnlElem;
class JnPanel;
class JnPnlElem;
class JnQrySto;
class RyVariable;

class JnGenPnl;

// The maker of one language's views, which its family registers (JnGenPnl::SetViewMaker): the
// view of the element with the id, made for the generation panel (its page flag and owner).
using JnGenPnlViewMaker = std::unique_ptr<JnGenPnlElem> (*)(int iId, JnPnlElem* pElem, JnGenPnl& genPnl);

class JnGenPnl : public JnGenObj {
public:
    // Languages of the views.
    enum Language : int { kCpp = 0, kJava = 1, kCSharp = 2 };
    static constexpr int kFirstId = 150;
    static constexpr int kFirstStateId = 0x3000;
    static constexpr int kMenuItemOffset = 0x500;
    static constexpr int kMdiMenuOffset = 0x1000;
    static constexpr int kJavaOffset = 3000;
    static constexpr int kCSharpOffset = 2500;
    // The key of an element without a sequence number: after every numbered one.
    static constexpr LONG kUnnumbered = 0xF000;

    // A control state's resource id.
    struct ControlState {
        JnGenPnlElem* pView;
        int iState;
        int iId;
    };

    // A language's views come from its maker once it is set; until then, and for the C++
    // language, from the panel library's C++ view.
    static void SetViewMaker(int iLanguage, JnGenPnlViewMaker pfn);

    // iMode other than 0 is set on the layout (the DDS objects' mode). pOwner is kept for the
    // views: the C# views log their messages against it, the generated function (a JnObj).
    JnGenPnl(JnObj* pPanel, JnQrySto* pStore, void* pOwner, int iMode, int iLanguage, int iCSharpArg);
    JnGenPnl(const JnGenPnl&) = delete;
    JnGenPnl& operator=(const JnGenPnl&) = delete;
    // Saves the layout when a generation gave new fixed ids and it was not saved yet.
    ~JnGenPnl() override;

    // The implementation name, else the surrogate name in radix 36, in upper case.
    char* pszGetImplName(char* pszBuffer) override;

    // The view of the element, made on first use; the root view for null.
    JnGenPnlElem* pkGetGenPnlElem(JnPnlElem* pElem);
    // The first event whose text is the name (case counts); the views of the events passed
    // are made on the way.
    JnGenPnlElem* pkFindEventElem(const char* pszName);
    // The first region showing the variable.
    JnGenPnlElem* pkFindRegionOfVariable(RyVariable* pVar);
    // The first tool bar button whose menu item is the element's.
    JnGenPnlElem* pkFindElemReferring(JnGenPnlElem* pView);
    // The resource id of the element's state: the same for the same pair, upwards from
    // 0x3000, never a leaf menu item's id.
    int iGetControlStateId(JnGenPnlElem* pView, int iState);
    int fIsWindowType3();
    int fIsWindowType1();

    // Stores the layout once when fixed ids were given since the last save; 1 when nothing
    // needed saving or it was saved.
    int fSaveFixedIds();
    int fHasUnsavedIds() const { return m_fIdsPending; }

    JnPanel* pkGetLayout() const { return m_pLayout; }
    JnGenPnlElem* pkGetRootView() const { return m_pRootView; }
    void* pGetOwner() const { return m_pOwner; }
    int iGetLanguage() const { return m_iLanguage; }
    // The C# views' page flag: the generated function scopes a page.
    int fIsPage() const { return m_iCSharpArg; }
    const std::vector<JnPnlElem*>& rkGetControls() const { return m_controls; }
    const std::vector<JnPnlElem*>& rkGetRegions() const { return m_regions; }
    const std::vector<JnPnlElem*>& rkGetEvents() const { return m_events; }
    const std::vector<JnPnlElem*>& rkGetMenuItems() const { return m_menuItems; }
    const std::vector<JnPnlElem*>& rkGetToolbarItems() const { return m_toolbarItems; }
    // The leaf menu items below the first level: (id, 0) in menu order.
    const std::vector<std::pair<int32_t, int32_t>>& rkGetMenuIds() const { return m_menuIds; }
    int fIsMenuId(int iId) const { return m_menuIdSet.count(iId) != 0; }
    // The control states in the order of the state table's walk (bucket by bucket).
    JnHashTable<ControlState>& rkGetControlStates() { return m_states; }
    JnPnlElem* pkGetMenuElem() const { return m_pMenu; }
    JnPnlElem* pkGetToolbarElem() const { return m_pToolbar; }
    JnPnlElem* pkGetType32Elem() const { return m_pType32; }
    JnPnlElem* pkGetEventsElem() const { return m_pEvents; }

private:
    void Collect(JnPnlElem* pFrom);
    void SortControls();
    void CollectMenuIds(JnPnlElem* pElem, int iDepth);
    int fFixedIdsApply() const;
    int iNewFixedId(JnPnlElem* pElem);
    static std::string StoredId(JnPnlElem* pElem);

    JnPanel* m_pLayout = nullptr;
    JnGenPnlElem* m_pRootView = nullptr;
    void* m_pOwner = nullptr;
    int m_iCounter = 0;
    int m_iNextStateId = kFirstStateId;
    uint8_t m_fFixedIds = 0;
    // Ids taken by stored fixed ids, with the element's name.
    std::unordered_map<LONG, std::string> m_fixedIds;
    // The lowest id that may still be free, for each start (150 and 151): ids are only ever
    // taken, so the search for the next free id goes on from where the last one stopped.
    LONG m_alNextFree[2] = {kFirstId, kFirstId + 1};
    std::unordered_map<JnPnlElem*, std::unique_ptr<JnGenPnlElem>> m_views;
    std::vector<JnPnlElem*> m_controls;
    std::vector<JnPnlElem*> m_regions;
    std::vector<JnPnlElem*> m_events;
    std::vector<JnPnlElem*> m_menuItems;
    std::vector<JnPnlElem*> m_toolbarItems;
    JnHashTable<ControlState> m_states{127};
    std::vector<std::unique_ptr<ControlState>> m_stateRecords;
    std::vector<std::pair<int32_t, int32_t>> m_menuIds;
    std::unordered_set<int> m_menuIdSet;
    JnPnlElem* m_pMenu = nullptr;
    JnPnlElem* m_pToolbar = nullptr;
    JnPnlElem* m_pType32 = nullptr;
    JnPnlElem* m_pEvents = nullptr;
    int m_iLanguage = kCpp;
    int m_iCSharpArg = 0;
    uint8_t m_fIdsPending = 0;
};
