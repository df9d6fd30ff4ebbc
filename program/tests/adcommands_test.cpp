// The action diagram editor's commands in the workbench started in process on a copy of the
// sample: lines deleted with the line box's Del key come back with one Ctrl+Z, Comment Out/In
// turns a statement out and in again, and the view commands store what they set.
#include "program/tests/sample_fixture.h"

#include "program/tests/adeditor_walk.h"

#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/block/jnadblock.h"
#include "program/main/jnwinmdi.h"

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rymenu.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/ui/winbase.h"
#include "resources/ids/winbase-dialogs.h"
#include "testsupport/scriptedui.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace {
using namespace adwalk;

// The lines from iFirst to iLast selected, iFirst current.
void SelectLines(JnWinActionDiagram& editor, int iFirst, int iLast)
{
    ListBox* pList = editor.rkGetBox().pkList();
    pList->ChangeCurrentIndex(iFirst);
    for (int k = 0; k < pList->GetCount(); ++k) pList->SetSel(k, k >= iFirst && k <= iLast);
    editor.SetCurrentLine(editor.rkGetLines().pkGet(iFirst));
    editor.SetInsertMode(editor.rkGetLines().pkGet(iFirst));
}

// The index of the first opening line of a block of the kind; -1 for none.
int iLineOfKind(JnWinActionDiagram& editor, int eKind)
{
    JnADTextItemList& lines = editor.rkGetLines();
    for (int i = 0; i < lines.iGetLength(); ++i)
        if (lines.pkGet(i)->pkGetBlock()->eGetKind() == eKind && !lines.pkGet(i)->fIsClosing()) return i;
    return -1;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string str;
    for (const std::string& s : lines) str += s + "\n";
    return str;
}

// A key pressed in the line box.
void PressInBox(JnWinActionDiagram& editor, int iKey, Qt::KeyboardModifiers modifiers)
{
    QWidget* pList = editor.rkGetBox().pkList()->Handle();
    QKeyEvent press(QEvent::KeyPress, iKey, modifiers);
    QApplication::sendEvent(pList, &press);
    QKeyEvent release(QEvent::KeyRelease, iKey, modifiers);
    QApplication::sendEvent(pList, &release);
}
} // namespace

using ADCommandsTest = SampleTest;

TEST_F(ADCommandsTest, LinesDeletedWithDelComeBackWithOneUndo)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);
    const std::vector<std::string> before = Lines(editor);
    ASSERT_GT(before.size(), 5u);

    // Three one-line statements, wherever they are.
    std::vector<int> plain;
    for (int i = 1; i < editor.rkGetLines().iGetLength() && plain.size() < 3; ++i) {
        JnADTextItem* p = editor.rkGetLines().pkGet(i);
        if (!p->fIsClosing() && !p->pkGetBlock()->fIsCompound()) plain.push_back(i);
    }
    ASSERT_EQ(plain.size(), 3u) << "three one-line statements";
    ListBox* pList = editor.rkGetBox().pkList();
    pList->ChangeCurrentIndex(plain.front());
    for (int k = 0; k < pList->GetCount(); ++k)
        pList->SetSel(k, std::find(plain.begin(), plain.end(), k) != plain.end());
    editor.SetCurrentLine(editor.rkGetLines().pkGet(plain.front()));
    const std::string strAfter = before[static_cast<size_t>(plain.back()) + 1];
    PressInBox(editor, Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(Lines(editor).size(), before.size() - 3) << Joined(before) << "----\n" << Joined(Lines(editor));
    EXPECT_TRUE(editor.fHasBeenChanged());
    // The line after the last deleted one is selected.
    ASSERT_NE(editor.rkGetBox().pkCurrentLine(), nullptr);
    const std::vector<std::string> after = Lines(editor);
    EXPECT_EQ(after[static_cast<size_t>(pList->GetCurrentIndex())], strAfter);

    PressInBox(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Lines(editor), before);

    // The function line among the selected is never deleted.
    for (int k = 0; k < pList->GetCount(); ++k) pList->SetSel(k, k == 0 || k == plain.front());
    editor.fDeleteSelected();
    JnWinActionDiagram::Refresh(&editor, 0, 0);
    EXPECT_EQ(Lines(editor).size(), before.size() - 1);
    EXPECT_EQ(Lines(editor).front(), before.front());
    pApp->ExitInstance();
}

TEST_F(ADCommandsTest, CommentOutOrInChoosesByTheStatementAndTheViewCommandsStoreWhatTheySet)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);
    EXPECT_EQ(GetDefault(RyResText(kTxtActionDiagramSection), "Expand Level", 0), 4);

    const int iSet = iLineOfKind(editor, BLK_ASSIGNMENT);
    ASSERT_GE(iSet, 0);
    SelectLines(editor, iSet, iSet);
    JnADBlock* pSet = editor.pkGetCurrentBlock();
    ASSERT_FALSE(pSet->fIsRem());
    Command(editor, kCmdADCommentOutIn);
    EXPECT_TRUE(pSet->fIsRem());
    SelectLines(editor, iSet, iSet);
    ASSERT_EQ(editor.pkGetCurrentBlock(), pSet);
    Command(editor, kCmdADCommentOutIn);
    EXPECT_FALSE(pSet->fIsRem());
    EXPECT_TRUE(editor.fHasBeenChanged());

    // A diagram of its own shows its full logic only: the other views do nothing.
    const std::vector<std::string> lines = Lines(editor);
    for (int i = 0; i < 2; ++i) {
        Command(editor, kCmdADShowModifiable);
        EXPECT_EQ(editor.iGetViewMode(), 0);
        EXPECT_EQ(Lines(editor), lines);
    }
    pApp->ExitInstance();
}

// F2 only ends an in-line edit; a block is taken once with its children, and only the kinds
// that hold statements take them.
TEST_F(ADCommandsTest, F2EndsAnInLineEditAndTheClipboardCommandsFindWhatTheyTake)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);
    const std::vector<std::string> lines = Lines(editor);

    const int iSet = iLineOfKind(editor, BLK_ASSIGNMENT);
    ASSERT_GE(iSet, 0);
    SelectLines(editor, iSet, iSet);
    editor.PressedIns();
    ASSERT_TRUE(editor.fIsInLineEditing());
    Command(editor, kCmdADBlockErrors);
    EXPECT_FALSE(editor.fIsInLineEditing());
    EXPECT_EQ(Lines(editor), lines);

    EXPECT_FALSE(editor.fHasBeenChanged());

    // The sequence and its first child selected: the sequence is taken once.
    const int iSeq = iLineOfKind(editor, BLK_SEQUENCE);
    ASSERT_GE(iSeq, 0);
    SelectLines(editor, iSeq, iSeq + 1);
    std::vector<JnADTextItem*> selected = {editor.rkGetLines().pkGet(iSeq), editor.rkGetLines().pkGet(iSeq + 1)};
    editor.RemoveNestedLines(selected);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected.front()->pkGetBlock()->eGetKind(), BLK_SEQUENCE);

    const struct {
        int eKind;
        int fHolds;
    } kinds[] = {{BLK_SEQUENCE, 1},  {BLK_ASSIGNMENT, 0}, {BLK_COMMENT, 0},
                 {BLK_CONDITION, 1}, {BLK_SUBROUTINE, 1}, {BLK_FUNCTIONCALL, 1}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.eKind);
        const int i = iLineOfKind(editor, k.eKind);
        ASSERT_GE(i, 0);
        EXPECT_EQ(fCanHoldStatements(editor.rkGetLines().pkGet(i)->pkGetBlock()), k.fHolds);
    }
    pApp->ExitInstance();
}

// A press in the entry line: the right button opens the operators' menu there, the left one
// only places the caret.
TEST_F(ADCommandsTest, TheRightButtonInTheEntryLineOpensTheOperatorsMenu)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    auto* pArea = qobject_cast<QAbstractScrollArea*>(pEditor->rkGetEntryLine().Edit().Handle());
    ASSERT_NE(pArea, nullptr);
    EXPECT_EQ(pArea->contextMenuPolicy(), Qt::NoContextMenu);
    auto fnPress = [&](Qt::MouseButton button) {
        QWidget* pViewport = pArea->viewport();
        const QPointF local(4, 4);
        QMouseEvent press(QEvent::MouseButtonPress, local, pViewport->mapToGlobal(local), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(pViewport, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, pViewport->mapToGlobal(local), button, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(pViewport, &release);
    };
    {
        ScriptedUi ui;
        int nShown = 0;
        ui.PopupMenu(0, [&](Menu& menu) {
            ++nShown;
            EXPECT_FALSE(menu.GetItemText(kCmdADOpPlus).IsEmpty());
        });
        fnPress(Qt::RightButton);
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(nShown, 1);
    }
    {
        // No pop-up is expected: one would fail the script.
        ScriptedUi ui;
        fnPress(Qt::LeftButton);
        EXPECT_EQ(ui.Pending(), 0);
    }
    pApp->ExitInstance();
}

// The operator commands write their text over the entry line's selection, the caret after it.
TEST_F(ADCommandsTest, OperatorsReplaceTheEntryLinesSelection)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    auto* pText = qobject_cast<QTextEdit*>(editor.rkGetEntryLine().Edit().Handle());
    ASSERT_NE(pText, nullptr);
    const struct {
        const char* pszText;
        int iStart, iEnd;
        int iCommand;
        const char* pszAfter;
        int iCaret;
    } cases[] = {
        {"If Total == Rate", 9, 11, kCmdADOpAnd, "If Total  AND  Rate", 14},
        // IS NOT comes without blanks, IS with them.
        {"If Total Rate", 8, 8, kCmdADOpIsNot, "If TotalIS NOT Rate", 14},
        {"If Total Rate", 8, 8, kCmdADOpIs, "If Total IS  Rate", 12},
        {"Set Total", 9, 9, kCmdADOpComma, "Set Total , ", 12},
        {"Set Total", 4, 9, kCmdADOpAssign, "Set  = ", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszText);
        editor.SetEntryLineText(c.pszText);
        QTextCursor cursor = pText->textCursor();
        cursor.setPosition(c.iStart);
        cursor.setPosition(c.iEnd, QTextCursor::KeepAnchor);
        pText->setTextCursor(cursor);
        Command(editor, c.iCommand);
        EXPECT_STREQ(editor.GetEntryLineText().c_str(), c.pszAfter);
        EXPECT_EQ(pText->textCursor().position(), c.iCaret);
        EXPECT_FALSE(pText->textCursor().hasSelection());
    }
    EXPECT_STREQ(JnWinActionDiagram::OperatorText(1).c_str(), "<error>");
    pApp->ExitInstance();
}

// A new-block command puts an empty statement of its kind in after the selected one, a Case
// with one When; Ctrl+Z takes it out. Refused, a Sequence leaves the lines as they were while
// a Set rebuilds them.
TEST_F(ADCommandsTest, NewBlockCommandsPutAnEmptyStatementInAfterTheSelection)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);
    const std::vector<std::string> before = Lines(editor);
    const struct {
        int iCommand;
        int eKind;
        int eChild;
    } cases[] = {
        {kCmdADNewSet, BLK_ASSIGNMENT, 0},        {kCmdADNewWhile, BLK_WHILE, 0},
        {kCmdADNewSequence, BLK_SEQUENCE, 0},     {kCmdADNewComment, BLK_COMMENT, 0},
        {kCmdADNewCase, BLK_CASE, BLK_CONDITION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iCommand);
        const int iSet = iLineOfKind(editor, BLK_ASSIGNMENT);
        ASSERT_GE(iSet, 0);
        SelectLines(editor, iSet, iSet);
        JnADBlock* pAfter = editor.rkGetLines().pkGet(iSet)->pkGetBlock();
        Command(editor, c.iCommand);
        JnADTextItem* pLine = editor.rkGetBox().pkCurrentLine();
        ASSERT_NE(pLine, nullptr);
        JnADBlock* pNew = pLine->pkGetBlock();
        EXPECT_EQ(pNew->eGetKind(), c.eKind);
        EXPECT_EQ(pNew->pkGetPrev(), pAfter);
        JnADBlock* pChild = pNew->pkGetFirstLiveChild();
        EXPECT_EQ(pChild ? pChild->eGetKind() : 0, c.eChild);
        if (pChild) {
            EXPECT_EQ(pChild->pkGetNextSibling(), nullptr);
        }
        EXPECT_TRUE(editor.fHasBeenChanged());
        PressInBox(editor, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Lines(editor), before);
    }

    // Nowhere to go: the comment changed behind the lines shows only after a rebuild.
    const int iComment = iLineOfKind(editor, BLK_COMMENT);
    ASSERT_GE(iComment, 0);
    auto* pComment = static_cast<JnADComment*>(editor.rkGetLines().pkGet(iComment)->pkGetBlock());
    pComment->fSetComment("Changed behind the lines");
    editor.SetCurrentBlock(nullptr);
    EXPECT_EQ(editor.pkRunNewBlockCommand(kCmdADNewSequence), nullptr);
    EXPECT_EQ(Lines(editor), before);
    editor.SetCurrentBlock(nullptr);
    EXPECT_EQ(editor.pkRunNewBlockCommand(kCmdADNewSet), nullptr);
    EXPECT_NE(Lines(editor), before);
    pApp->ExitInstance();
}

// Find Text reads blank runs as one, finds a statement a collapsed subroutine hides and opens
// the way to it, wraps round to the first match, and beeps on an empty entry line.
TEST_F(ADCommandsTest, FindTextFindsAHiddenStatementAndWraps)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);
    // A statement inside the subroutine, by the text of its line.
    const int iSub = iLineOfKind(editor, BLK_SUBROUTINE);
    ASSERT_GE(iSub, 0);
    JnADBlock* pSub = editor.rkGetLines().pkGet(iSub)->pkGetBlock();
    JnADBlock* pTarget = pSub->pkGetFirstLiveChild();
    ASSERT_NE(pTarget, nullptr);
    JnADTextItem* pTargetLine = editor.pkFindLine(pTarget, 0);
    ASSERT_NE(pTargetLine, nullptr);
    char sz[512];
    std::string strText = pTargetLine->GetStatementPartText(sz, sizeof sz);
    while (!strText.empty() && strText.back() == ' ') strText.pop_back();
    const size_t iBlank = strText.find(' ');
    ASSERT_NE(iBlank, std::string::npos) << strText;
    strText.insert(iBlank, "   ");

    SelectLines(editor, iSub, iSub);
    Command(editor, kCmdCollapse);
    ASSERT_FALSE(pSub->fIsExpanded());
    ASSERT_GE(iSub, 1);
    SelectLines(editor, iSub - 1, iSub - 1);
    editor.SetEntryLineText(strText.c_str());
    Command(editor, kCmdADFindText);
    EXPECT_TRUE(pSub->fIsExpanded());
    ASSERT_NE(editor.rkGetBox().pkCurrentLine(), nullptr);
    EXPECT_EQ(editor.rkGetBox().pkCurrentLine()->pkGetBlock(), pTarget);

    // From the last line it wraps to the first match.
    JnADBlock* pFirst = editor.rkGetBox().pkCurrentLine()->pkGetBlock();
    SelectLines(editor, 0, 0);
    Command(editor, kCmdADFindText);
    pFirst = editor.rkGetBox().pkCurrentLine()->pkGetBlock();
    SelectLines(editor, editor.rkGetLines().iGetLength() - 1, editor.rkGetLines().iGetLength() - 1);
    Command(editor, kCmdADFindText);
    ASSERT_NE(editor.rkGetBox().pkCurrentLine(), nullptr);
    EXPECT_EQ(editor.rkGetBox().pkCurrentLine()->pkGetBlock(), pFirst);

    ScriptedUi ui;
    editor.SetEntryLineText("");
    Command(editor, kCmdADFindText);
    EXPECT_EQ(ui.iBeeps, 1);
    editor.SetEntryLineText("no line holds this text");
    Command(editor, kCmdADFindText);
    EXPECT_EQ(ui.iBeeps, 2);
    pApp->ExitInstance();
}
