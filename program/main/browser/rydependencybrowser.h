// The dependency browser: a floating palette whose tree has the chosen objects as roots,
// below each object the kinds of dependency the model finds for it and below each kind the
// objects that depend on it that way, loaded to a chosen level under a cancel control and cut
// off where an object repeats on its own path. It deletes with one level of undo, takes
// objects dropped on it as roots and lets them be dragged out; a hidden form expands
// dependencies for the add-to-list dialog.
#pragma once

#include "platform/rygui/rybars.h"
#include "platform/rygui/rymenu.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rypool.h"
#include "platform/ryutil/rytypes.h"
#include "winbase/controls/jnboxentry.h"
#include "winbase/controls/jnwintreebox.h"
#include "winbase/dialogs/jnwinpalette.h"
#include "winbase/dialogs/rycanceldialog.h"

#include <memory>
#include <string>
#include <vector>

class JnDeleteBucket;
class JnObj;
class JnWinOwnDrawFixedHorLB;
class JnWinStatusBar;
class RyDependencyBrowser;

// The entry kinds of the tree.
enum : int {
    kJnDepEntryObject = 1,
    kJnDepEntryKind = 2,
};

class RyDependencyBrowserBox : public JnWinTreeBox {
public:
    RyDependencyBrowserBox(Window* pOwner, ListBox* pList);
};

class RyDependencyTreeEntry : public JnBoxEntry {
public:
    // A new entry below the parent (null for a root), repeat-marked by the repeat rule, then
    // named with its expand mark.
    RyDependencyTreeEntry(RyDependencyBrowser* pBrowser, JnBoxEntry* pParent, int iKind, JnObj* pObj, DWORD dwFlags);
    // The refresh's snapshot: every field, the name and the expand mark; no children.
    explicit RyDependencyTreeEntry(JnBoxEntry* pSource);

    void FindProps() override;
    void SetAttr(int iVariant, int fSelected, Brush*& pBackground, LONG& lTextColor) override;
    void LocateBitmap(int iVariant, int fSelected, int& iColumn, int& iRow) override;
    JnBoxEntryMask* pkNewBoxEntryMask() override;

    // Indent, kind, object, flags, repeat mark and name (byte for byte) are the same.
    int fEquals(JnBoxEntry* pOther);

    int iGetKind() const { return m_iKind; }
    JnObj* pkGetObject() const { return m_pObj; }
    DWORD dwGetFlags() const { return m_dwFlags; }
    int fIsRepeat() const { return m_fRepeat; }
    RyDependencyBrowser* pkGetBrowser() const { return m_pBrowser; }

private:
    int m_iKind;
    JnObj* m_pObj;
    DWORD m_dwFlags;
    BYTE m_fRepeat = 0;
    RyDependencyBrowser* m_pBrowser;
};

class RyDependencyTreeEntryMask : public JnBoxEntryMask, public JnClassCount {
public:
    explicit RyDependencyTreeEntryMask(RyDependencyTreeEntry* pEntry);
    int fMatch(JnBoxEntry* pEntry) override;

private:
    std::string m_strName;
    int m_iKind;
    JnObj* m_pObj;
    DWORD m_dwFlags;
    BYTE m_fRepeat;
};

// Case-insensitive order of the display names.
int CompareEntryNames(void* pA, void* pB);

// Shows "Expanding dependencies..." in a dialog of its own once the expansion has lasted
// more than ten seconds.
class RyDependencyBrowserCancelCtrl : public RyCancelDialogCtrl {
public:
    explicit RyDependencyBrowserCancelCtrl(int iDelay = 10);
    RyCancelDialog* NewCancelDialog() override;
};

class RyDependencyBrowserCancelDialog : public RyCancelDialog {
public:
    RyDependencyBrowserCancelDialog() : RyCancelDialog(nullptr) {}
    int Create() override;
    void OnHelp() override;
};

class RyDependencyToolBar : public ToolBar {
public:
    using ToolBar::ToolBar;
};

class RyDependencyBrowser : public JnWinPalette {
public:
    // The roots are a copy of the list.
    explicit RyDependencyBrowser(JnContainer<JnObj>& objects);
    // The one object as the root.
    explicit RyDependencyBrowser(JnObj* pObj);
    // The hidden engine: the caller's cancel control, no roots, never shown nor loaded. The
    // caller adds roots, expands them, reads the tree and closes the palette.
    explicit RyDependencyBrowser(RyCancelDialogCtrl* pCancel);
    ~RyDependencyBrowser() override;

    // ---- what the entries and the tests read ----
    int fHighlight() const { return m_fHighlight; }
    int fPrefixLibName() const { return m_fPrefixLibName; }
    int fShowLibNames() const { return m_fShowLibNames; }
    int iGetLevel() const { return m_iLevel; }
    RyCancelDialogCtrl* pkGetCancel() const { return m_pCancel; }
    RyDependencyBrowserBox& rkGetBox() { return *m_pTreeBox; }
    JnContainer<JnObj>& rkGetRoots() { return m_roots; }
    ToolBar* pkGetToolBar() const { return m_pToolBar.get(); }
    JnWinStatusBar* pkGetStatusBar() const { return m_pStatusBar.get(); }
    int fHasUndo() const { return m_buckets.iGetLength() > 0; }

    // Loads the tree to the expansion level (999 for all levels) under a fresh cancel
    // control.
    void Reload();
    // Reloads and restores the selection on the same line, or the nearest one that is left.
    void RefreshKeepSelection();
    // The stored objects of the selected object entries.
    void GetSelectedObjects(JnContainer<JnObj>& objects);
    // At least one object is selected and not all come from library models.
    int fHasDeletableSelection();
    void DeleteSelected();
    void UndoDelete();

    // ---- the palette's operations ----
    int iGetHeaderHeight() override;
    int fmyMenuCommand(int iItemId) override;
    void ShowChildControls() override;
    void SetFlags(JnBoxEntry* pEntry) override;
    void SetMDIStatusText(JnBoxEntry* pEntry) override;
    void CheckItems(Menu* pMenu) override;
    void FitToParent(Dimension size) override;
    void SaveEnv(int fClosing) override;
    int LoadEnv() override;
    int iGetDialogHelpID() override;
    void DrawAll(int iMode) override;

    // ---- the dialog's operations and events ----
    void OKed() override;
    void DoPopUp(Point point) override;
    LONG QAPartnerCommand(HWND hSender, int iCommand, LONG lDataLen, void* pData) override;
    void LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*& rpEntry) override;
    int fLoadBranch(JnBoxEntry* pEntry, int iUnused, RyCancelDialogCtrl* pCancel) override;
    void PressedDel() override;
    void ListBoxClk(ControlEvt& evt) override;
    void ListBoxSel(ControlEvt& evt) override;
    int CanDrag() override;
    int fCanDrop(POINT pt) override;
    int fDrop(POINT pt) override;

private:
    void Construct();
    void InitBrowser();
    RyDependencyTreeEntry* pkCurrent();
    std::vector<RyDependencyTreeEntry*> SelectedEntries();
    void ExpandBranch();
    void Run(int iId);
    // The objects a drop would add: model objects, and the stored objects of query objects
    // (made real only when fMakeReal); with fSkipRoots those already roots are left out.
    // -1 when a drag object is of another kind.
    int iDropObjects(JnContainer<JnObj>* pOut, int fMakeReal, int fSkipRoots);

    std::unique_ptr<JnWinOwnDrawFixedHorLB> m_pList;
    std::unique_ptr<RyDependencyBrowserBox> m_pTreeBox;
    std::unique_ptr<Menu> m_pMenu;
    Accel m_accel;
    std::unique_ptr<JnWinStatusBar> m_pStatusBar;
    std::unique_ptr<RyDependencyToolBar> m_pToolBar;
    BYTE m_fHighlight = 0;
    BYTE m_fPrefixLibName = 0;
    BYTE m_fShowLibNames = 0;
    int m_iLevel = 1;
    RyCancelDialogCtrl* m_pCancel = nullptr;
    int m_fOwnsCancel = 0;
    JnContainer<JnObj> m_roots;
    JnContainer<JnDeleteBucket> m_buckets;
    int m_fEngine = 0;
    int m_fReady = 0;
};

// The open dependency browsers of the main frame.
int CountOpenDependencyBrowsers();
// Deletes every bucket of the list and empties it.
void FreeDeleteBuckets(JnContainer<JnDeleteBucket>& buckets);
