// Object lock records.
#include "repository/utils/jnobjlock.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rybytes.h"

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
