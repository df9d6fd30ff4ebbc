// The generated type libraries of the benchmarks: dual interfaces of methods of one long
// input, written as IDL and compiled by widl.
#include "repository/bench/benchtypelibs.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

std::string BenchLibraryId(long iLib)
{
    char sz[64];
    // Twelve hex digits fill the last group of the id, and the 1 added keeps it from being zero:
    // library 9 ends in 00000000000A.
    std::snprintf(sz, sizeof sz, "{5E7A0003-0000-4000-8000-%012lX}", iLib + 1);
    return sz;
}

namespace {
std::string Idl(long iLib, long nInterfaces, long nMembers)
{
    std::string strId = BenchLibraryId(iLib);
    // The uuid attribute takes the id without braces, so the first and last characters are cut
    // off.
    std::string str = "import \"oabase.idl\";\n[uuid(" + strId.substr(1, strId.size() - 2) +
                      "), version(1.0)]\nlibrary Bench" + std::to_string(iLib) +
                      "\n{\n    importlib(\"stdole2.tlb\");\n";
    char sz[128];
    for (long i = 0; i < nInterfaces; ++i) {
        // Ids run on from library to library: interface 3 of library 2 gets 2 * 500 + 3 = 1003,
        // hex 3EB. More than 500 interfaces in one library would repeat ids of the next.
        std::snprintf(sz, sizeof sz, "    [uuid(5E7A0004-0000-4000-8000-%012lX), dual, oleautomation]\n",
                      iLib * kBenchInterfacesPerLibrary + i);
        str += sz;
        str += "    interface IBench" + std::to_string(iLib) + "_" + std::to_string(i) + " : IDispatch\n    {\n";
        // Dispatch ids start at 1 because 0 is DISPID_VALUE, the default member.
        for (long k = 0; k < nMembers; ++k)
            str += "        [id(" + std::to_string(k + 1) + ")] HRESULT Member" + std::to_string(k) +
                   "([in] long value);\n";
        str += "    };\n";
    }
    return str + "};\n";
}
} // namespace

bool CompileBenchLibrary(const std::string& strDir, long iLib, long nInterfaces, long nMembers)
{
    std::string strBase = strDir + "/bench" + std::to_string(iLib);
    // The temporary stream closes at the end of this statement, so the text is on disk before widl
    // reads it.
    std::ofstream(strBase + ".idl") << Idl(iLib, nInterfaces, nMembers);
    // In the folder, so that nothing the compiler writes beside its output lands elsewhere.
    std::string strCommand = "cd '" + strDir + "' && '" + TARN_WIDL + "' -t -I '" + TARN_SOURCE_DIR +
                             "/platform/oleaut/typelibs' -I '" + TARN_SOURCE_DIR + "/repository/tests/typelibs' -L '" +
                             TARN_TYPELIB_DIR + "' -o '" + strBase + ".tlb' '" + strBase + ".idl' >/dev/null";
    bool fCompiled = std::system(strCommand.c_str()) == 0;
    std::remove((strBase + ".idl").c_str());
    return fCompiled;
}
