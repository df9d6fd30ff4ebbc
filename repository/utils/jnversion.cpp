// Version information.
#include "repository/utils/jnversion.h"

char* szGetVersionNumber()
{
    static char szVersion[] = "721";
    return szVersion;
}
