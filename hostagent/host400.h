// The AS/400 host programs of the agent: libraries are folders of the user's area, members are
// stored from the host code page with their type, date and text, and compiles are queued jobs
// whose "compile" is our checker of the member's source type (docs/host-protocol.md).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class RyHostText;

// A job of the queue, as the job list shows it.
struct Host400Job {
    int iNumber = 0;
    std::string strUser;
    std::string strName;
    int iStatus = 3;
    std::string strDate;
    std::string strTime;
    std::string strText;
    // The model the job was submitted for: group model, version, level, variant, language.
    std::string strModel;
    std::string strSourceLib, strSourceFile, strMember, strType, strObject, strObjectLib;
    // The agent process running it while active (its mark), else empty.
    std::string strRunner;
};

// What one conversation keeps between its calls: the member being received, the place in the
// job list, and the messages YJNRTVMSGC hands out.
struct Host400Session {
    std::string strUser;
    std::deque<std::string> messages;
    // The transfer: the member's folder and name while one is open, and its lines.
    int fTransferOpen = 0;
    std::string strMemberPath;
    std::string strAttributes;
    std::vector<std::string> lines;
    // The counts of the open member's TRNFR records, in order.
    std::string strCounts;
    // The number of the job YJNRTVJOBX answered last (0: the list starts again).
    int iLastJob = 0;
};

class Host400 {
public:
    // The jobs of the root's users are kept in "root/.jobs", which the agent processes of one
    // root share: each change reads, changes and writes it under the lock "root/.jobs.lock". A
    // job left active runs again once the process that ran it is gone.
    explicit Host400(const std::string& strRoot);
    ~Host400();
    Host400(const Host400&) = delete;
    Host400& operator=(const Host400&) = delete;

    // Serves a program's block in place (the answer is the block); false when no such program
    // is served here.
    bool fCall(Host400Session& session, const RyHostText& text, const std::string& strProgram,
               std::vector<unsigned char>& block);

private:
    void Transfer(Host400Session& session, const RyHostText& text, std::vector<unsigned char>& block);
    void Submit(Host400Session& session, const RyHostText& text, std::vector<unsigned char>& block);
    void DeleteObject(Host400Session& session, const RyHostText& text, std::vector<unsigned char>& block);
    void RetrieveJob(Host400Session& session, const RyHostText& text, std::vector<unsigned char>& block);
    void ChangeJob(Host400Session& session, const RyHostText& text, std::vector<unsigned char>& block);
    void DeleteJob(Host400Session& session, const RyHostText& text, std::vector<unsigned char>& block);

    void Work();
    // The next job to run, marked active for this process in the list; false when none.
    bool fClaimJob(Host400Job& job);
    void RunJob(Host400Job job);
    // The list as its file holds it now; the mutex is held.
    void LoadJobs();
    // Writes the list; false with the reason (the file keeps the list as it was). The mutex and
    // the file's lock are held.
    bool fSaveJobs(std::string& strReason);
    Host400Job* pkFindJob(const std::string& strUser, int iNumber);

    std::string m_strRoot;
    std::string m_strJobsFile, m_strLockFile;
    std::mutex m_mutex;
    // A member and its attributes are stored together: the last CLOSE wins both.
    std::mutex m_storeMutex;
    std::condition_variable m_changed;
    // Counts the changes of this process's conversations: the worker looks again after each.
    unsigned m_nChanges = 0;
    // In the order of their numbers.
    std::vector<Host400Job> m_jobs;
    // The messages of finished jobs, by user: the next conversation's YJNRTVMSGC hands them out.
    std::map<std::string, std::deque<std::string>> m_jobMessages;
    int m_iLastNumber = 0;
    int m_fStop = 0;
    std::thread m_worker;
};

// A host name of 1 to 10 of A-Z, 0-9, "_", "#", "@", "$", not starting with a digit.
int fValidHostObjectName(const std::string& strName);
// The findings of our checker of the member file of the source type, one a line ("line N: ...");
// none when the member passes.
std::vector<std::string> CheckHostMember(const std::string& strPath, const std::string& strType);
