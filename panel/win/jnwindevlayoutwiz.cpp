// The device editor's layout wizard: the wizard runs on the current panel; after Finish the
// panel, or else each chosen region outside the control defaults, is laid out with the
// wizard's choice by the default layout, as one undo step.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/main/rydeflayoutwiz.h"
#include "panel/win/jnwinpanel.h"

#include "platform/rygui/rydialog.h"

namespace {
// An element of the tree changed since the layout was read.
bool fAnyDirty(const JnPnlElem* pElem)
{
    if (pElem->fIsDirty(PD_PROPERTY | PD_CHILD_ADDED | PD_CHILD_DELETED)) return true;
    for (const JnPnlElem* p : pElem->rkGetChildren())
        if (fAnyDirty(p)) return true;
    return false;
}
} // namespace

int JnWinDevEdit::fRunLayoutWizard()
{
    if (!m_pPanel || m_pPanel->iGetMode() != 2) return 0;
    const DevType eDevice = m_pPanel->eGetDeviceType();
    if (eDevice != DT_PANEL && eDevice != DT_PAGE) return 0;
    JnPnlElem* pCurrent = m_pCurrentPanel ? m_pCurrentPanel : m_pPanel;
    RyDefaultLayoutWizard wizard(pCurrent, m_pHost ? m_pHost : m_pWindow.get());
    wizard.Show();
    if (wizard.Result() != ID_WIZFINISH) {
        if (fAnyDirty(m_pPanel)) MarkChanged();
        return 1;
    }
    {
        JnPanelEditStep step(m_pPanel);
        for (JnPnlElem* pElem : wizard.rkGetElements()) {
            if (pElem->eGetType() == 2) {
                pElem->Layout(wizard.iGetChoice(), 1);
                break;
            }
            if (pElem->eGetType() == 3 && !pElem->fIsDefault()) pElem->Layout(wizard.iGetChoice(), 1);
        }
    }
    MarkChanged();
    RefreshPalettes();
    return 1;
}
