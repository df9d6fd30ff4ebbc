// The generate-and-build list's tree: loading and reloading it, its filters and tests, the
// collections of objects it shows and the branches of its entries.
#include "program/genui/genlst.h"

#include "winbase/controls/jncustctl.h"
#include "repository/metadata/jnknowntypes.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/rytimelog.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "platform/ryutil/rytypes.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/genobj/jngenobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jnobjload.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/cmpmgr.h"
#include "resources/ids/dependency.h"
#include "resources/ids/generate.h"
#include "resources/ids/genobj.h"
#include "resources/ids/metadata.h"

#include <sys/stat.h>
#include <algorithm>
#include <cstring>
#include <string>

namespace {
const char* const kSource = "Genlst";
constexpr int kNameLen = 256;

bool Has(const std::vector<JnObj*>& v, JnObj* p) { return std::find(v.begin(), v.end(), p) != v.end(); }

// Ignores null and keeps the order in which objects were first added. The overload for the ordered
// set lets both kinds of collection be filled by the same call.
void AddOnce(std::vector<JnObj*>& v, JnObj* p)
{
    if (p && !Has(v, p)) v.push_back(p);
}

bool Has(const JnObjOrderedSet& s, JnObj* p) { return s.Has(p); }

void AddOnce(JnObjOrderedSet& s, JnObj* p) { s.Add(p); }

// These types hold their members through triples, while entities and fields hold theirs through
// scope. That is why the two kinds are tested and loaded by different methods.
bool IsContainerType(JnObjType* pType)
{
    return pType == pk_TYPE_SubjectArea || pType == pk_TYPE_List || pType == pk_TYPE_Package;
}

int fHasVisibleTriple(JnObj* pObj, JnVerb* pVerb)
{
    if (!pObj || !pVerb) return 0;
    for (JnTriple* p = pObj->pkGetTriples(); p; p = p->pkNext())
        if (p->pkGetVerb() == pVerb && p->fIsVisible(0, nullptr)) return 1;
    return 0;
}

// The visible triples that point at the object.
template <class Fn> void ForEachReferrer(JnObj* pObj, Fn fn)
{
    if (!pObj) return;
    for (JnTripleChain* p = pObj->pkGetTripleChain(); p; p = p->pkGetNext()) {
        JnTriple* pTriple = p->pkGetTriple();
        // The chain is filtered to triples that really end at the object. A callback stops the
        // walk by returning false.
        if (pTriple && pTriple->pobjGetTarget() == pObj && pTriple->fIsVisible(0, nullptr) && !fn(pTriple)) return;
    }
}
} // namespace

// Created on first use. Reload replaces the client, so ask for the store anew instead of keeping
// the pointer across a reload.
JnQrySto* JnWinGenList::pkGetQueryStore()
{
    if (!m_pClient) m_pClient = std::make_unique<RyQueryStoreClient>(1);
    return m_pClient->GetQueryStore();
}

// Compares the model's change count with the one LoadTopLevel stored. During a reload or a run the
// list does not count as stale, which keeps the entries in use from being replaced under it.
int JnWinGenList::fIsStale() const
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    return !m_fReloading && !m_fRunning && pMdl && pMdl->ChangeCount() != m_iStamp;
}

// Entry pointers taken before this call may be gone after it, as a reload frees the entries.
void JnWinGenList::ReloadIfStale()
{
    if (fIsStale()) Reload(0);
}

void JnWinGenList::DeselectAll()
{
    for (int i = 0; i < m_pListBox->GetCount(); ++i) m_pListBox->SetSel(i, 0);
}

// Selects the loaded entries whose objects are in m_selected. An object that stands in several
// branches is selected in all of them, and the first one in tree order becomes the current entry.
void JnWinGenList::SelectSelectedEntries()
{
    DeselectAll();
    JnContainer<JnBoxEntry> entries;
    CollectSelectedEntries(entries);
    m_pTreeBox->SelectMulti(entries);
    if (entries.iGetLength()) m_pTreeBox->SetCurrentSelected(*entries.begin());
}

void JnWinGenList::Reload(int fFromScratch)
{
    RyTimeLogger timer("Gen & Build Reload");
    RefreshEnvironment();
    // Full expansion is switched off while the tree is rebuilt, so the reload does not open every
    // branch, and is restored at the end.
    const int fFull = m_fFullExpansion;
    m_fFullExpansion = 0;
    // While this is set, LoadTopLevel empties the list box and the tree before it fills them, and
    // fIsStale answers 0, so no second reload starts inside this one.
    m_fReloading = 1;
    m_fNameAllocatorReady = JnGenObj::fCheckNameAllocator(NAC_CHECK_QUIET, nullptr, nullptr) == 0;
    DeselectAll();
    m_pClient = std::make_unique<RyQueryStoreClient>(1);
    m_memberships.clear();
    // The requests point at the entries.
    m_requests.clear();
    m_requestIndex.clear();
    // Dropping m_topLevel makes LoadTopLevel search the model again. Without it, a remembered set
    // of top objects is used once more.
    if (fFromScratch) {
        m_topLevel.clear();
        m_pListBox->Clear();
        m_pTreeBox->rkGetTree().FlushData();
    }
    m_pTreeBox->Draw(nullptr);
    ReInitMenu();
    if (m_pTreeBox->rkGetTree().iGetLength()) m_pTreeBox->SetCurrentSelected(*m_pTreeBox->rkGetTree().begin());
    m_fReloading = 0;
    m_fFullExpansion = fFull;
}

// Makes an entry for a real object or, with a null object, for a query object; one of the two is
// required. A parent takes the entry as its child. Without a parent the caller must put the result
// into the tree itself.
JnGenTreeBoxEntry* JnWinGenList::pkAddEntry(JnGenTreeBoxEntry* pParent, JnObj* pObj, JnQryObj* pQry)
{
    // Outside list mode 1 a new entry clears its object's remote generation mark, even if the
    // object already stands elsewhere in the tree.
    if (m_iListMode != 1 && pObj) pObj->SetSelectedforRemoteGen(0);
    RY_ASSERT(pObj || pQry, return nullptr);
    auto* pEntry = new JnGenTreeBoxEntry(pObj, this, pQry);
    if (pParent) pParent->AddChild(pEntry);
    pEntry->SetDisplayText();
    return pEntry;
}

// Fills the top of the tree from the first source that applies: the internal functions or topic
// references filter, the selection, the remembered top objects, or a walk through the whole model.
// A preselected list skips the two filter views.
void JnWinGenList::LoadTopLevel(JnContainer<JnBoxEntry>* pTree, JnBoxEntry*&)
{
    RY_ASSERT(pTree, return);
    RyTimeLogger timer("Gen & Build LoadTopLevel");
    JNPostLoadTriples();
    // Taken after the triples are loaded and before the entries are made, so a change during the
    // walk leaves the list stale.
    if (JnLocalMdl* pMdl = JnAppLocalMdl()) m_iStamp = pMdl->ChangeCount();
    m_memberships.clear();
    if (m_fReloading) {
        m_pListBox->Clear();
        pTree->FlushData();
    }
    Progressf("%s", "");
    if (!m_fPreselected) {
        static const struct {
            int iFilter;
            int iText;
        } kFilterTexts[] = {{kFilterTablesAndViews, kTxtFilterTablesAndViews},
                            {kFilterFunctions, kTxtFilterFunctions},
                            {kFilterTopics, kTxtFilterTopics},
                            {kFilterCallGraph, kTxtFilterCallGraph},
                            {kFilterInternals, kTxtFilterInternals},
                            {kFilterTopicReferences, kTxtFilterTopicReferences}};
        const char* pszText = "";
        for (const auto& f : kFilterTexts)
            if (f.iFilter == m_iTypeFilter) pszText = RyResText(f.iText);
        if (JnWinMDIBase* pFrame = pk_APP ? pk_APP->pkMainFrame : nullptr) pFrame->SetMDIChildStatusText(pszText);
        if (m_iTypeFilter == kFilterInternals) return LoadInternalFunctions(pTree);
        if (m_iTypeFilter == kFilterTopicReferences) return LoadTopicReferences(pTree);
    }
    // Comes before the test of m_topLevel, which the selection path clears and fills itself.
    if (m_fLoadFromSelection) return LoadTopLevelFromSelection(pTree);
    if (!m_topLevel.empty()) return AddTopLevelEntries(pTree);
    auto Add = [&](JnObj* pObj) { pTree->AddToTail(pkAddEntry(nullptr, pObj, nullptr)); };
    // Collects the type's stored objects in a separate vector, so the loops below do not run over
    // the type's own collection. A null type gives no objects.
    auto Stored = [](JnObjType* pType) {
        std::vector<JnObj*> objects;
        if (pType)
            for (JnObj* p : pType->Objects().Elements())
                if (p->fIsStored()) objects.push_back(p);
        return objects;
    };
    // A member of a container is left out here because it appears below that container.
    for (JnObj* p : Stored(pk_TYPE_SubjectArea))
        if (fRulesTop(p) && fRulesLibrary(p) && fHasGeneratableContent(p) && !fIsContainerMember(p)) Add(p);
    // A label or the language filter can show a package without generatable content. With the
    // filter at "Any" this holds for every package that passes the other tests.
    for (JnObj* p : Stored(pk_TYPE_Package))
        if (fRulesTop(p) && fRulesLibrary(p) &&
            (fHasGeneratableContent(p) || fHasLabel(p) || fPassesLanguageFilter(p)) && !fIsContainerMember(p))
            Add(p);
    // Lists are not tested for membership, so a list inside another list also stands at the top.
    for (JnObj* p : Stored(pk_TYPE_List))
        if (fRulesLibrary(p) && fHasGeneratableContent(p)) Add(p);
    for (JnObj* p : Stored(pk_TYPE_Entity))
        if (!p->pobjGetScope() && fRulesLibrary(p) && !fIsContainerMember(p) && fHasShownDescendant(p)) Add(p);
    std::vector<JnObj*> fields;
    for (JnObj* p : Stored(pk_TYPE_Function)) {
        JnObj* pScope = p->pobjGetScope();
        // A function scoped to a field is represented by that field. It is gathered here and added
        // further down, once, however many functions it has.
        if (pScope && pScope->pkGetObjType() == pk_TYPE_Field) {
            AddOnce(fields, pScope);
            continue;
        }
        if (!pScope && !fIsContainerMember(p) && fPassesFilters(p, 0)) Add(p);
    }
    std::vector<JnObj*> collected;
    for (size_t i = 0; i < fields.size(); ++i) {
        std::vector<JnObj*> referrers, visited;
        // Fields that are defined by this one, directly or through others, are candidates too.
        // Each result starts with the field itself, so the merge has to drop repeats.
        CollectReferrers(referrers, visited, fields[i], pk_VERB_FldIsFld);
        for (JnObj* p : referrers) AddOnce(collected, p);
    }
    // Merged after the loop above, which still indexes the vector.
    for (JnObj* p : collected) AddOnce(fields, p);
    for (JnObj* p : fields)
        if (p->fIsStored() && fRulesTop(p) && fRulesLibrary(p) && !fIsContainerMember(p) && fHasShownDescendant(p))
            Add(p);
    for (JnObj* p : Stored(pk_TYPE_Topic))
        if (fRulesTop(p) && !fIsContainerMember(p) && fPassesFilters(p, 0)) Add(p);
    SortContainer(*pTree, CompareGenEntries);
}

int JnWinGenList::fRulesTop(JnObj* pObj) { return !pObj->pobjGetScope() || m_fShowScopedAtTop; }

int JnWinGenList::fRulesLibrary(JnObj* pObj) { return !pObj->fIsFromLibrary() || m_fShowLibrary; }

// Adds the scoped objects that exist in the query store alone, without a real object of their own.
// Those with a real object are left to AddScopedChildren, so no child is added by both.
int JnWinGenList::fLoadVirtualChildren(JnGenTreeBoxEntry* pEntry, JnObj* pObj)
{
    JnQrySto* pStore = pkGetQueryStore();
    JnQryObj* pQry = pStore && pObj ? pStore->pkQueryReal(pObj) : nullptr;
    // A circular query object would have no end to its children, so it gets none.
    if (!pQry || pQry->fHasCircularity(1)) return 0;
    JnContainer<JnQryObj> scoped;
    pQry->iQueryObjects(scoped, nullptr, nullptr, 0);
    int fAdded = 0;
    for (JnQryObj* p : scoped) {
        if (p->pobjGetReal()) continue;
        JnObj* pBase = p->pobjGetBaseReal();
        // The filters need a real object, so the base real object is asked instead. One without a
        // base is skipped.
        if (!pBase || !(fPassesFilters(pBase, 1) || fHasShownDescendant(pBase))) continue;
        // The entry carries no object, which later sends fLoadBranch to fLoadQueryChildren.
        ExpandNewChild(pkAddEntry(pEntry, nullptr, p));
        fAdded = 1;
    }
    return fAdded;
}

// Opens a new child at once if everything is to be expanded or if it lies on the way to a selected
// object. As fLoadBranch calls this again for the children it makes, the opening continues down
// the tree.
void JnWinGenList::ExpandNewChild(JnGenTreeBoxEntry* pChild)
{
    if (!pChild) return;
    JnObj* pObj = pChild->pobjGetObject();
    if (m_fFullExpansion || (m_fLoadFromSelection && pObj && Has(m_toExpand, pObj))) {
        // The properties are looked up before the entry is asked whether it can expand.
        pChild->FindProps();
        if (pChild->fGetCanExpand()) fLoadBranch(pChild);
    }
}

void JnWinGenList::SortChildren(JnGenTreeBoxEntry* pEntry)
{
    SortContainer(pEntry->rkGetNextLevel(), CompareGenEntries);
}

// Gives null for a multiple selection. With nothing selected the tree box's current entry still
// answers, and an entry for a virtual object gives null here but its query object in
// pkGetSelectedQryObj.
JnObj* JnWinGenList::pkGetSelectedObj()
{
    JnContainer<JnBoxEntry> selected;
    GetSelectedEntries(selected);
    if (selected.iGetLength() > 1) return nullptr;
    auto* pEntry = static_cast<JnGenTreeBoxEntry*>(m_pTreeBox->GetCurrentSelected());
    return pEntry ? pEntry->pobjGetObject() : nullptr;
}

JnQryObj* JnWinGenList::pkGetSelectedQryObj()
{
    JnContainer<JnBoxEntry> selected;
    GetSelectedEntries(selected);
    if (selected.iGetLength() > 1) return nullptr;
    auto* pEntry = static_cast<JnGenTreeBoxEntry*>(m_pTreeBox->GetCurrentSelected());
    return pEntry ? pEntry->pkGetQueryObject() : nullptr;
}

void JnWinGenList::GetSelectedEntries(JnContainer<JnBoxEntry>& entries) { m_pTreeBox->pkGetSelected(entries); }

// An empty selection gives 1 here and 0 in fAnySelected, so a command that needs an entry must
// test for one separately.
int JnWinGenList::fAllSelected(int (JnGenTreeBoxEntry::*pfnAsk)())
{
    JnContainer<JnBoxEntry> selected;
    GetSelectedEntries(selected);
    for (JnBoxEntry* p : selected)
        if (!(static_cast<JnGenTreeBoxEntry*>(p)->*pfnAsk)()) return 0;
    return 1;
}

int JnWinGenList::fAnySelected(int (JnGenTreeBoxEntry::*pfnAsk)())
{
    JnContainer<JnBoxEntry> selected;
    GetSelectedEntries(selected);
    for (JnBoxEntry* p : selected)
        if ((static_cast<JnGenTreeBoxEntry*>(p)->*pfnAsk)()) return 1;
    return 0;
}

void JnWinGenList::RefreshEntryTexts()
{
    Progressf("%s", "");
    std::vector<JnBoxEntry*> stack(m_pTreeBox->rkGetTree().begin(), m_pTreeBox->rkGetTree().end());
    // Reversed so that the first entry is popped first, and children are pushed in reverse for the
    // same reason. A tree of A with B and C, followed by D, is visited as A, B, C, D.
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
        JnBoxEntry* p = stack.back();
        stack.pop_back();
        static_cast<JnGenTreeBoxEntry*>(p)->SetDisplayText();
        std::vector<JnBoxEntry*> children(p->rkGetNextLevel().begin(), p->rkGetNextLevel().end());
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    if (HWND h = m_pTreeBox->ControlHandle()) h->update();
}

// Finds the visible triple by which a list holds a member. The first question about a list indexes
// all its members, and later ones are lookups. The index lasts until LoadTopLevel or Reload clears
// it, so a membership added in between is not found.
JnTriple* JnWinGenList::pkGetMembership(JnObj* pList, JnObj* pMember)
{
    if (!pList || !pMember) return nullptr;
    auto it = m_memberships.find(pList);
    if (it == m_memberships.end()) {
        auto& index = m_memberships[pList];
        for (JnTriple* p = pList->pkGetTriples(); p; p = p->pkNext()) {
            JnObj* pTarget = p->pobjGetTarget();
            if (!pTarget || !p->fIsVisible(0, nullptr) || p->pkGetVerb() != pTarget->pkGetObjType()->pkGetListVerb())
                continue;
            // If a member is held twice, the first triple stays, as emplace does not replace an
            // entry.
            index.emplace(pTarget, p);
        }
        it = m_memberships.find(pList);
    }
    auto found = it->second.find(pMember);
    return found == it->second.end() ? nullptr : found->second;
}

// ---- filters and tests ----

const char* JnWinGenList::pszLanguageOf(JnObj* pObj, char* pszBuffer)
{
    *pszBuffer = '\0';
    JnObjType* pType = pObj ? pObj->pkGetObjType() : nullptr;
    JnVerb* pVerb = pType ? pType->GetImplVerb() : nullptr;
    if (!pVerb) return pszBuffer;
    JnGenObj gen(pObj, pkGetQueryStore(), 0);
    // The buffer belongs to the caller, who must provide room for the value; it was emptied above,
    // so a missing verb leaves an empty string.
    return gen.pszGetSysValue(pVerb, pszBuffer);
}

// Decides whether an object is shown for its own sake: generatable type, library rule, type
// filter, language and, if the option is set, modification since generation. fIncludeLibrary lifts
// the library rule, as is done for objects below one that is already shown.
int JnWinGenList::fPassesFilters(JnObj* pObj, int fIncludeLibrary)
{
    if (!pObj || !pObj->fGenObjType()) return 0;
    if (!fIncludeLibrary && pObj->fIsFromLibrary() && !m_fShowLibrary) return 0;
    JnObjType* pType = pObj->pkGetObjType();
    switch (m_iTypeFilter) {
    case kFilterTablesAndViews:
        if (pType != pk_TYPE_Table && pType != pk_TYPE_View) return 0;
        break;
    case kFilterFunctions:
        if (pType != pk_TYPE_Function) return 0;
        break;
    case kFilterTopics:
        if (pType != pk_TYPE_Topic) return 0;
        break;
    case kFilterInternals:
        if (!fIsInternalFunction(pObj)) return 0;
        break;
    // The remaining filters, such as the call graph, do not restrict the type.
    default: break;
    }
    if (!fPassesLanguageFilter(pObj)) return 0;
    // The option is read at each test, so a changed value takes effect on the next load.
    return !GetDefault("Build", "ShowModSinceGen", 0) || fIsModifiedSinceGen(pObj);
}

int JnWinGenList::fPassesLanguageFilter(JnObj* pObj)
{
    // An empty filter and "Any" pass everything, a null object included; that is why the null test
    // follows.
    if (!*m_szLanguageFilter || std::strcmp(m_szLanguageFilter, "Any") == 0) return 1;
    if (!pObj) return 0;
    JnGenObj gen(pObj, pkGetQueryStore(), 0);
    if (!gen.pkGetLanguageVerb() || !pObj->fGenObjType()) return 0;
    char szLanguage[kNameLen];
    pszLanguageOf(pObj, szLanguage);
    // An own language decides alone. An object without one passes if something scoped to it does,
    // through as many levels as needed.
    if (*szLanguage) return RyStrCmpI(szLanguage, m_szLanguageFilter) == 0;
    for (JnObjectChain* p = pObj->pkGetScopedChain(); p; p = p->pkGetNext()) {
        JnObj* pScoped = p->pkGetObj();
        if (pScoped && pScoped != pObj && pScoped->pobjGetScope() == pObj && fPassesLanguageFilter(pScoped)) return 1;
    }
    return 0;
}

// A source changed at 1000 counts as modified against a file of 900, but not against one of 1000.
// If the path is known and the file is missing the answer is 0. Without a path any modification
// date counts.
int JnWinGenList::fIsModifiedSinceGen(JnObj* pObj)
{
    char szPath[RY_MAX_PATH];
    if (pszGetSourcePath(pObj, szPath, nullptr)) {
        struct stat st {};
        return stat(szPath, &st) == 0 && pObj->LastModDate() > static_cast<LONG>(st.st_mtime);
    }
    return pObj->LastModDate() != 0;
}

// Tells whether an object that fails the filters must still be shown as the way to something below
// it. The search goes down the scope and ends at the first hit.
int JnWinGenList::fHasShownDescendant(JnObj* pObj)
{
    if (!pObj) return 0;
    // Virtual objects count only while the filter is "Any".
    if (std::strcmp(m_szLanguageFilter, "Any") == 0) {
        JnQrySto* pStore = pkGetQueryStore();
        JnQryObj* pQry = pStore ? pStore->pkQueryReal(pObj) : nullptr;
        if (pQry && fHasVirtualChildren(pQry)) return 1;
    }
    for (JnObjectChain* p = pObj->pkGetScopedChain(); p; p = p->pkGetNext()) {
        JnObj* pScoped = p->pkGetObj();
        // The chain may also hold the object itself, deleted objects and ones with another scope,
        // and these are passed by.
        if (!pScoped || pScoped == pObj || !pScoped->fIsStored() || pScoped->pobjGetScope() != pObj) continue;
        if (fPassesFilters(pScoped, 1) || fHasShownDescendant(pScoped)) return 1;
    }
    return 0;
}

// Asks for the object types that the type filter allows. A virtual function also needs a base
// object of a generatable type, while tables, views and topics count as they are. The call graph,
// internals and reference filters give 0.
int JnWinGenList::fHasVirtualChildren(JnQryObj* pQry)
{
    if (!pQry) return 0;
    auto AnyVirtual = [&](JnObjType* pType, int fGenerated) {
        JnContainer<JnQryObj> scoped;
        pQry->iQueryObjects(scoped, pType, nullptr, 0);
        for (JnQryObj* p : scoped)
            if (p->fIsVirtual() && (!fGenerated || (p->pobjGetBaseReal() && p->pobjGetBaseReal()->fGenObjType())))
                return 1;
        return 0;
    };
    const int f = m_iTypeFilter;
    if ((f == kFilterAll || f == kFilterFunctions) && AnyVirtual(pk_TYPE_Function, 1)) return 1;
    if ((f == kFilterAll || f == kFilterTablesAndViews) &&
        (AnyVirtual(pk_TYPE_Table, 0) || AnyVirtual(pk_TYPE_View, 0)))
        return 1;
    if ((f == kFilterAll || f == kFilterTopics) && AnyVirtual(pk_TYPE_Topic, 0)) return 1;
    return 0;
}

int JnWinGenList::fIsShownMember(JnTriple* pTriple)
{
    JnObj* pTarget = pTriple ? pTriple->pobjGetTarget() : nullptr;
    // A member another window deleted is not shown, whatever its membership still says.
    if (!pTarget || !pTarget->fIsStored() || !pTriple->fIsVisible(0, nullptr)) return 0;
    JnObjType* pType = pTarget->pkGetObjType();
    JnVerb* pVerb = pTriple->pkGetVerb();
    // The triple must use one of the three verbs by which the target's type is held in a subject
    // area, list or package. Other relations to the same target do not make it a member.
    if (!pType || !pVerb ||
        (pVerb != pType->pkGetSubjectAreaVerb() && pVerb != pType->pkGetListVerb() &&
         pVerb != pType->pkGetPackageVerb()))
        return 0;
    if (fPassesFilters(pTarget, 0) || fHasShownDescendant(pTarget)) return 1;
    if (pType != pk_TYPE_Package) return IsContainerType(pType) && fHasGeneratableContent(pTarget);
    // A package is shown even if it is empty, unless it is a COM connector package. Subject areas
    // and lists need generatable content.
    return !RyComponentManager::IsComConnPkg(pTarget);
}

// Works together with fIsShownMember, which calls back here for nested subject areas and lists.
// The cycle test comes first, so an object whose containment chain repeats counts as having no
// content.
int JnWinGenList::fHasGeneratableContent(JnObj* pObj)
{
    if (!pObj || fIsOnContainmentCycle(pObj)) return 0;
    // An object marked as not generatable has no content, whatever its members are. The whole
    // chain is searched for the mark before any member is tested.
    for (JnTriple* p = pObj->pkGetTriples(); p; p = p->pkNext())
        if (p->pkGetVerb() == pk_VERB_SbjGeneratableSys && p->pobjGetTarget() &&
            RyStrCmpI(p->pobjGetTarget()->pszGetName(), RyResText(kTxtNo)) == 0)
            return 0;
    for (JnTriple* p = pObj->pkGetTriples(); p; p = p->pkNext())
        if (p->pkGetVerb() && !p->pkGetVerb()->Owning() && fIsShownMember(p)) return 1;
    return 0;
}

// Members are placed below their container instead of at the top. Being imported by a package does
// not count as membership.
int JnWinGenList::fIsContainerMember(JnObj* pObj)
{
    int fMember = 0;
    ForEachReferrer(pObj, [&](JnTriple* p) {
        JnObj* pSource = p->pobjGetSource();
        JnObjType* pType = pSource ? pSource->pkGetObjType() : nullptr;
        fMember = pType == pk_TYPE_SubjectArea || pType == pk_TYPE_List ||
                  (pType == pk_TYPE_Package && p->pkGetVerb() != pk_VERB_PkgImportsPkg);
        return !fMember;
    });
    return fMember;
}

// Lists the containers in the order of the referring triples. A package that merely imports the
// object is included here, while fIsContainerMember passes it by.
void JnWinGenList::GetContainersOf(JnObj* pObj, std::vector<JnObj*>& containers)
{
    containers.clear();
    ForEachReferrer(pObj, [&](JnTriple* p) {
        JnObj* pSource = p->pobjGetSource();
        if (pSource && IsContainerType(pSource->pkGetObjType())) containers.push_back(pSource);
        return true;
    });
}

// Follows one path, from each object to the first container it holds, and gives 1 when an object
// comes up again. For A holding B and B holding A, the third step finds A. The start need not be
// part of the loop: A, B, C, B also gives 1.
int JnWinGenList::fIsOnContainmentCycle(JnObj* pObj)
{
    std::vector<JnObj*> passed;
    for (JnObj* p = pObj; p;) {
        if (Has(passed, p)) return 1;
        passed.push_back(p);
        JnObj* pNext = nullptr;
        for (JnTriple* t = p->pkGetTriples(); t && !pNext; t = t->pkNext()) {
            JnObj* pTarget = t->pobjGetTarget();
            if (pTarget && t->fIsVisible(0, nullptr) && t->pkGetVerb() && !t->pkGetVerb()->Owning() &&
                IsContainerType(pTarget->pkGetObjType()))
                pNext = pTarget;
        }
        p = pNext;
    }
    return 0;
}

int JnWinGenList::fHasLabel(JnObj* pObj)
{
    if (!pObj || fIsOnContainmentCycle(pObj)) return 0;
    for (JnTriple* p = pObj->pkGetTriples(); p; p = p->pkNext())
        if (p->fIsVisible(0, nullptr) && p->pobjGetTarget() && p->pobjGetTarget()->pkGetObjType() == pk_TYPE_Label)
            return 1;
    return 0;
}

int JnWinGenList::fIsCOMWrapperPackage(JnObj* pObj)
{
    if (!pObj) return 0;
    for (JnTriple* p = pObj->pkGetTriples(); p; p = p->pkNext())
        if (p->pkGetVerb() == pk_VERB_PkgTypeSys && p->pobjGetTarget() && p->pobjGetTarget()->pszGetName() &&
            std::strcmp(p->pobjGetTarget()->pszGetName(), RyResText(kTxtComWrapperKind)) == 0)
            return 1;
    return 0;
}

namespace {
// A package with components whose first type value is the kind.
int fIsPackageOfKind(JnObj* pObj, int iKindText)
{
    if (!pObj) return 0;
    RyQueryStoreClient client(0);
    JnQryObj* pQry = client.GetQueryStore() ? client.GetQueryStore()->pkQueryReal(pObj) : nullptr;
    if (!pQry) return 0;
    JnContainer<JnQryTrp> components, types;
    // A zero or negative result ends the test: a package without components is of no kind.
    if (pQry->iQueryTriples(components, pk_VERB_PkgComponentCom, 0, 0) <= 0) return 0;
    pQry->iQueryTriples(types, pk_VERB_PkgTypeSys, 0, 0);
    for (JnQryTrp* p : types) {
        JnQryObj* pTarget = p->pkGetTarget();
        char szName[JnObj::kNameBufLen] = "";
        // Returns in the first round, so further type values are not looked at.
        return pTarget && std::strcmp(pTarget->pszGetName(szName), RyResText(iKindText)) == 0;
    }
    return 0;
}
} // namespace

int JnWinGenList::fIsServiceWrapperPackage(JnObj* pObj) { return fIsPackageOfKind(pObj, kTxtServiceWrapperKind); }

int JnWinGenList::fIsEJBConnectorPackage(JnObj* pObj) { return fIsPackageOfKind(pObj, kTxtEjbConnectorKind); }

int JnWinGenList::fHasSubPackage(JnObj* pObj) { return fHasVisibleTriple(pObj, pk_VERB_PkgPackagePkg); }

int JnWinGenList::fIsInternalFunction(JnObj* pObj)
{
    if (!pObj || pObj->pkGetObjType() != pk_TYPE_Function) return 0;
    // The library rule is applied here as well, so a caller's fIncludeLibrary does not bring
    // library functions into the internals view.
    if (pObj->fIsFromLibrary() && !m_fShowLibrary) return 0;
    char szType[kNameLen] = "";
    JnGenObj gen(pObj, pkGetQueryStore(), 0);
    gen.pszGetSysValue(pk_VERB_FncTypeSys, szType);
    return RyStrCmpI(szType, RyResText(kTxtFunctionTypeInternal)) == 0;
}

int JnWinGenList::fIsMetaFunction(JnObj* pObj)
{
    if (!pObj || pObj->pkGetObjType() != pk_TYPE_Function) return 0;
    char szType[kNameLen] = "";
    JnGenObj gen(pObj, pkGetQueryStore(), 0);
    gen.pszGetSysValue(pk_VERB_FncTypeSys, szType);
    return RyStrCmpI(szType, RyResText(kTxtFunctionTypeMeta)) == 0;
}

// LoadTopicReferences takes topics that fail this test as the roots of its tree; the others appear
// when their referrers are opened.
int JnWinGenList::fIsReferencedTopic(JnObj* pObj)
{
    int fReferenced = 0;
    ForEachReferrer(pObj, [&](JnTriple* p) {
        fReferenced = p->pkGetVerb() == pk_VERB_TpcReferencesTpc;
        return !fReferenced;
    });
    return fReferenced;
}

// A name is accepted when it is the file name of some object, since dropping it stands for that
// object. Containers need generatable content, and entities and fields something to show below
// them.
int JnWinGenList::fCanDropObject(JnObj* pObj)
{
    if (!pObj) return 0;
    if (fPassesFilters(pObj, 0)) return 1;
    JnObjType* pType = pObj->pkGetObjType();
    if (IsContainerType(pType)) return fHasGeneratableContent(pObj);
    if (pType == pk_TYPE_Entity || pType == pk_TYPE_Field) return fHasShownDescendant(pObj);
    if (pType == pk_TYPE_Name) return pobjGetNameOwner(pObj) != nullptr;
    return 0;
}

// ---- collections ----

int JnWinGenList::iCollectCalled(JnObj* pObj, std::vector<JnObj*>& visited, std::vector<JnObj*>& result, JnVerb* pVerb,
                                 int fRecurse, int iDepth)
{
    // Null input, an object that was already visited and too great a depth all give 0 and leave
    // the result alone.
    if (iDepth > kMaxCallDepth || !pObj || !pVerb || Has(visited, pObj)) return 0;
    JnQrySto* pStore = pkGetQueryStore();
    JnQryObj* pQry = pStore ? pStore->pkQueryReal(pObj) : nullptr;
    if (!pQry) return 0;
    JnContainer<JnQryTrp> triples;
    pQry->iQueryTriples(triples, pVerb, 0, 0);
    std::vector<JnObj*> counted;
    for (JnQryTrp* p : triples) {
        JnQryObj* pTarget = p->pkGetTarget();
        JnObj* pReal = pTarget ? pTarget->pobjGetBaseReal() : nullptr;
        // Metafunctions are left out, and so are library objects unless the list shows them.
        if (!pReal || fIsMetaFunction(pReal) || (pReal->fIsFromLibrary() && !m_fShowLibrary)) continue;
        // A function called twice is added twice here, and the callers of this method drop repeats
        // where they matter; ExpandCallGraph does so through its shown objects.
        result.push_back(pReal);
        AddOnce(visited, pReal);
        counted.push_back(pReal);
    }
    int iAdded = static_cast<int>(counted.size());
    if (fRecurse)
        for (JnObj* p : counted) iAdded += iCollectCalled(p, visited, result, pVerb, 1, iDepth + 1);
    return iAdded;
}

void JnWinGenList::CollectReferrers(std::vector<JnObj*>& result, std::vector<JnObj*>& visited, JnObj* pObj,
                                    JnVerb* pVerb)
{
    // The test against the result ends cycles. For a field A, with B defined by A and C by B, the
    // result is A, B, C, starting with the object itself.
    if (!pObj || Has(result, pObj)) return;
    result.push_back(pObj);
    std::vector<JnObj*> sources;
    // The sources are gathered first and followed after the walk has ended. Visited keeps a source
    // with two triples from being followed twice.
    ForEachReferrer(pObj, [&](JnTriple* p) {
        JnObj* pSource = p->pobjGetSource();
        if (p->pkGetVerb() == pVerb && pSource && !Has(visited, pSource)) {
            visited.push_back(pSource);
            sources.push_back(pSource);
        }
        return true;
    });
    for (JnObj* p : sources) CollectReferrers(result, visited, p, pVerb);
}

JnObj* JnWinGenList::pobjGetNameOwner(JnObj* pName)
{
    JnObj* pOwner = nullptr;
    ForEachReferrer(pName, [&](JnTriple* p) {
        JnObj* pSource = p->pobjGetSource();
        if (!pSource || !pSource->fGenObjType()) return true;
        JnGenObj gen(pSource, pkGetQueryStore(), 0);
        // Other objects may refer to the name as well. The owner is the first whose own file name
        // verb is the one used by the triple.
        if (gen.pkGetFileNameVerb() == p->pkGetVerb()) pOwner = pSource;
        return !pOwner;
    });
    return pOwner;
}

JnObj* JnWinGenList::pobjGetTopLevelObject(JnObj* pObj)
{
    // A scope chain is finite, but a model's containers may hold each other: each object
    // is passed once.
    std::vector<JnObj*> passed;
    for (JnObj* p = pObj; p && !Has(passed, p);) {
        passed.push_back(p);
        // A list is its own top entry, even inside another list. It is marked for expansion so
        // that its members are loaded.
        if (p->pkGetObjType() == pk_TYPE_List) {
            AddOnce(m_toExpand, p);
            return p;
        }
        const int fMember = fIsContainerMember(p);
        // Neither scoped nor held by a container: the object itself stands at the top.
        if (!p->pobjGetScope() && !fMember) return p;
        if (fMember) {
            std::vector<JnObj*> containers;
            GetContainersOf(p, containers);
            // A sole container is returned as it is, without climbing further to containers that
            // hold it.
            if (containers.size() == 1) {
                AddOnce(m_toExpand, containers[0]);
                return containers[0];
            }
            // A container that is already to be opened is preferred, so several selected objects
            // share one branch. Otherwise a list goes before a package and a package before a
            // subject area.
            for (JnObj* c : containers)
                if (Has(m_toExpand, c)) return c;
            for (JnObjType* pType : {pk_TYPE_List, pk_TYPE_Package, pk_TYPE_SubjectArea})
                for (JnObj* c : containers)
                    if (c->pkGetObjType() == pType) {
                        AddOnce(m_toExpand, c);
                        return c;
                    }
            return containers.empty() ? p : containers[0];
        }
        // The scopes passed on the way are remembered, and ExpandNewChild opens them later. For a
        // function in an entity outside any container, the entity is marked and returned.
        AddOnce(m_toExpand, p->pobjGetScope());
        p = p->pobjGetScope();
    }
    return nullptr;
}

// Finds the top objects of the selection, then builds and opens their branches. m_toExpand is
// cleared at the end so that later expansions by hand open one level; m_selected stays for
// SelectSelectedEntries.
void JnWinGenList::LoadTopLevelFromSelection(JnContainer<JnBoxEntry>* pTree)
{
    m_topLevel.clear();
    m_selected.clear();
    m_toExpand.clear();
    if (m_iListMode == 1)
        CollectGivenObjects();
    else
        CollectSelectedObjects();
    AddTopLevelEntries(pTree);
    m_toExpand.clear();
}

void JnWinGenList::CollectSelectedObjects()
{
    // The selection in its order, each object once; a name's owner joins at the end.
    JnObjOrderedSet pending;
    if (m_fPreselected) {
        for (JnQryObj* p : m_preselection)
            if (JnObj* pObj = p ? p->pobjMakeReal(nullptr) : nullptr) pending.Add(pObj);
    } else if (JnContainer<JnDragObject>* pDragged = rkGetDragObjects()) {
        for (JnDragObject* pItem : *pDragged)
            if (pItem->iGetType() == 1)
                for (JnObj* pObj : pItem->rctGetData()) pending.Add(pObj);
    }
    // A name stands for its owner and is not selected itself.
    for (size_t i = 0; i < pending.size(); ++i) {
        JnObj* pObj = pending[i];
        JnObj* pTop = nullptr;
        JnObj* pStandIn = pObj;
        if (pObj->pkGetObjType() == pk_TYPE_Name) {
            JnObj* pOwner = pobjGetNameOwner(pObj);
            pTop = pobjGetTopLevelObject(pOwner ? pOwner : pObj);
            if (pOwner) {
                pending.Add(pOwner);
                pStandIn = pOwner;
            }
        } else {
            m_selected.Add(pObj);
            pTop = pobjGetTopLevelObject(pObj);
        }
        if (!m_fShowScopedAtTop) {
            m_topLevel.Add(pTop);
            continue;
        }
        if (!pTop) continue;
        // With scoped objects shown at the top, an object stands for itself unless its top object
        // is selected too or already listed. A selected function in an unselected entity is its
        // own entry; if both are selected, the entity is used.
        if (!m_topLevel.Has(pTop) && !pending.Has(pTop)) pTop = pStandIn;
        m_topLevel.Add(pTop);
    }
}

// For list mode 1. A name is replaced by its owner directly, and the top objects are taken without
// regard to m_fShowScopedAtTop.
void JnWinGenList::CollectGivenObjects()
{
    for (JnObj* pObj : m_given) {
        if (pObj->pkGetObjType() == pk_TYPE_Name) {
            JnObj* pOwner = pobjGetNameOwner(pObj);
            m_selected.Add(pOwner);
            m_topLevel.Add(pobjGetTopLevelObject(pOwner ? pOwner : pObj));
            continue;
        }
        m_selected.Add(pObj);
        m_topLevel.Add(pobjGetTopLevelObject(pObj));
    }
}

void JnWinGenList::AddTopLevelEntries(JnContainer<JnBoxEntry>* pTree)
{
    for (JnObj* pObj : m_topLevel) {
        JnGenTreeBoxEntry* pEntry = pkAddEntry(nullptr, pObj, nullptr);
        // No entry is made for a null object, and it is passed over.
        if (!pEntry) continue;
        pTree->AddToTail(pEntry);
        // Marks exist only while the selection is being loaded. When a remembered set is added
        // again the entries stay closed.
        if (Has(m_toExpand, pObj)) {
            pEntry->FindProps();
            fLoadBranch(pEntry);
        }
    }
    SortContainer(*pTree, CompareGenEntries);
}

// A flat list: scope and container membership are not considered, so a scoped function stands at
// the top as well.
void JnWinGenList::LoadInternalFunctions(JnContainer<JnBoxEntry>* pTree)
{
    if (pk_TYPE_Function)
        for (JnObj* p : pk_TYPE_Function->Objects().Elements())
            if (p->fIsStored() && fRulesLibrary(p) && fPassesFilters(p, 0) && fPassesLanguageFilter(p))
                pTree->AddToTail(pkAddEntry(nullptr, p, nullptr));
    SortContainer(*pTree, CompareGenEntries);
}

void JnWinGenList::LoadTopicReferences(JnContainer<JnBoxEntry>* pTree)
{
    if (pk_TYPE_Topic)
        for (JnObj* p : pk_TYPE_Topic->Objects().Elements())
            if (p->fIsStored() && !fIsReferencedTopic(p) && fPassesLanguageFilter(p))
                pTree->AddToTail(pkAddEntry(nullptr, p, nullptr));
    SortContainer(*pTree, CompareGenEntries);
}

// Walks the loaded entries in tree order and picks those whose objects are selected. Branches that
// were not opened are not searched, so the selection path must load them beforehand.
void JnWinGenList::CollectSelectedEntries(JnContainer<JnBoxEntry>& result)
{
    std::vector<JnBoxEntry*> stack(m_pTreeBox->rkGetTree().begin(), m_pTreeBox->rkGetTree().end());
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
        JnBoxEntry* p = stack.back();
        stack.pop_back();
        if (Has(m_selected, static_cast<JnGenTreeBoxEntry*>(p)->pobjGetObject())) result.AddToTail(p);
        std::vector<JnBoxEntry*> children(p->rkGetNextLevel().begin(), p->rkGetNextLevel().end());
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
}

// Finds at most one panel, one report and one topic, beginning with the function itself, then the
// ones it calls, then theirs. Visited ends call cycles. Except for a visited or null function, the
// number returned is the size of the whole result, not what this call added.
int JnWinGenList::iCollectScopedDeviceObjects(JnObj* pFunction, std::vector<JnObj*>& visited,
                                              std::vector<JnObj*>& result)
{
    if (!pFunction || Has(visited, pFunction)) return 0;
    visited.push_back(pFunction);
    std::vector<JnObj*> functions{pFunction};
    for (JnVerb* pVerb : {pk_VERB_FncCallsFnc, pk_VERB_FncMetaCallsFnc, pk_VERB_FncGeneratedCallFnc}) {
        // A new visited list per verb, as the collecting method refuses an object that is already
        // in it; with a shared one, a function that calls itself would block the following verbs.
        std::vector<JnObj*> fresh;
        iCollectCalled(pFunction, fresh, functions, pVerb, 0, 0);
    }
    auto fExternal = [&](JnObj* p) {
        char szType[kNameLen] = "";
        JnGenObj gen(p, pkGetQueryStore(), 0);
        gen.pszGetSysValue(pk_VERB_FncTypeSys, szType);
        return RyStrCmpI(szType, RyResText(kTxtFunctionTypeExternal)) == 0;
    };
    for (size_t i = 0; i < functions.size(); ++i) {
        // External functions are skipped, but the function asked about is examined whatever its
        // type.
        if (i > 0 && fExternal(functions[i])) continue;
        // More than 2 means that panel, report and topic are all found, and the search can stop.
        if (iAddDeviceObjects(functions[i], result) > 2) return static_cast<int>(result.size());
    }
    // Deeper calls come after all direct ones, so objects of nearer functions win. Index 0 is the
    // function itself and was handled above.
    for (size_t i = 1; i < functions.size(); ++i)
        if (!fExternal(functions[i]) && iCollectScopedDeviceObjects(functions[i], visited, result) > 2) break;
    return static_cast<int>(result.size());
}

int JnWinGenList::iAddDeviceObjects(JnObj* pFunction, std::vector<JnObj*>& result)
{
    RY_ASSERT(pFunction, return 0);
    // What earlier calls found is read from the result, so a second object of the same type is not
    // added.
    int fPanel = 0, fReport = 0, fTopic = 0;
    for (JnObj* p : result) {
        fPanel |= p->pkGetObjType() == pk_TYPE_Panel;
        fReport |= p->pkGetObjType() == pk_TYPE_Report;
        fTopic |= p->pkGetObjType() == pk_TYPE_Topic;
    }
    JnObj* pPanel = pkGetPropertyTarget(pFunction, pk_VERB_FncPanelPnl);
    if (pPanel && pPanel->fIsStored() && !fPanel) result.push_back(pPanel);
    JnObj* pReport = pkGetPropertyTarget(pFunction, pk_VERB_FncReportRpt);
    if (pReport && !fReport) result.push_back(pReport);
    // The topic of a panel without one of its own lies in its root element's generation
    // view, which comes with the panels' generation.
    if (pPanel && !fTopic)
        if (JnObj* pTopic = pkGetPropertyTarget(pPanel, pk_VERB_PnlTopicTpc)) result.push_back(pTopic);
    return static_cast<int>(result.size());
}

// ---- branches ----

int JnWinGenList::fLoadBranch(JnBoxEntry* pBoxEntry)
{
    // A stale list is not reloaded here: that would free the entries, the one given among
    // them, while the tree box goes on with it. Its next command or run reloads it.
    auto* pEntry = static_cast<JnGenTreeBoxEntry*>(pBoxEntry);
    if (!pEntry) return 0;
    JnObj* pObj = pEntry->pobjGetObject();
    // An entry without a real object stands for a virtual one, whose children come from the query
    // store.
    if (!pObj) return pEntry->pkGetQueryObject() ? fLoadQueryChildren(pEntry) : 0;
    JnObjType* pType = pObj->pkGetObjType();
    std::vector<JnObj*> shown;
    auto* pParent = static_cast<JnGenTreeBoxEntry*>(pEntry->pkGetParent());
    JnObj* pParentObj = pParent ? pParent->pobjGetObject() : nullptr;
    // Below a list, its other members already stand beside this entry. They are marked as shown so
    // that the call graph does not repeat them underneath.
    if (m_iTypeFilter == kFilterCallGraph && (pType == pk_TYPE_Package || pType == pk_TYPE_Function) && pParentObj &&
        pParentObj->pkGetObjType() == pk_TYPE_List) {
        for (JnTriple* p = pParentObj->pkGetTriples(); p; p = p->pkNext()) {
            JnObj* pTarget = p->pobjGetTarget();
            if (pTarget && pTarget != pObj && p->fIsVisible(0, nullptr) &&
                p->pkGetVerb() == pTarget->pkGetObjType()->pkGetListVerb())
                AddOnce(shown, pTarget);
        }
    }
    int fAdded = 0;
    int fExpanded = 0;
    int iCounter = 0;
    if (pType == pk_TYPE_Package) {
        const int iBefore = pEntry->rkGetNextLevel().iGetLength();
        ExpandCallGraph(pEntry, shown, pk_VERB_PkgImportsPkg, iCounter);
        // Set if an import was added. A package without imports to show goes on to its members
        // below.
        fExpanded = pEntry->rkGetNextLevel().iGetLength() > iBefore;
    } else if (m_iTypeFilter == kFilterCallGraph && pType == pk_TYPE_Function) {
        // The three kinds of call share the shown objects and the counter, so a function reached
        // in two ways appears once.
        for (JnVerb* pVerb : {pk_VERB_FncCallsFnc, pk_VERB_FncMetaCallsFnc, pk_VERB_FncGeneratedCallFnc})
            ExpandCallGraph(pEntry, shown, pVerb, iCounter);
        fExpanded = 1;
    }
    if (m_iTypeFilter == kFilterTopicReferences) {
        ExpandCallGraph(pEntry, shown, pk_VERB_TpcReferencesTpc, iCounter);
        return 1;
    }
    if (pType == pk_TYPE_SubjectArea) return fLoadContainerMembers(pEntry, 1);
    if (pType == pk_TYPE_Package && !fExpanded) return fLoadPackageMembers(pEntry);
    if (pType == pk_TYPE_List) return fLoadListMembers(pEntry, 1);
    fAdded = fExpanded;
    // Scoped objects follow the call graph children, and the method skips objects that already
    // have a child entry here.
    AddScopedChildren(pEntry, pObj, fAdded);
    if (fLoadVirtualChildren(pEntry, pObj)) fAdded = 1;
    SortChildren(pEntry);
    return fAdded || pEntry->rkGetNextLevel().iGetLength() > 0;
}

// Adds the stored objects scoped directly to this one that pass the filters or lead to something
// that does. Sets fAdded when it adds a child and otherwise leaves the caller's value.
void JnWinGenList::AddScopedChildren(JnGenTreeBoxEntry* pEntry, JnObj* pObj, int& fAdded)
{
    // The chain is read to its end before any child is made, so the walk does not depend on what
    // expanding a child does.
    std::vector<JnObj*> scoped;
    for (JnObjectChain* p = pObj->pkGetScopedChain(); p; p = p->pkGetNext())
        if (JnObj* pScoped = p->pkGetObj()) scoped.push_back(pScoped);
    for (JnObj* pScoped : scoped) {
        if (!pScoped->fIsStored() || pScoped->pobjGetScope() != pObj || pEntry->fHasChildFor(pScoped)) continue;
        if (!fPassesFilters(pScoped, 0) && !fHasShownDescendant(pScoped)) continue;
        ExpandNewChild(pkAddEntry(pEntry, pScoped, nullptr));
        fAdded = 1;
    }
}

// With fCreate at 0 nothing is added: the answer is 1 as soon as one member would be shown. With 1
// the members are gathered first and then added and sorted.
int JnWinGenList::fLoadListMembers(JnGenTreeBoxEntry* pEntry, int fCreate)
{
    JnObj* pList = pEntry->pobjGetObject();
    if (!pList) return 0;
    const int fAllStatus = RyStrCmpI(m_szStatusFilter, RyResText(kTxtAll)) == 0;
    std::vector<JnObj*> members;
    for (JnTriple* p = pList->pkGetTriples(); p; p = p->pkNext()) {
        JnObj* pTarget = p->pobjGetTarget();
        if (!pTarget || p->pkGetVerb() != pTarget->pkGetObjType()->pkGetListVerb() || !fIsShownMember(p)) continue;
        // The status belongs to the membership, not to the member, so one object can have
        // different statuses in two lists. Nested lists are exempt, as their own members are
        // filtered when they are opened.
        if (!fAllStatus && pTarget->pkGetObjType() != pk_TYPE_List) {
            std::string strStatus;
            for (JnTriple* s = p->pkGetTriples(); s && strStatus.empty(); s = s->pkNext())
                if (s->pkGetVerb() == pk_VERB_TrpStatusSys && s->fIsVisible(0, nullptr) && s->pobjGetTarget())
                    strStatus = s->pobjGetTarget()->pszGetName() ? s->pobjGetTarget()->pszGetName() : "";
            // A membership without a visible status does not match a named filter and drops out.
            if (RyStrCmpI(strStatus.c_str(), m_szStatusFilter) != 0) continue;
        }
        if (!fCreate) return 1;
        members.push_back(pTarget);
    }
    for (JnObj* p : members) ExpandNewChild(pkAddEntry(pEntry, p, nullptr));
    SortChildren(pEntry);
    return !members.empty();
}

// The same two uses of fCreate as in fLoadListMembers, but without a status filter. Members that
// already have a child entry or are held twice are added once.
int JnWinGenList::fLoadContainerMembers(JnGenTreeBoxEntry* pEntry, int fCreate)
{
    JnObj* pContainer = pEntry->pobjGetObject();
    if (!pContainer) return 0;
    std::vector<JnObj*> members;
    for (JnTriple* p = pContainer->pkGetTriples(); p; p = p->pkNext()) {
        if (!fIsShownMember(p)) continue;
        if (!fCreate) return 1;
        if (!pEntry->fHasChildFor(p->pobjGetTarget())) AddOnce(members, p->pobjGetTarget());
    }
    for (JnObj* p : members) ExpandNewChild(pkAddEntry(pEntry, p, nullptr));
    SortChildren(pEntry);
    return !members.empty();
}

int JnWinGenList::fLoadPackageMembers(JnGenTreeBoxEntry* pEntry)
{
    // A COM wrapper package is shown without children, even if it has members.
    if (fIsCOMWrapperPackage(pEntry->pobjGetObject())) return 0;
    return fLoadContainerMembers(pEntry, 1);
}

// Children of a virtual entry. Unlike in fLoadVirtualChildren, objects with a real counterpart are
// taken too, since below a virtual parent nothing else would add them.
int JnWinGenList::fLoadQueryChildren(JnGenTreeBoxEntry* pEntry)
{
    JnQryObj* pQry = pEntry->pkGetQueryObject();
    if (!pQry) return 0;
    JnContainer<JnQryObj> scoped;
    pQry->iQueryObjects(scoped, nullptr, nullptr, 0);
    int fAdded = 0;
    for (JnQryObj* p : scoped) {
        JnObj* pBase = p->pobjGetBaseReal();
        if (!pBase || !(fPassesFilters(pBase, 1) || fHasShownDescendant(pBase))) continue;
        ExpandNewChild(pkAddEntry(pEntry, nullptr, p));
        fAdded = 1;
    }
    SortChildren(pEntry);
    return fAdded;
}

// Adds what the object reaches by one verb, one level deep or, with full expansion, all the way
// down. Objects in shown are skipped, so each is added at most once per expansion and a cycle such
// as A, B, A ends at B.
void JnWinGenList::ExpandCallGraph(JnGenTreeBoxEntry* pEntry, std::vector<JnObj*>& shown, JnVerb* pVerb, int& iCounter)
{
    // The counter grows with each child that is expanded and is not lowered on the way back, so it
    // limits the size of the whole expansion, not its depth.
    if (iCounter > kMaxCallDepth) {
        ErrorLog(kMsgBuildExpansion, RyResText(kTxtExpansionCallCycle));
        return;
    }
    JnObj* pObj = pEntry->pobjGetObject();
    std::vector<JnObj*> visited, called;
    // Asks for direct calls alone; the levels below come from this method calling itself.
    iCollectCalled(pObj, visited, called, pVerb, 0, 0);
    if (called.empty()) return;
    // The object itself is marked before its children, so a function that calls itself gets no
    // entry below its own.
    AddOnce(shown, pObj);
    for (JnObj* p : called) {
        if (Has(shown, p) || (p->fIsFromLibrary() && !m_fShowLibrary)) continue;
        shown.push_back(p);
        JnGenTreeBoxEntry* pChild = pkAddEntry(pEntry, p, nullptr);
        if (!m_fFullExpansion || !pChild) continue;
        ++iCounter;
        ExpandCallGraph(pChild, shown, pVerb, iCounter);
        if (iCounter > kMaxCallDepth) break;
    }
    SortChildren(pEntry);
}
