// The layers and page layout dialogs of a diagram window.
#include "program/main/dialogs/jnlayernames.h"

#include "program/diagram/jndiagframe.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/ui/diagramdlgs.h"
#include "winbase/error/jnprinter.h"
#include "winbase/main/jnwinmdibase.h"

#include <cstdio>
#include <cstring>

namespace {
// Both dialogs fill their controls from the diagram and call Show in the constructor, so the
// diagram must hold its names, flags and page counts beforehand. Pressed only raises the
// need-update flag; the diagram itself changes in OKed. The layer names and abbreviations also go
// to the program's defaults, while the page counts must pass a paper size check before
// SetPageLayout takes them.
constexpr const char* kSource = "Src\\Main\\Dialogs\\Lopt";
constexpr int kVisibleIds[4] = {kCtlLayerVisible1, kCtlLayerVisible2, kCtlLayerVisible3, kCtlLayerVisible4};
constexpr int kNameIds[4] = {kCtlLayerName1, kCtlLayerName2, kCtlLayerName3, kCtlLayerName4};
constexpr int kNameChars = 32;

// The index counts from 0 but the keys from 1: index 0 with "LayerName%d" writes "LayerName1".
void WriteLayerKey(const char* pszFormat, int iLayer, const char* pszValue)
{
    char szKey[16];
    std::snprintf(szKey, sizeof szKey, pszFormat, iLayer + 1);
    SetDefault("Diagram", szKey, pszValue);
}
} // namespace

JnLayerNames::JnLayerNames(JnWinDiagram* pDiagram)
    : JnWinDialog(pDiagram, kDlgLayerNames), m_pDiagram(pDiagram), m_visible{{this, kVisibleIds[0]},
                                                                             {this, kVisibleIds[1]},
                                                                             {this, kVisibleIds[2]},
                                                                             {this, kVisibleIds[3]}},
      m_name{{this, kNameIds[0]}, {this, kNameIds[1]}, {this, kNameIds[2]}, {this, kNameIds[3]}}
{
    RY_ASSERT(m_pDiagram, return);
    for (int i = 0; i < 4; ++i) {
        m_name[i].SetTextLimit(kNameChars);
        m_name[i].SetText(m_pDiagram->szLayerName[i]);
        // Only the value 1 ticks the box. The state is read from fLayerShown, but OKed puts the
        // answer in fLayerCheck.
        m_visible[i].SetChecked(m_pDiagram->fLayerShown[i] == 1);
    }
    Show();
}

void JnLayerNames::Pressed(int) { SetNeedUpdate(1); }

void JnLayerNames::OKed()
{
    if (NeedUpdate()) {
        for (int i = 0; i < 4; ++i) {
            const RyString strName = m_name[i].GetText();
            // The copy is bounded by the diagram's own array, so a longer name is cut and still
            // ends in a zero.
            std::snprintf(m_pDiagram->szLayerName[i], sizeof m_pDiagram->szLayerName[i], "%s", strName.str().c_str());
            m_pDiagram->fLayerCheck[i] = m_visible[i].isChecked() ? 1 : 0;
        }
        for (int i = 0; i < 4; ++i) WriteLayerKey("LayerName%d", i, m_pDiagram->szLayerName[i]);
        // The abbreviations have no control here; they are written as the diagram holds them,
        // beside the names they belong to.
        for (int i = 0; i < 4; ++i) WriteLayerKey("LayerAbbr%d", i, m_pDiagram->szLayerAbbr[i]);
    }
    EndDlg(IDOK);
}

JnWinDiagPageOpt::JnWinDiagPageOpt(JnWinDiagram* pDiagram)
    : JnWinDialog(pDiagram, kDlgDiagPageLayout), m_pDiagram(pDiagram), m_across(this, kCtlDiagPagesAcross),
      m_down(this, kCtlDiagPagesDown)
{
    RY_ASSERT(m_pDiagram, return);
    // One digit each: the edits take 1 to 9.
    m_across.SetRange(kMinPages, kMaxPages);
    m_down.SetRange(kMinPages, kMaxPages);
    m_across.SetValue(static_cast<int>(m_pDiagram->lPagesAcross));
    m_down.SetValue(static_cast<int>(m_pDiagram->lPagesDown));
    Show();
}

void JnWinDiagPageOpt::Pressed(int) { SetNeedUpdate(1); }

void JnWinDiagPageOpt::OKed()
{
    const int iAcross = m_across.GetValue();
    const int iDown = m_down.GetValue();
    // Pressed may have raised the flag although the counts ended where they began, so it is
    // cleared to report no change.
    if (iAcross == m_pDiagram->lPagesAcross && iDown == m_pDiagram->lPagesDown) {
        SetNeedUpdate(0);
        EndDlg(IDOK);
        return;
    }
    SetNeedUpdate(1);
    // A count below 1 beeps and leaves the dialog open with the diagram untouched.
    if (iAcross < kMinPages || iDown < kMinPages) {
        RyGetModalService()->Beep();
        return;
    }
    JnWinMDIBase* pFrame = JnAppMainFrame();
    JnPrinter* pPrinter = pFrame ? pFrame->pkPrinter() : nullptr;
    // Without a frame or printer the paper stays 0 by 0 and goes to the check like that.
    POINT paper = {0, 0};
    if (pPrinter) paper = pPrinter->GetPaperSize();
    if (!JnWinDiagFrame::fCheckDimensions(static_cast<int>(paper.x), static_cast<int>(paper.y), iAcross, iDown)) return;
    m_pDiagram->SetPageLayout(0, 0, iAcross, iDown, m_pDiagram->fPortrait);
    EndDlg(IDOK);
}
