// The C++ make's build projects and workspace solutions. A build project is one target of a
// workspace: its design name, project file, GUID and kind, and the project chained to it (a
// function's panel). A workspace solution lists its projects, each with four configuration
// lines, in the template "LIB/rymdlwks.tml" of the program folder.
#pragma once

#include "program/gen/base/jngenlang.h"
#include "platform/ryutil/rystring.h"

#include <string>
#include <vector>

class JnBuild;
class Ry32WinCMake;

// A build project: one unit of generated code written as a project file from a template of
// the program folder's "LIB". The make that created it supplies folders and options.
class RyBuildProject {
public:
    // The least form, as a solution reads it (design name, project file, GUID).
    RyBuildProject(const char* pszDesignName, const char* pszProjectFile, const char* pszGuid);
    // From a build request; fChain asks the derived class for its chained project.
    RyBuildProject(Ry32WinCMake* pMake, JnBuild* pEntry, int fChain);
    // From names: a source the make found in its folder without a request.
    RyBuildProject(Ry32WinCMake* pMake, const char* pszFileName, const char* pszDesignName, int fChain);
    // Empty: the library and header projects set their own fields.
    RyBuildProject();
    RyBuildProject(const RyBuildProject&) = delete;
    RyBuildProject& operator=(const RyBuildProject&) = delete;
    // The chained project is not the project's own: its make deletes it.
    virtual ~RyBuildProject() = default;

    // ---- in slot order ----
    virtual RyString sGetTemplateName() { return RyString(); }
    virtual RyString sGetFunctionSourceDir() { return RyString(); }
    // The folder of build option "sourcedir" of the section, below the build file's folder.
    virtual RyString sGetSourceDir(const char* pszSection);
    virtual void SetDefaultTemplateDir();
    virtual void SetModelName();
    virtual int fCopyProject() { return 0; }
    // The template with its placeholders filled, as UTF-8 without a byte-order mark.
    virtual int fWriteProjectFile();
    // Every occurrence, left to right; a replacement is not searched again.
    virtual void ReplaceAll(std::string& strText, const std::string& strSearch, const std::string& strReplacement);
    virtual void FillPlaceholders(std::string& strText);
    // The user's pre- or post-build command lines of the configuration, for the templates that
    // take them; empty lines left out.
    std::vector<std::string> UserCommands(int fPost, int fDebug);
    virtual int fUsesPrecompiledHeader() { return 0; }
    // External and COM connector functions, panels, executables and topics.
    virtual int fIsExternal() { return 0; }
    // Internal functions.
    virtual int fIsInternal() { return 0; }
    virtual int fIsPanel() { return 0; }
    virtual int fIsExecutable() { return 0; }
    virtual int fIsTopic() { return 0; }
    virtual int fGetUsesOracle() { return m_fUsesOracle; }
    virtual int fIsBuildTarget() { return 1; }
    virtual RyString sGetTargetName(int) { return m_strDesignName; }
    virtual RyString sGetConfigurationName(int) { return RyString(); }
    virtual RyString sGetTargetExtension() { return RyString(".CPP"); }
    virtual RyString sGetProjectFilePath() { return RyString(); }
    virtual void DetectOracleUse() { m_fUsesOracle = 0; }

    // This project and each chained after it, until one is neither copied nor written.
    int fWriteChain();
    static RyString sXmlEscape(const RyString& str);
    // ReplaceAll on a copy, for callers without a project.
    static void ReplaceAllIn(std::string& strText, const std::string& strSearch, const std::string& strReplacement);
    // The "@REFERENCES=" libraries of the leading comment, as quoted paths in the target folder.
    void ReadReferences();

    const RyString& sGetDesignName() const { return m_strDesignName; }
    const RyString& sGetFileName() const { return m_strFileName; }
    const RyString& sGetProjectFile() const { return m_strProjectFile; }
    const RyString& sGetModelName() const { return m_strModelName; }
    const RyString& sGetReferences() const { return m_strReferences; }
    const RyString& sGetPlatform() const { return m_strPlatform; }
    // 8-4-4-4-12 upper-case hexadecimal digits, without braces.
    const RyString& sGetGuid() const { return m_strGuid; }
    RyString sGetTemplatePath() { return RyString(m_strTemplateDir.str() + sGetTemplateName().str()); }
    RyString sGetLibDir() const;
    RyString sGetTargetDir() const;
    RyString sGetDebugDefine() const;
    RyString sGetUserHeaders();
    RyString sGetLibraries() const;
    RyBuildProject* pkGetChained() const { return m_pChained; }
    void SetChained(RyBuildProject* pChained) { m_pChained = pChained; }
    JnBuild* pkGetEntry() const { return m_pEntry; }
    Ry32WinCMake* pkGetMake() const { return m_pMake; }
    int fIsOk() const { return m_fOk; }
    // A project whose file could not be written: its target fails, never built from an older file.
    int fIsUnwritten() const { return m_fUnwritten; }
    void SetTemplateDir(const char* pszDir) { m_strTemplateDir = pszDir; }

protected:
    // The request's names, the model's name, the template folder and a GUID: the work of the
    // request constructor, for a class that chooses its base's form by the request (m_pEntry).
    void InitFromRequest();

    JnBuild* m_pEntry = nullptr;
    Ry32WinCMake* m_pMake = nullptr;
    RyString m_strDesignName;
    RyString m_strFileName;
    RyString m_strProjectFile;
    RyString m_strPlatform;
    RyString m_strTemplateDir;
    RyString m_strReferences;
    RyString m_strGuid;
    int m_fUsesOracle = 0;
    int m_fOk = 1;
    RyBuildProject* m_pChained = nullptr;
    RyString m_strModelName;
    int m_fUnwritten = 0;
};

// A fresh GUID in the projects' form; all digits zero when none can be made.
RyString sNewProjectGuid();
// The product's version folder "QZ/Tarn/7.2.1".
const char* pszTarnVersionFolder();
// The first data location holding the version folder, with it and a trailing "/"; "" for none.
std::string sCommonAppDataTarnDir();
// The documents folder with the version folder, without a trailing "/"; "" for none.
std::string sDocumentsTarnDir();

// The user's folders as the desktop names them: the shared data locations in search order and
// the documents folder. The window side knows them and installs the calls when it loads
// (program/genui/rybldclient.cpp); without them there is no location and no documents folder.
struct RyDesktopFolders {
    std::vector<std::string> (*pfnDataLocations)();
    std::string (*pfnDocumentsFolder)();
};
// The table must outlive the process; answers the previous one, null when none was installed.
const RyDesktopFolders* InstallDesktopFolders(const RyDesktopFolders* pFolders);

// The C++ projects of the local Windows make: their source folder is that of the Windows
// group's own language ("<language>Function").
class RyBuildProjectWinC : public RyBuildProject {
public:
    RyBuildProjectWinC(Ry32WinCMake* pMake, JnBuild* pEntry, int fChain);
    RyBuildProjectWinC(Ry32WinCMake* pMake, const char* pszFileName, const char* pszDesignName, int fChain);
    RyString sGetTemplateName() override = 0;
    RyString sGetFunctionSourceDir() override { return sGetSourceDir(sGenFunctionSection(kGenGroupWindows).c_str()); }
    int fUsesPrecompiledHeader() override { return 1; }
    RyString sGetConfigurationName(int fDebug) override { return RyString(fDebug ? "Win32 Debug" : "Win32 Release"); }
    RyString sGetProjectFilePath() override;
    // The runtime settings file beside the executable's output; 1 when it is there afterwards.
    int fCopyRuntimeIni();

protected:
    // For the library and header projects.
    RyBuildProjectWinC() = default;
};

class RyBuildProjectWinCExt : public RyBuildProjectWinC {
public:
    using RyBuildProjectWinC::RyBuildProjectWinC;
    RyString sGetTemplateName() override { return RyString("/rywncExt.tml"); }
    int fIsExternal() override { return 1; }
};

class RyBuildProjectWinCInt : public RyBuildProjectWinC {
public:
    using RyBuildProjectWinC::RyBuildProjectWinC;
    RyString sGetTemplateName() override { return RyString("/rywncInt.tml"); }
    int fIsInternal() override { return 1; }
};

class RyBuildProjectWinCExtCOM : public RyBuildProjectWinC {
public:
    RyBuildProjectWinCExtCOM(Ry32WinCMake* pMake, JnBuild* pEntry, int fChain)
        : RyBuildProjectWinC(pMake, pEntry, fChain)
    {
    }
    RyString sGetTemplateName() override { return RyString("/rywncCom.tml"); }
    int fIsExternal() override { return 1; }
};

class RyBuildProjectPnl : public RyBuildProjectWinC {
public:
    RyBuildProjectPnl(Ry32WinCMake* pMake, JnBuild* pEntry);
    RyBuildProjectPnl(Ry32WinCMake* pMake, const char* pszFileName, const char* pszDesignName);
    RyString sGetTemplateName() override { return RyString("/rywncpnl.tml"); }
    int fIsExternal() override { return 1; }
    int fIsPanel() override { return 1; }
    RyString sGetTargetExtension() override { return RyString(".PNL"); }
};

class RyBuildProjectExe : public RyBuildProjectWinC {
public:
    RyBuildProjectExe(Ry32WinCMake* pMake, JnBuild* pEntry, int fResources);
    RyString sGetTemplateName() override { return RyString("/rywncexe.tml"); }
    void FillPlaceholders(std::string& strText) override;
    int fIsExternal() override { return 1; }
    int fIsExecutable() override { return 1; }
    RyString sGetTargetExtension() override { return RyString(".EXE"); }

private:
    int m_fResources = 0;
};

// A help topic's project; its folder is that of "RTFTopic".
class RyBuildProjectTopic : public RyBuildProject {
public:
    RyBuildProjectTopic(Ry32WinCMake* pMake, JnBuild* pEntry);
    RyString sGetTemplateName() override { return RyString("/rywnctpc.tml"); }
    RyString sGetFunctionSourceDir() override { return sGetSourceDir("RTFTopic"); }
    void FillPlaceholders(std::string& strText) override;
    int fIsExternal() override { return 1; }
    int fIsTopic() override { return 1; }
    RyString sGetConfigurationName(int fDebug) override { return RyString(fDebug ? "Win32 Debug" : "Win32 Release"); }
    RyString sGetTargetExtension() override { return RyString(".HPJ"); }
    RyString sGetProjectFilePath() override;
};

// The model's internals library "RY_<name>": no build target of its own.
class RyBuildProjectWinCLib : public RyBuildProjectWinC {
public:
    RyBuildProjectWinCLib(Ry32WinCMake* pMake, const char* pszName);
    RyString sGetTemplateName() override { return RyString("/rywnclib.tml"); }
    int fIsBuildTarget() override { return 0; }
    RyString sGetTargetExtension() override { return RyString(".LIB"); }

protected:
    RyBuildProjectWinCLib(Ry32WinCMake* pMake, const char* pszName, int fHeader);
};

// The model's precompiled header "RY_<name>_HDR".
class RyBuildProjectWinCHdr : public RyBuildProjectWinCLib {
public:
    RyBuildProjectWinCHdr(Ry32WinCMake* pMake, const char* pszName) : RyBuildProjectWinCLib(pMake, pszName, 1) {}
    RyString sGetTemplateName() override { return RyString("/rywnchdr.tml"); }
    int fIsBuildTarget() override { return 1; }
};

// The projects of the Windows NT server functions ("WinNTC"): the source is the request's, in
// the NT source folder; the project files go to "Project" beside the make's workspaces, which
// the NT build server reads through the same share. The model name is the model's with "_NT".
// No NT project takes a precompiled header: the server's compiler takes none, and the local NT
// make builds as the server does.
class RyBuildProjectWinNTC : public RyBuildProject {
public:
    RyBuildProjectWinNTC(Ry32WinCMake* pMake, JnBuild* pEntry, int fChain);
    RyString sGetTemplateName() override = 0;
    RyString sGetFunctionSourceDir() override;
    void SetModelName() override;
    RyString sGetConfigurationName(int fDebug) override { return RyString(fDebug ? "Win32 Debug" : "Win32 Release"); }
    RyString sGetProjectFilePath() override;
    // A "@USES_ORACLE=" line of the source's leading comment, read as the references are.
    void DetectOracleUse() override;

protected:
    // For the library and header projects.
    RyBuildProjectWinNTC() = default;
};

class RyBuildProjectWinNTCExt : public RyBuildProjectWinNTC {
public:
    using RyBuildProjectWinNTC::RyBuildProjectWinNTC;
    RyString sGetTemplateName() override { return RyString("/rywntExt.tml"); }
    int fIsExternal() override { return 1; }
};

class RyBuildProjectWinNTCExtCOM : public RyBuildProjectWinNTCExt {
public:
    using RyBuildProjectWinNTCExt::RyBuildProjectWinNTCExt;
    RyString sGetTemplateName() override { return RyString("/rywntCom.tml"); }
};

class RyBuildProjectWinNTCInt : public RyBuildProjectWinNTC {
public:
    using RyBuildProjectWinNTC::RyBuildProjectWinNTC;
    RyString sGetTemplateName() override { return RyString("/rywntInt.tml"); }
    int fIsInternal() override { return 1; }
};

class RyBuildProjectNTPnl : public RyBuildProjectWinNTC {
public:
    RyBuildProjectNTPnl(Ry32WinCMake* pMake, JnBuild* pEntry);
    RyString sGetTemplateName() override { return RyString("/rywntpnl.tml"); }
    int fIsExternal() override { return 1; }
    int fIsPanel() override { return 1; }
    RyString sGetTargetExtension() override { return RyString(".PNL"); }
};

// The NT internals library "RY_<name>_NT": no build target of its own.
class RyBuildProjectWinNTLib : public RyBuildProjectWinNTC {
public:
    RyBuildProjectWinNTLib(Ry32WinCMake* pMake, const char* pszName);
    RyString sGetTemplateName() override { return RyString("/rywntlib.tml"); }
    int fIsBuildTarget() override { return 0; }
    RyString sGetTargetExtension() override { return RyString(".LIB"); }

protected:
    RyBuildProjectWinNTLib(Ry32WinCMake* pMake, const char* pszName, int fHeader);
};

// The NT header project "RY_<name>_NT_HDR": it uses Oracle when the make knows an Oracle home.
class RyBuildProjectWinNTHdr : public RyBuildProjectWinNTLib {
public:
    RyBuildProjectWinNTHdr(Ry32WinCMake* pMake, const char* pszName);
    RyString sGetTemplateName() override { return RyString("/rywnthdr.tml"); }
    int fIsBuildTarget() override { return 1; }
    void DetectOracleUse() override;
};

// A workspace's solution file "<folder><name>.sln". Its text is kept in memory while the
// make adds projects and written once, by Close (the destructor closes too).
class RyMakeSolution {
public:
    // A missing solution, or any with fFresh, starts as the template; an existing one is
    // read. Without either no project is added.
    RyMakeSolution(const RyString& strFolder, const RyString& strName, int fFresh);
    RyMakeSolution(const RyMakeSolution&) = delete;
    RyMakeSolution& operator=(const RyMakeSolution&) = delete;
    ~RyMakeSolution();

    // The chained project first in the new form; then an external project in the new form,
    // an internal one in the old; any other is not registered (0).
    int fAddProject(RyBuildProject* pProject);
    // The project's entry before "<Global>" and its configuration lines before the second
    // "EndGlobalSection"; 0, changing nothing, without "<Global>" or an open solution.
    int fAddProjectNewForm(RyBuildProject* pProject);
    int fAddProjectOldForm(RyBuildProject* pProject);
    static RyString sProjectEntry(RyBuildProject* pProject);
    static RyString sConfigurationsNewForm(RyBuildProject* pProject);
    static RyString sConfigurationsOldForm(RyBuildProject* pProject);
    // Writes the text with CR LF line ends when it changed; failures are silent.
    void Close();
    const RyString& sGetPath() const { return m_strPath; }
    const RyString& sGetFolder() const { return m_strFolder; }
    int fIsOpen() const { return m_fOpen; }

private:
    int fInsert(RyBuildProject* pProject, const RyString& strConfigurations);

    RyString m_strPath;
    RyString m_strFolder;
    std::string m_strText;
    int m_fOpen = 0;
    int m_fChanged = 0;
};

// The workspace template: "LIB/rymdlwks.tml" of the program folder.
RyString sGetSolutionTemplatePath();

// The marker lines the C++ generators write into a source, read in lines of up to 1024
// bytes. The source type of the first "@TYPE=" line: 0 external, 1 internal, 4 COM
// connector; 3 without one, or for anything that is no readable file (which is reported).
enum { kSourceExternal = 0, kSourceInternal = 1, kSourceUnknown = 3, kSourceComConnector = 4 };
int iGetSourceType(const char* pszPath);
// The text after the first "=" of the first line holding "@FUNCTION=", without its line
// end; "" without one.
RyString sGetFunctionName(const char* pszPath);
// A "@PANEL=YES" or "@REPORT=YES" line, or a resource script "<name>.rc" beside the source.
int fHasPanelOrReport(const char* pszPath);
