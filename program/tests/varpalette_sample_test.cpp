// The variable palette in the program started on a copy of the bundled sample: the object
// browser's Variable Palette on "Edit Order" opens it on the function's classes, and its
// Insert key runs Create Variable, whose variable the palette then shows; both pictured.
#include "program/tests/sample_fixture.h"

#include "actiondiagram/variable/ryvarentry.h"
#include "actiondiagram/variable/ryvarpalette.h"
#include "program/main/browser/jnbrowserentry.h"
#include "program/main/browser/jnwinobjectbrowser.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "platform/rygui/rymenu.h"
#include "testsupport/scriptedui.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/toolbars.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QWidget>

#include <cstring>
#include <string>
#include <vector>

namespace {
// Drives the object browser and the variable palette of a started program, reading their trees
// level by level through entry names. A test selects a function in the browser, sets the flags for
// it, opens the palette by command or key and checks what the palette's tree shows. Names and Find
// look at one level only, so deeper entries are reached by going from group to variable to member.
// After an entry is opened with Draw, the tests look entries up again from the head of the tree
// instead of keeping old pointers.
std::vector<std::string> Names(JnContainer<JnBoxEntry>& level)
{
    std::vector<std::string> names;
    for (JnBoxEntry* p : level) names.push_back(p->pszGetName());
    return names;
}

// Matches the whole name, case included, and gives null when the level has no such entry.
JnBoxEntry* Find(JnContainer<JnBoxEntry>& level, const char* pszName)
{
    for (JnBoxEntry* p : level)
        if (std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

// Sends the menu's initialisation before the command, the order in which choosing from an opened
// menu brings them.
void Command(Window& window, int iId)
{
    MenuInitEvt init(nullptr);
    window.Dispatch(init);
    MenuCommandEvt evt(iId, 0);
    window.Dispatch(evt);
}

using VarPaletteSampleTest = SampleTest;
} // namespace

TEST_F(VarPaletteSampleTest, TheBrowsersVariablePaletteShowsEditOrderAndCreatesAVariable)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    ASSERT_NE(pApp->pkLocalMdl, nullptr);
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    JnWinObjectBrowser* pBrowser = nullptr;
    for (JnWinPalette* p : pFrame->rkGetPaletteWins())
        if (auto* pOne = dynamic_cast<JnWinObjectBrowser*>(p)) pBrowser = pOne;
    ASSERT_NE(pBrowser, nullptr);
    Command(*pBrowser, kCmdShowFunctions);
    JnWinObjectBrowserBox& box = pBrowser->rkGetBox();
    // "Edit Order" is scoped by its entity: the browser lists scoped functions at the top.
    Command(*pBrowser, kCmdShowScopedAtTop);
    // The browser puts the scope in front of the name, so Find, which compares whole names, would
    // miss a plain "Edit Order".
    const char* const pszEditOrder = "Order.Order Details.Edit Order";
    JnBoxEntry* pEditOrder = Find(box.rkGetTree(), pszEditOrder);
    ASSERT_NE(pEditOrder, nullptr) << ::testing::PrintToString(Names(box.rkGetTree()));
    // The model object behind the entry, kept so that its link to the new variable can be checked
    // at the end.
    JnObj* pFunction = static_cast<JnBrowserEntry*>(pEditOrder)->pkGetRealObject();
    ASSERT_NE(pFunction, nullptr);
    box.SetCurrentSelected(pEditOrder);
    // The flags are worked out for the entry passed in, so this must come before GetFlags is read.
    pBrowser->SetFlags(pEditOrder);
    EXPECT_EQ(pBrowser->GetFlags()[kCmdVariablePalette], 1);
    Command(*pBrowser, kCmdVariablePalette);

    RyVariablePalette* pPalette = nullptr;
    for (JnWinPalette* p : pFrame->rkGetPaletteWins())
        if (auto* pOne = dynamic_cast<RyVariablePalette*>(p)) pPalette = pOne;
    ASSERT_NE(pPalette, nullptr);
    EXPECT_TRUE(pPalette->isVisible());
    RyVariableEntryBox* pBox = pPalette->pkGetVariableBox();
    EXPECT_EQ(Names(pBox->rkGetTree()), std::vector<std::string>{pszEditOrder});
    JnBoxEntry* pTop = pBox->rkGetTree().PeekHead();
    // An entry that can be collapsed is already open, which shows that the palette opened the
    // function by itself.
    ASSERT_TRUE(pTop && pTop->fCanCollapse()) << "opened one level";
    const std::vector<std::string> groups = Names(pTop->rkGetNextLevel());
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups.back(), "Environment");
    // Every group opened one level more, for the picture.
    for (JnBoxEntry* pGroup : pTop->rkGetNextLevel())
        if (pGroup->fGetCanExpand() && std::strcmp(pGroup->pszGetName(), "Environment") != 0) pBox->Draw(pGroup);
    // Taken again because the groups have just been drawn.
    pTop = pBox->rkGetTree().PeekHead();
    // The order's number in Input; the order view's keys and the customer's number in Local,
    // each variable opened for the picture.
    const struct {
        const char* pszGroup;
        std::vector<std::string> members;
    } kVariables[] = {{"Input", {"Order Number"}},
                      {"Local", {"Order Number", "Customer Number", "Order.Order Details"}}};
    for (const auto& [pszGroup, members] : kVariables) {
        JnBoxEntry* pGroup = Find(pTop->rkGetNextLevel(), pszGroup);
        ASSERT_TRUE(pGroup) << ::testing::PrintToString(groups);
        // The variable has the same name as its group, so "Input" is looked up first as the group
        // and then inside it.
        JnBoxEntry* pVariable = Find(pGroup->rkGetNextLevel(), pszGroup);
        ASSERT_TRUE(pVariable) << ::testing::PrintToString(Names(pGroup->rkGetNextLevel()));
        if (pVariable->fGetCanExpand()) pBox->Draw(pVariable);
        pTop = pBox->rkGetTree().PeekHead();
        // Group and variable are both found again after the Draw, and only then are the members
        // read. They must match in order as well as in name.
        pVariable = Find(Find(pTop->rkGetNextLevel(), pszGroup)->rkGetNextLevel(), pszGroup);
        EXPECT_EQ(Names(pVariable->rkGetNextLevel()), members) << pszGroup;
    }
    JnBoxEntry* pFirstGroup = pTop->rkGetNextLevel().PeekHead();
    ASSERT_TRUE(pFirstGroup);
    pBox->SetCurrentSelected(pFirstGroup);
    pPalette->SetFlags(pFirstGroup);
    EXPECT_EQ(pPalette->GetFlags()[kCmdCopyToEditLine], 0) << "no editor behind a browser's palette";
    EXPECT_EQ(pPalette->GetFlags()[kCmdCreateVariable], 1);
    pPalette->ChangeSize(Dimension(300, 420));
    // Runs the idle work with a rising count until OnIdle reports none left, so the picture shows
    // the finished palette.
    for (int i = 0; pApp->OnIdle(i); ++i) {
    }
    QApplication::processEvents();
    EXPECT_TRUE(pPalette->Handle()->grab().save(QString::fromStdString(TarnPictureDir() + "/variable-palette.png")));

    // Insert: the Create Variable dialog, a Local variable "Order Total".
    JnBoxEntry* pLocal = Find(pTop->rkGetNextLevel(), "Local");
    // Falls back to the function's own entry if there is no Local group yet.
    if (!pLocal) pLocal = pTop;
    // Drops the selection of the first group made above, so that Insert works from Local.
    pBox->DeSelect();
    pBox->SetCurrentSelected(pLocal);
    {
        ScriptedUi ui;
        ui.Dialog(kDlgCreateVariable, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Caption(), RyString("Create Variable"));
            EXPECT_EQ(d.Count(kCtlCreateVarGroup), 7);
            d.Type(kCtlCreateVarName, "Order Total");
            // Choice 3 of the seven groups is Local, as the search in the palette's tree at the
            // end confirms.
            d.Choose(kCtlCreateVarGroup, 3);
            QApplication::processEvents();
            EXPECT_TRUE(d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/create-variable.png")));
            d.Press(IDOK);
        });
        // The variable is new, so OK leads to a question whether to create it; Yes lets the dialog
        // finish.
        ui.Message("does not exist", IDYES);
        pPalette->PressedIns();
        EXPECT_EQ(ui.Pending(), 0);
    }
    JnObj* pVariable = pk_TYPE_Variable->FindObject("Order Total", nullptr, nullptr, -1, 0, 0);
    ASSERT_NE(pVariable, nullptr);
    JnTriple* pTriple = nullptr;
    // Looks for a stored triple that ties the function to the variable, which shows that the link
    // is in the model and not only drawn in the palette. The loop runs to the end and keeps the
    // last match.
    for (JnTriple* t = pFunction->pkGetTriples(); t; t = t->pkNext())
        if (t->fIsStored() && t->pkGetVerb() == pk_VERB_FncVariableVar && t->pobjGetTarget() == pVariable) pTriple = t;
    ASSERT_NE(pTriple, nullptr);
    pTop = pBox->rkGetTree().PeekHead();
    JnBoxEntry* pLocalGroup = Find(pTop->rkGetNextLevel(), "Local");
    ASSERT_NE(pLocalGroup, nullptr);
    // Opened only if it is still closed; the group is then found again before its entries are
    // read.
    if (!pLocalGroup->fCanCollapse()) pBox->Draw(pLocalGroup);
    pLocalGroup = Find(pBox->rkGetTree().PeekHead()->rkGetNextLevel(), "Local");
    EXPECT_NE(Find(pLocalGroup->rkGetNextLevel(), "Order Total"), nullptr);
    // The test made the program itself, so it also ends it.
    pApp->ExitInstance();
}

TEST_F(VarPaletteSampleTest, TheBrowsersMenuAndCtrlShiftVOpenAFunctionsPalette)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    JnWinObjectBrowser* pBrowser = nullptr;
    for (JnWinPalette* p : pFrame->rkGetPaletteWins())
        if (auto* pOne = dynamic_cast<JnWinObjectBrowser*>(p)) pBrowser = pOne;
    ASSERT_NE(pBrowser, nullptr);
    // The browser's menu, its pop-up on a function too, carries the command.
    EXPECT_TRUE(pBrowser->rkGetMenu().HasItem(kCmdVariablePalette));
    EXPECT_EQ(std::string(pBrowser->rkGetMenu().GetItemText(kCmdVariablePalette).str()),
              "&Variable Palette...\tCtrl+Shift+V");
    Command(*pBrowser, kCmdShowFunctions);
    Command(*pBrowser, kCmdShowScopedAtTop);
    JnWinObjectBrowserBox& box = pBrowser->rkGetBox();
    JnBoxEntry* pEditOrder = Find(box.rkGetTree(), "Order.Order Details.Edit Order");
    ASSERT_NE(pEditOrder, nullptr);
    box.SetCurrentSelected(pEditOrder);
    pBrowser->SetFlags(pEditOrder);
    // Counts only a visible palette, so a hidden one does not pass for an opened one. It is asked
    // before the key, when it must give null, and again after it.
    auto Palette = [&]() -> RyVariablePalette* {
        for (JnWinPalette* p : pFrame->rkGetPaletteWins())
            if (auto* pOne = dynamic_cast<RyVariablePalette*>(p); pOne && pOne->isVisible()) return pOne;
        return nullptr;
    };
    ASSERT_EQ(Palette(), nullptr);
    // The key, pressed in the browser's tree.
    pBrowser->Handle()->activateWindow();
    QWidget* pTarget = pBrowser->Handle();
    // The key goes to the widget that has the focus, so the focus is set and the pending events
    // are handled first.
    pTarget->setFocus();
    QApplication::processEvents();
    // The text is the control character that Ctrl+V produces: V is the 22nd letter, and 22 is
    // hexadecimal 16.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("\x16"));
    // Falls back to the browser's widget if nothing has the focus. sendEvent delivers at once and
    // does not take ownership, so the event can live on the stack.
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : pTarget, &press);
    QApplication::processEvents();
    RyVariablePalette* pPalette = Palette();
    ASSERT_NE(pPalette, nullptr);
    EXPECT_EQ(Names(pPalette->pkGetVariableBox()->rkGetTree()),
              std::vector<std::string>{"Order.Order Details.Edit Order"});
}
