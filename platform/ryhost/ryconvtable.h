// Host code page conversion tables: loading a ".gxt" table file of the program folder's "gxt"
// and converting text with it, by a single-byte map or a state machine (docs/code-pages.md).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A loaded table: the file's 43 header bytes and its records, each record's 16-bit numbers
// in little-endian order whatever the file's order was.
struct RyConvTable {
    std::vector<uint8_t> header;
    std::vector<std::vector<uint8_t>> records; // records[0] is record 1
};

// Results of iLoadConversionTable.
enum : int {
    kRyConvLoaded = 0,    // loaded, or the pair needs no table
    kRyConvNoFile = 4,    // the pair's table file is not in the program folder's "gxt"
    kRyConvBadFile = 8,   // the pair has no table file, or its file cannot be read or is not its table
    kRyConvNoMemory = 12, // out of memory
};

// Loads the table that converts from one code page to the other into table (null when the
// pages are equal or the load fails). The file is looked for only in the program folder's
// "gxt": a file elsewhere never changes what reaches the host.
int iLoadConversionTable(std::unique_ptr<RyConvTable>& table, uint16_t usFromCodePage, int16_t sToCodePage);

// Reads a table file, checking it against the pair it must convert.
int iReadConversionTable(std::unique_ptr<RyConvTable>& table, const std::string& strPath, uint16_t usFromCodePage,
                         uint16_t usToCodePage);

// Converts lSource bytes into the destination and answers the length of the whole
// conversion, which may exceed lCapacity: only output units that fit are written. Without
// a table the bytes are copied. A state machine that names a state without a record, or
// whose record is too short for what it is asked, ends the conversion there; a record of a
// type it does not know makes it answer 0.
int32_t iConvert(const RyConvTable* pTable, const uint8_t* pSource, int32_t lSource, uint8_t* pDest, int32_t lCapacity);
