// The expansion of meta functions and of the objects that call-like instructions name.
#include "actiondiagram/query/jnadmeta.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/object/jnobj.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnloadprop.h"
#include "winbase/error/errreport.h"

#include <memory>
#include <vector>

namespace {
// The text of the object a call-like instruction names.
constexpr PropType kNamedObjectText = LP_MESSAGE;

void RememberObject(JnADToken& token)
{
    for (JnADToken* p = &token; p; p = p->pkGetQualifier()) p->rpobjWritten() = p->pobjGetObject();
}

void RememberBindings(JnContainer<JnADBind>* pBindings)
{
    if (!pBindings) return;
    for (JnADBind* pBind : *pBindings) {
        RememberObject(pBind->rParameter());
        RememberObject(pBind->rArgument());
    }
}

// A copied block and its children as the inheriting diagram keeps them: calls expanded
// before lose their children, which are expanded again; calls take the function they call
// as their base; tokens and bindings remember the objects they name now.
void PrepareCopy(JnADBlock* pBlock)
{
    switch (pBlock->eGetKind()) {
    case BLK_FUNCTIONCALL: {
        auto* pCall = static_cast<JnADFunctionCall*>(pBlock);
        if (pCall->fHasLiveChildren()) {
            std::vector<JnADBlock*> children(pCall->rkGetChildren().begin(), pCall->rkGetChildren().end());
            for (JnADBlock* pChild : children) {
                pCall->RemoveChild(pChild);
                delete pChild;
            }
            return;
        }
        if (pCall->pobjGetCalled() && pCall->pobjGetCalled() != pCall->pobjGetBaseCalled())
            pCall->SetBaseCalled(pCall->pobjGetCalled());
        RememberBindings(pCall->pkGetBinding(1, 0));
        break;
    }
    case BLK_INSTRUCTION:
        if (JnADOperation* pOperation = pBlock->pkGetOperation(1, 0)) RememberBindings(&pOperation->rkGetBindings());
        break;
    case BLK_ASSIGNMENT:
    case BLK_WHILE:
    case BLK_CONDITION:
        if (JnContainer<JnADToken>* pTokens = pBlock->pkGetTokens())
            for (JnADToken* pToken : *pTokens) RememberObject(*pToken);
        break;
    default: break;
    }
    for (JnADBlock* pChild : pBlock->rkGetChildren()) PrepareCopy(pChild);
}

// A call-like instruction that names an object shows the object's text as its last child.
void AddNamedObjectText(JnADBlock* pInstruction, JnObj* pNamed, JnObj* pFunction, JnWinMDIChild* pWindow)
{
    JnADOperation* pOperation = pInstruction->pkGetOperation(1, 0);
    if (JnADParameter* pFirst = pOperation ? pOperation->rkGetParameters().PeekHead() : nullptr)
        pFirst->SetOwner(pFunction, pInstruction, pFirst->pkGetProperty());
    pInstruction->SetCollapsed(1);
    std::unique_ptr<char[]> pText(pNamed->LoadToBuf(kNamedObjectText, 0));
    auto* pComment = new JnADComment(1, pInstruction, pFunction, pWindow, 0, pFunction);
    pComment->fSetComment(pText && *pText.get() ? pText.get() : " ");
    if (auto* pOwner = dynamic_cast<JnADFunction*>(pFunction)) pComment->AssignToFunction(pOwner, pWindow);
    pInstruction->AddChild(pComment);
}

// The calls an Event instruction's parameters make are recorded in the store.
void RecordEventCalls(JnADBlock* pInstruction, RyVariableStore* pStore)
{
    if (pInstruction->iGetOpCode() != kADEventOperation) return;
    std::vector<RyCallReference> calls;
    pInstruction->GetCalls(calls, 0);
    for (const RyCallReference& call : calls)
        if (call.pCall == pInstruction) pStore->pobjGetCalledFunction(pInstruction, call.pToken);
}

// A call of a meta function not being expanded gets copies of the called diagram's live
// top blocks as its inherited children, each expanded in turn.
void ExpandCall(JnADFunctionCall* pCall, RyVariableStore* pStore, JnObj* pFunction, JnWinMDIChild* pWindow,
                JnContainer<JnObj>* pExpanding)
{
    JnObj* pCalled = pStore->pobjGetCalledFunction(pCall, pCall->pGetQualifierToken());
    if (!pCalled || !fRyIsMetaFunction(pCalled) || pExpanding->Has(pCalled)) return;
    JnADMemStr called;
    called.Init(pCalled, nullptr, nullptr, nullptr);
    {
        JnMessagesSuspended quiet;
        called.BuildStructure(0);
    }
    JnADBlock* pCalledRoot = called.pkGetRootBlock();
    if (!pCalledRoot) return;
    auto* pOwner = dynamic_cast<JnADFunction*>(pFunction);
    std::vector<JnADBlock*> copies;
    for (JnADBlock* pTop : pCalledRoot->rkGetChildren()) {
        if (!pTop->fIsOk()) continue;
        JnADBlock* pCopy = pTop->pkCopyTree(pCall);
        if (pOwner) pCopy->AssignToFunction(pOwner, pWindow);
        pCopy->SetInheritedTree();
        PrepareCopy(pCopy);
        pCall->AddChild(pCopy);
        copies.push_back(pCopy);
    }
    pCall->SetCollapsed(1);
    pExpanding->AddToTail(pCalled);
    for (JnADBlock* pCopy : copies)
        if (pCopy->fIsOk()) ADExpandMetaCalls(pCopy, pFunction, pWindow, pExpanding);
    pExpanding->Remove(pCalled);
}
} // namespace

void ADExpandMetaCalls(JnADBlock* pRoot, JnObj* pFunction, JnWinMDIChild* pWindow, JnContainer<JnObj>* pExpanding)
{
    if (!pRoot || !pFunction || !pExpanding) return;
    RyVariableStoreView view(pFunction);
    RyVariableStore* pStore = view.pkGetStore();
    if (!pStore) return;
    JnContainer<JnADBlock> instructions;
    pRoot->FindAllComponents(instructions, BLK_INSTRUCTION, 1);
    for (JnADBlock* pInstruction : instructions)
        if (pInstruction->fIsCallInstruction())
            if (JnObj* pNamed = static_cast<JnADInstruction*>(pInstruction)->pobjGetOperationObject())
                AddNamedObjectText(pInstruction, pNamed, pFunction, pWindow);
    for (JnADBlock* pInstruction : instructions) RecordEventCalls(pInstruction, pStore);
    JnContainer<JnADBlock> calls;
    pRoot->FindAllComponents(calls, BLK_FUNCTIONCALL, 1);
    for (JnADBlock* pBlock : calls) {
        // A call written inside an expression has no children to show.
        auto* pCall = static_cast<JnADFunctionCall*>(pBlock);
        if (pCall->pobjGetBaseCalled() && !pCall->rpkAnchor())
            ExpandCall(pCall, pStore, pFunction, pWindow, pExpanding);
    }
}
