// The object and triple record: construction, the stored form and the remapping of
// surrogates between models.
#include "repository/object/jnobjrecord.h"
#include "repository/lclmdl/jnaliastbl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknownids.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnsurrogate.h"
#include "repository/utils/jnappstate.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rybytes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {
// Moves the record between its fields and fixed little-endian offsets in 74 bytes, and translates
// its surrogates to another model's aliases. ToBytes and FromBytes mirror each other, so an offset
// changed in one must change in the other. Bytes 35 to 73 stay raw in the tail and are reached by
// offset, and the record type decides what an offset means. Remapping enters at fReMaskSurs, which
// maps the four common numbers and then branches by type. It stops at the first failure, so a
// result of 0 can leave a record partly translated.
const char kSource[] = "Src\\Object\\Object";
constexpr int kNameOff = 2; // of the name within bytes 35 to 73
// An offset in the tail, not in the record: 35 + 35 = 70, so the field fills the last four bytes,
// 70 to 73.
constexpr int kReplacedByOff = 35;
} // namespace

JnObjRecord::JnObjRecord(RecordType eType) : m_iRecordType(eType) {}

JnObjRecord::JnObjRecord(JnFileDesc& file) : m_iRecordType(RT_OBJECT)
{
    // Zeroed so that FromBytes has defined bytes to work on even when the read delivers fewer than
    // 74.
    uint8_t ab[kRecordLen] = {};
    file.fRead(ab, kRecordLen);
    FromBytes(ab);
}

void JnObjRecord::ToBytes(uint8_t* pb) const
{
    RyPutLE16(pb + 0, m_iRecordType);
    RyPutLE32(pb + 2, m_sur);
    RyPutLE32(pb + 6, m_surCreate);
    RyPutLE32(pb + 10, m_surChange);
    RyPutLE16(pb + 14, m_iTypeId);
    RyPutLE32(pb + 16, m_surUser);
    RyPutLE16(pb + 20, m_iPropCount);
    // The mask clears bit 6: a state of 0x0041 is stored as 0x0001.
    RyPutLE16(pb + 22, static_cast<WORD>(m_wState & ~kInMemoryStateMask));
    RyPutLE16(pb + 24, m_wLocal);
    pb[26] = m_bExtract;
    RyPutLE32(pb + 27, m_l27);
    RyPutLE32(pb + 31, m_l31);
    std::memcpy(pb + 35, m_abTail, kTailLen);
}

void JnObjRecord::FromBytes(const uint8_t* pb)
{
    m_iRecordType = RyGetLE16s(pb + 0);
    m_sur = RyGetLE32s(pb + 2);
    m_surCreate = RyGetLE32s(pb + 6);
    m_surChange = RyGetLE32s(pb + 10);
    m_iTypeId = RyGetLE16s(pb + 14);
    m_surUser = RyGetLE32s(pb + 16);
    m_iPropCount = RyGetLE16s(pb + 20);
    m_wState = static_cast<WORD>(RyGetLE16(pb + 22) & ~kInMemoryStateMask);
    m_wLocal = RyGetLE16(pb + 24);
    m_bExtract = pb[26];
    m_l27 = RyGetLE32s(pb + 27);
    m_l31 = RyGetLE32s(pb + 31);
    // The whole tail is copied before the name step, which rewrites only tail bytes 2 to 34. The
    // scope type at 0 and the replaced-by number at 35 stay as read.
    std::memcpy(m_abTail, pb + 35, kTailLen);
    // An object's name is read within its 33 bytes: a field without a terminator keeps its
    // first 32 characters. A triple's bytes there are fields of its own and stay as read.
    if (m_iRecordType != RT_TRIPLE) RyGetFieldText(pszGetName(), kNameLen + 1, pb + 37, kNameLen + 1);
}

void JnObjRecord::SetRecordType(RecordType eType)
{
    m_iRecordType = eType;
    if (eType != RT_TRIPLE) RyGetFieldText(pszGetName(), kNameLen + 1, pszGetName(), kNameLen + 1);
}

int JnObjRecord::fWriteObjectRecord(JnFileDesc& file) const
{
    uint8_t ab[kRecordLen];
    ToBytes(ab);
    if (!file.fWrite(ab, kRecordLen)) return 0;
    // Counted only after a successful write, and only when an application object exists.
    if (pk_APP) ++pk_APP->lRecordsWritten;
    return 1;
}

int JnObjRecord::GetTail16(int iOff) const { return RyGetLE16s(m_abTail + iOff); }

void JnObjRecord::SetTail16(int iOff, int iValue) { RyPutLE16(m_abTail + iOff, static_cast<int16_t>(iValue)); }

LONG JnObjRecord::GetTail32(int iOff) const { return RyGetLE32s(m_abTail + iOff); }

void JnObjRecord::SetTail32(int iOff, LONG lValue) { RyPutLE32(m_abTail + iOff, lValue); }

// The check protects an object's name, which lies at tail bytes 2 to 34: a write at offset 4 would
// replace its third and fourth characters.
void JnObjRecord::SetTripleTail16(int iOff, int iValue)
{
    RY_ASSERT(fIsTriple(), return);
    SetTail16(iOff, iValue);
}

void JnObjRecord::SetTripleTail32(int iOff, LONG lValue)
{
    RY_ASSERT(fIsTriple(), return);
    SetTail32(iOff, lValue);
}

// Clears all 33 bytes first, so no rest of a longer old name reaches the file and the last byte
// stays the terminator. Null gives an empty name. The text must not point into this record's own
// name, which is wiped before the copy.
void JnObjRecord::SetName(const char* pszName)
{
    char* psz = pszGetName();
    std::memset(psz, 0, kNameLen + 1);
    if (pszName) std::strncpy(psz, pszName, kNameLen);
}

void JnObjRecord::GetPermission(int& fOwner, int& fGroup, int& fAll) const
{
    fOwner = TestState(2);
    fGroup = TestState(3);
    fAll = TestState(4);
}

// PutBit looks at the lowest bit of each argument only: 1 sets the permission, but 2 clears it.
void JnObjRecord::SetPermission(int fOwner, int fGroup, int fAll)
{
    PutState(2, fOwner);
    PutState(3, fGroup);
    PutState(4, fAll);
}

void JnObjRecord::ModifyPerms()
{
    JnLocalMdl* pMdl = Mdl();
    // Bit 5 is part of kModifiedMask, so setting it also makes fIsModified true.
    if (!pMdl || GetHighByte(m_sur) == pMdl->iGetGrpMdlId()) PutLocal(5, 1);
}

namespace {
// The number a name stands for when the whole name is a decimal number; 0 otherwise.
LONG QualifierNumber(const char* pszName)
{
    // One sign may lead, and then only digits may follow: "-15" gives -15, while "-", "" and "12a"
    // give 0.
    const char* p = pszName;
    if (*p == '-' || *p == '+') ++p;
    if (!*p) return 0;
    for (const char* q = p; *q; ++q)
        if (*q < '0' || *q > '9') return 0;
    return static_cast<LONG>(std::strtol(pszName, nullptr, 10));
}
} // namespace

int JnObjRecord::fHasQualifierAsName() const
{
    // Triples are ruled out first because their tail holds no name and their m_l31 is a target,
    // not a scope.
    if (fIsTriple()) return 0;
    bool fType = m_iTypeId == kTypeIdAttribute || (m_iTypeId == kTypeIdQualifier && m_l31 != 0);
    return fType && QualifierNumber(pszGetName()) != 0;
}

void JnObjRecord::DeltaSurrogate(LONG lDelta)
{
    // Only the record's own number moves: -5 with a delta of -10 becomes -15. Numbers that refer
    // to other records are not touched here.
    if (m_sur < 0) m_sur += lDelta;
}

int JnObjRecord::fFixChangeID()
{
    int iOwn = GetHighByte(m_sur);
    LONG surBare = SetHighByte(0, static_cast<unsigned char>(iOwn));
    int fChanged = 0;
    // A change number of 0 means none and is kept. The user number below has no such exception.
    if (m_surChange != 0 && GetHighByte(m_surChange) != iOwn) {
        m_surChange = surBare;
        fChanged = 1;
    }
    if (GetHighByte(m_surUser) != iOwn) {
        m_surUser = surBare;
        fChanged = 1;
    }
    return fChanged;
}

int JnObjRecord::fReMaskTail(int iOff, JnAliasTbl* pTable)
{
    // Works on a copy, so a failed mapping leaves the tail bytes as they were.
    LONG sur = GetTail32(iOff);
    if (!fReMaskSur(&sur, pTable)) return 0;
    SetTail32(iOff, sur);
    return 1;
}

int JnObjRecord::fReMaskSurs(JnAliasTbl* pTable)
{
    RY_ASSERT_AT(pTable, 78, return 0);
    if (!fReMaskSur(&m_sur, pTable) || !fReMaskSur(&m_surCreate, pTable) || !fReMaskSur(&m_surChange, pTable) ||
        !fReMaskSur(&m_surUser, pTable))
        return 0;
    return fIsTriple() ? fReMaskTrpl(pTable) : fReMaskObj(pTable);
}

int JnObjRecord::fReMaskObj(JnAliasTbl* pTable)
{
    RY_ASSERT_AT(pTable, 124, return 0);
    if (!fReMaskTail(kReplacedByOff, pTable) || !fReMaskSur(&m_l31, pTable)) return 0;
    // Such a name is itself a surrogate in decimal digits, so it has to be translated with the
    // numbers or it would go on naming an object by the other model's alias.
    if (fHasQualifierAsName()) {
        LONG sur = QualifierNumber(pszGetName());
        if (!fReMaskSur(&sur, pTable)) return 0;
        char szName[kNameLen + 1];
        std::snprintf(szName, sizeof szName, "%d", static_cast<int>(sur));
        SetName(szName);
    }
    return 1;
}

int JnObjRecord::fReMaskTrpl(JnAliasTbl* pTable)
{
    RY_ASSERT_AT(pTable, 100, return 0);
    if (!fReMaskSur(&m_l27, pTable) || !fReMaskSur(&m_l31, pTable)) return 0;
    // These are the surrogates in a triple's tail, among them level at 8, language at 12 and
    // varient at 16. The offsets left out, such as 4 and 6 for verb ids, 20 for the date and 30
    // for the sequence number, hold plain values that must not be mapped.
    for (int iOff : {0, 8, 12, 16, 26})
        if (!fReMaskTail(iOff, pTable)) return 0;
    return 1;
}
