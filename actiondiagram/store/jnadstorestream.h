// The stored action diagram's header and the stream through which every pass over a
// function's diagram property goes. The layout is described in docs/stored-diagram.md.
#pragma once

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rytypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class JnObj;
class JnLargeProperty;
class RyMemoryFileSystem;

enum ADStoredKind : int16_t {
    AD_KIND_FULL = 1,
    AD_KIND_UPGRADE = 2,
    AD_KIND_INHERITING = 3,
};

// The 194 bytes at the start of the property's data.
class JnADStoreHeader {
public:
    static constexpr int kLen = 194;
    static constexpr int kKind = 132;
    static constexpr int kVariables = 138;
    static constexpr int kLegacy = 142;
    static constexpr int kLegacyOverrides = 146;
    static constexpr int kBlocks = 150;
    static constexpr int kNextSurrogate = 154;
    static constexpr int kTextFlag = 158;
    static constexpr int kText = 162;
    static constexpr int kOverrides = 166;
    static constexpr const char* kStamp = "Release v.200 10.04.94";
    static constexpr const char* kOldStamp = "v7.6 15:12:33 09.06.94";

    // A new header: an empty stamp, the kind, offsets 138, 150 and 162 at -1, all else 0.
    explicit JnADStoreHeader(int16_t iKind);

    uint8_t* pBytes() { return m_ab; }
    const uint8_t* pBytes() const { return m_ab; }
    int16_t iGetKind() const;
    void SetKind(int16_t iKind);
    int32_t lGet(int iOffset) const;
    void Set(int iOffset, int32_t lValue);
    int16_t iGet16(int iOffset) const;
    // The stamp up to its terminator (the whole field when it has none).
    std::string strStamp() const;
    void SetStamp(const char* pszStamp);

private:
    uint8_t m_ab[kLen] = {};
};

// One read or write pass over a function's diagram property. A read takes the property's
// bytes into memory, so that no offset or count read from them reaches past the property.
class JnADStoreStream {
public:
    // The header must already hold a new header of the kind wanted.
    JnADStoreStream(JnLargeProperty* pProperty, JnADStoreHeader& header);
    JnADStoreStream(const JnADStoreStream&) = delete;
    JnADStoreStream& operator=(const JnADStoreStream&) = delete;
    ~JnADStoreStream();

    // Reads and checks the header; kind 0 accepts any kind. On failure the buffer holds what
    // was read. The old layout's stamp with its text flag is converted, without it reported.
    // With fHeaderOnly only the header is taken in, for a look at the kind.
    int fReadHeader(int iKind, int fHeaderOnly = 0);
    // Opens the property for writing a new diagram after the header, keeping the old
    // header's other fields and its legacy variable section.
    int fOpenForWrite();
    // The current position (from the header) at offset 150, 166 or 138.
    void MarkBlocks() { Mark(JnADStoreHeader::kBlocks); }
    void MarkOverrides() { Mark(JnADStoreHeader::kOverrides); }
    void MarkVariables() { Mark(JnADStoreHeader::kVariables); }
    // Seeks to a section; 0 when it is absent or lies outside the property.
    int fSeekToBlocks();
    int fSeekToOverrides();
    int fSeekToVariables();
    int fSeekToText();
    // Writes the header again, sets the property's length and closes; 0 when a byte of the
    // pass could not be written, and the property is then as it was before the pass.
    int Finish();
    // A write pass that must not be taken: Finish leaves the property as it was and answers 0.
    void Abandon() { m_fAbandoned = 1; }
    // Why the file failed: the system's error number of its first failed operation, 0 when
    // none failed (a refused edit, an abandoned pass).
    int iGetErrno() const { return m_pFile ? m_pFile->iGetErrno() : 0; }

    JnFileDesc& File() { return *m_pFile; }
    JnADStoreHeader& Header() { return m_header; }
    JnObj* pobjGetFunction() const { return m_pFunction; }
    JnLargeProperty* pkGetProperty() const { return m_pProperty; }
    int fIsConverted() const { return m_fConverted; }
    int fIsOpen() const { return m_fOpen; }

private:
    void Mark(int iOffset);
    int fSeekTo(int iOffset);
    // The legacy variable section's bytes, walked record by record from its offset; empty
    // when it does not walk within the property.
    std::vector<char> LegacyVariables(LONG lOffset) const;
    // Takes the property's data (at most lMax bytes of it) into memory and opens it there.
    int fOpenInMemory(LONG lMax);
    void Restore();

    JnLargeProperty* m_pProperty;
    JnObj* m_pFunction;
    JnADStoreHeader& m_header;
    std::unique_ptr<RyMemoryFileSystem> m_pMemory;
    std::unique_ptr<JnFileDesc> m_pFile;
    std::vector<char> m_data;
    LONG m_lHeaderPos = -1;
    int m_fOpen = 0;
    int m_fAbandoned = 0;
    int m_fConverted = 0;
    int m_fWriting = 0;
    // Where the property's data lay before a write pass.
    LONG m_lOldAddr = 0;
    int m_fOldInTmp = 0;
    LONG m_lOldLength = 0;
};
