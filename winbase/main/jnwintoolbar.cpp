// The frame's tool bars.
#include "winbase/main/jnwintoolbar.h"

#include "platform/ryutil/rydefault.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/winappstate.h"
#include "resources/ids/ui/toolbars.h"

#include <QToolBar>

#include <string>

namespace {
const char* const kOptionsSection = "Tool Bar Options";

std::string VisibilityKey(int iId) { return std::to_string(iId) + " - Visibility"; }
} // namespace

// Any non-zero stored mode becomes 1; with nothing stored the bar starts in automatic mode.
JnWinToolBar::JnWinToolBar(Window* pParent, CvID id, ResID res)
    : ToolBar(pParent, id, res), m_fAuto(GetDefault(kOptionsSection, VisibilityKey(id.Id()).c_str(), 1) ? 1 : 0),
      m_fAddIns(res.Id() == kBarAddIns)
{
}

JnWinToolBar::~JnWinToolBar()
{
    SetDefault(kOptionsSection, VisibilityKey(GetID()).c_str(), m_fAuto);
    // Ends the idle repainting, so that the frame does not go on with a bar that is being
    // destroyed.
    if (JnWinMDIBase* pFrame = MainFrame()) pFrame->SetIdleRepaint(this, 0);
}

// Asks for isHidden and not isVisible: a bar that was not hidden itself counts as shown even while
// its parent is not on the screen.
int JnWinToolBar::isShown() const { return Bar() && !Bar()->isHidden(); }

void JnWinToolBar::SetAuto()
{
    m_fAuto = 1;
    // Compared as truth values, so nothing is done when the bar is already in the wanted state.
    if (isShown() != (m_fActivate != 0)) ShowControlBar(m_fActivate, 1);
}

void JnWinToolBar::SetManual(int fShow)
{
    m_fAuto = 0;
    if (isShown() != (fShow != 0)) ShowControlBar(fShow, 1);
}

void JnWinToolBar::ShowControlBar(int fShow, int)
{
    QToolBar* pBar = Bar();
    if (!pBar) return;
    if (GetButtonCount() == 0 && !m_fAddIns) {
        pBar->hide();
        return;
    }
    if (JnWinMDIBase* pFrame = MainFrame()) pFrame->SetIdleRepaint(this, fShow);
    pBar->setVisible(fShow != 0);
}
