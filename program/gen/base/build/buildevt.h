// Build events: the build of one generated object on one platform, with the names it has
// there, its source and object files on this computer, and its place in the build order.
// An event of JnBuild itself is a local build; the platform classes transfer, compile and
// delete on their hosts.
#pragma once

#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/rystring.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class JnBuildOptions;
class JnGenTreeBoxEntry;
class JnImplObj;
class JnObj;
class JnObjType;
class RyConversation;
class RyRemoteProgramCall;

class JnBuild {
public:
    static constexpr int kNameLen = 256;
    static constexpr int kTextLen = 50;
    static constexpr int kHostNameLen = 10;
    static constexpr int kShortNameLen = 8;

    // The file name and implementation name are converted in place to the member and
    // object names.
    JnBuild(JnGenTreeBoxEntry* pEntry, JnImplObj* pImpl, JnObjType* pType, char* pszFileName, char* pszImplName,
            const char* pszObjectName, int iUnused, char fBatch, char fRunAtOnce);
    JnBuild(JnImplObj* pImpl, JnObjType* pType, char* pszFileName, char* pszImplName, const char* pszObjectName,
            int iUnused, char fBatch, char fRunAtOnce);
    JnBuild(const JnBuild&) = delete;
    JnBuild& operator=(const JnBuild&) = delete;
    // Events are deleted through this class.
    virtual ~JnBuild();

    virtual int TransferSource() { return 0; }
    virtual int SubmitCompile() { return 0; }
    virtual int fDropDatabaseObject(void*) { return 0; }
    virtual int fDeleteBeforeBuild() { return 0; }
    virtual int DeleteObject() { return 1; }
    virtual char* pszGetJavaSourcePath(char*) { return nullptr; }
    virtual int fJavaSourceExists() { return 0; }

    char* pszGetWinCSourcePath(char* pszBuf);
    int fWinCSourceExists();
    char* pszGetWinNTCSourcePath(char* pszBuf);
    int fWinNTCSourceExists();
    char* pszGetCSharpSourcePath(char* pszBuf);
    int fCSharpSourceExists();
    // The source script through ODBC, creating (blank) or dropping ("D"); 1 without error.
    int fRunODBCScript(void* hOwner);
    int fDropODBCObject(void* hOwner);
    // With an object file: missing, or older than the existing source.
    int fObjectOutOfDate();
    static int iCompareBuildOrder(JnBuild* pA, JnBuild* pB);

    JnGenTreeBoxEntry* pkGetEntry() const { return m_pEntry; }
    JnObj* pobjGetObject() const;
    // The object of the entry above the event's entry: the list of a list member.
    JnObj* pobjGetListObject() const;
    // The event's list runs "Compile Selected Only" (what it calls is not built with it).
    int fCompilesSelectedOnly() const;
    JnImplObj* pkGetImplObj() const { return m_pImpl; }
    JnObjType* pkGetObjType() const { return m_pType; }
    const JnOSFile& rkGetSourceFile() const { return m_sourceFile; }
    const JnOSFile* pkGetObjectFile() const { return m_pObjectFile.get(); }
    const char* pszGetObjectName() const { return m_szObjectName; }
    const char* pszGetMemberName() const { return m_szMemberName; }
    const char* pszGetText() const { return m_szText; }
    const RyString& rkGetRequestName() const { return m_strRequestName; }
    const RyString& rkGetIdentityTag() const { return m_strTag; }
    int iGetKindOrder() const { return m_iKindOrder; }
    int fIsBatch() const { return m_fBatch; }
    int fIsJavaFunction() const { return m_fJavaFunction; }
    int fIsCSharpFunction() const { return m_fCSharpFunction; }
    // The generation's result, kept by the run.
    int iGetGenResult() const { return m_iGenResult; }
    void SetGenResult(int i) { m_iGenResult = i, m_fGenerated = 1; }
    // This run generated the object and the generation failed.
    int fGenerationFailed() const { return m_fGenerated && !m_iGenResult; }

    // The kind order of a type: table 0 ... package 6, any other 7.
    static int iKindOrderOf(JnObjType* pType);

private:
    void Construct(char* pszFileName, char* pszImplName, const char* pszObjectName);
    char* pszSourceOf(char* pszBuf, const char* pszImpl, int fPackages);

    JnGenTreeBoxEntry* m_pEntry = nullptr;
    JnImplObj* m_pImpl = nullptr;
    JnObjType* m_pType = nullptr;
    JnOSFile m_sourceFile;
    std::unique_ptr<JnOSFile> m_pObjectFile;
    char m_szObjectName[kNameLen] = "";
    char m_szMemberName[kNameLen] = "";
    char m_szText[kNameLen] = "";
    RyString m_strRequestName;
    RyString m_strTag;
    int m_fBatch = 0;
    int m_iKindOrder = 7;
    int m_fJavaFunction = 0;
    int m_fCSharpFunction = 0;
    int m_iGenResult = 0;
    int m_fGenerated = 0;
};

// An event of a host platform: each step connects the platform's conversation through the
// conversation manager. The AS/400 steps call the host programs; the others are still to
// come: they report E-BLD-1807 when no conversation is had and answer 0.
class JnRemoteBuild : public JnBuild {
public:
    JnRemoteBuild(int cSystemType, JnGenTreeBoxEntry* pEntry, JnImplObj* pImpl, JnObjType* pType, char* pszFileName,
                  char* pszImplName, const char* pszObjectName, int iUnused, char fBatch, char fRunAtOnce)
        : JnBuild(pEntry, pImpl, pType, pszFileName, pszImplName, pszObjectName, iUnused, fBatch, fRunAtOnce),
          m_cSystemType(cSystemType)
    {
    }
    int TransferSource() override { return fConnected(); }
    int SubmitCompile() override { return fConnected(); }
    int DeleteObject() override { return fConnected(); }
    // Tables and views; the AS/400 topics too.
    int fDeleteBeforeBuild() override;

protected:
    int fConnected();
    // The platform's connected conversation; null after E-BLD-1807.
    RyConversation* pkConnect();
    int m_cSystemType;
};

// The AS/400 event: the member goes to the host in transfer records (OPEN, TRNFR, CLOSE),
// its compile is submitted as a job, and the compiled object is deleted before a rebuild.
class JnBuild400 : public JnRemoteBuild {
public:
    static constexpr int kTransferLen = 2008;
    static constexpr int kTransferLines = 20;
    static constexpr int kLineSlot = 100;
    static constexpr int kSubmitLen = 469;
    static constexpr int kSubmitTextAt = 54;
    static constexpr int kDeleteLen = 24;

    JnBuild400(JnGenTreeBoxEntry* pEntry, JnImplObj* pImpl, JnObjType* pType, char* pszFileName, char* pszImplName,
               const char* pszObjectName, int iUnused, char fBatch, char fRunAtOnce)
        : JnRemoteBuild('A', pEntry, pImpl, pType, pszFileName, pszImplName, pszObjectName, iUnused, fBatch, fRunAtOnce)
    {
    }
    int TransferSource() override;
    int SubmitCompile() override;
    int DeleteObject() override;

    // The records as they are sent, in the conversation's host code page.
    std::string OpenRecord(RyConversation& conv) const;
    // A TRNFR record of 1 to 20 lines, each cut to its slot.
    static std::string TransferRecord(RyConversation& conv, const std::vector<std::string>& lines);
    static std::string CloseRecord(RyConversation& conv);
    std::string SubmitRecord(RyConversation& conv, const JnBuildOptions& options) const;
    std::string DeleteRecord(RyConversation& conv) const;
    // A source line as the transfer takes it: without its line end, cut to 100 positions for
    // RPG IV ("RP4", "SR4") and to 80 otherwise, upper-cased when asked.
    static std::string TransferLine(std::string strLine, const char* pszType, int fUpperCase);
    // Ends a 50-byte host text that stops inside a double-byte run with a shift-in.
    static void CloseShiftOut(unsigned char* pText);

private:
    std::string SourceType() const;
};

// The Windows NT event: the build server copies the sources from this computer's share of
// the source folder, builds or drops database objects and builds the make's workspaces.
class JnBuildNT : public JnRemoteBuild {
public:
    // The database specification's field, and the user's and password's.
    static constexpr size_t kDatabaseLen = 100;
    static constexpr size_t kDbUserLen = 32;

    JnBuildNT(JnGenTreeBoxEntry* pEntry, JnImplObj* pImpl, JnObjType* pType, char* pszFileName, char* pszImplName,
              const char* pszObjectName, int iUnused, char fBatch, char fRunAtOnce)
        : JnRemoteBuild('N', pEntry, pImpl, pType, pszFileName, pszImplName, pszObjectName, iUnused, fBatch, fRunAtOnce)
    {
    }
    int TransferSource() override;
    int SubmitCompile() override;
    // A refused drop is reported and the build goes on: 1 either way once connected.
    int DeleteObject() override;
    // The model build file into the source folder under the member's name and ".bld", then
    // to the server's source folder.
    int fCopyBuildFileToServer();
    // One copy by the server from this computer's share; E-BLD-1808 when it fails.
    int fCopyFileToServer(const char* pszUncPath, const char* pszServerPath, const char* pszLocalPath);

    // "1" and the data source for an ODBC implementation, "2" and the Oracle database for any
    // other, cut to the field.
    static std::string DatabaseSpec(const char* pszSysValue, const std::string& strSource);
    // The share path of a file of the source folder: the computer, the share, the name.
    static std::string UncPath(const std::string& strComputer, const std::string& strShare, const std::string& strFile);

private:
    // Copies the file of that extension; a missing optional one is no failure.
    int fCopyNamed(const char* pszExt, int fOptional);
};
// The HP-UX event: the sources go to the host in transfer records through "libryxfrsrc",
// the database scripts and Oracle functions are created and deleted there by "libryschbld";
// the C++ functions are made together by the request's make.
class JnBuildUX : public JnRemoteBuild {
public:
    static constexpr int kRecordLen = 208;
    static constexpr int kTransferLen = 3167;
    static constexpr int kDataAt = 164;
    static constexpr int kDataLen = 3000;
    static constexpr int kCountAt = 3164;
    static constexpr int kMaxLine = 511;
    // The count field holds two digits: a record closes at 99 lines whatever room is left.
    static constexpr int kMaxLines = 99;

    JnBuildUX(JnGenTreeBoxEntry* pEntry, JnImplObj* pImpl, JnObjType* pType, char* pszFileName, char* pszImplName,
              const char* pszObjectName, int iUnused, char fBatch, char fRunAtOnce)
        : JnRemoteBuild('U', pEntry, pImpl, pType, pszFileName, pszImplName, pszObjectName, iUnused, fBatch, fRunAtOnce)
    {
    }
    int TransferSource() override;
    int SubmitCompile() override;
    int fDropDatabaseObject(void* hOwner) override { return fDropODBCObject(hOwner); }
    int DeleteObject() override;
    int fTransferFile(RyRemoteProgramCall* pCall, const char* pszApplDir, const char* pszKind, const char* pszHostName,
                      const char* pszLocalPath);

    // The 208-byte record: each field blank-filled, its text cut to leave room for the zero
    // byte that ends it.
    static std::string Record(const char* pszCommand, const std::string& strFile, const std::string& strApplDir,
                              const std::string& strUser, const std::string& strPassword);
    // A 3167-byte transfer record; the lines go in the data, each ended by a zero byte, 0x04
    // after the last (FILETRANSFER only).
    static std::string TransferRecord(const char* pszCommand, const std::string& strHostName, const char* pszKind,
                                      const std::string& strApplDir, const std::vector<std::string>& lines);
    // The lines of a file as the transfer sends them, each record's lines in one group.
    static std::vector<std::vector<std::string>> PackLines(std::istream& in);
    // A line as it is sent: without its line end, cut at the first 0x1A and to 511 characters.
    static std::string TransferLine(std::string strLine);
    // The script with the first occurrence of the name, in the first line that holds it, made
    // the request name, every line ended by CR LF; written to the temporary and renamed over
    // the script, so that a failure leaves the script as it was. 1 when done.
    static int fRewriteName(const std::string& strScript, const std::string& strTemporary, const std::string& strName,
                            const std::string& strRequestName);

    // Client programs: "libryxfrsrc", "libryschbld", "librymkapp", "libryrtvlst" followed by
    // the product's version, release and level digits.
    static std::string ProgramName(const char* pszStem);
    // A key of the system's build section, else of the section given.
    static std::string Setting(RyConversation& conv, const char* pszFallback, const char* pszKey,
                               const char* pszDefault = "");
    // One file in FILEOPEN, FILETRANSFER and FILECLOSE records; fnBeforeReading runs once the
    // host has opened its file. 1 when the host took it whole (also after a cancel).
    static int fSendFile(RyConversation& conv, RyRemoteProgramCall& call, const char* pszApplDir, const char* pszKind,
                         const char* pszHostName, const char* pszLocalPath, int fBatch,
                         const std::function<int()>& fnBeforeReading);

private:
    int fRewriteIfRenamed(const char* pszLocalPath);
    int fSendSchemaRecord(const char* pszCommand, const char* pszFallback, int fReportFailure);
};

// The Java event: its files go to the Java build server in transfer records and each is
// compiled there.
class RyBuildJava : public JnRemoteBuild {
public:
    static constexpr int kBuildRecordLen = 262;
    static constexpr int kTranStartLen = 128;

    RyBuildJava(JnGenTreeBoxEntry* pEntry, JnImplObj* pImpl, JnObjType* pType, char* pszFileName, char* pszImplName,
                const char* pszObjectName, int iUnused, char fBatch, char fRunAtOnce)
        : JnRemoteBuild('J', pEntry, pImpl, pType, pszFileName, pszImplName, pszObjectName, iUnused, fBatch, fRunAtOnce)
    {
    }
    int TransferSource() override;
    int SubmitCompile() override;
    int DeleteObject() override { return 1; }
    char* pszGetJavaSourcePath(char* pszBuf) override;
    int fJavaSourceExists() override;

    int fTransferFile(const char* pszPath);
    int fBuildFile(const char* pszPath);
    int iGetFunctionSources(std::vector<std::string>& files);
    int fTransferFunctionFiles();
    int fBuildFunctionFiles();
    int fBuildCalledInterfaces();

    // The block size of a transfer: the buffer size held between 50 and 16384.
    static int iBlockSize(int iBufferSize);
    // "PK FK DF CK CN TR " as the data-access section sets them.
    static std::string sGetConstraintOptions(const char* pszSection);
    // The records as they are sent.
    static std::string TranStartRecord(const std::string& strFile, const std::string& strServerDir);
    static std::string BuildRecord(const std::string& strFile, const std::string& strObject,
                                   const std::string& strServerDir, const std::string& strConstraints,
                                   const std::string& strDebug);
    // The object's name with the identity tag, the name cut so that both fit in 100.
    std::string sBuildObjectName() const;

private:
    int fIsJdbcEvent() const;
};

// The name rewrite of a table's or view's script whose request name carries the identity
// tag: the first occurrence of the object's name, in the first line holding it, becomes the
// request name, every line ends with CR LF. The text goes to a temporary beside the script
// that is then renamed over it, so a failure leaves the script as it was. 1 when done or not
// needed.
int fRewriteRequestName(const JnBuild& event, const std::string& strPath);
// The rewrite itself: the name becomes the request name, through the temporary of that name.
int fRewriteName(const std::string& strPath, const std::string& strName, const std::string& strRequest,
                 const std::string& strTemporary);

// What an event asks of the list entry it was made for: the entry's object, the object of the
// entry above it and the operation of its list. The entries are the window side's, which installs the calls with them
// (program/genui/genentry.cpp); until it does, an entry has no object.
struct JnBuildEntryCalls {
    JnObj* (*pfnObject)(JnGenTreeBoxEntry* pEntry);
    JnObj* (*pfnParentObject)(JnGenTreeBoxEntry* pEntry);
    // Whether the entry's list runs the operation "Compile Selected Only".
    int (*pfnCompilesSelectedOnly)(JnGenTreeBoxEntry* pEntry);
};
// The table must outlive the process; answers the previous one, null when none was installed.
const JnBuildEntryCalls* InstallBuildEntryCalls(const JnBuildEntryCalls* pCalls);

// A folder as the build file names it: an absolute one as it stands, any other below the
// build file's folder (as the generators write there).
std::string sResolveBuildFolder(const char* pszFolder);
// The source folder of the functions of the group's own language (JnGenGroup): its function
// implementation's, else the "sourcedir" of its function options, resolved as above.
std::string sGenSourceDir(int iGroup);

// Runs a database script through the ODBC schema builder, creating (' ') or dropping ('D');
// 1 without error. The database builds call this one function.
int fRunDatabaseScript(const char* pszPath, char cMode, void* hOwner);
// The runner fRunDatabaseScript calls instead; null restores the ODBC run.
using DatabaseScriptRunner = int (*)(const char* pszPath, char cMode, void* hOwner);
void SetDatabaseScriptRunner(DatabaseScriptRunner pfnRunner);
// The ODBC run, which the database family installs when it loads; without it a script is not
// run (0). Answers the previous one.
DatabaseScriptRunner InstallODBCScriptRunner(DatabaseScriptRunner pfnRunner);
