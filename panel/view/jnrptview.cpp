#include "panel/view/jnrptview.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnrptpreview.h"
#include "panel/win/jnwinpnlelem.h"

#include "platform/rygui/rydraw.h"
#include "platform/rygui/rywindow.h"
#include "platform/rysysutil/ryzordermngr.h"
#include "platform/ryutil/rydefault.h"
#include "tables/rypnpids.h"

#include <QWidget>

#include <algorithm>

namespace {
constexpr DWORD kWsDlgFrame = 0x00400000;
constexpr int kReportHeight = 30000;
} // namespace

// ---- Windows reports.

JnRptView::JnRptView(JnPanel* pPanel, Window* pCanvas, JnWinDevEdit* pEditor) : JnWinPanel(pPanel, pCanvas, pEditor)
{
    SetZOrderMngr(pkMakeZOrderMngr());
}

void JnRptView::UpdateWinElements()
{
    JnWinPanel::UpdateWinElements();
    AfterUpdate();
}

void JnRptView::UpdateHostStyle()
{
    if (Window* pHost = pkGetHostWindow()) {
        pHost->SetStyle(WS_CLIPCHILDREN | WS_BORDER | kWsDlgFrame | WS_THICKFRAME, 0);
        pHost->SetStyle(WS_BORDER, 1);
    }
}

void JnRptView::SizeCanvasToHost()
{
    Window* pHost = pkGetHostWindow();
    if (!pHost || !m_pCanvas || !m_pCanvas->Handle() || !pHost->Handle() || m_pCanvas->Handle() == pHost->Handle())
        return;
    m_pCanvas->Handle()->setGeometry(0, 0, pHost->Handle()->width(), pHost->Handle()->height());
}

void JnRptView::FitCanvas(int)
{
    SizeCanvasToHost();
    Window* pHost = pkGetHostWindow();
    if (!pHost || m_pEditor->fIsLoading() || m_pEditor->fIsBusy()) return;
    int cx = 0, cy = 0;
    if (!fReadPanelPixels(kPropSize, cx, cy)) return;
    const int cxHost = pHost->GetSize().Width();
    if (cxHost == cx) return;
    SetPanelPixels(kPropSize, cxHost, cy);
    m_pEditor->Relayout();
    m_pEditor->LayoutChanged();
}

void JnRptView::PlaceHost()
{
    Window* pHost = pkGetHostWindow();
    if (!pHost) return;
    int cx = 0, cy = 0;
    fReadPanelPixels(kPropSize, cx, cy);
    // A report never given a width shows as wide as two thirds of the designer's area, as a
    // panel without a size does.
    if (cx <= 0) cx = dimGetHostParentSize().Width() * 2 / 3;
    const Dimension size = pHost->GetSize();
    const Point pos = size.Width() <= 0 || size.Height() <= 0 ? Point(25, 25) : ptGetHostPosition();
    pHost->ChangePosition(pos);
    pHost->ChangeSize(Dimension(cx, kReportHeight));
    m_pEditor->SetCaptionFromPanel();
}

// ---- Terminal reports.

JnRptNptView::JnRptNptView(JnPanel* pPanel, Window* pCanvas, JnWinDevEdit* pEditor)
    : JnRptView(pPanel, pCanvas, pEditor)
{
}

JnRptNptView::~JnRptNptView() = default;

void JnRptNptView::SetHost(JnWinDevEdit* pHost)
{
    JnRptView::SetHost(pHost);
    Window* pWindow = pkGetHostWindow();
    m_pConstraint = std::make_unique<RptFontConstraint>(pWindow ? pWindow->Handle() : nullptr, 80);
}

JnDevPair JnRptNptView::dimGetCellSize() const
{
    return m_pConstraint ? JnDevPair{m_pConstraint->iGetCellWidth(), m_pConstraint->iGetCellHeight()} : JnDevPair{};
}

void JnRptNptView::Resized(ReSizeEvt*)
{
    FitCanvas(-1);
    for (JnWinPnlElem* p : m_elems) p->SetFont(1);
}

int JnRptNptView::iGetHostWidth(int iColumns, int cxParent)
{
    struct Share {
        const char* pszKey;
        int iDefault;
    };
    static const Share kShares[3] = {
        {"NPT Report Width 80", 75}, {"NPT Report Width 132", 150}, {"NPT Report Width 196", 200}};
    int aPercent[3];
    for (int i = 0; i < 3; ++i) {
        aPercent[i] = GetDefault("Panel", kShares[i].pszKey, kShares[i].iDefault);
        SetDefault("Panel", kShares[i].pszKey, aPercent[i]);
    }
    const int iPercent = iColumns <= 80 ? aPercent[0] : iColumns <= 132 ? aPercent[1] : aPercent[2];
    return iPercent * (cxParent / 100);
}

void JnRptNptView::PlaceHost()
{
    Window* pHost = pkGetHostWindow();
    JnPnlElem* pPanel = pkGetCurrentPanel();
    if (!pHost || !pPanel || !m_pConstraint) return;
    int iColumns = 80;
    std::unique_ptr<JnStoreValue> pValue = pPanel->ReadValue(kPropSize);
    if (auto* pSize = dynamic_cast<JnSvPoint*>(pValue.get()))
        iColumns = std::max(1, static_cast<int>(pSize->GetPair().a));
    m_pConstraint->SetScreen(iColumns, 1);
    const int cx = iGetHostWidth(iColumns, dimGetHostParentSize().Width());
    const Dimension size = pHost->GetSize();
    if (size.Width() <= 0 || size.Height() <= 0) {
        pHost->ChangePosition(Point(25, 25));
        pHost->ChangeSize(Dimension(cx, kReportHeight));
        if (pHost->Handle()) pHost->Handle()->update();
    } else {
        // The character width is the host's width over the columns.
        const Point pos = pHost->GetPosition();
        if (std::unique_ptr<Font> pFont =
                JnNptView::pkFitFont(*m_pConstraint, *pHost, Rectangle(pos, Dimension(cx, size.Height()))))
            m_pFont = std::move(pFont);
    }
    FitCanvas(-1);
    const JnDevPair cell = dimGetCellSize();
    if (m_pPanel && cell.x > 0 && cell.y > 0) m_pPanel->SetCellSize(cell);
}

void JnRptView::ShowPreview()
{
    JnReportPreviewDialog dlg(this, m_previewEntries);
    dlg.Show();
}
