// Window: the base of every window of the layer. It receives Qt's events as the event
// operations the system's windows override, keeps the drawing objects a window uses,
// draws on its canvas (canvas units: y up from the bottom of the canvas), and knows the
// controls it holds by id.
#pragma once

#include "platform/rygui/rydraw.h"
#include "platform/ryguicore/ryevent.h"
#include "platform/ryguicore/rygeom.h"
#include "platform/ryutil/ryresmodule.h"
#include "platform/ryutil/rystring.h"

#include <QImage>
#include <QPointer>
#include <QScrollBar>

#include <map>
#include <memory>

class QWidget;
class Menu;
class Window;
class Accel;
class HelpDisplay;
class Control;
class ScrollBar;

// Window style bits that the system sets and clears.
enum : DWORD {
    WS_MAXIMIZEBOX = 0x00010000,
    WS_MINIMIZEBOX = 0x00020000,
    WS_THICKFRAME = 0x00040000,
    WS_SYSMENU = 0x00080000,
    WS_HSCROLL = 0x00100000,
    WS_VSCROLL = 0x00200000,
    WS_BORDER = 0x00800000,
    WS_CAPTION = 0x00C00000,
    WS_CLIPCHILDREN = 0x02000000,
    WS_DISABLED = 0x08000000,
    WS_VISIBLE = 0x10000000,
};

// Show commands of a placement.
enum : UINT {
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
};

// Where a window is: the normal rectangle is in screen units for a top-level window
// and in the frame's client units for an MDI child.
struct WINDOWPLACEMENT {
    UINT length = 44;
    UINT flags = 0;
    UINT showCmd = SW_SHOWNORMAL;
    POINT ptMinPosition{-1, -1};
    POINT ptMaxPosition{-1, -1};
    RECT rcNormalPosition;
};

// The data of WM_COPYDATA: a request of an outside test tool.
struct COPYDATASTRUCT {
    uintptr_t dwData = 0;
    DWORD cbData = 0;
    void* lpData = nullptr;
};

// Something drawn on a canvas in canvas units.
class DrawObject {
public:
    virtual ~DrawObject() = default;
    virtual void Paint(Window& window) const = 0;
};

class Window {
public:
    Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    // ---- events ----
    // Every event passes here first; the base calls the operation for its message.
    virtual LRESULT Dispatch(Event& evt);
    virtual void MouseButtonDn(MouseEvt&) {}
    virtual void MouseButtonUp(MouseEvt&) {}
    virtual void MouseDblClk(MouseEvt&) {}
    virtual void MouseMove(MouseEvt&) {}
    virtual void MouseDrag(MouseEvt&) {}
    virtual void KeyDown(KeyEvt&) {}
    virtual void KeyUp(KeyEvt&) {}
    virtual void Activate(Event&) {}
    virtual void DeActivate(Event&) {}
    virtual void FocusChange(FocusChangeEvt&) {}
    virtual void ReSize(ReSizeEvt&) {}
    virtual void Move(MoveEvt&) {}
    virtual void Expose(ExposeEvt&) {}
    // Non-zero lets the window close.
    virtual long QueryClose(Event&) { return 1; }
    virtual void Close(Event&) {}
    virtual void MenuInit(MenuInitEvt&) {}
    virtual void MenuSelect(MenuSelectEvt&) {}
    virtual void MenuCommand(MenuCommandEvt&) {}
    virtual void HorizScroll(ScrollEvt&) {}
    virtual void VertScroll(ScrollEvt&) {}
    virtual void ButtonClick(ControlEvt&) {}
    virtual void EditChange(ControlEvt&) {}
    virtual void ListBoxSel(ControlEvt&) {}
    virtual void ListBoxClk(ControlEvt&) {}
    virtual void HelpRequest(HelpRequestEvt&) {}
    // Messages from WM_USER on, posted or sent by the system itself.
    virtual void UserEvent(Event&) {}

    // ---- operations ----
    // The window's top widget; null when it has none (not yet made, or destroyed).
    HWND Handle() const { return m_pTop.data(); }
    HWND CanvasHandle() const { return m_pCanvas.data(); }
    Window* Parent() const { return m_pParent; }
    static Window* FromHandle(HWND hWnd);

    virtual void Show();
    virtual void Hide();
    void Enable();
    void Disable();
    int isVisible() const;
    int isEnabled() const;
    void SetCaption(const char* pszCaption);
    RyString GetCaption() const;
    void SetFocus();
    // Dialog navigation of a key message aimed at one of the window's controls (the key in
    // wParam): Tab and Shift+Tab, and the arrows from a button, move the focus among the
    // controls; Enter presses the default button and Escape the Cancel button (id 2). A
    // multi-line edit keeps every key. Non-zero when the key was used.
    int PreTranslateInput(MSG* pMsg);

    // The Change operations give the window a drawing object (null: none) and return the
    // previous one. The window never owns them.
    Font* ChangeFont(Font* pFont);
    Pen* ChangePen(Pen* pPen);
    Brush* ChangeBrush(Brush* pBrush);
    Brush* ChangeBackground(Brush* pBrush);
    virtual Menu* ChangeMenu(Menu* pMenu);
    Accel* ChangeAccel(Accel* pAccel);
    Pointer* ChangePointer(Pointer* pPointer);
    Icon* ChangeIcon(Icon* pIcon);
    Font* GetFont() const { return m_pFont; }
    Pen* GetPen() const { return m_pPen; }
    Brush* GetBrush() const { return m_pBrush; }
    Brush* GetBackground() const { return m_pBackground; }
    Menu* GetMenu() const { return m_pMenu; }
    Accel* GetAccel() const { return m_pAccel; }
    Pointer* GetPointer() const { return m_pPointer; }
    Icon* GetIcon() const { return m_pIcon; }

    // The canvas: (0, 0) to its width and height.
    Rectangle CanvasRect() const;
    // The outer size and position (in the parent's client units, or on the screen).
    Dimension GetSize() const;
    Point GetPosition() const;
    // The outer rectangle on the screen, device units.
    Rectangle WindowRect() const;
    void ChangeSize(const Dimension& size);
    void ChangePosition(const Point& pos);
    virtual int GetPlacement(WINDOWPLACEMENT& wp) const;
    // Fails (0) unless the length field is 44, as on the original platform.
    virtual int SetPlacement(const WINDOWPLACEMENT& wp);
    int isMinimized() const;
    int isMaximized() const;

    // Style bits; the set operations answer the previous bits.
    DWORD GetStyle() const { return m_dwStyle; }
    DWORD GetStyleEx() const { return m_dwStyleEx; }
    DWORD SetStyle(DWORD dwBits, int fSet);
    DWORD SetStyleEx(DWORD dwBits, int fSet);

    // Painting: Update paints what is invalid now; RePaint invalidates the whole canvas.
    void Update();
    void RePaint();
    void RePaintRect(const Rectangle& area);
    // Fills the canvas with the background (white without one).
    void CanvasErase();

    // Drawing in canvas units with the window's pen, brush and font.
    void MoveTo(const Point& p);
    void LineTo(const Point& p);
    void DrawLine(const Point& from, const Point& to);
    // Origin is the lower-left corner in canvas units.
    void DrawRectangle(const Rectangle& rect);
    void TextPrint(const char* pszText, const Point& p);
    Dimension TextSize(const char* pszText) const;
    void Draw(const DrawObject& object) { object.Paint(*this); }
    // Canvas units to device units (y down from the top) and back.
    Point LPtoDP(const Point& p) const;
    Point DPtoLP(const Point& p) const;
    Rectangle LPtoDP(const Rectangle& r) const;
    // A screen point in the canvas's device units, and back.
    POINT ScreenToClient(POINT pt) const;
    POINT ClientToScreen(POINT pt) const;
    // A device context on the canvas in device units; painting shows when it is released.
    std::unique_ptr<RyDC> GetCanvasDC();
    // The same for drawing that stays within the area (device units): only the area is shown
    // again, so that the windows on the rest of the canvas are not drawn again.
    std::unique_ptr<RyDC> GetCanvasDC(const Rectangle& area);

    // Sends a message to the window at once and answers its result.
    LRESULT SendMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0);
    // Posts a message: it reaches UserEvent (or the operation of its number) later.
    void PostMessage(UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0);

    // Help: F1 in the window reaches HelpRequest while help is enabled.
    void EnableHelp(HelpDisplay* pHelp);
    void DisableHelp();
    HelpDisplay* GetHelp() const { return m_pHelp; }
    int isHelpEnabled() const { return m_fHelp; }

    // The controls of the window by id (from its template, or created in it).
    HWND GetItemHandle(int iId) const;
    // The control object bound to the id, or a plain one made for it; null for no such control.
    Control* GetControl(int iId);
    // Makes a control of the window while it runs, at the rectangle (device units of the
    // canvas), with the id, kind and flags of a template's control; null without a canvas.
    HWND CreateItem(int iId, int iKind, UINT uFlags, const Rectangle& place);
    // The scroll bars of the canvas, made on first use (null for a window without a canvas).
    ScrollBar* VertScrollBar();
    ScrollBar* HorizScrollBar();

    // Kept for windows that stay in place when their parent's layout changes.
    void SetAntiGravity(int fOn) { m_fAntiGravity = fOn; }

protected:
    // Attaches the widgets that stand for the window; the window owns the top widget.
    void AttachWidgets(QWidget* pTop, QWidget* pCanvas, Window* pParent);
    // Destroys the widgets now (derived destructors call it when their widgets must go
    // before their own members).
    void DestroyWidgets();
    // Registers a control widget under its id and connects its notifications.
    void RegisterItem(int iId, QWidget* pWidget);
    // Makes the controls of a dialog template in a widget and lays them out; a page has
    // no button row. Answers 0 when there is no template.
    int BuildFromTemplate(QWidget* pHost, const RyResDialog* pTemplate, int fPage);
    // The widget that holds the canvas and its scroll bars (app windows give one).
    virtual QWidget* CanvasHolder() const { return nullptr; }

private:
    friend class RyWindowRouter;
    friend class Control;
    friend class ScrollBar;

    QImage& CanvasImage();
    void BlitCanvas();
    QWidget* CanvasWidget() const;

    QPointer<QWidget> m_pTop;
    QPointer<QWidget> m_pCanvas;
    Window* m_pParent = nullptr;
    Font* m_pFont = nullptr;
    Pen* m_pPen = nullptr;
    Brush* m_pBrush = nullptr;
    Brush* m_pBackground = nullptr;
    Menu* m_pMenu = nullptr;
    Accel* m_pAccel = nullptr;
    Pointer* m_pPointer = nullptr;
    Icon* m_pIcon = nullptr;
    HelpDisplay* m_pHelp = nullptr;
    int m_fHelp = 0;
    DWORD m_dwStyle = WS_VISIBLE;
    DWORD m_dwStyleEx = 0;
    int m_fAntiGravity = 0;
    Point m_penPos;

    QImage m_canvas;       // what the window has drawn, kept between paints
    int m_fNeedExpose = 1; // the next paint erases and asks the window to draw
    int m_iPainting = 0;   // inside Expose

    std::map<int, QPointer<QWidget>> m_items;
    std::map<int, Control*> m_bound;
    std::map<int, std::unique_ptr<Control>> m_plain;
    std::unique_ptr<ScrollBar> m_pVScroll;
    std::unique_ptr<ScrollBar> m_pHScroll;
};

class RectangleObject : public DrawObject {
public:
    RectangleObject(const Point& origin, const Dimension& size, Pen* pPen = nullptr, Brush* pBrush = nullptr)
        : m_origin(origin), m_size(size), m_pPen(pPen), m_pBrush(pBrush)
    {
    }
    void Paint(Window& window) const override;

private:
    Point m_origin;
    Dimension m_size;
    Pen* m_pPen;
    Brush* m_pBrush;
};

class BitmapObject : public DrawObject {
public:
    BitmapObject(const Point& origin, const Dimension& size, const Bitmap* pBitmap)
        : m_origin(origin), m_size(size), m_pBitmap(pBitmap)
    {
    }
    void Paint(Window& window) const override;

private:
    Point m_origin;
    Dimension m_size;
    const Bitmap* m_pBitmap;
};

// A scroll bar of a window's canvas: range, page step, line step and position.
// The scroll code (SB_LINEUP ... SB_THUMBTRACK) of a scroll bar's action
// (QAbstractSlider::SliderAction); -1 for an action that scrolls nothing.
int iScrollCodeOf(int iAction);

class ScrollBar {
public:
    ScrollBar(Window* pOwner, int fVertical);
    ~ScrollBar();
    void SetRange(int iMin, int iMax);
    int GetMin() const;
    int GetMax() const;
    void SetPageStep(int i);
    int GetPageStep() const;
    void SetLineStep(int i);
    int GetLineStep() const;
    void SetPosition(int i);
    int GetPosition() const;
    void Show();
    void Hide();
    QScrollBar* Handle() const { return m_pBar; }

private:
    Window* m_pOwner;
    int m_fVertical;
    QPointer<QScrollBar> m_pBar;
};
