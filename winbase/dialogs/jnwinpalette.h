// The base of every floating palette: a modeless tool window over the main frame with a
// thin header, a tree box and an optional status bar. It belongs to an owner (2 for an
// object browser, else the window id of the editor whose palette it is), enables the items
// of its menus from a table of flags, handles a few commands and passes the others to the
// main frame, rolls up to its caption, sleeps and wakes, takes part in dragging, and keeps
// its visibility and placement in the profile under its caption.
#pragma once

#include "platform/rygui/rymenu.h"
#include "platform/ryutil/jnhashtable.h"
#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/main/jnwindragndrop.h"
#include "winbase/main/ryoledroptarget.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/toolbars.h"
#include "resources/ids/ui/winbase.h"

#include <memory>
#include <vector>

class JnBoxEntry;
class JnWinStatusBar;
class JnWinTreeBox;

// The palette type of an object browser.
constexpr DWORD kJnBrowserPalette = 2;

// Commands of every palette.
enum : int {
    kJnCmdCollapse = kCmdCollapse,
    kJnCmdRefresh = kCmdRefresh,
    kJnCmdInspect = kCmdInspect,
    kJnCmdExpandBranch = kCmdExpandBranch,
    kJnCmdRoll = kCmdRoll,
    // Enabled by every palette; only derived palettes give it a meaning.
    kJnCmdPaletteExtra = kCmdPaletteExtra,
};

// A flag byte per menu item: 254 is "unset" (the palette has no opinion), any other value
// enables the item when non-zero.
class MenuFlagsArray {
public:
    static constexpr BYTE kUnset = 254;
    MenuFlagsArray() : m_table(31) {}
    MenuFlagsArray(const MenuFlagsArray&) = delete;
    MenuFlagsArray& operator=(const MenuFlagsArray&) = delete;
    ~MenuFlagsArray() { m_table.Flush(1); }

    // The item's byte, added as unset when it has none.
    BYTE& operator[](int iId);
    int HasValue(int iId);
    JnHashTable<BYTE>& GetFlags() { return m_table; }

private:
    JnHashTable<BYTE> m_table;
};

// A menu whose items a palette enables.
class JnADMenu {
public:
    explicit JnADMenu(Menu* pMenu) : m_pMenu(pMenu) {}
    Menu* Handle() const { return m_pMenu; }

private:
    Menu* m_pMenu;
};

class JnWinPalette : public JnWinDialog, public JnWinDragNDrop {
public:
    // A modeless palette from a template of the resource library over the main frame; it
    // joins the main frame's palette list. The status bar is not owned; the drop target is.
    JnWinPalette(const char* pszCaption, DWORD dwPaletteType, JnWinStatusBar* pStatusBar, unsigned uResId,
                 RyOleDropTarget* pDropTarget);
    // Detaches its tools, records its visibility and placement, hides, revokes its drop
    // target and leaves the palette list.
    ~JnWinPalette() override;

    DWORD GetPaletteType() const { return m_dwPaletteType; }
    DWORD uiType() const { return m_dwPaletteType; }
    int fIsHidden() const { return m_fHidden; }
    int fIsClosed() const { return m_fClosed; }
    void SetClosed(int fClosed) { m_fClosed = fClosed; }
    int fIsRolled() const { return m_fRolled; }
    int fIsReady() const { return m_fReady; }
    const RyString& rkGetCaption() const { return m_strCaption; }
    JnWinTreeBox* pkGetTreeBox() const { return m_pTreeBox; }
    MenuFlagsArray& GetFlags() { return m_flags; }
    // The palette's own menu ("&Close" or "&Hide", "&Size", "&Move"), shown from its header.
    Menu* GetPaletteMenu() { return &m_paletteMenu; }

    void OpenPalette();
    void ClosePalette();
    // Hides the palette (the user's choice) and records it; shows it again.
    virtual void Sleep();
    virtual void WakeUp();
    // The placement from the profile, or the default one.
    void Position();
    // A palette still at the default place Position gave it is placed again for the frame's
    // new size; one the user moved, or with a stored placement, stays.
    void FollowFrame();
    // Removes a drop highlight of the tree box.
    virtual void DropDragRect();
    // -1 when the palette has no opinion about the item, 0 when enabled, 2 when disabled.
    int iGetMenuState(int iItemId);
    // On the screen exactly while neither hidden nor closed; shown without activation.
    void ShowPalette();

    // ---- the palette's own operations, in slot order ----
    virtual int iGetHeaderHeight() { return 3; }
    virtual int fmyMenuCommand(int iItemId);
    virtual void ShowChildControls() {}
    virtual void SetFlags(JnBoxEntry* pEntry);
    virtual void SetMDIStatusText(JnBoxEntry*) {}
    virtual void CheckItems(Menu*) {}
    virtual void FitToParent(Dimension size);
    virtual void SaveEnv(int iUnused);
    virtual int LoadEnv();
    virtual int iGetDialogHelpID() { return 2; }
    virtual void DrawAll(int fRedraw);
    virtual int fIsVariablePal() { return 0; }
    // Whether the palette is shown, at its default place, when the profile has never recorded
    // it; the base palette starts hidden then.
    virtual int fShownAtFirst() { return 0; }
    // The least size that shows all of the palette's controls with some rows of its tree; a
    // palette whose template gives less opens at this size.
    virtual Dimension MinimumSize();

    // ---- the dialog's operations and window events ----
    void OKed() override;
    void Cancelled() override {}
    LRESULT Dispatch(Event& evt) override;
    void Activate(Event&) override {}
    void DeActivate(Event&) override {}
    void MouseButtonDn(MouseEvt&) override {}
    void MouseButtonUp(MouseEvt&) override {}
    void MouseDrag(MouseEvt&) override {}
    void MouseMove(MouseEvt&) override {}
    void Move(MoveEvt&) override {}
    void ReSize(ReSizeEvt& evt) override;
    void Expose(ExposeEvt& evt) override;
    void Close(Event& evt) override;
    void MenuInit(MenuInitEvt& evt) override;
    void MenuCommand(MenuCommandEvt& evt) override;
    void ListBoxClk(ControlEvt& evt) override;
    void ListBoxSel(ControlEvt& evt) override;
    void HelpRequest(HelpRequestEvt& evt) override;
    int fCanDrop(POINT pt) override;
    int fDrop(POINT pt) override;

protected:
    // Takes the tree box (may be null), lays the palette out and places it; a palette
    // that is not an object browser is then shown.
    void Init(JnWinTreeBox* pTreeBox);
    // A status bar the derived palette makes once the palette exists (not owned; null for
    // none).
    void SetStatusBar(JnWinStatusBar* pStatusBar) { m_pStatusBar = pStatusBar; }
    // A further menu whose items the flags enable (not owned).
    void AddMenu(Menu* pMenu) { m_menus.push_back(std::make_unique<JnADMenu>(pMenu)); }
    void ToggleRoll();
    void RollUp();
    void RollDn();
    int iGetRollHeight();
    void ReDrawHeader();
    void myMenuInit();
    void EnableDisableItems(Menu* pMenu);
    void CheckMenu(Menu* pMenu, int iItemId, int fCheck);
    // The four drag-and-drop messages; 1 for them (with the frame's dragging flag asked
    // by the fourth in the result), 0 for any other.
    int fProcessDND(Event& evt, LRESULT& rResult);

private:
    void InitSysMenu(Menu* pMenu);
    void EnableDisable(Menu* pMenu, int iItemId, int fEnable);
    void ShowHeaderMenu(const Point& at);

    int m_fCanExpand = 0;
    int m_fExpanded = 0;
    int m_fCollapsed = 0;
    std::vector<std::unique_ptr<JnADMenu>> m_menus;
    int m_fRolled = 0;
    int m_iSavedWidth = 0;
    int m_iSavedHeight = 0;
    int m_fHidden = 0;
    int m_fDefaultPlaced = 0;
    int m_xDefault = 0, m_yDefault = 0;
    JnWinStatusBar* m_pStatusBar;
    JnWinTreeBox* m_pTreeBox = nullptr;
    int m_fReady = 0;
    RyString m_strCaption;
    int m_fClosed = 0;
    DWORD m_dwPaletteType;
    std::unique_ptr<RyOleDropTarget> m_pDropTarget;
    MenuFlagsArray m_flags;
    Menu m_paletteMenu;
};
