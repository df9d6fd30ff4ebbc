// The build manager's client.
#include "program/genui/rybldclient.h"

#include "program/gen/base/build/rymake.h"
#include "program/gen/base/build/ryshellrun.h"
#include "program/gen/base/build/win32mak.h"

#include "platform/oleaut/oleautc.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "winbase/error/errreport.h"
#include "winbase/main/ryshellbuild.h"
#include "resources/ids/generate.h"
#include "resources/ids/groupmodel-extract.h"
#include "resources/ids/make.h"

#include <QStandardPaths>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

// Connects the program to the COM build manager and turns each workspace of a make into one build
// request. The connection is made on first use, registering the manager's program when its class
// is unknown, and is then shared together with an event sink until ReleaseBuildManager ends it.
// Submitting walks the make's workspaces in order and stops at the first that cannot be handed
// over. The manager's finish event comes back through the sink, which copies its messages to the
// error log and counts failed targets. Static initializers at the end install these functions into
// the base's makes.
extern char** environ;

namespace {
namespace fs = std::filesystem;

// Messages with this id are the ones BuildFinished counts as failed targets.
constexpr int kFailedBuildMsg = 12225;

// Manager, sink and advise cookie belong together: GetIRyBuildRequestMgr fills them and
// ReleaseBuildManager clears them. A cookie of 0 means that no events are connected, even when the
// manager itself is.
IRyBuildRequestMgr* s_pRequestMgr = nullptr;
RyBuildRequestCP* s_pEventSink = nullptr;
DWORD s_dwAdviseCookie = 0;
// Grows over the life of the program and is not reset between builds, so a single submission is
// measured as the difference from a value noted beforehand.
int s_nFailedTargets = 0;

// A text that carries its own code, through message 59717 ("%s").
void Report(const std::string& strText) { ErrorLog(kMsgPlainText, strText.c_str()); }

std::string sFormat1(const char* pszFormat, const std::string& strValue)
{
    // The format's length plus the value's is enough, since the value replaces the two characters
    // of "%s". The format must hold exactly one "%s" and no other conversion.
    std::vector<char> buf(std::strlen(pszFormat) + strValue.size() + 1);
    std::snprintf(buf.data(), buf.size(), pszFormat, strValue.c_str());
    return buf.data();
}

const char* pszTrueFalse(int f) { return f ? "TRUE" : "FALSE"; }

// A COM string made from the program's text, freed when it goes.
class Bstr {
public:
    explicit Bstr(const std::string& str) : m_bstr(RyBstrFromCp1252(str.c_str())) {}
    ~Bstr() { SysFreeString(m_bstr); }
    // Copying is ruled out because two objects would then free the same string.
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    // Lets a temporary be passed straight to a COM setter. The string lives until the end of the
    // full expression, which suffices because under COM rules the caller keeps ownership of an
    // input string.
    operator BSTR() const { return m_bstr; }

private:
    BSTR m_bstr;
};

// Taking the pointer by reference lets it be nulled, so a second release does nothing. Null is
// accepted, which allows cleanup code to run whether or not the object was obtained.
template <class I> void SafeRelease(I*& p)
{
    if (p) p->Release();
    p = nullptr;
}

int fEndsWithNoCase(const std::string& str, const char* pszEnd)
{
    const size_t n = std::strlen(pszEnd);
    // A text shorter than the ending can't match; without this test the index below would wrap
    // around.
    if (str.size() < n) return 0;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(str[str.size() - n + i])) !=
            std::tolower(static_cast<unsigned char>(pszEnd[i])))
            return 0;
    return 1;
}

void RemoveIfThere(const std::string& strPath)
{
    // Takes the error instead of throwing, so a file that is absent or in use doesn't interrupt
    // the submission.
    std::error_code ec;
    fs::remove(strPath, ec);
}

// Starts the build manager's program to register it; 0 when it could not be started.
int fStartRegistration(const std::string& strProgram)
{
    std::vector<std::string> args = {strProgram, "/RegServer"};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change once this loop has run. The
    // null entry pushed afterwards ends the list, as posix_spawn requires.
    for (std::string& str : args) argv.push_back(str.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, strProgram.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return 0;
    int iStatus = 0;
    // Waits for the program to end, so that registration has run before the class is looked up
    // again. An interrupted wait is repeated. The exit status is not examined: the return value
    // says only that the program was started.
    while (waitpid(pid, &iStatus, 0) < 0 && errno == EINTR) {
    }
    return 1;
}
} // namespace

void ReportClassObjectError(HRESULT hr)
{
    struct Known {
        HRESULT hr;
        const char* pszText;
    };
    static const Known kKnown[] = {
        {E_NOINTERFACE, "E-BLD-9990023:Tarn Build manager not properly registered (E_NOINTERFACE)"},
        {REGDB_E_READREGDB, "E-BLD-9990023:Error reading the registration database (REGDB_E_READREGDB)"},
        {REGDB_E_CLASSNOTREG, "E-BLD-9990023:Tarn Build manager not properly registered (REGDB_E_CLASSNOTREG)"},
        {CO_E_APPNOTFOUND, "E-BLD-9990023:EXE not found (CO_E_APPNOTFOUND)"},
        {CO_E_DLLNOTFOUND, "E-BLD-9990023:In-process DLL or handler DLL not found (CO_E_DLLNOTFOUND)"},
        {CO_E_ERRORINDLL, "E-BLD-9990023:EXE has error in image (CO_E_ERRORINDLL)"},
        {CO_E_APPDIDNTREG, "E-BLD-9990023:EXE was launched, but it didn't register class object (CO_E_APPDIDNTREG)"},
        {E_ACCESSDENIED, "E-BLD-9990023:General security access failure (E_ACCESSDENIED)"},
    };
    // Codes with a text of their own are reported by it and end the function here; the rest reach
    // the general message below.
    for (const Known& known : kKnown)
        if (known.hr == hr) return Report(known.pszText);
    const uint32_t u = static_cast<uint32_t>(hr);
    char sz[200];
    std::snprintf(sz, sizeof sz,
                  "E-BLD-9990023:General CoGetClassObject() Error. Severity = [%d] Facility = [%d] Code = [%d] : "
                  "HRESULT = [0x%X]",
                  (u >> 31) ? 1 : 0, static_cast<int>((u >> 16) & 0x1FFF), static_cast<int>(u & 0xFFFF), u);
    Report(sz);
}

void ReportSystemError()
{
    // errno is saved first, because the calls that follow may change it.
    const int iCode = errno;
    std::string strText = iCode ? std::strerror(iCode) : "";
    if (strText.size() > 255) strText.resize(255);
    // With errno 0 there is no system text, so the report reads "E-BLD-0:Build error invoking
    // compiler."
    if (strText.empty()) strText = "Build error invoking compiler.";
    Report("E-BLD-" + std::to_string(iCode) + ":" + strText);
}

IRyBuildRequestMgr* Ry32WinMSDevAutomation::GetIRyBuildRequestMgr(int fAllocate)
{
    // There is no message filter whose not-responding dialog would need turning off.
    if (s_pRequestMgr) return s_pRequestMgr;
    // With fAllocate 0 the caller expects an existing connection, so finding none is reported
    // instead of making one.
    if (!fAllocate) {
        Report("E-BLD-9990022:Ry32WinMSDevAutomation::GetIRyBuildRequestMgr() : pIRyBuildRequestMgr and allocate "
               "are both NULL.");
        return nullptr;
    }
    IClassFactory* pFactory = nullptr;
    HRESULT hr = RyGetClassObject(CLSID_RyBuildRequestMgr, IID_IClassFactory, reinterpret_cast<void**>(&pFactory));
    if (FAILED(hr) || !pFactory) {
        ReportClassObjectError(hr);
        // An unregistered class is the one failure worth another try, because starting the
        // manager's program can cure it. The error has already been reported by then, even if the
        // second attempt succeeds.
        if (hr != REGDB_E_CLASSNOTREG) return nullptr;
        const char* pszProgramDir = RyGetProgramDir();
        if (!pszProgramDir || !*pszProgramDir) {
            Report("E-BLD-9990019:Ry32WinMSDevAutomation::GetIRyBuildRequestMgr() : GetModuleFileName() failed.");
            return nullptr;
        }
        const std::string strFolder = std::string(pszProgramDir) + "/";
        const char* pszName = "rybuildsrv";
        if (!fStartRegistration(strFolder + "BIN/" + pszName)) {
            // The buffer is sized from the message text and the folder, with 64 more for the short
            // program name and the terminator.
            std::vector<char> buf(std::strlen(RyResText(kTxtCallBuildServerFailed)) + strFolder.size() + 64);
            std::snprintf(buf.data(), buf.size(), RyResText(kTxtCallBuildServerFailed), "", strFolder.c_str(), pszName);
            ErrorLog(kMsgBuildExpansion, buf.data());
            return nullptr;
        }
        pFactory = nullptr;
        // One retry after registration; a second failure is final, whatever its code.
        hr = RyGetClassObject(CLSID_RyBuildRequestMgr, IID_IClassFactory, reinterpret_cast<void**>(&pFactory));
        if (FAILED(hr) || !pFactory) {
            ReportClassObjectError(hr);
            return nullptr;
        }
    }
    IRyBuildRequestMgr* pMgr = nullptr;
    hr = pFactory->CreateInstance(nullptr, IID_IRyBuildRequestMgr, reinterpret_cast<void**>(&pMgr));
    if (FAILED(hr) || !pMgr) {
        ReportSystemError();
        Report("E-BLD-9990021:Ry32WinMSDevAutomation::GetIRyBuildRequestMgr() : pIClassFactory->CreateInstance() "
               "failed.");
        // The factory has done its work whether or not an instance was made, so it is released on
        // both paths.
        pFactory->Release();
        return nullptr;
    }
    pFactory->Release();
    // The manager is stored before the events are connected. From here on other calls find it, and
    // a failure to connect does not undo it.
    s_pRequestMgr = pMgr;
    s_pEventSink = new RyBuildRequestCP;
    s_dwAdviseCookie = 0;
    IConnectionPoint* pPoint = nullptr;
    if (FAILED(pMgr->QueryInterface(IID_IConnectionPoint, reinterpret_cast<void**>(&pPoint))) || !pPoint ||
        FAILED(pPoint->Advise(s_pEventSink, &s_dwAdviseCookie))) {
        // A failed connection is reported but the manager is still returned, so builds can be
        // submitted without events. The zero cookie tells ReleaseBuildManager that there is
        // nothing to disconnect.
        s_dwAdviseCookie = 0;
        Report("E-BLD-9990022:Ry32WinMSDevAutomation::GetIRyBuildRequestMgr() : AfxConnectionAdvise() failed.");
    }
    SafeRelease(pPoint);
    return s_pRequestMgr;
}

HRESULT RyBuildRequestCP::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // Only the three interfaces this sink implements are answered; *ppv is already null for the
    // rest, as COM expects.
    if (!(riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IRyBuildEvents)) return E_NOINTERFACE;
    *ppv = static_cast<IRyBuildEvents*>(this);
    // The caller receives its own reference and has to release it.
    AddRef();
    return S_OK;
}

ULONG RyBuildRequestCP::AddRef() { return ++m_cRef; }

ULONG RyBuildRequestCP::Release()
{
    // The count is copied before the delete, since the member can't be read once the object is
    // gone.
    const ULONG c = --m_cRef;
    if (c == 0) delete this;
    return c;
}

HRESULT RyBuildRequestCP::BuildFinished()
{
    // Failures here end quietly with S_OK.
    IRyBuildRequestMgr* pMgr = Ry32WinMSDevAutomation::GetIRyBuildRequestMgr(1);
    if (!pMgr) return S_OK;
    IRyBuildMessages* pMessages = nullptr;
    if (FAILED(pMgr->GetMessages(&pMessages)) || !pMessages) return S_OK;
    LONG lCount = 0;
    pMessages->Count(&lCount);
    // The collection counts from 1, so the last item has the index lCount. An item that can't be
    // fetched is skipped and the rest are still logged.
    for (LONG i = 1; i <= lCount; ++i) {
        IRyBuildMessage* pMessage = nullptr;
        if (FAILED(pMessages->Item(i, &pMessage)) || !pMessage) continue;
        LONG lId = 0, lTime = 0;
        BSTR bstrText = nullptr;
        pMessage->get_MessageId(&lId);
        pMessage->get_Text(&bstrText);
        pMessage->get_Time(&lTime);
        // A message may come without text, in which case an empty string is logged. The BSTR
        // belongs to this function and is freed once converted; SysFreeString accepts null.
        const std::string strText = bstrText ? RyCp1252FromOle(bstrText) : std::string();
        SysFreeString(bstrText);
        ErrorLog(strText.c_str(), static_cast<int>(lId), static_cast<time_t>(lTime));
        // This is what carries the result of a build back to iSubmitWorkspacesToBuildManager and
        // iCountFailedTargetMessages.
        if (lId == kFailedBuildMsg) ++s_nFailedTargets;
        pMessage->Release();
    }
    // Emptying the manager's list keeps the next finish event from logging and counting the same
    // messages again.
    pMessages->Clear();
    pMessages->Release();
    return S_OK;
}

void ReleaseBuildManager()
{
    // Never connected: nothing to release, and nothing to report.
    if (!s_pRequestMgr) return;
    ShutDownOwnBuildManager(1);
    IRyBuildRequestMgr* pMgr = Ry32WinMSDevAutomation::GetIRyBuildRequestMgr(0);
    // The sink is disconnected while both ends still exist, and the references are dropped after
    // that. Without a cookie there was no successful Advise to undo.
    if (pMgr && s_dwAdviseCookie) {
        IConnectionPoint* pPoint = nullptr;
        if (SUCCEEDED(pMgr->QueryInterface(IID_IConnectionPoint, reinterpret_cast<void**>(&pPoint))) && pPoint)
            pPoint->Unadvise(s_dwAdviseCookie);
        SafeRelease(pPoint);
    }
    s_dwAdviseCookie = 0;
    SafeRelease(s_pEventSink);
    // With the pointer null again, a second call returns at the top, and a later submission makes
    // a new connection.
    SafeRelease(s_pRequestMgr);
}

int iCountFailedTargetMessages() { return s_nFailedTargets; }

int iSubmitWorkspacesToBuildManager(Ry32WinCMake* pMake)
{
    const int nFailedBefore = s_nFailedTargets;
    IRyBuildRequestMgr* pMgr = Ry32WinMSDevAutomation::GetIRyBuildRequestMgr(1);
    // No manager counts as one failure, so the caller doesn't take the result for success.
    if (!pMgr) return 1;
    // fSubmitWorkspace reads the manager back from the make, so it has to be set before the first
    // submission.
    pMake->SetBuildRequestMgr(pMgr);
    int nFailed = 0;
    SetSubmittingMake(pMake);
    int fFirst = 1;
    for (const auto& pWorkspace : pMake->Workspaces()) {
        // Only the first workspace may clear the build summary; the others pass 0, so they don't
        // wipe what the first one's build wrote.
        const int fSubmitted = pMake->SubmitBuild(pWorkspace.get(), fFirst ? pMake->fClearBuildSummary() : 0);
        fFirst = 0;
        if (!fSubmitted) {
            ++nFailed;
            break;
        }
    }
    // Cleared on the early exit as well, because the loop leaves by break and not by return.
    SetSubmittingMake(nullptr);
    // Adds the workspace that couldn't be submitted to the failed targets reported meanwhile: one
    // refused workspace and a counter gone from 3 to 5 give 1 + 5 - 3 = 3.
    return nFailed + s_nFailedTargets - nFailedBefore;
}

namespace {
// One workspace as one build request of the manager, its projects its targets.
int fSubmitWorkspace(Ry32WinCMake* pMake, RyMakeWorkspace* pWorkspace, int fClearSummary)
{
    auto* pMgr = static_cast<IRyBuildRequestMgr*>(pMake->pkGetBuildRequestMgr());
    // Returns 0 without a report; the later failures in this function log a message first.
    if (!pWorkspace || !pMgr || !pWorkspace->pkGetSolution()) return 0;
    const std::string strSolution = pWorkspace->pkGetSolution()->sGetPath().str();
    // Ends in a slash because project file names are appended to it directly.
    const std::string strFolder = fs::path(strSolution).parent_path().string() + "/";
    if (!pMake->CopyTempProjects(RyString(strFolder), pWorkspace)) {
        ReportSystemError();
        Report("E-BLD-9990001:Ry32WinCMake::SubmitBuild() : CopyTempProjects() failed.");
        return 0;
    }
    IRyMSDevBuildRequest* pRequest = nullptr;
    if (FAILED(pMgr->CreateBuildRequest(&pRequest)) || !pRequest) {
        ReportSystemError();
        Report("E-BLD-9990002:MSDev Build Request function call error.");
        return 0;
    }
    // The setting is a number from 0 to 3 in the order of kStates, so the default "3" is
    // "Restore".
    const LONG lState = std::atoi(pszGetBuildOption("32-bit Options", "Dev Studio Window", "3").c_str());
    if (FAILED(pMgr->put_MSDevWindowState(lState))) {
        static const char* const kStates[] = {"Hidden", "Maximized", "Minimized", "Restore"};
        Report(sFormat1("E-BLD-9990003:Ry32WinCMake::SubmitBuild() : "
                        "m_pIRyBuildRequestMgr->put_MSDevWindowState(%s) failed.",
                        lState >= 0 && lState <= 3 ? kStates[lState] : "Unknown"));
        pRequest->Release();
        return 0;
    }
    // Each failure reports the system error first.
    auto fFail = [&](const std::string& strText) {
        ReportSystemError();
        Report(strText);
        return 0;
    };
    JnLocalMdl* pMdl = JnAppLocalMdl();
    const std::string strModel = pMdl && pMdl->ModelPath() ? pMdl->ModelPath() : "";
    const std::string strSummary = pMake->sGetBuildSummaryPath(RyString(strSolution.c_str())).str();
    const int fStop = pMake->fStopOnError(), fForce = pMake->fForceRebuild(), fDebug = pMake->fIsDebug();
    const char* const pszPrefix = "Ry32WinCMake::SubmitBuild() : pIRyMSDevBuildRequest->";
    int fOk = 1;
    // The chain stops at the first property that is refused, so one failure gives one report, and
    // the request is released in a single place after it. Nothing has been submitted by then.
    if (FAILED(pRequest->put_WorkspacePath(Bstr(strSolution))))
        fOk = fFail(sFormat1(("E-BLD-9990004:" + std::string(pszPrefix) + "put_WorkspacePath(%s) failed.").c_str(),
                             strSolution));
    else if (FAILED(pRequest->put_ModelPath(Bstr(strModel))))
        fOk = fFail(
            sFormat1(("E-BLD-9990005:" + std::string(pszPrefix) + "put_ModelPath(%s) failed.").c_str(), strModel));
    else if (FAILED(pRequest->put_BuildSummaryPath(Bstr(strSummary))))
        fOk = fFail(sFormat1(("E-BLD-9990006:" + std::string(pszPrefix) + "put_BuildSummaryPath(%s) failed.").c_str(),
                             strSummary));
    else if (FAILED(pRequest->put_ClearBuildSummary(fClearSummary ? VARIANT_TRUE : VARIANT_FALSE)))
        fOk = fFail("E-BLD-9990007:" + std::string(pszPrefix) + "put_ClearBuildSummary(" + pszTrueFalse(fClearSummary) +
                    ") failed.");
    else if (FAILED(pRequest->put_StopOnError(fStop ? VARIANT_TRUE : VARIANT_FALSE)))
        fOk = fFail("E-BLD-9990008:" + std::string(pszPrefix) + "put_StopOnError(" + pszTrueFalse(fStop) + ") failed.");
    else if (FAILED(pRequest->put_ForceRebuild(fForce ? VARIANT_TRUE : VARIANT_FALSE)))
        fOk =
            fFail("E-BLD-9990009:" + std::string(pszPrefix) + "put_ForceRebuild(" + pszTrueFalse(fForce) + ") failed.");
    else if (FAILED(pRequest->put_Debug(fDebug ? VARIANT_TRUE : VARIANT_FALSE)))
        fOk = fFail("E-BLD-9990010:" + std::string(pszPrefix) + "put_Debug(" + pszTrueFalse(fDebug) + ") failed.");
    else if (FAILED(pRequest->put_DeleteWorkspace(VARIANT_TRUE)))
        fOk = fFail("E-BLD-9990011:" + std::string(pszPrefix) + "put_DeleteWorkspace(TRUE) failed.");
    if (!fOk) {
        pRequest->Release();
        return 0;
    }

    IRyMSDevTargets* pTargets = nullptr;
    // Sized by the number of build targets, which matches the loop below: it skips projects that
    // are not targets.
    pRequest->CreateTargets(pWorkspace->iCountTargets(), &pTargets);
    const std::string strTargetDir = pMake->sGetTargetDir().str();
    // Depends on the debug setting read above: target folder "/out" gives "/out/Debug/" or
    // "/out/Release/". Listing paths and the outputs to delete are both formed from it.
    const std::string strOut = strTargetDir + (fDebug ? "/Debug/" : "/Release/");
    for (const auto& pProject : pWorkspace->Projects()) {
        if (!fOk || !pTargets) break;
        if (!pProject->fIsBuildTarget()) continue;
        const std::string strName = pProject->sGetTargetName(fDebug).str();
        IRyMSDevTarget* pTarget = nullptr;
        if (FAILED(pTargets->Add(Bstr(strName), &pTarget)) || !pTarget) {
            fOk = fFail(sFormat1(("E-BLD-9990012:Ry32WinCMake::SubmitBuild() : pIRyMSDevTargets->Add(%s, " +
                                  std::string(fDebug ? "DEBUG" : "RELEASE") + ") failed.")
                                     .c_str(),
                                 strName));
            break;
        }
        const std::string strDesign = pProject->sGetDesignName().str();
        const std::string strFile = pProject->sGetFileName().str();
        const std::string strExtension = pProject->sGetTargetExtension().str();
        const std::string strImplementation = strFile + strExtension;
        const std::string strProjectFile = pProject->sGetProjectFile().str();
        std::string strList = strProjectFile;
        // Turns the project file into its listing: "ord.vcxproj" in a release build under "/out"
        // becomes "/out/Release/ord.lst". The 8 is the length of ".vcxproj".
        const size_t iExt = strList.rfind(".vcxproj");
        if (iExt != std::string::npos) strList.replace(iExt, 8, ".lst");
        strList = strOut + strList;
        const char* const pszTarget = "Ry32WinCMake::SubmitBuild() : pIRyMSDevTarget->";
        if (FAILED(pTarget->put_DesignName(Bstr(strDesign)))) {
            fOk = fFail(sFormat1(("E-BLD-9990013:" + std::string(pszTarget) + "put_DesignName(%s) failed.").c_str(),
                                 strDesign));
        } else if (FAILED(pTarget->put_ImplementationName(Bstr(strImplementation)))) {
            fOk = fFail(
                sFormat1(("E-BLD-9990014:" + std::string(pszTarget) + "put_ImplementationName(%s) failed.").c_str(),
                         strImplementation));
        } else if (FAILED(pTarget->put_ProjectPath(Bstr(strFolder + strProjectFile)))) {
            fOk = fFail(sFormat1(("E-BLD-9990015:" + std::string(pszTarget) + "put_ProjectPath(%s) failed.").c_str(),
                                 strFolder + strProjectFile));
        } else {
            if (fForce) {
                // The outputs of an earlier build; a failure to delete is no failure.
                if (fEndsWithNoCase(strExtension, ".exe") && fs::exists(strOut + strFile + ".exe")) {
                    RemoveIfThere(strOut + strFile + ".exe");
                    RemoveIfThere(strOut + strFile + ".lib");
                    RemoveIfThere(strOut + strFile + ".exp");
                } else if (fEndsWithNoCase(strExtension, ".cpp")) {
                    RemoveIfThere(strOut + strFile + ".dll");
                    RemoveIfThere(strOut + strFile + ".so");
                }
                if (pProject->fIsPanel() || pProject->pkGetChained()) RemoveIfThere(strOut + "obj/" + strFile + ".res");
            }
            const std::string strListText =
                "E-BLD-9990016:Ry32WinCMake::SubmitBuild() : pIRyMSDevTarget->put_ListPath(%s) failed.";
            if (FAILED(pTarget->put_ListPath(Bstr(strList))) ||
                FAILED(pTarget->put_ProjectFileName(Bstr(strProjectFile))))
                fOk = fFail(sFormat1(strListText.c_str(), strList));
        }
        // Reached on success and after a refused property alike, so the target's reference is
        // dropped in one place; a failure then ends the loop at its next pass.
        pTarget->Release();
    }
    if (fOk) {
        // The flag passed on is 1 for a batch build or a make set to run at once, and 0 otherwise.
        const int fBatch = pkRepoCallbacks() && pkRepoCallbacks()->fIsBatchBuild();
        if (FAILED(pMgr->SubmitBuild(pRequest, fBatch || pMake->fIsRunAtOnce() ? 1 : 0)))
            fOk = fFail("E-BLD-9990017:Ry32WinCMake::SubmitBuild() : m_pIRyBuildRequestMgr->SubmitBuild() failed.");
    }
    // Shared by success and failure from the target loop onwards; pTargets may be null here, which
    // SafeRelease allows.
    SafeRelease(pTargets);
    pRequest->Release();
    return fOk;
}

std::vector<std::string> DataLocations()
{
    std::vector<std::string> dirs;
    for (const QString& strDir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        dirs.push_back(strDir.toStdString());
    return dirs;
}

std::string DocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

RyShellBuild* OpenShellBuild(const char* pszProgram, const char* pszArguments, const char* pszDirectory,
                             const char* pszLogFile, bool fWait)
{
    // Nothing here keeps the pointer, so the new object is the caller's to manage.
    return new RyShellBuild(pszProgram, pszArguments, pszDirectory, pszLogFile, fWait);
}

// The makes of the base hand their workspaces to this build manager, run their builders in the
// build window and read the desktop's folders from the program's start.
constexpr RyDesktopFolders kDesktopFolders = {
    .pfnDataLocations = &DataLocations,
    .pfnDocumentsFolder = &DocumentsFolder,
};
// Runs during static initialization, before main, so the base has these functions without an
// explicit setup call. The table has static storage, which keeps the installed pointer valid; the
// constant holds what the install call returned.
const RyDesktopFolders* const g_pWithoutDesktop = InstallDesktopFolders(&kDesktopFolders);
constexpr RyBuildManagerCalls kBuildManager = {
    .pfnSubmitWorkspaces = &iSubmitWorkspacesToBuildManager,
    .pfnSubmitWorkspace = &fSubmitWorkspace,
};
const RyBuildManagerCalls* const g_pWithoutManager = InstallBuildManagerCalls(&kBuildManager);
const RyShellBuildOpener g_pfnWithoutWindow = InstallShellBuildOpener(&OpenShellBuild);
} // namespace
