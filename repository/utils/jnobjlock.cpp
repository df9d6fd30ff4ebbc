// Object lock records, the flagged object and the checks against another user's flag.
#include "repository/utils/jnobjlock.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "repository/utils/jnappstate.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/ryctime.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/repository.h"

#include <cstdio>
#include <string>

namespace {
// Holds a flag as four numbers (object type, object, user and posting time) that come from a file
// record, from the caller or from a live object. The object itself is looked up in the metamodel
// on demand, so a flag can outlive it. fChkObjLock runs before a change and asks through
// fOvrObjLockDlg, while fWarnObjMod reports an object that was modified under another user's flag.
const char kSource[] = "Src\\Utils\\Objlock";

// The object's name with its type and library, kept apart from the shared name buffer.
std::string FlaggedName(JnObj* pObj)
{
    const char* psz = pObj->pszName(nullptr, JN_NAME_TYPE | JN_NAME_LIB_MODEL, nullptr);
    return psz ? psz : "";
}
} // namespace

JnObjLock::JnObjLock(int iTypeId, LONG surObj, LONG surUser, LONG lTimePosted)
    : m_iTypeId(static_cast<int16_t>(iTypeId)), m_surObj(surObj), m_surUser(surUser), m_lTime(lTimePosted)
{
}

JnObjLock::JnObjLock(JnFileDesc& file)
{
    uint8_t ab[kRecordLen] = {};
    file.fRead(ab, kRecordLen);
    m_iTypeId = RyGetLE16s(ab);
    m_surObj = RyGetLE32s(ab + 2);
    m_surUser = RyGetLE32s(ab + 6);
    m_lTime = RyGetLE32s(ab + 14);
}

JnObjLock::JnObjLock(JnObj* pObj) : m_iTypeId(0), m_surObj(0), m_surUser(CurrentUser()), m_lTime(0)
{
    RY_ASSERT(pObj, return);
    m_iTypeId = static_cast<int16_t>(pObj->iGetTypeId());
    m_surObj = pObj->surGetSurrogate();
    m_lTime = RyCTime().GetSeconds();
}

int JnObjLock::fWrite(JnFileDesc& file) const
{
    // Type, object and user fill bytes 0 to 9 and the time bytes 14 to 17. The other bytes are
    // written as 0, and the reading constructor ignores them, so anything they held is lost when a
    // record is read and written back.
    uint8_t ab[kRecordLen] = {};
    RyPutLE16(ab, m_iTypeId);
    RyPutLE32(ab + 2, m_surObj);
    RyPutLE32(ab + 6, m_surUser);
    RyPutLE32(ab + 14, m_lTime);
    return file.fWrite(ab, kRecordLen);
}

JnObj* JnObjLock::pkGetObj() const
{
    JnMetaData* pMeta = Meta();
    JnObjType* pType = pMeta ? pMeta->pkGetType(m_iTypeId) : nullptr;
    return pType ? pType->FindObject(m_surObj) : nullptr;
}

const char* JnObjLock::pszGetUserName() const { return NameUser(m_surUser); }

char* JnObjLock::pszGetTimePosted(char* pszBuf) const
{
    RY_ASSERT(pszBuf, return nullptr);
    RyCTime time(m_lTime);
    std::snprintf(pszBuf, kTimeTextLen, "%s %s", time.GetShortDate(), time.GetTime(0));
    return pszBuf;
}

int JnObjLock::fChkObjLock(JnObj* pObj, int fAsk)
{
    RY_ASSERT(pObj, return 0);
    JnObjLock* pLock = GetObjLock(pObj->surGetSurrogate());
    // Without fAsk another user's flag also gives 1, so that result does not tell a caller that
    // the object is unflagged.
    if (pLock && pLock->m_surUser != CurrentUser() && fAsk) return pLock->fOvrObjLockDlg(pObj);
    return 1;
}

int JnObjLock::fOvrObjLockDlg(JnObj* pObj) const
{
    RY_ASSERT(pObj, return 0);
    char szTime[kTimeTextLen];
    char szText[1024];
    // Copied at once, because FlaggedName and the resource texts are fetched before the name is
    // used.
    std::string strUser = pszGetUserName();
    std::snprintf(szText, sizeof szText, RyResText(kMsgFlagged), FlaggedName(pObj).c_str(), strUser.c_str(),
                  pszGetTimePosted(szTime));
    std::string strCaption = RyResText(kTxtFlagConflict), strContinue = RyResText(kTxtContinue);
    return pkRepoCallbacks()->AskYesNo(1, strCaption.data(), szText, strContinue.data(), nullptr);
}

int JnObjLock::fWarnObjMod() const
{
    JnObj* pObj = pkGetObj();
    // Nothing is logged when the object is gone, is unmodified or carries the current user's own
    // flag.
    if (!pObj || !pObj->fIsDataModified() || m_surUser == CurrentUser()) return 0;
    char szTime[kTimeTextLen];
    // The name lies in the shared text buffer, which the report's own text takes next.
    std::string strUser = pszGetUserName();
    pkRepoCallbacks()->ErrorLog(kMsgFlaggedModified, FlaggedName(pObj).c_str(), strUser.c_str(),
                                pszGetTimePosted(szTime));
    return 1;
}
