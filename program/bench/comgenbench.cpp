// The benchmark of COM connector generation: a package of type "COMConnector" whose component
// implements a number of interfaces of 20 methods, each method implemented by a function of
// 10 parameters (five input and five output fields), generated through the driver
// (fGenerateObject) into its six files; it prints the milliseconds per method and the peak
// memory and, for each size after the first, how the cost per method compares with the
// first's. With --wrappers, the COM wrapper generator on the import benchmark's libraries of
// that many dual interfaces of ten methods (up to 500 to a library), imported into a new model
// and each package generated through the driver: the milliseconds per member wrapped. Each size
// is a process of its own; without sizes both run, at their defaults.
//
//   tarncomgen_bench [interfaces ...]              by default 10 100
//   tarncomgen_bench --wrappers [interfaces ...]   by default 100 1000
#include "program/bench/benchrun.h"
#include "program/bench/benchscratch.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngendriver.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/cppgen/comgen/rycomconnrules.h"

#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "repository/bench/benchapp.h"
#include "repository/bench/benchtypelibs.h"
#include "repository/cmpmgr/rycmobject.h"
#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "repository/query/ryquerystoremgr.h"

#include "platform/oleaut/oaregstore.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {
// Builds a model in memory, times only the calls of fGenerateObject on it, then reads the written
// sources back to check that nothing was left out. Run makes its connector package object by
// object; RunWrappers compiles type libraries and imports them to get its packages. Both need the
// same order: application, callbacks and build file first, then the model, then JnGnrNewRun, then
// generation. main hands one of them to BenchSizes, which calls it in a child process for each
// size and takes a negative result as a failed run.
constexpr int kMethods = 20;
// A class here is a direction, input or output, so a function gets 5 + 5 = 10 parameters.
constexpr int kFieldsPerClass = 5;

// The milliseconds per method, negative when the run went wrong.
double Run(int nInterfaces)
{
    BenchApplication app;
    // The comma operator drops fprintf's result and returns -1, the failure value BenchSizes looks
    // for; the other early returns work the same way.
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), -1;
    BenchCallbacks callbacks;
    callbacks.fQuiet = std::getenv("TARN_BENCH_VERBOSE") == nullptr;
    app.pkCallbacks = &callbacks;
    const BenchScratchDir scratch("tarncomgen_bench");
    if (!scratch.fMade()) return std::fprintf(stderr, "no folder\n"), -1;
    const std::string& strDir = scratch.str();
    callbacks.strBuildFilePath = strDir + "/bench.bld";
    // The stream is a temporary, closed at the end of this statement, so the build file is
    // complete on disk before pkGetBuildOptions is called below.
    std::ofstream(callbacks.strBuildFilePath) << "[Options]\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n"
                                              << "[WinCFunction]\nsourcedir=" << strDir << "/src\nsourceext=cpp\n";
    ReleaseBuildOptions();
    auto pMdl = std::make_unique<JnLocalMdl>();
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    std::snprintf(pMdl->ModelPath(), RY_MAX_PATH, "%s/bench.mdl", strDir.c_str());
    RyQueryStoreMgr mgr;
    auto Trp = [&](JnObj* pSource, JnVerb* pVerb, JnObj* pTarget) {
        // The new triple is returned because it can itself be the source of another: the default
        // interface and the parameters' variables are recorded that way. The result is tested
        // before such use.
        return pMdl->NewTriple(pSource, pVerb->Alias(), pTarget, nullptr, 1, 1);
    };
    auto Guid = [&]() { return pMdl->NewObject(sMakeGuidText().c_str(), pk_TYPE_Name, nullptr); };
    JnObj* pWinC = pMdl->NewObject("WinC", pk_TYPE_System, nullptr);
    JnObj* pNumeric = pMdl->NewObject("Numeric", pk_TYPE_System, nullptr);
    JnObj* pCharacter = pMdl->NewObject("Character", pk_TYPE_System, nullptr);
    JnObj* pLong = pMdl->NewObject("Long", pk_TYPE_System, nullptr);
    JnObj* pYes = pMdl->NewObject("Yes", pk_TYPE_System, nullptr);
    JnObj* pSeven = pMdl->NewObject("7", pk_TYPE_Number, nullptr);
    JnObj* pTwenty = pMdl->NewObject("20", pk_TYPE_Number, nullptr);
    JnObj* pZero = pMdl->NewObject("0", pk_TYPE_Number, nullptr);
    // Five fields of each class: long numbers and texts in turn.
    std::vector<JnObj*> fields[2];
    for (int c = 0; c < 2; ++c)
        for (int v = 0; v < kFieldsPerClass; ++v) {
            const std::string strName = std::string(c ? "Out Field " : "In Field ") + std::to_string(v);
            JnObj* pField = pMdl->NewObject(strName.c_str(), pk_TYPE_Field, nullptr);
            // Indexes 0, 2 and 4 become long numbers of length 7 without decimals, 1 and 3 texts
            // of length 20: three numbers and two texts for each direction.
            if (v % 2 == 0) {
                Trp(pField, pk_VERB_FldTypeSys, pNumeric);
                Trp(pField, pk_VERB_FldLengthNbr, pSeven);
                Trp(pField, pk_VERB_FldDecimalNbr, pZero);
                Trp(pField, pk_VERB_FldCSys, pLong);
            } else {
                Trp(pField, pk_VERB_FldTypeSys, pCharacter);
                Trp(pField, pk_VERB_FldLengthNbr, pTwenty);
            }
            // The ten field objects are made once and shared by all the functions, so a larger
            // size adds functions and triples but no fields.
            fields[c].push_back(pField);
        }
    JnObj* pInputVar = pobjRyHasOrCreateVariable("Input");
    JnObj* pOutputVar = pobjRyHasOrCreateVariable("Output");

    JnObj* pPackage = pMdl->NewObject("Bench Service", pk_TYPE_Package, nullptr);
    Trp(pPackage, pk_VERB_PkgTypeSys, pMdl->NewObject("COMConnector", pk_TYPE_System, nullptr));
    Trp(pPackage, pk_VERB_PkgLanguageSys, pWinC);
    Trp(pPackage, pk_VERB_PkgFileNme, pMdl->NewObject("BenchService", pk_TYPE_Name, pPackage));
    Trp(pPackage, pk_VERB_PkgMajorVersionNbr, pMdl->NewObject("1", pk_TYPE_Number, nullptr));
    Trp(pPackage, pk_VERB_PkgMinorVersionNbr, pZero);
    Trp(pPackage, pk_VERB_PkgUUIDNme, Guid());
    JnObj* pComponent = pMdl->NewObject("Bench", pk_TYPE_Component, pPackage);
    Trp(pPackage, pk_VERB_PkgComponentCom, pComponent);
    Trp(pComponent, pk_VERB_ComUUIDNme, Guid());
    for (int i = 0; i < nInterfaces; ++i) {
        JnObj* pInterface = pMdl->NewObject(("IBench" + std::to_string(i)).c_str(), pk_TYPE_Interface, pPackage);
        Trp(pInterface, pk_VERB_IntUUIDNme, Guid());
        Trp(pPackage, pk_VERB_PkgInterfaceInt, pInterface);
        // The default mark hangs on the triple between component and interface, not on the
        // interface, and only the first interface gets it.
        if (JnTriple* t = Trp(pComponent, pk_VERB_ComImplementsInt, pInterface); t && i == 0)
            Trp(t, pk_VERB_TrpIntDefaultSys, pYes);
        for (int k = 0; k < kMethods; ++k) {
            const std::string strSuffix = std::to_string(i) + "_" + std::to_string(k);
            // Each method is two function objects: this one, which holds the parameters and the
            // language, and pMethod below, which belongs to the interface and points here. For
            // interface 3 and method 7 they are "Bench Function 3_7", with the file and
            // implementation name "BF3_7", and "M3_7".
            JnObj* pFunction = pMdl->NewObject(("Bench Function " + strSuffix).c_str(), pk_TYPE_Function, nullptr);
            Trp(pFunction, pk_VERB_FncLanguageSys, pWinC);
            JnObj* pImpl = pMdl->NewObject(("BF" + strSuffix).c_str(), pk_TYPE_Name, nullptr);
            Trp(pFunction, pk_VERB_FncFileNme, pImpl);
            Trp(pFunction, pk_VERB_FncImplNme, pImpl);
            // c = 0 links the input fields to the Input variable, c = 1 the output fields to
            // Output. The index must agree with the order in which fields was filled.
            for (int c = 0; c < 2; ++c)
                for (JnObj* pField : fields[c])
                    if (JnTriple* t = Trp(pFunction, c ? pk_VERB_FncOutputFld : pk_VERB_FncInputFld, pField))
                        Trp(t, pk_VERB_TrpForPflVar, c ? pOutputVar : pInputVar);
            // The look-up comes after the parameter triples, which it is to find, and before the
            // clock starts, so this call is not part of the figure.
            if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
            JnObj* pMethod = pMdl->NewObject(("M" + strSuffix).c_str(), pk_TYPE_Function, pInterface);
            Trp(pInterface, pk_VERB_IntMethodFnc, pMethod);
            Trp(pMethod, pk_VERB_FncImplementedByFnc, pFunction);
        }
    }
    JnGnrNewRun();
    // Asked for before the clock starts, so a build file that does not load ends the run before
    // anything is generated.
    if (!pkGetBuildOptions()) return std::fprintf(stderr, "the build file did not load\n"), -1;
    const int nMethods = nInterfaces * kMethods;
    const auto t0 = std::chrono::steady_clock::now();
    const int fGenerated = fGenerateObject(pPackage, 0, 1);
    // The clock is read straight after generation, which keeps the printing and the check of the
    // sources out of the time.
    const double dMillis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const double dPer = dMillis / nMethods;
    struct rusage usage = {};
    // The peak is that of the whole process, so it covers building the model as well as generating
    // from it.
    getrusage(RUSAGE_SELF, &usage);
    // Printed before the result is checked, so a run that fails below still shows its figures.
    std::printf("interfaces %d methods %d | %.1f ms | %.4f ms/method | peak %ld KiB\n", nInterfaces, nMethods, dMillis,
                dPer, static_cast<long>(usage.ru_maxrss));
    if (!fGenerated) return std::fprintf(stderr, "the generation failed\n"), -1;
    // Every method's body is in the source.
    std::ifstream in(strDir + "/src/BenchService.cpp", std::ios::binary);
    std::string strLine;
    // Stays 0 when the source file cannot be opened, so a missing file fails the comparison below
    // just as missing bodies do.
    int nBodies = 0;
    while (std::getline(in, strLine))
        if (strLine.rfind("STDMETHODIMP CBench::M", 0) == 0) ++nBodies;
    // The count must match exactly, so doubled bodies fail the run as well as missing ones: 10
    // interfaces need 200.
    if (nBodies != nMethods) return std::fprintf(stderr, "%d method bodies, not %d\n", nBodies, nMethods), -1;
    return dPer;
}

// Used both to compile the libraries and to work out the expected number of members, so the two
// cannot drift apart.
constexpr long kWrapMembers = 10;

// The milliseconds per member wrapped, negative when the run went wrong.
double RunWrappers(int nInterfaces)
{
    const BenchScratchDir scratch("tarncomwrap_bench");
    if (!scratch.fMade()) return std::fprintf(stderr, "no folder\n"), -1;
    const std::string& strDir = scratch.str();
    // Rounds up, so a remainder gets a library of its own. With 500 to a library, 1200 interfaces
    // make 3 libraries of 500, 500 and 200; the std::min below gives the last one its smaller
    // share.
    const long nLibs = (nInterfaces + kBenchInterfacesPerLibrary - 1) / kBenchInterfacesPerLibrary;
    for (long i = 0; i < nLibs; ++i)
        if (!CompileBenchLibrary(
                strDir, i, std::min<long>(kBenchInterfacesPerLibrary, nInterfaces - i * kBenchInterfacesPerLibrary),
                kWrapMembers))
            return std::fprintf(stderr, "library %ld did not compile\n", i), -1;
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), -1;
    BenchCallbacks callbacks;
    callbacks.fQuiet = std::getenv("TARN_BENCH_VERBOSE") == nullptr;
    app.pkCallbacks = &callbacks;
    callbacks.strBuildFilePath = strDir + "/bench.bld";
    std::ofstream(callbacks.strBuildFilePath) << "[Options]\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n"
                                              << "[WinCFunction]\nsourcedir=" << strDir << "/src\nsourceext=cpp\n";
    ReleaseBuildOptions();
    auto pMdl = std::make_unique<JnLocalMdl>();
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    std::snprintf(pMdl->ModelPath(), RY_MAX_PATH, "%s/bench.mdl", strDir.c_str());
    RyQueryStoreMgr mgr;
    // The manager is passed to each import below and must outlive them; it is deleted by hand
    // after the generation.
    app.pkCompMgr = new RyComponentManager;
    RyComponentManager::CreateComponentSysFields(RyComponentManager::GetComFieldPkgName());
    std::vector<JnObj*> packages;
    {
        // One store serves all the imports, looking in the scratch folder and in TARN_TYPELIB_DIR.
        // The enclosing block ends its life before the generation is timed.
        RyTypeLibStore store(RyTypeLibSources{{strDir, TARN_TYPELIB_DIR}, {}});
        for (long i = 0; i < nLibs; ++i) {
            // The importer is new for each library, while the store behind it is shared.
            RyCOMImport import(store);
            const std::string strName = "Bench" + std::to_string(i),
                              strTlb = strDir + "/bench" + std::to_string(i) + ".tlb";
            const HRESULT hr = import
                                   .ImportTypeLib(nullptr, app.pkCompMgr, RyString(strName.c_str()),
                                                  RyString(strTlb.c_str()), RyString("1.0"), RyString("0"),
                                                  RyString(BenchLibraryId(i).c_str()), RyString(), RyPackage::eWinC, 0)
                                   .hr;
            // Anything but 0 counts as failure here, including success codes such as S_FALSE.
            if (hr != 0) return std::fprintf(stderr, "library %ld gives %d\n", i, static_cast<int>(hr)), -1;
            // The import names the package after the library and its version.
            JnObj* pPackage =
                RyComponentManager::FindObject(pk_TYPE_Package, RyString((strName + "10").c_str()), nullptr);
            // Library 0, imported as "Bench0" with version 1.0, is looked up as "Bench010". A
            // package that is absent or not a COM package ends the run here, before any timing.
            if (!pPackage || !RyComponentManager::IsComPkg(pPackage))
                return std::fprintf(stderr, "no wrapper package of library %ld\n", i), -1;
            // Packages are gathered first and generated later, so that no import falls inside the
            // timed loop.
            packages.push_back(pPackage);
        }
    }
    JnGnrNewRun();
    if (!pkGetBuildOptions()) return std::fprintf(stderr, "the build file did not load\n"), -1;
    const long nMembers = nInterfaces * kWrapMembers;
    int fGenerated = 1;
    const auto t0 = std::chrono::steady_clock::now();
    // The call stands left of the && so that every package is generated even after one has failed;
    // the other way round, the first failure would skip the rest and shorten the time. One failure
    // still leaves fGenerated at 0.
    for (JnObj* pPackage : packages) fGenerated = fGenerateObject(pPackage, 0, 1) && fGenerated;
    const double dMillis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const double dPer = dMillis / static_cast<double>(nMembers);
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("interfaces %d members %ld | %.1f ms | %.4f ms/member | peak %ld KiB\n", nInterfaces, nMembers, dMillis,
                dPer, static_cast<long>(usage.ru_maxrss));
    // The cleanup follows the measurements and precedes the check of fGenerated, so it runs
    // whether or not the generation succeeded.
    RyComponentManager::DeleteSysFieldMap();
    delete app.pkCompMgr;
    // Cleared so that the application does not keep a pointer to the deleted manager.
    app.pkCompMgr = nullptr;
    if (!fGenerated) return std::fprintf(stderr, "the generation failed\n"), -1;
    // Every member has its wrapper body in the sources.
    long nBodies = 0;
    // The bodies are summed over all the .cpp files directly in the folder, since the wrappers
    // come from several packages. A line counts only if it starts with "HRESULT RyWrap" and also
    // names a "::Member", which leaves other wrapper functions out.
    for (const auto& entry : std::filesystem::directory_iterator(strDir + "/src")) {
        if (entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string strLine;
        while (std::getline(in, strLine))
            if (strLine.rfind("HRESULT RyWrap", 0) == 0 && strLine.find("::Member") != std::string::npos) ++nBodies;
    }
    // 100 interfaces of ten members must give exactly 1000 bodies.
    if (nBodies != nMembers) return std::fprintf(stderr, "%ld member bodies, not %ld\n", nBodies, nMembers), -1;
    return dPer;
}
} // namespace

// Chooses the benchmark from the arguments; the exit status is 0 only when every run succeeded and
// every cost ratio stayed within the bound of BenchSizes.
int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--wrappers") == 0) {
        // Drops the option by moving the program name over it, because BenchSizes reads sizes from
        // index 1. For "--wrappers 200" it gets a count of 2 and the arguments program name and
        // "200".
        argv[1] = argv[0];
        return BenchSizes(argc - 1, argv + 1, {100, 1000}, "member", RunWrappers);
    }
    const int iConnectors = BenchSizes(argc, argv, {10, 100}, "method", Run);
    // Sizes on the command line are meant for the connectors alone, so the wrappers are left out
    // then.
    if (argc > 1) return iConnectors;
    std::printf("wrappers\n");
    // A count of 1 means no sizes, which selects the defaults. This part runs even when the
    // connectors failed, and the return below reports a failure of either.
    const int iWrappers = BenchSizes(1, argv, {100, 1000}, "member", RunWrappers);
    return iConnectors || iWrappers;
}
