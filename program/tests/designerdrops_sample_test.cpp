// Query objects dropped on the panel designer in the program started on a copy of the sample:
// the attributes of the entity "Customer", as its entity attributes window lists them, dropped
// on "Customer Panel". A field the panel shows already is refused everywhere and changes
// nothing; another one is added as one undo step.
#include "program/tests/sample_fixture.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnlelem.h"
#include "panel/win/jnwinpnllargeprop.h"
#include "panel/winedit/jnwinpnleditcanvas.h"
#include "program/expand/expand/jnwinentatr.h"
#include "program/main/jnwinmdi.h"

#include "platform/ryguicore/ryevent.h"
#include "platform/ryutil/rydefault.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/view/jndisplay.h"
#include "repository/view/jnent.h"
#include "resources/ids/ui/paneldesigner.h"
#include "platform/rygui/rymouse.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/controls/rygridcontrol.h"
#include "winbase/main/jnwindragndrop.h"
#include "winbase/utils/stock.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QMouseEvent>
#include <QTableView>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
// Both tests use the running program's own windows. The fixture starts it, finds the designer of a
// named panel and the query objects of a named entity, and loads one query object into the frame's
// drag list. The tests then ask the designer whether a point takes the drop, and judge the outcome
// by the panel's element count, its changed flag and its undo list. The drag list is shared state
// of the frame, so whatever was loaded last is what a drop uses.
class DesignerDropTest : public SampleTest, protected ModelObjects {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        // The profile file is set before the program is made and started, and TearDown resets it
        // after the program has ended, so the run stays with the file in the test's directory.
        RySetProfileFile(m_dir.File("Tarn.ini").c_str());
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        AllowEdits();
    }
    void TearDown() override
    {
        // m_pApp is null when SetUp stopped before making it. The drag list belongs to the main
        // frame, so it is emptied before ExitInstance.
        if (m_pApp) {
            frame().rkGetDragObjects().FlushData();
            m_pApp->ExitInstance();
        }
        RySetProfileFile(nullptr);
    }
    JnWinMDI& frame() { return *static_cast<JnWinMDI*>(m_pApp->pkMainFrame); }
    // Takes the first stored panel whose name matches exactly. An unknown name gives null, so
    // callers assert the result before using it.
    static JnWinPnlLargeProp* OpenDesigner(const char* pszName)
    {
        for (JnObj* p : pk_TYPE_Panel->Objects().Elements())
            if (p->fIsStored() && std::strcmp(p->pszGetName(), pszName) == 0) {
                p->EditDiagram();
                return JnWinPnlLargeProp::pkFindDesigner(p);
            }
        return nullptr;
    }
    // The attributes' query objects of the entity's attributes window, by their fields' names.
    std::vector<std::pair<std::string, JnQryObj*>> Attributes(const char* pszEntity)
    {
        std::vector<std::pair<std::string, JnQryObj*>> out;
        auto* pWindow = static_cast<JnWinEntAtr*>(pkCreateWinEntAtr(Obj(pszEntity)));
        if (!pWindow) return out;
        // Events already queued for the new window are handled before its rows are read.
        QApplication::processEvents();
        for (JnEntAtrDsp* p = pWindow->pkGetFirstRow(); p; p = p->pkNext()) {
            // A row lacking an attribute, a final attribute or a base object is left out, so the
            // result can be shorter than the window's list.
            JnQryObj* pQry = p->pkGetAtr() ? p->pkGetAtr()->pkGetFinalAttr() : nullptr;
            if (pQry && pQry->pobjGetBaseReal()) out.emplace_back(pQry->pobjGetBaseReal()->pszGetName(), pQry);
        }
        return out;
    }
    // Counts the root and all its descendants. The list grows while it is walked, so the loop uses
    // an index; push_back could invalidate an iterator. A root with two children, one of which has
    // a child of its own, gives 4.
    static int Elements(JnPnlElem* pRoot)
    {
        int n = 0;
        std::vector<JnPnlElem*> todo{pRoot};
        for (size_t i = 0; i < todo.size(); ++i) {
            ++n;
            for (JnPnlElem* p : todo[i]->rkGetChildren()) todo.push_back(p);
        }
        return n;
    }
    void DragQuery(JnQryObj* pQry)
    {
        frame().rkGetDragObjects().FlushData();
        // The address is passed reinterpreted, not converted, so it must be cast back to JnQryObj
        // before use as one.
        frame().AddDragObject(6, reinterpret_cast<JnObj*>(pQry));
    }

    std::unique_ptr<JnProgramApp> m_pApp;
};
} // namespace

TEST_F(DesignerDropTest, AnAttributeShownAlreadyIsRefusedAndAnotherDropsAsOneUndoStep)
{
    const std::vector<std::pair<std::string, JnQryObj*>> attributes = Attributes("Customer");
    ASSERT_FALSE(attributes.empty());
    JnWinPnlLargeProp* pWin = OpenDesigner("Customer Panel");
    ASSERT_NE(pWin, nullptr);
    ASSERT_NE(pWin->pkGetDevEdit(), nullptr);
    JnPanel* pPanel = pWin->pkGetPanel();

    // "Customer Name" is on the panel, in its region: no point of the region takes it, and a
    // drop there changes nothing.
    JnQryObj* pShown = nullptr;
    for (const auto& [strName, pQry] : attributes)
        if (strName == "Customer Name") pShown = pQry;
    ASSERT_NE(pShown, nullptr);
    JnPnlElem* pRegion = nullptr;
    // The view must hold a window element for the region, because its rectangle is read below
    // without another check. With several matches the last one is kept.
    for (JnPnlElem* p : pPanel->rkGetChildren())
        if (p->eGetType() == 3 && pWin->pkGetView()->pkFindWinElement(p)) pRegion = p;
    ASSERT_NE(pRegion, nullptr);
    const Rectangle region = pWin->pkGetView()->pkFindWinElement(pRegion)->GetRect();
    JnWinDevEdit* pEdit = pWin->pkGetDevEdit();
    // Element rectangles count from the canvas, while the drop calls are given points that include
    // the positions of the host and canvas windows. With the host at 10,20 and the canvas at 5,5,
    // the canvas point 3,4 becomes 18,29.
    const Point origin = pEdit->pkGetHostWindow()->GetPosition() + pEdit->pkGetCanvasWindow()->GetPosition();
    std::vector<POINT> over;
    // Samples every third pixel, starting one inside the edge: a region from 10 to 20 gives 11, 14
    // and 17. A region too small for a single sample leaves the list empty, which the assertion
    // below catches.
    for (int y = region.Top() + 1; y < region.Bottom(); y += 3)
        for (int x = region.Left() + 1; x < region.Right(); x += 3)
            over.push_back(POINT{origin.x() + x, origin.y() + y});
    ASSERT_FALSE(over.empty());
    const int nBefore = Elements(pPanel);
    DragQuery(pShown);
    int nTaking = 0;
    // Any nonzero answer counts as taking the field here, while the search further down accepts
    // exactly 1.
    for (const POINT& at : over) nTaking += pWin->fCanDrop(at) != 0;
    EXPECT_EQ(nTaking, 0);
    // At most five real drops are tried, spread over the samples: 100 points give a step of 21 and
    // the indexes 0, 21, 42, 63 and 84. The added 1 keeps the step above zero when there are fewer
    // than five points.
    for (size_t i = 0; i < over.size(); i += over.size() / 5 + 1) {
        EXPECT_EQ(pWin->fDrop(over[i]), 0);
        EXPECT_EQ(Elements(pPanel), nBefore);
        EXPECT_FALSE(pWin->fHasBeenChanged());
        EXPECT_TRUE(pPanel->fIsUndoListEmpty());
    }

    // An attribute of another entity dropped on the region is taken there.
    const POINT* pAt = nullptr;
    std::string strTaken;
    for (const char* pszEntity : {"Order", "Product", "Order Line"}) {
        for (const auto& [strName, pQry] : Attributes(pszEntity)) {
            // Each attribute replaces the one before it in the drag list, so when the search
            // stops, the accepted one is still loaded for the drop below.
            DragQuery(pQry);
            for (const POINT& at : over)
                if (pWin->fCanDrop(at) == 1) {
                    // The pointer stays valid because the list of points is not changed after
                    // this.
                    pAt = &at;
                    break;
                }
            if (pAt) {
                strTaken = strName;
                break;
            }
        }
        if (pAt) break;
    }
    ASSERT_NE(pAt, nullptr);
    EXPECT_EQ(pWin->fDrop(*pAt), 1);
    EXPECT_GT(Elements(pPanel), nBefore);
    EXPECT_TRUE(pWin->fHasBeenChanged());
    EXPECT_FALSE(pWin->pkGetDevEdit()->pkGetEditCanvas()->rkGetSelection().empty()) << "what was added is selected";
    frame().rkGetDragObjects().FlushData();
    // One step takes the whole drop back.
    MenuCommandEvt undo(kCmdPnlUndo, 0);
    pWin->Dispatch(undo);
    EXPECT_EQ(Elements(pPanel), nBefore);
    // The list was empty before the drop, so being empty after a single undo shows that the drop
    // recorded one step.
    EXPECT_TRUE(pPanel->fIsUndoListEmpty());
}

// The road of a refused drop: a field of the entity attributes window dragged over the region
// that shows it already. The pointer says no, and the release changes nothing.
TEST_F(DesignerDropTest, AFieldDraggedOverTheRegionThatShowsItShowsTheNoGoPointer)
{
    JnWinPnlLargeProp* pWin = OpenDesigner("Customer Panel");
    ASSERT_NE(pWin, nullptr);
    ASSERT_NE(pWin->pkGetDevEdit(), nullptr);
    JnPanel* pPanel = pWin->pkGetPanel();
    auto* pEnt = static_cast<JnWinEntAtr*>(pkCreateWinEntAtr(Obj("Customer")));
    ASSERT_NE(pEnt, nullptr);
    // One above the other in the frame: the designer at the top, the attributes below.
    const Rectangle area = frame().CanvasRect();
    pWin->ChangePosition(Point(0, 0));
    pWin->ChangeSize(Dimension(area.Width(), area.Height() / 2));
    pEnt->ChangePosition(Point(0, area.Height() / 2));
    pEnt->ChangeSize(Dimension(area.Width(), area.Height() / 2));
    QApplication::processEvents();
    QTableView* pView = pEnt->Grid().Grid()->View();
    QAbstractItemModel* pModel = pView->model();
    int iRow = -1;
    for (int r = 0; r < pModel->rowCount() && iRow < 0; ++r)
        for (int c = 0; c < pModel->columnCount(); ++c)
            if (pModel->index(r, c).data().toString().trimmed() == "Customer Name") iRow = r;
    ASSERT_GE(iRow, 0);
    const QPoint rowAt = pView->viewport()->mapToGlobal(pView->visualRect(pModel->index(iRow, 1)).center());
    // Every event goes to the grid's viewport, even with the pointer over the designer, as Qt
    // keeps sending mouse events to the widget where the button was pressed. A move names no
    // button but has the left one held; a release names the left one with none held.
    auto mouse = [pView](QEvent::Type eType, const QPoint& global) {
        QMouseEvent evt(eType, pView->viewport()->mapFromGlobal(global), global,
                        eType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                        eType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pView->viewport(), &evt);
    };
    mouse(QEvent::MouseButtonPress, rowAt);
    mouse(QEvent::MouseMove, rowAt + QPoint(7, 0));
    mouse(QEvent::MouseMove, rowAt + QPoint(20, 0));
    // The pointer checks below mean nothing unless the moves have started a drag.
    ASSERT_TRUE(frame().fIsDragging()) << area.Width() << " x " << area.Height() << " row at " << rowAt.x() << ", "
                                       << rowAt.y();
    // Over the region of the designed window.
    JnPnlElem* pRegion = nullptr;
    for (JnPnlElem* p : pPanel->rkGetChildren())
        if (p->eGetType() == 3 && pWin->pkGetView()->pkFindWinElement(p)) pRegion = p;
    ASSERT_NE(pRegion, nullptr);
    const Rectangle region = pWin->pkGetView()->pkFindWinElement(pRegion)->GetRect();
    QWidget* pCanvas = pWin->pkGetDevEdit()->pkGetCanvasWindow()->CanvasHandle();
    const QPoint over = pCanvas->mapToGlobal(QPoint(region.Left() + 2, region.Top() + 2));
    // Where the designer takes the field the pointer says so: the designer is the window asked.
    JnWinDevEdit* pEdit = pWin->pkGetDevEdit();
    const Point origin = pEdit->pkGetHostWindow()->GetPosition() + pEdit->pkGetCanvasWindow()->GetPosition();
    const Dimension size = pEdit->pkGetCanvasWindow()->GetSize();
    QPoint taking(-1, -1);
    QWidget* pShown = pWin->CanvasHandle();
    for (int y = 2; y < size.Height() && taking.x() < 0; y += 4)
        for (int x = 2; x < size.Width(); x += 4) {
            const QPoint global = pCanvas->mapToGlobal(QPoint(x, y));
            // Canvas points outside the designer's visible rectangle are skipped, since the
            // pointer there would not be over the designer.
            if (!pShown->rect().contains(pShown->mapFromGlobal(global))) continue;
            if (pWin->fCanDrop(POINT{origin.x() + x, origin.y() + y})) {
                taking = global;
                break;
            }
        }
    ASSERT_GE(taking.x(), 0);
    // The accepting point comes first, so the no-go pointer seen afterwards must come from the
    // move onto the region.
    mouse(QEvent::MouseMove, taking);
    EXPECT_EQ(RyGetCursor(), frame().pkGetDropPointer());
    const int nBefore = Elements(pPanel);
    mouse(QEvent::MouseMove, over);
    EXPECT_EQ(RyGetCursor(), AppNoGoPointer);
    mouse(QEvent::MouseButtonRelease, over);
    // The release ends the drag even where the drop is refused.
    EXPECT_FALSE(frame().fIsDragging());
    EXPECT_EQ(Elements(pPanel), nBefore);
    EXPECT_FALSE(pWin->fHasBeenChanged());
    EXPECT_TRUE(pPanel->fIsUndoListEmpty());
}
