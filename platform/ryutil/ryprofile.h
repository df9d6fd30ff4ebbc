// The user's profile: (section, key) settings in an INI file whose section and key names
// compare without regard to case; writing a key keeps every other line of the file. The
// system profile stands in for the platform's own settings file (the language code).
#pragma once

// The profile file in use; "" when none is set (reads give their defaults, writes are lost).
const char* RyGetProfileFile();
void RySetProfileFile(const char* pszPath);

int GetDefault(const char* pszSection, const char* pszKey, int iDefault);
// Copies the value (or the default) into a buffer of iLen bytes, cut to fit; returns it.
char* GetDefault(const char* pszSection, const char* pszKey, const char* pszDefault, char* pszBuffer, int iLen = 260);
void SetDefault(const char* pszSection, const char* pszKey, int iValue);
void SetDefault(const char* pszSection, const char* pszKey, const char* pszValue);

// The same on any INI file (build files of models, the system profile).
char* RyGetPrivateProfileString(const char* pszSection, const char* pszKey, const char* pszDefault, char* pszBuffer,
                                int iLen, const char* pszFile);
int RyWritePrivateProfileString(const char* pszSection, const char* pszKey, const char* pszValue, const char* pszFile);

// The system profile ("INTL"/"SLanguage" and the like); "" when none is set.
const char* RyGetSystemProfileFile();
void RySetSystemProfileFile(const char* pszPath);
