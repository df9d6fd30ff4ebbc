// The Java make.
#include "program/gen/base/build/ryjavamake.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/gensub.h"
#include "program/gen/base/jngendriver.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/base/ryfncpackage.h"
#include "program/gen/base/build/buildevt.h"
#include "program/gen/base/build/rycsmake.h"
#include "program/gen/base/build/rymake.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryfileutil.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryspecialfolder.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenobj.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnapplication.h"
#include "winbase/error/errreport.h"
#include "resources/ids/generate.h"
#include "resources/ids/genrun.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unordered_set>

namespace {
namespace fs = std::filesystem;
// Writes what Ant needs to compile and pack generated Java code: a build file, source lists and a
// shell script that starts Ant. fWriteBuildFiles is the entry; it creates the folders and the
// build file, and for two of the make's kinds goes on to WriteBuildLists. That method gathers
// files through the Collect methods, which store them with AddFile, and sSourceListText then turns
// the stored entries into list lines. AddFile keeps three members in step, so entries should be
// added through it alone. The folder methods read the build options anew at each call.
const char* const kSource = "Javamake";

std::string ModelName()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    return pMdl && pMdl->ModelName() ? pMdl->ModelName() : "";
}

JnImplObj* pkJavaFunctionImpl()
{
    JnBuildOptions* pOptions = pkGetBuildOptions();
    // Null when there are no build options or they hold no Java function entry. sJavaSourceFolder
    // answers that with an empty path; the methods that build paths from the entry assert it
    // first.
    return pOptions ? pOptions->FindImplObj(pk_TYPE_Function, sGenPlaceLanguage(kGenGroupJava).c_str()) : nullptr;
}

std::string JavaBuildOption(const char* pszKey, const char* pszDefault)
{
    return pszGetBuildOption(sGenBuildSection(kGenGroupJava).c_str(), pszKey, pszDefault).str();
}

std::string Escaped(const std::string& str) { return RyBuildProject::sXmlEscape(RyString(str)).str(); }

// One "<name value>" element on its own line, indented by tabs.
std::string Property(const char* pszName, const std::string& strValue)
{
    // Only the value is escaped, so the name must be a literal that is already valid inside an XML
    // attribute.
    return "\t<property name=\"" + std::string(pszName) + "\" value=\"" + Escaped(strValue) + "\"/>\n";
}

std::string Param(const char* pszName, const std::string& strValue)
{
    return "\t\t\t<param name=\"" + std::string(pszName) + "\"\tvalue=\"" + Escaped(strValue) + "\"/>\n";
}

// An executable's mode as the process's mask allows.
mode_t ExecutableMode()
{
    // umask can be read only by setting it, so the mask is cleared and put back at once. A mask of
    // 022 gives mode 0755.
    const mode_t mask = umask(0);
    umask(mask);
    return 0777 & ~mask;
}

// The folder's package path: the dotted parts of the object's package, "/" between them.
std::string PackagePath(JnObj* pObj)
{
    RyString strPackage;
    RyFncPackage(pObj).GetPackageName(strPackage);
    return sPackageFolders(strPackage.str());
}

// The name the generator gives the function's files.
std::string FileNameOf(JnObj* pObj) { return sFunctionClassBaseName(pObj).str(); }

// The connector's Java files, as the connector's generator places them: the package's scopes,
// outermost first, then the package, each a folder named as Java names it; one line each,
// below "Src", in name order.
std::string sConnectorSourceLines(JnObj* pPackage, const std::string& strSrc)
{
    auto PlainName = [](JnObj* pObj) {
        char szName[JnObj::kNameBufLen] = "";
        const char* psz = pObj->pszName(szName, JN_NAME_NO_SCOPE, nullptr);
        return sMakeJavaIdentifier(RyString(psz ? psz : "")).str();
    };
    std::string strFolder = PlainName(pPackage);
    // The counter ends the walk after 64 scopes, so even a scope chain that loops comes to an end.
    int n = 0;
    // Each outer scope goes in front of what is already there: package P in scope B in scope A
    // gives "A/B/P".
    for (JnObj* p = pPackage->pobjGetScope(); p && n < 64; p = p->pobjGetScope(), ++n)
        strFolder = PlainName(p) + "/" + strFolder;
    std::vector<std::string> found;
    RyMake::iFindFilesInFolder(strSrc + "/" + strFolder, "*.java", 0, found);
    std::sort(found.begin(), found.end());
    std::string out;
    for (const std::string& str : found) out += sPathBelowSrc(str) + "\n";
    return out;
}

// The list marker of the request's object under its list: none unless the model keeps the
// build status on its list entries.
std::string Marker(JnBuild* pRequest) { return pRequest->rkGetIdentityTag().str(); }
} // namespace

std::string sShellWord(const std::string& str)
{
    // Inside single quotes the shell expands nothing, so only the quote itself needs care: it
    // closes the word, adds an escaped quote and opens the word again. The text it's becomes
    // 'it'\''s'.
    std::string out = "'";
    for (char c : str) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string sPathBelowSrc(const std::string& strPath)
{
    std::string str = strPath;
    std::replace(str.begin(), str.end(), '\\', '/');
    // Cuts after the first "/Src/", whose length is the 5 added below: "/work/Src/a/B.java" gives
    // "a/B.java". A path without it comes back whole, with its backslashes turned to slashes.
    const size_t i = str.find("/Src/");
    return i == std::string::npos ? str : str.substr(i + 5);
}

RyJavaMake::RyJavaMake(int iKind)
    : m_iKind(iKind),
      m_fUseObjectNames(pszGetBuildOption(sGenConnectorSection(kGenGroupJava).c_str(), "Use object names", "Y") == "Y")
{
}

RyJavaMake::~RyJavaMake() = default;

std::string RyJavaMake::sJavaSourceFolder()
{
    JnImplObj* pImpl = pkJavaFunctionImpl();
    // Without the Java function entry the folder is empty, and adding "/Src" to it would name a
    // folder at the file system's root. fWriteBuildFiles therefore checks the entry before it uses
    // this path.
    return pImpl ? sResolveBuildFolder(pImpl->GetSourceDir()) : std::string();
}

// An empty setting is the Java function source folder, where the generator writes: the script,
// the sources and the classes stay together.
std::string RyJavaMake::sBuildSourceSetting()
{
    const RyString str = pszGetBuildOption(sGenFncSection(kGenGroupJava).c_str(), "sourcedir", "");
    return str.IsEmpty() ? sJavaSourceFolder() : sResolveBuildFolder(str.c_str());
}

std::string RyJavaMake::sTargetFolder()
{
    const RyString str = pszGetBuildOption(sGenFncSection(kGenGroupJava).c_str(), "32targetdir", "");
    // An empty setting puts the target in the source folder, so "Bld" then lies beside "Src".
    return str.IsEmpty() ? sJavaSourceFolder() : sResolveBuildFolder(str.c_str());
}

// The common data folder's, when it holds the Ant library; else the program folder's own.
std::string RyJavaMake::sRuntimeFolder()
{
    const std::string strCommon = sGetJavaFolder();
    std::error_code ec;
    // The file tested is the one that sBuildFileText imports, so a common folder without it is
    // passed over. With the error code a failed test counts as absent and does not throw.
    if (fs::is_regular_file(strCommon + "/bin/tarnjavabuild.xml", ec)) return strCommon;
    return std::string(RyGetProgramDir()) + "/RyJava";
}

std::string RyJavaMake::sCodeLibraryName() { return JavaBuildOption("DefaultCodeLibraryName", ModelName().c_str()); }

std::string RyJavaMake::sJobName()
{
    std::string strModel = ModelName();
    // WriteBuildLists makes the same replacement for its list's name, so model "My Model" gives
    // job "My_Model.java" and list "My_Model.java.txt". Change both together.
    std::replace(strModel.begin(), strModel.end(), ' ', '_');
    return strModel + ".java";
}

// m_files holds the entries in order of arrival, m_keyIndex maps a key (path plus marker) to its
// position there, and m_pathCount counts the live entries of a path. A path under two different
// markers has two entries.
void RyJavaMake::AddFile(const std::string& strPath, const char* pszMarker)
{
    std::string strKey = strPath;
    if (pszMarker && *pszMarker) {
        // A path collected under a marker replaces its bare entry.
        const auto it = m_keyIndex.find(strPath);
        if (it != m_keyIndex.end() && !m_files[it->second].first.empty()) {
            --m_pathCount[strPath];
            // The entry is blanked, not erased: erasing would shift the later ones and make the
            // positions in m_keyIndex wrong. sSourceListText skips blank keys.
            m_files[it->second].first.clear();
            m_keyIndex.erase(it);
        }
        strKey += pszMarker;
    } else {
        const auto it = m_pathCount.find(strPath);
        // A bare path adds nothing while the path has a live entry, marked or bare.
        if (it != m_pathCount.end() && it->second > 0) return;
    }
    if (m_keyIndex.count(strKey)) return;
    // The size before the append is the new entry's position, so this line must come before
    // emplace_back.
    m_keyIndex.emplace(strKey, m_files.size());
    m_files.emplace_back(strKey, strPath);
    ++m_pathCount[strPath];
}

std::string RyJavaMake::sSourceListText() const
{
    // The order of the passes is the order of the list: parameter classes, then function classes,
    // then the rest, with the order of collection kept within a pass. A file that matches no pass
    // is left out.
    static const std::vector<std::vector<const char*>> kPasses = {
        {"_RyIn.java", "_RyOut.java"}, {"_RyFnc.java"}, {"In_", "Out_"}, {"Remote"}, {"Home"}, {"Bean"},
    };
    std::string out;
    for (const auto& tests : kPasses)
        for (const auto& [strKey, strPath] : m_files) {
            if (strKey.empty()) continue;
            // The test is a case-sensitive search of the whole path, folders included, and one
            // match of the pass's texts is enough.
            const bool fMatch = std::any_of(tests.begin(), tests.end(),
                                            [&](const char* psz) { return strPath.find(psz) != std::string::npos; });
            if (fMatch) out += sPathBelowSrc(strPath) + "\n";
        }
    return out;
}

std::string RyJavaMake::sBuildFileText()
{
    const std::string strRuntime = sRuntimeFolder();
    const std::string strCompiler = JavaBuildOption("CompilerAlias", "");
    // A missing compiler is only logged; the text is still built, with an empty "compiler"
    // property.
    if (strCompiler.empty()) ErrorLog(kMsgNoJavaLauncherDir);
    // The environment variable is only the default for the option, and getenv answers null when it
    // is not set, hence the "".
    const char* pszJ2ee = std::getenv("J2EE_HOME");
    const std::string strJ2ee =
        pszGetBuildOption(sGenConnectorSection(kGenGroupJava).c_str(), "J2EE Path", pszJ2ee ? pszJ2ee : "").str();
    std::string out = "\n";
    out += "<project name=\"TarnJava\" basedir=\".\" default=\"build\">\n\n";
    out += "\t<import file=\"" + Escaped(strRuntime + "/bin/tarnjavabuild.xml") + "\"/>\n\n";
    out += Property("ryjava.dir", strRuntime);
    // Ant expands "${ryjava.dir}" when it reads this property, so "ryjava.dir" has to be defined
    // above it.
    out += Property("tarnclasspath", "${ryjava.dir}/lib/RyRun.jar") + "\n";
    out += Property("src.dir", sBuildSourceSetting() + "/Src");
    // The same "Bld" folder is created by fWriteBuildFiles and searched by iFindGeneratedFiles for
    // "html" and "bat" files.
    out += Property("build.dir", sTargetFolder() + "/Bld");
    out += Property("compiler", strCompiler);
    out += Property("jdkclasspath", JavaBuildOption("JDKClasses", ""));
    out += Property("usrclasspath", JavaBuildOption("UserClasses", "")) + "\n";
    out += Property("jar_compress", "true") + "\n";
    // Only the exact value "1" gives "on"; without a setting the default makes it "on" too.
    out += Property("debug", JavaBuildOption("Debug", "1") == "1" ? "on" : "off");
    out += Property("encoding", JavaBuildOption("Encoding", "Default")) + "\n";
    out += Property("j2ee_home", strJ2ee) + "\n";
    // Refers to properties written above, so it must stay below them. The build folder comes
    // first, so a class there is found before one of the same name in the libraries.
    out += Property("classpath",
                    "${build.dir}:${jdkclasspath}:${usrclasspath}:${tarnclasspath}:${j2ee_home}/lib/j2ee.jar") +
           "\n\n";
    out += "\t<target name=\"ListOfFilesToCompile\">\n\t\t<antcall target=\"buildjava\">\n";
    out += Param("jobname", sJobName());
    out += "\t\t</antcall>\n\t</target>\n\n\n";
    out += "\t<target name=\"model_jar\">\n\t\t<antcall target=\"buildjar\">\n";
    out += Param("jobname", sJobName());
    out += Param("jarimplename", sCodeLibraryName());
    out += "\t\t</antcall>\n\t</target>\n\n";
    // Ant runs the targets of "depends" from left to right, so the sources are compiled before the
    // jar is packed.
    out += "\t<target name=\"build\" depends=\"ListOfFilesToCompile, model_jar\"></target>\n\n";
    out += "</project>\n";
    return out;
}

int RyJavaMake::fWriteBuildFiles(const std::vector<JnBuild*>& requests)
{
    // Comes before any folder is made, since the paths below start from this entry's source
    // folder.
    RY_ASSERT_AT(pkJavaFunctionImpl(), 160, return 0);
    const std::string strSrc = sJavaSourceFolder() + "/Src";
    std::error_code ec;
    // An error here is not looked at; if the folder is missing, the write of the build file below
    // fails and answers 0.
    fs::create_directories(strSrc, ec);
    // XML without a declaration is UTF-8: the options' Windows-1252 text is converted, the
    // paths already are.
    const std::string strText = RyTextWithPathsToUtf8(sBuildFileText());
    if (!fRyWriteWholeFile(strSrc + "/buildJava.xml", strText)) return 0;
    // The target folder and its "Bld", one level each.
    const std::string strTarget = sTargetFolder();
    fs::create_directory(strTarget, ec);
    fs::create_directory(strTarget + "/Bld", ec);
    // Other kinds get just the build file and the folders. WriteBuildLists answers nothing, so a
    // list that could not be written does not change the result.
    if (m_iKind == kBuild || m_iKind == kCompileSelected) WriteBuildLists(requests);
    return 1;
}

void RyJavaMake::WriteBuildLists(const std::vector<JnBuild*>& requests)
{
    const std::string strSrc = sJavaSourceFolder() + "/Src";
    std::string strModel = ModelName();
    std::replace(strModel.begin(), strModel.end(), ' ', '_');
    std::string strList;
    for (JnBuild* pRequest : requests) {
        char szPath[RY_MAX_PATH] = "";
        // A null request or one without a Java source path is passed over without a message; a
        // path whose file is missing is logged, and the remaining requests still go on.
        if (!pRequest || !pRequest->pszGetJavaSourcePath(szPath)) continue;
        if (!pRequest->fJavaSourceExists()) {
            ErrorLog(kMsgSourceFileMissing, szPath);
            continue;
        }
        JnObj* pObj = pRequest->pobjGetObject();
        // A package's classes come with its functions; an EJB connector's are the Java files
        // of its folder below "Src", which the packaging takes as classes.
        if (pObj && pObj->pkGetObjType() == pk_TYPE_Package) {
            if (RyComponentManager::IsEJBConnectorPkg(pObj)) strList += sConnectorSourceLines(pObj, strSrc);
            // Applies to every package, connector or not, so a package's own source path is not
            // listed.
            continue;
        }
        strList += sPathBelowSrc(szPath) + "\n";
    }
    // Must run before sSourceListText, which reads the entries collected here. The requests' own
    // sources already stand in the list, ahead of these.
    CollectSelectionFiles(requests);
    strList += sSourceListText();
    // The script runs Debian's Ant from the search path, behind the program's own Ant folder.
    const std::string strScript = "#!/bin/sh\n"
                                  "# If you wish, you can change the txt files inside Src directory\n"
                                  "# and then call ant through this script to compile your code.\n"
                                  "\n"
                                  "unset ANT_HOME\n"
                                  "PATH=" +
                                  sShellWord(std::string(RyGetProgramDir()) + "/RyJava/apache-ant/bin") +
                                  ":\"$PATH\"\nexport PATH\n"
                                  "exec ant -f " +
                                  sShellWord(sBuildSourceSetting() + "/Src/buildJava.xml") + "\n";
    // In the Part's order; a file that cannot be written ends the step.
    if (!fRyWriteWholeFile(strSrc + "/" + strModel + ".java.txt", strList)) return;
    if (!fRyWriteWholeFile(strSrc + "/ListOfResources.txt", "**/*.*resource\n")) return;
    if (!fRyWriteWholeFile(strSrc + "/ListOfClasses.txt", "**/*.class\n")) return;
    std::error_code ec;
    const std::string strSetting = sBuildSourceSetting();
    // The script's folder comes from its own setting and can differ from the source folder made
    // earlier, so it is created separately.
    fs::create_directories(strSetting, ec);
    fRyWriteWholeFile(strSetting + "/TarnAntJavac.sh", strScript, static_cast<int>(ExecutableMode()));
}

void RyJavaMake::CollectSelectionFiles(const std::vector<JnBuild*>& requests)
{
    // Called functions come first, as bare entries. When CollectEntryFiles then meets the same
    // path under a marker, AddFile replaces the bare entry; without a marker it keeps the first
    // one.
    if (m_iKind == kBuild) CollectCalledParameterFiles(requests);
    for (JnBuild* pRequest : requests)
        if (pRequest && pRequest->fJavaSourceExists()) CollectEntryFiles(pRequest);
}

void RyJavaMake::CollectCalledParameterFiles(const std::vector<JnBuild*>& requests)
{
    std::vector<JnObj*> objects;
    // The set only tells whether an object was met before; the vector keeps the order of the
    // requests, so the list does not depend on pointer values.
    std::unordered_set<JnObj*> seen;
    for (JnBuild* pRequest : requests)
        if (JnObj* pObj = pRequest ? pRequest->pobjGetObject() : nullptr)
            if (seen.insert(pObj).second) objects.push_back(pObj);
    for (JnObj* pObj : objects) {
        std::vector<JnObj*> called;
        iGetCalledFunctions(pObj, called);
        for (JnObj* pCalled : called) {
            // A called Java function runs from the same class path: its own classes come too,
            // of another language only the parameter classes the call fills.
            const int fJava = fIsGenPlaceLanguage(GetFunctionLanguage(pCalled).c_str(), kGenGroupJava);
            std::vector<std::string> files;
            // For a file name "Foo" the search is "Foo_*.java" in the called function's package
            // folder.
            iFindGeneratedFiles(pCalled, RyString(FileNameOf(pCalled) + "_"), files, RyString("java"));
            for (const std::string& strPath : files)
                if (fJava || strPath.find("_RyIn.") != std::string::npos ||
                    strPath.find("_RyOut.") != std::string::npos)
                    AddFile(strPath, nullptr);
        }
    }
}

void RyJavaMake::CollectEntryFiles(JnBuild* pRequest)
{
    JnObj* pObj = pRequest->pobjGetObject();
    if (!pObj) return;
    const std::string strMarker = Marker(pRequest);
    std::vector<std::string> files;
    // Packages are dealt with in WriteBuildLists, which lists the files of connector packages
    // itself.
    if (pObj->pkGetObjType() == pk_TYPE_Package) return;
    // The generator writes a function's files in its package's folder below "Src": that folder
    // alone is searched.
    const std::string strFolder = fs::path(pRequest->rkGetSourceFile().Path()).parent_path().string();
    iFindSourceFolderFiles(strFolder, FileNameOf(pObj) + "_", "java", files);
    // An empty marker is passed as null, which makes a bare entry.
    for (const std::string& strPath : files) AddFile(strPath, strMarker.empty() ? nullptr : strMarker.c_str());
}

int RyJavaMake::iFindSourceFolderFiles(const std::string& strFolder, const std::string& strPattern,
                                       const std::string& strExt, std::vector<std::string>& files)
{
    std::vector<std::string> found;
    RyMake::iFindFilesInFolder(strFolder, strPattern + "*." + strExt, 0, found);
    SortPathsDescending(found);
    files.insert(files.end(), found.begin(), found.end());
    // Counts this search's matches, unlike iFindGeneratedFiles, which answers the length of the
    // container.
    return static_cast<int>(found.size());
}

int RyJavaMake::iGetCalledFunctions(JnObj* pFunction, std::vector<JnObj*>& called)
{
    if (!pFunction) return 0;
    // Starts with what the caller's container already holds, so repeated calls on one container
    // add no object twice. The function itself is not put in, so one found to call itself is
    // listed.
    std::unordered_set<JnObj*> seen(called.begin(), called.end());
    JnGenObj gen(pFunction, nullptr, 0);
    JnQryObj* pQry = gen.pkGetQueryObject();
    for (JnVerb* pVerb : {pk_VERB_FncCallsFnc, pk_VERB_FncGeneratedCallFnc, pk_VERB_FncMetaCallsFnc}) {
        // A verb that is null is skipped and the others are still queried; without a query object
        // nothing is added.
        if (!pQry || !pVerb) continue;
        JnContainer<JnQryTrp> triples;
        pQry->iQueryTriples(triples, pVerb, 0, 0);
        for (JnQryTrp* pTrp : triples)
            if (JnQryObj* pTarget = pTrp->pkGetTarget())
                if (JnObj* pReal = pTarget->pobjGetBaseReal())
                    if (seen.insert(pReal).second) called.push_back(pReal);
    }
    return static_cast<int>(called.size());
}

int RyJavaMake::iFindGeneratedFiles(JnObj* pObj, const RyString& strName, std::vector<std::string>& files,
                                    const RyString& strExt)
{
    const std::string strExtension = strExt.IsEmpty() ? "java" : strExt.str();
    JnImplObj* pImpl = pkJavaFunctionImpl();
    RY_ASSERT_AT(pImpl, 420, return 0);
    std::string strFolder;
    int fSubfolders = 0;
    // These two extensions are looked for in the target's whole "Bld" tree, whatever object was
    // passed.
    if (strExtension == "html" || strExtension == "bat") {
        strFolder = sTargetFolder() + "/Bld";
        fSubfolders = 1;
    } else if (pObj) {
        strFolder = sResolveBuildFolder(pImpl->GetSourceDir()) + "/Src";
        const std::string strPackage = PackagePath(pObj);
        // An object without a package is searched for in "Src" itself, without the folders below
        // it.
        if (!strPackage.empty()) strFolder += "/" + strPackage;
    } else {
        strFolder = sResolveBuildFolder(pImpl->GetSourceDir()) + "/Src";
        fSubfolders = 1;
    }
    std::vector<std::string> found;
    // 0 means that this search matched nothing; the container may still hold files from earlier
    // ones.
    if (!RyMake::iFindFilesInFolder(strFolder, strName.str() + "*." + strExtension, fSubfolders, found)) return 0;
    SortPathsDescending(found);
    files.insert(files.end(), found.begin(), found.end());
    return static_cast<int>(files.size());
}

int RyJavaMake::iCollectFunctionFiles(const RyString& strName, std::vector<std::string>& files, JnObj* pFunction)
{
    iFindGeneratedFiles(pFunction, strName, files, RyString("java"));
    const std::string str = strName.str();
    // Names over 5 characters are cut to their first 5, shorter ones lose their last: "Customer"
    // gives "Custo", "Order" gives "Orde". The test for an empty name keeps size() - 1 from
    // wrapping round. A name of one character leaves an empty stem, which matches every file of
    // the extension.
    const RyString strStem(str.size() > 5 ? str.substr(0, 5) : str.substr(0, str.empty() ? 0 : str.size() - 1));
    for (const char* pszExt : {"panelresource", "resource", "html", "bat"})
        iFindGeneratedFiles(nullptr, strStem, files, RyString(pszExt));
    // Unlike the searches in the loop, this one passes the function, so list files come from its
    // package folder alone.
    iFindGeneratedFiles(pFunction, strStem, files, RyString("lst"));
    return static_cast<int>(files.size());
}

std::string sGetJavaFolder()
{
    std::string strData;
    // strData only shows that the system has a common data folder; the path returned comes from
    // RyGetProductDataFolder. Without one the program folder serves.
    if (RyGetSpecialFolder(CSIDL_COMMON_APPDATA, strData) && !strData.empty())
        return RyGetProductDataFolder() + "/RyJava";
    return std::string(RyGetProgramDir()) + "/RyJava";
}
