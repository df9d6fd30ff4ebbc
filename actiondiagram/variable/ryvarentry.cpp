// The entries of the variable palette's tree, named and expanded from the variable stores.
#include "actiondiagram/variable/ryvarentry.h"

#include "actiondiagram/actdiag/jnadboxsort.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/genobj/jngenfld.h"
#include "repository/genobj/rygencom.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "resources/ids/varpalette.h"
#include "resources/ids/winbase-dialogs.h"
#include "winbase/utils/stock.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
// Builds the variable palette's tree one level at a time from the variable stores and the model.
// An entry's kind decides what its object pointer, value and token or verb mean, and iExpand
// dispatches on that kind either to test for children or to create them. A function leads to class
// and call groups, these to variables or called functions, and on to fields, components and
// interfaces. Entries find their store through their ancestors, so a child must be attached before
// its properties are worked out. Masks remember a built tree for matching later entries against
// it.
constexpr const char* kSource = "Src\\Variable\\Obvarpal";
// The Instruction operation that raises an event.
constexpr int kRaiseEventOpCode = 1201;

const char* Shown(JnObj* pObj)
{
    const char* psz = pObj ? pObj->pszName(nullptr, 0, nullptr) : nullptr;
    return psz ? psz : "";
}

int fIsType(JnObj* pObj, JnObjType* pType) { return pObj && pType && pObj->pkGetObjType() == pType; }

// The void pointer is taken back to JnBoxEntry first and then down to the derived type. Casting
// straight from void to the derived class would skip any base-class pointer adjustment.
RyVariableEntry* AsEntry(void* p) { return static_cast<RyVariableEntry*>(static_cast<JnBoxEntry*>(p)); }

// Both without a token, or tokens that can stand for each other.
int fTokensAgree(JnADToken* p1, JnADToken* p2) { return (!p1 && !p2) || (p1 && p2 && p1->fCanMatch(p2)); }

// A call reference still standing in the diagram: its statement has a record, is not
// deleted, and any block it is anchored in lives.
int fCounts(const RyCallReference* pRef)
{
    JnADBlock* pCall = pRef->pCall;
    if (!pCall || !pRef->pCalled || !pCall->pkGetCurrentRecord() || pCall->fIsDeleted()) return 0;
    return !pCall->rpkAnchor() || pCall->rpkAnchor()->fIsOk();
}

// The interface scoping the function, and whether the function is one of its event methods.
JnObj* pobjScopingInterface(JnObj* pFunction, int* pfEvent)
{
    // Returns null with *pfEvent 0 when the scope isn't an interface, so callers can test both
    // results without looking at the scope themselves.
    JnObj* pScope = pFunction ? pFunction->pobjGetScope() : nullptr;
    *pfEvent = 0;
    if (!fIsType(pScope, pk_TYPE_Interface)) return nullptr;
    RyGenInt gen(pScope, nullptr);
    JnContainer<JnObj> events;
    gen.iGetInterfaceObjects(events, RyGenInt::kEventMethods, 0);
    *pfEvent = events.Has(pFunction) ? 1 : 0;
    return pScope;
}

// Appends to out without clearing it, and leaves it as it was when the store is null.
void ValidOfClass(RyVariableStore* pStore, RyVarClass eClass, std::vector<RyVariable*>& out)
{
    if (!pStore) return;
    JnContainer<RyVariable> valid;
    pStore->GetValidVariables(valid);
    for (RyVariable* p : valid)
        if (p->eClass() == eClass) out.push_back(p);
}

int fHasValidOfClass(RyVariableStore* pStore, RyVarClass eClass)
{
    std::vector<RyVariable*> found;
    ValidOfClass(pStore, eClass, found);
    return !found.empty();
}

// The store of a function, made and looked up when missing (an interface method that no
// shown function's store holds yet).
RyVariableStore* pkStoreOf(JnObj* pFunction, int fMake)
{
    if (!pFunction) return nullptr;
    RyVariableStore* pStore = VAR_TABLES ? VAR_TABLES->pkFind(pFunction) : nullptr;
    if (!pStore && fMake) {
        pStore = pkRyGetVariableStore(pFunction);
        if (pStore) pStore->LookUp(0);
    }
    return pStore;
}
} // namespace

int fRyVariablePaletteSorts()
{
    // The default is 0: unless the setting is switched on, entries stay in the order in which they
    // were added.
    return GetDefault(RyResText(kTxtActionDiagramSection), "Variable Palette Alpha Sort", 0);
}

int fIsAttributeObj(JnObj* pObj) { return fIsType(pObj, pk_TYPE_Attribute); }

// Groups members by type and sorts by name within a type. Attributes count as fields here, so an
// attribute named B sorts between fields A and C, while views form a block of their own. Entries
// that hold no model object fall back to the general box order.
int iCompareMemberEntries(void* p1, void* p2)
{
    JnObj* pA =
        AsEntry(p1)->iGetKind() >= RyVariableEntry::kObject ? static_cast<JnObj*>(AsEntry(p1)->pGetObject()) : nullptr;
    JnObj* pB =
        AsEntry(p2)->iGetKind() >= RyVariableEntry::kObject ? static_cast<JnObj*>(AsEntry(p2)->pGetObject()) : nullptr;
    if (!pA || !pB) return SortBoxEntryFn(p1, p2);
    JnObjType* pTypeA = fIsAttributeObj(pA) ? pk_TYPE_Field : pA->pkGetObjType();
    JnObjType* pTypeB = fIsAttributeObj(pB) ? pk_TYPE_Field : pB->pkGetObjType();
    if (pTypeA == pTypeB || !pTypeA || !pTypeB) return std::strcmp(Shown(pA), std::string(Shown(pB)).c_str());
    return std::strcmp(pTypeA->IDName(), pTypeB->IDName());
}

// Differs from iCompareMemberEntries in that attributes keep their own type and are not mixed with
// fields, and in that types are ordered by pszGetName instead of IDName.
int iCompareObjectEntries(void* p1, void* p2)
{
    JnObj* pA =
        AsEntry(p1)->iGetKind() >= RyVariableEntry::kObject ? static_cast<JnObj*>(AsEntry(p1)->pGetObject()) : nullptr;
    JnObj* pB =
        AsEntry(p2)->iGetKind() >= RyVariableEntry::kObject ? static_cast<JnObj*>(AsEntry(p2)->pGetObject()) : nullptr;
    if (!pA || !pB) return SortBoxEntryFn(p1, p2);
    JnObjType* pTypeA = pA->pkGetObjType();
    JnObjType* pTypeB = pB->pkGetObjType();
    if (pTypeA == pTypeB || !pTypeA || !pTypeB) return std::strcmp(Shown(pA), std::string(Shown(pB)).c_str());
    return std::strcmp(pTypeA->pszGetName(), pTypeB->pszGetName());
}

// Token and verb share one slot, and the kind tells which it holds. Callers with neither cast
// nullptr to JnADToken* to select this overload. The object passes through void here, so it must
// be handed over as exactly the JnObj* or RyVariable* it is later cast back to.
RyVariableEntry::RyVariableEntry(int iKind, void* pObject, int iValue, JnADToken* pToken)
    : m_iKind(iKind), m_pObject(pObject), m_iValue(iValue), m_pTokenOrVerb(pToken)
{
}

RyVariableEntry::RyVariableEntry(int iKind, JnObj* pObject, int iValue, JnVerb* pVerb)
    : m_iKind(iKind), m_pObject(pObject), m_iValue(iValue), m_pTokenOrVerb(pVerb)
{
}

RyVariableEntry* RyVariableEntry::pkParentEntry() const
{
    return static_cast<RyVariableEntry*>(const_cast<RyVariableEntry*>(this)->pkGetParent());
}

RyVariable* RyVariableEntry::pkGetEntryVariable()
{
    RY_ASSERT(m_iKind == kVariable, return nullptr);
    return static_cast<RyVariable*>(m_pObject);
}

JnObj* RyVariableEntry::pobjGetEntryObject()
{
    RY_ASSERT(m_iKind >= kObject && m_iKind <= kComponentMembers, return nullptr);
    return static_cast<JnObj*>(m_pObject);
}

RyVarClass RyVariableEntry::eGetClass()
{
    RY_ASSERT(m_iKind == kCallGroup || m_iKind == kClassGroup, return VC_Undefined);
    return static_cast<RyVarClass>(m_iValue);
}

JnObj* RyVariableEntry::pobjGetFunction()
{
    // Kinds up to kClassGroup hold a function as their object, so the order of the kind enum
    // matters. The nearest such ancestor wins: below a method's Output group this is the method,
    // not the function at the top of the tree.
    for (RyVariableEntry* p = this; p; p = p->pkParentEntry())
        if (p->m_iKind <= kClassGroup) return static_cast<JnObj*>(p->m_pObject);
    return nullptr;
}

// Finds a store but doesn't make one. A method's store is made in ExpandMethod, before the groups
// under that method ask for it here.
RyVariableStore* RyVariableEntry::pkStore() { return pkStoreOf(pobjGetFunction(), 0); }

// Names the entry and decides once whether it can be expanded; the flag makes later calls return
// at once. A function is marked expandable without a look at its store, while other kinds are
// probed with iExpand(0).
void RyVariableEntry::FindProps()
{
    if (m_fPropsFound) return;
    m_fPropsFound = 1;
    Name();
    SetCanExpand(m_iKind == kFunction || iExpand(0));
}

void RyVariableEntry::Name()
{
    switch (m_iKind) {
    case kFunction: fSetName(Shown(static_cast<JnObj*>(m_pObject))); break;
    case kCallGroup:
    case kClassGroup:
        RY_ASSERT(pkStore(), break);
        fSetName(pszRyVarClassName(static_cast<RyVarClass>(m_iValue)));
        break;
    case kVariable: {
        auto* pVariable = static_cast<RyVariable*>(m_pObject);
        JnObj* pObj = pVariable->pobjVariable();
        // The library prefix is requested when the variable asks for it. Without an object name
        // the variable's last known name is shown.
        const DWORD dwFlags = pVariable->fGetLibraryPrefix() ? DWORD{JN_NAME_LIB_MODEL} : DWORD{0};
        const char* psz = pObj ? pObj->pszName(nullptr, dwFlags, nullptr) : nullptr;
        std::string strName = psz ? psz : (pVariable->pszLastName() ? pVariable->pszLastName() : "");
        // An occurrence count above 1 follows the name: ORDER with 5 occurrences reads "ORDER
        // [5]", with 1 just "ORDER".
        if (pVariable->iGetMultiOccurrence() > 1) {
            char sz[300];
            std::snprintf(sz, sizeof sz, "%s [%d]", strName.c_str(), pVariable->iGetMultiOccurrence());
            strName = sz;
        }
        fSetName(strName.c_str());
        break;
    }
    case kObject: {
        auto* pObj = static_cast<JnObj*>(m_pObject);
        // A nonzero value asks for the full name, 0 for the short one. With a token, call brackets
        // before a slash are dropped, so "A()/B" becomes "A/B"; unless the token is itself a call,
        // a dot and the object's own name follow, as in "A/B.Run".
        if (m_iValue && pkGetToken()) {
            std::string str = pkGetToken()->pszGetName(1) ? pkGetToken()->pszGetName(1) : "";
            for (size_t i = str.find("()/"); i != std::string::npos; i = str.find("()/", i + 1)) str.replace(i, 3, "/");
            if (pkGetToken()->iGetKind() != AD_CALL) str += std::string(".") + (pObj ? pObj->pszGetName() : "");
            fSetName(str.c_str());
        } else if (m_iValue) {
            fSetName(Shown(pObj));
        } else {
            // The short form shows the scope's name for an object that is named by a qualifier and
            // has a scope; other objects show their own.
            JnObj* pNamed =
                pObj && pObj->pobjGetQualifierAsName() && pObj->pobjGetScope() ? pObj->pobjGetScope() : pObj;
            fSetName(pNamed ? pNamed->pszGetName() : "");
        }
        break;
    }
    case kInterfaceMembers:
        // Methods and events share one verb, so a nonzero value is what marks the event group.
        fSetName(RyResText(pkGetVerb() == pk_VERB_IntPropertyFld ? kTxtVarPaletteProperties
                           : m_iValue                            ? kTxtVarPaletteEvents
                                                                 : kTxtVarPaletteMethods));
        break;
    case kComponentMembers:
        fSetName(RyResText(pkGetVerb() == pk_VERB_ComPropertyFld ? kTxtVarPaletteProperties : kTxtVarPaletteMethods));
        break;
    default: RY_ASSERT(m_iKind >= kFunction && m_iKind <= kComponentMembers, break);
    }
}

void RyVariableEntry::Add(RyVariableEntry* pChild)
{
    // The child is attached first because FindProps may need the parent chain: naming a group
    // looks for its store, and the probe for children climbs to the function.
    AddChild(pChild);
    pChild->FindProps();
}

void RyVariableEntry::Sort(int (*pfnCompare)(void*, void*))
{
    if (fRyVariablePaletteSorts()) SortContainer(rkGetNextLevel(), pfnCompare);
}

// With fAdd 0 the call reports whether there would be children and leaves the tree alone; with 1
// the old children are flushed and new ones built. The Expand methods share this contract, so a
// condition changed for one mode must hold for the other too, or the expand mark and the contents
// disagree.
int RyVariableEntry::iExpand(int fAdd)
{
    if (fAdd) Flush();
    switch (m_iKind) {
    case kFunction: return ExpandFunction(fAdd);
    case kCallGroup:
    case kClassGroup: return ExpandGroup(fAdd);
    case kVariable: return ExpandVariable(fAdd);
    case kObject: return ExpandObject(fAdd);
    case kInterfaceMembers:
    case kComponentMembers: return ExpandMembers(fAdd);
    default: return 0;
    }
}

int RyVariableEntry::ExpandFunction(int fAdd)
{
    JnObj* pFunction = static_cast<JnObj*>(m_pObject);
    RyVariableStore* pStore = pkStoreOf(pFunction, 0);
    if (!pStore) return 0;
    // Does nothing while probing, so the calls further down need no test of fAdd of their own.
    auto group = [&](int iKind, RyVarClass eClass) {
        if (fAdd) Add(new RyVariableEntry(iKind, pFunction, eClass, static_cast<JnADToken*>(nullptr)));
    };
    // These groups appear only when they have valid variables, and one is enough to answer a
    // probe.
    for (RyVarClass e : {VC_Input, VC_Output, VC_Returns, VC_Local})
        if (fHasValidOfClass(pStore, e)) {
            if (!fAdd) return 1;
            group(kClassGroup, e);
        }
    // Panel, page and report groups depend on the object being there, not on its having variables.
    if (pStore->pobjGetPanel()) group(kClassGroup, VC_Panel);
    if (pStore->pobjGetPage()) group(kClassGroup, VC_Page);
    if (pStore->pobjGetReport()) group(kClassGroup, VC_Report);
    int fCalls = 0, fEvents = 0;
    for (RyCallReference* pRef : pStore->rCallReferences()) {
        if (!fCounts(pRef)) continue;
        if (pRef->pCall->eGetKind() == BLK_INSTRUCTION && pRef->pCall->iGetOpCode() == kRaiseEventOpCode)
            fEvents = 1;
        else
            fCalls = 1;
        // One counted reference of each sort settles both groups, so the scan can stop.
        if (fCalls && fEvents) break;
    }
    if (fCalls) group(kCallGroup, VC_Calls);
    if (fEvents) group(kCallGroup, VC_Events);
    if (fHasValidOfClass(pStore, VC_View)) group(kClassGroup, VC_View);
    // The environment group is added whenever there is a store, so a function with a store has at
    // least this child and a probe answers 1.
    group(kClassGroup, VC_Environment);
    return fAdd ? rkGetNextLevel().iGetLength() > 0 : 1;
}

// The same group kinds occur under a function, under a called function and under a method, so the
// ancestors are checked before the class. Calls, events and the panel, page or report object lead
// to object entries; the remaining paths collect variables.
int RyVariableEntry::ExpandGroup(int fAdd)
{
    const RyVarClass eClass = static_cast<RyVarClass>(m_iValue);
    RyVariableEntry* pParent = pkParentEntry();
    RyVariableEntry* pGrand = pParent ? pParent->pkParentEntry() : nullptr;
    RyVariableStore* pStore = pkStore();
    std::vector<RyVariable*> variables;
    if (pGrand && pGrand->m_iKind == kInterfaceMembers && pGrand->pkGetVerb() == pk_VERB_IntMethodFnc) {
        // An event method's Output group lists the method's Input variables: ExpandMethod labels
        // the group VC_Output, and the value 1 on the events entry two levels up switches the
        // class here.
        ValidOfClass(pStore, pGrand->m_iValue ? VC_Input : eClass, variables);
    } else if (pGrand && pGrand->m_iKind == kComponentMembers && pGrand->pkGetVerb() == pk_VERB_ComMethodFnc) {
        ValidOfClass(pStore, eClass, variables);
    } else if (eClass == VC_Calls || eClass == VC_Events) {
        return ExpandCalls(fAdd, eClass == VC_Events);
    } else if (eClass == VC_Panel || eClass == VC_Page || eClass == VC_Report) {
        JnObj* pObj = !pStore              ? nullptr
                      : eClass == VC_Panel ? pStore->pobjGetPanel()
                      : eClass == VC_Page  ? pStore->pobjGetPage()
                                           : pStore->pobjGetReport();
        if (!pObj) return 0;
        // The group holds the one object, and its variables come a level further down, in
        // ExpandObject.
        if (fAdd) Add(new RyVariableEntry(kObject, pObj, 1, static_cast<JnADToken*>(nullptr)));
        return 1;
    } else if (fRyIsParameterClass(eClass)) {
        // Parameter variables belong to one called function and, for methods, one token, both read
        // from the parent entry. Without the token test, calls of a method through different
        // references would show each other's variables.
        JnObj* pCalled = pParent && pParent->m_iKind == kObject ? static_cast<JnObj*>(pParent->m_pObject) : nullptr;
        JnADToken* pToken = pParent ? pParent->pkGetToken() : nullptr;
        if (pStore)
            for (RyVariable* p : pStore->rVariables())
                if (p->eClass() == eClass && p->pobjReference() == pCalled &&
                    fTokensAgree(p->rKey().pkGetToken(), pToken) && pStore->fIsUsable(p))
                    variables.push_back(p);
    } else {
        ValidOfClass(pStore, eClass, variables);
    }
    if (!fAdd) return !variables.empty();
    std::vector<RyVariable*> added;
    for (RyVariable* p : variables) {
        // A variable gets one entry even if it was collected twice.
        if (std::find(added.begin(), added.end(), p) != added.end()) continue;
        added.push_back(p);
        Add(new RyVariableEntry(kVariable, p, 0, static_cast<JnADToken*>(nullptr)));
    }
    Sort(SortBoxEntryFn);
    return !added.empty();
}

// Lists the functions called, or the event methods raised, by walking the store's call references.
// A reference has to pass the tests for its sort, then it is merged with the entries found so far;
// a probe returns at the first one that passes.
int RyVariableEntry::ExpandCalls(int fAdd, int fEvents)
{
    RyVariableStore* pStore = pkStore();
    if (!pStore) return 0;
    // The functions found, each with its entry's token (one entry a token for methods).
    struct Found {
        JnObj* pFunction;
        JnADToken* pToken;
    };
    std::vector<Found> found;
    for (RyCallReference* pRef : pStore->rCallReferences()) {
        if (!fCounts(pRef)) continue;
        JnADBlock* pCall = pRef->pCall;
        JnObj* pFunction = pRef->pCalled;
        const int fIsCall = pCall->eGetKind() == BLK_FUNCTIONCALL;
        if (!fEvents) {
            // Calls must be function call blocks that sit under a parent or an anchor. The
            // reference's token must also match the block's current qualifier, or both be absent,
            // so a reference left from an earlier qualifier is passed over.
            if (!fIsCall || (!pCall->rpkParent() && !pCall->rpkAnchor())) continue;
            JnADToken* pQualifier = static_cast<JnADFunctionCall*>(pCall)->pGetQualifierToken();
            if (!((!pQualifier && !pRef->pToken) || (pQualifier && pRef->pToken && pQualifier->fMatch(pRef->pToken))))
                continue;
        } else {
            if (fIsCall || !pRef->pToken) continue;
            // An event reference counts while its token is still one of the operation's
            // parameters. Pointers are compared, so an equal token elsewhere doesn't do.
            JnADOperation* pOperation = pCall->pkGetOperation(1, 0);
            int fHeld = 0;
            if (pOperation)
                for (JnADParameter* p : pOperation->rkGetParameters())
                    if (static_cast<JnADToken*>(p) == pRef->pToken) fHeld = 1;
            if (!fHeld) continue;
        }
        int fEvent = 0;
        JnObj* pInterface = pobjScopingInterface(pFunction, &fEvent);
        if (fEvents && !(pInterface && fEvent)) continue;
        const int fMethod = fEvents || fIsType(pFunction->pobjGetScope(), pk_TYPE_Component) || (pInterface && !fEvent);
        if (!fAdd) return 1;
        // A plain function gets one entry however often it is called: three calls of the same
        // function leave one entry without a token.
        if (!fMethod) {
            int fSeen = 0;
            for (const Found& f : found)
                if (f.pFunction == pFunction) fSeen = 1;
            if (!fSeen) found.push_back({pFunction, nullptr});
            continue;
        }
        int fSeen = 0;
        // A reference merges with an entry for the same method when either has no token or the
        // tokens can match; an entry without one takes over the reference's. References with no
        // token, token A and an incompatible token B thus give two entries, A and B.
        for (Found& f : found) {
            if (f.pFunction != pFunction) continue;
            if (!f.pToken) {
                f.pToken = pRef->pToken;
                fSeen = 1;
            } else if (f.pToken && pRef->pToken && f.pToken->fCanMatch(pRef->pToken)) {
                fSeen = 1;
            } else if (!pRef->pToken) {
                fSeen = 1;
            }
            if (fSeen) break;
        }
        if (!fSeen) found.push_back({pFunction, pRef->pToken});
    }
    if (!fAdd) return 0;
    for (const Found& f : found) Add(new RyVariableEntry(kObject, f.pFunction, 1, f.pToken));
    Sort(iCompareObjectEntries);
    return !found.empty();
}

int RyVariableEntry::ExpandVariable(int fAdd)
{
    auto* pVariable = static_cast<RyVariable*>(m_pObject);
    if (!fAdd) return pVariable->rFields().iGetLength() > 0 || pVariable->rViews().iGetLength() > 0;
    // Fields come before views when sorting is off. Value 1 gives the members their full names.
    for (JnObj* p : pVariable->rFields()) Add(new RyVariableEntry(kObject, p, 1, static_cast<JnADToken*>(nullptr)));
    for (JnObj* p : pVariable->rViews()) Add(new RyVariableEntry(kObject, p, 1, static_cast<JnADToken*>(nullptr)));
    Sort(iCompareMemberEntries);
    return rkGetNextLevel().iGetLength() > 0;
}

// Chooses the children by the object's type and, for a function, by the parent's kind, since the
// same function can stand for a call, an event or a member. An object that isn't stored has no
// children.
int RyVariableEntry::ExpandObject(int fAdd)
{
    auto* pObj = static_cast<JnObj*>(m_pObject);
    if (!pObj || !pObj->fIsStored()) return 0;
    if (fIsType(pObj, pk_TYPE_Panel) || fIsType(pObj, pk_TYPE_Page) || fIsType(pObj, pk_TYPE_Report)) {
        const RyVarClass eClass = fIsType(pObj, pk_TYPE_Panel)  ? VC_Panel
                                  : fIsType(pObj, pk_TYPE_Page) ? VC_Page
                                                                : VC_Report;
        std::vector<RyVariable*> variables;
        ValidOfClass(pkStore(), eClass, variables);
        if (!fAdd) return !variables.empty();
        for (RyVariable* p : variables) Add(new RyVariableEntry(kVariable, p, 0, static_cast<JnADToken*>(nullptr)));
        Sort(SortBoxEntryFn);
        return !variables.empty();
    }
    if (fIsType(pObj, pk_TYPE_Function)) {
        // A function reached in some other way, for instance among a field's related objects, is a
        // leaf.
        RyVariableEntry* pParent = pkParentEntry();
        if (!pParent) return 0;
        if (pParent->m_iKind == kCallGroup && (pParent->m_iValue == VC_Calls || pParent->m_iValue == VC_Events))
            return ExpandCalledFunction(fAdd, pObj);
        if (pParent->m_iKind == kInterfaceMembers && pParent->pkGetVerb() == pk_VERB_IntMethodFnc)
            return ExpandMethod(fAdd, pObj, pParent->m_iValue);
        if (pParent->m_iKind == kComponentMembers && pParent->pkGetVerb() == pk_VERB_ComMethodFnc)
            return ExpandMethod(fAdd, pObj, 0);
        return 0;
    }
    if (fIsType(pObj, pk_TYPE_Interface) || fIsType(pObj, pk_TYPE_Component)) {
        const int iKind = fIsType(pObj, pk_TYPE_Interface) ? kInterfaceMembers : kComponentMembers;
        struct Group {
            JnVerb* pVerb;
            int iValue;
        };
        std::vector<Group> groups;
        // The order here is the display order: methods, properties, then events for an interface,
        // methods and properties for a component.
        if (iKind == kInterfaceMembers)
            groups = {{pk_VERB_IntMethodFnc, 0}, {pk_VERB_IntPropertyFld, 0}, {pk_VERB_IntMethodFnc, 1}};
        else
            groups = {{pk_VERB_ComMethodFnc, 0}, {pk_VERB_ComPropertyFld, 0}};
        int fAny = 0;
        for (const Group& g : groups) {
            auto* pGroup = new RyVariableEntry(iKind, pObj, g.iValue, g.pVerb);
            if (!fAdd) {
                // A group not in the tree finds its members without a parent.
                const int fHas = pGroup->ExpandMembers(0);
                delete pGroup;
                if (fHas) return 1;
                continue;
            }
            // The group is attached with AddChild instead of Add, so it can be tested and
            // withdrawn before it is named. An empty group is taken out of the tree before it is
            // deleted, which keeps the parent from holding a dangling child.
            AddChild(pGroup);
            if (!pGroup->ExpandMembers(0)) {
                Remove(pGroup);
                delete pGroup;
                continue;
            }
            pGroup->FindProps();
            fAny = 1;
        }
        return fAny;
    }
    if (fIsType(pObj, pk_TYPE_Field) || fIsAttributeObj(pObj)) return ExpandField(fAdd, pObj);
    return 0;
}

// Gathers what the field refers to in the model: included fields, values, states, the occurrence
// number of an array and the target of a reference field. The field wrapper works on what
// SkipAttribute returns, so attributes and fields share this path.
int RyVariableEntry::ExpandField(int fAdd, JnObj* pField)
{
    JnGenFld field(JnGenFld::SkipAttribute(pField), nullptr, 1, 0);
    // Each of the view's lists starts its container afresh: they are gathered one by one.
    JnContainer<JnObj> objects;
    JnContainer<JnObj> part;
    field.iGetIncludedFields(part);
    for (JnObj* p : part) objects.AddToTail(p);
    field.iGetValues(part);
    for (JnObj* p : part) objects.AddToTail(p);
    field.iGetStates(part);
    for (JnObj* p : part) objects.AddToTail(p);
    part.FlushElems();
    if (field.fIsArray())
        if (JnQryObj* pOccurs = field.pkGetPropertyTarget(pk_VERB_FldOccursNbr))
            if (JnObj* p = pOccurs->pobjGetReal()) objects.AddToTail(p);
    if (field.fIsReferenceField()) {
        // The first target found wins, in the order component, interface, field. A component also
        // brings the interfaces it implements, listed beside it and not below it.
        if (JnObj* pComponent = field.pobjGetReferencedComponent()) {
            objects.AddToTail(pComponent);
            RyGenCom gen(pComponent, nullptr);
            JnContainer<JnObj> interfaces;
            gen.iGetImplementedInterfaces(interfaces, 0);
            for (JnObj* p : interfaces) objects.AddToTail(p);
        } else if (JnObj* pInterface = field.pobjGetReferencedInterface()) {
            objects.AddToTail(pInterface);
        } else if (JnObj* pReferenced = field.pobjGetReferencedField()) {
            objects.AddToTail(pReferenced);
        }
    }
    if (!fAdd) return objects.iGetLength() > 0;
    for (JnObj* p : objects) Add(new RyVariableEntry(kObject, p, 0, static_cast<JnADToken*>(nullptr)));
    Sort(iCompareObjectEntries);
    return objects.iGetLength() > 0;
}

// Derives the parameter groups of a called function from the caller's valid variables that refer
// to it with an agreeing token. Event input counts as output, because it is shown in the Output
// group.
int RyVariableEntry::ExpandCalledFunction(int fAdd, JnObj* pFunction)
{
    RyVariableStore* pStore = pkStore();
    if (!pStore) return 0;
    int fOutput = 0, fReturns = 0, fTokens = 0, fEventInput = 0;
    JnContainer<RyVariable> valid;
    pStore->GetValidVariables(valid);
    for (RyVariable* p : valid) {
        const RyVarClass e = p->eClass();
        if (!fRyIsParameterClass(e) || p->pobjReference() != pFunction ||
            !fTokensAgree(p->rKey().pkGetToken(), pkGetToken()))
            continue;
        if (e == VC_CallOutput || e == VC_QualifiedCallOutput || e == VC_EventInput) fOutput = 1;
        if (e == VC_CallReturns || e == VC_QualifiedCallReturns) fReturns = 1;
        if (e == VC_EventInput) fEventInput = 1;
        if (p->rKey().pkGetToken()) fTokens = 1;
    }
    if (!fAdd) return fOutput || fReturns;
    // The groups carry the calling function, not the called one, because the parameter variables
    // live in the caller's store. ExpandGroup takes the called function and token from this entry
    // as their parent.
    JnObj* pOwn = pobjGetFunction();
    if (fOutput)
        Add(new RyVariableEntry(kClassGroup, pOwn,
                                fTokens ? (fEventInput ? VC_EventInput : VC_QualifiedCallOutput) : VC_CallOutput,
                                static_cast<JnADToken*>(nullptr)));
    if (fReturns)
        Add(new RyVariableEntry(kClassGroup, pOwn, fTokens ? VC_QualifiedCallReturns : VC_CallReturns,
                                static_cast<JnADToken*>(nullptr)));
    return fOutput || fReturns;
}

// Uses the method's own store and makes it if needed, even for a probe. The groups carry the
// method as their object, so pkStore leads their contents to that store. For an event the Output
// group stands for the method's inputs, and there is no Returns group.
int RyVariableEntry::ExpandMethod(int fAdd, JnObj* pMethod, int fEvents)
{
    RyVariableStore* pStore = pkStoreOf(pMethod, 1);
    const int fOutput = fHasValidOfClass(pStore, fEvents ? VC_Input : VC_Output);
    const int fReturns = !fEvents && fHasValidOfClass(pStore, VC_Returns);
    if (!fAdd) return fOutput || fReturns;
    if (fOutput) Add(new RyVariableEntry(kCallGroup, pMethod, VC_Output, static_cast<JnADToken*>(nullptr)));
    if (fReturns) Add(new RyVariableEntry(kCallGroup, pMethod, VC_Returns, static_cast<JnADToken*>(nullptr)));
    return fOutput || fReturns;
}

// Reads the members from the entry's own object, kind, value and verb without consulting the
// parent, which lets ExpandObject probe a group that isn't in the tree.
int RyVariableEntry::ExpandMembers(int fAdd)
{
    auto* pObj = static_cast<JnObj*>(m_pObject);
    JnContainer<JnObj> members;
    if (m_iKind == kInterfaceMembers) {
        RY_ASSERT(fIsType(pObj, pk_TYPE_Interface), return 0);
        unsigned long ulSelection = pkGetVerb() == pk_VERB_IntPropertyFld ? RyGenInt::kProperties
                                    : m_iValue                            ? RyGenInt::kEventMethods
                                                                          : RyGenInt::kMethods;
        // The setting is off by default, and the base members are then left out of methods,
        // properties and events alike.
        if (!GetDefault(RyResText(kTxtActionDiagramSection), "Show IDispatch/IUnknown Methods", 0))
            ulSelection |= RyGenInt::kNoBaseMembers;
        RyGenInt gen(pObj, nullptr);
        gen.iGetInterfaceObjects(members, ulSelection, 0);
    } else {
        RY_ASSERT(fIsType(pObj, pk_TYPE_Component), return 0);
        RyGenCom gen(pObj, nullptr);
        if (pkGetVerb() == pk_VERB_ComPropertyFld)
            gen.iGetPropertyObjects(members);
        else
            gen.iGetMethodObjects(members);
    }
    if (!fAdd) return members.iGetLength() > 0;
    for (JnObj* p : members) Add(new RyVariableEntry(kObject, p, 0, static_cast<JnADToken*>(nullptr)));
    Sort(m_iKind == kInterfaceMembers ? iCompareMemberEntries : iCompareObjectEntries);
    return members.iGetLength() > 0;
}

void RyVariableEntry::SetAttr(int iVariant, int fSelected, Brush*& pBackground, LONG& lTextColor)
{
    // The name and expand state are worked out on first use, so painting needs no separate
    // preparation.
    FindProps();
    JnBoxEntry::SetAttr(iVariant, fSelected, pBackground, lTextColor);
    // The base class has set the colours by now. A selected row keeps them; otherwise an invalid
    // variable gets the error colour and objects their own.
    if (fSelected) return;
    if (m_iKind == kVariable) {
        lTextColor = static_cast<LONG>(
            lGetConfigColor(static_cast<RyVariable*>(m_pObject)->fIsValid() ? ET_AD_VARIABLE : ET_AD_ERROR));
    } else if (m_iKind == kFunction || m_iKind == kObject) {
        JNSetObjColor(static_cast<JnObj*>(m_pObject), lTextColor, false);
    }
}

int RyVariableEntry::iGetIconPosition()
{
    switch (m_iKind) {
    case kFunction:
    case kObject: return iGetIconPosi(static_cast<JnObj*>(m_pObject));
    case kCallGroup:
    case kClassGroup: return 36;
    case kVariable: return iGetIconPosi(pk_TYPE_Variable, 0);
    default: return 19;
    }
}

// Variant 1 marks an object that isn't extracted, 7 a panel, page or report group with nothing to
// expand, and 4 the rest.
int RyVariableEntry::iGetIconVariant()
{
    if (m_iKind == kFunction || m_iKind == kObject) {
        auto* pObj = static_cast<JnObj*>(m_pObject);
        if (pObj && !pObj->fIsObjectExtracted()) return 1;
    }
    if (m_iKind == kClassGroup && !fGetCanExpand() &&
        (m_iValue == VC_Panel || m_iValue == VC_Page || m_iValue == VC_Report))
        return 7;
    return 4;
}

void RyVariableEntry::LocateBitmap(int, int, int& iColumn, int& iRow)
{
    // Must come first: the variant depends on the expand flag, which FindProps sets.
    FindProps();
    iRow = iGetIconPosition();
    iColumn = iGetIconVariant();
}

// Copies the subtree recursively into masks. The indent is copied because fMatch compares it, and
// a child that returns no mask is left out along with everything below it.
JnBoxEntryMask* RyVariableEntry::pkNewBoxEntryMask()
{
    auto* pMask = new RyVariableEntryMask(*this);
    pMask->iIndent() = iIndent();
    pMask->SetCanExpand(fGetCanExpand());
    for (JnBoxEntry* pChild : rkGetNextLevel())
        if (JnBoxEntryMask* pChildMask = pChild->pkNewBoxEntryMask()) pMask->AddChild(pChildMask);
    return pMask;
}

// The name is copied, while the object, token and verb are kept as bare pointers for comparison.
// The mask doesn't own them or look into them.
RyVariableEntryMask::RyVariableEntryMask(RyVariableEntry& entry)
    : m_strName(entry.pszGetName()), m_iKind(entry.iGetKind()), m_pObject(entry.pGetObject()),
      m_iValue(entry.iGetValue()), m_pToken(entry.pGetTokenOrVerb())
{
}

// Level and kind must agree first. Identical object, value and token then match even if the name
// has changed; failing that, an equal name is enough, so an entry rebuilt around a new object
// still matches its old mask.
int RyVariableEntryMask::fMatch(JnBoxEntry* pBoxEntry)
{
    auto* pEntry = static_cast<RyVariableEntry*>(pBoxEntry);
    if (!pEntry || pEntry->iIndent() != iIndent() || pEntry->iGetKind() != m_iKind) return 0;
    if (pEntry->pGetObject() == m_pObject && pEntry->iGetValue() == m_iValue && pEntry->pGetTokenOrVerb() == m_pToken)
        return 1;
    return std::strcmp(pEntry->pszGetName(), m_strName.c_str()) == 0;
}
