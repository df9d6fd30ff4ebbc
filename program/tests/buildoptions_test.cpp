// The generate and build options sheet on a copy of the bundled sample, opened from the
// generate-and-build list's options command: its start page and sorted list, the general
// pages' keys in the build file and the profile, their checks and edge cases, and each
// value set shown again after a restart.
#include "program/tests/inireader.h"
#include "program/tests/sample_fixture.h"

#include "program/genui/bldprops/jnwinalcpages.h"
#include "program/genui/bldprops/jnwinbldoptsdlg.h"
#include "program/genui/bldprops/jnwingenpages.h"
#include "program/genui/bldprops/jnwinlangpages.h"
#include "program/gen/base/build/ryjavamake.h"
#include "program/gen/base/genbuildopts.h"
#include "program/genui/genlst.h"

#include "platform/rygui/rydialog.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprofile.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/bldopts.h"
#include "resources/ids/genobj.h"
#include "resources/ids/groupmodel.h"
#include "resources/ids/ui/bldopts.h"
#include "resources/ids/ui/genlist.h"
#include "resources/ids/ui/toolbars.h"
#include "testsupport/scopedenv.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/controls/rygridcontrol.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwinmdichild.h"
#include "winbase/main/jnwintoolbar.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTableView>
#include <QToolBar>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {
using SheetStep = std::function<void(RyDialogDriver&, JnWinBldOptsDialog&)>;

// Reads the file in binary, so CR LF pairs and bytes above 127 reach the comparison as they lie on
// disk. A file that cannot be opened gives an empty string, not a failure.
std::string FileBytes(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A driver on the sheet's current page, whose controls the sheet's driver does not reach.
RyDialogDriver PageDriver(JnWinBldOptsDialog& sheet)
{
    // The driver is bound to the page that is current at this call. After a step chooses another
    // page in the list it must ask for a new driver, which is why the tests keep each driver in
    // its own block. The function handed over turns the driver's complaints into test failures.
    return RyDialogDriver(sheet.pkGetCurrentPage(), [](const std::string& str) { ADD_FAILURE() << str; });
}

std::string Lower(std::string str)
{
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, and a plain char may be negative for bytes such as 0xE9.
    for (char& c : str) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return str;
}

// Sections and keys compare without regard to case, as the program reads them.
std::map<std::string, std::string> Lowered(const std::map<std::string, std::string>& entries)
{
    std::map<std::string, std::string> lowered;
    // Two keys that differ only in case fall together and the last one in map order wins. Upper
    // case sorts before lower case, so of "Build/Filter" and "build/filter" the value of the
    // second is kept.
    for (const auto& [strKey, strValue] : entries) lowered[Lower(strKey)] = strValue;
    return lowered;
}

std::string Profile(const char* pszKey, const char* pszDefault = "<none>")
{
    char sz[512];
    GetDefault("Build", pszKey, pszDefault, sz);
    return sz;
}

// Gives each test a running application on the sample with the generate-and-build list already
// open. A test drives the sheet through RunOptions and then reads the build file or the profile
// from disk. Stop followed by Start stands for a restart on the same files.
class BuildOptionsTest : public SampleTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first because Start asks it for the model's path.
        SampleTest::SetUp();
        Start();
    }
    void TearDown() override { Stop(); }
    // Also called in the middle of a test, after Stop. When SetUp calls it and an ASSERT fails
    // here, googletest skips the test body, so the tests use m_pList without checking it again.
    void Start()
    {
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        m_pList = OpenGenListByCommand(m_pApp->pkMainFrame);
        ASSERT_NE(m_pList, nullptr);
    }
    // May be called twice: after the first call m_pApp is null and the second does nothing, so a
    // test can stop the application itself and still pass through TearDown. The application is
    // ended before it is destroyed, and the list pointer is cleared because its window goes with
    // the application.
    void Stop()
    {
        if (m_pApp) m_pApp->ExitInstance();
        m_pApp.reset();
        m_pList = nullptr;
    }
    // The list's options command with the step acting on the sheet.
    void RunOptions(const SheetStep& fnStep)
    {
        // The step is registered before the command is dispatched, because the sheet opens, runs
        // the step and ends inside Dispatch. What the step captures by reference is therefore
        // still alive when it runs.
        ScriptedUi ui;
        ui.Dialog(kDlgBldOpts, [&](RyDialogDriver& d) {
            auto* pSheet = dynamic_cast<JnWinBldOptsDialog*>(d.Dialog());
            ASSERT_NE(pSheet, nullptr);
            fnStep(d, *pSheet);
            // A step that only looks at the sheet, or that a failed ASSERT left early, has not
            // ended it. Cancel closes it then, so that Dispatch can return; a step that wants its
            // values saved must press IDOK itself.
            if (!d.isEnded()) d.Press(IDCANCEL);
        });
        MenuCommandEvt options(kCmdGenBuildOptions, 0);
        m_pList->Dispatch(options);
        // Proves that the sheet really opened. Without this check a command that opens nothing
        // would skip the step and its expectations unnoticed.
        EXPECT_EQ(ui.Pending(), 0);
    }
    // Reads the build file anew on each call, through a reader apart from the program's own
    // profile functions, so a test sees what is on disk now. Entries are named "section/key" in
    // lower case.
    std::map<std::string, std::string> Keys() { return Lowered(ReadWithConfigParser(BuildFile(), false)); }
    std::string Key(const char* pszSectionKey)
    {
        const std::map<std::string, std::string> keys = Keys();
        auto it = keys.find(Lower(pszSectionKey));
        return it == keys.end() ? "<none>" : it->second;
    }
    // Changes the build file behind the sheet's back, so it must run before RunOptions opens the
    // sheet. The topic type test passes a null value where it wants no entry.
    void Write(const char* pszSection, const char* pszKey, const char* pszValue)
    {
        ASSERT_TRUE(RyWriteProfileString(BuildFile().c_str(), pszSection, pszKey, pszValue));
    }
    // A running total for the whole application, not for one sheet. Tests take it before an action
    // and compare the difference, so messages stored earlier do not count.
    int32_t Warnings() const { return m_pApp->pkErrStore->lGetWarning(); }
    int32_t Errors() const { return m_pApp->pkErrStore->lGetError(); }

    std::unique_ptr<JnProgramApp> m_pApp;
    JnWinGenList* m_pList = nullptr;
};
} // namespace

// Runs the sheet once for each stored page name and cancels it, so that no case changes the entry
// the next one starts from.
TEST_F(BuildOptionsTest, TheSheetStartsOnTheKeptPageElseOnSystemIGenerationWithItsListSorted)
{
    struct Case {
        const char* pszSaved; // null: no entry
        const char* pszStart;
    };
    const Case cases[] = {
        {nullptr, "System i Generation"},
        {"Topic Types", "Topic Types"},
        {"Editor Preferences", "Editor Preferences"},
        // Neither kept by the command nor a page: the command's default.
        {"Gone", "System i Generation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszSaved ? c.pszSaved : "none");
        SetDefault("Build", "Options Type", c.pszSaved);
        RunOptions([&](RyDialogDriver& d, JnWinBldOptsDialog& sheet) {
            EXPECT_EQ(d.Caption(), RyString("Generate and Build Options"));
            ASSERT_NE(sheet.pkGetCurrentPage(), nullptr);
            EXPECT_EQ(sheet.pkGetCurrentPage()->rkGetTitle(), RyString(c.pszStart));
            EXPECT_TRUE(sheet.pkGetCurrentPage()->isVisible());
            // The order disregards case: "Editor Preferences" stands before "EJB Connector
            // Options" because 'd' precedes 'j', whereas a comparison of bytes would put the
            // capital 'J' first.
            const std::vector<std::string> expected = {
                "Build Directories",          "C# Generation Options", "Double Byte Build",       "Editor Preferences",
                "EJB Connector Options",      "Generation Options",    "Java Generation Options", "Name Allocation",
                "Name Allocation Parameters", "System Definitions",    "System i Generation",     "Topic Types"};
            // Control 2000 is the list of page names. The count must be asserted before the loop,
            // which runs to the control's count and would read past the end of expected if the
            // list held more entries.
            ASSERT_EQ(d.Count(2000), static_cast<int>(expected.size()));
            for (int i = 0; i < d.Count(2000); ++i) EXPECT_EQ(d.ItemText(2000, i).str(), expected[i]);
        });
    }
}

TEST_F(BuildOptionsTest, TheListsToolBarButtonOpensTheSheetAsTheMenuCommandDoes)
{
    JnWinToolBar* pBar = m_pApp->pkMainFrame->GetToolBar(kCmdBarGenAndBuild);
    ASSERT_NE(pBar, nullptr);
    // QList::value gives a null action for an index outside the list, so a command the bar does
    // not hold ends in the assertion below instead of an access out of range.
    QAction* pAction = pBar->Bar()->actions().value(pBar->CommandToIndex(kCmdGenBuildOptions));
    ASSERT_NE(pAction, nullptr);
    EXPECT_TRUE(pAction->isEnabled());
    ScriptedUi ui;
    ui.Dialog(kDlgBldOpts, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Caption(), RyString("Generate and Build Options"));
        d.Press(IDCANCEL);
    });
    // The trigger runs the button's command at once, with the dialog script already in place, so
    // the check for pending dialogs can follow directly.
    pAction->trigger();
    EXPECT_EQ(ui.Pending(), 0);
}

// Adds types to the metadata in memory and then opens the sheet once for each case. The page must
// offer the types of the model's own group, show the stored one, and fall back to its first entry
// when the stored name is missing or unknown.
TEST_F(BuildOptionsTest, TopicTypesListsTheGroupModelsTypesAndKeepsTheChosenOne)
{
    JnMetaData* pMeta = JnAppMetaData();
    JnLocalMdl* pModel = JnAppLocalMdl();
    ASSERT_NE(pMeta, nullptr);
    ASSERT_NE(pModel, nullptr);
    // Packs the group model's number into the top byte and the object's number into the lower 24
    // bits: group 1 and number 901 give 0x01000385. The shift is done unsigned, so a group number
    // of 128 or more does not overflow a signed int.
    const auto id = [&](int iGroup, int n) { return static_cast<LONG>((static_cast<uint32_t>(iGroup) << 24) | n); };
    const int iGroup = pModel->iGetGrpMdlId();
    pMeta->TopicTypes().Add(new JnTopicType("Reference", "", id(iGroup, 901)), id(iGroup, 901));
    pMeta->TopicTypes().Add(new JnTopicType("Overview", "", id(iGroup, 902)), id(iGroup, 902));
    // Another group model's type is not offered.
    pMeta->TopicTypes().Add(new JnTopicType("Foreign", "", id(iGroup + 1, 903)), id(iGroup + 1, 903));
    const struct {
        const char* pszStored; // null: none
        const char* pszShown;  // null: the first entry
        const char* pszChosen; // null: left as shown
        const char* pszSaved;
    } kCases[] = {
        {"Overview", "Overview", nullptr, "Overview"},
        {"no such type", nullptr, nullptr, nullptr},
        {nullptr, nullptr, "Reference", "Reference"},
        {"Reference", "Reference", "Overview", "Overview"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszStored ? c.pszStored : "(none)");
        Write("HelpText", "TopicStyle", c.pszStored);
        // Makes the page under test the start page, so that PageDriver reaches the combo box
        // without a choice in the list.
        SetDefault("Build", "Options Type", "Topic Types");
        // Declared outside the step because the key is compared after the sheet has closed. For
        // the unknown name "no such type" the first entry is shown, and OK writes it over the
        // stored name.
        std::string strFirst;
        RunOptions([&](RyDialogDriver& d, JnWinBldOptsDialog& sheet) {
            RyDialogDriver page = PageDriver(sheet);
            std::vector<std::string> shown;
            for (int i = 0; i < page.Count(kCtlTopicTypeCombo); ++i)
                shown.push_back(page.ItemText(kCtlTopicTypeCombo, i).str());
            // The sorted copy checks which types are offered without fixing their order. The
            // unsorted list is kept, since the fallback is the first entry as the combo box shows
            // it.
            std::vector<std::string> sorted = shown;
            std::sort(sorted.begin(), sorted.end());
            // The two and the sample's own "Order Help".
            EXPECT_EQ(sorted, (std::vector<std::string>{"Order Help", "Overview", "Reference"}));
            ASSERT_FALSE(shown.empty());
            strFirst = shown.front();
            const int iCurrent = page.CurrentIndex(kCtlTopicTypeCombo);
            ASSERT_GE(iCurrent, 0);
            EXPECT_EQ(shown[static_cast<size_t>(iCurrent)], c.pszShown ? c.pszShown : strFirst);
            if (c.pszChosen) page.Choose(kCtlTopicTypeCombo, c.pszChosen);
            d.Press(IDOK);
        });
        EXPECT_EQ(Key("HelpText/TopicStyle"), c.pszSaved ? c.pszSaved : strFirst);
    }
}

TEST_F(BuildOptionsTest, CancelWritesNothingAndStoresNoPageName)
{
    SetDefault("Build", "Options Type", "Topic Types");
    // The name allocation pages write their missing defaults as they load: a first run.
    RunOptions([&](RyDialogDriver& d, JnWinBldOptsDialog&) { d.Press(IDCANCEL); });
    // The bytes are taken after the first, cancelled opening, so the defaults written while
    // loading are already in them and any later difference comes from the second sheet.
    const std::string strBefore = FileBytes(BuildFile());
    RunOptions([&](RyDialogDriver& d, JnWinBldOptsDialog& sheet) {
        // Moves to another page before cancelling, so the check of "Options Type" below would
        // notice if the name of the page last shown were stored.
        d.Choose(2000, "Generation Options");
        RyDialogDriver page = PageDriver(sheet);
        // Both boxes are set away from their defaults; left as they were, a stray write could go
        // unnoticed in the profile or the build file.
        page.Check(kCtlGenOptAdDebug, 1);
        page.Check(kCtlGenOptComments, 0);
        d.Press(IDCANCEL);
    });
    EXPECT_EQ(FileBytes(BuildFile()), strBefore);
    EXPECT_EQ(Profile("Options Type"), "Topic Types");
    EXPECT_EQ(Profile("Comments"), "<none>");
}

// The sheet opens on Topic Types and is closed with OK without visiting another page. A page loads
// its controls when it is first shown, so a page that was not shown has nothing to write, and
// writing it would put unloaded values in the file.
TEST_F(BuildOptionsTest, OkWritesTheShownPagesAndTheDoubleBytePageButNoPageNeverShown)
{
    SetDefault("Build", "Options Type", "Topic Types");
    RunOptions([&](RyDialogDriver& d, JnWinBldOptsDialog&) { d.Press(IDOK); });
    EXPECT_EQ(Profile("Options Type"), "Topic Types");
    // The double-byte page loads as it is made, so it writes on every OK.
    EXPECT_EQ(Key("DBCS/convertuppercase"), "0");
    EXPECT_EQ(Key("DBCS/fieldimplnames"), "0");
    // Never shown: nothing of the generation options or the System i page.
    EXPECT_EQ(Key("AD debug/gen"), "<none>");
    EXPECT_EQ(Key("RPG400Msg/msgimplname"), "<none>");
    EXPECT_EQ(Profile("Comments"), "<none>");
    EXPECT_EQ(Profile("Confirm"), "<none>");
}

TEST_F(BuildOptionsTest, EveryPageSetAwayFromItsDefaultsIsWrittenAndShownAgainAfterARestart)
{
    const std::string strFolderA = m_dir.File("resA");
    const std::string strFolderB = m_dir.File("resB");
    // Both folders must exist, because leaving the page with a missing one stores a warning for
    // it.
    std::filesystem::create_directories(strFolderA);
    std::filesystem::create_directories(strFolderB);
    const std::string strDirs = strFolderA + ";" + strFolderB;
    // A hand-written comment of the build file stays where it is.
    {
        // Appended in binary, so the CR LF endings are written as given. The search for the same
        // bytes after OK then shows that the comment still stands directly above its section.
        std::ofstream out(BuildFile(), std::ios::binary | std::ios::app);
        out << "; kept by hand\r\n[Hand]\r\nmine=yes\r\n";
    }
    SetDefault("Build", "Options Type", "Generation Options");
    RunOptions([&](RyDialogDriver& d, JnWinBldOptsDialog& sheet) {
        {
            RyDialogDriver page = PageDriver(sheet);
            page.Check(kCtlGenOptComments, 0);
            page.Check(kCtlGenOptAdDebug, 1);
            page.Check(kCtlGenOptUsageTriples, 1);
            page.Check(kCtlGenOptSqlNames, 1);
            page.Check(kCtlGenOptJavaFieldNames, 0);
            page.Type(kCtlGenOptResourceDirs, strDirs.c_str());
        }
        d.Choose(2000, "Double Byte Build");
        {
            RyDialogDriver page = PageDriver(sheet);
            page.Check(kCtlDbcsUppercase, 1);
            page.Check(kCtlDbcsFieldImplNames, 1);
        }
        d.Choose(2000, "System i Generation");
        {
            RyDialogDriver page = PageDriver(sheet);
            // Typed in lower case on purpose: the file and the restarted sheet must both show
            // "MYMSGFILE", which proves the conversion to upper case.
            page.Type(kCtlSysIMsgFileName, "mymsgfile");
            page.Type(kCtlSysIMsgImplName, "mymsgf");
            page.Type(kCtlSysIValuePrefix, "xyval");
            page.Check(kCtlSysIDatabaseLabels, 0);
        }
        d.Choose(2000, "Topic Types");
        PageDriver(sheet).Check(kCtlTopicTypeDefault, 0);
        d.Choose(2000, "Editor Preferences");
        {
            RyDialogDriver page = PageDriver(sheet);
            page.Check(kCtlBldPrefFunctions, 1);
            page.Check(kCtlBldPrefConfirm, 0);
            page.Check(kCtlBldPrefSrcDates, 0);
            page.Check(kCtlBldPrefClearSummary, 0);
            page.Check(kCtlBldPrefSignal, 1);
            page.Check(kCtlBldPrefModSinceGen, 1);
        }
        // Returns to the first page for two reasons: the picture is taken of it, and OK stores the
        // current page's name, which the profile check expects to be "Generation Options".
        d.Choose(2000, "Generation Options");
        // Lets Qt handle the pending layout and paint events, so that the picture shows the page
        // just chosen.
        QApplication::processEvents();
        EXPECT_TRUE(d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/build-options-general.png")));
        d.Press(IDOK);
    });
    const std::map<std::string, std::string> expected = {
        {"AD debug/gen", "1"},
        {"Options/generate usage triples", "1"},
        {"Options/usesqlnamewithoutconv", "1"},
        {"Options/javafieldimplementationnames", "0"},
        {"32-bit Environment/resource directory", strDirs},
        {"DBCS/convertuppercase", "1"},
        {"DBCS/fieldimplnames", "1"},
        {"RPG400Msg/msgfilename", "MYMSGFILE"},
        {"RPG400Msg/msgimplname", "MYMSGF"},
        {"RPG400Val/valuefileprefix", "XYVAL"},
        {"Options/databaselabels", "0"},
        {"HelpText/default", "0"},
        {"Hand/mine", "yes"},
    };
    const std::map<std::string, std::string> keys = Keys();
    for (const auto& [strKey, strValue] : expected) {
        auto it = keys.find(Lower(strKey));
        // Must be an ASSERT, since the next line reads through the iterator and a missing key
        // would leave it at the end of the map.
        ASSERT_NE(it, keys.end()) << strKey;
        EXPECT_EQ(it->second, strValue) << strKey;
    }
    // The comment and its section are looked for as one string, so a line put between them or a
    // changed line ending would fail the test.
    EXPECT_NE(FileBytes(BuildFile()).find("; kept by hand\r\n[Hand]"), std::string::npos);
    // The user's settings are in the profile, read as an outside tool reads it.
    RyString strProfile;
    // Asks the program for the path of its profile and reads that file directly, so the values
    // must have reached the disk and not just a store in memory.
    ASSERT_TRUE(RyGetProfileFile(strProfile, ".ini"));
    const std::map<std::string, std::string> profile = Lowered(ReadWithConfigParser(strProfile.str(), false));
    // The filter's buttons are stored as one number: choosing Functions gives 2. The page's other
    // switches are stored as 0 or 1.
    const std::map<std::string, std::string> expectedProfile = {
        {"Build/comments", "0"},        {"Build/filter", "2"},
        {"Build/confirm", "0"},         {"Build/srcfiledates", "0"},
        {"Build/clearsummary", "0"},    {"Build/signalcomplete", "1"},
        {"Build/showmodsincegen", "1"}, {"Build/options type", "Generation Options"},
    };
    for (const auto& [strKey, strValue] : expectedProfile) {
        auto it = profile.find(Lower(strKey));
        ASSERT_NE(it, profile.end()) << strKey;
        EXPECT_EQ(it->second, strValue) << strKey;
    }

    // A new application object has to load its values from the build file and the profile, so what
    // the sheet shows next cannot come from the old pages.
    Stop();
    Start();
    SetDefault("Build", "Options Type", "Generation Options");
    RunOptions([&](RyDialogDriver& d, JnWinBldOptsDialog& sheet) {
        {
            RyDialogDriver page = PageDriver(sheet);
            EXPECT_FALSE(page.isChecked(kCtlGenOptComments));
            EXPECT_TRUE(page.isChecked(kCtlGenOptAdDebug));
            EXPECT_TRUE(page.isChecked(kCtlGenOptUsageTriples));
            EXPECT_TRUE(page.isChecked(kCtlGenOptSqlNames));
            EXPECT_FALSE(page.isChecked(kCtlGenOptJavaFieldNames));
            EXPECT_EQ(page.Text(kCtlGenOptResourceDirs).str(), strDirs);
        }
        d.Choose(2000, "Double Byte Build");
        EXPECT_TRUE(PageDriver(sheet).isChecked(kCtlDbcsUppercase));
        EXPECT_TRUE(PageDriver(sheet).isChecked(kCtlDbcsFieldImplNames));
        d.Choose(2000, "System i Generation");
        {
            RyDialogDriver page = PageDriver(sheet);
            EXPECT_EQ(page.Text(kCtlSysIMsgFileName), RyString("MYMSGFILE"));
            EXPECT_EQ(page.Text(kCtlSysIMsgImplName), RyString("MYMSGF"));
            EXPECT_EQ(page.Text(kCtlSysIValuePrefix), RyString("XYVAL"));
            EXPECT_FALSE(page.isChecked(kCtlSysIDatabaseLabels));
        }
        d.Choose(2000, "Topic Types");
        EXPECT_FALSE(PageDriver(sheet).isChecked(kCtlTopicTypeDefault));
        d.Choose(2000, "Editor Preferences");
        {
            RyDialogDriver page = PageDriver(sheet);
            EXPECT_TRUE(page.isChecked(kCtlBldPrefFunctions));
            // The filter buttons exclude one another: having chosen Functions, the user must not
            // find All chosen as well.
            EXPECT_FALSE(page.isChecked(kCtlBldPrefAll));
            EXPECT_FALSE(page.isChecked(kCtlBldPrefConfirm));
            EXPECT_FALSE(page.isChecked(kCtlBldPrefSrcDates));
            EXPECT_FALSE(page.isChecked(kCtlBldPrefClearSummary));
            EXPECT_TRUE(page.isChecked(kCtlBldPrefSignal));
            EXPECT_TRUE(page.isChecked(kCtlBldPrefModSinceGen));
        }
    });
    // The restarted list read its confirmation switch from the profile.
    EXPECT_EQ(m_pList->iGetConfirm(), 0);
}

// Opens the sheet three times on the same build file, and each opening starts from what the one
// before it saved. The resource folders are checked when the page is left, so the steps choose
// another page before they look at the messages.
TEST_F(BuildOptionsTest, TheResourceFoldersDefaultAreCutWhenTooLongAndWarnedOfWhenMissing)
{
    SetDefault("Build", "Options Type", "Generation Options");
    // No key: the default resource folder is shown, and OK writes it.
    const std::string strDefault = sGetDefaultResourceFolder();
    ASSERT_FALSE(strDefault.empty());
    RunOptions([&](RyDialogDriver& d, JnWinBldOptsDialog& sheet) {
        EXPECT_EQ(PageDriver(sheet).Text(kCtlGenOptResourceDirs).str(), strDefault);
        d.Press(IDOK);
    });
    EXPECT_EQ(Key("32-bit Environment/resource directory"), strDefault);

    // Two missing folders: one warning each, and the page is left all the same.
    const std::string strMissing = m_dir.File("noA") + ";;" + m_dir.File("noB");
    RunOptions([&](RyDialogDriver& d, JnWinBldOptsDialog& sheet) {
        // The sheet starts on Generation Options because the previous OK left that page current.
        // The text has an empty element between its two folders; it must give no warning of its
        // own, so 2 are expected and not 3, and the list is saved as typed.
        PageDriver(sheet).Type(kCtlGenOptResourceDirs, strMissing.c_str());
        const int32_t lBefore = Warnings();
        d.Choose(2000, "Topic Types");
        EXPECT_EQ(Warnings() - lBefore, 2);
        EXPECT_EQ(m_pApp->pkErrStore->GetLastErrorId(), kMsgGrpDirInaccessible);
        EXPECT_EQ(sheet.pkGetCurrentPage()->rkGetTitle(), RyString("Topic Types"));
        d.Press(IDOK);
    });
    EXPECT_EQ(Key("32-bit Environment/resource directory"), strMissing);

    // 1500 characters are cut to 1024 as the page is left, with E-BLD-1932; the cut text is saved.
    const std::string strLong(1500, 'r');
    RunOptions([&](RyDialogDriver& d, JnWinBldOptsDialog& sheet) {
        // Chosen explicitly here, because the previous sheet was closed on Topic Types and OK
        // stored that name as the start page.
        d.Choose(2000, "Generation Options");
        PageDriver(sheet).Type(kCtlGenOptResourceDirs, strLong.c_str());
        const int32_t lBefore = Errors();
        d.Choose(2000, "Topic Types");
        EXPECT_GE(Errors() - lBefore, 1);
        d.Press(IDOK);
    });
    // The first 1024 characters are kept and the last 476 dropped. The error does not hold the
    // user on the page or stop OK from saving.
    EXPECT_EQ(Key("32-bit Environment/resource directory"), strLong.substr(0, 1024));
}

TEST_F(BuildOptionsTest, BrowseAppendsAFolderOrReplacesTheSelection)
{
    const std::string strChosen = m_dir.File("chosen");
    std::filesystem::create_directories(strChosen);
    struct Case {
        const char* pszText;
        // The selection runs from the start position up to, but not including, the end. In "/a;/b"
        // the positions 3 to 5 select "/b", which the chosen folder replaces. Equal positions
        // select nothing, and the folder is appended, with a ';' before it when there is text
        // already.
        int iSelStart;
        int iSelEnd;
        std::string strResult;
    };
    const Case cases[] = {
        {"", 0, 0, strChosen},
        {"/a;/b", 0, 0, "/a;/b;" + strChosen},
        {"/a;/b", 3, 5, "/a;" + strChosen},
    };
    SetDefault("Build", "Options Type", "Generation Options");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszText);
        RunOptions([&](RyDialogDriver&, JnWinBldOptsDialog& sheet) {
            // The edit is wrapped directly because the case needs a selection set in it before the
            // button is pressed.
            SingleLineEdit edit(sheet.pkGetCurrentPage(), kCtlGenOptResourceDirs);
            edit.SetText(c.pszText);
            edit.SetSelection(c.iSelStart, c.iSelEnd);
            // A second script inside the sheet's own one answers the folder chooser. It must exist
            // before Browse is pressed, and its pending count shows that the chooser was opened.
            ScriptedUi chooser;
            chooser.Folder(strChosen.c_str());
            PageDriver(sheet).Press(kCtlGenOptBrowse);
            EXPECT_EQ(chooser.Pending(), 0);
            EXPECT_EQ(edit.GetText().str(), c.strResult);
        });
    }
}

TEST_F(BuildOptionsTest, TheSystemIPageStoresUpperCaseAndLimitsWhatCanBeTyped)
{
    SetDefault("Build", "Options Type", "System i Generation");
    RunOptions([&](RyDialogDriver& d, JnWinBldOptsDialog& sheet) {
        RyDialogDriver page = PageDriver(sheet);
        EXPECT_EQ(page.Text(kCtlSysIMsgFileName), RyString("RYSYMSGF"));
        EXPECT_EQ(page.Text(kCtlSysIValuePrefix), RyString("YRYVAL"));
        EXPECT_TRUE(page.isChecked(kCtlSysIDatabaseLabels));
        // Twelve letters are typed and ten stay: "ABCDEFGHIJ". The value prefix below takes six
        // characters, so "prefix99" loses its two digits.
        page.Type(kCtlSysIMsgImplName, "abcdefghijkl");
        page.Type(kCtlSysIValuePrefix, "prefix99");
        // Windows-1252's lower-case letters become upper case too.
        page.Type(kCtlSysIMsgFileName, "f\xe9");
        d.Press(IDOK);
    });
    EXPECT_EQ(Key("RPG400Msg/msgimplname"), "ABCDEFGHIJ");
    EXPECT_EQ(Key("RPG400Val/valuefileprefix"), "PREFIX");
    // The letter is looked for in the raw bytes, 0xE9 having become 0xC9, so that no decoding by a
    // reader comes between the file and the check.
    const std::string strFile = FileBytes(BuildFile());
    EXPECT_NE(strFile.find("msgfilename=F\xc9"), std::string::npos);
}

// No button stands for filter 4, so the page shows none chosen and OK must write the 4 back
// instead of a default. The confirmation switch is changed in the same sheet to see whether the
// list that is already open takes it over.
TEST_F(BuildOptionsTest, PreferencesKeepAnUnknownFilterAndTheOpenListFollowsConfirmation)
{
    SetDefault("Build", "Filter", 4);
    SetDefault("Build", "Options Type", "Editor Preferences");
    SetDefault("Build", "Confirm", 1);
    // The list opened by SetUp came before the profile entries above. The restart gives a list
    // that has read Confirm as 1, so the later 0 can only come from the sheet.
    Stop();
    Start();
    ASSERT_EQ(m_pList->iGetConfirm(), 1);
    RunOptions([&](RyDialogDriver& d, JnWinBldOptsDialog& sheet) {
        RyDialogDriver page = PageDriver(sheet);
        for (int iId :
             {kCtlBldPrefAll, kCtlBldPrefTables, kCtlBldPrefFunctions, kCtlBldPrefTopics, kCtlBldPrefCallGraph})
            EXPECT_FALSE(page.isChecked(iId)) << iId;
        EXPECT_TRUE(page.isChecked(kCtlBldPrefSrcDates));
        EXPECT_TRUE(page.isChecked(kCtlBldPrefClearSummary));
        EXPECT_FALSE(page.isChecked(kCtlBldPrefSignal));
        page.Check(kCtlBldPrefConfirm, 0);
        d.Press(IDOK);
    });
    EXPECT_EQ(Profile("Filter"), "4");
    EXPECT_EQ(Profile("Confirm"), "0");
    // Checked without a restart: OK has to pass the switch on to the open list as well as write it
    // to the profile.
    EXPECT_EQ(m_pList->iGetConfirm(), 0);
}

TEST_F(BuildOptionsTest, ThePathChecksPassRootsAndEmptyElementsAndNameTheLabelOfAMissingPath)
{
    const std::string strThere = m_dir.File("");
    const std::string strMissing = m_dir.File("NoSuchDir");
    struct Case {
        std::string strList;
        int fPasses;
        int nWarnings;
        int nErrors;
    };
    // A drive root passes although no such folder exists here, and empty elements are skipped. A
    // missing folder does not end the check: the list with two missing and one existing folder
    // gives two warnings. An element of 261 characters is too long and gives an error instead of a
    // warning.
    const Case cases[] = {
        {"", 1, 0, 0},
        {"C:\\", 1, 0, 0},
        {"c:\\", 1, 0, 0},
        {strThere, 1, 0, 0},
        {strMissing, 0, 1, 0},
        {strThere + ";;" + strThere, 1, 0, 0},
        {strMissing + ";" + strThere + ";" + strMissing, 0, 2, 0},
        {std::string(261, 'p'), 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strList.substr(0, 40));
        // Made anew for each case so that its beep count starts at zero; one beep is expected for
        // each warning or error.
        ScriptedUi ui;
        const int32_t lWarnings = Warnings();
        const int32_t lErrors = Errors();
        EXPECT_EQ(fCheckPathList(c.strList.c_str(), "Generation Options/Resource directories"), c.fPasses);
        EXPECT_EQ(Warnings() - lWarnings, c.nWarnings);
        EXPECT_EQ(Errors() - lErrors, c.nErrors);
        EXPECT_EQ(ui.iBeeps, c.nWarnings + c.nErrors);
    }
    // The warning names the path and the label.
    const std::string strNamed = strMissing + " [Other Page/Folder]";
    ScriptedUi ui;
    fCheckPath(strMissing.c_str(), "Other Page/Folder");
    // The same path was warned of several times in the cases above, but with another label.
    // Searching for the path together with this label therefore finds just the one message.
    EXPECT_EQ(CountStoredMessages(*m_pApp, strNamed.c_str()), 1);
}

// Covers defaults, limits and stored forms of both language pages in one sheet, reads the keys
// from disk after OK, and opens the sheet again for the one value that is stored in another form
// than it is shown.
TEST_F(BuildOptionsTest, TheJavaAndCSharpPagesDefaultToTheModelsNameAndWriteTheirKeys)
{
    const std::string strLongPackage(40, 'S');
    // The blank in the folder's name is there to be stored as "%20". The folder is created so that
    // it is a valid path when the page is left.
    const std::string strProps = m_dir.File("Client Props");
    std::filesystem::create_directories(strProps);
    RunOptions([&](RyDialogDriver& d, JnWinBldOptsDialog& sheet) {
        d.Choose(2000, "Java Generation Options");
        {
            RyDialogDriver page = PageDriver(sheet);
            // The package names are derived from the model's name ORDERS: "PNL" is added for the
            // panels and "MISC" for the general package, while the server package takes the name
            // as it is.
            EXPECT_EQ(page.Text(kCtlJavaPanelPackage), RyString("ORDERSPNL"));
            EXPECT_EQ(page.Text(kCtlJavaServerPackage), RyString("ORDERS"));
            EXPECT_EQ(page.Text(kCtlJavaPackage), RyString("ORDERSMISC"));
            EXPECT_EQ(page.Text(kCtlJavaTemplateFile).str(), sGetJavaFolder() + "/default160.tpl");
            EXPECT_TRUE(page.isChecked(kCtlJavaRunConsole));
            EXPECT_TRUE(page.isChecked(kCtlJavaHtml));
            EXPECT_FALSE(page.isEnabled(kCtlJavaBrowse));
            // Forty characters are typed, and the first 32 are expected in the build file.
            page.Type(kCtlJavaServerPackage, strLongPackage.c_str());
            page.Type(kCtlJavaPropertiesDir, strProps.c_str());
            page.Check(kCtlJavaRunApplet, 1);
            page.Check(kCtlJavaPluginHtml, 1);
        }
        QApplication::processEvents();
        EXPECT_TRUE(d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/build-options-java.png")));
        d.Choose(2000, "C# Generation Options");
        {
            RyDialogDriver page = PageDriver(sheet);
            EXPECT_EQ(page.Text(kCtlCSharpPackage), RyString("ORDERS"));
            // The sample writes a resource dictionary: its extension can be changed.
            EXPECT_TRUE(page.isChecked(kCtlCSharpResourceDict));
            EXPECT_TRUE(page.isEnabled(kCtlCSharpResourceExt));
            EXPECT_EQ(page.Text(kCtlCSharpResourceExt), RyString("US1"));
            // The extension can be edited only while the resource dictionary is on. It is switched
            // off and on to see the edit follow, then off again after "FR1" is typed: the key must
            // still be written from the disabled edit.
            page.Check(kCtlCSharpResourceDict, 0);
            EXPECT_FALSE(page.isEnabled(kCtlCSharpResourceExt));
            page.Check(kCtlCSharpResourceDict, 1);
            EXPECT_TRUE(page.isEnabled(kCtlCSharpResourceExt));
            page.Type(kCtlCSharpResourceExt, "FR1");
            page.Check(kCtlCSharpResourceDict, 0);
            EXPECT_FALSE(page.isEnabled(kCtlCSharpResourceExt));
            // An emptied package is not stored empty; the model's name "ORDERS" is written in its
            // place.
            page.Type(kCtlCSharpPackage, "");
        }
        d.Press(IDOK);
    });
    const std::string strStored = Key("Java Client Properties File/Default Location");
    EXPECT_EQ(strStored.find(' '), std::string::npos) << strStored;
    EXPECT_NE(strStored.find("Client%20Props"), std::string::npos) << strStored;
    const std::map<std::string, std::string> expected = {
        {"Java build/DefaultServerPackage", strLongPackage.substr(0, 32)},
        {"Java build/DefaultPanelPackage", "ORDERSPNL"},
        {"Java build/Package", "ORDERSMISC"},
        {"Java Execute/RunAs", "Applet"},
        {"Java PlugIn/Enable", "1"},
        {"Java PlugIn/CabFileLocation",
         "http://plugin.invalid/products/plugin/1.1/jinstall-11-win32.cab#Version=1,1,0,0"},
        {"Java PlugIn/NSFileLocation", "http://plugin.invalid/products/plugin/1.1/plugin-install.html"},
        {"Java PlugIn/AlternateHTML", ""},
        {"CSharp build/DefaultPackage", "ORDERS"},
        {"CSharp build/GenerateResourceDictionary", "0"},
        {"CSharp build/ResourceDictionaryExtension", "FR1"},
    };
    const std::map<std::string, std::string> keys = Keys();
    for (const auto& [strKey, strValue] : expected) {
        auto it = keys.find(Lower(strKey));
        ASSERT_NE(it, keys.end()) << strKey;
        EXPECT_EQ(it->second, strValue) << strKey;
    }
    // The stored "%20" is shown as a blank again.
    RunOptions([&](RyDialogDriver& d, JnWinBldOptsDialog& sheet) {
        d.Choose(2000, "Java Generation Options");
        EXPECT_EQ(PageDriver(sheet).Text(kCtlJavaPropertiesDir).str(), strProps);
    });
}

// Letters with a dot or an underscore are accepted; a hyphen, a blank, an apostrophe or the byte
// 0xA3 is not. The check runs when the page is left. RunOptions cancels the sheet after each case,
// so a refused package is not saved and does not reach the next case.
TEST_F(BuildOptionsTest, APackageWithACharacterAPackageCannotHoldKeepsTheUserOnTheJavaPage)
{
    struct Case {
        const char* pszPackage;
        int fLeaves;
    };
    const Case cases[] = {{"A-B", 0}, {"A.B", 1}, {"A_B", 1}, {"A B\xa3", 0}, {"A'B", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszPackage);
        RunOptions([&](RyDialogDriver& d, JnWinBldOptsDialog& sheet) {
            d.Choose(2000, "Java Generation Options");
            // Kept to compare with the current page after the attempt to leave: the same pointer
            // means that the page refused.
            JnWinPropertyPage* pJava = sheet.pkGetCurrentPage();
            PageDriver(sheet).Type(kCtlJavaPackage, c.pszPackage);
            const int32_t lErrors = Errors();
            // Created just before the page is left, so it counts the beeps of that check and none
            // from loading or typing.
            ScriptedUi beeps;
            d.Choose(2000, "Topic Types");
            EXPECT_EQ(sheet.pkGetCurrentPage() != pJava, c.fLeaves != 0);
            EXPECT_EQ(Errors() - lErrors, c.fLeaves ? 0 : 1);
            if (!c.fLeaves) {
                EXPECT_GE(beeps.iBeeps, 1);
                EXPECT_EQ(m_pApp->pkErrStore->GetLastErrorId(), kMsgBldBadPackage);
            }
        });
    }
}

// Three stored values no control can show as they are. An unknown RunAs leaves its buttons unset
// and is written back unchanged; log level 7 is shown and saved as the last choice, 4; an empty
// J2EE path is filled from the environment variable, and that path is saved.
TEST_F(BuildOptionsTest, StoredValuesOutsideTheirChoicesShowNothingOrTheLastChoice)
{
    Write("Java Execute", "RunAs", "javaw");
    Write("Java Connector Generation", "Error log level", "7");
    Write("Java Connector Generation", "J2EE Path", "");
    // Set before the sheet opens, since the page takes the path from the environment as it loads.
    ScopedEnv j2ee("J2EE_HOME", "/opt/j2ee");
    RunOptions([&](RyDialogDriver& d, JnWinBldOptsDialog& sheet) {
        d.Choose(2000, "Java Generation Options");
        {
            RyDialogDriver page = PageDriver(sheet);
            for (int iId : {kCtlJavaRunApplet, kCtlJavaRunConsole, kCtlJavaRunApplication})
                EXPECT_FALSE(page.isChecked(iId)) << iId;
        }
        d.Choose(2000, "EJB Connector Options");
        {
            RyDialogDriver page = PageDriver(sheet);
            EXPECT_EQ(page.CurrentIndex(kCtlEjbErrorLogLevel), 4);
            EXPECT_EQ(page.ItemText(kCtlEjbErrorLogLevel, 4), RyString("Full Trace"));
            EXPECT_EQ(page.Text(kCtlEjbJ2eeHome), RyString("/opt/j2ee"));
            EXPECT_TRUE(page.isChecked(kCtlEjbJsps));
            EXPECT_FALSE(page.isChecked(kCtlEjbPooling));
            page.Check(kCtlEjbPooling, 1);
            page.Choose(kCtlEjbBeanType, "Stateless");
        }
        d.Press(IDOK);
    });
    EXPECT_EQ(Key("Java Execute/RunAs"), "javaw");
    // The switches do not share one spelling in the file: Pooling is stored as "true", while
    // Generate JSPs and Use object names are stored as "Y" or "N". A reader of these keys must
    // keep them apart.
    const std::map<std::string, std::string> expected = {
        {"Java Connector Generation/Error log level", "4"},   {"Java Connector Generation/J2EE Path", "/opt/j2ee"},
        {"Java Connector Generation/Pooling", "true"},        {"Java Connector Generation/Generate JSPs", "Y"},
        {"Java Connector Generation/Use object names", "N"},  {"Java Connector Generation/EJB version", "3.2"},
        {"Java Connector Generation/Bean type", "Stateless"}, {"Java Connector Generation/JNDI path", "java:comp/env/"},
    };
    const std::map<std::string, std::string> keys = Keys();
    for (const auto& [strKey, strValue] : expected) {
        auto it = keys.find(Lower(strKey));
        ASSERT_NE(it, keys.end()) << strKey;
        EXPECT_EQ(it->second, strValue) << strKey;
    }
}

// One Browse button serves several edits, so the page remembers which path edit last had the
// focus. The button stays disabled for an edit that holds no path, such as the package.
TEST_F(BuildOptionsTest, JavaBrowseServesOnlyThePathEditsAndKeepsAPropertiesFilesFolder)
{
    const std::string strChosen = m_dir.File("props/ryclient.properties");
    RunOptions([&](RyDialogDriver& d, JnWinBldOptsDialog& sheet) {
        d.Choose(2000, "Java Generation Options");
        auto* pJava = dynamic_cast<JnWinTabGenJavaOpt*>(sheet.pkGetCurrentPage());
        ASSERT_NE(pJava, nullptr);
        RyDialogDriver page = PageDriver(sheet);
        // The focus notice is sent to the page directly, so the test does not depend on the window
        // system giving the focus to an edit.
        pJava->EditFocusChanged(kCtlJavaPackage, 1);
        EXPECT_FALSE(page.isEnabled(kCtlJavaBrowse));
        pJava->EditFocusChanged(kCtlJavaPropertiesDir, 1);
        EXPECT_TRUE(page.isEnabled(kCtlJavaBrowse));
        ScriptedUi chooser;
        chooser.File(strChosen.c_str(),
                     [](const RyFileRequest& request) { EXPECT_EQ(request.strTitle, "Select Properties File"); });
        page.Press(kCtlJavaBrowse);
        EXPECT_EQ(chooser.Pending(), 0);
        // The user picks a file, but the edit takes the folder that holds it:
        // "props/ryclient.properties" leaves "props".
        EXPECT_EQ(page.Text(kCtlJavaPropertiesDir).str(), m_dir.File("props"));
    });
}

namespace {
// The parameters shown, as "key=value", in their order.
std::vector<std::string> Shown(const JnWinAlcOptsCV& page)
{
    // A removed parameter stays in the page's list with fRemoved set, because OK still has to
    // write its key empty. It is left out here, so the result matches the rows the user sees.
    std::vector<std::string> shown;
    for (const auto& p : page.rkGetParameters())
        if (!p->fRemoved) shown.push_back(p->strKey + "=" + p->strValue);
    return shown;
}
} // namespace

// Follows one parameter list through its defaults, a removal, an addition and OK, then opens the
// sheet again to see what the file brings back. The grid's row count and the page's own list are
// both checked, since they are kept separately.
TEST_F(BuildOptionsTest, NameAllocationNamesTheBuildFileAndListsTheDefaultParametersSortedByKey)
{
    SetDefault("Build", "Options Type", "Name Allocation Parameters");
    RunOptions([&](RyDialogDriver& d, JnWinBldOptsDialog& sheet) {
        auto* pParams = dynamic_cast<JnWinAlcOptsCV*>(sheet.pkGetCurrentPage());
        ASSERT_NE(pParams, nullptr);
        EXPECT_EQ(Shown(*pParams), (std::vector<std::string>{"Last used counter=0", "Maximum long name length=25",
                                                             "Model prefix=AA", "Retry count=50"}));
        EXPECT_EQ(pParams->pkGetGrid()->GetCount(), 4);
        // The parameters of the defaults are written as the page is made.
        EXPECT_EQ(Key("Name allocation/Model prefix"), "AA");
        EXPECT_EQ(Key("Name configuration/Parameter file"), BuildFile());
        EXPECT_EQ(Key("Name configuration/Name allocator dll"), "ryalcnme.dll");
        // Model prefix cannot be removed; Retry count can.
        for (int iRow = 0; iRow < pParams->pkGetGrid()->GetCount(); ++iRow) {
            pParams->pkGetGrid()->ChangeCurrentIndex(iRow);
            PageDriver(sheet).Press(kCtlAlcParamRemove);
            // Ends at the first removal that succeeds. Row 0 is refused and the count stays 4; row
            // 1 goes and the count is 3. Going on would remove more parameters and, with the rows
            // moved up, skip one.
            if (pParams->pkGetGrid()->GetCount() < 4) break;
        }
        EXPECT_EQ(Shown(*pParams),
                  (std::vector<std::string>{"Last used counter=0", "Model prefix=AA", "Retry count=50"}));
        {
            ScriptedUi add;
            add.Dialog(kDlgAlcParameter, [](RyDialogDriver& dialog) {
                EXPECT_EQ(dialog.Caption(), RyString("Add Name Allocation Parameter"));
                // The blanks around the key are typed on purpose: the parameter has to be stored
                // as "Suffix".
                dialog.Type(kCtlAlcParamKey, "  Suffix  ");
                // An empty value keeps the dialog open.
                dialog.Press(IDOK);
                EXPECT_FALSE(dialog.isEnded());
                dialog.Type(kCtlAlcParamValue, "ZZ");
                dialog.Press(IDOK);
            });
            PageDriver(sheet).Press(kCtlAlcParamAdd);
            EXPECT_EQ(add.Pending(), 0);
        }
        QApplication::processEvents();
        EXPECT_TRUE(d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/name-allocation.png")));
        d.Press(IDOK);
    });
    // "Last used counter" was the first row: it stays; the loop's next row, "Maximum long name
    // length", went. The new key is written, and neither switch is listed as a parameter.
    EXPECT_EQ(Key("Name allocation/Last used counter"), "0");
    EXPECT_EQ(Key("Name allocation/Maximum long name length"), "");
    EXPECT_EQ(Key("Name allocation/Suffix"), "ZZ");
    SetDefault("Build", "Options Type", "Name Allocation Parameters");
    RunOptions([&](RyDialogDriver&, JnWinBldOptsDialog& sheet) {
        auto* pParams = dynamic_cast<JnWinAlcOptsCV*>(sheet.pkGetCurrentPage());
        ASSERT_NE(pParams, nullptr);
        // Written empty, the default comes back as the page is made.
        EXPECT_EQ(Shown(*pParams), (std::vector<std::string>{"Last used counter=0", "Maximum long name length=25",
                                                             "Model prefix=AA", "Retry count=50", "Suffix=ZZ"}));
    });
}

TEST_F(BuildOptionsTest, ADoubleClickOnAParameterRowEditsItsEntry)
{
    SetDefault("Build", "Options Type", "Name Allocation Parameters");
    RunOptions([&](RyDialogDriver& d, JnWinBldOptsDialog& sheet) {
        auto* pParams = dynamic_cast<JnWinAlcOptsCV*>(sheet.pkGetCurrentPage());
        ASSERT_NE(pParams, nullptr);
        // The grid must be laid out before the view is asked where a cell lies; until then its
        // rectangles may be empty.
        QApplication::processEvents();
        // The fourth row, "Retry count", made current and double clicked.
        QTableView* pView = pParams->pkGetGrid()->Grid()->View();
        // A null point means that no cell has been found yet. The loop takes the first column
        // whose cell in the row has an area, since a hidden column gives an empty rectangle.
        QPoint at;
        for (int iColumn = 0; at.isNull() && iColumn < pView->model()->columnCount(); ++iColumn)
            if (const QRect rect = pView->visualRect(pView->model()->index(3, iColumn)); !rect.isEmpty())
                at = rect.center();
        ASSERT_FALSE(at.isNull());
        // Builds a left-button event at the cell. For a release the button is no longer held, so
        // the set of pressed buttons is empty then; for a press or a double click it holds the
        // left button.
        const auto mouse = [&](QEvent::Type eType) {
            QMouseEvent evt(eType, at, pView->viewport()->mapToGlobal(at), Qt::LeftButton,
                            eType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            // Item views take their mouse events through the viewport, so the event goes there, in
            // the viewport's coordinates. sendEvent delivers it at once: the edit dialog opens and
            // ends before the call returns.
            QApplication::sendEvent(pView->viewport(), &evt);
        };
        // Rows count from 0, so 3 is the fourth row, the same one whose cell was located above.
        // The entry to edit is the current row's, so it is set before the double click.
        pParams->pkGetGrid()->ChangeCurrentIndex(3);
        ScriptedUi edit;
        edit.Dialog(kDlgAlcParameter, [](RyDialogDriver& dialog) {
            EXPECT_EQ(dialog.Caption(), RyString("Edit Name Allocation Parameter"));
            EXPECT_EQ(dialog.Text(kCtlAlcParamKey), RyString("Retry count"));
            dialog.Type(kCtlAlcParamValue, "75");
            dialog.Press(IDOK);
        });
        mouse(QEvent::MouseButtonDblClick);
        EXPECT_EQ(edit.Pending(), 0);
        EXPECT_EQ(Shown(*pParams), (std::vector<std::string>{"Last used counter=0", "Maximum long name length=25",
                                                             "Model prefix=AA", "Retry count=75"}));
        d.Press(IDOK);
    });
    EXPECT_EQ(Key("Name allocation/Retry count"), "75");
}

// A library that cannot be loaded is only warned of: unlike a bad Java package, it does not keep
// the user on the page, and OK saves it.
TEST_F(BuildOptionsTest, LeavingActiveNameAllocationWithALibraryThatDoesNotLoadWarnsAndLeavesThePage)
{
    const std::string strDll = m_dir.File("no-such-allocator.so");
    SetDefault("Build", "Options Type", "Name Allocation");
    RunOptions([&](RyDialogDriver& d, JnWinBldOptsDialog& sheet) {
        JnWinPropertyPage* pConfig = sheet.pkGetCurrentPage();
        RyDialogDriver page = PageDriver(sheet);
        EXPECT_FALSE(page.isChecked(kCtlAlcActive));
        EXPECT_EQ(page.Text(kCtlAlcParamFileLabel), RyString("Parameter file"));
        page.Check(kCtlAlcActive, 1);
        page.Type(kCtlAlcDll, strDll.c_str());
        // Created after the typing and before the page is left, because the library is tried when
        // the page is left.
        ScriptedUi beeps;
        d.Choose(2000, "Topic Types");
        EXPECT_NE(sheet.pkGetCurrentPage(), pConfig);
        EXPECT_GE(beeps.iBeeps, 1);
        // The allocator's own warning, W-BLD-1468, names the library.
        EXPECT_EQ(m_pApp->pkErrStore->GetLastErrorId(), kMsgAllocatorNotFound);
        EXPECT_EQ(CountStoredMessages(*m_pApp, strDll.c_str()), 1);
        // Until OK the build file keeps the old library.
        EXPECT_EQ(Key("Name configuration/Name allocator dll"), "ryalcnme.dll");
        // Pressed while Topic Types is current. The Name Allocation page was shown earlier in this
        // sheet, so its values are written as well.
        d.Press(IDOK);
    });
    EXPECT_EQ(Key("Name configuration/Name allocator dll"), strDll);
    EXPECT_EQ(Key("Name allocation/Enabled"), "1");
}

// As on the Java page, Browse is disabled until an edit that holds a file has had the focus, and
// the chosen name goes into that edit.
TEST_F(BuildOptionsTest, NameAllocationBrowseServesTheFileEditThatHadTheFocus)
{
    const std::string strChosen = m_dir.File("names.bld");
    SetDefault("Build", "Options Type", "Name Allocation");
    RunOptions([&](RyDialogDriver&, JnWinBldOptsDialog& sheet) {
        auto* pConfig = dynamic_cast<JnWinAlcCfgCV*>(sheet.pkGetCurrentPage());
        ASSERT_NE(pConfig, nullptr);
        RyDialogDriver page = PageDriver(sheet);
        EXPECT_FALSE(page.isEnabled(kCtlAlcBrowse));
        pConfig->EditFocusChanged(kCtlAlcParamFile, 1);
        EXPECT_TRUE(page.isEnabled(kCtlAlcBrowse));
        ScriptedUi chooser;
        chooser.File(strChosen.c_str(),
                     [](const RyFileRequest& request) { EXPECT_EQ(request.strTitle, "Select parameter name file"); });
        page.Press(kCtlAlcBrowse);
        EXPECT_EQ(chooser.Pending(), 0);
        // Here the whole path of the chosen file is kept, not its folder as for the Java
        // properties file.
        EXPECT_EQ(page.Text(kCtlAlcParamFile).str(), strChosen);
    });
}
