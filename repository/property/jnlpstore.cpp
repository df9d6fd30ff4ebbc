// The large-property store: the index of a model file's large properties and their save.
#include "repository/property/jnlpstore.h"
#include "repository/lclmdl/jnmdlfile.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "repository/utils/jnappstate.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rytimelog.h"
#include "resources/ids/repository.h"

#include <cstdint>
#include <vector>

const char kSource[] = "Src\\Property\\Lngstore";

JnLargePropertyStore::~JnLargePropertyStore() = default;

int JnLargePropertyStore::BuildLPIndex(JnMDLFile* pFile)
{
    RY_ASSERT(pFile, return 0);
    RyTimeLogger timer("BuildLPIndex - %s", ModelName());
    if (!pFile->ReachZone(ZN_LARGEPROPS)) return 0;
    RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks();
    LONG lCount = pFile->ItemCount(ZN_LARGEPROPS);
    // Every record lies within the zone: its count, each header and each length are checked
    // against what is left of it before they are used.
    const int64_t lEnd = int64_t{pFile->Where()} + pFile->ZoneLen(ZN_LARGEPROPS);
    auto Damaged = [pFile, pCallbacks] {
        if (pCallbacks) pCallbacks->RaiseError(kMsgNotALocalModel, 1, pFile->pszGetPath());
        return 0;
    };
    if (lCount < 0 || int64_t{lCount} * LoadProp::kLen > int64_t{pFile->ZoneLen(ZN_LARGEPROPS)}) return Damaged();
    for (LONG i = 0; i < lCount; ++i) {
        uint8_t abHeader[LoadProp::kLen];
        if (int64_t{pFile->Where()} + LoadProp::kLen > lEnd) return Damaged();
        if (pFile->CurrentZone() == ZN_NONE || !pFile->fRead(abHeader, LoadProp::kLen)) return 0;
        LoadProp header;
        header.FromBytes(abHeader);
        if (header.lLength < 0 || int64_t{pFile->Where()} + header.lLength > lEnd) return Damaged();
        // Headers before deletion was recorded carry no meaningful deleted flag.
        if (header.iDeleted && header.iVersionNumber() <= 500) header.iDeleted = 0;
        JnObj* pOwner = FindObjFromLoadProp(header);
        if (pOwner && pCallbacks) {
            if (JnLargeProperty* pProp = pCallbacks->pkCreateStructuredLargeProperty(header, pFile->Where(), pOwner))
                pOwner->AddLongProperty(pProp);
        }
        if (!pFile->fForward(header.lLength)) return 0;
    }
    return 1;
}

int JnLargePropertyStore::SaveProperties(JnMDLFile* pFile)
{
    RY_ASSERT(pFile, return 0);
    RyTimeLogger timer("SaveLP - %s", ModelName());
    pFile->StartZone(ZN_LARGEPROPS);
    JnMetaData* pMeta = Meta();
    if (!pMeta) return 1;
    // One source serves every property, so a run whose data lie in one file opens it once.
    JnFileDesc source;
    for (JnObjType* pType = pMeta->Types(); pType; pType = pType->Next()) {
        if (pType->fIsTriple()) continue;
        for (JnObj* pObj : pType->SavedOrder()) {
            if (!pObj->fIsStored() && (pObj->fIsNewObject() || !pObj->fIsModified())) continue;
            // Oldest first: the index pushes each property it reads at the head of the chain,
            // so a model read back has the chain it was saved with, and saves the same again.
            std::vector<JnLargeProperty*> chain;
            for (JnLargeProperty* pProp = pObj->pkGetLargePropertyChain(); pProp; pProp = pProp->Next())
                chain.push_back(pProp);
            for (auto it = chain.rbegin(); it != chain.rend(); ++it)
                if (!(*it)->fSave(pFile, source)) return 0;
        }
    }
    return 1;
}

JnObj* JnLargePropertyStore::FindObjFromLoadProp(const LoadProp& header)
{
    JnMetaData* pMeta = Meta();
    JnObjType* pType = pMeta ? pMeta->pkGetType(header.iObjType) : nullptr;
    return pType ? pType->Objects().Find(header.surOwner) : nullptr;
}

JnLargeProperty* JnLargePropertyStore::pkFindLargeProperty(const LoadProp& header, int fSkipDeleted)
{
    JnObj* pObj = FindObjFromLoadProp(header);
    return pObj ? pObj->pkFindLargeProperty(header.ePropType(), fSkipDeleted) : nullptr;
}
