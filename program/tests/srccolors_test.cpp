// The source editor's colours dialog, opened by the source code object window's Source Colors
// on a copy of the sample: what each list shows for each item, what the choices change, Apply
// and OK against Cancel, the printer's colours and the profile.
#include "program/srcedit/csourceviewmfc.h"
#include "program/srcedit/csrceditcolordlg.h"
#include "program/srcedit/rysrcchildframe.h"
#include "program/tests/sample_fixture.h"

#include "platform/rygui/ryscriptmodal.h"
#include "platform/ryutil/rydefault.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/ui/srcedit.h"
#include "testsupport/scriptedui.h"
#include "winbase/main/jnwinmdibase.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <functional>
#include <memory>
#include <string>

namespace {
constexpr int kItemComment = 6;
constexpr int kEntryComment = 7;
constexpr int kGrey = 3;
constexpr int kSecondGrey = 14;
constexpr int kRed = 8;
constexpr uint32_t kRedValue = 0x000000FF;

class SourceColorsTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        m_pApp->pkMainFrame->ChangeSize(Dimension(1000, 700));
        JnObj* pCount = nullptr;
        for (JnObj* p : pk_TYPE_SourceCode->Objects().Elements())
            if (std::strcmp(p->pszGetName(), "Count Lines") == 0) pCount = p;
        ASSERT_NE(pCount, nullptr);
        pCount->EditDiagram();
        m_pWindow = dynamic_cast<CChildFrame*>(m_pApp->pkMainFrame->poFindWindowByObj(pCount, kMenuSourceEditor));
        ASSERT_NE(m_pWindow, nullptr);
    }
    void TearDown() override
    {
        if (m_pApp) m_pApp->ExitInstance();
    }
    // Source Colors, the dialog driven by the steps.
    void Colors(std::function<void(RyDialogDriver&)> fnSteps)
    {
        ui.Dialog(kDlgSrcColors, std::move(fnSteps));
        MenuInitEvt init(nullptr);
        m_pWindow->Dispatch(init);
        MenuCommandEvt command(kCmdSrcColors, 1);
        m_pWindow->Dispatch(command);
        EXPECT_EQ(ui.Pending(), 0);
    }
    static CSourceTokenInfoMfc& Entry(int i) { return *CSourceViewMfc::TokenTable().GetAt(i); }
    static std::string TokenSection()
    {
        std::string strAll;
        for (int i = 0; i < CSourceViewMfc::TokenTable().iGetCount(); ++i)
            for (const char* pszKey : {"ForeDef", "ForeClr", "BackDef", "BackClr", "StyleDef", "Style", "PrForeDef",
                                       "PrForeClr", "PrBackDef", "PrBackClr"}) {
                const std::string strKey = pszKey + std::to_string(i);
                char szValue[64] = "";
                GetDefault("TokenInfo", strKey.c_str(), "", szValue);
                strAll += strKey + "=" + szValue + ";";
            }
        return strAll;
    }

    ScriptedUi ui;
    std::unique_ptr<JnProgramApp> m_pApp;
    CChildFrame* m_pWindow = nullptr;
};
} // namespace

// What the lists offer and enable for each item; the style list never takes a choice.
TEST_F(SourceColorsTest, EachItemEnablesItsListsAndNamesItsFirstChoice)
{
    Colors([&](RyDialogDriver& d) {
        EXPECT_EQ(d.Caption(), "Colors");
        EXPECT_EQ(d.Count(kCtlSrcColorItems), 12);
        EXPECT_EQ(d.ItemText(kCtlSrcColorItems, 10), "QZ Tarn parameter");
        EXPECT_EQ(d.Count(kCtlSrcColorForeground), 17);
        EXPECT_EQ(d.Count(kCtlSrcColorStyle), 4);
        EXPECT_EQ(d.ItemText(kCtlSrcColorStyle, 3), "Italic");
        const struct Case {
            int iItem;
            int fForeground;
            const char* pszFirstFore;
            const char* pszFirstBack;
        } cases[] = {
            {0, 0, nullptr, "System Window Color"},
            {1, 1, "System Text Color", "System Window Color"},
            {kItemComment, 1, "Default", "Default"},
            {11, 1, "Default", "Default"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.iItem);
            d.Choose(kCtlSrcColorItems, c.iItem);
            EXPECT_EQ(d.isEnabled(kCtlSrcColorForeground), c.fForeground);
            EXPECT_TRUE(d.isEnabled(kCtlSrcColorBackground));
            EXPECT_FALSE(d.isEnabled(kCtlSrcColorStyle));
            if (c.pszFirstFore) {
                EXPECT_EQ(d.ItemText(kCtlSrcColorForeground, 0), c.pszFirstFore);
            }
            EXPECT_EQ(d.ItemText(kCtlSrcColorBackground, 0), c.pszFirstBack);
        }
        d.Press(IDCANCEL);
    });
}

// Grey is in the palette twice: the first grey is shown when the dialog opens again. Default
// lets a kind follow Default text. Cancel keeps what an earlier Apply stored; the printer's
// colours are the screen's after Apply, whatever the profile held.
TEST_F(SourceColorsTest, ChoicesReachTheTableOnApplyAndOKButNotOnCancel)
{
    // A stored printer colour of black on white for comments.
    CSourceViewMfc::TokenTable().GetAt(kEntryComment)->SetTextColor(0x00000000, 1, 1);
    Colors([&](RyDialogDriver& d) {
        d.Choose(kCtlSrcColorItems, kItemComment);
        d.Choose(kCtlSrcColorForeground, kSecondGrey);
        d.Press(kCtlSrcColorApply);
        EXPECT_FALSE(d.isEnabled(kCtlSrcColorStyle));
        d.Press(IDOK);
    });
    uint32_t clr = 0, clrPrinter = 0;
    ASSERT_TRUE(Entry(kEntryComment).GetTextColor(&clr, 0));
    EXPECT_EQ(clr, 0x00808080u);
    ASSERT_TRUE(Entry(kEntryComment).GetTextColor(&clrPrinter, 1));
    EXPECT_EQ(clrPrinter, clr);
    for (int i = 0; i < CSourceViewMfc::TokenTable().iGetCount(); ++i) {
        uint32_t a = 0, b = 0;
        EXPECT_EQ(Entry(i).GetTextColor(&a, 0), Entry(i).GetTextColor(&b, 1)) << i;
        EXPECT_EQ(a, b) << i;
    }
    const std::string strStored = TokenSection();

    Colors([&](RyDialogDriver& d) {
        d.Choose(kCtlSrcColorItems, kItemComment);
        EXPECT_EQ(d.CurrentIndex(kCtlSrcColorForeground), kGrey);
        // Cancel: the choice is dropped.
        d.Choose(kCtlSrcColorForeground, kRed);
        d.Press(IDCANCEL);
    });
    ASSERT_TRUE(Entry(kEntryComment).GetTextColor(&clr, 0));
    EXPECT_EQ(clr, 0x00808080u);
    EXPECT_EQ(TokenSection(), strStored);

    Colors([&](RyDialogDriver& d) {
        d.Choose(kCtlSrcColorItems, kItemComment);
        d.Choose(kCtlSrcColorForeground, 0);
        d.Press(IDOK);
    });
    EXPECT_FALSE(Entry(kEntryComment).GetTextColor(&clr, 0)) << "Default follows Default text";
    EXPECT_NE(TokenSection(), strStored);
}

// A window background of its own is used at once but never stored: the profile is as before.
TEST_F(SourceColorsTest, ACustomBackgroundIsUsedButNotStored)
{
    Colors([&](RyDialogDriver& d) { d.Press(IDOK); });
    const std::string strStored = TokenSection();
    EXPECT_EQ(CSourceViewMfc::WindowBackground(), kSrcSysColorWindow);
    Colors([&](RyDialogDriver& d) {
        d.Choose(kCtlSrcColorItems, 0);
        EXPECT_EQ(d.CurrentIndex(kCtlSrcColorBackground), 0);
        d.Choose(kCtlSrcColorBackground, kRed);
        d.Press(kCtlSrcColorApply);
        d.Press(IDCANCEL);
    });
    EXPECT_EQ(CSourceViewMfc::WindowBackground(), kRedValue);
    EXPECT_EQ(TokenSection(), strStored);
    Colors([&](RyDialogDriver& d) {
        d.Choose(kCtlSrcColorItems, 0);
        EXPECT_EQ(d.CurrentIndex(kCtlSrcColorBackground), kRed);
        d.Choose(kCtlSrcColorBackground, 0);
        d.Press(IDOK);
    });
    EXPECT_EQ(CSourceViewMfc::WindowBackground(), kSrcSysColorWindow);
}

// The item map and the palette: an index outside them is refused, never read past.
TEST(SourceColorControls, AnIndexOutsideTheMapIsRefused)
{
    CSourceColorControls controls;
    controls.m_aWorking.resize(34);
    EXPECT_EQ(&controls.Entry(10), &controls.m_aWorking[32]);
    EXPECT_EQ(&controls.Entry(1), &controls.m_aWorking[0]);
    EXPECT_THROW(controls.Entry(0), std::invalid_argument);
    EXPECT_THROW(controls.Entry(12), std::invalid_argument);
    EXPECT_THROW(controls.Entry(-1), std::invalid_argument);
    controls.m_aWorking.resize(20);
    EXPECT_THROW(controls.Entry(11), std::invalid_argument);
    EXPECT_EQ(CSourceColorControls::iListIndex(0x00808080, 1), kGrey);
    EXPECT_EQ(CSourceColorControls::iListIndex(0x00808080, 0), 0);
    EXPECT_EQ(CSourceColorControls::iListIndex(kSrcSysColorWindowText, 1), 0);
    EXPECT_EQ(CSourceColorControls::iListIndex(0x00123456, 1), 0);
    EXPECT_EQ(CSourceColorControls::iListIndex(0x00008080, 1), 16);
}
