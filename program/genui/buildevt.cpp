// Build events.
#include "program/genui/buildevt.h"

#include "program/gen/base/ryfncpackage.h"
#include "program/genui/genentry.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/gensub.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/dbgen/odbcsche/ryodbcsche.h"
#include "program/gen/rmtsys/ryconvmgr.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/rytext.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "winbase/error/errreport.h"
#include "resources/ryresids.h"

#include <cstring>
#include <filesystem>
#include <string>

namespace {
// Works out the names, source file, object file and request text that the build of one
// implementation object needs, and answers later questions about them. Both JnBuild constructors
// hand over to Construct, which derives these values once from the implementation object, the
// entry's object and the build options; the path, date and order methods then read the results.
// The remote and Java builds add rules of their own. Database scripts go through a single runner
// that can be replaced for the whole process.
const char* const kSource = "Buildevt";

// iMax counts characters without the closing zero. The kNameLen - 1 ceiling holds whatever the
// caller passes, so a call with kNameLen still leaves room for the zero.
void CopyCut(char* pszTarget, const std::string& str, size_t iMax)
{
    const size_t n = std::min({str.size(), iMax, static_cast<size_t>(JnBuild::kNameLen - 1)});
    std::memcpy(pszTarget, str.data(), n);
    pszTarget[n] = '\0';
}

// Blanks become "_" for a host, the utility library's file name form elsewhere; in place.
void ConvertName(char* psz, int fHost)
{
    // Both forms overwrite the caller's array, so the two names given to a JnBuild constructor
    // must be writable and may come back changed.
    if (fHost) {
        for (char* p = psz; *p; ++p)
            if (*p == ' ') *p = '_';
        return;
    }
    RyString str(psz);
    pszConvertBadChars(str);
    CopyCut(psz, str.str(), static_cast<size_t>(JnBuild::kNameLen - 1));
}

// A missing implementation object or system value gives "", so callers can hand the result
// straight to strcmp.
const char* SysValue(JnImplObj* pImpl) { return pImpl && pImpl->GetSysVal() ? pImpl->GetSysVal()->Value() : ""; }

// Serves as the default name of the C# code library when the build option names none.
std::string ModelName()
{
    char szPath[RY_MAX_PATH] = "";
    JnOSFile file(pszGetBuildFilePath(szPath));
    return file.GetName().str();
}
} // namespace

// Null counts as empty. With the build file at /w/app.bld, "Gen" gives /w/Gen, "" gives /w, and
// "/x" stays as it is.
std::string sResolveBuildFolder(const char* pszFolder)
{
    std::string strFolder = pszFolder ? pszFolder : "";
    if (!strFolder.empty() && strFolder.front() == '/') return strFolder;
    char szPath[RY_MAX_PATH] = "";
    std::filesystem::path base = std::filesystem::path(pszGetBuildFilePath(szPath)).parent_path();
    // A build file path without a folder part leaves nothing to join, so the current folder stands
    // in and "Gen" becomes ./Gen.
    if (base.empty()) base = ".";
    return strFolder.empty() ? base.string() : (base / strFolder).string();
}

JnBuild::JnBuild(JnGenTreeBoxEntry* pEntry, JnImplObj* pImpl, JnObjType* pType, char* pszFileName, char* pszImplName,
                 const char* pszObjectName, int, char fBatch, char)
    : m_pEntry(pEntry), m_pImpl(pImpl), m_pType(pType), m_fBatch(fBatch)
{
    Construct(pszFileName, pszImplName, pszObjectName);
}

JnBuild::JnBuild(JnImplObj* pImpl, JnObjType* pType, char* pszFileName, char* pszImplName, const char* pszObjectName,
                 int, char fBatch, char)
    : m_pImpl(pImpl), m_pType(pType), m_fBatch(fBatch)
{
    Construct(pszFileName, pszImplName, pszObjectName);
}

JnBuild::~JnBuild() = default;

// Null without an entry. Construct then adds no package folder and no identity tag and does not
// apply the connector rules, and pszSourceOf finds no source.
JnObj* JnBuild::pobjGetObject() const { return m_pEntry ? m_pEntry->pobjGetObject() : nullptr; }

// A lower number sorts earlier: a table is 0, a function 4, a package 6. A null or unlisted type
// gets 7 and goes last.
int JnBuild::iKindOrderOf(JnObjType* pType)
{
    JnObjType* const kinds[] = {pk_TYPE_Table,    pk_TYPE_View,  pk_TYPE_Panel,  pk_TYPE_Report,
                                pk_TYPE_Function, pk_TYPE_Topic, pk_TYPE_Package};
    for (int i = 0; i < 7; ++i)
        if (pType && pType == kinds[i]) return i;
    return 7;
}

// The order of the steps matters. The member name is the fallback for the object name, the
// connector rule may then replace both, and only after that are file paths put together from them.
void JnBuild::Construct(char* pszFileName, char* pszImplName, const char* pszObjectName)
{
    RY_ASSERT(m_pImpl && pszFileName && pszImplName, return);
    if (!pszObjectName) pszObjectName = "";
    JnObj* pObj = pobjGetObject();
    const int fFunction = m_pType == pk_TYPE_Function;
    // A Java function whose system value is "JDBC" does not count here, so it gets the ordinary
    // file name and extension and no Src folder.
    m_fJavaFunction = m_pImpl->IsJavaObj() && fFunction && std::strcmp(SysValue(m_pImpl), "JDBC") != 0;
    m_fCSharpFunction = m_pImpl->IsCSharpObj() && fFunction;
    const int fHost = m_pImpl->fIsOS400Obj();

    // The member name.
    ConvertName(pszFileName, fHost);
    // COM packages are tested first, so they keep the long name even on the host or with
    // truncation switched on.
    if (pObj && (RyComponentManager::IsComPkg(pObj) || RyComponentManager::IsComConnPkg(pObj)))
        CopyCut(m_szMemberName, pszFileName, kNameLen);
    else if (fHost)
        CopyCut(m_szMemberName, pszFileName, kHostNameLen);
    else if (pszGetBuildOption(RyResText(kTxtNameConfigurationSection), "Truncate long file names at generation",
                               "0") == "1")
        CopyCut(m_szMemberName, pszFileName, kShortNameLen);
    else
        CopyCut(m_szMemberName, pszFileName, kNameLen);

    // The object name.
    ConvertName(pszImplName, fHost);
    // An implementation name is cut to kHostNameLen whatever the target system; the fallback is
    // the member name, which already had its own cut.
    if (*pszImplName)
        CopyCut(m_szObjectName, pszImplName, kHostNameLen);
    else
        CopyCut(m_szObjectName, m_szMemberName, kNameLen);

    // An EJB connector is a Java package: the list makes its request with the package's type.
    const int fEjb = m_pImpl->IsJavaObj() && pObj && RyComponentManager::IsEJBConnectorPkg(pObj);
    // The option counts as "Y" when it is not set. Both names are replaced, so the shorter cuts
    // made above no longer apply.
    if (fEjb && pszGetBuildOption(sGenConnectorSection(kGenGroupJava).c_str(), "Use object names", "Y") == "Y") {
        // The name the connector's generator gives its descriptors.
        const RyString strName = sMakeJavaIdentifier(RyString(pObj->pszGetName()));
        CopyCut(m_szMemberName, strName.str(), kNameLen);
        CopyCut(m_szObjectName, strName.str(), kNameLen);
    }

    // The source file.
    std::string strName = m_szMemberName;
    // For a member name Calc, a connector gives CalcJar.xml, a Java function Calc_RyFnc.java, and
    // a C# function Calc_RyPnl.xaml followed by the implementation object's own extension.
    if (fEjb)
        strName += "Jar";
    else if (m_fJavaFunction)
        strName += "_RyFnc";
    else if (m_fCSharpFunction)
        strName += "_RyPnl.xaml";
    // The build file keeps three letters of an extension: a Java function's source is the
    // generator's ".java" file.
    strName += std::string(".") + (fEjb ? "xml" : m_fJavaFunction ? "java" : m_pImpl->GetSrcFileExt());
    std::string strFolder = sResolveBuildFolder(m_pImpl->GetSourceDir());
    if (m_fJavaFunction || m_fCSharpFunction || fEjb) {
        strFolder += "/Src";
        // A package name a.b turns into the folders Src/a/b. A connector stays directly in Src, as
        // does a function without an object or a package name.
        if (!fEjb && pObj) {
            RyString strPackage;
            RyFncPackage(pObj).GetPackageName(strPackage);
            strPackage.ReplaceAllString(".", "/");
            if (!strPackage.IsEmpty()) strFolder += "/" + strPackage.str();
        }
    }
    m_sourceFile.SetPath(JnOSPathName::MakePath(strFolder.c_str(), strName.c_str(), nullptr).c_str());

    // The object file: none on the AS/400 and the NT server.
    if (m_pImpl->fIsOS400Obj() || m_pImpl->fIsWINNTObj()) {
    } else if (m_fCSharpFunction) {
        // C# functions share one library, named after the model unless the option says otherwise,
        // so fObjectOutOfDate compares a function's source with the date of the whole library.
        const std::string strLibrary =
            pszGetBuildOption(sGenBuildSection(kGenGroupCSharp).c_str(), "DefaultCodeLibraryName", ModelName().c_str())
                .str() +
            ".dll";
        const std::string strTarget =
            sResolveBuildFolder(pszGetBuildOption(sGenFncSection(kGenGroupCSharp).c_str(), "32targetdir", "").c_str()) +
            "/Bld";
        m_pObjectFile =
            std::make_unique<JnOSFile>(JnOSPathName::MakePath(strTarget.c_str(), strLibrary.c_str(), nullptr).c_str());
    } else {
        const std::string strFile = std::string(m_szObjectName) + "." + (fEjb ? "xml" : m_pImpl->GetSrcFileExt());
        m_pObjectFile = std::make_unique<JnOSFile>(
            JnOSPathName::MakePath(m_pImpl->GetObjectDir(), strFile.c_str(), nullptr).c_str());
    }

    // The text and the request name with the identity tag.
    CopyCut(m_szText, pszObjectName, kTextLen);
    m_strRequestName = pszObjectName;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    // The tag identifies an object within one list, so it is made only when the parent entry holds
    // a list and the local model asks for updates from generation and build.
    JnBoxEntry* pParent = m_pEntry ? m_pEntry->pkGetParent() : nullptr;
    JnObj* pList = pParent ? static_cast<JnGenTreeBoxEntry*>(pParent)->pobjGetObject() : nullptr;
    if (pMdl && pMdl->GetUpdateFromGenAndBuild() && pObj && pList && pList->pkGetObjType() == pk_TYPE_List) {
        // Type 12, object -345 and list 7 give "(S12 S_345 S7)" once the loop below has replaced
        // the minus sign.
        std::string strTag = "(S" + std::to_string(static_cast<int32_t>(pObj->pkGetObjType()->iGetId())) + " S" +
                             std::to_string(static_cast<int32_t>(pObj->surGetSurrogate())) + " S" +
                             std::to_string(static_cast<int32_t>(pList->surGetSurrogate())) + ")";
        for (char& c : strTag)
            if (c == '-') c = '_';
        m_strTag = strTag.c_str();
        if (fHost) {
            // The tag has to survive whole, so the text gives way. A 14-character tag leaves 49 -
            // 14 = 35 characters of text, which with the blank makes 50.
            std::string strText = m_szText;
            if (strText.size() + 1 + strTag.size() > static_cast<size_t>(kTextLen))
                strText = strText.substr(0, std::max<int>(0, 49 - static_cast<int>(strTag.size())));
            CopyCut(m_szText, strText + " " + strTag, kTextLen);
        } else if (m_pType == pk_TYPE_Table || m_pType == pk_TYPE_View) {
            m_strRequestName = (std::string(pszObjectName) + " " + strTag).c_str();
        }
    }
    m_iKindOrder = iKindOrderOf(m_pType);
}

// Null means that the build is of another kind or language, and pszBuf is then left untouched. The
// language comparison is case-sensitive. On success the whole path is copied, so the buffer must
// be able to hold any source path.
char* JnBuild::pszSourceOf(char* pszBuf, const char* pszImpl, int fPackages)
{
    JnObj* pObj = pobjGetObject();
    if (!pObj || !(m_pType == pk_TYPE_Function || (fPackages && m_pType == pk_TYPE_Package)) ||
        std::strcmp(SysValue(m_pImpl), pszImpl) != 0)
        return nullptr;
    std::strcpy(pszBuf, m_sourceFile.Path());
    return pszBuf;
}

char* JnBuild::pszGetWinCSourcePath(char* pszBuf)
{
    return pszSourceOf(pszBuf, sGenPlaceLanguage(kGenGroupWindows).c_str(), 1);
}
// The path is not used here; the call rules out builds of another kind or language before the disk
// is asked.
int JnBuild::fWinCSourceExists()
{
    char sz[RY_MAX_PATH];
    return pszGetWinCSourcePath(sz) && m_sourceFile.Exists();
}
char* JnBuild::pszGetWinNTCSourcePath(char* pszBuf)
{
    return pszSourceOf(pszBuf, sGenPlaceLanguage(kGenGroupWindowsNT).c_str(), 1);
}
int JnBuild::fWinNTCSourceExists()
{
    char sz[RY_MAX_PATH];
    return pszGetWinNTCSourcePath(sz) && m_sourceFile.Exists();
}
// The 0 leaves packages out, unlike the two Windows forms.
char* JnBuild::pszGetCSharpSourcePath(char* pszBuf)
{
    return pszSourceOf(pszBuf, sGenPlaceLanguage(kGenGroupCSharp).c_str(), 0);
}
int JnBuild::fCSharpSourceExists()
{
    char sz[RY_MAX_PATH];
    return pszGetCSharpSourcePath(sz) && m_sourceFile.Exists();
}

int JnBuild::fRunODBCScript(void* hOwner)
{
    return fRunDatabaseScript(m_sourceFile.Path(), ' ', m_fBatch ? nullptr : hOwner);
}

// Runs the same script file as fRunODBCScript; only the mode letter differs. A batch build passes
// no owner window in either case.
int JnBuild::fDropODBCObject(void* hOwner)
{
    return fRunDatabaseScript(m_sourceFile.Path(), 'D', m_fBatch ? nullptr : hOwner);
}

int JnBuild::fObjectOutOfDate()
{
    // Without an object file there is nothing to compare, so the answer is no. A missing object
    // file means yes even if the source is missing too, while a missing source alone or equal
    // times mean no.
    if (!m_pObjectFile) return 0;
    if (!m_pObjectFile->Exists()) return 1;
    return m_sourceFile.Exists() && m_pObjectFile->GetModTime() < m_sourceFile.GetModTime();
}

// A table against a function gives 0 - 4 = -4, so the table comes first. Builds of one kind
// compare as equal.
int JnBuild::iCompareBuildOrder(JnBuild* pA, JnBuild* pB)
{
    RY_ASSERT(pA && pB, return 0);
    return pA->m_iKindOrder - pB->m_iKindOrder;
}

// The type comes from the entry's object, so a build without one answers no. Topics count only for
// system type 'A'.
int JnRemoteBuild::fDeleteBeforeBuild()
{
    JnObj* pObj = pobjGetObject();
    JnObjType* pType = pObj ? pObj->pkGetObjType() : nullptr;
    return pType == pk_TYPE_Table || pType == pk_TYPE_View || (m_cSystemType == 'A' && pType == pk_TYPE_Topic);
}

int JnRemoteBuild::fConnected()
{
    RyConversationManager* pManager = pkGetConversationManager(0);
    if (!pManager || !pManager->pkConnect(m_cSystemType)) {
        RaiseError(kMsgNoConversation, 0);
        return 0;
    }
    // The host transfers, compiles and deletes come with the host conversations.
    return 0;
}

// Unlike pszSourceOf, this does not look at the system value; a function or package with an object
// is enough.
char* RyBuildJava::pszGetJavaSourcePath(char* pszBuf)
{
    JnObjType* pType = pkGetObjType();
    if (!pobjGetObject() || (pType != pk_TYPE_Function && pType != pk_TYPE_Package)) return nullptr;
    std::strcpy(pszBuf, rkGetSourceFile().Path());
    return pszBuf;
}

int RyBuildJava::fJavaSourceExists()
{
    char sz[RY_MAX_PATH];
    return pszGetJavaSourcePath(sz) && rkGetSourceFile().Exists();
}

namespace {
// While this is null, scripts run through fExecODBCScript.
DatabaseScriptRunner s_pfnRunner = nullptr;
} // namespace

void SetDatabaseScriptRunner(DatabaseScriptRunner pfnRunner) { s_pfnRunner = pfnRunner; }

// Nonzero means success. fExecODBCScript reports success as 0 and is turned round here, while a
// runner's result goes back unchanged and must already follow this rule.
int fRunDatabaseScript(const char* pszPath, char cMode, void* hOwner)
{
    if (s_pfnRunner) return s_pfnRunner(pszPath, cMode, hOwner);
    return fExecODBCScript(static_cast<HWND>(hOwner), pszPath, cMode) == 0;
}
