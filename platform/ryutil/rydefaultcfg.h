// The product's configuration defaults: the profile "Tarn.cfg" in the program's folder (the
// default paragraph styles of a new help topic type, among others).
#pragma once

// The text, or the default, into the buffer of iSize bytes, cut to fit; returns the count of
// bytes copied.
int GetDefaultCfg(const char* pszSection, const char* pszKey, const char* pszDefault, char* pszBuf, int iSize);
// A number; the default when the key is missing or not a number.
int GetDefaultCfg(const char* pszSection, const char* pszKey, int iDefault);
