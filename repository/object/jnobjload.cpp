// Loading triples on demand: an object's triple records are read from the local model
// file the first time they are needed, the records of other objects are scanned for
// triples that point at an object, and one pass reads everything when that is cheaper.
// Also the connection of an object's scope and triples after reading.
#include "repository/object/jnobjload.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jntriple.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "repository/utils/jnappstate.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "platform/ryutil/rytimelog.h"
#include "resources/ids/metadata.h"
#include "resources/ids/objects.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {
const char kSource[] = "Src\\Object\\Object";

// Above this many objects with triples on disk one pass over the file is cheaper than
// scanning for the triples that point at one object.
constexpr int kScanLimit = 1000;

struct LoadingState {
    JnObjsOnDiskList onDisk;
    int fFullLoad = 0;
    int fAllLoaded = 0;
    LONG lTriplesRead = 0;
};

LoadingState& State()
{
    static LoadingState s_state;
    return s_state;
}

int OpenModelFile(JnFileDesc& file)
{
    JnLocalMdl* pMdl = Mdl();
    return pMdl && file.fOpen(pMdl->ModelPath(), "rb");
}

// Moves the file from lPos (-1: not known) to lTo. Reading over a short stretch costs no
// call of the system, as a seek does.
bool ReachPosition(JnFileDesc& file, LONG lPos, LONG lTo)
{
    constexpr LONG kReadOver = 16 * 1024;
    if (lPos >= 0 && lTo >= lPos && lTo - lPos <= kReadOver) {
        char ab[kReadOver];
        if (lTo == lPos || file.fRead(ab, static_cast<int>(lTo - lPos))) return true;
    }
    return file.fSeek(lTo) != 0;
}

// The step of progress reports: a tenth of the objects, but at least 10.
int ProgressStep(int n) { return std::max(10, n / 10); }

// What one triple record of an object's run says, read as every reader of the run does.
enum class RecordKind { kEnd, kSkip, kTriple };

RecordKind ReadTripleRecord(JnObj* pObj, JnFileDesc& file, JnObjRecord& record, JnVerb*& pVerb)
{
    uint8_t ab[JnObjRecord::kRecordLen];
    if (!file.fRead(ab, JnObjRecord::kRecordLen)) return RecordKind::kEnd;
    record.FromBytes(ab);
    JnMetaData* pMeta = Meta();
    JnObjType* pType = pMeta ? pMeta->pkGetType(record.iGetTypeId()) : nullptr;
    if (!pType || !pType->fIsTriple() || record.eGetRecordType() != RT_TRIPLE) return RecordKind::kEnd;
    pVerb = pMeta->Verbs().Find(record.iGetVerbId());
    if (!pVerb) {
        if (record.JnObjRecord::fIsStored() && pObj->fIsStored()) {
            char szName[512];
            const char* psz = pObj->pszName(nullptr, 9, nullptr);
            std::snprintf(szName, sizeof szName, "%s", psz ? psz : "");
            pkRepoCallbacks()->RaiseError(kMsgUnknownVerb, 1, record.iGetVerbId(), szName);
        }
        return RecordKind::kSkip;
    }
    if (pVerb->pkGetTargetType() && pVerb->pkGetTargetType()->fIsTriple() && record.JnObjRecord::fIsStored() &&
        record.iGetTrgSrcType() == 0 && record.surGetTrgSrcType() == 0)
        State().fFullLoad = 1;
    return RecordKind::kTriple;
}
} // namespace

namespace {
// An entry of an object taken out holds its place, twice the place plus one: objects lie at
// even addresses, so the odd value is never an object, and no object that went with it is
// ever read again.
JnObj* pkPlaceEntry(LONG lAddr)
{
    return reinterpret_cast<JnObj*>((static_cast<std::uintptr_t>(static_cast<std::intptr_t>(lAddr)) << 1) | 1u);
}

bool fIsPlaceEntry(const JnObj* p) { return (reinterpret_cast<std::uintptr_t>(p) & 1u) != 0; }

LONG lPlaceOf(const JnObj* p)
{
    return fIsPlaceEntry(p) ? static_cast<LONG>(reinterpret_cast<std::intptr_t>(p) >> 1)
                            : const_cast<JnObj*>(p)->rlAddr();
}
} // namespace

void JnObjsOnDiskList::Reserve(size_t n) { m_objs.reserve(n); }

JnObj* JnObjsOnDiskList::pkLive(size_t i) const
{
    JnObj* p = m_objs[i];
    return p && !fIsPlaceEntry(p) ? p : nullptr;
}

void JnObjsOnDiskList::AddToTail(JnObj* pObj)
{
    RY_ASSERT(pObj && (m_objs.size() <= m_nPassed || lPlaceOf(m_objs.back()) < pObj->rlAddr()), return);
    m_objs.push_back(pObj);
    ++m_nLive;
}

void JnObjsOnDiskList::Remove(JnObj* pObj)
{
    if (!pObj || pObj->fIsTriple()) return;
    const LONG lAddr = pObj->rlAddr();
    auto it = std::lower_bound(m_objs.begin() + static_cast<std::ptrdiff_t>(m_nPassed), m_objs.end(), lAddr,
                               [](const JnObj* p, LONG l) { return lPlaceOf(p) < l; });
    if (it == m_objs.end() || *it != pObj) return;
    *it = pkPlaceEntry(lAddr);
    if (--m_nLive == 0 && !m_fTaking) Flush();
}

std::vector<JnObj*> JnObjsOnDiskList::TakeKept()
{
    std::vector<JnObj*> kept = std::move(m_objs);
    kept.resize(m_nPassed);
    std::erase(kept, nullptr);
    // The walk met every object, those added meanwhile too: nothing is left in the list.
    Flush();
    return kept;
}

void JnObjsOnDiskList::Flush()
{
    std::vector<JnObj*>().swap(m_objs);
    m_nPassed = 0;
    m_nLive = 0;
}

JnObjsOnDiskList& JnObjsOnDisk() { return State().onDisk; }
int& JnFullLoadRequested() { return State().fFullLoad; }
int& JnAllTriplesLoaded() { return State().fAllLoaded; }
LONG& JnTriplesRead() { return State().lTriplesRead; }

void JnResetTripleLoading()
{
    LoadingState& st = State();
    st.onDisk.Flush();
    st.fFullLoad = 0;
    st.fAllLoaded = 0;
    st.lTriplesRead = 0;
}

int JnObj::LoadTriples(int fShowProgress)
{
    if (!fNeedToLoad()) return 0;
    JnFileDesc file;
    if (!OpenModelFile(file)) return 0;
    return LoadTriples(fShowProgress, file);
}

int JnObj::LoadTriples(int fShowProgress, JnFileDesc& file) { return LoadTriplesAt(fShowProgress, file, nullptr); }

int JnObj::LoadTriplesAt(int fShowProgress, JnFileDesc& file, LONG* plPos)
{
    if (!fNeedToLoad()) return 0;
    JnLocalMdl* pMdl = Mdl();
    bool fStatus = fShowProgress && !fIsTriple();
    if (fStatus) {
        char szName[512];
        const char* psz = pszName(nullptr, 0, nullptr);
        std::snprintf(szName, sizeof szName, "%s", psz ? psz : "");
        pkRepoCallbacks()->SetMDIChildStatusText(szName);
    }
    if (pMdl) pMdl->SetCurrentObj(this);
    LONG n = m_own.lOnDisk;
    // Set first: a triple read below may connect back to this object.
    m_own.lOnDisk = 0;
    LONG lPos = plPos ? *plPos : -1;
    if (ReachPosition(file, lPos, m_own.lAddr)) {
        for (LONG i = 0; i < n; ++i) {
            JnObjRecord record(RT_TRIPLE);
            JnVerb* pVerb = nullptr;
            RecordKind eKind = ReadTripleRecord(this, file, record, pVerb);
            lPos = eKind == RecordKind::kEnd && (file.fEof() || file.fError())
                       ? -1
                       : m_own.lAddr + (i + 1) * JnObjRecord::kRecordLen;
            if (eKind == RecordKind::kEnd) break;
            if (eKind == RecordKind::kSkip) continue;
            if (!pMdl || !pMdl->LoadTrp(pVerb, record)) break;
            ++State().lTriplesRead;
        }
    } else {
        lPos = -1;
    }
    if (plPos) *plPos = lPos;
    if (fStatus) {
        char szEmpty[] = "";
        pkRepoCallbacks()->SetMDIChildStatusText(szEmpty);
    }
    return 1;
}

void JnObj::LoadAndConnect()
{
    if (!LoadTriples(1)) return;
    State().onDisk.Remove(this);
    if (State().fFullLoad) JNPostLoadTriples();
    Connect();
}

int JnObj::fLoadTripleChain(JnObj* pTarget, JnFileDesc& file)
{
    if (!fNeedToLoad() || !pTarget) return 0;
    if (JnLocalMdl* pMdl = Mdl()) pMdl->SetCurrentObj(this);
    if (!file.fSeek(m_own.lAddr)) return 0;
    for (LONG i = 0; i < m_own.lOnDisk; ++i) {
        JnObjRecord record(RT_TRIPLE);
        JnVerb* pVerb = nullptr;
        RecordKind eKind = ReadTripleRecord(this, file, record, pVerb);
        if (eKind == RecordKind::kEnd) return 0;
        if (eKind == RecordKind::kSkip) continue;
        JnObjType* pTargetType = pVerb->pkGetTargetType();
        if (pTargetType && pTargetType->FindObject(record.surGetTargetSur()) == pTarget) return 1;
    }
    return 0;
}

void JnObj::PostLoadTripleChain()
{
    LoadingState& st = State();
    if (st.fAllLoaded || fIsChainLoaded()) return;
    if (st.onDisk.iGetLength() > kScanLimit) {
        JNPostLoadTriples();
        return;
    }
    JnFileDesc file;
    if (!OpenModelFile(file)) return;
    int n = st.onDisk.iGetLength();
    int iStep = ProgressStep(n);
    int i = 0;
    bool fShown = false;
    std::vector<JnObj*> loaded;
    st.onDisk.ForEach([&](JnObj* pObj) {
        if (!pObj->fLoadTripleChain(this, file)) return;
        LONG lBefore = st.lTriplesRead;
        pObj->LoadTriples(0, file);
        if (st.lTriplesRead != lBefore) loaded.push_back(pObj);
        st.onDisk.Remove(pObj);
        if (i % iStep == 0) {
            Progressf(RyResText(kTxtLoadingChainPct), Round(i * 100 / std::max(n, 1), 10));
            fShown = true;
        }
        ++i;
    });
    if (fShown) Progressf("%s", "");
    if (st.fFullLoad) JNPostLoadTriples();
    for (JnObj* pObj : loaded) pObj->Connect();
    SetLoaded();
}

void JNPostLoadTriples()
{
    LoadingState& st = State();
    if (st.fAllLoaded) return;
    JnLocalMdl* pMdl = Mdl();
    RyTimeLogger timer("JNPostLoadTriples - %s", pMdl ? pMdl->ModelPath() : "");
    JnFileDesc file;
    if (!OpenModelFile(file)) return;
    Progressf("%s", RyResText(kTxtLoadingTriples));
    int n = st.onDisk.iGetLength();
    int iStep = ProgressStep(n);
    int i = 0;
    // The list runs in the order of the file: one pass reads it.
    LONG lPos = -1;
    const std::vector<JnObj*> loaded = st.onDisk.TakeEach([&](JnObj* pObj) {
        LONG lBefore = st.lTriplesRead;
        pObj->LoadTriplesAt(0, file, &lPos);
        if (i % iStep == 0) Progressf(RyResText(kTxtLoadingTriplesPct), Round(i * 100 / n, 10));
        ++i;
        return st.lTriplesRead != lBefore;
    });
    Progressf("%s", "");
    {
        RyTimeLogger connectTimer("ConnectLoaded - %s", pMdl ? pMdl->ModelPath() : "");
        // A triple's target may be anywhere in the model, a miss of the cache for its place,
        // its entry and its chain each; fetched a few objects ahead, the misses of many
        // triples overlap. The order of the connection, which orders each target's chain,
        // stays that of the file.
        constexpr size_t kStage = 4;
        const size_t nLoaded = loaded.size();
        for (size_t k = 0; k < nLoaded; ++k) {
            if (k + 3 * kStage < nLoaded) loaded[k + 3 * kStage]->FetchTargetsAhead(0);
            if (k + 2 * kStage < nLoaded) loaded[k + 2 * kStage]->FetchTargetsAhead(1);
            if (k + kStage < nLoaded) loaded[k + kStage]->FetchTargetsAhead(2);
            loaded[k]->Connect();
        }
    }
    st.fFullLoad = 0;
    st.fAllLoaded = 1;
}

void JNPostLoadTriples(JnObjType* pType)
{
    if (pType && pType->fIsTriple()) JNPostLoadTriples();
}

// Connection.

void JnObj::Connect()
{
    int fConnected = 1;
    if ((pobjGetScope() || surGetScopeSur() != 0) && !ConnectScope()) fConnected = 0;
    if (fConnected && pkGetObjType() && !pkGetObjType()->fKeepsObjectUnder(pobjGetScope())) fConnected = 0;
    if (!fConnected) {
        m_fConnected = 0;
        return;
    }
    for (JnTriple* p = m_triples.pkFirst(); p; p = p->pkNext()) p->ConnectTriple();
    m_fConnected = 1;
}

void JnObj::FetchTargetsAhead(int iStage) const
{
    for (const JnTriple* p = m_triples.pkFirst(); p; p = p->pkNext()) {
        if (p->pobjGetTarget()) continue;
        const JnVerb* pVerb = p->pkGetVerb();
        JnObjType* pType = pVerb ? pVerb->pkGetTargetType() : nullptr;
        if (!pType) continue;
        const JnMdHashTable<JnObj>& objects = pType->Objects();
        const LONG sur = p->surGetTargetSur();
        if (iStage == 0) {
            objects.PrefetchPlace(sur);
        } else if (iStage == 1) {
            objects.PrefetchEntry(sur);
        } else if (const JnObj* pTarget = objects.Peek(sur)) {
            __builtin_prefetch(&pTarget->m_pTargetChain, 1);
        }
    }
}

int JnObj::fConnectScope() const
{
    return surGetScopeSur() != 0 && (!pobjGetScope() || pobjGetScope()->surGetSurrogate() != surGetScopeSur());
}

namespace {
// The scope of a record: its scope type and surrogate; null after a report.
JnObj* FindScoper(JnObj* pObj)
{
    JnMetaData* pMeta = Meta();
    JnObjType* pType = pMeta ? pMeta->pkGetType(pObj->iGetScopeTypeId()) : nullptr;
    if (!pType) {
        if (pObj->JnObjRecord::fIsStored())
            pkRepoCallbacks()->RaiseError(kMsgNoScopeType, 1, pObj->iGetScopeTypeId(), pObj->pszGetName());
        return nullptr;
    }
    int fWasConnected = pObj->fIsConnected();
    pObj->SetConnected(1);
    JnObj* pScope = pType->FindObject(pObj->surGetScopeSur());
    pObj->SetConnected(fWasConnected);
    if (!pScope && pObj->JnObjRecord::fIsStored()) pObj->SetConnected(0);
    return pScope;
}

const char* FullNameOr(JnObj* pObj, char* pszBuf, int iSize)
{
    const char* psz = pObj ? pObj->pszGetFullName(nullptr) : nullptr;
    std::snprintf(pszBuf, static_cast<size_t>(iSize), "%s", psz ? psz : RyResText(kTxtNone));
    return pszBuf;
}
} // namespace

int JnObj::ConnectScope()
{
    if (fIsTriple()) return 0;
    if (pobjGetScope() && pobjGetScope()->surGetSurrogate() == surGetScopeSur()) return 1;
    if (iGetScopeTypeId() == 0) return 0;
    JnObj* pNew = FindScoper(this);
    if (!pNew) return 0;
    JnObj* pOld = pobjGetScope();
    if (m_fConnected) {
        char szNew[512], szOld[512];
        pkRepoCallbacks()->ErrorLog(kMsgNewScope, pszGetName(), FullNameOr(pNew, szNew, sizeof szNew),
                                    FullNameOr(pOld, szOld, sizeof szOld));
        // A referenced object's new scope becomes a shadow of the host too.
        if (fIsReferenced()) {
            pNew->Reference();
            if (JnGrpMdl* pHost = pk_APP ? pk_APP->pkGrpMdl : nullptr) pHost->AddScopeRef(pNew);
        }
    }
    if (pOld) pOld->RemoveScopeTriple(this);
    m_own.pScope = pNew;
    pNew->AddToScopedChain(this);
    return 1;
}

void JnObj::RemoveScopeTriple(JnObj* pScopee)
{
    for (JnTriple* p = m_triples.pkFirst(); p; p = p->pkNext()) {
        JnVerb* pVerb = p->pkGetVerb();
        if (pVerb && pVerb->Owning() && p->pobjGetTarget() == pScopee && p->fIsVisible(0, nullptr)) p->UnStore();
    }
}
