// The agent's Windows NT build server.
#include "hostagent/hostnt.h"

#include "hostagent/hostfile.h"
#include "hostagent/hostodbc.h"
#include "hostagent/hostserve.h"

#include "platform/ryhost/ryhostproto.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

// Answers the numbered procedures of a build conversation: fCall decodes a request body field by
// field, hands it to the matching worker and appends a result byte, count or block to the answer.
// Server paths go through AreaPath, which maps them below the user's folder or refuses them. A
// build or make first records its jobs, then works without the mutex, writes its listings and only
// then sets the final status. The job list's truth is the file behind HostJobFile; m_jobs is a
// copy reloaded from it, with m_mutex guarding threads and the lock file guarding processes.
extern char** environ;

namespace {
namespace fs = std::filesystem;

// The values arrive as uProcedure in fCall, so they are fixed by the peer and cannot be
// renumbered; a number without an entry here makes fCall answer false.
enum : uint32_t {
    kCopyFileToServer = 2,
    kSubmitMake = 3,
    kSubmitBuildJob = 4,
    kGetJobCount = 5,
    kGetJob = 6,
    kDeleteJob = 7,
    kDeleteDatabaseObject = 8,
    kGetListing = 10,
};

// An empty file still counts as read: inserting nothing sets the fail bit on buf, not on in. A
// file that cannot be opened leaves in failed without end of file, so fRead becomes false.
std::string ReadFile(const std::string& strPath, bool& fRead)
{
    std::ifstream in(strPath, std::ios::binary);
    std::ostringstream buf;
    buf << in.rdbuf();
    fRead = static_cast<bool>(in) || in.eof();
    return buf.str();
}

// Writes the file whole, its folders made; a failure is logged with the system's reason.
bool fWriteFile(const std::string& strPath, const std::string& strText)
{
    std::error_code ec;
    // The error is dropped here because a folder that could not be made shows up as a failed write
    // just below, which is logged.
    fs::create_directories(fs::path(strPath).parent_path(), ec);
    std::string strReason;
    if (fHostWriteFile(strPath, strText, strReason)) return true;
    HostLog(strPath + " cannot be written: " + strReason);
    return false;
}

// Copies at most iLen - 1 bytes, so the field's last byte keeps the NUL of the zero-filled record:
// a 40-character user in the 31-byte field is cut to 30. Replacing n bytes by n bytes keeps the
// record's length and the later offsets.
void Put(std::string& strRecord, size_t iOffset, size_t iLen, const std::string& str)
{
    const size_t n = std::min(iLen - 1, str.size());
    strRecord.replace(iOffset, n, str.substr(0, n));
}

// The counterpart of Put: the text ends at the first NUL within the field. The record must reach
// at least to iOffset, or substr throws, so the caller checks the length first.
std::string Field(const std::string& strRecord, size_t iOffset, size_t iLen)
{
    std::string str = strRecord.substr(iOffset, iLen);
    str.resize(std::strlen(str.c_str()));
    return str;
}

// The database specification: the kind, then the data source (ODBC) or database (Oracle).
std::string DataSourceOf(const std::string& strSpec) { return strSpec.size() > 1 ? strSpec.substr(1) : ""; }

// The object a script builds: the first "#BEGIN" line's words after the kind.
std::string ScriptObjectName(const std::string& strText)
{
    // For "#BEGIN TABLE CUSTOMER  MASTER" the kind is TABLE and the result "CUSTOMER MASTER", runs
    // of blanks collapsing to one. Without the marker or a name the result is empty, and iBuildJob
    // falls back on the file's stem.
    const size_t i = strText.find("#BEGIN");
    if (i == std::string::npos) return std::string();
    size_t iEnd = strText.find_first_of("\r\n", i);
    std::istringstream words(strText.substr(i + 6, iEnd == std::string::npos ? std::string::npos : iEnd - i - 6));
    std::string strKind, strName, strWord;
    words >> strKind >> strName;
    while (words >> strWord) strName += " " + strWord;
    return strName;
}

// The first identity tag "(S<n> S<n> S<n>)" the script's names carry, or "".
std::string ScriptTag(const std::string& strText)
{
    // Static, so the pattern is compiled once. The underscore is optional in each part: "(S12 S3
    // S_4)" matches, while a tag of two parts does not.
    static const std::regex tag(R"(\(S_?[0-9]+ S_?[0-9]+ S_?[0-9]+\))");
    std::smatch match;
    return std::regex_search(strText, match, tag) ? match.str() : std::string();
}

} // namespace

// Returns -1 when the program cannot be started, cannot be waited for or was ended by a signal, so
// a caller that tests for 0 treats all of these as failure. argv only borrows the strings of args,
// which outlive the call.
int iHostRunProgram(const std::vector<std::string>& args, const std::string& strOutput, int fAppend)
{
    std::vector<char*> argv;
    for (const std::string& str : args) argv.push_back(const_cast<char*>(str.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, strOutput.c_str(),
                                     O_WRONLY | O_CREAT | (fAppend ? O_APPEND : O_TRUNC), 0600);
    // The actions run in the order added, so descriptor 1 is already the output file here.
    // Duplicating it makes both streams share one file offset; opening the file twice would let
    // them overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int iSpawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns its error number instead of setting errno, hence the test against 0.
    if (iSpawned != 0) return -1;
    int iStatus = 0;
    // A signal can interrupt the wait; it is repeated then, as giving up would leave the child
    // unreaped and its result unknown.
    while (waitpid(pid, &iStatus, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
}

namespace {

// A source or listing name as the generator writes it: letters, digits, "_", "-", "." and
// folder separators. Nothing else reaches a compile, whatever the make file carries.
bool fMakeName(const std::string& str)
{
    // strchr also finds the terminating NUL of its set, so the test of c itself is what keeps a
    // NUL byte out. Dots and separators pass, so ".." has to be refused elsewhere, by AreaPath or
    // fPlainName.
    return !str.empty() && std::all_of(str.begin(), str.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || (c && std::strchr("_-./\\", c));
    });
}

// The source of a target in the folder: its file's stem with a C++ extension, any case.
std::string TargetSource(const fs::path& folder, const std::string& strFile)
{
    // Only the extension ignores case: "Order.exe" finds "Order.CPP" but not "order.cpp". A folder
    // that cannot be listed gives "" just like a missing source, and the target's job then ends
    // with status 4.
    const std::string strStem = fs::path(strFile).stem().string();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        std::string strExt = path.extension().string();
        for (char& c : strExt) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if ((strExt == ".cpp" || strExt == ".cxx") && path.stem().string() == strStem) return path.string();
    }
    return std::string();
}

// Accepts a single path component: separators, the colon of a drive and control bytes are refused,
// as are the two names that would stay in or climb out of the folder.
bool fPlainName(const std::string& str)
{
    if (str.empty() || str == "." || str == "..") return false;
    for (const char c : str)
        if (static_cast<unsigned char>(c) < 0x20 || c == '/' || c == '\\' || c == ':') return false;
    return true;
}
} // namespace

std::string HostJobsText(const std::vector<HostNTJob>& jobs)
{
    std::string strOut;
    // The null pointer in the third place stands for the status, the one field that is not a
    // string. The order of this list is the column order fHostReadJobs relies on, so both change
    // together.
    for (const HostNTJob& job : jobs)
        for (const std::string* p : {&job.strUser, &job.strId, static_cast<const std::string*>(nullptr), &job.strDate,
                                     &job.strTime, &job.strName, &job.strImplementation, &job.strListing}) {
            std::string str = p ? *p : std::to_string(job.iStatus);
            // A tab inside a field would shift the columns and a newline would split the job in
            // two, and fHostReadJobs would then refuse the whole list.
            std::replace_if(
                str.begin(), str.end(), [](char c) { return c == '\t' || c == '\n'; }, ' ');
            strOut += str + (p == &job.strListing ? "\n" : "\t");
        }
    return strOut;
}

bool fHostReadJobs(const std::string& strText, std::vector<HostNTJob>& jobs)
{
    jobs.clear();
    std::istringstream lines(strText);
    for (std::string strLine; std::getline(lines, strLine);) {
        if (strLine.empty()) continue;
        std::vector<std::string> fields;
        std::istringstream parts(strLine);
        for (std::string str; std::getline(parts, str, '\t');) fields.push_back(str);
        // getline yields no last part after a trailing tab, so a job with an empty listing splits
        // into 7 fields, not 8. Empty fields further left are kept as empty parts.
        if (fields.size() == 7) fields.emplace_back();
        char* pEnd = nullptr;
        const long lStatus = fields.size() == 8 ? std::strtol(fields[2].c_str(), &pEnd, 10) : -1;
        // pEnd is still null unless there are 8 fields, so the count must be tested before *pEnd.
        // The range 0 to 99 is what fits the two digits of the status field in JobRecord; "5x"
        // fails on the leftover character.
        if (fields.size() != 8 || fields[2].empty() || *pEnd || lStatus < 0 || lStatus > 99) {
            jobs.clear();
            return false;
        }
        jobs.push_back(
            {fields[0], fields[1], static_cast<int>(lStatus), fields[3], fields[4], fields[5], fields[6], fields[7]});
    }
    return true;
}

bool HostJobFile::fRead(std::vector<HostNTJob>& jobs) const
{
    jobs.clear();
    std::error_code ec;
    // A missing file is a valid empty list, as before the first job; an error while looking for it
    // is a failed read.
    if (!fs::exists(m_strPath, ec)) return !ec;
    bool fRead = false;
    const std::string strText = ReadFile(m_strPath, fRead);
    return fRead && fHostReadJobs(strText, jobs);
}

bool HostJobFile::fChange(const std::function<bool(std::vector<HostNTJob>&)>& change) const
{
    // Held until the function returns, so reading, changing and writing are one step for the other
    // processes that use this class on the same file.
    const HostFileLock lock(m_strPath + ".lock");
    if (!lock.fHeld()) return false;
    std::vector<HostNTJob> jobs;
    // A list that cannot be read is rewritten by the change.
    fRead(jobs);
    // A change that altered nothing answers false and saves the write, as when a job to delete or
    // update is no longer there.
    if (!change(jobs)) return false;
    std::string strReason;
    if (fHostWriteFile(m_strPath, HostJobsText(jobs), strReason)) return true;
    HostLog("the job list " + m_strPath + " cannot be written: " + strReason);
    return false;
}

int HostJobFile::iNextNumber(const std::vector<HostNTJob>& jobs, int iAtLeast)
{
    // With ids 4 and 9 and iAtLeast 7 the result is 10; with iAtLeast 12 it stays 12. An id that
    // is not a number counts as 0.
    for (const HostNTJob& job : jobs) iAtLeast = std::max(iAtLeast, std::atoi(job.strId.c_str()) + 1);
    return iAtLeast;
}

// m_file is built from the member m_strRoot, not from the parameter, which has been moved from by
// then; this needs m_strRoot to stay declared before m_file.
HostNT::HostNT(std::string strRoot) : m_strRoot(std::move(strRoot)), m_file(m_strRoot + "/.ntjobs")
{
    if (m_strRoot.empty()) return;
    const std::lock_guard<std::mutex> lock(m_mutex);
    LoadJobs();
    if (m_fJobsBroken) HostLog("the NT job list cannot be read");
}

void HostNT::LoadJobs()
{
    if (m_strRoot.empty()) return;
    // The whole list is read anew because another process may have changed the file since the last
    // call. On failure m_jobs is empty, and m_fJobsBroken tells that apart from a list without
    // jobs.
    m_fJobsBroken = !m_file.fRead(m_jobs);
}

std::string HostNT::AreaPath(const std::string& strArea, const std::string& strServer)
{
    std::string str = strServer;
    std::replace(str.begin(), str.end(), '\\', '/');
    // The slash is part of the comparison so that a sibling is not taken for the area: with area
    // "/srv/ann", "/srv/ann\gen\a.sql" becomes "gen/a.sql", while "/srv/annex/a.sql" keeps its
    // leading slash and is refused below.
    if (str.rfind(strArea + "/", 0) == 0)
        str.erase(0, strArea.size() + 1);
    else if (str == strArea)
        str.clear();
    // The area itself ends up empty here and is refused, since callers want a file; iSubmitMake
    // handles that case on its own for its target folder.
    if (str.empty() || str.front() == '/') return std::string();
    std::string strOut = strArea;
    std::istringstream parts(str);
    std::string strPart;
    int nParts = 0;
    while (std::getline(parts, strPart, '/')) {
        if (strPart.empty()) continue;
        if (!fPlainName(strPart)) return std::string();
        strOut += "/" + strPart;
        ++nParts;
    }
    return nParts ? strOut : std::string();
}

std::string HostNT::JobRecord(const HostNTJob& job)
{
    // The widths add up to the record's length: 31 + 37 + 3 + 11 + 9 + 101 + 51 = 243. Each
    // includes a closing NUL, so the 10-character date takes 11. The listing's path is not sent;
    // the client asks for the listing by job id.
    std::string strRecord(kJobRecordLen, '\0');
    Put(strRecord, 0, 31, job.strUser);
    Put(strRecord, 31, 37, job.strId);
    Put(strRecord, 68, 3, std::to_string(job.iStatus));
    Put(strRecord, 71, 11, job.strDate);
    Put(strRecord, 82, 9, job.strTime);
    Put(strRecord, 91, 101, job.strName);
    Put(strRecord, 192, 51, job.strImplementation);
    return strRecord;
}

bool HostNT::fReadMakeFile(const std::string& strText, std::vector<MakeTarget>& targets)
{
    targets.clear();
    std::vector<std::string> lines;
    std::istringstream in(strText);
    std::string strLine;
    while (std::getline(in, strLine)) {
        // Lines may end in CR LF; a CR left in place would spoil the count on the first line and
        // the file names after it.
        if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
        lines.push_back(strLine);
    }
    if (lines.empty()) return false;
    char* pEnd = nullptr;
    const long lCount = std::strtol(lines[0].c_str(), &pEnd, 10);
    // Dividing the lines left by 6 avoids multiplying a count taken from the file, which could
    // overflow. With 13 lines a count of 2 passes, as 12 / 6 = 2; with 12 lines it fails, as 11 /
    // 6 = 1. A count of 0 is accepted and gives no targets.
    if (pEnd == lines[0].c_str() || *pEnd || lCount < 0 || static_cast<size_t>(lCount) > (lines.size() - 1) / 6)
        return false;
    for (long i = 0; i < lCount; ++i) {
        // Target i starts after the count line and i groups of six: the second one takes lines[7]
        // to lines[12].
        const size_t k = 1 + static_cast<size_t>(i) * 6;
        targets.push_back({lines[k], lines[k + 1], lines[k + 2], lines[k + 3], lines[k + 4], lines[k + 5]});
    }
    return true;
}

HostNTJob HostMakeJob(const std::string& strUser, const std::string& strId, const std::string& strName,
                      const std::string& strImplementation)
{
    // iStatus keeps its default of 2, active, until SetStatus replaces it.
    HostNTJob job;
    job.strUser = strUser;
    job.strId = strId;
    job.strName = strName;
    job.strImplementation = strImplementation;
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char szDate[16], szTime[16];
    std::strftime(szDate, sizeof szDate, "%m/%d/%Y", &tm);
    std::strftime(szTime, sizeof szTime, "%H:%M:%S", &tm);
    job.strDate = szDate;
    job.strTime = szTime;
    return job;
}

// The caller holds m_mutex, because m_iNextJob and m_jobs change here.
std::string HostNT::NewJob(const std::string& strUser, const std::string& strName, const std::string& strImplementation)
{
    if (m_strRoot.empty()) return std::string();
    std::string strId;
    if (!m_file.fChange([&](std::vector<HostNTJob>& jobs) {
            // The number is chosen inside the change, under the file's lock, so two processes
            // cannot give out the same id. Keeping m_iNextJob as the lower bound stops this
            // process from reusing the number of a job deleted meanwhile.
            m_iNextJob = HostJobFile::iNextNumber(jobs, m_iNextJob);
            strId = std::to_string(m_iNextJob++);
            jobs.push_back(HostMakeJob(strUser, strId, strName, strImplementation));
            return true;
        }))
        strId.clear();
    LoadJobs();
    return strId;
}

// Takes m_mutex itself, so it must not be called with the mutex held: std::mutex is not recursive.
void HostNT::SetStatus(const std::string& strId, int iStatus, const std::string& strListing)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_file.fChange([&](std::vector<HostNTJob>& jobs) {
        bool fFound = false;
        for (HostNTJob& job : jobs)
            if (job.strId == strId) {
                job.iStatus = iStatus;
                // An empty strListing means no news about the listing, and the path already
                // recorded stays.
                if (!strListing.empty()) job.strListing = strListing;
                fFound = true;
            }
        return fFound;
    });
    LoadJobs();
}

int HostNT::iCopyFile(const std::string& strArea, const std::string& strTarget, const std::string& strBytes)
{
    const std::string strPath = AreaPath(strArea, strTarget);
    if (strPath.empty()) {
        HostLog("refused the server path '" + strTarget + "'");
        return 1;
    }
    if (!fWriteFile(strPath, strBytes)) return 1;
    // strPath starts with the root and a slash, so cutting that many characters logs the path
    // relative to the root.
    HostLog("stored " + strPath.substr(m_strRoot.size() + 1) + " (" + std::to_string(strBytes.size()) + " bytes)");
    return 0;
}

// The result tells only whether a job was recorded: 1 for a refused path or an unwritable list,
// else 0 even when the build fails. The outcome itself is the job's status.
int HostNT::iBuildJob(const std::string& strUser, const std::string& strArea, const std::string& strDatabase,
                      const std::string& strSource, const std::string& strBuildFile, const std::string& strDbUser,
                      const std::string& strPassword)
{
    const std::string strPath = AreaPath(strArea, strSource);
    const std::string strBld = AreaPath(strArea, strBuildFile);
    if (strPath.empty() || strBld.empty()) {
        HostLog("refused the server path '" + (strPath.empty() ? strSource : strBuildFile) + "'");
        return 1;
    }
    bool fRead = false;
    const std::string strText = ReadFile(strPath, fRead);
    std::string strId;
    {
        // The lock covers only the naming and recording of the job. It must end before the script
        // runs, both to let other conversations reach the list and because SetStatus locks again.
        const std::lock_guard<std::mutex> lock(m_mutex);
        // The job is named by the script's object and the tag of the list member it builds.
        std::string strName = ScriptObjectName(strText);
        if (strName.empty()) strName = fs::path(strPath).stem().string();
        if (const std::string strTag = ScriptTag(strText); !strTag.empty()) strName += " " + strTag;
        strId = NewJob(strUser, strName, fs::path(strPath).filename().string());
    }
    // A job the list cannot hold is not built.
    if (strId.empty()) return 1;
    std::string strListing = "Build of " + fs::path(strPath).filename().string() + "\n";
    int iStatus = 3;
    if (!fRead) {
        strListing += "*ERROR the source cannot be read\n";
    } else {
        const auto statements = HostScriptStatements(strText, HostScriptOptions(strBld), 0);
        const HostScriptResult result = HostRunScript(DataSourceOf(strDatabase), strDbUser, strPassword, statements, 0);
        for (const std::string& str : result.lines) strListing += str + "\n";
        // Status 3 means the data source was not reached, and is tested first; 4 means a statement
        // failed or there was none to run; 5 is success. An empty script on an unreachable source
        // therefore ends as 3.
        iStatus = !result.fConnected ? 3 : result.fFailed || statements.empty() ? 4 : 5;
        if (statements.empty()) strListing += "*ERROR the script holds no statement\n";
    }
    const std::string strListingPath = fs::path(strPath).replace_extension(".lst").string();
    // Written before the status is set, so that a client that sees the job finished can already
    // fetch its listing.
    fWriteFile(strListingPath, strListing);
    SetStatus(strId, iStatus, strListingPath);
    HostLog("job " + strId + " of user " + strUser + " built " + fs::path(strPath).filename().string() +
            " with status " + std::to_string(iStatus));
    return 0;
}

int HostNT::iDropObject(const std::string& strArea, const std::string& strDatabase, const std::string& strSource,
                        const std::string& strDbUser, const std::string& strPassword)
{
    const std::string strPath = AreaPath(strArea, strSource);
    if (strPath.empty()) {
        HostLog("refused the server path '" + strSource + "'");
        return 1;
    }
    bool fRead = false;
    const std::string strText = ReadFile(strPath, fRead);
    // A first build has no script on the server yet: nothing to drop.
    if (!fRead) return 0;
    const auto statements = HostScriptStatements(strText, {}, 1);
    const HostScriptResult result = HostRunScript(DataSourceOf(strDatabase), strDbUser, strPassword, statements, 1);
    for (const std::string& str : result.lines) HostLog("drop: " + str);
    return result.fFailed ? 1 : 0;
}

int HostNT::iSubmitMake(const std::string& strUser, const std::string& strArea, const std::string& strMakeFile,
                        const std::string& strTargetDir, const std::string& strLibDir)
{
    const std::string strPath = AreaPath(strArea, strMakeFile);
    // The target folder: one of the area's, or the area itself.
    std::string strTarget = AreaPath(strArea, strTargetDir);
    // AreaPath answers "" both for a bad path and for the area itself, so the two are told apart
    // here: "\" or the area's own path, with or without trailing slashes, selects the area, and
    // anything else is refused below.
    if (strTarget.empty()) {
        std::string str = strTargetDir;
        std::replace(str.begin(), str.end(), '\\', '/');
        while (!str.empty() && str.back() == '/') str.pop_back();
        if (str.empty() || str == strArea) strTarget = strArea;
    }
    if (strPath.empty() || strTarget.empty()) {
        HostLog("refused the server path '" + (strPath.empty() ? strMakeFile : strTargetDir) + "'");
        return 1;
    }
    bool fRead = false;
    const std::string strText = ReadFile(strPath, fRead);
    std::vector<MakeTarget> targets;
    if (!fRead || !fReadMakeFile(strText, targets)) {
        HostLog("refused the make file " + strMakeFile + ": it counts more targets than it has lines");
        return 1;
    }
    // Every path the file names is one of the area's.
    struct Planned {
        MakeTarget target;
        std::string strSource, strListing, strObject, strLibrary, strId;
    };
    // The plan is completed for every target before a job is recorded or a file written, so one
    // bad target refuses the whole make file without leaving traces.
    std::vector<Planned> plan;
    for (const MakeTarget& t : targets) {
        Planned p{t, "", AreaPath(strArea, t.strListing), "", "", ""};
        if (p.strListing.empty() || !fPlainName(t.strFile)) {
            HostLog("refused the make file " + strMakeFile + ": target '" + t.strTarget +
                    "' names no file of the area");
            return 1;
        }
        // Only the part after the area is tested, since the area's own path comes from the root
        // and the user and may hold other characters.
        if (!fMakeName(t.strFile) || !fMakeName(p.strListing.substr(strArea.size()))) {
            HostLog("refused the make file " + strMakeFile + ": target '" + t.strTarget +
                    "' names a source or listing of other characters than letters, digits, _ - .");
            return 1;
        }
        // The source is looked for beside the listing, the results go to the target folder:
        // listing "gen/order.lst" and file "order.exe" lead to gen/order.cpp, order.o and
        // liborder.so.
        p.strSource = TargetSource(fs::path(p.strListing).parent_path(), t.strFile);
        const std::string strStem = fs::path(t.strFile).stem().string();
        p.strObject = strTarget + "/" + strStem + ".o";
        p.strLibrary = strTarget + "/lib" + strStem + ".so";
        plan.push_back(p);
    }
    {
        // Jobs for the whole plan are recorded before the first compile, so the status dialog
        // shows the waiting targets as active too.
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (Planned& p : plan)
            if ((p.strId = NewJob(strUser, p.target.strTarget, p.target.strFile)).empty()) return 1;
    }
    std::error_code ec;
    fs::create_directories(strTarget, ec);
    // Each compile and link is an argument vector: no byte of the make file reaches a shell.
    for (const Planned& p : plan) {
        // A target without a source is not compiled; the loop that sets the statuses writes its
        // listing and fails its job.
        if (p.strSource.empty()) continue;
        std::vector<std::string> compile = {"g++", "-std=c++17", "-fPIC", "-I",
                                            fs::path(p.strSource).parent_path().string()};
        if (!strLibDir.empty()) compile.insert(compile.end(), {"-I", strLibDir});
        compile.insert(compile.end(), {"-c", p.strSource, "-o", p.strObject});
        // The compile starts the listing afresh and the link, run only after a successful compile,
        // appends to it, so the listing holds the messages of both.
        if (iHostRunProgram(compile, p.strListing) == 0)
            iHostRunProgram({"g++", "-shared", "-o", p.strLibrary, p.strObject}, p.strListing, 1);
    }
    for (const Planned& p : plan) {
        int iStatus = 5;
        if (p.strSource.empty()) {
            fWriteFile(p.strListing, "*ERROR no source for target " + p.target.strTarget + "\n");
            iStatus = 4;
        } else if (!fs::exists(p.strLibrary, ec)) {
            iStatus = 4;
        }
        SetStatus(p.strId, iStatus, p.strListing);
        HostLog("job " + p.strId + " of user " + strUser + " built target " + p.target.strTarget + " with status " +
                std::to_string(iStatus));
    }
    return 0;
}

bool HostNT::fCall(const std::string& strUser, uint32_t uProcedure, const std::string& strBody,
                   const std::string& strLibDir, std::string& strAnswer)
{
    const std::string strArea = m_strRoot + "/" + strUser;
    RyRecordReader reader(strBody);
    switch (uProcedure) {
    case kCopyFileToServer: {
        // Fields that are not used still have to be read, as the reader moves through the body in
        // order and the next field starts where this one ends.
        reader.Bytes();
        const std::string strTarget = reader.Bytes();
        reader.Bytes();
        const std::string strBytes = reader.Bytes();
        if (!reader.fOk()) return false;
        strAnswer.push_back(static_cast<char>(iCopyFile(strArea, strTarget, strBytes)));
        return true;
    }
    case kSubmitMake: {
        const std::string strMake = reader.Bytes();
        reader.U32();
        reader.U32();
        reader.Bytes();
        const std::string strTarget = reader.Bytes();
        if (!reader.fOk()) return false;
        strAnswer.push_back(static_cast<char>(iSubmitMake(strUser, strArea, strMake, strTarget, strLibDir)));
        return true;
    }
    case kSubmitBuildJob: {
        std::string fields[5];
        for (std::string& str : fields) str = reader.Bytes();
        reader.U32();
        const bool fOk = reader.fOk();
        const int iResult =
            fOk ? iBuildJob(strUser, strArea, fields[0], fields[1], fields[2], fields[3], fields[4]) : 0;
        // Clears this copy of the password before either return, so a body that was cut short is
        // covered too. explicit_bzero is used because a plain memset before the string's end of
        // life may be optimized away.
        explicit_bzero(fields[4].data(), fields[4].size());
        if (!fOk) return false;
        strAnswer.push_back(static_cast<char>(iResult));
        return true;
    }
    case kGetJobCount: {
        const std::lock_guard<std::mutex> lock(m_mutex);
        LoadJobs();
        const auto n =
            std::count_if(m_jobs.begin(), m_jobs.end(), [&](const HostNTJob& job) { return job.strUser == strUser; });
        // 0xFFFF is -1 to a client that reads a signed 16-bit count. The cap keeps a real count
        // from looking negative: 40000 jobs are reported as 32767.
        RyAddBE16(strAnswer, m_fJobsBroken ? 0xFFFF : static_cast<uint16_t>(std::min<long>(n, 32767)));
        return true;
    }
    case kGetJob: {
        const auto iIndex = static_cast<int16_t>(reader.U16());
        const uint32_t uSize = reader.U32();
        if (!reader.fOk()) return false;
        const std::lock_guard<std::mutex> lock(m_mutex);
        LoadJobs();
        int i = 0;
        for (const HostNTJob& job : m_jobs) {
            if (job.strUser != strUser) continue;
            // The index counts from 0 over this user's jobs only: in a list of ann, bob, ann,
            // index 1 for ann is the third entry. A negative index matches nothing.
            if (i++ != iIndex) continue;
            std::string strRecord = JobRecord(job);
            strRecord.resize(uSize, '\0');
            strAnswer.push_back(1);
            RyAddBlock(strAnswer, strRecord.data(), uSize);
            return true;
        }
        // The empty block keeps the answer's shape the same whether or not a job was found.
        strAnswer.push_back(0);
        RyAddBlock(strAnswer, nullptr, 0);
        return true;
    }
    case kDeleteJob: {
        const std::string strRecord = reader.Bytes();
        if (!reader.fOk()) return false;
        const std::lock_guard<std::mutex> lock(m_mutex);
        // No record: the successful jobs of the user; else that job unless it is active.
        const std::string strId = strRecord.size() >= 68 ? Field(strRecord, 31, 37) : std::string();
        // The id sits in bytes 31 to 67, so a shorter record gives an empty id, which no job from
        // NewJob has. The number erased decides the answer of the change: with none erased, the
        // file is not written.
        const bool fDeleted = m_file.fChange([&](std::vector<HostNTJob>& jobs) {
            return std::erase_if(jobs, [&](const HostNTJob& job) {
                       return job.strUser == strUser &&
                              (strRecord.empty() ? job.iStatus == 5 : job.strId == strId && job.iStatus != 2);
                   }) > 0;
        });
        LoadJobs();
        // Deleting the successful jobs answers 1 even when there were none; for a single job, 0
        // means it is active, belongs to another user or is gone.
        strAnswer.push_back(strRecord.empty() || fDeleted ? 1 : 0);
        return true;
    }
    case kGetListing: {
        // The listing of one of the user's jobs, by its id: 1 and the bytes, else 0 and none.
        const std::string strId = reader.Bytes();
        if (!reader.fOk()) return false;
        // Filled under the lock, then used after it is released, so that sending a long listing
        // does not hold up the other conversations.
        std::string strPath;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            LoadJobs();
            for (const HostNTJob& job : m_jobs)
                if (job.strUser == strUser && job.strId == strId) strPath = job.strListing;
        }
        std::error_code ec;
        bool fRead = false;
        // When the size cannot be read, file_size returns the largest value of its type, so the
        // limit already rejects a missing file. A listing over kListingMax is answered as 0 with
        // no bytes, not cut.
        const std::string strText =
            !strPath.empty() && fs::file_size(strPath, ec) <= kListingMax && !ec ? ReadFile(strPath, fRead) : "";
        strAnswer.push_back(fRead ? 1 : 0);
        RyAddBlock(strAnswer, strText.data(), fRead ? static_cast<uint32_t>(strText.size()) : 0);
        return true;
    }
    case kDeleteDatabaseObject: {
        std::string fields[4];
        for (std::string& str : fields) str = reader.Bytes();
        const bool fOk = reader.fOk();
        // The 1 for an incomplete body is not sent: the function answers false right after the
        // password is cleared.
        const int iResult = fOk ? iDropObject(strArea, fields[0], fields[1], fields[2], fields[3]) : 1;
        explicit_bzero(fields[3].data(), fields[3].size());
        if (!fOk) return false;
        strAnswer.push_back(static_cast<char>(iResult));
        return true;
    }
    default: return false;
    }
}
