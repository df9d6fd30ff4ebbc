// One conversation of the agent: the hello record, then the exchanges of its host kind.
#pragma once

#include "hostagent/hostusers.h"

#include <cstdint>
#include <string>
#include <vector>

class Host400;
class HostThrottle;
class HostJava;
class HostNT;
class RyHostLink;

struct HostConfig {
    std::string strCertificate;
    std::string strKey;
    std::string strRoot;
    HostUsers users;
    std::string strHostVersion = "V7.2.1";
    int iCodePage = 101;
    // The TLS handshake, the hello and the login end within the login limit (a connection
    // still at them is closed); a logged-in conversation waits the idle limit for its next bytes.
    int iLoginLimitMs = 10 * 1000;
    int iIdleLimitMs = 600 * 1000;
    // The bytes the records being read may hold, all connections together.
    int64_t llBufferLimit = int64_t{256} << 20;
    // Messages each conversation hands out when the program retrieves the host's messages.
    std::vector<std::string> messages;
    // Whether the users file was read: the AS/400, Java and NT kinds log in against it.
    int fUsers = 0;
    // Whether the conversation came on standard input and output: only there has ssh
    // authenticated the user the HP-UX kind serves.
    int fStdio = 0;
    // The build server's settings the NT kind answers ("NAME=TEXT"); a name not given has its
    // default under the user's area.
    std::vector<std::string> serverValues;
    // The HP-UX kind: where application folders lie (empty: the user's home), the run time's
    // folder with "INCLUDE" and "LIB" (empty: the agent's own folder), the ODBC driver.
    std::string strUxRoot;
    std::string strRuntime;
    std::string strOdbcDriver = "SQLite3";
    // The throttle of failed logins (not owned; none throttles nothing).
    HostThrottle* pThrottle = nullptr;
    // The AS/400 host programs the agent's conversations share (not owned).
    Host400* pAS400 = nullptr;
    // The Windows NT and Java build servers (not owned).
    HostNT* pNT = nullptr;
    HostJava* pJava = nullptr;
};

// The server value of the name for the user's area.
std::string HostServerValue(const HostConfig& cfg, const std::string& strArea, const std::string& strName);

// The product's digits of the host version ("V7.2.1" gives "721").
std::string HostVersionDigits(const HostConfig& cfg);

// A line on the agent's log (standard error); never a password.
void HostLog(const std::string& strLine);

// Serves one accepted connection to its end.
void ServeConnection(int iSocket, const HostConfig& cfg, const std::string& strPeer);
// Serves the one conversation of standard input and output (OpenSSH carries it).
void ServeStdio(const HostConfig& cfg);
// The hello record, then the conversation of its kind.
void ServeLink(RyHostLink& link, const HostConfig& cfg, const std::string& strPeer);
// The AS/400 kind's exchanges on a link whose hello was read.
void ServeAS400(RyHostLink& link, const HostConfig& cfg, const std::string& strPeer);
// The HP-UX kind over OpenSSH: the user is the one ssh logged in.
void ServeUnix(RyHostLink& link, const HostConfig& cfg, const std::string& strPeer);
// The Java build server: the login of ours, the version text, "Open", commands, "Clse".
void ServeJava(RyHostLink& link, const HostConfig& cfg, const std::string& strPeer);
// The Windows NT build server: the login of ours, then procedure records.
void ServeNT(RyHostLink& link, const HostConfig& cfg, const std::string& strPeer);
