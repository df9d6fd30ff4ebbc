// The panel designer in the program started on a copy of the bundled sample: Editor on a panel
// in the object browser opens its designer once, with the view and menu of the layout's kind;
// a field moved and sized on the canvas is undone step by step, saved with the model and read
// back the same; a damaged layout opens no device editor and keeps its bytes; line snapping's
// question; the designer's scroll steps. Pictures of each layout kind in its designer.
#include "program/tests/sample_fixture.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/data/jnundo.h"
#include "panel/prop/jnsvalues.h"
#include "panel/view/jnnptview.h"
#include "panel/view/jnpnlview.h"
#include "panel/view/jnrptview.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnpnlwinpalette.h"
#include "panel/win/jnproppalette.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnlelem.h"
#include "panel/win/jnwinpnllargeprop.h"
#include "panel/winedit/jnwinpnleditcanvas.h"
#include "program/main/browser/jnbrowserentry.h"
#include "program/main/browser/jnwinobjectbrowser.h"

#include "platform/rygui/rymenu.h"
#include "platform/rygui/rywindow.h"
#include "platform/ryguicore/ryevent.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rydefault.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnpnlobj.h"
#include "repository/property/jnlargeprop.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/paneldesigner.h"
#include "resources/ids/ui/paneldialogs.h"
#include "resources/ids/ui/toolbars.h"
#include "testsupport/commandoutput.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/jncustctl.h"
#include "winbase/error/jnprinter.h"
#include "winbase/main/jnwinmdibase.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// A place and size on the canvas as the failures print it.
static void PrintTo(const Rectangle& r, std::ostream* pOut)
{
    *pOut << r.Left() << "," << r.Top() << " " << r.Width() << "x" << r.Height();
}

namespace {
class PanelDesignerTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        RySetProfileFile(m_dir.File("Tarn.ini").c_str());
        Start();
    }
    void TearDown() override
    {
        if (m_pApp) m_pApp->ExitInstance();
        RySetProfileFile(nullptr);
    }
    void Start()
    {
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
    }
    void Restart()
    {
        m_pApp->ExitInstance();
        Start();
    }
    JnWinMDIBase& frame() { return *m_pApp->pkMainFrame; }
    static JnPnlObj* Panel(const char* pszName, JnObjType* pType = pk_TYPE_Panel)
    {
        for (JnObj* p : pType->Objects().Elements())
            if (p->fIsStored() && std::strcmp(p->pszGetName(), pszName) == 0) return dynamic_cast<JnPnlObj*>(p);
        return nullptr;
    }
    static std::string Layout(JnPnlObj* pObj, PropType eType = LP_PANEL)
    {
        JnLargeProperty* pLayout = pObj->pkGetPanelLargeProperty(eType);
        JnFileDesc file;
        if (!pLayout || pLayout->iGetLength() <= 0 || !pLayout->fOpen(file, IO_READ)) return {};
        std::string str(static_cast<size_t>(pLayout->iGetLength()), '\0');
        EXPECT_TRUE(file.fRead(str.data(), static_cast<int>(str.size())));
        return str;
    }
    static void SetLayout(JnPnlObj* pObj, const std::string& str)
    {
        JnLargeProperty* pLayout = pObj->pkGetPanelLargeProperty(LP_PANEL);
        ASSERT_NE(pLayout, nullptr);
        JnFileDesc file;
        ASSERT_TRUE(pLayout->fOpen(file, IO_WRITE));
        const LONG lAt = file.Where();
        ASSERT_TRUE(file.fWrite(str.data(), static_cast<int>(str.size())));
        pLayout->iGetLength() = file.Where() - lAt;
        pLayout->SetModified();
        pObj->SetModified();
    }
    int Designers(JnObj* pObj)
    {
        int n = 0;
        for (JnWinMDIChild* p : frame().rkGetChildWindows())
            n += !p->fIsClosed() && dynamic_cast<JnWinPnlLargeProp*>(p) && p->pkGetObject() == pObj;
        return n;
    }
    // The browser's Editor on the panel, found in the next level of its scoping function.
    JnWinPnlLargeProp* OpenFromBrowser(const char* pszFunction, const char* pszPanel)
    {
        JnWinObjectBrowser* pBrowser = nullptr;
        for (JnWinPalette* p : frame().rkGetPaletteWins())
            if (auto* pFound = dynamic_cast<JnWinObjectBrowser*>(p)) pBrowser = pFound;
        if (!pBrowser) return nullptr;
        JnWinObjectBrowserBox& box = pBrowser->rkGetBox();
        auto find = [](JnContainer<JnBoxEntry>& level, const char* pszName) -> JnBoxEntry* {
            const std::string strEnd = std::string(".") + pszName;
            for (JnBoxEntry* p : level) {
                const std::string str = p->pszGetName();
                if (str == pszName ||
                    (str.size() > strEnd.size() && str.compare(str.size() - strEnd.size(), strEnd.size(), strEnd) == 0))
                    return p;
            }
            return nullptr;
        };
        // Shown already by an earlier Editor, the function stays as it is.
        JnBoxEntry* pFunction = find(box.rkGetTree(), pszFunction);
        if (!pFunction) {
            MenuInitEvt before(nullptr);
            pBrowser->Dispatch(before);
            MenuCommandEvt functions(kCmdShowFunctions, 0);
            pBrowser->Dispatch(functions);
            pFunction = find(box.rkGetTree(), pszFunction);
        }
        if (!pFunction) {
            MenuInitEvt again(nullptr);
            pBrowser->Dispatch(again);
            MenuCommandEvt scoped(kCmdShowScopedAtTop, 0);
            pBrowser->Dispatch(scoped);
            pFunction = find(box.rkGetTree(), pszFunction);
        }
        if (!pFunction) return nullptr;
        // Its next level opened once: drawn again it would close.
        JnBoxEntry* pPanel = find(pFunction->rkGetNextLevel(), pszPanel);
        if (!pPanel) {
            box.Draw(pFunction);
            pFunction = find(box.rkGetTree(), pszFunction);
            pPanel = pFunction ? find(pFunction->rkGetNextLevel(), pszPanel) : nullptr;
        }
        if (!pPanel) return nullptr;
        box.SetCurrentSelected(pPanel);
        MenuInitEvt init(nullptr);
        pBrowser->Dispatch(init);
        MenuCommandEvt editor(kCmdEditor, 1);
        pBrowser->Dispatch(editor);
        return JnWinPnlLargeProp::pkFindDesigner(Panel(pszPanel));
    }
    JnWinPnlLargeProp* Open(JnPnlObj* pObj)
    {
        if (!pObj) return nullptr;
        pObj->EditDiagram();
        return JnWinPnlLargeProp::pkFindDesigner(pObj);
    }
    // The designer at a size that shows its layout, drawn and saved under the name.
    void Picture(JnWinPnlLargeProp& win, const char* pszFile)
    {
        win.ChangeSize(Dimension(900, 680));
        for (int i = 0; m_pApp->OnIdle(i); ++i) {
        }
        QApplication::processEvents();
        EXPECT_TRUE(fGrabFromTop(win, pszFile)) << pszFile;
    }
    static void Command(Window& win, int iId)
    {
        MenuCommandEvt evt(iId, 0);
        win.Dispatch(evt);
    }
    // Mouse events on the canvas, in its client points.
    static void Send(JnWinPnlEditCanvas& canvas, QEvent::Type eType, Point pt, Qt::MouseButtons buttons,
                     Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* pWidget = canvas.CanvasHandle();
        const QPointF local(pt.x(), pt.y());
        QMouseEvent evt(eType, local, pWidget->mapToGlobal(local),
                        eType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, mods);
        QApplication::sendEvent(pWidget, &evt);
    }
    static void Drag(JnWinPnlEditCanvas& canvas, Point from, Point to)
    {
        Send(canvas, QEvent::MouseButtonPress, from, Qt::LeftButton);
        Send(canvas, QEvent::MouseMove, Point((from.x() + to.x()) / 2, (from.y() + to.y()) / 2), Qt::LeftButton);
        Send(canvas, QEvent::MouseMove, to, Qt::LeftButton);
        Send(canvas, QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    static Point Centre(const Rectangle& r) { return Point((r.Left() + r.Right()) / 2, (r.Top() + r.Bottom()) / 2); }
    // The push buttons shown on the layout, and the one on top at the first one's centre.
    static std::vector<JnPnlElem*> Buttons(JnWinPnlLargeProp& win)
    {
        std::vector<JnPnlElem*> out;
        std::vector<JnWinPnlElem*> todo(win.pkGetView()->rkGetWinElements());
        for (size_t i = 0; i < todo.size(); ++i) {
            JnWinPnlElem* p = todo[i];
            if (p->pkGetElement() && p->pkGetElement()->eGetType() == 5) out.push_back(p->pkGetElement());
            todo.insert(todo.end(), p->rkGetChildren().begin(), p->rkGetChildren().end());
        }
        return out;
    }
    // In the sample's layout that is the region the buttons lie in, which covers them.
    static JnPnlElem* TopElement(JnWinPnlLargeProp& win)
    {
        std::vector<JnPnlElem*> buttons = Buttons(win);
        if (buttons.empty()) return nullptr;
        const Point at = Centre(RectOf(win, buttons.front()));
        JnWinPnlElem* pTop = win.pkGetView()->pkHitTest(at.x(), at.y(), 0);
        return pTop ? pTop->pkGetElement() : nullptr;
    }
    // The shown element of the type and name.
    static JnPnlElem* Shown(JnWinPnlLargeProp& win, PElemType eType, const std::string& strName)
    {
        std::vector<JnWinPnlElem*> todo(win.pkGetView()->rkGetWinElements());
        for (size_t i = 0; i < todo.size(); ++i) {
            JnPnlElem* p = todo[i]->pkGetElement();
            if (p && p->eGetType() == eType && p->Name(PN_SIMPLE) == strName) return p;
            todo.insert(todo.end(), todo[i]->rkGetChildren().begin(), todo[i]->rkGetChildren().end());
        }
        return nullptr;
    }
    static Rectangle RectOf(JnWinPnlLargeProp& win, JnPnlElem* p)
    {
        JnWinPnlElem* pWin = win.pkGetView()->pkFindWinElement(p);
        return pWin ? pWin->GetRect() : Rectangle(0, 0, 0, 0);
    }

    std::unique_ptr<JnProgramApp> m_pApp;
};
} // namespace

TEST_F(PanelDesignerTest, EditorOnThePanelOpensOneDesignerWhoseEditsAreUndoneSavedAndReadBack)
{
    JnPnlObj* pObj = Panel("Customer Panel");
    ASSERT_NE(pObj, nullptr);
    JnWinPnlLargeProp* pWin = OpenFromBrowser("Edit Customer", "Customer Panel");
    ASSERT_NE(pWin, nullptr);
    EXPECT_EQ(std::string(pWin->GetCaption().c_str()), "Panel: Customer Panel");
    EXPECT_EQ(Designers(pObj), 1);
    // Opening it again brings the same window forward.
    EXPECT_EQ(Open(pObj), pWin);
    EXPECT_EQ(Designers(pObj), 1);
    ASSERT_NE(pWin->pkGetDevEdit(), nullptr);
    EXPECT_NE(dynamic_cast<JnPnlView*>(pWin->pkGetView()), nullptr);
    EXPECT_FALSE(pWin->fHasBeenChanged()) << "opening is no edit";
    EXPECT_TRUE(pWin->pkGetPanel()->fIsUndoListEmpty()) << "nor a step to undo";
    JnWinPnlEditCanvas* pCanvas = pWin->pkGetDevEdit()->pkGetEditCanvas();
    ASSERT_NE(pCanvas, nullptr);
    // The sample's stored fields have no size of their own yet: the element on top where the
    // push buttons lie over each other is edited (the region holding them), and the buttons go
    // with it.
    JnPnlElem* pButton = TopElement(*pWin);
    ASSERT_NE(pButton, nullptr);
    const Rectangle before = RectOf(*pWin, pButton);
    ASSERT_GT(before.Width(), 0);

    // A drag shorter than the grid moves nothing; one of 12 pixels moves it by 12, one step.
    Drag(*pCanvas, Centre(before), Centre(before) + Point(2, 1));
    EXPECT_EQ(RectOf(*pWin, pButton), before);
    EXPECT_FALSE(pWin->fHasBeenChanged());
    Drag(*pCanvas, Centre(before), Centre(before) + Point(12, 0));
    const Rectangle moved = RectOf(*pWin, pButton);
    EXPECT_EQ(moved.Left(), before.Left() + 12);
    EXPECT_EQ(moved.Top(), before.Top());
    EXPECT_EQ(moved.Width(), before.Width());
    EXPECT_TRUE(pWin->fHasBeenChanged()) << "the device editor's change is the window's";
    ASSERT_EQ(pCanvas->rkGetSelection().size(), 1u);

    // Undo takes the move back; with nothing left it beeps and changes nothing.
    Command(*pWin, kCmdPnlUndo);
    pWin->pkGetView()->Refresh();
    EXPECT_EQ(RectOf(*pWin, pButton), before);
    {
        ScriptedUi ui;
        Command(*pWin, kCmdPnlUndo);
        EXPECT_EQ(ui.iBeeps, 1);
    }

    // Made again and saved with the model.
    pButton = TopElement(*pWin);
    ASSERT_NE(pButton, nullptr);
    ASSERT_EQ(RectOf(*pWin, pButton), before);
    Drag(*pCanvas, Centre(before), Centre(before) + Point(12, 0));
    ASSERT_EQ(RectOf(*pWin, pButton), moved);
    const PElemType eMoved = pButton->eGetType();
    const std::string strName = pButton->Name(PN_SIMPLE);
    std::vector<std::pair<std::string, Rectangle>> buttons;
    for (JnPnlElem* p : Buttons(*pWin)) buttons.emplace_back(p->Name(PN_SIMPLE), RectOf(*pWin, p));
    const std::string strStored = Layout(pObj);
    Command(frame(), kCmdSave);
    EXPECT_FALSE(pWin->fHasBeenChanged());
    EXPECT_FALSE(m_pApp->pkLocalMdl->fHasBeenChanged());
    const std::string strSaved = Layout(pObj);
    EXPECT_NE(strSaved, strStored);

    // Closed and reopened: the designer shows the same place; saving again gives the same bytes.
    Restart();
    pObj = Panel("Customer Panel");
    ASSERT_NE(pObj, nullptr);
    EXPECT_EQ(Layout(pObj), strSaved);
    pWin = Open(pObj);
    ASSERT_NE(pWin, nullptr);
    ASSERT_NE(pWin->pkGetDevEdit(), nullptr);
    // The moved element stands where it was left, and each button where it was at the save
    // (none moved on its own: each keeps its own place).
    JnPnlElem* pMoved = Shown(*pWin, eMoved, strName);
    ASSERT_NE(pMoved, nullptr) << strName;
    EXPECT_EQ(RectOf(*pWin, pMoved), moved);
    std::vector<std::pair<std::string, Rectangle>> again;
    for (JnPnlElem* p : Buttons(*pWin)) again.emplace_back(p->Name(PN_SIMPLE), RectOf(*pWin, p));
    EXPECT_EQ(again, buttons);
    // Saved again unchanged: the same bytes (children of one sort key, such as the keys F3 and
    // Escape, keep their stored order), and so on each further save.
    EXPECT_TRUE(pWin->fSave());
    EXPECT_EQ(Layout(pObj), strSaved);
    EXPECT_TRUE(pWin->fSave());
    EXPECT_EQ(Layout(pObj), strSaved);
}

// Each layout kind opens in its view, with the menu items that apply to it; a picture of each.
TEST_F(PanelDesignerTest, EachLayoutKindOpensInItsViewWithTheMenuItemsThatApply)
{
    const struct {
        const char* pszName;
        JnObjType* pType;
        const char* pszPicture;
        std::vector<int> has, lacks;
    } cases[] = {
        {"Customer Panel",
         pk_TYPE_Panel,
         nullptr,
         {kCmdPnlDefaultLayout, kCmdPnlTabMode, kCmdPnlShowRegions, kCmdPnlCreateEvent},
         {kCmdPnlLayOut, kCmdPnlMonochrome, kCmdPnlScrollBars, kCmdPnlReportPreview, kCmdPnlLineSnapping}},
        {"Product Screen",
         pk_TYPE_Panel,
         "panel-designer-terminal.png",
         {kCmdPnlLayOut, kCmdPnlMonochrome, kCmdPnlScrollBars, kCmdPnlShowRegions},
         {kCmdPnlDefaultLayout, kCmdPnlTabMode, kCmdPnlReportPreview, kCmdPnlLineSnapping}},
        {"Order Report",
         pk_TYPE_Report,
         "panel-designer-report.png",
         {kCmdPnlReportPreview, kCmdPnlLayOut, kCmdPnlLineSnapping},
         {kCmdPnlShowRegions, kCmdPnlMonochrome, kCmdPnlScrollBars, kCmdPnlDefaultLayout, kCmdPnlCreateEvent,
          kCmdPnlTabMode}},
        {"Order Page",
         pk_TYPE_Page,
         "panel-designer-page.png",
         {kCmdPnlDefaultLayout, kCmdPnlTabMode, kCmdPnlShowRegions},
         {kCmdPnlLayOut, kCmdPnlMonochrome, kCmdPnlScrollBars, kCmdPnlReportPreview, kCmdPnlLineSnapping}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        JnPnlObj* pObj = Panel(c.pszName, c.pType);
        ASSERT_NE(pObj, nullptr);
        JnWinPnlLargeProp* pWin = Open(pObj);
        ASSERT_NE(pWin, nullptr);
        ASSERT_NE(pWin->pkGetDevEdit(), nullptr);
        JnPanel* pPanel = pWin->pkGetPanel();
        ASSERT_NE(pPanel, nullptr);
        JnWinPanel* pView = pWin->pkGetView();
        if (c.pType == pk_TYPE_Report)
            EXPECT_EQ(dynamic_cast<JnRptView*>(pView) != nullptr, pPanel->iGetMode() == 2);
        else if (pPanel->iGetMode() == 4)
            EXPECT_NE(dynamic_cast<JnNptView*>(pView), nullptr);
        else
            EXPECT_NE(dynamic_cast<JnPnlView*>(pView), nullptr);
        EXPECT_EQ(pPanel->iGetMode(), std::strcmp(c.pszName, "Product Screen") == 0 ? 4 : 2);
        Menu* pMenu = pWin->GetMenu();
        ASSERT_NE(pMenu, nullptr);
        for (int iId : c.has) EXPECT_TRUE(pMenu->HasItem(iId)) << iId;
        for (int iId : c.lacks) EXPECT_FALSE(pMenu->HasItem(iId)) << iId;
        // Every item left does something: nothing is greyed but the event's creation, print
        // and Undo, which has nothing to take back in a layout just opened.
        MenuInitEvt init(pMenu);
        pWin->Dispatch(init);
        EXPECT_FALSE(pMenu->isEnabled(kCmdPnlUndo));
        EXPECT_TRUE(pMenu->isEnabled(kCmdPnlSelectAll));
        EXPECT_TRUE(pMenu->isEnabled(kCmdPnlElementPalette));
        EXPECT_TRUE(pMenu->isEnabled(kCmdPnlPropertyPalette));
        if (c.pszPicture) Picture(*pWin, c.pszPicture);
    }
}

TEST_F(PanelDesignerTest, ADamagedLayoutOpensWithoutDeviceEditorAndKeepsItsBytes)
{
    JnPnlObj* pCustomer = Panel("Customer Panel");
    ASSERT_NE(pCustomer, nullptr);
    const std::string strGood = Layout(pCustomer);
    ASSERT_GT(strGood.size(), 262u);
    const std::string strBad = strGood.substr(0, strGood.size() - 3);
    SetLayout(pCustomer, strBad);
    const int iBefore = CountStoredMessages(*m_pApp, "DEV1517");
    JnWinPnlLargeProp* pWin = Open(pCustomer);
    ASSERT_NE(pWin, nullptr);
    EXPECT_EQ(CountStoredMessages(*m_pApp, "DEV1517"), iBefore + 1);
    EXPECT_EQ(pWin->pkGetDevEdit(), nullptr);
    EXPECT_EQ(pWin->pkGetPanel(), nullptr);
    // Its layout commands do nothing and are greyed; a save writes nothing over the bytes.
    Menu* pMenu = pWin->GetMenu();
    MenuInitEvt init(pMenu);
    pWin->Dispatch(init);
    EXPECT_FALSE(pMenu->isEnabled(kCmdPnlUndo));
    EXPECT_TRUE(pWin->fSave());
    EXPECT_EQ(Layout(pCustomer), strBad);
    Command(frame(), kCmdSave);
    EXPECT_EQ(Layout(pCustomer), strBad);
    // The other panels open.
    JnWinPnlLargeProp* pOrder = Open(Panel("Order Panel"));
    ASSERT_NE(pOrder, nullptr);
    EXPECT_NE(pOrder->pkGetDevEdit(), nullptr);
}

// Switching line snapping off asks once more unless "No" was answered.
TEST_F(PanelDesignerTest, LineSnappingOffAsksUntilNoIsAnswered)
{
    JnWinPnlLargeProp* pWin = Open(Panel("Order Report", pk_TYPE_Report));
    ASSERT_NE(pWin, nullptr);
    auto snapping = [] { return GetDefault("Report Editor", "Line Snapping", -1); };
    auto warning = [] { return GetDefault("Report Editor", "Line Snapping Warning", -1); };
    SetDefault("Report Editor", "Line Snapping", 1);
    JnRptDevice::ResetLineSnapping();
    {
        ScriptedUi ui;
        ui.Message("You are disabling line snapping", IDYES);
        Command(*pWin, kCmdPnlLineSnapping);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(snapping(), 0);
    EXPECT_EQ(warning(), 1);
    Command(*pWin, kCmdPnlLineSnapping); // on again: no question
    EXPECT_EQ(snapping(), 1);
    EXPECT_TRUE(JnRptDevice::fGetLineSnapping());
    {
        ScriptedUi ui;
        ui.Message("You are disabling line snapping", IDNO);
        Command(*pWin, kCmdPnlLineSnapping);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(warning(), 0);
    Command(*pWin, kCmdPnlLineSnapping);
    {
        ScriptedUi ui; // no question now
        Command(*pWin, kCmdPnlLineSnapping);
    }
    EXPECT_EQ(snapping(), 0);
    EXPECT_FALSE(JnRptDevice::fGetLineSnapping());
}

// One arrow step moves the device editor by 125; a step past the end stops at the end.
TEST_F(PanelDesignerTest, AScrollStepMovesTheDeviceEditorBy125AndStopsAtTheEnd)
{
    JnWinPnlLargeProp* pWin = Open(Panel("Customer Panel"));
    ASSERT_NE(pWin, nullptr);
    JnWinDevEdit* pEdit = pWin->pkGetDevEdit();
    ASSERT_NE(pEdit, nullptr);
    QScrollBar* pBar = pWin->HorizScrollBar()->Handle();
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->minimum(), 1);
    EXPECT_EQ(pBar->maximum(), 2000);
    const int x0 = pEdit->pkGetHostWindow()->GetPosition().x();
    pBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(pBar->value(), 126);
    EXPECT_EQ(pEdit->pkGetHostWindow()->GetPosition().x(), x0 - 125);
    EXPECT_EQ(pEdit->iGetOffsetX(), -125);
    pBar->setValue(1950);
    const int x1 = pEdit->pkGetHostWindow()->GetPosition().x();
    pBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(pBar->value(), 2000);
    EXPECT_EQ(pEdit->pkGetHostWindow()->GetPosition().x(), x1 - 50);
}

// Drops that come to nothing change nothing: outside the designed window, and a field on the
// panel's own area, for which the panel asks which region takes it (there is no region chooser
// yet, so none does). Neither leaves a changed mark or an undo step.
TEST_F(PanelDesignerTest, ADropThatComesToNothingChangesNothing)
{
    JnWinPnlLargeProp* pWin = Open(Panel("Customer Panel"));
    ASSERT_NE(pWin, nullptr);
    JnWinDevEdit* pEdit = pWin->pkGetDevEdit();
    ASSERT_NE(pEdit, nullptr);
    JnPanel* pPanel = pWin->pkGetPanel();
    JnObj* pField = nullptr;
    for (JnObj* p : pk_TYPE_Field->Objects().Elements())
        if (p->fIsStored() && std::strcmp(p->pszGetName(), "Order Date") == 0) pField = p;
    ASSERT_NE(pField, nullptr);
    auto count = [&] {
        int n = 0;
        std::vector<JnPnlElem*> todo{pPanel};
        for (size_t i = 0; i < todo.size(); ++i) {
            ++n;
            for (JnPnlElem* p : todo[i]->rkGetChildren()) todo.push_back(p);
        }
        return n;
    };
    const int nBefore = count();
    JnUndoStep* pStep = pPanel->pkGetCurrentUndoStep();
    const Point host = pEdit->pkGetHostWindow()->GetPosition();
    const Point canvas = pEdit->pkGetCanvasWindow()->GetPosition();
    const Dimension size = pEdit->pkGetCanvasWindow()->GetSize();
    ASSERT_GT(size.Width(), 4);
    frame().AddDragObject(1, pField);
    const struct {
        const char* pszCase;
        POINT at;
    } cases[] = {
        {"outside the designed window", POINT{host.x() + 2000, host.y() + 2000}},
        {"on the panel's own area",
         POINT{host.x() + canvas.x() + size.Width() - 2, host.y() + canvas.y() + size.Height() - 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        pWin->fDrop(c.at);
        EXPECT_EQ(count(), nBefore);
        EXPECT_FALSE(pWin->fHasBeenChanged());
        EXPECT_EQ(pPanel->pkGetCurrentUndoStep(), pStep);
    }
    EXPECT_EQ(pWin->fCanDrop(cases[0].at), 0);
    frame().rkGetDragObjects().FlushData();
}

// A variable dropped on the panel's own area gets a region of its own there: one undo step,
// the new region selected; Undo takes the whole drop back.
TEST_F(PanelDesignerTest, AVariableDroppedOnThePanelGetsItsRegionAsOneUndoStep)
{
    ModelObjects::AllowEdits();
    JnObj* pVariable = ModelObjects::Obj("Order Lines", pk_TYPE_Variable);
    ASSERT_NE(pVariable, nullptr);
    JnWinPnlLargeProp* pWin = Open(Panel("Customer Panel"));
    ASSERT_NE(pWin, nullptr);
    JnWinDevEdit* pEdit = pWin->pkGetDevEdit();
    ASSERT_NE(pEdit, nullptr);
    JnPanel* pPanel = pWin->pkGetPanel();
    auto regions = [&] {
        JnContainer<JnPnlElem> out;
        pPanel->GetCtElementByType(out, 3, 0, pPanel);
        return out.iGetLength();
    };
    const int nBefore = regions();
    const Point host = pEdit->pkGetHostWindow()->GetPosition();
    const Point canvas = pEdit->pkGetCanvasWindow()->GetPosition();
    const Dimension size = pEdit->pkGetCanvasWindow()->GetSize();
    frame().AddDragObject(1, pVariable);
    // The client area nearest the canvas's bottom right corner that takes the variable (the
    // status bar and the fields there refuse it).
    POINT at{host.x() + canvas.x() + size.Width() - 2, host.y() + canvas.y() + size.Height() - 2};
    for (int y = size.Height() - 2; y > 0 && pWin->fCanDrop(at) != 1; y -= 4)
        for (int x = size.Width() - 2; x > 0; x -= 4) {
            at = POINT{host.x() + canvas.x() + x, host.y() + canvas.y() + y};
            if (pWin->fCanDrop(at) == 1) break;
        }
    EXPECT_EQ(pWin->fCanDrop(at), 1);
    EXPECT_EQ(pWin->fDrop(at), 1);
    frame().rkGetDragObjects().FlushData();
    EXPECT_EQ(regions(), nBefore + 1);
    EXPECT_TRUE(pWin->fHasBeenChanged());
    EXPECT_FALSE(pEdit->pkGetEditCanvas()->rkGetSelection().empty()) << "the new region is selected";
    Command(*pWin, kCmdPnlUndo);
    EXPECT_EQ(CountStoredMessages(*m_pApp, "PNL9001"), 0) << "the drop's own step is no change made elsewhere";
    EXPECT_EQ(regions(), nBefore) << "one step takes the whole drop back";
}

namespace {
// The element palette's row of the element after its tree is opened far enough.
int iRowOf(JnPNLWinPalette& pal, JnPnlElem* pElem)
{
    pal.rkGetBox().LoadAndDisplay(8, nullptr);
    JnPNLPaletteEntry* pEntry = pal.pkFindEntry(pElem);
    return pEntry ? pal.rkGetBox().GetIndexFromEntry(pEntry) : -1;
}
// A click of the button on a widget at a point of it.
void Click(QWidget* pWidget, const QPoint& at, Qt::MouseButton eButton)
{
    const QPointF local(at);
    QMouseEvent press(QEvent::MouseButtonPress, local, pWidget->mapToGlobal(local), eButton, eButton, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, pWidget->mapToGlobal(local), eButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(pWidget, &release);
    QApplication::processEvents();
}
// The field element over the model field of that name.
JnPnlElem* FieldOf(JnPnlElem* pRoot, const char* pszName)
{
    std::vector<JnPnlElem*> todo{pRoot};
    while (!todo.empty()) {
        JnPnlElem* p = todo.back();
        todo.pop_back();
        JnObj* pObj = p->eGetType() == 23 ? p->pobjGetObj() : nullptr;
        if (pObj && std::strcmp(pObj->pszGetName(), pszName) == 0) return p;
        for (JnPnlElem* c : p->rkGetChildren()) todo.push_back(c);
    }
    return nullptr;
}
} // namespace

// The palettes open from the designer's menu; a field chosen in the element palette is the
// canvas's selection and the property palette's; a right click on an element shows its context
// menu, whose command is carried out as one step Undo takes back.
TEST_F(PanelDesignerTest, ThePalettesFollowTheSelectionAndARightClickShowsTheElementsMenu)
{
    JnWinPnlLargeProp* pWin = OpenFromBrowser("Edit Customer", "Customer Panel");
    ASSERT_NE(pWin, nullptr);
    JnWinDevEdit* pEdit = pWin->pkGetDevEdit();
    ASSERT_NE(pEdit, nullptr);
    pWin->ChangeSize(Dimension(900, 680));
    QApplication::processEvents();
    Menu* pMenu = pWin->GetMenu();
    ASSERT_NE(pMenu, nullptr);
    MenuInitEvt init(pMenu);
    pWin->Dispatch(init);
    EXPECT_TRUE(pMenu->isEnabled(kCmdPnlElementPalette));
    EXPECT_TRUE(pMenu->isEnabled(kCmdPnlPropertyPalette));
    EXPECT_FALSE(pMenu->isChecked(kCmdPnlElementPalette));

    // Ctrl+Shift+P's command and Properties open the palettes, checked in the menu.
    Command(*pWin, kCmdPnlElementPalette);
    Command(*pWin, kCmdPnlPropertyPalette);
    JnPNLWinPalette* pPal = pEdit->pkGetElementPalette();
    JnWinDlgPrpPalette* pProps = pEdit->pkGetPropertyPalette();
    ASSERT_NE(pPal, nullptr);
    ASSERT_NE(pProps, nullptr);
    EXPECT_FALSE(pPal->fIsHidden());
    EXPECT_FALSE(pProps->fIsHidden());
    MenuInitEvt again(pMenu);
    pWin->Dispatch(again);
    EXPECT_TRUE(pMenu->isChecked(kCmdPnlElementPalette));
    EXPECT_TRUE(pMenu->isChecked(kCmdPnlPropertyPalette));

    // A click on "Customer Name" in the element palette selects it on the canvas and in the
    // property palette.
    JnPnlElem* pName = FieldOf(pWin->pkGetPanel(), "Customer Name");
    ASSERT_NE(pName, nullptr);
    if (QWidget* pPalWidget = pPal->Handle()) {
        pPalWidget->resize(320, 480);
        pPalWidget->show();
    }
    const int iRow = iRowOf(*pPal, pName);
    ASSERT_GE(iRow, 0);
    RECT rc{};
    ASSERT_TRUE(pPal->pkGetList()->GetItemRect(iRow, rc));
    auto* pView = qobject_cast<QAbstractItemView*>(pPal->pkGetList()->Handle());
    QWidget* pTarget = pView ? pView->viewport() : pPal->pkGetList()->Handle();
    ASSERT_NE(pTarget, nullptr);
    pView->scrollTo(pView->model()->index(iRow, 0));
    ASSERT_TRUE(pPal->pkGetList()->GetItemRect(iRow, rc));
    Click(pTarget, QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2), Qt::LeftButton);
    JnWinPnlEditCanvas* pCanvas = pEdit->pkGetEditCanvas();
    ASSERT_NE(pCanvas, nullptr);
    ASSERT_EQ(pCanvas->rkGetSelection().size(), 1u);
    EXPECT_EQ(pCanvas->rkGetSelection().front()->pkGetElement(), pName);
    EXPECT_EQ(pProps->pkGetLead(), pName);
    EXPECT_TRUE(fGrabFromTop(*pPal, "designer-element-palette.png"));
    if (QWidget* pPropWidget = pProps->Handle()) {
        pPropWidget->resize(360, 520);
        pPropWidget->show();
    }
    EXPECT_TRUE(fGrabFromTop(*pProps, "designer-property-palette.png"));

    // A right click on an element shows its menu; dismissed, nothing changes. (The sample's
    // stored fields have no size of their own yet: the element on top of the push buttons is
    // clicked.)
    pName = TopElement(*pWin);
    ASSERT_NE(pName, nullptr);
    const Rectangle rName = RectOf(*pWin, pName);
    ASSERT_GT(rName.Width(), 0);
    pCanvas->ClearSelection();
    bool fLocked = false;
    {
        ScriptedUi ui;
        ui.PopupMenu(0, [&fLocked](Menu& menu) {
            EXPECT_TRUE(menu.HasItem(kCmdPnlLockedYes));
            fLocked = menu.isChecked(kCmdPnlLockedYes) != 0;
            if (QMenu* pQMenu = menu.Handle()) {
                pQMenu->adjustSize();
                EXPECT_TRUE(
                    pQMenu->grab().save(QString::fromStdString(TarnPictureDir() + "/designer-element-menu.png")));
            }
        });
        Click(pCanvas->CanvasHandle(), QPoint(Centre(rName).x(), Centre(rName).y()), Qt::RightButton);
        EXPECT_EQ(ui.Pending(), 0);
    }
    ASSERT_EQ(pCanvas->rkGetSelection().size(), 1u) << "the element clicked is selected";
    EXPECT_EQ(pCanvas->rkGetSelection().front()->pkGetElement(), pName);
    EXPECT_FALSE(pWin->fHasBeenChanged());

    // Its other "Position locked" choice is carried out as one step, which Undo takes back.
    {
        ScriptedUi ui;
        ui.PopupMenu(fLocked ? kCmdPnlLockedNo : kCmdPnlLockedYes);
        Click(pCanvas->CanvasHandle(), QPoint(Centre(rName).x(), Centre(rName).y()), Qt::RightButton);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_TRUE(pWin->fHasBeenChanged());
    EXPECT_FALSE(pWin->pkGetPanel()->fIsUndoListEmpty());
    {
        ScriptedUi ui;
        ui.PopupMenu(0, [&](Menu& menu) { EXPECT_EQ(menu.isChecked(kCmdPnlLockedYes) != 0, !fLocked); });
        Click(pCanvas->CanvasHandle(), QPoint(Centre(rName).x(), Centre(rName).y()), Qt::RightButton);
    }
    Command(*pWin, kCmdPnlUndo);
    {
        ScriptedUi ui;
        ui.PopupMenu(0, [&](Menu& menu) { EXPECT_EQ(menu.isChecked(kCmdPnlLockedYes) != 0, fLocked); });
        Click(pCanvas->CanvasHandle(), QPoint(Centre(rName).x(), Centre(rName).y()), Qt::RightButton);
    }

    // Ctrl+Shift+P's command again hides the element palette.
    Command(*pWin, kCmdPnlElementPalette);
    EXPECT_TRUE(pPal->fIsHidden());
}

namespace {
// The designer's client point of a canvas point.
POINT DesignerPoint(JnWinDevEdit& edit, const Point& pt)
{
    const Point host = edit.pkGetHostWindow()->GetPosition();
    const Point canvas = edit.pkGetCanvasWindow()->GetPosition();
    return POINT{host.x() + canvas.x() + pt.x(), host.y() + canvas.y() + pt.y()};
}
// Every element under the root, depth first, with its place and size on the canvas (or none
// where it is not shown).
std::vector<std::pair<std::string, Rectangle>> Tree(JnWinPnlLargeProp& win)
{
    std::vector<std::pair<std::string, Rectangle>> out;
    std::vector<JnPnlElem*> todo{win.pkGetPanel()};
    while (!todo.empty()) {
        JnPnlElem* p = todo.back();
        todo.pop_back();
        JnWinPnlElem* pWin = win.pkGetView()->pkFindWinElement(p);
        out.emplace_back(std::to_string(p->eGetType()) + " " + p->Name(PN_SIMPLE),
                         pWin ? pWin->GetRect() : Rectangle(0, 0, 0, 0));
        std::vector<JnPnlElem*> children(p->rkGetChildren().begin(), p->rkGetChildren().end());
        todo.insert(todo.end(), children.rbegin(), children.rend());
    }
    return out;
}
// Element by element, so that a difference names the element.
void ExpectSameTree(const std::vector<std::pair<std::string, Rectangle>>& shown,
                    const std::vector<std::pair<std::string, Rectangle>>& expected)
{
    EXPECT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size() && i < expected.size(); ++i) {
        EXPECT_EQ(shown[i].first, expected[i].first) << i;
        EXPECT_EQ(shown[i].second, expected[i].second) << shown[i].first;
    }
}
// The first grid point of the area over the element (none: over no element), clear of every
// shown element but the panel and its regions, where the designer takes the object dragged.
Point FreeDropPoint(JnWinMDIBase& frame, JnWinPnlLargeProp& win, const Rectangle& area, JnPnlElem* pUnder, JnObj* pObj)
{
    const std::vector<std::pair<std::string, Rectangle>> shown = Tree(win);
    auto fFree = [&](const Point& pt) {
        for (const auto& [strName, r] : shown)
            if (strName.rfind("2 ", 0) != 0 && strName.rfind("3 ", 0) != 0 && r.Width() > 0 && pt.x() >= r.Left() - 4 &&
                pt.x() < r.Right() + 4 && pt.y() >= r.Top() - 4 && pt.y() < r.Bottom() + 4)
                return false;
        return true;
    };
    frame.AddDragObject(1, pObj);
    Point at(-1, -1);
    for (int y = area.Top() + 4; y < area.Bottom() - 4 && at.x() < 0; y += 4)
        for (int x = area.Left() + 4; x < area.Right() - 4 && at.x() < 0; x += 4) {
            JnWinPnlElem* pHit = win.pkGetView()->pkHitTest(x, y, 0);
            if ((pHit ? pHit->pkGetElement() : nullptr) == pUnder && fFree(Point(x, y)) &&
                win.fCanDrop(DesignerPoint(*win.pkGetDevEdit(), Point(x, y))) == 1)
                at = Point(x, y);
        }
    frame.rkGetDragObjects().FlushData();
    return at;
}
} // namespace

// The designer's road: a model field dropped on the region comes with its leading label and
// data control at the drop point, selected, as one undo step that Undo takes back alone. Made
// again and saved, the model reopened shows the same tree and places and saves the same bytes;
// the field moved by 12 pixels on the grid of 4 is one step, which Undo takes back.
TEST_F(PanelDesignerTest, AFieldDroppedOnTheRegionStandsAtTheDropPointAndIsMovedUndoneAndSaved)
{
    ModelObjects::AllowEdits();
    JnPnlObj* pObj = Panel("Customer Panel");
    ASSERT_NE(pObj, nullptr);
    JnWinPnlLargeProp* pWin = OpenFromBrowser("Edit Customer", "Customer Panel");
    ASSERT_NE(pWin, nullptr);
    JnWinDevEdit* pEdit = pWin->pkGetDevEdit();
    ASSERT_NE(pEdit, nullptr);
    JnWinPnlEditCanvas* pCanvas = pEdit->pkGetEditCanvas();
    ASSERT_NE(pCanvas, nullptr);
    JnPanel* pPanel = pWin->pkGetPanel();
    ASSERT_EQ(pCanvas->iGetGrid(), 4);
    JnObj* pField = ModelObjects::Obj("Order Date", pk_TYPE_Field);
    ASSERT_NE(pField, nullptr);
    JnPnlElem* pRegion = Shown(*pWin, 3, "Customer");
    ASSERT_NE(pRegion, nullptr);
    // The first grid point of the region where none of its elements stands that takes the field.
    const Point at = FreeDropPoint(frame(), *pWin, RectOf(*pWin, pRegion), pRegion, pField);
    ASSERT_GE(at.x(), 0) << "no free place of the region takes the field";
    auto drop = [&] {
        frame().AddDragObject(1, pField);
        const int fDone = pWin->fDrop(DesignerPoint(*pEdit, at));
        frame().rkGetDragObjects().FlushData();
        return fDone;
    };
    ASSERT_EQ(drop(), 1);
    JnPnlElem* pDropped = FieldOf(pPanel, "Order Date");
    ASSERT_NE(pDropped, nullptr);
    EXPECT_EQ(pDropped->pkGetParent(), pRegion);
    std::vector<int> children;
    for (JnPnlElem* p : pDropped->rkGetChildren()) children.push_back(p->fIsClass(3) ? 3 : p->eGetType());
    EXPECT_EQ(children, (std::vector<int>{39, 3})) << "the leading label, then the data control";
    const Rectangle fieldAt = RectOf(*pWin, pDropped);
    EXPECT_EQ(Point(fieldAt.Left(), fieldAt.Top()), at) << "the field stands at the drop point";
    ASSERT_EQ(pCanvas->rkGetSelection().size(), 1u);
    EXPECT_EQ(pCanvas->rkGetSelection().front()->pkGetElement(), pDropped);
    EXPECT_TRUE(pWin->fHasBeenChanged());
    Command(*pWin, kCmdPnlUndo);
    EXPECT_EQ(FieldOf(pPanel, "Order Date"), nullptr) << "one step takes the drop back";
    EXPECT_EQ(CountStoredMessages(*m_pApp, "PNL9001"), 0);
    EXPECT_TRUE(pPanel->fIsUndoListEmpty());

    // Made again and saved with the model; reopened, the same tree and places.
    ASSERT_EQ(drop(), 1);
    ASSERT_NE(FieldOf(pPanel, "Order Date"), nullptr);
    EXPECT_EQ(
        Point(RectOf(*pWin, FieldOf(pPanel, "Order Date")).Left(), RectOf(*pWin, FieldOf(pPanel, "Order Date")).Top()),
        at);
    Command(frame(), kCmdSave);
    EXPECT_FALSE(pWin->fHasBeenChanged());
    EXPECT_FALSE(m_pApp->pkLocalMdl->fHasBeenChanged());
    const std::string strSaved = Layout(pObj);
    Restart();
    pObj = Panel("Customer Panel");
    ASSERT_NE(pObj, nullptr);
    EXPECT_EQ(Layout(pObj), strSaved);
    pWin = Open(pObj);
    ASSERT_NE(pWin, nullptr);
    pEdit = pWin->pkGetDevEdit();
    ASSERT_NE(pEdit, nullptr);
    pCanvas = pEdit->pkGetEditCanvas();
    pPanel = pWin->pkGetPanel();
    pDropped = FieldOf(pPanel, "Order Date");
    ASSERT_NE(pDropped, nullptr);
    const Rectangle reopened = RectOf(*pWin, pDropped);
    EXPECT_EQ(Point(reopened.Left(), reopened.Top()), at);
    ASSERT_GT(reopened.Width(), 0) << "read again, the field has its measured size";
    const std::vector<std::pair<std::string, Rectangle>> read = Tree(*pWin);
    EXPECT_TRUE(pWin->fSave());
    EXPECT_EQ(Layout(pObj), strSaved) << "saved again, the same bytes";

    // Moved by 12 on the grid of 4.
    JnWinPnlElem* pFieldWin = pWin->pkGetView()->pkFindWinElement(pDropped);
    ASSERT_NE(pFieldWin, nullptr);
    pCanvas->ClearSelection();
    pCanvas->AddToSelection(pFieldWin);
    Drag(*pCanvas, Centre(reopened), Centre(reopened) + Point(12, 0));
    const Rectangle moved = RectOf(*pWin, pDropped);
    EXPECT_EQ(moved.Left(), reopened.Left() + 12);
    EXPECT_EQ(moved.Top(), reopened.Top());
    EXPECT_EQ(moved.Width(), reopened.Width());
    EXPECT_TRUE(pWin->fHasBeenChanged());
    // The picture shows the field selected with its handles.
    pCanvas->ClearSelection();
    pCanvas->AddToSelection(pFieldWin);
    Picture(*pWin, "panel-designer.png");

    // Undo takes the move back alone.
    Command(*pWin, kCmdPnlUndo);
    EXPECT_EQ(RectOf(*pWin, pDropped), reopened);
    EXPECT_TRUE(pPanel->fIsUndoListEmpty());
    EXPECT_EQ(Tree(*pWin), read);
    EXPECT_TRUE(pWin->fSave());
    EXPECT_EQ(Layout(pObj), strSaved);
}

// The designer's whole road on the sample: Editor on "Customer Panel" opens its designer once and
// brings it forward again; a model field dropped on the region and an object dropped on the
// empty client area, the field moved by 12 pixels and its data control sized by the bottom-right
// handle on the grid of 4 are four steps, which Undo takes back newest first, each alone. Made
// again and saved, the model closed and opened again, the designer shows the same tree, places
// and sizes and saves the same bytes.
TEST_F(PanelDesignerTest, TheDesignersRoadIsUndoneStepByStepMadeAgainSavedAndReadBackTheSame)
{
    ModelObjects::AllowEdits();
    JnPnlObj* pObj = Panel("Customer Panel");
    ASSERT_NE(pObj, nullptr);
    JnWinPnlLargeProp* pWin = OpenFromBrowser("Edit Customer", "Customer Panel");
    ASSERT_NE(pWin, nullptr);
    EXPECT_EQ(std::string(pWin->GetCaption().c_str()), "Panel: Customer Panel");
    // With another designer in front, Editor again brings the same window forward.
    JnWinPnlLargeProp* pOther = Open(Panel("Order Panel"));
    ASSERT_NE(pOther, nullptr);
    EXPECT_EQ(frame().pkGetActiveChild(), pOther);
    EXPECT_EQ(OpenFromBrowser("Edit Customer", "Customer Panel"), pWin);
    EXPECT_EQ(frame().pkGetActiveChild(), pWin);
    EXPECT_EQ(Designers(pObj), 1);

    JnObj* pField = ModelObjects::Obj("Order Date", pk_TYPE_Field);
    JnObj* pEntity = ModelObjects::Obj("Order", pk_TYPE_Entity);
    ASSERT_NE(pField, nullptr);
    ASSERT_NE(pEntity, nullptr);
    const std::string strStored = Layout(pObj);
    // The four edits, each checked as it is made, at the drop points found the first time; the
    // tree the designer shows before and after each.
    struct Road {
        Point fieldAt, objectAt;
    };
    using ShownTree = std::vector<std::pair<std::string, Rectangle>>;
    auto walk = [&](JnWinPnlLargeProp& win, Road& road, std::vector<ShownTree>& trees) {
        JnWinDevEdit* pEdit = win.pkGetDevEdit();
        ASSERT_NE(pEdit, nullptr);
        JnWinPnlEditCanvas* pCanvas = pEdit->pkGetEditCanvas();
        ASSERT_NE(pCanvas, nullptr);
        ASSERT_EQ(pCanvas->iGetGrid(), 4);
        JnPanel* pPanel = win.pkGetPanel();
        JnPnlElem* pRegion = Shown(win, 3, "Customer");
        ASSERT_NE(pRegion, nullptr);
        trees.push_back(Tree(win));
        auto drop = [&](JnObj* pDropped, const Point& at) {
            frame().AddDragObject(1, pDropped);
            const int fDone = win.fDrop(DesignerPoint(*pEdit, at));
            frame().rkGetDragObjects().FlushData();
            return fDone;
        };

        // The field on a free place of the region, with its leading label and data control.
        if (road.fieldAt.x() < 0) road.fieldAt = FreeDropPoint(frame(), win, RectOf(win, pRegion), pRegion, pField);
        ASSERT_GE(road.fieldAt.x(), 0) << "no free place of the region takes the field";
        ASSERT_EQ(drop(pField, road.fieldAt), 1);
        JnPnlElem* pDropped = FieldOf(pPanel, "Order Date");
        ASSERT_NE(pDropped, nullptr);
        EXPECT_EQ(pDropped->pkGetParent(), pRegion);
        std::vector<int> children;
        JnPnlElem* pData = nullptr;
        for (JnPnlElem* p : pDropped->rkGetChildren()) {
            children.push_back(p->fIsClass(3) ? 3 : p->eGetType());
            if (p->fIsClass(3)) pData = p;
        }
        EXPECT_EQ(children, (std::vector<int>{39, 3})) << "the leading label, then the data control";
        ASSERT_NE(pData, nullptr);
        EXPECT_EQ(RectOf(win, pDropped).UpperLeft(), road.fieldAt) << "the field stands at the drop point";
        trees.push_back(Tree(win));

        // The object on the client area where no element stands: a control of its own there.
        const Rectangle canvas = pCanvas->CanvasRect();
        const Rectangle below(canvas.Left(), RectOf(win, pRegion).Bottom() + 8, canvas.Right(), canvas.Bottom());
        if (road.objectAt.x() < 0) road.objectAt = FreeDropPoint(frame(), win, below, nullptr, pEntity);
        ASSERT_GE(road.objectAt.x(), 0) << "no free place of the client area takes the object";
        ASSERT_EQ(drop(pEntity, road.objectAt), 1);
        JnPnlElem* pClient = pPanel->pkGetElementByType(35, pPanel);
        ASSERT_NE(pClient, nullptr);
        ASSERT_EQ(pClient->rkGetChildren().iGetLength(), 1);
        JnPnlElem* pControl = *pClient->rkGetChildren().begin();
        EXPECT_EQ(pControl->eGetType(), 20);
        EXPECT_EQ(RectOf(win, pControl).UpperLeft(), road.objectAt) << "the control stands at the drop point";
        ASSERT_EQ(pCanvas->rkGetSelection().size(), 1u);
        EXPECT_EQ(pCanvas->rkGetSelection().front()->pkGetElement(), pControl) << "what was dropped is selected";
        trees.push_back(Tree(win));

        // The field, chosen again, moved by 12 on the grid of 4.
        const Rectangle dropped = RectOf(win, pDropped);
        pCanvas->ClearSelection();
        pCanvas->AddToSelection(win.pkGetView()->pkFindWinElement(pDropped));
        Drag(*pCanvas, Centre(dropped), Centre(dropped) + Point(12, 0));
        EXPECT_EQ(RectOf(win, pDropped),
                  Rectangle(dropped.Left() + 12, dropped.Top(), dropped.Right() + 12, dropped.Bottom()));
        trees.push_back(Tree(win));

        // The field has no frame to size; its data control, chosen in the element palette, is
        // sized by the bottom-right handle: the corner lands on the grid, the upper-left stays.
        EXPECT_FALSE(win.pkGetView()->pkFindWinElement(pDropped)->fCanResize(JnWinPnlElem::H_BOTTOM_RIGHT));
        const Rectangle data = RectOf(win, pData);
        ASSERT_GT(data.Width(), 0);
        pEdit->SelectFromPalette({pData}, pData);
        ASSERT_EQ(pCanvas->rkGetSelection().size(), 1u);
        ASSERT_EQ(pCanvas->rkGetSelection().front()->pkGetElement(), pData);
        JnWinPnlElem* pDataWin = win.pkGetView()->pkFindWinElement(pData);
        Point corner(-1, -1);
        for (int y = data.Bottom() - 2; y <= data.Bottom() + 8 && corner.x() < 0; ++y)
            for (int x = data.Right() - 2; x <= data.Right() + 8 && corner.x() < 0; ++x)
                if (pDataWin->iHitHandle(x, y) == JnWinPnlElem::H_BOTTOM_RIGHT) corner = Point(x, y);
        ASSERT_GE(corner.x(), 0) << "the data control shows its bottom-right handle";
        Drag(*pCanvas, corner, corner + Point(30, 9));
        const Rectangle sized = RectOf(win, pData);
        EXPECT_EQ(sized.UpperLeft(), data.UpperLeft());
        EXPECT_GT(sized.Width(), data.Width());
        EXPECT_GT(sized.Height(), data.Height());
        EXPECT_EQ(sized.Right() % 4, 0) << sized.Right();
        EXPECT_EQ(sized.Bottom() % 4, 0) << sized.Bottom();
        trees.push_back(Tree(win));
        EXPECT_TRUE(win.fHasBeenChanged());
    };

    Road road{Point(-1, -1), Point(-1, -1)};
    std::vector<ShownTree> trees;
    walk(*pWin, road, trees);
    if (HasFatalFailure()) return;
    ASSERT_EQ(trees.size(), 5u);

    // Undo four times: the size, the move and the two drops, newest first, each alone.
    for (size_t i = trees.size() - 1; i > 0; --i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(pWin->pkGetPanel()->fIsUndoListEmpty());
        Command(*pWin, kCmdPnlUndo);
        ExpectSameTree(Tree(*pWin), trees[i - 1]);
    }
    EXPECT_TRUE(pWin->pkGetPanel()->fIsUndoListEmpty());
    EXPECT_EQ(CountStoredMessages(*m_pApp, "PNL9001"), 0);

    // Made again at the same places, the same trees; saved with the model.
    std::vector<ShownTree> again;
    walk(*pWin, road, again);
    if (HasFatalFailure()) return;
    ASSERT_EQ(again.size(), trees.size());
    for (size_t i = 0; i < trees.size(); ++i) ExpectSameTree(again[i], trees[i]);
    Command(frame(), kCmdSave);
    EXPECT_FALSE(pWin->fHasBeenChanged());
    EXPECT_FALSE(m_pApp->pkLocalMdl->fHasBeenChanged());
    const std::string strSaved = Layout(pObj);
    EXPECT_NE(strSaved, strStored);

    // The model closed and opened again through the File menu: the designer shows the same.
    Command(frame(), kCmdClose);
    ASSERT_EQ(m_pApp->pkLocalMdl, nullptr);
    {
        ScriptedUi ui;
        ui.File(Model().c_str());
        Command(frame(), kCmdOpen);
        EXPECT_EQ(ui.Pending(), 0);
    }
    ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
    pObj = Panel("Customer Panel");
    ASSERT_NE(pObj, nullptr);
    EXPECT_EQ(Layout(pObj), strSaved);
    pWin = OpenFromBrowser("Edit Customer", "Customer Panel");
    ASSERT_NE(pWin, nullptr);
    ASSERT_NE(pWin->pkGetDevEdit(), nullptr);
    ExpectSameTree(Tree(*pWin), trees.back());
    EXPECT_FALSE(pWin->fHasBeenChanged());
    EXPECT_TRUE(pWin->fSave());
    EXPECT_EQ(Layout(pObj), strSaved) << "saved again, the same bytes";
}

namespace {
// The page count pdfinfo gives for a file, -1 without one.
int iPdfPages(const std::string& strPdf)
{
    const std::string strInfo = TarnCommandOutput("pdfinfo '" + strPdf + "' 2>/dev/null");
    const size_t at = strInfo.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(strInfo.c_str() + at + 6);
}
} // namespace

// Print in the designer's menu, to a PDF file: a panel prints one page holding the picture of
// its designed window, which stays where it stands, and the changed mark is as it was before,
// set or not; a report prints each band under "Region - " and its name, with its texts.
TEST_F(PanelDesignerTest, APanelPrintsItsPictureOnOnePageAndAReportItsBandsAsText)
{
    const std::string strPdf = m_dir.File("designer.pdf");
    frame().pkPrinter()->SetDevice(("PDF,pdf," + strPdf).c_str(), 9, DMORIENT_PORTRAIT);
    JnWinPnlLargeProp* pWin = Open(Panel("Customer Panel"));
    ASSERT_NE(pWin, nullptr);
    ASSERT_NE(pWin->pkGetDevEdit(), nullptr);
    Menu* pMenu = pWin->GetMenu();
    ASSERT_NE(pMenu, nullptr);
    MenuInitEvt init(pMenu);
    pWin->Dispatch(init);
    EXPECT_TRUE(pMenu->isEnabled(kCmdPrint));
    Window* pHost = pWin->pkGetDevEdit()->pkGetHostWindow();
    const Point place = pHost->GetPosition();
    for (int fChanged : {0, 1}) {
        SCOPED_TRACE(fChanged ? "changed before" : "unchanged before");
        if (fChanged) pWin->pkGetDevEdit()->MarkChanged();
        std::remove(strPdf.c_str());
        Command(*pWin, kCmdPrint);
        EXPECT_EQ(iPdfPages(strPdf), 1);
        const std::string strImages = TarnCommandOutput("pdfimages -list '" + strPdf + "' 2>/dev/null");
        EXPECT_NE(strImages.find("image"), std::string::npos) << "the page holds the picture\n" << strImages;
        EXPECT_EQ(pWin->fHasBeenChanged() != 0, fChanged != 0);
        EXPECT_EQ(pHost->GetPosition(), place) << "grabbed where it stands";
        EXPECT_TRUE(pWin->pkGetPanel()->fIsUndoListEmpty()) << "printing is no step";
    }

    JnWinPnlLargeProp* pReport = Open(Panel("Order Report", pk_TYPE_Report));
    ASSERT_NE(pReport, nullptr);
    ASSERT_NE(pReport->pkGetDevEdit(), nullptr);
    std::remove(strPdf.c_str());
    Command(*pReport, kCmdPrint);
    const std::string strText = TarnCommandOutput("pdftotext '" + strPdf + "' - 2>/dev/null");
    ASSERT_FALSE(strText.empty()) << "pdftotext gave nothing";
    JnContainer<JnPnlElem> regions;
    pReport->pkGetPanel()->GetCtElementByType(regions, 3, 0, pReport->pkGetPanel());
    ASSERT_GT(regions.iGetLength(), 0);
    int nTexts = 0;
    for (JnPnlElem* pRegion : regions) {
        EXPECT_NE(strText.find("Region - " + pRegion->Name(PN_SIMPLE)), std::string::npos)
            << pRegion->Name(PN_SIMPLE) << "\n"
            << strText;
        std::vector<JnPnlElem*> todo(pRegion->rkGetChildren().begin(), pRegion->rkGetChildren().end());
        for (size_t i = 0; i < todo.size(); ++i) {
            JnPnlElem* p = todo[i];
            todo.insert(todo.end(), p->rkGetChildren().begin(), p->rkGetChildren().end());
            std::string strShown;
            if (p->pkGetParentOfType(23) && p->eGetType() != 23 && p->fIs(32, 1) &&
                p->fCopyDisplayPropertyStringValue(5, strShown) && !strShown.empty()) {
                ++nTexts;
                EXPECT_NE(strText.find(strShown), std::string::npos) << strShown << "\n" << strText;
            }
        }
    }
    EXPECT_GT(nTexts, 0) << "the bands' labels print";
    EXPECT_FALSE(pReport->fHasBeenChanged());
}

// The selection's status text is the designer window's: the element's name and control state,
// its absolute position on a Windows panel, " Inherited :" for an element an heir takes from its
// parent panel, the column and row on a terminal panel; none for two elements. The Delete key
// on the designer deletes a selected push button and leaves a field alone.
TEST_F(PanelDesignerTest, TheSelectionsStatusTextIsTheDesignersAndTheDeleteKeyDeletesIt)
{
    auto status = [](JnWinPnlLargeProp& win, std::vector<JnPnlElem*> elems) {
        JnWinPnlEditCanvas* pCanvas = win.pkGetDevEdit()->pkGetEditCanvas();
        pCanvas->ClearSelection();
        for (JnPnlElem* p : elems)
            if (JnWinPnlElem* pWin = win.pkGetView()->pkFindWinElement(p)) pCanvas->AddToSelection(pWin);
        return std::string(win.pszGetStatusText());
    };
    auto pair = [](JnPnlElem* p, int iPropId) {
        std::unique_ptr<JnStoreValue> pValue = p->ReadValue(iPropId);
        auto* pPair = dynamic_cast<JnSvPoint*>(pValue.get());
        return pPair ? std::make_pair(pPair->GetPair().a, pPair->GetPair().b) : std::make_pair(LONG{-1}, LONG{-1});
    };
    JnWinPnlLargeProp* pWin = Open(Panel("Customer Panel"));
    ASSERT_NE(pWin, nullptr);
    ASSERT_NE(pWin->pkGetDevEdit(), nullptr);
    JnPnlElem* pOk = Shown(*pWin, 5, "OK");
    JnPnlElem* pCancel = Shown(*pWin, 5, "Cancel");
    ASSERT_NE(pOk, nullptr);
    ASSERT_NE(pCancel, nullptr);
    const std::string strOk = status(*pWin, {pOk});
    // The button stands in the region: its place on the canvas is its absolute position.
    const Rectangle rOk = RectOf(*pWin, pOk);
    EXPECT_EQ(strOk.rfind(pOk->Name(PN_PATH) + " : State - ", 0), 0u) << strOk;
    EXPECT_NE(strOk.find("     Absolute position - " + std::to_string(rOk.Left()) + ", " + std::to_string(rOk.Top())),
              std::string::npos)
        << strOk;
    EXPECT_EQ(strOk.find("Inherited"), std::string::npos) << strOk;
    EXPECT_EQ(status(*pWin, {pOk, pCancel}), "") << "two elements give no status";

    // Delete on the designer: a selected field stays, the selected push button goes, as a step.
    JnPnlElem* pName = FieldOf(pWin->pkGetPanel(), "Customer Name");
    ASSERT_NE(pName, nullptr);
    auto deleteKey = [&] {
        QWidget* pWidget = pWin->CanvasHandle();
        ASSERT_NE(pWidget, nullptr);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(pWidget, &press);
        QApplication::sendEvent(pWidget, &release);
    };
    status(*pWin, {pName});
    deleteKey();
    EXPECT_EQ(FieldOf(pWin->pkGetPanel(), "Customer Name"), pName);
    EXPECT_TRUE(pWin->pkGetPanel()->fIsUndoListEmpty());
    status(*pWin, {pOk});
    deleteKey();
    EXPECT_EQ(Shown(*pWin, 5, "OK"), nullptr);
    EXPECT_TRUE(pWin->fHasBeenChanged());
    EXPECT_FALSE(pWin->pkGetPanel()->fIsUndoListEmpty());

    // An heir's inherited button.
    JnWinPnlLargeProp* pHeir = Open(Panel("Company Customer Panel"));
    ASSERT_NE(pHeir, nullptr);
    ASSERT_NE(pHeir->pkGetDevEdit(), nullptr);
    JnPnlElem* pInherited = Shown(*pHeir, 5, "Cancel");
    ASSERT_NE(pInherited, nullptr);
    EXPECT_NE(status(*pHeir, {pInherited}).find(" : Inherited : State - "), std::string::npos)
        << status(*pHeir, {pInherited});

    // A terminal panel's element gives its column and row, counted from 1.
    JnWinPnlLargeProp* pScreen = Open(Panel("Product Screen"));
    ASSERT_NE(pScreen, nullptr);
    ASSERT_NE(pScreen->pkGetDevEdit(), nullptr);
    JnPnlElem* pField = nullptr;
    std::vector<JnPnlElem*> todo{pScreen->pkGetPanel()};
    for (size_t i = 0; i < todo.size() && !pField; ++i) {
        if (todo[i]->eGetType() != 2 && todo[i]->fIsClass(2) && pScreen->pkGetView()->pkFindWinElement(todo[i]))
            pField = todo[i];
        todo.insert(todo.end(), todo[i]->rkGetChildren().begin(), todo[i]->rkGetChildren().end());
    }
    ASSERT_NE(pField, nullptr);
    const auto [col, row] = pair(pField, 0);
    const std::string strCell = status(*pScreen, {pField});
    EXPECT_NE(strCell.find("     Column " + std::to_string(col + 1) + ", Row " + std::to_string(row + 1)),
              std::string::npos)
        << strCell;
}

// A field the customer gains, displayed as a field of its own ("FLD displayed as FLD"): opening
// the panel adds both to its region, hides the field, marks the layout changed and says so once.
TEST_F(PanelDesignerTest, AFieldHiddenForItsDisplayedFieldOnOpeningIsToldAndMarksTheLayoutChanged)
{
    ModelObjects::AllowEdits();
    JnObj* pCustomer = ModelObjects::Obj("Customer", pk_TYPE_Entity);
    ASSERT_NE(pCustomer, nullptr);
    JnObj* pRating = ModelObjects::Obj("Customer Rating", pk_TYPE_Field);
    ASSERT_NE(pRating, nullptr);
    JnObj* pShown = ModelObjects::Obj("Rating Stars", pk_TYPE_Field, pRating);
    ASSERT_NE(pShown, nullptr);
    ASSERT_NE(ModelObjects::Trp(pCustomer, pk_VERB_EntHasFld, pRating), nullptr);
    ASSERT_NE(ModelObjects::Trp(pRating, pk_VERB_FldDisplayedFld, pShown), nullptr);
    JnWinPnlLargeProp* pWin = nullptr;
    {
        ScriptedUi ui;
        ui.Message("One or more fields have been set to Visible=No", IDOK);
        pWin = Open(Panel("Customer Panel"));
        EXPECT_EQ(ui.Pending(), 0);
    }
    ASSERT_NE(pWin, nullptr);
    ASSERT_NE(pWin->pkGetDevEdit(), nullptr);
    JnPnlElem* pField = FieldOf(pWin->pkGetPanel(), "Customer Rating");
    ASSERT_NE(pField, nullptr);
    EXPECT_FALSE(pField->fIs(32, 1)) << "the field is hidden";
    EXPECT_NE(FieldOf(pWin->pkGetPanel(), "Rating Stars"), nullptr) << "for the field displayed in its place";
    EXPECT_TRUE(pWin->fHasBeenChanged());
    EXPECT_FALSE(pWin->pkGetPanel()->fDisplayFieldReplaced()) << "told once";
}
