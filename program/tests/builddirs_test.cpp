// The build directories page of the generate and build options sheet on a copy of the
// bundled sample: its sorted rows, Apply Defaults per platform, the object dialogs' checks
// and stored forms, and the defaults dialog of a new build file.
#include "program/tests/inireader.h"
#include "program/tests/sample_fixture.h"

#include "program/genui/bldprops/jnwinbldoptsdlg.h"
#include "program/genui/bldprops/jnwingendir.h"
#include "program/gen/base/build/buildevt.h"
#include "program/gen/base/genbuildopts.h"
#include "program/genui/genlst.h"

#include "platform/rygui/rydialog.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/rytext.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/bldopts.h"
#include "resources/ids/groupmodel.h"
#include "resources/ids/ui/bldopts.h"
#include "resources/ids/ui/genlist.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QPixmap>
#include <QWidget>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {
using PageStep = std::function<void(RyDialogDriver& sheet, RyDialogDriver& page, JnWinGenDirCV& dirs)>;

// Read in binary mode, so a comparison of the build file before and after a step is exact down to
// line ends. A file that can't be opened gives an empty string.
std::string FileBytes(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char above 127 can have.
std::string Lower(std::string str)
{
    for (char& c : str) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return str;
}

// Compares the extension upper-cased and without a dot, so rc and RC count alike. Sources of these
// two kinds have no row on the page, though Apply Defaults still reaches them.
int fIsRcOrPdf(JnImplObj* pObj)
{
    const std::string strExt = RyStrUpper(pObj->GetSrcFileExt());
    return strExt == "RC" || strExt == "PDF";
}

// Runs the application on the sample model with the generation list open. A test usually picks an
// object with Find, opens the page with RunPage, opens that object's dialog with EditRow and then
// checks the stored result with Key. File keys, not object pointers, are carried from one step to
// the next.
class BuildDirsTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        m_pList = OpenGenListByCommand(m_pApp->pkMainFrame);
        ASSERT_NE(m_pList, nullptr);
        ASSERT_NE(pkGetBuildOptions(), nullptr);
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when an assertion stopped SetUp, so the application may
        // not exist here.
        if (m_pApp) m_pApp->ExitInstance();
        m_pApp.reset();
    }
    // The list's options command on the build directories page, the step acting on it.
    void RunPage(const PageStep& fnStep)
    {
        // The sheet opens on the page named by this default. On another page the cast to
        // JnWinGenDirCV below would give null and the step would not run.
        SetDefault("Build", "Options Type", "Build Directories");
        ScriptedUi ui;
        // The script is registered before the command is dispatched, because the dialog runs
        // inside Dispatch and the step has to act while it is open. A failed ASSERT in here leaves
        // only the lambda, not the test.
        ui.Dialog(kDlgBldOpts, [&](RyDialogDriver& d) {
            auto* pSheet = dynamic_cast<JnWinBldOptsDialog*>(d.Dialog());
            ASSERT_NE(pSheet, nullptr);
            auto* pPage = dynamic_cast<JnWinGenDirCV*>(pSheet->pkGetCurrentPage());
            ASSERT_NE(pPage, nullptr);
            // A second driver, on the page itself, reaches the page's own controls, while d drives
            // the surrounding sheet. Errors of the page driver become test failures.
            RyDialogDriver page(pPage, [](const std::string& str) { ADD_FAILURE() << str; });
            fnStep(d, page, *pPage);
            // Cancelling the sheet does not undo what the step did: tests look in the build file
            // for the results of Apply Defaults and of the object dialogs after this point.
            if (!d.isEnded()) d.Press(IDCANCEL);
        });
        MenuCommandEvt options(kCmdGenBuildOptions, 0);
        m_pList->Dispatch(options);
        // A script still pending means the sheet never opened. Without this check, a step that
        // never ran would pass unnoticed.
        EXPECT_EQ(ui.Pending(), 0);
        Reread();
    }
    // Makes the object's row current and presses Edit, the dialog scripted by the step.
    void EditRow(RyDialogDriver& page, JnWinGenDirCV& dirs, const std::string& strKey, int iDialog,
                 const std::function<void(RyDialogDriver&)>& fnStep)
    {
        JnImplObj* pObj = pkByKey(strKey);
        ASSERT_NE(pObj, nullptr);
        JnWinHgrid* pGrid = dirs.pkGetGrid();
        int iRow = 0;
        // Counts rows until the object turns up, so the third row gives iRow 2. If the object is
        // not listed, the loop ends with iRow equal to the row count and the next assertion fails.
        for (void* p = pGrid->GetFirstItem(); p && p != pObj; p = pGrid->GetNextItem()) ++iRow;
        ASSERT_LT(iRow, pGrid->GetCount());
        pGrid->ChangeCurrentIndex(iRow);
        ASSERT_EQ(pGrid->GetCurrentItem(), pObj);
        // A second script inside the one of RunPage: the object's dialog opens over the sheet and
        // is finished before Press returns.
        ScriptedUi edit;
        edit.Dialog(iDialog, [&](RyDialogDriver& e) {
            fnStep(e);
            // Closes a dialog that refused OK, so the step can check the refusal without having to
            // clean up.
            if (!e.isEnded()) e.Press(IDCANCEL);
        });
        page.Press(kCtlBldDirEdit);
        EXPECT_EQ(edit.Pending(), 0);
    }
    // The file key of the first listed object the test wants; "" when there is none. The
    // build options are read again when the sheet closes, so a test keeps the key.
    std::string Find(const std::function<bool(JnImplObj*)>& fnWanted)
    {
        // Takes the first match in the order of the build options, not of the grid. Skipping rc
        // and PDF sources matters because EditRow could not find a row for them.
        for (JnImplObj* pObj : pkGetBuildOptions()->ImplObjs())
            if (!fIsRcOrPdf(pObj) && fnWanted(pObj)) return pObj->GetFileKey();
        return "";
    }
    // The pointer is good only until the build options are read again, so callers look the object
    // up anew after each RunPage. Null when no object has the key; the comparison is
    // case-sensitive.
    static JnImplObj* pkByKey(const std::string& strKey)
    {
        for (JnImplObj* pObj : pkGetBuildOptions()->ImplObjs())
            if (strKey == pObj->GetFileKey()) return pObj;
        return nullptr;
    }
    // A key of the build file as Python's configparser reads it; the file is read again
    // after Reread.
    std::string Key(const std::string& strSection, const char* pszKey)
    {
        // Parses the file once and answers from the map until Reread. A change made after the
        // first Key call stays unseen until then, which is why RunPage and Write both end with
        // Reread.
        if (!m_fRead) {
            m_keys.clear();
            for (const auto& [strName, strValue] : ReadWithConfigParser(BuildFile(), false))
                m_keys[Lower(strName)] = strValue;
            m_fRead = true;
        }
        const auto it = m_keys.find(Lower(strSection + "/" + pszKey));
        return it == m_keys.end() ? "<none>" : it->second;
    }
    // Only marks the map as outdated; the file is parsed at the next Key call.
    void Reread() { m_fRead = false; }
    void Write(const char* pszSection, const char* pszKey, const char* pszValue)
    {
        ASSERT_TRUE(RyWriteProfileString(BuildFile().c_str(), pszSection, pszKey, pszValue));
        Reread();
    }
    int LastMessage() const { return m_pApp->pkErrStore->GetLastErrorId(); }

    std::unique_ptr<JnProgramApp> m_pApp;
    // Not deleted by the fixture, and not to be used once TearDown has ended the application.
    JnWinGenList* m_pList = nullptr;
    std::map<std::string, std::string> m_keys;
    bool m_fRead = false;
};
} // namespace

TEST_F(BuildDirsTest, RowsAreSortedByDescriptionWithoutRcAndPdfSources)
{
    RunPage([&](RyDialogDriver&, RyDialogDriver&, JnWinGenDirCV& dirs) {
        JnWinHgrid* pGrid = dirs.pkGetGrid();
        std::vector<JnImplObj*> rows;
        for (void* p = pGrid->GetFirstItem(); p; p = pGrid->GetNextItem()) rows.push_back(static_cast<JnImplObj*>(p));
        int iListed = 0;
        // The expected number comes from the build options themselves, so the test does not depend
        // on how many objects the sample holds.
        for (JnImplObj* pObj : pkGetBuildOptions()->ImplObjs())
            if (!fIsRcOrPdf(pObj)) ++iListed;
        EXPECT_EQ(static_cast<int>(rows.size()), iListed);
        // With a single row the order check below would compare nothing.
        ASSERT_GT(rows.size(), 1u);
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_FALSE(fIsRcOrPdf(rows[i])) << rows[i]->GetDesc();
            // Each row shows what its object is, first: the description the build file gives.
            EXPECT_STRNE(rows[i]->GetDesc(), "") << rows[i]->GetFileKey();
            EXPECT_EQ(Key(rows[i]->GetFileKey(), "desc"), rows[i]->GetDesc());
            // rfind with position 0 can match only at the start, so this tests that the row text
            // begins with the description.
            EXPECT_EQ(std::string(dirs.RowText(rows[i])).rfind(rows[i]->GetDesc(), 0), 0u) << rows[i]->GetFileKey();
            if (i) {
                // Neighbours may compare equal, since two objects can share a description; only a
                // descending pair fails.
                EXPECT_LE(AlphaSortImplObj(rows[i - 1], rows[i]), 0);
            }
        }
    });
}

TEST_F(BuildDirsTest, ApplyDefaultsNeedsAllSixAndGivesEachPlatformItsKeys)
{
    // Only the directory set: E-BLD-1569 and nothing changes.
    Write("Defaults", "Directory", "/only/dir");
    RunPage([&](RyDialogDriver&, RyDialogDriver& page, JnWinGenDirCV&) {
        // Taken with the sheet already open, so the comparison covers the button press alone.
        const std::string strBefore = FileBytes(BuildFile());
        page.Press(kCtlBldDirApplyDefaults);
        EXPECT_EQ(LastMessage(), kMsgBldNoDirDefaults);
        EXPECT_EQ(FileBytes(BuildFile()), strBefore);
    });

    // The folder lies below the model's folder, so the full path goes in as the default and the
    // short form gen is expected in each object's section.
    const std::string strDir = m_dir.File("gen");
    Write("Defaults", "Directory", strDir.c_str());
    Write("Defaults", "SourceLibrary", "SLIB");
    Write("Defaults", "ObjectLibrary", "OLIB");
    Write("Defaults", "NtdirSharename", "NTSHARE");
    Write("Defaults", "targetdir", "/nt/target");
    Write("Defaults", "32targetdir", "/win/target");
    RunPage([&](RyDialogDriver&, RyDialogDriver& page, JnWinGenDirCV&) { page.Press(kCtlBldDirApplyDefaults); });
    int iSeen = 0;
    for (JnImplObj* pObj : pkGetBuildOptions()->ImplObjs()) {
        const std::string strSection = pObj->GetFileKey();
        SCOPED_TRACE(strSection);
        ++iSeen;
        // rc and PDF objects are not listed but get the directory too, stored relative to
        // the model's folder, in which it lies.
        EXPECT_EQ(Key(strSection, "sourcedir"), "gen");
        // Resolving the stored relative form must lead back to the full path that was set as the
        // default.
        EXPECT_EQ(sResolveBuildFolder(pObj->GetSourceDir()), strDir);
        const int fOS400 = pObj->fIsOS400Obj(), fNT = pObj->fIsWINNTObj(), fHPUX = pObj->fIsHPUXObj();
        if (fOS400) {
            EXPECT_EQ(Key(strSection, "sourcelib"), "SLIB");
            EXPECT_EQ(Key(strSection, "objectlib"), "OLIB");
        }
        if (fNT) {
            EXPECT_EQ(Key(strSection, "sharename"), "NTSHARE");
            EXPECT_EQ(Key(strSection, "targetdir"), "/nt/target");
        }
        // The 32targetdir key is expected only for objects with none of the three platform flags.
        if (!fOS400 && !fNT && !fHPUX) {
            EXPECT_EQ(Key(strSection, "32targetdir"), "/win/target");
        }
        if (fHPUX) {
            EXPECT_NE(Key(strSection, "sourcelib"), "SLIB");
            EXPECT_NE(Key(strSection, "sharename"), "NTSHARE");
            EXPECT_NE(Key(strSection, "targetdir"), "/nt/target");
            EXPECT_NE(Key(strSection, "32targetdir"), "/win/target");
        }
    }
    // Guards against an empty object list, with which the loop would check nothing.
    EXPECT_GT(iSeen, 0);
}

TEST_F(BuildDirsTest, TheWindowsObjectDialogChecksCreatesAndStoresItsFields)
{
    // Java and JDBC functions are left out because the dialog recognises Java objects by
    // description and disables the share and target fields, which this test needs enabled.
    const std::string strSection = Find([](JnImplObj* p) {
        const std::string strDesc = RyStrUpper(p->GetDesc());
        return p->IsWinCObj() && p->GetObjType() == pk_TYPE_Function && strDesc.find("JAVA") == std::string::npos &&
               strDesc.find("JDBC") == std::string::npos;
    });
    ASSERT_FALSE(strSection.empty());

    // OK without a change closes and writes nothing.
    RunPage([&](RyDialogDriver&, RyDialogDriver& page, JnWinGenDirCV& dirs) {
        const std::string strBefore = FileBytes(BuildFile());
        EditRow(page, dirs, strSection, kDlgEditDirWinC, [&](RyDialogDriver& e) {
            EXPECT_EQ(e.Text(kCtlEditDirDesc).str(), pkByKey(strSection)->GetDesc());
            EXPECT_TRUE(e.isEnabled(kCtlEditDirShare));
            EXPECT_TRUE(e.isEnabled(kCtlEditDirWinTarget));
            // Browse follows the focus: on for a folder edit, off for the share.
            auto Focus = [&](int iId) {
                // The event is sent straight to the control, so the focus handler runs at once and
                // does not depend on the window being active. sendEvent does not take ownership,
                // so the event may live on the stack.
                QFocusEvent in(QEvent::FocusIn);
                QCoreApplication::sendEvent(e.Dialog()->GetItemHandle(iId), &in);
            };
            // The share stands between two folder edits, so Browse is seen going off and coming on
            // again.
            for (const auto& [iId, fBrowse] : {std::pair{kCtlEditDirWinTarget, 1}, std::pair{kCtlEditDirShare, 0},
                                               std::pair{kCtlEditDirSource, 1}}) {
                SCOPED_TRACE(iId);
                Focus(iId);
                EXPECT_EQ(e.isEnabled(kCtlEditDirBrowse) != 0, fBrowse != 0);
            }
            e.Press(IDOK);
            EXPECT_TRUE(e.isEnded());
        });
        EXPECT_EQ(FileBytes(BuildFile()), strBefore);
    });

    // An iMessage of 0 means that no message is checked for that case.
    struct Case {
        std::string strDir;
        bool fAccepted;
        int iMessage;
    };
    const std::string strFile = m_dir.File("plainfile");
    // The temporary stream closes at the end of the statement, so the file is complete before any
    // case uses it.
    std::ofstream(strFile) << "x";
    const Case cases[] = {
        // A missing lower-case folder is made, announced and kept as typed.
        {m_dir.File("out/lower"), true, kMsgBldDirCreated},
        // Under a regular file no folder can be made: the dialog stays.
        {strFile + "/sub", false, kMsgGrpDirInaccessible},
        {"", false, 0},
    };
    // The accepted case runs first. The refused ones then find out/lower still stored and check
    // that their own text did not replace it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strDir);
        RunPage([&](RyDialogDriver&, RyDialogDriver& page, JnWinGenDirCV& dirs) {
            EditRow(page, dirs, strSection, kDlgEditDirWinC, [&](RyDialogDriver& e) {
                e.Type(kCtlEditDirSource, c.strDir.c_str());
                e.Type(kCtlEditDirShare, "myshare");
                e.Press(IDOK);
                EXPECT_EQ(e.isEnded() != 0, c.fAccepted);
                if (c.iMessage) {
                    EXPECT_EQ(LastMessage(), c.iMessage);
                }
            });
            if (c.fAccepted) {
                // The row shows the full path as typed, while the build file checked below holds
                // the relative one. The object is looked up again by its key.
                const std::string strRow = JnWinGenDirCV::RowText(pkByKey(strSection));
                EXPECT_NE(strRow.find(c.strDir), std::string::npos);
            }
        });
        if (c.fAccepted) {
            EXPECT_TRUE(std::filesystem::is_directory(c.strDir));
            // Below the model's folder: stored relative to it.
            EXPECT_EQ(Key(strSection, "sourcedir"), "out/lower");
            // Typed as myshare: the share name is stored in upper case, while the folder keeps its
            // case.
            EXPECT_EQ(Key(strSection, "sharename"), "MYSHARE");
        } else {
            EXPECT_NE(Key(strSection, "sourcedir"), c.strDir);
        }
    }
}

TEST_F(BuildDirsTest, JavaObjectsHaveNoShareOrTargetAndSystemILibrariesAreUpperCased)
{
    const std::string strJava =
        Find([](JnImplObj* p) { return p->IsJavaObj() && !p->fIsOS400Obj() && !p->fIsWINNTObj() && !p->fIsHPUXObj(); });
    ASSERT_FALSE(strJava.empty());
    // The dialog knows Java objects by their description, which the sample leaves empty.
    pkByKey(strJava)->SetDesc("Java function");
    RunPage([&](RyDialogDriver&, RyDialogDriver& page, JnWinGenDirCV& dirs) {
        EditRow(page, dirs, strJava, kDlgEditDirWinC, [&](RyDialogDriver& e) {
            for (int iId : {kCtlEditDirShareLabel, kCtlEditDirShare, kCtlEditDirWinTargetLabel, kCtlEditDirWinTarget})
                EXPECT_FALSE(e.isEnabled(iId)) << iId;
        });
    });
    const std::string strSection = Find([](JnImplObj* p) { return p->fIsOS400Obj() != 0; });
    ASSERT_FALSE(strSection.empty());
    // Mixed case on purpose: the folder must keep it, while the library names typed in lower case
    // are stored in upper case.
    const std::string strDir = m_dir.File("Mixed/Case");
    struct Case {
        const char* pszLib;
        bool fAccepted;
    };
    // A name with a slash and an empty name are refused and their dialogs cancelled. The valid
    // name comes last, so the checks after the loop see what that run stored.
    for (const Case& c : {Case{"my/lib", false}, Case{"", false}, Case{"srclib", true}}) {
        SCOPED_TRACE(c.pszLib);
        RunPage([&](RyDialogDriver&, RyDialogDriver& page, JnWinGenDirCV& dirs) {
            EditRow(page, dirs, strSection, kDlgEditDirLibs, [&](RyDialogDriver& e) {
                e.Type(kCtlEditDirSource, strDir.c_str());
                e.Type(kCtlEditDirSourceLib, c.pszLib);
                e.Type(kCtlEditDirObjectLib, "objlib");
                e.Press(IDOK);
                EXPECT_EQ(e.isEnded() != 0, c.fAccepted);
            });
        });
    }
    EXPECT_EQ(Key(strSection, "sourcedir"), "Mixed/Case");
    EXPECT_EQ(Key(strSection, "sourcelib"), "SRCLIB");
    EXPECT_EQ(Key(strSection, "objectlib"), "OBJLIB");
}

TEST_F(BuildDirsTest, TheDefaultsDialogWritesItsDefaultsAndNormalisesDirectories)
{
    // The expected default for all three directories is a folder named Gen beside the model file.
    const std::string strGen = (std::filesystem::path(Model()).parent_path() / "Gen").string();
    RunPage([&](RyDialogDriver& sheet, RyDialogDriver& page, JnWinGenDirCV&) {
        ScriptedUi defs;
        defs.Dialog(kDlgEditDirDefaults, [&](RyDialogDriver& e) {
            EXPECT_EQ(e.Text(kCtlEditDirSource).str(), strGen);
            EXPECT_EQ(e.Text(kCtlDefsWinTarget).str(), strGen);
            EXPECT_EQ(e.Text(kCtlEditDirNTTarget).str(), strGen);
            EXPECT_EQ(e.Text(kCtlEditDirSourceLib).str(), "SRCLIB");
            EXPECT_EQ(e.Text(kCtlEditDirObjectLib).str(), "OBJLIB");
            EXPECT_EQ(e.Text(kCtlDefsNTShare).str(), "NTGEN");
            // Written as the dialog opens.
            EXPECT_EQ(Key("Defaults", "Directory"), strGen);
            // These reads see the dialog's writes because nothing called Key before the dialog
            // opened: the file was first parsed just above. An earlier call in this test would
            // have left an older copy in the map.
            EXPECT_EQ(Key("Defaults", "targetdir"), strGen);
            EXPECT_EQ(Key("Defaults", "32targetdir"), strGen);
            EXPECT_EQ(Key("Defaults", "SourceLibrary"), "SRCLIB");
            EXPECT_EQ(Key("Defaults", "ObjectLibrary"), "OBJLIB");
            EXPECT_EQ(Key("Defaults", "NtdirSharename"), "NTGEN");
            // The picture shows the sheet behind the open defaults dialog. save returns false when
            // the file can't be written, which fails the test.
            EXPECT_TRUE(
                sheet.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/build-directories.png")));
            // A path not in its normal form is shown normalised on the first OK, taken on the second.
            const std::string strTyped = m_dir.File("defs") + "//x/../y/";
            // For defs//x/../y/ the double slash collapses, x and the .. after it cancel out and
            // the last slash goes, which leaves defs/y.
            e.Type(kCtlEditDirSource, strTyped.c_str());
            e.Type(kCtlEditDirSourceLib, "lib1");
            e.Press(IDOK);
            // The first OK only replaces the text. The second finds it already normal, so the
            // dialog closes.
            EXPECT_FALSE(e.isEnded());
            EXPECT_EQ(e.Text(kCtlEditDirSource).str(), m_dir.File("defs") + "/y");
            e.Press(IDOK);
            EXPECT_TRUE(e.isEnded());
        });
        page.Press(kCtlBldDirSetDefaults);
        EXPECT_EQ(defs.Pending(), 0);
    });
    // The default keeps its full path even below the model's folder, unlike an object's sourcedir,
    // which is stored relative to it.
    EXPECT_EQ(Key("Defaults", "Directory"), m_dir.File("defs") + "/y");
    EXPECT_TRUE(std::filesystem::is_directory(m_dir.File("defs") + "/y"));
    EXPECT_EQ(Key("Defaults", "SourceLibrary"), "LIB1");
}
