// The generator base: one generated object, its output file, and the writer through which
// every generator writes (lines cut at the right margin, comments kept comments when wrapped,
// printf emitters, the standard header, lines re-sorted by sequence key), the registry of
// the generation objects a generator makes, and the file side: output paths, the rules that
// shape file names, opening and closing, and the small JavaHelp map and jar script files.
//
// A generated file is whole or absent: it is written under a unique temporary name in its
// folder ("<path>.tarn~XXXXXX", locked while it is written) and renamed over the old file
// only by CloseOutput when every byte was written. The files of one object that need each
// other (a source and the SQL strings it includes) are put in place together, or none.
#pragma once

#include "repository/genobj/jngenobj.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/jnhashtable.h"
#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <sys/types.h>

#include <cstdarg>
#include <cstdint>
#include <cerrno>
#include <string>
#include <vector>

class JnADBaseBlock;
class JnImplObj;
class JnObj;
class JnQryObj;
class JnQrySto;
class JnVerb;
class RyFileSystem;

// Generated files that are put in place together: a generator given the set leaves each
// file it closes beside its path, and fCommit puts them all in place, or, when one cannot be,
// puts the old files back and removes the new ones. Nothing committed is removed when the
// set goes.
class JnGnrFileSet {
public:
    explicit JnGnrFileSet(RyFileSystem& fs) : m_fs(fs) {}
    JnGnrFileSet(const JnGnrFileSet&) = delete;
    JnGnrFileSet& operator=(const JnGnrFileSet&) = delete;
    ~JnGnrFileSet();
    // Puts every file in place, the last closed first; 1 when all are. A file that cannot
    // be is reported with the path and the system's reason; then none is in place, the old
    // ones stay, and each other file of the set is reported with the same reason.
    int fCommit();
    // Removes the files left beside their paths; the old files stay as they were.
    void Discard();
    // Discard, each file reported as not written because the file it goes with was not.
    void Lose(const std::string& strFailed);
    // The temporary that holds what was written for the path, "" when nothing is pending.
    std::string PendingFor(const std::string& strPath) const;
    int iGetCount() const { return static_cast<int>(m_files.size()); }

private:
    friend class JnGnr;
    struct Pending {
        std::string strTemp;
        std::string strPath;
        // Holds the temporary's lock until it has its name.
        int fdHold;
    };
    void Add(const std::string& strTemp, const std::string& strPath, int fdHold);

    RyFileSystem& m_fs;
    std::vector<Pending> m_files;
};

// The file system generated files are written through: the local model's, else the default.
RyFileSystem& JnGnrModelFileSystem();

// The files of one object's generation, put in place only when it succeeded. While one
// lives, each generator that closes a file (and was given no set of its own, and writes
// through the file system the files were made with) leaves it in this set; fCommit puts them
// in place, and what was not committed is removed when it goes. An object whose generation
// fails thus leaves none of its files behind, and the earlier files of those names stay as
// they were. They nest: the innermost takes the files.
class JnGnrObjectFiles {
public:
    JnGnrObjectFiles();
    ~JnGnrObjectFiles();
    JnGnrObjectFiles(const JnGnrObjectFiles&) = delete;
    JnGnrObjectFiles& operator=(const JnGnrObjectFiles&) = delete;
    // JnGnrFileSet::fCommit of the files closed since it was made.
    int fCommit() { return m_set.fCommit(); }
    // The set of the innermost living one whose files go through the file system; null for none.
    static JnGnrFileSet* pkCurrentFor(const RyFileSystem& fs);

private:
    RyFileSystem& m_fs;
    JnGnrFileSet m_set;
    JnGnrObjectFiles* m_pOuter;
    // The count of files not written when it was made: a file of the object not written
    // since loses the rest of its files.
    size_t m_nNotWritten;
};

// What a report counts toward a generator's errors and warnings.
enum class JnGnrCount {
    // An error when the log answers 0 (an error or a system message); else nothing.
    kByLog,
    kError,
    kWarning,
};

// How one report of a generator is made (JnGnr::fReportV).
struct JnGnrReport {
    // What the log entry leads to; either may be null.
    JnObj* pObj = nullptr;
    JnADBaseBlock* pStatement = nullptr;
    // Leads the message in the file ("E* "); the log has the message alone.
    const char* pszPrefix = "";
    // Off for a family that logs the message itself in other words (RPG names the severity
    // by its word in the member and by its letter in the log).
    int fLog = 1;
    JnGnrCount eCount = JnGnrCount::kByLog;
};

// One line begun while a sequence key was set.
struct JnGnrLineRecord {
    int32_t lKey;
    int32_t lLine;
    int32_t lOffset;
    int32_t lLength;
};

class JnGnr {
public:
    static constexpr int kLineBufLen = 1024;
    static constexpr int kNameBufLen = 256;
    static constexpr int kRegistryBuckets = 511;
    // The marker that continues a quoted literal on the next line.
    static constexpr int kMarkerLen = 14;

    JnGnr(JnObj* pObj, JnQrySto* pQrySto, int iMargin);
    // Writes into the owner's open file; the owner outlives it.
    explicit JnGnr(JnGnr& rOwner);
    JnGnr(const JnGnr&) = delete;
    JnGnr& operator=(const JnGnr&) = delete;

    // ---- Virtual operations, in slot order. ----

    // The embedded generation object's file name, fetched anew into the name buffer.
    virtual char* pszGetFileName();
    // The extension a file takes when none is given.
    virtual const char* pszGetDefaultExt();
    virtual JnObj* pobjGetRealObject();
    // The key of the build options' directories; null in the base.
    virtual const char* pszGetImplKey();
    virtual int Prepare();
    // Writes the header; 1.
    virtual int GenerateBody();
    virtual void Reset();
    virtual void Reserved1() {}
    virtual void Reserved2() {}
    // Before each comment line and after each wrapped comment line.
    virtual void WriteCommentPrefix() {}
    virtual void WriteTitleLine();
    virtual void WriteRuleLine();
    // Every written text passes through it.
    virtual void FilterText(RyString& text);
    // Deletes the registered generation objects and an output left unclosed (the old file
    // stays as it was).
    virtual ~JnGnr();
    // One object into one file.
    virtual int Generate();
    virtual JnVerb* pkGetFileNameVerb();
    virtual JnVerb* pkGetNameNameVerb();
    virtual JnVerb* pkGetImplNameVerb();
    virtual char* pszGetImplName(char* pszBuffer);
    virtual char* pszGetNameName(char* pszBuffer);
    // A report's text as the language's comment: in the open output an empty comment line,
    // the text as comment lines, an empty comment line; nothing while no output is open.
    virtual void WriteReportComment(const std::string& strText);

    // ---- Writing. ----

    int WriteAt(int iCol, const char* pszText);
    void Write(const char* pszText);
    void WriteText(int iCol, RyString& text, int iFrom);
    // One line's worth of the text from iFrom; where the next piece starts, -1 at the end.
    int WriteLinePiece(int iCol, RyString& text, int iFrom);
    void WriteFillLine(char cFill);
    void WriteDescription(JnGenObj* pGenObj);
    void WriteHeader();
    void PrintfAt(int iCol, const char* pszFmt, ...);
    void Printf(const char* pszFmt, ...);
    void PrintfComment(const char* pszFmt, ...);
    void PrintfCommentBanner(char cFill, const char* pszFmt, ...);
    void PrintfCommentBox(const char* pszFmt, ...);

    // ---- Reports. ----

    // The one report call of the generators: the message of the id formatted with the
    // arguments as the writer formats (numbered placeholders too), with the prefix into the
    // file through WriteReportComment, into the log under the id, and counted. 0 when it
    // counted an error, else 1.
    int fReportV(const JnGnrReport& how, int iMsgId, va_list args);

    // ---- Registry. ----

    void AddGenObj(JnGenObj* pGenObj);
    JnGenObj* pkFindGenObj(JnObj* pObj);
    JnGenObj* pkFindGenObj(JnQryObj* pQryObj);

    // Rewrites the output in sequence-key order; the lines before the first keyed line stay
    // at the head.
    void SortLines();

    // ---- Files. ----

    int fOpenOutput(const char* pszExt, const char* pszImplKey, int fAppend);
    // Into a buffer of at least RY_MAX_PATH bytes; "" when the key has no implementation.
    char* pszMakeOutputPath(char* pszPath, const char* pszExt, const char* pszImplKey);
    // Puts the written file in place (or into the file set given); a file not wholly written
    // leaves the old one as it was, is reported and counts as an error. 1 when the file is in
    // place or pending in the set, or there is no file of its own.
    int CloseOutput();
    // Drops what was written since fOpenOutput: the old file stays as it was.
    void DiscardOutput();
    // The one file of an object's implementation under the key: its implementation object
    // into rpImplObj, then Prepare, the file opened, the body written and put in place; a body
    // that stops leaves the old file as it was. 1 when the file is in place.
    int fWriteImplementationFile(JnObj* pReal, const char* pszImplKey, JnImplObj*& rpImplObj);
    int GenerateJavaHelpMap();
    // Appends the function's jar lines to "DoJar.sh" of the Java function source folder: on
    // disk, or, with a file set, to what the set holds (the first lines start a new script
    // that replaces the old one when the set is committed).
    int AppendDoJarBat(int fSamePackageFnc);
    static void CollectCalledFunctions(JnObj* pFunction, JnContainer<JnObj>& rResult);
    static void CollectReferencedTopics(JnObj* pTopic, JnContainer<JnObj>& rResult);

    // ---- State. ----

    JnGenObj& GenObj() { return m_genObj; }
    int iGetColumn() const { return m_iColumn; }
    int iGetRightMargin() const { return m_iRightMargin; }
    void SetRightMargin(int iMargin) { m_iRightMargin = iMargin; }
    int32_t lGetLineCount() const { return m_lLineCount; }
    int iGetWarningCount() const { return m_iWarningCount; }
    int iGetErrorCount() const { return m_iErrorCount; }
    void CountWarning() { ++m_iWarningCount; }
    void CountError() { ++m_iErrorCount; }
    int32_t lGetSequenceKey() const { return m_lSequenceKey; }
    void SetSequenceKey(int32_t lKey) { m_lSequenceKey = lKey; }
    // The lines begun while no sequence key was set (the sort keeps each with the keyed line
    // before it).
    int32_t lGetUnkeyedLineCount() const { return m_lUnkeyedLines; }
    int fGetCommentMode() const { return m_fCommentMode; }
    void SetCommentMode(int f) { m_fCommentMode = f; }
    int fGetCommentOutput() const { return m_fCommentOutput; }
    void SetCommentOutput(int f) { m_fCommentOutput = f; }
    int fGetNoFile() const { return m_fNoFile; }
    void SetNoFile(int f) { m_fNoFile = f; }
    int fGetASCIILengthMode() const { return m_fASCIILength; }
    void SetASCIILengthMode(int f) { m_fASCIILength = f; }
    int fGetLineSplitMode() const { return m_fLineSplit; }
    void SetLineSplitMode(int f) { m_fLineSplit = f; }
    // A quoted literal cut at the margin closes on its line and opens again on the next, so
    // that the pieces are adjacent literals (the C-family writers); else the continuation
    // marker goes between them.
    void SetCLiterals(int f) { m_fCLiterals = f; }
    // The folder below the implementation's source folder that the next output goes into
    // ("Src/Orders/Client"); "" for the source folder itself.
    void SetOutputSubFolder(const std::string& str) { m_strOutputSub = str; }
    const std::string& rkGetOutputSubFolder() const { return m_strOutputSub; }
    // The path the output is put at, "" while none is open.
    const char* pszGetOutputPath() const { return m_strOutputPath.c_str(); }
    int fIsOutputOpen() const { return m_pOut && m_pOut->fIsOpen(); }
    // The file system the output is written through: the local model's unless another is
    // given.
    void SetFileSystem(RyFileSystem& fs)
    {
        m_pFs = &fs;
        m_fileDesc.SetFileSystem(fs);
    }
    RyFileSystem& GetFileSystem() const { return *m_pFs; }
    // The set the files this generator closes are put in place with: the one given, else the
    // set of the object being generated (JnGnrObjectFiles); null: each at its close.
    void SetFileSet(JnGnrFileSet* pSet) { m_pFileSet = pSet; }
    JnGnrFileSet* pkGetFileSet() const { return m_pFileSet ? m_pFileSet : JnGnrObjectFiles::pkCurrentFor(*m_pFs); }

protected:
    // Formats into the line buffer (widened with blanks as the emitters do); the text.
    const char* pszFormat(const char* pszFmt, va_list args);
    // Writes raw bytes to the output, counted into the current line record.
    void Emit(const char* p, int iCount);
    // Ends the line: a line feed, one line counted in the status window.
    void EndLine();
    // Each line of the text as a comment line, empty ones dropped.
    void WriteCommentText(const std::string& str);

private:
    // The implementation object of the real object for the key; null when none.
    class JnImplObj* pkImplObjFor(const char* pszImplKey);
    // Opens the temporary beside the path (a copy of the old file when appending).
    int fOpenTemporary(const std::string& strPath, int fAppend);
    // Reports the output file as not generated, with the system's reason when there is one.
    void ReportNotWritten(int iErrno);
    // Notes the first write of the file that failed, with its system error number.
    void NoteWriteFailed(int iErrno)
    {
        if (!*m_pfWriteFailed) *m_pfWriteFailed = iErrno ? iErrno : EIO;
    }
    // Locks the open temporary for this writer; 0 when it is no longer the file of its name.
    int fLockTemporary();

    JnGenObj m_genObj;
    JnFileDesc m_fileDesc;
    RyString m_strLineBuf;
    char m_szNameBuf[kNameBufLen] = {};
    int m_iColumn = 0;
    int m_iRightMargin = 0;
    int32_t m_lLineCount = 0;
    int m_iWarningCount = 0;
    int m_iErrorCount = 0;
    int32_t m_lSequenceKey = 0;
    int32_t m_lUnkeyedLines = 0;
    int m_fCommentMode = 0;
    int m_fCommentOutput = 1;
    int m_fNoFile = 0;
    int m_fASCIILength = 0;
    int m_fLineSplit = 0;
    int m_fCLiterals = 0;
    JnHashTable<JnGenObj> m_registry;
    JnContainer<JnGnrLineRecord> m_lineRecords;
    JnGnrLineRecord* m_pCurrentRecord = nullptr;

    // The file written into: this generator's own, or its owner's.
    JnFileDesc* m_pOut;
    // The system's error number of the first write that failed, 0 while none has; the
    // owner's for a generator that writes into it.
    int m_fOwnWriteFailed = 0;
    int* m_pfWriteFailed;
    RyFileSystem* m_pFs;
    std::string m_strOutputPath;
    std::string m_strOutputSub;
    std::string m_strTempPath;
    // The permissions the file is given as it is put in place.
    mode_t m_iOutputMode = 0644;
    JnGnrFileSet* m_pFileSet = nullptr;
};

// Forgets the files written so far: a new generation run begins, in which a file name that
// two objects' names are cut to is written for the first only.
void JnGnrNewRun();
// The object the file of the path was written for in this run; null for none.
JnObj* pkJnGnrRunFileOwner(const std::string& strPath);
// The file of the path, written in this run, counts as written for the object: the parameter
// classes of a called function are that function's, whichever generator wrote them.
void JnGnrSetRunFileOwner(const std::string& strPath, JnObj* pOwner);
// The generated files that could not be put in place since the program started, in order;
// a caller compares the count before and after a generation.
const std::vector<std::string>& JnGnrFilesNotWritten();
// Reports the file as not generated and notes it among those not written: with the system's
// error number, the reason the system gave (58201, "No space left on device" for a full
// disk); without one, 7779.
void JnGnrReportNotWritten(const std::string& strPath, int iErrno);
// Reports the file as not generated because a file generated with it (of its object, or of a
// function generated with its function) could not be written: 58201 with that file's message
// as the reason ("The file 'A' was not generated: The file 'B' was not generated: No space
// left on device."). Notes it among those not written.
void JnGnrReportLostWith(const std::string& strPath, const std::string& strFailed);
// The message the file not written was last reported with, as the log has it.
std::string JnGnrNotWrittenText(const std::string& strPath);

// The name a generated file of the object takes, without folder and extension, as every
// generator's writer makes it and the make and the build look for it: a C++ function's file
// name made a C++ name first, then blanks and the characters no file name holds made "_",
// cut to 10 characters for an AS/400 implementation, or to 8 under the build option
// "Truncate long file names at generation". pszFileName is the generation object's file
// name; pImpl the object's implementation (null: none).
std::string JnGenFileName(JnObj* pObj, JnImplObj* pImpl, const char* pszFileName);
// The file name a C++ generation object gives a function (a C++ name; the surrogate's name
// in radix 36 when it has none).
std::string JnCppFileName(const char* pszFileName);
// The writer's rule of a file name: blanks and the characters no file name holds made "_".
std::string JnCleanFileName(const char* pszFileName);

// "Date - Time  : <long date> - <time without seconds>" of the application's clock, into a
// buffer of at least 256 bytes, which is returned.
char* pszGenDateTime(char* pszBuf);
