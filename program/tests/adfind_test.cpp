// Finding statements in the action diagram editor in the workbench started in process on a
// copy of the sample: Find Object (F3) names the object of the entry line in full and goes
// from user to user, wrapping once; Find Text (F4) shows a statement a collapsed block hides;
// a double-click on a statement's message in the message log positions its editor there.
#include "program/tests/sample_fixture.h"

#include "program/tests/adeditor_walk.h"

#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/block/jnadblock.h"
#include "program/main/jnwinmdi.h"

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rymenu.h"
#include "platform/rygui/rywindow.h"
#include "platform/ryutil/ryresource.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntypedobj.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/winbase.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/controls/rygridcontrol.h"
#include "winbase/error/errstore.h"
#include "winbase/error/ryerrmdiwindow.h"
#include "winbase/main/jnwinmdibase.h"

#include <QTableView>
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

int iLineOfKind(JnWinActionDiagram& editor, int eKind)
{
    JnADTextItemList& lines = editor.rkGetLines();
    for (int i = 0; i < lines.iGetLength(); ++i)
        if (lines.pkGet(i)->pkGetBlock()->eGetKind() == eKind && !lines.pkGet(i)->fIsClosing()) return i;
    return -1;
}

int iLineOfBlock(JnWinActionDiagram& editor, JnADBlock* pBlock)
{
    JnADTextItemList& lines = editor.rkGetLines();
    for (int i = 0; i < lines.iGetLength(); ++i)
        if (lines.pkGet(i)->pkGetBlock() == pBlock && !lines.pkGet(i)->fIsClosing()) return i;
    return -1;
}

JnADBlock* pkSelectedBlock(JnWinActionDiagram& editor)
{
    JnADTextItem* pLine = editor.rkGetBox().pkCurrentLine();
    return pLine ? pLine->pkGetBlock() : nullptr;
}

void Type(JnWinActionDiagram& editor, const char* pszText)
{
    QWidget* pEdit = editor.rkGetEntryLine().Edit().Handle();
    RyTypeText(pEdit, pszText);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(pEdit, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(pEdit, &release);
}

void Settle(JnProgramApp& app)
{
    for (int i = 0; app.OnIdle(i); ++i) {
    }
    QApplication::processEvents();
}

// The messages' id texts of the store, oldest first.
std::vector<std::string> MessageIds(RyErrStore& store)
{
    std::vector<std::string> ids;
    for (RyErrMessage* p = store.GetFirst(); p != RY_ERR_END_OF_FILE; p = store.GetNext()) {
        if (!p) continue;
        ids.push_back(p->pszGetIdText());
        delete p;
    }
    store.EndIO();
    return ids;
}

std::string LastText(RyErrStore& store)
{
    RyErrMessage* p = store.GetLast();
    std::string str = p && p != RY_ERR_END_OF_FILE ? p->pszGetText() : "";
    if (p != RY_ERR_END_OF_FILE) delete p;
    store.EndIO();
    return str;
}

// The whole entry line selected, as the Find commands leave it.
int fEntryLineSelectedWhole(JnWinActionDiagram& editor)
{
    auto* pText = qobject_cast<QTextEdit*>(editor.rkGetEntryLine().Edit().Handle());
    const QTextCursor cursor = pText->textCursor();
    return cursor.selectionStart() == 0 && cursor.selectionEnd() == pText->toPlainText().size();
}
} // namespace

using ADFindTest = SampleTest;

TEST_F(ADFindTest, FindObjectNamesTheObjectInFullAndGoesFromUserToUserWrappingOnce)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);
    EXPECT_EQ(Accel(kAccelADEditor).FindCommand("F3"), kCmdFindObject);
    // No question is asked on the way, and nothing beeps until nothing is found.
    ScriptedUi ui;

    // The users of the field, in the order of the lines.
    JnObj* pField = nullptr;
    for (JnObj* p : pk_TYPE_Field->Objects().Elements())
        if (std::string(p->pszGetName()) == "Customer Number") pField = p;
    ASSERT_NE(pField, nullptr);
    std::vector<JnADBlock*> users;
    for (int i = 0; i < editor.rkGetLines().iGetLength(); ++i) {
        JnADTextItem* pLine = editor.rkGetLines().pkGet(i);
        if (!pLine->fIsClosing() && pLine->pkGetBlock()->fUsesObject(pField)) users.push_back(pLine->pkGetBlock());
    }
    ASSERT_GE(users.size(), 2u);

    // The name typed as the user knows it is rewritten to the object's full name.
    SelectLine(editor, 0);
    editor.SetEntryLineText("Customer Number");
    Command(editor, kCmdFindObject);
    const std::string strFull = pField->pszGetFullName(nullptr);
    EXPECT_STREQ(editor.GetEntryLineText(), strFull.c_str());
    EXPECT_TRUE(fEntryLineSelectedWhole(editor));
    EXPECT_EQ(pkSelectedBlock(editor), users.front());
    for (size_t n = 1; n < users.size(); ++n) {
        Command(editor, kCmdFindObject);
        EXPECT_EQ(pkSelectedBlock(editor), users[n]) << n;
    }
    // From the last user to the first.
    Command(editor, kCmdFindObject);
    EXPECT_EQ(pkSelectedBlock(editor), users.front());
    EXPECT_STREQ(editor.GetEntryLineText(), strFull.c_str()) << "a full name stays as it is";

    // A user inside a collapsed block is found and shown.
    const int iSub = iLineOfKind(editor, BLK_SUBROUTINE);
    ASSERT_GE(iSub, 0);
    JnADBlock* pSub = editor.rkGetLines().pkGet(iSub)->pkGetBlock();
    ASSERT_NE(pSub->pkGetFirstLiveChild(), nullptr);
    SelectLine(editor, iSub);
    Command(editor, kCmdCollapse);
    ASSERT_FALSE(pSub->fIsExpanded());
    SelectLine(editor, iSub);
    Command(editor, kCmdFindObject);
    EXPECT_TRUE(pSub->fIsExpanded());
    EXPECT_EQ(pkSelectedBlock(editor), pSub->pkGetFirstLiveChild());

    // A name of nothing: E-GNL-1061 with "<unknown>"; an empty line beeps.
    RyErrStore& store = *pApp->pkErrStore;
    const size_t nBefore = MessageIds(store).size();
    JnADBlock* pKept = pkSelectedBlock(editor);
    editor.SetEntryLineText("No Such Object Anywhere");
    Command(editor, kCmdFindObject);
    const std::vector<std::string> ids = MessageIds(store);
    ASSERT_EQ(ids.size(), nBefore + 1);
    EXPECT_EQ(ids.back(), "GNL1061");
    EXPECT_EQ(LastText(store), "The object '<unknown>: No Such Object Anywhere' does not exist");
    EXPECT_EQ(pkSelectedBlock(editor), pKept) << "nothing found, the selection stays";
    EXPECT_STREQ(editor.GetEntryLineText(), "No Such Object Anywhere");
    EXPECT_EQ(ui.iBeeps, 0);
    editor.SetEntryLineText("");
    Command(editor, kCmdFindObject);
    EXPECT_EQ(ui.iBeeps, 1);
    EXPECT_EQ(MessageIds(store).size(), nBefore + 1);

    // F4 with doubled blanks: a statement inside the collapsed subroutine, its Sub expanded.
    JnADBlock* pTarget = pSub->pkGetFirstLiveChild();
    char sz[512];
    std::string strText = editor.pkFindLine(pTarget, 0)->GetStatementPartText(sz, sizeof sz);
    while (!strText.empty() && strText.back() == ' ') strText.pop_back();
    ASSERT_NE(strText.find(' '), std::string::npos) << strText;
    strText.insert(strText.find(' '), "  ");
    const int iSubNow = iLineOfKind(editor, BLK_SUBROUTINE);
    SelectLine(editor, iSubNow);
    Command(editor, kCmdCollapse);
    ASSERT_FALSE(pSub->fIsExpanded());
    // From the line before it: the If holds a Set of the same text.
    SelectLine(editor, iSubNow - 1);
    editor.SetEntryLineText(strText.c_str());
    Command(editor, kCmdADFindText);
    EXPECT_TRUE(pSub->fIsExpanded());
    EXPECT_EQ(pkSelectedBlock(editor), pTarget);
    editor.ChangeSize(Dimension(560, 420));
    Settle(*pApp);
    EXPECT_TRUE(editor.Handle()->grab().save(QString::fromStdString(TarnPictureDir() + "/ad-find.png")));
    pApp->ExitInstance();
}

TEST_F(ADFindTest, ADoubleClickOnAStatementsMessageInTheMessageLogPositionsItsEditorThere)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);

    // A Go Sub of the subroutine; the subroutine commented out, the refresh's check reports
    // the Go Sub against its statement.
    RyErrStore& store = *pApp->pkErrStore;
    const int iSeq = iLineOfKind(editor, BLK_SEQUENCE);
    ASSERT_GE(iSeq, 0);
    SelectLine(editor, iSeq + 1);
    Type(editor, "Go Sub Totals");
    JnADBlock* pGoSub = editor.pkGetCurrentBlock();
    ASSERT_NE(pGoSub, nullptr);
    ASSERT_EQ(pGoSub->eGetKind(), BLK_INSTRUCTION) << LastText(store);
    const int iSub = iLineOfKind(editor, BLK_SUBROUTINE);
    ASSERT_GE(iSub, 0);
    SelectLine(editor, iSub);
    Command(editor, kCmdADCommentOutIn);
    ASSERT_TRUE(editor.rkGetLines().pkGet(iSub)->pkGetBlock()->fIsRem());
    Command(editor, kCmdRefresh);
    const std::vector<std::string> ids = MessageIds(store);
    ASSERT_NE(std::find(ids.begin(), ids.end(), "ACT1814"), ids.end()) << LastText(store);
    EXPECT_TRUE(pGoSub->rfInError());
    EXPECT_EQ(editor.pkGetRootBlock()->pkFindBlock(pGoSub->rkParentFunc(), pGoSub->rsurLocalSur()), pGoSub);
    // Zoomed into the sequence, another line selected.
    const int iSeqNow = iLineOfKind(editor, BLK_SEQUENCE);
    SelectLine(editor, iSeqNow);
    JnADBlock* pSeq = pkSelectedBlock(editor);
    Command(editor, kCmdADDescend);
    ASSERT_EQ(editor.iGetZoomCount(), 1);
    ASSERT_EQ(editor.pkGetTopBlock(), pSeq);
    SelectLine(editor, 0);

    // The message log (Ctrl+M), its newest row double-clicked.
    MenuCommandEvt log(kCmdMessageLog, 0);
    pFrame->Dispatch(log);
    ASSERT_NE(store.pkGetLogWindow(), nullptr);
    auto* pLog = dynamic_cast<RyErrMDIWindow*>(store.pkGetLogWindow()->pkGetWindow());
    ASSERT_NE(pLog, nullptr);
    pLog->ReLoad(ErrRefresh);
    // The row of the Go Sub's message.
    ASSERT_EQ(pLog->Grid()->GetCount(), static_cast<int>(ids.size()));
    int iRow = -1;
    for (int r = 0; r < pLog->Grid()->GetCount() && iRow < 0; ++r) {
        pLog->Grid()->ChangeCurrentIndex(r);
        const std::vector<int32_t> lines = pLog->SelectedLines();
        ASSERT_EQ(lines.size(), 1u);
        RyErrMessage* pMsg = store.GetRec(lines[0]);
        if (pMsg && std::string(pMsg->pszGetIdText()) == "ACT1814" && pMsg->surGetBlock() == pGoSub->rsurLocalSur())
            iRow = r;
        delete pMsg;
    }
    ASSERT_GE(iRow, 0);
    pLog->Grid()->ChangeCurrentIndex(iRow);
    QTableView* pView = pLog->Grid()->Grid()->View();
    pView->scrollTo(pView->currentIndex());
    QApplication::processEvents();
    QWidget* pViewport = pView->viewport();
    // The first shown column of the row (the user data's is hidden).
    QRect cell;
    for (int c = 0; c < pView->model()->columnCount() && cell.isEmpty(); ++c)
        cell = pView->visualRect(pView->model()->index(iRow, c));
    const QPoint at = cell.center();
    ASSERT_EQ(pView->indexAt(at).row(), iRow) << at.x() << "," << at.y();
    ASSERT_EQ(pView->currentIndex().row(), iRow);

    // Press, release and the double click, as the mouse sends them.
    auto fnDoubleClick = [&] {
        for (QEvent::Type eType : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                   QEvent::MouseButtonRelease}) {
            QMouseEvent evt(eType, at, pViewport->mapToGlobal(at), Qt::LeftButton,
                            eType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(pViewport, &evt);
        }
    };
    fnDoubleClick();

    EXPECT_EQ(editor.iGetZoomCount(), 0) << "back at the top";
    EXPECT_NE(editor.pkGetTopBlock(), pSeq);
    EXPECT_EQ(pkSelectedBlock(editor), pGoSub);
    EXPECT_EQ(editor.pkGetCurrentBlock(), pGoSub);
    EXPECT_EQ(iLineOfBlock(editor, pGoSub), editor.rkGetBox().pkList()->GetCurrentIndex());

    // With the editor closed (its changes saved), the double click opens it at the statement.
    const LONG surGoSub = pGoSub->rsurLocalSur();
    {
        ScriptedUi ui;
        ui.Message("has been modified", IDYES);
        MenuCommandEvt closeAll(kCmdCloseAll, 0);
        pFrame->Dispatch(closeAll);
        EXPECT_EQ(ui.Pending(), 0);
    }
    ASSERT_EQ(pkEditorOf(pFrame, pkFunction("Edit Order")), nullptr);
    pLog->Grid()->ChangeCurrentIndex(iRow);
    fnDoubleClick();
    JnWinActionDiagram* pOpened = pkEditorOf(pFrame, pkFunction("Edit Order"));
    ASSERT_NE(pOpened, nullptr);
    JnADBlock* pSelected = pkSelectedBlock(*pOpened);
    ASSERT_NE(pSelected, nullptr);
    EXPECT_EQ(pSelected->eGetKind(), BLK_INSTRUCTION);
    EXPECT_EQ(pSelected->rsurLocalSur(), surGoSub);
    pApp->ExitInstance();
}
