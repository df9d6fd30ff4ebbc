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
#include "platform/oleaut/oleautc.h"

#include <stdint.h>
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

/* Objects: made, found, renamed and deleted; what a handle stands for. Type indexes are
   rows of the type index table: 0 "Any", 1 Attribute to 34 Code Library. */
HRESULT AddObj(TarnHandle hScope, const char* pszName, int32_t iTypeIndex, TarnHandle* phObj);
HRESULT FindOrAddRealObj(TarnHandle hScope, const char* pszName, int32_t iTypeIndex, TarnHandle* phObj);
HRESULT FindObj(const char* pszName, int32_t iTypeIndex, TarnHandle* phObj);
HRESULT FindRealObj(const char* pszName, int32_t iTypeIndex, TarnHandle* phObj);
HRESULT ChangeObj(TarnHandle hObj, const char* pszNewName);
HRESULT DeleteObj(TarnHandle* phObj);
HRESULT MakeReal(TarnHandle hObj);
HRESULT GetObjName(TarnHandle hObj, BSTR* pbstrName);
HRESULT GetObjFullName(TarnHandle hObj, BSTR* pbstrName);
HRESULT GetObjType(TarnHandle hObj, int32_t* piTypeIndex);
HRESULT GetObjTypeAsText(TarnHandle hObj, BSTR* pbstrType);
HRESULT GetObjScope(TarnHandle hObj, TarnHandle* phScope);
HRESULT GetObjSurrogate(TarnHandle hObj, int32_t* plSurrogate);
HRESULT IsObjVirtual(TarnHandle hObj, int32_t* pfVirtual);
HRESULT IsObjATriple(TarnHandle hObj, int32_t* pfTriple);

/* Triples and verbs. A verb name form: 0 alias, 1 full, 2 resolve, 3 name. */
HRESULT AddTriple(TarnHandle hSource, TarnHandle hVerb, TarnHandle hTarget, TarnHandle* phTriple);
HRESULT FindOrAddTriple(TarnHandle hSource, TarnHandle hVerb, TarnHandle hTarget, TarnHandle* phTriple);
HRESULT ChangeTriple(TarnHandle hTriple, TarnHandle hSource, TarnHandle hVerb, TarnHandle hTarget);
HRESULT DeleteTriple(TarnHandle* phTriple);
HRESULT GetTripleName(TarnHandle hTriple, BSTR* pbstrName);
HRESULT GetTripleSource(TarnHandle hTriple, TarnHandle* phSource, int32_t* pfSourceIsTriple);
HRESULT GetTripleTarget(TarnHandle hTriple, TarnHandle* phTarget, int32_t* pfTargetIsTriple);
HRESULT GetTripleVerb(TarnHandle hTriple, TarnHandle* phVerb);
HRESULT IsTripleVirtual(TarnHandle hObj, int32_t* pfVirtual);
HRESULT FindVerbByName(const char* pszName, int32_t iForm, TarnHandle* phVerb, int32_t* plVerbId);
HRESULT FindVerbByNameAndTarget(const char* pszName, int32_t iForm, int32_t iTargetIndex, TarnHandle* phVerb,
                                int32_t* plVerbId);
HRESULT FindVerbByTriple(int32_t iSourceIndex, const char* pszName, int32_t iForm, int32_t iTargetIndex,
                         TarnHandle* phVerb, int32_t* plVerbId);
HRESULT FindQualifierVerb(TarnHandle hVerb, TarnHandle* phQualifier, int32_t* plVerbId);
HRESULT GetVerbName(TarnHandle hVerb, int32_t iForm, BSTR* pbstrName);

/* Enumerators: lists computed once, walked from their first item again and again, kept
   until the next model opens. The array forms give the handles from index 0. */
HRESULT EnumNamedObjects(const char* pszName, int32_t iTypeIndex, TarnHandle* phEnum);
HRESULT EnumEnumObjects(const char* pszName, int32_t iTypeIndex, int32_t fScoped, int32_t fPattern, TarnHandle* phEnum);
HRESULT EnumEnumObjects2(const char* pszName, int32_t iTypeIndex, int32_t fScoped, int32_t fPattern, int32_t fLibrary,
                         TarnHandle* phEnum);
HRESULT EnumUnscopedObjects(int32_t iTypeIndex, TarnHandle* phEnum);
HRESULT EnumScopedObjects(int32_t iTypeIndex, TarnHandle hScope, TarnHandle* phEnum);
HRESULT EnumDependants(TarnHandle hObj, TarnHandle* phEnum);
HRESULT EnumObjectAttributes(TarnHandle hObj, TarnHandle* phEnum);
HRESULT EnumTriplesBySource(TarnHandle hSource, int32_t lVerbId, TarnHandle* phEnum);
HRESULT EnumTriplesByTarget(TarnHandle hTarget, int32_t lVerbId, TarnHandle* phEnum);
HRESULT EnumVerbs(int32_t iSourceIndex, int32_t iTargetIndex, TarnHandle* phEnum);
HRESULT EnumSafearrayNamedObjects(const char* pszName, int32_t iTypeIndex, VARIANT* pvHandles);
HRESULT EnumSafearrayObjects(const char* pszName, int32_t iTypeIndex, int32_t fScoped, int32_t fPattern,
                             VARIANT* pvHandles);
HRESULT EnumSafearrayObjects2(const char* pszName, int32_t iTypeIndex, int32_t fScoped, int32_t fPattern,
                              int32_t fLibrary, VARIANT* pvHandles);
HRESULT EnumSafearrayUnscopedObjects(int32_t iTypeIndex, VARIANT* pvHandles);
HRESULT EnumSafearrayScopedObjects(int32_t iTypeIndex, TarnHandle hScope, VARIANT* pvHandles);
HRESULT EnumSafearrayDependants(TarnHandle hObj, VARIANT* pvHandles);
HRESULT EnumSafearrayObjectAttributes(TarnHandle hObj, VARIANT* pvHandles);
HRESULT EnumSafearrayTriplesBySource(TarnHandle hSource, int32_t lVerbId, VARIANT* pvHandles);
HRESULT EnumSafearrayTriplesByTarget(TarnHandle hTarget, int32_t lVerbId, VARIANT* pvHandles);
HRESULT GetFirstObj(TarnHandle hEnum, TarnHandle* phObj, BSTR* pbstrName, BSTR* pbstrType);
HRESULT GetNextObj(TarnHandle hEnum, TarnHandle* phObj, BSTR* pbstrName, BSTR* pbstrType);
HRESULT GetFirstTriple(TarnHandle hEnum, TarnHandle* phTriple);
HRESULT GetNextTriple(TarnHandle hEnum, TarnHandle* phTriple);
HRESULT GetFirstVerb(TarnHandle hEnum, TarnHandle* phVerb, int32_t* plVerbId);
HRESULT GetNextVerb(TarnHandle hEnum, TarnHandle* phVerb, int32_t* plVerbId);
HRESULT GetCountOfItemsInEnumerator(TarnHandle hEnum, int32_t* plCount);
HRESULT EndEnum(TarnHandle* phEnum);
/* The objects of an enumerator or an array to the generate-and-build list: operation 0
   generate, 1 build, 2 generate and build. */
HRESULT BuildEnumObjects(TarnHandle hEnum, int32_t iOperation, int32_t fFlag);
HRESULT BuildSafearrayObjects(VARIANT vHandles, int32_t iOperation, int32_t fFlag);
/* An object's owner, permissions, flag (object lock), dates and state. */
HRESULT GetObjOwner(TarnHandle hObj, TarnHandle* phUser);
HRESULT SetObjOwner(TarnHandle hObj, TarnHandle hUser);
HRESULT GetObjPermissions(TarnHandle hObj, int32_t* pfOwner, int32_t* pfGroup, int32_t* pfEverybody);
HRESULT SetObjPermissions(TarnHandle hObj, int32_t fOwner, int32_t fGroup, int32_t fEverybody);
HRESULT GetObjFlag(TarnHandle hObj, TarnHandle* phUser, int32_t* pfFlagged, SYSTEMTIME* pDate);
HRESULT SetObjFlag(TarnHandle hObj);
HRESULT GetObjLastChangeDate(TarnHandle hObj, SYSTEMTIME* pDate);
HRESULT IsObjModifiable(TarnHandle hObj, int32_t* pfModifiable);
HRESULT IsObjModified(TarnHandle hObj, int32_t* pfModified);

/* An object's texts: narrative and original name (out-only), the text form of its large
   property, its package and its help. */
HRESULT GetNarrative(TarnHandle hObj, BSTR* pbstrText);
HRESULT GetOriginalName(TarnHandle hObj, BSTR* pbstrText);
HRESULT SetNarrative(TarnHandle hObj, const char* pszText);
HRESULT SetOriginalName(TarnHandle hObj, const char* pszText);
HRESULT GetLPText(TarnHandle hObj, BSTR* pbstrText);
HRESULT GetFullLPText(TarnHandle hObj, BSTR* pbstrText);
HRESULT SetPropertyText(TarnHandle hObj, const char* pszText);
HRESULT GetObjPackageName(TarnHandle hObj, BSTR* pbstrText);
HRESULT ShowObjHelp(TarnHandle hObj, int32_t* pfShown);

/* Generation and builds of the application's generate-and-build list (operation 0
   generate, 1 build, 2 both), and the export of every function's action diagram as
   "<name>.txt" into a folder: 1 when every file was written, 0 otherwise, E_FAIL without a
   model; it leaves the last error as it was. */
HRESULT Build(TarnHandle hObj, int32_t iOperation, int32_t fFlag);
HRESULT ExportFullActionDiagram(const OLECHAR* pszFolder);

/* Forgets every handle: the program calls it when it opens a model itself. */
void ResetFlatModelApi(void);

#ifdef __cplusplus
}
#endif

#endif
