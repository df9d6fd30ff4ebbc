// The diagram window's zoom, page layout and layers.
#include "program/diagram/jndiagframe.h"

#include "program/main/dialogs/jnlayernames.h"
#include "program/main/jnwindiagbar.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "resources/ryresids.h"
#include "winbase/error/errreport.h"
#include "winbase/error/jnprinter.h"
#include "winbase/main/jnwinmdibase.h"

#include <cstdio>
#include <cstring>

JnWinDiagFrame::JnWinDiagFrame(unsigned uResId, unsigned uKind, JnObj* pObj) : JnWinMDIChild(uResId, uKind, pObj)
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    JnPrinter* pPrinter = pFrame ? pFrame->pkPrinter() : nullptr;
    SetPageLayout(0, 0, 1, 1, !(pPrinter && pPrinter->iGetOrientation() == 2));
}

void JnWinDiagFrame::SetZoom(int iPercent)
{
    m_iZoom = iPercent;
    Update();
}

int JnWinDiagFrame::fCheckDimensions(int iWidth, int iHeight, int iAcross, int iDown)
{
    if (iWidth * 2.5 * iAcross > kMaxExtent || iHeight * 2.5 * iDown > kMaxExtent) {
        ErrorLog(kMsgDiagramTooLarge);
        return 0;
    }
    return 1;
}

void JnWinDiagFrame::SetPageLayout(int iDefWidth, int iDefHeight, int iAcross, int iDown, int fWantPortrait)
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    JnPrinter* pPrinter = pFrame ? pFrame->pkPrinter() : nullptr;
    long lWidth = 210, lHeight = 297;
    fPortrait = fWantPortrait;
    if (!pPrinter) {
        fPortrait = 1;
    } else {
        const POINT size = pPrinter->GetPaperSize();
        lWidth = size.x ? size.x : 210;
        lHeight = size.y ? size.y : 297;
        if (!size.x || !size.y) fPortrait = 1;
    }
    lPageWidthMm = lWidth > 0 ? lWidth : iDefWidth;
    lPageHeightMm = lHeight > 0 ? lHeight : iDefHeight;
    lPagesAcross = iAcross;
    lPagesDown = iDown;
}

void JnWinDiagFrame::GetCoOrdSys(int& iViewportWidth, int& iViewportHeight, int& iWindowWidth, int& iWindowHeight) const
{
    iViewportWidth = iViewportHeight = m_iZoom;
    iWindowWidth = iWindowHeight = 100;
}

JnWinDiagram::JnWinDiagram(JnObj* pObj) : JnWinDiagFrame(1013, 4, pObj)
{
    for (int i = 0; i < kLayers; ++i) {
        char szKey[16], szDefault[16];
        std::snprintf(szKey, sizeof szKey, "LayerName%d", i + 1);
        std::snprintf(szDefault, sizeof szDefault, "Layer %d", i + 1);
        GetDefault("Diagram", szKey, szDefault, szLayerName[i]);
        std::snprintf(szKey, sizeof szKey, "LayerAbbr%d", i + 1);
        std::snprintf(szDefault, sizeof szDefault, "%d", i + 1);
        GetDefault("Diagram", szKey, szDefault, szLayerAbbr[i]);
    }
    iLayerState[0] = 3;
    fLayerShown[0] = 1;
    lLayerMask = 4;
    SetCaptionf("%s - %s", RyResText(kTxtDiagramPrintout), pObj ? pObj->pszGetName() : "");
    Show();
}

void JnWinDiagram::LayersDialog()
{
    JnLayerNames dlg(this);
    if (dlg.Result() != IDOK || !dlg.NeedUpdate()) return;
    lLayerMask = 0;
    for (int i = 0; i < kLayers; ++i) {
        fLayerShown[i] = fLayerCheck[i];
        if (fLayerShown[i]) lLayerMask |= 4L << i;
    }
    SetChanged();
    Update();
}

void JnWinDiagram::MenuCommand(MenuCommandEvt& evt)
{
    switch (evt.GetItemID()) {
    case kCmdDiagLayers: LayersDialog(); return;
    case kCmdDiagPageLayout: PageLayoutDialog(); return;
    default: JnWinDiagFrame::MenuCommand(evt);
    }
}

void JnWinDiagram::PageLayoutDialog()
{
    if (fIsReadOnly()) {
        RyGetModalService()->Beep();
        return;
    }
    JnWinDiagPageOpt dlg(this);
    if (dlg.Result() != IDOK || !dlg.NeedUpdate()) return;
    SetChanged();
    Update();
}

JnDiagNode* JnWinDiagram::AddNode(JnDiagramElem* pElem, JnDiagNode* pParent, JnObj* pObj)
{
    auto pNode = std::make_unique<JnDiagNode>();
    pNode->pElem = pElem;
    pNode->pParent = pParent;
    pNode->pObj = pObj;
    m_nodes.push_back(std::move(pNode));
    return m_nodes.back().get();
}

void JnWinDiagram::ScrollToAndSelect(JnDiagNode* pNode)
{
    m_pSelected = pNode;
    Update();
}

void JnWinDiagram::ActivateBars(int fActive)
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (!pFrame) return;
    pFrame->ActivateBar(kCmdBarDazuzidavo, fActive);
    auto* pBar = dynamic_cast<JnWinDiagBar*>(pFrame->GetToolBar(kCmdBarDazuzidavo));
    if (!pBar || !pBar->pkGetZoomBox()) return;
    pBar->EnableDiagramCommands(fActive);
    if (!fActive) {
        pBar->pkGetZoomBox()->setEnabled(false);
        return;
    }
    int iViewportWidth = 0, iViewportHeight = 0, iWindowWidth = 0, iWindowHeight = 0;
    GetCoOrdSys(iViewportWidth, iViewportHeight, iWindowWidth, iWindowHeight);
    const int iZoom = iWindowWidth ? iViewportWidth * 100 / iWindowWidth : 100;
    pBar->pkGetZoomBox()->setEditText(QString::number(iZoom) + QLatin1Char('%'));
    pBar->pkGetZoomBox()->setEnabled(true);
}
