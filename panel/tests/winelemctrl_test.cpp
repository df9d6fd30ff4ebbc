// Window elements on a real canvas: the controls they make through their control objects,
// the marks painted over and beside those controls, the report band and the grid's hit test.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinctrlobj.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnlelem.h"

#include "platform/rygui/rydesignctl.h"
#include "platform/rygui/ryframe.h"
#include "platform/rysysutil/ryzordermngr.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnpnlobj.h"
#include "testsupport/model_fixture.h"
#include "testsupport/scriptedui.h"
#include "testsupport/testapp.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Builds a small panel of three elements on a shown Qt canvas and checks what the window elements
// do there. Data runs from the panel through its elements to the view, which makes one window
// element each, and from there to a control object holding the Qt widget. The tests change a
// property, a rectangle or a selection, then read the result back from widget geometry, palettes
// or grabbed pixels. Reset makes a control anew, so handles and control pointers have to be
// fetched again after it. Layout members stay null until MakeLayout runs; the report test fills in
// its own.
class WinElemCtrlTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first and the application before any widget. Device and object
        // store are emptied next, so that nothing from an earlier test in the same process is
        // found here.
        StoreModelTest::SetUp();
        TarnEnsureGuiTestApplication();
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        // Has to be set before Panel makes an object's data instance, so that the panels here are
        // read and written through this accessor.
        cb().createDataAccessor = [](JnObj* pObj) { return new JnPnlLargePropertyDataAccessor(pObj); };
        m_pCanvas = std::make_unique<RyTopAppWindow>();
        m_pCanvas->ChangeSize(Dimension(360, 240));
        m_pCanvas->Show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The view was given raw pointers to the canvas, the panel and the editor, so it goes
        // before the canvas and before the data instances that own the panel's elements.
        m_pView.reset();
        m_pCanvas.reset();
        for (JnPnlObj* p : m_objects) p->DeleteDataInstance(1);
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    // Makes a repository object of the given type and a fresh data instance on it. The object is
    // remembered before the instance is made, so TearDown deletes the instance whatever the test
    // does afterwards. Returns null when the object is no panel object or the instance could not
    // be made; callers have to check.
    JnPanel* Panel(const char* pszName, JnObjType* pType)
    {
        auto* pObj = dynamic_cast<JnPnlObj*>(NewObj(pszName, pType));
        if (!pObj) return nullptr;
        m_objects.push_back(pObj);
        JnPanel* pPanel = pObj->pkCreateDataInstance(0, PLM_BASE);
        if (pPanel) pPanel->SetCurrentFilter(nullptr);
        return pPanel;
    }
    // Makes an element through the parent's panel, hangs it under the parent and places it in
    // pixels. A size of 0 by 0 means "leave the size alone": MakeLayout uses that for the region,
    // whose size is set only after property 45.
    static JnPnlElem* Add(JnPnlElem* pParent, PElemType eType, const char* pszName, int x, int y, int cx, int cy)
    {
        JnPanel* pPanel = pParent->pkGetPanel();
        JnPnlElem* p = pPanel->pkCreateElement(eType);
        p->SetName(pszName);
        pParent->fAddPanelElement(p);
        SetPixels(p, 0, x, y);
        if (cx || cy) SetPixels(p, 1, cx, cy);
        return p;
    }
    // Sets a pair property given in pixels: 0 is the position, 1 the size, which needs the
    // JnSvSize value class. ConvertUnits rewrites the pair in place into the panel's units before
    // it is stored. The value object belongs to this method and is freed on return.
    static bool SetPixels(JnPnlElem* p, int iPropId, int a, int b)
    {
        std::unique_ptr<JnSvPoint> pValue(iPropId == 1 ? new JnSvSize : new JnSvPoint);
        pValue->SetPair(a, b);
        p->pkGetPanel()->ConvertUnits(p, 0, pValue.get());
        return p->fSetPropertyValue(iPropId, pValue.get(), nullptr) != 0;
    }
    // "Customer Panel": a subfile region (a grid) at (10, 20), 300 by 100, then a push button
    // "OK" at (20, 140), 80 by 24, and a list control at (120, 140), 120 by 80; the view's
    // window elements made on the canvas.
    void MakeLayout()
    {
        // The helper returns void because the ASSERT macros leave the enclosing function with a
        // plain return.
        m_pPanel = Panel("Customer Panel", pk_TYPE_Panel);
        ASSERT_NE(m_pPanel, nullptr);
        m_pRegion = Add(m_pPanel, 3, "Customer", 10, 20, 0, 0);
        ASSERT_TRUE(m_pRegion->fSetPropertyValue(45, static_cast<LONG>(1)));
        ASSERT_TRUE(SetPixels(m_pRegion, 1, 300, 100));
        m_pButton = Add(m_pPanel, 5, "OK", 20, 140, 80, 24);
        m_pButton->fSetPropertyValue(5, "OK");
        m_pList = Add(m_pPanel, 37, "Orders", 120, 140, 120, 80);
        m_pView = std::make_unique<JnWinPanel>(m_pPanel, m_pCanvas.get(), &m_editor);
        m_pView->CreateWinElements();
        ASSERT_EQ(m_pView->rkGetWinElements().size(), 3u);
        // Matched by panel element and not by index, so the tests do not depend on the order in
        // which the view makes its window elements.
        for (JnWinPnlElem* p : m_pView->rkGetWinElements()) {
            if (p->pkGetElement() == m_pRegion) m_pWinRegion = p;
            if (p->pkGetElement() == m_pButton) m_pWinButton = p;
            if (p->pkGetElement() == m_pList) m_pWinList = p;
        }
        ASSERT_NE(m_pWinRegion, nullptr);
        ASSERT_NE(m_pWinButton, nullptr);
        ASSERT_NE(m_pWinList, nullptr);
        // Lets pending show and layout events run, so that visibility and grabbed pixels are
        // settled before a test looks at them.
        QApplication::processEvents();
    }
    // The widget the controls are children of: the window's canvas where it has one, otherwise the
    // window itself.
    QWidget* Canvas() const { return m_pCanvas->CanvasHandle() ? m_pCanvas->CanvasHandle() : m_pCanvas->Handle(); }
    // Rectangle is built from edges but QRect from a corner and a size. Rectangle(40, 150, 140,
    // 180) becomes QRect(40, 150, 100, 30).
    static QRect QtRect(const Rectangle& r) { return QRect(r.Left(), r.Top(), r.Width(), r.Height()); }

    std::vector<JnPnlObj*> m_objects;
    std::unique_ptr<RyTopAppWindow> m_pCanvas;
    JnWinDevEdit m_editor;
    std::unique_ptr<JnWinPanel> m_pView;
    JnPanel* m_pPanel = nullptr;
    JnPnlElem* m_pRegion = nullptr;
    JnPnlElem* m_pButton = nullptr;
    JnPnlElem* m_pList = nullptr;
    JnWinPnlElem* m_pWinRegion = nullptr;
    JnWinPnlElem* m_pWinButton = nullptr;
    JnWinPnlElem* m_pWinList = nullptr;
};

} // namespace

TEST_F(WinElemCtrlTest, ElementsMakeTheirControlsOnTheCanvasDeafToTheMouse)
{
    MakeLayout();
    for (JnWinPnlElem* p : {m_pWinRegion, m_pWinButton, m_pWinList}) {
        // Adds the element type to a failure message, since the same checks run for three
        // elements.
        SCOPED_TRACE(p->iGetElementType());
        HWND hWnd = p->GetHwnd();
        ASSERT_NE(hWnd, nullptr);
        EXPECT_EQ(hWnd->parentWidget(), Canvas());
        EXPECT_EQ(hWnd->geometry(), QtRect(p->GetRect()));
        // A grid keeps its headers live; the other controls take no mouse input.
        EXPECT_EQ(hWnd->testAttribute(Qt::WA_TransparentForMouseEvents), p != m_pWinRegion);
        EXPECT_TRUE(hWnd->isVisible());
        // The links have to hold both ways: from the widget to its control object, and from there
        // back to the window element.
        EXPECT_EQ(JnWinCtrlObj::pkFromWindow(hWnd), p->pkGetControl());
        EXPECT_EQ(p->pkGetControl()->pkGetWinElem(), p);
    }
    auto* pButton = qobject_cast<QPushButton*>(m_pWinButton->GetHwnd());
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pButton->text(), "OK");
    EXPECT_NE(qobject_cast<QListWidget*>(m_pWinList->GetHwnd()), nullptr);
    // A subfile region shows as a grid.
    EXPECT_NE(qobject_cast<QTableWidget*>(m_pWinRegion->GetHwnd()), nullptr);

    // Found by their windows.
    EXPECT_EQ(m_pWinButton->pkFindByHwnd(m_pWinButton->GetHwnd()), m_pWinButton);
    EXPECT_EQ(m_pWinRegion->pkFindByHwnd(m_pWinRegion->GetHwnd()), m_pWinRegion);
    // Asking the button for the list's window finds nothing: the search does not go over to
    // siblings. A null window finds nothing either, even though an element without a control has a
    // null handle itself.
    EXPECT_EQ(m_pWinButton->pkFindByHwnd(m_pWinList->GetHwnd()), nullptr);
    EXPECT_EQ(m_pWinRegion->pkFindByHwnd(nullptr), nullptr);

    // Property 114 at 1 disables the control when it is made again.
    ASSERT_TRUE(m_pButton->fSetPropertyValue(114, static_cast<LONG>(1)));
    m_pWinButton->Reset();
    ASSERT_NE(m_pWinButton->GetHwnd(), nullptr);
    EXPECT_FALSE(m_pWinButton->GetHwnd()->isEnabled());
    EXPECT_EQ(m_pWinButton->GetHwnd()->geometry(), QtRect(m_pWinButton->GetRect()));
}

TEST_F(WinElemCtrlTest, MovesAndResizesTakeTheControlAlong)
{
    MakeLayout();
    m_pWinButton->SetRect(40, 150, 100, 30);
    // Rectangle takes edges, so the right one is 40 + 100 = 140 and the bottom one 150 + 30 = 180.
    EXPECT_EQ(m_pWinButton->GetRect(), Rectangle(40, 150, 140, 180));
    EXPECT_EQ(m_pWinButton->GetHwnd()->geometry(), QRect(40, 150, 100, 30));
    // Resizing to the control's own size records nothing.
    m_pPanel->ClearUndoList();
    m_pWinButton->Resize(100, 30);
    EXPECT_TRUE(m_pPanel->fIsUndoListEmpty());
    // Undo takes the control back too.
    m_pWinButton->Resize(120, 30);
    EXPECT_EQ(m_pWinButton->GetHwnd()->size(), QSize(120, 30));
    // Undo takes back the element's size in the panel; the Reset after it makes the control from
    // that size, 100 by 30 again instead of 120 by 30.
    ASSERT_TRUE(m_pPanel->fUndo());
    m_pWinButton->Reset();
    EXPECT_EQ(m_pWinButton->GetHwnd()->size(), QSize(100, 30));
}

TEST_F(WinElemCtrlTest, ASelectedControlShowsItsTrackerUntilDeselected)
{
    MakeLayout();
    m_pView->SelectOnly(m_pWinButton);
    QWidget* pTracker = m_pWinButton->pkGetControl()->pkGetTrackerWindow();
    ASSERT_NE(pTracker, nullptr);
    EXPECT_TRUE(pTracker->isVisible());
    EXPECT_TRUE(pTracker->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The handles lie outside the control, 5 pixels on every side.
    EXPECT_EQ(pTracker->geometry(), QtRect(m_pWinButton->GetRect()).adjusted(-5, -5, 5, 5));
    const QImage shot = Canvas()->grab().toImage();
    // The top-left handle is a black square just outside the corner.
    const Rectangle r = m_pWinButton->GetRect();
    // Three pixels out from the corner lies inside the 5 pixel margin, where only a handle can be
    // painted and not the control.
    EXPECT_EQ(QColor(shot.pixel(r.Left() - 3, r.Top() - 3)), QColor(Qt::black));
    // A move takes the tracker along.
    m_pWinButton->Move(60, 160);
    EXPECT_EQ(pTracker->geometry(), QtRect(m_pWinButton->GetRect()).adjusted(-5, -5, 5, 5));
    EXPECT_TRUE(m_pWinButton->pkGetControl()->fIsTrackerShown());
    // Deselected, the handles are gone from the canvas; the one widget of the canvas's handles
    // stays, covering nothing.
    m_pView->SelectOnly(nullptr);
    EXPECT_FALSE(m_pWinButton->pkGetControl()->fIsTrackerShown());
    EXPECT_TRUE(pTracker->geometry().isEmpty());
    // Read again because the Move above changed the rectangle; the old corner would prove nothing
    // about the handles.
    const Rectangle moved = m_pWinButton->GetRect();
    EXPECT_NE(QColor(Canvas()->grab().toImage().pixel(moved.Left() - 3, moved.Top() - 3)), QColor(Qt::black));
}

TEST_F(WinElemCtrlTest, TheHandlesOfSeveralSelectedControlsShareOneWidget)
{
    MakeLayout();
    m_pView->SelectOnly(m_pWinButton);
    JnWinCtrlObj* pFirst = m_pWinButton->pkGetControl();
    QWidget* pTracker = pFirst->pkGetTrackerWindow();
    ASSERT_NE(pTracker, nullptr);
    // A second control of the canvas, selected beside the first: its handles are painted by
    // the same widget, which then covers both.
    JnWinCtrlObj other;
    // Made directly and unknown to the view, so selecting in the view does not touch it and
    // DrawTracker has to be called by hand. Being a local, it is destroyed before TearDown takes
    // the canvas away.
    ASSERT_EQ(other.fCreate(Canvas(), nullptr, "Button", "Other", WS_VISIBLE, 200, 40, 60, 20, m_pWinButton), 1);
    other.DrawTracker();
    EXPECT_EQ(other.pkGetTrackerWindow(), pTracker);
    // The operator | gives the bounding rectangle of both. The second part is the control at (200,
    // 40) of 60 by 20 with 5 pixels added around it: (195, 35), 70 by 30.
    const QRect both = QtRect(m_pWinButton->GetRect()).adjusted(-5, -5, 5, 5) | QRect(195, 35, 70, 30);
    EXPECT_EQ(pTracker->geometry(), both);
    const QImage shot = Canvas()->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(197, 37)), QColor(Qt::black));
    const Rectangle r = m_pWinButton->GetRect();
    EXPECT_EQ(QColor(shot.pixel(r.Left() - 3, r.Top() - 3)), QColor(Qt::black));
    // The first taken away, the widget shrinks to the second's handles; a control that goes
    // takes its handles with it.
    m_pView->SelectOnly(nullptr);
    EXPECT_FALSE(pFirst->fIsTrackerShown());
    EXPECT_TRUE(other.fIsTrackerShown());
    EXPECT_EQ(pTracker->geometry(), QRect(195, 35, 70, 30));
    EXPECT_NE(QColor(Canvas()->grab().toImage().pixel(r.Left() - 3, r.Top() - 3)), QColor(Qt::black));
    {
        JnWinCtrlObj gone;
        ASSERT_EQ(gone.fCreate(Canvas(), nullptr, "Button", "Gone", WS_VISIBLE, 300, 40, 20, 20, m_pWinButton), 1);
        gone.DrawTracker();
        // The new control's handles span x 295 to 325. Together with 195 to 265 of the other one
        // that makes 195 to 325, a width of 130; top and height are the same for both.
        EXPECT_EQ(pTracker->geometry(), QRect(195, 35, 130, 30));
    }
    // The block's end destroyed the third control, and the shared widget is back to the second
    // one's handles without any further call.
    EXPECT_EQ(pTracker->geometry(), QRect(195, 35, 70, 30));
}

TEST_F(WinElemCtrlTest, AnUnknownClassMakesNoControlAndTheElementStillHits)
{
    TarnEnsureGuiTestApplication();
    JnWinCtrlObj ctrl;
    EXPECT_EQ(ctrl.fCreate(Canvas(), nullptr, "NoSuchClass", "x", WS_VISIBLE, 0, 0, 10, 10, nullptr), 0);
    EXPECT_EQ(ctrl.hGetWindow(), nullptr);
    // Without a window a message is answered with 0; the same message to a live control is
    // answered with 1, so callers can tell the two apart.
    EXPECT_EQ(ctrl.lSendMessage(1131, 0, 0), 0);
    MakeLayout();
    // A view without a canvas makes no controls; its elements hit-test all the same.
    JnWinPanel model(m_pPanel, nullptr, &m_editor);
    model.CreateWinElements();
    ASSERT_EQ(model.rkGetWinElements().size(), 3u);
    for (JnWinPnlElem* p : model.rkGetWinElements()) EXPECT_EQ(p->GetHwnd(), nullptr);
    // The point lies inside the button, which covers x 20 to 100 and y 140 to 164. The hit
    // therefore comes from the element's rectangle and needs no widget.
    JnWinPnlElem* pHit = model.pkHitTest(40, 150, 1);
    ASSERT_NE(pHit, nullptr);
    EXPECT_EQ(pHit->pkGetElement(), m_pButton);
}

TEST_F(WinElemCtrlTest, TheZOrderManagerKeepsTheControls)
{
    MakeLayout();
    std::vector<void*> raised;
    // The manager knows windows only as plain pointers and leaves the raising to this callback,
    // which also records each one so the test can see that it was called.
    m_pView->SetZOrderMngr(std::make_unique<RyZOrderMngr>([&raised](void* h) {
        raised.push_back(h);
        static_cast<QWidget*>(h)->raise();
    }));
    // The flag has to be set before Reset: the layer is settled when the control is made and
    // entered with the manager. The list, made again after the flag is cleared, lands in the
    // normal layer.
    m_editor.SetDisplayFlag(JnWinDevEdit::DF_REFRESHING, 1);
    m_pWinButton->Reset();
    RyZOrderMngr* pZ = m_pView->pkGetZOrderMngr();
    EXPECT_EQ(pZ->iGetLayer(m_pWinButton->GetHwnd()), RyZOrderMngr::LAYER_REFRESH);
    m_editor.SetDisplayFlag(JnWinDevEdit::DF_REFRESHING, 0);
    m_pWinList->Reset();
    EXPECT_EQ(pZ->iGetLayer(m_pWinList->GetHwnd()), RyZOrderMngr::LAYER_NORMAL);
    EXPECT_FALSE(raised.empty());
}

TEST_F(WinElemCtrlTest, TheControlsProcedure)
{
    MakeLayout();
    JnWinCtrlObj* pCtrl = m_pWinButton->pkGetControl();
    // Transparent means the mouse goes on to the window beneath, so the canvas and not the control
    // handles clicks.
    EXPECT_EQ(pCtrl->lWindowProc(kWmNcHitTest, 0, 0), kHtTransparent);
    // The colours of the element, and -1 for the control's own.
    EXPECT_EQ(pCtrl->lSendMessage(1131, RGB(255, 0, 0), 0), 1);
    EXPECT_EQ(pCtrl->hGetWindow()->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    // Cast to COLORREF first, so that the parameter carries the all-ones value of the colour type
    // and not one of the full width of WPARAM.
    EXPECT_EQ(pCtrl->lSendMessage(1131, static_cast<WPARAM>(static_cast<COLORREF>(-1)), 0), 1);
    EXPECT_NE(pCtrl->hGetWindow()->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    // A list gets its items through 1199.
    JnWinCtrlObj* pList = m_pWinList->pkGetControl();
    // The item's text travels as a pointer in the LPARAM; each such message appends one item.
    EXPECT_EQ(pList->lSendMessage(1199, 0, reinterpret_cast<LPARAM>("first")), 1);
    EXPECT_EQ(qobject_cast<QListWidget*>(pList->hGetWindow())->count(), 1);
    // A background picture is painted over the control before the marks.
    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 255));
    pCtrl->SetBackground(blue);
    QApplication::processEvents();
    const QImage shot = pCtrl->hGetWindow()->grab().toImage();
    // The centre belongs to the button's own face, so pure blue there shows that the picture
    // covers what the control painted itself.
    EXPECT_EQ(QColor(shot.pixel(shot.width() / 2, shot.height() / 2)), QColor(0, 0, 255));
}

TEST_F(WinElemCtrlTest, TheSelectionFrameIsAHatchOverTheControl)
{
    MakeLayout();
    // A subfile region on a Windows panel shows no frame; the frame itself is a hatch.
    m_editor.SetDisplayFlag(JnWinDevEdit::DF_SHOW_BORDERS, 1);
    EXPECT_FALSE(m_pWinRegion->fShowsBorder());
    JnWinCtrlObj* pCtrl = m_pWinButton->pkGetControl();
    // Painted on a white image of the control's size rather than on the screen, so that every
    // black pixel comes from the frame.
    QImage image(pCtrl->hGetWindow()->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read or filled again.
        QPainter painter(&image);
        pCtrl->DrawSelectionFrame(painter);
    }
    int nBlack = 0;
    for (int x = 0; x < image.width(); ++x)
        if (QColor(image.pixel(x, 0)) == QColor(Qt::black)) ++nBlack;
    // Some pixels of the top row are black but not all, which tells a hatch from a solid line. The
    // white centre below shows that the frame keeps to the edge.
    EXPECT_GT(nBlack, 0);
    EXPECT_LT(nBlack, image.width());
    EXPECT_EQ(QColor(image.pixel(image.width() / 2, image.height() / 2)), QColor(Qt::white));
    // Nothing while the decorations are off.
    image.fill(Qt::white);
    // A static switch shared by all window elements. It has to be set back to 1 below, or later
    // tests in this process would find their decorations missing.
    JnWinPnlElem::SetDrawDecorations(0);
    {
        QPainter painter(&image);
        pCtrl->DrawSelectionFrame(painter);
    }
    JnWinPnlElem::SetDrawDecorations(1);
    EXPECT_EQ(QColor(image.pixel(2, 0)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(3, 0)), QColor(Qt::white));
}

TEST(WinCtrlGrid, HeadersAnswerTheClientAndTheRestIsTransparent)
{
    TarnEnsureGuiTestApplication();
    QWidget canvas;
    canvas.resize(400, 300);
    // Declared after the canvas and so destroyed before it, while its window's parent still
    // exists.
    JnWCOGrid grid;
    ASSERT_EQ(grid.fCreate(&canvas, nullptr, "V60032Grid", "", WS_VISIBLE, 0, 0, 300, 200, nullptr), 1);
    auto* pTable = qobject_cast<QTableWidget*>(grid.hGetWindow());
    ASSERT_NE(pTable, nullptr);
    pTable->setColumnCount(3);
    pTable->setRowCount(4);
    canvas.show();
    QApplication::processEvents();
    // 1338 answers the height of the column headers and 1336 the width of the row headers. Both
    // are asked after the grid is shown and events have run, so that the headers have been laid
    // out.
    const int cyHeader = static_cast<int>(grid.lSendMessage(1338, 0, 0));
    const int cxRowHeader = static_cast<int>(grid.lSendMessage(1336, 0, 0));
    // More than 6 pixels, so that the middle of a header is at least 3 away from the edge and does
    // not fall where the edge band is tested.
    ASSERT_GT(cyHeader, 6);
    ASSERT_GT(cxRowHeader, 6);
    // Packs the point as the message expects it, y in the high word and x in the low one: (150,
    // 100) gives 100 * 65536 + 150 = 6553750. This holds for coordinates from 0 up to what a word
    // can take. The grid sits at (0, 0), so grid and canvas coordinates are the same.
    auto hit = [&grid](int x, int y) { return grid.lWindowProc(kWmNcHitTest, 0, static_cast<LPARAM>((y << 16) | x)); };
    EXPECT_EQ(hit(150, cyHeader / 2), kHtClient);    // a column header
    EXPECT_EQ(hit(cxRowHeader / 2, 100), kHtClient); // a row header
    EXPECT_EQ(hit(150, 100), kHtTransparent);        // a cell
    EXPECT_EQ(hit(150, 1), kHtTransparent);          // the header's band along the edge
    EXPECT_EQ(hit(1, 100), kHtTransparent);
    // x 298 is 2 pixels short of the grid's right edge at 300, so the band counts there too, even
    // at header height.
    EXPECT_EQ(hit(298, cyHeader / 2), kHtTransparent);
}

TEST_F(WinElemCtrlTest, AReportBandKeepsItsHeightAndDrawsItsTitle)
{
    m_pPanel = Panel("Order Report", pk_TYPE_Report);
    ASSERT_NE(m_pPanel, nullptr);
    m_pRegion = Add(m_pPanel, 3, "Lines", 0, 0, 0, 0);
    m_pView = std::make_unique<JnWinPanel>(m_pPanel, m_pCanvas.get(), &m_editor);
    m_pView->CreateWinElements();
    ASSERT_EQ(m_pView->rkGetWinElements().size(), 1u);
    JnWinPnlElem* pWin = m_pView->rkGetWinElements()[0];
    JnWCORptRegion band("Detail  ", "Lines");
    // The name goes in with two trailing blanks and the title comes out with three.
    EXPECT_EQ(band.rkGetTitle(), "Detail   ");
    EXPECT_FALSE(band.rkGetBandBitmap().isNull());
    EXPECT_FALSE(band.rkGetSecondBitmap().isNull());
    ASSERT_EQ(band.fCreate(Canvas(), nullptr, "STATIC", "", WS_VISIBLE, 10, 10, 300, 40, pWin), 1);
    // The height asked for is the room above the band; the band's own height is added to it. 40
    // becomes 56, so the band is 16 high.
    EXPECT_EQ(band.dimGetSize(), Dimension(300, 40 + JnWCORptRegion::kBandHeight));
    // A height changed meanwhile comes back at the next paint.
    band.hGetWindow()->resize(300, 90);
    // Grabbed only to force a paint, which puts the height back from 90 to 56. The picture to
    // examine has to be taken by a second grab, once the size is right.
    band.hGetWindow()->grab();
    EXPECT_EQ(band.dimGetSize(), Dimension(300, 56));
    const QImage shot = band.hGetWindow()->grab().toImage();
    ASSERT_EQ(shot.height(), 56);
    const int b = 56;
    // The band's grey, its white top line and the black line at the bottom.
    EXPECT_EQ(QColor(shot.pixel(200, b - 10)), QColor(192, 192, 192));
    EXPECT_EQ(QColor(shot.pixel(200, b - 17)), QColor(Qt::white));
    EXPECT_EQ(QColor(shot.pixel(200, b - 1)), QColor(Qt::black));
    // The band's picture at (8, b - 15) and dark title text after x 25.
    EXPECT_EQ(QColor(shot.pixel(8 + 1, b - 15)), QColor(Qt::black));
    // Counts dark pixels instead of comparing single ones, because the exact shape of the letters
    // depends on font and smoothing. The band's grey of 192 is well above the limit of 80 and is
    // not counted.
    int nDark = 0;
    for (int x = 25; x < 60; ++x)
        for (int y = b - 16; y < b - 2; ++y)
            if (qGray(shot.pixel(x, y)) < 80) ++nDark;
    EXPECT_GT(nDark, 10);
}

// Makes a picture to be looked at; beyond the grid's being there, the only check is that the file
// could be saved.
TEST_F(WinElemCtrlTest, PictureOfTheWindowElements)
{
    MakeLayout();
    m_pList->fSetPropertyValue(61, static_cast<LONG>(0));
    m_pWinList->Reset();
    auto* pGrid = qobject_cast<QTableWidget*>(m_pWinRegion->GetHwnd());
    ASSERT_NE(pGrid, nullptr);
    pGrid->setColumnCount(2);
    pGrid->setHorizontalHeaderLabels({"Customer", "Name"});
    pGrid->setRowCount(3);
    // Sent after the Reset above, to the control that Reset made; items given earlier would have
    // gone to the old one.
    m_pWinList->pkGetControl()->lSendMessage(1199, 0, reinterpret_cast<LPARAM>("Order 1001"));
    m_pWinList->pkGetControl()->lSendMessage(1199, 0, reinterpret_cast<LPARAM>("Order 1002"));
    m_pView->SelectOnly(m_pWinButton);
    QApplication::processEvents();
    const QImage shot = Canvas()->grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString(TarnPictureDir() + "/window-elements-grid.png")));
}

TEST_F(WinElemCtrlTest, ADeselectedGridColumnLeavesItsGridWithoutACurrentCell)
{
    MakeLayout();
    // Added after the view made its window elements, so the view has none for this column and the
    // test builds one itself.
    JnPnlElem* pColumn = Add(m_pRegion, 47, "Name", 0, 0, 60, 20);
    ASSERT_NE(pColumn, nullptr);
    // The column's window element as the region kind will make it, under the grid's.
    JnWinPnlElem column(m_pView.get(), m_pWinRegion, m_pCanvas.get(), pColumn, 0);
    auto* pGrid = qobject_cast<QTableWidget*>(m_pWinRegion->GetHwnd());
    ASSERT_NE(pGrid, nullptr);
    pGrid->setColumnCount(2);
    pGrid->setRowCount(2);
    // A current cell is set first, so that there is something for Deselect to clear; Select leaves
    // it where it is.
    pGrid->setCurrentCell(1, 1);
    column.Select();
    EXPECT_EQ(pGrid->currentRow(), 1);
    // The selection of the column is counted at its parent, the region's window element.
    EXPECT_EQ(m_pWinRegion->iGetSelectedCount(), 1);
    column.Deselect();
    EXPECT_EQ(m_pWinRegion->iGetSelectedCount(), 0);
    // Qt answers -1 for row and column when a table has no current cell.
    EXPECT_EQ(pGrid->currentRow(), -1);
    EXPECT_EQ(pGrid->currentColumn(), -1);
}

TEST_F(WinElemCtrlTest, TheControlTakesTheElementsFontAndShowsItsChildren)
{
    MakeLayout();
    JnSvFont font;
    LOGFONT lf{};
    // By the LOGFONT convention a negative height is the height of the characters without internal
    // leading, and a weight of 700 is bold.
    lf.lfHeight = -20;
    lf.lfWeight = 700;
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    font.SetFont(lf);
    ASSERT_TRUE(m_pButton->fSetPropertyValue(6, &font, nullptr));
    m_pWinButton->Reset();
    HWND hWnd = m_pWinButton->GetHwnd();
    ASSERT_NE(hWnd, nullptr);
    EXPECT_TRUE(hWnd->font().bold());
    EXPECT_EQ(hWnd->font().family(), "DejaVu Sans");
    // Given again, the control takes a new font and the element deletes the one it gave before.
    m_pWinButton->SetFont(0);
    EXPECT_TRUE(hWnd->font().bold());

    // A child control object shows and goes with its parent.
    JnWinCtrlObj* pParent = m_pWinList->pkGetControl();
    auto* pChild = new JnWinCtrlObj;
    // Made without WS_VISIBLE, so the child stays hidden until ShowAll. After AddChild it goes
    // with the parent, and the test does not delete it.
    ASSERT_EQ(pChild->fCreate(pParent->hGetWindow(), nullptr, "STATIC", "x", 0, 2, 2, 20, 10, nullptr), 1);
    pParent->AddChild(pChild);
    // A QPointer turns null by itself when its widget is destroyed, so it can still be asked after
    // the Reset.
    QPointer<QWidget> pChildWindow = pChild->hGetWindow();
    // isVisibleTo asks about the child relative to its parent, whatever the state of the windows
    // further up.
    EXPECT_FALSE(pChildWindow->isVisibleTo(pParent->hGetWindow()));
    pParent->ShowAll();
    EXPECT_TRUE(pChildWindow->isVisibleTo(pParent->hGetWindow()));
    m_pWinList->Reset();
    EXPECT_TRUE(pChildWindow.isNull());
}

namespace {
// A picture element's window element whose picture's natural size is known.
class PictureWinElem : public JnWinPnlElem {
public:
    using JnWinPnlElem::JnWinPnlElem;
    // Sets the inherited size fields directly, so that the size limit can be tested without
    // loading a picture.
    void SetPictureSize(int cx, int cy)
    {
        m_cxPicture = cx;
        m_cyPicture = cy;
    }
};
} // namespace

TEST_F(WinElemCtrlTest, APictureWithItsWindowRefusesToGrowPastItsNaturalSize)
{
    MakeLayout();
    JnPnlElem* pPicture = Add(m_pPanel, 101, "Logo", 250, 20, 40, 30);
    ASSERT_NE(pPicture, nullptr);
    PictureWinElem shown(m_pView.get(), nullptr, m_pCanvas.get(), pPicture, 0);
    shown.SetPictureSize(40, 30);
    // Without its window the picture may take any size.
    EXPECT_TRUE(shown.fCanResizeTo(0, 0, 100, 100));
    shown.CreateTree();
    ASSERT_NE(shown.GetHwnd(), nullptr);
    EXPECT_NE(qobject_cast<QLabel*>(shown.GetHwnd()), nullptr);
    struct Case {
        // With a natural size of 40 by 30, one pixel more is still accepted: 41 by 31 passes,
        // while 42 in width or 32 in height alone is refused. Shrinking to 10 by 10 is allowed.
        int cx, cy, fOk;
    } cases[] = {{41, 31, 1}, {42, 30, 0}, {40, 32, 0}, {10, 10, 1}};
    // fCanResizeTo takes edges, so each size is added to the corner (5, 5): 41 by 31 is passed as
    // 5, 5, 46, 36.
    for (const Case& c : cases) EXPECT_EQ(shown.fCanResizeTo(5, 5, 5 + c.cx, 5 + c.cy), c.fOk) << c.cx << "," << c.cy;
}
