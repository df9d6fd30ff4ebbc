// The floating palette base.
#include "winbase/dialogs/jnwinpalette.h"

#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/winappstate.h"

JnWinPalette::JnWinPalette(unsigned uResId, DWORD dwPaletteType)
    : JnWinDialog(MainFrame(), uResId, 0), m_dwPaletteType(dwPaletteType)
{
    if (JnWinMDIBase* pFrame = MainFrame()) pFrame->RegisterPal(this);
}

JnWinPalette::~JnWinPalette()
{
    if (JnWinMDIBase* pFrame = MainFrame()) pFrame->UnRegisterPal(this);
}

void JnWinPalette::ShowPalette()
{
    if (!m_fHidden && !m_fClosed)
        Show();
    else
        Hide();
}

void JnWinPalette::Sleep()
{
    m_fHidden = 1;
    ShowPalette();
}

void JnWinPalette::WakeUp()
{
    m_fHidden = 0;
    ShowPalette();
}

void JnWinPalette::DrawAll(int)
{
    RePaint();
    Update();
}

LRESULT JnWinPalette::Dispatch(Event& evt)
{
    if (fDispatchDragMessage(evt)) return 0;
    return JnWinDialog::Dispatch(evt);
}
