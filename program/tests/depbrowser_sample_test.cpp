// The dependency browser and the deletion questions on a copy of the bundled sample: a field's
// kinds and dependants at level 2, Delete with both questions (cancelled and confirmed), the
// objects that go and come back with Undo Delete, ripple delete, pictures of both, and a field
// deleted in the program, saved and opened again with no triple naming it.
#include "program/tests/sample_fixture.h"

#include "program/main/browser/jnbrowserentry.h"
#include "program/main/browser/jnconfirmdelete.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/browser/rydependencybrowser.h"
#include "program/main/rydlltoappcallbacks.h"

#include "platform/ryutil/rydefault.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "platform/ryutil/jnosfile.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "testsupport/scriptedui.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/depbrowser.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/toolbars.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {
// Copies the names of one level in their order; the levels below are not entered.
std::vector<std::string> Names(JnContainer<JnBoxEntry>& level)
{
    std::vector<std::string> names;
    for (JnBoxEntry* p : level) names.push_back(p->pszGetName());
    return names;
}

// Searches one level for an exact, case-sensitive name and returns null when it is absent. The
// entry stays with its container, so it must not be deleted by the caller.
JnBoxEntry* Find(JnContainer<JnBoxEntry>& level, const char* pszName)
{
    for (JnBoxEntry* p : level)
        if (std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

// The stored objects (surrogate, type, name, scope) and triples (surrogate, source, verb,
// target) of the open model.
struct Contents {
    // Surrogate, type, name and scope are compared together, so an object that was renamed or
    // moved to another scope counts as one gone and one new. In both sets 0 stands for a scope,
    // source or target that is absent.
    std::set<std::tuple<LONG, std::string, std::string, LONG>> objects;
    std::set<std::tuple<LONG, LONG, std::string, LONG>> triples;
};
Contents ReadContents()
{
    // With no model open there is no metadata, and the result stays empty. Callers that compare
    // two results should therefore check that the first one holds something.
    Contents out;
    if (JnMetaData* pMeta = JnAppMetaData())
        for (JnObjType* pType : pMeta->rkTypes())
            for (JnObj* p : pType->Objects().Elements()) {
                // Triples are objects as well, but they are gathered below from the objects they
                // hang on, so they are left out here to keep the two sets apart.
                if (!p->fIsStored() || p->fIsTriple()) continue;
                // The triples from the object and, in turn, from its triples.
                std::vector<JnTriple*> pending;
                for (JnTriple* t = p->pkGetTriples(); t; t = t->pkNext()) pending.push_back(t);
                // A triple can carry triples of its own, to any depth, so a work list is used in
                // place of recursion. The order in which it is emptied does not matter because the
                // results go into a set.
                while (!pending.empty()) {
                    JnTriple* t = pending.back();
                    pending.pop_back();
                    // A triple that is not stored is dropped before its own triples are pushed, so
                    // whatever hangs below it is left out as well.
                    if (!t->JnObjRecord::fIsStored()) continue;
                    out.triples.emplace(t->surGetSurrogate(),
                                        t->pobjGetSource() ? t->pobjGetSource()->surGetSurrogate() : 0,
                                        t->pkGetVerb() ? t->pkGetVerb()->pszGetSimpleName() : "",
                                        t->pobjGetTarget() ? t->pobjGetTarget()->surGetSurrogate() : 0);
                    for (JnTriple* c = t->pkGetTriples(); c; c = c->pkNext()) pending.push_back(c);
                }
                // The name may be written into this buffer, which is gone after the loop step; the
                // set keeps its own copy.
                char buf[JnObj::kNameBufLen];
                const char* psz = p->pszName(buf, 0, nullptr);
                out.objects.emplace(p->surGetSurrogate(), pType->IDName(), psz ? psz : "",
                                    p->pobjGetScope() ? p->pobjGetScope()->surGetSurrogate() : 0);
            }
    return out;
}

// The stored triples of the open model that name the surrogate at either end, with their
// verbs' names.
std::set<std::pair<LONG, std::string>> TriplesNaming(LONG sur)
{
    // Walks the model as ReadContents does, including triples on triples, but keeps just those
    // with the surrogate at one end.
    std::set<std::pair<LONG, std::string>> out;
    if (JnMetaData* pMeta = JnAppMetaData())
        for (JnObjType* pType : pMeta->rkTypes()) {
            if (pType->fIsTriple()) continue;
            for (JnObj* p : pType->Objects().Elements()) {
                std::vector<JnTriple*> pending;
                for (JnTriple* t = p->pkGetTriples(); t; t = t->pkNext()) pending.push_back(t);
                while (!pending.empty()) {
                    JnTriple* t = pending.back();
                    pending.pop_back();
                    if (!t->JnObjRecord::fIsStored()) continue;
                    // The surrogates are read from the triple itself and not through the objects
                    // at its ends, so the test still works by number when the deleted object can
                    // no longer be reached.
                    if (t->surGetSourceSur() == sur || t->surGetTargetSur() == sur)
                        out.emplace(t->surGetSurrogate(), t->pkGetVerb() ? t->pkGetVerb()->pszGetSimpleName() : "");
                    for (JnTriple* c = t->pkGetTriples(); c; c = c->pkNext()) pending.push_back(c);
                }
            }
        }
    return out;
}

// Starts the program on the sample model for each test and closes it afterwards. A test may close
// the program and open another, but must leave a running one in m_pApp for TearDown, and must not
// use m_pMdl after closing, because that pointer is set in SetUp alone.
class DependencySampleTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        // The level is set before a browser is created; the first test checks that the browser
        // starts with it.
        SetDefault("Dependency Browser", "Initial Expansion Level", 2);
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
        m_pMdl = m_pApp->pkLocalMdl;
    }
    void TearDown() override { m_pApp->ExitInstance(); }
    // Sends the menu's opening event and then the command, the order in which a user's choice from
    // the menu would arrive.
    static void Command(RyDependencyBrowser& browser, int iId)
    {
        MenuInitEvt init(nullptr);
        browser.Dispatch(init);
        MenuCommandEvt evt(iId, 0);
        browser.Dispatch(evt);
    }

    std::unique_ptr<JnProgramApp> m_pApp;
    JnLocalMdl* m_pMdl = nullptr;
};
} // namespace

TEST_F(DependencySampleTest, AFieldShowsItsKindsAndDeleteAsksTwiceAndUndoes)
{
    JnObj* pField = pk_TYPE_Field->FindObjectByObName("Customer Number", nullptr, nullptr, -1, 0);
    ASSERT_NE(pField, nullptr);
    JnContainer<JnObj> roots;
    roots.AddToTail(pField);
    // The browser is made through the program's callbacks, the way the repository asks for one, so
    // the cast must find the program's own implementation.
    auto* pCallbacks = dynamic_cast<RyDllToAppCallbacks*>(pkRepoCallbacks());
    ASSERT_NE(pCallbacks, nullptr);
    RyDependencyBrowser* pBrowser = pCallbacks->pkCreateDependencyBrowser(&roots);
    ASSERT_NE(pBrowser, nullptr);
    EXPECT_EQ(pBrowser->iGetLevel(), 2);
    RyDependencyBrowserBox& box = pBrowser->rkGetBox();
    JnBoxEntry* pRoot = Find(box.rkGetTree(), "Customer Number");
    ASSERT_NE(pRoot, nullptr);
    std::vector<std::string> below;
    // The tree alternates: below the field come the kinds of dependency, and below each kind the
    // dependants themselves. The names wanted are therefore two levels under the root.
    for (JnBoxEntry* pKind : pRoot->rkGetNextLevel())
        for (const std::string& s : Names(pKind->rkGetNextLevel())) below.push_back(s);
    EXPECT_FALSE(pRoot->rkGetNextLevel().iGetLength() == 0);
    EXPECT_NE(std::find(below.begin(), below.end(), "Customer"), below.end());
    EXPECT_NE(std::find(below.begin(), below.end(), "Customer not found"), below.end());
    pBrowser->Handle()->resize(420, 360);
    EXPECT_TRUE(pBrowser->Handle()->grab().save(QString::fromStdString(TarnPictureDir() + "/dependency-browser.png")));

    // Cancel at the first question or at the confirmation: nothing changes.
    box.SetCurrentSelected(pRoot);
    pBrowser->SetFlags(pRoot);
    // Both the stored objects and the change count are kept, since a change that was made and
    // reversed could leave the objects equal and still move the count.
    const auto before = StoredObjects();
    const int iCount = m_pMdl->ChangeCount();
    ScriptedUi ui;
    // Answers are queued before the command because the dialogs open while it runs, and the
    // command does not return until they are answered.
    ui.Dialog(kDlgRippleDelete, [](RyDialogDriver& d) {
        // The first question counts the one selected object, although the browser shows dependants
        // below it.
        EXPECT_EQ(d.Text(kCtlDeleteText), RyString("1 object[s] will be deleted. Proceed?"));
        d.Press(IDCANCEL);
    });
    Command(*pBrowser, kCmdBrowserDelete);
    // The second dialog appears after OK in the first, so cancelling there tests the later way
    // out.
    ui.Dialog(kDlgRippleDelete, [](RyDialogDriver& d) { d.Press(IDOK); });
    ui.Dialog(kDlgConfirmDelete, [](RyDialogDriver& d) { d.Press(IDCANCEL); });
    Command(*pBrowser, kCmdBrowserDelete);
    EXPECT_EQ(m_pMdl->ChangeCount(), iCount);
    EXPECT_EQ(StoredObjects(), before);

    // OK: exactly the gathered objects go; Undo Delete brings them back.
    std::set<LONG> gathered;
    ui.Dialog(kDlgRippleDelete, [](RyDialogDriver& d) { d.Press(IDOK); });
    // The list of what is to go is read while the confirmation is open, before anything has been
    // deleted. The triples in it are skipped because it is compared below with objects.
    ui.Dialog(kDlgConfirmDelete, [&](RyDialogDriver& d) {
        // A reverse search starting at position 0 can match at the beginning alone, so this tests
        // how the text starts.
        EXPECT_EQ(std::string(d.Text(1042).c_str()).rfind("You are deleting ", 0), 0u);
        for (JnObj* p : m_pMdl->Junk())
            if (!p->fIsTriple()) gathered.insert(p->surGetSurrogate());
        d.Widget()->resize(420, 360);
        EXPECT_TRUE(d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/delete-confirmation.png")));
        d.Press(IDOK);
    });
    Command(*pBrowser, kCmdBrowserDelete);
    // An answer left over would mean that an expected dialog never opened.
    EXPECT_EQ(ui.Pending(), 0);
    // The pointer remains usable: deletion takes the field out of the stored objects, and Undo
    // Delete stores the same object again.
    EXPECT_FALSE(pField->fIsStored());
    EXPECT_TRUE(gathered.count(pField->surGetSurrogate()));
    const auto after = StoredObjects();
    std::set<LONG> gone;
    // What is missing afterwards is worked out from the two snapshots, independently of the list
    // the dialog was given, and the two must agree exactly.
    for (const auto& o : before)
        if (!after.count(o)) gone.insert(std::get<0>(o));
    EXPECT_EQ(gone, gathered);
    // Together with the check above this shows that the remaining objects are unaltered: one with
    // a changed entry would not be found among the earlier ones.
    for (const auto& o : after) EXPECT_TRUE(before.count(o));

    Command(*pBrowser, kCmdUndoDelete);
    EXPECT_TRUE(pField->fIsStored());
    EXPECT_EQ(StoredObjects(), before);
    pBrowser->ClosePalette();
}

TEST_F(DependencySampleTest, ADeletionSavedAndUndoneReadsBackFromItsFiles)
{
    auto Save = [&](const std::string& strFile) {
        JnOSFile target(strFile.c_str());
        return m_pMdl->fSave(target, 1, 0);
    };
    // The same model is saved in three states, before the deletion, after it and after its undo,
    // to separate files that are compared at the end.
    const std::string strBefore = m_dir.File("before.mdl"), strDeleted = m_dir.File("deleted.mdl"),
                      strUndone = m_dir.File("undone.mdl");
    ASSERT_TRUE(Save(strBefore));
    JnObj* pField = pk_TYPE_Field->FindObjectByObName("Customer Number", nullptr, nullptr, -1, 0);
    ASSERT_NE(pField, nullptr);
    JnContainer<JnObj> roots;
    roots.AddToTail(pField);
    auto* pBrowser = new RyDependencyBrowser(roots);
    RyDependencyBrowserBox& box = pBrowser->rkGetBox();
    // The field is the only root, so the head of the tree is its entry. It has to be selected
    // before the flags are set and the command is sent.
    box.SetCurrentSelected(box.rkGetTree().PeekHead());
    pBrowser->SetFlags(box.GetCurrentSelected());
    std::set<LONG> gathered, gatheredTriples;
    {
        // The scripted answers live in this block, so they are finished with before the saving and
        // undoing that follow.
        ScriptedUi ui;
        ui.Dialog(kDlgRippleDelete, [](RyDialogDriver& d) { d.Press(IDOK); });
        ui.Dialog(kDlgConfirmDelete, [&](RyDialogDriver& d) {
            // The list holds objects and triples together. They are split by kind because the
            // objects are matched one for one below, while the triples serve as the set that a
            // lost triple must belong to.
            for (JnObj* p : m_pMdl->Junk()) (p->fIsTriple() ? gatheredTriples : gathered).insert(p->surGetSurrogate());
            d.Press(IDOK);
        });
        Command(*pBrowser, kCmdBrowserDelete);
        EXPECT_EQ(ui.Pending(), 0);
    }
    ASSERT_FALSE(pField->fIsStored());
    ASSERT_TRUE(Save(strDeleted));
    Command(*pBrowser, kCmdUndoDelete);
    ASSERT_TRUE(pField->fIsStored());
    ASSERT_TRUE(Save(strUndone));
    // The browser is closed while its program still runs, and the program is closed before the
    // files are opened by fresh ones.
    pBrowser->ClosePalette();
    m_pApp->ExitInstance();

    // Each file read back by a fresh open.
    auto Open = [&](const std::string& strFile) {
        m_pApp = MakeApp({strFile});
        EXPECT_TRUE(m_pApp->InitInstance());
        // The contents are copied numbers and strings, so they remain valid after the program that
        // read them has closed.
        Contents contents = ReadContents();
        m_pApp->ExitInstance();
        return contents;
    };
    // The three opens run from left to right, each closing its program before the next one starts.
    const Contents before = Open(strBefore), deleted = Open(strDeleted), undone = Open(strUndone);
    // Each open above ended its program, so one more is started here for TearDown to close.
    m_pApp = MakeApp({strBefore});
    ASSERT_TRUE(m_pApp->InitInstance());
    // Two empty results would satisfy the comparisons below, so the first file must be shown to
    // hold something.
    EXPECT_FALSE(before.objects.empty());
    EXPECT_FALSE(before.triples.empty());
    std::set<LONG> gone;
    for (const auto& o : before.objects)
        if (!deleted.objects.count(o)) gone.insert(std::get<0>(o));
    EXPECT_EQ(gone, gathered);
    // The deleted objects' own triples go with them; no triple outside the list goes.
    for (const auto& t : before.triples) {
        // The second element is the source's surrogate. A triple that hangs on another triple has
        // that triple as its source, so it is not caught here; the check below, by the triple's
        // own surrogate, covers it.
        if (gathered.count(std::get<1>(t))) {
            EXPECT_FALSE(deleted.triples.count(t)) << std::get<0>(t);
        }
        if (!deleted.triples.count(t)) {
            EXPECT_TRUE(gatheredTriples.count(std::get<0>(t))) << std::get<0>(t);
        }
    }
    // Nothing may appear or change in the file after the deletion: each remaining entry has to be
    // found, whole, among those saved before it.
    for (const auto& o : deleted.objects) EXPECT_TRUE(before.objects.count(o));
    for (const auto& t : deleted.triples) EXPECT_TRUE(before.triples.count(t));
    EXPECT_EQ(undone.objects, before.objects);
    EXPECT_EQ(undone.triples, before.triples);
}

TEST_F(DependencySampleTest, AFieldDeletedInTheProgramAndSavedLeavesNoTripleNamingIt)
{
    JnWinMDIBase* pFrame = m_pApp->pkMainFrame;
    ASSERT_NE(pFrame, nullptr);
    JnWinObjectBrowser* pObjects = nullptr;
    // Closed palettes can still be in the frame's list, so they are passed over.
    for (JnWinPalette* p : pFrame->rkGetPaletteWins())
        if (auto* pBrowser = dynamic_cast<JnWinObjectBrowser*>(p); pBrowser && !p->fIsClosed()) pObjects = pBrowser;
    ASSERT_NE(pObjects, nullptr);
    MenuCommandEvt fields(kCmdShowFields, 0);
    pObjects->Dispatch(fields);
    JnBoxEntry* pEntry = Find(pObjects->rkGetBox().rkGetTree(), "Customer Number");
    ASSERT_NE(pEntry, nullptr);
    pObjects->rkGetBox().SetCurrentSelected(pEntry);
    // The surrogate is read next and kept as a number, because the object itself goes away with
    // the program while the number can still be looked for in the reopened model.
    JnObj* pField = static_cast<JnBrowserEntry*>(pEntry)->pkGetRealObject();
    ASSERT_NE(pField, nullptr);
    const LONG sur = pField->surGetSurrogate();
    std::set<std::string> verbs;
    for (const auto& t : TriplesNaming(sur)) verbs.insert(t.second);
    // The field must be named by several kinds of triple beforehand, or finding none later would
    // prove nothing.
    for (const char* pszVerb : {"FncInputFld", "MsgParameterFld", "EntKnownFld"})
        EXPECT_TRUE(verbs.count(pszVerb)) << pszVerb;

    // Dependencies, then Delete with both questions answered OK, then File > Save.
    MenuInitEvt init(nullptr);
    // The menu is opened before its command is sent, as the helper does for the dependency
    // browser.
    pObjects->Dispatch(init);
    MenuCommandEvt dependencies(kCmdDependencies, 0);
    pObjects->Dispatch(dependencies);
    // The command returns no browser, so the one it opened is looked up among the frame's open
    // palettes.
    RyDependencyBrowser* pBrowser = nullptr;
    for (JnWinPalette* p : pFrame->rkGetPaletteWins())
        if (auto* pDep = dynamic_cast<RyDependencyBrowser*>(p); pDep && !p->fIsClosed()) pBrowser = pDep;
    ASSERT_NE(pBrowser, nullptr);
    RyDependencyBrowserBox& box = pBrowser->rkGetBox();
    JnBoxEntry* pRoot = Find(box.rkGetTree(), "Customer Number");
    ASSERT_NE(pRoot, nullptr);
    box.SetCurrentSelected(pRoot);
    pBrowser->SetFlags(pRoot);
    {
        ScriptedUi ui;
        ui.Dialog(kDlgRippleDelete, [](RyDialogDriver& d) { d.Press(IDOK); });
        ui.Dialog(kDlgConfirmDelete, [](RyDialogDriver& d) { d.Press(IDOK); });
        Command(*pBrowser, kCmdBrowserDelete);
        EXPECT_EQ(ui.Pending(), 0);
    }
    ASSERT_FALSE(pField->fIsStored());
    // No stored triple may name the field at either end, even one that hangs on another triple,
    // before the model is saved.
    EXPECT_TRUE(TriplesNaming(sur).empty());
    MenuCommandEvt save(kCmdSave, 0);
    pFrame->Dispatch(save);
    // A successful save clears the changed mark, which shows that the deletion reached the file
    // before the program closes.
    EXPECT_FALSE(m_pMdl->fHasBeenChanged());
    m_pApp->ExitInstance();

    // Opened again from its file.
    m_pApp = MakeApp({Model()});
    ASSERT_TRUE(m_pApp->InitInstance());
    EXPECT_TRUE(TriplesNaming(sur).empty());
    JnObj* pGone = pk_TYPE_Field->FindObjectByObName("Customer Number", nullptr, nullptr, -1, 0);
    // Either the name is not found or what is found is not a stored object; both count as deleted.
    EXPECT_TRUE(!pGone || !pGone->fIsStored());
    // The entity keeps its place although the field that identified it is gone: the deletion takes
    // triples naming the field, not the objects at their other ends.
    EXPECT_NE(pk_TYPE_Entity->FindObjectByObName("Customer", nullptr, nullptr, -1, 0), nullptr);
}
