// The benchmark of C++ generation: a synthetic model of a number of objects holds WinC
// functions of 50 statements, 10 variables and calls of five others with mapped arrays each, which are generated one by
// one through the generation driver's fGenerateObject; each diagram also holds a notification, a cast and a substring,
// and a meta loop over a variable of 50 fields with a field test, its Else and a Set Empty, and each source carries its
// run-time design information tables; it prints functions per second, milliseconds per function and
// the peak resident memory, then how the cost per function of each run compares with that of the first. It counts the
// reads and writes of the build file and of the user's settings while the functions generate and fails when either file
// is read or written 50 times or more for 100 functions (half a time a function). Each run is a process of its own.
//
//   tarngen_bench [objects:functions ...]   by default 10000:100 100000:100 100000:1000
#include "program/bench/benchdiagram.h"
#include "program/bench/benchrun.h"
#include "program/bench/benchscratch.h"
#include "program/gen/base/jngendriver.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/base/genbuildopts.h"
#include "program/main/jnstructlp.h"

#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprofile.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/parse/jnadstream.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "repository/bench/benchapp.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "repository/query/ryquerystoremgr.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {
class GenBenchCallbacks : public BenchCallbacks {
public:
    JnLargeProperty* pkCreateStructuredLargeProperty(LoadProp& header, int32_t lDataPos, JnObj* pOwner) override
    {
        return new JnStructuredLargeProperty(header, lDataPos, pOwner);
    }
    JnLargeProperty* pkCreateStructuredLargeProperty(PropType eType, JnObj* pOwner) override
    {
        return new JnStructuredLargeProperty(eType, pOwner);
    }
};

constexpr int kStatements = 50;
constexpr int kVariables = 10;
// The functions each function calls.
constexpr int kCalls = 5;
// The character fields of the variable the meta loop walks.
constexpr int kWideFields = 50;
// The reads and writes of the build file, and of the settings, a generated function may cost.
constexpr double kOpensPerFunction = 0.5;

long lPeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The variable of the function's store by its name, null when none.
RyVariable* pkVariable(JnObj* pFunction, const char* pszName)
{
    RyVariableStore* pStore = pkRyGetVariableStore(pFunction);
    if (!pStore) return nullptr;
    pStore->LookUp(0);
    for (RyVariable* p : pStore->rVariables())
        if (std::strcmp(p->pszName(), pszName) == 0) return p;
    return nullptr;
}

// One function: 10 local variables of a field each, an Input and a local variable of 10
// occurrences of the first field, and the local variable "Bench Wide" of the 50 character
// fields; its diagram comes when every function is made.
JnObj* MakeFunction(JnLocalMdl& mdl, int i, std::vector<JnObj*>& fields, const std::vector<JnObj*>& wide,
                    JnObj* pInternal, JnObj* pWinC, JnObj* pTen)
{
    const std::string strName = "Generated Function " + std::to_string(i);
    JnObj* pFunction = mdl.NewObject(strName.c_str(), pk_TYPE_Function, nullptr);
    if (!pFunction) return nullptr;
    mdl.NewTriple(pFunction, pk_VERB_FncTypeSys->Alias(), pInternal, nullptr, 1, 1);
    mdl.NewTriple(pFunction, pk_VERB_FncLanguageSys->Alias(), pWinC, nullptr, 1, 1);
    const std::string strFile = "GEN" + std::to_string(i);
    mdl.NewTriple(pFunction, pk_VERB_FncFileNme->Alias(), mdl.NewObject(strFile.c_str(), pk_TYPE_Name, nullptr),
                  nullptr, 1, 1);
    for (int v = 0; v < kVariables; ++v) {
        JnObj* pVar = pobjRyHasOrCreateVariable(("Bench Variable " + std::to_string(v)).c_str());
        JnTriple* t =
            mdl.NewTriple(pFunction, pk_VERB_FncLocalFld->Alias(), fields[static_cast<size_t>(v)], nullptr, 1, 1);
        if (t && pVar) mdl.NewTriple(t, pk_VERB_TrpForPflVar->Alias(), pVar, nullptr, 1, 1);
    }
    JnObj* pWide = pobjRyHasOrCreateVariable("Bench Wide");
    for (JnObj* pField : wide) {
        JnTriple* t = mdl.NewTriple(pFunction, pk_VERB_FncLocalFld->Alias(), pField, nullptr, 1, 1);
        if (t && pWide) mdl.NewTriple(t, pk_VERB_TrpForPflVar->Alias(), pWide, nullptr, 1, 1);
    }
    // The arrays the calls map, of 10 occurrences each.
    for (auto [pVerb, pszVariable, pOccurs] :
         {std::tuple<JnVerb*, const char*, JnObj*>{pk_VERB_FncInputFld, "Bench Lines", pTen},
          {pk_VERB_FncLocalFld, "Bench Batch", pTen}}) {
        JnObj* pVar = pobjRyHasOrCreateVariable(pszVariable);
        JnTriple* t = mdl.NewTriple(pFunction, pVerb->Alias(), fields[0], nullptr, 1, 1);
        if (t && pVar) mdl.NewTriple(t, pk_VERB_TrpForPflVar->Alias(), pVar, nullptr, 1, 1);
        if (t) mdl.NewTriple(t, pk_VERB_TrpOccursNbr->Alias(), pOccurs, nullptr, 1, 1);
    }
    return pFunction;
}

// A parameter: a field of a variable, or the variable alone without a field.
struct BenchParam {
    const char* pszVariable;
    JnObj* pField;
};

// An instruction of the operation under the parent with its parameters; null when a variable
// is missing.
JnADBlock* pkAddInstruction(JnObj* pFunction, JnADBlock* pParent, int iCode, std::initializer_list<BenchParam> params)
{
    JnADBlock* p = pkAddBenchBlock(pFunction, BLK_INSTRUCTION, pParent);
    JnADOperation* pOperation = static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0);
    if (!pOperation) return nullptr;
    pOperation->SetCode(iCode);
    for (const BenchParam& a : params) {
        RyVariable* pVar = pkVariable(pFunction, a.pszVariable);
        if (!pVar) return nullptr;
        auto* pParameter = new JnADParameter;
        pParameter->SetOwner(pFunction, p, nullptr);
        pParameter->SetToken(&pVar->rKey(), a.pField, nullptr, nullptr);
        pOperation->AddParameter(pParameter);
    }
    return p;
}

// The instructions: a notification, a cast and a substring; then the meta loop over the wide
// variable's fields: a not-empty test setting the field empty, its Else notifying. False when
// a variable is missing.
int fAddInstructionsAndMetaLoop(JnObj* pFunction, JnADBlock* pRoot, const std::vector<JnObj*>& fields,
                                const std::vector<JnObj*>& wide)
{
    enum { kNotify = 2567, kCast = 1602, kSubString = 1603, kForEachField = 1102 };
    enum { kIfNotEmpty = 2512, kSetEmpty = 1116, kMetaElse = 2543 };
    const BenchParam first{"Bench Variable 0", fields[0]};
    const BenchParam second{"Bench Variable 1", fields[1]};
    if (!pkAddInstruction(pFunction, pRoot, kNotify, {first}) ||
        !pkAddInstruction(pFunction, pRoot, kCast, {{"Bench Wide", wide[0]}, second}) ||
        !pkAddInstruction(pFunction, pRoot, kSubString,
                          {{"Bench Wide", wide[1]}, {"Bench Wide", wide[2]}, first, second}))
        return 0;
    JnADBlock* pLoop = pkAddInstruction(pFunction, pRoot, kForEachField, {{"Bench Wide", nullptr}});
    if (!pLoop) return 0;
    JnADBlock* pTest = pkAddInstruction(pFunction, pLoop, kIfNotEmpty, {});
    JnADBlock* pElse = pkAddInstruction(pFunction, pLoop, kMetaElse, {});
    return pTest && pElse && pkAddInstruction(pFunction, pTest, kSetEmpty, {}) &&
           pkAddInstruction(pFunction, pElse, kNotify, {first});
}

// The diagram of 50 statements of sequences, cases, conditions, loops, Sets of expressions
// and comments, the instructions and the meta loop, then a call of each of the called
// functions with the local array mapped to their Input array.
JnObj* MakeDiagram(JnObj* pFunction, const std::vector<JnObj*>& fields, const std::vector<JnObj*>& wide,
                   const std::vector<JnObj*>& called)
{
    if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
    std::unique_ptr<JnADBlock> pRoot(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
    const int fRead = fAddBenchStatements(pFunction, pRoot.get(), kStatements, kVariables) &&
                      fAddInstructionsAndMetaLoop(pFunction, pRoot.get(), fields, wide);
    RyVariable* pBatch = pkVariable(pFunction, "Bench Batch");
    for (JnObj* pCalled : called) {
        auto* pCall = static_cast<JnADFunctionCall*>(pkAddBenchBlock(pFunction, BLK_FUNCTIONCALL, pRoot.get()));
        pCall->SetBaseCalled(pCalled);
        RyVariable* pLines = pkVariable(pCalled, "Bench Lines");
        if (!pLines || !pBatch) return nullptr;
        JnContainer<JnADBind> bindings;
        auto* pBind = new JnADBind;
        pBind->SetVariables(&pLines->rKey(), fields[0], &pBatch->rKey(), fields[0]);
        bindings.AddToTail(pBind);
        pCall->SetBinding(1, pCalled, &bindings);
    }
    if (!fRead) return nullptr;
    JnADSaveRequest request;
    if (!request.fInit(pFunction, pRoot.get(), nullptr, nullptr) || !request.Store()) return nullptr;
    return pFunction;
}

// The milliseconds per function, negative when the run went wrong.
double Run(int32_t nObjects, int32_t nFunctions)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), -1;
    GenBenchCallbacks callbacks;
    callbacks.fQuiet = std::getenv("TARN_BENCH_VERBOSE") == nullptr;
    app.pkCallbacks = &callbacks;
    const BenchScratchDir scratch("tarngen_bench");
    if (!scratch.fMade()) return std::fprintf(stderr, "no folder\n"), -1;
    const std::string& strDir = scratch.str();
    // A profile of the run's own, never the user's settings.
    const std::string strProfile = strDir + "/Tarn.ini";
    RySetProfileFile(strProfile.c_str());
    callbacks.strBuildFilePath = strDir + "/bench.bld";
    std::ofstream(callbacks.strBuildFilePath)
        << "[Options]\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n[WinCFunction]\nsourcedir=" << strDir
        << "/src\nsourceext=cpp\n";
    ReleaseBuildOptions();
    auto pMdl = std::make_unique<JnLocalMdl>();
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    // The generators read the build file beside the model.
    std::snprintf(pMdl->ModelPath(), RY_MAX_PATH, "%s/bench.mdl", strDir.c_str());
    RyQueryStoreMgr mgr;
    JnADTable table(1);
    JnObj* pInternal = pMdl->NewObject("Internal", pk_TYPE_System, nullptr);
    JnObj* pWinC = pMdl->NewObject("WinC", pk_TYPE_System, nullptr);
    std::vector<JnObj*> fields;
    // Numeric fields of length 5 without decimals, held as integers.
    JnObj* pNumeric = pMdl->NewObject("Numeric", pk_TYPE_System, nullptr);
    JnObj* pInteger = pMdl->NewObject("Integer", pk_TYPE_System, nullptr);
    JnObj* pFive = pMdl->NewObject("5", pk_TYPE_Number, nullptr);
    JnObj* pZero = pMdl->NewObject("0", pk_TYPE_Number, nullptr);
    for (int32_t i = 0; i < kVariables; ++i) {
        JnObj* pField = pMdl->NewObject(("Bench Field " + std::to_string(i)).c_str(), pk_TYPE_Field, nullptr);
        pMdl->NewTriple(pField, pk_VERB_FldTypeSys->Alias(), pNumeric, nullptr, 1, 1);
        pMdl->NewTriple(pField, pk_VERB_FldLengthNbr->Alias(), pFive, nullptr, 1, 1);
        pMdl->NewTriple(pField, pk_VERB_FldDecimalNbr->Alias(), pZero, nullptr, 1, 1);
        pMdl->NewTriple(pField, pk_VERB_FldCSys->Alias(), pInteger, nullptr, 1, 1);
        fields.push_back(pField);
    }
    JnObj* pTen = pMdl->NewObject("10", pk_TYPE_Number, nullptr);
    // The wide variable's character fields of length 8, named apart by letters (a member name
    // keeps no digits).
    JnObj* pCharacter = pMdl->NewObject("Character", pk_TYPE_System, nullptr);
    JnObj* pEight = pMdl->NewObject("8", pk_TYPE_Number, nullptr);
    std::vector<JnObj*> wide;
    for (int32_t i = 0; i < kWideFields; ++i) {
        const std::string strName = std::string("Bench Wide ") + char('A' + i / 26) + char('a' + i % 26);
        JnObj* pField = pMdl->NewObject(strName.c_str(), pk_TYPE_Field, nullptr);
        pMdl->NewTriple(pField, pk_VERB_FldTypeSys->Alias(), pCharacter, nullptr, 1, 1);
        pMdl->NewTriple(pField, pk_VERB_FldLengthNbr->Alias(), pEight, nullptr, 1, 1);
        wide.push_back(pField);
    }
    std::vector<JnObj*> functions;
    for (int32_t i = 0; i < nFunctions; ++i) {
        JnObj* p = MakeFunction(*pMdl, i, fields, wide, pInternal, pWinC, pTen);
        if (!p) return std::fprintf(stderr, "function %d was not made\n", i), -1;
        functions.push_back(p);
    }
    // Each function calls the five after it.
    for (int32_t i = 0; i < nFunctions; ++i) {
        std::vector<JnObj*> called;
        for (int32_t k = 1; k <= kCalls && k < nFunctions; ++k)
            called.push_back(functions[static_cast<size_t>((i + k) % nFunctions)]);
        if (!MakeDiagram(functions[static_cast<size_t>(i)], fields, wide, called))
            return std::fprintf(stderr, "the diagram of function %d was not made\n", i), -1;
    }
    // The rest of the model's objects: a function brings about 30 with its triples.
    for (int32_t i = nFunctions * 30; i < nObjects; ++i)
        if (!pMdl->NewObject(("Filler " + std::to_string(i)).c_str(), pk_TYPE_Field, nullptr))
            return std::fprintf(stderr, "no filler\n"), -1;
    JnGnrNewRun();
    // The build file is read once per session, before the first generation.
    if (!pkGetBuildOptions()) return std::fprintf(stderr, "the build file did not load\n"), -1;
    const RyProfileFileCounts buildBefore = RyGetProfileFileCounts(callbacks.strBuildFilePath.c_str());
    const RyProfileFileCounts profileBefore = RyGetProfileFileCounts(strProfile.c_str());
    const auto t0 = std::chrono::steady_clock::now();
    int nGenerated = 0;
    for (JnObj* p : functions) nGenerated += fGenerateObject(p, 0, 1) ? 1 : 0;
    const double dMillis = dMicrosSince(t0) / 1000.0;
    const double dPer = dMillis / static_cast<double>(nFunctions);
    std::printf("objects %d functions %d generated %d | %.1f functions/s %.3f ms/function | peak %ld KB\n", nObjects,
                nFunctions, nGenerated, 1000.0 / dPer, dPer, lPeakKilobytes());
    const RyProfileFileCounts build = RyGetProfileFileCounts(callbacks.strBuildFilePath.c_str());
    const RyProfileFileCounts profile = RyGetProfileFileCounts(strProfile.c_str());
    const long long llBuild = build.llReads - buildBefore.llReads + build.llWrites - buildBefore.llWrites;
    const long long llProfile = profile.llReads - profileBefore.llReads + profile.llWrites - profileBefore.llWrites;
    const double dBound = kOpensPerFunction * nFunctions;
    std::printf("  build file read %lld and written %lld times, settings read %lld and written %lld times: %.2f and "
                "%.2f a function%s\n",
                build.llReads - buildBefore.llReads, build.llWrites - buildBefore.llWrites,
                profile.llReads - profileBefore.llReads, profile.llWrites - profileBefore.llWrites,
                static_cast<double>(llBuild) / nFunctions, static_cast<double>(llProfile) / nFunctions,
                static_cast<double>(llBuild) >= dBound || static_cast<double>(llProfile) >= dBound
                    ? "  (half a time a function or more: failed)"
                    : "");
    JnGnrNewRun();
    if (nGenerated != nFunctions) return -1;
    if (static_cast<double>(llBuild) >= dBound || static_cast<double>(llProfile) >= dBound) return -1;
    // The first function's source holds a group per wide field and the tables.
    std::ifstream file(strDir + "/src/GEN0.cpp");
    const std::string strSource((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    int nEmpty = 0;
    for (size_t i = 0; (i = strSource.find(".SetEmpty();", i)) != std::string::npos; ++i) ++nEmpty;
    if (nEmpty != kWideFields || strSource.find("::SetRTDIFldArray()") == std::string::npos)
        return std::fprintf(stderr, "GEN0.cpp lacks its meta groups (%d) or its tables\n", nEmpty), -1;
    return dPer;
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<std::pair<int32_t, int32_t>> runs;
    for (int i = 1; i < argc; ++i) {
        const std::string str = argv[i];
        const size_t iColon = str.find(':');
        if (iColon == std::string::npos) continue;
        runs.emplace_back(std::atoi(str.substr(0, iColon).c_str()), std::atoi(str.substr(iColon + 1).c_str()));
    }
    if (runs.empty()) runs = {{10000, 100}, {100000, 100}, {100000, 1000}};
    double dFirst = 0;
    for (const auto& [nObjects, nFunctions] : runs) {
        // Each run in a process of its own, so that the peak memory printed is the run's.
        const double d =
            BenchInChild([nObjects = nObjects, nFunctions = nFunctions] { return Run(nObjects, nFunctions); });
        if (d < 0) return 1;
        if (dFirst == 0)
            dFirst = d;
        else
            std::printf("  per function %d:%d costs %.2f times %d:%d\n", nObjects, nFunctions, d / dFirst,
                        runs.front().first, runs.front().second);
    }
    return 0;
}
