// The diagram editor window on the test function's stored diagram: navigation through the
// zoom stack, the undo stack and its groups, the measuring of lines and the enabling of the
// insert commands by the selected line.
#include "actiondiagram/tests/adfixture.h"

#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/store/jnadsaverequest.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/adeditor.h"
#include "resources/ids/ui/actiondiagram.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
class EditorWinTest : public ADTreeTest {
protected:
    // The editor is released before the base fixture is torn down, since it was opened on
    // m_pFunction, which comes from there.
    void TearDown() override
    {
        m_pEditor.reset();
        ADTreeTest::TearDown();
    }

    // Each child draws a fresh local surrogate from the function before it joins its parent, so no
    // two blocks of the tree share one when the tree is stored.
    JnADBlock* Child(JnADBlock* pParent, int eKind)
    {
        JnADBlock* p = JnADBlock::pkNewBlock(eKind, 1, pParent, m_pFunction, nullptr, 0, m_pFunction);
        p->rsurLocalSur() = m_pFunction->surNextSurrogate();
        pParent->AddChild(p);
        return p;
    }
    JnADBlock* Comment(JnADBlock* pParent, const char* pszText)
    {
        JnADBlock* p = Child(pParent, BLK_COMMENT);
        static_cast<JnADComment*>(p)->fSetComment(pszText);
        return p;
    }
    // Saves the tree as the function's diagram and opens the editor on it.
    JnWinActionDiagram& Open(JnADBlock* pRoot)
    {
        JnADSaveRequest request;
        // Store runs only when fInit succeeded. A failure is reported without leaving the method,
        // so pRoot is deleted either way.
        EXPECT_TRUE(request.fInit(m_pFunction, pRoot, nullptr, nullptr) && request.Store());
        // From here on, pointers into the tree the test built are dead. A test that needs blocks
        // afterwards must fetch them from the editor.
        delete pRoot;
        m_pEditor = std::make_unique<JnWinActionDiagram>(m_pFunction, 0);
        return *m_pEditor;
    }
    // The caller owns the root until it passes it to Open, which deletes it.
    JnADBlock* NewRoot()
    {
        return JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, m_pFunction, nullptr, 0, m_pFunction);
    }
    // Selects the line with the index alone.
    static void Select(JnWinActionDiagram& editor, int iLine)
    {
        ListBox* pList = editor.rkGetBox().pkList();
        // Every other line is deselected explicitly, because a selection left from an earlier call
        // would otherwise be part of the next command.
        for (int i = 0; i < pList->GetCount(); ++i) pList->SetSel(i, i == iLine);
        pList->ChangeCurrentIndex(iLine);
        // The list box, the editor's current line and its insert mode are three separate states.
        // All are set from the same index, so a command sees one consistent selection.
        editor.SetCurrentLine(editor.rkGetLines().pkGet(iLine));
        editor.SetInsertMode(editor.rkGetLines().pkGet(iLine));
    }
    // A block can have an opening and a closing line, so the block alone does not identify a line.
    // Returns -1 when the block has no such line, which callers must check before using it as an
    // index.
    static int iLineOf(JnWinActionDiagram& editor, JnADBlock* pBlock, int fClosing = 0)
    {
        for (int i = 0; i < editor.rkGetLines().iGetLength(); ++i)
            if (editor.rkGetLines().pkGet(i)->pkGetBlock() == pBlock &&
                editor.rkGetLines().pkGet(i)->fIsClosing() == fClosing)
                return i;
        return -1;
    }

    std::unique_ptr<JnWinActionDiagram> m_pEditor;
};
} // namespace

TEST_F(EditorWinTest, NavigationThroughTheZoomStack)
{
    // Sequences nested 102 deep, each holding the next and a comment.
    JnADBlock* pRoot = NewRoot();
    JnADBlock* p = pRoot;
    for (int i = 0; i < 102; ++i) {
        JnADBlock* pNext = Child(p, BLK_SEQUENCE);
        Comment(p, ("level " + std::to_string(i)).c_str());
        p = pNext;
    }
    JnWinActionDiagram& editor = Open(pRoot);
    editor.SetDepth(3);
    // The lines are rebuilt after the depth is set, since the selection below works on line
    // indexes.
    JnWinActionDiagram::Refresh(&editor, 0, 1);

    // Descend on the top line says so and keeps the lines.
    Select(editor, 0);
    const int nLines = editor.rkGetLines().iGetLength();
    EXPECT_FALSE(editor.fDescend());
    EXPECT_STREQ(editor.pszGetStatusText(), RyResText(kTxtADSameBlock));
    EXPECT_EQ(editor.rkGetLines().iGetLength(), nLines);
    EXPECT_FALSE(editor.fAscend());
    EXPECT_STREQ(editor.pszGetStatusText(), RyResText(kTxtADAtTop));

    // 101 Descends keep 100 return points; the first Ascend goes back to where the 100th began.
    std::vector<JnADBlock*> tops{editor.pkGetTopBlock()};
    for (int i = 0; i < 101; ++i) {
        Select(editor, 1);
        ASSERT_TRUE(editor.fDescend()) << i;
        tops.push_back(editor.pkGetTopBlock());
    }
    // The two counts part company at the limit: the return points stop at 100 while the depth goes
    // on to 101.
    EXPECT_EQ(editor.iGetZoomCount(), 100);
    EXPECT_EQ(editor.iGetDescendDepth(), 101);
    EXPECT_TRUE(editor.fAscend());
    // The return points kept are tops[0] to tops[99]. The 101st descend began at tops[100] and
    // left none, so one Ascend goes from tops[101] straight to tops[99], with tops[100] as the
    // current block.
    EXPECT_EQ(editor.pkGetTopBlock(), tops[99]);
    EXPECT_EQ(editor.pkGetCurrentBlock(), tops[100]);
    editor.ToTop();
    EXPECT_EQ(editor.pkGetTopBlock(), editor.pkGetRootBlock());
    EXPECT_EQ(editor.iGetZoomCount(), 0);

    // A return point whose blocks the view hides is passed over.
    Select(editor, 1);
    ASSERT_TRUE(editor.fDescend());
    Select(editor, 1);
    ASSERT_TRUE(editor.fDescend());
    Select(editor, 1);
    ASSERT_TRUE(editor.fDescend());
    // Three descends left the pairs top 0 with current 1, top 1 with current 2, and top 2 with
    // current 3. Hiding block 3 rules out the last pair, so Ascend takes the one before it. The
    // pointers from the first walk still serve because the editor's tree was not reloaded.
    tops[3]->rfHidden() = 1;
    EXPECT_TRUE(editor.fAscend());
    EXPECT_EQ(editor.pkGetTopBlock(), tops[1]);
    EXPECT_EQ(editor.pkGetCurrentBlock(), tops[2]);
    tops[3]->rfHidden() = 0;
}

TEST_F(EditorWinTest, TheUndoStackKeeps99PlacesAndAGroupTakesOne)
{
    JnADBlock* pRoot = NewRoot();
    for (int i = 0; i < 150; ++i) Comment(pRoot, ("line " + std::to_string(i)).c_str());
    JnWinActionDiagram& editor = Open(pRoot);
    JnADBlock* pTop = editor.pkGetTopBlock();
    // The blocks are read from the editor's own tree, as Open has deleted the ones built above.
    std::vector<JnADBlock*> blocks(pTop->rkGetChildren().begin(), pTop->rkGetChildren().end());
    ASSERT_EQ(blocks.size(), 150u);

    Menu menu{ResID(kMenuADEditor)};
    Select(editor, 1);
    editor.ComputeEnabling(&menu);
    // With nothing to undo, the item carries no action name; after a change it reads "Undo Delete"
    // instead.
    EXPECT_EQ(menu.GetItemText(kCmdADUndo).str(), "&Undo\tCtrl+Z");
    EXPECT_FALSE(menu.isEnabled(kCmdADUndo));

    struct Case {
        const char* pszName;
        size_t nDeleted;
    };
    for (const Case& c : {Case{"a single line, no group", 1}, Case{"three lines at once", 3},
                          Case{"150 lines, more than a place holds", 150}}) {
        SCOPED_TRACE(c.pszName);
        std::vector<JnADBlock*> deleted(blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(c.nDeleted));
        // The blocks are marked first and the change is recorded afterwards. fUndo then has to
        // clear the marks, which the loop over fIsOk checks.
        for (JnADBlock* p : deleted) p->MarkDeleted();
        editor.RecordChange(deleted, JnADUndoEntry::DELETE);
        EXPECT_EQ(editor.iGetPlaces(), 1);
        // A group of more than one line needs an additional entry of its own: 1 line gives 1
        // entry, 3 give 4 and 150 give 151. The places stay at 1 in each case, so the limit of 99
        // does not cut a large group apart.
        EXPECT_EQ(editor.iGetCount(), static_cast<int>(c.nDeleted + (c.nDeleted > 1 ? 1 : 0)));
        editor.ComputeEnabling(&menu);
        EXPECT_EQ(menu.GetItemText(kCmdADUndo).str(), "&Undo Delete\tCtrl+Z");
        int iCalls = 0;
        EXPECT_TRUE(editor.fUndo(iCalls));
        for (JnADBlock* p : deleted) EXPECT_TRUE(p->fIsOk());
        EXPECT_EQ(editor.iGetCount(), 0);
    }

    // 120 changes leave the newest 99.
    for (int i = 0; i < 120; ++i) {
        // The selected line runs from 1 to 100 and then starts again, so it always falls on one of
        // the 150 comments.
        Select(editor, 1 + i % 100);
        editor.RecordEdit();
    }
    EXPECT_EQ(editor.iGetPlaces(), 99);
    EXPECT_EQ(editor.iGetCount(), 99);
    // A move: the cut group and the paste group under one entry.
    editor.RecordChange({blocks[0], blocks[1]}, JnADUndoEntry::CUT);
    editor.RecordChange({blocks[2], blocks[3]}, JnADUndoEntry::PASTE);
    // The entry for the move is pushed after the two groups and says 2, the number of places it
    // draws together into one.
    editor.Push(new JnADUndoEntry(nullptr, nullptr, JnADUndoEntry::MOVE, 2, &editor));
    // The stack was full at 99, so the cut and the paste each pushed out the oldest change,
    // leaving 97 single edits and two groups. The move turns those two places into one: 97 + 1 =
    // 98.
    EXPECT_EQ(editor.iGetPlaces(), 98);
    // The seven are the cut group with 2 lines and its own entry, the paste group with the same 3,
    // and the move itself.
    EXPECT_EQ(editor.iGetCount(), 97 + 7);
    // Undo of the move takes back both groups.
    int iCalls = 0;
    EXPECT_TRUE(editor.fUndo(iCalls));
    EXPECT_EQ(editor.iGetPlaces(), 97);
    // Refresh empties the stack.
    editor.Refresh();
    EXPECT_EQ(editor.iGetCount(), 0);
    // Taking from an empty stack gives null.
    EXPECT_EQ(editor.Pop(), nullptr);
}

TEST_F(EditorWinTest, LinesMeasureToTheirTextUpTo250PixelsAndAnEmptyLineIs16)
{
    JnWinActionDiagram& editor = Open(NewRoot());
    JnADBlock* pRoot = editor.pkGetTopBlock();
    std::string strLong;
    // Five characters 400 times make a text of 2000 characters, far too long for one line.
    for (int i = 0; i < 400; ++i) strLong += "word ";
    struct Case {
        const char* pszName;
        std::vector<std::string> parts;
        int iLeast, iMost;
    };
    for (const Case& c :
         {Case{"one short part", {"short"}, 4, 40}, Case{"two parts stay on one line", {"a", strLong}, 4, 40},
          Case{"one long part wraps, up to 250", {strLong}, kADMaxLineHeight, kADMaxLineHeight},
          Case{"no part", {}, kADEmptyLineHeight, kADEmptyLineHeight}}) {
        SCOPED_TRACE(c.pszName);
        JnADTextItem line(nullptr, pRoot, 1, 0);
        for (const std::string& str : c.parts) line.AddPart(pRoot->pkMakePart(AD_STYLE_STATEMENT, str.c_str()));
        const int iHeight = editor.iMeasureLine(&line, 400, nullptr);
        EXPECT_GE(iHeight, c.iLeast);
        EXPECT_LE(iHeight, c.iMost);
    }
}

TEST_F(EditorWinTest, TheInsertCommandsFollowTheKindThatWouldHoldTheStatement)
{
    JnADBlock* pRoot = NewRoot();
    JnADBlock* pCase = Child(pRoot, BLK_CASE);
    Child(pCase, BLK_CONDITION);
    JnADBlock* pSet = Child(pRoot, BLK_ASSIGNMENT);
    JnWinActionDiagram& editor = Open(pRoot);
    editor.SetDepth(3);
    JnWinActionDiagram::Refresh(&editor, 0, 1);
    // The pointers are fetched again because Open deleted the blocks they named. Head and tail
    // suffice, as the root has exactly two children, the case stored first and the set second.
    pCase = editor.pkGetTopBlock()->rkGetChildren().PeekHead();
    pSet = editor.pkGetTopBlock()->rkGetChildren().PeekTail();
    Menu menu{ResID(kMenuADEditor)};
    // The two items are added by the test so that there is text for ComputeEnabling to replace;
    // their final labels are checked at the end.
    menu.AppendItem(kCmdADNewIf, "&If");
    menu.AppendItem(kCmdADNewElse, "&Else");
    // Paste follows the clipboard, which earlier tests in this process may have filled.
    if (QClipboard* pClipboard = QGuiApplication::clipboard()) pClipboard->clear();

    struct Case {
        const char* pszName;
        JnADBlock* pBlock;
        int fClosing;
        std::vector<int> on;
        std::vector<int> off;
    };
    const std::vector<Case> cases = {
        {"a case's closing line",
         pCase,
         1,
         {kCmdADNewIf, kCmdADNewComment, kCmdADNewElse},
         {kCmdADNewSet, kCmdADNewWhile, kCmdADNewSequence, kCmdADNewCall, kCmdADNewInstruction, kCmdADNewEditPoint}},
        {"a set in the function block",
         pSet,
         0,
         {kCmdADNewSet, kCmdADNewSequence, kCmdADNewIf, kCmdADNewEditPoint, kCmdADNewSubroutine},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        const int iLine = iLineOf(editor, c.pBlock, c.fClosing);
        // A line that is not found would be -1, which must not reach Select as an index.
        ASSERT_GE(iLine, 0);
        Select(editor, iLine);
        editor.ComputeEnabling(&menu);
        for (int iId : c.on) EXPECT_TRUE(editor.fIsOn(iId)) << iId;
        for (int iId : c.off) EXPECT_FALSE(editor.fIsOn(iId)) << iId;
        EXPECT_FALSE(editor.fIsOn(kCmdADPaste)) << "nothing to paste";
    }
    // The loop ended on the set's line, so the case has to be selected again. Inside a case the
    // same two commands are offered as "When" and "Otherwise".
    Select(editor, iLineOf(editor, pCase, 1));
    editor.ComputeEnabling(&menu);
    EXPECT_EQ(menu.GetItemText(kCmdADNewIf).str(), "W&hen");
    EXPECT_EQ(menu.GetItemText(kCmdADNewElse).str(), "&Otherwise");
}

// Each insert command's hint is the system's own text; its tool tip follows the line feed.
TEST_F(EditorWinTest, EachInsertCommandsHintNamesTheStatementItAdds)
{
    // The hints are written out here instead of being read from the resource, so a text attached
    // to the wrong command is noticed.
    const struct {
        int iId;
        const char* pszHint;
    } cases[] = {
        {kCmdADNewSet, "Add new 'Set' (assignment)"},
        {kCmdADNewSequence, "Add new sequence"},
        {kCmdADNewWhile, "Add new 'While' loop"},
        {kCmdADNewComment, "Add new comment"},
        {kCmdADNewCase, "Add new 'Case' block"},
        {kCmdADNewIf, "Add new 'If' (condition)"},
        {kCmdADNewElse, "Add new 'Else/Otherwise' condition"},
        {kCmdADNewCall, "Add new function call"},
        {kCmdADNewInstruction, "Add new instruction"},
        {kCmdADNewEditPoint, "Add new Edit Point block"},
        {kCmdADNewEventHandler, "Add new Events Handler"},
        {kCmdADNewSubroutine, "Add new Subroutine"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszHint);
        const std::string str = RyResText(c.iId);
        // One resource string holds both texts: everything before the first line feed is compared
        // with the hint, and at least one character must follow it for the tool tip.
        const size_t iBreak = str.find('\n');
        ASSERT_NE(iBreak, std::string::npos) << str;
        EXPECT_EQ(str.substr(0, iBreak), c.pszHint);
        EXPECT_GT(str.size(), iBreak + 1) << "no tool tip";
    }
}
