// The profile settings the error store reads and writes, by section and key (compared
// without regard to case). They stand in front of the utility layer's profile: until that
// is joined here they live in memory for the life of the process.
#pragma once

int RyErrGetDefault(const char* pszSection, const char* pszKey, int iDefault);
// Copies the value (or the default) into pszBuf, cut to iBufLen - 1 characters.
char* RyErrGetDefault(const char* pszSection, const char* pszKey, const char* pszDefault, char* pszBuf,
                      int iBufLen);
void RyErrSetDefault(const char* pszSection, const char* pszKey, int iValue);
void RyErrSetDefault(const char* pszSection, const char* pszKey, const char* pszValue);
// Forgets every setting.
void RyErrResetProfile();
