// The benchmark of EJB connector packaging: the connector of the generation benchmark (a
// package of components of one interface of 10 methods, each implemented by an External Java
// function) generated, its classes stood in by empty class files in the build folder, then the
// packager's start, its Ant project, its application descriptor and its three file lists (the
// parameter classes, the component classes and the pages), made 20 times; it prints the
// milliseconds per method and, for each size after the first, how the cost per method compares
// with the first's. Each size is a process of its own.
//
//   tarnejbpack_bench [components ...]   by default 5 50 (50 and 500 methods)
#include "program/bench/benchrun.h"
#include "program/bench/benchscratch.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngendriver.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/base/jngnr.h"
#include "program/genui/genentry.h"
#include "program/genui/javapkg.h"

#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "repository/bench/benchapp.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "repository/query/ryquerystoremgr.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {
// Methods per interface; the size given on the command line counts components, so a run of 5 has
// 50 methods.
constexpr int kMethods = 10;
// Fields on each side: a function takes 5 input and 5 output fields, the same ten objects for
// every function.
constexpr int kFieldsPerClass = 5;

// The milliseconds per method, negative when the run went wrong.
double Run(int nComponents)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), -1;
    BenchCallbacks callbacks;
    // Only the variable's presence counts: set to an empty string it still turns the output on.
    callbacks.fQuiet = std::getenv("TARN_BENCH_VERBOSE") == nullptr;
    app.pkCallbacks = &callbacks;
    // Declared ahead of the model, so that it is destroyed after it; strDir refers into it and
    // stays valid for the whole run.
    const BenchScratchDir scratch("tarnejbpack_bench");
    if (!scratch.fMade()) return std::fprintf(stderr, "no folder\n"), -1;
    const std::string& strDir = scratch.str();
    callbacks.strBuildFilePath = strDir + "/bench.bld";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before the build options are first asked for.
    std::ofstream(callbacks.strBuildFilePath)
        << "[Options]\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n"
        << "[JavaFunction]\nsourcedir=" << strDir << "/src\nobjectdir=" << strDir << "/src\nsourceext=java\nJavaobj=1\n"
        << "[Java Connector Generation]\nJ2EE Path=" << strDir << "\n";
    ReleaseBuildOptions();
    auto pMdl = std::make_unique<JnLocalMdl>();
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    // Puts the model in the scratch folder, beside bench.bld; the path is written straight into
    // the model's own buffer.
    std::snprintf(pMdl->ModelPath(), RY_MAX_PATH, "%s/bench.mdl", strDir.c_str());
    RyQueryStoreMgr mgr;
    app.pkCompMgr = new RyComponentManager;
    // Hands back the new triple, since a triple can itself be the source of another, as the
    // parameter variables below need.
    auto Trp = [&](JnObj* pSource, JnVerb* pVerb, JnObj* pTarget) {
        return pMdl->NewTriple(pSource, pVerb->Alias(), pTarget, nullptr, 1, 1);
    };
    JnObj* pJava = pMdl->NewObject("Java", pk_TYPE_System, nullptr);
    JnObj* pExternal = pMdl->NewObject("External", pk_TYPE_System, nullptr);
    JnObj* pCharacter = pMdl->NewObject("Character", pk_TYPE_System, nullptr);
    JnObj* pTwenty = pMdl->NewObject("20", pk_TYPE_Number, nullptr);
    // Index 0 holds the input fields and 1 the output fields; the loops over c further down keep
    // to the same order.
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
        JnObj* pComponent = pMdl->NewObject(("Bench" + std::to_string(i) + "X").c_str(), pk_TYPE_Component, pPackage);
        Trp(pPackage, pk_VERB_PkgComponentCom, pComponent);
        Trp(pComponent, pk_VERB_ComImplementsInt, pInterface);
        for (int k = 0; k < kMethods; ++k) {
            // Component 3, method 7 gives "3_7": function "Bench Function 3_7", file name BF3_7,
            // interface method M3_7, and later the class files In_M3_7 and Out_M3_7. The class
            // file loops must spell the names the same way.
            const std::string strSuffix = std::to_string(i) + "_" + std::to_string(k);
            JnObj* pFunction = pMdl->NewObject(("Bench Function " + strSuffix).c_str(), pk_TYPE_Function, nullptr);
            Trp(pFunction, pk_VERB_FncLanguageSys, pJava);
            Trp(pFunction, pk_VERB_FncTypeSys, pExternal);
            JnObj* pImpl = pMdl->NewObject(("BF" + strSuffix).c_str(), pk_TYPE_Name, nullptr);
            Trp(pFunction, pk_VERB_FncFileNme, pImpl);
            Trp(pFunction, pk_VERB_FncImplNme, pImpl);
            // Ten parameters per function. The variable hangs from the parameter's triple, not
            // from the field, because the fields are shared by all the functions.
            for (int c = 0; c < 2; ++c)
                for (JnObj* pField : fields[c])
                    if (JnTriple* t = Trp(pFunction, c ? pk_VERB_FncOutputFld : pk_VERB_FncInputFld, pField))
                        Trp(t, pk_VERB_TrpForPflVar, c ? pOutputVar : pInputVar);
            // Comes after the parameter triples, so that the lookup finds them already in place.
            if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
            // The interface owns the method, while the function that implements it has no owner;
            // only the triple below ties the two together.
            JnObj* pMethod = pMdl->NewObject(("M" + strSuffix).c_str(), pk_TYPE_Function, pInterface);
            Trp(pInterface, pk_VERB_IntMethodFnc, pMethod);
            Trp(pMethod, pk_VERB_FncImplementedByFnc, pFunction);
        }
    }
    JnGnrNewRun();
    // Checked before anything is generated; the FindImplObj call below relies on this and uses the
    // result without another test.
    if (!pkGetBuildOptions()) return std::fprintf(stderr, "the build file did not load\n"), -1;
    // Generation happens before the clock starts and is not part of the figure.
    if (!fGenerateObject(pPackage, 0, 1)) return std::fprintf(stderr, "the generation failed\n"), -1;
    const int nMethods = nComponents * kMethods;
    // The classes the Java build would leave.
    const std::string strClasses = strDir + "/src/Bld/Bench_Services/";
    std::filesystem::create_directories(strClasses);
    // Writing an empty string is enough to create each file. A component gets 2 classes and 20
    // parameter classes, so 5 components leave 110 files.
    for (int i = 0; i < nComponents; ++i) {
        for (const char* psz : {"Bean", "Remote"})
            std::ofstream(strClasses + "Bench" + std::to_string(i) + "X" + psz + ".class") << "";
        for (int k = 0; k < kMethods; ++k)
            for (const char* psz : {"In_", "Out_"})
                std::ofstream(strClasses + psz + "M" + std::to_string(i) + "_" + std::to_string(k) + ".class") << "";
    }
    JnImplObj* pImpl = pkGetBuildOptions()->FindImplObj(pk_TYPE_Function, sGenPlaceLanguage(kGenGroupJava).c_str());
    if (!pImpl) return std::fprintf(stderr, "no Java implementation\n"), -1;
    JnGenTreeBoxEntry entry(pPackage, nullptr, nullptr);
    size_t nLength = 0;
    const auto t0 = std::chrono::steady_clock::now();
    // Each round builds a new packager, so its construction and start are timed too, as is the
    // check of the lists.
    for (int r = 0; r < 20; ++r) {
        // Made anew each round and declared before the packager, so the buffers it is given
        // outlive it.
        std::string strFile = "BenchServices", strImpl;
        JavaPackager packager(&entry, pImpl, pk_TYPE_Package, strFile.data(), strImpl.data(), "Bench Services", 0,
                              nullptr, 1, 1);
        if (!packager.fInitPackaging()) return std::fprintf(stderr, "the packaging did not start\n"), -1;
        // Overwritten each round: the size printed is that of one round, not the sum of 20.
        nLength = packager.sPackagingProjectText().size() + packager.sApplicationXmlText().size();
        const std::string strLists =
            packager.sGetParameterClassList() + packager.sGetComponentClassList() + packager.sGetJspList();
        // Every method's two parameter classes and page, every component's two classes.
        int nEntries = 0;
        // Entries are counted by their colons, one to an entry. For 5 components that must come to
        // 3 * 50 + 2 * 5 = 160, for 50 to 1600; any other count fails the run.
        for (char c : strLists) nEntries += c == ':';
        if (nEntries != 3 * nMethods + 2 * nComponents)
            return std::fprintf(stderr, "%d entries, not %d\n", nEntries, 3 * nMethods + 2 * nComponents), -1;
    }
    const double dMillis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    // With 5 components the total is divided by 20 * 50 = 1000, so 50 ms would print as 0.0500
    // ms/method.
    const double dPer = dMillis / (20.0 * nMethods);
    std::printf("components %d methods %d | %.1f ms for 20 | %.4f ms/method | texts %zu bytes\n", nComponents, nMethods,
                dMillis, dPer, nLength);
    // Deleted while the model and the query store manager still exist, and the pointer cleared so
    // that app is not left holding a dangling one.
    delete app.pkCompMgr;
    app.pkCompMgr = nullptr;
    return dPer;
}
} // namespace

// The sizes are components but the cost compared is per method; Run does the conversion.
int main(int argc, char** argv) { return BenchSizes(argc, argv, {5, 50}, "method", Run); }
