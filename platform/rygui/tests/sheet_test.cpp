// Property sheets and wizards: pages from templates, activation, apply and the buttons.
#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rydialog.h"
#include "platform/rygui/tests/guitest.h"

#include <QPushButton>

namespace {
// Builds property sheets and a wizard from pages that count their own initialisation, activation
// and apply calls. The sheet calls these handlers as pages are shown, left and applied, and a page
// can refuse to be left through fMayLeave. Pages must be added before the sheet is shown. Modal
// sheets are driven by a script step found by caption, while the modeless one is driven by direct
// calls.
class Page : public RyPropertyPageWindow {
public:
    Page(RyPropertySheetWindow* pSheet, int iTemplate) : RyPropertyPageWindow(pSheet, iTemplate) {}
    int OnInitDialog() override
    {
        ++iInits;
        return 1;
    }
    int OnSetActive() override
    {
        ++iActivations;
        return 1;
    }
    int OnKillActive() override { return fMayLeave; }
    int OnApply() override
    {
        ++iApplies;
        // The base class does the real work after the count; its result is passed on to the sheet.
        return RyPropertyPageWindow::OnApply();
    }
    // Typing in an edit field marks the page as changed, which enables the Apply button.
    void EditChange(ControlEvt&) override { SetModified(1); }
    int iInits = 0, iActivations = 0, iApplies = 0;
    int fMayLeave = 1;
};

using SheetTest = GuiTest;
} // namespace

TEST_F(SheetTest, OkAppliesThePagesThatWereShown)
{
    ScriptedUi ui;
    RyPropertySheetWindow sheet(nullptr, "Options");
    Page first(&sheet, 300), second(&sheet, 310);
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    // The title is already known from the template, before the sheet is shown.
    EXPECT_EQ(first.GetTitle(), "First Page");
    ui.DialogCaption("Options", [&](RyDialogDriver& d) {
        EXPECT_EQ(sheet.GetActivePage(), &first);
        EXPECT_FALSE(d.isEnabled(ID_APPLY_NOW));
        RyTypeText(first.GetItemHandle(301), "changed");
        EXPECT_TRUE(first.isModified());
        EXPECT_TRUE(d.isEnabled(ID_APPLY_NOW));
        d.Press(IDOK);
    });
    sheet.Show();
    EXPECT_EQ(sheet.Result(), IDOK);
    EXPECT_EQ(first.iInits, 1);
    EXPECT_EQ(first.iApplies, 1);
    // A page is initialised only when it is first shown, and OK skips pages that never were.
    EXPECT_EQ(second.iInits, 0);
    EXPECT_EQ(second.iApplies, 0);
    EXPECT_FALSE(first.isModified());
}

TEST_F(SheetTest, APageThatRefusesToLeaveStaysActive)
{
    // The last argument makes the sheet modeless: Show returns at once, and the test goes on
    // without a script.
    RyPropertySheetWindow sheet(nullptr, "Options", 0);
    Page first(&sheet, 300), second(&sheet, 310);
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.Show();
    EXPECT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ(second.iInits, 1);
    second.fMayLeave = 0;
    EXPECT_FALSE(sheet.SetActivePage(0));
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    // A click on OK is built by hand and can be sent twice.
    ControlEvt ok(IDOK, BN_CLICKED, nullptr, nullptr);
    sheet.ButtonClick(ok);
    // OK asks the active page first. Its refusal keeps the sheet open, and nothing is applied yet:
    // each page counts just one apply at the end.
    EXPECT_FALSE(sheet.isEnded());
    second.fMayLeave = 1;
    sheet.ButtonClick(ok);
    EXPECT_TRUE(sheet.isEnded());
    EXPECT_EQ(first.iApplies, 1);
    EXPECT_EQ(second.iApplies, 1);
}

TEST_F(SheetTest, WizardsGoPageByPage)
{
    ScriptedUi ui;
    // The two flags make this sheet modal and a wizard.
    RyPropertySheetWindow wizard(nullptr, "Layout Wizard", 1, 1);
    Page first(&wizard, 300), second(&wizard, 310);
    wizard.AddPage(&first);
    wizard.AddPage(&second);
    ui.DialogCaption("Layout Wizard", [&](RyDialogDriver& d) {
        EXPECT_FALSE(d.isEnabled(ID_WIZBACK));
        d.Press(ID_WIZNEXT);
        EXPECT_EQ(wizard.GetActiveIndex(), 1);
        // Next is disabled on the last page, as Back is on the first.
        EXPECT_FALSE(d.isEnabled(ID_WIZNEXT));
        d.Press(ID_WIZBACK);
        EXPECT_EQ(wizard.GetActiveIndex(), 0);
        d.Press(ID_WIZFINISH);
    });
    wizard.Show();
    EXPECT_EQ(wizard.Result(), ID_WIZFINISH);
    // Going back activates the first page again, not the second, which therefore stays at one.
    EXPECT_EQ(second.iActivations, 1);
}
