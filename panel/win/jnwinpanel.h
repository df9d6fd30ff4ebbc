// The least forms of the designer's view of a layout and of its device editor window: what
// the window elements ask of them. The views and the designer complete them in place.
#pragma once

#include "panel/win/jnpnldevice.h"

#include <memory>
#include <vector>

class JnPanel;
class JnPnlElem;
class JnWinPnlElem;
class RyZOrderMngr;
class Window;

// The device editor window's display options.
class JnWinDevEdit {
public:
    enum : int {
        DF_SHOW_REGIONS = 1,
        DF_SHOW_BORDERS = 2,
        DF_MONOCHROME = 4,
        DF_MONOCHROME_CHANGED = 16,
        DF_REFRESHING = 256,
    };
    int iGetDisplayFlags() const { return m_iFlags; }
    void SetDisplayFlags(int iFlags) { m_iFlags = iFlags; }
    int fGetDisplayFlag(int iBit) const { return (m_iFlags & iBit) != 0; }
    void SetDisplayFlag(int iBit, int fOn) { m_iFlags = fOn ? (m_iFlags | iBit) : (m_iFlags & ~iBit); }

private:
    int m_iFlags = 0;
};

// A view of a layout in a canvas window: its top-level window elements (owned), its z-order
// manager of the control windows, its device editor (not owned).
class JnWinPanel {
public:
    JnWinPanel(JnPanel* pPanel, Window* pCanvas, JnWinDevEdit* pEditor);
    JnWinPanel(const JnWinPanel&) = delete;
    JnWinPanel& operator=(const JnWinPanel&) = delete;
    ~JnWinPanel();

    JnPanel* pkGetPanel() const { return m_pPanel; }
    Window* pkGetCanvas() const { return m_pCanvas; }
    JnWinDevEdit* pkGetDevEdit() const { return m_pEditor; }
    RyZOrderMngr* pkGetZOrderMngr() const { return m_pZOrder.get(); }
    // Takes the manager; null for none.
    void SetZOrderMngr(std::unique_ptr<RyZOrderMngr> p);
    // The character cell of the layout in pixels.
    JnDevPair dimGetCellSize() const;

    // Valid, not deleted, not hidden (class 1 with property 103 at 1), not 16-bit only, and
    // visible: property 32 at 1 on the element and on each enclosing element of class 2.
    int fIsDisplayable(JnPnlElem* pElem) const;

    // A window element through the panel's device for each displayable top-level element
    // (a direct child of the panel), each with its tree created; the old ones go first.
    void CreateWinElements();
    const std::vector<JnWinPnlElem*>& rkGetWinElements() const { return m_elems; }
    // The first answer of the top-level window elements' hit tests, in hit-test order.
    JnWinPnlElem* pkHitTest(int x, int y, int fDeep);
    // The window elements selected, in the order they were selected.
    const std::vector<JnWinPnlElem*>& rkGetSelection() const { return m_selection; }
    // Makes the window element the only one selected (none for null).
    void SelectOnly(JnWinPnlElem* pElem);
    // A window element that goes leaves the selection.
    void RemoveFromSelection(JnWinPnlElem* pElem);
    // Each top-level window element's tree with its element again: elements gone or hidden
    // lose their window elements, new ones gain them.
    void Refresh();

private:
    void DeleteWinElements();

    JnPanel* m_pPanel;
    Window* m_pCanvas;
    JnWinDevEdit* m_pEditor;
    std::unique_ptr<RyZOrderMngr> m_pZOrder;
    std::vector<JnWinPnlElem*> m_elems;
    std::vector<JnWinPnlElem*> m_selection;
};
