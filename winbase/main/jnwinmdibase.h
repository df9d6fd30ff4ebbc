// The main frame base, in the least form the dialog base and the window utilities need:
// the one MDI frame of the application, its active-dialog record, its status bar texts,
// its help display and its idle processing.
#pragma once

#include "platform/rygui/rybars.h"
#include "platform/rygui/ryframe.h"
#include "platform/rygui/ryhelp.h"

#include <memory>

// The frame's idle message (WM_USER + 341).
constexpr UINT kJnIdleMessage = 1365;

class JnWinMDIBase : public RyShellWindow {
public:
    ~JnWinMDIBase() override;

    // The dialog shown over the frame; message boxes and dialogs use it as their parent.
    void SetActiveDialog(Window* pDialog) { m_pActiveDialog = pDialog; }
    Window* hGetActiveDialog() const { return m_pActiveDialog; }

    // Pane 0 and pane 1 of the status bar.
    void SetMDIStatusText(const char* pszText);
    void SetMDIChildStatusText(const char* pszText);
    StatusBar* GetStatusBar() const { return m_pStatus.get(); }

    // Shows a help topic; context 0 shows nothing.
    void ShowHelp(unsigned long dwContext, const char* pszName);
    HelpDisplay* Help() { return &m_help; }

    // The frame's idle work, also run by the idle message.
    virtual void OnIdle();
    LRESULT Dispatch(Event& evt) override;

protected:
    // Becomes the application's main frame; help pages come from the help file.
    explicit JnWinMDIBase(const char* pszHelpFile = nullptr);

private:
    Window* m_pActiveDialog = nullptr;
    HelpDisplay m_help;
    std::unique_ptr<StatusBar> m_pStatus;
};
