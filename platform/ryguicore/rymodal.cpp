// The modal service in use, and the one without a user.
#include "platform/ryguicore/rymodal.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

RyModalService::~RyModalService() = default;

int RyModalService::RunModal(DialogWindow*) { return IDCANCEL; }
int RyModalService::TrackPopupMenu(Menu*, int, int) { return 0; }
int RyModalService::FileDialog(const RyFileRequest&, std::string&) { return 0; }
int RyModalService::FolderDialog(const RyFolderRequest&, std::string&) { return 0; }
int RyModalService::ColorDialog(Window*, COLORREF&) { return 0; }
int RyModalService::FontDialog(Window*, LOGFONT&) { return 0; }
int RyModalService::PrintDialog(RyPrintRequest&) { return 0; }
int RyModalService::OpenUrl(const char*) { return 0; }
int RyModalService::ShowHelp(const char*, unsigned long) { return 0; }

// Starting a program needs no user: the program and each argument go to the new process
// as they are, never through a shell. The program is started from a short-lived
// intermediate process, so that it is nobody's child here and leaves no zombie.
int RyModalService::StartProcess(const char* pszProgram, const std::vector<std::string>& args, const char* pszDir)
{
    if (!pszProgram || !*pszProgram) return 0;
    std::vector<std::string> copies(args);
    std::string strProgram = pszProgram;
    std::vector<char*> argv;
    argv.push_back(strProgram.data());
    for (std::string& s : copies) argv.push_back(s.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (pszDir && *pszDir) posix_spawn_file_actions_addchdir_np(&actions, pszDir);
    pid_t pidMiddle = fork();
    if (pidMiddle == 0) {
        pid_t pid = 0;
        _exit(posix_spawnp(&pid, strProgram.c_str(), &actions, nullptr, argv.data(), environ) == 0 ? 0 : 1);
    }
    posix_spawn_file_actions_destroy(&actions);
    if (pidMiddle < 0) return 0;
    int iStatus = 0;
    while (waitpid(pidMiddle, &iStatus, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0 ? 1 : 0;
}

int RyModalService::StartWatchedProcess(const char* pszProgram, const std::vector<std::string>& args,
                                        const char* pszDir, std::function<void(int)> onEnded)
{
    if (!pszProgram || !*pszProgram) return 0;
    std::vector<std::string> copies(args);
    std::string strProgram = pszProgram;
    std::vector<char*> argv;
    argv.push_back(strProgram.data());
    for (std::string& s : copies) argv.push_back(s.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (pszDir && *pszDir) posix_spawn_file_actions_addchdir_np(&actions, pszDir);
    pid_t pid = 0;
    const int iError = posix_spawnp(&pid, strProgram.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (iError != 0) return 0;
    int iStatus = 0;
    while (waitpid(pid, &iStatus, 0) < 0 && errno == EINTR) {
    }
    if (onEnded) onEnded(WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1);
    return 1;
}

namespace {
class NoUserModalService : public RyModalService {
public:
    int MessageBox(const char*, const char*, unsigned uFlags, Window*) override
    {
        unsigned uButtons = uFlags & 0xF;
        if (uButtons == MB_OK) return IDOK;
        return uButtons == MB_YESNO ? IDNO : IDCANCEL;
    }
    void Beep() override {}
};

NoUserModalService g_noUser;
RyModalService* g_pService = &g_noUser;
} // namespace

RyModalService* RyGetModalService() { return g_pService; }

RyModalService* RySetModalService(RyModalService* pService)
{
    RyModalService* pOld = g_pService;
    g_pService = pService ? pService : &g_noUser;
    return pOld;
}

RyUnattendedModalService::RyUnattendedModalService() : m_pPrevious(RySetModalService(this)) {}

RyUnattendedModalService::~RyUnattendedModalService()
{
    if (g_pService == this) RySetModalService(m_pPrevious);
}

int RyUnattendedModalService::MessageBox(const char* pszText, const char* pszCaption, unsigned uFlags, Window*)
{
    m_texts.push_back(std::string(pszCaption ? pszCaption : "") + ": " + (pszText ? pszText : ""));
    unsigned uButtons = uFlags & 0xF;
    return uButtons == MB_YESNO || uButtons == MB_YESNOCANCEL ? IDYES : IDOK;
}

int RyUnattendedModalService::OpenUrl(const char* pszUrl) { return m_pPrevious->OpenUrl(pszUrl); }

int RyUnattendedModalService::StartProcess(const char* pszProgram, const std::vector<std::string>& args,
                                           const char* pszDir)
{
    return m_pPrevious->StartProcess(pszProgram, args, pszDir);
}

int RyUnattendedModalService::StartWatchedProcess(const char* pszProgram, const std::vector<std::string>& args,
                                                  const char* pszDir, std::function<void(int)> onEnded)
{
    return m_pPrevious->StartWatchedProcess(pszProgram, args, pszDir, std::move(onEnded));
}

int RyUnattendedModalService::ShowHelp(const char* pszPage, unsigned long dwContext)
{
    return m_pPrevious->ShowHelp(pszPage, dwContext);
}
