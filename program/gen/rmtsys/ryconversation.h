// The host conversation of one remote build system: its name, its type letter ('A' AS/400,
// 'N' Windows NT, 'U' HP-UX, 'J' Java), whether it is its platform's active system, and its
// configuration. Connecting comes with the host conversations; until then none connects.
#pragma once

#include "program/gen/rmtsys/ryremotecfg.h"

#include "platform/ryutil/rystring.h"

#include <memory>

class RyConversation {
public:
    // Protocol kinds.
    enum : int { kTcpip = 0, kRpc = 2 };

    // The configuration of the type's class is read for the system (none for another letter).
    RyConversation(const RyString& strSystem, int cSystemType);
    RyConversation(const RyConversation&) = delete;
    RyConversation& operator=(const RyConversation&) = delete;
    virtual ~RyConversation();

    virtual RyRemoteCfgInfo* pkGetRemoteInfo() const { return m_pInfo.get(); }
    // Connects to the system; 0 when it fails, as it does until the host conversations exist.
    virtual int fConnect() { return 0; }
    // Whether the conversation is connected, and its end; nothing connects yet.
    virtual int fConnected() const { return 0; }
    virtual void Disconnect() {}

    const RyString& sSystem() const { return m_strSystem; }
    int cSystemType() const { return m_cSystemType; }
    int iProtocol() const { return m_iProtocol; }
    int fActive() const { return m_fActive; }

private:
    friend class RyConversationManager;
    RyString m_strSystem;
    int m_cSystemType;
    int m_iProtocol;
    int m_fActive = 0;
    std::unique_ptr<RyRemoteCfgInfo> m_pInfo;
};
