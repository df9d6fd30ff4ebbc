// The frame's tool bars: each is in automatic mode, shown exactly while the active editor
// wants it, or in manual mode, where the user's choice holds. The mode is kept in the
// profile ("Tool Bar Options", "<id> - Visibility").
#pragma once

#include "platform/rygui/rybars.h"

class JnWinToolBar : public ToolBar {
public:
    // The tool bar resource's buttons; not wanted yet, the mode from the profile.
    JnWinToolBar(Window* pParent, CvID id, ResID res);
    // Writes the mode to the profile.
    ~JnWinToolBar() override;

    int IsActivate() const { return m_fActivate; }
    void SetActivate(int fActivate) { m_fActivate = fActivate; }
    int IsAuto() const { return m_fAuto; }
    // Automatic: shown exactly while wanted.
    void SetAuto();
    // Manual: shown or hidden as the user chose.
    void SetManual(int fShow);
    // A bar whose tool bar resource gave no buttons is only hidden; the add-in bar, which
    // the frame fills, shows also when empty. A shown bar is repainted at the next idle time.
    void ShowControlBar(int fShow, int fDelay);
    int isShown() const;
    // The buttons' images again for the current system colours.
    void ForceSysColorChange() { ReloadImages(); }

private:
    int m_fActivate = 0;
    int m_fAuto = 1;
    int m_fAddIns;
};
