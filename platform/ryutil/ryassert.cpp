// Internal consistency failures go to a replaceable handler; by default, to the log.
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rylog.h"

namespace {
void DefaultAssertHandler(const char* pszSource, int iLine, const char* pszCondition)
{
    Logf("Internal error in %s at line %d (%s)", pszSource ? pszSource : "?", iLine, pszCondition ? pszCondition : "?");
}
RyAssertHandler g_pfnAssert = DefaultAssertHandler;
} // namespace

void RyAssertFailed(const char* pszSource, int iLine, const char* pszCondition)
{
    g_pfnAssert(pszSource, iLine, pszCondition);
}

RyAssertHandler RySetAssertHandler(RyAssertHandler pfn)
{
    RyAssertHandler pfnOld = g_pfnAssert;
    g_pfnAssert = pfn ? pfn : DefaultAssertHandler;
    return pfnOld;
}
