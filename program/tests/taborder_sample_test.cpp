// The designer's tab mode in the program started on a copy of the bundled sample: the
// designer's own command on "Customer Panel" shows a numbered button on every element that
// takes a tab sequence; clicks number the elements in turn and move the others up; the scroll
// bars of the terminal panel "Product Screen"; the container's ambient answers.
#include "program/tests/sample_fixture.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/win/jnpnlwinpalette.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnlelem.h"
#include "panel/win/jnwinpnllargeprop.h"
#include "panel/winedit/jnpnltabbutton.h"
#include "panel/winedit/jnwinpnleditcanvas.h"

#include "platform/oleaut/oleauto.h"
#include "platform/rygui/rymenu.h"
#include "platform/ryguicore/ryevent.h"
#include "platform/ryutil/rydefault.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnpnlobj.h"
#include "resources/ids/ui/paneldesigner.h"
#include "winbase/main/jnwinmdibase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int kTabSequence = 120;

class TabOrderTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        RySetProfileFile(m_dir.File("Tarn.ini").c_str());
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
    }
    void TearDown() override
    {
        if (m_pApp) m_pApp->ExitInstance();
        RySetProfileFile(nullptr);
    }
    static JnWinPnlLargeProp* Open(const char* pszName, JnObjType* pType = pk_TYPE_Panel)
    {
        for (JnObj* p : pType->Objects().Elements())
            if (p->fIsStored() && std::strcmp(p->pszGetName(), pszName) == 0) {
                p->EditDiagram();
                return JnWinPnlLargeProp::pkFindDesigner(p);
            }
        return nullptr;
    }
    static void Command(Window& win, int iId)
    {
        MenuCommandEvt evt(iId, 0);
        win.Dispatch(evt);
    }
    static int Number(JnPnlElem* p)
    {
        std::unique_ptr<JnStoreValue> pValue = p->ReadValue(kTabSequence);
        return pValue ? static_cast<int>(pValue->lGetValue()) : 0;
    }
    // The tab sequence of every element with a tab button.
    static std::map<JnPnlElem*, int> Numbers(JnWinPnlEditCanvas& canvas)
    {
        std::map<JnPnlElem*, int> out;
        for (const auto& p : canvas.rkGetTabButtons()) out[p->pkGetElement()] = Number(p->pkGetElement());
        return out;
    }
    // A click on the element's tab button, as the user makes it.
    static void Click(JnWinPnlEditCanvas& canvas, JnPnlElem* pElem)
    {
        JnWinPnlEditCanvas::RyTabButton* p = canvas.pkFindTabButton(pElem);
        ASSERT_NE(p, nullptr);
        auto* pButton = qobject_cast<QAbstractButton*>(p->GetWrappedControl()->Handle());
        ASSERT_NE(pButton, nullptr);
        pButton->click();
    }
    static std::string Label(JnWinPnlEditCanvas& canvas, JnPnlElem* pElem)
    {
        JnWinPnlEditCanvas::RyTabButton* p = canvas.pkFindTabButton(pElem);
        return p ? p->strGetLabel() : std::string("(none)");
    }

    std::unique_ptr<JnProgramApp> m_pApp;
};
} // namespace

TEST_F(TabOrderTest, ClicksInTabModeNumberTheElementsInTurnAndMoveTheOthersUp)
{
    JnWinPnlLargeProp* pWin = Open("Customer Panel");
    ASSERT_NE(pWin, nullptr);
    ASSERT_NE(pWin->pkGetDevEdit(), nullptr);
    JnWinPnlEditCanvas* pCanvas = pWin->pkGetDevEdit()->pkGetEditCanvas();
    ASSERT_NE(pCanvas, nullptr);
    pWin->ChangeSize(Dimension(900, 680));
    // The element palette is shown before: tab mode puts it away and brings it back.
    Command(*pWin, kCmdPnlElementPalette);
    JnPNLWinPalette* pPalette = pWin->pkGetDevEdit()->pkGetElementPalette();
    ASSERT_NE(pPalette, nullptr);
    ASSERT_FALSE(pPalette->fIsHidden());

    Command(*pWin, kCmdPnlTabMode);
    ASSERT_TRUE(pCanvas->fIsTabMode());
    EXPECT_TRUE(pPalette->fIsHidden());
    EXPECT_EQ(pCanvas->iGetNextTabNumber(), 1);
    const auto& buttons = pCanvas->rkGetTabButtons();
    ASSERT_GE(buttons.size(), 4u);
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->iGetId(), JnWinPnlEditCanvas::kFirstTabButtonId + static_cast<int>(i));
        EXPECT_TRUE(buttons[i]->fIsEnabled());
        EXPECT_EQ(buttons[i]->strGetLabel(), std::to_string(Number(buttons[i]->pkGetElement())));
    }
    // Spread apart: no button's corner lies in a button before it (the buttons are moved in
    // turn, and a later one may come to lie over an earlier one's corner).
    for (size_t a = 0; a < buttons.size(); ++a)
        for (size_t b = 0; b < a; ++b) {
            const Rectangle r = buttons[b]->GetPlace();
            const Point p = buttons[a]->GetPlace().UpperLeft();
            EXPECT_FALSE(p.x() >= r.Left() && p.x() < r.Right() && p.y() >= r.Top() && p.y() < r.Bottom()) << a;
        }
    // The menu checks tab mode and greys the palettes; their commands do nothing.
    {
        MenuInitEvt init(pWin->GetMenu());
        pWin->Dispatch(init);
        EXPECT_TRUE(pWin->GetMenu()->isChecked(kCmdPnlTabMode));
        EXPECT_FALSE(pWin->GetMenu()->isEnabled(kCmdPnlElementPalette));
        Command(*pWin, kCmdPnlElementPalette);
        EXPECT_TRUE(pPalette->fIsHidden());
    }

    // Three unnumbered elements clicked get 1, 2 and 3; every numbered one moves up by three.
    const std::map<JnPnlElem*, int> before = Numbers(*pCanvas);
    // The push buttons first, in the buttons' order.
    std::vector<JnPnlElem*> clicked;
    for (int fButtons = 1; fButtons >= 0; --fButtons)
        for (const auto& p : buttons) {
            JnPnlElem* e = p->pkGetElement();
            if (before.at(e) == 0 && clicked.size() < 3 && (e->eGetType() == 5) == (fButtons != 0))
                clicked.push_back(e);
        }
    ASSERT_EQ(clicked.size(), 3u);
    for (JnPnlElem* p : clicked) Click(*pCanvas, p);
    for (size_t i = 0; i < clicked.size(); ++i) {
        EXPECT_EQ(Number(clicked[i]), static_cast<int>(i + 1));
        EXPECT_EQ(Label(*pCanvas, clicked[i]), std::to_string(i + 1));
        EXPECT_FALSE(pCanvas->pkFindTabButton(clicked[i])->fIsEnabled()) << "a numbered element's button is grey";
    }
    for (const auto& [p, n] : before)
        if (std::find(clicked.begin(), clicked.end(), p) == clicked.end()) {
            EXPECT_EQ(Number(p), n ? n + 3 : 0);
        }
    EXPECT_EQ(pCanvas->iGetNextTabNumber(), 4);
    EXPECT_TRUE(pWin->fHasBeenChanged());
    // A grey button ignores further clicks.
    Click(*pCanvas, clicked[0]);
    EXPECT_EQ(Number(clicked[0]), 1);
    EXPECT_EQ(pCanvas->iGetNextTabNumber(), 4);
    // A fourth element gets 4.
    JnPnlElem* pFourth = nullptr;
    for (const auto& [p, n] : before)
        if (n == 0 && std::find(clicked.begin(), clicked.end(), p) == clicked.end()) pFourth = p;
    ASSERT_NE(pFourth, nullptr);
    Click(*pCanvas, pFourth);
    EXPECT_EQ(Number(pFourth), 4);
    for (int i = 0; m_pApp->OnIdle(i); ++i) {
    }
    QApplication::processEvents();
    EXPECT_TRUE(fGrabFromTop(*pWin, "tab-order.png"));

    // Off: the buttons go, the palette comes back; the numbers stay.
    Command(*pWin, kCmdPnlTabMode);
    EXPECT_FALSE(pCanvas->fIsTabMode());
    EXPECT_TRUE(pCanvas->rkGetTabButtons().empty());
    EXPECT_FALSE(pPalette->fIsHidden());
    EXPECT_EQ(Number(clicked[2]), 3);

    // On again: a click on the element that has the next number only counts; a click on one
    // whose number is below the next does nothing.
    Command(*pWin, kCmdPnlTabMode);
    ASSERT_TRUE(pCanvas->fIsTabMode());
    EXPECT_EQ(pCanvas->iGetNextTabNumber(), 1);
    EXPECT_EQ(pCanvas->rkGetTabButtons().front()->iGetId(), JnWinPnlEditCanvas::kFirstTabButtonId);
    const std::map<JnPnlElem*, int> numbered = Numbers(*pCanvas);
    Click(*pCanvas, clicked[0]);
    EXPECT_EQ(pCanvas->iGetNextTabNumber(), 2);
    EXPECT_EQ(Numbers(*pCanvas), numbered);
    EXPECT_FALSE(pCanvas->pkFindTabButton(clicked[0])->fIsEnabled());
    Click(*pCanvas, clicked[1]);
    Click(*pCanvas, clicked[2]);
    EXPECT_EQ(pCanvas->iGetNextTabNumber(), 4);
    EXPECT_EQ(Numbers(*pCanvas), numbered);
    // The fourth element taken back to 1 in the property palette's way, as a user edit: with
    // the next number at 4 its click does nothing.
    pFourth->fUISetPropertyValue(kTabSequence, 1L, 1);
    pCanvas->UpdateTabButton(pFourth);
    const std::map<JnPnlElem*, int> lower = Numbers(*pCanvas);
    Click(*pCanvas, pFourth);
    EXPECT_EQ(Numbers(*pCanvas), lower);
    EXPECT_EQ(pCanvas->iGetNextTabNumber(), 4);
    EXPECT_TRUE(pCanvas->pkFindTabButton(pFourth)->fIsEnabled());

    // A number above the next one is taken down to it, and those from there up to its old
    // number move up.
    Command(*pWin, kCmdPnlTabMode);
    Command(*pWin, kCmdPnlTabMode);
    Click(*pCanvas, clicked[2]); // 3 at next number 1
    EXPECT_EQ(Number(clicked[2]), 1);
    EXPECT_EQ(Number(clicked[0]), 2);
    EXPECT_EQ(Number(clicked[1]), 3);
    EXPECT_EQ(Number(pFourth), 2) << "the other 1 moves up too";

    // Each numbering is one undo step: Undo takes the last back whole.
    Command(*pWin, kCmdPnlTabMode);
    Command(*pWin, kCmdPnlUndo);
    EXPECT_EQ(Number(clicked[2]), 3);
    EXPECT_EQ(Number(clicked[0]), 1);
    EXPECT_EQ(Number(clicked[1]), 2);
}

TEST_F(TabOrderTest, HostedControlsAreToldTheyRunInDesignMode)
{
    JnWinPnlLargeProp* pWin = Open("Customer Panel");
    ASSERT_NE(pWin, nullptr);
    ASSERT_NE(pWin->pkGetDevEdit(), nullptr);
    JnWinPnlEditCanvas* pCanvas = pWin->pkGetDevEdit()->pkGetEditCanvas();
    const struct {
        LONG lDispId;
        int fAnswered;
        VARTYPE vt;
        long lValue;
    } cases[] = {
        {-709, 1, VT_BOOL, VARIANT_FALSE},
        {-710, 1, VT_BOOL, VARIANT_FALSE},
        {-711, 1, VT_BOOL, VARIANT_FALSE},
        {-712, 1, VT_BOOL, VARIANT_FALSE},
        {-715, 1, VT_BOOL, VARIANT_TRUE},
        {-714, 1, VT_BOOL, VARIANT_TRUE},
        {-706, 1, VT_BOOL, VARIANT_TRUE},
        {-716, 1, VT_I2, 1},
        {-713, 0, VT_EMPTY, 0},
        {-708, 0, VT_EMPTY, 0},
        {-703, 0, VT_EMPTY, 0},
        {-1, 0, VT_EMPTY, 0},
    };
    for (const auto& c : cases) {
        VARIANT v{};
        EXPECT_EQ(pCanvas->OnAmbientProperty(nullptr, c.lDispId, &v), c.fAnswered) << c.lDispId;
        EXPECT_EQ(v.vt, c.vt) << c.lDispId;
        if (v.vt == VT_BOOL) {
            EXPECT_EQ(v.boolVal, c.lValue) << c.lDispId;
        }
        if (v.vt == VT_I2) {
            EXPECT_EQ(v.iVal, c.lValue) << c.lDispId;
        }
    }
    VARIANT name{};
    ASSERT_EQ(pCanvas->OnAmbientProperty(nullptr, -702, &name), 1);
    ASSERT_EQ(name.vt, VT_BSTR);
    EXPECT_EQ(SysStringLen(name.bstrVal), 0u);
    SysFreeString(name.bstrVal);
    VARIANT locale{};
    ASSERT_EQ(pCanvas->OnAmbientProperty(nullptr, -705, &locale), 1);
    EXPECT_EQ(locale.vt, VT_I4);
    // The scale units are the container's name of the pixel unit.
    VARIANT units{};
    ASSERT_EQ(pCanvas->OnAmbientProperty(nullptr, -707, &units), 1);
    ASSERT_EQ(units.vt, VT_BSTR);
    EXPECT_EQ(RyCp1252FromOle(units.bstrVal), "pixels");
    SysFreeString(units.bstrVal);
}

TEST_F(TabOrderTest, TheTerminalScrollBarsStepByTheCellTimesTheIncrement)
{
    JnWinPnlLargeProp* pWin = Open("Product Screen");
    ASSERT_NE(pWin, nullptr);
    ASSERT_NE(pWin->pkGetDevEdit(), nullptr);
    JnWinPnlEditCanvas* pCanvas = pWin->pkGetDevEdit()->pkGetEditCanvas();
    // "NPT Panel Scroll Bars" is off at first: no bars.
    EXPECT_EQ(pCanvas->pkGetTerminalScrollBar(0), nullptr);
    Command(*pWin, kCmdPnlScrollBars);
    JnCanvasScrollBar* pH = pCanvas->pkGetTerminalScrollBar(0);
    JnCanvasScrollBar* pV = pCanvas->pkGetTerminalScrollBar(1);
    ASSERT_NE(pH, nullptr);
    ASSERT_NE(pV, nullptr);
    EXPECT_TRUE(pH->fIsShown());
    EXPECT_EQ(pH->GetMin(), 1);
    EXPECT_EQ(pV->GetMax(), 20000);
    EXPECT_EQ(GetDefault("Panel", "NPT Scroll Increment", -1), 4) << "the default is written back";
    pCanvas->SetTerminalScrollSteps(8, 12);
    EXPECT_EQ(pH->GetLineStep(), 32);
    EXPECT_EQ(pH->GetPageStep(), 64);
    EXPECT_EQ(pV->GetLineStep(), 48);
    EXPECT_EQ(pV->GetPageStep(), 96);
    // One arrow step down and one page right move the bars by a step each.
    const int iV = pV->GetPosition(), iH = pH->GetPosition();
    pV->Handle()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(pV->GetPosition(), iV + 48);
    pH->Handle()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(pH->GetPosition(), iH + 64);
    // Off again: the bars are hidden.
    Command(*pWin, kCmdPnlScrollBars);
    EXPECT_FALSE(pH->fIsShown());
    EXPECT_FALSE(pV->fIsShown());
}
