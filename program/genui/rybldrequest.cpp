// The Java and C# build requests.
#include "program/genui/rybldrequest.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/gensub.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/base/jngenstatus.h"
#include "program/gen/rmtsys/ryconversation.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/gen/rmtsys/ryremotecfg.h"
#include "program/gen/rmtsys/ryrpcall.h"
#include "program/gen/base/build/buildevt.h"
#include "program/genui/genentry.h"
#include "program/genui/genlst.h"
#include "program/gen/base/build/ryfindfiles.h"
#include "program/gen/base/build/rymake.h"
#include "program/gen/base/build/ryjavamake.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryfileutil.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rysecret.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/ryshellbuild.h"
#include "resources/ids/gendriver.h"
#include "resources/ids/generate.h"
#include "resources/ids/genlstcmds.h"
#include "resources/ids/genobj.h"
#include "resources/ids/genrun.h"
#include "resources/ids/winbase.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string.h>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
const char* const kSource = "Rmtbldrq";

// An absent model and a model without a name both come back as an empty string, since a
// std::string must not be built from a null pointer.
std::string ModelName()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    return pMdl && pMdl->ModelName() ? pMdl->ModelName() : "";
}

// With no implementation object or no system value the result is an empty string, so fIsJdbc
// compares that and needs no null test of its own.
const char* SysValueOf(JnImplObj* pImpl) { return pImpl && pImpl->GetSysVal() ? pImpl->GetSysVal()->Value() : ""; }

// The output's lines, each without its leading blanks and the tool's "[exec]" or "[javac]"
// prefix (Ant's), empty ones left out.
std::vector<std::string> OutputLines(const std::string& strOutput)
{
    std::vector<std::string> lines;
    std::istringstream in(strOutput);
    for (std::string strLine; std::getline(in, strLine);) {
        // getline splits at the line feed only, so output with CR LF line ends leaves a carriage
        // return at the end of the line.
        if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
        size_t i = strLine.find_first_not_of(" \t");
        if (i == std::string::npos) continue;
        // A prefix counts only at the first non-blank character, and one at most is removed. In "
        // [javac] A.java:12: error: x" i starts at 4, the search resumes at 11 and the line kept
        // starts at 12, with "A.java".
        for (const char* pszPrefix : {"[exec]", "[javac]"})
            if (strLine.compare(i, std::strlen(pszPrefix), pszPrefix) == 0) {
                i = strLine.find_first_not_of(" \t", i + std::strlen(pszPrefix));
                break;
            }
        // The position is npos when nothing but blanks follows the prefix; such a line is dropped
        // like a blank one.
        if (i != std::string::npos) lines.push_back(strLine.substr(i));
    }
    return lines;
}

// A compiler's error line: javac's "<file>.java:<line>: error: <text>" or mcs's
// "<file>.cs(<line>,<column>): error <code>: <text>".
bool fIsCompilerError(const std::string& strLine)
{
    // Takes the first ": error" and then looks backwards from it at what names the file, so a line
    // that merely contains the words is not taken for a compiler's. At position 0 no file name can
    // precede it.
    const size_t iError = strLine.find(": error");
    if (iError == std::string::npos || iError == 0) return false;
    size_t i = iError;
    if (strLine[i - 1] == ')') {
        // In "A.cs(3,7): error" the colon is at 9 and the bracket at 4, so the three characters
        // from 1 are ".cs". Requiring more than 3 keeps the subtraction in range and asks for at
        // least one character of file name.
        const size_t iOpen = strLine.rfind('(', i);
        return iOpen != std::string::npos && iOpen > 3 && strLine.compare(iOpen - 3, 3, ".cs") == 0;
    }
    while (i > 0 && std::isdigit(static_cast<unsigned char>(strLine[i - 1]))) --i;
    // The loop has stepped back over the line number. In "A.java:12: error" i goes from 9 to 7,
    // and the six characters from 1 are ".java:". The test i < iError demands at least one digit,
    // and i > 6 a file name before the extension.
    return i < iError && i > 6 && strLine.compare(i - 6, 6, ".java:") == 0;
}

// What the log says of a failed build: the compiler's first error lines when it wrote any,
// else the last lines of the output (a builder's own failure).
std::string FailureLines(const std::string& strOutput)
{
    // The limit serves both choices: the first five compiler errors, or the last five lines when
    // there is none.
    constexpr size_t kLines = 5;
    const std::vector<std::string> lines = OutputLines(strOutput);
    std::vector<std::string> picked;
    for (const std::string& strLine : lines)
        if (fIsCompilerError(strLine) && picked.size() < kLines) picked.push_back(strLine);
    if (picked.empty())
        picked.assign(lines.end() - static_cast<std::ptrdiff_t>(std::min(kLines, lines.size())), lines.end());
    // Each line gets a blank in front, so RecordOutcome can append the result directly to its own
    // sentence. Output without any usable line gives an empty string.
    std::string str;
    for (const std::string& strLine : picked) str += " " + strLine;
    return str;
}

// A null event is allowed here and is passed on as a null implementation object. The other event
// tests below dereference the event, so they need a real one.
int fIsPlatform(JnBuild* pEvent, int fJava)
{
    JnImplObj* pImpl = pEvent ? pEvent->pkGetImplObj() : nullptr;
    return fGenBuildsImpl(pImpl, fJava ? kGenGroupJava : kGenGroupCSharp);
}

int fIsJdbc(JnBuild* pEvent)
{
    return std::strcmp(SysValueOf(pEvent->pkGetImplObj()), RyResText(kTxtImplKeyJDBC)) == 0;
}

// Together with fIsCodeEvent this splits the functions: a JDBC function belongs here, any other
// function there, so no event is built by both the scripts and the code builder.
int fIsDatabaseEvent(JnBuild* pEvent)
{
    JnObjType* pType = pEvent->pkGetObjType();
    return pType == pk_TYPE_Table || pType == pk_TYPE_View || (pType == pk_TYPE_Function && fIsJdbc(pEvent));
}

// The functions and packages of the platform but the JDBC functions.
int fIsCodeEvent(JnBuild* pEvent)
{
    JnObjType* pType = pEvent->pkGetObjType();
    return (pType == pk_TYPE_Function || pType == pk_TYPE_Package) && !fIsJdbc(pEvent);
}

std::string CSharpOption(const char* pszKey, const char* pszDefault)
{
    return pszGetBuildOption(sGenBuildSection(kGenGroupCSharp).c_str(), pszKey, pszDefault).str();
}

// The format may consume only the one int that is passed. A result of more than 511 characters is
// cut to fit the buffer.
std::string Formatted(const char* pszFormat, int i)
{
    char sz[512];
    std::snprintf(sz, sizeof sz, pszFormat, i);
    return sz;
}

// Copies without a terminator and cuts text that is longer than iMax. What a shorter text leaves
// free keeps the record's earlier content, so the record must be filled with blanks first, and
// iOffset + iMax must stay within it.
void Place(std::array<char, kJavaEndRecordSize>& record, size_t iOffset, size_t iMax, const std::string& str)
{
    std::memcpy(record.data() + iOffset, str.data(), std::min(iMax, str.size()));
}
} // namespace

// The fields lie at fixed offsets: the user at 0, five numbers of five characters from 30, then
// the driver at 55, the source at 156, the database user at 257 and the password at 290. Two
// blanks follow each of the last four, which is how 290 + 31 + 2 gives the record's 323
// characters. A changed width moves every later offset.
std::array<char, kJavaEndRecordSize> JavaEndRecord(const std::string& strUser, int iGroupModel, int iVersion,
                                                   int iLevel, int iVariant, int iLanguage,
                                                   const std::string& strDriver, const std::string& strSource,
                                                   const std::string& strDbUser, const std::string& strPassword)
{
    std::array<char, kJavaEndRecordSize> record;
    record.fill(' ');
    Place(record, 0, 30, strUser);
    const int aiNumbers[] = {iGroupModel, iVersion, iLevel, iVariant, iLanguage};
    // Numbers are left-aligned text: version 12 is the second, so it goes to 30 + 5 = 35 as "12"
    // and three blanks. Only the first five characters of a longer number are kept.
    for (size_t i = 0; i < 5; ++i) Place(record, 30 + 5 * i, 5, std::to_string(aiNumbers[i]));
    Place(record, 55, 99, strDriver);
    Place(record, 156, 99, strSource);
    Place(record, 257, 31, strDbUser);
    Place(record, 290, 31, strPassword);
    return record;
}

// Counts the matches found for this folder, then calls itself for the subfolders with the same
// library path and adds their counts.
int iCountOutOfDateSources(const std::string& strFolder, const std::string& strCodeLibrary)
{
    FoundEntry library;
    // A folder that happens to have the library's path is no reference either; every source then
    // counts as out of date.
    const bool fReference = fStatFoundEntry(strCodeLibrary, library) && !library.fIsFolder;
    FindFilesRecursively find;
    find.fSetRoot(strFolder, false);
    find.fFind("*_RyFnc.cs", true, false);
    int n = 0;
    // Only a strictly later write time counts, so a source with the library's own time is up to
    // date.
    for (const FoundEntry& entry : find.entries)
        if (!fReference || entry.ftLastWrite > library.ftLastWrite) ++n;
    FindFilesRecursively folders;
    folders.fSetRoot(strFolder, false);
    folders.fFind("*", false, true);
    // The attributes are compared as a whole, not tested for one bit: a folder with a further
    // attribute is left out together with everything below it.
    for (const FoundEntry& entry : folders.entries)
        if (entry.fIsFolder && entry.dwAttributes == kFileAttributeDirectory)
            n += iCountOutOfDateSources(entry.sPath, strCodeLibrary);
    return n;
}

std::string sCSharpCodeLibraryPath()
{
    // The make's target folder: "32targetdir", else the C# source folder.
    const RyString strTargetDir = pszGetBuildOption(sGenFncSection(kGenGroupCSharp).c_str(), "32targetdir", "");
    const std::string strTarget =
        strTargetDir.IsEmpty() ? sGenSourceDir(kGenGroupCSharp) : sResolveBuildFolder(strTargetDir.c_str());
    // Any "Debug" value other than "0" selects the debug folder. With target "/g/cs", "Debug" 1
    // and the name "Lib" the path is "/g/cs/Bld/Debug/Lib.dll". The C# build chooses its
    // configuration by the same test; the two must agree, or the sources are compared with a
    // library the build does not make.
    return strTarget + "/Bld/" + (CSharpOption("Debug", "0") != "0" ? "Debug/" : "Release/") +
           CSharpOption("DefaultCodeLibraryName", ModelName().c_str()) + ".dll";
}

// The vector is copied but the events are not: the request keeps plain pointers, and the list and
// the events must outlive it.
RyRemoteBuildRequest::RyRemoteBuildRequest(JnWinGenList* pList, const std::vector<JnBuild*>& events, int fBatchIn,
                                           int fRunAtOnceIn)
    : fBatch(static_cast<char>(fBatchIn)), fRunAtOnce(static_cast<char>(fRunAtOnceIn)), pkList(pList), m_events(events)
{
}

int RyRemoteBuildRequest::fIsLocalBuild(const RyString& strGroup)
{
    // Asked first, so a batch build is local even when no build systems are configured; outside a
    // batch that case counts as not local.
    if (pk_APP && pk_APP->pkCallbacks && pk_APP->pkCallbacks->fIsBatchBuild()) return 1;
    JnGenBuildSystems* pSystems = pkGetGenBuildSystems();
    if (!pSystems) return 0;
    RyString strLocal;
    GetLocalSystemName(strLocal);
    return pSystems->rsGetSystem(strGroup.c_str(), 1).CompareNoCase(strLocal.c_str()) == 0;
}

// Going backwards removes a later object before an earlier one that it may depend on. Objects
// already deleted when one fails stay deleted.
int RyRemoteBuildRequest::fDeleteObjects()
{
    for (auto it = m_events.rbegin(); it != m_events.rend(); ++it)
        if ((*it)->fDeleteBeforeBuild() && !(*it)->DeleteObject()) return 0;
    return 1;
}

int RyRemoteBuildRequest400::fRun()
{
    RyConversationManager* pManager = pkGetConversationManager(0);
    // The connection comes before fDeleteObjects, so that nothing is deleted when the host cannot
    // be reached.
    RyConversation* pConv = pManager ? pManager->pkConnect('A') : nullptr;
    if (!pConv) return 0;
    if (!fDeleteObjects()) return 0;
    if (!fBatch) ResetGenStatusObjects();
    int fStopped = 0;
    for (JnBuild* pEvent : m_events) {
        if (fCancelled()) {
            fStopped = 1;
            break;
        }
        JnImplObj* pImpl = pEvent->pkGetImplObj();
        // Events of other platforms may be in the same list and are passed over without a message.
        if (!pImpl || !pImpl->fIsOS400Obj()) continue;
        if (!pEvent->rkGetSourceFile().Exists()) {
            ErrorLog(kMsgSourceFileMissing, pEvent->rkGetSourceFile().Path());
            continue;
        }
        if (!fBatch) NextGenStatusObject(pEvent->pobjGetObject());
        // The scoped objects are built before this event's own source is transferred and compiled.
        if (pkList && pEvent->pkGetEntry() && pEvent->pkGetEntry()->fNeedsScopedBuild())
            pkList->BuildScopedObjects(pEvent);
        // The host's own messages say why a step failed; none are asked for after a cancel.
        if (!pEvent->TransferSource() || !pEvent->SubmitCompile()) {
            if (!fCancelled()) pConv->RetrieveMessages();
        }
    }
    // A failed transfer or compile does not change the result; only a cancel does, and a batch has
    // none. The status text is left alone in a batch.
    if (fBatch) return 1;
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->SetMDIStatusText("");
    // fStopped covers a cancel seen at the start of a turn; the second test catches one that came
    // during the last event.
    return fStopped || fCancelled() ? 0 : 1;
}

// The status is not even asked for in a batch, which also does not reset it, so what an earlier
// interactive run left there cannot stop a batch.
int RyRemoteBuildRequest::fCancelled() const { return !fBatch && fGenStatusCancelled(); }

// The callers treat No as a build that is skipped, not as a failure: they return 1 and the driver
// goes on.
int RyRemoteBuildRequest::fConfirm(const char* pszTitle, const std::string& strText) const
{
    if (fBatch || GetDefault("Build", "Confirm", 1) == 0) return 1;
    JnWinYesNoDialog dialog(pkList, 0, pszTitle, strText.c_str(), nullptr, 1);
    return dialog.SaidYes() ? 1 : 0;
}

void RyRemoteBuildRequest::SetStatus(JnBuild* pEvent, int fBuilt)
{
    if (pkList) pkList->SetRequestStatus(pEvent, RyResText(fBuilt ? kTxtBuiltStatus : kTxtFailedBuildStatus));
}

void RyRemoteBuildRequest::RecordOutcome(const std::vector<JnBuild*>& code, const std::string& strCommand)
{
    if (!m_pBuildWindow) return;
    // A build the list does not wait for marks its entries when its builder ends.
    if (!m_pBuildWindow->IsFinished()) {
        // The code events are handed to the list together with the window. m_fBuildFailed stays 0
        // here, so fBuildFailed says nothing about a build still running.
        if (pkList) pkList->fRecordBuildOutcome(m_pBuildWindow, code);
        return;
    }
    // One exit code stands for the whole build, so all code events get the same status, even when
    // only one of them did not compile.
    const int fBuilt = m_pBuildWindow->iGetExitCode() == 0;
    m_fBuildFailed = !fBuilt;
    for (JnBuild* pEvent : code) SetStatus(pEvent, fBuilt);
    // The log says which build failed and the last lines it wrote: a batch has no window.
    if (!fBuilt) {
        RyString strEnded;
        strEnded.Format(RyResText(kTxtRunEnded), strCommand.c_str(), m_pBuildWindow->iGetExitCode());
        const std::string strText = strEnded.str() + FailureLines(m_pBuildWindow->GetOutputText().str());
        ErrorLog(kMsgBuildExpansion, strText.c_str());
    }
}

// Works in three passes: count the events that have a script, drop the tables and views, then run
// the scripts in list order. Only a failed drop returns 0; a failed script marks its entry and the
// next one runs.
int RyRemoteBuildRequest::fBuildDatabaseObjects(int fJava, const char* pszTitle)
{
    int nCount = 0;
    for (JnBuild* pEvent : m_events) {
        if (fCancelled()) break;
        if (!fIsPlatform(pEvent, fJava) || !fIsDatabaseEvent(pEvent)) continue;
        if (pEvent->rkGetSourceFile().Exists())
            ++nCount;
        else
            ErrorLog(kMsgSourceFileMissing, pEvent->rkGetSourceFile().Path());
    }
    // Nothing to build is a success without a question, and so is No; the caller then goes on to
    // its code events.
    if (!nCount) return 1;
    if (!fConfirm(pszTitle, std::to_string(nCount) + " " + RyResText(kTxtObjectsWillBeBuilt))) return 1;
    for (auto it = m_events.rbegin(); it != m_events.rend(); ++it) {
        // JDBC functions are not dropped here, although their scripts run in the next pass.
        JnObjType* pType = (*it)->pkGetObjType();
        if (!fIsPlatform(*it, fJava) || (pType != pk_TYPE_Table && pType != pk_TYPE_View)) continue;
        if (!(*it)->fDropODBCObject(pkList)) return 0;
    }
    for (JnBuild* pEvent : m_events) {
        if (fCancelled()) break;
        if (!fIsPlatform(pEvent, fJava) || !fIsDatabaseEvent(pEvent)) continue;
        if (!pEvent->rkGetSourceFile().Exists()) {
            ErrorLog(kMsgSourceFileMissing, pEvent->rkGetSourceFile().Path());
            continue;
        }
        SetStatus(pEvent, pEvent->fRunODBCScript(pkList));
    }
    return 1;
}

int RyRemoteBuildRequestJava::fRun()
{
    const char* pszGroup = JnGenBuildSystems::pszGroupNames(kGenGroupJava)[0];
    return fIsLocalBuild(RyString(pszGroup)) ? fRunLocalBuild() : fRunServerBuild();
}

int RyRemoteBuildRequestJava::fRunLocalBuild()
{
    // The database scripts come first and have their own confirmation. A failed drop ends the
    // request before any code is built.
    if (!fBuildDatabaseObjects(1, RyResText(kTxtConfirmJavaCompile))) return 0;
    if (GetDefault("Build", "ClearSummary", 1) != 0 && pkList) pkList->fDeleteJavaBuildLog();
    std::vector<JnBuild*> code;
    for (JnBuild* pEvent : m_events)
        if (fIsPlatform(pEvent, 1) && fIsCodeEvent(pEvent)) code.push_back(pEvent);
    if (code.empty()) return 1;
    if (!fConfirm(RyResText(kTxtConfirmJavaCompile),
                  std::to_string(code.size()) + " " + RyResText(kTxtObjectsWillBeBuilt)))
        return 1;
    // Without a list the make builds normally; compiling only the selection needs a list whose
    // operation says so.
    RyJavaMake make(pkList && pkList->iGetOperation() == JnWinGenList::kOpCompileSelectedOnly
                        ? RyJavaMake::kCompileSelected
                        : RyJavaMake::kBuild);
    // The make gets all events, not just the code events gathered above, which serve for the
    // question and the recorded outcome.
    if (!make.fWriteBuildFiles(m_events)) return 0;
    JnBuildOptions* pOptions = pkGetBuildOptions();
    JnImplObj* pImpl = pOptions ? pOptions->FindImplObj(pk_TYPE_Function, RyResText(kTxtJava)) : nullptr;
    RY_ASSERT_AT(pOptions, 1770, return 0);
    RY_ASSERT_AT(pImpl, 1775, return 0);
    const char* pszJavaHome = std::getenv("JAVA_HOME");
    // An unset or empty JAVA_HOME is only logged, and the build is still started.
    if (!pszJavaHome || !*pszJavaHome) ErrorLog(kMsgJavaHomeNotSet);
    const std::string strSource = sResolveBuildFolder(pImpl->GetSourceDir());
    // The quotes keep a source folder with blanks in its path together as one command word.
    const std::string strScript = "\"" + strSource + "/TarnAntJavac.sh\"";
    // Waiting needs both flags. Otherwise the builder runs on after this method returns, and
    // RecordOutcome leaves the marking to the list.
    const bool fWait = fBatch && fRunAtOnce;
    m_pBuildWindow = new RyShellBuild(strScript.c_str(), "", strSource.c_str(), "", fWait);
    if (!fWait) m_pBuildWindow->SetFocus();
    RecordOutcome(code, strScript);
    // The answer is 1 even when the build failed, so that the driver goes on; after a waited build
    // fBuildFailed holds the result.
    return 1;
}

// The events are sent between two calls on one conversation, JavaStart and JavaEnd, whose names
// are both padded to 11 characters. If the start fails, the connection is given up and no event is
// sent.
int RyRemoteBuildRequestJava::fRunServerBuild()
{
    RyConversationManager* pManager = pkGetConversationManager(0);
    RyConversation* pConv = pManager ? pManager->pkConnect('J') : nullptr;
    if (!pConv) return 0;
    char szStart[] = "Start";
    if (!RyRemoteProgramCall(pConv, "JavaStart  ").fCall(szStart, 5, 3, 0)) {
        ErrorLog(kMsgBuildExpansion, RyResText(kTxtRemoteBuildNotStarted));
        if (pkList) pkList->DisconnectSystem('J');
        return 0;
    }
    if (!fBatch) ResetGenStatusObjects();
    int fStopped = 0;
    for (JnBuild* pEvent : m_events) {
        if (fCancelled()) {
            // A cancel leaves only the loop: the end record is still sent, so a server that was
            // started also gets its JavaEnd.
            fStopped = 1;
            break;
        }
        if (!fIsPlatform(pEvent, 1)) continue;
        if (!pEvent->rkGetSourceFile().Exists()) {
            ErrorLog(kMsgSourceFileMissing, pEvent->rkGetSourceFile().Path());
            continue;
        }
        if (!fBatch) NextGenStatusObject(pEvent->pobjGetObject());
        // The server's messages say why a step failed; none are asked for after a cancel.
        if (!pEvent->TransferSource() || !pEvent->SubmitCompile())
            if (!fCancelled()) pConv->RetrieveMessages();
    }
    if (!fBatch)
        if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->SetMDIStatusText("");
    // The end record: the model and the database the server's scripts run on.
    RyRemoteCfgInfo* pInfo = pConv->pkGetRemoteInfo();
    const RyString strSection = pInfo ? pInfo->sGetBuildSection() : RyString();
    // A setting comes from the remote system's own section first and from the general Java section
    // when that is empty. An empty value therefore cannot override a general one.
    auto Read = [&](const char* pszKey) {
        std::string str = pszGetBuildOption(strSection, pszKey, "").str();
        if (str.empty()) str = pszGetBuildOption(sGenBuildSection(kGenGroupJava).c_str(), pszKey, "").str();
        return str;
    };
    RyString strPassword;
    // The option holds the password in a concealed form, and the record needs it revealed.
    fRyRevealSecret(Read("dbpassword").c_str(), strPassword);
    JnLocalMdl* pMdl = JnAppLocalMdl();
    // Without an open model its five numbers are sent as 0.
    auto record = JavaEndRecord(pManager->sGetUserName().str(), pMdl ? pMdl->iGetGrpMdlId() : 0,
                                pMdl ? pMdl->iGetCurrentVersion() : 0, pMdl ? pMdl->iGetCurrentLevel() : 0,
                                pMdl ? pMdl->iGetCurrentFlavor() : 0, pMdl ? pMdl->iGetCurrentLanguage() : 0,
                                Read("datadriver"), Read("datasource"), Read("dbuser"), strPassword.str());
    if (!RyRemoteProgramCall(pConv, "JavaEnd    ").fCall(record.data(), static_cast<int>(record.size()), 1, 0))
        ErrorLog(kMsgBuildExpansion, RyResText(kTxtRemoteBuildNotEnded));
    // The record holds the revealed password. explicit_bzero is used because an optimizer may drop
    // a plain memset on memory that is not read again.
    explicit_bzero(record.data(), record.size());
    // A JavaEnd that failed is logged above but does not count here; outside a batch only a cancel
    // gives 0.
    return fBatch || !(fStopped || fCancelled()) ? 1 : 0;
}

int RyRemoteBuildRequestCSharp::fRun()
{
    // The first of the group's names is the key under which the build system is looked up. A build
    // assigned elsewhere answers 1, so it does not stop the driver.
    const char* pszGroup = JnGenBuildSystems::pszGroupNames(kGenGroupCSharp)[0];
    return fIsLocalBuild(RyString(pszGroup)) ? fRunLocalBuild() : 1;
}

int RyRemoteBuildRequestCSharp::fRunLocalBuild()
{
    // Read once because it also decides whether the source folders are scanned and the counts
    // logged, not only whether the question appears.
    const int fConfirmOn = GetDefault("Build", "Confirm", 1) != 0;
    if (!fBuildDatabaseObjects(0, RyResText(kTxtConfirmCSharpCompile))) return 0;
    if (GetDefault("Build", "ClearSummary", 1) != 0 && pkList) pkList->fDeleteCSharpBuildLog();
    int nSelected = 0, nOutOfDate = 0;
    std::vector<JnBuild*> code;
    for (JnBuild* pEvent : m_events) {
        if (!fIsPlatform(pEvent, 0) || !fIsCodeEvent(pEvent)) continue;
        ++nSelected;
        code.push_back(pEvent);
        nOutOfDate += pEvent->fObjectOutOfDate() ? 1 : 0;
    }
    const std::string strSourceDir = sGenSourceDir(kGenGroupCSharp);
    const std::string strLibrary = CSharpOption("DefaultCodeLibraryName", ModelName().c_str());
    int nOthers = 0;
    // The scan also finds the selected sources, so they are subtracted: 7 newer files with 3
    // selected out of date leave 4 others. The two counts are made by different tests, and max
    // keeps 2 minus 3 from becoming -1.
    if (fConfirmOn)
        nOthers = std::max(0, iCountOutOfDateSources(strSourceDir + "/Src", sCSharpCodeLibraryPath()) - nOutOfDate);
    if (!nSelected) return 1;
    std::string strText = Formatted(RyResText(kTxtCSharpSelectedNeedCompile), nOutOfDate);
    if (nOthers > 0) strText += Formatted(RyResText(kTxtCSharpOthersNeedCompile), nOthers);
    // With nothing selected out of date the build is not refused; the text asks whether to go on
    // all the same.
    if (!nOutOfDate) strText += RyResText(kTxtDoYouWishToContinue);
    if (!fConfirm(RyResText(kTxtConfirmCSharpCompile), strText)) return 1;
    // Reached only after a Yes or in a batch, so a declined build logs no counts.
    if (fConfirmOn) {
        ErrorLog(kMsgCSharpSelectedOutOfDate, nOutOfDate, strLibrary.c_str());
        if (nOthers > 0) ErrorLog(kMsgCSharpOthersOutOfDate, nOthers, strLibrary.c_str());
    }
    const JnGenLocalBuild* pBuild = pkGenLocalBuild(kGenGroupCSharp);
    if (!pBuild) return 0;
    std::string strEntries, strConfigurations, strTemplateDir;
    // Fills all three strings, so it must run before the template is looked for in strTemplateDir
    // and its placeholders are replaced.
    pBuild->pfnWriteLibraryProjects(strEntries, strConfigurations, strTemplateDir);
    const std::string strModel = ModelName();
    const std::string strSolution = strSourceDir + "/Src/" + strModel + ".sln";
    std::error_code ec;
    // The error code is not looked at; a folder that could not be made shows when the solution
    // cannot be opened just below.
    fs::create_directories(strSourceDir + "/Src", ec);
    {
        // Opened only to create or empty the solution and to see that it can be written; the block
        // closes it before the whole text is written.
        std::ofstream out(strSolution, std::ios::binary | std::ios::trunc);
        if (!out) return 0;
    }
    std::ifstream in(strTemplateDir + "/Bootstrap.exe.sln.tml", std::ios::binary);
    if (!in) return 0;
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) {
        // A template that cannot be read leaves the solution empty; the build goes on.
    } else {
        std::string strText;
        // Carriage returns are dropped and each line feed becomes CR LF, so "a\r\nb\n" gives
        // "a\r\nb\r\n" without doubled returns. The project entries are inserted afterwards and
        // keep their own line ends.
        for (char c : buf.str())
            if (c != '\r') strText += c == '\n' ? std::string("\r\n") : std::string(1, c);
        RyBuildProject::ReplaceAllIn(strText, "<<<PROJECT_ENTRIES>>>", strEntries);
        RyBuildProject::ReplaceAllIn(strText, "<<<PROJECT_CONFIGURATIONS>>>", strConfigurations);
        if (!fRyWriteWholeFile(strSolution, RyTextWithPathsToUtf8(strText))) return 0;
    }
    const std::string strTool = pBuild->pfnBuilderPath();
    // Both the builder itself and the "mcs" compiler must be there. The projects and the solution
    // have been written by now and remain when the build stops here.
    if (!fs::is_regular_file(strTool, ec) || !fFindOnPath("mcs")) {
        RyGetModalService()->MessageBox(RyResText(kTxtUnableToLocateMsBuild), nullptr, MB_OK, nullptr);
        return 0;
    }
    // Must stay the same choice as in sCSharpCodeLibraryPath, whose path contains this name as a
    // folder.
    const std::string strConfiguration = CSharpOption("Debug", "0") != "0" ? "Debug" : "Release";
    const std::string strArgs =
        pBuild->pfnBuilderArgs(strSolution, strConfiguration, strSourceDir + "/Src/" + strModel + ".cs.log");
    const bool fWait = fBatch && fRunAtOnce;
    m_pBuildWindow = new RyShellBuild(strTool.c_str(), strArgs.c_str(), strSourceDir.c_str(), "", fWait);
    if (!fWait) m_pBuildWindow->SetFocus();
    // As in the Java build, a failed builder shows in the entries and the log, while the request
    // still answers 1.
    RecordOutcome(code, strTool);
    return 1;
}
