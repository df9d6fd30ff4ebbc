// Object lock records.
#include "repository/utils/jnobjlock.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/ryctime.h"
#include "platform/ryutil/ryresource.h"

#include <cstdio>

namespace {
const char kSource[] = "Src\\Utils\\Objlock";

enum : int {
    kMsgFlagged = 7768,
    kMsgFlagCaption = 8991,
    kMsgFlagContinue = 8992,
};

LONG CurrentUser()
{
    JnLocalMdl* pMdl = pk_APP ? pk_APP->pkLocalMdl : nullptr;
    if (pMdl) return pMdl->rsurGetUserSur();
    return pk_APP ? pk_APP->lCurrentUser : -1;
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

int JnObjLock::fWrite(JnFileDesc& file) const
{
    uint8_t ab[kRecordLen] = {};
    RyPutLE16(ab, m_iTypeId);
    RyPutLE32(ab + 2, m_surObj);
    RyPutLE32(ab + 6, m_surUser);
    RyPutLE32(ab + 14, m_lTime);
    return file.fWrite(ab, kRecordLen);
}

const char* JnObjLock::pszGetUserName() const { return NameUser(m_surUser); }

char* JnObjLock::pszGetTimePosted(char* pszBuf, int iBufLen) const
{
    if (!pszBuf || iBufLen <= 0) {
        RyAssertFailed(kSource, __LINE__);
        return nullptr;
    }
    RyCTime time(m_lTime);
    std::snprintf(pszBuf, static_cast<size_t>(iBufLen), "%s %s", time.GetShortDate(), time.GetTime(0));
    return pszBuf;
}

int JnObjLock::fChkObjLock(JnObj* pObj, int fAsk)
{
    if (!pObj) {
        RyAssertFailed(kSource, __LINE__);
        return 0;
    }
    JnObjLock* pLock = GetObjLock(pObj->surGetSurrogate());
    if (pLock && pLock->surGetUserId() != CurrentUser() && fAsk) return pLock->fOvrObjLockDlg(pObj);
    return 1;
}

int JnObjLock::fOvrObjLockDlg(JnObj* pObj) const
{
    if (!pObj) {
        RyAssertFailed(kSource, __LINE__);
        return 0;
    }
    char szName[256];
    const char* pszName = pObj->pszName(szName, JN_NAME_TYPE | JN_NAME_LIB_MODEL, nullptr, sizeof szName);
    char szUser[64];
    std::snprintf(szUser, sizeof szUser, "%s", pszGetUserName());
    char szTime[64];
    pszGetTimePosted(szTime, sizeof szTime);
    char szText[1024];
    std::snprintf(szText, sizeof szText, pszJnGetResStr(kMsgFlagged), pszName ? szName : "", szUser, szTime);
    char szCaption[64];
    std::snprintf(szCaption, sizeof szCaption, "%s", pszJnGetResStr(kMsgFlagCaption));
    char szContinue[64];
    std::snprintf(szContinue, sizeof szContinue, "%s", pszJnGetResStr(kMsgFlagContinue));
    return pkRepoCallbacks()->AskYesNo(1, szCaption, szText, szContinue, nullptr);
}
