// The object browser: a floating palette that lists the objects of one type (by name
// pattern) as the top level of a tree whose entries expand into what they scope, inherit,
// list and hold; and its second variant, the Inheritance Path browser, rooted on one object
// and listing what that object inherits from. It keeps the top level of every type it has
// shown, refreshes from the model keeping its branches and selection, opens the model
// editor and an object's own editor, and lets objects be dragged out.
#pragma once

#include "platform/rygui/rybars.h"
#include "platform/rygui/rymenu.h"
#include "platform/ryutil/jncontainer.h"
#include "winbase/controls/jnbox.h"
#include "winbase/controls/jnwintreebox.h"
#include "winbase/dialogs/jnwinpalette.h"

#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

class ComboBox;
class JnADCBBX;
class JnBrowserEntry;
class JnDeleteBucket;
class JnLineCombo;
class JnObj;
class JnObjType;
class JnQryObj;
class JnQrySto;
class JnTriple;
class JnWinOwnDrawFixedHorLB;
class JnWinStatusBar;
class RyQueryStoreClient;

// One item of a type box: the "All" item (kind 1) or a type (kind 2), with the last name
// pattern used with it.
struct JnObjTypeEntry {
    int iKind = 2;
    JnObjType* pType = nullptr;
    std::string strPattern = "*";
    // The text shown: "All", the type's name, or "<error>".
    const char* pszGetName() const;
};

// An item of a browser pop-up's "Internal" group: its text, also its profile key under
// "Internal", and its command.
struct JnBrowserInternalItem {
    int iText;
    int iCommand;
};
// Puts in the pop-up the internal items whose profile key is on and takes out the others.
void ShowInternalItems(Menu* pPopup, std::span<const JnBrowserInternalItem> items);

// Whether the object can be made real: stored, no triple, not from a library, extracted;
// the status text then shows its name.
int fCanMakeObjectReal(JnObj* pObj);
// Makes real what the object scopes, all the way down (numbers are not descended into).
void MakeObjectTreeReal(JnObj* pObj);
// The same for every object of the model.
void MakeModelReal();

// The browser's tree box: loaded by the browser, which owns the entries; a selected item is
// highlighted without its icon.
class JnWinObjectBrowserBox : public JnWinTreeBox {
public:
    JnWinObjectBrowserBox(Window* pOwner, ListBox* pList);
    int fTemp() override { return 1; }
    // Remembers the current entry before a reload, since reloading empties the list.
    void Draw(JnBoxEntry* pEntry) override;
    JnBoxEntry* pkGetCurrentBeforeLoad() const { return m_pBeforeLoad; }

private:
    JnBoxEntry* m_pBeforeLoad = nullptr;
};

class JnWinObjectBrowser : public JnWinPalette {
public:
    // The ordinary browser; with the caption "Inheritance Path" an Inheritance Path browser
    // without a root.
    explicit JnWinObjectBrowser(const char* pszCaption);
    // The Inheritance Path browser on the root.
    JnWinObjectBrowser(JnObj* pRoot, const char* pszCaption);
    ~JnWinObjectBrowser() override;

    // An Inheritance Path browser for the object (for a query object, made real first: when
    // that gives nothing it beeps); null for a null argument.
    static JnWinObjectBrowser* pkCreateWinInheritancePath(JnObj* pObj);
    static JnWinObjectBrowser* pkCreateWinInheritancePath(JnQryObj* pQry);
    // The open browsers of the variant.
    static int iOpenBrowsers(int fInheritancePath);

    // Brings the browser up to date with the model, keeping expansion and selection.
    void ReSync();
    // Whether the model changed since the browser last loaded; a stale browser reads none
    // of its entries before it refreshes.
    int fIsStale() const;
    // A refresh as soon as the window gets its next events.
    void ReSyncLater();

    // ---- what the entries read ----
    JnQrySto* pkGetStore() const { return m_pStore; }
    int fShowLargeProps() const { return m_fShowLargeProps; }
    int fShowDerived() const { return m_fShowDerived; }
    int fShowViewFields() const { return m_fShowViewFields; }
    int fPrefixLibName() const { return m_fPrefixLibName; }
    int fShowLibNames() const { return m_fShowLibNames; }
    int fHighlight() const { return m_fHighlight; }
    int fTypePasses(JnObjType* pType) const;
    int fFilterEmpty() const { return m_filter.empty(); }
    const std::set<int>& rkFilterIds() const { return m_filter; }
    int iGetSecondaryIndex();
    JnObj* pkGetRoot() const { return m_pRoot; }
    int fIsInheritancePath() const { return m_fInheritancePath; }
    int iGetObjectCount() const { return m_iObjectCount; }
    JnObjType* pkGetLoadedType() const { return m_pLoadedType; }
    JnWinObjectBrowserBox& rkGetBox() { return *m_pTreeBox; }
    JnLineCombo* pkGetPatternBox() const { return m_pPattern.get(); }
    ToolBar* pkGetToolBar() const { return m_pToolBar.get(); }
    JnWinStatusBar* pkGetStatusBar() const { return m_pStatusBar.get(); }
    Menu& rkGetMenu() { return *m_pMenu; }
    // The primary items as the box shows them, and the current one.
    const std::vector<JnObjTypeEntry*>& rkPrimeItems() const { return m_primeShown; }
    JnObjTypeEntry* pkCurrentPrimeItem();
    JnObjTypeEntry* pkCurrentSecondItem();
    // Chooses the primary type, as the user does in the box; 0 when it has no item.
    int fChoosePrimaryType(JnObjType* pType);

    // ---- the palette's operations ----
    int iGetHeaderHeight() override;
    int fmyMenuCommand(int iItemId) override;
    void ShowChildControls() override;
    void SetFlags(JnBoxEntry* pEntry) override;
    void SetMDIStatusText(JnBoxEntry* pEntry) override;
    void CheckItems(Menu* pMenu) override;
    void FitToParent(Dimension size) override;
    Dimension MinimumSize() override;
    void SaveEnv(int fClosing) override;
    int LoadEnv() override;
    int iGetDialogHelpID() override;
    void DrawAll(int iMode) override;

    // ---- the dialog's operations and events ----
    void Pressed(int iControlId) override;
    void OKed() override;
    void DoPopUp(Point point) override;
    LONG QAPartnerCommand(HWND hSender, int iCommand, LONG lDataLen, void* pData) override;
    void LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*& rpEntry) override;
    int fLoadBranch(JnBoxEntry* pEntry, int fWholeBranch, RyCancelDialogCtrl* pCancel) override;
    void PressedDel() override;
    void ListBoxClk(ControlEvt& evt) override;
    void ListBoxSel(ControlEvt& evt) override;
    int CanDrag() override;
    int fCanDrop(POINT pt) override;
    int fDrop(POINT pt) override;

    // The type boxes' handlers tell the browser of a choice.
    void PrimaryTypeChanged();
    void SecondaryTypeChanged();

private:
    struct CachedTop {
        JnObjType* pType = nullptr;
        JnContainer<JnBoxEntry> entries;
        JnBoxEntry* pSelected = nullptr;
    };

    void Construct(const char* pszCaption);
    void SetUp();
    void BuildPrimeItems();
    void BuildSecondItems();
    void BuildFilter();
    JnObjType* pkCurrentPrimeType();
    // The top level of the ordinary browser and of the Inheritance Path browser.
    void LoadObjects(JnContainer<JnBoxEntry>& entries);
    void LoadAncestors(JnContainer<JnBoxEntry>& entries);
    void StoreTop(JnObjType* pType, JnContainer<JnBoxEntry>& entries, JnBoxEntry* pSelected);
    void ForgetTops(JnObjType* pType);
    CachedTop* pkFindTop(JnObjType* pType);
    // The children of an object (or the query object's real one) and of a query object.
    int fExpand(JnBrowserEntry* pEntry, int fWholeBranch);
    void AddCustomised(JnBrowserEntry* pEntry, JnQryObj* pQry, int fWholeBranch, std::set<int32_t>& added);
    // Refreshes now when stale; answers whether the browser may read its entries.
    void RefreshIfStale();
    std::vector<JnBrowserEntry*> SelectedEntries();
    JnBrowserEntry* pkCurrent();
    // The stored real objects of the selected entries.
    void SelectedStoredObjects(JnContainer<JnObj>& objects);
    void Inspect();
    // Deletes the selected objects after the deletion questions; the buckets are kept for
    // Undo Delete.
    void DeleteSelected();
    void OpenEditor(JnBrowserEntry* pEntry);
    // The query objects of the selected entries, for the add-ins.
    void SelectedQueryObjects(JnContainer<JnQryObj>& objects);
    // The selected members of List content folders; empty unless every selected entry is one.
    std::vector<JnBrowserEntry*> SelectedListMembers();
    void SetListStatus(int iCommand);
    void RemoveFromList(int fStatusOnly);
    void AddToFavourites();
    void DeleteLargeProperty(JnBrowserEntry* pEntry);
    // The objects of the selected entries and of all below them, which become the selection.
    void CollectWithDescendants(JnContainer<JnObj>& objects);
    // Make real, upgrade and find missing object.
    void MakeAllObjectsReal();
    void MakeSelectedReal();
    void CollectVirtualEntries(JnBrowserEntry* pEntry, std::vector<JnBrowserEntry*>& list);
    void UpgradeSelected();
    void UpgradeFunction(JnObj* pFunction);
    void FindMissingObject();
    // The entry under a drop point and whether the point lies in the pattern band.
    JnBrowserEntry* pkEntryAt(POINT pt);
    int fInPatternBand(POINT pt);
    void ToggleAndRedraw(int& fSwitch, int iMode);

    std::unique_ptr<JnWinOwnDrawFixedHorLB> m_pList;
    std::unique_ptr<JnADCBBX> m_pPrimeCtl;
    std::unique_ptr<JnADCBBX> m_pSecondCtl;
    JnQrySto* m_pStore = nullptr;
    std::unique_ptr<RyQueryStoreClient> m_pClient;
    int m_iRedrawMode = 0;
    std::unique_ptr<JnWinObjectBrowserBox> m_pTreeBox;
    std::set<int> m_filter;
    std::unique_ptr<Box<JnObjTypeEntry>> m_pPrimeBox;
    std::unique_ptr<Box<JnObjTypeEntry>> m_pSecondBox;
    std::vector<std::unique_ptr<JnObjTypeEntry>> m_primeItems;
    std::vector<std::unique_ptr<JnObjTypeEntry>> m_secondItems;
    std::vector<JnObjTypeEntry*> m_primeShown;
    std::vector<std::unique_ptr<CachedTop>> m_tops;
    int m_fShowLargeProps = 0;
    int m_fShowDerived = 1;
    int m_fShowViewFields = 0;
    int m_fPrefixLibName = 0;
    int m_fInheritancePath = 0;
    int m_fShowLibObjects = 1;
    int m_fShowLibNames = 0;
    int m_fShowScopedAtTop = 0;
    std::unique_ptr<JnObjType> m_pAllType;
    JnObjType* m_pLoadedType = nullptr;
    std::unique_ptr<Menu> m_pMenu;
    Accel m_accel;
    std::unique_ptr<JnWinStatusBar> m_pStatusBar;
    std::unique_ptr<ToolBar> m_pToolBar;
    int m_iObjectCount = 0;
    JnContainer<JnDeleteBucket> m_undo;
    std::unique_ptr<JnLineCombo> m_pPattern;
    int m_fTypeChanging = 0;
    int m_fHighlight = 0;
    JnObj* m_pRoot = nullptr;
    // The local model's change count when the tree was last loaded.
    int m_iStamp = 0;
    int m_fInReSync = 0;
    int m_fReSyncPending = 0;
    JnBoxEntry* m_pSelectAfterLoad = nullptr;
    int m_fReady = 0;
};
