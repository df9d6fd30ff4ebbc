// The backup of a group model around an update, the marker that says an update is under
// way, the rollback every lock request offers while the marker is there, the compression of
// the triple and large-property files, and the upgrade of 70-byte records.
#include "repository/grpmdl/jngmprivate.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjrecord.h"
#include "repository/property/jnloadprop.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/jnsurrogate.h"
#include "repository/utils/jnversion.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/ryfilesystem.h"
#include "resources/ids/groupmodel.h"
#include "resources/ids/grpmdl2.h"
#include "resources/ids/objects.h"

#include <cstring>
#include <string>
#include <vector>

namespace {
// Every file an update writes, in the order they are copied: the files rewritten in place,
// the change log it appends to, the counters it takes numbers from, the library table the
// object table's save may rewrite and the flag file whose version it raises.
const char* const kBackedUp[] = {"object.dat", "prop.dat", "lprop.dat", "updatID.dat",
                                 "num.num",    "lib.tab",  "~model.$$$"};
const char kMarker[] = "upfail.mrk";
// The record of models before the 74-byte one.
constexpr int kOldRecordLen = 70;

void Progress(int iText) { pkRepoCallbacks()->ShowProgressf(const_cast<char*>(GmText(iText))); }

std::string Name(const JnObjRecord& record)
{
    const char* psz = record.pszGetName();
    return psz ? psz : "";
}

// Reads one record of the old form into the 74-byte record, its last four bytes zero.
int fReadOldRecord(JnFileDesc& file, JnObjRecord& record)
{
    uint8_t ab[JnObjRecord::kRecordLen] = {};
    if (!file.fRead(ab, kOldRecordLen)) return 0;
    record.FromBytes(ab);
    return 1;
}

// Puts the bytes written to the file on the disk.
int fSyncFile(const char* pszPath, RyFileSystem& fs)
{
    JnFileDesc file(fs);
    if (!file.fOpen(pszPath, "rb+")) return 0;
    int fOk = file.fSync();
    return file.Close() && fOk;
}
} // namespace

char* JnGrpMdl::BackupDir(char* psz) const { return FilePath(psz, GmText(kTxtBackupFolder)); }

// Backup and restore.

int JnGrpMdl::Backup()
{
    if (DoBackup()) return 1;
    pkRepoCallbacks()->RaiseError(kMsgBackupFailed, 1, Path());
    return 0;
}

int JnGrpMdl::DoBackup()
{
    JnGrpMdlLock lock(this, IO_WRITE);
    if (!lock.fGranted()) return 0;
    Progress(kTxtBackingUp);
    char szDir[RY_MAX_PATH];
    BackupDir(szDir);
    if (!JnOSDirectory::Exists(szDir) && !JnOSDirectory::CreatePath(szDir)) return 0;
    // Each copy is on the disk before the marker is, and the marker before the update
    // writes anything in place.
    for (const char* pszName : kBackedUp) {
        char szFrom[RY_MAX_PATH], szTo[RY_MAX_PATH];
        if (!JnOSFile(FilePath(szFrom, pszName)).Copy(FindCaseBlind(szTo, szDir, pszName), Fs())) return 0;
    }
    if (!fUpFailMark(szDir)) return 0;
    m_fBackupTaken = m_fOwnMark = 1;
    return 1;
}

int JnGrpMdl::Restore()
{
    if (DoRestore()) return 1;
    pkRepoCallbacks()->RaiseError(kMsgRestoreFailed, 1, Path());
    return 0;
}

int JnGrpMdl::DoRestore()
{
    JnGrpMdlLock lock(this, IO_WRITE);
    if (!lock.fGranted()) return 0;
    Progress(kTxtRestoring);
    char szDir[RY_MAX_PATH];
    BackupDir(szDir);
    if (!JnOSDirectory::Exists(szDir)) return 0;
    for (const char* pszName : kBackedUp) {
        char szFrom[RY_MAX_PATH], szTo[RY_MAX_PATH];
        if (!JnOSFile(FindCaseBlind(szFrom, szDir, pszName)).Copy(FilePath(szTo, pszName), Fs())) return 0;
    }
    // The table on the disk is no longer the one loaded.
    m_fObjTableLoaded = 0;
    return fUpFailUnMark();
}

int JnGrpMdl::fUpFailMark(const char* pszDir)
{
    char sz[RY_MAX_PATH];
    const char* pszText = GmText(kTxtUpFailMark);
    return fGmRewrite(
        FindCaseBlind(sz, pszDir, kMarker),
        [pszText](JnFileDesc& file) { return file.fWrite(pszText, static_cast<int>(std::strlen(pszText))); }, Fs());
}

int JnGrpMdl::fUpFailUnMark()
{
    char szDir[RY_MAX_PATH], szMark[RY_MAX_PATH];
    BackupDir(szDir);
    if (!JnOSDirectory::Exists(szDir)) return 0;
    // The files written reach the disk before the marker that would undo them goes.
    for (const char* pszName : kBackedUp) {
        char sz[RY_MAX_PATH];
        if (!fSyncFile(FilePath(sz, pszName), Fs())) return 0;
    }
    FindCaseBlind(szMark, szDir, kMarker);
    // A marker already gone was removed by an earlier try whose folder sync failed.
    if (!Fs().Remove(szMark) && JnOSFile(szMark).Exists()) return 0;
    m_fOwnMark = 0;
    return Fs().SyncDir(szMark);
}

int JnGrpMdl::fChkUpFailMark(IoMode eMode)
{
    char szDir[RY_MAX_PATH], szMark[RY_MAX_PATH];
    // The marker of this instance's own update asks nothing: that update restores or commits.
    if (m_fOwnMark) return 1;
    BackupDir(szDir);
    if (!JnOSDirectory::Exists(szDir)) return 1;
    if (!JnOSFile(FindCaseBlind(szMark, szDir, kMarker)).Exists()) return 1;
    if (eMode != IO_WRITE) {
        // The write lock asks the question and restores.
        JnGrpMdlLock lock(this, IO_WRITE);
        return lock.fGranted();
    }
    std::string strCaption = GmText(kTxtRollbackCaption);
    std::string strText = GmText(kTxtRollbackQuestion);
    std::string strChoice = GmText(kTxtRollbackChoice);
    Window* pParent = JnLoginUIData::pkGet() ? JnLoginUIData::pkGet()->pkGetWindow() : nullptr;
    if (!pkRepoCallbacks()->AskYesNo(0, strCaption.data(), strText.data(), strChoice.data(), pParent)) return 0;
    return Restore();
}

// Compression.

int JnGrpMdl::fCompressTrpls()
{
    char szPath[RY_MAX_PATH];
    PropertyFile(szPath);
    RyString strShadow = JnOSFile::ShadowPath(szPath);
    int fOk;
    {
        JnFileDesc fileOld, fileNew(Fs());
        fOk = fileOld.fOpen(szPath, "rb") && fileNew.fOpen(strShadow, "wb") && fDoCompress(fileOld, fileNew) &&
              fileNew.fSync();
        fOk = fileNew.Close() && fOk;
        fileOld.Close();
    }
    // The finished file replaces the old in one step.
    JnOSFile shadow(strShadow);
    if (fOk && shadow.Rename(szPath, Fs())) return 1;
    Fs().Remove(strShadow);
    return 0;
}

int JnGrpMdl::fDoCompress(JnFileDesc& fileOld, JnFileDesc& fileNew)
{
    JnMetaData* pMeta = Meta();
    if (!pMeta) return 0;
    int fOk = 1;
    for (JnObjType* pType = pMeta->Types(); pType && fOk; pType = pType->Next()) {
        if (pType->fIsTriple()) continue;
        pType->Objects().ForEach([&](JnObj* pObj) {
            if (fOk && !pObj->fIsFromLibrary()) fOk = fCopyObjTrpls(*pObj, fileOld, fileNew);
        });
    }
    return fOk;
}

int JnGrpMdl::fCopyObjTrpls(JnObjRecord& record, JnFileDesc& fileOld, JnFileDesc& fileNew)
{
    LONG lAddress = record.lGetPropertyDiskAddress();
    if (lAddress == -1) {
        record.riGetPropertyCount() = 0;
        return 1;
    }
    record.lGetPropertyDiskAddress() = -1;
    int nWanted = record.riGetPropertyCount();
    if (!fileOld.fSeek(lAddress)) {
        record.riGetPropertyCount() = 0;
        pkRepoCallbacks()->ErrorLog(kMsgTriplesNotFound, Name(record).c_str());
        return 1;
    }
    if (!fileNew.fSeek(0, SEEK_END)) return 0;
    LONG lStart = fileNew.Where();
    int fShort = 0;
    int nCopied = CopyTrpls(record, fileOld, fileNew, fShort);
    if (nCopied < 0) return 0;
    if (fShort || nCopied < nWanted) pkRepoCallbacks()->ErrorLog(kMsgTriplesMissing, Name(record).c_str());
    record.riGetPropertyCount() = static_cast<int16_t>(nCopied);
    if (nCopied > 0) record.lGetPropertyDiskAddress() = lStart;
    return 1;
}

int JnGrpMdl::CopyTrpls(JnObjRecord& record, JnFileDesc& fileOld, JnFileDesc& fileNew, int& fShort)
{
    int nCopied = 0;
    for (int i = 0; i < record.riGetPropertyCount() && !fShort; ++i) {
        uint8_t ab[JnObjRecord::kRecordLen];
        if (!fileOld.fRead(ab, JnObjRecord::kRecordLen)) {
            fShort = 1;
            break;
        }
        JnObjRecord triple;
        triple.FromBytes(ab);
        LONG lPos = fileNew.Where();
        if (!triple.fWriteObjectRecord(fileNew)) return -1;
        ++nCopied;
        if (triple.riGetPropertyCount() == 0) continue;
        int nConts = CopyTrpls(triple, fileOld, fileNew, fShort);
        if (nConts < 0) return -1;
        if (nConts == triple.riGetPropertyCount()) continue;
        // A run cut short: the triple counts the continuations that are there.
        triple.riGetPropertyCount() = static_cast<int16_t>(nConts);
        if (!fileNew.fSeek(lPos) || !triple.fWriteObjectRecord(fileNew) || !fileNew.fSeek(0, SEEK_END)) return -1;
    }
    return nCopied;
}

int JnGrpMdl::CompressLPs()
{
    char szPath[RY_MAX_PATH];
    LongPropertyFile(szPath);
    RyString strShadow = JnOSFile::ShadowPath(szPath);
    Progress(kTxtCompressing);
    int fOk = 1;
    {
        JnFileDesc fileOld, fileNew(Fs());
        if (!fileOld.fOpen(szPath, "rb") || !fileNew.fOpen(strShadow, "wb")) return 0;
        LONG lLength = fileOld.iGetLength();
        for (LONG lPos = 0; fOk && lPos < lLength;) {
            uint8_t ab[LoadProp::kLen];
            LoadProp header;
            fOk = fileOld.fRead(ab, LoadProp::kLen);
            if (!fOk) break;
            header.FromBytes(ab);
            fOk = header.lLength >= 0 && lPos + LoadProp::kLen + header.lLength <= lLength;
            if (fOk && header.iLive)
                fOk = fileNew.fWrite(ab, LoadProp::kLen) && fileOld.fFdCopy(fileNew, header.lLength);
            else if (fOk)
                fOk = fileOld.fSeek(header.lLength, SEEK_CUR);
            lPos += LoadProp::kLen + header.lLength;
        }
        fOk = fOk && fileNew.fSync();
        fOk = fileNew.Close() && fOk;
    }
    JnOSFile shadow(strShadow);
    if (fOk && shadow.Rename(szPath, Fs())) return 1;
    Fs().Remove(strShadow);
    return 0;
}

// Upgrading the records of older models.

int JnGrpMdl::fUpgradeDlg()
{
    RyString strText, strNow;
    strText.Format(GmText(kTxtUpgradeQuestion), Path(), m_iVerNo);
    strNow.Format(GmText(kTxtUpgradeNow), szGetVersionNumber());
    std::string strCaption = GmText(kTxtUpgradeCaption);
    Window* pParent = JnLoginUIData::pkGet() ? JnLoginUIData::pkGet()->pkGetWindow() : nullptr;
    if (!pkRepoCallbacks()->AskYesNo(0, strCaption.data(), const_cast<char*>(strText.c_str()),
                                     const_cast<char*>(strNow.c_str()), pParent))
        return 0;
    // The write lock of the upgrade wants the read lock given up first.
    int nReadDepth = m_iReadDepth;
    if (nReadDepth > 0) {
        m_iReadDepth = 1;
        UnReadLock();
    }
    if (!fUpgrade()) {
        pkRepoCallbacks()->RaiseError(kMsgUpgradeFailed, 1);
        return 0;
    }
    if (nReadDepth > 0) {
        if (!ReadLock()) {
            pkRepoCallbacks()->RaiseError(kMsgGrpNotLocked, 1, Path());
            return 0;
        }
        m_iReadDepth = nReadDepth;
    }
    pkRepoCallbacks()->RaiseError(kMsgUpgradeDone, 1, sMdlName().c_str());
    return 1;
}

int JnGrpMdl::fUpgrade()
{
    JnGrpMdlLock lock(this, IO_WRITE);
    if (!lock.fGranted() || !Backup()) return 0;
    Progress(kTxtUpgrading);
    char szDir[RY_MAX_PATH], szOldObj[RY_MAX_PATH], szOldTrp[RY_MAX_PATH], szObj[RY_MAX_PATH], szTrp[RY_MAX_PATH];
    BackupDir(szDir);
    FindCaseBlind(szOldObj, szDir, "object.dat");
    FindCaseBlind(szOldTrp, szDir, "prop.dat");
    ObjectTableFile(szObj);
    PropertyFile(szTrp);
    // Both new files are written whole before either replaces the model's.
    RyString strObjShadow = JnOSFile::ShadowPath(szObj), strTrpShadow = JnOSFile::ShadowPath(szTrp);
    int fOk;
    {
        JnFileDesc oldObj, oldTrp, newObj, newTrp;
        fOk = oldObj.fOpen(szOldObj, "rb") && oldTrp.fOpen(szOldTrp, "rb") && newObj.fOpen(strObjShadow, "wb") &&
              newTrp.fOpen(strTrpShadow, "wb") && fDoUpgrade(oldObj, oldTrp, newObj, newTrp) && newObj.fSync() &&
              newTrp.fSync();
        fOk = newObj.Close() && fOk;
        fOk = newTrp.Close() && fOk;
    }
    JnOSFile objShadow(strObjShadow), trpShadow(strTrpShadow);
    fOk = fOk && trpShadow.Rename(szTrp) && objShadow.Rename(szObj);
    JnOSFile(strObjShadow).Delete();
    JnOSFile(strTrpShadow).Delete();
    m_fObjTableLoaded = 0;
    if (!fOk) {
        Restore();
        return 0;
    }
    return fUpFailUnMark() && fSetMdlVerNo();
}

int JnGrpMdl::fDoUpgrade(JnFileDesc& oldObj, JnFileDesc& oldTrp, JnFileDesc& newObj, JnFileDesc& newTrp)
{
    JnMetaData* pMeta = Meta();
    if (!pMeta) return 0;
    LONG lCount = oldObj.iGetLength() / kOldRecordLen;
    std::vector<JnObjRecord> records(static_cast<size_t>(lCount));
    for (JnObjRecord& record : records)
        if (!fReadOldRecord(oldObj, record)) return 0;
    // Saving the table copies its reserved block from the backup: an old table without one
    // gets it first.
    bool fReserved = lCount >= kReservedRecords;
    for (int i = 0; fReserved && i < kReservedRecords; ++i)
        fReserved = records[static_cast<size_t>(i)].iGetTypeId() == kReservedTypeId;
    if (!fReserved) {
        JnObjRecord reserved;
        reserved.SetTypeId(kReservedTypeId);
        for (int i = 0; i < kReservedRecords; ++i)
            if (!reserved.fWriteObjectRecord(newObj)) return 0;
    }
    for (JnObjRecord& record : records) {
        if (record.iGetTypeId() != kReservedTypeId) {
            JnObjType* pType = pMeta->pkGetType(record.iGetTypeId());
            if (!pType) {
                pkRepoCallbacks()->ErrorLog(kMsgUnknownType, record.iGetTypeId(), Name(record).c_str());
                continue;
            }
            RyString strStatus;
            strStatus.Format("%s: %s", pType->pszGetName(), Name(record).c_str());
            pkRepoCallbacks()->SetMDIChildStatusText(const_cast<char*>(strStatus.c_str()));
            if (GetHighByte(record.surGetSurrogate()) == m_iId && !fUpgradeObjProps(record, oldTrp, newTrp)) return 0;
        }
        if (!record.fWriteObjectRecord(newObj)) return 0;
    }
    pkRepoCallbacks()->SetMDIChildStatusText(const_cast<char*>(""));
    return 1;
}

int JnGrpMdl::fUpgradeObjProps(JnObjRecord& record, JnFileDesc& oldTrp, JnFileDesc& newTrp)
{
    LONG lAddress = record.lGetPropertyDiskAddress();
    if (record.riGetPropertyCount() <= 0 || lAddress == -1) {
        record.riGetPropertyCount() = 0;
        record.lGetPropertyDiskAddress() = -1;
        return 1;
    }
    record.lGetPropertyDiskAddress() = -1;
    if (!oldTrp.fSeek(lAddress)) {
        record.riGetPropertyCount() = 0;
        pkRepoCallbacks()->ErrorLog(kMsgTriplesNotFound, Name(record).c_str());
        return 1;
    }
    if (!newTrp.fSeek(0, SEEK_END)) return 0;
    LONG lStart = newTrp.Where();
    if (!fUpgradeProps(record, oldTrp, newTrp)) {
        pkRepoCallbacks()->ErrorLog(kMsgTriplesMissing, Name(record).c_str());
        return 0;
    }
    record.lGetPropertyDiskAddress() = lStart;
    return 1;
}

int JnGrpMdl::fUpgradeProps(JnObjRecord& record, JnFileDesc& oldTrp, JnFileDesc& newTrp)
{
    for (int i = 0; i < record.riGetPropertyCount(); ++i) {
        JnObjRecord triple;
        if (!fReadOldRecord(oldTrp, triple) || !triple.fWriteObjectRecord(newTrp)) return 0;
        if (triple.riGetPropertyCount() > 0 && !fUpgradeProps(triple, oldTrp, newTrp)) return 0;
    }
    return 1;
}
