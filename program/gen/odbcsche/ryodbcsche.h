// The ODBC schema builder: runs the SQL scripts of the database file generators against the
// data source of the model's build options. Create mode executes each statement, adapted to
// the connected database (conditional parts for SQL Server, generic column types replaced by
// the database's own, optional constraint parts kept or dropped by build option, triggers
// only when enabled); drop mode drops what a script creates. The driver manager (unixODBC's
// libodbc.so.2) is loaded at run time; one connection is shared until it is closed.
#pragma once

#include "platform/ryguicore/ryevent.h"

#include <string>

// Runs one script; cMode 'D' drops, any other creates. No window hosts a driver prompt: the
// connect never prompts, whatever the owner. 0 on success, -1 on failure.
int fExecODBCScript(HWND hOwner, const char* pszSourceFile, char cMode);
// Disconnects and frees the connection when one is open (the environment stays).
void CloseODBCConnection();

// The file the driver manager is loaded from ("libodbc.so.2" unless set); setting it unloads
// the library and forgets the connection, so that the next use loads the new one. Answers the
// previous name.
std::string RySetODBCLibraryFile(const std::string& strFile);
