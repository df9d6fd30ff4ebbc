// The seam of the picture service.
#include "platform/ryguicore/rypicsvc.h"

namespace {
// Keeps one unowned pointer to the installed service, null at first and again after setting null.
RyPictureService* g_pService = nullptr;
}

RyPictureService* RyGetPictureService() { return g_pService; }

RyPictureService* RySetPictureService(RyPictureService* pService)
{
    RyPictureService* pOld = g_pService;
    g_pService = pService;
    return pOld;
}
