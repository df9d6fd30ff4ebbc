// Validation of the statements that are no expressions: calls, method calls, object
// instructions, other instructions and the names of new subroutines and edit points; and
// the resolution of the variables that hold fields named without one.
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/parse/adgenfield.h"
#include "actiondiagram/parse/ryadparse.h"
#include "actiondiagram/parse/ryadprogress.h"
#include "actiondiagram/project/adreport.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"

#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/adcheck.h"
#include "resources/ids/adparse.h"
#include "resources/ids/ui/actiondiagram.h"

#include <algorithm>
#include <string>

namespace W = RyADWordTypes;

namespace {
// A null object gives the empty string, so a message that names an object can also be logged for
// an item that resolved to nothing.
const char* Name(JnObj* p) { return p ? p->pszName(nullptr, 0, nullptr) : ""; }
// A null on either side counts as no match, so callers can test an unresolved pObj directly.
int fIsType(const JnObj* p, JnObjType* pType) { return p && pType && p->pkGetObjType() == pType; }
int fIsInterfaceScope(JnObj* p) { return fIsType(p, pk_TYPE_Interface) || fIsType(p, pk_TYPE_Component); }

// Logs the message and fails the item (and so its path) with the weight.
template <class... Args>
void Fail(RyADEntryContext& context, RyADParsePath& path, RyADParseItem& item, int iWeight, int iId, Args... args)
{
    // An id of 0 logs nothing. The item still takes the weight and the path still turns invalid,
    // which the callers use for failures that need no message of their own.
    if (iId) fADErrorLog(context.pobjFunction(), nullptr, iId, args...);
    item.Fail(iId, iWeight);
    path.fValid = 0;
}

// Lists the message on the item without failing it.
void ListOn(RyADParseItem& item, int iId)
{
    // The list holds pairs of message id and count. A repeated id raises the count of its pair, so
    // each id added here has one entry.
    for (auto& m : item.messages)
        if (m.first == iId) {
            ++m.second;
            return;
        }
    item.messages.emplace_back(iId, 1);
}

// Sets the text once and pumps once per path; 0 when cancelled.
class Pumps {
public:
    Pumps(RyADEntryContext& context, RyADParseProgress* pProgress, int iText) : m_context(context), m_p(pProgress)
    {
        if (m_p) m_p->SetText(RyResText(iText));
    }
    // Called at the top of each path loop with the index and the number of paths. The percentage
    // is that of the paths already done: at k = 3 of n = 8 it is 300 / 8 = 37.
    int fNext(size_t k, size_t n)
    {
        // The flag is tested before the progress object, so a run cancelled earlier also stops
        // here when there is no progress to ask.
        if (m_context.fCancelled) return 0;
        if (!m_p) return 1;
        if (!m_p->Pump(n ? static_cast<int>(k * 100 / n) : 100) || m_p->IsCancelled()) {
            // The cancel is kept in the context, so later phases that share the context stop at
            // their first fNext.
            m_context.fCancelled = 1;
            return 0;
        }
        return 1;
    }

private:
    RyADEntryContext& m_context;
    RyADParseProgress* m_p;
};

// The index test must come first, since the item at n - 1 exists only for n > 0.
int fAfterQualifier(const RyADParsePath& path, size_t n) { return n > 0 && path.rItems()[n - 1]->fQualifiesNext; }

// Resolves the item's chain; an empty chain fails with E-ACT-1888.
int fResolve(RyADEntryContext& context, RyADParsePath& path, RyADParseItem& item, const JnADTabOperation* pStatement)
{
    if (item.chain.empty()) {
        Fail(context, path, item, 1, kMsgParseNoObject);
        return 0;
    }
    // Callers go on to test pObj only after a 1. On 0 the path is already invalid and they leave
    // the item alone.
    if (item.ResolveObjects(context, pStatement)) return 1;
    path.fValid = 0;
    return 0;
}

// The display name of a word type, as the type messages name it.
const char* pszTypeName(int iType)
{
    // Without a statement table or a name for the type the result is the empty string, so it can
    // be copied into a std::string without a null test.
    const char* psz = myTABLE ? myTABLE->rkGetStateTable().pszGetTokenTypeName(iType) : nullptr;
    return psz ? psz : "";
}

// The Field items after the variable resolution: their group and their variable.
void CheckFieldItems(RyADParsePaths& paths, RyADEntryContext& context, int fQualifierHolds)
{
    for (auto& pPath : paths) {
        const auto& items = pPath->rItems();
        for (size_t n = 0; n < items.size(); ++n) {
            RyADParseItem& item = *items[n];
            if (item.iKind != W::AD_FIELD) continue;
            // The group is checked for every Field item, whether or not the variable check below
            // passes.
            if (!item.CheckVariableGroup(context)) pPath->fValid = 0;
            // A value or a variable is enough to go on to the variable check. A field behind a
            // qualifier gets there without either when fQualifierHolds is set: ValidateCall sets
            // it, ValidateInstruction does not.
            if (item.pValue || item.pVariable || (fQualifierHolds && fAfterQualifier(*pPath, n))) {
                if (!item.CheckFieldInVariable(context)) {
                    // Counts 2.
                    ++item.iErrors;
                    pPath->fValid = 0;
                }
            } else {
                // A field for which ResolveFieldVariables found no holder arrives here with
                // pVariable still null, so it gets this message in addition to the one logged
                // there.
                Fail(context, *pPath, item, 1, kMsgParseNoVariable);
            }
        }
    }
}
} // namespace

// ---- fields and the interfaces they reach ----

int FieldInterfaces(JnObj* pField, std::vector<JnObj*>& list)
{
    // Appends to the list without clearing it. The result tells whether the list holds anything at
    // all, so it speaks for this field only when the caller passes an empty list.
    const JnADFieldReference ref = ADFieldReference(pField);
    if (ref.pInterface) list.push_back(ref.pInterface);
    if (ref.pComponent) {
        // A component contributes the interfaces it yields and also itself, so a search of the
        // list matches a name scoped directly to the component too.
        ADComponentInterfaces(ref.pComponent, list);
        list.push_back(ref.pComponent);
    }
    return !list.empty();
}

int RefFieldReferences(JnObj* pField, JnObj* pObject)
{
    // No field means no restriction, so null answers 1. A field that is not stored, or is no
    // reference, answers 0 below.
    if (!pField) return 1;
    if (!pField->fIsStored()) return 0;
    const JnADFieldReference ref = ADFieldReference(pField);
    if (!ref.fIsReference) return 0;
    // A reference made through another field matches that one field only. The interfaces are not
    // looked at in this case.
    if (ref.pField) return pObject == ref.pField;
    // The climb starts at the object itself, so an interface or component is its own scope here,
    // and a method is judged by the nearest interface or component around it.
    JnObj* pScope = pObject;
    while (pScope && !fIsInterfaceScope(pScope)) pScope = pScope->pobjGetScope();
    if (!pScope) return 0;
    std::vector<JnObj*> interfaces;
    FieldInterfaces(pField, interfaces);
    return std::find(interfaces.begin(), interfaces.end(), pScope) != interfaces.end();
}

// Answers only for fields that refer to a component. A field that names just an interface gives 0
// even for that same interface, so ValidateMethodCall compares that case by itself.
int RefFieldImplements(JnObj* pField, JnObj* pInterface)
{
    if (!pField || !pField->fIsStored()) return 0;
    if (!ADFieldReference(pField).pComponent) return 0;
    std::vector<JnObj*> interfaces;
    FieldInterfaces(pField, interfaces);
    return std::find(interfaces.begin(), interfaces.end(), pInterface) != interfaces.end();
}

// ---- the variables of fields ----

int fVariableHolds(RyVariable* pVariable, JnObj* pObject, int fDirectOnly)
{
    if (!pVariable || !pObject) return 0;
    // The variable's own fields are copied, because the walk appends to this list and must not
    // change the variable.
    std::vector<JnObj*> fields(pVariable->rFields().begin(), pVariable->rFields().end());
    // The walk adds what each field opens; each object once.
    for (size_t n = 0; n < fields.size(); ++n) {
        // The loop works by index and takes the pointer out first, since push_back further down
        // may move the vector's storage.
        JnObj* pField = fields[n];
        // The comparison comes before the stored test, so a field listed on the variable matches
        // even when it is not stored. Being stored matters only for opening it.
        if (pField == pObject) return 1;
        // With fDirectOnly nothing is opened, and only the fields listed on the variable itself
        // can match.
        if (fDirectOnly || !pField || !pField->fIsStored()) continue;
        JnContainer<JnObj> opened;
        ADIncludedFields(pField, opened);
        const JnADFieldReference ref = ADFieldReference(pField);
        for (JnObj* p : {ref.pField, ref.pInterface, ref.pComponent})
            if (p) opened.AddToTail(p);
        // Skipping objects already listed is what ends the walk when fields include each other.
        // Example: the variable lists A, A includes B and C, and B includes A. The list grows to
        // A, B, C and stops, and a search for C succeeds at the third entry.
        for (JnObj* p : opened)
            if (std::find(fields.begin(), fields.end(), p) == fields.end()) fields.push_back(p);
    }
    return 0;
}

int ResolveFieldVariables(RyADParsePaths& paths, RyADEntryContext& context, const JnADTabOperation*,
                          RyADParseProgress* pProgress, int fTakeVariable)
{
    Pumps pumps(context, pProgress, kTxtParseCheckingVariables);
    // Each pass gives an open field its first holder and makes a path for each further one.
    // Example: field 1 is held by V1, V2, V3 and field 2 by V4, V5. Pass one leaves V1/V4 and adds
    // copies with V2, V3 and V1/V5; pass two gives the V2 and V3 paths V4 and adds two copies with
    // V5. That makes six paths, and pass three adds none.
    for (;;) {
        // New paths are collected apart and joined after the pass, so paths keeps its size while
        // the loop and the percentage count over it.
        RyADParsePaths added;
        for (size_t k = 0; k < paths.size(); ++k) {
            if (!pumps.fNext(k, paths.size())) return 0;
            RyADParsePath& path = *paths[k];
            const auto& items = path.rItems();
            for (size_t n = 0; n < items.size(); ++n) {
                RyADParseItem& item = *items[n];
                // Fields that already have a variable or a value are passed over, so a pass never
                // reopens a choice made by an earlier one. A field behind a qualifier is reached
                // through that qualifier and gets no variable here.
                if (item.iKind != W::AD_FIELD || !item.pObj || item.pVariable || item.pValue ||
                    fAfterQualifier(path, n))
                    continue;
                JnObj* pObject = item.pObj;
                // A function named in a field's place is not looked for in the variables. It is
                // accepted when the store has a recorded call to it, and during an import it is
                // not tested at all.
                if (fIsType(pObject, pk_TYPE_Function)) {
                    if (context.fImport) continue;
                    RyVariableStore* pStore = context.pkGetStore();
                    // The records carry no qualifier of their own: any call of the function does.
                    if (!pStore || pStore->CallsTo(pObject).empty())
                        Fail(context, path, item, 1, kMsgParseFunctionNotCalled, Name(pObject));
                    continue;
                }
                // Objects of other types cannot stand in a variable's fields. The item fails with
                // weight 3 and without a message, because the id is 0.
                if (!fIsType(pObject, pk_TYPE_Field) && !fIsType(pObject, pk_TYPE_Attribute)) {
                    Fail(context, path, item, 3, 0);
                    continue;
                }
                // When an attribute was given, it is what the variable must hold, and its name is
                // the one reported.
                JnObj* pHeld = item.pAttribute ? item.pAttribute : pObject;
                std::vector<RyVariable*> holders;
                for (RyVariable* pVariable : context.rValid())
                    if (fVariableHolds(pVariable, pHeld, item.pSecondary != nullptr)) holders.push_back(pVariable);
                // With no holder the field stays without a variable. The loop goes on to the next
                // item, so one path can collect failures for several fields.
                if (holders.empty()) {
                    Fail(context, path, item, 1, kMsgParseFieldNotInVariables, Name(pHeld));
                    continue;
                }
                // Without fTakeVariable this is only a test that some variable holds the field. No
                // variable is set and no path is copied, so the outer loop ends after one pass.
                if (!fTakeVariable) continue;
                item.pVariable = holders.front();
                for (size_t v = 1; v < holders.size(); ++v) {
                    auto pCopy = std::make_unique<RyADParsePath>(path);
                    // The copy starts with the validity the path has reached so far. Fields after
                    // position n have not been given variables yet in the copy, so the next pass
                    // works on them.
                    pCopy->fValid = path.fValid;
                    pCopy->rItems()[n]->pVariable = holders[v];
                    added.push_back(std::move(pCopy));
                }
            }
        }
        // Only new paths can hold open choices, so a pass that adds none has settled the set.
        if (added.empty()) return 1;
        for (auto& p : added) paths.push_back(std::move(p));
    }
}

// ---- the elements of an expression ----

int ValidateExpressionElements(RyADParsePaths& paths, RyADEntryContext& context, RyADParseProgress* pProgress)
{
    Pumps pumps(context, pProgress, kTxtParseValidatingElements);
    for (size_t k = 0; k < paths.size(); ++k) {
        if (!pumps.fNext(k, paths.size())) return 0;
        RyADParsePath& path = *paths[k];
        const auto& items = path.rItems();
        for (size_t n = 0; n < items.size(); ++n) {
            RyADParseItem& item = *items[n];
            // Instructions are settled by their return type alone. An item without an instruction
            // entry passes, since there is nothing to ask.
            if (item.iKind == W::AD_INSTRUCTION) {
                // An instruction inside an expression must give a value.
                if (item.pInstructionEntry && !item.pInstructionEntry->pReturnType)
                    Fail(context, path, item, 1, kMsgParseNoReturnType, item.pInstructionEntry->strKeyword.c_str());
                continue;
            }
            if (item.iKind != W::AD_VARIABLE && item.iKind != W::AD_FIELD && item.iKind != W::AD_FUNCTIONOBJ) continue;
            if (item.iVariableLibrary) {
                // The library typed before a variable is the one its object comes from.
                JnObj* pObject = item.pVariable ? item.pVariable->pobjReference() : nullptr;
                if (!pObject && item.pVariable) pObject = item.pVariable->pobjVariable();
                if (!item.pVariable)
                    Fail(context, path, item, 1, kMsgParseLibraryWithoutVariable);
                else if (!pObject || pObject->iGetGrpMdlId() != item.iVariableLibrary)
                    Fail(context, path, item, 1, kMsgParseBadLibrary, Name(pObject));
            }
            // A reference field qualifies a variable's field only through a reference the
            // variable carries; one of the edited function's own variables carries none.
            if (fAfterQualifier(path, n) && item.pVariable && !item.pVariable->rKey().pkGetToken() &&
                item.pVariable->GetOwner() == context.pobjFunction())
                Fail(context, path, *items[n - 1], 1, kMsgParseVariableNotReference);
        }
    }
    // As in the other validators here, 0 means cancelled and 1 means the run was completed.
    // Whether a path passed is told by its fValid, not by this result.
    return 1;
}

// ---- calls ----

int ValidateCall(RyADParsePaths& paths, RyADEntryContext& context, const JnADTabOperation* pStatement,
                 RyADParseProgress* pProgress)
{
    Pumps pumps(context, pProgress, kTxtParseValidatingExpression);
    for (size_t k = 0; k < paths.size(); ++k) {
        if (!pumps.fNext(k, paths.size())) return 0;
        RyADParsePath& path = *paths[k];
        // Holds the qualifying field until the next name item takes it. Items of other kinds, such
        // as those passed over below, leave it in place.
        RyADParseItem* pReference = nullptr;
        for (const auto& pItem : path.rItems()) {
            RyADParseItem& item = *pItem;
            if (item.iKind == W::AD_UNKNOWN) {
                Fail(context, path, item, 2, kMsgParseUnknownSymbol);
                continue;
            }
            if (item.iKind != W::AD_OBJECT && item.iKind != W::AD_FIELD && item.iKind != W::AD_FUNCTIONOBJ) continue;
            // The qualifier is taken and cleared before the item is examined, so it applies to the
            // next name only, even when that name fails to resolve.
            RyADParseItem* pBefore = pReference;
            pReference = nullptr;
            if (!fResolve(context, path, item, pStatement)) continue;
            if (item.fQualifiesNext) {
                if (!fIsType(item.pObj, pk_TYPE_Field))
                    Fail(context, path, item, 1, kMsgParseNotExpectedType, Name(item.pObj));
                // The field is kept as the qualifier even if its type has just been refused, so
                // the function after it is judged against it and not reported as lacking a
                // reference.
                pReference = &item;
                continue;
            }
            if (!fIsType(item.pObj, pk_TYPE_Function)) {
                Fail(context, path, item, 1, kMsgParseNotExpectedType, Name(item.pObj));
                continue;
            }
            // The kind must change before ResolveFieldVariables and CheckFieldItems run. Both look
            // at Field items, and a function typed where a field could stand would otherwise be
            // treated as one.
            item.iKind = W::AD_FUNCTIONOBJ;
            if (!pBefore) {
                if (fIsInterfaceScope(item.pObj->pobjGetScope())) Fail(context, path, item, 1, kMsgParseNeedsReference);
            } else if (!RefFieldReferences(pBefore->pObj, item.pObj)) {
                // One mismatch is logged once but marked on both items: the field is failed
                // without a message id, and the function only lists the message. Using Fail on
                // both would log it twice.
                fADErrorLog(context.pobjFunction(), nullptr, kMsgParseBadReferenceField);
                pBefore->Fail(0, 1);
                ListOn(item, kMsgParseBadReferenceField);
                path.fValid = 0;
            }
        }
    }
    if (!ResolveFieldVariables(paths, context, pStatement, pProgress)) return 0;
    // Runs after the variables are set. The last argument lets a field behind a qualifier stand
    // without a variable of its own.
    CheckFieldItems(paths, context, 1);
    return 1;
}

namespace {
// An interface method named with the interface and reference field met before it.
void CheckMethod(RyADEntryContext& context, RyADParsePath& path, RyADParseItem& item, JnObj* pInterface,
                 RyADParseItem* pReference)
{
    JnObj* pScope = item.pObj ? item.pObj->pobjGetScope() : nullptr;
    // Any other scope is treated as none, so from here on pScope is null for a function that is
    // not an interface method.
    if (!fIsInterfaceScope(pScope)) pScope = nullptr;
    auto fnFail = [&](int iId) {
        fADErrorLog(context.pobjFunction(), nullptr, iId);
        item.Fail(iId, 1);
        path.fValid = 0;
    };
    // When an interface was named, the method must belong to exactly that interface. The reference
    // field is not judged in this branch; the caller does that.
    if (pInterface) {
        if (!pScope)
            fnFail(kMsgParseReferenceNotInterface);
        else if (pScope != pInterface)
            fnFail(kMsgParseBadMethodCombination);
        return;
    }
    // A function outside every interface needs neither an interface nor a reference.
    if (!pScope) return;
    if (!pReference) {
        fnFail(kMsgParseBadMethodCombination);
    } else if (!RefFieldReferences(pReference->pObj, item.pObj)) {
        // Both messages go on the item, each with a weight of 1.
        fnFail(kMsgParseBadReferenceField);
        fnFail(kMsgParseBadMethodCombination);
    }
}
} // namespace

int ValidateMethodCall(RyADParsePaths& paths, RyADEntryContext& context, const JnADTabOperation* pStatement,
                       RyADParseProgress* pProgress)
{
    Pumps pumps(context, pProgress, kTxtParseValidatingExpression);
    for (size_t k = 0; k < paths.size(); ++k) {
        if (!pumps.fNext(k, paths.size())) return 0;
        RyADParsePath& path = *paths[k];
        // The first loop resolves each item and settles its kind. The order of reference,
        // interface and method is checked in the last loop, which depends on these kinds.
        for (const auto& pItem : path.rItems()) {
            RyADParseItem& item = *pItem;
            switch (item.iKind) {
            case W::AD_OBJECT:
            case W::AD_FIELD:
            case W::AD_FUNCTIONOBJ:
            case W::AD_INTERFACE: {
                if (!fResolve(context, path, item, pStatement)) break;
                // The kind follows the resolved object, not the reading the parser chose.
                // Components count as interfaces here, so a method may be named through either.
                if (fIsInterfaceScope(item.pObj))
                    item.iKind = W::AD_INTERFACE;
                else if (fIsType(item.pObj, pk_TYPE_Function))
                    item.iKind = W::AD_FUNCTIONOBJ;
                if (!item.pObj)
                    Fail(context, path, item, 1, kMsgParseNoObject);
                else if (item.iKind == W::AD_FUNCTIONOBJ && !fIsType(item.pObj, pk_TYPE_Function))
                    Fail(context, path, item, 1, kMsgParseNotExpectedType, Name(item.pObj));
                break;
            }
            case W::AD_PANEL_EVENT:
                // An event names an element of the function's panel, or an object of a chain.
                item.pObj = item.chain.empty() ? nullptr : item.chain.back();
                if (!item.pObj && !item.pElement) Fail(context, path, item, 1, kMsgParseNoControlState);
                break;
            // Unknown words weigh 2 where a wrong type weighs 1.
            case W::AD_UNKNOWN: Fail(context, path, item, 2, kMsgParseUnknownSymbol); break;
            default: break;
            }
        }
    }
    if (!ResolveFieldVariables(paths, context, pStatement, pProgress)) return 0;
    for (auto& pPath : paths) {
        // Only paths that are still valid are checked for order, because the checks rely on every
        // item having resolved.
        if (!pPath->fValid) continue;
        RyADParsePath& path = *pPath;
        // Both are carried from left to right and stay in force until a later item replaces them.
        // Unlike in ValidateCall, a function does not use up the reference.
        RyADParseItem* pReference = nullptr;
        JnObj* pInterface = nullptr;
        for (const auto& pItem : path.rItems()) {
            RyADParseItem& item = *pItem;
            if (item.iKind == W::AD_FUNCTIONOBJ) {
                CheckMethod(context, path, item, pInterface, pReference);
                // CheckMethod skips the reference when an interface was named, so it is tested
                // here. The search of the item's messages keeps the same fault from being reported
                // twice when CheckMethod already found it.
                if (pReference && !RefFieldReferences(pReference->pObj, item.pObj) &&
                    std::none_of(item.messages.begin(), item.messages.end(),
                                 [](const auto& m) { return m.first == kMsgParseBadReferenceField; }))
                    Fail(context, path, item, 1, kMsgParseBadReferenceField);
            } else if (item.iKind == W::AD_FIELD) {
                // A field has a place in a method call only as the qualifier of what follows. Any
                // other field fails and is named in the message.
                if (item.fQualifiesNext) {
                    pReference = &item;
                } else {
                    const std::string strName = item.pObj ? Name(item.pObj) : RyResText(kTxtParseUnknown);
                    Fail(context, path, item, 1, kMsgParseBadReferenceDetails, strName.c_str());
                }
            } else if (item.iKind == W::AD_INTERFACE) {
                // Remembered even when the checks below fail, so a method after it is still
                // compared with the interface that was typed.
                pInterface = item.pObj;
                if (!pReference) {
                    Fail(context, path, item, 1, kMsgParseNeedsReference);
                    continue;
                }
                JnObj* pField = pReference->pObj;
                if (!pField || !pField->fIsStored()) {
                    Fail(context, path, item, 1, 0);
                    continue;
                }
                const JnADFieldReference ref = ADFieldReference(pField);
                // A component reference must reach the named interface or be that component, and
                // an interface reference must be that very interface. A field that names neither
                // keeps the 1 and is not failed at this point.
                int fLeads = 1;
                if (ref.pComponent)
                    fLeads = RefFieldImplements(pField, pInterface) || ref.pComponent == pInterface;
                else if (ref.pInterface)
                    fLeads = ref.pInterface == pInterface;
                if (!fLeads) Fail(context, path, item, 1, kMsgParseNotInterfaceReference);
            }
        }
    }
    return 1;
}

// ---- instructions ----

int ValidateObjectInstruction(RyADParsePaths& paths, RyADEntryContext& context, const JnADTabOperation* pStatement,
                              RyADParseProgress* pProgress)
{
    Pumps pumps(context, pProgress, kTxtParseValidatingExpression);
    for (size_t k = 0; k < paths.size(); ++k) {
        if (!pumps.fNext(k, paths.size())) return 0;
        RyADParsePath& path = *paths[k];
        for (const auto& pItem : path.rItems()) {
            RyADParseItem& item = *pItem;
            if (item.iKind == W::AD_UNKNOWN) {
                Fail(context, path, item, 2, kMsgParseUnknownSymbol);
            } else if (item.iKind == W::AD_OBJECT && fResolve(context, path, item, pStatement)) {
                // A chain that resolved may still leave no object, so pObj is tested before its
                // type. Source code and messages are the two types accepted.
                if (!item.pObj)
                    Fail(context, path, item, 1, kMsgParseNoObject);
                else if (!fIsType(item.pObj, pk_TYPE_SourceCode) && !fIsType(item.pObj, pk_TYPE_Message))
                    Fail(context, path, item, 1, kMsgParseNotExpectedType, Name(item.pObj));
            }
        }
    }
    return 1;
}

int ValidateInstruction(RyADParsePaths& paths, RyADEntryContext& context, const JnADTabOperation* pStatement,
                        RyADParseProgress* pProgress)
{
    Pumps pumps(context, pProgress, kTxtParseValidatingExpression);
    // Without a statement the operation is 0, which matches none of the operation numbers tested
    // below.
    const int iOperation = pStatement ? pStatement->iId : 0;
    // A resolved object of the type, else the type's message with its name.
    auto fnTyped = [&](RyADParsePath& path, RyADParseItem& item, JnObjType* pType, int iId) {
        // An item without a chain keeps the object it already has, and with no object there is no
        // type to refuse.
        if (!item.chain.empty() && !item.ResolveObjects(context, pStatement)) path.fValid = 0;
        if (item.pObj && !fIsType(item.pObj, pType)) Fail(context, path, item, 1, iId, Name(item.pObj));
    };
    for (size_t k = 0; k < paths.size(); ++k) {
        if (!pumps.fNext(k, paths.size())) return 0;
        RyADParsePath& path = *paths[k];
        for (const auto& pItem : path.rItems()) {
            RyADParseItem& item = *pItem;
            switch (item.iKind) {
            case W::AD_VARIABLE:
                // The function in the saved chain is checked before the variable, and a failure
                // there does not stop the group check.
                if (!item.savedChain.empty() && !item.CheckFunction(context)) path.fValid = 0;
                if (item.pVariable) {
                    if (!item.CheckVariableGroup(context)) path.fValid = 0;
                } else if (!item.strSubgroupText.IsEmpty()) {
                    // Subgroups are keyed with a leading dot, so the text Calls is looked up as
                    // .Calls. This branch serves an item that names a group without a variable.
                    const std::string strKey = std::string(".") + item.strSubgroupText.c_str();
                    if (!myTABLE || !myTABLE->pkFindSubOperation(strKey.c_str(), 2002))
                        Fail(context, path, item, 1, kMsgParseBadMetaGroup);
                } else {
                    Fail(context, path, item, 1, kMsgParseBadVariableGroup);
                }
                break;
            case W::AD_OBJECT:
                // Any type is accepted here; the object only has to resolve.
                if (!item.chain.empty() && !item.ResolveObjects(context, pStatement)) path.fValid = 0;
                break;
            case W::AD_FIELD: {
                if (!item.savedChain.empty() && !item.CheckFunction(context)) path.fValid = 0;
                if (!item.chain.empty() && !item.ResolveObjects(context, pStatement)) path.fValid = 0;
                // A value takes the place of the object when both are set. An item with neither is
                // left to CheckFieldItems at the end.
                JnObj* p = item.pValue ? item.pValue : item.pObj;
                if (p && !fIsType(p, pk_TYPE_Value) && !fIsType(p, pk_TYPE_State) && !fIsType(p, pk_TYPE_Field) &&
                    !fIsType(p, pk_TYPE_Attribute) && !fIsType(p, pk_TYPE_Qualifier))
                    Fail(context, path, item, 1, kMsgParseNotExpectedType, Name(p));
                break;
            }
            case W::AD_VIEW: fnTyped(path, item, pk_TYPE_View, kMsgParseNotView); break;
            case W::AD_MESSAGE: fnTyped(path, item, pk_TYPE_Message, kMsgParseNotMessage); break;
            case W::AD_SOURCECODE: fnTyped(path, item, pk_TYPE_SourceCode, kMsgParseNotSourceCode); break;
            case W::AD_FUNCTIONOBJ:
            case W::AD_COMPONENT: {
                const int fFunction = item.iKind == W::AD_FUNCTIONOBJ;
                if (!item.chain.empty() && !item.ResolveObjects(context, pStatement)) path.fValid = 0;
                if (item.pObj && !fIsType(item.pObj, fFunction ? pk_TYPE_Function : pk_TYPE_Component)) {
                    const std::string strType = pszTypeName(fFunction ? W::AD_FUNCTIONOBJ : W::AD_COMPONENT);
                    Fail(context, path, item, 1, kMsgParseNotInstructionType, Name(item.pObj), strType.c_str());
                }
                break;
            }
            case W::AD_PANEL_EVENT:
                // An event names an element of the function's panel, or an object of a chain.
                item.pObj = item.chain.empty() ? nullptr : item.chain.back();
                if (!item.pObj && !item.pElement) Fail(context, path, item, 1, kMsgParseNoControlState);
                break;
            case W::AD_CONTROL_STATE:
                // A control state is a value line of the statement table, or an object named.
                item.pObj = item.chain.empty() ? nullptr : item.chain.back();
                if (!item.pObj && !(item.pEntry && item.pEntry->fValue))
                    Fail(context, path, item, 1, kMsgParseNoControlState);
                break;
            case W::AD_NAMEPRF:
                // This kind of word is accepted under two operations only, and the one below under
                // another two. With no statement both are refused.
                if (iOperation != 1601 && iOperation != 2556) Fail(context, path, item, 1, kMsgParseBadPreference);
                break;
            case W::AD_TEXTPRF:
                if (iOperation != 1613 && iOperation != 2559) Fail(context, path, item, 1, kMsgParseBadPreference);
                break;
            case W::AD_UNKNOWN: Fail(context, path, item, 2, kMsgParseUnknownSymbol); break;
            default: break;
            }
        }
    }
    if (!ResolveFieldVariables(paths, context, pStatement, pProgress)) return 0;
    // The 0 means that a field behind a qualifier needs a value or a variable of its own here,
    // unlike in a call.
    CheckFieldItems(paths, context, 0);
    return 1;
}

// ---- the names of new subroutines and edit points ----

namespace {
// Each Text item against the names of the blocks; a Change may keep its own block's name.
int CheckNames(RyADParsePaths& paths, RyADEntryContext& context, int iCommand, RyADParseProgress* pProgress,
               const std::vector<JnADBlock*>& blocks, int iId, int fNameTheBlock)
{
    Pumps pumps(context, pProgress, kTxtParseValidatingExpression);
    for (size_t k = 0; k < paths.size(); ++k) {
        if (!pumps.fNext(k, paths.size())) return 0;
        RyADParsePath& path = *paths[k];
        for (const auto& pItem : path.rItems()) {
            RyADParseItem& item = *pItem;
            if (item.iKind != W::AD_TEXTSTRING) continue;
            // Both sides are put in upper case, so names that differ only in case collide: calc is
            // refused when Calc exists.
            const std::string strText = RyStrUpper(item.strText);
            for (JnADBlock* p : blocks) {
                // The cast is not checked at run time, so callers may pass only blocks that are
                // JnADExitPoint objects.
                const RyString& strName = static_cast<JnADExitPoint*>(p)->rstrName();
                if (RyStrUpper(strName) != strText) continue;
                // Only the changed block itself is passed over and the search goes on, so a Change
                // to a name held by another block is still refused.
                if (iCommand == kCmdADChange && p == context.pChanged) continue;
                Fail(context, path, item, 1, iId, fNameTheBlock ? strName.c_str() : item.strText.c_str());
                // One collision is enough, so an item gets a single message however many blocks
                // share the name.
                break;
            }
        }
    }
    return 1;
}
} // namespace

int CheckSubroutineName(RyADParsePaths& paths, RyADEntryContext& context, int iCommand, RyADParseProgress* pProgress)
{
    std::vector<JnADBlock*> blocks;
    // A list supplied by the context replaces the search of the tree, even if that list is empty.
    // With neither list nor root there are no blocks, and every name passes.
    if (context.pSubroutines) {
        blocks.assign(context.pSubroutines->begin(), context.pSubroutines->end());
    } else if (context.pRoot) {
        JnContainer<JnADBlock> found;
        context.pRoot->FindAllComponents(found, BLK_SUBROUTINE, 1);
        blocks.assign(found.begin(), found.end());
    }
    return CheckNames(paths, context, iCommand, pProgress, blocks, kMsgSubroutineExists, 0);
}

int CheckEditPointName(RyADParsePaths& paths, RyADEntryContext& context, int iCommand, RyADParseProgress* pProgress)
{
    std::vector<JnADBlock*> blocks;
    if (context.pRoot) {
        JnContainer<JnADBlock> found;
        context.pRoot->FindAllComponents(found, BLK_EXITPOINT, 1);
        // Deleted edit points, and those under a parent that is not in order, do not reserve their
        // names. One without a parent does.
        for (JnADBlock* p : found)
            if (!p->fIsDeleted() && (!p->rpkParent() || p->rpkParent()->fIsOk())) blocks.push_back(p);
    }
    return CheckNames(paths, context, iCommand, pProgress, blocks, kMsgEditPointExists, 1);
}
