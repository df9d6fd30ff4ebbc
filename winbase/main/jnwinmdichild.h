// The editor window base: an MDI child of the main frame built with one resource id (its
// menu, icon, accelerators, help context and editor kind), with its status text, pop-up
// menu, changed and loading flags, the save question on closing, read-only menu items and
// a placement kept in the profile.
#pragma once

#include "platform/rygui/ryframe.h"
#include "platform/rygui/rymenu.h"
#include "winbase/main/jnwindragndrop.h"

#include <memory>
#include <string>
#include <vector>

class JnObj;
class JnBoxEntry;
template <class T> class JnContainer;

// The kinds of registered menu items; every registration uses the read-only kind.
enum MenuItemType : int {
    MIT_READONLY = 0,
};

struct JnMenuItem {
    int iId;
    MenuItemType eType;
};

class JnWinMDIChild : public RyMDIChildAppWindow, public JnWinDragNDrop {
public:
    // The window of an editor kind on an object (may be null), with a pop-up menu when
    // its id is not 0; the base ignores uKind. Registers with the main frame.
    JnWinMDIChild(unsigned uResId, unsigned uKind, JnObj* pObj, unsigned uPopupMenuId = 0);
    ~JnWinMDIChild() override;

    // ---- the editor's own operations, in slot order ----
    virtual int fSave() { return 1; }
    virtual int fHasBeenChanged() { return m_fChanged; }
    // Marks the window, and the open local model, changed; nothing while loading.
    virtual void SetChanged();
    virtual void Align() {}
    virtual void Cancelled() {}
    virtual void OKed() {}
    // Whether the window may close; asks to save changes that need saving.
    virtual int fQueryClosure();
    virtual void OwnerDraw(DRAWITEMSTRUCT*) {}
    virtual void MeasureItem(MEASUREITEMSTRUCT* pMeasure);
    virtual int fIsGrpMdlWindow() { return 0; }
    virtual int fIsLargePropEditor() { return 0; }
    // The group model's administration windows, of which one of a kind is open.
    virtual int fIsMutuallyExclusive();
    virtual int fIsDazuzidavo() { return 0; }
    virtual int fIsGenAndBuildWindow() const { return 0; }
    virtual void OptionsDialog() {}
    virtual void Refresh() {}
    virtual void RePaintDiag();
    virtual void PrintView() {}
    virtual void DropDragRect() {}
    // Read-only when the object shown may not be edited.
    virtual int fIsReadOnly();
    virtual void DisableMenuItem(int) {}
    virtual void ActivateBars(int) {}
    virtual void DoubleClick() {}
    virtual void DoPopUp(Point) {}
    virtual void GridDoubleClick() { DoubleClick(); }
    virtual void GridPopUp(Point point) { DoPopUp(point); }
    virtual LONG QAPartnerCommand(HWND, int, LONG, void*) { return -1; }
    virtual void LoadTopLevel(JnContainer<JnBoxEntry>*, JnBoxEntry*&) {}
    virtual int fLoadBranch(JnBoxEntry*) { return 0; }
    virtual void PressedIns() {}
    virtual void PressedDel() {}

    int iGetId() const { return m_iId; }
    JnObj* pkGetObject() const { return m_pObj; }
    Menu* pGetPopUp() const { return m_pPopUp.get(); }
    int fIsClosed() const { return !m_fOpen; }
    // The frame drops an editor's changes when the model is closed without saving.
    virtual void ClearChanged() { m_fChanged = 0; }
    int fIsLoading() const { return m_fLoading; }
    void SetLoading(int fLoading) { m_fLoading = fLoading; }
    int fProcessDialogKeys() const { return m_fDialogKeys; }
    void EnableDialogKeys(int fOn) { m_fDialogKeys = fOn; }
    const char* pszGetStatusText() const { return m_strStatus.c_str(); }
    int fIsActiveMDIChild() const;
    // The window's own id, never 0 or 2: the palette type of its palettes.
    DWORD dwGetWindowId() const { return m_dwWindowId; }
    // Keeps the text and shows it in status pane 1 while this is the active editor.
    void SetMDIStatusText(const char* pszText);
    void RegisterMenuItem(int iId, MenuItemType eType);
    int fIsMIReadOnly(int iId);
    int fNeedToSave();
    // Whether the object is stored (a triple: visible).
    int JnADStoredObj();
    int fIsPrintable();
    // The profile key of the window's placement, or "" when its caption stores none.
    std::string PlacementKey();
    // Whether editors keep their placements ("Save and Restore Each Editor", on by default).
    static int SaveEachEditor();

    // The first showing fits the window to its content (FitToContent), unless a placement
    // (the user's, restored from the profile) was given before it.
    void Show() override;
    int SetPlacement(const WINDOWPLACEMENT& wp) override;

    LRESULT Dispatch(Event& evt) override;
    void MouseButtonDn(MouseEvt& evt) override { DND_ButtonDn(evt); }
    void MouseButtonUp(MouseEvt& evt) override { DND_ButtonUp(evt); }
    void MouseDrag(MouseEvt& evt) override { DND_Drag(evt); }
    long QueryClose(Event& evt) override;
    void Close(Event& evt) override;
    void MenuInit(MenuInitEvt& evt) override;
    void MenuCommand(MenuCommandEvt& evt) override;
    void HelpRequest(HelpRequestEvt& evt) override;

protected:
    // Makes the window large enough to show its controls whole, within the frame; an editor
    // whose content is built after it is first shown fits itself once it has it.
    virtual void FitToContent();
    void SetCaptionf(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
    // Out of the frame's list, closed, help off.
    void CleanUp();

private:
    void RebuildSystemMenu();
    // The editor's menu keeps the frame's File menu: a menu without one gets it in front, and
    // a File menu of frame commands alone gets all of the frame's.
    void KeepFrameFileMenu();
    // The editor's palettes are on the screen unless it is deactivated, minimised or left
    // for the next editor.
    void ShowOwnPalettes(int fShow);

    DWORD m_dwWindowId;
    int m_fOpen = 1;
    JnObj* m_pObj;
    int m_iId;
    int m_fLoading = 0;
    std::unique_ptr<Menu> m_pPopUp;
    int m_fChanged = 0;
    Menu m_menu;
    Icon m_icon;
    std::string m_strStatus;
    Accel m_accel;
    int m_fDialogKeys = 0;
    int m_fShown = 0;
    int m_fPlacedBeforeShown = 0;
    std::vector<JnMenuItem> m_menuItems;
};
