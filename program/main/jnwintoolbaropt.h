// Toolbar Options: for each tool bar of the main frame, whether it follows the active editor
// (Auto), is always shown or always hidden. The bars keep their modes in the profile
// themselves when they are destroyed; the sheet only sets them.
#pragma once

#include "platform/rygui/rycontrol.h"
#include "winbase/dialogs/rywinpropsheet.h"

#include <memory>
#include <vector>

class JnWinToolBar;

// A radio button of a row, bound to the main frame's tool bar of an id (null when the frame
// has none, or for id 0).
class JnWinToolbarOptButton : public RadioButton {
public:
    JnWinToolbarOptButton(Window* pPage, ResID id, int iBar);
    JnWinToolBar* GetToolBar() const { return m_pBar; }
    virtual void SetFromBar() = 0;
    virtual void ApplyToBar() = 0;

private:
    JnWinToolBar* m_pBar;
};

class JnWinToolbarOptAutoButton : public JnWinToolbarOptButton {
public:
    using JnWinToolbarOptButton::JnWinToolbarOptButton;
    void SetFromBar() override;
    void ApplyToBar() override;
};

class JnWinToolbarOptShowButton : public JnWinToolbarOptButton {
public:
    using JnWinToolbarOptButton::JnWinToolbarOptButton;
    void SetFromBar() override;
    void ApplyToBar() override;
};

class JnWinToolbarOptHideButton : public JnWinToolbarOptButton {
public:
    using JnWinToolbarOptButton::JnWinToolbarOptButton;
    void SetFromBar() override;
    void ApplyToBar() override;
};

// One row of a page: the bar (0 for none) and its three buttons.
struct JnToolBarOptRow {
    int iBar;
    int iAuto;
    int iShow;
    int iHide;
};

class JnWinToolBarOptPage : public RyWinPropertyPage {
public:
    JnWinToolBarOptPage(RyWinPropertySheet* pSheet, ResID id, const JnToolBarOptRow* pRows, int nRows);
    void Init() override;
    int Save() override;

private:
    const JnToolBarOptRow* m_pRows;
    int m_nRows;
    std::vector<std::unique_ptr<JnWinToolbarOptButton>> m_buttons;
};

class JnWinToolBarOptPageLocal : public JnWinToolBarOptPage {
public:
    explicit JnWinToolBarOptPageLocal(RyWinPropertySheet* pSheet);
    // Lays the frame out again and brings the new bars' command states up to date.
    int OnApply() override;
};

class JnWinToolBarOptPageGroup : public JnWinToolBarOptPage {
public:
    explicit JnWinToolBarOptPageGroup(RyWinPropertySheet* pSheet);
    // Lays the frame out again and repaints it.
    int OnApply() override;
};

class JnWinToolBarOptSheet : public RyWinPropertySheet {
public:
    // Caption "Toolbar Options"; runs modally.
    explicit JnWinToolBarOptSheet(Window* pParent);
    void CreateChildren() override;
};
