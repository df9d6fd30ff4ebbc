// The in-place edit of an element's text opens where the view shows the element: its place on
// the panel (29) adds up through the containers it is relative to, below a grid's headings
// only for a terminal control inside a grid field.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/view/jnnptview.h"
#include "panel/view/jnpnlview.h"
#include "panel/win/jninplaceedit.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnlelem.h"
#include "platform/rygui/ryframe.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnpnlobj.h"
#include "testsupport/model_fixture.h"
#include "testsupport/scriptedui.h"
#include "testsupport/testapp.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// Compares the place where the view shows an element with the place where its in-place edit opens,
// both as points on the same canvas. SetUp nests a canvas window in a host window in a top window;
// a test builds a panel in mode 2 or 4, adds elements at given places, creates the view, and then
// asks Shown and Edited for their points. The view has to have created its window elements before
// either is asked. Both give (-1, -1) for "nothing there", so equality alone does not show that an
// element was found.
class InPlaceAtTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        StoreModelTest::SetUp();
        // A QWidget needs a running QApplication, so this comes before the first window.
        TarnEnsureGuiTestApplication();
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        cb().createDataAccessor = [](JnObj* pObj) { return new JnPnlLargePropertyDataAccessor(pObj); };
        m_pParent = std::make_unique<RyTopAppWindow>();
        m_pParent->ChangeSize(Dimension(1000, 700));
        m_pParent->Show();
        m_pHost = std::make_unique<RyChildAppWindow>(m_pParent.get(), Rectangle(0, 0, 0, 0));
        m_pCanvas = std::make_unique<RyChildAppWindow>(m_pHost.get(), Rectangle(0, 0, 0, 0));
        m_pHost->Show();
        m_pCanvas->Show();
        m_editor.SetHostWindow(m_pHost.get());
        // Delivers the pending show and resize events, so that the windows have settled before a
        // test reads geometry from them.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // Reverse of the order of creation: the view was given the canvas, the canvas its host and
        // the host the top window.
        m_pView.reset();
        m_pCanvas.reset();
        m_pHost.reset();
        m_pParent.reset();
        for (JnPnlObj* p : m_objects) p->DeleteDataInstance(1);
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    // SetMode is called only when the panel did not already start in the wanted mode. Returns null
    // if the object or its data instance cannot be made.
    JnPanel* Panel(const std::string& strName, int iMode)
    {
        auto* pObj = dynamic_cast<JnPnlObj*>(NewObj(strName.c_str(), pk_TYPE_Panel));
        if (!pObj) return nullptr;
        m_objects.push_back(pObj);
        JnPanel* pPanel = pObj->pkCreateDataInstance(0, PLM_BASE);
        if (!pPanel) return nullptr;
        pPanel->SetCurrentFilter(nullptr);
        if (iMode != pPanel->iGetMode()) pPanel->SetMode(iMode);
        return pPanel;
    }
    // An element at a place given in the panel's own units (pixels, or cells on a terminal).
    static JnPnlElem* Add(JnPnlElem* pParent, PElemType eType, const char* pszText, int x, int y, int cx, int cy)
    {
        // The element joins its parent before it gets its place, and that place is relative to the
        // parent. With cx and cy both 0 the size is left as created.
        JnPnlElem* p = pParent->pkGetPanel()->pkCreateElement(eType);
        if (!p) return nullptr;
        pParent->fAddPanelElement(p);
        JnSvPoint at;
        at.SetPair(x, y);
        p->fSetPropertyValue(0, &at, nullptr);
        if (cx || cy) {
            JnSvSize size;
            size.SetPair(cx, cy);
            p->fSetPropertyValue(1, &size, nullptr);
        }
        if (pszText) p->fSetPropertyValue(5, pszText);
        return p;
    }
    // Where the view shows the element and where its in-place edit opens, on the canvas.
    QPoint Shown(JnPnlElem* pElem)
    {
        // An element without a window of its own, such as a grid's column, gives (-1, -1).
        JnWinPnlElem* pWin = m_pView->pkFindWinElement(pElem);
        return pWin ? QPoint(pWin->GetRect().Left(), pWin->GetRect().Top()) : QPoint(-1, -1);
    }
    QPoint Edited(JnPnlElem* pElem)
    {
        // The edit lives only until the return, so at most one is open at a time and its position
        // has to be read here. The canvas handle is preferred as its parent, with the window's own
        // handle as the fallback.
        JnInPlaceEdit edit(pElem, (m_pCanvas->CanvasHandle() ? m_pCanvas->CanvasHandle() : m_pCanvas->Handle()),
                           m_pView.get());
        return edit.hGetEdit() ? edit.hGetEdit()->geometry().topLeft() : QPoint(-1, -1);
    }

    std::vector<JnPnlObj*> m_objects;
    // Declared before the windows and the view, hence destroyed after them; the view is handed its
    // address.
    JnWinDevEdit m_editor;
    std::unique_ptr<RyTopAppWindow> m_pParent;
    std::unique_ptr<RyChildAppWindow> m_pHost;
    std::unique_ptr<RyChildAppWindow> m_pCanvas;
    std::unique_ptr<JnWinPanel> m_pView;
};

TEST_F(InPlaceAtTest, ATextInARegionEditsWhereTheRegionShowsIt)
{
    JnPanel* pPanel = Panel("Customer Panel", 2);
    ASSERT_NE(pPanel, nullptr);
    JnPnlElem* pRegion = Add(pPanel, 3, nullptr, 10, 20, 0, 0);
    JnPnlElem* pText = Add(pRegion, 6, "Customer", 20, 30, 80, 16);
    JnPnlElem* pField = Add(pRegion, 23, nullptr, 40, 60, 0, 0);
    JnPnlElem* pEdit = Add(pField, 19, "Name", 8, 4, 90, 20);
    // A grid shows its fields as columns, without windows of their own: a column edits at its
    // place inside the grid, not at its place inside the region.
    JnPnlElem* pGrid = Add(pPanel, 3, nullptr, 10, 120, 300, 80);
    // A value of 1 in property 45 makes this region a grid, which is why the column below gets no
    // window.
    ASSERT_TRUE(pGrid->fSetPropertyValue(45, LONG{1}));
    JnPnlElem* pColumn = Add(pGrid, 47, "Price", 30, 0, 60, 20);
    m_pView = std::make_unique<JnPnlView>(pPanel, m_pCanvas.get(), &m_editor);
    m_pView->SetHost(&m_editor);
    m_pView->CreateWinElements();
    EXPECT_EQ(Shown(pGrid), QPoint(10, 120));
    EXPECT_EQ(Shown(pColumn), QPoint(-1, -1));
    // The grid's (10, 120) plus the column's (30, 0) gives (40, 120); nothing is added for
    // headings, as this is no terminal.
    EXPECT_EQ(Edited(pColumn), QPoint(40, 120));
    // The region's (10, 20) plus the text's (20, 30).
    EXPECT_EQ(Shown(pText), QPoint(30, 50));
    EXPECT_EQ(Edited(pText), Shown(pText));
    // Three levels add up, region, field and control: 10 + 40 + 8 = 58 and 20 + 60 + 4 = 84.
    EXPECT_EQ(Shown(pEdit), QPoint(58, 84));
    EXPECT_EQ(Edited(pEdit), Shown(pEdit));
}

TEST_F(InPlaceAtTest, ATerminalGridsControlEditsBelowItsHeadings)
{
    JnPanel* pScreen = Panel("Product Screen", 4);
    ASSERT_NE(pScreen, nullptr);
    // Places are in cells here, so the test compares Shown with Edited and expects no fixed pixel
    // values.
    JnPnlElem* pRegion = Add(pScreen, 3, nullptr, 2, 3, 60, 6);
    ASSERT_TRUE(pRegion->fSetPropertyValue(45, LONG{1}));
    JnPnlElem* pField = Add(pRegion, 47, nullptr, 4, 0, 20, 1);
    JnPnlElem* pHeading = Add(pField, 48, "Product", 0, 0, 12, 1);
    JnPnlElem* pEdit = Add(pField, 19, "XXXXXXXX", 0, 0, 8, 1);
    JnPnlElem* pOther = Add(pRegion, 47, nullptr, 30, 0, 10, 1);
    JnPnlElem* pHeading2 = Add(pOther, 48, "Price", 0, 0, 6, 1);
    m_pView = std::make_unique<JnNptView>(pScreen, m_pCanvas.get(), &m_editor);
    m_pView->SetHost(&m_editor);
    m_pView->Resized(nullptr);
    m_pView->CreateWinElements();
    // Guards the premise: if the headings took no row, there would be no offset for the edit to
    // follow.
    ASSERT_GT(pRegion->ReadText(228), "0") << "the headings take a row";
    for (JnPnlElem* p : {pHeading, pEdit, pHeading2}) {
        SCOPED_TRACE(p->eGetType());
        // Without this, an element with neither a window nor an edit would pass the comparison
        // below, as (-1, -1) equals itself.
        ASSERT_NE(Shown(p), QPoint(-1, -1));
        EXPECT_EQ(Edited(p), Shown(p));
    }
    // Both sit at (0, 0) in the same field, so the difference in height comes from the heading row
    // alone.
    EXPECT_GT(Shown(pEdit).y(), Shown(pHeading).y()) << "the data below the heading";
}
} // namespace
