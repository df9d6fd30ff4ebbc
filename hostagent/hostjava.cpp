// The agent's Java build server.
#include "hostagent/hostjava.h"

#include "hostagent/hostfile.h"
#include "hostagent/hostnt.h"
#include "hostagent/hostodbc.h"
#include "hostagent/hostserve.h"

#include "platform/ryhost/ryhostlink.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
namespace fs = std::filesystem;

// Serves uploads, compiles, database scripts, the job list and listings of one conversation as
// fixed-length records that are answered in place. fServe takes the length from iBlockLen,
// receives the record, acts on it and sends the same length back; transfer blocks carry their own
// length and are answered with a text line. The session links the calls: TranStart opens an
// upload, TranEnd stores it, a Java record compiles it or queues it as a script, and JavaEnd runs
// the queue. Changes to the job list are made through m_file under m_mutex.
std::string Trim(std::string str)
{
    while (!str.empty() && (str.back() == ' ' || str.back() == 0)) str.pop_back();
    return str;
}

// The offset must lie within the record, since substr throws beyond its end; the offsets used here
// fit the lengths of iBlockLen. Only trailing blanks and nulls are cut, so a null inside a field
// stays and makes fPlainName refuse it as a name.
std::string FieldOf(const std::string& strRecord, size_t iOffset, size_t iLen)
{
    return Trim(strRecord.substr(iOffset, iLen));
}

// The extra byte is the string's terminating null, which is sent as the end of the line.
bool fSendLine(RyHostLink& link, const std::string& strLine)
{
    return link.fSend(strLine.c_str(), static_cast<int>(strLine.size()) + 1);
}

// Accepts a single path component. The cast matters where char is signed: without it, bytes from
// 0x80 up would be negative, compare below 0x20 and be refused.
bool fPlainName(const std::string& str)
{
    if (str.empty() || str == "." || str == "..") return false;
    for (const char c : str)
        if (static_cast<unsigned char>(c) < 0x20 || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

// Writes the file whole, its folders made; a failure is logged with the system's reason.
bool fWrite(const std::string& strPath, const std::string& strText)
{
    // A failure to make the folders is not reported here; the write that follows then fails and
    // logs its own reason.
    std::error_code ec;
    fs::create_directories(fs::path(strPath).parent_path(), ec);
    std::string strReason;
    if (fHostWriteFile(strPath, strText, strReason)) return true;
    HostLog(strPath + " cannot be written: " + strReason);
    return false;
}
} // namespace

HostJava::HostJava(std::string strRoot, std::string strClassPath)
    : m_strRoot(std::move(strRoot)), m_strClassPath(std::move(strClassPath)), m_file(m_strRoot + "/.javajobs")
{
    // The list is read here only to log early that it is unreadable; the later calls read or
    // change it through m_file themselves.
    std::vector<HostJavaJob> jobs;
    if (!m_strRoot.empty() && !m_file.fRead(jobs)) HostLog("the Java job list cannot be read");
}

// With fAll only the user's jobs of status 5 go; otherwise the one with the id goes unless its
// status is 2. Of jobs with 2, 4 and 5, "all" removes just the last, while the one with 4 has to
// be named. The inner result tells fChange whether anything was erased.
int HostJava::iDelete(const std::string& strUser, const std::string& strId, int fAll)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_file.fChange([&](std::vector<HostJavaJob>& jobs) {
        return std::erase_if(jobs, [&](const HostJavaJob& job) {
                   return job.strUser == strUser && (fAll ? job.iStatus == 5 : job.strId == strId && job.iStatus != 2);
               }) > 0;
    })
               ? 1
               : 0;
}

// Each call answers the next chunk of the listing; the session keeps the path and the offset
// between calls, and asking for another path starts at 0. A chunk that is not full ends the
// listing, so a file of exactly two chunks takes three calls, the last with no bytes and '0'.
void HostJava::RetrieveListing(HostJavaSession& session, std::string& strRecord)
{
    const std::string strName = FieldOf(strRecord, 2, 64);
    const std::string strDir = FieldOf(strRecord, 66, 64);
    const std::string strPath = AreaPath(session.strArea, strDir, strName);
    if (strPath != session.strRetrieving) {
        session.strRetrieving = strPath;
        session.nRetrieved = 0;
    }
    std::string strChunk;
    if (strPath.empty()) {
        HostLog("user " + session.strUser + ": refused the listing '" + strName + "' in '" + strDir + "'");
    } else {
        // The file is opened anew for each chunk. One that cannot be opened reads 0 bytes and is
        // answered like an empty listing.
        std::ifstream in(strPath, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(session.nRetrieved));
        strChunk.resize(kRetrieveChunk);
        in.read(strChunk.data(), static_cast<std::streamsize>(kRetrieveChunk));
        // A short read puts the stream in a failed state, and gcount then tells how many bytes did
        // arrive.
        strChunk.resize(in ? kRetrieveChunk : static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    }
    session.nRetrieved += strChunk.size();
    const int fMore = strChunk.size() == kRetrieveChunk;
    if (!fMore) {
        session.strRetrieving.clear();
        session.nRetrieved = 0;
    }
    // The request is overwritten by its answer, so the names must have been taken from it before
    // this.
    std::fill(strRecord.begin(), strRecord.end(), '\0');
    strRecord[0] = fMore ? '1' : '0';
    // Replacing as many characters as are inserted keeps the record's length, which the offset
    // 2130 and the send in fServe rely on.
    strRecord.replace(130, strChunk.size(), strChunk);
    const std::string strCount = std::to_string(strChunk.size());
    strRecord.replace(2130, strCount.size(), strCount);
}

// Commands are compared with their padding blanks, and "RtvFile" has just two of them. 0 stands
// for a block that brings its own length. -1 means the command is not served and must be sorted
// out before fServe, which sizes its buffer with this result.
int HostJava::iBlockLen(const std::string& strCommand)
{
    if (strCommand == "TranStart  ") return 128;
    if (strCommand == "Tran       ") return 0;
    if (strCommand == "TranEnd    ") return 8;
    if (strCommand == "Java       ") return 262;
    if (strCommand == "JavaStart  ") return 5;
    if (strCommand == "JavaEnd    ") return 323;
    if (strCommand == "StatusStart") return 55;
    if (strCommand == "Status     ") return 243;
    if (strCommand == "DeleteJob  " || strCommand == "DeleteAll  ") return 144;
    if (strCommand == "RtvFile  ") return 2136;
    return -1;
}

// Joins area, folder and file, or gives "" when a part is not a plain name. Area "/r/U", folder
// "src\a" and file "T.java" give "/r/U/src/a/T.java"; the folders "/x" and "a/../b" are refused.
// An empty folder means the area itself.
std::string HostJava::AreaPath(const std::string& strArea, const std::string& strDir, const std::string& strFile)
{
    if (!fPlainName(strFile)) return std::string();
    std::string strOut = strArea;
    std::string str = strDir;
    // The backslashes are turned first, since fPlainName refuses a part that still holds one.
    std::replace(str.begin(), str.end(), '\\', '/');
    if (!str.empty() && str.front() == '/') return std::string();
    std::istringstream parts(str);
    std::string strPart;
    while (std::getline(parts, strPart, '/')) {
        if (strPart.empty()) continue;
        if (!fPlainName(strPart)) return std::string();
        strOut += "/" + strPart;
    }
    return strOut + "/" + strFile;
}

std::string HostJava::NewJob(const std::string& strUser, const std::string& strName, const std::string& strFile)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::string strId;
    // The number is chosen inside the change, from the list being changed and the counter of this
    // object. strId is already set when fChange fails later, so it is cleared to let the caller
    // see "" as "no job".
    if (m_strRoot.empty() || !m_file.fChange([&](std::vector<HostJavaJob>& jobs) {
            m_iNextJob = HostJobFile::iNextNumber(jobs, m_iNextJob);
            strId = std::to_string(m_iNextJob++);
            jobs.push_back(HostMakeJob(strUser, strId, strName, strFile));
            return true;
        }))
        strId.clear();
    return strId;
}

void HostJava::SetStatus(const std::string& strId, int iStatus)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // A job deleted in the meantime is not found; the false result then tells fChange that nothing
    // changed.
    m_file.fChange([&](std::vector<HostJavaJob>& jobs) {
        bool fFound = false;
        for (HostJavaJob& job : jobs)
            if (job.strId == strId) {
                job.iStatus = iStatus;
                fFound = true;
            }
        return fFound;
    });
}

std::vector<HostJavaJob> HostJava::Jobs(const std::string& strUser)
{
    std::vector<HostJavaJob> all, jobs;
    m_file.fRead(all);
    for (const HostJavaJob& job : all)
        if (job.strUser == strUser) jobs.push_back(job);
    return jobs;
}

// Gives 1 when the name is refused or no job could be made. Once a job exists the result is 0 even
// if the compile fails, because the outcome is then told by the job's status and its listing.
int HostJava::iCompile(HostJavaSession& session, const std::string& strRecord)
{
    const std::string strFile = FieldOf(strRecord, 0, 65);
    const std::string strName = FieldOf(strRecord, 65, 101);
    const std::string strDir = FieldOf(strRecord, 166, 65);
    const std::string strPath = AreaPath(session.strArea, strDir, strFile);
    if (strPath.empty()) {
        HostLog("user " + session.strUser + ": refused the file '" + strFile + "' in '" + strDir + "'");
        return 1;
    }
    const std::string strId = NewJob(session.strUser, strName, strFile);
    if (strId.empty()) return 1;
    const fs::path path(strPath);
    // The listing lies beside the source: "a/T.java" gets "a/T.lst".
    const std::string strListing = (path.parent_path() / (path.stem().string() + ".lst")).string();
    std::string strExt = path.extension().string();
    for (char& c : strExt) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (strExt != ".java") {
        // A table's or view's script runs once the end record names the data source.
        session.scripts.push_back({strPath, FieldOf(strRecord, 231, 30), strId});
        // The job waits in the session with its id, and RunScripts later sets its status to 4 or
        // 5.
        return 0;
    }
    std::error_code ec;
    // A failed store leaves an earlier copy of the file in place. Without this check that old
    // source would be compiled and its result shown for the new upload.
    if (std::find(session.unstored.begin(), session.unstored.end(), strPath) != session.unstored.end()) {
        fWrite(strListing, "*ERROR " + strFile + " could not be stored on the server\n");
        SetStatus(strId, 4);
        return 0;
    }
    if (!fs::exists(path, ec)) {
        fWrite(strListing, "*ERROR " + strFile + " was not received\n");
        SetStatus(strId, 4);
        return 0;
    }
    // Classes are written to the source's own folder, so adding that folder lets a source use
    // classes compiled there before it.
    const std::string strClassPath = m_strClassPath + ":" + path.parent_path().string();
    // No annotation processing: a processor found on the class path (an uploaded file among
    // them) would run as code inside the compiler.
    const int iExit = iHostRunProgram({"javac", "--release", "17", "-proc:none", "-encoding", "windows-1252", "-cp",
                                       strClassPath, "-d", path.parent_path().string(), strPath},
                                      strListing);
    SetStatus(strId, iExit == 0 ? 5 : 4);
    HostLog("job " + strId + " of user " + session.strUser + " compiled " + strFile + " with status " +
            std::to_string(iExit == 0 ? 5 : 4) + " (debug " + strRecord.substr(261, 1) + ")");
    return 0;
}

// Runs the scripts queued by iCompile in their order, each with its own listing and status; one
// that fails does not stop the next.
void HostJava::RunScripts(HostJavaSession& session, const std::string& strEndRecord)
{
    const std::string strSource = FieldOf(strEndRecord, 156, 101);
    const std::string strUser = FieldOf(strEndRecord, 257, 33);
    std::string strPassword = FieldOf(strEndRecord, 290, 33);
    for (const HostJavaSession::Script& script : session.scripts) {
        std::ifstream in(script.strPath, std::ios::binary);
        std::ostringstream buf;
        buf << in.rdbuf();
        std::vector<std::string> options;
        // The codes are separated by blanks: "A B" gives the two options "A" and "B", an empty
        // field gives none.
        std::istringstream codes(script.strConstraints);
        for (std::string str; codes >> str;) options.push_back(str);
        int iStatus = 4;
        std::string strListing;
        // This comes before the test of the stream because an older copy of the script may still
        // open and would then be run in place of the upload.
        if (std::find(session.unstored.begin(), session.unstored.end(), script.strPath) != session.unstored.end()) {
            strListing = "*ERROR the script could not be stored on the server\n";
        } else if (!in) {
            strListing = "*ERROR the script was not received\n";
        } else {
            const auto drops = HostScriptStatements(buf.str(), {}, 1);
            const auto creates = HostScriptStatements(buf.str(), options, 0);
            // The drops run before the creates and their result is ignored, so a table that does
            // not exist yet does not fail the job.
            HostRunScript(strSource, strUser, strPassword, drops, 1);
            const HostScriptResult result = HostRunScript(strSource, strUser, strPassword, creates, 0);
            for (const std::string& str : result.lines) strListing += str + "\n";
            // A script that yields no create statement counts as failed, even though no statement
            // reported an error.
            iStatus = result.fFailed || creates.empty() ? 4 : 5;
        }
        const fs::path path(script.strPath);
        fWrite((path.parent_path() / (path.stem().string() + ".lst")).string(), strListing);
        SetStatus(script.strId, iStatus);
    }
    // A plain memset on memory about to be freed may be optimised away; explicit_bzero is not.
    explicit_bzero(strPassword.data(), strPassword.size());
    // Emptying the queue keeps the next JavaEnd of the session from running these scripts again.
    session.scripts.clear();
}

// False means that the link failed or a transfer length was refused. Other refusals are told in
// the answer, the log or the job list, and the conversation can go on.
bool HostJava::fServe(HostJavaSession& session, const std::string& strCommand, RyHostLink& link)
{
    const int iLen = iBlockLen(strCommand);
    if (iLen == 0) {
        // "Tran": the length in five characters, then the data.
        char szLen[6] = {};
        // Five characters arrive without a terminator, and the sixth, zero, ends them for strtol.
        // Both "00120" and "  120" give 120.
        if (link.iRecvAll(szLen, 5) != 5) return false;
        char* pEnd = nullptr;
        const long lLen = std::strtol(szLen, &pEnd, 10);
        // With an unusable length there is no telling where the next command begins, hence the
        // false after the message. The refusals further down come after the data has been read, so
        // they leave the link in step.
        if (pEnd == szLen || lLen < 0 || static_cast<size_t>(lLen) > kChunkMax) {
            HostLog("user " + session.strUser + ": refused a transfer block of '" + std::string(szLen) + "' bytes");
            fSendLine(link, "A transfer block of " + Trim(szLen) + " bytes is refused");
            return false;
        }
        std::string strData(static_cast<size_t>(lLen), '\0');
        if (lLen && link.iRecvAll(strData.data(), static_cast<int>(lLen)) != lLen) return false;
        if (!session.fReceiving || session.fRefused)
            return fSendLine(link, session.fRefused ? "The file's name is refused" : "No file is being received");
        // Checked before appending: the upload may reach exactly 67,108,864 bytes but not pass
        // them.
        if (session.strBytes.size() + strData.size() > 64u * 1024 * 1024)
            return fSendLine(link, "The file is longer than the server takes");
        session.strBytes += strData;
        HostLog("user " + session.strUser + ": a block of " + std::to_string(lLen) + " bytes");
        // A single null byte is an empty line, the answer for an accepted block; a text in its
        // place is the reason for a refusal.
        return link.fSend("", 1);
    }
    std::string strBlock(static_cast<size_t>(iLen), '\0');
    if (link.iRecvAll(strBlock.data(), iLen) != iLen) return false;
    if (strCommand == "TranStart  ") {
        const std::string strFile = FieldOf(strBlock, 0, 64);
        // A refused name gives an empty path, which is remembered so that each following block is
        // read and answered with the reason. The record itself comes back unchanged.
        session.strPath = AreaPath(session.strArea, FieldOf(strBlock, 64, 64), strFile);
        session.fReceiving = 1;
        session.fRefused = session.strPath.empty();
        session.strBytes.clear();
        if (session.fRefused)
            HostLog("user " + session.strUser + ": refused the file '" + strFile + "' in '" +
                    FieldOf(strBlock, 64, 64) + "'");
    } else if (strCommand == "TranEnd    ") {
        if (session.fReceiving && !session.fRefused) {
            // The mark of an earlier failed upload is taken off first, so a successful one clears
            // it and a repeated failure does not enter the path twice.
            std::erase(session.unstored, session.strPath);
            if (fWrite(session.strPath, session.strBytes))
                HostLog("stored " + session.strPath.substr(m_strRoot.size() + 1) + " (" +
                        std::to_string(session.strBytes.size()) + " bytes)");
            else
                session.unstored.push_back(session.strPath);
        }
        session.fReceiving = 0;
        session.strBytes.clear();
    } else if (strCommand == "Java       ") {
        // The result is not passed on: the record goes back as it came, and the client learns the
        // outcome from the job list.
        iCompile(session, strBlock);
    } else if (strCommand == "JavaEnd    ") {
        RunScripts(session, strBlock);
        // The record is echoed, so the 33 bytes of the password field are wiped before the send
        // below.
        explicit_bzero(strBlock.data() + 290, 33);
    } else if (strCommand == "StatusStart") {
        // The jobs of the logged-in user; the record's user is not trusted.
        session.listed = Jobs(session.strUser);
        // The list copied at StatusStart is walked by one Status call per job, so jobs added or
        // deleted meanwhile do not shift the position.
        session.nNextListed = 0;
    } else if (strCommand == "Status     ") {
        if (session.nNextListed < session.listed.size()) {
            // The job's record replaces the block and has to be as long as the Status length of
            // iBlockLen, because iLen bytes of it are sent.
            strBlock = HostNT::JobRecord(session.listed[session.nNextListed++]);
        } else {
            // Once the jobs are used up, a blank record with "99" at offset 68 marks the end of
            // the list.
            std::fill(strBlock.begin(), strBlock.end(), ' ');
            strBlock.replace(68, 3, "99");
            strBlock[70] = '\0';
        }
    } else if (strCommand == "DeleteJob  " || strCommand == "DeleteAll  ") {
        // The id is read from offset 31 up to its null; c_str guarantees one at the end of the
        // block.
        const std::string strId = strBlock.size() > 31 ? std::string(strBlock.c_str() + 31) : std::string();
        // The record comes back as it came; a job that stays shows at the next refresh.
        if (!iDelete(session.strUser, Trim(strId), strCommand == "DeleteAll  "))
            HostLog("user " + session.strUser + ": no job '" + Trim(strId) + "' was deleted");
    } else if (strCommand == "RtvFile  ") {
        RetrieveListing(session, strBlock);
    }
    return link.fSend(strBlock.data(), iLen);
}
