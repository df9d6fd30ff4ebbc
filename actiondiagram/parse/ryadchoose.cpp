// Validation of the readings of a statement, and the choice of the reading whose failure is
// reported when none is valid.
#include "actiondiagram/parse/ryadparse.h"

#include "actiondiagram/assign/jnadlex.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/parse/adgenfield.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/parse/ryadstack.h"
#include "actiondiagram/project/adreport.h"
#include "actiondiagram/table/jnadtable.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/adcheck.h"
#include "resources/ids/adentry.h"
#include "resources/ids/adparse.h"

#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rystring.h"

#include <algorithm>

namespace W = RyADWordTypes;

namespace {
// Expressions are the statements of an assignment, a condition and a loop.
int fIsExpressionStatement(const JnADTabOperation* pStatement)
{
    // Without a statement the answer is 0, so ValidateParsePaths runs neither the parenthesis
    // check nor the pairing. Of the three types, 2002 is the one CheckBinaryOperation singles out
    // as an assignment, with its own rules for whole arrays.
    if (!pStatement) return 0;
    const int e = pStatement->eBlockType;
    return e == 2002 || e == 2004 || e == 2007;
}

// The parentheses pair: one E-ACT-1891 on the first that has no partner.
void CheckParentheses(RyADParsePath& path, RyADEntryContext& context)
{
    // Open parentheses wait here as a stack. A right one that finds the stack empty is the
    // unpaired item and ends the scan; otherwise the earliest left one still waiting is reported.
    // In "( ( a )" the right parenthesis takes the second left one, so the first gets the message.
    std::vector<RyADParseItem*> open;
    RyADParseItem* pUnpaired = nullptr;
    for (const auto& pItem : path.rItems()) {
        if (pItem->iKind == W::AD_LEFT_PAREN) {
            open.push_back(pItem.get());
        } else if (pItem->iKind == W::AD_RIGHT_PAREN) {
            if (open.empty()) {
                pUnpaired = pItem.get();
                break;
            }
            open.pop_back();
        }
    }
    if (!pUnpaired && !open.empty()) pUnpaired = open.front();
    if (!pUnpaired) return;
    pUnpaired->Fail(kMsgParseUnbalanced);
    path.fValid = 0;
    fADErrorLog(context.pobjFunction(), nullptr, kMsgParseUnbalanced);
}
} // namespace

// Returns how many readings are still valid, or 0 once the user's context is cancelled. Validity
// is only ever lowered here, so readings that were already invalid stay so; ResetPathFlags is what
// raises it again. With a null pStatement just the general item checks run.
int ValidateParsePaths(RyADParsePaths& paths, RyADEntryContext& context, const JnADTabOperation* pStatement,
                       RyADParseProgress* pProgress)
{
    const int fExpression = fIsExpressionStatement(pStatement);
    if (fExpression) {
        for (auto& pPath : paths) {
            // An item that carries a chain must have it resolved to objects before the element
            // checks and the pairing, which read those objects. A failure invalidates this reading
            // alone, and the remaining items are still resolved so that their messages are
            // available too.
            for (const auto& pItem : pPath->rItems())
                if (!pItem->chain.empty() && !pItem->ResolveObjects(context, pStatement)) pPath->fValid = 0;
            CheckParentheses(*pPath, context);
        }
        ValidateExpressionElements(paths, context, pProgress);
    } else if (pStatement) {
        const int e = pStatement->eBlockType, iId = pStatement->iId;
        if (e == BLK_FUNCTIONCALL)
            ValidateCall(paths, context, pStatement, nullptr);
        else if (e == BLK_INSTRUCTION && iId == 1201)
            ValidateMethodCall(paths, context, pStatement, nullptr);
        else if (e == BLK_INSTRUCTION && iId == 1605)
            ValidateObjectInstruction(paths, context, pStatement, nullptr);
        else if (e == BLK_INSTRUCTION && iId != 1506)
            // Operation 1506 names a subroutine whose check reports nothing.
            ValidateInstruction(paths, context, pStatement, nullptr);
        else if (e == BLK_SUBROUTINE)
            CheckSubroutineName(paths, context, context.iCommand, nullptr);
        else if (e == BLK_EXITPOINT)
            CheckEditPointName(paths, context, context.iCommand, nullptr);
    }
    // Cancelling during the checks above gives 0, the same result as no valid reading, so a caller
    // has to look at the context's fCancelled to tell the two apart.
    if (context.fCancelled) return 0;
    CheckPathItems(paths, context, pStatement, nullptr);
    // The item checks mark items, while the count looks at paths, so one failed item is carried up
    // to its whole reading here. This comes before the pairing, which marks path and item together
    // by itself.
    for (auto& pPath : paths)
        for (const auto& pItem : pPath->rItems())
            if (!pItem->fValid) pPath->fValid = 0;
    // An expression keeps a field named without its variable as it was typed.
    if (fExpression && ResolveFieldVariables(paths, context, pStatement, nullptr, 0))
        ValidatePairs(paths, context, pStatement);
    return context.fCancelled ? 0 : CountValidPaths(paths);
}

// ---- the operators of an expression, pair by pair ----

namespace {
// The token kind of an operator item; 0 for an item that is none.
int iOperatorKind(const RyADParseItem& item)
{
    // The number returned is a token kind such as AD_PLUS, whichever way the operator was typed.
    // An AD_OPERATOR item without its table token is looked up by its text; if that finds nothing
    // the result is 0, and ToPostfix then leaves the item out, because fIsOperandItem refuses it
    // as well.
    switch (item.iKind) {
    case W::AD_AND: return AD_AND_OP;
    case W::AD_OR: return AD_OR_OP;
    case W::AD_NOT: return AD_NOT;
    case W::AD_OPERATOR: {
        const JnADTabToken* p = item.pOperatorToken ? item.pOperatorToken : FindOperatorByText(item.strText);
        return p ? p->iGetNumber() : 0;
    }
    default: return 0;
    }
}

int fIsOperandItem(const RyADParseItem& item)
{
    // This lists what is not an operand, so a word type that is added and not listed here counts
    // as an operand and gets an entry of its own in the postfix list.
    switch (item.iKind) {
    case W::AD_OPERATOR:
    case W::AD_AND:
    case W::AD_OR:
    case W::AD_NOT:
    case W::AD_LEFT_PAREN:
    case W::AD_RIGHT_PAREN:
    case W::AD_INSTRUCTION:
    case W::AD_NONE:
    case W::AD_UNKNOWN:
    case W::AD_LT_QUAL:
    case W::AD_GT_QUAL:
    case W::AD_OBLQ_QUAL:
    case W::AD_DOT_QUAL:
    case W::AD_COMMA_QUAL:
    case W::AD_BAR_QUAL:
    case W::AD_COLON_QUAL:
    case W::AD_EVENT_QUAL:
    case W::AD_SYMBOL_QUAL:
    case W::AD_EXTERNAL_QUAL: return 0;
    default: return 1;
    }
}

// The object an operand stands for: a value stands for its field.
JnObj* pobjOperandObject(const RyADParseItem& item)
{
    // The item's object takes precedence over its value. Null comes back when it has neither, as
    // for a variable named as a whole, and CheckBinaryOperation relies on that null to recognise
    // an operation by name. A value without a scope stands for itself.
    JnObj* p = item.pObj ? item.pObj : item.pValue;
    if (p && p->pkGetObjType() == pk_TYPE_Value && p->pobjGetScope()) p = p->pobjGetScope();
    return p;
}

int fIsArrayObject(JnObj* p) { return p && p->pkGetObjType() == pk_TYPE_Field && ADFieldIsArray(p); }

const char* pszObjectName(JnObj* p) { return p ? p->pszName(nullptr, 0, nullptr) : ""; }

// Lists the message on the item without counting it.
void ListMessage(RyADParseItem* pItem, int iMessage)
{
    // A repeated message raises its tally instead of adding an entry, and PathWeights multiplies
    // the weight by that tally. The item's iErrors and fValid are left alone; ValidatePairs sets
    // those when an operation fails.
    if (!pItem) return;
    for (auto& m : pItem->messages)
        if (m.first == iMessage) {
            ++m.second;
            return;
        }
    pItem->messages.emplace_back(iMessage, 1);
}
} // namespace

// Rewrites a reading in operator-last order with a stack of waiting operators. Provided
// iGetKindPrecedence ranks times above plus and plus above the assignment, "X = A + B * C" becomes
// X A B C * + =. The entries point to the path's items and do not own them, so the list must not
// outlive the path.
void ToPostfix(const RyADParsePath& path, std::vector<RyADPostfixEntry>& postfix)
{
    postfix.clear();
    std::vector<RyADPostfixEntry> stack;
    auto fnOperator = [](RyADParseItem* pItem, int iOperator) {
        RyADPostfixEntry e;
        e.pItem = pItem;
        e.iOperator = iOperator;
        return e;
    };
    const auto& items = path.rItems();
    int fAfterName = 0;
    for (size_t n = 0; n < items.size(); ++n) {
        RyADParseItem* pItem = items[n].get();
        if (const int iOperator = iOperatorKind(*pItem)) {
            fAfterName = iOperator == AD_SYMBOLIC_NAME || iOperator == AD_EXTERNAL_NAME;
            // Not and the two name operators take one operand, whereas the pairing uses up two for
            // each operator, so they get no entry. The name operators leave their trace in
            // fAfterName, which makes the next operand a Character.
            if (iOperator == AD_NOT || fAfterName) continue;
            const int iPrecedence = iGetKindPrecedence(iOperator);
            // Operators of equal precedence are moved out too, which groups from the left: "A - B
            // - C" gives A B - C -, so A - B is checked first. A left parenthesis stops the loop,
            // keeping the operators outside it waiting.
            while (!stack.empty() && stack.back().iOperator != AD_LPAREN &&
                   iGetKindPrecedence(stack.back().iOperator) >= iPrecedence) {
                postfix.push_back(stack.back());
                stack.pop_back();
            }
            PushOperator(stack, fnOperator(pItem, iOperator));
            continue;
        }
        if (pItem->iKind == W::AD_LEFT_PAREN) {
            PushOperator(stack, fnOperator(pItem, AD_LPAREN));
            continue;
        }
        if (pItem->iKind == W::AD_RIGHT_PAREN) {
            // Everything since the matching left parenthesis goes to the output, then that
            // parenthesis is discarded. With no match the stack simply runs empty;
            // CheckParentheses has already reported such a reading.
            while (!stack.empty() && stack.back().iOperator != AD_LPAREN) {
                postfix.push_back(stack.back());
                stack.pop_back();
            }
            if (!stack.empty()) stack.pop_back();
            continue;
        }
        // A call inside the expression counts as one operand of its return type. Its arguments are
        // skipped, since they would otherwise be paired with the operators around the call. An
        // instruction without a table entry adds nothing, and its items are then handled like any
        // others.
        if (pItem->iKind == W::AD_INSTRUCTION) {
            if (!pItem->pInstructionEntry) continue;
            RyADPostfixEntry e;
            e.pItem = pItem;
            e.pType = pItem->pInstructionEntry->pReturnType;
            postfix.push_back(e);
            // The instruction's own arguments go with it.
            while (n + 1 < items.size() && items[n + 1]->iKind != W::AD_RIGHT_PAREN) ++n;
            // The loop stops just before the closing parenthesis. This step moves onto it, and the
            // outer loop's increment goes past it, so it is not taken for the end of a surrounding
            // pair.
            if (n + 1 < items.size()) ++n;
            continue;
        }
        if (!fIsOperandItem(*pItem) || pItem->fQualifiesNext) continue;
        RyADPostfixEntry e;
        e.pItem = pItem;
        e.pType = pobjOperandObject(*pItem);
        e.fArray = pItem->fArray || fIsArrayObject(e.pType);
        // An operand after a symbolic or external name operator is the name, a text, whatever the
        // type of the object itself. It is therefore checked as a Character and never as an array.
        if (fAfterName) {
            e.pType = JnADTable::pkFindTableSystem("Character");
            e.fArray = 0;
        }
        fAfterName = 0;
        postfix.push_back(e);
        if (!pItem->fIndexed) continue;
        // The index: its items follow the separator; the last one stands for it.
        size_t iLast = 0;
        size_t k = n + 1;
        if (k < items.size() && items[k]->iKind == W::AD_COMMA_QUAL) ++k;
        for (; k < items.size() && fIsOperandItem(*items[k]) && !iOperatorKind(*items[k]); ++k) iLast = k;
        if (!iLast) continue;
        RyADPostfixEntry index;
        index.pItem = items[iLast].get();
        index.fIndex = 1;
        JnObj* pIndex = pobjOperandObject(*index.pItem);
        // Only a field keeps its own type as an index. Anything else, such as a literal, is
        // entered as Numeric and so passes the index check in CheckBinaryOperation.
        index.pType =
            pIndex && pIndex->pkGetObjType() == pk_TYPE_Field ? pIndex : JnADTable::pkFindTableSystem("Numeric");
        postfix.push_back(index);
        n = iLast;
    }
    while (!stack.empty()) {
        if (stack.back().iOperator != AD_LPAREN) postfix.push_back(stack.back());
        stack.pop_back();
    }
}

// Checks one operation: r is the left operand, q the right, p the operator, and pRi and pQi are
// their index entries or null. Apart from a missing operand, which returns at once, every check
// runs, so one call can list several messages. It returns 1 if all pass; marking the items and the
// path invalid is left to ValidatePairs.
int CheckBinaryOperation(RyADEntryContext& context, const JnADTabOperation* pStatement, RyADPostfixEntry& r,
                         const RyADPostfixEntry* pRi, RyADPostfixEntry& q, const RyADPostfixEntry* pQi,
                         const RyADPostfixEntry& p, int fNotLast, int fWhole)
{
    JnObj* pFunction = context.pobjFunction();
    JnObj* oR = r.pType;
    JnObj* oQ = q.pType;
    // True when exactly one side has no object, as when a whole variable is set against a field.
    // Past this point both sides have an object or neither has, so the by-name block below deals
    // with two sides without objects.
    if (!oR != !oQ) {
        fADErrorLog(pFunction, nullptr, kMsgParseOperandMissing);
        ListMessage(r.pItem, kMsgParseOperandMissing);
        return 0;
    }
    int fOk = 1;
    const int iOperator = p.iOperator;
    const int fSet = pStatement && pStatement->eBlockType == 2002;
    // By name: a whole variable on either side.
    if ((r.pItem->pVariable && !oR) || (q.pItem->pVariable && !oQ)) {
        if (r.pItem->pVariable == q.pItem->pVariable) {
            fADErrorLog(pFunction, nullptr, kMsgParseByNameSame);
            ListMessage(p.pItem, kMsgParseByNameSame);
            fOk = 0;
        }
        if (!fSet && iOperator != AD_EQ && iOperator != AD_NE) {
            fADErrorLog(pFunction, nullptr, kMsgParseByNameCompare);
            ListMessage(p.pItem, kMsgParseByNameCompare);
            fOk = 0;
        }
    }
    if (oR && oQ) {
        JnObj* pSystemR = ADFieldTypeSystem(oR);
        JnObj* pSystemQ = ADFieldTypeSystem(oQ);
        // Two operands that both lack a system type are let through. As soon as one has a type,
        // the table must name a result for the pair and the operator; no result, or no table, is a
        // domain error.
        if ((pSystemR || pSystemQ) && !(myTABLE && myTABLE->pobjGetOperatorResultType(pSystemR, pSystemQ, iOperator))) {
            const char* pszUndefined = RyResText(kTxtUndefinedType);
            const char* pszOperator = myTABLE ? myTABLE->pszGetTokenValues(iOperator) : "";
            const std::string strR = pszObjectName(oR), strQ = pszObjectName(oQ);
            const std::string strSysR = pSystemR ? pszObjectName(pSystemR) : pszUndefined;
            const std::string strSysQ = pSystemQ ? pszObjectName(pSystemQ) : pszUndefined;
            fADErrorLog(pFunction, nullptr, kMsgBasicOperationInvalid, strR.c_str(), strSysR.c_str(), pszOperator,
                        strQ.c_str(), strSysQ.c_str());
            ListMessage(p.pItem, kMsgParseDomainError);
            fOk = 0;
        }
        for (RyADPostfixEntry* pOperand : {&r, &q})
            if (pOperand->pItem->fIndexed && !fIsArrayObject(pOperand->pType)) {
                fADErrorLog(pFunction, nullptr, kMsgParseNotArray, pszObjectName(pOperand->pType));
                ListMessage(pOperand->pItem, kMsgParseNotArray);
                fOk = 0;
            }
        // An operand is a whole array when it is an array and has neither an index entry, nor an
        // indexed item, nor a value. An indexed element or a value of the field is a single value.
        auto fnWhole = [](const RyADPostfixEntry& e, const RyADPostfixEntry* pIndex) {
            return e.fArray && !pIndex && !e.pItem->fIndexed && !e.pItem->pValue;
        };
        const int fWholeR = fnWhole(r, pRi), fWholeQ = fnWhole(q, pQi);
        auto fnFail = [&](int iMessage, RyADParseItem* pOn) {
            fADErrorLog(pFunction, nullptr, iMessage);
            ListMessage(pOn, iMessage);
            fOk = 0;
        };
        // In an assignment a whole array may stand on the right only of a plain "X = Y", where X
        // is the target and is a whole array too, or in an operation where it is itself the
        // target. Once other operators came before (fNotLast), whole array to whole array is
        // refused.
        if (fSet) {
            if (fWholeR && !r.pItem->fLvalue) fnFail(kMsgParseWholeArray, r.pItem);
            if (fWholeR && r.pItem->fLvalue && fWholeQ && fNotLast) fnFail(kMsgParseWholeArray, r.pItem);
            if (r.pItem->fLvalue && r.pItem->pValue) fnFail(kMsgParseAssignToValue, r.pItem);
        } else if (fWholeR || fWholeQ) {
            fnFail(kMsgParseWholeArrayCondition, fWholeR ? r.pItem : q.pItem);
        }
        (void)fWhole;
    }
    // Array indexes are numbers.
    for (const RyADPostfixEntry* pIndex : {pRi, pQi}) {
        if (!pIndex || !pIndex->pType) continue;
        JnObj* pSystem = ADFieldTypeSystem(pIndex->pType);
        // The system type is compared by its name. An index object for which no system type is
        // found fails like one of another type, while an index entry without any object was
        // skipped above.
        if (pSystem && std::string(pszObjectName(pSystem)) == "Numeric") continue;
        fADErrorLog(pFunction, nullptr, kMsgParseIndexNotNumeric, pszObjectName(pIndex->pType));
        ListMessage(pIndex->pItem, kMsgParseIndexNotNumeric);
        fOk = 0;
    }
    return fOk;
}

void ValidatePairs(RyADParsePaths& paths, RyADEntryContext& context, const JnADTabOperation* pStatement)
{
    // Every reading is paired, also one an item check failed: the messages listed on its items
    // are what the choice of the failed reading weighs and what its report shows.
    for (auto& pPath : paths) {
        std::vector<RyADPostfixEntry> list;
        ToPostfix(*pPath, list);
        int fNotLast = 0, fWhole = 1;
        size_t iBefore = list.size() + 1;
        // Each pass reduces one operation. The loop goes on while at least three entries remain,
        // the least an operation needs, and the last pass shortened the list, so it always ends.
        // The first pass runs regardless; a reading of a single operand finds no operator there
        // and passes unchecked.
        for (int fFirst = 1; fFirst || (list.size() >= 3 && list.size() < iBefore); fFirst = 0) {
            iBefore = list.size();
            const size_t iAtStart = list.size();
            int iR = -1, iRi = -1, iQ = -1, iQi = -1, iP = -1;
            for (size_t n = 0; n < list.size();) {
                RyADPostfixEntry& e = list[n];
                // And and Or join finished comparisons and have nothing to check. Erasing here
                // leaves iR, iQ and their indexes correct, because those positions all lie before
                // n, and n is not advanced since the next entry has moved into its place.
                if (e.iOperator == AD_AND_OP || e.iOperator == AD_OR_OP) {
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(n));
                    continue;
                }
                const int i = static_cast<int>(n);
                ++n;
                if (e.iOperator) {
                    iP = i;
                    break;
                }
                if (e.fIndex) {
                    if (iQ >= 0)
                        iQi = i;
                    else if (iR >= 0)
                        iRi = i;
                    continue;
                }
                if (iR < 0) {
                    iR = i;
                    // The first operand counts as the target only when the pass starts with fewer
                    // than 6 entries. "X = A + B + C" starts as X A B + C + =, 7 entries, so X
                    // gets 0; after A + B is reduced 5 are left and X gets 1.
                    e.pItem->fLvalue = iAtStart < 6;
                } else if (iQ < 0) {
                    iQ = i;
                } else {
                    // The two operands nearest before the operator are wanted, so a third pushes
                    // the window along. The index moves with its operand, or it would be checked
                    // against the wrong one.
                    iR = iQ;
                    iRi = iQi;
                    iQ = i;
                    iQi = -1;
                }
            }
            if (iP < 0) continue;
            RyADPostfixEntry& p = list[static_cast<size_t>(iP)];
            if (iR < 0 || iQ < 0) {
                fADErrorLog(context.pobjFunction(), nullptr, kMsgParseStackError);
                ListMessage(p.pItem, kMsgParseStackError);
                p.pItem->fValid = 0;
                pPath->fValid = 0;
                break;
            }
            // These references and the index pointers below point into the list, so nothing may be
            // erased from it until the checks and the change of r's type are done.
            RyADPostfixEntry& r = list[static_cast<size_t>(iR)];
            RyADPostfixEntry& q = list[static_cast<size_t>(iQ)];
            const RyADPostfixEntry* pRi = iRi >= 0 ? &list[static_cast<size_t>(iRi)] : nullptr;
            const RyADPostfixEntry* pQi = iQi >= 0 ? &list[static_cast<size_t>(iQi)] : nullptr;
            const int fPLast = static_cast<size_t>(iP) + 1 == list.size();
            // fNotLast and fWhole are kept across the passes of a reading and change only once.
            // fWhole stays 1 only while the operator ends the list and neither operand is a bare
            // system type, which means the reading is one single operation between objects.
            if (!fPLast) fNotLast = 1;
            auto fnSystem = [](JnObj* o) { return o && o->pkGetObjType() == pk_TYPE_System; };
            if (!fPLast || fnSystem(r.pType) || fnSystem(q.pType)) fWhole = 0;
            if (!CheckBinaryOperation(context, pStatement, r, pRi, q, pQi, p, fNotLast, fWhole)) {
                pPath->fValid = 0;
                // In a single operation the right operand takes the blame if it is a field or an
                // attribute; in all other cases the left one does. The item's iErrors is what
                // iPathErrors adds up later, and its fValid sets how far iReach lets the reading
                // get.
                const int fOnQ =
                    fWhole && q.pType &&
                    (q.pType->pkGetObjType() == pk_TYPE_Field || q.pType->pkGetObjType() == pk_TYPE_Attribute);
                RyADParseItem* pOn = fOnQ ? q.pItem : r.pItem;
                pOn->fValid = 0;
                pOn->iErrors += 1;
                break;
            }
            // Arithmetic whose result is of another type than its left operand (the days
            // between two dates) reduces to its result type, which the next operation checks.
            const int iOp = p.iOperator;
            if (myTABLE && r.pType && q.pType &&
                (iOp == AD_PLUS || iOp == AD_MINUS || iOp == AD_TIMES || iOp == AD_DIVIDE || iOp == AD_MODULO)) {
                JnObj* pLeft = ADFieldTypeSystem(r.pType);
                JnObj* pResult = myTABLE->pobjGetOperatorResultType(pLeft, ADFieldTypeSystem(q.pType), iOp);
                if (pLeft && pResult && RyString(pLeft->pszGetName()).CompareNoCase(pResult->pszGetName()) != 0) {
                    // When the type is unchanged r keeps its field, so later messages can still
                    // name it. A changed type replaces the field by a system type, a single value,
                    // hence the array flag is cleared; on the next pass that system type also
                    // turns fWhole off.
                    r.pType = pResult;
                    r.fArray = 0;
                }
            }
            // The pair and its operator reduce to the left operand, or go with a following And or Or.
            const size_t iNext = static_cast<size_t>(iP) + 1;
            // In A 1 = B 2 = And, the first comparison leaves A behind, giving A B 2 = And. The
            // second is followed by And, so B goes as well; A And remains, too short for another
            // pass. Leaving B there would let it be taken for an operand of a later operation.
            const int fJoined =
                iNext < list.size() && (list[iNext].iOperator == AD_AND_OP || list[iNext].iOperator == AD_OR_OP);
            std::vector<int> drop = {iQ, iQi, iP};
            if (fJoined) {
                drop.push_back(iR);
                drop.push_back(iRi);
            }
            // Erasing from the highest position down keeps the lower ones correct. For X A i B + =
            // the positions 4 and 3 go, leaving X A i =, with the index still behind A. The -1 of
            // an absent index sorts last and is skipped.
            std::sort(drop.begin(), drop.end(), std::greater<int>());
            for (int i : drop)
                if (i >= 0) list.erase(list.begin() + i);
        }
    }
}

int CountValidPaths(const RyADParsePaths& paths)
{
    return static_cast<int>(std::count_if(paths.begin(), paths.end(), [](const auto& p) { return p->fValid != 0; }));
}

void ResetPathFlags(RyADParsePaths& paths)
{
    // The messages listed on the items are kept, so a report can still show them after the flags
    // and error counts are cleared.
    for (auto& pPath : paths) {
        pPath->fValid = 1;
        for (const auto& pItem : pPath->rItems()) {
            pItem->fValid = 1;
            pItem->iErrors = 0;
        }
    }
}

void RemoveDuplicatePaths(RyADParsePaths& paths)
{
    // Of equal readings the first stays, and the order is unchanged. Comparing against the kept
    // list matters, since the pointers already moved out of paths are null.
    RyADParsePaths kept;
    for (auto& pPath : paths) {
        const int fSeen =
            std::any_of(kept.begin(), kept.end(), [&](const auto& pKept) { return pKept->Equals(*pPath); });
        if (!fSeen) kept.push_back(std::move(pPath));
    }
    paths = std::move(kept);
}

void DeleteInvalidPaths(RyADParsePaths& paths)
{
    // This can leave the list empty, and iSelectFailedPath then answers -1. If no reading is
    // valid, the failed one has to be selected before this is called.
    std::erase_if(paths, [](const auto& p) { return !p->fValid; });
}

int iPathErrors(const RyADParsePath& path)
{
    int n = 0;
    for (const auto& pItem : path.rItems()) n += pItem->iErrors;
    return n;
}

int iParseMessageWeight(int iMessage)
{
    static const std::pair<int, int> kWeights[] = {
        {8558, 10}, {8559, 10}, {8549, 10}, {8585, 10}, {8548, 9}, {8517, 9}, {8530, 9}, {8518, 9},  {8519, 9},
        {8541, 9},  {8598, 9},  {8516, 9},  {8514, 9},  {8542, 8}, {8545, 8}, {8564, 8}, {8565, 8},  {8537, 8},
        {8524, 8},  {8538, 8},  {8540, 8},  {8539, 8},  {8563, 8}, {8532, 8}, {8546, 8}, {10131, 8}, {8533, 8},
        {8534, 8},  {8566, 8},  {8577, 8},  {8561, 8},  {8544, 7}, {8543, 7}, {8578, 7}, {8535, 7},  {8525, 7},
        {8911, 7},  {8536, 7},  {8596, 7},  {8562, 7},  {8547, 7}, {8557, 6}, {8568, 6}, {8560, 6},  {8550, 6},
        {8579, 6},  {8583, 6},  {8551, 6},  {8587, 6},  {8576, 6}, {8571, 5}, {8580, 5}, {8581, 5},  {8526, 5},
        {8527, 5},  {8528, 5},  {60065, 5}, {8529, 5},  {8586, 5}, {8584, 5}, {8582, 5}, {8554, 4},  {8520, 4},
        {8522, 4},  {8521, 4},  {8523, 4},  {8553, 3},  {8555, 3}, {8556, 3}, {8567, 3}, {8570, 3},  {8552, 2},
        {8515, 0}};
    for (const auto& [iId, iWeight] : kWeights)
        if (iId == iMessage) return iWeight;
    // An unlisted message weighs 0, like the last entry of the table. It does not make an item
    // count in PathWeights, though its tally is included in iCount when the item has other
    // messages with weight.
    return 0;
}

namespace {
// How far a path got: the end of the last item of its valid beginning.
int iReach(const RyADParsePath& path)
{
    int iEnd = 0;
    for (const auto& pItem : path.rItems()) {
        // With spans 0 to 3 and 4 to 7, a failure on the second item gives max(3, 4) = 4, while a
        // reading whose items are all valid gives 8. The extra 1 puts it ahead of any reading that
        // fails on an item within the same text.
        if (!pItem->fValid) return std::max(iEnd, pItem->iSpanStart);
        iEnd = std::max(iEnd, pItem->iSpanEnd);
    }
    return iEnd + 1;
}

// The weighted sum, the largest weight and the number of messages of a path: each the
// smallest over its items that carry weight, 0 when none does.
struct Weights {
    int iSum = 0, iSeverity = 0, iCount = 0;
};
Weights PathWeights(const RyADParsePath& path)
{
    Weights w;
    int fAny = 0;
    for (const auto& pItem : path.rItems()) {
        Weights item;
        for (const auto& [iMessage, iTally] : pItem->messages) {
            const int iWeight = iParseMessageWeight(iMessage);
            item.iSum += iWeight * iTally;
            if (iTally) item.iSeverity = std::max(item.iSeverity, iWeight);
            item.iCount += iTally;
        }
        // Items without weight are left out, as their 0 would otherwise win every minimum. The
        // three minimums are taken separately: items with sums 8 and 10, severities 8 and 5 and
        // counts 1 and 2 give 8, 5 and 1, which come from different items.
        if (!item.iSum) continue;
        if (!fAny) {
            w = item;
            fAny = 1;
            continue;
        }
        w.iSum = std::min(w.iSum, item.iSum);
        w.iSeverity = std::min(w.iSeverity, item.iSeverity);
        w.iCount = std::min(w.iCount, item.iCount);
    }
    return w;
}
} // namespace

// Returns a position in paths, or -1 if there are none. Reach decides first; a tie goes to the
// message weights (iMethod 0 severity, 1 count, 2 sum) or, without fByMessages, to the fewest item
// errors. Any other iMethod takes the first of the furthest.
int iSelectFailedPath(const RyADParsePaths& paths, int fByMessages, int iMethod)
{
    if (paths.empty()) return -1;
    // Those that got furthest stay.
    int iFurthest = 0;
    for (const auto& p : paths) iFurthest = std::max(iFurthest, iReach(*p));
    std::vector<size_t> kept;
    for (size_t n = 0; n < paths.size(); ++n)
        if (iReach(*paths[n]) == iFurthest) kept.push_back(n);
    if (kept.size() == 1) return static_cast<int>(kept.front());
    if (fByMessages) {
        if (iMethod < 0 || iMethod > 2) return static_cast<int>(kept.front());
        auto value = [iMethod](const Weights& w) {
            return iMethod == 0 ? w.iSeverity : iMethod == 1 ? w.iCount : w.iSum;
        };
        std::vector<int> values;
        int iSmallest = 0;
        for (size_t n : kept) {
            const int v = value(PathWeights(*paths[n]));
            values.push_back(v);
            // A value of 0 means the reading has no weighted message to report, so it cannot win.
            // Values 0, 9, 6, 6 give 6 and the third reading is chosen; if all are 0 the first is.
            if (v && (!iSmallest || v < iSmallest)) iSmallest = v;
        }
        for (size_t i = 0; i < kept.size(); ++i)
            if (iSmallest && values[i] == iSmallest) return static_cast<int>(kept[i]);
        return static_cast<int>(kept.front());
    }
    size_t iBest = kept.front();
    for (size_t n : kept)
        if (iPathErrors(*paths[n]) < iPathErrors(*paths[iBest])) iBest = n;
    return static_cast<int>(iBest);
}

void SelectFailedPath(RyADParsePaths& paths, int fByMessages, int iMethod)
{
    const int iKept = iSelectFailedPath(paths, fByMessages, iMethod);
    if (iKept < 0) return;
    // The chosen reading is moved out before the list is cleared, which would destroy it.
    // Afterwards it is the only one and is marked valid again, so its flags no longer show that it
    // failed; only its messages do.
    std::unique_ptr<RyADParsePath> pKept = std::move(paths[static_cast<size_t>(iKept)]);
    paths.clear();
    paths.push_back(std::move(pKept));
    ResetPathFlags(paths);
}
