// The Block Narrative command of the action diagram editor in the workbench started in process
// on a copy of the sample: the dialog shows the statement's narrative, a changed text is
// stored and undone in one step, an unchanged one (however long) is no change, and comments
// and inherited statements carry none.
#include "program/tests/sample_fixture.h"

#include "program/tests/adeditor_walk.h"

#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/block/jnadblock.h"

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rymenu.h"
#include "resources/ids/ui/actiondiagram.h"
#include "testsupport/scriptedui.h"

#include <string>
#include <vector>

namespace {
using namespace adwalk;

// Returns the index of the first opening line whose block has the kind, or -1. Closing lines are
// passed over, so the result is where a statement starts. The block is read before the closing
// flag, so each line up to the match must have one.
int iLineOfKind(JnWinActionDiagram& editor, int eKind)
{
    JnADTextItemList& lines = editor.rkGetLines();
    for (int i = 0; i < lines.iGetLength(); ++i)
        if (lines.pkGet(i)->pkGetBlock()->eGetKind() == eKind && !lines.pkGet(i)->fIsClosing()) return i;
    return -1;
}
} // namespace

using ADNarrativeTest = SampleTest;

// The parts build on each other: the table's last case leaves one edit, the undo takes exactly
// that edit back, and the long narrative is then set on the block found after the undo.
TEST_F(ADNarrativeTest, BlockNarrativeStoresARealChangeOnlyAndIsUndoneInOneStep)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    // Done before any line lookup, because iLineOfKind sees only the lines the editor currently
    // holds.
    Command(editor, kCmdADDepthAll);
    const int iSeq = iLineOfKind(editor, BLK_SEQUENCE);
    ASSERT_GE(iSeq, 0);
    JnADBlock* pSeq = editor.rkGetLines().pkGet(iSeq)->pkGetBlock();
    const std::string strOld = pSeq->pszGetNarrative();
    ASSERT_EQ(strOld, "Reads the order and its customer.");
    // Baselines for the cases that must change nothing. They are taken once, before the loop, so
    // the only changing case has to be the last: a case after it would meet a count of nUndo + 1
    // and fail.
    const int fChangedBefore = editor.fHasBeenChanged();
    const int nUndo = editor.iGetCount();

    struct Case {
        const char* pszName;
        const char* pszTyped; // null: untouched
        int iButton;
        int fChanges;
    } cases[] = {
        {"OK untouched", nullptr, IDOK, 0},
        {"the same text typed", "Reads the order and its customer.", IDOK, 0},
        {"another text cancelled", "Something else", IDCANCEL, 0},
        {"a change of case", "reads the order and its customer.", IDOK, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        SelectLine(editor, iLineOfKind(editor, BLK_SEQUENCE));
        const std::string strBefore = pSeq->pszGetNarrative();
        ScriptedUi ui;
        // Registered before the command is sent, because the step runs while the command has its
        // dialog open. It holds strBefore and c by reference, so both must live until the command
        // returns.
        ui.Dialog(kDlgADBlockNarrative, [&](RyDialogDriver& d) {
            EXPECT_EQ(std::string(d.Text(kCtlADBlockNarrative).c_str()), strBefore);
            if (c.pszTyped) d.Type(kCtlADBlockNarrative, c.pszTyped);
            d.Press(c.iButton);
        });
        Command(editor, kCmdADBlockNarrative);
        EXPECT_EQ(ui.Pending(), 0);
        // The changing case differs from the stored text only in its first letter, "R" against
        // "r", so a comparison that ignores case would lose the edit and fail here.
        if (c.fChanges) {
            EXPECT_STREQ(pSeq->pszGetNarrative(), c.pszTyped);
            EXPECT_TRUE(editor.fHasBeenChanged());
            EXPECT_EQ(editor.iGetCount(), nUndo + 1);
        } else {
            EXPECT_EQ(std::string(pSeq->pszGetNarrative()), strBefore);
            EXPECT_EQ(editor.fHasBeenChanged(), fChangedBefore);
            EXPECT_EQ(editor.iGetCount(), nUndo) << "the recorded edit is taken back";
        }
    }
    // The changed line is selected again; one Undo brings the old narrative back.
    ASSERT_NE(editor.rkGetBox().pkCurrentLine(), nullptr);
    // Compares block pointers, not text: the edit must keep the same block object in the line
    // list.
    EXPECT_EQ(editor.rkGetBox().pkCurrentLine()->pkGetBlock(), pSeq);
    Command(editor, kCmdADUndo);
    // Looked up again through the lines, so the check does not depend on pSeq still being the
    // diagram's block after the undo.
    JnADBlock* pAfterUndo = editor.rkGetLines().pkGet(iLineOfKind(editor, BLK_SEQUENCE))->pkGetBlock();
    EXPECT_EQ(std::string(pAfterUndo->pszGetNarrative()), strOld);

    // A narrative longer than the dialog lets anyone type, as an import may bring, survives OK.
    const std::string strLong(300, 'n');
    // Set directly on the block, bypassing the dialog. If the dialog cut the 300 characters short,
    // OK would see a different text and store the shorter one.
    pAfterUndo->SetNarrative(strLong.c_str());
    SelectLine(editor, iLineOfKind(editor, BLK_SEQUENCE));
    {
        ScriptedUi ui;
        ui.Dialog(kDlgADBlockNarrative, [&](RyDialogDriver& d) {
            EXPECT_EQ(std::string(d.Text(kCtlADBlockNarrative).c_str()), strLong);
            d.Press(IDOK);
        });
        // Counted after the direct set, so only what the dialog's OK adds could raise it.
        const int nBefore = editor.iGetCount();
        Command(editor, kCmdADBlockNarrative);
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(std::string(pAfterUndo->pszGetNarrative()), strLong);
        EXPECT_EQ(editor.iGetCount(), nBefore);
    }

    // A comment carries no narrative: the command is off and does nothing.
    const int iComment = iLineOfKind(editor, BLK_COMMENT);
    ASSERT_GE(iComment, 0);
    SelectLine(editor, iComment);
    {
        // No dialog is scripted, since the command is expected to open none.
        ScriptedUi ui;
        Command(editor, kCmdADBlockNarrative);
        EXPECT_EQ(ui.Pending(), 0);
    }
    pApp->ExitInstance();
}

TEST_F(ADNarrativeTest, AnInheritedStatementCarriesNoNarrative)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Company Customer");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);
    int iInherited = -1;
    for (int i = 1; i < editor.rkGetLines().iGetLength() && iInherited < 0; ++i) {
        JnADTextItem* p = editor.rkGetLines().pkGet(i);
        // Comments are left out because they carry no narrative even when not inherited; picking
        // one would not show that inheritance alone turns the command off.
        if (!p->fIsClosing() && p->pkGetBlock()->fIsInherited() && p->pkGetBlock()->eGetKind() != BLK_COMMENT)
            iInherited = i;
    }
    ASSERT_GE(iInherited, 0);
    SelectLine(editor, iInherited);
    const int nUndo = editor.iGetCount();
    ScriptedUi ui;
    Command(editor, kCmdADBlockNarrative);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(editor.iGetCount(), nUndo);
    EXPECT_FALSE(editor.fHasBeenChanged());
    pApp->ExitInstance();
}
