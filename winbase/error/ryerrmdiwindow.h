// The message log window: a top-level window listing the error store's messages newest
// first in a buffered grid, with the type and id filters, the message commands (details,
// delete, clear, save, load, print, help, jump to the object) and its tool and status bars;
// and the message details dialog.
#pragma once

#include "winbase/dialogs/jnwindialog.h"
#include "winbase/error/errhost.h"

#include "platform/rygui/rybars.h"
#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rydraw.h"
#include "platform/rygui/ryframe.h"
#include "platform/rygui/rymenu.h"

#include <cstdint>
#include <memory>
#include <vector>

class RyBuffGrid;
class RyErrMessage;
class RyErrStore;
class RyPrinter;
class JnWinStatusBar;

// What ReLoad does with the listed messages.
enum ErrOutput : int {
    ErrRefresh = 0,
    ErrSave = 1,
    ErrPrint = 2,
};

class RyErrMDIWindow : public RyTopAppWindow, public RyErrLogWindow {
public:
    // The window with menu and accelerators iMenuId; the second argument has no effect.
    RyErrMDIWindow(int iMenuId, int);
    ~RyErrMDIWindow() override;

    void Init(RyErrStore* pStore);
    void SetStore(RyErrStore* pStore) { m_pStore = pStore; }
    RyErrStore* pRyErrStGetStore() const { return m_pStore; }

    // ---- the store's view of the window ----
    Window* pkGetWindow() override { return this; }
    void Show(int iState, int fForce) override;
    void Show() override { Window::Show(); }
    void Hide() override { Window::Hide(); }
    void Enable(int fEnable) override;
    int fGetTypeFilter(unsigned uType) override;
    int fFilterMessage(RyErrMessage* pMsg) override;
    void ChangeIcon(int fHasMessages) override;
    void SetMsgLogStatusText(const char* pszText) override;
    int fToolTipActive() override { return 0; }
    int fIsMinimized() override { return isMinimized(); }
    void SetBottom() override { CheckFocus(0); }
    void SetTopmost() override { CheckFocus(1); }
    void MinimizeNoActivate() override;
    void HelpOnMessage() override;

    // ---- listing ----
    void ReLoad(int eOut);
    void AddToDisplay(RyErrMessage* pMsg, int fFilter, int, int fRedrawOff);
    void AddToDisplay(int32_t lLine, int fFilter, int, int fRedrawOff);

    // ---- filters: toggles refresh the list ----
    void SetWarning();
    void SetError();
    void SetSystem();
    void SetInformation();
    void SetMessageId();
    void SetWarningFilter(int f) { m_fWarning = f ? 1 : 0; }
    void SetErrorFilter(int f) { m_fError = f ? 1 : 0; }
    void SetSystemFilter(int f) { m_fSystem = f ? 1 : 0; }
    void SetInformationFilter(int f) { m_fInformation = f ? 1 : 0; }
    int fGetWarningFilter() const { return m_fWarning; }
    int fGetErrorFilter() const { return m_fError; }
    int fGetSystemFilter() const { return m_fSystem; }
    int fGetInformationFilter() const { return m_fInformation; }

    // ---- commands ----
    void DeleteMessage();
    void JumpToMessage();
    void ZoomMessage();
    void PrintView();
    void PrintMessage(RyErrMessage* pMsg, RyPrinter* pJob);

    // ---- the window ----
    void CheckFocus(int fTop);
    void SetupSelections();
    void ShowMenuDesc(int iId);
    void RestoreWindowPosition(const char* pszSection, const char* pszKey, int iShow);
    RyBuffGrid* Grid() const { return m_pGrid.get(); }
    JnWinStatusBar* GetStatusBar() const { return m_pStatus.get(); }
    ToolBar* GetToolBar() const { return m_pToolBar.get(); }
    // The lines in the message file of the selected rows, in the order of the rows.
    std::vector<int32_t> SelectedLines() const;

    // ---- the window's own operations, in slot order ----
    virtual void DoubleClick() { JumpToMessage(); }
    virtual void DoPopUp(Point point);
    virtual void GridDoubleClick() { DoubleClick(); }
    virtual void GridPopUp(Point point) { DoPopUp(point); }
    virtual LONG QAPartnerCommand(HWND, int, LONG, void*) { return -1; }

    void ReSize(ReSizeEvt& evt) override;
    void Close(Event& evt) override;
    void MenuInit(MenuInitEvt& evt) override;
    void MenuCommand(MenuCommandEvt& evt) override;
    void HelpRequest(HelpRequestEvt& evt) override;

private:
    void FitGrid();
    void SaveTypeFilter();
    void Toggle(int& fFlag);

    int m_fWarning = 1, m_fError = 1, m_fSystem = 1, m_fInformation = 1;
    std::unique_ptr<RyBuffGrid> m_pGrid;
    std::unique_ptr<ToolBar> m_pToolBar;
    std::unique_ptr<JnWinStatusBar> m_pStatus;
    Menu m_menu;
    Menu m_popup;
    Icon m_emptyIcon;
    Icon m_fullIcon;
    Accel m_accel;
    RyErrStore* m_pStore = nullptr;
    int m_fRetainFocus = 1;
    int m_fAuditTrail = 0;
};

class ErrorDetails : public JnWinDialog {
public:
    // Runs the dialog on the message at once; both must be given.
    ErrorDetails(RyErrMDIWindow* pWindow, RyErrMessage* pMsg);
    void OKed() override;
    void Help() override;

private:
    RyErrMDIWindow* m_pWindow;
    RyErrMessage* m_pMsg;
    CheckBox m_filterOut;
};
