// The local model's deletion and restoration in delete buckets, the walk up to an object's
// parents, and the logging of modified objects into the model's log list.
#include "repository/genobj/jngenobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/lclmdl/jnmdltrans.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jndeletebucket.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnapplication.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytimelog.h"
#include "resources/ids/localmodel.h"

#include <set>
#include <vector>

namespace {
// Deletes objects of the local model into buckets that can bring them back, collects an object's
// parents, and enters modified objects in the model's log list. Both deletion entries end in
// DeleteJunk, which asks the callbacks for permission, moves what m_junk holds into buckets and
// notes the change count; restoring works only while that count stands. The parent walk and the
// deletion both use the visited marks on the objects, so each clears its marks when it is done.
// Logging runs during a deletion too, for the direct heirs of each object that goes.
const char kSource[] = "Src\\LclMdl\\Lclmdl";
const char kImpactSection[] = "Impact Analysis";
const char kAutoLogKey[] = "Automatically log modified objects";
const char kLogListKey[] = "Log list name";

// The objects being logged just now: logging an object can create triples, which log
// again, and an object is logged once at a time.
std::set<JnObj*>& ObjectsBeingLogged()
{
    static std::set<JnObj*> s_objects;
    return s_objects;
}

// The buffer is static so that the pointer handed to the callback stays valid after this returns.
void ClearStatusText()
{
    static char s_szEmpty[1] = {};
    pkRepoCallbacks()->SetMDIChildStatusText(s_szEmpty);
}

} // namespace

// Transactions.

void JnLocalMdl::Trans(JnMDLTransaction* pTrans)
{
    // The first transaction stays in place: while one is set, another non-null one is ignored, and
    // only a null pointer ends it. A nested start therefore does not replace the outer
    // transaction.
    if (!m_pTrans)
        m_pTrans = pTrans;
    else if (!pTrans)
        m_pTrans = nullptr;
}

void JnLocalMdl::AddCreate(JnObj* pObj)
{
    // Outside a transaction nothing is recorded.
    if (pObj && m_pTrans) m_pTrans->Add(pObj);
}

// Creation through verbs.

JnTriple* JnLocalMdl::CreateTriple(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget, int fCheck)
{
    RY_ASSERT(pVerb, return nullptr);
    return NewTriple(pSource, pVerb->Alias(), pTarget, nullptr, 1, fCheck);
}

// Returns the triple already there, if there is one, so repeated calls with the same ends add no
// duplicate; CreateTriple makes no such lookup.
JnTriple* JnLocalMdl::HasOrCreateTriple(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget)
{
    if (JnTriple* pTriple = fHasTriple(pSource, pVerb, pTarget)) return pTriple;
    RY_ASSERT(pVerb, return nullptr);
    return NewTriple(pSource, pVerb->Alias(), pTarget, nullptr, 1, 1);
}

// Parents.

void JnLocalMdl::QueryParents(JnObj* pObj, JnVerb* pVerb, JnContainer<JnObj>* pOut, JnVerb* pStopVerb,
                              const char* pszStopName)
{
    RY_ASSERT(pObj && pVerb && pOut, return);
    DoQueryParents(pObj, pVerb, pOut, pStopVerb, pszStopName);
}

// Walks depth first and puts the starting object itself into pOut, followed by its parents. An
// object joins when it is marked visited, so one reached by two paths is listed once and a cycle
// ends. With A below B below C, where B has the stop verb to the stop name, the result is A and B:
// the stopping parent is kept, but nothing above it is walked.
void JnLocalMdl::DoQueryParents(JnObj* pObj, JnVerb* pVerb, JnContainer<JnObj>* pOut, JnVerb* pStopVerb,
                                const char* pszStopName)
{
    // This return must stay ahead of the depth count, or the count would never get back to zero
    // and the marks would remain.
    if (!pObj->fIsStored()) return;
    ++m_iParentDepth;
    if (!pObj->fHasBeenVisited()) {
        pObj->SetVisited();
        pOut->AddToTail(pObj);
    }
    for (JnTriple* p = pObj->pkGetTriples(); p; p = p->pkNext()) {
        JnObj* pTarget = p->pobjGetTarget();
        // Deleted or invisible triples lead to no parent. The qualified call asks for the stored
        // state of the triple's own record.
        if (p->pkGetVerb() != pVerb || !pTarget || !p->JnObjRecord::fIsStored() || !p->fIsVisible(0, nullptr)) continue;
        if (pTarget->fHasBeenVisited()) continue;
        // Marked before the recursion, so that the nested call does not add the same object a
        // second time.
        pTarget->SetVisited();
        pOut->AddToTail(pTarget);
        bool fStop = false;
        if (pStopVerb && pszStopName) {
            for (JnTriple* s = pTarget->pkGetTriples(); s && !fStop; s = s->pkNext())
                fStop = s->pkGetVerb() == pStopVerb && s->pobjGetTarget() &&
                        RyStrCmpI(s->pobjGetTarget()->pszGetName(), pszStopName) == 0;
        }
        if (!fStop) DoQueryParents(pTarget, pVerb, pOut, pStopVerb, pszStopName);
    }
    // Only the outermost call clears the marks; clearing them in a nested call would let the walk
    // enter the same objects again.
    if (--m_iParentDepth == 0) {
        JnIterator<JnObj> it(pOut);
        while (it.Walk()) it.Data()->ClearVisited();
    }
}

// Deletion.

int JnLocalMdl::ClearJunk()
{
    // The marks go first, since flushing the list loses the way to the objects that carry them.
    JnIterator<JnObj> it(m_junk);
    while (it.Walk()) it.Data()->ClearVisited();
    m_junk.FlushElems();
    return 1;
}

int JnLocalMdl::bDeleteObjects(JnObj& obj, JnDeleteBucket& bucket, Window* pWindow)
{
    JnContainer<JnObj> objects;
    objects.AddToTail(&obj);
    // The single object is the bucket's root, through which a restore starts.
    bucket.SetRoot(&obj);
    return DeleteJunk(&objects, &bucket, nullptr, pWindow, "fDeleteObjects TripleEdit - %s");
}

int JnLocalMdl::fDeleteObjects(JnContainer<JnObj>* pObjects, JnContainer<JnDeleteBucket>* pBuckets, Window* pWindow)
{
    RY_ASSERT(pObjects && pBuckets && pObjects->iGetLength() != 0, return 0);
    pBuckets->SetTestUnique(0);
    // DeleteJunk walks whatever m_junk holds, so leftovers of an earlier check must be gone before
    // the new one gathers.
    ClearJunk();
    return DeleteJunk(pObjects, nullptr, pBuckets, pWindow, "fDeleteObjects Browser - %s");
}

// Takes either one bucket for everything or a list that gets a bucket for each object. In the list
// case, three objects and two triples give three buckets, and the third also holds both triples.
// Exactly one of pOne and pBuckets is expected; the result is 0 when the callbacks refuse, with
// nothing deleted.
int JnLocalMdl::DeleteJunk(JnContainer<JnObj>* pObjects, JnDeleteBucket* pOne, JnContainer<JnDeleteBucket>* pBuckets,
                           Window* pWindow, const char* pszLabel)
{
    // The browsers always have a status text to clear; the triple editor only with a window.
    bool fStatus = pBuckets || pWindow;
    // The check comes before any change, so a refusal only has to drop the gathered list and its
    // marks.
    if (!pkRepoCallbacks()->bCanDeleteObjects(pObjects, pWindow)) {
        if (fStatus) ClearStatusText();
        ClearJunk();
        return 0;
    }
    {
        RyTimeLogger timer(pszLabel, Title());
        // The triples gathered name an object that goes (or are the objects chosen): they
        // go too, or their record would stay stored, pointing at the deleted object, in
        // memory and in the saved file. They are restored after every object is back.
        std::vector<JnTriple*> triples;
        JnDeleteBucket* pLast = pOne;
        JnIterator<JnObj> it(m_junk);
        while (it.Walk()) {
            JnObj* pObj = it.Data();
            if (pObj->fIsTriple()) {
                auto* pTriple = static_cast<JnTriple*>(pObj);
                pTriple->ClearVis();
                if (!pTriple->fIsFromLibrary() && pTriple->fIsStored()) triples.push_back(pTriple);
                continue;
            }
            // Library objects and objects already deleted stay out of the buckets.
            if (pObj->fIsFromLibrary() || !pObj->fIsStored()) continue;
            // The heirs are logged before the object goes into its bucket, while it is still
            // stored.
            if (m_bAutoLog && m_pLogList) {
                JnContainer<JnObj> heirs;
                RyFindDirectHeirs(pObj, &heirs, nullptr);
                JnIterator<JnObj> heir(heirs);
                while (heir.Walk()) LogModified(heir.Data());
            }
            pObj->SetModified();
            if (pOne) {
                pOne->AddObject(pObj);
            } else {
                auto* pBucket = new JnDeleteBucket;
                pBucket->SetRoot(pObj);
                pBucket->AddObject(pObj);
                pBuckets->AddToTail(pBucket);
                pLast = pBucket;
            }
        }
        if (!triples.empty() && !pLast) {
            // Only triples were chosen: they make a bucket of their own.
            pLast = new JnDeleteBucket;
            pLast->SetRoot(triples.front());
            pBuckets->AddToTail(pLast);
        }
        // Triples go in after the loop because only then is the last bucket known; buckets are
        // restored in list order.
        for (JnTriple* pTriple : triples) {
            pTriple->SetModified();
            pLast->pkAddTriple(pTriple);
        }
    }
    if (fStatus) ClearStatusText();
    // Taken after the deletion's own changes, so that these do not bar the restore. If the count
    // is 57 here and 58 later, fCanUnDeleteObjects answers 0.
    m_iDeleteMark = ChangeCount();
    // The deletion check marked what it gathered as visited.
    ClearJunk();
    return 1;
}

// Answers the number of buckets that can be restored, or 0 once the model's change count has moved
// since the last deletion.
int JnLocalMdl::fCanUnDeleteObjects(JnContainer<JnDeleteBucket>* pBuckets)
{
    if (!pBuckets || ChangeCount() != m_iDeleteMark) return 0;
    return pBuckets->iGetLength();
}

int JnLocalMdl::fUnDeleteObjects(JnContainer<JnDeleteBucket>* pBuckets)
{
    if (!fCanUnDeleteObjects(pBuckets)) return 0;
    JnIterator<JnDeleteBucket> it(pBuckets);
    while (it.Walk()) {
        JnDeleteBucket* pBucket = it.Data();
        // The root restores the whole content of its bucket, not just itself.
        if (JnObj* pRoot = pBucket->pkGetRoot()) pRoot->fUnDelete(pBucket);
    }
    // The buckets are dropped once used, so the same deletion is not restored twice.
    pBuckets->FlushData();
    return 1;
}

// Impact analysis.

void JnLocalMdl::LogModified(JnObj* pObj)
{
    if (!pObj || !m_bAutoLog || !m_pLogList) return;
    std::set<JnObj*>& logging = ObjectsBeingLogged();
    // An object already in the set is being logged further up the call stack; going on would
    // recurse without end.
    if (!logging.insert(pObj).second) return;
    // The destructor takes the object out of the set on each of the returns below.
    struct Leave {
        std::set<JnObj*>& set;
        JnObj* pObj;
        ~Leave() { set.erase(pObj); }
    } leave{logging, pObj};

    // For a triple its source is logged, as the object that changed.
    JnObj* pLogged = pObj->fIsTriple() ? static_cast<JnTriple*>(pObj)->pobjGetSource() : pObj;
    JnObjType* pType = pLogged ? pLogged->pkGetObjType() : nullptr;
    // The log list's own entries are triples whose source is the list, so lists are kept out of
    // the log.
    if (!pType || pType == pk_TYPE_List) return;
    JnVerb* pLogVerb = pType->pkGetListVerb();
    if (!pLogVerb) return;
    JnTriple* pEntry = HasOrCreateTriple(m_pLogList, pLogVerb, pLogged);
    if (pEntry && !fAtCurrentLevel(pEntry->surGetLevelSur())) {
        // Entered anew at the current level.
        pEntry->pkRemoveTriple();
        pEntry = HasOrCreateTriple(m_pLogList, pLogVerb, pLogged);
    }
    if (!pEntry || !m_bInitialStatusModified || !pk_TYPE_System || !pk_VERB_TrpStatusSys) return;

    const char* pszModified = RyFindResString(kTxtModifiedStatus);
    if (!pszModified) pszModified = "Modified";
    JnObj* pStatus = pk_TYPE_System->FindObjectByObName(pszModified, nullptr, nullptr, iGetGrpMdlId(), 0);
    if (!pStatus) pStatus = NewObject(pszModified, pk_TYPE_System, nullptr);
    for (JnTriple* p = pEntry->pkGetTriples(); p; p = p->pkNext()) {
        if (p->pkGetVerb() != pk_VERB_TrpStatusSys || !p->JnObjRecord::fIsStored()) continue;
        if (p->pobjGetTarget() == pStatus) return;
        p->pkRemoveTriple();
        // The removed triple must not be used to step on, so the walk ends here.
        break;
    }
    if (pStatus) CreateTriple(pEntry, pk_VERB_TrpStatusSys, pStatus, 1);
}

void JnLocalMdl::SetLogList(JnObj* pList)
{
    // The list and the automatic logging option belong together; having one without the other is
    // reported, but the list is set or cleared all the same.
    int fAutoLog = GetDefault(kImpactSection, kAutoLogKey, 0);
    if (pList) {
        m_pLogList = pList;
        m_strLogListName = pList->pszGetName();
        if (!fAutoLog) pkRepoCallbacks()->ErrorLog(kMsgListWithoutAutoLog);
    } else {
        m_pLogList = nullptr;
        m_strLogListName.Empty();
        if (fAutoLog) pkRepoCallbacks()->ErrorLog(kMsgAutoLogWithoutList);
    }
    SetBuildOption(kImpactSection, kLogListKey, m_strLogListName);
}
