// General Options as the program keeps them: every page set away from its defaults through
// the menu command and OK, the program ended, the profile read back by Python's
// configparser (no interpolation), and a second start showing what was left.
#include "program/main/locator/rytoolopt.h"

#include "program/main/jnwinmdi.h"
#include "program/tests/inireader.h"
#include "program/tests/programfixture.h"

#include "platform/rygui/rydraw.h"
#include "platform/rygui/rytimer.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/rydefault.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/tooloptions.h"
#include "testsupport/scriptedui.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace {
// Opens the options through the menu command, as a user would, so the sheet is made by the program
// and reached only through the open dialog. The fixture's m_pApp is replaced between the two runs
// of the test.
class OptionsPersistenceTest : public StartedProgramTest {
protected:
    // Runs General Options from the menu; fnPage sees each page once it is shown.
    void RunOptions(ScriptedUi& ui, const std::function<void(int, RyWinPropertyPage&)>& fnPage, int iButton,
                    const std::function<void()>& fnExpect)
    {
        ui.DialogCaption("General Options", [&](RyDialogDriver& d) {
            auto* pSheet = dynamic_cast<RyToolOptSheet*>(d.Dialog());
            ASSERT_NE(pSheet, nullptr);
            // Each page is activated before fnPage sees it, and the button is pressed once all
            // pages have been visited, so one OK covers the changes of every page.
            for (int i = 0; i < pSheet->GetPageCount(); ++i) {
                pSheet->SetActivePage(i);
                auto* pPage = static_cast<RyWinPropertyPage*>(pSheet->GetActivePage());
                fnPage(pPage->GetTemplateID(), *pPage);
            }
            d.Press(iButton);
        });
        // The answers have to be queued before the menu command, because the dialog runs inside
        // that command.
        fnExpect();
        MenuCommandEvt evt(kCmdGeneralOptions, 0);
        frame().MenuCommand(evt);
        // Fails when a queued dialog or message never appeared, for instance a restart question
        // that was expected.
        EXPECT_EQ(ui.Pending(), 0);
    }
    void Restart()
    {
        m_pApp->ExitInstance();
        m_pApp = MakeApp();
        ASSERT_TRUE(m_pApp->InitInstance());
    }
};

void Check(RyWinPropertyPage& page, int iId, int fOn) { CheckBox(&page, iId).SetChecked(fOn); }
// Sets the whole group: the wanted button on and each other one off, so no earlier choice stays
// selected.
void Select(RyWinPropertyPage& page, std::initializer_list<int> ids, int iOn)
{
    for (int iId : ids) RadioButton(&page, iId).SetChecked(iId == iOn);
}

LOGFONT Described(const char* pszFace, int iSize)
{
    LOGFONT font;
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", pszFace);
    // The height is the point size converted to pixels and negated: at 96 pixels per inch, size 12
    // becomes -16 and size 9 becomes -12. The program has to convert it back, as the profile is
    // expected to hold 12 and 9.
    font.lfHeight = -MulDiv(iSize, RyGetLogPixelsY(), 72);
    font.lfWeight = 400;
    font.lfCharSet = 1;
    return font;
}
} // namespace

TEST_F(OptionsPersistenceTest, EveryPageKeepsWhatWasSetAcrossARestart)
{
    RyString strProfile;
    // The path is fetched while the program is running, because the file is read after it has
    // ended.
    RyGetProfileFile(strProfile, nullptr);
    {
        ScriptedUi ui;
        RunOptions(
            ui,
            [&](int iPage, RyWinPropertyPage& page) {
                // Control numbers repeat between pages: 20092 is a text field on the General page
                // and a check box on the Action Diagram page. The template ID must therefore pick
                // the case before any control is touched.
                switch (iPage) {
                case kDlgToolOptGeneral:
                    Select(page, {20059, 20060, 20061}, 20060);
                    Check(page, 20485, 1);
                    Check(page, 20484, 0);
                    Check(page, 20486, 1);
                    Select(page, {20062, 20063, 20064}, 20063);
                    Check(page, 20089, 0);
                    Check(page, 20090, 0);
                    SingleLineEdit(&page, 20092).SetText("7");
                    break;
                case kDlgToolOptActionDiagram:
                    Check(page, 20087, 0);
                    SingleLineEdit(&page, 20091).SetText("4");
                    Select(page, {20266, 20267, 20268}, 20268);
                    Select(page, {20068, 20069, 20070}, 20070);
                    for (int iId : {20276, 20277, 20093}) Check(page, iId, 0);
                    for (int iId : {20309, 20092, 20089, 20090, 20094, 20095}) Check(page, iId, 1);
                    break;
                case kDlgToolOptFormat: {
                    // The clicks here open a font dialog and then a colour dialog. The Other page
                    // opens a second font dialog, and the answers queued below follow that order,
                    // so moving a click means moving its answer.
                    PushButton(&page, 20100).Click();
                    ListBox elements(&page, 20085);
                    elements.ChangeCurrentIndex(elements.FindStringExact("Keyword"));
                    PushButton(&page, 20086).Click();
                    break;
                }
                case kDlgToolOptMouse: Select(page, {20247, 20248, 20249, 20250}, 20249); break;
                case kDlgToolOptImpactAnalysis: {
                    // Picked by its text here and checked by index 3 after the restart, so the two
                    // runs also tie the text All to that position.
                    ComboBox level(&page, 20333);
                    level.ChangeCurrentIndex(level.FindStringExact("All"));
                    for (int iId : {20334, 20342, 20343, 20357}) Check(page, iId, 1);
                    Check(page, 20345, 0);
                    Select(page, {20346, 20347, 20348}, 20348);
                    break;
                }
                case kDlgToolOptOther:
                    Check(page, 20081, 1);
                    Check(page, 20200, 1);
                    Check(page, 20075, 0);
                    Check(page, 20329, 0);
                    Select(page, {20330, 20331}, 20331);
                    SingleLineEdit(&page, 20481).SetText("500");
                    PushButton(&page, 20098).Click();
                    break;
                // A page added to the sheet fails here until the test has a case for it.
                default: ADD_FAILURE() << "unexpected page " << iPage;
                }
            },
            IDOK,
            [&] {
                ui.Font(1, Described("DejaVu Sans", 12));
                ui.Message("You need to restart QZ Tarn", IDOK);
                ui.Color(1, RGB(0x12, 0x34, 0xab));
                ui.Font(1, Described("DejaVu Sans Mono", 9));
                ui.Message("You need to restart QZ Tarn", IDOK);
            });
    }
    // The new interval has to be in force as soon as OK is pressed, without waiting for a restart.
    ASSERT_NE(frame().GetAutoSaveTimer(), nullptr);
    EXPECT_EQ(frame().GetAutoSaveTimer()->GetInterval(), 7);
    m_pApp->ExitInstance();

    // Read only after the program has ended, so anything it writes on the way out is included.
    // Keys of the map join section and entry with a slash.
    const std::map<std::string, std::string> entries = ReadWithConfigParser(strProfile.str());
    // The values follow from the steps above: 20268 saves view 2, 20070 saves checking level 3,
    // and the colour with red 12, green 34 and blue ab is stored as ab3412. The source code font
    // was not touched, yet its default, Courier New at 10, is expected in the file too.
    const std::pair<const char*, const char*> expected[] = {
        {"Integer Options/Confirm Object Creation", "2"},
        {"Integer Options/Startup Tools", "5"},
        {"Integer Options/Default Permission User", "0"},
        {"Integer Options/Default Permission Group", "1"},
        {"Integer Options/Default Permission World", "0"},
        {"Integer Options/AutoSave Interval", "7"},
        {"Integer Options/Check Rippled Deletions", "1"},
        {"Options/Make Open Copy", "0"},
        {"Options/Make Save Copy", "0"},
        {"Options/Save and Restore Each Editor", "0"},
        {"Action Diagram/Edit point dialog", "0"},
        {"Action Diagram/Inital Palette Level", "4"},
        {"Action Diagram/Only Edit Points", "2"},
        {"Action Diagram/Reduced Checking", "3"},
        {"Action Diagram/Use Defaults", "0"},
        {"Action Diagram/Use Synonyms", "0"},
        {"Action Diagram/Show IDispatch/IUnknown Methods", "1"},
        {"Action Diagram/Component Narrative", "1"},
        {"Action Diagram/Show Change Dates", "1"},
        {"Action Diagram/Highlight Current Date", "1"},
        {"Action Diagram/Edit Point Dialog Show Nesting", "0"},
        {"Action Diagram/Edit Point Dialog Alpha Sort", "1"},
        {"Action Diagram/Variable Palette Alpha Sort", "1"},
        {"Action Diagram/Keyword", "ab3412"},
        {"Font/Face", "DejaVu Sans"},
        {"Font/Size", "12"},
        {"Font/Weight", "400"},
        {"Font/Italic", "0"},
        {"Font/CharacterSet", "1"},
        {"Font/Source code Face", "Courier New"},
        {"Font/Source code Size", "10"},
        {"Font/Source code CharacterSet", "1"},
        {"TreeBox/DoubleClick Action", "3"},
        {"Dependency Browser/Initial Expansion Level", "0"},
        {"Impact Analysis/Show Usage Triples", "1"},
        {"Impact Analysis/Automatically log modified objects", "1"},
        {"Impact Analysis/Set initial status to modified", "1"},
        {"Impact Analysis/Update status with Generate and Build results", "0"},
        {"Impact Analysis/Invoke dialog when dropping objects into lists", "1"},
        {"Impact Analysis/Deletion of expired lists at model opening", "2"},
        {"Panel/Show Property Path", "1"},
        {"Panel/Table Default Style", "Win16"},
        {"Printing/Printer Font", "DejaVu Sans Mono"},
        {"Printing/Size", "9"},
        {"Source Code/Horizontal Parameter List", "1"},
        {"Performance/Query Limit", "500"},
    };
    for (const auto& [pszKey, pszValue] : expected) {
        // Looked up with find so that a missing entry is reported as missing, not as a wrong
        // value, and the loop goes on to list every difference in one run.
        const auto it = entries.find(pszKey);
        if (it == entries.end())
            ADD_FAILURE() << pszKey << " is missing";
        else
            EXPECT_EQ(it->second, pszValue) << pszKey;
    }

    // The second start shows what was left, and its timer runs at the saved interval.
    m_pApp = MakeApp();
    // From here on frame() belongs to the second program. Its timer is tested for null first
    // because the line after uses it.
    ASSERT_TRUE(m_pApp->InitInstance());
    ASSERT_NE(frame().GetAutoSaveTimer(), nullptr);
    EXPECT_EQ(frame().GetAutoSaveTimer()->GetInterval(), 7);
    ScriptedUi ui;
    // This run only looks: it ends with Cancel and queues no further dialogs.
    RunOptions(
        ui,
        [&](int iPage, RyWinPropertyPage& page) {
            auto checked = [&](int iId) { return CheckBox(&page, iId).isChecked(); };
            auto selected = [&](int iId) { return RadioButton(&page, iId).isChecked(); };
            switch (iPage) {
            case kDlgToolOptGeneral:
                EXPECT_TRUE(selected(20060));
                EXPECT_TRUE(selected(20063));
                EXPECT_FALSE(checked(20484));
                EXPECT_FALSE(checked(20090));
                EXPECT_EQ(SingleLineEdit(&page, 20092).GetText(), RyString("7"));
                break;
            case kDlgToolOptActionDiagram:
                EXPECT_FALSE(checked(20087));
                EXPECT_EQ(SingleLineEdit(&page, 20091).GetText(), RyString("4"));
                EXPECT_TRUE(selected(20268));
                EXPECT_TRUE(selected(20070));
                // One box that was switched off and one that was switched on are looked at, so a
                // page that showed all boxes alike would fail.
                EXPECT_FALSE(checked(20277));
                EXPECT_TRUE(checked(20095));
                break;
            case kDlgToolOptFormat:
                EXPECT_EQ(FixedText(&page, 20101).GetText(), RyString("DejaVu Sans"));
                EXPECT_EQ(FixedText(&page, 20103).GetText(), RyString("12"));
                break;
            case kDlgToolOptMouse: EXPECT_TRUE(selected(20249)); break;
            case kDlgToolOptImpactAnalysis:
                EXPECT_EQ(ComboBox(&page, 20333).GetCurrentIndex(), 3);
                EXPECT_FALSE(checked(20345));
                EXPECT_TRUE(selected(20348));
                break;
            case kDlgToolOptOther:
                EXPECT_FALSE(checked(20075));
                EXPECT_TRUE(selected(20331));
                EXPECT_EQ(FixedText(&page, 20096).GetText(), RyString("DejaVu Sans Mono"));
                EXPECT_EQ(SingleLineEdit(&page, 20481).GetText(), RyString("500"));
                break;
            // An unknown page is no failure here, as the first run has already reported it.
            default: break;
            }
        },
        IDCANCEL, [] {});
}
