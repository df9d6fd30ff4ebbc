// The window base's callback operations: the question, cancel requests, the frame's
// texts and records, the group-model windows, the palette disabling pair and the widget
// class names.
#include "winbase/main/rywinbasecallbacks.h"

#include "testsupport/winbasetest.h"
#include "winbase/dialogs/rycanceldialog.h"
#include "winbase/main/jnwinmdichild.h"
#include "winbase/main/jnwinpalmng.h"
#include "winbase/tests/winbase_fixture.h"
#include "winbase/utils/stock.h"

#include <string>

namespace {
// Fixture over a frame that gives the tests a callback object of their own. They call through
// Base() with the class name spelled out, which switches off virtual dispatch and so runs the
// window base code and not an override.
class CallbacksTest : public FrameTest {
protected:
    // The window base level's own operations, past the test layer's recording ones.
    RyWinBaseDllCallbacks& Base() { return m_callbacks; }

    // A derived object is needed because RyWinBaseDllCallbacks leaves two operations pure virtual
    // and can't be created itself.
    WinBaseRecordingCallbacks m_callbacks;
};

// A child window of a chosen kind that shows itself on construction; the kind number decides
// whether it counts as mutually exclusive.
class AdminWindow : public JnWinMDIChild {
public:
    explicit AdminWindow(unsigned uKind) : JnWinMDIChild(uKind, 0, nullptr) { Show(); }
};
} // namespace

TEST_F(CallbacksTest, AskYesNoAnswersOneOnlyForYes)
{
    char szCaption[] = "Delete";
    char szText[] = "Delete 'Orders 100%s'?";
    char szMore[] = "";
    for (int iAnswer : {IDYES, IDNO, IDCANCEL}) {
        // Each answer gets a script of its own, so one round can't use up or leave behind a reply
        // meant for another.
        ScriptedUi ui;
        // The expected text still holds "%s", which shows that the question is displayed literally
        // and not run through a formatter.
        ui.Message("Delete 'Orders 100%s'?", iAnswer);
        EXPECT_EQ(Base().RyWinBaseDllCallbacks::AskYesNo(0, szCaption, szText, szMore, nullptr), iAnswer == IDYES)
            << iAnswer;
    }
}

TEST_F(CallbacksTest, TheFrameShowsTextsAndForgetsItsDialog)
{
    // Used as a format, this text would ask for an argument that nobody passes; the status bar
    // must show it unchanged.
    char szProgress[] = "Loading 100%s";
    Base().RyWinBaseDllCallbacks::ShowProgressf(szProgress);
    EXPECT_EQ(m_pFrame->GetStatusBar()->GetFieldText(0), RyString("Loading 100%s"));
    char szChild[] = "Line 4";
    Base().RyWinBaseDllCallbacks::SetMDIChildStatusText(szChild);
    EXPECT_EQ(m_pFrame->GetStatusBar()->GetFieldText(1), RyString("Line 4"));
    Window dialog;
    Window other;
    m_pFrame->SetActiveDialog(&dialog);
    // A dialog that isn't the recorded one must leave the record alone; only the second call, with
    // the recorded dialog, clears it.
    Base().RyWinBaseDllCallbacks::DeactivateDialog(&other);
    EXPECT_EQ(m_pFrame->hGetActiveDialog(), &dialog);
    Base().RyWinBaseDllCallbacks::DeactivateDialog(&dialog);
    EXPECT_EQ(m_pFrame->hGetActiveDialog(), nullptr);
    EXPECT_EQ(Base().RyWinBaseDllCallbacks::GetAppFont(), AppFont);
    EXPECT_EQ(Base().RyWinBaseDllCallbacks::IsCancelRequested(nullptr), 0);
    RyCancelDialogCtrl ctrl;
    EXPECT_EQ(Base().RyWinBaseDllCallbacks::IsCancelRequested(&ctrl), 0);
}

TEST_F(CallbacksTest, AGroupModelWindowCountsWhileItIsOpen)
{
    // This window is open for the whole test but is of a kind that doesn't count, so the answer
    // starts at 0.
    AdminWindow editor(1030);
    EXPECT_EQ(Base().RyWinBaseDllCallbacks::fIsGrpMdlEditorActive(), 0);
    // Created with new because the frame deletes closed windows. After CloseWindow the object
    // still exists, marked closed, until CleanUpWindows, and must already have stopped counting.
    auto* pAdmin = new AdminWindow(1016);
    EXPECT_EQ(Base().RyWinBaseDllCallbacks::fIsGrpMdlEditorActive(), 1);
    pAdmin->CloseWindow();
    EXPECT_TRUE(pAdmin->fIsClosed());
    EXPECT_EQ(Base().RyWinBaseDllCallbacks::fIsGrpMdlEditorActive(), 0);
    m_pFrame->CleanUpWindows();
}

TEST_F(CallbacksTest, NestedPaletteDisablingEnablesOnlyAtTheOutermostEnd)
{
    // The member and the free functions share one count: it goes 1, 2, 1, 0, and the frame is
    // enabled again only at 0.
    Base().RyWinBaseDllCallbacks::JNDisablePalettes();
    EXPECT_FALSE(m_pFrame->isEnabled());
    JNDisablePalettes();
    Base().RyWinBaseDllCallbacks::JNEnablePalettes();
    EXPECT_FALSE(m_pFrame->isEnabled());
    JNEnablePalettes();
    EXPECT_TRUE(m_pFrame->isEnabled());
    // An enable without a matching disable must not be saved up: the next single disable still has
    // to disable the frame.
    JNEnablePalettes();
    JNDisablePalettes();
    EXPECT_FALSE(m_pFrame->isEnabled());
    JNEnablePalettes();
    EXPECT_TRUE(m_pFrame->isEnabled());
}

TEST_F(CallbacksTest, TheWidgetClassNamesCarryThePrefix)
{
    RyInitializeWidgets();
    EXPECT_STREQ(GetWidgetsClassName(WID_GRID), "V60032Grid");
    EXPECT_STREQ(GetWidgetsClassName(WID_EDIT_SS), "V60032Edit_SS");
    EXPECT_STREQ(GetWidgetsClassName(WID_TOOL), "V60032Tool");
    // 11 is one past WID_TOOL and -1 is below WID_GRID, so both ends of the range check are
    // covered.
    EXPECT_STREQ(GetWidgetsClassName(static_cast<WidClassType>(11)), "");
    EXPECT_STREQ(GetWidgetsClassName(static_cast<WidClassType>(-1)), "");
}
