// The edit canvas's tab buttons, its terminal scroll bars, and the spreading of overlapping
// rectangles that keeps the tab buttons apart.
#pragma once

#include "panel/winedit/jnwinpnleditcanvas.h"

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rycontrolwin.h"
#include "platform/ryguicore/rygeom.h"

#include <QPointer>

#include <memory>
#include <vector>

class QScrollBar;

// A numbered push button over one element of the layout while tab mode is on; a click numbers
// the element. The mouse over it shows the element's name in the status text.
class JnWinPnlEditCanvas::RyTabButton : public RyControlWindow {
public:
    RyTabButton(JnWinPnlEditCanvas* pCanvas, JnPnlElem* pElem, int iId, const Rectangle& place, const char* pszLabel);
    ~RyTabButton() override;
    void MouseMove(MouseEvt& evt) override;

    JnPnlElem* pkGetElement() const { return m_pElem; }
    int iGetId() const { return m_iId; }
    std::string strGetLabel() const;
    void SetLabel(const char* pszLabel);
    int fIsEnabled() const;
    void SetEnabled(int fOn);
    // Place in the canvas's device units (y from the top).
    Rectangle GetPlace() const { return m_place; }
    void MoveTo(const Point& pt);

private:
    static Control* pkMake(JnWinPnlEditCanvas* pCanvas, int iId, const Rectangle& place);
    JnWinPnlEditCanvas* m_pCanvas;
    JnPnlElem* m_pElem;
    int m_iId;
    Rectangle m_place;
};

// A scroll bar along the right or bottom edge of the canvas; its moves reach the canvas as
// scroll events.
class JnCanvasScrollBar {
public:
    JnCanvasScrollBar(Window* pOwner, int fVertical);
    ~JnCanvasScrollBar();
    JnCanvasScrollBar(const JnCanvasScrollBar&) = delete;
    JnCanvasScrollBar& operator=(const JnCanvasScrollBar&) = delete;
    void SetRange(int iMin, int iMax);
    int GetMin() const;
    int GetMax() const;
    void SetLineStep(int i);
    int GetLineStep() const;
    void SetPageStep(int i);
    int GetPageStep() const;
    void SetPosition(int i);
    int GetPosition() const;
    void Enable(int fOn);
    void Show();
    void Hide();
    int fIsShown() const;
    QScrollBar* Handle() const { return m_pBar; }

private:
    void Place();
    Window* m_pOwner;
    int m_fVertical;
    int m_fShown = 0;
    QPointer<QScrollBar> m_pBar;
};

// Moves each rectangle whose upper-left corner lies inside another one to that one's right
// edge (same top), scanning the others again after each move, the rectangles in turn; the
// first one in order that holds the corner is taken. An index of the rectangles by cells of
// the largest rectangle's size gives the ones that may hold a point.
void SpreadRectangles(std::vector<Rectangle>& rects);

// The line and page steps of the terminal scroll bars for a character cell: the cell times
// the increment, and twice that.
struct JnScrollSteps {
    int iLine;
    int iPage;
};
JnScrollSteps TerminalScrollSteps(int iCell, int iIncrement);
