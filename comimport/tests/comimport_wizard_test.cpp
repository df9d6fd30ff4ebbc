// The component import wizard as a user drives it: the registered libraries and their
// controls, a browsed file, the options, the import with its progress dialog and the summary.
#include "comimport/rycomimpwiz.h"

#include "repository/cmpmgr/rycompmgr.h"
#include "testsupport/cmpmgr_fixture.h"
#include "resources/ids/comimport.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {
// Runs the wizard against fixture libraries while a script plays the user. Each test queues its
// dialogs, file choices and message boxes on a ScriptedUi before Show, which blocks until the
// scripted dialog is closed; the checks inside the lambda therefore run while the wizard is up. A
// final Pending of 0 proves that each queued step was used. What the import left behind is checked
// after Show returns.
std::string Fixture(const char* pszName) { return std::string(TARN_TYPELIB_FIXTURES) + "/" + pszName; }
} // namespace

class ComImportWizardTest : public CmpMgrTest {
protected:
    void SetUp() override
    {
        CmpMgrTest::SetUp();
        TarnEnsureGuiTestApplication();
    }
    // The wizard's index of the library with that path, -1 when it is not listed.
    static int IndexOf(const RyComImportWizard& wizard, const std::string& strPath)
    {
        // The store decides the order of the libraries, so tests look an entry up by path and do
        // not assume a position.
        const auto& libs = wizard.Libraries();
        auto it =
            std::find_if(libs.begin(), libs.end(), [&](const RyComImportLibrary& l) { return l.strPath == strPath; });
        return it == libs.end() ? -1 : static_cast<int>(it - libs.begin());
    }
    // Only directories are given and no registration files, so the libraries listed are those
    // found there.
    RyTypeLibStore m_store{RyTypeLibSources{{TARN_TYPELIB_DIR, TARN_TYPELIB_FIXTURES}, {}}};
    TempDir m_dir;
};

TEST_F(ComImportWizardTest, TheRegisteredLibrariesShowWithTheirControlsAndTheLibrarysNameIsThePackages)
{
    RyComImportWizard wizard(nullptr, 0, nullptr, 1, -1, m_store);
    int iWidgets = IndexOf(wizard, Fixture("widgets.tlb"));
    ASSERT_GE(iWidgets, 0);
    const RyComImportLibrary& lib = wizard.Libraries()[static_cast<size_t>(iWidgets)];
    EXPECT_EQ(lib.strName, "Widget library");
    EXPECT_EQ(lib.strLibName, "Widgets");
    EXPECT_EQ(lib.strVersion, "1.5");
    // Decimal, although the registry key for this locale is the hexadecimal 409.
    EXPECT_EQ(lib.strLocale, "1033");
    EXPECT_EQ(lib.controls, std::vector<std::string>{"Widget"});
    ScriptedUi ui;
    // An ASSERT that fails in here leaves only the lambda; the test body goes on after Show.
    ui.DialogCaption("Component Import", [&](RyDialogDriver& d) {
        RyComImportLibrariesPage& page = wizard.LibrariesPage();
        EXPECT_EQ(page.m_libraries.GetCount(), static_cast<int>(wizard.Libraries().size()));
        EXPECT_EQ(page.m_libraries.GetString(iWidgets).str(), "Widget library  1.5  1033  " + Fixture("widgets.tlb"));
        // Choosing through the window handle takes the user's route, so the one control expected
        // next shows that ListBoxSel refilled the list.
        RyChooseItem(page.m_libraries.Handle(), iWidgets);
        ASSERT_EQ(page.m_controls.GetCount(), 1);
        EXPECT_STREQ(page.m_controls.GetString(0), "Widget");
        // Next activates the options page, whose OnSetActive puts in the library's own name,
        // "Widgets", and not the description "Widget library".
        d.Press(ID_WIZNEXT);
        RyComImportOptionsPage& options = wizard.OptionsPage();
        EXPECT_STREQ(options.m_package.GetText(), "Widgets");
        EXPECT_TRUE(options.m_winC.isChecked());
        EXPECT_FALSE(options.m_keep.isChecked());
        EXPECT_TRUE(options.m_skipDefaults.isChecked());
        // Cancel lets Show return without an import.
        d.Press(IDCANCEL);
    });
    wizard.Show(0);
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(ComImportWizardTest, FinishImportsWithAProgressDialogAndShowsTheSummaryAndTheMessageCount)
{
    RyComImportWizard wizard(nullptr, 0, nullptr, 1, -1, m_store);
    int iWidgets = IndexOf(wizard, Fixture("widgets.tlb"));
    ASSERT_GE(iWidgets, 0);
    ScriptedUi ui;
    ui.DialogCaption("Component Import", [&](RyDialogDriver& d) {
          RyChooseItem(wizard.LibrariesPage().m_libraries.Handle(), iWidgets);
          d.Press(ID_WIZNEXT);
          // Both settings differ from what the page starts with, so a default cannot pass for a
          // value carried through.
          RySetCheck(wizard.OptionsPage().m_java.Handle(), 1);
          RySetCheck(wizard.OptionsPage().m_skipDefaults.Handle(), 0);
          d.Press(ID_WIZFINISH);
      }).Message("messages were logged.", IDOK);
    wizard.Show(0);
    EXPECT_EQ(ui.Pending(), 0);
    // The import ran with the options: the component library's fields are there.
    EXPECT_EQ(m_pManager->fGetSkipDefaults(), 0);
    EXPECT_NE(RyComponentManager::GetSysField(VT_I4, nullptr), nullptr);
    ASSERT_FALSE(ui.log.empty());
    // The manager's count is not reset after the import, so it must still equal the number in the
    // box.
    EXPECT_NE(ui.log.back().find(std::to_string(RyComponentManager::GetMessageCount()) + " messages were logged."),
              std::string::npos)
        << ui.log.back();
    // The statistics come first, the referenced library's line before the library's own.
    size_t iStdole = ui.log.back().find("Imported Package stdole");
    // Both positions are checked against npos first; a missing text would otherwise make the
    // comparison below meaningless.
    EXPECT_NE(iStdole, std::string::npos) << ui.log.back();
    size_t iOwn = ui.log.back().find("Imported Package Widgets");
    EXPECT_NE(iOwn, std::string::npos) << ui.log.back();
    EXPECT_LT(iStdole, iOwn);
}

TEST_F(ComImportWizardTest, WithoutAChosenLibraryFinishAsksForOneAndTheWizardStays)
{
    // No directories and no registration files give an empty list, hence no default selection.
    RyTypeLibStore empty{RyTypeLibSources{{}, {}}};
    RyComImportWizard wizard(nullptr, 0, nullptr, 1, -1, empty);
    EXPECT_TRUE(wizard.Libraries().empty());
    ScriptedUi ui;
    ui.DialogCaption("Component Import", [&](RyDialogDriver& d) {
          EXPECT_EQ(wizard.ChosenLibrary(), -1);
          // Import returns 0, so Apply fails and the dialog must still be open after its message
          // box has been answered.
          d.Press(ID_WIZFINISH);
          EXPECT_FALSE(d.isEnded());
          d.Press(IDCANCEL);
      }).Message("Choose a type library to import.", IDOK);
    wizard.Show(0);
    EXPECT_EQ(ui.Pending(), 0);
    // The fields are created after the check for a library, so null here shows that Import stopped
    // before it.
    EXPECT_EQ(RyComponentManager::GetSysField(VT_I4, nullptr), nullptr);
}

TEST_F(ComImportWizardTest, ABrowsedFileThatIsNoLibraryIsReportedAndNotListed)
{
    WriteFileBytes(m_dir.File("notes.tlb"), "no type library here");
    RyComImportWizard wizard(nullptr, 0, nullptr, 1, -1, m_store);
    // The count before browsing serves as the baseline, and also as the index the next added
    // library will get.
    size_t nListed = wizard.Libraries().size();
    ScriptedUi ui;
    ui.DialogCaption("Component Import",
                     [&](RyDialogDriver& d) {
                         // This click uses up the first queued file and its error box; the second
                         // click gets gears.tlb.
                         wizard.LibrariesPage().m_browse.Click();
                         EXPECT_EQ(wizard.Libraries().size(), nListed);
                         EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgOcmCouldNotLoadLibrary});
                         wizard.LibrariesPage().m_browse.Click();
                         ASSERT_EQ(wizard.Libraries().size(), nListed + 1);
                         // With nListed entries before, the added one has index nListed, and it is
                         // chosen without a click.
                         EXPECT_EQ(wizard.ChosenLibrary(), static_cast<int>(nListed));
                         // The list held whatever the earlier selection showed; gears.tlb has no
                         // controls, so it must now be empty.
                         EXPECT_EQ(wizard.LibrariesPage().m_controls.GetCount(), 0);
                         d.Press(IDCANCEL);
                     })
        .File(m_dir.File("notes.tlb").c_str(),
              [](const RyFileRequest& request) {
                  ASSERT_EQ(request.filters.size(), 1u);
                  EXPECT_EQ(request.filters[0].second, "*.tlb;*.olb;*.dll;*.ocx");
              })
        .Message(("E-OCM: Could not load library " + m_dir.File("notes.tlb")).c_str(), IDOK)
        .File(Fixture("gears.tlb").c_str());
    wizard.Show(0);
    EXPECT_EQ(ui.Pending(), 0);
    // The one message is the load failure, which stays counted because no import ran to reset it.
    EXPECT_EQ(RyComponentManager::GetMessageCount(), 1);
    EXPECT_EQ(m_pManager->get_PackageList().iGetLength(), 0);
}

// A damaged library file chosen by Browse: the wizard shows a box with the load message over
// itself, lists nothing and stays open; a sound library chosen next is listed.
TEST_F(ComImportWizardTest, ABrowsedLibraryThatIsDamagedShowsABoxInTheWizard)
{
    const std::string strGears = ReadFileBytes(Fixture("gears.tlb"));
    // Keeps the cases distinct: at 65 bytes a third is 21, still longer than the 16 bytes of the
    // header case and shorter than the whole.
    ASSERT_GT(strGears.size(), 64u);
    std::string strScrambled = strGears;
    // The header kept, every byte after it changed: offsets and counts point anywhere.
    for (size_t i = 16; i < strScrambled.size(); ++i)
        strScrambled[i] = static_cast<char>(static_cast<unsigned char>(strScrambled[i]) * 7u + 0x5Bu + i);
    const struct {
        const char* pszFile;
        std::string strBytes;
    } cases[] = {
        {"empty.tlb", ""},
        {"truncated.tlb", strGears.substr(0, strGears.size() / 3)},
        {"header only.tlb", strGears.substr(0, 16)},
        {"scrambled.tlb", strScrambled},
    };
    for (const auto& c : cases) {
        // Names the damaged file in any failure, since the cases share all their checks.
        SCOPED_TRACE(c.pszFile);
        const std::string strPath = m_dir.File(c.pszFile);
        WriteFileBytes(strPath, c.strBytes);
        // Cleared per case, so the check at the end of the loop sees only this file's message.
        cb().messages.clear();
        RyComImportWizard wizard(nullptr, 0, nullptr, 1, -1, m_store);
        const size_t nListed = wizard.Libraries().size();
        ScriptedUi ui;
        ui.DialogCaption("Component Import",
                         [&](RyDialogDriver& d) {
                             wizard.LibrariesPage().m_browse.Click();
                             // The damaged file and its box are used up and only the gears.tlb
                             // choice is left, so the error was shown during the click itself.
                             EXPECT_EQ(ui.Pending(), 1);
                             EXPECT_EQ(wizard.Libraries().size(), nListed);
                             EXPECT_FALSE(d.isEnded());
                             wizard.LibrariesPage().m_browse.Click();
                             // One more than before both clicks: the sound file was added and the
                             // damaged one left no entry.
                             EXPECT_EQ(wizard.Libraries().size(), nListed + 1);
                             d.Press(IDCANCEL);
                         })
            .File(strPath.c_str())
            .Message(("E-OCM: Could not load library " + strPath).c_str(), IDOK)
            .File(Fixture("gears.tlb").c_str());
        wizard.Show(0);
        EXPECT_EQ(ui.Pending(), 0);
        // Exactly one message: the failure is logged once, and loading the sound file logs
        // nothing.
        EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgOcmCouldNotLoadLibrary});
    }
}
