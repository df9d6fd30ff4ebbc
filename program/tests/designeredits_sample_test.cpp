// Edits in the designer of the sample's layouts, in the program started on a copy of the
// bundled sample: a value the property palette's device cannot take is refused with a message
// that names the property and the element, the property as it was; an edit that changes
// nothing records no undo step, each Undo takes back one change and Undo greys with nothing
// left; the context menus open at the pointer.
#include "program/tests/sample_fixture.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/win/jninputdevice.h"
#include "panel/win/jnpnlwinpalette.h"
#include "panel/win/jnproppalette.h"
#include "panel/win/jnwinctrlobj.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnlelem.h"
#include "panel/win/jnwinpnllargeprop.h"
#include "panel/winedit/jnwinpnleditcanvas.h"

#include "platform/rygui/rymenu.h"
#include "platform/rygui/rywindow.h"
#include "platform/ryguicore/ryevent.h"
#include "platform/ryutil/rydefault.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnpnlobj.h"
#include "resources/ids/ui/paneldesigner.h"
#include "winbase/controls/jncustctl.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/jnwinhgrid.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {
// The scripted interface that notes where each pop-up menu opens on the screen.
class PointedUi : public ScriptedUi {
public:
    int TrackPopupMenu(Menu* pMenu, int x, int y) override
    {
        popupPoints.emplace_back(x, y);
        return ScriptedUi::TrackPopupMenu(pMenu, x, y);
    }
    std::vector<QPoint> popupPoints;
};

class DesignerEditsSampleTest : public SampleTest {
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
    JnWinPnlLargeProp* Open(const char* pszName)
    {
        for (JnObj* p : pk_TYPE_Panel->Objects().Elements())
            if (p->fIsStored() && std::strcmp(p->pszGetName(), pszName) == 0) {
                p->EditDiagram();
                JnWinPnlLargeProp* pWin = JnWinPnlLargeProp::pkFindDesigner(p);
                if (pWin) pWin->ChangeSize(Dimension(900, 680));
                for (int i = 0; m_pApp->OnIdle(i); ++i) {
                }
                QApplication::processEvents();
                return pWin;
            }
        return nullptr;
    }
    static void Command(Window& win, int iId)
    {
        MenuCommandEvt evt(iId, 0);
        win.Dispatch(evt);
    }
    static int fUndoEnabled(JnWinPnlLargeProp& win)
    {
        Menu* pMenu = win.GetMenu();
        MenuInitEvt init(pMenu);
        win.Dispatch(init);
        return pMenu->isEnabled(kCmdPnlUndo);
    }
    // The data control of the model field's element, anywhere in the layout.
    static JnPnlElem* Control(JnPanel* pPanel, const char* pszField)
    {
        std::vector<JnPnlElem*> todo{pPanel};
        while (!todo.empty()) {
            JnPnlElem* p = todo.back();
            todo.pop_back();
            JnObj* pObj = p->fIsClass(6) ? p->pobjGetObj() : nullptr;
            if (pObj && std::strcmp(pObj->pszGetName(), pszField) == 0)
                for (JnPnlElem* c : p->rkGetChildren())
                    if (c->fIsClass(3)) return c;
            for (JnPnlElem* c : p->rkGetChildren()) todo.push_back(c);
        }
        return nullptr;
    }
    // The designer's property palette on the element, at the property's row.
    static JnWinDlgPrpPalette* PaletteAt(JnWinPnlLargeProp& win, JnPnlElem* pElem, int iPropId)
    {
        JnWinDevEdit* pEdit = win.pkGetDevEdit();
        if (!pEdit->pkGetPropertyPalette()) Command(win, kCmdPnlPropertyPalette);
        JnWinDlgPrpPalette* pPal = pEdit->pkGetPropertyPalette();
        if (!pPal) return nullptr;
        pEdit->SelectFromCanvas(pElem, 1);
        const auto rows = pPal->Rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].iPropId == iPropId) {
                pPal->pkGetGrid()->ChangeCurrentIndex(static_cast<int>(i));
                QApplication::processEvents();
                return pPal->pkGetLead() == pElem ? pPal : nullptr;
            }
        return nullptr;
    }
    // The control the palette shows for the current row's value: its value list or its text
    // field.
    static ::Control& Shown(JnWinDlgPrpPalette& pal)
    {
        QWidget* pList = pal.rkGetValueList().Handle();
        if (pList && !pList->isHidden()) return pal.rkGetValueList();
        return pal.rkGetValueText();
    }
    // The text typed into the value the palette shows for the element's property, and Apply.
    static int fApply(JnWinPnlLargeProp& win, JnPnlElem* pElem, int iPropId, const char* pszText)
    {
        JnWinDlgPrpPalette* pPal = PaletteAt(win, pElem, iPropId);
        if (!pPal) return 0;
        Shown(*pPal).SetText(pszText);
        return pPal->fApplyValue();
    }
    static void Send(QWidget* pWidget, QEvent::Type eType, QPoint at, Qt::MouseButton button)
    {
        QMouseEvent evt(eType, QPointF(at), QPointF(pWidget->mapToGlobal(at)), button,
                        eType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
        QApplication::sendEvent(pWidget, &evt);
    }
    static void RightClick(QWidget* pWidget, QPoint at)
    {
        Send(pWidget, QEvent::MouseButtonPress, at, Qt::RightButton);
        Send(pWidget, QEvent::MouseButtonRelease, at, Qt::RightButton);
    }
    int Messages(const std::string& strPart) { return CountStoredMessages(*m_pApp, strPart.c_str()); }

    std::unique_ptr<JnProgramApp> m_pApp;
};
} // namespace

// A value the property's device cannot take: its message names the property, the element and
// the form the value takes, and the property keeps its value; Bold 1 is taken and draws the
// control bold.
TEST_F(DesignerEditsSampleTest, AValueThePropertyCannotTakeIsRefusedNamingTheFormItTakes)
{
    const struct {
        const char* pszPanel;
        const char* pszField;
        int iPropId;
        const char* pszText;
        const char* pszCode;
        const char* pszText2;
        const char* pszForm;
    } cases[] = {
        // The screen is 80 by 24 cells; the field stands at row 20 of it.
        {"Product Screen", "Product Code", 0, "150,80", "PNL1565", "has an invalid position",
         "; it takes two whole numbers from 0,0 to 79,3."},
        {"Product Screen", "Product Code", 0, "79,", "PNL1689", "Invalid value entered",
         "; it takes two whole numbers, such as 10,20."},
        {"Customer Panel", "Customer Name", 0, "abc", "PNL1689", "Invalid value entered",
         "; it takes two whole numbers, such as 10,20."},
        {"Customer Panel", "Customer Name", 0, "-4,8", "PNL1565", "has an invalid position",
         "; it takes two whole numbers of 0 or more."},
        {"Customer Panel", "Customer Name", 81, "Yes", "PNL1689", "Invalid value entered", "; it takes 0 or 1."},
        {"Customer Panel", "Customer Name", 81, "2", "PNL1689", "Invalid value entered", "; it takes 0 or 1."},
        {"Customer Panel", "Customer Name", 1, "0,20", "RPT1510", "less than the minimium value",
         "; it takes two whole numbers of at least 1 by 1."},
        {"Customer Panel", "Customer Name", 1, "-5,20", "RPT1510", "less than the minimium value",
         "; it takes two whole numbers of at least 1 by 1."},
        {"Customer Panel", "Customer Name", 1, "120", "PNL1689", "Invalid value entered",
         "; it takes two whole numbers of at least 1 by 1."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pszPanel) + " " + std::to_string(c.iPropId) + " \"" + c.pszText + "\"");
        JnWinPnlLargeProp* pWin = Open(c.pszPanel);
        ASSERT_NE(pWin, nullptr);
        JnPnlElem* pElem = Control(pWin->pkGetPanel(), c.pszField);
        ASSERT_NE(pElem, nullptr);
        JnWinDlgPrpPalette* pPal = PaletteAt(*pWin, pElem, c.iPropId);
        ASSERT_NE(pPal, nullptr) << "the property's row";
        const std::string strName = pPal->pkGetCurrentRow()->pszGetName();
        int iFlagsBefore = 0;
        const std::string strBefore = pElem->ReadText(c.iPropId, &iFlagsBefore);
        const int nBefore = Messages(c.pszCode);
        const std::string strNamed = "'" + strName + "' of element '" + pElem->Name(PN_PATH) + "'";
        const int nNamed = Messages(strNamed);
        const int nForm = Messages(c.pszText2);
        const int nTakes = Messages(c.pszForm);
        Shown(*pPal).SetText(c.pszText);
        pPal->fApplyValue();
        EXPECT_EQ(Messages(c.pszCode) - nBefore, 1);
        EXPECT_EQ(Messages(strNamed) - nNamed, 1) << strNamed;
        EXPECT_EQ(Messages(c.pszText2) - nForm, 1);
        EXPECT_EQ(Messages(c.pszForm) - nTakes, 1) << "the form it takes";
        int iFlags = 0;
        EXPECT_EQ(pElem->ReadText(c.iPropId, &iFlags), strBefore);
        EXPECT_EQ(iFlags, iFlagsBefore) << "nothing stored in its place";
        EXPECT_FALSE(fUndoEnabled(*pWin)) << "nothing to undo";
    }

    // Bold 1 is taken and the control draws bold; 0 draws it plain again.
    JnWinPnlLargeProp* pWin = Open("Customer Panel");
    ASSERT_NE(pWin, nullptr);
    JnPnlElem* pName = Control(pWin->pkGetPanel(), "Customer Name");
    ASSERT_NE(pName, nullptr);
    auto drawnBold = [&]() {
        JnWinPnlElem* pShown = pWin->pkGetView()->pkFindWinElement(pName);
        QWidget* pWidget = pShown ? pShown->GetHwnd() : nullptr;
        return pWidget && pWidget->font().bold();
    };
    EXPECT_FALSE(drawnBold());
    EXPECT_TRUE(fApply(*pWin, pName, 81, "1"));
    EXPECT_EQ(pName->ReadText(81), "1");
    EXPECT_TRUE(drawnBold());
    EXPECT_TRUE(fApply(*pWin, pName, 81, "0"));
    EXPECT_FALSE(drawnBold());
}

// A flag and an enumeration are chosen in the palette's value list, a text typed in its text
// field: Bold offers 0 and 1 and a double click on its row turns it on; Border lists its
// values by name.
TEST_F(DesignerEditsSampleTest, AFlagOrAnEnumerationIsChosenFromAListATextTyped)
{
    JnWinPnlLargeProp* pWin = Open("Customer Panel");
    ASSERT_NE(pWin, nullptr);
    JnPnlElem* pName = Control(pWin->pkGetPanel(), "Customer Name");
    ASSERT_NE(pName, nullptr);
    auto items = [](ComboBox& list) {
        std::vector<std::string> texts;
        for (int i = 0; i < list.GetCount(); ++i) texts.push_back(list.GetString(i).str());
        return texts;
    };
    const struct {
        int iPropId;
        bool fList;
        std::vector<std::string> items;
    } cases[] = {
        {81, true, {"0", "1"}}, {32, true, {"0", "1"}}, {26, true, {"None", "Single", "Raised", "Sunken"}},
        {0, false, {}},         {27, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iPropId);
        JnWinDlgPrpPalette* pPal = PaletteAt(*pWin, pName, c.iPropId);
        if (!pPal && !c.fList) continue; // a text property the control does not list
        ASSERT_NE(pPal, nullptr);
        EXPECT_EQ(&Shown(*pPal), c.fList ? static_cast<::Control*>(&pPal->rkGetValueList())
                                         : static_cast<::Control*>(&pPal->rkGetValueText()));
        if (c.fList) {
            EXPECT_EQ(items(pPal->rkGetValueList()), c.items);
        }
    }
    // Bold chosen from its list: 1, drawn bold; the row's browse (a double click) turns it off.
    JnWinDlgPrpPalette* pPal = PaletteAt(*pWin, pName, 81);
    ASSERT_NE(pPal, nullptr);
    pPal->rkGetValueList().ChangeCurrentIndex(1);
    ASSERT_TRUE(pPal->fApplyValue());
    EXPECT_EQ(pName->ReadText(81), "1");
    EXPECT_EQ(pPal->rkGetValueList().GetCurrentIndex(), 1) << "loaded again";
    ASSERT_TRUE(pPal->fBrowseValue());
    EXPECT_EQ(pName->ReadText(81), "0");
    // Border chosen by name.
    pPal = PaletteAt(*pWin, pName, 26);
    ASSERT_NE(pPal, nullptr);
    pPal->rkGetValueList().ChangeCurrentIndex(3);
    ASSERT_TRUE(pPal->fApplyValue());
    EXPECT_EQ(pName->ReadText(26), "Sunken");
}

// A move, the same position typed again, Bold set, set again to the same, and cleared:
// three changes, three steps; each Undo takes back one, newest first, and Undo then greys and beeps.
TEST_F(DesignerEditsSampleTest, EachUndoTakesBackOneChangeAndGreysWithNothingLeft)
{
    JnWinPnlLargeProp* pWin = Open("Customer Panel");
    ASSERT_NE(pWin, nullptr);
    EXPECT_FALSE(fUndoEnabled(*pWin)) << "opening is no edit";
    JnPnlElem* pName = Control(pWin->pkGetPanel(), "Customer Name");
    ASSERT_NE(pName, nullptr);
    // The move: the control's position typed 24 pixels further right, one change.
    const std::string strBefore = pName->ReadText(0);
    int x = 0, y = 0;
    ASSERT_EQ(std::sscanf(strBefore.c_str(), "%d,%d", &x, &y), 2) << strBefore;
    const std::string strMoved = std::to_string(x + 24) + "," + std::to_string(y);
    ASSERT_TRUE(fApply(*pWin, pName, 0, strMoved.c_str()));
    ASSERT_EQ(pName->ReadText(0), strMoved);
    EXPECT_TRUE(fUndoEnabled(*pWin));
    // The same position typed again: no change.
    ASSERT_TRUE(fApply(*pWin, pName, 0, strMoved.c_str()));
    // Bold on, on again, off.
    ASSERT_TRUE(fApply(*pWin, pName, 81, "1"));
    ASSERT_TRUE(fApply(*pWin, pName, 81, "1"));
    ASSERT_TRUE(fApply(*pWin, pName, 81, "0"));
    EXPECT_EQ(pName->ReadText(81), "0");

    Command(*pWin, kCmdPnlUndo);
    EXPECT_EQ(pName->ReadText(81), "1") << "Bold off taken back";
    Command(*pWin, kCmdPnlUndo);
    int iFlags = 0;
    pName->ReadText(81, &iFlags);
    EXPECT_EQ(iFlags & PF_OWN, 0) << "Bold on taken back";
    EXPECT_EQ(pName->ReadText(0), strMoved) << "the move stays";
    EXPECT_TRUE(fUndoEnabled(*pWin));
    Command(*pWin, kCmdPnlUndo);
    EXPECT_EQ(pName->ReadText(0), strBefore) << "the move taken back";
    EXPECT_FALSE(fUndoEnabled(*pWin)) << "nothing left";
    ScriptedUi ui;
    Command(*pWin, kCmdPnlUndo);
    EXPECT_EQ(ui.iBeeps, 1);
    EXPECT_EQ(pName->ReadText(0), strBefore);
}

// The element palette's menu, the canvas's and the property palette's open where the pointer
// was pressed.
TEST_F(DesignerEditsSampleTest, TheContextMenusOpenAtThePointer)
{
    SetDefault("Panel", "Show Property Path", 1);
    JnWinPnlLargeProp* pWin = Open("Customer Panel");
    ASSERT_NE(pWin, nullptr);
    JnWinDevEdit* pEdit = pWin->pkGetDevEdit();
    JnPnlElem* pName = Control(pWin->pkGetPanel(), "Customer Name");
    ASSERT_NE(pName, nullptr);

    // The element palette: a right click on the entry of the field's control.
    Command(*pWin, kCmdPnlElementPalette);
    JnPNLWinPalette* pPalette = pEdit->pkGetElementPalette();
    ASSERT_NE(pPalette, nullptr);
    pPalette->rkGetBox().LoadAndDisplay(16, nullptr);
    if (QWidget* p = pPalette->Handle()) {
        p->resize(320, 600);
        p->show();
    }
    QApplication::processEvents();
    JnWinOwnDrawFixedHorLB* pList = pPalette->pkGetList();
    int iIndex = -1;
    for (int i = 0; i < pList->GetCount(); ++i)
        if (auto* pEntry = dynamic_cast<JnPNLPaletteEntry*>(reinterpret_cast<JnBoxEntry*>(pList->GetItemData(i))))
            if (pEntry->pkGetElement() == pName->pkGetParent()) iIndex = i;
    ASSERT_GE(iIndex, 0);
    auto* pView = qobject_cast<QAbstractItemView*>(pList->Handle());
    ASSERT_NE(pView, nullptr);
    RECT rc{};
    ASSERT_TRUE(pList->GetItemRect(iIndex, rc));
    const QPoint atEntry(rc.left + 30, (rc.top + rc.bottom) / 2);

    // The canvas: a right click on the control.
    JnWinPnlElem* pShown = pWin->pkGetView()->pkFindWinElement(pName);
    ASSERT_NE(pShown, nullptr);
    const Rectangle r = pShown->GetRect();
    const QPoint atControl((r.Left() + r.Right()) / 2, (r.Top() + r.Bottom()) / 2);
    QWidget* pCanvas = pEdit->pkGetEditCanvas()->CanvasHandle();

    // The property palette: a right click on the current row of its grid.
    JnWinDlgPrpPalette* pProps = PaletteAt(*pWin, pName, 81);
    ASSERT_NE(pProps, nullptr);
    auto* pGrid = qobject_cast<QAbstractScrollArea*>(pProps->pkGetGrid()->ControlHandle());
    QWidget* pGridArea = pGrid ? pGrid->viewport() : pProps->pkGetGrid()->ControlHandle();
    ASSERT_NE(pGridArea, nullptr);
    const QPoint atRow(20, 8);

    const struct {
        const char* pszWhat;
        QWidget* pWidget;
        QPoint at;
    } cases[] = {
        {"element palette", pView->viewport(), atEntry},
        {"canvas", pCanvas, atControl},
        {"property palette", pGridArea, atRow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        ASSERT_NE(c.pWidget, nullptr);
        PointedUi ui;
        ui.PopupMenu(0);
        RightClick(c.pWidget, c.at);
        EXPECT_EQ(ui.Pending(), 0) << "a menu opened";
        ASSERT_EQ(ui.popupPoints.size(), 1u);
        const QPoint expected = c.pWidget->mapToGlobal(c.at);
        EXPECT_EQ(ui.popupPoints[0].x(), expected.x());
        EXPECT_EQ(ui.popupPoints[0].y(), expected.y());
        // Not the screen's corner nor the point taken as the screen's.
        EXPECT_FALSE(ui.popupPoints[0].x() == c.at.x() && ui.popupPoints[0].y() == c.at.y() && expected != c.at);
    }
}
