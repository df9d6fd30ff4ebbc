// The generate-and-build list's runs: the requests made from the selection, their order,
// generation, the builds on this machine and on the platforms, and remote generation.
#include "program/genui/genlst.h"
#include "program/genui/javapkg.h"
#include "program/genui/rybldrequest.h"
#include "program/gen/base/build/rybldrun.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/query/jnqrysto.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/base/jngendriver.h"
#include "program/gen/base/jngenlang.h"
#include "program/genui/jngenstatwin.h"
#include "program/gen/base/gensub.h"
#include "program/gen/base/rmtgenpath.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/build/rymake.h"
#include "program/gen/base/build/win32mak.h"
#include "program/gen/dbgen/odbcsche/ryodbcsche.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryfileutil.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/rytimelog.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "platform/ryutil/rytypes.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenobj.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/lclmdl/jnliststatus.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/error/errreport.h"
#include "winbase/error/errstore.h"
#include "winbase/main/ryshellbuild.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ryresids.h"

#include <sys/stat.h>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <cstring>
#include <string>

namespace {
const char* const kSource = "Genlst";
// Buffers given to CopyGeneratedFileName must have this size, since it writes up to this many
// bytes including the closing zero. The name buffers of the request makers below are declared with
// it for that reason.
constexpr int kNameLen = 256;

// The generation object's file name of the object made the name its generator writes the
// file under, in the buffer of kNameLen bytes (a COM wrapper package's is never cut).
void CopyGeneratedFileName(char* pszFile, JnObj* pObj, JnImplObj* pImpl, int fComWrapper)
{
    // The new name is built as a string of its own before the buffer is written, because both name
    // functions read from the same buffer and snprintf must not read and write overlapping memory.
    // A name longer than 255 characters is cut here.
    const std::string strName = fComWrapper ? JnCleanFileName(pszFile) : JnGenFileName(pObj, pImpl, pszFile);
    std::snprintf(pszFile, kNameLen, "%s", strName.c_str());
}
} // namespace

// ---- generating and building ----

namespace {
// A null object gives an empty string, so callers can pass the result straight into a message or a
// request without testing the object first.
std::string ObjName(JnObj* pObj)
{
    char szName[JnObj::kNameBufLen] = "";
    if (pObj) pObj->pszGetFullName(szName);
    return szName;
}

// The question with Yes, No and Cancel: 1 Yes, 0 No, -1 Cancel.
int iAsk(Window* pOwner, const char* pszCaption, const std::string& strText)
{
    JnWinYesNoDialog dialog(pOwner, 0, pszCaption, strText.c_str(), nullptr, 1);
    return dialog.SaidYes() ? 1 : dialog.SaidCancel() ? -1 : 0;
}

// The packages a package holds, directly or through the packages it holds.
void ContainedPackages(JnObj* pPackage, std::unordered_set<JnObj*>& result)
{
    std::vector<JnObj*> todo{pPackage};
    while (!todo.empty()) {
        JnObj* p = todo.back();
        todo.pop_back();
        RyQueryStoreClient client(0);
        JnQryObj* pQry = client.GetQueryStore() ? client.GetQueryStore()->pkQueryReal(p) : nullptr;
        if (!pQry) continue;
        JnContainer<JnQryTrp> triples;
        pQry->iQueryTriples(triples, pk_VERB_PkgPackagePkg, 0, 0);
        for (JnQryTrp* t : triples)
            if (JnQryObj* pTarget = t->pkGetTarget())
                if (JnObj* pReal = pTarget->pobjGetBaseReal(); pReal && result.insert(pReal).second)
                    todo.push_back(pReal);
    }
}
} // namespace

// Rebuilds m_requests and its index from nothing. The entries come from the batch's marks in list
// mode 1 and from the tree selection otherwise; those that cannot be built fall out, auxiliary
// objects are folded into their function, and what remains is sorted. The order of these steps
// matters: the folding needs the complete index, and OrderTableRequests refines the result of the
// sort.
void JnWinGenList::CreateRequestsFromSelection()
{
    RyTimeLogger timer("Gen & Build Selection");
    m_requests.clear();
    m_requestIndex.clear();
    std::vector<JnGenTreeBoxEntry*> entries;
    if (m_iListMode == 1)
        CollectBatchEntries(entries);
    else
        iCollectSelectedEntries(entries);
    // Holds the entries that got a request. The box is reselected from it further down, so the
    // user sees which of the chosen entries passed the checks.
    std::vector<JnGenTreeBoxEntry*> kept;
    for (JnGenTreeBoxEntry* pEntry : entries) {
        JnObj* pObj = pEntry->pobjGetObject();
        if (!pObj && pEntry->pkGetQueryObject()) pObj = pEntry->pobjMakeReal();
        // A given message or value stands for its host file, which the batch generates apart
        // (fGenerateMarkedHostFiles): it makes no request of its own.
        if (pObj && (pObj->pkGetObjType() == pk_TYPE_Message || pObj->pkGetObjType() == pk_TYPE_Value)) continue;
        if (!pObj || !fCanBuildObject(pObj)) continue;
        AddRequestForEntry(pEntry);
        kept.push_back(pEntry);
    }
    // Auxiliary objects of AS/400 functions are built with the function.
    for (size_t i = 0; i < m_requests.size(); ++i) {
        JnGenTreeBoxEntry* pEntry = m_requests[i]->pkGetEntry();
        JnObj* pFunction = pEntry ? pEntry->pobjGetObject() : nullptr;
        if (!pFunction || !pEntry->fNeedsScopedBuild()) continue;
        std::vector<JnObj*> visited, scoped;
        iCollectScopedDeviceObjects(pFunction, visited, scoped);
        for (JnObj* pAux : scoped) {
            JnBuild* pAuxRequest = pkFindRequest(pAux);
            if (!pAuxRequest || pAuxRequest == m_requests[i].get()) continue;
            ErrorLog(kMsgAuxiliaryObject, ObjName(pAux).c_str(), ObjName(pFunction).c_str());
            // The index holds plain pointers to requests that m_requests owns, so its entry has to
            // go before the request is destroyed below. Otherwise pkFindRequest would hand out a
            // dangling pointer.
            m_requestIndex.erase(pAux);
            for (size_t j = 0; j < m_requests.size(); ++j)
                if (m_requests[j].get() == pAuxRequest) {
                    m_requests.erase(m_requests.begin() + static_cast<std::ptrdiff_t>(j));
                    // Erasing an earlier element moves the current one down. With the function at
                    // i = 3 and its auxiliary object at j = 1, the function is then at 2, so i
                    // becomes 2 and the loop's increment goes on with the next request instead of
                    // jumping over one. An erased element behind i moves nothing that was already
                    // seen.
                    if (j < i) --i;
                    break;
                }
        }
    }
    DeselectAll();
    JnContainer<JnBoxEntry> select;
    for (JnGenTreeBoxEntry* p : kept) select.AddToTail(p);
    m_pTreeBox->SelectMulti(select);
    // The sort is stable, so requests that compare equal keep the order of the tree.
    // OrderTableRequests relies on the sorted list and moves the tables within it by their
    // entities' relationships.
    std::stable_sort(m_requests.begin(), m_requests.end(),
                     [](const auto& a, const auto& b) { return JnBuild::iCompareBuildOrder(a.get(), b.get()) < 0; });
    OrderTableRequests();
}

// Gives an object that occurs more than once beneath a list the place of its later membership. If
// a list holds F and then G, and F's branch also reaches G, the G below F is passed over because G
// follows F as a member. Lists further out are not looked at: the nearest one decides.
int JnWinGenList::fIsLeftForLaterOccurrence(JnGenTreeBoxEntry* pEntry, JnObj* pObj)
{
    // The nearest list above: a later occurrence of the object after the member through
    // which the entry is reached.
    JnBoxEntry* pMember = pEntry;
    // pMember trails one level behind p, so when p is the list, pMember is the direct member whose
    // branch leads to the entry. Only siblings after that member are compared below.
    for (JnBoxEntry* p = pEntry->pkGetParent(); p; pMember = p, p = p->pkGetParent()) {
        JnObj* pList = static_cast<JnGenTreeBoxEntry*>(p)->pobjGetObject();
        if (!pList || pList->pkGetObjType() != pk_TYPE_List) continue;
        int fAfter = 0;
        for (JnBoxEntry* q : p->rkGetNextLevel()) {
            if (q == pMember) {
                fAfter = 1;
                continue;
            }
            if (fAfter && static_cast<JnGenTreeBoxEntry*>(q)->pobjGetRealObject() == pObj) return 1;
        }
        return 0;
    }
    return 0;
}

// Walks a branch depth first and puts each buildable object into the result once, an entry before
// its children. Two sets do different work: visited stops repeated or endless walks over the same
// node, while taken keeps an object from being added twice, even when it was met under two
// different keys.
void JnWinGenList::CollectEntriesForOperation(JnGenTreeBoxEntry* pEntry, std::vector<JnGenTreeBoxEntry*>& result,
                                              std::unordered_set<JnObj*>& taken,
                                              std::unordered_set<const void*>& visited)
{
    // An entry that is not yet real is known by its query object. If it is made real below, its
    // key stays the query object's, and a later entry with the real object has another key; taken
    // then catches the duplicate. An entry with neither object is left out together with its
    // branch.
    const void* pKey = pEntry->pobjGetObject() ? static_cast<const void*>(pEntry->pobjGetObject())
                                               : static_cast<const void*>(pEntry->pkGetQueryObject());
    if (!pKey || !visited.insert(pKey).second) return;
    // A branch that was not opened yet has its children loaded here, so a collapsed entry
    // contributes the same objects as an expanded one.
    if (!pEntry->fCanCollapse()) {
        pEntry->FindProps();
        fLoadBranch(pEntry);
    }
    JnObj* pObj = pEntry->pobjGetObject();
    if (!pObj && pEntry->pkGetQueryObject() && pEntry->fIsGeneratable()) pObj = pEntry->pobjMakeReal();
    if (pEntry->fIsGeneratable() && pEntry->fIsExtracted() && pObj && fPassesLanguageFilter(pObj) &&
        !taken.count(pObj)) {
        if (fIsLeftForLaterOccurrence(pEntry, pObj)) {
            // Forgetting the key lets the later occurrence be entered; with the key left in place
            // that one would return at once and the object would get no request at all. The
            // children of this occurrence are still walked now.
            visited.erase(pKey);
        } else {
            taken.insert(pObj);
            result.push_back(pEntry);
        }
    }
    for (JnBoxEntry* pChild : pEntry->rkGetNextLevel())
        CollectEntriesForOperation(static_cast<JnGenTreeBoxEntry*>(pChild), result, taken, visited);
}

// Collects from the topmost selected entries, with one shared pair of sets, so an object reached
// from two selected branches appears once. Returns the number of entries found.
int JnWinGenList::iCollectSelectedEntries(std::vector<JnGenTreeBoxEntry*>& result)
{
    JnContainer<JnBoxEntry> selected;
    GetSelectedEntries(selected);
    std::unordered_set<JnBoxEntry*> selectedSet;
    for (JnBoxEntry* p : selected) selectedSet.insert(p);
    std::unordered_set<JnObj*> taken;
    std::unordered_set<const void*> visited;
    // Full expansion is switched off while the walk loads branches and put back afterwards. A
    // return added between these two points would have to restore the flag too.
    const int fFull = m_fFullExpansion;
    m_fFullExpansion = 0;
    for (JnBoxEntry* pBox : selected) {
        auto* pEntry = static_cast<JnGenTreeBoxEntry*>(pBox);
        if (!pEntry->fIsExtracted()) continue;
        int fAncestor = 0;
        // An entry below another selected entry is reached by that entry's own walk. Starting from
        // it as well would do the work twice and could settle the order from the wrong branch.
        for (JnBoxEntry* p = pEntry->pkGetParent(); p && !fAncestor; p = p->pkGetParent())
            fAncestor = selectedSet.count(p) > 0;
        if (fAncestor) continue;
        CollectEntriesForOperation(pEntry, result, taken, visited);
    }
    m_fFullExpansion = fFull;
    return static_cast<int>(result.size());
}

// Turns the marks stored in the model into entries. The marks are gathered first, the tree is then
// reloaded from them, and the loaded tree is searched for the marked objects. For a list the marks
// on its memberships count, for anything else the mark on the object itself. The marks on
// memberships are taken off on the way.
void JnWinGenList::CollectBatchEntries(std::vector<JnGenTreeBoxEntry*>& result)
{
    // The marked memberships, by list and member, and the marked objects.
    m_given.clear();
    std::unordered_set<JnObj*> given;
    std::unordered_map<JnObj*, std::unordered_map<JnObj*, JnTriple*>> marked;
    auto Give = [&](JnObj* pObj) {
        // The set makes each object unique while m_given keeps the order in which they were found,
        // the lists with marked members first.
        if (pObj && given.insert(pObj).second) m_given.push_back(pObj);
    };
    if (pk_TYPE_List)
        for (JnObj* pList : pk_TYPE_List->Objects().Elements())
            for (JnTriple* p = pList->pkGetTriples(); p; p = p->pkNext())
                if (p->fIsStored() && p->fIsSelectedforRemoteGen() && p->pobjGetTarget()) {
                    marked[pList][p->pobjGetTarget()] = p;
                    Give(pList);
                }
    for (JnObjType* pType : {pk_TYPE_Function, pk_TYPE_View, pk_TYPE_Table, pk_TYPE_Topic, pk_TYPE_Report,
                             pk_TYPE_Panel, pk_TYPE_Value, pk_TYPE_Message, pk_TYPE_List})
        if (pType)
            for (JnObj* pObj : pType->Objects().Elements())
                if (pObj->fIsStored() && pObj->fIsSelectedforRemoteGen()) Give(pObj);
    // The flag is up only for this one Reload, so that a later reload of the window fills the tree
    // in its usual way. m_given must be complete before it.
    m_fLoadFromSelection = 1;
    Reload(1);
    m_fLoadFromSelection = 0;
    std::unordered_set<JnObj*> taken;
    std::unordered_set<const void*> visited;
    for (JnBoxEntry* pBox : m_pTreeBox->rkGetTree()) {
        auto* pEntry = static_cast<JnGenTreeBoxEntry*>(pBox);
        JnObj* pObj = pEntry->pobjGetObject();
        if (pObj && pObj->pkGetObjType() == pk_TYPE_List) {
            std::vector<JnGenTreeBoxEntry*> branch;
            // Each list gets its own taken set, because an object that another list already
            // supplied must still be found here for its membership mark to be cleared. The outer
            // taken set then decides whether the entry is added to the result.
            std::unordered_set<JnObj*> branchTaken;
            CollectEntriesForOperation(pEntry, branch, branchTaken, visited);
            auto& members = marked[pObj];
            for (JnGenTreeBoxEntry* p : branch) {
                auto it = members.find(p->pobjGetObject());
                if (it == members.end()) continue;
                it->second->SetSelectedforRemoteGen(0);
                members.erase(it);
                if (taken.insert(p->pobjGetObject()).second) result.push_back(p);
            }
        } else if (pObj && given.count(pObj) && taken.insert(pObj).second) {
            result.push_back(pEntry);
        }
        CollectGivenEntries(pEntry, result, taken, given);
    }
    // What is still in the map was not met in the tree. Its marks are cleared too, so no
    // membership stays marked after this method.
    for (auto& [pList, members] : marked)
        for (auto& [pMember, pTriple] : members) pTriple->SetSelectedforRemoteGen(0);
}

// Adds given objects from the levels below an entry, parents before children. It goes through the
// children the tree already has and loads none. The shared taken set keeps out objects that a list
// or an earlier branch has supplied.
void JnWinGenList::CollectGivenEntries(JnGenTreeBoxEntry* pEntry, std::vector<JnGenTreeBoxEntry*>& result,
                                       std::unordered_set<JnObj*>& taken, const std::unordered_set<JnObj*>& given)
{
    for (JnBoxEntry* pBox : pEntry->rkGetNextLevel()) {
        auto* pChild = static_cast<JnGenTreeBoxEntry*>(pBox);
        JnObj* pObj = pChild->pobjGetObject();
        if (pObj && given.count(pObj) && taken.insert(pObj).second) result.push_back(pChild);
        CollectGivenEntries(pChild, result, taken, given);
    }
}

// Decides whether an entry gets a request and logs the reason when it does not. An internal
// function without an implementation is the exception: it is dropped without a message. Passing
// this check also means an implementation object was found, which AddRequestForEntry asserts.
int JnWinGenList::fCanBuildObject(JnObj* pObj)
{
    RY_ASSERT(pObj, return 0);
    const std::string strName = ObjName(pObj);
    char szImpl[kNameLen];
    pszGetImplName(pObj, szImpl, nullptr);
    JnImplObj* pImpl = m_pOptions && *szImpl ? m_pOptions->FindImplObj(pObj, szImpl) : nullptr;
    JnGenObj gen(pObj, pkGetQueryStore(), 0);
    if (!gen.fCanImplement()) return ErrorLog(kMsgImplementSysNo, strName.c_str()), 0;
    if (RyStrCmpI(szImpl, "SMS") == 0) return ErrorLog(kMsgSmsNotSupported, strName.c_str()), 0;
    if (!pImpl) {
        if (fIsInternalFunction(pObj)) return 0;
        return ErrorLog(kMsgNoImplLanguage, strName.c_str()), 0;
    }
    LONG surUser = pk_APP ? pk_APP->lCurrentUser : 0;
    auto HasTarget = [&](JnVerb* pVerb) { return pVerb && pkGetPropertyTarget(pObj, pVerb); };
    // The user may go on when no new name has to be allocated or when they are allowed to allocate
    // one. So an object with both a file name and an implementation name stored passes without the
    // permission, as does a COM wrapper package, and so does everything while the allocator is not
    // ready.
    int fMayName = pObj->fHasPermission(surUser) || !m_fNameAllocatorReady ||
                   (HasTarget(gen.pkGetFileNameVerb()) && HasTarget(gen.pkGetImplNameVerb())) ||
                   fIsCOMWrapperPackage(pObj);
    if (!fMayName) return ErrorLog(kMsgNoNamingPermission, strName.c_str()), 0;
    // A library object needs its file name to be stored already once the allocator is in use; the
    // permission tested above does not make up for a missing one.
    if (pObj->fIsFromLibrary() && m_fNameAllocatorReady && !HasTarget(gen.pkGetFileNameVerb()))
        return ErrorLog(kMsgLibraryWithoutFileName, strName.c_str()), 0;
    return 1;
}

// Gathers the names and options for one entry and picks the request class by platform. The entry
// must have passed fCanBuildObject. The class decides how the later steps transfer, delete and
// compile, so a new platform needs a branch here, one in pkCreateScopedRequest if it can have
// auxiliary objects, and a place in fIsPlatformBuild.
void JnWinGenList::AddRequestForEntry(JnGenTreeBoxEntry* pEntry)
{
    JnObj* pObj = pEntry ? pEntry->pobjGetObject() : nullptr;
    RY_ASSERT(pObj, return);
    JnGenObj gen(pObj, pkGetQueryStore(), 0);
    char szFile[kNameLen] = "";
    char szImplName[kNameLen] = "";
    gen.pszGetFileName(szFile, nullptr);
    gen.pszGetImplName(szImplName, nullptr);
    // Without an implementation name a suggested one takes its place, so the request is not made
    // with an empty member name because none was stored.
    if (!*szImplName) gen.pszGetSgtName(szImplName, 36);
    char szImpl[kNameLen];
    pszGetImplName(pObj, szImpl, nullptr);
    JnImplObj* pImpl = m_pOptions ? m_pOptions->FindImplObj(pObj, szImpl) : nullptr;
    RY_ASSERT(pImpl, return);
    CopyGeneratedFileName(szFile, pObj, pImpl, fIsCOMWrapperPackage(pObj));
    const std::string strName = ObjName(pObj);
    JnObjType* pType = pObj->pkGetObjType();
    const char fBatch = static_cast<char>(m_fPreselected);
    const char fRunAtOnce = static_cast<char>(m_fRunAtOnce);
    const int fGenerate = m_iOperation == kOpGenerate;
    std::unique_ptr<JnBuild> pRequest;
    // The tests run from the named platforms to the general case. Whatever matches none of them
    // becomes a plain JnBuild, which includes the C++ and C# requests that iLocalMake tells apart
    // later.
    if (pImpl->fIsOS400Obj())
        pRequest = std::make_unique<JnBuild400>(pEntry, pImpl, pType, szFile, szImplName, strName.c_str(), fGenerate,
                                                fBatch, fRunAtOnce);
    else if (pImpl->fIsHPUXObj())
        pRequest = std::make_unique<JnBuildUX>(pEntry, pImpl, pType, szFile, szImplName, strName.c_str(), fGenerate,
                                               fBatch, fRunAtOnce);
    else if (pImpl->fIsWINNTObj())
        pRequest = std::make_unique<JnBuildNT>(pEntry, pImpl, pType, szFile, szImplName, strName.c_str(), fGenerate,
                                               fBatch, fRunAtOnce);
    else if (fGenBuildsImpl(pImpl, kGenGroupJava))
        pRequest = std::make_unique<RyBuildJava>(pEntry, pImpl, pType, szFile, szImplName, strName.c_str(), fGenerate,
                                                 fBatch, fRunAtOnce);
    else
        pRequest = std::make_unique<JnBuild>(pEntry, pImpl, pType, szFile, szImplName, strName.c_str(), fGenerate,
                                             fBatch, fRunAtOnce);
    // The index keeps the plain pointer before ownership moves into the vector. It stays valid
    // when requests are reordered, since only the owning pointers move and not the requests
    // themselves. For a second request of the same object, emplace leaves the first one in the
    // index.
    m_requestIndex.emplace(pObj, pRequest.get());
    m_requests.push_back(std::move(pRequest));
}

// Finds the objects that are built together with the request's function and returns how many there
// are. The result is emptied first, so nothing is left in it from an earlier call.
int JnWinGenList::iCollectScopedObjects(JnBuild* pRequest, std::vector<JnObj*>& result)
{
    result.clear();
    RY_ASSERT(pRequest, return 0);
    std::vector<JnObj*> visited;
    return iCollectScopedDeviceObjects(pRequest->pobjGetObject(), visited, result);
}

// Objects for which no request can be made are left out, so the result may be shorter than the
// list given. The new requests are added behind what the result already holds, and the returned
// count includes those.
int JnWinGenList::iCreateScopedRequests(JnBuild* pRequest, const std::vector<JnObj*>& objects,
                                        std::vector<std::unique_ptr<JnBuild>>& result)
{
    JnObj* pOwner = pRequest ? pRequest->pobjGetObject() : nullptr;
    for (JnObj* pObj : objects)
        if (std::unique_ptr<JnBuild> pScoped = pkCreateScopedRequest(pOwner, pObj))
            result.push_back(std::move(pScoped));
    return static_cast<int>(result.size());
}

// Makes the request of an auxiliary object with its owner as the naming context. The request has
// no tree entry and is not marked as generating, because its source comes from the owner's
// generation. Null means that no language was found, which is logged, or that the options hold no
// implementation object for it.
std::unique_ptr<JnBuild> JnWinGenList::pkCreateScopedRequest(JnObj* pOwner, JnObj* pScoped)
{
    RY_ASSERT(pOwner && pScoped, return nullptr);
    char szImpl[kNameLen] = "";
    // A topic is implemented in its own language; every other auxiliary object takes the language
    // of the function it belongs to.
    pszGetImplName(pScoped->pkGetObjType() == pk_TYPE_Topic ? pScoped : pOwner, szImpl, nullptr);
    const std::string strName = ObjName(pScoped);
    if (!*szImpl) {
        ErrorLog(kMsgDbfNoLanguage, strName.c_str());
        return nullptr;
    }
    JnGenObj gen(pScoped, pkGetQueryStore(), 0);
    char szFile[kNameLen] = "";
    char szImplName[kNameLen] = "";
    // A topic without names allocated for the function keeps its own, as its panel group does.
    JnObj* pContext = pScoped->pkGetObjType() == pk_TYPE_Topic && gen.fSgtFileName(pOwner) ? nullptr : pOwner;
    // With a null context the object's own names are read, with an owner those allocated for it
    // within that function. File name and implementation name must use the same context, or the
    // source and the object made from it would not belong together.
    gen.pszGetFileName(szFile, pContext);
    gen.pszGetImplName(szImplName, pContext);
    if (!*szImplName) gen.pszGetSgtName(szImplName, 36);
    JnImplObj* pImpl = m_pOptions ? m_pOptions->FindImplObj(pScoped, szImpl) : nullptr;
    RY_ASSERT(pImpl, return nullptr);
    CopyGeneratedFileName(szFile, pScoped, pImpl, fIsCOMWrapperPackage(pScoped));
    JnObjType* pType = pScoped->pkGetObjType();
    const char fBatch = static_cast<char>(m_fPreselected);
    const char fRunAtOnce = static_cast<char>(m_fRunAtOnce);
    if (pImpl->fIsHPUXObj())
        return std::make_unique<JnBuildUX>(nullptr, pImpl, pType, szFile, szImplName, strName.c_str(), 0, fBatch,
                                           fRunAtOnce);
    if (pImpl->fIsOS400Obj())
        return std::make_unique<JnBuild400>(nullptr, pImpl, pType, szFile, szImplName, strName.c_str(), 0, fBatch,
                                            fRunAtOnce);
    if (pImpl->fIsWINNTObj())
        return std::make_unique<JnBuildNT>(nullptr, pImpl, pType, szFile, szImplName, strName.c_str(), 0, fBatch,
                                           fRunAtOnce);
    return std::make_unique<JnBuild>(pImpl, pType, szFile, szImplName, strName.c_str(), 0, fBatch, fRunAtOnce);
}

// Sends and compiles the auxiliary objects of one function. A missing source, a failed delete or a
// failed transfer skips just that object, and the others still go. The requests live only for this
// call and never enter m_requests.
void JnWinGenList::BuildScopedObjects(JnBuild* pRequest)
{
    std::vector<JnObj*> objects;
    std::vector<std::unique_ptr<JnBuild>> scoped;
    if (!iCollectScopedObjects(pRequest, objects) || !iCreateScopedRequests(pRequest, objects, scoped)) return;
    for (const std::unique_ptr<JnBuild>& p : scoped) {
        if (!p->rkGetSourceFile().Exists()) {
            ErrorLog(kMsgSourceFileMissing, p->rkGetSourceFile().Path());
            continue;
        }
        // A topic's old object has to be gone before the new one is sent, so a topic whose delete
        // fails is neither transferred nor compiled.
        if (p->pkGetObjType() == pk_TYPE_Topic && !p->DeleteObject()) continue;
        // A source that did not arrive is not compiled.
        if (p->TransferSource()) p->SubmitCompile();
    }
}

// Null means that the object is not part of the current run. The callers use it as that test, so
// the index has to be kept in step wherever a request is removed.
JnBuild* JnWinGenList::pkFindRequest(JnObj* pObj)
{
    auto it = m_requestIndex.find(pObj);
    return it == m_requestIndex.end() ? nullptr : it->second;
}

// Puts tables so that a table referred to comes before the one that refers to it, which the
// scripts need when they create foreign keys. If entity Order refers to Customer, the result is
// Customer's table and then Order's, however they were selected. All other requests follow in the
// order they already had.
void JnWinGenList::OrderTableRequests()
{
    std::vector<std::unique_ptr<JnBuild>> placed;
    std::unordered_set<JnObj*> visited;
    std::unordered_set<JnBuild*> isPlaced;
    // Reads the targets of one verb from the query store and adds them to the list, either the
    // first real one or all of them, depending on fAll. Without a query store or a verb the list
    // stays as it is.
    auto FirstTarget = [](JnObj* pObj, JnVerb* pVerb, std::vector<JnObj*>& targets, int fAll) {
        RyQueryStoreClient client(0);
        JnQryObj* pQry = client.GetQueryStore() && pObj ? client.GetQueryStore()->pkQueryReal(pObj) : nullptr;
        if (!pQry || !pVerb) return;
        JnContainer<JnQryTrp> triples;
        pQry->iQueryTriples(triples, pVerb, 0, 0);
        for (JnQryTrp* t : triples)
            if (JnQryObj* pTarget = t->pkGetTarget())
                if (JnObj* pReal = pTarget->pobjGetBaseReal()) {
                    targets.push_back(pReal);
                    if (!fAll) return;
                }
    };
    // Places an entity's table after the tables of the entities it is owned by or refers to, by
    // recursion. The entity enters visited before the recursion starts, so entities that refer to
    // each other do not loop: with A and B referring to each other and A first, B's table is
    // placed and then A's.
    std::function<void(JnObj*)> Place = [&](JnObj* pEntity) {
        if (!pEntity || !visited.insert(pEntity).second) return;
        std::vector<JnObj*> tables;
        FirstTarget(pEntity, pk_VERB_EntTableTbl, tables, 0);
        JnBuild* pRequest = tables.empty() ? nullptr : pkFindRequest(tables[0]);
        // An entity whose table has no request in this run ends the walk here, before its own
        // relationships are read.
        if (!pRequest || isPlaced.count(pRequest)) return;
        std::vector<JnObj*> entities;
        FirstTarget(pEntity, pk_VERB_EntOwnedEnt, entities, 1);
        FirstTarget(pEntity, pk_VERB_EntRefersEnt, entities, 1);
        for (JnObj* p : entities) Place(p);
        for (auto& r : m_requests)
            if (r.get() == pRequest) {
                isPlaced.insert(pRequest);
                // The moved request leaves a null pointer in its old place. The loops around this
                // one test for null, and the vector keeps its length until it is replaced at the
                // end.
                placed.push_back(std::move(r));
                break;
            }
    };
    for (size_t i = 0; i < m_requests.size(); ++i) {
        JnBuild* pRequest = m_requests[i].get();
        if (!pRequest || pRequest->iGetKindOrder() != 0 || isPlaced.count(pRequest)) continue;
        JnObj* pTable = pRequest->pobjGetObject();
        JnObj* pEntity = pTable ? pTable->pobjGetScope() : nullptr;
        if (pEntity) Place(pEntity);
        // A table still here was not placed through its entity: it may have no entity, or its
        // entity names another table or was visited already. It is placed now so that no request
        // is lost.
        if (m_requests[i]) {
            isPlaced.insert(pRequest);
            placed.push_back(std::move(m_requests[i]));
        }
    }
    for (auto& r : m_requests)
        if (r) placed.push_back(std::move(r));
    m_requests = std::move(placed);
}

// Moves the packages behind all other requests and orders them by containment, inner packages
// first for a build and outer ones first for generation. RunOperationSteps calls it once before
// each of the two steps. If A holds B and B holds C, a build gets C, B, A and generation gets A,
// B, C.
void JnWinGenList::OrderPackageRequests(int fForBuild)
{
    std::vector<std::unique_ptr<JnBuild>> packages, rest;
    for (auto& r : m_requests) (r->iGetKindOrder() == 6 ? packages : rest).push_back(std::move(r));
    if (packages.empty()) {
        // Every request has been moved out of m_requests by now, so they must be put back even
        // when there is no package to order.
        m_requests = std::move(rest);
        return;
    }
    // Each package's containment set is computed once.
    std::unordered_map<JnObj*, std::unordered_set<JnObj*>> contains;
    for (auto& r : packages) ContainedPackages(r->pobjGetObject(), contains[r->pobjGetObject()]);
    // Packages without sub-packages come first, in their order; every other package comes
    // after each package it contains. The pairwise rule alone orders no unrelated pair, so it
    // is placed as a walk of the containment, not given to a sort.
    std::vector<JnObj*> objects;
    std::unordered_map<JnObj*, size_t> position;
    for (size_t i = 0; i < packages.size(); ++i) {
        objects.push_back(packages[i]->pobjGetObject());
        position.emplace(objects.back(), i);
    }
    std::vector<std::unique_ptr<JnBuild>> ordered;
    std::vector<char> placed(packages.size(), 0);
    for (size_t i = 0; i < packages.size(); ++i)
        if (contains[objects[i]].empty()) {
            placed[i] = 1;
            ordered.push_back(std::move(packages[i]));
        }
    // The flag is set before the contained packages are placed, so packages that contain each
    // other end the recursion. The package itself is handed over after them, which gives the
    // inner-first order.
    std::function<void(size_t)> Place = [&](size_t i) {
        if (placed[i]) return;
        placed[i] = 1;
        std::vector<size_t> inner;
        for (JnObj* p : contains[objects[i]])
            if (auto it = position.find(p); it != position.end() && it->second != i) inner.push_back(it->second);
        // The set of contained packages has no fixed order, as it is hashed by address. Sorting by
        // position makes two runs over the same selection give the same sequence.
        std::sort(inner.begin(), inner.end());
        for (size_t j : inner) Place(j);
        ordered.push_back(std::move(packages[i]));
    };
    for (size_t i = 0; i < packages.size(); ++i) Place(i);
    packages = std::move(ordered);
    if (!fForBuild) std::reverse(packages.begin(), packages.end());
    for (auto& r : packages) rest.push_back(std::move(r));
    m_requests = std::move(rest);
}

// Runs the steps of one operation in a fixed order: remote submission, generation, local builds,
// platform builds, and at last the EJB step. Each step can end the run by returning 0. What went
// wrong is told by m_fRunFailed and m_fCancelled, because 0 also comes from fBuildPlatformRequests
// when no request belongs to a platform.
int JnWinGenList::RunOperationSteps(int iOperation)
{
    static const char* const kTiming[] = {"Generate",
                                          "Compile",
                                          "Generate & Compile",
                                          "",
                                          "",
                                          "Compile Selected Only",
                                          "Generate JavaHelp Map File",
                                          "Generate JAR Batch File",
                                          "Package EJB Connector",
                                          "Deploy EJB Connector",
                                          "Package & Deploy EJB Connector"};
    // The table is indexed by the operation's number, so its entries must stay in the order of
    // those numbers. Its empty strings hold the places of operations without a label, and a number
    // outside the table gets an empty label too.
    const std::string strTiming =
        std::string("Gen & Build -- ") + (iOperation >= 0 && iOperation < 11 ? kTiming[iOperation] : "");
    RyTimeLogger timer(strTiming.c_str());
    const int iCode = iOperation;
    const int fRemote =
        iCode == kOpGenerate || iCode == kOpBuild || iCode == kOpGenerateAndBuild || iCode == kOpCompileSelectedOnly;
    // The submission comes before generation because it marks the objects that go to the server,
    // and the steps after it skip whatever is marked. A 0 here means the user cancelled.
    if (fRemote && !fSubmitRemoteGeneration(iCode)) return 0;
    OrderPackageRequests(0);
    // A build that runs here once generation ends, without a question before it, compiles each
    // function as its source is whole, while the later ones are generated. It lives until the
    // build, which waits for the compiles going on when generation ended.
    std::unique_ptr<RyEarlyCompiles> pEarly;
    {
        const int fAtOnce = (pkRepoCallbacks() && pkRepoCallbacks()->fIsBatchBuild()) || m_fRunAtOnce;
        // Early compiles need a run that is sure to build. With a confirmation still to come the
        // user could answer No after compiles had already started, so that case waits for the
        // ordinary build.
        if (iCode == kOpGenerateAndBuild && fAtOnce && !(m_iConfirm && !m_fPreselected)) {
            Ry32WinCMake make(1, m_iOperation, m_fRunAtOnce);
            pEarly = std::make_unique<RyEarlyCompiles>(make);
        }
        // The member is lent to fGenerateRequests for the length of that call and cleared right
        // after it, so nothing can add a compile once generation is over.
        m_pEarlyCompiles = pEarly.get();
        const int fGenerated = !fGenerates(iCode) || fGenerateRequests();
        m_pEarlyCompiles = nullptr;
        // A cancelled generation stops its compiles too.
        if (pEarly && (m_fCancelled || (!m_fPreselected && fGenStatusCancelled())))
            pEarly->Cancel();
        else if (pEarly)
            pEarly->Finish();
        if (!fGenerated) return 0;
    }
    OrderPackageRequests(1);
    if (fBuilds(iCode)) {
        if (!fBuildSelection()) return 0;
        if (iCode != kOpCreateExe && !fBuildPlatformRequests()) return 0;
    }
    if (fIsEjbOperation(iCode)) return fRunEJBOperation(iCode);
    return 1;
}

// Packages or deploys each request in turn. Outside a preselected run every object is asked about:
// Cancel stops the run, and No ends the operation with success without going on to the remaining
// objects.
int JnWinGenList::fRunEJBOperation(int iCode)
{
    const int fPreselected = m_fPreselected;
    if (!fPreselected) SetGenStatusObjectTotal(static_cast<int>(m_requests.size()));
    int iResult = 1;
    for (auto& r : m_requests) {
        if (!fPreselected && fGenStatusCancelled()) break;
        JnObj* pObj = r->pobjGetObject();
        if (pObj && pObj->fIsSelectedforRemoteGen() && m_iListMode != 1) continue;
        if (!fPreselected) {
            const int iQuestion = iCode == kOpPackageEjb  ? kTxtEjbPackageQuestion
                                  : iCode == kOpDeployEjb ? kTxtEjbDeployQuestion
                                                          : kTxtEjbPackageDeployQuestion;
            const int iTitle = iCode == kOpPackageEjb  ? kTxtEjbPackageTitle
                               : iCode == kOpDeployEjb ? kTxtEjbDeployTitle
                                                       : kTxtEjbPackageDeployTitle;
            char szText[2 * kNameLen + 64];
            std::snprintf(szText, sizeof szText, RyResText(iQuestion), r->pszGetObjectName());
            const int iAnswer = iAsk(this, RyResText(iTitle), szText);
            if (iAnswer < 0) return m_fCancelled = 1, 0;
            if (iAnswer == 0) return 1;
        }
        const std::string strFolder = sResolveBuildFolder(r->pkGetImplObj()->GetSourceDir());
        std::error_code ec;
        if (!std::filesystem::is_directory(strFolder, ec)) {
            ErrorLog(kMsgSourceFolderMissing, strFolder.c_str());
            continue;
        }
        JnGenObj gen(pObj, pkGetQueryStore(), 0);
        char szFile[kNameLen] = "";
        char szImplName[kNameLen] = "";
        if (pObj) {
            gen.pszGetFileName(szFile, nullptr);
            gen.pszGetImplName(szImplName, nullptr);
        }
        JavaPackager packager(r->pkGetEntry(), r->pkGetImplObj(), r->pkGetObjType(), szFile, szImplName,
                              ObjName(pObj).c_str(), 0, this, static_cast<char>(fPreselected),
                              static_cast<char>(m_fRunAtOnce));
        // iResult keeps the outcome of the last object packaged or deployed, while m_fRunFailed
        // remembers a failure of any of them.
        iResult = iCode == kOpPackageEjb  ? packager.fPackageEJB()
                  : iCode == kOpDeployEjb ? packager.fDeployEJB()
                                          : packager.fPackageAndDeployEJB(true);
        if (!iResult) m_fRunFailed = 1;
    }
    RefreshRequestEntries();
    if (fPreselected) return iResult;
    if (fGenStatusCancelled()) return m_fCancelled = 1, 0;
    FinishGenStatus();
    if (GetDefault("Build", "SignalComplete", 0)) RyGetModalService()->Beep();
    return iResult;
}

// Records the status on the object's membership in the list directly above its entry. It does
// nothing when the model does not take updates from runs, when the entry is not directly below a
// list, or when the request has no entry, as with auxiliary objects.
void JnWinGenList::SetRequestStatus(JnBuild* pRequest, const char* pszStatus)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnGenTreeBoxEntry* pEntry = pRequest ? pRequest->pkGetEntry() : nullptr;
    JnBoxEntry* pParent = pEntry ? pEntry->pkGetParent() : nullptr;
    JnObj* pList = pParent ? static_cast<JnGenTreeBoxEntry*>(pParent)->pobjGetObject() : nullptr;
    if (!pMdl || !pMdl->GetUpdateFromGenAndBuild() || !pList || pList->pkGetObjType() != pk_TYPE_List) return;
    SetListMemberStatus(pMdl, pList, pRequest->pobjGetObject(), pszStatus);
}

// Records the outcome of a build that may still be running. If the window has finished, the status
// is written at once and 1 is returned for a nonzero exit code. If not, the same step is left with
// the window to run at its end, and 0 is returned, which says nothing about success.
int JnWinGenList::fRecordBuildOutcome(RyShellBuild* pWindow, const std::vector<JnBuild*>& requests)
{
    if (!pWindow) return 0;
    // The memberships by type and surrogates: the requests and their entries go with the run.
    struct Member {
        int iType;
        LONG surObj;
        LONG surList;
    };
    std::vector<Member> members;
    for (JnBuild* pRequest : requests) {
        JnGenTreeBoxEntry* pEntry = pRequest ? pRequest->pkGetEntry() : nullptr;
        JnBoxEntry* pParent = pEntry ? pEntry->pkGetParent() : nullptr;
        JnObj* pList = pParent ? static_cast<JnGenTreeBoxEntry*>(pParent)->pobjGetObject() : nullptr;
        JnObj* pObj = pRequest->pobjGetObject();
        if (!pList || !pObj || pList->pkGetObjType() != pk_TYPE_List || !pObj->pkGetObjType()) continue;
        members.push_back({pObj->pkGetObjType()->iGetId(), pObj->surGetSurrogate(), pList->surGetSurrogate()});
    }
    JnLocalMdl* pMdl = JnAppLocalMdl();
    std::weak_ptr<int> alive = m_pAlive;
    // The callback copies what it needs by value, since it can run after this method, the requests
    // and even this window are gone. It finds the objects again by their surrogates and skips
    // those that no longer exist or are not stored.
    auto record = [this, alive, pMdl, members](int iExitCode) {
        JnMetaData* pMeta = JnAppMetaData();
        // Another model may have been opened meanwhile: its objects are not these.
        if (!pMdl || JnAppLocalMdl() != pMdl || !pMeta || !pk_TYPE_List || !pMdl->GetUpdateFromGenAndBuild()) return;
        const char* pszStatus = RyResText(iExitCode == 0 ? kTxtBuiltStatus : kTxtFailedBuildStatus);
        for (const Member& m : members) {
            JnObjType* pType = pMeta->pkGetType(m.iType);
            JnObj* pObj = pType ? pType->FindObject(m.surObj) : nullptr;
            JnObj* pList = pk_TYPE_List->FindObject(m.surList);
            if (pObj && pList && pObj->fIsStored() && pList->fIsStored())
                SetListMemberStatus(pMdl, pList, pObj, pszStatus);
        }
        // This is the one place in the callback that uses the window, hence the test first. The
        // statuses above belong to the model and are written even when the window has been closed.
        if (!alive.expired()) ReloadIfStale();
    };
    if (!pWindow->IsFinished()) {
        pWindow->SetOnFinished(record);
        return 0;
    }
    record(pWindow->iGetExitCode());
    return pWindow->iGetExitCode() != 0;
}

// Tells the build steps which requests to leave out. A failure is known either from the request
// itself, when it was generated in this run, or from the status an earlier run stored on the list
// membership, which lets a plain build skip objects whose last generation failed.
int JnWinGenList::fFailedGeneration(JnBuild* pRequest)
{
    // A generation that failed in this run left no files of the object's own to build.
    if (pRequest && pRequest->fGenerationFailed()) return 1;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnGenTreeBoxEntry* pEntry = pRequest ? pRequest->pkGetEntry() : nullptr;
    JnBoxEntry* pParent = pEntry ? pEntry->pkGetParent() : nullptr;
    JnObj* pList = pParent ? static_cast<JnGenTreeBoxEntry*>(pParent)->pobjGetObject() : nullptr;
    if (!pMdl || !pMdl->GetUpdateFromGenAndBuild() || !pList || pList->pkGetObjType() != pk_TYPE_List) return 0;
    JnTriple* pMember = pkGetMembership(pList, pRequest->pobjGetObject());
    // The status is itself a triple hanging on the membership triple. It is recognized by its
    // text, which has to equal the resource text that SetRequestStatus wrote; a status stored with
    // other wording is not seen as a failure.
    for (JnTriple* p = pMember ? pMember->pkGetTriples() : nullptr; p; p = p->pkNext())
        if (p->pkGetVerb() == pk_VERB_TrpStatusSys && p->fIsStored() && p->pobjGetTarget() &&
            p->pobjGetTarget()->pszGetName() &&
            std::strcmp(p->pobjGetTarget()->pszGetName(), RyResText(kTxtFailedGenerationStatus)) == 0)
            return 1;
    return 0;
}

// Each change of a large property is appended to the model's temporary file, which a long
// run could take past the 2 GB a file offset holds: past 1.6 x 2^30 bytes the model is saved,
// which takes every property back into the model file, and the temporary file starts empty.
namespace {
void SaveModelNearTemporaryLimit()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pMdl) return;
    std::error_code ec;
    // A size that cannot be read sets ec and ends the method without a save.
    const std::uintmax_t uSize = std::filesystem::file_size(pMdl->LPTmpFile(), ec);
    constexpr std::uintmax_t kGiB = std::uintmax_t{1} << 30;
    // Multiplying compares with 1.6 x 2^30 in whole numbers: 1,717,986,918 bytes times 5 is
    // 8,589,934,590, still below 8 x 2^30 = 8,589,934,592, and one byte more goes past it. The
    // file is emptied only after a successful save, because until then it holds changes that are
    // nowhere else.
    if (ec || uSize * 5 <= kGiB * 8 || !pMdl->fSave(0, 0)) return;
    ErrorLog(kMsgTemporaryFileNearLimit);
    std::filesystem::resize_file(pMdl->LPTmpFile(), 0, ec);
}
} // namespace

namespace {
// Divides the requests between fBuildSelection and fBuildPlatformRequests. C# is not included, as
// it belongs to either side depending on the operation, and both callers test for it separately.
// The implementation must not be null here.
int fIsPlatformBuild(JnImplObj* pImpl)
{
    return pImpl->fIsOS400Obj() || pImpl->fIsHPUXObj() || pImpl->fIsWINNTObj() || fGenBuildsImpl(pImpl, kGenGroupJava);
}

// Gives an empty string when there is no implementation or no system value, so the result can be
// compared without a null test.
const char* SysValueOf(JnImplObj* pImpl) { return pImpl && pImpl->GetSysVal() ? pImpl->GetSysVal()->Value() : ""; }

// Which make of the local Windows build takes a request of the selection.
enum { kLocalNone, kLocalTopic, kLocalCSharp, kLocalCpp };
// Chooses the local make, and both the early compiles and BuildLocalWindowsRequests ask it, so a
// source compiled early is one the local build would take as well. C# counts as local for
// operation 4 alone; otherwise it is built in the platform step.
int iLocalMake(JnBuild* pRequest, int iOperation)
{
    JnImplObj* pImpl = pRequest->pkGetImplObj();
    if (!pImpl || fIsPlatformBuild(pImpl) || (fGenBuildsImpl(pImpl, kGenGroupCSharp) && iOperation != 4))
        return kLocalNone;
    JnObjType* pType = pRequest->pkGetObjType();
    const std::string strImpl = SysValueOf(pImpl);
    const std::string strJava = sGenPlaceLanguage(kGenGroupJava);
    // Tables and views do not pass because of their type, and functions in a database language are
    // run as scripts by fBuildSelection. The test for an empty Java name matters: without it, an
    // implementation with no system value would equal it and be taken for Java.
    if ((pType != pk_TYPE_Function && pType != pk_TYPE_Topic && pType != pk_TYPE_Package) || strImpl == "Oracle" ||
        strImpl == "OracleWinNT" || strImpl == "ODBC" || strImpl == "ODBCWinNT" ||
        (!strJava.empty() && strImpl == strJava))
        return kLocalNone;
    if (pType == pk_TYPE_Topic) return kLocalTopic;
    return fGenBuildsImpl(pImpl, kGenGroupCSharp) ? kLocalCSharp : kLocalCpp;
}
} // namespace

// Generates each request in order and records its status. Objects marked for the server are passed
// over. A 0 comes back only when the user cancels; single failures go into m_fRunFailed and the
// run continues. An answer of No gives 1, so in a generate-and-build operation the build still
// follows.
int JnWinGenList::fGenerateRequests()
{
    const int fPreselected = m_fPreselected;
    // Topics that a selected topic references are generated through it.
    std::unordered_set<JnObj*> referenced;
    for (auto& r : m_requests) {
        JnObj* pTopic = r->pobjGetObject();
        // A topic already found through another one is not examined itself. If T1 and T2 refer to
        // each other and both are selected, T1 is looked at first and removes T2, and T2 is then
        // skipped, so one of them stays to generate both.
        if (!pTopic || pTopic->pkGetObjType() != pk_TYPE_Topic || referenced.count(pTopic)) continue;
        std::vector<JnObj*> visited, called;
        iCollectCalled(pTopic, visited, called, pk_VERB_TpcReferencesTpc, 1, 0);
        for (JnObj* pRef : called)
            if (pRef != pTopic && pkFindRequest(pRef) && referenced.insert(pRef).second)
                ErrorLog(kMsgReferencedTopic, ObjName(pRef).c_str(), ObjName(pTopic).c_str());
    }
    if (!referenced.empty()) {
        std::vector<std::unique_ptr<JnBuild>> kept;
        for (auto& r : m_requests)
            if (referenced.count(r->pobjGetObject()))
                m_requestIndex.erase(r->pobjGetObject());
            else
                kept.push_back(std::move(r));
        m_requests = std::move(kept);
    }
    if (m_iOperation == kOpJarBatchFile) {
        if (!fPreselected) {
            const int iAnswer = iAsk(this, RyResText(kTxtGenerateJarBatchFile), RyResText(kTxtIncludeClassFiles));
            if (iAnswer < 0) return m_fCancelled = 1, 0;
            m_fSamePackage = iAnswer > 0;
        } else {
            m_fSamePackage = 1;
        }
    }
    // The jar script is made anew in this set: the old one stays until every function's lines
    // are written and the new one takes its place.
    JnGnrFileSet jarScript(JnGnrModelFileSystem());
    // Functions written into the jar script wait here for their status, because none of them has
    // succeeded until the whole script is in place.
    std::vector<JnBuild*> jarRequests;
    int fJarLinesWritten = 1;
    // The result is added to the counter as a number, so it is expected to be 1 for success and 0
    // for failure.
    auto Record = [this](JnBuild* pRequest, int fResult) {
        SetRequestStatus(pRequest, RyResText(fResult ? kTxtGeneratedStatus : kTxtFailedGenerationStatus));
        pRequest->SetGenResult(fResult);
        m_nGenerated += fResult;
        if (!fResult) m_fRunFailed = 1;
    };
    if (!fPreselected) SetGenStatusObjectTotal(static_cast<int>(m_requests.size()));
    const JnGenerationRun run;
    int fAsked = 0;
    for (auto& r : m_requests) {
        if (!fPreselected && fGenStatusCancelled()) break;
        JnObj* pObj = r->pobjGetObject();
        if (!pObj) continue;
        if (pObj->fIsSelectedforRemoteGen() && m_iListMode != 1) continue;
        // The question comes with the first object that is to be generated here. A run whose
        // objects have all gone to the server therefore asks nothing.
        if (!fAsked) {
            fAsked = 1;
            if (m_iConfirm && !fPreselected && m_iOperation != 7) {
                // The count leaves out what was submitted: with 8 requests and 3 of them sent to
                // the server, the question speaks of 5.
                const std::string strText =
                    std::to_string(static_cast<long long>(m_requests.size()) - m_iRemoteGenCount) +
                    RyResText(kTxtObjectsWillBeGenerated);
                const int iAnswer = iAsk(this, RyResText(kTxtConfirmGenerate), strText);
                if (iAnswer < 0) return m_fCancelled = 1, 0;
                if (iAnswer == 0) return 1;
            }
        }
        // A new model's source folders do not exist yet: they are made as the generator
        // base makes them; only one that cannot be made is reported.
        const std::string strFolder = sResolveBuildFolder(r->pkGetImplObj()->GetSourceDir());
        std::error_code ec;
        if (!strFolder.empty() && !std::filesystem::is_directory(strFolder, ec)) {
            std::filesystem::create_directories(strFolder, ec);
            if (!std::filesystem::is_directory(strFolder, ec)) {
                ErrorLog(kMsgSourceFolderMissing, strFolder.c_str());
                r->SetGenResult(0);
                m_fRunFailed = 1;
                continue;
            }
        }
        // Checked before each object and not once per run, since every generated object can add to
        // the temporary file.
        SaveModelNearTemporaryLimit();
        if (m_iOperation == kOpJarBatchFile && pObj->pkGetObjType() == pk_TYPE_Function) {
            // Once a function's lines fail the script is not replaced: the others are not written.
            if (fJarLinesWritten) {
                JnGnr gnr(pObj, pkGetQueryStore(), 255);
                gnr.SetFileSet(&jarScript);
                fJarLinesWritten = gnr.AppendDoJarBat(m_fSamePackage);
            }
            jarRequests.push_back(r.get());
            continue;
        }
        int fResult = 0;
        if (m_iOperation == kOpJavaHelpMap && pObj->pkGetObjType() == pk_TYPE_Topic) {
            JnGnr gnr(pObj, pkGetQueryStore(), 255);
            fResult = gnr.GenerateJavaHelpMap();
            if (fResult) RaiseError(kMsgJavaHelpMapDone, RY_ERR_MESSAGE_BOX);
        } else {
            fResult = fGenerateObject(pObj, 0, fPreselected) ? 1 : 0;
        }
        Record(r.get(), fResult);
        char szSource[RY_MAX_PATH];
        // Hands a finished C++ source to the compiler while later objects are still being
        // generated. It must succeed in generation, belong to the local C++ make and exist on
        // disk, and its source type must be known; anything else waits for the normal build, which
        // reports it.
        if (fResult && m_pEarlyCompiles && pObj->pkGetObjType() == pk_TYPE_Function &&
            iLocalMake(r.get(), m_iOperation) == kLocalCpp && r->pszGetWinCSourcePath(szSource) &&
            r->fWinCSourceExists()) {
            const int iType = iGetSourceType(szSource);
            if (iType == kSourceInternal || iType == kSourceExternal)
                m_pEarlyCompiles->Add(szSource, r->pszGetMemberName());
        }
    }
    // The cancel state is read once before the jar script is committed, so a cancelled run keeps
    // the old script and its functions are recorded as failed.
    const int fCancelled = !fPreselected && fGenStatusCancelled();
    if (!jarRequests.empty()) {
        const int fPlaced = fJarLinesWritten && !fCancelled && jarScript.fCommit();
        for (JnBuild* pRequest : jarRequests) Record(pRequest, fPlaced);
    }
    RefreshRequestEntries();
    if (!fPreselected && GetDefault("Build", "SignalComplete", 0)) RyGetModalService()->Beep();
    if (fPreselected) return 1;
    if (fCancelled) return m_fCancelled = 1, 0;
    FinishGenStatus();
    return 1;
}

// Builds what needs no platform: first the local makes, then the database scripts. Requests marked
// for the server and those whose generation failed are left out. Answering No returns 1, so the
// platform step still runs and asks its own question.
int JnWinGenList::fBuildSelection()
{
    const int fPreselected = m_fPreselected;
    std::vector<JnBuild*> requests;
    for (auto& r : m_requests) {
        JnImplObj* pImpl = r->pkGetImplObj();
        if (!pImpl || fIsPlatformBuild(pImpl) || (fGenBuildsImpl(pImpl, kGenGroupCSharp) && m_iOperation != 4))
            continue;
        if (r->pobjGetObject() && r->pobjGetObject()->fIsSelectedforRemoteGen() && m_iListMode != 1) continue;
        if (fFailedGeneration(r.get())) continue;
        requests.push_back(r.get());
    }
    if (requests.empty()) return 1;
    if (m_iConfirm && !fPreselected) {
        const int iAnswer = iAsk(this, RyResText(kTxtConfirmCompileAndBuild),
                                 std::to_string(requests.size()) + RyResText(kTxtObjectsWillBeBuilt));
        if (iAnswer < 0) return m_fCancelled = 1, 0;
        if (iAnswer == 0) return 1;
    }
    BuildLocalWindowsRequests(requests);
    // Database objects: dropped in reverse order, then created in order.
    std::vector<JnBuild*> database;
    for (JnBuild* pRequest : requests) {
        JnObjType* pType = pRequest->pkGetObjType();
        if (pType == pk_TYPE_Table || pType == pk_TYPE_View ||
            (pType == pk_TYPE_Function && std::strcmp(SysValueOf(pRequest->pkGetImplObj()), "ODBC") == 0))
            database.push_back(pRequest);
    }
    // Dropping backwards undoes the creation order. With Customer created before Order, which
    // refers to it, Order is dropped first and Customer after it; the other way round the
    // reference could block the drop. Functions are not dropped, only run as scripts below.
    int fDropped = 1;
    // Without its script nothing tells what to drop: the create below reports the file.
    for (auto it = database.rbegin(); it != database.rend() && fDropped; ++it)
        if ((*it)->pkGetObjType() != pk_TYPE_Function && (*it)->rkGetSourceFile().Exists())
            fDropped = (*it)->fDropODBCObject(nullptr);
    // One failed drop stops the remaining drops and keeps every create from running, as a create
    // would meet objects that still exist.
    if (!fDropped) {
        m_fRunFailed = 1;
    } else {
        for (JnBuild* pRequest : database) {
            if (!pRequest->rkGetSourceFile().Exists()) {
                ErrorLog(kMsgSourceFileMissing, pRequest->rkGetSourceFile().Path());
                m_fRunFailed = 1;
                continue;
            }
            const int fBuilt = pRequest->fRunODBCScript(nullptr);
            SetRequestStatus(pRequest, RyResText(fBuilt ? kTxtBuiltStatus : kTxtFailedBuildStatus));
            if (!fBuilt) m_fRunFailed = 1;
        }
    }
    // The next run connects again, to the data source the build file names then.
    if (!database.empty()) CloseODBCConnection();
    RefreshRequestEntries();
    return 1;
}

namespace {
// The prompt before an older runtime settings file is replaced; its result is the button.
class JnWinPrmtRysyrtDialog : public JnWinDialog {
public:
    // The constructor shows the dialog, so the caller reads its result directly after making it.
    explicit JnWinPrmtRysyrtDialog(Window* pParent) : JnWinDialog(pParent, kDlgPromptRysyrt) { Show(); }
    ~JnWinPrmtRysyrtDialog() override = default;
};

std::string sBuildSourceFolder(const char* pszSection)
{
    return sResolveBuildFolder(pszGetBuildOption(pszSection, "sourcedir", "").c_str());
}
} // namespace

// Splits the requests among the three local makes and runs one make for each group that has any,
// topics first. A request without its source is reported and left out, and the others in its group
// are still made.
void JnWinGenList::BuildLocalWindowsRequests(const std::vector<JnBuild*>& requests)
{
    std::vector<JnBuild*> topics, cpp, csharp;
    int fPackage = 0;
    for (JnBuild* pRequest : requests) {
        const int iMake = iLocalMake(pRequest, m_iOperation);
        if (iMake == kLocalNone) continue;
        if (!pRequest->rkGetSourceFile().Exists()) {
            ErrorLog(kMsgSourceFileMissing, pRequest->rkGetSourceFile().Path());
            m_fRunFailed = 1;
            continue;
        }
        (iMake == kLocalTopic ? topics : iMake == kLocalCSharp ? csharp : cpp).push_back(pRequest);
        fPackage |= pRequest->pkGetObjType() == pk_TYPE_Package;
    }
    // The runtime settings file must lie beside the sources before the C++ make runs, because an
    // executable or a package is put together there.
    if ((m_iOperation == kOpCreateExe || fPackage) && !cpp.empty()) UpdateRuntimeIni();
    // Each make lives for its one step. Until the build manager exists the workspaces stay on
    // disk, not built.
    if (!topics.empty()) {
        Ry32WinCMake make(1, m_iOperation, 0);
        // A nonzero result of fMake stands for failure here and in the C++ step, the reverse of
        // most results in this class.
        if (make.fMake(topics, RyString(sBuildSourceFolder("RTFTopic")))) m_fRunFailed = 1;
    }
    if (!cpp.empty()) {
        Ry32WinCMake make(1, m_iOperation, m_fRunAtOnce);
        if (make.fMake(cpp, RyString(sBuildSourceFolder(sGenFunctionSection(kGenGroupWindows).c_str()))))
            m_fRunFailed = 1;
    }
    // The C# make's builder shows its outcome in its own window, and on the entries when it ends.
    if (!csharp.empty()) {
        const JnGenLocalBuild* pBuild = pkGenLocalBuild(kGenGroupCSharp);
        std::unique_ptr<Ry32WinCMake> pMake = pBuild ? pBuild->pfnNewMake(1, m_iOperation, 0) : nullptr;
        if (pMake) {
            // A batch that runs at once waits for the builder. fRecordBuildOutcome then finds the
            // window finished and can report a failure now; otherwise the outcome reaches the
            // entries by its callback.
            pMake->SetWaitForBuild(m_iListMode == 1 && m_fRunAtOnce);
            pMake->fMake(csharp, RyString(sGenSourceDir(kGenGroupCSharp) + "/Src/"));
            if (fRecordBuildOutcome(pMake->pkGetBuildWindow(), csharp)) m_fRunFailed = 1;
        }
    }
}

// Brings the runtime settings file of the build folder up to date from a master, then empties the
// listed keys of its Remote section. It returns early, leaving the file as it is, when the target
// is not older than the master or when either time cannot be read.
void JnWinGenList::UpdateRuntimeIni()
{
    namespace fs = std::filesystem;
    JnImplObj* pImpl =
        m_pOptions ? m_pOptions->FindImplObj(pk_TYPE_Function, sGenPlaceLanguage(kGenGroupWindows).c_str()) : nullptr;
    RY_ASSERT(pImpl, return);
    const std::string strInstalled = std::string(RyGetProgramDir()) + "/bin/RYSYRT.INI";
    const std::string strTarget = sResolveBuildFolder(pImpl->GetSourceDir()) + "/RYSYRT.INI";
    const std::string strDocs = sDocumentsTarnDir();
    std::error_code ec;
    const std::string strUser = strDocs.empty() ? "" : strDocs + "/Rysyrt.ini";
    // A settings file in the user's documents folder takes precedence over the installed one. The
    // installed one serves when that folder or the file in it is not there.
    const std::string strMaster = !strUser.empty() && fs::is_regular_file(strUser, ec) ? strUser : strInstalled;
    int fCopy = 1;
    if (fs::exists(strTarget, ec)) {
        const auto tTarget = fs::last_write_time(strTarget, ec);
        std::error_code ecMaster;
        const auto tMaster = fs::last_write_time(strMaster, ecMaster);
        if (ec || ecMaster || tTarget >= tMaster) return;
        if (m_iConfirm && !m_fPreselected) {
            JnWinPrmtRysyrtDialog dialog(this);
            // Refusing the replacement keeps the old file's contents, but the keys below are still
            // written to it.
            fCopy = dialog.Result() == IDOK;
        }
    }
    if (fCopy) {
        // The copy appears whole or not at all; a failure is not reported.
        std::ifstream in(strMaster, std::ios::binary);
        std::ostringstream master;
        master << in.rdbuf();
        // A master that cannot be opened leaves the stream in a failed state, and the target is
        // then not overwritten with nothing.
        if (in) fRyWriteWholeFile(strTarget, master.str());
    }
    // Until the host conversations exist, no AS/400 system is had: the keys stay empty.
    for (const char* pszKey : {"System", "Buffer Size", "Program", "Library", "Job Description", "Protocol"})
        RyWriteProfileString(strTarget.c_str(), "Remote", pszKey, "");
}

// Looks at the .cpp files directly in the folder, not in those below it. All of them are examined
// even after an external one is found, so that every file of unknown type is reported, in name
// order. A missing or null folder yields no files and therefore 0.
int JnWinGenList::fHasExternalFunctions(const char* pszFolder)
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::directory_iterator it(pszFolder ? pszFolder : "", ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".cpp") files.push_back(it->path().string());
    std::sort(files.begin(), files.end());
    int fExternal = 0;
    for (const std::string& strFile : files) {
        const int iType = iGetSourceType(strFile.c_str());
        if (iType == kSourceUnknown)
            ErrorLog(kMsgUnknownCppFile, strFile.c_str());
        else if (iType == kSourceExternal)
            fExternal = 1;
    }
    return fExternal;
}

int JnWinGenList::fMakeOutOfDate()
{
    JnImplObj* pImpl =
        m_pOptions ? m_pOptions->FindImplObj(pk_TYPE_Function, sGenPlaceLanguage(kGenGroupWindows).c_str()) : nullptr;
    RY_ASSERT(pImpl, return 0);
    const std::string strFolder = sResolveBuildFolder(pImpl->GetSourceDir());
    // Anything but Yes ends the step here, so No and Cancel have the same effect, unlike in the
    // other questions of a run.
    if (m_iConfirm && !m_fPreselected &&
        iAsk(this, RyResText(kTxtConfirmMake), std::string(RyResText(kTxtMakeUpToDate)) + " " + strFolder) != 1)
        return 0;
    if (!fHasExternalFunctions(strFolder.c_str())) return ErrorLog(kMsgNoExternalFunctions, strFolder.c_str());
    Ry32WinCMake make(0, m_iOperation, 0);
    if (m_iOperation == kOpCreateExe) UpdateRuntimeIni();
    std::vector<JnBuild*> requests;
    for (auto& r : m_requests) requests.push_back(r.get());
    make.SetSourceFolder(RyString(strFolder));
    make.fMake(requests, RyString(sBuildSourceFolder(sGenFunctionSection(kGenGroupWindows).c_str())));
    return 0;
}

// Sorts the platform requests by where they are built and runs the groups one after the other: NT
// on this computer, then the hosts, Java and C#. A group that fails or is cancelled ends the step
// before the next one starts. With no request for any group it returns 0 as well.
int JnWinGenList::fBuildPlatformRequests()
{
    const int fPreselected = m_fPreselected;
    std::vector<JnBuild*> host, local, java, csharp;
    JnGenBuildSystems* pSystems = pkGetGenBuildSystems();
    RyString strLocal;
    GetLocalSystemName(strLocal);
    for (auto& r : m_requests) {
        JnImplObj* pImpl = r->pkGetImplObj();
        const int fJava = fGenBuildsImpl(pImpl, kGenGroupJava), fCSharp = fGenBuildsImpl(pImpl, kGenGroupCSharp);
        if (!pImpl || !(fIsPlatformBuild(pImpl) || fCSharp)) continue;
        if (r->pobjGetObject() && r->pobjGetObject()->fIsSelectedforRemoteGen() && m_iListMode != 1) continue;
        if (fFailedGeneration(r.get())) continue;
        // A batch's AS/400 and HP-UX sources are left for the hosts' own builds, as its host files are.
        if (m_iListMode == 1 && (pImpl->fIsOS400Obj() || pImpl->fIsHPUXObj())) continue;
        // The Java and C# requests decide themselves where their events build.
        if (fJava || fCSharp) {
            (fJava ? java : csharp).push_back(r.get());
            continue;
        }
        // Only NT requests get a group name. For the AS/400 and HP-UX the name stays empty, which
        // skips the build system tests and sends them to the host list.
        const char* pszGroup = pImpl->fIsWINNTObj() ? JnGenBuildSystems::pszGroupNames(kGenGroupWindowsNT)[0] : "";
        // Without a build system the NT requests have nowhere to go: nothing of the step runs.
        if (*pszGroup && pSystems && pSystems->rsGetSystem(pszGroup, 1).IsEmpty()) {
            ErrorLog(kMsgNoBuildSystem);
            m_fRunFailed = 1;
            return 0;
        }
        // The NT group is built here only when its build system is this computer itself.
        const int fLocal = *pszGroup && pSystems && pSystems->iIsRemote(pszGroup, 1) == 0 &&
                           pSystems->rsGetSystem(pszGroup, 1) == strLocal;
        (fLocal ? local : host).push_back(r.get());
    }
    // Each group below is tested for being empty on its own, so the ones present run whatever the
    // mixture.
    if (host.empty() && local.empty() && java.empty() && csharp.empty()) return 0;
    // The NT group built on this computer: its scripts run here and its code goes to the local
    // NT make.
    if (!local.empty()) {
        int iAnswer = 1;
        if (m_iConfirm && !fPreselected)
            iAnswer = iAsk(this, RyResText(kTxtConfirmCompileAndBuild),
                           std::to_string(local.size()) + RyResText(kTxtObjectsWillBeBuilt));
        if (iAnswer < 0) return m_fCancelled = 1, 0;
        // No leaves out just the NT group of this computer; the hosts, Java and C# still follow.
        // Cancel, tested above, ends the whole step.
        if (iAnswer > 0) {
            // A batch waits for the make, as for its other builds.
            RyRemoteBuildRequestWinNT request(this, local, fPreselected || m_iListMode == 1,
                                              m_fRunAtOnce || m_iListMode == 1);
            if (!request.fWriteMakeFiles()) {
                m_fRunFailed = 1;
                return 0;
            }
        }
    }
    if (!host.empty() && !fBuildHostRequests(host)) return 0;
    // A batch asks nothing and waits for its builds, which end with it otherwise.
    const int fBatch = fPreselected || m_iListMode == 1;
    const int fRunAtOnce = m_fRunAtOnce || m_iListMode == 1;
    if (!java.empty()) {
        RyRemoteBuildRequestJava request(this, java, fBatch, fRunAtOnce);
        const int fGoOn = request.fRun();
        // The two results are separate: a build can fail and the step still go on to the C#
        // requests, while a run that must not go on ends everything here.
        if (request.fBuildFailed() || !fGoOn) m_fRunFailed = 1;
        if (!fGoOn) return 0;
    }
    if (!csharp.empty()) {
        RyRemoteBuildRequestCSharp request(this, csharp, fBatch, fRunAtOnce);
        const int fGoOn = request.fRun();
        if (request.fBuildFailed() || !fGoOn) m_fRunFailed = 1;
        if (!fGoOn) return 0;
    }
    RefreshRequestEntries();
    return 1;
}

// Asks once for all host requests together and then runs them platform by platform: AS/400, HP-UX,
// NT, and the rest. The first platform that fails ends the step, and those after it are not
// started. An empty list or the answer No counts as success.
int JnWinGenList::fBuildHostRequests(const std::vector<JnBuild*>& host)
{
    const int fPreselected = m_fPreselected;
    if (host.empty()) return 1;
    if (m_iConfirm && !fPreselected) {
        const int iAnswer = iAsk(this, RyResText(kTxtConfirmRemoteCompile),
                                 std::to_string(host.size()) + RyResText(kTxtObjectsWillBeRemoteBuilt));
        if (iAnswer < 0) return m_fCancelled = 1, 0;
        if (iAnswer == 0) return 1;
    }
    std::vector<JnBuild*> as400, hpux, winnt, others;
    for (JnBuild* pRequest : host) {
        JnImplObj* pImpl = pRequest->pkGetImplObj();
        (pImpl->fIsOS400Obj()   ? as400
         : pImpl->fIsHPUXObj()  ? hpux
         : pImpl->fIsWINNTObj() ? winnt
                                : others)
            .push_back(pRequest);
    }
    // Each request picks its platform's events; its deletes walk the AS/400 and HP-UX events
    // together, each deleted on its own host.
    std::vector<JnBuild*> hosts;
    // This list keeps the order of the AS/400 and HP-UX requests as they came, since the deletes
    // have to run over both platforms in one sequence and not one platform after the other.
    for (JnBuild* pRequest : host)
        if (pRequest->pkGetImplObj()->fIsOS400Obj() || pRequest->pkGetImplObj()->fIsHPUXObj())
            hosts.push_back(pRequest);
    if (!as400.empty()) {
        RyRemoteBuildRequest400 request(this, hosts, fPreselected, m_fRunAtOnce);
        if (!request.fRun()) {
            m_fRunFailed = 1;
            return 0;
        }
    }
    if (!hpux.empty()) {
        // After the System i request its deletes have run over both hosts' events: the HP-UX
        // request then deletes only its own, or it would delete the System i objects just made.
        RyRemoteBuildRequestUnix request(this, as400.empty() ? hosts : hpux, fPreselected, m_fRunAtOnce);
        if (!request.fRun()) {
            m_fRunFailed = 1;
            return 0;
        }
    }
    if (!winnt.empty()) {
        RyRemoteBuildRequestWinNT request(this, winnt, fPreselected, m_fRunAtOnce);
        if (!request.fRun()) {
            m_fRunFailed = 1;
            return 0;
        }
    }
    // The HP-UX request comes with its conversation: the first event connects and, without
    // one, reports and ends the step.
    if (!others.empty() && !others.front()->TransferSource()) {
        m_fRunFailed = 1;
        return 0;
    }
    return 1;
}

// Marks the requests whose group is built on another system and writes one job for all of them. It
// returns 1 whenever the run should go on here, also when nothing is remote or the user answers
// No, and 0 just for Cancel. Everything still marked afterwards is skipped by the generate and
// build steps.
int JnWinGenList::fSubmitRemoteGeneration(int iOperation)
{
    // A batch run is the server's: every group is local there.
    if (m_iListMode == 1) return 1;
    const int iKind = iOperation == kOpGenerate || iOperation == kOpGenerateAndBuild ? 0
                      : iOperation == kOpBuild                                       ? 1
                                                                                     : 3;
    JnGenBuildSystems* pSystems = pkGetGenBuildSystems();
    if (!pSystems) return 1;
    // Whether the group's own implementation name is generated or built elsewhere.
    auto Remote = [&](int iGroup) {
        const char* pszName = JnGenBuildSystems::pszGroupNames(iGroup)[0];
        // An empty group name or a group that is not set as remote counts as local.
        return *pszName && pSystems->iIsRemote(pszName, iKind) == 1;
    };
    int fAnyRemote = 0;
    // Asking all groups first lets a purely local setup return before any request is looked at or
    // any membership is created.
    for (int iGroup = 0; iGroup < JnGenBuildSystems::kGroups; ++iGroup) fAnyRemote |= Remote(iGroup);
    if (!fAnyRemote) return 1;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    std::vector<std::pair<JnBuild*, JnTriple*>> marked;
    for (auto& r : m_requests) {
        JnImplObj* pImpl = r->pkGetImplObj();
        if (!pImpl) continue;
        const int fRemote = Remote(pImpl->fIsOS400Obj()                     ? kGenGroupAS400
                                   : pImpl->fIsHPUXObj()                    ? kGenGroupHPUX
                                   : pImpl->fIsWINNTObj()                   ? kGenGroupWindowsNT
                                   : fGenBuildsImpl(pImpl, kGenGroupJava)   ? kGenGroupJava
                                   : fGenBuildsImpl(pImpl, kGenGroupCSharp) ? kGenGroupCSharp
                                                                            : kGenGroupWindows);
        JnObj* pObj = r->pobjGetObject();
        if (!fRemote || !pObj) continue;
        JnTriple* pMembership = nullptr;
        JnBoxEntry* pParent = r->pkGetEntry() ? r->pkGetEntry()->pkGetParent() : nullptr;
        JnObj* pList = pParent ? static_cast<JnGenTreeBoxEntry*>(pParent)->pobjGetObject() : nullptr;
        // The mark goes on the list membership if the model records statuses there, and on the
        // object otherwise. CollectBatchEntries reads both kinds from the saved model, and with
        // the membership it knows which list the object was chosen in.
        if (pMdl && pMdl->GetUpdateFromGenAndBuild() && pList && pList->pkGetObjType() == pk_TYPE_List)
            if (JnVerb* pVerb = pObj->pkGetObjType()->pkGetListVerb())
                pMembership = pMdl->HasOrCreateTriple(pList, pVerb, pObj);
        (pMembership ? static_cast<JnObj*>(pMembership) : pObj)->SetSelectedforRemoteGen(1);
        marked.emplace_back(r.get(), pMembership);
        ++m_iRemoteGenCount;
    }
    if (marked.empty()) return 1;
    // The three answers differ: Yes submits, No generates the objects here with fResult still 1,
    // and Cancel submits nothing and returns 0. With No and Cancel the marks are removed again
    // below.
    int fSubmit = 1, fResult = 1;
    if (m_iConfirm) {
        char szText[1024];
        std::snprintf(szText, sizeof szText, RyResText(kTxtObjectsWillBeSubmitted),
                      static_cast<unsigned>(marked.size()),
                      pszGetBuildOption("Remote Generation", "Server", "").c_str());
        const int iAnswer = iAsk(this, RyResText(kTxtConfirmGenerate), szText);
        fSubmit = iAnswer > 0;
        if (iAnswer < 0) fResult = 0;
    }
    // A job that cannot be written leaves the marked objects out of this run all the same.
    if (fSubmit) {
        JnWinMDIBase* pFrame = JnAppMainFrame();
        if (!m_fPreselected && pFrame) pFrame->SetMDIChildStatusText(RyResText(kTxtSubmittingJob));
        // fWriteRemoteGenJob saves the model, so the marks have to be set before this call; the
        // copy the server gets carries the selection in them.
        if (!fWriteRemoteGenJob(iOperation)) ErrorLog(kMsgRemoteModelNotSaved);
        if (!m_fPreselected && pFrame) pFrame->SetMDIChildStatusText(nullptr);
    }
    for (auto& [pRequest, pMembership] : marked) {
        if (pMembership) pMembership->SetSelectedforRemoteGen(0);
        // Once the model is saved, the marks change their purpose. The membership's mark is
        // cleared and the object itself is marked if it was submitted, because the later steps of
        // this run test the object.
        pRequest->pobjGetObject()->SetSelectedforRemoteGen(fSubmit);
    }
    // Objects not submitted are generated here: the confirmation counts them.
    if (!fSubmit) m_iRemoteGenCount -= static_cast<int>(marked.size());
    if (!fResult) m_fCancelled = 1;
    return fResult;
}

// Writes a job in the order the server needs it: the model is saved, it is copied with the build
// file into a folder named by the stamp, and the job file that refers to them is put in the queue
// last. A 0 means no job was queued.
int JnWinGenList::fWriteRemoteGenJob(int iOperation)
{
    namespace fs = std::filesystem;
    std::string strServer = pszGetBuildOption("Remote Generation", "Server", "servername").str();
    // The name comes from an editable setting, so its length is limited before paths are built
    // from it.
    if (strServer.size() > 256) strServer.resize(256);
    if (strServer.empty()) return 0;
    const std::string strBase =
        sRemoteGenFolder(strServer, pszGetBuildOption("Remote Generation", "Share", "ryqueue").str(),
                         pszGetBuildOption("Remote Generation", "Directory", "outdir").str());
    const std::string strStamp = sMakeRemoteGenStamp();
    if (strBase.empty() || !fIsRemoteGenStamp(strStamp)) return 0;
    // The share must be there: only the folders below it are made.
    std::error_code errorShare;
    const std::string strShareFolder =
        sRemoteShareFolder(strServer, pszGetBuildOption("Remote Generation", "Share", "ryqueue").str());
    if (!std::filesystem::is_directory(std::filesystem::path(strShareFolder), errorShare)) return 0;
    const std::string strJobFolder = strBase + "/" + strStamp;
    JnWinMDIBase* pFrame = JnAppMainFrame();
    JnLocalMdl* pMdl = JnAppLocalMdl();
    // The copy below is taken from the file on disk. Without this save it would lack the marks and
    // any other change still in memory.
    if (!pFrame || !pMdl || !pFrame->SaveLocalMDL(0, 1)) return 0;
    std::error_code error;
    // The job folder has to be new. If one with this stamp exists, the method returns without
    // touching it, as it may belong to another job.
    if (fs::exists(fs::path(strJobFolder), error) || !fs::create_directories(fs::path(strJobFolder), error)) return 0;
    const std::string strModelPath = pMdl->ModelPath();
    const std::string strName = fs::path(strModelPath).stem().string();
    if (strName.empty() || !fCopyRemoteGenFiles(strJobFolder.c_str(), strModelPath.c_str(), strName.c_str())) return 0;
    const std::string strQueue = strBase + "/" + RyResText(kTxtRemoteGenJobFolder);
    fs::create_directories(fs::path(strQueue), error);
    if (!fs::is_directory(fs::path(strQueue), error)) return 0;
    // Written under another name and renamed whole: the server never reads half a job.
    const std::string strLine = "RyBldMgr.Exe -r " + strName + ".RMW -t " +
                                (iOperation == kOpGenerateAndBuild ? "genbuild"
                                 : iOperation == kOpBuild          ? "build"
                                                                   : "gen");
    // The job and its folder share the stamp, which ties them together. For a model file named
    // Sales and a generate-and-build operation the line reads RyBldMgr.Exe -r Sales.RMW -t
    // genbuild.
    const std::string strJob = strQueue + "/" + strStamp + ".ORR";
    const std::string strPart = strQueue + "/" + strStamp + ".part";
    {
        std::ofstream out(strPart, std::ios::binary | std::ios::trunc);
        out << strLine;
        out.flush();
        // The flush before this test brings a write error out, such as a full disk, which
        // buffering could hide until the file is closed. The stream is closed before the file is
        // removed because Windows does not delete a file that is open here.
        if (!out) {
            out.close();
            fs::remove(fs::path(strPart), error);
            fs::remove_all(fs::path(strJobFolder), error);
            return 0;
        }
    }
    fs::rename(fs::path(strPart), fs::path(strJob), error);
    // If the rename fails no job exists for the server, so both the partial file and the copied
    // model folder are taken away again.
    if (error) {
        fs::remove(fs::path(strPart), error);
        fs::remove_all(fs::path(strJobFolder), error);
        return 0;
    }
    RyGetModalService()->MessageBox(RyResText(kTxtRemoteJobSubmitted), RyResText(kTxtRemoteGenStatus),
                                    MB_OK | MB_ICONINFORMATION, this);
    return 1;
}

int JnWinGenList::fCopyRemoteGenFiles(const char* pszJobFolder, const char* pszModelPath, const char* pszName)
{
    namespace fs = std::filesystem;
    char szBuild[RY_MAX_PATH];
    const std::string strBuild = pszGetBuildFilePath(szBuild) ? szBuild : "";
    if (!pszJobFolder || !pszModelPath || !pszName || strBuild.empty()) return 0;
    const std::string strStem = std::string(pszJobFolder) + "/" + pszName;
    std::error_code error;
    fs::copy_file(fs::path(pszModelPath), fs::path(strStem + ".RMW"), fs::copy_options::overwrite_existing, error);
    if (error) return 0;
    fs::copy_file(fs::path(strBuild), fs::path(strStem + ".BLD"), fs::copy_options::overwrite_existing, error);
    return error ? 0 : 1;
}

// Takes the marks off the objects of the current requests. A mark left behind would make a later
// run outside list mode 1 skip the object as if it had been submitted again. Marks on memberships
// are not touched, since fSubmitRemoteGeneration clears those itself.
void JnWinGenList::ClearRemoteGenMarks()
{
    for (auto& r : m_requests)
        if (JnObj* pObj = r->pobjGetObject()) pObj->SetSelectedforRemoteGen(0);
}

// Sets the texts of the entries anew after a step, so that changed statuses show. Requests without
// an entry are passed over, and without a control window there is no repaint.
void JnWinGenList::RefreshRequestEntries()
{
    for (auto& r : m_requests)
        if (JnGenTreeBoxEntry* pEntry = r->pkGetEntry()) pEntry->SetDisplayText();
    // A repaint: drawing the box anew would load its top again.
    if (HWND h = m_pTreeBox ? m_pTreeBox->ControlHandle() : nullptr) h->update();
}
