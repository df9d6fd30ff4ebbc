// The type-library import's part of the benchmark: at each size a library of that many dual
// interfaces, each with ten methods of one parameter, is written as IDL, compiled and
// imported into a new model; it prints the time per member imported.
#include "repository/bench/importbench.h"
#include "repository/bench/benchapp.h"

#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/query/ryquerystoremgr.h"

#include "platform/oleaut/oaregstore.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {
constexpr int kMembers = 10;

std::string Idl(long nInterfaces)
{
    std::string str = "import \"oabase.idl\";\n[uuid(5E7A0003-0000-4000-8000-000000000001), version(1.0)]\n"
                      "library Bench\n{\n    importlib(\"stdole2.tlb\");\n";
    char sz[128];
    for (long i = 0; i < nInterfaces; ++i) {
        std::snprintf(sz, sizeof sz, "    [uuid(5E7A0004-0000-4000-8000-%012lX), dual, oleautomation]\n", i);
        str += sz;
        str += "    interface IBench" + std::to_string(i) + " : IDispatch\n    {\n";
        for (int k = 0; k < kMembers; ++k)
            str += "        [id(" + std::to_string(k + 1) + ")] HRESULT Member" + std::to_string(k) +
                   "([in] long value);\n";
        str += "    };\n";
    }
    return str + "};\n";
}

bool ImportOneSize(long nInterfaces)
{
    char szDir[] = "/tmp/tarn-import-bench-XXXXXX";
    if (!mkdtemp(szDir)) return std::fprintf(stderr, "no temporary folder\n"), false;
    std::string strDir = szDir;
    std::ofstream(strDir + "/bench.idl") << Idl(nInterfaces);
    std::string strCommand = std::string("'") + TARN_WIDL + "' -t -I '" + TARN_SOURCE_DIR +
                             "/platform/oleaut/typelibs' -I '" + TARN_SOURCE_DIR + "/repository/tests/typelibs' -L '" +
                             TARN_TYPELIB_DIR + "' -o '" + strDir + "/bench.tlb' '" + strDir + "/bench.idl'";
    bool fCompiled = std::system(strCommand.c_str()) == 0;
    bool fDone = false;
    if (!fCompiled) {
        std::fprintf(stderr, "the library did not compile\n");
    } else {
        BenchApplication app;
        RyQueryStoreMgr storeMgr;
        auto pMdl = std::make_unique<JnLocalMdl>();
        app.callbacks().fQuiet = true;
        BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
        app.pkCompMgr = new RyComponentManager;
        RyComponentManager::CreateComponentSysFields(RyString("ComSysFields"));
        RyTypeLibStore store(RyTypeLibSources{{strDir, TARN_TYPELIB_DIR}, {}});
        RyCOMImport import(store);
        RyPkgNameArray names;
        import.SetPkgArr(&names);
        auto t0 = std::chrono::steady_clock::now();
        HRESULT hr =
            import
                .ImportTypeLib(nullptr, app.pkCompMgr, RyString("Bench"), RyString((strDir + "/bench.tlb").c_str()),
                               RyString("1.0"), RyString("0"), RyString("{5E7A0003-0000-4000-8000-000000000001}"),
                               RyString(), RyPackage::eWinC, 0)
                .hr;
        double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        for (RyString* p : names) delete p;
        std::printf("%8ld interfaces of %d members: %8.2f s, %8.1f us a member (result %d)\n", nInterfaces, kMembers,
                    dSeconds, dSeconds * 1e6 / static_cast<double>(nInterfaces * kMembers), static_cast<int>(hr));
        std::fflush(stdout);
        RyComponentManager::DeleteSysFieldMap();
        delete app.pkCompMgr;
        app.pkCompMgr = nullptr;
        fDone = hr == 0;
    }
    std::remove((strDir + "/bench.idl").c_str());
    std::remove((strDir + "/bench.tlb").c_str());
    rmdir(strDir.c_str());
    return fDone;
}
} // namespace

int RunImports(const std::vector<long>& sizes)
{
    int iStatus = 0;
    for (long n : sizes)
        if (!ImportOneSize(n)) iStatus = 1;
    return iStatus;
}
