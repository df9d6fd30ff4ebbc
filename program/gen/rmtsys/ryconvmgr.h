// The host conversation manager: the one object of a run that knows this computer's and
// the user's names and keeps a conversation for each remote build system. Until the host
// conversations exist it keeps none: every system is this computer.
#pragma once

#include "platform/ryutil/rystring.h"

class RyConversation;

class RyConversationManager {
public:
    explicit RyConversationManager(int hOwnerWnd);
    RyConversationManager(const RyConversationManager&) = delete;
    RyConversationManager& operator=(const RyConversationManager&) = delete;

    // Fills the computer and user names; 0 when the user name cannot be had.
    int fInit();

    // The conversation of a system type letter ('A', 'U', 'N', 'J'); none is kept, so null,
    // and nothing is reported.
    RyConversation* pkGetConversation(int cSystemType);
    // The conversation of pkGetConversation once connected; null as that is.
    RyConversation* pkConnect(int cSystemType);

    // "\\" and this computer's name, as at the start of a UNC path.
    RyString sGetComputerName() const { return m_strComputer; }
    // The logged-on user's name in upper case; "" when it cannot be had.
    RyString sGetUserName() const { return m_strUser; }

private:
    // The name kept in the profile ("Network information"/"Computer name"), for a computer
    // that does not tell its own.
    void AskComputerName();

    int m_hOwnerWnd;
    RyString m_strComputer;
    RyString m_strUser;
};

// The manager, created and initialised on the first call with the window given; later
// calls ignore the argument.
RyConversationManager* pkGetConversationManager(int hOwnerWnd);
// Whether the manager exists.
int fHaveConversationManager();
// Deletes the manager with its conversations; the next pkGetConversationManager starts
// afresh.
void ReleaseConversations();
