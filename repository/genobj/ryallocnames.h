/* The interface of a name-allocator plug-in: a shared library with the entry point
 * "AllocateNames", which receives the description of one object and its setting and decides
 * its implementation and file names, returning them in the object record's buffers or storing
 * them in the model through the callback. A plain C header for plug-in writers.
 *
 * Every long field is 32 bits and strings are zero-terminated Windows-1252 text that stays
 * valid for the call. Pointers are native: the block is 184 bytes (and each object record 36)
 * only where pointers have 4 bytes; a 64-bit build lays it out with 8-byte pointers. */
#ifndef RYALLOCNAMES_H
#define RYALLOCNAMES_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A model object as the generation objects and the allocator see it. */
typedef struct Ry_Object {
    int32_t lSurrogate;
    int32_t lTypeId;
    char* pszName;
    char* pszImplName; /* in the block's object: a 256-byte buffer the allocator may fill */
    char* pszFileName; /* likewise */
    char* pszLanguage;
    char* pszType;
    int32_t lOwnerSurrogate; /* the owning subject area, code library or package, else 0 */
    char* pszOwnerName;
} Ry_Object;

/* Stores names of the object of the type id and surrogate in the model: 0 done, 1 no such
 * object, 2 no implementation name, 3 it was not stored, 4 its triple breaks a cardinality
 * rule, 5 no file name, 6 it was not stored, 7 its triple breaks a cardinality rule. */
typedef int (*Ry_AllocCallback)(int32_t lTypeId, int32_t lSurrogate, char* pszImplName, char* pszFileName, int fCheck);

typedef struct Ry_AllocParm {
    char* pszVersion;
    Ry_Object object;
    Ry_Object scope;
    Ry_Object context;
    int32_t lUserId;
    char* pszUserName;
    int32_t lGroupId;
    char* pszGroupName;
    int32_t lReserved;
    char* pszModelName;
    int32_t lGroupModelAlias;
    char* pszGroupModelName;
    int32_t lVariantId;
    char* pszVariantName;
    int32_t lVersionId;
    char* pszVersionName;
    int32_t lLevelId;
    char* pszLevelName;
    int32_t lLanguageId;
    char* pszLanguageName;
    char* pszBuildFile;
    Ry_AllocCallback pfnCallback;
} Ry_AllocParm;

/* The entry point: 8 when the allocator cannot lock its parameters file, anything else when
 * the names were allocated. */
typedef int (*Ry_AllocateNames)(Ry_AllocParm* pParm);
#define RY_ALLOCATE_NAMES_ENTRY "AllocateNames"
#define RY_ALLOC_LOCK_FAILED 8

#ifdef __cplusplus
}
#endif

#endif
