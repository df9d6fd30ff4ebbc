// The model build file: single options by section and key, and the build options of the open
// model read from it: what is built for each generated object type on each platform, and the
// host job details of the build system. The program's subclass creates the one object of a run.
#pragma once

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

#include <string>

class JnImplDir;
class JnImplObj;
class JnObj;
class JnObjType;
class JnSystemValue;

// The build file's path that the application gives; "" without one.
RyString JnBuildFilePath();
// The key's value, or the default when the key is missing; nothing is written.
RyString pszGetBuildOption(const char* pszSection, const char* pszKey, const char* pszDefault);
void SetBuildOption(const char* pszSection, const char* pszKey, const char* pszValue);
// A folder option (or, when written, a list of them separated by ';', as "Resource
// Directory"): written relative to the build file's folder, the model's, when a folder lies
// in it, below it or below a folder beside it, whole otherwise; read back whole from either
// form. A list is read by its entries: split it first, then resolve each with
// RyPathFromStore against JnBuildFileFolder, as a folder may hold a ';'.
RyString pszGetBuildPathOption(const char* pszSection, const char* pszKey, const char* pszDefault);
void SetBuildPathOption(const char* pszSection, const char* pszKey, const char* pszValue);
// The folder the relative forms of the build file stand on: the build file's; "" without one.
std::string JnBuildFileFolder();

class JnBuildOptions {
public:
    // The host names of the job details: 10 characters and a terminator.
    static constexpr int kHostNameLen = 10;
    // A value read whole by GetBuildFileString.
    static constexpr int kValueLen = 2560;

    using HostSetter = void (JnBuildOptions::*)(const char*);
    using ImplSetter = void (JnImplObj::*)(const char*);

    JnBuildOptions();
    JnBuildOptions(const JnBuildOptions&) = delete;
    // Copies the host job details; each object keeps its own implementation objects.
    JnBuildOptions& operator=(const JnBuildOptions& other);
    // Deletes the implementation objects.
    virtual ~JnBuildOptions();

    // Loads the host job details of the build system; the program's subclass completes it.
    virtual int fLoadJobOptions() = 0;

    JnContainer<JnImplObj>& ImplObjs() { return m_implObjs; }

    // Reads a key into the buffer of kValueLen bytes. An absent key ("@NOT FOUND@" counts as
    // absent) takes the product's default build setting, else the default, and is written into
    // the build file; 0 without a build file, or for an absent key without either. A null key
    // gives the section's key names, each ended by a terminator.
    int GetBuildFileString(const char* pszSection, const char* pszKey, char* pszBuffer, const char* pszDefault);
    // Reads a key as GetBuildFileString does and passes the value to the setter; 0 when the
    // read fails.
    int GetRemoteData(const char* pszSection, const char* pszKey, HostSetter pfnSet, const char* pszDefault);
    // Reads the key in every implementation object's section and passes it to its setter.
    int GetImplData(const char* pszKey, ImplSetter pfnSet, const char* pszDefault);

    // The implementation objects of Table, View, Topic, Package, Function, Panel, Page, Report,
    // Message, HTML, WML, XML and Value, one for each platform value of the type's
    // implementation-language verb whose section names a source file extension.
    int LoadImplObjs();
    int CreateImplObjs(JnObjType* pType);
    int CreateImplObj(const char* pszFileKey, JnSystemValue* pSysVal, JnObjType* pType);
    JnImplDir* CreateSrcDir(const char* pszFileKey);
    JnImplDir* CreateObjDir(const char* pszFileKey);
    int LoadImplData();
    // The implementation object of the type (an object's type: a component's are the
    // function's, and a package's for the platforms WinC, WinNTC, Java and C#) and platform.
    JnImplObj* FindImplObj(JnObjType* pType, const char* pszPlatform);
    JnImplObj* FindImplObj(JnObj* pObj, const char* pszPlatform);

    // "<job desc lib>;<job desc>;<job queue lib>;<job queue>;<priority>;<hold>;<user>".
    char* GetJobDtls(char* pszBuffer);
    // "Comments" of section "Build" of the user's profile, and "Enabled" of name allocation.
    int fGenComments();
    int fNameAllocEnabled();

    // The host job details. A text keeps at most its first 10 bytes; a number is read from
    // its text as atoi reads it.
    void SetSystem(const char* psz) { SetHostName(m_szSystem, psz); }
    void SetUserProfile(const char* psz) { SetHostName(m_szUserProfile, psz); }
    void SetJobDesc(const char* psz) { SetHostName(m_szJobDesc, psz); }
    void SetJobDescLib(const char* psz) { SetHostName(m_szJobDescLib, psz); }
    void SetJobQueue(const char* psz) { SetHostName(m_szJobQueue, psz); }
    void SetJobQueueLib(const char* psz) { SetHostName(m_szJobQueueLib, psz); }
    const char* GetSystem() const { return m_szSystem; }
    const char* GetUserProfile() const { return m_szUserProfile; }
    const char* GetJobDesc() const { return m_szJobDesc; }
    const char* GetJobDescLib() const { return m_szJobDescLib; }
    const char* GetJobQueue() const { return m_szJobQueue; }
    const char* GetJobQueueLib() const { return m_szJobQueueLib; }
    int GetJobPriority() const { return m_iJobPriority; }
    int fHoldJob() const { return m_iHoldJob; }
    void SetJobPriority(const char* psz);
    void SetHoldJob(const char* psz);
    void SetHoldJob(int f) { m_iHoldJob = f; }

protected:
    JnContainer<JnImplObj> m_implObjs;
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
    void FlushImplObjs();
};

// Orders implementation objects by description, case-insensitive.
int AlphaSortImplObj(JnImplObj* p1, JnImplObj* p2);
