// The commands the frame greys as unbuilt, in the started program logged in to the sample:
// none of them is handled by the frame, the group model window or the object browser, so
// that no built window stays out of reach.
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/jnwinmdi.h"
#include "program/main/users/jnwingrpmdlwin.h"
#include "program/tests/sample_fixture.h"

#include "platform/rygui/rymenu.h"
#include "platform/rygui/ryscriptmodal.h"
#include "testsupport/scriptedui.h"
#include "winbase/dialogs/jnwinpalette.h"
#include "resources/ids/ui/groupmodel.h"
#include "resources/ids/ui/mainframe.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
class UnbuiltCommandsTest : public LoggedInSampleTest {
protected:
    JnWinMDI& frame() { return *static_cast<JnWinMDI*>(m_pApp->pkMainFrame); }
    JnWinObjectBrowser* Browser()
    {
        for (JnWinPalette* p : frame().rkGetPaletteWins())
            if (auto* pBrowser = dynamic_cast<JnWinObjectBrowser*>(p); pBrowser && !p->fIsClosed()) return pBrowser;
        return nullptr;
    }
    // What the windows that carry the command do with it: each box, dialog, URL or process
    // it asks for, each window it opens.
    std::vector<std::string> Handled(int iCommand, std::vector<Window*> windows)
    {
        const size_t nChildren = frame().rkGetChildWindows().size();
        const size_t nPalettes = frame().rkGetPaletteWins().size();
        const qsizetype nTops = QApplication::topLevelWidgets().size();
        std::vector<std::string> what;
        {
            RyScriptedModalService ui([&](const std::string& str) { what.push_back(str); });
            for (Window* pWin : windows) {
                MenuCommandEvt evt(iCommand, 0);
                pWin->Dispatch(evt);
            }
            what.insert(what.end(), ui.log.begin(), ui.log.end());
        }
        if (frame().rkGetChildWindows().size() != nChildren) what.push_back("a window");
        if (frame().rkGetPaletteWins().size() != nPalettes) what.push_back("a palette");
        if (QApplication::topLevelWidgets().size() != nTops) what.push_back("a top-level window");
        return what;
    }
};
} // namespace

TEST_F(UnbuiltCommandsTest, NoWindowHandlesACommandTheFrameGreysAsUnbuilt)
{
    JnWinGrpMdlWin* pGroup = Start("ADMIN");
    ASSERT_NE(pGroup, nullptr);
    frame().InvokeBrowser();
    JnWinObjectBrowser* pBrowser = Browser();
    ASSERT_NE(pBrowser, nullptr);
    const std::vector<Window*> windows = {&frame(), pGroup, pBrowser};
    // The judge sees a built command of each window.
    for (int iBuilt : {kCmdTopicTypes, kCmdAbout}) {
        SCOPED_TRACE(iBuilt);
        EXPECT_FALSE(Handled(iBuilt, windows).empty());
        frame().CleanUpWindows();
    }
    ASSERT_FALSE(frame().unbuiltCommands.empty());
    for (int iCommand : frame().unbuiltCommands) {
        SCOPED_TRACE(iCommand);
        EXPECT_EQ(Handled(iCommand, windows), std::vector<std::string>()) << "a built command is greyed";
    }
}
