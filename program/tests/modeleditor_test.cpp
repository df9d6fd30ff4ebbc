// The model editor: its rows and markers over cycles, stops and model-card verbs, typed
// triples and their checks, undo while the model is as an operation left it, the list's
// columns and drag and drop, the options dialog and the printed report.
#include "program/tests/programfixture.h"
#include "program/tests/sample_fixture.h"

#include "program/main/jnnarrative.h"
#include "program/main/jnwinmdi.h"
#include "program/main/rydlltoappcallbacks.h"
#include "program/main/tredit/jntripleeditor.h"
#include "program/main/tredit/jntripleeditordisplay.h"

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rymenu.h"
#include "platform/rygui/rymouse.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/rydefault.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntrprmvbucket.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/modeleditor.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/modeleditor.h"
#include "resources/ids/ui/printing.h"
#include "resources/ids/ui/toolbars.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/errstore.h"
#include "winbase/error/jnprinter.h"
#include "winbase/main/jnwinmdibase.h"

#include <QApplication>
#include <QListWidget>
#include <QMainWindow>

#include "testsupport/commandoutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {
// A message as the store keeps it: "E-BLD-1342:text" becomes "BLD1342:text".
std::string Stored(const std::string& strMessage)
{
    // The text must hold a colon: without one the last substr would start past the end and throw.
    // For "E-BLD-1342:text" the colon is at 10, so the id is the eight characters from 2,
    // "BLD-1342".
    const size_t iColon = strMessage.find(':');
    std::string strId = strMessage.substr(2, iColon - 2);
    // Hyphens are taken out of the id alone; those in the message text after the colon stay, so
    // the texts can be compared word for word.
    strId.erase(std::remove(strId.begin(), strId.end(), '-'), strId.end());
    return strId + strMessage.substr(iColon);
}

// Counts occurrences that do not overlap, since each search starts behind the last match:
// "--------" holds "----" twice, not five times. The part must not be empty, or the search would
// never move on.
size_t Count(const std::string& strText, const std::string& strPart)
{
    size_t n = 0;
    for (size_t i = strText.find(strPart); i != std::string::npos; i = strText.find(strPart, i + strPart.size())) ++n;
    return n;
}

// Starts the program for each test, opens the model and allows edits, then gives the tests helpers
// to fill the editor, read its rows as text and type into its entry line. Derived fixtures call
// this SetUp first and add their own objects after it.
class ModelEditorTest : public StartedProgramTest, protected ModelObjects {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so the failure is looked
        // for here before the frame is used.
        if (HasFatalFailure()) return;
        frame().unbuiltCommands.clear();
        frame().OpenLocalMDL(m_strModel.c_str());
        ASSERT_NE(mdl(), nullptr);
        AllowEdits();
    }
    // Goes through the program's own finder and uses its result without a null check. The objects
    // reach the editor in the order of the list, and the editor is returned so that a test can go
    // on with the same one.
    static JnTripleEditor* Show(std::vector<JnObj*> objects)
    {
        JnTripleEditor* pEditor = JnFindTripleEditor();
        JnContainer<JnObj> list;
        for (JnObj* p : objects) list.AddToTail(p);
        pEditor->ShowObjects(list);
        return pEditor;
    }
    // A row as "depth source|verb|target", a repeated part shown with "^".
    static std::string Row(JnTripleEditor* pEditor, int i)
    {
        // A row's text is 16 marker characters, one separator and then source, verb and target
        // with tabs between them. With '0' as marker 6 and "\1A\trefers to\tC" after the separator
        // the result is "0 ^A|refers to|C".
        const JnTripleEditorRow* pRow = pEditor->pkGetRow(i);
        if (!pRow || !pRow->pszText) return "<none>";
        std::string str = pRow->pszText;
        for (char& c : str)
            if (c == '\1') c = '^';
        const std::string strMarkers = str.substr(0, 16);
        // Index 16 is the separator, so the parts start at 17; a shorter row text would make
        // substr throw.
        std::string strParts = str.substr(17);
        for (char& c : strParts)
            if (c == '\t') c = '|';
        return std::string(1, strMarkers[6]) + " " + strParts;
    }
    static std::vector<std::string> Rows(JnTripleEditor* pEditor)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < pEditor->iGetRowCount(); ++i) rows.push_back(Row(pEditor, i));
        return rows;
    }
    // Reads one of the 16 marker characters by its index. The row is not checked, so a test must
    // know that it exists.
    static char Marker(JnTripleEditor* pEditor, int iRow, int iPos) { return pEditor->pkGetRow(iRow)->pszText[iPos]; }
    // The id and text of the message logged last, "" when none was logged since the mark.
    std::string LastMessage()
    {
        // No reading has begun when the count equals the mark, so that path needs no EndIO.
        // Otherwise the message is copied into a string before it is deleted.
        RyErrStore* pStore = m_pApp->pkErrStore;
        if (pStore->lGetTotalMessages() == m_lMark) return "";
        RyErrMessage* p = pStore->GetLast();
        std::string str = p && p != RY_ERR_END_OF_FILE ? std::string(p->pszGetIdText()) + ":" + p->pszGetText() : "";
        // A message got from the store belongs to the caller. The end-of-file value is a marker
        // and no object, so it must not be deleted; deleting null does nothing.
        if (p != RY_ERR_END_OF_FILE) delete p;
        pStore->EndIO();
        return str;
    }
    // Call it right before the step under test. Until the first call the mark is 0, so any message
    // already in the store counts as new.
    void Mark() { m_lMark = m_pApp->pkErrStore->lGetTotalMessages(); }
    int32_t m_lMark = 0;
    static const char* AliasOf(JnVerb* pVerb) { return pVerb->Alias()->pszGetSimpleName(); }
    // Chooses the alias of the verb in the editor's alias box as the user does.
    static void ChooseVerb(JnTripleEditor* pEditor, JnVerb* pVerb)
    {
        // The box is worked by position, so the verb's alias is first looked up in the list. A
        // failed assertion leaves this helper only; the caller runs on.
        const int i = pEditor->Aliases().iIndexOf(pVerb->Alias());
        ASSERT_GE(i, 0) << AliasOf(pVerb);
        RyChooseItem(pEditor->Aliases().Box().Handle(), i);
    }
    // Types a triple into the entry line: the source object (or a typed name), the verb and
    // the typed target, then Enter.
    static void Enter(JnTripleEditor* pEditor, JnObj* pSource, JnVerb* pVerb, const char* pszTarget)
    {
        // The source and the verb are set before the target is typed, and the triple is entered
        // last, when the line is complete. The argument 0 adds a triple; the undo test passes 1 to
        // change the selected one.
        pEditor->SetSourceObject(pSource);
        ChooseVerb(pEditor, pVerb);
        RyTypeText(pEditor->TargetEdit().Handle(), pszTarget);
        pEditor->EnterTriple(0);
    }
    static JnTriple* Find(JnObj* pSource, JnVerb* pVerb)
    {
        // Walks the source's chain of triples and takes the first visible one with this verb, so a
        // removed or stopped triple is passed over. With two triples of one verb only the first is
        // found.
        for (JnTriple* p = pSource->pkGetTriples(); p; p = p->pkNext())
            if (p->pkGetVerb() == pVerb && p->fIsVisible(0, nullptr)) return p;
        return nullptr;
    }
    static void Command(JnTripleEditor* pEditor, int iId)
    {
        // Takes the path of a chosen menu item instead of calling the method behind it, so the
        // editor's handling of the command id is tested too.
        MenuCommandEvt evt(iId, 0);
        pEditor->MenuCommand(evt);
    }
};
} // namespace

TEST_F(ModelEditorTest, CtrlEOpensTheEditorOnTheFocusTypes)
{
    // The editor has to be one new child window, found at the back of the frame's list, and not an
    // older one shown again.
    const size_t nBefore = frame().rkGetChildWindows().size();
    MenuCommandEvt evt(kCmdModelEditor, 1);
    frame().MenuCommand(evt);
    ASSERT_EQ(frame().rkGetChildWindows().size(), nBefore + 1);
    auto* pEditor = dynamic_cast<JnTripleEditor*>(frame().rkGetChildWindows().back());
    ASSERT_NE(pEditor, nullptr);
    EXPECT_EQ(pEditor->GetCaption().str(), "Model Editor - Entity: *");
    EXPECT_EQ(pEditor->iGetDepthLimit(), 1);
    // The frame's finder takes this editor, which has no focus object.
    EXPECT_EQ(frame().pkFindInspector(nullptr), pEditor);
    // The library's callback shows objects in it.
    JnContainer<JnObj> one;
    one.AddToTail(Obj("Customer"));
    // The application holds its callbacks by their base type, so the program's own class must be
    // asked for.
    auto* pCallbacks = dynamic_cast<RyDllToAppCallbacks*>(pk_APP->pkCallbacks);
    ASSERT_NE(pCallbacks, nullptr);
    pCallbacks->ShowTripleEditorObjects(nullptr, one, 0);
    // The same window now names the object it was given; the "*" of the first caption stood there
    // while no object was chosen.
    EXPECT_EQ(pEditor->GetCaption().str(), "Model Editor - Entity: Customer");
}

TEST_F(ModelEditorTest, DepthOneAndAllOverACycleAStopAndAModelCardVerb)
{
    JnObj* pA = Obj("A");
    JnObj* pB = Obj("B");
    JnObj* pC = Obj("C");
    JnObj* pD = Obj("D");
    // The test rests on this property of the verb: it is the reason why C is left unexpanded
    // below.
    ASSERT_TRUE(pk_VERB_EntRefersEnt->HasModelCard());
    ASSERT_TRUE(Trp(pA, pk_VERB_EntIsEnt, pB));
    ASSERT_TRUE(Trp(pB, pk_VERB_EntIsEnt, pA));
    ASSERT_TRUE(Trp(pA, pk_VERB_EntRefersEnt, pC));
    // This triple is there to be missed: without it C would have nothing to expand, and its
    // absence from the rows would prove nothing.
    ASSERT_TRUE(Trp(pC, pk_VERB_EntIsEnt, pD));
    JnTripleEditor* pEditor = Show({pA});
    // Both rows have A as their source, so the second shows it as a repeat. At full depth a row of
    // B comes between them and A is written out again.
    EXPECT_EQ(Rows(pEditor), (std::vector<std::string>{"0 A|is a|B", "0 ^A|refers to|C"}));

    // The walk goes down before it goes on: A leads to B, B back to A, and there A's remaining
    // triple is listed at depth 2. As it has then been shown, it does not come again at depth 0.
    pEditor->SetDepth(-1);
    // Each triple of the cycle once; the model-card verb's target is not expanded.
    EXPECT_EQ(Rows(pEditor), (std::vector<std::string>{"0 A|is a|B", "1 B|is a|A", "2 A|refers to|C"}));
    // Both rows end at an object with a triple that is not listed beneath them: A still has "is a
    // B", shown already, and C has "is a D".
    EXPECT_EQ(Marker(pEditor, 1, 8), 'Y');
    EXPECT_EQ(Marker(pEditor, 2, 8), 'Y');
    EXPECT_EQ(Marker(pEditor, 0, 4), 'N');

    // A stop triple hides the triple it stops; shown, it follows it and neither is expanded.
    JnTriple* pIsB = Find(pA, pk_VERB_EntIsEnt);
    // The stop triple has the same triple as source and target, so "A is a B" stops itself.
    ASSERT_TRUE(Trp(pIsB, pk_VERB_TrpStopTrp, pIsB));
    // The stop was made without the editor, so the known visibility is dropped before SetDepth
    // builds the rows; they are then judged with the stop in place.
    pk_APP->pkMetaData->ClearVisibility();
    pEditor->SetDepth(1);
    EXPECT_EQ(Rows(pEditor), (std::vector<std::string>{"0 A|refers to|C"}));
    // The second option shows the stops. The rows are built again by the Filter call that follows.
    pEditor->SetOptions(0, 1, 0, 0);
    pEditor->Filter(-1);
    // The three rows are the stopped triple, its stop right behind it, and "A refers to C", which
    // was visible all along.
    ASSERT_EQ(pEditor->iGetRowCount(), 3);
    EXPECT_EQ(pEditor->pkGetRow(1)->pTriple->pkGetVerb(), pk_VERB_TrpStopTrp);
    EXPECT_EQ(Marker(pEditor, 1, 5), 'Y');
    EXPECT_EQ(pEditor->pkGetRow(0)->pTriple, pIsB);
}

TEST_F(ModelEditorTest, VerbIdsBeyondTheFirstTableHaveTheirOwnFlag)
{
    JnTripleEditor* pEditor = Show({Obj("Customer")});
    for (JnVerb* pVerb : {pk_VERB_EntIsEnt, pk_VERB_FldLengthNbr, pk_VERB_TrpOccursNbr})
        EXPECT_TRUE(pEditor->fVerbFlag(static_cast<int>(pVerb->surGetMaskedId())));
    // An id 1536 above that of a flagged verb must not land on that verb's flag, as it would if
    // ids were reduced modulo 1536.
    EXPECT_FALSE(pEditor->fVerbFlag(1536 + static_cast<int>(pk_VERB_EntIsEnt->surGetMaskedId())));
    // A negative id is answered with no instead of being used as an index.
    EXPECT_FALSE(pEditor->fVerbFlag(-1));
}

TEST_F(ModelEditorTest, ADeletedFocusIsIgnored)
{
    JnObj* pA = Obj("A");
    JnObj* pB = Obj("B");
    ASSERT_TRUE(Trp(pA, pk_VERB_EntIsEnt, pB));
    ASSERT_TRUE(Trp(pB, pk_VERB_EntIsEnt, Obj("C")));
    JnTripleEditor* pEditor = Show({pA});
    // Column 3 is the target, so Descend makes B, not A, the focus.
    pEditor->SetColumn(3);
    pEditor->Descend();
    EXPECT_EQ(pEditor->pkGetFocusObject(), pB);
    EXPECT_EQ(Rows(pEditor), (std::vector<std::string>{"0 B|is a|C"}));
    pB->UnStore();
    // Rebuilding the rows finds the focus no longer stored and drops it. The list falls back to
    // the objects given to Show, so A's triple is back.
    pEditor->Filter(-1);
    EXPECT_EQ(pEditor->pkGetFocusObject(), nullptr);
    EXPECT_EQ(Rows(pEditor), (std::vector<std::string>{"0 A|is a|B"}));
    // B is stored again before the way back is tried. The step that Descend recorded is still in
    // the history, and Ascend uses it up.
    pB->Store();
    pEditor->Ascend();
    EXPECT_EQ(pEditor->nHistory(), 0u);
    EXPECT_EQ(pEditor->pszGetStatusText(), std::string(" 1 Triple"));
    // With the history empty there is nowhere to go, and only the status text tells the user.
    pEditor->Ascend();
    EXPECT_EQ(pEditor->pszGetStatusText(), std::string("Already at the top"));
}

TEST_F(ModelEditorTest, TypedTriplesAreCheckedAsTheirVerbsSay)
{
    JnObj* pField = Obj("Qty", pk_TYPE_Field);
    JnObj* pFunction = Obj("Load", pk_TYPE_Function);
    JnObj* pVariable = Obj("Count", pk_TYPE_Variable);
    // This triple serves as the source of another one in the cases below: a triple is an object
    // too, so a number of occurrences can hang on it.
    JnTriple* pUses = Trp(pFunction, pk_VERB_FncVariableVar, pVariable);
    ASSERT_TRUE(pField && pUses);
    // Builds the expected range message with the verb's alias as the running program names it, so
    // no alias is written into the test. Only the lower limit differs between verbs; the upper one
    // is fixed.
    auto Range = [](const char* pszText, int iMin, JnVerb* pVerb) {
        char szText[256];
        std::snprintf(szText, sizeof szText,
                      "E-BLD-1342:The number '%s' is outside the range %d to 65535 for verb '%s'", pszText, iMin,
                      AliasOf(pVerb));
        return std::string(szText);
    };
    // One typed entry and its outcome. The cases run in order on one editor, and each leaves the
    // model as it found it, so that verbs can repeat.
    struct Case {
        JnObj* pSource;
        JnVerb* pVerb;
        const char* pszText;
        std::string strMessage; // empty: accepted
    } cases[] = {
        {pField, pk_VERB_FldLengthNbr, "0", Range("0", 1, pk_VERB_FldLengthNbr)},
        {pField, pk_VERB_FldDecimalNbr, "0", ""},
        {pField, pk_VERB_FldDecimalNbr, "00", "E-GNL-1053:The name '00' should be numeric"},
        {pField, pk_VERB_FldLengthNbr, "65536", Range("65536", 1, pk_VERB_FldLengthNbr)},
        {pField, pk_VERB_FldLengthNbr, "65535", ""},
        {pUses, pk_VERB_TrpOccursNbr, "0", Range("0", 1, pk_VERB_TrpOccursNbr)},
        {pUses, pk_VERB_TrpOccursNbr, "3", ""},
    };
    JnTripleEditor* pEditor = Show({pField, pFunction});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(AliasOf(c.pVerb)) + " " + c.pszText);
        const int iRows = pEditor->iGetRowCount();
        // The number object may exist before the entry, so the test compares before and after
        // instead of expecting null: a refused entry must not leave a new number behind.
        JnObj* pNumberBefore = pk_TYPE_Number->FindObjectByObName(c.pszText, nullptr, nullptr, -1, 0);
        // Marking inside the loop ties the message to this case; an accepted entry must log
        // nothing at all.
        Mark();
        Enter(pEditor, c.pSource, c.pVerb, c.pszText);
        JnTriple* pMade = Find(c.pSource, c.pVerb);
        if (!c.strMessage.empty()) {
            EXPECT_EQ(LastMessage(), Stored(c.strMessage));
            EXPECT_EQ(pMade, nullptr);
            EXPECT_EQ(pk_TYPE_Number->FindObjectByObName(c.pszText, nullptr, nullptr, -1, 0), pNumberBefore);
            EXPECT_EQ(pEditor->iGetRowCount(), iRows);
        } else {
            EXPECT_EQ(LastMessage(), "");
            ASSERT_NE(pMade, nullptr);
            EXPECT_EQ(pEditor->iGetRowCount(), iRows + 1);
            // Without this removal the next case of the same verb would find the old triple:
            // decimals "0" is accepted, and "00" right after it expects Find to give null.
            JnTrpRmvBucket remove;
            remove.fRemoveTriple(pMade);
            // The removal went past the editor, so the rows are rebuilt before the next case
            // counts them.
            pEditor->Filter(-1);
        }
    }
}

TEST_F(ModelEditorTest, NamesThatCannotBeFoundOrMadeAreReported)
{
    JnObj* pCustomer = Obj("Customer");
    JnTripleEditor* pEditor = Show({pCustomer});
    // A qualified name with a non-owning verb names an object that must exist.
    Mark();
    // The dot makes the name qualified: a field "Here" under "Nobody". The verb may only point at
    // such a field, not create it, so the lookup fails.
    Enter(pEditor, pCustomer, pk_VERB_EntHasFld, "Nobody.Here");
    EXPECT_EQ(LastMessage(), Stored("E-GNL-1061:The object 'Field: Nobody.Here' does not exist"));
    // With every default permission off no object is made on the way.
    for (int i : {3, 4, 5}) JnIntOptions::SetIntOption(i, 0);
    Mark();
    // The source is now a typed name instead of a chosen object, so entering the triple would
    // first have to make an entity.
    RyTypeText(pEditor->SourceEdit().Handle(), "Newcomer");
    pEditor->EnterTriple(0);
    EXPECT_EQ(LastMessage(), Stored("E-LCL-1702:Default Permissions are all set to Off; can't create an object, & add "
                                    "a triple at the same time"));
    EXPECT_EQ(pk_TYPE_Entity->FindObjectByObName("Newcomer", nullptr, nullptr, -1, 0), nullptr);
    // The options go back on before the next entries. The checks in between are not fatal ones, so
    // this line is reached even when one of them fails.
    for (int i : {3, 4, 5}) JnIntOptions::SetIntOption(i, 1);
    // An owning verb does not make a target of a qualified name.
    Mark();
    Enter(pEditor, pCustomer, pk_VERB_EntTableTbl, "X.Y");
    EXPECT_EQ(
        LastMessage(),
        Stored("E-MDL-1089:The object 'Table: X.Y' has a qualified name and cannot be created using a defining verb"));
    // A name the name check refuses gives its message and makes nothing.
    Mark();
    Enter(pEditor, pCustomer, pk_VERB_EntHasFld, "Bad/Name");
    // The check asks only for the name within the message and not for its exact wording. It also
    // fails when nothing was logged, as the text is then empty.
    EXPECT_NE(LastMessage().find("Bad/Name"), std::string::npos);
    EXPECT_EQ(Find(pCustomer, pk_VERB_EntHasFld), nullptr);
    // The editor began without rows, so zero here shows that none of the four refused entries left
    // a triple.
    EXPECT_EQ(pEditor->iGetRowCount(), 0);
}

TEST_F(ModelEditorTest, AnOwningVerbToANameUnderAnotherScopeMakesANewScopedTarget)
{
    JnObj* pCustomer = Obj("Customer");
    JnObj* pOrder = Obj("Order");
    // The third argument is the scope: this "Main" lives under Order, and the customer's own
    // "Main" may exist beside it.
    ASSERT_TRUE(Trp(pOrder, pk_VERB_EntTableTbl, Obj("Main", pk_TYPE_Table, pOrder)));
    // Looked up by name and scope to be sure that the table under Order is there; otherwise the
    // new target could not be told from it.
    JnObj* pOrderMain = pk_TYPE_Table->FindObjectByObName("Main", pOrder, nullptr, -1, 0);
    ASSERT_NE(pOrderMain, nullptr);
    JnTripleEditor* pEditor = Show({pCustomer});
    Enter(pEditor, pCustomer, pk_VERB_EntTableTbl, "Main");
    JnTriple* pMade = Find(pCustomer, pk_VERB_EntTableTbl);
    ASSERT_NE(pMade, nullptr);
    // The names are equal, so the two tables are told apart by object and by scope: taking over
    // Order's table would have been the wrong result.
    EXPECT_NE(pMade->pobjGetTarget(), pOrderMain);
    EXPECT_EQ(pMade->pobjGetTarget()->pobjGetScope(), pCustomer);
    // An added triple has no undo.
    EXPECT_FALSE(pEditor->fCanUndo());
    EXPECT_EQ(pEditor->iUndoTextId(), kTxtUndoItem);
}

TEST_F(ModelEditorTest, UndoReadsWhatItUndoesAndIsGreyedOnceTheModelChanged)
{
    JnObj* pCustomer = Obj("Customer");
    JnObj* pOrder = Obj("Order");
    JnObj* pParty = Obj("Party");
    ASSERT_TRUE(Trp(pCustomer, pk_VERB_EntIsEnt, pParty));
    ASSERT_TRUE(Trp(pCustomer, pk_VERB_EntRefersEnt, pOrder));
    JnTripleEditor* pEditor = Show({pCustomer});
    Menu* pMenu = pEditor->GetMenu();
    ASSERT_NE(pMenu, nullptr);
    // The editor sets the text and state of the item when its menu is about to open, so that event
    // is sent before they are read. Reading without it would give the state of the last opening.
    auto UndoItem = [&] {
        MenuInitEvt evt(pMenu);
        pEditor->MenuInit(evt);
        return std::make_pair(pMenu->GetItemText(kCmdUndoTripleEdit).str(), pMenu->isEnabled(kCmdUndoTripleEdit));
    };
    EXPECT_EQ(UndoItem(), std::make_pair(std::string("&Undo\tCtrl+Z"), 0));

    // Remove Triple in the verb column, then undo it.
    pEditor->SelectRow(0);
    // The column decides what a command acts on: 2 is the verb and stands for the triple, while 1
    // and 3 are its source and target objects.
    pEditor->SetColumn(2);
    Command(pEditor, kCmdRemoveTriple);
    EXPECT_EQ(Rows(pEditor), (std::vector<std::string>{"0 Customer|refers to|Order"}));
    EXPECT_EQ(UndoItem(), std::make_pair(std::string("&Undo Remove Triple\tCtrl+Z"), 1));
    Command(pEditor, kCmdUndoTripleEdit);
    EXPECT_EQ(pEditor->iGetRowCount(), 2);
    // One step is kept: after an undo there is nothing further to undo, and the item loses the
    // name of the operation.
    EXPECT_EQ(UndoItem(), std::make_pair(std::string("&Undo\tCtrl+Z"), 0));

    // A change, undone.
    pEditor->SelectRow(0);
    pEditor->SetColumn(2);
    // Fills the entry line from the selected row, so that only the target has to be typed. The
    // argument 1 of EnterTriple then changes this triple from Party to Order and adds none.
    pEditor->SyncEntryFromRow(1);
    RyTypeText(pEditor->TargetEdit().Handle(), "Order");
    pEditor->EnterTriple(1);
    EXPECT_EQ(Find(pCustomer, pk_VERB_EntIsEnt)->pobjGetTarget(), pOrder);
    EXPECT_EQ(UndoItem(), std::make_pair(std::string("&Undo Change Triple\tCtrl+Z"), 1));
    Command(pEditor, kCmdUndoTripleEdit);
    EXPECT_EQ(Find(pCustomer, pk_VERB_EntIsEnt)->pobjGetTarget(), pParty);

    // A removal is not undone once the model has changed since.
    pEditor->SelectRow(0);
    pEditor->SetColumn(2);
    pEditor->RemoveTriple();
    EXPECT_EQ(UndoItem().second, 1);
    // A triple made elsewhere in the model is enough to end the undo, even though it does not
    // touch the removed one.
    ASSERT_TRUE(Trp(pOrder, pk_VERB_EntIsEnt, pParty));
    EXPECT_EQ(UndoItem(), std::make_pair(std::string("&Undo\tCtrl+Z"), 0));
    // Called directly, past the greyed menu item: Undo has to see for itself that the model has
    // changed, and the removed triple stays away.
    pEditor->Undo();
    EXPECT_EQ(Find(pCustomer, pk_VERB_EntIsEnt), nullptr);
}

TEST_F(ModelEditorTest, DeleteObjectAsksTheProgramAndIsUndoneWhileNothingChanged)
{
    JnObj* pCustomer = Obj("Customer");
    JnObj* pParty = Obj("Party");
    ASSERT_TRUE(Trp(pCustomer, pk_VERB_EntIsEnt, pParty));
    JnTripleEditor* pEditor = Show({pCustomer});
    pEditor->SelectRow(0);
    // Party, the target in column 3, is the object to delete; the triple would only go along with
    // it.
    pEditor->SetColumn(3);
    // The program refuses deletions until its confirmation is built: nothing goes.
    pEditor->DeleteObject();
    EXPECT_TRUE(pParty->fIsStored());
    EXPECT_FALSE(pEditor->fCanUndo());
    EXPECT_EQ(pEditor->iGetRowCount(), 1);
}

// The program's answer once the delete confirmation is built: every object may go.
class AgreeingCallbacks : public RyDllToAppCallbacks {
public:
    // The program's own answer is a refusal, as the test above shows. This one puts each object on
    // the local model's global junk and answers yes; the window is not used, so no question is
    // asked.
    int bCanDeleteObjects(JnContainer<JnObj>* pObjects, Window*) override
    {
        for (JnObj* p : *pObjects) pk_APP->pkLocalMdl->AddToGlobalJunk(p);
        return 1;
    }
};

TEST_F(ModelEditorTest, ADeletionIsUndoneOnlyWhileTheModelIsAsItLeftIt)
{
    JnObj* pCustomer = Obj("Customer");
    JnObj* pParty = Obj("Party");
    ASSERT_TRUE(Trp(pCustomer, pk_VERB_EntIsEnt, pParty));
    AgreeingCallbacks agreeing;
    // The application holds a bare pointer to an object on this function's stack, so the program's
    // own pointer is kept here and put back as the last step.
    RyRepositoryDllCallbacks* pProgram = pk_APP->pkCallbacks;
    pk_APP->pkCallbacks = &agreeing;
    JnTripleEditor* pEditor = Show({pCustomer});
    // The order matters: the first pass undoes its deletion and so gives the second one Party and
    // its triple to delete again. The other way round, nothing would be left to select.
    for (int fChangeBetween : {0, 1}) {
        SCOPED_TRACE(fChangeBetween);
        pEditor->SelectRow(0);
        pEditor->SetColumn(3);
        Command(pEditor, kCmdDelete);
        EXPECT_FALSE(pParty->fIsStored());
        if (fChangeBetween) {
            // Any new object counts as a change to the model, even one that has nothing to do with
            // the deletion.
            ASSERT_TRUE(Obj("Later"));
        }
        EXPECT_EQ(pEditor->fCanUndo(), !fChangeBetween);
        EXPECT_EQ(pEditor->iUndoTextId(), fChangeBetween ? kTxtUndoItem : kTxtUndoDeleteObject);
        // Sent in both passes: with the undo gone the command must do nothing, and Party stays
        // deleted.
        Command(pEditor, kCmdUndoTripleEdit);
        EXPECT_EQ(pParty->fIsStored(), !fChangeBetween);
    }
    pk_APP->pkCallbacks = pProgram;
}

TEST_F(ModelEditorTest, ACancelledQualifierLeavesTheModelAsItWas)
{
    JnObj* pCustomer = Obj("Customer");
    JnObj* pOrder = Obj("Order");
    // The test needs a verb with a qualifier, since that is what makes a second triple between the
    // same two objects ask for details.
    ASSERT_TRUE(pk_VERB_EntOwnedEnt->Qualifier());
    ASSERT_TRUE(Trp(pCustomer, pk_VERB_EntOwnedEnt, pOrder));
    JnTripleEditor* pEditor = Show({pCustomer});
    const int iRows = pEditor->iGetRowCount();
    // The details dialog is not built: the new duplicate gets no qualifier and goes again.
    Enter(pEditor, pCustomer, pk_VERB_EntOwnedEnt, "Order");
    JnContainer<JnTriple> same;
    // One triple means that the first is still there and the duplicate is gone; the row count then
    // shows that the list agrees.
    EXPECT_EQ(mdl()->QueryTriple(pCustomer, pk_VERB_EntOwnedEnt, pOrder, nullptr, &same), 1);
    EXPECT_EQ(pEditor->iGetRowCount(), iRows);
}

TEST_F(ModelEditorTest, AStaleEditorRefreshesBeforeReadingARow)
{
    JnObj* pCustomer = Obj("Customer");
    JnObj* pParty = Obj("Party");
    JnTriple* pIsA = Trp(pCustomer, pk_VERB_EntIsEnt, pParty);
    ASSERT_TRUE(pIsA);
    JnTripleEditor* pEditor = Show({pCustomer});
    // Makes a second editor beside the first. It stands for another window on the same model, and
    // the first must not learn of changes from it.
    JnTripleEditor* pOther = JnNewTripleEditor();
    ASSERT_NE(pOther, pEditor);
    EXPECT_TRUE(pEditor->fIsCurrent());
    // Another window removes the triple and discards its undo.
    {
        // The braces end the bucket's life before the checks, so the removal is complete when the
        // editor is asked.
        JnTrpRmvBucket removal;
        ASSERT_TRUE(removal.fRemoveTriple(pIsA));
    }
    EXPECT_FALSE(pEditor->fIsCurrent());
    // Reading a row first brings a stale list up to date. Row 0 held the removed triple; after the
    // refresh there is no such row, so the answer is null and not the old pointer.
    EXPECT_EQ(pEditor->pkGetRowTriple(0), nullptr);
    EXPECT_TRUE(pEditor->fIsCurrent());
    EXPECT_EQ(pEditor->iGetRowCount(), 0);
    // Painting a stale list waits for the rows.
    pIsA->fUnRemoveTriple();
    // Together with the restored triple this makes the list stale once more, now with a row too
    // few instead of one too many.
    pk_APP->pkMetaData->ClearVisibility();
    // repaint draws at once instead of queueing the event, so the list really is painted while its
    // rows are out of date.
    if (QWidget* p = pEditor->pkGetDisplay()->ControlHandle()) p->repaint();
    pEditor->ReSync();
    EXPECT_EQ(pEditor->iGetRowCount(), 1);
}

TEST_F(ModelEditorTest, TheListPicksColumnsByPositionAndArrowKeys)
{
    JnObj* pCustomer = Obj("Customer");
    ASSERT_TRUE(Trp(pCustomer, pk_VERB_EntIsEnt, Obj("Party")));
    JnTripleEditor* pEditor = Show({pCustomer});
    JnTripleEditorDisplay* pDisplay = pEditor->pkGetDisplay();
    const int iWidth = pDisplay->List()->GetClientSize().Width();
    // The places tested lie only a few pixels from the column borders, so the list must be wide
    // enough for them to fall into the intended columns.
    ASSERT_GT(iWidth, 70);
    // The borders lie at 3/7 and 4/7 of the width. At 700 pixels they are 300 and 400, and the
    // places are 0 and 299 for column 1, 350 for column 2, and 401 and 699 for column 3.
    struct {
        int x, iColumn;
    } places[] = {{0, 1}, {iWidth * 3 / 7 - 1, 1}, {iWidth / 2, 2}, {iWidth * 4 / 7 + 1, 3}, {iWidth - 1, 3}};
    for (const auto& place : places) EXPECT_EQ(pDisplay->iColumnAt(place.x), place.iColumn) << place.x;

    // A click right of 4/7 selects the row in column 3; Left twice gives 1, once more 3.
    RECT rc;
    ASSERT_TRUE(pDisplay->List()->GetItemRect(0, rc));
    const Point at(iWidth * 4 / 7 + 5, (rc.top + rc.bottom) / 2);
    MouseEvt press(WM_LBUTTONDOWN, at, at, MK_LBUTTON);
    pDisplay->MouseButtonDn(press);
    EXPECT_EQ(pEditor->iGetColumn(), 3);
    EXPECT_EQ(pEditor->iGetSelectedRow(), 0);
    // Obj gives the object that already has this name, so the comparison is with the Party made
    // above.
    EXPECT_EQ(pEditor->pkGetTargetObject(), Obj("Party"));
    for (int iExpected : {2, 1, 3}) {
        KeyEvt left(WM_KEYDOWN, VK_LEFT, 0, 0, 0, 0, 1);
        pDisplay->KeyDown(left);
        EXPECT_EQ(pEditor->iGetColumn(), iExpected);
    }
}

TEST_F(ModelEditorTest, ARightClickSelectsTheRowAndItsPopUpActsOnIt)
{
    JnObj* pCustomer = Obj("Customer");
    ASSERT_TRUE(Trp(pCustomer, pk_VERB_EntIsEnt, Obj("Party")));
    ASSERT_TRUE(Trp(pCustomer, pk_VERB_EntRefersEnt, Obj("Order")));
    JnTripleEditor* pEditor = Show({pCustomer});
    JnTripleEditorDisplay* pDisplay = pEditor->pkGetDisplay();
    // The other row is selected first, so the right click has to move the selection; the menu
    // would otherwise act on the wrong triple.
    pEditor->SelectRow(0);
    pEditor->SetColumn(2);
    RECT rc;
    ASSERT_TRUE(pDisplay->List()->GetItemRect(1, rc));
    const int iWidth = pDisplay->List()->GetClientSize().Width();
    // Half of the width lies between 3/7 and 4/7, so the click falls on the verb column, where the
    // triple can be removed or changed but not descended into.
    const Point at(iWidth / 2, (rc.top + rc.bottom) / 2);
    ScriptedUi ui;
    // The answer is set up before the click: the function looks at the menu while it is open, and
    // then Remove Triple is chosen from it.
    ui.PopupMenu(kCmdRemoveTriple, [](Menu& menu) {
        EXPECT_TRUE(menu.isEnabled(kCmdRemoveTriple));
        EXPECT_TRUE(menu.isEnabled(kCmdChangeTriple));
        EXPECT_FALSE(menu.isEnabled(kCmdDescend));
        EXPECT_TRUE(menu.isChecked(kCmdDepth1));
    });
    MouseEvt press(WM_RBUTTONDOWN, at, at, MK_RBUTTON);
    pDisplay->MouseButtonDn(press);
    EXPECT_EQ(pEditor->iGetSelectedRow(), 1);
    MouseEvt release(WM_RBUTTONUP, at, at, 0);
    pDisplay->MouseButtonUp(release);
    EXPECT_EQ(ui.Pending(), 0);
    // The triple under the mouse is gone and the one selected before the click is still there.
    EXPECT_EQ(Rows(pEditor), (std::vector<std::string>{"0 Customer|is a|Party"}));
}

TEST_F(ModelEditorTest, ATypedCharacterFindsARowInTheCurrentColumn)
{
    JnObj* pA = Obj("Alpha");
    ASSERT_TRUE(Trp(pA, pk_VERB_EntIsEnt, Obj("Mango")));
    ASSERT_TRUE(Trp(Obj("Delta"), pk_VERB_EntIsEnt, Obj("Kiwi")));
    JnTripleEditor* pEditor = Show({pA, Obj("Delta")});
    JnTripleEditorDisplay* pDisplay = pEditor->pkGetDisplay();
    pEditor->SelectRow(0);
    pEditor->SetColumn(3);
    // The targets are Mango in row 0 and Kiwi in row 1, and case does not matter. 'k' and 'm'
    // match directly; no target starts with 'l', so the next later one, Mango, is taken; nothing
    // comes after 'z', and row 0 stays selected.
    struct {
        char c;
        int iRow;
    } cases[] = {{'k', 1}, {'m', 0}, {'l', 0}, {'z', 0}};
    for (const auto& c : cases) {
        pDisplay->fFindByChar(c.c);
        EXPECT_EQ(pEditor->iGetSelectedRow(), c.iRow) << c.c;
    }
    // In the source column "B" finds nothing starting with it; "D" comes later.
    pEditor->SelectRow(0);
    pEditor->SetColumn(1);
    // The sources are Alpha and Delta: none starts with 'b', and Delta is the first that sorts
    // behind it.
    pDisplay->fFindByChar('b');
    EXPECT_EQ(pEditor->iGetSelectedRow(), 1);
}

TEST_F(ModelEditorTest, ADragWithinTheListMovesTheTripleAndAnObjectDraggedBackBeeps)
{
    JnObj* pCustomer = Obj("Customer");
    JnTriple* pFirst = Trp(pCustomer, pk_VERB_EntHasFld, Obj("Name", pk_TYPE_Field));
    JnTriple* pSecond = Trp(pCustomer, pk_VERB_EntHasFld, Obj("Town", pk_TYPE_Field));
    ASSERT_TRUE(pFirst && pSecond);
    JnTripleEditor* pEditor = Show({pCustomer});
    ASSERT_EQ(pEditor->pkGetRow(0)->pTriple, pFirst);
    QWidget* pList = pEditor->GetItemHandle(8);
    ASSERT_NE(pList, nullptr);
    JnTripleEditorDisplay* pDisplay = pEditor->pkGetDisplay();
    RECT rc;
    ASSERT_TRUE(pDisplay->List()->GetItemRect(1, rc));
    const Point inList(20, (rc.top + rc.bottom) / 2);
    // The drop functions take positions within the editor, so the list's own offset is added to
    // the point inside the list.
    const POINT overRow1{pList->x() + inList.x(), pList->y() + inList.y()};
    ScriptedUi ui;

    // The triple of row 0 taken in the verb column and released over row 1.
    pEditor->SelectRow(0);
    pEditor->SetColumn(2);
    // The frame keeps the state of a drag. The window and the screen position where it began are
    // set by hand, as no real mouse press came before, and CanDrag then gathers what is dragged.
    frame().SetStartWin(pEditor);
    frame().SetDownPosition(pEditor->ClientToScreen(overRow1));
    ASSERT_TRUE(pEditor->CanDrag());
    EXPECT_TRUE(pEditor->fCanDrop(overRow1));
    frame().SetIsDragging(1);
    // The release event carries positions within the list only, so the message position is set to
    // the same point on the screen.
    RySetMessagePos(pEditor->ClientToScreen(overRow1));
    MouseEvt release(WM_LBUTTONUP, inList, inList, 0);
    pDisplay->MouseButtonUp(release);
    EXPECT_EQ(ui.iBeeps, 0);
    ASSERT_EQ(pEditor->iGetRowCount(), 2);
    // The first triple now stands behind the second; the count of two shows that it was moved and
    // not copied.
    EXPECT_EQ(pEditor->pkGetRow(0)->pTriple, pSecond);
    EXPECT_EQ(pEditor->pkGetRow(1)->pTriple, pFirst);

    // An object dragged out of this editor's own list is refused back on the list.
    pEditor->SelectRow(0);
    // In column 1 the drag takes the customer, an object, and no longer the triple.
    pEditor->SetColumn(1);
    frame().SetStartWin(pEditor);
    ASSERT_TRUE(pEditor->CanDrag());
    EXPECT_FALSE(pEditor->fCanDrop(overRow1));
    // fCanDrop only answers the question; the refused drop itself gives the one beep that is
    // counted next.
    EXPECT_FALSE(pEditor->fDrop(overRow1));
    EXPECT_EQ(ui.iBeeps, 1);
    // Onto the source entry it becomes the source object.
    QWidget* pSource = pEditor->SourceEdit().Handle();
    const POINT overSource{pSource->x() + 3, pSource->y() + 3};
    // Cleared first, so that finding the customer there afterwards can only come from the drop.
    pEditor->SetSourceObject(nullptr);
    EXPECT_TRUE(pEditor->fDrop(overSource));
    EXPECT_EQ(pEditor->pkGetSourceObject(), pCustomer);
    // The frame's list of dragged objects outlives a drag, so it is emptied before the test ends.
    frame().rkGetDragObjects().FlushData();
}

TEST_F(ModelEditorTest, MovingATripleWithinTheList)
{
    JnObj* pCustomer = Obj("Customer");
    JnTriple* pFirst = Trp(pCustomer, pk_VERB_EntHasFld, Obj("Name", pk_TYPE_Field));
    JnTriple* pSecond = Trp(pCustomer, pk_VERB_EntHasFld, Obj("Town", pk_TYPE_Field));
    ASSERT_TRUE(pFirst && pSecond);
    JnTripleEditor* pEditor = Show({pCustomer});
    pEditor->SelectRow(0);
    // The same move as the drag above without any mouse: the selected row is taken up and put down
    // at row 1, and the other triple moves up.
    pEditor->BeginMove();
    pEditor->EndMove(1);
    ASSERT_EQ(pEditor->iGetRowCount(), 2);
    EXPECT_EQ(pEditor->pkGetRow(0)->pTriple, pSecond);
    EXPECT_EQ(pEditor->pkGetRow(1)->pTriple, pFirst);
}

TEST_F(ModelEditorTest, TheOptionsDialogKeepsTheHighlightsApartAndWritesOnlyAChange)
{
    JnTripleEditor* pEditor = Show({Obj("Customer")});
    {
        ScriptedUi ui;
        ui.Dialog(kDlgModelEditorOptions, [](RyDialogDriver& d) {
            // The two highlights exclude each other: checking one clears the other, in both
            // directions. Clearing one does not check the other, so both may be off.
            d.Check(kCtlHighlightLevel, 1);
            EXPECT_TRUE(d.isChecked(kCtlHighlightLevel));
            d.Check(kCtlHighlightModifieds, 1);
            EXPECT_FALSE(d.isChecked(kCtlHighlightLevel));
            d.Check(kCtlHighlightLevel, 1);
            EXPECT_FALSE(d.isChecked(kCtlHighlightModifieds));
            d.Check(kCtlHighlightLevel, 0);
            EXPECT_FALSE(d.isChecked(kCtlHighlightModifieds));
            // Leaving with Escape drops the changes; the next block relies on it when it expects
            // no stored setting.
            d.Escape();
        });
        pEditor->OptionsDialog();
        EXPECT_EQ(ui.Pending(), 0);
    }
    {
        // OK without a change writes nothing.
        ScriptedUi ui;
        ui.Dialog(kDlgModelEditorOptions, [](RyDialogDriver& d) { d.Press(1); });
        pEditor->OptionsDialog();
        EXPECT_EQ(ui.Pending(), 0);
        // The default 7 is no value of an on/off flag, so getting it back proves that nothing is
        // stored. "none" does the same for the focus types.
        EXPECT_EQ(GetDefault("ModelEditor", "ShowLevel", 7), 7);
        char szFocus[64];
        EXPECT_STREQ(GetDefault("ModelEditor", "Focus", "none", szFocus), "none");
    }
    {
        // A check box changed: the flags and the focus types are written; insert mode goes off.
        ScriptedUi ui;
        ui.Dialog(kDlgModelEditorOptions, [](RyDialogDriver& d) {
            d.Check(kCtlDisplayStop, 1);
            d.Press(1);
        });
        pEditor->OptionsDialog();
        EXPECT_EQ(ui.Pending(), 0);
        // One changed box writes the whole set: ShowLevel was not touched and is still stored, now
        // as 0 instead of the default 7.
        EXPECT_EQ(GetDefault("ModelEditor", "ShowStop", 7), 1);
        EXPECT_EQ(GetDefault("ModelEditor", "ShowLevel", 7), 0);
        char szFocus[64];
        // The focus types are stored by their ids; here Entity is the only one, so the text is a
        // single number.
        EXPECT_EQ(std::string(GetDefault("ModelEditor", "Focus", "none", szFocus)),
                  std::to_string(pk_TYPE_Entity->iGetId()));
        EXPECT_TRUE(pEditor->fShowStop());
        EXPECT_FALSE(pEditor->fIsInsertMode());
    }
}

TEST_F(ModelEditorTest, EveryFocusTypeIsWrittenAndReadBack)
{
    std::vector<JnObjType*> types;
    // Builds the expected types from the metadata by the rules of the dialog's list: a type that
    // ends there, needs a scope, is a triple or is one of four named exceptions is not offered.
    // The counts agree only while both follow the same rules.
    for (JnObjType* p : pk_APP->pkMetaData->rkTypes())
        if (!p->TerminalType() && !p->MandatoryScope() && !p->fIsTriple() && p != pk_TYPE_HTML && p != pk_TYPE_WML &&
            p != pk_TYPE_XML && p != pk_TYPE_ZEncrypted)
            types.push_back(p);
    // A short list would fit any buffer or line; the test is meant for many ids written at once.
    ASSERT_GT(types.size(), 10u);
    JnTripleEditor* pEditor = Show({Obj("Customer")});
    ScriptedUi ui;
    ui.Dialog(kDlgModelEditorOptions, [&](RyDialogDriver& d) {
        auto* pList = qobject_cast<QListWidget*>(d.Dialog()->GetItemHandle(kCtlInitialFocus));
        ASSERT_NE(pList, nullptr);
        pList->selectAll();
        d.Press(1);
    });
    pEditor->OptionsDialog();
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(pEditor->rkGetFocusTypes().size(), types.size());
    // The editor made next reads every one of them again.
    JnTripleEditor* pNext = JnNewTripleEditor();
    EXPECT_EQ(pNext->rkGetFocusTypes().size(), types.size());
}

// Prepares an editor with rows at more than one depth and a printer that writes a PDF file into
// the test's own directory. The tests compare the text taken back out of that file.
class ModelEditorPrintTest : public ModelEditorTest {
protected:
    void SetUp() override
    {
        ModelEditorTest::SetUp();
        if (HasFatalFailure()) return;
        strPdf = m_dir.File("editor.pdf");
        // The file's path is the last part of the device name, so printing needs no file dialog.
        frame().pkPrinter()->SetDevice(("PDF,pdf," + strPdf).c_str(), 9, DMORIENT_PORTRAIT);
        JnObj* pA = Obj("Alpha");
        JnObj* pB = Obj("Beta");
        JnObj* pFunction = Obj("Load", pk_TYPE_Function);
        JnTriple* pUses = Trp(pFunction, pk_VERB_FncVariableVar, Obj("Count", pk_TYPE_Variable));
        ASSERT_TRUE(Trp(pA, pk_VERB_EntIsEnt, pB));
        ASSERT_TRUE(Trp(pB, pk_VERB_EntIsEnt, Obj("Gamma")));
        // The number hangs on the triple pUses and not on an object, which gives the report a
        // triple of a triple to show.
        ASSERT_TRUE(pUses && Trp(pUses, pk_VERB_TrpOccursNbr, Obj("3", pk_TYPE_Number)));
        pEditor = Show({pA, pFunction});
        pEditor->SetOptions(0, 0, 1, 0);
        pEditor->SetDepth(-1);
    }
    // Answers the page options dialog with OK, prints and returns the report as text. The dialog's
    // script must be set up before PrintView, which does not return until the dialog has closed.
    std::string Print(int fShowOptions)
    {
        ScriptedUi ui;
        ui.Dialog(kDlgModelEditorPageOptions, [fShowOptions](RyDialogDriver& d) {
            d.Check(kCtlShowOptions, fShowOptions);
            d.Press(1);
        });
        pEditor->PrintView();
        EXPECT_EQ(ui.Pending(), 0);
        // The layout option keeps the columns side by side. Errors are thrown away, so a tool that
        // is not installed shows up as empty text. The path stands in single quotes and must not
        // contain one.
        return TarnCommandOutput("pdftotext -layout '" + strPdf + "' - 2>/dev/null");
    }
    std::string strPdf;
    JnTripleEditor* pEditor = nullptr;
};

TEST_F(ModelEditorPrintTest, TheReportPadsEachDepthAndMarksContinuations)
{
    std::string strText = Print(0);
    ASSERT_FALSE(strText.empty()) << "pdftotext gave nothing";
    EXPECT_NE(strText.find("Source"), std::string::npos);
    EXPECT_NE(strText.find("Verb"), std::string::npos);
    EXPECT_NE(strText.find("Target"), std::string::npos);
    // Beta is the source at depth 1, below Alpha, and gets one step of padding, four dashes.
    EXPECT_NE(strText.find("----Beta"), std::string::npos) << strText;
    EXPECT_NE(strText.find("..."), std::string::npos) << strText;
    EXPECT_EQ(strText.find("Types "), std::string::npos);
    // The report's settings are written back.
    char szTabs[32];
    // The default here is empty, so the two tab positions can only come from what the report
    // wrote.
    EXPECT_STREQ(GetDefault("ModelEditor", "Tabs report", "", szTabs), "70, 110");
}

TEST_F(ModelEditorPrintTest, ShowOptionsPrintsTheSettingsBlockFirst)
{
    std::string strText = Print(1);
    const size_t iTypes = strText.find("Types");
    ASSERT_NE(iTypes, std::string::npos) << strText;
    // The settings block has to stand before the column headings of the list.
    EXPECT_LT(iTypes, strText.find("Source"));
    EXPECT_NE(strText.find("Entity"), std::string::npos);
    EXPECT_NE(strText.find("Normal"), std::string::npos);
}

TEST_F(ModelEditorPrintTest, ATabsReportThatHoldsNoTwoNumbersPrintsAsTheDefault)
{
    const std::string strDefault = Print(0);
    // Set after the first report, because printing writes the tab positions back and would replace
    // the "x".
    SetDefault("ModelEditor", "Tabs report", "x");
    EXPECT_EQ(Print(0), strDefault);
    // Only one row is padded, so the four dashes occur once; more would mean a wrong depth or a
    // second padding.
    EXPECT_EQ(Count(strDefault, "----"), 1u) << strDefault;
}

TEST_F(ModelEditorPrintTest, ACancelledPageOptionsDialogPrintsNothing)
{
    ScriptedUi ui;
    ui.Dialog(kDlgModelEditorPageOptions, [](RyDialogDriver& d) { d.Escape(); });
    pEditor->PrintView();
    EXPECT_EQ(ui.Pending(), 0);
    // No report was printed before in this test, so the file must not exist at all, not even
    // empty.
    EXPECT_FALSE(std::ifstream(strPdf).good());
}

using ModelEditorSampleTest = SampleTest;

TEST_F(ModelEditorSampleTest, TheEditorOpenOnTheSamplesEntities)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    ASSERT_NE(pApp->pkLocalMdl, nullptr);
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    // A fixed size keeps the picture saved below comparable from run to run.
    pFrame->ChangeSize(Dimension(1000, 640));
    MenuCommandEvt evt(kCmdModelEditor, 1);
    pFrame->MenuCommand(evt);
    auto* pEditor = dynamic_cast<JnTripleEditor*>(pFrame->rkGetChildWindows().back());
    ASSERT_NE(pEditor, nullptr);
    WINDOWPLACEMENT wp;
    pEditor->GetPlacement(wp);
    wp.showCmd = SW_SHOWMAXIMIZED;
    pEditor->SetPlacement(wp);
    // With two levels the heirs' rows lead on to the triples of the entity they come from.
    pEditor->SetDepth(2);
    EXPECT_EQ(pEditor->GetCaption().str(), "Model Editor - Entity: *");
    // Customer's own triples come under its heir Company Customer, which sorts first, and are
    // not repeated at the top.
    std::vector<std::string> sources;
    for (int i = 0; i < pEditor->iGetRowCount(); ++i)
        sources.push_back(pEditor->pkGetRow(i)->pTriple->pobjGetSource()->pszGetName());
    EXPECT_NE(std::find(sources.begin(), sources.end(), "Company Customer"), sources.end());
    EXPECT_NE(std::find(sources.begin(), sources.end(), "Customer"), sources.end());
    EXPECT_NE(std::find(sources.begin(), sources.end(), "Order Line"), sources.end());
    pEditor->SelectRow(1);
    // Lets the pending paint events run, so the picture shows the new rows and the selection.
    QApplication::processEvents();
    EXPECT_TRUE(pFrame->MainWindow()->grab().save(QString::fromStdString(TarnPictureDir() + "/model-editor.png")));
    pApp->ExitInstance();
}

namespace {
// The ids of the messages in the program's log, as the store keeps them ("GNL1078").
std::vector<std::string> LoggedIds(JnProgramApp& app)
{
    std::vector<std::string> ids;
    RyErrStore* pStore = app.pkErrStore;
    // Reads the store from its first message to the end marker. Each message belongs to the
    // caller, so its id is copied and the message deleted before the next is read.
    for (RyErrMessage* p = pStore->GetFirst(); p && p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
        ids.push_back(p->pszGetIdText());
        delete p;
    }
    pStore->EndIO();
    return ids;
}
} // namespace

// The sample as it ships, opened without a login: its user may type a triple and change a
// narrative, and both are in the model after a save and a new start.
TEST_F(ModelEditorSampleTest, TheShippedSampleTakesATypedTripleAndANarrativeThatOutliveARestart)
{
    // The line break is part of the test: the text must come back from the saved model with both
    // of its characters.
    const char szNarrative[] = "An order of a customer, with its lines.\r\nIt is delivered in one shipment.";
    ScriptedUi ui;
    {
        // The application lives inside this block, so it is gone before a second one opens the
        // same model.
        auto pApp = MakeApp({Model()});
        ASSERT_TRUE(pApp->InitInstance());
        JnLocalMdl* pMdl = pApp->pkLocalMdl;
        ASSERT_NE(pMdl, nullptr);
        // The model works as the user who made it.
        EXPECT_STREQ(pMdl->UserName(), "DEVELOPER");
        EXPECT_EQ(pApp->lCurrentUser, pMdl->rsurGetUserSur());
        EXPECT_TRUE(pMdl->CheckConfig(0));
        JnWinMDIBase* pFrame = pApp->pkMainFrame;
        pFrame->ChangeSize(Dimension(1000, 640));
        JnObj* pCustomer = pk_TYPE_Entity->FindObjectByObName("Customer", nullptr, nullptr, -1, 0);
        JnObj* pOrder = pk_TYPE_Entity->FindObjectByObName("Order", nullptr, nullptr, -1, 0);
        ASSERT_TRUE(pCustomer && pOrder);

        MenuCommandEvt evt(kCmdModelEditor, 1);
        pFrame->MenuCommand(evt);
        auto* pEditor = dynamic_cast<JnTripleEditor*>(pFrame->rkGetChildWindows().back());
        ASSERT_NE(pEditor, nullptr);
        pEditor->SetSourceObject(pCustomer);
        const int iAlias = pEditor->Aliases().iIndexOf(pk_VERB_EntHasFld->Alias());
        ASSERT_GE(iAlias, 0);
        RyChooseItem(pEditor->Aliases().Box().Handle(), iAlias);
        RyTypeText(pEditor->TargetEdit().Handle(), "Customer Phone");
        // The new field is made when the user says so.
        ui.Message("'Field: Customer Phone' does not exist", IDYES);
        pEditor->EnterTriple(0);
        JnTriple* pTyped = nullptr;
        // The target's name is compared as well as the verb, since the customer already may have
        // other fields.
        for (JnTriple* p = pCustomer->pkGetTriples(); p; p = p->pkNext())
            if (p->pkGetVerb() == pk_VERB_EntHasFld &&
                std::string(p->pobjGetTarget()->pszGetName()) == "Customer Phone")
                pTyped = p;
        ASSERT_NE(pTyped, nullptr);

        auto* pNarrative = dynamic_cast<JnNarrative*>(pApp->pkCallbacks->pkCreateNarrative(pOrder));
        ASSERT_NE(pNarrative, nullptr);
        // The narrative must open for editing, or the text typed next could not be kept.
        EXPECT_EQ(pNarrative->GetCaption().str().find("[Read Only]"), std::string::npos) << pNarrative->GetCaption();
        RyTypeText(pNarrative->Edit().Handle(), szNarrative);
        // Side by side: the entry line keeps the typed triple, and the list shows it.
        MenuCommandEvt tile(kCmdTileVertically, 1);
        pFrame->MenuCommand(tile);
        pEditor->SetDepth(1);
        QApplication::processEvents();
        EXPECT_TRUE(pFrame->MainWindow()->grab().save(QString::fromStdString(TarnPictureDir() + "/sample-edit.png")));

        // Closed, the narrative asks to be saved; File > Save writes the model.
        ui.Message("has been modified", IDYES);
        pNarrative->CloseWindow();
        MenuCommandEvt save(kCmdSave, 1);
        pFrame->MenuCommand(save);
        // Both questions must have been asked; one left over would mean that a step went through
        // without its confirmation.
        EXPECT_EQ(ui.Pending(), 0);
        // Other messages may be in the log; these two must not appear anywhere in the session.
        for (const std::string& strId : LoggedIds(*pApp)) {
            EXPECT_NE(strId, "GNL1078");
            EXPECT_NE(strId, "GNL1001");
        }
        pApp->ExitInstance();
    }
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    ASSERT_NE(pApp->pkLocalMdl, nullptr);
    // The objects of the first run went with its application, so they are looked up again by name
    // in the model just read from disk.
    JnObj* pCustomer = pk_TYPE_Entity->FindObjectByObName("Customer", nullptr, nullptr, -1, 0);
    JnObj* pOrder = pk_TYPE_Entity->FindObjectByObName("Order", nullptr, nullptr, -1, 0);
    ASSERT_TRUE(pCustomer && pOrder);
    bool fPhone = false;
    for (JnTriple* p = pCustomer->pkGetTriples(); p; p = p->pkNext())
        if (p->pkGetVerb() == pk_VERB_EntHasFld && p->fIsVisible(0, nullptr))
            fPhone = fPhone || std::string(p->pobjGetTarget()->pszGetName()) == "Customer Phone";
    EXPECT_TRUE(fPhone);
    // The buffer belongs to the caller and is an array, so the pointer type must release it as
    // one.
    std::unique_ptr<char[]> pText(pOrder->LoadToBuf(LP_NARRATIVE, 0));
    EXPECT_STREQ(pText.get(), szNarrative);
    pApp->ExitInstance();
}
