// The object table "object.dat" of a group model, read into the open local model: every
// record merged with the local object of its surrogate, new ones created, renames taken
// and rippled, and the duplicates of an earlier update from a copy of the local model told.
#include "repository/grpmdl/jngmprivate.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/grpmdl/jnpropfile.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjrecord.h"
#include "repository/property/jnloadprop.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/jnsurrogate.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/ryassert.h"
#include "resources/ids/groupmodel.h"
#include "resources/ids/grpmdl2.h"
#include "resources/ids/objects.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_set>
#include <vector>

namespace {
// Merges the table's records into the local model and writes them back. A load walks the file,
// lets LoadRec pick a merge by the state of the local object, then ripples the stashed names and
// stamps the file as read. A save picks for an object its own record, the old one from the backup,
// or none. Both halves share the stamp in m_llObjTableTime, by which an unchanged file is not read
// again, and the record address kept in the object. A library model loads the host's table first
// and may end by refreshing the host's shadows.
const char kSource[] = "Src\\GrpMdl\\Objtab";

// The number of scopes above an object: 0 for an unscoped one, 2 for one whose scope has a scope
// of its own. The bound of 1000 ends the walk should a scope chain lead back into itself.
int ScopeDepth(JnObj* pObj)
{
    int i = 0;
    for (JnObj* p = pObj->pobjGetScope(); p && i < 1000; p = p->pobjGetScope()) ++i;
    return i;
}
} // namespace

// A value that changes with the file, to be compared for equality and not for order. It is 0 when
// the time cannot be read; a size that cannot be read counts as 0 and leaves the time alone.
int64_t JnGrpMdl::FileStamp(const char* pszPath)
{
    std::error_code ec;
    auto time = std::filesystem::last_write_time(pszPath, ec);
    if (ec) return 0;
    // The size joins the time, so that a rewrite within the clock's grain is still seen.
    auto size = std::filesystem::file_size(pszPath, ec);
    // The shift binds tighter than the exclusive or: a size of 170 is doubled to 340 first and
    // then mixed into the time.
    return time.time_since_epoch().count() ^ static_cast<int64_t>(ec ? 0 : size) << 1;
}

int JnGrpMdl::LoadObjectTable()
{
    RY_ASSERT_AT(Mdl(), 32, return 0);
    if (!m_fHost) return fLoadLibObjTable();
    int fOk = fDoLoadObjectTable();
    if (fOk) fReLoadObjLocks();
    if (!fOk) pkRepoCallbacks()->ErrorLog(kMsgRetrieveFailed, sMdlName().c_str());
    return fOk;
}

// The host's table goes in first, so that its shadows are there when the library's own records are
// merged. LoadLibObj raises m_fRefreshShadows when a newer record reaches a referenced object; the
// flag is cleared before the load, so a table found current asks for no refresh.
int JnGrpMdl::fLoadLibObjTable()
{
    JnGrpMdl* pHost = pk_APP ? pk_APP->pkGrpMdl : nullptr;
    // The host must be another model: called on itself, a model that is not the host would come
    // back here through LoadObjectTable without end.
    RY_ASSERT_AT(pHost && pHost != this, 55, return 0);
    if (!pHost->LoadObjectTable()) return 0;
    pHost->m_scopeRefs.FlushElems();
    m_fRefreshShadows = 0;
    if (!fDoLoadObjectTable()) {
        pkRepoCallbacks()->ErrorLog(kMsgRetrieveFailed, sMdlName().c_str());
        return 0;
    }
    if (m_fRefreshShadows && !pHost->fRefreshShadows()) {
        pkRepoCallbacks()->RaiseError(kMsgShadowRefreshFailed, 1, Path(), pHost->Path());
        return 0;
    }
    return 1;
}

int JnGrpMdl::fIsFileCurrent(const char* pszPath)
{
    return m_fObjTableLoaded && FileStamp(pszPath) == m_llObjTableTime;
}

// The read lock is held from before the stamp is compared until the new one is taken in
// fDoLoadCleanUp. A load that fails before then leaves the old stamp, so that a changed file is
// read again by the next call.
int JnGrpMdl::fDoLoadObjectTable()
{
    JnLocalMdl* pMdl = Mdl();
    RY_ASSERT(pMdl, return 0);
    JnGrpMdlLock lock(this, IO_READ);
    if (!lock.fGranted()) return 0;
    RyString strName = sMdlName();
    GmProgress(strName, kTxtRetrievingCatalog);
    char sz[RY_MAX_PATH];
    JnFileDesc file;
    if (!file.fOpen(ObjectTableFile(sz), "rb")) return 0;
    // Set before the file is found current, since callers such as fGetGrpMdlObjRcd translate
    // surrogates with this table after a load that had nothing to read.
    pMdl->pSetCurAliasTbl(m_iAlias);
    if (fIsFileCurrent(sz)) {
        if (m_fUserRtvExt) pkRepoCallbacks()->ErrorLog(kMsgCatalogCurrent, strName.c_str());
        return 1;
    }
    if (!fLoadModelID() || !fCheckVerNo() || (!m_fHost && !fSetLibChgs())) return 0;
    m_lRtvAdd = m_lRtvChg = m_lRtvDel = m_lRtvOther = 0;
    m_lDuplicates = 0;
    m_renamed.clear();
    pMdl->ClearRippledNames(m_fHost);
    if (!fLoadObjects(file)) return 0;
    GmProgress(strName, kTxtProcessingRetrieved);
    pMdl->Connect();
    pMdl->SetChanged();
    // Waits until the whole table is merged: a scope may be renamed by a record that comes after
    // those of the objects it scopes.
    RippleRtvNames();
    pMdl->CheckDupNames();
    return fDoLoadCleanUp();
}

// The walk starts at 0, reserved block included, whose records LoadRec passes over by their type
// id. A read or merge that fails ends the load with 0, and what was merged before it stays in
// memory.
int JnGrpMdl::fLoadObjects(JnFileDesc& file)
{
    LONG lLen = file.iGetLength();
    LONG lCount = 0;
    for (LONG lPos = 0; lPos < lLen; lPos += JnObjRecord::kRecordLen) {
        uint8_t ab[JnObjRecord::kRecordLen];
        if (!file.fSeek(lPos) || !file.fRead(ab, JnObjRecord::kRecordLen)) return 0;
        JnObjRecord record;
        record.FromBytes(ab);
        if (!LoadRec(record, lPos)) return 0;
        SetStatusMsg(3, 1, ++lCount, 0, nullptr);
    }
    SetStatusMsg(3, 1, lCount, 1, nullptr);
    pkRepoCallbacks()->SetMDIChildStatusText(const_cast<char*>(""));
    return 1;
}

// Merges one record read at lPos. A record that is passed over also answers 1, so that it does not
// stop the load; 0 is kept for a missing local model or metadata.
int JnGrpMdl::LoadRec(JnObjRecord& record, LONG lPos)
{
    if (record.iGetTypeId() == kReservedTypeId) return 1;
    JnLocalMdl* pMdl = Mdl();
    JnMetaData* pMeta = Meta();
    RY_ASSERT(pMdl && pMeta, return 0);
    JnObjType* pType = pMeta->pkGetType(record.iGetTypeId());
    if (!pType || pType->fIsTriple()) {
        // A deleted record of an unknown type is passed over in silence, since nothing of it would
        // be shown anyway.
        if (record.fIsStored()) {
            char szName[JnObjRecord::kNameLen + 1];
            RyGetFieldText(szName, sizeof szName, record.pszGetName(), JnObjRecord::kNameLen + 1);
            pkRepoCallbacks()->ErrorLog(kMsgUnknownType, record.iGetTypeId(), szName);
        }
        return 1;
    }
    // The type id tells an object's record, whatever its record-type field says: the object
    // takes every field but that one.
    record.SetRecordType(RT_OBJECT);
    record.fFixChangeID();
    if (JnAliasTbl* pTable = pMdl->pCurAliasTbl()) {
        // From here on the record carries the local model's surrogates, which FindObject below
        // needs. A record whose surrogates cannot be translated is passed over.
        if (!record.fReMaskSurs(pTable)) return 1;
    } else {
        // Without a table the high byte of the surrogate names the model: 0x02000005 belongs to
        // alias 2, and is passed over when this model is alias 1 and model 2 is not loaded.
        int iAlias = GetHighByte(record.surGetSurrogate());
        if (iAlias != m_iAlias && !pMdl->IsModelLoaded(iAlias)) return 1;
    }
    JnObj* pObj = pType->FindObject(record.surGetSurrogate());
    if (pObj) {
        pObj->fFixChangeID();
        // Just a newer record is merged: a local change number of 40 gives way to 42, while a
        // record that is also at 40 leaves the object's fields alone and goes on to LoadAnyObj,
        // which renews its address.
        if (pObj->rsurGetChangeNumber() < record.rsurGetChangeNumber()) {
            if (pObj->fIsFromLibrary())
                LoadLibObj(pObj, record);
            else if (pObj->fIsModified())
                LoadModObj(pObj, record);
            else
                LoadUnModObj(pObj, record);
            // Set after the merge, because LoadUnModObj and LoadModObj test the earlier value to
            // tell a conflict the first time and not again.
            pObj->SetChangedSince(1);
        }
    } else {
        pObj = LoadNewObj(pType, record);
        if (!pObj) return 1;
    }
    if (record.fIsReferenced() && m_fHost) pObj->SetUnreferencedShadowObject(1);
    if (!record.fIsReferenced() && !m_fHost) pObj->SetUnreferencedShadowObject(0);
    LoadAnyObj(pObj, record, lPos);
    return 1;
}

// A new local object starts with nothing extracted, whatever the flags in the file say. The object
// counts as added when it is stored, its model is loaded and it is not an unscoped constant. A
// null result makes LoadRec pass over the record.
JnObj* JnGrpMdl::LoadNewObj(JnObjType* pType, JnObjRecord& record)
{
    JnLocalMdl* pMdl = Mdl();
    record.fSetObjExtracted(0);
    record.fSetLargePropExtracted(0);
    if (!m_fHost) record.ClearReference();
    JnObj* pObj = pMdl->LoadObj(pType, record);
    if (pObj && record.fIsStored() && pMdl->IsModelLoaded(pObj->iGetGrpMdlId()) &&
        (!pObj->fIsConstant() || record.surGetScopeSur() != 0))
        ++m_lRtvAdd;
    return pObj;
}

namespace {
// Whether this user changed the object since its extraction without its data being marked
// modified: its triples (which mark its properties) or its name. Only such an object can
// conflict with another user's change.
bool fChangedLocally(const JnObj* pObj) { return pObj->fIsPropsModified() || pObj->fIsNameModified(); }
} // namespace

// The record replaces the object's fields as a whole. A stored object met by a deleted record
// counts as a deletion; the other pairs count as a change, even when both sides are deleted.
void JnGrpMdl::LoadUnModObj(JnObj* pObj, JnObjRecord& record)
{
    if (pObj->fIsStored() || record.fIsStored()) pObj->ClearTrplsVis();
    if (record.fIsStored() || !pObj->fIsStored()) {
        ++m_lRtvChg;
        // Before the assignment below, which would overwrite the old name that is compared and
        // stashed here.
        fHasNameChanged(pObj, record);
        if (pObj->fIsObjectExtracted() && !pObj->fIsChangedSinceExtracted() && fChangedLocally(pObj))
            pkRepoCallbacks()->ErrorLog(kMsgChangedSinceExtract, GmName(pObj).c_str());
    } else {
        ++m_lRtvDel;
        if (JnIntOptions::GetIntOption(JN_OPT_RIPPLED_DELETIONS)) StashOldName(pObj, record);
    }
    // The record's fields, keeping the object's extract flags and its own state in this
    // local model.
    uint8_t bExtract = pObj->rkGetExtractFlags();
    WORD wLocal = pObj->GetLocalFlags();
    static_cast<JnObjRecord&>(*pObj) = record;
    pObj->rkGetExtractFlags() = bExtract;
    pObj->SetLocalFlags(wLocal);
}

// The local changes win: from the record come the name and the permissions, and each of them just
// when it was not changed locally. The record's change number is not copied here, so a later
// reading of the table can bring the same record back to this method.
void JnGrpMdl::LoadModObj(JnObj* pObj, JnObjRecord& record)
{
    fHasNameChanged(pObj, record);
    fArePermsChanged(pObj, record);
    if (record.fIsStored() && !pObj->fIsChangedSinceExtracted())
        pkRepoCallbacks()->ErrorLog(kMsgRetrievedInConflict, GmName(pObj).c_str());
    // The deletion is not carried out on the object but marked, and bSetConflict hands the mark to
    // the conflict.
    if (!record.fIsStored()) pObj->SetDeletedSince(1);
}

// The reference flag belongs to this local model's use of the library, so it is read before
// LoadUnModObj overwrites it. In a library's load it is put back both ways; in the host's load a
// referenced object is referenced again and an unreferenced one keeps what the record says.
void JnGrpMdl::LoadLibObj(JnObj* pObj, JnObjRecord& record)
{
    int fReferenced = pObj->fIsReferenced();
    LoadUnModObj(pObj, record);
    if (!m_fHost) {
        if (fReferenced)
            pObj->SetReference();
        else
            pObj->ClearReference();
        if (pObj->fIsReferenced()) m_fRefreshShadows = 1;
    } else if (fReferenced) {
        pObj->Reference();
    }
}

// Runs for merged and unmerged objects alike, because a rewrite of the table moves records whose
// change number stayed the same.
void JnGrpMdl::LoadAnyObj(JnObj* pObj, JnObjRecord& record, LONG lPos)
{
    JnLocalMdl* pMdl = Mdl();
    // The addresses point into this model's own files. For a library object met as a shadow in the
    // host's table they are left alone, or reads of the library's files would go to offsets of the
    // host's.
    if (pObj->iGetGrpMdlId() == m_iAlias) {
        pObj->SetGrpMdlAddr(lPos);
        pObj->lGetPropertyDiskAddress() = record.lGetPropertyDiskAddress();
        pObj->riGetPropertyCount() = record.riGetPropertyCount();
    }
    if (!pObj->fIsFromLibrary()) pObj->ClearReference();
    if ((pObj->fIsConstant() && record.surGetScopeSur() == 0) || !record.fIsStored()) return;
    int iModel = pObj->iGetGrpMdlId();
    if (pMdl->IsModelLoaded(iModel) && iModel != m_iAlias) ++m_lRtvOther;
}

// Takes the record's name unless the record is deleted or the user renamed the object; 1 when the
// name was replaced. The old name is stashed first, for RippleRtvNames to work from.
int JnGrpMdl::fHasNameChanged(JnObj* pObj, JnObjRecord& record)
{
    if (!record.fIsStored() || pObj->fIsNameModified()) return 0;
    if (std::strcmp(pObj->pszGetName(), record.pszGetName()) == 0) return 0;
    StashOldName(pObj, record);
    std::string strOld = pObj->pszGetName();
    pkRepoCallbacks()->ErrorLog(kMsgRefreshedName, strOld.c_str(), record.pszGetName());
    pObj->SetName(record.pszGetName());
    pObj->MapChangeName();
    return 1;
}

// Copies the owner and the three permissions without comparing them, so 1 means that they were
// taken, not that they differed. A user who may no longer edit the object is told.
int JnGrpMdl::fArePermsChanged(JnObj* pObj, JnObjRecord& record)
{
    if (!record.fIsStored() || pObj->fIsPermissionsModified()) return 0;
    int fOwner = 0, fGroup = 0, fAll = 0;
    record.GetPermission(fOwner, fGroup, fAll);
    pObj->rsurGetUserSur() = record.rsurGetUserSur();
    pObj->SetPermission(fOwner, fGroup, fAll);
    if (!pObj->fCanEdit(0, 0)) pkRepoCallbacks()->ErrorLog(kMsgPermissionRevoked, GmName(pObj).c_str());
    return 1;
}

// Keeps the name for the ripple when the object is scoped both here and in the record. The entry
// holds a plain pointer, so the object must live until the list is cleared.
void JnGrpMdl::StashOldName(JnObj* pObj, JnObjRecord& record)
{
    if (!pObj->pobjGetScope() || record.surGetScopeSur() == 0) return;
    m_renamed.push_back({pObj, RyString(pObj->pszGetName())});
}

// Works level by level, settling the names of one depth before the next begins. With depths 1, 1
// and 2, two names are rippled, the names adjusted, the third rippled and the names adjusted once
// more. The stable sort keeps objects of one depth in the order of the table.
void JnGrpMdl::RippleRtvNames()
{
    JnLocalMdl* pMdl = Mdl();
    if (m_renamed.empty() || !pMdl) return;
    // Scopes before the objects they scope.
    std::stable_sort(m_renamed.begin(), m_renamed.end(),
                     [](const Renamed& a, const Renamed& b) { return ScopeDepth(a.pObj) < ScopeDepth(b.pObj); });
    int iDepth = ScopeDepth(m_renamed.front().pObj);
    for (Renamed& entry : m_renamed) {
        if (ScopeDepth(entry.pObj) != iDepth) {
            pMdl->AdjustRippledNames();
            iDepth = ScopeDepth(entry.pObj);
        }
        pMdl->RippleName(entry.pObj, entry.strOldName);
    }
    pMdl->AdjustRippledNames();
}

int JnGrpMdl::fDoLoadCleanUp()
{
    JnLocalMdl* pMdl = Mdl();
    RY_ASSERT_AT(pMdl, 173, return 0);
    // Ahead of the loaded flag and the stamp, so that a failure here does not make the file count
    // as read.
    if (m_fHost && !pMdl->fSetGrpMdlChg()) return 0;
    m_fObjTableLoaded = 1;
    char sz[RY_MAX_PATH];
    m_llObjTableTime = FileStamp(ObjectTableFile(sz));
    m_renamed.clear();
    pMdl->ClearRippledNames(m_fHost);
    RyString strName = sMdlName();
    if (m_lRtvAdd || m_lRtvChg || m_lRtvDel)
        pkRepoCallbacks()->ErrorLog(kMsgObjectsRetrieved, static_cast<long>(m_lRtvAdd), GmText(kTxtObjectsWord),
                                    strName.c_str(), static_cast<long>(m_lRtvChg), static_cast<long>(m_lRtvDel));
    else
        pkRepoCallbacks()->ErrorLog(kMsgNoObjectsRetrieved, strName.c_str());
    if (m_lDuplicates) {
        pkRepoCallbacks()->RaiseError(kMsgLocalModelDuplicated, 1, pMdl->ModelPath(), Path(),
                                      static_cast<int>(m_lDuplicates));
        return 0;
    }
    return 1;
}

// Fetches the object's record as the group model holds it. The lock spans the load and the read,
// so the address cannot go stale between them. A negative address means that the table has no
// record: the answer is 1 and the caller's record stays untouched.
int JnGrpMdl::fGetGrpMdlObjRcd(JnObj* pObj, JnObjRecord& record)
{
    RY_ASSERT_AT(pObj, 980, return 0);
    JnGrpMdlLock lock(this, IO_READ);
    if (!lock.fGranted() || !LoadObjectTable()) return 0;
    LONG lPos = pObj->GetGrpMdlAddr();
    if (lPos < 0) return 1;
    char sz[RY_MAX_PATH];
    JnFileDesc file;
    uint8_t ab[JnObjRecord::kRecordLen];
    if (!file.fOpen(ObjectTableFile(sz), "rb") || !file.fSeek(lPos) || !file.fRead(ab, JnObjRecord::kRecordLen))
        return 0;
    record.FromBytes(ab);
    JnLocalMdl* pMdl = Mdl();
    if (JnAliasTbl* pTable = pMdl ? pMdl->pCurAliasTbl() : nullptr) return record.fReMaskSurs(pTable);
    int iAlias = GetHighByte(record.surGetSurrogate());
    return iAlias == m_iAlias || (pMdl && pMdl->IsModelLoaded(iAlias));
}

// Tells whether a new local object is already in the group model, put there by an update from a
// copy of this local model. That update moved surrogates by a known shift: with a shift of 500,
// local 20 and stored 520 are the same object. A shift of -1 is not taken as a match, and the
// difference is formed in 64 bits so that it cannot overflow.
int JnGrpMdl::fChkDupShift(JnObj* pLocal, JnObj* pStored)
{
    if (!pLocal || !pStored || !pLocal->fIsNewObject() || pLocal->fIsConstant()) return 0;
    LONG lCreate = pStored->rsurGetCreateNumber();
    if (lCreate == 0) return 0;
    LONG lShift = surGetChgShift(lCreate);
    if (lShift == -1 || static_cast<int64_t>(lShift) != static_cast<int64_t>(pStored->surGetSurrogate()) -
                                                            static_cast<int64_t>(pLocal->surGetSurrogate()))
        return 0;
    ++m_lDuplicates;
    pkRepoCallbacks()->ErrorLog(kMsgAlreadyUpdated, GmName(pLocal).c_str());
    return 1;
}

int JnGrpMdl::bGetGrpTriples(JnObj* pObj)
{
    RY_ASSERT(pObj, return 0);
    JnGrpMdlLock lock(this, IO_READ);
    if (!lock.fGranted() || !LoadObjectTable()) return 0;
    JnPropertyFile file(IO_READ, this);
    return file.OpenOk() && file.bReadTriples(pObj);
}

// Walks the headers, each followed by lLength bytes of text: after a header at 0 with a length of
// 100 the next one is at kLen + 100. The live headers of the object are added to props as new
// copies. When the walk fails midway, those found so far stay in props.
int JnGrpMdl::fGetRepLgeProps(JnObj* pObj, JnContainer<LoadProp>& props)
{
    RY_ASSERT(pObj, return 0);
    JnGrpMdlLock lock(this, IO_READ);
    if (!lock.fGranted() || !LoadObjectTable()) return 0;
    char sz[RY_MAX_PATH];
    JnFileDesc file;
    if (!file.fOpen(LongPropertyFile(sz), "rb")) return 0;
    JnLocalMdl* pMdl = Mdl();
    JnAliasTbl* pTable = pMdl ? pMdl->pCurAliasTbl() : nullptr;
    const LONG lLen = file.iGetLength();
    while (file.Where() < lLen) {
        uint8_t ab[LoadProp::kLen];
        if (!file.fRead(ab, LoadProp::kLen)) return 0;
        LoadProp header;
        header.FromBytes(ab);
        // A negative length would move the position backwards and could keep the loop from ending.
        if (header.lLength < 0 || !file.fSeek(header.lLength, SEEK_CUR)) return 0;
        if (pTable && !fReMaskLoadProp(header, pTable)) return 0;
        if (header.iLive && header.surOwner == pObj->surGetSurrogate()) props.AddToTail(new LoadProp(header));
    }
    return 1;
}

// Answers 0 when the table holds a record of the given alias changed after lChange. With alias 2
// and change 40 the bound is 0x02000028, so a record at 0x02000029 fails the test.
int JnGrpMdl::fShdwOK(LONG lChange, int iAlias)
{
    char sz[RY_MAX_PATH];
    JnFileDesc file;
    if (!file.fOpen(ObjectTableFile(sz), "rb")) return 0;
    const uint32_t uBound = static_cast<uint32_t>(SetHighByte(lChange, static_cast<unsigned char>(iAlias)));
    const LONG lLen = file.iGetLength();
    for (LONG lPos = kReservedBlockLen; lPos + JnObjRecord::kRecordLen <= lLen; lPos += JnObjRecord::kRecordLen) {
        uint8_t ab[JnObjRecord::kRecordLen];
        if (!file.fSeek(lPos) || !file.fRead(ab, JnObjRecord::kRecordLen)) return 0;
        JnObjRecord record;
        record.FromBytes(ab);
        const LONG lRecChange = record.rsurGetChangeNumber();
        // The alias is compared first, as a change of alias 3 would exceed any bound of alias 2.
        // The comparison is unsigned because an alias from 0x80 up makes the number negative.
        if ((GetHighByte(lRecChange) & 0xFF) == (iAlias & 0xFF) && static_cast<uint32_t>(lRecChange) > uBound) return 0;
    }
    return 1;
}

// Saving the table.

int JnGrpMdl::SaveObjectTable()
{
    JnMetaData* pMeta = Meta();
    RY_ASSERT(pMeta, return 0);
    JnGrpMdlLock lock(this, IO_WRITE);
    if (!lock.fGranted()) return 0;
    char szPath[RY_MAX_PATH], szDir[RY_MAX_PATH], szBackup[RY_MAX_PATH];
    ObjectTableFile(szPath);
    BackupDir(szDir);
    FindCaseBlind(szBackup, szDir, "object.dat");
    // The reserved block comes from the backup the update took.
    JnFileDesc backup;
    uint8_t abReserved[kReservedBlockLen];
    // The backup stays open during the rewrite: bSaveGMObj takes from it the records of objects
    // whose local changes are not part of the update.
    if (!backup.fOpen(szBackup, "rb") || !backup.fRead(abReserved, kReservedBlockLen)) return 0;
    ChkScopedRefs();
    // Cleared before the objects are written, so that what it holds afterwards comes from this
    // save.
    m_fLibRefsChgd = 0;
    int fOk;
    {
        JnFileDesc file(Fs());
        fOk = file.fOpen(szPath, "wb") && file.fWrite(abReserved, kReservedBlockLen);
        for (JnObjType* pType = pMeta->Types(); pType && fOk; pType = pType->Next()) {
            if (pType->fIsTriple()) continue;
            pType->Objects().ForEach([&](JnObj* pObj) {
                if (fOk) fOk = fObjSave(pObj, file, backup);
            });
        }
        fOk = fOk && file.fSync();
        // Close comes first in the expression so that it runs after a failed write too.
        fOk = file.Close() && fOk;
    }
    if (!fOk) return 0;
    // Taken after the file is closed, so that the next load finds the model's own save current and
    // does not read it back.
    m_llObjTableTime = FileStamp(szPath);
    return m_fLibRefsChgd ? fSaveLibs() : 1;
}

int JnGrpMdl::fIsChangeTaken(JnObj* pObj)
{
    if (m_fLimitUpdate) return m_modSet.count(pObj) != 0;
    for (JnModConflict* p : m_conflicts)
        if (p->pkGetObj() == pObj) return 0;
    return 1;
}

// Decides what the new table gets for one object; 1 with nothing written means that it is left
// out. Library objects go in as shadows when they are referenced. A modified object outside the
// update keeps its old record, so that the team does not see unshared changes.
int JnGrpMdl::fObjSave(JnObj* pObj, JnFileDesc& file, JnFileDesc& backup)
{
    RY_ASSERT_AT(pObj, 863, return 0);
    // Deleted before it ever reached the group model: kept only for what replaced it.
    if (pObj->fIsNewObject() && !pObj->JnObjRecord::fIsStored()) {
        LONG surBy = pObj->surGetReplacedBy();
        JnObjType* pType = pObj->pkGetObjType();
        if (surBy == 0 || !pType || !pType->FindObject(surBy)) return 1;
    }
    if (pObj->fIsFromLibrary()) {
        if (!pObj->fIsReferenced() || !fSetLibObjRef(pObj)) return 1;
    } else if (pObj->fIsModified() && !fIsChangeTaken(pObj)) {
        return bSaveGMObj(pObj, file, backup);
    }
    return fSaveObj(pObj, file);
}

// The object's address still refers to the table before the rewrite, which the backup holds, and
// is replaced after the record is written. The place and count of the triples come from the object
// in memory, not from the old record.
int JnGrpMdl::bSaveGMObj(JnObj* pObj, JnFileDesc& file, JnFileDesc& backup)
{
    LONG lPos = pObj->GetGrpMdlAddr();
    if (pObj->fIsNewObject() || lPos < 0) return 1;
    uint8_t ab[JnObjRecord::kRecordLen];
    if (!backup.fSeek(lPos) || !backup.fRead(ab, JnObjRecord::kRecordLen)) return 0;
    JnObjRecord record;
    record.FromBytes(ab);
    record.lGetPropertyDiskAddress() = pObj->lGetPropertyDiskAddress();
    record.riGetPropertyCount() = pObj->riGetPropertyCount();
    if (!file.fSeek(0, SEEK_END)) return 0;
    LONG lNew = file.Where();
    if (!record.fWriteObjectRecord(file)) return 0;
    pObj->SetGrpMdlAddr(lNew);
    return 1;
}

// Writes at the file's current position, which the caller must have set. The extract flags and the
// changed-since mark are put back afterwards, since they describe the local copy and not the
// update.
int JnGrpMdl::fSaveObj(JnObj* pObj, JnFileDesc& file)
{
    RY_ASSERT_AT(pObj, 937, return 0);
    uint8_t bExtract = pObj->rkGetExtractFlags();
    int fChangedSince = pObj->fIsChangedSinceExtracted();
    pObj->SetUpdate(GetChangeNo());
    if (pObj->iGetGrpMdlId() == m_iAlias) pObj->SetGrpMdlAddr(file.Where());
    int fOk = pObj->fWriteObjectRecord(file);
    pObj->rkGetExtractFlags() = bExtract;
    pObj->SetChangedSince(fChangedSince);
    // Its scope never reached the group model: the object goes with it.
    if (pObj->surGetSurrogate() > 0 && pObj->surGetScopeSur() < 0) {
        pObj->UnStore();
        if (!pObj->fIsFromLibrary()) pObj->SetModified();
    }
    return fOk;
}

// The host's shadows of library objects.

int JnGrpMdl::fRefreshShadows()
{
    JnMetaData* pMeta = Meta();
    RY_ASSERT(pMeta && m_fHost, return 0);
    JnGrpMdlLock lock(this, IO_WRITE);
    if (!lock.fGranted()) return 0;
    char szPath[RY_MAX_PATH];
    ObjectTableFile(szPath);
    LONG lRefreshed = 0;
    int fOk;
    // The objects whose records the file holds, which are never appended again.
    std::unordered_set<const JnObj*> held;
    {
        JnFileDesc file;
        fOk = file.fOpen(szPath, "rb+");
        LONG lLength = fOk ? file.iGetLength() : 0;
        for (LONG lPos = 0; fOk && lPos + JnObjRecord::kRecordLen <= lLength; lPos += JnObjRecord::kRecordLen) {
            uint8_t ab[JnObjRecord::kRecordLen];
            fOk = file.fSeek(lPos) && file.fRead(ab, JnObjRecord::kRecordLen);
            if (!fOk) break;
            JnObjRecord record;
            record.FromBytes(ab);
            if (record.iGetTypeId() == kReservedTypeId) continue;
            JnObjType* pType = pMeta->pkGetType(record.iGetTypeId());
            if (!pType) {
                if (record.fIsStored())
                    pkRepoCallbacks()->ErrorLog(kMsgUnknownType, record.iGetTypeId(), record.pszGetName());
                continue;
            }
            JnObj* pObj = pType->FindObject(record.surGetSurrogate());
            if (pObj) held.insert(pObj);
            if (!pObj || !pObj->fIsFromLibrary() || pObj->rsurGetChangeNumber() <= record.rsurGetChangeNumber())
                continue;
            // The read moved the position one record on, so it is set back for the new record to
            // land on the old one.
            fOk = file.fSeek(lPos) && fSaveObj(pObj, file);
            ++lRefreshed;
        }
        fOk = fOk && file.fSeek(0, SEEK_END) && fAddShadows(file, held);
        fOk = file.Close() && fOk;
    }
    if (!fOk) return 0;
    m_llObjTableTime = FileStamp(szPath);
    if (lRefreshed) pkRepoCallbacks()->ErrorLog(kMsgShadowsRefreshed, static_cast<long>(lRefreshed), Path());
    return 1;
}

int JnGrpMdl::fAddShadows(JnFileDesc& file, const std::unordered_set<const JnObj*>& held)
{
    // A shadow's scope chain comes with it: scopes are appended to the list as they are met,
    // each object once.
    std::vector<JnObj*> pending;
    std::unordered_set<const JnObj*> queued;
    auto fnQueue = [&](JnObj* pObj) {
        if (queued.insert(pObj).second) pending.push_back(pObj);
    };
    for (JnObj* pObj : m_scopeRefs) fnQueue(pObj);
    // Goes by index because pending grows inside the loop, which would invalidate an iterator.
    // From a reference to A, scoped by B, scoped by C, the list becomes A, B, C; the queued set
    // also ends a chain that returns to itself.
    for (size_t i = 0; i < pending.size(); ++i) {
        JnObj* pObj = pending[i];
        // An object already in the file is not written, but its scopes are still followed.
        if (!held.contains(pObj) && !fSaveObj(pObj, file)) return 0;
        if (JnObj* pScope = pObj->pobjGetScope(); pScope && !queued.contains(pScope)) {
            pScope->Reference();
            fnQueue(pScope);
        }
    }
    m_scopeRefs.FlushElems();
    return 1;
}
