// Control objects: the live control that stands for a window element on the designer's
// canvas. The control takes no mouse input, so every press reaches the canvas below it.
#pragma once

#include "platform/ryguicore/ryevent.h"
#include "platform/ryguicore/rygdi.h"
#include "platform/ryguicore/rygeom.h"
#include "platform/ryutil/rytypes.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <string>

#include <vector>

class JnWinPnlElem;
class Font;
class JnTrackerLayer;
class QPainter;
class RyDesignOverlay;

// Window messages of the designer's procedure.
enum : UINT {
    kWmSize = 0x0005,
    kWmPaint = 0x000F,
    kWmWindowPosChanging = 0x0046,
    kWmNcHitTest = 0x0084,
};
// The answers of a hit test: to the window below, and the client area.
constexpr LRESULT kHtTransparent = -1;
constexpr LRESULT kHtClient = 1;

class JnWinCtrlObj {
public:
    JnWinCtrlObj() = default;
    JnWinCtrlObj(const JnWinCtrlObj&) = delete;
    JnWinCtrlObj& operator=(const JnWinCtrlObj&) = delete;
    // Removes the control window from the control map and destroys it.
    virtual ~JnWinCtrlObj();

    // Makes the control window of the class as a child of the parent; 0 for a missing or
    // unknown class, the window element then has no live control.
    virtual int fCreate(HWND hParent, void* pUnused, const char* pszClass, const char* pszText, DWORD dwStyle, int x,
                        int y, int cx, int cy, JnWinPnlElem* pWinElem, DWORD dwExStyle = 0);
    // Moves or resizes the window and answers the old position or size.
    virtual Point ptMove(int x, int y);
    virtual Dimension dimResize(int cx, int cy);

    virtual void OnSize(int, int) {}
    // WM_SETFONT with redraw; the caller keeps the font.
    virtual void SetFont(Font* hFont);
    // The designer's procedure: a message of the control, its marks painted after its own
    // painting (WM_PAINT: lparam the painter of the overlay above the control).
    virtual LRESULT lWindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam);
    // Sends the control a message through the designer's procedure; 0 without a window.
    LRESULT lSendMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
    // The selection handles around the control in its parent, until EraseTracker.
    void DrawTracker();
    void EraseTracker();
    int fIsTrackerShown() const;
    virtual void DrawMargins(QPainter&) {}
    virtual void OnWindowPosChanging(void*) {}
    // The control's own procedure.
    LRESULT lCallOldProc(UINT uMsg, WPARAM wParam, LPARAM lParam);
    // The hatched or green frame of a region or group around the client area.
    void DrawSelectionFrame(QPainter& painter);
    // A picture drawn over the client area before the marks; null for none.
    void SetBackground(const QImage& image);
    const QImage& rkGetBackground() const { return m_background; }
    // Takes a child control object (shown and deleted with this one).
    void AddChild(JnWinCtrlObj* pChild) { m_children.push_back(pChild); }
    const std::vector<JnWinCtrlObj*>& rkGetChildren() const { return m_children; }
    // The widget that shows the handles of the parent's selected controls, this one's among
    // them; null before the control was first selected.
    QWidget* pkGetTrackerWindow() const;
    // Paints again the marks on the control and the tracker beside it.
    void Invalidate();
    // Sends the background colour (1158) and the text colour (1131).
    void SetColors(COLORREF crText, COLORREF crBack);
    void Enable();
    void Disable();
    void Hide();
    void ShowAll();
    Dimension dimGetSize() const;
    Point ptGetPosition() const;
    Rectangle rcGetRect() const { return Rectangle(ptGetPosition(), dimGetSize()); }
    HWND hGetWindow() const { return m_hWnd; }
    HWND hGetParent() const { return m_hParent; }
    DWORD dwGetStyle() const { return m_dwStyle; }
    JnWinPnlElem* pkGetWinElem() const { return m_pWinElem; }

    // The control object of a control window; null for a window not in the control map.
    static JnWinCtrlObj* pkFromWindow(HWND hWnd);

protected:
    // Enters the control into the control map when it is not there yet, and routes its
    // size and painting through the designer's procedure.
    void Subclass();
    // The parent's area of the control grown by the handle size.
    void InvalidateArea();

private:
    friend class JnTrackerLayer;
    // The handles, the origin of the painter at the point ptOrigin of the parent.
    void PaintTracker(QPainter& painter, const QPoint& ptOrigin) const;

    DWORD m_dwStyle = 0;
    HWND m_hParent = nullptr;
    // Null once the window is gone, also when its parent destroyed it first.
    QPointer<QWidget> m_hWnd;
    JnWinPnlElem* m_pWinElem = nullptr;
    // The key the control is filed under in the control map; 0 when it is not there.
    LONG m_lMapKey = 0;
    bool m_fInMap = false;
    std::vector<JnWinCtrlObj*> m_children;
    QImage m_background;
    QPointer<RyDesignOverlay> m_pOverlay;
    QPointer<JnTrackerLayer> m_pTracker;
};

// A grid: its column and row headers stay live for resizing in the designer, the rest of it
// and a band of 3 pixels along its edges leave the mouse to the canvas.
class JnWCOGrid : public JnWinCtrlObj {
public:
    enum { kEdge = 3 };
    using JnWinCtrlObj::fCreate;
    // WM_NCHITTEST: lparam the point in the grid's client coordinates (low word x, high y).
    LRESULT lWindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
};

// A band of a report: the region's controls above a grey band with its picture, title and
// name; on a report the page margins are marked.
class JnWCORptRegion : public JnWinCtrlObj {
public:
    // The band's height on a Windows report and on a terminal report.
    enum { kBandHeight = 16, kTerminalBandHeight = 18 };
    JnWCORptRegion(const char* pszTitle, const char* pszName);
    using JnWinCtrlObj::fCreate;
    // The base creation with room for the band below; the window's place noted.
    int fCreate(HWND hParent, void* pUnused, const char* pszClass, const char* pszText, DWORD dwStyle, int x, int y,
                int cx, int cy, JnWinPnlElem* pWinElem, DWORD dwExStyle = 0) override;
    // WM_PAINT: a height changed since creation is set back; the margins and the band.
    LRESULT lWindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void DrawMargins(QPainter& painter) override;
    void DrawHeader(QPainter& painter);
    void SetMarginFlag(int fOn) { m_fFillMargins = fOn; }
    const std::string& rkGetTitle() const { return m_strTitle; }
    const Rectangle& rkGetNotedRect() const { return m_rcNoted; }
    const QImage& rkGetBandBitmap() const { return m_band; }
    const QImage& rkGetSecondBitmap() const { return m_second; }

private:
    // The report's left and right margins (76, 77) in pixels; 0 and 0 off a report.
    void GetMargins(int& iLeft, int& iRight) const;
    void FillMargins(QPainter& painter);
    void DrawBand(QPainter& painter);

    std::string m_strName;
    std::string m_strTitle;
    QImage m_band;
    QImage m_second;
    int m_fFillMargins = 0;
    Rectangle m_rcNoted;
};

// A custom control: the designer hosts none and shows a sunken, centred placeholder reading
// "VBX - " and the class name in its place.
class JnWCO_VBX : public JnWinCtrlObj {
public:
    using JnWinCtrlObj::fCreate;
    // Makes the placeholder; always 0, the custom control itself is not hosted.
    int fCreate(HWND hParent, const char* pszFileName, const char* pszClass, const char* pszProperties, DWORD dwStyle,
                int x, int y, int cx, int cy, JnWinPnlElem* pWinElem, DWORD dwExStyle = 0);
    // Move or size the placeholder keeping the other coordinates, without invalidating the
    // old area.
    Point ptMove(int x, int y) override;
    Dimension dimResize(int cx, int cy) override;
};

// A tool bar of up to 60 picture buttons laid out from the left.
class JnWCOToolBar : public JnWinCtrlObj {
public:
    enum { kMaxButtons = 60 };
    using JnWinCtrlObj::fCreate;
    int fCreate(HWND hParent, void* pUnused, const char* pszClass, const char* pszText, DWORD dwStyle, int x, int y,
                int cx, int cy, JnWinPnlElem* pWinElem, DWORD dwExStyle = 0) override;
    // A button showing the bitmap file found on the resource path; nothing once 60 exist.
    void AddButton(const char* pszBitmapFile);
    void AddSeparator() { m_iNextX += m_iGap; }
    void ClearButtons();
    void SetButtonSize(int cx, int cy)
    {
        m_iButtonWidth = cx;
        m_iButtonHeight = cy;
    }
    void SetGap(int iGap) { m_iGap = iGap; }
    int iGetButtonCount() const { return static_cast<int>(m_buttons.size()); }
    HWND hGetButton(int i) const { return i >= 0 && i < iGetButtonCount() ? m_buttons[i]->hGetWindow() : nullptr; }

private:
    void ResetLayout();

    int m_iGap = 6;
    int m_iButtonWidth = 24;
    int m_iButtonHeight = 22;
    int m_iNextX = 6;
    int m_iButtonY = 0;
    std::vector<JnWinCtrlObj*> m_buttons;

public:
    ~JnWCOToolBar() override;
};
