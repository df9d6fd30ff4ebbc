// The window a make's build program runs in, through the opener the window side installs.
#include "program/gen/base/build/ryshellrun.h"

namespace {
RyShellBuildOpener g_pfnOpen = nullptr;
} // namespace

RyShellBuildOpener InstallShellBuildOpener(RyShellBuildOpener pfnOpen)
{
    const RyShellBuildOpener pfnOld = g_pfnOpen;
    g_pfnOpen = pfnOpen;
    return pfnOld;
}

RyShellBuild* pkOpenShellBuild(const char* pszProgram, const char* pszArguments, const char* pszDirectory,
                               const char* pszLogFile, bool fWait)
{
    return g_pfnOpen ? g_pfnOpen(pszProgram, pszArguments, pszDirectory, pszLogFile, fWait) : nullptr;
}
