// The remote generation server: watches the share's "job" folder and runs its jobs one at a
// time, oldest stamp first, each as the program's batch on the job's model copy
// (docs/host-protocol.md).
#pragma once

#include <string>
#include <vector>

class HostRemoteGen {
public:
    // The share folder (holding "job" and the stamps' folders) and the program to run.
    HostRemoteGen(const std::string& strShare, const std::string& strProgram);

    // Runs every waiting job, oldest first; answers how many were taken.
    int iRunWaiting();
    // Watches the job folder (and polls it every two seconds) until the process ends.
    int iServe();

    // The batch word of a job line "RyBldMgr.Exe -r <name>.RMW -t gen|genbuild|build", with
    // the model's name; empty when the line is not of that form or the name is not plain.
    static std::string sJobWord(const std::string& strLine, std::string& strName);
    // A stamp: 1 to 32 letters, digits and "_".
    static int fIsStamp(const std::string& strStamp);

private:
    void RunJob(const std::string& strStamp);
    std::vector<std::string> WaitingStamps() const;

    std::string m_strShare;
    std::string m_strJobs;
    std::string m_strProgram;
};
