// Loading a local model from its file: the store information, the configuration tables
// and alias tables, the objects with their triples, the object locks, the connection of
// scopes and triples, the large-property index, and the settings read at load.
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/object/jnobjresolve.h"
#include "repository/lclmdl/jnmdlfile.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jndeletebucket.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjload.h"
#include "repository/utils/jnapplication.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/utils/jnobjlock.h"
#include "repository/utils/rycallbacks.h"
#include "repository/utils/jnappstate.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rytimelog.h"
#include "resources/ids/localmodel-files.h"
#include "resources/ids/repository.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {
// Rebuilds an open model in memory from its file, in steps that depend on each other. LoadModel
// drives it: store information first, then configuration and alias tables, then objects, then
// either the group model's steps or the stored locks, and last the linking, the index and the
// model's settings. Each configuration table goes through one helper that hands its zone to the
// metamodel as an in-memory file. The steps report failure as 0. A reload empties the model and
// runs the same path again.
const char kSource[] = "Src\\LclMdl\\Lclmdl";

const char kImpactSection[] = "Impact Analysis";

// One configuration zone: its bytes read into memory, where the metamodel's reader of that
// table reads them as its table file. No temporary file is made, so an open does not
// depend on the temporary folder.
int LoadTableZone(JnMDLFile* pFile, ZnType eZone, JnConfigTable eTable)
{
    JnMetaData* pMeta = Meta();
    RY_ASSERT(pFile && pMeta, return 0);
    if (!pFile->ReachZone(eZone)) return 0;
    // The directory was checked against the file when it was opened.
    LONG lLen = pFile->ZoneLen(eZone);
    // A negative length must stop here, since the cast to size_t below would turn it into a huge
    // allocation.
    if (lLen < 0) return 0;
    // Declared before the file system and the descriptor that read it, the buffer is destroyed
    // after them.
    std::vector<char> bytes(static_cast<size_t>(lLen));
    if (lLen > 0 && !pFile->fRead(bytes.data(), lLen)) return 0;
    RyMemoryFileSystem memory(bytes.data(), bytes.size());
    JnFileDesc in(memory);
    // An empty zone is an empty table: the file is left closed, and reads find its end.
    if (lLen > 0 && !in.fOpen(pFile->pszGetPath(), "rb")) return 0;
    return pMeta->ReadTable(eTable, in, pFile->pszGetPath());
}
} // namespace

int JnLocalMdl::LoadModel(JnMDLFile* pFile)
{
    // Returns 1 only when the objects and the large-property index are in place. Problems met in
    // the settings read after that are logged and do not fail the load.
    if (!pFile || !pFile->fIsOpen()) return 0;
    RyTimeLogger timer("LoadModel - %s", Title());
    pFile->GetInfo(m_info);
    NoteModelsInUse();
    // Both forms read: a path relative to the model's folder, or a whole one.
    if (std::strcmp(m_info.szGrpMdlPath, kGrpMdlPathMarker) != 0) {
        setGroupModelPath(GroupPathFromStore(ModelPath(), m_info.szGrpMdlPath).c_str());
    } else {
        // The stored path is just the marker here, so the real one comes from the build option
        // kept under this model's own path, which fSave writes.
        RyString strPath = pszGetBuildOption("Group Model Paths", ModelPath(), "");
        setGroupModelPath(GroupPathFromStore(ModelPath(), strPath).c_str());
    }
    ResetLowSur(m_info.lLowSur);
    // This return comes before SetLoading, so it has no loading state to undo. Every later failure
    // must call ClearLoading first.
    if (pk_APP && pk_APP->pkGrpMdl && !fChkGrpMdlID()) return 0;

    SetLoading();
    if (!LoadConfig(pFile) || !LoadObjects(pFile)) {
        ClearLoading();
        return 0;
    }
    if (pk_APP && pk_APP->pkGrpMdl) {
        SetCurrentUser(CurrentUser());
        if (!fSetGrpMdlChg()) {
            ClearLoading();
            return 0;
        }
    } else {
        // The locks stored in the file are read only when no group model is attached.
        fLoadObjLocks(pFile);
    }
    Connect();
    JNPostLoadTriples();
    {
        RyTimeLogger configTimer("SetConfig - %s", Title());
        SetConfig();
    }
    // The result is kept rather than tested at once, so that the loading state is cleared whether
    // or not the index was built.
    int fIndexed = BuildLPIndex(pFile);
    ClearLoading();
    if (!fIndexed) return 0;

    if (!JnIntOptions::GetIntOption(JN_OPT_PERM_USER) && !JnIntOptions::GetIntOption(JN_OPT_PERM_GROUP) &&
        !JnIntOptions::GetIntOption(JN_OPT_PERM_WORLD))
        pkRepoCallbacks()->ErrorLog(kMsgPermissionsOff);

    int iLoadChecks = GetDefault("Options", "Load checks", 0);
    // Writes the value in use back, so a setting that was absent is stored with its default of 0.
    SetDefault("Options", "Load checks", iLoadChecks);
    if (iLoadChecks) {
        // 0 skips both checks, 1 passes false to CheckSurrogates, and any other value, such as 2,
        // passes true.
        CheckSurrogates(iLoadChecks != 1);
        CheckNames();
    }
    // Runs after the objects are loaded, because the list is looked up by name among them.
    LoadLogList();
    SetAutoLog(GetDefault(kImpactSection, "Automatically log modified objects", 0) != 0);
    SetInitialStatusModified(GetDefault(kImpactSection, "Set initial status to modified", 0) != 0);
    SetUpdateFromGenAndBuild(GetDefault(kImpactSection, "Update status with Generate and Build results", 1) != 0);
    DeleteExpiredLists();
    return 1;
}

void JnLocalMdl::LoadLogList()
{
    RyString strName = pszGetBuildOption(kImpactSection, "Log list name", "");
    if (strName.IsEmpty()) {
        SetLogList(nullptr);
        return;
    }
    // An empty name clears the log list above, but a name that finds nothing is only logged and
    // sets no list.
    JnObj* pList = pk_TYPE_List ? ResolveName(nullptr, strName, pk_TYPE_List) : nullptr;
    if (pList)
        SetLogList(pList);
    else
        pkRepoCallbacks()->ErrorLog(kMsgNoLogList, static_cast<const char*>(strName));
}

void JnLocalMdl::DeleteExpiredLists()
{
    // 1 deletes the expired lists without asking, 2 shows a dialog if at least one stored list
    // exists, and other values, the default 0 included, do nothing.
    int iMode = GetDefault(kImpactSection, "Deletion of expired lists at model opening", 0);
    if (iMode == 1) {
        JnContainer<JnObj> expired;
        if (!iGetExpiredLists(&expired)) return;
        JnIterator<JnObj> it(expired);
        while (it.Walk()) {
            JnObj* pList = it.Data();
            // The lists were gathered before the loop began, so each is tested again just before
            // its own deletion.
            if (!pList->fIsStored()) continue;
            // Each list is deleted in a container of its own, so that one refused deletion does
            // not hold back the others.
            JnContainer<JnObj> one;
            one.AddToTail(pList);
            JnContainer<JnDeleteBucket> buckets;
            if (!fDeleteObjects(&one, &buckets, nullptr)) continue;
            SetChanged();
            buckets.FlushData();
            pkRepoCallbacks()->ErrorLog(kMsgListDeleted, pList->pszGetName(), pk_TYPE_List->pszGetSimpleName());
        }
    } else if (iMode == 2 && pk_TYPE_List) {
        bool fAnyList = false;
        pk_TYPE_List->Objects().ForEach([&fAnyList](JnObj* p) { fAnyList = fAnyList || p->fIsStored(); });
        if (fAnyList) pkRepoCallbacks()->ShowDeleteListsDialog(nullptr);
    }
}

int JnLocalMdl::LoadConfig(JnMDLFile* pFile)
{
    RyTimeLogger timer("LoadConfig - %s", Title());
    if (pk_APP && pk_APP->pkGrpMdl)
        SetLocalLibs();
    else if (JnMetaData* pMeta = Meta())
        pMeta->ClearTables();
    // Stops at the first table that fails. Each loader seeks its own zone, so this order need not
    // match the order in which fDoSave writes them.
    return LoadVerbGroups(pFile) && LoadUsers(pFile) && LoadLevels(pFile) && LoadVersions(pFile) &&
           LoadLanguages(pFile) && LoadFlavors(pFile) && LoadDiagramElems(pFile) && LoadDiagramTypes(pFile) &&
           LoadTopicStyles(pFile) && LoadTopicTypes(pFile) && LoadControlStates(pFile) && fLoadAliasTbls(pFile);
}

// The zone and table paired in each of these loaders must stay the same as in the matching Save
// method, or a table would be read from another one's bytes.
int JnLocalMdl::LoadUsers(JnMDLFile* pFile) { return LoadTableZone(pFile, ZN_USERS, CT_USERS); }

int JnLocalMdl::LoadVersions(JnMDLFile* pFile) { return LoadTableZone(pFile, ZN_VERSIONS, CT_VERSIONS); }

int JnLocalMdl::LoadLevels(JnMDLFile* pFile) { return LoadTableZone(pFile, ZN_LEVELS, CT_LEVELS); }

int JnLocalMdl::LoadLanguages(JnMDLFile* pFile) { return LoadTableZone(pFile, ZN_LANGUAGES, CT_LANGUAGES); }

int JnLocalMdl::LoadFlavors(JnMDLFile* pFile) { return LoadTableZone(pFile, ZN_VARIANTS, CT_VARIANTS); }

int JnLocalMdl::LoadVerbGroups(JnMDLFile* pFile) { return LoadTableZone(pFile, ZN_VERBGROUPS, CT_VERBGROUPS); }

int JnLocalMdl::LoadDiagramTypes(JnMDLFile* pFile) { return LoadTableZone(pFile, ZN_DIAGRAMTYPES, CT_DIAGRAMTYPES); }

int JnLocalMdl::LoadDiagramElems(JnMDLFile* pFile) { return LoadTableZone(pFile, ZN_DIAGRAMELEMS, CT_DIAGRAMELEMS); }

int JnLocalMdl::LoadTopicTypes(JnMDLFile* pFile) { return LoadTableZone(pFile, ZN_TOPICTYPES, CT_TOPICTYPES); }

int JnLocalMdl::LoadTopicStyles(JnMDLFile* pFile) { return LoadTableZone(pFile, ZN_TOPICSTYLES, CT_TOPICSTYLES); }

int JnLocalMdl::LoadControlStates(JnMDLFile* pFile) { return LoadTableZone(pFile, ZN_CONTROLSTATES, CT_CONTROLSTATES); }

int JnLocalMdl::fLoadAliasTbls(JnMDLFile* pFile)
{
    RY_ASSERT(pFile, return 0);
    // The tables read replace those of an earlier load, as the configuration tables do.
    m_pCurAliasTbl = nullptr;
    m_aliasTables.clear();
    if (!pFile->ReachZone(ZN_ALIASTABLES)) return 0;
    LONG n = pFile->ItemCount(ZN_ALIASTABLES);
    // The shortest table is its head line of four characters.
    if (n < 0 || int64_t{n} * 4 > int64_t{pFile->ZoneLen(ZN_ALIASTABLES)}) {
        pkRepoCallbacks()->RaiseError(kMsgNotALocalModel, 1, pFile->pszGetPath());
        return 0;
    }
    for (LONG i = 0; i < n; ++i) {
        auto pTable = std::make_unique<JnAliasTbl>(-1);
        if (!pTable->fRead(pFile->Fd())) return 0;
        m_aliasTables.push_back(std::move(pTable));
    }
    return 1;
}

int JnLocalMdl::fLoadObjLocks(JnMDLFile* pFile)
{
    JnMetaData* pMeta = Meta();
    RY_ASSERT(pFile && pMeta, return 0);
    if (!pFile->ReachZone(ZN_OBJLOCKS)) return 0;
    pMeta->fClearObjLocks();
    // The count comes from the zone's length, as fSaveObjLocks stores none. The division drops a
    // tail shorter than one record.
    LONG n = pFile->ZoneLen(ZN_OBJLOCKS) / JnObjLock::kRecordLen;
    for (LONG i = 0; i < n; ++i) {
        auto pLock = std::make_unique<JnObjLock>(pFile->Fd());
        // The constructor reads the record, so a short or failed read shows only afterwards. A
        // negative surrogate is a temporary one and is refused too.
        if (pFile->Fd().fError() || pFile->Fd().fEof() || pLock->surGetObjSur() < 0) return 0;
        pMeta->ObjLocks().Add(pLock.get(), pLock->surGetObjSur());
        // Released only after Add, so the lock is still freed if adding it throws.
        pLock.release();
    }
    return 1;
}

void JnLocalMdl::SetLastUpdt()
{
    // Number and time are set together because bMatchLastUpdt compares both, and MergeModel
    // refuses a remote copy when either differs.
    m_info.lLastUpdt = m_info.lHighTide;
    m_info.lLastUpdtTime = m_info.lHighTideTime;
}

int JnLocalMdl::bMatchLastUpdt(JnMDLFile& file)
{
    return m_info.lLastUpdt == file.GetLastUpdt() && m_info.lLastUpdtTime == file.GetLastUpdtTim();
}

int JnLocalMdl::fReload()
{
    // The old contents go before the file is opened, so a caller that gets 0 back no longer has
    // the earlier model to go on with.
    if (JnMetaData* pMeta = Meta()) pMeta->Clear();
    ClearTables();
    JnMDLFile file(ModelPath(), IO_READ);
    RY_ASSERT(file.fIsOpen(), return 0);
    return LoadModel(&file);
}
