// Control objects: the live control that stands for a window element on the designer's
// canvas. The control takes no mouse input, so every press reaches the canvas below it.
#pragma once

#include "platform/ryguicore/ryevent.h"
#include "platform/ryguicore/rygdi.h"
#include "platform/ryguicore/rygeom.h"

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
    HWND m_hWnd = nullptr;
    JnWinPnlElem* m_pWinElem = nullptr;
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
