// Keys of the open model's build file, the profile file beside the model that holds its
// build, generation and group-model settings.
#pragma once

#include "platform/ryutil/rystring.h"

// The key's value, or the default when the key is missing.
RyString pszGetBuildOption(const char* pszSection, const char* pszKey, const char* pszDefault);
void SetBuildOption(const char* pszSection, const char* pszKey, const char* pszValue);
