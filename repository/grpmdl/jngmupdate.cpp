// Updating a group model from the local model: the objects chosen and their conflicts, the
// triples merged into the group model's runs, the large-property file superseded and
// appended to, and the readable log of the updates.
#include "repository/genobj/jnliteral.h"
#include "repository/grpmdl/jngmprivate.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/grpmdl/jnpropfile.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/lclmdl/jnstoreinfo.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjrecord.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/jnobjlock.h"
#include "repository/utils/jnsurrogate.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryctime.h"
#include "platform/ryutil/rydefault.h"
#include "resources/ids/groupmodel-extract.h"
#include "resources/ids/groupmodel-update.h"
#include "resources/ids/groupmodel.h"
#include "resources/ids/objects.h"
#include "resources/ids/program.h"
#include "resources/ids/winbase.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

namespace {
// Carries the local model's changes into the group model's files. FindMods gathers the modified
// objects, fCheckConflicts drops those in conflict, and fChkUpdate runs DoUpdateModel on what is
// left in m_modObjects, with m_modSet as the same choice for quick tests. Within the update the
// triples and large properties are written before the object table that refers to the triples, and
// the entries are stamped with one change number. A failure after the backup was taken reloads the
// local model and restores the group model; past the commit, the update counts as done.
const char kSource[] = "Src\\GrpMdl\\Upmod";
// The greatest update comment the comment dialog takes when comments are turned on.
constexpr int kLongestComment = 2048;

bool fIsValueType(JnObjType* pType) { return pType && (pType->SysValue() || pType->IsNumeric()); }
} // namespace

void JnGrpMdl::ZeroUpdateCounts()
{
    for (LONG& l : m_alUpdate) l = 0;
}

// Authority and conflicts.

int JnGrpMdl::bCheckUserUpdateAuth()
{
    JnUser* pUser = pk_APP ? GetUser(pk_APP->lCurrentUser) : nullptr;
    RY_ASSERT_AT(pUser, 57, return 0);
    if (pUser->fGetUpdateAuth()) return 1;
    return pkRepoCallbacks()->RaiseError(kMsgNoUpdateAuth, 1, pUser->pszGetSimpleName(), sMdlName().c_str());
}

// Loading the table first marks the objects that others changed in the meantime, which
// bSetConflict then finds. Objects in conflict leave both the list and the set, which must agree;
// the answer is 1 when there were none.
int JnGrpMdl::fCheckConflicts()
{
    if (!LoadObjectTable()) return 0;
    FindMods();
    m_conflicts.FlushData();
    // The list is built again without the objects in conflict, in its order: removing each
    // from the list would walk it once per conflict.
    std::vector<JnObj*> chosen(m_modObjects.begin(), m_modObjects.end());
    m_modObjects.FlushElems();
    for (JnObj* pObj : chosen)
        if (bSetConflict(pObj))
            m_modSet.erase(pObj);
        else
            m_modObjects.AddToTail(pObj);
    return m_conflicts.iGetLength() == 0;
}

// One pass does two things: it finds the highest surrogate and change number among objects that
// came from the group model, and lists the modified objects of this model. The highs are taken
// before the filters below, so unmodified objects count for them as well.
void JnGrpMdl::FindMods()
{
    m_modObjects.FlushElems();
    m_modSet.clear();
    m_surHighData = 0;
    m_lHighChangeData = 0;
    JnMetaData* pMeta = Meta();
    if (!pMeta) return;
    for (JnObjType* pType = pMeta->Types(); pType; pType = pType->Next())
        pType->Objects().ForEach([this, pType](JnObj* pObj) {
            if (!pObj->fIsNewObject() && !pObj->fIsFromLibrary()) {
                m_surHighData = std::max(m_surHighData, pObj->surGetSurrogate());
                m_lHighChangeData = std::max(m_lHighChangeData, pObj->rsurGetChangeNumber());
            }
            if (pType->fIsTriple() || !pObj->fIsModified()) return;
            // Created and deleted again without an update: the group model has nothing to learn of
            // it.
            if (pObj->fIsNewObject() && !pObj->JnObjRecord::fIsStored()) return;
            if (pObj->iGetGrpMdlId() != m_iId) return;
            m_modObjects.Add(pObj);
            m_modSet.insert(pObj);
        });
}

// Each check runs whatever the others found, so that the user gets the messages of all refusals at
// once. A lock counts as a conflict when another user holds it, not when it is the user's own.
int JnGrpMdl::bSetConflict(JnObj* pObj)
{
    int fPermitted = bCheckObjPerm(pObj);
    int fLevel = 0, fVerb = 0;
    CheckTripleAuth(*pObj, fLevel, fVerb);
    JnObjLock* pLock = GetObjLock(pObj->surGetSurrogate());
    int fFlagged = pLock && pk_APP && pLock->surGetUserId() != pk_APP->lCurrentUser;
    int fChanged = pObj->fIsChangedSinceExtracted();
    if (!fChanged && !fFlagged && fPermitted && !fLevel && !fVerb) return 0;
    m_conflicts.Add(new JnModConflict(pObj, fChanged, fFlagged, !fPermitted, fLevel || fVerb,
                                      !pObj->JnObjRecord::fIsStored(), pObj->fIsDeletedSince()));
    return 1;
}

// The permission is asked for when the object's own data changed. Administrators pass, as do value
// types, new objects and objects where no more than the triples were modified.
int JnGrpMdl::bCheckObjPerm(JnObj* pObj)
{
    LONG surUser = pk_APP ? pk_APP->lCurrentUser : 0;
    if (Admin() || fIsValueType(pObj->pkGetObjType()) || pObj->fIsNewObject() || !pObj->fIsDataModified() ||
        pObj->fHasPermission(surUser))
        return 1;
    return pkRepoCallbacks()->ErrorLog(kMsgNoPermission, GmName(pObj).c_str());
}

// Looks for modified triples whose level or verb the user may not use, down through the triples of
// triples. The two results are shared by the whole recursion and must start at 0: each stops its
// own check once set, so an object gets at most one message of each kind, and the walk ends when
// both are set.
void JnGrpMdl::CheckTripleAuth(JnObj& obj, int& fLevelRefused, int& fVerbRefused)
{
    JnLocalMdl* pMdl = Mdl();
    if (!pMdl) return;
    for (JnTriple* p = obj.pkGetTriples(); p && !(fLevelRefused && fVerbRefused); p = p->pkNext()) {
        if (!p->fIsDataModified()) continue;
        if (!fLevelRefused && !pMdl->CanUseLevel(p->surGetLevelSur(), 0) && !fIsContinOK(p)) {
            fLevelRefused = 1;
            pkRepoCallbacks()->ErrorLog(kMsgLevelNotAuthorized, GmName(&obj).c_str(), NameLevel(p->surGetLevelSur()));
        }
        if (!fVerbRefused && !pMdl->CanUseVerb(p->pkGetVerb(), 0) && !fIsContinOK(p)) {
            fVerbRefused = 1;
            pkRepoCallbacks()->ErrorLog(kMsgVerbNotAuthorized, GmName(&obj).c_str(), p->pszGetVerbName());
        }
        if (!(fLevelRefused && fVerbRefused)) CheckTripleAuth(*p, fLevelRefused, fVerbRefused);
    }
}

// A triple the user may not use is still accepted when a modified triple somewhere below it has
// both a level and a verb that the user may use. The search goes depth first and stops at the
// first such triple.
int JnGrpMdl::fIsContinOK(JnTriple* pTriple)
{
    RY_ASSERT_AT(pTriple, 193, return 0);
    JnLocalMdl* pMdl = Mdl();
    RY_ASSERT_AT(pMdl, 194, return 0);
    for (JnTriple* p = pTriple->pkGetTriples(); p; p = p->pkNext()) {
        if (!p->fIsModified()) continue;
        if ((pMdl->CanUseLevel(p->surGetLevelSur(), 0) && pMdl->CanUseVerb(p->pkGetVerb(), 0)) || fIsContinOK(p))
            return 1;
    }
    return 0;
}

JnModConflict* JnGrpMdl::pConflictObj(JnObj* pObj)
{
    for (JnModConflict* p : m_conflicts)
        if (p->pkGetObj() == pObj) return p;
    return nullptr;
}

// Triples.

void JnGrpMdl::ReportUpdated(LONG lAdd, int iWord, LONG lChg, LONG lDel, int iNone)
{
    RyString strName = sMdlName();
    if (lAdd || lChg || lDel)
        pkRepoCallbacks()->ErrorLog(kMsgUpdated, static_cast<long>(lAdd), GmText(iWord), strName.c_str(),
                                    static_cast<long>(lChg), static_cast<long>(lDel));
    else
        pkRepoCallbacks()->ErrorLog(iNone, strName.c_str());
}

int JnGrpMdl::fUpdateProps()
{
    JnPropertyFile file(IO_WRITE, this);
    if (!file.OpenOk()) return 0;
    LONG lCount = 0;
    // Runs over a copy of the list, so that a change to the list on the way would not disturb the
    // loop.
    for (JnObj* pObj : std::vector<JnObj*>(m_modObjects.begin(), m_modObjects.end())) {
        if (!fUpdateObjProps(pObj, file, ++lCount)) return 0;
        SetStatusMsg(2, 2, lCount, 0, nullptr);
    }
    // The object table written next points into the runs appended: they are on the disk
    // first, or the update fails.
    if (!file.fSync() || !file.Close()) return 0;
    SetStatusMsg(2, 2, lCount, 1, nullptr);
    ReportUpdated(m_alUpdate[UP_OBJ_ADD], kTxtObjectsWord, m_alUpdate[UP_OBJ_CHG], m_alUpdate[UP_OBJ_DEL],
                  kMsgNoObjectsUpdated);
    ReportUpdated(m_alUpdate[UP_TRP_ADD], kTxtTriplesWord, m_alUpdate[UP_TRP_CHG], m_alUpdate[UP_TRP_DEL],
                  kMsgNoTriplesUpdated);
    return 1;
}

// Unscoped objects of value types are left out of the counts. Deletion is tested first, so an
// object that is no longer stored is never counted as added or changed.
void JnGrpMdl::UpObjCount(JnObj* pObj)
{
    if (fIsValueType(pObj->pkGetObjType()) && !pObj->pobjGetScope()) return;
    if (!pObj->JnObjRecord::fIsStored())
        ++m_alUpdate[UP_OBJ_DEL];
    else if (pObj->fIsNewObject())
        ++m_alUpdate[UP_OBJ_ADD];
    else
        ++m_alUpdate[UP_OBJ_CHG];
}

// Appends a new run of triples for one object and points the object at it. On failure the object
// keeps its old address and count.
int JnGrpMdl::fUpdateObjProps(JnObj* pObj, JnPropertyFile& file, LONG)
{
    UpObjCount(pObj);
    JnLocalMdl* pMdl = Mdl();
    if (m_fLogAllUpdates && pMdl && m_pChange) {
        char szTime[64] = {};
        auto t = static_cast<time_t>(m_pChange->lTime);
        struct tm tmLocal {};
        localtime_r(&t, &tmLocal);
        std::strftime(szTime, sizeof szTime, "%X %x", &tmLocal);
        pkRepoCallbacks()->ErrorLog(kMsgObjectUpdatedBy, GmName(pObj).c_str(), pMdl->ModelName(), Path(), szTime,
                                    NameUser(m_pChange->surUser));
    }
    // With unchanged triples the old run still holds. A deleted object goes on even so.
    if (!pObj->fIsPropsModified() && pObj->JnObjRecord::fIsStored()) return 1;
    // The local changes are merged into the group model's run, which is appended whole.
    GmStandIn standIn(*pObj);
    JnObj& temp = standIn.Obj();
    int fOk = file.bReadTriples(&temp);
    if (fOk) {
        MergeProps(*pObj, temp);
        fOk = file.bOutputProps(&temp);
    }
    if (fOk) {
        pObj->riGetPropertyCount() = temp.riGetPropertyCount();
        pObj->lGetPropertyDiskAddress() = temp.lGetPropertyDiskAddress();
    }
    return fOk;
}

// Calls MergeProp, which calls back here for the triples below the one merged, so the whole tree
// is covered. Unmodified and unconnected triples are passed over with what lies under them.
void JnGrpMdl::MergeProps(JnObj& local, JnObj& group)
{
    for (JnTriple* p = local.pkGetTriples(); p; p = p->pkNext())
        if (p->fIsModified() && p->fIsConnected()) MergeProp(*p, group);
}

// Brings one local triple into the group model's run: one found by surrogate is overwritten,
// another is inserted. The local triple is stamped with the change number first, so that the bytes
// copied from it are already up to date.
void JnGrpMdl::MergeProp(JnTriple& local, JnObj& group)
{
    local.SetUpdate(GetChangeNo());
    JnTriple* pGroup = group.pFindTriple(local.surGetSurrogate());
    int fStored = local.JnObjRecord::fIsStored();
    if (pGroup) {
        ++m_alUpdate[fStored ? UP_TRP_CHG : UP_TRP_DEL];
        // Moved by unlinking and inserting again, as a new number alone would leave the triple at
        // its old place in the chain. The local triple then takes over the number that the
        // insertion settled on.
        if (pGroup->lGetSeqNo() != local.lGetSeqNo()) {
            group.UnlinkTriple(pGroup);
            pGroup->JnObjRecord::SetSeqNo(local.lGetSeqNo());
            group.pInsertTriple(pGroup);
            local.JnObjRecord::SetSeqNo(pGroup->lGetSeqNo());
        }
        // Every byte from the surrogate to the sequence number.
        uint8_t abLocal[JnObjRecord::kRecordLen], abGroup[JnObjRecord::kRecordLen];
        local.ToBytes(abLocal);
        pGroup->ToBytes(abGroup);
        // Covers offsets 2 to 68. The first two bytes and those from 69 on stay as the group
        // model's run has them.
        std::memcpy(abGroup + 2, abLocal + 2, 67);
        pGroup->FromBytes(abGroup);
    } else {
        JnMetaData* pMeta = Meta();
        JnVerbAlias* pAlias = pMeta ? pMeta->Alias().Find(local.iGetVerbAliasId()) : nullptr;
        // The metadata's own alias is preferred; the local triple's serves when the id is not
        // found there.
        if (!pAlias) pAlias = local.pkGetVerbAlias();
        JnObjRecord record = local;
        pGroup = new JnTriple(record, &group, pAlias);
        group.pInsertTriple(pGroup);
        local.JnObjRecord::SetSeqNo(pGroup->lGetSeqNo());
        // A triple that was deleted locally and is unknown to the group model is not counted.
        if (fStored) ++m_alUpdate[UP_TRP_ADD];
    }
    // The insertion may have raised the local number: when it went to 30 and the next triple has
    // 20, the next one is adjusted so that the order of the chain holds.
    if (JnTriple* pNext = local.pkNext(); pNext && pNext->lGetSeqNo() < local.lGetSeqNo()) pNext->AdjustSeqNo();
    MergeProps(local, *pGroup);
}

// The update.

int JnGrpMdl::fUpdateStep(UpdateStep eStep) { return !m_fnUpdateStep || m_fnUpdateStep(eStep); }

// The write lock is held across the check and the update, so that no other update can slip in
// between and make the conflicts found out of date.
int JnGrpMdl::fUpdateOK()
{
    RY_ASSERT_AT(Mdl(), 36, return 0);
    JnGrpMdlLock lock(this, IO_WRITE);
    return lock.fGranted() && bCheckUserUpdateAuth() && fCheckConflicts() && fChkUpdate(nullptr, false);
}

// Runs the update on the objects already chosen. With fLimit the given objects replace that
// choice, without it they join it; the set keeps an object that is given twice from being listed
// twice.
int JnGrpMdl::fChkUpdate(JnContainer<JnObj>* pObjects, bool fLimit)
{
    JnGrpMdlLock lock(this, IO_WRITE);
    if (!lock.fGranted() || !bCheckUserUpdateAuth()) return 0;
    SetLimitUpdate(fLimit);
    if (pObjects) {
        if (fLimit) {
            m_modObjects.FlushElems();
            m_modSet.clear();
        }
        for (JnObj* p : *pObjects)
            if (m_modSet.insert(p).second) m_modObjects.AddToTail(p);
    }
    // A flag left from an earlier run would let a failure before this update's backup restore an
    // old one over the group model.
    ClearBackupTaken();
    // A literal its field's type does not read never reaches the team: the update is refused
    // before anything of it is written.
    if (!fLiteralsFit()) {
        m_pChange.reset();
        return pkRepoCallbacks()->RaiseError(kMsgUpdateFailed, 1, sMdlName().c_str());
    }
    if (!DoUpdateModel()) {
        if (fIsBackupTaken()) {
            // DoUpdateModel saved the local model before the backup, so the reload drops the
            // change numbers, surrogates and addresses that the failed update set in memory.
            if (JnLocalMdl* pMdl = Mdl()) pMdl->fReload();
            Restore();
        }
        m_pChange.reset();
        return pkRepoCallbacks()->RaiseError(kMsgUpdateFailed, 1, sMdlName().c_str());
    }
    // Committed: the group model holds the update whatever follows, so it is answered as
    // done; a local model whose save failed is only behind its group model.
    JnLocalMdl* pMdl = Mdl();
    if (fUpdateStep(UPDATE_COMMITTED) && pMdl->fSave(0, 0)) return 1;
    pkRepoCallbacks()->RaiseError(kMsgUpdatedLocalNotSaved, 1, sMdlName().c_str(), pMdl->ModelPath());
    return 1;
}

// The steps depend on their order, and the first that fails ends the update with 0; fChkUpdate
// then undoes what was written.
int JnGrpMdl::DoUpdateModel()
{
    JnLocalMdl* pMdl = Mdl();
    RY_ASSERT(pMdl, return 0);
    char sz[RY_MAX_PATH];
    if (JnOSFile(EnableRenumFile(sz)).Exists()) {
        GetBestFit(pMdl->surGetSurrogate());
        bool fFailed = false;
        CheckRenumFileValidity(fFailed);
        if (fFailed) return 0;
    }
    ZeroUpdateCounts();
    RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks();
    pCallbacks->ShowProgressf(const_cast<char*>(GmText(kTxtSaving)));
    // The local model is saved before anything is changed, as the state that a failed update goes
    // back to.
    if (!pMdl->fSave(0, 0) || !Backup() || !fUpdateStep(UPDATE_BACKED_UP)) return 0;
    pCallbacks->ShowProgressf(const_cast<char*>(GmText(kTxtUpdating)));
    pMdl->pSetCurAliasTbl(m_iAlias);
    // The change number comes first because the later steps stamp it on what they write. The
    // surrogates are shifted before the triples and large properties are written, since both carry
    // surrogates into the files.
    if (!SetNextChangeNo() || !ShiftSurrogates() || !fUpdateProps() || !fUpdateLPs()) return 0;
    ReportUpdated(m_alUpdate[UP_MAJOR_ADD], kTxtMajorLPsWord, m_alUpdate[UP_MAJOR_CHG], m_alUpdate[UP_MAJOR_DEL],
                  kMsgNoMajorLPsUpdated);
    ReportUpdated(m_alUpdate[UP_MINOR_ADD], kTxtMinorLPsWord, m_alUpdate[UP_MINOR_CHG], m_alUpdate[UP_MINOR_DEL],
                  kMsgNoMinorLPsUpdated);
    pCallbacks->SetMDIChildStatusText(const_cast<char*>(""));
    // After the triples, whose new addresses the records hold, and after the large properties,
    // because fKillLP still compares the owners' change numbers from before this update.
    if (!fUpdateStep(UPDATE_OBJECT_TABLE) || !SaveObjectTable() || !fRecordChange() ||
        !fUpdateStep(UPDATE_CHANGE_RECORDED))
        return 0;
    StoreInfo* pInfo = pMdl->Info();
    pInfo->lLastUpdt = pInfo->lHighTide;
    pInfo->lLastUpdtTime = pInfo->lHighTideTime;
    // The marker goes before the local model's second save: the update is committed, and a
    // crash after it leaves a local model that the object table's duplicate check knows.
    if (!fSetMdlVerNo() || !fUpdateStep(UPDATE_BEFORE_COMMIT) || !fUpFailUnMark()) return 0;
    // Cleared once the update is committed, so that nothing afterwards restores the backup over
    // it.
    ClearBackupTaken();
    if (CheckRenumEnabled()) DeleteTempRenumFiles();
    return 1;
}

// Large properties.

int JnGrpMdl::fUpdateLPs()
{
    if (!m_modObjects.iGetLength()) return 1;
    pkRepoCallbacks()->ShowProgressf(const_cast<char*>(GmText(kTxtUpdatingLPs)));
    pkRepoCallbacks()->SetMDIChildStatusText(const_cast<char*>(""));
    char sz[RY_MAX_PATH];
    JnFileDesc file(Fs());
    if (!file.fOpen(LongPropertyFile(sz), "rb+") || !fKillOldLPs(file) || !file.fSeek(0, SEEK_END)) return 0;
    for (JnObj* pObj : m_modObjects)
        if (!fUpdateObjLPs(pObj, file)) return 0;
    return file.fSync() && file.Close();
}

// Walks the file and rewrites headers in place, leaving the text after them where it is. Entries
// marked as deleted stay live and do not count as dead; headers that are not live count with their
// text.
int JnGrpMdl::fKillOldLPs(JnFileDesc& file)
{
    char szPercent[16];
    GetDefault(GmText(kTxtOptionsSection), GmText(kTxtCompressKey), "50", szPercent);
    const int64_t llPercent = std::strtol(szPercent, nullptr, 10);
    LONG lLen = file.iGetLength();
    int64_t llDead = 0;
    if (!file.fSeek(0)) return 0;
    while (file.Where() < lLen) {
        LONG lStart = file.Where();
        uint8_t ab[LoadProp::kLen];
        if (!file.fRead(ab, LoadProp::kLen)) return 0;
        LoadProp header;
        header.FromBytes(ab);
        if (header.lLength < 0) return 0;
        if (!header.iLive) {
            llDead += LoadProp::kLen + header.lLength;
        } else if (fReWriteLP(header)) {
            header.ToBytes(ab);
            if (!file.fSeek(lStart) || !file.fWrite(ab, LoadProp::kLen)) return 0;
            if (!header.iLive) llDead += LoadProp::kLen + header.lLength;
        }
        if (!file.fSeek(lStart + LoadProp::kLen + header.lLength)) return 0;
    }
    // With the default of 50, 1200 dead bytes of 2000 make 60 and compress the file, while 1000
    // make exactly 50 and do not. The product is formed in 64 bits, since a large file times 100
    // would not fit in 32.
    if (lLen > 0 && llDead * 100 / lLen > llPercent) return fCompress(file);
    return 1;
}

// The file is synced and closed first because CompressLPs works on it by itself, then opened again
// for the caller. The position is not kept: fUpdateLPs seeks to the end before it appends.
int JnGrpMdl::fCompress(JnFileDesc& file)
{
    char sz[RY_MAX_PATH];
    if (!file.fSync() || !file.Close() || !CompressLPs() || !file.fOpen(LongPropertyFile(sz), "rb+")) return 0;
    return fCompressTrpls();
}

// Tells whether the header must be written back: when the entry is dead, or when fKillLP has just
// marked it deleted. The earlier mark is kept aside, so that an entry deleted long ago is not
// written again.
int JnGrpMdl::fReWriteLP(LoadProp& header)
{
    int16_t iDeleted = header.iDeleted;
    if (fKillLP(header)) {
        header.iLive = 0;
        return 1;
    }
    return !iDeleted && header.iDeleted;
}

// Answers 1 when the entry is dead: its owner is gone, or the local model has a changed text that
// fUpdateObjLPs will append. A deletion answers 0 and turns the header into a deletion mark, which
// stays live. Entries of objects outside the update are left alone.
int JnGrpMdl::fKillLP(LoadProp& header)
{
    JnLocalMdl* pMdl = Mdl();
    RY_ASSERT_AT(pMdl, 168, return 0);
    // The lookups use a translated copy, so that the header itself keeps the numbering of the
    // file.
    LoadProp local = header;
    if (JnAliasTbl* pTable = pMdl->pCurAliasTbl()) fReMaskLoadProp(local, pTable);
    JnObj* pOwner = pMdl->FindObjFromLoadProp(local);
    if (!pOwner) return 1;
    if (!m_modSet.count(pOwner)) return 0;
    bool fMinor = LPIsNarrative(header);
    if (JnLargeProperty* pProp = pMdl->pkFindLargeProperty(local, 0)) {
        if (!pProp->fIsModified()) return 0;
        if (!pProp->bDeleted()) return 1;
        LONG lLength = header.lLength;
        header = pProp->GetLoadProp();
        // The length on the disk must survive the local header, for fKillOldLPs steps over the old
        // text by it.
        header.lLength = lLength;
        header.surChange = GetChangeNo();
        ++m_alUpdate[fMinor ? UP_MINOR_DEL : UP_MAJOR_DEL];
        return 0;
    }
    // A text missing locally counts as deleted just when the local model had it. An owner at
    // change 40 has not seen an entry of change 42, and an owner extracted without its large
    // properties lacks them for that reason; a narrative is not subject to that last test.
    if (header.iDeleted || pOwner->rsurGetChangeNumber() < header.surChange || !pOwner->fIsObjectExtracted() ||
        (!pOwner->fIsLargePropExtracted() && !fMinor))
        return 0;
    header.iDeleted = 1;
    header.surChange = GetChangeNo();
    ReSetLPhdrVer(header);
    ++m_alUpdate[fMinor ? UP_MINOR_DEL : UP_MAJOR_DEL];
    return 0;
}

// Checks the modified value texts before the backup and any write. The loop goes on after a
// misfit, so that every chosen value is checked in one run. A value without a text is checked as
// an empty literal.
int JnGrpMdl::fLiteralsFit()
{
    int fFit = 1;
    for (JnObj* pObj : m_modObjects) {
        if (!pObj->JnObjRecord::fIsStored() || pObj->pkGetObjType() != pk_TYPE_Value) continue;
        JnLargeProperty* pProp = pObj->pkFindLargeProperty(LP_VALUE, 1);
        if (!pProp || !pProp->fIsModified() || pProp->bDeleted()) continue;
        std::unique_ptr<char[]> pszLiteral(pObj->LoadToBuf(LP_VALUE, 0));
        if (!fJnValueLiteralStorable(pObj, pszLiteral ? pszLiteral.get() : "", 0)) fFit = 0;
    }
    return fFit;
}

// Appends the modified texts of one object. Deleted texts were already handled in fKillLP, and a
// deleted object appends nothing.
int JnGrpMdl::fUpdateObjLPs(JnObj* pObj, JnFileDesc& file)
{
    if (!pObj->JnObjRecord::fIsStored()) return 1;
    for (JnLargeProperty* pProp = pObj->pkGetLargePropertyChain(); pProp; pProp = pProp->Next()) {
        if (!pProp->fIsModified() || pProp->bDeleted()) continue;
        LoadProp& header = pProp->GetLoadProp();
        bool fMinor = LPIsNarrative(header);
        // A change number of 0 means that the text was never part of an update, so it counts as
        // added. The test must come before the stamp below, after which no text looks new.
        if (header.surChange == 0)
            ++m_alUpdate[fMinor ? UP_MINOR_ADD : UP_MAJOR_ADD];
        else
            ++m_alUpdate[fMinor ? UP_MINOR_CHG : UP_MAJOR_CHG];
        header.surChange = GetChangeNo();
        if (header.surCreate == 0) header.surCreate = GetChangeNo();
        header.surOwner = pObj->surGetSurrogate();
        // Cleared before the write, so that the file does not hold an entry marked as modified.
        header.iModified = 0;
        if (!pProp->SaveToFD(file)) return 0;
    }
    return 1;
}

// The readable log and the settings.

void JnGrpMdl::CreateGroupModelUpdateReadableLogFile()
{
    char szLog[RY_MAX_PATH], szComments[RY_MAX_PATH], szReadable[RY_MAX_PATH];
    JnFileDesc log, comments, readable;
    if (!log.fOpen(LogFile(szLog), "r") || !comments.fOpen(GroupModelUpdateCommentFile(szComments), "a+") ||
        !readable.fOpen(GroupModelUpdateReadableLogFile(szReadable), "w"))
        return;
    // Append mode opens a comment file that does not exist yet as an empty one; reading has to
    // start at its beginning.
    comments.fSeek(0);
    char szLine[1024];
    char szComment[2059];
    while (log.fGets(szLine, sizeof szLine)) {
        JnChange chg;
        if (!fScanChg(szLine, chg) || chg.lChange <= 0) continue;
        std::string strComment = "\n";
        while (comments.fGets(szComment, sizeof szComment)) {
            long lNumber = std::strtol(szComment, nullptr, 10);
            if (lNumber == static_cast<long>(chg.lChange)) {
                const char* pszTab = std::strchr(szComment, '\t');
                strComment = pszTab ? pszTab + 1 : "\n";
                break;
            }
            // The line just read belongs to a later change, so the search starts over for the next
            // one. With log changes 5 and 6 and comments 4 and 6, change 5 reads up to 6 and
            // rewinds, and change 6 then finds its line.
            if (lNumber > static_cast<long>(chg.lChange)) {
                comments.fSeek(0);
                break;
            }
        }
        if (comments.fEof()) comments.fSeek(0);
        RyCTime time(chg.lTime);
        std::string strDate = time.GetShortDate();
        // The mask strips the alias, so that 0x01000005 is shown as 5. The format has no line end
        // of its own, since the comment brings it along.
        readable.fPrintf("%5ld\t%10s\t%s\t%32s\t%10ld\t%s", static_cast<long>(chg.lChange & 0x00FFFFFF),
                         strDate.c_str(), time.GetTime(), NameUser(chg.surUser), static_cast<long>(chg.surHighTide),
                         strComment.c_str());
    }
    // Closed before the path is stored, so that the setting names a finished file.
    readable.Close();
    SetDefault(GmText(kTxtOptionsSection), GmText(kTxtLastReadableLogKey), szReadable);
}

void JnGrpMdl::SetLogAllUpdates()
{
    m_fLogAllUpdates = !m_fLogAllUpdates;
    SetDefault(GmText(kTxtOptionsSection), GmText(kTxtLogAllUpdatesKey), m_fLogAllUpdates ? 1 : 0);
}

// One number serves as switch and limit: 0 is off, and switching on stores the greatest length,
// 2048.
void JnGrpMdl::SetAddCommentsOnUpdate()
{
    // Switched off, the setting is stored too, so that the next run does not ask.
    m_iComments = m_iComments ? 0 : kLongestComment;
    SetDefault(GmText(kTxtOptionsSection), GmText(kTxtAddCommentsKey), m_iComments);
}
