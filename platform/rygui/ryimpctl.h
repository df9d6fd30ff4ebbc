// The window layer's side of the controls that the libraries below the windows drive
// through TextControl and ProgressControl: a progress bar with a range, a control's text
// and a window's caption.
#pragma once

#include "platform/rygui/rycontrol.h"
#include "platform/ryguicore/ryprogressctl.h"
#include "platform/ryguicore/rytextctl.h"

class Window;

// A progress bar whose range the caller sets (0 to 100 until then).
class ProgressBarControl : public ProgressBar, public ProgressControl {
public:
    ProgressBarControl(Window* pParent, ResID id) : ProgressBar(pParent, id) {}
    void SetRange(int iLow, int iHigh) override;
    void SetPosition(int iPos) override { ProgressBar::SetPosition(iPos); }
    int GetLow() const;
    int GetHigh() const;
};

// The text of a control (a fixed text, an edit).
class ControlText : public TextControl {
public:
    explicit ControlText(Control& control) : m_control(control) {}
    void SetText(const char* pszText) override { m_control.SetText(pszText); }
    RyString GetText() const override { return m_control.GetText(); }
    int GetTextLen() const override { return m_control.GetTextLen(); }

private:
    Control& m_control;
};

// The caption of a window (a dialog's title).
class CaptionText : public TextControl {
public:
    explicit CaptionText(Window& window) : m_window(window) {}
    void SetText(const char* pszText) override;
    RyString GetText() const override;
    int GetTextLen() const override;

private:
    Window& m_window;
};
