// The host agent of a test: a certificate made by openssl in a temporary folder, a users
// file written by the agent itself, and tarnhost started on loopback at a free port.
#pragma once

#include "testsupport/tempdir.h"

#include <string>
#include <sys/types.h>
#include <vector>

// Makes a self-signed certificate and its key in the folder ("<name>.pem", "<name>.key");
// false when openssl failed.
bool TarnMakeCertificate(const std::string& strDir, const std::string& strName);

class TestHostAgent {
public:
    TestHostAgent();
    ~TestHostAgent();
    TestHostAgent(const TestHostAgent&) = delete;
    TestHostAgent& operator=(const TestHostAgent&) = delete;

    // Adds a user through "tarnhost --add-user"; false when it was refused.
    bool AddUser(const std::string& strUser, const std::string& strPassword);
    // Starts the agent on 127.0.0.1 (port 0: a free one) with the certificate of that name and
    // further arguments; false when it did not report its port.
    bool Start(const std::vector<std::string>& extra = {}, const std::string& strCertificate = "agent", int iPort = 0);
    void Stop();
    int Port() const { return m_iPort; }
    // The agent's process while it runs, else -1.
    pid_t Pid() const { return m_pid; }
    const TempDir& Dir() const { return m_dir; }
    std::string Root() const { return m_dir.File("root"); }
    // What the agent wrote on its log so far.
    std::string Log() const;
    // The path of tarnhost beside the test program.
    static std::string Program();

private:
    TempDir m_dir;
    pid_t m_pid = -1;
    int m_iPort = 0;
};
