// The merge of a remote model: the copy of the model file that a remote generation job
// received comes back with the objects and triples it created and the triples it deleted.
// What it created is renumbered below the local counter, so that it cannot meet what was
// created here in the meantime, and then checked like any other new object or triple.
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/lclmdl/jnmdlfile.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjfullname.h"
#include "repository/object/jnobjrecord.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnappstate.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/localmodel-merge.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {
// The request's path with its extension replaced by the one that marks a merged job.
std::string MergedRequestPath(const char* pszRequestPath)
{
    std::string str = pszRequestPath;
    size_t nDot = str.find_last_of('.');
    size_t nSep = str.find_last_of("/\\");
    if (nDot != std::string::npos && (nSep == std::string::npos || nDot > nSep)) str.erase(nDot);
    return str + ".ORM";
}

// What the reading of the copy made, for the validations that follow.
struct MergeRead {
    std::vector<JnObj*> objects;
    std::vector<JnTriple*> stops;
    std::vector<JnTriple*> triples;
};

// Renumbers a surrogate made in the copy: computed in 64 bits, and refused when the result
// leaves the range of temporary surrogates.
bool fShift(LONG& sur, int64_t lDelta)
{
    int64_t l = static_cast<int64_t>(sur) + lDelta;
    if (l >= 0 || l < std::numeric_limits<LONG>::min()) return false;
    sur = static_cast<LONG>(l);
    return true;
}

// Loads the triples of a local object that are still in the model file, so that a merged
// triple finds its place among them.
JnObj* pkLoaded(JnObjType* pType, LONG sur)
{
    JnObj* pObj = pType ? pType->FindObject(sur) : nullptr;
    if (pObj && pObj->fNeedToLoad()) pObj->LoadTriples(0);
    return pObj;
}
} // namespace

int JnLocalMdl::MergeModel(const char* pszRemoteModelPath, const char* pszRequestPath, DWORD& dwObjects,
                           DWORD& dwTriples)
{
    int iShow = std::atoi(pszGetBuildOption("Remote Generation", "ShowNewObjects", "0"));
    int fResult = 0;
    JnMDLFile file(pszRemoteModelPath ? pszRemoteModelPath : "", IO_READ, *m_pFs);
    auto Finish = [&]() {
        if (dwObjects || dwTriples) SetChanged();
        file.Close();
        if (pszRequestPath && !m_pFs->Rename(pszRequestPath, MergedRequestPath(pszRequestPath).c_str()))
            pkRepoCallbacks()->ErrorLog(kMsgRemoteRenameFailed);
        return fResult;
    };
    if (!file.fIsOpen()) {
        pkRepoCallbacks()->ErrorLog(kMsgRemoteOpenFailed, pszRemoteModelPath ? pszRemoteModelPath : "");
        return Finish();
    }
    if (!bMatchLastUpdt(file)) {
        pkRepoCallbacks()->ErrorLog(kMsgRemoteMismatch);
        return Finish();
    }
    StoreInfo remote;
    file.GetInfo(remote);
    if (remote.lForkLowSur == remote.lLowSur) {
        if (iShow) pkRepoCallbacks()->ErrorLog(kMsgRemoteNothingToMerge);
        fResult = 1;
        return Finish();
    }

    Progressf("%s", RyResText(kTxtReadingRemoteModel));
    const LONG surFork = remote.lForkLowSur;
    const int64_t lDelta = static_cast<int64_t>(surGetSurrogate()) - surFork;
    JnMetaData* pMeta = Meta();
    MergeRead read;
    auto Failed = [&]() {
        pkRepoCallbacks()->ErrorLog(kMsgRemoteReadError);
        pkRepoCallbacks()->ErrorLog(kMsgRemoteLoadError);
        m_pCurrentObj = nullptr;
        return Finish();
    };
    LONG n = file.ItemCount(ZN_OBJECTS);
    if (!pMeta || !file.ReachZone(ZN_OBJECTS)) return Failed();
    m_pCurrentObj = nullptr;
    for (LONG i = 0; i < n; ++i) {
        uint8_t ab[JnObjRecord::kRecordLen];
        if (!file.fRead(ab, JnObjRecord::kRecordLen)) return Failed();
        JnObjRecord record;
        record.FromBytes(ab);
        JnObjType* pType = pMeta->pkGetType(record.iGetTypeId());
        if (!pType) continue;
        LONG sur = record.surGetSurrogate();
        if (record.fIsSelectedforRemoteGen() && !pType->fIsTriple()) {
            // An object the job was given that no longer exists here is reported by the name
            // the copy gives it.
            JnObj* pLocal = pType->FindObject(sur);
            if (!pLocal || !pLocal->fIsStored()) {
                char szName[JnObjRecord::kNameLen + 1];
                std::snprintf(szName, sizeof szName, "%.*s", JnObjRecord::kNameLen, record.pszGetName());
                pkRepoCallbacks()->ErrorLog(kMsgRemoteSelectedDeleted, pLocal ? FullName(pLocal).c_str() : szName);
            }
        }
        if (sur < surFork) {
            if (!pType->fIsTriple()) {
                LONG surScope = record.surGetScopeSur();
                if (!fShift(sur, lDelta) || (surScope < surFork && !fShift(surScope, lDelta))) return Failed();
                record.surSetSurrogate(sur);
                record.surSetScopeSur(surScope);
                JnObj* pObj = LoadObj(pType, record);
                if (!pObj) return Failed();
                read.objects.push_back(pObj);
                continue;
            }
            // A triple both made and deleted in the copy never reached this model.
            if (!record.fIsStored()) continue;
            JnVerb* pVerb = pMeta->Verbs().Find(record.iGetVerbId());
            LONG surSource = record.surGetSourceSur(), surTarget = record.surGetTargetSur();
            if (!fShift(sur, lDelta) || (surSource < surFork && !fShift(surSource, lDelta)) ||
                (surTarget < surFork && !fShift(surTarget, lDelta)))
                return Failed();
            record.surSetSurrogate(sur);
            record.surSetSourceSur(surSource);
            record.surSetTargetSur(surTarget);
            if (pVerb) pkLoaded(pVerb->pkGetSourceType(), surSource);
            JnTriple* pTriple = LoadTrp(pVerb, record);
            if (!pTriple) continue;
            LowWater(sur);
            pTriple->SetModified();
            pTriple->SetNewOne();
            (pVerb->fIsStopTriple() ? read.stops : read.triples).push_back(pTriple);
            continue;
        }
        if (!pType->fIsTriple() || record.fIsStored()) continue;
        JnVerb* pVerb = pMeta->Verbs().Find(record.iGetVerbId());
        if (pVerb) pkLoaded(pVerb->pkGetSourceType(), record.surGetSourceSur());
        if (JnTriple* pLocal = FindTriple(sur); pLocal && pLocal->JnObjRecord::fIsStored()) {
            pLocal->SetModified();
            pLocal->UnStore();
        }
    }
    m_pCurrentObj = nullptr;

    Progressf("%s", RyResText(kTxtMergeValidations));
    Connect();
    ClearRippledNames(0);
    for (JnObj* pObj : read.objects) {
        if (fCheckDupName(pObj)) {
            if (pObj->pkGetObjType() != pk_TYPE_Name) continue;
            pkRepoCallbacks()->ErrorLog(kMsgRemoteIncompatible, FullName(pObj).c_str());
        }
        ++dwObjects;
        if (iShow) pkRepoCallbacks()->ErrorLog(kMsgRemoteMerged, FullName(pObj).c_str());
    }
    for (JnTriple* pStop : read.stops) {
        if (pStop->pobjGetTarget() && ValidTriple(pStop, 1)) {
            if (pStop->fIsContriple()) static_cast<JnTriple*>(pStop->pobjGetSource())->ClearVis();
        } else {
            pStop->UnStore();
        }
    }
    for (JnTriple* pTriple : read.triples) {
        // A triple whose target the merge did not bring is refused like any invalid one.
        if (pTriple->pobjGetTarget() && ValidTriple(pTriple, 1)) {
            ++dwTriples;
        } else {
            pTriple->UnStore();
            pkRepoCallbacks()->ErrorLog(kMsgRemoteIncompatible, FullName(pTriple).c_str());
        }
    }
    if (iShow == 2)
        for (JnTriple* pTriple : read.triples)
            if (pTriple->JnObjRecord::fIsStored())
                pkRepoCallbacks()->ErrorLog(kMsgRemoteMerged, FullName(pTriple).c_str());
    fResult = 1;
    return Finish();
}
