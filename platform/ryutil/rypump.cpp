// The pump of pending user-interface messages.
#include "platform/ryutil/rypump.h"

namespace {
RyMsgPump g_pPump = nullptr;
}

void PumpMsgs(int iMax)
{
    if (g_pPump) g_pPump(iMax);
}

RyMsgPump RySetMsgPump(RyMsgPump pPump)
{
    RyMsgPump pOld = g_pPump;
    g_pPump = pPump;
    return pOld;
}
