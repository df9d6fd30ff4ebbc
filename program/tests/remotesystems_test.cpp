// The remote build systems on System Definitions, on a copy of the bundled sample in the
// started program: Add records a System i system or a Windows NT server, Delete asks and removes
// one with its settings, and Properties opens a system's own sheet or the remote generation
// server's; the remote generation page shows and writes its share and folders.
#include "program/tests/inireader.h"
#include "program/tests/sample_fixture.h"

#include "program/genui/bldprops/jnwinbldoptsdlg.h"
#include "program/genui/bldprops/jnwinrmtconv.h"
#include "program/genui/bldprops/jnwinrmtgen.h"
#include "program/genui/genlst.h"
#include "program/gen/base/gensub.h"

#include "platform/rygui/rydialog.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprofile.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/bldopts.h"
#include "resources/ids/groupmodel.h"
#include "resources/ids/ui/bldopts.h"
#include "resources/ids/ui/genlist.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
// The pages of the sheet in the order they were made (its list shows them sorted).
std::vector<std::string> MadePages(RyDialogDriver& d)
{
    std::vector<std::string> pages;
    // Any other kind of dialog gives an empty list, so the caller's comparison fails instead of
    // the cast being followed through a null pointer.
    if (auto* pSheet = dynamic_cast<JnWinBldOptsDialog*>(d.Dialog()))
        for (JnWinPropertyPage* pPage : pSheet->rkGetPages()) pages.push_back(pPage->rkGetTitle().str());
    return pages;
}

using PageStep = std::function<void(RyDialogDriver& sheet, RyDialogDriver& page)>;

// Key lowers both sides of its comparison with this, which makes section and key names match
// whatever their case.
std::string Lower(std::string str)
{
    // The cast to unsigned char comes first because std::tolower is undefined for negative values,
    // which a plain char may hold.
    for (char& c : str) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return str;
}

// Error reporter handed to the page drivers made in these tests. ADD_FAILURE records a failure
// without leaving the running step, so the dialog can still be closed afterwards.
void Fail(const std::string& str) { ADD_FAILURE() << str; }

// Fixture for one or more runs of the program on the same build file. Start opens the program and
// its list, RunSystems works on the System Definitions page, and Key and Listed read back what
// reached the file. A test may end a run with TearDown and call Start again to see what survives a
// restart.
class RemoteSystemsTest : public SampleTest {
protected:
    // Tests also call this by hand between two runs, so it must work twice: after the first call
    // m_pApp is null and the exit step is skipped. ExitInstance has to run before the reset, while
    // the object still exists.
    void TearDown() override
    {
        if (m_pApp) m_pApp->ExitInstance();
        m_pApp.reset();
    }
    void Start()
    {
        // Needed before RunSystems and RunRemoteGen, which use the list and the main frame of this
        // run.
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        m_pList = OpenGenListByCommand(m_pApp->pkMainFrame);
        ASSERT_NE(m_pList, nullptr);
    }
    // The list's options command on System Definitions, the step acting on that page.
    void RunSystems(const std::function<void(RyDialogDriver&, RyDialogDriver&, JnWinRmtConvDlg&)>& fnStep)
    {
        // Selects the page the sheet opens on. The cast of the current page to JnWinRmtConvDlg
        // below relies on it.
        SetDefault("Build", "Options Type", "System Definitions");
        ScriptedUi ui;
        // The handler is registered before the command is dispatched because it runs while
        // Dispatch is still going on. An ASSERT inside it leaves just the lambda, not the test.
        ui.Dialog(kDlgBldOpts, [&](RyDialogDriver& d) {
            auto* pSheet = dynamic_cast<JnWinBldOptsDialog*>(d.Dialog());
            ASSERT_NE(pSheet, nullptr);
            auto* pPage = dynamic_cast<JnWinRmtConvDlg*>(pSheet->pkGetCurrentPage());
            ASSERT_NE(pPage, nullptr);
            // The sheet and its page get separate drivers: control ids such as the Add button are
            // looked up on the page, while OK and Cancel are pressed on the sheet.
            RyDialogDriver page(pPage, Fail);
            fnStep(d, page, *pPage);
            // A step may have closed the sheet itself. If not, it is cancelled here so that the
            // dispatched command can return.
            if (!d.isEnded()) d.Press(IDCANCEL);
        });
        MenuCommandEvt options(kCmdGenBuildOptions, 0);
        m_pList->Dispatch(options);
        // Nothing pending shows that the sheet did open. Without this check a command that opened
        // nothing would skip every check in the step and still pass.
        EXPECT_EQ(ui.Pending(), 0);
    }
    // Add, the step on the add-system dialog.
    static void Add(RyDialogDriver& page, const std::function<void(RyDialogDriver&)>& fnStep)
    {
        // This script is nested in the one of RunSystems: the add dialog opens while the options
        // sheet is still up.
        ScriptedUi ui;
        ui.Dialog(kDlgAddSystem, [&](RyDialogDriver& d) {
            fnStep(d);
            if (!d.isEnded()) d.Press(IDCANCEL);
        });
        page.Press(kCtlSystemsAdd);
        EXPECT_EQ(ui.Pending(), 0);
    }
    // For names that must be accepted: OK has to end the dialog. A refused name leaves it open,
    // which fails the check, and Add then cancels it. Refusals are therefore tested through Add
    // directly.
    static void AddSystem(RyDialogDriver& page, const char* pszName, const char* pszType)
    {
        Add(page, [&](RyDialogDriver& d) {
            d.Type(kCtlAddSystemName, pszName);
            d.Choose(kCtlAddSystemType, pszType);
            d.Press(IDOK);
            EXPECT_TRUE(d.isEnded()) << pszName;
        });
    }
    // Makes the row of the system current; 0 when it is not listed.
    static int fSelect(JnWinRmtConvDlg& systems, const char* pszName)
    {
        // Walks the rows by really moving the current row, so on success the page's buttons and
        // Properties refer to the found system. When nothing matches, the last row stays current.
        // The name must match exactly, hence the upper case names in the callers.
        JnWinHgrid& grid = *systems.pkGetGrid();
        for (int i = 0; i < grid.GetCount(); ++i) {
            grid.ChangeCurrentIndex(i);
            // The static_cast relies on the grid's items being JnSystemEntry objects; an empty row
            // is covered by the null check.
            auto* pEntry = static_cast<JnSystemEntry*>(grid.GetCurrentItem());
            if (pEntry && pEntry->sGetName() == RyString(pszName)) return 1;
        }
        return 0;
    }
    // One string for each entry, name and platform joined by a bar. The platform is the stored
    // code and not the text of the type list: a "System i" system shows up as "PROD400|AS400".
    static std::vector<std::string> Names(JnWinRmtConvDlg& systems)
    {
        std::vector<std::string> names;
        for (const auto& pEntry : systems.rkGetEntries())
            names.push_back(pEntry->sGetName().str() + "|" + pEntry->sGetPlatform().str());
        return names;
    }
    static int fListed(JnWinRmtConvDlg& systems, const std::string& strRow)
    {
        const std::vector<std::string> names = Names(systems);
        // Compares the whole string, so a system listed under another platform does not count as
        // found.
        return std::find(names.begin(), names.end(), strRow) != names.end();
    }
    std::string Key(const std::string& strSection, const char* pszKey)
    {
        for (const auto& [strName, strValue] : ReadWithConfigParser(BuildFile(), false))
            if (Lower(strName) == Lower(strSection + "/" + pszKey)) return strValue;
        return "<none>";
    }
    // The "System <n>" entries of a platform's list section, in order.
    std::vector<std::string> Listed(const char* pszSection)
    {
        std::vector<std::string> names;
        // A missing count means an empty list. It has to be caught before std::stoi, which throws
        // on text that is not a number.
        const std::string strCount = Key(pszSection, "System Count");
        const int n = strCount == "<none>" ? 0 : std::stoi(strCount);
        for (int i = 1; i <= n; ++i) names.push_back(Key(pszSection, ("System " + std::to_string(i)).c_str()));
        return names;
    }
    // Puts a setting into the build file without going through a dialog, to prepare a state for
    // the program to find.
    void Write(const char* pszSection, const char* pszKey, const char* pszValue)
    {
        ASSERT_TRUE(RyWriteProfileString(BuildFile().c_str(), pszSection, pszKey, pszValue));
    }
    // Keeps its value until another message is recorded, so a check for "no new message" compares
    // it with the value read beforehand.
    int LastMessage() const { return m_pApp->pkErrStore->GetLastErrorId(); }

    // Set from Start until TearDown; null outside a run.
    std::unique_ptr<JnProgramApp> m_pApp;
    // Found by Start through the main frame and belonging to that run; the next Start sets it
    // again.
    JnWinGenList* m_pList = nullptr;
};
} // namespace

TEST_F(RemoteSystemsTest, AddRecordsASystemByItsNameWithoutBlanksInUpperCaseAndRefusesTakenNames)
{
    Start();
    RunSystems([&](RyDialogDriver&, RyDialogDriver& page, JnWinRmtConvDlg& systems) {
        ASSERT_TRUE(page.isEnabled(kCtlSystemsAdd));
        // The type list and its first entry.
        Add(page, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Caption(), RyString("Add System"));
            ASSERT_EQ(d.Count(kCtlAddSystemType), 4);
            EXPECT_EQ(d.ItemText(kCtlAddSystemType, 0), RyString("HPUX"));
            EXPECT_EQ(d.ItemText(kCtlAddSystemType, 1), RyString("JAVA"));
            EXPECT_EQ(d.ItemText(kCtlAddSystemType, 2), RyString("System i"));
            EXPECT_EQ(d.ItemText(kCtlAddSystemType, 3), RyString("WINNT"));
            // The preselected entry is "System i", not the first one. A dialog left without a
            // choice of type therefore stands for an AS400 system, which the Cancel check further
            // down relies on.
            EXPECT_EQ(d.CurrentIndex(kCtlAddSystemType), 2);
        });
        // The blank is dropped and the rest put in upper case, so "prod 400" becomes PROD400. The
        // system is recorded twice: as a key in "AS400 Systems" and as a numbered entry in
        // "RemoteAS400".
        AddSystem(page, "prod 400", "System i");
        EXPECT_TRUE(fListed(systems, "PROD400|AS400"));
        EXPECT_EQ(Key("AS400 Systems", "PROD400"), "AS400");
        std::vector<std::string> listed = Listed("RemoteAS400");
        // Checks just that the name is present, whatever other systems the list holds.
        EXPECT_NE(std::find(listed.begin(), listed.end(), "PROD400"), listed.end());
        AddSystem(page, "ntsrv", "WINNT");
        EXPECT_TRUE(fListed(systems, "NTSRV|WINNT"));
        EXPECT_EQ(Key("WINNT Systems", "NTSRV"), "WINNT");
        listed = Listed("RemoteWINNT");
        EXPECT_NE(std::find(listed.begin(), listed.end(), "NTSRV"), listed.end());
        // An HP-UX system and a Java server, each in its platform's lists.
        AddSystem(page, "hp host", "HPUX");
        EXPECT_TRUE(fListed(systems, "HPHOST|HPUX"));
        EXPECT_EQ(Key("HPUX Systems", "HPHOST"), "HPUX");
        // After the sample's HP-UX host.
        EXPECT_EQ(Listed("RemoteHPUX"), (std::vector<std::string>{"HPUXHOST", "HPHOST"}));
        AddSystem(page, "jsrv", "JAVA");
        EXPECT_TRUE(fListed(systems, "JSRV|JAVA"));
        EXPECT_EQ(Key("JAVA Systems", "JSRV"), "JAVA");
        // The full list is compared here, which also shows that a new system is appended behind
        // the existing ones.
        EXPECT_EQ(Listed("RemoteJAVA"), (std::vector<std::string>{"127.0.0.3", "JSRV"}));
        // Their rows, and each kind's sheet with its pages in order.
        const struct {
            const char* pszName;
            std::vector<std::string> pages;
        } sheets[] = {{"HPHOST", {"HPUX Configuration", "HPUX Build"}},
                      {"JSRV", {"Java build configuration", "JDBC build options"}},
                      {"PROD400", {"System i Configuration", "System i Build"}}};
        for (const auto& sheet : sheets) {
            SCOPED_TRACE(sheet.pszName);
            ASSERT_TRUE(fSelect(systems, sheet.pszName));
            ASSERT_TRUE(page.isEnabled(kCtlSystemsProperties));
            ScriptedUi ui;
            ui.Dialog(kDlgBldOpts, [&](RyDialogDriver& d) {
                // Compared in creation order. The sheet's own list is sorted, so the line below
                // takes no more than its count.
                EXPECT_EQ(MadePages(d), sheet.pages);
                EXPECT_EQ(d.Count(2000), static_cast<int>(sheet.pages.size()));
                d.Press(IDCANCEL);
            });
            page.Press(kCtlSystemsProperties);
            EXPECT_EQ(ui.Pending(), 0);
        }
        // Formats an entry built on the spot, so the check does not depend on which row is
        // current.
        const std::string strRow =
            systems.pszSystemLine(JnSystemEntry(RyString("HPHOST"), RyString("HPUX"), nullptr), 5);
        // The name is padded with blanks up to the tab, and the platform follows; the padding is
        // part of the comparison.
        EXPECT_EQ(strRow, "HPHOST                       \tHPUX");

        // Taken names, whatever the type, the case or the blanks; an empty name.
        struct Refused {
            const char* pszName;
            const char* pszType;
            // 0 means that the refusal beeps but records no message.
            int iMessage;
        };
        // Names are compared after blanks are dropped and letters raised: "n t s r v" becomes
        // NTSRV, which is taken, and three blanks become an empty name. PROD400 is refused as a
        // WINNT system although it exists as a System i one, so a name is unique across platforms.
        const Refused refused[] = {
            {"NtSrv", "System i", kMsgBldSystemExists},
            {"n t s r v", "WINNT", kMsgBldSystemExists},
            {"PROD400", "WINNT", kMsgBldSystemExists},
            {"   ", "WINNT", 0},
            {"", "System i", 0},
        };
        for (const Refused& r : refused) {
            SCOPED_TRACE(r.pszName);
            Add(page, [&](RyDialogDriver& d) {
                auto* pService = dynamic_cast<RyScriptedModalService*>(RyGetModalService());
                ASSERT_NE(pService, nullptr);
                // Both values are read just before OK because earlier rounds of the loop have
                // already beeped and left a message behind. What counts is the change: one more
                // beep, and either the expected message or the same one as before.
                const int iBeeps = pService->iBeeps;
                const int iLast = LastMessage();
                d.Type(kCtlAddSystemName, r.pszName);
                d.Choose(kCtlAddSystemType, r.pszType);
                d.Press(IDOK);
                // A refusal leaves the dialog open for another name, so it has to be cancelled by
                // hand below.
                EXPECT_FALSE(d.isEnded());
                EXPECT_EQ(pService->iBeeps, iBeeps + 1);
                EXPECT_EQ(LastMessage(), r.iMessage ? r.iMessage : iLast);
                d.Press(IDCANCEL);
            });
        }
        const std::vector<std::string> names = Names(systems);
        // Counts by the prefix "NTSRV|", which would also catch a second entry of that name under
        // another platform.
        EXPECT_EQ(std::count_if(names.begin(), names.end(),
                                [](const std::string& str) { return str.rfind("NTSRV|", 0) == 0; }),
                  1);
        // Cancel adds nothing.
        Add(page, [&](RyDialogDriver& d) {
            d.Type(kCtlAddSystemName, "another");
            d.Press(IDCANCEL);
        });
        // AS400 because no type was chosen before Cancel and "System i" is the preselected one.
        EXPECT_FALSE(fListed(systems, "ANOTHER|AS400"));
        EXPECT_EQ(Key("AS400 Systems", "ANOTHER"), "<none>");
    });
    // The added systems are listed again when the program starts again.
    TearDown();
    // The new run has to build its list from what the first one left in the build file.
    Start();
    RunSystems([&](RyDialogDriver&, RyDialogDriver&, JnWinRmtConvDlg& systems) {
        EXPECT_TRUE(fListed(systems, "PROD400|AS400"));
        EXPECT_TRUE(fListed(systems, "NTSRV|WINNT"));
        EXPECT_TRUE(fListed(systems, "HPHOST|HPUX"));
        EXPECT_TRUE(fListed(systems, "JSRV|JAVA"));
        ASSERT_TRUE(fSelect(systems, "JSRV"));
        // The entry is read from the current row, so fSelect must have succeeded first.
        EXPECT_TRUE(systems.fHasProperties(*static_cast<JnSystemEntry*>(systems.pkGetGrid()->GetCurrentItem())));
    });
}

TEST_F(RemoteSystemsTest, DeleteRemovesTheSystemWithItsSettingsButNeverThisComputerOrAnActiveSystem)
{
    Start();
    RunSystems([&](RyDialogDriver&, RyDialogDriver& page, JnWinRmtConvDlg& systems) {
        // NTONE is deleted, NTTWO shows that its neighbour stays, and SYSI repeats the deletion
        // for another platform.
        AddSystem(page, "NTONE", "WINNT");
        AddSystem(page, "NTTWO", "WINNT");
        AddSystem(page, "SYSI", "System i");
        const std::vector<std::string> before = Listed("RemoteWINNT");
        ASSERT_NE(std::find(before.begin(), before.end(), "NTONE"), before.end());
        // The server's database settings go with it.
        Write("NTONEWINNT ODBC", "ObjectsOwner", "dbo");

        // This computer's row cannot be deleted.
        systems.pkGetGrid()->ChangeCurrentIndex(0);
        EXPECT_FALSE(page.isEnabled(kCtlSystemsDelete));

        ASSERT_TRUE(fSelect(systems, "NTONE"));
        ASSERT_TRUE(page.isEnabled(kCtlSystemsDelete));
        // Delete asks first; No keeps the build file byte for byte.
        const std::string strBefore = ReadFileBytes(BuildFile());
        {
            // Each question gets its own block, so that its script is gone before the next one is
            // set up.
            ScriptedUi ui;
            ui.Message("Delete system 'NTONE' and its settings?", IDNO);
            page.Press(kCtlSystemsDelete);
            EXPECT_EQ(ui.Pending(), 0);
        }
        EXPECT_EQ(ReadFileBytes(BuildFile()), strBefore);
        EXPECT_TRUE(fListed(systems, "NTONE|WINNT"));
        {
            ScriptedUi ui;
            ui.Message("Delete system 'NTONE' and its settings?", IDYES);
            page.Press(kCtlSystemsDelete);
            EXPECT_EQ(ui.Pending(), 0);
        }
        EXPECT_FALSE(fListed(systems, "NTONE|WINNT"));
        EXPECT_TRUE(fListed(systems, "NTTWO|WINNT"));
        EXPECT_EQ(Key("WINNT Systems", "NTONE"), "<none>");
        EXPECT_EQ(Key("NTONEWINNT ODBC", "ObjectsOwner"), "<none>");
        std::vector<std::string> after = Listed("RemoteWINNT");
        EXPECT_EQ(std::find(after.begin(), after.end(), "NTONE"), after.end());
        EXPECT_NE(std::find(after.begin(), after.end(), "NTTWO"), after.end());
        // Together with the check above this shows that the numbering closes up. If NTONE were
        // entry 1 and NTTWO entry 2, the count falls to 1 and Listed finds NTTWO only if it has
        // become "System 1".
        EXPECT_EQ(after.size() + 1, before.size());

        ASSERT_TRUE(fSelect(systems, "SYSI"));
        {
            ScriptedUi ui;
            ui.Message("Delete system 'SYSI' and its settings?", IDYES);
            page.Press(kCtlSystemsDelete);
            EXPECT_EQ(ui.Pending(), 0);
        }
        EXPECT_FALSE(fListed(systems, "SYSI|AS400"));
        EXPECT_EQ(Key("AS400 Systems", "SYSI"), "<none>");
    });
    // The active Windows NT server's row cannot be deleted.
    TearDown();
    // Written between the two runs, so the program starts with NTTWO already active.
    Write("RemoteWINNT", "Active system", "NTTWO");
    Start();
    RunSystems([&](RyDialogDriver&, RyDialogDriver& page, JnWinRmtConvDlg& systems) {
        EXPECT_FALSE(fListed(systems, "NTONE|WINNT"));
        ASSERT_TRUE(fSelect(systems, "NTTWO"));
        EXPECT_FALSE(page.isEnabled(kCtlSystemsDelete));
        // The test wrote the active system to "RemoteWINNT" alone; this entry shows the program
        // carrying the choice over to "Build Systems".
        EXPECT_EQ(Key("Build Systems", "WINNT"), "NTTWO");
    });
}

TEST_F(RemoteSystemsTest, PropertiesOpenAServersDatabasePageAndTheRemoteGenerationServersSheet)
{
    // Names the remote generation server before GENSRV is added as a system. This setting makes
    // the Properties of that row differ from those of SYSI, although both are System i systems.
    Write("Remote Generation", "Server", "GENSRV");
    Start();
    RunSystems([&](RyDialogDriver& general, RyDialogDriver& page, JnWinRmtConvDlg& systems) {
        AddSystem(page, "NTSRV", "WINNT");
        AddSystem(page, "GENSRV", "System i");
        AddSystem(page, "SYSI", "System i");
        // A System i system's sheet: its configuration page, then its build page.
        ASSERT_TRUE(fSelect(systems, "SYSI"));
        ASSERT_TRUE(page.isEnabled(kCtlSystemsProperties));
        {
            ScriptedUi ui;
            ui.Dialog(kDlgBldOpts, [&](RyDialogDriver& d) {
                EXPECT_EQ(MadePages(d), (std::vector<std::string>{"System i Configuration", "System i Build"}));
                d.Press(IDCANCEL);
            });
            page.Press(kCtlSystemsProperties);
            EXPECT_EQ(ui.Pending(), 0);
        }

        // The server's sheet: its database page, writing to the server's section.
        ASSERT_TRUE(fSelect(systems, "NTSRV"));
        ASSERT_TRUE(page.isEnabled(kCtlSystemsProperties));
        // The order of the two rounds matters: the first opens the sheet with the button, fills in
        // the page and saves, and the second opens it with a double click and expects to read the
        // saved values.
        for (int fDoubleClick : {0, 1}) {
            SCOPED_TRACE(fDoubleClick);
            ScriptedUi ui;
            ui.Dialog(kDlgBldOpts, [&](RyDialogDriver& d) {
                EXPECT_EQ(d.Caption(), RyString("System Properties"));
                EXPECT_EQ(MadePages(d),
                          (std::vector<std::string>{"NT Configuration", "NT Build", "NT C++ Build", "NT DB Build"}));
                EXPECT_EQ(d.Count(2000), 4);
                // Makes the database page current. It must happen before pkGetCurrentPage is asked
                // for the page to drive.
                d.Choose(2000, "NT DB Build");
                auto* pSheet = dynamic_cast<JnWinBldOptsDialog*>(d.Dialog());
                ASSERT_NE(pSheet, nullptr);
                ASSERT_NE(pSheet->pkGetCurrentPage(), nullptr);
                RyDialogDriver db(pSheet->pkGetCurrentPage(), Fail);
                if (!fDoubleClick) {
                    db.Type(kCtlOdbcOwner, "dbo");
                    db.Check(kCtlOdbcTriggers, 1);
                    // Lets pending paint and layout events run first, so the saved picture shows
                    // the values just entered.
                    QApplication::processEvents();
                    EXPECT_TRUE(
                        d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/nt-database-build.png")));
                    d.Press(IDOK);
                } else {
                    EXPECT_EQ(db.Text(kCtlOdbcOwner), RyString("dbo"));
                    EXPECT_TRUE(db.isChecked(kCtlOdbcTriggers));
                    d.Press(IDCANCEL);
                }
            });
            if (fDoubleClick)
                systems.GridDoubleClick();
            else
                page.Press(kCtlSystemsProperties);
            EXPECT_EQ(ui.Pending(), 0);
            // The list is built again after the sheet, the row still there.
            EXPECT_TRUE(fListed(systems, "NTSRV|WINNT"));
            // The rebuilt list need not keep the current row, and the next round's double click
            // acts on whichever row is current.
            ASSERT_TRUE(fSelect(systems, "NTSRV"));
        }
        EXPECT_EQ(Key("NTSRVWINNT ODBC", "ObjectsOwner"), "dbo");
        EXPECT_EQ(Key("NTSRVWINNT ODBC", "Triggers"), "1");
        // The values belong to this server alone and must not end up in the general "ODBC"
        // section.
        EXPECT_EQ(Key("ODBC", "ObjectsOwner"), "<none>");

        // The remote generation server's row opens the remote generation options.
        ASSERT_TRUE(fSelect(systems, "GENSRV"));
        ASSERT_TRUE(page.isEnabled(kCtlSystemsProperties));
        ScriptedUi ui;
        ui.Dialog(kDlgBldOpts, [&](RyDialogDriver& d) {
            ASSERT_EQ(d.Count(2000), 1);
            EXPECT_EQ(d.ItemText(2000, 0), RyString("Remote Generation"));
            auto* pSheet = dynamic_cast<JnWinBldOptsDialog*>(d.Dialog());
            ASSERT_NE(pSheet, nullptr);
            RyDialogDriver gen(pSheet->pkGetCurrentPage(), Fail);
            EXPECT_EQ(gen.Text(kCtlRemoteGenServer), RyString("GENSRV"));
            // The path is put together from server, share and directory and shown in upper case.
            // The keys checked after OK keep their lower case spelling.
            EXPECT_EQ(gen.Text(kCtlRemoteGenPath), RyString("\\\\GENSRV\\RYQUEUE\\OUTDIR"));
            gen.Check(kCtlRemoteGenShowObjects, 1);
            d.Press(IDOK);
        });
        page.Press(kCtlSystemsProperties);
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(Key("Remote Generation", "ShowNewObjects"), "1");
        EXPECT_EQ(Key("Remote Generation", "Share"), "ryqueue");
        EXPECT_EQ(Key("Remote Generation", "Directory"), "outdir");
        (void)general;
    });
}

namespace {
// The remote generation sheet opened as the server's Properties open it, the step on its page.
void RunRemoteGen(JnProgramApp& app,
                  const std::function<void(RyDialogDriver&, RyDialogDriver&, JnWinRmtGenDlg&)>& fnStep)
{
    // Registered before the sheet is constructed, because the dialog already runs inside the
    // constructor below.
    ScriptedUi ui;
    ui.Dialog(kDlgBldOpts, [&](RyDialogDriver& d) {
        auto* pSheet = dynamic_cast<JnWinBldOptsDialog*>(d.Dialog());
        ASSERT_NE(pSheet, nullptr);
        EXPECT_EQ(d.Caption(), RyString("System Properties"));
        auto* pPage = dynamic_cast<JnWinRmtGenDlg*>(pSheet->pkGetCurrentPage());
        ASSERT_NE(pPage, nullptr);
        RyDialogDriver page(pPage, Fail);
        fnStep(d, page, *pPage);
        if (!d.isEnded()) d.Press(IDCANCEL);
    });
    // Constructing the object shows the sheet and returns once it is closed, so the keys can be
    // checked as soon as this function returns.
    JnWinBldOptsDialog sheet(app.pkMainFrame, nullptr, JnWinBldOptsDialog::kRemoteGen);
    EXPECT_EQ(ui.Pending(), 0);
}
} // namespace

TEST_F(RemoteSystemsTest, TheRemoteGenerationPageShowsPlaceholdersGreyAndWritesItsKeys)
{
    // A build file without the sample's "Remote Generation" section.
    {
        // Binary mode on both sides leaves line endings alone: a carriage return stays at the end
        // of the line read, and the newline is put back.
        std::ifstream in(BuildFile(), std::ios::binary);
        std::string strKept, strLine;
        bool fIn = false;
        while (std::getline(in, strLine)) {
            // A section header switches the flag on or off, and it holds until the next header.
            // Matching the beginning alone lets a trailing carriage return pass.
            if (!strLine.empty() && strLine[0] == '[') fIn = strLine.rfind("[Remote Generation]", 0) == 0;
            if (!fIn) strKept += strLine + "\n";
        }
        // The same file is about to be truncated, so reading must be over and the text kept in
        // memory.
        in.close();
        // The temporary stream is closed at the end of this statement, so the whole file is
        // written before the program starts.
        std::ofstream(BuildFile(), std::ios::binary | std::ios::trunc) << strKept;
    }
    Start();
    RunRemoteGen(*m_pApp, [&](RyDialogDriver& d, RyDialogDriver& page, JnWinRmtGenDlg& gen) {
        EXPECT_EQ(page.Text(kCtlRemoteGenServer), RyString("servername"));
        EXPECT_EQ(page.Text(kCtlRemoteGenShare), RyString("ryqueue"));
        EXPECT_EQ(page.Text(kCtlRemoteGenDirectory), RyString("outdir"));
        EXPECT_EQ(page.Text(kCtlRemoteGenPath), RyString("\\\\SERVERNAME\\RYQUEUE\\OUTDIR"));
        EXPECT_TRUE(page.isChecked(kCtlRemoteGenShowNone));
        // Grey marks a value as a placeholder that the user has not entered.
        EXPECT_TRUE(gen.fIsGreyed(kCtlRemoteGenServer));
        EXPECT_TRUE(gen.fIsGreyed(kCtlRemoteGenDirectory));
        QApplication::processEvents();
        EXPECT_TRUE(d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/remote-generation.png")));
        // Typing into the directory gives it its colour back; the server stays grey.
        page.Type(kCtlRemoteGenDirectory, "");
        EXPECT_FALSE(gen.fIsGreyed(kCtlRemoteGenDirectory));
        EXPECT_TRUE(gen.fIsGreyed(kCtlRemoteGenServer));
        // An empty directory is shown as "." in the path, and an empty share, in the check further
        // down, as "...".
        EXPECT_EQ(page.Text(kCtlRemoteGenPath), RyString("\\\\SERVERNAME\\RYQUEUE\\."));
        page.Type(kCtlRemoteGenShare, "");
        EXPECT_EQ(page.Text(kCtlRemoteGenPath), RyString("\\\\SERVERNAME\\...\\."));
        page.Type(kCtlRemoteGenShare, "jobs");
        page.Check(kCtlRemoteGenShowBoth, 1);
        d.Press(IDOK);
    });
    EXPECT_EQ(Key("Remote Generation", "Share"), "jobs");
    // The emptied directory was saved as ".", the same text the path showed for it.
    EXPECT_EQ(Key("Remote Generation", "Directory"), ".");
    EXPECT_EQ(Key("Remote Generation", "ShowNewObjects"), "2");
    RunRemoteGen(*m_pApp, [&](RyDialogDriver&, RyDialogDriver& page, JnWinRmtGenDlg& gen) {
        EXPECT_EQ(page.Text(kCtlRemoteGenShare), RyString("jobs"));
        EXPECT_EQ(page.Text(kCtlRemoteGenDirectory), RyString("."));
        // A directory read from the build file is a real value even when it is ".", so it is no
        // longer grey.
        EXPECT_FALSE(gen.fIsGreyed(kCtlRemoteGenDirectory));
        EXPECT_TRUE(page.isChecked(kCtlRemoteGenShowBoth));
        EXPECT_FALSE(page.isChecked(kCtlRemoteGenShowNone));
    });
}

TEST_F(RemoteSystemsTest, LeavingTheRemoteGenerationPageMakesTheQueueFolderOnAReachableShare)
{
    // The share is the folder of server and share under the share root, a folder of the test's.
    const std::string strRoot = m_dir.File("mnt");
    // Creates the share itself but none of the queue folders, so any folder found below it later
    // was made by the page.
    std::filesystem::create_directories(strRoot + "/TARNGEN/share");
    Write("Remote Generation", "Server", "TARNGEN");
    Write("Remote Generation", "Share", "share");
    Start();
    SetDefault("Network information", "Share Root", strRoot.c_str());
    // Asked for after the share root is set, since the path is built from it: root, then server,
    // then share.
    const std::string strShare = JnWinRmtGenDlg::LocalSharePath("TARNGEN", "share");
    EXPECT_EQ(strShare, strRoot + "/TARNGEN/share");
    // Untouched edits check no folder.
    RunRemoteGen(*m_pApp, [&](RyDialogDriver& d, RyDialogDriver&, JnWinRmtGenDlg&) { d.Press(IDOK); });
    EXPECT_FALSE(std::filesystem::exists(strShare + "/outdir"));
    // A new directory on the reachable share is made with its job folder.
    RunRemoteGen(*m_pApp, [&](RyDialogDriver& d, RyDialogDriver& page, JnWinRmtGenDlg&) {
        // Two levels that do not exist yet; leaving the page must create both, and the "job"
        // folder inside them.
        page.Type(kCtlRemoteGenDirectory, "queue/user");
        d.Press(IDOK);
    });
    EXPECT_TRUE(std::filesystem::is_directory(strShare + "/queue/user/job"));
    EXPECT_EQ(Key("Remote Generation", "Directory"), "queue/user");
    // An unreachable share warns with W-GRP-1326 and makes nothing; the page still saves.
    RunRemoteGen(*m_pApp, [&](RyDialogDriver& d, RyDialogDriver& page, JnWinRmtGenDlg&) {
        auto* pService = dynamic_cast<RyScriptedModalService*>(RyGetModalService());
        ASSERT_NE(pService, nullptr);
        // The beeps are counted from here, so that the check after OK sees exactly one more.
        const int iBeeps = pService->iBeeps;
        page.Type(kCtlRemoteGenShare, "missing");
        page.Type(kCtlRemoteGenDirectory, "other");
        d.Press(IDOK);
        // The warning does not hold the sheet open, unlike a refused name in the add dialog.
        EXPECT_TRUE(d.isEnded());
        EXPECT_EQ(pService->iBeeps, iBeeps + 1);
        EXPECT_EQ(LastMessage(), kMsgGrpDirInaccessible);
    });
    EXPECT_FALSE(std::filesystem::exists(strRoot + "/missing"));
    EXPECT_EQ(Key("Remote Generation", "Share"), "missing");
    EXPECT_EQ(Key("Remote Generation", "Directory"), "other");
}
