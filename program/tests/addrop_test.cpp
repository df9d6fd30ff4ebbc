// Drops on the action diagram editor in the workbench started in process on a copy of the
// sample: instruction palette entries on a line, taken where their statement may be entered
// (a When only inside a Case), and texts and objects on the entry line at its caret, plain
// texts alone when they come with other things.
#include "program/tests/sample_fixture.h"

#include "program/tests/adeditor_walk.h"

#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/table/jnadtable.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/jnwinmdi.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/rystring.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "testsupport/scriptedui.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/ui/actiondiagram.h"

#include <QTextCursor>
#include <QTextEdit>

#include <string>
#include <vector>

namespace {
using namespace adwalk;

int iLineOfKind(JnWinActionDiagram& editor, int eKind)
{
    JnADTextItemList& lines = editor.rkGetLines();
    for (int i = 0; i < lines.iGetLength(); ++i)
        if (lines.pkGet(i)->pkGetBlock()->eGetKind() == eKind && !lines.pkGet(i)->fIsClosing()) return i;
    return -1;
}

int nLive(JnWinActionDiagram& editor, int eKind)
{
    JnContainer<JnADBlock> all;
    editor.pkGetRootBlock()->FindAllComponents(all, static_cast<BlockType>(eKind), 1);
    return all.iGetLength();
}

// A drag of instruction palette entries, as the palette hands them over.
struct DraggedEntries {
    JnDragObject drag{4};
    explicit DraggedEntries(const std::vector<const JnADTabOperation*>& entries)
    {
        for (const JnADTabOperation* p : entries)
            drag.rctGetData().AddToTail(reinterpret_cast<JnObj*>(const_cast<JnADTabOperation*>(p)));
    }
};

// The statement table's operation of the entry variant, as the palette lists it.
const JnADTabOperation* pkStatement(int iVariant)
{
    for (const JnADTabOperation* p = myTABLE->pkGetFirstOperation(); p; p = p->pNext)
        if (p->iId == iVariant && p->eBlockType != BLK_INSTRUCTION) return p;
    return nullptr;
}

void PutCaret(JnWinActionDiagram& editor, int iAt)
{
    auto* pEdit = qobject_cast<QTextEdit*>(editor.rkGetEntryLine().Edit().Handle());
    QTextCursor cursor = pEdit->textCursor();
    cursor.setPosition(iAt);
    pEdit->setTextCursor(cursor);
}
} // namespace

using ADDropTest = SampleTest;

// Palette entries: each kind decides by the insert command of its statement at the target's
// place; If and When, Else and Otherwise also by whether that place is a Case; an entry that is
// not valid refuses. A dropped Sequence lands after the target and the entry line keeps its text.
TEST_F(ADDropTest, PaletteEntriesAreTakenWhereTheirStatementMayBeEntered)
{
    ScriptedUi ui;
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);
    ASSERT_NE(myTABLE, nullptr);
    const JnADTabOperation* pIf = pkStatement(1005);
    const JnADTabOperation* pWhen = pkStatement(1006);
    const JnADTabOperation* pElse = pkStatement(1007);
    const JnADTabOperation* pSeq = pkStatement(1002);
    ASSERT_TRUE(pIf && pWhen && pElse && pSeq);
    JnADTabOperation invalid;
    invalid.eBlockType = BLK_SEQUENCE;

    // The sample's Case with its When, and its first sequence: a line dropped on takes what
    // follows it, one dropped on a closing line what goes in at the end of its block.
    const int iCase = iLineOfKind(editor, BLK_CASE);
    ASSERT_GE(iCase, 0);
    JnADTextItem* pCaseLine = editor.rkGetLines().pkGet(iCase);
    JnADTextItem* pWhenLine = editor.rkGetLines().pkGet(iCase + 1);
    ASSERT_EQ(pWhenLine->pkGetBlock()->eGetKind(), BLK_CONDITION);
    JnADTextItem* pSeqLine = editor.rkGetLines().pkGet(iLineOfKind(editor, BLK_SEQUENCE));
    SelectLine(editor, 0);
    JnADBlock* pKept = editor.pkGetCurrentBlock();

    struct Case {
        const char* pszWhat;
        std::vector<const JnADTabOperation*> entries;
        JnADTextItem* pTarget;
        int fTaken;
    } cases[] = {
        {"a When outside a Case", {pWhen}, pSeqLine, 0},
        {"a When after the Case", {pWhen}, pCaseLine, 0},
        {"a When inside a Case", {pWhen}, pWhenLine, 1},
        {"an If inside a Case", {pIf}, pWhenLine, 0},
        {"an If outside a Case", {pIf}, pSeqLine, 1},
        {"an Else inside a Case", {pElse}, pWhenLine, 0},
        {"a Sequence", {pSeq}, pSeqLine, 1},
        {"an entry that is not valid first", {&invalid, pSeq}, pSeqLine, 0},
        {"no target line", {pSeq}, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        DraggedEntries entries(c.entries);
        EXPECT_EQ(editor.fCanDropPalette(&entries.drag, c.pTarget), c.fTaken);
        EXPECT_EQ(editor.pkGetCurrentBlock(), pKept) << "the selection comes back";
    }

    // A refused drop through the window's own drop beeps and changes nothing.
    const std::vector<std::string> before = Lines(editor);
    pApp->pkMainFrame->AddDragObject(4, reinterpret_cast<JnObj*>(const_cast<JnADTabOperation*>(pWhen)));
    EXPECT_EQ(editor.fDrop(POINT{10, 2}), 0) << "on the entry line";
    pApp->pkMainFrame->rkGetDragObjects().FlushData();
    EXPECT_EQ(ui.iBeeps, 1);
    EXPECT_EQ(Lines(editor), before);

    // A Sequence dropped on the sequence's line: a new one after it, the entry line as it was.
    editor.SetEntryLineText("Set Local");
    const int nSequences = nLive(editor, BLK_SEQUENCE);
    {
        DraggedEntries entries({pSeq});
        EXPECT_EQ(editor.fDropPalette(&entries.drag, pSeqLine), 1);
    }
    EXPECT_EQ(nLive(editor, BLK_SEQUENCE), nSequences + 1);
    EXPECT_STREQ(editor.GetEntryLineText(), "Set Local");
    ASSERT_NE(editor.pkGetCurrentBlock(), nullptr);
    EXPECT_EQ(editor.pkGetCurrentBlock()->eGetKind(), BLK_SEQUENCE) << "the new block is current";
    EXPECT_TRUE(editor.fHasBeenChanged());
    // An entry that is not valid ends the drop with nothing entered.
    pSeqLine = editor.rkGetLines().pkGet(iLineOfKind(editor, BLK_SEQUENCE));
    {
        DraggedEntries entries({&invalid, pSeq});
        EXPECT_EQ(editor.fDropPalette(&entries.drag, pSeqLine), 0);
    }
    EXPECT_EQ(nLive(editor, BLK_SEQUENCE), nSequences + 1);
    EXPECT_STREQ(editor.GetEntryLineText(), "Set Local");
    editor.ClearChanged();
    pApp->ExitInstance();
}

// On the entry line: an object's full name at the caret, also of a function dragged from the
// object browser and of a function's query object (a view's is refused); an empty text is refused with a beep,
// another text is taken; plain texts dragged with other objects come alone.
TEST_F(ADDropTest, TextsAndObjectsDropOnTheEntryLineAtItsCaret)
{
    ScriptedUi ui;
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    JnWinMDIBase& frame = *pApp->pkMainFrame;
    JnObj* pProduct = pkFunction("Edit Product");
    ASSERT_NE(pProduct, nullptr);
    const std::string strProduct = pProduct->pszGetFullName(nullptr);

    // The name goes where the caret stands.
    editor.SetEntryLineText("Call  now");
    PutCaret(editor, 5);
    frame.AddDragObject(1, pProduct);
    EXPECT_EQ(editor.fDrop(POINT{10, 2}), 1);
    frame.rkGetDragObjects().FlushData();
    EXPECT_EQ(std::string(editor.GetEntryLineText().c_str()), "Call " + strProduct + " now");

    // A function dragged from the object browser, as the browser hands it over.
    editor.SetEntryLineText("Call ");
    JnWinObjectBrowser* pBrowser = pkSelectInBrowser(&frame, "Edit Product");
    ASSERT_NE(pBrowser, nullptr);
    ASSERT_EQ(pBrowser->CanDrag(), 1);
    EXPECT_EQ(editor.fDrop(POINT{10, 2}), 1);
    frame.rkGetDragObjects().FlushData();
    EXPECT_EQ(std::string(editor.GetEntryLineText().c_str()), "Call " + strProduct);

    // Query objects: a function's gives the real function's full name; a view's is refused.
    {
        RyQueryStoreClient client(0);
        JnQrySto* pStore = client.GetQueryStore();
        ASSERT_NE(pStore, nullptr);
        JnObj* pView = nullptr;
        for (JnObj* p : pk_TYPE_View->Objects().Elements())
            if (std::string(p->pszGetName()) == "Order Details") pView = p;
        ASSERT_NE(pView, nullptr);
        JnQryObj* pViewQuery = pStore->pkQueryReal(pView);
        JnQryObj* pProductQuery = pStore->pkQueryReal(pProduct);
        ASSERT_TRUE(pViewQuery && pProductQuery);
        editor.SetEntryLineText("Call ");
        frame.AddDragObject(6, reinterpret_cast<JnObj*>(pViewQuery));
        EXPECT_EQ(editor.fDrop(POINT{10, 2}), 0);
        frame.rkGetDragObjects().FlushData();
        EXPECT_EQ(ui.iBeeps, 1);
        frame.AddDragObject(6, reinterpret_cast<JnObj*>(pProductQuery));
        EXPECT_EQ(editor.fDrop(POINT{10, 2}), 1);
        frame.rkGetDragObjects().FlushData();
        EXPECT_EQ(std::string(editor.GetEntryLineText().c_str()), "Call " + strProduct);
    }

    // Texts: an empty one is refused, another taken.
    RyString strEmpty;
    RyString strText("Local");
    editor.SetEntryLineText("Set ");
    frame.AddDragObject(3, reinterpret_cast<JnObj*>(&strEmpty));
    EXPECT_EQ(editor.fDrop(POINT{10, 2}), 0);
    frame.rkGetDragObjects().FlushData();
    EXPECT_EQ(ui.iBeeps, 2);
    EXPECT_STREQ(editor.GetEntryLineText(), "Set ");
    frame.AddDragObject(3, reinterpret_cast<JnObj*>(&strText));
    EXPECT_EQ(editor.fDrop(POINT{10, 2}), 1);
    frame.rkGetDragObjects().FlushData();
    EXPECT_STREQ(editor.GetEntryLineText(), "Set Local");

    // A plain text with a function: the text alone.
    static const char szPlain[] = "<Order Number>";
    frame.AddDragObject(1, pProduct);
    frame.AddDragObject(9, reinterpret_cast<JnObj*>(const_cast<char*>(szPlain)));
    EXPECT_EQ(editor.fDrop(POINT{10, 2}), 1);
    frame.rkGetDragObjects().FlushData();
    EXPECT_STREQ(editor.GetEntryLineText(), "Set Local<Order Number>");

    // Below the entry line no text is taken.
    frame.AddDragObject(9, reinterpret_cast<JnObj*>(const_cast<char*>(szPlain)));
    EXPECT_EQ(editor.fCanDrop(POINT{10, 400}), 0);
    frame.rkGetDragObjects().FlushData();
    EXPECT_EQ(ui.iBeeps, 2);
    editor.SetEntryLineText("");
    pApp->ExitInstance();
}
