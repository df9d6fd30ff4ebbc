// The local model and its own group model: whose it is, the change of the group model it
// last met, the models it registers, and a new local model made from the group model.
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rybytes.h"
#include "resources/ids/groupmodel-rest.h"
#include "resources/ids/groupmodel.h"

#include <cstdio>
#include <cstring>

namespace {
const char kSource[] = "Src\\LclMdl\\Lclmdl";

JnGrpMdl* GrpMdl() { return pk_APP ? pk_APP->pkGrpMdl : nullptr; }

// The group models known to the metamodel read their object tables again.
void ForgetObjectTables()
{
    if (JnMetaData* pMeta = Meta())
        for (JnGrpMdl* pModel : pMeta->Models().Elements()) pModel->SetObjTableLoaded(0);
}
} // namespace

// The group model must not be null, as it is used without a test.
void JnLocalMdl::SetGroupModelFrom(JnGrpMdl* pGrp)
{
    setGroupModelPath(pGrp->Path());
    // The information's form: the kept path is the whole one.
    RyPutFieldText(m_info.szGrpMdlPath, sizeof m_info.szGrpMdlPath, "");
    StoreGroupModelPath(ModelPath());
}

// Notes the group model's highest change and its time as the point this model last met. On failure
// the kept values stay untouched.
int JnLocalMdl::fSetGrpMdlChg()
{
    JnGrpMdl* pGrp = GrpMdl();
    RY_ASSERT(pGrp, return 0);
    LONG lTime = -1;
    LONG lChange = pGrp->surGetHiChange(lTime);
    // Neither 0 nor -1 is taken as a change number.
    if (lChange == 0 || lChange == -1) return 0;
    m_info.lHighTide = lChange;
    m_info.lHighTideTime = lTime;
    // A new model has no earlier update, so its last update starts at the same change.
    if (fIsNewModel()) {
        m_info.lLastUpdt = lChange;
        m_info.lLastUpdtTime = lTime;
    }
    return 1;
}

// Checks that the group model still has the history this model met. If change 40 was noted with
// time 1000, the group model must still give 1000 for change 40; -1 or another time fails the
// handshake. With no change noted there is nothing to compare, and the check passes.
int JnLocalMdl::fChkGrpMdlChg(JnGrpMdl* pGrp)
{
    if (m_info.lHighTide == 0) return 1;
    if (!pGrp) pGrp = GrpMdl();
    RY_ASSERT(pGrp, return 0);
    LONG lTime = pGrp->tGetChgTim(m_info.lHighTide);
    if (lTime == -1 || lTime != m_info.lHighTideTime) return pkRepoCallbacks()->RaiseError(kMsgHandshakeFailed, 1);
    return 1;
}

// A new model adopts the group model's identity, while an existing one must already carry its
// alias id and pass the handshake.
int JnLocalMdl::fChkGrpMdlID()
{
    JnGrpMdl* pGrp = GrpMdl();
    RY_ASSERT(pGrp, return 0);
    if (fIsNewModel()) {
        m_info.iGrpMdlId = static_cast<int16_t>(pGrp->GetAliasID());
        m_info.dwHostCreateId = pGrp->GetCreateID();
        if (!fSetGrpMdlChg()) return 0;
    } else {
        if (pGrp->GetAliasID() != m_info.iGrpMdlId) return pkRepoCallbacks()->RaiseError(kMsgNotOwnedLocalModel, 1);
        if (!fChkGrpMdlChg(nullptr)) return 0;
    }
    // Reached only when the checks have passed, so a refused group model does not replace the kept
    // path.
    SetGroupModelFrom(pGrp);
    ForgetObjectTables();
    return 1;
}

// Registers the own group model and then its connected libraries, told apart by the last argument,
// 0 or 1.
void JnLocalMdl::SetLocalLibs()
{
    JnGrpMdl* pGrp = GrpMdl();
    RY_ASSERT(pGrp, return);
    SetChanged();
    AddModel(pGrp->GetAliasID(), pGrp->pszName(), 0);
    for (const auto& pRef : pGrp->LibRefs()) {
        int iAlias = pRef->GetAliasID();
        // A disconnected library is dropped only if it is loaded here. A connected one whose
        // target model is not available is passed over.
        if (pRef->fIsDisCon()) {
            if (!IsModelLoaded(iAlias)) continue;
            pkRepoCallbacks()->ErrorLog(kMsgLibDroppedLocally, JnOSDirectory(pRef->GetPath()).pszName());
            ClearLibInfo(iAlias);
        } else if (JnGrpMdl* pLib = pRef->pGetTgtMdl()) {
            AddModel(iAlias, pLib->pszName(), 1);
        }
    }
}

// SetNewModel must come before fSetGrpMdlChg, which sets the last update only for a new model. The
// libraries are registered only once a valid change was found.
int JnLocalMdl::bDoNewLocalMdl()
{
    JnGrpMdl* pGrp = GrpMdl();
    RY_ASSERT(pGrp, return 0);
    SetNewModel();
    m_fOpenCopyMade = 1;
    m_info.iGrpMdlId = static_cast<int16_t>(pGrp->GetAliasID());
    m_info.dwHostCreateId = pGrp->GetCreateID();
    SetGroupModelFrom(pGrp);
    if (!fSetGrpMdlChg()) return 0;
    ForgetObjectTables();
    SetLocalLibs();
    SetCurrentUser(CurrentUser());
    SetConfig();
    return 1;
}

void JnLocalMdl::ClearTables()
{
    JnMetaData* pMeta = Meta();
    if (!pMeta) return;
    // Tables are cleared for the ids whose model is not loaded; those of loaded models are kept.
    for (int id = 0; id < StoreInfo::kModels; ++id)
        if (!IsModelLoaded(id)) pMeta->ClearTables(id);
}
