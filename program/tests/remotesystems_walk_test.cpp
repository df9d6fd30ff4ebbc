// The bundled sample's remote systems walked as a developer configures them: Generate and Build
// (Ctrl+G), its options, System Definitions, then each system's Properties. Every field of every
// page of the System i system, the Windows NT server, the HP-UX host and the Java server is set
// away from what the sample holds, the sheet is left with OK, and after the program is started
// again each page shows what was set. The build file is read back by Python's configparser, and
// no password is in the clear anywhere in the model's folder.
#include "program/tests/inireader.h"
#include "program/tests/sample_fixture.h"

#include "program/genui/bldprops/jnwinbldoptsdlg.h"
#include "program/genui/bldprops/jnwinrmtconv.h"
#include "program/genui/genlst.h"

#include "platform/rygui/rydialog.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rydefault.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/ui/bldopts.h"
#include "resources/ids/ui/genlist.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/main/jnwinmdibase.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Handed to each page's RyDialogDriver as its failure callback. ADD_FAILURE is non-fatal, so a
// control that cannot be driven is recorded and the walk goes on to the next field; the
// SCOPED_TRACE entries then tell which system and page it was on.
void Fail(const std::string& str) { ADD_FAILURE() << str; }

// Section and key names are compared without regard to case, so both sides of a lookup go through
// here: Keys() lowers what the file holds, and the test lowers the table's names. The table itself
// mixes "Active system" and "Active System".
std::string Lower(std::string str)
{
    // The cast to unsigned char comes first because std::tolower is undefined for a negative
    // argument, which a plain char above 127 can be.
    for (char& c : str) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return str;
}

// One field of a page: what the user sets, and what the page shows once it was stored.
struct Field {
    // The kind decides both how the value is set (Type, Check or Choose) and how Shown reads it
    // back. A new kind needs a case in both switches.
    enum Kind { kText, kCheck, kChoice };
    int iControl;
    Kind eKind;
    const char* pszSet; // a check box: "1" or "0"
    // Differs from pszSet where the program rewrites the input: "nightly" typed as a job
    // description comes back as "NIGHTLY", while the database user "sa" stays as typed.
    const char* pszShown;
    // The sample holds the value already (its hosts' systems are active).
    bool fSampleHolds = false;
};

// pszName is used twice: it is the text chosen in the sheet's list of pages, and it must equal the
// title the page itself reports. The order of a system's pages matters too, since the titles are
// compared as a list.
struct Page {
    const char* pszName;
    std::vector<Field> fields;
    const char* pszPicture; // null: none
};

// One key expected in the build file after the walk. Section and key are joined as "section/key"
// for the lookup, and each section name starts with the system's own name or with "Remote" and the
// system's kind.
struct Stored {
    const char* pszSection;
    const char* pszKey;
    // The stored form may differ from the shown one: the choice HIGH_PRIORITY is kept as "2", and
    // the job description's library and name are joined as "BLDLIB/NIGHTLY".
    const char* pszValue; // null: present and sealed
};

// Everything the test knows about one system. The same entry drives the first pass that sets the
// fields, the check of the build file and the second pass after the restart, so a field added here
// is covered by both passes without further code.
struct System {
    // Matched against the entry names in the System Definitions grid, so it must be spelled
    // exactly as the sample has it.
    const char* pszName;
    const char* pszLine; // the row's text on System Definitions before the walk
    std::vector<Page> pages;
    std::vector<Stored> stored;
};

// The passwords the walk types; none may be found in the clear.
const char* const kPasswords[] = {"As4-Secret1",    "NtOdbc-Secret2", "NtOra-Secret3",
                                  "HpUser-Secret4", "HpDb-Secret5",   "Jdbc-Secret6"};

// Each array entry of kPasswords used here is both the text typed and the text expected back after
// the restart. The matching Stored rows carry a null value, since the sealed form is not
// predictable from the table.
const std::vector<System>& Systems()
{
    using F = Field;
    // A function-local static is built once, on the first call, and the reference stays good for
    // the rest of the run, so callers may loop over it as often as they like without a copy.
    static const std::vector<System> systems = {
        {"LOCALHOST",
         "LOCALHOST (Active)           \tSystem i",
         {{"System i Configuration",
           {{kCtlAS400JobDescName, F::kText, "nightly", "NIGHTLY"},
            {kCtlAS400JobDescLib, F::kText, "bldlib", "BLDLIB"},
            {kCtlAS400Port, F::kText, "4711", "4711"},
            {kCtlAS400User, F::kText, "builder", "BUILDER"},
            {kCtlAS400Password, F::kText, kPasswords[0], kPasswords[0]},
            {kCtlAS400CodePage, F::kChoice, "1141/1252 German(Germany)", "1141/1252 German(Germany)"}},
           "as400-configuration.png"},
          {"System i Build",
           {{kCtlAS400BldJobDesc, F::kText, "jobd", "JOBD"},
            {kCtlAS400BldJobDescLib, F::kText, "joblib", "JOBLIB"},
            {kCtlAS400BldJobQueue, F::kText, "nightq", "NIGHTQ"},
            {kCtlAS400BldJobQueueLib, F::kText, "qlib", "QLIB"},
            {kCtlAS400BldPriority, F::kText, "3", "3"},
            {kCtlAS400BldHoldJob, F::kCheck, "1", "1"},
            {kCtlAS400BldActive, F::kCheck, "1", "1", true}},
           nullptr}},
         {{"LOCALHOSTAS400 configuration", "Job Description", "BLDLIB/NIGHTLY"},
          {"LOCALHOSTAS400 configuration", "Port Number", "4711"},
          {"LOCALHOSTAS400 configuration", "User", "BUILDER"},
          {"LOCALHOSTAS400 configuration", "Password", nullptr},
          {"LOCALHOSTAS400 configuration", "Code Page", "171"},
          {"LOCALHOSTAS400 configuration", "Protocol", "TCPIP"},
          {"LOCALHOSTAS400 build", "jobdesc", "JOBD"},
          {"LOCALHOSTAS400 build", "jobdesclib", "JOBLIB"},
          {"LOCALHOSTAS400 build", "jobqueue", "NIGHTQ"},
          {"LOCALHOSTAS400 build", "jobqueuelib", "QLIB"},
          {"LOCALHOSTAS400 build", "priority", "3"},
          {"LOCALHOSTAS400 build", "holdjob", "1"},
          {"RemoteAS400", "Active system", "LOCALHOST"}}},
        {"127.0.0.2",
         "127.0.0.2 (Active)           \tWINNT",
         {{"NT Configuration",
           {{kCtlNTCfgLocator, F::kText, "locsrv", "LOCSRV"},
            {kCtlNTCfgDataSource, F::kText, "ordersdb", "ordersdb"},
            {kCtlNTCfgDbUser, F::kText, "sa", "sa"},
            {kCtlNTCfgDbPassword, F::kText, kPasswords[1], kPasswords[1]},
            {kCtlNTCfgOraService, F::kText, "orasvc", "orasvc"},
            {kCtlNTCfgOraUser, F::kText, "scott", "scott"},
            {kCtlNTCfgOraPassword, F::kText, kPasswords[2], kPasswords[2]}},
           nullptr},
          {"NT Build",
           {{kCtlNTBldDbPriority, F::kChoice, "3", "3"},
            {kCtlNTBldFnPriority, F::kChoice, "12", "12"},
            {kCtlNTBldExecPriority, F::kChoice, "HIGH_PRIORITY", "HIGH_PRIORITY"},
            {kCtlNTBldSourceDir, F::kText, "src", "src"},
            {kCtlNTBldTargetDir, F::kText, "bin", "bin"},
            {kCtlNTBldActive, F::kCheck, "1", "1", true}},
           "nt-build.png"},
          {"NT C++ Build",
           {{kCtlNTCppDebug, F::kCheck, "1", "1"},
            {kCtlNTCppAdDebug, F::kCheck, "1", "1"},
            {kCtlNTCppStopBuild, F::kCheck, "1", "1"},
            {kCtlNTCppForceBuild, F::kCheck, "0", "0"},
            {kCtlNTCppWorkspace, F::kText, "8", "8"},
            {kCtlNTCppUseLibs, F::kCheck, "1", "1"},
            {kCtlNTCppLibraries, F::kText, "orders.lib;util.lib", "orders.lib;util.lib"},
            {kCtlNTCppHeaders, F::kText, "/opt/orders/include", "/opt/orders/include"}},
           nullptr},
          {"NT DB Build",
           {{kCtlOdbcOwner, F::kText, "dbo", "dbo"},
            {kCtlOdbcNamedConstraints, F::kCheck, "1", "1"},
            {kCtlOdbcTriggers, F::kCheck, "1", "1"},
            {kCtlOdbcPrimaryKey, F::kCheck, "0", "0"}},
           nullptr}},
         {{"127.0.0.2WINNT configuration", "Locator", "LOCSRV"},
          {"127.0.0.2WINNT build", "datasource", "ordersdb"},
          {"127.0.0.2WINNT build", "dbuser", "sa"},
          {"127.0.0.2WINNT build", "dbpassword", nullptr},
          {"127.0.0.2WINNT build", "oradbname", "orasvc"},
          {"127.0.0.2WINNT build", "oradbuser", "scott"},
          {"127.0.0.2WINNT build", "oradbpassword", nullptr},
          {"127.0.0.2WINNT build", "ODBCBldPriority", "3"},
          {"127.0.0.2WINNT build", "BuildQuePriority", "12"},
          {"127.0.0.2WINNT build", "NTExecutionPriority", "2"},
          {"127.0.0.2WINNT build", "srvsrcdir", "src"},
          {"127.0.0.2WINNT build", "srvtgtdir", "bin"},
          {"127.0.0.2WINNT build", "Debug", "1"},
          {"127.0.0.2WINNT build", "AD Debug", "1"},
          {"127.0.0.2WINNT build", "StopBuild", "1"},
          {"127.0.0.2WINNT build", "ForceBuild", "0"},
          {"127.0.0.2WINNT build", "Workspace Size", "8"},
          {"127.0.0.2WINNT build", "Use Prebuilt libraries", "1"},
          {"127.0.0.2WINNT build", "Libraries", "orders.lib;util.lib"},
          {"127.0.0.2WINNT build", "Header Dirs", "/opt/orders/include"},
          {"127.0.0.2WINNT ODBC", "ObjectsOwner", "dbo"},
          {"127.0.0.2WINNT ODBC", "NamedConstraints", "1"},
          {"127.0.0.2WINNT ODBC", "Triggers", "1"},
          {"127.0.0.2WINNT ODBC", "PrimaryKey", "0"},
          {"RemoteWINNT", "Active system", "127.0.0.2"}}},
        {"HPUXHOST",
         "HPUXHOST                     \tHPUX",
         {{"HPUX Configuration",
           {{kCtlHPUXUserId, F::kText, "hpbuild", "hpbuild"},
            {kCtlHPUXPassword, F::kText, kPasswords[3], kPasswords[3]},
            {kCtlHPUXPath, F::kText, "/opt/dispatch/bin/", "/opt/dispatch/bin/"},
            {kCtlHPUXProgram, F::kText, "dispatchd", "dispatchd"},
            {kCtlHPUXDbName, F::kText, "orders", "orders"},
            {kCtlHPUXDbUser, F::kText, "hpdb", "hpdb"},
            {kCtlHPUXDbPassword, F::kText, kPasswords[4], kPasswords[4]},
            {kCtlHPUXTarnPath, F::kText, "/opt/tarn", "/opt/tarn"},
            {kCtlHPUXOraclePath, F::kText, "/opt/oracle", "/opt/oracle"}},
           "hpux-configuration.png"},
          {"HPUX Build",
           {{kCtlHPUXCppOptions, F::kText, "-O2 +DD64", "-O2 +DD64"},
            {kCtlHPUXLinkOptions, F::kText, "-lm", "-lm"},
            {kCtlHPUXDebug, F::kCheck, "1", "1"},
            {kCtlHPUXApplRoot, F::kText, "/opt/orders", "/opt/orders"}},
           nullptr}},
         {{"HPUXHOSTHPUX configuration", "UserId", "hpbuild"},
          {"HPUXHOSTHPUX configuration", "Password", nullptr},
          {"HPUXHOSTHPUX configuration", "Path", "/opt/dispatch/bin/"},
          {"HPUXHOSTHPUX configuration", "Program", "dispatchd"},
          {"HPUXHOSTHPUX build", "dbname", "orders"},
          {"HPUXHOSTHPUX build", "dbuser", "hpdb"},
          {"HPUXHOSTHPUX build", "dbpassword", nullptr},
          {"HPUXHOSTHPUX build", "QZ Tarn path", "/opt/tarn"},
          {"HPUXHOSTHPUX build", "Oracle path", "/opt/oracle"},
          {"HPUXHOSTHPUX build", "c++compopts", "-O2 +DD64"},
          {"HPUXHOSTHPUX build", "link options", "-lm"},
          {"HPUXHOSTHPUX build", "Debug", "1"},
          {"HPUXHOSTHPUX build", "appldir", "/opt/orders"},
          {"RemoteHPUX", "Active System", "HPUXHOST"}}},
        {"127.0.0.3",
         "127.0.0.3                    \tJAVA",
         {{"Java build configuration",
           {{kCtlJavaCfgPort, F::kText, "2500", "2500"},
            {kCtlJavaCfgBuffer, F::kText, "1024", "1024"},
            {kCtlJavaCfgDebug, F::kCheck, "1", "1"},
            {kCtlJavaCfgSourceDir, F::kText, "/srv/orders/src", "/srv/orders/src"},
            {kCtlJavaCfgDriver, F::kText, "org.sqlite.JDBC", "org.sqlite.JDBC"},
            {kCtlJavaCfgSource, F::kText, "jdbc:sqlite:orders.db", "jdbc:sqlite:orders.db"},
            {kCtlJavaCfgUser, F::kText, "juser", "juser"},
            {kCtlJavaCfgPassword, F::kText, kPasswords[5], kPasswords[5]}},
           "java-configuration.png"},
          {"JDBC build options",
           {{kCtlOdbcForeignKey, F::kCheck, "0", "0"},
            {kCtlOdbcDefaultValues, F::kCheck, "0", "0"},
            {kCtlOdbcCheckConstraints, F::kCheck, "0", "0"},
            {kCtlOdbcTriggers, F::kCheck, "1", "1"}},
           nullptr}},
         {{"127.0.0.3JAVA configuration", "Port Number", "2500"},
          {"127.0.0.3JAVA configuration", "Buffer Size", "1024"},
          {"127.0.0.3JAVA build", "Debug", "1"},
          {"127.0.0.3JAVA build", "srvsrcdir", "/srv/orders/src"},
          {"127.0.0.3JAVA build", "datadriver", "org.sqlite.JDBC"},
          {"127.0.0.3JAVA build", "datasource", "jdbc:sqlite:orders.db"},
          {"127.0.0.3JAVA build", "dbuser", "juser"},
          {"127.0.0.3JAVA build", "dbpassword", nullptr},
          {"127.0.0.3JAVA JDBC", "ForeignKey", "0"},
          {"127.0.0.3JAVA JDBC", "DefaultValues", "0"},
          {"127.0.0.3JAVA JDBC", "CheckConstraints", "0"},
          {"127.0.0.3JAVA JDBC", "Triggers", "1"}}},
    };
    return systems;
}

class RemoteSystemsWalkTest : public SampleTest {
protected:
    // Also called by the test itself to end the first session, after which GoogleTest calls it
    // again at the end. The null check and the reset let it run any number of times, and also when
    // Start failed before there was an application.
    void TearDown() override
    {
        if (m_pApp) m_pApp->ExitInstance();
        m_pApp.reset();
    }
    // Opens one session on the model: the application first, then the generation list through the
    // main frame's command. An ASSERT here returns only from Start and marks the test failed; it
    // does not stop the test body that called it.
    void Start()
    {
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        m_pList = OpenGenListByCommand(m_pApp->pkMainFrame);
        ASSERT_NE(m_pList, nullptr);
    }
    // The list's options command, System Definitions chosen in the sheet's list of pages.
    void RunSystems(const std::function<void(RyDialogDriver&, RyDialogDriver&, JnWinRmtConvDlg&)>& fnStep)
    {
        // The dialog's script has to be registered before the command is dispatched, because the
        // sheet is modal: the step runs while Dispatch is still waiting for the sheet to end.
        ScriptedUi ui;
        ui.Dialog(kDlgBldOpts, [&](RyDialogDriver& d) {
            d.Choose(2000, "System Definitions");
            // The dynamic casts prove that the dialog that came up is the options sheet and that
            // its current page is the System Definitions page. The page is asked for only after
            // Choose, which is what makes it current.
            auto* pSheet = dynamic_cast<JnWinBldOptsDialog*>(d.Dialog());
            ASSERT_NE(pSheet, nullptr);
            auto* pPage = dynamic_cast<JnWinRmtConvDlg*>(pSheet->pkGetCurrentPage());
            ASSERT_NE(pPage, nullptr);
            // The sheet and its page get separate drivers: d presses the sheet's own buttons and
            // changes pages, while this one reaches the controls that lie on the page.
            RyDialogDriver page(pPage, Fail);
            fnStep(d, page, *pPage);
            // An ASSERT that fails in the step only returns from the step, so the sheet could
            // still be open here. Cancelling it lets the modal loop end and the test report its
            // failure instead of hanging.
            if (!d.isEnded()) d.Press(IDCANCEL);
        });
        MenuCommandEvt options(kCmdGenBuildOptions, 0);
        m_pList->Dispatch(options);
        // Zero means the scripted dialog really came up. Without this the step and its checks
        // could be skipped and the test would still pass.
        EXPECT_EQ(ui.Pending(), 0);
    }
    // The row of the system made current, then Properties; the step acts on the system's sheet.
    static void Properties(RyDialogDriver& page, JnWinRmtConvDlg& systems, const char* pszName,
                           const std::function<void(RyDialogDriver&, JnWinBldOptsDialog&)>& fnStep)
    {
        // The rows are tried one after another by making each current, since the grid hands out
        // only its current item. The loop stops as soon as the name matches, which leaves the
        // wanted row current for the Properties button.
        JnWinHgrid& grid = *systems.pkGetGrid();
        int fFound = 0;
        for (int i = 0; i < grid.GetCount() && !fFound; ++i) {
            grid.ChangeCurrentIndex(i);
            auto* pEntry = static_cast<JnSystemEntry*>(grid.GetCurrentItem());
            fFound = pEntry && pEntry->sGetName() == RyString(pszName);
        }
        // Without a match the last row would be the current one and Properties would open the
        // wrong system, so the method leaves here.
        ASSERT_TRUE(fFound) << pszName;
        ASSERT_TRUE(page.isEnabled(kCtlSystemsProperties));
        // A second script inside the first: the system's properties open in the same kind of
        // sheet, with the same dialog id, while the System Definitions sheet is still waiting
        // underneath.
        ScriptedUi ui;
        ui.Dialog(kDlgBldOpts, [&](RyDialogDriver& d) {
            auto* pSheet = dynamic_cast<JnWinBldOptsDialog*>(d.Dialog());
            ASSERT_NE(pSheet, nullptr);
            fnStep(d, *pSheet);
            if (!d.isEnded()) d.Press(IDCANCEL);
        });
        // Returns once the system's sheet has ended, so the step has run in full by the next line.
        page.Press(kCtlSystemsProperties);
        EXPECT_EQ(ui.Pending(), 0);
    }
    // Reads the build file afresh on each call, so two calls made before and after an action can
    // be compared. Names are lowered and values are left as they stand; two names differing only
    // in case would share one entry, the later one winning.
    std::map<std::string, std::string> Keys()
    {
        std::map<std::string, std::string> keys;
        for (const auto& [strName, strValue] : ReadWithConfigParser(BuildFile(), false))
            keys[Lower(strName)] = strValue;
        return keys;
    }
    // Brings each kind of control to one string, so a field can be compared with pszShown whatever
    // its kind. A check box gives "1" or "0", and a choice gives the text of its current item, not
    // its index.
    static RyString Shown(RyDialogDriver& page, const Field& field)
    {
        switch (field.eKind) {
        case Field::kCheck: return RyString(page.isChecked(field.iControl) ? "1" : "0");
        case Field::kChoice: return page.ItemText(field.iControl, page.CurrentIndex(field.iControl));
        case Field::kText: break;
        }
        return page.Text(field.iControl);
    }
    static void Picture(RyDialogDriver& d, const char* pszFile)
    {
        // Pending layout and paint events are handled first, so the picture shows the values just
        // set and not the state before them.
        QApplication::processEvents();
        EXPECT_TRUE(d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/" + pszFile))) << pszFile;
    }

    std::unique_ptr<JnProgramApp> m_pApp;
    // Set anew by each Start, and to be used only while the application of that session is
    // running.
    JnWinGenList* m_pList = nullptr;
};

} // namespace

TEST_F(RemoteSystemsWalkTest, EveryPageOfTheSamplesSystemsKeepsWhatWasSetAcrossARestart)
{
    Start();
    RunSystems([&](RyDialogDriver& general, RyDialogDriver& page, JnWinRmtConvDlg& systems) {
        // The sample's systems, each with its kind, after this computer.
        ASSERT_FALSE(systems.rkGetEntries().empty());
        // The lines are gathered by name, so the check does not depend on the order of the
        // entries. A system missing from the sample gives an empty string, which fails the
        // comparison rather than crashing. The running number passed along starts at 1.
        std::map<std::string, std::string> lines;
        int iLine = 0;
        for (const auto& pEntry : systems.rkGetEntries())
            lines[pEntry->sGetName().str()] = systems.pszSystemLine(*pEntry, ++iLine);
        // The name and its activity mark are padded with blanks ahead of the tab, so the blanks in
        // the table's text count.
        for (const System& system : Systems()) EXPECT_EQ(lines[system.pszName], system.pszLine);
        Picture(general, "system-definitions-remote.png");

        for (const System& system : Systems()) {
            SCOPED_TRACE(system.pszName);
            Properties(page, systems, system.pszName, [&](RyDialogDriver& d, JnWinBldOptsDialog& sheet) {
                std::vector<std::string> made;
                for (JnWinPropertyPage* pPage : sheet.rkGetPages()) made.push_back(pPage->rkGetTitle().str());
                std::vector<std::string> expected;
                for (const Page& p : system.pages) expected.push_back(p.pszName);
                // Compared as whole lists, so a missing page, an extra one and a wrong order all
                // fail. An EXPECT is enough, since the pages are chosen by name below.
                EXPECT_EQ(made, expected);
                for (const Page& p : system.pages) {
                    SCOPED_TRACE(p.pszName);
                    d.Choose(2000, p.pszName);
                    ASSERT_NE(sheet.pkGetCurrentPage(), nullptr);
                    // Made again for each page, as the current page changes with each Choose.
                    RyDialogDriver pageOf(sheet.pkGetCurrentPage(), Fail);
                    for (const Field& field : p.fields) {
                        // Away from what the sample holds.
                        if (!field.fSampleHolds) {
                            // If the sample already showed the value, the check after the restart
                            // would pass even when nothing was stored. The comparison is made
                            // before the field is touched and uses the shown form, as that is what
                            // the later pass looks for.
                            EXPECT_NE(Shown(pageOf, field), RyString(field.pszShown)) << field.iControl;
                        }
                        switch (field.eKind) {
                        case Field::kText: pageOf.Type(field.iControl, field.pszSet); break;
                        // "0" is a real setting here: it clears a box the sample has ticked, such
                        // as Force Build, so both directions of a check box are covered.
                        case Field::kCheck: pageOf.Check(field.iControl, *field.pszSet == '1'); break;
                        case Field::kChoice: pageOf.Choose(field.iControl, field.pszSet); break;
                        }
                    }
                    if (p.pszPicture) Picture(d, p.pszPicture);
                }
                // OK on the system's sheet has to be enough to store its pages. The System
                // Definitions sheet underneath is left with Cancel by RunSystems, and the values
                // are still expected in the build file.
                d.Press(IDOK);
                EXPECT_TRUE(d.isEnded());
            });
        }
    });

    // What the pages wrote, as an outside reader sees it; the passwords sealed.
    const std::map<std::string, std::string> keys = Keys();
    for (const System& system : Systems())
        for (const Stored& stored : system.stored) {
            SCOPED_TRACE(std::string(stored.pszSection) + "/" + stored.pszKey);
            const auto it = keys.find(Lower(std::string(stored.pszSection) + "/" + stored.pszKey));
            // Fatal, because the iterator is dereferenced next. The trace names the section and
            // key that were not found.
            ASSERT_NE(it, keys.end());
            if (stored.pszValue)
                EXPECT_EQ(it->second, stored.pszValue);
            else
                EXPECT_FALSE(it->second.empty());
        }
    // Starts at the folder that holds the model and goes down through its subfolders, so a
    // password copied into some other file beside the build file is found as well.
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(Model()).parent_path())) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // Read in binary and as a whole, so zero bytes do not cut the search short. The extra
        // parentheses around the first iterator keep the line from being parsed as a function
        // declaration.
        const std::string strBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const char* pszPassword : kPasswords)
            EXPECT_EQ(strBytes.find(pszPassword), std::string::npos) << entry.path() << " " << pszPassword;
    }

    // Started again, each page shows what was set, and Cancel writes nothing.
    TearDown();
    Start();
    RunSystems([&](RyDialogDriver&, RyDialogDriver& page, JnWinRmtConvDlg& systems) {
        std::map<std::string, std::string> lines;
        int iLine = 0;
        for (const auto& pEntry : systems.rkGetEntries())
            lines[pEntry->sGetName().str()] = systems.pszSystemLine(*pEntry, ++iLine);
        // Only these two systems have an active box among the fields set above, so their marks are
        // the ones checked again.
        EXPECT_EQ(lines["LOCALHOST"], "LOCALHOST (Active)           \tSystem i");
        EXPECT_EQ(lines["127.0.0.2"], "127.0.0.2 (Active)           \tWINNT");
        for (const System& system : Systems()) {
            SCOPED_TRACE(system.pszName);
            Properties(page, systems, system.pszName, [&](RyDialogDriver& d, JnWinBldOptsDialog& sheet) {
                for (const Page& p : system.pages) {
                    SCOPED_TRACE(p.pszName);
                    d.Choose(2000, p.pszName);
                    ASSERT_NE(sheet.pkGetCurrentPage(), nullptr);
                    RyDialogDriver pageOf(sheet.pkGetCurrentPage(), Fail);
                    for (const Field& field : p.fields)
                        EXPECT_EQ(Shown(pageOf, field), RyString(field.pszShown)) << field.iControl;
                }
                d.Press(IDCANCEL);
            });
        }
    });
    // The whole map is compared, not just the keys of the table: neither the restart nor opening
    // and cancelling each sheet may add, drop or change a key.
    EXPECT_EQ(Keys(), keys);
}
