// Edit Panel / Page / Report of the action diagram editor in the program started on a copy of
// the bundled sample: the item names the function's panel, page or report and is grey without
// one; F11 opens the designer as Editor in the object browser opens it.
#include "program/tests/adeditor_walk.h"
#include "program/tests/sample_fixture.h"

#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "panel/win/jnwinpnllargeprop.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryguicore/ryevent.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/ui/actiondiagram.h"
#include "testsupport/scriptedui.h"
#include "winbase/main/jnwinmdibase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWidget>

#include <cstring>
#include <memory>
#include <string>

namespace {
class ADEditPanelTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        if (HasFatalFailure()) return;
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
    }
    void TearDown() override
    {
        if (m_pApp) m_pApp->ExitInstance();
    }
    static JnObj* Find(JnObjType* pType, const char* pszName)
    {
        for (JnObj* p : pType->Objects().Elements())
            if (p->fIsStored() && p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
        return nullptr;
    }

    std::unique_ptr<JnProgramApp> m_pApp;
};
} // namespace

TEST_F(ADEditPanelTest, TheItemNamesThePanelPageOrReportAndF11OpensItsDesigner)
{
    // A page whose own function it is, as the model editor makes one.
    ModelObjects::AllowEdits();
    JnObj* pPage = ModelObjects::Obj("Order Page", pk_TYPE_Page);
    JnObj* pPageFunction = ModelObjects::Obj("Show Order Page", pk_TYPE_Function, pPage);
    ModelObjects::Trp(pPage, pk_VERB_PgeFunctionFnc, pPageFunction);
    struct Case {
        const char* pszFunction;
        const char* pszText; // null: greyed
        JnObjType* pTargetType;
        const char* pszTarget;
    };
    const Case cases[] = {
        {"Edit Order", "Edit &Panel\tF11", pk_TYPE_Panel, "Order Panel"},
        {"Show Order Page", "Edit &Page\tF11", pk_TYPE_Page, "Order Page"},
        {"Print Order", "Edit &Report\tF11", pk_TYPE_Report, "Print Order Report"},
        {"Price Line", nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszFunction);
        JnWinActionDiagram* pEditor = adwalk::pkOpenInBrowser(m_pApp->pkMainFrame, c.pszFunction);
        ASSERT_NE(pEditor, nullptr);
        Menu* pMenu = pEditor->GetMenu();
        ASSERT_NE(pMenu, nullptr);
        MenuInitEvt init(pMenu);
        pEditor->Dispatch(init);
        EXPECT_EQ(pMenu->isEnabled(kCmdADEditPanel), c.pszText != nullptr);
        if (c.pszText) {
            EXPECT_EQ(pMenu->GetItemText(kCmdADEditPanel).str(), c.pszText);
        }
        // F11 in the editor's lines: the target's designer opens, and nothing without one.
        const size_t nBefore = m_pApp->pkMainFrame->rkGetChildWindows().size();
        QWidget* pCanvas = pEditor->CanvasHandle();
        ASSERT_NE(pCanvas, nullptr);
        // The user's key goes to the editor once its window is active and its lines have the
        // focus; the activation arrives later, on an X server from the window manager.
        const auto inCanvas = [pCanvas] {
            QWidget* pFocus = QApplication::focusWidget();
            return pFocus && (pFocus == pCanvas || pCanvas->isAncestorOf(pFocus));
        };
        QElapsedTimer wait;
        wait.start();
        while (!inCanvas() && wait.elapsed() < 10000) {
            pEditor->Handle()->activateWindow();
            pCanvas->setFocus();
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        ASSERT_TRUE(inCanvas()) << "the editor's lines never had the focus";
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F11, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        QApplication::processEvents();
        if (!c.pszTarget) {
            EXPECT_EQ(m_pApp->pkMainFrame->rkGetChildWindows().size(), nBefore);
            continue;
        }
        JnObj* pTarget = Find(c.pTargetType, c.pszTarget);
        ASSERT_NE(pTarget, nullptr);
        JnWinPnlLargeProp* pDesigner = JnWinPnlLargeProp::pkFindDesigner(pTarget);
        ASSERT_NE(pDesigner, nullptr);
        if (c.pTargetType == pk_TYPE_Panel) {
            pDesigner->Handle()->resize(900, 640);
            QApplication::processEvents();
            EXPECT_TRUE(fGrabFromTop(*pDesigner, "edit-panel-from-diagram.png"));
        }
    }
}
