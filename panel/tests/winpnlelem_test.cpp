// The designer's window elements on their least view: hits and handles, the edits they make
// of positions and sizes, the stacking orders, the children kept in step with the elements,
// and the z-order manager of their control windows.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/layout/rylayoutprops.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnlelem.h"
#include "panel/win/jnwinutils.h"

#include "platform/rysysutil/ryzordermngr.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnpnlobj.h"
#include "testsupport/model_fixture.h"
#include "testsupport/testapp.h"

#include "platform/rygui/rydraw.h"
#include "platform/rygui/ryframe.h"
#include "testsupport/scriptedui.h"

#include <QApplication>

#include <QFontMetrics>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstring>

#include <memory>
#include <string>
#include <vector>

namespace {
// Tests the designer's window elements against the panel elements they show, with no canvas behind
// the view. The fixture builds a panel, wraps it in a view and keeps pointers to both sides, so a
// test can compare stored properties, converted to pixels, with rectangles on the canvas. Changes
// made in the panel reach the window elements through SyncChildren or Refresh, while Move, Resize
// and SetRect write back to the panel as edits that can be undone. The tests after the fixture's
// own cover the geometry and font helpers and the z-order manager.
class WinPnlElemTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        StoreModelTest::SetUp();
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        cb().createDataAccessor = [](JnObj* pObj) { return new JnPnlLargePropertyDataAccessor(pObj); };
    }
    void TearDown() override
    {
        // The view goes first because it was built on a panel that the next line deletes.
        m_pView.reset();
        for (JnPnlObj* p : m_objects) p->DeleteDataInstance(1);
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    JnPanel* Panel(const char* pszName, JnObjType* pType)
    {
        auto* pObj = dynamic_cast<JnPnlObj*>(NewObj(pszName, pType));
        if (!pObj) return nullptr;
        // Recorded before the data instance is made, so TearDown covers this object whatever the
        // test does next.
        m_objects.push_back(pObj);
        JnPanel* pPanel = pObj->pkCreateDataInstance(0, PLM_BASE);
        if (pPanel) pPanel->SetCurrentFilter(nullptr);
        return pPanel;
    }
    // An element at a place and size given in pixels.
    static JnPnlElem* Add(JnPnlElem* pParent, PElemType eType, const char* pszName, int x, int y, int cx, int cy)
    {
        JnPanel* pPanel = pParent->pkGetPanel();
        JnPnlElem* p = pPanel->pkCreateElement(eType);
        p->SetName(pszName);
        pParent->fAddPanelElement(p);
        SetPixels(p, 0, x, y);
        // A size of 0 by 0 leaves the size property untouched. MakeRegionWithButton relies on this
        // to set the region's kind before its size.
        if (cx || cy) SetPixels(p, 1, cx, cy);
        return p;
    }
    // False when the element refuses the value (a report's region keeps its place).
    static bool SetPixels(JnPnlElem* p, int iPropId, int a, int b)
    {
        // JnSvSize is used through a JnSvPoint pointer, so one path fills, converts and stores
        // both kinds of pair.
        std::unique_ptr<JnSvPoint> pValue(iPropId == 1 ? new JnSvSize : new JnSvPoint);
        pValue->SetPair(a, b);
        p->pkGetPanel()->ConvertUnits(p, 0, pValue.get());
        return p->fSetPropertyValue(iPropId, pValue.get(), nullptr) != 0;
    }
    static JnDevPair Pixels(JnPnlElem* p, int iPropId)
    {
        std::unique_ptr<JnStoreValue> pValue = p->ReadValue(iPropId);
        auto* pPair = dynamic_cast<JnSvPoint*>(pValue.get());
        // A property that holds no pair reads as (-1, -1), which matches none of the places or
        // sizes the tests expect.
        if (!pPair) return {-1, -1};
        // Direction 1 converts the stored units to pixels, the reverse of the 0 in SetPixels.
        p->pkGetPanel()->ConvertUnits(p, 1, pPair);
        return {static_cast<int>(pPair->GetPair().a), static_cast<int>(pPair->GetPair().b)};
    }
    static LONG Number(JnPnlElem* p, int iPropId)
    {
        std::unique_ptr<JnStoreValue> pValue = p->ReadValue(iPropId);
        // A property without a value reads as -1, so a test that accepts unset as well as zero has
        // to compare with "at most 0".
        return pValue ? pValue->lGetValue() : -1;
    }
    // A panel with a region of kind 2 at (10, 20), 200 by 100, holding a push button at (10, 10), 50 by
    // 20; the view's window elements made. (A subfile region would show its fields as grid
    // columns, without child window elements.)
    void MakeRegionWithButton(JnObjType* pType = pk_TYPE_Panel)
    {
        m_pPanel = Panel("Customer Panel", pType);
        ASSERT_NE(m_pPanel, nullptr);
        m_pRegion = Add(m_pPanel, 3, "Customer", 10, 20, 0, 0);
        ASSERT_TRUE(m_pRegion->fSetPropertyValue(45, static_cast<LONG>(2)));
        ASSERT_TRUE(SetPixels(m_pRegion, 1, 200, 100));
        m_pButton = Add(m_pRegion, 5, "OK", 10, 10, 50, 20);
        m_pView = std::make_unique<JnWinPanel>(m_pPanel, nullptr, &m_editor);
        m_pView->CreateWinElements();
        // The view lists just the outermost elements; the button is reached through the region's
        // children.
        ASSERT_EQ(m_pView->rkGetWinElements().size(), 1u);
        m_pWinRegion = m_pView->rkGetWinElements()[0];
        ASSERT_EQ(m_pWinRegion->iGetChildCount(), 1);
        m_pWinButton = m_pWinRegion->rkGetChildren()[0];
    }

    std::vector<JnPnlObj*> m_objects;
    JnWinDevEdit m_editor;
    std::unique_ptr<JnWinPanel> m_pView;
    JnPanel* m_pPanel = nullptr;
    JnPnlElem* m_pRegion = nullptr;
    JnPnlElem* m_pButton = nullptr;
    JnWinPnlElem* m_pWinRegion = nullptr;
    JnWinPnlElem* m_pWinButton = nullptr;
};
} // namespace

TEST_F(WinPnlElemTest, PlacesComeFromTheElementsInPixels)
{
    MakeRegionWithButton();
    // A Rectangle holds edges, not a size: 10 + 200 = 210 and 20 + 100 = 120.
    EXPECT_EQ(m_pWinRegion->GetRect(), Rectangle(10, 20, 210, 120));
    // The offset counts from the region and the rectangle from the canvas, so the button's left
    // edge is 10 + 10 = 20 and its top 20 + 10 = 30.
    EXPECT_EQ(m_pWinButton->GetOffset(), Point(10, 10));
    EXPECT_EQ(m_pWinButton->GetRect(), Rectangle(20, 30, 70, 50));
    EXPECT_EQ(m_pWinButton->pkGetParent(), m_pWinRegion);
    EXPECT_FALSE(m_pWinRegion->fChanged());
    EXPECT_TRUE(m_pWinRegion->fHasControl());
    EXPECT_EQ(m_pWinRegion->pkFindById(m_pButton), m_pWinButton);
}

TEST_F(WinPnlElemTest, HitsAboveAndBesideAnElement)
{
    MakeRegionWithButton();
    // The field runs from (20, 30) to (70, 50).
    struct Case {
        // fPtIn is the expected result of fPtInRect, which allows 3 pixels above and below; fHit
        // is that of fHitTest, which allows 5 all round. Left and top edges count as inside, right
        // and bottom edges do not: x = 15 still hits, while x = 75, which is 70 + 5, does not.
        int x, y, fPtIn, fHit;
    } cases[] = {
        {30, 27, 1, 1},                                 // 3 above the top
        {30, 26, 0, 1},                                 // 4 above: only the hit rectangle's 5 pixels
        {30, 25, 0, 1}, {30, 24, 0, 0}, {19, 35, 0, 1}, // the sides have no tolerance
        {15, 35, 0, 1}, {14, 35, 0, 0}, {69, 52, 1, 1}, {69, 53, 0, 1}, {75, 40, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_pWinButton->fPtInRect(c.x, c.y), c.fPtIn) << c.x << "," << c.y;
        EXPECT_EQ(m_pWinButton->fHitTest(c.x, c.y), c.fHit) << c.x << "," << c.y;
    }
}

TEST_F(WinPnlElemTest, AClickOnAFieldHitsItsRegionUntilTheFieldIsSelected)
{
    MakeRegionWithButton();
    // With 0 as the last argument a press on the button answers its region; with 1 it goes
    // straight to the button. Selecting the button makes the first form answer it too.
    EXPECT_EQ(m_pView->pkHitTest(30, 40, 0), m_pWinRegion);
    EXPECT_EQ(m_pView->pkHitTest(30, 40, 1), m_pWinButton);
    m_pView->SelectOnly(m_pWinButton);
    EXPECT_EQ(m_pView->pkHitTest(30, 40, 0), m_pWinButton);
    EXPECT_EQ(m_pWinRegion->iGetSelectedCount(), 1);
    // With 1 a selected child counts for the region; with 0 just the region's own selection does.
    EXPECT_TRUE(m_pWinRegion->fIsSelected(1));
    EXPECT_FALSE(m_pWinRegion->fIsSelected(0));
    EXPECT_TRUE(m_pWinButton->fIsAncestorSelected() == 0);
    EXPECT_EQ(m_pWinButton->pkGetAncestorOfType(3), m_pWinRegion);
    m_pView->SelectOnly(nullptr);
    EXPECT_EQ(m_pWinRegion->iGetSelectedCount(), 0);
    EXPECT_EQ(m_pView->pkHitTest(30, 40, 0), m_pWinRegion);
    EXPECT_EQ(m_pView->pkHitTest(500, 500, 0), nullptr);
}

TEST_F(WinPnlElemTest, APressHitsTheTopElementsWhereTheyAreNow)
{
    m_pPanel = Panel("Order Panel", pk_TYPE_Panel);
    ASSERT_NE(m_pPanel, nullptr);
    // B runs over a cell's edge at 64 and holds C, smaller and hit first; D stands far off.
    Add(m_pPanel, 5, "A", 0, 0, 40, 20);
    // B covers (50, 50) to (90, 70) and C covers (60, 55) to (80, 65). With 5 pixels added, C's
    // box ends at (85, 70) and B's at (95, 75), which is why a press at (92, 72) finds B alone.
    Add(m_pPanel, 5, "B", 50, 50, 40, 20);
    Add(m_pPanel, 5, "C", 60, 55, 20, 10);
    JnPnlElem* pD = Add(m_pPanel, 5, "D", 600, 400, 30, 30);
    m_pView = std::make_unique<JnWinPanel>(m_pPanel, nullptr, &m_editor);
    m_pView->CreateWinElements();
    ASSERT_EQ(m_pView->rkGetWinElements().size(), 4u);
    auto hit = [this](int x, int y) {
        JnWinPnlElem* p = m_pView->pkHitTest(x, y, 0);
        return p ? std::string(p->pkGetElement()->rkGetName().c_str()) : std::string("-");
    };
    // Looks the element up by name in the view's current list on each call, since the steps add
    // and remove window elements.
    auto win = [this](const char* pszName) -> JnWinPnlElem* {
        for (JnWinPnlElem* p : m_pView->rkGetWinElements())
            if (std::strcmp(p->pkGetElement()->rkGetName().c_str(), pszName) == 0) return p;
        return nullptr;
    };
    struct Case {
        const char* pszStep;
        int x, y;
        const char* pszHit;
    };
    // Each step changes the layout, then its points are pressed; the hit boxes reach 5 pixels
    // beyond each element.
    const Case cases[] = {
        {"opened", 10, 10, "A"},   {"opened", -4, -4, "A"},   {"opened", 52, 52, "B"},   {"opened", 70, 60, "C"},
        {"opened", 92, 72, "B"},   {"opened", 610, 410, "D"}, {"opened", 300, 300, "-"}, {"moved", 610, 410, "-"},
        {"moved", 110, 110, "D"},  {"undone", 110, 110, "-"}, {"undone", 610, 410, "D"}, {"resized", 150, 10, "A"},
        {"resized", 250, 10, "-"}, {"deleted", 92, 72, "-"},  {"deleted", 70, 60, "C"},  {"added", 310, 310, "E"},
        {"added", 610, 410, "D"},
    };
    std::string strStep;
    for (const Case& c : cases) {
        // A step's change runs once, at its first case; the other cases with the same name press
        // the same layout. "opened" matches no branch and leaves the panel as it was built.
        if (strStep != c.pszStep) {
            strStep = c.pszStep;
            if (strStep == "moved") {
                // Empties the list first, so that the single fUndo of the next step takes back
                // this move and nothing else.
                m_pPanel->ClearUndoList();
                win("D")->Move(100, 100);
            } else if (strStep == "undone") {
                ASSERT_TRUE(m_pPanel->fUndo());
                // Undo restores the stored property; the refresh brings the window element, and
                // with it the hit test, back to the old place.
                m_pView->Refresh();
                ASSERT_EQ(Pixels(pD, 0), (JnDevPair{600, 400}));
            } else if (strStep == "resized") {
                win("A")->Resize(200, 20);
            } else if (strStep == "deleted") {
                m_pView->DeleteWinElement(win("B"));
            } else if (strStep == "added") {
                // The element joins the panel first, and the view is then told to make a window
                // element for it.
                ASSERT_NE(m_pView->pkAddWinElement(Add(m_pPanel, 5, "E", 300, 300, 30, 30), nullptr), nullptr);
            }
        }
        EXPECT_EQ(hit(c.x, c.y), c.pszHit) << c.pszStep << " at " << c.x << "," << c.y;
    }
}

TEST_F(WinPnlElemTest, HandlesAndTheirAnchors)
{
    MakeRegionWithButton();
    // Handles of 5 pixels outside the field's rectangle (20, 30) to (70, 50).
    struct Case {
        // Corners are 5 top left, 6 top right, 7 bottom left and 8 bottom right; edge middles are
        // 1 top, 2 bottom, 3 left and 4 right. The point (17, 27) lies in the square from (15, 25)
        // to (20, 30), so it answers 5. Inside the button, or far from it, the answer is 0.
        int x, y, iHandle;
    } cases[] = {
        {17, 27, 5}, {72, 27, 6}, {17, 52, 7}, {72, 52, 8}, {44, 27, 1},
        {44, 52, 2}, {17, 39, 3}, {72, 39, 4}, {40, 40, 0}, {100, 100, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(m_pWinButton->iHitHandle(c.x, c.y), c.iHandle) << c.x << "," << c.y;
    // The anchor is the corner that stays put while a handle is dragged. Handle 5 at the top left
    // is held by the bottom right (70, 50), and handle 2 on the bottom edge by the top right (70,
    // 30). A number that is no handle gives (0, 0).
    struct Anchor {
        int iHandle;
        Point p;
    } anchors[] = {
        {5, Point(70, 50)}, {1, Point(70, 50)}, {3, Point(70, 50)}, {2, Point(70, 30)}, {7, Point(70, 30)},
        {4, Point(20, 50)}, {6, Point(20, 50)}, {8, Point(20, 30)}, {0, Point(0, 0)},   {9, Point(0, 0)},
    };
    for (const Anchor& a : anchors) EXPECT_EQ(m_pWinButton->GetAnchorPoint(a.iHandle), a.p) << a.iHandle;

    // A locked element shows no handles and cannot move.
    EXPECT_TRUE(m_pWinButton->fCanMove());
    // Property 154 set to 1 locks the element, and the window element reads it afresh: the point
    // that answered 5 above now answers 0 without a refresh.
    ASSERT_TRUE(m_pButton->fSetPropertyValue(154, static_cast<LONG>(1)));
    EXPECT_EQ(m_pWinButton->iHitHandle(17, 27), 0);
    EXPECT_FALSE(m_pWinButton->fCanMove());
}

TEST_F(WinPnlElemTest, APictureIsPlacedOnlyInsideTheOutermostElement)
{
    MakeRegionWithButton();
    JnPnlElem* pPicture = Add(m_pRegion, 101, "Logo", 100, 10, 40, 40);
    // The picture was added after the view had made its window elements, so the region has to
    // synchronise before pkFindById can find it.
    m_pWinRegion->SyncChildren();
    m_pWinRegion->CreateTree();
    JnWinPnlElem* pWin = m_pWinRegion->pkFindById(pPicture);
    ASSERT_NE(pWin, nullptr);
    // The region runs from (10, 20) to (210, 120); 3 pixels more at top and bottom.
    struct Case {
        int x, y, fPlace;
    } cases[] = {{10, 17, 1}, {10, 16, 0}, {209, 122, 1}, {210, 50, 0}, {9, 50, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(pWin->fCanPlaceAt(Point(c.x, c.y)), c.fPlace) << c.x << "," << c.y;
        // The rectangle reaches 500 pixels past the corner, far outside the region, yet gets the
        // same answer as the point: its top left corner alone decides.
        EXPECT_EQ(pWin->fCanPlaceRect(Rectangle(c.x, c.y, c.x + 500, c.y + 500)), c.fPlace) << c.x << "," << c.y;
    }
    // Other elements may go anywhere.
    EXPECT_TRUE(m_pWinButton->fCanPlaceAt(Point(500, 500)));
}

TEST_F(WinPnlElemTest, ChildElementsCountFromOne)
{
    MakeRegionWithButton();
    // This call returns the panel's element and counts from 1, unlike rkGetChildren, which lists
    // window elements from 0. Numbers outside the range, 0 included, give null.
    EXPECT_EQ(m_pWinRegion->pkGetChildElement(1), m_pButton);
    EXPECT_EQ(m_pWinRegion->pkGetChildElement(2), nullptr);
    EXPECT_EQ(m_pWinRegion->pkGetChildElement(0), nullptr);
}

TEST_F(WinPnlElemTest, MovesAndResizesAreUserEditsThatUndoTakesBack)
{
    MakeRegionWithButton();
    // Drops whatever building the panel may have recorded, so that an empty list below speaks for
    // the edits alone.
    m_pPanel->ClearUndoList();
    // At the current place and size nothing is recorded.
    m_pWinButton->Move(20, 30);
    m_pWinButton->Resize(50, 20);
    EXPECT_TRUE(m_pPanel->fIsUndoListEmpty());

    // Move takes canvas coordinates, while the element stores its place relative to the region: 40
    // - 10 = 30 and 60 - 20 = 40.
    m_pWinButton->Move(40, 60);
    EXPECT_EQ(Pixels(m_pButton, 0), (JnDevPair{30, 40}));
    EXPECT_EQ(m_pWinButton->GetRect(), Rectangle(40, 60, 90, 80));
    ASSERT_FALSE(m_pPanel->fIsUndoListEmpty());
    // The edit must close its own recording, or later changes would join the same undo step.
    EXPECT_FALSE(m_pPanel->fIsRecording());
    ASSERT_TRUE(m_pPanel->fUndo());
    EXPECT_EQ(Pixels(m_pButton, 0), (JnDevPair{10, 10}));
    EXPECT_TRUE(m_pPanel->fIsUndoListEmpty());
    m_pView->Refresh();
    // A refresh keeps the window elements of surviving elements, so the pointers held by the
    // fixture stay usable.
    ASSERT_EQ(m_pView->rkGetWinElements()[0], m_pWinRegion);
    EXPECT_EQ(m_pWinButton->GetRect(), Rectangle(20, 30, 70, 50));

    m_pWinButton->Resize(80, 24);
    EXPECT_EQ(Pixels(m_pButton, 1), (JnDevPair{80, 24}));
    EXPECT_EQ(m_pWinButton->GetRect(), Rectangle(20, 30, 100, 54));
    ASSERT_TRUE(m_pPanel->fUndo());
    EXPECT_EQ(Pixels(m_pButton, 1), (JnDevPair{50, 20}));
    m_pView->Refresh();

    // SetRect is one edit: a region's position, size and margin undone together.
    m_pWinRegion->SetRect(0, 20, 210, 100);
    EXPECT_EQ(Pixels(m_pRegion, 0), (JnDevPair{0, 20}));
    EXPECT_EQ(Pixels(m_pRegion, 1), (JnDevPair{210, 100}));
    // The left edge went from 10 to 0, and the 10 pixels gained become the left margin in property
    // 76. That is what keeps the button at (20, 30) although its region moved.
    EXPECT_EQ(Number(m_pRegion, 76), 10);
    EXPECT_EQ(m_pWinButton->GetRect(), Rectangle(20, 30, 70, 50));
    ASSERT_TRUE(m_pPanel->fUndo());
    EXPECT_TRUE(m_pPanel->fIsUndoListEmpty());
    EXPECT_EQ(Pixels(m_pRegion, 0), (JnDevPair{10, 20}));
    EXPECT_EQ(Pixels(m_pRegion, 1), (JnDevPair{200, 100}));
    // Undo may leave the margin at 0 or without a value, which Number reads as -1.
    EXPECT_LE(Number(m_pRegion, 76), 0);
}

TEST_F(WinPnlElemTest, SetRectKeepsAWindowsRegionsMarginsWithTheEdgesThatMove)
{
    MakeRegionWithButton();
    // The region runs from (10, 20) to (210, 120).
    struct Case {
        // Properties 76 to 79 are the left, right, top and bottom margins. Moving the top edge
        // from 20 to 16 gives property 78 the value 4. Taking 20 from the right starts at a margin
        // of 0 and leaves it at 0, not at -20.
        const char* pszWhat;
        int x, y, cx, cy;
        int iProp;
        LONG lExpected;
    } cases[] = {
        {"grows 10 to the left", 0, 20, 210, 100, 76, 10},      {"grows 10 to the right", 10, 20, 210, 100, 77, 10},
        {"grows 4 upwards", 10, 16, 200, 104, 78, 4},           {"grows 4 downwards", 10, 20, 200, 104, 79, 4},
        {"shrinks 20 from the right", 10, 20, 180, 100, 77, 0},
    };
    for (const Case& c : cases) {
        // Each case changes the same region, so margins, place and size are put back first, and
        // the refresh carries them to the window element before SetRect measures how far its edges
        // move.
        for (int i : {76, 77, 78, 79}) ASSERT_TRUE(m_pRegion->fSetPropertyValue(i, static_cast<LONG>(0)));
        SetPixels(m_pRegion, 0, 10, 20);
        SetPixels(m_pRegion, 1, 200, 100);
        m_pView->Refresh();
        ASSERT_EQ(m_pWinRegion->GetRect(), Rectangle(10, 20, 210, 120));
        m_pWinRegion->SetRect(c.x, c.y, c.cx, c.cy);
        EXPECT_EQ(Number(m_pRegion, c.iProp), c.lExpected) << c.pszWhat;
        EXPECT_EQ(m_pWinRegion->GetRect(), Rectangle(c.x, c.y, c.x + c.cx, c.y + c.cy)) << c.pszWhat;
        // The button keeps its place on the canvas: the margin grows or shrinks with the edge.
        EXPECT_EQ(m_pWinButton->GetPosition(), Point(20, 30)) << c.pszWhat;
    }
}

TEST_F(WinPnlElemTest, AnElementMovedAboveItsReportRegionStaysAtItsTop)
{
    MakeRegionWithButton(pk_TYPE_Report);
    ASSERT_EQ(m_pPanel->eGetDeviceType(), DT_REPORT);
    // The region's place is read, not assumed, because a report decides it: the pixels asked for
    // in MakeRegionWithButton need not hold here.
    const Point region = m_pWinRegion->GetPosition();
    // A target 15 pixels above the region would store y = -15; it is held at 0, while x keeps the
    // 30 asked for.
    m_pWinButton->Move(region.x() + 30, region.y() - 15);
    EXPECT_EQ(Pixels(m_pButton, 0).y, 0);
    EXPECT_EQ(Pixels(m_pButton, 0).x, 30);
    EXPECT_EQ(m_pWinButton->GetPosition(), Point(region.x() + 30, region.y()));
}

TEST_F(WinPnlElemTest, OnAReportAClickHitsTheElementInsideARegion)
{
    MakeRegionWithButton(pk_TYPE_Report);
    const Point at = m_pWinButton->GetPosition() + Point(5, 5);
    // The report order answers the hit child itself, where the panel order would answer the
    // region.
    EXPECT_EQ(m_pView->pkHitTest(at.x(), at.y(), 0), m_pWinButton);
    // The button ends 60 pixels across and 30 down inside the region, so a point at (150, 80)
    // meets the region alone.
    const Point inRegion = m_pWinRegion->GetPosition() + Point(150, 80);
    EXPECT_EQ(m_pView->pkHitTest(inRegion.x(), inRegion.y(), 0), m_pWinRegion);
    // A report region's hit rectangle reaches 16 pixels below it, then the 5 of every element.
    Rectangle hit;
    m_pWinRegion->GetHitRect(&hit);
    EXPECT_EQ(hit.Bottom(), m_pWinRegion->GetRect().Bottom() + 16 + 5);
    m_pView->SelectOnly(m_pWinButton);
    EXPECT_EQ(m_pView->pkHitTest(at.x(), at.y(), 0), m_pWinButton);
}

TEST_F(WinPnlElemTest, ChildrenFollowTheirElements)
{
    MakeRegionWithButton();
    JnPnlElem* pOther = Add(m_pRegion, 5, "City", 10, 40, 50, 20);
    m_pWinRegion->SyncChildren();
    ASSERT_EQ(m_pWinRegion->iGetChildCount(), 2);
    // Synchronising adds the missing child and keeps the existing window element, in first place.
    EXPECT_EQ(m_pWinRegion->rkGetChildren()[0], m_pWinButton);

    // A hidden child loses its window element at the next synchronisation.
    ASSERT_TRUE(m_pButton->fSetPropertyValue(32, static_cast<LONG>(0)));
    // Property 32 at 0 hides the element at once for fIsDisplayable, but its window element
    // remains until SyncChildren runs. After that m_pWinButton is no longer used here.
    EXPECT_FALSE(m_pView->fIsDisplayable(m_pButton));
    m_pWinRegion->SyncChildren();
    ASSERT_EQ(m_pWinRegion->iGetChildCount(), 1);
    EXPECT_EQ(m_pWinRegion->pkGetChildElement(1), pOther);

    // An element deleted while its window element lives is dropped at the next refresh.
    m_pView->SelectOnly(m_pWinRegion->rkGetChildren()[0]);
    // The deleted element is the selected one, so the refresh has to clear it from the selection
    // as well as from the region's children.
    ASSERT_TRUE(m_pRegion->fUIDelete(pOther, 1));
    m_pView->Refresh();
    ASSERT_EQ(m_pView->rkGetWinElements().size(), 1u);
    EXPECT_EQ(m_pView->rkGetWinElements()[0]->iGetChildCount(), 0);
    EXPECT_TRUE(m_pView->rkGetSelection().empty());
}

TEST_F(WinPnlElemTest, AGroupAlignsItsElements)
{
    MakeRegionWithButton();
    Add(m_pRegion, 5, "City", 30, 50, 40, 10);
    m_pWinRegion->SyncChildren();
    m_pWinRegion->CreateTree();
    const std::vector<JnWinPnlElem*> elems = m_pWinRegion->rkGetChildren();
    ASSERT_EQ(elems.size(), 2u);
    JnWinPnlElemGroup group(elems);
    // The button covers (20, 30) to (70, 50) and City (40, 70) to (80, 80); the group's rectangle
    // is their union. The edges expected after each alignment below are those of this first
    // rectangle.
    EXPECT_EQ(group.rkGetRect(), Rectangle(20, 30, 80, 80));
    group.AlignRights();
    EXPECT_EQ(elems[0]->GetRect().Right(), 80);
    EXPECT_EQ(elems[1]->GetRect().Right(), 80);
    group.AlignBottoms();
    EXPECT_EQ(elems[0]->GetRect().Bottom(), 80);
    group.AlignTops();
    EXPECT_EQ(elems[1]->GetRect().Top(), 30);
    group.AlignLefts();
    EXPECT_EQ(elems[0]->GetRect().Left(), 20);
    EXPECT_EQ(elems[1]->GetRect().Left(), 20);
}

TEST_F(WinPnlElemTest, StackingOrdersAreDefinedForOverlapsOfEqualArea)
{
    MakeRegionWithButton();
    // Two overlapping fields of equal area inside the region: each compares 0 with the other
    // while both are inside it.
    JnPnlElem* pA = Add(m_pRegion, 5, "A", 100, 10, 40, 20);
    JnPnlElem* pB = Add(m_pRegion, 5, "B", 110, 15, 40, 20);
    m_pWinRegion->SyncChildren();
    m_pWinRegion->CreateTree();
    JnWinPnlElem* pWinA = m_pWinRegion->pkFindById(pA);
    JnWinPnlElem* pWinB = m_pWinRegion->pkFindById(pB);
    ASSERT_TRUE(pWinA && pWinB);
    EXPECT_EQ(iCompareWinElemArea(pWinA, pWinB), 0);
    // In the area order a container comes before what it holds, so the inner element compares as 1
    // and the region as -1.
    EXPECT_EQ(iCompareWinElemArea(pWinA, m_pWinRegion), 1);
    EXPECT_EQ(iCompareWinElemArea(m_pWinRegion, pWinA), -1);
    EXPECT_EQ(iCompareWinElemArea(pWinA, m_pWinButton), -1);
    // The order with flags turns containment round: the inner element comes first, so that a hit
    // search meets it before its region.
    EXPECT_EQ(iCompareWinElemAreaFlags(pWinA, m_pWinRegion), -1);
    m_pView->SelectOnly(pWinA);
    // Selection breaks the tie between A and B: selected, A now sorts after B, where the plain
    // area order calls them equal.
    EXPECT_EQ(iCompareWinElemAreaFlags(pWinA, pWinB), 1);
    EXPECT_EQ(iCompareWinElemAreaFlags(pWinB, pWinA), -1);
    m_pView->SelectOnly(nullptr);

    // Every start order sorts the same way: containers first, then the rest as they stood.
    std::vector<JnWinPnlElem*> elems{pWinA, m_pWinRegion, pWinB};
    SortWinElems(elems, iCompareWinElemArea);
    EXPECT_EQ(elems, (std::vector<JnWinPnlElem*>{m_pWinRegion, pWinA, pWinB}));
    std::vector<JnWinPnlElem*> again{pWinA, m_pWinRegion, pWinB};
    SortWinElems(again, iCompareWinElemArea);
    EXPECT_EQ(again, elems);
    SortWinElems(elems, iCompareWinElemAreaFlags);
    EXPECT_EQ(elems.back(), m_pWinRegion);
}

TEST_F(WinPnlElemTest, EqualRectanglesCompareEqual)
{
    MakeRegionWithButton();
    JnPnlElem* pTwin = Add(m_pRegion, 5, "Twin", 10, 10, 50, 20);
    m_pWinRegion->SyncChildren();
    m_pWinRegion->CreateTree();
    JnWinPnlElem* pWinTwin = m_pWinRegion->pkFindById(pTwin);
    ASSERT_NE(pWinTwin, nullptr);
    EXPECT_EQ(pWinTwin->GetRect(), m_pWinButton->GetRect());
    // The twin has the button's rectangle exactly. Neither may count as the container of the
    // other, or the two comparisons would contradict each other and sorting would lack a
    // consistent order.
    EXPECT_EQ(iCompareWinElemArea(pWinTwin, m_pWinButton), 0);
    EXPECT_EQ(iCompareWinElemArea(m_pWinButton, m_pWinRegion), 1);
    EXPECT_EQ(iCompareWinElemArea(m_pWinRegion, m_pWinButton), -1);
    // The hit order puts the contained element first.
    EXPECT_EQ(iCompareWinElemAreaFlags(m_pWinButton, m_pWinRegion), -1);
    EXPECT_EQ(iCompareWinElemAreaFlags(m_pWinRegion, m_pWinButton), 1);
}

TEST_F(WinPnlElemTest, AnElementsFontComesFromItsNearestAncestorWithItsOwnStyle)
{
    MakeRegionWithButton();
    LOGFONTA lf;
    JnSvFont font;
    auto* pFont = static_cast<LOGFONT*>(font.pvGetValue());
    // A negative lfHeight gives the character height without internal leading; a positive one
    // gives the whole cell height.
    pFont->lfHeight = -12;
    std::strcpy(pFont->lfFaceName, "Arial");
    ASSERT_TRUE(m_pRegion->fSetPropertyValue(6, &font, nullptr));
    ASSERT_TRUE(m_pButton->fSetPropertyValue(81, static_cast<LONG>(1)));
    ASSERT_TRUE(m_pButton->fSetPropertyValue(83, static_cast<LONG>(1)));
    // The button has no font of its own, so the search climbs to the region and finds Arial there.
    ASSERT_EQ(fFindElementFont(m_pButton, &lf), 1);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    // The log font joins the region's face and height with the button's own style flags: the two
    // set above make it bold and underlined, and it is neither italic nor struck out.
    ASSERT_EQ(fGetElementLogFont(m_pButton, &lf), 1);
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 0);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(lf.lfStrikeOut, 0);
    // The button's flags do not reach up to its parent, whose font keeps normal weight.
    ASSERT_EQ(fGetElementLogFont(m_pRegion, &lf), 1);
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
}

TEST(WinUtils, FontCellHeights)
{
    LOGFONTA lf;
    std::strcpy(lf.lfFaceName, "Arial");
    lf.lfHeight = 15;
    EXPECT_EQ(iGetFontCellHeight(&lf), 15);
    lf.lfHeight = -12;
    int iLeading = 0;
    // Font metrics need a running Qt application, which this test does not start. Without one the
    // leading counts as 0 and the expected height is plainly 12.
    if (QGuiApplication::instance()) {
        const QFontMetrics fm(Font(lf).ToQt());
        iLeading = std::max(0, fm.ascent() + fm.descent() - 12);
    }
    EXPECT_EQ(iGetFontCellHeight(&lf), 12 + iLeading);
    EXPECT_GE(iGetFontCellHeight(&lf), 12);
    EXPECT_EQ(iGetFontCellHeight(nullptr), 0);
}

TEST(WinUtils, YFlipsOverTheCanvasHeight)
{
    TarnEnsureGuiTestApplication();
    RyTopAppWindow window;
    window.ChangeSize(Dimension(300, 200));
    window.Show();
    QApplication::processEvents();
    // The canvas height is read back because it need not equal the 200 given to the window.
    const int iHeight = window.CanvasRect().Height();
    ASSERT_GT(iHeight, 0);
    EXPECT_EQ(iFlipY(&window, 0), iHeight);
    EXPECT_EQ(iFlipY(&window, 30), iHeight - 30);
    // Flipping twice gives the first value again: h - (h - 17) = 17.
    EXPECT_EQ(iFlipY(&window, iFlipY(&window, 17)), 17);
    EXPECT_EQ(iFlipY(&window, 30u), static_cast<unsigned>(iHeight - 30));
    Rectangle out;
    FlipRect(Rectangle(10, 20, 50, 60), &out, &window);
    // Top and bottom change roles: the old bottom 60 becomes the new top h - 60, which keeps the
    // top above the bottom.
    EXPECT_EQ(out, Rectangle(10, iHeight - 60, 50, iHeight - 20));
}

TEST(WinUtils, Rectangles)
{
    const Rectangle r(10, 20, 30, 40);
    // Here the right and bottom edges belong to the rectangle, unlike in the window elements' hit
    // tests.
    EXPECT_TRUE(fPointInRect(r, 30, 40));
    EXPECT_FALSE(fPointInRect(r, 31, 40));
    EXPECT_TRUE(fAnyCornerInside(r, Rectangle(25, 35, 50, 50)));
    EXPECT_FALSE(fAnyCornerInside(r, Rectangle(0, 0, 5, 50)));
    EXPECT_EQ(RectUnion(r, Rectangle(0, 25, 15, 60)), Rectangle(0, 20, 30, 60));
    // Each edge goes to the nearest multiple of 4: 1 to 0, 3 to 4 and 9 to 8. The 14 lies halfway
    // between 12 and 16 and goes down to 12.
    EXPECT_EQ(SnapRectToGrid(Rectangle(1, 3, 9, 14), 4), Rectangle(0, 4, 8, 12));
}

TEST(WinUtils, RectanglesCross)
{
    struct Case {
        Rectangle a, b;
        // Rectangles cross when they pass through each other like a plus sign, in either argument
        // order, or are identical. Overlapping just at a corner, as (0, 0, 10, 10) and (5, 5, 15,
        // 15) do, is no crossing.
        int fCross;
    } cases[] = {
        {Rectangle(40, 0, 60, 100), Rectangle(0, 40, 100, 60), 1}, // a plus sign
        {Rectangle(0, 40, 100, 60), Rectangle(40, 0, 60, 100), 1},
        {Rectangle(0, 0, 10, 10), Rectangle(0, 0, 10, 10), 1},
        {Rectangle(0, 0, 10, 10), Rectangle(5, 5, 15, 15), 0},
        {Rectangle(0, 0, 10, 10), Rectangle(20, 20, 30, 30), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fRectsCross(c.a, c.b), c.fCross) << c.a.Left() << "," << c.a.Top() << " " << c.b.Left();
    // Without a window the height counts as 0, so the result is 0 - 10.
    EXPECT_EQ(iFlipY(nullptr, 10), -10);
}

TEST(ZOrderMngr, KeepsLayersInOrderByRaising)
{
    std::vector<void*> raised;
    // The manager reaches windows through this callback alone, so addresses of plain integers can
    // serve as handles and the raises can be recorded.
    RyZOrderMngr mngr([&raised](void* h) { raised.push_back(h); });
    int a = 0, b = 0, c = 0, d = 0;
    mngr.Add(&a, RyZOrderMngr::LAYER_NORMAL, 0);
    mngr.Add(&b, RyZOrderMngr::LAYER_REFRESH, 0);
    raised.clear();
    // A window of the normal layer added later still goes below the refreshed one.
    mngr.Add(&c, RyZOrderMngr::LAYER_NORMAL, 0);
    // Raising puts a window on top, so the new window is raised first and then what belongs above
    // it; a, lying below, is left alone.
    EXPECT_EQ(raised, (std::vector<void*>{&c, &b}));
    mngr.Add(&d, RyZOrderMngr::LAYER_NORMAL, -1);
    // The last argument orders windows inside a layer: -1 puts d below a, while c with 0 went
    // after a, which has the same value and came earlier.
    EXPECT_EQ(mngr.GetOrder(), (std::vector<void*>{&d, &a, &c, &b}));
    std::vector<void*> drawn;
    mngr.DrawAll(RyZOrderMngr::LAYER_NORMAL, [&drawn](void* h) { drawn.push_back(h); });
    EXPECT_EQ(drawn, (std::vector<void*>{&d, &a, &c}));
    // Added again, a window moves.
    mngr.Add(&b, RyZOrderMngr::LAYER_NORMAL, 5);
    EXPECT_EQ(mngr.iGetLayer(&b), 0);
    // Adding b again replaced its entry, so the count stays at 4.
    EXPECT_EQ(mngr.iGetCount(), 4u);
    EXPECT_TRUE(mngr.fRemove(&a));
    EXPECT_FALSE(mngr.fRemove(&a));
    // Now all in one layer, the windows stand by their values: d at -1, c at 0 and b at 5.
    EXPECT_EQ(mngr.GetOrder(), (std::vector<void*>{&d, &c, &b}));
}
