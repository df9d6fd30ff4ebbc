// The Action Diagram page of the general options and its dialogs: the page's radio values
// as a table, the view settings, the default instructions matched by the beginning of a
// keyword, the synonyms in capitals stored in reverse list order with blanks, commas and
// doubles refused, and the statement tables opened for the dialogs without a model and
// deleted with the page.
#include "program/main/locator/rytoolopt.h"
#include "program/main/locator/rytooloptad.h"

#include "program/main/jnwinmdi.h"
#include "program/tests/programfixture.h"

#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/table/ryadstatetable.h"
#include "platform/ryutil/rydefault.h"
#include "resources/ids/ui/tooloptions.h"
#include "testsupport/scriptedui.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {
constexpr const char* kSection = "Action Diagram";
constexpr const char* kDefaults = "Action Diagram Default Instructions";
constexpr const char* kSynonyms = "Action Diagram Instruction Synonyms";

std::string Entry(const char* pszSection, const char* pszKey)
{
    char sz[1024];
    GetDefault(pszSection, pszKey, "<none>", sz);
    return sz;
}

// Builds the sheet directly on the frame instead of going through the menu. Steps run inside the
// open dialog, and the saved entries are read once Show has returned.
class ADOptionsTest : public StartedProgramTest {
protected:
    // General Options on the Action Diagram page; fnExpect queues what the step's buttons
    // open, after the sheet.
    void RunPage(ScriptedUi& ui, const std::function<void(RyWinPropertyPage&)>& fnStep, int iButton = IDOK,
                 const std::function<void()>& fnExpect = {})
    {
        RyToolOptSheet sheet(&frame(), 0, nullptr, 1, 0);
        ui.DialogCaption("General Options", [&](RyDialogDriver& d) {
            for (int i = 0; i < sheet.GetPageCount(); ++i)
                if (sheet.GetPage(i)->GetTemplateID() == kDlgToolOptActionDiagram) sheet.SetActivePage(i);
            auto* pPage = static_cast<RyWinPropertyPage*>(sheet.GetActivePage());
            // If the page were not found, another one would still be active. Control numbers such
            // as 20089 are used on more than one page, so the step must not run on the wrong one.
            ASSERT_EQ(pPage->GetTemplateID(), kDlgToolOptActionDiagram);
            fnStep(*pPage);
            d.Press(iButton);
        });
        // Nested dialogs have to be queued before Show, since everything the step opens is
        // answered while Show is still running.
        if (fnExpect) fnExpect();
        sheet.Show();
    }
    void RunPage(const std::function<void(RyWinPropertyPage&)>& fnStep, int iButton = IDOK)
    {
        ScriptedUi ui;
        RunPage(ui, fnStep, iButton);
    }
};

int Selected(Window& page, int iId) { return RadioButton(&page, iId).isChecked(); }
} // namespace

// Each round writes both entries, opens a new sheet that reads them, checks the buttons and
// presses OK without touching them, so what is saved afterwards is what the page made of the old
// value.
TEST_F(ADOptionsTest, TheViewAndCheckingLevelsSelectTheirButtonsAndSaveTheirValues)
{
    struct Case {
        const char* pszView;
        int iViewShown; // 0: none
        const char* pszViewSaved;
        const char* pszChecking;
        int iCheckingShown;
        const char* pszCheckingSaved;
    };
    // A value can be shown by a button and still be saved differently: checking level 2 selects
    // 20069, which saves 1. A number with no button, view 7 or checking 9, selects nothing and
    // saves 0, while the text x is shown as view 0.
    const Case cases[] = {
        {nullptr, 20266, "0", nullptr, 20068, "0"},
        {"1", 20267, "1", "1", 20069, "1"},
        {"2", 20268, "2", "2", 20069, "1"},
        {"7", 0, "0", "3", 20070, "3"},
        {"x", 20266, "0", "9", 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszView ? c.pszView : "none");
        // Both entries are overwritten every time, because OK in the previous round has saved its
        // own values there.
        SetDefault(kSection, "Only Edit Points", c.pszView);
        SetDefault(kSection, "Reduced Checking", c.pszChecking);
        RunPage([&](RyWinPropertyPage& page) {
            for (int iId : {20266, 20267, 20268}) EXPECT_EQ(Selected(page, iId), iId == c.iViewShown) << iId;
            for (int iId : {20068, 20069, 20070}) EXPECT_EQ(Selected(page, iId), iId == c.iCheckingShown) << iId;
        });
        EXPECT_EQ(Entry(kSection, "Only Edit Points"), c.pszViewSaved);
        EXPECT_EQ(Entry(kSection, "Reduced Checking"), c.pszCheckingSaved);
    }
}

// Defaults are checked first, then every control is changed to the opposite or to another value. A
// saved entry that equals its default would therefore mean that the change was lost.
TEST_F(ADOptionsTest, ThePageShowsItsDefaultsAndSavesEveryEntry)
{
    RunPage([&](RyWinPropertyPage& page) {
        EXPECT_TRUE(CheckBox(&page, 20087).isChecked());
        EXPECT_EQ(SingleLineEdit(&page, 20091).GetText(), RyString("1"));
        for (int iId : {20276, 20277, 20093}) EXPECT_TRUE(CheckBox(&page, iId).isChecked()) << iId;
        for (int iId : {20309, 20092, 20089, 20090, 20094, 20095})
            EXPECT_FALSE(CheckBox(&page, iId).isChecked()) << iId;
        CheckBox(&page, 20087).SetChecked(0);
        SingleLineEdit(&page, 20091).SetText("3");
        for (int iId : {20276, 20277, 20093}) CheckBox(&page, iId).SetChecked(0);
        for (int iId : {20309, 20092, 20089, 20090, 20094, 20095}) CheckBox(&page, iId).SetChecked(1);
    });
    EXPECT_EQ(Entry(kSection, "Edit point dialog"), "0");
    EXPECT_EQ(Entry(kSection, "Inital Palette Level"), "3");
    for (const char* pszKey : {"Use Defaults", "Use Synonyms", "Edit Point Dialog Show Nesting"})
        EXPECT_EQ(Entry(kSection, pszKey), "0") << pszKey;
    for (const char* pszKey : {"Show IDispatch/IUnknown Methods", "Component Narrative", "Show Change Dates",
                               "Highlight Current Date", "Edit Point Dialog Alpha Sort", "Variable Palette Alpha Sort"})
        EXPECT_EQ(Entry(kSection, pszKey), "1") << pszKey;
}

TEST_F(ADOptionsTest, TheViewSettingsAreWrittenByTheirOwnOkEvenWhenTheSheetIsCancelled)
{
    SetDefault(kSection, "Modifiable Block View Shows Overridable Parameters", 1);
    ScriptedUi ui;
    RunPage(
        ui,
        [&](RyWinPropertyPage& page) {
            // The clicks use up the two queued dialogs in turn: the first is closed with OK, the
            // second with Cancel.
            PushButton(&page, 20257).Click();
            PushButton(&page, 20257).Click();
        },
        IDCANCEL,
        [&] {
            ui.DialogCaption("Edit Action Diagram View Settings", [](RyDialogDriver& d) {
                EXPECT_TRUE(d.isChecked(20258));
                EXPECT_TRUE(d.isChecked(20260));
                d.Check(20258, 0);
                d.Check(20260, 0);
                d.Press(IDOK);
            });
            // Cancel writes nothing.
            ui.DialogCaption("Edit Action Diagram View Settings", [](RyDialogDriver& d) {
                d.Check(20265, 0);
                d.Press(IDCANCEL);
            });
        });
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(Entry(kSection, "Full View Shows Empty Edit Points"), "0");
    EXPECT_EQ(Entry(kSection, "Modifiable Block View Shows Overridable Parameters"), "0");
    EXPECT_EQ(Entry(kSection, "Locally Modified View Shows Pre And PostPoints"), "1");
    // The page's own view entry is still missing because the sheet was cancelled.
    EXPECT_EQ(Entry(kSection, "Only Edit Points"), "<none>");
}

TEST_F(ADOptionsTest, DefaultInstructionsSelectTheFirstKeywordTheyBeginAndAnEmptyValueIsKept)
{
    ASSERT_EQ(myTABLE, nullptr);
    std::string strKey, strPrefix;
    ScriptedUi ui;
    RunPage(
        ui, [&](RyWinPropertyPage& page) { PushButton(&page, 20274).Click(); }, IDCANCEL,
        [&] {
            ui.DialogCaption("Edit Action Diagram Default Instructions", [&](RyDialogDriver& d) {
                ASSERT_GT(d.Count(20278), 1);
                ASSERT_GT(d.Count(20279), 2);
                EXPECT_FALSE(d.isEnabled(20284));
                EXPECT_EQ(d.CurrentIndex(20278), 0);
                // The second key gets the beginning of the third instruction, in lower case.
                strKey = d.ItemText(20278, 1).str();
                const std::string strThird = d.ItemText(20279, 2).str();
                strPrefix = strThird.substr(0, 2);
                // For an instruction beginning with AB the entry becomes blank, ab, blank, comma,
                // nosuch. That covers blanks around a name, lower case and a name that matches
                // nothing. It is written before the key is chosen, because choosing the key
                // selects the instructions.
                SetDefault(kDefaults, strKey.c_str(),
                           (" " + RyString(strPrefix.c_str()).MakeLower().str() + " ,nosuch").c_str());
                d.Choose(20278, 1);
                ListBox instructions(d.Dialog(), 20279);
                // An earlier instruction may share the two letters, so the expected item is
                // searched from the top and need not be the third.
                int iExpected = -1;
                for (int i = 0; i < d.Count(20279) && iExpected < 0; ++i)
                    if (RyString(d.ItemText(20279, i)).Left(2).CompareNoCase(strPrefix.c_str()) == 0) iExpected = i;
                // Exactly one selection shows that later instructions with the same beginning are
                // left alone and that nosuch adds nothing.
                EXPECT_EQ(instructions.GetSelCount(), 1);
                EXPECT_TRUE(instructions.isSelected(iExpected));
                // The first key has no entry: nothing selected; Apply with nothing stores "".
                d.Choose(20278, 0);
                EXPECT_EQ(instructions.GetSelCount(), 0);
                EXPECT_EQ(Entry(kDefaults, d.ItemText(20278, 0)), "<none>");
                // Selecting an instruction enables 20284, and clearing the selection again leaves
                // it enabled, so an empty choice can be applied.
                d.Choose(20279, 0);
                EXPECT_TRUE(d.isEnabled(20284));
                instructions.SetSel(0, 0);
                d.Press(20284);
                EXPECT_FALSE(d.isEnabled(20284));
                EXPECT_EQ(Entry(kDefaults, d.ItemText(20278, 0)), "");
                // Two selected are joined in list order.
                d.Choose(20278, 1);
                d.Choose(20279, 1);
                instructions.SetSel(2, 1);
                d.Press(IDOK);
            });
        });
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_NE(Entry(kDefaults, strKey.c_str()).find(','), std::string::npos);
    // The tables opened for the dialog went with the page.
    EXPECT_EQ(myTABLE, nullptr);
}

TEST_F(ADOptionsTest, SynonymsAreCapitalsStoredInReverseOrderAndBlanksCommasAndDoublesAreRefused)
{
    frame().OpenLocalMDL(m_strModel.c_str());
    ASSERT_NE(myTABLE, nullptr);
    // The open model has brought its own tables. The pointer is kept to show later that the same
    // object is still in use.
    JnADTable* pTables = myTABLE;
    std::string strInstruction;
    ScriptedUi ui;
    RunPage(
        ui, [&](RyWinPropertyPage& page) { PushButton(&page, 20275).Click(); }, IDCANCEL,
        [&] {
            ui.DialogCaption("Edit Action Diagram Synonym Instructions", [&](RyDialogDriver& d) {
                for (int iId : {20283, 20284, 20285}) EXPECT_FALSE(d.isEnabled(iId)) << iId;
                ASSERT_GT(d.Count(20279), 1);
                EXPECT_EQ(d.CurrentIndex(20279), 0);
                strInstruction = d.ItemText(20279, 1).str();
                // Read back, the blank name between the commas is dropped, the rest turned into
                // capitals and the order reversed: ALPHA comes first, then BETA, two items in all.
                SetDefault(kSynonyms, strInstruction.c_str(), "beta, ,alpha");
                d.Choose(20279, 1);
                ASSERT_EQ(d.Count(20280), 2);
                EXPECT_EQ(d.ItemText(20280, 0), RyString("ALPHA"));
                struct Typed {
                    const char* pszText;
                    int fValid;
                };
                // 20285 is enabled only for a name that could be stored as one entry. Trailing
                // blanks are tolerated, but an inner blank, a comma or nothing but blanks is
                // refused. Alpha is refused because ALPHA is already listed, whatever the case.
                const Typed typed[] = {{"gamma  ", 1}, {"two words", 0}, {"a,b", 0}, {"Alpha", 0}, {"   ", 0}, {"", 0}};
                for (const Typed& t : typed) {
                    d.Type(20280, t.pszText);
                    EXPECT_EQ(d.isEnabled(20285), t.fValid) << t.pszText;
                }
                d.Type(20280, "gamma");
                d.Press(20285);
                EXPECT_FALSE(d.isEnabled(20285));
                EXPECT_TRUE(d.isEnabled(20284));
                ASSERT_EQ(d.Count(20280), 3);
                // Removing BETA, then typing a new one.
                d.Choose(20280, "BETA");
                EXPECT_TRUE(d.isEnabled(20283));
                d.Press(20283);
                EXPECT_EQ(d.Count(20280), 2);
                d.Type(20280, "delta");
                d.Press(20285);
                d.Press(IDOK);
            });
        });
    EXPECT_EQ(ui.Pending(), 0);
    // The list held ALPHA and BETA, gained GAMMA, lost BETA and then took DELTA between the
    // remaining two. Stored from bottom to top it reads GAMMA,DELTA,ALPHA.
    EXPECT_EQ(Entry(kSynonyms, strInstruction.c_str()), "GAMMA,DELTA,ALPHA");
    // With a model open the page leaves the tables alone; OK made them read the synonyms again.
    ASSERT_EQ(myTABLE, pTables);
    JnContainer<RyADInstruction> found;
    myTABLE->rkGetStateTable().GetSynonymInstructions("DELTA", found);
    // The new synonym leads to one instruction, unless the edited one has the ID 157, for which
    // the lookup is expected to find none. The test takes whichever instruction stands second in
    // the list, so both cases are allowed for.
    EXPECT_EQ(found.iGetLength(), myTABLE->rkGetStateTable().eGetInstructionId(strInstruction.c_str()) == 157 ? 0 : 1);
    found.FlushElems();
}
