// The palette's edits of a variable's make-up: removing variables and members (a member held
// only through a view is omitted from that view) and what a view member contains.
#include "actiondiagram/variable/ryvaredit.h"
#include "actiondiagram/variable/ryvarentry.h"
#include "actiondiagram/variable/ryvarpalette.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnvarfld.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/panellayout.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/variables.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rystring.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {
constexpr const char* kSource = "Src\\Variable\\Varedit";

// Passes a null entry through as null, so fVariableOf can ask for the parent of an entry it has
// not found yet and test the results together.
RyVariableEntry* Parent(RyVariableEntry* p) { return p ? static_cast<RyVariableEntry*>(p->pkGetParent()) : nullptr; }

// The live triples from the source with the verb.
std::vector<JnTriple*> TriplesOf(JnObj* pSource, JnVerb* pVerb)
{
    // The matches are copied out before any caller acts on them. RemoveWithQualifiers and
    // CreateTriple change the very lists being walked here, so callers go through this copy. A
    // null source or verb gives an empty list, which lets a class without a qualifying verb pass
    // as "no qualifiers".
    std::vector<JnTriple*> out;
    if (!pSource || !pVerb) return out;
    for (JnTriple* p = pSource->pkGetTriples(); p; p = p->pkNext())
        if (p->fIsStored() && p->pkGetVerb() == pVerb) out.push_back(p);
    return out;
}

// Whether a membership triple belongs to the variable: qualified to it, or unqualified and
// owned by the standard variable of that name.
int fBelongsTo(JnTriple* pMember, JnVerb* pForVerb, JnObj* pVariable)
{
    // Qualifiers settle the question alone: once the membership has one, the variable must be
    // among the targets, and the names below are not consulted.
    std::vector<JnTriple*> qualifiers = TriplesOf(pMember, pForVerb);
    if (!qualifiers.empty()) {
        for (JnTriple* q : qualifiers)
            if (q->pobjGetTarget() == pVariable) return 1;
        return 0;
    }
    // An unqualified membership can belong to one of four standard names only. A null variable
    // becomes the empty name and is turned away by the same test.
    const std::string strName = RyStrUpper(pVariable ? pVariable->pszGetName() : "");
    if (strName != "INPUT" && strName != "OUTPUT" && strName != "RETURNS" && strName != "LOCAL") return 0;
    JnVerb* pVerb = pMember->pkGetVerb();
    const std::string strAlias = RyStrUpper(pVerb ? pVerb->GetAliasName() : "");
    // An alias that starts with "DUAL " counts for INPUT and for no other variable. Any other
    // alias must start with the variable's name: for INPUT its first five characters are compared,
    // for RETURNS the first seven.
    if (strAlias.rfind("DUAL ", 0) == 0) return strName == "INPUT";
    return strAlias.substr(0, strName.size()) == strName;
}

void RemoveWithQualifiers(JnTriple* pTriple)
{
    // The triple's own triples are gathered first and removed afterwards, because removing one
    // while walking would mean following pkNext from a removed triple. The triple that carries
    // them goes last.
    std::vector<JnTriple*> own;
    for (JnTriple* p = pTriple->pkGetTriples(); p; p = p->pkNext())
        if (p->fIsStored()) own.push_back(p);
    for (JnTriple* p : own) p->pkRemoveTriple();
    pTriple->pkRemoveTriple();
}

int fCanUse(JnVerb* pVerb)
{
    // Answers 0 when there is no local model or no verb, so callers may pass a verb they have not
    // tested.
    JnLocalMdl* pMdl = JnAppLocalMdl();
    return pMdl && pVerb && pMdl->CanUseVerb(pVerb, 0);
}

// The membership verbs of the class for the member's type, with the Dual one of the Input class.
std::vector<JnVerb*> MemberVerbs(RyVarClass eClass, JnObj* pMember, JnVerb*& rpForVerb)
{
    // An empty list means the class and member type have no membership verb. Otherwise the class's
    // own verb comes first, which fRemoveMember relies on when it tests verbs.front(). rpForVerb
    // receives the verb that qualifies a membership to a variable.
    std::vector<JnVerb*> verbs;
    JnVerb* pVerb = nullptr;
    if (!fRyMembershipVerbs(eClass, pMember, pVerb, rpForVerb)) return verbs;
    verbs.push_back(pVerb);
    // Input members can be held by either of two verbs, so both have to be searched. This matches
    // fBelongsTo, which counts a dual membership as INPUT. A member that is neither a field nor an
    // attribute is taken as a view.
    if (eClass == VC_Input) {
        JnObjType* pType = pMember->pkGetObjType();
        verbs.push_back(pType == pk_TYPE_Field       ? pk_VERB_FncDualFld
                        : pType == pk_TYPE_Attribute ? pk_VERB_FncDualAtr
                                                     : pk_VERB_FncDualVw);
    }
    return verbs;
}

int iClassTextId(RyVarClass eClass)
{
    switch (eClass) {
    case VC_Input: return kTxtVarInput;
    case VC_Output: return kTxtVarOutput;
    case VC_Returns: return kTxtVarReturns;
    case VC_Local: return kTxtVarLocal;
    default: return 0;
    }
}

// The gate for the edits here: fVariableOf, fRemoveMember and fRemoveVariable all refuse a class
// outside these four, and iClassTextId has a text for just these.
int fIsEditableClass(RyVarClass e) { return e == VC_Input || e == VC_Output || e == VC_Local || e == VC_Returns; }

// The membership triples of the member that belong to the variable.
std::vector<JnTriple*> OwnMemberships(JnObj* pFunction, RyVarClass eClass, JnObj* pMember, JnObj* pVariable)
{
    // MemberVerbs runs once, before the first pass of the loop, and fills pForVerb as it does so.
    // The variable is therefore set by the time fBelongsTo reads it.
    std::vector<JnTriple*> out;
    JnVerb* pForVerb = nullptr;
    for (JnVerb* pVerb : MemberVerbs(eClass, pMember, pForVerb))
        for (JnTriple* t : TriplesOf(pFunction, pVerb))
            if (t->pobjGetTarget() == pMember && fBelongsTo(t, pForVerb, pVariable)) out.push_back(t);
    return out;
}

// The qualifier an omit triple carries, or none.
JnObj* pobjOmitQualifier(JnTriple* pOmit)
{
    // Looks at the first live qualifier only. Null stands both for an omit without a qualifier and
    // for a model without the qualifier verb.
    JnVerb* pQualifierVerb = pk_VERB_TrpOmitsFld->Qualifier();
    if (!pQualifierVerb) return nullptr;
    std::vector<JnTriple*> qualifiers = TriplesOf(pOmit, pQualifierVerb);
    return qualifiers.empty() ? nullptr : qualifiers.front()->pobjGetTarget();
}

// Omits a field or attribute the variable holds through its views from each of them. An
// attribute is omitted as its scoping field qualified by the qualifier it takes as its name.
int fOmitThroughViews(JnObj* pFunction, RyVarClass eClass, JnObj* pMember, JnObj* pVariable, int fApply)
{
    // With fApply 0 nothing is written, and the result tells whether there is a view membership to
    // omit from. The member itself has no membership triple of its own here, since fRemoveMember
    // comes this way only after finding none.
    if (!fCanUse(pk_VERB_TrpOmitsFld)) return 0;
    JnObj* pField = pMember;
    JnObj* pQualifier = nullptr;
    JnVerb* pQualifierVerb = pk_VERB_TrpOmitsFld->Qualifier();
    // An omit names a field, so an attribute is turned into its scoping field plus the qualifier
    // that tells it from other attributes of that field. If either part is missing, or the
    // qualifier verb can't be used, the omit could not be expressed and the answer is 0.
    if (pMember->pkGetObjType() == pk_TYPE_Attribute) {
        pField = pMember->pobjGetScope();
        pQualifier = pMember->fHasQualifierAsName() ? pMember->pobjGetQualifierAsName() : nullptr;
        if (!pField || pField->pkGetObjType() != pk_TYPE_Field || !pQualifier || !pQualifierVerb ||
            !fCanUse(pQualifierVerb))
            return 0;
    }
    // The variable's fields with their sources, read from the effective model.
    RyQueryStoreClient client(0);
    JnContainer<JnObj> fields, views, sources;
    iJnGetVariableFields(pFunction, pVariable, eRyRepositoryClass(eClass), &fields, client.GetQueryStore(), &views,
                         &sources);
    std::vector<JnObj*> holding;
    JnIterator<JnObj> itField(fields);
    JnIterator<JnObj> itSource(sources);
    // The two containers run in parallel: the source at a position is where the field at that
    // position comes from. They must be walked together, and just the positions where the member's
    // source is a view are kept.
    while (itField.Walk() && itSource.Walk())
        if (itField.Data() == pMember && itSource.Data() && itSource.Data()->pkGetObjType() == pk_TYPE_View)
            holding.push_back(itSource.Data());
    int fDone = 0;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    for (JnObj* pView : holding)
        for (JnTriple* t : OwnMemberships(pFunction, eClass, pView, pVariable)) {
            // Set before the fApply test, so that a trial run and a real run give the same answer.
            fDone = 1;
            if (!fApply || !pMdl) continue;
            std::vector<JnTriple*> omits;
            for (JnTriple* o : TriplesOf(t, pk_VERB_TrpOmitsFld))
                if (o->pobjGetTarget() == pField) omits.push_back(o);
            // A qualified omit is added unless one with the same qualifier is there already, so
            // repeating the command adds nothing. The omit has to be created first because the
            // qualifier triple hangs from it.
            if (pQualifier) {
                if (std::none_of(omits.begin(), omits.end(),
                                 [&](JnTriple* o) { return pobjOmitQualifier(o) == pQualifier; }))
                    if (JnTriple* pOmit = pMdl->CreateTriple(t, pk_VERB_TrpOmitsFld, pField, 1))
                        pMdl->CreateTriple(pOmit, pQualifierVerb, pQualifier, 1);
                continue;
            }
            // A single bare omit of the field is already enough and is left alone. A single omit
            // that carries triples of its own may cover just a qualified form, so a bare one is
            // added beside it.
            if (omits.empty() || (omits.size() == 1 && omits.front()->pkGetTriples()))
                pMdl->CreateTriple(t, pk_VERB_TrpOmitsFld, pField, 1);
        }
    return fDone;
}

// Direct memberships take precedence: if the variable has any of the member, those are removed and
// the views are left as they are. Only a field or attribute without one is omitted through the
// views. A view without a membership gives 0.
int fRemoveMember(JnObj* pFunction, RyVarClass eClass, JnObj* pMember, JnObj* pVariable, int fApply)
{
    if (!JnAppLocalMdl() || !fIsEditableClass(eClass) || !pFunction || pFunction->pkGetObjType() != pk_TYPE_Function)
        return 0;
    JnVerb* pForVerb = nullptr;
    std::vector<JnVerb*> verbs = MemberVerbs(eClass, pMember, pForVerb);
    if (verbs.empty() || !fCanUse(pForVerb) || !fCanUse(verbs.front())) return 0;
    std::vector<JnTriple*> own = OwnMemberships(pFunction, eClass, pMember, pVariable);
    if (!own.empty()) {
        if (fApply)
            for (JnTriple* t : own) RemoveWithQualifiers(t);
        return 1;
    }
    if (pMember->pkGetObjType() == pk_TYPE_Field || pMember->pkGetObjType() == pk_TYPE_Attribute)
        return fOmitThroughViews(pFunction, eClass, pMember, pVariable, fApply);
    return 0;
}

int fRemoveVariable(JnObj* pFunction, RyVarClass eClass, JnObj* pVariable, int fApply)
{
    if (!JnAppLocalMdl() || !fIsEditableClass(eClass) || !pFunction || pFunction->pkGetObjType() != pk_TYPE_Function)
        return 0;
    // Both verbs are needed to recognise the variable: one holds it in the function, the other
    // names the class it is held as.
    if (!fCanUse(pk_VERB_TrpAsSys) || !fCanUse(pk_VERB_FncVariableVar)) return 0;
    JnTriple* pFound = nullptr;
    for (JnTriple* t : TriplesOf(pFunction, pk_VERB_FncVariableVar)) {
        if (t->pobjGetTarget() != pVariable) continue;
        // The class of a variable triple is read from its TrpAsSys target, and without one from
        // the variable's own name. So a variable named like the Input class text is an Input
        // variable with no further triple, and any other needs a target of that name.
        std::vector<JnTriple*> as = TriplesOf(t, pk_VERB_TrpAsSys);
        JnObj* pNamed = as.empty() ? pVariable : as.front()->pobjGetTarget();
        if (pNamed && std::string(pNamed->pszGetName()) == RyResText(iClassTextId(eClass))) pFound = t;
    }
    if (!pFound) return 0;
    // A trial run ends here, before the first triple is touched.
    if (!fApply) return 1;
    // The rows hold the addresses of the verb pointers, not their values. The table is set up
    // once, and reading through the address on each call picks up whatever the pointers hold then.
    // Columns are field, attribute and view, in the same order as kForVerbs.
    static JnVerb* const* const kMemberVerbs[][3] = {
        {&pk_VERB_FncInputFld, &pk_VERB_FncInputAtr, &pk_VERB_FncInputVw},
        {&pk_VERB_FncDualFld, &pk_VERB_FncDualAtr, &pk_VERB_FncDualVw},
        {&pk_VERB_FncOutputFld, &pk_VERB_FncOutputAtr, &pk_VERB_FncOutputVw},
        {&pk_VERB_FncLocalFld, &pk_VERB_FncLocalAtr, &pk_VERB_FncLocalVw},
        {&pk_VERB_FncReturnsFld, &pk_VERB_FncReturnsAtr, &pk_VERB_FncReturnsVw},
    };
    static JnVerb* const* const kForVerbs[3] = {&pk_VERB_TrpForPflVar, &pk_VERB_TrpForPatVar, &pk_VERB_TrpForPvwVar};
    // Input starts at row 0 and runs to row 1, which takes in the dual verbs. The other classes
    // cover one row: Output gives 2 to 2, Local 3 to 3 and Returns 4 to 4. Reordering kMemberVerbs
    // means changing these numbers too.
    const size_t iRow = eClass == VC_Output ? 2 : eClass == VC_Local ? 3 : eClass == VC_Returns ? 4 : 0;
    for (size_t r = iRow; r <= (eClass == VC_Input ? size_t{1} : iRow); ++r)
        for (int k = 0; k < 3; ++k) {
            JnVerb* pVerb = *kMemberVerbs[r][k];
            if (!fCanUse(pVerb)) continue;
            for (JnTriple* t : TriplesOf(pFunction, pVerb))
                if (fBelongsTo(t, *kForVerbs[k], pVariable)) RemoveWithQualifiers(t);
        }
    RemoveWithQualifiers(pFound);
    return 1;
}

// The function of the palette's current entry, when it may be changed at the model's level.
JnObj* pobjEditableFunction(RyVariablePalette& palette, RyVariableEntry* pEntry)
{
    // eClass is just a place for the palette to write to. The class used for the edits comes from
    // fVariableOf, which reads it from the tree.
    int eClass = 0;
    JnObj* pFunction = palette.pobjGetSelectionFunction(pEntry, eClass);
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pFunction || !pMdl || !pFunction->fCanEdit(0, 1)) return nullptr;
    if (!pMdl->CanUseLevel(pMdl->CurrentLevelId(), 0)) return nullptr;
    return pFunction;
}

// The variable entry and its class group of an entry that is a variable or a member of one.
int fVariableOf(RyVariableEntry* pEntry, RyVariableEntry*& rpVariable, RyVarClass& eClass)
{
    // The tree is class group, then variable, then member, and the class is the value of the group
    // entry. eClass is written before the editable test, so on a result of 0 it may have changed,
    // while rpVariable is null.
    rpVariable = nullptr;
    RyVariableEntry* pVariableEntry = pEntry && pEntry->iGetKind() == RyVariableEntry::kVariable ? pEntry
                                      : pEntry && pEntry->iGetKind() == RyVariableEntry::kObject ? Parent(pEntry)
                                                                                                 : nullptr;
    RyVariableEntry* pGroup = Parent(pVariableEntry);
    if (!pVariableEntry || pVariableEntry->iGetKind() != RyVariableEntry::kVariable || !pGroup ||
        pGroup->iGetKind() != RyVariableEntry::kClassGroup)
        return 0;
    eClass = static_cast<RyVarClass>(pGroup->iGetValue());
    if (!fIsEditableClass(eClass)) return 0;
    rpVariable = pVariableEntry;
    return 1;
}

// The texts and the commands below match by position, and fSetViewContains goes from one to the
// other with the same index. A new choice needs an entry at the same place in both, and the loops
// there run to 4.
const int kContainsTexts[] = {kTxtPnlContentsAll, kTxtPnlContentsKeys, kTxtPnlContentsNonkey,
                              kTxtPnlContentsTargetAttributes};
const int kContainsCommands[] = {kCmdViewContainsAll, kCmdViewContainsKeys, kCmdViewContainsNonKey,
                                 kCmdViewContainsTarget};
} // namespace

// With fApply 0 the same checks run without changing the model, which tells whether the command
// can be offered. The function is taken from the first entry, and the first entry that can't be
// removed ends the loop with 0.
int RyVariablePalette::fRemoveSelection(int fApply)
{
    std::vector<RyVariableEntry*> entries;
    GetSelectedEntries(entries);
    if (entries.empty()) return 0;
    JnObj* pFunction = pobjEditableFunction(*this, entries.front());
    if (!pFunction) return 0;
    for (RyVariableEntry* pEntry : entries) {
        RyVariableEntry* pVariableEntry = nullptr;
        RyVarClass eClass = VC_Undefined;
        if (!fVariableOf(pEntry, pVariableEntry, eClass)) return 0;
        RyVariable* pVariable = static_cast<RyVariable*>(pVariableEntry->pGetObject());
        JnObj* pVariableObj = pVariable ? pVariable->pobjVariable() : nullptr;
        if (!pVariableObj) return 0;
        // fVariableOf returns the entry itself when it is a variable, so equality here means the
        // whole variable goes and not one member of it.
        if (pEntry == pVariableEntry) {
            if (!fRemoveVariable(pFunction, eClass, pVariableObj, fApply)) return 0;
            continue;
        }
        auto* pMember = static_cast<JnObj*>(pEntry->pGetObject());
        // A missing object leaves the type null, and the test below then refuses it together with
        // the unsupported types.
        JnObjType* pType = pMember ? pMember->pkGetObjType() : nullptr;
        if (pType != pk_TYPE_Field && pType != pk_TYPE_Attribute && pType != pk_TYPE_View) return 0;
        if (!fRemoveMember(pFunction, eClass, pMember, pVariableObj, fApply)) return 0;
    }
    return 1;
}

// An iContainsId of 0 just shows the present state in the menu; any other value is the text id of
// the contents to set. The result is 1 once the selection is a view member, even if nothing could
// be enabled or changed.
int RyVariablePalette::fSetViewContains(int iContainsId)
{
    Menu* pMenu = pkGetPopupMenu();
    if (!pMenu) return 0;
    MenuFlagsArray& flags = GetFlags();
    // All four commands are cleared first, so each early return below leaves them disabled and
    // unchecked.
    for (int iId : kContainsCommands) {
        flags[iId] = 0;
        pMenu->CheckItem(iId, 0);
    }
    std::vector<RyVariableEntry*> entries;
    GetSelectedEntries(entries);
    if (entries.size() != 1) return 0;
    RyVariableEntry* pEntry = entries.front();
    JnObj* pFunction = pobjEditableFunction(*this, pEntry);
    RyVariableEntry* pVariableEntry = nullptr;
    RyVarClass eClass = VC_Undefined;
    if (!pFunction || pEntry->iGetKind() != RyVariableEntry::kObject || !fVariableOf(pEntry, pVariableEntry, eClass))
        return 0;
    auto* pView = static_cast<JnObj*>(pEntry->pGetObject());
    if (!pView || pView->pkGetObjType() != pk_TYPE_View) return 0;
    auto* pVariable = static_cast<RyVariable*>(pVariableEntry->pGetObject());
    JnObj* pVariableObj = pVariable ? pVariable->pobjVariable() : nullptr;
    if (!fCanUse(pk_VERB_TrpContainsSys) || !pVariableObj) return 1;
    std::vector<JnTriple*> own = OwnMemberships(pFunction, eClass, pView, pVariableObj);
    if (own.empty()) return 1;
    for (int iId : kContainsCommands) flags[iId] = 1;
    JnTriple* pMember = own.front();
    std::vector<JnTriple*> contains = TriplesOf(pMember, pk_VERB_TrpContainsSys);
    // With two or more triples no single choice describes the view, so the commands stay enabled
    // but none is checked, and a requested change is not made.
    if (contains.size() >= 2) return 1;
    int iCommand = 0;
    if (iContainsId) {
        // The contents are stored as a system object named by the resource text, which is created
        // on first use. The old triples are removed after this, so a failure to get the object
        // leaves the member as it was.
        JnObj* pSystem = pk_TYPE_System->FindObject(RyResText(iContainsId), nullptr, nullptr, -1, 0, 0);
        JnLocalMdl* pMdl = JnAppLocalMdl();
        if (!pSystem && pMdl) pSystem = pMdl->NewObject(RyResText(iContainsId), pk_TYPE_System, nullptr);
        if (!pSystem || !pMdl) return 1;
        for (JnTriple* t : contains) t->pkRemoveTriple();
        if (!pMdl->CreateTriple(pMember, pk_VERB_TrpContainsSys, pSystem, 1)) return 1;
        for (size_t i = 0; i < 4; ++i)
            if (kContainsTexts[i] == iContainsId) iCommand = kContainsCommands[i];
    } else if (contains.empty()) {
        // A membership without a contains triple is shown as containing everything.
        iCommand = kCmdViewContainsAll;
    } else {
        JnObj* pTarget = contains.front()->pobjGetTarget();
        // The target is recognised by its name. If that matches none of the four texts, iCommand
        // stays 0 and no command is checked.
        for (size_t i = 0; i < 4; ++i)
            if (pTarget && std::string(pTarget->pszGetName()) == RyResText(kContainsTexts[i]))
                iCommand = kContainsCommands[i];
    }
    if (iCommand) pMenu->CheckItem(iCommand, 1);
    return 1;
}
