// The designer's palettes in the program started on a copy of the bundled sample: the element
// palette and the canvas show one selection, whichever of them the developer uses; Create Event
// from the designer's menu; the status text after a control state is chosen; the in-place edit
// of an element's text from its context menu and how it ends; elements dragged in the element
// palette; a grid's column chosen by its heading; an element dragged on the canvas.
#include "program/tests/sample_fixture.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/win/jnctrlbin.h"
#include "panel/win/jninplaceedit.h"
#include "panel/win/jnpnlwinpalette.h"
#include "panel/win/jnwinctrlobj.h"
#include "panel/win/jnproppalette.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnlelem.h"
#include "panel/win/jnwinpnllargeprop.h"
#include "panel/winedit/jnpnlpopupmenu.h"
#include "panel/winedit/jnwinpnleditcanvas.h"

#include "platform/rygui/rydesignctl.h"
#include "platform/rygui/rymenu.h"
#include "platform/rygui/rywindow.h"
#include "platform/ryguicore/ryevent.h"
#include "platform/ryutil/rydefault.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnpnlobj.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/ui/paneldesigner.h"
#include "resources/ids/ui/paneldialogs.h"
#include "resources/ids/ui/toolbars.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/jncustctl.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwintoolbar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {
class DesignerSelectionTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        RySetProfileFile(m_dir.File("Tarn.ini").c_str());
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
    }
    void TearDown() override
    {
        if (m_pApp) m_pApp->ExitInstance();
        RySetProfileFile(nullptr);
    }
    JnWinMDIBase& frame() { return *m_pApp->pkMainFrame; }
    // The panel's designer, opened as Editor opens it, at a size that shows it, with both
    // palettes shown through their commands.
    JnWinPnlLargeProp* Open(const char* pszName)
    {
        JnPnlObj* pObj = nullptr;
        for (JnObj* p : pk_TYPE_Panel->Objects().Elements())
            if (p->fIsStored() && std::strcmp(p->pszGetName(), pszName) == 0) pObj = dynamic_cast<JnPnlObj*>(p);
        if (!pObj) return nullptr;
        pObj->EditDiagram();
        JnWinPnlLargeProp* pWin = JnWinPnlLargeProp::pkFindDesigner(pObj);
        if (!pWin || !pWin->pkGetDevEdit()) return nullptr;
        pWin->ChangeSize(Dimension(900, 680));
        QApplication::processEvents();
        Command(*pWin, kCmdPnlElementPalette);
        Command(*pWin, kCmdPnlPropertyPalette);
        if (QWidget* p = Palette(*pWin)->Handle()) {
            p->resize(320, 480);
            p->show();
        }
        return pWin;
    }
    static JnPNLWinPalette* Palette(JnWinPnlLargeProp& win) { return win.pkGetDevEdit()->pkGetElementPalette(); }
    static JnWinPnlEditCanvas* Canvas(JnWinPnlLargeProp& win) { return win.pkGetDevEdit()->pkGetEditCanvas(); }
    static void Command(Window& win, int iId)
    {
        MenuCommandEvt evt(iId, 0);
        win.Dispatch(evt);
    }
    // The elements the element palette shows selected.
    static std::vector<JnPnlElem*> PaletteSelection(JnPNLWinPalette& pal)
    {
        JnContainer<JnBoxEntry> entries;
        pal.rkGetBox().pkGetSelected(entries);
        std::vector<JnPnlElem*> out;
        for (JnBoxEntry* p : entries)
            if (auto* pEntry = dynamic_cast<JnPNLPaletteEntry*>(p)) out.push_back(pEntry->pkGetElement());
        entries.FlushElems();
        return out;
    }
    static std::vector<JnPnlElem*> CanvasSelection(JnWinPnlLargeProp& win)
    {
        std::vector<JnPnlElem*> out;
        for (JnWinPnlElem* p : Canvas(win)->rkGetSelection()) out.push_back(p->pkGetElement());
        return out;
    }
    // The shown elements of the type, in drawing order.
    static std::vector<JnPnlElem*> Shown(JnWinPnlLargeProp& win, int eType)
    {
        std::vector<JnPnlElem*> out;
        std::vector<JnWinPnlElem*> todo(win.pkGetView()->rkGetWinElements());
        for (size_t i = 0; i < todo.size(); ++i) {
            if (todo[i]->pkGetElement() && todo[i]->pkGetElement()->eGetType() == eType)
                out.push_back(todo[i]->pkGetElement());
            todo.insert(todo.end(), todo[i]->rkGetChildren().begin(), todo[i]->rkGetChildren().end());
        }
        return out;
    }
    static Rectangle RectOf(JnWinPnlLargeProp& win, JnPnlElem* p)
    {
        JnWinPnlElem* pWin = win.pkGetView()->pkFindWinElement(p);
        return pWin ? pWin->GetRect() : Rectangle(0, 0, 0, 0);
    }
    // Shown elements that are on top at their own centres, each once.
    static std::vector<JnPnlElem*> TopElements(JnWinPnlLargeProp& win)
    {
        std::vector<JnPnlElem*> out;
        std::vector<JnWinPnlElem*> todo(win.pkGetView()->rkGetWinElements());
        for (size_t i = 0; i < todo.size(); ++i) {
            todo.insert(todo.end(), todo[i]->rkGetChildren().begin(), todo[i]->rkGetChildren().end());
            const Rectangle r = todo[i]->GetRect();
            if (r.Width() <= 0 || !todo[i]->pkGetElement() || todo[i]->pkGetElement()->eGetType() == 2) continue;
            const QPoint c = Centre(r);
            JnWinPnlElem* pTop = win.pkGetView()->pkHitTest(c.x(), c.y(), 0);
            if (pTop == todo[i]) out.push_back(pTop->pkGetElement());
        }
        return out;
    }
    static QPoint Centre(const Rectangle& r) { return QPoint((r.Left() + r.Right()) / 2, (r.Top() + r.Bottom()) / 2); }
    static void Click(QWidget* pWidget, const QPoint& at, Qt::MouseButton eButton,
                      Qt::KeyboardModifiers eKeys = Qt::NoModifier)
    {
        const QPointF local(at);
        QMouseEvent press(QEvent::MouseButtonPress, local, pWidget->mapToGlobal(local), eButton, eButton, eKeys);
        QApplication::sendEvent(pWidget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, pWidget->mapToGlobal(local), eButton, Qt::NoButton,
                            eKeys);
        QApplication::sendEvent(pWidget, &release);
        QApplication::processEvents();
    }
    // The element palette's line of the element, shown; its centre in the list's points.
    static bool fLineCentre(JnPNLWinPalette& pal, JnPnlElem* pElem, QPoint& at)
    {
        JnPNLPaletteEntry* pEntry = pal.pkRevealEntry(pElem);
        const int iRow = pEntry ? pal.rkGetBox().GetIndexFromEntry(pEntry) : -1;
        if (iRow < 0) return false;
        auto* pView = qobject_cast<QAbstractItemView*>(pal.pkGetList()->Handle());
        if (pView) pView->scrollTo(pView->model()->index(iRow, 0));
        RECT rc{};
        if (!pal.pkGetList()->GetItemRect(iRow, rc)) return false;
        at = QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        return true;
    }
    // A point of the palette on the element's line (on its text), for a drop.
    static bool fDropPoint(JnPNLWinPalette& pal, JnPnlElem* pElem, POINT& pt)
    {
        QPoint at;
        if (!fLineCentre(pal, pElem, at)) return false;
        const RECT rc = pal.rkGetBox().oGetSelRect(pal.rkGetBox().GetIndexFromEntry(pal.pkFindEntry(pElem)));
        pt = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 + 3};
        return true;
    }
    static QWidget* ListViewport(JnPNLWinPalette& pal)
    {
        auto* pView = qobject_cast<QAbstractItemView*>(pal.pkGetList()->Handle());
        return pView ? pView->viewport() : pal.pkGetList()->Handle();
    }

    std::unique_ptr<JnProgramApp> m_pApp;
};
} // namespace

// A click on the canvas selects the element's line in the element palette, opening the branches
// above it; a shift-click adds the next one there too; a click in the palette selects on the
// canvas; neither passes its own selection back to the other.
TEST_F(DesignerSelectionTest, TheElementPaletteAndTheCanvasShowOneSelection)
{
    JnWinPnlLargeProp* pWin = Open("Customer Panel");
    ASSERT_NE(pWin, nullptr);
    JnPNLWinPalette* pPal = Palette(*pWin);
    ASSERT_NE(pPal, nullptr);
    const std::vector<JnPnlElem*> buttons = Shown(*pWin, 5);
    ASSERT_GE(buttons.size(), 2u);
    // The palette opens one level: the buttons' lines are not loaded yet.
    EXPECT_EQ(pPal->pkFindEntry(buttons[0]), nullptr);

    Canvas(*pWin)->ClearSelection();
    Canvas(*pWin)->AddToSelection(pWin->pkGetView()->pkFindWinElement(buttons[0]));
    pWin->pkGetDevEdit()->SelectFromCanvas(buttons[0], 1);
    EXPECT_EQ(PaletteSelection(*pPal), std::vector<JnPnlElem*>{buttons[0]});
    ASSERT_NE(pPal->pkFindEntry(buttons[0]), nullptr) << "the branches above it are opened";
    auto* pCurrent = dynamic_cast<JnPNLPaletteEntry*>(pPal->rkGetBox().GetCurrentSelected());
    ASSERT_NE(pCurrent, nullptr);
    EXPECT_EQ(pCurrent->pkGetElement(), buttons[0]);
    EXPECT_EQ(CanvasSelection(*pWin), std::vector<JnPnlElem*>{buttons[0]}) << "not passed back";
    EXPECT_EQ(pWin->pkGetDevEdit()->pkGetPropertyPalette()->pkGetLead(), buttons[0]);

    // The same through the mouse: a click on one element, then a shift-click on another.
    const std::vector<JnPnlElem*> tops = TopElements(*pWin);
    ASSERT_GE(tops.size(), 2u);
    const Rectangle r0 = RectOf(*pWin, tops[0]);
    const Rectangle r1 = RectOf(*pWin, tops[1]);
    QWidget* pCanvas = Canvas(*pWin)->CanvasHandle();
    Click(pCanvas, Centre(r1), Qt::LeftButton);
    const std::vector<JnPnlElem*> one = CanvasSelection(*pWin);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(PaletteSelection(*pPal), one);
    Click(pCanvas, Centre(r0), Qt::LeftButton, Qt::ShiftModifier);
    const std::vector<JnPnlElem*> two = CanvasSelection(*pWin);
    ASSERT_EQ(two.size(), 2u);
    std::vector<JnPnlElem*> inPalette = PaletteSelection(*pPal);
    EXPECT_EQ(inPalette.size(), 2u);
    for (JnPnlElem* p : two) EXPECT_NE(std::find(inPalette.begin(), inPalette.end(), p), inPalette.end());

    // A click in the palette: the canvas takes the palette's line alone.
    QPoint at;
    ASSERT_TRUE(fLineCentre(*pPal, buttons[1], at));
    Click(ListViewport(*pPal), at, Qt::LeftButton);
    EXPECT_EQ(CanvasSelection(*pWin), std::vector<JnPnlElem*>{buttons[1]});
    EXPECT_EQ(PaletteSelection(*pPal), std::vector<JnPnlElem*>{buttons[1]});

    // An empty canvas selection empties the palette's.
    Canvas(*pWin)->ClearSelection();
    pWin->pkGetDevEdit()->SelectFromCanvas(nullptr, 0);
    EXPECT_TRUE(PaletteSelection(*pPal).empty());
    EXPECT_FALSE(pWin->fHasBeenChanged()) << "selecting is no edit";
}

// Create Event is offered on a panel, in the menu and the designer's bar, and makes an event
// named through the naming dialog, one step; cancelled, nothing is made.
TEST_F(DesignerSelectionTest, CreateEventFromTheMenuNamesANewEvent)
{
    JnWinPnlLargeProp* pWin = Open("Customer Panel");
    ASSERT_NE(pWin, nullptr);
    JnWinDevEdit* pEdit = pWin->pkGetDevEdit();
    JnPnlElem* pEvents = pEdit->pkEventsElement();
    ASSERT_NE(pEvents, nullptr);
    Menu* pMenu = pWin->GetMenu();
    ASSERT_NE(pMenu, nullptr);
    MenuInitEvt init(pMenu);
    pWin->Dispatch(init);
    EXPECT_TRUE(pMenu->isEnabled(kCmdPnlCreateEvent));
    JnWinToolBar* pBar = frame().GetToolBar(kCmdBarPanelEditor);
    ASSERT_NE(pBar, nullptr);
    EXPECT_TRUE(pBar->isShown());
    EXPECT_TRUE(pBar->isButtonEnabled(kCmdPnlCreateEvent));
    const int nBefore = pEvents->rkGetChildren().iGetLength();
    {
        ScriptedUi ui;
        ui.Dialog(kDlgPnlCreateElementWithName, [](RyDialogDriver& d) { d.Press(2); });
        Command(*pWin, kCmdPnlCreateEvent);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(pEvents->rkGetChildren().iGetLength(), nBefore);
    EXPECT_FALSE(pWin->fHasBeenChanged());
    {
        ScriptedUi ui;
        ui.Dialog(kDlgPnlCreateElementWithName, [](RyDialogDriver& d) {
            d.Type(kCtlPnlElementName, "Print Customer");
            d.Press(1);
        });
        // From the designer's bar.
        EXPECT_TRUE(pBar->ClickButton(kCmdPnlCreateEvent));
        EXPECT_EQ(ui.Pending(), 0);
    }
    ASSERT_EQ(pEvents->rkGetChildren().iGetLength(), nBefore + 1);
    JnPnlElem* pNew = nullptr;
    for (JnPnlElem* p : pEvents->rkGetChildren())
        if (p->ReadText(5) == "Print Customer") pNew = p;
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->eGetType(), 13);
    EXPECT_TRUE(pWin->fHasBeenChanged());
    EXPECT_NE(Palette(*pWin)->pkRevealEntry(pNew), nullptr) << "the palette lists it";
    Command(*pWin, kCmdPnlUndo);
    EXPECT_EQ(pEvents->rkGetChildren().iGetLength(), nBefore) << "one step";
}

// A control state chosen in an element's context menu shows in the status text.
TEST_F(DesignerSelectionTest, AControlStateChosenShowsInTheStatusText)
{
    JnWinPnlLargeProp* pWin = Open("Customer Panel");
    ASSERT_NE(pWin, nullptr);
    JnMetaData* pMeta = JnAppMetaData();
    ASSERT_NE(pMeta, nullptr);
    ASSERT_GE(pMeta->ControlStates().Count(), 2);
    const std::vector<JnPnlElem*> buttons = Shown(*pWin, 5);
    ASSERT_FALSE(buttons.empty());
    JnPnlElem* pButton = buttons[0];
    JnWinPnlEditCanvas* pCanvas = Canvas(*pWin);
    pCanvas->ClearSelection();
    pCanvas->AddToSelection(pWin->pkGetView()->pkFindWinElement(pButton));
    // The state not current now.
    int i = 0;
    while (i < pMeta->ControlStates().Count() && pMeta->ControlStates().At(i)->iGetID() == pButton->iGetState()) ++i;
    ASSERT_LT(i, pMeta->ControlStates().Count());
    const std::string strState = pMeta->ControlStates().At(i)->pszGetName();
    ASSERT_EQ(ElementMenuCommand(kCmdPnlControlStateFirst + i, pButton, pWin->pkGetDevEdit()), 1);
    EXPECT_EQ(pButton->iGetState(), pMeta->ControlStates().At(i)->iGetID());
    const std::string strStatus = pWin->pkGetDevEdit()->rkGetStatusText();
    EXPECT_NE(strStatus.find("State - " + strState), std::string::npos) << strStatus;
}

// Edit Text Property opens the in-place edit over the element; Enter stores the text as one
// step, Escape leaves it.
TEST_F(DesignerSelectionTest, EditTextPropertyEditsTheTextInPlace)
{
    JnWinPnlLargeProp* pWin = Open("Customer Panel");
    ASSERT_NE(pWin, nullptr);
    const std::vector<JnPnlElem*> buttons = Shown(*pWin, 5);
    ASSERT_FALSE(buttons.empty());
    JnPnlElem* pButton = buttons[0];
    const std::string strBefore = pButton->ReadText(5);
    JnWinPnlEditCanvas* pCanvas = Canvas(*pWin);
    pCanvas->ClearSelection();
    pWin->pkGetDevEdit()->SelectFromCanvas(nullptr, 0);
    {
        ScriptedUi ui;
        ui.PopupMenu(kCmdPnlEditTextProperty, [](Menu& menu) { EXPECT_TRUE(menu.HasItem(kCmdPnlEditTextProperty)); });
        pWin->pkGetDevEdit()->ElementMenuAt(pButton, Point(10, 10));
        EXPECT_EQ(ui.Pending(), 0);
    }
    ASSERT_NE(pCanvas->pkGetTextEdit(), nullptr);
    EXPECT_EQ(CanvasSelection(*pWin), std::vector<JnPnlElem*>{pButton}) << "the element edited is the selection";
    auto* pLine = qobject_cast<QLineEdit*>(pCanvas->pkGetTextEdit()->hGetEdit());
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(pLine->text().toStdString(), strBefore);
    EXPECT_TRUE(pLine->isVisible());
    pLine->selectAll();
    pLine->insert("Find");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(pLine, &enter);
    QApplication::processEvents();
    EXPECT_EQ(pCanvas->pkGetTextEdit(), nullptr) << "Enter ends the edit";
    EXPECT_EQ(pButton->ReadText(5), "Find");
    EXPECT_TRUE(pWin->fHasBeenChanged());

    // Escape leaves the text as it was.
    pCanvas->BeginTextEdit(pButton);
    pLine = qobject_cast<QLineEdit*>(pCanvas->pkGetTextEdit()->hGetEdit());
    ASSERT_NE(pLine, nullptr);
    pLine->selectAll();
    pLine->insert("Lost");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(pLine, &escape);
    QApplication::processEvents();
    EXPECT_EQ(pCanvas->pkGetTextEdit(), nullptr);
    EXPECT_EQ(pButton->ReadText(5), "Find");

    // Undo takes the edit back in one step.
    Command(*pWin, kCmdPnlUndo);
    EXPECT_EQ(pButton->ReadText(5), strBefore);
}

// Elements dragged in the element palette: a button dropped on another button of its region
// moves in front of it, one step; the panel's own line drags nothing; a region dropped on a field
// inside it is refused and changes nothing.
TEST_F(DesignerSelectionTest, AnElementDraggedInTheElementPaletteMovesAmongItsSiblings)
{
    JnWinPnlLargeProp* pWin = Open("Customer Panel");
    ASSERT_NE(pWin, nullptr);
    JnPNLWinPalette* pPal = Palette(*pWin);
    const std::vector<JnPnlElem*> buttons = Shown(*pWin, 5);
    ASSERT_GE(buttons.size(), 2u);
    JnPnlElem* pFirst = buttons[0];
    JnPnlElem* pSecond = nullptr;
    for (JnPnlElem* p : buttons)
        if (p != pFirst && p->pkGetParent() == pFirst->pkGetParent()) pSecond = p;
    ASSERT_NE(pSecond, nullptr) << "two buttons of one region";
    JnPnlElem* pParent = pFirst->pkGetParent();
    auto order = [pParent] {
        std::vector<JnPnlElem*> out;
        for (JnPnlElem* p : pParent->rkGetChildren()) out.push_back(p);
        return out;
    };
    const std::vector<JnPnlElem*> before = order();
    auto at = [](const std::vector<JnPnlElem*>& v, JnPnlElem* p) {
        return std::find(v.begin(), v.end(), p) - v.begin();
    };
    ASSERT_LT(at(before, pFirst), at(before, pSecond));

    // The panel's own line drags nothing.
    pPal->ShowSelection({pWin->pkGetPanel()});
    EXPECT_EQ(pPal->CanDrag(), 0);
    EXPECT_EQ(frame().rkGetDragObjects().iGetLength(), 0);

    // The second button dragged onto the first.
    pPal->ShowSelection({pSecond});
    ASSERT_EQ(pPal->CanDrag(), 1);
    POINT pt{};
    ASSERT_TRUE(fDropPoint(*pPal, pFirst, pt));
    EXPECT_EQ(pPal->fCanDrop(pt), 1);
    EXPECT_EQ(pPal->fDrop(pt), 1);
    frame().rkGetDragObjects().FlushData();
    const std::vector<JnPnlElem*> after = order();
    EXPECT_EQ(at(after, pSecond) + 1, at(after, pFirst)) << "in front of the target";
    EXPECT_EQ(pSecond->pkGetParent(), pParent);
    EXPECT_TRUE(pWin->fHasBeenChanged());
    EXPECT_EQ(PaletteSelection(*pPal), std::vector<JnPnlElem*>{pSecond}) << "the dragged element stays selected";
    Command(*pWin, kCmdPnlUndo);
    EXPECT_EQ(order(), before) << "one step";

    // A region onto a field inside it: refused; nothing changes.
    JnPnlElem* pRegion = nullptr;
    JnPnlElem* pField = nullptr;
    for (JnPnlElem* p : Shown(*pWin, 23))
        for (JnPnlElem* a = p->pkGetParent(); a && !pRegion; a = a->pkGetParent())
            if (a->eGetType() == 3) {
                pRegion = a;
                pField = p;
            }
    ASSERT_NE(pField, nullptr);
    const int iSteps = static_cast<int>(pWin->pkGetPanel()->fIsUndoListEmpty());
    pPal->ShowSelection({pRegion});
    ASSERT_EQ(pPal->CanDrag(), 1);
    POINT ptField{};
    ASSERT_TRUE(fDropPoint(*pPal, pField, ptField));
    EXPECT_EQ(pPal->fCanDrop(ptField), 0);
    EXPECT_EQ(pPal->fDrop(ptField), 1) << "there was an entry under the point";
    frame().rkGetDragObjects().FlushData();
    EXPECT_TRUE(pField->fIsParent(pRegion)) << "the field stays inside";
    EXPECT_FALSE(pRegion->fIsParent(pField)) << "a region never goes inside its own field";
    EXPECT_EQ(static_cast<int>(pWin->pkGetPanel()->fIsUndoListEmpty()), iSteps);
}

// An element dragged from the element palette onto the designed window is taken by the canvas:
// one already shown is selected there, with no step and no changed mark.
TEST_F(DesignerSelectionTest, AnElementDraggedFromTheElementPaletteOntoTheCanvasIsSelectedThere)
{
    JnWinPnlLargeProp* pWin = Open("Customer Panel");
    ASSERT_NE(pWin, nullptr);
    JnPNLWinPalette* pPal = Palette(*pWin);
    const std::vector<JnPnlElem*> buttons = Shown(*pWin, 5);
    ASSERT_FALSE(buttons.empty());
    JnPnlElem* pButton = buttons.back();
    Canvas(*pWin)->ClearSelection();
    pPal->ShowSelection({pButton});
    ASSERT_EQ(pPal->CanDrag(), 1);
    ASSERT_GT(frame().rkGetDragObjects().iGetLength(), 0);

    JnWinDevEdit* pEdit = pWin->pkGetDevEdit();
    const Point host = pEdit->pkGetHostWindow()->GetPosition();
    const Point canvas = pEdit->pkGetCanvasWindow()->GetPosition();
    const Rectangle r = RectOf(*pWin, pButton);
    const POINT at{host.x() + canvas.x() + r.Left() + 2, host.y() + canvas.y() + r.Top() + 2};
    EXPECT_EQ(pWin->fCanDrop(at), 1);
    EXPECT_EQ(pWin->fDrop(at), 1);
    frame().rkGetDragObjects().FlushData();
    EXPECT_EQ(CanvasSelection(*pWin), std::vector<JnPnlElem*>{pButton});
    EXPECT_TRUE(pWin->pkGetPanel()->fIsUndoListEmpty());
    EXPECT_FALSE(pWin->fHasBeenChanged());
}

// The in-place edit ends as its notifications say: losing the focus cancels it (a press on the
// canvas applies it first), the edit of the window's caption, which stands in the device
// editor's window, ends through the designer window's command hook, and a notification of
// another edit leaves the open one alone.
TEST_F(DesignerSelectionTest, TheInPlaceEditEndsAsItsNotificationsSay)
{
    JnWinPnlLargeProp* pWin = Open("Customer Panel");
    ASSERT_NE(pWin, nullptr);
    const std::vector<JnPnlElem*> buttons = Shown(*pWin, 5);
    ASSERT_FALSE(buttons.empty());
    JnPnlElem* pButton = buttons[0];
    JnPnlElem* pPanel = pWin->pkGetPanel();
    const std::string strButton = pButton->ReadText(5);
    const std::string strCaption = pPanel->ReadText(5);
    JnWinPnlEditCanvas* pCanvas = Canvas(*pWin);
    auto begin = [&](JnPnlElem* pElem, const char* pszText) -> QLineEdit* {
        pCanvas->BeginTextEdit(pElem);
        auto* pLine =
            pCanvas->pkGetTextEdit() ? qobject_cast<QLineEdit*>(pCanvas->pkGetTextEdit()->hGetEdit()) : nullptr;
        if (!pLine) return nullptr;
        pLine->selectAll();
        pLine->insert(pszText);
        return pLine;
    };

    // The focus lost to a click elsewhere cancels.
    QLineEdit* pLine = begin(pButton, "Lost");
    ASSERT_NE(pLine, nullptr);
    QFocusEvent lost(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(pLine, &lost);
    EXPECT_NE(pCanvas->pkGetTextEdit(), nullptr) << "the edit ends once the loop is back";
    QApplication::processEvents();
    EXPECT_EQ(pCanvas->pkGetTextEdit(), nullptr);
    EXPECT_EQ(pButton->ReadText(5), strButton);
    EXPECT_FALSE(pWin->fHasBeenChanged());

    // Its own pop-up menu leaves it open.
    pLine = begin(pButton, "Kept");
    ASSERT_NE(pLine, nullptr);
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(pLine, &popup);
    QApplication::processEvents();
    ASSERT_NE(pCanvas->pkGetTextEdit(), nullptr);

    // A notification from another control (an edit gone before) does not end it.
    QLineEdit other;
    pCanvas->OnCommand(0, RYEN_KILLFOCUS, &other);
    pCanvas->OnCommand(0, RYEN_RETURN, nullptr);
    ASSERT_NE(pCanvas->pkGetTextEdit(), nullptr);

    // A press on the canvas applies, even when it takes the focus from the edit.
    {
        QWidget* pCanvasWidget = pCanvas->CanvasHandle();
        const QPointF at(2, 2);
        QFocusEvent clicked(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(pLine, &clicked);
        QMouseEvent press(QEvent::MouseButtonPress, at, pCanvasWidget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(pCanvasWidget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, pCanvasWidget->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pCanvasWidget, &release);
        QApplication::processEvents();
    }
    EXPECT_EQ(pCanvas->pkGetTextEdit(), nullptr);
    EXPECT_EQ(pButton->ReadText(5), "Kept");
    EXPECT_TRUE(pWin->fHasBeenChanged());

    // The window's caption: Escape cancels, Enter applies.
    pLine = begin(pPanel, "Dropped Caption");
    ASSERT_NE(pLine, nullptr);
    EXPECT_NE(pLine->parentWidget(), pCanvas->CanvasHandle()) << "the caption's edit stands in the device editor";
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(pLine, &escape);
    QApplication::processEvents();
    EXPECT_EQ(pCanvas->pkGetTextEdit(), nullptr);
    EXPECT_EQ(pPanel->ReadText(5), strCaption);
    pLine = begin(pPanel, "Customer Details");
    ASSERT_NE(pLine, nullptr);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(pLine, &enter);
    QApplication::processEvents();
    EXPECT_EQ(pCanvas->pkGetTextEdit(), nullptr);
    EXPECT_EQ(pPanel->ReadText(5), "Customer Details");
}

// The sample's grid, which its stored layout gives no size, opens at the size the device
// gives grids, its headings shown across its columns.
TEST_F(DesignerSelectionTest, TheSamplesGridOpensAtAUsableSize)
{
    JnWinPnlLargeProp* pWin = Open("Order Lines Panel");
    ASSERT_NE(pWin, nullptr);
    for (JnPnlElem* p : Shown(*pWin, 3)) {
        JnWinPnlElem* pWinGrid = pWin->pkGetView()->pkFindWinElement(p);
        auto* pGrid = pWinGrid && pWinGrid->pkGetControl()
                          ? qobject_cast<QTableWidget*>(pWinGrid->pkGetControl()->hGetWindow())
                          : nullptr;
        if (!pGrid) continue;
        EXPECT_EQ(pWinGrid->GetRect().Size(), Dimension(200, 200));
        EXPECT_EQ(pGrid->size(), QSize(200, 200));
        QHeaderView* pHeader = pGrid->horizontalHeader();
        ASSERT_GE(pGrid->columnCount(), 2);
        EXPECT_TRUE(pHeader->isVisible());
        EXPECT_GT(pHeader->height(), 6);
        EXPECT_LT(pHeader->height(), pGrid->height());
        // The first heading lies whole inside the grid and most of the second, where a click
        // reaches them; the rest scroll in.
        EXPECT_EQ(pHeader->sectionViewportPosition(0), 0);
        EXPECT_LE(pHeader->sectionSize(0), pHeader->viewport()->width());
        EXPECT_LT(pHeader->sectionViewportPosition(1) + pHeader->sectionSize(1) / 2, pHeader->viewport()->width());
        EXPECT_FALSE(pWin->fHasBeenChanged());
        return;
    }
    ADD_FAILURE() << "no grid shown";
}

// A click on a column's heading in a grid on the canvas selects that column's field: the
// palettes show it; the next selection on the canvas takes the grid's own selection away.
TEST_F(DesignerSelectionTest, AClickOnAGridsColumnHeadingSelectsItsField)
{
    JnWinPnlLargeProp* pWin = Open("Order Lines Panel");
    ASSERT_NE(pWin, nullptr);
    QTableWidget* pGrid = nullptr;
    JnPnlElem* pRegion = nullptr;
    for (JnPnlElem* p : Shown(*pWin, 3))
        if (JnWinPnlElem* pWinElem = pWin->pkGetView()->pkFindWinElement(p))
            if (JnWinCtrlObj* pCtrl = pWinElem->pkGetControl())
                if (auto* pTable = qobject_cast<QTableWidget*>(pCtrl->hGetWindow())) {
                    pGrid = pTable;
                    pRegion = p;
                }
    ASSERT_NE(pGrid, nullptr);
    ASSERT_GE(pGrid->columnCount(), 2);
    // The grid sized to show its headings, as a drag of its handle on the canvas sizes it.
    {
        JnWinPnlElem* pWinGrid = pWin->pkGetView()->pkFindWinElement(pRegion);
        const Rectangle r = pWinGrid->GetRect();
        JnPanelEditStep step(pWin->pkGetPanel());
        pWinGrid->SetRect(r.Left(), r.Top(), 320, 140);
    }
    QApplication::processEvents();
    pWin->ClearChanged();
    // The field of the second column, by its heading.
    const std::string strHeading = pGrid->horizontalHeaderItem(1)->text().toStdString();
    JnPnlElem* pColumn = nullptr;
    for (JnPnlElem* p : pRegion->rkGetChildren())
        if (p->eGetType() == 47 && p->ReadText(5) == strHeading) pColumn = p;
    ASSERT_NE(pColumn, nullptr) << strHeading;
    std::vector<JnPnlElem*> before;
    for (JnPnlElem* p : pRegion->rkGetChildren()) before.push_back(p);

    QHeaderView* pHeader = pGrid->horizontalHeader();
    const QPoint at(pHeader->sectionViewportPosition(1) + pHeader->sectionSize(1) / 2, pHeader->height() / 2);
    Click(pHeader->viewport(), at, Qt::LeftButton);
    EXPECT_EQ(PaletteSelection(*Palette(*pWin)), std::vector<JnPnlElem*>{pColumn});
    EXPECT_TRUE(CanvasSelection(*pWin).empty());
    EXPECT_EQ(RySendDesignerMessage(pGrid, RYGM_FIRSTSELECTEDCOLUMN, 0, 0), 1);
    std::vector<JnPnlElem*> after;
    for (JnPnlElem* p : pRegion->rkGetChildren()) after.push_back(p);
    EXPECT_EQ(after, before) << "the fields keep their order";
    EXPECT_FALSE(pWin->fHasBeenChanged());

    Command(*pWin, kCmdPnlSelectAll);
    EXPECT_FALSE(CanvasSelection(*pWin).empty());
    EXPECT_EQ(RySendDesignerMessage(pGrid, RYGM_FIRSTSELECTEDCOLUMN, 0, 0), -1);
}

// The designer's menu opening ends an in-place edit without its text; closing the designer
// takes the text typed before it asks whether to save.
TEST_F(DesignerSelectionTest, TheMenuDropsAnInPlaceEditAndClosingKeepsIt)
{
    JnWinPnlLargeProp* pWin = Open("Customer Panel");
    ASSERT_NE(pWin, nullptr);
    const std::vector<JnPnlElem*> buttons = Shown(*pWin, 5);
    ASSERT_FALSE(buttons.empty());
    JnPnlElem* pButton = buttons[0];
    const std::string strButton = pButton->ReadText(5);
    JnWinPnlEditCanvas* pCanvas = Canvas(*pWin);
    auto type = [&](const char* pszText) {
        pCanvas->BeginTextEdit(pButton);
        auto* pLine =
            pCanvas->pkGetTextEdit() ? qobject_cast<QLineEdit*>(pCanvas->pkGetTextEdit()->hGetEdit()) : nullptr;
        if (!pLine) return false;
        pLine->selectAll();
        pLine->insert(pszText);
        return true;
    };

    ASSERT_TRUE(type("Dropped"));
    MenuInitEvt init(pWin->GetMenu());
    pWin->Dispatch(init);
    EXPECT_EQ(pCanvas->pkGetTextEdit(), nullptr);
    EXPECT_EQ(pButton->ReadText(5), strButton);
    EXPECT_FALSE(pWin->fHasBeenChanged());

    ASSERT_TRUE(type("Kept"));
    {
        ScriptedUi ui;
        ui.Message("Save Changes?", IDCANCEL);
        EXPECT_FALSE(pWin->CloseWindow());
        EXPECT_EQ(ui.Pending(), 0) << "the text typed is a change to save";
    }
    EXPECT_EQ(pCanvas->pkGetTextEdit(), nullptr);
    EXPECT_EQ(pButton->ReadText(5), "Kept");
    EXPECT_TRUE(pWin->fHasBeenChanged());
}

// A drag on the canvas moves the element under the pointer and its control with it: the press
// reaches the canvas through whatever holds the controls, the others stay where they are, and
// Undo puts the element back.
TEST_F(DesignerSelectionTest, AnElementDraggedOnTheCanvasTakesItsControlAlongAndUndoPutsItBack)
{
    JnWinPnlLargeProp* pWin = Open("Customer Panel");
    ASSERT_NE(pWin, nullptr);
    const std::vector<JnPnlElem*> tops = TopElements(*pWin);
    ASSERT_FALSE(tops.empty());
    // The last top element, inside others: whatever it holds goes with it, what holds it may
    // grow to hold it, the rest stays.
    JnPnlElem* pMoved = tops.back();
    auto inMoved = [pMoved](JnPnlElem* p) {
        for (; p; p = p->pkGetParent())
            if (p == pMoved) return true;
        return false;
    };
    auto holdsMoved = [pMoved](JnPnlElem* p) {
        for (JnPnlElem* q = pMoved->pkGetParent(); q; q = q->pkGetParent())
            if (q == p) return true;
        return false;
    };
    std::vector<std::pair<JnPnlElem*, Rectangle>> before;
    size_t nOthers = 0;
    std::vector<JnWinPnlElem*> todo(pWin->pkGetView()->rkGetWinElements());
    for (size_t i = 0; i < todo.size(); ++i) {
        todo.insert(todo.end(), todo[i]->rkGetChildren().begin(), todo[i]->rkGetChildren().end());
        JnPnlElem* p = todo[i]->pkGetElement();
        if (!p || p->eGetType() == 2 || todo[i]->GetRect().Width() <= 0) continue;
        before.emplace_back(p, todo[i]->GetRect());
        if (!inMoved(p) && !holdsMoved(p)) ++nOthers;
    }
    ASSERT_GT(nOthers, 0u) << "elements outside the one dragged";
    JnWinPnlElem* pWinElem = pWin->pkGetView()->pkFindWinElement(pMoved);
    ASSERT_TRUE(pWinElem && pWinElem->GetHwnd());
    const QRect ctrlBefore = JnCtrlBin::CanvasRect(pWinElem->GetHwnd());
    QWidget* pCanvas = Canvas(*pWin)->CanvasHandle();
    const QPoint from = Centre(RectOf(*pWin, pMoved));
    EXPECT_EQ(pCanvas->childAt(from), nullptr) << "the press is the canvas's";

    auto send = [pCanvas](QEvent::Type eType, const QPoint& at, Qt::MouseButtons buttons) {
        const QPointF local(at);
        QMouseEvent evt(eType, local, pCanvas->mapToGlobal(local),
                        eType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(pCanvas, &evt);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, from + QPoint(20, 0), Qt::LeftButton);
    send(QEvent::MouseMove, from + QPoint(40, 0), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, from + QPoint(40, 0), Qt::NoButton);
    QApplication::processEvents();

    for (const auto& [p, r] : before) {
        const Rectangle now = RectOf(*pWin, p);
        if (inMoved(p)) {
            EXPECT_EQ(now.Left() - r.Left(), 40) << p->rkGetName().c_str();
            EXPECT_EQ(now.Top() - r.Top(), 0) << p->rkGetName().c_str();
        } else if (!holdsMoved(p)) {
            EXPECT_EQ(now, r) << p->rkGetName().c_str();
        }
    }
    pWinElem = pWin->pkGetView()->pkFindWinElement(pMoved);
    ASSERT_TRUE(pWinElem && pWinElem->GetHwnd());
    EXPECT_EQ(JnCtrlBin::CanvasRect(pWinElem->GetHwnd()), ctrlBefore.translated(40, 0));
    EXPECT_TRUE(pWin->fHasBeenChanged());
    EXPECT_TRUE(SampleTest::fGrabFromTop(*pWin, "designer-dragged-element.png"));

    Command(*pWin, kCmdPnlUndo);
    QApplication::processEvents();
    for (const auto& [p, r] : before) EXPECT_EQ(RectOf(*pWin, p), r) << p->rkGetName().c_str();
    pWinElem = pWin->pkGetView()->pkFindWinElement(pMoved);
    ASSERT_TRUE(pWinElem && pWinElem->GetHwnd());
    EXPECT_EQ(JnCtrlBin::CanvasRect(pWinElem->GetHwnd()), ctrlBefore);
}
