// The diagram window's canvas, zoom, page layout and layers.
#include "program/diagram/jndiagframe.h"

#include "program/diagram/jnwingraphbox.h"

#include "program/diagram/jndiagramnode.h"
#include "program/diagram/jnfinddiagramnode.h"
#include "program/main/dialogs/jnlayernames.h"
#include "program/main/jnwindiagbar.h"

#include "panel/prop/jnpropset.h"
#include "platform/rygui/rydraw.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/object/jndeletebucket.h"
#include "repository/object/jnobj.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/diagramdlgs.h"
#include "resources/ids/msglog.h"
#include "resources/ids/ui/diagrambar.h"
#include "resources/ids/ui/toolbars.h"
#include "winbase/error/errreport.h"
#include "winbase/error/jnprinter.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/stock.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>

// The view of the diagram's scene: the page breaks over the shapes.
class JnDiagView : public QGraphicsView {
public:
    // The frame makes this view and is not owned by it; painting, mouse and size changes are all
    // handed on to the frame.
    JnDiagView(QGraphicsScene* pScene, JnWinDiagFrame* pFrame, QWidget* pParent)
        : QGraphicsView(pScene, pParent), m_pFrame(pFrame)
    {
        // Keeps canvas point (0, 0) in the top left corner when the pages are smaller than the
        // viewport, where Qt would otherwise centre them.
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setBackgroundBrush(Qt::white);
        setFrameShape(QFrame::NoFrame);
        // Moves without a button set the pointer kind.
        viewport()->setMouseTracking(true);
        // One step of a scroll bar equals one line as iGetThumbX and SetThumbX count it.
        horizontalScrollBar()->setSingleStep(static_cast<int>(JnWinDiagFrame::kScrollLine));
        verticalScrollBar()->setSingleStep(static_cast<int>(JnWinDiagFrame::kScrollLine));
    }

protected:
    // The painter works in scene units here, so the break lines are given in canvas units and
    // follow zoom and scrolling by themselves.
    void drawForeground(QPainter* pPainter, const QRectF&) override { m_pFrame->DrawPageBreaks(*pPainter); }
    // The mouse goes to the window in canvas units (the scene's); the shapes take none.
    void mousePressEvent(QMouseEvent* pEvt) override { Forward(pEvt, WM_LBUTTONDOWN); }
    void mouseReleaseEvent(QMouseEvent* pEvt) override { Forward(pEvt, WM_LBUTTONUP); }
    void mouseDoubleClickEvent(QMouseEvent* pEvt) override { Forward(pEvt, WM_LBUTTONDBLCLK); }
    void mouseMoveEvent(QMouseEvent* pEvt) override { Forward(pEvt, WM_MOUSEMOVE); }
    // Turns a Qt mouse event into a window message with its key flags. Callers pass the left
    // button's message, which is shifted below for the other buttons.
    void Forward(QMouseEvent* pEvt, UINT uMsg)
    {
        // Accepted at once, so Qt does not pass the event on to the parent widget as well.
        pEvt->accept();
        const QPoint dev = pEvt->position().toPoint();
        const QPointF scene = mapToScene(dev);
        UINT uKeys = 0;
        Qt::MouseButtons buttons = pEvt->buttons();
        // The flags describe the state after the event: a button going down is counted in, and one
        // going up is taken out.
        if (uMsg == WM_LBUTTONDOWN || uMsg == WM_LBUTTONDBLCLK) buttons |= pEvt->button();
        if (uMsg == WM_LBUTTONUP) buttons &= ~pEvt->button();
        if (buttons & Qt::LeftButton) uKeys |= MK_LBUTTON;
        if (buttons & Qt::RightButton) uKeys |= MK_RBUTTON;
        if (buttons & Qt::MiddleButton) uKeys |= MK_MBUTTON;
        if (pEvt->modifiers() & Qt::ControlModifier) uKeys |= MK_CONTROL;
        if (pEvt->modifiers() & Qt::ShiftModifier) uKeys |= MK_SHIFT;
        // The messages of each button lie in the same order, so one offset serves down, up and
        // double click. For the right button it is 3: WM_LBUTTONUP (0x202) becomes WM_RBUTTONUP
        // (0x205). Moves belong to no button and stay as they are.
        if (uMsg != WM_MOUSEMOVE && pEvt->button() == Qt::RightButton) uMsg += WM_RBUTTONDOWN - WM_LBUTTONDOWN;
        if (uMsg != WM_MOUSEMOVE && pEvt->button() == Qt::MiddleButton) uMsg += WM_MBUTTONDOWN - WM_LBUTTONDOWN;
        // The event carries both points: unscrolled at 200%, device point (200, 100) goes along
        // with canvas point (100, 50).
        MouseEvt evt(uMsg, Point(static_cast<int>(scene.x()), static_cast<int>(scene.y())), Point(dev.x(), dev.y()),
                     uKeys);
        m_pFrame->Dispatch(evt);
    }
    void resizeEvent(QResizeEvent* pEvt) override
    {
        // The base class goes first, as UpdateViewExtent reads the size of the viewport.
        QGraphicsView::resizeEvent(pEvt);
        m_pFrame->UpdateViewExtent();
    }

private:
    JnWinDiagFrame* m_pFrame;
};

JnWinDiagFrame::JnWinDiagFrame(int iResId, int iKind, JnLargeProperty* pProp, JnObj* pObj)
    : JnWinLargePropEditor(iResId, iKind, pProp, pObj), m_pScene(std::make_unique<QGraphicsScene>())
{
    // Without a canvas widget there is no view, and m_pView stays null; the methods below test for
    // that.
    if (QWidget* pCanvas = CanvasHandle()) {
        auto* pLayout = qobject_cast<QVBoxLayout*>(pCanvas->layout());
        // A layout is made only when the canvas has none. Under a layout of another kind the view
        // is simply a child of the canvas.
        if (!pLayout && !pCanvas->layout()) {
            pLayout = new QVBoxLayout(pCanvas);
            pLayout->setContentsMargins(0, 0, 0, 0);
        }
        m_pView = new JnDiagView(m_pScene.get(), this, pCanvas);
        if (pLayout) pLayout->addWidget(m_pView);
    }
    // Loading starts here and is ended by the JnWinDiagram constructor.
    SetLoading(1);
    JnWinMDIBase* pFrame = JnAppMainFrame();
    JnPrinter* pPrinter = pFrame ? pFrame->pkPrinter() : nullptr;
    // The printer's own orientation is passed as the wanted one, so SetPageLayout finds no
    // difference on opening and neither warns nor marks the layout as changed.
    SetPageLayout(0, 0, 1, 1, !(pPrinter && pPrinter->iGetOrientation() == DMORIENT_LANDSCAPE));
}

JnWinDiagFrame::~JnWinDiagFrame()
{
    // The view goes with the window's widgets; it must not paint a scene that is gone.
    if (m_pView) m_pView->setScene(nullptr);
}

// The window's own state comes first. A window without an object is then writable, and only with
// an object is the property editor's rule asked.
int JnWinDiagFrame::fIsReadOnly()
{
    if (JnWinMDIChild::fIsReadOnly()) return 1;
    if (!pkGetObject()) return 0;
    return JnWinLargePropEditor::fIsReadOnly();
}

void JnWinDiagFrame::SetZoom(int iPercent)
{
    m_iZoom = iPercent;
    if (m_pView) m_pView->setTransform(QTransform::fromScale(iPercent / 100.0, iPercent / 100.0));
    Update();
}

void JnWinDiagFrame::ZoomAt(int iPercent, int x, int y)
{
    // The zoom must be set before CentreOn, which turns its line numbers into scroll positions by
    // the new percentage.
    SetZoom(iPercent);
    UpdateViewExtent();
    CentreOn(x, y);
    if (m_pScene) m_pScene->update();
    ptLastClick = Point(-1, -1);
}

// The visible size is in viewport pixels and takes no account of the zoom. It has to be read again
// after each change of the viewport's size, since CentreOn works from it.
void JnWinDiagFrame::UpdateViewExtent()
{
    iOriginX = iOriginY = 1;
    if (m_pView) {
        iVisibleWidth = m_pView->viewport()->width();
        iVisibleHeight = m_pView->viewport()->height();
    } else {
        iVisibleWidth = iVisibleHeight = 0;
    }
    // One more than the visible height: 601 for a viewport 600 pixels high, and 1 without a view.
    iFlipBase = iVisibleHeight + 1;
}

int JnWinDiagFrame::iGetThumbX() const
{
    // Counted in whole scroll lines; a part of a line is dropped, so setting this value again can
    // move the view back by less than one line.
    return m_pView ? m_pView->horizontalScrollBar()->value() / static_cast<int>(kScrollLine) : 0;
}

int JnWinDiagFrame::iGetThumbY() const
{
    return m_pView ? m_pView->verticalScrollBar()->value() / static_cast<int>(kScrollLine) : 0;
}

void JnWinDiagFrame::SetThumbX(int iLine)
{
    // The scroll bar itself holds the value within its range, so a line beyond the end goes to the
    // end.
    if (m_pView) m_pView->horizontalScrollBar()->setValue(iLine * static_cast<int>(kScrollLine));
}

void JnWinDiagFrame::SetThumbY(int iLine)
{
    if (m_pView) m_pView->verticalScrollBar()->setValue(iLine * static_cast<int>(kScrollLine));
}

void JnWinDiagFrame::CentreOn(int x, int y)
{
    const int L = static_cast<int>(kScrollLine);
    const int P = iGetThumbX(), Q = iGetThumbY();
    // The distance from the current position to the wanted one, in whole lines, is added to the
    // current line; half the visible width is taken off so that the point is not put at the edge.
    const int iColumn = P + ((x - L * P) - iVisibleWidth / 2) / L;
    const int iRow = Q + ((y - L * Q) - iVisibleHeight / 2) / L;
    int iViewportWidth = 0, iViewportHeight = 0, iWindowWidth = 0, iWindowHeight = 0;
    GetCoOrdSys(iViewportWidth, iViewportHeight, iWindowWidth, iWindowHeight);
    // The line is scaled by the zoom, as the scroll bar runs in zoomed pixels: column 40 at 150%
    // becomes 60. A column of 0 or less leaves the horizontal position as it is, and the row below
    // works the same way.
    if (iColumn > 0 && iWindowWidth) SetThumbX(iColumn * iViewportWidth / iWindowWidth);
    if (iRow > 0 && iWindowHeight) SetThumbY(iRow * iViewportHeight / iWindowHeight);
    UpdateViewExtent();
}

// Gives the far edge of each page in canvas units, the last page included: two pages across, each
// 800 wide, give vertical lines at 800 and 1600. The edges at 0 get no line.
std::vector<JnWinDiagFrame::PageLine> JnWinDiagFrame::PageBreakLines() const
{
    std::vector<PageLine> lines;
    for (LONG i = 1; i <= lPagesAcross; ++i) {
        const int x = static_cast<int>(i * lPageWidthPx);
        lines.push_back({x, 0, x, static_cast<int>(lCanvasHeight)});
    }
    for (LONG j = 1; j <= lPagesDown; ++j) {
        const int y = static_cast<int>(j * lPageHeightPx);
        lines.push_back({0, y, static_cast<int>(lCanvasWidth + 1), y});
    }
    return lines;
}

void JnWinDiagFrame::DrawPageBreaks(QPainter& painter)
{
    const std::vector<PageLine> lines = PageBreakLines();
    // The painter belongs to the view's own painting, so its pens and modes are put back at the
    // end.
    painter.save();
    painter.setBrush(Qt::NoBrush);
    const Color outline = GetConfigColor(ET_DG_PAGE_OUTLINE);
    painter.setPen(QPen(QColor(outline.Red(), outline.Green(), outline.Blue()), 1, Qt::SolidLine));
    for (const PageLine& l : lines) painter.drawLine(l.x1, l.y1, l.x2, l.y2);
    // The dotted black lines go over the solid ones in the outline colour, which shows through the
    // gaps because the background is transparent. A width of 0 keeps this pen one pixel wide at
    // any zoom.
    painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
    painter.setBackgroundMode(Qt::TransparentMode);
    for (const PageLine& l : lines) painter.drawLine(l.x1, l.y1, l.x2, l.y2);
    painter.restore();
}

// Takes an area in canvas units, asks the scene to paint it and remembers it for TakeRepainted.
void JnWinDiagFrame::RePaintRect(const Rectangle& area)
{
    m_repainted.push_back(area);
    // Only the last 64 areas are kept, so the list stays short when nobody fetches it; the 65th
    // pushes out the oldest.
    if (m_repainted.size() > 64) m_repainted.erase(m_repainted.begin());
    if (m_pScene) m_pScene->update(QRectF(area.Left(), area.Top(), area.Width(), area.Height()));
    fNeedsPaint = 1;
}

std::vector<Rectangle> JnWinDiagFrame::TakeRepainted()
{
    std::vector<Rectangle> out;
    // The swap empties the list, so each area is handed out once.
    out.swap(m_repainted);
    return out;
}

void JnWinDiagFrame::ReSize(ReSizeEvt&)
{
    UpdateViewExtent();
    if (m_pScene) m_pScene->update();
}

void JnWinDiagFrame::Expose(ExposeEvt&) { UpdateViewExtent(); }

// Logs the error itself and changes nothing, so a caller only has to stop on 0. A size exactly at
// the limit passes.
int JnWinDiagFrame::fCheckDimensions(int iWidth, int iHeight, int iAcross, int iDown)
{
    // The factor 2.5 makes the whole product a double, so large page counts cannot overflow an int
    // here.
    if (iWidth * 2.5 * iAcross > kMaxExtent || iHeight * 2.5 * iDown > kMaxExtent) {
        ErrorLog(kMsgDiagramTooLarge);
        return 0;
    }
    return 1;
}

// Works out the page size in millimetres and pixels from the printer's paper and the margins. The
// wanted orientation is only compared with the printer's, which wins. The default width and height
// are used only when the margins leave nothing of the paper.
void JnWinDiagFrame::SetPageLayout(int iDefWidth, int iDefHeight, int iAcross, int iDown, int fWantPortrait)
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    JnPrinter* pPrinter = pFrame ? pFrame->pkPrinter() : nullptr;
    // A printer without device settings counts as no printer: the page is then A4 upright, 210 by
    // 297 mm, with no margins taken off.
    if (pPrinter && !pPrinter->hGetDevMode()) pPrinter = nullptr;
    long lPaperWidth = 210, lPaperHeight = 297;
    long lWidth = lPaperWidth, lHeight = lPaperHeight;
    int fNewPortrait = 1;
    if (pPrinter) {
        const int fPrinterPortrait = pPrinter->iGetOrientation() != DMORIENT_LANDSCAPE;
        const int fWarn = GetDefault("Diagram", "Warn on Orientation", 1);
        // Written back at once, so the setting stands in the configuration even when it was
        // missing and the default was used.
        SetDefault("Diagram", "Warn on Orientation", fWarn);
        // The negations bring both flags to 0 or 1, so two different nonzero values still count as
        // the same orientation.
        if (!fWantPortrait != !fPrinterPortrait) {
            if (fWarn && !fSuppressWarnings)
                ErrorLog(kMsgDiagramOrientation, RyResText(fWantPortrait ? kTxtPortrait : kTxtLandscape),
                         RyResText(fPrinterPortrait ? kTxtPortrait : kTxtLandscape));
            fLayoutChanged = 1;
        }
        fNewPortrait = fPrinterPortrait;
        const POINT paper = pPrinter->GetPaperSize();
        lPaperWidth = paper.x;
        lPaperHeight = paper.y;
        // A missing paper measure is replaced by the A4 one, and the page is then taken as upright
        // whatever the printer says.
        if (!lPaperHeight) {
            lPaperHeight = 297;
            fNewPortrait = 1;
        }
        if (!lPaperWidth) {
            lPaperWidth = 210;
            fNewPortrait = 1;
        }
        // The margins: top and bottom of at least 3 mm, left and right as they stand.
        const long lLeft = GetDefault("Diagram", RyResText(kTxtMarginLeft), 0);
        const long lRight = GetDefault("Diagram", RyResText(kTxtMarginRight), 0);
        const long lTop = std::max(3L, static_cast<long>(GetDefault("Diagram", RyResText(kTxtMarginTop), 0)));
        const long lBottom = std::max(3L, static_cast<long>(GetDefault("Diagram", RyResText(kTxtMarginBottom), 0)));
        // With a paper height of 297, a top margin of 0 and a bottom margin of 10, the top is
        // raised to 3 and 284 mm remain.
        lHeight = lPaperHeight > lTop + lBottom ? lPaperHeight - lTop - lBottom : iDefHeight;
        lWidth = lPaperWidth > lLeft + lRight ? lPaperWidth - lLeft - lRight : iDefWidth;
    }
    lPageWidthMm = lWidth;
    lPageHeightMm = lHeight;
    fPortrait = fNewPortrait;
    lPagesAcross = iAcross;
    lPagesDown = iDown;
    // The screen's pixels per millimetre, truncated toward zero.
    lPageWidthPx = static_cast<long>(static_cast<double>(lPageWidthMm) * RyGetLogPixelsX() / 25.4);
    // A height of 291 mm at 96 pixels per inch is 1099.84 pixels and becomes 1099.
    lPageHeightPx = static_cast<long>(static_cast<double>(lPageHeightMm) * RyGetLogPixelsY() / 25.4);
    // Needs the page counts and pixel sizes set above.
    UpdateCanvasSize();
    // Only a difference in orientation marks the diagram as changed here; new page counts alone do
    // not, so PageLayoutDialog does that itself.
    if (fLayoutChanged) SetChanged();
}

// Must follow each change of the page counts or page sizes, as canvas, scroll ranges and scene are
// all derived from them. Two pages across at 793 pixels give a canvas width of 1586.
void JnWinDiagFrame::UpdateCanvasSize()
{
    lCanvasWidth = lPagesAcross * lPageWidthPx;
    lCanvasHeight = lPagesDown * lPageHeightPx;
    lScrollRangeX = lCanvasWidth / kScrollLine;
    lScrollRangeY = lCanvasHeight / kScrollLine;
    // The scene rectangle also sets how far the view's scroll bars can go.
    if (m_pScene) m_pScene->setSceneRect(0, 0, static_cast<qreal>(lCanvasWidth), static_cast<qreal>(lCanvasHeight));
    UpdateViewExtent();
}

// Gives the zoom as a ratio of viewport to window: at 150% it is 150 to 100. Callers multiply by
// the first and divide by the second.
void JnWinDiagFrame::GetCoOrdSys(int& iViewportWidth, int& iViewportHeight, int& iWindowWidth, int& iWindowHeight) const
{
    iViewportWidth = iViewportHeight = m_iZoom;
    iWindowWidth = iWindowHeight = 100;
}

JnWinDiagram::JnWinDiagram(JnObj* pObj, JnLargeProperty* pProp) : JnWinDiagFrame(1013, 4, pProp, pObj)
{
    // The keys count from 1 and the arrays from 0: index 0 reads LayerName1, with "Layer 1" as its
    // default, and LayerAbbr1, with "1".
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
    fLayerCheck[0] = 1;
    lLayerMask = 4;
    SetWindowCaption();
    // Opened: from now on the diagram follows the printer without a word.
    SetLoading(0);
    fSuppressWarnings = 1;
    if (fLayoutChanged) SetChanged();
    pDiagramProps = std::make_unique<JnPropSet>(pkGetObject(), 0);
    NewQueryClient();
    Show();
    // Comes last, so that opening a diagram does not by itself leave it marked as changed.
    ClearChanged();
}

void JnWinDiagram::SetWindowCaption()
{
    // A window without a large property is titled as a printout with the object's name, which
    // stays empty when there is no object.
    if (pLrgProp()) {
        JnWinLargePropEditor::SetWindowCaption();
        return;
    }
    JnObj* pObj = pkGetObject();
    SetCaptionf("%s - %s", RyResText(kTxtDiagramPrintout), pObj ? pObj->pszGetName() : "");
}

JnWinDiagram::~JnWinDiagram()
{
    // The shapes left go with the window; none of them names another on its way out.
    m_fClosing = 1;
    DeleteBuckets.FlushData();
    // Cleared by hand, since UnregisterShape leaves these pointers alone once m_fClosing is set.
    pFocusShape = pUndoSubNode = pUndoDeletedNode = pUndoLink = nullptr;
    Nodes.Clear();
    SelectedNodes.Clear();
    RemovedNodes.Clear();
    DeletedObjectNodes.Clear();
    Links.Clear();
    SelectedLinks.Clear();
    // Each shape leaves the set before it is deleted, and the first entry is read afresh each
    // round, so no iterator is held across a delete that may change the set.
    while (!m_shapes.empty()) {
        JnWinGraphBox* pShape = *m_shapes.begin();
        m_shapes.erase(m_shapes.begin());
        delete pShape;
    }
}

// Takes the shape out of the set and clears the pointers that name it, so that none is left
// pointing at a shape that is gone. The shape is compared by address only.
void JnWinDiagram::UnregisterShape(JnWinGraphBox* pShape)
{
    m_shapes.erase(pShape);
    if (m_fClosing) return;
    if (pFocusShape == pShape) pFocusShape = nullptr;
    if (pUndoSubNode == pShape) pUndoSubNode = nullptr;
    if (pUndoDeletedNode == pShape) pUndoDeletedNode = nullptr;
    if (pUndoLink == pShape) pUndoLink = nullptr;
}

JnDiagramType* JnWinDiagram::pkGetDiagramType() const
{
    // An id of -1 stands for no diagram type and gives null.
    return lDiagramTypeId == -1 ? nullptr : GetDiagramType(lDiagramTypeId);
}

void JnWinDiagram::Refresh()
{
    // The present values are handed back in, so only what the printer or the margin settings have
    // changed since makes a difference.
    SetPageLayout(static_cast<int>(lPageWidthMm), static_cast<int>(lPageHeightMm), static_cast<int>(lPagesAcross),
                  static_cast<int>(lPagesDown), fPortrait);
    Update();
}

void JnWinDiagram::LayersDialog()
{
    JnLayerNames dlg(this);
    // Cancelling, or confirming without a change, leaves the diagram unmarked.
    if (dlg.Result() != IDOK || !dlg.NeedUpdate()) return;
    ApplyLayerChecks();
    SetChanged();
    RefreshLayers();
}

void JnWinDiagram::FindNode() { JnFindDiagramNode dlg(this); }

namespace {
// Gives the index into the layer arrays, counted from 0, or -1 for a command that is no layer's.
int iLayerOfCommand(int iId)
{
    switch (iId) {
    case kCmdDiagLayer1: return 0;
    case kCmdDiagLayer2: return 1;
    case kCmdDiagLayer3: return 2;
    case kCmdDiagLayer4: return 3;
    default: return -1;
    }
}
} // namespace

void JnWinDiagram::UpdateBar()
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    // Without a main frame, or with a bar of another kind, there is nothing to update.
    auto* pBar = pFrame ? dynamic_cast<JnWinDiagBar*>(pFrame->GetToolBar(kCmdBarDazuzidavo)) : nullptr;
    if (!pBar) return;
    for (int i = 0; i < pBar->GetButtonCount(); ++i) {
        const int iId = pBar->GetButtonID(i);
        // A button without an id has no command to ask about.
        if (!iId) continue;
        pBar->EnableButton(iId, fCanRunCommand(iId));
        // Layer buttons also show their check; the test is for 0 or more because the first layer
        // has index 0.
        if (const int iLayer = iLayerOfCommand(iId); iLayer >= 0) pBar->CheckButton(iId, fLayerCheck[iLayer]);
    }
    pBar->CheckButton(kCmdDiagColorLayers, fColorLayers);
    pBar->CheckButton(kCmdDiagAlwaysShowSubNodes, fAlwaysShowSubNodes);
    pBar->CheckButton(kCmdDiagShowInheritedLinks, fShowInheritedLinks);
    pBar->EnableUprightFind(fCanRunCommand(kCmdDiagFind));
}

void JnWinDiagram::PageLayoutDialog()
{
    if (fIsReadOnly()) {
        RyGetModalService()->Beep();
        return;
    }
    // The dialog has already run when the constructor returns, so its result can be read straight
    // away.
    JnWinDiagPageOpt dlg(this);
    if (dlg.Result() != IDOK || !dlg.NeedUpdate()) return;
    SetChanged();
    Update();
}

void JnWinDiagram::ActivateBars(int fActive)
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (!pFrame) return;
    pFrame->ActivateBar(kCmdBarDazuzidavo, fActive);
    auto* pBar = dynamic_cast<JnWinDiagBar*>(pFrame->GetToolBar(kCmdBarDazuzidavo));
    // Both the bar and its zoom box are needed; without either, the buttons are left as they are
    // too.
    if (!pBar || !pBar->pkGetZoomBox()) return;
    if (fActive)
        UpdateBar();
    else
        pBar->EnableDiagramCommands(0);
    if (!fActive) {
        pBar->pkGetZoomBox()->setEnabled(false);
        return;
    }
    int iViewportWidth = 0, iViewportHeight = 0, iWindowWidth = 0, iWindowHeight = 0;
    GetCoOrdSys(iViewportWidth, iViewportHeight, iWindowWidth, iWindowHeight);
    // The percentage is worked out from the ratio: 150 to 100 shows as 150%. A window size of 0
    // would show 100%.
    const int iZoom = iWindowWidth ? iViewportWidth * 100 / iWindowWidth : 100;
    pBar->pkGetZoomBox()->setEditText(QString::number(iZoom) + QLatin1Char('%'));
    pBar->pkGetZoomBox()->setEnabled(true);
}
