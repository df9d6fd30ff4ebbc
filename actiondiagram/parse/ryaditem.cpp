// The check pass over parse items: the check kinds the state table attaches to words, the
// operator rules with their rewrites, and the resolution of the objects an item names;
// and the marking of faulty items and words in the entry line.
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/parse/adgenfield.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/parse/ryadparse.h"
#include "actiondiagram/parse/ryadprogress.h"
#include "actiondiagram/project/adreport.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "winbase/error/errreport.h"

#include "platform/ryutil/ryresource.h"
#include "resources/ids/actiondiagram.h"
#include "resources/ids/adparse.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace W = RyADWordTypes;

namespace {
// A null object gives an empty string, so the error messages below can name an object that was
// never resolved.
const char* Name(JnObj* pObj) { return pObj ? pObj->pszName(nullptr, 0, nullptr) : ""; }
// False when either the object or the type is null, so callers may pass an unresolved object
// without testing it first.
int fIsType(const JnObj* pObj, JnObjType* pType) { return pObj && pType && pObj->pkGetObjType() == pType; }
int fIsOneOf(int n, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), n) != set.end(); }

// What the operator beside an operand may be: the left and the right operand differ in the
// operator kinds an assignment and a condition take as they stand, and in their messages.
struct OperandRule {
    // The rule of the right-hand operand: on an operand it judges the operator before it.
    int fRightHand;
    // These kinds pass unchanged when the statement is an assignment. The equality operator is
    // looked at only after this list, and anything left over is logged with iBadAssign.
    std::initializer_list<int> assignKinds;
    // An assignment turns the equality operator into "=".
    int fEqualityAssigns;
    int iBadAssign;
    std::initializer_list<int> conditionKinds;
    // A condition takes none of those beside a state.
    int fStateRefused;
    int iBadCondition;
};
// The kind between greater or equal and greater than, which no token record uses.
const int kUnusedComparison = 218;
// AND, OR and NOT stand only in the right operand's list, so a left check that lands on one of
// them in a condition ends in iBadCondition. The lists are views on arrays that live as long as
// these namespace-level constants; an OperandRule built locally and returned would be left
// pointing at dead arrays.
const OperandRule kLeftOperand = {
    0,
    {AD_ASSIGN, AD_ROUND_ASSIGN},
    1,
    kMsgParseBadLvalueAssign,
    {AD_PLUS, AD_MINUS, AD_TIMES, AD_DIVIDE, AD_LT, AD_LE, AD_GE, kUnusedComparison, AD_GT, AD_MODULO, AD_CONCAT},
    0,
    kMsgParseBadLvalueCondition};
// Neither "=" nor "==" is taken here in an assignment, so a right check passes there only when the
// operator it finds is arithmetic or concatenation, or when it finds none.
const OperandRule kRightOperand = {1,
                                   {AD_PLUS, AD_MINUS, AD_TIMES, AD_DIVIDE, AD_MODULO, AD_CONCAT},
                                   0,
                                   kMsgParseBadRvalueAssign,
                                   {AD_PLUS, AD_MINUS, AD_TIMES, AD_DIVIDE, AD_AND_OP, AD_OR_OP, AD_NOT, AD_LT, AD_LE,
                                    AD_GE, kUnusedComparison, AD_GT, AD_MODULO, AD_CONCAT},
                                   1,
                                   kMsgParseBadRvalueCondition};

// Whether the object is scoped by the owner, directly or through scoped objects.
int fScopedBy(JnObj* pObj, JnObj* pOwner)
{
    // The walk starts at the parent, so an object does not count as scoped by itself. A null
    // object or a null owner gives 0.
    for (JnObj* p = pObj ? pObj->pobjGetScope() : nullptr; p && pOwner; p = p->pobjGetScope())
        if (p == pOwner) return 1;
    return 0;
}

// Logs the message and marks the item it is given, with weight 0 because CheckPathItems adds the
// one error for a failed check. For the operand rules that item is the operator, while
// CheckPathItems marks the item carrying the check, so both can end up invalid.
template <class... Args> void Log(RyADEntryContext& context, RyADParseItem& item, int iId, Args... args)
{
    fADErrorLog(context.pobjFunction(), nullptr, iId, args...);
    item.Fail(iId, 0);
}

// The object a type check looks at: the resolved one, else the last one named.
JnObj* pkChecked(const RyADParseItem& item)
{
    // The value comes first because ResolveObjects moves the owning field into pObj when a value
    // is named; looking at pObj first would hide the value.
    if (item.pValue) return item.pValue;
    if (item.pObj) return item.pObj;
    return item.chain.empty() ? nullptr : item.chain.back();
}
// Leaves pValue out on purpose: for an item naming a field and its value, a field check has to
// judge the field held in pObj.
JnObj* pkField(const RyADParseItem& item)
{
    if (item.pObj) return item.pObj;
    return item.chain.empty() ? nullptr : item.chain.back();
}

int iBlockKind(const JnADTabOperation* pStatement) { return pStatement ? pStatement->eBlockType : 0; }
int fIsCondition(const JnADTabOperation* pStatement)
{
    return iBlockKind(pStatement) == BLK_WHILE || iBlockKind(pStatement) == BLK_CONDITION;
}
// An item without a token, or no item at all, gives 0, which the rules then treat like any other
// kind that is in none of their lists.
int iOperatorKind(const RyADParseItem* pItem)
{
    return pItem && pItem->pOperatorToken ? pItem->pOperatorToken->iGetNumber() : 0;
}
// Text and token must change together: the rules decide by the token, and a second rule on the
// same operator reads what the first one wrote.
void Rewrite(RyADParseItem& o, const char* pszText)
{
    o.strText = pszText;
    o.pOperatorToken = FindOperatorByText(pszText);
}

// Runs the checks of one path for one statement. It keeps references to the path and the context,
// so both must outlive it. A check returns 1 when it passes or does not apply, and 0 after logging
// its message.
class Checker {
public:
    Checker(RyADParsePath& path, RyADEntryContext& context, const JnADTabOperation* pStatement)
        : m_path(path), m_context(context), m_pStatement(pStatement)
    {
    }
    int fRun(size_t n, int iKind);

private:
    // Has no bounds test, so n must be below the item count; pkAt is the one to use for an index
    // that may run past the end.
    RyADParseItem& Item(size_t n) { return *m_path.rItems()[n]; }
    RyADParseItem* pkAt(size_t n) { return n < m_path.rItems().size() ? m_path.rItems()[n].get() : nullptr; }
    // The operator item a rule is about: the item itself when it is an operator. The left
    // rule on an operand judges the operator after it, the operand being its left-hand side;
    // the right rule on an operand judges the binary operator before it (the unary ones
    // between are passed over), the operand being its right-hand side.
    size_t iOperatorFor(size_t n, int fBefore)
    {
        // The item count stands for "not found": pkAt turns it into null, and the operand rule
        // then passes.
        const size_t none = m_path.rItems().size();
        if (Item(n).iKind == W::AD_OPERATOR) return n;
        if (!fBefore) {
            for (size_t k = n + 1; k < none; ++k)
                if (Item(k).iKind == W::AD_OPERATOR) return k;
            return none;
        }
        // The test before the decrement lets the unsigned index stop after 0 and skips the loop
        // for n = 0. For "A + NOT B" with n = 3, k = 2 is NOT and is passed over, and k = 1, the
        // plus, is returned.
        for (size_t k = n; k-- > 0;)
            if (Item(k).iKind == W::AD_OPERATOR &&
                !fIsOneOf(iOperatorKind(&Item(k)), {AD_NOT, AD_SYMBOLIC_NAME, AD_EXTERNAL_NAME}))
                return k;
        return none;
    }
    // Looks only at the item directly after the operator, which need not be the operand carrying
    // the check. The order is the same as in pkChecked.
    JnObj* pkRightOf(size_t o)
    {
        RyADParseItem* p = pkAt(o + 1);
        if (!p) return nullptr;
        if (p->pValue) return p->pValue;
        if (p->pObj) return p->pObj;
        return p->chain.empty() ? nullptr : p->chain.back();
    }
    int fOperandRule(size_t n, const OperandRule& rule);
    int fFieldOfType(RyADParseItem& item, const char* pszSystem);
    int fRegion(RyADParseItem& item, int iClass, const char* pszName);

    RyADParsePath& m_path;
    RyADEntryContext& m_context;
    const JnADTabOperation* m_pStatement;
};

// Judges one operator and may rewrite it in place. In a condition, "Status = Open" becomes "Status
// IS Open" when Open is a state and "Status == Open" otherwise, because the choice hangs on the
// type to the right of the operator.
int Checker::fOperandRule(size_t n, const OperandRule& rule)
{
    const size_t io = iOperatorFor(n, rule.fRightHand);
    RyADParseItem* o = pkAt(io);
    // With no operator on that side there is nothing to judge, as for an operand standing alone.
    if (!o) return 1;
    JnObj* v = pkRightOf(io);
    const int fState = fIsType(v, pk_TYPE_State);
    const int k = iOperatorKind(o);
    // Assignments are settled entirely within this branch, so the rewrites for conditions below do
    // not touch them.
    if (iBlockKind(m_pStatement) == BLK_ASSIGNMENT) {
        if (fIsOneOf(k, rule.assignKinds)) return 1;
        if (rule.fEqualityAssigns && k == AD_EQ) {
            Rewrite(*o, "=");
            return 1;
        }
        Log(m_context, *o, rule.iBadAssign);
        return 0;
    }
    // Statements that are neither assignments nor conditions take whatever operator was written.
    if (!fIsCondition(m_pStatement)) return 1;
    if (k == AD_ASSIGN || k == AD_EQ) {
        Rewrite(*o, fState ? "IS" : "==");
        return 1;
    }
    // Beside a state, only the right-hand rule refuses these kinds. The left-hand rule lets the
    // same operator through, so one wrong comparison is not logged by both.
    if (fIsOneOf(k, rule.conditionKinds)) {
        if (!fState || !rule.fStateRefused) return 1;
        Log(m_context, *o, kMsgParseIsForState);
        return 0;
    }
    // Inequality passes in both rules; only its spelling depends on whether a state follows.
    if (k == AD_NE) {
        if (fState) Rewrite(*o, "IS NOT");
        return 1;
    }
    // Needs an object to the right: IS with nothing resolved after it falls through to the error.
    // Before anything but a state, IS becomes "==" and IS NOT becomes "!=".
    if ((k == AD_IS || k == AD_ISNOT) && v) {
        if (!fState) Rewrite(*o, k == AD_IS ? "==" : "!=");
        return 1;
    }
    Log(m_context, *o, rule.iBadCondition);
    return 0;
}

// Tests first that the item names a field, then compares the name of the field's type system
// without regard to case. When no object is known, the message quotes the text as entered.
int Checker::fFieldOfType(RyADParseItem& item, const char* pszSystem)
{
    JnObj* pField = pkField(item);
    if (!fIsType(pField, pk_TYPE_Field)) {
        Log(m_context, item, kMsgParseNotField, pField ? Name(pField) : item.strText.c_str());
        return 0;
    }
    JnObj* pSystem = ADFieldTypeSystem(pField);
    const RyString strSystem(Name(pSystem));
    // Variant satisfies whichever type was asked for. A field without a type system fails and is
    // logged.
    if (pSystem && (strSystem.CompareNoCase(pszSystem) == 0 || strSystem.CompareNoCase("Variant") == 0)) return 1;
    Log(m_context, item, kMsgParseFieldType, Name(pField), pszSystem);
    return 0;
}

// The item must have a variable, which fRun tests before calling. The class must match before a
// name is even looked at, so a matching name in another class does not pass.
int Checker::fRegion(RyADParseItem& item, int iClass, const char* pszName)
{
    // The region is named by its group's name or by its own, as its statement writes it
    // ("Print Order<Order Number>" for the report region Order).
    if (item.pVariable->eClass() != iClass) return 0;
    const RyString& strText = item.strVariableText;
    // When no variable text was written, the class alone decides.
    if (strText.IsEmpty() || strText.CompareNoCase(pszName) == 0) return 1;
    const char* pszOwn = item.pVariable->pszLastName();
    if (pszOwn && strText.CompareNoCase(pszOwn) == 0) return 1;
    pszOwn = item.pVariable->pszName();
    return pszOwn && strText.CompareNoCase(pszOwn) == 0;
}

// Dispatches one check kind. A kind without a case here passes, so a new kind has no effect until
// it gets one.
int Checker::fRun(size_t n, int iKind)
{
    RyADParseItem& item = Item(n);
    switch (iKind) {
    case kChkLeftOperator: return fOperandRule(n, kLeftOperand);
    case kChkRightOperator: return fOperandRule(n, kRightOperand);
    case kChkValue: {
        JnObj* pObj = pkChecked(item);
        if (fIsType(pObj, pk_TYPE_Value)) return 1;
        Log(m_context, item, kMsgParseNotValue, pObj ? Name(pObj) : item.strText.c_str());
        return 0;
    }
    case kChkField: {
        JnObj* pObj = pkField(item);
        if (fIsType(pObj, pk_TYPE_Field)) return 1;
        Log(m_context, item, kMsgParseNotField, pObj ? Name(pObj) : item.strText.c_str());
        return 0;
    }
    case kChkCharacterField: return fFieldOfType(item, "Character");
    case kChkNumericField: return fFieldOfType(item, "Numeric");
    case kChkObjectField: return fFieldOfType(item, "Object");
    case kChkPanelRegion:
    case kChkReportRegion:
    case kChkPanelOrPageRegion: {
        // An item without a variable has no region to compare, so the check does not apply.
        if (!item.pVariable) return 1;
        // The || binds tighter than the ?:, so the Page alternative belongs to the Panel arm and a
        // report check never reaches it.
        if (iKind == kChkReportRegion
                ? fRegion(item, GroupClassOfName("Report"), "Report")
                : fRegion(item, GroupClassOfName("Panel"), "Panel") ||
                      (iKind == kChkPanelOrPageRegion && fRegion(item, GroupClassOfName("Page"), "Page")))
            return 1;
        Log(m_context, item,
            iKind == kChkPanelRegion    ? kMsgParsePanelRegion
            : iKind == kChkReportRegion ? kMsgParseReportRegion
                                        : kMsgParsePanelOrPageRegion);
        return 0;
    }
    case kChkElementaryField: {
        JnObj* pField = pkField(item);
        if (!fIsType(pField, pk_TYPE_Field)) {
            Log(m_context, item, kMsgParseNotField, pField ? Name(pField) : item.strText.c_str());
            return 0;
        }
        // A field that is not stored passes before its array flag or scoped fields are looked at.
        if (!pField->fIsStored()) return 1;
        JnContainer<JnObj> scoped;
        pk_TYPE_Field->FindObject(pField, scoped);
        // An index makes an array field elementary, but it does not help a field that has other
        // fields scoped under it.
        if ((ADFieldIsArray(pField) && !item.fIndexed) || scoped.iGetLength() > 0) {
            Log(m_context, item, kMsgParseNotElementary);
            return 0;
        }
        return 1;
    }
    case kChkSingleAssignment: {
        const int k = iOperatorKind(&item);
        if (iBlockKind(m_pStatement) != BLK_ASSIGNMENT || item.iKind != W::AD_OPERATOR ||
            (k != AD_ASSIGN && k != AD_ROUND_ASSIGN))
            return 1;
        // Only earlier operators are searched, so the first assignment passes and the later one
        // takes the blame. In "A = B = C" with operators at 1 and 3, the check at 1 finds nothing
        // and the check at 3 finds 1 and fails.
        for (size_t j = 0; j < n; ++j)
            if (Item(j).iKind == W::AD_OPERATOR && fIsOneOf(iOperatorKind(&Item(j)), {AD_ASSIGN, AD_ROUND_ASSIGN})) {
                Log(m_context, item, kMsgParseBadRvalueAssign);
                return 0;
            }
        return 1;
    }
    default: return 1;
    }
}
} // namespace

// Validity is cleared before the early return, so even a call with message 0 makes the item
// invalid. The weight is added on each call, while the message list holds one entry per message
// with a count: the same message twice gives one entry with count 2.
void RyADParseItem::Fail(int iMessage, int iWeight)
{
    fValid = 0;
    iErrors += iWeight;
    // The listing line is no fault of the item.
    if (!iMessage || iMessage == kMsgParseListLine) return;
    for (auto& m : messages)
        if (m.first == iMessage) {
            ++m.second;
            return;
        }
    messages.emplace_back(iMessage, 1);
}

// Compares without regard to case. Null and unknown names give 0, which CheckVariableGroup takes
// as no demand on the class. The numbers are compared directly with eClass() and eGroupClass(), so
// they must stay in step with those.
int GroupClassOfName(const char* pszName)
{
    static const std::pair<const char*, int> kClasses[] = {
        {"Input", 1}, {"Output", 2},      {"Local", 3}, {"Panel", 4},  {"Report", 5},
        {"View", 6},  {"Environment", 7}, {"Calls", 8}, {"System", 9}, {"Page", 17}};
    const RyString str(pszName ? pszName : "");
    for (const auto& c : kClasses)
        if (str.CompareNoCase(c.first) == 0) return c.second;
    return 0;
}

// Returns 0 only when cancelled. Failed checks show in fValid and iErrors of the paths and items,
// so a result of 1 does not mean that the paths are valid.
int CheckPathItems(RyADParsePaths& paths, RyADEntryContext& context, const JnADTabOperation* pStatement,
                   RyADParseProgress* pProgress)
{
    if (pProgress) pProgress->SetText(RyResText(kTxtParseValidatingExpression));
    for (size_t k = 0; k < paths.size(); ++k) {
        // The share counts finished paths: with 4 paths the third one (k = 2) reports 50, and 100
        // is never reached here. A zero from Pump is handled as a cancellation too, and paths
        // already checked keep their marks.
        if (pProgress && (!pProgress->Pump(static_cast<int>(k * 100 / paths.size())) || pProgress->IsCancelled())) {
            context.fCancelled = 1;
            return 0;
        }
        RyADParsePath& path = *paths[k];
        Checker checker(path, context, pStatement);
        for (size_t n = 0; n < path.rItems().size(); ++n) {
            RyADParseItem& item = *path.rItems()[n];
            // Skips items that failed earlier, including an operator that the rule of an operand
            // before it has just marked.
            if (!item.fValid) continue;
            // Walks a copy, so the loop does not depend on the item's own list staying unchanged.
            // A failure does not end it: each further check still runs and can add its own error.
            // The range test relies on the check kinds being numbered in one run from the first to
            // the last named here.
            for (int iKind : std::vector<int>(item.checks))
                if (iKind >= kChkLeftOperator && iKind <= kChkPanelOrPageRegion && !checker.fRun(n, iKind)) {
                    path.fValid = 0;
                    item.fValid = 0;
                    ++item.iErrors;
                }
        }
    }
    return 1;
}

// ---- object resolution ----

int RyADParseItem::CheckScopeChain(RyADEntryContext& context, const std::vector<JnObj*>& list, JnObj* pEnd, int fSilent)
{
    // The list runs from the outermost name inwards and pEnd is the innermost object. For {A, B}
    // and end C, C must be scoped directly by B and B directly by A. What scopes A is not tested,
    // so a name may be only partly qualified, and an empty list passes.
    JnObj* e = pEnd;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        JnObj* p = *it;
        // Each link must be the direct parent, unlike in fScopedBy. A null end with names before
        // it fails here as well.
        if (!e || e->pobjGetScope() != p) {
            if (!fSilent) {
                fADErrorLog(context.pobjFunction(), nullptr, kMsgParseNotScopedBy, Name(e), Name(p));
                Fail(kMsgParseNotScopedBy);
            }
            return 0;
        }
        e = p;
    }
    return 1;
}

int RyADParseItem::ResolveAttribute(RyADEntryContext& context, std::vector<JnObj*>& qualifiers)
{
    // Every name that is not a qualifier is reported before giving up, so the user sees all of
    // them at once.
    int fPassed = 1;
    for (JnObj* q : qualifiers)
        if (!fIsType(q, pk_TYPE_Qualifier)) {
            fADErrorLog(context.pobjFunction(), nullptr, kMsgParseNotQualifier, Name(q));
            Fail(kMsgParseNotQualifier);
            fPassed = 0;
        }
    // An empty list fails without logging a message.
    if (!fPassed || qualifiers.empty()) return 0;
    // Follows the names down one level at a time. For {Q1, Q2} it starts at Q1, finds the stored
    // entry scoped by it whose naming qualifier is Q2, and goes on from that entry, not from Q2
    // itself. The first match wins.
    JnObj* pUsed = qualifiers.front();
    for (size_t n = 1; n < qualifiers.size(); ++n) {
        JnContainer<JnObj> scoped;
        pk_TYPE_Qualifier->FindObject(pUsed, scoped);
        JnObj* pNext = nullptr;
        for (JnObj* p : scoped)
            if (!pNext && p->fIsStored() && p->pobjGetQualifierAsName() == qualifiers[n]) pNext = p;
        if (!pNext) {
            fADErrorLog(context.pobjFunction(), nullptr, kMsgParseNotScopedBy, Name(qualifiers[n]), Name(pUsed));
            Fail(kMsgParseNotScopedBy);
            return 0;
        }
        pUsed = pNext;
    }
    JnContainer<JnObj> attributes;
    // Searches under pObj, so ResolveObjects has to put the owning object there before it calls
    // this method.
    pk_TYPE_Attribute->FindObject(pObj, attributes);
    for (JnObj* p : attributes)
        if (p->fIsStored() && p->pobjGetQualifierAsName() == pUsed) {
            pAttribute = p;
            return 1;
        }
    fADErrorLog(context.pobjFunction(), nullptr, kMsgParseNoAttribute);
    Fail(kMsgParseNoAttribute);
    return 0;
}

// Turns the chains of names into pObj, pValue, pSecondary, pAttribute and pQualified. The steps
// depend on their order, since pObj changes its meaning on the way. Most failures are recorded
// without stopping, so one pass can report several.
int RyADParseItem::ResolveObjects(RyADEntryContext& context, const JnADTabOperation*)
{
    int fPassed = 1;
    auto fail = [&](int iId, auto... args) {
        fADErrorLog(context.pobjFunction(), nullptr, iId, args...);
        Fail(iId);
        fPassed = 0;
    };
    // Works on copies because names are popped off below, while checks such as pkField still read
    // the item's own chain.
    std::vector<JnObj*> c = chain, s = secondChain, t = thirdChain;
    auto takeLast = [](std::vector<JnObj*>& v) {
        JnObj* p = v.empty() ? nullptr : v.back();
        if (!v.empty()) v.pop_back();
        return p;
    };
    pObj = takeLast(c);
    // A value or state gives up its place in pObj to its field. {Status, Open} gives pValue = Open
    // and pObj = Status; {Open} alone takes the field from the value's own scope.
    if (fIsType(pObj, pk_TYPE_Value) || fIsType(pObj, pk_TYPE_State)) {
        pValue = pObj;
        pObj = c.empty() ? pValue->pobjGetScope() : takeLast(c);
        if (!fIsType(pObj, pk_TYPE_Field))
            fail(kMsgParseNotField, Name(pObj));
        else if (pValue->pobjGetScope() != pObj)
            fail(kMsgParseValueNotScoped, Name(pValue), Name(pObj));
        if (pVariable) fail(kMsgParseBadVariableGroup);
    }
    // The last name of the second chain must lie under pObj at some depth. With an attribute
    // qualifier that test is left out, because the first chain then holds qualifiers and not an
    // owner.
    if (!s.empty()) {
        JnObj* pS = takeLast(s);
        if (!CheckScopeChain(context, s, pS))
            fPassed = 0;
        else if (!fAttributeQualified && !fScopedBy(pS, pObj))
            fail(kMsgParseBadHierarchy);
        pSecondary = pS;
    }
    // The last qualifier was taken into pObj above, so it is put back first: {Q1, Q2} had been
    // split into {Q1} and Q2. The object from the second chain then becomes the one whose
    // attributes are searched.
    if (fAttributeQualified) {
        if (pObj) c.push_back(pObj);
        pObj = pSecondary;
        pSecondary = nullptr;
        if (!ResolveAttribute(context, c)) fPassed = 0;
    } else {
        if (!pObj) pObj = takeLast(c);
        if (!c.empty() && !CheckScopeChain(context, c, pObj)) fPassed = 0;
    }
    if (!t.empty()) {
        JnObj* pT = takeLast(t);
        if (!CheckScopeChain(context, t, pT))
            fPassed = 0;
        else if (!fScopedBy(pT, pObj))
            fail(kMsgParseBadHierarchy);
        // The old object has to be saved before pObj is overwritten; the hierarchy test above
        // needs the old pObj as well.
        pQualified = pObj;
        pObj = pSecondary = pT;
    }
    if (iPendingLibrary && (!pObj || pObj->iGetGrpMdlId() != iPendingLibrary)) fail(kMsgParseBadLibrary, Name(pObj));
    // The most specific object found is the one whose type is tested.
    JnObj* pChecked = pValue ? pValue : pAttribute ? pAttribute : pObj;
    JnObjType* pExpected = pObjType;
    // A function marker lifts the demand for a function. With no type demanded, the object's own
    // type is expected and the test below cannot fail.
    if (pExpected == pk_TYPE_Function && pFunctionMarker) pExpected = nullptr;
    if (!pExpected && pChecked) pExpected = pChecked->pkGetObjType();
    if (pChecked && pExpected != pChecked->pkGetObjType()) fail(kMsgParseBadObjectType, Name(pChecked));
    return fPassed;
}

int RyADParseItem::CheckFunction(RyADEntryContext& context)
{
    // The last saved name must be the function and the names before it its scopes. pFunction is
    // set even when the type is wrong, and the message then names it.
    std::vector<JnObj*> rest = savedChain;
    pFunction = rest.empty() ? nullptr : rest.back();
    if (!rest.empty()) rest.pop_back();
    if (!fIsType(pFunction, pk_TYPE_Function)) {
        const char* pszType = myTABLE ? myTABLE->rkGetStateTable().pszGetTokenTypeName(W::AD_FUNCTIONOBJ) : "";
        fADErrorLog(context.pobjFunction(), nullptr, kMsgParseNotInstructionType, Name(pFunction),
                    pszType ? pszType : "");
        Fail(kMsgParseNotInstructionType);
        return 0;
    }
    return CheckScopeChain(context, rest, pFunction);
}

// Statements that are not assignments share the second branch, which takes states besides the
// types an assignment takes.
int RyADParseItem::CheckOperandType(RyADEntryContext& context, const JnADTabOperation* pStatement)
{
    JnObjType* t = pObj ? pObj->pkGetObjType() : nullptr;
    if (iBlockKind(pStatement) == BLK_ASSIGNMENT) {
        if (fLvalue && t == pk_TYPE_Value) {
            fADErrorLog(context.pobjFunction(), nullptr, kMsgParseAssignToValue);
            Fail(kMsgParseAssignToValue);
            return 0;
        }
        if (t == pk_TYPE_Field || t == pk_TYPE_Value || t == pk_TYPE_Attribute || t == pk_TYPE_Variable) return 1;
    } else {
        if (fLvalue && t == pk_TYPE_State) {
            fADErrorLog(context.pobjFunction(), nullptr, kMsgParseBadConditionLvalue);
            Fail(kMsgParseBadConditionLvalue);
            return 0;
        }
        if (t == pk_TYPE_Field || t == pk_TYPE_Value || t == pk_TYPE_State || t == pk_TYPE_Attribute ||
            t == pk_TYPE_Variable)
            return 1;
    }
    // An object with a scoped chain is accepted whatever its type, but only after the left-hand
    // refusals above.
    if (pObj && pObj->pkGetScopedChain()) return 1;
    fADErrorLog(context.pobjFunction(), nullptr, kMsgParseNotExpectedType, Name(pValue ? pValue : pObj));
    Fail(kMsgParseNotExpectedType);
    return 0;
}

int RyADParseItem::CheckFieldInVariable(RyADEntryContext& context)
{
    // Passes when there is no object or no variable to compare, and when the item names a value.
    if (!pObj || pValue || !pVariable) return 1;
    JnObj* pTarget = pAttribute ? pAttribute : pObj;
    if (fVariableHolds(pVariable, pTarget, pSecondary != nullptr)) return 1;
    fADErrorLog(context.pobjFunction(), nullptr, kMsgFieldNotInVariable, Name(pTarget),
                Name(pVariable->pobjVariable()));
    Fail(kMsgFieldNotInVariable);
    return 0;
}

int RyADParseItem::CheckVariableGroup(RyADEntryContext& context)
{
    if (!pVariable) return 1;
    // Without a written group name the variable's own class is used, so the class test below then
    // holds by itself.
    const int g = strText.IsEmpty() ? pVariable->eGroupClass() : GroupClassOfName(strText.c_str());
    int fFound = 0;
    for (RyVariable* p : context.rValid())
        if (p == pVariable) fFound = 1;
    // A variable missing from the context's list gets a second chance only when another function
    // owns it; its owner's valid variables are then searched.
    if (!fFound && pVariable->GetOwner() != context.pobjFunction()) {
        RyVariableStoreView view(pVariable->GetOwner());
        JnContainer<RyVariable> valid;
        view.pkGetStore()->GetValidVariables(valid);
        for (RyVariable* p : valid)
            if (p == pVariable) fFound = 1;
    }
    if (fFound && g && pVariable->eGroupClass() != g) fFound = 0;
    // When a function was named, the variable must belong to it: to the called function if the
    // variable has one, otherwise to its owner.
    if (fFound && pFunction) {
        JnObj* pOf = pVariable->pobjCalled() ? pVariable->pobjCalled() : pVariable->GetOwner();
        if (pOf != pFunction) fFound = 0;
    }
    if (fFound) return 1;
    fADErrorLog(context.pobjFunction(), nullptr, kMsgParseBadVariableGroup);
    Fail(kMsgParseBadVariableGroup);
    return 0;
}

// ---- highlighting ----

namespace {
// Where the statement's text begins in the line: after the keyword and one blank.
int iTextOffset(RyADEntryLine& line, const JnADTabOperation* pStatement)
{
    // Trailing blanks are dropped so that the separating blank is not counted twice: for the
    // keyword "IF " and the line "IF A", the length is 2, the blank at 2 is passed and the text
    // starts at 3. Without a statement the keyword is empty. The line is not compared with the
    // keyword.
    std::string strKeyword = pStatement ? pStatement->strKeyword.c_str() : "";
    while (!strKeyword.empty() && strKeyword.back() == ' ') strKeyword.pop_back();
    const RyString strLine = line.GetLineText();
    int k = static_cast<int>(strKeyword.size());
    if (k < strLine.GetLength() && strLine.c_str()[k] == ' ') ++k;
    return k;
}
// Shared by both functions below, so invalid items and unknown words are formatted alike.
const int kErrorElement = 6;
} // namespace

// Item spans count from the start of the statement's text, so the keyword's offset is added to
// both ends. Items with a negative start have no place in the line and are passed over.
void HighlightInvalidItems(RyADEntryLine& line, const JnADTabOperation* pStatement, const RyADParsePath& path)
{
    const int k = iTextOffset(line, pStatement);
    for (auto it = path.rItems().rbegin(); it != path.rItems().rend(); ++it)
        if (!(*it)->fValid && (*it)->iSpanStart >= 0)
            line.FormatSpan(k + (*it)->iSpanStart, k + (*it)->iSpanEnd, kErrorElement);
}

void HighlightUnknownWords(RyADEntryLine& line, const JnADTabOperation* pStatement, const RyADWordNode* pRoot)
{
    const int k = iTextOffset(line, pStatement);
    // Descends to the deepest node and then climbs back through the parents. The root only anchors
    // the chain: its word is never read, and a null root or one without children formats nothing.
    const RyADWordNode* pLast = pRoot;
    while (pLast && pLast->pChild()) pLast = pLast->pChild();
    for (const RyADWordNode* p = pLast; p && p != pRoot; p = p->pParent())
        if (!p->pWord()->fActive)
            line.FormatSpan(k + p->pWord()->iStart, k + p->pWord()->iStart + p->pWord()->iLength, kErrorElement);
}
