// The colour settings dialog of the main frame, run on the sample with an action diagram
// editor open: its components and elements in order, a chosen colour kept across a switch of
// component and lost on Cancel, a cancelled chooser changing nothing, and OK writing every
// offered colour to the profile while the open editor draws in the new colours.
#include "program/tests/sample_fixture.h"

#include "program/tests/adeditor_walk.h"

#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/actdiag/jnwincolordlg.h"

#include "program/main/jnwinmdi.h"

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rydraw.h"
#include "platform/rygui/ryqt.h"
#include "platform/ryutil/rydefault.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/ui/adcolors.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"
#include "winbase/utils/stock.h"

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {
using namespace adwalk;

// Returns the raw bytes of the whole profile file, so that two calls can be compared for any
// difference at all, not just for changed values.
std::string Profile()
{
    RyString strPath;
    RyGetProfileFile(strPath, nullptr);
    return ReadFileBytes(strPath.c_str());
}

std::string Entry(const char* pszSection, const char* pszKey)
{
    char sz[256];
    GetDefault(pszSection, pszKey, "<none>", sz);
    return sz;
}

// Selects the element of that name in the dialog's element list.
bool SelectElement(JnWinColorDialog& dialog, const char* pszName)
{
    // The list holds the elements of the current component alone, so that component has to be
    // selected first; otherwise the name is not found and the result is false.
    ListBox elements(&dialog, kCtlADColorElements);
    const int i = elements.FindStringExact(pszName);
    if (i < 0) return false;
    elements.ChangeCurrentIndex(i);
    return true;
}

// Takes a position in the combo box, not a name: 0 is Action Diagram and 3 is Model Editor, in the
// order the first test checks.
void SelectComponent(JnWinColorDialog& dialog, int i)
{
    RyChooseItem(ComboBox(&dialog, kCtlADColorComponents).Handle(), i);
}

// Searches the dialog's own elements across its components, whichever one is showing, and returns
// the first with that name or null. The colour read from it is the dialog's working value, not the
// configured one.
JnColorElement* pkElement(JnWinColorDialog& dialog, const char* pszName)
{
    for (JnColorComponent* pComponent : dialog.rkGetComponents())
        for (int i = 0; i < pComponent->iGetCount(); ++i)
            if (std::string(pComponent->pkGetElement(i)->pszGetName()) == pszName) return pComponent->pkGetElement(i);
    return nullptr;
}

// The colour of the first keyword part among the editor's lines.
COLORREF KeywordColour(JnWinActionDiagram& editor)
{
    JnADTextItemList& lines = editor.rkGetLines();
    for (int i = 0; i < lines.iGetLength(); ++i)
        for (const auto& pPart : lines.pkGet(i)->rkGetParts())
            if (pPart->eGetElement() == ET_AD_KEYWORD) return pPart->lGetColor();
    // RGB() leaves the top byte zero, so this value cannot be mistaken for a real colour when no
    // keyword part is found.
    return 0xffffffff;
}

// Starts the program on the sample and opens the "Edit Order" editor before each test, so that a
// colour change can be checked on lines already drawn. Run then drives one complete showing of the
// dialog, and the tests look at the configuration, profile and editor before and after it.
class ADColorsTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // program would start on an incomplete fixture.
        if (HasFatalFailure()) return;
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        m_pEditor = pkOpenInBrowser(m_pApp->pkMainFrame, "Edit Order");
        ASSERT_NE(m_pEditor, nullptr);
    }
    // The frame's Change Colors command; the step acts in the dialog, then presses the button.
    void Run(ScriptedUi& ui, const std::function<void(RyDialogDriver&, JnWinColorDialog&)>& fnStep, int iButton,
             const std::function<void()>& fnExpect = {})
    {
        // Only queued here: the step runs later, inside MenuCommand below, while the dialog is
        // open. Its captures by reference stay valid because Run does not return before then.
        ui.Dialog(kDlgADColors, [&](RyDialogDriver& d) {
            auto* pDialog = dynamic_cast<JnWinColorDialog*>(d.Dialog());
            ASSERT_NE(pDialog, nullptr);
            fnStep(d, *pDialog);
            // A step may already have closed the dialog itself, in which case there is no button
            // left to press.
            if (!d.isEnded()) d.Press(iButton);
        });
        // Queues further answers, such as those for the colour chooser, behind the dialog's own
        // and before the command that uses them up.
        if (fnExpect) fnExpect();
        MenuCommandEvt evt(kCmdChangeColors, 0);
        dynamic_cast<JnWinMDI*>(m_pApp->pkMainFrame)->MenuCommand(evt);
        // Catches a dialog or chooser that was scripted but never opened.
        EXPECT_EQ(ui.Pending(), 0);
    }
    std::unique_ptr<JnProgramApp> m_pApp;
    JnWinActionDiagram* m_pEditor = nullptr;
};
} // namespace

TEST_F(ADColorsTest, TheDialogListsTheComponentsAndTheirElementsInOrder)
{
    ScriptedUi ui;
    Run(
        ui,
        [&](RyDialogDriver& d, JnWinColorDialog& dialog) {
            EXPECT_EQ(d.Caption(), RyString("Color"));
            ComboBox components(&dialog, kCtlADColorComponents);
            struct Case {
                const char* pszComponent;
                std::vector<std::string> elements;
            };
            const Case cases[] = {
                {"Action Diagram",
                 {"Collapsed", "Comment", "Edit Point", "Error", "Keyword", "Narrative", "Rem", "User Input", "Date",
                  "Previous Date"}},
                {"Device Editors",
                 {"Base Element", "Deleted Element", "Inherited Element", "Inherited Over-ridden Element"}},
                {"Diagram",
                 {"Bold Links", "Found Items", "Hidden Element", "Layer 1", "Layer 2", "Layer 3", "Layer 4", "Links",
                  "Page Outline", "Selected Element"}},
                {"Model Editor", {"Constant", "Owning Triple", "Previous Level", "Scoped Object"}},
                {"Object Browser/Palettes", {"Field", "State", "Value", "Variable"}},
            };
            // Must hold before the loop, which indexes the five cases by combo position.
            ASSERT_EQ(components.GetCount(), 5);
            EXPECT_EQ(components.GetCurrentIndex(), 0);
            for (int i = 0; i < 5; ++i) {
                SCOPED_TRACE(cases[i].pszComponent);
                EXPECT_EQ(components.GetString(i), RyString(cases[i].pszComponent));
                SelectComponent(dialog, i);
                ListBox elements(&dialog, kCtlADColorElements);
                std::vector<std::string> shown;
                for (int j = 0; j < elements.GetCount(); ++j) shown.push_back(elements.GetString(j).c_str());
                EXPECT_EQ(shown, cases[i].elements);
            }
            // Goes back to the first component so that the saved picture shows the Action Diagram
            // elements.
            SelectComponent(dialog, 0);
            QWidget* pWidget = d.Widget();
            EXPECT_TRUE(pWidget->grab().save(QString::fromStdString(TarnPictureDir() + "/ad-colors.png")));
        },
        IDCANCEL);
}

TEST_F(ADColorsTest, ChosenColoursSurviveASwitchOfComponentAndCancelLeavesTheProfileAsItWas)
{
    const COLORREF before = lGetConfigColor(ET_AD_KEYWORD);
    const COLORREF chosen = RGB(0x12, 0x34, 0xab);
    // If the two colours were equal, the checks after Cancel would pass without proving anything.
    ASSERT_NE(before, chosen);
    const std::string strBefore = Profile();
    ScriptedUi ui;
    Run(
        ui,
        [&](RyDialogDriver& d, JnWinColorDialog& dialog) {
            ASSERT_TRUE(SelectElement(dialog, "Keyword"));
            // Takes the first scripted chooser answer, an accepted one with the chosen colour; the
            // press for Rem takes the second, a cancelled one.
            d.Press(kCtlADColorChoose);
            // A cancelled chooser on Rem changes nothing.
            ASSERT_TRUE(SelectElement(dialog, "Rem"));
            d.Press(kCtlADColorChoose);
            // Leaving the component and coming back refills the element list, so the choice
            // survives only if it is kept in the element itself.
            SelectComponent(dialog, 3);
            SelectComponent(dialog, 0);
            ASSERT_NE(pkElement(dialog, "Keyword"), nullptr);
            EXPECT_EQ(pkElement(dialog, "Keyword")->GetColor(), chosen);
            // The cancelled chooser was scripted with RGB(9, 9, 9), so a dialog that ignored the
            // cancel would show that colour here.
            EXPECT_EQ(pkElement(dialog, "Rem")->GetColor(), lGetConfigColor(ET_AD_REM));
        },
        IDCANCEL, [&] { ui.Color(1, chosen).Color(0, RGB(9, 9, 9)); });
    EXPECT_EQ(lGetConfigColor(ET_AD_KEYWORD), before);
    EXPECT_EQ(Profile(), strBefore) << "Cancel leaves the profile byte for byte";
    EXPECT_EQ(KeywordColour(*m_pEditor), before);
}

TEST_F(ADColorsTest, OKWritesEveryOfferedColourAndTheOpenEditorDrawsInIt)
{
    const COLORREF chosen = RGB(0x12, 0x34, 0xab);
    const COLORREF before = lGetConfigColor(ET_AD_KEYWORD);
    ASSERT_NE(KeywordColour(*m_pEditor), chosen);
    // Remembered to show that the redraw after OK does not move the current line.
    const int iCurrent = m_pEditor->rkGetBox().pkList()->GetCurrentIndex();
    ScriptedUi ui;
    Run(
        ui,
        [&](RyDialogDriver& d, JnWinColorDialog& dialog) {
            ASSERT_TRUE(SelectElement(dialog, "Keyword"));
            d.Press(kCtlADColorChoose);
        },
        IDOK, [&] { ui.Color(1, chosen); });
    EXPECT_EQ(lGetConfigColor(ET_AD_KEYWORD), chosen);
    // The offered colours, changed or not, as lower-case hexadecimal.
    struct Case {
        const char* pszSection;
        const char* pszKey;
        ElementType eType;
    };
    // Only Keyword was changed; the other rows show that untouched colours are written too.
    // Section and key can differ from the names in the dialog: "Layer 1" of the Diagram component
    // is stored as "Layer 1 Color".
    const Case cases[] = {
        {"Action Diagram", "Keyword", ET_AD_KEYWORD},
        {"Action Diagram", "Collapsed", ET_AD_COLLAPSED},
        {"Action Diagram", "Error", ET_AD_ERROR},
        {"Action Diagram", "Previous Date", ET_AD_PREVIOUS_DATE},
        {"Panel", "Inherited Over-ridden Element", ET_PNL_INHERITED_OVERRIDDEN},
        {"Diagram", "Layer 1 Color", ET_DG_LAYER1},
        {"Diagram", "Page Outline", ET_DG_PAGE_OUTLINE},
        {"ModelEditor", "Green", ET_ME_GREEN},
        {"ModelEditor", "Level Color", ET_ME_LEVEL},
        {"Action Diagram", "Variable", ET_AD_VARIABLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszKey);
        char sz[32];
        // Gives no prefix and no leading zeros, so RGB(9, 0, 0) would be expected as "9".
        std::snprintf(sz, sizeof sz, "%lx", static_cast<unsigned long>(lGetConfigColor(c.eType)));
        EXPECT_EQ(Entry(c.pszSection, c.pszKey), sz);
    }
    // A COLORREF keeps red in its lowest byte, so RGB(0x12, 0x34, 0xab) is 0xab3412 and reads
    // blue, green, red. The literal checks the format independently of the loop above.
    EXPECT_EQ(Entry("Action Diagram", "Keyword"), "ab3412");
    // The open editor redraws in the new colour, its lines and selection kept.
    EXPECT_EQ(KeywordColour(*m_pEditor), chosen);
    EXPECT_EQ(m_pEditor->rkGetBox().pkList()->GetCurrentIndex(), iCurrent);
    // OK changed the configured colour, which is reached without any dialog or editor object, so
    // it is put back for whatever runs later in this process.
    SetConfigColor(ET_AD_KEYWORD, before);
}
