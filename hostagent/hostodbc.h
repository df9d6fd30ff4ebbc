// The agent's database scripts: the statements of a generated script run through unixODBC
// on a data source of the agent's own ODBC settings.
#pragma once

#include <string>
#include <vector>

struct HostScriptResult {
    int fConnected = 0;
    int fFailed = 0;
    // The statements run and the driver's messages, a line each.
    std::vector<std::string> lines;
};

// The options of a script ("PK", "FK", "DF", "CK", "CN") as a build file's "ODBC" section
// sets them; all off without the file.
std::vector<std::string> HostScriptOptions(const std::string& strBuildFile);

// The statements of the script: create statements, or with fDrop the drop statement of each
// object (kind, object).
struct HostStatement {
    std::string strKind;
    std::string strObject;
    std::string strText;
};
std::vector<HostStatement> HostScriptStatements(const std::string& strText, const std::vector<std::string>& options,
                                                int fDrop);

// A data source name the agent takes: 1 to 32 letters, digits, '_', '-', '.'.
int fHostDataSourceName(const std::string& strName);

// Runs the statements on the data source; a drop of an object the database does not hold
// counts as done.
HostScriptResult HostRunScript(const std::string& strDataSource, const std::string& strUser,
                               const std::string& strPassword, const std::vector<HostStatement>& statements, int fDrop);
