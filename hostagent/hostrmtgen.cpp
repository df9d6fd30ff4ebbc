// The remote generation server's jobs: taken, checked, run as an argument vector, completed.
#include "hostagent/hostrmtgen.h"

#include "hostagent/hostserve.h"

#include <QCoreApplication>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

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

int fIsRegularFile(const std::string& strPath)
{
    struct stat st {};
    return lstat(strPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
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
    const std::string strWaiting = m_strJobs + "/" + strStamp + ".ORR";
    const std::string strRunning = m_strJobs + "/" + strStamp + ".ORP";
    const std::string strDone = m_strJobs + "/" + strStamp + ".ORC";
    // A name that is no stamp names no folder: it ends at once, nothing run.
    if (!fIsStamp(strStamp)) {
        HostLog("remote generation: job '" + strStamp + "' has no stamp's name; not run");
        std::rename(strWaiting.c_str(), strDone.c_str());
        return;
    }
    if (std::rename(strWaiting.c_str(), strRunning.c_str()) != 0) return;
    std::string strLine;
    {
        std::ifstream in(strRunning, std::ios::binary);
        std::getline(in, strLine);
        if (strLine.size() > kMostLine) strLine.clear();
        if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
    }
    std::string strName;
    const std::string strWord = sJobWord(strLine, strName);
    const std::string strFolder = m_strShare + "/" + strStamp;
    const std::string strModel = strStamp + "/" + strName + ".RMW";
    int fRan = 0;
    struct stat stFolder {};
    // The job's folder must be a folder of the share, not a link leading out of it.
    const int fFolder = lstat(strFolder.c_str(), &stFolder) == 0 && S_ISDIR(stFolder.st_mode);
    if (strWord.empty() || !fFolder || !fIsRegularFile(m_strShare + "/" + strModel)) {
        HostLog("remote generation: job " + strStamp + " is not one of ours; not run");
    } else {
        HostLog("remote generation: job " + strStamp + " runs " + strWord + " on " + strModel);
        std::vector<std::string> args = {m_strProgram, strModel, strWord};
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
        // The batch runs in the share folder, where the job's relative path leads.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, m_strShare.c_str());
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
    }
    if (fRan) {
        std::error_code error;
        const std::string strLog = strFolder + "/" + strName + ".log";
        if (fIsRegularFile(strLog))
            fs::copy_file(fs::path(strLog), fs::path(m_strJobs + "/" + strStamp + ".ORL"),
                          fs::copy_options::overwrite_existing, error);
        else
            std::ofstream(m_strJobs + "/" + strStamp + ".ORL", std::ios::binary);
    }
    std::rename(strRunning.c_str(), strDone.c_str());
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
