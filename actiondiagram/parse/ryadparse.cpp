// Parse paths and the semantic actions that fill their items from the words of an accepted
// sequence.
#include "actiondiagram/parse/ryadparse.h"

#include "actiondiagram/parse/ryadprogress.h"
#include "actiondiagram/table/jnadtable.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"

#include "platform/ryutil/ryresource.h"
#include "resources/ryresids.h"

#include <algorithm>
#include <string>

namespace W = RyADWordTypes;

int RyADParseItem::Equals(const RyADParseItem& o) const
{
    return pObj == o.pObj && pQualified == o.pQualified && pAttribute == o.pAttribute && pSecondary == o.pSecondary &&
           pIndex == o.pIndex && pFunctionMarker == o.pFunctionMarker && pEntry == o.pEntry &&
           pInstructionEntry == o.pInstructionEntry && pVariable == o.pVariable &&
           iVariableLibrary == o.iVariableLibrary && pVerb == o.pVerb && pObjType == o.pObjType &&
           iPendingLibrary == o.iPendingLibrary && iConfigKind == o.iConfigKind && iConfigId == o.iConfigId &&
           pOperatorToken == o.pOperatorToken && fQualifiesNext == o.fQualifiesNext;
}

RyADParsePath::RyADParsePath(const RyADParsePath& other)
    : iLowestWeightedSum(other.iLowestWeightedSum), iLowestMaxWeight(other.iLowestMaxWeight),
      iLowestCount(other.iLowestCount), m_pStatement(other.m_pStatement)
{
    for (const auto& pItem : other.m_items) {
        m_items.push_back(std::make_unique<RyADParseItem>(*pItem));
        if (pItem.get() == other.m_pCurrent) m_pCurrent = m_items.back().get();
    }
}

int RyADParsePath::Equals(const RyADParsePath& other) const
{
    if (m_items.size() != other.m_items.size()) return 0;
    for (size_t n = 0; n < m_items.size(); ++n)
        if (!m_items[n]->Equals(*other.m_items[n])) return 0;
    return 1;
}

RyADParseItem& RyADParsePath::CurrentItem()
{
    if (!m_pCurrent) {
        m_items.push_back(std::make_unique<RyADParseItem>());
        m_pCurrent = m_items.back().get();
    }
    return *m_pCurrent;
}

void RyADParsePath::StartUnlessEmpty()
{
    if (m_pCurrent && m_pCurrent->iKind != W::AD_UNKNOWN) StartItem();
}

void RyADParsePath::Check(const RyADWord& word)
{
    if (word.iSemantic) CurrentItem().checks.push_back(word.iSemantic);
}

void RyADParsePath::Span(const RyADWord& word)
{
    if (word.iType == W::AD_NONE) return;
    RyADParseItem& item = CurrentItem();
    if (item.iSpanStart < 0 || item.iSpanStart > word.iStart) item.iSpanStart = word.iStart;
    if (item.iSpanEnd < 0 || item.iSpanEnd < word.iStart + word.iLength) item.iSpanEnd = word.iStart + word.iLength;
}

// The object action: the word's object joins the item's object chain.
void RyADParsePath::AppendObject(const RyADWord& word)
{
    RyADParseItem& item = CurrentItem();
    item.iKind = W::AD_OBJECT;
    if (word.pObj) item.chain.push_back(word.pObj);
    item.strText = word.strText;
    Check(word);
    Span(word);
}

RyADParsePath* RyADParsePath::Replay(const RyADWordNode* pFirst, RyADEntryContext&, const JnADTabOperation* pStatement,
                                     RyADParsePaths& paths)
{
    paths.push_back(std::make_unique<RyADParsePath>());
    RyADParsePath* pPath = paths.back().get();
    pPath->m_pStatement = pStatement;
    for (const RyADWordNode* p = pFirst; p; p = p->pChild()) {
        if (!p->pWord()->fActive)
            pPath->fValid = 0;
        else
            pPath->RunActions(*p->pWord(), p);
    }
    return pPath;
}

void RyADParsePath::RunActions(const RyADWord& word, const RyADWordNode* pNode)
{
    RyADStateTable* pTable = myTABLE ? &myTABLE->rkGetStateTable() : nullptr;
    if (!pTable) return;
    auto action = [&](int iState) { return pTable->iGetNextState(word.iInstruction, AD_SEMANTIC_PHASE, iState); };
    if (word.iReturnState > 0) {
        RunAction(action(word.iReturnState), word, pNode, 1);
        if (word.iState > 0) RunAction(action(word.iState), word, pNode, 0);
    } else if (word.iState != 0) {
        RunAction(action(word.iState), word, pNode, 0);
    }
}

void RyADParsePath::RunAction(int iAction, const RyADWord& word, const RyADWordNode* pNode, int fReturnState)
{
    auto queryString = [&](int iKind) {
        StartUnlessEmpty();
        RyADParseItem& item = CurrentItem();
        item.iKind = iKind;
        item.pEntry = word.pEntry;
        Check(word);
        Span(word);
    };
    switch (iAction) {
    case kActVariable: {
        RyADParseItem& item = CurrentItem();
        item.iKind = W::AD_VARIABLE;
        item.pVariable = word.pVariable;
        item.strVariableText = item.strText = word.strText;
        if (item.iPendingLibrary) {
            item.iVariableLibrary = item.iPendingLibrary;
            item.iPendingLibrary = 0;
        }
        Check(word);
        Span(word);
        break;
    }
    case kActObjectType:
        CurrentItem().iKind = W::AD_OBJECT_TYPE;
        CurrentItem().pObjType = word.pObjType;
        CurrentItem().strText = word.strText;
        Check(word);
        break;
    case kActLibrary:
        CurrentItem().iKind = W::AD_OBJECT;
        CurrentItem().iPendingLibrary = word.iLibrary;
        CurrentItem().strText = word.strText;
        Check(word);
        Span(word);
        break;
    case kActObject: AppendObject(word); break;
    case kActSecondChain:
        if (word.pObj) CurrentItem().secondChain.push_back(word.pObj);
        Check(word);
        Span(word);
        break;
    case kActThroughAttribute:
        CurrentItem().fAttributeQualified = 1;
        Check(word);
        break;
    case kActIndex:
        CurrentItem().fIndexed = 1;
        StartItem();
        CurrentItem().iKind = W::AD_COMMA_QUAL;
        CurrentItem().strText = word.strText;
        Check(word);
        StartItem();
        break;
    case kActOperator:
        StartUnlessEmpty();
        CurrentItem().iKind = W::AD_OPERATOR;
        CurrentItem().pEntry = m_pStatement;
        CurrentItem().strText = word.strText;
        CurrentItem().pOperatorToken = word.pToken;
        Check(word);
        Span(word);
        StartItem();
        break;
    case kActLeftParen:
        StartUnlessEmpty();
        CurrentItem().iKind = W::AD_LEFT_PAREN;
        CurrentItem().strText = word.strText;
        Check(word);
        Span(word);
        StartItem();
        break;
    case kActRightParen:
        StartUnlessEmpty();
        CurrentItem().iKind = W::AD_RIGHT_PAREN;
        CurrentItem().strText = word.strText;
        Check(word);
        Span(word);
        break;
    case kActKeyword:
        CurrentItem().iKind = W::AD_INSTRUCTION;
        CurrentItem().strText = word.strText;
        Check(word);
        Span(word);
        CurrentItem().pEntry = word.pEntry;
        if (!pNode || !pNode->pChild() || pNode->pChild()->pWord()->iType != W::AD_NONE) StartItem();
        break;
    case kActText:
        CurrentItem().strText = word.strText;
        Check(word);
        break;
    case kActVariableSubgroup:
        CurrentItem().iKind = W::AD_VARIABLE;
        CurrentItem().strSubgroupText = word.strText;
        Check(word);
        Span(word);
        break;
    case kActPanelEvent:
        StartUnlessEmpty();
        CurrentItem().iKind = W::AD_PANEL_EVENT;
        // A panel event names its element, not a model object; its text says which.
        CurrentItem().strText = word.strText;
        Check(word);
        Span(word);
        break;
    case kActTextString: {
        RyADParseItem& item = CurrentItem();
        item.iKind = W::AD_TEXTSTRING;
        if (!item.strText.IsEmpty()) item.strText += " ";
        item.strText += word.strText.c_str();
        Check(word);
        Span(word);
        break;
    }
    case kActPreference:
        StartUnlessEmpty();
        CurrentItem().iKind = word.iType;
        CurrentItem().strText = (std::string(".") + word.strText.c_str()).c_str();
        CurrentItem().pEntry = word.pEntry;
        Check(word);
        Span(word);
        break;
    case kActComma:
        StartUnlessEmpty();
        CurrentItem();
        Check(word);
        break;
    case kActSavedChain:
        CurrentItem().iKind = W::AD_VARIABLE;
        CurrentItem().savedChain = std::move(CurrentItem().chain);
        CurrentItem().chain.clear();
        Check(word);
        break;
    case kActControlState:
        CurrentItem().iKind = W::AD_CONTROL_STATE;
        CurrentItem().strText = word.strText;
        Check(word);
        Span(word);
        break;
    case kActVerb:
        StartUnlessEmpty();
        CurrentItem().iKind = W::AD_VERB;
        CurrentItem().pVerb = word.pVerb;
        Check(word);
        Span(word);
        break;
    case kActQueryConfig:
        StartUnlessEmpty();
        CurrentItem().iKind = W::AD_M_QUERYCONFIG;
        CurrentItem().iConfigKind = word.iConfigKind;
        CurrentItem().iConfigId = word.iConfigId;
        Check(word);
        Span(word);
        break;
    case kActQueryViewDerived: queryString(W::AD_M_QUERYVIEWMETADERIVED); break;
    case kActQueryObjectDerived: queryString(W::AD_M_QUERYOBJECTMETADERIVED); break;
    case kActQuerySubjectType: queryString(W::AD_M_QUERYSUBJECTTYPE); break;
    case kActQueryCurrent: queryString(W::AD_M_QUERYCURRENT); break;
    case kActThirdChain:
        if (word.pObj) CurrentItem().thirdChain.push_back(word.pObj);
        Check(word);
        Span(word);
        break;
    case kActField: {
        RyADParseItem& item = CurrentItem();
        if (!item.chain.empty() && word.pObj && word.pObj->pobjGetScope()) {
            JnObj* pScope = word.pObj->pobjGetScope();
            while (pScope && std::find(item.chain.begin(), item.chain.end(), pScope) != item.chain.end())
                pScope = pScope->pobjGetScope();
            if (pScope && pScope->pkGetObjType() == pk_TYPE_Field) {
                RyADWord dot = word;
                dot.strText = ".";
                RunAction(kActDot, dot, pNode, fReturnState);
                RunAction(kActField, word, pNode, fReturnState);
                break;
            }
        }
        AppendObject(word);
        CurrentItem().iKind = W::AD_FIELD;
        break;
    }
    case kActView:
        CurrentItem().iKind = W::AD_VIEW;
        Check(word);
        break;
    case kActMessage:
        CurrentItem().iKind = W::AD_MESSAGE;
        Check(word);
        break;
    case kActSourceCode:
        CurrentItem().iKind = W::AD_SOURCECODE;
        Check(word);
        break;
    case kActFunctionItem:
        CurrentItem().iKind = W::AD_FUNCTIONOBJ;
        Check(word);
        break;
    case kActVariableLibrary:
        CurrentItem().iKind = W::AD_VARIABLE;
        CurrentItem().iVariableLibrary = word.iLibrary;
        Check(word);
        Span(word);
        break;
    case kActArraySubfieldKind: CurrentItem().iKind = W::AD_ARRAYSUBFIELD; break;
    case kActDot:
        StartItem();
        CurrentItem().iKind = W::AD_DOT_QUAL;
        CurrentItem().strText = word.strText;
        Check(word);
        Span(word);
        StartItem();
        break;
    case kActArraySubfield:
        AppendObject(word);
        CurrentItem().iKind = W::AD_ARRAYSUBFIELD;
        break;
    case kActFunctionMarker:
        CurrentItem().iKind = W::AD_FUNCTIONOBJ;
        CurrentItem().pFunctionMarker = CurrentItem().chain.empty() ? nullptr : CurrentItem().chain.back();
        Check(word);
        break;
    case kActComponent:
        AppendObject(word);
        CurrentItem().iKind = W::AD_COMPONENT;
        break;
    case kActInstructionOperand:
        CurrentItem().iKind = W::AD_INSTRUCTION;
        CurrentItem().pEntry = m_pStatement;
        CurrentItem().pInstructionEntry = word.pEntry;
        CurrentItem().strText = word.strText;
        Check(word);
        Span(word);
        StartItem();
        break;
    case kActVariableKind:
        CurrentItem().iKind = W::AD_VARIABLE;
        Check(word);
        Span(word);
        break;
    case kActQualifyingField:
        CurrentItem().iKind = W::AD_FIELD;
        CurrentItem().fQualifiesNext = 1;
        Check(word);
        Span(word);
        StartItem();
        break;
    case kActEventMethod:
        AppendObject(word);
        CurrentItem().iKind = W::AD_EVENT_METHOD;
        break;
    case kActInterface:
        if (word.pObj) {
            AppendObject(word);
            CurrentItem().iKind = W::AD_INTERFACE;
        }
        break;
    case kActFunction: {
        // A function named in front of empty parentheses is the word two before the ")".
        const RyADWordNode* pParen = pNode ? pNode->pParent() : nullptr;
        const RyADWordNode* pName = pParen && pParen->pParent() ? pParen->pParent()->pParent() : nullptr;
        if (pParen && pParen->pWord()->iType == W::AD_RIGHT_PAREN && pName)
            AppendObject(*pName->pWord());
        else
            AppendObject(word);
        CurrentItem().iKind = W::AD_FUNCTIONOBJ;
        break;
    }
    case kActQueryVariableDerived: queryString(W::AD_M_QUERYVARMETADERIVED); break;
    default:
        if (!fReturnState) {
            Check(word);
            Span(word);
        }
        break;
    }
    for (auto& pItem : m_items)
        if (!pItem->pEntry) pItem->pEntry = m_pStatement;
}

int RunSemanticPhase(const RyADSyntaxResults& results, RyADEntryContext& context, const JnADTabOperation* pStatement,
                     RyADParsePaths& paths, RyADParseProgress* pProgress)
{
    if (pProgress) pProgress->SetText(RyResText(kTxtParseSyntaxPhase));
    for (const RyADSequence& seq : results.accepted) {
        if (context.fCancelled) return 0;
        RyADLattice lattice(pStatement, nullptr);
        RyADWordNode* pRoot = lattice.pRoot();
        RyADSequence rest;
        rest.words.assign(seq.words.begin() + (seq.words.empty() ? 0 : 1), seq.words.end());
        if (!seq.words.empty()) *pRoot->pWord() = seq.words.front();
        pRoot->CopyAsPath(rest);
        pRoot->Mark(1);
        RyADSyntaxResults again;
        pRoot->RunSyntaxPhase(context, again, pProgress);
        if (context.fCancelled) return 0;
        RyADParsePath::Replay(pRoot, context, pStatement, paths);
    }
    if (pProgress) pProgress->SetText(RyResText(kTxtParseSemanticPhase));
    return !context.fCancelled;
}
