// Object Help in the program started on a copy of the bundled sample: from the object
// browser, the generate-and-build list, the dependency browser and the model editor it opens
// the product's help (the folder of pages the build ships) when the object has no page of its
// own, and says there is none when the program has no help at all.
#include "program/tests/adeditor_walk.h"
#include "program/tests/sample_fixture.h"

#include "program/genui/genentry.h"
#include "program/genui/genlst.h"
#include "program/main/browser/rydependencybrowser.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/tredit/jntripleeditor.h"

#include "platform/ryguicore/ryevent.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprogdir.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "resources/ids/ui/toolbars.h"
#include "testsupport/scriptedui.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwinmdichild.h"

#include <QApplication>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
class ObjectHelpTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        if (HasFatalFailure()) return;
        SetDefault("Build", "Filter", 0);
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
    }
    void TearDown() override
    {
        if (m_pApp) m_pApp->ExitInstance();
    }
    static void Command(Window& win, int iId)
    {
        MenuCommandEvt evt(iId, 0);
        win.Dispatch(evt);
    }
    // The list's entry of "Order Entry" whose text begins with the prefix, selected alone.
    static JnGenTreeBoxEntry* SelectInList(JnWinGenList* pList, const char* pszPrefix)
    {
        JnBoxEntry* pOrderEntry = nullptr;
        for (JnBoxEntry* p : pList->rkGetTreeBox().rkGetTree())
            if (std::strcmp(p->pszGetName(), "Order Entry") == 0) pOrderEntry = p;
        if (!pOrderEntry) return nullptr;
        if (!pOrderEntry->rkGetNextLevel().iGetLength()) pList->rkGetTreeBox().ExpandBranch(pOrderEntry);
        for (JnBoxEntry* p : pOrderEntry->rkGetNextLevel())
            if (std::string(p->pszGetName()).rfind(pszPrefix, 0) == 0) {
                JnContainer<JnBoxEntry> one;
                one.AddToTail(p);
                pList->DeselectAll();
                pList->rkGetTreeBox().SetCurrentSelected(p);
                pList->rkGetTreeBox().SelectMulti(one);
                pList->ReInitMenu();
                return static_cast<JnGenTreeBoxEntry*>(p);
            }
        return nullptr;
    }

    std::unique_ptr<JnProgramApp> m_pApp;
};
} // namespace

TEST_F(ObjectHelpTest, EachWindowOpensTheProductsHelpForAFunctionOrSaysThereIsNone)
{
    JnWinMDIBase* pFrame = m_pApp->pkMainFrame;
    const std::string strIndex = std::string(RyGetProgramDir()) + "/Tarn/index.html";
    ASSERT_TRUE(std::filesystem::exists(strIndex)) << "the build ships the product's help in " << strIndex;
    JnObj* pFunction = adwalk::pkFunction("Price Line");
    ASSERT_NE(pFunction, nullptr);
    JnWinGenList* pList = OpenGenListByCommand(pFrame);
    ASSERT_NE(pList, nullptr);
    ASSERT_NE(SelectInList(pList, "Price Line"), nullptr);
    // The dependency browser and the model editor on the function, opened from the list.
    Command(*pList, kCmdDependencies);
    RyDependencyBrowser* pDependencies = nullptr;
    for (JnWinPalette* p : pFrame->rkGetPaletteWins())
        if (auto* pDep = dynamic_cast<RyDependencyBrowser*>(p); pDep && !p->fIsClosed()) pDependencies = pDep;
    ASSERT_NE(pDependencies, nullptr);
    JnContainer<JnBoxEntry>& roots = pDependencies->rkGetBox().rkGetTree();
    ASSERT_EQ(roots.iGetLength(), 1);
    pDependencies->rkGetBox().SetCurrentSelected(roots.PeekHead());
    ASSERT_NE(SelectInList(pList, "Price Line"), nullptr);
    Command(*pList, JnWinGenList::kCmdModelEditorOnObject);
    JnTripleEditor* pEditor = nullptr;
    for (JnWinMDIChild* p : pFrame->rkGetChildWindows())
        if (auto* pE = dynamic_cast<JnTripleEditor*>(p); pE && !p->fIsClosed()) pEditor = pE;
    ASSERT_NE(pEditor, nullptr);
    for (int i = 0; i < pEditor->iGetRowCount(); ++i)
        if (JnTriple* pTriple = pEditor->pkGetRowTriple(i); pTriple && pTriple->pobjGetSource() == pFunction) {
            pEditor->SelectRow(i);
            break;
        }

    struct Case {
        const char* pszWindow;
        std::function<void()> fnHelp;
    };
    const Case cases[] = {
        {"object browser",
         [&] {
             JnWinObjectBrowser* pBrowser = adwalk::pkSelectInBrowser(pFrame, "Price Line");
             ASSERT_NE(pBrowser, nullptr);
             Command(*pBrowser, kCmdObjectHelp);
         }},
        {"generate and build list",
         [&] {
             ASSERT_NE(SelectInList(pList, "Price Line"), nullptr);
             Command(*pList, kCmdObjectHelp);
         }},
        {"dependency browser",
         [&] {
             // The user's click selects the function; the menu shows Object Help enabled.
             JnContainer<JnBoxEntry> one;
             one.AddToTail(roots.PeekHead());
             pDependencies->rkGetBox().SetCurrentSelected(roots.PeekHead());
             pDependencies->rkGetBox().SelectMulti(one);
             ASSERT_EQ(pDependencies->iGetMenuState(kCmdObjectHelp), 0);
             Command(*pDependencies, kCmdObjectHelp);
         }},
        {"model editor", [&] { Command(*pEditor, kCmdObjectHelp); }},
    };
    const std::string strProgram = RyGetProgramDir();
    const std::string strNoHelp = m_dir.File("no help");
    std::filesystem::create_directories(strNoHelp);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWindow);
        {
            // No page of the function's own: the product's contents.
            ScriptedUi ui;
            ui.Help(0, 1);
            c.fnHelp();
            EXPECT_EQ(ui.Pending(), 0);
            EXPECT_EQ(ui.log, std::vector<std::string>{"help 0 (" + strIndex + ")"});
        }
        {
            // A program without any help says its help is not found.
            RySetProgramDir(strNoHelp.c_str());
            ScriptedUi ui;
            ui.Message((strNoHelp + "/Tarn.chm not found.").c_str(), IDOK);
            c.fnHelp();
            RySetProgramDir(strProgram.c_str());
            EXPECT_EQ(ui.Pending(), 0);
        }
    }
}
