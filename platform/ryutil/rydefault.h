// The user's settings: (section, key, default) entries of the user's profile, and where
// the profile and the help file lie.
#pragma once

#include "platform/ryutil/rystring.h"

#include <cstddef>

// The user's profile is "Tarn.ini" in the folder "tarn" of the user's configuration
// folder ($XDG_CONFIG_HOME, or ~/.config when that is unset or not absolute), unless
// RySetProfileFile names another file. Finds the path (with pszDefExt, with or without its
// dot, in place of ".ini" when given) and creates its folder; 0, and an empty path, when
// there is no configuration folder or it cannot be made.
int RyGetProfileFile(RyString& strPath, const char* pszDefExt);
// Makes the file the user's profile (the program's choice, or a test's); null or "" goes
// back to the usual place.
void RySetProfileFile(const char* pszPath);

// The help file "Tarn.chm" in the program's folder: 1 and its full path when it exists,
// else 0 and an empty path.
int RyGetHelpFile(RyString& strPath);
// Makes a relative path a full path in the folder (the program's folder when null);
// leaves an absolute path alone. 0 for an empty path.
int RyGetFilePath(RyString& strPath, const char* pszDir);

// Entries of the user's profile; names compare without regard to case. The number read
// is the default when the key is missing or not a number.
int GetDefault(const char* pszSection, const char* pszKey, int iDefault);
// The text into the buffer of iSize bytes, cut to fit; returns the buffer.
char* GetDefault(const char* pszSection, const char* pszKey, const char* pszDefault, char* pszBuf, int iSize);
// The same into an array, whose size is known; a buffer behind a pointer needs its size.
template <size_t N> char* GetDefault(const char* pszSection, const char* pszKey, const char* pszDefault, char (&buf)[N])
{
    return GetDefault(pszSection, pszKey, pszDefault, buf, static_cast<int>(N));
}
// Writes an entry (a number in decimal); a null text removes the key. 1 on success.
int SetDefault(const char* pszSection, const char* pszKey, int iValue);
int SetDefault(const char* pszSection, const char* pszKey, const char* pszValue);

// The product's default build settings: the build profile "Tarn.bld" in the program's folder,
// which a new model's build file starts as. The value, or the default, into the buffer of
// iSize bytes, cut to fit; returns the count of bytes copied.
int GetDefaultBld(const char* pszSection, const char* pszKey, const char* pszDefault, char* pszBuf, int iSize);
