// The Windows NT build request.
#include "program/genui/rybldrequest.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/base/jngenstatus.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/gen/rmtsys/ryremotecfg.h"
#include "program/gen/rmtsys/ryrpcconv.h"
#include "program/gen/base/build/buildevt.h"
#include "program/genui/genlst.h"
#include "program/genui/ry32ntmake.h"
#include "program/genui/ry32ntmakermt.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/utils/jnapplication.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/genrun.h"
#include "resources/ids/ntbuild.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
// Builds the Windows NT events of a request in two ways. fWriteMakeFiles first drops and recreates
// the database objects, then hands the events to a make if one of them is server code. fRun works
// against a server: it transfers the sources, deletes objects, compiles the database objects and
// then submits the make. Both split the events with fIsServerDatabaseEvent and fIsServerCodeEvent.
// fRun owns the make and lends it to the submit step through m_pMake, so fBuildOnServer has a make
// to submit only while fRun is running.
const char* const kSource = "Rmtbldrq";

// Gives an empty string, not null, when the event, its implementation object or its system value
// is absent, so callers can pass the result straight to strcmp.
const char* SysValueOf(JnBuild* pEvent)
{
    JnImplObj* pImpl = pEvent ? pEvent->pkGetImplObj() : nullptr;
    return pImpl && pImpl->GetSysVal() ? pImpl->GetSysVal()->Value() : "";
}

int fIsNT(JnBuild* pEvent) { return pEvent && pEvent->pkGetImplObj() && pEvent->pkGetImplObj()->fIsWINNTObj(); }

int fIsDatabaseImpl(JnBuild* pEvent)
{
    const char* psz = SysValueOf(pEvent);
    return std::strcmp(psz, "ODBCWinNT") == 0 || std::strcmp(psz, "OracleWinNT") == 0;
}

// The root folder of the NT makes: "sourcedir" of "WinNTCFnc".
RyString MakeRoot()
{
    // The trailing slash is part of the root: a folder resolved to "C:/gen" becomes "C:/gen/".
    return RyString(
        (sResolveBuildFolder(pszGetBuildOption(sGenFncSection(kGenGroupWindowsNT).c_str(), "sourcedir", "").c_str()) +
         "/")
            .c_str());
}

void ClearStatus()
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->SetMDIStatusText("");
}
} // namespace

// Tables and views count whatever their implementation; a function counts only when its system
// value is "ODBCWinNT" or "OracleWinNT". Such a function is therefore not server code, and the two
// tests never both accept one event.
int RyRemoteBuildRequestWinNT::fIsServerDatabaseEvent(JnBuild* pEvent)
{
    if (!fIsNT(pEvent)) return 0;
    JnObjType* pType = pEvent->pkGetObjType();
    return pType == pk_TYPE_Table || pType == pk_TYPE_View || (pType == pk_TYPE_Function && fIsDatabaseImpl(pEvent));
}

int RyRemoteBuildRequestWinNT::fIsServerCodeEvent(JnBuild* pEvent)
{
    if (!fIsNT(pEvent)) return 0;
    JnObjType* pType = pEvent->pkGetObjType();
    // A package counts only when its system value equals the language set for Windows NT, while a
    // function needs no such match.
    return (pType == pk_TYPE_Function && !fIsDatabaseImpl(pEvent)) ||
           (pType == pk_TYPE_Package && sGenPlaceLanguage(kGenGroupWindowsNT) == SysValueOf(pEvent));
}

int RyRemoteBuildRequestWinNT::fAnyServerCode() const
{
    for (JnBuild* pEvent : m_events)
        if (fIsServerCodeEvent(pEvent)) return 1;
    return 0;
}

int RyRemoteBuildRequestWinNT::fBuildNTDatabaseObjects()
{
    // Drops run from the last event to the first, so a view listed after its table goes before the
    // table it reads. Functions are not dropped here. A failed drop ends the method before any
    // script has run.
    for (auto it = m_events.rbegin(); it != m_events.rend(); ++it) {
        JnObjType* pType = (*it)->pkGetObjType();
        if (!fIsNT(*it) || (pType != pk_TYPE_Table && pType != pk_TYPE_View)) continue;
        if (!(*it)->fDropODBCObject(pkList)) return 0;
    }
    for (JnBuild* pEvent : m_events) {
        if (fCancelled()) break;
        if (!fIsServerDatabaseEvent(pEvent)) continue;
        if (!pEvent->rkGetSourceFile().Exists()) {
            // A missing source file costs only this event: it is logged, its status stays as it
            // was, and the loop goes on.
            ErrorLog(kMsgSourceFileMissing, pEvent->rkGetSourceFile().Path());
            continue;
        }
        SetStatus(pEvent, pEvent->fRunODBCScript(pkList));
    }
    return 1;
}

int RyRemoteBuildRequestWinNT::fWriteMakeFiles()
{
    if (!fBuildNTDatabaseObjects()) return 0;
    // Without server code the database objects were the whole job, so this is success and no build
    // options are needed.
    if (!fAnyServerCode()) return 1;
    JnBuildOptions* pOptions = pkGetBuildOptions();
    RY_ASSERT_AT(pOptions, 1103, return 0);
    RY_ASSERT_AT(pOptions->FindImplObj(pk_TYPE_Function, sGenPlaceLanguage(kGenGroupWindowsNT).c_str()), 1108, return 0);
    Ry32WinNTMake make(2, 1, fRunAtOnce);
    make.fMake(m_events, MakeRoot());
    return 1;
}

int RyRemoteBuildRequestWinNT::fRun()
{
    if (!fBatch) ResetGenStatusTotalLines();
    auto pMake = std::make_unique<Ry32WinNTMakeRemote>(2, 1, 0);
    // m_pMake borrows the object that the local unique_ptr owns. Each return below must clear it
    // first, or it would point to a destroyed make.
    m_pMake = pMake.get();
    const int fProjects = pMake->fMake(m_events, MakeRoot());
    for (JnBuild* pEvent : m_events) {
        if (fCancelled()) break;
        if (!fIsNT(pEvent)) continue;
        if (!pEvent->rkGetSourceFile().Exists()) {
            ErrorLog(kMsgSourceFileMissing, pEvent->rkGetSourceFile().Path());
            ShowLog();
            continue;
        }
        if (!fBatch) NextGenStatusObject(pEvent->pobjGetObject());
        // One failed transfer ends the whole run, unlike a missing file, which is skipped. The
        // project folders are removed because no build will follow.
        if (!pEvent->TransferSource()) {
            ShowLog();
            pMake->RemoveProjectDirs();
            m_pMake = nullptr;
            return 0;
        }
    }
    if (!fDeleteObjects()) {
        m_pMake = nullptr;
        return 0;
    }
    for (JnBuild* pEvent : m_events) {
        if (fCancelled()) break;
        if (!fIsServerDatabaseEvent(pEvent)) continue;
        if (!pEvent->rkGetSourceFile().Exists()) {
            ErrorLog(kMsgSourceFileMissing, pEvent->rkGetSourceFile().Path());
            continue;
        }
        // The build file must be on the server before SubmitCompile starts; events of another
        // class have none to copy.
        if (auto* pNT = dynamic_cast<JnBuildNT*>(pEvent)) pNT->fCopyBuildFileToServer();
        // A compile that stops because the user cancelled is not logged as a failure.
        if (!pEvent->SubmitCompile() && !fCancelled()) ErrorLog(kMsgNtBuildFailed, pEvent->rkGetSourceFile().Path());
    }
    // Submitted last, after the database objects are compiled, and only when the make reported
    // projects.
    if (fProjects) fBuildOnServer();
    m_pMake = nullptr;
    // A batch run returns here, leaving the status bar and status lines alone, and reports 1 even
    // after a cancel; an interactive run reports 0 then.
    if (fBatch) return 1;
    ClearStatus();
    if (fCancelled()) return 0;
    ResetGenStatusLines();
    return 1;
}

int RyRemoteBuildRequestWinNT::fBuildOnServer()
{
    // Nothing to build on the server counts as success. After a failed submit the log is shown and
    // the project folders are removed.
    if (!fAnyServerCode()) return 1;
    if (fSubmitServerBuild()) return 1;
    ShowLog();
    if (m_pMake) m_pMake->RemoveProjectDirs();
    return 0;
}

int RyRemoteBuildRequestWinNT::fSubmitServerBuild()
{
    RyConversationManager* pManager = pkGetConversationManager(0);
    RyConversation* pConv = pManager ? pManager->pkConnect('N') : nullptr;
    if (!pConv) {
        ErrorLog(kMsgNoConversation);
        return 0;
    }
    if (!fBatch) {
        char sz[512];
        std::snprintf(sz, sizeof sz, RyResText(kTxtSubmittingRemoteCompile), pConv->szName());
        if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->SetMDIStatusText(sz);
        SetGenStatusText(sz);
    }
    RY_ASSERT_AT(pkGetBuildOptions(), 1497, return 0);
    const RyString strSection = pConv->pkGetRemoteInfo() ? pConv->pkGetRemoteInfo()->sGetBuildSection() : RyString();
    // Reads the section of the connected system first. Only keys read with fFallback set, here the
    // two folders, are looked up again in "WINNT build" when the first value is empty.
    auto Read = [&](const char* pszKey, int fFallback, const char* pszDefault) {
        std::string str = pszGetBuildOption(strSection, pszKey, pszDefault).str();
        if (str.empty() && fFallback) str = pszGetBuildOption("WINNT build", pszKey, pszDefault).str();
        return str;
    };
    const std::string strSourceDir = Read("srvsrcdir", 1, "").substr(0, 255);
    const std::string strTargetDir = Read("srvtgtdir", 1, "").substr(0, 255);
    // atoi turns an empty setting into 0, so a priority that is not configured is sent as 0.
    const int iQueue = std::atoi(Read("BuildQuePriority", 0, "").c_str());
    const int iExec = std::atoi(Read("NTExecutionPriority", 0, "").c_str());
    const std::string strSwitches =
        sRemoteBuildSwitches(Read("StopBuild", 0, "0"), Read("ForceBuild", 0, "1"), Read("Debug", 0, "0"));
    // The connection is asked for again after the settings are read, and the submit uses this
    // second result, so it is checked anew.
    pConv = pManager->pkConnect('N');
    if (!pConv || !m_pMake) {
        if (!pConv) ErrorLog(kMsgNoConversation);
        return 0;
    }
    auto* pRpc = dynamic_cast<RyRPCConversation*>(pConv);
    // The solutions go first; if they fail, && keeps the makes from being submitted.
    return m_pMake->fSubmitRemoteSolutions(pRpc, strSourceDir.c_str()) &&
                   m_pMake->fSubmitRemoteMakes(pRpc, iExec, iQueue, RyString(strSwitches.c_str()), strTargetDir.c_str(),
                                               strSourceDir.c_str())
               ? 1
               : 0;
}
