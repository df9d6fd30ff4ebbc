// The Windows NT build server of the agent: files copied into the user's area, database
// scripts built and dropped through unixODBC, the make files' targets compiled and linked by
// g++ started with argument vectors, and the job list the status dialog reads (docs/host-protocol.md).
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

struct HostNTJob {
    std::string strUser;
    std::string strId;
    int iStatus = 2;
    std::string strDate;
    std::string strTime;
    std::string strName;
    std::string strImplementation;
    // The listing's file on the agent, empty for a job without one.
    std::string strListing;
};

// The job list of a server as its file keeps it: a line a job, its fields tab-separated.
std::string HostJobsText(const std::vector<HostNTJob>& jobs);
// False for a text with a line that is no job (the list is then left empty).
bool fHostReadJobs(const std::string& strText, std::vector<HostNTJob>& jobs);
// A new job of the user, active (2), stamped with this computer's date (MM/DD/YYYY) and time.
HostNTJob HostMakeJob(const std::string& strUser, const std::string& strId, const std::string& strName,
                      const std::string& strImplementation);

// A job list file that the agent processes of one root share: every change reads, changes and
// writes it under the flock of the lock file beside it ("<file>.lock").
class HostJobFile {
public:
    explicit HostJobFile(std::string strPath) : m_strPath(std::move(strPath)) {}
    // The jobs the file holds now (none when it is missing); false when it cannot be read or a
    // line is no job, the list then empty.
    bool fRead(std::vector<HostNTJob>& jobs) const;
    // The list read under the lock, changed, and written whole; false when it could not be
    // locked or written (the reason logged; the file keeps the list it had) or the change
    // answered false (nothing written).
    bool fChange(const std::function<bool(std::vector<HostNTJob>&)>& change) const;
    // The next job number after those of the list and the number given.
    static int iNextNumber(const std::vector<HostNTJob>& jobs, int iAtLeast);

private:
    std::string m_strPath;
};

class HostNT {
public:
    static constexpr size_t kJobRecordLen = 243;
    // The longest listing a job's listing is sent whole up to.
    static constexpr size_t kListingMax = 4u * 1024 * 1024;

    // The jobs are kept in ROOT/.ntjobs, shared with the root's other agent processes; a file
    // that cannot be read leaves the list unreadable: the job count answers -1 until a job
    // changes the file.
    explicit HostNT(std::string strRoot);

    // One procedure of the session, its body after the session's number; the answer's body,
    // or false for a procedure it does not serve or a body without the procedure's fields.
    // The make's compiles find the run time's headers in the library folder.
    bool fCall(const std::string& strUser, uint32_t uProcedure, const std::string& strBody,
               const std::string& strLibDir, std::string& strAnswer);

    // The file of the user's area that a server path names: "\" and "/" separate, the area's
    // own path may lead; an empty part is skipped, "." or ".." or a drive refuses the path ("").
    static std::string AreaPath(const std::string& strArea, const std::string& strServer);
    // The 243-byte record of a job.
    static std::string JobRecord(const HostNTJob& job);
    // The targets of a remote make file: six lines each after the count; false when the file
    // counts more targets than it has lines.
    struct MakeTarget {
        std::string strTarget, strDesign, strFile, strProject, strListing, strProjectFile;
    };
    static bool fReadMakeFile(const std::string& strText, std::vector<MakeTarget>& targets);

private:
    int iCopyFile(const std::string& strArea, const std::string& strTarget, const std::string& strBytes);
    int iBuildJob(const std::string& strUser, const std::string& strArea, const std::string& strDatabase,
                  const std::string& strSource, const std::string& strBuildFile, const std::string& strDbUser,
                  const std::string& strPassword);
    int iDropObject(const std::string& strArea, const std::string& strDatabase, const std::string& strSource,
                    const std::string& strDbUser, const std::string& strPassword);
    int iSubmitMake(const std::string& strUser, const std::string& strArea, const std::string& strMakeFile,
                    const std::string& strTargetDir, const std::string& strLibDir);
    // Records a new active job; its id, or "" when the list cannot be written (no job then).
    std::string NewJob(const std::string& strUser, const std::string& strName, const std::string& strImplementation);
    void SetStatus(const std::string& strId, int iStatus, const std::string& strListing = std::string());
    // Reads the list from its file into m_jobs; the mutex is held.
    void LoadJobs();

    std::string m_strRoot;
    HostJobFile m_file;
    bool m_fJobsBroken = false;
    std::mutex m_mutex;
    std::vector<HostNTJob> m_jobs;
    int m_iNextJob = 1;
};

// Runs the program from the PATH with its arguments, standard input empty, standard output
// and error into the file (added to its end with fAppend); its exit status, or -1.
int iHostRunProgram(const std::vector<std::string>& args, const std::string& strOutput, int fAppend = 0);
