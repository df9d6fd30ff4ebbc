// An object lock ("flag"): a developer's mark on an object of a group model, one
// 118-byte record of the group model's lock file and of the local model file.
#pragma once

#include "platform/ryutil/rytypes.h"

class JnFileDesc;
class JnObj;

class JnObjLock {
public:
    static constexpr int kRecordLen = 118;

    JnObjLock(int iTypeId, LONG surObj, LONG surUser, LONG lTimePosted);
    // Reads one whole record; the caller tests the file's state.
    explicit JnObjLock(JnFileDesc& file);

    // Writes the whole record; the file's result.
    int fWrite(JnFileDesc& file) const;

    // The holder's name, "<Unknown>" when the user is not known.
    const char* pszGetUserName() const;
    // The posting time as "<short date> <time without seconds>" in the buffer.
    char* pszGetTimePosted(char* pszBuf, int iBufLen = 64) const;

    // Whether the object may be changed: 1 unless another user flagged it and, asked
    // (with fAsk), the user does not go on.
    static int fChkObjLock(JnObj* pObj, int fAsk);
    // Asks whether to go on despite this flag on the object.
    int fOvrObjLockDlg(JnObj* pObj) const;

    int iGetTypeId() const { return m_iTypeId; }
    LONG surGetObjSur() const { return m_surObj; }
    LONG surGetUserId() const { return m_surUser; }
    LONG lGetTimePosted() const { return m_lTime; }

private:
    int16_t m_iTypeId;
    LONG m_surObj;
    LONG m_surUser;
    LONG m_lTime;
};
