// The print dialog of a diagram window.
#include "program/main/dialogs/jnprintdiagram.h"

#include "program/diagram/jndiagframe.h"
#include "program/diagram/jndiagramnode.h"
#include "program/diagram/link/jndiagramlink.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/msglog.h"
#include "resources/ids/ui/diagramdlgs.h"
#include "winbase/error/jnprinter.h"
#include "winbase/main/jnwinmdibase.h"

#include <vector>

namespace {
constexpr const char* kSource = "Src\\Main\\Dialogs\\Prtdiag";
} // namespace

JnPrintDiagram::JnPrintDiagram(JnWinDiagram* pDiagram, int fNoSelection, int fBlackAndWhite)
    : JnWinDialog(pDiagram, kDlgPrintDiagram), m_pDiagram(pDiagram), m_fBlackAndWhite(fBlackAndWhite),
      m_all(this, kCtlPrintAllTiles), m_selected(this, kCtlPrintSelectedTiles),
      m_blackAndWhite(this, kCtlPrintBlackAndWhite), m_wysiwyg(this, kCtlPrintWysiwyg)
{
    RY_ASSERT(m_pDiagram, return);
    m_blackAndWhite.SetChecked(fBlackAndWhite ? 1 : 0);
    m_wysiwyg.SetChecked(fBlackAndWhite ? 0 : 1);
    // Read as it always was; the value is not used.
    (void)GetDefault(RyResText(kTxtDiagramPageSection), RyResText(kTxtOnlyVisibleKey), 0);
    m_all.SetChecked(m_pDiagram->iPrintArea == 0);
    m_selected.SetChecked(m_pDiagram->iPrintArea == 1);
    if (fNoSelection) m_selected.Disable();
    Show();
}

void JnPrintDiagram::OKed()
{
    int iType = 0;
    if (m_all.isChecked()) {
        m_pDiagram->iPrintArea = 0;
        iType = 1;
    } else if (m_selected.isChecked()) {
        m_pDiagram->iPrintArea = 1;
        iType = 2;
    }
    m_fBlackAndWhite = m_blackAndWhite.isChecked() ? 1 : 0;
    SetDefault(RyResText(kTxtDiagramPageSection), RyResText(kTxtOnlyVisibleKey), 0);
    SetDefault(RyResText(kTxtDiagramPageSection), RyResText(kTxtTilesTypeKey), iType);
    EndDlg(IDOK);
}

void JnPrintDiagram::Pressed(int iControlId)
{
    if (iControlId != kCtlPrintDiagramSetup) {
        JnWinDialog::Pressed(iControlId);
        return;
    }
    const std::vector<JnDiagramNode*> nodes = m_pDiagram->SelectedNodes.Snapshot();
    const std::vector<JnDiagramLink*> links = m_pDiagram->SelectedLinks.Snapshot();
    // The set-up lays the open diagrams out again.
    if (JnWinMDIBase* pFrame = JnAppMainFrame(); pFrame && pFrame->pkPrinter()) pFrame->pkPrinter()->Setup();
    SetFocus();
    // What lost its selection on the way is selected again, once.
    for (JnDiagramNode* p : nodes)
        if (m_pDiagram->Nodes.Contains(p) && !p->fSelected) {
            m_pDiagram->SelectedNodes.Append(p);
            p->fSelected = 1;
            p->RePaint();
        }
    for (JnDiagramLink* p : links)
        if (m_pDiagram->Links.Contains(p) && !p->fSelected) {
            m_pDiagram->SelectedLinks.Append(p);
            p->fSelected = 1;
            p->RePaint();
        }
}
