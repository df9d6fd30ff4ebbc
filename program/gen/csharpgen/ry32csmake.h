// The local C# make: one project per C# function that has a panel or a page, one solution
// "<model>.exe.sln" for all of them from the template "LIB/Bootstrap.exe.sln.tml", and the
// C# builder run on that solution in a build output window. It keeps no workspaces and does
// not use the build manager.
#pragma once

#include "program/gen/base/jngenlang.h"
#include "program/gen/base/build/win32mak.h"

#include <string>

// The C# builder's arguments for a solution: the solution, the configuration and the log file
// it writes, as a Windows command line the build window splits without a shell (the log file's
// opening quote is not closed).
std::string sCSharpBuilderArgs(const std::string& strSolution, const std::string& strConfiguration,
                               const std::string& strLogFile);

class Ry32CSharpMake : public Ry32WinCMake {
public:
    Ry32CSharpMake(int iSource, int iOperation, int fRunAtOnce);

    int iGetWorkspaceSize() override { return 0; }
    RyString sGetWorkspaceBaseName() override;
    // The projects of the entries, the solution, the builder; answers fHasTargets (0).
    int fMake(const std::vector<JnBuild*>& entries, const RyString& strRoot) override;
    void AddProjects(const std::vector<JnBuild*>& entries) override;
    RyBuildProject* pkNewLibraryProject(const RyString&) override { return nullptr; }
    RyBuildProject* pkNewHeaderProject(const RyString&) override { return nullptr; }
    int fIsDebug() override;
    RyString sGetLibDir() override;
    RyString sGetTargetDir() override;
    RyString sGetBuildSummaryPath(const RyString&) override { return RyString(); }
    int fStopOnError() override { return 0; }
    int fForceRebuild() override { return 1; }
    RyString sGetImplementationName() override { return RyString(sGenPlaceLanguage(kGenGroupCSharp).c_str()); }
    RyString sGetLibraries() override;
    virtual RyString sGetCSharpSourceDir();

    // "Src/<model>.exe.sln" of the C# source folder from the template, its markers replaced
    // by the entries and the configuration lines; 1 when written.
    int fWriteSolution(const RyString& strEntries, const RyString& strConfigurations);
    // Starts the builder on the solution in a build output window; 1 when started. Without
    // the builder or the compiler, the box 59992 and 0.
    int fRunMSBuild();

    // Whether the build output window waits for the builder (a batch run at once).
    const RyString& sGetEntries() const { return m_strEntries; }
    const RyString& sGetConfigurations() const { return m_strConfigurations; }

private:
    RyString m_strCSharpSourceDir;
    RyString m_strEntries;
    RyString m_strConfigurations;
};

// The C# builder of the program folder ("bin/rycsbuild").
std::string sCSharpBuilderPath();
