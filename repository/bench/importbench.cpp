// The type-library import's part of the benchmark: at each size that many dual interfaces,
// each with ten methods of one parameter, are written as IDL in libraries of up to 500 (the
// IDL compiler fails on larger ones), compiled and imported one after the other into a new
// model; or one dual interface of that many methods, imported after a library of one method
// that brings stdole in, so that only the interface is timed. It prints the time per member
// imported.
#include "repository/bench/importbench.h"
#include "repository/bench/benchapp.h"
#include "repository/bench/benchtypelibs.h"

#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/query/ryquerystoremgr.h"

#include "platform/oleaut/oaregstore.h"
#include "platform/ryutil/rycp1252.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {
// Methods per interface for RunImports; RunImportMembers passes its size as the method count
// instead.
constexpr long kMembers = 10;

// Compiles every library before the model exists, so that the clock sees nothing of the IDL
// compiler. A failure at any step gives false, but once the folder is made the clean-up at the end
// runs either way.
bool ImportOneSize(long nInterfaces, long nMembers, bool fWarmUp)
{
    char szDir[] = "/tmp/tarn-import-bench-XXXXXX";
    if (!mkdtemp(szDir)) return std::fprintf(stderr, "no temporary folder\n"), false;
    std::string strDir = szDir;
    // Rounds up, so a remainder gets a library of its own: with 500 to a library, 1200 interfaces
    // give (1200 + 499) / 500 = 3 libraries, of 500, 500 and 200.
    long nLibs = (nInterfaces + kBenchInterfacesPerLibrary - 1) / kBenchInterfacesPerLibrary;
    bool fDone = true;
    for (long i = 0; i < nLibs && fDone; ++i)
        fDone = CompileBenchLibrary(
            strDir, i, std::min(kBenchInterfacesPerLibrary, nInterfaces - i * kBenchInterfacesPerLibrary), nMembers);
    // The warm-up library comes after the timed ones, of one interface of one method.
    if (fDone && fWarmUp) fDone = CompileBenchLibrary(strDir, nLibs, 1, 1);
    if (!fDone) std::fprintf(stderr, "a library did not compile\n");
    if (fDone) {
        BenchApplication app;
        RyQueryStoreMgr storeMgr;
        // Declared after app and storeMgr, so the model is destroyed before either of them.
        auto pMdl = std::make_unique<JnLocalMdl>();
        app.callbacks().fQuiet = true;
        BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
        // app holds this as a plain pointer; it is deleted and nulled at the end of the block,
        // while app and the model still exist.
        app.pkCompMgr = new RyComponentManager;
        RyComponentManager::CreateComponentSysFields(RyString("ComSysFields"));
        RyTypeLibStore store(RyTypeLibSources{{strDir, TARN_TYPELIB_DIR}, {}});
        // One array serves all the imports of this size; the strings left in it are deleted by
        // hand after the loop.
        RyPkgNameArray names;
        double dSeconds = 0;
        // With a warm-up the loop starts at -1, which stands for the extra library at index nLibs.
        // For one timed library the order is bench1.tlb (j = -1, untimed), then bench0.tlb (j = 0,
        // timed).
        for (long j = fWarmUp ? -1 : 0; j < nLibs && fDone; ++j) {
            long i = j < 0 ? nLibs : j;
            RyCOMImport import(store);
            import.SetPkgArr(&names);
            std::string strPath = strDir + "/bench" + std::to_string(i) + ".tlb";
            // The path is built before the clock starts; the short argument strings of the call
            // fall inside it.
            auto t0 = std::chrono::steady_clock::now();
            HRESULT hr = import
                             .ImportTypeLib(nullptr, app.pkCompMgr, RyString(("Bench" + std::to_string(i)).c_str()),
                                            RyString(strPath.c_str()), RyString("1.0"), RyString("0"),
                                            RyString(BenchLibraryId(i).c_str()), RyString(), RyPackage::eWinC, 0)
                             .hr;
            // The warm-up has j = -1 and adds nothing to the total.
            if (j >= 0) dSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            // fprintf returns the number of characters it wrote, so the comparison gives false and
            // the loop ends. Any result but 0 counts as a failure, other success codes included.
            if (hr != 0) fDone = std::fprintf(stderr, "library %ld gives %d\n", i, static_cast<int>(hr)) < 0;
        }
        for (RyString* p : names) delete p;
        // The divisor is the members asked for, without the warm-up's: 2 s for 1000 interfaces of
        // 10 members is 200 us a member.
        std::printf("%8ld interfaces of %ld members in %ld libraries: %8.2f s, %8.1f us a member\n", nInterfaces,
                    nMembers, nLibs, dSeconds, dSeconds * 1e6 / static_cast<double>(nInterfaces * nMembers));
        std::fflush(stdout);
        RyComponentManager::DeleteSysFieldMap();
        delete app.pkCompMgr;
        app.pkCompMgr = nullptr;
    }
    // Runs up to and including nLibs to take the warm-up library too. Where that file was never
    // made, remove just fails and its result is ignored.
    for (long i = 0; i <= nLibs; ++i) std::remove((strDir + "/bench" + std::to_string(i) + ".tlb").c_str());
    // rmdir takes only an empty folder, so the files have to go first.
    rmdir(strDir.c_str());
    return fDone;
}
} // namespace

// A size that fails sets the status, and the remaining sizes still run.
int RunImports(const std::vector<int32_t>& sizes)
{
    int iStatus = 0;
    for (long n : sizes)
        if (!ImportOneSize(n, kMembers, false)) iStatus = 1;
    return iStatus;
}

// Each name gets its own folder, application and model, so one library's import can't shorten the
// next one's. A library that doesn't compile or load is reported and passed over; only a missing
// scratch folder ends the whole run.
int RunImportPublished(const std::vector<std::string>& names)
{
    const std::string strPublished = "/usr/include/wine/wine/windows";
    int iStatus = 0;
    for (const std::string& strLib : names) {
        char szDir[] = "/tmp/tarn-import-bench-XXXXXX";
        if (!mkdtemp(szDir)) return std::fprintf(stderr, "no temporary folder\n"), 1;
        const std::string strDir = szDir, strTlb = strDir + "/" + strLib + ".tlb";
        // The compiler runs inside the scratch folder, and its messages are discarded, so its exit
        // status is what tells success here.
        std::string strCommand = "cd '" + strDir + "' && '" + TARN_WIDL + "' -t -I '" + strPublished + "' -L '" +
                                 TARN_TYPELIB_DIR + "' -o '" + strTlb + "' '" + strPublished + "/" + strLib +
                                 ".idl' >/dev/null 2>&1";
        if (std::system(strCommand.c_str()) != 0) {
            std::fprintf(stderr, "%s.idl did not compile (the published IDL comes with libwine-dev)\n", strLib.c_str());
            iStatus = 1;
            // Nothing but the folder exists yet at this point, so the teardown at the end of the
            // loop isn't needed.
            rmdir(szDir);
            continue;
        }
        BenchApplication app;
        RyQueryStoreMgr storeMgr;
        auto pMdl = std::make_unique<JnLocalMdl>();
        app.callbacks().fQuiet = true;
        BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
        app.pkCompMgr = new RyComponentManager;
        RyComponentManager::CreateComponentSysFields(RyString("ComSysFields"));
        RyTypeLibStore store(RyTypeLibSources{{strDir, TARN_TYPELIB_DIR}, {}});
        // The library is opened once before the timing, to read the name, version and id that
        // ImportTypeLib is given.
        CComPtr<ITypeLib> pLib;
        TLIBATTR* pAttr = nullptr;
        BSTR bstrName = nullptr;
        HRESULT hr = store.LoadTypeLib(RyOleFromCp1252(strTlb.c_str()).c_str(), &pLib);
        if (SUCCEEDED(hr)) hr = pLib->GetLibAttr(&pAttr);
        if (SUCCEEDED(hr)) {
            // Member id -1 asks for the documentation of the library itself; only its name is
            // wanted.
            pLib->GetDocumentation(-1, &bstrName, nullptr, nullptr, nullptr);
            LPOLESTR pszId = nullptr;
            StringFromCLSID(pAttr->guid, &pszId);
            const std::string strId = RyCp1252FromOle(pszId), strName = RyCp1252FromOle(bstrName);
            const std::string strVersion =
                std::to_string(pAttr->wMajorVerNum) + "." + std::to_string(pAttr->wMinorVerNum);
            // The strings above are copies, so the originals can go, each through the allocator it
            // came from. The attributes are released through pLib and therefore before it.
            CoTaskMemFree(pszId);
            SysFreeString(bstrName);
            pLib->ReleaseTLibAttr(pAttr);
            pLib.Release();
            // Both runs share the model, the component manager and the store, while the importer
            // and its package array are new. The second figure is thus that of an import repeated
            // into a model that has already been through the first.
            for (int iRun = 1; iRun <= 2; ++iRun) {
                RyCOMImport import(store);
                RyPkgNameArray pkgs;
                import.SetPkgArr(&pkgs);
                auto t0 = std::chrono::steady_clock::now();
                hr = import
                         .ImportTypeLib(nullptr, app.pkCompMgr, RyString(strName.c_str()), RyString(strTlb.c_str()),
                                        RyString(strVersion.c_str()), RyString("0"), RyString(strId.c_str()),
                                        RyString(), RyPackage::eWinC, 0)
                         .hr;
                double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                for (RyString* p : pkgs) delete p;
                std::printf("%-12s import %d: %8.2f s%s\n", strLib.c_str(), iRun, dSeconds, hr == 0 ? "" : " (failed)");
                std::fflush(stdout);
                if (hr != 0) iStatus = 1;
            }
        } else {
            std::fprintf(stderr, "%s.tlb does not load\n", strLib.c_str());
            iStatus = 1;
        }
        // Reached from both branches, so the manager and the field map are also taken down when
        // the library didn't load.
        RyComponentManager::DeleteSysFieldMap();
        delete app.pkCompMgr;
        app.pkCompMgr = nullptr;
        std::remove(strTlb.c_str());
        rmdir(szDir);
    }
    return iStatus;
}

// One interface always fits one library, so the size goes into the method count, and the warm-up
// import runs first.
int RunImportMembers(const std::vector<int32_t>& sizes)
{
    int iStatus = 0;
    for (long n : sizes)
        if (!ImportOneSize(1, n, true)) iStatus = 1;
    return iStatus;
}
