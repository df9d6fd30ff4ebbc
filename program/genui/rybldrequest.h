// The build requests of a generate-and-build run: the AS/400 request sends its events'
// members to the host and submits their compiles.
// The Java and C# requests: the build of a generate-and-build run's Java or C# events.
// On this computer the Java request runs the Java database scripts, writes the Ant files and
// runs Ant in a build output window; the C# request runs the C# database scripts, writes the
// code library's project and the model's solution and runs the C# builder on it. A Java build
// of another computer goes to the Java build server; a C# build there does nothing.
#pragma once

#include "platform/ryutil/rystring.h"

#include <array>
#include <string>
#include <vector>

class JnBuild;
class JnWinGenList;
class RyShellBuild;

class RyRemoteBuildRequest {
public:
    RyRemoteBuildRequest(JnWinGenList* pList, const std::vector<JnBuild*>& events, int fBatch, int fRunAtOnce);
    RyRemoteBuildRequest(const RyRemoteBuildRequest&) = delete;
    RyRemoteBuildRequest& operator=(const RyRemoteBuildRequest&) = delete;
    virtual ~RyRemoteBuildRequest() = default;

    // 1 when the driver may go on, 0 when it must stop.
    virtual int fRun() { return 0; }
    // Whether this computer builds the implementation group's key ("JAVA", "C#"); a batch
    // build is always this computer's.
    virtual int fIsLocalBuild(const RyString& strGroup);
    // From the last event to the first, each whose compiled object goes before a rebuild
    // (tables and views; AS/400 topics) is deleted on its own host; 0 at the first failure.
    virtual int fDeleteObjects();

    RyShellBuild* pkGetBuildWindow() const { return m_pBuildWindow; }
    // A waited build's process ended with an error.
    int fBuildFailed() const { return m_fBuildFailed; }

protected:
    // The window's outcome on the code events' list entries: at once when a waited build has
    // ended, otherwise when its builder ends. A waited build that failed is logged with its
    // command, exit code and last line of output.
    void RecordOutcome(const std::vector<JnBuild*>& code, const std::string& strCommand);
    int fCancelled() const;
    // The yes/no question, unless "Confirm" of "Build" is 0 or the request is a batch's: 1 Yes.
    int fConfirm(const char* pszTitle, const std::string& strText) const;
    // The events whose object is a table, a view or a JDBC function of the platform run
    // their scripts (dropped in reverse first) after one confirmation; 0 at a failed drop.
    int fBuildDatabaseObjects(int fJava, const char* pszTitle);
    void SetStatus(JnBuild* pEvent, int fBuilt);

    char fBatch;
    char fRunAtOnce;
    JnWinGenList* pkList;
    std::vector<JnBuild*> m_events;
    RyShellBuild* m_pBuildWindow = nullptr;
    int m_fBuildFailed = 0;
};

// The AS/400 request: the compiled objects that are rebuilt are deleted, then each OS/400
// event's member is sent to the host and its compile submitted as a job.
class RyRemoteBuildRequest400 : public RyRemoteBuildRequest {
public:
    using RyRemoteBuildRequest::RyRemoteBuildRequest;
    int fRun() override;
};

// The HP-UX request: the sources go to the host, the scripts and Oracle functions are created
// there, then the C++ functions are made together from the function list "funclist.bld".
class RyRemoteBuildRequestUnix : public RyRemoteBuildRequest {
public:
    static constexpr int kMakeBlockLen = 536;

    using RyRemoteBuildRequest::RyRemoteBuildRequest;
    int fRun() override;
    // The host's make, or with the flag the check whether one runs there; 1 on success.
    int fRunMake(int fCheckOnly);
    // Writes, sends and makes the function list of the HP-UX C++ functions; 1 when there is
    // none or once the list went to the host (the make's outcome is reported, not answered).
    int fMakeFunctions();
    // The make block: the check's (mode "1") or the make's (mode "0") with its settings.
    static std::string MakeBlock(int fCheckOnly, const std::string& strApplDir, const std::string& strOptions,
                                 const std::string& strDebug, const std::string& strLinkOptions);

private:
    std::vector<JnBuild*> Functions() const;
    int fWriteFunctionList(const std::vector<JnBuild*>& functions, std::string& strPath);
    int fTransferFunctionList(const std::string& strPath);
};

// The Windows NT request. Built on this computer (fWriteMakeFiles), the database scripts run
// here and the code goes to the local NT make; built on the server (fRun), the sources go to
// the build server, the database objects are built there from their scripts, and the remote
// make's workspaces are built on it.
class RyRemoteBuildRequestWinNT : public RyRemoteBuildRequest {
public:
    using RyRemoteBuildRequest::RyRemoteBuildRequest;
    int fRun() override;
    // 0 stops the driver.
    int fWriteMakeFiles();
    int fBuildOnServer();
    int fSubmitServerBuild();
    // The server's database builds: tables, views and ODBC or Oracle functions of the NT.
    static int fIsServerDatabaseEvent(JnBuild* pEvent);
    // Functions of the NT other than the database ones, and WinNTC packages.
    static int fIsServerCodeEvent(JnBuild* pEvent);

private:
    int fBuildNTDatabaseObjects();
    int fAnyServerCode() const;
    class Ry32WinNTMakeRemote* m_pMake = nullptr;
};

class RyRemoteBuildRequestJava : public RyRemoteBuildRequest {
public:
    using RyRemoteBuildRequest::RyRemoteBuildRequest;
    int fRun() override;
    int fRunLocalBuild();
    int fRunServerBuild();
};

class RyRemoteBuildRequestCSharp : public RyRemoteBuildRequest {
public:
    using RyRemoteBuildRequest::RyRemoteBuildRequest;
    int fRun() override;
    int fRunLocalBuild();
};

// The Java build server's end record: the user, the group model, the version, level, variant
// and language numbers, and the database settings, each blank-padded to its width.
constexpr size_t kJavaEndRecordSize = 323;
std::array<char, kJavaEndRecordSize> JavaEndRecord(const std::string& strUser, int iGroupModel, int iVersion,
                                                   int iLevel, int iVariant, int iLanguage,
                                                   const std::string& strDriver, const std::string& strSource,
                                                   const std::string& strDbUser, const std::string& strPassword);
// The "*_RyFnc.cs" files of the folder and of the folders below it (only those with no
// attribute but directory) newer than the code library, all of them without it.
int iCountOutOfDateSources(const std::string& strFolder, const std::string& strCodeLibrary);
// The code library the local C# build makes: "<target>/Bld/<Debug|Release>/<name>.dll", the
// target "32targetdir", else the C# source folder, as the make has it.
std::string sCSharpCodeLibraryPath();
