// The host conversation manager: the one object of a run that knows this computer's and
// the user's names and keeps a conversation for each remote build system the model build
// file lists ("Remote<platform>": "System Count", "System <n>", "Active System"), and which
// of each platform is active. Nothing connects until the host conversations exist.
#pragma once

#include "platform/ryutil/rystring.h"

#include <memory>
#include <vector>

class RyConversation;

// The question of "Local Computer Name" when this computer has no name: it stores the answer
// in the profile ("Network information"/"Computer name"). The window side installs it; without
// one (a batch, a test) nobody is asked and the manager goes on without a name.
using RyComputerNameAsker = void (*)();
RyComputerNameAsker RySetComputerNameAsker(RyComputerNameAsker pfnAsker);

class RyConversationManager {
public:
    explicit RyConversationManager(int hOwnerWnd);
    ~RyConversationManager();
    RyConversationManager(const RyConversationManager&) = delete;
    RyConversationManager& operator=(const RyConversationManager&) = delete;

    // Loads the listed systems, then fills the computer and user names; 0 when the user
    // name cannot be had.
    int fInit();

    // The active conversation of a type letter ('A', 'U', 'N', 'J'), else the first of the
    // type made active, else the type's default system (empty name) added and made active;
    // null, with E-BLD-1811, when there is none (Java has no default system).
    RyConversation* pkGetConversation(int cSystemType);
    // The conversation of pkGetConversation once connected; null as that is.
    RyConversation* pkConnect(int cSystemType);
    // The first conversation of the system and platform word (exact comparisons); null.
    RyConversation* pkFindConversation(const char* pszSystem, const char* pszPlatform);
    // A new system's conversation ("AS400", "WINNT", "HPUX", "JAVA"; null for another word);
    // with fSave it is also listed in the build file.
    RyConversation* pkAddSystem(const char* pszSystem, const char* pszPlatform, int fSave);
    // Takes the conversation out and deletes it; with fDeleteSettings also its sections and
    // its entry in the platform's list. 0 for null.
    int fRemoveSystem(RyConversation* pConv, int fDeleteSettings);
    // Makes the system the active one of its platform; nothing when none matches.
    void SetActiveSystem(const char* pszSystem, const char* pszPlatform);
    // The conversations of the listed AS/400 and Windows NT systems (a platform's default
    // system when it lists none) and of the listed HP-UX and Java systems, again from the
    // build file, and their active flags.
    void ReloadSystems();

    const std::vector<std::unique_ptr<RyConversation>>& rkGetConversations() const { return m_conversations; }

    // "\\" and this computer's name, as at the start of a UNC path.
    RyString sGetComputerName() const { return m_strComputer; }
    // The logged-on user's name in upper case; "" when it cannot be had.
    RyString sGetUserName() const { return m_strUser; }

    // The conversation of a system of the type letter: the kind's own class.
    static std::unique_ptr<RyConversation> pMakeConversation(int cSystemType, const RyString& strSystem);

private:
    RyConversation* pkCreateConversation(const char* pszPlatform, const char* pszSystem);
    void LoadActiveSystem(const char* pszPlatform);
    void MakeActive(RyConversation* pConv);

    int m_hOwnerWnd;
    // The build file the systems were loaded from ("" for none).
    RyString m_strLoadedFile;
    friend RyConversationManager* pkGetConversationManager(int hOwnerWnd);
    std::vector<std::unique_ptr<RyConversation>> m_conversations;
    RyString m_strComputer;
    RyString m_strUser;
};

// The manager, created and initialised on the first call with the window given; later
// calls ignore the argument. The systems are loaded again when another build file is the
// model's since they were loaded.
RyConversationManager* pkGetConversationManager(int hOwnerWnd);
// Whether the manager exists.
int fHaveConversationManager();
// Deletes the manager with its conversations; the next pkGetConversationManager starts
// afresh.
void ReleaseConversations();
