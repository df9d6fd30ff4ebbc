// Statement checks: each class validates its statement, sets its valid flag and reports what
// is wrong; calls and instructions resolve what they call and rebuild their bindings; the
// tree check runs them over a diagram and reports duplicate edit point and subroutine names.
#include "actiondiagram/block/jnadblock.h"

#include "actiondiagram/assign/jnadlex.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/project/adreport.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/cmpmgr/rycompmgr.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjfullname.h"
#include "repository/object/jntypedobj.h"
#include "resources/ids/adcheck.h"
#include "resources/ids/variables.h"
#include "tables/ryopids.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {
constexpr const char* kSource = "Src\\Block\\Checkblk";
// The buffer of a statement text, as the editor's text buffer.
constexpr int kStatementTextLen = 32753;

std::string Name(JnObj* pObj)
{
    const char* psz = pObj ? pObj->pszGetName() : nullptr;
    return psz ? psz : "";
}

void InvalidateAnchors(JnADBlock* pBlock)
{
    for (JnADBlock* p = pBlock->rpkAnchor(); p; p = p->rpkAnchor()) p->rfValid() = 0;
}

// The expression check of assignments, conditions and whiles.
void CheckExpression(JnADBlock* pBlock)
{
    JnObj* pFunction = pBlock->rpobjFunction();
    JnContainer<JnADToken>* pTokens = pBlock->pkGetCurrentRecord() ? pBlock->pkGetTokens() : nullptr;
    if (pTokens && pTokens->iGetLength()) {
        for (JnADToken* pToken : *pTokens) pToken->SetOwner(pFunction, pBlock, nullptr);
        if ((iADGetCheckingLevel() != 0 && pBlock->fIsInherited()) || pBlock->fIsRemEffective()) return;
        int fAll = 1;
        for (JnADToken* pToken : *pTokens) fAll = pToken->fCheck(pFunction, pBlock) && fAll;
        pBlock->rfValid() = fAll;
        if (!fAll) return;
        JnADLex lex(pBlock, pFunction, pTokens, pBlock->eGetKind());
        pBlock->rfValid() = lex.fIsOk();
        return;
    }
    if (pBlock->fIsRemEffective()) return;
    // The statement's own text names it once the block texts give one.
    std::vector<char> text(kStatementTextLen);
    pBlock->pszGetStatementText(text.data(), kStatementTextLen);
    pBlock->rfValid() = fADErrorLog(pFunction, pBlock, kMsgTooFewParameters, text.data());
}

// A check that gave the block a new current record leaves its change in the record the block
// had: the new record takes that record's level and place, and the old one goes.
void FoldBackRecord(JnADBlock* pBlock, JnADGenBlockData* pHad)
{
    JnADGenBlockData* pNew = pBlock->pkGetCurrentRecord();
    if (!pHad || !pNew || pNew == pHad) return;
    JnADLevelDataList* pRecords = pBlock->pkGetGenDataList();
    JnADLevelData* p = pRecords->pkFirst();
    while (p && p != pHad) p = p->pkNext();
    if (!p) return;
    pNew->rsurLevel() = pHad->rsurLevel();
    pRecords->Remove(pNew);
    pRecords->InsertBefore(pHad, pNew);
    pRecords->Remove(pHad);
    delete pHad;
    *pBlock->ppGetGenData() = pNew;
}

// Checks an override commented out or in for the check and set to fRemAfter afterwards; a
// record the check made is folded back. The override's valid flag.
int fCheckOverride(JnADBlock* pOverride, int fRemForCheck, int fRemAfter, JnContainer<JnADBlock>* pSubroutines)
{
    JnADGenBlockData* pHad = pOverride->pkGetCurrentRecord();
    pOverride->SetRem(fRemForCheck);
    pOverride->Check(pSubroutines);
    const int fValid = pOverride->rfValid();
    pOverride->SetRem(fRemAfter);
    FoldBackRecord(pOverride, pHad);
    return fValid;
}

// Drops the local override while it no longer fits the block; a drop that leaves the same
// override in effect ends the walk.
template <class Fits> void DropUnfitLocalOverrides(JnADBlock* pBlock, Fits fnFits)
{
    while (pBlock->fHasLocalOverride()) {
        JnADOverride* pEntry = pBlock->pkGetOverrideEntry(0);
        JnADGenBlockData* pRecord = pEntry->pBlock->pkGetCurrentRecord();
        if (fnFits(pEntry->pBlock)) return;
        pBlock->DropLocalOverride();
        if (pBlock->rkGetOverrides().Has(pEntry) && pBlock->pkGetOverrideEntry(0) == pEntry &&
            pEntry->pBlock->pkGetCurrentRecord() == pRecord)
            return;
    }
}

// The points of the kind under the root: the first of a name stays free of messages, each
// later one live and not commented out gets one.
void ReportDuplicateNames(JnADBlock* pRoot, BlockType eKind, int iMsgId)
{
    JnContainer<JnADBlock> points;
    pRoot->FindAllComponents(points, eKind, 1);
    std::unordered_map<std::string, int> seen;
    for (JnADBlock* p : points) {
        if (p->fIsRemEffective()) continue;
        const RyString& strName = static_cast<JnADExitPoint*>(p)->rstrName();
        if (strName.IsEmpty()) continue;
        RyString strKey = strName;
        if (seen[std::string(strKey.MakeUpper())]++)
            fADErrorLog(p->rpobjFunction(), p, iMsgId, static_cast<const char*>(strName));
    }
}
// A message instruction's arguments (the field parameters after the message) each bound to
// the message's parameter of the field it names, added to the bindings unless one is there;
// an argument that names no parameter of the message is reported. 1 when all do.
int fBindMessageArguments(JnADInstruction* pInstruction, JnADOperation* pOperation, JnContainer<JnADBind>& bindings)
{
    const int iCode = pOperation->iGetCode();
    if (iCode != kOpLogMessage && iCode != kOpDialogMessage && iCode != kOpStatusMessage) return 1;
    JnObj* pFunction = pInstruction->rpobjFunction();
    auto itParameter = pOperation->rkGetParameters().begin();
    if (itParameter == pOperation->rkGetParameters().end()) return 1;
    JnObj* pMessage = (*itParameter)->pobjGetObject();
    if (!pMessage || !pMessage->fIsStored()) return 1;
    // The message's parameters: the fields of its Input variable.
    RyVariable* pInput = nullptr;
    if (RyVariableStore* pStore = pkRyGetVariableStore(pMessage)) {
        pStore->LookUp(0);
        for (RyVariable* p : pStore->rVariables())
            if (p->eClass() == VC_Input && p->fIsValid()) pInput = p;
    }
    int fAll = 1;
    for (++itParameter; itParameter != pOperation->rkGetParameters().end(); ++itParameter) {
        JnADParameter* pArgument = *itParameter;
        JnObj* pObj = pArgument->pobjGetObject();
        if (!pObj || (!pArgument->fIsVariable() && !pArgument->fIsValue())) continue;
        // The parameter an argument names is the field it names, a value's field for a value.
        JnObj* pField = pArgument->fIsValue() ? pObj->pobjGetScope() : pArgument->pobjGetField(0);
        if (!pInput || !pField || !pInput->rFields().Has(pField)) {
            const RyString strName = pArgument->pszGetName(1);
            fADErrorLog(pFunction, pInstruction, kMsgParameterNotValid, strName.c_str());
            fAll = 0;
            continue;
        }
        int fBound = 0;
        for (JnADBind* pBind : bindings)
            if (pBind->rParameter().pobjGetObject() == pField) fBound = 1;
        if (fBound) continue;
        auto* pBind = new JnADBind;
        pBind->SetVariables(&pInput->rKey(), pField, pArgument->pkGetVariableKey(), pObj);
        pBind->SetOwner(pMessage, pMessage, nullptr, pFunction, pInstruction, nullptr);
        bindings.AddToTail(pBind);
    }
    return fAll;
}

} // namespace

int JnADBlock::fIsCheckSkipped() { return (iADGetCheckingLevel() != 0 && fIsInherited()) || fIsRemEffective(); }

void JnADBlock::CheckTree(JnContainer<JnADBlock>* pSubroutines)
{
    if (!fIsOk()) return;
    // Each live block in pre-order, without recursion. While the walk runs, whether a block
    // is commented out with its enclosing blocks is kept as it is found, so that a check
    // does not climb the whole way up again.
    RemCache cache;
    RemCache* pOuter = s_pRemCache;
    if (!pOuter) s_pRemCache = &cache;
    std::vector<JnADBlock*> functions;
    ForEachInTree([&](JnADBlock* p) {
        if (p != this && !p->fIsOk()) return 0;
        if (s_pRemCache == &cache) cache[p] = p->fIsRemEffective();
        p->Check(pSubroutines);
        if (p->eGetKind() == BLK_FUNCTION) functions.push_back(p);
        return 1;
    });
    if (s_pRemCache == &cache) s_pRemCache = pOuter;
    for (JnADBlock* p : functions) {
        ReportDuplicateNames(p, BLK_EXITPOINT, kMsgEditPointExists);
        ReportDuplicateNames(p, BLK_SUBROUTINE, kMsgSubroutineExists);
    }
}

void JnADBlock::CheckParent(JnContainer<JnADBlock>* pSubroutines)
{
    if (m_pParent) m_pParent->Check(pSubroutines);
}

void JnADBlock::CheckWithParent(JnContainer<JnADBlock>* pSubroutines)
{
    CheckParent(pSubroutines);
    Check(pSubroutines);
}

void JnADSequence::Check(JnContainer<JnADBlock>* pSubroutines) { JnADBlock::Check(pSubroutines); }
void JnADFunctionBlock::Check(JnContainer<JnADBlock>* pSubroutines) { JnADBlock::Check(pSubroutines); }
void PanelHandler::Check(JnContainer<JnADBlock>* pSubroutines) { JnADBlock::Check(pSubroutines); }
void JnADComment::Check(JnContainer<JnADBlock>* pSubroutines) { JnADBlock::Check(pSubroutines); }

void JnADCase::Check(JnContainer<JnADBlock>* pSubroutines)
{
    JnADBlock::Check(pSubroutines);
    if (fIsCheckSkipped()) return;
    rfValid() = fHasLiveChildOfKind(BLK_CONDITION) ? 1 : 0;
}

void JnADOtherwise::Check(JnContainer<JnADBlock>* pSubroutines)
{
    JnADBlock::Check(pSubroutines);
    if (fIsCheckSkipped()) return;
    JnADBlock* p = pkGetPrev();
    while (p && (p->eGetKind() == BLK_COMMENT || p->fIsRemEffective())) p = p->pkGetPrev();
    // The walk reaching the parent means no statement precedes: an Else as the first
    // statement inside an If is not that If's branch.
    if (p && p == rpkParent()) p = nullptr;
    if (p && (p->eGetKind() == BLK_CONDITION || (p->eGetKind() == BLK_INSTRUCTION && p->iGetOpCode() == kOpIfFocus)))
        return;
    fADErrorLog(rpobjFunction(), this, kMsgElseWithoutIf);
    rfValid() = 0;
}

void JnADExitPoint::Check(JnContainer<JnADBlock>* pSubroutines)
{
    JnADBlock::Check(pSubroutines);
    if (fIsCheckSkipped()) return;
    if (m_strName.IsEmpty()) {
        rfValid() = 0;
        return;
    }
    if (fIsInherited()) return;
    JnADBlock* pLast = nullptr;
    for (JnADBlock* pChild : rkGetChildren())
        if (pChild->fIsOk()) pLast = pChild;
    rfValid() = !pLast || pLast->fIsInherited();
}

void JnADSubroutine::Check(JnContainer<JnADBlock>* pSubroutines)
{
    JnADBlock::Check(pSubroutines);
    if (fIsCheckSkipped()) return;
    if (rpkParent() && !fParentIsKind(BLK_ANYPOINT, BLK_FUNCTION))
        rfValid() = 0;
    else
        rfValid() = !rstrName().IsEmpty();
}

void JnADPrePoint::Check(JnContainer<JnADBlock>* pSubroutines)
{
    JnADBlock::Check(pSubroutines);
    if (!fIsCheckSkipped()) rfValid() = !rstrName().IsEmpty();
}

void JnADPostPoint::Check(JnContainer<JnADBlock>* pSubroutines)
{
    JnADBlock::Check(pSubroutines);
    if (!fIsCheckSkipped()) rfValid() = !rstrName().IsEmpty();
}

void JnADAssignment::Check(JnContainer<JnADBlock>* pSubroutines)
{
    JnADBlock::Check(pSubroutines);
    CheckExpression(this);
}

void JnADCondition::Check(JnContainer<JnADBlock>* pSubroutines)
{
    JnADBlock::Check(pSubroutines);
    CheckExpression(this);
    if (!fIsWhen() || fIsCheckSkipped()) return;
    // The Otherwise is the last branch of its Case: a When after it is out of place.
    // The walk stops at the branch before; comments and placeholders between are passed.
    for (JnADBlock* p = pkGetPrev(); p && p != rpkParent(); p = p->pkGetPrev()) {
        if (p->fIsRemEffective() || (p->eGetKind() != BLK_OTHERWISE && p->eGetKind() != BLK_CONDITION)) continue;
        if (p->eGetKind() == BLK_OTHERWISE) rfValid() = 0;
        return;
    }
}

void JnADWhile::Check(JnContainer<JnADBlock>* pSubroutines) { JnADCondition::Check(pSubroutines); }

void JnADFunctionCall::Check(JnContainer<JnADBlock>* pSubroutines)
{
    JnADBlock::Check(pSubroutines);
    JnObj* pFunction = rpobjFunction();
    JnContainer<JnADBind>* pOwn = pkGetCurrentRecord() ? pkGetBinding(1, 0) : nullptr;
    RY_ASSERT_AT(pOwn && pFunction, 260, return);
    JnObj* pBase = pobjGetBaseCalled();
    for (JnADBind* pBind : *pOwn) pBind->SetOwner(pBase, pBase, nullptr, pFunction, this, nullptr);
    const int fRem = fIsRemEffective();

    if (!pBase || !pBase->fIsStored() || pBase->pkGetObjType() != pk_TYPE_Function) {
        rfValid() = 0;
        if (!pBase || !pBase->fIsStored()) SetCalled(nullptr);
        // A stored object that is no function stays named, so that every check reports it.
        JnContainer<JnADBind> none;
        SetBinding(1, pBase && pBase->fIsStored() ? pBase : nullptr, &none);
        if (pBase && pBase->fIsStored())
            fADErrorLog(pFunction, this, kMsgCalledNotFunction, Name(pBase).c_str());
        else
            fADErrorLog(pFunction, this, kMsgCalledNotFound);
        if (!fRem) {
            rfValid() = 0;
            InvalidateAnchors(this);
        }
        return;
    }

    RyVariableStore* pStore = pkRyGetVariableStore(pFunction);
    RY_ASSERT_AT(pStore, 300, return);
    JnADToken* pQualifier = pGetQualifierToken();
    JnObj* pCalled = pStore->pobjGetCalledFunction(this, pQualifier);
    if (!pCalled) pCalled = pBase;
    if (pCalled != pFunction && !pStore->fHasCalledFunction(pCalled)) {
        pStore->AddCalledFunction(pCalled);
        if (RyVariableStore* pCalledStore = pkRyGetVariableStore(pCalled)) pCalledStore->LookUp(0);
    }

    if (!fRem && pBase->fIsChangedSinceExtracted()) {
        const int iMsgId = !pBase->fIsObjectExtracted()      ? kMsgObjectNotExtracted
                           : !pBase->fIsLargePropExtracted() ? kMsgLargePropertiesNotExtracted
                                                             : kMsgChangedByAnotherUser;
        fADErrorLog(pFunction, this, iMsgId, FullName(pBase).c_str());
    }

    rfValid() = 1;
    if (pQualifier) {
        std::vector<RyCallReference> calls;
        GetCalls(calls, 0);
        if (!fRem) rfValid() = pQualifier->fCheck(pFunction, this);
    }
    // The qualified reference to the called method, checked as the user would write it.
    auto fCheckQualified = [&] {
        JnADToken token;
        token.SetTo(AD_QUALIFIED, pCalled, nullptr);
        auto* pCopy = new JnADToken;
        pCopy->Copy(pQualifier);
        token.SetQualifier(pCopy);
        token.SetOwner(pFunction, this, nullptr);
        return token.fCheck(pFunction, this);
    };
    int fEventMethod = 0;
    if (!fRem && rfValid()) {
        JnObj* pScope = pCalled->pobjGetScope();
        JnObjType* pScopeType = pScope ? pScope->pkGetObjType() : nullptr;
        const std::string strCalled = FullName(pCalled);
        if (pScopeType == pk_TYPE_Component || pScopeType == pk_TYPE_Interface) {
            if (!pQualifier) {
                rfValid() = fADErrorLog(pFunction, this, kMsgMethodWithoutQualifier, strCalled.c_str());
            } else if (pScopeType == pk_TYPE_Component) {
                rfValid() = fCheckQualified();
            } else if (!pScope->fIsStored()) {
                rfValid() = 0;
            } else {
                // An event method is called only by the instruction that raises it.
                fEventMethod = RyComponentManager::IsEvent(pCalled) ? 1 : 0;
                const int fInInstruction = rpkAnchor() && rpkAnchor()->eGetKind() == BLK_INSTRUCTION;
                if (fEventMethod != fInInstruction)
                    rfValid() = fADErrorLog(pFunction, this, fEventMethod ? kMsgEventMethodCalled : kMsgNotEventMethod,
                                            strCalled.c_str());
                else
                    rfValid() = fCheckQualified();
            }
        } else if (pQualifier) {
            rfValid() = fADErrorLog(pFunction, this, kMsgFunctionWithQualifier, strCalled.c_str());
        }
    }

    for (JnADBind* pBind : *pOwn) pBind->fCheckTokens(pCalled, pBase, pFunction, this);
    JnContainer<JnADBind> bindings;
    CopyBinding(bindings, 1, 0);
    DropUnfitLocalOverrides(this, [pCalled](JnADBlock* pOverride) {
        auto* pCall = dynamic_cast<JnADFunctionCall*>(pOverride);
        return !pCall || pCall->pobjGetBaseCalled() == pCalled;
    });
    // An override made further up that no longer stands for the function called goes.
    while (JnADOverride* pEntry = pkGetOverrideEntry(1)) {
        auto* pOverride = dynamic_cast<JnADFunctionCall*>(pEntry->pBlock);
        JnObj* pOverBase = pOverride && pOverride->pkGetCurrentRecord() ? pOverride->pobjGetBaseCalled() : nullptr;
        if (pOverBase &&
            (pOverBase == pCalled || pStore->pobjMapObject(pOverBase, pEntry->pOrigin, nullptr) == pCalled))
            break;
        RemoveOverride(pEntry);
    }
    if (!fRem && !fEventMethod && (iADGetCheckingLevel() < 2 || !fIsInherited())) {
        const int fRebuilt = RebuildCallBindings(pCalled, pBase, nullptr, pFunction, this, &bindings, &m_pending,
                                                 m_pResult, !pkGetOverride(0));
        rfValid() = rfValid() && fRebuilt;
    }
    SetBinding(1, pBase, &bindings);
    SetCalled(pCalled);
    RyVariableStore* pCalledStore = pkRyGetVariableStore(pCalled);
    RY_ASSERT_AT(pCalledStore, 480, return);
    const int fLocal = fHasLocalOverride();
    if (fLocal) rfValid() = fCheckOverride(pkGetOverride(0), fRem, fRem, pSubroutines);
    if (JnADOverride* pUp = pkGetOverrideEntry(1)) {
        const int fUpValid = fCheckOverride(pUp->pBlock, fRem || fLocal, fRem, pSubroutines);
        if (!fLocal) rfValid() = fUpValid;
    }
    if (!rfValid()) InvalidateAnchors(this);
    if (pCalledStore->fIsMeta())
        for (JnADBlock* pChild : rkGetChildren())
            if (!pChild->fIsInherited()) pChild->SetInheritedTree();
}

void JnADInstruction::Check(JnContainer<JnADBlock>* pSubroutines)
{
    JnADBlock::Check(pSubroutines);
    JnObj* pFunction = rpobjFunction();
    JnADOperation* pOperation = pkGetCurrentRecord() ? pkGetOperation(1, 0) : nullptr;
    RY_ASSERT_AT(pOperation, 700, return);
    pOperation->SetOwner(pFunction, this, nullptr);
    const int fRem = fIsRemEffective();
    if (!fRem) rfValid() = pOperation->fCheck(pFunction, this, pSubroutines) ? 1 : 0;
    if (!rfValid()) return;
    const int iCode = pOperation->iGetCode();
    const int fNamesObject = myTABLE && myTABLE->iTabOperationColumn1(iCode);
    if (myTABLE && iCode != kADEventOperation && !fNamesObject && !myTABLE->fTabOperationHasBody(iCode) &&
        fHasLiveChildren())
        rfValid() = 0;
    if (iCode == kOpMetaElse) {
        JnADBlock* pPrev = pkGetPrev();
        const int iPrev = pPrev && pPrev->eGetKind() == BLK_INSTRUCTION ? pPrev->iGetOpCode() : 0;
        if (pPrev && iPrev != kOpMetaIf && iPrev != kOpMetaIfEQ && iPrev != kOpMetaIfInputCapable) {
            fADErrorLog(pFunction, this, kMsgElseWithoutIf);
            rfValid() = 0;
        }
    }

    RyVariableStore* pStore = pkRyGetVariableStore(pFunction);
    RY_ASSERT_AT(pStore, 760, return);
    // The overrides keep naming this instruction's object: a local one naming another goes; one
    // from further up is checked and stays while its object is this one's or maps to it.
    int fUpValid = 1;
    if (fNamesObject) {
        JnObj* pObj = pobjGetOperationObject();
        DropUnfitLocalOverrides(this, [pObj](JnADBlock* pOverride) {
            auto* pInstruction = dynamic_cast<JnADInstruction*>(pOverride);
            return !pInstruction || pInstruction->pobjGetOperationObject() == pObj;
        });
        while (JnADOverride* pEntry = pkGetOverrideEntry(1)) {
            auto* pUp = dynamic_cast<JnADInstruction*>(pEntry->pBlock);
            if (!pUp) break;
            fUpValid = fCheckOverride(pUp, fRem || fHasLocalOverride(), fRem, pSubroutines);
            JnObj* pUpObj = pUp->pobjGetOperationObject();
            if (pUpObj == pObj || (pUpObj && pStore->pobjMapObject(pUpObj, rkParentFunc(), nullptr) == pObj)) break;
            RemoveOverride(pEntry);
        }
    }

    if (rfValid()) {
        // What the instruction passes to the object it names, rebuilt as for a call.
        JnContainer<JnADBind> bindings;
        if (fNamesObject) {
            JnObj* pObj = pobjGetOperationObject();
            if (!pObj) ClearBindings();
            JnADParameter* pFirst = pOperation->rkGetParameters().PeekHead();
            JnObj* pContext = pFirst && pFirst->rpobjWritten() ? pFirst->rpobjWritten() : pObj;
            if (!pObj && !pContext) {
                if (!fRem) rfValid() = 0;
                return;
            }
            if (!pObj) pObj = pStore->pobjMapObject(pContext, rkParentFunc(), nullptr);
            if (!pStore->fHasCalledFunction(pObj)) pStore->AddCalledFunction(pObj);
            if (RyVariableStore* pCalledStore = pkRyGetVariableStore(pObj)) pCalledStore->LookUp(0);
            for (JnADBind* pBind : pOperation->rkGetBindings()) {
                if (!pBind->rParameter().fHasVariable()) {
                    RyVariableKey key;
                    key.Init(pobjRyHasOrCreateVariable(RyResText(kTxtVarInput)), VC_Input, nullptr, nullptr, this,
                             nullptr);
                    pBind->rParameter().SetVariable(&key);
                }
                pBind->fCheckTokens(pObj, pContext, pFunction, this);
            }
            GetBindingCopies(bindings, 1, 0);
            if (!fRem) {
                JnContainer<JnObj> substitutes;
                rfValid() = iADGetCheckingLevel() >= 2 && fIsInherited()
                                ? 1
                                : RebuildCallBindings(pObj, pContext, pObj, pFunction, this, &bindings, &substitutes,
                                                      nullptr, !pkGetOverride(0));
            }
        } else {
            // An instruction naming no object in its first column (a message call) keeps the
            // mappings it was given; a stored one reads its parameters back without their
            // variable, which is the message's input.
            for (JnADBind* pBind : pOperation->rkGetBindings()) {
                if (pBind->rParameter().fHasVariable()) continue;
                RyVariableKey key;
                key.Init(pobjRyHasOrCreateVariable(RyResText(kTxtVarInput)), VC_Input, nullptr, nullptr, this, nullptr);
                pBind->rParameter().SetVariable(&key);
            }
            GetBindingCopies(bindings, 1, 0);
            if (!fRem && !fBindMessageArguments(this, pOperation, bindings)) {
                bindings.FlushData();
                rfValid() = 0;
                return;
            }
        }
        JnADOperation copy;
        CopyOperationTo(&copy);
        SetOperation(1, &copy, &bindings);
        SetBinding(bindings);
        pkGetOperation(1, 0)->SetOwner(pFunction, this, nullptr);
    }

    if (fNamesObject && fHasLocalOverride())
        rfValid() = fCheckOverride(pkGetOverride(0), fRem, fRem, pSubroutines);
    else if (pkGetOverrideEntry(1))
        rfValid() = fUpValid;
}
