// The meta-code context: meta variables, meta loops, and the answers to meta statements.
#include "program/gen/base/jnadmetactx.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/genobj/jngenobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntypedobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryentvwcache.h"
#include "repository/utils/jnapplication.h"
#include "repository/view/jnent.h"
#include "repository/view/jnentvw.h"

#include "platform/ryutil/rydefault.h"
#include "tables/ryopids.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <unordered_set>

namespace {
const char* const kSource = "Src\\Gen\\Adgen\\Admetactx";

// Names the meta code compares with, whatever the case.
constexpr const char* kNameAscending = "Ascending";
constexpr const char* kNamePrevious = "Previous";
constexpr const char* kNameCharacter = "Character";

// A missing object, or one without a name, matches nothing, so callers can pass the result of a
// failed property lookup straight in.
int fNamed(JnQryObj* pQ, const char* pszName)
{
    const char* psz = pQ ? pQ->pszGetName() : nullptr;
    return psz && iJnCompareQueryNames(psz, pszName) == 0;
}

JnADOperation* pkOperationOf(JnADBlock* pBlock) { return pBlock ? pBlock->pkGetOperation(1, 0) : nullptr; }

int iOpOf(JnADBlock* pBlock) { return pBlock ? pBlock->iGetOpCode() : 0; }

// The parameters of a statement, each with its class.
std::vector<std::pair<JnADParameter*, int>> Parameters(JnADBlock* pBlock)
{
    // The class is worked out once here, so the loops over parameters elsewhere compare plain
    // numbers. A null block or a block without an operation gives an empty list, which lets
    // callers iterate without a test of their own.
    std::vector<std::pair<JnADParameter*, int>> out;
    if (JnADOperation* pOp = pkOperationOf(pBlock))
        for (JnADParameter* p : pOp->rkGetParameters()) out.emplace_back(p, iMetaTokenClass(p));
    return out;
}

// Three classes name an object, and fields are among them here. pkEvalMetaValue and pkMakeMetaLoop
// test only the two plain object classes, so a field parameter counts for an assignment's target
// or an equality test but not as a value or a loop's object.
int fIsObjectClass(int iClass)
{
    return iClass == AD_META_TOK_OBJECT || iClass == AD_META_TOK_OBJECT2 || iClass == AD_META_TOK_FIELD;
}

// The end selector a class-11 parameter of the statement gives; 0 without one.
int iSelectorOf(JnADBlock* pBlock)
{
    // The first end parameter decides, even when its table value is 0; later ones are not looked
    // at. Callers read 0 as "take the whole object".
    for (const auto& [p, iClass] : Parameters(pBlock))
        if (iClass == AD_META_TOK_END) return iMetaTabValue(p, kOpSubjectType);
    return 0;
}

// Picks one end of a triple. Anything but the source selector means the target, so a caller that
// treats "no selector" differently must test for 0 before calling. An object that is not a triple
// has no ends and gives null.
JnQryObj* pkEndOf(JnQryObj* pQ, int iSelector)
{
    if (!pQ || !pQ->fIsTriple()) return nullptr;
    auto* pT = static_cast<JnQryTrp*>(pQ);
    return iSelector == kOpSubjectTypeSource ? pT->pkGetSource() : pT->pkGetTarget();
}

int fIsAttribute(JnQryObj* pQ) { return pQ && pQ->pkGetType() == pk_TYPE_Attribute; }

// The field behind an attribute: its final attribute is taken first, then the real object at the
// base of that. Loops over attributes hand out fields through this, so the rest of the context can
// compare them with the fields of a variable.
JnObj* pobjFieldOf(JnEntAtr* pAtr)
{
    JnQryObj* pField = pAtr ? pAtr->pkGetFinalAttr() : nullptr;
    return pField ? pField->pobjGetBaseReal() : nullptr;
}

// The current item, provided the loop runs over items of exactly this type. The dynamic cast turns
// a loop of another item type, or a null loop, into null instead of a wrongly typed pointer.
template <class T> T* pkItemOf(JnADMetaLoop* pLoop)
{
    auto* p = dynamic_cast<JnADMetaWhile<T>*>(pLoop);
    return p ? p->pkGetItem() : nullptr;
}
} // namespace

// Reads one table entry of a parameter as its id. 0 stands both for a null parameter and for one
// without an entry in that table, so the callers use it as "not given".
int iMetaTabValue(JnADParameter* pParameter, int iTable)
{
    JnADTabOperation* pOp = pParameter ? pParameter->pkGetTabOperation(iTable) : nullptr;
    return pOp ? pOp->iId : 0;
}

// Classifies a parameter. The number in its description wins; the checks below serve parameters
// whose description is absent or carries 0. They run in a fixed order and the first hit decides,
// so a parameter with both a variable and an object counts as a variable. 0 means that nothing
// fitted, and the callers' class comparisons then pass it over.
int iMetaTokenClass(JnADParameter* p)
{
    if (!p) return 0;
    if (const JnADTabParameter* pDescription = p->pkGetDescription())
        if (pDescription->iNumber) return pDescription->iNumber;
    if (p->fHasVariable()) return AD_META_TOK_VARIABLE;
    if (p->pkGetVerb()) return AD_META_TOK_VERB;
    if (p->pkGetObjectType()) return AD_META_TOK_TYPE;
    if (iMetaTabValue(p, kOpVariableGroup)) return AD_META_TOK_CLASS;
    if (iMetaTabValue(p, kOpSubjectType)) return AD_META_TOK_END;
    if (iMetaTabValue(p, kOpViewMetaDerived) || iMetaTabValue(p, kOpVariableMetaDerived) ||
        iMetaTabValue(p, kOpObjectMetaDerived))
        return AD_META_TOK_SPECIAL;
    if (iMetaTabValue(p, kOpNamePreference)) return AD_META_TOK_NAME_KIND;
    if (p->iGetListKind()) return AD_META_TOK_SYSTEM;
    // Tested last, because a parameter that also carries a verb, a type or a table value must be
    // classed by that instead. Only the object's type separates a field from other objects.
    if (JnObj* pObj = p->pobjGetObject())
        return pObj->pkGetObjType() == pk_TYPE_Field ? AD_META_TOK_FIELD : AD_META_TOK_OBJECT;
    return 0;
}

// A block counts when it is generatable and its code is in the table below. The evaluating methods
// repeat the generatable test themselves, so a switched-off statement behaves there as if it were
// absent.
int fIsMetaBlock(JnADBlock* pBlock) { return pBlock && pBlock->fIsGeneratable() && fIsMetaOp(pBlock->iGetOpCode()); }

namespace {
using Step = JnADMetaStep;
using Write = JnADMetaWrite;
// By id, for the search.
constexpr JnADMetaOperation kMetaOperations[] = {
    {kOpMeta2IfEmpty, Step::kWrite, Write::kFieldTest},
    {kOpMetaForEachField, Step::kLoop, Write::kNone},
    {kOpMetaForEachAttribute, Step::kLoop, Write::kNone},
    {kOpMetaForEachNonViewField, Step::kLoop, Write::kNone},
    {kOpMetaForEachView, Step::kLoop, Write::kNone},
    {kOpMetaForEachDependency, Step::kLoop, Write::kNone},
    {kOpMetaCase, Step::kCase, Write::kNone},
    {kOpMetaIf, Step::kCondition, Write::kNone},
    {kOpMetaForEachFieldComponent, Step::kLoop, Write::kNone},
    {kOpMeta2Call, Step::kWrite, Write::kCall},
    {kOpMetaForEachFieldValue, Step::kLoop, Write::kNone},
    {kOpMeta2SetValue, Step::kWrite, Write::kSetValue},
    {kOpMeta2SetEmpty, Step::kWrite, Write::kSetEmpty},
    {kOpMetaIfEQ, Step::kCondition, Write::kNone},
    {kOpMetaIfInputCapable, Step::kWrite, Write::kStateTest},
    {kOpMeta2IfNotEmpty, Step::kWrite, Write::kFieldTest},
    {kOpMetaForEachEntityRelation, Step::kLoop, Write::kNone},
    {kOpMetaForEachFieldRelation, Step::kLoop, Write::kNone},
    {kOpMetaElse, Step::kElse, Write::kNone},
    {kOpMeta2SetFocus, Step::kWrite, Write::kSetFocus},
    {kOpMeta2SetState, Step::kWrite, Write::kSetState},
    {kOpMeta2IfFocus, Step::kWrite, Write::kIfFocus},
    {kOpMetaForEachVariable, Step::kLoop, Write::kNone},
    {kOpMeta2IfEQ, Step::kWrite, Write::kFieldTest},
    {kOpMeta2IfGT, Step::kWrite, Write::kFieldTest},
    {kOpMeta2IfGE, Step::kWrite, Write::kFieldTest},
    {kOpMeta2IfLT, Step::kWrite, Write::kFieldTest},
    {kOpMeta2IfLE, Step::kWrite, Write::kFieldTest},
    {kOpMeta2IfNE, Step::kWrite, Write::kFieldTest},
    {kOpMeta2IfST, Step::kWrite, Write::kFieldTest},
    {kOpMeta2IfCT, Step::kWrite, Write::kFieldTest},
    {kOpMeta2Else, Step::kElse, Write::kNone},
    {kOpMeta2IfInputCapable, Step::kWrite, Write::kIfInputCapable},
    {kOpMeta3Define, Step::kValue, Write::kNone},
    {kOpMeta3Undefine, Step::kValue, Write::kNone},
    {kOpMeta3Increment, Step::kValue, Write::kNone},
    {kOpMeta3Decrement, Step::kValue, Write::kNone},
    {kOpMeta3SetValue, Step::kValue, Write::kNone},
    {kOpMetaForEachViewKeyAttribute, Step::kLoop, Write::kNone},
    {kOpMetaForEachObject, Step::kLoop, Write::kNone},
    {kOpMeta2NameDefined, Step::kWrite, Write::kSetName},
    {kOpMetaForDefinedValue, Step::kLoop, Write::kNone},
    {kOpMeta3SetValueToCurrent, Step::kValue, Write::kNone},
    {kOpMeta2TextDefined, Step::kWrite, Write::kSetText},
    {kOpMetaForVariable, Step::kLoop, Write::kNone},
    {kOpMetaForEachInheritancePathObject, Step::kLoop, Write::kNone},
    {kOpMetaForEachProperty, Step::kLoop, Write::kNone},
    {kOpMetaForEachPropertyTarget, Step::kLoop, Write::kNone},
    {kOpMeta2CastTo, Step::kWrite, Write::kCast},
    {kOpMeta2CastFrom, Step::kWrite, Write::kCast},
    {kOpMeta2Use, Step::kWrite, Write::kSetOccurrence},
    {kOpMeta2IfValue, Step::kWrite, Write::kIfValue},
    {kOpMeta2SymbolicName, Step::kWrite, Write::kNameOf},
    {kOpMeta2ExternalName, Step::kWrite, Write::kNameOf},
};

// Runs at compile time over neighbouring rows. The comparison is "not less", so equal ids fail as
// well as descending ones.
constexpr bool fSortedById()
{
    for (size_t i = 1; i < std::size(kMetaOperations); ++i)
        if (kMetaOperations[i - 1].iOp >= kMetaOperations[i].iOp) return false;
    return true;
}
// The binary search in pkFindMetaOperation needs this order. A row added in the wrong place stops
// the build here instead of making some operations impossible to find.
static_assert(fSortedById(), "the meta operations stand by id, each once");
} // namespace

std::span<const JnADMetaOperation> MetaOperations() { return kMetaOperations; }

// Binary search for the first row whose id is not below iOp. That row may belong to a larger id,
// or be the end, hence the second test before it is returned. The pointer refers to the constant
// table and stays valid for the life of the program.
const JnADMetaOperation* pkFindMetaOperation(int iOp)
{
    const auto* it = std::lower_bound(std::begin(kMetaOperations), std::end(kMetaOperations), iOp,
                                      [](const JnADMetaOperation& row, int i) { return row.iOp < i; });
    return it != std::end(kMetaOperations) && it->iOp == iOp ? it : nullptr;
}

int fIsMetaOp(int iOp) { return pkFindMetaOperation(iOp) != nullptr; }

// Goes by the step kind in the table, not by the range of the code, because loop operations stand
// scattered among conditions and writes. An unknown code is not a loop.
int fIsMetaLoopOp(int iOp)
{
    const JnADMetaOperation* pRow = pkFindMetaOperation(iOp);
    return pRow && pRow->eStep == JnADMetaStep::kLoop;
}

JnADMetaContext::JnADMetaContext(JnADMetaHost* pGenerator) : m_pGenerator(pGenerator)
{
    // Pairs each group a statement can name with the variable class it selects. The order matters
    // as well: a loop over variables that names no group passes the classes on in this order, so
    // returns (10) come before locals (3) and pages (17) before panels (4).
    m_qualifiers = {{kOpVariableGroupInput, 1},  {kOpVariableGroupOutput, 2}, {kOpVariableGroupReturns, 10},
                    {kOpVariableGroupLocal, 3},  {kOpVariableGroupPage, 17},  {kOpVariableGroupPanel, 4},
                    {kOpVariableGroupReport, 5}, {kOpVariableGroupView, 6}};
}

// Loops go first and from the innermost outwards, since an inner loop keeps a pointer to the loop
// it was opened in. The calls follow, and the views whose stores they read come last.
JnADMetaContext::~JnADMetaContext()
{
    while (!m_loops.empty()) m_loops.pop_back();
    m_calls.FlushData();
    m_views.clear();
}

// Drops the loops, the calls and the store views together, so pointers got from pkMakeMetaCall or
// pkStoreOf must not be used afterwards. Loops may hold variables from those stores, which is why
// they leave before the views. Meta variables are untouched and have their own method.
void JnADMetaContext::ClearLoops()
{
    while (!m_loops.empty()) m_loops.pop_back();
    // The calls read the stores of the views: they go first.
    m_calls.FlushData();
    m_views.clear();
}

// The list and the map describe the same set of variables and have to be emptied together.
void JnADMetaContext::ClearMetaVariables()
{
    m_variables.FlushElems();
    m_values.clear();
}

// The setting is read on the first call and kept in a static, so a later change has no effect
// while the program runs. It defaults to 0, which makes the copied-field qualifier follow virtual
// attributes down to their last base.
int JnADMetaContext::fTraverseAllQualifiers()
{
    static const int s_f = GetDefault("GeneratorOption", "Traverse All Meta Query Qualifiers", 0);
    return s_f;
}

// Gives 0 for a group that is not in the list, the group value 0 included. pkMakeMetaLoop ignores
// such a parameter, while pkMakeMetaCall takes it to mean the variable of the current loop.
int JnADMetaContext::iGetQualifierClass(int iQualifier) const
{
    for (const auto& [iValue, eClass] : m_qualifiers)
        if (iValue == iQualifier) return eClass;
    return 0;
}

// ---- meta variables ----

JnQryObj* JnADMetaContext::pkQuery(JnObj* pObj)
{
    JnQrySto* pStore = pObj ? m_client.GetQueryStore() : nullptr;
    return pStore ? pStore->pkQueryReal(pObj) : nullptr;
}

// A number is represented by the Number object whose name is its decimal text, so 7 is looked up
// as "7". The result is null when the type is not available or the lookup finds nothing.
JnQryObj* JnADMetaContext::pkNumberObject(int iNumber)
{
    const std::string str = std::to_string(iNumber);
    JnObj* p = pk_TYPE_Number ? pk_TYPE_Number->FindObject(str.c_str(), nullptr, nullptr, -1, 0, 0) : nullptr;
    return pkQuery(p);
}

// A counter moves only in iNumber, while pValue keeps the object it was set from. A variable set
// to 5 and incremented twice still has pValue "5" with iNumber 7; this turns it into the object
// "7". Comparing pValue directly would miss the steps.
JnQryObj* JnADMetaContext::pkValueAsObject(const MetaValue& value)
{
    if (value.pValue && value.pValue->pkGetType() == pk_TYPE_Number) return pkNumberObject(value.iNumber);
    return value.pValue;
}

int JnADMetaContext::fIsMetaVariable(JnObj* pVariable) const { return m_values.count(pVariable) != 0; }

// Hands out the stored object as it is, without applying the steps of a counter; a caller that
// wants the current number must take it from piNumber. For a variable that is not defined the
// result is null and piNumber is left unwritten.
JnQryObj* JnADMetaContext::pkGetMetaValue(JnObj* pVariable, int* piNumber)
{
    auto it = m_values.find(pVariable);
    if (it == m_values.end()) return nullptr;
    if (piNumber) *piNumber = it->second.iNumber;
    return it->second.pValue;
}

// Adds to the list without checking for an earlier entry, so a variable that is already defined
// has to go through RemoveVariable first, or the list would hold it twice while the map holds it
// once.
void JnADMetaContext::DefineVariable(JnObj* pVariable, JnQryObj* pValue)
{
    const int fNumber = pValue && pValue->pkGetType() == pk_TYPE_Number;
    // Only a Number object fills the counter, read back from its name: "12" gives 12. Other values
    // get 0, which pkValueAsObject ignores for them.
    const char* psz = fNumber ? pValue->pszGetName() : nullptr;
    m_variables.AddToTail(pVariable);
    m_values[pVariable] = {pValue, psz ? std::atoi(psz) : 0};
}

// The list is searched only if the map really held the variable, so removing an undefined one does
// nothing.
void JnADMetaContext::RemoveVariable(JnObj* pVariable)
{
    if (m_values.erase(pVariable)) m_variables.Remove(pVariable);
}

// Carries out the statements that change meta variables. The target is the first object parameter.
// Define and undefine work whatever the state, but stepping or setting a variable that is not
// defined does nothing; an assignment never creates one.
void JnADMetaContext::ApplyMetaAssignment(JnADBlock* pBlock)
{
    if (!pBlock || !pBlock->fIsGeneratable()) return;
    const int iOp = iOpOf(pBlock);
    // The range covers define, undefine, increment, decrement and set value, which stand next to
    // each other in the table. Setting to the current object has a code further on and needs its
    // own test.
    if ((iOp < kOpMeta3Define || iOp > kOpMeta3SetValue) && iOp != kOpMeta3SetValueToCurrent) return;
    JnObj* pVariable = nullptr;
    for (const auto& [p, iClass] : Parameters(pBlock))
        if (fIsObjectClass(iClass) && p->pobjGetObject()) {
            pVariable = p->pobjGetObject();
            break;
        }
    JnQryObj* pOwn = pkQuery(pVariable);
    if (!pOwn) return;
    // An old value is removed in both cases, so defining a variable again resets it. A newly
    // defined variable has its own object as value until something else is assigned.
    if (iOp == kOpMeta3Define || iOp == kOpMeta3Undefine) {
        RemoveVariable(pVariable);
        if (iOp == kOpMeta3Define) DefineVariable(pVariable, pOwn);
        return;
    }
    auto it = m_values.find(pVariable);
    if (it == m_values.end()) return;
    // Stepping applies only to a variable that holds a Number; with another value the statement is
    // ignored. Only the counter changes, not the stored object.
    if (iOp == kOpMeta3Increment || iOp == kOpMeta3Decrement) {
        if (it->second.pValue && it->second.pValue->pkGetType() == pk_TYPE_Number)
            it->second.iNumber += iOp == 2549 ? 1 : -1;
        return;
    }
    JnQryObj* pNew = nullptr;
    if (iOp == kOpMeta3SetValue) {
        // The evaluation skips the first object parameter itself, because that one is the target
        // and not part of the value.
        pNew = pkEvalMetaValue(pBlock);
    } else {
        // The whole current object is taken unless the statement names an end. With an end
        // selected, a current object that is not a triple gives null and the variable keeps its
        // value.
        pNew = pobjGetLoopObject();
        if (const int iSelector = iSelectorOf(pBlock)) pNew = pkEndOf(pNew, iSelector);
    }
    // The new value is fully worked out before the old one is removed, so it may depend on the
    // variable being set. If nothing was found the old value stays. Assigning a counter that
    // stands at 7 passes the object "7", from whose name DefineVariable reads 7 again.
    if (!pNew) return;
    RemoveVariable(pVariable);
    DefineVariable(pVariable, pNew);
}

// Works through the parameters from left to right and returns the first value found, so several
// alternatives act as an "or". The result serves as a value for assignments, names and calls, and
// as a truth value for conditions, where null means false.
JnQryObj* JnADMetaContext::pkEvalMetaValue(JnADBlock* pBlock)
{
    if (!pBlock || !pBlock->fIsGeneratable()) return nullptr;
    const int fSkipFirst = iOpOf(pBlock) == kOpMeta3SetValue;
    int fSkipped = 0;
    JnVerb* pPending = nullptr;
    JnObj* pFilter = nullptr;
    int iSelector = 0;
    // A verb cannot be followed as soon as it is read, since its filter object and end selector
    // may come after it. It is kept pending and followed here when the next verb, derived value or
    // system value arrives, or at the end. For verb V then object F, V is followed once with F as
    // filter.
    auto fnResolve = [&]() -> JnQryObj* {
        if (!pPending) return nullptr;
        JnQryObj* p = pkFollowLoopVerb(pPending, pFilter, iSelector);
        pPending = nullptr;
        pFilter = nullptr;
        iSelector = 0;
        return p;
    };
    for (const auto& [p, iClass] : Parameters(pBlock)) {
        if (iClass == AD_META_TOK_OBJECT || iClass == AD_META_TOK_OBJECT2) {
            if (fSkipFirst && !fSkipped) {
                fSkipped = 1;
                continue;
            }
            // After a verb an object is the wanted target, not a meta variable to read. Without a
            // pending verb it is looked up as a variable, and one that is not defined is passed
            // over.
            if (pPending) {
                pFilter = p->pobjGetObject();
                continue;
            }
            auto it = m_values.find(p->pobjGetObject());
            if (it == m_values.end()) continue;
            if (JnQryObj* pValue = pkValueAsObject(it->second)) return pValue;
        } else if (iClass == AD_META_TOK_VERB) {
            // The earlier verb is settled before the new one takes its place. If it finds a value,
            // the later parameters are not evaluated at all.
            if (JnQryObj* pResult = fnResolve()) return pResult;
            pPending = p->pkGetVerb();
        } else if (iClass == AD_META_TOK_END) {
            // The selector is remembered even without a pending verb. One given before the first
            // verb applies to that verb; one given between two verbs belongs to the earlier and is
            // cleared when that is followed.
            iSelector = iMetaTabValue(p, kOpSubjectType);
        } else if (iClass == AD_META_TOK_SPECIAL) {
            if (JnQryObj* pResult = fnResolve()) return pResult;
            JnQryObj* pResult = nullptr;
            // At most one of the three tables is used for a parameter, tried in this order. Each
            // evaluator gives null for "not so", after which the search goes on with the next
            // parameter.
            if (const int i = iMetaTabValue(p, kOpViewMetaDerived))
                pResult = pkEvalAttributeQualifier(i);
            else if (const int j = iMetaTabValue(p, kOpObjectMetaDerived))
                pResult = pkEvalLoopObjectState(j);
            else if (const int k = iMetaTabValue(p, kOpVariableMetaDerived))
                pResult = pkEvalFieldMembership(k);
            if (pResult) return pResult;
        } else if (iClass == AD_META_TOK_SYSTEM) {
            if (JnQryObj* pResult = fnResolve()) return pResult;
            if (JnQryObj* pResult = pkEvalSystemValue(p->iGetListKind(), p->lGetListItem())) return pResult;
        }
    }
    // A verb at the end of the statement has nothing after it to trigger it and is followed here.
    return fnResolve();
}

// Follows a verb from the current object, or from one of its ends. Without a filter the first
// target by rank is the answer; with one the answer is the filter object itself, if some triple
// leads to it. That makes the same method serve "what is it" and "is it this".
JnQryObj* JnADMetaContext::pkFollowLoopVerb(JnVerb* pVerb, JnObj* pFilter, int iSelector)
{
    JnQryObj* pObj = pobjGetLoopObject();
    if (iSelector) pObj = pkEndOf(pObj, iSelector);
    if (!pObj || !pVerb) return nullptr;
    // A verb whose source is a field says nothing about an attribute as such, so the search moves
    // to the attribute's scope.
    if (pVerb->pkGetSourceType() == pk_TYPE_Field && fIsAttribute(pObj) && pObj->pkGetScope())
        pObj = pObj->pkGetScope();
    JnContainer<JnQryTrp> triples;
    // The rank order decides which target is first when no filter is given. One triple or none
    // needs no sorting.
    if (pObj->iQueryTriples(triples, pVerb, 0, 0) > 1) SortContainer(triples, iJnSortQryTrpsByRank);
    JnQryObj* pWanted = pFilter ? pkQuery(pFilter) : nullptr;
    for (JnQryTrp* pT : triples) {
        if (!pFilter) return pT->pkGetTarget();
        if (pT->pkGetTarget() == pWanted) return pWanted;
    }
    return nullptr;
}

// Tests a state of the current object and returns the object itself for "yes". Real and inherited
// are exact opposites, so one of them holds for any object. The scope case returns another object,
// namely the scope, and a library object must also be real.
JnQryObj* JnADMetaContext::pkEvalLoopObjectState(int iValue)
{
    JnQryObj* p = pobjGetLoopObject();
    if (!p) return nullptr;
    switch (iValue) {
    case kOpObjectMetaDerivedReal: return p->fIsVirtual() ? nullptr : p;
    case kOpObjectMetaDerivedInherited: return p->fIsVirtual() ? p : nullptr;
    case kOpObjectMetaDerivedScope: return p->pkGetScope();
    case kOpObjectMetaDerivedLibraryObject: return !p->fIsVirtual() && p->fIsFromLibrary() ? p : nullptr;
    default: return nullptr;
    }
}

// Tells how the current field belongs to the loop's variable, answering with the variable's
// object. Codes outside the range, a missing variable or field, and a field the variable does not
// have all give null.
JnQryObj* JnADMetaContext::pkEvalFieldMembership(int iValue)
{
    RyVariable* pVar = pkGetLoopVariable(0);
    JnObj* pItem = pobjGetLoopItem();
    if (!pVar || !pItem || iValue < kOpVariableMetaDerivedVariableField || iValue > kOpVariableMetaDerivedViewField)
        return nullptr;
    // The field and view lists are filled on demand, so this has to come before they are read.
    pVar->Populate();
    if (!pVar->rFields().Has(pItem)) return nullptr;
    JnQryObj* pResult = pkQuery(pVar->pobjVariable());
    if (iValue == kOpVariableMetaDerivedVariableField) return pResult;
    int fInView = 0;
    for (JnObj* pView : pVar->rViews()) {
        JnContainer<JnObj> fields;
        VwHasFld(pView, &fields);
        if (fields.Has(pItem)) fInView = 1;
    }
    // For the view-field code the field must be in one of the variable's views. For the codes
    // before it, past the plain variable-field case handled above, it must be in none of them.
    // Comparing the two truth values covers both.
    return (iValue == kOpVariableMetaDerivedViewField) == (fInView != 0) ? pResult : nullptr;
}

// Checks whether the given surrogate is the current version, language, variant or level of its
// model. There is no natural object to return for "yes", so the Number object 1 stands for it.
JnQryObj* JnADMetaContext::pkEvalSystemValue(int iKind, int iSurrogate)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pMdl) return nullptr;
    // The model the surrogate's high byte names.
    const int id = static_cast<int>((static_cast<uint32_t>(iSurrogate) >> 24) & 0xFF);
    LONG surCurrent = 0;
    switch (iKind) {
    case AD_LIST_VERSION: surCurrent = pMdl->VersionId(id); break;
    case AD_LIST_LANGUAGE: surCurrent = pMdl->surGetLanguageSur(id); break;
    case AD_LIST_VARIANT: surCurrent = pMdl->surGetVarientSur(id); break;
    case AD_LIST_LEVEL: surCurrent = pMdl->surGetLevelSur(id); break;
    default: return nullptr;
    }
    return surCurrent == iSurrogate ? pkNumberObject(1) : nullptr;
}

// Answers a question about the attribute of the innermost loop over relation attributes or key
// attributes. For yes-or-no qualifiers the view's object stands for "yes"; the seek, copied and
// relation qualifiers return the field or triple they found.
JnQryObj* JnADMetaContext::pkEvalAttributeQualifier(int iValue)
{
    JnEntAtr* pAtr = nullptr;
    JnEntVw* pVw = nullptr;
    JnADMetaLoop* pLoop = nullptr;
    for (auto it = m_loops.rbegin(); it != m_loops.rend() && !pLoop; ++it) {
        if (auto* pA = dynamic_cast<JnADMetaWhileRelAtr*>(it->get())) {
            pLoop = pA;
            pAtr = pA->pkGetItem();
            // An attribute loop knows its view only through the relation loop and the view loop it
            // was opened in. If a link in that chain is missing there is no view and no qualifier
            // can be answered. A key loop carries its view itself, with or without a view loop
            // around it.
            JnADMetaWhileVwRel* pRel = pA->pkGetContext();
            pVw = pRel && pRel->pkGetContext() ? pRel->pkGetContext()->pkGetEntityView() : nullptr;
        } else if (auto* pK = dynamic_cast<JnADMetaWhileVwKeyAtr*>(it->get())) {
            pLoop = pK;
            pAtr = pK->pkGetItem();
            pVw = pK->pkGetEntityView();
        }
    }
    if (!pAtr || !pVw) return nullptr;
    JnQryObj* pTrue = pVw->pkGetView();
    JnEntRel* pRel = pAtr->pkGetRelation();
    switch (iValue) {
    case kOpViewMetaDerivedKey: return pVw->fIsKey(pAtr) ? pTrue : nullptr;
    case kOpViewMetaDerivedVirtual: return pAtr->fIsReal() ? nullptr : pTrue;
    case kOpViewMetaDerivedDerived: return pAtr->fIsDerived() || pAtr->fIsAggregate() ? pTrue : nullptr;
    case kOpViewMetaDerivedShared:
        return static_cast<JnADMetaWhile<JnEntAtr>*>(pLoop)->iGetItemFlag() ? pTrue : nullptr;
    // The answer is the field that the attribute seeks through, and only if the loop's variable
    // really has that field; the meta code can then use the result as a field of the variable.
    case kOpViewMetaDerivedSeekField: {
        JnEntAtr* pSeek = pAtr->fIsSeekKey() ? pAtr->pkGetRedirectionSeek() : nullptr;
        RyVariable* pVar = pkGetLoopVariable(0);
        JnObj* pField = pobjFieldOf(pSeek);
        if (!pField || !pVar) return nullptr;
        pVar->Populate();
        return pVar->rFields().Has(pField) ? pkQuery(pField) : nullptr;
    }
    // Several places can fix the order, and the first that says something wins: the collation of
    // the key triple, that of the key relation's triple, then the presence of an indexed triple,
    // and last the seek property of the relation. With nothing stated the key is ascending, so
    // only a different collation or a seek named Previous leads to null.
    case kOpViewMetaDerivedAscending: {
        if (!pVw->fIsKey(pAtr)) return nullptr;
        JnQryTrp* pKey = pVw->pkHasKeyTriple(pAtr);
        JnQryTrp* pKeyRel = pVw->pkHasKeyRelTriple(pAtr);
        JnQryObj* pCollation = pKey ? pKey->QueryProperty(pk_VERB_TrpCollatesSys) : nullptr;
        if (!pCollation && pKeyRel) pCollation = pKeyRel->QueryProperty(pk_VERB_TrpCollatesRelSys);
        if (pCollation) return fNamed(pCollation, kNameAscending) ? pTrue : nullptr;
        if (pVw->pkGetIndexedTriple()) return pTrue;
        JnQryTrp* pRelTrp = pRel ? pRel->pkGetRelationTriple() : nullptr;
        JnQryObj* pSeek = pRelTrp ? pRelTrp->QueryProperty(pk_VERB_TrpSeekSys) : nullptr;
        return fNamed(pSeek, kNamePrevious) ? nullptr : pTrue;
    }
    case kOpViewMetaDerivedCopiedField: {
        // Inside an attribute loop the relation is the loop's, whose attributes may be shared or
        // redirected to attributes of another relation; else the attribute's own.
        JnEntRel* pLoopRel = nullptr;
        auto* pAtrLoop = dynamic_cast<JnADMetaWhileRelAtr*>(pLoop);
        if (pAtrLoop) pLoopRel = pAtrLoop->pkGetContext() ? pAtrLoop->pkGetContext()->pkGetItem() : nullptr;
        JnEntRel* pUse = pLoopRel ? pLoopRel : pRel;
        if (!pUse || (pUse->eGetRelationGroup() != Rel_OwnedBy && pUse->eGetRelationGroup() != Rel_RefersTo))
            return nullptr;
        if (pRel && pRel != pUse) {
            // The relation's attribute at the loop's place must be the real, copied one that
            // shares or redirects to this attribute.
            JnEntAtr* pOwn = nullptr;
            // The cast loop cannot be null here: the relation in use differs from the attribute's
            // own only when it came from the attribute loop. The position counts from 1, so at
            // position 3 the counter runs 2, 1, 0 and stops at the third attribute.
            int iAt = pAtrLoop->iGetPosition();
            for (JnEntAtr* p : pUse->rkAttributes())
                if (--iAt == 0) {
                    pOwn = p;
                    break;
                }
            if (!pOwn || (pOwn->pkGetSharedAttr() != pAtr && pOwn->pkGetRedirectionAttr() != pAtr)) return nullptr;
            if (!pOwn->fIsReal() || !pOwn->pkGetCopied()) return nullptr;
            return pkQuery(pobjFieldOf(pOwn->pkGetCopied()));
        }
        // A real attribute answers with what it was copied from, a virtual one with its base. By
        // default the chain of bases is followed to its end, so for a virtual A based on virtual B
        // based on C the answer is C's field; with the setting on it is B's.
        if (pAtr->fIsReal()) return pAtr->pkGetCopied() ? pkQuery(pobjFieldOf(pAtr->pkGetCopied())) : nullptr;
        JnEntAtr* pBase = pAtr->pkGetVirtualBase();
        if (!fTraverseAllQualifiers())
            while (pBase && pBase->pkGetVirtualBase()) pBase = pBase->pkGetVirtualBase();
        return pBase ? pkQuery(pobjFieldOf(pBase)) : nullptr;
    }
    case kOpViewMetaDerivedRelation: return pRel ? pRel->pkGetRelationTriple() : nullptr;
    default: return nullptr;
    }
}

// Returns the block to go on with, not a truth value: the statement itself when its condition
// holds, otherwise possibly the block right after it. Null means that neither is to be generated,
// or that the block is not a condition.
JnADBlock* JnADMetaContext::pkEvalMetaCondition(JnADBlock* pBlock)
{
    if (!pBlock || !pBlock->fIsGeneratable()) return nullptr;
    const int iOp = iOpOf(pBlock);
    int fTrue = 0;
    if (iOp == kOpMetaWhen || iOp == kOpMetaIf) {
        fTrue = pkEvalMetaValue(pBlock) != nullptr;
    } else if (iOp == kOpMetaIfEQ) {
        // Only the first two objects count, and both must be defined meta variables. The values
        // are compared as objects after the counters are applied, so a variable set to 4 and
        // stepped once equals one set to 5. An unresolved value equals nothing, not even another
        // unresolved one.
        std::vector<JnObj*> names;
        for (const auto& [p, iClass] : Parameters(pBlock))
            if (fIsObjectClass(iClass) && names.size() < 2) names.push_back(p->pobjGetObject());
        if (names.size() == 2) {
            auto a = m_values.find(names[0]);
            auto b = m_values.find(names[1]);
            if (a != m_values.end() && b != m_values.end()) {
                JnQryObj* pA = pkValueAsObject(a->second);
                fTrue = pA && pA == pkValueAsObject(b->second);
            }
        }
    } else {
        return nullptr;
    }
    if (fTrue) return pBlock;
    // A branch of a case has no alternative of its own; pkSelectMetaCaseBranch goes on to the next
    // branch instead.
    if (iOp == kOpMetaWhen) return nullptr;
    // Only the direct next sibling is considered. A block in between, even one that is not
    // generatable, cuts the condition off from its alternative.
    JnADBlock* pNext = pBlock->pkGetNextSibling();
    return pNext && pNext->fIsGeneratable() && iOpOf(pNext) == 2515 ? pNext : nullptr;
}

// Takes the first branch that applies, in the order of the children, so branches after an
// otherwise are never reached. Null means that no branch applies.
JnADBlock* JnADMetaContext::pkSelectMetaCaseBranch(JnADBlock* pBlock)
{
    if (!pBlock || !pBlock->fIsGeneratable() || iOpOf(pBlock) != kOpMetaCase) return nullptr;
    for (JnADBlock* p : pBlock->rkGetChildren()) {
        if (!p->fIsGeneratable()) continue;
        const int iOp = iOpOf(p);
        if (iOp == kOpMetaOtherwise || (iOp == kOpMetaWhen && pkEvalMetaCondition(p))) return p;
    }
    return nullptr;
}

// Decides whether a field test can be written for the current field; the comparison itself belongs
// to the generated program. Tests for empty need just a field, comparisons need a variable that
// has it, and the last two operators also depend on the field's type.
int JnADMetaContext::fTestMetaField(JnADBlock* pBlock)
{
    if (!pBlock || !pBlock->fIsGeneratable()) return 0;
    const int iOp = iOpOf(pBlock);
    const int fKnown =
        iOp == kOpMeta2IfEmpty || iOp == kOpMeta2IfNotEmpty || (iOp >= kOpMeta2IfEQ && iOp <= kOpMeta2IfCT);
    JnObj* pField = pobjGetMetaField();
    if (!fKnown || !pField) return 0;
    if (iOp == kOpMeta2IfEmpty || iOp == kOpMeta2IfNotEmpty) return 1;
    RyVariable* pVar = nullptr;
    // Comparisons need a variable parameter, and the first one counts. The test fails if that
    // variable does not have the current field, since there would be nothing to compare with.
    for (const auto& [p, iClass] : Parameters(pBlock))
        if (iClass == AD_META_TOK_VARIABLE && !pVar) pVar = p->pkGetVar();
    if (!pVar) return 0;
    pVar->Populate();
    if (!pVar->rFields().Has(pField)) return 0;
    // The comparisons up to "not equal" apply to a field of any type. What remains are the two
    // codes after it, which ask for character data.
    if (iOp <= kOpMeta2IfNE) return 1;
    JnObj* pItem = pobjGetLoopItem();
    JnObj* pTyped = pItem;
    // The field itself is being looped over, not one of its components. A field of several atoms
    // has no single type and is refused, a field of one atom is judged by that atom, and without
    // atoms the field speaks for itself. Inside a component loop the item is already the
    // component.
    if (pField == pItem) {
        JnContainer<JnObj> atoms;
        const int n = iGetMetaFieldAtoms(atoms);
        if (n > 1) return 0;
        if (n == 1) pTyped = atoms.PeekHead();
    }
    JnQryObj* pQ = pkQuery(pTyped);
    if (fIsAttribute(pQ) && pQ->pkGetScope()) pQ = pQ->pkGetScope();
    JnQryObj* pType = pQ ? pQ->QueryProperty(pk_VERB_FldTypeSys) : nullptr;
    // A field without a type property passes; only a type known to be something other than
    // Character rules the test out.
    return !pType || fNamed(pType, kNameCharacter);
}

int JnADMetaContext::fIsPanelMetaLoop(JnADBlock* pBlock)
{
    if (!pBlock || !pBlock->fIsGeneratable()) return 0;
    const int iOp = iOpOf(pBlock);
    if (iOp != kOpMeta2SetFocus && iOp != kOpMeta2SetState && iOp != kOpMeta2IfFocus && iOp != kOpMeta2IfInputCapable &&
        iOp != kOpMetaIfInputCapable)
        return 0;
    // Asks for a variable of the generated function itself. Without one, which includes the case
    // where the loop's variable belongs to another function, the statement is accepted; otherwise
    // the variable must be a panel.
    RyVariable* pVar = pkGetLoopVariable(1);
    return !pVar || pVar->eClass() == VC_Panel;
}

// Builds a call to the function the statement evaluates to, with the variables its parameters
// select. The call is kept in m_calls, so the caller must not delete it and may use it only until
// ClearLoops. A value that is not a function gives null and leaves nothing behind.
JnADFunctionCall* JnADMetaContext::pkMakeMetaCall(JnADFunction* pFunction, JnADBlock* pBlock)
{
    if (!pBlock || !pBlock->fIsGeneratable() || iOpOf(pBlock) != kOpMeta2Call) return nullptr;
    JnQryObj* pValue = pkEvalMetaValue(pBlock);
    JnObj* pCalled = pValue && pValue->pkGetType() == pk_TYPE_Function ? pValue->pobjGetReal() : nullptr;
    if (!pCalled) return nullptr;
    RyVariable* pLoopVar = pkGetLoopVariable(1);
    JnContainer<RyVariable> variables;
    for (const auto& [p, iClass] : Parameters(pBlock)) {
        if (iClass == AD_META_TOK_VARIABLE && p->pkGetVar()) {
            variables.AddToTail(p->pkGetVar());
        } else if (iClass == AD_META_TOK_CLASS || iClass == AD_META_TOK_CALL_CLASS) {
            const int eClass = iGetQualifierClass(iMetaTabValue(p, kOpVariableGroup));
            if (!eClass) {
                if (pLoopVar) variables.AddToTail(pLoopVar);
                continue;
            }
            RyVariableStore* pStore = m_pGenerator ? m_pGenerator->pkGetMetaVariableStore() : nullptr;
            RY_ASSERT(pStore, continue);
            JnContainer<RyVariable> valid;
            // A class parameter stands for all valid variables of that class in the generated
            // function's store, in the store's order. Without a store the parameter adds nothing.
            pStore->GetValidVariables(valid);
            for (RyVariable* pVar : valid)
                if (static_cast<int>(pVar->eClass()) == eClass) variables.AddToTail(pVar);
        }
    }
    // A call whose parameters selected no variable works on the variable of the current loop. The
    // field list is filled only if that variable is among those passed, since the fields belong to
    // it.
    if (!variables.iGetLength() && pLoopVar) variables.AddToTail(pLoopVar);
    JnContainer<JnObj> fields;
    if (pLoopVar && variables.Has(pLoopVar)) iGetLoopFields(fields);
    // The view on the called function is stored before the call is made and lives in m_views until
    // the calls have been flushed.
    m_views.push_back(std::make_unique<RyVariableStoreView>(pCalled));
    JnADMemStr* pDiagram = m_pGenerator ? m_pGenerator->pkGetMetaDiagram() : nullptr;
    JnADBlock* pRoot = pDiagram ? pDiagram->pkGetRootBlock() : nullptr;
    auto* pCall =
        new JnADFunctionCall(pRoot, pFunction, static_cast<JnADFunction*>(pCalled), variables, pLoopVar, &fields);
    m_calls.AddToTail(pCall);
    return pCall;
}

// Spells out the name of the statement's value. The text lives in a member, so the pointer is good
// only until the next call; a caller that needs two names must copy the first. Null means that
// there was no value, while an object without a name gives an empty text.
const char* JnADMetaContext::pszGetMetaName(JnADBlock* pBlock)
{
    if (!pBlock || !pBlock->fIsGeneratable() || iOpOf(pBlock) != kOpMeta2NameDefined) return nullptr;
    JnQryObj* pValue = pkEvalMetaValue(pBlock);
    // With an end selected the value has to be a triple; for another kind of object pkEndOf gives
    // null and there is no name.
    if (const int iSelector = iSelectorOf(pBlock)) pValue = pkEndOf(pValue, iSelector);
    if (!pValue) return nullptr;
    // Stays empty unless the statement names a kind of name, in which case the service supplies
    // that name instead of the object's own. If several are given the last one counts.
    std::string strKey;
    for (const auto& [p, iClass] : Parameters(pBlock))
        if (iClass == AD_META_TOK_NAME_KIND)
            if (JnADTabOperation* pOp = p->pkGetTabOperation(kOpNamePreference)) strKey = pOp->strKeyword.c_str();
    // A triple is spelled out, a triple end inside square brackets.
    auto fnName = [&](auto& self, JnQryObj* pQ, int fInner) -> std::string {
        // The lambda gets itself as an argument so that it can recurse into ends that are triples.
        // With ends named A, B and C and verbs v and w, an outer triple whose source is a triple
        // comes out as "[A v B] w C".
        if (!pQ) return "";
        if (pQ->fIsTriple()) {
            auto* pT = static_cast<JnQryTrp*>(pQ);
            JnVerb* pVerb = pT->pkGetVerb();
            std::string str = self(self, pT->pkGetSource(), 1) + " " + (pVerb ? pVerb->GetAliasName() : "") + " " +
                              self(self, pT->pkGetTarget(), 1);
            return fInner ? "[" + str + "]" : str;
        }
        if (!strKey.empty()) {
            JnGenObj gen(pQ, 0, 0);
            // The result is copied into the returned string before the buffer and the helper
            // object go out of scope.
            char sz[256] = "";
            const char* psz = gen.pszGetNameService(sz, strKey.c_str());
            return psz ? psz : "";
        }
        const char* psz = pQ->pszGetName();
        return psz ? psz : "";
    };
    m_strName = fnName(fnName, pValue, 0).c_str();
    return m_strName;
}

// Finds the field for a cast statement. A field given as first parameter is taken as it stands.
// Otherwise the statement's value has to be a field or attribute that the variable in the first
// parameter has; this keeps the cast from naming a field outside that variable.
JnObj* JnADMetaContext::pobjGetMetaTokenField(JnADBlock* pBlock)
{
    if (!pBlock || !pBlock->fIsGeneratable()) return nullptr;
    const int iOp = iOpOf(pBlock);
    if (iOp != kOpMeta2CastTo && iOp != kOpMeta2CastFrom) return nullptr;
    auto parameters = Parameters(pBlock);
    if (parameters.empty()) return nullptr;
    auto [pFirst, iClass] = parameters.front();
    if (iClass == AD_META_TOK_FIELD) return pFirst->pobjGetObject();
    JnQryObj* pValue = pkEvalMetaValue(pBlock);
    RyVariable* pVar = pFirst->pkGetVar();
    JnObj* pReal = pValue ? pValue->pobjGetReal() : nullptr;
    if (!pReal || !pVar || (!pValue->fIsField() && !fIsAttribute(pValue))) return nullptr;
    pVar->Populate();
    return pVar->rFields().Has(pReal) ? pReal : nullptr;
}

// Gives the value for a test of the current field. Without a current field there is nothing to
// test, and a value that is not a value, number, field or attribute object cannot be compared, so
// both give null.
JnObj* JnADMetaContext::pobjGetMetaFieldValue(JnADBlock* pBlock)
{
    if (!pBlock || !pBlock->fIsGeneratable() || iOpOf(pBlock) != kOpMeta2IfValue || !pobjGetMetaField()) return nullptr;
    JnQryObj* pValue = pkEvalMetaValue(pBlock);
    JnObjType* pType = pValue ? pValue->pkGetType() : nullptr;
    const int fKind =
        pType == pk_TYPE_Value || pType == pk_TYPE_Number || pType == pk_TYPE_Field || pType == pk_TYPE_Attribute;
    return fKind ? pValue->pobjGetBaseReal() : nullptr;
}

JnObj* JnADMetaContext::pobjGetMetaValueObject(JnADBlock* pBlock)
{
    if (!pBlock || !pBlock->fIsGeneratable()) return nullptr;
    const int iOp = iOpOf(pBlock);
    // Setting a value follows the same rules as pobjGetMetaFieldValue: a current field must exist
    // and the value must be of one of four kinds.
    if (iOp == kOpMeta2SetValue) {
        if (!pobjGetMetaField()) return nullptr;
        JnQryObj* pValue = pkEvalMetaValue(pBlock);
        JnObjType* pType = pValue ? pValue->pkGetType() : nullptr;
        const int fKind =
            pType == pk_TYPE_Value || pType == pk_TYPE_Number || pType == pk_TYPE_Field || pType == pk_TYPE_Attribute;
        return fKind ? pValue->pobjGetBaseReal() : nullptr;
    }
    if (iOp != kOpMeta2TextDefined) return nullptr;
    JnQryObj* pValue = pkEvalMetaValue(pBlock);
    if (!pValue) return nullptr;
    const int iSelector = iSelectorOf(pBlock);
    // The end selector and the kind of value have to agree: a triple needs one and another object
    // must not have one. An end that is itself a triple is refused below, as only a single object
    // can supply the text.
    if (pValue->fIsTriple() != (iSelector != 0)) return nullptr;
    if (iSelector) pValue = pkEndOf(pValue, iSelector);
    if (!pValue || pValue->fIsTriple()) return nullptr;
    return pValue->pobjGetBaseReal();
}

// ---- loops ----

JnADMetaLoop* JnADMetaContext::pkGetInnermostLoop() const { return m_loops.empty() ? nullptr : m_loops.back().get(); }

// Searches from the innermost loop outwards, so with nested loops of one kind the nearest is
// found.
JnADMetaLoop* JnADMetaContext::pkFindLoop(int iKind) const
{
    for (auto it = m_loops.rbegin(); it != m_loops.rend(); ++it)
        if ((*it)->iGetKind() == iKind) return it->get();
    return nullptr;
}

// Finds the enclosing loop that supplies the statement's data: attributes need a relation loop,
// relations and keys a view loop, fields and views a variable loop. Unrelated loops in between are
// skipped. Null means no such loop or no need for one; fBeginMetaLoop knows which statements
// cannot do without.
JnADMetaLoop* JnADMetaContext::pkContextLoop(JnADBlock* pBlock)
{
    const int iOp = iOpOf(pBlock);
    auto fnInnermost = [&](std::initializer_list<int> kinds) -> JnADMetaLoop* {
        for (auto it = m_loops.rbegin(); it != m_loops.rend(); ++it)
            for (int k : kinds)
                if ((*it)->iGetKind() == k) return it->get();
        return nullptr;
    };
    switch (iOp) {
    case AD_META_FIELDS:
    case AD_META_NON_VIEW_FIELDS:
    case AD_META_VIEWS: return fnInnermost({AD_META_VARIABLES});
    case AD_META_ATTRIBUTES: return fnInnermost({AD_META_RELATIONS});
    case AD_META_DEPENDENCIES:
    case AD_META_ENTITY_RELATIONS:
    case AD_META_FIELD_RELATIONS:
    case AD_META_KEY_ATTRIBUTES: return fnInnermost({AD_META_VIEWS});
    case AD_META_COMPONENTS: {
        // A component loop inside that field loop leaves the statement without context.
        for (auto it = m_loops.rbegin(); it != m_loops.rend(); ++it) {
            const int k = (*it)->iGetKind();
            if (k == AD_META_COMPONENTS) return nullptr;
            if (k == AD_META_FIELDS || k == AD_META_ATTRIBUTES || k == AD_META_NON_VIEW_FIELDS ||
                k == AD_META_KEY_ATTRIBUTES)
                return it->get();
        }
        return nullptr;
    }
    // Values can be listed for a component too, so component loops count here, unlike for the
    // component statement itself.
    case AD_META_FIELD_VALUES:
        return fnInnermost(
            {AD_META_FIELDS, AD_META_ATTRIBUTES, AD_META_NON_VIEW_FIELDS, AD_META_KEY_ATTRIBUTES, AD_META_COMPONENTS});
    default: return nullptr;
    }
}

// Opens the loop of a statement and puts it on the stack. On 1 the caller steps it with
// fNextMetaLoop until that returns 0. On 0 nothing was pushed, and calling fNextMetaLoop would
// step the enclosing loop instead.
int JnADMetaContext::fBeginMetaLoop(JnADBlock* pBlock)
{
    if (!pBlock || !pBlock->fIsGeneratable()) return 0;
    const int iOp = iOpOf(pBlock);
    JnADMetaLoop* pContext = pkContextLoop(pBlock);
    switch (iOp) {
    case AD_META_ATTRIBUTES:
    case AD_META_DEPENDENCIES:
    case AD_META_COMPONENTS:
    case AD_META_FIELD_VALUES:
    case AD_META_ENTITY_RELATIONS:
    case AD_META_FIELD_RELATIONS:
        if (!pContext) return 0;
        break;
    // These can run without an enclosing loop, because they may name their variable, view or
    // object as a parameter or start from the generated function. Whether enough was given is
    // settled in pkMakeMetaLoop.
    case AD_META_FIELDS:
    case AD_META_NON_VIEW_FIELDS:
    case AD_META_VIEWS:
    case AD_META_VARIABLES:
    case AD_META_KEY_ATTRIBUTES:
    case AD_META_OBJECTS:
    case AD_META_DEFINED_VALUE:
    case AD_META_FOR_VARIABLE:
    case AD_META_INHERITANCE:
    case AD_META_PROPERTIES:
    case AD_META_PROPERTY_TARGETS: break;
    default: return 0;
    }
    JnADMetaLoop* pLoop = pkMakeMetaLoop(pBlock, pContext);
    if (!pLoop) return 0;
    m_loops.emplace_back(pLoop);
    return 1;
}

// Steps the innermost loop. When it has no further item it is taken off the stack in the same
// call, so the enclosing loop is current again and the caller has nothing to close. Inner loops
// must therefore be run to their end before an outer one is stepped.
int JnADMetaContext::fNextMetaLoop()
{
    if (m_loops.empty()) return 0;
    if (m_loops.back()->fNext()) return 1;
    m_loops.pop_back();
    return 0;
}

// Opens a view on another function's variables. The view stays in m_views, as loops keep pointers
// to variables of its store, and goes only with ClearLoops. The lookup comes before any use of the
// variables.
RyVariableStore* JnADMetaContext::pkStoreOf(JnObj* pFunction)
{
    if (!pFunction) return nullptr;
    m_views.push_back(std::make_unique<RyVariableStoreView>(pFunction));
    RyVariableStore* pStore = m_views.back()->pkGetStore();
    if (pStore) pStore->LookUp(0);
    return pStore;
}

// Builds the loop for a statement; the caller takes ownership. Null means that the parameters or
// the surroundings do not fit, in which case the loop is not run at all.
JnADMetaLoop* JnADMetaContext::pkMakeMetaLoop(JnADBlock* pBlock, JnADMetaLoop* pContext)
{
    const int iOp = iOpOf(pBlock);
    RyVariable* pVar = nullptr;
    std::vector<JnObj*> objects;
    JnVerb* pVerb = nullptr;
    std::vector<int> classes;
    JnObjType* pType = nullptr;
    for (const auto& [p, iClass] : Parameters(pBlock)) {
        // For variable, verb and type the first parameter counts, while objects and classes are
        // collected in order. Several cases below tell the first object from the last.
        if (iClass == AD_META_TOK_VARIABLE && !pVar) pVar = p->pkGetVar();
        if ((iClass == AD_META_TOK_OBJECT || iClass == AD_META_TOK_OBJECT2) && p->pobjGetObject())
            objects.push_back(p->pobjGetObject());
        if (iClass == AD_META_TOK_VERB && !pVerb) pVerb = p->pkGetVerb();
        if (iClass == AD_META_TOK_CLASS)
            if (const int e = iGetQualifierClass(iMetaTabValue(p, kOpVariableGroup))) classes.push_back(e);
        if (iClass == AD_META_TOK_TYPE && !pType) pType = p->pkGetObjectType();
    }
    switch (iOp) {
    case AD_META_FIELDS:
    case AD_META_NON_VIEW_FIELDS:
    case AD_META_VIEWS: {
        // A variable named in the statement wins over that of the enclosing loop.
        if (!pVar) pVar = pkGetLoopVariable(0);
        if (!pVar) return nullptr;
        if (iOp == AD_META_FIELDS) return new JnADMetaWhileVarAllFld(pVar);
        if (iOp == AD_META_NON_VIEW_FIELDS) return new JnADMetaWhileVarNonVwFld(pVar, m_client);
        JnObj* pView = objects.empty() ? nullptr : objects.front();
        pVar->Populate();
        // A loop limited to one view is made only if the variable has that view.
        if (pView && !pVar->rViews().Has(pView)) return nullptr;
        return new JnADMetaWhileVarVw(pVar, pView, m_client);
    }
    case AD_META_ATTRIBUTES: {
        auto* pRel = dynamic_cast<JnADMetaWhileVwRel*>(pContext);
        RyVariable* pViewVar = pRel && pRel->pkGetContext() ? pRel->pkGetContext()->pkGetVariable() : nullptr;
        return pRel ? new JnADMetaWhileRelAtr(pRel, pViewVar) : nullptr;
    }
    case AD_META_DEPENDENCIES: {
        auto* pVw = dynamic_cast<JnADMetaWhileVarVw*>(pContext);
        return pVw ? new JnADMetaWhileVwDepRel(pVw) : nullptr;
    }
    case AD_META_ENTITY_RELATIONS:
    case AD_META_FIELD_RELATIONS: {
        auto* pVw = dynamic_cast<JnADMetaWhileVarVw*>(pContext);
        return pVw ? new JnADMetaWhileVwRel(iOp, pVw) : nullptr;
    }
    case AD_META_COMPONENTS: {
        JnContainer<JnObj> atoms;
        iGetMetaFieldAtoms(atoms);
        // The field can be among its own atoms, and a loop over components must not return to the
        // field it came from. A field with nothing else left has no components and gets no loop.
        atoms.Remove(pobjGetMetaField());
        if (!atoms.iGetLength()) return nullptr;
        return new JnADMetaWhileCmpFld(atoms, pContext);
    }
    case AD_META_VARIABLES: {
        RyVariableStore* pStore = nullptr;
        if (!objects.empty()) {
            // The last object must be a meta variable that holds a function; its variables are
            // then looped over. If it holds something else there is no loop, and the generated
            // function's variables are not used instead.
            JnQryObj* pValue = pkGetMetaValue(objects.back());
            JnObj* pFunction = pValue && pValue->pkGetType() == pk_TYPE_Function ? pValue->pobjGetReal() : nullptr;
            if (!pFunction) return nullptr;
            pStore = pkStoreOf(pFunction);
        } else {
            pStore = m_pGenerator ? m_pGenerator->pkGetMetaVariableStore() : nullptr;
        }
        if (classes.empty())
            for (const auto& q : m_qualifiers) classes.push_back(q.second);
        return new JnADMetaWhileGrpVar(pStore, classes);
    }
    case AD_META_KEY_ATTRIBUTES: {
        auto* pVw = dynamic_cast<JnADMetaWhileVarVw*>(pContext);
        JnObj* pNamed = objects.empty() ? nullptr : objects.front();
        // A named view other than the current one gets its own entity view and no context. Such a
        // loop can answer questions about keys, but pkVariableOfLoop finds no variable for it.
        if (pNamed && (!pVw || pVw->pkGetItem() != pNamed))
            return new JnADMetaWhileVwKeyAtr(RyEntVwCache::GetJnEntVw(pNamed, 1, 0), nullptr);
        if (pVw) return new JnADMetaWhileVwKeyAtr(pVw->pkGetEntityView(), pVw);
        return nullptr;
    }
    case AD_META_OBJECTS: {
        JnQrySto* pStore = pType ? m_client.GetQueryStore() : nullptr;
        if (!pStore) return nullptr;
        // Each object of the type with its heirs, each once; by name within a type, entities
        // before fields before the rest.
        JnContainer<JnQryObj> roots;
        pStore->iQueryObjects(roots, pType, nullptr, nullptr, 0, 1);
        std::vector<JnQryObj*> all;
        std::unordered_set<JnQryObj*> seen;
        // An heir can be reached from several roots and can be a root itself. The set keeps the
        // first occurrence only.
        for (JnQryObj* pQ : roots) {
            if (seen.insert(pQ).second) all.push_back(pQ);
            JnContainer<JnQryObj> heirs;
            pQ->iQueryHeirs(heirs, true, nullptr);
            for (JnQryObj* pH : heirs)
                if (seen.insert(pH).second) all.push_back(pH);
        }
        struct Keyed {
            int iRank;
            std::string strName;
            JnQryObj* pObj;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(all.size());
        for (JnQryObj* p : all) {
            char sz[JnQryObj::kNameBufLen];
            std::string str = p->pszGetCompName(sz, 0, 0, 0);
            // The name is put in upper case so that the order ignores case. Going through unsigned
            // char is needed because toupper is not defined for negative values.
            std::transform(str.begin(), str.end(), str.begin(), [](unsigned char c) { return std::toupper(c); });
            const int iRank = p->pkGetType() == pk_TYPE_Entity ? 0 : p->pkGetType() == pk_TYPE_Field ? 1 : 2;
            keyed.push_back({iRank, std::move(str), p});
        }
        // Rank first, then name: entities "Z" and "a" and field "b" come out as a, Z, b. Objects
        // with equal rank and name keep the order in which they were found.
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            return a.iRank != b.iRank ? a.iRank < b.iRank : a.strName < b.strName;
        });
        JnContainer<JnQryObj> sorted;
        for (const Keyed& k : keyed) sorted.AddToTail(k.pObj);
        return new JnADMetaWhileObj(sorted);
    }
    case AD_META_DEFINED_VALUE: {
        if (objects.empty()) return nullptr;
        JnQryObj* pValue = pkEvalMetaValue(pBlock);
        // The selector applies only to a triple; another value is kept whole, whereas
        // pszGetMetaName would give up in that case.
        if (const int iSelector = iSelectorOf(pBlock))
            if (pValue && pValue->fIsTriple()) pValue = pkEndOf(pValue, iSelector);
        return new JnADMetaWhileMetaVal(pValue);
    }
    case AD_META_FOR_VARIABLE: {
        if (pVar) return new JnADMetaForVar(pVar);
        if (objects.empty() || classes.empty()) return nullptr;
        // Without a variable parameter, the first object must be a meta variable holding a
        // variable and the last one holding a function. With a single object both lookups hit the
        // same value, which cannot be of both types, so there is no loop.
        JnQryObj* pVarValue = pkGetMetaValue(objects.front());
        JnQryObj* pFncValue = pkGetMetaValue(objects.back());
        if (!pVarValue || pVarValue->pkGetType() != pk_TYPE_Variable || !pFncValue ||
            pFncValue->pkGetType() != pk_TYPE_Function)
            return nullptr;
        RyVariableStore* pStore = pkStoreOf(pFncValue->pobjGetReal());
        if (!pStore) return nullptr;
        JnContainer<RyVariable> valid;
        pStore->GetValidVariables(valid);
        // Within the function's store the variable is identified by its class and its object
        // together, and only the first class named is used.
        for (RyVariable* p : valid)
            if (static_cast<int>(p->eClass()) == classes.front() && p->pobjVariable() == pVarValue->pobjGetReal())
                return new JnADMetaForVar(p);
        return nullptr;
    }
    case AD_META_INHERITANCE:
    case AD_META_PROPERTIES:
    case AD_META_PROPERTY_TARGETS:
    case AD_META_FIELD_VALUES: {
        JnQryObj* pObj = nullptr;
        // Values are listed for the current field or component, with a fixed verb that replaces
        // any given in the statement. The other three start from the current object of whatever
        // loop is innermost.
        if (iOp == AD_META_FIELD_VALUES) {
            pObj = pkQuery(pobjGetLoopItem());
            pVerb = pk_VERB_FldValueVal;
        } else {
            pObj = pobjGetLoopObject();
        }
        if (!pObj) return nullptr;
        if (iOp == AD_META_INHERITANCE) {
            JnContainer<JnQryObj> path;
            // The path includes the object itself, so fewer than two entries means that it
            // inherits from nothing. The object is then removed, leaving only those it inherits
            // from.
            if (pObj->iQueryInheritenceObjects(path) < 2) return nullptr;
            path.Remove(pObj);
            return new JnADMetaWhileInhObj(path);
        }
        // As in pkFollowLoopVerb, the properties of a field verb are sought at the attribute's
        // scope.
        if (fIsAttribute(pObj) && (!pVerb || pVerb->pkGetSourceType() == pk_TYPE_Field) && pObj->pkGetScope())
            pObj = pObj->pkGetScope();
        if (!pVerb) return nullptr;
        JnContainer<JnQryTrp> triples;
        pObj->iQueryTriples(triples, pVerb, 0, 0);
        SortContainer(triples, iJnSortQryTrpsByRank);
        // This loop hands out the triples, so the meta code can ask for either end. The other two
        // get just the targets, in the same rank order.
        if (iOp == AD_META_PROPERTIES) return new JnADMetaWhileObjPrp(triples);
        JnContainer<JnQryObj> targets;
        for (JnQryTrp* pT : triples) targets.AddToTail(pT->pkGetTarget());
        if (iOp == AD_META_FIELD_VALUES) return new JnADMetaWhileFldVal(targets, pContext);
        return new JnADMetaWhilePrpTgt(targets);
    }
    default: return nullptr;
    }
}

// ---- the current loop state ----

JnQryObj* JnADMetaContext::pobjGetLoopObject()
{
    JnADMetaLoop* pLoop = pkGetInnermostLoop();
    if (!pLoop) {
        JnObj* pFunction = m_pGenerator ? m_pGenerator->pobjGetMetaFunction() : nullptr;
        return pkQuery(pFunction);
    }
    switch (pLoop->iGetKind()) {
    case AD_META_FIELDS:
    case AD_META_NON_VIEW_FIELDS:
    case AD_META_VIEWS:
    case AD_META_COMPONENTS: return pkQuery(pkItemOf<JnObj>(pLoop));
    case AD_META_ATTRIBUTES:
    case AD_META_KEY_ATTRIBUTES: return pkQuery(pobjFieldOf(pkItemOf<JnEntAtr>(pLoop)));
    case AD_META_DEPENDENCIES:
    case AD_META_PROPERTIES: return pkItemOf<JnQryTrp>(pLoop);
    case AD_META_FIELD_VALUES:
    case AD_META_OBJECTS:
    case AD_META_DEFINED_VALUE:
    case AD_META_INHERITANCE:
    case AD_META_PROPERTY_TARGETS: return pkItemOf<JnQryObj>(pLoop);
    case AD_META_RELATIONS: {
        JnEntRel* pRel = pkItemOf<JnEntRel>(pLoop);
        return pRel ? pRel->pkGetRelationTriple() : nullptr;
    }
    case AD_META_VARIABLES:
    case AD_META_FOR_VARIABLE: {
        RyVariable* pVar = pkItemOf<RyVariable>(pLoop);
        return pVar ? pkQuery(pVar->pobjVariable()) : nullptr;
    }
    default: return nullptr;
    }
}

// Finds the variable a loop works on. Loops over views or fields know it themselves; attributes,
// dependencies and relations get it from the nearest view loop; components and values ask the loop
// they were opened in, which may ask further. Object loops end in the default and have none.
RyVariable* JnADMetaContext::pkVariableOfLoop(JnADMetaLoop* pLoop)
{
    if (!pLoop) return nullptr;
    auto fnViewLoopVar = [&](JnADMetaWhileVarVw* pVw) { return pVw ? pVw->pkGetVariable() : nullptr; };
    switch (pLoop->iGetKind()) {
    case AD_META_FIELDS:
    case AD_META_NON_VIEW_FIELDS:
    case AD_META_VIEWS: return dynamic_cast<JnADMetaVarLoop*>(pLoop)->pkGetVariable();
    case AD_META_ATTRIBUTES:
    case AD_META_DEPENDENCIES:
    case AD_META_RELATIONS: return fnViewLoopVar(static_cast<JnADMetaWhileVarVw*>(pkFindLoop(AD_META_VIEWS)));
    case AD_META_VARIABLES:
    case AD_META_FOR_VARIABLE: return pkItemOf<RyVariable>(pLoop);
    case AD_META_KEY_ATTRIBUTES: return fnViewLoopVar(static_cast<JnADMetaWhileVwKeyAtr*>(pLoop)->pkGetContext());
    case AD_META_COMPONENTS: return pkVariableOfLoop(static_cast<JnADMetaWhileCmpFld*>(pLoop)->pkGetContext());
    case AD_META_FIELD_VALUES: return pkVariableOfLoop(static_cast<JnADMetaWhileFldVal*>(pLoop)->pkGetContext());
    default: return nullptr;
    }
}

// The variable of the nearest loop that is not an object loop. With fOwnOnly set, a variable of a
// function other than the generated one is not returned, which callers use when the variable is to
// appear in the generated code itself.
RyVariable* JnADMetaContext::pkGetLoopVariable(int fOwnOnly)
{
    JnADMetaLoop* pLoop = nullptr;
    for (auto it = m_loops.rbegin(); it != m_loops.rend(); ++it)
        if (!fIsMetaObjectLoop((*it)->iGetKind())) {
            pLoop = it->get();
            break;
        }
    RyVariable* pVar = pkVariableOfLoop(pLoop);
    JnObj* pFunction = m_pGenerator ? m_pGenerator->pobjGetMetaFunction() : nullptr;
    // The loop pointer needs no test, since a variable can only have come from a loop.
    if (pVar && pLoop->iGetKind() == AD_META_FIELDS && pVar->pobjSubject() != pFunction) {
        // A variable of another function stands for the generated function's one of its name.
        RyVariableStore* pStore = m_pGenerator ? m_pGenerator->pkGetMetaVariableStore() : nullptr;
        char szFunction[JnQryObj::kNameBufLen] = "";
        JnObj* pSubject = pVar->pobjSubject();
        if (pSubject) pSubject->pszName(szFunction, 0, nullptr);
        const std::string strQualified = std::string(szFunction) + "/" + pVar->pszName();
        // The name qualified by its function, such as "F/V", is tried first, and the plain "V"
        // only when that finds nothing. If neither exists the foreign variable remains, and only
        // fOwnOnly then rules it out.
        RyVariable* pOwn = pStore ? pStore->pkFindVariableByName(strQualified.c_str()) : nullptr;
        if (!pOwn && pStore) pOwn = pStore->pkFindVariableByName(pVar->pszName());
        if (pOwn) pVar = pOwn;
    }
    if (fOwnOnly && pVar && pVar->pobjSubject() != pFunction) return nullptr;
    return pVar;
}

// The field being processed at the finest level, components included. Loops of other kinds are
// passed over, so a loop over objects or values inside a field loop does not hide the field.
JnObj* JnADMetaContext::pobjGetLoopItem()
{
    for (auto it = m_loops.rbegin(); it != m_loops.rend(); ++it) {
        const int k = (*it)->iGetKind();
        if (k == AD_META_FIELDS || k == AD_META_NON_VIEW_FIELDS || k == AD_META_COMPONENTS)
            return pkItemOf<JnObj>(it->get());
        if (k == AD_META_ATTRIBUTES || k == AD_META_KEY_ATTRIBUTES) return pobjFieldOf(pkItemOf<JnEntAtr>(it->get()));
    }
    return nullptr;
}

// Like pobjGetLoopItem but without component loops. Inside a loop over the components of F that
// stands at A, the item is A and the meta field is still F.
JnObj* JnADMetaContext::pobjGetMetaField()
{
    for (auto it = m_loops.rbegin(); it != m_loops.rend(); ++it) {
        const int k = (*it)->iGetKind();
        if (k == AD_META_FIELDS || k == AD_META_NON_VIEW_FIELDS) return pkItemOf<JnObj>(it->get());
        if (k == AD_META_ATTRIBUTES || k == AD_META_KEY_ATTRIBUTES) return pobjFieldOf(pkItemOf<JnEntAtr>(it->get()));
    }
    return nullptr;
}

// The three results are written whatever the outcome, so a caller may use them after a 0. The
// return value says only whether the generated function's variable has the field.
int JnADMetaContext::fGetLoopVarField(RyVariable** ppVariable, JnObj** ppField, JnObj** ppItem)
{
    RyVariable* pVar = pkGetLoopVariable(1);
    JnObj* pField = pobjGetMetaField();
    JnObj* pItem = pobjGetLoopItem();
    if (ppVariable) *ppVariable = pVar;
    if (ppField) *ppField = pField;
    if (ppItem) *ppItem = pItem;
    if (!pVar || !pField) return 0;
    pVar->Populate();
    return pVar->rFields().Has(pField);
}

// A temporary attribute is put around the field to reach the atom query. The atoms are added to
// the caller's container and their number is returned, or 0 without a current field.
int JnADMetaContext::iGetMetaFieldAtoms(JnContainer<JnObj>& atoms)
{
    JnQryObj* pField = pkQuery(pobjGetMetaField());
    if (!pField) return 0;
    JnEntAtr atr(pField);
    return atr.iGetRealAtomObjects(atoms);
}

int JnADMetaContext::iGetLoopItemFlag()
{
    // The flag belongs to the loop template, so each item type has to be tried in turn. Without a
    // loop the casts all give null and the result is 0.
    JnADMetaLoop* pLoop = pkGetInnermostLoop();
    if (auto* p = dynamic_cast<JnADMetaWhile<JnEntAtr>*>(pLoop)) return p->iGetItemFlag();
    if (auto* p = dynamic_cast<JnADMetaWhile<JnObj>*>(pLoop)) return p->iGetItemFlag();
    if (auto* p = dynamic_cast<JnADMetaWhile<JnQryObj>*>(pLoop)) return p->iGetItemFlag();
    if (auto* p = dynamic_cast<JnADMetaWhile<JnQryTrp>*>(pLoop)) return p->iGetItemFlag();
    if (auto* p = dynamic_cast<JnADMetaWhile<JnEntRel>*>(pLoop)) return p->iGetItemFlag();
    if (auto* p = dynamic_cast<JnADMetaWhile<RyVariable>*>(pLoop)) return p->iGetItemFlag();
    return 0;
}

// Lists the fields of the loop's variable in the order the meta code suggests: those of the
// nearest suitable loop first, then the rest. The loop affects only the order, since fields that
// the variable does not have are dropped.
int JnADMetaContext::iGetLoopFields(JnContainer<JnObj>& out)
{
    RyVariable* pVar = pkGetLoopVariable(0);
    if (!pVar) return 0;
    pVar->Populate();
    std::vector<JnObj*> first;
    std::unordered_set<JnObj*> taken;
    auto fnTake = [&](JnObj* p) {
        if (p && taken.insert(p).second) first.push_back(p);
    };
    for (auto it = m_loops.rbegin(); it != m_loops.rend(); ++it) {
        JnADMetaLoop* pLoop = it->get();
        // A loop that has not been stepped yet has no current item and must not influence the
        // order.
        if (!pLoop->iGetPosition()) continue;
        const int k = pLoop->iGetKind();
        if (k == AD_META_FIELDS || k == AD_META_NON_VIEW_FIELDS) {
            auto* pW = static_cast<JnADMetaWhile<JnObj>*>(pLoop);
            // The current field comes first. For a plain field loop that is enough, because the
            // others follow from the variable's own list below; for non-view fields and attributes
            // the loop's remaining items are added to keep them ahead of that list.
            fnTake(pW->pkGetItem());
            if (k == AD_META_NON_VIEW_FIELDS)
                for (int i = 0; i < pW->iGetCount(); ++i) fnTake(pW->pkGetItemAt(i));
        } else if (k == AD_META_ATTRIBUTES || k == AD_META_KEY_ATTRIBUTES) {
            auto* pW = static_cast<JnADMetaWhile<JnEntAtr>*>(pLoop);
            fnTake(pobjFieldOf(pW->pkGetItem()));
            for (int i = 0; i < pW->iGetCount(); ++i) fnTake(pobjFieldOf(pW->pkGetItemAt(i)));
        } else if (k == AD_META_VIEWS || k == AD_META_DEPENDENCIES || k == AD_META_RELATIONS) {
            // Dependency and relation loops hold no field list themselves, so the nearest view
            // loop supplies it.
            auto* pVw = static_cast<JnADMetaWhileVarVw*>(pkFindLoop(AD_META_VIEWS));
            JnEntVw* pEntVw = pVw ? pVw->pkGetEntityView() : nullptr;
            if (k == AD_META_RELATIONS && pEntVw)
                if (JnEntRel* pRel = pkItemOf<JnEntRel>(pLoop))
                    for (JnEntAtr* pAtr : pRel->rkAttributes()) {
                        int iFlag = 0;
                        (void)iFlag;
                        // A shared or redirected attribute is represented by the one it leads to,
                        // and is taken only if the view contains that one. For a relation loop
                        // these fields go ahead of the other fields of the view.
                        JnEntAtr* pItem = pAtr->pkGetSharedAttr()        ? pAtr->pkGetSharedAttr()
                                          : pAtr->pkGetRedirectionAttr() ? pAtr->pkGetRedirectionAttr()
                                                                         : pAtr;
                        if (pEntVw->fIsAtr(pItem)) fnTake(pobjFieldOf(pItem));
                    }
            if (pEntVw) {
                JnContainer<JnObj> fields;
                pEntVw->fGetFields(&fields, pVar->eClass());
                for (JnObj* p : fields) fnTake(p);
            }
        } else {
            // Loops over components, values or objects say nothing about the order, and the search
            // goes on outwards. The first loop that does ends it at the break below.
            continue;
        }
        break;
    }
    // The loop's fields that are the variable's, then the variable's other fields; each
    // followed by the fields of the list that display, store or print it.
    std::vector<JnObj*> order;
    std::unordered_set<JnObj*> inOrder;
    for (JnObj* p : first)
        if (pVar->rFields().Has(p) && inOrder.insert(p).second) order.push_back(p);
    for (JnObj* p : pVar->rFields())
        if (inOrder.insert(p).second) order.push_back(p);
    // Two sets are needed: inOrder tells which fields belong to the list at all, placed which are
    // already written out. A field pulled forward as a counterpart is skipped when its own turn
    // comes.
    std::unordered_set<JnObj*> placed;
    for (JnObj* p : order) {
        if (!placed.insert(p).second) continue;
        out.AddToTail(p);
        JnQryObj* pQ = pkQuery(p);
        if (!pQ) continue;
        // An attribute's counterpart is the attribute of its qualifier under its field's target.
        const int fAttribute = p->pkGetObjType() == pk_TYPE_Attribute;
        JnQryObj* pFrom = fAttribute ? pkQuery(p->pobjGetScope()) : pQ;
        for (JnVerb* pVerb : {pk_VERB_FldDisplayedFld, pk_VERB_FldStoredFld, pk_VERB_FldPrintedFld}) {
            JnQryObj* pTarget = pFrom ? pFrom->QueryProperty(pVerb) : nullptr;
            JnObj* pObj = pTarget ? pTarget->pobjGetReal() : nullptr;
            // The counterpart is looked up by the attribute's own name under the target found for
            // its scope.
            if (pObj && fAttribute) pObj = pk_TYPE_Attribute->FindObjectByObName(p->pszGetName(), pObj, nullptr, -1, 0);
            // Counterparts outside the variable are left out. For fields A, B, C where A is
            // displayed through C, the result is A, C, B.
            if (pObj && inOrder.count(pObj) && placed.insert(pObj).second) out.AddToTail(pObj);
        }
    }
    // The container is not emptied at the start, so the count includes whatever the caller had put
    // in it.
    return out.iGetLength();
}
