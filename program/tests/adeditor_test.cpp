// The action diagram editor in the workbench started in process on a copy of the sample:
// Editor on a function in the object browser opens its diagram, which shows its lines at a
// depth, descends and ascends, draws itself, saves and opens again the same.
#include "program/tests/sample_fixture.h"

#include "program/tests/adeditor_walk.h"

#include "actiondiagram/actdiag/jnadepdialog.h"
#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "program/main/browser/jnbrowserentry.h"
#include "program/main/browser/rydependencybrowser.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/jnwinmdi.h"
#include "program/main/rydlltoappcallbacks.h"

#include "platform/rygui/rymenu.h"
#include "platform/rygui/rymouse.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "testsupport/scriptedui.h"
#include "testsupport/testapp.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwintoolbar.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/depbrowser.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/toolbars.h"
#include "resources/ids/winbase-dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

namespace {
using namespace adwalk;

// Makes the line of the first block of the kind current.
JnADBlock* Select(JnWinActionDiagram& editor, int eKind)
{
    // Returns null when no line of the kind is on show, since only the lines at the editor's
    // present depth are searched. Callers therefore first choose a depth at which the block has a
    // line, mostly with kCmdADDepthAll.
    JnADTextItemList& list = editor.rkGetLines();
    for (int i = 0; i < list.iGetLength(); ++i)
        if (list.pkGet(i)->pkGetBlock()->eGetKind() == eKind && !list.pkGet(i)->fIsClosing()) {
            // Line i of the editor's list is row i of the list box. The box and the editor each
            // hold their own idea of what is current, so both are set: all rows are deselected,
            // row i becomes the current and only selected one, and then the editor is told its
            // current line and its insert mode.
            ListBox* pList = editor.rkGetBox().pkList();
            for (int k = 0; k < pList->GetCount(); ++k) pList->SetSel(k, 0);
            pList->ChangeCurrentIndex(i);
            pList->SetSel(i, 1);
            editor.SetCurrentLine(list.pkGet(i));
            editor.SetInsertMode(list.pkGet(i));
            return list.pkGet(i)->pkGetBlock();
        }
    return nullptr;
}

// Lets the program finish its deferred work before a window is grabbed as a picture.
void Settle(JnProgramApp& app)
{
    // OnIdle gets a rising pass number, 0, 1, 2 and so on, and is called again until it answers
    // that nothing is left to do.
    for (int i = 0; app.OnIdle(i); ++i) {
    }
    // Qt's queued events, repaints among them, are handled last, so that they include what the
    // idle passes posted.
    QApplication::processEvents();
}

// Reads the action diagram as it is stored on the function, which an open editor's unsaved changes
// do not alter. An empty string stands for a null function, a missing or empty property and a
// failed open or read alike, so a test that compares two results should first make sure that one
// of them is not empty.
std::string Bytes(JnObj* pFunction)
{
    JnLargeProperty* pProp = pFunction ? pFunction->pkFindLargeProperty(LP_ACTIONDIAGRAM, 1) : nullptr;
    JnFileDesc file;
    if (!pProp || pProp->iGetLength() <= 0 || !pProp->fOpen(file, IO_READ)) return {};
    // The string gets its full length before the read, because fRead fills its buffer directly.
    std::string str(static_cast<size_t>(pProp->iGetLength()), '\0');
    // A partial read counts as none, so that no half-filled string is compared.
    if (!file.fRead(str.data(), pProp->iGetLength())) str.clear();
    file.Close();
    return str;
}

// The bytes as a damaged file would hold them.
bool SetBytes(JnLargeProperty* pProp, const std::string& str)
{
    JnFileDesc file;
    if (!pProp->fOpen(file, IO_WRITE)) return false;
    // The property need not start at position 0 of the file it is opened in, so its length is the
    // distance written. Starting at 1000 and writing 300 bytes ends at 1300, and the length
    // becomes 300.
    const LONG lAt = file.Where();
    const bool fWritten = file.fWrite(str.data(), static_cast<int>(str.size()));
    // iGetLength gives a reference, so this assignment changes the property's own length. Without
    // it a later Bytes would read as many bytes as the former content had.
    pProp->iGetLength() = file.Where() - lAt;
    // Close stands first in the condition so that the file is closed even when the write failed.
    return file.Close() && fWritten;
}
} // namespace

using ADEditorTest = SampleTest;

TEST_F(ADEditorTest, EditorOnAFunctionOpensItsDiagramWhichShowsItsDepthsDescendsAndDraws)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    EXPECT_EQ(editor.GetCaption().str(), "Action Diagram: Edit Order");
    EXPECT_EQ(pkOpenInBrowser(pFrame, "Edit Order"), pEditor) << "Editor again raises the same window";
    EXPECT_FALSE(editor.fIsInherited());

    Command(editor, kCmdADDepth1);
    // Each string is a line's level followed by its text. Depth 1 gives the function, its direct
    // children at level 2 and the closing line "/" at level 1, nine lines in all; the toolbar test
    // counts the same nine.
    EXPECT_EQ(Lines(editor), (std::vector<std::string>{"1 Function Edit Order", "2 Seq",
                                                       "2 If Local<Order Number> == Input<Order Number>", "2 Else",
                                                       "2 Case", "2 While Local<Order Number> == Input<Order Number>",
                                                       "2 Sub Totals", "2 Events Handler", "1 /"}));
    Command(editor, kCmdADDepth2);
    std::vector<std::string> depth2 = Lines(editor);
    // The entries are read by index below, so a list that is too short has to end the test here.
    // At depth 2 the first child of "Seq" comes in at index 2, where depth 1 had the "If" line.
    ASSERT_GE(depth2.size(), 4u);
    EXPECT_EQ(depth2[1], "2 Seq");
    EXPECT_EQ(depth2[2], "3 The order's customer");
    // The loop does not stop at the first hit, so pCall ends as the block of the last call line
    // shown.
    JnADBlock* pCall = nullptr;
    for (int i = 0; i < editor.rkGetLines().iGetLength(); ++i)
        if (editor.rkGetLines().pkGet(i)->pkGetBlock()->eGetKind() == BLK_FUNCTIONCALL)
            pCall = editor.rkGetLines().pkGet(i)->pkGetBlock();
    ASSERT_NE(pCall, nullptr) << "depth 2 shows the call";
    EXPECT_TRUE(editor.fShowsIcon(editor.pkFindLine(pCall, 0), editor.pkGetTopBlock()));
    Command(editor, kCmdADDepthAll);
    // Lines gives its strings in the order of the editor's line list, so one index serves both in
    // the loop below and a failure can name the line's text.
    const std::vector<std::string> all = Lines(editor);
    EXPECT_GT(all.size(), depth2.size());
    for (int i = 0; i < editor.rkGetLines().iGetLength(); ++i) {
        JnADBlock* p = editor.rkGetLines().pkGet(i)->pkGetBlock();
        // A call, and a message instruction that calls its message, stay collapsed.
        EXPECT_EQ(p->fIsExpanded(), p->eGetKind() != BLK_FUNCTIONCALL && !p->fIsCallInstruction())
            << all[static_cast<size_t>(i)];
    }

    // Descend on the subroutine shows its body; Ascend returns to its line.
    JnADBlock* pSub = Select(editor, BLK_SUBROUTINE);
    ASSERT_NE(pSub, nullptr);
    // Descend works on the current line, which Select has just put on the subroutine.
    Command(editor, kCmdADDescend);
    EXPECT_EQ(editor.pkGetTopBlock(), pSub);
    // Levels count from the top block: the subroutine, at level 2 under the function, is now at
    // level 1 and its statement at level 2.
    EXPECT_EQ(Lines(editor), (std::vector<std::string>{
                                 "1 Sub Totals", "2 Set Local<Customer Number> = Local<Customer Number>", "1 /"}));
    Command(editor, kCmdADAscend);
    EXPECT_EQ(editor.pkGetTopBlock(), editor.pkGetRootBlock());
    // Coming back up must also find the place again: the current block is the one descended into,
    // not the function's first line.
    EXPECT_EQ(editor.pkGetCurrentBlock(), pSub);

    // A fixed size keeps the pictures comparable from run to run. The checks prove only that the
    // pictures could be written; what they show is left to the eye.
    editor.ChangeSize(Dimension(520, 420));
    Settle(*pApp);
    EXPECT_TRUE(editor.Handle()->grab().save(QString::fromStdString(TarnPictureDir() + "/ad-editor.png")));
    Command(editor, kCmdADShowChangeDates);
    EXPECT_TRUE(editor.fShowsChangeDates());
    Settle(*pApp);
    EXPECT_TRUE(editor.Handle()->grab().save(QString::fromStdString(TarnPictureDir() + "/ad-editor-dates.png")));
    Command(editor, kCmdADShowChangeDates);
    pApp->ExitInstance();
}

TEST_F(ADEditorTest, ABlockCommentedOutIsSavedWithTheModelAndShowsAfterASecondStart)
{
    {
        // This first program lives only in the inner scope, so the second start below has to read
        // the model from its file and cannot find blocks left in memory.
        auto pApp = MakeApp({Model()});
        ASSERT_TRUE(pApp->InitInstance());
        JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
        ASSERT_NE(pEditor, nullptr);
        // A save without change writes the same bytes as the one before it.
        JnObj* pFunction = pEditor->pkGetFunction();
        // Two empty results would compare equal further down, so stored bytes must exist to begin
        // with.
        ASSERT_FALSE(Bytes(pFunction).empty());
        EXPECT_EQ(pEditor->fSave(), 1);
        // Taken after the first save, not before it, so the comparison is between two saves by
        // this editor. The bytes that came with the sample are not required to match.
        const std::string strBefore = Bytes(pFunction);
        EXPECT_EQ(pEditor->fSave(), 1);
        EXPECT_EQ(Bytes(pFunction), strBefore);

        Command(*pEditor, kCmdADDepthAll);
        ASSERT_NE(Select(*pEditor, BLK_WHILE), nullptr);
        Command(*pEditor, kCmdADCommentOut);
        EXPECT_TRUE(pEditor->pkGetCurrentBlock()->fIsRem());
        EXPECT_TRUE(pEditor->fHasBeenChanged());
        EXPECT_EQ(pEditor->iGetCount(), 1);
        // The frame's save takes in the open editors: the test does not call the editor's own
        // fSave after the change, and yet its changed flag is cleared. The cast is needed because
        // the application holds its main frame as the base class JnWinMDIBase.
        ASSERT_NE(static_cast<JnWinMDI*>(pApp->pkMainFrame)->SaveLocalMDL(0, 0), 0);
        EXPECT_FALSE(pEditor->fHasBeenChanged());
        pApp->ExitInstance();
    }
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    // The new window starts with its own depth, so it is expanded again before Select looks for
    // the loop.
    Command(*pEditor, kCmdADDepthAll);
    JnADBlock* pWhile = Select(*pEditor, BLK_WHILE);
    ASSERT_NE(pWhile, nullptr);
    EXPECT_TRUE(pWhile->fIsRem());
    pApp->ExitInstance();
}

// Every message the error store holds, "<id text>|<text>".
static std::vector<std::string> AllMessages(JnProgramApp& app)
{
    std::vector<std::string> texts;
    // The end of the walk is marked by RY_ERR_END_OF_FILE, which is not null. A null in between is
    // an entry without a message and is skipped without ending the walk.
    for (RyErrMessage* p = app.pkErrStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = app.pkErrStore->GetNext()) {
        if (!p) continue;
        texts.push_back(std::string(p->pszGetIdText()) + "|" + p->pszGetText());
        // The walk hands over each message as an object of the caller's, which is freed once its
        // texts are copied.
        delete p;
    }
    // Ends the walk that GetFirst began, after the last message has been read.
    app.pkErrStore->EndIO();
    return texts;
}

// The temporary property file takes only a few bytes more: the diagram's data does not fit, as
// in a full temporary folder. The file system's refusal is the message; the model is not saved
// and keeps what it held; with room again the same save goes through.
TEST_F(ADEditorTest, ADiagramThatTheTemporaryFolderHasNoRoomForIsNotSavedAndNeitherIsTheModel)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnObj* pFunction = pEditor->pkGetFunction();
    const std::string strBefore = Bytes(pFunction);
    ASSERT_FALSE(strBefore.empty());
    Command(*pEditor, kCmdADDepthAll);
    ASSERT_NE(Select(*pEditor, BLK_WHILE), nullptr);
    Command(*pEditor, kCmdADCommentOut);
    ASSERT_TRUE(pEditor->fHasBeenChanged());
    // The model file is compared as a whole later on, so that a save which stops halfway through
    // writing it would show too.
    const std::string strModel = ReadFileBytes(Model());
    // Messages may be in the store already. Their number lets the ones added by the failing save
    // be told apart.
    const size_t nMessages = AllMessages(*pApp).size();
    // The temporary property file is made larger than the error store's file, whose
    // messages must still be written: new data goes to its end, so the filler is never read.
    struct stat st {};
    ASSERT_EQ(stat(pApp->pkLocalMdl->LPTmpFile(), &st), 0);
    // Adds 4194304 bytes (1 shifted left by 22) to the file's length. The limit set below holds
    // for each file the process writes, so the file meant to fail has to be longer than the others
    // that must still grow.
    ASSERT_EQ(truncate(pApp->pkLocalMdl->LPTmpFile(), st.st_size + (off_t{1} << 22)), 0);
    // Asked again because the limit is worked out from the enlarged size.
    ASSERT_EQ(stat(pApp->pkLocalMdl->LPTmpFile(), &st), 0);

    AssertRecorder asserts;
    // Kept outside the scope below, so that the result is checked only after the limit has been
    // lifted and the script has ended.
    int fSaved = -1;
    {
        ScriptedUi ui;
        ui.Message("Local model save failed", IDOK);
        // A write beyond the file size limit raises SIGXFSZ, whose default action ends the
        // process. With the signal ignored the write fails with EFBIG instead, and the program can
        // report it.
        auto* pfnOld = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit old {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        // Only the soft limit is lowered. The hard limit stays as it was, because a process
        // without privileges could not raise it again afterwards.
        struct rlimit limit = old;
        // Leaves room for 16 more bytes. With a file of 10000 bytes at first, the enlarged size is
        // 4204304 and the limit 4204320, so the diagram's data runs into it after its first few
        // bytes.
        limit.rlim_cur = static_cast<rlim_t>(st.st_size) + 16;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        fSaved = static_cast<JnWinMDI*>(pApp->pkMainFrame)->SaveLocalMDL(0, 0);
        // The limit is lifted before the signal's old handling returns; in the other order a write
        // in between could end the process.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, pfnOld);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(fSaved, 0);
    std::vector<std::string> added = AllMessages(*pApp);
    // Drops the messages that were there before: with 3 before and 4 now, the last one remains.
    // The minimum keeps the erase within the vector should the store hold fewer messages than
    // before.
    added.erase(added.begin(), added.begin() + static_cast<std::ptrdiff_t>(std::min(nMessages, added.size())));
    // The expected reason is taken from the C library, as its wording may differ between systems
    // and locales.
    const std::string strWhy = std::strerror(EFBIG);
    // The model save's refusal is the message box the script answered.
    const std::vector<std::string> expected{
        "ACT59993|Action Diagram for 'Order.Order Details.Edit Order' is not saved: " + strWhy};
    EXPECT_EQ(added, expected);
    for (const std::string& str : added) EXPECT_EQ(str.find("ACT1170"), std::string::npos) << str;
    // The streamed text is evaluated only when the expectation fails, so front is not called on an
    // empty list.
    EXPECT_TRUE(asserts.failures().empty()) << asserts.failures().front().strSource;
    EXPECT_EQ(Bytes(pFunction), strBefore) << "the stored diagram stays as it was";
    EXPECT_EQ(ReadFileBytes(Model()), strModel) << "the model file stays as it was";
    EXPECT_TRUE(pEditor->fHasBeenChanged());

    // The editor still holds its change after the refused save, so the same call, now without the
    // limit, has something to write. The stored bytes must then differ from those at the start.
    ASSERT_NE(static_cast<JnWinMDI*>(pApp->pkMainFrame)->SaveLocalMDL(0, 0), 0);
    EXPECT_FALSE(pEditor->fHasBeenChanged());
    EXPECT_NE(Bytes(pFunction), strBefore);
    pApp->ExitInstance();
}

TEST_F(ADEditorTest, AnInheritingFunctionOpensWithTheEditPointDialogAndZoomsIntoTheChosenPoint)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    std::vector<std::string> items;
    ScriptedUi ui;
    // Scripted before the editor is opened, because the dialog runs inside pkOpenInBrowser, which
    // returns only after the dialog has ended. The captured items must therefore outlive that
    // call.
    ui.Dialog(kDlgADSelectEditPoint, [&](RyDialogDriver& d) {
        for (int i = 0; i < d.Count(kCtlADEditPointList); ++i)
            items.push_back(d.ItemText(kCtlADEditPointList, i).str());
        // Row 1 is the edit point itself, between its pre point in row 0 and its post point in row
        // 2. The six rows are two such groups.
        d.Choose(kCtlADEditPointList, 1);
        EXPECT_TRUE(d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/ad-edit-points.png")));
        d.Press(IDOK);
    });
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Company Customer");
    ASSERT_NE(pEditor, nullptr);
    // A script entry still pending would mean that the dialog did not come up at all.
    EXPECT_EQ(ui.Pending(), 0);
    // Each edit point between its pre and post point, which show their keywords.
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[1].find("Validate") != std::string::npos, true) << items[1];
    // The pre point belongs to "Validate" as well, but its row shows the keyword and leaves the
    // name out.
    EXPECT_EQ(items[0].find("Validate"), std::string::npos) << items[0];
    EXPECT_TRUE(pEditor->fIsInherited());
    JnADBlock* pValidate = pEditor->pkGetTopBlock();
    // Has to hold before the cast in the next line, which does not check the block's type itself.
    ASSERT_EQ(pValidate->eGetKind(), BLK_EXITPOINT);
    EXPECT_STREQ(static_cast<JnADExitPoint*>(pValidate)->rstrName(), "Validate");
    const std::vector<std::string> lines = Lines(*pEditor);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "2 A company needs its registration");
    // fIsOn answers from the last computation, so the enabling is worked out anew before it is
    // asked.
    pEditor->ComputeEnabling(nullptr);
    EXPECT_TRUE(pEditor->fIsOn(kCmdADShowModifiable));
    EXPECT_TRUE(pEditor->fIsOn(kCmdADEditPoints));
    Command(*pEditor, kCmdADToTop);
    EXPECT_EQ(pEditor->pkGetTopBlock(), pEditor->pkGetRootBlock());
    // Show Modifiable Blocks twice changes nothing the second time.
    Command(*pEditor, kCmdADShowModifiable);
    // The lines after the first use are the reference. The command may change the view once,
    // coming from the full diagram, but a repeat must leave it alone.
    const std::vector<std::string> modifiable = Lines(*pEditor);
    Command(*pEditor, kCmdADShowModifiable);
    EXPECT_EQ(Lines(*pEditor), modifiable);

    // A diagram of its own keeps the view commands off and shows no dialog.
    JnWinActionDiagram* pOrder = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pOrder, nullptr);
    pOrder->ComputeEnabling(nullptr);
    for (int iId : {kCmdADShowFullLogic, kCmdADShowModifiable, kCmdADShowLocal}) EXPECT_FALSE(pOrder->fIsOn(iId));
    pApp->ExitInstance();
}

TEST_F(ADEditorTest, OpeningWithCtrlHeldRunsNoWholeCheckAndLeavesReducedCheckingAsItWas)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    const char* pszSection = RyResText(kTxtActionDiagramSection);
    // Reduced Checking is switched on first, so that a Ctrl opening which overwrote the stored
    // setting could be noticed afterwards.
    SetDefault(pszSection, "Reduced Checking", 1);
    RySetKeyHeld(VK_CONTROL, 1);
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    // Ends the simulated key before the first assertion, which might leave the test early, so that
    // the key does not stay held for whatever runs next.
    RySetKeyHeld(VK_CONTROL, -1);
    ASSERT_NE(pEditor, nullptr);
    EXPECT_EQ(iADGetCheckingLevel(), 3);
    // The fallback passed here is 0, so a 1 can only come from the stored value.
    EXPECT_EQ(GetDefault(pszSection, "Reduced Checking", 0), 1);
    // Puts the setting to 0 again, so that checking is not left reduced for later readers of it.
    SetDefault(pszSection, "Reduced Checking", 0);
    pApp->ExitInstance();
}

TEST_F(ADEditorTest, TheProgramEndsWithAnEditorOpenWithoutAnInternalError)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    ASSERT_NE(pkOpenInBrowser(pApp->pkMainFrame, "Edit Order"), nullptr);
    // Set up only after the editor is open, so what it records comes from the program's end. The
    // editor is deliberately left open until then.
    AssertRecorder asserts;
    pApp->ExitInstance();
    for (const auto& failure : asserts.failures())
        ADD_FAILURE() << failure.strSource << " line " << failure.iLine << ": " << failure.strCondition;
}

TEST_F(ADEditorTest, ADiagramWhoseBytesDoNotReadOpensNoEditorAndKeepsItsBytes)
{
    // Outlives the first program, so that the second can be compared with what the first one
    // stored.
    std::string strBytes;
    {
        auto pApp = MakeApp({Model()});
        ASSERT_TRUE(pApp->InitInstance());
        JnObj* pFunction = pkFunction("Edit Product");
        ASSERT_NE(pFunction, nullptr);
        JnLargeProperty* pProp = pFunction->pkGetLargeProperty(LP_ACTIONDIAGRAM);
        ASSERT_NE(pProp, nullptr);
        // Random bytes, then a real diagram cut short.
        std::string strRandom;
        // A fixed seed gives the same 300 bytes on every run, so a failure can be repeated.
        unsigned uSeed = 12345;
        for (int i = 0; i < 300; ++i) {
            // Unsigned arithmetic wraps modulo 2 to the power of 32, as the generator needs. The
            // first step gives 3554416254, and bits 16 to 23 of that make the first byte, 0xDC.
            uSeed = uSeed * 1103515245u + 12345u;
            strRandom.push_back(static_cast<char>((uSeed >> 16) & 0xFF));
        }
        const std::string strOrder = Bytes(pkFunction("Edit Order"));
        // The second case is the stored diagram of "Edit Order" without its last 20 bytes: it
        // starts out readable and ends too soon, which random bytes would hardly exercise.
        for (const std::string& strBad : {strRandom, strOrder.substr(0, strOrder.size() - 20)}) {
            ASSERT_TRUE(SetBytes(pProp, strBad));
            EXPECT_EQ(pkOpenInBrowser(pApp->pkMainFrame, "Edit Product"), nullptr);
            // The refused opening must leave the property as it is, so that a damaged diagram is
            // not replaced by an empty one.
            EXPECT_EQ(Bytes(pFunction), strBad);
        }
        // Holds the shortened diagram, the last of the two cases, and this is what the save below
        // puts into the model file.
        strBytes = Bytes(pFunction);
        EXPECT_NE(pkOpenInBrowser(pApp->pkMainFrame, "Edit Order"), nullptr) << "the other diagrams open";
        // Saving the model must carry the unreadable bytes along unchanged; the second start
        // checks that from the file.
        ASSERT_NE(static_cast<JnWinMDI*>(pApp->pkMainFrame)->SaveLocalMDL(0, 0), 0);
        pApp->ExitInstance();
    }
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    EXPECT_EQ(Bytes(pkFunction("Edit Product")), strBytes);
    pApp->ExitInstance();
}

TEST_F(ADEditorTest, TheSamplesDiagramsCheckCleanWhenRefreshed)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    RyErrStore& errors = *pApp->pkErrStore;
    for (const char* pszFunction : {"Edit Order", "Edit Customer"}) {
        SCOPED_TRACE(pszFunction);
        JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, pszFunction);
        ASSERT_NE(pEditor, nullptr);
        // Compared with the figure after the refresh instead of with zero, since starting and
        // opening may have logged errors of their own.
        const int32_t lErrors = errors.lGetError();
        Command(*pEditor, kCmdRefresh);
        // A block is reached here through its line, so the diagram is fully expanded before the
        // error flags are looked at. Otherwise blocks inside collapsed ones would go unchecked.
        Command(*pEditor, kCmdADDepthAll);
        EXPECT_EQ(errors.lGetError(), lErrors) << "last message " << errors.GetLastErrorId();
        const std::vector<std::string> lines = Lines(*pEditor);
        for (int i = 0; i < pEditor->rkGetLines().iGetLength(); ++i)
            EXPECT_FALSE(pEditor->rkGetLines().pkGet(i)->pkGetBlock()->rfInError()) << lines[static_cast<size_t>(i)];
    }
    pApp->ExitInstance();
}

// File > Close and File > Open of the sample in one session: the variables of the second
// model are derived afresh, and its diagrams open and check as the first time.
TEST_F(ADEditorTest, AfterFileCloseAndOpenTheSamplesDiagramsOpenAndCheckAgain)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    RyErrStore& errors = *pApp->pkErrStore;
    // Close and Open are commands of the frame, so they are dispatched to it, while Command
    // addresses the editor window.
    auto fnCommand = [&](int iId) {
        MenuCommandEvt evt(iId, 0);
        pFrame->Dispatch(evt);
    };
    // Round 0 checks the diagram, closes the model and opens it again; round 1 repeats the checks
    // on the reopened model and leaves at the break.
    for (int iRound = 0; iRound < 2; ++iRound) {
        SCOPED_TRACE(iRound);
        JnWinActionDiagram* pEditor = pkOpenInBrowser(pFrame, "Edit Order");
        ASSERT_NE(pEditor, nullptr);
        const int32_t lErrors = errors.lGetError();
        Command(*pEditor, kCmdRefresh);
        Command(*pEditor, kCmdADDepthAll);
        EXPECT_EQ(errors.lGetError(), lErrors) << "last message " << errors.GetLastErrorId();
        for (int i = 0; i < pEditor->rkGetLines().iGetLength(); ++i)
            EXPECT_FALSE(pEditor->rkGetLines().pkGet(i)->pkGetBlock()->rfInError()) << i;
        if (iRound) break;
        // Fetched while the model is open. After the close the pointer serves only as a key to
        // look up and is not followed.
        JnObj* pFirst = pkFunction("Edit Order");
        {
            // The refresh may have completed variable triples: they are not saved.
            ScriptedUi ui;
            // The question comes only if there is something to save, so it is scripted only then;
            // an answer nobody asks for would stay pending. Both flags are read before the close,
            // which takes the model away.
            if (pApp->pkLocalMdl->fHasBeenChanged() || pEditor->fHasBeenChanged())
                ui.Message("has been modified", IDNO);
            fnCommand(kCmdClose);
        }
        ASSERT_EQ(pApp->pkLocalMdl, nullptr);
        // The table of variable stores may itself be gone, which is as good as having no entry for
        // the function.
        EXPECT_TRUE(!VAR_TABLES || !VAR_TABLES->pkFind(pFirst)) << "the variable stores went with the model";
        ScriptedUi ui;
        // Answers the file dialog that the Open command brings up with the path of the same
        // sample.
        ui.File(Model().c_str());
        fnCommand(kCmdOpen);
        EXPECT_EQ(ui.Pending(), 0);
        ASSERT_NE(pApp->pkLocalMdl, nullptr);
    }
    pApp->ExitInstance();
}

TEST_F(ADEditorTest, RefreshAfterAFieldOfAStatementWasDeletedMarksItsLinesAndRemovesNothing)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    RyErrStore& errors = *pApp->pkErrStore;
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    Command(*pEditor, kCmdADDepthAll);
    // Taken before the deletion, as the measure that no line disappears through it.
    const std::vector<std::string> before = Lines(*pEditor);

    // The user deletes "Customer Number" from its dependency browser, confirming both questions.
    JnObj* pField = pk_TYPE_Field->FindObjectByObName("Customer Number", nullptr, nullptr, -1, 0);
    ASSERT_NE(pField, nullptr);
    JnContainer<JnObj> roots;
    roots.AddToTail(pField);
    // The repository hands out its callbacks by their base type. The checked cast gives null if
    // others than the program's own are installed, and the next line then ends the test.
    auto* pCallbacks = dynamic_cast<RyDllToAppCallbacks*>(pkRepoCallbacks());
    ASSERT_NE(pCallbacks, nullptr);
    RyDependencyBrowser* pBrowser = pCallbacks->pkCreateDependencyBrowser(&roots);
    ASSERT_NE(pBrowser, nullptr);
    JnBoxEntry* pRoot = nullptr;
    for (JnBoxEntry* p : pBrowser->rkGetBox().rkGetTree())
        if (std::strcmp(p->pszGetName(), "Customer Number") == 0) pRoot = p;
    ASSERT_NE(pRoot, nullptr);
    // Delete acts on the browser's selection, so the field's entry is selected and the flags are
    // set for it before the menu events are sent.
    pBrowser->rkGetBox().SetCurrentSelected(pRoot);
    pBrowser->SetFlags(pRoot);
    {
        ScriptedUi ui;
        // The two dialogs are scripted in the order in which they appear: first the one for the
        // dependent objects, then the confirmation.
        ui.Dialog(kDlgRippleDelete, [](RyDialogDriver& d) { d.Press(IDOK); });
        ui.Dialog(kDlgConfirmDelete, [](RyDialogDriver& d) { d.Press(IDOK); });
        // The events follow the order of a real click: the menu is initialised first, and the
        // command is dispatched after that.
        MenuInitEvt init(nullptr);
        pBrowser->Dispatch(init);
        MenuCommandEvt evt(kCmdBrowserDelete, 0);
        pBrowser->Dispatch(evt);
        EXPECT_EQ(ui.Pending(), 0);
    }
    // The pointer can still be asked after the deletion; what has ended is the object's being
    // stored.
    ASSERT_FALSE(pField->fIsStored());
    pBrowser->ClosePalette();

    // Refresh logs the statements' errors against their blocks and marks their lines.
    const int32_t lErrors = errors.lGetError();
    Command(*pEditor, kCmdRefresh);
    Command(*pEditor, kCmdADDepthAll);
    EXPECT_GT(errors.lGetError(), lErrors);
    const std::vector<std::string> after = Lines(*pEditor);
    EXPECT_EQ(after.size(), before.size()) << "nothing is removed";
    // Exactly the statements that name the deleted field are in error, their names marked.
    for (int i = 0; i < pEditor->rkGetLines().iGetLength(); ++i) {
        // Closing lines are passed over, since the statement's text with its names stands on the
        // opening line.
        JnADTextItem* pLine = pEditor->rkGetLines().pkGet(i);
        if (pLine->fIsClosing()) continue;
        const std::string& str = after[static_cast<size_t>(i)];
        // An equality, so it fails both ways: for a block in error whose line lacks the mark, and
        // for a marked line whose block is not in error. The comparison with 0 turns the flag into
        // a bool to match the other side.
        EXPECT_EQ(pLine->pkGetBlock()->rfInError() != 0, str.find("???Customer Number") != std::string::npos) << str;
    }
    pApp->ExitInstance();
}

TEST_F(ADEditorTest, AFunctionOwnedByAnotherUserOpensReadOnlyWithItsChangingCommandsGreyed)
{
    // A model whose "Edit Order" belongs to another user, who alone may change it.
    {
        auto pApp = MakeApp({Model()});
        ASSERT_TRUE(pApp->InitInstance());
        JnObj* pFunction = pkFunction("Edit Order");
        ASSERT_NE(pFunction, nullptr);
        // One more than the current user's number is certain to be a different owner, whatever
        // number the sample is used with.
        pFunction->rsurGetUserSur() = pApp->pkLocalMdl->rsurGetUserSur() + 1;
        pFunction->SetPermission(1, 0, 0);
        // The owner and the permission were set directly on the object, so it is marked as
        // modified before the model is saved.
        pFunction->SetModified();
        ASSERT_TRUE(pApp->pkLocalMdl->fSave(0, 0));
        pApp->ExitInstance();
    }
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    const std::string strBytes = Bytes(pkFunction("Edit Order"));
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    EXPECT_TRUE(pEditor->fIsReadOnly());
    EXPECT_EQ(pEditor->GetCaption().str(), "Action Diagram:  [(Read-Only)]Edit Order");
    Command(*pEditor, kCmdADDepthAll);
    // With a statement current the editing commands have something to act on, so it is the
    // read-only state and not a missing selection that greys them.
    ASSERT_NE(Select(*pEditor, BLK_ASSIGNMENT), nullptr);
    MenuInitEvt init(pEditor->GetMenu());
    // The menu's items get their state when the menu is initialised, so this comes before they are
    // asked.
    pEditor->Dispatch(init);
    Menu* pMenu = pEditor->GetMenu();
    ASSERT_NE(pMenu, nullptr);
    for (int iId : {kCmdADUndo, kCmdADPaste, kCmdADCut, kCmdADDelete, kCmdADCommentOut, kCmdADCommentIn}) {
        EXPECT_TRUE(pEditor->fIsMIReadOnly(iId)) << iId;
        // The read-only answer is wanted for each command, the greyed state only for those this
        // window's menu contains.
        if (pMenu->HasItem(iId)) {
            EXPECT_FALSE(pMenu->isEnabled(iId)) << iId;
        }
    }
    // The view commands stay on, and a changing command chosen anyway changes nothing.
    EXPECT_FALSE(pEditor->fIsMIReadOnly(kCmdADDepth1));
    EXPECT_FALSE(pEditor->fIsMIReadOnly(kCmdADCopy));
    Command(*pEditor, kCmdADCommentOut);
    Command(*pEditor, kCmdADDelete);
    // Both the flag and the stored bytes are checked: the first shows that the window took no
    // change, the second that nothing reached the function.
    EXPECT_FALSE(pEditor->fHasBeenChanged());
    EXPECT_EQ(Bytes(pkFunction("Edit Order")), strBytes);
    pApp->ExitInstance();
}

TEST_F(ADEditorTest, TheEditorsBarsShowWithItsWindowAndTheirButtonsFollowItsEnabling)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    JnWinToolBar* pEditing = pFrame->GetToolBar(kCmdBarAdEditing);
    JnWinToolBar* pNavigation = pFrame->GetToolBar(kCmdBarAdNavigation);
    ASSERT_NE(pEditing, nullptr);
    ASSERT_NE(pNavigation, nullptr);
    // The numbers depend on the bars' resources, so adding or removing a button means changing
    // them here.
    EXPECT_EQ(pEditing->GetButtonCount(), 15);
    EXPECT_EQ(pNavigation->GetButtonCount(), 14);
    // The bars exist from the program's start but stay hidden until an editor is the active
    // window.
    EXPECT_FALSE(pEditing->isShown());
    EXPECT_FALSE(pNavigation->isShown());

    JnWinActionDiagram* pEditor = pkOpenInBrowser(pFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    pFrame->SetActiveMDIChild(pEditor, 1);
    EXPECT_TRUE(pEditing->isShown());
    EXPECT_TRUE(pNavigation->isShown());

    // A button runs the window's command; one the window does not run yet stays greyed.
    Command(*pEditor, kCmdADDepthAll);
    ASSERT_TRUE(pNavigation->ClickButton(kCmdADDepth1));
    // Nine lines are what depth 1 shows of this function, so the button had the same effect as the
    // command.
    EXPECT_EQ(Lines(*pEditor).size(), 9u);
    EXPECT_FALSE(pEditing->isButtonEnabled(kCmdADPaste));
    EXPECT_FALSE(pNavigation->isButtonEnabled(kCmdADAscend)) << "nothing to ascend to";
    ASSERT_NE(Select(*pEditor, BLK_SUBROUTINE), nullptr);
    // Select sets the rows from code, so the list box's selection notice is passed on by hand,
    // letting the editor work out its enabling for the subroutine's line. The Descend button is
    // clicked after that.
    ControlEvt selected(kADLineBoxId, 0, nullptr, nullptr);
    pEditor->ListBoxSel(selected);
    ASSERT_TRUE(pNavigation->ClickButton(kCmdADDescend));
    EXPECT_EQ(pEditor->pkGetTopBlock()->eGetKind(), BLK_SUBROUTINE);
    EXPECT_TRUE(pNavigation->isButtonEnabled(kCmdADAscend));
    EXPECT_TRUE(pNavigation->isButtonEnabled(kCmdADToTop));
    ASSERT_TRUE(pNavigation->ClickButton(kCmdADToTop));
    EXPECT_EQ(pEditor->pkGetTopBlock(), pEditor->pkGetRootBlock());

    // Another window active: the bars go; back to the editor: they show again.
    pFrame->SetActiveMDIChild(pEditor, 0);
    EXPECT_FALSE(pEditing->isShown());
    EXPECT_FALSE(pNavigation->isShown());
    pFrame->SetActiveMDIChild(pEditor, 1);
    EXPECT_TRUE(pNavigation->isShown());
    pApp->ExitInstance();
}

TEST_F(ADEditorTest, CutCopyAndPasteFollowTheSelectionAndTheClipboard)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);
    ListBox* pList = editor.rkGetBox().pkList();
    // The last row is the function's closing line, whose index depends on the sample and is
    // therefore not written as a number.
    const int iLast = pList->GetCount() - 1;
    // Selects the lines of the indexes, the first current.
    auto SelectLines = [&](std::vector<int> lines) {
        for (int k = 0; k < pList->GetCount(); ++k) pList->SetSel(k, 0);
        // front must not be called on an empty vector, so an empty choice only clears the
        // selection.
        if (!lines.empty()) pList->ChangeCurrentIndex(lines.front());
        for (int i : lines) pList->SetSel(i, 1);
    };
    struct Case {
        const char* pszWhat;
        std::vector<int> lines;
        const char* pszClipboard;
        int fCopy, fCut, fPaste;
    };
    // The rows spell out the rules: copy and cut need a selection without the function's own line,
    // and paste needs text on the clipboard and a single selected line. Rows 0 and 2 together fail
    // both, so all three commands are off although the clipboard holds text.
    const Case cases[] = {
        {"a statement, empty clipboard", {2}, "", 1, 1, 0},
        {"a statement, text on the clipboard", {2}, "Set X = 1", 1, 1, 1},
        {"two statements", {2, 3}, "Set X = 1", 1, 1, 0},
        {"the function's line", {0}, "Set X = 1", 0, 0, 1},
        {"the function's closing line", {iLast}, "Set X = 1", 0, 0, 1},
        {"a statement with the function's line", {0, 2}, "Set X = 1", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // The clipboard and the selection are both set before the menu is initialised, since the
        // enabling is computed from them at that moment.
        QApplication::clipboard()->setText(QString::fromUtf8(c.pszClipboard));
        SelectLines(c.lines);
        MenuInitEvt init(editor.GetMenu());
        editor.Dispatch(init);
        EXPECT_EQ(editor.fIsOn(kCmdADCopy), c.fCopy);
        EXPECT_EQ(editor.fIsOn(kCmdADCut), c.fCut);
        // Delete has no column of its own, because it is expected to follow Cut in every case.
        EXPECT_EQ(editor.fIsOn(kCmdADDelete), c.fCut);
        EXPECT_EQ(editor.fIsOn(kCmdADPaste), c.fPaste);
    }
    // The clipboard is shared beyond this window, so the text of the last case is taken off it.
    QApplication::clipboard()->clear();
    pApp->ExitInstance();
}

TEST_F(ADEditorTest, AGenerationReadsAnOpenEditorsUnsavedBlocks)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    // Read before the change, to show at the end that the function's storage was left alone.
    const std::string strStored = Bytes(pEditor->pkGetFunction());
    Command(*pEditor, kCmdADDepthAll);
    JnADBlock* pWhile = Select(*pEditor, BLK_WHILE);
    ASSERT_NE(pWhile, nullptr);
    Command(*pEditor, kCmdADCommentOut);
    ASSERT_TRUE(pEditor->fHasBeenChanged());
    {
        JnADMemStr diagram;
        diagram.Init(pEditor->pkGetFunction(), nullptr, nullptr, nullptr);
        diagram.BuildStructure(0);
        // The pointers are compared, not the contents: blocks read from storage would be other
        // objects and would lack the commenting out made just before.
        EXPECT_EQ(diagram.pkGetRootBlock(), pEditor->pkGetRootBlock()) << "the window's blocks, not storage";
        EXPECT_TRUE(pWhile->fIsRem());
    }
    EXPECT_EQ(Bytes(pEditor->pkGetFunction()), strStored) << "nothing was saved";
    pApp->ExitInstance();
}

TEST_F(ADEditorTest, TheEditPointDialogNestsOrFlattensAndSortsKeepingPreEditAndPostPoints)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    ScriptedUi ui;
    // Cancel in this dialog gives up only the choice of a point; the editor still opens, at its
    // root block.
    ui.Dialog(kDlgADSelectEditPoint, [](RyDialogDriver& d) { d.Press(IDCANCEL); });
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Company Customer");
    ASSERT_NE(pEditor, nullptr);
    EXPECT_EQ(pEditor->pkGetTopBlock(), pEditor->pkGetRootBlock()) << "Cancel leaves the editor as it was";

    const char* pszSection = RyResText(kTxtActionDiagramSection);
    // Each item as "<name of its point> <kind>", and whether it shows the keyword alone.
    struct Case {
        int fNested, fSorted;
        std::vector<std::string> points;
    };
    // Pre, edit and post stay together in this order in every case. Sorting moves whole groups by
    // the name of their point, so "Totals" comes before "Validate", while "pre" still precedes
    // "edit".
    const std::vector<std::string> asBuilt = {"Validate pre", "Validate edit", "Validate post",
                                              "Totals pre",   "Totals edit",   "Totals post"};
    const std::vector<std::string> sorted = {"Totals pre",   "Totals edit",   "Totals post",
                                             "Validate pre", "Validate edit", "Validate post"};
    // The expected order depends on the sort setting alone; nesting changes how the entries are
    // shown, not their sequence.
    const Case cases[] = {{1, 0, asBuilt}, {0, 0, asBuilt}, {1, 1, sorted}, {0, 1, sorted}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fNested) + " nested, " + std::to_string(c.fSorted) + " sorted");
        // Both settings are stored before the dialog is constructed, so that it finds them
        // whenever it reads them.
        SetDefault(pszSection, "Edit Point Dialog Show Nesting", c.fNested);
        SetDefault(pszSection, "Edit Point Dialog Alpha Sort", c.fSorted);
        std::vector<std::string> items;
        ui.Dialog(kDlgADSelectEditPoint, [&](RyDialogDriver& d) {
            for (int i = 0; i < d.Count(kCtlADEditPointList); ++i)
                items.push_back(d.ItemText(kCtlADEditPointList, i).str());
            d.Press(IDCANCEL);
        });
        JnADWinExitPointDialog dialog(pEditor);
        // A cancelled dialog returns no block. Its entries can still be read below, because the
        // dialog object lives until the end of the round.
        EXPECT_EQ(dialog.Run(), nullptr);
        std::vector<std::string> points;
        for (JnADWinExitPointEntry* p : dialog.ShownEntries()) {
            const int eKind = p->pkGetBlock()->eGetKind();
            points.push_back(std::string(static_cast<JnADExitPoint*>(p->pkGetBlock())->rstrName()) +
                             (eKind == BLK_PREPOINT    ? " pre"
                              : eKind == BLK_POSTPOINT ? " post"
                                                       : " edit"));
            // Beside their edit point the pre and post points show their keyword only.
            EXPECT_EQ(std::string(p->pszGetName()).find(static_cast<JnADExitPoint*>(p->pkGetBlock())->rstrName()) ==
                          std::string::npos,
                      eKind != BLK_EXITPOINT)
                << p->pszGetName();
        }
        EXPECT_EQ(points, c.points);
        // What the list control offered is held against the expected number too, so the entries
        // checked above are not merely kept internally.
        EXPECT_EQ(items.size(), c.points.size());
    }
    // Ends with nesting on and sorting off, the same pair as in the first case, instead of the
    // last case's values.
    SetDefault(pszSection, "Edit Point Dialog Show Nesting", 1);
    SetDefault(pszSection, "Edit Point Dialog Alpha Sort", 0);
    pApp->ExitInstance();
}

TEST_F(ADEditorTest, TheLinesPopUpMenuIsEnabledByTheLineAndRunsTheChosenCommand)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    Command(*pEditor, kCmdADDepthAll);
    JnADBlock* pSub = Select(*pEditor, BLK_SUBROUTINE);
    ASSERT_NE(pSub, nullptr);
    ScriptedUi ui;
    // The script checks the menu's state while it is open and then chooses Descend from it.
    // Comment In is off because the subroutine is not commented out, and Ascend because the
    // function is still the top block.
    ui.PopupMenu(kCmdADDescend, [](Menu& menu) {
        EXPECT_TRUE(menu.isEnabled(kCmdADDescend));
        EXPECT_FALSE(menu.isEnabled(kCmdADAscend)) << "nothing to ascend to";
        EXPECT_TRUE(menu.isEnabled(kCmdADCommentOut));
        EXPECT_FALSE(menu.isEnabled(kCmdADCommentIn));
    });
    pEditor->DoPopUp(Point(10, 10));
    EXPECT_EQ(ui.Pending(), 0);
    // The chosen command has already run when DoPopUp returns, and it went to the line that Select
    // had made current.
    EXPECT_EQ(pEditor->pkGetTopBlock(), pSub);
    pApp->ExitInstance();
}
