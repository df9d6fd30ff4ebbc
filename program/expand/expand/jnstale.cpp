// The refusal of a stale expansion window.
#include "program/expand/expand/jnstale.h"

#include "platform/rygui/rymodal.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "resources/ryresids.h"
#include "winbase/main/jnwinmdichild.h"

int fJnIsStale(RyQueryStoreClient* pClient)
{
    JnLocalMdl* pMdl = pk_APP ? pk_APP->pkLocalMdl : nullptr;
    return !pClient || !pMdl || !pClient->GetQueryStore() || pClient->GetChangeCount() != pMdl->ChangeCount();
}

int fJnRefuseWhenStale(JnWinMDIChild* pWindow, RyQueryStoreClient* pClient)
{
    if (!fJnIsStale(pClient)) return 0;
    RyGetModalService()->Beep();
    if (pWindow) pWindow->SetMDIStatusText(RyResText(kTxtRefreshRequired));
    return 1;
}
