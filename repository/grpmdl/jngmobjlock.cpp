// Object flags of a group model: the records of "objlock.dat", read into the metamodel's
// table, granted and released object by object, and written back under the write lock.
#include "repository/grpmdl/jngmprivate.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/jnobjlock.h"
#include "repository/utils/jnsurrogate.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryassert.h"
#include "resources/ids/groupmodel.h"
#include "resources/ids/repository.h"

#include <string>

namespace {
// Keeps the flags that reserve single objects for a user. The working copy is the metamodel's
// table, keyed by surrogate; requests and releases change only that table. fSetObjLocks ties them
// to the file: under one write lock it reloads the table, treats each object and writes the table
// back. The table owns its records, so a release has to delete what it removes.
const char kSource[] = "Src\\GrpMdl\\Stobjlck";

// The model an object belongs to: its alias, or the open local model's own model for an
// object not yet in any group model; -1 when none.
int OwnerOf(JnObj* pObj)
{
    LONG sur = pObj->surGetSurrogate();
    if (sur >= 1) return GetHighByte(sur);
    return Mdl() ? Mdl()->iGetGrpMdlId() : -1;
}

void ReportFlagged(JnObj* pObj, JnObjLock* pLock)
{
    std::string strName = pObj->pszGetFullName(nullptr);
    std::string strUser = pLock->pszGetUserName();
    char szTime[JnObjLock::kTimeTextLen];
    pkRepoCallbacks()->ErrorLog(kMsgFlagged, strName.c_str(), strUser.c_str(), pLock->pszGetTimePosted(szTime));
}
} // namespace

int JnGrpMdl::fReLoadObjLocks()
{
    JnMetaData* pMeta = Meta();
    RY_ASSERT(pMeta, return 0);
    JnGrpMdlLock lock(this, IO_READ);
    if (!lock.fGranted()) return 0;
    // The table is emptied before the file is opened, so a file that cannot be opened leaves no
    // flags in memory and the result is 0.
    pMeta->fClearObjLocks();
    JnFileDesc file;
    char sz[RY_MAX_PATH];
    if (!file.fOpen(ObjLockFile(sz), "rb")) return 0;
    // The division drops an incomplete record at the end.
    LONG nRecords = file.iGetLength() / JnObjLock::kRecordLen;
    for (LONG i = 0; i < nRecords; ++i) {
        // The constructor reads the next record, so one that is then dropped for its negative
        // surrogate still moves the file on.
        auto* pLock = new JnObjLock(file);
        if (pLock->surGetObjSur() < 0) {
            delete pLock;
            continue;
        }
        pMeta->ObjLocks().Add(pLock, pLock->surGetObjSur());
        pLock->fWarnObjMod();
    }
    return 1;
}

// Replaces the file by the table and takes no lock itself. The caller must hold the write lock and
// have reloaded the table, or flags others have set since would be lost.
int JnGrpMdl::fSaveObjLocks()
{
    JnMetaData* pMeta = Meta();
    RY_ASSERT(pMeta, return 0);
    char sz[RY_MAX_PATH];
    return fGmRewrite(ObjLockFile(sz), [pMeta](JnFileDesc& file) {
        for (JnObjLock* pLock : pMeta->ObjLocks().Elements())
            if (!pLock->fWrite(file)) return 0;
        return 1;
    });
}

int JnGrpMdl::fRqstObjLock(JnObj* pObj)
{
    RY_ASSERT_AT(pObj, 107, return 0);
    JnMetaData* pMeta = Meta();
    RY_ASSERT(pMeta, return 0);
    if (OwnerOf(pObj) != m_iAlias) return 1;
    // These objects need no flag, so the request succeeds without being counted.
    if (pObj->fIsConstant() || !pObj->fIsStored() || pObj->fIsNewObject()) return 1;
    // Who holds the flag is not asked: a second request by the same user is refused as well.
    if (JnObjLock* pHeld = pMeta->ObjLocks().Find(pObj->surGetSurrogate())) {
        ++m_lLockFail;
        ReportFlagged(pObj, pHeld);
        return 0;
    }
    if (!pObj->fCheckCanEdit()) {
        ++m_lLockFail;
        return 0;
    }
    pMeta->ObjLocks().Add(new JnObjLock(pObj), pObj->surGetSurrogate());
    ++m_lLockOK;
    return 1;
}

int JnGrpMdl::fRlsObjLock(JnObj* pObj)
{
    RY_ASSERT_AT(pObj, 148, return 0);
    JnMetaData* pMeta = Meta();
    RY_ASSERT(pMeta, return 0);
    if (OwnerOf(pObj) != m_iAlias) return 1;
    JnObjLock* pHeld = pMeta->ObjLocks().Find(pObj->surGetSurrogate());
    if (!pHeld) return 1;
    // Only the user who set the flag or an administrator may take it off.
    if (pHeld->surGetUserId() != CurrentUser() && !Admin()) {
        ++m_lLockFail;
        ReportFlagged(pObj, pHeld);
        return 0;
    }
    // Removed before it is deleted, so that the table does not keep a dangling pointer.
    pMeta->ObjLocks().Remove(pObj->surGetSurrogate(), pHeld);
    delete pHeld;
    ++m_lLockOK;
    return 1;
}

int JnGrpMdl::fSetObjLocks(JnContainer<JnObj>* pObjects, int fRequest)
{
    RY_ASSERT(pObjects, return 0);
    JnGrpMdlLock lock(this, IO_WRITE);
    if (!lock.fGranted() || !fReLoadObjLocks()) return 0;
    m_lLockOK = m_lLockFail = 0;
    // A refused object does not stop the others; it shows only in the failure count.
    for (JnObj* pObj : *pObjects) {
        if (fRequest)
            fRqstObjLock(pObj);
        else
            fRlsObjLock(pObj);
    }
    fSaveObjLocks();
    pkRepoCallbacks()->ErrorLog(fRequest ? kMsgFlagsGranted : kMsgFlagsReleased, static_cast<long>(m_lLockOK),
                                static_cast<long>(m_lLockFail));
    return 1;
}
