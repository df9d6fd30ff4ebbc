// The variable palette over a main frame: how it opens on functions, its command flags,
// the reference texts and drags of its entries, drops onto its variables, and the model
// edits behind Create Variable, Remove and View Contains.
#include "actiondiagram/tests/adfixture.h"

#include "actiondiagram/variable/ryrefdialog.h"
#include "actiondiagram/variable/ryvaredit.h"
#include "actiondiagram/variable/ryvarentry.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarpalette.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/panellayout.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/varpalette.h"
#include "resources/ids/winbase-dialogs.h"
#include "winbase/error/errreport.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"
#include "testsupport/tempdir.h"
#include "winbase/utils/stock.h"

#include "platform/oleaut/oaregstore.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"

#include <gtest/gtest.h>

#include <QListWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
// A main frame without a parent that stands in for the application's window. OnIdle does nothing,
// so no idle work runs through it, and ShowHelp only records the requested topic id, which lets a
// test compare the ids instead of opening help. It also holds the drag objects that Drag, DragList
// and DropOn fill and read.
class Frame : public JnWinMDIBase {
public:
    Frame() : JnWinMDIBase(nullptr) {}
    void OnIdle() override {}
    void ShowHelp(unsigned long dwContext, const char*) override { helps.push_back(dwContext); }
    std::vector<unsigned long> helps;
};

// An unchecked downcast: it holds only for entries taken from a variable palette's tree. Null
// passes through as null, so the result of PeekHead on an empty level can be handed in directly.
RyVariableEntry* AsEntry(JnBoxEntry* p) { return static_cast<RyVariableEntry*>(p); }
} // namespace

class VarPaletteTest : public ADTest {
protected:
    // The order matters: the base fixture and the GUI application come first, and the frame is
    // made last of the objects. The two defaults are written for each test because the palette
    // reads them when it opens and the first test leaves its level at 3.
    void SetUp() override
    {
        ADTest::SetUp();
        TarnEnsureGuiTestApplication();
        RySetProgramDir(nullptr);
        m_pUi = std::make_unique<ScriptedUi>();
        InitStock();
        m_pFrame = std::make_unique<Frame>();
        Level(1);
        SetDefault(RyResText(kTxtActionDiagramSection), "Variable Palette Alpha Sort", 0);
    }
    // Undoes SetUp roughly in reverse. The drag list is flushed while the frame that holds it
    // still exists, then the frame goes, then the application's pointer to it is cleared so that
    // nothing later follows a dead frame.
    void TearDown() override
    {
        // m_errors dies with the fixture, so the application must not keep its address. The
        // comparison restricts this to a test that called RecordTheLog; a store set by someone
        // else stays in place.
        if (pk_APP && pk_APP->pkErrStore == &m_errors) pk_APP->pkErrStore = nullptr;
        if (m_pFrame) m_pFrame->rkGetDragObjects().FlushData();
        m_pFrame.reset();
        if (pk_APP) pk_APP->pkMainFrame = nullptr;
        DeleteStock();
        m_pUi.reset();
        ADTest::TearDown();
    }
    // The message log of the application is the test's.
    void RecordTheLog() { pk_APP->pkErrStore = &m_errors; }
    // Sets how many levels a palette expands when it opens on one function. It takes effect on the
    // next Open, not on palettes that already exist. The key is matched by its text and the first
    // test reads it back with the same spelling, so a change has to be made everywhere together.
    static void Level(int i) { SetDefault(RyResText(kTxtActionDiagramSection), "Inital Palette Level", i); }

    // Copies the vector into the container type the palette takes. The result is null when the
    // list holds no stored function, so a test asserts on it before going on.
    RyVariablePalette* Open(std::vector<JnObj*> functions)
    {
        JnContainer<JnObj> list;
        for (JnObj* p : functions) list.AddToTail(p);
        return pkRyOpenVariablePalette(list);
    }
    // Keeps the order of the level, so comparing the result checks the sorting and the grouping as
    // well as the names. It does not load anything: a level that was not expanded yet gives what
    // is there at that moment.
    static std::vector<std::string> Names(JnContainer<JnBoxEntry>& level)
    {
        std::vector<std::string> out;
        for (JnBoxEntry* p : level) out.emplace_back(p->pszGetName());
        return out;
    }
    // Looks at direct children only and returns the first one of that name. It does not expand the
    // entry; At does that first. A null entry gives null, which lets calls be nested around Top
    // without a check between them.
    static RyVariableEntry* Child(JnBoxEntry* pEntry, const std::string& strName)
    {
        if (!pEntry) return nullptr;
        for (JnBoxEntry* p : pEntry->rkGetNextLevel())
            if (strName == p->pszGetName()) return AsEntry(p);
        return nullptr;
    }
    // The first root entry. With one function that is the function itself; with several it is the
    // first in sorted order, whatever order they were passed in.
    static RyVariableEntry* Top(RyVariablePalette* pPalette)
    {
        return AsEntry(pPalette->pkGetVariableBox()->rkGetTree().PeekHead());
    }
    // The entry at the path of names below the palette's first function, each level loaded.
    static RyVariableEntry* At(RyVariablePalette* pPalette, std::vector<std::string> path)
    {
        RyVariableEntry* p = Top(pPalette);
        for (const std::string& str : path) {
            // A name that was not found ends the walk with null instead of expanding a null entry.
            // If the last name is the missing one, the loop is over and the return below gives the
            // same null.
            if (!p) return nullptr;
            // fCanCollapse tells that the entry is expanded already, so it is not expanded twice.
            // For {"Input", "Input", "Customer Code"} this expands the function, the Input group
            // and the Input variable, but not the field itself. A test that wants the children of
            // the entry it gets back must expand that entry first.
            if (!p->fCanCollapse()) p->iExpand(1);
            p = Child(p, str);
        }
        return p;
    }
    // Selects the entries as a user would, with the first of the vector as the current one. The
    // box is displayed before the selection is made so that freshly expanded entries have rows,
    // and the old selection is dropped first. SetFlags runs last because the flags depend on the
    // finished selection.
    static void Select(RyVariablePalette* pPalette, std::vector<RyVariableEntry*> entries)
    {
        RyVariableEntryBox* pBox = pPalette->pkGetVariableBox();
        pBox->Display(1, nullptr);
        pBox->DeSelect();
        JnContainer<JnBoxEntry> list;
        for (RyVariableEntry* p : entries) list.AddToTail(p);
        if (!entries.empty()) pBox->SetCurrentSelected(entries.front());
        pBox->SelectMulti(list);
        pPalette->SetFlags(entries.empty() ? nullptr : entries.front());
    }
    // Reads the flags as the last SetFlags left them, so a test calls Select first; expanding or
    // changing the model alone does not refresh them here.
    int Flag(RyVariablePalette* pPalette, int iId) { return pPalette->GetFlags()[iId]; }
    // Returns the text the palette would build for one entry. The marker "<fails>" separates a
    // refusal from a text that is merely empty.
    std::string Reference(RyVariablePalette* pPalette, RyVariableEntry* pEntry)
    {
        RyVariablePalette& palette = *pPalette;
        // fAppendReferenceText adds to the palette's drag text, so without this the text of the
        // previous entry would stay in front of the new one. The accessor is const, hence the
        // cast.
        const_cast<RyString&>(palette.rkGetDragText()).Empty();
        // The entry's pointer is read as a JnObj only for the function and object kinds. For other
        // kinds, such as a group, the palette is given null and must build the text from the entry
        // alone.
        JnObj* pObj = pEntry && (pEntry->iGetKind() == RyVariableEntry::kFunction ||
                                 pEntry->iGetKind() == RyVariableEntry::kObject)
                          ? static_cast<JnObj*>(pEntry->pGetObject())
                          : nullptr;
        if (!palette.fAppendReferenceText(pEntry, pObj)) return "<fails>";
        return palette.rkGetDragText().c_str();
    }
    // Makes a triple and hangs a second one from it: the first triple is itself the source of the
    // qualifier. Null means the first could not be made. A qualifier that fails is not reported,
    // so tests that depend on it read it back with Targets. With a null qualifier verb the triple
    // stays plain.
    JnTriple* Qualified(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget, JnVerb* pQualifierVerb, JnObj* pQualifier)
    {
        JnTriple* t = NewTrp(pSource, pVerb, pTarget);
        if (t && pQualifierVerb) NewTrp(t, pQualifierVerb, pQualifier);
        return t;
    }
    // Finds the System object or makes it, so a test need not know whether the model already has
    // it, and two calls with the same name work on one object.
    JnObj* Sys(const char* pszName)
    {
        JnObj* p = pk_TYPE_System->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : NewObj(pszName, pk_TYPE_System);
    }
    // The stored triples from the source with the verb, by target name.
    static std::vector<std::string> Targets(JnObj* pSource, JnVerb* pVerb)
    {
        std::vector<std::string> out;
        // Walks the source's chain of triples and skips those that are not stored. A triple can be
        // the source too, which is how the tests read the qualifiers of a membership, for example
        // the variable behind pk_VERB_TrpForPflVar.
        for (JnTriple* p = pSource->pkGetTriples(); p; p = p->pkNext())
            if (p->fIsStored() && p->pkGetVerb() == pVerb) out.emplace_back(p->pobjGetTarget()->pszGetName());
        return out;
    }
    // Compares the target by identity, not by name, so two objects of the same name in different
    // scopes are not confused. The first stored match is returned, and null if there is none.
    static JnTriple* TripleTo(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget)
    {
        for (JnTriple* p = pSource->pkGetTriples(); p; p = p->pkNext())
            if (p->fIsStored() && p->pkGetVerb() == pVerb && p->pobjGetTarget() == pTarget) return p;
        return nullptr;
    }
    // The full name is written to a buffer on the stack; returning a std::string copies it before
    // the buffer goes.
    static std::string FullName(JnObj* pObj)
    {
        char sz[JnObj::kNameBufLen];
        return pObj->pszGetFullName(sz);
    }
    // Starts from an empty drag list, so that DragList afterwards shows this drag alone, and lets
    // CanDrag fill the frame's list from the selection.
    void Drag(RyVariablePalette* pPalette, std::vector<RyVariableEntry*> entries)
    {
        m_pFrame->rkGetDragObjects().FlushData();
        Select(pPalette, entries);
        pPalette->CanDrag();
    }
    // The kinds of the drag list and the names of its objects (the text for kind 9).
    std::vector<std::string> DragList()
    {
        std::vector<std::string> out;
        // An item of kind 9 carries a pointer to characters in the slot typed as JnObj*, so it
        // must be cast and not asked for a name. The function entry therefore gives two lines, one
        // starting with "1 " and one with "9 ", both followed by its full name.
        for (JnDragObject* pDrag : m_pFrame->rkGetDragObjects())
            for (JnObj* p : pDrag->rctGetData())
                out.push_back(std::to_string(pDrag->iGetType()) + " " +
                              (pDrag->iGetType() == 9 ? reinterpret_cast<const char*>(p) : FullName(p)));
        return out;
    }
    // Drops the objects (kind 1, or 6 for query objects) on the entry; with fHoverOnly only
    // hovers over it.
    int DropOn(RyVariablePalette* pPalette, RyVariableEntry* pEntry, std::vector<JnObj*> objects, int iKind = 1,
               int fHoverOnly = 0)
    {
        m_pFrame->rkGetDragObjects().FlushData();
        for (JnObj* p : objects) m_pFrame->AddDragObject(iKind, p);
        RyVariableEntryBox* pBox = pPalette->pkGetVariableBox();
        // The entry needs a row before its index and rectangle can be asked for, and an expansion
        // since the last display may have added rows.
        pBox->Display(1, nullptr);
        const int iIndex = pBox->GetIndexFromEntry(pEntry);
        // An ASSERT cannot be used in a function that returns a value, so this only records the
        // failure. The rectangle check then returns -1, which differs from both 0 for a refused
        // drop and 1 for an accepted one.
        EXPECT_GE(iIndex, 0);
        RECT rcItem{};
        if (!pPalette->pkGetListBox()->GetItemRect(iIndex, rcItem)) return -1;
        // The rectangle is relative to the list, which starts below the palette's header, while
        // the drop takes a point of the palette. With a row from 20 to 40 and a header of 25, y is
        // 30 + 25 = 55. The middle of the row keeps the point away from its neighbours.
        POINT pt{rcItem.left + 40, (rcItem.top + rcItem.bottom) / 2 + pPalette->iGetHeaderHeight()};
        // Kept apart from the result of the drop: a field that is a member already is accepted
        // while hovering, with 1 here, and then refused by fDrop with 0.
        m_iCanDrop = pPalette->fCanDrop(pt);
        if (fHoverOnly) return m_iCanDrop;
        return pPalette->fDrop(pt);
    }

    // Receives messages only after RecordTheLog has been called. The application then holds its
    // plain address, which TearDown takes back before this member is destroyed.
    RyErrStore m_errors;
    // Answers the dialogs and message boxes from scripts queued beforehand and counts the beeps.
    // It is created before the frame and released after it.
    std::unique_ptr<ScriptedUi> m_pUi;
    std::unique_ptr<Frame> m_pFrame;
    int m_iCanDrop = 0;
};

// The entries are reached with Child and not with At, because At expands what it passes and would
// hide a palette that opened at the wrong level.
TEST_F(VarPaletteTest, OpensOnOneFunctionExpandedToTheLevelAndOnSeveralWithTheirEntriesOnly)
{
    JnObj* pOther = NewObj("Check Order", pk_TYPE_Function);
    NewTrp(m_pFunction, pk_VERB_FncInputFld, NewObj("Customer Code", pk_TYPE_Field));
    RyVariablePalette* pTwo = Open({m_pFunction, pOther});
    ASSERT_TRUE(pTwo);
    EXPECT_STREQ(pTwo->rkGetCaption().c_str(), "Variable Palette");
    JnContainer<JnBoxEntry>& top = pTwo->pkGetVariableBox()->rkGetTree();
    // The functions were passed in the other order and the alpha sort default is 0, so this order
    // comes from the palette itself.
    EXPECT_EQ(Names(top), (std::vector<std::string>{"Check Order", "Order Entry"})) << "sorted, as always";
    for (JnBoxEntry* p : top) EXPECT_FALSE(p->fCanCollapse()) << p->pszGetName();

    RyVariablePalette* pOne = Open({m_pFunction});
    ASSERT_TRUE(pOne);
    RyVariableEntry* pTop = Top(pOne);
    ASSERT_TRUE(pTop && pTop->fCanCollapse());
    EXPECT_EQ(Names(pTop->rkGetNextLevel()).front(), "Input");
    EXPECT_FALSE(Child(pTop, "Input")->fCanCollapse()) << "one level";

    // Three levels are the function, its Input group and the Input variable, so the field below
    // the variable is loaded without a further expansion.
    Level(3);
    RyVariablePalette* pDeep = Open({m_pFunction});
    RyVariableEntry* pInput = Child(Top(pDeep), "Input");
    ASSERT_TRUE(pInput && pInput->fCanCollapse());
    RyVariableEntry* pVariable = Child(pInput, "Input");
    ASSERT_TRUE(pVariable && pVariable->fCanCollapse());
    EXPECT_EQ(Names(pVariable->rkGetNextLevel()), std::vector<std::string>{"Customer Code"});
    EXPECT_EQ(GetDefault(RyResText(kTxtActionDiagramSection), "Inital Palette Level", 0), 3) << "written back";

    // No stored function: a beep and no palette.
    const int iBeeps = m_pUi->iBeeps;
    EXPECT_EQ(Open({NewObj("Customer")}), nullptr);
    EXPECT_EQ(m_pUi->iBeeps, iBeeps + 1);
    // The frame deletes its palettes; each view is released and the stores nothing uses go.
    m_pFrame.reset();
    // The application's pointer would otherwise still name the deleted frame for the rest of the
    // test. TearDown repeats both steps, and its check for a null m_pFrame is what allows the
    // frame to be gone already.
    pk_APP->pkMainFrame = nullptr;
    ASSERT_TRUE(VAR_TABLES);
    // Three palettes were opened and all of them show this function, so its store goes only once
    // the last view has been released. The other function was shown by the first palette alone.
    EXPECT_EQ(VAR_TABLES->pkFind(m_pFunction), nullptr);
    EXPECT_EQ(VAR_TABLES->pkFind(pOther), nullptr);
}

TEST_F(VarPaletteTest, CommandFlagsFollowTheSelectionAndTheEditor)
{
    NewTrp(m_pFunction, pk_VERB_FncInputFld, NewObj("Customer Code", pk_TYPE_Field));
    RyVariablePalette* pPalette = Open({m_pFunction});
    ASSERT_TRUE(pPalette);
    RyVariableEntry* pInput = At(pPalette, {"Input"});
    RyVariableEntry* pField = At(pPalette, {"Input", "Input", "Customer Code"});
    ASSERT_TRUE(pInput && pField);
    Select(pPalette, {pField});
    EXPECT_EQ(Flag(pPalette, kCmdCopyToEditLine), 0) << "opened from the browser: no editor";
    EXPECT_EQ(Flag(pPalette, kCmdCreateVariable), 1);
    EXPECT_EQ(Flag(pPalette, kJnCmdRefresh), 1);
    // Two reasons work together here: having two entries selected turns off Create, and having the
    // group among them turns off Remove, although the field could be removed by itself.
    Select(pPalette, {pField, pInput});
    EXPECT_EQ(Flag(pPalette, kCmdCreateVariable), 0) << "a multiple selection";
    EXPECT_EQ(Flag(pPalette, kCmdRemoveVariable), 0) << "a group entry is selected";

    // Starts at a value that is neither 0 nor the expected class, so the checks below prove that
    // the call wrote to it in both cases.
    int eClass = -1;
    EXPECT_EQ(pPalette->pobjGetSelectionFunction(Top(pPalette), eClass), m_pFunction);
    EXPECT_EQ(eClass, 0) << "outside a class group";
    EXPECT_EQ(pPalette->pobjGetSelectionFunction(pField, eClass), m_pFunction);
    EXPECT_EQ(eClass, VC_Input);
    // The object commands: a function entry opens another palette.
    Select(pPalette, {Top(pPalette)});
    EXPECT_EQ(Flag(pPalette, kCmdVariablePalette), 1);
    Select(pPalette, {pField});
    EXPECT_EQ(Flag(pPalette, kCmdVariablePalette), 0);
}

// The palette writes a group, a variable and a member differently, and the cases take one of each
// from an implicit variable and from one with a triple of its own. Input has no variable triple:
// the unqualified input field is enough for it to show.
TEST_F(VarPaletteTest, ReferenceTextsAreWhatADeveloperTypes)
{
    JnObj* pCode = NewObj("Customer Code", pk_TYPE_Field);
    NewTrp(m_pFunction, pk_VERB_FncInputFld, pCode);
    JnObj* pLines = NewObj("Lines", pk_TYPE_Field);
    JnObj* pTemp = pobjRyHasOrCreateVariable("Temp");
    // The qualifier to the System object "Local" puts Temp into the Local group. The field further
    // down needs its own qualifier to Temp, because an unqualified one would not say which
    // variable holds it.
    JnTriple* pLocal = Qualified(m_pFunction, pk_VERB_FncVariableVar, pTemp, pk_VERB_TrpAsSys, Sys("Local"));
    ASSERT_TRUE(pLocal);
    Qualified(m_pFunction, pk_VERB_FncLocalFld, pLines, pk_VERB_TrpForPflVar, pTemp);
    RyVariablePalette* pPalette = Open({m_pFunction});
    ASSERT_TRUE(pPalette);

    struct Case {
        std::vector<std::string> path;
        std::string strText;
    };
    // The depth of the path decides the form: {"Local"} is a group and gets a leading dot,
    // {"Local", "Temp"} is the bare variable name, and {"Local", "Temp", "Lines"} is the variable
    // with the member in angle brackets.
    const Case kCases[] = {
        {{"Input", "Input", "Customer Code"}, "Input<Customer Code>"},
        {{"Input", "Input"}, "Input"},
        {{"Input"}, ".Input"},
        {{"Local", "Temp", "Lines"}, "Temp<Lines>"},
        {{"Local", "Temp"}, "Temp"},
        {{"Local"}, ".Local"},
    };
    for (const Case& c : kCases) {
        RyVariableEntry* pEntry = At(pPalette, c.path);
        ASSERT_TRUE(pEntry) << c.strText;
        EXPECT_EQ(Reference(pPalette, pEntry), c.strText);
    }
    EXPECT_EQ(Reference(pPalette, Top(pPalette)), FullName(m_pFunction));
}

TEST_F(VarPaletteTest, DragsCarryTheObjectsAndOneText)
{
    NewTrp(m_pFunction, pk_VERB_FncInputFld, NewObj("Customer Code", pk_TYPE_Field));
    RyVariablePalette* pPalette = Open({m_pFunction});
    ASSERT_TRUE(pPalette);
    // A group has no model object behind it, so its drag consists of the text alone. The function
    // below gives an object item first and then the text item.
    Drag(pPalette, {At(pPalette, {"Input"})});
    EXPECT_EQ(DragList(), std::vector<std::string>{"9 .Input"}) << "no object";
    Drag(pPalette, {Top(pPalette)});
    EXPECT_EQ(DragList(), (std::vector<std::string>{"1 " + FullName(m_pFunction), "9 " + FullName(m_pFunction)}));

    // The editor keeps the kind it takes; the others go.
    KeepDragObjectsOfKind(m_pFrame->rkGetDragObjects(), 9);
    EXPECT_EQ(DragList(), std::vector<std::string>{"9 " + FullName(m_pFunction)});
    // With no match the filter must not empty the list. The text item kept by the call before is
    // therefore still there, and the size stays 1.
    KeepDragObjectsOfKind(m_pFrame->rkGetDragObjects(), 4);
    EXPECT_EQ(DragList().size(), 1u) << "no item of that kind: all stay";
}

// Follows one field through an accepted and a repeated drop and then tries two refused ones. Two
// input triples exist after the first drop, the original and the new one, and that number must not
// change again.
TEST_F(VarPaletteTest, DropsAddMembersToVariablesOfTheirClass)
{
    JnObj* pCode = NewObj("Customer Code", pk_TYPE_Field);
    NewTrp(m_pFunction, pk_VERB_FncInputFld, pCode);
    JnObj* pName = NewObj("Customer Name", pk_TYPE_Field);
    RyVariablePalette* pPalette = Open({m_pFunction});
    ASSERT_TRUE(pPalette);
    RyVariableEntry* pInput = At(pPalette, {"Input", "Input"});
    ASSERT_TRUE(pInput);
    EXPECT_TRUE(At(pPalette, {"Input", "Input", "Customer Code"}));
    JnObj* pEntity = NewObj("Customer");

    int iBeeps = m_pUi->iBeeps;
    EXPECT_EQ(DropOn(pPalette, pInput, {pName}), 1);
    // The class of the variable picks the verb: a field dropped on an Input variable becomes an
    // input field of the function.
    JnTriple* pMember = TripleTo(m_pFunction, pk_VERB_FncInputFld, pName);
    ASSERT_TRUE(pMember);
    // The new membership names its variable explicitly, while the one made at the start has no
    // qualifier. Both are shown under the same Input variable.
    EXPECT_EQ(Targets(pMember, pk_VERB_TrpForPflVar), std::vector<std::string>{"Input"});
    EXPECT_EQ(m_pUi->iBeeps, iBeeps);
    EXPECT_TRUE(At(pPalette, {"Input", "Input", "Customer Name"})) << "the variable is shown again with the field";
    // The drop shows the variable again with its new member, so the entry is looked up anew and
    // the earlier pointer is not used past this point.
    RyVariableEntry* pAgain = At(pPalette, {"Input", "Input"});
    ASSERT_TRUE(pAgain);

    // A second drop of the same field: already a member, a beep and nothing new.
    EXPECT_EQ(DropOn(pPalette, pAgain, {pName}), 0);
    EXPECT_EQ(m_iCanDrop, 1) << "a field is taken, but it is there already";
    EXPECT_EQ(Targets(m_pFunction, pk_VERB_FncInputFld).size(), 2u);
    EXPECT_EQ(m_pUi->iBeeps, iBeeps + 1);
    // An Entity anywhere, and anything on the Environment variable, are refused.
    EXPECT_EQ(DropOn(pPalette, At(pPalette, {"Input", "Input"}), {pEntity}), 0);
    EXPECT_EQ(m_iCanDrop, 0);
    RyVariableEntry* pEnvironment = At(pPalette, {"Environment"});
    ASSERT_TRUE(pEnvironment);
    pEnvironment->iExpand(1);
    if (RyVariableEntry* pEnvVar = AsEntry(pEnvironment->rkGetNextLevel().PeekHead())) {
        EXPECT_EQ(DropOn(pPalette, pEnvVar, {pName}), 0);
    }
    // One beep each for the repeated field, the entity and the drop on the Environment variable.
    // The total of three also proves that the Environment group had a variable, because the drop
    // above is skipped when the group is empty.
    EXPECT_EQ(m_pUi->iBeeps, iBeeps + 3);
    EXPECT_EQ(Targets(m_pFunction, pk_VERB_FncInputFld).size(), 2u);
}

// Works on the store without a palette. The class and the occurrence count are kept as two
// qualifiers on the variable's triple, so both the model and the entry in the store are checked.
TEST_F(VarPaletteTest, CreatingAVariableMakesItsTriplesAndStoreEntry)
{
    RyVariableStore* pStore = pkRyGetVariableStore(m_pFunction);
    // Fills the store from the model before anything is added to it, since it was not opened
    // through a palette here.
    pStore->LookUp(0);
    // The Variable, the System object "Output" and the Number 3 are each made on query.
    cb().yesNoAnswers = {1, 1, 1};
    ASSERT_TRUE(pStore->fCreateVariable("Order", VC_Output, 3));
    JnObj* pOrder = pk_TYPE_Variable->FindObject("Order", nullptr, nullptr, -1, 0, 0);
    ASSERT_TRUE(pOrder);
    JnTriple* pTriple = TripleTo(m_pFunction, pk_VERB_FncVariableVar, pOrder);
    ASSERT_TRUE(pTriple);
    EXPECT_EQ(Targets(pTriple, pk_VERB_TrpAsSys), std::vector<std::string>{"Output"});
    EXPECT_EQ(Targets(pTriple, pk_VERB_TrpOccursNbr), std::vector<std::string>{"3"});
    RyVariable* pVariable = pStore->pkFindVariableByName("Order");
    ASSERT_TRUE(pVariable);
    EXPECT_EQ(pVariable->eClass(), VC_Output);
    EXPECT_EQ(pVariable->iGetMultiOccurrence(), 3);
    // A null name is refused with 0 before any object is made.
    EXPECT_EQ(pStore->fCreateVariable(nullptr, VC_Output, 1), 0);

    // The creation question answered No: nothing is made.
    const int iTriples = static_cast<int>(Targets(m_pFunction, pk_VERB_FncVariableVar).size());
    // One No is enough: the question about the Variable comes first, and its refusal ends the
    // creation before the class and the count are dealt with. The count of variable triples and
    // the search by name show that nothing half made is left.
    cb().yesNoAnswers = {0};
    EXPECT_EQ(pStore->fCreateVariable("Totals", VC_Output, 47), 0);
    EXPECT_EQ(pk_TYPE_Variable->FindObject("Totals", nullptr, nullptr, -1, 0, 0), nullptr);
    EXPECT_EQ(static_cast<int>(Targets(m_pFunction, pk_VERB_FncVariableVar).size()), iTriples);
}

TEST_F(VarPaletteTest, TheCreateVariableDialogChecksWhatItAccepts)
{
    NewTrp(m_pFunction, pk_VERB_FncInputFld, NewObj("Customer Code", pk_TYPE_Field));
    RyVariablePalette* pPalette = Open({m_pFunction});
    ASSERT_TRUE(pPalette);
    // Opening the palette created the store, so it is only looked up here, not made.
    RyVariableStore* pStore = VAR_TABLES->pkFind(m_pFunction);
    ASSERT_TRUE(pStore);
    // The report entry is disabled without a report; OK on it only beeps. Then a Local
    // variable of the taken name "Input": Cancel returns, No closes without creating.
    m_pUi->Dialog(kDlgCreateVariable, [&](RyDialogDriver& d) {
        // The group list is addressed by index in these tests: 3 is Local, 4 is Panel and 5 is
        // Report. The dialog opens on the class the caller passed in, which is VC_Local here.
        EXPECT_EQ(d.Count(kCtlCreateVarGroup), 7);
        EXPECT_EQ(d.ItemText(kCtlCreateVarGroup, 5), "Report");
        EXPECT_EQ(d.CurrentIndex(kCtlCreateVarGroup), 3) << "the class passed in";
        d.Type(kCtlCreateVarName, "Temp");
        d.Choose(kCtlCreateVarGroup, 5);
        // Counted inside the script, directly before OK is pressed, so beeps made while the dialog
        // opened do not enter the comparison.
        const int iBeeps = m_pUi->iBeeps;
        d.Press(IDOK);
        EXPECT_FALSE(d.isEnded());
        EXPECT_EQ(m_pUi->iBeeps, iBeeps + 1);
        d.Choose(kCtlCreateVarGroup, 3);
        d.Type(kCtlCreateVarName, "Input");
        d.Press(IDOK);
        EXPECT_FALSE(d.isEnded()) << "Cancel keeps the dialog";
        d.Press(IDOK);
        EXPECT_TRUE(d.isEnded());
    });
    // The answers are used in the order they are queued, one for each press of OK on the taken
    // name. They must be set before the dialog is started, because that call returns only when the
    // dialog has ended.
    m_pUi->Message("already exists", IDCANCEL);
    m_pUi->Message("already exists", IDNO);
    RyString strName;
    int eClass = VC_Local;
    int iOccurs = 1;
    EXPECT_EQ(fRyCreateVariableDialog(pPalette, strName, eClass, iOccurs, pStore), 0);
    // Zero means that the dialog and both questions really appeared; a dialog that never asked
    // would leave an answer behind.
    EXPECT_EQ(m_pUi->Pending(), 0);
}

// Sets up two variables in one function: Input, held by unqualified input and dual fields, and
// Temp, held by a variable triple and a qualified local field. Removing from one must leave the
// other's triples alone.
TEST_F(VarPaletteTest, RemovingVariablesAndMembersChangesOnlyTheirTriples)
{
    JnObj* pCode = NewObj("Customer Code", pk_TYPE_Field);
    JnObj* pName = NewObj("Customer Name", pk_TYPE_Field);
    NewTrp(m_pFunction, pk_VERB_FncInputFld, pCode);
    JnTriple* pDual = NewTrp(m_pFunction, pk_VERB_FncDualFld, pName);
    JnObj* pTemp = pobjRyHasOrCreateVariable("Temp");
    Qualified(m_pFunction, pk_VERB_FncVariableVar, pTemp, pk_VERB_TrpAsSys, Sys("Local"));
    JnObj* pQty = NewObj("Qty", pk_TYPE_Field);
    Qualified(m_pFunction, pk_VERB_FncLocalFld, pQty, pk_VERB_TrpForPflVar, pTemp);
    ASSERT_TRUE(pDual);
    RyVariablePalette* pPalette = Open({m_pFunction});
    ASSERT_TRUE(pPalette);

    // A member of Temp: its membership and qualifier go, Input's triples stay.
    RyVariableEntry* pQtyEntry = At(pPalette, {"Local", "Temp", "Qty"});
    ASSERT_TRUE(pQtyEntry);
    Select(pPalette, {pQtyEntry});
    EXPECT_EQ(Flag(pPalette, kCmdRemoveVariable), 1);
    // Goes through the menu command, so the route from the command to the removal is covered. The
    // Input variable further down calls the removal directly.
    ASSERT_TRUE(pPalette->fmyMenuCommand(kCmdRemoveVariable));
    EXPECT_TRUE(Targets(m_pFunction, pk_VERB_FncLocalFld).empty());
    EXPECT_EQ(Targets(m_pFunction, pk_VERB_FncInputFld), std::vector<std::string>{"Customer Code"});

    // The Input variable: the unqualified Input and Dual triples belong to it.
    RyVariableEntry* pInput = At(pPalette, {"Input", "Input"});
    ASSERT_TRUE(pInput);
    Select(pPalette, {pInput});
    ASSERT_EQ(pPalette->fRemoveSelection(1), 1);
    EXPECT_TRUE(Targets(m_pFunction, pk_VERB_FncInputFld).empty());
    EXPECT_TRUE(Targets(m_pFunction, pk_VERB_FncDualFld).empty());
    // Temp keeps its variable triple although its only member was removed earlier: taking out a
    // member does not take out the variable.
    EXPECT_EQ(Targets(m_pFunction, pk_VERB_FncVariableVar), std::vector<std::string>{"Temp"});
}

TEST_F(VarPaletteTest, AViewMemberTakesWhatItContains)
{
    // The view is scoped to the entity, so its entry in the palette is called "Order.Order
    // Details" and not by the view's name alone.
    JnObj* pView = NewObj("Order Details", pk_TYPE_View, NewObj("Order"));
    JnObj* pTemp = pobjRyHasOrCreateVariable("Temp");
    Qualified(m_pFunction, pk_VERB_FncVariableVar, pTemp, pk_VERB_TrpAsSys, Sys("Local"));
    JnTriple* pMember = Qualified(m_pFunction, pk_VERB_FncLocalVw, pView, pk_VERB_TrpForPvwVar, pTemp);
    ASSERT_TRUE(pMember);
    RyVariablePalette* pPalette = Open({m_pFunction});
    ASSERT_TRUE(pPalette);
    // The menu is fetched before the contents are set, so that its check mark can be read after
    // the change.
    Menu* pMenu = pPalette->pkGetPopupMenu();
    ASSERT_TRUE(pMenu);
    RyVariableEntry* pEntry = At(pPalette, {"Local", "Temp", "Order.Order Details"});
    ASSERT_TRUE(pEntry);
    Select(pPalette, {pEntry});
    EXPECT_EQ(Flag(pPalette, kCmdViewContainsKeys), 1);
    // The choice is stored on the membership triple and not on the view, so another variable with
    // the same view is not affected. Setting All afterwards replaces Keys; the two do not add up.
    ASSERT_TRUE(pPalette->fSetViewContains(kTxtPnlContentsKeys));
    EXPECT_EQ(Targets(pMember, pk_VERB_TrpContainsSys), std::vector<std::string>{"Keys"});
    EXPECT_TRUE(pMenu->isChecked(kCmdViewContainsKeys));
    ASSERT_TRUE(pPalette->fSetViewContains(kTxtPnlContentsAll));
    EXPECT_EQ(Targets(pMember, pk_VERB_TrpContainsSys), std::vector<std::string>{"All"});
    // Builds by hand a state with two contains triples, where there is no single one to replace.
    // The command then leaves both as they are, and its result is not checked here.
    NewTrp(pMember, pk_VERB_TrpContainsSys, Sys("Nonkey"));
    pPalette->fSetViewContains(kTxtPnlContentsKeys);
    EXPECT_EQ(Targets(pMember, pk_VERB_TrpContainsSys), (std::vector<std::string>{"All", "Nonkey"}))
        << "two contains triples are left alone";
}

TEST_F(VarPaletteTest, PanelVariablesHaveOneOccurrenceAndHangFromThePanel)
{
    // Needed for the check of the last error id below, which reads the test's own store.
    RecordTheLog();
    JnObj* pPanel = NewObj("Order Panel", pk_TYPE_Panel, m_pFunction);
    ASSERT_TRUE(pPanel);
    NewTrp(m_pFunction, pk_VERB_FncPanelPnl, pPanel);
    RyVariablePalette* pPalette = Open({m_pFunction});
    ASSERT_TRUE(pPalette);
    RyVariableStore* pStore = VAR_TABLES->pkFind(m_pFunction);
    ASSERT_TRUE(pStore);
    // The class owner is the object that the variables of a class hang from. For the Panel class
    // it is the function's panel, so the variable created at the end becomes a region of the
    // panel.
    ASSERT_EQ(pStore->pobjGetClassOwner(VC_Panel), pPanel);
    m_pUi->Dialog(kDlgCreateVariable, [&](RyDialogDriver& d) {
        d.Type(kCtlCreateVarName, "Header");
        // Two occurrences are refused with a message and the dialog stays open, so the script can
        // correct the number and press OK again. With 0 it closes and the caller receives 1.
        d.Type(kCtlCreateVarOccurs, "2");
        d.Choose(kCtlCreateVarGroup, 4);
        d.Press(IDOK);
        EXPECT_FALSE(d.isEnded()) << "two occurrences of a panel variable";
        EXPECT_EQ(m_errors.GetLastErrorId(), kMsgMultipleOccursPanelVar) << "the message reached the log";
        d.Type(kCtlCreateVarOccurs, "0");
        d.Press(IDOK);
        EXPECT_TRUE(d.isEnded());
    });
    RyString strName;
    // Both out values start different from what is expected, so the later checks prove that the
    // dialog filled them in.
    int eClass = VC_Undefined;
    int iOccurs = 0;
    ASSERT_EQ(fRyCreateVariableDialog(pPalette, strName, eClass, iOccurs, pStore), 1);
    EXPECT_STREQ(strName.c_str(), "Header");
    EXPECT_EQ(eClass, VC_Panel);
    EXPECT_EQ(iOccurs, 1) << "0 is read as 1";
    cb().yesNoAnswers = {1};
    ASSERT_TRUE(pStore->fCreateVariable(strName.c_str(), static_cast<RyVarClass>(eClass), iOccurs));
    JnObj* pHeader = pk_TYPE_Variable->FindObject("Header", nullptr, nullptr, -1, 0, 0);
    ASSERT_TRUE(pHeader);
    // The source of this triple is the panel and its verb is the region verb, unlike the variables
    // of other tests, which hang from the function through pk_VERB_FncVariableVar.
    EXPECT_TRUE(TripleTo(pPanel, pk_VERB_PnlRegionVar, pHeader));
}

// ---- the Select Reference Field dialog ----

// The component and its interfaces come from the widget type library, imported as the
// import wizard does it.
class RefFieldTest : public VarPaletteTest {
protected:
    void SetUp() override
    {
        VarPaletteTest::SetUp();
        // The option is process wide and so is saved before it is changed; TearDown writes it
        // back. At 0 new objects are made without a creation question, which spares the tests an
        // answer for each object the import makes.
        m_iOption = JnIntOptions::GetIntOption(JN_OPT_CONFIRM_CREATE);
        JnIntOptions::SetIntOption(JN_OPT_CONFIRM_CREATE, 0);
        app.pkCompMgr = new RyComponentManager;
        // The message count and the map of system fields are static and would carry over from an
        // earlier test whose model is gone. TearDown drops the map again for the same reason.
        RyComponentManager::ResetMessageCount();
        RyComponentManager::DeleteSysFieldMap();
        m_pAdmin = new JnUser("Admin", "", 77, -1);
        meta().Users().Add(m_pAdmin, m_pAdmin->iGetId());
        // The system fields for COM are made before the import, and they bring the field "Object"
        // that several of the lists below show.
        ASSERT_EQ(RyComponentManager::CreateComponentSysFields(RyString("ComSysFields")), 1);
        // Both libraries are copied to a temporary folder, which is the one folder the store is
        // told to search. The standard OLE library lies beside the widget library so that
        // references to it can be resolved there.
        WriteFileBytes(m_libs.File("widget.tlb"), ReadFileBytes(std::string(TARN_TYPELIB_FIXTURES) + "/widget.tlb"));
        WriteFileBytes(m_libs.File("stdole2.tlb"), ReadFileBytes(std::string(TARN_TYPELIB_DIR) + "/stdole2.tlb"));
        RyTypeLibStore store(RyTypeLibSources{{m_libs.path()}, {}});
        RyCOMImport import(store);
        RyPkgNameArray names;
        import.SetPkgArr(&names);
        const HRESULT hr =
            import
                .ImportTypeLib(nullptr, app.pkCompMgr, RyString("Widget"), RyString(m_libs.File("widget.tlb").c_str()),
                               RyString("1.a"), RyString("0"), RyString("{5E7A0002-0000-4000-8000-00000000D001}"),
                               RyString(), RyPackage::eWinC, 0)
                .hr;
        // The names handed over by the import belong to the caller. They are deleted before the
        // result is asserted, because a failed ASSERT leaves SetUp at once.
        for (RyString* p : names) delete p;
        ASSERT_EQ(hr, S_OK);
        // The package name joins the library name with its version. The parts of a type library
        // version are hexadecimal, so "1.a" is major 1 and minor 10, and "Widget" becomes
        // "Widget110".
        m_pPackage = pk_TYPE_Package->FindObject("Widget110", nullptr, nullptr, -1, 0, 0);
        ASSERT_TRUE(m_pPackage);
        m_pComponent = RyComponentManager::FindObject(pk_TYPE_Component, RyString("Widget"), m_pPackage);
        m_pInterface = RyComponentManager::FindObject(pk_TYPE_Interface, RyString("IWidget"), m_pPackage);
        ASSERT_TRUE(m_pComponent && m_pInterface);
    }
    // Puts back what outlives a test, the option and the right to use the reference verb, while
    // the model is still there, and only then lets the base class tear it down.
    void TearDown() override
    {
        RyComponentManager::DeleteSysFieldMap();
        JnIntOptions::SetIntOption(JN_OPT_CONFIRM_CREATE, m_iOption);
        pk_VERB_FldReferenceCom->CanUse() = m_fCanUseReference;
        VarPaletteTest::TearDown();
    }
    // A field of the type Object, referring to the object when there is one.
    JnObj* ObjectField(const char* pszName, JnObj* pReferenced)
    {
        JnObj* pField = NewObj(pszName, pk_TYPE_Field);
        NewTrp(pField, pk_VERB_FldTypeSys, Sys("Object"));
        // Without a reference the result is still an object field. The dialog then offers it under
        // the object fields and not under the reference fields.
        if (pReferenced) NewTrp(pField, pk_VERB_FldReferenceCom, pReferenced);
        return pField;
    }
    // Copies the texts in list order, so the comparisons also check the sorting of the list.
    static std::vector<std::string> Items(RyDialogDriver& d, int iId)
    {
        std::vector<std::string> out;
        for (int i = 0; i < d.Count(iId); ++i) out.emplace_back(d.ItemText(iId, i).c_str());
        return out;
    }
    // The cast is unchecked, so this is for scripts of the reference field dialog only, and only
    // while that dialog is open.
    static CSelectReferenceFieldDlg& Dlg(RyDialogDriver& d)
    {
        return *static_cast<CSelectReferenceFieldDlg*>(d.Dialog());
    }

    TempDir m_libs;
    JnUser* m_pAdmin = nullptr;
    JnObj* m_pPackage = nullptr;
    JnObj* m_pComponent = nullptr;
    JnObj* m_pInterface = nullptr;
    int m_iOption = 0;
    // Read when the fixture is constructed, before a test can change it. CanUse gives access to
    // the verb's own flag, so a test that sets it to 0 would otherwise affect the tests that
    // follow.
    int m_fCanUseReference = pk_VERB_FldReferenceCom->CanUse();
};

TEST_F(RefFieldTest, TwoReferenceFieldsWithoutTheRightToAddOpenToChooseAndOKWithoutASelectionGivesNoField)
{
    ObjectField("Cust A", m_pComponent);
    ObjectField("Cust B", m_pComponent);
    ObjectField("Loose", nullptr);
    // Takes away the right to make reference fields. With two fields to choose from the dialog
    // still opens, but in mode 0 and with Add New and the name disabled.
    pk_VERB_FldReferenceCom->CanUse() = 0;
    m_pUi->Dialog(kDlgSelectReferenceField, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Caption(), "Select Reference Field");
        EXPECT_EQ(d.Text(kCtlRefFieldTo), FullName(m_pComponent).c_str());
        EXPECT_EQ(d.Text(kCtlRefFieldFrom), FullName(m_pFunction).c_str());
        EXPECT_EQ(Dlg(d).iGetMode(), 0);
        EXPECT_EQ(Items(d, kCtlRefFieldList), (std::vector<std::string>{"Cust A", "Cust B"}));
        EXPECT_EQ(Items(d, kCtlRefFieldDomain), std::vector<std::string>{"Existing reference field"});
        EXPECT_EQ(d.Text(kCtlRefFieldListLabel), "&Existing reference fields:");
        EXPECT_FALSE(d.isEnabled(kCtlRefFieldAddNew));
        EXPECT_FALSE(d.isEnabled(kCtlRefFieldName));
        EXPECT_FALSE(d.isEnabled(IDOK)) << "OK waits for a selection";
        // The OK button is disabled, so the handler is called directly. It ends the dialog with
        // IDOK and no field, which means a caller has to test the field as well as the result
        // code.
        Dlg(d).OKed(); // confirmed without a selection
        EXPECT_TRUE(d.isEnded());
    });
    {
        CSelectReferenceFieldDlg dialog(m_pFrame.get());
        // SetTarget already answers with the mode the dialog will open in: 0 to choose an existing
        // field, 1 to add a new one.
        EXPECT_EQ(dialog.SetTarget(m_pComponent, m_pFunction), 0);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.pobjGetResultField(), nullptr);
    }
    m_pUi->Dialog(kDlgSelectReferenceField, [&](RyDialogDriver& d) {
        // The list is sorted, so index 1 is "Cust B", the name expected at the end.
        d.Choose(kCtlRefFieldList, 1);
        EXPECT_TRUE(d.isEnabled(IDOK));
        d.Press(IDOK);
    });
    CSelectReferenceFieldDlg dialog(m_pFrame.get());
    dialog.SetTarget(m_pComponent, m_pFunction);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_TRUE(dialog.pobjGetResultField());
    EXPECT_STREQ(dialog.pobjGetResultField()->pszGetName(), "Cust B");
    EXPECT_EQ(m_pUi->Pending(), 0);
}

TEST_F(RefFieldTest, NoReferenceFieldsAndNoRightToAddExplainsAndCancels)
{
    pk_VERB_FldReferenceCom->CanUse() = 0;
    // Only a message is queued and no dialog script, because there is nothing to choose and
    // nothing may be added: the call explains that and returns IDCANCEL.
    m_pUi->Message("There are no reference fields to select from.", IDOK);
    CSelectReferenceFieldDlg dialog(m_pFrame.get());
    dialog.SetTarget(m_pComponent, m_pFunction);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.pobjGetResultField(), nullptr);
    EXPECT_EQ(m_pUi->Pending(), 0);
}

// The imported library brings the COM system field "Object", an object field referring to
// nothing: the object-field domain is offered from the start.
TEST_F(RefFieldTest, WithoutReferenceFieldsTheDialogAddsAndOffersObjectFieldsWhenThereAreAny)
{
    struct Case {
        bool fOwnObjectField;
        std::vector<std::string> fields;
    };
    // The passes share one model, so their order counts. The first sees only the imported
    // "Object"; the second adds "Loose", which stays in the model and sorts before it.
    for (const Case& c : {Case{false, {"Object"}}, Case{true, {"Loose", "Object"}}}) {
        SCOPED_TRACE(c.fOwnObjectField);
        if (c.fOwnObjectField) ObjectField("Loose", nullptr);
        m_pUi->Dialog(kDlgSelectReferenceField, [&](RyDialogDriver& d) {
            EXPECT_EQ(Dlg(d).iGetMode(), 1);
            EXPECT_EQ(Items(d, kCtlRefFieldDomain), (std::vector<std::string>{"Existing object field", "None"}));
            // Domain 1 is the existing object fields and domain 2 is None. In domain 1 OK needs a
            // name and a selection, while in domain 2 the list is empty and the name alone enables
            // it.
            EXPECT_EQ(Dlg(d).iGetDomain(), 1);
            EXPECT_EQ(Items(d, kCtlRefFieldList), c.fields);
            EXPECT_FALSE(d.isVisible(kCtlRefFieldAddNew));
            EXPECT_TRUE(d.isEnabled(kCtlRefFieldName));
            EXPECT_TRUE(d.isEnabled(kCtlRefFieldScope));
            EXPECT_FALSE(d.isEnabled(IDOK));
            d.Type(kCtlRefFieldName, "Cust Ref");
            EXPECT_FALSE(d.isEnabled(IDOK)) << "an object field needs a selection too";
            d.Choose(kCtlRefFieldDomain, "None");
            EXPECT_EQ(Dlg(d).iGetDomain(), 2);
            EXPECT_EQ(d.Count(kCtlRefFieldList), 0);
            EXPECT_TRUE(d.isEnabled(IDOK)) << "a name is enough with None";
            d.Press(IDCANCEL);
        });
        CSelectReferenceFieldDlg dialog(m_pFrame.get());
        EXPECT_EQ(dialog.SetTarget(m_pComponent, m_pFunction), 1);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(dialog.pobjGetResultField(), nullptr);
    }
}

TEST_F(RefFieldTest, ANewFieldScopedToTheFunctionWithNoneRefersToTheComponent)
{
    // Taken before the dialog runs so that the count below shows exactly one new triple on the
    // function, the one that makes it own the field.
    const int iFunctionTriples = m_pFunction->TripleCount();
    m_pUi->Dialog(kDlgSelectReferenceField, [&](RyDialogDriver& d) {
        // The blanks at both ends are dropped and the run in the middle becomes one, so the field
        // is called "Cust Ref".
        d.Type(kCtlRefFieldName, "  Cust   Ref  ");
        d.Check(kCtlRefFieldScope);
        d.Choose(kCtlRefFieldDomain, "None");
        d.Press(IDOK);
    });
    CSelectReferenceFieldDlg dialog(m_pFrame.get());
    dialog.SetTarget(m_pComponent, m_pFunction);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    JnObj* pField = dialog.pobjGetResultField();
    ASSERT_TRUE(pField);
    EXPECT_STREQ(pField->pszGetName(), "Cust Ref");
    EXPECT_EQ(pField->pkGetObjType(), pk_TYPE_Field);
    EXPECT_EQ(pField->pobjGetScope(), m_pFunction);
    EXPECT_TRUE(TripleTo(m_pFunction, pk_VERB_FncFieldFld, pField));
    EXPECT_EQ(m_pFunction->TripleCount(), iFunctionTriples + 1);
    // With None there is no field to build on, so the new one gets the type Object itself and no
    // pk_VERB_FldIsFld triple.
    EXPECT_EQ(Targets(pField, pk_VERB_FldTypeSys), std::vector<std::string>{"Object"});
    EXPECT_TRUE(TripleTo(pField, pk_VERB_FldReferenceCom, m_pComponent));
    EXPECT_TRUE(Targets(pField, pk_VERB_FldIsFld).empty());
}

// Takes the same path as for a component, but the target's type decides the verb: an interface is
// referred to through pk_VERB_FldReferenceInt, and the component verb stays unused.
TEST_F(RefFieldTest, ANewFieldForAnInterfaceRefersToItThroughItsOwnVerb)
{
    JnObj* pInterface = m_pInterface;
    m_pUi->Dialog(kDlgSelectReferenceField, [&](RyDialogDriver& d) {
        EXPECT_EQ(Dlg(d).iGetMode(), 1);
        d.Type(kCtlRefFieldName, "Orders Ref");
        d.Choose(kCtlRefFieldDomain, "None");
        d.Press(IDOK);
    });
    CSelectReferenceFieldDlg dialog(m_pFrame.get());
    EXPECT_EQ(dialog.SetTarget(pInterface, m_pFunction), 1);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    JnObj* pField = dialog.pobjGetResultField();
    ASSERT_TRUE(pField);
    EXPECT_EQ(pField->pobjGetScope(), nullptr) << "the scope box was left unchecked";
    EXPECT_FALSE(TripleTo(m_pFunction, pk_VERB_FncFieldFld, pField));
    EXPECT_TRUE(TripleTo(pField, pk_VERB_FldReferenceInt, pInterface));
    EXPECT_TRUE(Targets(pField, pk_VERB_FldReferenceCom).empty());
    EXPECT_EQ(Targets(pField, pk_VERB_FldTypeSys), std::vector<std::string>{"Object"});
}

TEST_F(RefFieldTest, ANewFieldOnAnObjectFieldIsThatFieldAndATakenNameMakesNothing)
{
    JnObj* pLoose = ObjectField("Loose", nullptr);
    // A plain field without the type Object. It occupies the name but does not appear among the
    // object fields, so index 0 is "Loose" in both scripts.
    NewObj("Taken", pk_TYPE_Field);
    m_pUi->Dialog(kDlgSelectReferenceField, [&](RyDialogDriver& d) {
        d.Type(kCtlRefFieldName, "Taken");
        d.Choose(kCtlRefFieldList, 0);
        d.Press(IDOK);
        EXPECT_TRUE(d.isEnded()) << "a warning, and the dialog still closes";
    });
    m_pUi->Message("already exists", IDOK);
    {
        CSelectReferenceFieldDlg dialog(m_pFrame.get());
        dialog.SetTarget(m_pComponent, m_pFunction);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // IDOK together with a null field: the warning does not keep the dialog open, and the
        // caller gets nothing to add.
        EXPECT_EQ(dialog.pobjGetResultField(), nullptr);
    }
    m_pUi->Dialog(kDlgSelectReferenceField, [&](RyDialogDriver& d) {
        d.Type(kCtlRefFieldName, "Own Ref");
        d.Choose(kCtlRefFieldList, 0);
        d.Press(IDOK);
    });
    CSelectReferenceFieldDlg dialog(m_pFrame.get());
    dialog.SetTarget(m_pComponent, m_pFunction);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    JnObj* pField = dialog.pobjGetResultField();
    ASSERT_TRUE(pField);
    EXPECT_EQ(pField->pobjGetScope(), nullptr);
    // The new field is tied to the chosen one and carries the reference itself. It gets no type
    // triple of its own, which the check for an empty type list confirms.
    EXPECT_TRUE(TripleTo(pField, pk_VERB_FldIsFld, pLoose));
    EXPECT_TRUE(TripleTo(pField, pk_VERB_FldReferenceCom, m_pComponent));
    EXPECT_TRUE(Targets(pField, pk_VERB_FldTypeSys).empty());
    EXPECT_EQ(m_pUi->Pending(), 0);
}

TEST_F(RefFieldTest, TheObjectFieldListIsBuiltOncePerDialog)
{
    ObjectField("Cust A", m_pComponent);
    ObjectField("Loose", nullptr);
    m_pUi->Dialog(kDlgSelectReferenceField, [&](RyDialogDriver& d) {
        EXPECT_EQ(Dlg(d).iGetMode(), 0);
        // A reference field exists, so the dialog starts in mode 0 with the choice of fields. Add
        // New switches it to mode 1 and moves it to the object fields.
        d.Press(kCtlRefFieldAddNew);
        EXPECT_EQ(Dlg(d).iGetMode(), 1);
        EXPECT_EQ(Items(d, kCtlRefFieldDomain),
                  (std::vector<std::string>{"Existing reference field", "Existing object field", "None"}));
        EXPECT_EQ(Items(d, kCtlRefFieldList), (std::vector<std::string>{"Loose", "Object"}));
        EXPECT_EQ(d.Text(kCtlRefFieldListLabel), "&Existing object fields:");
        d.Choose(kCtlRefFieldDomain, "None");
        EXPECT_EQ(d.Count(kCtlRefFieldList), 0);
        EXPECT_EQ(d.Text(kCtlRefFieldListLabel), "");
        d.Choose(kCtlRefFieldDomain, "Existing reference field");
        EXPECT_EQ(Items(d, kCtlRefFieldList), std::vector<std::string>{"Cust A"});
        EXPECT_FALSE(d.isEnabled(kCtlRefFieldName));
        d.Choose(kCtlRefFieldDomain, "Existing object field");
        EXPECT_EQ(Items(d, kCtlRefFieldList), (std::vector<std::string>{"Loose", "Object"}));
        // The object fields were shown twice, after Add New and again after the detour through the
        // two other domains, yet the list was built once and then reused.
        EXPECT_EQ(Dlg(d).iGetObjectFieldBuilds(), 1);
        d.Press(IDCANCEL);
    });
    CSelectReferenceFieldDlg dialog(m_pFrame.get());
    dialog.SetTarget(m_pComponent, m_pFunction);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(RefFieldTest, AComponentDroppedOnALocalVariableAddsTheChosenField)
{
    JnObj* pTemp = pobjRyHasOrCreateVariable("Temp");
    Qualified(m_pFunction, pk_VERB_FncVariableVar, pTemp, pk_VERB_TrpAsSys, Sys("Local"));
    JnObj* pCustA = ObjectField("Cust A", m_pComponent);
    RyVariablePalette* pPalette = Open({m_pFunction});
    ASSERT_TRUE(pPalette);
    RyVariableEntry* pEntry = At(pPalette, {"Local", "Temp"});
    ASSERT_TRUE(pEntry);
    // The script has to be queued before the drop, since the dialog opens in the middle of fDrop
    // and the drop goes on only after it has closed.
    m_pUi->Dialog(kDlgSelectReferenceField, [&](RyDialogDriver& d) {
        EXPECT_EQ(Items(d, kCtlRefFieldList), std::vector<std::string>{"Cust A"});
        d.Choose(kCtlRefFieldList, 0);
        d.Press(IDOK);
    });
    EXPECT_EQ(DropOn(pPalette, pEntry, {m_pComponent}), 1);
    // The component itself can never be a member, but hovering accepts it because a field that
    // refers to it can be found through the dialog.
    EXPECT_EQ(m_iCanDrop, 1);
    JnTriple* pMember = TripleTo(m_pFunction, pk_VERB_FncLocalFld, pCustA);
    ASSERT_TRUE(pMember);
    EXPECT_EQ(Targets(pMember, pk_VERB_TrpForPflVar), std::vector<std::string>{"Temp"});
    EXPECT_TRUE(At(pPalette, {"Local", "Temp", "Cust A"}));

    // Cancelled: nothing is added, and the drop beeps.
    m_pUi->Dialog(kDlgSelectReferenceField, [&](RyDialogDriver& d) { d.Press(IDCANCEL); });
    // Both counts are taken after the successful drop, so they isolate what the cancelled one
    // does: no triple and one beep.
    const int iTriples = m_pFunction->TripleCount();
    const int iBeeps = m_pUi->iBeeps;
    EXPECT_EQ(DropOn(pPalette, At(pPalette, {"Local", "Temp"}), {m_pComponent}), 0);
    EXPECT_EQ(m_pFunction->TripleCount(), iTriples);
    EXPECT_EQ(m_pUi->iBeeps, iBeeps + 1);
    EXPECT_EQ(m_pUi->Pending(), 0);
}

// Reference texts reached through reference fields: an event interface's method and the
// variables of its parameters, through an interface field and through a component field.
TEST_F(RefFieldTest, ReferenceTextsThroughInterfacesAndEvents)
{
    JnObj* pPackage = NewObj("Lib", pk_TYPE_Package);
    JnObj* pEvents = NewObj("DEvents", pk_TYPE_Interface, pPackage);
    JnObj* pFired = NewObj("Fired", pk_TYPE_Function, pEvents);
    NewTrp(pEvents, pk_VERB_IntMethodFnc, pFired);
    NewTrp(pFired, pk_VERB_FncInputFld, NewObj("Code", pk_TYPE_Field));
    JnObj* pComponent = NewObj("Widget", pk_TYPE_Component, pPackage);
    // The inner triple says that the component implements the interface, and the outer one
    // qualifies it as an event source. The methods are then reached through the Events group.
    NewTrp(NewTrp(pComponent, pk_VERB_ComImplementsInt, pEvents), pk_VERB_TrpIntSourceSys, Sys("Yes"));
    JnObj* pTemp = pobjRyHasOrCreateVariable("Temp");
    Qualified(m_pFunction, pk_VERB_FncVariableVar, pTemp, pk_VERB_TrpAsSys, Sys("Local"));
    JnObj* pRef = ObjectField("Ref", nullptr);
    NewTrp(pRef, pk_VERB_FldReferenceInt, pEvents);
    Qualified(m_pFunction, pk_VERB_FncLocalFld, pRef, pk_VERB_TrpForPflVar, pTemp);
    // This field refers to the component where "Ref" refers to the interface. The two lead to the
    // same event, but their texts differ in whether the interface is named.
    Qualified(m_pFunction, pk_VERB_FncLocalFld, ObjectField("RefC", pComponent), pk_VERB_TrpForPflVar, pTemp);
    RyVariablePalette* pPalette = Open({m_pFunction});
    ASSERT_TRUE(pPalette);
    struct Case {
        std::vector<std::string> path;
        const char* pszText;
    };
    // Through an interface field the interface is left out, as in "Temp<Ref>.Fired"; through a
    // component field it must be named, as in "Temp<RefC>.DEvents.Fired". The prefix "Event: "
    // belongs to the event alone and disappears once the path goes on to a parameter. The event's
    // Input variable is found under the Output group.
    const Case cases[] = {
        {{"Local", "Temp", "Ref"}, "Temp<Ref>"},
        {{"Local", "Temp", "Ref", "DEvents", "Events", "Fired"}, "Event: Temp<Ref>.Fired"},
        {{"Local", "Temp", "Ref", "DEvents", "Events", "Fired", "Output", "Input", "Code"},
         "Temp<Ref>.Fired/Input<Code>"},
        {{"Local", "Temp", "RefC", "DEvents", "Events", "Fired"}, "Event: Temp<RefC>.DEvents.Fired"},
        {{"Local", "Temp", "RefC", "DEvents", "Events", "Fired", "Output", "Input", "Code"},
         "Temp<RefC>.DEvents.Fired/Input<Code>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszText);
        RyVariableEntry* pEntry = At(pPalette, c.path);
        ASSERT_TRUE(pEntry);
        EXPECT_EQ(Reference(pPalette, pEntry), c.pszText);
    }
}

// Paths through an array field, a field's values and the methods and properties of an
// interface imported from the widget library: ", ??? " and the array form after the array,
// "()/" before a plain method's parameter variable.
TEST_F(RefFieldTest, ReferenceTextsThroughArraysValuesAndImportedMethods)
{
    JnObj* pTemp = pobjRyHasOrCreateVariable("Temp");
    Qualified(m_pFunction, pk_VERB_FncVariableVar, pTemp, pk_VERB_TrpAsSys, Sys("Local"));
    JnObj* pRef = ObjectField("Ref", nullptr);
    NewTrp(pRef, pk_VERB_FldReferenceInt, m_pInterface);
    Qualified(m_pFunction, pk_VERB_FncLocalFld, pRef, pk_VERB_TrpForPflVar, pTemp);
    JnObj* pLines = NewObj("Lines", pk_TYPE_Field);
    // The Number is scoped to the field and makes it an array of three. That changes the text of
    // what lies below the array, and the number shows as an entry of its own.
    ASSERT_TRUE(NewTrp(pLines, pk_VERB_FldOccursNbr, NewObj("3", pk_TYPE_Number, pLines)));
    ASSERT_TRUE(NewTrp(pLines, pk_VERB_FldIncludesFld, NewObj("Qty", pk_TYPE_Field)));
    Qualified(m_pFunction, pk_VERB_FncLocalFld, pLines, pk_VERB_TrpForPflVar, pTemp);
    JnObj* pStatus = NewObj("Status", pk_TYPE_Field);
    ASSERT_TRUE(NewTrp(pStatus, pk_VERB_FldIncludesFld, NewObj("Since", pk_TYPE_Field)));
    ASSERT_TRUE(NewTrp(pStatus, pk_VERB_FldValueVal, NewObj("Open", pk_TYPE_Value, pStatus)));
    Qualified(m_pFunction, pk_VERB_FncLocalFld, pStatus, pk_VERB_TrpForPflVar, pTemp);
    RyVariablePalette* pPalette = Open({m_pFunction});
    ASSERT_TRUE(pPalette);
    struct Case {
        std::vector<std::string> path;
        const char* pszText;
    };
    const std::string strValue = "Widget110.IWidget.get_Value.Value";
    const Case cases[] = {
        {{"Local", "Temp", "Lines"}, "Temp<Lines>"},
        {{"Local", "Temp", "Lines", "Qty"}, "Temp<Lines>, ??? .<Qty>"},
        {{"Local", "Temp", "Lines", "3"}, "Number: Lines.3"},
        // A field's included fields and its values both show.
        {{"Local", "Temp", "Status", "Since"}, "Temp<Status>.Since"},
        {{"Local", "Temp", "Status", "Open"}, "<Status.Open>"},
        {{"Local", "Temp", "Ref", "IWidget", "Methods", "get_Value"}, "Temp<Ref>.get_Value"},
        {{"Local", "Temp", "Ref", "IWidget", "Methods", "get_Value", "Returns", "Returns", strValue},
         "Temp<Ref>.get_Value()/Returns<Widget110.IWidget.get_Value.Value>"},
        {{"Local", "Temp", "Ref", "IWidget", "Properties", "Size"}, "Temp<Ref>.Size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszText);
        RyVariableEntry* pEntry = At(pPalette, c.path);
        // Printed only on failure: the names one level up show what the palette offered in place
        // of the missing entry.
        ASSERT_TRUE(pEntry) << ::testing::PrintToString(
            Names(At(pPalette, {c.path.begin(), c.path.end() - 1})->rkGetNextLevel()));
        EXPECT_EQ(Reference(pPalette, pEntry), c.pszText);
    }
    // A plain interface's methods show no Events group; methods taking only input show nothing.
    EXPECT_EQ(Names(At(pPalette, {"Local", "Temp", "Ref", "IWidget"})->rkGetNextLevel()),
              (std::vector<std::string>{"Methods", "Properties"}));
    EXPECT_FALSE(At(pPalette, {"Local", "Temp", "Ref", "IWidget", "Methods", "Move"})->fGetCanExpand());
}

// The reference dialog's refusals: an invalid name and a refused creation question each warn
// and confirm without a field; Help shows the dialog's own topic; a double-click on a field
// confirms with it.
TEST_F(RefFieldTest, InvalidNamesRefusedQuestionsHelpAndDoubleClick)
{
    JnObj* pCustA = ObjectField("Cust A", m_pComponent);
    // Counted after the reference field is made, so that both refused attempts must leave the
    // number of fields unchanged.
    const int nFields = pk_TYPE_Field->Objects().Count();
    struct Case {
        const char* pszName;
        int iOption;
        std::vector<int> answers;
        const char* pszWarning;
    };
    // The first name has 40 characters, more than the 32 allowed, and fails without a question, so
    // its option is 0. The second is valid; its option of 1 brings the creation question, and the
    // answer 0 refuses it.
    const Case cases[] = {
        {"A name much longer than thirty two chars", 0, {}, "The name  cannot have more than 32 characters"},
        {"Cust Ref", 1, {0}, "Failed to add the New Referencing Field to the list."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        JnIntOptions::SetIntOption(JN_OPT_CONFIRM_CREATE, c.iOption);
        cb().yesNoAnswers.assign(c.answers.begin(), c.answers.end());
        m_pUi->Dialog(kDlgSelectReferenceField, [&](RyDialogDriver& d) {
            // "Cust A" can be chosen, so the dialog opens in mode 0 and the name is reached only
            // after Add New.
            d.Press(kCtlRefFieldAddNew);
            d.Type(kCtlRefFieldName, c.pszName);
            d.Choose(kCtlRefFieldDomain, "None");
            d.Press(IDOK);
            EXPECT_TRUE(d.isEnded()) << "the warning, and the dialog still closes";
        });
        m_pUi->Message(c.pszWarning, IDOK);
        CSelectReferenceFieldDlg dialog(m_pFrame.get());
        dialog.SetTarget(m_pComponent, m_pFunction);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.pobjGetResultField(), nullptr);
        EXPECT_EQ(pk_TYPE_Field->Objects().Count(), nFields) << "nothing made";
        EXPECT_EQ(m_pUi->Pending(), 0);
    }
    JnIntOptions::SetIntOption(JN_OPT_CONFIRM_CREATE, 0);

    m_pUi->Dialog(kDlgSelectReferenceField, [&](RyDialogDriver& d) {
        d.Press(IDHELP);
        EXPECT_FALSE(d.isEnded());
        auto* pList = qobject_cast<QListWidget*>(d.Dialog()->GetItemHandle(kCtlRefFieldList));
        ASSERT_TRUE(pList);
        d.Choose(kCtlRefFieldList, 0);
        // The signal is emitted by hand because the dialog confirms through the list's
        // double-click. The row is chosen first, as the first click would do, so the confirmation
        // finds a selection.
        emit pList->itemDoubleClicked(pList->item(0));
        EXPECT_TRUE(d.isEnded());
    });
    CSelectReferenceFieldDlg dialog(m_pFrame.get());
    dialog.SetTarget(m_pComponent, m_pFunction);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.pobjGetResultField(), pCustA);
    EXPECT_EQ(m_pFrame->helps, std::vector<unsigned long>{kDlgSelectReferenceField});
    EXPECT_EQ(m_pUi->Pending(), 0);
}

// Yes to the question about a taken name accepts it: the store then holds two variables of
// that name, told apart by their qualified names.
TEST_F(VarPaletteTest, YesToATakenNameCreatesTheSecondVariable)
{
    NewTrp(m_pFunction, pk_VERB_FncInputFld, NewObj("Customer Code", pk_TYPE_Field));
    RyVariablePalette* pPalette = Open({m_pFunction});
    ASSERT_TRUE(pPalette);
    RyVariableStore* pStore = VAR_TABLES->pkFind(m_pFunction);
    ASSERT_TRUE(pStore);
    m_pUi->Dialog(kDlgCreateVariable, [&](RyDialogDriver& d) {
        d.Type(kCtlCreateVarName, "Input");
        d.Choose(kCtlCreateVarGroup, 3);
        d.Press(IDOK);
        EXPECT_TRUE(d.isEnded());
    });
    m_pUi->Message("Variable name 'Input' already exists in function", IDYES);
    RyString strName;
    // The class passed in is Input while the script picks Local, so the check of the class
    // afterwards shows that the choice in the dialog won.
    int eClass = VC_Input;
    int iOccurs = 1;
    ASSERT_EQ(fRyCreateVariableDialog(pPalette, strName, eClass, iOccurs, pStore), 1);
    EXPECT_STREQ(strName.c_str(), "Input");
    EXPECT_EQ(eClass, VC_Local);
    EXPECT_EQ(m_pUi->Pending(), 0);
    cb().yesNoAnswers = {1, 1, 1};
    ASSERT_TRUE(pStore->fCreateVariable(strName.c_str(), static_cast<RyVarClass>(eClass), iOccurs));
    // Reads the function again after the creation, so the search below sees what the model holds
    // and not only what the call added.
    pStore->LookUp(0);
    std::vector<RyVariable*> named;
    JnContainer<RyVariable> valid;
    pStore->GetValidVariables(valid);
    for (RyVariable* p : valid)
        if (p->pobjVariable() && std::string(p->pobjVariable()->pszGetName()) == "Input") named.push_back(p);
    ASSERT_EQ(named.size(), 2u);
    EXPECT_NE(named[0]->eClass(), named[1]->eClass());
    // The variable objects share the name "Input", but the names given by the store differ. Code
    // that looks a variable up by the plain name cannot rely on finding one particular of the two.
    EXPECT_STRNE(named[0]->pszName(), named[1]->pszName());
    // The container only borrowed the store's variables for the search and is emptied before it
    // goes out of scope.
    valid.FlushElems();
}

// Dropping an attribute onto a Report variable: the report prints it for that variable.
// Hovering a virtual query object of a Field counts by its type and makes nothing.
TEST_F(VarPaletteTest, AnAttributeOnAReportVariableAndHoveringAVirtualField)
{
    JnObj* pReport = NewObj("Order Report", pk_TYPE_Report, m_pFunction);
    ASSERT_TRUE(NewTrp(m_pFunction, pk_VERB_FncReportRpt, pReport));
    JnObj* pLines = pobjRyHasOrCreateVariable("Lines");
    // The variable hangs from the report and not from the function, so the drop must store its
    // triple on the report as well.
    ASSERT_TRUE(NewTrp(pReport, pk_VERB_RptRegionVar, pLines));
    JnObj* pCustomer = NewObj("Customer", pk_TYPE_Field);
    JnObj* pName = NewObj("Name", pk_TYPE_Attribute, pCustomer);
    ASSERT_TRUE(pName);
    NewTrp(m_pFunction, pk_VERB_FncInputFld, NewObj("Customer Code", pk_TYPE_Field));
    RyVariablePalette* pPalette = Open({m_pFunction});
    ASSERT_TRUE(pPalette);
    // The Report group holds the report, which holds its variables.
    RyVariableEntry* pGroup = At(pPalette, {"Report"});
    ASSERT_TRUE(pGroup);
    pGroup->iExpand(1);
    ASSERT_EQ(pGroup->rkGetNextLevel().iGetLength(), 1);
    RyVariableEntry* pReportEntry = AsEntry(pGroup->rkGetNextLevel().PeekHead());
    EXPECT_EQ(pReportEntry->pGetObject(), pReport);
    // The middle name is taken from the entry itself, so the path does not depend on how the
    // palette words a report's name.
    RyVariableEntry* pEntry = At(pPalette, {"Report", pReportEntry->pszGetName(), "Lines"});
    ASSERT_TRUE(pEntry) << pReportEntry->pszGetName();
    EXPECT_EQ(DropOn(pPalette, pEntry, {pName}), 1);
    JnTriple* pPrints = TripleTo(pReport, pk_VERB_RptPrintsAtr, pName);
    ASSERT_TRUE(pPrints);
    EXPECT_EQ(Targets(pPrints, pk_VERB_TrpForRatVar), std::vector<std::string>{"Lines"});
    // Nothing may land on the function: the attribute belongs to the report's variable, not to a
    // local one.
    EXPECT_TRUE(Targets(m_pFunction, pk_VERB_FncLocalAtr).empty());

    // The client provides the query store, and it has to stay in scope as long as the two query
    // objects are used.
    RyQueryStoreClient client(0);
    JnQrySto* pStore = client.GetQueryStore();
    ASSERT_TRUE(pStore);
    JnQryObj* pPhantom = pStore->pkQueryWithScope(pk_TYPE_Field, nullptr, "Phantom", nullptr);
    JnQryObj* pNobody = pStore->pkQueryWithScope(pk_TYPE_Entity, nullptr, "Nobody", nullptr);
    ASSERT_TRUE(pPhantom && pPhantom->fIsVirtual() && pNobody && pNobody->fIsVirtual());
    RyVariableEntry* pInput = At(pPalette, {"Input", "Input"});
    ASSERT_TRUE(pInput);
    const int iChanges = mdl().ChangeCount();
    // Kind 6 marks the pointer as a query object; DropOn passes it on without using it as a JnObj.
    // The last argument asks for hovering only, so the result is what fCanDrop says and no drop
    // follows.
    EXPECT_EQ(DropOn(pPalette, pInput, {reinterpret_cast<JnObj*>(pPhantom)}, 6, 1), 1) << "a Field by its type";
    EXPECT_EQ(DropOn(pPalette, pInput, {reinterpret_cast<JnObj*>(pNobody)}, 6, 1), 0) << "an Entity by its type";
    EXPECT_EQ(mdl().ChangeCount(), iChanges);
    EXPECT_EQ(pk_TYPE_Field->FindObject("Phantom", nullptr, nullptr, -1, 0, 0), nullptr);
    EXPECT_TRUE(pPhantom->fIsVirtual());
    // The drag list still holds the query object. It is flushed here, while the store behind it is
    // alive, and not left to TearDown, which runs after the client has gone.
    m_pFrame->rkGetDragObjects().FlushData();
}

// A field the variable holds only through its view is omitted from the view's membership:
// nothing is removed, and the field leaves the variable.
TEST_F(VarPaletteTest, RemovingAFieldHeldThroughAViewOmitsIt)
{
    JnObj* pOrder = NewObj("Order");
    JnObj* pNo = NewObj("OrderNo", pk_TYPE_Field);
    JnObj* pAmount = NewObj("Amount", pk_TYPE_Field);
    for (JnObj* p : {pNo, pAmount}) {
        NewTrp(p, pk_VERB_FldTypeSys, Sys("Character"));
        NewTrp(p, pk_VERB_FldLengthNbr, NewObj("10", pk_TYPE_Number));
    }
    // The entity gets one key and one ordinary field. Temp has the view as its only member, so
    // both fields reach the variable through the view.
    NewTrp(pOrder, pk_VERB_EntKnownFld, pNo);
    NewTrp(pOrder, pk_VERB_EntHasFld, pAmount);
    JnObj* pView = NewObj("Order Details", pk_TYPE_View, pOrder);
    JnObj* pTemp = pobjRyHasOrCreateVariable("Temp");
    Qualified(m_pFunction, pk_VERB_FncVariableVar, pTemp, pk_VERB_TrpAsSys, Sys("Local"));
    JnTriple* pMember = Qualified(m_pFunction, pk_VERB_FncLocalVw, pView, pk_VERB_TrpForPvwVar, pTemp);
    ASSERT_TRUE(pMember);
    RyVariablePalette* pPalette = Open({m_pFunction});
    ASSERT_TRUE(pPalette);
    // Taken before the removal: the omission is stored on the membership triple, so the function's
    // own count must stay the same.
    const int iFunctionTriples = m_pFunction->TripleCount();
    RyVariableEntry* pEntry = At(pPalette, {"Local", "Temp", "Amount"});
    ASSERT_TRUE(pEntry);
    Select(pPalette, {pEntry});
    EXPECT_EQ(Flag(pPalette, kCmdRemoveVariable), 1);
    ASSERT_TRUE(pPalette->fmyMenuCommand(kCmdRemoveVariable));
    EXPECT_EQ(Targets(pMember, pk_VERB_TrpOmitsFld), std::vector<std::string>{"Amount"});
    EXPECT_EQ(m_pFunction->TripleCount(), iFunctionTriples) << "nothing of the function's removed";
    EXPECT_TRUE(TripleTo(m_pFunction, pk_VERB_FncLocalVw, pView));
    RyVariableEntry* pTempEntry = At(pPalette, {"Local", "Temp"});
    ASSERT_TRUE(pTempEntry);
    pTempEntry->iExpand(1);
    // "Amount" has left the variable while the other field and the view itself remain.
    EXPECT_EQ(Names(pTempEntry->rkGetNextLevel()), (std::vector<std::string>{"OrderNo", "Order.Order Details"}));
}

// An attribute held only through the view is omitted as its field qualified by the qualifier
// it takes as its name.
TEST_F(VarPaletteTest, RemovingAnAttributeHeldThroughAViewOmitsItsFieldQualified)
{
    JnObj* pOrder = NewObj("Order");
    JnObj* pNo = NewObj("OrderNo", pk_TYPE_Field);
    JnObj* pAmount = NewObj("Amount", pk_TYPE_Field);
    for (JnObj* p : {pNo, pAmount}) {
        NewTrp(p, pk_VERB_FldTypeSys, Sys("Character"));
        NewTrp(p, pk_VERB_FldLengthNbr, NewObj("10", pk_TYPE_Number));
    }
    NewTrp(pOrder, pk_VERB_EntKnownFld, pNo);
    JnObj* pBilling = NewObj("Billing", pk_TYPE_Qualifier);
    // The entity has the field under the qualifier "Billing". The attribute of the same name below
    // the field lets the palette show the pair as one entry, "Billing | Amount".
    ASSERT_TRUE(NewTrp(NewTrp(pOrder, pk_VERB_EntHasFld, pAmount), pk_VERB_TrpForHasQlf, pBilling));
    ASSERT_TRUE(NewObj("Billing", pk_TYPE_Attribute, pAmount));
    JnObj* pView = NewObj("Order Details", pk_TYPE_View, pOrder);
    JnObj* pTemp = pobjRyHasOrCreateVariable("Temp");
    Qualified(m_pFunction, pk_VERB_FncVariableVar, pTemp, pk_VERB_TrpAsSys, Sys("Local"));
    JnTriple* pMember = Qualified(m_pFunction, pk_VERB_FncLocalVw, pView, pk_VERB_TrpForPvwVar, pTemp);
    ASSERT_TRUE(pMember);
    RyVariablePalette* pPalette = Open({m_pFunction});
    ASSERT_TRUE(pPalette);
    RyVariableEntry* pEntry = At(pPalette, {"Local", "Temp", "Billing | Amount"});
    ASSERT_TRUE(pEntry);
    // Makes sure that the entry stands for the attribute and not for the field; otherwise the test
    // would repeat the plain field case above.
    ASSERT_EQ(static_cast<JnObj*>(pEntry->pGetObject())->pkGetObjType(), pk_TYPE_Attribute);
    Select(pPalette, {pEntry});
    EXPECT_EQ(Flag(pPalette, kCmdRemoveVariable), 1);
    ASSERT_TRUE(pPalette->fmyMenuCommand(kCmdRemoveVariable));
    // The triples themselves are collected and not their target names, because the qualifier to
    // check hangs from the omission triple.
    std::vector<JnTriple*> omits;
    for (JnTriple* t = pMember->pkGetTriples(); t; t = t->pkNext())
        if (t->fIsStored() && t->pkGetVerb() == pk_VERB_TrpOmitsFld) omits.push_back(t);
    ASSERT_EQ(omits.size(), 1u);
    // The target is the field, not the selected attribute. Which use of the field is meant is told
    // only by the qualifier checked below.
    EXPECT_EQ(omits.front()->pobjGetTarget(), pAmount);
    // The omission verb names the verb that may qualify it. It is asserted first because a null
    // verb would make the next check meaningless.
    ASSERT_TRUE(pk_VERB_TrpOmitsFld->Qualifier());
    EXPECT_TRUE(TripleTo(omits.front(), pk_VERB_TrpOmitsFld->Qualifier(), pBilling));
    EXPECT_TRUE(TripleTo(m_pFunction, pk_VERB_FncLocalVw, pView));
    RyVariableEntry* pTempEntry = At(pPalette, {"Local", "Temp"});
    ASSERT_TRUE(pTempEntry);
    pTempEntry->iExpand(1);
    EXPECT_EQ(Names(pTempEntry->rkGetNextLevel()), (std::vector<std::string>{"OrderNo", "Order.Order Details"}));
}
