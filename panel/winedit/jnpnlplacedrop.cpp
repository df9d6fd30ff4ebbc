// Elements of the layout dragged from the element palette onto the edit canvas: those not
// shown yet are placed at the drop point, one grid step apart, and all are selected.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/main/jnpnlfiltr.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnlelem.h"
#include "panel/winedit/jnwinpnleditcanvas.h"

#include <algorithm>

namespace {
constexpr int kTypePanel = 2;
constexpr int kTypeRegion = 3;
constexpr int kTypeDefault = 21;
constexpr int kTypeClientArea = 35;
} // namespace

// Elements that are all on the canvas already are accepted at once, as the drop then only selects
// them. A mixed or new set has to pass the tests below element by element, and one failure refuses
// the whole drop.
int JnWinPnlEditCanvas::fCanPlaceElements(const std::vector<JnPnlElem*>& elems) const
{
    JnWinPanel* pView = pkGetView();
    if (!pView || elems.empty()) return 0;
    if (std::all_of(elems.begin(), elems.end(), [pView](JnPnlElem* p) { return p && pView->pkFindWinElement(p); }))
        return 1;
    JnPnlFilterExist exist(-1, 1, 0);
    for (JnPnlElem* p : elems) {
        if (!p || !exist.fIsValid(p) || p->eGetType() == kTypePanel) return 0;
        JnPnlElem* pParent = p->pkGetParent();
        // Apart from regions, only direct children of a client area can be placed.
        if (p->eGetType() != kTypeRegion && !(pParent && pParent->eGetType() == kTypeClientArea)) return 0;
        if (pParent && pParent->eGetType() == kTypeDefault) return 0;
    }
    return 1;
}

int JnWinPnlEditCanvas::PlaceElements(const Point& pt, const std::vector<JnPnlElem*>& elems)
{
    JnWinPanel* pView = pkGetView();
    JnPanel* pPanel = m_pEdit ? m_pEdit->pkGetPanel() : nullptr;
    if (!pView || !pPanel) return 0;
    ClearSelection();
    Point at = pt;
    int fPlaced = 0;
    {
        // One undo step, opened by the drop itself.
        JnPanelEditStep step(pPanel);
        // An element already shown is selected where it stands and uses up no grid step. With a
        // drop at (10, 10) and a grid of 8, the first new element goes to (10, 10) and the next
        // new one to (18, 18).
        for (JnPnlElem* p : elems) {
            JnWinPnlElem* pWin = pView->pkFindWinElement(p);
            if (!pWin) {
                pWin = pView->pkAddWinElement(p, nullptr);
                if (!pWin) continue;
                // The switch is static and so shared by the window elements; it must be on again
                // before the refresh.
                JnWinPnlElem::SetDrawDecorations(0);
                pWin->Move(at.x(), at.y());
                JnWinPnlElem::SetDrawDecorations(1);
                pView->RefreshWinElement(pWin);
                at = Point(at.x() + m_iGrid, at.y() + m_iGrid);
                fPlaced = 1;
            }
            AddToSelection(pWin);
        }
    }
    if (fPlaced && m_pEdit) m_pEdit->MarkChanged();
    RePaint();
    return 1;
}
