// The AS/400 conversation: the login with the system's user profile and scrambled password
// on its one link, the version check and the host's messages, and text converted between
// this computer's code page and the host's by the tables of the system's "Code Page".
#pragma once

#include "program/gen/rmtsys/rytcpipconv.h"

#include "platform/ryhost/ryhosttext.h"

class RyAS400TcpipConversation : public RyTcpipConversation {
public:
    explicit RyAS400TcpipConversation(const RyString& strSystem);
    ~RyAS400TcpipConversation() override;

    int fLoadTransport() override;
    int fConnect() override;
    int fCheckVersion() override;
    void RetrieveMessages() override;
    int fCheckCallError() override;
    void ToHost(const char* pszSrc, unsigned char* pDst, int iLen) override;
    void FromHost(const unsigned char* pSrc, char* pDst, int iLen) override;
    int SendText(const char* pszText, int iLen) override;
    int fReadStatus() override;

    RyRemoteAS400Info* pkAS400Info() const;
    // Asks for the user and password ("TCP/IP Connection Details"); 0 when cancelled. After OK
    // the user profile and the scrambled form of the password the settings now hold.
    int fAskLogin(RyString& strUser, RyString& strPasswordText);

    // The number of live AS/400 conversations.
    static int iLiveConversations();

private:
    // Results of the login.
    enum : int { kLoggedIn = 1, kLoginFailed = 0, kLoginRejected = -1 };
    int iLogin(const char* pszHost, uint16_t usPort, const char* pszUser, const std::string& strPasswordText);
    // The scrambled form of a clear password in the host's code page.
    std::string ScrambledForHost(const RyString& strClear);
    void LoadTables();
    void ReportStatusLine(const std::string& strLine);

    RyHostText m_text;
};

// The question of "TCP/IP Connection Details": 1 after OK, when the settings of the
// conversation's system hold the answer (user and password, remembered or not); 0 when
// cancelled. The connection details dialog installs itself; without it nobody is asked.
using RyLoginAsker = int (*)(RyConversation* pkConversation);
RyLoginAsker RySetLoginAsker(RyLoginAsker pfnAsker);
// Asks through the installed question; 0 without one or when cancelled.
int fRyAskLogin(RyConversation* pkConversation);
