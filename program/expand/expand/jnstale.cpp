// The snapshot rule of the expansion windows.
#include "program/expand/expand/jnstale.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/viewwin.h"
#include "winbase/main/jnwinmdichild.h"

int32_t iJnStoreStamp(RyQueryStoreClient* pClient)
{
    // The count is read once a store is there. The -1 for a missing client or store is a stamp
    // that fJnIsStale treats as stale at whatever count the model has.
    return pClient && pClient->GetQueryStore() ? pClient->GetChangeCount() : -1;
}

int fJnIsStale(int32_t iStamp)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    // Any difference counts, not just a higher number: a stamp of 41 is stale at count 42 and
    // current at 41. Negative stamps are ruled out before the comparison.
    return !pMdl || iStamp < 0 || pMdl->ChangeCount() != iStamp;
}

int fJnIsStale(RyQueryStoreClient* pClient) { return fJnIsStale(pClient ? pClient->GetChangeCount() : -1); }

int fJnRefuseWhenStale(JnWinMDIChild* pWindow, int32_t iStamp)
{
    // Callers return at once on 1. A null window still gets the beep and the refusal, just no
    // status text.
    if (!fJnIsStale(iStamp)) return 0;
    RyGetModalService()->Beep();
    if (pWindow) pWindow->SetMDIStatusText(RyResText(kTxtRefreshRequired));
    return 1;
}

int fJnRefuseWhenStale(JnWinMDIChild* pWindow, RyQueryStoreClient* pClient)
{
    return fJnRefuseWhenStale(pWindow, pClient ? pClient->GetChangeCount() : -1);
}
