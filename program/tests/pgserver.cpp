/*
 * Runs a private PostgreSQL server for tests by building shell commands around its own tools. The
 * start makes a temporary folder, picks a port, initialises the data, launches the server and
 * creates the database; each step needs the ones before it. Queries go through a new psql process
 * each time, over the loopback port chosen at the start, and a statement with "?" markers is first
 * turned into text fit for that command line.
 */
#include "program/tests/pgserver.h"

#include "testsupport/commandoutput.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {
namespace fs = std::filesystem;

constexpr char kPgBin[] = "/usr/lib/postgresql/15/bin";

int iFreePort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof addr;
    int iPort = 0;
    // The port is still zero here, which lets the system choose a free one; getsockname then reads
    // back the choice. On failure the result is 0.
    if (bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&addr), &n) == 0)
        iPort = ntohs(addr.sin_port);
    close(s);
    return iPort;
}
} // namespace

int PgServer::fStart()
{
    char szDir[] = "/tmp/tarn-pg-XXXXXX";
    if (!mkdtemp(szDir)) return 0;
    m_strDir = szDir;
    m_iPort = iFreePort();
    // PostgreSQL's server tools refuse to run as root, so fRun puts this prefix before its
    // commands. The folder must change owner too, as mkdtemp opens it to its creator only.
    m_strAs = getuid() == 0 ? "runuser -u tarnpg -- " : "";
    if (getuid() == 0 && std::system(("chown tarnpg '" + m_strDir + "'").c_str()) != 0) return 0;
    const std::string strData = m_strDir + "/data";
    if (!fRun(std::string(kPgBin) + "/initdb -D '" + strData + "' -A trust -U postgres >'" + m_strDir +
              "/initdb.log' 2>&1"))
        return 0;
    // The -w waits until the server is ready, so createdb can connect right away.
    if (!fRun(std::string(kPgBin) + "/pg_ctl -D '" + strData + "' -l '" + m_strDir + "/server.log' -w -o \"-p " +
              std::to_string(m_iPort) + " -k '" + m_strDir + "' -h 127.0.0.1\" start >/dev/null 2>&1"))
        return 0;
    // Set before the database is created, so that Stop also shuts down the server when createdb
    // fails.
    m_fStarted = 1;
    return fRun(std::string(kPgBin) + "/createdb -h 127.0.0.1 -p " + std::to_string(m_iPort) +
                " -U postgres orders >/dev/null 2>&1");
}

void PgServer::Stop()
{
    if (m_fStarted) fRun(std::string(kPgBin) + "/pg_ctl -D '" + m_strDir + "/data' -m fast -w stop >/dev/null 2>&1");
    m_fStarted = 0;
    std::error_code ec;
    if (!m_strDir.empty()) fs::remove_all(m_strDir, ec);
}

std::string PgServer::Query(const std::string& strSql) const
{
    // Error messages are merged into the output, so a failed query returns psql's text. The SQL
    // stands in double quotes, where the shell still expands "$".
    return TarnCommandOutput("psql -X -q -A -t -h 127.0.0.1 -p " + std::to_string(m_iPort) +
                             " -U postgres -d orders -c \"" + strSql + "\" 2>&1");
}

int PgServer::fRun(const std::string& strCommand) const { return std::system((m_strAs + strCommand).c_str()) == 0; }

PgServer& Pg()
{
    static PgServer server;
    return server;
}

std::string PgPrepared(const std::string& strStatement, const std::vector<std::string>& values)
{
    std::string strSql;
    int iMarker = 0;
    for (char c : strStatement) {
        if (c == '?')
            strSql += "\\$" + std::to_string(++iMarker);
        else
            strSql += c == '\n' ? ' ' : c;
    }
    std::string strValues;
    // Values go in verbatim, so a text value must bring its own SQL quotes: 7 and 'x' give EXECUTE
    // s(7, 'x').
    for (const std::string& str : values) strValues += (strValues.empty() ? "" : ", ") + str;
    return "PREPARE s AS " + strSql + "; EXECUTE s(" + strValues + ")";
}
