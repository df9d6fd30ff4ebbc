// A PostgreSQL server of the suite in a temporary data folder, on a free loopback port: run as
// root through runuser as the user scripts/setup makes, stopped and removed at the end.
#pragma once

#include <string>
#include <vector>

class PgServer {
public:
    // Makes the data folder, starts the server and creates the database "orders"; 0 when any
    // step fails.
    int fStart();
    void Stop();
    // psql's rows of a query, fields separated by "|".
    std::string Query(const std::string& strSql) const;
    int iPort() const { return m_iPort; }

private:
    int fRun(const std::string& strCommand) const;

    std::string m_strDir;
    std::string m_strAs;
    int m_iPort = 0;
    int m_fStarted = 0;
};

// The suite's one server.
PgServer& Pg();

// The statement prepared with its markers numbered (escaped from the shell psql runs in) and
// executed with the values.
std::string PgPrepared(const std::string& strStatement, const std::vector<std::string>& values);
