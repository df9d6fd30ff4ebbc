// The header of a stored action diagram and the stream over a function's diagram property.
#include "actiondiagram/store/jnadstorestream.h"

#include "actiondiagram/store/jnadstorecontext.h"

#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/ryfilesystem.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/adstore.h"
#include "resources/ids/winbase.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

// Keeps the fixed header in its byte layout and runs single read or write passes over a property.
// A read works on a copy of the property's bytes in memory, while a write goes to the property's
// own file with a provisional header that Finish replaces. Section offsets count from the header,
// so a writer marks each section as it reaches it and a reader seeks by the same fields. A write
// pass first notes where the old data lay, and unless Finish succeeds, that place and length are
// put back.
JnADStoreHeader::JnADStoreHeader(int16_t iKind)
{
    SetKind(iKind);
    Set(kVariables, -1);
    Set(kBlocks, -1);
    Set(kText, -1);
}

int16_t JnADStoreHeader::iGetKind() const { return RyGetLE16s(m_ab + kKind); }

void JnADStoreHeader::SetKind(int16_t iKind) { RyPutLE16(m_ab + kKind, iKind); }

// The offset is not checked; a four-byte field must begin at 190 or lower to stay within the 194
// bytes.
int32_t JnADStoreHeader::lGet(int iOffset) const { return RyGetLE32s(m_ab + iOffset); }

void JnADStoreHeader::Set(int iOffset, int32_t lValue) { RyPutLE32(m_ab + iOffset, lValue); }

int16_t JnADStoreHeader::iGet16(int iOffset) const { return RyGetLE16s(m_ab + iOffset); }

std::string JnADStoreHeader::strStamp() const
{
    // One byte more than the field, so that a stamp filling all 132 bytes still gets a terminator.
    char sz[kKind + 1];
    RyGetFieldText(sz, sizeof sz, m_ab, kKind);
    return sz;
}

void JnADStoreHeader::SetStamp(const char* pszStamp)
{
    // Clearing the field first keeps the tail of a longer old stamp from showing behind a shorter
    // one. The new stamp may have at most 132 characters.
    std::memset(m_ab, 0, kKind);
    std::memcpy(m_ab, pszStamp, std::strlen(pszStamp));
}

// Opens nothing yet. The header is held by reference and must outlive the stream.
JnADStoreStream::JnADStoreStream(JnLargeProperty* pProperty, JnADStoreHeader& header)
    : m_pProperty(pProperty), m_pFunction(pProperty ? pProperty->pobjGetObject() : nullptr), m_header(header)
{
}

JnADStoreStream::~JnADStoreStream()
{
    // A write pass that did not finish leaves the property as it was.
    if (m_fOpen && m_fWriting) {
        m_pFile->Close();
        Restore();
    }
}

int JnADStoreStream::fOpenInMemory(LONG lMax)
{
    // The file goes before the memory it reads from, and that before the bytes beneath;
    // fOpenForWrite keeps the same order.
    m_pFile.reset();
    m_pMemory.reset();
    m_data.clear();
    m_lHeaderPos = -1;
    JnFileDesc source;
    if (!m_pProperty || !m_pProperty->fOpen(source, IO_READ)) return 0;
    const LONG lLength = m_pProperty->iGetLength();
    const LONG lAt = source.Where();
    // The property's length must fit in what its file holds: length 500 at position 1000 of a
    // 1400-byte file leaves only 400 and is refused.
    if (lLength <= 0 || lAt < 0 || lLength > source.iGetLength() - lAt) return 0;
    const LONG lTaken = lLength < lMax ? lLength : lMax;
    m_data.resize(static_cast<size_t>(lTaken));
    if (!source.fRead(m_data.data(), lTaken)) return 0;
    // The file system is built over m_data's own buffer, so the vector must not change size while
    // the file is open.
    m_pMemory = std::make_unique<RyMemoryFileSystem>(m_data.data(), m_data.size());
    m_pFile = std::make_unique<JnFileDesc>(*m_pMemory);
    if (!m_pFile->fOpen("diagram", "rb")) return 0;
    m_lHeaderPos = 0;
    return 1;
}

int JnADStoreStream::fReadHeader(int iKind, int fHeaderOnly)
{
    if (!fOpenInMemory(fHeaderOnly ? JnADStoreHeader::kLen : INT32_MAX)) return 0;
    // Set before the header is checked, so that Finish closes the file even after a refusal.
    m_fOpen = 1;
    if (!m_pFile->fRead(m_header.pBytes(), JnADStoreHeader::kLen)) return 0;
    const std::string strStamp = m_header.strStamp();
    if (strStamp == JnADStoreHeader::kOldStamp) {
        if (m_header.iGet16(JnADStoreHeader::kTextFlag) == 0) {
            char szName[JnObj::kNameBufLen] = "";
            if (m_pFunction) m_pFunction->pszName(szName, 0, nullptr);
            char szText[1024];
            std::snprintf(szText, sizeof szText, RyResText(kMsgDiagramNotUpgraded), szName);
            RyGetModalService()->MessageBox(szText, RyResText(kTxtProductName), MB_OK | MB_ICONSTOP, nullptr);
            return 0;
        }
        // Only the header in memory gets the new stamp; the property itself is not touched by a
        // read.
        m_header.SetStamp(JnADStoreHeader::kStamp);
        m_fConverted = 1;
    } else if (strStamp != JnADStoreHeader::kStamp) {
        return 0;
    }
    return iKind == 0 || iKind == m_header.iGetKind();
}

// Walks 46 bytes with the group count, 86 per group with its item count, then per item 20 bytes,
// the name and 62 for each sub-entry. One group with one item, a five-byte name and two
// sub-entries gives 46 + 86 + 20 + 5 + 124 = 281 bytes.
std::vector<char> JnADStoreStream::LegacyVariables(LONG lOffset) const
{
    const size_t nEnd = m_data.size();
    size_t at = static_cast<size_t>(lOffset);
    // Compares with the bytes remaining rather than adding to the position, so a large size cannot
    // wrap round.
    auto fHas = [&](size_t n) { return at <= nEnd && n <= nEnd - at; };
    auto u16 = [&](size_t pos) { return RyGetLE16(reinterpret_cast<const uint8_t*>(m_data.data()) + pos); };
    if (lOffset < JnADStoreHeader::kLen || !fHas(46)) return {};
    const int iGroups = static_cast<int16_t>(u16(at + 4));
    if (iGroups < 0) return {};
    at += 46;
    for (int g = 0; g < iGroups; ++g) {
        if (!fHas(30 + 2 + 26 + 26 + 2)) return {};
        at += 30 + 2 + 26 + 26;
        const int iItems = static_cast<int16_t>(u16(at));
        at += 2;
        if (iItems < 0) return {};
        for (int i = 0; i < iItems; ++i) {
            if (!fHas(18 + 2)) return {};
            const int iSubs = static_cast<int16_t>(u16(at + 8));
            at += 18;
            const size_t nName = u16(at);
            at += 2;
            if (iSubs < 0 || !fHas(nName)) return {};
            at += nName;
            if (!fHas(static_cast<size_t>(iSubs) * 62)) return {};
            at += static_cast<size_t>(iSubs) * 62;
        }
    }
    return std::vector<char>(m_data.begin() + lOffset, m_data.begin() + static_cast<std::ptrdiff_t>(at));
}

int JnADStoreStream::fOpenForWrite()
{
    if (!m_pProperty) return 0;
    // Saved because the old header is copied over the whole buffer below, kind included.
    const int16_t iKind = m_header.iGetKind();
    std::vector<char> legacy;
    if (fOpenInMemory(INT32_MAX)) {
        uint8_t abOld[JnADStoreHeader::kLen];
        if (m_pFile->fRead(abOld, JnADStoreHeader::kLen)) {
            std::memcpy(m_header.pBytes(), abOld, JnADStoreHeader::kLen);
            const LONG lVariables = m_header.lGet(JnADStoreHeader::kVariables);
            // When both offsets are equal, no variable section is carried over.
            if (lVariables > 0 && lVariables != m_header.lGet(JnADStoreHeader::kBlocks))
                legacy = LegacyVariables(lVariables);
        }
    }
    m_pFile.reset();
    m_pMemory.reset();
    m_data.clear();
    // Taken before the property is opened for writing, as Restore needs the old place and length.
    m_lOldAddr = m_pProperty->lGetDiskAddr();
    m_fOldInTmp = m_pProperty->fIsInTmpFile();
    m_lOldLength = m_pProperty->iGetLength();
    m_pFile = std::make_unique<JnFileDesc>();
    if (!m_pProperty->fOpen(*m_pFile, IO_WRITE)) return 0;
    m_fOpen = 1;
    m_fWriting = 1;
    m_lHeaderPos = m_pFile->Where();
    if (m_lHeaderPos < 0) return 0;
    m_header.SetKind(iKind);
    m_header.SetStamp(JnADStoreHeader::kStamp);
    // The sections of the old data are written again or not at all.
    m_header.Set(JnADStoreHeader::kVariables, legacy.empty() ? -1 : JnADStoreHeader::kLen);
    m_header.Set(JnADStoreHeader::kBlocks, -1);
    // Overrides are marked absent by 0 and the other sections by -1; the seek methods test for the
    // same values.
    m_header.Set(JnADStoreHeader::kOverrides, 0);
    if (!m_pFile->fWrite(m_header.pBytes(), JnADStoreHeader::kLen)) return 0;
    return legacy.empty() || m_pFile->fWrite(legacy.data(), static_cast<int>(legacy.size()));
}

void JnADStoreStream::Mark(int iOffset)
{
    const LONG lAt = m_pFile ? m_pFile->Where() : -1;
    // With the header at 1000 and the file at 1475 the field becomes 475. Without a valid position
    // it becomes -1.
    m_header.Set(iOffset, lAt >= 0 && m_lHeaderPos >= 0 ? lAt - m_lHeaderPos : -1);
}

int JnADStoreStream::fSeekTo(int iOffset)
{
    if (!m_pFile || m_lHeaderPos < 0) return 0;
    const LONG lOffset = m_header.lGet(iOffset);
    // A section that would begin inside the header or past the data is corrupted.
    if (lOffset < JnADStoreHeader::kLen || lOffset > static_cast<LONG>(m_data.size())) {
        JnADStoreContext::ReportCorrupted();
        return 0;
    }
    return m_pFile->fSeek(m_lHeaderPos + lOffset);
}

int JnADStoreStream::fSeekToBlocks()
{
    // An absent section is answered with 0 quietly; any other offset out of range is reported by
    // fSeekTo.
    return m_header.lGet(JnADStoreHeader::kBlocks) != -1 && fSeekTo(JnADStoreHeader::kBlocks);
}

int JnADStoreStream::fSeekToOverrides()
{
    return m_header.lGet(JnADStoreHeader::kOverrides) > 0 && fSeekTo(JnADStoreHeader::kOverrides);
}

int JnADStoreStream::fSeekToVariables()
{
    return m_header.lGet(JnADStoreHeader::kVariables) != -1 && fSeekTo(JnADStoreHeader::kVariables);
}

int JnADStoreStream::fSeekToText()
{
    return m_header.iGet16(JnADStoreHeader::kTextFlag) != 0 && m_header.lGet(JnADStoreHeader::kText) != -1 &&
           fSeekTo(JnADStoreHeader::kText);
}

// Gives the property back its old address, temporary-file flag and length; the new bytes are
// simply no longer referred to.
void JnADStoreStream::Restore()
{
    TmpLP old{m_pProperty, m_lOldAddr, m_fOldInTmp};
    m_pProperty->ReSetTmpAddr(&old);
    m_pProperty->iGetLength() = m_lOldLength;
}

int JnADStoreStream::Finish()
{
    if (!m_fOpen) return 0;
    // Cleared first, so a second call answers 0 and the destructor leaves the pass alone.
    m_fOpen = 0;
    if (!m_fWriting) {
        m_pFile->Close();
        return 1;
    }
    // The current position is taken as the end of the data, so a writer must stand there when it
    // calls.
    const LONG lEnd = m_pFile->Where();
    int fOk = !m_fAbandoned && lEnd >= m_lHeaderPos && m_lHeaderPos >= 0 && !m_pFile->fError();
    if (fOk) {
        m_pProperty->iGetLength() = lEnd - m_lHeaderPos;
        // This second write brings in the marked offsets, and the flush lets a refused buffered
        // write show before the pass is accepted.
        fOk = m_pFile->fSeek(m_lHeaderPos) && m_pFile->fWrite(m_header.pBytes(), JnADStoreHeader::kLen) &&
              m_pFile->fFlush();
    }
    // Close stands first so that it runs even after a failure; its own failure also undoes the
    // pass.
    fOk = m_pFile->Close() && fOk;
    if (!fOk) Restore();
    return fOk;
}
