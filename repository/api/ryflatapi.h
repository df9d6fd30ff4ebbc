/* The flat model API: the plain C functions through which outside programs reach the
   model. Every function answers a result code and keeps it as the last error; texts come
   in as Windows-1252 bytes and go out as BSTRs (one UTF-16 unit per byte) that the caller
   frees with SysFreeString; handles are ids that stay valid until the next model opens. */
#ifndef TARN_RYFLATAPI_H
#define TARN_RYFLATAPI_H

#ifdef __cplusplus
#include "platform/oleaut/oleauto.h"

#include <cstdint>
extern "C" {
#else
#include <stdint.h>
#include <uchar.h>
typedef int32_t HRESULT;
typedef char16_t OLECHAR;
typedef OLECHAR* BSTR;
#endif

/* An object, triple, verb, configuration record or enumerator; 0 is none. */
typedef int32_t TarnHandle;

/* The model. */
HRESULT OpenModel(const char* pszPath);
HRESULT CloseModel(void);
HRESULT SaveModel(void);
HRESULT GetLocalModelPath(BSTR* pbstrPath);
HRESULT GetGroupModelPath(BSTR* pbstrPath);
HRESULT GetCurrentConfig(TarnHandle* phVariant, TarnHandle* phLanguage, TarnHandle* phVersion, TarnHandle* phLevel);

/* Users and the configuration records. */
HRESULT GetCurrentUser(TarnHandle* phUser);
HRESULT FindUser(const char* pszName, TarnHandle* phUser);
HRESULT GetUserGroup(TarnHandle hUser, TarnHandle* phGroup);
HRESULT GetUserText(TarnHandle hUser, BSTR* pbstrName);
HRESULT GetLanguageName(TarnHandle hLanguage, BSTR* pbstrName);
HRESULT GetVariantName(TarnHandle hVariant, BSTR* pbstrName);
HRESULT GetVersionName(TarnHandle hVersion, BSTR* pbstrName);
HRESULT GetLevelName(TarnHandle hLevel, BSTR* pbstrName);

/* Results, texts and messages. */
HRESULT GetLastErrorCode(HRESULT* phrCode);
HRESULT GetErrorMessage(HRESULT hrCode, BSTR* pbstrText);
HRESULT GetTarnString(int32_t iId, BSTR* pbstrText);
HRESULT LogTarnMessage(const char* pszText);

/* Outside programs, in the build output window. */
HRESULT Execute(const char* pszProgram, const char* pszArguments, const char* pszFolder, const char* pszLabel,
                int32_t fWait);

/* Forgets every handle: the program calls it when it opens a model itself. */
void ResetFlatModelApi(void);

#ifdef __cplusplus
}
#endif

#endif
