// The model build file and the build options read from it.
#include "repository/genobj/jnbuildopt.h"

#include "repository/genobj/jnimplobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/genobj.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryrelpath.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "platform/ryutil/rytypes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kSource = "Src\\Genobj\\Buildopt";
constexpr int kOptionLen = 4096;
constexpr const char* kNotFound = "@NOT FOUND@";

// The types that have implementation objects, and those that take the function's platforms.
JnObjType** const kImplTypes[] = {&pk_TYPE_Table, &pk_TYPE_View, &pk_TYPE_Topic,  &pk_TYPE_Package, &pk_TYPE_Function,
                                  &pk_TYPE_Panel, &pk_TYPE_Page, &pk_TYPE_Report, &pk_TYPE_Message, &pk_TYPE_HTML,
                                  &pk_TYPE_WML,   &pk_TYPE_XML,  &pk_TYPE_Value};
bool fUsesFunctionVerb(JnObjType* pType)
{
    return pType == pk_TYPE_Panel || pType == pk_TYPE_Report || pType == pk_TYPE_Page || pType == pk_TYPE_Message ||
           pType == pk_TYPE_Value;
}

} // namespace

RyString JnBuildFilePath()
{
    RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks();
    if (!pCallbacks) return RyString();
    char szPath[RY_MAX_PATH + 1] = {};
    const char* pszPath = pCallbacks->pszGetBuildFilePath(szPath);
    szPath[RY_MAX_PATH] = '\0';
    return RyString(pszPath ? pszPath : "");
}

RyString pszGetBuildOption(const char* pszSection, const char* pszKey, const char* pszDefault)
{
    RY_ASSERT(pszSection && pszKey && pszDefault, return RyString());
    RyString strPath = JnBuildFilePath();
    std::vector<char> buf(kOptionLen);
    RyGetProfileString(strPath, pszSection, pszKey, pszDefault, buf.data(), kOptionLen);
    return RyString(buf.data());
}

void SetBuildOption(const char* pszSection, const char* pszKey, const char* pszValue)
{
    RY_ASSERT(pszSection && pszKey && pszValue, return );
    RyString strPath = JnBuildFilePath();
    if (strPath.IsEmpty()) return;
    RyWriteProfileString(strPath, pszSection, pszKey, pszValue);
}

std::string JnBuildFileFolder()
{
    const std::string strPath = JnBuildFilePath().str();
    if (strPath.empty()) return "";
    std::error_code ec;
    return std::filesystem::absolute(strPath, ec).lexically_normal().parent_path().string();
}

RyString pszGetBuildPathOption(const char* pszSection, const char* pszKey, const char* pszDefault)
{
    const RyString strStored = pszGetBuildOption(pszSection, pszKey, pszDefault);
    const std::string strFolder = JnBuildFileFolder();
    if (strFolder.empty()) return strStored;
    return RyString(RyPathFromStore(strFolder, strStored.str()).c_str());
}

void SetBuildPathOption(const char* pszSection, const char* pszKey, const char* pszValue)
{
    RY_ASSERT(pszValue, return );
    const std::string strFolder = JnBuildFileFolder();
    SetBuildOption(pszSection, pszKey, strFolder.empty() ? pszValue : RyPathListToStore(strFolder, pszValue).c_str());
}

JnBuildOptions::JnBuildOptions() = default;

JnBuildOptions::~JnBuildOptions() { FlushImplObjs(); }

JnBuildOptions& JnBuildOptions::operator=(const JnBuildOptions& other)
{
    if (this == &other) return *this;
    std::memcpy(m_szSystem, other.m_szSystem, sizeof m_szSystem);
    std::memcpy(m_szUserProfile, other.m_szUserProfile, sizeof m_szUserProfile);
    std::memcpy(m_szJobDesc, other.m_szJobDesc, sizeof m_szJobDesc);
    std::memcpy(m_szJobDescLib, other.m_szJobDescLib, sizeof m_szJobDescLib);
    std::memcpy(m_szJobQueue, other.m_szJobQueue, sizeof m_szJobQueue);
    std::memcpy(m_szJobQueueLib, other.m_szJobQueueLib, sizeof m_szJobQueueLib);
    m_iJobPriority = other.m_iJobPriority;
    m_iHoldJob = other.m_iHoldJob;
    return *this;
}

void JnBuildOptions::FlushImplObjs()
{
    for (JnImplObj* pImpl : m_implObjs) delete pImpl;
    m_implObjs.FlushElems();
}

int JnBuildOptions::GetBuildFileString(const char* pszSection, const char* pszKey, char* pszBuffer,
                                       const char* pszDefault)
{
    RY_ASSERT(pszSection && pszBuffer, return 0);
    *pszBuffer = '\0';
    RyString strPath = JnBuildFilePath();
    if (strPath.IsEmpty()) return 0;
    if (!pszKey) return RyGetProfileKeys(strPath, pszSection, pszBuffer, kValueLen) > 0;
    RyGetProfileString(strPath, pszSection, pszKey, kNotFound, pszBuffer, kValueLen);
    if (std::strcmp(pszBuffer, kNotFound) != 0) return 1;
    *pszBuffer = '\0';
    GetDefaultBld(pszSection, pszKey, "", pszBuffer, kValueLen);
    if (*pszBuffer) {
        RyWriteProfileString(strPath, pszSection, pszKey, pszBuffer);
        return 1;
    }
    if (!pszDefault) return 0;
    RyWriteProfileString(strPath, pszSection, pszKey, pszDefault);
    fJnSafeCopy(pszBuffer, pszDefault, kValueLen);
    return 1;
}

int JnBuildOptions::GetRemoteData(const char* pszSection, const char* pszKey, HostSetter pfnSet, const char* pszDefault)
{
    std::vector<char> buf(kValueLen);
    if (!GetBuildFileString(pszSection, pszKey, buf.data(), pszDefault)) return 0;
    (this->*pfnSet)(buf.data());
    return 1;
}

int JnBuildOptions::GetImplData(const char* pszKey, ImplSetter pfnSet, const char* pszDefault)
{
    std::vector<char> buf(kValueLen);
    for (JnImplObj* pImpl : m_implObjs) {
        GetBuildFileString(pImpl->GetFileKey(), pszKey, buf.data(), pszDefault);
        (pImpl->*pfnSet)(buf.data());
    }
    return 1;
}

int JnBuildOptions::LoadImplObjs()
{
    JnMetaData* pMeta = Meta();
    if (!pMeta) return 0;
    for (JnObjType* pType : pMeta->rkTypes()) {
        bool fImplemented = false;
        for (JnObjType** ppType : kImplTypes) fImplemented = fImplemented || *ppType == pType;
        if (fImplemented && !CreateImplObjs(pType)) return 0;
    }
    LoadImplData();
    return 1;
}

int JnBuildOptions::CreateImplObjs(JnObjType* pType)
{
    if (!pType) return 0;
    JnVerb* pVerb = fUsesFunctionVerb(pType) ? pk_TYPE_Function->GetImplVerb() : pType->GetImplVerb();
    if (!pVerb) return 0;
    std::string strType = pType->pszGetSimpleName();
    if (!strType.empty() && strType.back() == ' ') strType.pop_back();
    for (JnSystemValue* pValue = pVerb->Values(); pValue; pValue = pValue->Next()) {
        std::string strKey = std::string(pValue->Value()) + strType;
        if (!CreateImplObj(strKey.c_str(), pValue, pType)) return 0;
    }
    return 1;
}

int JnBuildOptions::CreateImplObj(const char* pszFileKey, JnSystemValue* pSysVal, JnObjType* pType)
{
    std::unique_ptr<JnImplDir> pSource(CreateSrcDir(pszFileKey));
    std::unique_ptr<JnImplDir> pObject(CreateObjDir(pszFileKey));
    if (!pSource || !pObject) return 0;
    bool fKeep = *pSource->GetFileExt() != '\0';
    auto pImpl = std::make_unique<JnImplObj>(pType, pSysVal, std::move(pSource), std::move(pObject));
    pImpl->SetFileKey(pszFileKey);
    if (fKeep) m_implObjs.AddToTail(pImpl.release());
    return 1;
}

JnImplDir* JnBuildOptions::CreateSrcDir(const char* pszFileKey)
{
    auto pDir = std::make_unique<JnImplDir>();
    std::vector<char> buf(kValueLen);
    // A path is taken whole; the other fields keep their widths.
    GetBuildFileString(pszFileKey, "sourcedir", buf.data(), "");
    pDir->SetDirectory(buf.data());
    GetBuildFileString(pszFileKey, "sourcelib", buf.data(), "");
    pDir->SetOS400Lib(buf.data());
    GetBuildFileString(pszFileKey, "sourcefile", buf.data(), "");
    pDir->SetOS400File(buf.data());
    GetBuildFileString(pszFileKey, "sourceext", buf.data(), "");
    pDir->SetFileExt(buf.data());
    GetBuildFileString(pszFileKey, "sharename", buf.data(), "");
    pDir->SetShareName(buf.data());
    return pDir.release();
}

JnImplDir* JnBuildOptions::CreateObjDir(const char* pszFileKey)
{
    auto pDir = std::make_unique<JnImplDir>();
    std::vector<char> buf(kValueLen);
    GetBuildFileString(pszFileKey, "sourcedir", buf.data(), "");
    pDir->SetDirectory(buf.data());
    GetBuildFileString(pszFileKey, "objectlib", buf.data(), "");
    pDir->SetOS400Lib(buf.data());
    GetBuildFileString(pszFileKey, "objectext", buf.data(), "");
    pDir->SetFileExt(buf.data());
    return pDir.release();
}

int JnBuildOptions::LoadImplData()
{
    GetImplData("desc", &JnImplObj::SetDesc, "");
    GetImplData("os400obj", static_cast<ImplSetter>(&JnImplObj::SetOS400Obj), "");
    GetImplData("HPUXobj", static_cast<ImplSetter>(&JnImplObj::SetHPUXObj), "");
    GetImplData("WINNTobj", static_cast<ImplSetter>(&JnImplObj::SetWINNTObj), "");
    GetImplData("Javaobj", static_cast<ImplSetter>(&JnImplObj::SetJavaObj), "");
    GetImplData("CSharpobj", static_cast<ImplSetter>(&JnImplObj::SetCSharpObj), "");
    return 1;
}

JnImplObj* JnBuildOptions::FindImplObj(JnObjType* pType, const char* pszPlatform)
{
    if (!pszPlatform) return nullptr;
    for (JnImplObj* pImpl : m_implObjs)
        if (pImpl->GetObjType() == pType && pImpl->GetSysVal() &&
            RyStrCmpI(pImpl->GetSysVal()->Value(), pszPlatform) == 0)
            return pImpl;
    return nullptr;
}

JnImplObj* JnBuildOptions::FindImplObj(JnObj* pObj, const char* pszPlatform)
{
    if (!pObj || !pszPlatform) return nullptr;
    JnObjType* pType = pObj->pkGetObjType();
    if (pType == pk_TYPE_Component) pType = pk_TYPE_Function;
    if (pType == pk_TYPE_Package)
        for (int iId : {kTxtWinC, kTxtWinNTC, kTxtJava, kTxtCSharp})
            if (RyStrCmpI(pszPlatform, RyResText(iId)) == 0) pType = pk_TYPE_Function;
    return FindImplObj(pType, pszPlatform);
}

char* JnBuildOptions::GetJobDtls(char* pszBuffer)
{
    std::string str = std::string(m_szJobDescLib) + ";" + m_szJobDesc + ";" + m_szJobQueueLib + ";" + m_szJobQueue +
                      ";" + std::to_string(m_iJobPriority) + ";" + std::to_string(m_iHoldJob) + ";" + m_szUserProfile;
    std::strcpy(pszBuffer, str.c_str());
    return pszBuffer;
}

int JnBuildOptions::fGenComments() { return GetDefault("Build", "Comments", 1); }

int JnBuildOptions::fNameAllocEnabled()
{
    return std::atoi(pszGetBuildOption(RyResText(kTxtNameAllocationSection), RyResText(kTxtEnabledKey), "1"));
}

void JnBuildOptions::SetHostName(char (&sz)[kHostNameLen + 1], const char* psz)
{
    std::memset(sz, 0, sizeof sz);
    if (psz) std::strncpy(sz, psz, kHostNameLen);
}

void JnBuildOptions::SetJobPriority(const char* psz) { m_iJobPriority = psz ? std::atoi(psz) : 0; }

void JnBuildOptions::SetHoldJob(const char* psz) { m_iHoldJob = psz ? std::atoi(psz) : 0; }

int AlphaSortImplObj(JnImplObj* p1, JnImplObj* p2) { return RyStrCmpI(p1->GetDesc(), p2->GetDesc()); }
