// The local model: its models and current configuration, the user's authority, the
// creation of objects and triples with their checks, and the reading of objects and
// triples from the model file.
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/object/jncanedittrans.h"
#include "repository/lclmdl/jnmdlclosing.h"
#include "repository/lclmdl/jnmdlfile.h"
#include "repository/lclmdl/jnmdltrans.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jnobjload.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnsurrogate.h"
#include "repository/utils/rycallbacks.h"
#include "repository/utils/jnappstate.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "platform/ryutil/rytimelog.h"

#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/ryrelpath.h"
#include "resources/ids/modeleditor.h"
#include "resources/ids/objects.h"
#include "resources/ids/repository.h"

#include <algorithm>
#include <cctype>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <string>
#include <unordered_map>
#include <vector>

namespace {
const char kSource[] = "Src\\LclMdl\\Lclmdl";

// The records of the object zone are read this many at a time (about 300 KB).
constexpr LONG kRecordsARun = 4096;

// From this many objects an open makes their tables' entries on several threads.
constexpr int kListInParallelFrom = 8192;

int s_nOpenThreads = 0;

const char* TripleName(JnTriple* pTriple)
{
    const char* psz = pTriple->pszName(nullptr, 0, nullptr);
    return psz ? psz : "";
}

// A point in time as (days, seconds of the day) from 30 December 1899, the origin of the
// stored date values; their order is the order of time, also before that day.
struct DateValue {
    int64_t lDays;
    int32_t lSeconds;
    bool operator>(const DateValue& other) const
    {
        return lDays != other.lDays ? lDays > other.lDays : lSeconds > other.lSeconds;
    }
};

int64_t DaysFromCivil(int64_t y, int m, int d)
{
    y -= m <= 2;
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The days from 1 January 1970 back to the origin of the date values.
constexpr int64_t kOriginDays = -25569;

bool ValidDateValue(int y, int m, int d, int h, int mi, int sec, DateValue& value)
{
    static const int aiDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1 || d > aiDays[m - 1] || h > 23 || mi > 59 || sec > 59 ||
        h < 0 || mi < 0 || sec < 0)
        return false;
    bool fLeap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (m == 2 && d == 29 && !fLeap) return false;
    value.lDays = DaysFromCivil(y, m, d) - kOriginDays;
    value.lSeconds = h * 3600 + mi * 60 + sec;
    return true;
}

// Of the records of one model id in a table, the first of those with the best number
// as the comparison ranks them.
template <class T, class Better> T* BestOfModel(JnMdHashTable<T>& table, int id, Better fnBetter)
{
    T* pBest = nullptr;
    table.ForEach([&](T* p) {
        if (p->iGetGrpMdlId() == id && (!pBest || fnBetter(p, pBest))) pBest = p;
    });
    return pBest;
}
} // namespace

JnLocalMdl::JnLocalMdl()
{
    if (pk_APP) {
        pk_APP->pkLocalMdl = this;
        ++pk_APP->iModelChangeCount;
    }
    JnObj::MapReset();
    for (int id = 0; id < StoreInfo::kModels; ++id) ClearLibInfo(id);
    m_info.surCurrentUser = -1;
    if (JnMetaData* pMeta = Meta()) {
        pMeta->Clear();
        // As a model read from a file has them, so that saving it again gives the same file.
        pMeta->SetDefaultStates();
    }
    JnResetTripleLoading();
}

namespace {
std::vector<void (*)()>& ClosingHandlers()
{
    static std::vector<void (*)()> handlers;
    return handlers;
}
} // namespace

void JnAddModelClosingHandler(void (*pfnClosing)())
{
    auto& handlers = ClosingHandlers();
    if (pfnClosing && std::find(handlers.begin(), handlers.end(), pfnClosing) == handlers.end())
        handlers.push_back(pfnClosing);
}

JnLocalMdl::~JnLocalMdl()
{
    for (void (*pfnClosing)() : ClosingHandlers()) pfnClosing();
    JnObj::MapReset();
    // Without a group model every configuration table of the metamodel goes with the model;
    // the group model's own stay with it.
    if (JnMetaData* pMeta = Meta(); pMeta && !(pk_APP && pk_APP->pkGrpMdl)) pMeta->ClearTables();
    ClearChanged();
    if (pk_APP && pk_APP->pkLocalMdl == this) pk_APP->pkLocalMdl = nullptr;
}

// The group-model path.

const char* JnLocalMdl::JNModelPath() const
{
    // A whole path stored stands for itself; the relative form was read whole into the kept
    // path, as a path too long for the information (the marker) was kept there.
    const char* pszStored = m_info.szGrpMdlPath;
    return fRyIsWholePath(pszStored) ? pszStored : m_szGrpMdlPath;
}

namespace {
// The folder of a model file, absolute and without "." or "..".
std::string ModelFolder(const char* pszModelFile)
{
    std::error_code ec;
    std::filesystem::path file = std::filesystem::absolute(pszModelFile ? pszModelFile : "", ec);
    return file.lexically_normal().parent_path().string();
}
} // namespace

std::string JnLocalMdl::GroupPathToStore(const char* pszModelFile, const char* pszGroupPath)
{
    const std::string strGroup = pszGroupPath ? pszGroupPath : "";
    if (!pszModelFile || !*pszModelFile) return strGroup;
    return RyPathToStore(ModelFolder(pszModelFile), strGroup);
}

std::string JnLocalMdl::GroupPathFromStore(const char* pszModelFile, const char* pszStored)
{
    std::string strStored = pszStored ? pszStored : "";
    if (strStored.empty() || fRyIsWholePath(strStored) || strStored == kGrpMdlPathMarker) return strStored;
    // The stored forms are below the model's folder or below a folder beside it; any other
    // step up names no group model.
    const std::string strDown = strStored.rfind("../", 0) == 0 ? strStored.substr(3) : strStored;
    for (const auto& part : std::filesystem::path(strDown))
        if (part == ".." || part == ".") return "";
    if (strDown.empty()) return "";
    return RyPathFromStore(ModelFolder(pszModelFile), strStored);
}

void JnLocalMdl::StoreGroupModelPath(const char* pszModelFile)
{
    // The whole path stays kept here, whichever form the information takes.
    const std::string strWhole = JNModelPath();
    setGroupModelPath(strWhole.c_str());
    std::string strStored = strWhole == kGrpMdlPathMarker ? strWhole : GroupPathToStore(pszModelFile, strWhole.c_str());
    if (strStored.size() >= static_cast<size_t>(StoreInfo::kGrpMdlPathLen)) strStored = kGrpMdlPathMarker;
    RyPutFieldText(m_info.szGrpMdlPath, sizeof m_info.szGrpMdlPath, strStored.c_str());
}

void JnLocalMdl::setGroupModelPath(const char* pszPath)
{
    RY_ASSERT(pszPath, return);
    if (std::strcmp(pszPath, kGrpMdlPathMarker) == 0 || std::strlen(pszPath) > RY_MAX_PATH - 1) {
        std::snprintf(m_szGrpMdlPath, sizeof m_szGrpMdlPath, "%s", kGrpMdlPathMarker);
        return;
    }
    std::snprintf(m_szGrpMdlPath, sizeof m_szGrpMdlPath, "%s", pszPath);
}

// The models of the local model.

void JnLocalMdl::AddModel(int id, const char* pszName, int fLibrary)
{
    const char* psz = pszName ? pszName : "";
    ConfigInfo& cfg = GetConfigInfo(id);
    std::memset(cfg.szName, 0, sizeof cfg.szName);
    std::strncpy(cfg.szName, psz, kModelNameLen);
    if (std::strlen(psz) > static_cast<size_t>(kModelNameLen) && fLibrary)
        pkRepoCallbacks()->ErrorLog(kMsgNameTruncated, psz, cfg.szName);
    // The own model's identity stamp is the open group model's, taken when it is opened.
    if (!fLibrary) m_info.iGrpMdlId = static_cast<int16_t>(id);
    cfg.iInUse = 1;
    NoteInUse(id);
}

void JnLocalMdl::ClearLibInfo(int id)
{
    ConfigInfo& cfg = GetConfigInfo(id);
    cfg.iInUse = 0;
    NoteInUse(id);
    cfg.surVersion = cfg.surLevel = cfg.surLanguage = cfg.surVariant = -1;
    // The nine characters fill the field; the in-use flag after them ends the text.
    const char* pszUnknown = RyFindResString(kTxtUnknownName);
    std::memset(cfg.szName, 0, sizeof cfg.szName);
    std::memcpy(cfg.szName, pszUnknown ? pszUnknown : "<Unknown>",
                std::min(sizeof cfg.szName, std::strlen(pszUnknown ? pszUnknown : "<Unknown>")));
}

void JnLocalMdl::ClearModel(int id)
{
    GetConfigInfo(id).iInUse = 0;
    NoteInUse(id);
}

void JnLocalMdl::NoteInUse(int id)
{
    int iSlot = Slot(id);
    uint64_t uBit = uint64_t{1} << (iSlot % 64);
    uint64_t& uWord = m_auInUse[iSlot / 64];
    uWord = m_info.aConfig[iSlot].iInUse ? uWord | uBit : uWord & ~uBit;
}

void JnLocalMdl::NoteModelsInUse()
{
    for (int id = 0; id < StoreInfo::kModels; ++id) NoteInUse(id);
}

void JnLocalMdl::ClearModels()
{
    for (int id = 0; id < StoreInfo::kModels; ++id) ClearModel(id);
}

int JnLocalMdl::IsModelLoaded(int id) const
{
    return static_cast<unsigned>(id) <= 255u && m_info.aConfig[id].iInUse != 0;
}

char* JnLocalMdl::GetModelName(int id)
{
    if (!IsModelLoaded(id)) {
        std::snprintf(m_szName, sizeof m_szName, RyResText(kTxtUnknownModel), id);
    } else if (id == iGetGrpMdlId()) {
        // The file-name part of the path; both separators count.
        const char* pszPath = JNModelPath();
        const char* pszName = pszPath;
        for (const char* p = pszPath; *p; ++p)
            if (*p == '\\' || *p == '/') pszName = p + 1;
        std::snprintf(m_szName, sizeof m_szName, "%s", pszName);
    } else {
        RyGetFieldText(m_szName, sizeof m_szName, GetConfigInfo(id).szName, ConfigInfo::kNameLen);
    }
    return m_szName;
}

// The current configuration.

void JnLocalMdl::SetConfig()
{
    // The model keeps its user: a login has made the login's user the model's before this,
    // and a model opened without one works as the user who made it.
    if (pk_APP) pk_APP->lCurrentUser = m_info.surCurrentUser;
    for (int id = 0; id < StoreInfo::kModels; ++id) SetConfig(id);
    SetAuthority();
}

void JnLocalMdl::SetConfig(int id)
{
    // A library the open group model no longer references is forgotten, and the user told.
    JnGrpMdl* pGrp = pk_APP ? pk_APP->pkGrpMdl : nullptr;
    if (IsModelLoaded(id) && id != iGetGrpMdlId() && pGrp && !pGrp->pGetAliasLib(id)) {
        const std::string strLibrary = GetModelName(id);
        pkRepoCallbacks()->RaiseError(kMsgLibraryNotInGroupModel, 1, pGrp->Path(), strLibrary.c_str(), ModelPath(),
                                      strLibrary.c_str());
        ClearLibInfo(id);
    }
    ConfigInfo& cfg = GetConfigInfo(id);
    SetCurrentVersion(id, cfg.surVersion, cfg.surLevel);
    SetCurrentLanguage(id, cfg.surLanguage);
    SetCurrentFlavor(id, cfg.surVariant);
}

void JnLocalMdl::SetCurrentVersion(int id, LONG surVersion, LONG surLevel)
{
    JnMetaData* pMeta = Meta();
    ConfigInfo& cfg = GetConfigInfo(id);
    if (surVersion != cfg.surVersion || surLevel != cfg.surLevel) {
        if (pMeta) pMeta->ClearVisibility();
        SetChanged();
    }
    cfg.surVersion = -1;
    cfg.surLevel = -1;
    if (!pMeta) return;
    pMeta->Levels().ForEach([id](JnLevel* p) {
        if (p->iGetGrpMdlId() == id) p->SetVisible(0);
    });
    JnVersion* pVersion = GetVersion(surVersion);
    if (!pVersion) pVersion = GetDefaultVersion(id);
    if (!pVersion) return;
    JnLevel* pLevel = GetLevel(surLevel);
    if (!pLevel) pLevel = GetDefaultLevel(pVersion);
    if (!pLevel) return;
    if (!pVersion->Levels().Contains(pLevel)) pLevel = GetDefaultLevel(pVersion);
    if (!pLevel) return;
    cfg.surVersion = pVersion->iGetId();
    cfg.surLevel = pLevel->iGetId();
    for (JnBasicObject* p : pVersion->Levels())
        if (p->iGetSeqNo() <= pLevel->iGetSeqNo()) static_cast<JnLevel*>(p)->SetVisible(1);
}

void JnLocalMdl::SetCurrentLanguage(int id, LONG surLanguage)
{
    ConfigInfo& cfg = GetConfigInfo(id);
    if (surLanguage != cfg.surLanguage) {
        if (JnMetaData* pMeta = Meta()) pMeta->ClearVisibility();
        SetChanged();
    }
    cfg.surLanguage = -1;
    JnLanguage* pLanguage = GetLanguage(surLanguage);
    if (!pLanguage) pLanguage = GetDefaultLanguage(id);
    if (pLanguage) cfg.surLanguage = pLanguage->iGetId();
}

void JnLocalMdl::SetCurrentFlavor(int id, LONG surVariant)
{
    ConfigInfo& cfg = GetConfigInfo(id);
    if (surVariant != cfg.surVariant) {
        if (JnMetaData* pMeta = Meta()) pMeta->ClearVisibility();
        SetChanged();
    }
    cfg.surVariant = -1;
    JnVarient* pVariant = GetFlavor(surVariant);
    if (!pVariant) pVariant = GetDefaultFlavor(id);
    if (pVariant) cfg.surVariant = pVariant->iGetId();
}

int JnLocalMdl::IsLevelVisible(LONG surLevel)
{
    JnLevel* pLevel = GetLevel(surLevel);
    return pLevel ? pLevel->IsVisible() : 0;
}

int JnLocalMdl::IsLanguageVisible(LONG surLanguage)
{
    if (surLanguage == -1 || IsBaseLanguage(surLanguage)) return 1;
    return surLanguage == surGetLanguageSur(static_cast<int>((static_cast<uint32_t>(surLanguage) >> 24) & 0xFF));
}

int JnLocalMdl::IsFlavorVisible(LONG surVariant)
{
    if (surVariant == -1 || IsBaseFlavor(surVariant)) return 1;
    return surVariant == surGetVarientSur(static_cast<int>((static_cast<uint32_t>(surVariant) >> 24) & 0xFF));
}

int JnLocalMdl::fAtCurrentLevel(LONG surLevel)
{
    if (surLevel == -1) return 1;
    return surLevel == surGetLevelSur(static_cast<int>((static_cast<uint32_t>(surLevel) >> 24) & 0xFF));
}

int JnLocalMdl::fAtHigherLevel(LONG surLevel)
{
    if (surLevel == -1) return 1;
    JnLevel* pLevel = GetLevel(surLevel);
    JnLevel* pCurrent = GetLevel(surGetLevelSur(static_cast<int>((static_cast<uint32_t>(surLevel) >> 24) & 0xFF)));
    return pLevel && pCurrent && pCurrent->iGetSeqNo() < pLevel->iGetSeqNo();
}

JnVersion* JnLocalMdl::GetDefaultVersion(int id)
{
    JnMetaData* pMeta = Meta();
    if (!pMeta) return nullptr;
    return BestOfModel(pMeta->Versions(), id,
                       [](JnVersion* p, JnVersion* pBest) { return p->surGetMaskedId() > pBest->surGetMaskedId(); });
}

JnLanguage* JnLocalMdl::GetDefaultLanguage(int id)
{
    JnMetaData* pMeta = Meta();
    if (!pMeta) return nullptr;
    return BestOfModel(pMeta->Languages(), id,
                       [](JnLanguage* p, JnLanguage* pBest) { return p->surGetMaskedId() < pBest->surGetMaskedId(); });
}

JnVarient* JnLocalMdl::GetDefaultFlavor(int id)
{
    JnMetaData* pMeta = Meta();
    if (!pMeta) return nullptr;
    return BestOfModel(pMeta->Flavors(), id,
                       [](JnVarient* p, JnVarient* pBest) { return p->surGetMaskedId() < pBest->surGetMaskedId(); });
}

JnLevel* JnLocalMdl::GetDefaultLevel(JnVersion* pVersion)
{
    if (!pVersion) return nullptr;
    JnLevel* pBest = nullptr;
    for (JnBasicObject* p : pVersion->Levels())
        if (!pBest || p->iGetSeqNo() > pBest->iGetSeqNo()) pBest = static_cast<JnLevel*>(p);
    return pBest;
}

// The user and the user's authority.

int JnLocalMdl::fIsAdmin(LONG surUser) const
{
    return surUser == SetHighByte(0, static_cast<unsigned char>(iGetGrpMdlId()));
}

void JnLocalMdl::SetCurrentUser(LONG surUser)
{
    JnUser* pUser = GetUser(surUser);
    if (surUser != m_info.surCurrentUser) {
        SetChanged();
        if (pUser && !fIsAdmin(surUser) && !fIsNewModel())
            pkRepoCallbacks()->ErrorLog(kMsgOwnership, pUser->pszGetSimpleName(), m_info.szUserName);
    }
    m_info.surCurrentUser = -1;
    if (pk_APP) pk_APP->lCurrentUser = -1;
    if (!pUser) return;
    m_info.surCurrentUser = pUser->iGetId();
    if (pk_APP) pk_APP->lCurrentUser = pUser->iGetId();
    std::memset(m_info.szUserName, 0, sizeof m_info.szUserName);
    std::strncpy(m_info.szUserName, pUser->pszGetSimpleName(), sizeof m_info.szUserName - 1);
}

void JnLocalMdl::SetAuthority()
{
    JnMetaData* pMeta = Meta();
    if (!pMeta) return;
    pMeta->Verbs().ForEach([](JnVerb* p) { p->CanUse() = 0; });
    pMeta->Levels().ForEach([](JnLevel* p) { p->CanUse() = 0; });
    JnUser* pUser = GetUser(m_info.surCurrentUser);
    if (!pUser) return;
    JnUser* pGroup = pUser->pkGetGroup();
    pMeta->Levels().ForEach([pUser, pGroup](JnLevel* p) {
        if (p->Users().Contains(pUser) || (pGroup && p->Users().Contains(pGroup))) p->CanUse() = 1;
    });
    auto AllowVerbsOf = [](JnUser* pWho) {
        for (JnBasicObject* pGroupRecord : pWho->VerbGroups())
            for (JnBasicObject* pVerb : static_cast<JnVerbGroup*>(pGroupRecord)->Verbs())
                static_cast<JnVerb*>(pVerb)->CanUse() = 1;
    };
    AllowVerbsOf(pUser);
    if (pk_VERB_TrpStopTrp) pk_VERB_TrpStopTrp->CanUse() = 1;
    if (pGroup) AllowVerbsOf(pGroup);
}

int JnLocalMdl::CanUseLevel(LONG surLevel, int fReport)
{
    if (surLevel == -1) return 1;
    JnLevel* pLevel = GetLevel(surLevel);
    if (pLevel && pLevel->CanUse()) return 1;
    if (!fReport) return 0;
    return pkRepoCallbacks()->ErrorLog(kMsgNoLevelAuth, NameLevel(surLevel));
}

int JnLocalMdl::CanUseVerb(JnVerb* pVerb, int fReport)
{
    if (pVerb && pVerb->CanUse()) return 1;
    if (!fReport) return 0;
    return pkRepoCallbacks()->ErrorLog(kMsgNoVerbAuth, pVerb ? pVerb->GetAliasName() : "");
}

// Creation and its checks.

int JnLocalMdl::CheckConfig(int fReport)
{
    if (m_info.surCurrentUser == -1) return fReport ? pkRepoCallbacks()->ErrorLog(kMsgNoUser) : 0;
    for (size_t w = 0; w < std::size(m_auInUse); ++w) {
        for (uint64_t u = m_auInUse[w]; u; u &= u - 1) {
            int id = static_cast<int>(w * 64) + std::countr_zero(u);
            const ConfigInfo& cfg = GetConfigInfo(id);
            int iMsg = cfg.surLevel == -1      ? kMsgNoLevel
                       : cfg.surVersion == -1  ? kMsgNoVersion
                       : cfg.surVariant == -1  ? kMsgNoVariant
                       : cfg.surLanguage == -1 ? kMsgNoLanguage
                                               : 0;
            if (iMsg) return fReport ? pkRepoCallbacks()->ErrorLog(iMsg, GetModelName(id)) : 0;
        }
    }
    return 1;
}

int JnLocalMdl::ValidTriple(JnTriple* pTriple, int fLog)
{
    JnVerb* pVerb = pTriple ? pTriple->pkGetVerb() : nullptr;
    JnObj* pSource = pTriple ? pTriple->pobjGetSource() : nullptr;
    JnObj* pTarget = pTriple ? pTriple->pobjGetTarget() : nullptr;
    RY_ASSERT(pVerb && pSource && pTarget, return 0);
    if (IsLoading()) return 1;
    RyRepositoryDllCallbacks* pCb = pkRepoCallbacks();
    if (pSource->pkGetObjType() != pVerb->pkGetSourceType() || pTarget->pkGetObjType() != pVerb->pkGetTargetType())
        return pCb->ErrorLog(kMsgTypesMismatch, TripleName(pTriple));

    JnContinGroup* pGroup = pVerb->ParentContGroup();
    JnVerb* pQualVerb = pGroup ? pGroup->Qualifier() : nullptr;
    if (pQualVerb) {
        if (JnObj* pQual = pTriple->pobjFindQualifier()) {
            JnContainer<JnTriple> same;
            QueryTriple(pSource, pVerb, pTarget, pTriple, &same);
            JnIterator<JnTriple> it(same);
            while (it.Walk()) {
                JnTriple* pOther = it.Data();
                JnTriple* pOtherQual = pOther->pkFindQualTriple();
                if (pOtherQual && pOtherQual->pkGetVerb() == pQualVerb && pOther->pobjFindQualifier() == pQual)
                    return pCb->ErrorLog(kMsgTripleExists, pTriple->pszQualName());
            }
        }
    } else if (QueryTriple(pSource, pVerb, pTarget, pTriple, nullptr) > 0) {
        return pCb->ErrorLog(kMsgTripleExists, TripleName(pTriple));
    }

    int iMode = fLog ? 0 : 4;
    if (pVerb->TagOne() && QueryTriple(pSource, pVerb, nullptr, pTriple, nullptr) > 0)
        return pCb->RaiseError(kMsgManyToOne, iMode, TripleName(pTriple));
    if (pVerb->SrcOne() && fHasOtherSource(pVerb, pTarget, pTriple))
        return pCb->RaiseError(kMsgOneToMany, iMode, TripleName(pTriple));

    if (pVerb->fIsContinuation() && pSource->fIsTriple() && !ValidTriple(static_cast<JnTriple*>(pSource), fLog))
        return 0;
    if (pVerb->Values() && !pVerb->CheckValue(pTarget->pszGetName()))
        return pCb->ErrorLog(kMsgInvalidValue, TripleName(pTriple));
    if (pVerb->Owning() && !pVerb->fIsContinuation() && pTarget->pobjGetScope() != pSource)
        return pCb->ErrorLog(kMsgScopeMismatch, TripleName(pTriple));
    if (pSource == pTarget && pVerb->NoLoops()) return pCb->ErrorLog(kMsgLooping, TripleName(pTriple));
    return 1;
}

JnObj* JnLocalMdl::NewObject(const char* pszName, JnObjType* pType, JnObj* pScope)
{
    RY_ASSERT(pszName && pType && !pType->fIsTriple(), return nullptr);
    if (!CheckConfig()) return nullptr;
    // What the loader would drop is not made.
    if (!pType->fKeepsObjectUnder(pScope)) {
        pkRepoCallbacks()->ErrorLog(kMsgTypedObjectDoesNotExist, pType->pszGetSimpleName(), pszName);
        return nullptr;
    }
    JnObj* pObj = JnNewObject(pszName, pType, pScope);
    if (!pObj->fIsStored()) {
        // The transaction must not keep what is destroyed.
        if (m_pTrans) m_pTrans->RemoveDeleted(pObj);
        // Nor its scope a pointer to it.
        if (JnObj* pScope = pObj->pobjGetScope()) pScope->RmvFromScopedChain(pObj);
        delete pObj;
        return nullptr;
    }
    pType->JnLocalMdl(pObj);
    LogModified(pObj);
    return pObj;
}

JnTriple* JnLocalMdl::NewTriple(JnObj* pSource, JnVerbAlias* pAlias, JnObj* pTarget, JnTriple* pAfter, int iPosition,
                                int fCheck)
{
    RY_ASSERT(pSource && pAlias && pTarget, return nullptr);
    if (!CheckConfig()) return nullptr;
    // A new triple can change what may be edited: the cached answers are asked again.
    if (EDITTRANSACTION) EDITTRANSACTION->CancelTransactions();
    auto* pTriple = new JnTriple(pSource, pAlias, pTarget, pAfter, iPosition, fCheck);
    if (!pTriple->JnObjRecord::fIsStored()) {
        if (m_pTrans) m_pTrans->RemoveDeleted(pTriple);
        pSource->UnlinkTriple(pTriple);
        delete pTriple;
        return nullptr;
    }
    if (pk_TYPE_Triple) pk_TYPE_Triple->JnLocalMdl(pTriple);
    if (pTriple->pkGetVerb() && pTriple->pkGetVerb()->bAffectsImplementation()) LogModified(pTriple);
    return pTriple;
}

// Expired lists.

int JnLocalMdl::iGetExpiredLists(JnContainer<JnObj>* pOut)
{
    if (!pk_TYPE_List) return 0;
    std::time_t tNow = std::time(nullptr);
    std::tm now{};
    gmtime_r(&tNow, &now);
    DateValue current{};
    if (!ValidDateValue(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec, current))
        return 0;
    int n = 0;
    for (JnObj* pList : pk_TYPE_List->Objects().Elements()) {
        if (!pList->fIsStored()) continue;
        JnLargeProperty* pProp = pList->pkFindLargeProperty(LP_EXPIRYDATE, 1);
        if (!pProp) continue;
        // The block is a system time: year, month, day of the week, day, hour, minute,
        // second and millisecond, 16 bits each.
        std::unique_ptr<unsigned char[]> pBlock(static_cast<unsigned char*>(pProp->pGetDataBlock()));
        if (!pBlock) continue;
        auto Field = [&](int i) { return static_cast<int>(RyGetLE16(pBlock.get() + 2 * i)); };
        DateValue expiry{};
        if (!ValidDateValue(Field(0), Field(1), Field(3), Field(4), Field(5), Field(6), expiry)) continue;
        if (!(current > expiry)) continue;
        ++n;
        if (pOut) pOut->AddToTail(pList);
    }
    return n;
}

// Queries.

LONG JnLocalMdl::QueryTriple(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget, JnTriple* pExclude,
                             JnContainer<JnTriple>* pOut)
{
    if (!pVerb) return 0;
    auto CountOf = [&](JnObj* pFrom) {
        LONG n = 0;
        for (JnTriple* p = pFrom->pkGetTriples(); p; p = p->pkNext()) {
            if (!p->JnObjRecord::fIsStored() || p == pExclude || p->pkGetVerb() != pVerb) continue;
            if (pTarget && p->pobjGetTarget() != pTarget) continue;
            if (!p->fIsVisible(0, pExclude)) continue;
            ++n;
            if (pOut) pOut->AddToTail(p);
        }
        return n;
    };
    if (pSource && !pSource->fIsStored()) return 0;
    // A count of one source's triples to one target: once the source is connected each of its
    // triples is in its target's chain, so the shorter of the two is walked (a list of many
    // members validating one membership would otherwise walk all of them). A triple of the
    // chain counts when the source's own list holds it, as the walk over that list finds it.
    if (pSource && pTarget && !pOut && pSource->fIsConnected()) {
        JnTriple* pOwn = pSource->pkGetLoadedTriples();
        JnTripleChain* pChain = pTarget->pkGetLoadedTripleChain();
        while (pOwn && pChain) {
            pOwn = pOwn->pkNext();
            pChain = pChain->pkGetNext();
        }
        if (!pChain) {
            LONG n = 0;
            for (JnTripleChain* c = pTarget->pkGetLoadedTripleChain(); c; c = c->pkGetNext()) {
                JnTriple* p = c->pkGetTriple();
                if (!p || p->pobjGetSource() != pSource || p->pobjGetTarget() != pTarget || p->pkGetVerb() != pVerb ||
                    p == pExclude || !p->JnObjRecord::fIsStored())
                    continue;
                bool fListed = false;
                for (JnTriple* q = pSource->pkGetLoadedTriples(); q && !fListed; q = q->pkNext()) fListed = q == p;
                if (fListed && p->fIsVisible(0, pExclude)) ++n;
            }
            return n;
        }
    }
    if (pSource) return CountOf(pSource);
    if (!pTarget || !pTarget->fIsStored() || !pVerb->pkGetSourceType()) return 0;
    JNPostLoadTriples(pVerb->pkGetSourceType());
    LONG n = 0;
    pVerb->pkGetSourceType()->Objects().ForEach([&](JnObj* pObj) {
        if (pObj->fIsStored()) n += CountOf(pObj);
    });
    return n;
}

int JnLocalMdl::fHasOtherSource(JnVerb* pVerb, JnObj* pTarget, JnTriple* pExclude)
{
    // While triples still lie in the file, only the walk over the source type reads them.
    if (JnObjsOnDisk().iGetLength() != 0) return QueryTriple(nullptr, pVerb, pTarget, pExclude, nullptr) > 0;
    JnObjType* pSourceType = pVerb ? pVerb->pkGetSourceType() : nullptr;
    if (!pSourceType || !pTarget || !pTarget->fIsStored()) return 0;
    // Every triple that points at the target is in its chain; of those, the ones the walk
    // would meet: in the list of a stored object of the source type's table.
    for (JnTripleChain* pNode = pTarget->pkGetLoadedTripleChain(); pNode; pNode = pNode->pkGetNext()) {
        JnTriple* p = pNode->pkGetTriple();
        if (!p || p == pExclude || !p->JnObjRecord::fIsStored() || p->pkGetVerb() != pVerb ||
            p->pobjGetTarget() != pTarget)
            continue;
        JnObj* pSource = p->pobjGetSource();
        if (!pSource || !pSource->fIsStored() || !pSourceType->Objects().Has(pSource->surGetSurrogate(), pSource))
            continue;
        bool fListed = false;
        for (JnTriple* q = pSource->pkGetLoadedTriples(); q && !fListed; q = q->pkNext()) fListed = q == p;
        if (fListed && p->fIsVisible(0, pExclude)) return 1;
    }
    return 0;
}

JnTriple* JnLocalMdl::fHasTriple(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget)
{
    if (!pSource || !pVerb || !pTarget || !pSource->fIsStored() || !pTarget->fIsStored()) return nullptr;
    for (JnTriple* p = pSource->pkGetTriples(); p; p = p->pkNext())
        if (p->JnObjRecord::fIsStored() && p->fMatch(pVerb, pTarget) && p->fIsVisible(0, nullptr)) return p;
    return nullptr;
}

JnTriple* JnLocalMdl::FindTriple(LONG sur)
{
    return pk_TYPE_Triple ? static_cast<JnTriple*>(pk_TYPE_Triple->FindObject(sur)) : nullptr;
}

// Reading objects and triples.

int JnLocalMdl::LoadObjects(JnMDLFile* pFile)
{
    RY_ASSERT(pFile, return 0);
    LONG n = pFile->ItemCount(ZN_OBJECTS);
    // The count is the zone's records: one the zone cannot hold is damage.
    if (n < 0 || int64_t{n} * JnObjRecord::kRecordLen > int64_t{pFile->ZoneLen(ZN_OBJECTS)}) {
        pkRepoCallbacks()->RaiseError(kMsgNotALocalModel, 1, pFile->pszGetPath());
        return 0;
    }
    RyTimeLogger timer("LoadObjects - %s", Title());
    LONG lStep = std::max<LONG>(10, n / 10);
    Progressf("%s", RyResText(kTxtLoadingObjects0));
    m_pCurrentObj = nullptr;
    JnResetTripleLoading();
    if (!pFile->ReachZone(ZN_OBJECTS)) return 0;
    LONG lTripleCount = 0;
    JnFileDesc& file = pFile->Fd();
    // The records lie back to back from the zone's start.
    const int64_t lStart = file.Where();
    const int nObjects = ReserveForRecords(file, lStart, n);
    // The objects of a large model are made in the order of the file, and their entries in
    // the tables after the read, each table by one thread in that same order.
    std::vector<ObjectsOfType> unlisted;
    std::vector<JnObj*> unnamed;
    struct Lister {
        JnLocalMdl* pMdl;
        std::vector<ObjectsOfType>& unlisted;
        std::vector<JnObj*>& unnamed;
        ~Lister()
        {
            if (!pMdl->m_pUnlisted) return;
            pMdl->m_pUnlisted = nullptr;
            JnObj::MapDeferAdds(nullptr);
            pMdl->ListLoaded(unlisted, unnamed);
        }
    } lister{this, unlisted, unnamed};
    if (nObjects >= kListInParallelFrom && s_nOpenThreads != 1) {
        unnamed.reserve(static_cast<size_t>(nObjects));
        m_pUnlisted = &unlisted;
        JnObj::MapDeferAdds(&unnamed);
    }
    // They are read a run at a time; after a run that cannot be read whole, one at a time
    // from its start, each read failing where it did.
    std::vector<uint8_t> run(static_cast<size_t>(std::min<LONG>(n, kRecordsARun)) * JnObjRecord::kRecordLen);
    bool fRuns = true;
    for (LONG iRun = 0; iRun < n; iRun += kRecordsARun) {
        const LONG nRun = std::min<LONG>(kRecordsARun, n - iRun);
        const int64_t lRunAt = lStart + int64_t{iRun} * JnObjRecord::kRecordLen;
        if (fRuns && !file.fRead(run.data(), nRun * JnObjRecord::kRecordLen)) {
            fRuns = false;
            file.fSeek(static_cast<LONG>(lRunAt));
        }
        for (LONG k = 0; k < nRun; ++k) {
            const LONG i = iRun + k;
            const auto lAt = static_cast<LONG>(lRunAt + int64_t{k} * JnObjRecord::kRecordLen);
            int iLoaded =
                fRuns ? LoadRecordAt(run.data() + static_cast<size_t>(k) * JnObjRecord::kRecordLen, lTripleCount, lAt)
                      : LoadObjectAt(file, lTripleCount, lAt);
            if (iLoaded < 0) {
                pkRepoCallbacks()->RaiseError(kMsgNotALocalModel, 1, pFile->pszGetPath());
                return 0;
            }
            if (i % lStep == 0)
                Progressf(RyResText(kTxtLoadingObjectsPct), Round(static_cast<int>(int64_t{i} * 100 / n), 10));
        }
    }
    if (m_pCurrentObj && lTripleCount != 0) m_pCurrentObj->rlOnDisk() = lTripleCount;
    Progressf("%s", RyResText(kTxtLoadingObjects100));
    Progressf("%s", "");
    return 1;
}

int JnLocalMdl::LoadObject(JnFileDesc& file, LONG& lTripleCount) { return LoadObjectAt(file, lTripleCount, -1); }

void JnLocalMdl::SetOpenThreads(int nThreads) { s_nOpenThreads = std::max(0, nThreads); }

void JnLocalMdl::ListLoaded(std::vector<ObjectsOfType>& loaded, const std::vector<JnObj*>& inOrder)
{
    RyTimeLogger timer("ListLoaded - %s", Title());
    // The name map is the largest table: it goes first.
    std::vector<std::function<void()>> tasks;
    tasks.emplace_back([&inOrder] { JnObj::MapAddListed(inOrder); });
    for (ObjectsOfType& of : loaded)
        tasks.emplace_back([&of] {
            for (JnObj* pObj : of.objects) of.pType->JnLocalMdl(pObj);
        });
    const unsigned nCores = std::max(1u, std::thread::hardware_concurrency());
    const size_t nThreads = std::min<size_t>(tasks.size(), s_nOpenThreads > 0 ? s_nOpenThreads : nCores);
    std::atomic<size_t> iNext{0};
    auto Work = [&] {
        for (size_t i; (i = iNext.fetch_add(1)) < tasks.size();) tasks[i]();
    };
    std::vector<std::thread> threads;
    for (size_t i = 1; i < nThreads; ++i) threads.emplace_back(Work);
    Work();
    for (std::thread& t : threads) t.join();
}

int JnLocalMdl::ReserveForRecords(JnFileDesc& file, int64_t lStart, LONG nRecords)
{
    JnMetaData* pMeta = Meta();
    if (!pMeta || nRecords <= 0) return 0;
    // The object records of each type, counted by their type ids (bytes 14 and 15).
    std::unordered_map<int, int> counts;
    // And the objects whose triples follow them, the list of objects with triples on disk,
    // and the triples of each verb (by their verb ids, bytes 41 and 42), its list.
    constexpr size_t kVerbIdAt = 41;
    std::vector<int> triplesOfVerb(size_t{1} << 16);
    size_t nWithTriples = 0;
    bool fAfterObject = false;
    std::vector<uint8_t> run(static_cast<size_t>(std::min<LONG>(nRecords, kRecordsARun)) * JnObjRecord::kRecordLen);
    for (LONG iRun = 0; iRun < nRecords; iRun += kRecordsARun) {
        const LONG nRun = std::min<LONG>(kRecordsARun, nRecords - iRun);
        if (!file.fRead(run.data(), nRun * JnObjRecord::kRecordLen)) break;
        for (LONG k = 0; k < nRun; ++k) {
            const uint8_t* p = run.data() + static_cast<size_t>(k) * JnObjRecord::kRecordLen;
            const int iRecordType = RyGetLE16s(p);
            if (iRecordType == RT_OBJECT) ++counts[RyGetLE16s(p + 14)];
            if (iRecordType == RT_TRIPLE) {
                ++triplesOfVerb[RyGetLE16(p + kVerbIdAt)];
                if (fAfterObject) ++nWithTriples;
            }
            fAfterObject = iRecordType == RT_OBJECT;
        }
    }
    file.fSeek(static_cast<LONG>(lStart));
    JnObjsOnDisk().Reserve(nWithTriples);
    for (size_t iVerb = 0; iVerb < triplesOfVerb.size(); ++iVerb)
        if (triplesOfVerb[iVerb] > 0)
            if (JnVerb* pVerb = pMeta->Verbs().Find(static_cast<int16_t>(iVerb)))
                pVerb->GetTriples().Reserve(triplesOfVerb[iVerb]);
    int nObjects = 0;
    for (auto [iTypeId, nOfType] : counts) {
        JnObjType* pType = pMeta->pkGetType(iTypeId);
        if (!pType || pType->fIsTriple()) continue;
        pType->Objects().Reserve(nOfType);
        nObjects += nOfType;
    }
    JnObj::MapReserve(nObjects);
    return nObjects;
}

int JnLocalMdl::LoadObjectAt(JnFileDesc& file, LONG& lTripleCount, LONG lAt)
{
    uint8_t ab[JnObjRecord::kRecordLen];
    if (!file.fRead(ab, JnObjRecord::kRecordLen)) return 0;
    return LoadRecordAt(ab, lTripleCount, lAt, &file);
}

int JnLocalMdl::LoadRecordAt(const uint8_t* pRecord, LONG& lTripleCount, LONG lAt, JnFileDesc* pFile)
{
    JnObjRecord record;
    record.FromBytes(pRecord);
    JnMetaData* pMeta = Meta();
    JnObjType* pType = pMeta ? pMeta->pkGetType(record.iGetTypeId()) : nullptr;
    if (!pType) {
        // The record of an unknown type still ends the run of the object before it, and
        // the triples after it belong to no object.
        if (m_pCurrentObj && lTripleCount != 0) m_pCurrentObj->rlOnDisk() = lTripleCount;
        m_pCurrentObj = nullptr;
        lTripleCount = 0;
        if (record.fIsStored()) {
            char szName[JnObjRecord::kNameLen + 1];
            std::snprintf(szName, sizeof szName, "%.*s", JnObjRecord::kNameLen, record.pszGetName());
            pkRepoCallbacks()->RaiseError(kMsgUnknownType, 1, record.iGetTypeId(), szName);
        }
        return 0;
    }
    // The record type says what the record holds, an object's fields or a triple's: one that
    // disagrees with the type would hand out the one as the other.
    if (record.eGetRecordType() != (pType->fIsTriple() ? RT_TRIPLE : RT_OBJECT)) return -1;
    if (pType->fIsTriple()) {
        if (m_pCurrentObj && m_pCurrentObj->rlAddr() == -1) {
            m_pCurrentObj->rlAddr() = lAt >= 0 || !pFile ? lAt : pFile->Where() - JnObjRecord::kRecordLen;
            JnObjsOnDisk().AddToTail(m_pCurrentObj);
            lTripleCount = 0;
        }
        ++lTripleCount;
        return 1;
    }
    if (m_pCurrentObj && lTripleCount != 0) m_pCurrentObj->rlOnDisk() = lTripleCount;
    lTripleCount = 0;
    if (record.surGetSurrogate() > 0 && record.surGetScopeSur() < 0 && record.fIsStored() &&
        !record.fIsDataModified()) {
        // A numbered object whose scope exists only in this local model.
        record.SetStored(0);
        if (GetHighByte(record.surGetSurrogate()) == iGetGrpMdlId()) record.SetDataModified(1);
    }
    if (!pkRepoCallbacks()->fIsBatchBuild()) record.SetSelectedforRemoteGen(0);
    return LoadObj(pType, record) != nullptr;
}

JnObj* JnLocalMdl::LoadObj(JnObjType* pType, JnObjRecord& record)
{
    if (!pType) return nullptr;
    JnObj* pObj = JnNewObject(pType, record);
    m_pCurrentObj = pObj;
    if (!m_pUnlisted) {
        pType->JnLocalMdl(pObj);
        return pObj;
    }
    if (m_pUnlisted->empty() || m_pUnlisted->back().pType != pType) {
        auto it = std::find_if(m_pUnlisted->begin(), m_pUnlisted->end(),
                               [pType](const ObjectsOfType& of) { return of.pType == pType; });
        // The type last met stays at the back, where the next object most often finds it.
        if (it == m_pUnlisted->end())
            m_pUnlisted->push_back({pType, {}});
        else
            std::iter_swap(it, m_pUnlisted->end() - 1);
    }
    m_pUnlisted->back().objects.push_back(pObj);
    return pObj;
}

JnTriple* JnLocalMdl::LoadTrp(JnVerb* pVerb, JnObjRecord& record)
{
    JnMetaData* pMeta = Meta();
    if (!pVerb || !pMeta) return nullptr;
    JnVerbAlias* pAlias = pMeta->Alias().Find(record.iGetVerbAliasId());
    if (!pAlias) pAlias = pVerb->Alias();
    if (!pAlias || pAlias->pkGetVerb() != pVerb) return nullptr;
    JnObj* pSource = m_pCurrentObj && m_pCurrentObj->surGetSurrogate() == record.surGetSourceSur() ? m_pCurrentObj
                     : pVerb->pkGetSourceType() ? pVerb->pkGetSourceType()->FindObject(record.surGetSourceSur())
                                                : nullptr;
    if (!pSource) return nullptr;
    if (pVerb == pk_VERB_FldEditedLbl) record.SetLanguageSur(-1);
    if (pVerb == pk_VERB_FncImplementSys || pVerb == pk_VERB_TblImplementSys || pVerb == pk_VERB_TpcImplementSys ||
        pVerb == pk_VERB_VwImplementSys || pVerb == pk_VERB_PkgImplementSys) {
        LONG sur = record.surGetSurrogate();
        int iAlias = sur < 1 ? iGetGrpMdlId() : GetHighByte(sur);
        LONG surVariant = record.surGetVarientSur();
        if (surVariant == -1 || GetHighByte(surVariant) != iAlias)
            record.SetVarientSur(SetHighByte(0, static_cast<unsigned char>(iAlias)));
    }
    auto* pTriple = new JnTriple(record, pSource, pAlias);
    if (pk_TYPE_Triple) pk_TYPE_Triple->JnLocalMdl(pTriple);
    pSource->AddTripleToTail(pTriple);
    if (pTriple->lGetSeqNo() == 0) pTriple->bSetSeqNo();
    return pTriple;
}
