// The records of a model file as rows of SQLite, and their load into memory.
#include "repository/bench/sqlitebench.h"

#include "platform/ryutil/rybytes.h"
#include "repository/lclmdl/jnmdlfile.h"
#include "repository/object/jnobjrecord.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
constexpr size_t kRecordLen = JnObjRecord::kRecordLen;
// The tail is bytes 35 to 73 of a record. The bind, the length check of the load and Row share
// this length, so they have to change together.
constexpr size_t kTailLen = 39;

// Every field of a record, one column each; the object's or triple's own 39 bytes as one.
struct Row {
    int16_t iRecordType;
    int32_t sur, surCreate, surChange;
    int16_t iTypeId;
    int32_t surUser;
    int16_t iPropCount;
    uint16_t wState, wLocal;
    uint8_t bExtract;
    int32_t l27, l31;
    uint8_t abTail[kTailLen];
};

// seq holds the record's index in the zone. As an INTEGER PRIMARY KEY it is SQLite's own row key,
// so reading in its order needs no separate sort.
const char kCreate[] = "CREATE TABLE records (seq INTEGER PRIMARY KEY, rectype INTEGER, sur INTEGER, "
                       "created INTEGER, changed INTEGER, typeid INTEGER, usr INTEGER, props INTEGER, "
                       "state INTEGER, local INTEGER, extract INTEGER, l27 INTEGER, l31 INTEGER, tail BLOB)";
// Names no columns, so the values go in by the table's order: seq, the twelve integers, the tail.
const char kInsert[] = "INSERT INTO records VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
// seq orders the rows but isn't selected, so rectype is result column 0 and the tail is column 12.
const char kSelect[] = "SELECT rectype, sur, created, changed, typeid, usr, props, state, local, extract, l27, l31, "
                       "tail FROM records ORDER BY seq";

bool Exec(sqlite3* pDb, const char* pszSql)
{
    return sqlite3_exec(pDb, pszSql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The object zone of the file: its bytes and its count of records.
bool ReadZone(const std::string& strPath, std::vector<uint8_t>& bytes, size_t& nStart, size_t& nRecords)
{
    std::FILE* pFile = std::fopen(strPath.c_str(), "rb");
    if (!pFile) return false;
    std::fseek(pFile, 0, SEEK_END);
    long lLength = std::ftell(pFile);
    std::fseek(pFile, 0, SEEK_SET);
    bool fRead = lLength > 0;
    if (fRead) {
        bytes.resize(static_cast<size_t>(lLength));
        fRead = std::fread(bytes.data(), 1, bytes.size(), pFile) == bytes.size();
    }
    std::fclose(pFile);
    if (!fRead || bytes.size() < JnMDLFile::kHeaderLen) return false;
    const uint8_t* pEntry = bytes.data() + JnMDLFile::kDirOff + JnMDLFile::kDirEntryLen * ZN_OBJECTS;
    nStart = RyGetLE32(pEntry);
    size_t nEnd = RyGetLE32(pEntry + 4);
    // A negative count becomes a huge size_t, which the division below refuses.
    nRecords = static_cast<size_t>(RyGetLE32s(pEntry + 8));
    return nEnd <= bytes.size() && nStart <= nEnd && (nEnd - nStart) / kRecordLen >= nRecords;
}
} // namespace

// Gives the number of rows written, 0 for an empty zone, or -1 on failure.
int64_t SqliteWriteRows(const std::string& strModelPath, const std::string& strDatabasePath)
{
    std::vector<uint8_t> bytes;
    size_t nStart = 0, nRecords = 0;
    // The model is checked before the old database is removed, so an unreadable model leaves that
    // database in place.
    if (!ReadZone(strModelPath, bytes, nStart, nRecords)) return -1;
    // An old file would still have its records table, and CREATE TABLE would fail on it.
    std::remove(strDatabasePath.c_str());
    sqlite3* pDb = nullptr;
    if (sqlite3_open(strDatabasePath.c_str(), &pDb) != SQLITE_OK) {
        // SQLite usually hands out a connection even when the open fails, and it has to be closed;
        // closing null does nothing.
        sqlite3_close(pDb);
        return -1;
    }
    sqlite3_stmt* pInsert = nullptr;
    bool fOk = Exec(pDb, "PRAGMA journal_mode=OFF") && Exec(pDb, "PRAGMA synchronous=OFF") && Exec(pDb, kCreate) &&
               Exec(pDb, "BEGIN") && sqlite3_prepare_v2(pDb, kInsert, -1, &pInsert, nullptr) == SQLITE_OK;
    const uint8_t* p = bytes.data() + nStart;
    for (size_t i = 0; fOk && i < nRecords; ++i, p += kRecordLen) {
        // In the order of the table's columns; a value moved here would land in another column
        // without any error.
        const int64_t aValues[] = {static_cast<int64_t>(i),
                                   RyGetLE16s(p + 0),
                                   RyGetLE32s(p + 2),
                                   RyGetLE32s(p + 6),
                                   RyGetLE32s(p + 10),
                                   RyGetLE16s(p + 14),
                                   RyGetLE32s(p + 16),
                                   RyGetLE16s(p + 20),
                                   RyGetLE16(p + 22),
                                   RyGetLE16(p + 24),
                                   p[26],
                                   RyGetLE32s(p + 27),
                                   RyGetLE32s(p + 31)};
        // SQLite counts parameters from 1. The thirteen values take 1 to 13, which leaves iColumn
        // at 14 for the tail.
        int iColumn = 1;
        for (int64_t l : aValues) sqlite3_bind_int64(pInsert, iColumn++, l);
        // SQLITE_STATIC makes SQLite use the bytes where they lie, without a copy; the buffer
        // stays unchanged until the function returns.
        sqlite3_bind_blob(pInsert, iColumn, p + 35, static_cast<int>(kTailLen), SQLITE_STATIC);
        // A statement must be reset before its parameters can be bound again for the next row.
        fOk = sqlite3_step(pInsert) == SQLITE_DONE && sqlite3_reset(pInsert) == SQLITE_OK;
    }
    // sqlite3_close refuses while a statement is open, so the finalize comes first; it also
    // accepts the null left by a failed prepare.
    sqlite3_finalize(pInsert);
    fOk = fOk && Exec(pDb, "COMMIT");
    sqlite3_close(pDb);
    return fOk ? static_cast<int64_t>(nRecords) : -1;
}

// Copies every row into an array in memory, which is dropped on return; the result is the number
// of rows, or -1.
int64_t SqliteLoadRows(const std::string& strDatabasePath)
{
    sqlite3* pDb = nullptr;
    // Read-only, so that a missing database is an error instead of being created empty.
    if (sqlite3_open_v2(strDatabasePath.c_str(), &pDb, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(pDb);
        return -1;
    }
    sqlite3_stmt* pCount = nullptr;
    // The count only sizes the array ahead; if the query fails it stays 0 and the array grows as
    // rows arrive.
    int64_t lCount = 0;
    if (sqlite3_prepare_v2(pDb, "SELECT count(*) FROM records", -1, &pCount, nullptr) == SQLITE_OK &&
        sqlite3_step(pCount) == SQLITE_ROW)
        lCount = sqlite3_column_int64(pCount, 0);
    sqlite3_finalize(pCount);
    std::vector<Row> rows;
    rows.reserve(static_cast<size_t>(lCount));
    sqlite3_stmt* pSelect = nullptr;
    bool fOk = sqlite3_prepare_v2(pDb, kSelect, -1, &pSelect, nullptr) == SQLITE_OK;
    int iStep = SQLITE_DONE;
    while (fOk && (iStep = sqlite3_step(pSelect)) == SQLITE_ROW) {
        // Zeroed first, so a row whose tail is missing or of another length keeps zeros there.
        Row row{};
        row.iRecordType = static_cast<int16_t>(sqlite3_column_int(pSelect, 0));
        row.sur = sqlite3_column_int(pSelect, 1);
        row.surCreate = sqlite3_column_int(pSelect, 2);
        row.surChange = sqlite3_column_int(pSelect, 3);
        row.iTypeId = static_cast<int16_t>(sqlite3_column_int(pSelect, 4));
        row.surUser = sqlite3_column_int(pSelect, 5);
        row.iPropCount = static_cast<int16_t>(sqlite3_column_int(pSelect, 6));
        // Written from an unsigned 16-bit value, so 40000 comes back as 40000 and the cast loses
        // nothing.
        row.wState = static_cast<uint16_t>(sqlite3_column_int(pSelect, 7));
        row.wLocal = static_cast<uint16_t>(sqlite3_column_int(pSelect, 8));
        row.bExtract = static_cast<uint8_t>(sqlite3_column_int(pSelect, 9));
        row.l27 = sqlite3_column_int(pSelect, 10);
        row.l31 = sqlite3_column_int(pSelect, 11);
        // The pointer is good only until the next step, hence the copy into the row.
        const void* pTail = sqlite3_column_blob(pSelect, 12);
        if (pTail && sqlite3_column_bytes(pSelect, 12) == static_cast<int>(kTailLen))
            std::memcpy(row.abTail, pTail, kTailLen);
        rows.push_back(row);
    }
    // The loop also ends on an error; only SQLITE_DONE shows that all rows were read.
    fOk = fOk && iStep == SQLITE_DONE;
    sqlite3_finalize(pSelect);
    sqlite3_close(pDb);
    return fOk ? static_cast<int64_t>(rows.size()) : -1;
}
