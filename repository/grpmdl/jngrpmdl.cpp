// The group model directory: its files found without regard to case, the flag file and
// the version check, opening the host model, loading and saving the configuration tables,
// joining the open local model and creating new group models.
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/grpmdl/ryextract.h"
#include "repository/grpmdl/jngmprivate.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjrecord.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/jnsurrogate.h"
#include "repository/utils/jnversion.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryclock.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/groupmodel.h"
#include "resources/ids/localmodel-files.h"
#include "resources/ids/repository.h"
#include "resources/ids/winbase.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

namespace {
const char kSource[] = "Src\\GrpMdl\\Grpmdl";
// The version a model without one in its flag file has, the least a host or library
// opens with, and one that was never released.
constexpr int kNoVersion = 102;
constexpr int kLeastVersion = 300;
constexpr int kWithdrawnVersion = 280;
// The folder of the seed tables beside the program.
const char kSeedFolder[] = "grpmdl";

int ProgramVersion() { return std::atoi(szGetVersionNumber()); }

std::string Join(const char* pszDir, const char* pszName) { return std::string(pszDir) + "/" + pszName; }

// Reads a decimal number as a 32-bit value; 0 when the text does not begin with one.
int fReadNumber(const char*& psz, LONG& l)
{
    char* pszEnd = nullptr;
    errno = 0;
    long long ll = std::strtoll(psz, &pszEnd, 10);
    if (pszEnd == psz || errno == ERANGE || ll < INT32_MIN || ll > INT32_MAX) return 0;
    psz = pszEnd;
    l = static_cast<LONG>(ll);
    return 1;
}

// The configuration tables in the order they are loaded, and the reader of each.
struct TableFile {
    char* (JnGrpMdl::*pfnPath)(char*) const;
    int (JnMetaData::*pfnLoad)(const char*);
};
const TableFile kLoadOrder[] = {
    {&JnGrpMdl::VerbGroupFile, &JnMetaData::LoadVerbGroups}, {&JnGrpMdl::UserFile, &JnMetaData::LoadUsers},
    {&JnGrpMdl::LevelFile, &JnMetaData::LoadLevels},         {&JnGrpMdl::VersionFile, &JnMetaData::LoadVersions},
    {&JnGrpMdl::LanguageFile, &JnMetaData::LoadLanguages},   {&JnGrpMdl::FlavorFile, &JnMetaData::LoadFlavors},
    {&JnGrpMdl::ElemFile, &JnMetaData::LoadDiagramElems},    {&JnGrpMdl::DiagFile, &JnMetaData::LoadDiagramTypes},
    {&JnGrpMdl::StyleFile, &JnMetaData::LoadTopicStyles},    {&JnGrpMdl::TopicFile, &JnMetaData::LoadTopicTypes},
    {&JnGrpMdl::StateFile, &JnMetaData::LoadControlStates},
};
struct SavedTable {
    char* (JnGrpMdl::*pfnPath)(char*) const;
    int (JnMetaData::*pfnSave)(int, const char*);
};
const SavedTable kSaveOrder[] = {
    {&JnGrpMdl::UserFile, &JnMetaData::SaveUsers},          {&JnGrpMdl::VersionFile, &JnMetaData::SaveVersions},
    {&JnGrpMdl::LevelFile, &JnMetaData::SaveLevels},        {&JnGrpMdl::LanguageFile, &JnMetaData::SaveLanguages},
    {&JnGrpMdl::FlavorFile, &JnMetaData::SaveFlavors},      {&JnGrpMdl::VerbGroupFile, &JnMetaData::SaveVerbGroups},
    {&JnGrpMdl::DiagFile, &JnMetaData::SaveDiagramTypes},   {&JnGrpMdl::ElemFile, &JnMetaData::SaveDiagramElems},
    {&JnGrpMdl::TopicFile, &JnMetaData::SaveTopicTypes},    {&JnGrpMdl::StyleFile, &JnMetaData::SaveTopicStyles},
    {&JnGrpMdl::StateFile, &JnMetaData::SaveControlStates},
};

// The files of a complete model, in the order they are checked.
const char* const kModelFileNames[JnGrpMdl::kModelFiles] = {
    "model.grp",  "object.dat",  "prop.dat",   "lprop.dat",  "objlock.dat", "num.num",     "user.tab",
    "mdlsur.tab", "version.tab", "levels.tab", "lang.tab",   "var.tab",     "verbgrp.tab", "diag.tab",
    "elem.tab",   "topic.tab",   "style.tab",  "states.tab", "lib.tab",     "updatID.dat",
};

int fTouch(const std::string& str) { return fJnTouchFile(str.c_str()); }

// The longest path below a group model's folder that the model's files take: the files, the
// copies in the backup folder, the lock files and the readable log, each with the ".shd" of
// its rewrite.
size_t LongestInnerPath()
{
    size_t n = std::strlen("GroupModelUpdateReadableLog.txt");
    for (const char* psz : kModelFileNames) n = std::max(n, std::strlen(psz));
    n = std::max(n, std::strlen(GmText(kTxtLocksFolder)) + std::strlen("/00000000.wlk"));
    n = std::max(n, std::strlen(GmText(kTxtBackupFolder)) + std::strlen("/~model.$$$"));
    return n + std::strlen(".shd");
}
} // namespace

int JnGrpMdl::fPathFits(const char* pszDir)
{
    return pszDir && std::strlen(pszDir) + 1 + LongestInnerPath() < static_cast<size_t>(RY_MAX_PATH);
}

// Shared helpers.

int fGmRewrite(const char* pszPath, const std::function<int(JnFileDesc&)>& fnWrite, RyFileSystem& fs)
{
    RyString strShadow = JnOSFile::ShadowPath(pszPath);
    int fOk;
    {
        JnFileDesc file(fs);
        fOk = file.fOpen(strShadow, "wb") && fnWrite(file) && file.fSync();
        fOk = file.Close() && fOk;
    }
    JnOSFile shadow(strShadow);
    if (fOk && shadow.Rename(pszPath, fs)) return 1;
    fs.Remove(strShadow);
    return 0;
}

int32_t GmNow()
{
    const RyClock& clock = pk_APP && pk_APP->pkClock ? *pk_APP->pkClock : RySystemClock();
    return clock.lGetSeconds();
}

const char* GmText(int iId)
{
    const char* psz = RyFindResString(iId);
    return psz ? psz : "";
}

std::string GmName(JnObj* pObj)
{
    const char* psz = pObj ? pObj->pszGetFullName(nullptr) : nullptr;
    return psz ? psz : "";
}

void GmProgress(const char* pszModel, int iText)
{
    RyString str;
    str.Format(GmText(kTxtTwoParts), pszModel, GmText(iText));
    pkRepoCallbacks()->ShowProgressf(const_cast<char*>(str.c_str()));
}

bool GmIsModelValue(JnObj& obj)
{
    JnObjType* pType = obj.pkGetObjType();
    return pType && (pType->SysValue() || (pType->IsNumeric() && !obj.pobjGetScope()));
}

std::vector<bool> GmVerbIds(JnVerbGroup* pGroup)
{
    std::vector<bool> ids;
    if (!pGroup) return ids;
    for (JnBasicObject* p : pGroup->Verbs()) {
        auto id = static_cast<size_t>(static_cast<JnVerb*>(p)->iGetId() & 0x00FFFFFF);
        if (id >= ids.size()) ids.resize(id + 1);
        ids[id] = true;
    }
    return ids;
}

bool GmHasVerb(const std::vector<bool>& ids, JnVerb* pVerb)
{
    auto id = static_cast<size_t>(pVerb->iGetId() & 0x00FFFFFF);
    return id < ids.size() && ids[id];
}

GmStandIn::GmStandIn(const JnObj& obj)
{
    JnObjRecord record = obj;
    m_pObj = std::make_unique<JnObj>(record);
    m_pObj->MapRemoveName();
}

GmStandIn::~GmStandIn() { m_pObj->FlushTriples(); }

std::string GmLine(const char* pszLine)
{
    std::string str(pszLine ? pszLine : "");
    if (str.size() > 255) str.resize(255);
    while (!str.empty() && (str.back() == '\n' || str.back() == '\r')) str.pop_back();
    return str;
}

// The dialogs' interfaces.

JnLoginUIData* JnLoginUIData::s_pInstance = nullptr;
JnLoginUIData::JnLoginUIData() { s_pInstance = this; }
JnLoginUIData::~JnLoginUIData()
{
    if (s_pInstance == this) s_pInstance = nullptr;
}

JnLibUIData* JnLibUIData::s_pInstance = nullptr;
JnLibUIData::JnLibUIData() { s_pInstance = this; }
JnLibUIData::~JnLibUIData()
{
    if (s_pInstance == this) s_pInstance = nullptr;
}

// Files.

char* JnGrpMdl::FindCaseBlind(char* psz, const char* pszDir, const char* pszName)
{
    std::string strFound = pszName;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(pszDir, ec)) {
        std::string strEntry = entry.path().filename().string();
        if (strEntry == pszName) {
            strFound = strEntry;
            break;
        }
        if (RyStrCmpI(strEntry.c_str(), pszName) == 0) strFound = strEntry;
    }
    // A path that does not fit is never cut to name another file: it is empty, and no
    // file opens under it.
    if (std::snprintf(psz, RY_MAX_PATH, "%s/%s", pszDir, strFound.c_str()) >= RY_MAX_PATH) *psz = '\0';
    return psz;
}

char* JnGrpMdl::FilePath(char* psz, const char* pszName) const { return FindCaseBlind(psz, Path(), pszName); }

int JnGrpMdl::OpenProperties(JnFileDesc& file, const char* pszMode) const
{
    char sz[RY_MAX_PATH];
    file.SetFileSystem(Fs());
    return file.fOpen(PropertyFile(sz), pszMode);
}

RyString JnGrpMdl::sMdlName() const
{
    RyString str(pszName());
    if (JnIntOptions::GetIntOption(JN_OPT_SHOW_SURROGATES)) {
        RyString strIds;
        strIds.Format("[%d=>%d]", m_iId, m_iAlias);
        str += strIds;
    }
    return str;
}

RyString JnGrpMdl::sMdlPath() const
{
    RyString str(Path());
    if (JnIntOptions::GetIntOption(JN_OPT_SHOW_SURROGATES)) {
        RyString strIds;
        strIds.Format("[%d=>%d]", m_iId, m_iAlias);
        str += strIds;
    }
    return str;
}

// Opening the host.

JnGrpMdl::JnGrpMdl(const char* pszPath, const char* pszUser, const char* pszPassword) : JnOSDirectory(pszPath)
{
    m_fHost = 1;
    if (pk_APP) pk_APP->pkGrpMdl = this;
    Init();
    if (!fOpenHost(pszUser ? pszUser : "", pszPassword ? pszPassword : "")) return;
    // Libraries in conflict are all closed; the host goes on without them.
    if (!fChkLibRefs())
        ClearLibMdls();
    else if (!fSetLibsOK())
        return;
    m_fConnected = !Mdl() || fSetLocalMdl();
}

JnGrpMdl::~JnGrpMdl()
{
    if (m_fHost) {
        for (JnModConflict* p : m_conflicts) delete p;
        m_conflicts.FlushElems();
    }
    if (JnMetaData* pMeta = Meta(); pMeta && pMeta->Models().RemoveElem(this)) {
        // The library models go with the host that opened them.
        if (m_fHost)
            for (JnGrpMdl* pOther : pMeta->Models().Elements()) {
                pMeta->Models().RemoveElem(pOther);
                delete pOther;
            }
    }
    if (m_fHost && pk_APP && pk_APP->pkGrpMdl == this) {
        pk_APP->pkGrpMdl = nullptr;
        if (!Mdl())
            if (JnMetaData* pMeta = Meta()) pMeta->ClearTables();
    }
}

void JnGrpMdl::Init()
{
    m_iId = -1;
    m_iAlias = -1;
    m_dwCreateId = 0;
    m_fRefreshShadows = m_fBackupTaken = m_fConnected = m_fObjTableLoaded = m_fLibRefsChgd = 0;
    m_lDuplicates = m_lRtvAdd = m_lRtvChg = m_lRtvDel = m_lRtvOther = 0;
    m_llObjTableTime = 0;
    m_iVerNo = 0;
    m_fUserRtvExt = 0;
    m_lLockOK = m_lLockFail = 0;
    m_iWriteDepth = m_iReadDepth = 0;
    m_dwWriteStamp = m_dwReadStamp = 0;
    m_pChange.reset();
    m_fLogAllUpdates = GetDefault(GmText(kTxtOptionsSection), GmText(kTxtLogAllUpdatesKey), 0) != 0;
    int iComments = GetDefault(GmText(kTxtOptionsSection), GmText(kTxtAddCommentsKey), 2048);
    if (iComments < 0 || iComments > 2048) {
        iComments = iComments < 0 ? 0 : 2048;
        SetDefault(GmText(kTxtOptionsSection), GmText(kTxtAddCommentsKey), iComments);
    }
    m_iComments = iComments;
    // Seconds in the profile; a day at most.
    int iWait = GetDefault(GmText(kTxtGroupModelSection), GmText(kTxtLockWaitKey), kDefaultLockWait);
    m_dwLockWait = static_cast<DWORD>(std::clamp(iWait, 0, 86400)) * 1000;
}

int JnGrpMdl::fOpenHost(const char* pszUser, const char* pszPassword)
{
    if (!fOpen()) return 0;
    JnGrpMdlLock lock(this, IO_READ);
    if (!lock.fGranted()) return 0;
    if (!fOpenLegal(pszUser, pszPassword) || !fCheckHostVerNo() || !fLoadAs(m_iId)) return 0;
    if (JnMetaData* pMeta = Meta()) pMeta->Models().Add(this, m_iId);
    return fLoadLibMdls();
}

int JnGrpMdl::fOpen()
{
    if (!Exists()) {
        pkRepoCallbacks()->RaiseError(kMsgGrpDirInaccessible, 1, Path());
        return 0;
    }
    // A model moved to a folder too long for its files' paths.
    if (!fPathFits(Path())) {
        pkRepoCallbacks()->RaiseError(kMsgGrpOpenError, 1, Path());
        return 0;
    }
    if (!fLoadFlagFile()) return 0;
    char szLog[RY_MAX_PATH], szAudit[RY_MAX_PATH];
    JnOSFile log(LogFile(szLog));
    JnOSFile audit(FilePath(szAudit, "audit.log"));
    if (!log.Exists() && audit.Exists()) audit.Rename(Join(Path(), "updatID.dat").c_str());
    for (const char* pszFile : kModelFileNames) {
        char sz[RY_MAX_PATH];
        if (!fCheckExists(FilePath(sz, pszFile))) {
            pkRepoCallbacks()->RaiseError(kMsgFileNotOpened, 1, sz);
            pkRepoCallbacks()->RaiseError(kMsgGrpFilesMissing, 1, Path());
            return 0;
        }
    }
    return fSetHiChg();
}

int JnGrpMdl::fCheckExists(const char* pszPath) { return JnOSFile(pszPath).Exists(); }

int JnGrpMdl::fLoadFlagFile()
{
    if (!fLoadModelID()) {
        pkRepoCallbacks()->RaiseError(kMsgGrpNotValid, 1, Path());
        return 0;
    }
    if (!fCheckVerNo()) return 0;
    if (m_dwCreateId != 0) return 1;
    char sz[RY_MAX_PATH];
    int32_t lTime = JnOSFile(PickFile(sz)).GetModTime();
    if (lTime == 0) {
        pkRepoCallbacks()->RaiseError(kMsgGrpOpenError, 1, Path());
        return 0;
    }
    m_dwCreateId = static_cast<DWORD>(lTime);
    return fWriteFlag(m_iVerNo);
}

int JnGrpMdl::fLoadModelID()
{
    char szPath[RY_MAX_PATH];
    FlagFile(szPath);
    if (!JnOSFile(szPath).Exists()) FilePath(szPath, "$$$model.$$$");
    JnFileDesc file;
    if (!file.fOpen(szPath, "r")) return 0;
    char szLine[256];
    if (!file.fGets(szLine, sizeof szLine)) return 0;
    const char* psz = szLine;
    LONG lId = 0, lCreate = 0;
    if (!fReadNumber(psz, lId)) return 0;
    if (!fReadNumber(psz, lCreate)) lCreate = 0;
    m_iId = lId;
    m_dwCreateId = static_cast<DWORD>(lCreate);
    return fLoadVerNo(file.fGets(szLine, sizeof szLine));
}

int JnGrpMdl::fLoadVerNo(const char* pszLine)
{
    if (!pszLine) {
        m_iVerNo = kNoVersion;
        return 1;
    }
    LONG l = 0;
    if (!fReadNumber(pszLine, l)) return 0;
    m_iVerNo = l;
    return 1;
}

int JnGrpMdl::fWriteFlag(int iVersion)
{
    char sz[RY_MAX_PATH];
    int iId = m_iId;
    DWORD dwCreate = m_dwCreateId;
    return fGmRewrite(
        FlagFile(sz),
        [iId, dwCreate, iVersion](JnFileDesc& file) {
            return file.fPrintf("%d\t%ld\n%d\n", iId, static_cast<long>(static_cast<LONG>(dwCreate)), iVersion);
        },
        Fs());
}

int JnGrpMdl::fCheckVerNo()
{
    const int v = m_iVerNo, V = ProgramVersion();
    if (v == V) return 1;
    if (v > V || v == kWithdrawnVersion) {
        pkRepoCallbacks()->RaiseError(m_fHost ? kMsgGrpLaterVersion : kMsgLibLaterVersion, 1, Path(), v,
                                      szGetVersionNumber());
        return 0;
    }
    if (m_fHost) return 1;
    if (v < kLeastVersion) {
        pkRepoCallbacks()->RaiseError(kMsgLibMustUpgrade, 1, Path(), v, kLeastVersion, szGetVersionNumber());
        return 0;
    }
    return fAckVerNo();
}

int JnGrpMdl::fCheckHostVerNo()
{
    if (m_iVerNo < kLeastVersion) {
        pkRepoCallbacks()->RaiseError(kMsgGrpMustUpgrade, 1, Path(), m_iVerNo, kLeastVersion, szGetVersionNumber());
        return 0;
    }
    return fAckVerNo();
}

int JnGrpMdl::fAckVerNo()
{
    const int V = ProgramVersion();
    if (m_iVerNo < V) {
        RyString strText;
        strText.Format(GmText(kTxtVersionLaterQuestion), V, Path(), m_iVerNo);
        RyString strCaption = sMdlName();
        std::string strQuestion = GmText(kTxtContinue);
        Window* pParent = JnLoginUIData::pkGet() ? JnLoginUIData::pkGet()->pkGetWindow() : nullptr;
        if (!pkRepoCallbacks()->AskYesNo(0, const_cast<char*>(strCaption.c_str()), const_cast<char*>(strText.c_str()),
                                         strQuestion.data(), pParent))
            return 0;
    }
    char szFlag[RY_MAX_PATH], szOld[RY_MAX_PATH];
    JnOSFile flag(FlagFile(szFlag));
    JnOSFile old(FilePath(szOld, "$$$model.$$$"));
    if (!flag.Exists() && old.Exists()) old.Rename(Join(Path(), "~model.$$$").c_str());
    return 1;
}

int JnGrpMdl::fSetMdlVerNo()
{
    const int V = ProgramVersion();
    if (m_iVerNo == V) return 1;
    if (!fWriteFlag(V)) return 0;
    m_iVerNo = V;
    return 1;
}

// The configuration tables.

int JnGrpMdl::fLoadAs(int iAlias)
{
    JnMetaData* pMeta = Meta();
    RY_ASSERT(pMeta, return 0);
    JnGrpMdlLock lock(this, IO_READ);
    if (!lock.fGranted()) return 0;
    if (Mdl() || !m_fHost)
        pMeta->ClearTables(iAlias);
    else
        pMeta->ClearTables();
    if (m_fHost) pMeta->ClearControlStates();
    int fOk = 1;
    {
        GmLoadAliasScope scope(iAlias);
        for (const TableFile& table : kLoadOrder) {
            char sz[RY_MAX_PATH];
            fOk = (pMeta->*table.pfnLoad)((this->*table.pfnPath)(sz));
            if (!fOk) break;
        }
    }
    m_iAlias = iAlias;
    return fOk;
}

int JnGrpMdl::fSave()
{
    JnMetaData* pMeta = Meta();
    RY_ASSERT(pMeta, return 0);
    JnGrpMdlLock lock(this, IO_WRITE);
    if (!lock.fGranted()) return 0;
    pkRepoCallbacks()->ShowProgressf(const_cast<char*>(""));
    {
        GmLoadAliasScope scope(m_iId);
        for (const SavedTable& table : kSaveOrder) {
            char sz[RY_MAX_PATH];
            (this->*table.pfnPath)(sz);
            RyString strShadow = JnOSFile::ShadowPath(sz);
            JnOSFile shadow(strShadow);
            if (!(pMeta->*table.pfnSave)(m_iId, strShadow) || !shadow.Rename(sz)) {
                JnOSFile(strShadow).Delete();
                return 0;
            }
        }
    }
    if (JnLocalMdl* pMdl = Mdl()) pMdl->SetConfig();
    return 1;
}

// Joining the open local model.

int JnGrpMdl::fSetLocalMdl()
{
    JnLocalMdl* pMdl = Mdl();
    RY_ASSERT(pMdl, return 0);
    if (!pMdl->fSetGrpMdlChg()) return 0;
    pMdl->AddModel(m_iId, pszName(), 0);
    fReLoadObjLocks();
    pMdl->SetCurrentUser(CurrentUser());
    pMdl->SetConfig();
    pMdl->SetChanged();
    if (JnMetaData* pMeta = Meta()) pMeta->ClearVisibility();
    // The model's own control states, when it has a file yet.
    if (!JnOSFile(pMdl->ModelPath()).Exists()) return 1;
    JnMDLFile file(pMdl->ModelPath(), IO_READ);
    if (file.fIsOpen()) pMdl->LoadControlStates(&file);
    return 1;
}

// Creating.

namespace {
// The create ids this run of the program gave to the models it made.
std::set<DWORD>& MadeCreateIds()
{
    static std::set<DWORD> ids;
    return ids;
}

// A new model's create id: the time in seconds, or the next second that no model of the
// group-model table has and none made before by this run, so that two models made in one
// second are told apart.
DWORD NewCreateId()
{
    auto fTaken = [](DWORD dw) {
        if (MadeCreateIds().contains(dw)) return true;
        if (JnMetaData* pMeta = Meta())
            for (JnGrpMdl* pMdl : pMeta->Models().Elements())
                if (pMdl->GetCreateID() == dw) return true;
        return false;
    };
    auto dw = static_cast<DWORD>(GmNow());
    while (fTaken(dw)) ++dw;
    MadeCreateIds().insert(dw);
    return dw;
}
} // namespace

int JnGrpMdl::fMakeFlag(const char* pszDir, int id)
{
    std::string strFlag = Join(pszDir, "~model.$$$");
    if (!fTouch(strFlag)) return 0;
    const auto lCreate = static_cast<LONG>(NewCreateId());
    return fGmRewrite(strFlag.c_str(), [id, lCreate](JnFileDesc& file) {
        return file.fPrintf("%d\t%ld\n%s\n", id, static_cast<long>(lCreate), szGetVersionNumber());
    });
}

int JnGrpMdl::fMakeFiles(const char* pszDir)
{
    for (const char* pszName : {"model.grp", "prop.dat", "lprop.dat", "objlock.dat", "updatID.dat"})
        if (!fTouch(Join(pszDir, pszName))) return 0;
    // The reserved block that saving the object table copies from the backup.
    std::string strObjects = Join(pszDir, "object.dat");
    return fGmRewrite(strObjects.c_str(), [](JnFileDesc& file) {
        JnObjRecord record;
        record.SetTypeId(kReservedTypeId);
        for (int i = 0; i < kReservedRecords; ++i)
            if (!record.fWriteObjectRecord(file)) return 0;
        return 1;
    });
}

int JnGrpMdl::fCopyTabs(const char* pszFromDir, const char* pszDir)
{
    std::vector<RyString> names;
    if (!JnOSDirectory(pszFromDir).ListFiles(names)) return 0;
    for (const RyString& strName : names) {
        size_t n = std::strlen(strName);
        if (n < 4 || RyStrCmpI(strName.c_str() + n - 4, ".tab") != 0) continue;
        if (!JnOSFile(Join(pszFromDir, strName).c_str()).Copy(Join(pszDir, strName).c_str())) return 0;
    }
    return 1;
}

int JnGrpMdl::fCreateFrom(const char* pszTemplateDir, const char* pszPath, int id)
{
    JnOSDirectory dir(pszPath);
    // A folder whose files' paths would not fit is refused before anything is made.
    int fOk = fPathFits(dir.Path()) && dir.CreatePath() &&
              JnOSDirectory::CreatePath(Join(dir.Path(), GmText(kTxtLocksFolder)).c_str()) &&
              JnOSDirectory::CreatePath(Join(dir.Path(), GmText(kTxtBackupFolder)).c_str()) &&
              fMakeFlag(dir.Path(), id) && fMakeFiles(dir.Path());
    if (fOk) {
        Numerator num(Join(dir.Path(), "num.num").c_str(), 0);
        fOk = num.fSave() && fCopyTabs(pszTemplateDir, dir.Path());
    }
    return fOk;
}

int JnGrpMdl::CreateModel(const char* pszPath, int id)
{
    RY_ASSERT(pszPath, return 0);
    JnOSDirectory dir(pszPath);
    int fOk = fCreateFrom(Path(), pszPath, id) && fInitLibRefs(dir, id);
    if (!fOk) {
        pkRepoCallbacks()->RaiseError(kMsgGrpCreateFailed, 1, pszPath);
        return 0;
    }
    pkRepoCallbacks()->ErrorLog(kMsgGrpCreated, pszPath);
    return 1;
}

int JnGrpMdl::fCreateFirstModel(const char* pszPath, int id, const char* pszAdminPassword)
{
    RY_ASSERT(pszPath, return 0);
    std::string strSeeds = Join(RyGetProgramDir(), kSeedFolder);
    JnOSDirectory dir(pszPath);
    int fOk = fCreateFrom(strSeeds.c_str(), pszPath, id) &&
              JnOSFile(Join(strSeeds.c_str(), "num.num").c_str()).Copy(Join(dir.Path(), "num.num").c_str());
    if (fOk && pszAdminPassword && *pszAdminPassword) {
        JnGrpMdlPasswords passwords(Join(dir.Path(), "mdlsur.tab"));
        fOk = passwords.fSet(SetHighByte(0, static_cast<unsigned char>(id)), pszAdminPassword);
    }
    if (!fOk) {
        pkRepoCallbacks()->RaiseError(kMsgGrpCreateFailed, 1, pszPath);
        return 0;
    }
    pkRepoCallbacks()->ErrorLog(kMsgGrpCreated, pszPath);
    return 1;
}

// Status of a scan.

int JnGrpMdl::SetStatusMsg(int iType, int iKind, LONG lCount, int fForce, RyExtract* pExtract)
{
    if (!fForce && lCount > 1 && lCount % 100 != 0) return 1;
    // Added, changed and deleted: of the extraction, of this model's update, or of its
    // retrieve of objects.
    LONG al[3] = {};
    bool fShow = true;
    if (iType == 1 && pExtract && iKind == 2)
        al[0] = pExtract->GetCntTrpAdd(), al[1] = pExtract->GetCntTrpChg(), al[2] = pExtract->GetCntTrpDel();
    else if (iType == 1 && pExtract && iKind == 3)
        al[0] = pExtract->GetCntLPAdd(), al[1] = pExtract->GetCntLPChg(), al[2] = pExtract->GetCntLPDel();
    else if (iType == 2 && iKind == 2)
        al[0] = m_alUpdate[UP_TRP_ADD], al[1] = m_alUpdate[UP_TRP_CHG], al[2] = m_alUpdate[UP_TRP_DEL];
    else if (iType == 2 && iKind == 3)
        for (int i = 0; i < 3; ++i) al[i] = m_alUpdate[UP_MINOR_ADD + i] + m_alUpdate[UP_MAJOR_ADD + i];
    else if (iType == 3)
        al[0] = m_lRtvAdd, al[1] = m_lRtvChg, al[2] = m_lRtvDel;
    else
        fShow = false;
    RyString str;
    if (fShow)
        str.Format(GmText(kTxtScanStatus), static_cast<long>(lCount), static_cast<long>(al[0]),
                   static_cast<long>(al[1]), static_cast<long>(al[2]));
    pkRepoCallbacks()->SetMDIChildStatusText(const_cast<char*>(str.c_str()));
    return 1;
}

// A conflict of an update.

JnModConflict::JnModConflict(JnObj* pObj, int fChanged, int fFlagged, int fNoPerm, int fTrpAuth, int fLocalDeleted,
                             int fDeleted)
    : m_pObj(pObj), m_fChanged(fChanged), m_fLocalDeleted(fLocalDeleted), m_fDeleted(fDeleted)
{
    std::strcpy(m_szFlagged, fFlagged ? "X" : "");
    std::strcpy(m_szNoPerm, fNoPerm ? "X" : "");
    std::strcpy(m_szTrpAuth, fTrpAuth ? "X" : "");
    Init();
}

void JnModConflict::Init()
{
    const char* pszName = m_pObj ? m_pObj->pszGetFullName(nullptr) : nullptr;
    if (m_fLocalDeleted)
        std::snprintf(m_szName, sizeof m_szName, "%s[ %s ]", GmText(kTxtLocallyDeleted), pszName ? pszName : "");
    else
        std::snprintf(m_szName, sizeof m_szName, "%s", pszName ? pszName : "");
    std::snprintf(m_szChange, sizeof m_szChange, "%s", m_fDeleted ? GmText(kTxtDeletedStatus) : m_fChanged ? "X" : "");
}
