/*
 * Copies an object's full name into a string the caller owns.
 */
#include "repository/object/jnobjfullname.h"

#include "repository/object/jnobj.h"

std::string FullName(JnObj* pObj)
{
    const char* psz = pObj ? pObj->pszGetFullName(nullptr) : nullptr;
    // A std::string must not be built from a null pointer.
    return psz ? psz : "";
}
