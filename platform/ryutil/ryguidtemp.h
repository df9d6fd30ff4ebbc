// The temporary file through which the content of a named blob travels: a file of the
// name in a folder private to the process, made on first use and removed at exit, so
// that two instances of the program never share one.
#pragma once

#include "platform/ryutil/rystring.h"

// The path for the name: the private folder, the name (path separators made "_") and
// ".tmp". 0, and an empty path, when the name is empty or the folder cannot be made.
int RyGetGuidTempFileName(const char* pszName, RyString& strPath);
