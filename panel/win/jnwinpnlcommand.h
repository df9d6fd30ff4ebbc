// The command window of a Windows panel's view: a strip at the top of the designed window that
// shows the panel's own menu bar (its items' texts) and its tool bar (the buttons of its tool
// bar groups) as the generated application shows them.
#pragma once

#include "platform/rygui/ryframe.h"

#include <memory>
#include <string>
#include <vector>

class JnPnlElem;
class JnWCOToolBar;
class JnWinPanel;

class JnWinPnlCommand : public RyChildAppWindow {
public:
    // The tool bar control's size when it is made.
    enum { kToolWidth = 300, kToolHeight = 30 };

    // A borderless child of the view's host, hidden until arranged.
    explicit JnWinPnlCommand(JnWinPanel* pView);
    ~JnWinPnlCommand() override;

    // The menu texts, the tool bar, the arrangement; repainted. 1.
    int Refresh();
    // The texts of the visible menu bar's items, then a repaint.
    void ReloadMenu();
    // The tool bar control of the visible tool bar element, filled; removed without one.
    void LoadToolbar();
    // Shown across the canvas above it, or hidden for a panel that shows no bars of its own.
    void Arrange();
    // The height the command window takes from the canvas: 0 when hidden.
    int iGetHeight();

    const std::vector<std::string>& rkGetMenuTexts() const { return m_menuTexts; }
    JnWCOToolBar* pkGetToolBar() const { return m_pToolBar.get(); }
    // The height of the menu strip: a system menu bar's with a menu bar element, else 0.
    int iGetMenuHeight() const;

    void Expose(ExposeEvt& evt) override;

private:
    // Whether the panel has a menu bar or tool bar element but its kind of window shows none.
    int fHiddenByKind() const;
    int fHasMenuOrToolBar() const;
    void FillToolbar();
    void DeleteToolbar();

    JnWinPanel* m_pView;
    JnPnlElem* m_pMenuBar = nullptr;
    JnPnlElem* m_pToolBarElem = nullptr;
    std::unique_ptr<JnWCOToolBar> m_pToolBar;
    std::vector<std::string> m_menuTexts;
};
