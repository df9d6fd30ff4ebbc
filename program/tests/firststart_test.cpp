// The program started in process on a screen of a given size, as a newcomer starts it on a
// fresh profile with the bundled sample, and as a user starts it after moving to a smaller
// screen. CTest runs each test on the screen its name says (program/tests/screens).
#include "program/tests/sample_fixture.h"

#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "panel/view/jnnptview.h"
#include "panel/win/jnnptwinpnlelem.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnllargeprop.h"

#include "program/genui/genlst.h"
#include "program/main/browser/jnbrowserentry.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/jnwinmdi.h"
#include "program/main/users/jnwingrpmdlwin.h"

#include "platform/rygui/rydraw.h"
#include "platform/rygui/ryscreen.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "testsupport/scriptedui.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwinmdichild.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/toolbars.h"
#include "resources/ids/winbase.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QScreen>
#include <QWidget>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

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

bool Inside(const Rectangle& inner, const Rectangle& outer)
{
    return inner.Left() >= outer.Left() && inner.Top() >= outer.Top() && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
}

std::string Text(const Rectangle& r)
{
    return "(" + std::to_string(r.Left()) + "," + std::to_string(r.Top()) + ")-(" + std::to_string(r.Right()) + "," +
           std::to_string(r.Bottom()) + ")";
}

// The screen the test was started on: a wrong one is a fault of its CTest entry.
void ExpectScreen(int iWidth, int iHeight)
{
    QScreen* pScreen = QGuiApplication::primaryScreen();
    ASSERT_NE(pScreen, nullptr);
    ASSERT_EQ(pScreen->geometry(), QRect(0, 0, iWidth, iHeight)) << "run through CTest for its screen";
}

// A modal service that cancels whatever opens.
class CancellingUi : public RyScriptedModalService {
public:
    CancellingUi() : RyScriptedModalService([](const std::string&) {}) {}
};
} // namespace

using FirstStartAt1600x1000 = SampleTest;

TEST_F(FirstStartAt1600x1000, AFreshProfileShowsAFrameFillingTheScreenWithTheBrowserListingTheSamplesFunctions)
{
    ExpectScreen(1600, 1000);
    CancellingUi ui;
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    Idle(*pApp);

    const Rectangle frame = pFrame->WindowRect();
    EXPECT_GE(frame.Width(), 1200) << Text(frame);
    EXPECT_GE(frame.Height(), 800) << Text(frame);
    EXPECT_TRUE(Inside(frame, Rectangle(0, 0, 1600, 1000))) << Text(frame);

    // The browser stands in the client area, below the menu and the tool bars.
    JnWinObjectBrowser* pBrowser = Browser(pFrame);
    ASSERT_NE(pBrowser, nullptr);
    ASSERT_TRUE(pBrowser->Handle()->isVisible());
    const Rectangle client = RyClientAreaRect(*pFrame);
    const Rectangle browser(pBrowser->GetPosition(), pBrowser->GetSize());
    EXPECT_TRUE(Inside(browser, client)) << Text(browser) << " in " << Text(client);
    const int iMenuBottom = pFrame->MainWindow()->mapToGlobal(QPoint(0, 0)).y() + GetSystemMetrics(SM_CYMENU);
    EXPECT_GE(browser.Top(), iMenuBottom);

    // It shows the model's functions, not an empty type.
    ASSERT_NE(pBrowser->pkCurrentPrimeItem(), nullptr);
    EXPECT_EQ(pBrowser->pkCurrentPrimeItem()->pType, pk_TYPE_Function);
    std::set<std::string> functions;
    for (JnObj* pObj : pk_TYPE_Function->Objects().Elements()) {
        char buf[JnObj::kNameBufLen];
        functions.insert(pObj->pszName(buf, JN_NAME_NO_SCOPE, nullptr));
    }
    int iListed = 0;
    for (JnBoxEntry* p : pBrowser->rkGetBox().rkGetTree()) {
        EXPECT_EQ(functions.count(p->pszGetName()), 1u) << p->pszGetName();
        ++iListed;
    }
    EXPECT_GE(iListed, 20);
    EXPECT_EQ(functions.count("Edit Customer"), 1u);

    QWidget* pMain = pFrame->MainWindow();
    QPixmap picture = pMain->grab();
    {
        QPainter painter(&picture);
        QWidget* pWidget = pBrowser->Handle();
        painter.drawPixmap(pWidget->geometry().topLeft() - pMain->geometry().topLeft(), pWidget->grab());
    }
    EXPECT_TRUE(picture.save(QString::fromStdString(TarnPictureDir() + "/first-start.png")));
    pApp->ExitInstance();
}

TEST_F(FirstStartAt1600x1000, TheBrowserStartsOnTheTypeItShowedLast)
{
    ExpectScreen(1600, 1000);
    CancellingUi ui;
    {
        auto pApp = MakeApp({Model()});
        ASSERT_TRUE(pApp->InitInstance());
        JnWinObjectBrowser* pBrowser = Browser(pApp->pkMainFrame);
        ASSERT_NE(pBrowser, nullptr);
        ASSERT_TRUE(pBrowser->fChoosePrimaryType(pk_TYPE_Entity));
        pApp->ExitInstance();
    }
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinObjectBrowser* pBrowser = Browser(pApp->pkMainFrame);
    ASSERT_NE(pBrowser, nullptr);
    ASSERT_NE(pBrowser->pkCurrentPrimeItem(), nullptr);
    EXPECT_EQ(pBrowser->pkCurrentPrimeItem()->pType, pk_TYPE_Entity);
    pApp->ExitInstance();
}

// The entry of the name on the level, or of a name scoped to end in it.
JnBoxEntry* FindEntry(JnContainer<JnBoxEntry>& level, const std::string& strName)
{
    for (JnBoxEntry* p : level) {
        const std::string str = p->pszGetName();
        if (str == strName || (str.size() > strName.size() &&
                               str.compare(str.size() - strName.size() - 1, strName.size() + 1, "." + strName) == 0))
            return p;
    }
    return nullptr;
}

// The whole rectangle of the widget on the screen.
Rectangle OnScreen(QWidget* pWidget)
{
    const QPoint at = pWidget->mapToGlobal(QPoint(0, 0));
    return Rectangle(Point(at.x(), at.y()), Dimension(pWidget->width(), pWidget->height()));
}

bool Overlap(const Rectangle& a, const Rectangle& b)
{
    return a.Left() < b.Right() && b.Left() < a.Right() && a.Top() < b.Bottom() && b.Top() < a.Bottom();
}

// The palettes shown stand in the client area, none over another nor over the window.
void ExpectPalettesBeside(JnWinMDIBase* pFrame, const Rectangle& window, size_t nAtLeast)
{
    const Rectangle area = RyClientAreaRect(*pFrame);
    std::vector<Rectangle> shown;
    for (JnWinPalette* p : pFrame->rkGetPaletteWins())
        if (!p->fIsClosed() && !p->fIsHidden() && p->Handle() && p->Handle()->isVisible())
            shown.push_back(Rectangle(p->GetPosition(), p->GetSize()));
    EXPECT_GE(shown.size(), nAtLeast);
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_TRUE(Inside(shown[i], area)) << Text(shown[i]);
        EXPECT_FALSE(Overlap(shown[i], window)) << Text(shown[i]) << " over " << Text(window);
        for (size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(Overlap(shown[i], shown[j])) << Text(shown[i]) << " and " << Text(shown[j]);
    }
}

TEST_F(FirstStartAt1600x1000, ATerminalScreenOpensFromTheBrowserShowingAllItsColumnsAndRows)
{
    ExpectScreen(1600, 1000);
    CancellingUi ui;
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    Idle(*pApp);
    JnWinObjectBrowser* pBrowser = Browser(pFrame);
    ASSERT_NE(pBrowser, nullptr);
    // The first start lists the functions: "Maintain Products" opened, its "Product Screen".
    JnWinObjectBrowserBox& box = pBrowser->rkGetBox();
    JnBoxEntry* pFunction = FindEntry(box.rkGetTree(), "Maintain Products");
    ASSERT_NE(pFunction, nullptr);
    box.Draw(pFunction);
    pFunction = FindEntry(box.rkGetTree(), "Maintain Products");
    ASSERT_NE(pFunction, nullptr);
    JnBoxEntry* pScreen = FindEntry(pFunction->rkGetNextLevel(), "Product Screen");
    ASSERT_NE(pScreen, nullptr);
    box.SetCurrentSelected(pScreen);
    MenuInitEvt init(nullptr);
    pBrowser->Dispatch(init);
    MenuCommandEvt editor(kCmdEditor, 1);
    pBrowser->Dispatch(editor);
    Idle(*pApp);
    auto* pWin = dynamic_cast<JnWinPnlLargeProp*>(pFrame->pkGetActiveChild());
    ASSERT_NE(pWin, nullptr);
    ASSERT_FALSE(pWin->Handle()->isMaximized());
    auto* pView = dynamic_cast<JnNptView*>(pWin->pkGetView());
    ASSERT_NE(pView, nullptr);
    Window* pHost = pWin->pkGetDevEdit()->pkGetHostWindow();
    ASSERT_NE(pHost, nullptr);
    const NptFontConstraint* pFit = pView->pkGetFontConstraint();
    EXPECT_EQ(pFit->iGetColumns(), 80);
    EXPECT_EQ(pFit->iGetRows(), 24);
    EXPECT_GE(pFit->iGetCellWidth(), 8);
    EXPECT_GE(pFit->iGetCellHeight(), 16);
    const Rectangle client = pHost->CanvasRect();
    EXPECT_EQ(client.Width(), 80 * pFit->iGetCellWidth());
    EXPECT_EQ(client.Height(), 24 * pFit->iGetCellHeight());
    // The whole screen is in sight: inside the designer's canvas, the designer inside the
    // frame's client area.
    const Rectangle host = OnScreen(pHost->Handle());
    const Rectangle canvas = OnScreen(pWin->CanvasHandle());
    const Rectangle area = RyClientAreaRect(*pFrame);
    EXPECT_TRUE(Inside(host, canvas)) << Text(host) << " in " << Text(canvas);
    EXPECT_TRUE(Inside(OnScreen(pWin->Handle()), area)) << Text(OnScreen(pWin->Handle())) << " in " << Text(area);
    // The browser; the designer's own palettes start hidden.
    ExpectPalettesBeside(pFrame, OnScreen(pWin->Handle()), 1);
    pApp->ExitInstance();
}

TEST_F(FirstStartAt1600x1000, TheActionDiagramEditorOpensShowingItsLinesWithItsPalettesBesideIt)
{
    ExpectScreen(1600, 1000);
    CancellingUi ui;
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    Idle(*pApp);
    JnWinObjectBrowser* pBrowser = Browser(pFrame);
    ASSERT_NE(pBrowser, nullptr);
    JnBoxEntry* pFunction = nullptr;
    for (JnBoxEntry* p : pBrowser->rkGetBox().rkGetTree())
        if (std::strcmp(p->pszGetName(), "Add Order") == 0) pFunction = p;
    ASSERT_NE(pFunction, nullptr);
    pBrowser->rkGetBox().SetCurrentSelected(pFunction);
    MenuInitEvt init(nullptr);
    pBrowser->Dispatch(init);
    MenuCommandEvt editor(kCmdEditor, 1);
    pBrowser->Dispatch(editor);
    Idle(*pApp);
    auto* pWin = dynamic_cast<JnWinActionDiagram*>(pFrame->pkGetActiveChild());
    ASSERT_NE(pWin, nullptr);
    auto* pLines = pWin->Handle()->findChild<QAbstractItemView*>();
    ASSERT_NE(pLines, nullptr);
    // 80 characters of its lines across, and the lines of the diagram down.
    EXPECT_GE(pLines->viewport()->width(), 80 * QFontMetrics(pLines->font()).horizontalAdvance(QLatin1Char('x')));
    EXPECT_GE(pLines->viewport()->height(), 10 * QFontMetrics(pLines->font()).height());
    const Rectangle window = OnScreen(pWin->Handle());
    EXPECT_TRUE(Inside(window, RyClientAreaRect(*pFrame))) << Text(window);
    // The browser, the instruction and the variable palettes.
    ExpectPalettesBeside(pFrame, window, 3);
    pApp->ExitInstance();
}

using SavedPlacementAt1280x1024 = SampleTest;

TEST_F(SavedPlacementAt1280x1024, APlacementSavedOnALargerScreenOpensWholeOnThisOne)
{
    ExpectScreen(1280, 1024);
    const Rectangle screen = RyScreenWorkArea(Point());
    struct Case {
        const char* pszSaved;
        // The frame where it fits the screen as saved; empty: anywhere on the screen.
        Rectangle kept;
        bool fMaximised;
    };
    // Length, flags, show command, minimised and maximised points, then top, left, bottom,
    // right of the normal rectangle.
    const Case kCases[] = {
        // Right half of a 3000 by 2000 screen.
        {"44,0,1,-1,-1,-1,-1,100,1700,1900,2950", Rectangle(), false},
        // Nearly all of it, maximised there.
        {"44,0,3,-1,-1,-1,-1,5,5,1990,2990", Rectangle(), true},
        // Above and to the left of the screen's origin.
        {"44,0,1,-1,-1,-1,-1,-300,-900,400,-100", Rectangle(), false},
        // A placement that fits stays where it was.
        {"44,0,1,-1,-1,-1,-1,50,60,700,1000", Rectangle(60, 50, 1000, 700), false},
    };
    CancellingUi ui;
    for (const Case& c : kCases) {
        SetDefault(RyResText(kTxtShellSection), RyResText(kTxtPositionKey), c.pszSaved);
        auto pApp = MakeApp({Model()});
        ASSERT_TRUE(pApp->InitInstance()) << c.pszSaved;
        JnWinMDIBase* pFrame = pApp->pkMainFrame;
        Idle(*pApp);
        WINDOWPLACEMENT wp;
        ASSERT_TRUE(pFrame->GetPlacement(wp));
        const Rectangle normal(wp.rcNormalPosition);
        EXPECT_TRUE(Inside(normal, screen)) << c.pszSaved << ": " << Text(normal);
        EXPECT_GT(normal.Width(), 400) << c.pszSaved;
        EXPECT_GT(normal.Height(), 300) << c.pszSaved;
        if (c.kept.Width()) {
            EXPECT_EQ(Text(normal), Text(c.kept)) << c.pszSaved;
        }
        EXPECT_EQ(pFrame->isMaximized() != 0, c.fMaximised) << c.pszSaved;
        // The browser is on the screen too, in the frame's client area.
        if (JnWinObjectBrowser* pBrowser = Browser(pFrame); pBrowser && !c.fMaximised) {
            const Rectangle browser(pBrowser->GetPosition(), pBrowser->GetSize());
            EXPECT_TRUE(Inside(browser, RyClientAreaRect(*pFrame))) << c.pszSaved << ": " << Text(browser);
        }
        pApp->ExitInstance();
    }
}

namespace {

// What of the window's controls is out of sight: a control reaching out of the canvas, a list
// showing part of its columns; "" when every control shows whole.
std::string CutControls(Window& window)
{
    QWidget* pCanvas = window.CanvasHandle();
    if (!pCanvas) return "no canvas";
    std::string strCut;
    const QRect canvas = pCanvas->rect();
    for (QWidget* p : pCanvas->findChildren<QWidget*>()) {
        if (!p->isVisible() || p->isWindow()) continue;
        const bool fControl = qobject_cast<QAbstractScrollArea*>(p) || qobject_cast<QComboBox*>(p) ||
                              qobject_cast<QLineEdit*>(p) || qobject_cast<QAbstractButton*>(p);
        if (!fControl || qobject_cast<QAbstractScrollArea*>(p->parentWidget())) continue;
        const QRect at(p->mapTo(pCanvas, QPoint(0, 0)), p->size());
        const std::string strName = p->metaObject()->className();
        if (!canvas.contains(at) && !at.adjusted(1, 1, -1, -1).isEmpty() && !canvas.adjusted(-2, -2, 2, 2).contains(at))
            strCut += strName + " out of the canvas; ";
        if (auto* pTable = qobject_cast<QTableView*>(p);
            pTable && pTable->horizontalHeader()->length() > 0 &&
            pTable->horizontalHeader()->length() > pTable->viewport()->width())
            strCut += strName + " shows part of its columns; ";
        if (auto* pTree = qobject_cast<QTreeView*>(p);
            pTree && pTree->header()->count() > 1 && pTree->header()->length() > pTree->viewport()->width())
            strCut += strName + " shows part of its columns; ";
        if (auto* pView = qobject_cast<QAbstractItemView*>(p); pView && pView->horizontalScrollBar()->maximum() > 0)
            strCut += strName + " scrolls sideways; ";
        if (auto* pCombo = qobject_cast<QComboBox*>(p); pCombo && pCombo->width() < pCombo->sizeHint().width())
            strCut += strName + " shows its items cut; ";
        // A text pane shows lines of 40 characters and 10 of them.
        if (auto* pText = qobject_cast<QAbstractScrollArea*>(p);
            pText && (qobject_cast<QPlainTextEdit*>(p) || qobject_cast<QTextEdit*>(p))) {
            const QFontMetrics fm(pText->font());
            if (pText->viewport()->width() < 40 * fm.horizontalAdvance(QLatin1Char('x')) ||
                pText->viewport()->height() < 10 * fm.lineSpacing())
                strCut += strName + " shows less than a page; ";
        }
        if (qobject_cast<QAbstractScrollArea*>(p) && (at.width() < 60 || at.height() < 40))
            strCut += strName + " too small to show its content; ";
    }
    return strCut;
}

// The browser on the type, the entry of the name selected (or its child of the name) and the
// command chosen from its pop-up: the window that opened.
JnWinMDIChild* OpenFromBrowser(JnWinMDIBase* pFrame, JnObjType* pType, const char* pszName, const char* pszChild,
                               int iCommand, CancellingUi& ui)
{
    JnWinObjectBrowser* pBrowser = Browser(pFrame);
    if (!pBrowser || !pBrowser->fChoosePrimaryType(pType)) return nullptr;
    JnWinObjectBrowserBox& box = pBrowser->rkGetBox();
    JnBoxEntry* pFound = FindEntry(box.rkGetTree(), pszName);
    if (pFound && pszChild) {
        box.Draw(pFound);
        pFound = FindEntry(box.rkGetTree(), pszName);
        pFound = pFound ? FindEntry(pFound->rkGetNextLevel(), pszChild) : nullptr;
    }
    if (!pFound) return nullptr;
    box.SetCurrentSelected(pFound);
    ui.PopupMenu(iCommand);
    pBrowser->DoPopUp(Point(10, 10));
    return pFrame->pkGetActiveChild();
}
} // namespace

TEST_F(FirstStartAt1600x1000, EveryEditorOpensFromTheMenusShowingItsControlsWhole)
{
    ExpectScreen(1600, 1000);
    struct Case {
        const char* pszPicture;
        std::function<JnWinMDIChild*(JnWinMDIBase*, CancellingUi&)> fnOpen;
    };
    const Case kCases[] = {
        {"model-editor.png",
         [](JnWinMDIBase* pFrame, CancellingUi&) {
             MenuCommandEvt editor(kCmdModelEditor, 0);
             pFrame->Dispatch(editor);
             return pFrame->pkGetActiveChild();
         }},
        {"entity-attributes.png",
         [](JnWinMDIBase* pFrame, CancellingUi& ui) {
             return OpenFromBrowser(pFrame, pk_TYPE_Entity, "Customer", nullptr, kCmdEditor, ui);
         }},
        {"object-properties.png",
         [](JnWinMDIBase* pFrame, CancellingUi& ui) {
             return OpenFromBrowser(pFrame, pk_TYPE_Entity, "Customer", nullptr, kCmdObjectPropertiesEditor, ui);
         }},
        {"view-properties.png",
         [](JnWinMDIBase* pFrame, CancellingUi& ui) {
             return OpenFromBrowser(pFrame, pk_TYPE_Entity, "Customer", "Customer Details", kCmdEditor, ui);
         }},
        {"narrative.png",
         [](JnWinMDIBase* pFrame, CancellingUi& ui) {
             return OpenFromBrowser(pFrame, pk_TYPE_Entity, "Customer", nullptr, kCmdNarrative, ui);
         }},
        {"source-code.png",
         [](JnWinMDIBase* pFrame, CancellingUi& ui) {
             return OpenFromBrowser(pFrame, pk_TYPE_SourceCode, "Count Lines", nullptr, kCmdEditor, ui);
         }},
        {"generate-and-build.png",
         [](JnWinMDIBase* pFrame, CancellingUi&) -> JnWinMDIChild* { return OpenGenListByCommand(pFrame); }},
        {"group-model.png",
         [this](JnWinMDIBase* pFrame, CancellingUi&) -> JnWinMDIChild* { return LogInByMenu(pFrame); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszPicture);
        CancellingUi ui;
        auto pApp = MakeApp({Model()});
        ASSERT_TRUE(pApp->InitInstance());
        JnWinMDIBase* pFrame = pApp->pkMainFrame;
        Idle(*pApp);
        JnWinMDIChild* pWin = c.fnOpen(pFrame, ui);
        Idle(*pApp);
        ASSERT_NE(pWin, nullptr);
        ASSERT_FALSE(pWin->Handle()->isMaximized());
        EXPECT_EQ(CutControls(*pWin), "");
        const Rectangle window = OnScreen(pWin->Handle());
        EXPECT_TRUE(Inside(window, RyClientAreaRect(*pFrame))) << Text(window);
        EXPECT_TRUE(fGrabFromTop(*pWin, c.pszPicture));
        // The checker sees the cut of a window too small for its controls.
        pWin->Handle()->resize(120, 100);
        Idle(*pApp);
        EXPECT_NE(CutControls(*pWin), "");
        pApp->ExitInstance();
    }
}
