// A temporary OpenSSH server of a test on 127.0.0.1: its own host key, configuration and
// authorized key in a temporary folder, serving the user the test runs as, and the ssh client
// configurations that reach it ("-F" files naming a user key and a known_hosts file of the
// test's own).
#pragma once

#include "testsupport/tempdir.h"

#include <string>
#include <sys/types.h>

class TestSshServer {
public:
    TestSshServer();
    ~TestSshServer();
    TestSshServer(const TestSshServer&) = delete;
    TestSshServer& operator=(const TestSshServer&) = delete;

    // Starts sshd on a free port of 127.0.0.1; false (with the reason in Log) when it did not
    // take connections in time.
    bool Start();
    void Stop();
    int Port() const { return m_iPort; }
    const TempDir& Dir() const { return m_dir; }
    // The user sshd serves: the one the test runs as.
    static std::string User();
    // A client configuration: fAuthorizedKey picks the key sshd takes or another one,
    // fKnownHost whether the known_hosts file holds the server's key. Its path.
    std::string ClientConfig(bool fAuthorizedKey, bool fKnownHost) const;
    std::string Log() const;

private:
    TempDir m_dir;
    pid_t m_pid = -1;
    int m_iPort = 0;
};
