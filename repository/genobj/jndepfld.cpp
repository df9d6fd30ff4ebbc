// The dependants of fields and attributes: the entities that have them (through their
// relations, expanded), the functions, sources, messages, panels, reports and pages that use
// them, the sets and composite fields that hold them, their attribute objects and the COM
// interfaces and components that expose them.
#include "repository/genobj/jndepend.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jntypedobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryqrydata.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/view/jnent.h"

#include "resources/ids/dependency.h"

using namespace JnDependency;

namespace {
// Finds what depends on a field or an attribute. Each class has a table of kinds and a
// GetDependencies that hands the table and a switch to iGetDependencies; the switch sees one kind
// at a time, since wider questions come back through the same method bit by bit. Most kinds are
// the sources of one or two verbs. The entity kind is the long one: candidates are gathered by
// verb, widened through entity relations, then each entity is expanded and its attributes compared
// with the object. A new kind needs its table row, a place in both order lists and a case in the
// switch.
const JnDepClass kField{
    {{0x1, kTxtDepReferencingEntities, kJnDepAllKinds},
     {0x2, kTxtDepReferencingSources, kJnDepAllKinds},
     {0x4, kTxtDepReferencingMessages, kJnDepAllKinds},
     {0x8, kTxtDepReferencingFunctions, kJnDepAllKinds},
     {0x10, kTxtDepReferencingPanels, kJnDepAllKinds},
     {0x20, kTxtDepReferencingReports, kJnDepAllKinds},
     {0x800, kTxtDepReferencingPages, kJnDepAllKinds},
     {0x40, kTxtDepReferencingSets, kJnDepAllKinds},
     {0x80, kTxtDepComponentOfField, kJnDepAllKinds},
     {0x100, kTxtDepAttributesScopedByField, kJnDepAllKinds},
     {0x200, kTxtDepReferencingInterfaces, kJnDepAllKinds},
     {0x400, kTxtDepReferencingComponents, kJnDepAllKinds},
     {kJnDepDirectHeirs, kTxtDepDirectHeirs, kJnDepAllKinds}},
    {0x2, 0x4, 0x8, 0x10, 0x20, 0x800, 0x40, 0x80, 0x100, 0x200, 0x400, 0x1, 0x1000},
    {0x400, 0x800, 0x200, 0x100, 0x80, 0x40, 0x20, 0x10, 0x8, 0x4, 0x2, 0x1, 0x1000},
};

// The bits are not interchangeable with those of kField: 0x100 means pages here but scoped
// attributes there, and fields have their pages under 0x800. In both tables 0x1 stands near the
// end of the two orders, so a first-found question expands entities only after the verb searches
// gave nothing.
const JnDepClass kAttribute{
    {{0x1, kTxtDepReferencingEntities, kJnDepAllKinds},
     {0x2, kTxtDepReferencingSources, kJnDepAllKinds},
     {0x4, kTxtDepReferencingMessages, kJnDepAllKinds},
     {0x8, kTxtDepReferencingFunctions, kJnDepAllKinds},
     {0x10, kTxtDepReferencingPanels, kJnDepAllKinds},
     {0x20, kTxtDepReferencingReports, kJnDepAllKinds},
     {0x40, kTxtDepReferencingSets, kJnDepAllKinds},
     {0x80, kTxtDepComponentOfAttribute, kJnDepAllKinds},
     {0x100, kTxtDepReferencingPages, kJnDepAllKinds},
     {kJnDepDirectHeirs, kTxtDepDirectHeirs, kJnDepAllKinds}},
    {0x2, 0x4, 0x8, 0x10, 0x20, 0x100, 0x40, 0x80, 0x1, 0x1000},
    {0x80, 0x100, 0x40, 0x20, 0x10, 0x8, 0x4, 0x2, 0x1, 0x1000},
};

// Adds the sources of each verb to the list; false on a cancel.
bool fAllSources(JnObj* pObj, std::initializer_list<JnVerb*> verbs, RySimpleContainer<JnObj>& list, JnDepOutput& out)
{
    // Every verb is asked whatever the mode, so the list is not cut short in one-only modes. On
    // false it may be partly filled and must be dropped.
    for (JnVerb* pVerb : verbs)
        if (!out.fSources(pObj, pVerb, list)) return false;
    return true;
}

// The sources are not filtered by type here; iReferencingEntities skips those that are not
// entities, after using them to widen the search.
bool fEntityCandidates(JnObj* pObj, RySimpleContainer<JnObj>& list, JnDepOutput& out)
{
    return fAllSources(pObj,
                       {pk_VERB_EntHasDrvFld, pk_VERB_EntHasFld, pk_VERB_EntKnownFld, pk_VERB_TrpVirtualFld,
                        pk_VERB_TrpOverriddenAtrFld, pk_VERB_TrpAttributeFld},
                       list, out);
}

// The entities whose expansion holds an attribute whose model object is the object: the
// candidates S and every entity owned by or referring to one of the work list, directly or
// through others, each expanded in turn.
int iReferencingEntities(JnObj* pObj, RySimpleContainer<JnObj>& candidates, RySimpleContainer<JnObj>& work,
                         JnDepOutput& out)
{
    // Widens the candidates round by round. Starting from A, with B owned by A and C referring to
    // B, the rounds take in A, then B, then C. Should A also refer to C, it is found again but not
    // queued, as it is already a candidate; this is what ends the loop on circular relations.
    while (!work.IsEmpty()) {
        if (out.fCancelled()) return 0;
        RySimpleContainer<JnObj> next;
        for (auto* p = work.pHead(); p; p = p->pNext) {
            // The caller may seed the work list with objects that are not candidates yet; they
            // become candidates here.
            if (!candidates.Has(p->pItem)) candidates.AddToTail(p->pItem);
            if (!out.fSources(p->pItem, pk_VERB_EntOwnedEnt, next)) return 0;
            if (!out.fSources(p->pItem, pk_VERB_EntRefersEnt, next)) return 0;
        }
        // The list is emptied only after the walk over it. By then the whole round is among the
        // candidates, so the filter below lets through only new objects, each once.
        work.Flush();
        for (auto* p = next.pHead(); p; p = p->pNext)
            if (!candidates.Has(p->pItem) && !work.Has(p->pItem)) work.AddToTail(p->pItem);
    }
    RyQueryStoreClient client(0);
    // The store comes from the client object, which therefore stays in scope until the last entity
    // has been examined.
    JnQrySto* pStore = client.GetQueryStore();
    if (!pStore) return 0;
    for (auto* p = candidates.pHead(); p; p = p->pNext) {
        if (out.fCancelled()) return 0;
        JnObj* pEntity = p->pItem;
        if (pEntity->pkGetObjType() != pk_TYPE_Entity) continue;
        JnQryObj* pQry = pStore->pkQueryReal(pEntity);
        // An object without a query object or without an entity view is skipped and does not fail
        // the search.
        JnEnt* pEnt = pQry ? RyQryData::GetJnEnt(pQry, 0) : nullptr;
        if (!pEnt) continue;
        // Expansion must come before the attributes are read, because an entity can hold the
        // attribute through its relations and not only by its own triples.
        pEnt->Expand();
        JnContainer<JnEntAtr> attributes;
        pEnt->iGetAttributes(attributes);
        for (JnEntAtr* pAtr : attributes) {
            if (pAtr->pobjGetAtrObject() != pObj) continue;
            out.fAdd(pEntity);
            // One match is enough: an entity with several attributes for the same object is
            // counted once.
            break;
        }
        // Tested after each entity, so a one-only question expands no further entities once one
        // has matched.
        if (out.fFull()) break;
    }
    return out.iResult();
}

// The composite fields that include a field, and the scope of the Number object that scopes
// it; false on a cancel.
bool fComposites(JnObj* pField, RySimpleContainer<JnObj>& list, JnDepOutput& out)
{
    if (!out.fSources(pField, pk_VERB_FldIncludesFld, list)) return false;
    // Two scope levels are climbed: for a field scoped by a Number object that is itself scoped by
    // C, C is added. A Number object without a scope adds nothing.
    JnObj* pScope = pField->pobjGetScope();
    if (pScope && pScope->pkGetObjType() == pk_TYPE_Number && pScope->pobjGetScope())
        list.AddToTail(pScope->pobjGetScope());
    return true;
}
} // namespace

// The lambda runs only for a question with exactly one bit of kField in it. Its result is returned
// as it stands, so each case must itself give 0 after a cancel.
int JnField::GetDependencies(JnContainer<JnObj>* pResult, DWORD dwKinds, DWORD dwFlags, RyCancelDialogCtrl* pCancel)
{
    return iGetDependencies(this, kField, pResult, dwKinds, dwFlags, pCancel, [this](DWORD dwKind, JnDepOutput& out) {
        switch (dwKind) {
        case 0x1: {
            RySimpleContainer<JnObj> candidates;
            if (!fEntityCandidates(this, candidates, out)) return 0;
            RySimpleContainer<JnObj> work;
            // The work list is a separate copy, since the helper empties and refills it while the
            // candidates keep growing.
            work.CopyContainer(candidates, 1, 0);
            return iReferencingEntities(this, candidates, work, out);
        }
        case 0x2: return iSources(this, pk_VERB_SrcParameterFld, out);
        case 0x4: return iSources(this, pk_VERB_MsgParameterFld, out);
        case 0x8:
            // Both lists name the same five verbs. The first serves the quick try outside complete
            // mode; the second is the order in which sources are sought when that finds nothing.
            // The false leaves out functions in the field's scoped chain.
            return iVerbSequence(this,
                                 {pk_VERB_FncDualFld, pk_VERB_FncReturnsFld, pk_VERB_FncLocalFld, pk_VERB_FncOutputFld,
                                  pk_VERB_FncInputFld},
                                 {pk_VERB_FncInputFld, pk_VERB_FncDualFld, pk_VERB_FncOutputFld, pk_VERB_FncLocalFld,
                                  pk_VERB_FncReturnsFld},
                                 false, out);
        case 0x10: return iSources(this, pk_VERB_PnlDisplaysFld, out);
        case 0x20: return iSources(this, pk_VERB_RptPrintsFld, out);
        // The second verb is asked only in complete mode or when no set was found through the
        // first.
        case 0x40: return iSources(this, pk_VERB_SetIsFld, out, pk_VERB_SetMayFld);
        case 0x80: {
            RySimpleContainer<JnObj> list;
            if (!fComposites(this, list, out)) return 0;
            return out.iOutput(list);
        }
        // Only attributes whose scope is this very field count; others in its scoped chain are
        // left out.
        case 0x100: return iScoped(this, pk_TYPE_Attribute, true, out);
        case 0x200: return iSources(this, pk_VERB_IntPropertyFld, out);
        case 0x400: return iSources(this, pk_VERB_ComPropertyFld, out);
        case 0x800: return iSources(this, pk_VERB_PgeDisplaysFld, out);
        case kJnDepDirectHeirs: return iDirectHeirs(this, out);
        default: return 0;
        }
    });
}

// When several kinds are set, the table row that comes first names them: 0x800 with 0x40 gives the
// pages text, since the pages row precedes the sets row.
char* JnField::GetDependencyDescription(DWORD dwKinds) { return kField.pszDescription(dwKinds); }

DWORD JnField::GetNextLevelDependencyFlag(DWORD dwKinds) { return kField.dwNextLevel(dwKinds); }

// Differs from the field's method mainly in two kinds: the entity search also starts from the
// attribute's qualifier, and the composite search goes through the field that scopes the
// attribute.
int JnAttribute::GetDependencies(JnContainer<JnObj>* pResult, DWORD dwKinds, DWORD dwFlags, RyCancelDialogCtrl* pCancel)
{
    return iGetDependencies(
        this, kAttribute, pResult, dwKinds, dwFlags, pCancel, [this](DWORD dwKind, JnDepOutput& out) {
            switch (dwKind) {
            case 0x1: {
                if (out.fCancelled()) return 0;
                RySimpleContainer<JnObj> candidates;
                bool fFound = false;
                // Outside complete mode a hit among the stored triples supplies the candidates and
                // spares the six separate verb searches.
                if (!out.fComplete()) {
                    RySimpleContainer<JnVerb> quick;
                    for (JnVerb* pVerb : {pk_VERB_TrpOverriddenAtrFld, pk_VERB_TrpAttributeFld, pk_VERB_TrpVirtualFld,
                                          pk_VERB_EntKnownFld, pk_VERB_EntHasFld, pk_VERB_EntHasDrvFld})
                        quick.AddToTail(pVerb);
                    fFound = RyFindRealTripleSource(this, &quick, &candidates) != 0;
                }
                if (!fFound && !fEntityCandidates(this, candidates, out)) return 0;
                // The entities whose owned-by or refers-to relation carries the qualifier.
                RySimpleContainer<JnObj> work;
                // Relations are looked up by the outermost scope of the qualifier: if it is scoped
                // by X and X by Y, the sources are sought for Y. An attribute without a qualifier
                // skips this step.
                if (JnObj* pOuter = pobjGetQualifierAsName()) {
                    while (pOuter->pobjGetScope()) pOuter = pOuter->pobjGetScope();
                    // A relation verb may have no qualifier verb, in which case it contributes
                    // nothing. The sources go to the work list, from where iReferencingEntities
                    // adds them to the candidates and follows their own relations.
                    for (JnVerb* pVerb : {pk_VERB_EntOwnedEnt, pk_VERB_EntRefersEnt})
                        if (JnVerb* pQualVerb = pVerb->Qualifier(); pQualVerb && !out.fSources(pOuter, pQualVerb, work))
                            return 0;
                }
                work.CopyContainer(candidates, 1, 0);
                return iReferencingEntities(this, candidates, work, out);
            }
            case 0x2: return iSources(this, pk_VERB_SrcParameterFld, out);
            case 0x4: return iSources(this, pk_VERB_MsgParameterFld, out);
            case 0x8:
                return iVerbSequence(this,
                                     {pk_VERB_FncLocalAtr, pk_VERB_FncReturnsAtr, pk_VERB_FncOutputAtr,
                                      pk_VERB_FncDualAtr, pk_VERB_FncInputAtr},
                                     {pk_VERB_FncInputAtr, pk_VERB_FncDualAtr, pk_VERB_FncOutputAtr,
                                      pk_VERB_FncLocalAtr, pk_VERB_FncReturnsAtr},
                                     false, out);
            case 0x10: return iSources(this, pk_VERB_PnlDisplaysAtr, out);
            case 0x20: return iSources(this, pk_VERB_RptPrintsAtr, out);
            case 0x40: return iSources(this, pk_VERB_SetIsFld, out, pk_VERB_SetMayFld);
            case 0x80: {
                JnObj* pField = pobjGetScope();
                // Without a scoping field there is nothing to be composed into, so the answer is
                // 0.
                if (!pField) return 0;
                RySimpleContainer<JnObj> composites;
                if (!fComposites(pField, composites, out)) return 0;
                // The qualifier is what ties the two attributes together. For an attribute of
                // field F with qualifier Q, a composite C of F is reported only if C's scoped
                // chain has a stored attribute that also has Q. If this attribute has none, the
                // other must have none either.
                JnObj* pQualifier = pobjGetQualifierAsName();
                for (auto* p = composites.pHead(); p && !out.fFull(); p = p->pNext) {
                    if (out.fCancelled()) return 0;
                    for (JnObjectChain* pLink = p->pItem->pkGetScopedChain(); pLink; pLink = pLink->pkGetNext()) {
                        JnObj* pScoped = pLink->pkGetObj();
                        if (!pScoped || pScoped->pkGetObjType() != pk_TYPE_Attribute || !pScoped->fIsStored() ||
                            pScoped->pobjGetQualifierAsName() != pQualifier)
                            continue;
                        // The composite field is reported, not its matching attribute, and the
                        // break keeps it from being counted again for a further match.
                        out.fAdd(p->pItem);
                        break;
                    }
                }
                return out.iResult();
            }
            case 0x100: return iSources(this, pk_VERB_PgeDisplaysAtr, out);
            case kJnDepDirectHeirs: return iDirectHeirs(this, out);
            default: return 0;
            }
        });
}

char* JnAttribute::GetDependencyDescription(DWORD dwKinds) { return kAttribute.pszDescription(dwKinds); }

// Each listed kind leads on to kJnDepAllKinds, so every dependant found is next asked for all its
// own kinds; a value with no listed bit gives kJnDepLeaf and ends the descent.
DWORD JnAttribute::GetNextLevelDependencyFlag(DWORD dwKinds) { return kAttribute.dwNextLevel(dwKinds); }
