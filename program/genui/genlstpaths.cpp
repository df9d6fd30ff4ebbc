// The generate-and-build list's paths of entries: implementation names, source paths and
// the paths of built programs.
#include "program/genui/genlst.h"
#include "program/genui/rybldrequest.h"
#include "program/gen/base/build/ryjavamake.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/query/jnqrysto.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/base/ryfncpackage.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngenlang.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytypes.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenobj.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/ryquerystoremgr.h"

#include <sys/stat.h>
#include <filesystem>
#include <cstring>
#include <string>

namespace {
const char* const kSource = "Genlst";
constexpr int kNameLen = 256;
} // namespace

// ---- paths of entries ----

char* JnWinGenList::pszGetImplName(JnObj* pObj, char* pszBuffer, JnObjType* pType)
{
    *pszBuffer = '\0';
    if (!pObj) return pszBuffer;
    JnObjType* pOwn = pObj->pkGetObjType();
    if (pOwn == pk_TYPE_Panel || pOwn == pk_TYPE_Page || pOwn == pk_TYPE_Report) {
        pszGetScopeImplName(pObj, pszBuffer);
        return pszBuffer;
    }
    JnObjType* pUse = pType ? pType : pOwn;
    JnVerb* pVerb = pUse ? pUse->GetImplVerb() : nullptr;
    if (!pVerb) return pszBuffer;
    JnGenObj gen(pObj, pkGetQueryStore(), 0);
    return gen.pszGetSysValue(pVerb, pszBuffer);
}

char* JnWinGenList::pszGetScopeImplName(JnObj* pObj, char* pszBuffer)
{
    *pszBuffer = '\0';
    JnObj* pScope = pObj ? pObj->pobjGetScope() : nullptr;
    if (!pScope) return nullptr;
    JnVerb* pVerb = pScope->pkGetObjType() ? pScope->pkGetObjType()->GetImplVerb() : nullptr;
    if (!pVerb) return pszBuffer;
    JnGenObj gen(pScope, pkGetQueryStore(), 0);
    return gen.pszGetSysValue(pVerb, pszBuffer);
}

char* JnWinGenList::pszGetSourcePath(JnObj* pObj, char* pszBuffer, JnObj* pOwner)
{
    *pszBuffer = '\0';
    if (!pObj || !m_pOptions) return nullptr;
    char szImpl[kNameLen];
    pszGetImplName(!pOwner || pObj->pkGetObjType() == pk_TYPE_Topic ? pObj : pOwner, szImpl, nullptr);
    if (!*szImpl) return nullptr;
    JnImplObj* pImpl = m_pOptions->FindImplObj(pObj, szImpl);
    if (!pImpl) return nullptr;
    JnGenObj gen(pObj, pkGetQueryStore(), 0);
    RyString strName;
    if (pOwner || !m_fNameAllocatorReady) {
        char szFile[RY_MAX_PATH] = "";
        gen.pszGetFileName(szFile, pOwner);
        strName = szFile;
    } else {
        JnObj* pFileName = nullptr;
        if (JnVerb* pVerb = gen.pkGetFileNameVerb())
            for (JnTriple* p = pObj->pkGetTriples(); p && !pFileName; p = p->pkNext())
                if (p->pkGetVerb() == pVerb && p->fIsVisible(0, nullptr)) pFileName = p->pobjGetTarget();
        if (!pFileName || !pFileName->pszGetName()) return nullptr;
        strName = pFileName->pszGetName();
    }
    // The name the generator wrote the file under (a COM wrapper package's is never cut).
    if (fIsCOMWrapperPackage(pObj))
        strName = JnCleanFileName(strName.c_str()).c_str();
    else
        strName = JnGenFileName(pObj, pImpl, strName.c_str()).c_str();
    RyString strFolder = sResolveBuildFolder(pImpl->GetSourceDir()).c_str();
    RyString strExt = pImpl->GetSrcFileExt();
    char szLanguage[kNameLen] = "";
    if (pObj->pkGetObjType() == pk_TYPE_Function) gen.pszGetSysValue(pk_VERB_FncLanguageSys, szLanguage);
    int fPanelFile = 0;
    if (fIsGenPlaceLanguage(szLanguage, kGenGroupJava)) {
        // The Java generator's folders and extension, whatever the implementation's is.
        RyString strPackage;
        RyFncPackage(pObj).GetPackageName(strPackage);
        strName += "_RyFnc";
        strFolder = strFolder + "/Src/" + sPackageFolders(strPackage.str()).c_str();
        strExt = "java";
    } else if (fIsGenPlaceLanguage(szLanguage, kGenGroupCSharp)) {
        // The generator's folders: each dotted part cleaned, none outside the source folder.
        RyString strPackage;
        RyFncPackage(pObj).GetPackageName(strPackage);
        strFolder = strFolder + "/Src/" + sPackageFolders(strPackage.str()).c_str();
        struct stat st {};
        fPanelFile = stat((strFolder + "/" + strName + "_RyPnl.xaml.cs").c_str(), &st) == 0;
        strName += fPanelFile ? "_RyPnl" : "_RyFnc";
    }
    if (fIsEJBConnectorPackage(pObj)) {
        if (pszGetBuildOption(sGenConnectorSection(kGenGroupJava).c_str(), "Use object names", "Y") == "Y")
            strName = sMakeIdentifier(pObj->pszGetName());
        strFolder = strFolder + "/Src/";
        strName += "Jar";
        strExt = "xml";
    } else if (fIsServiceWrapperPackage(pObj)) {
        strFolder = strFolder + "/Src/" + sMakeIdentifier(pObj->pszGetName());
        strExt = "cs";
    } else if (fPanelFile) {
        strExt = "xaml.cs";
    }
    std::string strPath = strFolder.str();
    if (!strPath.empty() && strPath.back() != '/') strPath += '/';
    strPath += strName.str() + "." + strExt.str();
    struct stat st {};
    if (strPath.size() >= static_cast<size_t>(RY_MAX_PATH) || stat(strPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return nullptr;
    std::strcpy(pszBuffer, strPath.c_str());
    return pszBuffer;
}

char* JnWinGenList::pszGetEntrySourcePath(JnGenTreeBoxEntry* pEntry, char* pszBuffer)
{
    *pszBuffer = '\0';
    if (!pEntry || !pEntry->pobjGetObject() || !pEntry->fIsGeneratable()) return nullptr;
    JnObj* pObj = pEntry->pobjGetObject();
    JnObj* pOwner = pObj->pkGetObjType() == pk_TYPE_Topic ? pEntry->pobjGetScopedBuildOwner() : nullptr;
    return pszGetSourcePath(pObj, pszBuffer, pOwner);
}

namespace {
bool IsFile(const std::string& strPath)
{
    struct stat st {};
    return stat(strPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The folder of a path with its "/", its name and its extension with the ".".
void SplitPath(const std::string& strPath, std::string& strFolder, std::string& strName, std::string& strExt)
{
    const size_t iSlash = strPath.rfind('/');
    strFolder = iSlash == std::string::npos ? "" : strPath.substr(0, iSlash + 1);
    const std::string strFile = iSlash == std::string::npos ? strPath : strPath.substr(iSlash + 1);
    const size_t iDot = strFile.rfind('.');
    strName = iDot == std::string::npos || iDot == 0 ? strFile : strFile.substr(0, iDot);
    strExt = iDot == std::string::npos || iDot == 0 ? "" : strFile.substr(iDot);
}

std::string WithSlash(std::string str)
{
    if (!str.empty() && str.back() != '/') str += '/';
    return str;
}

std::string PackagePath(JnObj* pFunction)
{
    RyString strPackage;
    RyFncPackage(pFunction).GetPackageName(strPackage);
    strPackage.ReplaceAllString(".", "/");
    return strPackage.str();
}

// The C# generator's folders of the function's package.
std::string CSharpPackagePath(JnObj* pFunction)
{
    RyString strPackage;
    RyFncPackage(pFunction).GetPackageName(strPackage);
    return sPackageFolders(strPackage.str());
}

bool Answer(const std::string& strPath, char* pszBuffer)
{
    if (strPath.size() >= static_cast<size_t>(RY_MAX_PATH) || !IsFile(strPath)) return false;
    std::strcpy(pszBuffer, strPath.c_str());
    return true;
}
} // namespace

char* JnWinGenList::pszGetProgramPath(JnGenTreeBoxEntry* pEntry, char* pszBuffer)
{
    *pszBuffer = '\0';
    JnObj* pObj = pEntry ? pEntry->pobjGetObject() : nullptr;
    if (!pObj || !m_pOptions) return nullptr;
    const int fFunction = pObj->pkGetObjType() == pk_TYPE_Function;
    if (!fFunction && pObj->pkGetObjType() != pk_TYPE_Topic) return nullptr;
    char szImpl[kNameLen];
    if (!*pszGetImplName(pObj, szImpl, nullptr)) return nullptr;
    JnImplObj* pImpl = m_pOptions->FindImplObj(pObj, szImpl);
    char szSource[RY_MAX_PATH];
    if (!pImpl || !pszGetEntrySourcePath(pEntry, szSource)) return nullptr;
    std::string strFolder, strName, strExt;
    SplitPath(szSource, strFolder, strName, strExt);
    const int fJava = fFunction && fIsGenPlaceLanguage(szImpl, kGenGroupJava);
    const int fCSharp = fFunction && fIsGenPlaceLanguage(szImpl, kGenGroupCSharp);
    const std::string strTarget =
        pImpl->Get32bitTarDir().IsEmpty() ? "" : sResolveBuildFolder(pImpl->Get32bitTarDir().c_str());
    if (!strTarget.empty()) {
        std::string strFile = strName;
        if (fCSharp) {
            char szFile[RY_MAX_PATH] = "";
            JnGenObj(pObj, pkGetQueryStore(), 0).pszGetFileName(szFile, nullptr);
            strFile = szFile;
        }
        const std::string strMoved = WithSlash(strTarget) + (fJava || fCSharp ? "Bld/" : "") + strFile + strExt;
        SplitPath(strMoved, strFolder, strName, strExt);
    }
    // The Java make compiles into its target folder's "Bld", in the package's folders.
    if (fJava)
        return Answer(RyJavaMake::sTargetFolder() + "/Bld/" + WithSlash(PackagePath(pObj)) + strName + ".class",
                      pszBuffer)
                   ? pszBuffer
                   : nullptr;
    const std::string strSection = fCSharp ? sGenBuildSection(kGenGroupCSharp) : "32-bit Options";
    const std::string strConfig = pszGetBuildOption(strSection.c_str(), "Debug", "0") != "0" ? "Debug/" : "Release/";
    // An executable has no extension here, and a library is a shared object.
    const std::string strBuilt = strFolder + strConfig + strName;
    if (Answer(fFunction ? strBuilt : strBuilt + ".hlp", pszBuffer)) return pszBuffer;
    if (fFunction && Answer(strBuilt + ".so", pszBuffer)) return pszBuffer;
    if (!fCSharp) return nullptr;
    // A function compiled into the model's code library: its source lies in the package's
    // folder under the C# source folder.
    const std::string strSearch =
        WithSlash(sGenSourceDir(kGenGroupCSharp)) + "Src/" + WithSlash(CSharpPackagePath(pObj));
    char szFile[RY_MAX_PATH] = "";
    JnGenObj(pObj, pkGetQueryStore(), 0).pszGetFileName(szFile, nullptr);
    std::error_code ec;
    bool fMatch = false;
    for (std::filesystem::directory_iterator it(strSearch, ec), end; !ec && it != end && !fMatch; it.increment(ec)) {
        const std::string strEntry = it->path().filename().string();
        fMatch = strEntry.size() >= 3 && strEntry.compare(0, std::strlen(szFile), szFile) == 0 &&
                 strEntry.compare(strEntry.size() - 3, 3, ".cs") == 0;
    }
    if (!fMatch) return nullptr;
    return Answer(sCSharpCodeLibraryPath(), pszBuffer) ? pszBuffer : nullptr;
}

void CollectWebSourceFiles(const char* pszName, const char*, JnContainer<RyString>& result)
{
    static const struct {
        const char* pszSection;
        const char* pszExt;
    } kWebSources[] = {{"WebSourceHTM", ".htm"}, {"WebSourceWML", ".wml"}, {"WebSourceXML", ".XML"}};
    for (const auto& web : kWebSources) {
        const RyString strFolder = pszGetBuildOption(web.pszSection, "sourcedir", "");
        if (strFolder.IsEmpty()) continue;
        // The value names the folder itself; its case is kept, only the extension is upper case.
        const std::string strPath = WithSlash(strFolder.str()) + (pszName ? pszName : "") + web.pszExt;
        if (IsFile(strPath)) result.AddToTail(new RyString(strPath.c_str()));
    }
}

char* pszGetFunctionPackage(JnObj* pFunction)
{
    static RyString s_strPackage;
    s_strPackage = "";
    if (pFunction) RyFncPackage(pFunction).GetPackageName(s_strPackage);
    return const_cast<char*>(s_strPackage.c_str());
}

int fDiffersFromChar(const char* psz, char c) { return !psz || psz[0] != c || psz[1] != '\0'; }

JnObj* JnWinGenList::pkGetPropertyTarget(JnObj* pObj, JnVerb* pVerb)
{
    RY_ASSERT(pVerb, return nullptr);
    if (!pObj) return nullptr;
    RyQueryStoreClient client(0);
    JnQryObj* pQry = client.GetQueryStore() ? client.GetQueryStore()->pkQueryReal(pObj) : nullptr;
    if (!pQry) return nullptr;
    JnContainer<JnQryTrp> triples;
    pQry->iQueryTriples(triples, pVerb, 0, 0);
    for (JnQryTrp* p : triples)
        if (JnQryObj* pTarget = p->pkGetTarget()) return pTarget->pobjGetBaseReal();
    return nullptr;
}
