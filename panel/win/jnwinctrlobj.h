// Control objects: the live control that stands for a window element on the designer's
// canvas. The control takes no mouse input, so every press reaches the canvas below it.
#pragma once

#include "platform/ryguicore/ryevent.h"
#include "platform/ryguicore/rygdi.h"
#include "platform/ryguicore/rygeom.h"
#include "platform/ryutil/rytypes.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class JnWinPnlElem;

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

    // Sends the control a widget message; 0 without a window.
    LRESULT lSendMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
    // Sends the background colour (1158) and the text colour (1131).
    void SetColors(COLORREF crText, COLORREF crBack);
    void Enable();
    void Disable();
    void Hide();
    void ShowAll();
    Dimension dimGetSize() const;
    Point ptGetPosition() const;
    HWND hGetWindow() const { return m_hWnd; }
    HWND hGetParent() const { return m_hParent; }
    DWORD dwGetStyle() const { return m_dwStyle; }
    JnWinPnlElem* pkGetWinElem() const { return m_pWinElem; }

    // The control object of a control window; null for a window not in the control map.
    static JnWinCtrlObj* pkFromWindow(HWND hWnd);

protected:
    // Enters the control into the control map when it is not there yet.
    void Subclass();

private:
    DWORD m_dwStyle = 0;
    HWND m_hParent = nullptr;
    // Null once the window is gone, also when its parent destroyed it first.
    QPointer<QWidget> m_hWnd;
    JnWinPnlElem* m_pWinElem = nullptr;
    // The key the control is filed under in the control map; 0 when it is not there.
    LONG m_lMapKey = 0;
    bool m_fInMap = false;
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
