// The panel object store.
#include "panel/data/jnpnlobjstore.h"

#include "platform/ryutil/rylog.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnapplication.h"

namespace {
JnPnlObjStore* g_pStore = nullptr;
} // namespace

JnPnlObjStore* JnPnlObjStore::pkGetPnlObjStore()
{
    if (!g_pStore) g_pStore = new JnPnlObjStore;
    return g_pStore;
}

JnPnlObjStore* JnPnlObjStore::pkFindPnlObjStore() { return g_pStore; }

void JnPnlObjStore::ResetPnlObjStore()
{
    RyTraceStep("ResetPnlObjStore");
    delete g_pStore;
    g_pStore = nullptr;
}

void JnPnlObjStore::FlushProp()
{
    RyTraceStep("FlushProp");
    if (pk_APP && pk_APP->pkLocalMdl) m_iStamp = pk_APP->pkLocalMdl->ChangeCount();
}
