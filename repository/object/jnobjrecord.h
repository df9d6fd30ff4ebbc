// The 74-byte record shared by objects and triples, and its flag words. The record is
// the unit of every model file; it is read and written field by field, little-endian.
// Layout: docs/model-file.md.
#pragma once

#include "platform/ryutil/rytypes.h"

#include <cstdint>

class JnFileDesc;
class JnAliasTbl;

enum RecordType : int16_t {
    RT_OBJECT = 10,
    RT_TRIPLE = 11,
};

class JnObjRecord {
public:
    static constexpr int kRecordLen = 74;
    static constexpr int kNameLen = 32; // characters, without the terminator

    JnObjRecord() : JnObjRecord(RT_OBJECT) {}
    explicit JnObjRecord(RecordType eType);
    // Reads the next 74 bytes of the file; the caller tests the file's error state.
    explicit JnObjRecord(JnFileDesc& file);
    JnObjRecord(const JnObjRecord&) = default;
    JnObjRecord& operator=(const JnObjRecord&) = default;

    // Writes the 74 bytes and counts the record in the application; 0 when the write fails.
    int fWriteObjectRecord(JnFileDesc& file) const;
    // The stored form and back. The chain-loaded bit is kept in memory only: it is written
    // clear and not taken from a record read.
    void ToBytes(uint8_t* pb) const;
    void FromBytes(const uint8_t* pb);

    RecordType eGetRecordType() const { return static_cast<RecordType>(m_iRecordType); }
    // Makes the record one of the kind; an object's name is then read within its field.
    void SetRecordType(RecordType eType);
    int fIsTriple() const { return m_iRecordType == RT_TRIPLE; }

    LONG& surGetSurrogate() { return m_sur; }
    LONG surGetSurrogate() const { return m_sur; }
    void surSetSurrogate(LONG sur) { m_sur = sur; }
    LONG& rsurGetCreateNumber() { return m_surCreate; }
    LONG& rsurGetChangeNumber() { return m_surChange; }
    int iGetTypeId() const { return m_iTypeId; }
    void SetTypeId(int iTypeId) { m_iTypeId = static_cast<int16_t>(iTypeId); }
    LONG& rsurGetUserSur() { return m_surUser; }
    int16_t& riGetPropertyCount() { return m_iPropCount; }
    uint8_t& rkGetExtractFlags() { return m_bExtract; }
    WORD GetStateFlags() const { return m_wState; }
    WORD GetLocalFlags() const { return m_wLocal; }

    // Bytes 27 to 30: the property disk address of an object, the source of a triple.
    LONG& lGetPropertyDiskAddress() { return m_l27; }
    LONG surGetSourceSur() const { return m_l27; }
    void surSetSourceSur(LONG sur) { m_l27 = sur; }
    // Bytes 31 to 34: the scope of an object, the target of a triple.
    LONG surGetScopeSur() const { return m_l31; }
    LONG surGetTargetSur() const { return m_l31; }
    void surSetScopeSur(LONG sur) { m_l31 = sur; }
    void surSetTargetSur(LONG sur) { m_l31 = sur; }

    // Object record, bytes 35 to 73.
    int iGetScopeTypeId() const { return GetTail16(0); }
    void SetScopeTypeId(int iTypeId) { SetTail16(0, iTypeId); }
    char* pszGetName() { return reinterpret_cast<char*>(m_abTail + 2); }
    const char* pszGetName() const { return reinterpret_cast<const char*>(m_abTail + 2); }
    // Copies at most 32 characters and terminates the name.
    void SetName(const char* pszName);
    LONG surGetReplacedBy() const { return GetTail32(35); }
    void SetReplacedBy(LONG sur) { SetTail32(35, sur); }

    // Triple record, bytes 35 to 73. An object record holds its name in these bytes: its
    // setters refuse one, as an internal failure that writes nothing.
    int iGetVerbAliasId() const { return GetTail16(4); }
    void SetVerbAliasId(int iId) { SetTripleTail16(4, iId); }
    int iGetVerbId() const { return GetTail16(6); }
    void SetVerbId(int iId) { SetTripleTail16(6, iId); }
    LONG surGetLevelSur() const { return GetTail32(8); }
    void SetLevelSur(LONG sur) { SetTripleTail32(8, sur); }
    LONG surGetLanguageSur() const { return GetTail32(12); }
    void SetLanguageSur(LONG sur) { SetTripleTail32(12, sur); }
    LONG surGetVarientSur() const { return GetTail32(16); }
    void SetVarientSur(LONG sur) { SetTripleTail32(16, sur); }
    LONG GetModDate() const { return GetTail32(20); }
    void SetModDate(LONG lDate) { SetTripleTail32(20, lDate); }
    int iGetTrgSrcType() const { return GetTail16(24); }
    void SetTrgSrcType(int iTypeId) { SetTripleTail16(24, iTypeId); }
    LONG surGetTrgSrcType() const { return GetTail32(26); }
    void SetTrgSrcSur(LONG sur) { SetTripleTail32(26, sur); }
    LONG lGetSeqNo() const { return GetTail32(30); }
    void SetSeqNo(LONG lSeq) { SetTripleTail32(30, lSeq); }

    // State flags.
    int fIsStored() const { return TestState(0); }
    void SetStored(int f) { PutState(0, f); }
    int fIsStartOfProperties() const { return TestState(1); }
    void SetStartProps(int f) { PutState(1, f); }
    void GetPermission(int& fOwner, int& fGroup, int& fAll) const;
    void SetPermission(int fOwner, int fGroup, int fAll);
    int fIsReferenced() const { return TestState(5); }
    void SetReference() { PutState(5, 1); }
    void ClearReference() { PutState(5, 0); }
    int fIsChainLoaded() const { return TestState(6); }
    void SetLoaded() { PutState(6, 1); }
    void ClearLoaded() { PutState(6, 0); }
    int fIsSelectedforRemoteGen() const { return TestState(7); }
    void SetSelectedforRemoteGen(int f) { PutState(7, f); }

    // Local flags.
    int fIsNewObject() const { return TestLocal(0); }
    void SetNewObject(int f) { PutLocal(0, f); }
    int fIsDataModified() const { return TestLocal(1); }
    void SetDataModified(int f) { PutLocal(1, f); }
    int fIsPropsModified() const { return TestLocal(2); }
    void ModifyProps() { PutLocal(2, 1); }
    int fIsChangedSinceExtracted() const { return TestLocal(3); }
    void SetChangedSince(int f) { PutLocal(3, f); }
    int fIsNameModified() const { return TestLocal(4); }
    void ModifyName() { PutLocal(4, 1); }
    int fIsPermissionsModified() const { return TestLocal(5); }
    // Only for records of the local model's own alias (or with no local model open).
    void ModifyPerms();
    int fIsDeletedSince() const { return TestLocal(6); }
    void SetDeletedSince(int f) { PutLocal(6, f); }
    int IsSysModified() const { return TestLocal(7); }
    void SetSysModifiedFlag(int f) { PutLocal(7, f); }
    int fIsUnreferencedShadowObject() const { return TestLocal(13); }
    void SetUnreferencedShadowObject(int f) { PutLocal(13, f); }
    void ClearLocalFlags() { m_wLocal = 0; }
    void SetLocalFlags(WORD w) { m_wLocal = w; }

    // Extract flags.
    int fIsObjectExtracted() const { return (m_bExtract >> 0) & 1; }
    void fSetObjExtracted(int f) { PutExtract(0, f); }
    int fIsLargePropExtracted() const { return (m_bExtract >> 1) & 1; }
    void fSetLargePropExtracted(int f) { PutExtract(1, f); }
    int fIsLargePropRequired() const { return (m_bExtract >> 2) & 1; }
    void SetLPRequired(int f) { PutExtract(2, f); }
    int fIsNarrativeRequired() const { return (m_bExtract >> 3) & 1; }
    void SetNarRequired(int f) { PutExtract(3, f); }

    // Combined tests.
    int fIsModified() const { return (m_wLocal & kModifiedMask) != 0; }
    int fIsNewButDeleted() const { return fIsNewObject() && !fIsStored(); }
    int fIsDeletedButModified() const { return !fIsModified() && !fIsStored(); }
    // An attribute, or a scoped qualifier, whose name is a nonzero decimal number: the
    // surrogate of the qualifier object that names it.
    int fHasQualifierAsName() const;

    // Shifts a temporary (negative) surrogate by the delta; a real one stays.
    void DeltaSurrogate(LONG lDelta);
    // Repairs change and user numbers that name another model; 1 when one was changed.
    int fFixChangeID();
    // Translates a record read from another model to this model's aliases, in place.
    int fReMaskSurs(JnAliasTbl* pTable);
    int fReMaskObj(JnAliasTbl* pTable);
    int fReMaskTrpl(JnAliasTbl* pTable);

protected:
    static constexpr WORD kModifiedMask = 0x00A2;
    static constexpr WORD kInMemoryStateMask = 0x0040;
    static constexpr int kTailLen = 39; // bytes 35 to 73

    int TestState(int iBit) const { return (m_wState >> iBit) & 1; }
    void PutState(int iBit, int f) { m_wState = PutBit(m_wState, iBit, f); }
    int TestLocal(int iBit) const { return (m_wLocal >> iBit) & 1; }
    void PutLocal(int iBit, int f) { m_wLocal = PutBit(m_wLocal, iBit, f); }
    void PutExtract(int iBit, int f)
    {
        m_bExtract = static_cast<uint8_t>((m_bExtract & ~(1u << iBit)) | ((f & 1u) << iBit));
    }
    static WORD PutBit(WORD w, int iBit, int f) { return static_cast<WORD>((w & ~(1u << iBit)) | ((f & 1u) << iBit)); }

    int GetTail16(int iOff) const;
    void SetTail16(int iOff, int iValue);
    LONG GetTail32(int iOff) const;
    void SetTail32(int iOff, LONG lValue);
    void SetTripleTail16(int iOff, int iValue);
    void SetTripleTail32(int iOff, LONG lValue);
    // Maps the 32-bit tail field at the offset through the table.
    int fReMaskTail(int iOff, JnAliasTbl* pTable);

    // In memory the fields lie by size, so that the record takes its 74 bytes and no more.
    LONG m_sur = 0;
    LONG m_surCreate = 0;
    LONG m_surChange = 0;
    LONG m_surUser = 0;
    LONG m_l27 = -1;
    LONG m_l31 = 0;
    int16_t m_iRecordType;
    int16_t m_iTypeId = 0;
    int16_t m_iPropCount = 0;
    WORD m_wState = 0;
    WORD m_wLocal = 0;
    uint8_t m_bExtract = 0;
    // Bytes 35 to 73 are kept as stored: their layout depends on the record type, and a
    // record read and written again stays byte-identical.
    uint8_t m_abTail[kTailLen] = {};
};
