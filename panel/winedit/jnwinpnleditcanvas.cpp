/*
 * Handles mouse, key, menu and drop input on a panel's editing canvas and turns it into changes of
 * the layout. A press selects and starts tracking, a drag moves an outline and nothing else, and
 * the release applies the result to the elements. Changes of the model run inside an undo step
 * that is dropped when nothing was recorded, and the editor is marked as changed if something was.
 * The view owns the selection, so it has to be read after a press has altered it. Drops first look
 * for a target that accepts them, then create, place and select the new elements.
 */
#include "panel/winedit/jnwinpnleditcanvas.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/data/jnundo.h"
#include "panel/win/jninplaceedit.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnlelem.h"
#include "panel/win/jnwinutils.h"
#include "panel/winedit/jnpnldrophandler.h"
#include "panel/winedit/jnpnltabbutton.h"
#include "panel/data/jnpeclasses.h"
#include "panel/prop/jnsvalues.h"

#include "platform/rygui/rydesignctl.h"
#include "platform/rygui/rydraw.h"
#include "platform/rygui/rywindow.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/pnldesign.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/paneldesigner.h"
#include "tables/rypnpids.h"
#include "winbase/main/jnwindragndrop.h"
#include "winbase/utils/stock.h"
#include "winbase/utils/winutils.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace {
// The kType values are compared with eGetType() or passed to pkGetElementByType(), the kMode
// values with iGetMode().
constexpr int kTypePanel = 2;
constexpr int kTypeRegion = 3;
constexpr int kTypeField = 23;
constexpr int kTypeKeyEvents = 46;
constexpr int kTypeClientArea = 35;
// Compared with a key, not with an element type: that kTypeKeyEvents is 46 too has no meaning.
constexpr int kKeyDelete = 46;
constexpr int kModeWindows = 2;
constexpr int kModeTerminal = 4;

// Accepts any two opposite corners, so a drag may go in any direction: (50,10) and (20,40) give
// left 20, top 10, right 50, bottom 40.
Rectangle Normalised(const Point& a, const Point& b)
{
    return Rectangle(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y()));
}

// Smallest rectangle around both. An empty Rectangle() would pull the result towards its own
// corner, so callers start from a real element's rectangle.
Rectangle Bounds(const Rectangle& a, const Rectangle& b)
{
    return Rectangle(std::min(a.Left(), b.Left()), std::min(a.Top(), b.Top()), std::max(a.Right(), b.Right()),
                     std::max(a.Bottom(), b.Bottom()));
}

// Edges count: a rectangle ending at x = 10 touches one starting at x = 10 if their heights
// overlap too.
bool fTouches(const Rectangle& a, const Rectangle& b)
{
    return a.Left() <= b.Right() && b.Left() <= a.Right() && a.Top() <= b.Bottom() && b.Top() <= a.Bottom();
}

// An undo step the command opens: kept when it recorded something, else dropped.
class UserEdit {
public:
    // A null panel is allowed; the object then opens no step and closes none.
    explicit UserEdit(JnPanel* pPanel) : m_pPanel(pPanel)
    {
        if (m_pPanel) m_pPanel->fBeginUndoStep();
    }
    // A copy would close the same step a second time in its destructor.
    UserEdit(const UserEdit&) = delete;
    UserEdit& operator=(const UserEdit&) = delete;
    // Runs on each way out of the scope, early returns included. The step is still open until
    // then, so work that needs it closed has to come after the scope.
    ~UserEdit()
    {
        if (!m_pPanel) return;
        JnUndoStep* pStep = m_pPanel->pkGetCurrentUndoStep();
        if (pStep && pStep->rkGetOperations().empty())
            m_pPanel->DiscardUndoStep();
        else
            m_pPanel->EndUndoStep();
    }
    // Something was recorded.
    bool fRecorded() const
    {
        // Asks the step that is open now, so it has to be called while this object lives; callers
        // use it to decide on MarkChanged().
        JnUndoStep* pStep = m_pPanel ? m_pPanel->pkGetCurrentUndoStep() : nullptr;
        return pStep && !pStep->rkGetOperations().empty();
    }

private:
    JnPanel* m_pPanel;
};

// Every shown leaf window element of the tree.
void CollectLeaves(JnWinPnlElem* p, std::vector<JnWinPnlElem*>& out)
{
    // An element without children is its own leaf, so a container that is still empty is collected
    // as well.
    if (p->rkGetChildren().empty()) {
        out.push_back(p);
        return;
    }
    for (JnWinPnlElem* c : p->rkGetChildren()) CollectLeaves(c, out);
}
} // namespace

// The grid step is taken from the panel's device and kept at 1 or more, because the drag threshold
// and the snapping both work with it. Without a panel or device m_iGrid keeps its initial value.
JnWinPnlEditCanvas::JnWinPnlEditCanvas(JnWinDevEdit* pEdit, Window* pParent)
    : RyChildAppWindow(pParent, Rectangle(0, 0, 0, 0)), m_pEdit(pEdit)
{
    JnPanel* pPanel = m_pEdit ? m_pEdit->pkGetPanel() : nullptr;
    if (pPanel)
        if (JnPnlDevice* pDevice = pkGetObjDevice(pPanel->pobjGetPnlObj(), pPanel->iGetMode()))
            m_iGrid = std::max(1, pDevice->iGetGridSize());
    WatchSystemColours();
}

// Lets go of the text edit first, while the canvas it was created on still exists. EndTextEdit()
// is not called, so this path commits no text and refreshes no element.
JnWinPnlEditCanvas::~JnWinPnlEditCanvas()
{
    m_pTextEdit.reset();
    m_pColourWatch.reset();
    m_tabButtons.clear();
    SetAmbientFont(nullptr);
}

JnWinPanel* JnWinPnlEditCanvas::pkGetView() const { return m_pEdit ? m_pEdit->pkGetView() : nullptr; }

// Mouse events count y from the bottom, the canvas from the top. With a height of 100, an event y
// of 0 becomes 99 and 99 becomes 0.
Point JnWinPnlEditCanvas::ptClient(const MouseEvt& evt) const
{
    return Point(evt.GetPos().x(), CanvasRect().Height() - 1 - evt.GetPos().y());
}

// ---- Selection.

JnWinPnlElem* JnWinPnlEditCanvas::pkFindElementAt(const Point& pt, int fCtrl) const
{
    JnWinPanel* pView = pkGetView();
    return pView ? pView->pkHitTest(pt.x(), pt.y(), fCtrl) : nullptr;
}

const std::vector<JnWinPnlElem*>& JnWinPnlEditCanvas::rkGetSelection() const
{
    // Static, so that the reference returned without a view stays valid after the call.
    static const std::vector<JnWinPnlElem*> kNone;
    JnWinPanel* pView = pkGetView();
    return pView ? pView->rkGetSelection() : kNone;
}

void JnWinPnlEditCanvas::NotifySelection(JnPnlElem* pElem, int iSelected)
{
    if (m_pEdit) m_pEdit->SelectFromCanvas(pElem, iSelected);
}

// The element joins the view's list before the editor is told, so the count sent includes it: the
// third element selected is reported with 3. Elements that can't be selected are ignored without a
// notice.
void JnWinPnlEditCanvas::AddToSelection(JnWinPnlElem* pWinElem)
{
    JnWinPanel* pView = pkGetView();
    if (!pView || !pWinElem || !pWinElem->fCanSelect()) return;
    // A marked grid column and selected elements exclude each other: the column is cleared and its
    // handle forgotten.
    if (m_hGridColumn) RySendDesignerMessage(m_hGridColumn, RYWM_CLEAR, 0, 0);
    m_hGridColumn = nullptr;
    pView->AppendToSelection(pWinElem);
    pWinElem->Select();
    pWinElem->UpdateSelection();
    NotifySelection(pWinElem->pkGetElement(), static_cast<int>(rkGetSelection().size()));
}

// Sends no notice to the editor. The caller does that once the whole change is made, as ToggleAt()
// and DeleteSelection() do.
void JnWinPnlEditCanvas::RemoveFromSelection(JnWinPnlElem* pWinElem)
{
    JnWinPanel* pView = pkGetView();
    if (!pView || !pWinElem) return;
    pWinElem->Deselect();
    pWinElem->EraseSelection();
    pWinElem->UpdateSelection();
    pView->RemoveFromSelection(pWinElem);
}

// Does not tell the editor either; SelectAt() reports the panel itself when nothing takes the
// place of the old selection.
void JnWinPnlEditCanvas::ClearSelection()
{
    if (JnWinPanel* pView = pkGetView()) pView->SelectOnly(nullptr);
    // The handles taken away are painted over now, and only they: a repaint of the whole
    // canvas draws every element.
    if (QWidget* pCanvas = CanvasHandle()) QCoreApplication::sendPostedEvents(pCanvas->window(), QEvent::UpdateRequest);
}

void JnWinPnlEditCanvas::RePaintChanged(const Rectangle& area)
{
    QWidget* pCanvas = CanvasHandle();
    if (!pCanvas) return;
    // Handles reach beyond the element's rectangle, so the area grows on all four sides. If k were
    // 6, an area 100 wide would be repainted 112 wide, starting 6 further left.
    const int k = JnWinPnlElem::kHandleSize + 1;
    pCanvas->update(QRect(area.Left() - k, area.Top() - k, area.Width() + 2 * k, area.Height() + 2 * k));
}

void JnWinPnlEditCanvas::SelectAll()
{
    JnWinPanel* pView = pkGetView();
    if (!pView) return;
    const std::vector<JnWinPnlElem*> elems = pView->rkGetWinElements();
    // Walks the top elements of the view without descending to their children, unlike
    // RubberBandSelect(). Those already selected are skipped so that none is listed twice.
    for (JnWinPnlElem* p : elems)
        if (!p->fIsSelected(0)) AddToSelection(p);
}

// A press on a selected element leaves the selection alone; a press on another replaces it. With
// no element under the point the selection ends up empty and the editor is shown the panel, with a
// count of 1.
void JnWinPnlEditCanvas::SelectAt(const Point& pt, int fCtrl)
{
    JnWinPnlElem* pHit = pkFindElementAt(pt, fCtrl);
    if (pHit && pHit->fIsSelected(0)) return; // a multiple selection is dragged whole
    ClearSelection();
    if (pHit)
        AddToSelection(pHit);
    else if (JnWinPanel* pView = pkGetView())
        NotifySelection(pView->pkGetPanel(), 1);
}

void JnWinPnlEditCanvas::ToggleAt(const Point& pt, int fCtrl)
{
    JnWinPnlElem* pHit = pkFindElementAt(pt, fCtrl);
    if (!pHit) return;
    if (!pHit->fIsSelected(0)) {
        AddToSelection(pHit);
        return;
    }
    RemoveFromSelection(pHit);
    // The editor can't be told of one element leaving, so its list is reset with a null element
    // and a count of 0, then filled again with what remains.
    NotifySelection(nullptr, 0);
    const std::vector<JnWinPnlElem*>& sel = rkGetSelection();
    for (JnWinPnlElem* p : sel) NotifySelection(p->pkGetElement(), static_cast<int>(sel.size()));
}

// Adds to the selection the leaves that m_trackRect touches, even partly. Containers with children
// are passed over, so a band inside a group picks its members and not the group.
void JnWinPnlEditCanvas::RubberBandSelect()
{
    JnWinPanel* pView = pkGetView();
    if (!pView) return;
    std::vector<JnWinPnlElem*> leaves;
    for (JnWinPnlElem* p : pView->rkGetWinElements()) CollectLeaves(p, leaves);
    int iAdded = 0;
    for (JnWinPnlElem* p : leaves) {
        // The panel can turn up as a leaf when it has no children, and it must not be selected by
        // a band drawn over it.
        if (p->fIsSelected(0) || !p->fCanSelect() || !p->pkGetElement() ||
            p->pkGetElement()->eGetType() == kTypePanel || !fTouches(p->GetRect(), m_trackRect))
            continue;
        // Done here without AddToSelection(), which would notify the editor with a growing count
        // for each element; the notices follow below with the final one.
        pView->AppendToSelection(p);
        p->Select();
        p->UpdateSelection();
        ++iAdded;
    }
    if (!iAdded) return;
    NotifySelection(nullptr, 0);
    const std::vector<JnWinPnlElem*>& sel = rkGetSelection();
    for (JnWinPnlElem* p : sel) NotifySelection(p->pkGetElement(), static_cast<int>(sel.size()));
}

// Starts from the first element and not from an empty rectangle, which would draw the bounds
// towards the origin. An empty selection gives Rectangle().
Rectangle JnWinPnlEditCanvas::rectSelectionBounds() const
{
    const std::vector<JnWinPnlElem*>& sel = rkGetSelection();
    if (sel.empty()) return Rectangle();
    Rectangle r = sel.front()->GetRect();
    for (JnWinPnlElem* p : sel) r = Bounds(r, p->GetRect());
    return r;
}

// ---- Mouse.

void JnWinPnlEditCanvas::MouseButtonDn(MouseEvt& evt)
{
    // In tab mode only the tab buttons take clicks.
    if (m_fTracking || m_fTabMode) return;
    const Point pt = ptClient(evt);
    m_fTracking = m_fMoved = 0;
    // The click that ends a text edit applies the text and does nothing else: it neither selects
    // nor starts a drag.
    if (m_pTextEdit) {
        EndTextEdit(1);
        return;
    }
    if (evt.Message() == WM_RBUTTONDOWN) {
        ContextMenuAt(pt);
        return;
    }
    if (evt.Message() != WM_LBUTTONDOWN) return;
    if (evt.isShift())
        ToggleAt(pt, evt.isCtrl());
    else
        SelectAt(pt, evt.isCtrl());
    // Has to follow the selection, since the drag mode depends on what is selected now. It runs
    // after a shift click as well.
    BeginTracking(pt);
}

// A click on a member of a multiple selection keeps all of it. Where no element is hit the menu is
// the panel's. The menu is placed in screen coordinates, hence the conversion.
int JnWinPnlEditCanvas::ContextMenuAt(const Point& pt)
{
    JnWinPanel* pView = pkGetView();
    if (!pView || !m_pEdit) return 0;
    // The element under the point becomes the selection unless it is part of it already.
    JnWinPnlElem* pHit = pkFindElementAt(pt, 0);
    if (pHit && !pHit->fIsSelected(0)) {
        ClearSelection();
        AddToSelection(pHit);
    }
    JnPnlElem* pElem = pHit ? pHit->pkGetElement() : pView->pkGetPanel();
    const POINT ptScreen = ClientToScreen(POINT{pt.x(), pt.y()});
    return m_pEdit->ElementMenuAt(pElem, Point(ptScreen.x, ptScreen.y));
}

// Chooses what a drag will do. One element is sized when the press is on a handle it may be sized
// by, otherwise moved; several are only moved, together; none means a rubber band. Nothing changes
// on the canvas until TrackTo() runs.
void JnWinPnlEditCanvas::BeginTracking(const Point& pt)
{
    m_lastPoint = m_pressPoint = pt;
    m_fTracking = 1;
    m_fRefused = 0;
    m_iDragMode = DM_NONE;
    const std::vector<JnWinPnlElem*>& sel = rkGetSelection();
    if (sel.size() == 1) {
        JnWinPnlElem* p = sel.front();
        m_trackRect = p->GetRect();
        const int iHandle = p->iHitHandle(pt.x(), pt.y());
        if (iHandle > 0 && p->fCanResize(iHandle)) {
            // The point that stays fixed while the handle is dragged; TrackTo() spans the new
            // rectangle from it.
            m_anchor = p->GetAnchorPoint(iHandle);
            m_iDragMode = iHandle <= 2 ? DM_SIZE_VERTICAL : iHandle <= 4 ? DM_SIZE_HORIZONTAL : DM_SIZE;
        } else {
            m_iDragMode = p->fCanMove() ? DM_MOVE : DM_NONE;
        }
        // Comes after m_trackRect and m_iDragMode are set, because ptConstrain() reads both. A
        // width drag then starts with y at the rectangle's top whatever height the press had.
        m_lastPoint = m_pressPoint = ptConstrain(pt);
    } else if (sel.empty()) {
        // A rectangle without extent at the press point; the drag mode stays DM_NONE, which for an
        // empty selection means a rubber band.
        m_trackRect = Rectangle(pt.x(), pt.y(), pt.x(), pt.y());
    } else {
        // One element that can't be moved holds back the whole selection, so its members keep
        // their places relative to each other.
        m_iDragMode =
            std::all_of(sel.begin(), sel.end(), [](JnWinPnlElem* p) { return p->fCanMove() != 0; }) ? DM_MOVE : DM_NONE;
        m_trackRect = rectSelectionBounds();
    }
    SetPointerForMode(m_iDragMode);
}

// A refusal outranks the mode: while m_fRefused is set the no-go pointer is shown whatever is
// being dragged.
void JnWinPnlEditCanvas::SetPointerForMode(int iMode)
{
    Pointer* p = AppPointer;
    if (m_fRefused)
        p = AppNoGoPointer;
    else if (iMode == DM_MOVE)
        p = AppMovePointer;
    else if (iMode == DM_SIZE)
        p = AppReSizePointer;
    else if (iMode == DM_SIZE_HORIZONTAL)
        p = AppReSizeVerticalPointer;
    else if (iMode == DM_SIZE_VERTICAL)
        p = AppReSizeHorizontalPointer;
    ChangePointer(p);
}

// Drawing a focus rectangle twice in the same place restores the pixels, so one method both shows
// and removes the outline. m_trackRect must be the same in both calls, or the old outline stays on
// the canvas.
void JnWinPnlEditCanvas::ToggleOutline()
{
    std::unique_ptr<RyDC> pDC = GetCanvasDC(m_trackRect);
    if (!pDC) return;
    RECT rc{m_trackRect.Left(), m_trackRect.Top(), m_trackRect.Right(), m_trackRect.Bottom()};
    pDC->DrawFocusRect(rc);
    m_fOutlineDrawn = !m_fOutlineDrawn;
}

// To be called before m_trackRect changes.
void JnWinPnlEditCanvas::EraseOutline()
{
    if (m_fOutlineDrawn) ToggleOutline();
}

void JnWinPnlEditCanvas::MouseMove(MouseEvt& evt)
{
    // While a button is tracked the pointer belongs to TrackTo().
    if (m_fTracking) return;
    if (m_fTabMode) {
        char szNone[] = "";
        if (pkRepoCallbacks()) pkRepoCallbacks()->SetMDIChildStatusText(szNone);
        return;
    }
    // Left set by a drag that was refused, it would keep the no-go pointer while the mouse merely
    // hovers.
    m_fRefused = 0;
    const Point pt = ptClient(evt);
    const std::vector<JnWinPnlElem*>& sel = rkGetSelection();
    int iMode = DM_NONE;
    for (JnWinPnlElem* p : sel) {
        Rectangle hit;
        p->GetHitRect(&hit);
        if (pt.x() < hit.Left() || pt.x() > hit.Right() || pt.y() < hit.Top() || pt.y() > hit.Bottom()) continue;
        JnWinPnlElem* pTop = pkFindElementAt(pt, 0);
        // An unselected element lying on top would be the one a press selects, so the pointer must
        // not promise to move the selected one beneath it.
        if (pTop && !pTop->fIsSelected(0)) continue;
        const int iHandle = p->iHitHandle(pt.x(), pt.y());
        // The same choice as in BeginTracking(), so that the pointer shows what a press here would
        // start.
        if (sel.size() == 1 && iHandle > 0 && p->fCanResize(iHandle))
            iMode = iHandle <= 2 ? DM_SIZE_VERTICAL : iHandle <= 4 ? DM_SIZE_HORIZONTAL : DM_SIZE;
        else
            iMode = p->fCanMove() ? DM_MOVE : DM_NONE;
        break;
    }
    SetPointerForMode(iMode);
}

// Holds the coordinate that must not change at the tracked rectangle's edge. Sizing the width of a
// rectangle whose top is 10, the point (70,33) becomes (70,10).
Point JnWinPnlEditCanvas::ptConstrain(const Point& pt) const
{
    // Handles 1 and 2 size the height only, 3 and 4 the width only.
    if (m_iDragMode == DM_SIZE_HORIZONTAL) return Point(pt.x(), m_trackRect.Top());
    if (m_iDragMode == DM_SIZE_VERTICAL) return Point(m_trackRect.Left(), pt.y());
    return pt;
}

void JnWinPnlEditCanvas::MouseDrag(MouseEvt& evt)
{
    // With Ctrl or Shift down the outline stands still; tracking goes on once the key is released.
    if (!m_fTracking || !evt.isLeftButton() || evt.isCtrl() || evt.isShift()) return;
    const Point pt = ptClient(evt);
    if (!m_fMoved) {
        // Until the mouse has gone a full grid step along one axis the press counts as a click.
        // With a grid of 8, a shift of (7,7) does nothing and (8,0) starts the drag. Later moves
        // are not held to this.
        if (std::abs(pt.x() - m_lastPoint.x()) < m_iGrid && std::abs(pt.y() - m_lastPoint.y()) < m_iGrid) return;
        m_fMoved = 1;
    }
    TrackTo(pt);
}

// Computes the outline for the new point, draws it and decides whether a release here would be
// refused. The elements themselves are not touched.
void JnWinPnlEditCanvas::TrackTo(const Point& pt)
{
    const std::vector<JnWinPnlElem*>& sel = rkGetSelection();
    if (!sel.empty() && (m_iDragMode == DM_NONE || pt == m_lastPoint)) return;
    const Point q = ptConstrain(SnapGrid(pt, m_iGrid));
    const Point l = SnapGrid(m_lastPoint, m_iGrid);
    // Must precede the changes of m_trackRect below, as the old outline is removed by drawing it
    // again in its old place.
    EraseOutline();
    if (!sel.empty()) {
        if (m_iDragMode == DM_MOVE) {
            // Both points are snapped, so the outline advances by whole steps: from 16 to 24 it
            // moves 8.
            const Point d = q - l;
            m_trackRect = Rectangle(m_trackRect.Left() + d.x(), m_trackRect.Top() + d.y(), m_trackRect.Right() + d.x(),
                                    m_trackRect.Bottom() + d.y());
        } else {
            // The other corner of the side dragged stays where the rectangle has it.
            Point far = q;
            // The constrained point lies on the top edge, so it may be level with the anchor and
            // would give a flat rectangle. The opposite edge is taken then: anchor (10,10) in a
            // rectangle from 10 to 30 high, pointer x 70, gives (70,30).
            if (m_iDragMode == DM_SIZE_HORIZONTAL)
                far = Point(q.x(), m_trackRect.Top() == m_anchor.y() ? m_trackRect.Bottom() : m_trackRect.Top());
            if (m_iDragMode == DM_SIZE_VERTICAL)
                far = Point(m_trackRect.Left() == m_anchor.x() ? m_trackRect.Right() : m_trackRect.Left(), q.y());
            const Rectangle r = Normalised(m_anchor, far);
            // A size the element doesn't accept leaves the outline at the last one it did.
            if (sel.front()->fCanResizeTo(r.Left(), r.Top(), r.Right(), r.Bottom())) m_trackRect = r;
        }
        m_trackRect = SnapRectToGrid(m_trackRect, m_iGrid);
    } else {
        // The band uses the points as they are, not snapped, so it can end between grid lines.
        m_trackRect = Normalised(m_pressPoint, pt);
    }
    const Rectangle canvas = CanvasRect();
    // Refusal is worked out anew at each move, so returning to a valid place lifts it. A rubber
    // band isn't bound by it: RubberBandSelect() takes no notice of the flag.
    m_fRefused = q.x() < 0 || q.y() < 0 || q.x() > canvas.Width() || q.y() > canvas.Height();
    for (JnWinPnlElem* p : sel)
        if (!m_fRefused && !p->fCanPlaceRect(m_trackRect)) m_fRefused = 1;
    // The selected elements are passed along with the rectangle for the view to judge the fit.
    if (!m_fRefused && !sel.empty() && pkGetView() && !pkGetView()->fFitsCanvas(m_trackRect, sel)) m_fRefused = 1;
    ToggleOutline();
    if (m_iDragMode != DM_NONE) SetPointerForMode(m_iDragMode);
    // Keeps the snapped point; the next distance is measured from it, and the parts below a grid
    // step don't add up to a drift.
    m_lastPoint = q;
}

void JnWinPnlEditCanvas::MouseButtonUp(MouseEvt& evt)
{
    // A press without a drag ends here, so a click never changes a position or opens an undo step.
    if (!m_fTracking || !m_fMoved) {
        m_fTracking = 0;
        return;
    }
    const Point pt = ptClient(evt);
    const std::vector<JnWinPnlElem*>& sel = rkGetSelection();
    // Before the change is applied, as long as m_trackRect is still where the outline was drawn.
    EraseOutline();
    if (sel.empty())
        RubberBandSelect();
    else if (m_iDragMode != DM_NONE && sel.size() == 1)
        ApplySingleChange();
    else if (m_iDragMode != DM_NONE)
        MoveSelection(pt);
    m_fTracking = m_fMoved = m_fRefused = 0;
    m_iDragMode = DM_NONE;
    SetPointerForMode(DM_NONE);
    // Read again, because a rubber band may have filled a selection that was empty before.
    if (!rkGetSelection().empty())
        NotifySelection(rkGetSelection().front()->pkGetElement(), static_cast<int>(rkGetSelection().size()));
}

// Gives the one selected element the rectangle the outline ended with, whether it was moved or
// sized.
void JnWinPnlEditCanvas::ApplySingleChange()
{
    JnWinPnlElem* p = rkGetSelection().front();
    // A refused or empty change is no edit: nothing is marked and no step is kept.
    if (m_fRefused || m_trackRect == p->GetRect()) return;
    JnPanel* pPanel = m_pEdit ? m_pEdit->pkGetPanel() : nullptr;
    UserEdit edit(pPanel);
    const Point ul = SnapGrid(m_trackRect.UpperLeft(), m_iGrid);
    const Rectangle before = p->GetRect();
    // The switch is static and so holds for all elements; it has to be set back to 1 before the
    // repaint.
    JnWinPnlElem::SetDrawDecorations(0);
    p->SetRect(ul.x(), ul.y(), m_trackRect.Width(), m_trackRect.Height());
    JnWinPnlElem::SetDrawDecorations(1);
    if (edit.fRecorded() && m_pEdit) m_pEdit->MarkChanged();
    // Both places are needed: the old one to remove the element's picture, the new one to draw it.
    // The new one is read back from the element, not assumed from the outline.
    RePaintChanged(Bounds(before, p->GetRect()));
}

void JnWinPnlEditCanvas::MoveSelection(const Point& ptRelease)
{
    if (m_fRefused) return;
    // The distance runs from press to release, each snapped: 16 to 40 moves each element by 24.
    // The outline isn't used, since it surrounds the whole selection.
    const Point d = SnapGrid(ptRelease, m_iGrid) - SnapGrid(m_pressPoint, m_iGrid);
    // A drag brought back to its start is no edit.
    if (d == Point(0, 0)) return;
    JnPanel* pPanel = m_pEdit ? m_pEdit->pkGetPanel() : nullptr;
    UserEdit edit(pPanel);
    JnWinPnlElem::SetDrawDecorations(0);
    const std::vector<JnWinPnlElem*> sel = rkGetSelection();
    Rectangle changed = sel.empty() ? Rectangle() : sel.front()->GetRect();
    for (JnWinPnlElem* p : sel) {
        if (p->fIsAncestorSelected()) continue; // it moves with its container
        const Rectangle r = p->GetRect();
        const Rectangle moved = SnapRectToGrid(
            Rectangle(r.Left() + d.x(), r.Top() + d.y(), r.Right() + d.x(), r.Bottom() + d.y()), m_iGrid);
        const Point ul = SnapGrid(moved.UpperLeft(), m_iGrid);
        // The position is snapped but the size is the element's own, so moving can't alter a width
        // that is off the grid.
        p->SetRect(ul.x(), ul.y(), r.Width(), r.Height());
        changed = Bounds(changed, Bounds(r, p->GetRect()));
    }
    JnWinPnlElem::SetDrawDecorations(1);
    if (edit.fRecorded() && m_pEdit) m_pEdit->MarkChanged();
    RePaintChanged(changed);
}

void JnWinPnlEditCanvas::KeyUp(KeyEvt& evt)
{
    if (evt.GetKey() == kKeyDelete && !rkGetSelection().empty()) DeleteSelection();
}

// ---- Commands.

void JnWinPnlEditCanvas::MenuCommand(MenuCommandEvt& evt) { fCanvasCommand(evt); }

// Returns 1 if the command is one of the canvas, even when it had nothing to do, and 0 for any
// other.
int JnWinPnlEditCanvas::fCanvasCommand(MenuCommandEvt& evt)
{
    switch (evt.GetItemID()) {
    case kCmdRefresh: ValidateAndRefresh(); return 1;
    case kCmdPnlSelectAll: SelectAll(); return 1;
    case kCmdPnlSelectNone: ClearSelection(); return 1;
    case kCmdPnlAlignLeft:
    case kCmdPnlAlignRight:
    case kCmdPnlAlignTop:
    case kCmdPnlAlignBottom: AlignSelection(evt.GetItemID()); return 1;
    case kCmdPnlDeleteSelection: DeleteSelection(); return 1;
    case kCmdPnlTabMode: ToggleTabMode(); return 1;
    default: return 0;
    }
}

// Aligns to the outer edge of the whole selection, not to a leading element. Fewer than two
// elements leave nothing to align.
void JnWinPnlEditCanvas::AlignSelection(int iCommand)
{
    JnWinPanel* pView = pkGetView();
    const std::vector<JnWinPnlElem*> sel = rkGetSelection();
    if (!pView || sel.size() < 2) return;
    JnPanel* pPanel = pView->pkGetPanel();
    const bool fVertical = iCommand == kCmdPnlAlignTop || iCommand == kCmdPnlAlignBottom;
    // On a report the tops and bottoms of elements of different bands are not aligned.
    if (fVertical && pPanel && pPanel->eGetDeviceType() == DT_REPORT) {
        auto band = [](JnWinPnlElem* p) {
            JnPnlElem* e = p->pkGetElement();
            // A region is its own band; another element belongs to the region above it, or to
            // none.
            return e && e->eGetType() == kTypeRegion ? e : e ? e->pkGetParentOfType(kTypeRegion) : nullptr;
        };
        // One element in another band calls off the whole command, before a step is opened.
        for (JnWinPnlElem* p : sel)
            if (band(p) != band(sel.front())) return;
    }
    // Taken once before anything moves, so all elements meet the same edges.
    const Rectangle ref = rectSelectionBounds();
    UserEdit edit(pPanel);
    JnWinPnlElem::SetDrawDecorations(0);
    for (JnWinPnlElem* p : sel) {
        const Rectangle r = p->GetRect();
        int x = r.Left(), y = r.Top();
        if (iCommand == kCmdPnlAlignLeft) x = ref.Left();
        // The size stays: with a right edge at 80, an element 30 wide goes to x = 50.
        if (iCommand == kCmdPnlAlignRight) x = ref.Right() - r.Width();
        if (iCommand == kCmdPnlAlignTop) y = ref.Top();
        if (iCommand == kCmdPnlAlignBottom) y = ref.Bottom() - r.Height();
        // Elements in place already are not set again, so aligning an aligned selection records
        // nothing and its step is dropped.
        if (x != r.Left() || y != r.Top()) p->SetRect(x, y, r.Width(), r.Height());
    }
    JnWinPnlElem::SetDrawDecorations(1);
    if (edit.fRecorded() && m_pEdit) m_pEdit->MarkChanged();
    RePaint();
}

void JnWinPnlEditCanvas::DeleteSelection()
{
    JnWinPanel* pView = pkGetView();
    if (!pView) return;
    const std::vector<JnWinPnlElem*> sel = rkGetSelection();
    std::vector<JnWinPnlElem*> doomed;
    for (JnWinPnlElem* p : sel) {
        JnPnlElem* e = p->pkGetElement();
        // Regions and fields are left out here and stay selected. If nothing else is selected the
        // command ends without an undo step.
        if (e && e->eGetType() != kTypeRegion && e->eGetType() != kTypeField) doomed.push_back(p);
    }
    if (doomed.empty()) return;
    JnPanel* pPanel = pView->pkGetPanel();
    UserEdit edit(pPanel);
    for (JnWinPnlElem* p : doomed) {
        JnPnlElem* e = p->pkGetElement();
        JnPnlElem* pParent = e->pkGetParent();
        // Deleting goes through the parent; an element without one stays.
        if (!pParent) continue;
        const int fGone = pParent->fDelete(e, 0);
        if (fGone || e->fIsDeleted()) {
            // First out of the selection, then deleted: the view would otherwise keep a selected
            // entry for a window element that is gone.
            RemoveFromSelection(p);
            pView->DeleteWinElement(p);
        }
    }
    if (pPanel) pPanel->Refresh(0);
    RePaint();
    // The selection has lost its deleted members, so the editor is shown the panel.
    NotifySelection(pPanel, 1);
    if (edit.fRecorded() && m_pEdit) m_pEdit->MarkChanged();
}

// Logs what it finds wrong in the layout, then rebuilds the window elements from the model. The
// findings don't stop the rebuild, and the selection is carried over it.
void JnWinPnlEditCanvas::ValidateAndRefresh()
{
    JnPanel* pPanel = m_pEdit ? m_pEdit->pkGetPanel() : nullptr;
    if (!pPanel) return;
    const DevType eType = pPanel->eGetDeviceType();
    if (eType == DT_PANEL || eType == DT_PAGE) {
        if (JnPnlElem* pKeys = pPanel->pkGetElementByType(kTypeKeyEvents)) {
            // Counted by code: each pair of keys with one code is one warning.
            const int iProp = pPanel->iGetMode() == kModeTerminal ? 205 : 92;
            std::unordered_map<LONG, int> counts;
            for (JnPnlElem* pKey : pKeys->rkGetChildren()) {
                std::unique_ptr<JnStoreValue> pValue = pKey->ReadValue(iProp);
                const LONG lCode = pValue ? pValue->lGetValue() : -1;
                // A key without a value reads as -1 and isn't counted, so keys not yet given a
                // code don't count as duplicates of each other.
                if (lCode != -1) ++counts[lCode];
            }
            // A code used n times gives n * (n - 1) / 2 messages: none for one key, 1 for two, 3
            // for three.
            for (const auto& [lCode, iCount] : counts)
                for (int i = 0; i < iCount * (iCount - 1) / 2; ++i)
                    if (pkRepoCallbacks()) pkRepoCallbacks()->ErrorLog(kMsgPnlDuplicateKeyCode);
        }
        if (pPanel->iGetMode() == kModeWindows) {
            if (pPanel->fIs(kPropPanelStyle, 1)) {
                JnPnlElem* pClient = pPanel->pkGetElementByType(kTypeClientArea);
                if (pPanel->pkGetElementByType(kTypeRegion) || (pClient && pClient->rkGetChildren().iGetLength() > 0))
                    if (pkRepoCallbacks()) pkRepoCallbacks()->ErrorLog(kMsgPnlMdiNoControls);
            } else if (pPanel->fIs(kPropPanelStyle, 3) || pPanel->fIs(kPropPanelStyle, 5) ||
                       pPanel->fIs(kPropPanelStyle, 6)) {
                if (pPanel->pkGetElementByType(24) || pPanel->pkGetElementByType(32) || pPanel->pkGetElementByType(33))
                    if (pkRepoCallbacks()) pkRepoCallbacks()->ErrorLog(kMsgPnlDialogNoBars);
            }
        }
    }
    JnWinPanel* pView = pkGetView();
    if (!pView) return;
    // Keeps the model elements, since the window elements are created anew below and pointers to
    // the old ones would not survive.
    std::vector<JnPnlElem*> remembered;
    for (JnWinPnlElem* p : rkGetSelection())
        if (p->pkGetElement() && pView->fIsDisplayable(p->pkGetElement())) remembered.push_back(p->pkGetElement());
    // Emptied before the rebuild, so the selection holds no window element that is being replaced.
    pView->SelectOnly(nullptr);
    pView->SetBackground();
    pView->CreateWinElements();
    pView->Redraw();
    for (JnPnlElem* e : remembered)
        if (JnWinPnlElem* p = pView->pkFindWinElement(e)) AddToSelection(p);
    RePaint();
}

// ---- In-place text edits

void JnWinPnlEditCanvas::BeginTextEdit(JnPnlElem* pElem)
{
    // One edit at a time: an edit still open is ended without its text being applied.
    EndTextEdit(0);
    if (!pElem || !pkGetView()) return;
    m_pTextEdit = std::make_unique<JnInPlaceEdit>(pElem, CanvasHandle(), pkGetView());
    // Without a control there is nothing to end later, so a set m_pTextEdit means that an edit
    // control was created.
    if (!m_pTextEdit->hGetEdit()) m_pTextEdit.reset();
}

// Closes the open edit, with or without taking its text, and refreshes the element in both cases.
// Without an open edit it does nothing.
void JnWinPnlEditCanvas::EndTextEdit(int fApply)
{
    // Ending the edit moves the focus, which must not end it a second time.
    static int s_fEnding = 0;
    if (!m_pTextEdit || s_fEnding) return;
    s_fEnding = 1;
    // Taken out of the member first, so that calls arriving during the commit find no open edit.
    std::unique_ptr<JnInPlaceEdit> pTextEdit = std::move(m_pTextEdit);
    JnPnlElem* pElem = pTextEdit->pkGetElement();
    if (fApply) {
        {
            // The inner block ends the step before the editor is marked as changed.
            JnPanelEditStep step(pElem ? pElem->pkGetPanel() : nullptr);
            pTextEdit->Commit();
        }
        if (pTextEdit->fChanged() && m_pEdit) m_pEdit->MarkChanged();
    }
    if (m_pEdit && pElem) {
        if (pElem->eGetType() == kTypePanel)
            m_pEdit->RefreshPalettes();
        else
            m_pEdit->RefreshElement(pElem);
    }
    // The control goes while s_fEnding is still set, because destroying it can move the focus as
    // well.
    pTextEdit.reset();
    s_fEnding = 0;
}

// Return applies the text; Escape and the loss of focus drop it. The result is 1 if the notice
// ended the edit and 0 if it was not for it.
int JnWinPnlEditCanvas::fTextEditNotification(int iNotify, HWND hControl)
{
    if (iNotify != RYEN_RETURN && iNotify != RYEN_ESCAPE && iNotify != RYEN_KILLFOCUS) return 0;
    // A notification of an edit that has ended already must not end the one open now.
    if (!m_pTextEdit || !hControl || m_pTextEdit->hGetEdit() != hControl) return 0;
    EndTextEdit(iNotify == RYEN_RETURN);
    return 1;
}

// ---- Drops from the workbench

namespace {
// The right and bottom edges are outside: in a canvas from 0 to 100, x = 99 is in and x = 100 is
// not.
bool fInCanvas(const Rectangle& r, const Point& pt)
{
    return pt.x() >= r.Left() && pt.x() < r.Right() && pt.y() >= r.Top() && pt.y() < r.Bottom();
}

// Every dragged object is a model object a region holds (a field, an attribute, a view), or a
// query object standing for one.
bool fRegionObjects(JnContainer<JnDragObject>& drags)
{
    if (drags.iGetLength() == 0) return false;
    for (JnDragObject* pDrag : drags) {
        if (!pDrag || (pDrag->iGetType() != 1 && pDrag->iGetType() != 6)) return false;
        for (JnObj* p : pDrag->rctGetData()) {
            // For type 6 the entries are query objects and the object behind them is judged; a
            // null entry has no type and fails the test.
            JnObj* pObj = pDrag->iGetType() == 6 && p ? reinterpret_cast<JnQryObj*>(p)->pobjGetBaseReal() : p;
            JnObjType* pType = pObj ? pObj->pkGetObjType() : nullptr;
            if (pType != pk_TYPE_Field && pType != pk_TYPE_Attribute && pType != pk_TYPE_View) return false;
        }
    }
    return true;
}

// Elements of the layout dragged from the element palette, and those of the first item.
constexpr int kKindPanelElements = 8;
// The entries are panel elements carried as JnObj pointers, so the cast is valid only for drags of
// kKindPanelElements; callers check that first. Items after the first are ignored.
std::vector<JnPnlElem*> FirstElements(JnContainer<JnDragObject>& drags)
{
    std::vector<JnPnlElem*> out;
    JnDragObject* pFirst = drags.iGetLength() > 0 ? *drags.begin() : nullptr;
    if (pFirst)
        for (JnObj* p : pFirst->rctGetData()) out.push_back(reinterpret_cast<JnPnlElem*>(p));
    return out;
}

// The point in the layout's units for the element.
void ToUnits(JnPanel* pPanel, JnPnlElem* pElem, const Point& pt, JnPEChgeCommand& cmd)
{
    JnSvPoint value;
    value.SetPair(pt.x(), pt.y());
    if (pPanel) pPanel->ConvertUnits(pElem, 0, &value);
    cmd.x = value.GetPair().a;
    cmd.y = value.GetPair().b;
    cmd.iFlags |= JnPEChgeCommand::kHasPosition;
    cmd.iKind = 1;
}
} // namespace

// Asks the candidates in turn: the element under the point, the region around it, the current
// panel, then its client area. Nothing is dropped here, and null means that none accepts.
JnPnlElem* JnWinPnlEditCanvas::pkFindDropTarget(const Point& pt, JnContainer<JnDragObject>& drags)
{
    JnPanel* pPanel = m_pEdit ? m_pEdit->pkGetPanel() : nullptr;
    if (!pPanel) return nullptr;
    JnPnlElem* pCurrent = m_pEdit->pkGetCurrentPanel() ? m_pEdit->pkGetCurrentPanel() : pPanel;
    JnPEChgeCommand cmd;
    ToUnits(pPanel, pCurrent, pt, cmd);
    JnPnlDropHandler handler;
    int iResult = JnPnlDropHandler::DR_REFUSED;
    JnPnlElem* pTarget = nullptr;
    if (JnWinPnlElem* pWin = pkFindElementAt(pt, 0)) {
        pTarget = pWin->pkGetElement();
        iResult = handler.SetTarget(pTarget).iCanDrop(&cmd, drags);
        // A region under the point decides for the fields and views it would hold: it takes
        // them when dropped on one of its elements, and its refusal (a field it shows already,
        // a second view) is final, so that the drop is refused where it is aimed.
        JnPnlElem* pRegion = !pTarget                             ? nullptr
                             : pTarget->eGetType() == kTypeRegion ? pTarget
                                                                  : pTarget->pkGetParentOfType(kTypeRegion);
        if (iResult == JnPnlDropHandler::DR_REFUSED && pRegion && fRegionObjects(drags)) {
            if (handler.SetTarget(pRegion).iCanDrop(&cmd, drags) != JnPnlDropHandler::DR_ADD) return nullptr;
            return pRegion;
        }
    }
    if (iResult == JnPnlDropHandler::DR_REFUSED) {
        pTarget = pCurrent;
        iResult = handler.SetTarget(pTarget).iCanDrop(&cmd, drags);
        // The client area is also asked when the panel offers no more than a reference, and its
        // answer replaces the panel's.
        if (iResult == JnPnlDropHandler::DR_REFUSED || iResult == JnPnlDropHandler::DR_REFERENCE)
            if (JnPnlElem* pClient = pCurrent->pkGetElementByType(kTypeClientArea, pCurrent)) {
                pTarget = pClient;
                iResult = handler.SetTarget(pTarget).iCanDrop(&cmd, drags);
            }
    }
    return iResult == JnPnlDropHandler::DR_ADD || iResult == JnPnlDropHandler::DR_REFERENCE ? pTarget : nullptr;
}

void JnWinPnlEditCanvas::PlaceAtDropPoint(JnPnlElem* pRegion, const JnPEChgeCommand& cmd,
                                          JnContainer<JnPnlElem>& created)
{
    // A region adds what it is given without a place (its stacking would place it): what
    // is dropped on it stands at the drop point, each next one a grid step lower.
    LONG x = 0, y = 0;
    // The region's own position, as the new elements are placed relative to it. It counts as (0,0)
    // if it can't be read as a point.
    if (std::unique_ptr<JnStoreValue> pValue = pRegion->ReadValue(kPropPosition))
        if (auto* pPair = dynamic_cast<JnSvPoint*>(pValue.get())) {
            x = pPair->GetPair().a;
            y = pPair->GetPair().b;
        }
    LONG lStep = 0;
    for (JnPnlElem* pElem : created) {
        // Elements that have a position or ended up under another parent are left as they are, and
        // take up no step.
        if (!pElem || pElem->pkGetParent() != pRegion || pElem->ReadValue(kPropPosition)) continue;
        JnSvPoint at;
        // For a region at (100,50), a drop at (130,90) and a grid of 8, the first element gets
        // (30,40) and the second (30,48).
        at.SetPair(cmd.x - x, cmd.y - y + lStep);
        pElem->fSetPropertyValue(kPropPosition, &at, nullptr);
        lStep += m_iGrid;
    }
    // Laid out as a layout read again is, so that what is saved now is what a reopened
    // designer saves.
    if (JnPanel* pPanel = pRegion->pkGetPanel()) {
        pPanel->fSetTemporaryPropertyValue(kPropLeftLabelWidth, -1);
        pPanel->Layout(0, 0);
    }
}

// Goes through the same tests in the same order as DropAt(), so what is shown during the drag
// agrees with what the drop does.
int JnWinPnlEditCanvas::fCanDropAt(const Point& pt, JnContainer<JnDragObject>& drags)
{
    if (!fInCanvas(CanvasRect(), pt)) return 0;
    if (fAllOfKind(kKindPanelElements, drags)) return fCanPlaceElements(FirstElements(drags));
    return pkFindDropTarget(pt, drags) != nullptr;
}

int JnWinPnlEditCanvas::DropAt(const Point& pt, JnContainer<JnDragObject>& drags)
{
    if (!fInCanvas(CanvasRect(), pt)) return 0;
    if (fAllOfKind(kKindPanelElements, drags)) {
        const std::vector<JnPnlElem*> elems = FirstElements(drags);
        return fCanPlaceElements(elems) ? PlaceElements(pt, elems) : 0;
    }
    JnPnlElem* pTarget = pkFindDropTarget(pt, drags);
    JnWinPanel* pView = pkGetView();
    JnPanel* pPanel = m_pEdit ? m_pEdit->pkGetPanel() : nullptr;
    if (!pTarget || !pView || !pPanel) return 0;
    // Only after the target is known: a refused drop leaves the selection as it was. The created
    // elements are selected further down.
    ClearSelection();
    JnPEChgeCommand cmd;
    ToUnits(pPanel, m_pEdit->pkGetCurrentPanel() ? m_pEdit->pkGetCurrentPanel() : pPanel, pt, cmd);
    JnContainer<JnPnlElem> created;
    int fDone = 0;
    {
        // One undo step, opened by the drop itself.
        UserEdit edit(pPanel);
        fDone = JnPnlDropHandler(pTarget).fDrop(&cmd, drags, created);
        if (fDone && pTarget->eGetType() == kTypeRegion) PlaceAtDropPoint(pTarget, cmd, created);
        // Asked inside the block, while the step is still open.
        if (fDone && edit.fRecorded()) m_pEdit->MarkChanged();
    }
    // What the drop itself changed in the model (a region recorded for a variable) belongs to
    // its step: the step stays undoable.
    if (fDone) pPanel->StampUndoList();
    if (!fDone) return 0;
    JnWinPnlElem* pParentWin = pView->pkFindWinElement(pTarget);
    JnWinPnlElem* pLast = nullptr;
    for (JnPnlElem* pElem : created) {
        JnWinPnlElem* pWin = pView->pkFindWinElement(pElem);
        // The drop may concern an element that is on the canvas already; that one is refreshed,
        // and a second window element for it is avoided.
        if (pWin)
            pView->RefreshWinElement(pWin);
        else
            pWin = pView->pkAddWinElement(pElem, pParentWin);
        if (!pWin) continue;
        pWin->Redraw();
        AddToSelection(pWin);
        pLast = pWin;
    }
    // On a report the window elements are rebuilt, so pLast must not be used after this call. The
    // new elements stay selected, since the rebuild restores the selection.
    if (pPanel->eGetDeviceType() == DT_REPORT)
        ValidateAndRefresh();
    else if (pLast && pLast->pkGetElement())
        pLast->pkGetElement()->TestListControlsValuesLimit();
    return 1;
}
