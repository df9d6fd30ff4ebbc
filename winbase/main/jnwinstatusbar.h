// The main frame's status bar: its panes in the application font, the menu hint line, and
// the reserved add-in texts shown as the add-in's name, or "Empty" without add-ins.
#pragma once

#include "platform/rygui/rybars.h"

class JnWinStatusBar : public StatusBar {
public:
    JnWinStatusBar(Window* pParent, CvID id, const unsigned* puIds, int nPanes);

    // Sets the pane's text and updates the bar.
    void SetFieldText(int iPane, const char* pszText);
    // The hint line in pane 0, painted at once.
    void DisplayMenuHintText(const char* pszText);
    // Pane 0 holding a reserved add-in text is rewritten before it paints.
    void BeforePaint() override;
};
