// Saving a local model: the whole model written into a shadow file beside the target and
// put on the disk, the open copy and backup of the file it replaces, the shadow put in the
// target's place in one step with the file lock held throughout, and the build file of a
// new or renamed model. Every file is written through the model's file system.
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/lclmdl/jnmdlfile.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/utils/jnobjlock.h"
#include "repository/utils/rycallbacks.h"
#include "repository/utils/jnappstate.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/jnfilehist.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryfileutil.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rytimelog.h"
#include "resources/ids/localmodel-files.h"

#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>

namespace {
const char kSource[] = "Src\\LclMdl\\Lclmdl";

constexpr uint64_t kAlwaysEnoughSpace = uint64_t{4} << 30;

int fReadSetting(const char* pszKey, int iDefault)
{
    int iValue = GetDefault("Options", pszKey, iDefault);
    SetDefault("Options", pszKey, iValue);
    return iValue;
}

// The target with another extension.
std::string WithExt(const JnOSFile& target, const char* pszExt)
{
    JnOSPathName path(target.Path());
    path.SetExt(pszExt);
    return path.Path();
}

// One configuration table written by the metamodel for all model ids into memory, the
// bytes its table file would hold, which then become the zone in one write through the model
// file's file system. No temporary file is made.
int SaveTableZone(JnMDLFile* pFile, ZnType eZone, JnConfigTable eTable)
{
    JnMetaData* pMeta = Meta();
    RY_ASSERT(pFile && pMeta, return 0);
    RyBufferFileSystem memory;
    {
        JnFileDesc table(memory);
        if (!table.fOpen(pFile->pszGetPath(), "wb") || !pMeta->WriteTable(eTable, -1, table) || !table.Close())
            return 0;
    }
    if (memory.Size() > static_cast<size_t>(INT32_MAX)) return 0;
    pFile->StartZone(eZone);
    return pFile->fWrite(memory.Data(), static_cast<int>(memory.Size()));
}
} // namespace

int JnLocalMdl::fSave(JnOSFile& target, int fSaveAs, int fFork)
{
    m_tmpLPs.FlushData();
    RyTimeLogger timer("fSave - %s", Title());
    if (!fChkDiskSpace(target)) return 0;
    JnOSFile shadow(target.ShadowPath());
    if (!fDoSave(shadow, fFork)) return fSaveFailed();
    if (!fReNameFiles(target, shadow, fSaveAs)) {
        m_pFs->Remove(shadow.Path());
        return fSaveFailed();
    }
    // The first save of a new model makes it known, as Save As does.
    int fFirstSave = fIsNewModel() || fSaveAs;
    if (fFirstSave) {
        fCopyBldFile(target);
        SetModel(target.Path());
    }
    // The build file travels with the model too: the same form as the model file's.
    if (*ModelPath())
        SetBuildOption("Group Model Paths", ModelPath(), GroupPathToStore(ModelPath(), getGroupModelPath()).c_str());
    ClearChanged();
    m_tmpLPs.FlushData();
    if (fFirstSave) AddFileToHist(target.Path());
    return 1;
}

int JnLocalMdl::fSave(int fSaveAs, int fFork)
{
    JnOSFile target(ModelPath());
    return fSave(target, fSaveAs, fFork);
}

int JnLocalMdl::SaveAfterRmtGen(JnOSFile& file)
{
    // The open model keeps reading its properties where it did, and its changes still wait
    // for a save of its own.
    m_tmpLPs.FlushData();
    int fOk = fDoSave(file, 0);
    ResetTmpLPs();
    return fOk;
}

int JnLocalMdl::fChkDiskSpace(JnOSFile& target)
{
    uint64_t uNeeded = static_cast<uint64_t>(GetMdlSize()) * 1024u;
    uint64_t uFree = target.GetFreeDiskSpaceEx();
    if (uFree >= kAlwaysEnoughSpace || uFree >= uNeeded) return 1;
    return pkRepoCallbacks()->ErrorLog(kMsgNoDiskSpace, *target.Path(), static_cast<long>(uNeeded));
}

DWORD JnLocalMdl::GetMdlSize()
{
    uint64_t uBytes = 10000;
    for (int id = 0; id < StoreInfo::kModels; ++id)
        if (IsModelLoaded(id)) uBytes += 15000;
    if (JnMetaData* pMeta = Meta()) {
        for (JnObjType* pType = pMeta->Types(); pType; pType = pType->Next()) {
            for (JnObj* pObj : pType->Objects().Elements()) {
                uBytes += JnObjRecord::kRecordLen;
                if (pType->fIsTriple()) continue;
                for (JnLargeProperty* pProp = pObj->pkGetLargePropertyChain(); pProp; pProp = pProp->Next())
                    uBytes += static_cast<uint64_t>(pProp->iGetLength()) + LoadProp::kLen;
            }
        }
    }
    return static_cast<DWORD>(uBytes / 1024 + 1);
}

void JnLocalMdl::SetLowSur(int fFork)
{
    m_info.lLowSur = surGetSurrogate();
    if (fFork) {
        m_info.lForkLowSur = surGetSurrogate();
        m_info.lForkTime = static_cast<LONG>(std::time(nullptr));
    }
}

int JnLocalMdl::fDoSave(JnOSFile& file, int fFork)
{
    int fOk;
    {
        JnMDLFile mdlFile(file.Path(), IO_WRITE, *m_pFs);
        JnMDLFile* p = &mdlFile;
        fOk = mdlFile.fIsOpen() && SaveUsers(p) && SaveVersions(p) && SaveLevels(p) && SaveLanguages(p) &&
              SaveFlavors(p) && SaveVerbGroups(p) && SaveDiagramTypes(p) && SaveDiagramElems(p) && SaveTopicTypes(p) &&
              SaveTopicStyles(p) && SaveControlStates(p) && fSaveAliasTbls(p) && SaveObjects(p) && fSaveObjLocks(p) &&
              SaveProperties(p);
        SetLowSur(fFork);
        // The group model's path in the form for the file's own folder.
        StoreGroupModelPath(file.Path());
        mdlFile.SetInfo(m_info);
        // The file is a model only once its header with the final directory is on the disk.
        fOk = fOk && mdlFile.Close();
    }
    if (!fOk) m_pFs->Remove(file.Path());
    return fOk;
}

int JnLocalMdl::fReNameFiles(JnOSFile& target, JnOSFile& shadow, int fSaveAs)
{
    // Another program holding the target would lose its file: the target is locked, unless
    // the model's own lock holds it, and stays locked until the shadow has replaced it.
    JnLocalModelLock targetLock;
    int fOwnFile = m_lock.fHolds(target.Path());
    if ((!fSaveAs || target.Exists()) && !fOwnFile && !targetLock.LockFile(target.Path())) {
        std::string strError = targetLock.pszLockError();
        pkRepoCallbacks()->RaiseError(kMsgLockFailed, 1, target.Path(), strError.c_str());
        return 0;
    }
    RemoveLeftovers(target);
    JnOSPathName path(target.Path());
    RyString strExt = path.GetExt();
    m_fOpenCopyTookTarget = 0;
    if (std::strcmp(strExt, "opn") != 0 && std::strcmp(strExt, "bak") != 0) {
        if (!fOpenCopy(target) || !fBackCopy(target)) return 0;
    }
    return fReplaceTarget(target, shadow, fOwnFile);
}

int JnLocalMdl::fReplaceTarget(JnOSFile& target, JnOSFile& shadow, int fOwnFile)
{
    // Locked before it takes the target's name, the new file is never free for another
    // program to take; the lock on the old file goes only once the new one is in place.
    JnLocalModelLock shadowLock;
    if (!shadowLock.LockFile(shadow.Path())) return 0;
    RyFileSystem& fs = *m_pFs;
    // The old model keeps a second name until the new one's name is on the disk, so that
    // a failure in between can put it back. A copy in place of a second name is a file of
    // its own, locked as the model is before it can take the model's name again.
    std::string strKeep = std::string(shadow.Path()) + ".old";
    JnLocalModelLock keepLock;
    int fKept = 0;
    if (target.Exists()) {
        fs.Remove(strKeep.c_str());
        fKept = fs.Link(target.Path(), strKeep.c_str()) ||
                (target.Copy(strKeep.c_str(), fs) && keepLock.LockFile(strKeep.c_str()));
        if (!fKept) return 0;
    }
    // In one step: at every moment the target's name holds either the old model or the new.
    if (!fs.Rename(shadow.Path(), target.Path())) {
        if (fKept) fs.Remove(strKeep.c_str());
        return 0;
    }
    if (!fs.SyncDir(target.Path())) {
        if (fKept ? fs.Rename(strKeep.c_str(), target.Path()) : fs.Remove(target.Path())) {
            if (fOwnFile && keepLock.fHolds(target.Path())) m_lock.TakeOver(keepLock, target.Path());
            fs.SyncDir(target.Path());
            return 0;
        }
        // The new model keeps the model's name: the model holds it, and its large
        // properties stay where this save put them, in that file. The old file goes with
        // the next save that succeeds.
        if (fOwnFile) {
            m_lock.TakeOver(shadowLock, target.Path());
            m_tmpLPs.FlushData();
        }
        return 0;
    }
    m_lock.TakeOver(shadowLock, target.Path());
    if (fKept) fs.Remove(strKeep.c_str());
    return 1;
}

void JnLocalMdl::RemoveLeftovers(const JnOSFile& target)
{
    // Only the holder of the target's lock writes these, and a living writer holds its file
    // locked: what is unlocked was left by a save that was stopped.
    for (const char* pszExt : {"opn", "bak"}) RyRemoveLeftovers(WithExt(target, pszExt).c_str(), *m_pFs);
    // The second name of the model a save replaced, which a stopped save may have left.
    JnOSFile keep((std::string(target.ShadowPath()) + ".old").c_str());
    RyRemoveLeftovers(keep.Path(), *m_pFs);
    if (keep.Exists()) m_pFs->Remove(keep.Path());
}

int JnLocalMdl::fOpenCopy(JnOSFile& target)
{
    if (!fIsNewModel() && std::strcmp(target.Path(), ModelPath()) != 0) m_fOpenCopyMade = 0;
    if (!target.Exists() || m_fOpenCopyMade || !fReadSetting("Make Open Copy", 1)) return 1;
    // Copied rather than moved, so that the target stays in place until the shadow replaces it.
    if (!target.Copy(WithExt(target, "opn").c_str(), *m_pFs)) return 0;
    m_fOpenCopyMade = 1;
    m_fOpenCopyTookTarget = 1;
    return 1;
}

int JnLocalMdl::fBackCopy(JnOSFile& target)
{
    // The model as opened is kept once: a save that just made the open copy makes no backup.
    if (!target.Exists() || m_fOpenCopyTookTarget || !fReadSetting("Make Save Copy", 1)) return 1;
    return target.Copy(WithExt(target, "bak").c_str(), *m_pFs);
}

int JnLocalMdl::fCopyBldFile(JnOSFile& target)
{
    if (std::strcmp(target.Path(), ModelPath()) == 0) return 1;
    JnOSFile source(ModelPath());
    source.SetExt("bld");
    if (!source.Exists()) return 0;
    // Only the file name takes lower case: the folders are the user's, and case counts.
    JnOSFile copy(target.Path());
    RyString strName = copy.GetName();
    strName.MakeLower();
    copy.SetName(strName);
    copy.SetExt("bld");
    if (copy.Exists()) return 0;
    return source.Copy(copy.Path(), *m_pFs);
}

void JnLocalMdl::ResetTmpLPs()
{
    JnIterator<TmpLP> it(m_tmpLPs);
    while (it.Walk()) {
        TmpLP* pTmp = it.Data();
        if (pTmp->pProp) pTmp->pProp->ReSetTmpAddr(pTmp);
    }
    m_tmpLPs.FlushData();
}

int JnLocalMdl::fSaveFailed()
{
    ResetTmpLPs();
    return pkRepoCallbacks()->RaiseError(kMsgSaveFailed, 1);
}

int JnLocalMdl::SaveUsers(JnMDLFile* pFile) { return SaveTableZone(pFile, ZN_USERS, CT_USERS); }

int JnLocalMdl::SaveVersions(JnMDLFile* pFile) { return SaveTableZone(pFile, ZN_VERSIONS, CT_VERSIONS); }

int JnLocalMdl::SaveLevels(JnMDLFile* pFile) { return SaveTableZone(pFile, ZN_LEVELS, CT_LEVELS); }

int JnLocalMdl::SaveLanguages(JnMDLFile* pFile) { return SaveTableZone(pFile, ZN_LANGUAGES, CT_LANGUAGES); }

int JnLocalMdl::SaveFlavors(JnMDLFile* pFile) { return SaveTableZone(pFile, ZN_VARIANTS, CT_VARIANTS); }

int JnLocalMdl::SaveVerbGroups(JnMDLFile* pFile) { return SaveTableZone(pFile, ZN_VERBGROUPS, CT_VERBGROUPS); }

int JnLocalMdl::SaveDiagramTypes(JnMDLFile* pFile) { return SaveTableZone(pFile, ZN_DIAGRAMTYPES, CT_DIAGRAMTYPES); }

int JnLocalMdl::SaveDiagramElems(JnMDLFile* pFile) { return SaveTableZone(pFile, ZN_DIAGRAMELEMS, CT_DIAGRAMELEMS); }

int JnLocalMdl::SaveTopicTypes(JnMDLFile* pFile) { return SaveTableZone(pFile, ZN_TOPICTYPES, CT_TOPICTYPES); }

int JnLocalMdl::SaveTopicStyles(JnMDLFile* pFile) { return SaveTableZone(pFile, ZN_TOPICSTYLES, CT_TOPICSTYLES); }

int JnLocalMdl::SaveControlStates(JnMDLFile* pFile) { return SaveTableZone(pFile, ZN_CONTROLSTATES, CT_CONTROLSTATES); }

int JnLocalMdl::fSaveAliasTbls(JnMDLFile* pFile)
{
    RY_ASSERT(pFile, return 0);
    pFile->StartZone(ZN_ALIASTABLES);
    for (const auto& pTable : m_aliasTables)
        if (!pTable->fWrite(pFile->Fd())) return 0;
    pFile->SetItemCount(static_cast<LONG>(m_aliasTables.size()));
    return 1;
}

int JnLocalMdl::SaveObjects(JnMDLFile* pFile)
{
    JnMetaData* pMeta = Meta();
    RY_ASSERT(pFile && pMeta, return 0);
    pFile->StartZone(ZN_OBJECTS);
    if (pk_APP) pk_APP->lRecordsWritten = 0;
    for (JnObjType* pType = pMeta->Types(); pType; pType = pType->Next())
        if (!pType->fIsTriple() && !SaveType(pType, pFile)) return 0;
    pFile->SetItemCount(pk_APP ? pk_APP->lRecordsWritten : 0);
    return 1;
}

int JnLocalMdl::SaveType(JnObjType* pType, JnMDLFile* pFile)
{
    RY_ASSERT(pType && pFile, return 0);
    if (pType->fIsTriple()) return 1;
    for (JnObj* pObj : pType->SavedOrder())
        if (!pObj->fSave(pFile->Fd())) return 0;
    return 1;
}

int JnLocalMdl::fSaveObjLocks(JnMDLFile* pFile)
{
    JnMetaData* pMeta = Meta();
    RY_ASSERT(pFile && pMeta, return 0);
    pFile->StartZone(ZN_OBJLOCKS);
    for (JnObjLock* pLock : pMeta->ObjLocks().Elements())
        if (!pLock->fWrite(pFile->Fd())) return 0;
    return 1;
}
