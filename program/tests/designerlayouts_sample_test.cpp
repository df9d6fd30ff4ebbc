// The sample's layouts as the designer shows them, in the program started on a copy of the
// bundled sample: every field the element palette lists is drawn with its label and its data
// control inside the layout, in each kind of view; a terminal screen opens in cells a user can
// read and keeps its 80 by 24 cells, fitted again, at every resize and maximise of its
// designer. Pictures of "Order Panel" and "Product Screen" in their designers.
#include "program/tests/sample_fixture.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/view/jnnptview.h"
#include "panel/win/jnpnlwinpalette.h"
#include "panel/win/jnproppalette.h"
#include "panel/win/jnwinpekinds.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnlelem.h"
#include "panel/win/jnwinpnllargeprop.h"
#include "panel/winedit/jnwinpnleditcanvas.h"

#include "platform/rygui/rywindow.h"
#include "platform/ryguicore/ryevent.h"
#include "platform/ryutil/rydefault.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnpnlobj.h"
#include "resources/ids/ui/paneldesigner.h"
#include "winbase/controls/jncustctl.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/main/jnwinmdibase.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
class DesignerLayoutsSampleTest : public SampleTest {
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
    static JnPnlObj* Layout(const char* pszName, JnObjType* pType)
    {
        for (JnObj* p : pType->Objects().Elements())
            if (p->fIsStored() && std::strcmp(p->pszGetName(), pszName) == 0) return dynamic_cast<JnPnlObj*>(p);
        return nullptr;
    }
    // The object's designer, opened as Editor opens it, shown and settled.
    JnWinPnlLargeProp* Open(JnPnlObj* pObj)
    {
        if (!pObj) return nullptr;
        pObj->EditDiagram();
        JnWinPnlLargeProp* pWin = JnWinPnlLargeProp::pkFindDesigner(pObj);
        Settle();
        return pWin;
    }
    void Settle()
    {
        for (int i = 0; m_pApp->OnIdle(i); ++i) {
        }
        QApplication::processEvents();
    }
    static void Command(Window& win, int iId)
    {
        MenuCommandEvt evt(iId, 0);
        win.Dispatch(evt);
    }
    // The fields the designer's element palette lists, its tree opened to the last level.
    static std::vector<JnPnlElem*> PaletteFields(JnWinPnlLargeProp& win)
    {
        std::vector<JnPnlElem*> fields;
        JnWinDevEdit* pEdit = win.pkGetDevEdit();
        if (!pEdit->pkGetElementPalette()) Command(win, kCmdPnlElementPalette);
        JnPNLWinPalette* pPalette = pEdit->pkGetElementPalette();
        if (!pPalette) return fields;
        pPalette->rkGetBox().LoadAndDisplay(16, nullptr);
        JnWinOwnDrawFixedHorLB* pList = pPalette->pkGetList();
        for (int i = 0; pList && i < pList->GetCount(); ++i)
            if (auto* pEntry = dynamic_cast<JnPNLPaletteEntry*>(reinterpret_cast<JnBoxEntry*>(pList->GetItemData(i))))
                if (JnPnlElem* p = pEntry->pkGetElement(); p && (p->eGetType() == 23 || p->eGetType() == 47))
                    fields.push_back(p);
        return fields;
    }
    // The rectangle the window element of the element is drawn in; empty when none draws it.
    static Rectangle Drawn(JnWinPnlLargeProp& win, JnPnlElem* p)
    {
        JnWinPnlElem* pWin = win.pkGetView()->pkFindWinElement(p);
        return pWin ? pWin->GetRect() : Rectangle(0, 0, 0, 0);
    }

    static std::vector<std::string> Faults(JnWinPnlLargeProp& win, bool fLabels);

    std::unique_ptr<JnProgramApp> m_pApp;
};

bool fInside(const Rectangle& inner, const Rectangle& outer)
{
    return inner.Width() > 0 && inner.Height() > 0 && inner.Left() >= outer.Left() && inner.Top() >= outer.Top() &&
           inner.Right() <= outer.Right() && inner.Bottom() <= outer.Bottom();
}

bool fOverlap(const Rectangle& a, const Rectangle& b)
{
    return a.Left() < b.Right() && b.Left() < a.Right() && a.Top() < b.Bottom() && b.Top() < a.Bottom();
}

bool fIsLabel(const JnPnlElem* p)
{
    const PElemType e = p->eGetType();
    return e == 39 || e == 40 || e == 41 || e == 48;
}
} // namespace

// The faults of the layout open in its designer, one text each: a field the palette lists
// without a label (when the layout shows labels) or data control of its own drawn, apart,
// inside the layout's canvas; a grid's field that is no column of its grid.
std::vector<std::string> DesignerLayoutsSampleTest::Faults(JnWinPnlLargeProp& win, bool fLabels)
{
    std::vector<std::string> faults;
    JnWinPnlEditCanvas* pCanvas = win.pkGetDevEdit()->pkGetEditCanvas();
    const QWidget* pCanvasWidget = pCanvas ? pCanvas->CanvasHandle() : nullptr;
    if (!pCanvasWidget) return {"no canvas"};
    const Rectangle layout(0, 0, pCanvasWidget->width(), pCanvasWidget->height());
    const std::vector<JnPnlElem*> fields = PaletteFields(win);
    if (fields.empty()) faults.emplace_back("no field in the palette");
    for (JnPnlElem* pField : fields) {
        if (!win.pkGetView()->fIsDisplayable(pField)) continue;
        const std::string strField = pField->Name(PN_PATH) + " (" + pField->ReadText(5) + "): ";
        auto fault = [&](const std::string& str) { faults.push_back(strField + str); };
        // A grid shows its fields as its columns, under their headings.
        JnPnlElem* pRegion = pField->pkGetParentOfType(3);
        auto* pGrid = dynamic_cast<JnWinPERegion*>(pRegion ? win.pkGetView()->pkFindWinElement(pRegion) : nullptr);
        if (pGrid && !pGrid->rkGetColumns().empty()) {
            bool fColumn = false;
            for (const auto& column : pGrid->rkGetColumns()) fColumn = fColumn || column.pField == pField;
            if (!fColumn) fault("no column of its grid");
            if (!fInside(pGrid->GetRect(), layout)) fault("its grid outside the layout");
            continue;
        }
        std::vector<Rectangle> labels, controls;
        for (JnPnlElem* p : pField->rkGetChildren()) {
            if (!win.pkGetView()->fIsDisplayable(p)) continue;
            if (fIsLabel(p)) labels.push_back(Drawn(win, p));
            if (p->fIsClass(3)) controls.push_back(Drawn(win, p));
        }
        if (fLabels && labels.empty()) fault("no label");
        // Print Order's status prints as the text of its value, its controls hidden.
        if ((fLabels || !labels.empty()) && controls.empty()) fault("no data control");
        for (const Rectangle& r : labels)
            if (!fInside(r, layout)) fault("label outside the layout");
        for (const Rectangle& r : controls)
            if (!fInside(r, layout)) fault("data control outside the layout");
        for (const Rectangle& l : labels)
            for (const Rectangle& r : controls)
                if (fOverlap(l, r)) fault("label over its data control");
    }
    return faults;
}

// Each sample layout in its designer: every field the palette lists has a label and a data
// control of its own drawn, apart, inside the layout's canvas; a report's fields print their
// values (their labels only where the report shows them).
TEST_F(DesignerLayoutsSampleTest, EveryFieldOfThePaletteIsDrawnWithItsLabelAndControlInsideTheLayout)
{
    const struct {
        const char* pszName;
        JnObjType* pType;
        bool fLabels; // every field shows a label
        const char* pszPicture;
    } cases[] = {
        {"Order Panel", pk_TYPE_Panel, true, "designer-order-panel.png"},
        {"Customer Panel", pk_TYPE_Panel, true, "designer-customer-panel.png"},
        {"Company Customer Panel", pk_TYPE_Panel, true, nullptr},
        {"Order Lines Panel", pk_TYPE_Panel, true, nullptr},
        {"Product Screen", pk_TYPE_Panel, true, nullptr},
        {"Order Page", pk_TYPE_Page, true, nullptr},
        {"Order Report", pk_TYPE_Report, true, nullptr},
        {"Product Listing", pk_TYPE_Report, true, nullptr},
        {"Print Order Report", pk_TYPE_Report, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        JnWinPnlLargeProp* pWin = Open(Layout(c.pszName, c.pType));
        ASSERT_NE(pWin, nullptr);
        ASSERT_NE(pWin->pkGetDevEdit(), nullptr);
        pWin->ChangeSize(Dimension(900, 680));
        Settle();
        for (const std::string& str : Faults(*pWin, c.fLabels)) ADD_FAILURE() << str;
        if (c.pszPicture) {
            EXPECT_TRUE(fGrabFromTop(*pWin, c.pszPicture));
        }
    }
}

// The check refuses a field whose data control the designer deleted, and a data control
// moved beyond the layout's edge.
TEST_F(DesignerLayoutsSampleTest, TheCheckRefusesAFieldWithoutItsControlOrOutsideTheLayout)
{
    JnWinPnlLargeProp* pWin = Open(Layout("Customer Panel", pk_TYPE_Panel));
    ASSERT_NE(pWin, nullptr);
    pWin->ChangeSize(Dimension(900, 680));
    Settle();
    ASSERT_TRUE(Faults(*pWin, true).empty());
    auto control = [&](const char* pszText) -> JnPnlElem* {
        for (JnPnlElem* pField : PaletteFields(*pWin))
            if (pField->ReadText(5) == pszText)
                for (JnPnlElem* p : pField->rkGetChildren())
                    if (p->fIsClass(3)) return p;
        return nullptr;
    };
    auto has = [](const std::vector<std::string>& faults, const std::string& str) {
        for (const std::string& f : faults)
            if (f.find(str) != std::string::npos) return true;
        return false;
    };
    // The number's data control moved to the right in the property palette, its right edge
    // beyond the panel's.
    JnPnlElem* pNumber = control("Customer Number");
    ASSERT_NE(pNumber, nullptr);
    JnWinDevEdit* pEdit = pWin->pkGetDevEdit();
    if (!pEdit->pkGetPropertyPalette()) Command(*pWin, kCmdPnlPropertyPalette);
    JnWinDlgPrpPalette* pPal = pEdit->pkGetPropertyPalette();
    ASSERT_NE(pPal, nullptr);
    pEdit->SelectFromCanvas(pNumber, 1);
    const auto rows = pPal->Rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].iPropId == 0) pPal->pkGetGrid()->ChangeCurrentIndex(static_cast<int>(i));
    ASSERT_EQ(pPal->pkGetCurrentRow()->iGetId(), 0);
    pPal->rkGetValueText().SetText("400,0");
    ASSERT_TRUE(pPal->fApplyValue());
    ASSERT_EQ(pNumber->ReadText(0), "400,0");
    Settle();
    EXPECT_TRUE(has(Faults(*pWin, true), "(Customer Number): data control outside the layout"));
    // The name's data control selected on the canvas and deleted.
    JnPnlElem* pName = control("Customer Name");
    ASSERT_NE(pName, nullptr);
    JnWinPnlEditCanvas* pCanvas = pWin->pkGetDevEdit()->pkGetEditCanvas();
    JnWinPnlElem* pShown = pWin->pkGetView()->pkFindWinElement(pName);
    ASSERT_NE(pShown, nullptr);
    pCanvas->ClearSelection();
    pCanvas->AddToSelection(pShown);
    Command(*pWin, kCmdPnlDeleteSelection);
    Settle();
    EXPECT_EQ(control("Customer Name"), nullptr) << "deleted";
    EXPECT_TRUE(has(Faults(*pWin, true), "(Customer Name): no data control"));
}

// "Product Screen" opens in cells of at least 8 by 16 pixels, the screen's 80 by 24 exactly in
// the terminal window; each resize and the maximise of the designer fit the font again.
TEST_F(DesignerLayoutsSampleTest, ATerminalScreenOpensReadableAndFitsItsFontAtEveryResize)
{
    JnWinPnlLargeProp* pWin = Open(Layout("Product Screen", pk_TYPE_Panel));
    ASSERT_NE(pWin, nullptr);
    auto* pView = dynamic_cast<JnNptView*>(pWin->pkGetView());
    ASSERT_NE(pView, nullptr);
    Window* pHost = pWin->pkGetDevEdit()->pkGetHostWindow();
    ASSERT_NE(pHost, nullptr);
    auto cells = [&]() {
        const NptFontConstraint* pFit = pView->pkGetFontConstraint();
        const Rectangle client = pHost->CanvasRect();
        SCOPED_TRACE(std::to_string(pFit->iGetCellWidth()) + "x" + std::to_string(pFit->iGetCellHeight()));
        EXPECT_GE(pFit->iGetCellWidth(), 8);
        EXPECT_GE(pFit->iGetCellHeight(), 16);
        EXPECT_EQ(pFit->iGetColumns(), 80);
        EXPECT_EQ(pFit->iGetRows(), 24);
        EXPECT_EQ(client.Width(), 80 * pFit->iGetCellWidth());
        EXPECT_EQ(client.Height(), 24 * pFit->iGetCellHeight());
        return std::make_pair(pFit->iGetCellWidth(), pFit->iGetCellHeight());
    };
    const auto opened = cells();

    // Larger: larger cells; smaller again: the cells it had, never below the least.
    pWin->ChangeSize(Dimension(1400, 1000));
    Settle();
    const auto larger = cells();
    EXPECT_GT(larger.first, opened.first);
    EXPECT_TRUE(fGrabFromTop(*pWin, "terminal-product-screen.png"));
    pWin->ChangeSize(Dimension(500, 300));
    Settle();
    const auto smaller = cells();
    EXPECT_LT(smaller.first, larger.first);
    // Maximised in a frame with room for larger cells: fitted to the frame's area.
    ASSERT_NE(pWin->Handle(), nullptr);
    m_pApp->pkMainFrame->ChangeSize(Dimension(1200, 900));
    pWin->ChangeSize(Dimension(700, 500));
    Settle();
    const auto before = cells();
    pWin->Handle()->showMaximized();
    Settle();
    const auto maximised = cells();
    ASSERT_GT(pWin->Handle()->width(), 1000);
    EXPECT_GT(maximised.first, before.first);
}
