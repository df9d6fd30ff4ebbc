// The build options of the open model: what is built for each generated object type on
// each platform, and the host job details of the build system, read from the model build
// file. The program's subclass creates the one object of a run.
#pragma once

class JnBuildOptions {
public:
    // The host names of the job details: 10 characters and a terminator.
    static constexpr int kHostNameLen = 10;

    JnBuildOptions();
    JnBuildOptions(const JnBuildOptions&) = delete;
    JnBuildOptions& operator=(const JnBuildOptions&) = default;
    virtual ~JnBuildOptions();

    // Loads the host job details of the build system; the program's subclass completes it.
    virtual int fLoadRemoteData() = 0;

    // Reads the implementation objects of the generated object types from the build file;
    // non-zero on success. Until the implementation objects exist there are none to read.
    int LoadImplObjs();

    // The host job details. A text keeps at most its first 10 bytes; a number is read from
    // its text as atoi reads it.
    void SetSystem(const char* psz) { SetHostName(m_szSystem, psz); }
    void SetUserProfile(const char* psz) { SetHostName(m_szUserProfile, psz); }
    void SetJobDesc(const char* psz) { SetHostName(m_szJobDesc, psz); }
    void SetJobDescLib(const char* psz) { SetHostName(m_szJobDescLib, psz); }
    void SetJobQueue(const char* psz) { SetHostName(m_szJobQueue, psz); }
    void SetJobQueueLib(const char* psz) { SetHostName(m_szJobQueueLib, psz); }
    const char* GetUserProfile() const { return m_szUserProfile; }
    const char* GetJobDescLib() const { return m_szJobDescLib; }
    const char* GetJobQueue() const { return m_szJobQueue; }
    const char* GetJobQueueLib() const { return m_szJobQueueLib; }
    void SetJobPriority(const char* psz);
    void SetHoldJob(const char* psz);

protected:
    char m_szSystem[kHostNameLen + 1] = {};
    char m_szUserProfile[kHostNameLen + 1] = {};
    char m_szJobDesc[kHostNameLen + 1] = {};
    char m_szJobDescLib[kHostNameLen + 1] = {};
    char m_szJobQueue[kHostNameLen + 1] = {};
    char m_szJobQueueLib[kHostNameLen + 1] = {};
    int m_iJobPriority = 0;
    int m_iHoldJob = 0;

private:
    static void SetHostName(char (&sz)[kHostNameLen + 1], const char* psz);
};
