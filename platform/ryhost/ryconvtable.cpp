// Loading ".gxt" conversion tables and converting text with them (docs/code-pages.md).
#include "platform/ryhost/ryconvtable.h"

#include "platform/ryhost/rycodepage.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/ryprogdir.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

// Turns a table file into checked records in memory and runs text through them. Loading finds the
// file name for a pair of pages, reads the whole file, checks its header against the pair and
// brings the records' numbers to one byte order, so that converting need not care about the
// file's. Converting takes one of three ways: a plain copy without a table, a lookup when the
// first record has type 0, else a state machine that goes from record to record. A caller's table
// is emptied first and filled only after the whole file has parsed.
constexpr size_t kFixedHeader = 47; // the length field and the 43 header bytes it counts at least
constexpr uint32_t kMinHeaderLength = 43;
// Read as little-endian from offset 6 of the file: the bytes 02 01 mean that nothing needs
// swapping, and other bytes there make the file count as big-endian.
constexpr uint16_t kByteOrderMark = 0x0102;
// No table file comes near this; a larger file is not a table.
constexpr long kMaxTableFile = 64L * 1024 * 1024;

// The header length and the record sizes are big-endian in every file, so they are read with this
// whatever the byte order mark says.
uint32_t GetBE32(const uint8_t* p)
{
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}
uint16_t GetBE16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// Swaps the 16-bit number at an offset of a record, when the record holds it.
void Swap16(std::vector<uint8_t>& rec, size_t off)
{
    // A record too short for the field is left as it is; the length checks in fStep deal with it
    // when the record is used.
    if (off + 2 <= rec.size()) std::swap(rec[off], rec[off + 1]);
}

// Brings a record of a file in the other byte order to little-endian: the numbers of its
// type's fields; the next states of type 2 and 4 entries are big-endian in every file.
void SwapRecord(std::vector<uint8_t>& rec)
{
    if (rec.empty()) return;
    switch (rec[0]) {
    case 1: Swap16(rec, 4); break;
    case 2:
    case 4:
        Swap16(rec, 4);
        Swap16(rec, 6);
        Swap16(rec, 8);
        break;
    case 3: {
        Swap16(rec, 4);
        Swap16(rec, 6);
        Swap16(rec, 8);
        // The limits are read below, after their swap, so both must lie inside the record.
        if (rec.size() < 8) break;
        const int32_t lLow = RyGetLE16s(rec.data() + 4), lHigh = RyGetLE16s(rec.data() + 6);
        // The counter is 32 bits wide so that an upper limit of 32767 still lets the loop end.
        // Entries start at 14 and take 6 bytes, of which only the leading next state is a number
        // to swap: with a lower limit of 64, the entry of 66 lies at 14 + 2 * 6 = 26.
        for (int32_t v = lLow; v <= lHigh; ++v) {
            const size_t off = 14 + static_cast<size_t>(v - lLow) * 6;
            if (off + 2 > rec.size()) break;
            Swap16(rec, off);
        }
        break;
    }
    // Type 5 has a second next state at 14, taken for values that are in its set.
    case 5:
        Swap16(rec, 4);
        Swap16(rec, 6);
        Swap16(rec, 8);
        Swap16(rec, 14);
        break;
    default: break;
    }
}

int iParseTable(std::unique_ptr<RyConvTable>& table, const std::vector<uint8_t>& file, uint16_t usFrom, uint16_t usTo)
{
    if (file.size() < kFixedHeader) return kRyConvBadFile;
    const uint8_t* p = file.data();
    const uint32_t ulHeader = GetBE32(p);
    // The length does not count its own 4 bytes. The subtraction cannot wrap, since the file has
    // at least 47 bytes here.
    if (ulHeader < kMinHeaderLength || ulHeader > file.size() - 4) return kRyConvBadFile;
    const bool fSwap = RyGetLE16(p + 6) != kByteOrderMark;
    auto get16 = [&](size_t off) { return fSwap ? GetBE16(p + off) : RyGetLE16(p + off); };
    // A file under the right name but made for another pair is refused, so text is not converted
    // with the wrong table.
    if (get16(8) != usFrom || get16(10) != usTo) return kRyConvBadFile;
    const int16_t sRecords = static_cast<int16_t>(get16(12));
    if (sRecords < 0) return kRyConvBadFile;

    auto loaded = std::make_unique<RyConvTable>();
    loaded->header.assign(p + 4, p + kFixedHeader);
    loaded->records.reserve(static_cast<size_t>(sRecords));
    // A header may be longer than the 43 bytes kept; the rest is skipped.
    size_t pos = 4 + static_cast<size_t>(ulHeader);
    for (int16_t i = 0; i < sRecords; ++i) {
        // The position never passes the end of the file, so this unsigned subtraction and the one
        // below cannot wrap.
        if (file.size() - pos < 4) return kRyConvBadFile;
        const uint32_t ulSize = GetBE32(p + pos);
        pos += 4;
        if (ulSize > file.size() - pos) return kRyConvBadFile; // a size beyond the file
        loaded->records.emplace_back(p + pos, p + pos + ulSize);
        if (fSwap) SwapRecord(loaded->records.back());
        pos += ulSize;
    }
    table = std::move(loaded);
    return kRyConvLoaded;
}

} // namespace

int iReadConversionTable(std::unique_ptr<RyConvTable>& table, const std::string& strPath, uint16_t usFromCodePage,
                         uint16_t usToCodePage)
{
    table.reset();
    FILE* f = std::fopen(strPath.c_str(), "rb");
    if (!f) return kRyConvBadFile;
    int iResult = kRyConvBadFile;
    // Running out of memory is caught here so that the file is closed on that way out too.
    try {
        long lSize = -1;
        if (std::fseek(f, 0, SEEK_END) == 0) lSize = std::ftell(f);
        // The size is checked before the buffer is allocated; a failed ftell leaves -1 and is
        // refused as well.
        if (lSize >= 0 && lSize <= kMaxTableFile && std::fseek(f, 0, SEEK_SET) == 0) {
            std::vector<uint8_t> file(static_cast<size_t>(lSize));
            if (std::fread(file.data(), 1, file.size(), f) == file.size())
                iResult = iParseTable(table, file, usFromCodePage, usToCodePage);
        }
    } catch (const std::bad_alloc&) {
        table.reset();
        iResult = kRyConvNoMemory;
    }
    std::fclose(f);
    return iResult;
}

int iLoadConversionTable(std::unique_ptr<RyConvTable>& table, uint16_t usFromCodePage, int16_t sToCodePage)
{
    table.reset();
    const auto usTo = static_cast<uint16_t>(sToCodePage);
    // Success with a null table, which iConvert takes as a plain copy.
    if (usFromCodePage == usTo) return kRyConvLoaded;
    const char* pszName = pszRyTableFileFor(usFromCodePage, usTo);
    if (!pszName) return kRyConvBadFile;
    const std::string strPath = std::string(RyGetProgramDir()) + "/gxt/" + pszName;
    // Opened only to tell a missing file from a bad one, as iReadConversionTable answers
    // kRyConvBadFile for both.
    FILE* f = std::fopen(strPath.c_str(), "rb");
    if (!f) return kRyConvNoFile;
    std::fclose(f);
    return iReadConversionTable(table, strPath, usFromCodePage, usTo);
}

namespace {

// The state machine of a table whose first record is not a single-byte map.
class Machine {
public:
    Machine(const RyConvTable& table, const uint8_t* pSource, int32_t lSource, uint8_t* pDest, int32_t lCapacity)
        : m_table(table), m_pSource(pSource), m_lSource(lSource), m_pDest(pDest), m_lCapacity(lCapacity)
    {
    }

    // Each round picks the record of the current state, reads its input value, and lets fStep
    // write output and choose the next state. States count from 1, and the machine starts in state
    // 1.
    int32_t iRun()
    {
        // A table that loops without reading on ends: a machine that has not read further
        // in this many steps will not.
        const int64_t llIdleLimit = 4 * (static_cast<int64_t>(m_table.records.size()) + 2);
        int64_t llFurthest = 0, llIdle = 0;
        int32_t lState = 1;
        for (;;) {
            if (lState < 1 || static_cast<size_t>(lState) > m_table.records.size()) break;
            const std::vector<uint8_t>& rec = m_table.records[static_cast<size_t>(lState) - 1];
            if (rec.size() < 4) break;
            const uint8_t bType = rec[0], bInWidth = rec[2], bOutWidth = rec[3];
            if (bInWidth > 4 || bOutWidth > 4) break;
            m_bOutWidth = bOutWidth;
            // This flag steps back before reading, so a record can look again at bytes that an
            // earlier one has read.
            if (rec[1] & 1) {
                if (m_llPos < bInWidth) break;
                m_llPos -= bInWidth;
            }
            int64_t llValue = 0;
            if (bType != 1 && bInWidth != 0) {
                // Running out of input in state 1 is the normal end. In another state the record
                // gets the value -1, so that it can still write what closes an unfinished
                // sequence.
                if (m_lSource - m_llPos < bInWidth) {
                    if (lState == 1) break;
                    llValue = -1;
                } else {
                    // The first byte is the highest: 41 42 gives 0x4142, which is 16706.
                    for (uint8_t i = 0; i < bInWidth; ++i) llValue = (llValue << 8) | m_pSource[m_llPos + i];
                }
                m_llPos += bInWidth;
            }
            if (bType < 1 || bType > 5) return 0;
            if (!fStep(rec, bType, llValue, lState)) break;
            // A step adds at most 4 bytes, so stopping here keeps the count within the 32-bit
            // answer.
            if (m_llOut > INT32_MAX - 8) break;
            // Reading past the end of the input (the value -1) is no progress.
            const int64_t llRead = m_llPos < m_lSource ? m_llPos : m_lSource;
            // With 3 records the limit is 4 * (3 + 2) = 20, so the 21st step in a row that reads
            // nothing new ends the run.
            if (llRead > llFurthest) {
                llFurthest = llRead;
                llIdle = 0;
            } else if (++llIdle > llIdleLimit) {
                break;
            }
        }
        return static_cast<int32_t>(m_llOut);
    }

private:
    // Writes the last bytes of an output field as wide as the record's output unit.
    void Emit(const uint8_t* pField, size_t nField)
    {
        // An output width of 2 takes the last two bytes of a 4-byte field; a width of 4 puts two
        // zero bytes before a 2-byte entry.
        const size_t nWidth = m_bOutWidth <= nField ? m_bOutWidth : nField;
        const int64_t llEnd = m_llOut + m_bOutWidth;
        // A unit is written whole or not at all. The count moves on either way, so after one unit
        // that does not fit no later one is written, and the output has no gap.
        if (llEnd <= m_lCapacity) {
            const size_t nPad = m_bOutWidth - nWidth;
            std::memset(m_pDest + m_llOut, 0, nPad);
            std::memcpy(m_pDest + m_llOut + nPad, pField + nField - nWidth, nWidth);
        }
        m_llOut = llEnd;
    }
    void EmitUnlessZero(const uint8_t* pField)
    {
        // Four zero bytes mean no output, so a zero byte can be written only by a type 1 record or
        // by an entry of type 2 or 4.
        if (pField[0] | pField[1] | pField[2] | pField[3]) Emit(pField, 4);
    }
    static void SetState(int32_t& lState, uint16_t usNext)
    {
        // Zero keeps the current state. A number above 32767 turns negative and is stopped by the
        // range check in iRun.
        if (usNext != 0) lState = static_cast<int16_t>(usNext);
    }

    // One step of the record; false ends the conversion (the record is too short for it).
    bool fStep(const std::vector<uint8_t>& rec, uint8_t bType, int64_t llValue, int32_t& lState)
    {
        const uint8_t* r = rec.data();
        if (bType == 1) {
            if (rec.size() < 10) return false;
            SetState(lState, RyGetLE16(r + 4));
            Emit(r + 6, 4);
            return true;
        }
        if (rec.size() < 14) return false;
        const int64_t llLow = RyGetLE16s(r + 4), llHigh = RyGetLE16s(r + 6);
        const bool fInside = llValue >= llLow && llValue <= llHigh;
        const size_t nIndex = fInside ? static_cast<size_t>(llValue - llLow) : 0;
        switch (bType) {
        case 2:
        case 4: {
            SetState(lState, RyGetLE16(r + 8));
            if (!fInside) {
                EmitUnlessZero(r + 10);
                return true;
            }
            const size_t nEntry = bType == 2 ? 2 : 4;
            // With a lower limit of 0x40, the value 0x42 has index 2, so its type 2 entry lies at
            // 14 + 2 * 2 = 18. At output width 1 an entry 80 C1 writes C1, while 00 05 writes
            // nothing and goes to state 5.
            const size_t off = 14 + nIndex * nEntry;
            if (off + nEntry > rec.size()) return false; // an entry past its record
            const uint8_t* e = r + off;
            // An entry as wide as the output is the output; a narrower output takes the
            // entry's last bytes when it is marked 0x80, else the entry names the next state.
            if (m_bOutWidth >= nEntry || e[0] == 0x80)
                Emit(e, nEntry);
            else
                SetState(lState, GetBE16(e + nEntry - 2));
            return true;
        }
        case 3: {
            if (!fInside) {
                SetState(lState, RyGetLE16(r + 8));
                EmitUnlessZero(r + 10);
                return true;
            }
            const size_t off = 14 + nIndex * 6;
            if (off + 6 > rec.size()) return false;
            SetState(lState, RyGetLE16(r + off));
            EmitUnlessZero(r + off + 2);
            return true;
        }
        case 5: {
            if (rec.size() < 20) return false;
            bool fInSet = false;
            if (fInside) {
                // One bit for each value, the highest bit first: index 10 is in byte 20 + 1 = 21,
                // under the mask 0x80 >> 2 = 0x20.
                const size_t off = 20 + nIndex / 8;
                if (off >= rec.size()) return false;
                fInSet = (r[off] & (0x80 >> (nIndex % 8))) != 0;
            }
            SetState(lState, RyGetLE16(r + (fInSet ? 14 : 8)));
            EmitUnlessZero(r + (fInSet ? 16 : 10));
            return true;
        }
        default: return false;
        }
    }

    const RyConvTable& m_table;
    const uint8_t* m_pSource;
    int64_t m_lSource;
    uint8_t* m_pDest;
    int64_t m_lCapacity;
    // May run past the end of the input, since a read that finds too little still moves it by the
    // full width.
    int64_t m_llPos = 0;
    int64_t m_llOut = 0;
    uint8_t m_bOutWidth = 0;
};

} // namespace

int32_t iConvert(const RyConvTable* pTable, const uint8_t* pSource, int32_t lSource, uint8_t* pDest, int32_t lCapacity)
{
    if (lSource < 0) lSource = 0;
    if (lCapacity < 0) lCapacity = 0;
    const int32_t lBoth = lSource < lCapacity ? lSource : lCapacity;
    if (!pTable) {
        // The two buffers may overlap in this copy. The state machine needs them apart, because
        // its output can overtake the input.
        if (lBoth > 0) std::memmove(pDest, pSource, static_cast<size_t>(lBoth));
        return lSource;
    }
    if (!pTable->records.empty() && !pTable->records[0].empty() && pTable->records[0][0] == 0) {
        const std::vector<uint8_t>& map = pTable->records[0];
        if (map.size() < 4 + 256) return 0;
        // The map follows 4 leading bytes, so the byte 0xC1 is looked up at 4 + 193 = 197.
        for (int32_t i = 0; i < lBoth; ++i) pDest[i] = map[4 + pSource[i]];
        return lSource;
    }
    return Machine(*pTable, pSource, lSource, pDest, lCapacity).iRun();
}
