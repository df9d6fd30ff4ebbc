#include "panel/win/jnwinpanel.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/win/jnwinpnlelem.h"
#include "panel/win/jnwinutils.h"

#include "platform/rysysutil/ryzordermngr.h"
#include "platform/ryutil/ryassert.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

JnWinPanel::JnWinPanel(JnPanel* pPanel, Window* pCanvas, JnWinDevEdit* pEditor)
    : m_pPanel(pPanel), m_pCanvas(pCanvas), m_pEditor(pEditor)
{
}

JnWinPanel::~JnWinPanel() { DeleteWinElements(); }

void JnWinPanel::SetZOrderMngr(std::unique_ptr<RyZOrderMngr> p) { m_pZOrder = std::move(p); }

JnDevPair JnWinPanel::dimGetCellSize() const { return m_pPanel ? m_pPanel->dimGetCellSize() : JnDevPair{8, 16}; }

int JnWinPanel::fIsDisplayable(JnPnlElem* pElem) const
{
    if (!pElem) {
        RyAssertFailed("Src\\View\\Pnwin", __LINE__, "pElem");
        return 0;
    }
    if (!pElem->fIsValid() || pElem->fIsDeleted() || pElem->fIsHidden() || pElem->Is16BitOnly()) return 0;
    if (pElem->fIsClass(1) && pElem->fIs(103, 1)) return 0;
    if (!pElem->fIs(32, 1)) return 0;
    for (JnPnlElem* p = pElem->pkGetParent(); p && p->fIsClass(2); p = p->pkGetParent())
        if (!p->fIs(32, 1)) return 0;
    return 1;
}

void JnWinPanel::DeleteWinElements()
{
    m_selection.clear();
    for (JnWinPnlElem* p : m_elems) delete p;
    m_elems.clear();
}

void JnWinPanel::CreateWinElements()
{
    DeleteWinElements();
    if (!m_pPanel || !m_pPanel->pkGetDevice()) return;
    for (JnPnlElem* pElem : m_pPanel->rkGetChildren()) {
        if (!pElem->fIsClass(2) || !fIsDisplayable(pElem)) continue;
        JnWinPnlElem* p = m_pPanel->pkGetDevice()->pkCreateWinElement(this, m_pCanvas, pElem, nullptr);
        if (!p) continue;
        m_elems.push_back(p);
        p->CreateTree();
    }
}

JnWinPnlElem* JnWinPanel::pkHitTest(int x, int y, int fDeep)
{
    SortWinElems(m_elems, iCompareWinElemAreaFlags);
    for (JnWinPnlElem* p : m_elems)
        if (JnWinPnlElem* pHit = p->pkHitTest(x, y, fDeep)) return pHit;
    return nullptr;
}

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

void JnWinPanel::Refresh()
{
    if (!m_pPanel) return;
    // Compared by address first: an element deleted meanwhile is no longer a child.
    std::unordered_set<JnPnlElem*> children;
    for (JnPnlElem* p : m_pPanel->rkGetChildren()) children.insert(p);
    std::vector<JnWinPnlElem*> kept;
    std::unordered_set<JnPnlElem*> shown;
    for (JnWinPnlElem* p : m_elems) {
        JnPnlElem* pElem = p->pkGetElement();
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
        if (shown.count(pElem) || !pElem->fIsClass(2) || !fIsDisplayable(pElem)) continue;
        JnWinPnlElem* p = m_pPanel->pkGetDevice()->pkCreateWinElement(this, m_pCanvas, pElem, nullptr);
        if (!p) continue;
        m_elems.push_back(p);
        p->CreateTree();
    }
}
