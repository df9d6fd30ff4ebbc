// The EJB connector packager.
#include "program/genui/javapkg.h"

#include "program/gen/base/gensub.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/base/ryfncpackage.h"
#include "program/gen/base/build/ryjavamake.h"
#include "program/gen/base/build/rycsmake.h"
#include "program/gen/base/build/rymake.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rychild.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryfileutil.h"
#include "platform/ryutil/ryjdkkeys.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rymember.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenobj.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnapplication.h"
#include "winbase/dialogs/rycanceldialog.h"
#include "winbase/error/errreport.h"
#include "winbase/main/ryshellbuild.h"
#include "resources/ids/generate.h"
#include "resources/ids/javapkg.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unordered_set>

// Packages an EJB connector into jar, war and ear archives, and can deploy the result. One path
// writes an Ant project, a shell script and an application descriptor and hands them to a shell
// build; the other runs the JDK's jar step by step behind a cancel dialog. Both start with
// fInitPackaging, which reads the options and derives the names and folders that later steps share
// as members. In the second path the order is fixed: the war takes in the finished EJB jar, and
// the ear takes in both. Deployment repeats the initialization, so it can also be entered alone.
extern char** environ;

namespace {
namespace fs = std::filesystem;

// The name has no extension: the Ant project passes it bare as appjarname, while the jar path
// appends ".jar" itself.
const char* const kFunctionJar = "TarnAppFncs";
// The packager's texts (they have no resource ids).
constexpr const char* kEjbNoJ2eeHome = "J2EE home directory path not set under EJB Connector Options";
// fRunTool reports this whenever a child cannot be started, so it can also appear when java is
// launched for deployment.
constexpr const char* kEjbNoJarProcess = "Error! Failed to create Jar process";
constexpr const char* kEjbNoJre =
    "Error! Unable to locate JRE installed with QZ Tarn. Please reinstall Corvida Tarn and try packaging again";
constexpr const char* kEjbNoJvm =
    "Error! jvm.dll not found in path [%s]. Please reinstall QZ Tarn and try packaging again";
constexpr const char* kEjbJ2eeNotFolder = "Error! The J2EE home directory [%s] is not a folder - unable to package";
constexpr const char* kEjbNoJarDescriptor = "Error! Deployment descriptor %sJar.xml does not exist";
// The caller supplies the whole base name, so for the web descriptor it passes the archive name
// with "War" already appended.
constexpr const char* kEjbNoDescriptor = "Error! Deployment descriptor %s.xml does not exist";
constexpr const char* kEjbPackagingAbnormal = "EJB Connector '%s.ear' packaging ended abnormally.";
constexpr const char* kEjbInitializing = "Initializing...";
constexpr const char* kEjbPackagingTitle = "Packaging EJB Connector";
constexpr const char* kEjbCheckingTargets = "Checking for target files...";
constexpr const char* kEjbPackagingJar = "Packaging EJB Connector archive file...";
constexpr const char* kEjbPackagingWar = "Packaging EJB Connector web archive file...";
constexpr const char* kEjbPackagingEar = "Packaging EJB Connector enterprise archive file...";
constexpr const char* kEjbPackaged = "EJB Connector '%s.ear' packaged successfully.";
constexpr const char* kEjbPackagingComplete = "Packaging complete!";
constexpr const char* kEjbLaunchingDeployment = "Launching Solvar Wren Deployment Wizard...";
constexpr const char* kEjbNoDeploymentProduct =
    "Error! Could not find a valid instalation of Solvar Wren - Unable to deploy!";
// This text and the one below enclose the quoted key that fPrepareDeployment puts between them, so
// the trailing and leading spaces matter.
constexpr const char* kEjbNoRegistryKey = "Error! Could not find registry key ";
constexpr const char* kEjbUnableToDeploy = " - Unable to deploy!";
constexpr const char* kEjbNoArchive = "Error! Archive file '%s.ear' does not exist - Unable to deploy";
constexpr const char* kEjbDeployFailed = "There was an error during the deployment of EJB Connector '%s.ear'.";
constexpr const char* kEjbDeployed = "EJB Connector '%s.ear' deployed successfully.";
constexpr const char* kEjbSeeLog = "See %s/bin/WrenLog.txt for further details.";

std::string Option(const char* pszSection, const char* pszKey, const char* pszDefault)
{
    return pszGetBuildOption(pszSection, pszKey, pszDefault).str();
}

// Gives an empty string when no local model is open or the model has no name, so callers can build
// text from it without a null test.
std::string ModelName()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    return pMdl && pMdl->ModelName() ? pMdl->ModelName() : "";
}

std::string Escaped(const std::string& str) { return RyBuildProject::sXmlEscape(RyString(str)).str(); }

// The returned pointer may refer to the local buffer, so the name is copied into a std::string
// before the buffer goes out of scope. A null object or a null name gives an empty string.
std::string PlainName(JnObj* pObj)
{
    if (!pObj) return "";
    char szName[JnObj::kNameBufLen] = "";
    const char* psz = pObj->pszName(szName, JN_NAME_NO_SCOPE, nullptr);
    return psz ? psz : "";
}

std::string Identifier(const std::string& str) { return sMakeJavaIdentifier(RyString(str)).str(); }

// The name the Java generator gave the function's classes.
std::string FunctionImplName(JnObj* pFunction) { return sFunctionClassBaseName(pFunction).str(); }

// The class name of a method's parameter classes and page: the method's own name with object
// names, else its implementing function's implementation name.
std::string MethodClassName(JnObj* pMethod, JnObj* pFunction, bool fUseObjectNames)
{
    return Identifier(fUseObjectNames ? RyComponentManager::GetOriginalName(pMethod).str()
                                      : FunctionImplName(pFunction));
}

// A file name that stays one name in the build folder: no separator, no leading dot.
std::string sFileWord(std::string str)
{
    // The cast to unsigned char is required because isalnum is undefined for negative values,
    // which a plain char holding a non-ASCII byte can have.
    for (char& c : str)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') c = '_';
    if (!str.empty() && str.front() == '.') str.front() = '_';
    return str;
}

// Only the value is escaped. The property name is written as it is, so it must be a literal that
// needs no escaping inside an XML attribute.
std::string Property(const char* pszName, const std::string& strValue)
{
    return "\t<property name=\"" + std::string(pszName) + "\" value=\"" + Escaped(strValue) + "\"/>\n";
}

std::string Param(const char* pszName, const std::string& strValue)
{
    return "\t\t\t<param name=\"" + std::string(pszName) + "\"\tvalue=\"" + Escaped(strValue) + "\"/>\n";
}

// Wraps one antcall in a target of its own. Ant runs the called target with these params
// overriding properties of the same name, which is how one set of imported targets serves
// different archives. strParams must be text built by Param.
std::string Target(const char* pszName, const char* pszCall, const std::string& strParams)
{
    return "\t<target name=\"" + std::string(pszName) + "\">\n\t\t<antcall target=\"" + pszCall + "\">\n" + strParams +
           "\t\t</antcall>\n\t</target>\n\n\n";
}

// The format must hold exactly one %s and no other conversion, since a single string is passed.
// The result is cut at 4095 characters.
std::string Formatted(const char* pszFormat, const std::string& strValue)
{
    char szText[4096];
    std::snprintf(szText, sizeof szText, pszFormat, strValue.c_str());
    return szText;
}

// The umask can only be read by setting it, so it is set to 0 and restored at once. With a umask
// of 022 the result is 0777 & ~022 = 0755, the mode a newly made executable would normally get.
mode_t ExecutableMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0777 & ~mask;
}

std::string JdkFolder() { return RyGetJdkHome(); }
} // namespace

JavaPackager::JavaPackager(JnGenTreeBoxEntry* pEntry, JnImplObj* pImpl, JnObjType* pType, char* pszFileName,
                           char* pszImplName, const char* pszObjectName, int iUnused, Window* pOwner, char fBatch,
                           char fRunAtOnce)
    : JnBuild(pEntry, pImpl, pType, pszFileName, pszImplName, pszObjectName, iUnused, fBatch, fRunAtOnce),
      m_pOwner(pOwner)
{
}

// Nothing of the program's environment was changed: nothing is set back.
JavaPackager::~JavaPackager() = default;

// Null in batch mode, where no dialog is made, and again once packaging has ended and the dialog
// was released.
RyCancelDialog* JavaPackager::pkGetProgressDialog() const { return m_pDialog ? m_pDialog->GetCancelDialog() : nullptr; }

// The result has no trailing slash, unlike sBuildFolder, so callers add "/" before a file name.
std::string JavaPackager::sSrcFolder() const
{
    return sResolveBuildFolder(pkGetImplObj() ? pkGetImplObj()->GetSourceDir() : "") + "/Src";
}

std::string JavaPackager::sObjectFolder() const
{
    return sResolveBuildFolder(pkGetImplObj() ? pkGetImplObj()->GetObjectDir() : "");
}

// The trailing slash is part of the contract: callers append file names and package folders
// directly.
std::string JavaPackager::sBuildFolder() const { return sObjectFolder() + "/Bld/"; }

// Batch runs must not stop for an answer, so the text goes to the error log there. Otherwise it is
// shown in a message box owned by m_pOwner, and it is dropped if there is no modal service.
void JavaPackager::Report(const std::string& strText)
{
    if (fIsBatch()) {
        ErrorLog(kMsgBuildExpansion, strText.c_str());
        return;
    }
    if (RyModalService* pModal = RyGetModalService()) pModal->MessageBox(strText.c_str(), nullptr, MB_OK, m_pOwner);
}

// Sets up the state that every later step reads, and is the first call of both packaging paths and
// of deployment. It may run twice on one packager, so it replaces the package object and resets
// the flags instead of relying on their initial values.
bool JavaPackager::fInitPackaging()
{
    JnObj* pObj = pobjGetObject();
    if (!pObj) return false;
    m_pPackage.reset();
    // The component object belongs to this method until it is handed to m_pPackage. If it turns
    // out not to be a package it is deleted here, because nothing else holds it.
    RyCMObjectBase* pBase = RyComponentManager::GetComponentObject(pObj);
    auto* pPackage = dynamic_cast<RyPackage*>(pBase);
    if (!pPackage) {
        delete pBase;
        return false;
    }
    m_pPackage.reset(pPackage);
    m_fUseObjectNames = Option(sGenConnectorSection(kGenGroupJava).c_str(), "Use object names", "Y") == "Y";
    // The connector name is kept unconverted with object names, because it is turned into an
    // identifier separately for the folder and for the archive. Without object names it starts
    // from the implementation name.
    m_strConnectorName = m_fUseObjectNames ? PlainName(pObj) : Identifier(m_pPackage->get_ImplName().str());
    m_strPackageFolder = Identifier(m_strConnectorName);
    JnObj* pOutermost = pObj;
    int n = 0;
    // Walks outward through the enclosing scopes, putting each name in front. A package Calc
    // inside Sub inside Main gives "Calc", then "Sub/Calc", then "Main/Sub/Calc". pOutermost ends
    // as the last scope reached, or the object itself if it has none. The limit of 64 steps ends
    // the walk even if the scopes form a cycle.
    for (JnObj* p = pObj->pobjGetScope(); p && n < 64; p = p->pobjGetScope(), ++n) {
        if (m_fUseObjectNames) m_strPackageFolder = Identifier(PlainName(p)) + "/" + m_strPackageFolder;
        pOutermost = p;
    }
    m_strArchiveName = m_fUseObjectNames ? Identifier(m_strConnectorName) : sFileWord(m_pPackage->get_FileName().str());
    m_strEjbJarFolder = m_fUseObjectNames ? PlainName(pOutermost) : Identifier(m_pPackage->get_ImplName().str());
    m_fGenerateJsps = Option(sGenConnectorSection(kGenGroupJava).c_str(), "Generate JSPs", "Y") == "Y";
    // Makes the first function added create the function jar afresh, so classes from an earlier
    // run do not stay in it. fAddFunctionClasses clears the flag after its first success.
    m_fCreateFunctionJar = true;
    m_strJ2eeHome = Option(sGenConnectorSection(kGenGroupJava).c_str(), "J2EE Path", "");
    // A missing J2EE path ends the initialization, and so stops the Ant path and deployment as
    // well as packaging with jar.
    if (m_strJ2eeHome.empty()) {
        ErrorLog(kMsgBuildExpansion, kEjbNoJ2eeHome);
        return false;
    }
    // The tools start in the build folder; the program's own folder stays.
    std::error_code ec;
    fs::create_directories(sBuildFolder(), ec);
    // Cleared so that a deployment that fails before its tool runs does not send the user to a log
    // left by an earlier attempt.
    m_fLogHasContent = false;
    return true;
}

// ---- Packaging with Ant. ----

std::string JavaPackager::sServerPropertiesFolder()
{
    return Option(sGenConnectorSection(kGenGroupJava).c_str(), "Server properties path", "");
}

// Builds the whole Ant project as text. The values come from the build options and from the
// members set by fInitPackaging, so that must have succeeded first. The work itself is in the
// targets of the imported build file, which the targets written here call with their parameters.
std::string JavaPackager::sPackagingProjectText()
{
    const std::string strRuntime = RyJavaMake::sRuntimeFolder();
    const std::string strModel = ModelName();
    // The code library falls back to the model name when the option is not set.
    const std::string strLibrary =
        Option(sGenBuildSection(kGenGroupJava).c_str(), "DefaultCodeLibraryName", strModel.c_str());
    std::string out = "\n";
    out += "<project name=\"TarnJava\" basedir=\".\" default=\"packageejb\">\n\n";
    out += "\t<import file=\"" + Escaped(strRuntime + "/bin/tarnjavabuild.xml") + "\"/>\n\n";
    out += Property("ryjava.dir", strRuntime);
    out += Property("tarnclasspath", "${ryjava.dir}/lib/RyRun.jar") + "\n";
    out += Property("src.dir", sSrcFolder());
    out += Property("build.dir", sBuildFolder());
    out += Property("compiler", Option(sGenBuildSection(kGenGroupJava).c_str(), "CompilerAlias", ""));
    out += Property("jdkclasspath", Option(sGenBuildSection(kGenGroupJava).c_str(), "JDKClasses", ""));
    out += Property("usrclasspath", Option(sGenBuildSection(kGenGroupJava).c_str(), "UserClasses", "")) + "\n";
    out += Property("jar_compress", "true") + "\n";
    out += Property("debug", Option(sGenBuildSection(kGenGroupJava).c_str(), "Debug", "1") == "1" ? "on" : "off");
    out += Property("encoding", Option(sGenBuildSection(kGenGroupJava).c_str(), "Encoding", "Default")) + "\n";
    out += Property("jobname", m_strArchiveName) + "\n";
    out += Property("j2ee_home", Option(sGenConnectorSection(kGenGroupJava).c_str(), "J2EE Path", "")) + "\n";
    // Ant expands ${...} when a property is set, so this line must follow the properties it refers
    // to: build.dir, jdkclasspath, usrclasspath, tarnclasspath and j2ee_home.
    out += Property("classpath",
                    "${build.dir}:${jdkclasspath}:${usrclasspath}:${tarnclasspath}:${j2ee_home}/lib/javaee.jar") +
           "\n\n";
    // A blank server properties path is not an error here: the runtime folder takes its place and
    // a message is logged to say so.
    std::string strProperties = sServerPropertiesFolder();
    if (strProperties.empty()) {
        strProperties = strRuntime;
        ErrorLog(kMsgEjbServerPropertiesBlank, "", strRuntime.c_str());
    }
    out += Property("serverPropertieslocation", strProperties) + "\n";
    out += Target("ListOfFilesToCompile", "buildjava", Param("jobname", strModel + ".java"));
    out += Target("ejbcleanup", "ejbclean", Param("strDefaultCodeLibName", strLibrary));
    out += Target("packageappjar", "appjar", Param("appjarname", kFunctionJar) + Param("packagename", strLibrary));
    out += Target("packageejbjar", "buildejb",
                  Param("implename", m_strArchiveName) + Param("ejbjarfolder", m_strEjbJarFolder));
    if (m_fGenerateJsps) out += Target("packagewar", "buildwar", Param("implename", m_strArchiveName));
    out += Target("packageear", "buildear3.x",
                  Param("implename", m_strArchiveName) + Param("strDefaultCodeLibName", strLibrary) +
                      Param("appjarname", kFunctionJar));
    // Ant runs the dependencies from left to right, so the clean-up comes first and the ear last,
    // after the archives it is made from. packagewar is listed under the same flag that writes the
    // target, since Ant rejects a dependency on a target that does not exist.
    std::string strDepends = "ejbcleanup, packageappjar, packageejbjar";
    if (m_fGenerateJsps) strDepends += ", packagewar";
    strDepends += ", packageear";
    out += "\t<target name=\"packageejb\" depends=\"" + strDepends + "\">\n\t</target>\n\n\n";
    out += "</project>\n";
    return out;
}

std::string JavaPackager::sApplicationXmlText() const
{
    const std::string strName = Escaped(m_strArchiveName);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<application id=\"Application_ID\" version=\"5\" xmlns=\"http://java.sun.com/xml/ns/javaee\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:schemaLocation=\"http://java.sun.com/xml/ns/javaee "
           "http://java.sun.com/xml/ns/javaee/application_5.xsd\">\n";
    out += "\t<display-name>" + strName + "</display-name>\n";
    out += "\t<module>\n\t\t<ejb>" + strName + ".jar</ejb>\n\t</module>\n";
    out += "\t<module>\n\t\t<web>\n\t\t\t<web-uri>" + strName +
           ".war</web-uri>\n\t\t\t<context-root></context-root>\n\t\t</web>\n\t</module>\n";
    out += "</application>\n";
    return out;
}

// The Ant folder under the program directory is put before the inherited PATH, so that its ant is
// found first. With exec, Ant replaces the shell, and the script's exit status is Ant's own.
std::string JavaPackager::sScriptText() const
{
    return "#!/bin/sh\nPATH=" + sShellWord(std::string(RyGetProgramDir()) + "/RyJava/apache-ant/bin") +
           ":\"$PATH\"\nexport PATH\nexec ant -f " + sShellWord(sSrcFolder() + "/packageEJB.xml") + "\n";
}

// The project, script and application descriptor must all be on disk before the shell build
// starts, because it begins reading them at once. A result of 1 means that the build was started;
// it does not carry Ant's own result.
int JavaPackager::fPackageEJB()
{
    if (!fInitPackaging()) return 0;
    std::error_code ec;
    fs::create_directories(sSrcFolder(), ec);
    if (!fRyWriteWholeFile(sSrcFolder() + "/packageEJB.xml", sPackagingProjectText())) return 0;
    const std::string strScript = sObjectFolder() + "/TarnAntEJB.sh";
    // The script gets its execute permission when it is written, within what the user's umask
    // allows.
    if (!fRyWriteWholeFile(strScript, sScriptText(), static_cast<int>(ExecutableMode()))) return 0;
    if (!fRyWriteWholeFile(sSrcFolder() + "/application.xml", sApplicationXmlText())) return 0;
    const std::string strProgram = "\"" + strScript + "\"";
    // A batch run waits for the build to end. An interactive run returns at once and gives the
    // build window the focus.
    const bool fWait = fIsBatch() != 0;
    auto* pWindow = new RyShellBuild(strProgram.c_str(), "", sObjectFolder().c_str(), "", fWait);
    if (!fWait) pWindow->SetFocus();
    m_pBuildWindow = pWindow;
    return 1;
}

// ---- Packaging with the JDK's jar. ----

bool JavaPackager::fRunTool(const std::vector<std::string>& args)
{
    if (args.empty()) return false;
    RyChildStart start;
    start.args = args;
    start.strFolder = sBuildFolder();
    // The child gets a copy of this process's environment in which PATH is left out and then added
    // once with the tool path. The packager's own environment stays as it is.
    if (!m_strToolPath.empty()) {
        for (char** p = environ; p && *p; ++p)
            if (std::strncmp(*p, "PATH=", 5) != 0) start.env.push_back(*p);
        start.env.push_back("PATH=" + m_strToolPath);
    }
    const pid_t pid = RySpawnChild(start);
    if (pid <= 0) {
        Report(kEjbNoJarProcess);
        return false;
    }
    const int iStatus = RyWaitChild(pid);
    if (iStatus < 0) return true;
    // Only a normal exit with code 0 counts as success; a child ended by a signal is a failure,
    // just like a nonzero exit code.
    return WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0;
}

std::string JavaPackager::sRuntimeArchive() const { return RyJavaMake::sRuntimeFolder() + "/lib/RyRun.jar"; }

// Locates the JDK and accepts it only if its server JVM library is present. m_strJavaToolFolder
// and m_strToolPath are set only after that test, so the jar steps, which build their program path
// from the first, must come after this call.
bool JavaPackager::fSetJvmPath()
{
    const std::string strJvm = JdkFolder();
    if (strJvm.empty()) {
        Report(kEjbNoJre);
        return false;
    }
    std::error_code ec;
    if (!fs::is_regular_file(strJvm + "/lib/server/libjvm.so", ec)) {
        Report(Formatted(kEjbNoJvm, strJvm));
        return false;
    }
    m_strJavaToolFolder = strJvm;
    const char* pszPath = std::getenv("PATH");
    m_strToolPath = strJvm + ":" + std::string(RyGetProgramDir()) + "/bin:" + (pszPath ? pszPath : "");
    return true;
}

bool JavaPackager::fInitJvmPackaging()
{
    if (!fInitPackaging()) return false;
    for (const std::string& str : {std::string("."), sBuildFolder(), std::string(RyGetProgramDir()), sRuntimeArchive(),
                                   m_strJ2eeHome, m_strJ2eeHome + "/lib/j2ee.jar", m_strJ2eeHome + "/lib/locale"})
        m_strClassPath += str + ":";
    std::error_code ec;
    // "J2EE Path" names the JDK's folder: a file there cannot be one.
    if (!fs::is_directory(m_strJ2eeHome, ec)) {
        Report(Formatted(kEjbJ2eeNotFolder, m_strJ2eeHome));
        return false;
    }
    return fSetJvmPath();
}

// Does not stop at the first missing file, so the user is told about both descriptors in one run.
// The web descriptor matters only when JSPs are generated.
bool JavaPackager::fCheckDescriptors()
{
    bool fOk = true;
    if (!rkGetSourceFile().Exists()) {
        Report(Formatted(kEjbNoJarDescriptor, m_strArchiveName));
        fOk = false;
    }
    std::error_code ec;
    if (m_fGenerateJsps && !fs::is_regular_file(sSrcFolder() + "/" + m_strArchiveName + "War.xml", ec)) {
        Report(Formatted(kEjbNoDescriptor, m_strArchiveName + "War"));
        fOk = false;
    }
    return fOk;
}

// The sorted names are kept per folder, and later calls do not read the folder again. The classes
// and pages must therefore exist before the first lookup, because files added afterwards are not
// seen. A folder that cannot be read gives an empty list, which is kept too.
const std::vector<std::string>& JavaPackager::rkFolderNames(const std::string& strFolder)
{
    auto it = m_folderNames.find(strFolder);
    if (it != m_folderNames.end()) return it->second;
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator d(strFolder, ec), end; !ec && d != end; d.increment(ec))
        if (d->is_regular_file(ec)) names.push_back(d->path().filename().string());
    std::sort(names.begin(), names.end());
    return m_folderNames.emplace(strFolder, std::move(names)).first->second;
}

// Returns the matches as one string, with the prefix and suffix put around each. With "In_Add",
// "class", prefix "Main/Calc/" and suffix ":", the file In_Add.class gives
// "Main/Calc/In_Add.class:". The name is matched as a beginning, so nested classes such as
// In_Add$1.class are found too.
std::string JavaPackager::sListFiles(const std::string& strName, const std::string& strExt,
                                     const std::string& strFolder, const std::string& strPrefix,
                                     const std::string& strSuffix)
{
    // The folder is read once; the names that begin with the name are found by their order.
    const std::vector<std::string>& names = rkFolderNames(strFolder);
    const std::string strEnd = "." + strExt;
    std::string out;
    // In sorted order the names sharing a beginning stand together, so the search starts at the
    // first candidate and stops at the first name that no longer matches.
    for (auto it = std::lower_bound(names.begin(), names.end(), strName);
         it != names.end() && it->compare(0, strName.size(), strName) == 0; ++it)
        if (it->size() > strEnd.size() && it->compare(it->size() - strEnd.size(), strEnd.size(), strEnd) == 0)
            out += strPrefix + *it + strSuffix;
    return out;
}

// Appends a pair of method and implementing function for each interface method of each component
// in the package. A method without an implementing function is left out, so the function in a pair
// is never null.
void JavaPackager::CollectMethods(std::vector<std::pair<JnObj*, JnObj*>>& methods)
{
    if (!m_pPackage) return;
    JnContainer<RyComponent> components;
    m_pPackage->get_Components(components);
    for (RyComponent* pComponent : components) {
        JnContainer<RyInterface> interfaces;
        pComponent->get_Interfaces(interfaces);
        for (RyInterface* pInterface : interfaces) {
            JnContainer<RyIntMethod> list;
            pInterface->get_Methods(list, 0);
            for (RyIntMethod* pMethod : list)
                if (JnObj* pFunction =
                        RyCMObjectBase::GetTripleTarget(pMethod->GetBaseObj(), pk_VERB_FncImplementedByFnc))
                    methods.emplace_back(pMethod->GetBaseObj(), pFunction);
            list.FlushData();
        }
        interfaces.FlushData();
    }
    components.FlushData();
}

// Paths are given relative to the build folder, where jar runs, so that the entries in the archive
// carry the package folder. The "In_" and "Out_" beginnings select the parameter classes of each
// implemented method.
std::string JavaPackager::sGetParameterClassList()
{
    const std::string strFolder = sBuildFolder() + m_strPackageFolder;
    const std::string strPrefix = m_strPackageFolder + "/";
    std::vector<std::pair<JnObj*, JnObj*>> methods;
    CollectMethods(methods);
    std::string out;
    for (auto [pMethod, pFunction] : methods) {
        const std::string strName = MethodClassName(pMethod, pFunction, m_fUseObjectNames);
        out += sListFiles("In_" + strName, "class", strFolder, strPrefix, ":");
        out += sListFiles("Out_" + strName, "class", strFolder, strPrefix, ":");
    }
    return out;
}

// Gives the component classes in the same form as the parameter list. Both end each entry with a
// colon, so the two strings can simply be joined.
std::string JavaPackager::sGetComponentClassList()
{
    if (!m_pPackage) return "";
    const std::string strFolder = sBuildFolder() + m_strPackageFolder;
    const std::string strPrefix = m_strPackageFolder + "/";
    JnContainer<RyComponent> components;
    m_pPackage->get_Components(components);
    std::string out;
    for (RyComponent* pComponent : components) {
        const std::string strName =
            Identifier(m_fUseObjectNames ? std::string(pComponent->pszName() ? pComponent->pszName() : "")
                                         : pComponent->get_FileName().str());
        out += sListFiles(strName, "class", strFolder, strPrefix, ":");
    }
    components.FlushData();
    return out;
}

// The pages lie in the source folder, not the build folder. The names are returned without a
// folder, and fMakeWebArchive supplies it with -C.
std::string JavaPackager::sGetJspList()
{
    std::vector<std::pair<JnObj*, JnObj*>> methods;
    CollectMethods(methods);
    std::string out;
    for (auto [pMethod, pFunction] : methods) {
        const std::string strName = MethodClassName(pMethod, pFunction, m_fUseObjectNames);
        out += sListFiles(strName, "jsp", sSrcFolder(), "", ":");
    }
    return out;
}

namespace {
// A colon-separated list as its entries.
std::vector<std::string> Entries(const std::string& strList)
{
    std::vector<std::string> out;
    size_t at = 0;
    while (at < strList.size()) {
        const size_t end = strList.find(':', at);
        const std::string str = strList.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!str.empty()) out.push_back(str);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return out;
}

// An archive is written beside its final name and moved there once whole.
std::string Partial(const std::string& strArchive) { return strArchive + ".part"; }
} // namespace

// Needs the descriptor checked by fCheckDescriptors and the tool folder set by fSetJvmPath. It
// must run before fMakeWebArchive, which copies this jar into the war.
bool JavaPackager::fMakeEjbArchive()
{
    // The descriptor is copied to META-INF/ejb-jar.xml in a folder of the archive's own.
    const std::string strBuild = sBuildFolder();
    const std::string strMeta = strBuild + m_strArchiveName + ".ejb";
    std::error_code ec;
    // The staging folder is cleared first, so nothing left by an interrupted run can get in.
    fs::remove_all(strMeta, ec);
    fs::create_directories(strMeta + "/META-INF", ec);
    if (!fs::copy_file(rkGetSourceFile().Path(), strMeta + "/META-INF/ejb-jar.xml",
                       fs::copy_options::overwrite_existing, ec))
        return false;
    const std::string strArchive = m_strArchiveName + ".jar";
    std::vector<std::string> args = {m_strJavaToolFolder + "/bin/jar", "cf", Partial(strArchive)};
    for (const std::string& str : Entries(sGetParameterClassList() + sGetComponentClassList())) args.push_back(str);
    // -C changes the folder for the one name that follows it. The class paths before it are still
    // resolved against the build folder, and the descriptor is stored as META-INF/ejb-jar.xml
    // without the staging folder's name.
    args.insert(args.end(), {"-C", m_strArchiveName + ".ejb", "META-INF/ejb-jar.xml"});
    const bool fOk = fRunTool(args);
    fs::remove_all(strMeta, ec);
    // Only a successful run replaces the archive. When jar fails, an earlier archive of the same
    // name stays as it was and just the partial file is removed.
    if (fOk) fs::rename(strBuild + Partial(strArchive), strBuild + strArchive, ec);
    fs::remove(strBuild + Partial(strArchive), ec);
    return fOk && !ec;
}

bool JavaPackager::fMakeWebArchive()
{
    const std::string strBuild = sBuildFolder();
    const std::string strWeb = strBuild + m_strArchiveName + ".web";
    std::error_code ec;
    fs::remove_all(strWeb, ec);
    fs::create_directories(strWeb + "/WEB-INF/lib", ec);
    if (!fs::copy_file(sSrcFolder() + "/" + m_strArchiveName + "War.xml", strWeb + "/WEB-INF/web.xml",
                       fs::copy_options::overwrite_existing, ec))
        return false;
    // The EJB archive's classes reach the pages through the war's library folder.
    fs::copy_file(strBuild + m_strArchiveName + ".jar", strWeb + "/WEB-INF/lib/" + m_strArchiveName + ".jar",
                  fs::copy_options::overwrite_existing, ec);
    const std::string strArchive = m_strArchiveName + ".war";
    std::vector<std::string> args = {m_strJavaToolFolder + "/bin/jar", "cf", Partial(strArchive)};
    // Each page needs a -C of its own, because jar applies the option to one name only. The pages
    // land at the root of the war.
    for (const std::string& str : Entries(sGetJspList())) args.insert(args.end(), {"-C", sSrcFolder(), str});
    args.insert(args.end(), {"-C", m_strArchiveName + ".web", "WEB-INF"});
    const bool fOk = fRunTool(args);
    fs::remove_all(strWeb, ec);
    if (fOk) fs::rename(strBuild + Partial(strArchive), strBuild + strArchive, ec);
    fs::remove(strBuild + Partial(strArchive), ec);
    return fOk && !ec;
}

// Adds a function's classes to the shared function jar. Finding no class counts as a failure and
// so ends the packaging, rather than leaving out a function that is called at run time.
bool JavaPackager::fAddFunctionClasses(const std::string& strName, const std::string& strPackage)
{
    if (strName.empty()) return false;
    std::string strFolder = strPackage;
    // The package "app.calc" becomes the folder "app/calc" and the prefix "app/calc/". With an
    // empty package the classes are looked up in the build folder itself and get no prefix.
    std::replace(strFolder.begin(), strFolder.end(), '.', '/');
    const std::string strPrefix = strFolder.empty() ? "" : strFolder + "/";
    const std::vector<std::string> matching =
        Entries(sListFiles(strName, "class", sBuildFolder() + strFolder, strPrefix, ":"));
    if (matching.empty()) return false;
    // "cf" starts a new jar and "uf" adds to the existing one. The flag is cleared only after a
    // success, so every later call keeps what the first one wrote.
    std::vector<std::string> args = {m_strJavaToolFolder + "/bin/jar", m_fCreateFunctionJar ? "cf" : "uf",
                                     std::string(kFunctionJar) + ".jar"};
    args.insert(args.end(), matching.begin(), matching.end());
    SetLine(3, "Adding " + strPrefix + strName + " to TarnAppFncs.jar");
    const bool fOk = fRunTool(args);
    SetLine(3, "");
    if (fOk) m_fCreateFunctionJar = false;
    return fOk;
}

namespace {
std::string FunctionPackage(JnObj* pFunction)
{
    RyString str;
    RyFncPackage(pFunction).GetPackageName(str);
    return str.str();
}

// False when the function has no language or the language has no name, which also means that its
// calls are not followed.
bool fIsJava(JnObj* pFunction)
{
    JnObj* pLanguage = RyCMObjectBase::GetTripleTarget(pFunction, pk_VERB_FncLanguageSys);
    return pLanguage && pLanguage->pszGetName() && fIsGenPlaceLanguage(pLanguage->pszGetName(), kGenGroupJava);
}

std::string FunctionType(JnObj* pFunction)
{
    JnObj* pType = RyCMObjectBase::GetTripleTarget(pFunction, pk_VERB_FncTypeSys);
    return pType && pType->pszGetName() ? pType->pszGetName() : "";
}
} // namespace

// Walks the call graph depth first and adds each function reached to the function jar. visited is
// shared by the whole walk and holds the functions already handled. Without it, functions that
// call each other would recurse without end.
bool JavaPackager::fAddCalledFunctions(JnObj* pFunction, std::vector<JnObj*>& visited)
{
    JnGenObj gen(pFunction, nullptr, 0);
    JnQryObj* pQry = gen.pkGetQueryObject();
    if (!pQry) return true;
    for (JnVerb* pVerb : {pk_VERB_FncCallsFnc, pk_VERB_FncGeneratedCallFnc, pk_VERB_FncMetaCallsFnc}) {
        // A verb that is not available is passed over, and the other kinds of call are still
        // followed.
        if (!pVerb) continue;
        JnContainer<JnQryTrp> triples;
        pQry->iQueryTriples(triples, pVerb, 0, 0);
        for (JnQryTrp* pTrp : triples) {
            JnQryObj* pTarget = pTrp->pkGetTarget();
            JnObj* pReal = pTarget ? pTarget->pobjGetBaseReal() : nullptr;
            if (!pReal) continue;
            const std::string strType = FunctionType(pReal);
            // A target of another type is skipped here, together with whatever it calls.
            if (strType != "External" && strType != "Internal") continue;
            if (std::find(visited.begin(), visited.end(), pReal) != visited.end()) continue;
            // Marked before the recursion: if A calls B and B calls A, the second visit to A is
            // then stopped by the test above.
            visited.push_back(pReal);
            if (!fAddFunctionClasses(Identifier(FunctionImplName(pReal)), FunctionPackage(pReal))) return false;
            // Calls are followed only out of Java functions. One in another language still gets
            // its own classes added, but the walk ends there.
            if (fIsJava(pReal) && !fAddCalledFunctions(pReal, visited)) return false;
        }
    }
    return true;
}

int JavaPackager::iCountImplementedMethods()
{
    std::vector<std::pair<JnObj*, JnObj*>> methods;
    CollectMethods(methods);
    return static_cast<int>(methods.size());
}

// Fills the function jar with the implementing functions and everything they call. One visited
// list serves all methods, so a callee shared by several of them is added once.
bool JavaPackager::fMakeFunctionArchive()
{
    std::vector<std::pair<JnObj*, JnObj*>> methods;
    CollectMethods(methods);
    const int iTotal = static_cast<int>(methods.size());
    std::vector<JnObj*> visited;
    int iCount = 0;
    for (auto [pMethod, pFunction] : methods) {
        ++iCount;
        if (std::find(visited.begin(), visited.end(), pFunction) == visited.end()) visited.push_back(pFunction);
        if (!fAddFunctionClasses(Identifier(FunctionImplName(pFunction)), FunctionPackage(pFunction))) return false;
        if (fIsJava(pFunction) && !fAddCalledFunctions(pFunction, visited)) return false;
        // Spreads the methods over the range from 60 to 100 percent: the first of four gives 60 +
        // 1 * 40 / 4 = 70. The total cannot be zero here, because the loop body runs only when
        // there is a method.
        SetProgress(60 + iCount * 40 / iTotal);
    }
    return true;
}

// With fReplace false an existing copy counts as success and is left alone, which keeps server
// properties already added to it. With fReplace true the copy starts again from the original
// runtime archive.
bool JavaPackager::fCopyRuntimeArchive(bool fReplace)
{
    std::error_code ec;
    const std::string strTarget = sBuildFolder() + "RyRun.jar";
    if (!fReplace && fs::exists(strTarget, ec)) return true;
    return fs::copy_file(sRuntimeArchive(), strTarget, fs::copy_options::overwrite_existing, ec);
}

// Adds rysvr.properties to the build folder's copy of the runtime archive, so fCopyRuntimeArchive
// must come first. Problems are only logged, and the packaging goes on without the file.
void JavaPackager::AddServerProperties()
{
    std::string strFolder = sServerPropertiesFolder();
    if (strFolder.empty()) {
        strFolder = std::string(RyGetProgramDir()) + "/RyJava";
        ErrorLog(kMsgEjbServerPropertiesBlank, "", strFolder.c_str());
    }
    std::error_code ec;
    if (!fs::is_regular_file(strFolder + "/rysvr.properties", ec)) {
        ErrorLog(kMsgEjbServerPropertiesMissing, "", strFolder.c_str());
        return;
    }
    SetLine(3, "Adding " + strFolder + "/rysvr.properties to RyRun.jar");
    const bool fOk =
        fRunTool({m_strJavaToolFolder + "/bin/jar", "-uf", "RyRun.jar", "-C", strFolder, "rysvr.properties"});
    SetLine(3, "");
    if (!fOk) ErrorLog(kMsgEjbServerPropertiesNotAdded, strFolder.c_str(), "");
}

// The last packaging step: the EJB jar, and the war if JSPs are generated, must already be in the
// build folder. The function jar and the runtime archive are made here first, because the ear
// takes them in as well.
bool JavaPackager::fMakeEnterpriseArchive()
{
    if (!fMakeFunctionArchive()) return false;
    if (!fCopyRuntimeArchive(true)) return false;
    AddServerProperties();
    const std::string strBuild = sBuildFolder();
    const std::string strMeta = strBuild + m_strArchiveName + ".app";
    std::error_code ec;
    fs::remove_all(strMeta, ec);
    fs::create_directories(strMeta + "/META-INF", ec);
    if (!fRyWriteWholeFile(strMeta + "/META-INF/application.xml", sApplicationXmlText())) return false;
    const std::string strArchive = m_strArchiveName + ".ear";
    std::vector<std::string> args = {m_strJavaToolFolder + "/bin/jar", "cf", Partial(strArchive),
                                     m_strArchiveName + ".jar"};
    if (m_fGenerateJsps) args.push_back(m_strArchiveName + ".war");
    args.insert(args.end(), {"RyRun.jar", std::string(kFunctionJar) + ".jar", "-C", m_strArchiveName + ".app",
                             "META-INF/application.xml"});
    const bool fOk = fRunTool(args);
    fs::remove_all(strMeta, ec);
    if (fOk) fs::rename(strBuild + Partial(strArchive), strBuild + strArchive, ec);
    fs::remove(strBuild + Partial(strArchive), ec);
    return fOk && !ec;
}

void JavaPackager::SetLine(int iLine, const std::string& strText)
{
    m_strLines[iLine == 3 ? 1 : 0] = strText;
    if (!m_pDialog) return;
    const std::string str = m_strLines[1].empty() ? m_strLines[0] : m_strLines[0] + "\n" + m_strLines[1];
    m_pDialog->SetProcessingText(str.c_str());
}

// The dialog's answer is dropped here. A cancel takes effect at the next fCancelled call, where
// packaging can be ended in order.
void JavaPackager::SetProgress(int iPercent)
{
    if (m_pDialog) m_pDialog->CheckCancelDialog(iPercent);
}

// Always false without a dialog, so a batch run cannot be cancelled. The step hook runs before the
// test, so a cancel it requests is seen in the same call. Passing the current percentage asks the
// dialog without moving the bar.
bool JavaPackager::fCancelled(int iStep)
{
    if (!m_pDialog) return false;
    if (m_pfnStepHook) m_pfnStepHook(this, iStep);
    if (!m_pDialog->CheckCancelDialog(m_pDialog->GetPercent())) return true;
    return m_pDialog->IsCancelRequested() != 0;
}

// The dialog is closed before the message appears. It returns 0 so that callers can end with it
// directly.
int JavaPackager::EndAbnormally()
{
    m_pDialog.reset();
    Report(Formatted(kEjbPackagingAbnormal, m_strArchiveName));
    return 0;
}

// Runs the steps in their required order, with a cancel test after each. The bar is set to 15, 30,
// 45 and 60 between them, and fMakeFunctionArchive moves it on from there. Any failure or cancel
// ends through EndAbnormally, after the step's own message if it had one.
int JavaPackager::fPackageAndDeployEJB(bool fDeploy)
{
    if (!fIsBatch()) {
        m_pDialog = std::make_unique<RyCancelDialogCtrl>(-1);
        m_pDialog->SetProcessingText(kEjbInitializing);
        m_pDialog->CheckCancelDialog(0);
        if (RyCancelDialog* pDialog = m_pDialog->GetCancelDialog()) {
            pDialog->SetCaption(kEjbPackagingTitle);
            pDialog->SetFocus();
        }
    }
    if (!fInitJvmPackaging() || fCancelled(1)) return EndAbnormally();
    SetProgress(15);
    SetLine(2, kEjbCheckingTargets);
    if (!fCheckDescriptors()) return EndAbnormally();
    if (fCancelled(2)) return EndAbnormally();
    SetProgress(30);
    SetLine(2, kEjbPackagingJar);
    if (!fMakeEjbArchive()) return EndAbnormally();
    if (fCancelled(3)) return EndAbnormally();
    SetProgress(45);
    if (m_fGenerateJsps) {
        SetLine(2, kEjbPackagingWar);
        if (!fMakeWebArchive() || fCancelled(4)) return EndAbnormally();
    }
    SetProgress(60);
    SetLine(2, kEjbPackagingEar);
    if (!fMakeEnterpriseArchive()) return EndAbnormally();
    if (fCancelled(5)) return EndAbnormally();
    SetProgress(100);
    // Without deployment the success message ends the run. Otherwise the dialog stays open, and
    // the result is that of fDeployEJB.
    if (!fDeploy) {
        m_pDialog.reset();
        Report(Formatted(kEjbPackaged, m_strArchiveName));
        return 1;
    }
    SetLine(2, kEjbPackagingComplete);
    SetLine(3, kEjbLaunchingDeployment);
    const int iResult = fDeployEJB();
    m_pDialog.reset();
    return iResult;
}

// ---- Deployment. ----

bool JavaPackager::fSetDeployPath()
{
    const char* pszPath = std::getenv("PATH");
    m_strToolPath = m_strDeployFolder + ":" + m_strDeployFolder + "/bin:" + (pszPath ? pszPath : "");
    return true;
}

// Finds the deployment product in two lookups: first the current version, then the install folder
// stored under that version. Either one missing is reported and ends the deployment.
bool JavaPackager::fPrepareDeployment()
{
    if (!fInitPackaging()) return false;
    char szVersion[2048] = "";
    GetDefault("Solvar Wren", "CurrentVersion", "", szVersion);
    if (!*szVersion) {
        Report(kEjbNoDeploymentProduct);
        return false;
    }
    char szFolder[2048] = "";
    GetDefault((std::string("Solvar Wren\\") + szVersion).c_str(), "InstallDir", "", szFolder);
    if (!*szFolder) {
        Report(std::string(kEjbNoRegistryKey) + "\"Solvar Wren\\" + szVersion + "\\InstallDir\"" + kEjbUnableToDeploy);
        return false;
    }
    m_strDeployFolder = szFolder;
    // Packaging has already set the tool folder when it ran before. A deployment started alone has
    // to look it up here.
    if (m_strJavaToolFolder.empty()) m_strJavaToolFolder = JdkFolder();
    fCopyRuntimeArchive(false);
    // The "." and "./RyRun.jar" entries are relative to the build folder, where fRunTool starts
    // java.
    m_strClassPath = ".:" + m_strDeployFolder + "/bin/wrenboot.jar:./RyRun.jar";
    return fSetDeployPath();
}

bool JavaPackager::fCheckArchive()
{
    std::error_code ec;
    if (fs::is_regular_file(sSrcFolder() + "/" + m_strArchiveName + ".ear", ec)) return true;
    Report(Formatted(kEjbNoArchive, m_strArchiveName));
    return false;
}

// Only finds out whether the log has any content. The count is tested rather than the stream
// state, because a log shorter than the buffer fails the read and still delivers its bytes.
void JavaPackager::ReadDeployLog()
{
    std::ifstream in(m_strDeployFolder + "/bin/WrenLog.txt", std::ios::binary);
    char buf[1024];
    m_fLogHasContent = in && in.read(buf, sizeof buf).gcount() > 0;
}

bool JavaPackager::fRunDeployment()
{
    const std::string strEar = m_strArchiveName + ".ear";
    const bool fOk =
        fRunTool({m_strJavaToolFolder + "/bin/java", "-classpath", m_strClassPath, "com.tvk.wren.bootstrap.Bootstrap",
                  m_strDeployFolder + "/bin/config.properties", "-deploy", strEar, "-xmlEditor", "-ejbTree",
                  "-contextRoot", m_strArchiveName + ".war", m_strArchiveName});
    // The log is checked whether or not the tool succeeded, since both the success and the failure
    // message point to it.
    ReadDeployLog();
    return fOk;
}

void JavaPackager::ReportDeployFailure()
{
    std::string str = Formatted(kEjbDeployFailed, m_strArchiveName);
    if (m_fLogHasContent) str += "\r\n" + Formatted(kEjbSeeLog, m_strDeployFolder);
    Report(str);
}

int JavaPackager::fDeployEJB()
{
    // The order matters: the preparation sets the names, class path and tool path that the later
    // steps use. The first failure skips the rest. Causes known before the tool runs have been
    // reported by then, and the general message follows.
    if (!fPrepareDeployment() || !fCheckArchive() || !fRunDeployment()) {
        ReportDeployFailure();
        return 0;
    }
    std::string str = Formatted(kEjbDeployed, m_strArchiveName);
    if (m_fLogHasContent) str += "\r\n" + Formatted(kEjbSeeLog, m_strDeployFolder);
    Report(str);
    return 1;
}
