// The dependency browser on a model of its own: the tree (repeat rule, expand marks, levels,
// masks, the selection after a refresh), the palette (placement, drops, single-object
// commands, the internal items), and the deletion questions with undo.
#include "program/tests/programfixture.h"

#include "program/main/browser/jnconfirmdelete.h"
#include "program/main/browser/jnwinresolvename.h"
#include "program/main/rydlltoappcallbacks.h"
#include "program/main/browser/rydependencybrowser.h"
#include "program/main/jnwinmdi.h"

#include "platform/rygui/rybars.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jndepend.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/utils/rycallbacks.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/actiondiagram.h"
#include "resources/ids/browser.h"
#include "resources/ids/dependency.h"
#include "resources/ids/objects.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/depbrowser.h"
#include "resources/ids/ui/toolbars.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
// Each test starts the whole program on a new model, builds its objects through ModelObjects, and
// drives browsers by dispatching menu events as the frame would. Dialogs, messages and popup menus
// are answered by a ScriptedUi, whose answers must be queued before the command that needs them.
// Browsers are created with new and given up through ClosePalette, so a test must not touch one
// after closing it.
class DependencyBrowserTest : public ProgramTest {
protected:
    // The order matters: the application must run before a model can be made in it, and edits are
    // allowed last, once there is a model. If InitInstance fails, the assert leaves SetUp at once;
    // gtest then skips the test body but still calls TearDown.
    void SetUp() override
    {
        ProgramTest::SetUp();
        m_pApp = MakeApp();
        ASSERT_TRUE(m_pApp->InitInstance());
        m_pMdl = MakeNewModel();
        ModelObjects::AllowEdits();
    }
    void TearDown() override { m_pApp->ExitInstance(); }

    // EXPECT is used because gtest's fatal asserts need a void function. A null result is
    // therefore reported here and still handed to the caller.
    JnObj* Obj(const char* pszName, JnObjType* pType, JnObj* pScope = nullptr)
    {
        JnObj* p = ModelObjects::Obj(pszName, pType, pScope);
        EXPECT_NE(p, nullptr) << pszName;
        return p;
    }
    // An internal function.
    JnObj* Function(const char* pszName)
    {
        JnObj* p = Obj(pszName, pk_TYPE_Function);
        // This triple is the whole difference from a plain Obj of type Function. Tests that look
        // at kinds of calls need it, as the browser names the kind by the type of the function.
        ModelObjects::Trp(p, pk_VERB_FncTypeSys, Obj(RyResText(kTxtFunctionTypeInternal), pk_TYPE_System));
        return p;
    }
    // The direction counts: the caller is the source of the triple and the called function its
    // target.
    void Calls(JnObj* pCaller, JnObj* pCalled) { ModelObjects::Trp(pCaller, pk_VERB_FncMetaCallsFnc, pCalled); }
    static void Command(RyDependencyBrowser& browser, int iId)
    {
        // As with a real menu, the init event comes before the command, so the browser can bring
        // its item states in line with the current selection first.
        MenuInitEvt init(nullptr);
        browser.Dispatch(init);
        MenuCommandEvt evt(iId, 0);
        browser.Dispatch(evt);
    }
    static int State(RyDependencyBrowser& browser, int iId)
    {
        // Reads the states as they stand and does not compute them, so SetFlags or Command has to
        // run first. -1 means the command has no state at all, which keeps it apart from 0,
        // greyed.
        MenuFlagsArray& flags = browser.GetFlags();
        return flags.HasValue(iId) ? flags[iId] : -1;
    }
    static std::vector<std::string> Names(JnContainer<JnBoxEntry>& level)
    {
        // Takes one level in its stored order, so comparing the result with a list checks the
        // sorting as well as the contents.
        std::vector<std::string> names;
        for (JnBoxEntry* p : level) names.push_back(p->pszGetName());
        return names;
    }
    static RyDependencyTreeEntry* Find(JnContainer<JnBoxEntry>& level, const char* pszName)
    {
        // Searches this level only and returns the first entry of that name, or null. The cast is
        // unchecked, so the level must come from a dependency tree.
        for (JnBoxEntry* p : level)
            if (std::strcmp(p->pszGetName(), pszName) == 0) return static_cast<RyDependencyTreeEntry*>(p);
        return nullptr;
    }
    // The depth of the loaded tree, a root counting 1.
    static int Depth(JnContainer<JnBoxEntry>& level)
    {
        int n = 0;
        // An empty level gives 0, and each entry adds 1 to the deepest level below it. A root with
        // one kind and nothing under that gives 1 + (1 + 0) = 2.
        for (JnBoxEntry* p : level) n = std::max(n, 1 + Depth(p->rkGetNextLevel()));
        return n;
    }
    // The cast is unchecked and pkMainFrame belongs to the running application, so call this only
    // after InitInstance has succeeded.
    JnWinMDI& frame() { return *static_cast<JnWinMDI*>(m_pApp->pkMainFrame); }

    std::unique_ptr<JnProgramApp> m_pApp;
    JnLocalMdl* m_pMdl = nullptr;
};
} // namespace

// A function that calls itself is the shortest possible cycle: loading all levels would never end
// if the repeat were not recognised.
TEST_F(DependencyBrowserTest, ASelfCallIsCutOffAndLevelsLoadKindsThenObjects)
{
    JnObj* pSelf = Function("Recurse");
    Calls(pSelf, pSelf);
    JnObj* pLonely = Function("Lonely");
    JnContainer<JnObj> roots;
    roots.AddToTail(pSelf);
    roots.AddToTail(pLonely);
    auto* pBrowser = new RyDependencyBrowser(roots);
    JnContainer<JnBoxEntry>& tree = pBrowser->rkGetBox().rkGetTree();
    // Level 1 (the default): roots and their kinds only.
    EXPECT_EQ(pBrowser->iGetLevel(), 1);
    // Recurse was added first, yet Lonely leads: roots are sorted by name, not kept in the order
    // they were added.
    EXPECT_EQ(Names(tree), (std::vector<std::string>{"Lonely", "Recurse"}));
    EXPECT_EQ(Depth(tree), 2);
    RyDependencyTreeEntry* pLonelyEntry = Find(tree, "Lonely");
    ASSERT_NE(pLonelyEntry, nullptr);
    // Lonely does have a triple, the one to its function type, but that one yields no kind to
    // show. Both the expand mark and an explicit load must agree that there is nothing below.
    EXPECT_FALSE(pLonelyEntry->fGetCanExpand());
    EXPECT_FALSE(pBrowser->fLoadBranch(pLonelyEntry, 0, nullptr));
    RyDependencyTreeEntry* pRoot = Find(tree, "Recurse");
    ASSERT_NE(pRoot, nullptr);
    // A root asks for all kinds, and so its mask overlaps the mask of the same object further
    // down. The repeat found at level 2 depends on this.
    EXPECT_EQ(pRoot->dwGetFlags(), kJnDepAllKinds);
    // The single triple touches Recurse at both ends, but only the calling side gives a kind here.
    EXPECT_EQ(Names(pRoot->rkGetNextLevel()), (std::vector<std::string>{"Calling Internal Functions"}));

    // Level 2: the function stands once more below its own kind, marked, without expander.
    Command(*pBrowser, kCmdDepTwoLevels);
    // The root is looked up again because changing the level may rebuild the tree, and the pointer
    // found before the command could then be stale.
    pRoot = Find(tree, "Recurse");
    ASSERT_NE(pRoot, nullptr);
    auto* pKind = static_cast<RyDependencyTreeEntry*>(pRoot->rkGetNextLevel().PeekHead());
    ASSERT_NE(pKind, nullptr);
    EXPECT_EQ(pKind->iGetKind(), kJnDepEntryKind);
    RyDependencyTreeEntry* pAgain = Find(pKind->rkGetNextLevel(), "Recurse");
    ASSERT_NE(pAgain, nullptr);
    EXPECT_TRUE(pAgain->fIsRepeat());
    EXPECT_FALSE(pAgain->fGetCanExpand());
    EXPECT_FALSE(pBrowser->fLoadBranch(pAgain, 0, nullptr));

    // All levels end at the repeat.
    Command(*pBrowser, kCmdDepAllLevels);
    // Level 0 stands for all levels. The depth is still 3, made up of the root, its kind and the
    // repeated function, because the repeat loads nothing further.
    EXPECT_EQ(pBrowser->iGetLevel(), 0);
    EXPECT_EQ(Depth(tree), 3);
    pBrowser->ClosePalette();
}

// Entries are built by hand here, without a browser or any triples, so that the repeat rule
// depends only on the parents, objects and masks given.
TEST_F(DependencyBrowserTest, TheRepeatRuleAndMasksOfMarkedEntries)
{
    JnObj* pA = Function("A");
    JnObj* pB = Function("B");
    struct Row {
        const char* pszCase;
        // Both masks are sets of dependency kinds. An entry repeats when an ancestor has the same
        // object and the masks share a bit: 0x2 & 0x2 is 0x2, a repeat, while 0x1 & 0x2 is 0, so
        // the object may expand again.
        DWORD dwAncestor;
        JnObj* pObj;
        DWORD dwEntry;
        int fRepeat;
    } rows[] = {
        {"same object, overlapping kind", 0x2, pA, 0x2, 1},
        {"same object, another kind", 0x1, pA, 0x2, 0},
        {"ancestor asks for all kinds", kJnDepAllKinds, pA, 0x2, 1},
        {"nothing further is never marked", kJnDepAllKinds, pA, kJnDepLeaf, 0},
        {"another object", 0x2, pB, 0x2, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszCase);
        // Parents are declared before their children, as each child points at its parent; being
        // locals, they are also destroyed in the opposite order.
        RyDependencyTreeEntry ancestor(nullptr, nullptr, kJnDepEntryObject, pA, row.dwAncestor);
        RyDependencyTreeEntry kind(nullptr, &ancestor, kJnDepEntryKind, nullptr, row.dwEntry);
        RyDependencyTreeEntry entry(nullptr, &kind, kJnDepEntryObject, row.pObj, row.dwEntry);
        EXPECT_EQ(entry.fIsRepeat(), row.fRepeat);
        // The indent counts the entries above: the kind and the ancestor make 2.
        EXPECT_EQ(entry.iIndent(), 2);
        // A kind entry carries no object, so it cannot repeat one, whatever its mask.
        EXPECT_FALSE(kind.fIsRepeat());
    }

    // A mask of a marked entry matches only a marked entry of the same line.
    RyDependencyTreeEntry root(nullptr, nullptr, kJnDepEntryObject, pA, 0x2);
    RyDependencyTreeEntry kind(nullptr, &root, kJnDepEntryKind, nullptr, 0x2);
    RyDependencyTreeEntry marked(nullptr, &kind, kJnDepEntryObject, pA, 0x2);
    RyDependencyTreeEntry otherRoot(nullptr, nullptr, kJnDepEntryObject, pB, 0x1);
    RyDependencyTreeEntry otherKind(nullptr, &otherRoot, kJnDepEntryKind, nullptr, 0x2);
    RyDependencyTreeEntry unmarked(nullptr, &otherKind, kJnDepEntryObject, pA, 0x2);
    ASSERT_TRUE(marked.fIsRepeat());
    ASSERT_FALSE(unmarked.fIsRepeat());
    // The caller owns the mask that pkNewBoxEntryMask returns.
    std::unique_ptr<JnBoxEntryMask> pMask(marked.pkNewBoxEntryMask());
    EXPECT_TRUE(pMask->fMatch(&marked));
    EXPECT_FALSE(pMask->fMatch(&unmarked));
    // The copy must stay equal to its source and keep apart from the unmarked entry, so it has to
    // carry the marking along with the object and the mask.
    RyDependencyTreeEntry copy(&marked);
    EXPECT_TRUE(copy.fEquals(&marked));
    EXPECT_FALSE(copy.fEquals(&unmarked));
}

TEST_F(DependencyBrowserTest, AnObjectReachedThroughAnotherKindExpands)
{
    // Field F has heir H; H, shown by a panel, is also F's heir's heir by name: F stands below
    // H under direct heirs, a kind that does not overlap the one H was found under.
    JnObj* pF = Obj("F", pk_TYPE_Field);
    JnObj* pH = Obj("H", pk_TYPE_Field);
    // The source is the heir: H is an F.
    ModelObjects::Trp(pH, pk_VERB_FldIsFld, pF);
    RyDependencyTreeEntry root(nullptr, nullptr, kJnDepEntryObject, pF, kJnDepAllKinds);
    RyDependencyTreeEntry heirs(nullptr, &root, kJnDepEntryKind, nullptr, kJnDepDirectHeirs);
    RyDependencyTreeEntry heir(nullptr, &heirs, kJnDepEntryObject, pH, kJnDepDirectHeirs);
    // The root's mask covers direct heirs too, but its object is F and not H, so overlapping kinds
    // alone do not make a repeat.
    EXPECT_FALSE(heir.fIsRepeat());
    EXPECT_EQ(std::string(heirs.pszGetName()), "Direct Heirs");
    // No branch has been loaded and there is no box, so the expand mark comes from the triples in
    // the model. The kind has no object of its own and relies on the root above it.
    EXPECT_TRUE(heirs.fGetCanExpand());
    EXPECT_TRUE(root.fGetCanExpand());
    // An entry of no known kind is named as an error.
    RyDependencyTreeEntry odd(nullptr, nullptr, 7, pF, 0);
    EXPECT_EQ(std::string(odd.pszGetName()), RyResText(kTxtError));
    // With no entry above, this kind has no object whose dependencies could be looked up, so it
    // cannot expand even though its mask is set.
    RyDependencyTreeEntry orphan(nullptr, nullptr, kJnDepEntryKind, nullptr, 0x1);
    EXPECT_EQ(std::string(orphan.pszGetName()), RyResText(kTxtUnknownDependency));
    EXPECT_FALSE(orphan.fGetCanExpand());
}

// Each further browser opens 19 to the left of and 22 below the one before it. With the first at
// (300, 200) the second stands at (281, 222) and the third at (262, 244).
TEST_F(DependencyBrowserTest, BrowsersOpenFurtherDownLeftAndOnlyTheOnlyOneStoresItsPlace)
{
    JnObj* pF = Function("F");
    auto* pFirst = new RyDependencyBrowser(pF);
    pFirst->ChangePosition(Point(300, 200));
    pFirst->SaveEnv(0);
    char szStored[256];
    GetDefault("Dependency Browser", "Dependency Browser Position", "", szStored);
    ASSERT_TRUE(*szStored);
    // The position is read back instead of assumed, so the offsets below hold even if the window
    // did not land exactly where it was asked to.
    const Point at = pFirst->GetPosition();
    auto* pSecond = new RyDependencyBrowser(pF);
    auto* pThird = new RyDependencyBrowser(pF);
    EXPECT_EQ(CountOpenDependencyBrowsers(), 3);
    EXPECT_EQ(pSecond->GetPosition(), Point(at.x() - 19, at.y() + 22));
    EXPECT_EQ(pThird->GetPosition(), Point(at.x() - 38, at.y() + 44));
    // Closing one of three keeps the stored place.
    pThird->ChangePosition(Point(10, 10));
    pThird->ClosePalette();
    char szAfter[256];
    GetDefault("Dependency Browser", "Dependency Browser Position", "", szAfter);
    EXPECT_STREQ(szAfter, szStored);
    pSecond->ClosePalette();
    pFirst->ClosePalette();
}

// The rows run in order on one browser, and each starts from the roots the one before left: A,
// then A and B, still A and B after the refusal, and finally B alone.
TEST_F(DependencyBrowserTest, DropsReplaceOrAddRootsAndOtherKindsBeep)
{
    JnObj* pA = Function("A");
    JnObj* pB = Function("B");
    auto* pBrowser = new RyDependencyBrowser(pA);
    // The point is taken from the header's height, so it lies 10 below the header, over the tree,
    // whatever that height is.
    const POINT inside{20, pBrowser->iGetHeaderHeight() + 10};
    struct Row {
        const char* pszCase;
        JnObj* pDropped;
        int fControl;
        int iCanDrop;
        std::vector<std::string> roots;
    } rows[] = {
        {"Ctrl adds", pB, 1, 1, {"A", "B"}},
        {"Ctrl with only roots is refused", pA, 1, 0, {"A", "B"}},
        {"a plain drop replaces", pB, 0, 1, {"B"}},
    };
    ScriptedUi ui;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszCase);
        // Drag objects pile up until they are flushed. Without this, the second row would still
        // carry B from the first.
        pBrowser->rkGetDragObjects()->FlushData();
        pBrowser->AddDragObject(1, row.pDropped);
        pBrowser->SetDropKeys(row.fControl, 0);
        EXPECT_EQ(pBrowser->fCanDrop(inside), row.iCanDrop);
        // The beeps are counted over the life of ui, so each row compares with the count just
        // before its own drop.
        const int iBeeps = ui.iBeeps;
        EXPECT_EQ(pBrowser->fDrop(inside), row.iCanDrop ? 1 : 0);
        EXPECT_EQ(ui.iBeeps, iBeeps + (row.iCanDrop ? 0 : 1));
        EXPECT_EQ(Names(pBrowser->rkGetBox().rkGetTree()), row.roots);
    }
    // Above the header nothing drops; a triple is of another kind.
    EXPECT_EQ(pBrowser->fCanDrop(POINT{20, 1}), 0);
    pBrowser->rkGetDragObjects()->FlushData();
    // A is an ordinary object, and only the 2 in place of 1 marks the drag as another kind. That
    // alone must refuse the drop.
    pBrowser->AddDragObject(2, pA);
    pBrowser->SetDropKeys(0, 0);
    EXPECT_EQ(pBrowser->fCanDrop(inside), 0);
    const int iBeeps = ui.iBeeps;
    EXPECT_EQ(pBrowser->fDrop(inside), 0);
    EXPECT_EQ(ui.iBeeps, iBeeps + 1);

    pBrowser->ClosePalette();
}

// Item states are checked first with one object selected, then with two, so that a 0 in the second
// part is known to come from the number selected.
TEST_F(DependencyBrowserTest, TwoSelectedObjectsKeepOnlyTheCommandsForSeveralAndTheInternalItemsFollowTheSettings)
{
    JnObj* pA = Function("A");
    JnObj* pB = Function("B");
    JnContainer<JnObj> roots;
    roots.AddToTail(pA);
    roots.AddToTail(pB);
    auto* pBrowser = new RyDependencyBrowser(roots);
    RyDependencyBrowserBox& box = pBrowser->rkGetBox();
    box.SetCurrentSelected(Find(box.rkGetTree(), "A"));
    // Changing the selection does not refresh the states by itself here; SetFlags must follow
    // before State is read.
    pBrowser->SetFlags(box.GetCurrentSelected());
    const int kSingle[] = {kCmdEditor,          kCmdObjectInformation, kCmdObjectPropertiesEditor,
                           kCmdInheritancePath, kCmdObjectHelp,        kCmdImportFromFile,
                           kCmdExportToFile};
    // The frame keeps a set of commands that are not built, and those are expected grey even for a
    // single object. The test thus stays right when a command joins or leaves that set.
    auto Built = [&](int iId) { return frame().unbuiltCommands.count(iId) ? 0 : 1; };
    for (int iId : kSingle) EXPECT_EQ(State(*pBrowser, iId), Built(iId)) << iId;
    JnContainer<JnBoxEntry> both;
    for (JnBoxEntry* p : box.rkGetTree()) both.AddToTail(p);
    box.SelectMulti(both);
    pBrowser->SetFlags(box.GetCurrentSelected());
    for (int iId : kSingle) EXPECT_EQ(State(*pBrowser, iId), 0) << iId;
    for (int iId : {kCmdInspect, kCmdBrowserDelete, kCmdDependencies, kCmdXmlExportObjects})
        EXPECT_EQ(State(*pBrowser, iId), Built(iId)) << iId;

    // The internal items: missing by default, appended when their setting is on.
    auto Items = [&] {
        std::vector<int> shown;
        // The script lives for one call of Items, so each popup gets a fresh one. The handler only
        // notes which items are present, in the fixed order of this list, so the place of an item
        // in the menu is not checked.
        ScriptedUi ui;
        ui.PopupMenu(0, [&](Menu& menu) {
            for (int iId : {kCmdTouchAllObjects, kCmdResetPermissions, kCmdImportFromFile, kCmdExportToFile})
                if (menu.HasItem(iId)) shown.push_back(iId);
        });
        pBrowser->DoPopUp(Point(10, 10));
        return shown;
    };
    EXPECT_EQ(Items(), std::vector<int>{});
    // The settings are written while the browser is open and the same browser shows the items at
    // its next popup, so they are read each time the menu is built. Only two are turned on, and
    // the other two must stay away.
    SetDefault(RyResText(kTxtInternalSection), RyResText(kTxtTouchAllObjects), 1);
    SetDefault(RyResText(kTxtInternalSection), RyResText(kTxtExportToFile), 1);
    EXPECT_EQ(Items(), (std::vector<int>{kCmdTouchAllObjects, kCmdExportToFile}));
    pBrowser->ClosePalette();
}

TEST_F(DependencyBrowserTest, DeleteAsksTwiceUndoRestoresAndTheSelectionMovesOn)
{
    JnObj* pA = Function("A");
    JnObj* pB = Function("B");
    JnObj* pC = Function("C");
    JnContainer<JnObj> roots;
    for (JnObj* p : {pA, pB, pC}) roots.AddToTail(p);
    auto* pBrowser = new RyDependencyBrowser(roots);
    RyDependencyBrowserBox& box = pBrowser->rkGetBox();
    // The old selection is dropped first so that exactly one entry is selected, and the states are
    // then computed for it, as the delete command works on the selection.
    auto Select = [&](const char* pszName) {
        box.DeSelect();
        box.SetCurrentSelected(Find(box.rkGetTree(), pszName));
        pBrowser->SetFlags(box.GetCurrentSelected());
    };
    ScriptedUi ui;
    // Cancel at the first question and at the confirmation: nothing goes.
    const int iCount = m_pMdl->ChangeCount();
    Select("B");
    // Only the first question is scripted, since cancelling it must end the delete before the
    // confirmation appears.
    ui.Dialog(kDlgRippleDelete, [](RyDialogDriver& d) { d.Press(IDCANCEL); });
    Command(*pBrowser, kCmdBrowserDelete);
    ui.Dialog(kDlgRippleDelete, [](RyDialogDriver& d) {
        EXPECT_EQ(d.Text(kCtlDeleteText), RyString("1 object[s] will be deleted. Proceed?"));
        d.Press(IDOK);
    });
    ui.Dialog(kDlgConfirmDelete, [](RyDialogDriver& d) { d.Press(IDCANCEL); });
    Command(*pBrowser, kCmdBrowserDelete);
    // Nothing pending proves that all three dialogs really came up; otherwise the checks below
    // could pass without a question being asked.
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_TRUE(pB->fIsStored());
    EXPECT_EQ(m_pMdl->ChangeCount(), iCount);
    EXPECT_FALSE(pBrowser->fHasUndo());

    // OK twice: B goes and the selection moves to the next entry; C going moves it back.
    std::string strConfirm;
    ui.Dialog(kDlgRippleDelete, [](RyDialogDriver& d) { d.Press(IDOK); });
    ui.Dialog(kDlgConfirmDelete, [&](RyDialogDriver& d) {
        strConfirm = d.Text(1042).c_str();
        d.Press(IDOK);
    });
    // B is still selected from before the two cancelled attempts, so they must have left the
    // selection alone as well.
    Command(*pBrowser, kCmdBrowserDelete);
    EXPECT_EQ(strConfirm, "You are deleting 1 object(s)");
    EXPECT_FALSE(pB->fIsStored());
    EXPECT_EQ(Names(box.rkGetTree()), (std::vector<std::string>{"A", "C"}));
    ASSERT_NE(box.GetCurrentSelected(), nullptr);
    EXPECT_STREQ(box.GetCurrentSelected()->pszGetName(), "C");
    EXPECT_EQ(State(*pBrowser, kCmdUndoDelete), 1);

    Command(*pBrowser, kCmdUndoDelete);
    EXPECT_TRUE(pB->fIsStored());
    // B returns to its sorted place between A and C, and is not appended at the end. The one undo
    // is used up by this.
    EXPECT_EQ(Names(box.rkGetTree()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_FALSE(pBrowser->fHasUndo());

    // C is the last entry, so there is none after it for the selection to move to and it falls
    // back to B.
    Select("C");
    ui.Dialog(kDlgRippleDelete, [](RyDialogDriver& d) { d.Press(IDOK); });
    ui.Dialog(kDlgConfirmDelete, [](RyDialogDriver& d) { d.Press(IDOK); });
    Command(*pBrowser, kCmdBrowserDelete);
    ASSERT_NE(box.GetCurrentSelected(), nullptr);
    EXPECT_STREQ(box.GetCurrentSelected()->pszGetName(), "B");
    // A change after the delete greys Undo Delete.
    Function("D");
    // The states are computed anew after the edit; without this, State would still report those
    // from before D was made.
    pBrowser->SetFlags(box.GetCurrentSelected());
    EXPECT_EQ(State(*pBrowser, kCmdUndoDelete), 0);
    pBrowser->ClosePalette();
}

TEST_F(DependencyBrowserTest, TheChecksRefuseAnOpenObjectAndAskWithoutAWindowNothing)
{
    JnObj* pA = Function("A");
    JnContainer<JnObj> one;
    one.AddToTail(pA);
    // No window: no question, and the checks pass.
    EXPECT_EQ(JnCanDeleteObjects(&one, nullptr), 1);
    // The check leaves what it gathered for deletion in the model's junk list and deletes nothing
    // itself. Whoever stops at this point has to clear the list, or the objects would still be
    // there for the next check.
    EXPECT_GT(m_pMdl->Junk().iGetLength(), 0);
    m_pMdl->ClearJunk();
    // A null list is refused, unlike a null window, which only drops the questions.
    EXPECT_EQ(JnCanDeleteObjects(nullptr, nullptr), 0);
}

TEST_F(DependencyBrowserTest, TheConfirmationTreeListsByScopeAndAsksYesOrNoAboveItsLimit)
{
    JnObj* pEnt = Obj("Order", pk_TYPE_Entity);
    JnObj* pFld = Obj("Order Number", pk_TYPE_Field);
    JnObj* pView = Obj("Order View", pk_TYPE_View, pEnt);
    // The entity Order Line is created only as a scope and is not gathered, so it stays while its
    // view goes.
    JnObj* pLoneView = Obj("Line View", pk_TYPE_View, Obj("Order Line", pk_TYPE_Entity));
    JnObj* pTop = Obj("Alpha", pk_TYPE_Function);
    JnObj* pPunct = Obj("_Hidden", pk_TYPE_Function);
    JnObj* pBeta = Obj("beta", pk_TYPE_Function);
    JnContainer<JnObj> gathered;
    for (JnObj* p : {pPunct, pBeta, pTop, pView, pLoneView, pEnt, pFld}) gathered.AddToTail(p);
    std::vector<std::string> top, below;
    ScriptedUi ui;
    ui.Dialog(kDlgConfirmDelete, [&](RyDialogDriver& d) {
        auto* pDialog = static_cast<JnWinObjDialog*>(d.Dialog());
        JnWinObjTreeBox& box = pDialog->rkGetBox();
        top = Names(box.rkGetTree());
        for (JnBoxEntry* p : box.rkGetTree())
            if (static_cast<JnObjEntry*>(p)->pkGetObject() == pEnt) {
                EXPECT_TRUE(p->fGetCanExpand());
                box.Draw(p);
                below = Names(p->rkGetNextLevel());
            }
        EXPECT_EQ(d.Text(1042), RyString("You are deleting 7 object(s)"));
        d.Press(IDOK);
    });
    EXPECT_EQ(fConfirmDeleteList(&frame(), gathered), 1);
    // Types by their three-letter ids; punctuation last within a type.
    // A view whose entity goes stands below it by its own name; one whose entity stays stands
    // at the top qualified by its scope.
    EXPECT_EQ(below, std::vector<std::string>{"Order View"});
    // Seven objects were gathered, but Order View stands below Order, which leaves six at the top.
    ASSERT_EQ(top.size(), 6u);
    const size_t iAlpha = std::find(top.begin(), top.end(), "Alpha") - top.begin();
    // If Alpha were missing, iAlpha would equal the size, and 6 + 3 > 6 would stop the test here
    // before the range below ran past the end.
    ASSERT_LE(iAlpha + 3, top.size());
    // Plain byte order would put _Hidden before beta, since an underscore sorts ahead of
    // lower-case letters. The expected order shows that punctuation is moved last on purpose.
    EXPECT_EQ(std::vector<std::string>(top.begin() + iAlpha, top.begin() + iAlpha + 3),
              (std::vector<std::string>{"Alpha", "beta", "_Hidden"}));
    char buf[JnObj::kNameBufLen];
    EXPECT_NE(std::find(top.begin(), top.end(), std::string(pLoneView->pszName(buf, 0, nullptr))), top.end());

    JnContainer<JnObj> none;
    // An empty list counts as not confirmed and shows no dialog, as none is scripted for it.
    EXPECT_EQ(fConfirmDeleteList(&frame(), none), 0);

    // Above the limit the question asks Yes or No; at the limit the tree shows.
    JnContainer<JnObj> many;
    // The same object is added again and again, which is enough because the limit looks at the
    // length of the list and not at distinct objects.
    for (int i = 0; i < JnWinObjDialog::kMaxShown; ++i) many.AddToTail(pTop);
    ui.Dialog(kDlgConfirmDelete, [](RyDialogDriver& d) { d.Press(IDCANCEL); });
    EXPECT_EQ(fConfirmDeleteList(&frame(), many), 0);
    // One more entry goes over the limit. The message names 2501, so kMaxShown is 2500 and a list
    // of exactly that length still gets the tree.
    many.AddToTail(pTop);
    ui.Message("You are about to delete 2501 objects and triples.", IDYES);
    EXPECT_EQ(fConfirmDeleteList(&frame(), many), 1);
    EXPECT_EQ(ui.Pending(), 0);
}

// Two objects share a name and differ only in type, so the lines must name the type for the user
// to tell them apart.
TEST_F(DependencyBrowserTest, ResolvingANameListsTheCandidatesAndOKNeedsAChoice)
{
    JnObj* pA = Function("Same");
    JnObj* pB = Obj("Same", pk_TYPE_Field);
    JnContainer<JnObj> candidates;
    candidates.AddToTail(pA);
    candidates.AddToTail(pB);
    auto* pCallbacks = dynamic_cast<RyDllToAppCallbacks*>(pkRepoCallbacks());
    ASSERT_NE(pCallbacks, nullptr);
    ScriptedUi ui;
    std::vector<std::string> lines;
    ui.Dialog(kDlgResolveObjectName, [&](RyDialogDriver& d) {
        auto* pDialog = static_cast<JnWinResolveName*>(d.Dialog());
        EXPECT_EQ(d.Count(kCtlResolveObjectList), 2);
        // Each list item carries its object's pointer as a number, and ItemName turns that value
        // back into the line shown.
        lines = {pDialog->ItemName(reinterpret_cast<uintptr_t>(pA)),
                 pDialog->ItemName(reinterpret_cast<uintptr_t>(pB))};
        // Without a choice OK leaves the dialog open.
        d.Press(IDOK);
        EXPECT_FALSE(d.isEnded());
        // The index starts at 0, so 1 is the second candidate, the field, which must then be the
        // object returned.
        d.Choose(kCtlResolveObjectList, 1);
        d.Press(IDOK);
    });
    EXPECT_EQ(pCallbacks->iResolveObjName(&candidates), pB);
    EXPECT_EQ(lines, (std::vector<std::string>{"Function: Same", "Field: Same"}));
    ui.Dialog(kDlgResolveObjectName, [](RyDialogDriver& d) { d.Press(IDCANCEL); });
    EXPECT_EQ(pCallbacks->iResolveObjName(&candidates), nullptr);
    // A null list gives null without a dialog. With nothing scripted for it, the count of pending
    // answers below stays 0.
    EXPECT_EQ(pCallbacks->iResolveObjName(nullptr), nullptr);
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(DependencyBrowserTest, AnObjectOpenInAnEditorIsRefusedAndRippleDeleteTakesANameHeir)
{
    // Open in an editor: the checks refuse it with E-GNL-1281 and nothing goes.
    JnObj* pOpen = Function("Open");
    ASSERT_NE(m_pApp->pkCallbacks->pkCreateNarrative(pOpen), nullptr);
    JnContainer<JnObj> open;
    open.AddToTail(pOpen);
    {
        ScriptedUi ui;
        // The confirmation is not scripted: the refusal must come after the first question and
        // before the second.
        ui.Dialog(kDlgRippleDelete, [](RyDialogDriver& d) { d.Press(IDOK); });
        EXPECT_EQ(JnCanDeleteObjects(&open, &frame()), 0);
        EXPECT_EQ(m_pApp->pkErrStore->GetLastErrorId(), kMsgInUseByEditor);
    }
    // The refused check may leave its gathered objects behind, and they must not mix with the
    // delete that follows.
    m_pMdl->ClearJunk();
    EXPECT_TRUE(pOpen->fIsStored());

    // A set of B inherits its name from A's: with "Ripple Delete" checked it goes too, and
    // Undo Delete brings both back.
    JnObj* pA = Obj("A", pk_TYPE_Entity);
    JnObj* pB = Obj("B", pk_TYPE_Entity);
    JnObj* pAN = Obj("N", pk_TYPE_Set, pA);
    JnObj* pBN = Obj("N", pk_TYPE_Set, pB);
    // B becomes an heir of A, which ties B's set N to A's set N although no triple is made between
    // the two sets.
    ModelObjects::Trp(pB, pk_VERB_EntIsEnt, pA);
    JnContainer<JnObj> roots;
    roots.AddToTail(pAN);
    auto* pBrowser = new RyDependencyBrowser(roots);
    RyDependencyBrowserBox& box = pBrowser->rkGetBox();
    box.SetCurrentSelected(box.rkGetTree().PeekHead());
    pBrowser->SetFlags(box.GetCurrentSelected());
    ScriptedUi ui;
    ui.Dialog(kDlgRippleDelete, [](RyDialogDriver& d) {
        d.Check(kCtlRippleDelete);
        d.Press(IDOK);
    });
    ui.Dialog(kDlgConfirmDelete, [](RyDialogDriver& d) {
        // One object was selected, but two are counted: the heir's set is added before the
        // confirmation, so the user sees the full number.
        EXPECT_EQ(d.Text(1042), RyString("You are deleting 2 object(s)"));
        d.Press(IDOK);
    });
    Command(*pBrowser, kCmdBrowserDelete);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_FALSE(pAN->fIsStored());
    EXPECT_FALSE(pBN->fIsStored());
    // A single undo covers the whole delete, the set taken along included.
    Command(*pBrowser, kCmdUndoDelete);
    EXPECT_TRUE(pAN->fIsStored());
    EXPECT_TRUE(pBN->fIsStored());
    pBrowser->ClosePalette();
}
