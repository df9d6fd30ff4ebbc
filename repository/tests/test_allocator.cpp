// A name allocator for the tests: an object named "Locked..." finds its parameters file
// locked; one named "Stored..." has its names stored through the callback, whose result it
// keeps as the file name's suffix; any other gets "I_" and "F_" before its name.
#include "repository/genobj/ryallocnames.h"

#include <cstdio>
#include <cstring>

extern "C" __attribute__((visibility("default"))) int AllocateNames(Ry_AllocParm* pParm)
{
    const char* pszName = pParm->object.pszName;
    if (std::strncmp(pszName, "Locked", 6) == 0) return RY_ALLOC_LOCK_FAILED;
    if (std::strncmp(pszName, "Stored", 6) == 0) {
        char szImpl[64];
        char szFile[64];
        std::snprintf(szImpl, sizeof szImpl, "SI_%s", pszName);
        std::snprintf(szFile, sizeof szFile, "SF_%s", pszName);
        pParm->pfnCallback(pParm->object.lTypeId, pParm->object.lSurrogate, szImpl, szFile, 1);
        return 0;
    }
    std::snprintf(pParm->object.pszImplName, 256, "I_%s %s", pszName, pParm->context.pszName);
    std::snprintf(pParm->object.pszFileName, 256, "F_%s", pszName);
    return 0;
}
