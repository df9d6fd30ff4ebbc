// Helpers of the type library tests: the fixture paths, texts of BSTRs, and a store made
// of the fixtures' folders.
#pragma once

#include "platform/oleaut/oaregstore.h"

#include <string>

inline std::string FixturePath(const char* pszName) { return std::string(TARN_TYPELIB_FIXTURES) + "/" + pszName; }

// The text of a BSTR, which it frees.
inline std::string Take(BSTR bstr)
{
    std::string s = RyCp1252FromOle(bstr);
    SysFreeString(bstr);
    return s;
}

inline std::u16string Ole(const std::string& s) { return RyOleFromCp1252(s.c_str()); }

// The program's stdole and the fixtures, registered.
inline RyTypeLibSources FixtureSources() { return RyTypeLibSources{{TARN_TYPELIB_DIR, TARN_TYPELIB_FIXTURES}, {}}; }
