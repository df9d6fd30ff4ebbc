// The file side of the generator base: the default generation, output paths and the rules
// that shape file names, opening and closing (whole files or none), the date-time line, and
// the JavaHelp map and jar script files.
#include "program/gen/base/jngnr.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/base/jngenstatus.h"
#include "program/gen/base/genimplobj.h"
#include "program/gen/base/ryfncpackage.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryclock.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryfileutil.h"
#include "platform/ryutil/ryfilesystem.h"
#include "platform/ryutil/ryctime.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/lclmdl/jnmdlclosing.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnapplication.h"
#include "winbase/error/errreport.h"
#include "winbase/error/errstore.h"
#include "resources/ids/generate.h"
#include "resources/ids/genobj.h"
#include "resources/ids/genwriter.h"
#include "resources/ids/localmodel.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <unordered_set>
#include <string>
#include <utility>
#include <vector>

namespace {
constexpr const char* kSource = "Src\\Gen\\Genobj\\Jngnrfile";
constexpr int kOS400NameLen = 10;
constexpr int kShortNameLen = 8;
constexpr int kUncutMargin = 1 << 20;

using RunFiles = std::map<std::string, std::pair<JnObj*, std::string>>;

RunFiles& RunFilesStore()
{
    static RunFiles files;
    return files;
}

int32_t CurrentModelStamp() { return pk_APP ? pk_APP->iModelChangeCount : 0; }

void ForgetFilesOfRun() { RunFilesStore().clear(); }

// The files written in this run, by path, with the object each was written for. The objects
// are the open model's: the map is emptied when that model goes, and when another model (or
// configuration) has come since it was filled, so that no entry outlives its object.
RunFiles& FilesOfRun()
{
    static const bool fRegistered = (JnAddModelClosingHandler(ForgetFilesOfRun), true);
    static int32_t iStamp = CurrentModelStamp();
    (void)fRegistered;
    if (iStamp != CurrentModelStamp()) {
        ForgetFilesOfRun();
        iStamp = CurrentModelStamp();
    }
    return RunFilesStore();
}

// A folder as the build file names it: an absolute one as it stands, any other taken from
// the build file's folder.
std::string ResolveFolder(const char* pszDir)
{
    std::string strDir = pszDir ? pszDir : "";
    if (!strDir.empty() && strDir.front() == '/') return strDir;
    std::filesystem::path base = std::filesystem::path(JnBuildFilePath().c_str()).parent_path();
    if (base.empty()) base = ".";
    return strDir.empty() ? base.string() : (base / strDir).string();
}

std::string Join(const std::string& strDir, const std::string& strName, const char* pszExt)
{
    std::string str = strDir;
    if (!str.empty() && str.back() != '/') str += '/';
    str += strName;
    if (pszExt && *pszExt) {
        if (*pszExt != '.') str += '.';
        str += pszExt;
    }
    return str;
}

int fTruncateOption()
{
    return std::strcmp(
               pszGetBuildOption(RyResText(kTxtNameConfigurationSection), "Truncate long file names at generation", "0")
                   .c_str(),
               "1") == 0;
}

// The mode a new file is made with: what the process's mask leaves of read and write.
mode_t NewFileMode(mode_t mode)
{
    mode_t mask = umask(0);
    umask(mask);
    return mode & ~mask;
}

std::string XmlEscape(const char* psz)
{
    std::string str;
    for (const char* p = psz ? psz : ""; *p; ++p) {
        switch (*p) {
        case '&': str += "&amp;"; break;
        case '<': str += "&lt;"; break;
        case '>': str += "&gt;"; break;
        case '"': str += "&quot;"; break;
        case '\'': str += "&apos;"; break;
        default: str += *p;
        }
    }
    return RyCp1252ToUtf8(str);
}

std::string ObjName(JnObj* pObj)
{
    return pObj ? std::string(pObj->pszName(nullptr, JN_NAME_NO_SCOPE, nullptr)) : std::string();
}

// The package path of a function: the name of the package that holds it, its dots made
// folders; "" when no package holds it.
// The folders of the function's classes: its package name as the Java generator writes it.
std::string PackagePath(JnObj* pFunction)
{
    if (!pFunction) return std::string();
    RyString strPackage;
    RyFncPackage(pFunction).GetPackageName(strPackage);
    std::string str = strPackage.str();
    std::replace(str.begin(), str.end(), '.', '/');
    return str;
}

std::string ClassPath(const std::string& strPackage, const char* pszImpl)
{
    return strPackage.empty() ? std::string(pszImpl) : strPackage + "/" + pszImpl;
}
} // namespace

void JnGnrNewRun() { FilesOfRun().clear(); }

JnObj* pkJnGnrRunFileOwner(const std::string& strPath)
{
    const auto it = FilesOfRun().find(strPath);
    return it == FilesOfRun().end() ? nullptr : it->second.first;
}

void JnGnrSetRunFileOwner(const std::string& strPath, JnObj* pOwner)
{
    const auto it = FilesOfRun().find(strPath);
    if (it != FilesOfRun().end() && pOwner) it->second = {pOwner, ObjName(pOwner)};
}

namespace {
// Every generated file that could not be put in place, in order: only ever appended to, so
// that a caller's count before a generation tells what it added.
std::vector<std::string>& NotWritten()
{
    static std::vector<std::string> files;
    return files;
}

// Per file not written, the system's error number it was last reported with (0: none).
std::map<std::string, int>& NotWrittenErrnos()
{
    static std::map<std::string, int> errnos;
    return errnos;
}

// Per file lost with another, its reason: that file's message, as it was last reported.
std::map<std::string, std::string>& LostWith()
{
    static std::map<std::string, std::string> with;
    return with;
}
} // namespace

const std::vector<std::string>& JnGnrFilesNotWritten() { return NotWritten(); }

void JnGnrReportNotWritten(const std::string& strPath, int iErrno)
{
    // A full disk is named as one: the system's reason, never a guess at a lock.
    if (iErrno)
        ErrorLog(kMsgFileNotWrittenBecause, strPath.c_str(), std::strerror(iErrno));
    else
        ErrorLog(kMsgFileNotGenerated, strPath.c_str());
    NotWritten().push_back(strPath);
    NotWrittenErrnos()[strPath] = iErrno;
    LostWith().erase(strPath);
}

namespace {
// The message of a file not written: the resource text filled with the path and the reason.
std::string FilledText(int iId, const std::string& strPath, const std::string& strReason)
{
    std::string strText = RyResText(iId);
    for (const std::string& str : {strPath, strReason})
        if (size_t at = strText.find("%s"); at != std::string::npos) strText.replace(at, 2, str);
    return strText;
}

// A lost file's reason: the message of the file it went with, without its code and stop.
std::string LostReason(const std::string& strFailed)
{
    std::string strReason = JnGnrNotWrittenText(strFailed);
    if (const size_t at = strReason.find(':'); at != std::string::npos) strReason.erase(0, at + 1);
    while (!strReason.empty() && (strReason.back() == '.' || strReason.back() == ' ')) strReason.pop_back();
    return strReason;
}
} // namespace

void JnGnrReportLostWith(const std::string& strPath, const std::string& strFailed)
{
    // Its own reason, the other file's failure, not the system's answer to that file's write.
    const std::string strReason = LostReason(strFailed);
    ErrorLog(kMsgFileNotWrittenBecause, strPath.c_str(), strReason.c_str());
    NotWritten().push_back(strPath);
    NotWrittenErrnos()[strPath] = 0;
    LostWith()[strPath] = strReason;
}

std::string JnGnrNotWrittenText(const std::string& strPath)
{
    if (const auto with = LostWith().find(strPath); with != LostWith().end())
        return FilledText(kMsgFileNotWrittenBecause, strPath, with->second);
    const auto it = NotWrittenErrnos().find(strPath);
    const int iErrno = it == NotWrittenErrnos().end() ? 0 : it->second;
    return FilledText(iErrno ? kMsgFileNotWrittenBecause : kMsgFileNotGenerated, strPath,
                      iErrno ? std::strerror(iErrno) : "");
}

// ---- File names. ----

std::string JnCleanFileName(const char* pszFileName)
{
    RyString strName(pszFileName ? pszFileName : "");
    change(strName, ' ', '_');
    pszConvertBadChars(strName);
    return strName.str();
}

std::string JnCppFileName(const char* pszFileName)
{
    RyString strName(pszFileName ? pszFileName : "");
    pszFormatCPPImplName(strName);
    return strName.str();
}

std::string JnGenFileName(JnObj* pObj, JnImplObj* pImpl, const char* pszFileName)
{
    std::string strName = pszFileName ? pszFileName : "";
    const char* pszLanguage = pImpl && pImpl->GetSysVal() ? pImpl->GetSysVal()->Value() : "";
    if (pObj && pObj->pkGetObjType() == pk_TYPE_Function && pszLanguage)
        for (const JnGenLanguage* pLanguage : GenLanguages())
            if (pLanguage->pfnFileName)
                for (const std::string& strOwn : pLanguage->names)
                    if (strOwn == pszLanguage) strName = pLanguage->pfnFileName(strName.c_str());
    strName = JnCleanFileName(strName.c_str());
    const int iLimit = pImpl && pImpl->fIsOS400Obj() ? kOS400NameLen : fTruncateOption() ? kShortNameLen : 0;
    if (iLimit && strName.size() > static_cast<size_t>(iLimit)) strName.resize(static_cast<size_t>(iLimit));
    return strName;
}

// ---- Files put in place together. ----

JnGnrFileSet::~JnGnrFileSet() { Discard(); }

void JnGnrFileSet::Add(const std::string& strTemp, const std::string& strPath, int fdHold)
{
    // A file written again (appended to) replaces what was pending for its path.
    for (Pending& pending : m_files)
        if (pending.strPath == strPath) {
            if (pending.strTemp != strTemp) m_fs.Remove(pending.strTemp.c_str());
            if (pending.fdHold >= 0) ::close(pending.fdHold);
            pending.strTemp = strTemp;
            pending.fdHold = fdHold;
            return;
        }
    m_files.push_back({strTemp, strPath, fdHold});
}

std::string JnGnrFileSet::PendingFor(const std::string& strPath) const
{
    for (const Pending& pending : m_files)
        if (pending.strPath == strPath) return pending.strTemp;
    return "";
}

void JnGnrFileSet::Discard()
{
    for (Pending& pending : m_files) {
        m_fs.Remove(pending.strTemp.c_str());
        if (pending.fdHold >= 0) ::close(pending.fdHold);
    }
    m_files.clear();
}

void JnGnrFileSet::Lose(const std::string& strFailed)
{
    for (const Pending& pending : m_files) JnGnrReportLostWith(pending.strPath, strFailed);
    Discard();
}

int JnGnrFileSet::fCommit()
{
    // Each old file keeps a second name until every new one is in place, so that a failure
    // can put it back.
    struct Done {
        std::string strPath;
        std::string strBackup;
        // Holds the second name locked, so that a tidier leaves it to this commit.
        int fdBackup;
    };
    std::vector<Done> done;
    int fOk = 1;
    int iErrno = 0;
    std::string strFailed;
    for (auto it = m_files.rbegin(); it != m_files.rend() && fOk; ++it) {
        Done step{it->strPath, "", -1};
        struct stat st {};
        if (::lstat(it->strPath.c_str(), &st) == 0) {
            // A unique name of the temporaries' naming, for the link to take.
            std::string strBackup = it->strPath + kRyTempTail;
            int fd = ::mkstemp(strBackup.data());
            // Where no second name can be had, the old file cannot come back after a later
            // failure; the files are still put in place.
            if (fd >= 0) {
                ::close(fd);
                ::unlink(strBackup.c_str());
                if (m_fs.Link(it->strPath.c_str(), strBackup.c_str())) {
                    step.strBackup = strBackup;
                    step.fdBackup = ::open(strBackup.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
                    if (step.fdBackup >= 0) ::flock(step.fdBackup, LOCK_EX | LOCK_NB);
                }
            }
        }
        fOk = fOk && m_fs.Rename(it->strTemp.c_str(), it->strPath.c_str());
        if (!fOk) {
            iErrno = errno;
            strFailed = it->strPath;
            if (!step.strBackup.empty()) m_fs.Remove(step.strBackup.c_str());
            if (step.fdBackup >= 0) ::close(step.fdBackup);
            break;
        }
        done.push_back(step);
    }
    if (!fOk) {
        // The old files back, the new ones gone.
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            if (!it->strBackup.empty())
                m_fs.Rename(it->strBackup.c_str(), it->strPath.c_str());
            else
                m_fs.Remove(it->strPath.c_str());
        }
        // Every file of the set is not in place: each is named in its own record, the one
        // that failed with the system's reason, the others as going with it.
        JnGnrReportNotWritten(strFailed, iErrno);
        for (const Pending& pending : m_files)
            if (pending.strPath != strFailed) JnGnrReportLostWith(pending.strPath, strFailed);
    } else {
        for (const Done& step : done)
            if (!step.strBackup.empty()) m_fs.Remove(step.strBackup.c_str());
    }
    for (const Done& step : done)
        if (step.fdBackup >= 0) ::close(step.fdBackup);
    for (Pending& pending : m_files) {
        if (!fOk) m_fs.Remove(pending.strTemp.c_str());
        if (pending.fdHold >= 0) ::close(pending.fdHold);
    }
    m_files.clear();
    return fOk;
}

// ---- The files of one object. ----

namespace {
JnGnrObjectFiles*& InnermostObjectFiles()
{
    static JnGnrObjectFiles* pFiles = nullptr;
    return pFiles;
}
} // namespace

JnGnrObjectFiles::JnGnrObjectFiles()
    : m_fs(JnGnrModelFileSystem()), m_set(m_fs), m_pOuter(InnermostObjectFiles()), m_nNotWritten(NotWritten().size())
{
    InnermostObjectFiles() = this;
}

JnGnrObjectFiles::~JnGnrObjectFiles()
{
    // Files left by a failure to write one of the object's, or one of a function generated
    // with it, are lost with it, each named as going with the first that failed; a generation
    // that stopped otherwise leaves them unnamed.
    if (NotWritten().size() > m_nNotWritten) {
        // A copy: the list grows as the lost files are noted.
        const std::string strFirst = NotWritten()[m_nNotWritten];
        m_set.Lose(strFirst);
    } else
        m_set.Discard();
    InnermostObjectFiles() = m_pOuter;
}

JnGnrFileSet* JnGnrObjectFiles::pkCurrentFor(const RyFileSystem& fs)
{
    JnGnrObjectFiles* pFiles = InnermostObjectFiles();
    return pFiles && &pFiles->m_fs == &fs ? &pFiles->m_set : nullptr;
}

// ---- The default generation. ----

int JnGnr::Generate()
{
    JnObj* pReal = pobjGetRealObject();
    RY_ASSERT(pReal, return 0);
    const char* pszKey = pszGetImplKey();
    RY_ASSERT(pszKey, return 0);
    JnImplObj* pImpl = pkImplObjFor(pszKey);
    if (!pImpl) return 0;
    const char* pszExt = pImpl->GetSrcFileExt();
    RY_ASSERT(pszExt && *pszExt, return 0);
    if (!Prepare()) return 0;
    if (!fOpenOutput(pszExt, pszKey, 0)) return 0;
    int fOk = GenerateBody();
    // A body that stopped leaves the old file as it was.
    if (fOk)
        fOk = CloseOutput();
    else
        DiscardOutput();
    return fOk ? 1 : 0;
}

// ---- Paths and names. ----

JnImplObj* JnGnr::pkImplObjFor(const char* pszImplKey)
{
    if (!pszImplKey) return nullptr;
    JnObj* pReal = pobjGetRealObject();
    RY_ASSERT(pReal, return nullptr);
    JnImplObj* pImpl = pkGetImplObj(pReal, pszImplKey);
    if (!pImpl) RyAssertFailed(kSource, __LINE__, Stringf("pkGetImplObj(%s)", pszImplKey));
    return pImpl;
}

namespace {
// The parts of an output path: the folder, the file name with blanks made "_" and the
// characters no file name can hold made "_", the limit of its length (0 for none).
struct OutputName {
    std::string strDir;
    std::string strName;
    int iLimit = 0;
};
} // namespace

// A name the host takes for a member or an object, as it upper-cases it: A-Z, $, # or @
// first, then those, digits and "_".
static bool fIsHostName(const std::string& str)
{
    auto fIn = [](char c, const char* pszSet) {
        return c && std::strchr(pszSet, std::toupper(static_cast<unsigned char>(c)));
    };
    if (str.empty() || !fIn(str[0], "ABCDEFGHIJKLMNOPQRSTUVWXYZ$#@")) return false;
    return std::all_of(str.begin(), str.end(),
                       [&](char c) { return fIn(c, "ABCDEFGHIJKLMNOPQRSTUVWXYZ$#@0123456789_"); });
}

static bool fMakeOutputName(JnGnr& gnr, JnImplObj* pImpl, const char* pszImplKey, OutputName& out)
{
    if (pszImplKey && !pImpl) return false;
    out.strDir = ResolveFolder(pImpl ? pImpl->GetSourceDir() : "");
    if (!gnr.rkGetOutputSubFolder().empty()) out.strDir = Join(out.strDir, gnr.rkGetOutputSubFolder(), nullptr);
    out.strName = JnCleanFileName(gnr.pszGetFileName());
    if (pImpl && pImpl->fIsOS400Obj())
        out.iLimit = kOS400NameLen;
    else if (fTruncateOption())
        out.iLimit = kShortNameLen;
    return true;
}

char* JnGnr::pszMakeOutputPath(char* pszPath, const char* pszExt, const char* pszImplKey)
{
    *pszPath = '\0';
    if (!pszExt) pszExt = pszGetDefaultExt();
    OutputName name;
    if (!fMakeOutputName(*this, pkImplObjFor(pszImplKey), pszImplKey, name)) return pszPath;
    std::string strName = name.strName;
    if (name.iLimit && static_cast<int>(strName.size()) > name.iLimit) strName.resize(static_cast<size_t>(name.iLimit));
    std::string str = Join(name.strDir, strName, pszExt);
    std::snprintf(pszPath, RY_MAX_PATH, "%s", str.c_str());
    return pszPath;
}

// ---- Opening and closing. ----

int JnGnr::fOpenOutput(const char* pszExt, const char* pszImplKey, int fAppend)
{
    if (m_fNoFile) return 1;
    DiscardOutput();
    // A name no generated code may hold writes no file, whichever generator asks.
    if (!fJnGenNameOk(pobjGetRealObject())) {
        ++m_iErrorCount;
        return 0;
    }
    if (!pszExt) pszExt = pszGetDefaultExt();
    JnImplObj* pImpl = pkImplObjFor(pszImplKey);
    OutputName name;
    if (!fMakeOutputName(*this, pImpl, pszImplKey, name)) return 0;
    std::string strPath = Join(name.strDir, name.strName, pszExt);
    SetGenStatusFile(strPath.c_str());

    const char* pszRawName = pszGetFileName();
    if (std::strchr(pszRawName, ' ')) {
        ErrorLog(kMsgGenFileNameBlanks, pszRawName);
        ++m_iWarningCount;
    }
    bool fCut = name.iLimit && static_cast<int>(name.strName.size()) > name.iLimit;
    if (fCut) {
        std::string strCut = name.strName.substr(0, static_cast<size_t>(name.iLimit));
        ErrorLog(kMsgGenFileNameTruncated, name.strName.c_str(), strCut.c_str());
        ++m_iWarningCount;
        strPath = Join(name.strDir, strCut, pszExt);
    }
    // A host refuses a member of another name; it is not written under one it would refuse.
    if (pImpl && pImpl->fIsOS400Obj() && !fIsHostName(name.strName.substr(0, kOS400NameLen))) {
        ErrorLog(kMsgGenFileNameNotHostName, name.strName.c_str());
        ++m_iErrorCount;
        return 0;
    }
    // A cut name that another object's file took in this run is not written over; a file
    // is appended to on purpose.
    JnObj* pReal = pobjGetRealObject();
    auto it = FilesOfRun().find(strPath);
    if (!fAppend && it != FilesOfRun().end() && it->second.first != pReal) {
        ErrorLog(kMsgGenFileNameTaken, strPath.c_str(), ObjName(pReal).c_str(), it->second.second.c_str());
        ++m_iErrorCount;
        return 0;
    }
    if (!fOpenTemporary(strPath, fAppend)) {
        ReportNotWritten(m_fileDesc.iGetErrno() ? m_fileDesc.iGetErrno() : errno);
        m_strOutputPath.clear();
        return 0;
    }
    if (it == FilesOfRun().end() || !fAppend) FilesOfRun()[strPath] = {pReal, ObjName(pReal)};
    return 1;
}

int JnGnr::fOpenTemporary(const std::string& strPath, int fAppend)
{
    m_strOutputPath = strPath;
    m_fOwnWriteFailed = 0;
    m_pfWriteFailed = &m_fOwnWriteFailed;
    m_pOut = &m_fileDesc;
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(strPath).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // Locked before anything is written; a tidier that took the file away first leaves a
    // file without a name, and another is made.
    constexpr int kAttempts = 10;
    std::string strTemplate;
    for (int iAttempt = 0; iAttempt < kAttempts && m_strTempPath.empty(); ++iAttempt) {
        strTemplate = strPath + kRyTempTail;
        if (!m_fileDesc.fOpenUnique(strTemplate)) return 0;
        m_strTempPath = strTemplate;
        if (!fLockTemporary()) {
            m_fileDesc.Close();
            m_strTempPath.clear();
        }
    }
    if (m_strTempPath.empty()) return 0;
    // An appended file starts from what was written for it in the set, else the old file; the
    // new file keeps the mode of the one it replaces.
    JnGnrFileSet* pSet = pkGetFileSet();
    const std::string strPending = pSet ? pSet->PendingFor(strPath) : std::string();
    struct stat st {};
    const bool fPending = !strPending.empty() && ::stat(strPending.c_str(), &st) == 0;
    const bool fExists = fPending || ::stat(strPath.c_str(), &st) == 0;
    m_iOutputMode = fExists ? (st.st_mode & 07777) : NewFileMode(0666);
    if (fAppend && (fExists || !strPending.empty())) {
        // An appended file is copied first, so that a failure leaves the old one whole.
        JnFileDesc old(*m_pFs);
        const std::string strFrom = strPending.empty() ? strPath : strPending;
        if (!old.fOpen(strFrom.c_str(), "rb") || !old.fFdCopy(m_fileDesc, old.iGetLength())) {
            DiscardOutput();
            return 0;
        }
    }
    return 1;
}

int JnGnr::fLockTemporary()
{
    FILE* pFile = m_fileDesc.Handle();
    if (!pFile || !fRyLockTemp(fileno(pFile))) return 0;
    struct stat stFd {
    }, stPath{};
    return ::fstat(fileno(pFile), &stFd) == 0 && ::lstat(m_strTempPath.c_str(), &stPath) == 0 &&
           stFd.st_dev == stPath.st_dev && stFd.st_ino == stPath.st_ino;
}

void JnGnr::ReportNotWritten(int iErrno)
{
    JnGnrReportNotWritten(m_strOutputPath, iErrno);
    ++m_iErrorCount;
}

int JnGnr::fWriteImplementationFile(JnObj* pReal, const char* pszImplKey, JnImplObj*& rpImplObj)
{
    rpImplObj = pkGetImplObjToGenerate(pReal, pszImplKey);
    if (!rpImplObj) return 0;
    if (!Prepare() || !fOpenOutput(rpImplObj->GetSrcFileExt(), pszImplKey, 0)) return 0;
    if (!GenerateBody()) {
        DiscardOutput();
        return 0;
    }
    return CloseOutput() ? 1 : 0;
}

void JnGnr::DiscardOutput()
{
    if (m_fNoFile || m_pOut != &m_fileDesc) return;
    m_fileDesc.Close();
    if (!m_strTempPath.empty()) m_pFs->Remove(m_strTempPath.c_str());
    m_strTempPath.clear();
    m_lineRecords.FlushData();
    m_pCurrentRecord = nullptr;
}

int JnGnr::CloseOutput()
{
    if (m_fNoFile || m_strTempPath.empty()) return 1;
    if (fGenStatusCancelled()) {
        DiscardOutput();
        m_strOutputPath.clear();
        return 0;
    }
    // The first failure tells why the file is not written.
    int iErrno = m_fOwnWriteFailed;
    FILE* pFile = m_fileDesc.Handle();
    if (!iErrno && (!pFile || ::fchmod(fileno(pFile), m_iOutputMode) != 0)) iErrno = pFile ? errno : EBADF;
    // The lock stays with a second descriptor until the file has its name.
    const int fdHold = pFile ? ::dup(fileno(pFile)) : -1;
    if (!m_fileDesc.Close() && !iErrno) iErrno = m_fileDesc.iGetErrno() ? m_fileDesc.iGetErrno() : EIO;
    int fOk = !iErrno;
    JnGnrFileSet* pSet = pkGetFileSet();
    if (fOk && pSet) {
        pSet->Add(m_strTempPath, m_strOutputPath, fdHold);
    } else {
        if (fOk && !m_pFs->Rename(m_strTempPath.c_str(), m_strOutputPath.c_str())) {
            iErrno = errno ? errno : EIO;
            fOk = 0;
        }
        if (fdHold >= 0) ::close(fdHold);
        if (!fOk) {
            m_pFs->Remove(m_strTempPath.c_str());
            ReportNotWritten(iErrno);
        }
    }
    m_strTempPath.clear();
    m_lineRecords.FlushData();
    m_pCurrentRecord = nullptr;
    return fOk;
}

// ---- The date-time line. ----

char* pszGenDateTime(char* pszBuf)
{
    RyClock& clock = pk_APP && pk_APP->pkClock ? *pk_APP->pkClock : RySystemClock();
    RyCTime now(clock.lGetSeconds());
    std::snprintf(pszBuf, 256, "%s%s - %s", RyResText(kTxtGenHeaderDateTime), now.GetLongDate(), now.GetTime(0));
    return pszBuf;
}

// ---- The JavaHelp map and the jar script. ----

int JnGnr::GenerateJavaHelpMap()
{
    if (!fOpenOutput("JHM", "RTF", 0)) return 0;
    // Lines of markup are never cut.
    const int iMargin = m_iRightMargin;
    m_iRightMargin = kUncutMargin;
    char szImpl[256];
    JnObj* pTopic = pobjGetRealObject();
    Write("<map>");
    Write("\n");
    Printf("<mapID target=\"%s\" url=\"%s.htm\"/>", XmlEscape(pszGetImplName(szImpl)).c_str(),
           XmlEscape(ObjName(pTopic).c_str()).c_str());
    Write("\n");
    JnContainer<JnObj> topics;
    CollectReferencedTopics(pTopic, topics);
    for (JnObj* pRef : topics) {
        JnGenObj gen(pRef, nullptr, 0);
        std::string strName = ObjName(pRef);
        std::replace(strName.begin(), strName.end(), '.', '_');
        Printf("<mapID target=\"%s\" url=\"%s.htm\"/>", XmlEscape(gen.pszGetImplName(szImpl)).c_str(),
               XmlEscape(strName.c_str()).c_str());
        Write("\n");
    }
    Write("</map>");
    m_iRightMargin = iMargin;
    return CloseOutput();
}

int JnGnr::AppendDoJarBat(int fSamePackageFnc)
{
    std::string strLauncher = pszGetBuildOption(sGenBuildSection(kGenGroupJava).c_str(), "JavaLauncherDir", "").str();
    if (strLauncher.empty()) {
        RaiseError(kMsgNoJavaLauncherDir, RY_ERR_MESSAGE_BOX);
        return 0;
    }
    std::string strPath =
        ResolveFolder(pszGetBuildOption(sGenFncSection(kGenGroupJava).c_str(), "sourcedir", "").c_str()) + "/DoJar.sh";
    // Given a set, the script is made anew from what the set holds; else it grows on disk.
    std::error_code ec;
    JnGnrFileSet* pSet = pkGetFileSet();
    const bool fExisted = pSet ? !pSet->PendingFor(strPath).empty() : std::filesystem::exists(strPath, ec);
    DiscardOutput();
    if (!fOpenTemporary(strPath, fExisted ? 1 : 0)) {
        ReportNotWritten(m_fileDesc.iGetErrno() ? m_fileDesc.iGetErrno() : errno);
        m_strOutputPath.clear();
        return 0;
    }
    // Command lines are never cut.
    const int iMargin = m_iRightMargin;
    m_iRightMargin = kUncutMargin;
    if (!fExisted) {
        m_iOutputMode = NewFileMode(0777);
        Write("#!/bin/sh\n");
    }
    std::string strJar = "\"" + strLauncher + "/jar\"";
    char szImpl[256];
    JnObj* pFunction = pobjGetRealObject();
    std::string strPackage = PackagePath(pFunction);
    std::string strOwn = ClassPath(strPackage, pszGetImplName(szImpl));
    Printf("%s %s myjar.jar %s_RyFnc*.class\n", strJar.c_str(), fExisted ? "-uvf" : "-cvf", strOwn.c_str());
    Printf("%s -uvf myjar.jar %s_RyIn*.class\n", strJar.c_str(), strOwn.c_str());
    Printf("%s -uvf myjar.jar %s_RyOut*.class\n", strJar.c_str(), strOwn.c_str());
    JnContainer<JnObj> called;
    CollectCalledFunctions(pFunction, called);
    for (JnObj* pCalled : called) {
        JnGenObj gen(pCalled, nullptr, 0);
        gen.pszGetImplName(szImpl);
        if (!*szImpl) continue;
        std::string strCalledPackage = PackagePath(pCalled);
        std::string strClass = ClassPath(strCalledPackage, szImpl);
        if (fSamePackageFnc && strCalledPackage == strPackage)
            Printf("%s -uvf myjar.jar %s_RyFnc*.class\n", strJar.c_str(), strClass.c_str());
        Printf("%s -uvf myjar.jar %s_RyIn*.class\n", strJar.c_str(), strClass.c_str());
        Printf("%s -uvf myjar.jar %s_RyOut*.class\n", strJar.c_str(), strClass.c_str());
    }
    m_iRightMargin = iMargin;
    return CloseOutput();
}

namespace {
// The real targets of the object's effective triples of the verb, in rank order.
std::vector<JnObj*> Targets(JnObj* pObj, JnVerb* pVerb)
{
    std::vector<JnObj*> targets;
    if (!pObj || !pVerb) return targets;
    JnGenObj gen(pObj, nullptr, 0);
    JnQryObj* pQry = gen.pkGetQueryObject();
    if (!pQry) return targets;
    JnContainer<JnQryTrp> triples;
    if (pQry->iQueryTriples(triples, pVerb, 0, 0) > 1) SortContainer(triples, iJnSortQryTrpsByRank);
    for (JnQryTrp* pTrp : triples)
        if (JnQryObj* pTarget = pTrp->pkGetTarget())
            if (JnObj* pReal = pTarget->pobjGetBaseReal()) targets.push_back(pReal);
    return targets;
}
} // namespace

void JnGnr::CollectCalledFunctions(JnObj* pFunction, JnContainer<JnObj>& rResult)
{
    std::unordered_set<JnObj*> seen(rResult.begin(), rResult.end());
    for (JnVerb* pVerb : {pk_VERB_FncCallsFnc, pk_VERB_FncGeneratedCallFnc, pk_VERB_FncMetaCallsFnc})
        for (JnObj* pTarget : Targets(pFunction, pVerb))
            if (seen.insert(pTarget).second) rResult.AddToTail(pTarget);
}

void JnGnr::CollectReferencedTopics(JnObj* pTopic, JnContainer<JnObj>& rResult)
{
    std::unordered_set<JnObj*> seen(rResult.begin(), rResult.end());
    // Depth first, without recursion: each topic's targets are walked before its next one.
    std::vector<std::pair<std::vector<JnObj*>, size_t>> stack;
    stack.emplace_back(Targets(pTopic, pk_VERB_TpcReferencesTpc), 0);
    while (!stack.empty()) {
        auto& [targets, iNext] = stack.back();
        if (iNext >= targets.size()) {
            stack.pop_back();
            continue;
        }
        JnObj* pTarget = targets[iNext++];
        // A topic without text has nothing to generate, as the topic's own collection says.
        if (!pTarget->pkFindLargeProperty(LP_TOPIC, 1)) {
            fJnErrorLog(pTarget, nullptr, kMsgTopicWithoutLargeProperty);
            continue;
        }
        if (!seen.insert(pTarget).second) continue;
        rResult.AddToTail(pTarget);
        stack.emplace_back(Targets(pTarget, pk_VERB_TpcReferencesTpc), 0);
    }
}
