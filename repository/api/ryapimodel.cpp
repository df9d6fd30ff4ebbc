// The flat model API's functions on the model as a whole: opening, closing and saving it,
// its paths and configuration, its users and configuration records, the last error and
// the texts of results and resources, messages, and outside programs.
#include "repository/api/ryapistate.h"
#include "repository/api/ryflatapi.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/rycallbacks.h"

#include "platform/oleaut/oleauto.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/flatapi.h"
#include "resources/ids/groupmodel-extract.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
// The name of a configuration record into an in/out text.
HRESULT RecordName(TarnHandle h, uint32_t uKind, BSTR* pbstr)
{
    if (!h || !pbstr) return RyApiResult(E_POINTER);
    return RyApiGuard([&]() -> HRESULT {
        if (!Mdl()) return E_FAIL;
        auto* pRecord = RyApiHandles::Get().Find<JnBasicObject>(h, uKind);
        if (!pRecord) return E_POINTER;
        return RyApiSetText(pbstr, pRecord->pszGetName()) ? S_OK : E_OUTOFMEMORY;
    });
}

// 1 when the file exists and opens for reading and writing.
bool fOpensForWriting(const std::string& strPath)
{
    int fd = ::open(strPath.c_str(), O_RDWR);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}
} // namespace

extern "C" {

HRESULT OpenModel(const char* pszPath)
{
    if (!pszPath) return RyApiResult(E_POINTER);
    return RyApiGuard([&]() -> HRESULT {
        // Without an application nothing can open a model.
        RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks();
        if (!pCallbacks) return E_FAIL;
        if (Mdl()) {
            pCallbacks->fCloseLocalMDL(0);
            if (Mdl()) return E_FAIL;
        }
        std::string strPath = pszPath;
        if (strPath.find('.') == std::string::npos) strPath += ".MDL";
        if (!fOpensForWriting(strPath)) return E_FAIL;
        pCallbacks->OpenLocalMDL(pszPath);
        RyAPIEnumerator::s_Enumerators.DeleteAll();
        RyApiHandles::Get().Clear();
        return Mdl() ? S_OK : E_FAIL;
    });
}

HRESULT CloseModel(void)
{
    return RyApiGuard([]() -> HRESULT {
        RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks();
        if (!Mdl() || !pCallbacks) return E_FAIL;
        pCallbacks->fCloseLocalMDL(0);
        // A close the user or the application refused is no success.
        return Mdl() ? E_FAIL : S_OK;
    });
}

HRESULT SaveModel(void)
{
    return RyApiGuard([]() -> HRESULT {
        RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks();
        if (!Mdl() || !pCallbacks) return E_FAIL;
        // A save the application refused or that failed is no success.
        return pCallbacks->SaveLocalMDL(0, 0) ? S_OK : E_FAIL;
    });
}

HRESULT GetLocalModelPath(BSTR* pbstrPath)
{
    if (!pbstrPath) return RyApiResult(E_POINTER);
    return RyApiGuard([&]() -> HRESULT {
        JnLocalMdl* pMdl = Mdl();
        if (!pMdl) return E_FAIL;
        return RyApiSetText(pbstrPath, pMdl->ModelPath()) ? S_OK : E_OUTOFMEMORY;
    });
}

HRESULT GetGroupModelPath(BSTR* pbstrPath)
{
    if (!pbstrPath) return RyApiResult(E_POINTER);
    return RyApiGuard([&]() -> HRESULT {
        JnLocalMdl* pMdl = Mdl();
        if (!pMdl) return E_FAIL;
        return RyApiSetText(pbstrPath, pMdl->JNModelPath()) ? S_OK : E_OUTOFMEMORY;
    });
}

HRESULT GetCurrentConfig(TarnHandle* phVariant, TarnHandle* phLanguage, TarnHandle* phVersion, TarnHandle* phLevel)
{
    if (!phVariant || !phLanguage || !phVersion || !phLevel) return RyApiResult(E_POINTER);
    *phVariant = *phLanguage = *phVersion = *phLevel = 0;
    return RyApiGuard([&]() -> HRESULT {
        JnLocalMdl* pMdl = Mdl();
        if (!pMdl) return E_FAIL;
        RyApiHandles& handles = RyApiHandles::Get();
        *phVariant = handles.Add(GetFlavor(pMdl->CurrentFlavorId()), API_VARIANT);
        *phLanguage = handles.Add(GetLanguage(pMdl->CurrentLanguageId()), API_LANGUAGE);
        *phVersion = handles.Add(GetVersion(pMdl->CurrentVersionId()), API_VERSION);
        *phLevel = handles.Add(GetLevel(pMdl->CurrentLevelId()), API_LEVEL);
        return S_OK;
    });
}

HRESULT GetCurrentUser(TarnHandle* phUser)
{
    if (!phUser) return RyApiResult(E_POINTER);
    *phUser = 0;
    return RyApiGuard([&]() -> HRESULT {
        JnLocalMdl* pMdl = Mdl();
        if (!pMdl) return E_FAIL;
        *phUser = RyApiHandles::Get().Add(GetUser(pMdl->rsurGetUserSur()), API_USER);
        return S_OK;
    });
}

HRESULT FindUser(const char* pszName, TarnHandle* phUser)
{
    if (!pszName || !phUser) return RyApiResult(E_POINTER);
    *phUser = 0;
    return RyApiGuard([&]() -> HRESULT {
        JnMetaData* pMeta = Meta();
        if (!Mdl() || !pMeta) return E_FAIL;
        size_t nLen = std::strlen(pszName);
        JnUser* pFirst = nullptr;
        JnUser* pOwn = nullptr;
        for (JnUser* pUser : pMeta->Users().Elements()) {
            const char* psz = pUser->pszGetName();
            if (std::strlen(psz) != nLen || RyStrCmpI(psz, pszName) != 0) continue;
            if (!pFirst) pFirst = pUser;
            if (!pOwn && !pUser->fIsFromLibrary()) pOwn = pUser;
        }
        JnUser* pFound = pOwn ? pOwn : pFirst;
        if (!pFound) return E_FAIL;
        *phUser = RyApiHandles::Get().Add(pFound, API_USER);
        return S_OK;
    });
}

HRESULT GetUserGroup(TarnHandle hUser, TarnHandle* phGroup)
{
    if (!hUser || !phGroup) return RyApiResult(E_POINTER);
    *phGroup = 0;
    return RyApiGuard([&]() -> HRESULT {
        if (!Mdl()) return E_FAIL;
        auto* pUser = RyApiHandles::Get().Find<JnUser>(hUser, API_USER);
        if (!pUser) return E_POINTER;
        *phGroup = RyApiHandles::Get().Add(pUser->pkGetGroup(), API_USER);
        return S_OK;
    });
}

HRESULT GetUserText(TarnHandle hUser, BSTR* pbstrName) { return RecordName(hUser, API_USER, pbstrName); }
HRESULT GetLanguageName(TarnHandle hLanguage, BSTR* pbstrName)
{
    return RecordName(hLanguage, API_LANGUAGE | API_VARIANT | API_VERSION, pbstrName);
}
HRESULT GetVariantName(TarnHandle hVariant, BSTR* pbstrName) { return GetLanguageName(hVariant, pbstrName); }
HRESULT GetVersionName(TarnHandle hVersion, BSTR* pbstrName) { return GetLanguageName(hVersion, pbstrName); }
HRESULT GetLevelName(TarnHandle hLevel, BSTR* pbstrName) { return RecordName(hLevel, API_LEVEL, pbstrName); }

HRESULT GetLastErrorCode(HRESULT* phrCode)
{
    if (!phrCode) return RyApiResult(E_POINTER);
    *phrCode = RyApiTakeLastError();
    return S_OK;
}

HRESULT GetErrorMessage(HRESULT hrCode, BSTR* pbstrText)
{
    if (!pbstrText) return RyApiResult(E_POINTER);
    return RyApiGuard([&]() -> HRESULT {
        const struct {
            HRESULT hr;
            int iText;
        } texts[] = {{S_OK, kTxtNoErrors},
                     {E_POINTER, kTxtBadPointer},
                     {E_FAIL, kTxtUnspecifiedError},
                     {E_OUTOFMEMORY, kTxtOutOfMemory},
                     {E_INVALIDARG, kTxtBadArguments}};
        for (const auto& t : texts)
            if (t.hr == hrCode) {
                const char* psz = RyFindResString(t.iText);
                if (!psz) return E_FAIL;
                return RyApiSetText(pbstrText, psz) ? S_OK : E_OUTOFMEMORY;
            }
        return E_FAIL;
    });
}

HRESULT GetTarnString(int32_t iId, BSTR* pbstrText)
{
    if (!pbstrText) return RyApiResult(E_POINTER);
    return RyApiGuard([&]() -> HRESULT {
        const char* psz = RyFindResString(iId);
        if (!psz) return E_FAIL;
        return RyApiSetText(pbstrText, psz) ? S_OK : E_OUTOFMEMORY;
    });
}

HRESULT LogTarnMessage(const char* pszText)
{
    if (!pszText) return RyApiResult(E_POINTER);
    return RyApiGuard([&]() -> HRESULT {
        RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks();
        if (!pCallbacks) return E_FAIL;
        pCallbacks->ErrorLog(kMsgPlainText, pszText);
        return S_OK;
    });
}

HRESULT Execute(const char* pszProgram, const char* pszArguments, const char* pszFolder, const char* pszLabel,
                int32_t fWait)
{
    if (!pszProgram || !pszArguments || !pszFolder || !pszLabel) return RyApiResult(E_POINTER);
    return RyApiGuard([&]() -> HRESULT {
        RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks();
        if (!pCallbacks) return E_FAIL;
        return pCallbacks->RyShellBuild(pszProgram, pszArguments, pszFolder, pszLabel, fWait != 0) ? S_OK : E_FAIL;
    });
}

} // extern "C"
