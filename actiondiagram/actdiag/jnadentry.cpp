// Statement entry: the candidates a typed text may be (keyword, synonym, default
// instruction), one trial parse per candidate with messages held back, the building of the
// reading into a block, the choice among the readings, the report of the chosen one's
// errors, the insertion at the selection with its first check and undo entries; and the
// entry line with its in-line editor.
#include "actiondiagram/actdiag/jnwinactdiag.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/block/jnadgendata.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/parse/jnadcandidate.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/parse/ryadparse.h"
#include "actiondiagram/parse/ryadword.h"
#include "actiondiagram/project/adreport.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/table/ryadopforms.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntypedobj.h"
#include "repository/panel/rypanelelement.h"
#include "resources/ids/adcheck.h"
#include "resources/ids/adentry.h"
#include "resources/ids/adparse.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/winbase-dialogs.h"
#include "tables/ryopids.h"
#include "winbase/error/errreport.h"
#include "winbase/utils/stock.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"

#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace W = RyADWordTypes;

namespace {
// The longest text taken from the entry line or a caller.
constexpr int kMaxStatementText = 32751;
// PressedIns creates the in-line control under this id and then wraps it by the same id, so the
// two uses must agree.
constexpr int kInLineEditorId = 1000;

const char* Section() { return RyResText(kTxtActionDiagramSection); }

// The insert command of a block type; 0 for none.
int iInsertCommand(int eBlockType)
{
    // fCanInsertStatement looks the command up in the menu state to decide whether the statement
    // may stand at the selection. A block type that gives 0 here can therefore be entered only in
    // a window opened for import.
    switch (eBlockType) {
    case BLK_ASSIGNMENT: return kCmdADNewSet;
    case BLK_SEQUENCE: return kCmdADNewSequence;
    case BLK_WHILE: return kCmdADNewWhile;
    case BLK_COMMENT: return kCmdADNewComment;
    case BLK_CASE: return kCmdADNewCase;
    case BLK_CONDITION: return kCmdADNewIf;
    case BLK_OTHERWISE: return kCmdADNewElse;
    case BLK_FUNCTIONCALL: return kCmdADNewCall;
    case BLK_INSTRUCTION: return kCmdADNewInstruction;
    case BLK_EXITPOINT: return kCmdADNewEditPoint;
    case BLK_PANELHANDLER: return kCmdADNewEventHandler;
    case BLK_SUBROUTINE: return kCmdADNewSubroutine;
    default: return 0;
    }
}

// The failed word sequence and the failed parse path a statement result keeps.
struct FailedSequence : JnADParseRecord {
    // A copy, because the syntax results it comes from end with fParseStatement while this record
    // lives on with the statement result.
    RyADSequence sequence;
};
struct FailedPath : JnADParseRecord {
    // The path as it stood before validation. pkEnterStatement validates it again when it reports
    // the error, and that run finds the items to mark.
    std::unique_ptr<RyADParsePath> pPath;
};
// A reading the building refused, reported as it was refused.
struct RefusedBuild : JnADParseRecord {};

// CreateStatementBlock puts the operation into the result's parse state with its constness cast
// away; it is handed back as const here, so this is the one place that knows what the pointer
// stands for.
const JnADTabOperation* pkOperationOf(JnADParseCandidate* pResult)
{
    return static_cast<const JnADTabOperation*>(pResult->rpParseState());
}

// The statement text without the keyword it begins with (case ignored), without blanks at
// either end.
std::string TextAfterKeyword(const char* pszText, const JnADTabOperation* pOperation)
{
    // An operation without a keyword skips nothing. With the keyword "Set" and the text "set X =
    // 1" the offset is 3, and the blank left in front goes with the trimming, which gives "X = 1".
    std::string strKeyword = TrimBlanks(pOperation->strKeyword.c_str());
    const int n = strKeyword.empty() ? 0 : iBegin(pszText, strKeyword.c_str());
    return TrimBlanks(std::string(pszText + n));
}

// The entry line as the highlighting sees it.
class EntryLine : public RyADEntryLine {
public:
    // The adapter owns nothing and must not outlive the window. It is made on the stack for one
    // parse or for one error report.
    explicit EntryLine(JnWinActionDiagram* pWindow) : m_pWindow(pWindow) {}
    RyString GetLineText() override { return m_pWindow->GetEntryLineText(); }
    void FormatSpan(int iFirst, int iEnd, int eKind) override { m_pWindow->FormatEntrySpan(iFirst, iEnd, eKind); }

private:
    JnWinActionDiagram* m_pWindow;
};

// ---- building the reading into the block ----

// One token of the function being edited: its kind, variable and object; a text is kept only
// for a token that names nothing.
JnADToken* MakeToken(JnADBlock* pOwner, int iKind, const RyVariableKey* pKey, JnObj* pObject, const char* pszText)
{
    // The caller owns the new token. A text passed together with an object is dropped, so typed
    // text survives only where nothing was found to refer to. Owner and variable are optional and
    // are left unset for null.
    auto* pToken = new JnADToken;
    pToken->SetTo(iKind, pObject, nullptr);
    if (pOwner) pToken->SetOwner(pOwner->rpobjFunction(), pOwner, nullptr);
    if (pKey) pToken->SetVariable(pKey);
    if (!pObject && pszText) pToken->rstrTyped() = pszText;
    return pToken;
}

// Messages on for the lines a builder must show while the trial parses hold them back; back
// to what they were however the scope is left.
class MessagesOn {
public:
    // The old state is read before messages are switched on. Scopes can therefore nest: an inner
    // one finds messages on, leaves them on, and the outermost one restores the held-back state.
    MessagesOn() : m_fWasOn(JnGetMessagesStatus()) { JnEnableMessages(); }
    MessagesOn(const MessagesOn&) = delete;
    MessagesOn& operator=(const MessagesOn&) = delete;
    ~MessagesOn()
    {
        if (!m_fWasOn) JnDisableMessages();
    }

private:
    int m_fWasOn;
};

// What the builders of one reading share: the block, the statement result and the tokens.
struct Builder {
    JnADBlock* pBlock = nullptr;
    JnADParseCandidate* pResult = nullptr;
    // The last token of an item that qualifies the next one. The token stays in the list below as
    // well, which owns it; OperandTokens takes this pointer and clears it at once, so it serves
    // one item only.
    JnADToken* pQualifier = nullptr;
    // Owned here until HandOver. What is still in the list when the builder ends is deleted, which
    // covers the early returns and the builders whose tokens are only read.
    std::vector<JnADToken*> tokens;

    ~Builder()
    {
        for (JnADToken* p : tokens) delete p;
    }
    void Problem()
    {
        // The result may be null when a caller builds a path without wanting a verdict; the
        // problem is then not counted.
        if (pResult) pResult->AddProblem();
    }
    // Takes the token out of the list without deleting it. The caller must then delete it or give
    // it to another token as its qualifier; left in the list, it would be deleted a second time by
    // the destructor.
    void Drop(JnADToken* p) { tokens.erase(std::remove(tokens.begin(), tokens.end(), p), tokens.end()); }
    // The tokens go to the block's list, in order.
    void HandOver(JnContainer<JnADToken>* pList)
    {
        // Without a list the tokens are deleted instead. Clearing the vector afterwards keeps the
        // destructor away from tokens that now belong to the block.
        for (JnADToken* p : tokens)
            if (pList)
                pList->AddToTail(p);
            else
                delete p;
        tokens.clear();
    }
};

// An attribute found for the item comes before its object. A caller that also accepts a value has
// to test pValue itself first.
JnObj* pobjFieldOf(const RyADParseItem& item) { return item.pAttribute ? item.pAttribute : item.pObj; }

// The tokens of one operand item appended to the builder's list; the last, null for none.
JnADToken* OperandTokens(const RyADParseItem& item, Builder& b)
{
    // The branches below run from the most particular tie to the plainest, and their order
    // matters, since a marked function's field would also satisfy later conditions. The waiting
    // qualifier is taken and cleared before the choice, so it is used up even when null comes
    // back; its token then simply stays in the list.
    JnADToken* pPrevious = b.pQualifier;
    b.pQualifier = nullptr;
    RyVariable* pVariable = item.pVariable;
    JnADToken* pToken = nullptr;
    JnObj* pFunction = b.pBlock ? b.pBlock->rpobjFunction() : nullptr;
    if (pVariable && item.pFunctionMarker && pFunction) {
        // A field of what a function returns: a call of the function made for this one, its
        // qualifier the token before, and the variable that belongs to that call.
        JnObj* pCalled = item.pFunctionMarker;
        auto* pCall = static_cast<JnADFunctionCall*>(
            JnADBlock::pkNewBlock(BLK_FUNCTIONCALL, 1, nullptr, pFunction, nullptr, 0, pFunction));
        if (!pCall) return nullptr;
        pCall->SetBaseCalled(pCalled);
        // The qualifier goes in before the name is built and before it is asked for again: whether
        // the call then has a qualifier token decides the variable class looked up below.
        pCall->SetQualifierCopy(pPrevious);
        pCall->BuildName();
        JnADToken* pCallQualifier = pCall->pGetQualifierToken();
        const RyVarClass eClass = pVariable->eClass();
        if (eClass == VC_Output || eClass == VC_Returns) {
            // An Output variable becomes VC_QualifiedCallOutput when the call has a qualifier and
            // VC_CallOutput when it has none; Returns splits the same way. The new class and the
            // call make up the key under which the store may hold the variable of this very call.
            // A variable of another class, or a key the store does not know, leaves the item's own
            // variable in use.
            const RyVarClass eCallClass = eClass == VC_Output
                                              ? (pCallQualifier ? VC_QualifiedCallOutput : VC_CallOutput)
                                          : pCallQualifier ? VC_QualifiedCallReturns
                                                           : VC_CallReturns;
            RyVariableKey key;
            key.Init(pVariable->pobjVariable(), eCallClass, pCalled, pFunction, pCall, pCallQualifier);
            if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction))
                if (RyVariable* pFound = pStore->pkFindVariable(key)) pVariable = pFound;
        }
        JnADToken* pCallToken = MakeToken(b.pBlock, AD_CALL, nullptr, nullptr, pCalled->pszName(nullptr, 1, nullptr));
        pCallToken->SetCall(pCall);
        // Only this field token enters the list. The call token hangs on it as its qualifier and
        // is not in the list, so the builder does not delete it.
        pToken = MakeToken(b.pBlock, AD_QUALIFIED, &pVariable->rKey(), pobjFieldOf(item), nullptr);
        pToken->rfCompleteRef() = 1;
        pToken->SetQualifier(pCallToken);
        if (pPrevious) {
            // The preceding token has served as the qualifier given to the call. It leaves the
            // list before it is deleted, or the builder would delete it again.
            b.Drop(pPrevious);
            delete pPrevious;
        }
        b.tokens.push_back(pToken);
    } else if (pVariable && pFunction && pVariable->pobjSubject() && pVariable->pobjSubject() != pFunction) {
        // A variable of another function gives no token here.
        return nullptr;
    } else if (!item.pObj && !item.pValue) {
        // A whole variable names its variable alone (no object, no text: the checks and the
        // display know it so); a name nothing was found for keeps its text.
        pToken = MakeToken(b.pBlock, AD_OPERAND, pVariable ? &pVariable->rKey() : nullptr, nullptr,
                           pVariable ? nullptr : item.strText.c_str());
        b.tokens.push_back(pToken);
    } else if (!pVariable) {
        // An object without a variable; a qualifier before it becomes its own.
        pToken = MakeToken(b.pBlock, AD_OPERAND, nullptr, item.pValue ? item.pValue : item.pObj, nullptr);
        pToken->rfCompleteRef() = 1;
        if (pPrevious) {
            // Unlike the other branches, this one keeps the preceding token alive: it leaves the
            // list because the new token takes it over as its qualifier.
            b.Drop(pPrevious);
            pToken->SetKind(AD_QUALIFIED);
            pToken->SetQualifier(pPrevious);
        }
        b.tokens.push_back(pToken);
    } else if (item.pSecondary) {
        // A field of the variable and the structure below it, one "." and operand per level.
        if (pPrevious) {
            // Nothing built here refers to the qualifier token, since the variable's key goes into
            // the operand itself, so the token is dropped and freed.
            b.Drop(pPrevious);
            delete pPrevious;
        }
        pToken = MakeToken(b.pBlock, AD_OPERAND, &pVariable->rKey(),
                           item.pAttribute   ? item.pAttribute
                           : item.pQualified ? item.pQualified
                                             : item.pSecondary,
                           nullptr);
        pToken->rfCompleteRef() = 1;
        b.tokens.push_back(pToken);
        // With two objects in the chain the list gains five tokens: operand, dot, operand, dot,
        // operand. Only the first carries the variable. pToken ends on the last one, which is the
        // token returned and the one the validity test below looks at.
        for (JnObj* p : item.thirdChain) {
            b.tokens.push_back(MakeToken(b.pBlock, AD_DOT, nullptr, nullptr, nullptr));
            pToken = MakeToken(b.pBlock, AD_OPERAND, nullptr, p, nullptr);
            pToken->rfCompleteRef() = 1;
            b.tokens.push_back(pToken);
        }
    } else {
        // Any other field of the variable.
        if (pPrevious) {
            b.Drop(pPrevious);
            delete pPrevious;
        }
        pToken =
            MakeToken(b.pBlock, AD_OPERAND, &pVariable->rKey(), item.pValue ? item.pValue : pobjFieldOf(item), nullptr);
        pToken->rfCompleteRef() = 1;
        b.tokens.push_back(pToken);
    }
    if (!item.fValid) {
        // A field or attribute failed to tie to a variable stays as typed; anything else is a
        // problem of the reading.
        JnObj* pObject = pToken->pobjGetObject();
        // Clearing the flag takes back the complete reference set in the branches above. A token
        // without an object, such as a name nothing was found for, goes the same way, so it is not
        // counted as a problem at this point. An invalid item whose object is of some other type
        // is.
        const JnObjType* pType = pObject ? pObject->pkGetObjType() : nullptr;
        if (!pObject || pType == pk_TYPE_Field || pType == pk_TYPE_Attribute)
            pToken->rfCompleteRef() = 0;
        else
            b.Problem();
    }
    return pToken;
}

// The operand tokens of an item, carried as the next item's qualifier while it qualifies it.
void OperandItem(const RyADParseItem& item, Builder& b)
{
    // An item that gives no token counts as a problem. If it was to qualify the next one, the
    // qualifier becomes null and the next item is built as if nothing stood before it.
    JnADToken* pLast = OperandTokens(item, b);
    if (!pLast) b.Problem();
    if (item.fQualifiesNext) b.pQualifier = pLast;
}

// A nested instruction and the call token that holds it; its parameters are the items up to
// the next right parenthesis. The index of the last item used.
size_t NestedInstruction(const RyADParsePath& path, size_t i, Builder& b)
{
    // The index returned is that of the closing parenthesis, which the caller's loop then steps
    // past, so no AD_RPAREN token is made for it: an instruction at 2 whose parenthesis is at 6
    // returns 6, and the expression goes on at 7. Without a closing parenthesis the number of
    // items comes back and ends that loop. If no nested block can be made, i itself is returned
    // and the next item is read as part of the outer expression.
    const RyADParseItem& item = *path.rItems()[i];
    const JnADTabOperation* pEntry = item.pInstructionEntry;
    if (!pEntry || !b.pBlock) return i;
    JnObj* pFunction = b.pBlock->rpobjFunction();
    JnADBlock* pNested = JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
    if (!pNested) return i;
    // The cast relies on the block having just been made as BLK_INSTRUCTION. The code written here
    // is what tells one instruction from another.
    if (JnADGenBlockData* pRecord = pNested->pkGetCurrentRecord())
        static_cast<JnADGenInstructionData*>(pRecord)->rkGetOperation().SetCode(pEntry->iId);
    JnADToken* pCall = MakeToken(b.pBlock, AD_CALL, nullptr, nullptr, TrimBlanks(pEntry->strKeyword.c_str()).c_str());
    pCall->SetCall(pNested);
    b.tokens.push_back(pCall);
    JnADOperation* pOp = pNested->pkGetOperation(1, 0);
    size_t n = i + 1;
    for (; n < path.rItems().size(); ++n) {
        const RyADParseItem& arg = *path.rItems()[n];
        if (arg.iKind == W::AD_RIGHT_PAREN) break;
        // Without an operation the loop still runs to the parenthesis, so the arguments are
        // stepped over and not taken for operands of the outer expression.
        if (!pOp) continue;
        if (arg.iKind == W::AD_FIELD && !arg.fQualifiesNext) {
            // A separate builder for one argument: its tokens are only a source for the
            // parameter's kind, object, variable and completeness, and are deleted when this pass
            // ends. Problems still go to the outer statement's result, and the outer list gains no
            // token from an argument.
            Builder nested;
            nested.pBlock = pNested;
            nested.pResult = b.pResult;
            JnADToken* pToken = OperandTokens(arg, nested);
            if (!pToken) continue;
            auto* pParameter = new JnADParameter;
            pParameter->SetTo(pToken->iGetKind(), pToken->pobjGetObject(), nullptr);
            pParameter->SetVariable(pToken->pkGetVariableKey());
            pParameter->rfCompleteRef() = pToken->rfCompleteRef();
            pOp->AddParameter(pParameter);
        } else if (arg.iKind == W::AD_COMPONENT && arg.pObj) {
            auto* pParameter = new JnADParameter;
            pParameter->SetToken(nullptr, arg.pObj, nullptr, nullptr);
            pOp->AddParameter(pParameter);
        }
    }
    // The owner is set once, after the parameters are in. BuildMethodCall and BuildInstruction
    // keep the same order.
    if (pOp) pOp->SetOwner(pFunction, pNested, nullptr);
    return n;
}

// Set, If and While: the items become the block's tokens.
void BuildExpression(JnADBlock* pBlock, const RyADParsePath& path, JnADParseCandidate* pResult)
{
    // The tokens gather in the builder and reach the block only at the end, because a later item
    // may still remove an earlier token that turns out to be its qualifier.
    JnContainer<JnADToken>* pList = pBlock->pkGetTokens();
    if (!pList) return;
    Builder b;
    b.pBlock = pBlock;
    b.pResult = pResult;
    const auto& items = path.rItems();
    for (size_t i = 0; i < items.size(); ++i) {
        const RyADParseItem& item = *items[i];
        switch (item.iKind) {
        case W::AD_OPERATOR: {
            // The token the parser tied to the item is preferred, with a search by text as the
            // fallback. The table's token number is used directly as the token's kind, so it
            // shares one range of numbers with the AD_ kinds used below.
            JnADTabToken* pOp = item.pOperatorToken ? item.pOperatorToken : FindOperatorByText(item.strText);
            if (pOp) b.tokens.push_back(MakeToken(pBlock, pOp->iGetNumber(), nullptr, nullptr, nullptr));
            break;
        }
        case W::AD_AND: b.tokens.push_back(MakeToken(pBlock, AD_AND_OP, nullptr, nullptr, nullptr)); break;
        case W::AD_OR: b.tokens.push_back(MakeToken(pBlock, AD_OR_OP, nullptr, nullptr, nullptr)); break;
        case W::AD_NOT: b.tokens.push_back(MakeToken(pBlock, AD_NOT, nullptr, nullptr, nullptr)); break;
        case W::AD_LEFT_PAREN: b.tokens.push_back(MakeToken(pBlock, AD_LPAREN, nullptr, nullptr, nullptr)); break;
        case W::AD_RIGHT_PAREN: b.tokens.push_back(MakeToken(pBlock, AD_RPAREN, nullptr, nullptr, nullptr)); break;
        case W::AD_DOT_QUAL: b.tokens.push_back(MakeToken(pBlock, AD_DOT, nullptr, nullptr, nullptr)); break;
        case W::AD_COMMA_QUAL: b.tokens.push_back(MakeToken(pBlock, AD_SUBSCRIPT, nullptr, nullptr, nullptr)); break;
        case W::AD_FUNCTIONOBJ:
            // A field of what a marked function returns is an operand; a bare function is not.
            if (item.pFunctionMarker && item.pVariable)
                OperandItem(item, b);
            else
                b.Problem();
            break;
        case W::AD_INSTRUCTION: i = NestedInstruction(path, i, b); break;
        case W::AD_NONE: break;
        // Whatever has no case of its own is treated as an operand. A new word kind that is not
        // one needs its own case above.
        default: OperandItem(item, b); break;
        }
    }
    // The list has to be filled before the text is rebuilt. HandOver also empties the builder, so
    // its end deletes nothing the block now holds.
    b.HandOver(pList);
    pBlock->RebuildText(1);
}

// The words of a text statement, after its keyword.
RyString TextOf(const RyADParsePath& path)
{
    // The last text item wins, and a path without one gives an empty string.
    RyString str;
    for (const auto& pItem : path.rItems())
        if (pItem->iKind == W::AD_TEXTSTRING) str = pItem->strText;
    return str;
}

// The function a call statement names: the last item of type Function that does not qualify
// another. An item's pFunction is looked at before its pObj. Null when the path names no function.
JnObj* pobjCalledOf(const RyADParsePath& path)
{
    JnObj* pCalled = nullptr;
    for (const auto& pItem : path.rItems()) {
        if (pItem->fQualifiesNext) continue;
        JnObj* p = pItem->pFunction ? pItem->pFunction : pItem->pObj;
        if (p && p->pkGetObjType() == pk_TYPE_Function) pCalled = p;
    }
    return pCalled;
}

// A field parameter of a plain instruction: one operand token, or a variable's field with
// the structure below it, which names the last of its fields. Anything else is refused,
// shown even while the trial parses hold messages back. Null when refused.
JnADParameter* pkFieldParameter(const RyADParseItem& item, RyADParseItem& failed, JnADBlock* pBlock,
                                JnADParseCandidate* pResult)
{
    Builder b;
    b.pBlock = pBlock;
    b.pResult = pResult;
    // The builder is fresh, so no qualifier from an earlier item reaches this operand; its tokens
    // are freed on return, whichever way the method ends.
    JnADToken* pLast = OperandTokens(item, b);
    if (!pLast) {
        // Counted as a problem, but the item itself is not failed here. BuildInstruction refuses
        // the statement only for an item that is no longer valid, so the two cases stay apart.
        b.Problem();
        return nullptr;
    }
    // A single token passes whatever its kind. Otherwise the count must be odd, the first token an
    // operand with a variable, and the rest must alternate: three tokens pass as operand, dot,
    // operand, while two tokens fail at once on the count.
    int fShape = b.tokens.size() == 1 || (b.tokens.size() % 2 == 1 && b.tokens.front()->iGetKind() == AD_OPERAND &&
                                          b.tokens.front()->fHasVariable());
    for (size_t n = 1; fShape && n < b.tokens.size(); ++n)
        fShape = b.tokens[n]->iGetKind() == (n % 2 ? AD_DOT : AD_OPERAND);
    if (!fShape) {
        {
            // The inner braces end this scope right after the two lines, the field's name and the
            // reason, so the trial parse goes on with messages held back as before.
            MessagesOn on;
            fADErrorLog(pBlock->rpobjFunction(), nullptr, kMsgParseListLine,
                        (std::string("   ") + pLast->pszGetName(0)).c_str());
            fADErrorLog(pBlock->rpobjFunction(), nullptr, kMsgParseStructureSubfield);
        }
        // This is the same item as the first argument, passed a second time because that one is
        // const. Failing it lets the caller recognise the refusal and lets the highlighting find
        // the place.
        failed.Fail(kMsgParseStructureSubfield);
        return nullptr;
    }
    JnADToken* pFirst = b.tokens.front();
    auto* pParameter = new JnADParameter;
    // A chain of five tokens becomes one parameter: kind and variable come from the first token,
    // object and completeness from the last. The levels between them are checked for shape but not
    // kept. With one token, first and last are the same.
    pParameter->SetTo(pFirst->iGetKind(), pLast->pobjGetObject(), nullptr);
    pParameter->SetVariable(pFirst->pkGetVariableKey());
    pParameter->rfCompleteRef() = pLast->rfCompleteRef();
    return pParameter;
}

// An event or method call: the reference fields before the method qualify a call of it that
// the method parameter holds; a panel event names its element.
void BuildMethodCall(JnADBlock* pBlock, JnADOperation* pOp, const RyADParsePath& path, JnADParseCandidate* pResult)
{
    // The qualifying fields become tokens of this builder and are freed with it, while the method
    // and the panel element become parameters of the operation directly. If several items name a
    // method, the last one is the one that takes the qualifier.
    Builder b;
    b.pBlock = pBlock;
    b.pResult = pResult;
    JnADParameter* pMethod = nullptr;
    for (const auto& pItem : path.rItems()) {
        const RyADParseItem& item = *pItem;
        if (item.iKind == W::AD_FIELD && item.fQualifiesNext) {
            OperandItem(item, b);
        } else if ((item.iKind == W::AD_FUNCTIONOBJ || item.iKind == W::AD_EVENT_METHOD) && item.pObj) {
            pMethod = new JnADParameter;
            pMethod->SetToken(nullptr, item.pObj, nullptr, nullptr);
            pOp->AddParameter(pMethod);
        } else if (item.iKind == W::AD_PANEL_EVENT && item.pElement) {
            auto* pParameter = new JnADParameter;
            pParameter->SetToken(nullptr, nullptr, &item.pElement->rKey(), nullptr);
            pOp->AddParameter(pParameter);
        }
    }
    if (pMethod && !b.tokens.empty()) {
        JnObj* pFunction = pBlock->rpobjFunction();
        auto* pCall = static_cast<JnADFunctionCall*>(
            JnADBlock::pkNewBlock(BLK_FUNCTIONCALL, 1, nullptr, pFunction, nullptr, 0, pFunction));
        if (pCall) {
            // The method is read from the parameter here, before SetTo below turns that parameter
            // into an AD_CALL without an object. Swapping the two would leave the call without a
            // function to name.
            pCall->SetBaseCalled(pMethod->pobjGetObject());
            pCall->SetQualifierCopy(b.tokens.front());
            pCall->BuildName();
            // The call is created without a parent block, so the anchor is what ties it to the
            // statement that holds it.
            pCall->rpkAnchor() = pBlock;
            pMethod->SetTo(AD_CALL, nullptr, nullptr);
            pMethod->SetCall(pCall);
        }
    }
    pOp->SetOwner(pBlock->rpobjFunction(), pBlock, nullptr);
}

// The parameters of a plain, meta or object instruction, one per item that names something,
// in the order of the items.
void BuildInstruction(JnADBlock* pBlock, RyADParsePath& path, const JnADTabOperation* pOperation,
                      JnADParseCandidate* pResult, RyADEntryLine* pLine)
{
    // A block without an operation gets no parameters. The event operation leaves early to its own
    // builder, because there several items combine into one method parameter, while the other
    // instructions turn their items into parameters one by one.
    JnADOperation* pOp = pBlock->pkGetOperation(1, 0);
    if (!pOp) return;
    const std::string strKeyword = TrimBlanks(pOperation->strKeyword.c_str());
    if (pOperation->iId == kADEventOperation) {
        BuildMethodCall(pBlock, pOp, path, pResult);
        return;
    }
    // A keyword that begins with "+" marks a meta instruction. Several item kinds count in one
    // family only: object types, verbs and views give parameters to meta instructions, while
    // texts, print options and the update preference give them to plain ones.
    const int fMeta = !strKeyword.empty() && strKeyword[0] == '+';
    // The parameter joins the operation while still empty and is filled by the caller. Call it
    // only when the item is sure to give something, or an empty parameter stays behind and shifts
    // the meaning of those after it.
    auto fnAdd = [&]() {
        auto* pParameter = new JnADParameter;
        pOp->AddParameter(pParameter);
        return pParameter;
    };
    auto fnObject = [](const RyADParseItem& item) {
        // An item that carries both a value and the field it belongs to gives the value; an
        // attribute comes before its object.
        return item.pValue ? item.pValue : item.pAttribute ? item.pAttribute : item.pObj;
    };
    auto fnEntry = [&](const RyADParseItem& item) {
        // An item without a table entry adds nothing, so the test has to come before fnAdd.
        if (item.pEntry) fnAdd()->SetTabOperation(iADGroupOf(item.pEntry), const_cast<JnADTabOperation*>(item.pEntry));
    };
    int fRefused = 0;
    if (pOperation->iId == kOpAPICall) {
        // The API call takes one parameter only, the last object the path names; the objects
        // before it add none.
        JnObj* pLast = nullptr;
        for (const auto& pItem : path.rItems())
            if (pItem->iKind == W::AD_OBJECT && pItem->pObj) pLast = pItem->pObj;
        if (pLast) fnAdd()->SetToken(nullptr, pLast, nullptr, nullptr);
    } else {
        for (const auto& pItem : path.rItems()) {
            RyADParseItem& item = *pItem;
            switch (item.iKind) {
            case W::AD_VARIABLE:
                if (item.pVariable) {
                    fnAdd()->SetToken(&item.pVariable->rKey(), nullptr, nullptr, nullptr);
                } else if (fMeta && !item.strSubgroupText.IsEmpty() && myTABLE) {
                    // A variable group names its class by the sub-operation of its keyword.
                    const std::string strKey = std::string(".") + item.strSubgroupText.c_str();
                    if (JnADTabOperation* pGroup = myTABLE->pkFindSubOperation(strKey.c_str(), 2002))
                        fnAdd()->SetTabOperation(iADGroupOf(pGroup), pGroup);
                }
                break;
            case W::AD_PANEL_EVENT:
                // An event of the function's panel (Set State of an event) names its element.
                if (item.pElement) fnAdd()->SetToken(nullptr, nullptr, &item.pElement->rKey(), nullptr);
                break;
            case W::AD_OBJECT_TYPE:
                if (fMeta && item.pObjType) fnAdd()->SetObjectType(item.pObjType);
                break;
            case W::AD_VERB:
                if (fMeta && item.pVerb) fnAdd()->SetVerb(item.pVerb);
                break;
            case W::AD_VIEW:
                if (fMeta && item.pObj) fnAdd()->SetToken(nullptr, item.pObj, nullptr, nullptr);
                break;
            case W::AD_M_QUERYCONFIG:
                if (fMeta) fnAdd()->SetListItem(item.iConfigKind, item.iConfigId);
                break;
            case W::AD_NAMEPRF:
            case W::AD_TEXTPRF: fnEntry(item); break;
            case W::AD_UPDATEPRF:
            case W::AD_M_QUERYSUBJECTTYPE:
            case W::AD_M_QUERYCURRENT:
            case W::AD_M_QUERYVIEWMETADERIVED:
            case W::AD_M_QUERYOBJECTMETADERIVED:
            case W::AD_M_QUERYVARMETADERIVED:
                if (fMeta) fnEntry(item);
                break;
            case W::AD_PRINTOPT:
                if (!fMeta) fnEntry(item);
                break;
            case W::AD_MESSAGE:
            case W::AD_SOURCECODE:
            case W::AD_FUNCTIONOBJ:
            case W::AD_COMPONENT:
                if (fMeta) break;
                // A plain instruction falls through to the state test and, when the entry is no
                // state, on to the object case. So a message or component that has no state entry
                // ends up as an ordinary object parameter.
                [[fallthrough]];
            case W::AD_CONTROL_STATE:
                // A state of the statement table is the parameter's token entry.
                if (item.pEntry && item.pEntry->fValue && myTABLE) {
                    // Once the entry is known to be a state the case ends here, even if the table
                    // has no token for it; the item is then not tried as an object.
                    if (JnADTabToken* pToken = myTABLE->pkFindToken(item.pEntry->iId))
                        fnAdd()->SetToken(nullptr, nullptr, nullptr, pToken);
                    break;
                }
                [[fallthrough]];
            case W::AD_OBJECT:
                if (JnObj* p = fnObject(item)) fnAdd()->SetToken(nullptr, p, nullptr, nullptr);
                break;
            case W::AD_FIELD: {
                if (item.fQualifiesNext) break;
                if (fMeta) {
                    // Meta instructions bypass pkFieldParameter and its shape test: the item's
                    // value or object is taken as it is, with the variable added when there is
                    // one. An item with neither gives no parameter.
                    JnObj* p = item.pValue ? item.pValue : item.pObj;
                    if (!p) break;
                    JnADParameter* pParameter = fnAdd();
                    pParameter->SetTo(AD_OPERAND, p, nullptr);
                    if (item.pVariable) pParameter->SetVariable(&item.pVariable->rKey());
                    pParameter->rfCompleteRef() = 1;
                    break;
                }
                // The new parameter passes to the operation. A refusal does not stop the loop, so
                // the items after it still give their parameters and the refusal is dealt with
                // once, below.
                if (JnADParameter* p = pkFieldParameter(item, item, pBlock, pResult))
                    pOp->AddParameter(p);
                else if (!item.fValid)
                    fRefused = 1;
                break;
            }
            case W::AD_TEXTSTRING:
                if (!fMeta) fnAdd()->SetBlockReference(item.strText.c_str(), nullptr, 0);
                break;
            case W::AD_FOR_UPDATE:
                if (!fMeta) fnAdd()->SetPreference(kADPreferenceForUpdate);
                break;
            default: break;
            }
        }
    }
    // Result and line are tested apart because either can be null. fParseStatement passes no line
    // when it builds the path of a reading that has already failed, and then nothing is marked
    // here.
    if (fRefused) {
        if (pResult) {
            // Reported and marked here: the entry's report has nothing to add.
            pResult->SetSemanticError();
            pResult->rpSecondRecord() = std::make_unique<RefusedBuild>();
        }
        if (pLine) {
            MessagesOn on;
            HighlightInvalidItems(*pLine, pOperation, path);
        }
    }
    pOp->SetOwner(pBlock->rpobjFunction(), pBlock, nullptr);
}

// The reading becomes the block's data.
void BuildStatement(JnADBlock* pBlock, RyADParsePath& path, const JnADTabOperation* pOperation,
                    JnADParseCandidate* pResult, RyADEntryLine* pLine)
{
    // The static casts hold only if the block was made from this same operation, as
    // CreateStatementBlock does. Case, Otherwise and event handler blocks reach the default: their
    // text carries no data, so the block stays as it was created.
    switch (pOperation->eBlockType) {
    case BLK_ASSIGNMENT:
    case BLK_CONDITION:
    case BLK_WHILE: BuildExpression(pBlock, path, pResult); return;
    case BLK_COMMENT: static_cast<JnADComment*>(pBlock)->fSetComment(TextOf(path)); return;
    case BLK_SEQUENCE: {
        const RyString str = TextOf(path);
        // An empty text leaves the narrative as it is instead of clearing it.
        if (!str.IsEmpty()) pBlock->SetNarrative(str);
        return;
    }
    case BLK_EXITPOINT:
    case BLK_SUBROUTINE: {
        auto* pPoint = static_cast<JnADExitPoint*>(pBlock);
        // Edit points and subroutines share this path, with the typed text as their name. The
        // origin is the function being edited.
        pPoint->rstrName() = TextOf(path);
        pPoint->rpobjOriginFunction() = pBlock->rpobjFunction();
        return;
    }
    case BLK_FUNCTIONCALL: {
        auto* pCall = static_cast<JnADFunctionCall*>(pBlock);
        // The reference fields before the function qualify the call; the first one left is
        // its qualifier.
        Builder b;
        b.pBlock = pBlock;
        b.pResult = pResult;
        // Only the qualifying fields are turned into tokens here. pobjCalledOf skips items that
        // qualify another, so the two passes divide the path between them. The tokens end with the
        // builder, which is why the call is given a copy of the first.
        for (const auto& pItem : path.rItems())
            if (pItem->iKind == W::AD_FIELD && pItem->fQualifiesNext) OperandItem(*pItem, b);
        pCall->SetBaseCalled(pobjCalledOf(path));
        if (!b.tokens.empty()) pCall->SetQualifierCopy(b.tokens.front());
        pCall->BuildName();
        return;
    }
    case BLK_INSTRUCTION: BuildInstruction(pBlock, path, pOperation, pResult, pLine); return;
    default: return;
    }
}

// A statement result has problems when a count or flag says so.
int fHasProblems(JnADParseCandidate* p) { return p && !p->fIsClean(); }
} // namespace

// The way into the builders for a caller that has its own path. Result and line may be null, which
// the builders test before they use them; a null block or operation does nothing.
void BuildParsedStatement(JnADBlock* pBlock, RyADParsePath& path, const JnADTabOperation* pOperation,
                          JnADParseCandidate* pResult, RyADEntryLine* pLine)
{
    if (pBlock && pOperation) BuildStatement(pBlock, path, pOperation, pResult, pLine);
}

// ---- the utilities ----

void NormaliseStatementText(char* pszText)
{
    // Works in place on a writable text that ends in a null character, which is why the callers
    // first copy their string into a vector and add the '\0' themselves.
    clear(pszText);
    comprs(pszText, ' ');
    trancate(pszText);
}

int DropSecondForms(JnContainer<JnADTabOperation>& candidates)
{
    // The operations to drop are gathered first, since removing them inside the loop would change
    // the container being walked. The answer tells whether a candidate is left, not whether one
    // was dropped, so an empty container gives 0.
    std::vector<JnADTabOperation*> drop;
    for (JnADTabOperation* p : candidates)
        if (p->iId == kOpGetSecondForm || p->iId == kOpGetThirdForm || p->iId == kOpPutSecondForm ||
            p->iId == kOpPutThirdForm)
            drop.push_back(p);
    for (JnADTabOperation* p : drop) candidates.Remove(p);
    return candidates.iGetLength() > 0;
}

int JnADInstruction::iGetEntryPlacement(int)
{
    // pkEnterFromLine reads 2 as a statement with a closing line to move the selection to, and 1
    // as a one-line statement. A code the table does not know, or a missing table, counts as 2.
    const int iCode = iGetOpCode();
    if (!myTABLE || !myTABLE->pkFindTabOperation(iCode)) return 2;
    return myTABLE->iTabOperationColumn1(iCode) || myTABLE->fTabOperationHasBody(iCode) ? 2 : 1;
}

// ---- candidates ----

void AddSynonymCandidates(RyString& strText, JnContainer<JnADTabOperation>& candidates)
{
    // The text must have a blank after its first word, so the caller appends one. "foo bar " is
    // looked up as "FOO", and if that synonym is known the text comes back as " bar ", blank
    // included, ready for a keyword to be put in front. A text that begins with a blank, or an
    // unknown word, leaves both arguments unchanged.
    if (!myTABLE || !GetDefault(Section(), "Use Synonyms", 1)) return;
    const std::string str = strText.c_str();
    const size_t iBlank = str.find(' ');
    if (iBlank == std::string::npos || iBlank == 0) return;
    RyString strWord(str.substr(0, iBlank).c_str());
    strWord.MakeUpper();
    JnContainer<RyADInstruction> found;
    myTABLE->rkGetStateTable().GetSynonymInstructions(strWord, found);
    for (RyADInstruction* p : found) {
        RyString strName(p->pszGetDisplayName());
        strName.MakeUpper();
        // The " X" fills the place of the operands: only the instruction's name comes from here,
        // while the typed rest goes back to the caller through strText.
        myTABLE->FindStatements(strName + " X", &candidates);
    }
    if (found.iGetLength()) strText = str.substr(iBlank).c_str();
}

namespace {

void AddDefaultCandidates(JnObj* pFunction, const RyString& strText, JnContainer<JnADTabOperation>& candidates)
{
    // For a text without a keyword. The root of an empty lattice poses as an instruction word, the
    // words that could follow it at position 0 are collected, and the kind of each gives a key
    // under which the state table lists default instructions. The window option "Use Defaults"
    // switches this off.
    if (!myTABLE || !GetDefault(Section(), "Use Defaults", 1)) return;
    RyADStateTable& st = myTABLE->rkGetStateTable();
    RyADEntryContext context(pFunction);
    RyADLattice lattice(nullptr, "");
    lattice.pRoot()->pWord()->iType = W::AD_INSTRUCTION;
    std::vector<std::unique_ptr<RyADWord>> words;
    lattice.pRoot()->CollectCandidates(strText, 0, words, context);
    // Several words often share one key. Remembering those already asked keeps the same
    // instructions from being added again.
    std::vector<std::string> keys;
    for (const auto& pWord : words) {
        // The key is as exact as the word allows: an operator goes by its token's name, a variable
        // or object by the name of its object type. The name of the word kind is the fallback,
        // also for a word of those kinds whose pointer is missing.
        std::string strKey;
        if (pWord->iType == W::AD_OPERATOR && pWord->pToken)
            strKey = pWord->pToken->pszGetName();
        else if (pWord->iType == W::AD_VARIABLE && pWord->pVariable && pWord->pVariable->pobjVariable())
            strKey = pWord->pVariable->pobjVariable()->pkGetObjType()->pszGetName();
        else if (pWord->iType == W::AD_OBJECT_TYPE && pWord->pObjType)
            strKey = pWord->pObjType->pszGetName();
        else if (pWord->iType == W::AD_OBJECT && pWord->pObj)
            strKey = pWord->pObj->pkGetObjType()->pszGetName();
        else if (const char* psz = st.pszGetTokenTypeName(pWord->iType))
            strKey = psz;
        if (strKey.empty() || std::find(keys.begin(), keys.end(), strKey) != keys.end()) continue;
        keys.push_back(strKey);
        JnContainer<RyADInstruction> found;
        st.GetDefaultInstructions(strKey.c_str(), found);
        for (RyADInstruction* p : found) {
            RyString strName(p->pszGetDisplayName());
            strName.MakeUpper();
            myTABLE->FindStatements(strName + " " + strText, &candidates);
        }
    }
}
} // namespace

// ---- the entry ----

JnADParseCandidate* JnWinActionDiagram::CreateStatementBlock(const JnADTabOperation* pOperation,
                                                             JnContainer<JnADParseCandidate>* pResults,
                                                             JnADBlock*& pBlock)
{
    // A block passed in is used unchanged; for null one is made, but only for the block types
    // listed. Another type gives a result without a statement, so callers have to test
    // pkGetStatement. The result joins pResults, whose holder frees it; without a list it is the
    // caller's to free.
    if (!pBlock && pOperation) {
        const int e = pOperation->eBlockType;
        switch (e) {
        case BLK_ASSIGNMENT:
        case BLK_SEQUENCE:
        case BLK_WHILE:
        case BLK_COMMENT:
        case BLK_CASE:
        case BLK_CONDITION:
        case BLK_OTHERWISE:
        case BLK_FUNCTIONCALL:
        case BLK_INSTRUCTION:
        case BLK_EXITPOINT:
        case BLK_PANELHANDLER:
        case BLK_SUBROUTINE: pBlock = JnADBlock::pkNewBlock(e, 1, nullptr, m_pFunction, this, 0, m_pFunction); break;
        default: break;
        }
        // The block type alone does not say which instruction it is, so the operation's code goes
        // into the fresh record. A block that was passed in is not touched here either way.
        if (pBlock && e == BLK_INSTRUCTION)
            if (JnADGenBlockData* pRecord = pBlock->pkGetCurrentRecord())
                static_cast<JnADGenInstructionData*>(pRecord)->rkGetOperation().SetCode(pOperation->iId);
    }
    auto* pResult = new JnADParseCandidate(pBlock);
    pResult->rpParseState() = const_cast<JnADTabOperation*>(pOperation);
    if (pResults) pResults->AddToTail(pResult);
    return pResult;
}

int JnWinActionDiagram::fCanInsertStatement(const JnADTabOperation* pOperation)
{
    // A refusal is reported from inside this method. To test without showing anything, call it
    // while messages are suspended, as pkEnterStatement does during its trial parses.
    if (!pOperation) return 0;
    if (pOperation->pReturnType) {
        fADErrorLog(m_pFunction, nullptr, kMsgInstructionHasReturnType,
                    TrimBlanks(pOperation->strKeyword.c_str()).c_str());
        return 0;
    }
    // In mode 3 the new statement goes inside the current block, which is then its parent; in the
    // other modes it goes beside it and shares its parent. So mode 3 on an event handler gives
    // BLK_PANELHANDLER as the context.
    JnADBlock* pContext = m_iInsertMode == 3 ? m_pCurrent : (m_pCurrent ? m_pCurrent->rpkParent() : nullptr);
    const int eContext = pContext ? pContext->eGetKind() : BLK_ANYKIND;
    const int iCommand = iInsertCommand(pOperation->eBlockType);
    // The menu state is brought up to date first, because fIsOn decides by it whether the insert
    // command is open at the selection.
    ResetMenuFlags();
    if ((iCommand && fIsOn(iCommand)) || m_fOpenedForImport) return 1;
    // From here on the entry is refused and the code only chooses what to say. The handler message
    // comes in addition to one of the two below, not in place of it.
    if (eContext == BLK_PANELHANDLER) fADErrorLog(m_pFunction, nullptr, kMsgEventsHandlerTopLevel);
    const int eCurrent = m_pCurrent ? m_pCurrent->eGetKind() : BLK_ANYKIND;
    if (m_pCurrent &&
        (!m_pCurrent->fIsModifiable() || eCurrent == BLK_EXITPOINT || eCurrent == BLK_PREPOINT ||
         eCurrent == BLK_POSTPOINT) &&
        fIsInherited()) {
        fADErrorLog(m_pFunction, nullptr, kMsgInheritedModifyPoints);
    } else {
        const int iVariant = eContext == BLK_CASE ? 1 : 0;
        const std::string strName = pOperation->eBlockType == BLK_INSTRUCTION && pOperation->iId
                                        ? TrimBlanks(pOperation->strKeyword.c_str())
                                    : myTABLE ? myTABLE->pszGetInstructionName(pOperation->eBlockType, iVariant)
                                              : "";
        fADErrorLog(m_pFunction, nullptr, kMsgInsertFailed, strName.c_str());
    }
    if (m_pCurrent) m_pCurrent->rfInError() = 0;
    return 0;
}

void JnWinActionDiagram::PrepareEntryContext(RyADEntryContext& context, int iCommand)
{
    // Shared by the trial parse and the later error report, so that the second validation sees the
    // same conditions as the first. The context points to the window's own tree and subroutine
    // list and must not outlive them.
    context.fImport = m_fOpenedForImport;
    context.iCommand = iCommand;
    context.pChanged = iCommand == kCmdADChange ? m_pEntryChanged : nullptr;
    context.pRoot = pkGetRootBlock();
    context.pSubroutines = &rkGetSubroutines();
}

int JnWinActionDiagram::fParseStatement(int iCommand, JnContainer<JnADParseCandidate>* pResults,
                                        JnADParseCandidate*& pResult, const char* pszText,
                                        const JnADTabOperation* pOperation)
{
    // Handles one candidate: the text becomes a lattice of words, the syntax phase finds word
    // sequences, the semantic phase ties them to objects, and validation decides which paths
    // survive to be built. The return value says only whether the run was cancelled; success or
    // failure is read from the flags on the results. pResult gets the first reading, while further
    // ones are found in pResults only. pOperation must not be null.
    RyADEntryContext context(m_pFunction);
    PrepareEntryContext(context, iCommand);
    EntryLine line(this);
    JnADBlock* pBlock = nullptr;
    // Made before the parsing, so that a candidate that fails still has a result to carry its
    // error.
    pResult = CreateStatementBlock(pOperation, pResults, pBlock);
    const std::string strText = TextAfterKeyword(pszText, pOperation);
    const std::string strKeyword = TrimBlanks(pOperation->strKeyword.c_str());
    RyADLattice lattice(pOperation, strKeyword.c_str());
    ResetParseRun(context);
    RyADWordNode* pRoot = lattice.pRoot();
    pRoot->Extend(strText.c_str(), 0, context, nullptr);
    RyADSyntaxResults results;
    if (!context.fCancelled && pRoot->RunSyntaxPhase(context, results, nullptr)) {
        RyADParsePaths paths;
        RunSemanticPhase(results, context, pOperation, paths, nullptr);
        RyADParsePaths unchecked;
        // Validation marks the paths it judges, so copies are set aside for the error report to
        // start from afresh. Both lists keep the same order, and paths are removed only in the
        // successful branch, so the index of a failed path also finds its copy.
        for (const auto& p : paths) unchecked.push_back(std::make_unique<RyADParsePath>(*p));
        if (ValidateParsePaths(paths, context, pOperation) > 0) {
            RemoveDuplicatePaths(paths);
            DeleteInvalidPaths(paths);
            // One statement result per reading.
            for (size_t n = 0; n < paths.size(); ++n) {
                JnADBlock* pNext = nullptr;
                // The first reading takes the result and block made above. For a later one pNext
                // is null, which makes CreateStatementBlock build a new block, so no two readings
                // write into the same one.
                JnADParseCandidate* pFor = n == 0 ? pResult : CreateStatementBlock(pOperation, pResults, pNext);
                if (JnADBlock* p = pFor->pkGetStatement()) BuildStatement(p, *paths[n], pOperation, pFor, &line);
            }
        } else if (!context.fCancelled) {
            // A negative index means there is no path to show. The result then carries the
            // semantic error without a record, and pkEnterStatement falls back to its general
            // message.
            const int iFailed = iSelectFailedPath(paths, m_fParserErrors, m_iParserMethod);
            // The failed path still fills the block, so the result holds what was understood. No
            // line is passed, so nothing is marked before the choice among the candidates is made.
            if (pBlock && iFailed >= 0)
                BuildStatement(pBlock, *paths[static_cast<size_t>(iFailed)], pOperation, pResult, nullptr);
            pResult->SetSemanticError();
            if (iFailed >= 0) {
                auto pRecord = std::make_unique<FailedPath>();
                pRecord->pPath = std::move(unchecked[static_cast<size_t>(iFailed)]);
                pResult->rpSecondRecord() = std::move(pRecord);
            }
        }
    } else {
        // A run cancelled before or during the word phase comes here as well and is marked as a
        // syntax error; pkEnterStatement then discards the results without reading them.
        if (pBlock) pBlock->rfValid() = 0;
        pResult->SetSyntaxError();
        if (const RyADSequence* pFurthest = results.pkFurthestFailure()) {
            auto pRecord = std::make_unique<FailedSequence>();
            pRecord->sequence = *pFurthest;
            pResult->rpFirstRecord() = std::move(pRecord);
        }
    }
    return context.fCancelled;
}

namespace {
// What the candidate choice asks of the window.
class EntryEditor : public JnADCandidateEditor {
public:
    // Holds the window without owning it and passes the questions on. It is made for the one
    // choice in pkEnterStatement.
    explicit EntryEditor(JnWinActionDiagram* pWindow) : m_pWindow(pWindow) {}
    RyString GetEntryText() override { return m_pWindow->GetEntryLineText(); }
    void MarkEntryLine(int iElement) override { m_pWindow->MarkEntryLine(iElement); }
    JnObj* pobjGetFunction() override { return m_pWindow->pkGetFunction(); }
    JnADBlock* pkGetRootBlock() override { return m_pWindow->pkGetRootBlock(); }
    JnContainer<JnADBlock>* pkGetSubroutines() override { return &m_pWindow->rkGetSubroutines(); }
    Window* pkGetWindow() override { return m_pWindow; }

private:
    JnWinActionDiagram* m_pWindow;
};

// Frees the statement results and their blocks.
void FreeResults(JnContainer<JnADParseCandidate>& results)
{
    // Each result leaves the list before it is deleted, so the list does not hold a freed pointer.
    // Because the blocks go with their results, a block that is to stay must be copied first.
    while (JnADParseCandidate* p = results.PeekHead()) {
        results.Remove(p);
        delete p;
    }
}

// The statement results of one entry, freed however the entry ends.
struct Results {
    JnContainer<JnADParseCandidate> list;
    Results() = default;
    Results(const Results&) = delete;
    Results& operator=(const Results&) = delete;
    ~Results() { FreeResults(list); }
};
} // namespace

// Null means that nothing was entered. Otherwise the block returned is the inserted one, the
// changed one in its old place, an existing point found in an import, or a detached copy while an
// override is read. A null line stands for the current line of the box. A null text stands for the
// entry line, which is then also rewritten in its normalised form; a text passed in leaves that
// line's contents alone.
JnADBlock* JnWinActionDiagram::pkEnterStatement(int iCommand, JnADTextItem* pLine, const char* pszText)
{
    if (!pLine) pLine = m_pBox ? m_pBox->pkCurrentLine() : nullptr;
    if (!pLine || !pLine->pkGetBlock() || !myTABLE) return nullptr;
    JnADBlock* pTarget = pLine->pkGetBlock();
    if (!m_pCurrent) m_pCurrent = pTarget;
    // The insert mode is worked out again only when the line belongs to the current block. For a
    // line of another block, the mode set earlier stays in force.
    if (m_pCurrent == pTarget) SetInsertMode(pLine);
    JnADBlock* pReplaced = nullptr;
    if (iCommand == kCmdADChange) {
        if (fIsReadOnly() || pTarget->eGetKind() == BLK_FUNCTION || !fCanModifyAt(pTarget)) return nullptr;
        pReplaced = pTarget;
    } else if (iCommand != kCmdADAdd || fIsReadOnly()) {
        return nullptr;
    }
    // The changed block is known to the validation until the entry ends, however it ends.
    m_pEntryChanged = pReplaced;
    // This pointer owns no memory: its deleter only sets the member back to null. It runs on each
    // of the returns that follow, so none of them has to remember it.
    const std::unique_ptr<JnADBlock*, void (*)(JnADBlock**)> forget(&m_pEntryChanged,
                                                                    [](JnADBlock** pp) { *pp = nullptr; });

    // The text, cut to the longest taken, made plain and written back.
    std::string strTyped = pszText ? std::string(pszText) : std::string(GetEntryLineText().c_str());
    // The cut comes before the blanks are run together: of 40000 characters the first 32751 are
    // kept, and the result may become shorter still.
    if (strTyped.size() > static_cast<size_t>(kMaxStatementText)) strTyped.resize(kMaxStatementText);
    std::vector<char> buffer(strTyped.begin(), strTyped.end());
    buffer.push_back('\0');
    NormaliseStatementText(buffer.data());
    RyString strText(buffer.data());
    if (!pszText) SetEntryLineText(strText);
    if (strText.IsEmpty()) return nullptr;

    // In an import window of an inherited diagram an existing point is found by its text.
    JnADBlock* pRoot = pkGetRootBlock();
    auto findPoint = [&](int eKind, const std::string& strWanted) -> JnADBlock* {
        if (!m_fOpenedForImport || !fIsInherited() || !pRoot) return nullptr;
        JnContainer<JnADBlock> points;
        pRoot->FindAllComponents(points, static_cast<BlockType>(eKind), 1);
        for (JnADBlock* p : points) {
            char sz[2048];
            std::vector<char> text(2048, '\0');
            p->pszGetStatementText(sz, sizeof sz);
            std::memcpy(text.data(), sz, sizeof sz);
            // The point's text gets the same treatment of blanks as the typed one, or two texts
            // that differ only in spacing would not match.
            comprs(text.data(), ' ');
            if (RyString(text.data()).CompareNoCase(strWanted.c_str()) == 0) return p;
        }
        return nullptr;
    };
    // Edit points are looked for before any keyword. Pre and post points come later, and only when
    // no statement matches the text.
    if (JnADBlock* p = findPoint(BLK_EXITPOINT, strText.c_str())) return p;

    JnContainer<JnADTabOperation> candidates;
    myTABLE->FindStatements(strText + " ", &candidates);
    if (!candidates.iGetLength())
        for (int eKind : {BLK_PREPOINT, BLK_POSTPOINT})
            if (JnADBlock* p = findPoint(eKind, strText.c_str())) return p;
    int fKeywordInFront = 0;
    RyString strRest = strText;
    if (!DropSecondForms(candidates)) {
        // The rest starts with a blank in both cases: it is added here for a default instruction,
        // and a synonym's rest begins at its first blank. Keyword and rest can therefore be joined
        // directly: "Set" and " X = 1" give "Set X = 1".
        strRest = RyString((std::string(" ") + strText.c_str()).c_str());
        RyString strSynonymText = strText + " ";
        AddSynonymCandidates(strSynonymText, candidates);
        if (candidates.iGetLength()) {
            strRest = strSynonymText;
        } else {
            // Defaults are tried only when no synonym fitted. They use the whole text, since none
            // of its words stands for the instruction.
            AddDefaultCandidates(m_pFunction, strText, candidates);
        }
        if (!candidates.iGetLength()) {
            fADErrorLog(m_pFunction, nullptr, kMsgOperationInvalid, strText.c_str());
            return nullptr;
        }
        fKeywordInFront = 1;
        // The new candidates may include the second and third forms too. If only those were found,
        // the entry ends here without a message.
        if (!DropSecondForms(candidates)) return nullptr;
    }

    // The trial parses, messages held back; a cancelled trial ends the others.
    Results results;
    int fCancelled = 0;
    int fAnyAllowed = 0;
    {
        // This also silences fCanInsertStatement: one candidate's refusal says nothing while
        // another may still be allowed here.
        JnMessagesSuspended quiet;
        for (JnADTabOperation* pOperation : candidates) {
            std::string strStatement = strText.c_str();
            if (fKeywordInFront) {
                std::string strJoined = TrimBlanks(pOperation->strKeyword.c_str()) + strRest.c_str();
                std::vector<char> joined(strJoined.begin(), strJoined.end());
                joined.push_back('\0');
                NormaliseStatementText(joined.data());
                strStatement = joined.data();
            }
            if (!fCanInsertStatement(pOperation)) continue;
            fAnyAllowed = 1;
            JnADParseCandidate* pResult = nullptr;
            fCancelled = fParseStatement(iCommand, &results.list, pResult, strStatement.c_str(), pOperation);
            if (fCancelled) break;
        }
    }
    if (!fAnyAllowed) {
        // No candidate may stand at the selection. The same test runs again with messages no
        // longer suspended, so that its reasons are shown.
        for (JnADTabOperation* pOperation : candidates)
            if (fCanInsertStatement(pOperation)) break;
        return nullptr;
    }
    if (fCancelled) return nullptr;
    EntryEditor editor(this);
    JnADParseCandidate* pChosen =
        pkResolveParseCandidates(&results.list, m_fOpenedForImport || m_fReadingText, &editor);
    if (!pChosen) {
        // Every reading failed its check and went: the text is no statement here.
        if (!results.list.iGetLength()) fADErrorLog(m_pFunction, nullptr, kMsgOperationInvalid, strText.c_str());
        return nullptr;
    }
    const JnADTabOperation* pOperation = pkOperationOf(pChosen);
    // Shows the user the statement as it was understood, with the keyword that was supplied. A
    // text that came from the caller is not written to the entry line.
    if (fKeywordInFront && !pszText) {
        std::string strJoined = TrimBlanks(pOperation->strKeyword.c_str()) + strRest.c_str();
        std::vector<char> joined(strJoined.begin(), strJoined.end());
        joined.push_back('\0');
        NormaliseStatementText(joined.data());
        SetEntryLineText(joined.data());
    }

    // The chosen reading's errors, reported once with its faulty part marked.
    if (fHasProblems(pChosen)) {
        EntryLine line(this);
        // Gives the whole line its normal colour first, so that the marks set below are the only
        // ones in it.
        MarkEntryLine(ET_AD_USER_INPUT);
        // The type of the record tells which report applies. A missing record gives null from
        // these casts, and a result without a fitting record ends in the general message.
        auto* pSequence = dynamic_cast<FailedSequence*>(pChosen->rpFirstRecord().get());
        auto* pPath = dynamic_cast<FailedPath*>(pChosen->rpSecondRecord().get());
        if (pChosen->fHasSyntaxError() && pSequence) {
            RyADEntryContext context(m_pFunction);
            RyADLattice lattice(pOperation, TrimBlanks(pOperation->strKeyword.c_str()).c_str());
            // The sequence begins with the instruction word the fresh root stands for.
            RyADSequence sequence = pSequence->sequence;
            if (!sequence.words.empty() && sequence.words.front().iType == W::AD_INSTRUCTION)
                sequence.words.erase(sequence.words.begin());
            // The failed sequence is laid into the fresh lattice as its path and run through the
            // syntax phase once more, because the lattice of the trial parse is gone and the
            // highlighting works from a root.
            lattice.pRoot()->CopyAsPath(sequence);
            lattice.pRoot()->Mark(1);
            RyADSyntaxResults again;
            lattice.pRoot()->RunSyntaxPhase(context, again, nullptr);
            HighlightUnknownWords(line, pOperation, lattice.pRoot());
        } else if (pPath && pPath->pPath) {
            RyADEntryContext context(m_pFunction);
            PrepareEntryContext(context, iCommand);
            RyADParsePaths one;
            // The copy set aside before validation is validated a second time, now outside the
            // suspended messages, so that its reasons can show. The same run leaves the marks on
            // the items that the highlighting reads.
            one.push_back(std::move(pPath->pPath));
            ValidateParsePaths(one, context, pOperation);
            HighlightInvalidItems(line, pOperation, *one.front());
        } else if (dynamic_cast<RefusedBuild*>(pChosen->rpSecondRecord().get())) {
            // The building reported and marked what it refused.
        } else {
            // A reading that failed before any word was read says at least that.
            fADErrorLog(m_pFunction, nullptr, kMsgOperationInvalid, strText.c_str());
            MarkEntryLine(ET_AD_ERROR);
        }
        // The part of the line that did read is no statement of it: nothing is inserted or
        // changed on any road. A text being read keeps the whole line in its import-error
        // sequence, which takes the statement's children.
        return nullptr;
    }

    JnADBlock* pNew = pChosen->pkGetStatement();
    if (!pNew) return nullptr;
    if (m_fReadingOverride) {
        // An override stands outside the tree: a detached copy, the results go.
        JnADBlock* pDetached = pNew->pkNewLike(nullptr, m_pFunction, this, m_pFunction, 1);
        pNew->CopyDataTo(pDetached);
        return pDetached;
    }
    JnADBlock* pInserted = nullptr;
    if (pReplaced) {
        // Change: the new block goes after the replaced one, which is deleted.
        m_pCurrent = pReplaced;
        m_iInsertMode = 2;
    }
    // pNew still belongs to the results and is deleted with them when this method ends; pInserted
    // is the copy that stands in the tree. Only the latter may be used from here on.
    const int fInserted = fInsertEnteredBlock(pNew, pInserted, pOperation);
    if (!pInserted || !fInserted) return nullptr;

    JnADBlock* pResult = pInserted;
    if (iCommand == kCmdADAdd) {
        // Only an added edit point draws a new surrogate from the function; a change does not take
        // this branch.
        if (pInserted->eGetKind() == BLK_EXITPOINT)
            if (auto* pFunction = dynamic_cast<JnADFunction*>(m_pFunction))
                pInserted->rsurLocalSur() = pFunction->surNextSurrogate();
    } else if (pReplaced) {
        if (pReplaced->eGetKind() != pInserted->eGetKind()) {
            // The old block goes, its children move to the new one when both take them.
            Push(new JnADUndoEntry(pReplaced, nullptr, JnADUndoEntry::DELETE, 0, this));
            if (pReplaced->fIsCompound() && pInserted->fIsCompound()) {
                // The children are listed apart first, because RemoveChild changes the container
                // being walked. If only one of the two blocks is compound, they stay with the
                // replaced one.
                std::vector<JnADBlock*> children(pReplaced->rkGetChildren().begin(), pReplaced->rkGetChildren().end());
                for (JnADBlock* pChild : children) {
                    pReplaced->RemoveChild(pChild);
                    pInserted->InsertBlock(3, pChild);
                }
            }
            // Marked, not deleted, since the undo entry pushed above still points to the block.
            pReplaced->MarkDeleted();
            Push(new JnADUndoEntry(nullptr, nullptr, JnADUndoEntry::EDIT, 2, this));
        } else {
            // The same kind: the old block takes the new data and keeps its place.
            JnADBlock* pCopy = pReplaced->pkNewLike(nullptr, m_pFunction, this, m_pFunction, 1);
            // The old data must be saved before the next line overwrites it; the undo entry pushed
            // below needs this copy to bring it back.
            pReplaced->CopyDataTo(pCopy);
            pInserted->CopyDataTo(pReplaced);
            pInserted->MarkDeleted();
            // Taking the inserted block's entry with it.
            JnADUndoEntry* pPaste = Pop();
            delete pPaste;
            pInserted->rpkParent()->RemoveChild(pInserted);
            delete pInserted;
            Push(new JnADUndoEntry(pReplaced, pCopy, JnADUndoEntry::EDIT, 0, this));
            // The old block object survives a change of the same kind, so pointers to it stay good
            // and it is the one returned.
            pResult = pReplaced;
        }
    }
    std::vector<RyCallReference> calls;
    // The calls inside the new statement get the function they call from the variable store,
    // looked up by the call and its token. Without a store they stay as they were built.
    pResult->GetCalls(calls, 1);
    if (RyVariableStore* pStore = pkRyGetVariableStore(m_pFunction))
        for (const RyCallReference& call : calls)
            if (auto* pCall = dynamic_cast<JnADFunctionCall*>(call.pCall))
                pCall->SetCalled(pStore->pobjGetCalledFunction(call.pCall, call.pToken));
    // The kept subroutines and handlers follow the entry without a walk of the whole tree.
    const auto fnIndexed = [](JnADBlock* p) {
        return p && (p->eGetKind() == BLK_SUBROUTINE || p->eGetKind() == BLK_PANELHANDLER);
    };
    // A change that involves a subroutine or handler, before or after, makes the kept lists stale.
    // An addition only appends what the new block contains, and a change between other kinds
    // leaves the lists as they are.
    if (pReplaced && (fnIndexed(pReplaced) || fnIndexed(pResult)))
        SubroutinesChanged();
    else if (!pReplaced)
        AddKeptComponents(pResult);
    // SetChanged would otherwise mark the lists stale and undo the work just done. The flag is
    // raised for this one call and must be lowered at once, or later changes would go unnoticed by
    // the lists.
    m_fKeepSubroutines = 1;
    SetChanged();
    m_fKeepSubroutines = 0;
    return pResult;
}

// ---- insertion ----

int JnADInsertBlockCopies(JnWinActionDiagram* pEditor, const std::vector<JnADBlock*>& blocks,
                          std::vector<JnADBlock*>& inserted)
{
    // Copies of the blocks are inserted, and the originals stay with the caller. The selection and
    // insert mode are read from the editor, not passed in. The copies are appended to "inserted",
    // which is not emptied first.
    JnADBlock* pAt = pEditor ? pEditor->pkGetCurrentBlock() : nullptr;
    if (!pAt) return 0;
    // A block without a parent, such as the root, can have nothing beside it, so the insertion
    // goes inside it whatever the mode.
    const int fInside = pEditor->iGetInsertMode() == 3 || !pAt->rpkParent();
    auto* pFunction = dynamic_cast<JnADFunction*>(pEditor->pkGetFunction());
    if (!pFunction) return 0;
    std::vector<JnADBlock*> done;
    for (JnADBlock* pBlock : blocks) {
        JnADBlock* pParent = fInside ? pAt : pAt->rpkParent();
        JnADBlock* pCopy = pBlock->pkCopyTree(pParent);
        if (!pCopy) continue;
        if (fInside)
            pAt->InsertBlock(3, pCopy);
        else
            pAt->InsertBlock(1, pCopy);
        pCopy->AssignToFunction(pFunction, pEditor);
        inserted.push_back(pCopy);
        done.push_back(pCopy);
        // Beside the selection, each copy becomes the anchor for the next, so A, B and C end up in
        // that order. Inside a block the anchor stays the same.
        if (!fInside) pAt = pCopy;
    }
    // If nothing could be copied, no undo entry is recorded. Otherwise one paste entry covers the
    // whole group.
    if (done.empty()) return 0;
    pEditor->RecordChange(done, JnADUndoEntry::PASTE);
    return 1;
}

int JnWinActionDiagram::fInsertEnteredBlock(JnADBlock* pBlock, JnADBlock*& pInserted,
                                            const JnADTabOperation* pOperation)
{
    // Returns 0 in two ways: with a null pInserted when nothing was placed, and with pInserted set
    // when the block was placed but failed its check, in which case it is marked deleted. The
    // caller has to look at both values.
    pInserted = nullptr;
    if (!pBlock || !pOperation) return 0;
    // An intermediate copy bound to this function and window. JnADInsertBlockCopies makes its own
    // copy for the tree, so this one is deleted right after.
    JnADBlock* pCopy = pBlock->pkNewLike(nullptr, m_pFunction, this, m_pFunction, 1);
    pBlock->CopyDataTo(pCopy);
    std::vector<JnADBlock*> inserted;
    // An Else or Otherwise entered at its If's or When's closing line is that block's other
    // branch: it goes after the block in the same parent, never inside it.
    const int iMode = m_iInsertMode;
    if (!m_fReadingText && pBlock->eGetKind() == BLK_OTHERWISE && iMode == 3 && m_pCurrent && m_pCurrent->rpkParent() &&
        (m_pCurrent->eGetKind() == BLK_CONDITION ||
         (m_pCurrent->eGetKind() == BLK_INSTRUCTION && m_pCurrent->iGetOpCode() == kOpIfFocus)))
        m_iInsertMode = 1;
    // The insertion reads the mode from the window, so the member itself is altered for this one
    // call and put back directly afterwards, before either outcome is looked at.
    const int fDone = JnADInsertBlockCopies(this, {pCopy}, inserted);
    m_iInsertMode = iMode;
    delete pCopy;
    if (!fDone || inserted.empty()) {
        char sz[2048];
        fADErrorLog(m_pFunction, nullptr, kMsgImportFailed, pBlock->pszGetStatementText(sz, sizeof sz));
        return 0;
    }
    pInserted = inserted.back();
    // Has to come before the switch, which judges the block by its error and validity flags.
    pInserted->CheckWithParent(&rkGetSubroutines());
    int fPassed = 1;
    std::string strMessage;
    // Assignments, loops, conditions, calls and subroutines must be both valid and free of errors.
    // Case passes whatever its flags say, and the remaining types need only be valid. An
    // instruction is named by its keyword in the failure message, the others by their statement
    // text.
    switch (pOperation->eBlockType) {
    case BLK_ASSIGNMENT:
    case BLK_WHILE:
    case BLK_CONDITION:
    case BLK_FUNCTIONCALL:
    case BLK_SUBROUTINE: fPassed = !pInserted->rfInError() && pInserted->rfValid(); break;
    case BLK_CASE:
    case BLK_RESERVED: fPassed = 1; break;
    case BLK_INSTRUCTION:
        if (pInserted->fIsCallInstruction()) pInserted->rfCollapsed() = 1;
        fPassed = pInserted->rfValid() != 0;
        if (!fPassed) strMessage = TrimBlanks(pOperation->strKeyword.c_str());
        break;
    default: fPassed = pInserted->rfValid() != 0; break;
    }
    JnADBlock* pParent = pInserted->rpkParent();
    if (pParent && pParent->eGetKind() == BLK_PANELHANDLER) {
        const int e = pInserted->eGetKind();
        // Directly under an event handler only edit points, comments and event instructions may
        // stand. This test overrides a pass given above.
        const int fAllowed =
            e == BLK_EXITPOINT || e == BLK_COMMENT || (e == BLK_INSTRUCTION && pInserted->iGetOpCode() == kOpEvent);
        if (!fAllowed) {
            fADErrorLog(m_pFunction, nullptr, kMsgEventsHandlerTopLevel);
            fPassed = 0;
        }
    }
    if (fPassed) return 1;
    char sz[2048];
    if (strMessage.empty()) strMessage = pInserted->pszGetStatementText(sz, sizeof sz);
    fADErrorLog(m_pFunction, nullptr, kMsgInsertFailed, strMessage.c_str());
    // Marked and not deleted, because the paste entry recorded by the insertion still refers to
    // it.
    pInserted->MarkDeleted();
    return 0;
}

// A new message or SQL instruction names its object but not what goes into it: its properties
// open at once, as they would from Block Properties.
int JnWinActionDiagram::EditCallInstruction(JnADBlock* pBlock)
{
    // Returns 1 on each path: whether the dialog opened or changed something does not decide if
    // the statement is accepted. The check that follows in fValidateNewBlock does that.
    auto* pInstruction = dynamic_cast<JnADInstruction*>(pBlock);
    JnADOperation* pOperation = pInstruction ? pInstruction->pkGetOperation(1, 0) : nullptr;
    const int iCode = pOperation ? pOperation->iGetCode() : 0;
    // The message instructions are recognised as a range of ids, so an id placed between the two
    // ends would count as one of them.
    if ((iCode < kOpLogMessage || iCode > kOpEnquiryMessage) && iCode != kOpExecSQL) return 1;
    // Its properties are the bindings of the object it names; named so, the dialog shows
    // even while nothing is bound yet.
    JnObj* pObject = pInstruction->pobjGetBoundObject();
    // A checking level above 2 keeps the dialog closed, as does an instruction that names no
    // object.
    if (pObject && iADGetCheckingLevel() <= 2) fRunProcCallDialog(m_pFunction, this, pInstruction, pObject);
    return 1;
}

int JnWinActionDiagram::SetUpNewCall(JnADBlock* pBlock)
{
    // Returns 0 for a block that is no call or names no function. The store may answer with
    // another function than the base one, depending on the qualifier; the base function is the
    // fallback. The called function is settled before the call's variables are updated for it.
    auto* pCall = dynamic_cast<JnADFunctionCall*>(pBlock);
    JnObj* pBase = pCall ? pCall->pobjGetBaseCalled() : nullptr;
    if (!pBase) return 0;
    RyVariableStore* pStore = pkRyGetVariableStore(m_pFunction);
    JnObj* pCalled = pStore ? pStore->pobjGetCalledFunction(pCall, pCall->pGetQualifierToken()) : nullptr;
    pCall->SetCalled(pCalled ? pCalled : pBase);
    UpdateCallVariables(pCall, m_pFunction, 1);
    return 1;
}

int JnWinActionDiagram::fValidateNewBlock(JnADBlock* pBlock)
{
    // The second check, after the one made during insertion, and the one that may open a dialog. A
    // block the table has no operation for passes. On failure the entry is undone and the display
    // refreshed, so a caller must not use the block after a 0.
    if (!pBlock || !myTABLE) return 0;
    JnContainer<JnADBlock>& subroutines = rkGetSubroutines();
    const JnADTabOperation* pOperation = myTABLE->pkFindBlockOperation(pBlock);
    if (!pOperation) return 1;
    int fPassed = 1;
    std::string strMessage;
    switch (pOperation->eBlockType) {
    case BLK_ASSIGNMENT:
    case BLK_WHILE:
    case BLK_CONDITION:
    case BLK_SUBROUTINE:
        pBlock->CheckWithParent(&subroutines);
        fPassed = !pBlock->rfInError() && pBlock->rfValid();
        break;
    case BLK_SEQUENCE:
    case BLK_COMMENT:
    case BLK_OTHERWISE:
    case BLK_EXITPOINT:
    case BLK_PANELHANDLER:
        pBlock->CheckWithParent(&subroutines);
        fPassed = pBlock->rfValid() != 0;
        break;
    case BLK_FUNCTION: fPassed = pBlock->rfValid() != 0; break;
    case BLK_FUNCTIONCALL: {
        // The error state left by the entry is read before the set-up and the new checks, which
        // may alter it. An error at either time fails the call.
        const int fBefore = !pBlock->rfInError();
        SetUpNewCall(pBlock);
        pBlock->rfCollapsed() = 1;
        pBlock->CheckParent(&subroutines);
        pBlock->CheckTree(&subroutines);
        fPassed = fBefore && !pBlock->rfInError() && pBlock->rfValid();
        break;
    }
    case BLK_INSTRUCTION:
        // The dialog comes before the check, so that the check judges what the user entered there.
        EditCallInstruction(pBlock);
        pBlock->CheckWithParent(&subroutines);
        // A GoSub is let through even while it is invalid; other instructions must be valid.
        fPassed = pBlock->rfValid() || pOperation->iId == kOpGoSub;
        if (!fPassed) strMessage = TrimBlanks(pOperation->strKeyword.c_str());
        break;
    default: break;
    }
    if (fPassed) return 1;
    char sz[2048];
    // The text is fetched and reported before fUndo, which takes the entered block back out.
    if (strMessage.empty()) strMessage = pBlock->pszGetStatementText(sz, sizeof sz);
    fADErrorLog(m_pFunction, nullptr, kMsgInsertFailed, strMessage.c_str());
    int iCalls = 0;
    fUndo(iCalls);
    Refresh(this, 0, 0);
    return 0;
}

JnContainer<JnADBlock>& JnWinActionDiagram::rkGetSubroutines()
{
    // Subroutines and handlers are kept under one flag and refilled together, and only when
    // someone asks. The reference is to the member itself, so its contents can change with a later
    // call. Without a root both lists are left empty and count as current.
    if (m_fSubroutinesStale) {
        m_subroutines.FlushElems();
        m_handlers.FlushElems();
        if (JnADBlock* pRoot = pkGetRootBlock()) {
            pRoot->FindAllComponents(m_subroutines, BLK_SUBROUTINE, 1);
            pRoot->FindAllComponents(m_handlers, BLK_PANELHANDLER, 1);
        }
        m_fSubroutinesStale = 0;
    }
    return m_subroutines;
}

JnContainer<JnADBlock>& JnWinActionDiagram::rkGetEventHandlers()
{
    // Called for its effect: it refills both lists when they are stale.
    rkGetSubroutines();
    return m_handlers;
}

void JnWinActionDiagram::AddKeptComponents(JnADBlock* pBlock)
{
    // Stale lists are rebuilt from the tree at the next request, which will find this block too;
    // appending now would be wasted. Otherwise only the new block is searched.
    if (m_fSubroutinesStale || !pBlock) return;
    pBlock->FindAllComponents(m_subroutines, BLK_SUBROUTINE, 1);
    pBlock->FindAllComponents(m_handlers, BLK_PANELHANDLER, 1);
}

void JnWinActionDiagram::SetChanged()
{
    // Unless pkEnterStatement has raised the flag, a change makes the kept lists stale and the
    // next request walks the tree again.
    if (!m_fKeepSubroutines) SubroutinesChanged();
    JnWinLargePropEditor::SetChanged();
}

JnADBlock* JnWinActionDiagram::pkEnterFromLine(int iCommand)
{
    // The typed text stays in the line on failure, so that it can be corrected; only success
    // reaches the end, where it is cleared. No refresh is needed after a failed validation, since
    // fValidateNewBlock does its own before it returns 0.
    JnADBlock* pBlock = pkEnterStatement(iCommand, nullptr, nullptr);
    if (!pBlock) {
        Refresh(this, 0, 0);
        return nullptr;
    }
    if (!fValidateNewBlock(pBlock)) return nullptr;
    // The selection: past a one-line statement, onto the closing line of a block.
    m_pCurrent = pBlock;
    // The refresh must come before the search below, which looks for the new block among the
    // display lines.
    Refresh(this, 0, 0);
    if (pBlock->iGetEntryPlacement(0) == 2 && pBlock->fIsExpanded()) {
        JnADTextItem* pClosing = nullptr;
        for (int i = 0; i < m_lines.iGetLength(); ++i)
            if (m_lines.pkGet(i)->pkGetBlock() == pBlock && m_lines.pkGet(i)->fIsClosing()) pClosing = m_lines.pkGet(i);
        if (pClosing) {
            ListBox* pList = m_pBox->pkList();
            for (int i = 0; i < pList->GetCount(); ++i)
                if (reinterpret_cast<JnADTextItem*>(pList->GetItemData(i)) == pClosing) {
                    // Leaves exactly this one row selected, whatever was selected before.
                    for (int k = 0; k < pList->GetCount(); ++k) pList->SetSel(k, k == i);
                    pList->ChangeCurrentIndex(i);
                }
            SetCurrentLine(pClosing);
            // The mode is taken from the closing line, so that the next statement typed is placed
            // by it and a block can be filled without moving the selection by hand.
            SetInsertMode(pClosing);
        }
    }
    SetEntryLineText("");
    return pBlock;
}

// ---- the entry line ----

namespace {
// Null when the control behind the line is no QTextEdit, which the callers test for.
QTextEdit* pkText(JnLineEdit& line) { return qobject_cast<QTextEdit*>(line.Edit().Handle()); }
} // namespace

int iADInsertCommand(int eBlockType) { return iInsertCommand(eBlockType); }

void JnWinActionDiagram::SetEntryLineText(const char* pszText)
{
    if (!m_pEntry) return;
    m_pEntry->Edit().SetText(pszText ? pszText : "");
    // The colour is applied to characters already present, so it has to follow SetText. The cursor
    // then goes to the end, ready for more typing.
    MarkEntryLine(ET_AD_USER_INPUT);
    if (QTextEdit* p = pkText(*m_pEntry)) p->moveCursor(QTextCursor::End);
}

RyString JnWinActionDiagram::GetEntryLineText() { return m_pEntry ? m_pEntry->Edit().GetText() : RyString(); }

void JnWinActionDiagram::GetEntryLineSelection(int& iStart, int& iEnd)
{
    // Zeroed first, so that a missing editor reads as an empty selection at the start.
    iStart = iEnd = 0;
    if (QTextEdit* p = m_pEntry ? pkText(*m_pEntry) : nullptr) {
        iStart = p->textCursor().selectionStart();
        iEnd = p->textCursor().selectionEnd();
    }
}

void JnWinActionDiagram::FormatEntrySpan(int iFirst, int iEnd, int eElement)
{
    QTextEdit* p = m_pEntry ? pkText(*m_pEntry) : nullptr;
    if (!p) return;
    const int n = static_cast<int>(p->toPlainText().size());
    // In a line of 10 characters, the span 4 to 50 becomes 4 to 10, and 12 to 20 becomes 10 to 10,
    // which is empty and changes nothing. Using iFirst as the lower bound for the end makes a
    // reversed span empty as well.
    iFirst = std::clamp(iFirst, 0, n);
    iEnd = std::clamp(iEnd, iFirst, n);
    if (iFirst == iEnd) return;
    QTextCursor cursor(p->document());
    cursor.setPosition(iFirst);
    cursor.setPosition(iEnd, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setForeground(Color(lGetConfigColor(static_cast<ElementType>(eElement))).ToQt());
    // Merging changes only the text colour and leaves the other character formats alone. The
    // cursor is a separate one on the document, so the user's own cursor and selection do not
    // move.
    cursor.mergeCharFormat(format);
}

void JnWinActionDiagram::MarkEntryLine(int eElement)
{
    QTextEdit* p = m_pEntry ? pkText(*m_pEntry) : nullptr;
    if (!p) return;
    FormatEntrySpan(0, static_cast<int>(p->toPlainText().size()), eElement);
}

void JnWinActionDiagram::CopyToEditLine()
{
    JnADTextItem* pLine = m_pBox ? m_pBox->pkCurrentLine() : nullptr;
    JnADBlock* pBlock = pLine ? pLine->pkGetBlock() : nullptr;
    // A closing line has no statement of its own to copy, so the entry line is emptied.
    if (!pBlock || pLine->fIsClosing()) {
        SetEntryLineText("");
        return;
    }
    std::vector<char> text(kMaxStatementText + 2, '\0');
    pBlock->pszGetStatementText(text.data(), static_cast<int>(text.size()));
    // The narrative is added after the statement text because BuildStatement reads the words after
    // a sequence's keyword as its narrative; the line can then be entered again as it stands.
    if (pBlock->eGetKind() == BLK_SEQUENCE)
        if (const char* pszNarrative = pBlock->pszGetNarrative(); pszNarrative && *pszNarrative) {
            fJnSafeCat(text.data(), " ", static_cast<int>(text.size()));
            fJnSafeCat(text.data(), pszNarrative, static_cast<int>(text.size()));
        }
    // Escape again empties the line.
    if (GetEntryLineText() == RyString(text.data()))
        SetEntryLineText("");
    else
        SetEntryLineText(text.data());
    if (m_pEntry) m_pEntry->Edit().SetFocus();
}

// ---- in-line editing ----

void JnWinActionDiagram::PressedIns()
{
    JnADTextItem* pLine = m_pBox ? m_pBox->pkCurrentLine() : nullptr;
    JnADBlock* pBlock = pLine ? pLine->pkGetBlock() : nullptr;
    // Only a single-line statement that may be modified is edited in place; closing lines, the
    // function's own line and read-only windows are left alone.
    if (!pBlock || pLine->fIsClosing() || pBlock->eGetKind() == BLK_FUNCTION || fIsReadOnly() ||
        !fCanModifyAt(pBlock) || pBlock->fIsMultiLine())
        return;
    // An editor still open is closed first and its text discarded, since both would use the same
    // control id.
    EndInLineEdit();
    std::vector<char> text(kMaxStatementText + 2, '\0');
    pBlock->pszGetStatementText(text.data(), static_cast<int>(text.size()));
    // The size given here is provisional; PlaceInLineEditor sets the real position.
    CreateItem(kInLineEditorId, RYC_EDIT, 0, Rectangle(0, 0, 10, 10));
    m_pInLine = std::make_unique<SingleLineEdit>(this, ResID(kInLineEditorId));
    m_pInLine->SetTextLimit(kMaxStatementText);
    m_pInLine->SetText(text.data());
    // Kept so that ApplyInLineEdit can tell an untouched text and skip the entry altogether.
    m_strInLineText = text.data();
    m_pInLineBlock = pBlock;
    PlaceInLineEditor();
    m_pInLine->Show();
    m_pInLine->SetFocus();
}

void JnWinActionDiagram::PlaceInLineEditor()
{
    if (!m_pInLine || !m_pBox) return;
    ListBox* pList = m_pBox->pkList();
    QWidget* pListWidget = pList ? pList->Handle() : nullptr;
    QWidget* pEdit = m_pInLine->Handle();
    if (!pListWidget || !pEdit) return;
    int iIndex = -1;
    for (int i = 0; i < pList->GetCount(); ++i) {
        auto* pLine = reinterpret_cast<JnADTextItem*>(pList->GetItemData(i));
        // The rows hold pointers to their display lines. The closing line belongs to the same
        // block and has to be passed over, or the editor would cover the end of the block.
        if (pLine && pLine->pkGetBlock() == m_pInLineBlock && !pLine->fIsClosing()) iIndex = i;
    }
    // The block no longer has a line in the box, so there is nothing to place the editor over and
    // the edit ends.
    if (iIndex < 0) {
        EndInLineEdit();
        return;
    }
    // Over its line, following the scrolling of the box.
    const int iRow = iIndex - pList->GetTopIndex();
    // Every row is reckoned at this one height, so it has to match the height the list draws. With
    // index 12 and top index 10 the editor sits two heights below the list's upper edge.
    const int iHeight = kADEmptyLineHeight + 4;
    pEdit->setGeometry(pListWidget->x(), pListWidget->y() + iRow * iHeight, pListWidget->width(), iHeight);
}

void JnWinActionDiagram::EndInLineEdit()
{
    if (!m_pInLine) return;
    // Closes the editor without applying its text and hands the focus back to the entry line.
    // Harmless when none is open.
    if (QWidget* p = m_pInLine->Handle()) p->hide();
    m_pInLine.reset();
    m_pInLineBlock = nullptr;
    if (m_pEntry) m_pEntry->Edit().SetFocus();
}

void JnWinActionDiagram::ApplyInLineEdit()
{
    if (!m_pInLine) return;
    // Text, block and comparison are taken before EndInLineEdit, which destroys the editor and
    // clears the block pointer.
    const RyString strText = m_pInLine->GetText();
    JnADBlock* pBlock = m_pInLineBlock;
    const int fUnchanged = strText == m_strInLineText;
    EndInLineEdit();
    if (fUnchanged || !pBlock) return;
    JnADTextItem* pLine = pkFindLine(pBlock, 0);
    if (!pLine) return;
    JnADBlock* pNew = pkEnterStatement(kCmdADChange, pLine, strText);
    // The selection moves only when both the entry and the validation succeed. The refresh follows
    // in either case.
    if (pNew && fValidateNewBlock(pNew)) m_pCurrent = pNew;
    Refresh(this, 0, 0);
}

// ---- the entry line's keys ----

void JnWinActionDiagram::OKed()
{
    // An open in-line editor gets the key first; otherwise the entry line is added as a new
    // statement.
    if (m_pInLine) {
        ApplyInLineEdit();
        return;
    }
    pkEnterFromLine(kCmdADAdd);
}

void JnWinActionDiagram::Cancelled()
{
    // With an in-line editor open, only that edit is given up and the entry line keeps its text.
    if (m_pInLine) {
        EndInLineEdit();
        return;
    }
    CopyToEditLine();
}
