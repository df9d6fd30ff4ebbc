// The floating palette itself: its own menu, rolling up, sleeping and waking, its entries
// in the profile and its default placement, help, commands passed to the main frame, menu
// states, dropping on it, and a picture of a palette.
#include "winbase/dialogs/jnwinpalette.h"

#include "platform/rygui/ryscreen.h"
#include "platform/ryutil/rydefault.h"
#include "resources/ids/ui/images.h"
#include "resources/ids/ui/mainframe.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/jnwintreebox.h"
#include "winbase/tests/winbase_fixture.h"
#include "winbase/utils/stock.h"
#include "winbase/utils/winutils.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
class Entry : public JnBoxEntry {
public:
    explicit Entry(const char* pszName) : JnBoxEntry(pszName) {}
};

// A palette of a few entries; Alpha has children.
class TreePalette : public JnWinPalette {
public:
    explicit TreePalette(const char* pszCaption = "Objects", DWORD dwType = 5, int fDefaultPlace = 0)
        : JnWinPalette(pszCaption, dwType, nullptr, 540, nullptr), m_fDefaultPlace(fDefaultPlace)
    {
        m_pBox =
            std::make_unique<JnWinTreeBox>(kJnTreeLoadByDialog, this, new ListBox(this, 541), kBmpBrowserIcons, 0, 0);
        ChangeSize(Dimension(200, 240));
        Init(m_pBox.get());
    }
    ~TreePalette() override { m_pBox.reset(); }
    void LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*&) override
    {
        for (const char* psz : {"Alpha", "Beta", "Gamma"}) {
            auto* p = new Entry(psz);
            p->SetCanExpand(psz[0] == 'A');
            pEntries->AddToTail(p);
        }
    }
    int fLoadBranch(JnBoxEntry* pEntry, int, RyCancelDialogCtrl*) override
    {
        for (const char* psz : {"Ant", "Bee"}) pEntry->AddChild(new Entry(psz));
        return 1;
    }
    int LoadEnv() override { return m_fDefaultPlace ? 0 : JnWinPalette::LoadEnv(); }
    using JnWinPalette::EnableDisableItems;
    using JnWinPalette::iGetRollHeight;
    using JnWinPalette::ToggleRoll;
    JnWinTreeBox& Box() { return *m_pBox; }

private:
    int m_fDefaultPlace;
    std::unique_ptr<JnWinTreeBox> m_pBox;
};

class PaletteWindowTest : public WinBaseTest {
protected:
    void SetUp() override
    {
        WinBaseTest::SetUp();
        InitStock();
        JnRegisterDragMessages();
        m_pFrame = std::make_unique<RecordingFrame>();
        m_pFrame->Show();
        m_pFrame->ChangeSize(Dimension(900, 700));
        // The palettes were shown when the program last ended.
        WriteProfile("[Save and Restore Each Editor]\nObjects=1\nInstructions=1\n");
    }
    void TearDown() override
    {
        m_pFrame.reset();
        WinBaseTest::TearDown();
    }
    std::string Profile(const char* pszKey)
    {
        char buf[256];
        return GetDefault("Save and Restore Each Editor", pszKey, "", buf);
    }
    // A command of a menu, which is initialised first.
    void Command(JnWinPalette& palette, int iId)
    {
        MenuInitEvt init(nullptr);
        palette.Dispatch(init);
        MenuCommandEvt evt(iId, 0);
        palette.Dispatch(evt);
    }

    std::unique_ptr<RecordingFrame> m_pFrame;
};
} // namespace

TEST_F(PaletteWindowTest, ThePalettesOwnMenuHidesOrClosesSizesAndMoves)
{
    TreePalette palette;
    TreePalette browser("Browser", kJnBrowserPalette);
    for (auto [pPalette, pszFirst] : {std::pair<TreePalette*, const char*>{&palette, "&Hide"}, {&browser, "&Close"}}) {
        Menu* pMenu = pPalette->GetPaletteMenu();
        ASSERT_EQ(pMenu->GetItemCount(), 3);
        EXPECT_EQ(pMenu->GetItemTextAt(0), RyString(pszFirst));
        EXPECT_EQ(pMenu->GetItemTextAt(1), RyString("&Size"));
        EXPECT_EQ(pMenu->GetItemTextAt(2), RyString("&Move"));
        EXPECT_EQ(pMenu->GetItemID(0), SC_CLOSE);
        EXPECT_EQ(pMenu->GetItemID(1), SC_SIZE);
        EXPECT_EQ(pMenu->GetItemID(2), SC_MOVE);
    }
    // A palette shows at once, as a tool window; an object browser waits for the manager.
    EXPECT_TRUE(palette.isVisible());
    EXPECT_TRUE(palette.Handle()->windowFlags() & Qt::Tool);
    EXPECT_FALSE(browser.isVisible());
    EXPECT_TRUE(m_pFrame->commands.empty());
}

TEST_F(PaletteWindowTest, RollingRestoresTheSizeOnlyFromExactlyTheRollHeight)
{
    TreePalette palette;
    const Dimension full = palette.GetSize();
    palette.ToggleRoll();
    EXPECT_TRUE(palette.fIsRolled());
    EXPECT_EQ(palette.GetSize().Height(), palette.iGetRollHeight());
    EXPECT_EQ(palette.GetSize().Width(), full.Width());
    palette.ToggleRoll();
    EXPECT_FALSE(palette.fIsRolled());
    EXPECT_EQ(palette.GetSize().Height(), full.Height());
    // Rolled, then made taller by the user: the next toggle rolls up again and remembers
    // the new size.
    palette.ToggleRoll();
    palette.ChangeSize(Dimension(full.Width(), 120));
    palette.ToggleRoll();
    EXPECT_TRUE(palette.fIsRolled());
    EXPECT_EQ(palette.GetSize().Height(), palette.iGetRollHeight());
    palette.ToggleRoll();
    EXPECT_EQ(palette.GetSize().Height(), 120);
    // The roll command reaches the palette only through its flags.
    Command(palette, kJnCmdRoll);
    EXPECT_TRUE(palette.fIsRolled());
    EXPECT_TRUE(m_pFrame->commands.empty());
}

TEST_F(PaletteWindowTest, SleepingAndWakingRecordTheCaptionAndRestoreThePlacement)
{
    TreePalette palette;
    palette.ChangePosition(Point(120, 130));
    palette.Sleep();
    EXPECT_FALSE(palette.isVisible());
    EXPECT_EQ(Profile("Objects"), "0");
    EXPECT_FALSE(Profile("Objects Position").empty());
    palette.ChangePosition(Point(400, 300));
    palette.WakeUp();
    EXPECT_TRUE(palette.isVisible());
    EXPECT_EQ(Profile("Objects"), "1");
    EXPECT_EQ(palette.GetPosition().x(), 120);
    EXPECT_EQ(palette.GetPosition().y(), 130);
    // Closed by its menu while awake, the palette is recorded as shown.
    ASSERT_TRUE(palette.GetPaletteMenu()->Choose(SC_CLOSE));
    EXPECT_TRUE(palette.fIsClosed());
    EXPECT_FALSE(palette.isVisible());
    EXPECT_EQ(Profile("Objects"), "1");
}

TEST_F(PaletteWindowTest, WithoutSaveAndRestoreEachEditorNothingIsWritten)
{
    WriteProfile("[Options]\nSave and Restore Each Editor=0\n");
    EXPECT_TRUE(TreePalette().isVisible());
    {
        TreePalette palette;
        palette.Sleep();
        palette.WakeUp();
        ASSERT_TRUE(palette.GetPaletteMenu()->Choose(SC_CLOSE));
    }
    EXPECT_EQ(ReadProfile().find("Objects"), std::string::npos);
}

TEST_F(PaletteWindowTest, ThePlacementSurvivesARestartAndAHiddenPaletteStaysHidden)
{
    {
        TreePalette palette;
        palette.ChangePosition(Point(210, 160));
    }
    {
        TreePalette again;
        EXPECT_EQ(again.GetPosition().x(), 210);
        EXPECT_EQ(again.GetPosition().y(), 160);
        EXPECT_TRUE(again.isVisible());
        again.Sleep();
    }
    TreePalette asleep;
    EXPECT_TRUE(asleep.fIsHidden());
    EXPECT_FALSE(asleep.isVisible());
    // A palette that never was shown starts hidden.
    TreePalette other("Other");
    EXPECT_TRUE(other.fIsHidden());
}

TEST_F(PaletteWindowTest, TheDefaultPlacementPutsPalettesBesideEachOtherInTheFramesClientArea)
{
    const Rectangle area = RyClientAreaRect(*m_pFrame);
    ASSERT_GT(area.Height(), 300);
    TreePalette first("First", 5, 1);
    TreePalette second("Second", 5, 1);
    TreePalette third("Third", 5, 1);
    // Placed before they are shown, while they have no frame yet.
    const Rectangle r1(first.GetPosition(), first.GetSize());
    const Rectangle r2(second.GetPosition(), second.GetSize());
    const Rectangle r3(third.GetPosition(), third.GetSize());
    // The first in the lower right corner of the area below the menu and the bars, 15 pixels
    // in from its right and 5 up from its bottom; each further one to the left of the last.
    EXPECT_EQ(r1.Right(), area.Right() - 15);
    EXPECT_EQ(r1.Bottom(), area.Bottom() - 5);
    for (const auto& [left, right] : {std::pair{r2, r1}, std::pair{r3, r2}}) {
        EXPECT_EQ(left.Right(), right.Left() - 4);
        EXPECT_EQ(left.Top(), right.Top());
    }
    for (const Rectangle& r : {r1, r2, r3}) {
        EXPECT_GE(r.Left(), area.Left());
        EXPECT_GE(r.Top(), area.Top());
    }
}

TEST_F(PaletteWindowTest, APaletteTallerThanTheClientAreaIsMadeAsTallAsItBelowTheMenu)
{
    m_pFrame->ChangeSize(Dimension(900, 260));
    QApplication::processEvents();
    const Rectangle area = RyClientAreaRect(*m_pFrame);
    ASSERT_LT(area.Height(), 240);
    TreePalette palette("Tall", 5, 1);
    const Rectangle r(palette.GetPosition(), palette.GetSize());
    EXPECT_GE(r.Top(), area.Top());
    EXPECT_LE(r.Bottom(), area.Bottom());
    EXPECT_EQ(r.Right(), area.Right() - 15);
}

TEST_F(PaletteWindowTest, HelpShowsACommandsTopicOrThePalettesOwn)
{
    TreePalette palette;
    for (int iItem : {static_cast<int>(kJnCmdRefresh), 10}) {
        HelpRequestEvt evt(iItem, 0);
        palette.Dispatch(evt);
    }
    using Help = std::pair<unsigned long, std::string>;
    EXPECT_EQ(m_pFrame->help, (std::vector<Help>{{kJnCmdRefresh, "contents"}, {2, "contents"}}));
}

TEST_F(PaletteWindowTest, CommandsTheFrameMustSeeReachItEvenWhenThePaletteHandledThem)
{
    TreePalette palette;
    palette.SetFlags(nullptr);
    palette.GetFlags()[kCmdOpen] = 1;
    palette.GetFlags()[kCmdSave] = 0;
    EXPECT_EQ(palette.fmyMenuCommand(kCmdOpen), 1);
    EXPECT_EQ(palette.fmyMenuCommand(kCmdSave), 0);
    // Handled and a frame command; handled only; disabled; unknown.
    for (int iId : {kCmdOpen, static_cast<int>(kJnCmdRefresh), kCmdSave, 40000}) {
        MenuCommandEvt evt(iId, 0);
        palette.MenuCommand(evt);
    }
    EXPECT_EQ(m_pFrame->commands, (std::vector<int>{kCmdOpen, kCmdSave, 40000}));
}

TEST_F(PaletteWindowTest, MenuStatesFollowTheCurrentEntry)
{
    TreePalette palette;
    EXPECT_EQ(palette.iGetMenuState(12345), -1);
    EXPECT_EQ(palette.iGetMenuState(kJnCmdRefresh), 0);
    // Nothing selected: nothing to collapse or expand.
    EXPECT_EQ(palette.iGetMenuState(kJnCmdCollapse), 2);
    EXPECT_EQ(palette.iGetMenuState(kJnCmdExpandBranch), 2);
    palette.Box().ChangeCurrentIndex(0);
    EXPECT_EQ(palette.iGetMenuState(kJnCmdCollapse), 0);
    EXPECT_EQ(palette.iGetMenuState(kJnCmdExpandBranch), 0);
    // Expanding Alpha loads its children: it can collapse but no longer expand.
    Command(palette, kJnCmdCollapse);
    EXPECT_EQ(palette.Box().iGetCount(), 5);
    EXPECT_EQ(palette.iGetMenuState(kJnCmdExpandBranch), 2);
    EXPECT_EQ(palette.iGetMenuState(kJnCmdCollapse), 0);
    // The flags enable the items of the palette's menus.
    Menu menu;
    menu.AppendItem(kJnCmdExpandBranch, "Expand &Branch");
    palette.EnableDisableItems(&menu);
    EXPECT_FALSE(menu.isEnabled(kJnCmdExpandBranch));
}

TEST_F(PaletteWindowTest, ADropOnABasePaletteBeepsAndTheFourthMessageAnswersDragging)
{
    ScriptedUi ui;
    TreePalette palette;
    EXPECT_EQ(palette.fDrop(POINT{20, 20}), 0);
    EXPECT_EQ(ui.iBeeps, 1);
    Event dragging(WM_DND_Dragging);
    EXPECT_EQ(palette.Dispatch(dragging), 0);
    m_pFrame->SetIsDragging(1);
    EXPECT_EQ(palette.Dispatch(dragging), 1);
    m_pFrame->SetIsDragging(0);
}

TEST_F(PaletteWindowTest, APictureOfAPalette)
{
    TreePalette palette("Instructions");
    palette.Box().ChangeCurrentIndex(0);
    Command(palette, kJnCmdCollapse);
    QApplication::processEvents();
    // The tree box fills the palette below its header.
    QWidget* pList = palette.Box().ControlHandle();
    EXPECT_EQ(pList->geometry().top(), palette.iGetHeaderHeight() - 1);
    EXPECT_EQ(pList->geometry().width(), palette.CanvasRect().Width() + 2);
    QPixmap picture = palette.Handle()->grab();
    EXPECT_TRUE(picture.save(QString::fromStdString(TarnPictureDir() + "/palette.png")));
}
