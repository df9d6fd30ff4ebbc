// The database family's languages: the data-access languages whose "Database" functions the
// database object generator copies; and the path of tables and views to the database file
// generators.
#include "program/gen/base/jngenlang.h"
#include "program/gen/dbgen/jndbfgnr.h"
#include "program/gen/dbgen/jndbobjgnr.h"

namespace {
const JnGenLanguage kDataAccess{"dbgen",
                                {std::begin(kDbObjLanguages), std::end(kDbObjLanguages)},
                                JnGenRoad::Function,
                                DbObjGenFactory(),
                                nullptr,
                                {{"ODBC", 0, 1},
                                 {"ODBCWinNT", 1, 1},
                                 {"OracleWinNT", 1, 2},
                                 {"Oracle", 3, 1},
                                 {"JDBC", 4, 1},
                                 {"JDBCOracle", 4, 2}},
                                nullptr};
// The physical and logical files of the AS/400, which have no function generator.
const JnGenLanguage kDDS{"dbgen", {"DDS"}, JnGenRoad::None, {}, nullptr, {{"DDS", 2, 4}}, nullptr};
const JnGenLanguageJoin kJoins[] = {JnGenLanguageJoin(&kDataAccess), JnGenLanguageJoin(&kDDS)};

struct DbFilePath {
    DbFilePath() { SetGenerationPath(JnGenPath::DbFile, fGenerateDbFile); }
} const kDbFilePath;
} // namespace
