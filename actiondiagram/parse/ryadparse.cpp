// Parse paths and the semantic actions that fill their items from the words of an accepted
// sequence.
#include "actiondiagram/parse/ryadparse.h"

#include "actiondiagram/parse/ryadprogress.h"
#include "actiondiagram/table/jnadtable.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"

#include "platform/ryutil/ryresource.h"
#include "resources/ids/adparse.h"

#include <algorithm>
#include <map>
#include <string>

namespace W = RyADWordTypes;

// Compares what the words resolved to, by pointer identity and id. Kind, text, span, object
// chains, checks and error state take no part, so two items that reach the same objects through
// differently written words count as equal.
int RyADParseItem::Equals(const RyADParseItem& o) const
{
    return pObj == o.pObj && pQualified == o.pQualified && pAttribute == o.pAttribute && pSecondary == o.pSecondary &&
           pIndex == o.pIndex && pFunctionMarker == o.pFunctionMarker && pElement == o.pElement && pEntry == o.pEntry &&
           pInstructionEntry == o.pInstructionEntry && pVariable == o.pVariable &&
           iVariableLibrary == o.iVariableLibrary && pVerb == o.pVerb && pObjType == o.pObjType &&
           iPendingLibrary == o.iPendingLibrary && iConfigKind == o.iConfigKind && iConfigId == o.iConfigId &&
           pOperatorToken == o.pOperatorToken && fQualifiesNext == o.fQualifiesNext;
}

// Each item is copied into storage of its own, while the model objects, entries and tokens it
// points to stay shared. The path's fValid is not copied and starts at 1, but the items keep their
// own fValid and error counts.
RyADParsePath::RyADParsePath(const RyADParsePath& other)
    : iLowestWeightedSum(other.iLowestWeightedSum), iLowestMaxWeight(other.iLowestMaxWeight),
      iLowestCount(other.iLowestCount), m_pStatement(other.m_pStatement)
{
    for (const auto& pItem : other.m_items) {
        m_items.push_back(std::make_unique<RyADParseItem>(*pItem));
        // The open item must be the copy's own, or later actions on the copy would write into the
        // other path. When the source has no open item, m_pCurrent stays null here too.
        if (pItem.get() == other.m_pCurrent) m_pCurrent = m_items.back().get();
    }
}

// Position by position, so the same items in another order are not equal. The statement, the valid
// flag and the weights are ignored, and two empty paths are equal.
int RyADParsePath::Equals(const RyADParsePath& other) const
{
    if (m_items.size() != other.m_items.size()) return 0;
    for (size_t n = 0; n < m_items.size(); ++n)
        if (!m_items[n]->Equals(*other.m_items[n])) return 0;
    return 1;
}

// StartItem only clears m_pCurrent; the new item comes into being here, at the first access after
// it. Calling StartItem twice, or at the end of a sequence, therefore leaves no empty item behind.
// The items are held by pointer, so an item's address stays good while the vector grows.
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
    // The kind alone decides whether an item counts as empty. One that has received only text,
    // flags, chain entries or checks is still AD_UNKNOWN and is taken over by the next action
    // instead of being closed.
    if (m_pCurrent && m_pCurrent->iKind != W::AD_UNKNOWN) StartItem();
}

void RyADParsePath::Check(const RyADWord& word)
{
    // The check is only queued here, in word order and with repeats kept. 0 stands for no check
    // and opens no item.
    if (word.iSemantic) CurrentItem().checks.push_back(word.iSemantic);
}

void RyADParsePath::Span(const RyADWord& word)
{
    // An AD_NONE word must not widen the stretch that is later marked in the entry line, nor open
    // an item.
    if (word.iType == W::AD_NONE) return;
    RyADParseItem& item = CurrentItem();
    // The span grows to the smallest stretch covering all its words, with -1 for not set and the
    // end exclusive. A word at 4 of length 3 gives 4 to 7; a further one at 10 of length 2 makes
    // it 4 to 12.
    if (item.iSpanStart < 0 || item.iSpanStart > word.iStart) item.iSpanStart = word.iStart;
    if (item.iSpanEnd < 0 || item.iSpanEnd < word.iStart + word.iLength) item.iSpanEnd = word.iStart + word.iLength;
}

// The object action: the word's object joins the item's object chain.
void RyADParsePath::AppendObject(const RyADWord& word)
{
    RyADParseItem& item = CurrentItem();
    // Callers that want a more specific kind have to set it after this call, since AD_OBJECT
    // overwrites whatever was there.
    item.iKind = W::AD_OBJECT;
    if (word.pObj) item.chain.push_back(word.pObj);
    // The text is replaced, not joined: after several words the chain holds all their objects, but
    // strText only the last name.
    item.strText = word.strText;
    Check(word);
    Span(word);
}

// Follows first children only, so the lattice below pFirst has to be a single line of words;
// alternatives beside a child would be passed over.
RyADParsePath* RyADParsePath::Replay(const RyADWordNode* pFirst, RyADEntryContext&, const JnADTabOperation* pStatement,
                                     RyADParsePaths& paths)
{
    paths.push_back(std::make_unique<RyADParsePath>());
    RyADParsePath* pPath = paths.back().get();
    pPath->m_pStatement = pStatement;
    for (const RyADWordNode* p = pFirst; p; p = p->pChild()) {
        // An inactive word runs no action but does not end the replay. The path stays in the list
        // as invalid, with the items of its other words filled in.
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
    // Without a state table no action can be looked up, and the path gets no items.
    if (!pTable) return;
    auto action = [&](int iState) { return pTable->iGetNextState(word.iInstruction, AD_SEMANTIC_PHASE, iState); };
    // A word that returns from a nested state can carry two actions: the one of the state returned
    // to comes first, then the word's own. In this branch the own state must be positive, whereas
    // without a return state any nonzero one is looked up.
    if (word.iReturnState > 0) {
        // The flag 1 stops a return action without a handler from checking and covering the word,
        // which the word's own action may do right after.
        RunAction(action(word.iReturnState), word, pNode, 1);
        if (word.iState > 0) RunAction(action(word.iState), word, pNode, 0);
    } else if (word.iState != 0) {
        RunAction(action(word.iState), word, pNode, 0);
    }
}

// One handler per semantic action, by the action's number.
struct RyADParsePath::Actions {
    // The query strings: a new item of the kind, naming the word's entry.
    static void Query(RyADParsePath& p, const RyADWord& word, int iKind)
    {
        p.StartUnlessEmpty();
        RyADParseItem& item = p.CurrentItem();
        item.iKind = iKind;
        // An entry set by a handler stays; RunAction fills in the statement only where pEntry is
        // still null.
        item.pEntry = word.pEntry;
        p.Check(word);
        p.Span(word);
    }
    static void OnVariable(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        RyADParseItem& item = p.CurrentItem();
        item.iKind = W::AD_VARIABLE;
        item.pVariable = word.pVariable;
        // strText may be replaced by the words that follow, so the variable's name is kept a
        // second time in strVariableText.
        item.strVariableText = item.strText = word.strText;
        // A library read before the variable was parked by OnLibrary, which marks the item as an
        // object. Now that a variable follows, the library is its qualifier, and the pending value
        // is cleared so that it is not taken for an unused one.
        if (item.iPendingLibrary) {
            item.iVariableLibrary = item.iPendingLibrary;
            item.iPendingLibrary = 0;
        }
        p.Check(word);
        p.Span(word);
    }
    // The type word is checked but adds nothing to the item's span.
    static void OnObjectType(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        p.CurrentItem().iKind = W::AD_OBJECT_TYPE;
        p.CurrentItem().pObjType = word.pObjType;
        p.CurrentItem().strText = word.strText;
        p.Check(word);
    }
    static void OnLibrary(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        p.CurrentItem().iKind = W::AD_OBJECT;
        p.CurrentItem().iPendingLibrary = word.iLibrary;
        p.CurrentItem().strText = word.strText;
        p.Check(word);
        p.Span(word);
    }
    static void OnObject(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int) { p.AppendObject(word); }
    // Collects into a chain of its own and leaves kind, text and main chain as they are.
    static void OnSecondChain(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        if (word.pObj) p.CurrentItem().secondChain.push_back(word.pObj);
        p.Check(word);
        p.Span(word);
    }
    static void OnThroughAttribute(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        p.CurrentItem().fAttributeQualified = 1;
        p.Check(word);
    }
    static void OnIndex(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        // The flag belongs to the item being indexed, so it is set before StartItem closes that
        // item. The separator then gets an item of its own, and the index begins a third.
        p.CurrentItem().fIndexed = 1;
        p.StartItem();
        p.CurrentItem().iKind = W::AD_COMMA_QUAL;
        p.CurrentItem().strText = word.strText;
        p.Check(word);
        p.StartItem();
    }
    static void OnOperator(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        p.StartUnlessEmpty();
        p.CurrentItem().iKind = W::AD_OPERATOR;
        p.CurrentItem().pEntry = p.m_pStatement;
        p.CurrentItem().strText = word.strText;
        p.CurrentItem().pOperatorToken = word.pToken;
        p.Check(word);
        p.Span(word);
        // Closing the operator's item at once makes the next operand start afresh, even when its
        // action calls only CurrentItem.
        p.StartItem();
    }
    static void OnLeftParen(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        p.StartUnlessEmpty();
        p.CurrentItem().iKind = W::AD_LEFT_PAREN;
        p.CurrentItem().strText = word.strText;
        p.Check(word);
        p.Span(word);
        p.StartItem();
    }
    // Unlike the left parenthesis, this leaves its item open: a following action that starts no
    // item of its own continues in it.
    static void OnRightParen(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        p.StartUnlessEmpty();
        p.CurrentItem().iKind = W::AD_RIGHT_PAREN;
        p.CurrentItem().strText = word.strText;
        p.Check(word);
        p.Span(word);
    }
    static void OnKeyword(RyADParsePath& p, const RyADWord& word, const RyADWordNode* pNode, int)
    {
        p.CurrentItem().iKind = W::AD_INSTRUCTION;
        p.CurrentItem().strText = word.strText;
        p.Check(word);
        p.Span(word);
        p.CurrentItem().pEntry = word.pEntry;
        // The item stays open only when the next word is of type AD_NONE, whose action can then
        // still add to it. Before any other word, at the end of the sequence or without a node it
        // is closed.
        if (!pNode || !pNode->pChild() || pNode->pChild()->pWord()->iType != W::AD_NONE) p.StartItem();
    }
    // Sets no kind, so on a fresh item the text does not protect it: the next StartUnlessEmpty
    // goes on with the same item.
    static void OnText(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        p.CurrentItem().strText = word.strText;
        p.Check(word);
    }
    static void OnVariableSubgroup(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        p.CurrentItem().iKind = W::AD_VARIABLE;
        // Kept apart from strText, so the name stored for the variable survives.
        p.CurrentItem().strSubgroupText = word.strText;
        p.Check(word);
        p.Span(word);
    }
    static void OnPanelEvent(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        p.StartUnlessEmpty();
        p.CurrentItem().iKind = W::AD_PANEL_EVENT;
        // A panel event names its element, not a model object; its text says which.
        p.CurrentItem().strText = word.strText;
        p.CurrentItem().pElement = word.pElement;
        p.Check(word);
        p.Span(word);
    }
    static void OnTextString(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        RyADParseItem& item = p.CurrentItem();
        item.iKind = W::AD_TEXTSTRING;
        // The words of one literal are joined by a single blank, whatever stood between them in
        // the line: AB and CD become "AB CD".
        if (!item.strText.IsEmpty()) item.strText += " ";
        item.strText += word.strText.c_str();
        p.Check(word);
        p.Span(word);
    }
    static void OnPreference(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        p.StartUnlessEmpty();
        // The word's own type serves as the item kind, so one handler covers several kinds of
        // preference.
        p.CurrentItem().iKind = word.iType;
        p.CurrentItem().strText = (std::string(".") + word.strText.c_str()).c_str();
        p.CurrentItem().pEntry = word.pEntry;
        p.Check(word);
        p.Span(word);
    }
    static void OnComma(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        p.StartUnlessEmpty();
        // The bare call creates the item even when the word carries no check. Its kind stays
        // AD_UNKNOWN, so the next operand moves into it.
        p.CurrentItem();
        p.Check(word);
    }
    static void OnSavedChain(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        p.CurrentItem().iKind = W::AD_VARIABLE;
        // Sets the objects gathered so far aside, replacing an earlier saved chain, so that the
        // following words build a new chain in the same item.
        p.CurrentItem().savedChain = std::move(p.CurrentItem().chain);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly before it is
        // filled again.
        p.CurrentItem().chain.clear();
        p.Check(word);
    }
    static void OnControlState(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        p.CurrentItem().iKind = W::AD_CONTROL_STATE;
        p.CurrentItem().strText = word.strText;
        // The state's value line of the statement table.
        if (word.pEntry && word.pEntry->fValue) p.CurrentItem().pEntry = word.pEntry;
        p.Check(word);
        p.Span(word);
    }
    // The item carries the verb and its span but no text.
    static void OnVerb(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        p.StartUnlessEmpty();
        p.CurrentItem().iKind = W::AD_VERB;
        p.CurrentItem().pVerb = word.pVerb;
        p.Check(word);
        p.Span(word);
    }
    static void OnQueryConfig(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        p.StartUnlessEmpty();
        p.CurrentItem().iKind = W::AD_M_QUERYCONFIG;
        p.CurrentItem().iConfigKind = word.iConfigKind;
        p.CurrentItem().iConfigId = word.iConfigId;
        p.Check(word);
        p.Span(word);
    }
    static void OnQueryViewDerived(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        Query(p, word, W::AD_M_QUERYVIEWMETADERIVED);
    }
    static void OnQueryObjectDerived(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        Query(p, word, W::AD_M_QUERYOBJECTMETADERIVED);
    }
    static void OnQuerySubjectType(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        Query(p, word, W::AD_M_QUERYSUBJECTTYPE);
    }
    static void OnQueryCurrent(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        Query(p, word, W::AD_M_QUERYCURRENT);
    }
    // Like the second chain, this does not set the kind, so an item holding nothing else still
    // counts as empty for StartUnlessEmpty.
    static void OnThirdChain(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        if (word.pObj) p.CurrentItem().thirdChain.push_back(word.pObj);
        p.Check(word);
        p.Span(word);
    }
    static void OnField(RyADParsePath& p, const RyADWord& word, const RyADWordNode* pNode, int fReturnState)
    {
        RyADParseItem& item = p.CurrentItem();
        if (!item.chain.empty() && word.pObj && word.pObj->pobjGetScope()) {
            JnObj* pScope = word.pObj->pobjGetScope();
            // Climbs from the field through the scopes the item already names, to the first one it
            // does not. If the chain holds V and F and the field lies directly in V, the climb
            // passes V and goes on to V's own scope.
            while (pScope && std::find(item.chain.begin(), item.chain.end(), pScope) != item.chain.end())
                pScope = pScope->pobjGetScope();
            // A field as the first unnamed scope means that the word belongs to another field's
            // structure, so it cannot simply join this chain. The reading is split as if a dot had
            // been written.
            if (pScope && pScope->pkGetObjType() == pk_TYPE_Field) {
                // The word is const and still needed with its own text, so the dot is played by a
                // copy that keeps everything but the text.
                RyADWord dot = word;
                dot.strText = ".";
                p.RunAction(kActDot, dot, pNode, fReturnState);
                // This comes back to OnField, but only once: OnDot has closed the item, so the
                // chain is empty and the word goes straight to AppendObject.
                p.RunAction(kActField, word, pNode, fReturnState);
                return;
            }
        }
        p.AppendObject(word);
        p.CurrentItem().iKind = W::AD_FIELD;
    }
    // Relabels the open item: the chain and text gathered so far stay, and the word is checked but
    // not added to the span. The message, source code and function item actions work the same way.
    static void OnView(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        p.CurrentItem().iKind = W::AD_VIEW;
        p.Check(word);
    }
    static void OnMessage(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        p.CurrentItem().iKind = W::AD_MESSAGE;
        p.Check(word);
    }
    static void OnSourceCode(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        p.CurrentItem().iKind = W::AD_SOURCECODE;
        p.Check(word);
    }
    static void OnFunctionItem(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        p.CurrentItem().iKind = W::AD_FUNCTIONOBJ;
        p.Check(word);
    }
    static void OnVariableLibrary(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        p.CurrentItem().iKind = W::AD_VARIABLE;
        // Here the library goes directly to the variable, without the pending step of OnLibrary.
        p.CurrentItem().iVariableLibrary = word.iLibrary;
        p.Check(word);
        p.Span(word);
    }
    // The word is neither checked nor added to the span; as a handler exists, RunAction's fallback
    // does not do it either.
    static void OnArraySubfieldKind(RyADParsePath& p, const RyADWord&, const RyADWordNode*, int)
    {
        p.CurrentItem().iKind = W::AD_ARRAYSUBFIELD;
    }
    static void OnDot(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        // Closes the open item whatever its kind, unlike StartUnlessEmpty, so the qualifier before
        // the dot and the name after it always end up in separate items.
        p.StartItem();
        p.CurrentItem().iKind = W::AD_DOT_QUAL;
        p.CurrentItem().strText = word.strText;
        p.Check(word);
        p.Span(word);
        p.StartItem();
    }
    static void OnArraySubfield(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        p.AppendObject(word);
        p.CurrentItem().iKind = W::AD_ARRAYSUBFIELD;
    }
    static void OnFunctionMarker(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        p.CurrentItem().iKind = W::AD_FUNCTIONOBJ;
        // Remembers the object named last as the marked one and leaves it in the chain; null when
        // no object came before.
        p.CurrentItem().pFunctionMarker = p.CurrentItem().chain.empty() ? nullptr : p.CurrentItem().chain.back();
        p.Check(word);
    }
    static void OnComponent(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        p.AppendObject(word);
        p.CurrentItem().iKind = W::AD_COMPONENT;
    }
    static void OnInstructionOperand(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        p.CurrentItem().iKind = W::AD_INSTRUCTION;
        // The statement stays the item's entry and the named instruction goes into
        // pInstructionEntry, whereas OnKeyword puts the word's own entry into pEntry.
        p.CurrentItem().pEntry = p.m_pStatement;
        p.CurrentItem().pInstructionEntry = word.pEntry;
        p.CurrentItem().strText = word.strText;
        p.Check(word);
        p.Span(word);
        p.StartItem();
    }
    static void OnVariableKind(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        p.CurrentItem().iKind = W::AD_VARIABLE;
        p.Check(word);
        p.Span(word);
    }
    static void OnQualifyingField(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        p.CurrentItem().iKind = W::AD_FIELD;
        // Marks this item as the qualifier of the one that follows, which is why it is closed
        // right after.
        p.CurrentItem().fQualifiesNext = 1;
        p.Check(word);
        p.Span(word);
        p.StartItem();
    }
    static void OnEventMethod(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        p.AppendObject(word);
        p.CurrentItem().iKind = W::AD_EVENT_METHOD;
    }
    static void OnInterface(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        // A word without an object leaves the path untouched: no item is opened and no check is
        // queued.
        if (word.pObj) {
            p.AppendObject(word);
            p.CurrentItem().iKind = W::AD_INTERFACE;
        }
    }
    static void OnFunction(RyADParsePath& p, const RyADWord& word, const RyADWordNode* pNode, int)
    {
        // A function named in front of empty parentheses is the word two before the ")".
        const RyADWordNode* pParen = pNode ? pNode->pParent() : nullptr;
        // For the words F ( ) X with pNode at X, the parent is ")", its parent "(" and the one
        // above that F. Each step may run past the root, hence the null tests.
        const RyADWordNode* pName = pParen && pParen->pParent() ? pParen->pParent()->pParent() : nullptr;
        // In this case text, check and span come from the name's word, not from the current one.
        // In any other position the current word is itself the function.
        if (pParen && pParen->pWord()->iType == W::AD_RIGHT_PAREN && pName)
            p.AppendObject(*pName->pWord());
        else
            p.AppendObject(word);
        p.CurrentItem().iKind = W::AD_FUNCTIONOBJ;
    }
    static void OnQueryVariableDerived(RyADParsePath& p, const RyADWord& word, const RyADWordNode*, int)
    {
        Query(p, word, W::AD_M_QUERYVARMETADERIVED);
    }

    using Handler = void (*)(RyADParsePath&, const RyADWord&, const RyADWordNode*, int);
    // Null for a number without an entry, 0 included; RunAction then falls back to checking and
    // covering the word.
    static Handler pkHandler(int iAction)
    {
        // Built once, on the first call. A new action needs its line here besides its number in
        // RyADAction, or it silently gets the fallback.
        static const std::map<int, Handler> handlers = {
            {kActVariable, OnVariable},
            {kActObjectType, OnObjectType},
            {kActLibrary, OnLibrary},
            {kActObject, OnObject},
            {kActSecondChain, OnSecondChain},
            {kActThroughAttribute, OnThroughAttribute},
            {kActIndex, OnIndex},
            {kActOperator, OnOperator},
            {kActLeftParen, OnLeftParen},
            {kActRightParen, OnRightParen},
            {kActKeyword, OnKeyword},
            {kActText, OnText},
            {kActVariableSubgroup, OnVariableSubgroup},
            {kActPanelEvent, OnPanelEvent},
            {kActTextString, OnTextString},
            {kActPreference, OnPreference},
            {kActComma, OnComma},
            {kActSavedChain, OnSavedChain},
            {kActControlState, OnControlState},
            {kActVerb, OnVerb},
            {kActQueryConfig, OnQueryConfig},
            {kActQueryViewDerived, OnQueryViewDerived},
            {kActQueryObjectDerived, OnQueryObjectDerived},
            {kActQuerySubjectType, OnQuerySubjectType},
            {kActQueryCurrent, OnQueryCurrent},
            {kActThirdChain, OnThirdChain},
            {kActField, OnField},
            {kActView, OnView},
            {kActMessage, OnMessage},
            {kActSourceCode, OnSourceCode},
            {kActFunctionItem, OnFunctionItem},
            {kActVariableLibrary, OnVariableLibrary},
            {kActArraySubfieldKind, OnArraySubfieldKind},
            {kActDot, OnDot},
            {kActArraySubfield, OnArraySubfield},
            {kActFunctionMarker, OnFunctionMarker},
            {kActComponent, OnComponent},
            {kActInstructionOperand, OnInstructionOperand},
            {kActVariableKind, OnVariableKind},
            {kActQualifyingField, OnQualifyingField},
            {kActEventMethod, OnEventMethod},
            {kActInterface, OnInterface},
            {kActFunction, OnFunction},
            {kActQueryVariableDerived, OnQueryVariableDerived},
        };
        const auto it = handlers.find(iAction);
        return it == handlers.end() ? nullptr : it->second;
    }
};

void RyADParsePath::RunAction(int iAction, const RyADWord& word, const RyADWordNode* pNode, int fReturnState)
{
    if (Actions::Handler pHandler = Actions::pkHandler(iAction)) {
        pHandler(*this, word, pNode, fReturnState);
    } else if (!fReturnState) {
        // An action without a handler still checks the word and covers it.
        Check(word);
        Span(word);
    }
    // A handler may have opened several items, some already closed again, so the whole list is
    // gone through and not just the current item. Afterwards each item without an entry of its own
    // belongs to the statement.
    for (auto& pItem : m_items)
        if (!pItem->pEntry) pItem->pEntry = m_pStatement;
}

int RunSemanticPhase(const RyADSyntaxResults& results, RyADEntryContext& context, const JnADTabOperation* pStatement,
                     RyADParsePaths& paths, RyADParseProgress* pProgress)
{
    if (pProgress) pProgress->SetText(RyResText(kTxtParseSyntaxPhase));
    for (const RyADSequence& seq : results.accepted) {
        // On cancelling, the paths replayed so far remain in the list; the 0 tells the caller that
        // it is incomplete.
        if (context.fCancelled) return 0;
        RyADLattice lattice(pStatement, nullptr);
        RyADWordNode* pRoot = lattice.pRoot();
        RyADSequence rest;
        // The lattice already has a root, so the first word goes into it and only the others are
        // hung below: A B C gives root A and rest B C. The test keeps an empty sequence from
        // stepping past its end.
        rest.words.assign(seq.words.begin() + (seq.words.empty() ? 0 : 1), seq.words.end());
        if (!seq.words.empty()) *pRoot->pWord() = seq.words.front();
        pRoot->CopyAsPath(rest);
        pRoot->Mark(1);
        RyADSyntaxResults again;
        // The results collected in this second walk are not read; the replay takes its words from
        // the lattice itself.
        pRoot->RunSyntaxPhase(context, again, pProgress);
        // Tested again before the replay, so that a walk broken off halfway does not become a
        // path.
        if (context.fCancelled) return 0;
        // Must run while the lattice of this round still exists, since it reads the nodes
        // directly. The new path is owned by the list, so the returned pointer can be dropped.
        RyADParsePath::Replay(pRoot, context, pStatement, paths);
    }
    if (pProgress) pProgress->SetText(RyResText(kTxtParseSemanticPhase));
    return !context.fCancelled;
}
