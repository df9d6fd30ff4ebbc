// The block commands of the diagram editor: which statements can be edited in detail and
// over which window their dialog opens, what they refer to, and the property windows and
// model editor they show their objects in.
#include "actiondiagram/tests/adfixture.h"

#include "actiondiagram/actdiag/jnadeditordialogs.h"
#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/main/ryactdgmdllcallbacks.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/cmpmgr/rycmobject.h"
#include "repository/metadata/jnmetatypes.h"
#include "resources/ids/winbase-dialogs.h"
#include "testsupport/scriptedui.h"
#include "testsupport/testcallbacks_impl.h"
#include "winbase/main/jnwinmdichild.h"

#include "platform/rygui/ryscriptmodal.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The application's end of the callback chain at the action diagram library's level: the
// windows it is asked to open are recorded.
class EditCallbacks : public TestCallbacksOn<RyActDgmDllCallbacks> {
public:
    // Filled in call order and never cleared within a test, so an expectation on it covers
    // everything opened since SetUp. The pointers are borrowed from the repository objects.
    std::vector<JnObj*> properties;
    // One inner vector per request. The pointers are copied out of the caller's container, so a
    // record stays readable after that container has gone.
    std::vector<std::vector<JnObj*>> shown;

    void SetGenStatusErrorCounts(int, int) override {}
    void ShowTripleEditorObjects(JnTripleEditor*, JnContainer<JnObj>& objects, int) override
    {
        shown.emplace_back(objects.begin(), objects.end());
    }
    int fIsBatchImport() override { return 0; }
    void GenerateObject(JnObj*) override {}
    int ShowObjectInfo(JnObj*, int) override { return 0; }
    void ShowTripleInfo(JnTriple*) override {}
    Window* pkCreateWinObjPrp(JnQryObj*) override { return nullptr; }
    // Only this overload records. The one taking a JnQryObj also answers null but leaves no trace,
    // so a window asked for through it would not show up in properties.
    Window* pkCreateWinObjPrp(JnObj* pObj) override
    {
        properties.push_back(pObj);
        return nullptr;
    }
    Window* pkCreateWinInheritancePath(JnQryObj*) override { return nullptr; }
    Window* pkCreateWinInheritancePath(JnObj*) override { return nullptr; }
    RyDependencyBrowser* pkCreateDependencyBrowser(JnContainer<JnObj>*) override { return nullptr; }
    void AddObjectsToList(Window*, JnContainer<JnObj>*) override {}
};

template class TestCallbacksOn<RyActDgmDllCallbacks>;

namespace {

// A diagram editor window that records the dialogs its statements open and answers
// "unchanged".
class EditorWindow : public JnWinMDIChild, public JnADEditorDialogs {
public:
    EditorWindow() : JnWinMDIChild(1030, 0, nullptr) {}
    // One record per dialog, with strDialog telling which override wrote it. What an override is
    // not given, or does not name, is stored as null; an override that receives no parent window
    // stores this window instead.
    struct Opened {
        std::string strDialog;
        JnWinMDIChild* pParent;
        JnADBlock* pBlock;
        JnObj* pObj;
    };
    std::vector<Opened> opened;

    // The parent is recorded as it was passed, which lets a test check the window a call chose for
    // itself. The first argument is not kept, so no test can check it. The 0 returned here is what
    // fEditDetail is expected to hand back.
    int fRunProcCallDialog(JnObj*, JnWinMDIChild* pParent, JnADBlock* pStatement, JnObj* pObj) override
    {
        opened.push_back({"call", pParent, pStatement, pObj});
        return 0;
    }
    int fEditComment(JnADComment* pComment) override
    {
        opened.push_back({"comment", this, pComment, nullptr});
        return 0;
    }
    // The comment is not recorded, so pBlock is null in a "message" entry and the test tells it by
    // its object.
    int fEditMessageText(JnADComment*, JnObj* pObj) override
    {
        opened.push_back({"message", this, nullptr, pObj});
        return 0;
    }
    void ShowBlockInfo(JnADBlock* pBlock) override { opened.push_back({"information", this, pBlock, nullptr}); }
};

class EditTest : public ADTest {
protected:
    // The old callbacks are saved before they are replaced, so TearDown can put them back. The
    // modal service is given a function that turns every text it reports into a test failure.
    void SetUp() override
    {
        ADTest::SetUp();
        TarnEnsureGuiTestApplication();
        RySetProgramDir(nullptr);
        m_pTable = std::make_unique<JnADTable>(1);
        m_pSaved = app.pkCallbacks;
        app.pkCallbacks = &m_callbacks;
        m_pModal = std::make_unique<RyScriptedModalService>([](const std::string& str) { ADD_FAILURE() << str; });
    }
    // The callbacks are restored here because m_callbacks dies with the fixture while app goes on
    // being used; app would otherwise keep a dangling pointer. The modal service, set up last,
    // goes first, and the base fixture is torn down after everything built on it.
    void TearDown() override
    {
        m_pModal.reset();
        app.pkCallbacks = m_pSaved;
        m_pTable.reset();
        ADTest::TearDown();
    }
    // With no parent the caller must delete the block, which is why the tests wrap it in a
    // unique_ptr. With a parent the block is added to the parent's children and must not be
    // wrapped as well, or it would have two owners.
    JnADBlock* NewBlockIn(int eKind, JnWinMDIChild* pWindow, JnADBlock* pParent = nullptr, int fInherited = 0)
    {
        JnADBlock* pBlock = JnADBlock::pkNewBlock(eKind, 1, pParent, m_pFunction, pWindow, fInherited, m_pFunction);
        if (pParent) pParent->AddChild(pBlock);
        return pBlock;
    }
    // The token is handed to the block's own list and is not deleted here. Tokens go to the tail,
    // so the order of the calls is the order in which the statement names its objects.
    void AddToken(JnADBlock* pBlock, JnObj* pObj)
    {
        auto* pToken = new JnADToken;
        pToken->SetTo(AD_OPERAND, pObj, nullptr);
        pBlock->pkGetTokens()->AddToTail(pToken);
    }
    // The static cast holds because the block is created with the kind BLK_FUNCTIONCALL. A null
    // pCalled is a legitimate argument and gives a call that names no function.
    JnADFunctionCall* CallOf(JnObj* pCalled, JnWinMDIChild* pWindow = nullptr)
    {
        auto* pCall = static_cast<JnADFunctionCall*>(NewBlockIn(BLK_FUNCTIONCALL, pWindow));
        pCall->SetBaseCalled(pCalled);
        return pCall;
    }
    // Writing the default is not enough: iADReadCheckingLevel has to run afterwards for the level
    // to take effect. The level lives outside the fixture, so a test that raises it sets 0 again
    // at its end.
    void SetCheckingLevel(int iLevel)
    {
        SetDefault(RyResText(kTxtActionDiagramSection), "Reduced Checking", iLevel);
        iADReadCheckingLevel();
    }

    std::unique_ptr<JnADTable> m_pTable;
    RyRepositoryDllCallbacks* m_pSaved = nullptr;
    EditCallbacks m_callbacks;
    std::unique_ptr<RyScriptedModalService> m_pModal;
};

// Seven objects are used because the limit is five: A to E must open in the order of the tokens,
// while F and G must not.
TEST_F(EditTest, PropertiesOpenForTheFirstFiveObjectsOfAStatementAndNoneBeeps)
{
    std::unique_ptr<JnADBlock> pSet(NewBlockIn(BLK_ASSIGNMENT, nullptr));
    std::vector<JnObj*> objects;
    for (const char* pszName : {"A", "B", "C", "D", "E", "F", "G"}) {
        objects.push_back(NewObj(pszName, pk_TYPE_Field));
        AddToken(pSet.get(), objects.back());
    }
    // The limit belongs to the opening of windows alone. All seven objects are counted, and the
    // last one, at index 6, is still found as a reference.
    EXPECT_EQ(pSet->iCountReferences(), 7);
    EXPECT_TRUE(pSet->fReferences(objects[6]));
    pSet->ShowProperties();
    EXPECT_EQ(m_callbacks.properties, std::vector<JnObj*>(objects.begin(), objects.begin() + 5));
    EXPECT_EQ(m_pModal->iBeeps, 0);

    std::unique_ptr<JnADBlock> pEmpty(NewBlockIn(BLK_CONDITION, nullptr));
    EXPECT_FALSE(pEmpty->fReferences(objects[0]));
    pEmpty->ShowProperties();
    // No model editor belongs to a statement without a window.
    pSet->ShowInModelEditor();
    // One beep comes from ShowProperties on the condition without tokens and one from
    // ShowInModelEditor on the statement without a window. The earlier ShowProperties on pSet
    // added none.
    EXPECT_EQ(m_pModal->iBeeps, 2);
    EXPECT_TRUE(m_callbacks.shown.empty());
    EXPECT_EQ(m_callbacks.properties.size(), 5u);

    std::unique_ptr<JnADBlock> pRoot(NewBlockIn(BLK_FUNCTION, nullptr));
    // No token was added to this block, so the single reference is the function the block itself
    // stands for.
    EXPECT_EQ(pRoot->iCountReferences(), 1);
    pRoot->ShowProperties();
    EXPECT_EQ(m_callbacks.properties.back(), m_pFunction);
}

// Two ways to a window are tried: pEmbedded has none and reaches it through its anchor, whereas
// pOwn was created with it. Both must lead to the same EditorWindow.
TEST_F(EditTest, ACallOpensItsDialogOverItsOwnWindowOrItsAnchorsAndAnswersUnchanged)
{
    EditorWindow window;
    JnObj* pPrice = NewObj("Price Check", pk_TYPE_Function);
    std::unique_ptr<JnADBlock> pAnchor(NewBlockIn(BLK_ASSIGNMENT, &window));
    std::unique_ptr<JnADFunctionCall> pEmbedded(CallOf(pPrice));
    // The anchor is set after creation and is a plain pointer. pAnchor is declared before
    // pEmbedded, so it is destroyed after it and outlives the call that refers to it.
    pEmbedded->rpkAnchor() = pAnchor.get();
    ASSERT_TRUE(pEmbedded->fCanEditDetail());
    EXPECT_EQ(pEmbedded->fEditDetail(pPrice), 0);
    std::unique_ptr<JnADFunctionCall> pOwn(CallOf(pPrice, &window));
    EXPECT_EQ(pOwn->fEditDetail(nullptr), 0);
    ASSERT_EQ(window.opened.size(), 2u);
    EXPECT_EQ(window.opened[0].strDialog, "call");
    EXPECT_EQ(window.opened[0].pParent, &window);
    EXPECT_EQ(window.opened[0].pBlock, pEmbedded.get());
    EXPECT_EQ(window.opened[0].pObj, pPrice);
    EXPECT_EQ(window.opened[1].pBlock, pOwn.get());

    // Without an editor window nothing opens; without a called function there is nothing to edit.
    std::unique_ptr<JnADFunctionCall> pLoose(CallOf(pPrice));
    // Whether a call can be edited depends here on the called function and not on the window, so
    // the answer is true although fEditDetail then opens nothing.
    EXPECT_TRUE(pLoose->fCanEditDetail());
    EXPECT_EQ(pLoose->fEditDetail(nullptr), 0);
    std::unique_ptr<JnADFunctionCall> pUnresolved(CallOf(nullptr, &window));
    EXPECT_FALSE(pUnresolved->fCanEditDetail());
    EXPECT_EQ(pUnresolved->fEditDetail(nullptr), 0);
    // Still two entries: neither the call without a window nor the one without a function reached
    // a dialog, though both answered 0 like a dialog left unchanged. The return value alone cannot
    // tell these outcomes apart.
    EXPECT_EQ(window.opened.size(), 2u);

    // Minimal checking edits no call.
    SetCheckingLevel(3);
    // This same call opened its dialog above, so the checking level is the only thing that has
    // changed.
    EXPECT_FALSE(pOwn->fCanEditDetail());
    SetCheckingLevel(0);
}

TEST_F(EditTest, AMethodOfAnInterfaceThatAComponentFiresCannotBeEditedInDetail)
{
    JnObj* pPackage = NewObj("Widgets", pk_TYPE_Package);
    JnObj* pEvents = NewObj("DEvents", pk_TYPE_Interface, pPackage);
    JnObj* pFired = NewObj("Fired", pk_TYPE_Function, pEvents);
    std::unique_ptr<JnADFunctionCall> pCall(CallOf(pFired));
    // This is the control: the same function can be edited in detail as long as no component is
    // tied to its interface.
    EXPECT_TRUE(pCall->fCanEditDetail());

    JnObj* pComponent = NewObj("Widget", pk_TYPE_Component, pPackage);
    JnTriple* pImplements = NewTrp(pComponent, pk_VERB_ComImplementsInt, pEvents);
    ASSERT_TRUE(pImplements);
    RyCMObjectBase component(nullptr, pComponent);
    // The mark is put on the implements triple itself and not on the component or the interface,
    // so pImplements must exist first; the assertion before it guards that.
    ASSERT_TRUE(component.CreateBoolTriple(1, pk_VERB_TrpIntSourceSys, pImplements));
    // The answer is asked of a new call block. The test therefore says nothing about what pCall
    // would answer once the triples are there.
    std::unique_ptr<JnADFunctionCall> pSourceCall(CallOf(pFired));
    EXPECT_FALSE(pSourceCall->fCanEditDetail());
}

TEST_F(EditTest, AnInheritedCallUnderReducedCheckingRefersOnlyToWhatItCalls)
{
    JnObj* pPrice = NewObj("Price Check", pk_TYPE_Function);
    JnObj* pAmount = NewObj("Amount", pk_TYPE_Field);
    std::unique_ptr<JnADFunctionCall> pCall(CallOf(pPrice));
    // The binding gives the call a second object: pAmount is referred to only as an argument,
    // pPrice as the function called. The cases below differ in whether that argument counts.
    auto* pBind = new JnADBind;
    pBind->rArgument().SetTo(AD_OPERAND, pAmount, nullptr);
    JnContainer<JnADBind> bindings;
    bindings.AddToTail(pBind);
    pCall->SetBinding(1, pPrice, &bindings);
    struct Case {
        int iLevel;
        int fInherited;
        std::vector<JnObj*> objects;
    };
    // Neither condition is enough alone. Level 0 with an inherited call and level 2 with an own
    // call both keep the argument; only level 2 together with inherited drops it.
    const Case cases[] = {
        {0, 1, {pPrice, pAmount}},
        {2, 0, {pPrice, pAmount}},
        {2, 1, {pPrice}},
    };
    for (const Case& c : cases) {
        // The trace packs both values into one number: 21 is level 2 with an inherited call.
        SCOPED_TRACE(c.iLevel * 10 + c.fInherited);
        SetCheckingLevel(c.iLevel);
        pCall->rfInherited() = c.fInherited;
        JnContainer<JnObj> objects;
        pCall->GetReferencedObjects(objects);
        EXPECT_EQ(std::vector<JnObj*>(objects.begin(), objects.end()), c.objects);
        // fReferences must agree with the list: two expected objects mean pAmount is found (1),
        // one means it is not (0).
        EXPECT_EQ(pCall->fReferences(pAmount), c.objects.size() > 1 ? 1 : 0);
        EXPECT_TRUE(pCall->fReferences(pPrice));
    }
    SetCheckingLevel(0);
}

TEST_F(EditTest, ACommentIsEditedInItsEditorUnlessItIsInheritedAndStandsForNoObject)
{
    EditorWindow window;
    std::unique_ptr<JnADComment> pComment(static_cast<JnADComment*>(NewBlockIn(BLK_COMMENT, &window)));
    EXPECT_TRUE(pComment->fCanEditDetail());
    EXPECT_EQ(pComment->fEditDetail(nullptr), 0);
    EXPECT_FALSE(pComment->fCanOpenCalled());
    EXPECT_EQ(pComment->iCountReferences(), 0);
    pComment->ShowProperties();
    EXPECT_EQ(m_pModal->iBeeps, 1);

    // This comment is inherited but has no parent, so there is no statement whose object it could
    // stand for. An inherited comment below an instruction behaves differently, as the next test
    // but one shows.
    std::unique_ptr<JnADComment> pInherited(static_cast<JnADComment*>(NewBlockIn(BLK_COMMENT, &window, nullptr, 1)));
    EXPECT_FALSE(pInherited->fCanEditDetail());
    EXPECT_EQ(pInherited->fEditDetail(nullptr), 0);
    // Marking the current record as deleted is enough to make a comment editable a moment ago
    // refuse editing.
    pComment->pkGetCurrentRecord()->rfDeleted() = 1;
    EXPECT_FALSE(pComment->fCanEditDetail());
    // Only pComment opened its editor. The inherited comment's fEditDetail answered 0 without
    // opening anything.
    ASSERT_EQ(window.opened.size(), 1u);
    EXPECT_EQ(window.opened[0].strDialog, "comment");

    // The block information of the selected line opens over the block's window.
    JnADTextItem line(nullptr, pInherited.get(), 1, 0);
    ADShowBlockInformation(&line);
    ASSERT_EQ(window.opened.size(), 2u);
    EXPECT_EQ(window.opened[1].strDialog, "information");
    EXPECT_EQ(window.opened[1].pBlock, pInherited.get());
}

TEST_F(EditTest, AnInstructionNamingAnObjectFirstEditsOpensAndShowsItAndItsInheritedCommentStandsForIt)
{
    EditorWindow window;
    JnObj* pBeep = NewObj("Beep", pk_TYPE_Function);
    JnObj* pAmount = NewObj("Amount", pk_TYPE_Field);
    std::unique_ptr<JnADBlock> pCall(NewBlockIn(BLK_INSTRUCTION, &window));
    auto* pInstruction = static_cast<JnADInstruction*>(pCall.get());
    JnADOperation* pOperation = pInstruction->pkGetOperation(1, 0);
    pOperation->SetCode(1605);
    // The order matters: the first parameter supplies the operation's object, so pBeep is the one
    // edited and opened, while pAmount is merely referred to.
    for (JnObj* pObj : {pBeep, pAmount}) {
        auto* pParameter = new JnADParameter;
        pParameter->SetToken(nullptr, pObj, nullptr, nullptr);
        pOperation->AddParameter(pParameter);
    }
    EXPECT_EQ(pInstruction->pobjGetOperationObject(), pBeep);
    EXPECT_TRUE(pInstruction->fCanEditDetail());
    EXPECT_TRUE(pInstruction->fCanOpenCalled());
    EXPECT_EQ(pInstruction->iCountReferences(), 2);
    EXPECT_TRUE(pInstruction->fReferences(pAmount));
    EXPECT_EQ(pInstruction->fEditDetail(pAmount), 0);
    pInstruction->ShowProperties();
    EXPECT_EQ(m_callbacks.properties, (std::vector<JnObj*>{pBeep, pAmount}));

    // The comment becomes a child of the instruction, which is why it is held by a plain pointer.
    // Inherited and without a token of its own, it takes its object, pBeep, from that parent.
    auto* pComment = static_cast<JnADComment*>(NewBlockIn(BLK_COMMENT, &window, pCall.get(), 1));
    EXPECT_EQ(pComment->iCountReferences(), 1);
    EXPECT_TRUE(pComment->fCanEditDetail());
    EXPECT_TRUE(pComment->fCanOpenCalled());
    EXPECT_EQ(pComment->fEditDetail(nullptr), 0);
    pComment->ShowProperties();
    EXPECT_EQ(m_callbacks.properties.back(), pBeep);
    ASSERT_EQ(window.opened.size(), 2u);
    EXPECT_EQ(window.opened[0].strDialog, "call");
    EXPECT_EQ(window.opened[0].pBlock, pCall.get());
    // The same object leads to different dialogs: the instruction opens the call dialog, its
    // inherited comment the message text.
    EXPECT_EQ(window.opened[1].strDialog, "message");
    EXPECT_EQ(window.opened[1].pObj, pBeep);

    // An instruction whose first parameter names nothing has nothing to edit in detail.
    std::unique_ptr<JnADBlock> pBreak(NewBlockIn(BLK_INSTRUCTION, &window));
    pBreak->pkGetOperation(1, 0)->SetCode(1502);
    // This operation has a code but no parameters, so the object is null, and both editing answers
    // follow from that.
    EXPECT_EQ(static_cast<JnADInstruction*>(pBreak.get())->pobjGetOperationObject(), nullptr);
    EXPECT_FALSE(pBreak->fCanEditDetail());
    EXPECT_EQ(pBreak->fEditDetail(nullptr), 0);
    EXPECT_EQ(window.opened.size(), 2u);
}

} // namespace
