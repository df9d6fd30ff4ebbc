// Start-up, shutdown and idle processing of the program.
#include "program/main/jnprogramapp.h"

#include "program/import/jnimportmodel.h"

#include "program/genui/jngenstatwin.h"
#include "program/genui/batchgen.h"
#include "program/gen/base/jngnr.h"
#include "program/genui/rybldclient.h"
#include "program/genui/bldprops/jnwincompnamedlg.h"
#include "program/genui/bldprops/jnwintcpipuserdlg.h"
#include "program/gen/rmtsys/ryas400conv.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/main/jnwinmdi.h"
#include "program/main/rydlltoappcallbacks.h"
#include "program/main/rytarnapi.h"
#include "program/main/users/jnwinlockwait.h"

#include "actiondiagram/project/adproj.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/rytrashcan.h"

#include "platform/rygui/ryresfile.h"
#include "platform/rygui/ryhelp.h"
#include "platform/ryguicore/rymodal.h"
#include "repository/utils/jnhelpview.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/jnfilehist.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/rychild.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryfileutil.h"
#include "platform/ryutil/rylocale.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"
#include "repository/api/ryflatapi.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/query/ryquerystoremgr.h"
#include "winbase/error/errreport.h"
#include "winbase/error/errstore.h"
#include "winbase/utils/stock.h"
#include "resources/ids/msglog.h"
#include "resources/ids/program.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {
// A line of the batch's own on standard error, its counts put into the text's "%d"s in order.
void Say(std::string strText, std::initializer_list<int> counts)
{
    size_t at = 0;
    for (int iCount : counts) {
        at = strText.find("%d", at);
        if (at == std::string::npos) break;
        const std::string strCount = std::to_string(iCount);
        strText.replace(at, 2, strCount);
        at += strCount.size();
    }
    std::fprintf(stderr, "%s\n", RyCp1252ToUtf8(strText.c_str()).c_str());
}

RyString DefaultMutexFile()
{
    const char* pszDir = std::getenv("XDG_RUNTIME_DIR");
    if (!pszDir || !*pszDir) pszDir = std::getenv("TMPDIR");
    if (!pszDir || !*pszDir) pszDir = "/tmp";
    return RyString(std::string(pszDir) + "/Tarn.exe");
}

// The entries of a section an older program wrote under a name it no longer has move to the
// section's name, once: a key the new section has already keeps its value; the old section
// goes.
void MoveProfileSection(const char* pszProfile, const char* pszOld, const char* pszNew)
{
    auto Keys = [&](const char* pszSection) {
        std::vector<std::string> keys;
        std::vector<char> buf(1 << 16); // far more than a section of settings holds
        RyGetProfileKeys(pszProfile, pszSection, buf.data(), static_cast<int>(buf.size()));
        for (const char* p = buf.data(); *p; p += std::strlen(p) + 1) keys.emplace_back(p);
        return keys;
    };
    const std::vector<std::string> old = Keys(pszOld);
    if (old.empty()) return;
    RyProfileSession session(pszProfile);
    const std::vector<std::string> kept = Keys(pszNew);
    for (const std::string& strKey : old) {
        if (std::any_of(kept.begin(), kept.end(),
                        [&](const std::string& str) { return RyStrCmpI(str.c_str(), strKey.c_str()) == 0; }))
            continue;
        std::vector<char> value(4096);
        while (RyGetProfileString(pszProfile, pszOld, strKey.c_str(), "", value.data(),
                                  static_cast<int>(value.size())) >= static_cast<int>(value.size()) - 1)
            value.resize(value.size() * 2);
        RyWriteProfileString(pszProfile, pszNew, strKey.c_str(), value.data());
    }
    RyWriteProfileString(pszProfile, pszOld, nullptr, nullptr);
    session.fEnd();
}

// The running program's own path, which the bus starts for a client.
std::string ProgramPath()
{
    char szPath[4096];
    ssize_t n = readlink("/proc/self/exe", szPath, sizeof szPath - 1);
    return n > 0 ? std::string(szPath, static_cast<size_t>(n)) : std::string(RyGetProgramDir()) + "/tarn";
}
} // namespace

JnProgramApp::JnProgramApp(std::vector<std::string> args) : strMutexFile(DefaultMutexFile()), m_args(std::move(args)) {}

namespace {
// Help files as the frame's help display reads them, folders of pages: a context is shown
// only when it has a page of its own, so that a caller may try the next one; the contents
// when asked for no context. Windows help files have no viewer here.
class PageHelpViewer : public JnHelpViewer {
public:
    int HtmlHelp(const char* pszFile, unsigned uCommand, unsigned long dwData) override
    {
        const HelpDisplay help(pszFile);
        const int fContext = uCommand == HH_HELP_CONTEXT && dwData;
        const RyString strPage = fContext ? help.OwnPageFor(dwData) : help.PageFor(0);
        std::error_code ec;
        if (strPage.IsEmpty() || !std::filesystem::is_regular_file(strPage.str(), ec)) return 0;
        return RyGetModalService()->ShowHelp(strPage.c_str(), fContext ? dwData : 0);
    }
    int WinHelp(const char*, unsigned, unsigned long) override { return 0; }
};
} // namespace

JnProgramApp::~JnProgramApp() { ExitInstance(); }

int JnProgramApp::InitInstance()
{
    // The registration switches end the run.
    switch (RyFindRegistrationSwitch(m_args)) {
    case RyRegSwitch::Register:
        return iExitCode = fRegisterTarnServer(ProgramPath()) ? kExitNormal : kExitStartFailed, 0;
    case RyRegSwitch::Unregister: return iExitCode = fUnregisterTarnServer() ? kExitNormal : kExitStartFailed, 0;
    case RyRegSwitch::None: break;
    }
    // A stop by SIGTERM or SIGINT ends the compilers and tools the program started first.
    RyInstallChildEnders();
    // A System i conversation asks for its login in "TCP/IP Connection Details".
    RySetLoginAsker(&JnWinTcpipUserDlg::iAsk);
    // A computer without a name asks for one in "Local Computer Name".
    RySetComputerNameAsker(&JnWinComputerNameDlg::Ask);
    // Without a session bus the program runs without its automation server.
    m_pAutomation = std::make_unique<RyTarnApiServer>();
    if (!m_pAutomation->fStart()) m_pAutomation.reset();
    hInstanceMutex = nullptr;
    m_pAppCallbacks = new RyDllToAppCallbacks;
    pkCallbacks = m_pAppCallbacks;

    iExitCode = kExitStartFailed;
    if (!RyGetProfileFile(m_strProfile, ".ini")) return 0;
    m_fReachedProfile = 1;
    // The action diagram's settings of an older program.
    MoveProfileSection(m_strProfile.c_str(), "Action Dazuzidavo", "Action Diagram");
    // What a stopped run left beside the profile.
    RyRemoveLeftovers(m_strProfile.c_str());
    if (!RyGetHelpFile(m_strHelp)) {
        m_strHelp = "Tarn.chm";
        RyGetFilePath(m_strHelp, nullptr);
    }
    m_pHelpViewer = std::make_unique<PageHelpViewer>();
    pkHelpViewer = m_pHelpViewer.get();
    AllocWorkBuffers();
    occManager.Enable();
    RyInitializeWidgets();
    pkLocale = new RyLocale();
    LoadResourceFile();
    if (!pkResFile->isLoaded()) return 0;
    pkQryStoreMgr = new RyQueryStoreMgr();
    InitStock();
    JnIntOptions::LoadIntOptions();
    InitAD();
    pkErrStore = new RyErrStore(&m_errHost, &m_errObjects);
    // The batch flags are known before the frame, so that a batch run shows no splash.
    if (!m_args.empty()) {
        cmdInfo.Parse(m_args);
        int fBatchBuild = !cmdInfo.fIsEmbedded() && (cmdInfo.fIsGen() || cmdInfo.fIsGenBuild() || cmdInfo.fIsBuild());
        m_pAppCallbacks->SetBatchFlags(fBatchBuild, !fBatchBuild && !cmdInfo.fIsEmbedded() && cmdInfo.fIsImport());
        // Nobody is there to answer a box: a batch logs every message instead.
        if (m_pAppCallbacks->fIsBatchBuild() || m_pAppCallbacks->fIsBatchImport()) pkErrStore->SetErrBatchMode(1);
    }

    // The frame base itself logs a discarded tool bar layout, once.
    // Every batch, an import's among them, starts without the splash and its wait.
    pkMainFrame = new JnWinMDI(m_strHelp.c_str(), !fIsBatchRun());
    if (!cmdInfo.fIsEmbedded() && !m_pAppCallbacks->fIsBatchBuild() && !m_pAppCallbacks->fIsBatchImport())
        m_pLockWait = std::make_unique<JnWinLockWait>();
    Progressf("%s", "");
    InitTypeBmpTables();

    iExitCode = kExitNormal;
    if (!m_args.empty()) {
        // A start by COM opens nothing and makes no component manager.
        if (cmdInfo.fIsEmbedded()) return 1;
        if (!fCommandLineStart()) return 0;
    } else {
        OpenLastModel();
    }
    pkCompMgr = new RyComponentManager();
    pkAcquireInstanceMutex();
    return 1;
}

void JnProgramApp::LoadResourceFile()
{
    // The language is compared exactly: "JPN" is not Japanese here.
    if (pkLocale->m_osGetsLanguage().str() == "jpn") {
        pkResFile = new ResourceFile("libryres.jpn.so");
        if (pkResFile->isLoaded()) return;
        delete pkResFile;
    }
    pkResFile = new ResourceFile("libryres.so");
}

int JnProgramApp::fCommandLineStart()
{
    const char* pszModel = cmdInfo.m_strFileName.c_str();
    if (!*pszModel) return 1;
    int fBatchBuild = m_pAppCallbacks->fIsBatchBuild();
    int fBatchImport = m_pAppCallbacks->fIsBatchImport();
    errno = 0;
    int fExists = access(pszModel, F_OK) == 0;
    // A batch whose model is missing ends before anything else, with the system's reason.
    if ((fBatchBuild || fBatchImport) && !fExists) {
        const int iError = errno ? errno : ENOENT;
        const std::string strModel = RyCp1252ToUtf8(pszModel);
        errno = iError;
        std::perror(strModel.c_str());
        return iExitCode = kExitModelMissing, 0;
    }
    // Nobody is there to answer a batch's box.
    std::optional<RyUnattendedModalService> unattended;
    if (fBatchBuild || fBatchImport) unattended.emplace();
    pkMainFrame->OpenLocalMDL(pszModel);
    if ((fBatchBuild || fBatchImport) && !pkLocalMdl) return EndBatch(pszModel, kExitModelNotOpened);
    if (fBatchImport) {
        RyString strInput = cmdInfo.GetImportFile();
        // Nobody can name another file: the batch ends with its message, on standard error
        // and in its log.
        auto Refuse = [&](int iMsgId, int iCode, const char* pszReason) {
            ErrorLog(iMsgId, strInput.c_str(), pszReason);
            std::string strText = RyResText(iMsgId);
            for (const char* psz : {strInput.c_str(), pszReason})
                if (size_t at = strText.find("%s"); at != std::string::npos) strText.replace(at, 2, psz ? psz : "");
            std::fprintf(stderr, "%s\n", RyCp1252ToUtf8(strText.c_str()).c_str());
            EndBatch(pszModel, kExitNormal);
            if (iExitCode == kExitNormal) iExitCode = iCode;
            return 0;
        };
        if (!*strInput.c_str() || access(strInput.c_str(), F_OK) != 0)
            return Refuse(kMsgImportFileMissing, kExitStartFailed, nullptr);
        // The input is opened and read: a folder or a file without read permission is no input.
        errno = 0;
        char c = 0;
        std::FILE* pInput = std::fopen(strInput.c_str(), "rb");
        const bool fRead = pInput && (std::fread(&c, 1, 1, pInput) == 1 || (std::feof(pInput) && !std::ferror(pInput)));
        const int iErr = errno ? errno : EIO;
        if (pInput) std::fclose(pInput);
        if (!fRead) return Refuse(kMsgImportFileUnreadable, kExitStartFailed, std::strerror(iErr));
        // The extract is imported without questions; 4 after errors or a failed save.
        JnImportArgs args(pszModel, strInput.c_str());
        const int iCode = args.iRun();
        // The errors beside the count: a run that failed never reads as the count alone.
        const int iErrors = args.iGetErrors();
        Say(RyResText(iErrors == 1 ? kTxtBatchObjectsImportedOneError : kTxtBatchObjectsImported),
            {args.iGetObjects(), iErrors});
        // What stopped it, or its first fault: the last message of a run is its message log's.
        if (iCode != kExitNormal && pkErrStore) {
            for (RyErrMessage* p = pkErrStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = pkErrStore->GetNext()) {
                if (!p) continue;
                const bool fFault = !p->fIsWarningOrInformation();
                if (fFault) std::fprintf(stderr, "%s\n", RyCp1252ToUtf8(p->pszGetText()).c_str());
                delete p;
                if (fFault) break;
            }
            pkErrStore->EndIO();
        }
        return EndBatch(pszModel, iCode);
    }
    if (fBatchBuild) {
        RyString strMode = cmdInfo.GetModeWord();
        iBatchGenBuild(&strMode);
        // What it did, or what stopped it; every generated file it could not put in place.
        if (int iCount = iBatchGeneratedCount(); iCount >= 0)
            Say(RyResText(kTxtBatchObjectsGenerated), {iCount});
        else
            TellLastMessage();
        for (const std::string& strFile : BatchFilesNotWritten()) Say(JnGnrNotWrittenText(strFile), {});
        // A record the message log could not take is a failure the log cannot tell.
        const int nLost = pkErrStore ? pkErrStore->iGetRecordsLost() : 0;
        if (nLost > 0) Say(RyResText(kMsgLogRecordsLost), {nLost});
        return EndBatch(pszModel, fBatchSucceeded() && nLost == 0 ? kExitNormal : kExitBatchFailed);
    }
    return 1;
}

int JnProgramApp::fIsBatchRun() const
{
    return m_pAppCallbacks && (m_pAppCallbacks->fIsBatchBuild() || m_pAppCallbacks->fIsBatchImport());
}

int JnProgramApp::EndBatch(const char* pszModel, int iCode)
{
    iExitCode = iCode;
    if (!pkErrStore) return 0;
    if (iCode != kExitNormal) TellLastMessage();
    // "<name>.log" beside the model; a dot in a folder name does not count.
    std::string strLog = pkLocalMdl ? pkLocalMdl->ModelPath() : pszModel;
    size_t iName = strLog.find_last_of("/\\");
    iName = iName == std::string::npos ? 0 : iName + 1;
    size_t iDot = strLog.rfind('.');
    strLog = iDot != std::string::npos && iDot >= iName ? strLog.substr(0, iDot + 1) + "log" : strLog + ".log";
    // A log that cannot be written is told with the system's reason.
    errno = 0;
    JnFileDesc file;
    if (!file.fOpen(strLog.c_str(), "w") || !pkErrStore->WriteToFile(file, 0) || !file.Close()) {
        if (!errno) errno = EIO;
        std::perror(strLog.c_str());
        if (iExitCode == kExitNormal) iExitCode = kExitLogNotWritten;
    }
    return 0;
}

void JnProgramApp::TellLastMessage()
{
    if (!pkErrStore) return;
    RyErrMessage* pLast = pkErrStore->GetLast();
    pkErrStore->EndIO();
    if (pLast && pLast != RY_ERR_END_OF_FILE) {
        std::fprintf(stderr, "%s\n", RyCp1252ToUtf8(pLast->pszGetText()).c_str());
        delete pLast;
    }
}

void JnProgramApp::OpenLastModel()
{
    if (!GetDefault("options", "Open File1 on startup", 0)) return;
    const char* pszFile = JnGetLastFile(0);
    if (*pszFile) pkMainFrame->OpenLocalMDL(pszFile);
}

void* JnProgramApp::pkAcquireInstanceMutex()
{
    if (!m_fFirstMutexAttempt && hInstanceMutex) return hInstanceMutex;
    int fd = open(strMutexFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) {
        if (!m_fFirstMutexAttempt) ErrorLog(kMsgInstanceGainsMacros);
        m_fFirstMutexAttempt = 0;
        m_fdMutex = fd;
        // The instance that holds the lock serves the automation objects under the well-known name.
        if (m_pAutomation) m_pAutomation->fOwnName();
        return hInstanceMutex = &m_fdMutex;
    }
    if (fd >= 0) close(fd);
    if (m_fFirstMutexAttempt) ErrorLog(kMsgInstanceWithoutMacros);
    m_fFirstMutexAttempt = 0;
    return hInstanceMutex = nullptr;
}

int JnProgramApp::OnIdle(int iCount)
{
    if (!hInstanceMutex) pkAcquireInstanceMutex();
    JnDisableMessages();
    int fMore = JnApplication::OnIdle(iCount);
    JnEnableMessages();
    if (fMore) return 1;
    if (pkMainFrame) {
        pkMainFrame->CleanUpWindows();
        pkMainFrame->SendMessage(kJnIdleMessage);
    }
    return 0;
}

int JnProgramApp::ExitInstance()
{
    if (m_fExitDone) return 0;
    m_fExitDone = 1;
    // No client reaches the model once shutdown has begun.
    m_pAutomation.reset();
    if (m_fReachedProfile) {
        // What the windows and the options keep of themselves as they go is written to the
        // user's settings in one write at the end.
        RyProfileSession settings(m_strProfile.c_str());
        // A build still running is cancelled; the connection goes before the windows.
        ReleaseBuildManager();
        // Nothing the program started outlives it.
        RyEndChildren(SIGTERM);
        CloseGenStatus();
        m_pLockWait.reset();
        delete pkMainFrame;
        pkMainFrame = nullptr;
        ReleaseConversations();
        JnKillAD();
        DeleteStock();
        delete pkResFile;
        pkResFile = nullptr;
        delete pkErrStore;
        pkErrStore = nullptr;
        delete pkLocale;
        pkLocale = nullptr;
        // The flat API's enumerators and handles go before the manager their stores are in.
        ResetFlatModelApi();
        delete pkQryStoreMgr;
        pkQryStoreMgr = nullptr;
        delete pkCompMgr;
        pkCompMgr = nullptr;
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        delete pkMetaData;
        pkMetaData = nullptr;
        JnIntOptions::SaveIntOptions();
        settings.fEnd();
        FreeWorkBuffers();
        JnClearFileLst();
        RyGUIFileTrashCan_Empty();
        m_strProfile = "";
        m_strHelp = "";
        if (pkHelpViewer == m_pHelpViewer.get()) pkHelpViewer = nullptr;
        m_pHelpViewer.reset();
    }
    // A start that ends before the profile was found has made the callback object only.
    pkCallbacks = nullptr;
    delete m_pAppCallbacks;
    m_pAppCallbacks = nullptr;
    if (m_fReachedProfile) DeleteTypeBmpTables();
    if (m_fdMutex >= 0) {
        flock(m_fdMutex, LOCK_UN);
        close(m_fdMutex);
        m_fdMutex = -1;
    }
    hInstanceMutex = nullptr;
    return 0;
}
