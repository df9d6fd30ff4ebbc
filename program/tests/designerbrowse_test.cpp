// The property palette of the designer in the program started on a copy of the bundled sample:
// a font chosen in the font dialog; a value a button takes from its default element, flagged
// 'D'; the palette's colours after the system colours change; the terminal text attributes
// dialog reached from the palette, and its picture.
#include "program/tests/sample_fixture.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jninputdevice.h"
#include "panel/win/jnpnlwinpalette.h"
#include "panel/win/jnproppalette.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnlelem.h"
#include "panel/win/jnwinpnllargeprop.h"
#include "panel/winedit/jnwinpnleditcanvas.h"

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rydraw.h"
#include "platform/rygui/rywindow.h"
#include "platform/ryguicore/ryevent.h"
#include "platform/ryutil/rydefault.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnpnlobj.h"
#include "resources/ids/ui/nptdialogs.h"
#include "resources/ids/ui/paneldesigner.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/jnwinhgrid.h"

#include <QApplication>
#include <QPalette>
#include <QTableView>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
class DesignerBrowseTest : public SampleTest {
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
    // The panel's designer with both palettes shown through their commands.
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
        return pWin;
    }
    static void Command(Window& win, int iId)
    {
        MenuCommandEvt evt(iId, 0);
        win.Dispatch(evt);
    }
    static JnWinDlgPrpPalette* Props(JnWinPnlLargeProp& win) { return win.pkGetDevEdit()->pkGetPropertyPalette(); }
    // The element chosen in the element palette, as the developer picks it there.
    static void Choose(JnWinPnlLargeProp& win, JnPnlElem* pElem)
    {
        JnPNLWinPalette* pPal = win.pkGetDevEdit()->pkGetElementPalette();
        pPal->ShowSelection({pElem});
        pPal->SetMDIStatusText(pPal->pkFindEntry(pElem));
        QApplication::processEvents();
    }
    static const JnWinDlgPrpPalette::RowView* Row(JnWinDlgPrpPalette& pal, int iPropId)
    {
        static std::vector<JnWinDlgPrpPalette::RowView> rows;
        rows = pal.Rows();
        for (const auto& r : rows)
            if (r.iPropId == iPropId) return &r;
        return nullptr;
    }
    static bool fGoToRow(JnWinDlgPrpPalette& pal, int iPropId)
    {
        const auto rows = pal.Rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].iPropId == iPropId) {
                pal.pkGetGrid()->ChangeCurrentIndex(static_cast<int>(i));
                QApplication::processEvents();
                return true;
            }
        return false;
    }
    // The shown elements of the type.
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

    std::unique_ptr<JnProgramApp> m_pApp;
};
} // namespace

// Browsing a button's font opens the font dialog on its font; the font chosen is the button's,
// one step; cancelled, nothing changes.
TEST_F(DesignerBrowseTest, AFontIsChosenInTheFontDialog)
{
    JnWinPnlLargeProp* pWin = Open("Customer Panel");
    ASSERT_NE(pWin, nullptr);
    const std::vector<JnPnlElem*> buttons = Shown(*pWin, 5);
    ASSERT_FALSE(buttons.empty());
    JnPnlElem* pButton = buttons[0];
    Choose(*pWin, pButton);
    JnWinDlgPrpPalette* pPal = Props(*pWin);
    ASSERT_EQ(pPal->pkGetLead(), pButton);
    ASSERT_TRUE(fGoToRow(*pPal, 6)) << "the font's row";
    ASSERT_NE(dynamic_cast<JnIndFont*>(pPal->pkGetInputDevice()), nullptr);
    LOGFONT chosen{};
    chosen.lfHeight = -16;
    chosen.lfWeight = 700;
    std::strcpy(chosen.lfFaceName, "Courier New");
    {
        ScriptedUi ui;
        ui.Font(0);
        EXPECT_FALSE(pPal->fBrowseValue());
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_FALSE(pWin->fHasBeenChanged()) << "a cancelled dialog changes nothing";
    {
        ScriptedUi ui;
        ui.Font(1, chosen);
        EXPECT_TRUE(pPal->fBrowseValue());
        EXPECT_EQ(ui.Pending(), 0);
    }
    std::unique_ptr<JnStoreValue> p = pButton->ReadValue(6);
    auto* pFont = dynamic_cast<JnSvFont*>(p.get());
    ASSERT_NE(pFont, nullptr);
    EXPECT_STREQ(pFont->GetFont().lfFaceName, "Courier New");
    EXPECT_EQ(pFont->GetFont().lfHeight, -16);
    EXPECT_EQ(pFont->GetFont().lfWeight, 700);
    EXPECT_EQ(Row(*pPal, 6)->cFlag, 'L') << "set on the button";
    EXPECT_TRUE(pWin->fHasBeenChanged());
    Command(*pWin, kCmdPnlUndo);
    p = pButton->ReadValue(6);
    pFont = dynamic_cast<JnSvFont*>(p.get());
    EXPECT_TRUE(!pFont || std::strcmp(pFont->GetFont().lfFaceName, "Courier New") != 0) << "one step";
}

// A value set in the palette on the buttons' default element shows on a button with flag 'D'.
TEST_F(DesignerBrowseTest, AValueOfTheDefaultElementIsFlaggedD)
{
    JnWinPnlLargeProp* pWin = Open("Customer Panel");
    ASSERT_NE(pWin, nullptr);
    const std::vector<JnPnlElem*> buttons = Shown(*pWin, 5);
    ASSERT_FALSE(buttons.empty());
    JnPnlElem* pButton = buttons[0];
    // The sample's layouts keep no defaults: the layout gets a defaults element with a push
    // button in it, as a base layout would give it.
    JnPanel* pPanel = pWin->pkGetPanel();
    JnPnlElem* pDefaults = pPanel->pkCreateElement(21);
    ASSERT_NE(pDefaults, nullptr);
    pPanel->fAddPanelElement(pDefaults);
    JnPnlElem* pDefault = pPanel->pkCreateElement(5);
    ASSERT_NE(pDefault, nullptr);
    pDefaults->fAddPanelElement(pDefault);
    pPanel->RegisterDefaultElements();
    pWin->pkGetDevEdit()->RefreshPalettes();
    ASSERT_EQ(pButton->pkGetDefaultElement(), pDefault);

    Choose(*pWin, pDefault);
    JnWinDlgPrpPalette* pPal = Props(*pWin);
    ASSERT_EQ(pPal->pkGetLead(), pDefault);
    ASSERT_TRUE(fGoToRow(*pPal, 13)) << "the text colour's row";
    pPal->rkGetValueText().SetText("255,0,0");
    ASSERT_TRUE(pPal->fApplyValue());
    Choose(*pWin, pButton);
    ASSERT_EQ(pPal->pkGetLead(), pButton);
    const auto* pRow = Row(*pPal, 13);
    ASSERT_NE(pRow, nullptr);
    EXPECT_EQ(pRow->cFlag, 'D') << pRow->strValue;
    EXPECT_EQ(pRow->strValue, "255,0,0");
}

// A change of the system colours gives the property palette a new button-face background and
// its grid the window colour.
TEST_F(DesignerBrowseTest, ThePropertyPaletteTakesNewSystemColours)
{
    JnWinPnlLargeProp* pWin = Open("Customer Panel");
    ASSERT_NE(pWin, nullptr);
    JnWinDlgPrpPalette* pPal = Props(*pWin);
    ASSERT_NE(pPal->pkGetBackBrush(), nullptr);
    EXPECT_EQ(pPal->pkGetBackBrush()->GetColor().ToQt().rgb(), Color(GetSysColor(COLOR_BTNFACE)).ToQt().rgb());
    const QPalette saved = QApplication::palette();
    QPalette changed = saved;
    changed.setColor(QPalette::Button, QColor(10, 120, 30));
    changed.setColor(QPalette::Base, QColor(250, 240, 200));
    QApplication::setPalette(changed);
    QApplication::processEvents();
    const Brush* pBrush = pPal->pkGetBackBrush();
    ASSERT_NE(pBrush, nullptr);
    EXPECT_EQ(pBrush->GetColor().ToQt().rgb(), QColor(10, 120, 30).rgb());
    QTableView* pView = pPal->pkGetGrid()->Grid()->View();
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->palette().color(QPalette::Base).rgb(), QColor(250, 240, 200).rgb());
    QApplication::setPalette(saved);
    QApplication::processEvents();
}

// On the terminal "Product Screen" a field's list control chosen in the element palette gets its
// display attributes through the property palette's browse: the "Text Attributes" dialog, whose OK sets
// them as one step.
TEST_F(DesignerBrowseTest, ATerminalFieldGetsItsTextAttributesThroughTheDialog)
{
    JnWinPnlLargeProp* pWin = Open("Product Screen");
    ASSERT_NE(pWin, nullptr);
    ASSERT_EQ(pWin->pkGetPanel()->iGetMode(), 4) << "a terminal panel";
    // The list control of a grid field holds the field's display attributes.
    const std::vector<JnPnlElem*> fields = Shown(*pWin, 37);
    ASSERT_FALSE(fields.empty());
    JnPnlElem* pField = fields[0];
    ASSERT_EQ(pField->ReadValue(210), nullptr) << "none set in the sample";
    Choose(*pWin, pField);
    JnWinDlgPrpPalette* pPal = Props(*pWin);
    ASSERT_EQ(pPal->pkGetLead(), pField);
    ASSERT_TRUE(fGoToRow(*pPal, 210)) << "the display attributes' row";
    ASSERT_NE(dynamic_cast<JnIndNptDspAttr*>(pPal->pkGetInputDevice()), nullptr);
    {
        ScriptedUi ui;
        ui.Dialog(kDlgNptDspAttr, [](RyDialogDriver& d) {
            EXPECT_EQ(std::string(d.Caption().c_str()), "Text Attributes");
            d.Check(kCtlNptReverse);
            d.Check(kCtlNptUnderline);
            QApplication::processEvents();
            QWidget* pWidget = d.Widget();
            ASSERT_NE(pWidget, nullptr);
            EXPECT_GT(pWidget->width(), 150);
            EXPECT_TRUE(pWidget->grab().save(QString::fromStdString(TarnPictureDir() + "/dialog-text-attributes.png")));
            d.Press(1);
        });
        EXPECT_TRUE(pPal->fBrowseValue());
        EXPECT_EQ(ui.Pending(), 0);
    }
    std::unique_ptr<JnStoreValue> p = pField->ReadValue(210);
    auto* pAttr = dynamic_cast<JnSvNptCtrls*>(p.get());
    ASSERT_NE(pAttr, nullptr);
    EXPECT_EQ(pAttr->lGetWord(1), 1) << "reverse image";
    EXPECT_EQ(pAttr->lGetWord(2), 0);
    EXPECT_EQ(pAttr->lGetWord(3), 1) << "underline";
    EXPECT_EQ(Row(*pPal, 210)->cFlag, 'L');
    EXPECT_TRUE(pWin->fHasBeenChanged());
}
