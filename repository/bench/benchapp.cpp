// The benchmark's application and callback object.
#include "repository/bench/benchapp.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"

#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {
// The model number used for the ids below and for the model they are made current in; the two have
// to agree.
constexpr int kOwn = 1;

// Puts m in the top 8 bits and n in the lower 24: m 1 and n 5 give 0x01000005, or 16777221. An n
// of 2^24 or more would run into the bits of m. The shift is done unsigned so that a large m does
// not overflow a signed int.
LONG Sur(int m, int n) { return static_cast<LONG>((static_cast<uint32_t>(m) << 24) | static_cast<uint32_t>(n)); }

// The severity letter of a message text: warnings and information answer yes.
int SeverityAnswer(const char* pszText) { return pszText && (pszText[0] == 'W' || pszText[0] == 'I') ? 1 : 0; }
} // namespace

// Expands the text into a fixed buffer, cutting it at 4095 characters, and takes a null format as
// empty. The severity is read from the expanded text. The argument list is used up here, and the
// caller ends it.
int BenchCallbacks::Report(int iMsgId, const char* pszFormat, va_list args)
{
    char szText[4096];
    std::vsnprintf(szText, sizeof szText, pszFormat ? pszFormat : "", args);
    if (!fQuiet) std::fprintf(stderr, "message %d: %s\n", iMsgId, szText);
    ++iMessages;
    m_iLastError = iMsgId;
    return SeverityAnswer(szText);
}

int BenchCallbacks::RaiseError(int iMsgId, int iDisplayMode, ...)
{
    va_list args;
    // The display mode has no effect; it serves as the last named parameter, from which the
    // variable arguments start.
    va_start(args, iDisplayMode);
    int iResult = Report(iMsgId, pszJnGetResStr(iMsgId), args);
    va_end(args);
    return iResult;
}

int BenchCallbacks::RaiseErrorCaption(const char*, int iMsgId, int iDisplayMode, ...)
{
    va_list args;
    va_start(args, iDisplayMode);
    Report(iMsgId, pszJnGetResStr(iMsgId), args);
    va_end(args);
    // Answers 0 even for warnings and information, unlike the other reporting methods, but the
    // message is counted all the same.
    return 0;
}

int BenchCallbacks::RaiseErrorEx(JnObj*, JnADBaseBlock*, int iMsgId, int iDisplayMode, ...)
{
    va_list args;
    va_start(args, iDisplayMode);
    int iResult = Report(iMsgId, pszJnGetResStr(iMsgId), args);
    va_end(args);
    return iResult;
}

int BenchCallbacks::ErrorLog(int iMsgId, ...)
{
    va_list args;
    va_start(args, iMsgId);
    int iResult = Report(iMsgId, pszJnGetResStr(iMsgId), args);
    va_end(args);
    return iResult;
}

int BenchCallbacks::fJnErrorLog(JnObj*, JnADBaseBlock*, int iMsgId, ...)
{
    va_list args;
    va_start(args, iMsgId);
    int iResult = Report(iMsgId, pszJnGetResStr(iMsgId), args);
    va_end(args);
    return iResult;
}

// The caller's buffer must hold 260 bytes; a longer path is cut to 259 characters.
const char* BenchCallbacks::pszGetBuildFilePath(char* pszBuffer)
{
    std::snprintf(pszBuffer, 260, "%s", strBuildFilePath.c_str());
    return pszBuffer;
}

namespace {
// A slot is free when its first byte is zero. The array is static and so starts zeroed, with every
// slot free.
constexpr int kInterruptSlots = 16;
constexpr size_t kInterruptPathMax = 4096;
// The folders to remove, kept where the signal handler can read them without allocating.
char g_aszInterruptPaths[kInterruptSlots][kInterruptPathMax];

// Only what a signal handler may call: each folder removed by rm in a child of its own, then
// the signal raised again with its usual effect.
void RemoveOnSignal(int iSignal)
{
    for (char* pszPath : g_aszInterruptPaths) {
        if (pszPath[0] == '\0') continue;
        const pid_t pid = fork();
        if (pid == 0) {
            // The "--" ends the options, so a path starting with a dash is still taken as a path.
            // If rm cannot be started, _exit leaves the child without running the exit handlers or
            // flushing the buffers it shares with the parent.
            execl("/bin/rm", "rm", "-rf", "--", pszPath, static_cast<char*>(nullptr));
            _exit(127);
        }
        if (pid > 0) {
            int iStatus = 0;
            // Waiting makes sure rm has finished before the signal ends the run.
            waitpid(pid, &iStatus, 0);
        }
    }
    // The default action must be back before the signal is raised, or this handler would run
    // again. The signal is blocked while its handler runs, so it takes effect on return.
    signal(iSignal, SIG_DFL);
    raise(iSignal);
}
} // namespace

int BenchRemoveOnInterrupt(const std::string& strPath)
{
    // A path of 4095 characters still fits, with its terminator as byte 4096.
    if (strPath.empty() || strPath.size() >= kInterruptPathMax) return -1;
    // The static initializer runs once, so only the first call with a usable path installs the
    // handlers.
    static const bool s_fInstalled = [] {
        for (int iSignal : {SIGINT, SIGTERM, SIGHUP}) {
            struct sigaction old {};
            if (sigaction(iSignal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
            struct sigaction action {};
            action.sa_handler = RemoveOnSignal;
            sigemptyset(&action.sa_mask);
            sigaction(iSignal, &action, nullptr);
        }
        return true;
    }();
    (void)s_fInstalled;
    for (int i = 0; i < kInterruptSlots; ++i)
        if (g_aszInterruptPaths[i][0] == '\0') {
            std::memcpy(g_aszInterruptPaths[i], strPath.c_str(), strPath.size() + 1);
            return i;
        }
    return -1;
}

void BenchForgetOnInterrupt(int iSlot)
{
    // Clearing the first byte frees the slot. The range test lets callers pass on the -1 of a
    // failed registration.
    if (iSlot >= 0 && iSlot < kInterruptSlots) g_aszInterruptPaths[iSlot][0] = '\0';
}

BenchApplication::BenchApplication() : m_pCallbacks(std::make_unique<BenchCallbacks>())
{
    std::string strTemplate = (std::filesystem::temp_directory_path() / "tarn-bench-config-XXXXXX").string();
    // mkdtemp writes the final name into the string itself. If it fails, m_strConfigHome stays
    // empty and the destructor removes nothing.
    if (mkdtemp(strTemplate.data())) {
        m_strConfigHome = strTemplate;
        m_iConfigSlot = BenchRemoveOnInterrupt(m_strConfigHome);
        setenv("XDG_CONFIG_HOME", m_strConfigHome.c_str(), 1);
    }
    AllocWorkBuffers();
    // The base class gets plain pointers; the unique_ptr members keep ownership of the callbacks
    // and the metamodel. The callbacks are in place before the resources and the metamodel are
    // loaded.
    pkCallbacks = m_pCallbacks.get();
    std::string strLib = std::string(RyGetProgramDir()) + "/libryres.so";
    if (!RyLoadResourceLibrary(strLib.c_str())) std::fprintf(stderr, "cannot load %s\n", strLib.c_str());
    m_pMeta = std::make_unique<JnMetaData>();
    pkMetaData = m_pMeta.get();
}

BenchApplication::~BenchApplication()
{
    // The plain pointer is cleared before its object is freed. The metamodel goes while the
    // callbacks are still set, and the callback object itself is freed only after this body.
    pkMetaData = nullptr;
    m_pMeta.reset();
    pkCallbacks = nullptr;
    if (!m_strConfigHome.empty()) {
        BenchForgetOnInterrupt(m_iConfigSlot);
        std::error_code ec;
        // The error code form keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(m_strConfigHome, ec);
    }
}

void BenchConfigure(JnLocalMdl& mdl, JnMetaData& md, const char* pszModel, const char* pszUser)
{
    // Ids need to differ only within their own container: the group, version and level all get
    // 0x01000001, the language and variant 0x01000000.
    auto* pAll = new JnVerbGroup("<All>", "", Sur(kOwn, 1));
    pAll->LoadAll();
    md.VerbGroups().Add(pAll, pAll->iGetId());
    auto* pUser = new JnUser(pszUser, "", Sur(kOwn, 5), -1);
    pUser->VerbGroups().Add(pAll);
    md.Users().Add(pUser, pUser->iGetId());
    auto* pVersion = new JnVersion("V1", "", Sur(kOwn, 1));
    md.Versions().Add(pVersion, pVersion->iGetId());
    auto* pLevel = new JnLevel("Design", "", Sur(kOwn, 1), 1);
    pLevel->AddUser(pUser);
    // The level is entered twice, under its version and in the metadata's own list.
    pVersion->Levels().AddToTail(pLevel);
    md.Levels().Add(pLevel, pLevel->iGetId());
    auto* pLanguage = new JnLanguage("English", "", Sur(kOwn, 0));
    md.Languages().Add(pLanguage, pLanguage->iGetId());
    auto* pVariant = new JnVarient("Desktop", "", Sur(kOwn, 0));
    md.Flavors().Add(pVariant, pVariant->iGetId());
    mdl.AddModel(kOwn, pszModel, 0);
    // A model named "demo" gets the group path "/srv/models/demo".
    const std::string strGroupPath = std::string("/srv/models/") + pszModel;
    std::snprintf(mdl.Info()->szGrpMdlPath, sizeof mdl.Info()->szGrpMdlPath, "%s", strGroupPath.c_str());
    mdl.setGroupModelPath(strGroupPath.c_str());
    // The current records are chosen by id, after they and the model have been added; SetAuthority
    // comes last, once all of them are set.
    mdl.SetCurrentUser(pUser->iGetId());
    mdl.SetCurrentVersion(kOwn, pVersion->iGetId(), pLevel->iGetId());
    mdl.SetCurrentLanguage(kOwn, pLanguage->iGetId());
    mdl.SetCurrentFlavor(kOwn, pVariant->iGetId());
    mdl.SetAuthority();
}
