// The workbench as a user meets it, started in process on a copy of the bundled sample:
// windows opened over a maximised editor, the menu that chose New going with its window,
// the sizes a first start gives, a typed name pattern, menu states that report nothing, F1
// and the Help menu, and every enabled command of every menu and pop-up chosen in turn.
#include "program/tests/sample_fixture.h"

#include "program/expand/expand/jnwinentatr.h"
#include "program/genui/genlst.h"
#include "program/expand/expand/jnwinobjprp.h"
#include "program/expand/view/jnwinvwprp.h"
#include "program/main/browser/jnbrowserentry.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/jnwinmdi.h"
#include "program/main/rydlltoappcallbacks.h"
#include "program/main/tredit/jntripleeditor.h"
#include "program/main/users/jnwingrpmdlwin.h"

#include "platform/rygui/rymenu.h"
#include "platform/rygui/ryscreen.h"
#include "platform/rygui/ryscriptmodal.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwinmdichild.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/modeleditor.h"
#include "resources/ids/ui/toolbars.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QTableView>
#include <QWidget>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Runs the idle work and the events it leaves, as the message loop does.
void Idle(JnProgramApp& app)
{
    for (int n = 0; n < 3; ++n) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int i = 0; app.OnIdle(i); ++i) {
        }
    }
}

JnWinObjectBrowser* Browser(JnWinMDIBase* pFrame)
{
    for (JnWinPalette* p : pFrame->rkGetPaletteWins())
        if (auto* pBrowser = dynamic_cast<JnWinObjectBrowser*>(p); pBrowser && !p->fIsClosed()) return pBrowser;
    return nullptr;
}

std::vector<std::string> TopNames(JnWinObjectBrowser& browser)
{
    std::vector<std::string> names;
    for (JnBoxEntry* p : browser.rkGetBox().rkGetTree()) names.push_back(p->pszGetName());
    return names;
}

// Shows the browser's entities and makes the one of the name current.
JnBoxEntry* SelectEntity(JnWinObjectBrowser& browser, const char* pszName)
{
    MenuCommandEvt entities(kCmdShowEntities, 0);
    browser.Dispatch(entities);
    for (JnBoxEntry* p : browser.rkGetBox().rkGetTree())
        if (std::strcmp(p->pszGetName(), pszName) == 0) {
            browser.rkGetBox().SetCurrentSelected(p);
            return p;
        }
    return nullptr;
}

JnObj* Named(JnObjType* pType, const char* pszName)
{
    return pType->FindObjectByObName(pszName, nullptr, nullptr, -1, 0);
}

JnObj* FirstOf(JnObjType* pType)
{
    std::vector<JnObj*> objects = pType->Objects().Elements();
    return objects.empty() ? nullptr : objects.front();
}

template <class T> T* ActiveChild(JnWinMDIBase* pFrame) { return dynamic_cast<T*>(pFrame->pkGetActiveChild()); }

void Maximise(Window* pChild)
{
    if (QWidget* w = pChild ? pChild->Handle() : nullptr) w->showMaximized();
    QApplication::processEvents();
}

// The model editor opened by its command on a frame of a user's size, and maximised.
JnTripleEditor* MaximisedModelEditor(JnWinMDIBase* pFrame)
{
    pFrame->ChangeSize(Dimension(1000, 700));
    MenuCommandEvt editor(kCmdModelEditor, 0);
    pFrame->Dispatch(editor);
    auto* pEditor = ActiveChild<JnTripleEditor>(pFrame);
    Maximise(pEditor);
    return pEditor;
}

// The enabled items of a menu as its owner initialises them, through its sub-menus.
void EnabledItems(Menu* pMenu, std::vector<int>& ids)
{
    for (int i = 0; i < pMenu->GetItemCount(); ++i) {
        if (Menu* pSub = pMenu->GetSubMenu(i)) {
            if (pSub->Handle()->menuAction()->isEnabled()) EnabledItems(pSub, ids);
            continue;
        }
        const int iId = pMenu->GetItemID(i);
        if (iId > 0 && pMenu->isEnabled(iId)) ids.push_back(iId);
    }
}

// The owner's initialisation of a window's menu, as opening one of its pop-ups starts it.
void InitMenu(Window* pOwner, Menu* pMenu)
{
    MenuInitEvt init(pMenu);
    pOwner->Dispatch(init);
}

// A modal service that cancels whatever opens and counts it.
class CancellingUi : public RyScriptedModalService {
public:
    CancellingUi() : CancellingUi(std::make_shared<std::vector<std::string>>()) {}
    // What was met that no step expected, and what was expected and never met.
    const std::vector<std::string>& met() const { return *m_pMet; }

private:
    explicit CancellingUi(std::shared_ptr<std::vector<std::string>> pMet)
        : RyScriptedModalService([pMet](const std::string& s) { pMet->push_back(s); }), m_pMet(pMet)
    {
    }
    std::shared_ptr<std::vector<std::string>> m_pMet;
};
} // namespace

using WorkbenchTest = SampleTest;

TEST_F(WorkbenchTest, ObjectPropertiesOpensOverAMaximisedModelEditor)
{
    CancellingUi ui;
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    auto* pEditor = MaximisedModelEditor(pFrame);
    ASSERT_NE(pEditor, nullptr);
    ASSERT_TRUE(pEditor->Handle()->isMaximized());
    Idle(*pApp);

    JnWinObjectBrowser* pBrowser = Browser(pFrame);
    ASSERT_NE(pBrowser, nullptr);
    ASSERT_NE(SelectEntity(*pBrowser, "Customer"), nullptr);
    ui.PopupMenu(kCmdObjectPropertiesEditor);
    pBrowser->DoPopUp(Point(10, 10));
    Idle(*pApp);
    auto* pProperties = ActiveChild<JnWinObjPrp>(pFrame);
    ASSERT_NE(pProperties, nullptr);
    EXPECT_TRUE(pProperties->Handle()->isMaximized());
    EXPECT_GT(pProperties->Grid().GetCount(), 0);
    // The grid fills the maximised window.
    QWidget* pGrid = pProperties->Grid().ControlHandle();
    ASSERT_NE(pGrid, nullptr);
    EXPECT_GT(pGrid->width(), 600);
    pApp->ExitInstance();
}

TEST_F(WorkbenchTest, TheMenuThatChoseNewOutlivesTheMaximisedEditorItClosed)
{
    CancellingUi ui;
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    auto* pEditor = MaximisedModelEditor(pFrame);
    ASSERT_NE(pEditor, nullptr);
    Idle(*pApp);

    // File > New with the keyboard, on the File menu of the editor's own menu.
    Menu* pFile = pEditor->GetMenu() ? pEditor->GetMenu()->GetSubMenu(0) : nullptr;
    ASSERT_NE(pFile, nullptr);
    ASSERT_TRUE(pFile->HasItem(kCmdNew));
    QPointer<QMenu> pQMenu = pFile->Handle();
    InitMenu(pEditor, pEditor->GetMenu());
    pQMenu->popup(QPoint(10, 10));
    QApplication::processEvents();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_N, Qt::NoModifier, QStringLiteral("n"));
    QApplication::sendEvent(pQMenu, &press);
    // The model is closed and its editor with it; the menu is still there for Qt to finish.
    EXPECT_EQ(pApp->pkLocalMdl, nullptr);
    EXPECT_EQ(ActiveChild<JnTripleEditor>(pFrame), nullptr);
    EXPECT_FALSE(pQMenu.isNull());
    Idle(*pApp);
    EXPECT_TRUE(pQMenu.isNull());
    pApp->ExitInstance();
}

TEST_F(WorkbenchTest, AFirstStartShowsTheBrowserAtASizeThatShowsItsControls)
{
    CancellingUi ui;
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    pFrame->ChangeSize(Dimension(1000, 700));
    Idle(*pApp);
    JnWinObjectBrowser* pBrowser = Browser(pFrame);
    ASSERT_NE(pBrowser, nullptr);
    QWidget* pWidget = pBrowser->Handle();
    ASSERT_TRUE(pWidget->isVisible());
    // The tool bar, the type box and the pattern box fit, and the tree shows some rows.
    EXPECT_GE(pWidget->width(), pBrowser->MinimumSize().Width());
    EXPECT_GE(pWidget->width(), 240);
    QListWidget* pTree = pWidget->findChild<QListWidget*>();
    ASSERT_NE(pTree, nullptr);
    EXPECT_GE(pTree->height(), 10 * QFontMetrics(pTree->font()).height());
    EXPECT_LE(pTree->geometry().bottom(), pWidget->height());
    for (QComboBox* pBox : pWidget->findChildren<QComboBox*>())
        if (pBox->isVisible()) {
            EXPECT_LE(pBox->geometry().right(), pWidget->width()) << pBox->currentText().toStdString();
        }
    // Placed for the frame's size, not the size the frame had when the model opened: in the
    // lower right corner of the frame's client area, 15 pixels in from its right and 5 from
    // its bottom edge.
    const Rectangle area = RyClientAreaRect(*pFrame);
    const Point at = pBrowser->GetPosition();
    const Dimension size = pBrowser->GetSize();
    EXPECT_EQ(at.x(), area.Right() - size.Width() - 15);
    EXPECT_EQ(at.y() + size.Height(), area.Bottom() - 5);
    EXPECT_GE(at.x(), area.Left());
    EXPECT_GE(at.y(), area.Top());
    // A browser the user moved stays where the user put it when the frame is sized again.
    pBrowser->ChangePosition(Point(at.x() - 30, at.y() - 20));
    pFrame->ChangeSize(Dimension(1040, 720));
    Idle(*pApp);
    EXPECT_EQ(pBrowser->GetPosition().x(), at.x() - 30);
    EXPECT_EQ(pBrowser->GetPosition().y(), at.y() - 20);
    pApp->ExitInstance();
}

TEST_F(WorkbenchTest, F1AndTheHelpMenuOpenTheHelpIndexAtTheWindowsEntryOrSayWhereItIs)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    const std::string strIndex = pFrame->Help()->PageFor(0).str();
    ASSERT_EQ(std::filesystem::path(strIndex).filename(), "index.html");
    // The index has an entry for each window's menu and each command.
    std::ifstream in(strIndex);
    const std::string strText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (int iEntry : {kMenuModelEditor, kMenuMain, kCmdProcedures, kCmdSave})
        EXPECT_NE(strText.find("id=\"h" + std::to_string(iEntry) + "\""), std::string::npos) << iEntry;

    // The Help menu: Contents, Procedures and the web pages, whose addresses are the user's.
    Menu* pMenu = pFrame->GetMenu();
    ASSERT_NE(pMenu, nullptr);
    InitMenu(pFrame, pMenu);
    EXPECT_TRUE(pMenu->isEnabled(kCmdHelpContents));
    EXPECT_TRUE(pMenu->isEnabled(kCmdProcedures));
    for (int iWeb : {kCmdWebHomePage, kCmdWebSupport, kCmdWebProductPage, kCmdWebUserCommunity, kCmdWebSymposium})
        EXPECT_TRUE(pMenu->isEnabled(iWeb)) << iWeb;
    {
        ScriptedUi ui;
        ui.Help(0, 1);
        EXPECT_TRUE(pMenu->Choose(kCmdHelpContents));
        EXPECT_EQ(ui.log, std::vector<std::string>{"help 0 (" + strIndex + ")"});
    }

    // F1 in the model editor opens the index at the editor's entry, as does Help > Procedures.
    JnTripleEditor* pEditor = MaximisedModelEditor(pFrame);
    ASSERT_NE(pEditor, nullptr);
    const std::string strEntry = strIndex + "#h" + std::to_string(kMenuModelEditor);
    EXPECT_EQ(pFrame->Help()->PageFor(kMenuModelEditor).str(), strEntry);
    {
        ScriptedUi ui;
        ui.Help(kMenuModelEditor, 1).Help(kMenuModelEditor, 1);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(pEditor->CanvasHandle(), &press);
        MenuCommandEvt procedures(kCmdProcedures, 0);
        pFrame->Dispatch(procedures);
        const std::string strShown = "help " + std::to_string(kMenuModelEditor) + " (" + strEntry + ")";
        EXPECT_EQ(ui.log, (std::vector<std::string>{strShown, strShown}));
    }
    // Without a browser the box says where the page is.
    {
        ScriptedUi ui;
        ui.Help(kMenuModelEditor, 0).Message(strEntry.c_str(), IDOK);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(pEditor->CanvasHandle(), &press);
        EXPECT_EQ(ui.Pending(), 0);
    }
    pApp->ExitInstance();
}

TEST_F(WorkbenchTest, ObjectInformationOpensAtTheSizeItsLayoutNeeds)
{
    CancellingUi ui;
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    pFrame->ChangeSize(Dimension(1000, 700));
    JnWinObjectBrowser* pBrowser = Browser(pFrame);
    ASSERT_NE(pBrowser, nullptr);
    ASSERT_NE(SelectEntity(*pBrowser, "Customer"), nullptr);
    bool fSeen = false;
    ui.PopupMenu(kCmdObjectInformation);
    ui.Dialog(kDlgInformation, [&](RyDialogDriver& d) {
        fSeen = true;
        QWidget* w = d.Widget();
        EXPECT_GE(w->width(), w->minimumSizeHint().width());
        EXPECT_GE(w->height(), w->minimumSizeHint().height());
        for (QWidget* pChild : w->findChildren<QWidget*>()) {
            if (!pChild->isVisibleTo(w) || pChild->parentWidget() != w) continue;
            EXPECT_LE(pChild->geometry().right(), w->width()) << pChild->metaObject()->className();
            EXPECT_LE(pChild->geometry().bottom(), w->height()) << pChild->metaObject()->className();
        }
        for (QTableView* pGrid : w->findChildren<QTableView*>()) EXPECT_GE(pGrid->height(), 100);
        EXPECT_TRUE(w->grab().save(QString::fromStdString(TarnPictureDir() + "/information-dialog.png")));
        d.Escape();
    });
    pBrowser->DoPopUp(Point(10, 10));
    EXPECT_TRUE(fSeen);
    for (const std::string& s : ui.met()) ADD_FAILURE() << s;
    pApp->ExitInstance();
}

TEST_F(WorkbenchTest, ATypedPatternWithEnterListsWhatMatchesAndIsKeptInTheBox)
{
    CancellingUi ui;
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinObjectBrowser* pBrowser = Browser(pApp->pkMainFrame);
    ASSERT_NE(pBrowser, nullptr);
    MenuCommandEvt entities(kCmdShowEntities, 0);
    pBrowser->Dispatch(entities);
    ASSERT_EQ(TopNames(*pBrowser).size(), 5u);
    QComboBox* pPattern = nullptr;
    for (QComboBox* p : pBrowser->Handle()->findChildren<QComboBox*>())
        if (p->isEditable()) pPattern = p;
    ASSERT_NE(pPattern, nullptr);
    struct Case {
        const char* pszPattern;
        Qt::Key eKey;
        Qt::KeyboardModifiers mods;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"Order*", Qt::Key_Return, Qt::NoModifier, {"Order", "Order Line"}},
        {"*Customer", Qt::Key_Enter, Qt::KeypadModifier, {"Company Customer", "Customer"}},
        {"*", Qt::Key_Return, Qt::NoModifier, {"Company Customer", "Customer", "Order", "Order Line", "Product"}},
    };
    // The user clicks into the pattern box: the browser is the active window. On an X server
    // the window manager's answer comes later; the key goes to the box only once it has focus.
    pBrowser->Handle()->activateWindow();
    QApplication::processEvents();
    for (const Case& c : cases) {
        pPattern->lineEdit()->setFocus();
        QElapsedTimer wait;
        wait.start();
        auto inBox = [pPattern] {
            QWidget* pFocus = QApplication::focusWidget();
            return pFocus && (pFocus == pPattern || pPattern->isAncestorOf(pFocus));
        };
        while (!inBox() && wait.elapsed() < 10000) {
            pBrowser->Handle()->activateWindow();
            pPattern->lineEdit()->setFocus();
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        ASSERT_TRUE(inBox()) << "the pattern box never had the focus";
        pPattern->lineEdit()->setText(QString::fromLatin1(c.pszPattern));
        QKeyEvent press(QEvent::KeyPress, c.eKey, c.mods, QStringLiteral("\r"));
        QApplication::sendEvent(pPattern->lineEdit(), &press);
        EXPECT_EQ(TopNames(*pBrowser), c.names) << c.pszPattern;
        ASSERT_GT(pPattern->count(), 0);
        EXPECT_EQ(pPattern->itemText(0).toStdString(), c.pszPattern);
    }
    // Every pattern typed is offered again, once.
    EXPECT_EQ(pPattern->findText(QStringLiteral("Order*")), 2);
    pApp->ExitInstance();
}

TEST_F(WorkbenchTest, MenuStatesOfAModelWithoutAUserReportNothing)
{
    CancellingUi ui;
    // The sample saved without its user, as a model whose user record was lost.
    {
        auto pApp = MakeApp({Model()});
        ASSERT_TRUE(pApp->InitInstance());
        pApp->pkLocalMdl->SetCurrentUser(-1);
        pApp->pkLocalMdl->SetConfig();
        ASSERT_TRUE(pApp->pkLocalMdl->fSave(0, 0));
        pApp->ExitInstance();
    }
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    JnWinObjectBrowser* pBrowser = Browser(pFrame);
    ASSERT_NE(pBrowser, nullptr);
    ASSERT_EQ(pApp->pkLocalMdl->rsurGetUserSur(), -1);
    RyErrStore* pStore = pApp->pkErrStore;
    ASSERT_NE(pStore, nullptr);
    auto Count = [pStore] {
        return pStore->lGetError() + pStore->lGetWarning() + pStore->lGetSystem() + pStore->lGetInformation();
    };
    const int32_t nBefore = Count();
    ASSERT_NE(SelectEntity(*pBrowser, "Customer"), nullptr);
    ui.PopupMenu(0, [](Menu& menu) {
        // Without a user nothing may be edited: the editor and the narrative stay greyed.
        EXPECT_FALSE(menu.isEnabled(kCmdEditor));
        EXPECT_FALSE(menu.isEnabled(kCmdNarrative));
        EXPECT_TRUE(menu.isEnabled(kCmdObjectInformation));
    });
    pBrowser->DoPopUp(Point(10, 10));
    JnObj* pCustomer = Named(pk_TYPE_Entity, "Customer");
    ASSERT_NE(pCustomer, nullptr);
    EXPECT_EQ(pCustomer->iCanEditDiagram(), 0);
    EXPECT_EQ(pCustomer->fHasNarrative(), 0);
    Idle(*pApp);
    EXPECT_EQ(Count(), nBefore);
    EXPECT_EQ(pStore->pkGetLogWindow(), nullptr) << "the message log stays closed";
    pApp->ExitInstance();
}

TEST_F(WorkbenchTest, TheShippedSampleOffersItsUserTheEditorAndTheNarrative)
{
    CancellingUi ui;
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinObjectBrowser* pBrowser = Browser(pApp->pkMainFrame);
    ASSERT_NE(pBrowser, nullptr);
    ASSERT_NE(SelectEntity(*pBrowser, "Customer"), nullptr);
    int iChecked = 0;
    ui.PopupMenu(0, [&iChecked](Menu& menu) {
        // The stored user may edit the sample: its entity's editor and narrative are offered.
        EXPECT_TRUE(menu.isEnabled(kCmdEditor));
        EXPECT_TRUE(menu.isEnabled(kCmdNarrative));
        ++iChecked;
    });
    pBrowser->DoPopUp(Point(10, 10));
    EXPECT_EQ(iChecked, 1);
    pApp->ExitInstance();
}

// The sweep: in each place a user works, every enabled command of the window's menu and of
// its pop-up is chosen in turn, whatever opens is cancelled, and the place is set up again
// when a command took it away.
class WorkbenchSweepTest : public SampleTest {
protected:
    struct Place {
        const char* pszName;
        // Sets the place up and answers the window whose menus are swept.
        std::function<Window*()> fnSetUp;
    };

    void SetUp() override
    {
        SampleTest::SetUp();
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        frame()->ChangeSize(Dimension(1000, 700));
    }
    void TearDown() override
    {
        if (m_pApp) m_pApp->ExitInstance();
        m_pApp.reset();
    }
    JnWinMDIBase* frame() { return m_pApp->pkMainFrame; }

    void EnsureModel()
    {
        if (!m_pApp->pkLocalMdl) {
            if (auto* pFrame = dynamic_cast<JnWinMDI*>(frame())) pFrame->OpenLocalMDL(Model().c_str());
        }
        ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
    }
    JnWinObjectBrowser* EnsureBrowser()
    {
        if (!Browser(frame())) frame()->InvokeBrowser();
        JnWinObjectBrowser* pBrowser = Browser(frame());
        if (pBrowser) SelectEntity(*pBrowser, "Customer");
        return pBrowser;
    }
    template <class T> Window* EnsureChild(const std::function<void()>& fnOpen)
    {
        T* pFound = nullptr;
        for (JnWinMDIChild* p : frame()->rkGetChildWindows())
            if (auto* pChild = dynamic_cast<T*>(p)) pFound = pChild;
        if (!pFound) {
            fnOpen();
            Idle(*m_pApp);
            for (JnWinMDIChild* p : frame()->rkGetChildWindows())
                if (auto* pChild = dynamic_cast<T*>(p)) pFound = pChild;
        }
        if (pFound) {
            frame()->MDIActivate(pFound);
            QApplication::processEvents();
        }
        return pFound;
    }
    RyDllToAppCallbacks* callbacks() { return dynamic_cast<RyDllToAppCallbacks*>(pkRepoCallbacks()); }

    // Chooses each enabled command of the place's menus; answers how many were chosen.
    int Sweep(const Place& place, const std::set<int>& skip)
    {
        Window* pWindow = place.fnSetUp();
        EXPECT_NE(pWindow, nullptr) << place.pszName;
        if (!pWindow) return 0;
        int nChosen = 0;
        std::vector<int> ids;
        if (Menu* pMenu = pWindow->GetMenu()) {
            InitMenu(pWindow, pMenu);
            EnabledItems(pMenu, ids);
        }
        for (int iId : ids) {
            if (skip.count(iId)) continue;
            pWindow = place.fnSetUp();
            if (!pWindow) return nChosen;
            Menu* pMenu = pWindow->GetMenu();
            if (!pMenu) continue;
            InitMenu(pWindow, pMenu);
            if (!pMenu->isEnabled(iId)) continue;
            SCOPED_TRACE(std::string(place.pszName) + " menu command " + std::to_string(iId));
            EXPECT_TRUE(pMenu->Choose(iId));
            ++nChosen;
            Idle(*m_pApp);
        }
        // The pop-up, as the right button opens it.
        std::vector<int> popup;
        m_ui.PopupMenu(0, [&popup](Menu& menu) { EnabledItems(&menu, popup); });
        if (Window* p = place.fnSetUp()) PopUp(p);
        DropUnshownPopUps();
        for (int iId : std::vector<int>(popup)) {
            if (skip.count(iId)) continue;
            pWindow = place.fnSetUp();
            if (!pWindow) return nChosen;
            SCOPED_TRACE(std::string(place.pszName) + " pop-up command " + std::to_string(iId));
            m_ui.PopupMenu(0, [&](Menu& menu) {
                if (menu.isEnabled(iId)) {
                    EXPECT_TRUE(menu.Choose(iId));
                    ++nChosen;
                }
            });
            PopUp(pWindow);
            DropUnshownPopUps();
            Idle(*m_pApp);
        }
        return nChosen;
    }
    // A window that showed no pop-up leaves its step in the script: it is met here.
    void DropUnshownPopUps()
    {
        for (int i = 0; i < 4 && m_ui.Pending() > 0; ++i) {
            Menu none;
            none.TrackPopup(nullptr, Point());
        }
    }
    static void PopUp(Window* pWindow)
    {
        if (auto* pDialog = dynamic_cast<JnWinDialog*>(pWindow))
            pDialog->DoPopUp(Point(10, 10));
        else if (auto* pChild = dynamic_cast<JnWinMDIChild*>(pWindow))
            pChild->DoPopUp(Point(10, 10));
    }

    CancellingUi m_ui;
    std::unique_ptr<JnProgramApp> m_pApp;
};

TEST_F(WorkbenchSweepTest, EveryEnabledCommandOfEveryMenuRunsAndTheProgramGoesOn)
{
    // Ending the program is the one command a sweep cannot go on after.
    const std::set<int> skip = {kCmdExit};
    const Place places[] = {
        {"browser",
         [this]() -> Window* {
             EnsureModel();
             return EnsureBrowser();
         }},
        {"frame",
         [this]() -> Window* {
             EnsureModel();
             EnsureBrowser();
             return frame();
         }},
        {"model editor",
         [this]() -> Window* {
             EnsureModel();
             return EnsureChild<JnTripleEditor>([this] {
                 MenuCommandEvt editor(kCmdModelEditor, 0);
                 frame()->Dispatch(editor);
             });
         }},
        {"entity attributes",
         [this]() -> Window* {
             EnsureModel();
             return EnsureChild<JnWinEntAtr>(
                 [this] { callbacks()->pkCreateWinEntAtr(Named(pk_TYPE_Entity, "Customer")); });
         }},
        {"view properties",
         [this]() -> Window* {
             EnsureModel();
             return EnsureChild<JnWinVwPrp>([this] { callbacks()->pkCreateWinVwPrp(FirstOf(pk_TYPE_View)); });
         }},
        {"group model window",
         [this]() -> Window* {
             EnsureModel();
             return EnsureChild<JnWinGrpMdlWin>(
                 [this] { new JnWinGrpMdlWin(new JnGrpMdl(GroupModel().c_str(), "DEVELOPER", "")); });
         }},
    };
    for (const Place& place : places) {
        const int n = Sweep(place, skip);
        EXPECT_GT(n, 0) << place.pszName;
        ASSERT_NE(m_pApp->pkMainFrame, nullptr) << place.pszName;
    }
    EXPECT_EQ(m_ui.Pending(), 0);
}

TEST_F(WorkbenchTest, GenerateAndBuildFromEveryPlaceBringsTheOneListForward)
{
    CancellingUi ui;
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    Idle(*pApp);
    auto lists = [pFrame] {
        std::vector<JnWinGenList*> open;
        for (JnWinMDIChild* p : pFrame->rkGetChildWindows())
            if (auto* pList = dynamic_cast<JnWinGenList*>(p); pList && !pList->fIsClosed()) open.push_back(pList);
        return open;
    };
    auto ctrlG = [&] {
        JnWinObjectBrowser* pBrowser = Browser(pFrame);
        ASSERT_NE(pBrowser, nullptr);
        pBrowser->Handle()->activateWindow();
        pBrowser->CanvasHandle()->setFocus();
        QApplication::processEvents();
        QWidget* pTarget = QApplication::focusWidget() ? QApplication::focusWidget() : pBrowser->Handle();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_G, Qt::ControlModifier, QStringLiteral("\x07"));
        QApplication::sendEvent(pTarget, &press);
        Idle(*pApp);
    };
    for (int i = 0; i < 3; ++i) ctrlG();
    ASSERT_EQ(lists().size(), 1u);
    JnWinGenList* pList = lists().front();
    // With another editor in front, minimised, and from that editor's own menu.
    MenuCommandEvt editor(kCmdModelEditor, 0);
    pFrame->Dispatch(editor);
    Idle(*pApp);
    ASSERT_NE(pFrame->pkGetActiveChild(), pList);
    ctrlG();
    EXPECT_EQ(pFrame->pkGetActiveChild(), pList);
    pList->Handle()->showMinimized();
    MenuCommandEvt again(kCmdGenerateAndBuild, 0);
    pFrame->Dispatch(again);
    Idle(*pApp);
    EXPECT_FALSE(pList->Handle()->isMinimized());
    pFrame->Dispatch(editor);
    Idle(*pApp);
    auto* pEditor = ActiveChild<JnTripleEditor>(pFrame);
    ASSERT_NE(pEditor, nullptr);
    Menu* pMenu = pEditor->GetMenu();
    ASSERT_NE(pMenu, nullptr);
    InitMenu(pEditor, pMenu);
    ASSERT_TRUE(pMenu->isEnabled(kCmdGenerateAndBuild));
    EXPECT_TRUE(pMenu->Choose(kCmdGenerateAndBuild));
    Idle(*pApp);
    EXPECT_EQ(lists(), std::vector<JnWinGenList*>{pList});
    EXPECT_EQ(pFrame->pkGetActiveChild(), pList);
    pApp->ExitInstance();
}

TEST_F(WorkbenchTest, TheBrowsersPopUpEnablesOnlyWhatCanActOnTheSelection)
{
    CancellingUi ui;
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    Idle(*pApp);
    JnWinObjectBrowser* pBrowser = Browser(pFrame);
    ASSERT_NE(pBrowser, nullptr);
    ASSERT_TRUE(pBrowser->fChoosePrimaryType(pk_TYPE_Function));
    // The items that act on the selected objects: each enabled for a selected function.
    const int kItems[] = {kCmdVariablePalette,
                          kCmdObjectPropertiesEditor,
                          kCmdInheritancePath,
                          kCmdDependencies,
                          kCmdAddToList,
                          kCmdDetails,
                          kCmdExportToFile,
                          kCmdImportFromFile,
                          kCmdObjectInformation,
                          kCmdXmlExportObjects,
                          kCmdEditor};
    auto popupEnabled = [&] {
        std::vector<int> ids;
        ui.PopupMenu(0, [&ids](Menu& menu) { EnabledItems(&menu, ids); });
        pBrowser->DoPopUp(Point(10, 10));
        return std::set<int>(ids.begin(), ids.end());
    };
    // Nothing selected.
    pBrowser->rkGetBox().SetCurrentSelected(nullptr);
    ASSERT_EQ(pBrowser->rkGetBox().GetCurrentSelected(), nullptr);
    const std::set<int> none = popupEnabled();
    for (int iId : kItems) EXPECT_EQ(none.count(iId), 0u) << "nothing selected: " << iId;
    // "Add Order" selected: the same items act on it.
    JnBoxEntry* pFunction = nullptr;
    for (JnBoxEntry* p : pBrowser->rkGetBox().rkGetTree())
        if (std::strcmp(p->pszGetName(), "Add Order") == 0) pFunction = p;
    ASSERT_NE(pFunction, nullptr);
    pBrowser->rkGetBox().SetCurrentSelected(pFunction);
    const std::set<int> one = popupEnabled();
    for (int iId : kItems) EXPECT_EQ(one.count(iId), 1u) << "a function selected: " << iId;
    for (const std::string& s : ui.met()) ADD_FAILURE() << s;
    pApp->ExitInstance();
}
