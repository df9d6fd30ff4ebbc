// ryexe32, the run launcher of built function libraries: "ryexe32 <library> [<entry> [<file>]]"
// loads the library, finds the function's entry (the implementation name when given, else
// the library's file name without its folder and extension; as given, in upper case as an
// external function's entry, or as an internal function's C++ name), calls it without a
// parameter block (the run time then takes the function's inputs from the section "Input
// <function>" of the working folder's RYSYRT.INI and logs its outputs) and ends with 0; 2 for a wrong command line, 1
// when the library or its entry cannot be had, 3 when the run time ended the function with a run-time error (which the
// program's message log holds).
#include <dlfcn.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

namespace {
using Entry = void (*)(void*);

std::string EntryFromFile(const std::string& strPath)
{
    const size_t iSlash = strPath.find_last_of('/');
    std::string strName = iSlash == std::string::npos ? strPath : strPath.substr(iSlash + 1);
    const size_t iDot = strName.rfind('.');
    return iDot == std::string::npos || iDot == 0 ? strName : strName.substr(0, iDot);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 4 || !*argv[1]) {
        std::fprintf(stderr, "usage: ryexe32 <library> [<entry> [<file>]]\n");
        return 2;
    }
    // A name without a folder is the one in the working folder, not one the loader searches.
    std::string strLibrary = argv[1];
    if (strLibrary.find('/') == std::string::npos) strLibrary = "./" + strLibrary;
    void* pLibrary = dlopen(strLibrary.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!pLibrary) {
        std::fprintf(stderr, "ryexe32: %s\n", dlerror());
        return 1;
    }
    const std::string strEntry = argc >= 3 && *argv[2] ? argv[2] : EntryFromFile(strLibrary);
    // The name as given, an external function's entry in upper case, or an internal function's
    // with C++ linkage: void <entry>(RyFncParameter*).
    std::string strUpper = strEntry;
    for (char& c : strUpper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    void* pSymbol = nullptr;
    for (const std::string& strName :
         {strEntry, strUpper, "_Z" + std::to_string(strEntry.size()) + strEntry + "P14RyFncParameter"})
        if (!pSymbol) pSymbol = dlsym(pLibrary, strName.c_str());
    if (!pSymbol) {
        std::fprintf(stderr, "ryexe32: no entry %s in %s\n", strEntry.c_str(), argv[1]);
        dlclose(pLibrary);
        return 1;
    }
    Entry pfnEntry = nullptr;
    static_assert(sizeof pfnEntry == sizeof pSymbol);
    std::memcpy(&pfnEntry, &pSymbol, sizeof pfnEntry);
    int iExit = 0;
    try {
        pfnEntry(nullptr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ryexe32: %s\n", e.what());
        iExit = 3;
    }
    dlclose(pLibrary);
    return iExit;
}
