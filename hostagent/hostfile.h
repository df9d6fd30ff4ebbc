// How the agent writes its files: each one whole through a temporary that names the writing
// process, every step checked, so that a full disk or a killed agent never leaves a file half
// written; the lock of a job list that several agent processes on one root share; and the
// removal of temporaries whose writer is gone.
#pragma once

#include <sys/types.h>

#include <string>

// Writes the file whole: a temporary of a unique name beside it (made with O_EXCL, never
// through a link), written, fsynced and closed, then renamed over the file and the folder
// synced. False, with the step and the system's reason, when a step fails: the temporary is
// removed and the old file stays as it was. The mode is taken through the umask.
bool fHostWriteFile(const std::string& strPath, const std::string& strContent, std::string& strReason,
                    mode_t mode = 0666);

// The same for the file of that name in the folder open as iFolder (AT_FDCWD: the name is a
// path): a folder held open cannot be swapped for a link between the checks and the write.
bool fHostWriteFileAt(int iFolder, const std::string& strName, const std::string& strContent, std::string& strReason,
                      mode_t mode = 0666);

// The step of every later write that fails, with ENOSPC, as on a full disk; kNone writes again.
enum class HostWriteFault { kNone, kWrite, kFsync, kClose };
void HostSetWriteFault(HostWriteFault fault);

// This process as the names of its temporaries and the job lists give it: "PID-START", the
// start its boot time in clock ticks, so that a later process of the same number is another.
const std::string& HostProcessMark();
// Whether the process of a mark runs (a mark that is not one names no process).
bool fHostProcessRuns(const std::string& strMark);

// Removes the temporaries of the agent's pattern below the folder (links not followed) whose
// writer is gone; never another file. The number removed; each is logged.
int iHostRemoveLeftovers(const std::string& strFolder);

// An exclusive flock on the lock file, made when missing, held while the object lives. Other
// threads and processes wait for it.
class HostFileLock {
public:
    explicit HostFileLock(const std::string& strPath);
    ~HostFileLock();
    HostFileLock(const HostFileLock&) = delete;
    HostFileLock& operator=(const HostFileLock&) = delete;
    // False, with the reason on the log, when the file could not be opened or locked.
    bool fHeld() const { return m_iFile >= 0; }

private:
    int m_iFile = -1;
};
