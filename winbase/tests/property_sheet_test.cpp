// Property sheets and wizards: scaling to the application font, the wizard's steps, the
// routing of buttons, help, pages marked modified, a page that refuses its input, the
// palettes disabled by a modal sheet, a grid on a page, and a picture of a wizard.
#include "winbase/dialogs/rywinpropsheet.h"

#include "testsupport/testapp.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/dialogs/jnwinpalette.h"
#include "winbase/tests/winbase_fixture.h"
#include "winbase/utils/stock.h"
#include "winbase/utils/winappstate.h"
#include "winbase/utils/winutils.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>

#include <memory>
#include <string>
#include <vector>

namespace {
// Records what the sheet asks of a page. Setting fAccept to 0 makes Edit refuse the input, and
// Save returns its running count, which is non-zero from the first call.
class Page : public RyWinPropertyPage {
public:
    Page(RyWinPropertySheet* pSheet, int iId) : RyWinPropertyPage(pSheet, iId, 0, 0, 0) {}
    int Edit() override { return fAccept; }
    int Save() override { return ++iSaves; }
    void Pressed(int iId) override { pressed.push_back(iId); }
    void DoPopUp(Point) override { ++iPopUps; }
    int fAccept = 1;
    int iSaves = 0;
    int iPopUps = 0;
    std::vector<int> pressed;
};

class WizardPage : public RyWinPropertyPageWizard {
public:
    WizardPage(RyWinPropertySheetWizard* pWizard, int iId) : RyWinPropertyPageWizard(pWizard, iId, 0, 0, 0) {}
};

class Sheet : public RyWinPropertySheet {
public:
    explicit Sheet(Window* pParent, int fModal = 1) : RyWinPropertySheet(pParent, 0, nullptr, fModal, 0, 0)
    {
        // Creates the pages with the dialog ids 550 and 560 at indexes 0 and 1. emplace_back
        // returns the stored pointer, so AddPage gets the same page that tests reach through
        // pages.
        for (int iId : {550, 560}) AddPage(pages.emplace_back(new Page(this, iId)));
    }
    void Pressed(int iId) override { pressed.push_back(iId); }
    std::vector<Page*> pages;
    std::vector<int> pressed;
};

class Wizard : public RyWinPropertySheetWizard {
public:
    explicit Wizard(int fModal = 1) : RyWinPropertySheetWizard(MainFrame(), 0, nullptr, fModal, 0, 0)
    {
        for (int iId : {550, 560}) AddPage(new WizardPage(this, iId));
        // The first page is made active here, so tests can click at once without showing the
        // wizard.
        SetActivePage(0);
    }
    void Pressed(int iId) override { pressed.push_back(iId); }
    using RyWinPropertySheet::SetWizard97Mode;
    std::vector<int> pressed;
};

// Answers the application font like the window base's callback level.
class FontCallbacks : public RecordingCallbacks {
public:
    // AppFont is read at each call, so the answer follows when the stock is deleted and made
    // again.
    Font* GetAppFont() override { return AppFont; }
};

class PropertySheetTest : public WinBaseTest {
protected:
    void SetUp() override
    {
        WinBaseTest::SetUp();
        // The stock is made before the frame, and so before the sheets and palettes of the tests.
        InitStock();
        m_pFrame = std::make_unique<RecordingFrame>();
        m_pFrame->Show();
    }
    void TearDown() override
    {
        // The frame is destroyed while the base fixture's surroundings still exist.
        m_pFrame.reset();
        WinBaseTest::TearDown();
    }
    // Calls the window's handler directly instead of clicking a Qt button, so it also works for a
    // dialog that is not shown or a button that is disabled.
    static void Click(Window& window, int iId)
    {
        ControlEvt evt(iId, BN_CLICKED, nullptr, nullptr);
        window.ButtonClick(evt);
    }
    std::unique_ptr<RecordingFrame> m_pFrame;
};
} // namespace

TEST_F(PropertySheetTest, ASheetGrowsByTheApplicationFontOverItsParentsAndCombosKeepTheirHeights)
{
    auto* pCallbacks = new FontCallbacks;
    // The old callbacks are kept, to be put back before the new ones are deleted at the end.
    RecordingCallbacks* pOld = &m_pApp->callbacks();
    m_pApp->pkCallbacks = pCallbacks;
    WriteProfile("[FONT]\r\nSize=10\r\nFACE=DejaVu Sans\r\n");
    // The remembered size is dropped and the stock made again, so that AppFont is built from the
    // profile text just written.
    RyForgetAppFontPoints();
    DeleteStock();
    InitStock();
    ASSERT_EQ(RyAppFontPoints(), 10);
    Font eight("DejaVu Sans", -10);
    ASSERT_EQ(RyFontPoints(&eight), 8);
    // Two runs: a parent with the application font itself, where nothing may grow, and a parent
    // with 8 points against the application's 10.
    for (Font* pParentFont : {AppFont, &eight}) {
        m_pFrame->ChangeFont(pParentFont);
        Sheet sheet(m_pFrame.get());
        // Gives the dialog a definite size to compare with before WindowCreate scales it.
        sheet.Dialog()->adjustSize();
        const QSize before = sheet.Dialog()->size();
        auto* pCombo = qobject_cast<QComboBox*>(sheet.pages[0]->GetItemHandle(553));
        ASSERT_NE(pCombo, nullptr);
        // Taken before scaling, because the combo must keep this height while the dialog around it
        // grows.
        const int iComboHeight = pCombo->sizeHint().height();
        ASSERT_EQ(sheet.WindowCreate(), 1);
        const QSize after = sheet.Dialog()->size();
        if (pParentFont == AppFont) {
            EXPECT_EQ(after, before);
        } else {
            // The expected factor is 1.275, slightly above 10 / 8 = 1.25, and the product is cut
            // to whole pixels: 300 would become 382.
            EXPECT_EQ(after.width(), static_cast<int>(before.width() * 1.275));
            EXPECT_EQ(after.height(), static_cast<int>(before.height() * 1.275));
            EXPECT_EQ(pCombo->maximumHeight(), iComboHeight);
            EXPECT_EQ(sheet.Dialog()->font(), AppFont->ToQt());
        }
        // Made once.
        EXPECT_EQ(sheet.WindowCreate(), 1);
        // A second WindowCreate answers 1 again but must not scale the dialog a second time.
        EXPECT_EQ(sheet.Dialog()->size(), after);
    }
    // The frame outlives the local font, so it must let go of it before the test returns.
    m_pFrame->ChangeFont(nullptr);
    m_pApp->pkCallbacks = pOld;
    delete pCallbacks;
}

TEST_F(PropertySheetTest, AWizardStepsWithinItsPagesAndKeepsItsFlags)
{
    Wizard wizard;
    EXPECT_EQ(wizard.GetFlags(), PSH_WIZARD);
    // Back on the first page is no error and does not wrap around; Next on the last page, below,
    // behaves the same way.
    Click(wizard, ID_WIZBACK);
    EXPECT_EQ(wizard.GetActiveIndex(), 0);
    Click(wizard, ID_WIZNEXT);
    EXPECT_EQ(wizard.GetActiveIndex(), 1);
    Click(wizard, ID_WIZNEXT);
    EXPECT_EQ(wizard.GetActiveIndex(), 1);
    EXPECT_NE(wizard.GetCurrentDialog(), nullptr);
    EXPECT_FALSE(wizard.isEnded());
    Click(wizard, ID_WIZFINISH);
    EXPECT_TRUE(wizard.isEnded());
    // The result of an ended wizard is the id of the button that ended it.
    EXPECT_EQ(wizard.Result(), ID_WIZFINISH);
    // The new flag replaces PSH_WIZARD; the two are not combined.
    wizard.SetWizard97Mode();
    EXPECT_EQ(wizard.GetFlags(), PSH_WIZARD97);
    Wizard cancelled;
    Click(cancelled, IDCANCEL);
    EXPECT_EQ(cancelled.Result(), IDCANCEL);
}

TEST_F(PropertySheetTest, AnotherButtonReachesPressedAndOnAWizardTheBaseToo)
{
    // On a sheet the back command is just another button: the active page stays.
    Sheet sheet(m_pFrame.get());
    sheet.SetActivePage(1);
    Click(sheet, ID_WIZBACK);
    EXPECT_EQ(sheet.pressed, std::vector<int>{ID_WIZBACK});
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    Click(sheet, IDOK);
    // Still one entry: a sheet handles OK itself and does not pass it to Pressed.
    EXPECT_EQ(sheet.pressed.size(), 1u);
    EXPECT_EQ(sheet.Result(), IDOK);
    // On a wizard OK is another button: Pressed, then the base ends the wizard.
    Wizard wizard;
    Click(wizard, IDOK);
    EXPECT_EQ(wizard.pressed, std::vector<int>{IDOK});
    EXPECT_EQ(wizard.Result(), IDOK);
}

TEST_F(PropertySheetTest, HelpShowsTheActivePagesTopicOnlyForTheSystemsPages)
{
    Sheet sheet(m_pFrame.get());
    sheet.SetActivePage(1);
    // 9 is the help button's id, the value Windows gives IDHELP. The topic asked for is the dialog
    // id of the active page, 560.
    Click(sheet, 9);
    using Help = std::pair<unsigned long, std::string>;
    EXPECT_EQ(m_pFrame->help, (std::vector<Help>{{560, "dialog"}}));
    RyPropertyPageWindow plain(&sheet, 560);
    // The qualified call reaches the base class's AddPage, which takes a page that is not a
    // RyWinPropertyPage. It gets index 2, after the two pages of the sheet.
    sheet.RyPropertySheetWindow::AddPage(&plain);
    ASSERT_EQ(sheet.SetActivePage(2), 1);
    Click(sheet, 9);
    // The plain page has the id 560 too, yet no second help request is made: the kind of page
    // decides, not the id.
    EXPECT_EQ(m_pFrame->help.size(), 1u);
    // F1 on a page.
    HelpRequestEvt f1(0, 0);
    // The event goes straight to the first page while the third is active, so the topic is that
    // page's own, 550.
    sheet.pages[0]->HelpRequest(f1);
    EXPECT_EQ(m_pFrame->help.back(), (Help{550, "dialog"}));
}

TEST_F(PropertySheetTest, TheUsualNotificationsMarkAPageModifiedAndTheFocusDoesNot)
{
    // Modeless: a modal sheet disables the frame, and with it the sheet's buttons in Qt.
    Sheet sheet(m_pFrame.get(), 0);
    sheet.SetActivePage(0);
    Page& page = *sheet.pages[0];
    FocusChangeEvt focus(1);
    // A focus change sent directly and a real setFocus are both tried; neither may count as an
    // edit.
    page.Dispatch(focus);
    qobject_cast<QLineEdit*>(page.GetItemHandle(551))->setFocus();
    EXPECT_FALSE(page.isModified());
    auto* pList = qobject_cast<QListWidget*>(page.GetItemHandle(552));
    pList->addItems({"Entity", "View"});
    // Choosing a row in the list is the first thing here that has to mark the page.
    pList->setCurrentRow(1);
    EXPECT_TRUE(page.isModified());
    // Apply saves the page and clears the mark; then typing and a click mark it again.
    Click(sheet, ID_APPLY_NOW);
    EXPECT_EQ(page.iSaves, 1);
    EXPECT_FALSE(page.isModified());
    qobject_cast<QLineEdit*>(page.GetItemHandle(551))->setText("Orders");
    EXPECT_TRUE(page.isModified());
    // Cleared by hand, so that the mark seen after the click can only come from the button.
    page.SetModified(0);
    qobject_cast<QPushButton*>(page.GetItemHandle(554))->click();
    EXPECT_TRUE(page.isModified());
    // A button on the page is both a modification and a call of the page's Pressed with its id.
    EXPECT_EQ(page.pressed, std::vector<int>{554});
}

TEST_F(PropertySheetTest, APageThatRefusesItsInputStaysActive)
{
    Sheet sheet(m_pFrame.get());
    sheet.SetActivePage(0);
    sheet.pages[0]->fAccept = 0;
    // Leaving the page asks its Edit first. A refusal gives 0 and the active index does not
    // change.
    EXPECT_EQ(sheet.SetActivePage(1), 0);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    Click(sheet, IDOK);
    EXPECT_FALSE(sheet.isEnded());
    // The refusal comes before saving, so OK on a refused page neither saves nor ends the sheet.
    EXPECT_EQ(sheet.pages[0]->iSaves, 0);
    sheet.pages[0]->fAccept = 1;
    Click(sheet, IDOK);
    EXPECT_TRUE(sheet.isEnded());
    EXPECT_EQ(sheet.pages[0]->iSaves, 1);
}

TEST_F(PropertySheetTest, AModalSheetDisablesThePalettesCountedForItsLifetime)
{
    auto* pPalette = new JnWinPalette("Tools", 5, nullptr, 540, nullptr);
    pPalette->OpenPalette();
    {
        Sheet outer(m_pFrame.get());
        // Constructing the modal sheet is enough to disable the palette; it has not been shown.
        EXPECT_FALSE(pPalette->isEnabled());
        {
            Sheet inner(m_pFrame.get());
        }
        // The inner sheet is gone but the outer one still counts. With a plain on/off flag the
        // palette would be enabled too early here.
        EXPECT_FALSE(pPalette->isEnabled());
        Sheet modeless(m_pFrame.get(), 0);
    }
    // The outer sheet was the last modal one, so its end enables the palette again.
    EXPECT_TRUE(pPalette->isEnabled());
    {
        Sheet modeless(m_pFrame.get(), 0);
        EXPECT_TRUE(pPalette->isEnabled());
    }
}

TEST_F(PropertySheetTest, AGridOnAPageKeepsThePagesFontAndReachesThePage)
{
    Sheet sheet(m_pFrame.get(), 0);
    sheet.SetActivePage(1);
    Page& page = *sheet.pages[1];
    JnWinHgrid grid(&page, "G_ELM", 570, 0, false);
    // A null grid font means that the grid has none of its own, which leaves the page's font in
    // force.
    EXPECT_EQ(grid.Grid()->GetGridFont(), nullptr);
    QWidget* pViewport = grid.Grid()->View()->viewport();
    QPoint at(10, 5);
    // Only the release of the right button is sent. It goes to the viewport, the widget on which a
    // Qt table receives its mouse events.
    QMouseEvent release(QEvent::MouseButtonRelease, at, pViewport->mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(pViewport, &release);
    // The grid handed the pop-up request on to the page it was made on.
    EXPECT_EQ(page.iPopUps, 1);
}

TEST_F(PropertySheetTest, APictureOfAWizard)
{
    Wizard wizard(0);
    wizard.SetCaption("New Layout");
    wizard.Show();
    // Forward and back again: the wizard ends on its first page, where the back button has to be
    // disabled.
    Click(wizard, ID_WIZNEXT);
    Click(wizard, ID_WIZBACK);
    // Lets pending layout and paint events run before the dialog is grabbed.
    QApplication::processEvents();
    EXPECT_FALSE(wizard.GetItemHandle(ID_WIZBACK)->isEnabled());
    QPixmap picture = wizard.Dialog()->grab();
    // Only the saving is checked; the picture itself is not compared with anything.
    EXPECT_TRUE(picture.save(QString::fromStdString(TarnPictureDir() + "/wizard.png")));
}
