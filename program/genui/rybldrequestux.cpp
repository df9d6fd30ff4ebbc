// The HP-UX build request.
#include "program/genui/rybldrequest.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/base/gensub.h"
#include "program/gen/base/jngenstatus.h"
#include "program/gen/rmtsys/ryconversation.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/gen/rmtsys/ryremotecfg.h"
#include "program/gen/rmtsys/ryrpcall.h"
#include "program/gen/base/build/buildevt.h"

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
#include "resources/ids/hpuxbuild.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {
// Builds the HP-UX events of a request on a remote system. fRun first asks whether a make is
// already active there, then transfers the sources, deletes objects and compiles each event.
// Functions not implemented in Oracle need one more step: their names are written to funclist.bld,
// the list is sent over, and a single remote make builds them together. The check and the make
// share one remote program and one fixed-layout block, which carries the request out and the reply
// back. Each step connects anew through pkConnectUnix.
const char* const kSource = "Rmtbldrq";
const char* const kBuildSection = "HPUX build";

int fIsHpux(JnBuild* pEvent)
{
    JnImplObj* pImpl = pEvent ? pEvent->pkGetImplObj() : nullptr;
    return pImpl && pImpl->fIsHPUXObj();
}

// Unlike fIsHpux this does not accept a null event, so callers test with fIsHpux first. A missing
// name comes back as an empty string, which strcmp can take.
const char* ImplName(JnBuild* pEvent)
{
    JnImplObj* pImpl = pEvent->pkGetImplObj();
    return pImpl && pImpl->GetSysVal() ? pImpl->GetSysVal()->Value() : "";
}

// Copies at most iWidth - 1 bytes, so a field in a zeroed block keeps its closing null. With width
// 2, "10" is cut to "1". The width must be at least 1, or the subtraction wraps around, and the
// field must lie inside the block.
void PutText(std::string& strBlock, size_t iOffset, size_t iWidth, const std::string& strText)
{
    const size_t n = std::min(strText.size(), iWidth - 1);
    std::memcpy(strBlock.data() + iOffset, strText.data(), n);
}

std::string Formatted(int idText, const char* pszArg)
{
    char sz[512];
    // The resource text is the format string, so it must take one string argument at most. Results
    // beyond 511 characters are cut.
    std::snprintf(sz, sizeof sz, RyResText(idText), pszArg);
    return sz;
}

// Logs the failure itself, so callers only need to return on null.
RyConversation* pkConnectUnix()
{
    RyConversationManager* pManager = pkGetConversationManager(0);
    RyConversation* pConv = pManager ? pManager->pkConnect('U') : nullptr;
    if (!pConv) ErrorLog(kMsgNoConversation);
    return pConv;
}

// A key of the system's build section, else of "HPUX build", each with its own default.
std::string MakeSetting(RyConversation& conv, const char* pszKey, const char* pszDefault, const char* pszFallback,
                        size_t iMax)
{
    RyRemoteCfgInfo* pInfo = conv.pkGetRemoteInfo();
    std::string str = pInfo ? pszGetBuildOption(pInfo->sGetBuildSection().c_str(), pszKey, pszDefault).str() : "";
    // An empty value counts as not set, so a blank entry in the system's section also leads to the
    // shared section. Callers pass an iMax one below the width of the field in the make block,
    // such as 99 for 100.
    if (str.empty()) str = pszGetBuildOption(kBuildSection, pszKey, pszFallback).str();
    if (str.size() > iMax) str.resize(iMax);
    return str;
}

std::string ListingOf(const std::string& strPath)
{
    const size_t iSlash = strPath.find_last_of('/');
    const size_t iDot = strPath.rfind('.');
    // A dot before the last slash belongs to a folder: "/a.b/foo" gives an empty string, while
    // "/src/foo.pc" gives "/src/foo.lst".
    if (iDot == std::string::npos || (iSlash != std::string::npos && iDot < iSlash)) return std::string();
    return strPath.substr(0, iDot + 1) + "lst";
}
} // namespace

// Lays out the request at fixed offsets that the remote program must share. Bytes 2 to 257 stay
// empty, since the reply puts its error text there. The last field ends at 536, so kMakeBlockLen
// must be no smaller.
std::string RyRemoteBuildRequestUnix::MakeBlock(int fCheckOnly, const std::string& strApplDir,
                                                const std::string& strOptions, const std::string& strDebug,
                                                const std::string& strLinkOptions)
{
    std::string strBlock(kMakeBlockLen, '\0');
    PutText(strBlock, 0, 2, "0");
    // A check needs no make settings, so those fields stay zero and only the flag at 534 tells the
    // program what is wanted.
    if (!fCheckOnly) {
        PutText(strBlock, 258, 32, "funclist.bld");
        PutText(strBlock, 290, 10, "src");
        PutText(strBlock, 300, 100, strApplDir);
        PutText(strBlock, 400, 100, strOptions);
        PutText(strBlock, 500, 2, strDebug);
        PutText(strBlock, 502, 32, strLinkOptions);
    }
    PutText(strBlock, 534, 2, fCheckOnly ? "1" : "0");
    return strBlock;
}

// With fCheckOnly set, 1 means that no make is active; otherwise 1 means that the make returned no
// error text.
int RyRemoteBuildRequestUnix::fRunMake(int fCheckOnly)
{
    RyConversation* pConv = pkConnectUnix();
    if (!pConv) return 0;
    RY_ASSERT_AT(pkGetBuildOptions(), 336, return 0);
    std::string strBlock;
    if (fCheckOnly) {
        strBlock = MakeBlock(1, "", "", "", "");
    } else {
        const std::string strApplDir = MakeSetting(*pConv, "appldir", "", "", 99);
        const std::string strOptions = MakeSetting(*pConv, "c++compopts", "", "", 99);
        const std::string strDebug = MakeSetting(*pConv, "Debug", "1", "1", 1);
        const std::string strLink = MakeSetting(*pConv, "link options", "1", "", 31);
        if (!fBatch) SetGenStatusText(Formatted(kTxtSubmittingRemoteCompile, pConv->szName()).c_str());
        strBlock = MakeBlock(0, strApplDir, strOptions, strDebug, strLink);
    }
    RyRemoteProgramCall call(pConv, JnBuildUX::ProgramName("librymkapp").c_str());
    // The call writes its reply over the request in strBlock, so everything read below is the
    // server's answer.
    if (!call.fCall(strBlock.data(), kMakeBlockLen, 2, 0)) return 0;
    if (fCheckOnly) {
        if (strBlock[0] != '2' || strBlock[1] != '\0') return 1;
        ErrorLog(kMsgHpuxBuildActive);
        return 0;
    }
    // The error field may be filled to its end without a null, so the length is capped at 256,
    // which stops just before the field at 258.
    const std::string strError(strBlock.data() + 2, strnlen(strBlock.data() + 2, 256));
    if (strError.empty()) return 1;
    ErrorLog(kMsgHpuxMakeError, strError.c_str());
    return 0;
}

std::vector<JnBuild*> RyRemoteBuildRequestUnix::Functions() const
{
    std::vector<JnBuild*> functions;
    // strcmp is nonzero for names other than "Oracle", so Oracle functions are left out; fRun sets
    // their status itself.
    for (JnBuild* pEvent : m_events)
        if (fIsHpux(pEvent) && pEvent->pkGetObjType() == pk_TYPE_Function && std::strcmp(ImplName(pEvent), "Oracle"))
            functions.push_back(pEvent);
    return functions;
}

int RyRemoteBuildRequestUnix::fWriteFunctionList(const std::vector<JnBuild*>& functions, std::string& strPath)
{
    JnBuildOptions* pOptions = pkGetBuildOptions();
    JnImplObj* pImpl =
        pOptions ? pOptions->FindImplObj(pk_TYPE_Function, sGenPlaceLanguage(kGenGroupHPUX).c_str()) : nullptr;
    RY_ASSERT_AT(pImpl, 486, return 0);
    strPath = sResolveBuildFolder(pImpl->GetSourceDir()) + "/funclist.bld";
    // Binary mode keeps each line end a single line feed, also where text mode would write a
    // carriage return too.
    std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
    if (!out) return 0;
    for (JnBuild* pEvent : functions) {
        out << pEvent->pszGetMemberName() << '\n';
        const std::string strListing = ListingOf(pEvent->rkGetSourceFile().Path());
        // Removes the listing of an earlier build, so that it cannot be taken for the result of
        // this one.
        if (!strListing.empty()) std::remove(strListing.c_str());
    }
    // Flushing first brings a late write error, such as a full disk, into the stream state that
    // the return value tests.
    out.flush();
    return out ? 1 : 0;
}

int RyRemoteBuildRequestUnix::fTransferFunctionList(const std::string& strPath)
{
    RyConversation* pConv = pkConnectUnix();
    if (!pConv) return 0;
    // Folder, "src" and file name must match what fRunMake puts in the block, or the make would
    // look for the list elsewhere.
    const std::string strApplDir = MakeSetting(*pConv, "appldir", "", "", 99);
    RyRemoteProgramCall call(pConv, JnBuildUX::ProgramName("libryxfrsrc").c_str());
    return JnBuildUX::fSendFile(*pConv, call, strApplDir.c_str(), "src", "funclist.bld", strPath.c_str(), fBatch,
                                nullptr);
}

int RyRemoteBuildRequestUnix::fMakeFunctions()
{
    const std::vector<JnBuild*> functions = Functions();
    if (functions.empty()) return 1;
    std::string strPath;
    if (!fWriteFunctionList(functions, strPath)) return 0;
    if (!fTransferFunctionList(strPath)) {
        ShowLog();
        return 0;
    }
    const int fMade = fRunMake(0);
    // One make covers all the functions, so they share its result: a single error marks each of
    // them as failed.
    for (JnBuild* pEvent : functions) SetStatus(pEvent, fMade);
    return 1;
}

int RyRemoteBuildRequestUnix::fRun()
{
    int fAnyFunction = 0;
    for (JnBuild* pEvent : m_events) {
        if (fCancelled()) break;
        if (fIsHpux(pEvent) && pEvent->pkGetObjType() == pk_TYPE_Function) fAnyFunction = 1;
    }
    // Asked before the first transfer, so that sources are not replaced under a running make.
    // Oracle functions also trigger the check, though the make does not build them.
    if (fAnyFunction && !fRunMake(1)) {
        ShowLog();
        return 0;
    }
    for (JnBuild* pEvent : m_events) {
        if (fCancelled()) break;
        if (!fIsHpux(pEvent)) continue;
        if (!pEvent->rkGetSourceFile().Exists()) {
            ErrorLog(kMsgSourceFileMissing, pEvent->rkGetSourceFile().Path());
            ShowLog();
            continue;
        }
        if (!fBatch) NextGenStatusObject(pEvent->pobjGetObject());
        if (!pEvent->TransferSource()) {
            ShowLog();
            return 0;
        }
    }
    if (!fDeleteObjects()) return 0;
    if (!fBatch) ResetGenStatusObjects();
    for (JnBuild* pEvent : m_events) {
        if (fCancelled()) break;
        // Missing files were already logged in the transfer loop, so they are passed over silently
        // here.
        if (!fIsHpux(pEvent) || !pEvent->rkGetSourceFile().Exists()) continue;
        const int fBuilt = pEvent->SubmitCompile();
        if (!fBuilt && !fCancelled()) ErrorLog(kMsgHpuxBuildFailed, pEvent->rkGetSourceFile().Path());
        // A script or an Oracle function is built once it is created; the make decides the rest.
        JnObjType* pType = pEvent->pkGetObjType();
        if (pType == pk_TYPE_Table || pType == pk_TYPE_View || !std::strcmp(ImplName(pEvent), "Oracle"))
            SetStatus(pEvent, fBuilt);
    }
    // Runs after the compile loop, since the make works on all functions at once and sets the
    // status that the loop left open for them.
    fMakeFunctions();
    if (fBatch) return 1;
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->SetMDIStatusText("");
    return fCancelled() ? 0 : 1;
}
