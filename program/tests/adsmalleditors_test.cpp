// The action diagram editor's small windows in the workbench started in process on a copy of
// the sample: Block Information on an inherited and a local statement; the comment editor of a
// Comment opened by Block Properties, with its drops of model objects and texts, its question
// on closing, its close after the diagram's editor went, and its function kept from deletion;
// a double-click on a line, which opens the properties or descends; and the same commands in a
// read-only window.
#include "program/tests/sample_fixture.h"

#include "program/tests/adeditor_walk.h"

#include "actiondiagram/actdiag/jnadcommentdlg.h"
#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/actdiag/jnwinblockinfo.h"
#include "actiondiagram/block/jnadblock.h"

#include "program/main/browser/jnbrowserentry.h"
#include "program/main/browser/rydependencybrowser.h"
#include "program/main/rydlltoappcallbacks.h"
#include "program/srcedit/jnwinmsgsrcdialog.h"
#include "program/srcedit/rysrceditdoc.h"
#include "program/srcedit/rysrceditview.h"

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rymenu.h"
#include "platform/rygui/ryqt.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/depbrowser.h"
#include "resources/ids/ui/largeprop.h"
#include "resources/ids/ui/srcedit.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/rygridcontrol.h"
#include "winbase/main/jnwinmdibase.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QString>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
using namespace adwalk;

// The first opening line whose block passes the test; -1 when none does.
template <class Test> int iLineWhere(JnWinActionDiagram& editor, Test test)
{
    // Closing lines are skipped because a block's closing line can carry the same block as its
    // opening line, and the tests want the line that is selected to act on the block. Lines
    // without a block are skipped too, so the test function is never given null.
    JnADTextItemList& lines = editor.rkGetLines();
    for (int i = 0; i < lines.iGetLength(); ++i)
        if (!lines.pkGet(i)->fIsClosing() && lines.pkGet(i)->pkGetBlock() && test(lines.pkGet(i)->pkGetBlock()))
            return i;
    return -1;
}

// Cuts blanks and zero bytes off the end. The fields of a grid record have a fixed length, and a
// string built from one keeps the zero bytes behind its text.
std::string Trim(std::string str)
{
    while (!str.empty() && (str.back() == ' ' || str.back() == '\0')) str.pop_back();
    return str;
}

// The dialog's rows by property; the order in a vector of the properties.
struct InfoRows {
    // Kept apart from the map, which sorts its keys and so loses the order in which the rows are
    // shown.
    std::vector<std::string> order;
    std::map<std::string, std::string> values;
};

// Works on the Block Information dialog alone: the cast to its class is not checked. It has to run
// inside the dialog's script, while the window and its grid exist.
InfoRows ReadInfo(RyDialogDriver& d)
{
    InfoRows rows;
    JnWinHgrid& grid = static_cast<JnWinBlockInfoDialog*>(d.Dialog())->Grid();
    for (int i = 0; i < grid.GetCount(); ++i) {
        // Cleared for each row, so that no bytes of a longer row before it remain behind a short
        // text.
        unsigned char record[kJnGridMaxRecord] = {};
        grid.GetRecord(record, i);
        // The property begins at byte 4 of the record and takes 33 bytes; the value follows at
        // byte 37 and takes up to 128, as far as byte 164.
        const char* p = reinterpret_cast<const char*>(record + 4);
        const std::string strProperty = Trim(std::string(p, 33));
        rows.order.push_back(strProperty);
        rows.values[strProperty] = Trim(std::string(p + 33, 128));
    }
    return rows;
}

// The block's text as the tests compare it, limited by the 512-byte buffer. The buffer starts as
// an empty string, so a block that writes nothing gives "".
std::string StatementText(JnADBlock* pBlock)
{
    char sz[512] = "";
    pBlock->pszGetStatementText(sz, sizeof sz);
    return sz;
}

// The command states are computed for the current selection first; without that, fIsOn would
// answer from an earlier computation. Callers therefore select the line before they ask.
int fFlag(JnWinActionDiagram& editor, int iId)
{
    editor.ComputeEnabling(nullptr);
    return editor.fIsOn(iId);
}

// A double-click on the line of the editor's list, as the user's mouse gives it.
void DoubleClick(JnWinActionDiagram& editor, int iLine)
{
    // The line is made current before the signal is sent, as the first press of a real
    // double-click would do.
    SelectLine(editor, iLine);
    auto* pList = qobject_cast<QListWidget*>(editor.rkGetBox().pkList()->Handle());
    ASSERT_NE(pList, nullptr);
    // The list's signal is emitted directly, with no mouse events. The same index serves for the
    // diagram's line and the list's row.
    emit pList->itemDoubleClicked(pList->item(iLine));
}

// Finds a comment by its whole text, so an edited comment is no longer found under its old one.
// The kind is tested before the cast, which is valid for comment blocks alone.
int iCommentLine(JnWinActionDiagram& editor, const char* pszText)
{
    return iLineWhere(editor, [&](JnADBlock* p) {
        return p->eGetKind() == BLK_COMMENT && std::string(static_cast<JnADComment*>(p)->pszGetComment()) == pszText;
    });
}

// The comment editor of the comment line, opened by Block Properties.
JnWinCommentDialog* pkOpenCommentEditor(JnWinActionDiagram& editor, int iLine)
{
    // Block Properties acts on the current line, so the selection comes first.
    SelectLine(editor, iLine);
    auto* pComment = static_cast<JnADComment*>(editor.rkGetLines().pkGet(iLine)->pkGetBlock());
    Command(editor, kCmdADBlockProperties);
    // Null when no window opened, and also when the comment's window is of another class: a
    // comment that shows an instruction's text opens a JnWinMsgSrcDialog instead.
    return dynamic_cast<JnWinCommentDialog*>(pComment->rpkCommentWindow());
}
} // namespace

using ADSmallEditorsTest = SampleTest;

// Takes one inherited and one local statement of the same diagram and compares the dialog's rows
// with the block itself. An inherited statement names the function it comes from as its source and
// is read-only; a local one names the open function.
TEST_F(ADSmallEditorsTest, BlockInformationShowsWhereAStatementComesFrom)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Company Customer");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);
    // The rows are compared as a whole vector, so a missing, added or moved row fails the test.
    const std::vector<std::string> kOrder = {
        "Source", "Text", "Creation Level", "Date Last Modified", "Modification Level", "(Read-Only)"};
    struct Case {
        const char* pszName;
        int fInherited;
        const char* pszReadOnly;
        const char* pszOwner; // the function whose statement it is
    } cases[] = {
        {"an inherited statement", 1, "Yes", "Edit Customer"},
        {"the function's own comment", 0, "No", "Edit Company Customer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The inherited case takes the first inherited block that is neither a function nor a
        // comment, the local case the first comment of the function itself. Function blocks are
        // left out in both.
        const int iLine = iLineWhere(editor, [&](JnADBlock* p) {
            return p->fIsInherited() == c.fInherited && p->eGetKind() != BLK_FUNCTION &&
                   (c.fInherited ? p->eGetKind() != BLK_COMMENT : p->eGetKind() == BLK_COMMENT);
        });
        ASSERT_GE(iLine, 0);
        SelectLine(editor, iLine);
        JnADBlock* pBlock = editor.rkGetLines().pkGet(iLine)->pkGetBlock();
        EXPECT_TRUE(fFlag(editor, kCmdADBlockInfo));
        InfoRows rows;
        ScriptedUi ui;
        // The rows are copied out while the dialog is open, because its grid can no longer be read
        // after Command returns.
        ui.Dialog(kDlgADBlockInfo, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Caption(), RyString("Block Information"));
            rows = ReadInfo(d);
            // One picture is enough, so it is taken for the inherited statement.
            if (c.fInherited) {
                QWidget* pWidget = d.Widget();
                pWidget->resize(620, 240);
                EXPECT_TRUE(pWidget->grab().save(QString::fromStdString(TarnPictureDir() + "/ad-block-info.png")));
            }
            d.Press(IDOK);
        });
        Command(editor, kCmdADBlockInfo);
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(rows.order, kOrder);
        EXPECT_EQ(rows.values["Source"], pkFunction(c.pszOwner)->pszGetFullName(nullptr));
        EXPECT_EQ(rows.values["Text"], StatementText(pBlock));
        EXPECT_NE(rows.values["Creation Level"], "");
        EXPECT_NE(rows.values["Creation Level"], "<Unknown>");
        EXPECT_EQ(rows.values["Modification Level"], rows.values["Creation Level"]) << "the sample has one level";
        EXPECT_NE(rows.values["Date Last Modified"], "");
        EXPECT_EQ(rows.values["(Read-Only)"], c.pszReadOnly);
        // The dialog only informs: the current block stays the same and the diagram is not marked
        // as changed.
        EXPECT_EQ(editor.pkGetCurrentBlock(), pBlock);
        EXPECT_FALSE(editor.fHasBeenChanged());
    }
    pApp->ExitInstance();
}

// Follows one comment from opening to storing. The text in the window and the text in the block
// stay separate until the window closes with Yes, and Cancel in between must leave both the window
// and the block as they were.
TEST_F(ADSmallEditorsTest, TheCommentEditorWritesTheCommentBackAsItCloses)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);
    // Compares the whole text, so the line can be found in this way as long as the comment is
    // unchanged.
    auto commentLine = [&]() {
        return iLineWhere(editor, [](JnADBlock* p) {
            return p->eGetKind() == BLK_COMMENT &&
                   std::string(static_cast<JnADComment*>(p)->pszGetComment()) == "The order's customer";
        });
    };
    int iLine = commentLine();
    ASSERT_GE(iLine, 0);
    SelectLine(editor, iLine);
    auto* pComment = static_cast<JnADComment*>(editor.rkGetLines().pkGet(iLine)->pkGetBlock());
    ASSERT_TRUE(fFlag(editor, kCmdADBlockProperties));
    // Edit Order has its panel: Edit Panel is enabled beside the comment's Block Properties.
    ASSERT_TRUE(fFlag(editor, kCmdADEditPanel));

    // Block Properties opens the comment's editor; again, it raises the same one.
    {
        ScriptedUi ui;
        Command(editor, kCmdADBlockProperties);
        EXPECT_EQ(ui.Pending(), 0);
    }
    auto* pWindow = dynamic_cast<JnWinCommentDialog*>(pComment->rpkCommentWindow());
    ASSERT_NE(pWindow, nullptr);
    const std::string strCaption = pWindow->GetCaption().c_str();
    const std::string kSuffix = " - Comment Editor";
    ASSERT_GT(strCaption.size(), kSuffix.size());
    // The end of the caption is compared; the length check before it makes sure that something
    // stands in front of the suffix and that the subtraction cannot go below zero.
    EXPECT_EQ(strCaption.substr(strCaption.size() - kSuffix.size()), kSuffix);
    EXPECT_EQ(std::string(pWindow->Edit().GetText().c_str()), "The order's customer");
    EXPECT_TRUE(pWindow->Edit().isEnabled());
    // Opening the first window may have moved the activation away from the diagram, so the line is
    // selected again before the command is repeated.
    SelectLine(editor, iLine);
    Command(editor, kCmdADBlockProperties);
    EXPECT_EQ(pComment->rpkCommentWindow(), pWindow);

    // Two model objects dropped at the end insert two references.
    pWindow->Edit().SetSelection(pWindow->Edit().GetTextLen(), pWindow->Edit().GetTextLen());
    pFrame->AddDragObject(1, pkFunction("Edit Product"));
    pFrame->AddDragObject(1, pkFunction("Edit Customer"));
    EXPECT_EQ(pWindow->fDrop(POINT{5, 5}), 1);
    // The drag objects belong to the frame and not to the drop, so they are cleared here;
    // otherwise they would still be in the list at a later drop.
    pFrame->rkGetDragObjects().FlushData();
    // Each object is written as "@<full name>@". Two in a row follow each other without a
    // separator, which gives the "@@" in the middle.
    const std::string strNew =
        "The order's customer@<Product.Product Details.Edit Product>@@<Customer.Customer Details.Edit Customer>@";
    EXPECT_EQ(std::string(pWindow->Edit().GetText().c_str()), strNew);
    pWindow->Handle()->resize(520, 200);
    EXPECT_TRUE(pWindow->Handle()->grab().save(QString::fromStdString(TarnPictureDir() + "/ad-comment-editor.png")));
    EXPECT_STREQ(pComment->pszGetComment(), "The order's customer") << "nothing is written before closing";

    // Cancel at "Save Changes?" keeps the window open and the comment as it was.
    {
        // CloseWindow returns false when the question is cancelled, and the comment keeps its
        // pointer to the window.
        ScriptedUi ui;
        ui.Message("Save Changes?", IDCANCEL);
        EXPECT_FALSE(pWindow->CloseWindow());
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_FALSE(pWindow->fIsClosed());
    EXPECT_EQ(pComment->rpkCommentWindow(), pWindow);
    EXPECT_STREQ(pComment->pszGetComment(), "The order's customer");
    EXPECT_FALSE(editor.fHasBeenChanged());

    // Yes stores the text, marks the diagram changed and shows it in the lines.
    {
        // On Yes the window writes its text to the comment and reports itself closed.
        ScriptedUi ui;
        ui.Message("Save Changes?", IDYES);
        EXPECT_TRUE(pWindow->CloseWindow());
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_TRUE(editor.fHasBeenChanged());
    // The line is looked up again by the new text instead of through the old index and pointer,
    // because the change is shown in the diagram's list of lines.
    iLine = iLineWhere(editor, [&](JnADBlock* p) {
        return p->eGetKind() == BLK_COMMENT && std::string(static_cast<JnADComment*>(p)->pszGetComment()) == strNew;
    });
    EXPECT_GE(iLine, 0);
    if (iLine >= 0) {
        auto* pStored = static_cast<JnADComment*>(editor.rkGetLines().pkGet(iLine)->pkGetBlock());
        // A stored comment has let go of its window, so the next Block Properties opens a new one.
        EXPECT_EQ(pStored->rpkCommentWindow(), nullptr);
    }
    pApp->ExitInstance();
}

// The comment window points to the editor and to the comment block, and both can go before it
// does. Closing the editor has to clear the two pointers, and with them cleared the window closes
// without asking or writing.
TEST_F(ADSmallEditorsTest, ACommentWindowWhoseEditorClosedClosesWithoutWriting)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    Command(*pEditor, kCmdADDepthAll);
    const int iLine = iLineWhere(*pEditor, [](JnADBlock* p) { return p->eGetKind() == BLK_COMMENT; });
    ASSERT_GE(iLine, 0);
    SelectLine(*pEditor, iLine);
    auto* pComment = static_cast<JnADComment*>(pEditor->rkGetLines().pkGet(iLine)->pkGetBlock());
    Command(*pEditor, kCmdADBlockProperties);
    auto* pWindow = dynamic_cast<JnWinCommentDialog*>(pComment->rpkCommentWindow());
    ASSERT_NE(pWindow, nullptr);
    // The text must differ from the stored one; with an unchanged text no question would be due,
    // and its absence would prove nothing.
    pWindow->Edit().SetText("Changed while the diagram's editor closes");
    ScriptedUi ui;
    EXPECT_TRUE(pEditor->CloseWindow());
    // Lets the frame finish off the closed editor before the comment window's pointers are
    // checked.
    pFrame->CleanUpWindows();
    // No question and no write: the editor and its comment are gone.
    EXPECT_EQ(pWindow->pkGetEditor(), nullptr);
    EXPECT_EQ(pWindow->pkGetComment(), nullptr);
    EXPECT_TRUE(pWindow->CloseWindow());
    EXPECT_EQ(ui.Pending(), 0);
    // An empty log shows that no message or dialog came up at either close.
    EXPECT_TRUE(ui.log.empty());
    pFrame->CleanUpWindows();
    pApp->ExitInstance();
}

TEST_F(ADSmallEditorsTest, ShiftCtrlLeftButtonOpensTheBlockPropertiesOfTheLinePressed)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);
    const int iLine = iLineWhere(editor, [](JnADBlock* p) { return p->eGetKind() == BLK_COMMENT; });
    ASSERT_GE(iLine, 0);
    // Another line is made current first, so the comment can open only because it was the line
    // pressed.
    SelectLine(editor, 0);
    auto* pComment = static_cast<JnADComment*>(editor.rkGetLines().pkGet(iLine)->pkGetBlock());
    // The press goes to the middle of the comment line's rectangle, taken from the box itself and
    // so independent of font and line height.
    const RECT rc = editor.rkGetBox().oGetSelRect(iLine);
    const Point at((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    // The case that opens the window comes last on purpose. The window stays open after it, so a
    // case that expects none would fail if it followed.
    struct Case {
        const char* pszName;
        UINT uKeys;
        int fOpens;
    } cases[] = {
        {"a plain press", MK_LBUTTON, 0},
        {"Ctrl alone", MK_LBUTTON | MK_CONTROL, 0},
        {"Shift and Ctrl", MK_LBUTTON | MK_CONTROL | MK_SHIFT, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        ScriptedUi ui;
        MouseEvt press(WM_LBUTTONDOWN, at, at, c.uKeys);
        // The press is handed to the box directly, with the key state in the event's flags and not
        // read from the keyboard.
        editor.rkGetBox().Dispatch(press);
        EXPECT_EQ(pComment->rpkCommentWindow() != nullptr, c.fOpens != 0);
        EXPECT_EQ(ui.Pending(), 0);
    }
    if (auto* pWindow = dynamic_cast<JnWinCommentDialog*>(pComment->rpkCommentWindow())) {
        EXPECT_EQ(std::string(pWindow->Edit().GetText().c_str()), pComment->pszGetComment());
        EXPECT_TRUE(pWindow->CloseWindow()) << "an unchanged comment closes without a question";
    }
    pApp->ExitInstance();
}

// A double-click has three outcomes, tried in turn: a block with properties opens them, a compound
// block without them becomes the top of the diagram, and the top block's own line leads back up.
TEST_F(ADSmallEditorsTest, ADoubleClickOnALineOpensItsPropertiesOrDescendsAndOnTheTopLineAscends)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);
    // Kept as the block to compare with: the top block tells whether the diagram has descended.
    JnADBlock* pRoot = editor.pkGetTopBlock();
    ASSERT_NE(pRoot, nullptr);

    // A comment has properties: its editor opens, and the diagram stays where it was.
    {
        const int iLine = iCommentLine(editor, "The order's customer");
        ASSERT_GE(iLine, 0);
        auto* pComment = static_cast<JnADComment*>(editor.rkGetLines().pkGet(iLine)->pkGetBlock());
        ScriptedUi ui;
        DoubleClick(editor, iLine);
        EXPECT_EQ(ui.Pending(), 0);
        auto* pWindow = dynamic_cast<JnWinCommentDialog*>(pComment->rpkCommentWindow());
        ASSERT_NE(pWindow, nullptr);
        EXPECT_EQ(editor.pkGetTopBlock(), pRoot);
        // The text was not touched, so the window closes with no question scripted.
        EXPECT_TRUE(pWindow->CloseWindow());
    }
    // A compound statement with nothing to open descends into it.
    const int iCompound = iLineWhere(editor, [&](JnADBlock* p) {
        return p != pRoot && p->eGetKind() != BLK_FUNCTION && p->fCanCollapse() && !editor.fHasBlockProperties(p);
    });
    ASSERT_GE(iCompound, 0);
    // The block is kept, not just its line number: after the descent the lines start at this
    // block, and it is found at index 0.
    JnADBlock* pCompound = editor.rkGetLines().pkGet(iCompound)->pkGetBlock();
    {
        ScriptedUi ui;
        DoubleClick(editor, iCompound);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(editor.pkGetTopBlock(), pCompound);
    // The top block's opening line goes back up, to the line descended from.
    ASSERT_EQ(editor.rkGetLines().pkGet(0)->pkGetBlock(), pCompound);
    DoubleClick(editor, 0);
    EXPECT_EQ(editor.pkGetTopBlock(), pRoot);
    // Going up makes the compound's line current again, so the user's place in the outer diagram
    // is kept.
    JnADTextItem* pCurrent = editor.rkGetBox().pkCurrentLine();
    ASSERT_NE(pCurrent, nullptr);
    EXPECT_EQ(pCurrent->pkGetBlock(), pCompound);
    EXPECT_FALSE(editor.fHasBeenChanged());
    pApp->ExitInstance();
}

// Dropped texts are joined without a separator, and one at sign goes before and one after the
// whole: "Order" and "Total" give "@OrderTotal@".
TEST_F(ADSmallEditorsTest, TheCommentEditorTakesDroppedTextsJoinedBetweenAtSigns)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    Command(*pEditor, kCmdADDepthAll);
    const int iLine = iCommentLine(*pEditor, "The order's customer");
    ASSERT_GE(iLine, 0);
    JnWinCommentDialog* pWindow = pkOpenCommentEditor(*pEditor, iLine);
    ASSERT_NE(pWindow, nullptr);
    // With its two at signs this makes 302 characters, well above the limit of 255. The cut
    // applies to the finished string, so "@" and 254 letters remain and the closing at sign is
    // lost.
    const std::string strLong(300, 'x');
    struct Case {
        const char* pszName;
        std::vector<const char*> texts;
        int fTaken;
        std::string strInserted;
    } cases[] = {
        {"two texts, joined once", {"Order", "Total"}, 1, "@OrderTotal@"},
        {"a long text, cut to 255 characters", {strLong.c_str()}, 1, "@" + std::string(254, 'x')},
        {"a text that is empty", {""}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        pWindow->Edit().SetText("Note");
        // The caret stands behind the four letters of "Note", so the inserted text is expected
        // right after them.
        pWindow->Edit().SetSelection(4, 4);
        // With 3 as the first argument the pointer is a character string passed as a JnObj, while
        // 1 goes with a real model object. The strings are literals or strLong, which outlives the
        // loop, so the pointers hold until FlushData.
        for (const char* psz : c.texts) pFrame->AddDragObject(3, reinterpret_cast<JnObj*>(const_cast<char*>(psz)));
        // An empty text passes this check and is refused in the drop itself, which returns 0 and
        // leaves the text alone.
        EXPECT_TRUE(pWindow->fCanDrop(POINT{5, 5}));
        EXPECT_EQ(pWindow->fDrop(POINT{5, 5}), c.fTaken);
        pFrame->rkGetDragObjects().FlushData();
        EXPECT_EQ(std::string(pWindow->Edit().GetText().c_str()), "Note" + c.strInserted);
    }
    // Back to the stored text, so that the window sees no change and closes without a question.
    pWindow->Edit().SetText("The order's customer");
    EXPECT_TRUE(pWindow->CloseWindow());
    pApp->ExitInstance();
}

// An open comment window keeps its function in use. The deletion is asked for and confirmed in the
// dependency browser, and afterwards the function, the window and the unsaved text must all still
// be there.
TEST_F(ADSmallEditorsTest, TheFunctionOfAnOpenCommentWindowIsInUseAndIsNotDeleted)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    Command(*pEditor, kCmdADDepthAll);
    const int iLine = iCommentLine(*pEditor, "The order's customer");
    ASSERT_GE(iLine, 0);
    JnWinCommentDialog* pWindow = pkOpenCommentEditor(*pEditor, iLine);
    ASSERT_NE(pWindow, nullptr);
    JnADComment* pComment = pWindow->pkGetComment();
    ASSERT_NE(pComment, nullptr);
    // An unsaved change, so that the close at the end can show that the window still works on a
    // live comment.
    pWindow->Edit().SetText("Changed while the function is deleted");

    // The user deletes "Edit Order" from its dependency browser and says yes to the question:
    // the function is open, so nothing goes and no list of what would go is shown.
    JnObj* pFunction = pkFunction("Edit Order");
    ASSERT_NE(pFunction, nullptr);
    // The dependency browser starts from a list of objects; here the function is the one root.
    JnContainer<JnObj> roots;
    roots.AddToTail(pFunction);
    // Takes the way the repository code takes to the program's windows, through the registered
    // callbacks. The cast is checked because the callbacks are reached through a pointer that does
    // not show this class.
    auto* pCallbacks = dynamic_cast<RyDllToAppCallbacks*>(pkRepoCallbacks());
    ASSERT_NE(pCallbacks, nullptr);
    RyDependencyBrowser* pBrowser = pCallbacks->pkCreateDependencyBrowser(&roots);
    ASSERT_NE(pBrowser, nullptr);
    JnBoxEntry* pRoot = nullptr;
    // The entry's name may have text in front of the function's name, so its last 10 characters,
    // the length of "Edit Order", are compared. The first match is kept.
    for (JnBoxEntry* p : pBrowser->rkGetBox().rkGetTree()) {
        const std::string str = p->pszGetName();
        if (!pRoot && str.size() >= 10 && str.compare(str.size() - 10, 10, "Edit Order") == 0) pRoot = p;
    }
    ASSERT_NE(pRoot, nullptr);
    // The command works on the selected entry, so the selection and its flags are set before the
    // menu events are sent.
    pBrowser->rkGetBox().SetCurrentSelected(pRoot);
    pBrowser->SetFlags(pRoot);
    {
        ScriptedUi ui;
        // One question is scripted and answered with OK. No answer is provided for a list of what
        // would be deleted, as none is expected.
        ui.Dialog(kDlgRippleDelete, [](RyDialogDriver& d) { d.Press(IDOK); });
        // The menu's opening is sent before its command, in the order in which a user's choice
        // from the menu arrives.
        MenuInitEvt init(nullptr);
        pBrowser->Dispatch(init);
        MenuCommandEvt evt(kCmdBrowserDelete, 0);
        pBrowser->Dispatch(evt);
        EXPECT_EQ(ui.Pending(), 0);
    }
    pBrowser->ClosePalette();
    // Still stored after the confirmed deletion, so the deletion was refused as a whole.
    EXPECT_TRUE(pFunction->fIsStored());
    EXPECT_EQ(pComment->rpkCommentWindow(), pWindow);
    EXPECT_FALSE(pWindow->fIsClosed());

    // The window still asks on closing; No leaves the comment as it was.
    {
        ScriptedUi ui;
        ui.Message("Save Changes?", IDNO);
        EXPECT_TRUE(pWindow->CloseWindow());
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_FALSE(pEditor->fHasBeenChanged());
    const int iAfter = iCommentLine(*pEditor, "The order's customer");
    EXPECT_GE(iAfter, 0);
    pApp->ExitInstance();
}

// Read-only means that the command still works but its window takes no input: the text is shown in
// a disabled edit, a drop is refused, and closing asks nothing.
TEST_F(ADSmallEditorsTest, InAReadOnlyWindowBlockInformationShowsAndTheCommentEditorOnlyReads)
{
    // A model whose "Edit Order" belongs to another user, who alone may change it.
    {
        // The first run changes the function's owner and saves the model; the second run loads it.
        // The block ends the first run completely, so the two programs do not exist side by side.
        auto pApp = MakeApp({Model()});
        ASSERT_TRUE(pApp->InitInstance());
        JnObj* pFunction = pkFunction("Edit Order");
        ASSERT_NE(pFunction, nullptr);
        // One more than the current user's number, so the owner is certainly someone else.
        pFunction->rsurGetUserSur() = pApp->pkLocalMdl->rsurGetUserSur() + 1;
        pFunction->SetPermission(1, 0, 0);
        // Marks the object as changed so that the save that follows includes it.
        pFunction->SetModified();
        ASSERT_TRUE(pApp->pkLocalMdl->fSave(0, 0));
        pApp->ExitInstance();
    }
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    // Everything below depends on this; in a window that can be edited the checks would test the
    // wrong thing.
    ASSERT_TRUE(editor.fIsReadOnly());
    Command(editor, kCmdADDepthAll);
    const int iLine = iCommentLine(editor, "The order's customer");
    ASSERT_GE(iLine, 0);
    SelectLine(editor, iLine);
    auto* pComment = static_cast<JnADComment*>(editor.rkGetLines().pkGet(iLine)->pkGetBlock());

    // Block Information reads as in any window.
    ASSERT_TRUE(fFlag(editor, kCmdADBlockInfo));
    {
        InfoRows rows;
        ScriptedUi ui;
        ui.Dialog(kDlgADBlockInfo, [&](RyDialogDriver& d) {
            rows = ReadInfo(d);
            d.Press(IDOK);
        });
        Command(editor, kCmdADBlockInfo);
        EXPECT_EQ(ui.Pending(), 0);
        // The dialog's text is compared with the block, so the check does not depend on how a
        // comment is worded as a statement.
        EXPECT_EQ(rows.values["Text"], StatementText(pComment));
        EXPECT_EQ(rows.values["Source"], pkFunction("Edit Order")->pszGetFullName(nullptr));
    }

    // Block Properties shows the comment in an editor that takes nothing.
    ASSERT_TRUE(fFlag(editor, kCmdADBlockProperties));
    JnWinCommentDialog* pWindow = nullptr;
    {
        ScriptedUi ui;
        pWindow = pkOpenCommentEditor(editor, iLine);
        EXPECT_EQ(ui.Pending(), 0);
    }
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(std::string(pWindow->Edit().GetText().c_str()), "The order's customer");
    EXPECT_FALSE(pWindow->Edit().isEnabled());
    pFrame->AddDragObject(1, pkFunction("Edit Product"));
    // The refusal comes already at the question whether a drop is possible, so no drop is tried.
    // The object is cleared from the frame's list all the same.
    EXPECT_FALSE(pWindow->fCanDrop(POINT{5, 5}));
    pFrame->rkGetDragObjects().FlushData();
    EXPECT_EQ(std::string(pWindow->Edit().GetText().c_str()), "The order's customer");
    {
        ScriptedUi ui;
        // With nothing to save the close succeeds at once, and the empty log shows that it did not
        // ask.
        EXPECT_TRUE(pWindow->CloseWindow());
        EXPECT_TRUE(ui.log.empty());
    }
    EXPECT_STREQ(pComment->pszGetComment(), "The order's customer");
    EXPECT_EQ(pComment->rpkCommentWindow(), nullptr);
    EXPECT_FALSE(editor.fHasBeenChanged());
    pApp->ExitInstance();
}

// Here the comment is not a statement of its own but shows the text of the object that its parent
// instruction runs. The window edits that object's large property, and on closing both the
// property and the comment shown in the diagram have to carry the new text.
TEST_F(ADSmallEditorsTest, TheMessageSourceEditorOfAnInstructionsTextHandsItsTextToTheComment)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Check Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);
    // The comment line that shows the text of the instruction's object.
    auto textLine = [&]() {
        return iLineWhere(editor, [](JnADBlock* p) {
            // A parent that is no instruction, or is null, makes the cast null, and the test then
            // fails without using it. This check is also what allows the unchecked cast of the
            // parent further down.
            auto* pInstruction = dynamic_cast<JnADInstruction*>(p->rpkParent());
            return p->eGetKind() == BLK_COMMENT && pInstruction && pInstruction->pobjGetOperationObject();
        });
    };
    // The instruction of "Log Line" shows its text when it is expanded.
    const int iInstruction = iLineWhere(editor, [](JnADBlock* p) {
        auto* pInstruction = dynamic_cast<JnADInstruction*>(p);
        return pInstruction && pInstruction->pobjGetOperationObject() &&
               std::string(pInstruction->pobjGetOperationObject()->pszGetName()) == "Log Line";
    });
    ASSERT_GE(iInstruction, 0);
    // The text line does not exist until the instruction is expanded, so it is searched for after
    // this command.
    SelectLine(editor, iInstruction);
    Command(editor, kCmdADExpand);
    int iLine = textLine();
    ASSERT_GE(iLine, 0) << "an instruction of Check Order shows its object's text";
    SelectLine(editor, iLine);
    // Block Information is off for such a line, although it is on for ordinary comments, while
    // Block Properties stays on.
    EXPECT_FALSE(fFlag(editor, kCmdADBlockInfo));
    ASSERT_TRUE(fFlag(editor, kCmdADBlockProperties));
    auto* pComment = static_cast<JnADComment*>(editor.rkGetLines().pkGet(iLine)->pkGetBlock());
    // Taken once: the object stays the same through all cases, while the comment block is looked
    // up again each time.
    JnObj* pObj = static_cast<JnADInstruction*>(pComment->rpkParent())->pobjGetOperationObject();

    // The source code object window: everything deleted, then the new text typed.
    struct Case {
        const char* pszName;
        const char* pszTyped;
        const char* pszStored;
        const char* pszComment;
    } cases[] = {
        {"a new text", "std::puts(\"checked\");", "std::puts(\"checked\");", "std::puts(\"checked\");"},
        // An empty line is stored as one blank, which the comment takes.
        {"an emptied text", "", " ", " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Closing the window in the case before has written to the diagram, so the line and its
        // comment are fetched anew and not reused.
        iLine = textLine();
        ASSERT_GE(iLine, 0);
        SelectLine(editor, iLine);
        pComment = static_cast<JnADComment*>(editor.rkGetLines().pkGet(iLine)->pkGetBlock());
        {
            ScriptedUi ui;
            Command(editor, kCmdADBlockProperties);
            EXPECT_EQ(ui.Pending(), 0);
        }
        auto* pWindow = dynamic_cast<JnWinMsgSrcDialog*>(pComment->rpkCommentWindow());
        ASSERT_NE(pWindow, nullptr);
        // The frame knows the window by its object and by the source editor's menu, so the search
        // must give the same window that the comment points to.
        EXPECT_EQ(pApp->pkMainFrame->poFindWindowByObj(pObj, kMenuSourceEditor), pWindow);
        // The existing text goes first, so that the stored result holds just what the case types.
        MenuCommandEvt deleteAll(kCmdEditDelete, 1);
        pWindow->Dispatch(deleteAll);
        for (const char* p = c.pszTyped; *p; ++p) {
            // The character is carried by the event's text, with no particular key named.
            // sendEvent delivers it at once, so the view has the whole text when the loop ends.
            // For the empty case no key is sent.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QLatin1Char(*p)));
            QApplication::sendEvent(&pWindow->View(), &key);
        }
        {
            ScriptedUi ui;
            // The window was modified in both cases, by the deletion alone in the second, so the
            // question is expected each time.
            ui.Message("has been modified", IDYES);
            EXPECT_TRUE(pWindow->CloseWindow());
            EXPECT_EQ(ui.Pending(), 0);
        }
        JnLargeProperty* pProp = pObj->pkGetLargeProperty(LP_MESSAGE);
        ASSERT_NE(pProp, nullptr);
        // pszGetText hands over an array that the caller has to free; the unique_ptr does that
        // with delete[]. A null result is compared as "".
        std::unique_ptr<char[]> pStored(pProp->pszGetText());
        EXPECT_STREQ(pStored ? pStored.get() : "", c.pszStored);
        iLine = textLine();
        ASSERT_GE(iLine, 0);
        EXPECT_STREQ(static_cast<JnADComment*>(editor.rkGetLines().pkGet(iLine)->pkGetBlock())->pszGetComment(),
                     c.pszComment);
    }
    // Text the editor hands to the window goes in at its caret.
    iLine = textLine();
    ASSERT_GE(iLine, 0);
    SelectLine(editor, iLine);
    pComment = static_cast<JnADComment*>(editor.rkGetLines().pkGet(iLine)->pkGetBlock());
    {
        ScriptedUi ui;
        Command(editor, kCmdADBlockProperties);
    }
    auto* pWindow = dynamic_cast<JnWinMsgSrcDialog*>(pComment->rpkCommentWindow());
    ASSERT_NE(pWindow, nullptr);
    // The caret is placed explicitly, because InsertText puts its text there. The loop's last case
    // emptied the text, so the first line is expected to hold nothing but the inserted characters.
    pWindow->View().SetCaretColRow({0, 0});
    pWindow->InsertText("// ");
    EXPECT_EQ(std::string(pWindow->Document().LineView(0)), "// ");
    ScriptedUi ui;
    // No discards the inserted text, and the window closes all the same.
    ui.Message("has been modified", IDNO);
    EXPECT_TRUE(pWindow->CloseWindow());
    pApp->ExitInstance();
}

// For a call, Block Properties means the dialog of its parameters. It is opened and cancelled, and
// the statement's text before and after shows that cancelling leaves the call as it was.
TEST_F(ADSmallEditorsTest, BlockPropertiesOnACallOpensItsParameterDialog)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Check Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);
    const int iLine = iLineWhere(editor, [](JnADBlock* p) {
        // The kind alone would take the first call of the diagram; the text picks the call of
        // "Price Line", whose name the caption is checked for.
        return p->eGetKind() == BLK_FUNCTIONCALL && StatementText(p).find("Price Line") != std::string::npos;
    });
    ASSERT_GE(iLine, 0);
    SelectLine(editor, iLine);
    const std::string strBefore = StatementText(editor.rkGetLines().pkGet(iLine)->pkGetBlock());
    std::string strCaption;
    ScriptedUi ui;
    ui.Dialog(kDlgADProcCall, [&](RyDialogDriver& d) {
        // Copied inside the script, since the driver and its dialog are gone when the check on the
        // caption runs.
        strCaption = d.Caption().c_str();
        QWidget* pWidget = d.Widget();
        pWidget->resize(640, 320);
        EXPECT_TRUE(pWidget->grab().save(QString::fromStdString(TarnPictureDir() + "/ad-call-parameters.png")));
        d.Press(IDCANCEL);
    });
    Command(editor, kCmdADBlockProperties);
    EXPECT_EQ(ui.Pending(), 0) << "the call's parameter dialog was not shown";
    // Searching backwards from position 0 can match at the start alone, so this tests a prefix and
    // leaves the rest of the caption open.
    EXPECT_EQ(strCaption.rfind("Function: Price Line", 0), 0u) << strCaption;
    EXPECT_EQ(StatementText(editor.rkGetLines().pkGet(iLine)->pkGetBlock()), strBefore) << "Cancel changes nothing";
}
