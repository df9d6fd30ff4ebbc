// Build events.
#include "program/gen/base/build/buildevt.h"

#include "program/gen/base/jngnr.h"
#include "program/gen/base/ryfncpackage.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/gensub.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/base/jngenstatus.h"
#include "program/gen/rmtsys/ryconversation.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/gen/rmtsys/ryrpcall.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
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
#include "resources/ids/gendriver.h"
#include "resources/ids/genobj.h"
#include "resources/ids/genrun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
// Turns one object to be built into a build event: its member, object and file names are worked
// out once, at construction, and the later steps only read them. Local steps run a database script
// or compare file times. The AS/400 steps pack fixed-position records in the host's code page,
// send each through a remote program call and read a return code from the same buffer. A source
// transfer is a sequence of one OPEN record, batches of lines and a CLOSE. Entry access and script
// running go through function pointers that have to be installed first; without them the answers
// are null or 0.
const char* const kSource = "Buildevt";

// Copies at most iMax characters, and never more than kNameLen - 1, then terminates. The target
// needs one byte beyond the smaller of these two limits.
void CopyCut(char* pszTarget, const std::string& str, size_t iMax)
{
    const size_t n = std::min({str.size(), iMax, static_cast<size_t>(JnBuild::kNameLen - 1)});
    std::memcpy(pszTarget, str.data(), n);
    pszTarget[n] = '\0';
}

// Blanks become "_" for a host, the utility library's file name form elsewhere; in place.
void ConvertName(char* psz, int fHost)
{
    if (fHost) {
        for (char* p = psz; *p; ++p)
            if (*p == ' ') *p = '_';
        return;
    }
    RyString str(psz);
    pszConvertBadChars(str);
    // The converted name goes back into the caller's buffer, which must have room for a full
    // kNameLen, since the conversion works on a copy of its own.
    CopyCut(psz, str.str(), static_cast<size_t>(JnBuild::kNameLen - 1));
}

// An empty string stands for a missing object or value, so that callers can compare without a null
// check.
const char* SysValue(JnImplObj* pImpl) { return pImpl && pImpl->GetSysVal() ? pImpl->GetSysVal()->Value() : ""; }

std::string ModelName()
{
    char szPath[RY_MAX_PATH] = "";
    JnOSFile file(pszGetBuildFilePath(szPath));
    return file.GetName().str();
}
} // namespace

// A folder that begins with "/" is taken as it is; any other is relative to the folder of the
// build file, not to the working directory. With the build file in /m, "src" gives /m/src and an
// empty or null folder gives /m. A build file path without a folder counts as ".".
std::string sResolveBuildFolder(const char* pszFolder)
{
    std::string strFolder = pszFolder ? pszFolder : "";
    if (!strFolder.empty() && strFolder.front() == '/') return strFolder;
    char szPath[RY_MAX_PATH] = "";
    std::filesystem::path base = std::filesystem::path(pszGetBuildFilePath(szPath)).parent_path();
    if (base.empty()) base = ".";
    return strFolder.empty() ? base.string() : (base / strFolder).string();
}

// The source folder of the implementation object wins; the "sourcedir" option is read only when
// there is no such object or its folder is empty. If both are empty the result is the build file's
// folder.
std::string sGenSourceDir(int iGroup)
{
    JnBuildOptions* pOptions = pkGetBuildOptions();
    JnImplObj* pImpl = pOptions ? pOptions->FindImplObj(pk_TYPE_Function, sGenPlaceLanguage(iGroup).c_str()) : nullptr;
    const std::string strDir = pImpl && pImpl->GetSourceDir() && *pImpl->GetSourceDir()
                                   ? std::string(pImpl->GetSourceDir())
                                   : pszGetBuildOption(sGenFncSection(iGroup).c_str(), "sourcedir", "").str();
    return sResolveBuildFolder(strDir.c_str());
}

JnBuild::JnBuild(JnGenTreeBoxEntry* pEntry, JnImplObj* pImpl, JnObjType* pType, char* pszFileName, char* pszImplName,
                 const char* pszObjectName, int, char fBatch, char)
    : m_pEntry(pEntry), m_pImpl(pImpl), m_pType(pType), m_fBatch(fBatch)
{
    // m_pEntry, m_pImpl and m_pType must be set by now, because Construct reads all three. It also
    // rewrites the caller's two name buffers in place.
    Construct(pszFileName, pszImplName, pszObjectName);
}

JnBuild::JnBuild(JnImplObj* pImpl, JnObjType* pType, char* pszFileName, char* pszImplName, const char* pszObjectName,
                 int, char fBatch, char)
    : m_pImpl(pImpl), m_pType(pType), m_fBatch(fBatch)
{
    Construct(pszFileName, pszImplName, pszObjectName);
}

JnBuild::~JnBuild() = default;

namespace {
const JnBuildEntryCalls* g_pEntryCalls = nullptr;
} // namespace

// Keeps the pointer, not a copy, so the table must stay valid while installed. The former table is
// returned so that a caller can put it back; null uninstalls, after which the entry queries answer
// null or 0.
const JnBuildEntryCalls* InstallBuildEntryCalls(const JnBuildEntryCalls* pCalls)
{
    const JnBuildEntryCalls* pOld = g_pEntryCalls;
    g_pEntryCalls = pCalls;
    return pOld;
}

JnObj* JnBuild::pobjGetObject() const
{
    return m_pEntry && g_pEntryCalls ? g_pEntryCalls->pfnObject(m_pEntry) : nullptr;
}

JnObj* JnBuild::pobjGetListObject() const
{
    return m_pEntry && g_pEntryCalls ? g_pEntryCalls->pfnParentObject(m_pEntry) : nullptr;
}

int JnBuild::fCompilesSelectedOnly() const
{
    return m_pEntry && g_pEntryCalls && g_pEntryCalls->pfnCompilesSelectedOnly(m_pEntry);
}

// The position in the list is the build rank: a table is 0, a view 1, a package 6, and any other
// type or null is 7. iCompareBuildOrder sorts by it, so reordering the list reorders the build.
int JnBuild::iKindOrderOf(JnObjType* pType)
{
    JnObjType* const kinds[] = {pk_TYPE_Table,    pk_TYPE_View,  pk_TYPE_Panel,  pk_TYPE_Report,
                                pk_TYPE_Function, pk_TYPE_Topic, pk_TYPE_Package};
    // The test of pType keeps a null type from matching a type pointer that is itself null.
    for (int i = 0; i < 7; ++i)
        if (pType && pType == kinds[i]) return i;
    return 7;
}

// The order matters: the member name comes first, the object name falls back on it, a connector
// may replace both, and only then are the file paths made from them. The text and the tag come
// last and depend on the entry's object and its list.
void JnBuild::Construct(char* pszFileName, char* pszImplName, const char* pszObjectName)
{
    RY_ASSERT(m_pImpl && pszFileName && pszImplName, return);
    if (!pszObjectName) pszObjectName = "";
    JnObj* pObj = pobjGetObject();
    const int fFunction = m_pType == pk_TYPE_Function;
    const int fJava = fGenBuildsImpl(m_pImpl, kGenGroupJava);
    // A function whose system value is "JDBC" is left out, so it gets the ordinary file name and
    // folder even in the Java group.
    m_fJavaFunction = fJava && fFunction && std::strcmp(SysValue(m_pImpl), "JDBC") != 0;
    m_fCSharpFunction = fGenBuildsImpl(m_pImpl, kGenGroupCSharp) && fFunction;
    const int fHost = m_pImpl->fIsOS400Obj();

    // The member name.
    ConvertName(pszFileName, fHost);
    // The first case that fits decides: a COM package keeps the long name even on a host or with
    // truncation switched on, and the truncation option is not read for a host.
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
    // An implementation name is cut to the host length on every platform; only the fallback from
    // the member name may be longer.
    if (*pszImplName)
        CopyCut(m_szObjectName, pszImplName, kHostNameLen);
    else
        CopyCut(m_szObjectName, m_szMemberName, kNameLen);

    // An EJB connector is a Java package: the list makes its request with the package's type.
    const int fEjb = fJava && pObj && RyComponentManager::IsEJBConnectorPkg(pObj);
    // Replaces both names set above, so it has to stand after them and before the file names are
    // built.
    if (fEjb && pszGetBuildOption(sGenConnectorSection(kGenGroupJava).c_str(), "Use object names", "Y") == "Y") {
        // The name the connector's generator gives its descriptors.
        const RyString strName = sMakeJavaIdentifier(RyString(pObj->pszGetName()));
        CopyCut(m_szMemberName, strName.str(), kNameLen);
        CopyCut(m_szObjectName, strName.str(), kNameLen);
    }

    // The source file; a C# or Java function's is named as its class.
    std::string strName = m_fJavaFunction || m_fCSharpFunction ? JnCppFileName(m_szMemberName) : m_szMemberName;
    // For a class name Foo, a Java function gives Foo_RyFnc.java, and a C# function whose
    // extension is "cs" gives Foo_RyPnl.xaml.cs. A connector gives its name followed by Jar.xml.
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
        // Without an entry there is no object to ask for a package, and the source path then ends
        // at Src.
        if (!fEjb && pObj) {
            RyString strPackage;
            RyFncPackage(pObj).GetPackageName(strPackage);
            const std::string strFolders = sPackageFolders(strPackage.str());
            if (!strFolders.empty()) strFolder += "/" + strFolders;
        }
    }
    m_sourceFile.SetPath(JnOSPathName::MakePath(strFolder.c_str(), strName.c_str(), nullptr).c_str());

    // The object file: none on the AS/400 and the NT server.
    if (m_pImpl->fIsOS400Obj() || m_pImpl->fIsWINNTObj()) {
    } else if (m_fCSharpFunction) {
        // C# functions share one library as their object file, named after the build file unless
        // the option says otherwise. Each function's source is therefore compared with the time of
        // that one DLL.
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
        // Built from the object name, where the source file uses the member name. The extension is
        // the configured one even for a Java function, whose source is always ".java".
        const std::string strFile = std::string(m_szObjectName) + "." + (fEjb ? "xml" : m_pImpl->GetSrcFileExt());
        m_pObjectFile = std::make_unique<JnOSFile>(
            JnOSPathName::MakePath(m_pImpl->GetObjectDir(), strFile.c_str(), nullptr).c_str());
    }

    // The text and the request name with the identity tag.
    CopyCut(m_szText, pszObjectName, kTextLen);
    m_strRequestName = pszObjectName;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnObj* pList = pobjGetListObject();
    // The tag is made only when the model takes updates from the build and the entry's parent is a
    // list; otherwise the text and the request name stay plain.
    if (pMdl && pMdl->GetUpdateFromGenAndBuild() && pObj && pList && pList->pkGetObjType() == pk_TYPE_List) {
        std::string strTag = "(S" + std::to_string(static_cast<int32_t>(pObj->pkGetObjType()->iGetId())) + " S" +
                             std::to_string(static_cast<int32_t>(pObj->surGetSurrogate())) + " S" +
                             std::to_string(static_cast<int32_t>(pList->surGetSurrogate())) + ")";
        // An identifier printed as a negative number would bring in a minus sign: -5 is written
        // S_5.
        for (char& c : strTag)
            if (c == '-') c = '_';
        m_strTag = strTag.c_str();
        if (fHost) {
            std::string strText = m_szText;
            // The text gives way, never the tag. With a tag of 20 characters the text keeps 49 -
            // 20 = 29, and 29 + 1 blank + 20 fill the 50 positions exactly.
            if (strText.size() + 1 + strTag.size() > static_cast<size_t>(kTextLen))
                strText = strText.substr(0, std::max<int>(0, 49 - static_cast<int>(strTag.size())));
            CopyCut(m_szText, strText + " " + strTag, kTextLen);
        } else if (m_pType == pk_TYPE_Table || m_pType == pk_TYPE_View) {
            // Uses the full object name rather than m_szText, which may have been cut.
            m_strRequestName = (std::string(pszObjectName) + " " + strTag).c_str();
        }
    }
    m_iKindOrder = iKindOrderOf(m_pType);
}

// Null, with the buffer untouched, when there is no object, the type does not fit or the system
// value is another one. The path is copied without a length check, so the buffer needs RY_MAX_PATH
// bytes. fPackages lets packages through as well as functions.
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
int JnBuild::fWinCSourceExists()
{
    char sz[RY_MAX_PATH];
    // The buffer only serves the test that this event belongs to the platform; the file itself is
    // asked through m_sourceFile.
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
char* JnBuild::pszGetCSharpSourcePath(char* pszBuf)
{
    // The 0 leaves packages out, unlike the two C variants above.
    return pszSourceOf(pszBuf, sGenPlaceLanguage(kGenGroupCSharp).c_str(), 0);
}
int JnBuild::fCSharpSourceExists()
{
    char sz[RY_MAX_PATH];
    return pszGetCSharpSourcePath(sz) && m_sourceFile.Exists();
}

int JnBuild::fRunODBCScript(void* hOwner)
{
    // Mode ' ' runs the script, 'D' in the method below drops the object. A batch event passes no
    // owner.
    return fRunDatabaseScript(m_sourceFile.Path(), ' ', m_fBatch ? nullptr : hOwner);
}

int JnBuild::fDropODBCObject(void* hOwner)
{
    return fRunDatabaseScript(m_sourceFile.Path(), 'D', m_fBatch ? nullptr : hOwner);
}

// An event without an object file (AS/400 or NT server) is never out of date. A missing object
// file is, even if the source is missing too; once it exists, only a strictly newer source counts,
// so equal times mean current.
int JnBuild::fObjectOutOfDate()
{
    if (!m_pObjectFile) return 0;
    if (!m_pObjectFile->Exists()) return 1;
    return m_sourceFile.Exists() && m_pObjectFile->GetModTime() < m_sourceFile.GetModTime();
}

int JnBuild::iCompareBuildOrder(JnBuild* pA, JnBuild* pB)
{
    RY_ASSERT(pA && pB, return 0);
    // Ranks run from 0 to 7, so the difference cannot overflow. Two events of the same kind
    // compare equal, and only a stable sort keeps their order.
    return pA->m_iKindOrder - pB->m_iKindOrder;
}

int JnRemoteBuild::fDeleteBeforeBuild()
{
    JnObj* pObj = pobjGetObject();
    JnObjType* pType = pObj ? pObj->pkGetObjType() : pkGetObjType();
    // Topics join tables and views only for system type 'A'. The event's own type stands in when
    // the entry yields no object.
    return pType == pk_TYPE_Table || pType == pk_TYPE_View || (m_cSystemType == 'A' && pType == pk_TYPE_Topic);
}

RyConversation* JnRemoteBuild::pkConnect()
{
    RyConversationManager* pManager = pkGetConversationManager(0);
    RyConversation* pConv = pManager ? pManager->pkConnect(m_cSystemType) : nullptr;
    // The failure is reported here, so callers need only return when they get null.
    if (!pConv) RaiseError(kMsgNoConversation, 0);
    return pConv;
}

int JnRemoteBuild::fConnected()
{
    // The HP-UX, NT and Java steps come with their conversations.
    pkConnect();
    return 0;
}

// ---- the AS/400 event ----

namespace {
// Writes the text into the record's field: converted to the host code page, blank-padded.
void PutField(RyConversation& conv, std::string& strRecord, size_t iOffset, size_t iLen, const std::string& strText)
{
    // Cut and padded to exactly iLen before the conversion, so the padding turns into host blanks
    // too. The record must already reach iOffset + iLen; it is not enlarged.
    std::string strField = strText.substr(0, iLen);
    strField.resize(iLen, ' ');
    conv.ToHost(strField.c_str(), reinterpret_cast<unsigned char*>(strRecord.data() + iOffset), static_cast<int>(iLen));
}

std::string BlankRecord(RyConversation& conv, size_t iLen)
{
    // The zero bytes only reserve the length; PutField then overwrites all of them with host
    // blanks, so fields that are never set reach the host as blanks.
    std::string strRecord(iLen, '\0');
    PutField(conv, strRecord, 0, iLen, "");
    return strRecord;
}

// The first two bytes of an answer as a number; text that is not one is no success.
int iReturnCode(RyConversation& conv, const std::string& strRecord)
{
    char sz[3] = "";
    conv.FromHost(reinterpret_cast<const unsigned char*>(strRecord.data()), sz, 3);
    char* pEnd = nullptr;
    const long l = std::strtol(sz, &pEnd, 10);
    // The -1 keeps an unreadable answer apart from 0, which callers take as success.
    return pEnd == sz ? -1 : static_cast<int>(l);
}

int fCall(RyConversation& conv, const char* pszProgram, std::string& strRecord, int iReplyLen)
{
    RyRemoteProgramCall call(&conv, pszProgram);
    // The record is both request and answer: after the call its first bytes hold the return code,
    // so it has to be built anew before another call.
    return call.fCall(strRecord.data(), static_cast<int>(strRecord.size()), 2, iReplyLen);
}

std::string Formatted(int idText, const char* pszArg)
{
    char sz[512];
    // The resource text is used as the format and must hold a single %s; the result is cut at 511
    // characters.
    std::snprintf(sz, sizeof sz, RyResText(idText), pszArg);
    return sz;
}

void MainStatus(const std::string& strText) { SetGenMainStatusText(strText.c_str()); }
} // namespace

std::string JnBuild400::SourceType() const
{
    const JnImplObj* pImpl = pkGetImplObj();
    // Three letters, because the type field of the host records is three positions wide: "rpgle"
    // becomes "RPG".
    const std::string strType = RyStrUpper(pImpl->GetSrcFileExt()).substr(0, 3);
    // An RPG IV member keeps its 100 positions and is compiled as RPG IV, whatever the extension
    // its files take here.
    const char* pszPlatform = pImpl->GetSysVal() ? pImpl->GetSysVal()->Value() : "";
    if (strType == "RPG" && RyStrCmpI(pszPlatform, RyResText(kTxtLanguageRPGIV)) == 0) return "RP4";
    if (strType == "RPG" && RyStrCmpI(pszPlatform, RyResText(kTxtLanguageSQLRPGIV)) == 0) return "SR4";
    return strType;
}

std::string JnBuild400::TransferLine(std::string strLine, const char* pszType, int fUpperCase)
{
    while (!strLine.empty() && (strLine.back() == '\n' || strLine.back() == '\r')) strLine.pop_back();
    const std::string strType = pszType ? RyStrUpper(pszType) : "";
    // Only shortens: a line of 120 characters keeps 100 for RP4 and SR4 and 80 for any other type
    // or none. Shorter lines are padded later by PutField.
    strLine.resize(std::min<size_t>(strLine.size(), strType == "RP4" || strType == "SR4" ? 100 : 80));
    return fUpperCase ? RyStrUpper(strLine) : strLine;
}

// Each field starts where the one before it ends, from 0 up to the text at 47 to 96, so changing
// one width shifts all that follow. The rest of the record stays blank.
std::string JnBuild400::OpenRecord(RyConversation& conv) const
{
    std::string strRecord = BlankRecord(conv, kTransferLen);
    JnImplObj* pImpl = pkGetImplObj();
    PutField(conv, strRecord, 0, 1, "0");
    PutField(conv, strRecord, 1, 5, "OPEN");
    PutField(conv, strRecord, 6, 2, "0");
    PutField(conv, strRecord, 8, 10, pImpl->GetSourceLib());
    PutField(conv, strRecord, 18, 10, pImpl->GetSourceFile());
    PutField(conv, strRecord, 28, 10, RyStrUpper(pszGetMemberName()));
    PutField(conv, strRecord, 38, 3, SourceType());
    // The host keeps the date as year, month and day of two digits each.
    char szDate[16];
    // The remainder drops the century. For a year ending in 05 only five digits are left, and %06d
    // restores the leading zero.
    std::snprintf(szDate, sizeof szDate, "%06d", static_cast<int>(rkGetSourceFile().GetDateYMD() % 1000000));
    PutField(conv, strRecord, 41, 6, szDate);
    PutField(conv, strRecord, 47, 50, pszGetText());
    return strRecord;
}

std::string JnBuild400::TransferRecord(RyConversation& conv, const std::vector<std::string>& lines)
{
    std::string strRecord = BlankRecord(conv, kTransferLen);
    // The count sent must match the slots filled, so both use n. Lines beyond kTransferLines would
    // be dropped; TransferSource avoids that by sending as soon as a batch is full.
    const size_t n = std::min<size_t>(lines.size(), kTransferLines);
    PutField(conv, strRecord, 0, 1, "0");
    PutField(conv, strRecord, 1, 5, "TRNFR");
    PutField(conv, strRecord, 6, 2, std::to_string(n));
    for (size_t i = 0; i < n; ++i) PutField(conv, strRecord, 8 + i * kLineSlot, kLineSlot, lines[i]);
    return strRecord;
}

std::string JnBuild400::CloseRecord(RyConversation& conv)
{
    std::string strRecord = BlankRecord(conv, kTransferLen);
    PutField(conv, strRecord, 0, 1, "0");
    PutField(conv, strRecord, 1, 5, "CLOSE");
    return strRecord;
}

// Works in place on the 50 bytes of text already converted to the host's code page. Cutting the
// text can remove the shift-in that ends a double-byte run; this puts one back or blanks a run too
// short to keep.
void JnBuild400::CloseShiftOut(unsigned char* pText)
{
    constexpr unsigned char kShiftOut = 0x0E, kShiftIn = 0x0F, kBlank = 0x40;
    constexpr int kLen = kTextLen;
    int iOut = -1;
    // Searches backwards for the last shift character. If that is a shift-in, or there is none,
    // the text is balanced and stays as it is.
    for (int i = kLen - 1; i >= 0 && iOut < 0; --i)
        if (pText[i] == kShiftIn)
            return;
        else if (pText[i] == kShiftOut)
            iOut = i;
    if (iOut < 0) return;
    // A shift-out at 47 or later leaves no room for one two-byte character and its shift-in, so
    // the run is blanked.
    if (iOut == 49) {
        pText[49] = kBlank;
    } else if (iOut == 48) {
        pText[48] = pText[49] = kBlank;
    } else if (iOut == 47) {
        if (pText[48] != kShiftIn) pText[47] = pText[48] = pText[49] = kBlank;
    } else {
        // The run's two-byte characters start at k+1, k+3, ...: the shift-in goes where one
        // would no longer fit.
        for (int i = iOut + 1; i < kLen; i += 2) {
            // From a shift-out at 45 the steps are 46 and 48: the character at 46 and 47 stays,
            // the shift-in goes to 48 and a blank to 49. From 46 they are 47 and 49, and the
            // shift-in takes the last byte.
            if (pText[i] == kShiftIn) return;
            if (i == 48) {
                pText[48] = kShiftIn;
                pText[49] = kBlank;
                return;
            }
            if (i == 49) {
                pText[49] = kShiftIn;
                return;
            }
        }
    }
}

std::string JnBuild400::SubmitRecord(RyConversation& conv, const JnBuildOptions& options) const
{
    std::string strRecord = BlankRecord(conv, kSubmitLen);
    JnImplObj* pImpl = pkGetImplObj();
    PutField(conv, strRecord, 0, 1, "0");
    PutField(conv, strRecord, 1, 10, pImpl->GetSourceLib());
    PutField(conv, strRecord, 11, 10, pImpl->GetSourceFile());
    PutField(conv, strRecord, 21, 10, RyStrUpper(pszGetMemberName()));
    PutField(conv, strRecord, 31, 3, SourceType());
    PutField(conv, strRecord, 34, 10, RyStrUpper(pszGetObjectName()));
    PutField(conv, strRecord, 44, 10, pImpl->GetObjectLib());
    PutField(conv, strRecord, kSubmitTextAt, 50, pszGetText());
    // Has to follow the conversion of the text, since it looks for shift bytes of the host's code
    // page.
    CloseShiftOut(reinterpret_cast<unsigned char*>(strRecord.data() + kSubmitTextAt));
    PutField(conv, strRecord, 104, 10, options.GetJobDesc());
    PutField(conv, strRecord, 114, 10, options.GetJobDescLib());
    PutField(conv, strRecord, 124, 10, options.GetJobQueue());
    PutField(conv, strRecord, 134, 10, options.GetJobQueueLib());
    // The field is one position wide, so the priority is held to one digit: 12 is sent as 9 and -1
    // as 0.
    PutField(conv, strRecord, 144, 1, std::to_string(std::clamp(options.GetJobPriority(), 0, 9)));
    PutField(conv, strRecord, 145, 1, options.fHoldJob() ? "1" : "0");
    PutField(conv, strRecord, 146, 10, options.GetUserProfile());
    PutField(conv, strRecord, 156, 28, "0");
    if (JnLocalMdl* pMdl = JnAppLocalMdl()) {
        const int aiNumbers[] = {pMdl->iGetGrpMdlId(), pMdl->iGetCurrentVersion(), pMdl->iGetCurrentLevel(),
                                 pMdl->iGetCurrentFlavor(), pMdl->iGetCurrentLanguage()};
        // Five fields of six positions, at 184, 190, 196, 202 and 208. Without a local model they
        // stay blank.
        for (size_t i = 0; i < 5; ++i) PutField(conv, strRecord, 184 + 6 * i, 6, std::to_string(aiNumbers[i]));
    }
    return strRecord;
}

std::string JnBuild400::DeleteRecord(RyConversation& conv) const
{
    std::string strRecord = BlankRecord(conv, kDeleteLen);
    PutField(conv, strRecord, 0, 1, "0");
    PutField(conv, strRecord, 1, 10, pkGetImplObj()->GetObjectLib());
    PutField(conv, strRecord, 11, 10, RyStrUpper(pszGetObjectName()));
    PutField(conv, strRecord, 21, 3, SourceType());
    return strRecord;
}

// Answers 1 only if each call returned code 0 and the user did not cancel. A call that fails
// raises an error; a host answer other than 0 ends the transfer with 0 and no message from here.
int JnBuild400::TransferSource()
{
    RyConversation* pConv = pkConnect();
    if (!pConv) return 0;
    char szPath[RY_MAX_PATH] = "";
    pszGetBuildFilePath(szPath);
    const int fUpperCase = GetDefault("Build", "ConvertUppercase", 0) != 0;
    const char* pszSource = rkGetSourceFile().Path();
    std::string strRecord = OpenRecord(*pConv);
    if (!fCall(*pConv, "YJNTRFSRCX", strRecord, 2)) {
        RaiseError(kMsgSourceTransferError, 0, pszSource);
        return 0;
    }
    if (iReturnCode(*pConv, strRecord) != 0) return 0;
    std::ifstream in(pszSource, std::ios::binary);
    if (!in) return 0;
    const int fShow = !fIsBatch();
    in.seekg(0, std::ios::end);
    // At least 1, because the size is the divisor of the percentage and an empty file would divide
    // by zero.
    const long long llSize = std::max<long long>(1, static_cast<long long>(in.tellg()));
    in.seekg(0);
    auto ShowProgress = [&](long long llRead) {
        if (!fShow) return;
        char sz[128];
        std::snprintf(sz, sizeof sz, RyResText(kTxtTransferringSourcePercent),
                      Round(static_cast<int>(llRead * 100 / llSize), 10));
        MainStatus(sz);
    };
    if (fShow) {
        MainStatus(RyResText(kTxtTransferringSourceStart));
        ResetGenStatusLines();
        SetGenStatusText(Formatted(kTxtTransferringSourceTo, pConv->szName()).c_str());
        SetGenStatusFile(pszSource);
    }
    const std::string strType = SourceType();
    std::vector<std::string> lines;
    int fCancelled = 0;
    long long llRead = 0;
    // Sends the collected lines and empties the list, also when the call fails. The record is
    // rebuilt each time because the last answer overwrote it.
    auto fSendLines = [&]() {
        strRecord = TransferRecord(*pConv, lines);
        lines.clear();
        if (!fCall(*pConv, "YJNTRFSRCX", strRecord, 2)) {
            RaiseError(kMsgSourceTransferError, 0, pszSource);
            return 0;
        }
        return iReturnCode(*pConv, strRecord) == 0 ? 1 : 0;
    };
    std::string strLine;
    for (;;) {
        // Asked before each line, and only while progress is shown. A cancel drops the lines not
        // yet sent but still goes on to CLOSE; the method then answers 0.
        if (fShow && fGenStatusCancelled()) {
            fCancelled = 1;
            break;
        }
        if (!std::getline(in, strLine)) break;
        // Adds the newline that getline removed, except after a last line without one: "AB",
        // newline, "C" counts 3 + 1 = 4, the file's size. Opening the file as binary keeps the two
        // in step.
        llRead += static_cast<long long>(strLine.size()) + (in.eof() ? 0 : 1);
        lines.push_back(TransferLine(strLine, strType.c_str(), fUpperCase));
        if (fShow) CountGenStatusLine();
        ShowProgress(llRead);
        if (static_cast<int>(lines.size()) == kTransferLines) {
            if (!fSendLines()) return 0;
            ShowProgress(llRead);
        }
    }
    // Sends the last, partly filled batch; after an exact multiple of kTransferLines nothing is
    // left to send.
    if (!fCancelled && !lines.empty() && !fSendLines()) return 0;
    if (fShow && !fCancelled) MainStatus(RyResText(kTxtTransferringSourceDone));
    strRecord = CloseRecord(*pConv);
    if (!fCall(*pConv, "YJNTRFSRCX", strRecord, 2)) {
        RaiseError(kMsgSourceTransferError, 0, pszSource);
        return 0;
    }
    return iReturnCode(*pConv, strRecord) == 0 && !fCancelled ? 1 : 0;
}

int JnBuild400::SubmitCompile()
{
    RyConversation* pConv = pkConnect();
    if (!pConv) return 0;
    JnBuildOptions* pOptions = pkGetBuildOptions();
    RY_ASSERT(pOptions, return 0);
    if (!fIsBatch()) SetGenStatusText(Formatted(kTxtSubmittingRemoteCompile, pConv->szName()).c_str());
    std::string strRecord = SubmitRecord(*pConv, *pOptions);
    if (!fCall(*pConv, "YJNSBMJOBC", strRecord, 0)) {
        RaiseError(kMsgRemoteSubmitError, 0, pszGetText());
        return 0;
    }
    // Reports only that the host answered the request with 0; the outcome of the compile is not
    // read here.
    return iReturnCode(*pConv, strRecord) == 0 ? 1 : 0;
}

int JnBuild400::DeleteObject()
{
    RyConversation* pConv = pkConnect();
    if (!pConv) return 0;
    std::string strRecord = DeleteRecord(*pConv);
    // A failed call and a bad return code are treated alike: the conversation's messages are
    // fetched and no error is raised here.
    if (fCall(*pConv, "YJNDLTOBJC", strRecord, 0) && iReturnCode(*pConv, strRecord) == 0) return 1;
    pConv->RetrieveMessages();
    return 0;
}

namespace {
DatabaseScriptRunner s_pfnRunner = nullptr;
DatabaseScriptRunner s_pfnODBCRunner = nullptr;
} // namespace

void SetDatabaseScriptRunner(DatabaseScriptRunner pfnRunner) { s_pfnRunner = pfnRunner; }

// Returns the former runner so that it can be put back; null removes the current one.
DatabaseScriptRunner InstallODBCScriptRunner(DatabaseScriptRunner pfnRunner)
{
    const DatabaseScriptRunner pfnOld = s_pfnODBCRunner;
    s_pfnODBCRunner = pfnRunner;
    return pfnOld;
}

int fRunDatabaseScript(const char* pszPath, char cMode, void* hOwner)
{
    // The runner set by SetDatabaseScriptRunner takes precedence, and its answer is final: the
    // ODBC runner is not tried after a failure. With neither set the answer is 0.
    if (s_pfnRunner) return s_pfnRunner(pszPath, cMode, hOwner);
    return s_pfnODBCRunner && s_pfnODBCRunner(pszPath, cMode, hOwner);
}
