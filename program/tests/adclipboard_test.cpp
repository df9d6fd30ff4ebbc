// The block clipboard in the workbench started in process on a copy of the sample, through
// the system clipboard: a block copied once with its selected child, its text in the
// interchange form; pasted into another function's editor after the current block with its
// call bound there by name; three blocks cut as one undo step that one Undo brings back.
#include "program/tests/sample_fixture.h"

#include "program/tests/adeditor_walk.h"

#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/adfunc/jnadtextio.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/funccall/jnadproccall.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "program/main/jnwinmdi.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/rycp1252.h"
#include "repository/object/jnobj.h"
#include "resources/ids/ui/actiondiagram.h"
#include "testsupport/scriptedui.h"
#include "winbase/main/jnwinmdibase.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {
using namespace adwalk;

void SelectLines(JnWinActionDiagram& editor, const std::vector<int>& lines)
{
    ListBox* pList = editor.rkGetBox().pkList();
    pList->ChangeCurrentIndex(lines.front());
    for (int k = 0; k < pList->GetCount(); ++k)
        pList->SetSel(k, std::find(lines.begin(), lines.end(), k) != lines.end());
    editor.SetCurrentLine(editor.rkGetLines().pkGet(lines.front()));
    editor.SetInsertMode(editor.rkGetLines().pkGet(lines.front()));
}

int iLineOfKind(JnWinActionDiagram& editor, int eKind)
{
    JnADTextItemList& lines = editor.rkGetLines();
    for (int i = 0; i < lines.iGetLength(); ++i)
        if (lines.pkGet(i)->pkGetBlock()->eGetKind() == eKind && !lines.pkGet(i)->fIsClosing()) return i;
    return -1;
}

void PressInBox(JnWinActionDiagram& editor, int iKey)
{
    QWidget* pList = editor.rkGetBox().pkList()->Handle();
    QKeyEvent press(QEvent::KeyPress, iKey, Qt::ControlModifier);
    QApplication::sendEvent(pList, &press);
    QKeyEvent release(QEvent::KeyRelease, iKey, Qt::ControlModifier);
    QApplication::sendEvent(pList, &release);
}

std::string ClipboardText() { return QApplication::clipboard()->text().toStdString(); }

// The block lines of the clipboard's text, in Windows-1252, with their marks.
std::vector<std::string> BlockLines(const std::string& strUtf8)
{
    std::vector<std::string> lines;
    std::istringstream in(RyUtf8ToCp1252(strUtf8));
    for (std::string s; std::getline(in, s);) {
        if (!s.empty() && s.back() == '\r') s.pop_back();
        const size_t at = s.find_first_not_of('\t');
        if (at != std::string::npos && s[at] == kADTextBlockMark) lines.push_back(s.substr(at));
    }
    return lines;
}

JnADBlock* pkFirstOfKind(JnADBlock* pTree, int eKind)
{
    JnContainer<JnADBlock> all;
    pTree->FindAllComponents(all, static_cast<BlockType>(eKind), 1);
    return all.PeekHead();
}

// The bindings of a call as "<parameter>\t<argument>" texts.
std::vector<std::string> Bindings(JnADBlock* pBlock)
{
    std::vector<std::string> texts;
    auto* pCall = dynamic_cast<JnADFunctionCall*>(pBlock);
    JnContainer<JnADBind>* pBindings = pCall ? pCall->pkGetBinding(1, 0) : nullptr;
    if (pBindings)
        for (JnADBind* p : *pBindings) texts.push_back(p->pszGetText());
    return texts;
}
} // namespace

using ADClipboardTest = SampleTest;

TEST_F(ADClipboardTest, CopiedBlocksPasteIntoAnotherEditorAndACutIsOneUndoStep)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    QApplication::clipboard()->clear();
    JnWinActionDiagram* pOrder = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pOrder, nullptr);
    Command(*pOrder, kCmdADDepthAll);
    // The sample's call of Edit Customer passes Edit Order's Local, which Edit Customer has not:
    // the user clears that binding in the call's parameter dialog and saves, so the call pasted
    // below carries its unbound parameter alone.
    auto* pOrderCall = static_cast<JnADFunctionCall*>(
        pOrder->rkGetLines().pkGet(iLineOfKind(*pOrder, BLK_FUNCTIONCALL))->pkGetBlock());
    SelectLines(*pOrder, {iLineOfKind(*pOrder, BLK_FUNCTIONCALL)});
    {
        ScriptedUi ui;
        ui.Dialog(kDlgADProcCall, [&](RyDialogDriver& d) {
            auto* pDialog = dynamic_cast<JnADWinProcCallDialog*>(d.Dialog());
            ASSERT_NE(pDialog, nullptr);
            pDialog->rkGetGrid().ChangeCurrentIndex(0);
            pDialog->fCommand(kCtlProcCallClear);
            pDialog->OKed();
        });
        Command(*pOrder, kCmdADBlockProperties);
        EXPECT_EQ(ui.Pending(), 0);
    }
    ASSERT_EQ(Bindings(pOrderCall), std::vector<std::string>{"Input<Customer Number>\t???"});
    ASSERT_EQ(pOrder->fSave(), 1);
    const std::vector<std::string> orderLines = Lines(*pOrder);

    // The sequence and its first child: the sequence once, the child inside it.
    const int iSeq = iLineOfKind(*pOrder, BLK_SEQUENCE);
    ASSERT_GE(iSeq, 0);
    JnADBlock* pSequence = pOrder->rkGetLines().pkGet(iSeq)->pkGetBlock();
    const std::vector<std::string> callBindings = Bindings(pkFirstOfKind(pSequence, BLK_FUNCTIONCALL));
    SelectLines(*pOrder, {iSeq, iSeq + 1});
    PressInBox(*pOrder, Qt::Key_C);
    const std::string strCopied = ClipboardText();
    ASSERT_GE(strCopied.size(), 4u);
    EXPECT_EQ(strCopied.substr(strCopied.size() - 4), "@@\r\n");
    EXPECT_NE(strCopied.find("\xC2\xAA+1 "), std::string::npos) << "0xAA comes as its character";
    const std::vector<std::string> copied = BlockLines(strCopied);
    const int nTop = static_cast<int>(
        std::count_if(copied.begin(), copied.end(), [](const std::string& s) { return s.rfind("\xAA+1 ", 0) == 0; }));
    EXPECT_EQ(nTop, 1) << strCopied;
    EXPECT_EQ(copied.size(), static_cast<size_t>(pSequence->rkGetChildren().iGetLength()) + 1) << strCopied;
    EXPECT_EQ(Lines(*pOrder), orderLines);
    EXPECT_FALSE(pOrder->fHasBeenChanged()) << "a copy changes nothing";

    // Pasted after the current block of another function's editor; the call binds there.
    JnWinActionDiagram* pCustomer = pkOpenInBrowser(pApp->pkMainFrame, "Edit Customer");
    ASSERT_NE(pCustomer, nullptr);
    Command(*pCustomer, kCmdADDepthAll);
    const std::vector<std::string> customerLines = Lines(*pCustomer);
    const int iComment = iLineOfKind(*pCustomer, BLK_COMMENT);
    ASSERT_GE(iComment, 0);
    JnADBlock* pAt = pCustomer->rkGetLines().pkGet(iComment)->pkGetBlock();
    SelectLines(*pCustomer, {iComment});
    PressInBox(*pCustomer, Qt::Key_V);
    JnADBlock* pPasted = pAt->pkGetNext();
    ASSERT_NE(pPasted, nullptr);
    EXPECT_EQ(pPasted->eGetKind(), BLK_SEQUENCE);
    EXPECT_EQ(static_cast<size_t>(pPasted->rkGetChildren().iGetLength()),
              static_cast<size_t>(pSequence->rkGetChildren().iGetLength()));
    EXPECT_STREQ(pPasted->pszGetNarrative(), pSequence->pszGetNarrative());
    JnADBlock* pCall = pkFirstOfKind(pPasted, BLK_FUNCTIONCALL);
    ASSERT_NE(pCall, nullptr);
    EXPECT_EQ(pCall->rpobjFunction(), pCustomer->pkGetFunction());
    EXPECT_EQ(Bindings(pCall), callBindings);
    EXPECT_TRUE(pCustomer->fHasBeenChanged());
    int nSequenceLines = 0;
    for (int i = iSeq; i < pOrder->rkGetLines().iGetLength(); ++i) {
        ++nSequenceLines;
        JnADTextItem* p = pOrder->rkGetLines().pkGet(i);
        if (p->pkGetBlock() == pSequence && p->fIsClosing()) break;
    }
    EXPECT_EQ(Lines(*pCustomer).size(), customerLines.size() + static_cast<size_t>(nSequenceLines));
    EXPECT_TRUE(pCustomer->Handle()->grab().save(QString::fromStdString(TarnPictureDir() + "/ad-pasted.png")));
    // The paste is one undo step.
    PressInBox(*pCustomer, Qt::Key_Z);
    EXPECT_EQ(Lines(*pCustomer), customerLines);

    // Three one-line blocks cut: one place on the undo stack, one Undo brings all three back.
    std::vector<int> plain;
    for (int i = 1; i < pOrder->rkGetLines().iGetLength() && plain.size() < 3; ++i) {
        JnADTextItem* p = pOrder->rkGetLines().pkGet(i);
        if (!p->fIsClosing() && !p->pkGetBlock()->fIsCompound()) plain.push_back(i);
    }
    ASSERT_EQ(plain.size(), 3u);
    SelectLines(*pOrder, plain);
    const int iPlaces = pOrder->iGetPlaces();
    PressInBox(*pOrder, Qt::Key_X);
    EXPECT_EQ(pOrder->iGetPlaces(), iPlaces + 1);
    EXPECT_EQ(Lines(*pOrder).size(), orderLines.size() - 3);
    EXPECT_EQ(BlockLines(ClipboardText()).size(), 3u);
    PressInBox(*pOrder, Qt::Key_Z);
    EXPECT_EQ(Lines(*pOrder), orderLines);
    pApp->ExitInstance();
}

namespace {
// A drag of the editor's lines, as the editor itself hands them over.
struct DraggedLines {
    JnDragObject drag{5};
    DraggedLines(JnWinActionDiagram& editor, const std::vector<int>& lines)
    {
        for (int i : lines) drag.rctGetData().AddToTail(reinterpret_cast<JnObj*>(editor.rkGetLines().pkGet(i)));
    }
};

int nLive(JnWinActionDiagram& editor, int eKind)
{
    JnContainer<JnADBlock> all;
    editor.pkGetRootBlock()->FindAllComponents(all, static_cast<BlockType>(eKind), 1);
    return all.iGetLength();
}
} // namespace

// Lines dragged within one editor move and keep their numbers, with Ctrl they are copied, from
// another editor always copied; a drop on a line inside a dragged block is refused; one line
// dropped on the entry line gives its text; the clipboard keeps what it held.
TEST_F(ADClipboardTest, DraggedLinesMoveWithinAnEditorAndCopyBetweenEditors)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    QApplication::clipboard()->setText("kept");
    JnWinActionDiagram* pOrder = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pOrder, nullptr);
    Command(*pOrder, kCmdADDepthAll);
    const std::vector<std::string> before = Lines(*pOrder);
    auto line = [&](JnWinActionDiagram& editor, int eKind) {
        const int i = iLineOfKind(editor, eKind);
        EXPECT_GE(i, 0) << eKind;
        return i;
    };

    // A drop inside the dragged block is refused.
    const int iSeq = line(*pOrder, BLK_SEQUENCE);
    {
        DraggedLines seq(*pOrder, {iSeq});
        EXPECT_EQ(pOrder->fCanDropBlocks(&seq.drag, 0, 0, nullptr, pOrder->rkGetLines().pkGet(iSeq + 1)), 0);
    }

    // The While moves to the sequence, after it as a statement entered there, its comment with
    // it, both keeping their numbers.
    const int iWhile = line(*pOrder, BLK_WHILE);
    JnADBlock* pWhile = pOrder->rkGetLines().pkGet(iWhile)->pkGetBlock();
    const LONG surWhile = pWhile->rsurLocalSur();
    const LONG surInside = pWhile->pkGetFirstLiveChild()->rsurLocalSur();
    {
        DraggedLines whileLine(*pOrder, {iWhile});
        SelectLines(*pOrder, {iWhile});
        ASSERT_EQ(pOrder->fDropBlocks(&whileLine.drag, 0, 0, nullptr, pOrder->rkGetLines().pkGet(iSeq)), 1);
    }
    EXPECT_EQ(nLive(*pOrder, BLK_WHILE), 1);
    JnADBlock* pMoved = pOrder->rkGetLines().pkGet(line(*pOrder, BLK_WHILE))->pkGetBlock();
    EXPECT_NE(pMoved, pWhile);
    EXPECT_EQ(pMoved->rsurLocalSur(), surWhile);
    ASSERT_NE(pMoved->pkGetFirstLiveChild(), nullptr);
    EXPECT_EQ(pMoved->pkGetFirstLiveChild()->rsurLocalSur(), surInside);
    EXPECT_GT(line(*pOrder, BLK_WHILE), line(*pOrder, BLK_SEQUENCE));
    EXPECT_LT(line(*pOrder, BLK_WHILE), line(*pOrder, BLK_CONDITION));
    EXPECT_EQ(ClipboardText(), "kept");
    // One Undo takes the move back.
    int iCalls = 0;
    pOrder->fUndo(iCalls);
    Command(*pOrder, kCmdADDepthAll);
    EXPECT_EQ(Lines(*pOrder), before);

    // With Ctrl the While is copied.
    {
        DraggedLines whileLine(*pOrder, {line(*pOrder, BLK_WHILE)});
        pOrder->SetDropKeys(1, 0);
        ASSERT_EQ(pOrder->fDropBlocks(&whileLine.drag, 0, 0, nullptr,
                                      pOrder->rkGetLines().pkGet(line(*pOrder, BLK_SEQUENCE))),
                  1);
        pOrder->SetDropKeys(0, 0);
    }
    EXPECT_EQ(nLive(*pOrder, BLK_WHILE), 2);
    EXPECT_EQ(ClipboardText(), "kept");

    // From another editor: copied, the source unchanged.
    pOrder->ClearChanged();
    Command(*pOrder, kCmdADDepthAll);
    const std::vector<std::string> orderLines = Lines(*pOrder);
    JnWinActionDiagram* pCustomer = pkOpenInBrowser(pApp->pkMainFrame, "Edit Customer");
    ASSERT_NE(pCustomer, nullptr);
    Command(*pCustomer, kCmdADDepthAll);
    const int nComments = nLive(*pCustomer, BLK_COMMENT);
    {
        DraggedLines comment(*pOrder, {line(*pOrder, BLK_COMMENT)});
        ASSERT_EQ(pCustomer->fDropBlocks(&comment.drag, 0, 0, nullptr,
                                         pCustomer->rkGetLines().pkGet(line(*pCustomer, BLK_COMMENT))),
                  1);
    }
    EXPECT_EQ(nLive(*pCustomer, BLK_COMMENT), nComments + 1);
    EXPECT_EQ(Lines(*pOrder), orderLines);
    EXPECT_FALSE(pOrder->fHasBeenChanged());

    // One line on the entry line: its statement's text.
    {
        const int iIf = line(*pOrder, BLK_CONDITION);
        DraggedLines ifLine(*pOrder, {iIf});
        char sz[512] = "";
        pOrder->rkGetLines().pkGet(iIf)->pkGetBlock()->pszGetStatementText(sz, sizeof sz);
        ASSERT_EQ(pOrder->fDropBlocks(&ifLine.drag, 0, 0, &pOrder->rkGetEntryLine(), nullptr), 1);
        EXPECT_EQ(std::string(pOrder->GetEntryLineText().c_str()), std::string(sz));
    }

    // A function dragged from elsewhere onto the entry line: its full name after the text there.
    pOrder->SetEntryLineText("Call ");
    JnObj* pProduct = pkFunction("Edit Product");
    ASSERT_NE(pProduct, nullptr);
    pApp->pkMainFrame->AddDragObject(1, pProduct);
    EXPECT_EQ(pOrder->fDrop(POINT{10, 2}), 1);
    pApp->pkMainFrame->rkGetDragObjects().FlushData();
    EXPECT_EQ(std::string(pOrder->GetEntryLineText().c_str()),
              std::string("Call ") + pProduct->pszGetFullName(nullptr));

    pCustomer->ClearChanged();
    pOrder->ClearChanged();
    pApp->ExitInstance();
}

// A call copied with a stored binding and pasted into another function's editor: the binding's
// source is found there by its name, among the variables of the function it is pasted into.
TEST_F(ADClipboardTest, APastedCallBindsToTheVariablesOfItsNewFunctionByName)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    QApplication::clipboard()->clear();
    JnObj* pCustomerFunction = pkFunction("Edit Customer");
    ASSERT_NE(pCustomerFunction, nullptr);
    JnWinActionDiagram* pOrder = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pOrder, nullptr);
    Command(*pOrder, kCmdADDepthAll);
    const int iCall = iLineOfKind(*pOrder, BLK_FUNCTIONCALL);
    ASSERT_GE(iCall, 0);
    auto* pCall = static_cast<JnADFunctionCall*>(pOrder->rkGetLines().pkGet(iCall)->pkGetBlock());

    // The call's input bound to the order's own input of the same field.
    RyVariableStore* pOrderStore = pkRyGetVariableStore(pOrder->pkGetFunction());
    ASSERT_NE(pOrderStore, nullptr);
    RyVariable* pOrderInput = pOrderStore->pkFindVariableByName("Input");
    ASSERT_NE(pOrderInput, nullptr);
    JnContainer<JnADBind> bindings;
    for (JnADBind* p : *pCall->pkGetBinding(1, 0)) {
        RyVariable* pTo = p->rParameter().pkGetVar();
        ASSERT_NE(pTo, nullptr);
        auto* pBind = new JnADBind;
        pBind->SetVariables(&pTo->rKey(), p->rParameter().pobjGetObject(), &pOrderInput->rKey(),
                            p->rParameter().pobjGetObject());
        bindings.AddToTail(pBind);
    }
    ASSERT_EQ(bindings.iGetLength(), 1);
    pCall->SetBinding(1, pCustomerFunction, &bindings);
    pOrder->SetChanged();
    ASSERT_EQ(pOrder->fSave(), 1);
    pOrder->CloseWindow();
    pOrder = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pOrder, nullptr);
    Command(*pOrder, kCmdADDepthAll);

    SelectLines(*pOrder, {iLineOfKind(*pOrder, BLK_FUNCTIONCALL)});
    PressInBox(*pOrder, Qt::Key_C);
    const std::string strCopied = RyUtf8ToCp1252(ClipboardText());
    EXPECT_NE(strCopied.find("|3 Input\r\n"), std::string::npos) << strCopied;

    JnWinActionDiagram* pCustomer = pkOpenInBrowser(pApp->pkMainFrame, "Edit Customer");
    ASSERT_NE(pCustomer, nullptr);
    Command(*pCustomer, kCmdADDepthAll);
    const int iComment = iLineOfKind(*pCustomer, BLK_COMMENT);
    ASSERT_GE(iComment, 0);
    JnADBlock* pAt = pCustomer->rkGetLines().pkGet(iComment)->pkGetBlock();
    SelectLines(*pCustomer, {iComment});
    PressInBox(*pCustomer, Qt::Key_V);
    JnADBlock* pPasted = pAt->pkGetNext();
    ASSERT_NE(pPasted, nullptr);
    ASSERT_EQ(pPasted->eGetKind(), BLK_FUNCTIONCALL);
    EXPECT_EQ(Bindings(pPasted), (std::vector<std::string>{"Input<Customer Number>\tInput<Customer Number>"}));
    JnContainer<JnADBind>* pPastedBindings = static_cast<JnADFunctionCall*>(pPasted)->pkGetBinding(1, 0);
    ASSERT_NE(pPastedBindings, nullptr);
    ASSERT_EQ(pPastedBindings->iGetLength(), 1);
    JnADBind* pBind = pPastedBindings->PeekHead();
    EXPECT_TRUE(pBind->fIsStored());
    RyVariableStore* pCustomerStore = pkRyGetVariableStore(pCustomerFunction);
    ASSERT_NE(pCustomerStore, nullptr);
    EXPECT_EQ(pBind->rArgument().pkGetVar(), pCustomerStore->pkFindVariableByName("Input"))
        << "the source is Edit Customer's own Input";
    pCustomer->ClearChanged();
    pOrder->ClearChanged();
    pApp->ExitInstance();
}
