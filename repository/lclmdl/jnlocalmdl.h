// The open local model: one model file of a developer, extracted from a group model. It
// keeps the store information (user, configuration of every model id, own group model),
// creates, checks, deletes and restores objects and triples, logs modified objects for
// impact analysis, holds its file locked, and reads objects and their triples.
#pragma once

#include "repository/lclmdl/jnaliastbl.h"
#include "repository/lclmdl/jnlocalmodellock.h"
#include "repository/lclmdl/jnstoreinfo.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnlpstore.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryfilesystem.h"
#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class JnDeleteBucket;
class JnFileDesc;
class JnGrpMdl;
class JnLevel;
class JnLanguage;
class JnMDLFile;
class JnMDLTransaction;
class JnObj;
class JnObjRecord;
class JnObjType;
class JnTriple;
class JnVarient;
class JnVerb;
class JnVerbAlias;
class JnVersion;
class RyExtract;
class Window;

// The store the local model is built on.
using JnLocalMdlBase = JnLargePropertyStore;

class JnLocalMdl : public JnLocalMdlBase {
public:
    // The stored form of a group-model path that does not fit the store information.
    static constexpr const char* kGrpMdlPathMarker = "[[[[group model path set error]]]]";
    static constexpr int kModelNameLen = 8;

    // Makes itself the application's local model, every model id unused, no user, and
    // empties the metamodel's objects.
    JnLocalMdl();
    JnLocalMdl(const JnLocalMdl&) = delete;
    JnLocalMdl& operator=(const JnLocalMdl&) = delete;
    ~JnLocalMdl() override;

    StoreInfo* Info() { return &m_info; }
    // The object read last while loading: the source of the triple records that follow it.
    void SetCurrentObj(JnObj* pObj) { m_pCurrentObj = pObj; }
    JnObj* pkGetCurrentObj() const { return m_pCurrentObj; }
    // The extraction from the group model in progress, if any.
    RyExtract* GetExtractor() const { return m_pExtractor; }
    void SetExtractor(RyExtract* pExtractor) { m_pExtractor = pExtractor; }
    int fSaveCancelled() const { return m_fSaveCancelled; }
    void SetSaveCancelled(int f) { m_fSaveCancelled = f; }

    // The file lock, held while the model is open. The static forms take a model that may
    // be missing: without one a lock succeeds, releasing does nothing and the texts are "".
    int LockFile(const char* pszPath) { return m_lock.LockFile(pszPath); }
    void UnLockFile() { m_lock.UnLockFile(); }
    const char* pszLockError() const { return m_lock.pszLockError(); }
    const char* pszLockedFile() const { return m_lock.pszLockedFile(); }
    static int LockFile(JnLocalMdl* pMdl, const char* pszPath) { return pMdl ? pMdl->LockFile(pszPath) : 1; }
    static void UnLockFile(JnLocalMdl* pMdl)
    {
        if (pMdl) pMdl->UnLockFile();
    }
    static const char* pszLockError(const JnLocalMdl* pMdl) { return pMdl ? pMdl->pszLockError() : ""; }
    static const char* pszLockedFile(const JnLocalMdl* pMdl) { return pMdl ? pMdl->pszLockedFile() : ""; }

    // The own group model's path: stored in the information when it fits, else kept here.
    // The information holds it relative to the model file's folder when the group model
    // lies in that folder, below it or below a folder beside it ("../ORDERS"; a copy of the
    // folders then keeps to its own group model), absolute otherwise; JNModelPath is always
    // the whole path.
    const char* JNModelPath() const;
    char* getGroupModelPath() { return m_szGrpMdlPath; }
    void setGroupModelPath(const char* pszPath);
    // The information's form of the group model's path (kGrpMdlPathMarker when it does not
    // fit), for the model file at pszModelFile.
    void StoreGroupModelPath(const char* pszModelFile);
    // The stored form of a group model path beside the model file pszModelFile, and back:
    // a relative form with a step up other than the one leading "../" names no group model ("").
    static std::string GroupPathToStore(const char* pszModelFile, const char* pszGroupPath);
    static std::string GroupPathFromStore(const char* pszModelFile, const char* pszStored);

    // The models of the local model, by model id (alias).
    void AddModel(int id, const char* pszName, int fLibrary);
    void ClearLibInfo(int id);
    void ClearModel(int id);
    void ClearModels();
    int IsModelLoaded(int id) const;
    char* GetModelName(int id);
    int iGetGrpMdlId() const { return m_info.iGrpMdlId; }
    DWORD GetHostCreateID() const { return m_info.dwHostCreateId; }

    // The current configuration of each model id.
    void SetConfig();
    void SetConfig(int id);
    void SetCurrentVersion(int id, LONG surVersion, LONG surLevel);
    void SetCurrentLanguage(int id, LONG surLanguage);
    void SetCurrentFlavor(int id, LONG surVariant);
    ConfigInfo& GetConfigInfo(int id) { return m_info.aConfig[Slot(id)]; }
    LONG& VersionId(int id) { return GetConfigInfo(id).surVersion; }
    LONG& surGetLevelSur(int id) { return GetConfigInfo(id).surLevel; }
    LONG& surGetLanguageSur(int id) { return GetConfigInfo(id).surLanguage; }
    LONG& surGetVarientSur(int id) { return GetConfigInfo(id).surVariant; }
    LONG CurrentVersionId() { return VersionId(iGetGrpMdlId()); }
    LONG CurrentLevelId() { return surGetLevelSur(iGetGrpMdlId()); }
    LONG CurrentLanguageId() { return surGetLanguageSur(iGetGrpMdlId()); }
    LONG CurrentFlavorId() { return surGetVarientSur(iGetGrpMdlId()); }
    int iGetCurrentVersion() { return CurrentVersionId() & 0x00FFFFFF; }
    int iGetCurrentLevel() { return CurrentLevelId() & 0x00FFFFFF; }
    int iGetCurrentLanguage() { return CurrentLanguageId() & 0x00FFFFFF; }
    int iGetCurrentFlavor() { return CurrentFlavorId() & 0x00FFFFFF; }
    int IsLevelVisible(LONG surLevel);
    int IsLanguageVisible(LONG surLanguage);
    int IsFlavorVisible(LONG surVariant);
    static int IsBaseLanguage(LONG sur) { return (sur & 0x00FFFFFF) == 0; }
    static int IsBaseFlavor(LONG sur) { return IsBaseLanguage(sur); }
    int fAtCurrentLevel(LONG surLevel);
    int fAtHigherLevel(LONG surLevel);
    JnVersion* GetDefaultVersion(int id);
    JnLanguage* GetDefaultLanguage(int id);
    JnVarient* GetDefaultFlavor(int id);
    JnLevel* GetDefaultLevel(JnVersion* pVersion);

    // The current user and what the user may use.
    void SetCurrentUser(LONG surUser);
    LONG& rsurGetUserSur() { return m_info.surCurrentUser; }
    char* UserName() { return m_info.szUserName; }
    int fIsAdmin(LONG surUser) const;
    void SetAuthority();
    int CanUseLevel(LONG surLevel, int fReport);
    int CanUseVerb(JnVerb* pVerb, int fReport);
    int CheckCanUseLevel(LONG surLevel) { return CanUseLevel(surLevel, 1); }
    int CheckCanUseVerb(JnVerb* pVerb) { return CanUseVerb(pVerb, 1); }

    // Creation and its checks.
    // Whether the configuration allows entering data; with fReport the reason it does not is
    // logged.
    int CheckConfig(int fReport = 1);
    int ValidTriple(JnTriple* pTriple, int fLog);
    JnObj* NewObject(const char* pszName, JnObjType* pType, JnObj* pScope);
    JnTriple* NewTriple(JnObj* pSource, JnVerbAlias* pAlias, JnObj* pTarget, JnTriple* pAfter, int iPosition,
                        int fCheck);
    // A new triple of the verb's first alias at the head of the verb's place.
    JnTriple* CreateTriple(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget, int fCheck);
    // The visible triple when there is one, else a new one.
    JnTriple* HasOrCreateTriple(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget);

    // The transaction that records the creations, if any: a transaction becomes current
    // only when none is, and null ends the current one.
    void Trans(JnMDLTransaction* pTrans);
    JnMDLTransaction* pkGetTrans() const { return m_pTrans; }
    void AddCreate(JnObj* pObj);

    // Simple queries over the model's own triples.
    LONG QueryTriple(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget, JnTriple* pExclude, JnContainer<JnTriple>* pOut);
    JnTriple* fHasTriple(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget);
    JnTriple* FindTriple(LONG sur);
    // The object and everything reachable from it along visible triples of the verb, each
    // once; not beyond an object whose stop-verb triple leads to an object of the stop name.
    void QueryParents(JnObj* pObj, JnVerb* pVerb, JnContainer<JnObj>* pOut, JnVerb* pStopVerb, const char* pszStopName);

    // Deletion. The application gathers what goes with the objects into the junk list;
    // deleting only unstores, into buckets that can restore them while nothing else changed.
    JnContainer<JnObj>& Junk() { return m_junk; }
    void AddToGlobalJunk(JnObj* pObj) { m_junk.AddToTail(pObj); }
    int ClearJunk();
    // From the triple editor: everything into the one bucket, whose root is the object.
    int bDeleteObjects(JnObj& obj, JnDeleteBucket& bucket, Window* pWindow);
    // From the browsers: one new bucket for each object deleted, appended to the list.
    int fDeleteObjects(JnContainer<JnObj>* pObjects, JnContainer<JnDeleteBucket>* pBuckets, Window* pWindow);
    int fCanUnDeleteObjects(JnContainer<JnDeleteBucket>* pBuckets);
    // Restores the buckets, then deletes them and empties the list.
    int fUnDeleteObjects(JnContainer<JnDeleteBucket>* pBuckets);

    // Impact analysis: modified objects are logged into a list object.
    void LogModified(JnObj* pObj);
    void SetLogList(JnObj* pList);
    JnObj* GetLogList() const { return m_pLogList; }
    const char* GetLogListName() const { return m_strLogListName; }
    bool GetAutoLog() const { return m_bAutoLog; }
    void SetAutoLog(bool b) { m_bAutoLog = b; }
    bool GetInitialStatusModified() const { return m_bInitialStatusModified; }
    void SetInitialStatusModified(bool b) { m_bInitialStatusModified = b; }
    bool GetUpdateFromGenAndBuild() const { return m_bUpdateFromGenAndBuild; }
    void SetUpdateFromGenAndBuild(bool b) { m_bUpdateFromGenAndBuild = b; }

    // The lists whose expiry date has passed; each is added to the container when given.
    int iGetExpiredLists(JnContainer<JnObj>* pOut);

    // Reading objects and triples from the model file.
    int LoadObjects(JnMDLFile* pFile);
    int LoadObject(JnFileDesc& file, LONG& lTripleCount);
    // The same for the record at lAt of the file, where a reader in order knows it lies
    // (-1: wherever the file stands). Both answer -1 for a record whose record type
    // disagrees with its type: the file is damaged.
    int LoadObjectAt(JnFileDesc& file, LONG& lTripleCount, LONG lAt);
    // The same for a record already read (lAt -1: where the file stands after it).
    int LoadRecordAt(const uint8_t* pRecord, LONG& lTripleCount, LONG lAt, JnFileDesc* pFile = nullptr);
    // Sizes the tables of the types and the name map for the object records of the zone
    // from lStart on; the file is left at lStart.
    // The number of object records counted.
    int ReserveForRecords(JnFileDesc& file, int64_t lStart, LONG nRecords);
    struct ObjectsOfType {
        JnObjType* pType;
        std::vector<JnObj*> objects;
    };
    // Makes the entries of the objects read in their types' tables and in the name map.
    void ListLoaded(std::vector<ObjectsOfType>& loaded, const std::vector<JnObj*>& inOrder);
    JnObj* LoadObj(JnObjType* pType, JnObjRecord& record);
    JnTriple* LoadTrp(JnVerb* pVerb, JnObjRecord& record);

    // The places the properties moved by a save had before it, so that a failed save can
    // put them back.
    JnTmpLPList& TmpLPs() { return m_tmpLPs; }
    // The alias tables of the libraries, by model id: the current one maps the surrogates
    // of the model being read. None for the own group model or a negative id.
    JnAliasTbl* pSetCurAliasTbl(int id);
    // The table of the model id made current, emptied, or a new one.
    JnAliasTbl* pInitAliasTbl(int id);
    JnAliasTbl* pCurAliasTbl() const { return m_pCurAliasTbl; }

    // ---- Connecting, opening, loading and saving the model file (jnlmconnect.cpp,
    // jnlmopen.cpp, jnlmload.cpp, jnlmsave.cpp). ----

    // Joins every object to its scope and every loaded triple to its target, then settles
    // triples that a broken file holds twice.
    void Connect();
    // Keeps the current alias table when it maps something; otherwise drops it. 0 then,
    // and an internal failure without a current table.
    int fEvalCurAliasTbl();

    // Whether the file can be opened as a local model, asked before the open model is given
    // up: no other opener holds it, and its header, zone directory and version are sound.
    // Reports why not.
    static int fCanOpen(const char* pszPath);
    // The threads an open builds the tables of a large model's objects with: 0, the
    // machine's cores; 1, the reading thread alone. The tables are the same either way.
    static void SetOpenThreads(int nThreads);
    // The main program's open: a new local model (the application's) that holds the file's
    // lock and has read the file. Null after the report, and then no model is open.
    static JnLocalMdl* pkOpen(const char* pszPath);

    // Reads the control-state zone into the metamodel.
    int LoadControlStates(JnMDLFile* pFile);
    // Empties the metamodel's objects and reads the model's file again.
    int fReload();
    // The last update into the group model becomes its last meeting with the model.
    void SetLastUpdt();
    // Whether the file records the same last update as the model.
    int bMatchLastUpdt(JnMDLFile& file);

    // Saves the whole model into the target (its own path without one) through a shadow
    // file beside it, keeping the open copy and backup; non-zero on success. A failure
    // leaves the model in memory as it was and the target holding the old model.
    using JnLocalMdlBase::fSave;
    int fSave(JnOSFile& target, int fSaveAs, int fFork);
    int fSave(int fSaveAs, int fFork);
    // Writes a plain copy for a remote generation job; the open model stays as it was.
    int SaveAfterRmtGen(JnOSFile& file);
    int fChkDiskSpace(JnOSFile& target);
    // The estimated size of the saved model, in kilobytes.
    DWORD GetMdlSize();
    // The surrogate bookkeeping of a save alone.
    void SetLowSur(int fFork);

    // The file system the model is saved through: the machine's, unless another is given.
    void SetFileSystem(RyFileSystem& fs) { m_pFs = &fs; }
    RyFileSystem& GetFileSystem() const { return *m_pFs; }

    // ---- The own group model (jnlmgrpmdl.cpp). ----

    // Records the open group model's highest change as the last meeting (and, for a new
    // model, as the last update); 0 when the log has none.
    int fSetGrpMdlChg();
    // Whether the group model (the open one without one) still has the change last met.
    int fChkGrpMdlChg(JnGrpMdl* pGrp);
    // Whether the loaded model belongs to the open group model; a new one takes it.
    int fChkGrpMdlID();
    // Registers the open group model among the model's models.
    void SetLocalLibs();
    // Makes the model a new one of the open group model.
    int bDoNewLocalMdl();

    // ---- Duplicate names and name rippling (jnlmdupname.cpp). ----

    // Starts a load of an object table: no rippled names; with rippling set only new or
    // modified objects take part.
    void ClearRippledNames(int fRippling);
    // Resolves the duplicates of every stored object whose name was modified.
    void CheckDupNames();
    // Merges the object into another stored one of its type, scope, model and name, or
    // renames it; non-zero when there was such a duplicate.
    int fCheckDupName(JnObj* pObj);
    // Carries the object's new name onto the objects that inherited its old one by name.
    void RippleName(JnObj* pObj, RyString& strOldName);
    // Resolves the clashes that rippling made.
    void AdjustRippledNames();
    const JnContainer<JnObj>& rkGetRippledNames() const { return m_rippledNames; }
    int fIsRippling() const { return m_fRippling; }

    // Brings into the model what a remote generation created in its copy of the model file,
    // renumbered below what was created here since, and the triples it deleted; the request
    // file is then renamed to the extension ".ORM". The merged objects and triples are
    // counted; non-zero when the merge went through (jnlmmerge.cpp).
    int MergeModel(const char* pszRemoteModelPath, const char* pszRequestPath, DWORD& dwObjects, DWORD& dwTriples);

private:
    // The whole load of an open model file; 0 leaves a partly loaded model.
    int LoadModel(JnMDLFile* pFile) override;
    // The configuration zones, then the alias tables; the first failure stops.
    int LoadConfig(JnMDLFile* pFile);
    int LoadUsers(JnMDLFile* pFile);
    int LoadVersions(JnMDLFile* pFile);
    int LoadLevels(JnMDLFile* pFile);
    int LoadLanguages(JnMDLFile* pFile);
    int LoadFlavors(JnMDLFile* pFile);
    int LoadVerbGroups(JnMDLFile* pFile);
    int LoadDiagramTypes(JnMDLFile* pFile);
    int LoadDiagramElems(JnMDLFile* pFile);
    int LoadTopicTypes(JnMDLFile* pFile);
    int LoadTopicStyles(JnMDLFile* pFile);
    int fLoadAliasTbls(JnMDLFile* pFile);
    int fLoadObjLocks(JnMDLFile* pFile);
    // The list of impact analysis named in the build file.
    void LoadLogList();
    // What the setting asks to be done with expired lists at opening.
    void DeleteExpiredLists();

    // Writes the whole model into the file and puts it on the disk; a file that could not
    // be written whole is removed.
    int fDoSave(JnOSFile& file, int fFork);
    // Puts the shadow in the target's place, keeping the copies; the lock moves along.
    int fReNameFiles(JnOSFile& target, JnOSFile& shadow, int fSaveAs);
    // Renames the locked shadow over the target and makes the new name last; a failure
    // leaves the target as it was, or, when it cannot be put back, holding the new model,
    // which the model then holds and reads when the target is its own file.
    int fReplaceTarget(JnOSFile& target, JnOSFile& shadow, int fOwnFile);
    // Removes what saves of the target that were stopped left beside it.
    void RemoveLeftovers(const JnOSFile& target);
    int fOpenCopy(JnOSFile& target);
    int fBackCopy(JnOSFile& target);
    int fCopyBldFile(JnOSFile& target);
    // Points the large properties that a save wrote back where they were before it.
    void ResetTmpLPs();
    // Points the large properties back where they were and reports the failure; 0.
    int fSaveFailed();
    int SaveUsers(JnMDLFile* pFile);
    int SaveVersions(JnMDLFile* pFile);
    int SaveLevels(JnMDLFile* pFile);
    int SaveLanguages(JnMDLFile* pFile);
    int SaveFlavors(JnMDLFile* pFile);
    int SaveVerbGroups(JnMDLFile* pFile);
    int SaveDiagramTypes(JnMDLFile* pFile);
    int SaveDiagramElems(JnMDLFile* pFile);
    int SaveTopicTypes(JnMDLFile* pFile);
    int SaveTopicStyles(JnMDLFile* pFile);
    int SaveControlStates(JnMDLFile* pFile);
    int fSaveAliasTbls(JnMDLFile* pFile);
    int SaveObjects(JnMDLFile* pFile);
    int SaveType(JnObjType* pType, JnMDLFile* pFile);
    int fSaveObjLocks(JnMDLFile* pFile);

    // Set once the open copy of the model as opened exists.
    int m_fOpenCopyMade = 0;
    // Set while a save's open copy stands for the target it copied: that save makes no backup.
    int m_fOpenCopyTookTarget = 0;
    // The load checks: they only report, except that the older copy of a duplicated
    // triple is unstored.
    void FindDupTriples();
    void CheckSurrogates(int fFull);
    void CheckNames();
    void CheckScopedNames(JnObj* pScope);
    void CheckScopedNames(JnObj* pScope, JnObj* pOther);
    // Checks objects in order against the earlier ones of the same name that pfnComparable
    // admits: a clash is reported and the two objects' scopees compared; each object's own
    // scopees and triples are checked after it.
    void CheckNameClashes(const std::vector<JnObj*>& objects, bool (*pfnComparable)(JnObj*, JnObj*));
    void ReportNameClash(JnObj* pObj, JnObj* pOther);
    void CheckTriples(JnObj* pObj);
    // The name by which the checks compare targets; valid until the next call.
    char* pszGetFullName(JnObj* pObj);

    RyString m_strFullName;

    // ---- End of connecting, opening, loading and saving. ----

    // The open group model's path, and in the information when it fits.
    void SetGroupModelFrom(JnGrpMdl* pGrp);
    // Deletes the configuration records of the model ids not in use.
    void ClearTables();

    void CheckRippledNames();
    void RippleNameHeir(JnObj* pObj, JnObj* pHeir);
    // The ancestor of the same name that a rename starts from: the object itself when none.
    JnObj* pObjForeBear(JnObj* pObj);
    // Another stored object of the type, name and scope in the object's model.
    static JnObj* pkFindNameTwin(JnObj* pObj, int fModifiedOnly);
    // Renames the forebear of a clashing object and ripples the rename.
    void RenameAndRipple(JnObj* pObj);

    JnContainer<JnObj> m_rippledNames;
    int m_fRippling = 0;

private:
    static int Slot(int id) { return static_cast<unsigned>(id) > 255u ? 0 : id; }
    // The model ids in use, one bit each, as the in-use flags of the store information say:
    // noted whenever a flag is set or cleared here and all again once the information is
    // read, so that the checks of every creation need not go through all 256.
    void NoteInUse(int id);
    void NoteModelsInUse();
    // Whether a stored object of the verb's source type has another visible triple of the
    // verb to the target: the one-source check of a new triple.
    int fHasOtherSource(JnVerb* pVerb, JnObj* pTarget, JnTriple* pExclude);
    // The deletion common to both entries: the junk list into buckets.
    int DeleteJunk(JnContainer<JnObj>* pObjects, JnDeleteBucket* pOne, JnContainer<JnDeleteBucket>* pBuckets,
                   Window* pWindow, const char* pszLabel);
    void DoQueryParents(JnObj* pObj, JnVerb* pVerb, JnContainer<JnObj>* pOut, JnVerb* pStopVerb,
                        const char* pszStopName);

    StoreInfo m_info;
    uint64_t m_auInUse[StoreInfo::kModels / 64] = {};
    JnObj* m_pCurrentObj = nullptr;
    // While the open reads the object zone: the objects read, by type in the order of the
    // file, whose entries in their tables are still to be made.
    std::vector<ObjectsOfType>* m_pUnlisted = nullptr;
    // The change count right after the last deletion.
    int m_iDeleteMark = 0;
    JnMDLTransaction* m_pTrans = nullptr;
    int m_iParentDepth = 0;
    JnContainer<JnObj> m_junk;
    JnLocalModelLock m_lock;
    RyFileSystem* m_pFs = &RyDefaultFileSystem();
    int m_fSaveCancelled = 0;
    RyExtract* m_pExtractor = nullptr;
    RyString m_strLogListName;
    JnObj* m_pLogList = nullptr;
    bool m_bAutoLog = false;
    bool m_bInitialStatusModified = false;
    bool m_bUpdateFromGenAndBuild = false;
    char m_szGrpMdlPath[RY_MAX_PATH] = {};
    char m_szName[RY_MAX_PATH] = {};
    JnTmpLPList m_tmpLPs;
    JnAliasTbl* m_pCurAliasTbl = nullptr;
    std::vector<std::unique_ptr<JnAliasTbl>> m_aliasTables;
};
