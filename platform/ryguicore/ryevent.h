// Resource and control ids, and the event records that the window layer hands to a
// window's event operations. Events carry the Windows message number the system's
// windows dispatch on, and points in the window's canvas units (y up from the bottom).
#pragma once

#include "platform/ryguicore/rygeom.h"

#include <cstdint>

class QWidget;
class Control;
class Menu;

using HWND = QWidget*;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

constexpr WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr WPARAM MAKEWPARAM(unsigned lo, unsigned hi) { return (lo & 0xFFFF) | ((hi & 0xFFFF) << 16); }

// A resource id of the resource library (dialog template, menu, bitmap ...).
class ResID {
public:
    ResID(int iId = 0) : m_iId(iId) {}
    int Id() const { return m_iId; }
    bool isEmpty() const { return m_iId == 0; }
    operator int() const { return m_iId; }

private:
    int m_iId;
};

// The id of a control in its window.
class CvID {
public:
    CvID(int iId = 0) : m_iId(iId) {}
    int Id() const { return m_iId; }
    operator int() const { return m_iId; }

private:
    int m_iId;
};

// Window messages the system's windows dispatch on.
enum : UINT {
    WM_MOVE = 0x0003,
    WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_CANCELMODE = 0x001F,
    WM_DRAWITEM = 0x002B,
    WM_MEASUREITEM = 0x002C,
    WM_COPYDATA = 0x004A,
    WM_HELP = 0x0053,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_COMMAND = 0x0111,
    WM_HSCROLL = 0x0114,
    WM_VSCROLL = 0x0115,
    WM_INITMENUPOPUP = 0x0117,
    WM_MENUSELECT = 0x011F,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_RBUTTONDBLCLK = 0x0206,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MBUTTONDBLCLK = 0x0209,
    WM_USER = 0x0400,
};

// Control notifications carried by WM_COMMAND.
enum : int {
    BN_CLICKED = 0,
    LBN_SELCHANGE = 1,
    LBN_DBLCLK = 2,
    CBN_SELCHANGE = 1,
    CBN_DBLCLK = 2,
    CBN_EDITCHANGE = 5,
    EN_CHANGE = 0x0300,
};

// Mouse buttons and shift keys of mouse events.
enum : UINT {
    MK_LBUTTON = 0x0001,
    MK_RBUTTON = 0x0002,
    MK_SHIFT = 0x0004,
    MK_CONTROL = 0x0008,
    MK_MBUTTON = 0x0010,
};

// Virtual key codes of key events.
enum : int {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_F1 = 0x70,
};

// Scroll requests.
enum : int {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
    SB_ENDSCROLL = 8,
};

// Sizes of a resize event.
enum : int {
    SIZE_RESTORED = 0,
    SIZE_MINIMIZED = 1,
    SIZE_MAXIMIZED = 2,
};

// A message as the application sees it before it is dispatched.
struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class Event {
public:
    explicit Event(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0) : m_uMsg(uMsg), m_wParam(wParam), m_lParam(lParam)
    {
    }
    virtual ~Event() = default;
    UINT Message() const { return m_uMsg; }
    WPARAM WParam() const { return m_wParam; }
    LPARAM LParam() const { return m_lParam; }
    // The data of a message sent with a pointer (WM_DRAWITEM, WM_MEASUREITEM, WM_COPYDATA).
    void* Data() const { return m_pData; }
    void SetData(void* pData) { m_pData = pData; }

private:
    UINT m_uMsg;
    WPARAM m_wParam;
    LPARAM m_lParam;
    void* m_pData = nullptr;
};

class MouseEvt : public Event {
public:
    MouseEvt(UINT uMsg, Point pos, Point devicePos, UINT uKeys)
        : Event(uMsg, uKeys), m_pos(pos), m_devicePos(devicePos), m_uKeys(uKeys)
    {
    }
    // The point in canvas units, measured from the bottom of the canvas.
    Point GetPos() const { return m_pos; }
    // The point in device units, measured from the top.
    Point GetDevicePos() const { return m_devicePos; }
    int isLeftButton() const { return (m_uKeys & MK_LBUTTON) != 0; }
    int isRightButton() const { return (m_uKeys & MK_RBUTTON) != 0; }
    int isMiddleButton() const { return (m_uKeys & MK_MBUTTON) != 0; }
    int isCtrl() const { return (m_uKeys & MK_CONTROL) != 0; }
    int isShift() const { return (m_uKeys & MK_SHIFT) != 0; }
    UINT GetKeys() const { return m_uKeys; }

private:
    Point m_pos;
    Point m_devicePos;
    UINT m_uKeys;
};

class KeyEvt : public Event {
public:
    KeyEvt(UINT uMsg, int iVirtualKey, int iChar, int fCtrl, int fShift, int fAlt, int iRepeat)
        : Event(uMsg, static_cast<WPARAM>(iVirtualKey)), m_iKey(iVirtualKey), m_iChar(iChar), m_fCtrl(fCtrl),
          m_fShift(fShift), m_fAlt(fAlt), m_iRepeat(iRepeat)
    {
    }
    int GetKey() const { return m_iKey; }
    // The Windows-1252 character the key types, 0 for none.
    int GetChar() const { return m_iChar; }
    int isCtrl() const { return m_fCtrl; }
    int isShift() const { return m_fShift; }
    int isAlt() const { return m_fAlt; }
    int GetRepeat() const { return m_iRepeat; }

private:
    int m_iKey, m_iChar, m_fCtrl, m_fShift, m_fAlt, m_iRepeat;
};

class ReSizeEvt : public Event {
public:
    ReSizeEvt(Dimension size, int iType) : Event(WM_SIZE, static_cast<WPARAM>(iType)), m_size(size), m_iType(iType) {}
    Dimension GetSize() const { return m_size; }
    int GetWidth() const { return m_size.Width(); }
    int GetHeight() const { return m_size.Height(); }
    int GetType() const { return m_iType; }
    int isMinimized() const { return m_iType == SIZE_MINIMIZED; }
    int isMaximized() const { return m_iType == SIZE_MAXIMIZED; }

private:
    Dimension m_size;
    int m_iType;
};

class MoveEvt : public Event {
public:
    explicit MoveEvt(Point pos) : Event(WM_MOVE), m_pos(pos) {}
    Point GetPos() const { return m_pos; }

private:
    Point m_pos;
};

class ExposeEvt : public Event {
public:
    explicit ExposeEvt(Rectangle area) : Event(WM_PAINT), m_area(area) {}
    // The area to redraw, in device units.
    Rectangle GetExposedArea() const { return m_area; }

private:
    Rectangle m_area;
};

class FocusChangeEvt : public Event {
public:
    explicit FocusChangeEvt(int fGot) : Event(fGot ? WM_SETFOCUS : WM_KILLFOCUS), m_fGot(fGot) {}
    int gotFocus() const { return m_fGot; }

private:
    int m_fGot;
};

class ScrollEvt : public Event {
public:
    ScrollEvt(int fVertical, int iType, int iPos)
        : Event(fVertical ? WM_VSCROLL : WM_HSCROLL,
                MAKEWPARAM(static_cast<unsigned>(iType), static_cast<unsigned>(iPos))),
          m_fVertical(fVertical), m_iType(iType), m_iPos(iPos)
    {
    }
    int isVertical() const { return m_fVertical; }
    int GetType() const { return m_iType; }
    int GetPos() const { return m_iPos; }

private:
    int m_fVertical, m_iType, m_iPos;
};

class ControlEvt : public Event {
public:
    ControlEvt(int iId, int iNotify, HWND hControl, Control* pControl)
        : Event(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(iId), static_cast<unsigned>(iNotify))), m_iId(iId),
          m_iNotify(iNotify), m_hControl(hControl), m_pControl(pControl)
    {
    }
    int GetControlID() const { return m_iId; }
    int GetNotification() const { return m_iNotify; }
    HWND GetControlHandle() const { return m_hControl; }
    // The control object bound to the id, null when none is.
    Control* GetControl() const { return m_pControl; }

private:
    int m_iId, m_iNotify;
    HWND m_hControl;
    Control* m_pControl;
};

class MenuCommandEvt : public Event {
public:
    // A command from a control (a tool bar button) carries the control's window; one from
    // a menu or an accelerator carries none.
    MenuCommandEvt(int iId, int fAccelerator, HWND hControl = nullptr)
        : Event(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(iId), fAccelerator ? 1u : 0u),
                reinterpret_cast<LPARAM>(hControl)),
          m_iId(iId), m_fAccelerator(fAccelerator)
    {
    }
    int GetItemID() const { return m_iId; }
    int isAccelerator() const { return m_fAccelerator; }
    HWND GetControl() const { return reinterpret_cast<HWND>(LParam()); }

private:
    int m_iId, m_fAccelerator;
};

class MenuInitEvt : public Event {
public:
    explicit MenuInitEvt(Menu* pMenu) : Event(WM_INITMENUPOPUP), m_pMenu(pMenu) {}
    Menu* GetMenu() const { return m_pMenu; }

private:
    Menu* m_pMenu;
};

// A menu item under the pointer; flag 0x10 (MF_POPUP) in the high word for a pop-up.
class MenuSelectEvt : public Event {
public:
    MenuSelectEvt(int iId, UINT uFlags, Menu* pMenu)
        : Event(WM_MENUSELECT, MAKEWPARAM(static_cast<unsigned>(iId), uFlags)), m_iId(iId), m_uFlags(uFlags),
          m_pMenu(pMenu)
    {
    }
    int GetItemID() const { return m_iId; }
    UINT GetFlags() const { return m_uFlags; }
    int isPopUp() const { return (m_uFlags & 0x10) != 0; }
    Menu* GetMenu() const { return m_pMenu; }

private:
    int m_iId;
    UINT m_uFlags;
    Menu* m_pMenu;
};

// F1 or a help command: the control or menu item it is about (0 for none) and the
// request type (0 for help on an item, non-zero for the contents).
class HelpRequestEvt : public Event {
public:
    HelpRequestEvt(int iItemId, int iRequestType) : Event(WM_HELP), m_iItemId(iItemId), m_iType(iRequestType) {}
    int GetItemID() const { return m_iItemId; }
    int GetRequestType() const { return m_iType; }

private:
    int m_iItemId, m_iType;
};
