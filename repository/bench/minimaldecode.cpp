// The minimal reader of a local model file.
#include "repository/bench/minimaldecode.h"

#include "platform/ryutil/rybytes.h"
#include "repository/lclmdl/jnmdlfile.h"
#include "repository/object/jnobjrecord.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {
// The layout of the file, as the model file and the record define it.
constexpr size_t kHeaderLen = JnMDLFile::kHeaderLen;
constexpr size_t kDirOff = JnMDLFile::kDirOff;
constexpr size_t kDirEntryLen = JnMDLFile::kDirEntryLen;
// The zone number is the index of the zone's entry in the file's directory.
constexpr size_t kObjectZone = ZN_OBJECTS;
constexpr size_t kRecordLen = JnObjRecord::kRecordLen;
constexpr int16_t kTripleRecord = RT_TRIPLE;

// Every field of a record, decoded.
struct Record {
    int16_t iRecordType;
    int32_t sur, surCreate, surChange;
    int16_t iTypeId;
    int32_t surUser;
    int16_t iPropCount;
    uint16_t wState, wLocal;
    uint8_t bExtract;
    int32_t l27, l31;
    // Bytes 35 to 73 of the record, kept undecoded.
    uint8_t abTail[39];
};

// Reads little-endian values at fixed byte offsets. The fields are packed (sur starts at byte 2),
// so the record can't simply be cast to a struct. The caller must have checked that the whole
// record lies within the buffer.
void Decode(const uint8_t* p, Record& r)
{
    r.iRecordType = RyGetLE16s(p + 0);
    r.sur = RyGetLE32s(p + 2);
    r.surCreate = RyGetLE32s(p + 6);
    r.surChange = RyGetLE32s(p + 10);
    r.iTypeId = RyGetLE16s(p + 14);
    r.surUser = RyGetLE32s(p + 16);
    r.iPropCount = RyGetLE16s(p + 20);
    r.wState = RyGetLE16(p + 22);
    r.wLocal = RyGetLE16(p + 24);
    r.bExtract = p[26];
    r.l27 = RyGetLE32s(p + 27);
    r.l31 = RyGetLE32s(p + 31);
    std::memcpy(r.abTail, p + 35, sizeof r.abTail);
}

// The links are indices into the triples array, not pointers, so they stay valid when the array
// grows; -1 ends a list.
struct Object {
    Record record;
    int32_t iFirstOut = -1; // the object's own triples, in file order
    // Kept so that a triple is appended without walking the list.
    int32_t iLastOut = -1;
    int32_t iFirstIn = -1; // the triples that point at it
};

struct Triple {
    Record record;
    int32_t iSource;
    // Stays -1 when no object has the surrogate the triple points at.
    int32_t iTarget = -1;
    int32_t iNextOut = -1;
    int32_t iNextIn = -1;
};

// The name field of a stored object record, as it lies in the file's bytes.
std::string_view NameAt(const uint8_t* pRecord)
{
    // The name takes at most 33 bytes from byte 37, and a name that fills them needs no
    // terminator. The view points into the file's buffer, which must outlive it.
    const char* psz = reinterpret_cast<const char*>(pRecord + 37);
    return std::string_view(psz, strnlen(psz, 33));
}

// A name and its type as one key.

struct NameKey {
    int16_t iTypeId;
    std::string_view name;
    bool operator==(const NameKey& other) const { return iTypeId == other.iTypeId && name == other.name; }
};

// Mixes the type into the hash, so objects of different types with the same name usually get
// different hashes.
struct NameHash {
    size_t operator()(const NameKey& k) const
    {
        return std::hash<std::string_view>()(k.name) * 31u + static_cast<size_t>(k.iTypeId);
    }
};
} // namespace

// Every early return leaves fOk false and the counts 0.
MinimalDecodeResult MinimalDecode(const std::string& strPath, bool fIndexAndJoin)
{
    MinimalDecodeResult result;
    std::FILE* pFile = std::fopen(strPath.c_str(), "rb");
    if (!pFile) return result;
    std::vector<uint8_t> bytes;
    std::fseek(pFile, 0, SEEK_END);
    long lLength = std::ftell(pFile);
    std::fseek(pFile, 0, SEEK_SET);
    if (lLength > 0) {
        bytes.resize(static_cast<size_t>(lLength));
        // A short read empties the buffer, which the header check below then turns into a failure.
        if (std::fread(bytes.data(), 1, bytes.size(), pFile) != bytes.size()) bytes.clear();
    }
    std::fclose(pFile);
    if (bytes.size() < kHeaderLen) return result;

    // A directory entry starts with three 4-byte values: the zone's start, its end and its count
    // of records.
    const uint8_t* pEntry = bytes.data() + kDirOff + kDirEntryLen * kObjectZone;
    size_t nStart = RyGetLE32(pEntry), nEnd = RyGetLE32(pEntry + 4);
    // A negative count turns into a huge size_t here and is refused by the check below.
    size_t nRecords = static_cast<size_t>(RyGetLE32s(pEntry + 8));
    // The order matters: nStart is compared with nEnd before the subtraction, which would
    // otherwise wrap. Dividing the length avoids the overflow that multiplying a large count could
    // bring.
    if (nEnd > bytes.size() || nStart > nEnd || (nEnd - nStart) / kRecordLen < nRecords) return result;

    std::vector<Object> objects;
    std::vector<Triple> triples;
    objects.reserve(nRecords / 2);
    triples.reserve(nRecords);
    std::unordered_map<int32_t, int32_t> bySurrogate;
    std::unordered_map<NameKey, int32_t, NameHash> byName;
    if (fIndexAndJoin) {
        bySurrogate.reserve(nRecords / 2);
        byName.reserve(nRecords / 2);
    }

    const uint8_t* p = bytes.data() + nStart;
    for (size_t i = 0; i < nRecords; ++i, p += kRecordLen) {
        Record record;
        Decode(p, record);
        if (record.iRecordType == kTripleRecord) {
            // A triple ahead of the first object has no source; it is skipped and not counted.
            if (objects.empty()) continue;
            // A triple belongs to the object record last read, so the file's order alone gives the
            // source.
            auto iSource = static_cast<int32_t>(objects.size() - 1);
            auto iTriple = static_cast<int32_t>(triples.size());
            triples.push_back({record, iSource});
            // The first triple goes into iFirstOut, a later one into iNextOut of the previous. For
            // triples 4 and 5 of one object, iFirstOut becomes 4, then triples[4].iNextOut becomes
            // 5.
            Object& source = objects.back();
            (source.iLastOut < 0 ? source.iFirstOut : triples[static_cast<size_t>(source.iLastOut)].iNextOut) = iTriple;
            source.iLastOut = iTriple;
            continue;
        }
        auto iObject = static_cast<int32_t>(objects.size());
        objects.push_back({record});
        if (!fIndexAndJoin) continue;
        // emplace keeps the first entry when a surrogate or a name key comes twice.
        bySurrogate.emplace(record.sur, iObject);
        byName.emplace(NameKey{record.iTypeId, NameAt(p)}, iObject);
    }
    // A pass of its own, since a triple may point at an object that comes later in the file.
    for (size_t i = 0; fIndexAndJoin && i < triples.size(); ++i) {
        Triple& triple = triples[i];
        auto it = bySurrogate.find(triple.record.l31);
        if (it == bySurrogate.end()) continue;
        triple.iTarget = it->second;
        Object& target = objects[static_cast<size_t>(it->second)];
        // Puts the triple at the head, so the incoming list runs against file order: triples 3 and
        // 8 are found as 8, then 3.
        triple.iNextIn = target.iFirstIn;
        target.iFirstIn = static_cast<int32_t>(i);
        ++result.nJoined;
    }
    result.fOk = true;
    result.nObjects = objects.size();
    result.nTriples = triples.size();
    return result;
}
