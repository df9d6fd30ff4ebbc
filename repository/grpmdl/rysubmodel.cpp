// Sub-models: their file, editing, and the scan that extracts the objects their entries
// reach, each once per verb group.
#include "repository/grpmdl/rysubmodel.h"
#include "repository/grpmdl/jngmprivate.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/grpmdl/ryextract.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jnobjload.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/jnsort.h"
#include "repository/utils/jnsurrogate.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "resources/ids/groupmodel-extract.h"
#include "resources/ids/metadata.h"
#include "resources/ids/objects.h"
#include "resources/ids/repository.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {
// Turns a list of entries, each joining a type, an object and a verb group with two flags, into
// the objects to bring in from one group model. Loading needs the model's object table first; load
// and save swap the high byte of surrogates between the model's own id and its local alias. Scan
// takes the entries in order: each seeds a list of objects, which grows as triples and scope links
// are followed. Visit marks stay on the objects between entries, so a repeat under the same verb
// group does work only when it brings a new flag.
const char kSource[] = "Src\\GrpMdl\\Submdl";
// The longest piece of a line read at once.
constexpr int kLinePiece = 256;

// Puts a surrogate into the numbering of the given model by replacing its high byte; 0 stays 0
// because it stands for a placeholder. With model id 3 and alias 7, a high byte of 3 in the file
// becomes 7 on load and 3 again on save.
LONG InModel(LONG sur, int iModel) { return sur == 0 ? 0 : SetHighByte(sur, static_cast<unsigned char>(iModel)); }

} // namespace

// The element.

JnSubModelElement::JnSubModelElement(JnObjType* pType, JnObj* pObj, JnVerbGroup* pGroup, int fInclude, int fTraverse)
    : m_pType(pType), m_pObj(pObj), m_pGroup(pGroup), m_fInclude(fInclude), m_fTraverse(fTraverse)
{
}

// Type and object stay fixed, as fAddElements tells entries apart by that pair. The sub-model's
// changed and needs-save flags are not touched here.
JnSubModelElement* JnSubModelElement::pkChangeSmElem(JnVerbGroup* pGroup, int fInclude, int fTraverse)
{
    m_pGroup = pGroup;
    m_fInclude = fInclude;
    m_fTraverse = fTraverse;
    return this;
}

// The buffer must hold at least JnObj::kNameBufLen characters. A surrogate of 0 marks a
// placeholder, whose name is put together from type and object name; an entry without an object
// gives an empty string.
char* JnSubModelElement::pszGetFullName(char* pszBuffer)
{
    if (!m_pObj) return std::strcpy(pszBuffer, "");
    if (m_pObj->surGetSurrogate() != 0) return m_pObj->pszName(pszBuffer, JN_NAME_LIB_MODEL | JN_NAME_TYPE, nullptr);
    std::snprintf(pszBuffer, JnObj::kNameBufLen, "%s%s", m_pType ? m_pType->pszGetName() : "", m_pObj->pszGetName());
    return pszBuffer;
}

// The visited-with test of one element against the object's marks.

int JnObj::fIsVisitedWith(JnSubModelElement& element)
{
    // An object has one mark per verb group, holding the flags of its visits so far; 0 means the
    // object must be processed, 1 that nothing new would come of it. Example: a first visit with
    // include 0 and traverse 0 returns 0, a second with include 1 raises the mark and returns 0,
    // and a third with include 1 returns 1.
    JnVisitMark* pMark = Extra().pVisitedWith;
    while (pMark && pMark->pGroup != element.pkGetVerbGroup()) pMark = pMark->pNext;
    if (!pMark) {
        Extra().pVisitedWith = new JnVisitMark{element.pkGetVerbGroup(), element.fIncludeLPs(),
                                               element.fTraverseRelations(), Extra().pVisitedWith};
        return 0;
    }
    if (!pMark->fInclude && element.fIncludeLPs()) {
        pMark->fInclude = 1;
        if (element.fTraverseRelations()) pMark->fTraverse = 1;
        return 0;
    }
    if (pMark->fTraverse || !element.fTraverseRelations()) return 1;
    pMark->fTraverse = 1;
    if (element.fIncludeLPs()) pMark->fInclude = 1;
    return 0;
}

// The sub-model.

RySubModel::RySubModel(const char* pszPath, JnGrpMdl* pMdl)
    : JnOSFile(pszPath), m_pMdl(pMdl), m_pTypeAll(std::make_unique<JnObjType>(0, "ALL", GmText(kTxtAll), 1))
{
    RyString strAll(GmText(kTxtAll));
    m_pObjAll = new JnObj(strAll, *m_pTypeAll, nullptr, 0);
    // The placeholder is no object of the model: no look-up by name finds it.
    m_pObjAll->MapRemoveName();
}

RySubModel::~RySubModel()
{
    // The entries go before the placeholder they may point to, and the placeholder before its
    // type, which m_pTypeAll releases only after this body has run.
    m_elements.FlushData();
    delete m_pObjAll;
}

int RySubModel::fInit()
{
    RY_ASSERT_AT(m_pMdl, 64, return 0);
    // Must come before the lines are read, since fLoadLine looks their objects up in this table.
    if (!m_pMdl->LoadObjectTable()) return 0;
    // A sub-model without a file is a new, empty one and counts as success; its path is recorded
    // only by the first save.
    if (!Exists()) return 1;
    JnFileDesc file;
    if (!file.fOpen(Path(), "r")) return 0;
    char sz[kLinePiece];
    while (file.fGets(sz, sizeof sz))
        if (!fLoadLine(sz)) return 0;
    RecordPath();
    return 1;
}

// A malformed line is logged and skipped, and an entry whose object or verb group can't be found
// is dropped silently; both return 1 so that loading goes on. An unknown type or a surrogate of
// another model returns the result of RaiseError instead.
int RySubModel::fLoadLine(const char* pszLine)
{
    std::string strLine = GmLine(pszLine);
    long lObj = 0, lGroup = 0;
    int iType = 0, fInclude = 0, fTraverse = 0;
    if (std::sscanf(strLine.c_str(), "%ld %d %ld %d %d", &lObj, &iType, &lGroup, &fInclude, &fTraverse) != 5) {
        pkRepoCallbacks()->ErrorLog(kMsgBadLine, Path(), strLine.c_str());
        return 1;
    }
    JnMetaData* pMeta = Meta();
    RY_ASSERT(pMeta, return 0);
    JnObjType* pType = m_pTypeAll.get();
    if (iType != 0) {
        // Ids outside 0 to 255 are looked up as 0, so neither -1 nor 300 reaches the type look-up.
        pType = pMeta->pkGetType(iType < 0 || iType > 255 ? 0 : iType);
        if (!pType) {
            RyString strObj;
            strObj.Format(GmText(kTxtUnknownSurrogate), lObj);
            return pkRepoCallbacks()->RaiseError(kMsgUnknownType, 1, iType, strObj.c_str());
        }
    }
    auto sur = static_cast<LONG>(lObj);
    JnObj* pObj = m_pObjAll;
    if (sur != 0) {
        // The model must be checked before InModel overwrites the high byte; afterwards a foreign
        // surrogate would look like one of this model and could match an unrelated object.
        if (GetHighByte(sur) != m_pMdl->iGetId())
            return pkRepoCallbacks()->RaiseError(kMsgSubModelOtherModel, 1, Path(), m_pMdl->sMdlName().c_str());
        pObj = pType->FindObject(InModel(sur, m_pMdl->GetAliasID()));
    }
    if (!pObj || !pObj->fIsStored()) return 1;
    auto surGroup = static_cast<LONG>(lGroup);
    if (GetHighByte(surGroup) != m_pMdl->iGetId())
        return pkRepoCallbacks()->RaiseError(kMsgSubModelOtherModel, 1, Path(), m_pMdl->sMdlName().c_str());
    JnVerbGroup* pGroup = pMeta->VerbGroups().Find(InModel(surGroup, m_pMdl->GetAliasID()));
    if (pGroup) m_elements.Add(new JnSubModelElement(pType, pObj, pGroup, fInclude, fTraverse));
    return 1;
}

void RySubModel::RecordPath()
{
    char szKey[16];
    // The key is the group model's create id, so all sub-models of one group model share a single
    // key.
    std::snprintf(szKey, sizeof szKey, "%ld", static_cast<long>(m_pMdl->GetCreateID()));
    SetDefault(GmText(kTxtSubModelsSection), szKey, Path());
}

int RySubModel::fSave()
{
    RY_ASSERT_AT(m_pMdl, 344, return 0);
    for (JnSubModelElement* pElement : m_elements) RY_ASSERT_AT(pElement, 344, return 0);
    // The new definition is written beside the old and takes its place in one step: a save that
    // fails or is cut short leaves the old file whole, and the sub-model still needs saving.
    auto write = [&](JnFileDesc& file) {
        for (JnSubModelElement* pElement : m_elements) {
            JnObj* pObj = pElement->pobjGetObject();
            // Such an entry stays in the list but gets no line in the file.
            if (!pObj || !pObj->fIsStored()) continue;
            JnVerbGroup* pGroup = pElement->pkGetVerbGroup();
            int iType = pElement->pkGetType() == m_pTypeAll.get() ? 0 : pElement->pkGetType()->iGetId();
            if (!file.fPrintf("%ld %d %ld %d %d\n",
                              static_cast<long>(InModel(pObj->surGetSurrogate(), m_pMdl->iGetId())), iType,
                              static_cast<long>(pGroup ? InModel(pGroup->iGetId(), m_pMdl->iGetId()) : 0),
                              pElement->fIncludeLPs(), pElement->fTraverseRelations()))
                return 0;
        }
        return 1;
    };
    if (!fGmRewrite(Path(), write)) return 0;
    RecordPath();
    // Reached only after a successful rewrite; m_fChanged is left as it is.
    m_fNeedsSave = 0;
    return 1;
}

// Takes over the elements it accepts. Only type and object count for a duplicate, so the same
// object with another verb group or other flags is refused. Accepted pairs join the set at once,
// so of two equal new entries the first is kept and the second refused.
int RySubModel::fAddElements(JnContainer<JnSubModelElement>& elements)
{
    // The entries by type and object, so that each new one is told present by one look-up.
    std::set<std::pair<const void*, const JnObj*>> present;
    for (JnSubModelElement* pOld : m_elements) present.emplace(pOld->pkGetType(), pOld->pobjGetObject());
    std::vector<JnSubModelElement*> given(elements.begin(), elements.end());
    std::vector<JnSubModelElement*> refused;
    for (JnSubModelElement* pNew : given) {
        if (!present.emplace(pNew->pkGetType(), pNew->pobjGetObject()).second) {
            char sz[JnObj::kNameBufLen];
            pkRepoCallbacks()->ErrorLog(kMsgSubModelHasObject, GetFileName().c_str(), pNew->pszGetFullName(sz));
            refused.push_back(pNew);
            continue;
        }
        m_elements.AddToTail(pNew);
        m_fChanged = 1;
    }
    if (!refused.empty()) {
        // The selection keeps the entries taken, in their order, without a search for each refused one.
        const std::set<JnSubModelElement*> gone(refused.begin(), refused.end());
        // FlushElems empties the list without deleting the elements, which are still reached
        // through the copy in given. The refused ones are deleted last, when the caller's list no
        // longer holds them.
        elements.FlushElems();
        for (JnSubModelElement* p : given)
            if (!gone.count(p)) elements.AddToTail(p);
        for (JnSubModelElement* p : refused) delete p;
    }
    if (m_fChanged) m_fNeedsSave = 1;
    return 1;
}

void RySubModel::RemoveElem(JnSubModelElement* pElement)
{
    if (!pElement) return;
    m_elements.Remove(pElement);
    m_fNeedsSave = 1;
}

void RySubModel::Sort() { SortContainer(m_elements, reinterpret_cast<JnCompareFn>(&AlphaSortSubElem)); }

// Keeps the group's owning verbs only; without a group the list ends up empty and ScanObjScope
// adds nothing.
void RySubModel::SetScopeVerbs(JnVerbGroup* pGroup, JnContainer<JnVerb>& verbs)
{
    verbs.FlushElems();
    if (!pGroup) return;
    for (JnBasicObject* p : pGroup->Verbs())
        if (static_cast<JnVerb*>(p)->Owning()) verbs.AddToTail(static_cast<JnVerb*>(p));
}

int RySubModel::Scan()
{
    JnContainer<JnObj> all;
    JnContainer<JnVerb> scopeVerbs;
    JnVerbGroup* pPrevious = nullptr;
    bool fFirst = true;
    for (JnSubModelElement* pElement : m_elements) {
        // The scope verbs are rebuilt only when the group differs from the previous entry's, so
        // neighbours with the same group share them.
        if (fFirst || pElement->pkGetVerbGroup() != pPrevious) SetScopeVerbs(pElement->pkGetVerbGroup(), scopeVerbs);
        fFirst = false;
        pPrevious = pElement->pkGetVerbGroup();
        JnContainer<JnObj> objects;
        if (!ScanElem(*pElement, scopeVerbs, objects, 1)) return 0;
        for (JnObj* pObj : objects) all.AddToTail(pObj);
    }
    for (JnObj* pObj : all)
        if (pObj->iGetGrpMdlId() != m_pMdl->GetAliasID()) pObj->ClearVisitedWith();
    return 1;
}

// The list is both work queue and result, and may hold an object more than once. The visit marks
// end cycles: if A leads to B and B back to A, the second A is appended but skipped. A failed
// extraction stops the walk with 0.
int RySubModel::ScanElem(JnSubModelElement& element, JnContainer<JnVerb>& scopeVerbs, JnContainer<JnObj>& objects,
                         int fExtract)
{
    ScanElemObjs(element, objects);
    if (m_pExtract) m_pExtract->ReSetTrpVisit();
    // The list grows behind the walk: what an object reaches is walked in its turn.
    for (const JnContainerNode* pNode = objects.pHeadNode(); pNode; pNode = pNode->pNext) {
        JnObj& obj = *static_cast<JnObj*>(pNode->pData);
        // Unscoped model values are only flagged as extracted; nothing is copied for them and
        // nothing followed from them.
        if (!obj.pobjGetScope() && GmIsModelValue(obj)) {
            obj.fSetObjExtracted(1);
            continue;
        }
        if (obj.fIsStored() && obj.fIsVisitedWith(element)) continue;
        if (fExtract && m_pExtract && !m_pExtract->bExtractObject(obj, element.pkGetVerbGroup(), element.fIncludeLPs()))
            return 0;
        // The placeholder for every type has already listed the stored objects of all non-triple
        // types, so following links would only add repeats.
        if (element.pkGetType() == m_pTypeAll.get()) continue;
        ScanObjTrips(obj, element, objects);
        ScanObjScope(obj, scopeVerbs, objects);
    }
    return 1;
}

// Seeds the walk in one of three ways: the named object alone, all stored objects of one type, or
// those of every type except triples.
void RySubModel::ScanElemObjs(JnSubModelElement& element, JnContainer<JnObj>& objects)
{
    JnObj* pObj = element.pobjGetObject();
    if (pObj && pObj != m_pObjAll) {
        if (pObj->fIsStored()) objects.AddToTail(pObj);
        return;
    }
    JnMetaData* pMeta = Meta();
    if (!pMeta) return;
    auto AppendStored = [&objects](JnObjType* pType) {
        for (JnObj* p : pType->Objects().Elements())
            if (p->fIsStored()) objects.AddToTail(p);
    };
    if (element.pkGetType() != m_pTypeAll.get()) {
        if (element.pkGetType()->fIsTriple()) JNPostLoadTriples();
        AppendStored(element.pkGetType());
        return;
    }
    for (JnObjType* pType = pMeta->Types(); pType; pType = pType->Next()) {
        if (pType->fIsTriple()) continue;
        for (JnObj* p : pType->Objects().Elements()) {
            if (GmIsModelValue(*p))
                p->fSetObjExtracted(1);
            else if (p->fIsStored())
                objects.AddToTail(p);
        }
    }
}

// Appends the targets the object's triples lead to. A triple is itself an object with triples, so
// the method calls itself for each one, even where the triple's own target is not followed.
void RySubModel::ScanObjTrips(JnObj& obj, JnSubModelElement& element, JnContainer<JnObj>& objects)
{
    JnVerbGroup* pGroup = element.pkGetVerbGroup();
    // The verb ids are cached until the group changes. A null group may leave the set empty, which
    // does no harm because fAll then bypasses it.
    if (pGroup != m_pVerbSetGroup) {
        m_verbSet = GmVerbIds(pGroup);
        m_pVerbSetGroup = pGroup;
    }
    bool fAll = !pGroup || pGroup->fIsAll();
    for (JnTriple* pTriple = obj.pkGetTriples(); pTriple; pTriple = pTriple->pkNext()) {
        JnVerb* pVerb = pTriple->pkGetVerb();
        // Verbs with a model cardinality are followed only if the entry traverses relations,
        // whatever its verb group.
        if (pTriple->JnObj::fIsStored() && pVerb && (element.fTraverseRelations() || !pVerb->HasModelCard())) {
            JnObj* pSource = pTriple->pobjGetSource();
            // A triple hanging on another triple is followed even when its verb is outside the
            // group, unless that verb is a stop triple.
            bool fFollow =
                fAll || GmHasVerb(m_verbSet, pVerb) || (pSource && pSource->fIsTriple() && !pVerb->fIsStopTriple());
            JnObj* pTarget = pTriple->pobjGetTarget();
            if (fFollow && pTarget && pTarget->fIsStored() && !pTarget->fIsTriple()) objects.AddToTail(pTarget);
        }
        ScanObjTrips(*pTriple, element, objects);
    }
}

// Follows ownership instead of triples: for each owning verb whose source type is the object's,
// the scoped objects of its target type are appended. Two verbs with the same pair of types append
// an object twice; the visit marks absorb the repeat.
void RySubModel::ScanObjScope(JnObj& obj, JnContainer<JnVerb>& scopeVerbs, JnContainer<JnObj>& objects)
{
    for (JnVerb* pVerb : scopeVerbs) {
        if (pVerb->pkGetSourceType() != obj.pkGetObjType()) continue;
        for (JnObjectChain* pLink = obj.pkGetScopedChain(); pLink; pLink = pLink->pkGetNext()) {
            JnObj* p = pLink->pkGetObj();
            if (p && p->fIsStored() && p->pkGetObjType() == pVerb->pkGetTargetType()) objects.AddToTail(p);
        }
    }
}
