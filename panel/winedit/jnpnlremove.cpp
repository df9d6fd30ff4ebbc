// Removing regions and fields from the model's definition of a panel, page or report.
#include "panel/winedit/jnpnlremove.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/win/jnwinpanel.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnrputils.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/largeprop.h"
#include "resources/ids/paneldesignerdlgs.h"

#include <vector>

namespace {
// Takes a region, a field or an attribute off a layout by removing triples that hang from the
// panel object, or by adding omits triples where a displayed view brings the field in.
// fRemoveElementFromModel is the entry: it picks the verbs by device type, takes the region's
// variable from the element or its parent, and hands both to the helpers. They pass fDo through,
// so one path serves the question and the deed. A refused removal is kept in a flag, and only a
// real run without a refusal re-synchronises the panel.
constexpr int kTypeRegion = 3;

// The verbs of a role by device type (0 panel, 1 report, 2 page).
struct RoleVerbs {
    // Indexed by device type. Outside 0 to 2 For answers null, which the helpers take quietly:
    // fCanUse says no and Triples gives an empty list.
    JnVerb* apVerb[3];
    JnVerb* For(int iDevice) const { return iDevice >= 0 && iDevice <= 2 ? apVerb[iDevice] : nullptr; }
};
// The four role tables are built at each call, so the verb pointers are read when they are needed
// and not during static initialisation.
RoleVerbs RegionVar() { return {{pk_VERB_PnlRegionVar, pk_VERB_RptRegionVar, pk_VERB_PgeRegionVar}}; }
RoleVerbs DisplaysFld() { return {{pk_VERB_PnlDisplaysFld, pk_VERB_RptPrintsFld, pk_VERB_PgeDisplaysFld}}; }
RoleVerbs DisplaysAtr() { return {{pk_VERB_PnlDisplaysAtr, pk_VERB_RptPrintsAtr, pk_VERB_PgeDisplaysAtr}}; }
RoleVerbs DisplaysVw() { return {{pk_VERB_PnlDisplaysVw, pk_VERB_RptPrintsVw, pk_VERB_PgeDisplaysVw}}; }

// The verbs chosen by a kind: 0 panel, 2 page, anything else report.
JnVerb* ByKind(const RoleVerbs& verbs, int iKind) { return verbs.For(iKind == 0 ? 0 : iKind == 2 ? 2 : 1); }
// The same mapping as ByKind: 0 is panel, 2 is page, and every other kind falls to the report's
// verb.
JnVerb* OmitsVerb(int iKind)
{
    return iKind == 0 ? pk_VERB_TrpOmitsPnlFld : iKind == 2 ? pk_VERB_TrpOmitsPgeFld : pk_VERB_TrpOmitsRptFld;
}

// The default region's variable name of a kind: "Panel", "Report" or "Page"; none otherwise.
const char* DeviceWord(int iKind)
{
    // The words come from the resources, so the default region is recognised by the resource text.
    // A null answer makes an unqualified triple belong to no region.
    switch (iKind) {
    case 0: return RyResText(kTxtPanelKind);
    case 1: return RyResText(kTxtReportKind);
    case 2: return RyResText(kTxtPageKind);
    default: return nullptr;
    }
}

bool fCanUse(JnVerb* pVerb)
{
    // Without a verb or a local model nothing can be used, so callers need no null test of their
    // own before asking.
    JnLocalMdl* pMdl = JnAppLocalMdl();
    return pVerb && pMdl && pMdl->CanUseVerb(pVerb, 0);
}

// The panel object's triples of the verb (to the target when given).
std::vector<JnTriple*> Triples(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget)
{
    // The pointers are copied out of the query's container, so a caller can remove or create
    // triples while it walks the result. A missing model, source or verb gives an empty list.
    std::vector<JnTriple*> out;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pMdl || !pSource || !pVerb) return out;
    JnContainer<JnTriple> found;
    pMdl->QueryTriple(pSource, pVerb, pTarget, nullptr, &found);
    for (JnTriple* p : found) out.push_back(p);
    found.FlushElems();
    return out;
}

// A displays triple belongs to the region of the variable: its qualifier names the variable,
// or it has none and the variable is the default region's of the kind.
bool fBelongsToRegion(JnTriple* pTriple, JnObj* pVariable, int iKind)
{
    // A qualifier decides alone, by object identity: when it names another variable the default
    // name is not tried.
    if (JnTriple* pQual = pTriple->pkFindQualTriple()) return pQual->pobjGetTarget() == pVariable;
    const char* pszWord = DeviceWord(iKind);
    return pszWord && pVariable->pszGetName() && RyString(pVariable->pszGetName()) == pszWord;
}

// Removes the triple; a refusal is logged with what it would have removed.
bool fRemove(JnTriple* pTriple, JnObj* pPanelObj)
{
    if (pTriple->pkRemoveTriple()) return true;
    // Reached only after a refusal, when the triple still stands and its target can be read for
    // the log. Missing names are logged as empty strings.
    JnObj* pTarget = pTriple->pobjGetTarget();
    if (pkRepoCallbacks())
        pkRepoCallbacks()->ErrorLog(kMsgPnlTripleNotRemoved,
                                    pTarget && pTarget->pszGetName() ? pTarget->pszGetName() : "",
                                    pPanelObj && pPanelObj->pszGetName() ? pPanelObj->pszGetName() : "");
    return false;
}
} // namespace

JnTriple* pkFindOwnTriple(JnObj* pObj, JnVerb* pVerb)
{
    if (!pObj || !pVerb) return nullptr;
    for (JnTriple* p = pObj->pkGetTriples(); p; p = p->pkNext())
        if (p->pkGetVerb() == pVerb && p->fIsStored() && p->fIsVisible(0, nullptr)) return p;
    return nullptr;
}

bool fViewHasField(JnObj* pView, JnObj* pObj)
{
    if (!pView || !pObj) return false;
    JnObjType* pType = pObj->pkGetObjType();
    if (pType != pk_TYPE_Field && pType != pk_TYPE_Attribute) return false;
    JnContainer<JnObj> fields;
    fGetFields(pView, fields);
    bool fHas = false;
    for (JnObj* p : fields) {
        // An entry that is null or has no type ends the search; what follows it is not looked at.
        if (!p || !p->pkGetObjType()) break;
        if (p == pObj) {
            fHas = true;
            break;
        }
    }
    // The loop is left by break and not by return, so the container is flushed whether or not the
    // field was found.
    fields.FlushElems();
    return fHas;
}

bool fRemoveDisplayTriples(JnObj* pPanelObj, JnVerb* pVerb, JnObj* pTarget, JnObj* pVariable, int iKind, int fDo,
                           int* pfRefused)
{
    // A null pTarget is allowed and means the triples to every target; the other objects are
    // required. False from here leaves *pfRefused untouched, so the caller can tell "not possible"
    // from "refused".
    if (!pPanelObj || !pVerb || !pVariable || !JnAppLocalMdl() || !fCanUse(pVerb)) return false;
    const std::vector<JnTriple*> triples = Triples(pPanelObj, pVerb, pTarget);
    if (triples.empty()) return false;
    for (JnTriple* pTriple : triples) {
        JnTriple* pQual = pTriple->pkFindQualTriple();
        if (pQual) {
            if (pQual->pobjGetTarget() != pVariable || !fDo) continue;
            if (!fCanUse(pQual->pkGetVerb())) return false;
            // The qualifier goes first. If the model refuses it, the displays triple is not tried
            // and stays with its qualifier, so it cannot turn into an unqualified triple of the
            // default region. The loop goes on with the next triple either way.
            if (!fRemove(pQual, pPanelObj) || !fRemove(pTriple, pPanelObj))
                if (pfRefused) *pfRefused = 1;
        } else if (fDo && fBelongsToRegion(pTriple, pVariable, iKind)) {
            if (!fRemove(pTriple, pPanelObj) && pfRefused) *pfRefused = 1;
        }
    }
    return true;
}

void AddOmitsFieldTriple(JnTriple* pDisplaysView, JnObj* pField, int iKind)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnVerb* pOmits = OmitsVerb(iKind);
    if (!pMdl || !pDisplaysView || !pField || !pOmits) return;
    // The source of the omits triple is the displays triple, not the panel object, so the field is
    // left out of this one display of the view and other displays of it are unaffected.
    const std::vector<JnTriple*> omits = Triples(pDisplaysView, pOmits, pField);
    // A qualified omits triple names one attribute of the field: the field itself needs an
    // unqualified one beside it.
    if (omits.size() == 1 && pOmits->Qualifier() && omits.front()->pkFindQualTriple()) {
        pMdl->CreateTriple(pDisplaysView, pOmits, pField, 1);
        return;
    }
    pMdl->HasOrCreateTriple(pDisplaysView, pOmits, pField);
}

bool fOmitViewField(JnObj* pPanelObj, JnObj* pField, JnObj* pVariable, int iKind, int fDo)
{
    JnVerb* pVerb = ByKind(DisplaysVw(), iKind);
    if (!pPanelObj || !pField || !pVariable || !fCanUse(pVerb)) return false;
    bool fResult = false;
    // The walk does not stop at the first match: when two views of the region both have the field,
    // each of their displays triples needs its own omits triple.
    for (JnTriple* pTriple : Triples(pPanelObj, pVerb, nullptr)) {
        if (!fBelongsToRegion(pTriple, pVariable, iKind) || !fViewHasField(pTriple->pobjGetTarget(), pField)) continue;
        if (fDo) AddOmitsFieldTriple(pTriple, pField, iKind);
        fResult = true;
    }
    return fResult;
}

int fOmitViewAttribute(JnObj* pPanelObj, JnVerb* pVerb, JnObj* pAttribute, JnObj* pVariable, int iKind, int fDo)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pPanelObj || !pVerb || !pAttribute || !pVariable || !pMdl) return 0;
    // The attribute is omitted by way of its field: its scope must be a field, and its qualifier
    // name tells which attribute of that field is meant. Without either there is nothing to write.
    JnObj* pField = pAttribute->pobjGetScope();
    if (!pField || pField->pkGetObjType() != pk_TYPE_Field) return 0;
    JnObj* pQualifier = pAttribute->pobjGetQualifierAsName();
    if (!pQualifier) return 0;
    JnVerb* pOmits = OmitsVerb(iKind);
    int fResult = 0;
    for (JnTriple* pTriple : Triples(pPanelObj, pVerb, nullptr)) {
        if (!fViewHasField(pTriple->pobjGetTarget(), pField) || !fBelongsToRegion(pTriple, pVariable, iKind)) continue;
        if (!fCanUse(pOmits)) return 0;
        // One suitable view is enough to answer the question, while a real run goes on through all
        // of them.
        if (!fDo) return 1;
        JnTriple* pOmit = pMdl->CreateTriple(pTriple, pOmits, pField, 1);
        // The new omits triple names the whole field; the qualifier hung on it narrows it to the
        // one attribute. AddOmitsFieldTriple relies on this difference when it meets such a
        // triple.
        JnVerb* pQualVerb = pOmits->Qualifier();
        if (!pOmit || !pQualVerb || !pMdl->HasOrCreateTriple(pOmit, pQualVerb, pQualifier)) return 0;
        fResult = 1;
    }
    return fResult;
}

int fRemoveElementFromModel(JnPnlElem* pElem, JnWinDevEdit* pEditor, int fDo)
{
    JnPanel* pPanel = pEditor ? pEditor->pkGetPanel() : nullptr;
    JnObj* pObj = pElem ? pElem->pobjGetObj() : nullptr;
    JnObj* pPanelObj = pPanel ? pPanel->pobjGetPnlObj() : nullptr;
    if (!pPanel || !pObj || !pObj->pkGetObjType() || !pPanelObj) return 0;
    const int iDevice = pPanel->eGetDeviceType();
    int fRefused = 0;
    // A refused removal answers 0 and leaves the panel as it is, without a re-synchronisation.
    auto done = [&]() {
        if (fRefused) return 0;
        if (fDo) pEditor->ReSyncPanel();
        return 1;
    };

    if (pElem->eGetType() == kTypeRegion) {
        JnVerb* pRegionVar = RegionVar().For(iDevice);
        JnTriple* pRegionTriple = nullptr;
        // The first triple from the panel object to this variable stands for the region; without
        // one the element is not a region of this panel in the model.
        for (JnTriple* p : Triples(pPanelObj, pRegionVar, pObj)) {
            pRegionTriple = p;
            break;
        }
        if (!pRegionTriple || !fCanUse(pRegionVar)) return 0;
        for (const RoleVerbs& role : {DisplaysAtr(), DisplaysFld(), DisplaysVw()}) {
            JnVerb* pVerb = role.For(iDevice);
            // A role without triples has to be skipped here, since fRemoveDisplayTriples answers
            // false for an empty list and that would end the whole removal.
            if (Triples(pPanelObj, pVerb, nullptr).empty()) continue;
            if (!fRemoveDisplayTriples(pPanelObj, pVerb, nullptr, pObj, 0, fDo, &fRefused)) return 0;
        }
        // The region's own triple goes last, and stays when any display triple was refused, so
        // that what remains still has its region.
        if (fDo && !fRefused && !fRemove(pRegionTriple, pPanelObj)) fRefused = 1;
        return done();
    }

    JnPnlElem* pParent = pElem->pkGetParent();
    // Only a direct child of a region can be removed; the parent's object is the variable that the
    // triples are matched against.
    JnObj* pVariable = pParent && pParent->eGetType() == kTypeRegion ? pParent->pobjGetObj() : nullptr;
    if (!pVariable) return 0;
    const int iKind = iDevice == DT_REPORT ? 1 : 0;
    if (pObj->pkGetObjType() == pk_TYPE_Field) {
        const bool fRemoved =
            fRemoveDisplayTriples(pPanelObj, DisplaysFld().For(iDevice), pObj, pVariable, iKind, fDo, &fRefused);
        // Both steps run before the results are joined: a field can be displayed directly and
        // through a view at once, and a short-circuit would leave it on the layout through the
        // view.
        const bool fOmitted = fOmitViewField(pPanelObj, pObj, pVariable, iDevice, fDo);
        return fRemoved || fOmitted ? done() : 0;
    }
    if (pObj->pkGetObjType() == pk_TYPE_Attribute) {
        const bool fRemoved =
            fRemoveDisplayTriples(pPanelObj, DisplaysAtr().For(iDevice), pObj, pVariable, iKind, fDo, &fRefused);
        const int iViewKind = iDevice == DT_PAGE ? 2 : iDevice == DT_REPORT ? 1 : 0;
        const int fOmitted = fOmitViewAttribute(pPanelObj, DisplaysVw().For(iDevice), pObj, pVariable, iViewKind, fDo);
        return fRemoved || fOmitted ? done() : 0;
    }
    return 0;
}
