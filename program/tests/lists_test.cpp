// The list dialogs on a model made by the test: choosing a list from the tree, making one
// with its scope path, expiry date and kind, deleting the expired lists, and adding objects
// to a list with or without their dependencies.
#include "program/tests/programfixture.h"

#include "program/main/dialogs/jnownrpermdlg.h"
#include "program/main/dialogs/jnwinobjlockdlg.h"
#include "program/main/dialogs/rymodeloptdialog.h"
#include "program/main/jnwinmdi.h"
#include "program/main/model/rylistdialogs.h"
#include "program/main/model/ryselectlist.h"

#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/ryclock.h"
#include "platform/ryutil/ryresource.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/utils/jnsurrogate.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/rydefault.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnobjlock.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "resources/ids/lists.h"
#include "resources/ids/localmodel-files.h"
#include "resources/ids/localmodel.h"
#include "resources/ids/objects.h"
#include "resources/ids/ui/depbrowser.h"
#include "resources/ids/ui/lists.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/ownerperm.h"
#include "winbase/error/errstore.h"
#include "testsupport/scriptedui.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {
// A clock on which every reading is eleven seconds after the last: a cancel dialog is due
// at its first check.
class SteppingClock : public RyClock {
public:
    // The first reading gives 11000 and the second 22000, so any two readings lie at least eleven
    // seconds apart without the test waiting.
    DWORD dwGetTickCount() const override { return m_dwTicks += 11000; }
    // Derived from the same ticks but without advancing them: after two tick readings it returns
    // 1700000000 + 22.
    int32_t lGetSeconds() const override { return 1700000000 + static_cast<int32_t>(m_dwTicks / 1000); }
    // Returns at once and merely moves the ticks on, so waiting code costs no real time.
    void Sleep(DWORD dwMilliseconds) override { m_dwTicks += dwMilliseconds; }

private:
    // Mutable because the clock's methods are const and still have to advance it.
    mutable DWORD m_dwTicks = 0;
};

// Works on the model opened by the base fixture. The static helpers build lists and expiry dates
// in it, turn a tree into comparable lines and read back a list's kind. The dialogs under test run
// inside their constructors, so scripts come first, then the dialog object, then the checks on its
// result.
class ListDialogTest : public OpenedProgramTest, public ModelObjects {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        AllowEdits();
    }
    // Without a scope the list stands at the top level; with one it becomes a sub-list of that
    // scope.
    static JnObj* List(const char* pszName, JnObj* pScope = nullptr) { return Obj(pszName, pk_TYPE_List, pScope); }
    // A 16-byte system time block as the list's expiry date.
    static void SetExpiry(JnObj* pList, int iYear, int iMonth, int iDay)
    {
        // The fields are little-endian 16-bit words: year at byte 0, month at 2, day at 6. Bytes 4
        // and 5 hold the day of the week and stay zero, like the time of day. For 5 January 2024
        // the block starts E8 07 01 00 00 00 05 00.
        unsigned char ab[16] = {};
        RyPutLE16(ab, static_cast<uint16_t>(iYear));
        RyPutLE16(ab + 2, static_cast<uint16_t>(iMonth));
        RyPutLE16(ab + 6, static_cast<uint16_t>(iDay));
        SetExpiryBlock(pList, ab);
    }
    // No length travels with the pointer, so pb must point to a complete 16-byte block. A failed
    // ASSERT returns from this helper alone and the calling test goes on.
    static void SetExpiryBlock(JnObj* pList, const unsigned char* pb)
    {
        JnLargeProperty* pProp = pList->pkGetLargeProperty(LP_EXPIRYDATE);
        ASSERT_NE(pProp, nullptr);
        ASSERT_TRUE(pProp->fSetDataBlock(pb));
    }
    // The names of the tree's shown entries with their depth, "  " per level.
    static std::vector<std::string> Shown(JnWinTreeBox& box)
    {
        std::vector<std::string> lines;
        // A std::function, because the lambda has to call itself by name for the next level.
        std::function<void(JnContainer<JnBoxEntry>&, int)> walk = [&](JnContainer<JnBoxEntry>& level, int iDepth) {
            for (JnBoxEntry* p : level) {
                // " +" marks an entry that can expand. A list A with its sub-list B unfolded gives
                // "A +" and "  B"; before unfolding, B is not yet in the next level and yields no
                // line.
                lines.push_back(std::string(2 * iDepth, ' ') + p->pszGetName() + (p->fGetCanExpand() ? " +" : ""));
                walk(p->rkGetNextLevel(), iDepth + 1);
            }
        };
        walk(box.rkGetTree(), 0);
        return lines;
    }
    static JnObj* KindOf(JnObj* pList)
    {
        JnContainer<JnTriple> kinds;
        mdl()->QueryTriple(pList, pk_VERB_LstTypeSys, nullptr, nullptr, &kinds);
        // Null stands for no kind as well as for several, so a non-null result also proves that
        // the list has exactly one mark.
        return kinds.iGetLength() == 1 ? kinds.PeekHead()->pobjGetTarget() : nullptr;
    }
    static void TypeDate(RyDialogDriver& d, int iYear, int iMonth, int iDay)
    {
        // The date editor is found by its type, which is unambiguous only while the dialog has a
        // single one; hence the size check.
        auto edits = d.Widget()->findChildren<QDateEdit*>();
        ASSERT_EQ(edits.size(), 1);
        edits[0]->setDate(QDate(iYear, iMonth, iDay));
    }
};
} // namespace

TEST_F(ListDialogTest, TheTreeShowsListsWithSubListsExpiryDatesAndKinds)
{
    // The lists are made in the order A, B, Dated, Bad, while the tree is expected in name order
    // with B hidden under A.
    JnObj* pA = List("A");
    List("B", pA);
    JnObj* pDated = List("Dated");
    SetExpiry(pDated, 2024, 1, 5);
    JnObj* pBad = List("Bad");
    // A block that the tree has to report as an invalid date instead of showing a date made from
    // it.
    const unsigned char abRandom[16] = {0x9c, 0x3f, 0xe1, 0x77, 0x05, 0xd2, 0x4b, 0x80,
                                        0x1a, 0xff, 0x63, 0x2e, 0xb9, 0x08, 0xc4, 0x51};
    SetExpiryBlock(pBad, abRandom);
    ScriptedUi ui;
    ui.Dialog(kDlgSelectList, [&](RyDialogDriver& d) {
        auto* pDialog = static_cast<RyWinSelectListDialog*>(d.Dialog());
        EXPECT_EQ(Shown(pDialog->rkGetBox()),
                  (std::vector<std::string>{"A +", "Bad /* Invalid DateTime */", "Dated /* Expires 05-Jan-2024 */"}));
        // A click on a list with sub-lists expands it; the child shows its plain name.
        pDialog->ClickCurrent();
        EXPECT_FALSE(d.isEnded());
        EXPECT_EQ(Shown(pDialog->rkGetBox()), (std::vector<std::string>{"A +", "  B", "Bad /* Invalid DateTime */",
                                                                        "Dated /* Expires 05-Jan-2024 */"}));
        // Row 1 is B only because A was expanded before; in the collapsed tree it would be Bad. B
        // has no sub-lists, so the click chooses it and ends the dialog.
        d.Choose(kCtlListTree, 1);
        pDialog->ClickCurrent();
        EXPECT_TRUE(d.isEnded());
    });
    // The constructor runs the whole dialog and returns when it has ended. The choice is then
    // still available from the object.
    RyWinSelectListDialog dialog(&frame());
    ASSERT_NE(dialog.pkGetChosen(), nullptr);
    EXPECT_STREQ(dialog.pkGetChosen()->pszGetName(), "B");
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(ListDialogTest, TheEntryIconTellsTheKindOfTheList)
{
    JnObj* pPlain = List("Plain");
    JnObj* pDep = List("Dep");
    JnObj* pKind = pkListKindObject("Dependency");
    ASSERT_NE(pKind, nullptr);
    // A list's kind is a triple from the list to a system object, set here by hand in place of the
    // Add List dialog.
    Trp(pDep, pk_VERB_LstTypeSys, pKind);
    struct Case {
        JnObj* pList;
        int iRow;
    };
    // A list without any kind mark gets row 14, and one marked "Dependency" gets row 50.
    for (const Case& c : {Case{pPlain, 14}, Case{pDep, 50}}) {
        RyWinSelectListEntry entry(c.pList, nullptr);
        int iColumn = 0, iRow = 0;
        entry.LocateBitmap(0, 0, iColumn, iRow);
        EXPECT_EQ(iRow, c.iRow) << entry.pszGetName();
        // The column depends on whether the entry counts as extracted, so the expected value is
        // taken from the entry: 4 if it is, 1 if not.
        EXPECT_EQ(iColumn, entry.fIsExtracted() ? 4 : 1);
    }
}

TEST_F(ListDialogTest, OKOnAnEmptyTreeChoosesNothingAndANewListCancelledLeavesTheDialogOpen)
{
    ScriptedUi ui;
    ui.Dialog(kDlgSelectList, [](RyDialogDriver& d) {
        EXPECT_EQ(d.Count(kCtlListTree), 0);
        // Opens the Add List dialog scripted below, which cancels. The tree must still be empty
        // afterwards and this dialog still open.
        d.Press(kCtlNewList);
        EXPECT_FALSE(d.isEnded());
        EXPECT_EQ(d.Count(kCtlListTree), 0);
        d.Press(IDOK);
    });
    ui.Dialog(kDlgAddList, [](RyDialogDriver& d) {
        // The starting state of Add List: no expiry date and the "Object" kind. Other tests rely
        // on it when they type just a name.
        EXPECT_TRUE(d.isChecked(kCtlAddListNoExpiry));
        EXPECT_TRUE(d.isChecked(kCtlAddListObject));
        EXPECT_FALSE(d.isChecked(kCtlAddListDependency));
        d.Press(IDCANCEL);
    });
    RyWinSelectListDialog dialog(&frame());
    // OK with nothing in the tree ends the dialog, and the null result is how a caller learns that
    // no list was chosen.
    EXPECT_EQ(dialog.pkGetChosen(), nullptr);
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(ListDialogTest, AddListMakesTheScopePathAskingOnlyWhenTheOptionSaysSo)
{
    struct Case {
        int iOption;
        bool fAsks;
    };
    // Value 0 creates missing objects silently, while 1 and 2 ask first.
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
        SCOPED_TRACE(c.iOption);
        JnIntOptions::SetIntOption(1, c.iOption);
        // Each round has its own scope, S0, S1 and S2, because the lists of earlier rounds remain
        // in the same model.
        const std::string strScope = "S" + std::to_string(c.iOption);
        // The scope is made beforehand, so of the path "S1.C" only C is missing and a single
        // question is due.
        JnObj* pScope = List(strScope.c_str());
        ScriptedUi ui;
        ui.Dialog(kDlgAddList, [&](RyDialogDriver& d) {
            d.Type(kCtlAddListName, (strScope + ".C").c_str());
            d.Press(IDOK);
        });
        // An answer is queued just for the asking values. If the expected question did not come,
        // it would remain pending and fail the check at the end of the round.
        if (c.fAsks) ui.Message(("The object 'List: " + strScope + ".C' does not exist").c_str(), IDYES);
        RyAddListDialog add(&frame());
        ASSERT_NE(add.pkGetCreated(), nullptr);
        // The typed path is split at the dot: for "S1.C" the new list is named C and has the
        // existing S1 as its scope.
        EXPECT_EQ(add.pkGetCreated()->pobjGetScope(), pScope);
        EXPECT_STREQ(add.pkGetCreated()->pszGetName(), "C");
        EXPECT_STREQ(KindOf(add.pkGetCreated())->pszGetName(), "Object");
        // The no-expiry box was left checked, so the list must not have an expiry property at all.
        EXPECT_EQ(add.pkGetCreated()->pkFindLargeProperty(LP_EXPIRYDATE, 1), nullptr);
        EXPECT_EQ(ui.Pending(), 0);
    }
}

TEST_F(ListDialogTest, AddListRefusesWhatExistsBadNamesAndAStoppedPath)
{
    JnObj* pA = List("A");
    // Value 1 makes the dialog ask before each missing part of a path, which the two questions
    // further down need.
    JnIntOptions::SetIntOption(1, 1);
    ScriptedUi ui;
    ui.Dialog(kDlgAddList, [&](RyDialogDriver& d) {
        // An existing list: 7574, and the dialog stays open.
        d.Type(kCtlAddListName, "a");
        d.Press(IDOK);
        EXPECT_FALSE(d.isEnded());
        EXPECT_EQ(m_pApp->pkErrStore->GetLastErrorId(), kMsgObjectExists);
        // A refused name makes nothing.
        d.Type(kCtlAddListName, "Bad|Name");
        d.Press(IDOK);
        EXPECT_FALSE(d.isEnded());
        // The refusal of a bad name must report something other than the "exists" message left by
        // the step before.
        EXPECT_NE(m_pApp->pkErrStore->GetLastErrorId(), kMsgObjectExists);
        // No to the second question keeps the first part made.
        d.Type(kCtlAddListName, "P.Q");
        d.Press(IDOK);
        EXPECT_FALSE(d.isEnded());
        d.Press(IDCANCEL);
    });
    // The questions follow the path from the outside in: first P, answered Yes and made, then P.Q,
    // answered No.
    ui.Message("The object 'List: P' does not exist", IDYES);
    ui.Message("The object 'List: P.Q' does not exist", IDNO);
    RyAddListDialog add(&frame());
    // Null although P was made on the way, because only a list completed to its last part counts
    // as created.
    EXPECT_EQ(add.pkGetCreated(), nullptr);
    JnObj* pP = pk_TYPE_List->FindObject("P", nullptr, nullptr, -1, 0, 0);
    ASSERT_NE(pP, nullptr);
    EXPECT_EQ(pk_TYPE_List->FindObject("Q", pP, nullptr, -1, 0, 0), nullptr);
    EXPECT_EQ(pk_TYPE_List->FindObject("Bad|Name", nullptr, nullptr, -1, 0, 0), nullptr);
    EXPECT_NE(pA, nullptr);
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(ListDialogTest, ADependencyListWithAnExpiryDateJoinsTheDependencyObjectMadeWhenMissing)
{
    // The object must be absent at the start, otherwise finding it at the end would not prove that
    // the dialog made it.
    ASSERT_EQ(pk_TYPE_System->FindObject("Dependency", nullptr, nullptr, -1, 0, 0), nullptr);
    ScriptedUi ui;
    ui.Dialog(kDlgAddList, [&](RyDialogDriver& d) {
        // Outer blanks are dropped and inner runs shrink to one, so "  Impact   List  " becomes
        // "Impact List".
        d.Type(kCtlAddListName, "  Impact   List  ");
        // The date is stored only with this box cleared, so it is unchecked before the date is
        // set.
        d.Check(kCtlAddListNoExpiry, 0);
        TypeDate(d, 2024, 1, 5);
        d.Check(kCtlAddListDependency);
        d.Press(IDOK);
    });
    RyAddListDialog add(&frame());
    ASSERT_NE(add.pkGetCreated(), nullptr);
    EXPECT_STREQ(add.pkGetCreated()->pszGetName(), "Impact List");
    // A non-null kind also shows that the preset "Object" mark was not added beside "Dependency".
    JnObj* pKind = KindOf(add.pkGetCreated());
    ASSERT_NE(pKind, nullptr);
    EXPECT_EQ(pKind, pk_TYPE_System->FindObject("Dependency", nullptr, nullptr, -1, 0, 0));
    // The text starts with a blank because it is appended directly to the list's name in the tree.
    EXPECT_EQ(std::string(RyWinSelectListEntry::ExpiryText(add.pkGetCreated())), " /* Expires 05-Jan-2024 */");
}

TEST_F(ListDialogTest, DeleteListsOpensWithTheExpiredListsSelectedAtAnyDepth)
{
    JnObj* pOuter = List("Outer");
    JnObj* pOld = List("Old", pOuter);
    // One date lies well in the past and the other far in the future, so just Old counts as
    // expired.
    SetExpiry(pOld, 2020, 3, 1);
    JnObj* pFresh = List("Fresh");
    SetExpiry(pFresh, 2090, 3, 1);
    ScriptedUi ui;
    ui.Dialog(kDlgDeleteLists, [&](RyDialogDriver& d) {
        auto* pDialog = static_cast<RyWinDeleteListsDialog*>(d.Dialog());
        // Outer opens already expanded, without a click, so the selected Old inside it can be
        // seen. Outer has no date itself and is not selected.
        EXPECT_EQ(Shown(pDialog->rkGetBox()), (std::vector<std::string>{"Fresh /* Expires 01-Mar-2090 */", "Outer +",
                                                                        "  Old /* Expires 01-Mar-2020 */"}));
        JnContainer<JnBoxEntry> selected;
        pDialog->rkGetBox().pkGetSelected(selected);
        ASSERT_EQ(selected.iGetLength(), 1);
        EXPECT_EQ(static_cast<RyWinSelectListEntry*>(selected.PeekHead())->pkGetList(), pOld);
        d.Press(IDOK);
    });
    // Deleting passes through two further dialogs, the ripple choice and the confirmation, and
    // both need OK.
    ui.Dialog(kDlgRippleDelete, [](RyDialogDriver& d) { d.Press(IDOK); });
    ui.Dialog(kDlgConfirmDelete, [](RyDialogDriver& d) { d.Press(IDOK); });
    MenuCommandEvt evt(kCmdDeleteExpiredLists, 0);
    frame().MenuCommand(evt);
    // The deletion shows as the stored flag going off; the pointers are still read after the
    // command. Outer must survive the loss of its sub-list.
    EXPECT_FALSE(pOld->fIsStored());
    EXPECT_TRUE(pOuter->fIsStored());
    EXPECT_TRUE(pFresh->fIsStored());
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(ListDialogTest, DeleteListsWithoutListsClosesOnOKDeletingNothing)
{
    ScriptedUi ui;
    // No script is queued for the ripple or confirmation dialog, since with nothing selected OK
    // has to end this one directly.
    ui.Dialog(kDlgDeleteLists, [](RyDialogDriver& d) {
        EXPECT_EQ(d.Count(kCtlListTree), 0);
        d.Press(IDOK);
        EXPECT_TRUE(d.isEnded());
    });
    RyWinDeleteListsDialog dialog(&frame());
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(ListDialogTest, AddToAGivenListShowsOnlyItAndPassesOverItselfAndTypesWithoutAListVerb)
{
    JnObj* pTarget = List("Target");
    List("Other");
    JnObj* pEntity = Obj("Customer");
    JnContainer<JnObj> objects;
    objects.AddToTail(pEntity);
    // The target is put among its own objects on purpose: a list must not become a member of
    // itself.
    objects.AddToTail(pTarget);
    JnObj* pSystem = pkListKindObject("Object");
    ASSERT_NE(pSystem, nullptr);
    // The system object tests the skipping of types without a list verb, so it joins only if its
    // type has none. The container then holds two or three objects, and the count in the script is
    // compared with its length, not with a fixed number.
    if (!pk_TYPE_System->pkGetListVerb()) objects.AddToTail(pSystem);
    ScriptedUi ui;
    ui.Dialog(kDlgAddToList, [&](RyDialogDriver& d) {
        auto* pDialog = static_cast<RyWinAddToListDialog*>(d.Dialog());
        EXPECT_EQ(Shown(pDialog->rkGetBox()), std::vector<std::string>{"Target"});
        // A list given by the caller is already current and cannot be changed: both the tree and
        // the New List button are disabled.
        EXPECT_EQ(d.CurrentIndex(kCtlListTree), 0);
        EXPECT_FALSE(d.isEnabled(kCtlNewList));
        EXPECT_FALSE(d.isEnabled(kCtlListTree));
        EXPECT_EQ(d.Count(kCtlAddToListObjects), objects.iGetLength());
        d.Press(IDOK);
    });
    AddObjectsToList(&frame(), &objects, pTarget);
    JnVerb* pVerb = pk_TYPE_Entity->pkGetListVerb();
    ASSERT_NE(pVerb, nullptr);
    EXPECT_NE(mdl()->fHasTriple(pTarget, pVerb, pEntity), nullptr);
    JnContainer<JnTriple> all;
    // Walks the target's own chain of triples and keeps the stored ones. Exactly one may remain,
    // the link to Customer, so neither the target nor the system object was added.
    for (JnTriple* p = pTarget->pkGetTriples(); p; p = p->pkNext())
        if (p->JnObjRecord::fIsStored()) all.AddToTail(p);
    EXPECT_EQ(all.iGetLength(), 1);
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(ListDialogTest, AddToListNeedsAListAndANewListTakesTheObjects)
{
    JnObj* pEntity = Obj("Customer");
    JnContainer<JnObj> objects;
    objects.AddToTail(pEntity);
    ScriptedUi ui;
    ui.Dialog(kDlgAddToList, [&](RyDialogDriver& d) {
        // No list is current at the start, shown as index -1, so the first OK is refused and the
        // dialog stays open.
        EXPECT_EQ(d.CurrentIndex(kCtlListTree), -1);
        d.Press(IDOK);
        EXPECT_FALSE(d.isEnded());
        // Making a list in the nested dialog also ends this one, and the new list receives the
        // objects without another OK.
        d.Press(kCtlNewList);
        EXPECT_TRUE(d.isEnded());
    });
    ui.Dialog(kDlgAddList, [](RyDialogDriver& d) {
        d.Type(kCtlAddListName, "Fresh");
        d.Press(IDOK);
    });
    // With a null target the user picks or makes the list in the dialog.
    AddObjectsToList(&frame(), &objects, nullptr);
    JnObj* pFresh = pk_TYPE_List->FindObject("Fresh", nullptr, nullptr, -1, 0, 0);
    ASSERT_NE(pFresh, nullptr);
    EXPECT_NE(mdl()->fHasTriple(pFresh, pk_TYPE_Entity->pkGetListVerb(), pEntity), nullptr);
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(ListDialogTest, ModelOptionsClearsFindsAndRefusesTheLogList)
{
    JnObj* pLog = List("Log");
    // Automatic logging is switched on first, since the warning about a missing log list depends
    // on it.
    SetDefault("Impact Analysis", "Automatically log modified objects", 1);
    // An empty name clears the option, warning while automatic logging is on.
    ScriptedUi ui;
    ui.Dialog(kDlgModelOptions, [](RyDialogDriver& d) {
        EXPECT_EQ(d.Text(kCtlLogListName), RyString(""));
        d.Press(IDOK);
    });
    {
        // The constructor runs the scripted dialog, and the inner block destroys the object before
        // the results are checked.
        RyModelOptDialog dialog(&frame());
    }
    EXPECT_EQ(m_pApp->pkErrStore->GetLastErrorId(), kMsgAutoLogWithoutList);
    EXPECT_EQ(std::string(pszGetBuildOption("Impact Analysis", "Log list name", "?")), "");
    // A known name is taken; the same list retyped in other case changes nothing.
    ui.Dialog(kDlgModelOptions, [](RyDialogDriver& d) {
        d.Type(kCtlLogListName, "Log");
        d.Press(IDOK);
    });
    {
        RyModelOptDialog dialog(&frame());
    }
    EXPECT_EQ(mdl()->GetLogList(), pLog);
    EXPECT_EQ(std::string(pszGetBuildOption("Impact Analysis", "Log list name", "?")), "Log");
    // Errors and warnings are added up beforehand, so an unchanged sum shows that the retyped name
    // raised neither.
    const int32_t nBefore = m_pApp->pkErrStore->lGetError() + m_pApp->pkErrStore->lGetWarning();
    ui.Dialog(kDlgModelOptions, [](RyDialogDriver& d) {
        EXPECT_EQ(d.Text(kCtlLogListName), RyString("Log"));
        // "LOG" names the list that is already set. The option must go on holding "Log", the
        // object's own spelling, instead of the text typed.
        d.Type(kCtlLogListName, "LOG");
        d.Press(IDOK);
    });
    {
        RyModelOptDialog dialog(&frame());
    }
    EXPECT_EQ(m_pApp->pkErrStore->lGetError() + m_pApp->pkErrStore->lGetWarning(), nBefore);
    EXPECT_EQ(std::string(pszGetBuildOption("Impact Analysis", "Log list name", "?")), "Log");
    // An unknown name: 59649, the dialog stays open and nothing changes.
    ui.Dialog(kDlgModelOptions, [&](RyDialogDriver& d) {
        d.Type(kCtlLogListName, "Nowhere");
        d.Press(IDOK);
        // A refused name keeps the dialog open, so the script has to end it with Cancel. The log
        // list found earlier must still be in force afterwards.
        EXPECT_FALSE(d.isEnded());
        EXPECT_EQ(m_pApp->pkErrStore->GetLastErrorId(), kMsgNoLogList);
        d.Press(IDCANCEL);
    });
    {
        RyModelOptDialog dialog(&frame());
    }
    EXPECT_EQ(mdl()->GetLogList(), pLog);
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(ListDialogTest, OwnerAndPermissionsChangeTheMatchingObjectsAndCountWhatWasAccepted)
{
    JnContainer<JnObj> objects;
    std::vector<JnObj*> made;
    for (const char* psz : {"One", "Two", "Three", "Four", "Five"}) {
        made.push_back(Obj(psz));
        objects.AddToTail(made.back());
    }
    // Two of the five have no owner: "<Unknown>" matches only those.
    made[1]->rsurGetUserSur() = 0;
    made[3]->rsurGetUserSur() = 0;
    // Kept to prove that a change of permissions alone leaves the owner as it was.
    const LONG surOwner = made[0]->rsurGetUserSur();
    ScriptedUi ui;
    ui.Dialog(kDlgOwnerPermissions, [&](RyDialogDriver& d) {
        auto* pDialog = static_cast<JnOwnrPermDlg*>(d.Dialog());
        // Both boxes clear: a beep, and the dialog stays open.
        d.Press(IDOK);
        EXPECT_FALSE(d.isEnded());
        EXPECT_EQ(ui.iBeeps, 1);
        // The permission boxes become usable only once the change-permissions box is checked.
        EXPECT_FALSE(d.isEnabled(kCtlPermWorld));
        d.Check(kCtlChangePermissions);
        EXPECT_TRUE(d.isEnabled(kCtlPermWorld));
        d.Check(kCtlPermWorld);
        // The choice of owner is open only to some users, so the script picks the unknown user
        // just where the control allows it.
        if (d.isEnabled(kCtlOwnedBy)) {
            d.Choose(kCtlOwnedBy, pDialog->pkUnknownUser()->pszGetSimpleName());
        }
        d.Press(IDOK);
    });
    {
        JnOwnrPermDlg dialog(&frame(), &objects);
    }
    std::vector<int> worlds;
    for (JnObj* p : made) {
        int fUser = 0, fGroup = 0, fWorld = 0;
        p->GetPermission(fUser, fGroup, fWorld);
        worlds.push_back(fWorld);
    }
    // The expected result holds for an administrator, who could choose the unknown owner. Two and
    // Four then gain the world permission, giving 0, 1, 0, 1, 0.
    if (mdl()->fIsAdmin(mdl()->rsurGetUserSur())) {
        EXPECT_EQ(worlds, (std::vector<int>{0, 1, 0, 1, 0}));
        EXPECT_EQ(m_pApp->pkErrStore->GetLastErrorId(), kMsgOwnerPermCount);
    }
    EXPECT_EQ(made[0]->rsurGetUserSur(), surOwner);
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(ListDialogTest, ObjectFlagsWithoutAGroupModelListTheKnownFlagsInEachOrder)
{
    JnObj* pA = Obj("Alpha");
    JnObj* pB = Obj("Beta");
    JnObj* pC = Obj("Gamma");
    JnMetaData& meta = *JnAppMetaData();
    const LONG surUser = mdl()->rsurGetUserSur();
    struct Flag {
        JnObj* pObj;
        LONG lTime;
    };
    // Beta and Gamma were flagged in the same second, after Alpha.
    for (const Flag& f : {Flag{pC, 2000}, Flag{pA, 1000}, Flag{pB, 2000}})
        meta.ObjLocks().Add(new JnObjLock(f.pObj->iGetTypeId(), f.pObj->surGetSurrogate(), surUser, f.lTime),
                            f.pObj->surGetSurrogate());
    // A flag whose object is no longer in the model is not listed.
    meta.ObjLocks().Add(new JnObjLock(pA->iGetTypeId(), 0x00777777, surUser, 3000), 0x00777777);
    // Reads the grid row by row, in the order shown, and returns the object text of each record.
    auto Objects = [](JnWinObjLockDlg& dialog) {
        std::vector<std::string> names;
        JnWinHgrid& grid = dialog.rkGetGrid();
        for (int i = 0; i < grid.GetCount(); ++i) {
            unsigned char record[kJnGridMaxRecord] = {};
            grid.GetRecord(record, i);
            // The object text sits at byte 4 of the record in a field of 128 bytes, padded at the
            // end.
            std::string s(reinterpret_cast<const char*>(record + 4), 128);
            // Cuts trailing blanks and NULs. The set needs its explicit length of 2, or it would
            // end at the NUL. For a field of nothing but padding, npos + 1 wraps to 0 and the name
            // becomes empty.
            s.resize(s.find_last_not_of(std::string(" \0", 2)) + 1);
            names.push_back(s);
        }
        return names;
    };
    ScriptedUi ui;
    ui.Dialog(kDlgObjectFlags, [&](RyDialogDriver& d) {
        auto* pDialog = static_cast<JnWinObjLockDlg*>(d.Dialog());
        // Without a group model there is nothing to release a flag from, so OK is disabled and the
        // dialog just lists.
        EXPECT_FALSE(d.isEnabled(IDOK));
        EXPECT_EQ(Objects(*pDialog), (std::vector<std::string>{"Entity: Alpha", "Entity: Beta", "Entity: Gamma"}));
        // Newest first: Beta and Gamma share time 2000 and are put in name order, then comes Alpha
        // with 1000.
        d.Press(kCtlFlagsByTime);
        EXPECT_EQ(Objects(*pDialog), (std::vector<std::string>{"Entity: Beta", "Entity: Gamma", "Entity: Alpha"}));
        // All three flags belong to the same user, so the name decides the order again.
        d.Press(kCtlFlagsByUser);
        EXPECT_EQ(Objects(*pDialog), (std::vector<std::string>{"Entity: Alpha", "Entity: Beta", "Entity: Gamma"}));
        d.Press(IDCANCEL);
    });
    MenuCommandEvt evt(kCmdObjectFlags, 0);
    frame().MenuCommand(evt);
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(ListDialogTest, ALibraryListShowsItsModelsName)
{
    JnObj* pOwn = List("Own");
    // Any id other than the open model's own would mark a foreign model; the next number serves.
    const int idLibrary = mdl()->iGetGrpMdlId() + 1;
    mdl()->AddModel(idLibrary, "LIBMODEL", 1);
    JnObjRecord record;
    record.SetTypeId(pk_TYPE_List->iGetId());
    record.SetName("Shared");
    // The high byte of the surrogate carries the id of the model an object comes from, and this
    // makes the loaded list count as a library object.
    record.surSetSurrogate(SetHighByte(3, static_cast<unsigned char>(idLibrary)));
    record.SetStored(1);
    JnObj* pShared = mdl()->LoadObj(pk_TYPE_List, record);
    ASSERT_NE(pShared, nullptr);
    // The list is loaded from a hand-filled record and then connected, before its origin is
    // checked.
    pShared->Connect();
    ASSERT_TRUE(pShared->fIsFromLibrary());
    const std::string strModel = mdl()->GetModelName(idLibrary);
    ASSERT_FALSE(strModel.empty());
    RyWinSelectListEntry own(pOwn, nullptr);
    EXPECT_STREQ(own.pszGetName(), "Own");
    // A library list shows its model after a slash, while the model's own list Own shows its name
    // alone.
    RyWinSelectListEntry plain(pShared, nullptr);
    EXPECT_EQ(std::string(plain.pszGetName()), "Shared/" + strModel);
    // Under a parent the entry shows its plain name, still with the model.
    RyWinSelectListEntry child(pShared, &own);
    EXPECT_EQ(std::string(child.pszGetName()), "Shared/" + strModel);
}

TEST_F(ListDialogTest, DeletingExpiredListsSavesAModelLackingExactlyWhatTheConfirmationListed)
{
    JnObj* pOuter = List("Outer");
    JnObj* pOld = List("Old", pOuter);
    SetExpiry(pOld, 2020, 3, 1);
    JnObj* pEntity = Obj("Customer");
    // Old gets a member, so the test also shows that deleting a list leaves the objects in it
    // alone.
    Trp(pOld, pk_TYPE_Entity->pkGetListVerb(), pEntity);
    JnObj* pStale = List("Stale");
    SetExpiry(pStale, 2021, 7, 9);
    const std::string strBefore = m_dir.File("before.mdl"), strAfter = m_dir.File("after.mdl");
    // Writes the model as it stands to a file, once before and once after the deletion, so both
    // states can be compared later.
    auto Save = [&](const std::string& strFile) {
        JnOSFile target(strFile.c_str());
        return mdl()->fSave(target, 1, 0);
    };
    ASSERT_TRUE(Save(strBefore));
    std::set<LONG> listed;
    ScriptedUi ui;
    ui.Dialog(kDlgDeleteLists, [](RyDialogDriver& d) { d.Press(IDOK); });
    ui.Dialog(kDlgRippleDelete, [](RyDialogDriver& d) { d.Press(IDOK); });
    ui.Dialog(kDlgConfirmDelete, [&](RyDialogDriver& d) {
        // While the confirmation is open, the doomed objects are in the junk container. Triples
        // are left out because the later comparison is about objects; Old and Stale remain.
        for (JnObj* p : mdl()->Junk())
            if (!p->fIsTriple()) listed.insert(p->surGetSurrogate());
        d.Press(IDOK);
    });
    MenuCommandEvt evt(kCmdDeleteExpiredLists, 0);
    frame().MenuCommand(evt);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(listed, (std::set<LONG>{pOld->surGetSurrogate(), pStale->surGetSurrogate()}));
    ASSERT_TRUE(Save(strAfter));
    // Ends the running program before others are started on the saved files. From here on the
    // object pointers must not be used; the set holds plain surrogate numbers and stays valid.
    m_pApp->ExitInstance();
    // Starts the program on one file, collects its stored objects and shuts it down again,
    // replacing m_pApp each time.
    auto Open = [&](const std::string& strFile) {
        m_pApp = MakeApp({strFile});
        EXPECT_TRUE(m_pApp->InitInstance());
        auto objects = StoredObjects();
        m_pApp->ExitInstance();
        return objects;
    };
    const auto before = Open(strBefore), after = Open(strAfter);
    // A program is started once more on the second file, so the test finishes with a running one,
    // as it began.
    m_pApp = MakeApp({strAfter});
    ASSERT_TRUE(m_pApp->InitInstance());
    std::set<LONG> gone;
    for (const auto& o : before)
        if (!after.count(o)) gone.insert(std::get<0>(o));
    EXPECT_EQ(gone, listed);
    // The reverse direction: the second file may contain nothing new or changed. Together the two
    // checks allow only the confirmed deletions.
    for (const auto& o : after) EXPECT_TRUE(before.count(o)) << std::get<2>(o);
}

TEST_F(ListDialogTest, ACancelDuringTheExpansionAddsNothingAndKeepsTheDialogOpen)
{
    JnObj* pTarget = List("Impact");
    JnObj* pEntity = Obj("Customer");
    JnContainer<JnObj> objects;
    objects.AddToTail(pEntity);
    SteppingClock clock;
    // The program now points to a local object, so the fixture's own clock must be put back before
    // this test returns.
    m_pApp->pkClock = &clock;
    // Escape on the cancel dialog once it shows.
    const std::string strCaption = RyResText(kTxtCancelAddToList);
    int iEscapes = 0;
    QTimer escape;
    // The timer runs while OK is still being handled, whenever the expansion lets events through,
    // and is the only way to reach the cancel dialog from here.
    QObject::connect(&escape, &QTimer::timeout, [&] {
        // The cancel dialog has no script, so it is looked up among the visible top-level windows
        // by its caption from the resources.
        for (QWidget* p : QApplication::topLevelWidgets())
            if (p->isVisible() && p->windowTitle().toStdString() == strCaption) {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(p, &key);
                ++iEscapes;
                // Stops after one Escape and leaves the loop at once, because the key may already
                // have closed the window.
                escape.stop();
                return;
            }
    });
    ScriptedUi ui;
    ui.Dialog(kDlgAddToList, [&](RyDialogDriver& d) {
        d.Check(kCtlAddDependencies);
        // Started just before OK, with no delay, so it is ticking when the expansion begins.
        escape.start(0);
        d.Press(IDOK);
        EXPECT_FALSE(d.isEnded());
        // The normal clock returns as soon as the expansion is over; the line after the dialog
        // repeats it in case the script ended early.
        m_pApp->pkClock = &m_clock;
        d.Press(IDCANCEL);
    });
    AddObjectsToList(&frame(), &objects, pTarget);
    m_pApp->pkClock = &m_clock;
    EXPECT_EQ(iEscapes, 1);
    // A null chain means that neither a member nor the "Dependency" mark was left behind by the
    // cancelled run.
    EXPECT_EQ(pTarget->pkGetTriples(), nullptr);
    EXPECT_EQ(KindOf(pTarget), nullptr);
    EXPECT_EQ(ui.Pending(), 0);
}

// Five entities, of which One and Five are the user's, Two and Four have no owner and
// Three is another user's, and a system value, under each owner and permission choice.
TEST_F(ListDialogTest, OwnerAndPermissionsActOnTheObjectsOfTheOwnerChosen)
{
    JnMetaData& meta = *JnAppMetaData();
    const LONG surUser = mdl()->rsurGetUserSur();
    // The administrator's surrogate consists of 0 with the group model's id in the high byte.
    const LONG surAdmin = SetHighByte(0, static_cast<unsigned char>(mdl()->iGetGrpMdlId()));
    const LONG surOther = surUser + 1;
    auto* pAdmin = new JnUser("ADMIN", "", surAdmin, -1);
    // Each user is filed under his surrogate, which lets the dialog offer the two by name.
    meta.Users().Add(pAdmin, surAdmin);
    auto* pOther = new JnUser("OTHER", "", surOther, -1);
    meta.Users().Add(pOther, surOther);
    std::vector<JnObj*> made;
    JnContainer<JnObj> objects;
    for (const char* psz : {"One", "Two", "Three", "Four", "Five"}) {
        made.push_back(Obj(psz));
        objects.AddToTail(made.back());
    }
    JnObj* pValue = Obj("*Blank", pk_TYPE_System);
    // The system value must count as a constant: it may be selected but is never changed.
    ASSERT_TRUE(pValue->fIsConstant());
    objects.AddToTail(pValue);
    // Runs parallel to made, so owners[1] belongs to Two and owners[2] to Three.
    const std::vector<LONG> owners{surUser, 0, surOther, 0, surUser};
    // One row of the table: who is logged in, which owner is picked and whether a new one is set.
    // The vector has a 1 for each of the five entities that must change; the last number is the
    // selected total in the closing message.
    struct Case {
        const char* pszName;
        bool fAdmin;
        const char* pszOwnedBy; // null: the dialog's own choice
        bool fNewOwner;
        std::vector<int> changed;
        int nSelected;
    };
    const std::vector<Case> cases{
        {"a user sees only himself", false, nullptr, false, {1, 0, 0, 0, 1}, 5},
        {"the administrator's own", true, nullptr, false, {0, 0, 0, 0, 0}, 5},
        {"<Unknown>", true, "<Unknown>", false, {0, 1, 0, 1, 0}, 5},
        {"<All>", true, "<All>", false, {1, 1, 1, 1, 1}, 5},
        {"a named user", true, "OTHER", false, {0, 0, 1, 0, 0}, 5},
        {"a new owner counts the system value", true, "<Unknown>", true, {0, 1, 0, 1, 0}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The current user decides what the dialog offers: an ordinary user is limited to himself,
        // the administrator may pick any owner.
        mdl()->SetCurrentUser(c.fAdmin ? surAdmin : surUser);
        // Every round starts from the same owners and user-only permissions, since the round
        // before may have changed both.
        for (size_t i = 0; i < made.size(); ++i) {
            made[i]->rsurGetUserSur() = owners[i];
            made[i]->SetPermission(1, 0, 0);
        }
        pValue->rsurGetUserSur() = surUser;
        pValue->SetPermission(1, 0, 0);
        // Messages pile up over the rounds, so the counts are taken beforehand and only the
        // difference is checked.
        const int nLogged = Messages("changed for object, '");
        int nExpected = 0;
        for (int f : c.changed) nExpected += f;
        // For "<Unknown>" two entities change, giving "Owner / Permissions changed for 2
        // object(s), of 5 selected". With a new owner the same two change, but the system value is
        // counted too and the text says 6.
        const std::string strCount = "Owner / Permissions changed for " + std::to_string(nExpected) +
                                     " object(s), of " + std::to_string(c.nSelected) + " selected";
        const int nCounts = Messages(strCount.c_str());
        ScriptedUi ui;
        ui.Dialog(kDlgOwnerPermissions, [&](RyDialogDriver& d) {
            if (!c.fAdmin) {
                EXPECT_EQ(d.Count(kCtlOwnedBy), 1);
                EXPECT_EQ(d.ItemText(kCtlOwnedBy, 0), RyString("MIRA"));
                EXPECT_FALSE(d.isEnabled(kCtlOwnedBy));
            } else {
                EXPECT_TRUE(d.isEnabled(kCtlOwnedBy));
                std::vector<std::string> items;
                for (int i = 0; i < d.Count(kCtlOwnedBy); ++i) items.push_back(d.ItemText(kCtlOwnedBy, i).c_str());
                // Asks only that these names are offered; their order and further entries are left
                // open.
                for (const char* psz : {"<All>", "<Unknown>", "ADMIN", "MIRA", "OTHER"})
                    EXPECT_NE(std::find(items.begin(), items.end(), psz), items.end()) << psz;
            }
            EXPECT_FALSE(d.isEnabled(kCtlNewOwner));
            // Where no owner is picked, the preset one applies. For the administrator that is
            // himself, and as he owns none of the five, nothing changes.
            if (c.pszOwnedBy) d.Choose(kCtlOwnedBy, c.pszOwnedBy);
            d.Check(kCtlChangePermissions);
            d.Check(kCtlPermWorld);
            if (c.fNewOwner) {
                d.Check(kCtlChangeOwner);
                EXPECT_TRUE(d.isEnabled(kCtlNewOwner));
                d.Choose(kCtlNewOwner, "ADMIN");
            }
            d.Press(IDOK);
            EXPECT_TRUE(d.isEnded());
        });
        {
            JnOwnrPermDlg dialog(&frame(), &objects);
        }
        EXPECT_EQ(ui.Pending(), 0);
        std::vector<int> changed;
        int nChanged = 0;
        for (size_t i = 0; i < made.size(); ++i) {
            int fUser = 0, fGroup = 0, fWorld = 0;
            made[i]->GetPermission(fUser, fGroup, fWorld);
            // World permission was cleared at the start of the round, so finding it set marks an
            // entity that the dialog changed.
            changed.push_back(fWorld ? 1 : 0);
            nChanged += changed.back();
            // The owner may differ from the starting one only where the entity was changed and a
            // new owner was requested as well.
            EXPECT_EQ(made[i]->rsurGetUserSur(), fWorld && c.fNewOwner ? surAdmin : owners[i]) << i;
        }
        EXPECT_EQ(changed, c.changed);
        // One message is logged for each changed object and a single one for the total, which must
        // be the last.
        EXPECT_EQ(Messages("changed for object, '") - nLogged, nChanged);
        EXPECT_EQ(Messages(strCount.c_str()) - nCounts, 1);
        EXPECT_EQ(m_pApp->pkErrStore->GetLastErrorId(), kMsgOwnerPermCount);
        // The system value is never changed.
        EXPECT_EQ(pValue->rsurGetUserSur(), surUser);
    }
}

// Model Options with no model open.
class ListDialogWithoutModelTest : public StartedProgramTest {};

TEST_F(ListDialogWithoutModelTest, ModelOptionsWithoutAModelOffersOnlyCancelAndHelp)
{
    // The case needs a program started without a model, and this makes sure of it before the
    // dialog is built.
    ASSERT_EQ(JnAppLocalMdl(), nullptr);
    ScriptedUi ui;
    ui.Dialog(kDlgModelOptions, [](RyDialogDriver& d) {
        // With no model to store the options in, OK and the list choice are disabled, so Cancel is
        // what ends the dialog.
        EXPECT_FALSE(d.isEnabled(IDOK));
        EXPECT_FALSE(d.isEnabled(kCtlSelectLogList));
        EXPECT_TRUE(d.isEnabled(IDCANCEL));
        EXPECT_TRUE(d.isEnabled(9));
        d.Press(IDCANCEL);
        EXPECT_TRUE(d.isEnded());
    });
    {
        RyModelOptDialog dialog(&frame());
    }
    EXPECT_EQ(ui.Pending(), 0);
}
