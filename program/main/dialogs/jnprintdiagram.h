// The "Print Diagram" dialog: all tiles of the diagram or those holding selected nodes, in
// black and white or as the screen shows it; Setup... runs the printer set-up and keeps the
// diagram's selection.
#pragma once

#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"

class JnWinDiagram;

class JnPrintDiagram : public JnWinDialog {
public:
    // Runs modally over the window; with fNoSelection the selected tiles cannot be chosen.
    JnPrintDiagram(JnWinDiagram* pDiagram, int fNoSelection, int fBlackAndWhite);
    void OKed() override;
    void Pressed(int iControlId) override;
    // The choice of "Black and White" when the dialog ended.
    int fGetBlackAndWhite() const { return m_fBlackAndWhite; }

private:
    JnWinDiagram* m_pDiagram;
    int m_fBlackAndWhite;
    RadioButton m_all, m_selected, m_blackAndWhite, m_wysiwyg;
};
