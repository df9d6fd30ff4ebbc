// A group model: the directory on a file server that a team's programs share, with its
// flag file, configuration tables, lock files and object flags, users and passwords, number
// counters, change log, object table and triple file. One JnGrpMdl is the host model the
// user logged into; library models are further instances.
#pragma once

#include "repository/lclmdl/jnmdlfile.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnosdirectory.h"
#include "platform/ryutil/ryfilesystem.h"
#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class JnAliasTbl;
class JnFileDesc;
class JnPropertyFile;
class JnTriple;
class JnObj;
class JnObjRecord;
class JnObjType;
class RyExtract;
class Window;
struct LoadProp;

// The kinds of counters of "num.num".
enum NumType : int {
    NUM_OBJECT = 0,
    NUM_CHANGE = 1,
    NUM_LEVEL = 2,
    NUM_VERSION = 3,
    NUM_LANGUAGE = 4,
    NUM_VARIANT = 5,
    NUM_USER = 6,
    NUM_VERBGROUP = 7,
    NUM_DIAGRAM = 8,
    NUM_ELEMENT = 9,
    NUM_TOPIC = 10,
    NUM_STYLE = 11,
};

// One loaded counter file ("num.num"): 16 lines "<kind> <counter>".
class Numerator {
public:
    static constexpr int kCounters = 16;
    Numerator(const char* pszPath, int fLoad, RyFileSystem& fs = RyDefaultFileSystem());
    int Load();
    // Rewrites the file in one step: a new file renamed over the old.
    int fSave();
    int IsLoaded() const { return m_fLoaded; }
    LONG Get(NumType e) const { return m_al[e]; }
    void Set(NumType e, LONG l) { m_al[e] = l; }
    LONG GetNext(NumType e) { return ++m_al[e]; }

private:
    std::string m_strPath;
    RyFileSystem& m_fs;
    int m_fLoaded = 0;
    LONG m_al[kCounters] = {};
};

// One change of a group model: a line of its change log.
struct JnChange {
    LONG lChange = 0;
    LONG lTime = 0;
    LONG surUser = 0;
    LONG surHighTide = 0;
};

// The record of one object in conflict in an update.
class JnModConflict {
public:
    JnModConflict(JnObj* pObj, int fChanged, int fFlagged, int fNoPerm, int fTrpAuth, int fLocalDeleted, int fDeleted);
    void Init();
    JnObj* pkGetObj() const { return m_pObj; }
    const char* pszGetName() const { return m_szName; }
    const char* pszGetChange() const { return m_szChange; }
    const char* pszFlagged() const { return m_szFlagged; }
    const char* pszNoPerm() const { return m_szNoPerm; }
    const char* pszTrpAuth() const { return m_szTrpAuth; }
    int fIsLocalDeleted() const { return m_fLocalDeleted; }

private:
    JnObj* m_pObj;
    char m_szName[256] = {};
    char m_szChange[20] = {};
    char m_szFlagged[2] = {};
    char m_szNoPerm[2] = {};
    char m_szTrpAuth[2] = {};
    char m_szReserved[800] = {};
    int m_fChanged;
    int m_fLocalDeleted;
    int m_fDeleted;
};

// What the repository asks of the login dialog while a group model is logged into. The
// instance made last is the one asked; its destructor withdraws it.
class JnLoginUIData {
public:
    JnLoginUIData();
    JnLoginUIData(const JnLoginUIData&) = delete;
    JnLoginUIData& operator=(const JnLoginUIData&) = delete;
    virtual ~JnLoginUIData();
    virtual int fPromptAll() { return 0; }
    virtual int fResetIniLibs() { return 0; }
    virtual void SetPromptAll(int) {}
    virtual Window* pkGetWindow() = 0;
    static JnLoginUIData* pkGet() { return s_pInstance; }

private:
    static JnLoginUIData* s_pInstance;
};

// What the repository asks of the library dialog while the libraries are edited.
class JnLibUIData {
public:
    JnLibUIData();
    JnLibUIData(const JnLibUIData&) = delete;
    JnLibUIData& operator=(const JnLibUIData&) = delete;
    virtual ~JnLibUIData();
    virtual Window* pkGetWindow() = 0;
    static JnLibUIData* pkGet() { return s_pInstance; }

private:
    static JnLibUIData* s_pInstance;
};

// What a lock request shows while it waits for the locks of other programs to go: the
// program's progress box. The instance made last is the one asked; its destructor
// withdraws it. Without one a request waits without showing anything (a batch).
class JnLockWaitUI {
public:
    JnLockWaitUI();
    JnLockWaitUI(const JnLockWaitUI&) = delete;
    JnLockWaitUI& operator=(const JnLockWaitUI&) = delete;
    virtual ~JnLockWaitUI();
    // The wait goes on: the text says for what, the percent is the part of the limit gone.
    // 0 when the user cancelled the wait.
    virtual int fWaiting(const char* pszText, int iPercent) = 0;
    // The wait is over, granted or not.
    virtual void Done() = 0;
    static JnLockWaitUI* pkGet() { return s_pInstance; }

private:
    static JnLockWaitUI* s_pInstance;
};

// The owner a lock file records after its name (docs/group-model-locks.md): the host, its
// boot, the process and its start, the user and when the lock was taken. A lock file of the
// older form is empty and names no owner.
struct JnLockOwner {
    bool fKnown = false;
    std::string strHost;
    std::string strBootId;
    std::string strUser;
    int32_t lPid = 0;
    // The process's start, in clock ticks after the boot (/proc/<pid>/stat).
    uint64_t ullStart = 0;
    // When the lock was taken, seconds since 1970.
    int64_t llTaken = 0;
    // When its owner let it go but could not remove its file; 0 while it is held.
    int64_t llReleased = 0;

    // The owner record of this process, now.
    static JnLockOwner Current();
    // The record's bytes, and the owner a file's bytes hold (unknown for the older form or a
    // record cut short).
    std::string Bytes() const;
    static JnLockOwner FromBytes(const std::string& strBytes);
    // Whether a file's bytes are empty or the start of a record cut short: a lock whose
    // making was stopped.
    static bool fPartial(const std::string& strBytes);
    // Where the release time stands in the record.
    static size_t ReleasedOffset();
    // 1 when the owner is a process of this host that has ended: no such process, or one of
    // that id started at another time or before the last boot.
    int fEnded() const;
    // "process <pid> of user '<user>' on host '<host>'".
    std::string Describe() const;
};

// A lock file of another program in a group model's lock folder.
struct JnLockInfo {
    std::string strPath;
    IoMode eMode = IO_READ;
    JnLockOwner owner;
    // Seconds since the lock was taken (for a file of the older form, since it was written).
    int64_t llAge = 0;

    // The owner as the messages name it: its process, or the file of an owner unknown.
    std::string Describe() const;
    // The age as "h:mm:ss".
    std::string AgeText() const;
};

class JnGrpMdl;

// A group model's reference to one of its libraries: a line of its "lib.tab".
class JnLibRef {
public:
    JnLibRef() { Init(); }
    JnLibRef(const JnLibRef&) = default;
    JnLibRef& operator=(const JnLibRef&) = default;
    virtual ~JnLibRef() = default;
    void Init();

    // Reads the next line of "lib.tab": 1 for a reference, 0 at the end, -1 for a line
    // without its nine fields (reported).
    int fRead(JnFileDesc& file);
    int fRead9(const char* pszLine, const char* pszFile);
    // Writes the reference as one line, a blank of its path as '*'; 1 on success.
    int fWrite(JnFileDesc& file) const;

    DWORD GetCreateID() const { return m_dwCreateId; }
    void SetCreateID(DWORD dw) { m_dwCreateId = dw; }
    int GetSelfID() const { return m_iSelfId; }
    void SetSelfID(int i) { m_iSelfId = i; }
    int GetAliasID() const { return m_iAlias; }
    void SetAliasID(int i) { m_iAlias = i; }
    const char* GetPath() const { return m_dir.Path(); }
    void SetPath(const char* psz) { m_dir = JnOSDirectory(psz); }
    // The path; with the ids "[self=>alias]" when surrogates are shown.
    RyString GetPathStr() const;
    LONG GetChgSur() const { return m_lChgSur; }
    void SetChgSur(LONG l) { m_lChgSur = l; }
    LONG GetChgTim() const { return m_lChgTim; }
    void SetChgTim(LONG l) { m_lChgTim = l; }
    void SetDirect(int f) { m_fDirect = f; }
    int fIsDirect() const { return m_fDirect; }
    void SetObjRefs(int f) { m_fObjRefs = f; }
    int fHasObjRefs() const { return m_fObjRefs; }
    void SetDisCon(int f) { m_fDisCon = f; }
    int fIsDisCon() const { return m_fDisCon; }
    void SetSrcMdl(JnGrpMdl* p) { m_pSrc = p; }
    JnGrpMdl* pGetSrcMdl() const { return m_pSrc; }
    void SetTgtMdl(JnGrpMdl* p) { m_pTgt = p; }
    JnGrpMdl* pGetTgtMdl() const { return m_pTgt; }

    // Takes the other reference's create id when it has none, and its change when later;
    // -1 for a disconnected reference, else the change recorded.
    LONG ReSetChgSur(const JnLibRef& other);
    // Raises the change recorded to the open library's highest; -1 without one.
    LONG ReSetChgSur();
    // Finds the open library of the reference: by create id, by the change recorded, or
    // by path; null when it is not open.
    JnGrpMdl* pReSetTgtMdl();
    // Takes the open library's path when it lies elsewhere (reported); the path text.
    RyString sReSetPath();

private:
    void MarkChanged();

    DWORD m_dwCreateId;
    int m_iSelfId;
    int m_iAlias;
    JnOSDirectory m_dir;
    LONG m_lChgSur;
    LONG m_lChgTim;
    int m_fDirect;
    int m_fObjRefs;
    int m_fDisCon;
    JnGrpMdl* m_pSrc;
    JnGrpMdl* m_pTgt;
};

class JnGrpMdl : public JnOSDirectory {
public:
    // The number of files a complete group model has.
    static constexpr int kModelFiles = 20;
    // The reserved block at the head of "object.dat": 20 records of type id 10000.
    static constexpr int kReservedRecords = 20;
    static constexpr int kReservedTypeId = 10000;
    static constexpr int kReservedBlockLen = 1480;
    // The highest object number a model id leaves.
    static constexpr LONG kMaxNumber = 0xFFFFFF;
    // How long a lock request waits for the locks of others when the profile names no limit,
    // in seconds.
    static constexpr int kDefaultLockWait = 30;

    // Opens the host model and logs the user in; usable when IsConnected.
    JnGrpMdl(const char* pszPath, const char* pszUser, const char* pszPassword);
    // Opens a library model through a reference; usable when IsConnected.
    explicit JnGrpMdl(JnLibRef& ref);
    JnGrpMdl(const JnGrpMdl&) = delete;
    JnGrpMdl& operator=(const JnGrpMdl&) = delete;
    ~JnGrpMdl() override;

    // The first group model of a team, from the seed tables beside the program ("grpmdl"),
    // with the administrator's password; reports like CreateModel.
    static int fCreateFirstModel(const char* pszPath, int id, const char* pszAdminPassword);
    // A new group model from this one's tables; 1 on success.
    int CreateModel(const char* pszPath, int id);
    // Writes the configuration tables under the write lock; 1 on success.
    int fSave();

    int IsLibrary() const { return !m_fHost; }
    int iGetId() const { return m_iId; }
    int GetAliasID() const { return m_iAlias; }
    DWORD GetCreateID() const { return m_dwCreateId; }
    int GetVerNo() const { return m_iVerNo; }
    int IsConnected() const { return m_fConnected; }
    int ObjTableLoaded() const { return m_fObjTableLoaded; }
    void SetObjTableLoaded(int f) { m_fObjTableLoaded = f; }
    void SetUserRtvExt(int f) { m_fUserRtvExt = f; }
    bool IsLogAllUpdates() const { return m_fLogAllUpdates; }
    int iGetAddCommentsOnUpdate() const { return m_iComments; }
    JnContainer<JnModConflict>& Conflicts() { return m_conflicts; }
    JnContainer<JnObj>& GetModObjects() { return m_modObjects; }
    RyString sMdlName() const;
    RyString sMdlPath() const;

    // The paths of the model's files: each written into a buffer of RY_MAX_PATH characters,
    // found without regard to case (a model copied from a Windows server opens), the
    // canonical name where the file does not exist yet.
    char* PickFile(char* psz) const { return FilePath(psz, "model.grp"); }
    char* FlagFile(char* psz) const { return FilePath(psz, "~model.$$$"); }
    char* ObjectTableFile(char* psz) const { return FilePath(psz, "object.dat"); }
    char* PropertyFile(char* psz) const { return FilePath(psz, "prop.dat"); }
    char* LongPropertyFile(char* psz) const { return FilePath(psz, "lprop.dat"); }
    char* ObjLockFile(char* psz) const { return FilePath(psz, "objlock.dat"); }
    char* LogFile(char* psz) const { return FilePath(psz, "updatID.dat"); }
    char* NumFile(char* psz) const { return FilePath(psz, "num.num"); }
    char* PasswordFile(char* psz) const { return FilePath(psz, "mdlsur.tab"); }
    char* LibFile(char* psz) const { return FilePath(psz, "lib.tab"); }
    char* UserFile(char* psz) const { return FilePath(psz, "user.tab"); }
    char* VersionFile(char* psz) const { return FilePath(psz, "version.tab"); }
    char* LevelFile(char* psz) const { return FilePath(psz, "levels.tab"); }
    char* LanguageFile(char* psz) const { return FilePath(psz, "lang.tab"); }
    char* FlavorFile(char* psz) const { return FilePath(psz, "var.tab"); }
    char* VerbGroupFile(char* psz) const { return FilePath(psz, "verbgrp.tab"); }
    char* DiagFile(char* psz) const { return FilePath(psz, "diag.tab"); }
    char* ElemFile(char* psz) const { return FilePath(psz, "elem.tab"); }
    char* TopicFile(char* psz) const { return FilePath(psz, "topic.tab"); }
    char* StyleFile(char* psz) const { return FilePath(psz, "style.tab"); }
    char* StateFile(char* psz) const { return FilePath(psz, "states.tab"); }
    char* ReNumFile(char* psz) const { return FilePath(psz, "renum.num"); }
    char* TempReNumFile(char* psz) const { return FilePath(psz, "temprenum.num"); }
    char* TempTideFile(char* psz) const { return FilePath(psz, "temptide.num"); }
    char* CheckRenumFile(char* psz) const { return FilePath(psz, "CheckRenum.tmp"); }
    char* EnableRenumFile(char* psz) const { return FilePath(psz, "EnableRenum.dat"); }
    char* DisableRenumOnExtract(char* psz) const { return FilePath(psz, "DisableRenum.dat"); }
    int OpenProperties(JnFileDesc& file, const char* pszMode) const;
    // The entry of a folder whose name equals the given one without regard to case, or
    // the given name; into a buffer of RY_MAX_PATH characters.
    static char* FindCaseBlind(char* psz, const char* pszDir, const char* pszName);
    // 1 when every file of a group model in the folder has a path of at most RY_MAX_PATH - 1
    // characters; a longer folder is refused at creation and at open.
    static int fPathFits(const char* pszDir);

    // ---- Locks and object flags (jngmlock.cpp). ----
    int ReadLock();
    int WriteLock();
    void UnReadLock();
    void UnWriteLock();
    // Non-zero when the lock folder holds a file of the kind (".wlk" or ".rlk") other
    // than this instance's own write-lock file.
    int LockCount(const char* pszPattern);
    char* GetLockFile(char* psz, IoMode eMode) const;
    char* GetWriteLockFile(char* psz) const { return GetLockFile(psz, IO_WRITE); }
    char* GetReadLockFile(char* psz) const { return GetLockFile(psz, IO_READ); }
    int fReLoadObjLocks();
    int fSaveObjLocks();
    int fRqstObjLock(JnObj* pObj);
    int fRlsObjLock(JnObj* pObj);
    int fSetObjLocks(JnContainer<JnObj>* pObjects, int fRequest);
    // The lock files of other instances, with their owners, write locks first.
    std::vector<JnLockInfo> OtherLocks();
    // Deletes another program's lock file and logs whose it was and who broke it; the
    // administrator's only. 1 when the file is gone.
    int fBreakLock(const JnLockInfo& lock);
    // How long a request waits for the locks of others before it is refused, in
    // milliseconds (profile "Group Model", "Lock Wait" in seconds, read at login); 0 refuses
    // at once.
    DWORD dwGetLockWait() const { return m_dwLockWait; }
    void SetLockWait(DWORD dwMilliseconds) { m_dwLockWait = dwMilliseconds; }
    LONG GetObjLockOKCount() const { return m_lLockOK; }
    LONG GetObjLockFailCount() const { return m_lLockFail; }
    int fChkUpFailMark(IoMode eMode);

    // ---- Library references (jngmlibs.cpp). ----
    // A free alias for a reference: 1 to 99, not the one excluded and no reference's; -1
    // when the references fill the range (this model's own id when nothing is excluded).
    int AllocID(int iExclude);
    // Seeds the aliases' own generator (made from the time when first used).
    static void SeedAliases(uint32_t uSeed);
    int AllocAlias(JnLibRef& ref);
    JnLibRef* pGetAliasLib(int iAlias) const;
    JnLibRef* pGetLibRef(int iSelfId) const;
    JnLibRef* pGetLibRef(DWORD dwCreateId) const;
    // The reference with the create id among the direct references and, failing that, the
    // references of their open libraries, each model searched once.
    JnLibRef* pFindLibRef(DWORD dwCreateId, std::vector<const JnGrpMdl*>* pVisited = nullptr) const;
    // 1 for this model's own id and the alias of a connected reference.
    int fChkDisCon(int iAlias) const;
    // The same, and for a library model the host's too.
    int fChkDisCons(int iAlias) const;
    std::vector<std::unique_ptr<JnLibRef>>& LibRefs() { return m_libRefs; }
    int fLibRefsChanged() const { return m_fLibRefsChgd; }
    void SetLibRefsChanged() { m_fLibRefsChgd = 1; }
    int fLoadLibRefs();
    // Writes "lib.tab"; for the host whose references changed, records a change.
    int fSaveLibs();
    // 1 when this library is as the reference last saw it; reports why not.
    int fChkLibChg(JnLibRef& ref);
    // The messages of a reference when the library setup is accepted.
    int fLibRefMsgs(JnLibRef& ref);
    // Whether the host keeps the library object in its table; marks its reference as one
    // with object references.
    int fSetLibObjRef(JnObj* pObj);
    // Marks referenced every object that a referenced library object's scope root scopes.
    void ChkScopedRefs();
    // The host's reference matching another model's, asking when only the paths differ.
    JnLibRef* pMatchLibRef(JnLibRef& ref);
    // Opens the direct references' libraries not open yet.
    int fLoadLibMdls();
    // 1 when every open library is as its reference last saw it.
    int fChkLibRefs();
    // Closes every library model and reports the conflict.
    void ClearLibMdls();
    // Closes the libraries that no direct reference of the host leads to any more.
    void ClearLostModels();
    // Opens the library of a new direct reference of the host and lets the local model take
    // it; 1 also when that library was open already at the reference's path.
    int fSetLibDirect(JnLibRef& ref);
    // A library object the host is to keep as a shadow, with its scope chain.
    void AddScopeRef(JnObj* pObj);
    // Records the library setup: the paths where the libraries were found, "lib.tab".
    int fSetLibsOK();

    // ---- Backup, rollback, compression and upgrade (jngmbackup.cpp). ----
    // The folder of the backup copies and of the marker of an update under way.
    char* BackupDir(char* psz) const;
    // Copies "object.dat", "prop.dat" and "lprop.dat" into the backup folder and marks an
    // update under way, every copy and the marker on the disk before the caller goes on.
    int Backup();
    // Copies the backup back and removes the marker.
    int Restore();
    // Removes the marker, the model's rewritten files put on the disk first: the update is
    // then committed.
    int fUpFailUnMark();
    int fIsBackupTaken() const { return m_fBackupTaken; }
    void ClearBackupTaken() { m_fBackupTaken = 0; }
    // Rewrites "prop.dat" with the runs of the objects in memory that are not from a
    // library, each object's address and count set to its new run.
    int fCompressTrpls();
    // Rewrites "lprop.dat" with its live records.
    int CompressLPs();
    // Asks whether to convert the model's 70-byte records, and converts them (fUpgrade).
    int fUpgradeDlg();
    int fUpgrade();

    // ---- Users and passwords (jngmuser.cpp). ----
    LONG GetUserId(const char* pszName);
    int Auth(const char* pszPassword);
    int SetPassword(LONG surUser, const char* pszPassword);
    int Admin();

    // ---- Numbers, changes and renumbering (jngmnum.cpp). ----
    int GetNextNum(LONG& lNumber, NumType eKind);
    int SetNextChangeNo();
    int SetHighTide(LONG lLow);
    int CheckNumObjSur(Numerator& num);
    int ShiftSurrogates();
    void ShiftAttr(JnObj* pObj);
    LONG Tide(LONG& lOut);
    // The tide the shift counts from: the chosen gap's while renumbering is in force, else
    // the current change's.
    LONG TideInForce();
    int CheckRenumFileValidity(bool& fFailed);
    int CheckRenumEnabled();
    int EnableRenumbering();
    int DeleteTempRenumFiles();
    LONG GetBestFit(LONG lLow);
    int WriteNewTideFile(LONG lLow);
    int RewriteReNumFile(LONG lEnd, LONG lShift);
    JnChange* GetCurrentChange() const { return m_pChange.get(); }
    LONG GetChangeNo() const { return m_pChange ? m_pChange->lChange : 0; }
    LONG Tide() const { return m_pChange ? m_pChange->surHighTide : 0; }
    // The highest surrogate and change number found in the model's data (set by the update).
    void SetDataHighs(LONG surHigh, LONG lHighChange)
    {
        m_surHighData = surHigh;
        m_lHighChangeData = lHighChange;
    }

    // ---- The change log (jngmlog.cpp). ----
    int fScanChg(const char* pszLine, JnChange& chg);
    int fReadChg(JnChange& chg);
    int fRecordChange();
    LONG surGetHiChange(LONG& lTime);
    LONG GetMaxShift();
    LONG surGetChgShift(LONG lChange);
    LONG tGetChgTim(LONG lChange);
    RyString sGetChange(LONG lChange, LONG& surUser);
    LONG lGetLastChangeNumber() const { return m_lLastChange; }

    // ---- The object table and the triple file (jngmobjtab.cpp, jnpropfile.cpp). ----
    int LoadObjectTable();
    int fGetGrpMdlObjRcd(JnObj* pObj, JnObjRecord& record);
    int fChkDupShift(JnObj* pLocal, JnObj* pStored);
    int bGetGrpTriples(JnObj* pObj);
    // Appends a copy of every live large-property header of the object in "lprop.dat",
    // mapped to the local model's aliases; the copies are the caller's to delete. 0 when a
    // read or a mapping fails.
    int fGetRepLgeProps(JnObj* pObj, JnContainer<LoadProp>& props);
    // 1 when "object.dat" holds no record changed by the alias's model after the change
    // number (taken with the alias in its high byte); 0 also when the table cannot be read.
    // The check of a shipped library's shadows.
    int fShdwOK(LONG lChange, int iAlias);
    // Rewrites "object.dat" from memory under the write lock, after the update's backup;
    // the objects whose change the update does not take keep their old records.
    int SaveObjectTable();
    // Whether the update takes only the chosen objects' changes.
    void SetLimitUpdate(int f) { m_fLimitUpdate = f; }
    int SetStatusMsg(int iType, int iKind, LONG lCount, int fForce, RyExtract* pExtract);
    LONG RetrieveAdded() const { return m_lRtvAdd; }
    LONG RetrieveChanged() const { return m_lRtvChg; }
    LONG RetrieveDeleted() const { return m_lRtvDel; }
    LONG Duplicates() const { return m_lDuplicates; }
    // 1 when the version number (721, or one to be acknowledged) lets the model open.
    int fCheckVerNo();
    int fLoadModelID();

    // ---- Updating (jngmupdate.cpp). ----
    // The full update from the open local model: authority, no conflict, then every chosen
    // object's changes; nonzero on success.
    int fUpdateOK();
    // The update of the given objects (the chosen ones for null) without the conflict check;
    // with limit set only the given ones. A failing step restores the backup.
    int fChkUpdate(JnContainer<JnObj>* pObjects, bool fLimit);
    // The places in an update where its step hook may fail it (answer 0) or end the process.
    enum UpdateStep : int {
        UPDATE_BACKED_UP,
        UPDATE_OBJECT_TABLE,
        UPDATE_CHANGE_RECORDED,
        UPDATE_BEFORE_COMMIT,
        UPDATE_COMMITTED,
    };
    // Asked at each step of this model's updates; none lets every step go on.
    std::function<int(UpdateStep)>& UpdateStepHook() { return m_fnUpdateStep; }
    // The file system that the model's files and lock files are written and removed through.
    void SetFileSystem(RyFileSystem& fs) { m_pFs = &fs; }
    RyFileSystem& Fs() const { return *m_pFs; }
    // Nonzero when no object chosen for the update is in conflict; fills the conflicts.
    int fCheckConflicts();
    JnModConflict* pConflictObj(JnObj* pObj);
    void CheckTripleAuth(JnObj& obj, int& fLevelRefused, int& fVerbRefused);
    // The steps that write the chosen objects' triples and large properties under the
    // current change; 1 on success.
    int fUpdateProps();
    int fUpdateLPs();
    // The update counters: objects, triples, minor and major large properties, each added,
    // changed and deleted.
    enum UpdateCount : int {
        UP_OBJ_ADD,
        UP_OBJ_CHG,
        UP_OBJ_DEL,
        UP_TRP_ADD,
        UP_TRP_CHG,
        UP_TRP_DEL,
        UP_MINOR_ADD,
        UP_MINOR_CHG,
        UP_MINOR_DEL,
        UP_MAJOR_ADD,
        UP_MAJOR_CHG,
        UP_MAJOR_DEL,
        UP_COUNTS
    };
    LONG GetUpdateCount(UpdateCount e) const { return m_alUpdate[e]; }
    void ZeroUpdateCounts();
    // The readable log of the updates with their comments, rewritten from the change log.
    void CreateGroupModelUpdateReadableLogFile();
    char* GroupModelUpdateCommentFile(char* psz) const { return FilePath(psz, "GroupModelUpdateComment.dat"); }
    char* GroupModelUpdateReadableLogFile(char* psz) const { return FilePath(psz, "GroupModelUpdateReadableLog.txt"); }
    void SetLogAllUpdates();
    void SetAddCommentsOnUpdate();

private:
    char* FilePath(char* psz, const char* pszName) const;
    void Init();
    int fOpen();
    int fLoadFlagFile();
    int fLoadVerNo(const char* pszLine);
    int fCheckHostVerNo();
    int fAckVerNo();
    int fSetMdlVerNo();
    int fWriteFlag(int iVersion);
    int fOpenHost(const char* pszUser, const char* pszPassword);
    int fOpenLegal(const char* pszUser, const char* pszPassword);
    int fLoadAs(int iAlias);
    int fSetLocalMdl();
    int fSetHiChg();
    int fCheckExists(const char* pszPath);
    void ClearUsers();
    // Creation from the tables of a template folder.
    static int fCreateFrom(const char* pszTemplateDir, const char* pszPath, int id);
    static int fMakeFlag(const char* pszDir, int id);
    static int fMakeFiles(const char* pszDir);
    static int fCopyTabs(const char* pszFromDir, const char* pszDir);

    // Lock steps.
    int fMakeLockFile(IoMode eMode);
    // Removes this instance's lock file of the mode, tried again on failure; one that stays
    // is logged and marked released.
    void ReleaseLockFile(IoMode eMode);
    // One try of a request: 1 granted; 0 refused, with the refusal a wait may outlast in
    // iBusy (E-GRP-1625, 1626), else already reported.
    int fTryReadLock(int& iBusy);
    int fTryWriteLock(int& iBusy);
    // Tries until granted, refused for good or the wait's limit passes; reports the refusal.
    int fLockWaiting(IoMode eMode);
    // Removes the lock files of the kind whose owners on this host have ended, each with a
    // warning naming the owner.
    void TakeOverEnded(const char* pszPattern);
    // Update steps.
    int DoUpdateModel();
    int fUpdateStep(UpdateStep eStep);
    int fCompress(JnFileDesc& file);
    int bCheckUserUpdateAuth();
    void FindMods();
    int bSetConflict(JnObj* pObj);
    int bCheckObjPerm(JnObj* pObj);
    int fIsContinOK(JnTriple* pTriple);
    int fUpdateObjProps(JnObj* pObj, JnPropertyFile& file, LONG lCount);
    void MergeProps(JnObj& local, JnObj& group);
    void MergeProp(JnTriple& local, JnObj& group);
    void UpObjCount(JnObj* pObj);
    int fKillOldLPs(JnFileDesc& file);
    int fReWriteLP(LoadProp& header);
    int fKillLP(LoadProp& header);
    int fUpdateObjLPs(JnObj* pObj, JnFileDesc& file);
    // Whether every value literal the update writes is one its field's type reads; each
    // other is reported (58200).
    int fLiteralsFit();
    void ReportUpdated(LONG lAdd, int iWord, LONG lChg, LONG lDel, int iNone);

    // Library steps.
    JnGrpMdl* pOpenModel(DWORD dwCreateId) const;
    int fOpenLib(JnLibRef& ref);
    int fOpened(JnLibRef& ref);
    int fFindLibDir(JnLibRef& ref);
    int fFindLibDlg();
    int fChkLibID(JnLibRef& ref);
    int SetLibAlias(JnLibRef& ref);
    void pSetMatchLibRef(JnLibRef& ref, JnLibRef& cand);
    int fSameLibDlg(JnLibRef& ref, JnLibRef& cand);
    JnLibRef* pAddLibRef(JnLibRef& ref);
    int fInitLibRefs(JnOSDirectory& dir, int id);
    int fShipLibOK(JnLibRef& ref);
    // Backup steps.
    int DoBackup();
    int DoRestore();
    int fUpFailMark(const char* pszDir);
    int fDoCompress(JnFileDesc& fileOld, JnFileDesc& fileNew);
    int fCopyObjTrpls(JnObjRecord& record, JnFileDesc& fileOld, JnFileDesc& fileNew);
    // Copies the record's triples with their continuations; the number copied, -1 when a
    // write fails; a short read sets fShort.
    int CopyTrpls(JnObjRecord& record, JnFileDesc& fileOld, JnFileDesc& fileNew, int& fShort);
    int fDoUpgrade(JnFileDesc& oldObj, JnFileDesc& oldTrp, JnFileDesc& newObj, JnFileDesc& newTrp);
    int fUpgradeObjProps(JnObjRecord& record, JnFileDesc& oldTrp, JnFileDesc& newTrp);
    int fUpgradeProps(JnObjRecord& record, JnFileDesc& oldTrp, JnFileDesc& newTrp);
    // Object table steps.
    static int64_t FileStamp(const char* pszPath);
    int fDoLoadObjectTable();
    int fIsFileCurrent(const char* pszPath);
    int fLoadObjects(JnFileDesc& file);
    int LoadRec(JnObjRecord& record, LONG lPos);
    JnObj* LoadNewObj(JnObjType* pType, JnObjRecord& record);
    void LoadUnModObj(JnObj* pObj, JnObjRecord& record);
    void LoadModObj(JnObj* pObj, JnObjRecord& record);
    void LoadLibObj(JnObj* pObj, JnObjRecord& record);
    void LoadAnyObj(JnObj* pObj, JnObjRecord& record, LONG lPos);
    int fHasNameChanged(JnObj* pObj, JnObjRecord& record);
    int fArePermsChanged(JnObj* pObj, JnObjRecord& record);
    void StashOldName(JnObj* pObj, JnObjRecord& record);
    void RippleRtvNames();
    int fDoLoadCleanUp();
    int fIsChangeTaken(JnObj* pObj);
    int fLoadLibObjTable();
    int fSetLibChgs();
    int fSetLibChg(JnLibRef& ref, JnAliasTbl* pTable);
    int fRefreshShadows();
    // Appends the scoped references and their scope chains that the file does not hold yet.
    int fAddShadows(JnFileDesc& file, const std::unordered_set<const JnObj*>& held);
    int fObjSave(JnObj* pObj, JnFileDesc& file, JnFileDesc& backup);
    int bSaveGMObj(JnObj* pObj, JnFileDesc& file, JnFileDesc& backup);
    int fSaveObj(JnObj* pObj, JnFileDesc& file);

    int m_fHost = 0;
    int m_iId = -1;
    int m_iAlias = -1;
    DWORD m_dwCreateId = 0;
    // The objects the load renamed, with their names before.
    struct Renamed {
        JnObj* pObj;
        RyString strOldName;
    };
    std::vector<Renamed> m_renamed;
    JnContainer<JnObj> m_modObjects;
    JnContainer<JnModConflict> m_conflicts;
    JnContainer<JnObj> m_scopeRefs;
    int m_fRefreshShadows = 0;
    int m_fLimitUpdate = 0;
    int m_fBackupTaken = 0;
    // Set while the marker in the backup folder is this instance's own.
    int m_fOwnMark = 0;
    int m_fConnected = 0;
    int m_fObjTableLoaded = 0;
    int m_fLibRefsChgd = 0;
    std::vector<std::unique_ptr<JnLibRef>> m_libRefs;
    LONG m_lDuplicates = 0;
    int64_t m_llObjTableTime = 0;
    LONG m_lRtvAdd = 0;
    LONG m_lRtvChg = 0;
    LONG m_lRtvDel = 0;
    LONG m_lRtvOther = 0;
    int m_iVerNo = 0;
    int m_fUserRtvExt = 0;
    LONG m_lLockOK = 0;
    LONG m_lLockFail = 0;
    int m_iWriteDepth = 0;
    int m_iReadDepth = 0;
    DWORD m_dwWriteStamp = 0;
    DWORD m_dwReadStamp = 0;
    DWORD m_dwLockWait = 0;
    std::unique_ptr<JnChange> m_pChange;
    LONG m_surHighData = 0;
    LONG m_lHighChangeData = 0;
    LONG m_lLastChange = 0;
    bool m_fLogAllUpdates = false;
    int m_iComments = 0;
    LONG m_alUpdate[UP_COUNTS] = {};
    // The chosen objects, for the test per large-property record.
    std::unordered_set<JnObj*> m_modSet;
    std::function<int(UpdateStep)> m_fnUpdateStep;
    RyFileSystem* m_pFs = &RyDefaultFileSystem();
};

// The guard of a group model lock: requests it when made, releases it when destroyed,
// whether or not it was granted.
class JnGrpMdlLock {
public:
    JnGrpMdlLock(JnGrpMdl* pMdl, IoMode eMode);
    JnGrpMdlLock(const JnGrpMdlLock&) = delete;
    JnGrpMdlLock& operator=(const JnGrpMdlLock&) = delete;
    ~JnGrpMdlLock();
    int fGranted() const { return m_fGranted; }

private:
    JnGrpMdl* m_pMdl;
    int m_fGranted;
    IoMode m_eMode;
};
