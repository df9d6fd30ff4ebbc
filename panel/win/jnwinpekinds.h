// The kinds of window element of a Windows panel or page: static texts (and the elements
// drawn like them: fields, buttons, lists, pictures), regions with their marker or, for a
// subfile region, a grid with one column per innermost field, tool bars and the placeholder
// of a custom control. Each keeps the base's order of virtual operations.
#pragma once

#include "panel/win/jnwinpnlelem.h"

#include <vector>

struct RyGridFieldDef;

// Makes its children's window elements as it is made.
class JnWinPEStaticText : public JnWinPnlElem {
public:
    JnWinPEStaticText(JnWinPanel* pView, JnWinPnlElem* pParent, Window* pWindow, JnPnlElem* pElem, int fTerminal);
};

// Never resizable; makes its children's window elements as it is made.
class JnWinPEFixedSize : public JnWinPnlElem {
public:
    JnWinPEFixedSize(JnWinPanel* pView, JnWinPnlElem* pParent, Window* pWindow, JnPnlElem* pElem, int fTerminal);
    int fCanResize(int) override { return 0; }
};

class JnWinPERegion : public JnWinPnlElem {
public:
    // A grid column: the field it shows and the grid's definition of it (owned).
    struct Column {
        JnPnlElem* pField;
        RyGridFieldDef* pDef;
    };
    JnWinPERegion(JnWinPanel* pView, JnWinPnlElem* pParent, Window* pWindow, JnPnlElem* pElem, int fTerminal);
    ~JnWinPERegion() override;

    // A subfile region shows its fields as grid columns, not as window elements.
    void SyncChildren() override;
    // A subfile region: the field of the n-th column, from 1.
    JnPnlElem* pkGetChildElement(int n) override;
    int fNeedsRefresh() override;
    // A subfile region: the grid's column count.
    int iGetChildCount() override;
    // A subfile region makes its grid; any other its control and its marker (bitmap 1675).
    void Create(int x, int y, int cx, int cy) override;
    // With a marker, while regions are shown or it or an element in it is selected.
    int fShowsMarker() override;
    int fCanSelect() override { return 1; }
    int fCanResize(int iHandle) override;
    void GetNaturalSize(Dimension* pSize) override;
    // A region without a size (not a subfile region) takes its natural size.
    void GetSize(Dimension* pSize) override;
    // A subfile region reads a grid setting back: 46 the columns' widths, 97 their order,
    // 47 the header's height, 98 the rows' height; each stored only where it differs.
    int fUpdateProperty(int iPropId) override;
    void ChildSelected() override;
    void ChildDeselected() override;

    const std::vector<Column>& rkGetColumns() const { return m_columns; }

private:
    // The size read from property 1; -1 by -1 without one.
    Dimension dimGetStoredSize();
    void ClearColumns();
    void CreateGrid(int x, int y, int cx, int cy);
    void MakeColumns();

    std::vector<Column> m_columns;
    int m_nColumns = 0;
};

// A tool bar of its buttons, always 300 by 27 at the canvas's top-left; never selected.
class JnWinPEToolBar : public JnWinPnlElem {
public:
    JnWinPEToolBar(JnWinPanel* pView, JnWinPnlElem* pParent, Window* pWindow, JnPnlElem* pElem, int fTerminal);
    // The buttons (type 34) and gaps (type 42) of the element, in order.
    void SyncChildren() override;
    void Create(int x, int y, int cx, int cy) override;
    int fCanSelect() override { return 0; }
};

// A custom control's placeholder; a control that cannot be hosted warns once (12086).
class JnWinPE_VBX : public JnWinPnlElem {
public:
    JnWinPE_VBX(JnWinPanel* pView, JnWinPnlElem* pParent, Window* pWindow, JnPnlElem* pElem, int fTerminal);
    void Create(int x, int y, int cx, int cy) override;
    // The size stored without comparing with the current one.
    void Resize(int cx, int cy) override;
    // The position stored even when unchanged.
    void Move(int x, int y) override;
    int fIsIncompatibleReported() const { return m_fIncompatibleReported; }

private:
    int m_fIncompatibleReported = 0;
};
