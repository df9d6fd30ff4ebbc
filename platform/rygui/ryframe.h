// Frames: top-level application windows with a menu bar, tool bars, a status bar and a
// canvas; the MDI frame on a multiple-document area; its MDI children; child windows.
#pragma once

#include "platform/rygui/rywindow.h"

#include <memory>
#include <vector>

class QMainWindow;
class QMenu;
class QMdiArea;
class QMdiSubWindow;
class RyMDIChildAppWindow;

class AppWindow : public Window {
public:
    // A top-level window (or, with a parent, one owned by the parent's window).
    explicit AppWindow(Window* pParent = nullptr);
    ~AppWindow() override;

    // Shows the menu's top-level items in the window's menu bar.
    Menu* ChangeMenu(Menu* pMenu) override;
    void EnableSysMenu(int fOn = 1);
    void EnableBorder(int fOn = 1);
    void EnableMaxBox(int fOn = 1);
    void EnableMinBox(int fOn = 1);
    void EnableBoxes()
    {
        EnableMaxBox();
        EnableMinBox();
    }
    void Maximize();
    void Minimize();
    void Restore();
    QMainWindow* MainWindow() const;

protected:
    // For frames whose centre is not a canvas.
    struct NoCanvas {};
    AppWindow(Window* pParent, NoCanvas);
    QWidget* CanvasHolder() const override { return m_pHolder; }
    // Puts a menu's items in the menu bar (null empties it).
    void ShowMenuBar(Menu* pMenu);

private:
    void SetFlag(Qt::WindowType eFlag, int fOn);
    QWidget* m_pHolder = nullptr;
};

class RyTopAppWindow : public AppWindow {
public:
    explicit RyTopAppWindow(Window* pParent = nullptr) : AppWindow(pParent) {}
};

// The MDI frame: its children live in the multiple-document area; while a child with a
// menu of its own is active, the menu bar shows the child's menu.
class RyShellWindow : public AppWindow {
public:
    RyShellWindow();
    ~RyShellWindow() override;

    // The pop-up at the shown menu's automatic-update position lists the open children.
    Menu* ChangeMenu(Menu* pMenu) override;
    // 0 arrange icons, 1 cascade, 2 tile vertically, 3 tile horizontally.
    void MDIArrange(int iMode);
    RyMDIChildAppWindow* GetActiveMDIChild() const { return m_pActive; }
    void MDIActivate(RyMDIChildAppWindow* pChild);
    void MDINext();
    const std::vector<RyMDIChildAppWindow*>& GetMDIChildren() const { return m_children; }
    QMdiArea* MdiArea() const { return m_pArea; }

private:
    friend class RyMDIChildAppWindow;
    void AddChild(RyMDIChildAppWindow* pChild);
    void RemoveChild(RyMDIChildAppWindow* pChild);
    void ChildActivated(QMdiSubWindow* pSub);
    void ShowActiveMenu();
    // The open children, numbered, at the end of the menu's window list pop-up.
    void ListChildren(QMenu* pMenu);

    QMdiArea* m_pArea = nullptr;
    std::vector<RyMDIChildAppWindow*> m_children;
    RyMDIChildAppWindow* m_pActive = nullptr;
    Menu* m_pOwnMenu = nullptr;
};

// The commands of a window's system menu.
enum : int {
    SC_SIZE = 0xF000,
    SC_MOVE = 0xF010,
    SC_MINIMIZE = 0xF020,
    SC_MAXIMIZE = 0xF030,
    SC_NEXTWINDOW = 0xF040,
    SC_CLOSE = 0xF060,
    SC_RESTORE = 0xF120,
};

// An MDI child of a frame. Menu commands it does not handle go on to the frame; the
// commands of its system menu restore, minimise, maximise and close it and move to the
// next child.
class RyMDIChildAppWindow : public Window {
public:
    explicit RyMDIChildAppWindow(RyShellWindow* pShell);
    ~RyMDIChildAppWindow() override;

    void Show() override;
    void Hide() override;
    Menu* ChangeMenu(Menu* pMenu) override;
    void MenuCommand(MenuCommandEvt& evt) override;
    int GetPlacement(WINDOWPLACEMENT& wp) const override;
    int SetPlacement(const WINDOWPLACEMENT& wp) override;
    RyShellWindow* Shell() const { return m_pShell; }
    int isActive() const;
    // Closes the child as its close box does: QueryClose may refuse.
    int CloseWindow();
    // The menu of the child's title bar, which a window may rebuild; null without a frame.
    // It starts as the platform's: Restore, Move, Size, Minimize, Maximize, a separator,
    // Close, a separator and Next.
    Menu* GetSystemMenu() const { return m_pSystemMenu.get(); }

protected:
    QWidget* CanvasHolder() const override { return m_pHolder; }

private:
    friend class RyShellWindow;
    RyShellWindow* m_pShell;
    QMdiSubWindow* SubWindow() const;
    QWidget* m_pHolder = nullptr;
    // Where the child is when it is neither minimised nor maximised.
    RECT m_normal;
    std::unique_ptr<Menu> m_pSystemMenu;
};

// A child window on the canvas of another window.
class RyChildAppWindow : public Window {
public:
    RyChildAppWindow(Window* pParent, const Rectangle& area);
};
