// The error store's seams: the model-object access, and the host's defaults for an
// application without windows.
#include "winbase/error/errhost.h"
#include "winbase/error/errobjects.h"

#include "repository/utils/jnapplication.h"
#include "winbase/utils/winappstate.h"
#include "winbase/main/jnwinmdibase.h"

// Holds the destructors of the store's interfaces and the host behaviour that applies unless a
// derived host replaces it. The main frame is looked up on each call, while window creation and
// file choice answer with nothing, which makes the store's Show and file operations return early.
RyErrObjectAccess::~RyErrObjectAccess() = default;

RyErrLogWindow::~RyErrLogWindow() = default;
RyErrStoreHost::~RyErrStoreHost() = default;

int RyErrStoreHost::fHasMainFrame() { return MainFrame() ? 1 : 0; }
Window* RyErrStoreHost::pkGetMessageBoxOwner()
{
    JnWinMDIBase* pFrame = MainFrame();
    if (!pFrame) return nullptr;
    // An active dialog is preferred to the frame as the box's owner.
    Window* pDialog = pFrame->hGetActiveDialog();
    return pDialog ? pDialog : pFrame;
}
Window* RyErrStoreHost::pkGetActiveWindow() { return nullptr; }
void RyErrStoreHost::SetActiveWindow(Window*) {}
RyErrLogWindow* RyErrStoreHost::pkCreateLogWindow(RyErrStore*) { return nullptr; }
int RyErrStoreHost::fChooseFile(int, const char*, Window*, RyString&) { return 0; }
