// Terminal window elements (a 5250-style screen of 80 or 132 columns): positions and sizes in
// character cells, shown in a fixed-pitch font with the terminal's colours and display
// attributes, leaders from a label to its data control; and the font constraints that fit
// the terminal font to the window that hosts the canvas and measure the character cell.
#pragma once

#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinpnlelem.h"

#include "platform/ryguicore/rygdi.h"

#include <QPoint>
#include <QPointer>

#include <string>

class RyDesignOverlay;

// The terminal's colour of an element (property 227, high intensity for white), its widget
// text prefix ("[r,g,b]") and its display attributes (property 210).
struct JnNptAttributes {
    int fReverse = 0;
    int fHighIntensity = 0;
    int fUnderline = 0;
    int fBlink = 0;
};
JnNptAttributes NptAttributesOf(JnPnlElem* pElem);
COLORREF NptColourOf(JnPnlElem* pElem);
// "[0,0,0]" with reverse image, "[0,255,0]" in monochrome, else the terminal colour's.
std::string NptColourPrefix(JnPnlElem* pElem, int fMonochrome);

// A resize in cells: columns = width / cw and rows = height / ch, each at least 1, stored as
// a user edit of property 1; nothing at the control's own size or before the cell is known.
void NptResizeInCells(JnWinPnlElem* pWinElem, JnDevPair cell, int cx, int cy);
// A point (0) or size (1) property in cells as stored; false when the element has none.
bool NptReadCells(JnPnlElem* pElem, int iPropId, int& a, int& b);
// Stored as a user edit.
void NptWriteCells(JnPnlElem* pElem, int iPropId, int a, int b);
// The terminal font of a view: the face of "NPT Font" at the character cell.
LOGFONT NptTerminalFont(JnDevPair cell);

class JnNptWinPnlElem : public JnWinPnlElem {
public:
    // Makes its children's window elements as it is made.
    JnNptWinPnlElem(JnWinPanel* pView, JnWinPnlElem* pParent, Window* pWindow, JnPnlElem* pElem, int fTerminal = 1);
    ~JnNptWinPnlElem() override;

    void EraseLeader() override;
    void Create(int x, int y, int cx, int cy) override;
    void SetFont(int fDeep) override;
    void SetColours() override;
    int fShowsMarker() override;
    int fCanResize(int iHandle) override;
    int fCanPlaceRect(const Rectangle& r) override;
    void Update() override;
    void RefreshPosition() override;
    void GetNaturalSize(Dimension* pSize) override;
    void GetSize(Dimension* pSize) override;
    void RefreshSize() override;
    void Move(int x, int y) override;
    void Resize(int cx, int cy) override;
    void DrawLeader() override;
    void ChildSelected() override;
    void ChildDeselected() override;

    // The last leader drawn (pixels; all 0 until one is drawn) and its text.
    const Rectangle& rkGetLeaderBox() const { return m_rcLeader; }
    const std::string& rkGetLeaderText() const { return m_strLeader; }
    // The text a terminal element shows (its widget text: colour prefix, placeholders or a
    // backslash and its literal text).
    std::string strTerminalText();
    // The leader's characters for a label ending at a column and a target column; empty
    // when nothing is drawn. Style 0 dots and a colon (property 8 of the element: 1 ":",
    // 0 "."), 2 dots only.
    static std::string LeaderText(int iStyle, int iCount, LONG lUsage);

protected:
    // The character cell; (0, 0) until the view's font is fitted.
    JnDevPair CellSize() const;
    JnDevPair Origin() const;
    // The row added inside a subfile region (its property 228), 0 elsewhere.
    int iHeadingRows() const;
    int fMonochrome() const;
    // The view's terminal font with the element's attributes.
    LOGFONT TerminalFont() const;
    // Sends the font to the control, keeping it until the next one.
    void GiveFont(const LOGFONT& lf);

    Rectangle m_rcLeader;
    std::string m_strLeader;
    QPointer<RyDesignOverlay> m_pLeader;
};

// Fits the terminal font to its window: the window holds exactly columns by rows cells of
// the measured "W". The face is "NPT Font" of section "Panel" (default "Courier New").
class NptFontConstraint {
public:
    NptFontConstraint(HWND hWnd, int iColumns, int iRows);
    virtual ~NptFontConstraint() = default;
    // Fills the font for the area (left, top, right, bottom in screen coordinates; bottom
    // unused), measures the cell and moves and sizes the window to it. With a scroll-bar
    // indicator the scroll bars' room is added. The window's style (caption 0x00C00000,
    // WS_THICKFRAME) picks the frame.
    virtual void FitFont(LOGFONT* pLf, int iLeft, int iTop, int iRight, int iBottom, int fRepaint, void* pScrollBars);

    int iGetColumns() const { return m_iColumns; }
    int iGetRows() const { return m_iRows; }
    void SetScreen(int iColumns, int iRows) { m_iColumns = iColumns, m_iRows = iRows; }
    // The width and height the window's frame adds to its client area (caption included), as
    // the host draws it; until given, the frame of the window's style (GetFrame).
    void SetFrame(int cxFrame, int cyFrame) { m_fFrameGiven = 1, m_cxFrameGiven = cxFrame, m_cyFrameGiven = cyFrame; }
    const std::string& rkGetFace() const { return m_strFace; }
    int iGetCellWidth() const { return m_cxCell; }
    int iGetCellHeight() const { return m_cyCell; }
    void SetWindowStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    // The frame of a window of the style: caption height and frame width and height.
    static void GetFrame(DWORD dwStyle, int& cyCaption, int& cxFrame, int& cyFrame);
    // The scroll bars' widths.
    enum { kScrollBar = 16 };

protected:
    // Measures "W" in the font into the cell; false when no font can be had.
    bool fMeasure(LOGFONT* pLf);
    // The area's top-left corner in the parent's client coordinates.
    QPoint ptInParent(int iLeft, int iTop) const;

    HWND m_hWnd;
    int m_iColumns;
    int m_iRows;
    BYTE m_bOutPrecision = 2;
    BYTE m_bQuality = 0;
    BYTE m_bPitchAndFamily = 48;
    std::string m_strFace;
    int m_cxCell = 0;
    int m_cyCell = 0;
    DWORD m_dwStyle = 0;
    int m_fFrameGiven = 0;
    int m_cxFrameGiven = 0;
    int m_cyFrameGiven = 0;
    // The frame's width and height around the client area.
    void FrameExtent(int& cx, int& cy) const;
};

// The report's: the width of the columns fits the area, the window as tall as a report can be.
class RptFontConstraint : public NptFontConstraint {
public:
    RptFontConstraint(HWND hWnd, int iColumns) : NptFontConstraint(hWnd, iColumns, 1) {}
    void FitFont(LOGFONT* pLf, int iLeft, int iTop, int iRight, int iBottom, int fRepaint, void* pScrollBars) override;
    enum { kReportHeight = 30000 };
};
