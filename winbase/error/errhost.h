// What the error store needs of the windows around it: the main frame (owner of its
// message boxes), its log window, and the file dialogs of saving and loading the log.
// The store is given its host when it is built; this base, the host of a store given
// none, has no main frame unless the application has one, no log window, and chooses
// no file.
#pragma once

#include "platform/ryutil/rystring.h"

class Window;
class RyErrStore;
class RyErrMessage;

// The store's view of the message log window, which the store creates through the host,
// owns and deletes.
class RyErrLogWindow {
public:
    virtual ~RyErrLogWindow();
    virtual Window* pkGetWindow() = 0;
    // Shows the window (state 0 restores the saved position); fForce raises it even when
    // the user asked not to be disturbed.
    virtual void Show(int iState, int fForce) = 0;
    virtual void Hide() = 0;
    virtual void Enable(int fEnable) = 0;
    // Whether the window lists messages of a type (RyErrMessage::uGetType).
    virtual int fGetTypeFilter(unsigned uType) = 0;
    // Whether the window lists the message (id filter, then type filter).
    virtual int fFilterMessage(RyErrMessage* pMsg) = 0;
    // The empty-log icon or the icon of a log with messages.
    virtual void ChangeIcon(int fHasMessages) = 0;
    // The status text; null shows the message counts.
    virtual void SetMsgLogStatusText(const char* pszText) = 0;
    virtual int fToolTipActive() = 0;
    virtual int fIsMinimized() = 0;
    // Z-order without activating, moving or sizing.
    virtual void SetBottom() = 0;
    virtual void SetTopmost() = 0;
    virtual void MinimizeNoActivate() = 0;
    virtual void HelpOnMessage() = 0;
};

class RyErrStoreHost {
public:
    virtual ~RyErrStoreHost();
    // Whether the application has a main frame; by default the application object's.
    virtual int fHasMainFrame();
    // The main frame's active dialog, else the main frame.
    virtual Window* pkGetMessageBoxOwner();
    virtual Window* pkGetActiveWindow();
    virtual void SetActiveWindow(Window* pWin);
    // A new log window (menu and accelerators 1817) initialised with the store.
    virtual RyErrLogWindow* pkCreateLogWindow(RyErrStore* pStore);
    // A file dialog for saving (fSave) or opening with the filter text; 1 with a chosen path.
    virtual int fChooseFile(int fSave, const char* pszFilter, Window* pOwner, RyString& strPath);
};
