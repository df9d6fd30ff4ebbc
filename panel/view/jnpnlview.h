// The views of Windows layouts: a Windows panel (JnPnlView) and a page (RyPgeView, which
// behaves as a panel view in every operation). The host gets the panel's frame styles, its
// caption and its status bar; its size and position are the panel's, and the developer's moves
// and resizes of the host are written back into the panel.
#pragma once

#include "panel/win/jnwinpanel.h"

#include <memory>

class JnWinPnlCommand;
class StatusBar;

class JnPnlView : public JnWinPanel {
public:
    // The status bar's window id; its panes are the message pane (0) and the lock indicators.
    enum : unsigned { kStatusBarId = 59393, kPaneMessage = 0 };

    JnPnlView(JnPanel* pPanel, Window* pCanvas, JnWinDevEdit* pEditor);
    ~JnPnlView() override;

    int ElementPropertyChanged(JnPnlElem* pElem) override;
    // Once the command window shows the panel's tool bars, the canvas shows none of them.
    JnWinPnlElem* pkAddWinElement(JnPnlElem* pElem, JnWinPnlElem* pRegion) override;
    void UpdateCaption() override;
    void UpdateHostStyle() override;
    // h the height of the host's client area.
    void FitCanvas(int h) override;
    void Resized(ReSizeEvt* pEvt) override;
    void Show() override;
    // Below the command window.
    Point ptToCanvas(int x, int y) override { return Point(x, y - iGetCommandHeight()); }
    void UpdateStatusBar() override;
    // The developer's resize of the host: the panel's size becomes the host's outer size.
    void HostResized();

    StatusBar* pkGetStatusBar() const { return m_pStatusBar.get(); }
    // The command window's height; 0 without one.
    int iGetCommandHeight() const;
    // The command window: the panel's menu strip and tool bar above the canvas; made on the
    // first show.
    JnWinPnlCommand* pkGetCommandWindow() const { return m_pCommand.get(); }
    void UpdateCommandWindow() override;

private:
    // The bar at the bottom of the host's client area, across its width.
    void PlaceStatusBar();
    int iStatusBarHeight() const;

    // A tool bar standing on the current panel, or one of its buttons or separators.
    int fIsPanelToolBarElement(JnPnlElem* pElem) const;
    // The command window changed height: the canvas goes below it.
    void PlaceCanvasBelowCommand();

    std::unique_ptr<StatusBar> m_pStatusBar;
    std::unique_ptr<JnWinPnlCommand> m_pCommand;
};

class RyPgeView : public JnPnlView {
public:
    using JnPnlView::JnPnlView;
};
