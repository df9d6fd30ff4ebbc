// The modal service in use, and the one without a user.
#include "platform/ryguicore/rymodal.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

// Keeps the current service in g_pService and supplies the behaviour that applies when nobody can
// answer. Requests reach it by virtual dispatch: the base class cancels dialogs and starts
// programs itself, NoUserModalService adds the message box answers, and RyUnattendedModalService
// records box texts and forwards what needs no answer to the service it replaced. Both base class
// process starters build a Spawn first, then wait for different things: a short-lived middle
// process or the program itself.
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

namespace {
// A program with its arguments as they are, never through a shell, started in the folder when
// one is given. Everything is made before fStart, which allocates nothing, so that it may run in
// a child of fork.
class Spawn {
public:
    Spawn(const char* pszProgram, const std::vector<std::string>& args, const char* pszDir)
        : m_strProgram(pszProgram), m_args(args)
    {
        // The argument vector points into the strings held by this object, which is why they are
        // copied first and why the object itself cannot be copied.
        m_argv.push_back(m_strProgram.data());
        for (std::string& s : m_args) m_argv.push_back(s.data());
        m_argv.push_back(nullptr);
        posix_spawn_file_actions_init(&m_actions);
        // The folder change happens in the started program only; this process keeps its own
        // current folder.
        if (pszDir && *pszDir) posix_spawn_file_actions_addchdir_np(&m_actions, pszDir);
    }
    ~Spawn() { posix_spawn_file_actions_destroy(&m_actions); }
    Spawn(const Spawn&) = delete;
    Spawn& operator=(const Spawn&) = delete;
    // 1 when the program started; its pid into rPid.
    int fStart(pid_t& rPid)
    {
        // A name without a slash is looked up in PATH. The call returns an error number, not -1,
        // so only 0 means started.
        return posix_spawnp(&rPid, m_strProgram.c_str(), &m_actions, nullptr, m_argv.data(), environ) == 0;
    }

private:
    std::string m_strProgram;
    std::vector<std::string> m_args;
    std::vector<char*> m_argv;
    posix_spawn_file_actions_t m_actions;
};

int iWaitFor(pid_t pid)
{
    int iStatus = 0;
    // A signal can interrupt the wait before the child has ended; only then is it repeated.
    while (waitpid(pid, &iStatus, 0) < 0 && errno == EINTR) {
    }
    return iStatus;
}
} // namespace

// Starting a program needs no user. The program is started from a short-lived intermediate
// process, so that it is nobody's child here and leaves no zombie.
int RyModalService::StartProcess(const char* pszProgram, const std::vector<std::string>& args, const char* pszDir)
{
    if (!pszProgram || !*pszProgram) return 0;
    Spawn spawn(pszProgram, args, pszDir);
    pid_t pidMiddle = fork();
    if (pidMiddle == 0) {
        pid_t pid = 0;
        // The exit status carries the result of the start to the parent. _exit skips the exit
        // handlers and stream buffers inherited from it, which would otherwise run or be written
        // twice.
        _exit(spawn.fStart(pid) ? 0 : 1);
    }
    if (pidMiddle < 0) return 0;
    // The middle process ends once the start is decided, so this wait does not last as long as the
    // program.
    const int iStatus = iWaitFor(pidMiddle);
    return WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0 ? 1 : 0;
}

int RyModalService::StartWatchedProcess(const char* pszProgram, const std::vector<std::string>& args,
                                        const char* pszDir, std::function<void(int)> onEnded)
{
    if (!pszProgram || !*pszProgram) return 0;
    Spawn spawn(pszProgram, args, pszDir);
    pid_t pid = 0;
    // A failed start returns before onEnded can be called.
    if (!spawn.fStart(pid)) return 0;
    const int iStatus = iWaitFor(pid);
    // Runs on the caller's thread before the return: "exit 7" reports 7, while a process killed by
    // a signal has not exited and reports -1.
    if (onEnded) onEnded(WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1);
    return 1;
}

namespace {
class NoUserModalService : public RyModalService {
public:
    int MessageBox(const char*, const char*, unsigned uFlags, Window*) override
    {
        // The low four bits hold the buttons, the icon lies above them: MB_YESNO with
        // MB_ICONQUESTION is 0x24, which leaves 4 and answers IDNO.
        unsigned uButtons = uFlags & 0xF;
        if (uButtons == MB_OK) return IDOK;
        return uButtons == MB_YESNO ? IDNO : IDCANCEL;
    }
    void Beep() override {}
};

NoUserModalService g_noUser;
// Never null, since RySetModalService puts g_noUser in place of null. The pointer does not own the
// service.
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
    // A different service installed in the meantime stays in place.
    if (g_pService == this) RySetModalService(m_pPrevious);
}

int RyUnattendedModalService::MessageBox(const char* pszText, const char* pszCaption, unsigned uFlags, Window*)
{
    // A null caption or text counts as empty, so the separator is present in each entry.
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
    // Blocks until the program ends when the replaced service is the one without a user.
    return m_pPrevious->StartWatchedProcess(pszProgram, args, pszDir, std::move(onEnded));
}

int RyUnattendedModalService::ShowHelp(const char* pszPage, unsigned long dwContext)
{
    return m_pPrevious->ShowHelp(pszPage, dwContext);
}
