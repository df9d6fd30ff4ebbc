// An extraction: brings a group model's version of objects, their triples and their large
// properties into the open local model, for the whole model, the objects of sub-models, or
// the objects an update check found in conflict. Made for one command, then deleted; the
// local model knows it while it exists.
#pragma once

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <memory>
#include <unordered_set>
#include <vector>

class JnFileDesc;
class JnGrpMdl;
class JnLargeProperty;
class JnObj;
class JnObjRecord;
class JnPropertyFile;
class JnTriple;
class JnVerbGroup;
class RySubModel;
struct LoadProp;

class RyExtract {
public:
    explicit RyExtract(JnContainer<JnGrpMdl>& models);
    explicit RyExtract(JnContainer<RySubModel>& subModels);
    explicit RyExtract(RySubModel* pSubModel);
    RyExtract(const RyExtract&) = delete;
    RyExtract& operator=(const RyExtract&) = delete;
    virtual ~RyExtract();

    void AddGrpModel(JnGrpMdl* pMdl) { m_models.AddToTail(pMdl); }
    void RemoveGrpModel(JnGrpMdl* pMdl) { m_models.Remove(pMdl); }
    void AddSubModel(RySubModel* pSubModel);
    void RemoveSubModel(RySubModel* pSubModel);
    JnContainer<JnGrpMdl>& GrpModels() { return m_models; }
    JnContainer<RySubModel>& SubModels() { return m_subModels; }

    // The group model extracted from: the current sub-model's, else the one being run.
    JnGrpMdl* pGetGrpMdl() const;
    int iGetGrpMdlId() const;
    int iGetGrpMdlAliasID() const;
    // The last part of the group model's directory path.
    RyString pszGrpMdlName() const;

    // Counters of the status text.
    LONG GetCntTrpAdd() const { return m_lTrpAdd; }
    LONG GetCntTrpChg() const { return m_lTrpChg; }
    LONG GetCntTrpDel() const { return m_lTrpDel; }
    LONG GetCntLPAdd() const { return m_lMajorAdd + m_lMinorAdd; }
    LONG GetCntLPChg() const { return m_lMajorChg + m_lMinorChg; }
    LONG GetCntLPDel() const { return m_lMajorDel + m_lMinorDel; }
    void ReSetTrpVisit() { m_lTrpScanned = 0; }

    // The whole model (every listed one when none is given); 1 on success.
    int ExtractAll(JnGrpMdl* pMdl);
    int ExtractGrpModels();
    // The current sub-model's objects, or the group model's conflicts without one.
    int ExtractSubModel();
    int ExtractSubModels();
    int fExtractConflicts(JnGrpMdl& mdl, int fOverwrite);
    // One object with its triples of the verb group (all for none); with require set its
    // large properties are extracted with the run's.
    int bExtractObject(JnObj& obj, JnVerbGroup* pGroup, int fRequire);
    int bXtrakObjTrpls(JnObj& obj, JnVerbGroup* pGroup);
    int fDoExtractConflicts();
    void DoExtractCleanUp();
    // Writes the gaps between the group model's numbers in the local model into
    // "renum.num" for renumbering; false when the file cannot be written.
    bool CheckSurrogates(JnGrpMdl* pMdl);

private:
    void Init();
    int ExtractAllWork(JnGrpMdl& mdl);
    void ReportTriples();
    void ReportNegativeSurrogates();
    int bXtrakTrpl(JnObj& source, JnTriple& group);
    int ExtractLPs();
    int fCopyLP(LoadProp& header);
    int bXtrakLP(LoadProp& header, JnFileDesc& file);
    void UnDoNewTriples(JnObj& obj);
    void ZeroCounters();

    RySubModel* m_pSubModel = nullptr;
    JnGrpMdl* m_pMdl = nullptr;
    int m_fOverwrite = 0;
    JnContainer<RySubModel> m_subModels;
    JnContainer<JnGrpMdl> m_models;
    JnContainer<JnObj> m_extracted;
    // The same objects, for the test per large property.
    std::unordered_set<JnObj*> m_extractedSet;
    int m_iChangeCount = 0;
    std::unique_ptr<JnPropertyFile> m_pPropFile;
    JnObj* m_pLPOwner = nullptr;
    JnLargeProperty* m_pLP = nullptr;
    LONG m_lTrpAdd = 0;
    LONG m_lTrpChg = 0;
    LONG m_lTrpDel = 0;
    LONG m_lMajorAdd = 0;
    LONG m_lMajorChg = 0;
    LONG m_lMajorDel = 0;
    LONG m_lMinorAdd = 0;
    LONG m_lMinorChg = 0;
    LONG m_lMinorDel = 0;
    LONG m_lTrpScanned = 0;
    // The verb ids of the group whose triples are merged now.
    JnVerbGroup* m_pVerbIdsGroup = nullptr;
    std::vector<bool> m_verbIds;
};
