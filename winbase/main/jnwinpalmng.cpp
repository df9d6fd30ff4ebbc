// The palette disabling counter.
#include "winbase/main/jnwinpalmng.h"

#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/winappstate.h"

namespace {
// Nesting depth of the disabling pairs; one for the library.
int g_iPaletteDisables = 0;
} // namespace

void JNDisablePalettes()
{
    if (g_iPaletteDisables == 0) JNEnablePalettes(0);
    ++g_iPaletteDisables;
}

void JNEnablePalettes()
{
    if (g_iPaletteDisables <= 0) return;
    if (--g_iPaletteDisables == 0) JNEnablePalettes(1);
}

void JNEnablePalettes(int fEnable)
{
    JnWinMDIBase* pFrame = MainFrame();
    if (!pFrame) return;
    if (fEnable)
        pFrame->Enable();
    else
        pFrame->Disable();
}

void JnForgetPaletteDisables() { g_iPaletteDisables = 0; }
