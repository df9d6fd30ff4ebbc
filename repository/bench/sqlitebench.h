// The second yardstick of the benchmark's open: the same records held by SQLite. One
// process writes every record of a model file's object zone as a row of a temporary
// database; another, fresh, loads every row into memory.
#pragma once

#include <cstdint>
#include <string>

// Writes the records of the model file into a new database; the number of rows, or -1.
int64_t SqliteWriteRows(const std::string& strModelPath, const std::string& strDatabasePath);

// Loads every row of the database into memory; the number of rows loaded, or -1.
int64_t SqliteLoadRows(const std::string& strDatabasePath);
