// The page setup dialog and the page options dialogs: what each kind shows and saves, and
// the dependent boxes of the action diagram's options.
#include "winbase/tests/winbase_fixture.h"

#include "winbase/error/jnpageoptions.h"

#include "platform/ryutil/rydefault.h"
#include "resources/ids/ui/printing.h"

namespace {
std::string Key(const char* pszSection, const char* pszKey)
{
    char sz[256];
    return GetDefault(pszSection, pszKey, "<none>", sz);
}
} // namespace

using PageSetupTest = WinBaseTest;

TEST_F(PageSetupTest, ChoosingAnotherKindSavesTheFieldsUnderTheKindShownBefore)
{
    SetDefault("Printing", "Last Edited", 1);
    ScriptedUi ui;
    ui.Dialog(kDlgPageSetup, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Count(kCtlPageKind), 9);
        EXPECT_EQ(d.ItemText(kCtlPageKind, 1), "Diagram");
        EXPECT_EQ(d.CurrentIndex(kCtlPageKind), 1);
        // Never saved: every margin shows 0; the side margins are not the diagram's.
        EXPECT_EQ(d.Text(kCtlMarginTop), "0");
        EXPECT_FALSE(d.isEnabled(kCtlMarginLeft));
        EXPECT_TRUE(d.isEnabled(kCtlPageOptions));
        d.Type(kCtlHeaderLeft, "Diagram $P");
        d.Type(kCtlMarginTop, "12");
        d.Choose(kCtlPageKind, "Report Editor");
        EXPECT_EQ(Key("Diagram", "header_left"), "Diagram $P");
        EXPECT_EQ(Key("Diagram", "Top"), "12");
        EXPECT_EQ(Key("Diagram", "Left"), "0");
        EXPECT_EQ(d.Text(kCtlHeaderLeft), "");
        EXPECT_TRUE(d.isEnabled(kCtlMarginLeft));
        EXPECT_FALSE(d.isEnabled(kCtlPageOptions));
        d.Type(kCtlMarginLeft, "20");
        d.Type(kCtlFooterRight, std::string(40, 'f').c_str());
        d.Press(IDOK);
    });
    JnPageOptions dialog;
    EXPECT_EQ(Key("Report Editor", "Left"), "20");
    EXPECT_EQ(Key("Report Editor", "footer_right"), std::string(32, 'f'));
    EXPECT_EQ(GetDefault("Printing", "Last Edited", -1), 7);
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(PageSetupTest, KindsOtherThanTheReportEditorSaveTheirSideMarginsAsZero)
{
    SetDefault("View", "Left", 25);
    SetDefault("View", "Right", 30);
    SetDefault("View", "Top", 7);
    SetDefault("Printing", "Last Edited", -3);
    ScriptedUi ui;
    ui.Dialog(kDlgPageSetup, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.CurrentIndex(kCtlPageKind), 0);
        d.Choose(kCtlPageKind, "View Editor");
        EXPECT_EQ(d.Text(kCtlMarginLeft), "0");
        EXPECT_EQ(d.Text(kCtlMarginTop), "7");
        d.Press(IDOK);
    });
    JnPageOptions dialog;
    EXPECT_EQ(GetDefault("View", "Left", -1), 0);
    EXPECT_EQ(GetDefault("View", "Right", -1), 0);
    EXPECT_EQ(GetDefault("View", "Top", -1), 7);
}

TEST_F(PageSetupTest, OptionsOpensTheDetailsOfTheCurrentKind)
{
    struct Case {
        const char* pszKind;
        int iDialog;
    } cases[] = {
        {"Action Diagram", kDlgActionDiagramPageOptions},
        {"Diagram", kDlgDiagramPageOptions},
        {"Message Log", kDlgMessageLogPageOptions},
        {"Model Editor", kDlgModelEditorPageOptions},
        {"View Editor", kDlgViewPageOptions},
    };
    for (const Case& c : cases) {
        ScriptedUi ui;
        ui.Dialog(kDlgPageSetup, [&](RyDialogDriver& d) {
            d.Choose(kCtlPageKind, c.pszKind);
            d.Press(kCtlPageOptions);
            d.Press(IDOK);
        });
        ui.Dialog(c.iDialog, [](RyDialogDriver& d) { d.Press(IDCANCEL); });
        JnPageOptions dialog;
        EXPECT_EQ(ui.Pending(), 0) << c.pszKind;
    }
}

TEST_F(PageSetupTest, UncheckingShowVariablesDisablesTheDependentBoxesAndKeepsTheirMarks)
{
    ScriptedUi ui;
    ui.Dialog(kDlgActionDiagramPageOptions, [](RyDialogDriver& d) {
        EXPECT_TRUE(d.isChecked(kCtlShowVariables));
        EXPECT_TRUE(d.isChecked(kCtlShowFields));
        EXPECT_FALSE(d.isChecked(kCtlShowValues));
        EXPECT_TRUE(d.isEnabled(kCtlShowValues));
        d.Check(kCtlShowValues, 1);
        d.Check(kCtlShowFields, 0);
        EXPECT_FALSE(d.isEnabled(kCtlShowValues));
        EXPECT_TRUE(d.isChecked(kCtlShowValues));
        d.Check(kCtlShowFields, 1);
        d.Check(kCtlShowVariables, 0);
        EXPECT_FALSE(d.isEnabled(kCtlShowFields));
        EXPECT_FALSE(d.isEnabled(kCtlShowValues));
        EXPECT_TRUE(d.isChecked(kCtlShowFields));
        d.Press(IDOK);
    });
    JnADDetails details(static_cast<Window*>(nullptr));
    EXPECT_EQ(details.Result(), IDOK);
    EXPECT_EQ(GetDefault("Action Diagram", "Include Variables", -1), 0);
    EXPECT_EQ(GetDefault("Action Diagram", "Include Fields", -1), 1);
    EXPECT_EQ(GetDefault("Action Diagram", "Include Values", -1), 1);
    EXPECT_EQ(GetDefault("Action Diagram", "Include Function Parameters", -1), 0);
}

TEST_F(PageSetupTest, TheDiagramsTilesChoiceReadsAndWritesItsType)
{
    struct Case {
        int iStored;
        int fAll, fSelected;
        int iChoose; // 0: leave as shown
        int iWritten;
    } cases[] = {
        {1, 1, 0, 0, 1}, {2, 0, 1, 0, 2}, {0, 0, 0, 0, 0}, {5, 0, 0, kCtlSelectedTiles, 2}, {2, 0, 1, kCtlAllTiles, 1},
    };
    for (const Case& c : cases) {
        SetDefault("Diagram", "type", c.iStored);
        SetDefault("Diagram", "only_vis", 1);
        ScriptedUi ui;
        ui.Dialog(kDlgDiagramPageOptions, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.isChecked(kCtlAllTiles), c.fAll) << c.iStored;
            EXPECT_EQ(d.isChecked(kCtlSelectedTiles), c.fSelected) << c.iStored;
            if (c.iChoose) d.Check(c.iChoose);
            d.Press(IDOK);
        });
        JnDGDetails details(static_cast<Window*>(nullptr));
        EXPECT_EQ(GetDefault("Diagram", "type", -1), c.iWritten) << c.iStored;
        EXPECT_EQ(GetDefault("Diagram", "only_vis", -1), 0);
    }
}

TEST_F(PageSetupTest, TheMessageLogsOptionsDefaultOnAndCancelWritesNothing)
{
    ScriptedUi ui;
    ui.Dialog(kDlgMessageLogPageOptions, [](RyDialogDriver& d) {
        for (int iId : {kCtlShowDate, kCtlShowTime, kCtlShowIdentifier, kCtlShowSource, kCtlIgnoreFilters})
            EXPECT_TRUE(d.isChecked(iId));
        d.Check(kCtlShowTime, 0);
        d.Press(IDCANCEL);
    });
    {
        JnMLDetails details(static_cast<Window*>(nullptr));
        EXPECT_EQ(details.Result(), IDCANCEL);
    }
    EXPECT_EQ(Key("Message Log", "Include Time"), "<none>");
    ui.Dialog(kDlgMessageLogPageOptions, [](RyDialogDriver& d) {
        d.Check(kCtlShowTime, 0);
        d.Press(IDOK);
    });
    JnMLDetails details(static_cast<Window*>(nullptr));
    EXPECT_EQ(GetDefault("Message Log", "Include Time", -1), 0);
    EXPECT_EQ(GetDefault("Message Log", "Ignore filters", -1), 1);
}
