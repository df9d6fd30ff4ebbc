// The tool bars and the status bar of an application window, bound by id like controls.
// A tool bar's buttons send their commands to the window as MenuCommand.
#pragma once

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rydraw.h"

#include <QLabel>
#include <QPointer>

#include <memory>
#include <vector>

class QToolBar;
class QStatusBar;

class ToolBar : public Control {
public:
    // The tool bar resource's buttons with the images of its bitmap.
    ToolBar(Window* pParent, CvID id, ResID res);
    // Chosen commands: the images are those of the bitmap in order.
    ToolBar(Window* pParent, CvID id, ResID res, const unsigned* puIds, int nIds);
    ~ToolBar() override;

    int isLoaded() const { return m_fLoaded; }
    int GetButtonCount() const;
    // The command of a button (0 for a separator).
    int GetButtonID(int iIndex) const;
    int CommandToIndex(int iCommand) const;
    void EnableButton(int iCommand, int fEnable = 1);
    int isButtonEnabled(int iCommand) const;
    void CheckButton(int iCommand, int fCheck = 1);
    int isButtonChecked(int iCommand) const;
    void DeleteButton(int iIndex);
    // Adds a button with an image (null: no image) at the end.
    void AddButton(int iCommand, const Bitmap* pImage, const char* pszToolTip = nullptr);
    void SetTitle(const char* pszTitle);
    // Presses a button as the user does; 0 when it is missing or disabled.
    int ClickButton(int iCommand);
    // Draws the resource's images again for the current button face colour.
    void ReloadImages();
    QToolBar* Bar() const;

private:
    void Build(ResID res, const std::vector<int>& commands);
    // The resource's bitmap with its background in the button face colour.
    Bitmap Strip() const;
    std::unique_ptr<Bitmap> StripImage(const Bitmap& strip, int iImage) const;
    int m_fLoaded = 0;
    int m_iRes = 0;
    int m_iButtonWidth = 16;
    int m_iButtonHeight = 15;
};

// Indicator panes of the status bar.
enum : unsigned {
    ID_INDICATOR_CAPS = 0xE701,
    ID_INDICATOR_NUM = 0xE702,
    ID_INDICATOR_SCRL = 0xE703,
};

class StatusBar : public Control {
public:
    StatusBar(Window* pParent, CvID id, const unsigned* puIds, int nPanes);
    ~StatusBar() override;
    // The text of pane 0, the hint line.
    void SetText(const char* pszText) override { SetFieldText(0, pszText); }
    RyString GetText() const override { return GetFieldText(0); }
    using Control::GetText;
    int GetPaneCount() const { return static_cast<int>(m_panes.size()); }
    unsigned GetPaneID(int iPane) const;
    void SetFieldText(int iPane, const char* pszText);
    RyString GetFieldText(int iPane) const;
    void SetFieldWidth(int iPane, int iWidth);
    int GetFieldWidth(int iPane) const;
    // Paints the bar at once rather than at the next event loop.
    void RepaintNow();
    // Called just before pane 0 paints; a derived bar may change its text there.
    virtual void BeforePaint() {}

private:
    std::vector<QPointer<QLabel>> m_panes;
    std::vector<unsigned> m_ids;
};
