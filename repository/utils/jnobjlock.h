// An object lock ("flag"): a developer's mark on an object of a group model, one
// 118-byte record of the group model's lock file and of the local model file (layout:
// docs/model-file.md).
#pragma once

#include "platform/ryutil/rytypes.h"

class JnFileDesc;
class JnObj;

class JnObjLock {
public:
    static constexpr int kRecordLen = 118;
    // Room for the posting time as pszGetTimePosted writes it.
    static constexpr int kTimeTextLen = 64;

    JnObjLock(int iTypeId, LONG surObj, LONG surUser, LONG lTimePosted);
    // Reads one whole record; the caller tests the file's state.
    explicit JnObjLock(JnFileDesc& file);
    // A new flag on the object by the current user, posted now.
    explicit JnObjLock(JnObj* pObj);

    // Writes the whole record; the file's result.
    int fWrite(JnFileDesc& file) const;

    int iGetTypeId() const { return m_iTypeId; }
    LONG surGetObjSur() const { return m_surObj; }
    LONG surGetUserId() const { return m_surUser; }
    LONG lGetTimePosted() const { return m_lTime; }

    // The flagged object in the metamodel's tables; null when it no longer exists.
    JnObj* pkGetObj() const;
    // The holder's name, "<Unknown>" when the user has no record.
    const char* pszGetUserName() const;
    // The posting time as its short date and its time without seconds, in the buffer
    // (at least kTimeTextLen bytes); the buffer, or null for none.
    char* pszGetTimePosted(char* pszBuf) const;

    // 1 when the object may be changed: it carries no flag of another user, or the user
    // chose to go on; asked only with fAsk.
    static int fChkObjLock(JnObj* pObj, int fAsk);
    // Asks whether to go on although another user flagged the object.
    int fOvrObjLockDlg(JnObj* pObj) const;
    // Logs a flagged object that another user's flag did not keep from being modified; 1 then.
    int fWarnObjMod() const;

private:
    int16_t m_iTypeId;
    LONG m_surObj;
    LONG m_surUser;
    LONG m_lTime;
};
