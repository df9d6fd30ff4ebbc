// The Java build server of the agent: files received into the user's "srvsrcdir", each
// compiled with javac on the agent's class path or, for a table's or view's script, run on the
// data source the build's end record names; a job and a listing per file.
#pragma once

#include "hostagent/hostnt.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class RyHostLink;

using HostJavaJob = HostNTJob;

// What one conversation keeps: the file being received and the scripts waiting for the
// end record.
struct HostJavaSession {
    std::string strUser;
    std::string strArea;
    int fReceiving = 0;
    int fRefused = 0;
    std::string strPath;
    std::string strBytes;
    struct Script {
        std::string strPath;
        std::string strConstraints;
        std::string strId;
    };
    std::vector<Script> scripts;
    // The files whose store failed in this conversation: their builds fail rather than take
    // the old file.
    std::vector<std::string> unstored;
    // The job list "StatusStart" took, answered a record at a time by "Status".
    std::vector<HostJavaJob> listed;
    size_t nNextListed = 0;
    // The listing "RtvFile" is sending and how far.
    std::string strRetrieving;
    size_t nRetrieved = 0;
};

class HostJava {
public:
    static constexpr size_t kChunkMax = 16384;

    static constexpr size_t kRetrieveChunk = 2000;

    // The jobs are kept in ROOT/.javajobs, shared with the root's other agent processes.
    HostJava(std::string strRoot, std::string strClassPath);
    // The block length of a command the server takes, -1 for another; 0 for "Tran", whose
    // block carries its own length.
    static int iBlockLen(const std::string& strCommand);
    // Serves the command whose name was taken (its status sent); false ends the conversation.
    bool fServe(HostJavaSession& session, const std::string& strCommand, RyHostLink& link);
    std::vector<HostJavaJob> Jobs(const std::string& strUser);
    // A folder or file name of the server: plain names joined by "/" or "\" below the area,
    // none of them "." or ".."; "" when refused.
    static std::string AreaPath(const std::string& strArea, const std::string& strDir, const std::string& strFile);

private:
    int iCompile(HostJavaSession& session, const std::string& strRecord);
    void RunScripts(HostJavaSession& session, const std::string& strEndRecord);
    // The new active job's id, or "" when the list cannot be written (no job then).
    std::string NewJob(const std::string& strUser, const std::string& strName, const std::string& strFile);
    void SetStatus(const std::string& strId, int iStatus);
    // "DeleteJob": the user's job of the record's id unless it is active; "DeleteAll": the
    // user's successful jobs. 1 when something was deleted.
    int iDelete(const std::string& strUser, const std::string& strId, int fAll);
    // One part of "RtvFile": the listing's next bytes into the record, its code "0" at the end.
    void RetrieveListing(HostJavaSession& session, std::string& strRecord);

    std::string m_strRoot;
    std::string m_strClassPath;
    HostJobFile m_file;
    std::mutex m_mutex;
    int m_iNextJob = 1;
};
