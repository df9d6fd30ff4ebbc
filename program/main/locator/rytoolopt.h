// The general options: a modal property sheet whose pages move settings between their
// controls and the user's profile or the integer options; the parts of the system that act
// on a setting read it again when they need it.
#pragma once

#include "platform/rygui/rycontrol.h"
#include "winbase/dialogs/rywinpropsheet.h"

#include <memory>

// Runs the sheet over the main frame.
void ShowToolOptions();

class RyToolOptSheet : public RyWinPropertySheet {
public:
    // Caption "General Options"; creates its pages and runs modally when fRun is set.
    RyToolOptSheet(Window* pParent, int iUnused, Window* pApp, int fModal, int fRun = 1);
    void CreateChildren() override;

private:
    Window* m_pParent;
};

class RyToolOptGeneralPage : public RyWinPropertyPage {
public:
    explicit RyToolOptGeneralPage(RyWinPropertySheet* pSheet);
    void Init() override;
    int Save() override;
    void Pressed(int iId) override;
};

class RyToolOptMousePage : public RyWinPropertyPage {
public:
    explicit RyToolOptMousePage(RyWinPropertySheet* pSheet);
    void Init() override;
    int Save() override;
};

class RyToolOptImpactAnalysisPage : public RyWinPropertyPage {
public:
    explicit RyToolOptImpactAnalysisPage(RyWinPropertySheet* pSheet);
    void Init() override;
    int Save() override;
};

class RyToolOptAdvancedPage : public RyWinPropertyPage {
public:
    explicit RyToolOptAdvancedPage(RyWinPropertySheet* pSheet);
    void Init() override;
    int Save() override;
    void Pressed(int iId) override;
    // The printing font through the font dialog: face and size in points.
    void ChoosePrinterFont();
};
