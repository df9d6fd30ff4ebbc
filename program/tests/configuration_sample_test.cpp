// The model configuration of the program started in process on a copy of the bundled sample:
// File > Configuration shows ORDERS with its variant, language, version and level
// (model-configuration.png), and a configuration saved there and in the model loads after the
// program has been started again; New logs on, shows the configuration and saves the model.
#include "program/tests/sample_fixture.h"

#include "program/main/users/jnwingrpmdlwin.h"
#include "program/main/version/ryconfiggriddlg.h"

#include "platform/rygui/rymenu.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "testsupport/scriptedui.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/ui/login.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/version.h"

#include <QApplication>
#include <QTableView>
#include <QWidget>

#include <string>
#include <vector>

namespace {
using ConfigurationSampleTest = SampleTest;

// Reads the text the grid shows, through the view's own model, so a wrong display fails even where
// the stored value is right. Row 0 is fixed; padding is trimmed before the comparison.
std::string Cell(RyConfigurationGridDialog& dlg, int iColumn)
{
    QTableView* pView = dlg.Grid().Grid()->View();
    return pView->model()->index(0, iColumn).data().toString().trimmed().toStdString();
}

// Gathers the first row in the order model, variant, language, version, level. The expected lists
// below are compared position by position, so a change of order here must be made in them too.
std::vector<std::string> Row(RyConfigurationGridDialog& dlg)
{
    using D = RyConfigurationGridDialog;
    return {Cell(dlg, D::kColModel), Cell(dlg, D::kColVariant), Cell(dlg, D::kColLanguage), Cell(dlg, D::kColVersion),
            Cell(dlg, D::kColLevel)};
}

// File > Configuration, enabled with the model open.
void ChooseConfiguration(JnWinMDIBase* pFrame)
{
    // The init event goes first so that the frame can set the state of this menu's items; the
    // enabled check reads the result from the same object.
    Menu menu(kMenuMain);
    MenuInitEvt init(&menu);
    pFrame->Dispatch(init);
    EXPECT_TRUE(menu.isEnabled(kCmdConfiguration));
    // The command goes straight to the frame and not through the menu, so it is sent even when the
    // check above has failed.
    MenuCommandEvt evt(kCmdConfiguration, 0);
    pFrame->Dispatch(evt);
}
} // namespace

TEST_F(ConfigurationSampleTest, TheSampleShowsItsConfigurationAndASavedOneLoadsAfterARestart)
{
    const std::vector<std::string> shipped = {"ORDERS", "Base", "Base", "Base", "Development"};
    {
        // The block ends the first program's locals before the second start. Both runs open the
        // same Model() path, which is how the second sees what the first wrote.
        auto pApp = MakeApp({Model()});
        ASSERT_TRUE(pApp->InitInstance());
        ASSERT_NE(pApp->pkLocalMdl, nullptr);
        ScriptedUi ui;
        // The handler must be queued before the command is dispatched, as it runs while the dialog
        // is open. A failed ASSERT inside it leaves the lambda only, not the test.
        ui.Dialog(kDlgModelConfiguration, [&](RyDialogDriver& d) {
            auto* pDlg = dynamic_cast<RyConfigurationGridDialog*>(d.Dialog());
            ASSERT_NE(pDlg, nullptr);
            EXPECT_EQ(Row(*pDlg), shipped);
            d.Widget()->resize(760, 300);
            // Lets the pending layout and paint events of the resize run before the picture is
            // taken.
            QApplication::processEvents();
            EXPECT_TRUE(d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/model-configuration.png")));
            // Save asks this question while the button press is being handled, so the answer has
            // to be queued before the press.
            ui.Message("Would you like to save the current config?", IDYES);
            d.Type(kCtlCfgSavedConfigs, "SALES");
            d.Press(kCtlCfgSaveConfig);
            d.Press(IDOK);
        });
        ChooseConfiguration(pApp->pkMainFrame);
        EXPECT_EQ(ui.Pending(), 0);
        // Writes the model, with the configuration stored in it, to its file; the second run reads
        // it from there.
        EXPECT_TRUE(pApp->pkMainFrame->SaveLocalMDL(0, 0));
        pApp->ExitInstance();
    }
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    ASSERT_NE(pApp->pkLocalMdl, nullptr);
    ScriptedUi ui;
    ui.Dialog(kDlgModelConfiguration, [&](RyDialogDriver& d) {
        auto* pDlg = dynamic_cast<RyConfigurationGridDialog*>(d.Dialog());
        ASSERT_NE(pDlg, nullptr);
        // Guards the read of item 0 below.
        ASSERT_EQ(d.Count(kCtlCfgSavedConfigs), 1);
        EXPECT_EQ(d.ItemText(kCtlCfgSavedConfigs, 0).str(), "SALES");
        d.Type(kCtlCfgSavedConfigs, "SALES");
        d.Press(kCtlCfgLoadConfig);
        // SALES was saved before any cell was changed, so loading it gives the shipped row.
        EXPECT_EQ(Row(*pDlg), shipped);
        d.Press(IDOK);
    });
    ChooseConfiguration(pApp->pkMainFrame);
    EXPECT_EQ(ui.Pending(), 0);
    pApp->ExitInstance();
}

TEST_F(ConfigurationSampleTest, NewLogsOnShowsTheConfigurationAndSavesTheModel)
{
    // Started without a model argument, so no local model is open yet.
    auto pApp = MakeApp();
    ASSERT_TRUE(pApp->InitInstance());
    ASSERT_EQ(pApp->pkLocalMdl, nullptr);
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    const std::string strNew = m_dir.File("MINE.mdl");
    ScriptedUi ui;
    // New runs through the question, the login, the configuration and the file choice within one
    // dispatch, so all four answers are queued beforehand. Pending() at 0 afterwards shows that
    // each was used.
    ui.Message("To create a new Local Model you must be logged into a Group Model", IDYES);
    ui.Dialog(kDlgLogin, [&](RyDialogDriver& d) {
        d.Type(kCtlLoginPath, GroupModel().c_str());
        d.Type(kCtlLoginName, "DEVELOPER");
        d.Type(kCtlLoginPassword, "");
        d.Press(IDOK);
    });
    ui.Dialog(kDlgModelConfiguration, [&](RyDialogDriver& d) {
        auto* pDlg = dynamic_cast<RyConfigurationGridDialog*>(d.Dialog());
        ASSERT_NE(pDlg, nullptr);
        // The parentheses keep the commas of the braced list from splitting the macro's arguments.
        EXPECT_EQ(Row(*pDlg), (std::vector<std::string>{"ORDERS", "Base", "Base", "Base", "Development"}));
        d.Press(IDOK);
    });
    // Answers the file choice with the new path and checks that it was asked for saving, not
    // opening.
    ui.File(strNew.c_str(), [](const RyFileRequest& request) { EXPECT_TRUE(request.fSave); });
    MenuCommandEvt evt(kCmdNew, 0);
    pFrame->Dispatch(evt);
    EXPECT_EQ(ui.Pending(), 0);
    ASSERT_NE(pApp->pkLocalMdl, nullptr);
    EXPECT_STREQ(pApp->pkLocalMdl->UserName(), "DEVELOPER");
    // No save is called here: New itself must have written the file.
    EXPECT_FALSE(ReadFileBytes(strNew).empty());
    // The caption takes the file name without folder and extension: MINE.mdl gives MINE.
    EXPECT_EQ(pFrame->GetCaption().str(), "MINE - QZ Tarn");
    // The group model's window may be absent, hence the test; it is closed before the program
    // exits.
    if (JnWinGrpMdlWin* pWin = JnWinGrpMdlWin::pkCurrent()) pWin->CloseWindow();
    pApp->ExitInstance();
}
