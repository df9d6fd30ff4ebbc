// The main frame base: the one MDI frame of the application, with its splash window, its
// status bar texts (progress, "Ready." with the message count, menu hints), its caption,
// help, saved placement, auto-save timer, active-dialog record and idle work.
#pragma once

#include "platform/rygui/rybars.h"
#include "platform/rygui/rydraw.h"
#include "platform/rygui/ryframe.h"
#include "platform/rygui/ryhelp.h"
#include "platform/rygui/rymenu.h"
#include "winbase/main/jnwindragndrop.h"
#include "winbase/main/jnwinpalmng.h"
#include "winbase/main/jnwinstatusbar.h"

#include <memory>
#include <string>
#include <vector>

class JnObj;
class JnPrinter;
class JnTripleEditor;
class JnWinMDIChild;
class JnWinToolBar;
class RyTimer;
template <class T> class JnContainer;

// The frame's idle message (WM_USER + 341).
constexpr UINT kJnIdleMessage = 1365;
// Help commands of WinHelp: a topic by its context, and the contents.
constexpr UINT kJnHelpContext = 1;
constexpr UINT kJnHelpFinder = 11;

class JnWinMDIBase : public RyShellWindow, public JnWinPaletteMng {
public:
    ~JnWinMDIBase() override;

    // ---- the frame's own operations, in slot order ----
    // The user's show or hide of a bar from the tool bar menu; 0 when the frame has no
    // such bar.
    virtual int OnBarCheck(unsigned uId);
    // Null shows the product name; the caption is cut to 255 characters.
    virtual void SetWindowCaption(const char* pszCaption);
    // The application frame saves; the base does nothing.
    virtual void AutoSave();
    virtual JnTripleEditor* pkFindInspector(JnWinMDIChild*) { return nullptr; }
    // Redraws the frame and every editor's diagram.
    virtual void RefreshDiagrams();
    // The application frame's model operations and tool bar set; the base does nothing.
    virtual void RefreshDazuzidavos() {}
    virtual void NewLocalMDL() {}
    virtual void OpenLocalMDL(const char*) {}
    virtual int SaveLocalMDL(int, int) { return 0; }
    virtual void DeleteLocalMDL() {}
    virtual int fCloseLocalMDL(int) { return 0; }
    virtual void SetupAllToolBars() {}
    virtual void RunURL(unsigned) {}
    // The error store's idle work, the arrow pointer, then "Ready." in pane 0.
    virtual void OnIdle();

    // ---- the open editors ----
    void RegisterMDIChild(JnWinMDIChild* pChild);
    void UnRegisterMDIChild(JnWinMDIChild* pChild);
    // An editor being deleted leaves both the open and the closed lists.
    void ForgetMDIChild(JnWinMDIChild* pChild);
    const std::vector<JnWinMDIChild*>& rkGetChildWindows() const { return m_childWindows; }
    JnWinMDIChild* pkGetActiveChild() const { return m_pActiveChild; }
    // The editor becomes the active one, or stops being it; pane 1 shows the active
    // editor's text.
    void SetActiveMDIChild(JnWinMDIChild* pChild, int fActive);
    // A closed editor waits for the next clean-up, which deletes it (after the closed
    // object browsers).
    void CloseMDIChild(JnWinMDIChild* pChild);
    void CleanUpWindows();
    // Deletes every editor, open or closed, while the model they show is still there (the
    // frame's end).
    void DeleteChildWindows();
    // The first open editor of the kind that shows the object (any object for null).
    Window* poFindWindowByObj(JnObj* pObj, int iKind);
    void GetOpenObjs(JnContainer<JnObj>& list);
    // Only while an auto-save runs: whether an editor needs saving.
    int HasAnythingToSave();

    // The dialog shown over the frame; message boxes and dialogs use it as their parent.
    void SetActiveDialog(Window* pDialog) { m_pActiveDialog = pDialog; }
    Window* hGetActiveDialog() const { return m_pActiveDialog; }

    // Pane 0: the text, or for none "Ready.  Messages:<count of stored messages>".
    void SetMDIStatusText(const char* pszText);
    // Pane 1: the active editor's text.
    void SetMDIChildStatusText(const char* pszText);
    // Pane 0 shows the formatted text (cut to 255 characters), "Working..." for an empty
    // one, with the busy pointer until the next idle time.
    void ShowProgressf(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
    // The hint of a command in pane 0: the first line of its text; a recent file's item
    // names the file; 0 clears the hint and system commands leave it.
    void ShowMenuDesc(int iId);
    // The hint of a menu item as the menu tracks it: a pop-up clears it.
    void MenuSel(unsigned uItem, LONG lMenu);
    JnWinStatusBar* GetStatusBar() const { return m_pStatus.get(); }

    // Shows a help topic; context 0 shows nothing.
    virtual void ShowHelp(unsigned long dwContext, const char* pszName);
    HelpDisplay* Help() { return &m_help; }
    // The help file's topic of a context, or with kJnHelpFinder its contents; nothing
    // without a help file.
    void WinHelp(DWORD dwData, UINT uCommand);

    // The application's printer settings, made at their first use.
    JnPrinter* pkPrinter();
    int ValidPrinter() const { return 1; }

    RyTimer* GetAutoSaveTimer() const { return m_pAutoSave.get(); }
    int isAutoSaveRunning() const { return m_fAutoSaveRunning; }
    void SetAutoSaveRunning(int fRunning) { m_fAutoSaveRunning = fRunning; }

    // ---- tool bars ----
    // The tool bar menu, the application's bars, then the saved layout; a layout that
    // names a bar the frame does not have is discarded and reported once.
    void InitToolBars();
    // Resource 3280 builds the add-in bar.
    void InitToolBar(CvID id, ResID res);
    // The add-in bar's buttons and the Add-Ins menu's items, one for each installed add-in
    // (command 60124 + its number); an icon that cannot be read shows the question mark.
    void InitAddInToolBar();
    // The tip of add-in command 60124 + n: the name of add-in n as the add-ins hold it now, at
    // most 79 characters; empty for a number no add-in has.
    static std::string AddInToolTip(int iCommand);
    // Takes the bar into the frame: titled by its item of the tool bar menu, docked at the
    // top and hidden.
    void InitToolBarCommon(JnWinToolBar* pBar, CvID id);
    JnWinToolBar* GetToolBar(CvID id) const;
    // The active editor wants the bar or not; a bar in automatic mode follows.
    void ActivateBar(CvID id, int fActive);
    // Saves the layout and deletes the bars.
    void CloseToolBars();
    void SetIdleRepaint(JnWinToolBar* pBar, int fRepaint);
    void IdleRepaintToolbars();
    // Whether the saved layout was found invalid and discarded (its message is logged then).
    int fBarLayoutDiscarded() const { return m_fBarLayoutDiscarded; }
    Menu* GetBarMenu() const { return m_pBarMenu.get(); }
    // Saves the layout of the bars under "Control Bar State Info".
    void SaveBarState();

    // ---- dragging model objects ----
    // Appends the object to the drag object of its kind, or starts one of count 1.
    void AddDragObject(int iKind, JnObj* pObj);
    JnContainer<JnDragObject>& rkGetDragObjects() { return m_dragObjects; }
    // A move of the mouse with the button down since the press at ptDown (screen units).
    void Drag(POINT ptDown);
    // The release that ends a drag: the window under the pointer takes the drop, with the
    // event's Ctrl and Shift keys; the drag objects are deleted in every case.
    int fDrop(MouseEvt& evt);
    // The editor, or else the palette, whose window lies under the screen point.
    void FindObWindowUnderPoint(POINT pt, JnWinMDIChild*& pChild, JnWinPalette*& pPalette);
    POINT GetDownPosition() const { return m_downPosition; }
    void SetDownPosition(POINT pt) { m_downPosition = pt; }
    void SetDragable(int fPressed) { m_fPressed = fPressed; }
    void SetIsDragging(int fDragging) { m_fDragging = fDragging; }
    int fIsDragging() const { return m_fDragging; }
    void SetStartWin(JnWinDragNDrop* pStart) { m_pStartWin = pStart; }
    JnWinDragNDrop* pkGetStartWin() const { return m_pStartWin; }
    // The pointers of a drag: no drop here, and a drop accepted here.
    Pointer* pkGetDragPointer() { return &m_dragPointer; }
    Pointer* pkGetDropPointer() { return &m_dropPointer; }

    // A key message for the active editor goes to its dialog navigation when it has dialog
    // keys on; non-zero when that used it.
    int PreTranslateMessage(MSG* pMsg);

    LRESULT Dispatch(Event& evt) override;
    void ReSize(ReSizeEvt& evt) override;
    void Close(Event& evt) override;
    void MenuSelect(MenuSelectEvt& evt) override;
    void HelpRequest(HelpRequestEvt& evt) override;

protected:
    // Becomes the application's main frame and, when asked, shows the splash window for three
    // whole seconds of the application's clock (never in a batch build); help pages come from
    // the help file.
    explicit JnWinMDIBase(const char* pszHelpFile = nullptr, int fSplash = 1);
    // The second step, once the derived frame's members exist: status bar, menu, caption,
    // the saved placement, the first idle work and the auto-save timer.
    void Construct();
    // The frame's placement in the profile ("Shell", "Position").
    void StoreMDIPos();
    // Applies the stored placement and answers the state to show: maximised or normal.
    UINT RestoreMDIPos();

private:
    // Checks the saved layout against the frame's bars, then applies it; 0 when invalid.
    int LoadBarState();

    Icon m_icon;
    Menu m_menu;
    Accel m_accel;
    Window* m_pActiveDialog = nullptr;
    HelpDisplay m_help;
    std::unique_ptr<JnWinStatusBar> m_pStatus;
    Pointer m_arrow{PTR_ARROW};
    Pointer m_busy{PTR_WAIT};
    int m_fAutoSaveRunning = 0;
    std::unique_ptr<RyTimer> m_pAutoSave;
    int m_iFollowedWidth = 0, m_iFollowedHeight = 0; // the frame's size the palettes were placed for
    std::vector<JnWinMDIChild*> m_childWindows;
    std::vector<JnWinMDIChild*> m_closedWindows;
    JnWinMDIChild* m_pActiveChild = nullptr;
    std::vector<std::unique_ptr<JnWinToolBar>> m_toolBars;
    std::vector<JnWinToolBar*> m_idleRepaint;
    std::unique_ptr<Menu> m_pBarMenu;
    int m_fBarLayoutDiscarded = 0;
    std::unique_ptr<JnPrinter> m_pPrinter;

    // Whether a drop on the editor is refused: read-only and not an action diagram.
    static int fRefusesDrops(JnWinMDIChild* pChild);
    JnContainer<JnDragObject> m_dragObjects;
    int m_fDragging = 0;
    Pointer* m_pSavedPointer = nullptr;
    Pointer m_dragPointer;
    Pointer m_dropPointer;
    POINT m_downPosition;
    int m_fPressed = 0;
    JnWinDragNDrop* m_pStartWin = nullptr;
};

// The help topic of an item id: the editors' own ranges share two topics.
unsigned long JnEditorHelpTopic(int iItemId);

// The auto-save timer's callback: the main frame's AutoSave; keeps the timer running.
int ProcessAutoSaveTimer();
