// Typing statements into the action diagram editor's entry line in the workbench started in
// process on a copy of the sample: each statement pressed in with Enter lands at the
// selection, checks clean, is saved with the model and opens again the same; a statement
// that does not parse is reported and marked, and changes nothing; Undo takes an entry back.
#include "program/tests/sample_fixture.h"

#include "program/tests/adeditor_walk.h"

#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "program/main/browser/jnbrowserentry.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/jnwinmdi.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/winbase-dialogs.h"
#include "testsupport/scriptedui.h"
#include "repository/utils/jnapplication.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/stock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextEdit>
#include <QWidget>

#include <cstring>
#include <string>
#include <vector>

namespace {
using namespace adwalk;

// Selects the line alone, as a click does.
int iLineOf(JnWinActionDiagram& editor, const std::string& strText)
{
    // The depth and its blank are cut off first: "2 Sub Totals" is compared as "Sub Totals". The
    // first of several equal lines is returned, and -1 when none matches, so callers check the
    // result before they use it as an index.
    const std::vector<std::string> lines = Lines(editor);
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].substr(lines[i].find(' ') + 1) == strText) return static_cast<int>(i);
    return -1;
}

// Types the text into the entry line and presses Enter there.
void Type(JnWinActionDiagram& editor, const char* pszText)
{
    // The events go straight to the entry line's widget, so the window needs neither activation
    // nor focus.
    QWidget* pEdit = editor.rkGetEntryLine().Edit().Handle();
    RyTypeText(pEdit, pszText);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(pEdit, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(pEdit, &release);
}

std::string Bytes(JnObj* pFunction)
{
    // An empty string stands for no function, no stored diagram, or one that can't be opened or
    // read.
    JnLargeProperty* pProp = pFunction ? pFunction->pkFindLargeProperty(LP_ACTIONDIAGRAM, 1) : nullptr;
    JnFileDesc file;
    if (!pProp || pProp->iGetLength() <= 0 || !pProp->fOpen(file, IO_READ)) return {};
    std::string str(static_cast<size_t>(pProp->iGetLength()), '\0');
    if (!file.fRead(str.data(), pProp->iGetLength())) str.clear();
    file.Close();
    return str;
}

// The messages of the store since the last call for the same program: "E" for an error,
// the code without dashes ("ACT1860"), and the text.
std::vector<std::string> Messages(JnProgramApp& app)
{
    // Both values outlive the call. They say how much of which program's store has been handed
    // out, so another program object starts again from zero.
    static const JnProgramApp* s_pApp = nullptr;
    static size_t s_nSeen = 0;
    if (s_pApp != &app) {
        s_pApp = &app;
        s_nSeen = 0;
    }
    std::vector<std::string> texts;
    RyErrStore* pStore = app.pkErrStore;
    size_t n = 0;
    // The store is read from its start on every call. With three messages seen and five now
    // stored, the first three are passed over and the last two returned. Null entries are skipped
    // without being counted.
    for (RyErrMessage* p = pStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
        if (!p) continue;
        if (n++ >= s_nSeen)
            texts.push_back(std::string(p->uGetType() == RY_ERR_ERROR ? "E " : "- ") + p->pszGetIdText() + "|" +
                            p->pszGetText());
        // The message read belongs to this loop, also when it is an old one, and is freed once its
        // text is copied.
        delete p;
    }
    pStore->EndIO();
    s_nSeen = n;
    return texts;
}

// The errors among the messages.
std::vector<std::string> Errors(const std::vector<std::string>& texts)
{
    std::vector<std::string> errors;
    // Finding "E " at place 0 is a prefix test, so the same letters further on in a text don't
    // count.
    for (const std::string& s : texts)
        if (s.rfind("E ", 0) == 0) errors.push_back(s);
    return errors;
}

std::string Joined(const std::vector<std::string>& texts)
{
    // No texts give an empty string. Tests compare the joined errors with "" so that a failure
    // prints the messages themselves.
    std::string str;
    for (const std::string& s : texts) str += s + "\n";
    return str;
}

int fHasCode(const std::vector<std::string>& texts, const char* pszCode)
{
    // Errors and other messages are searched alike, in the code and in the text.
    for (const std::string& s : texts)
        if (s.find(pszCode) != std::string::npos) return 1;
    return 0;
}

void Settle(JnProgramApp& app)
{
    // Idle work is repeated with a rising count until the program reports no more, then the
    // waiting Qt events are handled, so a picture taken afterwards shows the finished window.
    for (int i = 0; app.OnIdle(i); ++i) {
    }
    QApplication::processEvents();
}

// The colour of the entry line's character at the place.
QColor CharColour(JnWinActionDiagram& editor, int iAt)
{
    auto* pText = qobject_cast<QTextEdit*>(editor.rkGetEntryLine().Edit().Handle());
    QTextCursor cursor(pText->document());
    // A cursor's character format is that of the character before it, hence the one added: for
    // place 20 the cursor stands at 21.
    cursor.setPosition(iAt + 1);
    return cursor.charFormat().foreground().color();
}
} // namespace

using ADEntryTest = SampleTest;

// Builds up one diagram statement by statement, each entry relying on the selection the one before
// left behind. The first program is saved and ended inside its own block, and a second one then
// opens the same model, so the last comparisons rest on what was stored and not on objects in
// memory.
TEST_F(ADEntryTest, StatementsTypedIntoTheEntryLineLandAtTheSelectionCheckAndAreSavedWithTheModel)
{
    std::vector<std::string> saved;
    std::string strBytes;
    {
        auto pApp = MakeApp({Model()});
        ASSERT_TRUE(pApp->InitInstance());
        JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
        ASSERT_NE(pEditor, nullptr);
        JnWinActionDiagram& editor = *pEditor;
        Command(editor, kCmdADDepthAll);
        // Drops the messages of starting and opening, so that the next call returns those of the
        // first entry alone.
        Messages(*pApp);

        // After the first statement of the function's sequence.
        const int iSeq = iLineOf(editor, "Seq");
        ASSERT_GE(iSeq, 0) << Joined(Lines(editor));
        SelectLine(editor, iSeq + 1);
        const std::string strAfter = Lines(editor)[static_cast<size_t>(iSeq + 1)];
        Type(editor, "Set Local<Order Number> = Local<Order Number>");
        EXPECT_EQ(Joined(Errors(Messages(*pApp))), "");
        int iSet = iLineOf(editor, "Set Local<Order Number> = Local<Order Number>");
        ASSERT_EQ(iSet, iSeq + 2) << Joined(Lines(editor));
        EXPECT_STREQ(editor.GetEntryLineText(), "") << "the entry line is emptied";
        EXPECT_EQ(editor.pkGetCurrentBlock()->eGetKind(), BLK_ASSIGNMENT) << "the selection moves past it";

        // An If: the next statement goes inside it.
        Type(editor, "If Local<Order Number> == Local<Order Number>");
        EXPECT_EQ(Joined(Errors(Messages(*pApp))), "");
        const int iIf = iLineOf(editor, "If Local<Order Number> == Local<Order Number>");
        ASSERT_EQ(iIf, iSet + 1) << Joined(Lines(editor));
        Type(editor, "Comment The order is its own");
        EXPECT_EQ(Joined(Errors(Messages(*pApp))), "");
        std::vector<std::string> lines = Lines(editor);
        // Makes sure the line inside the If and the one after it exist before they are indexed.
        ASSERT_GT(lines.size(), static_cast<size_t>(iIf + 2));
        const std::string strIfDepth = lines[static_cast<size_t>(iIf)].substr(0, 1);
        // A comment is listed by its text alone, without the word it was typed with.
        EXPECT_EQ(lines[static_cast<size_t>(iIf + 1)].substr(2), "The order is its own") << Joined(lines);
        // Compares the first digit of the two depths as characters, '2' + 1 being '3', which holds
        // while depths have a single digit.
        EXPECT_EQ(lines[static_cast<size_t>(iIf + 1)][0], strIfDepth[0] + 1) << "inside the If";

        // A call of another function, bound by the default mapping, recorded with the save.
        Type(editor, "Call Edit Customer");
        EXPECT_EQ(Joined(Errors(Messages(*pApp))), "");
        JnADBlock* pCall = editor.pkGetCurrentBlock();
        ASSERT_NE(pCall, nullptr);
        // The kind is asserted first because the cast in the next line doesn't check it.
        ASSERT_EQ(pCall->eGetKind(), BLK_FUNCTIONCALL);
        EXPECT_EQ(static_cast<JnADFunctionCall*>(pCall)->pobjGetBaseCalled(), pkFunction("Edit Customer"));
        EXPECT_TRUE(pCall->rfValid());

        // A subroutine at the end of the function.
        const int iEnd = static_cast<int>(Lines(editor).size()) - 1;
        SelectLine(editor, iEnd);
        Type(editor, "Sub Checks");
        EXPECT_EQ(Joined(Errors(Messages(*pApp))), "");
        lines = Lines(editor);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[lines.size() - 3], "2 Sub Checks") << Joined(lines);
        EXPECT_EQ(lines[lines.size() - 2], "2 /") << "the selection goes to its closing line";
        // A closing line stands for the same block as its opening line, so the current block is
        // the subroutine although its last line is selected.
        EXPECT_EQ(editor.pkGetCurrentBlock()->eGetKind(), BLK_SUBROUTINE);

        editor.ChangeSize(Dimension(560, 460));
        Settle(*pApp);
        EXPECT_TRUE(editor.Handle()->grab().save(QString::fromStdString(TarnPictureDir() + "/ad-entered.png")));

        // Taken before the save, so the reopened diagram is compared with what the user saw while
        // typing.
        saved = Lines(editor);
        ASSERT_NE(static_cast<JnWinMDI*>(pApp->pkMainFrame)->SaveLocalMDL(0, 0), 0);
        EXPECT_FALSE(editor.fHasBeenChanged());
        JnObj* pOrder = pkFunction("Edit Order");
        JnObj* pCustomer = pkFunction("Edit Customer");
        int nCalls = 0;
        // Walks the function's chain of triples for calls to this one target. At least one is
        // asked for, as the count can't tell the typed call from another to the same function.
        for (JnTriple* t = pOrder->pkGetTriples(); t; t = t->pkNext())
            if (t->pkGetVerb() == pk_VERB_FncCallsFnc && t->pobjGetTarget() == pCustomer) ++nCalls;
        EXPECT_GE(nCalls, 1);
        strBytes = Bytes(pOrder);
        pApp->ExitInstance();
    }
    // Starts on the same model the first program saved.
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    Command(*pEditor, kCmdADDepthAll);
    // Depth All was sent in both programs before the lines were read, so the two lists are taken
    // in the same state.
    EXPECT_EQ(Lines(*pEditor), saved);
    EXPECT_EQ(pEditor->fSave(), 1);
    EXPECT_EQ(Bytes(pkFunction("Edit Order")), strBytes) << "a second save writes the same bytes";
    pApp->ExitInstance();
}

// Every refused text is measured against the same two records taken at the start, the diagram's
// lines and its stored bytes. The one accepted entry is therefore undone before the test goes on.
TEST_F(ADEntryTest, AStatementThatDoesNotParseIsReportedMarkedAndChangesNothing)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);
    SelectLine(editor, 1);
    JnObj* pOrder = pkFunction("Edit Order");
    const std::string strBytes = Bytes(pOrder);
    const std::vector<std::string> lines = Lines(editor);
    Messages(*pApp);

    struct Case {
        const char* pszText;
        const char* pszCode;
    } cases[] = {
        {"Set Local<No Such Field> = 1", "ACT1860"},
        {"Set Local<Order Number> =", "ACT1861"},
    };
    for (const Case& c : cases) {
        Type(editor, c.pszText);
        // Kept in a variable because a second call would no longer return these messages.
        const std::vector<std::string> texts = Messages(*pApp);
        EXPECT_TRUE(fHasCode(texts, c.pszCode)) << c.pszText << "\n" << Joined(texts);
        // In the second pass the first text was still in the entry line, so this also shows that
        // typing replaced it.
        EXPECT_STREQ(editor.GetEntryLineText(), c.pszText) << "the text stays";
        EXPECT_EQ(Lines(editor), lines) << c.pszText;
        EXPECT_FALSE(editor.fHasBeenChanged()) << c.pszText;
    }
    // A field first becomes a Set by default; without the defaults it is no statement.
    const char* pszSection = RyResText(kTxtActionDiagramSection);
    // The default is switched off for one entry and back on below. The checks between don't end
    // the test when they fail, so the switch back is still reached.
    SetDefault(pszSection, "Use Defaults", 0);
    Type(editor, "Local<Order Number> = Local<Order Number>");
    EXPECT_TRUE(fHasCode(Messages(*pApp), "ACT1137"));
    EXPECT_EQ(Lines(editor), lines);
    SetDefault(pszSection, "Use Defaults", 1);
    Type(editor, "Local<Order Number> = Local<Order Number>");
    EXPECT_EQ(Joined(Errors(Messages(*pApp))), "");
    EXPECT_EQ(Lines(editor).size(), lines.size() + 1);
    EXPECT_GE(iLineOf(editor, "Set Local<Order Number> = Local<Order Number>"), 0) << Joined(Lines(editor));
    Command(editor, kCmdADUndo);
    // Asserted, since the comparisons further down use these lines again and would all fail with a
    // leftover statement.
    ASSERT_EQ(Lines(editor), lines);
    // The entry and its undo may have moved the selection, so the insert place is set again.
    SelectLine(editor, 1);

    // The faulty part is marked in the error colour, the rest is not.
    Type(editor, "Set Local<No Such Field> = 1");
    Messages(*pApp);
    const QColor error = Color(lGetConfigColor(ET_AD_ERROR)).ToQt();
    // Place 20 is the "e" of "Field", inside the unknown name; place 0 is the "S" of "Set",
    // outside it.
    EXPECT_EQ(CharColour(editor, 20), error);
    EXPECT_NE(CharColour(editor, 0), error);
    Settle(*pApp);
    EXPECT_TRUE(editor.Handle()->grab().save(QString::fromStdString(TarnPictureDir() + "/ad-entry-error.png")));

    // Bad input: messages or nothing, the diagram unchanged.
    for (const std::string& str :
         {std::string(32752, 'A'), std::string("\x80\xA0\xFF Set"), std::string("("), std::string("      ")}) {
        // Covers one very long word, bytes outside ASCII, a lone bracket and nothing but blanks.
        // The messages are read and dropped, as which of them appear is left open.
        Type(editor, str.c_str());
        Messages(*pApp);
        EXPECT_EQ(Lines(editor), lines) << str.size();
    }
    // Read again from the stored property, not from the window, so it covers the accepted and
    // undone Set as well.
    EXPECT_EQ(Bytes(pOrder), strBytes) << "nothing saved";
    pApp->ExitInstance();
}

// Undo is checked on an added statement and on a replaced one. The second case follows the two
// block objects themselves, because equal lines alone wouldn't show that the old block came back.
TEST_F(ADEntryTest, UndoTakesAnAddBackAndAChangeOfKindBringsTheOldStatementBack)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);
    SelectLine(editor, 1);
    const std::vector<std::string> lines = Lines(editor);
    Type(editor, "Set Local<Order Number> = Local<Order Number>");
    // Proves the entry was made; otherwise the undo below would be compared with lines that had
    // never changed.
    ASSERT_EQ(Lines(editor).size(), lines.size() + 1);
    Command(editor, kCmdADUndo);
    EXPECT_EQ(Lines(editor), lines);

    // A Change of a Set into an If, undone: the old Set with its local surrogate.
    const int iSet = iLineOf(editor, "Set Local<Customer Number> = Local<Customer Number>");
    ASSERT_GE(iSet, 0) << Joined(lines);
    SelectLine(editor, iSet);
    JnADBlock* pSet = editor.pkGetCurrentBlock();
    // Noted before the Change, to compare with the block's number after the undo.
    const LONG lSur = pSet->rsurLocalSur();
    // Calls the entry routine directly with a Change, where Enter in the entry line adds. A null
    // result means the statement was refused, and the messages then say why.
    JnADBlock* pIf = editor.pkEnterStatement(kCmdADChange, nullptr, "If <Customer Number> == <Customer Number>");
    ASSERT_NE(pIf, nullptr) << Joined(Messages(*pApp));
    EXPECT_EQ(pIf->eGetKind(), BLK_CONDITION);
    // Another kind of statement needs another block. The old one is marked deleted but stays in
    // memory, which is why its pointer can still be asked here and after the undo.
    EXPECT_TRUE(pSet->fIsDeleted());
    Command(editor, kCmdADUndo);
    EXPECT_FALSE(pSet->fIsDeleted());
    EXPECT_TRUE(pIf->fIsDeleted());
    EXPECT_EQ(pSet->rsurLocalSur(), lSur);
    // Lines reads the window's own line list, so the editor is refreshed before the comparison.
    JnWinActionDiagram::Refresh(&editor, 0, 0);
    EXPECT_EQ(Lines(editor), lines);
    pApp->ExitInstance();
}

// Follows one Set through both ways of editing: Escape brings its text to the entry line, Insert
// opens an editor on the line itself.
TEST_F(ADEntryTest, EscapeCopiesTheLineAndInsertEditsItInPlace)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);
    const int iSet = iLineOf(editor, "Set Local<Customer Number> = Local<Customer Number>");
    ASSERT_GE(iSet, 0);
    SelectLine(editor, iSet);
    // The entry line is still empty here, so Escape fills it from the current line; with text in
    // it, the same call empties it.
    editor.Cancelled();
    EXPECT_STREQ(editor.GetEntryLineText(), "Set Local<Customer Number> = Local<Customer Number>");
    editor.Cancelled();
    EXPECT_STREQ(editor.GetEntryLineText(), "") << "Escape again empties it";

    // Insert on a closing line does nothing.
    const int iLast = static_cast<int>(Lines(editor).size()) - 1;
    SelectLine(editor, iLast);
    editor.PressedIns();
    EXPECT_FALSE(editor.fIsInLineEditing());

    // An unchanged text marks nothing changed; Enter applies the in-line editor only.
    SelectLine(editor, iSet);
    editor.PressedIns();
    ASSERT_TRUE(editor.fIsInLineEditing());
    editor.OKed();
    EXPECT_FALSE(editor.fIsInLineEditing());
    // Holds for the whole test so far: neither the Escapes nor the refused Insert may have marked
    // the diagram as changed.
    EXPECT_FALSE(editor.fHasBeenChanged());
    const size_t nLines = Lines(editor).size();
    // Selected anew, so the second edit doesn't depend on where the first one left the selection.
    SelectLine(editor, iSet);
    editor.PressedIns();
    ASSERT_TRUE(editor.fIsInLineEditing());
    // Differs from the old statement in its fields but is a Set again, so the old text is replaced
    // and the number of lines stays.
    editor.pkGetInLineEditor()->SetText("Set <Order Number> = <Order Number>");
    editor.OKed();
    EXPECT_FALSE(editor.fIsInLineEditing());
    EXPECT_EQ(Lines(editor).size(), nLines) << "a Change, no Add";
    EXPECT_GE(iLineOf(editor, "Set <Order Number> = <Order Number>"), 0) << Joined(Lines(editor));
    EXPECT_TRUE(editor.fHasBeenChanged());
    pApp->ExitInstance();
}

TEST_F(ADEntryTest, EntryEdgeCases)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);
    const std::vector<std::string> lines = Lines(editor);
    Messages(*pApp);

    // Change on the function block's line does nothing.
    SelectLine(editor, 0);
    EXPECT_EQ(editor.pkEnterStatement(kCmdADChange, nullptr, "Comment Not here"), nullptr);
    EXPECT_EQ(Lines(editor), lines);

    // Doubled blanks are stored single.
    SelectLine(editor, 1);
    Type(editor, "Set   Local<Order Number>  =    Local<Order Number>");
    // The messages were last read before the refused Change above, so an error from that would
    // show up here too.
    EXPECT_EQ(Joined(Errors(Messages(*pApp))), "");
    EXPECT_GE(iLineOf(editor, "Set Local<Order Number> = Local<Order Number>"), 0) << Joined(Lines(editor));
    Command(editor, kCmdADUndo);
    EXPECT_EQ(Lines(editor), lines);

    pApp->ExitInstance();
}

// The subroutines the window keeps follow what the user does: an entered Sub is among them at
// once, undone it is not.
TEST_F(ADEntryTest, TheKeptSubroutinesFollowEntryAndUndo)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);
    // Counts the matches instead of stopping at the first, so a subroutine kept twice would fail
    // the test. Names are compared without regard to case.
    auto kept = [&](const char* pszName) {
        int n = 0;
        for (JnADBlock* p : editor.rkGetSubroutines())
            if (static_cast<JnADExitPoint*>(p)->rstrName().CompareNoCase(pszName) == 0) ++n;
        return n;
    };
    // The function may have subroutines of its own, so the totals are checked against this number
    // and not against fixed ones.
    const int nBefore = editor.rkGetSubroutines().iGetLength();
    SelectLine(editor, static_cast<int>(Lines(editor).size()) - 1);
    Type(editor, "Sub Kept Checks");
    EXPECT_EQ(kept("Kept Checks"), 1) << Joined(Lines(editor));
    EXPECT_EQ(editor.rkGetSubroutines().iGetLength(), nBefore + 1);
    Command(editor, kCmdADUndo);
    EXPECT_EQ(kept("Kept Checks"), 0);
    // The total is checked along with the name, so an undo that removed a different subroutine as
    // well would be noticed.
    EXPECT_EQ(editor.rkGetSubroutines().iGetLength(), nBefore);
    pApp->ExitInstance();
}

// A subroutine's or edit point's name is taken once: a second of the name is refused, a Change
// keeping its name is not, and a Go Sub names a subroutine.
TEST_F(ADEntryTest, ANewSubroutineOrEditPointNameMustBeFreeButAChangeMayKeepItsOwn)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);
    const std::vector<std::string> lines = Lines(editor);
    // The test needs this subroutine in the sample: it is the taken name, the block that is
    // changed and the target of the Go Sub.
    const int iSub = iLineOf(editor, "Sub Totals");
    ASSERT_GE(iSub, 0) << Joined(lines);
    Messages(*pApp);

    SelectLine(editor, 1);
    // Written in small letters on purpose: "totals" collides with "Totals" because case doesn't
    // make a name different.
    Type(editor, "Sub totals");
    EXPECT_TRUE(fHasCode(Messages(*pApp), "ACT1263"));
    EXPECT_EQ(Lines(editor), lines);
    EXPECT_FALSE(editor.fHasBeenChanged());

    SelectLine(editor, iSub);
    JnADBlock* pSub = editor.pkGetCurrentBlock();
    // A Change within the same kind returns the block it was given, unlike the Set turned into an
    // If. Its own name must not count as taken.
    EXPECT_EQ(editor.pkEnterStatement(kCmdADChange, nullptr, "Sub Totals"), pSub);
    EXPECT_EQ(Joined(Errors(Messages(*pApp))), "");
    EXPECT_EQ(Lines(editor), lines);

    SelectLine(editor, 1);
    Type(editor, "Go Sub Totals");
    EXPECT_EQ(Joined(Errors(Messages(*pApp))), "");
    // This statement stays in the diagram, so the first list of lines no longer serves for the
    // checks below.
    EXPECT_EQ(Lines(editor).size(), lines.size() + 1);

    // So with an edit point's name.
    SelectLine(editor, 1);
    Type(editor, "Edit Point Checks");
    EXPECT_EQ(Joined(Errors(Messages(*pApp))), "");
    const int iPoint = iLineOf(editor, "Edit Point Checks");
    ASSERT_GE(iPoint, 0) << Joined(Lines(editor));
    const std::vector<std::string> withPoint = Lines(editor);
    SelectLine(editor, iPoint);
    // Differs from the old name in case alone, so the edit point would collide with itself if it
    // were not left out of the search.
    EXPECT_NE(editor.pkEnterStatement(kCmdADChange, nullptr, "Edit Point CHECKS"), nullptr);
    // Asks just for the absence of the code for a taken name; other messages would not fail it.
    EXPECT_FALSE(fHasCode(Messages(*pApp), "ACT1172"));
    SelectLine(editor, 1);
    Type(editor, "Edit Point Checks");
    EXPECT_TRUE(fHasCode(Messages(*pApp), "ACT1172"));
    // Compares the number of lines and not their text, since the Change above may have altered the
    // letters of the name.
    EXPECT_EQ(Lines(editor).size(), withPoint.size());
    pApp->ExitInstance();
}
