// The Java build server's conversation: one TLS link to the host agent at the system's name
// and "Port Number", the login of ours ("User", sealed "Password"), the version text and
// "Open", then commands announced by name before their blocks; "Clse" ends it.
#pragma once

#include "program/gen/rmtsys/rytcpipconv.h"

class RyJavaTcpipConversation : public RyTcpipConversation {
public:
    explicit RyJavaTcpipConversation(const RyString& strSystem);
    ~RyJavaTcpipConversation() override;

    int fConnect() override;
    // Sends "Clse" and reads its status while the link is open, then closes it.
    void Disconnect() override;
    int fReceiveBuffer() override;
    int fReadReplyStatus() override { return fReadStatus(); }
    // Announces the command, and sends the block only when the server took it.
    int fSend(const void* pSrc, int iLen, const char* pszProgram) override;
    int SendText(const char* pszText, int iLen) override;
    // A status line is shown in a message box; a read that fails says nothing.
    int fReadStatus() override;

    RyRemoteJavaInfo* pkJavaInfo() const;

    // The command words of the server.
    static constexpr char kOpen[] = "Open       ";
    static constexpr char kClose[] = "Clse       ";

private:
    // Results of the login.
    enum : int { kLoggedIn = 1, kLoginFailed = 0, kLoginRejected = -1 };
    int iLogin(const char* pszHost, uint16_t usPort);
};
