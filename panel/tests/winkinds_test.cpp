// The kinds of window element on a real canvas: what each device makes for each element
// type, subfile grids and their columns, region markers, tool bars, custom controls,
// pictures, terminal elements in character cells with their colours and leaders, report
// bands, texts and fields, and the font constraints that fit the terminal font.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/main/jnpnlutils.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnnptwinpnlelem.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinctrlobj.h"
#include "panel/win/jnwinmarker.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpekinds.h"
#include "panel/win/jnwinrptkinds.h"

#include "platform/rygui/rydesignctl.h"
#include "platform/rygui/rydraw.h"
#include "platform/rygui/ryframe.h"
#include "platform/ryutil/rydefault.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnpnlobj.h"
#include "resources/ids/pnlwkinds.h"
#include "testsupport/model_fixture.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"
#include "testsupport/testapp.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <typeinfo>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fixture shared by the tests below. A test builds a layout with Layout and Add, stores values
// through Pixels or Cells, and calls MakeView to turn the element tree into window elements on a
// real canvas. WinElem then leads from a layout element to its window element, whose state or
// widget the test reads.
class WinKindsTest : public StoreModelTest {
protected:
    // The base set-up runs first, and the application object has to exist before the canvas,
    // because Qt cannot construct a widget without it. The devices, the object store and the
    // report image folder are static state that outlives one test, so they are reset here as well
    // as in TearDown.
    void SetUp() override
    {
        StoreModelTest::SetUp();
        TarnEnsureGuiTestApplication();
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        JnWinPnlElem::ResetReportImagesDir();
        // A new accessor is made on each call and nothing here keeps the pointer, so it belongs to
        // whoever invoked the callback.
        cb().createDataAccessor = [](JnObj* pObj) { return new JnPnlLargePropertyDataAccessor(pObj); };
        m_pCanvas = std::make_unique<RyTopAppWindow>();
        m_pCanvas->ChangeSize(Dimension(700, 480));
        m_pCanvas->Show();
        // Delivers the pending show and resize events, so the canvas has its 700 by 480 size
        // before a test reads widths or positions from it.
        QApplication::processEvents();
    }
    // Takes things down in reverse order of dependence. The view was built on the canvas, the
    // layouts and the editor, so it goes first, then the canvas, then the layouts' data. The base
    // comes last, since the layout objects were obtained through its NewObj.
    void TearDown() override
    {
        m_pView.reset();
        m_pCanvas.reset();
        for (JnPnlObj* p : m_objects) p->DeleteDataInstance(1);
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        JnWinPnlElem::ResetReportImagesDir();
        StoreModelTest::TearDown();
    }
    // A layout of the type; mode 4 makes it a terminal one.
    JnPanel* Layout(const char* pszName, JnObjType* pType, int iMode = 0)
    {
        // The result is null when the type does not yield a panel object or its data instance
        // cannot be made, so tests check it before use. The object is recorded before the data
        // instance is created, which lets TearDown reach it even if that step fails.
        auto* pObj = dynamic_cast<JnPnlObj*>(NewObj(pszName, pType));
        if (!pObj) return nullptr;
        m_objects.push_back(pObj);
        JnPanel* pPanel = pObj->pkCreateDataInstance(0, PLM_BASE);
        if (!pPanel) return nullptr;
        pPanel->SetCurrentFilter(nullptr);
        if (iMode) pPanel->SetMode(iMode);
        return pPanel;
    }
    // Creates the element through the panel that owns the parent, names it and then attaches it.
    // The parent may be the panel itself or another element, which is how nested trees are built.
    // Callers keep the returned pointer just to refer to the element and do not delete it.
    static JnPnlElem* Add(JnPnlElem* pParent, PElemType eType, const char* pszName = "")
    {
        JnPnlElem* p = pParent->pkGetPanel()->pkCreateElement(eType);
        p->SetName(pszName);
        pParent->fAddPanelElement(p);
        return p;
    }
    // A point (0) or size (1) in pixels, converted to the layout's units.
    static void Pixels(JnPnlElem* p, int iPropId, int a, int b)
    {
        // Property 1 holds a size and needs the size class, while a position needs the point
        // class. Both are filled through the common point interface.
        std::unique_ptr<JnSvPoint> pValue(iPropId == 1 ? new JnSvSize : new JnSvPoint);
        pValue->SetPair(a, b);
        // Direction 0 turns pixels into layout units, and 1 turns them back, as the column width
        // test does. The conversion goes through the element's panel, so the element must already
        // belong to one.
        p->pkGetPanel()->ConvertUnits(p, 0, pValue.get());
        // A failed ASSERT in a helper returns from the helper alone. The calling test is marked as
        // failed but carries on with its next statement.
        ASSERT_TRUE(p->fSetPropertyValue(iPropId, pValue.get(), nullptr));
    }
    // A point or size in cells, as a terminal layout keeps it.
    static void Cells(JnPnlElem* p, int iPropId, int a, int b)
    {
        // Unlike Pixels, nothing is converted here: the pair is stored exactly as given, so 2 and
        // 1 mean column 2, row 1.
        std::unique_ptr<JnSvPoint> pValue(iPropId == 1 ? new JnSvSize : new JnSvPoint);
        pValue->SetPair(a, b);
        ASSERT_TRUE(p->fSetPropertyValue(iPropId, pValue.get(), nullptr));
    }
    static std::pair<int, int> CellsOf(JnPnlElem* p, int iPropId)
    {
        // The starting values match no expectation in these tests, so a read that leaves them
        // untouched shows up as a failed comparison instead of passing by chance.
        int a = -99, b = -99;
        NptReadCells(p, iPropId, a, b);
        return {a, b};
    }
    // Reverse comes first and high second, matching words 1 and 2 of the attribute. The colour
    // table further down lists its flags the other way round, so take care when passing them on.
    static void Attributes(JnPnlElem* p, int fReverse, int fHigh)
    {
        JnSvDspAttr attr;
        attr.SetWord(1, fReverse);
        attr.SetWord(2, fHigh);
        ASSERT_TRUE(p->fSetPropertyValue(210, &attr, nullptr));
    }
    void MakeView(JnPanel* pPanel)
    {
        // The new view is constructed before the assignment destroys the old one. After a second
        // MakeView, window element pointers taken from the earlier view are dangling and have to
        // be fetched again with WinElem. The editor is shared, so display flags set on it carry
        // over to the new view.
        m_pView = std::make_unique<JnWinPanel>(pPanel, m_pCanvas.get(), &m_editor);
        m_pView->CreateWinElements();
        QApplication::processEvents();
    }
    // A top-level window element the least view does not make (tool bars, custom controls),
    // made through the layout's device with its tree.
    std::unique_ptr<JnWinPnlElem> Made(JnPanel* pPanel, JnPnlElem* pElem)
    {
        // The caller owns the result, which is not entered in the view's own list, so WinElem does
        // not find it. The current view is passed along, so one must have been made before this is
        // called. The tree is built in a separate step because creating the element does not do
        // it.
        std::unique_ptr<JnWinPnlElem> p(
            pPanel->pkGetDevice()->pkCreateWinElement(m_pView.get(), m_pCanvas.get(), pElem, nullptr));
        if (p) p->CreateTree();
        QApplication::processEvents();
        return p;
    }
    // The window element of the element, anywhere in the view.
    JnWinPnlElem* WinElem(JnPnlElem* pElem)
    {
        // Asks each top-level element to look for the layout element in its own subtree and stops
        // at the first hit. Null means the view made no window element for it, which tests check
        // before using the result.
        for (JnWinPnlElem* p : m_pView->rkGetWinElements())
            if (JnWinPnlElem* pFound = p->pkFindById(pElem)) return pFound;
        return nullptr;
    }
    // Falls back to the frame's own widget when the window has no separate canvas widget. Grabs,
    // widths and global positions in the tests go through this, so they refer to the same surface.
    QWidget* Canvas() const { return m_pCanvas->CanvasHandle() ? m_pCanvas->CanvasHandle() : m_pCanvas->Handle(); }

    std::vector<JnPnlObj*> m_objects;
    std::unique_ptr<RyTopAppWindow> m_pCanvas;
    // Declared before the view, which holds its address. Members are destroyed in reverse order,
    // so the editor outlives the view even without the reset in TearDown.
    JnWinDevEdit m_editor;
    std::unique_ptr<JnWinPanel> m_pView;
};

// True for the class and for anything derived from it, so it can confirm a kind but cannot tell
// that an element is the plain base class.
template <class T> bool fIs(JnWinPnlElem* p) { return dynamic_cast<T*>(p) != nullptr; }

} // namespace

// The same type number gives a different class depending on the device of its layout. Type 23, for
// instance, becomes a static text on a panel, a terminal element on a screen, a report field on a
// report and a terminal report field on a printout.
TEST_F(WinKindsTest, EachDeviceMakesTheKindOfEachElementType)
{
    JnPanel* pPanel = Layout("Kinds Panel", pk_TYPE_Panel);
    JnPanel* pScreen = Layout("Kinds Screen", pk_TYPE_Panel, 4);
    JnPanel* pReport = Layout("Kinds Report", pk_TYPE_Report);
    JnPanel* pNptReport = Layout("Kinds Printout", pk_TYPE_Report, 4);
    ASSERT_TRUE(pPanel && pScreen && pReport && pNptReport);
    // CreateWinElements is left out on purpose: this view serves as the owner argument for
    // elements made one by one. It is built on the first layout but also used for elements of the
    // other three, since the class is chosen by the device of each element's own layout.
    m_pView = std::make_unique<JnWinPanel>(pPanel, m_pCanvas.get(), &m_editor);
    using Check = std::function<bool(JnWinPnlElem*)>;
    // Compares the exact type. A dynamic_cast to the base would succeed for every derived kind and
    // prove nothing.
    const Check base = [](JnWinPnlElem* p) { return typeid(*p) == typeid(JnWinPnlElem); };
    struct Case {
        JnPanel* pLayout;
        PElemType eType;
        Check check;
        const char* pszKind;
    };
    // The rows checked with base are types for which that device has no special class. They must
    // still produce an element, not null: type 101 is a static text on a panel but the plain base
    // on a report.
    const Case cases[] = {
        {pPanel, 3, fIs<JnWinPERegion>, "region"},
        {pPanel, 5, fIs<JnWinPEStaticText>, "static text"},
        {pPanel, 23, fIs<JnWinPEStaticText>, "static text"},
        {pPanel, 101, fIs<JnWinPEStaticText>, "static text"},
        {pPanel, 33, fIs<JnWinPEToolBar>, "tool bar"},
        {pPanel, 100, fIs<JnWinPE_VBX>, "custom control"},
        {pPanel, 47, base, "base"},
        {pScreen, 3, fIs<JnNptWinPnlElem>, "terminal"},
        {pScreen, 23, fIs<JnNptWinPnlElem>, "terminal"},
        {pScreen, 101, fIs<JnNptWinPnlElem>, "terminal"},
        {pReport, 3, fIs<JnWinRptRegion>, "report region"},
        {pReport, 5, fIs<JnWinRptText>, "report text"},
        {pReport, 23, fIs<JnWinRptField>, "report field"},
        {pReport, 101, base, "base"},
        {pNptReport, 3, fIs<JnNptWinRptRegion>, "terminal report region"},
        {pNptReport, 39, fIs<JnNptWinRptText>, "terminal report text"},
        {pNptReport, 23, fIs<JnNptWinRptField>, "terminal report field"},
        {pNptReport, 33, base, "base"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszKind) + " for type " + std::to_string(c.eType));
        JnPnlElem* pElem = Add(c.pLayout, c.eType);
        // The window element is freed at the end of each pass, while the layout element stays in
        // its layout until TearDown.
        std::unique_ptr<JnWinPnlElem> p(
            c.pLayout->pkGetDevice()->pkCreateWinElement(m_pView.get(), m_pCanvas.get(), pElem, nullptr));
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(c.check(p.get()));
    }
}

// Sorting by property 97 turns the creation order Number 3, Name 1, City 2, Street 5, Zip 4 into
// Name, City, Number, Zip, Street. The nested fields take part in the same sequence as the direct
// ones.
TEST_F(WinKindsTest, ASubfileRegionShowsItsInnermostFieldsAsColumnsInColumnOrder)
{
    JnPanel* pPanel = Layout("Customer Panel", pk_TYPE_Panel);
    JnPnlElem* pRegion = Add(pPanel, 3, "Orders");
    ASSERT_TRUE(pRegion->fSetPropertyValue(45, static_cast<LONG>(1)));
    Pixels(pRegion, 0, 10, 10);
    Pixels(pRegion, 1, 400, 120);
    // Three fields in the order 3, 1, 2; a field holding two more gives only those.
    struct Column {
        const char* pszTitle;
        LONG lOrder;
        JnPnlElem* pParent;
    };
    JnPnlElem* pGroup = Add(pRegion, 47, "Group");
    // With order 0 the group would come first if it were a column itself. The expected five
    // columns, starting with Name, show that its two children replace it.
    pGroup->fSetPropertyValue(97, static_cast<LONG>(0));
    const Column columns[] = {
        {"Number", 3, pRegion}, {"Name", 1, pRegion}, {"City", 2, pRegion}, {"Street", 5, pGroup}, {"Zip", 4, pGroup}};
    std::vector<JnPnlElem*> fields;
    for (const Column& c : columns) {
        JnPnlElem* p = Add(c.pParent, 47, c.pszTitle);
        ASSERT_TRUE(p->fSetPropertyValue(5, c.pszTitle));
        ASSERT_TRUE(p->fSetPropertyValue(97, c.lOrder));
        // Gives each column its own width in pixels, from 70 for order 1 to 110 for order 5, so
        // that a mix-up between columns would be noticed.
        int iWidth = 60 + 10 * static_cast<int>(c.lOrder);
        ConvertCoordUnits(p, 0, true, iWidth);
        ASSERT_TRUE(p->fSetPropertyValue(46, static_cast<LONG>(iWidth)));
        fields.push_back(p);
    }
    MakeView(pPanel);
    auto* pWin = dynamic_cast<JnWinPERegion*>(WinElem(pRegion));
    ASSERT_NE(pWin, nullptr);
    auto* pGrid = qobject_cast<QTableWidget*>(pWin->GetHwnd());
    ASSERT_NE(pGrid, nullptr);
    const std::vector<std::string> expected = {"Name", "City", "Number", "Zip", "Street"};
    ASSERT_EQ(pGrid->columnCount(), 5);
    // The child count answers with the number of columns although the list of child window
    // elements is empty. The fields of a grid exist as columns and get no window elements of their
    // own.
    EXPECT_EQ(pWin->iGetChildCount(), pGrid->columnCount());
    EXPECT_TRUE(pWin->rkGetChildren().empty());
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pGrid->horizontalHeaderItem(i)->text().toStdString(), expected[static_cast<size_t>(i)]);
        // pkGetChildElement counts from 1 while the grid's columns count from 0, hence i + 1. The
        // numbers on either side of the range, 0 and 6, give null.
        EXPECT_EQ(pWin->pkGetChildElement(i + 1)->ReadText(5), expected[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(pWin->pkGetChildElement(6), nullptr);
    EXPECT_EQ(pWin->pkGetChildElement(0), nullptr);
    // "Name" (order 1) is 70 pixels wide.
    EXPECT_EQ(pGrid->columnWidth(0), 70);

    // A width changed in the grid is read back into that field alone.
    std::vector<WORD> changes;
    // The numbers are kept in creation order, which is not the column order. City is fields[2] but
    // grid column 1, so the change below must touch index 2 and leave the other four as they are.
    for (JnPnlElem* p : fields) changes.push_back(p->wGetChangeNumber());
    pGrid->setColumnWidth(1, 150);
    EXPECT_EQ(pWin->fUpdateProperty(46), 1);
    // The stored width is in layout units, so it is converted back to pixels before the
    // comparison. The round trip has to give exactly 150.
    int iStored = static_cast<int>(fields[2]->ReadValue(46)->lGetValue());
    ConvertCoordUnits(fields[2], 1, true, iStored);
    EXPECT_EQ(iStored, 150);
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i == 2) continue;
        EXPECT_EQ(fields[i]->wGetChangeNumber(), changes[i]) << fields[i]->ReadText(5);
    }
    // Read again, nothing differs and nothing changes.
    const WORD wCity = fields[2]->wGetChangeNumber();
    // Guards against writing a value that is already stored. An unneeded write would raise City's
    // change number although its width had not changed.
    pWin->fUpdateProperty(46);
    EXPECT_EQ(fields[2]->wGetChangeNumber(), wCity);
    // A column moved in the grid takes its new place as its order.
    pGrid->horizontalHeader()->moveSection(0, 4);
    pWin->fUpdateProperty(97);
    EXPECT_EQ(fields[1]->ReadValue(97)->lGetValue(), 5);
}

// The region holds a button but no fields and has no stored size, so the marker is what gives it
// an extent. The test walks through its visibility with the button selected, nothing selected, the
// region selected and the display flag on.
TEST_F(WinKindsTest, ARegionShowsItsMarkerWhileItOrAnElementInItIsSelected)
{
    JnPanel* pPanel = Layout("Customer Panel", pk_TYPE_Panel);
    JnPnlElem* pRegion = Add(pPanel, 3, "Customer");
    Pixels(pRegion, 0, 40, 30);
    JnPnlElem* pButton = Add(pRegion, 5, "OK");
    pButton->fSetPropertyValue(5, "OK");
    Pixels(pButton, 0, 20, 20);
    Pixels(pButton, 1, 80, 24);
    MakeView(pPanel);
    auto* pWin = dynamic_cast<JnWinPERegion*>(WinElem(pRegion));
    ASSERT_NE(pWin, nullptr);
    JnWinMarker* pMarker = pWin->pkGetMarker();
    ASSERT_NE(pMarker, nullptr);
    // A region without fields is drawn at the marker's size, the marker at its place.
    Dimension size;
    pWin->GetNaturalSize(&size);
    EXPECT_EQ(size, pMarker->dimGetSize());
    EXPECT_EQ(size, Dimension(16, 12));

    EXPECT_EQ(pMarker->ptGetPosition(), Point(40, 30));
    EXPECT_FALSE(pMarker->fIsVisible());

    JnWinPnlElem* pWinButton = WinElem(pButton);
    ASSERT_NE(pWinButton, nullptr);
    EXPECT_EQ(pWinButton->pkGetParent(), pWin);
    // Selecting the child must reach up to its parent region. No redraw is requested here, so the
    // selection itself has to update the marker.
    m_pView->SelectOnly(pWinButton);
    EXPECT_TRUE(pMarker->fIsVisible());
    QApplication::processEvents();
    // Renders the canvas with its child widgets into an image, which checks that the marker is
    // really painted and not merely flagged as visible.
    const QImage shot = Canvas()->grab().toImage();
    // The marker's frame at the region's corner.
    EXPECT_EQ(QColor(shot.pixel(40, 30)), QColor(Qt::black));
    m_pView->SelectOnly(nullptr);
    EXPECT_FALSE(pMarker->fIsVisible());
    // Selected itself.
    m_pView->SelectOnly(pWin);
    pWin->Redraw();
    EXPECT_TRUE(pMarker->fIsVisible());
    m_pView->SelectOnly(nullptr);
    EXPECT_FALSE(pMarker->fIsVisible());

    // With "Show Regions" on the marker stays.
    m_editor.SetDisplayFlag(JnWinDevEdit::DF_SHOW_REGIONS, 1);
    MakeView(pPanel);
    // The earlier window element went away with the first view, so it is looked up again. Nothing
    // is selected in the new view, which leaves the display flag as the reason for the marker to
    // be visible.
    pWin = dynamic_cast<JnWinPERegion*>(WinElem(pRegion));
    ASSERT_NE(pWin, nullptr);
    pWin->Redraw();
    EXPECT_TRUE(pWin->pkGetMarker()->fIsVisible());
}

// The stored position 50, 60 and size 100 by 50 differ from the expected geometry in every number,
// so the test proves that the layout's values are ignored.
TEST_F(WinKindsTest, AToolBarIsAlways300By27AtTheTopLeft)
{
    JnPanel* pPanel = Layout("Tool Panel", pk_TYPE_Panel);
    JnPnlElem* pBar = Add(pPanel, 33, "Tools");
    Pixels(pBar, 0, 50, 60);
    Pixels(pBar, 1, 100, 50);
    Add(pBar, 34, "New")->fSetPropertyValue(21, "new.bmp");
    // The gap takes up room but is no button: three children are added and the button count below
    // is 2.
    Add(pBar, 42, "Gap");
    Add(pBar, 34, "Open")->fSetPropertyValue(21, "open.bmp");
    MakeView(pPanel);
    // The view has to exist by now because Made passes it on. The pointer cast from pMade stays
    // valid as long as pMade lives, which is until the end of the test.
    std::unique_ptr<JnWinPnlElem> pMade = Made(pPanel, pBar);
    auto* pWin = dynamic_cast<JnWinPEToolBar*>(pMade.get());
    ASSERT_NE(pWin, nullptr);
    ASSERT_NE(pWin->GetHwnd(), nullptr);
    EXPECT_EQ(pWin->GetHwnd()->geometry(), QRect(0, 0, 300, 27));
    EXPECT_FALSE(pWin->fCanSelect());
    auto* pCtrl = dynamic_cast<JnWCOToolBar*>(pWin->pkGetControl());
    ASSERT_NE(pCtrl, nullptr);
    EXPECT_EQ(pCtrl->iGetButtonCount(), 2);
    // The gap puts the second button further right than the first's width.
    EXPECT_GT(pCtrl->hGetButton(1)->x() - pCtrl->hGetButton(0)->x(), pCtrl->hGetButton(0)->width());
}

TEST_F(WinKindsTest, ACustomControlShowsItsPlaceholderAndWarnsOnce)
{
    JnPanel* pPanel = Layout("Custom Panel", pk_TYPE_Panel);
    JnPnlElem* pVbx = Add(pPanel, 100, "Gauge");
    ASSERT_TRUE(pVbx->fSetPropertyValue(173, "GAUGE"));
    Pixels(pVbx, 0, 30, 40);
    Pixels(pVbx, 1, 120, 60);
    MakeView(pPanel);
    std::unique_ptr<JnWinPnlElem> pMade = Made(pPanel, pVbx);
    auto* pWin = dynamic_cast<JnWinPE_VBX*>(pMade.get());
    ASSERT_NE(pWin, nullptr);
    auto* pLabel = qobject_cast<QLabel*>(pWin->GetHwnd());
    ASSERT_NE(pLabel, nullptr);
    EXPECT_EQ(pLabel->text(), "VBX - GAUGE");
    EXPECT_EQ(pLabel->geometry(), QRect(30, 40, 120, 60));
    // Recreating twice on top of the first creation gives the warning three chances to appear.
    // Comparing the whole list of message ids below checks both that it is the right message and
    // that it came once.
    pWin->Recreate();
    pWin->Recreate();
    // Fetched again because a recreated control may have a new widget, in which case the earlier
    // pointer would no longer be valid.
    pLabel = qobject_cast<QLabel*>(pWin->GetHwnd());
    ASSERT_NE(pLabel, nullptr);
    ASSERT_EQ(cb().MessageIds(), std::vector<int>{kMsgPnlVbxNotCompatible});
    EXPECT_NE(cb().messages[0].strText.find("The VBX control GAUGE is not compatible"), std::string::npos);
    EXPECT_TRUE(pWin->fIsIncompatibleReported());
    // A resize and a move are stored and take the placeholder along.
    pWin->Resize(150, 70);
    pWin->Move(35, 45);
    EXPECT_EQ(pLabel->geometry(), QRect(35, 45, 150, 70));
}

TEST_F(WinKindsTest, PicturesGoThroughTheReportImagesFolder)
{
    TempDir dir;
    const std::string strPicture = dir.File("logo.png");
    // The picture is 24 by 18 while its element is 60 by 40. The later check for 24 by 18
    // therefore shows that the loaded background keeps the picture's own size and is not scaled on
    // loading.
    QImage image(24, 18, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    ASSERT_TRUE(image.save(QString::fromStdString(strPicture)));
    WriteFileBytes(dir.File("notes.txt"), "not a picture");
    cb().strBuildFilePath = dir.File("orders.bld");
    SetBuildOption("Client build", "Build 32-bit", "0");
    // The option holds two folders separated by a semicolon. The first one becomes
    // res/ReportImages, which does not exist beforehand and has to be created, and the second one
    // must be left untouched.
    SetBuildOption("Environment", "Resource Directory", (dir.path() + "/res;" + dir.path() + "/other").c_str());

    JnPanel* pPanel = Layout("Picture Panel", pk_TYPE_Panel);
    JnPnlElem* pGood = Add(pPanel, 101, "Logo");
    ASSERT_TRUE(pGood->fSetPropertyValue(303, strPicture.c_str()));
    Pixels(pGood, 0, 10, 10);
    Pixels(pGood, 1, 60, 40);
    JnPnlElem* pBad = Add(pPanel, 101, "Notes");
    ASSERT_TRUE(pBad->fSetPropertyValue(303, dir.File("notes.txt").c_str()));
    Pixels(pBad, 0, 100, 10);
    Pixels(pBad, 1, 60, 40);
    MakeView(pPanel);
    JnWinPnlElem* pWinGood = WinElem(pGood);
    JnWinPnlElem* pWinBad = WinElem(pBad);
    ASSERT_TRUE(pWinGood && pWinBad);
    pWinGood->Recreate();
    pWinBad->Recreate();
    // The first folder of the option with "/ReportImages", the picture converted into it.
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/res/ReportImages/logo.bmp"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/other"));
    EXPECT_FALSE(pWinGood->pkGetControl()->rkGetBackground().isNull());
    EXPECT_EQ(pWinGood->pkGetControl()->rkGetBackground().size(), QSize(24, 18));
    // A file that is no picture: a bordered, empty control.
    EXPECT_TRUE(pWinBad->pkGetControl()->rkGetBackground().isNull());
    EXPECT_TRUE(pWinBad->pkGetControl()->dwGetStyle() & 0x00800000);
    // An unreadable picture is handled quietly: the empty control is the sole sign of it and no
    // message is raised.
    EXPECT_TRUE(cb().MessageIds().empty());

    // A folder that cannot be made warns once.
    WriteFileBytes(dir.File("blocker"), "x");
    // The folder is held statically once found, so it has to be forgotten before a changed option
    // can take effect.
    JnWinPnlElem::ResetReportImagesDir();
    SetBuildOption("Environment", "Resource Directory", dir.File("blocker").c_str());
    JnPnlElem* pThird = Add(pPanel, 101, "Again");
    ASSERT_TRUE(pThird->fSetPropertyValue(303, strPicture.c_str()));
    Pixels(pThird, 1, 30, 30);
    MakeView(pPanel);
    // Two pictures need the missing folder, and both are recreated after the view has already made
    // them, yet a single message is expected. The failure therefore has to be remembered across
    // elements, not per element.
    for (JnPnlElem* p : {pGood, pThird}) WinElem(p)->Recreate();
    ASSERT_EQ(cb().MessageIds(), std::vector<int>{kMsgGnlResourceDirMissing});
    EXPECT_EQ(cb().messages[0].strCaption, "Error");
    EXPECT_NE(cb().messages[0].strText.find("blocker/ReportImages' cannot be located"), std::string::npos);
}

TEST_F(WinKindsTest, TerminalElementsKeepTheirPlaceInCells)
{
    // The default is set before the devices are reset, so that the device made for the new layout
    // picks up the value 1 and not one read earlier.
    SetDefault("Panel", "Offset", 1);
    JnPnlDevice::ResetPanelDevices();
    JnPanel* pScreen = Layout("Product Screen", pk_TYPE_Panel, 4);
    ASSERT_NE(pScreen, nullptr);
    // A cell is 8 pixels wide and 16 high. The pixel values expected in this test follow from
    // these two numbers.
    pScreen->SetCellSize({8, 16});
    JnPnlElem* pText = Add(pScreen, 5, "Title");
    pText->fSetPropertyValue(5, "Products");
    Cells(pText, 0, 2, 1);
    Cells(pText, 1, 8, 1);
    // A subfile region of heading height 5 at the first cell, a field in it with its data
    // control on the field's first row.
    JnPnlElem* pRegion = Add(pScreen, 3, "Lines");
    ASSERT_TRUE(pRegion->fSetPropertyValue(45, static_cast<LONG>(1)));
    ASSERT_TRUE(pRegion->fSetPropertyValue(228, static_cast<LONG>(5)));
    Cells(pRegion, 0, 1, 1);
    JnPnlElem* pField = Add(pRegion, 23, "Code");
    Cells(pField, 0, 1, 1);
    JnPnlElem* pEdit = Add(pField, 19, "Code Data");
    Cells(pEdit, 0, 1, 1);
    Cells(pEdit, 1, 10, 1);
    MakeView(pScreen);
    JnWinPnlElem* pWinText = WinElem(pText);
    JnWinPnlElem* pWinField = WinElem(pField);
    JnWinPnlElem* pWinEdit = WinElem(pEdit);
    ASSERT_TRUE(pWinText && pWinField && pWinEdit);
    EXPECT_NE(dynamic_cast<JnNptWinPnlElem*>(pWinEdit), nullptr);
    // "Offset" 1: column 2, row 1 is drawn at one cell across, on the first row.
    EXPECT_EQ(pWinText->GetPosition(), Point(8, 0));
    // The data control stored on row 1 (row 0 after the offset) shows 5 rows down; the field
    // itself takes no heading rows. Moved back there it stores its row again.
    EXPECT_EQ(pWinField->GetOffset(), Point(0, 0));
    EXPECT_EQ(pWinEdit->GetOffset(), Point(0, 5 * 16));
    // Traced back: 8 / 8 is cell 1, plus the offset of 1 gives column 2. Downwards, 80 / 16 is row
    // 5, less the 5 heading rows is 0, plus the offset gives row 1. Leaving out the heading on the
    // way back would make the field drift down by 5 rows with each move.
    pWinEdit->Move(8, 5 * 16);
    EXPECT_EQ(CellsOf(pEdit, 0), std::make_pair(2, 1));
    // A resize in cells: at least one of each.
    pWinText->Resize(3, 40);
    EXPECT_EQ(CellsOf(pText, 1), std::make_pair(1, 2));
    Dimension size;
    pWinText->GetSize(&size);
    EXPECT_EQ(size, Dimension(8, 32));

    // Before the font is fitted the cell is unknown: moves and resizes leave the layout alone.
    pScreen->SetCellSize({0, 0});
    pWinText->Move(100, 100);
    pWinText->Resize(100, 100);
    EXPECT_EQ(CellsOf(pText, 0), std::make_pair(2, 1));
    EXPECT_EQ(CellsOf(pText, 1), std::make_pair(1, 2));
    SetDefault("Panel", "Offset", 0);
}

TEST_F(WinKindsTest, TerminalTextsShowColoursAttributesAndPlaceholders)
{
    JnPanel* pScreen = Layout("Product Screen", pk_TYPE_Panel, 4);
    ASSERT_NE(pScreen, nullptr);
    struct Colour {
        LONG lColour;
        int fHigh;
        int fReverse;
        int fMonochrome;
        const char* pszPrefix;
    };
    // The rows fix an order of precedence. Reverse gives black whatever else is set, monochrome
    // then gives green for any colour even with high, and after that the colour counts, with high
    // turning colour 1 from green to white. The number 9, beyond the listed colours, falls back to
    // green.
    const Colour colours[] = {
        {0, 0, 0, 0, "[0,0,255]"},     {1, 0, 0, 0, "[0,255,0]"},   {1, 1, 0, 0, "[255,255,255]"},
        {2, 0, 0, 0, "[255,0,255]"},   {3, 0, 0, 0, "[255,0,0]"},   {4, 0, 0, 0, "[0,255,255]"},
        {5, 0, 0, 0, "[255,255,255]"}, {6, 0, 0, 0, "[255,255,0]"}, {9, 0, 0, 0, "[0,255,0]"},
        {3, 0, 0, 1, "[0,255,0]"},     {1, 1, 0, 1, "[0,255,0]"},   {3, 0, 1, 0, "[0,0,0]"},
        {0, 1, 1, 1, "[0,0,0]"},
    };
    for (const Colour& c : colours) {
        SCOPED_TRACE(std::to_string(c.lColour) + (c.fHigh ? " high" : "") + (c.fReverse ? " reverse" : "") +
                     (c.fMonochrome ? " monochrome" : ""));
        JnPnlElem* p = Add(pScreen, 5);
        ASSERT_TRUE(p->fSetPropertyValue(227, c.lColour));
        Attributes(p, c.fReverse, c.fHigh);
        EXPECT_EQ(NptColourPrefix(p, c.fMonochrome), c.pszPrefix);
    }

    // A data control shows a placeholder for each of its 95 (or its width), at most 200.
    JnPnlElem* pRegion = Add(pScreen, 3, "Products");
    Cells(pRegion, 0, 1, 1);
    JnPnlElem* pField = Add(pRegion, 23, "Code");
    Cells(pField, 0, 2, 2);
    struct Placeholder {
        LONG lLength;
        int iWidth;
        std::string strShown;
    };
    // The longer of length and width decides, and 200 is the cap. Length 10 with width 3 shows 10,
    // length 2 with width 5 shows 5, and length 300 stops at 200.
    const Placeholder placeholders[] = {{10, 3, std::string(10, 'X')},
                                        {7, 7, std::string(7, 'X')},
                                        {300, 3, std::string(200, 'X')},
                                        {2, 5, std::string(5, 'X')}};
    std::vector<JnPnlElem*> edits;
    for (const Placeholder& c : placeholders) {
        JnPnlElem* pEdit = Add(pField, 19);
        ASSERT_TRUE(pEdit->fSetPropertyValue(95, c.lLength));
        Cells(pEdit, 0, 10, 2);
        Cells(pEdit, 1, c.iWidth, 1);
        edits.push_back(pEdit);
    }
    JnPnlElem* pLabel = Add(pRegion, 39, "Heading");
    pLabel->fSetPropertyValue(5, "Products");
    Cells(pLabel, 0, 2, 1);
    MakeView(pScreen);
    for (size_t i = 0; i < edits.size(); ++i) {
        SCOPED_TRACE(i);
        auto* pWin = dynamic_cast<JnNptWinPnlElem*>(WinElem(edits[i]));
        ASSERT_NE(pWin, nullptr);
        // No colour was set on these controls, so the green prefix is what an element shows
        // without one.
        EXPECT_EQ(pWin->strTerminalText(), "[0,255,0]" + placeholders[i].strShown);
    }
    auto* pWinLabel = dynamic_cast<JnNptWinPnlElem*>(WinElem(pLabel));
    ASSERT_NE(pWinLabel, nullptr);
    // The literal stands for a single backslash, which sits between the colour prefix and the
    // label's text. The data controls above have none.
    EXPECT_EQ(pWinLabel->strTerminalText(), "[0,255,0]\\Products");
    ASSERT_NE(pWinLabel->GetHwnd(), nullptr);
    // Terminal elements cannot grow at the top; a field not at all.
    EXPECT_FALSE(pWinLabel->fCanResize(JnWinPnlElem::H_TOP));
    EXPECT_TRUE(pWinLabel->fCanResize(JnWinPnlElem::H_RIGHT));
    EXPECT_FALSE(WinElem(pField)->fCanResize(JnWinPnlElem::H_RIGHT));
}

TEST_F(WinKindsTest, LeadersRunFromTheLabelToItsDataControl)
{
    struct Case {
        int iStyle;
        int iCount;
        LONG lUsage;
        const char* pszText;
    };
    // In style 0 the points stand on every second cell counted from the right end, and the first
    // cell stays blank, so 11 cells begin with two blanks and 8 cells with one. Usage 1 ends the
    // leader with a colon and usage 0 with a point. Style 2 fills each cell and ignores the usage.
    const Case cases[] = {
        {0, 11, 1, "  . . . . :"},
        {0, 8, 1, " . . . :"},
        {0, 11, 0, "  . . . . ."},
        {2, 11, 1, "..........."},
        {0, 0, 1, ""},
        {1, 11, 1, ""},
        {3, 11, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.iStyle) + " " + std::to_string(c.iCount));
        EXPECT_EQ(JnNptWinPnlElem::LeaderText(c.iStyle, c.iCount, c.lUsage), c.pszText);
    }

    JnPanel* pScreen = Layout("Product Screen", pk_TYPE_Panel, 4);
    ASSERT_NE(pScreen, nullptr);
    pScreen->SetCellSize({8, 16});
    ASSERT_TRUE(pScreen->fSetPropertyValue(226, static_cast<LONG>(0)));
    // A label at column 2 of width 6, its data control at column 20 (or 9) on the same row.
    struct Layout1 {
        int iTarget;
        const char* pszLeader;
    };
    // The label covers columns 2 to 7, so the leader starts at 8 and leaves one blank cell before
    // the data control. For a target of 20 that is 20 - 8 - 1 = 11 cells, and for 9 it is 0, which
    // gives no leader.
    for (const Layout1& c : {Layout1{20, "  . . . . :"}, Layout1{9, ""}}) {
        SCOPED_TRACE(c.iTarget);
        JnPnlElem* pRegion = Add(pScreen, 3, "Products");
        JnPnlElem* pField = Add(pRegion, 23, "Code");
        JnPnlElem* pLabel = Add(pField, 39);
        pLabel->fSetPropertyValue(5, "Code");
        Cells(pLabel, 0, 2, 3);
        Cells(pLabel, 1, 6, 1);
        JnPnlElem* pEdit = Add(pField, 19);
        Cells(pEdit, 0, c.iTarget, 3);
        Cells(pEdit, 1, 5, 1);
        MakeView(pScreen);
        auto* pWin = dynamic_cast<JnNptWinPnlElem*>(WinElem(pField));
        ASSERT_NE(pWin, nullptr);
        pWin->Update();
        EXPECT_EQ(pWin->rkGetLeaderText(), c.pszLeader);
        if (*c.pszLeader) {
            const Point abs = pWin->GetPosition();
            // The box is given in canvas pixels: it starts 8 cells right of the field's position,
            // is 11 cells wide and covers the one row from 3 to 4.
            EXPECT_EQ(pWin->rkGetLeaderBox(),
                      Rectangle(abs.x() + 8 * 8, abs.y() + 3 * 16, abs.x() + 8 * 8 + 11 * 8, abs.y() + 4 * 16));
        }
        pRegion->fSetPropertyValue(7, static_cast<LONG>(0));
    }
}

TEST_F(WinKindsTest, ReportBandsTextsAndFields)
{
    struct Break {
        const char* pszIn;
        const char* pszOut;
    };
    // A caret becomes a line break, and a backslash before it keeps the caret as a character while
    // the backslash itself disappears. A caret at the very start gives an empty first line.
    for (const Break& c : {Break{"Order^Total", "Order\r\nTotal"}, Break{"Order\\^Total", "Order^Total"},
                           Break{"^Total", "\r\nTotal"}, Break{"Plain", "Plain"}}) {
        SCOPED_TRACE(c.pszIn);
        EXPECT_EQ(JnWinRptText::BreakLines(c.pszIn), c.pszOut);
    }
    // The counterpart of BreakLines: a caret escaped here comes out of BreakLines as a plain caret
    // again instead of breaking the line.
    EXPECT_EQ(JnNptWinRptText::EscapeCarets("A^B"), "A\\^B");
    EXPECT_EQ(JnWinRptRegion::BandTitle(0), "Header   ");
    EXPECT_EQ(JnWinRptRegion::BandTitle(1), "Footer   ");
    EXPECT_EQ(JnWinRptRegion::BandTitle(2), "Detail   ");
    EXPECT_EQ(JnWinRptRegion::BandTitle(3), "");

    JnPanel* pReport = Layout("Order Report", pk_TYPE_Report);
    ASSERT_NE(pReport, nullptr);
    JnPnlElem* pBand = Add(pReport, 3, "Detail");
    int iHeight = 80;
    // Converts the 80 pixels in place, so iHeight holds layout units from here on. The hit tests
    // below rely on the band being high enough for a point 30 pixels down to lie clear of both
    // edges.
    YPixelsToUnits(pBand, iHeight);
    ASSERT_TRUE(pBand->fSetPropertyValue(73, static_cast<LONG>(iHeight)));
    ASSERT_TRUE(pBand->fSetPropertyValue(84, static_cast<LONG>(2)));
    JnPnlElem* pText = Add(pBand, 39, "Caption");
    ASSERT_TRUE(pText->fSetPropertyValue(5, "Order^Total"));
    Pixels(pText, 0, 20, 10);
    Pixels(pText, 1, 120, 40);
    MakeView(pReport);
    auto* pWinBand = dynamic_cast<JnWinRptRegion*>(WinElem(pBand));
    ASSERT_NE(pWinBand, nullptr);
    auto* pCtrl = dynamic_cast<JnWCORptRegion*>(pWinBand->pkGetControl());
    ASSERT_NE(pCtrl, nullptr);
    // The control's title has one blank more than BandTitle(2) returns, so the two strings cannot
    // be compared directly.
    EXPECT_EQ(pCtrl->rkGetTitle(), "Detail    ");
    // The band spans the canvas.
    EXPECT_EQ(pWinBand->GetHwnd()->width(), Canvas()->width());
    // Only its bottom edge moves: the top handle is found but refused.
    const Rectangle r = pWinBand->GetRect();
    // Finding a handle and permitting its use are separate questions. Two pixels inside the top
    // edge counts as the top handle here, and refusing it is left to fCanResize.
    EXPECT_EQ(pWinBand->iHitHandle(10, r.Top() + 2), JnWinPnlElem::H_TOP);
    EXPECT_EQ(pWinBand->iHitHandle(10, r.Bottom() - 2), JnWinPnlElem::H_BOTTOM);
    EXPECT_EQ(pWinBand->iHitHandle(10, r.Top() + 30), JnWinPnlElem::H_NONE);
    EXPECT_FALSE(pWinBand->fCanResize(JnWinPnlElem::H_TOP));
    EXPECT_TRUE(pWinBand->fCanResize(JnWinPnlElem::H_BOTTOM));
    EXPECT_FALSE(pWinBand->fCanMove());
    EXPECT_FALSE(pWinBand->fCanResizeTo(0, 50, 600, 50));
    // A text with "^" shows two lines.
    JnWinPnlElem* pWinText = WinElem(pText);
    ASSERT_NE(pWinText, nullptr);
    auto* pEdit = qobject_cast<QPlainTextEdit*>(pWinText->GetHwnd());
    ASSERT_NE(pEdit, nullptr);
    // Qt returns the text with a bare line feed between lines, whatever line break went in, so
    // splitting on that character counts the lines.
    EXPECT_EQ(pEdit->toPlainText().split('\n').size(), 2);
    // Without a font of its own it shows in the font the report device measured it in.
    EXPECT_EQ(pEdit->font(), Font().ToQt());
}

TEST_F(WinKindsTest, TerminalReportElementsMoveByWholeCells)
{
    JnPanel* pReport = Layout("Order Printout", pk_TYPE_Report, 4);
    ASSERT_NE(pReport, nullptr);
    pReport->SetCellSize({8, 16});
    JnPnlElem* pBand = Add(pReport, 3, "Detail");
    // On a terminal report the band's height is kept in rows, so 4 is stored without conversion
    // and appears as 4 * 16 = 64 pixels.
    ASSERT_TRUE(pBand->fSetPropertyValue(73, static_cast<LONG>(4)));
    JnPnlElem* pField = Add(pBand, 23, "Total");
    Cells(pField, 0, 10, 1);
    MakeView(pReport);
    JnWinPnlElem* pWinBand = WinElem(pBand);
    JnWinPnlElem* pWinField = WinElem(pField);
    ASSERT_TRUE(pWinBand && pWinField);
    Dimension size;
    pWinBand->GetSize(&size);
    EXPECT_EQ(size, Dimension(Canvas()->width(), 4 * 16));
    // The band follows the canvas's width.
    m_pCanvas->ChangeSize(Dimension(900, 480));
    QApplication::processEvents();
    // The new canvas width has to be in place first, which is why the events are processed before
    // the band is told to measure itself again.
    pWinBand->RefreshSize();
    pWinBand->GetSize(&size);
    EXPECT_EQ(size.Width(), Canvas()->width());
    // Dragged 3 pixels down, the field moves one whole row.
    const Point pos = pWinField->GetPosition();
    EXPECT_EQ(pos, Point(80, 16));
    // The target of 19 pixels still lies within row 1, as 19 / 16 rounds down to 1. Plain division
    // would therefore put the field back where it was, so a small shift must count as one full
    // cell in its direction.
    pWinField->Move(pos.x(), pos.y() + 3);
    EXPECT_EQ(CellsOf(pField, 0), std::make_pair(10, 2));
    // The position is read again because the field has snapped to row 2 by now. Passing the same y
    // back leaves the row alone, and the 2 pixels across become one column, from 10 to 11.
    pWinField->Move(pWinField->GetPosition().x() + 2, pWinField->GetPosition().y());
    EXPECT_EQ(CellsOf(pField, 0), std::make_pair(11, 2));
}

TEST_F(WinKindsTest, TheTerminalFontFitsTheHostToItsCells)
{
    char szFace[64];
    JnPnlDevice::ResetPanelDevices();
    // A child of the canvas, created on the stack. It is destroyed at the end of the test, before
    // TearDown deletes its parent, so it is not deleted twice.
    QWidget host(Canvas());
    host.show();
    struct Case {
        int iColumns;
        int iRows;
    };
    for (const Case& c : {Case{80, 24}, Case{132, 27}}) {
        SCOPED_TRACE(c.iColumns);
        NptFontConstraint constraint(&host, c.iColumns, c.iRows);
        EXPECT_EQ(constraint.rkGetFace(), "Courier New");
        // The face read is written back.
        EXPECT_STREQ(GetDefault("Panel", "NPT Font", "", szFace), "Courier New");
        LOGFONT lf;
        const QPoint origin = Canvas()->mapToGlobal(QPoint(0, 0));
        // The area is given in screen coordinates and is 640 pixels wide, from 20 to 660. The
        // division drops the remainder: 640 / 80 = 8 and 640 / 132 = 4 for the width, 480 / 24 =
        // 20 and 480 / 27 = 17 for the height.
        constraint.FitFont(&lf, origin.x() + 20, origin.y() + 20, origin.x() + 660, 0, 1, nullptr);
        ASSERT_GT(constraint.iGetCellWidth(), 0);
        ASSERT_GT(constraint.iGetCellHeight(), 0);
        EXPECT_EQ(lf.lfWidth, 640 / c.iColumns);
        EXPECT_EQ(lf.lfHeight, 480 / c.iRows);
        // The client holds exactly the cells, inside a border of one pixel; the face is
        // narrowed to the width asked for, so the columns stay within the area.
        EXPECT_EQ(host.geometry(), QRect(20, 20, constraint.iGetCellWidth() * c.iColumns + 2,
                                         constraint.iGetCellHeight() * c.iRows + 2));
        EXPECT_LE(constraint.iGetCellWidth(), lf.lfWidth);
        EXPECT_GE(constraint.iGetCellWidth(), lf.lfWidth - 1);
        // The frame the host draws, when given, takes the place of the style's.
        constraint.SetFrame(10, 30);
        constraint.FitFont(&lf, origin.x() + 20, origin.y() + 20, origin.x() + 660, 0, 1, nullptr);
        EXPECT_EQ(host.size(),
                  QSize(constraint.iGetCellWidth() * c.iColumns + 10, constraint.iGetCellHeight() * c.iRows + 30));
    }
    // With a caption and a sizing frame, and scroll bars.
    NptFontConstraint framed(&host, 80, 24);
    framed.SetWindowStyle(0x00C00000 | 0x00040000);
    LOGFONT lf;
    int iScroll = 1;
    // The negative start is not used as it stands; the host ends up at 10, 10. Both directions
    // grow by 16 + 8, and the height by a further 18 because a caption takes room in that
    // direction alone.
    framed.FitFont(&lf, -5, -5, 635, 0, 0, &iScroll);
    EXPECT_EQ(host.pos(), QPoint(10, 10));
    EXPECT_EQ(host.size(), QSize(framed.iGetCellWidth() * 80 + 16 + 8, framed.iGetCellHeight() * 24 + 16 + 8 + 18));
    // No rows: nothing is fitted.
    NptFontConstraint empty(&host, 80, 0);
    // Zero rows would mean dividing by zero. The structure was last filled by the fit above, so a
    // width of 0 shows that this call clears it instead of leaving old numbers behind.
    empty.FitFont(&lf, 0, 0, 640, 0, 0, nullptr);
    EXPECT_EQ(lf.lfWidth, 0);

    // A report of 80 columns fits its width.
    RptFontConstraint report(&host, 80);
    const QPoint origin = Canvas()->mapToGlobal(QPoint(0, 0));
    // A report has a number of columns but no rows to fit. The width is 640 / 80 = 8, the font
    // height stays 0, and the host takes a fixed height instead of one worked out from cells.
    report.FitFont(&lf, origin.x(), origin.y(), origin.x() + 640, 0, 0, nullptr);
    EXPECT_EQ(lf.lfWidth, 8);
    EXPECT_EQ(lf.lfHeight, 0);
    EXPECT_EQ(host.width(), report.iGetCellWidth() * 80 + 2);
    EXPECT_LE(report.iGetCellWidth() * 80, 640);
    EXPECT_EQ(host.height(), RptFontConstraint::kReportHeight);
}

TEST_F(WinKindsTest, PictureOfTheCustomerPanelsWindowElements)
{
    // The sample's "Customer Panel" made one element at a time: its region with the customer's
    // two fields and the OK and Cancel buttons, and a list control of orders below.
    JnPanel* pPanel = Layout("Customer Panel", pk_TYPE_Panel);
    ASSERT_NE(pPanel, nullptr);
    JnPnlElem* pRegion = Add(pPanel, 3, "Customer");
    // The grid test stores 1 here and gets columns. With 2 the fields become child window elements
    // of the region, which the checks on parent and children below depend on.
    ASSERT_TRUE(pRegion->fSetPropertyValue(45, static_cast<LONG>(2)));
    Pixels(pRegion, 0, 20, 20);
    Pixels(pRegion, 1, 360, 150);
    std::vector<JnPnlElem*> fields;
    std::vector<JnPnlElem*> edits;
    // Positions are relative to the parent. The fields stand at 16 and 56, and the buttons at 110
    // end at 136, inside the region's height of 150. The list at 200 starts below the region,
    // which ends at 20 + 150 = 170.
    int y = 16;
    for (const char* pszName : {"Customer Number", "Customer Name"}) {
        JnPnlElem* pField = Add(pRegion, 23, pszName);
        Pixels(pField, 0, 16, y);
        JnPnlElem* pLabel = Add(pField, 39);
        ASSERT_TRUE(pLabel->fSetPropertyValue(5, pszName));
        Pixels(pLabel, 0, 0, 0);
        Pixels(pLabel, 1, 120, 22);
        JnPnlElem* pEdit = Add(pField, 19);
        Pixels(pEdit, 0, 130, 0);
        Pixels(pEdit, 1, 180, 22);
        fields.push_back(pField);
        edits.push_back(pEdit);
        y += 40;
    }
    int x = 16;
    for (const char* pszName : {"OK", "Cancel"}) {
        JnPnlElem* pButton = Add(pRegion, 5, pszName);
        ASSERT_TRUE(pButton->fSetPropertyValue(5, pszName));
        Pixels(pButton, 0, x, 110);
        Pixels(pButton, 1, 90, 26);
        x += 110;
    }
    JnPnlElem* pList = Add(pPanel, 37, "Orders");
    ASSERT_TRUE(pList->fSetPropertyValue(61, static_cast<LONG>(0)));
    Pixels(pList, 0, 20, 200);
    Pixels(pList, 1, 360, 90);
    for (const char* pszItem : {"Order 1001", "Order 1002"}) ASSERT_TRUE(Add(pList, 38)->fSetPropertyValue(5, pszItem));
    MakeView(pPanel);
    auto* pWinRegion = dynamic_cast<JnWinPERegion*>(WinElem(pRegion));
    ASSERT_NE(pWinRegion, nullptr);
    JnWinPnlElem* pWinField = WinElem(fields[0]);
    ASSERT_NE(pWinField, nullptr);
    EXPECT_EQ(pWinField->pkGetParent(), pWinRegion);
    // The field's data control, selected.
    ASSERT_EQ(pWinField->rkGetChildren().size(), 2u);
    // From here on the variable refers to the window element of the field's data control, two
    // levels below the region, so showing the marker has to work through more than the direct
    // parent.
    pWinField = WinElem(edits[0]);
    ASSERT_NE(pWinField, nullptr);
    ASSERT_NE(pWinField->pkGetControl(), nullptr);
    // "Show Regions" is off: selecting in the field shows its region's marker and the tracker.
    ASSERT_NE(pWinRegion->pkGetMarker(), nullptr);
    EXPECT_FALSE(pWinRegion->pkGetMarker()->fIsVisible());
    m_pView->SelectOnly(pWinField);
    EXPECT_TRUE(pWinRegion->pkGetMarker()->fIsVisible());
    ASSERT_NE(pWinField->pkGetControl()->pkGetTrackerWindow(), nullptr);
    EXPECT_TRUE(pWinField->pkGetControl()->pkGetTrackerWindow()->isVisible());
    QApplication::processEvents();
    // Taken while the control is selected, so that the marker and the tracker appear in the
    // picture. The pixels are not compared; the test just checks that the file could be saved.
    const QImage shot = Canvas()->grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString(TarnPictureDir() + "/window-elements-made.png")));
    m_pView->SelectOnly(nullptr);
    EXPECT_FALSE(pWinRegion->pkGetMarker()->fIsVisible());
}
