// The open local model: one model file of a developer, extracted from a group model. It
// keeps the store information (user, configuration of every model id, own group model),
// creates and checks objects and triples, and reads objects and their triples.
#pragma once

#include "repository/lclmdl/jnaliastbl.h"
#include "repository/lclmdl/jnstoreinfo.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnlpstore.h"

#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <memory>
#include <vector>

class JnFileDesc;
class JnLevel;
class JnLanguage;
class JnMDLFile;
class JnObj;
class JnObjRecord;
class JnObjType;
class JnTriple;
class JnVarient;
class JnVerb;
class JnVerbAlias;
class JnVersion;
class RyExtract;
template <class T> class JnContainer;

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

    // The own group model's path: stored in the information when it fits, else kept here.
    const char* JNModelPath() const;
    char* getGroupModelPath() { return m_szGrpMdlPath; }
    void setGroupModelPath(const char* pszPath);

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
    int CheckConfig();
    int ValidTriple(JnTriple* pTriple, int fLog);
    JnObj* NewObject(const char* pszName, JnObjType* pType, JnObj* pScope);
    JnTriple* NewTriple(JnObj* pSource, JnVerbAlias* pAlias, JnObj* pTarget, JnTriple* pAfter, int iPosition,
                        int fCheck);

    // Simple queries over the model's own triples.
    LONG QueryTriple(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget, JnTriple* pExclude, JnContainer<JnTriple>* pOut);
    JnTriple* fHasTriple(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget);
    JnTriple* FindTriple(LONG sur);

    // Reading objects and triples from the model file.
    int LoadObjects(JnMDLFile* pFile);
    int LoadObject(JnFileDesc& file, LONG& lTripleCount);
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

    // ---- Connecting, loading and saving the model file (jnlmconnect.cpp, jnlmload.cpp,
    // jnlmsave.cpp). ----

    // Joins every object to its scope and every loaded triple to its target, then settles
    // triples that a broken file holds twice.
    void Connect();
    // Keeps the current alias table when it maps something; otherwise drops it. 0 then,
    // and an internal failure without a current table.
    int fEvalCurAliasTbl();

private:
    // The load checks: they only report, except that the older copy of a duplicated
    // triple is unstored.
    void FindDupTriples();
    void CheckSurrogates(int fFull);
    void CheckNames();
    void CheckScopedNames(JnObj* pScope);
    void CheckScopedNames(JnObj* pScope, JnObj* pOther);
    void CheckTriples(JnObj* pObj);
    // The name by which the checks compare targets; valid until the next call.
    char* pszGetFullName(JnObj* pObj);

    RyString m_strFullName;

    // ---- End of connecting, loading and saving. ----

private:
    static int Slot(int id) { return static_cast<unsigned>(id) > 255u ? 0 : id; }

    StoreInfo m_info;
    JnObj* m_pCurrentObj = nullptr;
    RyExtract* m_pExtractor = nullptr;
    char m_szGrpMdlPath[RY_MAX_PATH] = {};
    char m_szName[RY_MAX_PATH] = {};
    JnTmpLPList m_tmpLPs;
    JnAliasTbl* m_pCurAliasTbl = nullptr;
    std::vector<std::unique_ptr<JnAliasTbl>> m_aliasTables;
};
