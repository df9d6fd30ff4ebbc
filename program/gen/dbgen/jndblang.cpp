// The database family's languages: the data-access languages whose "Database" functions the
// database object generator copies; and the path of tables and views to the database file
// generators.
#include "program/gen/base/jngenlang.h"
#include "program/gen/dbgen/jndbfile.h"
#include "program/gen/dbgen/jndbobjgnr.h"

namespace {
const JnGenLanguage kDataAccess{.pszFamily = "dbgen",
                                .names = {std::begin(kDbObjLanguages), std::end(kDbObjLanguages)},
                                .eRoad = JnGenRoad::Function,
                                .factory = DbObjGenFactory(),
                                .places = {{"ODBC", 0, 1},
                                           {"ODBCWinNT", 1, 1},
                                           {"OracleWinNT", 1, 2},
                                           {"Oracle", 3, 1},
                                           {"JDBC", 4, 1},
                                           {"JDBCOracle", 4, 2}},
                                .paths = {{JnGenPath::DbFile, fGenerateDbFile}}};
// The physical and logical files of the AS/400, which have no function generator.
const JnGenLanguage kDDS{.pszFamily = "dbgen", .names = {"DDS"}, .places = {{"DDS", 2, 4}}};
const JnGenLanguageJoin kJoins[] = {JnGenLanguageJoin(&kDataAccess), JnGenLanguageJoin(&kDDS)};
} // namespace
