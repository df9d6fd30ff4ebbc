// Panels, reports and pages: their verbs, the designer, the data accessor, the regions and
// the panels they inherit from.
#include "repository/object/jnpnlobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobjdef.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/jnadqryhier.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/jnvarfld.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/jnrputils.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/rypool.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rytimelog.h"
#include "resources/ids/localmodel.h"

#include <algorithm>
#include <string>

namespace {
// Gives panels, reports and pages one shared implementation, with virtual methods supplying the
// verbs and names that differ. Regions, one for each variable, are rebuilt either from a query
// store or from the local model's triples. A display triple leads to its region through a
// continuation triple, and one without any is assigned to a default region. Regions and mapped
// references are caches on the object, and FlushPropStore empties both. Large property data goes
// through an accessor that can be absent, so its users test for it.
const char kSource[] = "Src\\Object\\Pobj";

// The designer's menu resource, the same for the three classes.
constexpr UINT kDesignerMenuId = 1027;

// The local model's visible stored triples of the object and verb, the last first.
std::vector<JnTriple*> LastToFirst(JnLocalMdl* pMdl, JnObj* pSource, JnVerb* pVerb)
{
    JnContainer<JnTriple> triples;
    pMdl->QueryTriple(pSource, pVerb, nullptr, nullptr, &triples);
    std::vector<JnTriple*> result(triples.begin(), triples.end());
    std::reverse(result.begin(), result.end());
    return result;
}
} // namespace

RY_DEFINE_POOLED_CLASS(JnPnlObj)
JN_DEFINE_OBJECT_CLASS(JnRptObj, JnPnlObj)
JN_DEFINE_OBJECT_CLASS(RyPgeObj, JnPnlObj)

// Panels.

JnPnlObj::JnPnlObj(JnObjRecord& record) : JnObj(record) { MakeAccessor(); }

JnPnlObj::JnPnlObj(const char* pszName, JnObjType* pType, JnObj* pScope) : JnObj(pszName, pType, pScope)
{
    MakeAccessor();
}

JnPnlObj::~JnPnlObj()
{
    // The accessor was created with a pointer to this object, so it is released while the regions
    // and mappings still exist.
    m_pAccessor.reset();
    FlushPropStore();
}

// Runs inside the base constructor, when a report or page is still only a JnPnlObj. Virtual calls
// made on the object from here reach the panel versions, not those of the later class.
void JnPnlObj::MakeAccessor()
{
    // Without callbacks the accessor stays null, and the methods that forward to it then answer
    // with null or 0 or do nothing.
    if (RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks())
        m_pAccessor.reset(pCallbacks->pkCreateLargePropertyDataAccessor(this));
}

// The result doubles as a yes or no and as a menu text id, so callers should test it for non-zero
// and not compare it with 1.
int JnPnlObj::iCanEditDiagram() { return fGenCanEditObj() ? kTxtMenuDeviceDesigner : 0; }

void JnPnlObj::OpenDesigner()
{
    // The warning check comes second, so it is not run for an object that cannot be edited.
    if (iCanEditDiagram() && fWarnObjFlag()) pkRepoCallbacks()->pkCreateWinPnlRpt(this);
}

void JnPnlObj::EditDiagram()
{
    char szName[kNameBufLen];
    pszName(szName, JN_NAME_TYPE | JN_NAME_LIB_MODEL, nullptr, sizeof szName);
    // The timer lives until the method returns, so its span covers the opening of the designer.
    RyTimeLogger timer("Edit - %s", szName);
    OpenDesigner();
}

// Opens the designer directly, without the time log entry that panels and reports write.
void RyPgeObj::EditDiagram() { OpenDesigner(); }

JnLargeProperty* JnPnlObj::pkGetPanelLargeProperty(PropType eType) { return pkGetLargeProperty(eType, 0); }

// The data accessor.

JnPanel* JnPnlObj::pkCreateDataInstance(int iArg, PanelLoadMethod eMethod)
{
    // The cast is not checked at run time: the accessor must hand back a JnPanel or null.
    return m_pAccessor ? static_cast<JnPanel*>(m_pAccessor->pkCreateDataInstance(iArg, static_cast<int>(eMethod)))
                       : nullptr;
}

void JnPnlObj::DeleteDataInstance(int iArg)
{
    if (m_pAccessor) m_pAccessor->DeleteDataInstance(iArg);
}

void JnPnlObj::FlushUnusedDataInstance()
{
    if (m_pAccessor) m_pAccessor->FlushUnusedDataInstance();
}

int JnPnlObj::fUpgrade() { return m_pAccessor ? m_pAccessor->fUpgrade() : 0; }

// A result of 0 can also mean that there is no accessor to ask.
int JnPnlObj::fNeedsUpgrade() { return m_pAccessor ? m_pAccessor->fNeedsUpgrade() : 0; }

int JnPnlObj::fUpgradeLargeProperty(int iArg) { return m_pAccessor ? m_pAccessor->fUpgradeLargeProperty(iArg) : 0; }

// The static function receives the pointer as it is, null included, so this is the one forwarding
// method here without a test.
WORD JnPnlObj::wGetUsage() const { return JnLargePropertyDataAccessor::wGetUsage(m_pAccessor.get()); }

// The verbs of the three classes.

UINT JnPnlObj::uGetMenuId() { return kDesignerMenuId; }
// A display verb leads from the panel to what it shows. Each is paired by kind with a continuation
// verb below, and the loaders rely on that pairing.
JnVerb* JnPnlObj::pkGetVwVerb() { return pk_VERB_PnlDisplaysVw; }
JnVerb* JnPnlObj::pkGetFldVerb() { return pk_VERB_PnlDisplaysFld; }
JnVerb* JnPnlObj::pkGetAtrVerb() { return pk_VERB_PnlDisplaysAtr; }
// A continuation verb has the display triple itself as its source and a region's variable as its
// target.
JnVerb* JnPnlObj::pkGetVwContVerb() { return pk_VERB_TrpForAvwVar; }
JnVerb* JnPnlObj::pkGetFldContVerb() { return pk_VERB_TrpForAflVar; }
JnVerb* JnPnlObj::pkGetAtrContVerb() { return pk_VERB_TrpForAatVar; }
// Links the panel directly to the variable of a region. pkCreateRegionAndTriple asks the source
// object for it, so a report gets the report verb even when another class starts the call.
JnVerb* JnPnlObj::pkGetRegionVerb() { return pk_VERB_PnlRegionVar; }
// Also the name of the variable behind the default region, which is looked up or created under
// this text.
const char* JnPnlObj::pszGetDefaultRegionName() { return "Panel"; }

UINT JnRptObj::uGetMenuId() { return kDesignerMenuId; }
// The report's verbs must stay in step with the panel's: same kinds, same pairing of display and
// continuation.
JnVerb* JnRptObj::pkGetVwVerb() { return pk_VERB_RptPrintsVw; }
JnVerb* JnRptObj::pkGetFldVerb() { return pk_VERB_RptPrintsFld; }
JnVerb* JnRptObj::pkGetAtrVerb() { return pk_VERB_RptPrintsAtr; }
JnVerb* JnRptObj::pkGetVwContVerb() { return pk_VERB_TrpForRvwVar; }
JnVerb* JnRptObj::pkGetFldContVerb() { return pk_VERB_TrpForRptVar; }
JnVerb* JnRptObj::pkGetAtrContVerb() { return pk_VERB_TrpForRatVar; }
JnVerb* JnRptObj::pkGetRegionVerb() { return pk_VERB_RptRegionVar; }
const char* JnRptObj::pszGetDefaultRegionName() { return "Report"; }

UINT RyPgeObj::uGetMenuId() { return kDesignerMenuId; }
// The page verbs follow the same pairing; a display verb matched with another class's continuation
// verb would make the loaders miss existing continuations.
JnVerb* RyPgeObj::pkGetVwVerb() { return pk_VERB_PgeDisplaysVw; }
JnVerb* RyPgeObj::pkGetFldVerb() { return pk_VERB_PgeDisplaysFld; }
JnVerb* RyPgeObj::pkGetAtrVerb() { return pk_VERB_PgeDisplaysAtr; }
JnVerb* RyPgeObj::pkGetVwContVerb() { return pk_VERB_TrpForWvwVar; }
JnVerb* RyPgeObj::pkGetFldContVerb() { return pk_VERB_TrpForWflVar; }
JnVerb* RyPgeObj::pkGetAtrContVerb() { return pk_VERB_TrpForWatVar; }
JnVerb* RyPgeObj::pkGetRegionVerb() { return pk_VERB_PgeRegionVar; }
const char* RyPgeObj::pszGetDefaultRegionName() { return "Page"; }

// Regions.

JnRegion* JnPnlObj::pkGetRegion(JnObj* pVariable) const
{
    // Variables are compared by address. Both creating methods search here first, which keeps the
    // list to one region per variable.
    for (JnRegion* pRegion : m_regions)
        if (pRegion->pobjGetVariable() == pVariable) return pRegion;
    return nullptr;
}

void JnPnlObj::GetCtRegion(JnContainer<JnRegion>& out) const
{
    out.InitContainer();
    out.CopyContainer(m_regions);
}

JnRegion* JnPnlObj::pkGetCreateRegion(JnObj* pVariable)
{
    if (JnRegion* pRegion = pkGetRegion(pVariable)) return pRegion;
    // The new region is empty: its objects are loaded later by whoever asked for it.
    auto* pRegion = new JnRegion(this, pVariable);
    m_regions.AddToTail(pRegion);
    return pRegion;
}

JnRegion* JnPnlObj::pkCreateRegionAndTriple(JnObj* pSourcePanel, JnObj* pVariable)
{
    // An existing region ends the call at once, so no triple is added for it.
    if (JnRegion* pRegion = pkGetRegion(pVariable)) return pRegion;
    // The source is a panel, report or page object: its own class names its region verb.
    if (auto* pSource = dynamic_cast<JnPnlObj*>(pSourcePanel))
        fCreateTriple(pSource, pSource->pkGetRegionVerb(), pVariable);
    // The triple belongs to the source panel, which can be an ancestor, but the region belongs to
    // this object. A source that is null or of another class gives a region without a triple.
    auto* pRegion = new JnRegion(this, pVariable);
    m_regions.AddToTail(pRegion);
    return pRegion;
}

void JnPnlObj::CreateLoadRegion(JnObj* pSourcePanel, JnObj* pVariable)
{
    JnRegion* pRegion = pkCreateRegionAndTriple(pSourcePanel, pVariable);
    // A region that has already loaded its objects is left as it is, so repeated calls do not load
    // twice.
    if (!pRegion->fObjLoaded()) pRegion->LoadObjects();
}

void JnPnlObj::FlushPropStore()
{
    m_regions.FlushData();
    // Mapped references go together with the regions, so neither cache outlives a reload of the
    // other.
    m_mappings.clear();
}

JnObj* JnPnlObj::pobjDefaultRegionVariable()
{
    // Copied into a string because the callee takes a writable buffer, which a literal is not.
    std::string strName(pszGetDefaultRegionName());
    return pobjHasOrCreateVariable(nullptr, strName.data());
}

// Loading the regions.

void JnPnlObj::LoadPropStore()
{
    // Flushed before the store is asked for: when there is no store, the object ends up with no
    // regions instead of the old ones.
    FlushPropStore();
    // Declared before the containers of query triples, so it is destroyed after them.
    RyQueryStoreClient client(0);
    JnQrySto* pStore = client.GetQueryStore();
    if (!pStore) return;
    JnContainer<JnQryTrp> props;
    // One query fetches the triples of all verbs, and the lists for each verb are then picked out
    // of this container.
    JNGetQryProps(pStore, this, props);
    JnContainer<JnQryTrp> regionTriples;
    JnExtractQryProps(props, regionTriples, pkGetRegionVerb());
    // Regions named by a region triple come first. A target that is still virtual is passed over
    // here.
    for (JnQryTrp* t : regionTriples)
        if (JnQryObj* pTarget = t->pkGetTarget(); pTarget && !pTarget->fIsVirtual())
            pkGetCreateRegion(pTarget->pobjGetReal());
    const std::pair<JnVerb*, JnVerb*> displays[] = {
        {pkGetVwVerb(), pkGetVwContVerb()}, {pkGetFldVerb(), pkGetFldContVerb()}, {pkGetAtrVerb(), pkGetAtrContVerb()}};
    // Views, fields and attributes are taken in this order, which also sets the order of regions
    // first met through a display triple.
    for (const auto& [pDisplayVerb, pContVerb] : displays) {
        JnContainer<JnQryTrp> display;
        JnExtractQryProps(props, display, pDisplayVerb);
        LoadDisplayPropStore(display, pDisplayVerb, pContVerb);
    }
    // Objects are loaded only now, because the display step above can still add regions and
    // continuation triples.
    for (JnRegion* pRegion : m_regions)
        if (!pRegion->fObjLoaded()) pRegion->LoadObjects();
}

void JnPnlObj::LoadDisplayPropStore(JnContainer<JnQryTrp>& display, JnVerb*, JnVerb* pContVerb)
{
    for (JnQryTrp* d : display) {
        JnContainer<JnQryTrp> continuations;
        d->iQueryTriples(continuations, pContVerb, 0, 0);
        // Called for its effect only: the displayed object is made real, and the returned pointer
        // is not needed.
        if (JnQryObj* pTarget = d->pkGetTarget()) pTarget->pobjMakeReal(nullptr);
        JnObj* pSource = d->pkGetSource() ? d->pkGetSource()->pobjMakeReal(nullptr) : nullptr;
        if (continuations.iGetLength()) {
            // Every continuation counts, so one display triple can put its object into several
            // regions.
            for (JnQryTrp* c : continuations) {
                JnObj* pVariable = c->pkGetTarget() ? c->pkGetTarget()->pobjMakeReal(nullptr) : nullptr;
                if (pSource && pVariable) pkCreateRegionAndTriple(pSource, pVariable);
            }
            continue;
        }
        // A display triple without a continuation goes to the default region, for a report the one
        // of the variable "Report".
        JnObj* pVariable = pobjDefaultRegionVariable();
        if (!pVariable) continue;
        // The missing continuation is created on the display triple, so a later load finds the
        // variable through it and no longer takes this branch.
        if (JnObj* pDisplay = d->pobjMakeReal(nullptr)) fCreateTriple(pDisplay, pContVerb, pVariable);
        if (pSource) pkCreateRegionAndTriple(pSource, pVariable);
    }
}

void JnPnlObj::LoadLocalPropStore()
{
    JnLocalMdl* pMdl = Mdl();
    if (!pMdl) return;
    // Unlike LoadPropStore this does not flush first: regions already present are kept and found
    // again by their variable.
    for (JnTriple* pTriple : LastToFirst(pMdl, this, pkGetRegionVerb())) pkGetCreateRegion(pTriple->pobjGetTarget());
    LoadLocalDisplayPropStore(pkGetVwVerb(), pkGetVwContVerb());
    LoadLocalDisplayPropStore(pkGetFldVerb(), pkGetFldContVerb());
    LoadLocalDisplayPropStore(pkGetAtrVerb(), pkGetAtrContVerb());
}

void JnPnlObj::LoadLocalDisplayPropStore(JnVerb* pDisplayVerb, JnVerb* pContVerb)
{
    // Not tested for null because LoadLocalPropStore has already returned when no model is open.
    JnLocalMdl* pMdl = Mdl();
    for (JnTriple* pDisplay : LastToFirst(pMdl, this, pDisplayVerb)) {
        JnContainer<JnTriple> continuations;
        pMdl->QueryTriple(pDisplay, pContVerb, nullptr, nullptr, &continuations);
        JnObj* pVariable = nullptr;
        // Only the first continuation is followed here, whereas the query store path goes through
        // all of them.
        if (JnTriple* pFirst = continuations.PeekHead()) {
            pVariable = pFirst->pobjGetTarget();
        } else {
            pVariable = pobjDefaultRegionVariable();
            if (!pVariable) continue;
            fCreateTriple(pDisplay, pContVerb, pVariable);
        }
        // A variable that already has a region is done, so objects are loaded here only for
        // regions that this display triple brings in.
        if (!pVariable || pkGetRegion(pVariable)) continue;
        pkGetCreateRegion(pVariable)->LoadObjects();
    }
}

// References of an inherited layout.

JnObj* JnPnlObj::pobjMapObjectReference(JnObj* pObj, JnObj* pFromPanel, JnObj* pVariable)
{
    RY_ASSERT(pObj, return nullptr);
    // An object referenced by this panel itself needs no translation.
    if (pFromPanel == this) return pObj;
    JnObjType* pType = pObj->pkGetObjType();
    // Fields and attributes are mapped region by region, since the result depends on the variable.
    // Other types have one mapping for the whole panel, kept in m_mappings.
    if (pType && (pType == pk_TYPE_Field || pType == pk_TYPE_Attribute))
        return pobjMapVariableObjectReference(pVariable, pObj, pFromPanel);
    for (const auto& [pReferenced, pMapped] : m_mappings)
        if (pReferenced == pObj) return pMapped;
    RyQueryStoreClient client(0);
    JnQrySto* pStore = client.GetQueryStore();
    JnQryObj* pFrom = pStore && pFromPanel ? pStore->pkQueryReal(pFromPanel) : nullptr;
    JnQryObj* pTo = pStore ? pStore->pkQueryReal(this) : nullptr;
    // The object itself is returned and nothing is cached, so a later call can still map it once
    // the store has both panels.
    if (!pFrom || !pTo) return pObj;
    JnObj* pMapped = pobjJnMapObjectReference(pFrom, pTo, pObj);
    m_mappings.emplace_back(pObj, pMapped);
    return pMapped;
}

JnObj* JnPnlObj::pobjMapVariableObjectReference(JnObj* pVariable, JnObj* pObj, JnObj* pFromPanel)
{
    JnRegion* pRegion = pkGetRegion(pVariable);
    // Without a region for the variable there is nothing to map through, and the reference stays
    // as it is.
    if (!pRegion) return pObj;
    // The mappings are loaded on first need, and before the lookup, which depends on them.
    if (!pRegion->fObjMappingLoaded()) pRegion->LoadObjectMappings(pFromPanel);
    return pRegion->pobjGetMappedObject(pObj);
}

void JnPnlObj::GetViews(JnContainer<JnObj>& out)
{
    // Emptied before anything can fail, so an early return leaves the caller an empty list and not
    // old entries.
    out.InitContainer();
    RyQueryStoreClient client(0);
    JnQrySto* pStore = client.GetQueryStore();
    JnQryObj* pQry = pStore ? pStore->pkQueryReal(this) : nullptr;
    if (!pQry) return;
    JnContainer<JnQryTrp> triples;
    // No verb is given and the loop tests no type, so the list can hold targets other than views.
    pQry->iQueryTriples(triples, nullptr, 0, 0);
    for (JnQryTrp* t : triples)
        if (JnObj* pTarget = t->pkGetTarget() ? t->pkGetTarget()->pobjMakeReal(nullptr) : nullptr)
            out.AddToTail(pTarget);
}

int JnPnlObj::fViewHasObject(JnObj* pVariable, JnObj* pView, JnObj* pObj) const
{
    JnRegion* pRegion = pkGetRegion(pVariable);
    return pRegion ? pRegion->fViewHasObject(pView, pObj) : 0;
}

int JnPnlObj::iGetCtObjInView(JnObj* pVariable, JnObj* pView, JnContainer<JnObj>* pOut) const
{
    JnRegion* pRegion = pkGetRegion(pVariable);
    // Returns -1 when the variable has no region, which keeps that case apart from a count of 0.
    // The output container is not touched then.
    return pRegion ? pRegion->iGetObjectsInView(pView, pOut) : -1;
}

int JnPnlObj::iGetCtObjNotInView(JnObj* pVariable, JnContainer<JnObj>* pOut) const
{
    JnRegion* pRegion = pkGetRegion(pVariable);
    return pRegion ? pRegion->iGetObjectsNotInView(pOut) : -1;
}

// Reads the keyed store, which is separate from m_regions and is not emptied by FlushPropStore.
int JnPnlObj::fGetRegion(LONG lKey, JnKeyedCtObj& out) const { return m_keyedStore.fGetCt(lKey, out); }

// Inheritance.

int JnPnlObj::fGetBaseObjects(JnQrySto* pStore, JnContainer<JnObj>& out)
{
    // Cleared ahead of the checks, so the list is empty on each return of 0.
    out.InitContainer();
    RY_ASSERT(pStore, return 0);
    JnQryObj* pQry = pStore->pkQueryReal(this);
    if (!pQry) return 0;
    JnContainer<JnQryObj> ancestors;
    if (!pQry->iQueryInheritenceObjects(ancestors)) return 0;
    for (JnQryObj* pAncestor : ancestors) {
        // Takes only ancestors that already have a real object; unlike pobjMakeReal in the
        // loaders, it is not asked to make one.
        JnObj* pBase = pAncestor->pobjGetReal();
        // The panel itself is left out, should the query list it among its ancestors.
        if (pBase && pBase != this) out.AddToTail(pBase);
    }
    // Success means that the query worked: the list can still be empty, for instance when the
    // panel itself was the only entry.
    return 1;
}
