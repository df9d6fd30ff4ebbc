// Menus and accelerator tables of the resource library, and menu operations.
#include "platform/rygui/rymenu.h"
#include "platform/rygui/rywindow.h"
#include "platform/rygui/tests/guitest.h"
#include "resources/ids/ui/mainframe.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPointer>

#include <memory>

namespace {
// Loads the main menu and its key table by resource id and checks lookup, changes, ownership and
// lifetime of menus. A menu reports to the window that owns it: showing a sub-menu raises
// MenuInit, choosing an item raises MenuCommand, and this class records both. Pop-ups get their
// choice from the scripted modal service, whose answers must be queued before TrackPopup is
// called.
class Owner : public Window {
public:
    std::vector<int> commands;
    int iInits = 0;
    void MenuCommand(MenuCommandEvt& evt) override { commands.push_back(evt.GetItemID()); }
    void MenuInit(MenuInitEvt&) override { ++iInits; }
};

using MenuTest = GuiTest;
} // namespace

TEST_F(MenuTest, MainMenuIsATreeOfItemsWithTheirTexts)
{
    Menu menu(kMenuMain);
    ASSERT_TRUE(menu.isLoaded());
    ASSERT_EQ(menu.GetItemCount(), 5);
    Menu* pFile = menu.GetSubMenu(0);
    ASSERT_NE(pFile, nullptr);
    // An entry that opens a sub-menu answers -1 instead of a command id.
    EXPECT_EQ(menu.GetItemID(0), -1);
    EXPECT_EQ(menu.GetItemTextAt(0), "&File");
    EXPECT_EQ(pFile->GetItemID(0), kCmdNew);
    // The text keeps the mnemonic ampersand and the shortcut after the tab, so a comparison must
    // include both.
    EXPECT_EQ(pFile->GetItemText(kCmdNew), "&New...\tCtrl+N");
    EXPECT_EQ(pFile->GetItemID(5), 0);
    struct Case {
        int iId;
        const char* pszText;
    };
    const Case cases[] = {{kCmdFullActionDiagramExport, "&Full Action Diagram Export..."},
                          {kCmdAddInsEmpty, "Empty"},
                          {kCmdWebSymposium, "Tarn Sym&posium"},
                          {kCmdPalette, "&Palette...\tCtrl+Shift+P"}};
    for (const Case& c : cases) {
        // The lookup by command id starts at the main menu, without naming the sub-menu that holds
        // the item.
        EXPECT_TRUE(menu.HasItem(c.iId)) << c.iId;
        EXPECT_EQ(menu.GetItemText(c.iId), c.pszText) << c.iId;
    }
    EXPECT_FALSE(menu.HasItem(4242));
    EXPECT_FALSE(Menu(4242).isLoaded());
}

TEST_F(MenuTest, ItemsCanBeCheckedDisabledRenamedAndRemoved)
{
    Menu menu(kMenuMain);
    EXPECT_TRUE(menu.CheckItem(kCmdStatusBar));
    EXPECT_TRUE(menu.isChecked(kCmdStatusBar));
    EXPECT_TRUE(menu.UnCheckItem(kCmdStatusBar));
    EXPECT_FALSE(menu.isChecked(kCmdStatusBar));
    EXPECT_TRUE(menu.DisableItem(kCmdInternalModelTranslation));
    EXPECT_FALSE(menu.isEnabled(kCmdInternalModelTranslation));
    EXPECT_TRUE(menu.SetItemText(kCmdCloseAll, "Close &Everything"));
    EXPECT_EQ(menu.GetItemText(kCmdCloseAll), "Close &Everything");
    EXPECT_TRUE(menu.DeleteItem(kCmdInternalModelTranslation));
    EXPECT_FALSE(menu.HasItem(kCmdInternalModelTranslation));
    // Deleting the same id again is answered with false, as for an id that was never there.
    EXPECT_FALSE(menu.DeleteItem(kCmdInternalModelTranslation));
    Menu* pFile = menu.GetSubMenu(0);
    int iBefore = pFile->GetItemCount();
    pFile->AppendSeparator();
    pFile->InsertItem(0, 7800, "&1 orders.mdl");
    // A separator counts as an item, so the two additions raise the count by two.
    EXPECT_EQ(pFile->GetItemCount(), iBefore + 2);
    EXPECT_EQ(pFile->GetItemID(0), 7800);
    EXPECT_FALSE(menu.CheckItem(4242));
}

TEST_F(MenuTest, CommandsAndInitialisationReachTheOwner)
{
    // The owner is declared before the menu and so outlives it.
    Owner owner;
    Menu menu(kMenuMain);
    owner.ChangeMenu(&menu);
    EXPECT_EQ(menu.Owner(), &owner);
    EXPECT_EQ(menu.GetSubMenu(2)->Owner(), &owner);
    // Qt emits this signal just before a menu opens; emitting it by hand tests MenuInit without
    // showing anything.
    emit menu.GetSubMenu(2)->Handle()->aboutToShow();
    EXPECT_EQ(owner.iInits, 1);
    EXPECT_TRUE(menu.Choose(kCmdTranslationExport));
    EXPECT_EQ(owner.commands, (std::vector<int>{kCmdTranslationExport}));
    owner.ChangeMenu(nullptr);
    EXPECT_EQ(menu.Owner(), nullptr);
    // Without an owner the choice still succeeds, but the command goes nowhere: the list keeps its
    // single entry.
    EXPECT_TRUE(menu.Choose(kCmdTranslationExport));
    EXPECT_EQ(owner.commands.size(), 1u);
}

TEST_F(MenuTest, AMenuDeletedByItsOwnCommandStaysForQtUntilTheEventLoopIsBack)
{
    // The command closes the window whose menu chose it, as New does to an editor.
    class Closing : public Window {
    public:
        std::unique_ptr<Menu> pMenu = std::make_unique<Menu>(ResID(kMenuMain));
        int nCommands = 0;
        void MenuCommand(MenuCommandEvt&) override
        {
            ++nCommands;
            // The window lets go of the menu before it is destroyed, so that it keeps no pointer
            // to a deleted one.
            ChangeMenu(nullptr);
            // This runs while Choose of the same menu is still on the call stack, which is why the
            // Qt menus below must outlive their wrapper.
            pMenu.reset();
        }
    } owner;
    owner.ChangeMenu(owner.pMenu.get());
    // QPointer turns null when its object is destroyed. Both are taken now because pMenu is empty
    // after the command.
    QPointer<QMenu> pFile = owner.pMenu->GetSubMenu(0)->Handle();
    QPointer<QMenu> pMain = owner.pMenu->Handle();
    ASSERT_TRUE(owner.pMenu->Choose(kCmdNew));
    EXPECT_EQ(owner.nCommands, 1);
    EXPECT_EQ(owner.pMenu, nullptr);
    EXPECT_FALSE(pFile.isNull());
    EXPECT_FALSE(pMain.isNull());
    // Nothing of the gone menu reaches its owner any more.
    if (pFile) {
        // Signals are replayed on the surviving Qt menu; the count must stay at 1, or a late
        // signal could reach a deleted wrapper.
        emit pFile->aboutToShow();
        for (QAction* pAction : pFile->actions()) pAction->trigger();
    }
    EXPECT_EQ(owner.nCommands, 1);
    // No event loop runs here, so the deferred deletions have to be carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pFile.isNull());
    EXPECT_TRUE(pMain.isNull());

    // A pop-up whose command deletes it answers the command and touches nothing of itself.
    {
        ScriptedUi ui;
        class Closing2 : public Window {
        public:
            std::unique_ptr<Menu> pPopup = std::make_unique<Menu>();
            void MenuCommand(MenuCommandEvt&) override { pPopup.reset(); }
        } closing;
        closing.pPopup->AppendItem(4003, "&Close");
        ui.PopupMenu(4003);
        // The id is returned although the handler has already destroyed the menu whose TrackPopup
        // is running.
        EXPECT_EQ(closing.pPopup->TrackPopup(&closing, Point(10, 10)), 4003);
        EXPECT_EQ(closing.pPopup, nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A menu deleted outside a command goes at once.
    auto pMenu = std::make_unique<Menu>(ResID(kMenuMain));
    QPointer<QMenu> pAtOnce = pMenu->Handle();
    pMenu.reset();
    // The pointer is null without any events being sent, unlike the deferred case above.
    EXPECT_TRUE(pAtOnce.isNull());
}

TEST_F(MenuTest, AcceleratorTablesByKeyName)
{
    Accel keys(kAccelMain);
    ASSERT_TRUE(keys.isLoaded());
    struct Case {
        const char* pszKey;
        int iCommand;
    };
    // Modifiers must match exactly: Ctrl+N is bound, yet Ctrl+Shift+N finds nothing and gives 0.
    const Case cases[] = {{"Ctrl+N", kCmdNew}, {"Ctrl+Shift+P", kCmdPalette}, {"Alt+F4", kCmdExit},
                          {"F5", kCmdRefresh}, {"F1", kCmdProcedures},        {"Ctrl+Shift+N", 0}};
    for (const Case& c : cases) EXPECT_EQ(keys.FindCommand(c.pszKey), c.iCommand) << c.pszKey;
    Accel own;
    EXPECT_TRUE(own.AddEntry("Del", 1));
    EXPECT_TRUE(own.AddEntry("Enter", 2));
    EXPECT_TRUE(own.AddEntry("Ctrl+PgDown", 3));
    EXPECT_FALSE(own.AddEntry("", 4));
    // An entry added under the name Enter is found through Qt's Return key.
    EXPECT_EQ(own.FindCommand(QKeySequence(Qt::Key_Return)), 2);
    EXPECT_EQ(own.FindCommand(QKeySequence(Qt::CTRL | Qt::Key_PageDown)), 3);
    EXPECT_FALSE(Accel(4242).isLoaded());
}

TEST_F(MenuTest, PopUpMenusAreChosenFromThroughTheModalService)
{
    ScriptedUi ui;
    Owner owner;
    Menu popup;
    popup.AppendItem(4001, "&Open");
    popup.AppendItem(4002, "&Delete");
    // The start value of -1 shows whether the step ran at all, since a count of 0 would also be
    // possible.
    int iInitsSeen = -1;
    // The answers are used in order, one for each TrackPopup that reaches this script. The
    // callback runs while the pop-up is open, after MenuInit and before the command.
    ui.PopupMenu(4002,
                 [&](Menu& m) {
                     iInitsSeen = owner.iInits;
                     EXPECT_TRUE(m.HasItem(4001));
                 })
        .PopupMenu(0)
        .PopupMenu(4001);
    EXPECT_EQ(popup.TrackPopup(&owner, Point(10, 10)), 4002);
    EXPECT_EQ(iInitsSeen, 1);
    EXPECT_EQ(popup.TrackPopup(&owner, Point(10, 10)), 0);
    popup.DisableItem(4001);
    {
        // The list is declared before the service that writes to it, so it is still there when
        // that service is destroyed.
        std::vector<std::string> failures;
        // The inner service takes over until the block ends, so the answer 4001 queued in the
        // outer script is left for the last call.
        RyScriptedModalService inner([&](const std::string& s) { failures.push_back(s); });
        inner.PopupMenu(4001);
        // Choosing a disabled item counts as a failure of the script: the pop-up answers 0 and
        // sends no command.
        EXPECT_EQ(popup.TrackPopup(&owner, Point(10, 10)), 0);
        EXPECT_EQ(failures.size(), 1u);
    }
    popup.EnableItem(4001);
    EXPECT_EQ(popup.TrackPopup(&owner, Point(10, 10)), 4001);
    EXPECT_EQ(owner.commands, (std::vector<int>{4002, 4001}));
    // The owner is held only while the pop-up is tracked.
    EXPECT_EQ(popup.Owner(), nullptr);
}
