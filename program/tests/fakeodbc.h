// A scripted ODBC driver manager for the schema builder's tests: a shared library with the
// builder's entry points, which answers from the state the test gives it and records what it
// was sent.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

struct FakeOdbcAnswer {
    int iResult = 0;
    int lNative = 0;
    std::string strMessage;
};

struct FakeOdbc {
    // The connection strings, the prepared and the executed statements, in order.
    std::vector<std::string> connects;
    std::vector<std::string> prepared;
    std::vector<std::string> executed;
    // The answer of a connect.
    FakeOdbcAnswer connect;
    std::string strDbms = "Fake";
    // The longest table name the database takes; 0 for no limit.
    int iMaxTableName = 0;
    // The type name and column size of an SQL type code; a code not listed has no row.
    std::map<int, std::pair<std::string, std::string>> types;
    // The tables that exist (SQLTables finds them by exact name).
    std::set<std::string> tables;
    // The answer of a prepare or execute of a statement that holds the text.
    std::map<std::string, FakeOdbcAnswer> prepareAnswers;
    std::map<std::string, FakeOdbcAnswer> executeAnswers;
    // The last answer, for SQLError.
    FakeOdbcAnswer last;
};

extern "C" FakeOdbc* FakeOdbcState();
