// The installed model-object access and window host of the error store, and the host's
// defaults for an application without windows.
#include "winbase/error/errhost.h"
#include "winbase/error/errobjects.h"

#include "repository/utils/jnapplication.h"
#include "winbase/main/jnwinmdibase.h"

namespace {
RyErrObjectAccess* g_pAccess = nullptr;
RyErrStoreHost g_defaultHost;
RyErrStoreHost* g_pHost = &g_defaultHost;
} // namespace

RyErrObjectAccess::~RyErrObjectAccess() = default;

RyErrObjectAccess* RyGetErrObjectAccess() { return g_pAccess; }

RyErrObjectAccess* RySetErrObjectAccess(RyErrObjectAccess* pAccess)
{
    RyErrObjectAccess* pOld = g_pAccess;
    g_pAccess = pAccess;
    return pOld;
}

RyErrLogWindow::~RyErrLogWindow() = default;
RyErrStoreHost::~RyErrStoreHost() = default;

int RyErrStoreHost::fHasMainFrame() { return pk_APP && pk_APP->pkMainFrame ? 1 : 0; }
Window* RyErrStoreHost::pkGetMessageBoxOwner()
{
    JnWinMDIBase* pFrame = pk_APP ? pk_APP->pkMainFrame : nullptr;
    if (!pFrame) return nullptr;
    Window* pDialog = pFrame->hGetActiveDialog();
    return pDialog ? pDialog : pFrame;
}
Window* RyErrStoreHost::pkGetActiveWindow() { return nullptr; }
void RyErrStoreHost::SetActiveWindow(Window*) {}
RyErrLogWindow* RyErrStoreHost::pkCreateLogWindow(RyErrStore*) { return nullptr; }
int RyErrStoreHost::fChooseFile(int, const char*, Window*, RyString&) { return 0; }

RyErrStoreHost* RyGetErrStoreHost() { return g_pHost; }

RyErrStoreHost* RySetErrStoreHost(RyErrStoreHost* pHost)
{
    RyErrStoreHost* pOld = g_pHost == &g_defaultHost ? nullptr : g_pHost;
    g_pHost = pHost ? pHost : &g_defaultHost;
    return pOld;
}
