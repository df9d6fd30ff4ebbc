// The main frame base (least form).
#include "winbase/main/jnwinmdibase.h"

#include "repository/utils/jnapplication.h"

namespace {
// Main text, the active editor's text, then the Caps Lock, Num Lock and Scroll Lock indicators.
const unsigned kPanes[] = {0, 0, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
} // namespace

JnWinMDIBase::JnWinMDIBase(const char* pszHelpFile) : m_help(pszHelpFile, this)
{
    m_pStatus = std::make_unique<StatusBar>(this, 0, kPanes, 5);
    if (pk_APP) pk_APP->pkMainFrame = this;
}

JnWinMDIBase::~JnWinMDIBase()
{
    if (pk_APP && pk_APP->pkMainFrame == this) pk_APP->pkMainFrame = nullptr;
}

void JnWinMDIBase::SetMDIStatusText(const char* pszText)
{
    if (m_pStatus) m_pStatus->SetFieldText(0, pszText ? pszText : "");
}

void JnWinMDIBase::SetMDIChildStatusText(const char* pszText)
{
    if (m_pStatus) m_pStatus->SetFieldText(1, pszText ? pszText : "");
}

void JnWinMDIBase::ShowHelp(unsigned long dwContext, const char* pszName)
{
    if (dwContext == 0) return;
    m_help.Show(dwContext, pszName);
}

void JnWinMDIBase::OnIdle() {}

LRESULT JnWinMDIBase::Dispatch(Event& evt)
{
    if (evt.Message() == kJnIdleMessage || evt.Message() == WM_CANCELMODE) OnIdle();
    return RyShellWindow::Dispatch(evt);
}
