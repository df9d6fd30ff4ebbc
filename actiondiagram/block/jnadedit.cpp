// The block commands of the diagram editor: editing a statement's details, opening what it
// calls, the objects it refers to shown in the model editor or in property windows, its
// narrative, and whether it refers to an object. Each class decides what a command means.
#include "actiondiagram/block/jnadblock.h"

#include "actiondiagram/actdiag/jnadeditordialogs.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/main/ryactdgmdllcallbacks.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/genobj/rygencom.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwinmdichild.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryassert.h"

namespace {
constexpr const char* kSource = "Src\\Block\\Edit";
// The property windows one command opens at most.
constexpr int kMaxPropertyWindows = 5;

// The objects of a token: its own and those of its qualifiers.
void CollectTokenObjects(JnADToken& token, JnContainer<JnObj>& objects)
{
    for (JnADToken* p = &token; p; p = p->pkGetQualifier())
        if (p->pobjGetObject()) objects.AddToTail(p->pobjGetObject());
}

int fTokenReferences(JnADToken& token, JnObj* pObj)
{
    if (!pObj) return 0;
    for (JnADToken* p = &token; p; p = p->pkGetQualifier())
        if (p->pobjGetObject() == pObj) return 1;
    return 0;
}

// Both tokens of each binding, the argument first.
void CollectBindingObjects(JnContainer<JnADBind>* pBindings, JnContainer<JnObj>& objects)
{
    if (!pBindings) return;
    for (JnADBind* pBind : *pBindings) {
        CollectTokenObjects(pBind->rArgument(), objects);
        CollectTokenObjects(pBind->rParameter(), objects);
    }
}

RyActDgmDllCallbacks* pkCallbacks() { return dynamic_cast<RyActDgmDllCallbacks*>(pkRepoCallbacks()); }

JnWinMDIBase* pkMainFrame() { return pk_APP ? pk_APP->pkMainFrame : nullptr; }

void Beep()
{
    if (RyModalService* pService = RyGetModalService()) pService->Beep();
}

void FocusMainFrame()
{
    if (JnWinMDIBase* pFrame = pkMainFrame()) pFrame->SetFocus();
}

// The model editor that belongs to the block's window; null without a window or editor.
JnTripleEditor* pkModelEditor(JnADBlock* pBlock)
{
    JnWinMDIBase* pFrame = pkMainFrame();
    return pBlock->pkGetWindow() && pFrame ? pFrame->pkFindInspector(pBlock->pkGetWindow()) : nullptr;
}

// The block's objects in the model editor; a beep when there are none or no editor.
void ShowReferencesInModelEditor(JnADBlock* pBlock)
{
    JnContainer<JnObj> objects;
    pBlock->GetReferencedObjects(objects);
    JnTripleEditor* pEditor = objects.iGetLength() ? pkModelEditor(pBlock) : nullptr;
    RyActDgmDllCallbacks* pCallbacks = pkCallbacks();
    if (!pEditor || !pCallbacks) {
        Beep();
        return;
    }
    pCallbacks->ShowTripleEditorObjects(pEditor, objects, 0);
    FocusMainFrame();
}

// One object in the model editor, when the block has a window and an editor is found.
void ShowObjectInModelEditor(JnADBlock* pBlock, JnObj* pObj)
{
    JnTripleEditor* pEditor = pkModelEditor(pBlock);
    RyActDgmDllCallbacks* pCallbacks = pkCallbacks();
    if (!pObj || !pEditor || !pCallbacks) return;
    JnContainer<JnObj> objects;
    objects.AddToTail(pObj);
    pCallbacks->ShowTripleEditorObjects(pEditor, objects, 0);
    FocusMainFrame();
}

// The property windows of the block's first objects; fBeep: a beep when there are none.
void ShowReferenceProperties(JnADBlock* pBlock, int fBeep)
{
    JnContainer<JnObj> objects;
    pBlock->GetReferencedObjects(objects);
    if (!objects.iGetLength()) {
        if (fBeep) Beep();
        return;
    }
    RyActDgmDllCallbacks* pCallbacks = pkCallbacks();
    int n = 0;
    for (JnObj* pObj : objects) {
        if (n++ == kMaxPropertyWindows || !pCallbacks) break;
        pCallbacks->pkCreateWinObjPrp(pObj);
    }
    FocusMainFrame();
}

void ShowObjectProperties(JnObj* pObj)
{
    RyActDgmDllCallbacks* pCallbacks = pkCallbacks();
    if (!pObj || !pCallbacks) {
        Beep();
        return;
    }
    pCallbacks->pkCreateWinObjPrp(pObj);
    FocusMainFrame();
}

int iCountObjects(JnADBlock* pBlock)
{
    JnContainer<JnObj> objects;
    pBlock->GetReferencedObjects(objects);
    return objects.iGetLength();
}

int fExpressionReferences(JnADBlock* pBlock, JnObj* pObj)
{
    JnContainer<JnADToken>* pTokens = pBlock->pkGetTokens();
    if (!pTokens) return 0;
    for (JnADToken* pToken : *pTokens)
        if (fTokenReferences(*pToken, pObj)) return 1;
    return 0;
}

// The window a call or instruction opens its dialog over: its own, else that of the first
// block on its anchor chain that has one.
JnWinMDIChild* pkDialogParent(JnADBlock* pBlock)
{
    for (JnADBlock* p = pBlock; p; p = p->rpkAnchor())
        if (p->pkGetWindow()) return p->pkGetWindow();
    return nullptr;
}

int fRunProcCallDialog(JnADBlock* pBlock, JnObj* pObj)
{
    JnWinMDIChild* pParent = pkDialogParent(pBlock);
    JnADEditorDialogs* pDialogs = pkADEditorDialogs(pParent);
    return pDialogs ? pDialogs->fRunProcCallDialog(pBlock->rpobjFunction(), pParent, pBlock, pObj) : 0;
}

// The operation object of the comment's parent instruction, when the comment is inherited.
JnObj* pobjParentOperationObject(JnADBlock* pComment)
{
    auto* pInstruction = dynamic_cast<JnADInstruction*>(pComment->rpkParent());
    return pComment->fIsInherited() && pInstruction ? pInstruction->pobjGetOperationObject() : nullptr;
}

// The object whose text the comment shows, when it is its instruction's text line.
JnObj* pobjTextLineObject(JnADBlock* pComment)
{
    auto* pInstruction = dynamic_cast<JnADInstruction*>(pComment->rpkParent());
    return pInstruction ? pInstruction->pobjGetOperationObject() : nullptr;
}

JnObj* pobjCalledOrBase(JnADFunctionCall* pCall)
{
    if (!pCall->pkGetCurrentRecord()) return nullptr;
    return pCall->pobjGetCalled() ? pCall->pobjGetCalled() : pCall->pobjGetBaseCalled();
}
} // namespace

// ---- the default ----

void JnADBlock::GetReferencedObjects(JnContainer<JnObj>& objects)
{
    JnContainer<JnADToken>* pTokens = pkGetTokens();
    if (!pTokens) return;
    for (JnADToken* pToken : *pTokens) CollectTokenObjects(*pToken, objects);
}

// ---- assignments, conditions and whiles ----

int JnADAssignment::iCountReferences() { return iCountObjects(this); }
void JnADAssignment::ShowInModelEditor() { ShowReferencesInModelEditor(this); }
void JnADAssignment::ShowProperties() { ShowReferenceProperties(this, 1); }
int JnADAssignment::fReferences(JnObj* pObj) { return fExpressionReferences(this, pObj); }

int JnADCondition::iCountReferences() { return iCountObjects(this); }
void JnADCondition::ShowInModelEditor() { ShowReferencesInModelEditor(this); }
void JnADCondition::ShowProperties() { ShowReferenceProperties(this, 1); }
int JnADCondition::fReferences(JnObj* pObj) { return fExpressionReferences(this, pObj); }

// ---- the function block ----

int JnADFunctionBlock::iCountReferences() { return rpobjFunction() ? 1 : 0; }

void JnADFunctionBlock::ShowInModelEditor()
{
    if (!rpobjFunction()) {
        Beep();
        return;
    }
    ShowObjectInModelEditor(this, rpobjFunction());
}

void JnADFunctionBlock::ShowProperties() { ShowObjectProperties(rpobjFunction()); }

// ---- comments ----

int JnADComment::fCanEditDetail()
{
    if (!fIsOk()) return 0;
    // An instruction's text line edits its object's text, or nothing.
    if (JnObj* pText = pobjTextLineObject(this)) return pText->iCanEditDiagram() ? 1 : 0;
    if (!fIsInherited()) return 1;
    JnObj* pObj = pobjParentOperationObject(this);
    return pObj && pObj->iCanEditDiagram() ? 1 : 0;
}

int JnADComment::fEditDetail(JnObj*)
{
    if (!fCanEditDetail()) return 0;
    JnADEditorDialogs* pDialogs = pkADEditorDialogs(pkGetWindow());
    if (!pDialogs) return 0;
    // An instruction's text line, or an inherited comment, stands for the text of its
    // instruction's object.
    if (JnObj* pText = pobjTextLineObject(this)) return pDialogs->fEditMessageText(this, pText);
    return fIsInherited() ? pDialogs->fEditMessageText(this, pobjParentOperationObject(this))
                          : pDialogs->fEditComment(this);
}

int JnADComment::fCanOpenCalled()
{
    JnObj* pObj = pobjParentOperationObject(this);
    return iCountReferences() && pObj && pObj->iCanEditDiagram() ? 1 : 0;
}

void JnADComment::OpenCalled()
{
    if (fCanOpenCalled()) rpkParent()->OpenCalled();
}

int JnADComment::iCountReferences() { return fIsOk() && pobjParentOperationObject(this) ? 1 : 0; }

void JnADComment::ShowInModelEditor()
{
    if (fCanOpenCalled()) ShowObjectInModelEditor(this, pobjParentOperationObject(this));
}

void JnADComment::ShowProperties()
{
    if (fCanOpenCalled())
        ShowObjectProperties(pobjParentOperationObject(this));
    else
        Beep();
}

// ---- calls ----

int JnADFunctionCall::fCanEditDetail()
{
    if (iADGetCheckingLevel() > 2 || !fIsOk()) return 0;
    JnObj* pObj = pobjCalledOrBase(this);
    if (!pObj) return 0;
    RyVariableStoreView view(pObj);
    RyVariableStore* pStore = view.pkGetStore();
    RY_ASSERT(pStore, return 0);
    if (pStore->fIsMeta()) return 0;
    // A method of an interface that a component fires as its event source is not called
    // with arguments the user may edit.
    JnObj* pScope = pObj->pobjGetScope();
    if (pScope && pScope->fIsStored() && pScope->pkGetObjType() == pk_TYPE_Interface) {
        RyGenInt source(pScope, nullptr);
        if (source.fHasEventMethods()) return 0;
    }
    return 1;
}

int JnADFunctionCall::fEditDetail(JnObj* pObj)
{
    if (!rpobjFunction() || !pkGetCurrentRecord() || !pobjGetBaseCalled() || !fCanEditDetail()) return 0;
    return fRunProcCallDialog(this, pObj);
}

int JnADFunctionCall::fCanOpenCalled()
{
    JnObj* pObj = pobjCalledOrBase(this);
    return pObj && pObj->iCanEditDiagram() ? 1 : 0;
}

void JnADFunctionCall::OpenCalled()
{
    JnObj* pObj = pobjCalledOrBase(this);
    if (pObj && pObj->iCanEditDiagram()) pObj->EditDiagram();
}

int JnADFunctionCall::iCountReferences() { return iCountObjects(this); }

void JnADFunctionCall::GetReferencedObjects(JnContainer<JnObj>& objects)
{
    JnObj* pObj = pobjCalledOrBase(this);
    if (pObj) objects.AddToTail(pObj);
    if (JnADToken* pQualifier = pkGetCurrentRecord() ? pGetQualifierToken() : nullptr)
        CollectTokenObjects(*pQualifier, objects);
    if (!pObj || (iADGetCheckingLevel() > 1 && fIsInherited())) return;
    RyVariableStoreView view(pObj);
    if (view.pkGetStore()) CollectBindingObjects(pkGetBinding(0, 0), objects);
}

void JnADFunctionCall::ShowInModelEditor() { ShowReferencesInModelEditor(this); }
void JnADFunctionCall::ShowProperties() { ShowReferenceProperties(this, 1); }

int JnADFunctionCall::fReferences(JnObj* pObj)
{
    if (!pObj || !pkGetCurrentRecord()) return 0;
    if (pObj == pobjGetCalled() || pObj == pobjGetBaseCalled()) return 1;
    if (iADGetCheckingLevel() > 1 && fIsInherited()) return 0;
    if (JnContainer<JnADBind>* pBindings = pkGetBinding(0, 0))
        for (JnADBind* pBind : *pBindings)
            if (pBind->fReferences(pObj)) return 1;
    return 0;
}

// ---- instructions ----

int JnADInstruction::fCanEditDetail() { return pobjGetOperationObject() && iADGetCheckingLevel() <= 2 ? 1 : 0; }

int JnADInstruction::fEditDetail(JnObj* pObj)
{
    if (!rpobjFunction() || !pobjGetOperationObject()) return 0;
    return fRunProcCallDialog(this, pObj);
}

int JnADInstruction::fCanOpenCalled()
{
    JnObj* pObj = pobjGetOperationObject();
    return pObj && !pObj->fIsTriple() && !pObj->fHasQualifierAsName() ? 1 : 0;
}

void JnADInstruction::OpenCalled()
{
    if (JnObj* pObj = pobjGetOperationObject()) pObj->EditDiagram();
}

int JnADInstruction::iCountReferences() { return iCountObjects(this); }

void JnADInstruction::GetReferencedObjects(JnContainer<JnObj>& objects)
{
    if (iADGetCheckingLevel() > 1 && fIsInherited()) return;
    JnADOperation* pOperation = pkGetOperation(0, 0);
    if (!pOperation) return;
    CollectBindingObjects(&pOperation->rkGetBindings(), objects);
    for (JnADParameter* pParameter : pOperation->rkGetParameters()) CollectTokenObjects(*pParameter, objects);
}

void JnADInstruction::ShowInModelEditor() { ShowReferencesInModelEditor(this); }
void JnADInstruction::ShowProperties() { ShowReferenceProperties(this, 0); }

int JnADInstruction::fReferences(JnObj* pObj)
{
    if (iADGetCheckingLevel() > 1 && fIsInherited()) return 0;
    JnADOperation* pOperation = pkGetOperation(0, 0);
    return pOperation && pOperation->fReferences(pObj);
}
