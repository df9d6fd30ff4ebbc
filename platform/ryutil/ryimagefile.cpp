// Picture files through the installed service.
#include "platform/ryutil/ryimagefile.h"

namespace {
// Forwards picture requests to one installed service and answers with failure or null while there
// is none. The pointer is not owned: whoever installs a service keeps it alive until another, or
// null, has replaced it.
RyImageFileService* g_pService = nullptr;
}

RyImageFileService* RyGetImageFileService() { return g_pService; }

RyImageFileService* RySetImageFileService(RyImageFileService* pService)
{
    RyImageFileService* pOld = g_pService;
    g_pService = pService;
    return pOld;
}

int CheckIfImageFormatIsSupported(const char* pszPath)
{
    return pszPath && g_pService ? g_pService->fIsSupported(pszPath) : 0;
}

bool ConvertImageFile(const char* pszSource, const char* pszTargetDir, std::string& strTarget)
{
    // Cleared before the checks, so a call that never reaches the service leaves no old path
    // behind.
    strTarget.clear();
    if (!pszSource || !pszTargetDir || !g_pService) return false;
    return g_pService->fConvert(pszSource, pszTargetDir, strTarget) != 0;
}

bool ConvertImageFile(const char* pszSource, const char* pszTargetDir)
{
    std::string strTarget;
    return ConvertImageFile(pszSource, pszTargetDir, strTarget);
}

std::unique_ptr<RyReportBitmap> LoadReportBitmap(const char* pszPath)
{
    // Ownership of the loaded picture passes to the caller.
    return pszPath && g_pService ? g_pService->pkLoad(pszPath) : nullptr;
}
