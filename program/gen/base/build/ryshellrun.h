// The window a make's build program runs in. The window is the window side's (RyShellBuild,
// winbase/main/ryshellbuild.h), which installs its opening when it loads
// (program/genui/rybldclient.cpp); without it no program is started and a make has no window.
#pragma once

class RyShellBuild;

// Opens the window and starts the program with the arguments in the directory (blank: the
// current one); with fWait returns only when the build has ended.
using RyShellBuildOpener = RyShellBuild* (*)(const char* pszProgram, const char* pszArguments, const char* pszDirectory,
                                             const char* pszLogFile, bool fWait);
// Answers the previous opener, null when none was installed.
RyShellBuildOpener InstallShellBuildOpener(RyShellBuildOpener pfnOpen);
// The window running the program; null without an opener.
RyShellBuild* pkOpenShellBuild(const char* pszProgram, const char* pszArguments, const char* pszDirectory,
                               const char* pszLogFile, bool fWait);
