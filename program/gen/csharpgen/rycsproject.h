// The C# build projects: the model's default code library (every generated C# function), its
// resource dictionary, the executable of a function with a panel and the browser application
// of a function with a page. Each writes its project file from a template of the program
// folder's "LIB" and gives the lines by which it enters a solution; the executable kinds also
// put the application's files beside the generated sources.
#pragma once

#include "program/gen/base/build/rymake.h"

#include <string>

class RyBuildProjectCSharp : public RyBuildProject {
public:
    // The local C# build passes no make and no build request (the code library); the C# make
    // passes itself and the function's request.
    RyBuildProjectCSharp(Ry32WinCMake* pMake, JnBuild* pEntry, int fChain);

    RyString sGetTemplateName() override { return RyString("/DefaultCodeLibrary.csproj.tml"); }
    // The C# source folder: that of the functions' implementation "C#".
    RyString sGetFunctionSourceDir() override;
    RyString sGetConfigurationName(int fDebug) override { return RyString(fDebug ? "Debug" : "Release"); }
    RyString sGetTargetExtension() override { return RyString(".CS"); }
    RyString sGetProjectFilePath() override { return RyString(sGetProjectFolder().str() + m_strProjectFile.str()); }
    // The C# placeholders, then the common set; every value XML-escaped.
    void FillPlaceholders(std::string& strText) override;

    // The folder of the project file, with a trailing "/".
    virtual RyString sGetProjectFolder() { return RyString(sGetFunctionSourceDir().str() + "/Src/"); }
    // The executable kinds' application files; nothing for the others.
    virtual void CopyApplicationFiles() {}
    virtual RyString sGetSolutionEntry();

    RyString sGetExeSolutionEntry(int fXbap);
    RyString sGetSolutionConfigurations(int iUnused);
    // The "<Reference>" elements: the assemblies of the referenced folder, then the
    // additional references.
    RyString sGetAssemblyReferences();
    // The "<COMReference>" group of the model's ActiveX reference file; "" without the file.
    RyString sGetActiveXReferences();
    // The application file from "Bootstrap.<file>.tml" into "Src/<folder>/<F>.<file>" (an
    // "xbap." prefix dropped); an existing "App.xaml" is kept. 1 when written or kept.
    int fWriteApplicationFile(const char* pszFile, const char* pszFolder);
    // "<F>.exe.config" from the installation's runtime launcher configuration.
    int fCopyExeConfig();
    // "Src/Images/<name>" from the installation's "Bmp3".
    int fCopyImage(const char* pszName);

    const RyString& sGetCodeLibraryName() const { return m_strCodeLibraryName; }
    const RyString& sGetNamespace() const { return m_strNamespace; }
    const RyString& sGetApplicationIcon() const { return m_strApplicationIcon; }
    const RyString& sGetControlTemplates() const { return m_strControlTemplates; }

protected:
    RyString m_strCodeLibraryName;
    RyString m_strDefaultNamespace;
    RyString m_strNamespace;
    RyString m_strApplicationIcon;
    RyString m_strPlatformTarget;
    int m_fSplashScreen = 0;
    RyString m_strSplashScreenFile;
    RyString m_strReferencedAssemblyFolder;
    RyString m_strResourceDictionaryExtension;
    // The executables' control templates of the application's XAML.
    RyString m_strControlTemplates;
};

class RyBuildProjectCSharpResourceDictionary : public RyBuildProjectCSharp {
public:
    RyBuildProjectCSharpResourceDictionary(Ry32WinCMake* pMake, JnBuild* pEntry, int fChain);
    RyString sGetTemplateName() override { return RyString("/DefaultCodeLibraryResourceDictionary.csproj.tml"); }
    // "ResourceDictionary/<extension>/" of the C# source folder, which is not made: without it
    // nothing is written.
    RyString sGetProjectFolder() override;
    int fWriteProjectFile() override;
    RyString sGetSolutionEntry() override;
};

class RyBuildProjectCSharpExe : public RyBuildProjectCSharp {
public:
    RyBuildProjectCSharpExe(Ry32WinCMake* pMake, JnBuild* pEntry, int iUnused);
    RyString sGetTemplateName() override { return RyString("/Bootstrap.exe.csproj.tml"); }
    RyString sGetTargetExtension() override { return RyString(".EXE"); }
    int fIsExecutable() override { return 1; }
    void CopyApplicationFiles() override;

protected:
    // The executable's fields, for the browser application.
    RyBuildProjectCSharpExe(Ry32WinCMake* pMake, JnBuild* pEntry, const char* pszKind);
};

class RyBuildProjectCSharpXbap : public RyBuildProjectCSharpExe {
public:
    RyBuildProjectCSharpXbap(Ry32WinCMake* pMake, JnBuild* pEntry, int iUnused);
    RyString sGetTemplateName() override { return RyString("/Bootstrap.xbap.csproj.tml"); }
    void CopyApplicationFiles() override;
};

// The code library's project, and its resource dictionary's when "GenerateResourceDictionary"
// asks for one, written; answers their solution entries and configurations and the folder of
// the solution templates.
void WriteCSharpLibraryProjects(std::string& strEntries, std::string& strConfigurations, std::string& strTemplateDir);
