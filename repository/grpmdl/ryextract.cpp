// Extracting from a group model: the objects' triples merged into the local model's, their
// large properties copied, the counts reported, and the gaps between the model's numbers
// written for renumbering.
#include "repository/grpmdl/ryextract.h"
#include "repository/grpmdl/jngmprivate.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/grpmdl/jnpropfile.h"
#include "repository/grpmdl/rysubmodel.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjrecord.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/jnsurrogate.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rytimelog.h"
#include "resources/ids/groupmodel-extract.h"
#include "resources/ids/winbase.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
const char kSource[] = "Src\\GrpMdl\\Exsub";
// The threshold of the gaps written for renumbering when "EnableRenum.dat" gives none.
constexpr int64_t kDefaultRenumGap = 500;
// Gaps of this size or less are never offered.
constexpr int64_t kSmallestRenumGap = 10;
// The verbs whose variant names the model of the triple, and the one whose language does not count.
constexpr int kVerbFldEditedLbl = 14;
constexpr int kImplementVerbs[] = {326, 327, 328, 329, 386, 509};
// Up to this version a property's deleted flag does not mean it was deleted.
constexpr int kLastUnmarkedDeleteVersion = 500;

void ClearChildStatus() { pkRepoCallbacks()->SetMDIChildStatusText(const_cast<char*>("")); }

// The connected source object, when there is one, takes precedence over the number held in the
// triple.
LONG SourceSur(JnTriple& triple)
{
    JnObj* pSource = triple.pobjGetSource();
    return pSource ? pSource->surGetSurrogate() : triple.surGetSourceSur();
}

// The last line of the file, trimmed; false when it cannot be opened.
bool fReadLastLine(const char* pszPath, std::string& strLast)
{
    // Only the last line read counts. An empty file or a blank last line gives an empty text with
    // true, which CheckSurrogates tells apart from a file that cannot be opened.
    JnFileDesc file;
    if (!file.fOpen(pszPath, "r")) return false;
    strLast.clear();
    for (std::string str; file.fGetLine(str);) strLast = str;
    size_t iStart = strLast.find_first_not_of(" \t\r\n");
    size_t iEnd = strLast.find_last_not_of(" \t\r\n");
    strLast = iStart == std::string::npos ? "" : strLast.substr(iStart, iEnd - iStart + 1);
    return true;
}
} // namespace

RyExtract::RyExtract(JnContainer<JnGrpMdl>& models)
{
    Init();
    m_models.CopyContainer(models);
}

RyExtract::RyExtract(JnContainer<RySubModel>& subModels)
{
    Init();
    for (RySubModel* p : subModels) AddSubModel(p);
}

// A single sub-model is held in m_pSubModel alone and not in m_subModels; the destructor relies on
// this to know which of the two to detach.
RyExtract::RyExtract(RySubModel* pSubModel)
{
    Init();
    m_pSubModel = pSubModel;
    if (pSubModel) pSubModel->SetExtract(this);
}

void RyExtract::Init()
{
    JnLocalMdl* pMdl = Mdl();
    // The change count at the start is kept so that the destructor can tell whether the local
    // model changed meanwhile.
    m_iChangeCount = pMdl ? pMdl->ChangeCount() : 0;
    if (pMdl) pMdl->SetExtractor(this);
}

RyExtract::~RyExtract()
{
    JnLocalMdl* pMdl = Mdl();
    if (pMdl && pMdl->ChangeCount() != m_iChangeCount) pkRepoCallbacks()->UpdateCaches();
    // The registration is cleared only if it is still this object's, so an extractor registered
    // later stays in place.
    if (pMdl && pMdl->GetExtractor() == this) pMdl->SetExtractor(nullptr);
    if (m_subModels.iGetLength())
        for (RySubModel* p : m_subModels) p->SetExtract(nullptr);
    else if (m_pSubModel)
        m_pSubModel->SetExtract(nullptr);
}

void RyExtract::AddSubModel(RySubModel* pSubModel)
{
    if (!pSubModel) return;
    m_subModels.AddToTail(pSubModel);
    pSubModel->SetExtract(this);
}

void RyExtract::RemoveSubModel(RySubModel* pSubModel)
{
    if (!pSubModel) return;
    m_subModels.Remove(pSubModel);
    pSubModel->SetExtract(nullptr);
}

// The sub-model's group model wins over m_pMdl. That is why ExtractAll and fExtractConflicts set
// m_pSubModel to null while they work on m_pMdl.
JnGrpMdl* RyExtract::pGetGrpMdl() const { return m_pSubModel ? m_pSubModel->pGetGrpMdl() : m_pMdl; }

int RyExtract::iGetGrpMdlId() const
{
    JnGrpMdl* p = pGetGrpMdl();
    return p ? p->iGetId() : 0;
}

int RyExtract::iGetGrpMdlAliasID() const
{
    JnGrpMdl* p = pGetGrpMdl();
    return p ? p->GetAliasID() : 0;
}

RyString RyExtract::pszGrpMdlName() const
{
    JnGrpMdl* p = pGetGrpMdl();
    return p ? p->sMdlName() : RyString();
}

void RyExtract::ZeroCounters()
{
    m_lTrpAdd = m_lTrpChg = m_lTrpDel = 0;
    m_lMajorAdd = m_lMajorChg = m_lMajorDel = 0;
    m_lMinorAdd = m_lMinorChg = m_lMinorDel = 0;
    m_lTrpScanned = 0;
}

// The whole model.

int RyExtract::ExtractGrpModels()
{
    // The loop runs over a copy of the pointers, so a change to m_models during an extraction does
    // not disturb it.
    std::vector<JnGrpMdl*> models(m_models.begin(), m_models.end());
    for (JnGrpMdl* p : models)
        if (!ExtractAll(p)) return 0;
    return 1;
}

int RyExtract::ExtractAll(JnGrpMdl* pMdl)
{
    // A null model stands for all the models of the container.
    if (!pMdl) return ExtractGrpModels();
    JnGrpMdlLock lock(pMdl, IO_READ);
    // Without the read lock or the object table the extraction returns 0 before the property file
    // is opened.
    if (!lock.fGranted() || !pMdl->LoadObjectTable()) return 0;
    m_pPropFile = std::make_unique<JnPropertyFile>(IO_READ, pMdl);
    int fOk = 0;
    if (m_pPropFile->OpenOk()) {
        // The sub-model is set aside so that pGetGrpMdl, and with it the names, alias id and
        // status messages, answers for pMdl; it is put back afterwards whatever the result.
        RySubModel* pSubModel = m_pSubModel;
        m_pSubModel = nullptr;
        m_pMdl = pMdl;
        fOk = ExtractAllWork(*pMdl);
        m_pMdl = nullptr;
        m_pSubModel = pSubModel;
    }
    m_pPropFile.reset();
    return fOk;
}

int RyExtract::ExtractAllWork(JnGrpMdl& mdl)
{
    JnMetaData* pMeta = Meta();
    JnLocalMdl* pLocal = Mdl();
    RY_ASSERT(pMeta && pLocal, return 0);
    RyString strName = pszGrpMdlName();
    RyTimeLogger log(GmText(kTxtExtractAllLog), strName.c_str());
    GmProgress(strName.c_str(), kTxtExtractingTriples);
    ZeroCounters();
    m_extracted.FlushElems();
    m_extractedSet.clear();
    int fHideShadows = GetDefault(GmText(kTxtOptionsSection), GmText(kTxtHideUnrefShadowsKey), 0);
    int fOk = 1;
    for (JnObjType* pType = pMeta->Types(); pType; pType = pType->Next()) {
        // Triples are not walked by type; they are reached through the objects that own them.
        if (pType->fIsTriple()) continue;
        for (JnObj* pObj : pType->Objects().Elements()) {
            // The high byte of a surrogate tells the model it belongs to, so objects of other
            // models are passed over.
            if (GetHighByte(pObj->surGetSurrogate()) != mdl.GetAliasID()) continue;
            // Model values are marked as extracted without reading triples, and they do not enter
            // m_extracted.
            if (GmIsModelValue(*pObj)) {
                pObj->fSetObjExtracted(1);
            } else if (mdl.IsLibrary() && fHideShadows && pObj->fIsUnreferencedShadowObject()) {
                RyString str;
                str.Format(GmText(kTxtUnrefShadowNotExtracted), pObj->pszGetName(),
                           static_cast<int>(pObj->surGetSurrogate()));
                pkRepoCallbacks()->ErrorLog(kMsgPlainText, str.c_str());
                // The shadow object is not extracted but marked as not stored, and the log names
                // it.
                pObj->JnObjRecord::SetStored(0);
            } else if (pObj->fIsStored() && !bExtractObject(*pObj, nullptr, 1)) {
                fOk = 0;
            }
        }
    }
    char sz[RY_MAX_PATH];
    // Gaps are computed only when the enabling file exists and the disabling one does not. A
    // failure there also clears fOk and so holds back the large properties.
    if (!JnOSFile(mdl.DisableRenumOnExtract(sz)).Exists() && JnOSFile(mdl.EnableRenumFile(sz)).Exists()) {
        if (!CheckSurrogates(&mdl)) fOk = 0;
        pkRepoCallbacks()->ErrorLog(kMsgRenumberingEnabled, mdl.Path());
    }
    mdl.SetStatusMsg(1, 2, m_lTrpScanned, 1, this);
    ClearChildStatus();
    pLocal->Connect();
    ReportTriples();
    ReportNegativeSurrogates();
    if (fOk) fOk = ExtractLPs();
    return fOk;
}

void RyExtract::ReportTriples()
{
    RyString strName = pszGrpMdlName();
    if (m_lTrpAdd || m_lTrpChg || m_lTrpDel)
        pkRepoCallbacks()->ErrorLog(kMsgExtracted, static_cast<long>(m_lTrpAdd), GmText(kTxtTriplesWord),
                                    strName.c_str(), static_cast<long>(m_lTrpChg), static_cast<long>(m_lTrpDel));
    else
        pkRepoCallbacks()->ErrorLog(kMsgNoTriplesExtracted, strName.c_str());
}

void RyExtract::ReportNegativeSurrogates()
{
    JnOSFile file("GMerror.dat");
    if (!file.Exists()) return;
    std::string strFirst;
    {
        // The inner block closes the reader before the file is deleted below; Windows would not
        // normally delete a file that is still open.
        JnFileDesc in;
        if (in.fOpen(file.Path(), "r")) in.fGetLine(strFirst);
    }
    // An unreadable or empty first line counts as 0, and the message is still logged.
    long n = std::strtol(strFirst.c_str(), nullptr, 10);
    RyString strName = pszGrpMdlName();
    if (GetDefault(GmText(kTxtOptionsSection), GmText(kTxtShowNegSurrogatesKey), 0))
        pkRepoCallbacks()->RaiseError(kMsgNegativeSurrogates, 1, n, strName.c_str());
    pkRepoCallbacks()->ErrorLog(kMsgNegativeSurrogates, n, strName.c_str());
    // Deleted after reporting, so that a later extraction does not report this count again.
    file.Delete();
}

// One object and its triples.

int RyExtract::bExtractObject(JnObj& obj, JnVerbGroup* pGroup, int fRequire)
{
    // An object of another model counts as success with nothing done, so callers need not filter
    // by model first.
    if (GetHighByte(obj.surGetSurrogate()) != iGetGrpMdlAliasID()) return 1;
    // A group that covers all verbs is treated as no group, which skips the filter in
    // bXtrakObjTrpls.
    if (pGroup && pGroup->fIsAll()) pGroup = nullptr;
    if (!bXtrakObjTrpls(obj, pGroup)) return 0;
    // The object is recorded only after its triples were merged. The list keeps the order for the
    // clean-up; the set answers the membership test that fCopyLP makes for each property header.
    m_extracted.AddToTail(&obj);
    m_extractedSet.insert(&obj);
    obj.Connect();
    obj.fSetObjExtracted(1);
    if (fRequire) {
        // This flag lets fCopyLP take the object's non-narrative properties. Narratives go by
        // membership in m_extractedSet, so they are copied without it.
        obj.SetLPRequired(1);
        if (!obj.fIsModified()) obj.SetChangedSince(0);
    }
    return 1;
}

int RyExtract::bXtrakObjTrpls(JnObj& obj, JnVerbGroup* pGroup)
{
    RY_ASSERT(m_pPropFile, return 0);
    // The group model's triples are loaded into a temporary object, so the local object's own
    // triples stay untouched until bXtrakTrpl merges them one by one.
    GmStandIn standIn(obj);
    JnObj& temp = standIn.Obj();
    int fOk = m_pPropFile->bReadTriples(&temp);
    // The verb ids are worked out again only when the group pointer differs from the last one,
    // which saves repeating it for each object of a scan.
    if (pGroup != m_pVerbIdsGroup) {
        m_verbIds = GmVerbIds(pGroup);
        m_pVerbIdsGroup = pGroup;
    }
    for (JnTriple* p = temp.pkGetLoadedTriples(); fOk && p; p = p->pkNext()) {
        JnVerb* pVerb = p->pkGetVerb();
        // The filter applies to the object's direct triples only; continuations follow their
        // triple in bXtrakTrpl whatever their verb.
        if (pGroup && (!pVerb || !GmHasVerb(m_verbIds, pVerb))) continue;
        if (!bXtrakTrpl(obj, *p)) fOk = 0;
    }
    return fOk;
}

int RyExtract::bXtrakTrpl(JnObj& source, JnTriple& group)
{
    JnLocalMdl* pMdl = Mdl();
    RY_ASSERT(pMdl, return 0);
    // Local and group triples are matched by surrogate, the one identity they share.
    JnTriple* pLocal = pMdl->FindTriple(group.surGetSurrogate());
    if (JnGrpMdl* pGrp = pGetGrpMdl()) pGrp->SetStatusMsg(1, 2, m_lTrpScanned, 0, this);
    ++m_lTrpScanned;
    int fGroupStored = group.JnObjRecord::fIsStored();
    // The same surrogate under another source: a triple deleted in the group model is ignored. If
    // the local one is deleted, it leaves the triple table so that the group's triple can be
    // inserted under its own source. If both are stored, the local one is handled as an existing
    // triple.
    if (pLocal && SourceSur(*pLocal) != group.surGetSourceSur()) {
        if (!fGroupStored) return 1;
        if (!pLocal->JnObjRecord::fIsStored()) {
            pk_TYPE_Triple->RemoveObj(pLocal, pLocal->surGetSurrogate());
            pLocal = nullptr;
        }
    }
    JnVerb* pVerb = group.pkGetVerb();
    // Equal change numbers with different targets are only logged; whether the triple is taken is
    // decided by the tests that follow.
    if (pLocal && pLocal->rsurGetChangeNumber() == group.rsurGetChangeNumber() &&
        pLocal->surGetTargetSur() != group.surGetTargetSur() && pVerb) {
        JnObj* pGroupTarget = group.pobjGetTarget();
        // The group's copy may have no connected target yet, so the target is looked up by
        // surrogate in the verb's target type. Nothing is logged if that fails too.
        if (!pGroupTarget && pVerb->pkGetTargetType())
            pGroupTarget = pVerb->pkGetTargetType()->FindObject(group.surGetTargetSur());
        if (pGroupTarget)
            pkRepoCallbacks()->ErrorLog(kMsgTargetsDiffer, GmName(&source).c_str(), pVerb->pszGetSimpleName(),
                                        static_cast<int>(group.rsurGetChangeNumber()),
                                        GmName(pLocal->pobjGetTarget()).c_str(), GmName(pGroupTarget).c_str());
    }
    // Nothing is done if the local triple is at least as new and its sequence number agrees. With
    // local change 9 and group change 7 the triple is left alone, continuations included; a
    // different sequence number alone lets it through.
    if (pLocal && pLocal->rsurGetChangeNumber() >= group.rsurGetChangeNumber() &&
        pLocal->lGetSeqNo() == group.lGetSeqNo())
        return 1;
    // A triple that the group model has deleted and the local model does not know needs no action.
    if (!pLocal && !fGroupStored) return 1;

    // A copy of the record part only, so the adjustments below do not reach the group's triple.
    JnObjRecord record = group;
    if (JnVerbAlias* pAlias = group.pkGetVerbAlias()) record.SetVerbAliasId(pAlias->iGetId());
    if (record.iGetVerbId() == kVerbFldEditedLbl) record.SetLanguageSur(-1);
    if (std::find(std::begin(kImplementVerbs), std::end(kImplementVerbs), record.iGetVerbId()) !=
        std::end(kImplementVerbs)) {
        // A variant that is missing or belongs to another model is replaced by the triple's own
        // model with a zero remainder. For surrogate 0x05001234, a variant of -1 or 0x09000001
        // becomes 0x05000000, while 0x05000777 stays.
        auto iOwn = static_cast<unsigned char>(GetHighByte(record.surGetSurrogate()));
        LONG surVariant = record.surGetVarientSur();
        if (surVariant == -1 || GetHighByte(surVariant) != iOwn) record.SetVarientSur(SetHighByte(0, iOwn));
    }
    if (!pLocal) {
        pLocal = source.pInsertTriple(record);
        if (!pLocal) return 0;
        if (pLocal->JnObjRecord::fIsStored()) ++m_lTrpAdd;
    } else if (!pLocal->fIsModified() || m_fOverwrite) {
        if (!pLocal->bRefresh(record)) return 0;
        // The stored flag is read after the refresh, when it comes from the group's record: stored
        // means changed, not stored means deleted.
        if (pLocal->JnObjRecord::fIsStored())
            ++m_lTrpChg;
        else
            ++m_lTrpDel;
    }
    // The local triple now serves as source for the continuations, as the object did for it. It
    // cannot be null here, because the branch above inserted it or returned.
    for (JnTriple* p = group.pkGetLoadedTriples(); p; p = p->pkNext())
        if (!bXtrakTrpl(*pLocal, *p)) return 0;
    return 1;
}

// Large properties.

int RyExtract::ExtractLPs()
{
    // With no extracted object there is nothing to copy, and no report is made.
    if (!m_extracted.iGetLength()) return 1;
    JnGrpMdl* pGrp = pGetGrpMdl();
    JnLocalMdl* pMdl = Mdl();
    RY_ASSERT(pGrp && pMdl, return 0);
    RyString strName = pszGrpMdlName();
    RyString strSub = m_pSubModel ? m_pSubModel->GetFileName() : RyString();
    RyTimeLogger log(GmText(kTxtExtractLPsLog), strName.c_str(), strSub.c_str());
    GmProgress(strName.c_str(), kTxtExtractingLPs);
    for (JnObj* pObj : m_extracted) pObj->FlushUnusedDataInstance();
    char sz[RY_MAX_PATH];
    JnFileDesc file;
    if (!file.fOpen(pGrp->LongPropertyFile(sz), "rb")) return 0;
    m_lMajorAdd = m_lMajorChg = m_lMajorDel = 0;
    m_lMinorAdd = m_lMinorChg = m_lMinorDel = 0;
    LONG lLen = file.iGetLength();
    LONG lRecords = 0;
    // The file is a sequence of headers of LoadProp::kLen bytes, each followed by lLength bytes of
    // content. Both branches must end at the next header, by copying or by seeking, or the
    // following read would take content for a header.
    while (file.Where() < lLen) {
        uint8_t ab[LoadProp::kLen];
        if (!file.fRead(ab, LoadProp::kLen)) return 0;
        LoadProp header;
        header.FromBytes(ab);
        // A negative length would move the seek backwards, so it ends the extraction with failure.
        if (header.lLength < 0) return 0;
        if (fCopyLP(header)) {
            if (!bXtrakLP(header, file)) return 0;
        } else if (!file.fSeek(header.lLength, SEEK_CUR)) {
            return 0;
        }
        pGrp->SetStatusMsg(1, 3, ++lRecords, 0, this);
    }
    pGrp->SetStatusMsg(1, 3, lRecords, 1, this);
    DoExtractCleanUp();
    return 1;
}

// Besides the answer, this leaves the owner in m_pLPOwner and the local property, or null, in
// m_pLP. bXtrakLP works on both and so has to follow for the same header.
int RyExtract::fCopyLP(LoadProp& header)
{
    JnLocalMdl* pMdl = Mdl();
    if (!header.iLive || !pMdl) return 0;
    if (JnAliasTbl* pTable = pMdl->pCurAliasTbl())
        if (!fReMaskLoadProp(header, pTable)) return 0;
    JnObj* pOwner = pMdl->FindObjFromLoadProp(header);
    if (!pOwner) return 0;
    if (LPIsNarrative(header) ? !m_extractedSet.count(pOwner) : !pOwner->fIsLargePropRequired()) return 0;
    m_pLPOwner = pOwner;
    m_pLP = pMdl->pkFindLargeProperty(header, 0);
    // Without overwriting, an existing property is replaced only if it is unmodified and older:
    // local change 4 gives way to 6, but 6 does not give way to 6.
    return m_fOverwrite || !m_pLP || (!m_pLP->fIsModified() && m_pLP->rsurGetChangeNumber() < header.surChange);
}

int RyExtract::bXtrakLP(LoadProp& header, JnFileDesc& file)
{
    // Cleared before the counter is chosen and the content copied, so both see the corrected flag.
    // Version 500 is still included; 501 keeps its flag.
    if (header.iDeleted && header.iVersionNumber() <= kLastUnmarkedDeleteVersion) header.iDeleted = 0;
    bool fMinor = LPIsNarrative(header);
    // A property the local model lacks counts as added, even if its header says deleted.
    LONG& rCount = !m_pLP            ? (fMinor ? m_lMinorAdd : m_lMajorAdd)
                   : header.iDeleted ? (fMinor ? m_lMinorDel : m_lMajorDel)
                                     : (fMinor ? m_lMinorChg : m_lMajorChg);
    ++rCount;
    if (!m_pLP) {
        // The new property is attached to its owner before its content is copied, so a failing
        // copy leaves it attached.
        m_pLP = pkRepoCallbacks()->pkCreateStructuredLargeProperty(header, 0, m_pLPOwner);
        if (!m_pLP) return 0;
        m_pLPOwner->AddLongProperty(m_pLP);
    }
    return m_pLP->CopyFromJNModel(header, file);
}

void RyExtract::DoExtractCleanUp()
{
    ClearChildStatus();
    for (JnObj* pObj : m_extracted) {
        // The required flag must be read before the next line clears it.
        if (pObj->fIsLargePropRequired()) pObj->fSetLargePropExtracted(1);
        pObj->SetLPRequired(0);
        pObj->SetNarRequired(0);
        pObj->ClearVisitedWith();
    }
    RyString strName = pszGrpMdlName();
    RyRepositoryDllCallbacks* pCb = pkRepoCallbacks();
    if (!m_lMinorAdd && !m_lMinorChg && !m_lMinorDel && !m_lMajorAdd && !m_lMajorChg && !m_lMajorDel) {
        pCb->ErrorLog(kMsgNoLPsExtracted, strName.c_str());
    } else {
        if (m_lMinorAdd || m_lMinorChg || m_lMinorDel)
            pCb->ErrorLog(kMsgExtracted, static_cast<long>(m_lMinorAdd), GmText(kTxtMinorLPsWord), strName.c_str(),
                          static_cast<long>(m_lMinorChg), static_cast<long>(m_lMinorDel));
        else
            pCb->ErrorLog(kMsgNoMinorLPsExtracted, strName.c_str());
        if (m_lMajorAdd || m_lMajorChg || m_lMajorDel)
            pCb->ErrorLog(kMsgExtracted, static_cast<long>(m_lMajorAdd), GmText(kTxtMajorLPsWord), strName.c_str(),
                          static_cast<long>(m_lMajorChg), static_cast<long>(m_lMajorDel));
        else
            pCb->ErrorLog(kMsgNoMajorLPsExtracted, strName.c_str());
    }
    // Emptying both makes a further ExtractLPs return at once until objects are extracted again.
    m_extracted.FlushElems();
    m_extractedSet.clear();
}

// Sub-models and conflicts.

int RyExtract::ExtractSubModels()
{
    // As with the group models, the loop runs over a copy of the pointers.
    std::vector<RySubModel*> subModels(m_subModels.begin(), m_subModels.end());
    for (RySubModel* p : subModels) {
        // m_pSubModel names the one in work, which ExtractSubModel and pGetGrpMdl rely on. It is
        // null again after each turn, and the first failure ends the loop.
        m_pSubModel = p;
        int fOk = ExtractSubModel();
        m_pSubModel = nullptr;
        if (!fOk) return 0;
    }
    return 1;
}

int RyExtract::ExtractSubModel()
{
    // The model comes from the current sub-model, or from m_pMdl when fExtractConflicts has
    // called.
    JnGrpMdl* pGrp = pGetGrpMdl();
    RY_ASSERT_AT(pGrp, 34, return 0);
    JnLocalMdl* pLocal = Mdl();
    RY_ASSERT(pLocal, return 0);
    // Unlike the whole model's, a sub-model's or the conflicts' extraction stops without its
    // read lock: another process may be writing the files.
    JnGrpMdlLock lock(pGrp, IO_READ);
    if (!lock.fGranted()) return 0;
    RyString strName = pszGrpMdlName();
    RyString strSub = m_pSubModel ? m_pSubModel->GetFileName() : RyString(GmText(kTxtConflictsWord));
    RyTimeLogger log(GmText(kTxtExtractSubModelLog), strName.c_str(), strSub.c_str());
    if (!pGrp->LoadObjectTable()) return 0;
    GmProgress(strName.c_str(), kTxtExtractingTriples);
    m_pPropFile = std::make_unique<JnPropertyFile>(IO_READ, pGrp);
    if (!m_pPropFile->OpenOk()) {
        m_pPropFile.reset();
        return 0;
    }
    // Leftovers of an earlier run would otherwise have their large properties copied and reported
    // with this one.
    m_extracted.FlushElems();
    m_extractedSet.clear();
    ZeroCounters();
    // Without a sub-model the run is for the conflicts. The property file has to be open by now,
    // because bXtrakObjTrpls asserts it.
    int fOk = m_pSubModel ? m_pSubModel->Scan() : fDoExtractConflicts();
    if (!fOk) {
        m_pPropFile.reset();
        return 0;
    }
    ClearChildStatus();
    pLocal->Connect();
    ReportTriples();
    // The triples are done, so their file is closed before ExtractLPs opens the one with the large
    // properties.
    m_pPropFile.reset();
    return ExtractLPs();
}

int RyExtract::fDoExtractConflicts()
{
    JnGrpMdl* pGrp = pGetGrpMdl();
    RY_ASSERT(pGrp, return 0);
    JnFileDesc table;
    char sz[RY_MAX_PATH];
    // The object table is needed only for overwriting, where each object's record is read again
    // from it.
    if (m_fOverwrite && !table.fOpen(pGrp->ObjectTableFile(sz), "rb")) return 0;
    for (JnModConflict* pConflict : pGrp->Conflicts()) {
        JnObj* pObj = pConflict->pkGetObj();
        if (!pObj) continue;
        if (m_fOverwrite) {
            uint8_t ab[JnObjRecord::kRecordLen];
            // A negative address means there is no record to restore from, and the extraction
            // fails.
            if (pObj->GetGrpMdlAddr() < 0 || !table.fSeek(pObj->GetGrpMdlAddr()) ||
                !table.fRead(ab, JnObjRecord::kRecordLen))
                return 0;
            // Every byte but the record type, then the local model's additions undone.
            uint8_t abMine[JnObjRecord::kRecordLen];
            pObj->ToBytes(abMine);
            std::copy(ab + 2, ab + JnObjRecord::kRecordLen, abMine + 2);
            // The loaded mark is taken before FromBytes replaces the record and set again after
            // it, so it survives the overwrite.
            int fChainLoaded = pObj->fIsChainLoaded();
            pObj->FromBytes(abMine);
            if (fChainLoaded) pObj->SetLoaded();
            // The restored bytes carry the file's surrogates, so they are remasked before the
            // object is used further.
            if (JnLocalMdl* pMdl = Mdl(); pMdl && pMdl->pCurAliasTbl()) pObj->fReMaskSurs(pMdl->pCurAliasTbl());
            // This must come before bExtractObject, so that it walks the local triples as they
            // were and not those the merge brings in.
            UnDoNewTriples(*pObj);
        }
        if (!bExtractObject(*pObj, nullptr, 1)) return 0;
    }
    pGrp->SetStatusMsg(1, 2, m_lTrpScanned, 1, this);
    return 1;
}

int RyExtract::fExtractConflicts(JnGrpMdl& mdl, int fOverwrite)
{
    RySubModel* pSubModel = m_pSubModel;
    m_pMdl = &mdl;
    // A null sub-model is what makes ExtractSubModel take the conflicts. The caller's sub-model is
    // put back and overwriting is switched off on success and failure alike.
    m_pSubModel = nullptr;
    m_fOverwrite = fOverwrite;
    int fOk = ExtractSubModel();
    m_pMdl = nullptr;
    m_fOverwrite = 0;
    m_pSubModel = pSubModel;
    return fOk;
}

void RyExtract::UnDoNewTriples(JnObj& obj)
{
    for (JnTriple* p = obj.pkGetTriples(); p; p = p->pkNext()) {
        // The triple stays in the chain and is only marked as not stored. The walk goes into the
        // continuations of older triples too, since a new one may hang below them.
        if (p->fIsNewObject()) p->JnObjRecord::SetStored(0);
        UnDoNewTriples(*p);
    }
}

// Gaps for renumbering.

bool RyExtract::CheckSurrogates(JnGrpMdl* pMdl)
{
    JnMetaData* pMeta = Meta();
    RY_ASSERT(pMdl && pMeta, return false);
    char szRenum[RY_MAX_PATH], szEnable[RY_MAX_PATH];
    pMdl->ReNumFile(szRenum);
    pMdl->EnableRenumFile(szEnable);
    JnOSFile renum(szRenum);
    // The old file goes first, so that a run that finds no gaps does not leave earlier ones
    // behind.
    if (renum.Exists()) renum.Delete();
    // The numbers compare as numbers: under model ids such as 5 and 59 one model's
    // surrogates differ in their count of digits, and as texts their gaps come out wrong.
    std::vector<LONG> surs;
    for (JnObjType* pType = pMeta->Types(); pType; pType = pType->Next())
        pType->Objects().ForEach([&surs, pMdl](JnObj* pObj) {
            LONG sur = pObj->surGetSurrogate();
            if (sur > 0 && GetHighByte(sur) == pMdl->iGetId()) surs.push_back(sur);
        });
    // Gaps are taken between neighbours, so the numbers must be in ascending order.
    std::sort(surs.begin(), surs.end());
    int64_t llThreshold = kDefaultRenumGap;
    std::string strLast;
    // A file that cannot be opened leaves the default threshold without a message; an empty last
    // line leaves it too but is logged. Text that is not a number gives 0, and then
    // kSmallestRenumGap alone decides.
    if (fReadLastLine(szEnable, strLast)) {
        if (strLast.empty())
            pkRepoCallbacks()->ErrorLog(kMsgEnableRenumEmpty, szEnable);
        else
            llThreshold = std::strtoll(strLast.c_str(), nullptr, 10);
    }
    struct Line {
        LONG lEnd;
        LONG lSize;
    };
    std::vector<Line> lines;
    // Written as i + 1 < size() so that an empty list ends at once; size() - 1 would wrap around
    // to a huge value.
    for (size_t i = 0; i + 1 < surs.size(); ++i) {
        int64_t llGap = static_cast<int64_t>(surs[i + 1]) - surs[i];
        // Both limits are exclusive: with the default a gap of 500 is passed over and 501 is
        // taken. With a threshold of 3, a gap of 10 is still passed over and 11 is taken.
        if (llGap <= llThreshold || llGap <= kSmallestRenumGap) continue;
        // The line holds the upper end of the gap and its size less 5. Between 0x05000100 and
        // 0x05000500 the gap is 1024, so the end is 83887360 and the size 1019.
        lines.push_back({surs[i + 1], static_cast<LONG>(llGap - 5)});
    }
    if (lines.empty()) {
        pkRepoCallbacks()->ErrorLog(kMsgNoRenumGaps, pMdl->sMdlName().c_str());
        // Finding no gaps is a success; only a missing model or metadata or a failed write returns
        // false.
        return true;
    }
    // The size is written twice, so the example gap gives the tab-separated fields 83887360, 1019,
    // 1019, 0 and New. The first failing print makes the rewrite fail.
    if (!fGmRewrite(szRenum, [&lines](JnFileDesc& file) {
            for (const Line& line : lines)
                if (!file.fPrintf("%ld\t%ld\t%ld\t%ld\t%s\n", static_cast<long>(line.lEnd),
                                  static_cast<long>(line.lSize), static_cast<long>(line.lSize), 0L, "New"))
                    return 0;
            return 1;
        })) {
        pkRepoCallbacks()->ErrorLog(kMsgRenumWriteFailed, szRenum);
        return false;
    }
    return true;
}
