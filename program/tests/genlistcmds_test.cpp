// The generate-and-build list's object commands and menu states on a model made for each
// test: what each command opened or did, the states a selection gives, the items that stay
// greyed, Disconnect, the options commands' start pages and commands
// on an entry whose object another window deleted.
#include "program/tests/programfixture.h"

#include "program/expand/expand/jnwinobjprp.h"
#include "program/genui/genentry.h"
#include "program/genui/genlst.h"
#include "program/main/browser/rydependencybrowser.h"
#include "program/main/dialogs/objectdetailspropertysheet.h"
#include "program/main/jnnarrative.h"
#include "program/main/jnwinmdi.h"
#include "program/main/tredit/jntripleeditor.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryutil/rydefault.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnhelpview.h"
#include "winbase/error/errstore.h"
#include "resources/ids/ui/bldopts.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/genlist.h"
#include "resources/ids/ui/lists.h"
#include "resources/ids/ui/modeleditor.h"
#include "resources/ids/ui/toolbars.h"

#include "platform/ryutil/ryprogdir.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"

#include <QApplication>
#include <QProcess>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {
// Records the help pages asked for.
struct RecordingHelp : JnHelpViewer {
    // Both entry points append here in call order, so contexts[0] is the first page asked for,
    // whichever of the two was called.
    std::vector<unsigned long> contexts;
    int HtmlHelp(const char*, unsigned, unsigned long dwData) override
    {
        contexts.push_back(dwData);
        return 1;
    }
    int WinHelp(const char*, unsigned, unsigned long dwData) override
    {
        contexts.push_back(dwData);
        return 1;
    }
};

// The fixture fills the model in SetUp but opens no list: a test may still change the model or the
// defaults before it calls Open(). A test then finds an entry with Entry(), marks it with
// Select(), reads the menu with Enabled() and acts with Command().
class GenListCommandsTest : public OpenedProgramTest, public ModelObjects {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function. Without this check
        // the lines below would go on to build objects in a program that did not open.
        if (HasFatalFailure()) return;
        AllowEdits();
        // Both defaults are written before a list is opened, so each test starts from the same
        // stored values.
        SetDefault("Build", "Filter", 0);
        SetDefault("Build", "ShowModSinceGen", 0);
        m_pReport = Function("Order Report");
        m_pLetter = Function("Order Letter");
        // "Rush Order" inherits the view "Order Lines" of "Base Order": its entry there is a
        // query object.
        m_pBase = Obj("Base Order");
        m_pRush = Obj("Rush Order");
        m_pLines = Obj("Order Lines", pk_TYPE_View, m_pBase);
        Trp(m_pBase, pk_VERB_EntViewVw, m_pLines);
        // No view is made in Rush Order's own scope. The Make Real test needs that, as it later
        // looks for an "Order Lines" scoped to Rush Order.
        Trp(m_pRush, pk_VERB_EntIsEnt, m_pBase);
    }
    // Makes a function with a language triple to the system object "WinC". SetLoading and
    // ClearLoading enclose just the NewTriple call and must stay paired, or the model would still
    // be in its loading state when the test starts.
    static JnObj* Function(const char* pszName)
    {
        JnObj* p = Obj(pszName, pk_TYPE_Function);
        mdl()->SetLoading();
        mdl()->NewTriple(p, pk_VERB_FncLanguageSys->Alias(), Obj("WinC", pk_TYPE_System), nullptr, 1, 1);
        mdl()->ClearLoading();
        return p;
    }
    JnWinGenList* Open()
    {
        // A function that returns a value cannot use ASSERT_NE, which returns void. A failed open
        // is therefore only recorded here, and each test has to stop itself with its own ASSERT_NE
        // on the result.
        JnWinGenList* pList = pkOpenGenList();
        EXPECT_NE(pList, nullptr);
        return pList;
    }
    // The entry of the object at the top.
    static JnGenTreeBoxEntry* Entry(JnWinGenList* pList, JnObj* pObj)
    {
        // Walks the top level only and does not descend, so an inherited entry under another
        // object is not found. The result is null when the object has no entry there. The pointer
        // is good only until the list reloads; look the entry up again afterwards.
        for (JnBoxEntry* p : pList->rkGetTreeBox().rkGetTree())
            if (auto* pEntry = static_cast<JnGenTreeBoxEntry*>(p); pEntry->pobjGetRealObject() == pObj) return pEntry;
        return nullptr;
    }
    // Leaves exactly the given entries selected, with the first one made current. Null entries are
    // skipped, and an empty vector clears the selection.
    static void Select(JnWinGenList* pList, std::vector<JnGenTreeBoxEntry*> entries)
    {
        JnContainer<JnBoxEntry> selected;
        for (JnGenTreeBoxEntry* p : entries)
            if (p) selected.AddToTail(p);
        pList->DeselectAll();
        if (!entries.empty() && entries[0]) pList->rkGetTreeBox().SetCurrentSelected(entries[0]);
        // Drops whatever SetCurrentSelected selected, so that the final selection comes from the
        // container alone.
        pList->DeselectAll();
        pList->rkGetTreeBox().SelectMulti(selected);
    }
    // The states are worked out when the menu opens. The init event is therefore dispatched first;
    // without it the answer would be the states of an earlier selection. A list with no menu
    // answers false.
    static bool Enabled(JnWinGenList* pList, int iId)
    {
        MenuInitEvt init(pList->GetMenu());
        pList->Dispatch(init);
        return pList->GetMenu() && pList->GetMenu()->isEnabled(iId);
    }
    // Goes straight to the handler without asking whether the item is greyed. The Disconnect test
    // relies on this: it sends 33305, which the menu shows greyed.
    static void Command(JnWinGenList* pList, int iId)
    {
        MenuCommandEvt evt(iId, 0);
        pList->MenuCommand(evt);
    }
    // Collects the open child windows of class T in the frame's order. A closed window can still
    // be in the frame's list, hence the fIsClosed test. Palettes are held in a separate list and
    // are not found here.
    template <class T> std::vector<T*> Windows()
    {
        std::vector<T*> found;
        for (JnWinMDIChild* p : frame().rkGetChildWindows())
            if (auto* pWin = dynamic_cast<T*>(p); pWin && !p->fIsClosed()) found.push_back(pWin);
        return found;
    }
    // Reads the whole error store from its first message. The caller owns each message handed out
    // and deletes it, but the end-of-file marker is not a message and must not be deleted. The
    // count covers everything logged so far, so tests compare a count from before with one from
    // after.
    int LoggedCount()
    {
        int n = 0;
        RyErrStore* pStore = m_pApp->pkErrStore;
        for (RyErrMessage* p = pStore->GetFirst(); p && p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
            ++n;
            delete p;
        }
        pStore->EndIO();
        return n;
    }

    // These are set in SetUp and stay null if the program did not open. The fixture never deletes
    // them.
    JnObj* m_pBase = nullptr;
    JnObj* m_pRush = nullptr;
    JnObj* m_pLines = nullptr;
    JnObj* m_pReport = nullptr;
    JnObj* m_pLetter = nullptr;
};
} // namespace

TEST_F(GenListCommandsTest, EachObjectCommandOpensItsWindowOnTheCurrentObject)
{
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    ASSERT_NE(Entry(pList, m_pReport), nullptr);
    RecordingHelp help;
    JnHelpViewer* pOldHelp = pk_APP->pkHelpViewer;
    // The recorder lives on this test's stack, so the old viewer must be put back before the test
    // returns. That is why the body below uses no ASSERT of its own: those in the lambdas leave
    // only the lambda, and the loop still reaches the restoring line.
    pk_APP->pkHelpViewer = &help;
    struct Case {
        const char* pszName;
        int iCommand;
        std::function<void(ScriptedUi&)> fnScript; // the dialogs it shows
        std::function<void()> fnCheck;             // what it opened
    };
    // Counts visible widgets by title, for a window that is recognised by its caption and not by
    // its class.
    auto Titled = [](const char* pszTitle) {
        int n = 0;
        for (QWidget* p : QApplication::allWidgets())
            if (p->isVisible() && p->windowTitle() == pszTitle) ++n;
        return n;
    };
    // Taken before any command runs, so the row can ask for exactly one more window than there
    // was.
    const int nPaths = Titled("Inheritance Path");
    // The rows run in order on one list, and apart from the dependency browser the test closes no
    // window between them. A new row that opens a second narrative or property window would break
    // the checks for exactly one.
    const Case cases[] = {
        {"Inspect",
         kCmdInspect,
         {},
         [&] {
             // The object has to be the source of some row's triple in some open editor. A row may
             // have no triple, so null is skipped.
             auto editors = Windows<JnTripleEditor>();
             ASSERT_FALSE(editors.empty());
             std::vector<JnObj*> sources;
             for (JnTripleEditor* pEditor : editors)
                 for (int i = 0; i < pEditor->iGetRowCount(); ++i)
                     if (JnTriple* pTriple = pEditor->pkGetRowTriple(i)) sources.push_back(pTriple->pobjGetSource());
             EXPECT_NE(std::find(sources.begin(), sources.end(), m_pReport), sources.end());
         }},
        {"Details",
         kCmdDetails,
         [&](ScriptedUi& ui) {
             // The caption is computed from the object, so the script matches only a details sheet
             // opened on Order Report. The row needs no check of its own: the Pending test after
             // the command shows whether the sheet came up.
             ui.DialogCaption(ObjectDetailsCaption(m_pReport).c_str(), [](RyDialogDriver& d) { d.Press(IDCANCEL); });
         },
         {}},
        {"Narrative",
         kCmdNarrative,
         {},
         [&] {
             auto narratives = Windows<JnNarrative>();
             ASSERT_EQ(narratives.size(), 1u);
             EXPECT_EQ(narratives[0]->pkGetObject(), m_pReport);
         }},
        {"Information",
         kCmdObjectInformation,
         [](ScriptedUi& ui) { ui.Dialog(kDlgInformation, [](RyDialogDriver& d) { d.Press(IDOK); }); },
         {}},
        {"Object Properties",
         kCmdObjectPropertiesEditor,
         {},
         [&] {
             auto windows = Windows<JnWinObjPrp>();
             ASSERT_EQ(windows.size(), 1u);
             EXPECT_EQ(windows[0]->pkGetObject(), m_pReport);
         }},
        {"Inheritance Path", kCmdInheritancePath, {}, [&] { EXPECT_EQ(Titled("Inheritance Path"), nPaths + 1); }},
        {"Dependencies",
         kCmdDependencies,
         {},
         [&] {
             // The browser is a palette, so it is looked for in the frame's palette list and not
             // through Windows().
             std::vector<RyDependencyBrowser*> browsers;
             for (JnWinPalette* p : frame().rkGetPaletteWins())
                 if (auto* pDep = dynamic_cast<RyDependencyBrowser*>(p); pDep && !p->fIsClosed())
                     browsers.push_back(pDep);
             ASSERT_EQ(browsers.size(), 1u);
             JnContainer<JnBoxEntry>& roots = browsers[0]->rkGetBox().rkGetTree();
             ASSERT_EQ(roots.iGetLength(), 1);
             EXPECT_EQ(static_cast<RyDependencyTreeEntry*>(roots.PeekHead())->pkGetObject(), m_pReport);
             browsers[0]->ClosePalette();
         }},
        {"Add to List",
         kCmdAddToList,
         [](ScriptedUi& ui) {
             ui.Dialog(kDlgAddToList, [](RyDialogDriver& d) {
                 // Row 0 of the dialog's list must be the selected object, which shows that the
                 // command passed the selection on. Cancel then leaves without adding it.
                 EXPECT_EQ(d.ItemText(kCtlAddToListObjects, 0), RyString("Order Report"));
                 d.Press(IDCANCEL);
             });
         },
         {}},
        {"Model editor",
         JnWinGenList::kCmdModelEditorOnObject,
         {},
         [&] {
             int fShown = 0;
             for (JnTripleEditor* pEditor : Windows<JnTripleEditor>())
                 for (int i = 0; i < pEditor->iGetRowCount(); ++i)
                     if (JnTriple* pTriple = pEditor->pkGetRowTriple(i);
                         pTriple && pTriple->pobjGetSource() == m_pReport)
                         fShown = 1;
             EXPECT_TRUE(fShown);
         }},
        {"Object Help",
         kCmdObjectHelp,
         {},
         [&] {
             ASSERT_FALSE(help.contexts.empty());
             // The help context of an object is its surrogate number.
             EXPECT_EQ(help.contexts[0], static_cast<unsigned long>(m_pReport->surGetSurrogate()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Selected afresh for each row, so that no row depends on what the command before it did
        // to the selection.
        Select(pList, {Entry(pList, m_pReport)});
        // The model editor and Object Help commands are let through whatever their menu state; for
        // these two only the effect is tested.
        EXPECT_TRUE(Enabled(pList, c.iCommand) || c.iCommand == JnWinGenList::kCmdModelEditorOnObject ||
                    c.iCommand == kCmdObjectHelp);
        ScriptedUi ui;
        // Either function may be empty, and calling an empty std::function throws, so both are
        // tested first.
        if (c.fnScript) c.fnScript(ui);
        Command(pList, c.iCommand);
        // Zero means that every dialog scripted for the row was shown.
        EXPECT_EQ(ui.Pending(), 0);
        if (c.fnCheck) c.fnCheck();
    }
    pk_APP->pkHelpViewer = pOldHelp;
}

TEST_F(GenListCommandsTest, MakeRealMakesTheInheritedEntryRealAndOnlyAQueryEntryOffersIt)
{
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    JnGenTreeBoxEntry* pRush = Entry(pList, m_pRush);
    ASSERT_NE(pRush, nullptr);
    // The branch has to be expanded before its next level is read, since the children are loaded
    // at that point.
    pList->rkGetTreeBox().ExpandBranch(pRush);
    JnGenTreeBoxEntry* pInherited = nullptr;
    for (JnBoxEntry* p : pRush->rkGetNextLevel())
        if (auto* pEntry = static_cast<JnGenTreeBoxEntry*>(p); pEntry->fIsQueryOnly()) pInherited = pEntry;
    ASSERT_NE(pInherited, nullptr);
    // Order Report is a stored object of its own, so there is nothing to make real.
    Select(pList, {Entry(pList, m_pReport)});
    EXPECT_FALSE(Enabled(pList, kCmdGenMakeReal));
    // A query entry: Make Real and Details, but none of the commands of a model object.
    Select(pList, {pInherited});
    EXPECT_TRUE(Enabled(pList, kCmdGenMakeReal));
    EXPECT_TRUE(Enabled(pList, kCmdDetails));
    EXPECT_FALSE(Enabled(pList, kCmdInspect));
    EXPECT_FALSE(Enabled(pList, kCmdObjectInformation));
    Command(pList, kCmdGenMakeReal);
    // The list shows the entry again, now of a real object of Rush Order's.
    pList->ReloadIfStale();
    // The reload may have replaced the entries, so pRush is looked up and expanded again, and
    // pInherited is not used any more.
    pRush = Entry(pList, m_pRush);
    ASSERT_NE(pRush, nullptr);
    pList->rkGetTreeBox().ExpandBranch(pRush);
    JnGenTreeBoxEntry* pReal = nullptr;
    // The name alone would not do, because Base Order's view is also called "Order Lines". The
    // scope tells them apart: the new object belongs to Rush Order, the inherited one to Base
    // Order.
    for (JnBoxEntry* p : pRush->rkGetNextLevel())
        if (JnObj* pObj = static_cast<JnGenTreeBoxEntry*>(p)->pobjGetObject();
            pObj && pObj->pobjGetScope() == m_pRush && std::string(pObj->pszGetName()) == "Order Lines")
            pReal = static_cast<JnGenTreeBoxEntry*>(p);
    ASSERT_NE(pReal, nullptr);
    EXPECT_TRUE(pReal->pobjGetObject()->fIsStored());
    Select(pList, {pReal});
    EXPECT_FALSE(Enabled(pList, kCmdGenMakeReal));
    EXPECT_TRUE(Enabled(pList, kCmdInspect));
}

TEST_F(GenListCommandsTest, TheSelectionDecidesTheStatesAndTheUnbuiltRowsStayGreyed)
{
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    JnGenTreeBoxEntry* pReport = Entry(pList, m_pReport);
    JnGenTreeBoxEntry* pLetter = Entry(pList, m_pLetter);
    ASSERT_TRUE(pReport && pLetter);
    // These need exactly one selected object: enabled for "one", greyed for "two" and for "none".
    const int kObjectCommands[] = {
        kCmdDetails,         kCmdEditor,    kCmdNarrative,         kCmdObjectPropertiesEditor,
        kCmdInheritancePath, kCmdAddToList, kCmdObjectInformation, kCmdDependencies};
    const int kGreyed[] = {kCmdGenDebugger, 33305, 33307};
    struct Case {
        const char* pszName;
        std::vector<JnGenTreeBoxEntry*> selection;
        bool fObjectCommands;
    };
    for (const Case& c :
         {Case{"one", {pReport}, true}, Case{"two", {pReport, pLetter}, false}, Case{"none", {}, false}}) {
        SCOPED_TRACE(c.pszName);
        Select(pList, c.selection);
        for (int iId : kObjectCommands) EXPECT_EQ(Enabled(pList, iId), c.fObjectCommands) << iId;
        // Generate and Inspect take any number of objects but at least one, so they are enabled
        // for "one" and "two" and greyed for "none".
        EXPECT_EQ(Enabled(pList, kCmdGenListGenerate), !c.selection.empty());
        EXPECT_EQ(Enabled(pList, kCmdInspect), !c.selection.empty());
        for (int iId : kGreyed) EXPECT_FALSE(Enabled(pList, iId)) << iId;
        for (int iId : {33114, 33290}) EXPECT_TRUE(Enabled(pList, iId)) << iId << " connects its system first";
        // Only an EJB connector package packages; the functions have no generated source yet.
        EXPECT_FALSE(Enabled(pList, 33497));
        EXPECT_FALSE(Enabled(pList, kCmdGenViewSource));
        for (int iId : {kCmdGenSelectSourceEditor, kCmdGenSelectHtmlEditor}) EXPECT_TRUE(Enabled(pList, iId)) << iId;
        // The message file and field values file commands are the model's, not the selection's.
        for (int iId : {kCmdGenMessageFileGenerate, kCmdGenMessageFileBuild, kCmdGenMessageFileGenBuild,
                        kCmdGenValuesFileGenerate, kCmdGenValuesFileBuild, kCmdGenValuesFileGenBuild})
            EXPECT_TRUE(Enabled(pList, iId)) << iId;
    }
    // The pop-up menu takes the same states.
    Select(pList, {pReport, pLetter});
    ScriptedUi ui;
    // The script must be in place before DoPopUp, which shows the menu and so runs these checks.
    // With two objects selected they match the "two" case above.
    ui.PopupMenu(0, [&](Menu& menu) {
        EXPECT_TRUE(menu.isEnabled(kCmdGenListGenerate));
        EXPECT_TRUE(menu.isEnabled(kCmdInspect));
        for (int iId : kObjectCommands) EXPECT_FALSE(menu.isEnabled(iId)) << iId;
        EXPECT_FALSE(menu.isEnabled(kCmdGenMakeReal));
        EXPECT_FALSE(menu.isEnabled(kCmdGenDebugger));
    });
    pList->DoPopUp(Point(5, 5));
    EXPECT_EQ(ui.Pending(), 0);
    // Inspect takes every selected object to the model editor.
    Command(pList, kCmdInspect);
    std::vector<JnObj*> sources;
    for (JnTripleEditor* pEditor : Windows<JnTripleEditor>())
        for (int i = 0; i < pEditor->iGetRowCount(); ++i)
            if (JnTriple* pTriple = pEditor->pkGetRowTriple(i)) sources.push_back(pTriple->pobjGetSource());
    for (JnObj* p : {m_pReport, m_pLetter}) EXPECT_NE(std::find(sources.begin(), sources.end(), p), sources.end());
}

TEST_F(GenListCommandsTest, ChoosingTheStatusFilterAlreadySetDoesNotReload)
{
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    // The address of the first entry serves as the mark of a reload: if the tree was not rebuilt,
    // the same entry is still at the head.
    JnBoxEntry* pFirst = pList->rkGetTreeBox().rkGetTree().PeekHead();
    ASSERT_NE(pFirst, nullptr);
    Command(pList, kCmdGenStatusAll);
    EXPECT_EQ(pList->rkGetTreeBox().rkGetTree().PeekHead(), pFirst);
    Command(pList, kCmdGenStatusModified);
    EXPECT_STREQ(pList->pszGetStatusFilter(), "Modified");
    // This one does change the filter, from Modified back to all, so the head is fetched again
    // below before the repeated command is tested against it.
    Command(pList, kCmdGenStatusAll);
    pFirst = pList->rkGetTreeBox().rkGetTree().PeekHead();
    ASSERT_NE(pFirst, nullptr);
    Command(pList, kCmdGenStatusAll);
    EXPECT_EQ(pList->rkGetTreeBox().rkGetTree().PeekHead(), pFirst);
}

TEST_F(GenListCommandsTest, DisconnectLogsOnlyForAConversationThatExists)
{
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    // Java has no default system: no conversation, nothing logged.
    int nBefore = LoggedCount();
    // With no conversation to end, the call returns 0. The menu command after it must likewise
    // leave the log count where it was.
    EXPECT_EQ(pList->DisconnectSystem('J'), 0);
    Command(pList, 33363);
    EXPECT_EQ(LoggedCount(), nBefore);
    // The System i's default conversation is not connected: only I-BLD-1295.
    Command(pList, 33305);
    // The Java steps logged nothing, so the first count still serves as the base, and exactly one
    // message may have been added.
    EXPECT_EQ(LoggedCount(), nBefore + 1);
    EXPECT_EQ(Messages("Disconnecting from"), 1);
    EXPECT_FALSE(Enabled(pList, 33305));
    EXPECT_FALSE(Enabled(pList, 33307));
}

TEST_F(GenListCommandsTest, TheOptionsCommandsChooseTheSheetsStartPage)
{
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    struct Case {
        int iCommand;
        const char* pszStored; // before
        const char* pszStart;  // the page the sheet starts on
    };
    // The build options command keeps a stored "Topic Types", but turns "Remote Generation" and an
    // empty value into "System i Generation". Command 33163 starts on "Editor Preferences" even
    // though "Topic Types" was stored.
    const Case cases[] = {
        {kCmdGenBuildOptions, "Topic Types", "Topic Types"},
        {kCmdGenBuildOptions, "Remote Generation", "System i Generation"},
        {kCmdGenBuildOptions, "", "System i Generation"},
        {33163, "Topic Types", "Editor Preferences"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.iCommand) + " " + c.pszStored);
        SetDefault("Build", "Options Type", c.pszStored);
        ScriptedUi ui;
        ui.Dialog(kDlgBldOpts, [](RyDialogDriver& d) { d.Press(IDCANCEL); });
        Command(pList, c.iCommand);
        EXPECT_EQ(ui.Pending(), 0);
        // The start page is read back from the same default that was set before the command. The
        // sheet was cancelled, so the value does not depend on pressing OK. The buffer starts
        // empty and the fallback is empty, so a missing value fails the comparison.
        char szStart[260] = "";
        GetDefault("Build", "Options Type", "", szStart);
        EXPECT_STREQ(szStart, c.pszStart);
    }
}

TEST_F(GenListCommandsTest, ABranchOfAStaleListLoadsFromItsEntryAndTheNextCommandReloads)
{
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    JnGenTreeBoxEntry* pRush = Entry(pList, m_pRush);
    ASSERT_NE(pRush, nullptr);
    // Another window changes the model, then the branch is opened: the entry stays whole.
    mdl()->SetChanged();
    ASSERT_TRUE(pList->fIsStale());
    // Expanding must not reload the list: pRush is read right after it, and a reload here could
    // leave that pointer dangling.
    pList->rkGetTreeBox().ExpandBranch(pRush);
    EXPECT_TRUE(pRush->fCanCollapse());
    EXPECT_GT(pRush->rkGetNextLevel().iGetLength(), 0);
    EXPECT_TRUE(pList->fIsStale());
    // A menu command does reload a stale list. From here on pRush is no longer used, and the entry
    // is looked up anew.
    Command(pList, kCmdGenLanguageAny);
    EXPECT_FALSE(pList->fIsStale());
    EXPECT_NE(Entry(pList, m_pRush), nullptr);
}

TEST_F(GenListCommandsTest, CommandsOnAnEntryWhoseObjectWentReloadTheListAndDoNothingElse)
{
    JnWinGenList* pList = Open();
    ASSERT_NE(pList, nullptr);
    for (int iId : {kCmdDetails, kCmdObjectInformation, kCmdAddToList, kCmdNarrative, kCmdObjectPropertiesEditor,
                    kCmdInspect, kCmdGenListGenerate, kCmdGenRun}) {
        SCOPED_TRACE(iId);
        // Picks up the object that the previous pass stored again, so that Entry() finds it; on
        // the first pass the list is not expected to be stale.
        pList->ReloadIfStale();
        Select(pList, {Entry(pList, m_pReport)});
        ASSERT_EQ(pList->pkGetOneSelectedEntry()->pobjGetObject(), m_pReport);
        const size_t nWindows = frame().rkGetChildWindows().size();
        // Another window takes it out of the model.
        m_pReport->UnStore();
        mdl()->SetChanged();
        ASSERT_TRUE(pList->fIsStale());
        {
            ScriptedUi ui; // no dialog, message or process
            Command(pList, iId);
        }
        EXPECT_FALSE(pList->fIsStale());
        // The entry is gone because the command reloaded the list before acting, and the unchanged
        // window count below shows that it then opened nothing on the old object.
        EXPECT_EQ(Entry(pList, m_pReport), nullptr);
        EXPECT_EQ(frame().rkGetChildWindows().size(), nWindows);
        // Puts the object back for the next command in the loop. SetChanged makes the list stale,
        // so the ReloadIfStale at the top shows it again.
        m_pReport->Store();
        mdl()->SetChanged();
    }
}

namespace {
// The process's exit code (-1 when it did not end normally) in the folder.
int iRun(const std::string& strProgram, const QStringList& args, const std::string& strDir)
{
    QProcess process;
    // Set before the start, because the arguments name files such as "Ordrun.so" relative to this
    // folder.
    process.setWorkingDirectory(QString::fromStdString(strDir));
    process.start(QString::fromStdString(strProgram), args);
    // A program that cannot be started, or that runs longer than 60 seconds, fails the wait and
    // gives -1, as a crash does. None of the expected exit codes is negative, so -1 cannot pass
    // for one.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) return -1;
    return process.exitCode();
}
} // namespace

TEST(RunLauncher, RyExe32CallsTheLibrarysEntryByItsImplementationNameOrFileName)
{
    TempDir dir;
    const std::string strLauncher = (std::filesystem::path(RyGetProgramDir()) / "bin" / "ryexe32").string();
    // Stops here if the launcher has not been built; otherwise every row below would fail with -1.
    ASSERT_TRUE(std::filesystem::exists(strLauncher));
    // Each entry leaves a file of its name in the working folder.
    std::ofstream(dir.File("fnc.cpp"))
        << "#include <fstream>\n"
           "extern \"C\" void OrderRun(void* p) { std::ofstream(p ? \"given\" : \"OrderRun\") << 1; }\n"
           "extern \"C\" void Ordrun(void* p) { std::ofstream(p ? \"given\" : \"Ordrun\") << 1; }\n"
           "extern \"C\" void SHIPRUN(void* p) { std::ofstream(p ? \"given\" : \"SHIPRUN\") << 1; }\n"
           "struct RyFncParameter;\n"
           "void ShipNote(RyFncParameter* p) { std::ofstream(p ? \"given\" : \"ShipNote\") << 1; }\n";
    // The source file is already closed, as the temporary stream ended with its statement. The
    // entries marked extern "C" are exported under their plain names, while ShipNote gets a
    // mangled C++ name. The test needs g++ on the path.
    ASSERT_EQ(iRun("g++", {"-shared", "-fPIC", "-o", "Ordrun.so", "fnc.cpp"}, dir.path()), 0);
    struct Case {
        const char* pszName;
        QStringList args;
        int iExit;
        const char* pszCalled; // null: none
    };
    // Exit code 0 means an entry was called, 1 that the library or entry was not found, and 2 that
    // no library was named. In the first row both OrderRun and Ordrun exist, and the name given
    // first wins. With the library alone, the entry name comes from the file name: "Ordrun.so"
    // gives Ordrun, also when a full path is given.
    const Case cases[] = {
        {"the implementation name", {"Ordrun.so", "OrderRun", "Ordrun"}, 0, "OrderRun"},
        {"the file name", {"Ordrun.so"}, 0, "Ordrun"},
        {"a full path", {QString::fromStdString(dir.File("Ordrun.so"))}, 0, "Ordrun"},
        {"an external function's entry in upper case", {"Ordrun.so", "ShipRun"}, 0, "SHIPRUN"},
        {"an internal function's entry by its C++ name", {"Ordrun.so", "ShipNote"}, 0, "ShipNote"},
        {"an internal function's name in another case", {"Ordrun.so", "shipnote"}, 1, nullptr},
        {"no such entry", {"Ordrun.so", "Missing"}, 1, nullptr},
        {"no such library", {"Gone.so"}, 1, nullptr},
        {"no library", {}, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Clears the marks of the previous row, since one left behind would look like a call made
        // by this row. Removing a file that does not exist is no error.
        for (const char* psz : {"OrderRun", "Ordrun", "SHIPRUN", "ShipNote", "given"})
            std::filesystem::remove(dir.File(psz));
        EXPECT_EQ(iRun(strLauncher, c.args, dir.path()), c.iExit);
        // Exactly the expected mark may exist. For "the file name" that is Ordrun, and the other
        // four must be absent; where pszCalled is null, all five must be. "given" is never
        // expected, so an entry called with a non-null parameter fails the row.
        for (const char* psz : {"OrderRun", "Ordrun", "SHIPRUN", "ShipNote", "given"})
            EXPECT_EQ(std::filesystem::exists(dir.File(psz)), c.pszCalled && std::strcmp(psz, c.pszCalled) == 0) << psz;
    }
}
