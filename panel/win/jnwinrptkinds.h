// The window elements of reports: full-width bands (regions) with their title, and the texts
// and fields in them; on a terminal report each keeps its place and size in character cells.
#pragma once

#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinpekinds.h"

#include <string>

class JnWinRptRegion : public JnWinPnlElem {
public:
    // Makes its children's window elements as it is made.
    JnWinRptRegion(JnWinPanel* pView, JnWinPnlElem* pParent, Window* pWindow, JnPnlElem* pElem, int fTerminal);
    // The band with its title (84: 0 "Header", 1 "Footer", 2 "Detail") across the canvas.
    void Create(int x, int y, int cx, int cy) override;
    int fCanMove() override { return 0; }
    int fCanResizeTo(int, int iTop, int, int iBottom) override { return iBottom - iTop > 0; }
    Rectangle SnapRect(const Rectangle& r, int) override { return r; }
    // Only at the bottom.
    int fCanResize(int iHandle) override { return iHandle == H_BOTTOM; }
    void DrawSelection() override;
    void EraseSelection() override;
    // 1 within 4 pixels of the top edge, 2 at most 4 pixels above the bottom edge.
    int iHitHandle(int x, int y) override;
    // The height as a user edit of the band height (73).
    void Resize(int cx, int cy) override;
    // Without a size property (a band has none until one is set), as wide as the canvas and as
    // high as the band height (73).
    void RefreshSize() override;

    // The band's title of a value of property 84; empty for other values.
    static std::string BandTitle(LONG lBand);
};

class JnWinRptText : public JnWinPnlElem {
public:
    JnWinRptText(JnWinPanel* pView, JnWinPnlElem* pParent, Window* pWindow, JnPnlElem* pElem, int fTerminal);
    void Create(int x, int y, int cx, int cy) override;
    void SetFont(int fDeep) override;
    int fCanResize(int) override { return 1; }
    int fCanPlaceRect(const Rectangle& r) override;
    int fCanPlaceAt(const Point& p) override;

    // The text shown: a data control's sample text (or "X" for each of its 95, at most 200),
    // else the display text of property 5.
    std::string strDisplayText();
    // "^" a line break (CR LF), "\^" a "^".
    static std::string BreakLines(const std::string& str);
};

class JnWinRptField : public JnWinPEFixedSize {
public:
    JnWinRptField(JnWinPanel* pView, JnWinPnlElem* pParent, Window* pWindow, JnPnlElem* pElem, int fTerminal);
    int fCanPlaceRect(const Rectangle& r) override;
    int fCanPlaceAt(const Point& p) override;
};

class JnNptWinRptRegion : public JnWinRptRegion {
public:
    JnNptWinRptRegion(JnWinPanel* pView, JnWinPnlElem* pParent, Window* pWindow, JnPnlElem* pElem, int fTerminal);
    void RefreshPosition() override;
    // As wide as the canvas, rows times ch high.
    void RefreshSize() override;
    void Move(int x, int y) override;
    void Resize(int cx, int cy) override;
};

class JnNptWinRptText : public JnWinRptText {
public:
    JnNptWinRptText(JnWinPanel* pView, JnWinPnlElem* pParent, Window* pWindow, JnPnlElem* pElem, int fTerminal);
    void Create(int x, int y, int cx, int cy) override;
    void SetFont(int fDeep) override;
    int fCanPlaceRect(const Rectangle& r) override;
    void RefreshPosition() override;
    void RefreshSize() override;
    void Move(int x, int y) override;
    void Resize(int cx, int cy) override;
    // Each "^" written "\^".
    static std::string EscapeCarets(const std::string& str);
};

class JnNptWinRptField : public JnWinRptField {
public:
    JnNptWinRptField(JnWinPanel* pView, JnWinPnlElem* pParent, Window* pWindow, JnPnlElem* pElem, int fTerminal);
    void RefreshPosition() override;
    void RefreshSize() override;
    // A move down or right by less than a cell moves one whole cell.
    void Move(int x, int y) override;
    void Resize(int cx, int cy) override;
};
