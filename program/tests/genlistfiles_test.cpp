// The generate-and-build list's build summaries in the source editor, their clear commands
// and menu states, the scan of an HP-UX build log into list statuses, and the configuration
// file pair that outside tools read.
#include "program/tests/programfixture.h"

#include "program/gen/base/genbuildopts.h"
#include "program/genui/genlst.h"
#include "program/genui/genentry.h"
#include "program/gen/base/gensub.h"
#include "program/main/browser/rydependencybrowser.h"
#include "program/main/jnwinmdi.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryspecialfolder.h"
#include "platform/ryutil/rytypes.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjrecord.h"
#include "repository/object/jntriple.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/genlist.h"
#include "resources/ids/ui/lists.h"
#include "resources/ids/ui/make.h"
#include "resources/ids/ui/modeleditor.h"
#include "resources/ids/ui/toolbars.h"

#include "testsupport/scriptedui.h"

#include <QApplication>
#include <QListWidget>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {
// A missing key and an empty value both come back as "", because the default handed to
// RyGetProfileString is empty. The text is copied out of the stack buffer on return, so callers
// own it.
std::string ReadProfile(const std::string& strFile, const char* pszSection, const char* pszKey)
{
    char szValue[RY_MAX_PATH] = "";
    RyGetProfileString(strFile.c_str(), pszSection, pszKey, "", szValue, sizeof szValue);
    return szValue;
}

// Gives the open model's file name without its folder and last extension, so a model
// "/tmp/orders.abc" gives "orders". The tests build the expected log names from it, such as
// "orders.ryl".
std::string ModelStem()
{
    std::string strPath = JnAppLocalMdl()->JNModelPath();
    return std::filesystem::path(strPath).stem().string();
}

// Opens the program with a model for each test and adds helpers that write build options, open the
// list, and read or trigger its menu items. The expected paths all hang below the build file's
// folder, so a test must write its options before it asks the list for a path that depends on
// them.
class GenListFilesTest : public OpenedProgramTest, public ModelObjects {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function. Without this check
        // the steps below would run on a program that did not open.
        if (HasFatalFailure()) return;
        AllowEdits();
        SetDefault("Build", "Filter", 0);
        // An implementation with a source extension is kept.
        for (const char* psz : {"WinCFunction", "C#Function", "WinNTCFunction", "HPUXCFunction"})
            WriteBuildOption(psz, "sourceext", "c");
    }
    // Stores one key in the build file and then releases the build options, so that a list already
    // open works with the new value too; the summary test changes "32targetdir" under an open list
    // and relies on this. The assertion ends only this helper, not the test that calls it.
    static void WriteBuildOption(const char* pszSection, const char* pszKey, const char* pszValue)
    {
        char szBuildFile[RY_MAX_PATH];
        ASSERT_TRUE(fWriteBuildFileString(pszSection, pszKey, pszValue, pszGetBuildFilePath(szBuildFile)));
        ReleaseBuildOptions();
    }
    // The folder that holds the build file. The tests put their source and target folders below it
    // and so get absolute paths.
    static std::string BuildFolder()
    {
        char szBuildFile[RY_MAX_PATH];
        return std::filesystem::path(pszGetBuildFilePath(szBuildFile)).parent_path().string();
    }
    // Uses EXPECT because the ASSERT macros need a function that returns void. Each caller
    // therefore makes its own ASSERT_NE before it uses the pointer.
    JnWinGenList* Open()
    {
        JnWinGenList* pList = pkOpenGenList();
        EXPECT_NE(pList, nullptr);
        return pList;
    }
    // Sends the list a menu initialisation event first, because the item states are worked out
    // then; reading the menu without it would show the state of an earlier moment. A list without
    // a menu gives false.
    static bool Enabled(JnWinGenList* pList, int iId)
    {
        MenuInitEvt init(pList->GetMenu());
        pList->Dispatch(init);
        return pList->GetMenu() && pList->GetMenu()->isEnabled(iId);
    }
    // Runs the command directly, without asking whether its menu item is enabled. Where the state
    // matters, a test checks it with Enabled as well.
    static void Command(JnWinGenList* pList, int iId)
    {
        MenuCommandEvt evt(iId, 0);
        pList->MenuCommand(evt);
    }
};
} // namespace

// Follows one summary file through its life: not there, written, remembered, shown through each
// kind of editor setting, moved by "32targetdir" and finally cleared. The steps build on each
// other, since the file and the settings of one are still there in the next.
TEST_F(GenListFilesTest, TheWinCSummaryOpensInTheSourceEditorAsOneArgumentAndClearDeletesIt)
{
    // A source folder with blanks and quotes; "32targetdir" empty.
    const std::string strSource = BuildFolder() + "/Gen \"winc\" out";
    // The blanks and quotes matter further down: the path must reach the editor as one argument,
    // which a command line split at blanks or quotes would break.
    WriteBuildOption("WinCFunction", "sourcedir", strSource.c_str());
    WriteBuildOption("WinCFnc", "32targetdir", "");
    std::filesystem::create_directories(strSource);
    const std::string strSummary = strSource + "/" + ModelStem() + ".ryl";
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    char szPath[RY_MAX_PATH];
    // The result tells whether the file exists, while the path is filled in either way. With 0 as
    // the second argument the disk is looked at; with 1 the last answer is given again.
    EXPECT_EQ(pList->fGetWinCSummaryPath(szPath, 0), 0);
    EXPECT_EQ(std::string(szPath), strSummary);
    EXPECT_FALSE(Enabled(pList, kCmdGenViewWinCSummary));
    EXPECT_FALSE(Enabled(pList, kCmdGenClearWinCSummary));
    // The temporary stream is closed at the end of the statement, so the file is complete on disk
    // before the menu is asked.
    std::ofstream(strSummary) << "Build summary\n";
    EXPECT_TRUE(Enabled(pList, kCmdGenViewWinCSummary));
    EXPECT_TRUE(Enabled(pList, kCmdGenClearWinCSummary));
    // The remembered answer does not look at the disk.
    std::filesystem::remove(strSummary);
    // The Enabled calls above found the file, so 1 is still the remembered answer although the
    // file has just been removed.
    EXPECT_EQ(pList->fGetWinCSummaryPath(szPath, 1), 1);
    // Written again because the editor cases and the clear command below need an existing summary.
    std::ofstream(strSummary) << "Build summary\n";

    struct Case {
        const char* pszEditor; // null: none set
        // True when the summary must open through the desktop as a URL, false when the editor must
        // be started as a process.
        bool fDesktop;
    };
    const std::string strFake = m_dir.File("fake editor");
    // The case without a setting has to come first, since every later case stores one that stays.
    // None, "notepad" and an empty text all lead to the desktop; only the path of another editor
    // starts a process.
    for (const Case& c : {Case{nullptr, true}, Case{"notepad", true}, Case{"", true}, Case{strFake.c_str(), false}}) {
        SCOPED_TRACE(c.pszEditor ? c.pszEditor : "(none)");
        // Null leaves the setting unwritten, which is a different case from writing an empty text.
        if (c.pszEditor) SetDefault("Build", "Source Editor", c.pszEditor);
        ScriptedUi ui;
        if (c.fDesktop)
            ui.Url(strSummary.c_str());
        else
            ui.Process(strFake.c_str());
        Command(pList, kCmdGenViewWinCSummary);
        // Nothing pending means that the expected URL or process start really took place.
        EXPECT_EQ(ui.Pending(), 0);
        if (!c.fDesktop) {
            // The outer list holds the process starts and the inner one the arguments of a start:
            // one start with one argument, the whole path.
            EXPECT_EQ(ui.processArguments, (std::vector<std::vector<std::string>>{{strSummary}}));
        }
    }

    // With "32targetdir" set the summary lies there.
    const std::string strTarget = BuildFolder() + "/Target";
    WriteBuildOption("WinCFnc", "32targetdir", strTarget.c_str());
    // The answer is 0 because no summary was written into the target folder, yet the path already
    // names that folder.
    EXPECT_EQ(pList->fGetWinCSummaryPath(szPath, 0), 0);
    EXPECT_EQ(std::string(szPath), strTarget + "/" + ModelStem() + ".ryl");
    // Back to empty, so that the clear command below finds the summary in the source folder again.
    WriteBuildOption("WinCFnc", "32targetdir", "");

    // Clear deletes the file and greys both items.
    EXPECT_TRUE(Enabled(pList, kCmdGenClearWinCSummary));
    Command(pList, kCmdGenClearWinCSummary);
    EXPECT_FALSE(std::filesystem::exists(strSummary));
    EXPECT_FALSE(Enabled(pList, kCmdGenViewWinCSummary));
    EXPECT_FALSE(Enabled(pList, kCmdGenClearWinCSummary));
    // Deleting once more, with no file left, reports 0.
    EXPECT_EQ(pList->fDeleteWinCBuildLog(), 0);
    // A missing file: viewing does nothing.
    ScriptedUi ui;
    // Called directly because the menu item is grey by now. The empty log shows that neither the
    // desktop nor an editor was asked.
    EXPECT_EQ(pList->ViewWinCBuildSummary(), 0);
    EXPECT_TRUE(ui.log.empty());
    delete pList;
}

// Runs four locators through the same steps: no file yet, then a file at the expected path. Each
// takes its folder from other options and adds its own subfolder, name and extension.
TEST_F(GenListFilesTest, EachSummaryLiesWhereItsBuildOptionsSay)
{
    const std::string strGen = BuildFolder() + "/Gen";
    for (const char* pszSection : {"C#Function", "WinNTCFunction", "HPUXCFunction"})
        WriteBuildOption(pszSection, "sourcedir", strGen.c_str());
    // WinNTC now has both a source and a target folder, and the expected path lies in the target
    // folder.
    WriteBuildOption("WinNTCFnc", "targetdir", (BuildFolder() + "/NT").c_str());
    WriteBuildOption("JavaFnc", "sourcedir", (BuildFolder() + "/Java").c_str());
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    JnBuildOptions* pOptions = pList->pkGetBuildOptions();
    ASSERT_NE(pOptions, nullptr);
    struct Case {
        const char* pszName;
        // A pointer to a member function, so that one loop can call the four locators, which share
        // a signature.
        int (JnWinGenList::*pfnLocate)(char*, int);
        const char* pszImpl; // the implementation it needs, null for none
        std::string strPath;
    };
    const std::string strStem = ModelStem();
    // With a model stem "orders" the names are "Java/Bld/orders.java.log", "Gen/Src/orders.cs.log"
    // and "NT/orders.ryn". The HP-UX log alone has a fixed name, "Gen/build.log", without the
    // stem.
    const Case cases[] = {
        {"Java", &JnWinGenList::fGetJavaBuildLogPath, nullptr, BuildFolder() + "/Java/Bld/" + strStem + ".java.log"},
        {"C#", &JnWinGenList::fGetCSharpBuildLogPath, "C#", strGen + "/Src/" + strStem + ".cs.log"},
        {"WinNTC", &JnWinGenList::fGetWinNTCSummaryPath, "WinNTC", BuildFolder() + "/NT/" + strStem + ".ryn"},
        {"HP-UX", &JnWinGenList::fGetHPUXBuildLogPath, "HPUXC", strGen + "/build.log"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Filled with "x" so that an empty path afterwards proves that the locator cleared the
        // buffer and did not just leave it alone.
        char szPath[RY_MAX_PATH] = "x";
        const int fFound = (pList->*c.pfnLocate)(szPath, 0);
        // Two kinds of 0 are told apart here. When the build options lack the implementation the
        // path is empty as well; when only the file is missing the path is complete.
        if (c.pszImpl && !pOptions->FindImplObj(pk_TYPE_Function, c.pszImpl)) {
            EXPECT_EQ(fFound, 0);
            EXPECT_STREQ(szPath, "");
            continue;
        }
        EXPECT_EQ(fFound, 0);
        EXPECT_EQ(std::string(szPath), c.strPath);
        // An output stream creates no folders, so without this the log would not be written and
        // the second lookup would find nothing.
        std::filesystem::create_directories(std::filesystem::path(c.strPath).parent_path());
        std::ofstream(c.strPath) << "log\n";
        EXPECT_EQ((pList->*c.pfnLocate)(szPath, 0), 1);
    }
    delete pList;
}

namespace {
// A stored object of the type with the surrogate, as a model file brings it.
JnObj* Loaded(JnObjType* pType, const char* pszName, LONG sur)
{
    JnObjRecord record;
    record.SetTypeId(pType->iGetId());
    record.SetName(pszName);
    // The surrogate is set in the record so that the test knows it beforehand and can write it
    // into a log tag.
    record.surSetSurrogate(sur);
    record.SetStored(1);
    JnObj* pObj = ModelObjects::mdl()->LoadObj(pType, record);
    // A failed load is passed on as null, so the caller has to check the result before using it.
    if (pObj) pObj->Connect();
    return pObj;
}
} // namespace

// Scans one small log after another for the same panel and list, and compares the number of
// applied lines, the resulting status and whether the status triple is still the same one.
TEST_F(GenListFilesTest, TheHPUXLogTurnsTaggedResultLinesIntoListStatuses)
{
    // The tag "(S12 S_5 S<list>)": a panel (type 12) of surrogate -5 in the list.
    ASSERT_EQ(pk_TYPE_Panel->iGetId(), 12);
    JnObj* pPanel = Loaded(pk_TYPE_Panel, "Order Panel", -5);
    JnObj* pList = Obj("Release", pk_TYPE_List);
    ASSERT_NE(pPanel, nullptr);
    ASSERT_TRUE(pPanel->fIsStored());
    // A tag writes "-" as "_".
    auto Num = [](long long ll) {
        // Turns -5 into "_5" and leaves 12 as "12". Only the first character can be a minus sign.
        std::string str = std::to_string(ll);
        if (str[0] == '-') str[0] = '_';
        return str;
    };
    const std::string strList = Num(pList->surGetSurrogate());
    // A number 1000 below the list's own, used as the surrogate of a list the model does not have.
    const std::string strOther = Num(pList->surGetSurrogate() - 1000);
    // For a list with surrogate -17 the tag would read "(S12 S_5 S_17)": type, object, list.
    const std::string strTag = "(S12 S_5 S" + strList + ")";
    ASSERT_NE(pk_TYPE_Panel->pkGetListVerb(), nullptr);
    // Collects the stored status triples that hang below the panel's membership of the list. The
    // membership is looked up anew on each call, because the test never adds the panel to the list
    // itself; without a membership the result is empty.
    auto Marks = [&]() {
        std::vector<JnTriple*> marks;
        JnTriple* pMember = mdl()->fHasTriple(pList, pk_TYPE_Panel->pkGetListVerb(), pPanel);
        for (JnTriple* q = pMember ? pMember->pkGetTriples() : nullptr; q; q = q->pkNext())
            if (q->fIsStored() && q->pkGetVerb() == pk_VERB_TrpStatusSys) marks.push_back(q);
        return marks;
    };
    // Gives "" for no mark and also for more than one, so an expected "Built" proves that exactly
    // one mark exists. The stated return type matters: two plain character pointers would be
    // compared by EXPECT_EQ as addresses, not as text.
    auto Status = [&]() -> std::string {
        const auto marks = Marks();
        return marks.size() == 1 && marks[0]->pobjGetTarget() ? marks[0]->pobjGetTarget()->pszGetName() : "";
    };
    const std::string strLog = m_dir.File("build.log");
    // Each call replaces the log, so a case is judged by its own text alone. Binary mode keeps
    // carriage returns and random bytes as they are.
    auto Scan = [&](const std::string& strText) {
        std::ofstream(strLog, std::ios::binary) << strText;
        return JnWinGenList::iScanHPUXBuildLog(strLog.c_str());
    };
    // Needed for the cases below, since a scan applies nothing while this is off, as the end of
    // the test shows.
    mdl()->SetUpdateFromGenAndBuild(true);
    struct Case {
        const char* pszName;
        std::string strLog;
        // Counts the result lines that were applied, not the changes: building again gives 1
        // although the mark stays as it was.
        int nApplied;
        // The status after the scan. A case that applies nothing expects the status its
        // predecessor left.
        const char* pszStatus;
        bool fSameMark; // the status triple left as it was
    };
    // The order matters, as all cases work on one panel: the failure sets Failed_build, the
    // success turns it into Built, and the rest must keep Built until the abort. In the 32-bit
    // case 4294967291 is 2^32 - 5 and would become -5, the panel's surrogate, if it were cut to 32
    // bits; adding 4294967296 to the list's surrogate tries the same on the third number. Both
    // lines must be ignored, not matched to the panel.
    const Case cases[] = {
        {"no status yet", "ORDPNL compiled " + strTag + "\r\n", 0, "", true},
        {"a failure", "cc ORDPNL " + strTag + " failed\r\n", 1, "Failed_build", false},
        {"succ decides over error", "ORDPNL " + strTag + " succeeded with 2 errors\r\n", 1, "Built", false},
        {"built again keeps its mark", "ORDPNL " + strTag + " successful\n", 1, "Built", true},
        {"unknown objects",
         "(S12 S_6 S" + strList + ") failed\r\n(S12 S_5 S" + strOther + ") failed\r\n(S99 S_5 S" + strList +
             ") failed\n",
         0, "Built", true},
        {"a number past 32 bits",
         "(S12 S4294967291 S" + strList + ") failed\n(S12 S_5 S" + Num(pList->surGetSurrogate() + 4294967296LL) +
             ") failed\n",
         0, "Built", true},
        {"a missing separator", "(S12 S_5) failed\n(S12 S_5 S" + strList + " failed\n", 0, "Built", true},
        {"random bytes", "", 0, "Built", true},
        // Read in parts of at most 32752 characters: the tag and the result fall apart.
        {"a line of 40,000 characters", strTag + std::string(40000, 'S') + " failed\n", 0, "Built", true},
        {"an abort without a line end", "" + strTag + " aborted", 1, "Failed_build", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Taken before the scan. The later comparison is of triple pointers, so a mark replaced by
        // an equal new one would count as changed.
        const auto before = Marks();
        std::string strText = c.strLog;
        // An empty text marks the random case. The fixed seed gives the same 20,000 bytes on every
        // run, so a failure can be repeated.
        if (strText.empty()) {
            std::mt19937 random(98);
            strText.resize(20000);
            // Keeps the low eight bits, so zero bytes and line ends can occur in the text too.
            for (char& ch : strText) ch = static_cast<char>(random() & 0xff);
        }
        EXPECT_EQ(Scan(strText), c.nApplied);
        EXPECT_EQ(Status(), c.pszStatus);
        if (c.fSameMark) {
            EXPECT_EQ(Marks(), before);
        }
    }
    // With "Update status" off nothing changes.
    mdl()->SetUpdateFromGenAndBuild(false);
    // The abort left Failed_build, so a success line that was applied by mistake would show as
    // Built.
    EXPECT_EQ(Scan("ORDPNL " + strTag + " succeeded\n"), 0);
    EXPECT_EQ(Status(), "Failed_build");
    // Switched on again, so that the 0 for the missing log comes from the missing file and not
    // from the setting.
    mdl()->SetUpdateFromGenAndBuild(true);
    EXPECT_EQ(JnWinGenList::iScanHPUXBuildLog(m_dir.File("missing.log").c_str()), 0);
}

// Opening a list is all it takes to write the pair; the test reads both files back and compares
// them with the build file's path.
TEST_F(GenListFilesTest, EveryListWritesTheBuildFilePathIntoTheConfigurationFilePair)
{
    std::string strDocuments;
    ASSERT_TRUE(RyGetSpecialFolder(CSIDL_PERSONAL, strDocuments));
    const std::string strFolder = strDocuments + "/QZ/Tarn/" + RyGetProductVersionFolder();
    char szBuildFile[RY_MAX_PATH];
    const std::string strBuildFile = pszGetBuildFilePath(szBuildFile);
    // The second round opens a list when both files already exist, so rewriting them is covered as
    // well as creating them.
    for (int iList : {1, 2}) {
        SCOPED_TRACE(iList);
        JnWinGenList* pList = Open();
        ASSERT_NE(pList, nullptr);
        for (const char* pszFile : {"rymodelcfg.ini", "rymodelcfgd.ini"})
            EXPECT_EQ(ReadProfile(strFolder + "/" + pszFile, "ModelBuildFile", "NameAndLocation"), strBuildFile)
                << pszFile;
        delete pList;
    }
    // The environment stays as it was.
    const char* pszPath = std::getenv("PATH");
    // Copied into a string because the pointer from getenv may no longer be valid once the
    // environment has been changed. For the same reason PATH is fetched again after the refresh.
    const std::string strPathBefore = pszPath ? pszPath : "";
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    pList->RefreshEnvironment();
    pszPath = std::getenv("PATH");
    EXPECT_EQ(pszPath ? pszPath : "", strPathBefore);
    delete pList;
}

// Takes away both variables the documents folder is found by, writes the configuration files, and
// then looks for their top folder in the usual place.
TEST_F(GenListFilesTest, WithoutADocumentsFolderNothingIsWritten)
{
    std::string strDocuments;
    ASSERT_TRUE(RyGetSpecialFolder(CSIDL_PERSONAL, strDocuments));
    const std::string strSavedDocs = strDocuments;
    const char* pszHome = std::getenv("HOME");
    const std::string strSavedHome = pszHome ? pszHome : "";
    unsetenv("XDG_DOCUMENTS_DIR");
    unsetenv("HOME");
    std::string strNone;
    // Makes sure that the lookup really fails, since otherwise the test would show nothing. It
    // must not be an ASSERT: that would return before the variables are set again and leave later
    // tests in this process without HOME.
    EXPECT_FALSE(RyGetSpecialFolder(CSIDL_PERSONAL, strNone));
    // A static call, so the test needs no open list.
    JnWinGenList::WriteModelConfigFiles();
    setenv("XDG_DOCUMENTS_DIR", strSavedDocs.c_str(), 1);
    // HOME is set again only if it was there before; otherwise it stays unset.
    if (pszHome) setenv("HOME", strSavedHome.c_str(), 1);
    EXPECT_FALSE(std::filesystem::exists(strDocuments + "/QZ"));
}

// Compares the menu with one and with two objects selected, then runs each command that needs a
// single object and checks that it acts on the selected one.
TEST_F(GenListFilesTest, AddToListAndDependenciesActOnTheOneSelectedObject)
{
    JnObj* pFirst = Obj("Order Entry", pk_TYPE_Function);
    JnObj* pSecond = Obj("Order Report", pk_TYPE_Function);
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    // Searches the entries at the top of the tree by the object they stand for, and gives null
    // when there is none. The cast relies on the generation list's tree holding entries of that
    // type.
    auto EntryOf = [&](JnObj* pObj) -> JnBoxEntry* {
        for (JnBoxEntry* p : pList->rkGetTreeBox().rkGetTree())
            if (static_cast<JnGenTreeBoxEntry*>(p)->pobjGetRealObject() == pObj) return p;
        return nullptr;
    };
    // Replaces the selection by the entries of the given objects. An object without an entry is
    // skipped silently, which is why both entries are asserted before the first use.
    auto Select = [&](std::vector<JnObj*> objects) {
        JnContainer<JnBoxEntry> entries;
        for (JnObj* p : objects)
            if (JnBoxEntry* pEntry = EntryOf(p)) entries.AddToTail(pEntry);
        pList->DeselectAll();
        pList->rkGetTreeBox().SelectMulti(entries);
    };
    ASSERT_NE(EntryOf(pFirst), nullptr);
    ASSERT_NE(EntryOf(pSecond), nullptr);
    // Two selected: both off, Generate stays on.
    Select({pFirst, pSecond});
    EXPECT_FALSE(Enabled(pList, kCmdAddToList));
    EXPECT_FALSE(Enabled(pList, kCmdDependencies));
    EXPECT_TRUE(Enabled(pList, kCmdGenListGenerate));
    Select({pFirst});
    EXPECT_TRUE(Enabled(pList, kCmdAddToList));
    EXPECT_TRUE(Enabled(pList, kCmdDependencies));
    {
        ScriptedUi ui;
        // The dialog's script must be in place before the command runs, because the dialog is
        // answered while the command is still running. Cancel ends it without adding the object to
        // a list.
        ui.Dialog(kDlgAddToList, [](RyDialogDriver& d) {
            EXPECT_EQ(d.Count(kCtlAddToListObjects), 1);
            EXPECT_EQ(d.ItemText(kCtlAddToListObjects, 0), RyString("Order Entry"));
            d.Press(IDCANCEL);
        });
        Command(pList, kCmdAddToList);
        EXPECT_EQ(ui.Pending(), 0);
    }
    // Counts only open browsers: the frame's palettes include other kinds, which the cast sorts
    // out, and may include closed ones.
    auto Browsers = [&] {
        std::vector<RyDependencyBrowser*> browsers;
        for (JnWinPalette* p : frame().rkGetPaletteWins())
            if (auto* pDep = dynamic_cast<RyDependencyBrowser*>(p); pDep && !p->fIsClosed()) browsers.push_back(pDep);
        return browsers;
    };
    // With none open beforehand, the one browser found afterwards must come from the command.
    ASSERT_TRUE(Browsers().empty());
    Command(pList, kCmdDependencies);
    const auto browsers = Browsers();
    ASSERT_EQ(browsers.size(), 1u);
    JnContainer<JnBoxEntry>& roots = browsers[0]->rkGetBox().rkGetTree();
    ASSERT_EQ(roots.iGetLength(), 1);
    EXPECT_EQ(static_cast<RyDependencyTreeEntry*>(roots.PeekHead())->pkGetObject(), pFirst);
    // Closed only after the last use of the roots, which are a reference into this browser.
    browsers[0]->ClosePalette();
    // Information shows the object's information dialog.
    EXPECT_TRUE(Enabled(pList, kCmdObjectInformation));
    EXPECT_TRUE(Enabled(pList, kCmdInheritancePath));
    {
        ScriptedUi ui;
        ui.Dialog(kDlgInformation, [](RyDialogDriver& d) { d.Press(IDOK); });
        Command(pList, kCmdObjectInformation);
        EXPECT_EQ(ui.Pending(), 0);
    }
    // Inheritance Path opens an object browser on the object's path.
    auto PathWindows = [] {
        int n = 0;
        for (QWidget* p : QApplication::allWidgets())
            if (p->isVisible() && p->windowTitle() == "Inheritance Path") ++n;
        return n;
    };
    // Compared with the count afterwards, so path windows that are already open do no harm.
    const int nPaths = PathWindows();
    Command(pList, kCmdInheritancePath);
    EXPECT_EQ(PathWindows(), nPaths + 1);
    Select({pFirst, pSecond});
    EXPECT_FALSE(Enabled(pList, kCmdObjectInformation));
    EXPECT_FALSE(Enabled(pList, kCmdInheritancePath));
    delete pList;
}

namespace {
// The entry of the object at the top of the list, selected alone.
JnGenTreeBoxEntry* SelectTop(JnWinGenList* pList, JnObj* pObj)
{
    JnGenTreeBoxEntry* pFound = nullptr;
    for (JnBoxEntry* p : pList->rkGetTreeBox().rkGetTree())
        if (auto* pEntry = static_cast<JnGenTreeBoxEntry*>(p); pEntry->pobjGetRealObject() == pObj) pFound = pEntry;
    // Null tells the caller that the object has no entry at the top; the callers assert the result
    // before using it.
    if (!pFound) return nullptr;
    JnContainer<JnBoxEntry> one;
    one.AddToTail(pFound);
    pList->DeselectAll();
    // Makes the entry the current one. The selection is then cleared again and set from the
    // container, so that this entry alone ends up selected.
    pList->rkGetTreeBox().SetCurrentSelected(pFound);
    pList->DeselectAll();
    pList->rkGetTreeBox().SelectMulti(one);
    return pFound;
}

// Selects the list box's items that end with one of the texts.
void SelectItems(RyDialogDriver& d, std::vector<std::string> ends)
{
    // The assertion leaves only this helper; the dialog script that called it goes on and still
    // presses its button.
    auto* pList = d.Widget() ? d.Widget()->findChild<QListWidget*>() : nullptr;
    ASSERT_TRUE(pList);
    pList->clearSelection();
    // Compares the end of each item, so "ORDSUM.c" picks a path ending in that name but not
    // "ORDSUM.rc". The length is checked first, because subtracting a longer text from a shorter
    // one would wrap around and make compare throw.
    for (int i = 0; i < pList->count(); ++i)
        for (const std::string& str : ends)
            if (pList->item(i)->text().toStdString().size() >= str.size() &&
                pList->item(i)->text().toStdString().compare(pList->item(i)->text().size() - str.size(), str.size(),
                                                             str) == 0)
                pList->item(i)->setSelected(true);
}
} // namespace

// Takes View Source from collecting the files through the choice in the dialog to the opened
// editor, first without an editor setting, then with one, and at last for a function whose listing
// cannot be fetched.
TEST_F(GenListFilesTest, ViewSourceOffersTheEntrysFilesAndStartsTheEditorOnceWithEachChosenFile)
{
    const std::string strSource = BuildFolder() + "/winc src";
    const std::string strTarget = BuildFolder() + "/winc out";
    WriteBuildOption("WinCFunction", "sourcedir", strSource.c_str());
    WriteBuildOption("WinCFnc", "32targetdir", strTarget.c_str());
    WriteBuildOption("HPUXCFunction", "sourcedir", (BuildFolder() + "/hpux").c_str());
    std::filesystem::create_directories(strSource);
    std::filesystem::create_directories(strTarget + "/Release");
    std::filesystem::create_directories(BuildFolder() + "/hpux");
    // Creates a function with its language and file name. The triples are made between SetLoading
    // and ClearLoading, and the two calls must stay paired so that the model is not left in its
    // loading state.
    auto Function = [&](const char* pszName, const char* pszLanguage, const char* pszFile) {
        JnObj* p = Obj(pszName, pk_TYPE_Function);
        mdl()->SetLoading();
        mdl()->NewTriple(p, pk_VERB_FncLanguageSys->Alias(), Obj(pszLanguage, pk_TYPE_System), nullptr, 1, 1);
        mdl()->NewTriple(p, pk_VERB_FncFileNme->Alias(), Obj(pszFile, pk_TYPE_Name), nullptr, 1, 1);
        mdl()->ClearLoading();
        return p;
    };
    JnObj* pSummary = Function("Order Summary", "WinC", "ORDSUM");
    JnObj* pHost = Function("Host Report", "HPUXC", "HOSTRPT");
    // Four of the five files belong to ORDSUM: three in the source folder and the listing below
    // the target's "Release". The fifth belongs to the host function.
    for (const std::string& str : {strSource + "/ORDSUM.c", strSource + "/ORDSUM.h", strSource + "/ORDSUM.rc",
                                   strTarget + "/Release/ORDSUM.lst", BuildFolder() + "/hpux/HOSTRPT.c"})
        std::ofstream(str) << "text\n";
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    JnGenTreeBoxEntry* pEntry = SelectTop(pList, pSummary);
    ASSERT_TRUE(pEntry);
    JnContainer<RyString> files;
    EXPECT_EQ(pList->iCollectSourceFiles(pEntry, files), 4);
    // Emptied because the same container collects the host function's files later.
    files.FlushData();
    EXPECT_TRUE(Enabled(pList, kCmdGenViewSource));

    // No settings: each chosen file opens through the desktop.
    {
        ScriptedUi ui;
        ui.Dialog(kDlgSourceFiles, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Count(kCtlSourceFilesList), 4);
            SelectItems(d, {"ORDSUM.h"});
            d.Press(IDOK);
        });
        ui.Url("ORDSUM.h");
        Command(pList, kCmdGenViewSource);
        EXPECT_EQ(ui.Pending(), 0);
    }
    // An editor: one start, each chosen file one argument; Cancel opens nothing.
    const std::string strFake = m_dir.File("fake editor");
    SetDefault("Build", "Source Editor", strFake.c_str());
    {
        ScriptedUi ui;
        ui.Dialog(kDlgSourceFiles, [&](RyDialogDriver& d) {
            SelectItems(d, {"ORDSUM.c", "ORDSUM.rc"});
            d.Press(IDOK);
        });
        // The script covers two commands: the first dialog chooses two files and leads to one
        // process start, and the second is cancelled and must lead to none.
        ui.Process(strFake.c_str());
        ui.Dialog(kDlgSourceFiles, [&](RyDialogDriver& d) { d.Press(IDCANCEL); });
        Command(pList, kCmdGenViewSource);
        Command(pList, kCmdGenViewSource);
        EXPECT_EQ(ui.Pending(), 0);
        // Fatal on a mismatch, since the next check reads the first element.
        ASSERT_EQ(ui.processArguments.size(), 1u);
        EXPECT_EQ(ui.processArguments[0],
                  (std::vector<std::string>{strSource + "/ORDSUM.c", strSource + "/ORDSUM.rc"}));
    }
    // The HP-UX function offers its listing, which no host conversation can fetch.
    pEntry = SelectTop(pList, pHost);
    ASSERT_TRUE(pEntry);
    // Two although only the source file was written: the listing is offered without being there.
    EXPECT_EQ(pList->iCollectSourceFiles(pEntry, files), 2);
    files.FlushData();
    {
        ScriptedUi ui;
        ui.Dialog(kDlgSourceFiles, [&](RyDialogDriver& d) {
            SelectItems(d, {"HOSTRPT.lst"});
            d.Press(IDOK);
        });
        Command(pList, kCmdGenViewSource);
        EXPECT_EQ(ui.Pending(), 0);
        // No process starts although an editor is still set, because the chosen listing could not
        // be had.
        EXPECT_TRUE(ui.processArguments.empty());
    }
    // The HTML editor is also the one of ".wml" and ".xml"; another extension sets only its own.
    {
        ScriptedUi ui;
        // The two file dialogs are answered in this order, so the HTML editor must be selected
        // first.
        ui.File("/opt/html editor");
        ui.File("/opt/c editor");
        Command(pList, kCmdGenSelectHtmlEditor);
        pList->SelectExtensionEditor(".c");
        EXPECT_EQ(ui.Pending(), 0);
    }
    char szEditor[RY_MAX_PATH];
    for (const char* psz : {".htm", ".wml", ".xml"})
        EXPECT_EQ(std::string(GetDefault("Source Editor", psz, "", szEditor)), "/opt/html editor") << psz;
    EXPECT_EQ(std::string(GetDefault("Source Editor", ".c", "", szEditor)), "/opt/c editor");
    EXPECT_EQ(std::string(GetDefault("Source Editor", ".h", "", szEditor)), "");
    // The settings are emptied again so that they do not outlast this test's checks.
    for (const char* psz : {".htm", ".wml", ".xml", ".c"}) SetDefault("Source Editor", psz, "");
    SetDefault("Build", "Source Editor", "");
}

// Compares the collected paths exactly, for a Java and a C# function, with other files of the same
// base name lying beside the expected ones.
TEST_F(GenListFilesTest, ViewSourceOfJavaAndCSharpOffersOnlyTheirWebConfigurationAndMakeFiles)
{
    const std::string strWeb = BuildFolder() + "/web";
    const std::string strJava = BuildFolder() + "/java";
    const std::string strSharp = BuildFolder() + "/sharp";
    WriteBuildOption("WebSourceHTM", "sourcedir", strWeb.c_str());
    WriteBuildOption("JavaFunction", "sourcedir", strJava.c_str());
    WriteBuildOption("JavaFunction", "Javaobj", "1");
    // Set here because the fixture's SetUp writes a source extension for four other sections, not
    // for this one.
    WriteBuildOption("JavaFunction", "sourceext", "java");
    WriteBuildOption("C#Function", "sourcedir", strSharp.c_str());
    WriteBuildOption("C#Fnc", "32targetdir", strSharp.c_str());
    for (const std::string& str : {strWeb, strJava + "/Src", strSharp + "/Src", strSharp + "/Bld/Release"})
        std::filesystem::create_directories(str);
    auto Function = [&](const char* pszName, const char* pszLanguage, const char* pszFile) {
        JnObj* p = Obj(pszName, pk_TYPE_Function);
        mdl()->SetLoading();
        mdl()->NewTriple(p, pk_VERB_FncLanguageSys->Alias(), Obj(pszLanguage, pk_TYPE_System), nullptr, 1, 1);
        mdl()->NewTriple(p, pk_VERB_FncFileNme->Alias(), Obj(pszFile, pk_TYPE_Name), nullptr, 1, 1);
        mdl()->ClearLoading();
        return p;
    };
    // Both functions must exist before the source folders are made, since the folder is derived
    // from the function's package.
    JnObj* pStock = Function("Check Stock", "Java", "CHK");
    JnObj* pQuote = Function("Quote Order", "C#", "QUO");
    // The generators' package folders below "Src".
    auto PackageFolder = [](JnObj* pFunction) {
        // A package "Orders.Client" gives "/Src/Orders/Client", and an empty one gives just
        // "/Src".
        std::string str = pszGetFunctionPackage(pFunction);
        for (char& c : str)
            if (c == '.') c = '/';
        return str.empty() ? std::string("/Src") : "/Src/" + str;
    };
    const std::string strJavaSrc = strJava + PackageFolder(pStock);
    const std::string strSharpSrc = strSharp + PackageFolder(pQuote);
    std::filesystem::create_directories(strJavaSrc);
    std::filesystem::create_directories(strSharpSrc);
    // Beside the make's files, a header and a listing that are not the make's.
    for (const std::string& str : {strWeb + "/CHK.htm", strJavaSrc + "/CHK_RyFnc.java", strJavaSrc + "/CHK_RyIn.java",
                                   strJavaSrc + "/CHK.h", strWeb + "/QUO.htm", strSharp + "/Bld/Release/QUO.exe.config",
                                   strSharpSrc + "/QUO_RyFnc.cs", strSharpSrc + "/QUO.h"})
        std::ofstream(str) << "text\n";
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    struct Case {
        JnObj* pObj;
        std::vector<std::string> expected;
    };
    for (const Case& c :
         {Case{pStock, {strWeb + "/CHK.htm", strJavaSrc + "/CHK_RyIn.java", strJavaSrc + "/CHK_RyFnc.java"}},
          Case{pQuote,
               {strWeb + "/QUO.htm", strSharp + "/Bld/Release/QUO.exe.config", strSharpSrc + "/QUO_RyFnc.cs"}}}) {
        JnGenTreeBoxEntry* pEntry = SelectTop(pList, c.pObj);
        ASSERT_TRUE(pEntry) << c.pObj->pszGetName();
        JnContainer<RyString> files;
        pList->iCollectSourceFiles(pEntry, files);
        std::vector<std::string> got;
        // The texts are copied before the container is emptied, because the comparison comes after
        // that.
        for (RyString* p : files) got.push_back(p->str());
        files.FlushData();
        // Compares whole vectors, so the order counts too: the web page first, then the
        // configuration or input class, then the function's source. The ".h" files were written
        // but must not appear.
        EXPECT_EQ(got, c.expected) << c.pObj->pszGetName();
    }
}
