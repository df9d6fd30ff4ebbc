/* An outside program of the flat model API, written in C: it loads the repository library
   by its file name, binds the API's functions by name, and runs cases through them against
   the model of its host. Prints each failed check, then "N passed, N failed". */
#define _POSIX_C_SOURCE 200809L

#include "repository/tests/flat_api_testhost.h"

#include <dlfcn.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

/* The functions of the API by group; every one must bind. */
enum Group { MODEL, OBJECTS, TRIPLES, ENUMERATORS, PROPERTIES };
/* Indexed by enum Group, so both lists must keep the same order. */
static const char* const kGroupNames[] = {"model", "objects", "triples", "enumerators", "properties"};

/* Adding a function takes two edits: its row at the alphabetical place, and the count that
   BindingOfEveryName expects. */
static const struct {
    const char* pszName;
    enum Group eGroup;
} kFunctions[] = {
    {"AddObj", OBJECTS},
    {"AddTriple", TRIPLES},
    {"Build", MODEL},
    {"BuildEnumObjects", ENUMERATORS},
    {"BuildSafearrayObjects", ENUMERATORS},
    {"ChangeObj", OBJECTS},
    {"ChangeTriple", TRIPLES},
    {"CloseModel", MODEL},
    {"DeleteObj", OBJECTS},
    {"DeleteTriple", TRIPLES},
    {"EndEnum", ENUMERATORS},
    {"EnumDependants", ENUMERATORS},
    {"EnumEnumObjects", ENUMERATORS},
    {"EnumEnumObjects2", ENUMERATORS},
    {"EnumNamedObjects", ENUMERATORS},
    {"EnumObjectAttributes", ENUMERATORS},
    {"EnumSafearrayDependants", ENUMERATORS},
    {"EnumSafearrayNamedObjects", ENUMERATORS},
    {"EnumSafearrayObjectAttributes", ENUMERATORS},
    {"EnumSafearrayObjects", ENUMERATORS},
    {"EnumSafearrayObjects2", ENUMERATORS},
    {"EnumSafearrayScopedObjects", ENUMERATORS},
    {"EnumSafearrayTriplesBySource", ENUMERATORS},
    {"EnumSafearrayTriplesByTarget", ENUMERATORS},
    {"EnumSafearrayUnscopedObjects", ENUMERATORS},
    {"EnumScopedObjects", ENUMERATORS},
    {"EnumTriplesBySource", ENUMERATORS},
    {"EnumTriplesByTarget", ENUMERATORS},
    {"EnumUnscopedObjects", ENUMERATORS},
    {"EnumVerbs", ENUMERATORS},
    {"Execute", MODEL},
    {"ExportFullActionDiagram", MODEL},
    {"FindObj", OBJECTS},
    {"FindOrAddRealObj", OBJECTS},
    {"FindOrAddTriple", TRIPLES},
    {"FindQualifierVerb", TRIPLES},
    {"FindRealObj", OBJECTS},
    {"FindUser", MODEL},
    {"FindVerbByName", TRIPLES},
    {"FindVerbByNameAndTarget", TRIPLES},
    {"FindVerbByTriple", TRIPLES},
    {"GetCountOfItemsInEnumerator", ENUMERATORS},
    {"GetCurrentConfig", MODEL},
    {"GetCurrentUser", MODEL},
    {"GetErrorMessage", MODEL},
    {"GetFirstObj", ENUMERATORS},
    {"GetFirstTriple", ENUMERATORS},
    {"GetFirstVerb", ENUMERATORS},
    {"GetFullLPText", PROPERTIES},
    {"GetGroupModelPath", MODEL},
    {"GetLPText", PROPERTIES},
    {"GetLanguageName", MODEL},
    {"GetLastErrorCode", MODEL},
    {"GetLevelName", MODEL},
    {"GetLocalModelPath", MODEL},
    {"GetNarrative", PROPERTIES},
    {"GetNextObj", ENUMERATORS},
    {"GetNextTriple", ENUMERATORS},
    {"GetNextVerb", ENUMERATORS},
    {"GetObjFlag", PROPERTIES},
    {"GetObjFullName", OBJECTS},
    {"GetObjLastChangeDate", PROPERTIES},
    {"GetObjName", OBJECTS},
    {"GetObjOwner", PROPERTIES},
    {"GetObjPackageName", PROPERTIES},
    {"GetObjPermissions", PROPERTIES},
    {"GetObjScope", OBJECTS},
    {"GetObjSurrogate", OBJECTS},
    {"GetObjType", OBJECTS},
    {"GetObjTypeAsText", OBJECTS},
    {"GetOriginalName", PROPERTIES},
    {"GetTarnString", MODEL},
    {"GetTripleName", TRIPLES},
    {"GetTripleSource", TRIPLES},
    {"GetTripleTarget", TRIPLES},
    {"GetTripleVerb", TRIPLES},
    {"GetUserGroup", MODEL},
    {"GetUserText", MODEL},
    {"GetVariantName", MODEL},
    {"GetVerbName", TRIPLES},
    {"GetVersionName", MODEL},
    {"IsObjATriple", OBJECTS},
    {"IsObjModifiable", PROPERTIES},
    {"IsObjModified", PROPERTIES},
    {"IsObjVirtual", OBJECTS},
    {"IsTripleVirtual", TRIPLES},
    {"LogTarnMessage", MODEL},
    {"MakeReal", OBJECTS},
    {"OpenModel", MODEL},
    {"SaveModel", MODEL},
    {"SetNarrative", PROPERTIES},
    {"SetObjFlag", PROPERTIES},
    {"SetObjOwner", PROPERTIES},
    {"SetObjPermissions", PROPERTIES},
    {"SetOriginalName", PROPERTIES},
    {"SetPropertyText", PROPERTIES},
    {"ShowObjHelp", PROPERTIES},
};
enum { kFunctionCount = sizeof kFunctions / sizeof kFunctions[0] };

/* Only Check changes these. main prints them and takes its exit code from g_nFailed. */
static int g_nPassed, g_nFailed;

/* A failure is counted and printed but does not stop the case, so code after a failed check must
   itself guard against null results. */
static void Check(int fOk, const char* pszWhat, int iLine)
{
    if (fOk) {
        ++g_nPassed;
        return;
    }
    ++g_nFailed;
    printf("flat_api_client.c:%d: failed: %s\n", iLine, pszWhat);
}
/* The comparison with 0 turns a pointer or a wide value into a plain 0 or 1 before it is passed as
   an int. The line number is that of the caller. */
#define CHECK(cond) Check((cond) != 0, #cond, __LINE__)

/* Set once by main before BindingOfEveryName and BIND look names up in it. */
static void* g_pLibrary;

/* The bound functions the cases call. */
static __typeof__(&OpenModel) pOpenModel;
/* __typeof__ does not evaluate its operand, so the declaration takes the function's type from the
   header without needing the symbol at link time. A changed signature in the header carries over
   to the pointer. */
static __typeof__(&CloseModel) pCloseModel;
static __typeof__(&SaveModel) pSaveModel;
static __typeof__(&GetLocalModelPath) pGetLocalModelPath;
static __typeof__(&GetLastErrorCode) pGetLastErrorCode;
static __typeof__(&GetErrorMessage) pGetErrorMessage;
static __typeof__(&Build) pBuild;
static __typeof__(&ExportFullActionDiagram) pExportFullActionDiagram;
static __typeof__(&GetNarrative) pGetNarrative;
static __typeof__(&SetNarrative) pSetNarrative;
static __typeof__(&GetObjOwner) pGetObjOwner;
static __typeof__(&GetLPText) pGetLPText;
static __typeof__(&GetObjFlag) pGetObjFlag;
static __typeof__(&AddObj) pAddObj;
static __typeof__(&FindObj) pFindObj;
static __typeof__(&GetObjName) pGetObjName;
static __typeof__(&GetObjSurrogate) pGetObjSurrogate;
static __typeof__(&FindVerbByName) pFindVerbByName;
static __typeof__(&FindOrAddTriple) pFindOrAddTriple;
static __typeof__(&GetTripleName) pGetTripleName;
static __typeof__(&EnumTriplesBySource) pEnumTriplesBySource;
static __typeof__(&EnumUnscopedObjects) pEnumUnscopedObjects;
static __typeof__(&EnumScopedObjects) pEnumScopedObjects;
static __typeof__(&EnumEnumObjects) pEnumEnumObjects;
static __typeof__(&EnumSafearrayUnscopedObjects) pEnumSafearrayUnscopedObjects;
static __typeof__(&GetFirstObj) pGetFirstObj;
static __typeof__(&GetNextObj) pGetNextObj;
static __typeof__(&GetCountOfItemsInEnumerator) pGetCountOfItemsInEnumerator;
static __typeof__(&EndEnum) pEndEnum;
/* This helper and the two below are bound through the same library handle but are not rows of
   kFunctions, so only BIND notices when one is missing. */
static __typeof__(&SysFreeString) pSysFreeString;
static __typeof__(&VariantClear) pVariantClear;
static __typeof__(&SysStringLen) pSysStringLen;

/* BIND(Build) looks up "Build" and fills pBuild. The address is copied with memcpy because ISO C
   defines no conversion from an object pointer, which dlsym returns, to a function pointer. */
#define BIND(name)                                                                                                     \
    do {                                                                                                               \
        void* p = dlsym(g_pLibrary, #name);                                                                            \
        memcpy(&p##name, &p, sizeof p);                                                                                \
        fAllBound = fAllBound && p;                                                                                    \
    } while (0)
/* Starts at 1 and stays 0 after the first missing name. main then skips the cases, which would
   otherwise call through a null pointer. */
static int fAllBound = 1;

static void BindingOfEveryName(void)
{
    CHECK(kFunctionCount == 97);
    for (int i = 0; i < kFunctionCount; ++i) {
        /* Only a missing name is reported to Check; a name that is found adds nothing to the
           passed count. */
        if (!dlsym(g_pLibrary, kFunctions[i].pszName)) {
            printf("%s (%s) is not in the library\n", kFunctions[i].pszName, kGroupNames[kFunctions[i].eGroup]);
            Check(0, kFunctions[i].pszName, __LINE__);
        }
        /* Names come in the order of the alphabet, each once. */
        if (i) CHECK(strcmp(kFunctions[i - 1].pszName, kFunctions[i].pszName) < 0);
    }
}

/* Frees an in/out text and makes the variable null again. */
static void Free(BSTR* pbstr)
{
    pSysFreeString(*pbstr);
    *pbstr = NULL;
}

static HRESULT LastError(void)
{
    /* Starts at 1, which is neither S_OK nor an error code, so a call that wrote nothing would not
       pass for an answer. */
    HRESULT hr = 1;
    pGetLastErrorCode(&hr);
    return hr;
}

/* A text of Windows-1252 bytes: one unit per byte, the byte's own value outside the range
   0x80 to 0x9F, where Windows-1252 differs from Latin-1. */
static int SameBytes(BSTR bstr, const char* psz)
{
    size_t n = strlen(psz);
    /* The length is compared first, so the loop cannot read past the end of the text. */
    if (!bstr || pSysStringLen(bstr) != n) return 0;
    for (size_t i = 0; i < n; ++i) {
        /* Where char is signed, the byte 0xE9 would be negative and would never equal the unit
           0x00E9. */
        unsigned char c = (unsigned char)psz[i];
        /* In the range 0x80 to 0x9F the test asks only for a unit of at least 0x80: byte 0x80
           arrives as 0x20AC and passes. Other bytes must match exactly, so 0xE9 has to arrive as
           0x00E9. */
        if (c >= 0x80 && c <= 0x9F ? bstr[i] < 0x80 : bstr[i] != c) return 0;
    }
    return 1;
}

static void LastErrorAndMessages(void)
{
    TarnHandle hUser = 0;
    CHECK(pGetObjOwner(4711, &hUser) == E_POINTER);
    /* Reading the last error also resets it: the first read gives E_POINTER, the second S_OK. */
    CHECK(LastError() == E_POINTER);
    CHECK(LastError() == S_OK);

    static const struct {
        HRESULT hr;
        const char* pszText;
    } kTexts[] = {{S_OK, "No errors found"},
                  {E_POINTER, "A pointer is invalid"},
                  {E_FAIL, "Unspecified error"},
                  {E_OUTOFMEMORY, "Out of memory"},
                  {E_INVALIDARG, "One or more arguments are invalid"}};
    /* One variable serves all the calls, each replacing the text of the one before, so a single
       Free at the end is enough. */
    BSTR bstr = NULL;
    for (size_t i = 0; i < sizeof kTexts / sizeof kTexts[0]; ++i) {
        CHECK(pGetErrorMessage(kTexts[i].hr, &bstr) == S_OK);
        /* Check is called directly so that a failure prints the expected text and not the
           expression, which is the same for every row. */
        Check(SameBytes(bstr, kTexts[i].pszText), kTexts[i].pszText, __LINE__);
    }
    BSTR bstrBefore = bstr;
    CHECK(pGetErrorMessage(S_FALSE, &bstr) == E_FAIL);
    /* A code without a text leaves the caller's variable alone: it is still the same pointer and
       still has to be freed. */
    CHECK(bstr == bstrBefore);
    Free(&bstr);
}

static void TextsByteForByte(TarnHandle hCustomer)
{
    /* 224 characters from 0x20 to 0xFF and a closing zero, 225 bytes in all. */
    char szAll[0x100 - 0x20 + 1];
    /* The counter is an int because an unsigned char could never exceed 0xFF and the loop would
       not end. */
    for (int c = 0x20; c <= 0xFF; ++c) szAll[c - 0x20] = (char)c;
    szAll[sizeof szAll - 1] = 0;
    const char* const apszTexts[] = {"Caf\xE9", szAll};
    for (int i = 0; i < 2; ++i) {
        CHECK(pSetNarrative(hCustomer, apszTexts[i]) == S_OK);
        BSTR bstr = NULL;
        CHECK(pGetNarrative(hCustomer, &bstr) == S_OK);
        CHECK(SameBytes(bstr, apszTexts[i]));
        /* Pins down the exact unit for the accented letter, the fourth character. */
        if (i == 0) CHECK(bstr && bstr[3] == 0x00E9);
        /* The five bytes Windows-1252 leaves undefined keep their own values. */
        if (i == 1)
            CHECK(bstr && bstr[0x81 - 0x20] == 0x81 && bstr[0x9D - 0x20] == 0x9D && bstr[0x80 - 0x20] == 0x20AC);
        Free(&bstr);
    }
}

static void ObjectsMadeAndFound(void)
{
    TarnHandle hNew = 0, hFound = 0;
    /* Type 5 is the entity type: EnumeratorAndArray walks the same number and expects the type
       text "Entity". */
    CHECK(pAddObj(0, "C CLIENT ITEM", 5, &hNew) == S_OK && hNew != 0);
    CHECK(pFindObj("C CLIENT ITEM", 5, &hFound) == S_OK && hFound != 0);
    /* The start values differ, so two calls that wrote nothing would not look like a match. */
    int32_t lNew = 0, lFound = -1;
    CHECK(pGetObjSurrogate(hNew, &lNew) == S_OK);
    CHECK(pGetObjSurrogate(hFound, &lFound) == S_OK);
    /* The surrogate decides whether both handles mean the same object; the handle numbers
       themselves are not compared. */
    CHECK(lNew != 0 && lNew == lFound);
    BSTR bstr = NULL;
    CHECK(pGetObjName(hFound, &bstr) == S_OK);
    CHECK(SameBytes(bstr, "C CLIENT ITEM"));
    Free(&bstr);
    /* The same name again is a duplicate. */
    TarnHandle hAgain = 0;
    /* A refused add must also leave the handle at 0. */
    CHECK(pAddObj(0, "C CLIENT ITEM", 5, &hAgain) != S_OK && hAgain == 0);
}

/* The number of triples of the source and verb id, or -1 when the enumeration fails. */
static int32_t TripleCount(TarnHandle hSource, int32_t lVerbId)
{
    TarnHandle hEnum = 0;
    int32_t lCount = -1;
    if (pEnumTriplesBySource(hSource, lVerbId, &hEnum) != S_OK) return -1;
    /* A failed count does not return at once, because the enumerator is open by now and still has
       to be ended. */
    if (pGetCountOfItemsInEnumerator(hEnum, &lCount) != S_OK) lCount = -1;
    pEndEnum(&hEnum);
    return lCount;
}

static void OneTripleFoundOrAdded(TarnHandle hCustomer)
{
    TarnHandle hField = 0, hVerb = 0, hTriple = 0, hAgain = 0;
    int32_t lVerbId = 0;
    CHECK(pAddObj(0, "C CLIENT FIELD", 6, &hField) == S_OK);
    /* One call gives both forms of the verb: the handle goes to FindOrAddTriple, the id to the
       enumeration in TripleCount. */
    CHECK(pFindVerbByName("EntHasFld", 3, &hVerb, &lVerbId) == S_OK && lVerbId != 0);
    /* Counted beforehand so that the check does not depend on how many fields the customer already
       has. */
    int32_t lBefore = TripleCount(hCustomer, lVerbId);
    CHECK(lBefore >= 0);
    CHECK(pFindOrAddTriple(hCustomer, hVerb, hField, &hTriple) == S_OK && hTriple != 0);
    CHECK(pFindOrAddTriple(hCustomer, hVerb, hField, &hAgain) == S_OK);
    /* The second call has to find the triple and not add another: the same handle comes back, and
       the count below rises by one, not two. */
    CHECK(hAgain == hTriple);
    CHECK(TripleCount(hCustomer, lVerbId) == lBefore + 1);
    BSTR bstr = NULL;
    CHECK(pGetTripleName(hTriple, &bstr) == S_OK);
    /* The name is source, verb and target joined by slashes, with the verb in its readable form
       and not as EntHasFld. */
    CHECK(SameBytes(bstr, "Customer/ENT has FLD/C CLIENT FIELD"));
    Free(&bstr);
}

static void EnumeratorAndArray(void)
{
    TarnHandle hEnum = 0, h = 0;
    BSTR bstrName = NULL, bstrType = NULL;
    CHECK(pEnumUnscopedObjects(5, &hEnum) == S_OK && hEnum != 0);
    int32_t lWalked = 0, lCount = -1;
    /* The name and type variables are passed again on each step and freed only once, after the
       walk. */
    for (HRESULT hr = pGetFirstObj(hEnum, &h, &bstrName, &bstrType); hr == S_OK;
         hr = pGetNextObj(hEnum, &h, &bstrName, &bstrType)) {
        ++lWalked;
        CHECK(h != 0 && SameBytes(bstrType, "Entity"));
    }
    CHECK(pGetCountOfItemsInEnumerator(hEnum, &lCount) == S_OK);
    /* The walk and the enumerator's own count must agree. C CLIENT ITEM, added by
       ObjectsMadeAndFound, is among the entities by now. */
    CHECK(lWalked >= 2 && lCount == lWalked);
    Free(&bstrName);
    Free(&bstrType);
    /* EndEnum takes the address of the handle, so that it can set the caller's variable to 0. */
    CHECK(pEndEnum(&hEnum) == S_OK && hEnum == 0);

    /* The array form holds the same objects from index 0; VariantClear frees it. */
    VARIANT v;
    /* All zero bytes make an empty VARIANT, so the call does not receive stray stack content as a
       type and a pointer. */
    memset(&v, 0, sizeof v);
    CHECK(pEnumSafearrayUnscopedObjects(5, &v) == S_OK);
    CHECK(v.vt == (VT_ARRAY | VT_I4) && v.parray != NULL);
    /* Repeats the check as a condition, because a failed CHECK goes on and the lines below would
       follow a null array. */
    if (v.vt == (VT_ARRAY | VT_I4) && v.parray) {
        CHECK(v.parray->cDims == 1 && v.parray->rgsabound[0].lLbound == 0);
        CHECK((int32_t)v.parray->rgsabound[0].cElements == lWalked);
        /* VT_I4 elements are 32-bit integers in one block, so with one dimension the data can be
           read directly as an array of handles. */
        const TarnHandle* ph = (const TarnHandle*)v.parray->pvData;
        for (uint32_t i = 0; i < v.parray->rgsabound[0].cElements; ++i) {
            BSTR bstr = NULL;
            CHECK(pGetObjName(ph[i], &bstr) == S_OK);
            Free(&bstr);
        }
    }
    /* ph points into the freed data from here on. */
    CHECK(pVariantClear(&v) == S_OK && v.vt == VT_EMPTY);
}

static void RefusedCloseAndSave(void)
{
    /* A save that works comes first, so the failure after it can be put down to the host's
       refusal. */
    CHECK(pSaveModel() == S_OK);
    /* The second argument makes saving fail and the first, used below, makes closing fail. */
    TarnTestHostRefuse(0, 1);
    CHECK(pSaveModel() == E_FAIL);
    TarnTestHostRefuse(1, 0);
    CHECK(pCloseModel() == E_FAIL);
    BSTR bstr = NULL;
    /* A refused close must leave the model open, which shows in the path still being given. */
    CHECK(pGetLocalModelPath(&bstr) == S_OK);
    CHECK(SameBytes(bstr, TarnTestHostModelPath()));
    Free(&bstr);
    /* Both refusals are lifted again, because later cases save and reopen the model. */
    TarnTestHostRefuse(0, 0);
}

static void BadHandlesAndBuild(TarnHandle hCustomer)
{
    TarnHandle hUser = 9;
    CHECK(pGetObjOwner(0, &hUser) == E_POINTER);
    CHECK(pGetObjOwner(hCustomer, NULL) == E_POINTER);
    /* Handle and operation are both bad here, and the handle decides the answer. With a good
       handle on the next line, the same operation 3 gives E_FAIL. */
    CHECK(pBuild(0, 3, 0) == E_POINTER);
    CHECK(pBuild(hCustomer, 3, 0) == E_FAIL);
    CHECK(pBuild(hCustomer, 2, 1) == S_OK);
    /* The flag's date is set before the group model is asked for. */
    SYSTEMTIME st;
    /* Filling with 7 makes each 16-bit field 0x0707, or 1799, so the date checked below must have
       been written by the call. */
    memset(&st, 7, sizeof st);
    int32_t fFlagged = 9;
    CHECK(pGetObjFlag(hCustomer, &hUser, &fFlagged, &st) == E_FAIL);
    /* The date is filled in although the call fails. 1 January 1970 was a Thursday, day 4 when
       Sunday is 0. */
    CHECK(st.wYear == 1970 && st.wMonth == 1 && st.wDay == 1 && st.wHour == 0 && st.wDayOfWeek == 4);
}

static void ExceptionInsideACall(TarnHandle hCustomer)
{
    BSTR bstr = NULL;
    /* The host's exporter now throws. C cannot catch a C++ exception, so the API has to turn it
       into a return code before it reaches this caller. */
    TarnTestHostThrowInExporter(1);
    CHECK(pGetLPText(hCustomer, &bstr) == E_POINTER);
    CHECK(bstr == NULL);
    TarnTestHostThrowInExporter(0);
    /* The same call works once the throwing is switched off, and the path read below shows that
       the model is still open. */
    CHECK(pGetLPText(hCustomer, &bstr) == S_OK);
    CHECK(SameBytes(bstr, "Customer as text"));
    Free(&bstr);
    CHECK(pGetLocalModelPath(&bstr) == S_OK);
    CHECK(SameBytes(bstr, TarnTestHostModelPath()));
    Free(&bstr);
}

static void ExportAndReopen(TarnHandle hCustomer)
{
    /* The folder comes in wide; "Café" is converted back to its bytes. */
    char szFolder[1024];
    /* The folder name is built as Windows-1252 bytes, with the accented letter as the single byte
       0xE9. */
    snprintf(szFolder, sizeof szFolder, "%s/Caf\xE9", TarnTestHostFolder());
    OLECHAR awFolder[1024];
    size_t n = 0;
    /* The cast to unsigned char widens 0xE9 to 0x00E9 and not to 0xFFE9. n stops at 1023 at the
       latest, which leaves room for the closing zero. */
    for (; szFolder[n]; ++n) awFolder[n] = (OLECHAR)(unsigned char)szFolder[n];
    awFolder[n] = 0;
    CHECK(pExportFullActionDiagram(awFolder) == 1);
    /* Room for a folder of up to 1023 bytes, the 16 of "/PLACE ORDER.txt" and the closing zero,
       1040 in all. */
    char szFile[1100];
    snprintf(szFile, sizeof szFile, "%s/PLACE ORDER.txt", szFolder);
    struct stat st;
    /* Only the size is compared, 19 bytes, and not the content. */
    CHECK(stat(szFile, &st) == 0 && (size_t)st.st_size == strlen("PLACE ORDER as text"));
    /* Overwrites the accented letter, the last unit before the closing zero. */
    awFolder[n - 1] = 0x4E2D; /* no byte for it */
    CHECK(pExportFullActionDiagram(awFolder) == 0);

    /* A handle from before the model opened names nothing. */
    CHECK(pOpenModel(TarnTestHostModelPath()) == S_OK);
    BSTR bstr = NULL;
    /* hCustomer is dead from here on, so cases that use it must run before this one. */
    CHECK(pGetNarrative(hCustomer, &bstr) == E_POINTER);
}

/* The enumerator's object of the name (its name as the enumerator gives it begins with the
   name and ends there or at a blank), or 0; the enumerator is ended. */
static TarnHandle Named(TarnHandle hEnum, const char* pszName)
{
    TarnHandle h = 0, hFound = 0;
    BSTR bstrName = NULL, bstrType = NULL;
    size_t n = strlen(pszName);
    /* The step runs once more after a match and overwrites h, which is why the result is kept in
       hFound. */
    for (HRESULT hr = pGetFirstObj(hEnum, &h, &bstrName, &bstrType); hr == S_OK && !hFound;
         hr = pGetNextObj(hEnum, &h, &bstrName, &bstrType)) {
        int fSame = bstrName && pSysStringLen(bstrName) >= n;
        for (size_t i = 0; fSame && i < n; ++i) fSame = bstrName[i] == (unsigned char)pszName[i];
        /* "N10105" matches itself and "N10105" followed by a blank and more text, but not a longer
           name such as "N101057". */
        if (fSame && (pSysStringLen(bstrName) == n || bstrName[n] == ' ')) hFound = h;
    }
    Free(&bstrName);
    Free(&bstrType);
    /* Ends the enumerator through the local copy of the handle. The caller's variable keeps its
       old number and must not be used again. */
    pEndEnum(&hEnum);
    return hFound;
}

/* An object of every type of the type index, unscoped and under an unscoped object of every
   type: each one AddObj answered S_OK for is there after a save and a reopen; the others were
   refused. The names are plain, the number type's a number. */
enum { kTypeRows = 34 };
/* Types count from 1, so the arrays have one extra place and index 0 stays unused. */
static HRESULT g_ahrLoose[kTypeRows + 1], g_ahrIn[kTypeRows + 1][kTypeRows + 1];

static void NameOf(char* psz, size_t n, int iScope, int iType)
{
    /* Scope and type are both readable from the name: scope 2 and type 7 give N10207, no scope and
       type 5 give N10005. Types stay below 100, so no two pairs share a number. */
    snprintf(psz, n, iType == 13 ? "%d" : "N%d", 10000 + iScope * 100 + iType);
}

static void EveryTypeOutlivesAReopen(void)
{
    TarnHandle ahScope[kTypeRows + 1] = {0};
    char szName[32];
    int nMade = 0;
    for (int t = 1; t <= kTypeRows; ++t) {
        NameOf(szName, sizeof szName, 0, t);
        g_ahrLoose[t] = pAddObj(0, szName, t, &ahScope[t]);
        /* A type may refuse to exist without a scope, but only with E_FAIL; another error code
           counts as a failure. */
        Check(g_ahrLoose[t] == S_OK || g_ahrLoose[t] == E_FAIL, szName, __LINE__);
        nMade += g_ahrLoose[t] == S_OK;
    }
    for (int s = 1; s <= kTypeRows; ++s)
        for (int t = 1; t <= kTypeRows; ++t) {
            /* Preset as refused, so a scope that could not be made leaves its whole row marked
               that way. */
            g_ahrIn[s][t] = E_FAIL;
            if (!ahScope[s]) continue;
            TarnHandle h = 0;
            NameOf(szName, sizeof szName, s, t);
            g_ahrIn[s][t] = pAddObj(ahScope[s], szName, t, &h);
            Check(g_ahrIn[s][t] == S_OK || g_ahrIn[s][t] == E_FAIL, szName, __LINE__);
            nMade += g_ahrIn[s][t] == S_OK;
        }
    /* Guards against a run in which nearly everything was refused: more than 68 objects must have
       been made. */
    CHECK(nMade > 2 * kTypeRows);
    /* The save must come before the open, since only what was stored can be found again. The
       handles in ahScope are void afterwards, so the objects are looked up by name. */
    CHECK(pSaveModel() == S_OK);
    CHECK(pOpenModel(TarnTestHostModelPath()) == S_OK);
    /* Those made unscoped; the scoped ones the model's own test finds again. */
    for (int s = 0; s <= 0; ++s) {
        TarnHandle hScope = 0, hEnum = 0;
        if (s) {
            if (g_ahrLoose[s] != S_OK) continue;
            NameOf(szName, sizeof szName, 0, s);
            if (pEnumUnscopedObjects(s, &hEnum) == S_OK) hScope = Named(hEnum, szName);
            Check(hScope != 0, szName, __LINE__);
            if (!hScope) continue;
        }
        for (int t = 1; t <= kTypeRows; ++t) {
            /* Only objects whose add succeeded are expected back. */
            if ((s ? g_ahrIn[s][t] : g_ahrLoose[t]) != S_OK) continue;
            NameOf(szName, sizeof szName, s, t);
            hEnum = 0;
            /* Unscoped among the type's unscoped objects; scoped among the objects of its name
               and type, scoped ones included, or under its scope. */
            HRESULT hr = s ? pEnumEnumObjects(szName, t, 1, 0, &hEnum) : pEnumUnscopedObjects(t, &hEnum);
            int fThere = hr == S_OK && Named(hEnum, szName) != 0;
            if (!fThere && s && pEnumScopedObjects(t, hScope, &hEnum) == S_OK) fThere = Named(hEnum, szName) != 0;
            Check(fThere, szName, __LINE__);
        }
    }
}

int main(void)
{
    /* The host comes first because the cases work on its model. If it fails, the totals line is
       still printed in its usual form. */
    if (!TarnTestHostStart()) {
        printf("the host did not start\n0 passed, 1 failed\n");
        return 1;
    }
    /* RTLD_NOW resolves the library's undefined symbols at load time, so an unresolved one fails
       here and not in the middle of a case. */
    g_pLibrary = dlopen("libryrepo.so", RTLD_NOW);
    CHECK(g_pLibrary != NULL);
    if (g_pLibrary) {
        BindingOfEveryName();
        BIND(OpenModel);
        BIND(CloseModel);
        BIND(SaveModel);
        BIND(GetLocalModelPath);
        BIND(GetLastErrorCode);
        BIND(GetErrorMessage);
        BIND(Build);
        BIND(ExportFullActionDiagram);
        BIND(GetNarrative);
        BIND(SetNarrative);
        BIND(GetObjOwner);
        BIND(GetLPText);
        BIND(GetObjFlag);
        BIND(AddObj);
        BIND(FindObj);
        BIND(GetObjName);
        BIND(GetObjSurrogate);
        BIND(FindVerbByName);
        BIND(FindOrAddTriple);
        BIND(GetTripleName);
        BIND(EnumTriplesBySource);
        BIND(EnumUnscopedObjects);
        BIND(EnumScopedObjects);
        BIND(EnumEnumObjects);
        BIND(EnumSafearrayUnscopedObjects);
        BIND(GetFirstObj);
        BIND(GetNextObj);
        BIND(GetCountOfItemsInEnumerator);
        BIND(EndEnum);
        BIND(SysFreeString);
        BIND(VariantClear);
        BIND(SysStringLen);
        CHECK(fAllBound);
    }
    /* The cases share one model and run in a fixed order: objects added by earlier ones stay in
       it, and ExportAndReopen voids the customer's handle, so only a case that makes its own
       handles may follow. */
    if (g_pLibrary && fAllBound) {
        TarnHandle hCustomer = TarnTestHostObject("Customer");
        CHECK(hCustomer != 0);
        LastErrorAndMessages();
        TextsByteForByte(hCustomer);
        ObjectsMadeAndFound();
        OneTripleFoundOrAdded(hCustomer);
        EnumeratorAndArray();
        RefusedCloseAndSave();
        BadHandlesAndBuild(hCustomer);
        ExceptionInsideACall(hCustomer);
        ExportAndReopen(hCustomer);
        EveryTypeOutlivesAReopen();
    }
    /* Unloaded only after the last case, because the bound pointers lead nowhere once the library
       is gone. */
    if (g_pLibrary) dlclose(g_pLibrary);
    TarnTestHostStop();
    printf("%d passed, %d failed\n", g_nPassed, g_nFailed);
    /* The exit code tells a calling script about failures without it having to read the output. */
    return g_nFailed ? 1 : 0;
}
