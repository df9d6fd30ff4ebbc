// The benchmark of EJB connector generation: a package of type "EJBConnector" of a number of
// components, each implementing one interface of 10 methods, each method implemented by an
// External Java function of 10 parameters (five input and five output fields), generated
// through the driver (fGenerateObject) into every component's parameter classes, remote
// interface, bean, descriptors and pages; it prints the milliseconds per method and the peak
// memory and, for each size after the first, how the cost per method compares with the
// first's. Each size is a process of its own.
//
//   tarnjavaconn_bench [components ...]   by default 10 40
#include "program/bench/benchrun.h"
#include "program/bench/benchscratch.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngendriver.h"
#include "program/gen/base/jngnr.h"

#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "repository/bench/benchapp.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "repository/query/ryquerystoremgr.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {
// Also sets the number of external functions per component and enters the final file check: 10
// components make 100 methods, so 300 counted files are expected.
constexpr int kMethods = 10;
// Counted per direction: five input and five output fields give each function its ten parameters,
// and the same ten field objects serve all functions.
constexpr int kFieldsPerClass = 5;

// The milliseconds per method, negative when the run went wrong.
double Run(int nComponents)
{
    BenchApplication app;
    // The comma operator prints the reason and then yields -1, which becomes the negative double
    // that marks a failed run; the other early returns work the same way.
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), -1;
    BenchCallbacks callbacks;
    callbacks.fQuiet = std::getenv("TARN_BENCH_VERBOSE") == nullptr;
    app.pkCallbacks = &callbacks;
    const BenchScratchDir scratch("tarnjavaconn_bench");
    if (!scratch.fMade()) return std::fprintf(stderr, "no folder\n"), -1;
    const std::string& strDir = scratch.str();
    callbacks.strBuildFilePath = strDir + "/bench.bld";
    // The unnamed stream is flushed and closed at the end of this statement, so the build file is
    // complete on disk before the options are asked for. The sourcedir written here is the folder
    // walked at the end of the run.
    std::ofstream(callbacks.strBuildFilePath) << "[Options]\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n"
                                              << "[JavaFunction]\nsourcedir=" << strDir << "/src\nsourceext=java\n";
    ReleaseBuildOptions();
    auto pMdl = std::make_unique<JnLocalMdl>();
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    std::snprintf(pMdl->ModelPath(), RY_MAX_PATH, "%s/bench.mdl", strDir.c_str());
    RyQueryStoreMgr mgr;
    // Held through a raw pointer and deleted by hand once the generation has been measured.
    app.pkCompMgr = new RyComponentManager;
    // Returns the new triple because a triple can itself be the source of another one, which the
    // parameter loop below relies on.
    auto Trp = [&](JnObj* pSource, JnVerb* pVerb, JnObj* pTarget) {
        return pMdl->NewTriple(pSource, pVerb->Alias(), pTarget, nullptr, 1, 1);
    };
    JnObj* pJava = pMdl->NewObject("Java", pk_TYPE_System, nullptr);
    JnObj* pExternal = pMdl->NewObject("External", pk_TYPE_System, nullptr);
    JnObj* pCharacter = pMdl->NewObject("Character", pk_TYPE_System, nullptr);
    JnObj* pTwenty = pMdl->NewObject("20", pk_TYPE_Number, nullptr);
    // Index 0 holds the input fields and index 1 the output fields; the loops over c below use the
    // same numbering to pick the verb and the variable.
    std::vector<JnObj*> fields[2];
    for (int c = 0; c < 2; ++c)
        for (int v = 0; v < kFieldsPerClass; ++v) {
            const std::string strName = std::string(c ? "Out Field " : "In Field ") + std::to_string(v);
            JnObj* pField = pMdl->NewObject(strName.c_str(), pk_TYPE_Field, nullptr);
            Trp(pField, pk_VERB_FldTypeSys, pCharacter);
            Trp(pField, pk_VERB_FldLengthNbr, pTwenty);
            fields[c].push_back(pField);
        }
    JnObj* pInputVar = pobjRyHasOrCreateVariable("Input");
    JnObj* pOutputVar = pobjRyHasOrCreateVariable("Output");

    JnObj* pPackage = pMdl->NewObject("Bench Services", pk_TYPE_Package, nullptr);
    Trp(pPackage, pk_VERB_PkgTypeSys, pMdl->NewObject("EJBConnector", pk_TYPE_System, nullptr));
    Trp(pPackage, pk_VERB_PkgFileNme, pMdl->NewObject("BenchServices", pk_TYPE_Name, pPackage));
    for (int i = 0; i < nComponents; ++i) {
        JnObj* pInterface = pMdl->NewObject(("IBench" + std::to_string(i)).c_str(), pk_TYPE_Interface, pPackage);
        Trp(pPackage, pk_VERB_PkgInterfaceInt, pInterface);
        JnObj* pComponent = pMdl->NewObject(("Bench" + std::to_string(i)).c_str(), pk_TYPE_Component, pPackage);
        Trp(pPackage, pk_VERB_PkgComponentCom, pComponent);
        Trp(pComponent, pk_VERB_ComImplementsInt, pInterface);
        for (int k = 0; k < kMethods; ++k) {
            // For i = 1 and k = 4 the suffix is "1_4", giving "Bench Function 1_4", "BF1_4" and
            // "M1_4". The underscore keeps the pairs apart should kMethods grow beyond 10: without
            // it, 1 with 11 and 11 with 1 would both give "111".
            const std::string strSuffix = std::to_string(i) + "_" + std::to_string(k);
            JnObj* pFunction = pMdl->NewObject(("Bench Function " + strSuffix).c_str(), pk_TYPE_Function, nullptr);
            Trp(pFunction, pk_VERB_FncLanguageSys, pJava);
            Trp(pFunction, pk_VERB_FncTypeSys, pExternal);
            // One name object serves as both the file name and the implementation name of the
            // function.
            JnObj* pImpl = pMdl->NewObject(("BF" + strSuffix).c_str(), pk_TYPE_Name, nullptr);
            Trp(pFunction, pk_VERB_FncFileNme, pImpl);
            Trp(pFunction, pk_VERB_FncImplNme, pImpl);
            // Each parameter takes two triples: the function to its field, then that triple to the
            // Input or Output variable, which records the direction. The second is skipped when
            // the first was not made.
            for (int c = 0; c < 2; ++c)
                for (JnObj* pField : fields[c])
                    if (JnTriple* t = Trp(pFunction, c ? pk_VERB_FncOutputFld : pk_VERB_FncInputFld, pField))
                        Trp(t, pk_VERB_TrpForPflVar, c ? pOutputVar : pInputVar);
            // Comes after the parameter triples exist and before the clock starts, so this lookup
            // is not part of the measured time.
            if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
            // The interface's method is a function object of its own, owned by the interface; the
            // last triple ties it to the external function that implements it.
            JnObj* pMethod = pMdl->NewObject(("M" + strSuffix).c_str(), pk_TYPE_Function, pInterface);
            Trp(pInterface, pk_VERB_IntMethodFnc, pMethod);
            Trp(pMethod, pk_VERB_FncImplementedByFnc, pFunction);
        }
    }
    JnGnrNewRun();
    // Asking for the options here reports a bad build file before any generation and keeps this
    // call outside the timing.
    if (!pkGetBuildOptions()) return std::fprintf(stderr, "the build file did not load\n"), -1;
    const int nMethods = nComponents * kMethods;
    // Only fGenerateObject lies between the two clock readings, so the cost of building the model
    // does not count.
    const auto t0 = std::chrono::steady_clock::now();
    const int fGenerated = fGenerateObject(pPackage, 0, 1);
    const double dMillis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const double dPer = dMillis / nMethods;
    struct rusage usage = {};
    // On Linux ru_maxrss is in kilobytes and is the high-water mark of the whole process, model
    // building included. It never falls, so sizes sharing a process would inherit the peak of
    // earlier ones.
    getrusage(RUSAGE_SELF, &usage);
    std::printf("components %d methods %d | %.1f ms | %.4f ms/method | peak %ld KiB\n", nComponents, nMethods, dMillis,
                dPer, static_cast<long>(usage.ru_maxrss));
    // Done before fGenerated is tested, so a failed generation also releases the manager; the null
    // keeps app from holding a dangling pointer.
    delete app.pkCompMgr;
    app.pkCompMgr = nullptr;
    if (!fGenerated) return std::fprintf(stderr, "the generation failed\n"), -1;
    // Every method has its page and its two parameter classes.
    int nFiles = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(strDir + "/src")) {
        const std::string strName = entry.path().filename().string();
        // rfind with position 0 compares only at the start of the name, so it is a prefix test.
        // The conditions are joined by "or", so a file counts once even if it meets two of them.
        if (entry.path().extension() == ".jsp" || strName.rfind("In_", 0) == 0 || strName.rfind("Out_", 0) == 0)
            ++nFiles;
    }
    // The count must match exactly: surplus files fail the run just as missing ones do.
    if (nFiles != 3 * nMethods) return std::fprintf(stderr, "%d method files, not %d\n", nFiles, 3 * nMethods), -1;
    return dPer;
}
} // namespace

// The sizes are components but the unit is a method, because Run divides by the number of methods.
int main(int argc, char** argv) { return BenchSizes(argc, argv, {10, 40}, "method", Run); }
