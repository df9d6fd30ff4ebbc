// Remote Generation and Build on a copy of the sample whose job folder the test fills: one row
// a job, the button states of the selection, the logs in the editor, deletion and the merge.
#include "program/tests/sample_fixture.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/gensub.h"
#include "program/genui/rmtgenstat.h"
#include "program/main/jnprogramapp.h"

#include "platform/ryutil/rydefault.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/remotejobs.h"
#include "resources/ids/ui/remotejobs.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/errstore.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Each test lays out job files and folders under m_strShare first, then opens the dialog through
// Run and acts on it in a step. What is left on disk is checked after Run returns.
class RemoteGenStatusTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        // A share root with a blank in it: the paths reach the editor whole.
        m_strRoot = m_dir.File("share root");
        m_strShare = m_strRoot + "/TARNGEN/ryqueue/outdir";
        // Creates the root and every level above "job" too. The "job" level must exist before
        // Files runs, since an ofstream creates no folders.
        fs::create_directories(m_strShare + "/job");
        SetDefault("Network information", "Share Root", m_strRoot.c_str());
        char szBuild[512];
        const std::string strBuild = pszGetBuildFilePath(szBuild);
        // These three values must match the folder built above: TARNGEN, ryqueue and outdir under
        // the share root are the tail of m_strShare. Changing one side alone points the dialog at
        // a folder the tests do not fill.
        fWriteBuildFileString("Remote Generation", "Server", "TARNGEN", strBuild.c_str());
        fWriteBuildFileString("Remote Generation", "Share", "ryqueue", strBuild.c_str());
        fWriteBuildFileString("Remote Generation", "Directory", "outdir", strBuild.c_str());
    }
    void TearDown() override { m_pApp->ExitInstance(); }
    // A job's state is carried by the file name, so the content is only filler. The name is used
    // as given, which lets a test create odd ones such as "..ORC".
    void Files(const std::vector<std::string>& names)
    {
        for (const std::string& str : names) std::ofstream(m_strShare + "/job/" + str) << "log of " << str;
    }
    // Constructing the dialog also runs it, so the step has to be scripted before the constructor
    // call. A step that leaves the dialog open gets it closed with 1072, and the check for nothing
    // pending proves that the dialog really appeared.
    void Run(std::function<void(RyDialogDriver&, JnWinRmtGenStatus&)> fnStep, ScriptedUi& ui)
    {
        ui.Dialog(kDlgRemoteGenStatus, [&](RyDialogDriver& d) {
            fnStep(d, *static_cast<JnWinRmtGenStatus*>(d.Dialog()));
            if (!d.isEnded()) d.Press(1072);
        });
        JnWinRmtGenStatus dialog(nullptr);
        EXPECT_EQ(ui.Pending(), 0);
    }
    // Relies on grid rows standing in the same order as Names(), so an index in one is a row in
    // the other. The old selection is cleared first: an empty list means no selection, and a name
    // that is not listed adds nothing.
    static void Select(JnWinRmtGenStatus& dialog, const std::vector<std::string>& names)
    {
        QTableView* pView = dialog.Grid().Grid()->View();
        pView->clearSelection();
        for (const std::string& str : names)
            for (size_t i = 0; i < dialog.Names().size(); ++i)
                if (dialog.Names()[i] == str)
                    pView->selectionModel()->select(pView->model()->index(static_cast<int>(i), 1),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    static std::string Status(JnWinRmtGenStatus& dialog, const std::string& strName)
    {
        for (size_t i = 0; i < dialog.Names().size(); ++i)
            if (dialog.Names()[i] == strName) {
                // Zero filled, so the text read from it below ends even where the grid writes no
                // terminator.
                unsigned char record[kJnGridMaxRecord] = {};
                dialog.Grid().GetRecord(record, static_cast<int>(i));
                // The status text starts at byte 37 of the record, after 4 bytes and a field of
                // 33. It comes padded with blanks, which are trimmed for the comparison.
                std::string str(reinterpret_cast<const char*>(record + 4 + 33));
                while (!str.empty() && str.back() == ' ') str.pop_back();
                return str;
            }
        return "?";
    }

    std::unique_ptr<JnProgramApp> m_pApp;
    std::string m_strRoot, m_strShare;
};
} // namespace

TEST(RemoteGenJobNamesTest, EachJobOnceNewestFirst)
{
    struct Case {
        std::vector<std::string> files;
        std::vector<std::string> names;
    };
    // Files of one job differ only in the last letter of the extension, and one of them names the
    // row: L wins over C, and M over both. "a1.orc" and "A1.ORL" are the same job because case is
    // ignored. In the last case "C3.OR" is too short, "D4.ORRR" too long, and B2 comes before A1
    // because names run in descending order.
    const Case cases[] = {
        {{"a1.orc", "A1.ORL"}, {"A1.ORL"}},
        {{"A1.ORC"}, {"A1.ORC"}},
        {{"A1.ORL", "A1.ORM"}, {"A1.ORM"}},
        {{"A1.ORC", "A1.ORL", "A1.ORM"}, {"A1.ORM"}},
        {{"A1.ORR", "B2.ORP", "x.txt", "C3.OR", "D4.ORRR", "job.part"}, {"B2.ORP", "A1.ORR"}},
    };
    for (const Case& c : cases) EXPECT_EQ(RemoteGenJobNames(c.files), c.names) << c.files[0];
    EXPECT_EQ(cRemoteGenState("A1.ORL"), 'L');
    // A name without an extension has no state letter, which is reported as 0 and not as a
    // character.
    EXPECT_EQ(cRemoteGenState("A1"), 0);
}

TEST_F(RemoteGenStatusTest, RowsButtonsLogsAndDeletion)
{
    // Eight files give six rows, since A1 and C3 have two files each. X stands for a letter with
    // no known status.
    Files({"A1.ORC", "A1.ORL", "B2.ORC", "C3.ORL", "C3.ORM", "D4.ORP", "E5.ORH", "F6.ORX"});
    // Three jobs get a model folder so that the end of the test can tell them apart: C3's must go,
    // while D4's and A1's must stay.
    for (const char* psz : {"A1", "C3", "D4"}) {
        fs::create_directories(m_strShare + "/" + psz);
        std::ofstream(m_strShare + "/" + psz + "/ORDERS.RMC") << "model";
    }
    SetDefault("Build", "Source Editor", "myeditor");
    ScriptedUi ui;
    Run(
        [&](RyDialogDriver& d, JnWinRmtGenStatus& dialog) {
            EXPECT_NE(std::string(d.Caption().c_str()).find("Remote Build\\\\TARNGEN\\ryqueue\\outdir\\"),
                      std::string::npos)
                << d.Caption().c_str();
            EXPECT_EQ(dialog.Names(),
                      (std::vector<std::string>{"F6.ORX", "E5.ORH", "D4.ORP", "C3.ORM", "B2.ORC", "A1.ORL"}));
            EXPECT_EQ(Status(dialog, "A1.ORL"), "Completed");
            EXPECT_EQ(Status(dialog, "B2.ORC"), "Abnormal completion");
            EXPECT_EQ(Status(dialog, "C3.ORM"), "Job has been merged");
            EXPECT_EQ(Status(dialog, "D4.ORP"), "Job is executing");
            EXPECT_EQ(Status(dialog, "E5.ORH"), "Job is on hold");
            EXPECT_EQ(Status(dialog, "F6.ORX"), "Unknown status");
            // The selection decides the buttons.
            struct Case {
                std::vector<std::string> rows;
                int fLog, fDelete, fMerge;
            };
            // Log and merge need exactly one row: A1 and C3 each allow the log alone, but not
            // together. Merge further needs state L, so the merged C3 is refused. B2 has no ".ORL"
            // to show and can only be deleted. A running or unknown job allows nothing.
            for (const Case& c :
                 {Case{{}, 0, 0, 0}, Case{{"A1.ORL"}, 1, 1, 1}, Case{{"C3.ORM"}, 1, 1, 0}, Case{{"D4.ORP"}, 0, 0, 0},
                  Case{{"F6.ORX"}, 0, 0, 0}, Case{{"B2.ORC"}, 0, 1, 0}, Case{{"A1.ORL", "C3.ORM"}, 0, 1, 0}}) {
                Select(dialog, c.rows);
                const std::string strRows =
                    c.rows.empty() ? "none" : c.rows[0] + " and " + std::to_string(c.rows.size());
                EXPECT_EQ(d.isEnabled(2054), c.fLog) << strRows;
                EXPECT_EQ(d.isEnabled(IDOK), c.fDelete) << strRows;
                EXPECT_EQ(d.isEnabled(2152), c.fMerge) << strRows;
            }
            // The log of a merged job is its ".ORL", one argument with the blank in its path.
            Select(dialog, {"C3.ORM"});
            // The editor start has to be scripted before the button is pressed, under the name set
            // as "Source Editor" above.
            ui.Process("myeditor");
            d.Press(2054);
            // A failed ASSERT leaves only this step, not the test; Run still closes the dialog
            // afterwards.
            ASSERT_EQ(ui.processArguments.size(), 1u);
            EXPECT_EQ(ui.processArguments[0], std::vector<std::string>{m_strShare + "/job/C3.ORL"});
            // Delete of a running job and a merged one: the running one is not offered.
            Select(dialog, {"D4.ORP", "C3.ORM"});
            // The question names C3.ORM alone although D4.ORP is selected as well.
            ui.Message("Do you want to delete this remote generation job, 'C3.ORM'?", IDYES);
            dialog.OKed();
            EXPECT_EQ(dialog.Names(), (std::vector<std::string>{"F6.ORX", "E5.ORH", "D4.ORP", "B2.ORC", "A1.ORL"}));
        },
        ui);
    // Deleting the row removes both of the job's files and its model folder, not just the file
    // that named the row.
    EXPECT_FALSE(fs::exists(m_strShare + "/job/C3.ORM"));
    EXPECT_FALSE(fs::exists(m_strShare + "/job/C3.ORL"));
    EXPECT_FALSE(fs::exists(m_strShare + "/C3"));
    EXPECT_TRUE(fs::exists(m_strShare + "/job/D4.ORP"));
    EXPECT_TRUE(fs::exists(m_strShare + "/D4/ORDERS.RMC"));
    EXPECT_TRUE(fs::exists(m_strShare + "/A1/ORDERS.RMC"));
}

TEST_F(RemoteGenStatusTest, AJobWithoutAStampsNameRemovesNoFolder)
{
    // "..ORC" would name the share's parent as its folder; it is listed and never deleted.
    Files({"..ORC"});
    ScriptedUi ui;
    Run(
        [&](RyDialogDriver&, JnWinRmtGenStatus& dialog) {
            ASSERT_EQ(dialog.Names(), std::vector<std::string>{"..ORC"});
            Select(dialog, {"..ORC"});
            dialog.OKed();
        },
        ui);
    EXPECT_TRUE(fs::exists(m_strShare + "/job/..ORC"));
    // This folder lies inside the share, so it would be lost if the job's name were resolved to
    // the share or its parent and that were removed.
    EXPECT_TRUE(fs::exists(m_strShare + "/job"));
}

TEST_F(RemoteGenStatusTest, TheFirstMergeRenamesTheCopyAndReportsTheCounts)
{
    Files({"A1.ORC", "A1.ORL"});
    fs::create_directories(m_strShare + "/A1");
    // The job gets a copy of the open model under the same file name, so the merge has a real
    // model to read. Only the extension differs, and that is what the merge changes from RMW to
    // RMC.
    const std::string strName = fs::path(JnAppLocalMdl()->ModelPath()).stem().string();
    fs::copy_file(JnAppLocalMdl()->ModelPath(), m_strShare + "/A1/" + strName + ".RMW");
    ScriptedUi ui;
    Run(
        [&](RyDialogDriver& d, JnWinRmtGenStatus& dialog) {
            Select(dialog, {"A1.ORL"});
            d.Press(2152);
            // The row stays but is now named by its M file, with the C and L files no longer
            // deciding it.
            EXPECT_EQ(dialog.Names(), std::vector<std::string>{"A1.ORM"});
        },
        ui);
    EXPECT_TRUE(fs::exists(m_strShare + "/A1/" + strName + ".RMC"));
    EXPECT_FALSE(fs::exists(m_strShare + "/A1/" + strName + ".RMW"));
    EXPECT_TRUE(fs::exists(m_strShare + "/job/A1.ORM"));
    // Read before TearDown ends the application that holds the message store.
    EXPECT_EQ(m_pApp->pkErrStore->GetLastErrorId(), kMsgRemoteMergeResults);
}
