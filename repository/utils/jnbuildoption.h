// Keys of the open model's build-option file, read by section and key.
#pragma once

#include "platform/ryutil/rystring.h"

// The value of the key in the file that the callback object names as the model's build
// file; the default when there is no such file or key.
RyString pszGetBuildOption(const char* pszSection, const char* pszKey, const char* pszDefault);
