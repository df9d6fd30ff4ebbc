/*
 * Keeps a layout's elements and the window elements that draw them in step, and carries the host
 * window's place to and from the panel's properties. Elements enter through pkAddWinElement,
 * singly or from CreateWinElements; Redraw, Refresh and RefreshWinElement then reset them or drop
 * those that may no longer show. Three records hang together: the owned top-level list, the index
 * by element and the hit grid, whose slots are places in that list, so a change of the list must
 * reach the grid before the next hit test. PlaceHost and HostMoved are inverses through the
 * editor's offsets, which keeps a placement by the view from being recorded as a user's move.
 */
#include "panel/win/jnwinpanel.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/main/jnpnlfiltr.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnctrlbin.h"
#include "panel/win/jnwinpnlelem.h"
#include "panel/win/jnwinutils.h"

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rydraw.h"
#include "platform/rygui/rywindow.h"
#include "platform/rysysutil/ryzordermngr.h"
#include "platform/ryutil/ryassert.h"
#include "tables/rypnpids.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {
// Numbers compared with an element's eGetType, except kModeTerminal, which is compared with the
// panel's iGetMode.
constexpr int kTypeRegion = 3;
constexpr int kTypeCustomControl = 100;
constexpr int kTypeClientArea = 35;
constexpr int kModeTerminal = 4;

// Handed to the z-order manager's DrawAll as its callback. repaint() paints at once, where
// update() would only queue the painting.
void RepaintWindow(void* hWnd)
{
    if (hWnd) static_cast<QWidget*>(hWnd)->repaint();
}
} // namespace

// ---- The host.

void JnWinDevEdit::MoveToPanelPosition()
{
    if (m_pView) m_pView->PlaceHost();
}

void JnWinDevEdit::SetCaptionFromPanel()
{
    if (m_pView) m_pView->UpdateCaption();
}

// ---- The view.

JnWinPanel::JnWinPanel(JnPanel* pPanel, Window* pCanvas, JnWinDevEdit* pEditor)
    : m_pPanel(pPanel), m_pCanvas(pCanvas), m_pEditor(pEditor)
{
    if (m_pEditor) m_pEditor->SetView(this);
}

// The canvas holds a bare pointer to the background brush, so the brush is taken off before the
// member that owns it is destroyed, and only if the canvas still has this one. The window elements
// go while the index and the hit maps still exist, because they take themselves out of them. An
// editor that meanwhile shows another view keeps it.
JnWinPanel::~JnWinPanel()
{
    if (m_pCanvas && m_pBackground && m_pCanvas->GetBackground() == m_pBackground.get())
        m_pCanvas->ChangeBackground(nullptr);
    DeleteWinElements();
    if (m_pEditor && m_pEditor->pkGetView() == this) m_pEditor->SetView(nullptr);
}

void JnWinPanel::SetHost(JnWinDevEdit* pHost)
{
    m_pEditor = pHost;
    if (m_pEditor) m_pEditor->SetView(this);
}

void JnWinPanel::SetZOrderMngr(std::unique_ptr<RyZOrderMngr> p) { m_pZOrder = std::move(p); }

// A null answer means that neither the editor nor the view has a panel; the callers test for it.
JnPnlElem* JnWinPanel::pkGetCurrentPanel() const
{
    JnPnlElem* p = m_pEditor ? m_pEditor->pkGetCurrentPanel() : nullptr;
    return p ? p : m_pPanel;
}

Window* JnWinPanel::pkGetHostWindow() const { return m_pEditor ? m_pEditor->pkGetHostWindow() : nullptr; }

// Without a panel a cell of 8 by 16 pixels is assumed, so callers get no zero size.
JnDevPair JnWinPanel::dimGetCellSize() const { return m_pPanel ? m_pPanel->dimGetCellSize() : JnDevPair{8, 16}; }

namespace {
constexpr int kTypeStatusBarElem = 32;
constexpr int kTypeToolBarElem = 33;
} // namespace

// The gate for making a window element and for keeping one: pkAddWinElement, Redraw, Refresh and
// RefreshWinElement all ask it, so a condition added here also removes window elements that
// already stand.
int JnWinPanel::fIsDisplayable(JnPnlElem* pElem) const
{
    if (!pElem) {
        RyAssertFailed("Src\\View\\Pnwin", __LINE__, "pElem");
        return 0;
    }
    if (!pElem->fIsValid() || pElem->fIsDeleted() || pElem->fIsHidden() || pElem->Is16BitOnly()) return 0;
    if (pElem->fIsClass(1) && pElem->fIs(kPropHiddenLabel, 1)) return 0;
    // Tool bars and status bars take no default for their visible flag: without one they show.
    const bool fBar = pElem->eGetType() == kTypeToolBarElem || pElem->eGetType() == kTypeStatusBarElem;
    // A bar passes without a value, but a bar whose stored value is not 1 is refused like any
    // other element.
    if (!pElem->fIs(kPropVisible, 1) && !(fBar && !pElem->ReadValue(kPropVisible))) return 0;
    // The climb ends at the first parent that is not of class 2; what lies above that one has no
    // say. The bars' exception does not hold for parents: each one passed needs the value 1.
    for (JnPnlElem* p = pElem->pkGetParent(); p && p->fIsClass(2); p = p->pkGetParent())
        if (!p->fIs(kPropVisible, 1)) return 0;
    return 1;
}

// ---- The index.

void JnWinPanel::IndexWinElement(JnWinPnlElem* pWinElem)
{
    // Appends without looking for an earlier entry, so one element may have several window
    // elements; pkFindWinElement answers the one indexed first.
    JnPnlElem* pElem = pWinElem ? pWinElem->pkGetElement() : nullptr;
    if (!pElem) return;
    m_index[pElem].push_back(pWinElem);
    // A custom control's class is in use while a window element shows it; the names are kept,
    // as the element may be gone when its window element goes.
    if (pElem->eGetType() == kTypeCustomControl && m_pPanel) {
        CustomUse use{pElem->ReadText(kPropClassFile), pElem->ReadText(kPropClassName)};
        m_pPanel->UseCustomClass(use.strFile.c_str(), use.strClass.c_str());
        m_customUses.emplace(pWinElem, std::move(use));
    }
}

// The element's pointer serves here as a key and is not followed, so this works after the element
// itself is gone. The class use is released before the index is searched, so a missing index entry
// does not keep the class in use.
void JnWinPanel::UnindexWinElement(JnWinPnlElem* pWinElem)
{
    if (!pWinElem) return;
    // A top-level window element that goes takes its slot of the hit grid with it.
    if (m_hitSlots.count(pWinElem)) HitListChanged();
    if (auto use = m_customUses.find(pWinElem); use != m_customUses.end()) {
        if (m_pPanel) m_pPanel->ReleaseCustomClass(use->second.strFile.c_str(), use->second.strClass.c_str());
        m_customUses.erase(use);
    }
    auto it = m_index.find(pWinElem->pkGetElement());
    if (it == m_index.end()) return;
    std::vector<JnWinPnlElem*>& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), pWinElem), v.end());
    // Empty lists are dropped so that iGetIndexedCount counts just the elements that have a window
    // element.
    if (v.empty()) m_index.erase(it);
}

JnWinPnlElem* JnWinPanel::pkFindWinElement(JnPnlElem* pElem) const
{
    if (!pElem) return nullptr;
    auto it = m_index.find(pElem);
    return it == m_index.end() || it->second.empty() ? nullptr : it->second.front();
}

// Looks two levels deep: a control window belonging to a grandchild of a top-level window element
// is not found.
JnWinPnlElem* JnWinPanel::pkFindWinElementByWindow(HWND hWnd) const
{
    if (!hWnd) return nullptr;
    for (JnWinPnlElem* p : m_elems) {
        if (p->GetHwnd() == hWnd) return p;
        for (JnWinPnlElem* pChild : p->rkGetChildren())
            if (pChild->GetHwnd() == hWnd) return pChild;
    }
    return nullptr;
}

// Of three elements with two found the answer is 2. An empty list gives 0 and not 1, because the
// test for none comes first.
int JnWinPanel::iHasWinElements(const std::vector<JnPnlElem*>& elems) const
{
    size_t n = 0;
    for (JnPnlElem* p : elems)
        if (pkFindWinElement(p)) ++n;
    return n == 0 ? 0 : n == elems.size() ? 1 : 2;
}

int JnWinPanel::fHasDisplayedElement(int eType) const
{
    JnPnlElem* pPanel = pkGetCurrentPanel();
    if (!pPanel) return 0;
    JnPnlElem* pElem = pPanel->pkGetElementByType(static_cast<PElemType>(eType));
    JnPnlFilterDisplay filter(-1, 1, 1);
    return pElem && filter.fIsValid(pElem);
}

int JnWinPanel::iGetStatusBarHeight() const
{
    QWidget* pBar = m_pStatusWnd ? m_pStatusWnd->Handle() : nullptr;
    if (!pBar || !fHasDisplayedElement(32)) return 0;
    // Until the bar is on screen its height may not be laid out yet, so the size hint stands in.
    // Qt also reports a bar as not visible while a window around it is hidden.
    return pBar->isVisible() && pBar->height() > 0 ? pBar->height() : pBar->sizeHint().height();
}

void JnWinPanel::StackControlWindowUnder(void* hWnd, void* hAbove)
{
    if (!hWnd || !hAbove) return;
    // The canvas's control windows stand in bins (see JnCtrlBin).
    JnCtrlBin::StackUnder(static_cast<QWidget*>(hWnd), static_cast<QWidget*>(hAbove));
}

// Both functions are static, so the manager can call them without a view.
std::unique_ptr<RyZOrderMngr> JnWinPanel::pkMakeZOrderMngr()
{
    return std::make_unique<RyZOrderMngr>(RaiseControlWindow, StackControlWindowUnder);
}

void JnWinPanel::RaiseControlWindow(void* hWnd)
{
    if (!hWnd) return;
    JnCtrlBin::Raise(static_cast<QWidget*>(hWnd));
}

// ---- Window elements.

JnWinPnlElem* JnWinPanel::pkAddWinElement(JnPnlElem* pElem, JnWinPnlElem* pRegion)
{
    if (!pElem) return nullptr;
    // Adding is repeatable: an element already shown gives back its window element, so the
    // overlapping passes of CreateWinElements make no duplicates.
    if (JnWinPnlElem* p = pkFindWinElement(pElem)) return p;
    // While this flag is on, a resize of the editor's window opens no undo step, so making window
    // elements is not recorded as an edit.
    if (m_pEditor) m_pEditor->SetDisplayFlag(JnWinDevEdit::DF_REFRESHING, 1);
    JnWinPnlElem* pWinElem = nullptr;
    JnPnlFilterDisplay filter(2, 1, 1);
    // An element no redraw would keep gets no window element to begin with.
    if (filter.fIsValid(pElem) && fIsDisplayable(pElem)) {
        // Under a region the window element is not made here: the region rebuilds itself and the
        // element is then looked up in its tree. It belongs to the region and does not enter the
        // top-level list; the answer is null when the region has not taken it in.
        if (pRegion) {
            pRegion->Reset();
            pWinElem = pRegion->pkFindById(pElem);
        } else if (JnPnlDevice* pDevice = pElem->pkGetPanel() ? pElem->pkGetPanel()->pkGetDevice() : nullptr) {
            pWinElem = pDevice->pkCreateWinElement(this, m_pCanvas, pElem, nullptr);
            if (pWinElem) {
                // Listed before its tree is built, so the view already owns it while CreateTree
                // runs.
                m_elems.push_back(pWinElem);
                HitListChanged();
                pWinElem->CreateTree();
                pElem->TestListControlsValuesLimit();
            }
        }
    }
    if (m_pEditor) m_pEditor->SetDisplayFlag(JnWinDevEdit::DF_REFRESHING, 0);
    return pWinElem;
}

// The passes go from regions to controls, then to other shown elements, then to tool bars, and
// this becomes the order of the top-level list. With a client area present the controls are
// gathered from it alone, otherwise from the whole panel.
int JnWinPanel::CreateWinElements()
{
    // Made afresh: window elements of an earlier pass would hide elements added since.
    DeleteWinElements();
    JnPnlElem* pPanel = pkGetCurrentPanel();
    if (!pPanel) return 1;
    JnContainer<JnPnlElem> regions;
    JnPnlFilterType regionFilter(kTypeRegion);
    pPanel->iGetCtElementDeep(regions, &regionFilter);
    for (JnPnlElem* p : regions) pkAddWinElement(p, nullptr);
    JnPnlElem* pArea = pPanel->pkGetElementByType(static_cast<PElemType>(kTypeClientArea));
    JnContainer<JnPnlElem> controls;
    JnPnlFilterClass classFilter(1);
    (pArea ? pArea : pPanel)->iGetCtElementDeep(controls, &classFilter);
    for (JnPnlElem* p : controls) pkAddWinElement(p, nullptr);
    // The other shown elements standing on the panel itself or in its client area (static
    // texts, lists of any style, the controls made for objects dropped there): without a window
    // element they could not be seen or picked.
    for (JnPnlElem* pHolder : {pPanel, pArea})
        if (pHolder)
            for (JnPnlElem* p : pHolder->rkGetChildren())
                if (p->fIsClass(2) && fIsDisplayable(p)) pkAddWinElement(p, nullptr);
    // The panel's tool bars, which stand at the top of the window.
    for (JnPnlElem* p : pPanel->rkGetChildren())
        if (p->eGetType() == kTypeToolBarElem && fIsDisplayable(p)) pkAddWinElement(p, nullptr);
    return 1;
}

void JnWinPanel::UpdateWinElements()
{
    for (JnWinPnlElem* p : m_elems) p->Redraw();
}

// Works in a fixed order: canvas erased, top layer drawn, regions moved to the front, elements
// dropped or reset, refresh layer drawn last over the result.
void JnWinPanel::Redraw()
{
    if (m_pCanvas) m_pCanvas->CanvasErase();
    if (m_pZOrder) m_pZOrder->DrawAll(RyZOrderMngr::LAYER_TOP, RepaintWindow);
    const auto fRegion = [](JnWinPnlElem* p) { return p->iGetElementType() == kTypeRegion; };
    // Tested first so that an ordered list leaves the hit grid valid. The stable form keeps the
    // order within both groups: text, region A, button, region B becomes region A, region B, text,
    // button.
    if (!std::is_partitioned(m_elems.begin(), m_elems.end(), fRegion)) {
        std::stable_partition(m_elems.begin(), m_elems.end(), fRegion);
        HitListChanged();
    }
    const bool fAlwaysRegions =
        m_pPanel && (m_pPanel->iGetMode() == kModeTerminal || m_pPanel->eGetDeviceType() == DT_REPORT);
    // Window elements deleted here take themselves out of the index; the list is walked by a
    // copy so that a deletion does not disturb it.
    const std::vector<JnWinPnlElem*> elems = m_elems;
    std::vector<JnWinPnlElem*> kept;
    kept.reserve(elems.size());
    for (JnWinPnlElem* p : elems) {
        JnPnlElem* pElem = p->pkGetElement();
        // Besides elements that may not show, those standing inside an element of class 2 lose
        // their top-level window element here.
        if (!fIsDisplayable(pElem) || pElem->pkGetParentOfClass(2)) {
            delete p;
            continue;
        }
        kept.push_back(p);
        if (p->fNeedsRefresh() || (fAlwaysRegions && p->iGetElementType() == kTypeRegion)) p->Reset();
    }
    // The list can only have become shorter. The grid learns of it through UnindexWinElement or
    // through its slot count, so nothing is marked here.
    m_elems = std::move(kept);
    if (m_pCanvas && m_pCanvas->CanvasHandle()) m_pCanvas->CanvasHandle()->update();
    if (m_pZOrder) m_pZOrder->DrawAll(RyZOrderMngr::LAYER_REFRESH, RepaintWindow);
}

// Answers 1 also when the window element was deleted because its element may no longer show: the
// caller must not use the pointer afterwards without looking it up again.
int JnWinPanel::RefreshWinElement(JnWinPnlElem* pWinElem)
{
    if (!pWinElem) {
        RyAssertFailed("Src\\View\\Pnwin", __LINE__, "pWinElem");
        return 0;
    }
    if (!fIsDisplayable(pWinElem->pkGetElement())) {
        DeleteWinElement(pWinElem);
        return 1;
    }
    // A child may move its parent's layout. If the parent changed, its Reset takes the place of
    // the child's own.
    if (JnWinPnlElem* pParent = pWinElem->pkGetParent()) {
        pParent->RepositionChain();
        if (pParent->fChanged()) {
            pParent->Reset();
            return 1;
        }
    }
    pWinElem->Reset();
    return 1;
}

// Detaches without deleting; the caller then owns the window element. The index and the use of a
// custom class stay as they are until UnindexWinElement is called.
void JnWinPanel::RemoveWinElement(JnWinPnlElem* pWinElem)
{
    if (!pWinElem) {
        RyAssertFailed("Src\\View\\Pnwin", __LINE__, "pWinElem");
        return;
    }
    if (m_pZOrder && pWinElem->GetHwnd()) m_pZOrder->fRemove(pWinElem->GetHwnd());
    if (JnWinPnlElem* pParent = pWinElem->pkGetParent()) {
        pParent->fRemoveChild(pWinElem);
        pParent->Reset();
    } else {
        m_elems.erase(std::remove(m_elems.begin(), m_elems.end(), pWinElem), m_elems.end());
        HitListChanged();
    }
    RemoveFromSelection(pWinElem);
    if (m_pZOrder) m_pZOrder->DrawAll(RyZOrderMngr::LAYER_REFRESH, RepaintWindow);
}

// Detached first, so that the parent's Reset and the drawing of the z-order no longer meet it when
// it is freed.
void JnWinPanel::DeleteWinElement(JnWinPnlElem* pWinElem)
{
    if (!pWinElem) return;
    RemoveWinElement(pWinElem);
    delete pWinElem;
}

void JnWinPanel::DeleteWinElements()
{
    // Selection and list are emptied before the first deletion, so a window element that calls
    // back while it goes finds neither itself nor its neighbours there.
    m_selection.clear();
    const std::vector<JnWinPnlElem*> elems = std::move(m_elems);
    m_elems.clear();
    HitListChanged();
    for (JnWinPnlElem* p : elems) delete p;
}

void JnWinPanel::MoveWinElements()
{
    for (JnWinPnlElem* p : m_elems) p->RefreshTree();
}

// The last branch covers an element that has just become visible: it had no window element and
// gets one now. The opposite change goes through RefreshWinElement, which deletes the window
// element of an element turned invisible.
int JnWinPanel::ElementPropertyChanged(JnPnlElem* pElem)
{
    if (!pElem) return 0;
    if (pElem == pkGetCurrentPanel()) {
        if (m_pEditor) m_pEditor->MoveToPanelPosition();
        if (m_pCanvas && m_pCanvas->CanvasHandle()) m_pCanvas->CanvasHandle()->update();
    } else if (JnWinPnlElem* p = pkFindWinElement(pElem)) {
        RefreshWinElement(p);
    } else {
        pkAddWinElement(pElem, nullptr);
    }
    return 1;
}

// ---- The host's look and place.

Brush* JnWinPanel::SetBackground()
{
    if (!m_pCanvas || !m_pPanel) return nullptr;
    COLORREF colour = 0;
    m_pPanel->fGetColour(colour);
    // The old brush is kept alive until the canvas has taken the new one, and is freed on return.
    std::unique_ptr<Brush> pOld = std::move(m_pBackground);
    m_pBackground = std::make_unique<Brush>(Color(colour));
    Brush* pPrevious = m_pCanvas->ChangeBackground(m_pBackground.get());
    // The view's own old brush is about to be freed, so null is answered in its place; a brush
    // that was set by someone else is handed back.
    if (pPrevious == pOld.get()) pPrevious = nullptr;
    return pPrevious;
}

void JnWinPanel::SetCanvasStyle()
{
    if (m_pCanvas) m_pCanvas->SetStyle(WS_CLIPCHILDREN | WS_CAPTION, 0);
}

void JnWinPanel::Show()
{
    UpdateHostStyle();
    PlaceHost();
    if (m_pCanvas && m_pCanvas->CanvasHandle()) m_pCanvas->CanvasHandle()->update();
}

void JnWinPanel::PlaceHost()
{
    Window* pHost = pkGetHostWindow();
    if (!pHost) return;
    // These zeros stand when a property cannot be read, as fReadPanelPixels then leaves its
    // arguments alone; a zero size leads to the two-thirds rule below.
    int x = 0, y = 0, cx = 0, cy = 0;
    fReadPanelPixels(kPropPosition, x, y);
    fReadPanelPixels(kPropSize, cx, cy);
    // A layout that has no size yet shows at two thirds of the designer's area.
    const Dimension parent = dimGetHostParentSize();
    // The division comes first and drops the remainder: a parent 1000 wide gives 333 * 2 = 666.
    if (cx <= 0) cx = parent.Width() / 3 * 2;
    if (cy <= 0) cy = parent.Height() / 3 * 2;
    // x adds its offset and y subtracts its own. With offsets (5, 3) a panel at (10, 20) puts the
    // host at (15, 17), and HostMoved gets (10, 20) back. A change of sign here must be made there
    // too.
    x += m_pEditor->iGetOffsetX();
    y -= m_pEditor->iGetOffsetY();
    // A report's host gets this fixed height whatever size its panel stores.
    if (m_pPanel && m_pPanel->eGetDeviceType() == DT_REPORT) cy = 30000;
    pHost->ChangePosition(Point(x, y));
    pHost->ChangeSize(Dimension(cx, cy));
    m_pEditor->SetCaptionFromPanel();
}

void JnWinPanel::HostMoved()
{
    Window* pHost = pkGetHostWindow();
    // While the editor loads or is busy, moves are not the developer's and must not reach the
    // panel's properties.
    if (!pHost || m_pEditor->fIsLoading() || m_pEditor->fIsBusy()) return;
    const Point pos = ptGetHostPosition();
    int x = 0, y = 0;
    // Only a real move is written: the host placed where the panel says records nothing.
    if (fReadPanelPixels(kPropPosition, x, y) && x == pos.x() - m_pEditor->iGetOffsetX() &&
        y == pos.y() + m_pEditor->iGetOffsetY())
        return;
    // Also reached when the panel has no readable position, which then gets its first one.
    SetPanelPixels(kPropPosition, pos.x() - m_pEditor->iGetOffsetX(), pos.y() + m_pEditor->iGetOffsetY());
    m_pEditor->LayoutChanged();
}

void JnWinPanel::ResetScroll()
{
    m_iScrollX = 0;
    m_iScrollY = 0;
    Resized(nullptr);
}

// On 0 the arguments keep their values, and PlaceHost relies on that. A value that is missing or
// not of the pair kind counts as none.
int JnWinPanel::fReadPanelPixels(int iPropId, int& a, int& b) const
{
    JnPnlElem* pPanel = pkGetCurrentPanel();
    if (!pPanel) return 0;
    std::unique_ptr<JnStoreValue> pValue = pPanel->ReadValue(iPropId);
    auto* pPair = dynamic_cast<JnSvPoint*>(pValue.get());
    if (!pPair) return 0;
    // The second argument gives the direction: 1 from the panel's units to pixels, 0 back again as
    // in SetPanelPixels.
    if (m_pPanel) m_pPanel->ConvertUnits(pPanel, 1, pPair);
    a = static_cast<int>(pPair->GetPair().a);
    b = static_cast<int>(pPair->GetPair().b);
    return 1;
}

void JnWinPanel::SetPanelPixels(int iPropId, int a, int b)
{
    JnPnlElem* pPanel = pkGetCurrentPanel();
    if (!pPanel) return;
    // Property 0 is stored as a point, any other as a size; the value's type has to suit the
    // property.
    std::unique_ptr<JnSvPoint> pValue(iPropId == 0 ? new JnSvPoint : new JnSvSize);
    pValue->SetPair(a, b);
    if (m_pPanel) m_pPanel->ConvertUnits(pPanel, 0, pValue.get());
    JnPanel* pRoot = pPanel->pkGetPanel();
    // A step is opened only when the root is not recording already; within a running record the
    // change joins it, and the step is then left for its opener to end.
    const bool fStep = pRoot && !pRoot->fIsRecording();
    if (fStep) pRoot->fBeginUndoStep();
    pPanel->fUISetPropertyValue(iPropId, pValue.get());
    if (fStep) pRoot->EndUndoStep();
}

// Tries the host's parent window, then its parent widget, then the primary screen, and last a
// fixed size, so PlaceHost has an area to take two thirds of.
Dimension JnWinPanel::dimGetHostParentSize() const
{
    Window* pHost = pkGetHostWindow();
    if (pHost && pHost->Parent()) {
        const Rectangle r = pHost->Parent()->CanvasRect();
        return Dimension(r.Width(), r.Height());
    }
    // A top-level widget may have a parent widget too, as dialogs do, but is not placed inside it;
    // isWindow() keeps such hosts for the screen's case.
    if (pHost && pHost->Handle() && pHost->Handle()->parentWidget() && !pHost->Handle()->isWindow()) {
        QWidget* pParent = pHost->Handle()->parentWidget();
        return Dimension(pParent->width(), pParent->height());
    }
    if (QScreen* pScreen = QGuiApplication::primaryScreen()) {
        const QRect r = pScreen->availableGeometry();
        return Dimension(r.width(), r.height());
    }
    return Dimension(1024, 768);
}

Point JnWinPanel::ptGetHostPosition() const
{
    Window* pHost = pkGetHostWindow();
    return pHost ? pHost->GetPosition() : Point();
}

// ---- Hit tests, selection and the refresh of the trees.

void JnWinPanel::FileForHits(int32_t iSlot)
{
    JnWinPnlElem* p = m_elems[static_cast<size_t>(iSlot)];
    // A container hits where its children do, a region where its marker or its band is:
    // tested at every point, as an element whose hit area is its own box is not.
    if (!p->rkGetChildren().empty() || p->iGetElementType() == kTypeRegion) {
        m_hitGrid.PlaceEverywhere(iSlot);
        return;
    }
    // The box is read once, at filing. If it changes later the grid is out of date until
    // HitAreaChanged reports it.
    Rectangle box;
    p->GetHitRect(&box);
    m_hitGrid.Place(iSlot, box);
}

void JnWinPanel::UpdateHitGrid()
{
    // Comparing the counts catches a list that grew or shrank unannounced, but not a reordering,
    // which needs HitListChanged.
    if (m_fHitStale || m_hitGrid.iGetSlots() != static_cast<int32_t>(m_elems.size())) {
        m_hitGrid.Reset(static_cast<int32_t>(m_elems.size()));
        m_hitSlots.clear();
        for (size_t i = 0; i < m_elems.size(); ++i) {
            m_hitSlots[m_elems[i]] = static_cast<int32_t>(i);
            FileForHits(static_cast<int32_t>(i));
        }
        m_hitMoved.clear();
        m_fHitStale = false;
        return;
    }
    // Looked up by address before use, so a window element that is no longer in the list is passed
    // over.
    for (JnWinPnlElem* p : m_hitMoved)
        if (auto it = m_hitSlots.find(p); it != m_hitSlots.end()) FileForHits(it->second);
    m_hitMoved.clear();
}

void JnWinPanel::HitAreaChanged(JnWinPnlElem* pTop)
{
    // A stale grid is filed whole before the next hit test, so single changes need no note.
    if (m_fHitStale || !pTop) return;
    // Only repeats in a row are dropped: A, A, B, A is kept as A, B, A, and filing A twice gives
    // the same result. This saves a search during a drag.
    if (!m_hitMoved.empty() && m_hitMoved.back() == pTop) return;
    // With three slots, the fourth entry turns the grid stale, which also bounds this list.
    m_hitMoved.push_back(pTop);
    // Filing them all again costs no more than a grid made afresh.
    if (m_hitMoved.size() > static_cast<size_t>(m_hitGrid.iGetSlots())) HitListChanged();
}

JnWinPnlElem* JnWinPanel::pkHitTest(int x, int y, int fDeep)
{
    // Only the elements under the point are put in hit-test order, the first taking the hit,
    // and only those the grid files under the point are asked: a walk over all of them at
    // every press made a press on a large layout cost its size.
    UpdateHitGrid();
    std::vector<int32_t> candidates;
    m_hitGrid.Candidates(Point(x, y), candidates);
    std::vector<JnWinPnlElem*> hits;
    for (int32_t iSlot : candidates) {
        JnWinPnlElem* p = m_elems[static_cast<size_t>(iSlot)];
        // An element without children hits where its own rectangle does, in either order.
        const bool fHit = p->rkGetChildren().empty() ? p->fHitTest(x, y) != 0 : p->pkHitTest(x, y, fDeep) != nullptr;
        if (fHit) hits.push_back(p);
    }
    SortWinElems(hits, iCompareWinElemAreaFlags);
    // The first pass only told who is hit; the foremost is asked again so that its own tree picks
    // the window element to answer, as deep as fDeep asks.
    return hits.empty() ? nullptr : hits.front()->pkHitTest(x, y, fDeep);
}

// A window element that is already selected is first deselected with the others and then selected
// again. Null just clears the selection.
void JnWinPanel::SelectOnly(JnWinPnlElem* pElem)
{
    const std::vector<JnWinPnlElem*> old = std::move(m_selection);
    m_selection.clear();
    for (JnWinPnlElem* p : old) {
        p->Deselect();
        p->EraseSelection();
        p->UpdateSelection();
    }
    if (!pElem) return;
    pElem->Select();
    m_selection.push_back(pElem);
    pElem->UpdateSelection();
}

void JnWinPanel::RemoveFromSelection(JnWinPnlElem* pElem)
{
    m_selection.erase(std::remove(m_selection.begin(), m_selection.end(), pElem), m_selection.end());
}

void JnWinPanel::AppendToSelection(JnWinPnlElem* pElem)
{
    if (pElem && std::find(m_selection.begin(), m_selection.end(), pElem) == m_selection.end())
        m_selection.push_back(pElem);
}

// Works on the direct children of the view's own panel, not on the host's current panel: a
// top-level window element for anything deeper is deleted here.
void JnWinPanel::Refresh()
{
    if (!m_pPanel) return;
    // Compared by address first: an element deleted meanwhile is no longer a child.
    std::unordered_set<JnPnlElem*> children;
    for (JnPnlElem* p : m_pPanel->rkGetChildren()) children.insert(p);
    std::vector<JnWinPnlElem*> kept;
    std::unordered_set<JnPnlElem*> shown;
    const std::vector<JnWinPnlElem*> elems = std::move(m_elems);
    m_elems.clear();
    for (JnWinPnlElem* p : elems) {
        JnPnlElem* pElem = p->pkGetElement();
        // The order matters: fIsDisplayable follows the pointer, so it may be asked only after the
        // address was found among the children.
        if (!children.count(pElem) || !fIsDisplayable(pElem)) {
            delete p;
            continue;
        }
        kept.push_back(p);
        shown.insert(pElem);
        if (p->fNeedsRefresh()) p->Reset();
    }
    m_elems = std::move(kept);
    for (JnPnlElem* pElem : m_pPanel->rkGetChildren()) {
        // Elements kept above are skipped, so the loop adds just the missing ones. They join at
        // the end of the list; a later Redraw brings regions to the front.
        if (shown.count(pElem) || !pElem->fIsClass(2) || !fIsDisplayable(pElem)) continue;
        JnWinPnlElem* p = m_pPanel->pkGetDevice()->pkCreateWinElement(this, m_pCanvas, pElem, nullptr);
        if (!p) continue;
        m_elems.push_back(p);
        HitListChanged();
        p->CreateTree();
    }
}
