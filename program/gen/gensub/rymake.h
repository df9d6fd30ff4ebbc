// The C++ make's build projects and workspace solutions. A build project is one target of a
// workspace: its design name, project file, GUID and kind, and the project chained to it (a
// function's panel). A workspace solution lists its projects, each with four configuration
// lines, in the template "LIB/rymdlwks.tml" of the program folder.
#pragma once

#include "platform/ryutil/rystring.h"

// The least form of a build project: what a solution reads of it. The project classes of
// the makes derive from it.
class RyBuildProject {
public:
    RyBuildProject(const char* pszDesignName, const char* pszProjectFile, const char* pszGuid)
        : m_strDesignName(pszDesignName), m_strProjectFile(pszProjectFile), m_strGuid(pszGuid)
    {
    }
    RyBuildProject(const RyBuildProject&) = delete;
    RyBuildProject& operator=(const RyBuildProject&) = delete;
    // The chained project is not the project's own: its make deletes it.
    virtual ~RyBuildProject() = default;

    // External and COM connector functions, panels, executables and topics.
    virtual int fIsExternal() { return 0; }
    // Internal functions.
    virtual int fIsInternal() { return 0; }

    const RyString& sGetDesignName() const { return m_strDesignName; }
    const RyString& sGetProjectFile() const { return m_strProjectFile; }
    // 8-4-4-4-12 upper-case hexadecimal digits, without braces.
    const RyString& sGetGuid() const { return m_strGuid; }
    RyBuildProject* pkGetChained() const { return m_pChained; }
    void SetChained(RyBuildProject* pChained) { m_pChained = pChained; }

private:
    RyString m_strDesignName;
    RyString m_strProjectFile;
    RyString m_strGuid;
    RyBuildProject* m_pChained = nullptr;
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
