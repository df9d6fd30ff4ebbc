/* A stand-in for ryrepo's flat model API that records what the automation object calls.
   Built twice: whole, and without ShowObjHelp (FAKE_WITHOUT_SHOWOBJHELP). */
#include "platform/oleaut/oleautc.h"

#include <stdint.h>
#include <string.h>

/* The last function called, the text it received and the count of calls. */
char g_szFakeLastCall[64];
char g_szFakeLastText[256];
int g_iFakeCalls;

static void Record(const char* pszName, const char* pszText)
{
    strncpy(g_szFakeLastCall, pszName, sizeof g_szFakeLastCall - 1);
    strncpy(g_szFakeLastText, pszText ? pszText : "", sizeof g_szFakeLastText - 1);
    ++g_iFakeCalls;
}

/* Handle 1 was last changed on 29 December 2026 at 13:45:30; others have no date. */
HRESULT GetObjLastChangeDate(int32_t hObj, SYSTEMTIME* pDate)
{
    Record("GetObjLastChangeDate", 0);
    if (hObj != 1) return (HRESULT)0x80004005;
    memset(pDate, 0, sizeof *pDate);
    pDate->wYear = 2026, pDate->wMonth = 12, pDate->wDay = 29, pDate->wDayOfWeek = 2;
    pDate->wHour = 13, pDate->wMinute = 45, pDate->wSecond = 30, pDate->wMilliseconds = 999;
    return 0;
}

HRESULT GetObjFlag(int32_t hObj, int32_t* phUser, int32_t* pfFlagged, SYSTEMTIME* pDate)
{
    Record("GetObjFlag", 0);
    *phUser = 7;
    *pfFlagged = 1;
    memset(pDate, 0, sizeof *pDate);
    pDate->wYear = 1899, pDate->wMonth = 12, pDate->wDay = 30, pDate->wHour = 12;
    return hObj == 1 ? 0 : 1;
}

HRESULT GetObjType(int32_t hObj, int32_t* piType)
{
    Record("GetObjType", 0);
    *piType = hObj * 10;
    return 0;
}

HRESULT FindObj(const char* pszName, int32_t iType, int32_t* phObj)
{
    Record("FindObj", pszName);
    *phObj = iType + 100;
    return 0;
}

HRESULT FindRealObj(const char* pszName, int32_t iType, int32_t* phObj)
{
    Record("FindRealObj", pszName);
    *phObj = iType + 200;
    return 0;
}

HRESULT EndEnum(int32_t* phEnum)
{
    Record("EndEnum", 0);
    if (*phEnum != 5) return (HRESULT)0x80004003;
    *phEnum = 0;
    return 0;
}

/* The others only say that they were called. */
#define FAKE(name)                                                                                                     \
    HRESULT name(void)                                                                                                 \
    {                                                                                                                  \
        Record(#name, 0);                                                                                              \
        return 0;                                                                                                      \
    }
FAKE(AddObj)
FAKE(AddTriple)
FAKE(ChangeObj)
FAKE(ChangeTriple)
FAKE(DeleteObj)
FAKE(DeleteTriple)
FAKE(EnumDependants)
FAKE(EnumNamedObjects)
FAKE(EnumScopedObjects)
FAKE(EnumTriplesBySource)
FAKE(EnumTriplesByTarget)
FAKE(EnumUnscopedObjects)
FAKE(EnumVerbs)
FAKE(FindQualifierVerb)
FAKE(FindUser)
FAKE(FindVerbByName)
FAKE(FindVerbByNameAndTarget)
FAKE(FindVerbByTriple)
FAKE(GetCountOfItemsInEnumerator)
FAKE(GetCurrentUser)
FAKE(GetErrorMessage)
FAKE(GetFirstObj)
FAKE(GetFirstTriple)
FAKE(GetFirstVerb)
FAKE(GetGroupModelPath)
FAKE(GetLastErrorCode)
FAKE(GetLocalModelPath)
FAKE(GetLPText)
FAKE(GetNarrative)
FAKE(GetNextObj)
FAKE(GetNextTriple)
FAKE(GetNextVerb)
FAKE(GetObjFullName)
FAKE(GetObjName)
FAKE(GetObjOwner)
FAKE(GetObjPermissions)
FAKE(GetObjScope)
FAKE(GetObjTypeAsText)
FAKE(GetOriginalName)
FAKE(GetTarnString)
FAKE(GetTripleName)
FAKE(GetTripleSource)
FAKE(GetTripleTarget)
FAKE(GetTripleVerb)
FAKE(GetUserGroup)
FAKE(GetUserText)
FAKE(GetVerbName)
FAKE(IsObjATriple)
FAKE(IsObjModifiable)
FAKE(IsObjModified)
FAKE(LogTarnMessage)
FAKE(SetNarrative)
FAKE(SetObjOwner)
FAKE(SetObjPermissions)
FAKE(SetOriginalName)
FAKE(SetPropertyText)
FAKE(IsObjVirtual)
FAKE(IsTripleVirtual)
FAKE(OpenModel)
FAKE(CloseModel)
FAKE(SaveModel)
FAKE(GetCurrentConfig)
FAKE(GetLevelName)
FAKE(GetVersionName)
FAKE(GetLanguageName)
FAKE(GetVariantName)
FAKE(Execute)
FAKE(Build)
FAKE(BuildEnumObjects)
FAKE(BuildSafearrayObjects)
FAKE(GetFullLPText)
FAKE(MakeReal)
FAKE(SetObjFlag)
FAKE(EnumSafearrayObjects)
FAKE(EnumSafearrayDependants)
FAKE(EnumSafearrayNamedObjects)
FAKE(EnumSafearrayScopedObjects)
FAKE(EnumSafearrayTriplesBySource)
FAKE(EnumSafearrayTriplesByTarget)
FAKE(EnumSafearrayUnscopedObjects)
FAKE(EnumEnumObjects)
FAKE(FindOrAddRealObj)
#ifndef FAKE_WITHOUT_SHOWOBJHELP
FAKE(ShowObjHelp)
#endif
FAKE(GetObjSurrogate)
FAKE(GetObjPackageName)
FAKE(EnumObjectAttributes)
FAKE(EnumSafearrayObjectAttributes)
FAKE(EnumSafearrayObjects2)
FAKE(EnumEnumObjects2)
FAKE(ExportFullActionDiagram)
FAKE(FindOrAddTriple)
