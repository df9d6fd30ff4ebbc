// The HP-UX conversation: OpenSSH carries it to the build host, where the dispatcher (the
// system's "Path" and "Program") serves it on its standard input and output. ssh's output and
// input are the data connection, its error output the error connection. SSH keys
// authenticate the user; the stored password is not sent.
#pragma once

#include "program/gen/rmtsys/rytcpipconv.h"

#include <sys/types.h>

#include <string>
#include <vector>

class RyUnixTcpipConversation : public RyTcpipConversation {
public:
    explicit RyUnixTcpipConversation(const RyString& strSystem);
    ~RyUnixTcpipConversation() override;

    int fConnect() override;
    void Disconnect() override;
    int fSendBuffer() override;
    int fReceiveBuffer() override;
    int SendText(const char* pszText, int iLen) override;
    int fReadStatus() override;

    RyRemoteHPUXInfo* pkHPUXInfo() const;
    // The ssh command of the system: "ssh -T -o BatchMode=yes -o StrictHostKeyChecking=yes
    // [-F <"Network information"/"SSH Config">] -l <user id> <host> <path><program> --stdio";
    // empty, with the reason, when the host, the user id or the dispatcher's name is not one
    // that can be handed to ssh and the far side's shell.
    std::vector<std::string> SshArguments(std::string& strReason) const;
    // What ssh wrote on its error output so far (its last 4 KB).
    const std::string& sErrorText() const { return m_strErrorText; }
    // The same after taking what came since, until iWaitMs pass without more.
    const std::string& sErrorTextAfter(int iWaitMs)
    {
        DrainErrors(iWaitMs);
        return m_strErrorText;
    }

private:
    int fStartSsh(const std::vector<std::string>& args);
    // Takes what the error connection holds, waiting up to iWaitMs for its end.
    void DrainErrors(int iWaitMs);
    // Logs the error connection's lines that came since the last call.
    void ReportErrorLines();
    void EndSsh();

    pid_t m_pid = -1;
    int m_iError = -1;
    std::string m_strErrorText;
    size_t m_nReported = 0;
};
