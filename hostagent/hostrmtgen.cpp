// The remote generation server's jobs: taken, checked, run as an argument vector, completed.
#include "hostagent/hostrmtgen.h"

#include "hostagent/hostfile.h"
#include "hostagent/hostserve.h"

#include <QCoreApplication>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

extern char** environ;

namespace {
namespace fs = std::filesystem;
// The longest job line read: a longer file is no job of ours.
constexpr size_t kMostLine = 1024;

int fPlainModelName(const std::string& str)
{
    if (str.empty() || str.size() > 200 || str[0] == '.' || str[0] == '-') return 0;
    for (const char c : str)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return 0;
    return str.find("..") == std::string::npos;
}

// A folder held open for the job, never through a link.
class Folder {
public:
    Folder(int iAt, const std::string& strName)
        : m_iFolder(openat(iAt, strName.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC))
    {
    }
    ~Folder()
    {
        if (m_iFolder >= 0) close(m_iFolder);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    int fd() const { return m_iFolder; }

private:
    int m_iFolder;
};

// The bytes of a regular file of the folder, never through a link; false with the reason.
bool fReadRegular(int iFolder, const std::string& strName, std::string& strBytes, std::string& strReason,
                  size_t nMost = static_cast<size_t>(-1))
{
    const int iFile = openat(iFolder, strName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (iFile < 0 || fstat(iFile, &st) != 0 || !S_ISREG(st.st_mode)) {
        strReason = "'" + strName + "' is " + (iFile < 0 && errno == ELOOP ? "a link" : "not a regular file");
        if (iFile >= 0) close(iFile);
        return false;
    }
    strBytes.clear();
    char buf[65536];
    ssize_t n;
    while (strBytes.size() < nMost && ((n = read(iFile, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR)))
        if (n > 0) strBytes.append(buf, static_cast<size_t>(n));
    close(iFile);
    return true;
}

// A link where the server writes its own file is removed, never followed.
void RemoveLink(int iFolder, const std::string& strName)
{
    struct stat st {};
    if (fstatat(iFolder, strName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode)) return;
    unlinkat(iFolder, strName.c_str(), 0);
    HostLog("remote generation: " + strName + " was a link; removed");
}

// Whether a folder a build file names stays in the job's folder: empty (the program's own),
// or relative without "..".
int fInsideJob(const std::string& strValue)
{
    if (strValue.empty()) return 1;
    if (strValue[0] == '/' || strValue[0] == '\\' || strValue[0] == '~') return 0;
    if (strValue.size() >= 2 && std::isalpha(static_cast<unsigned char>(strValue[0])) && strValue[1] == ':') return 0;
    std::string strPart;
    for (const char c : strValue + "/") {
        if (static_cast<unsigned char>(c) < 0x20) return 0;
        if (c == '/' || c == '\\') {
            if (strPart == "..") return 0;
            strPart.clear();
        } else {
            strPart += c;
        }
    }
    return 1;
}

// A key of a build file that names an output folder of the batch: "sourcedir" and the target
// folders ("16targetdir", "32targetdir"). The hosts' folders ("appldir", "srvsrcdir", a
// system's "Path") lie on hosts a batch never reaches.
int fOutputFolderKey(std::string strKey)
{
    for (char& c : strKey) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string strTarget = "targetdir";
    return strKey == "sourcedir" ||
           (strKey.size() >= strTarget.size() &&
            strKey.compare(strKey.size() - strTarget.size(), strTarget.size(), strTarget) == 0);
}

// The first folder key of the build file that leads out of the job's folder, "[SECTION] KEY=VALUE";
// empty when every one stays inside.
std::string FolderLeavingTheJob(const std::string& strText)
{
    std::istringstream lines(strText);
    std::string strSection;
    for (std::string strLine; std::getline(lines, strLine);) {
        if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
        const size_t nStart = strLine.find_first_not_of(" \t");
        if (nStart == std::string::npos || strLine[nStart] == ';') continue;
        if (strLine[nStart] == '[') {
            strSection = strLine.substr(nStart);
            continue;
        }
        const size_t nEqual = strLine.find('=');
        if (nEqual == std::string::npos) continue;
        std::string strKey = strLine.substr(nStart, nEqual - nStart);
        while (!strKey.empty() && (strKey.back() == ' ' || strKey.back() == '\t')) strKey.pop_back();
        std::string strValue = strLine.substr(nEqual + 1);
        const size_t nValue = strValue.find_first_not_of(" \t");
        strValue = nValue == std::string::npos ? std::string() : strValue.substr(nValue);
        while (!strValue.empty() && (strValue.back() == ' ' || strValue.back() == '\t')) strValue.pop_back();
        if (fOutputFolderKey(strKey) && !fInsideJob(strValue)) return strSection + " " + strKey + "=" + strValue;
    }
    return std::string();
}

int fEndsWithNoCase(const std::string& str, const std::string& strEnd)
{
    if (str.size() < strEnd.size()) return 0;
    for (size_t i = 0; i < strEnd.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(str[str.size() - strEnd.size() + i])) != strEnd[i]) return 0;
    return 1;
}

// A fresh folder of the server's own (mode 0700) in the temporary folder; empty when none.
std::string MakePrivateFolder()
{
    std::error_code error;
    std::string strTemplate = (fs::temp_directory_path(error) / "tarnhost-rmtgen-XXXXXX").string();
    return mkdtemp(strTemplate.data()) ? strTemplate : std::string();
}
} // namespace

HostRemoteGen::HostRemoteGen(const std::string& strShare, const std::string& strProgram)
    : m_strShare(strShare), m_strJobs(strShare + "/job"), m_strProgram(strProgram)
{
}

int HostRemoteGen::fIsStamp(const std::string& strStamp)
{
    if (strStamp.empty() || strStamp.size() > 32) return 0;
    return std::all_of(strStamp.begin(), strStamp.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

std::string HostRemoteGen::sJobWord(const std::string& strLine, std::string& strName)
{
    const std::string strHead = "RyBldMgr.Exe -r ";
    const std::string strMiddle = ".RMW -t ";
    strName.clear();
    if (strLine.compare(0, strHead.size(), strHead) != 0) return "";
    const size_t nMiddle = strLine.find(strMiddle, strHead.size());
    if (nMiddle == std::string::npos) return "";
    const std::string strWord = strLine.substr(nMiddle + strMiddle.size());
    if (strWord != "gen" && strWord != "genbuild" && strWord != "build") return "";
    const std::string strModel = strLine.substr(strHead.size(), nMiddle - strHead.size());
    if (!fPlainModelName(strModel)) return "";
    strName = strModel;
    return strWord;
}

std::vector<std::string> HostRemoteGen::WaitingStamps() const
{
    std::vector<std::string> stamps;
    std::error_code error;
    for (fs::directory_iterator it(fs::path(m_strJobs), error), end; !error && it != end; it.increment(error)) {
        const std::string strFile = it->path().filename().string();
        if (strFile.size() >= 4 && strFile.compare(strFile.size() - 4, 4, ".ORR") == 0)
            stamps.push_back(strFile.substr(0, strFile.size() - 4));
    }
    std::sort(stamps.begin(), stamps.end());
    return stamps;
}

int HostRemoteGen::iRunWaiting()
{
    int n = 0;
    for (const std::string& strStamp : WaitingStamps()) {
        RunJob(strStamp);
        ++n;
    }
    return n;
}

void HostRemoteGen::RunJob(const std::string& strStamp)
{
    const Folder jobs(AT_FDCWD, m_strJobs);
    if (jobs.fd() < 0) {
        HostLog("remote generation: the job folder " + m_strJobs + " cannot be opened: " + std::strerror(errno));
        return;
    }
    const std::string strWaiting = strStamp + ".ORR", strRunning = strStamp + ".ORP", strDone = strStamp + ".ORC",
                      strLogFile = strStamp + ".ORL";
    auto End = [&]() {
        RemoveLink(jobs.fd(), strDone);
        renameat(jobs.fd(), strRunning.c_str(), jobs.fd(), strDone.c_str());
    };
    // A name that is no stamp names no folder: it ends at once, nothing run.
    if (!fIsStamp(strStamp)) {
        HostLog("remote generation: job '" + strStamp + "' has no stamp's name; not run");
        RemoveLink(jobs.fd(), strDone);
        renameat(jobs.fd(), strWaiting.c_str(), jobs.fd(), strDone.c_str());
        return;
    }
    if (renameat(jobs.fd(), strWaiting.c_str(), jobs.fd(), strRunning.c_str()) != 0) return;
    std::string strLine, strReason;
    if (!fReadRegular(jobs.fd(), strRunning, strLine, strReason, kMostLine + 1)) {
        // A link or another file in the job's place is not followed: an empty status ends it.
        HostLog("remote generation: job " + strStamp + ": " + strReason + "; not run");
        unlinkat(jobs.fd(), strRunning.c_str(), 0);
        if (!fHostWriteFileAt(jobs.fd(), strRunning, "", strReason))
            HostLog("remote generation: job " + strStamp + " cannot end: " + strReason);
        End();
        return;
    }
    strLine = strLine.substr(0, strLine.find('\n'));
    if (strLine.size() > kMostLine) strLine.clear();
    if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
    std::string strName;
    const std::string strWord = sJobWord(strLine, strName);
    // The job's folder must be a folder of the share, not a link leading out of it.
    const Folder job(AT_FDCWD, m_strShare + "/" + strStamp);
    std::string strModel;
    if (strWord.empty() || job.fd() < 0 || !fReadRegular(job.fd(), strName + ".RMW", strModel, strReason)) {
        HostLog("remote generation: job " + strStamp + " is not one of ours; not run");
        return End();
    }
    // The batch takes copies of the job's files: each must be a regular file of the folder, and
    // every folder its build file names must lie inside the job's.
    std::map<std::string, std::string> files;
    {
        DIR* pDir = fdopendir(dup(job.fd()));
        for (dirent* pEntry; pDir && (pEntry = readdir(pDir));) {
            const std::string strFile = pEntry->d_name;
            if (strFile == "." || strFile == "..") continue;
            if (!fReadRegular(job.fd(), strFile, files[strFile], strReason)) {
                closedir(pDir);
                HostLog("remote generation: job " + strStamp + ": " + strReason + "; not run");
                return End();
            }
            if (!fEndsWithNoCase(strFile, ".bld")) continue;
            if (const std::string strKey = FolderLeavingTheJob(files[strFile]); !strKey.empty()) {
                closedir(pDir);
                HostLog("remote generation: job " + strStamp + ": the build file " + strFile +
                        " names a folder outside the job's folder (" + strKey + "); not run");
                return End();
            }
        }
        if (pDir) closedir(pDir);
    }
    std::error_code error;
    const std::string strPrivate = MakePrivateFolder();
    if (strPrivate.empty()) {
        HostLog("remote generation: job " + strStamp + ": no private folder: " + std::strerror(errno));
        return End();
    }
    for (const auto& [strFile, strBytes] : files)
        if (!fHostWriteFile(strPrivate + "/" + strFile, strBytes, strReason)) {
            HostLog("remote generation: job " + strStamp + ": the copy of " + strFile + " fails: " + strReason);
            fs::remove_all(strPrivate, error);
            return End();
        }
    HostLog("remote generation: job " + strStamp + " runs " + strWord + " on " + strStamp + "/" + strName + ".RMW");
    int fRan = 0;
    std::vector<std::string> args = {m_strProgram, strName + ".RMW", strWord};
    std::vector<char*> argv;
    for (std::string& str : args) argv.push_back(str.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** p = environ; p && *p; ++p)
        if (std::strncmp(*p, "QT_QPA_PLATFORM=", 16) != 0) env.emplace_back(*p);
    env.emplace_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (std::string& str : env) envp.push_back(str.data());
    envp.push_back(nullptr);
    // The batch runs in the private folder, where the job's relative folders lead.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, strPrivate.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int iSpawn = posix_spawnp(&pid, m_strProgram.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int iStatus = 0;
    if (iSpawn == 0) {
        while (waitpid(pid, &iStatus, 0) < 0 && errno == EINTR) {
        }
        const int iCode = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
        fRan = iCode == 0 || iCode == 4;
        HostLog("remote generation: job " + strStamp + " ended with " + std::to_string(iCode));
    } else {
        HostLog("remote generation: " + m_strProgram + " cannot start: " + std::strerror(iSpawn));
    }
    if (fRan) {
        // The saved model and the log come back into the job's folder, each whole; a link in
        // their place is removed, not followed.
        const Folder batch(AT_FDCWD, strPrivate);
        std::string strLog, strBytes;
        if (!fReadRegular(batch.fd(), strName + ".log", strLog, strReason)) strLog.clear();
        for (const std::string& strFile : {strName + ".RMC", strName + ".log"}) {
            if (!fReadRegular(batch.fd(), strFile, strBytes, strReason)) continue;
            RemoveLink(job.fd(), strFile);
            if (!fHostWriteFileAt(job.fd(), strFile, strBytes, strReason))
                HostLog("remote generation: job " + strStamp + ": " + strFile + " cannot be written: " + strReason);
        }
        // The batch removes the model it opened once it saved it: so does the job's folder.
        struct stat st {};
        if (fstatat(batch.fd(), (strName + ".RMW").c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
            unlinkat(job.fd(), (strName + ".RMW").c_str(), 0);
        RemoveLink(jobs.fd(), strLogFile);
        if (!fHostWriteFileAt(jobs.fd(), strLogFile, strLog, strReason))
            HostLog("remote generation: job " + strStamp + ": its log cannot be written: " + strReason);
    }
    fs::remove_all(strPrivate, error);
    End();
}

int HostRemoteGen::iServe()
{
    std::error_code error;
    fs::create_directories(fs::path(m_strJobs), error);
    if (!fs::is_directory(fs::path(m_strJobs), error)) {
        HostLog("remote generation: the job folder " + m_strJobs + " cannot be made");
        return 1;
    }
    std::printf("tarnhost: serving remote generation in %s\n", m_strShare.c_str());
    std::fflush(stdout);
    QFileSystemWatcher watcher;
    watcher.addPath(QString::fromLocal8Bit(m_strJobs.c_str()));
    int fRunning = 0;
    auto Scan = [&]() {
        if (fRunning) return;
        fRunning = 1;
        while (iRunWaiting() > 0) {
        }
        fRunning = 0;
    };
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, [&](const QString&) { Scan(); });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&]() { Scan(); });
    poll.start(2000);
    QTimer::singleShot(0, [&]() { Scan(); });
    return QCoreApplication::exec();
}
