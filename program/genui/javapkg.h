// The packager of an EJB connector: packages its archives with Ant (packageEJB.xml and the
// script that runs it), or with the JDK's jar under a progress dialog, and deploys the
// enterprise archive through the deployment product's bootstrap. The program's own PATH and
// current folder are never changed: every tool runs with an environment and working folder of
// its own.
#pragma once

#include "program/gen/base/build/buildevt.h"

#include "platform/ryutil/rystring.h"
#include "repository/cmpmgr/rycompmgr.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class RyCancelDialog;
class RyCancelDialogCtrl;
class RyPackage;
class RyShellBuild;
class Window;

class JavaPackager : public JnBuild {
public:
    JavaPackager(JnGenTreeBoxEntry* pEntry, JnImplObj* pImpl, JnObjType* pType, char* pszFileName, char* pszImplName,
                 const char* pszObjectName, int iUnused, Window* pOwner, char fBatch, char fRunAtOnce);
    ~JavaPackager() override;

    // Package EJB Connector: the Ant project, application.xml and the script, which runs in a
    // build output window; 1 when it was started.
    int fPackageEJB();
    // Package (and Deploy) EJB Connector through the JDK's jar; 1 on success.
    int fPackageAndDeployEJB(bool fDeploy);
    // Deploy EJB Connector; 1 when the bootstrap ran and succeeded.
    int fDeployEJB();

    // The start of every operation: the names, the options, the build folder.
    bool fInitPackaging();
    bool fCheckDescriptors();
    bool fMakeEjbArchive();
    bool fMakeWebArchive();
    bool fMakeEnterpriseArchive();
    bool fMakeFunctionArchive();
    bool fInitJvmPackaging();

    // Runs the tool (an absolute path, or a name on the search path) with the arguments, each
    // one argument, in the build folder with the tool environment; true on exit code 0.
    bool fRunTool(const std::vector<std::string>& args);

    // The texts for the Ant project and the application descriptor.
    std::string sPackagingProjectText();
    std::string sApplicationXmlText() const;
    std::string sScriptText() const;

    // The files of the folder whose names begin with the name and end with "." and the
    // extension, each as prefix + file name + suffix, in name order.
    std::string sListFiles(const std::string& strName, const std::string& strExt, const std::string& strFolder,
                           const std::string& strPrefix, const std::string& strSuffix);
    std::string sGetParameterClassList();
    std::string sGetComponentClassList();
    std::string sGetJspList();

    // The message rule: the log in batch, else a box with OK.
    void Report(const std::string& strText);

    const std::string& rkConnectorName() const { return m_strConnectorName; }
    const std::string& rkPackageFolder() const { return m_strPackageFolder; }
    const std::string& rkArchiveName() const { return m_strArchiveName; }
    const std::string& rkEjbJarFolder() const { return m_strEjbJarFolder; }
    const std::string& rkJavaToolFolder() const { return m_strJavaToolFolder; }
    // The PATH the tools get; empty: the program's own.
    const std::string& rkToolPath() const { return m_strToolPath; }
    std::string sSrcFolder() const;
    std::string sBuildFolder() const;
    std::string sObjectFolder() const;
    RyCancelDialog* pkGetProgressDialog() const;
    RyShellBuild* pkGetBuildWindow() const { return m_pBuildWindow; }
    // Called at each step's cancel test, before the dialog's state is read (tests press Cancel
    // there).
    void SetStepHook(void (*pfnHook)(JavaPackager*, int iStep)) { m_pfnStepHook = pfnHook; }

private:
    bool fPrepareDeployment();
    bool fCheckArchive();
    bool fRunDeployment();
    void ReadDeployLog();
    void ReportDeployFailure();
    bool fSetJvmPath();
    bool fSetDeployPath();
    bool fAddFunctionClasses(const std::string& strName, const std::string& strPackage);
    bool fAddCalledFunctions(JnObj* pFunction, std::vector<JnObj*>& visited);
    void AddServerProperties();
    bool fCopyRuntimeArchive(bool fReplace);
    bool fCancelled(int iStep);
    void SetLine(int iLine, const std::string& strText);
    void SetProgress(int iPercent);
    int EndAbnormally();
    int iCountImplementedMethods();
    // The implementing functions of the package's methods, with the methods, in component,
    // interface and method order.
    void CollectMethods(std::vector<std::pair<JnObj*, JnObj*>>& methods);
    std::string sServerPropertiesFolder();
    std::string sRuntimeArchive() const;

    Window* m_pOwner = nullptr;
    RyComponentManagerClient m_client;
    std::unique_ptr<RyPackage> m_pPackage;
    std::unique_ptr<RyCancelDialogCtrl> m_pDialog;
    bool m_fUseObjectNames = true;
    bool m_fGenerateJsps = true;
    bool m_fLogHasContent = false;
    bool m_fCreateFunctionJar = true;
    std::string m_strConnectorName;
    std::string m_strPackageFolder;
    std::string m_strArchiveName;
    std::string m_strEjbJarFolder;
    std::string m_strJ2eeHome;
    std::string m_strJavaToolFolder;
    std::string m_strDeployFolder;
    std::string m_strClassPath;
    std::string m_strToolPath;
    // The names of each folder listed, read once, in name order.
    const std::vector<std::string>& rkFolderNames(const std::string& strFolder);
    std::unordered_map<std::string, std::vector<std::string>> m_folderNames;
    std::string m_strLines[2];
    RyShellBuild* m_pBuildWindow = nullptr;
    void (*m_pfnStepHook)(JavaPackager*, int) = nullptr;
};
