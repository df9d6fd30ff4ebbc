// The ODBC schema builder: runs the SQL scripts of the database file generators against the
// data source of the model's build options. Create mode executes each statement, adapted to
// the connected database (conditional parts for SQL Server, generic column types replaced by
// the database's own, optional constraint parts kept or dropped by build option, triggers
// only when enabled); drop mode drops what a script creates. The driver manager (unixODBC's
// libodbc.so.2) is loaded at run time; one connection is shared until it is closed.
#pragma once

#include "platform/ryguicore/ryevent.h"

#include <string>
#include <vector>

// Runs one script; cMode 'D' drops, any other creates. No window hosts a driver prompt: the
// connect never prompts, whatever the owner. 0 on success, -1 on failure.
int fExecODBCScript(HWND hOwner, const char* pszSourceFile, char cMode);
// Disconnects and frees the connection when one is open (the environment stays).
void CloseODBCConnection();

// The file the driver manager is loaded from ("libodbc.so.2" unless set); setting it unloads
// the library and forgets the connection, so that the next use loads the new one. Answers the
// previous name.
std::string RySetODBCLibraryFile(const std::string& strFile);

// One data source the driver manager offers: a user or system source by its name, or a
// file source by its file name.
struct RyODBCSource {
    std::string strName;
    std::string strDescription;
    int fFile = 0;
};
// The user and system sources (SQLDataSources), then the file sources of the driver
// manager's file data source folder. 0 when the library cannot be loaded.
int fRyODBCDataSources(std::vector<RyODBCSource>& sources);
// unixODBC's folder of file data sources ("odbcinst -j"); empty when it cannot be asked.
std::string RyODBCFileSourceFolder();
// The answer of fRyODBCTryConnect when the library cannot be loaded or the environment or
// connection cannot be made.
constexpr int kRyODBCUnavailable = -100;
// Connects once with the connection string, never prompting, on the process's environment,
// and disconnects: the driver manager's result (0, 1 or -1, the driver's message then
// in rstrMessage).
int iRyODBCTryConnect(const std::string& strIn, std::string& rstrMessage);
