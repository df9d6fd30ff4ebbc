// The benchmark of generating and building: a synthetic model holds WinC functions of 50
// statements and 10 variables each, half internal and half external; each is generated through
// the generation driver's fGenerateObject, then the C++ make writes the projects and solutions
// over the source folder and the local build compiles and links them under ninja. It prints,
// per function, the generation, the projects and solutions, the build's wall time and its
// summed compile times (from ninja's log), and the peak resident memory; then how the costs
// per function of each run compare with those of the first. Each run is a process of its own.
// The make's workspaces are built as the build manager builds a request's: as one graph.
//
//   tarngenbuild_bench [--jobs N] [functions ...]   by default 50 200, the build's jobs as
//                                                   the profile's default (the processors)
//   tarngenbuild_bench --build [--jobs N] [functions]
//       functions of 36 statements (by default 1000); then how busy the jobs kept the
//       processors: the summed edge times of ninja's log over the wall time, in the middle
//       80% of the build (its first edge's start to its last edge's end).
//   tarngenbuild_bench --overlap [--jobs N] [functions]
//       the same functions (by default 1000) generated and built twice, each in a process and
//       folder of its own: first generation, then the make and its build, as genbuild ran
//       before its compiles ran ahead; then as genbuild runs, each function compiled while
//       the later ones are generated (RyEarlyCompiles). It prints when the first compile
//       began against the end of generation, the compile span, the mean busy jobs and how
//       often an object was compiled twice, and the whole run over the longer of generation
//       and the make with its build alone; it fails above 1.3 or when no compile began before
//       generation ended.
#include "program/bench/benchdiagram.h"
#include "program/bench/benchscratch.h"
#include "program/gen/base/jngendriver.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/build/rybldrun.h"
#include "program/gen/base/build/win32mak.h"
#include "program/main/jnstructlp.h"

#include "platform/ryutil/rydefault.h"

#include "actiondiagram/block/jnadblock.h"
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

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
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

int s_nStatements = 50;
int s_fBusy = 0;
int s_fOverlap = 0;
constexpr double kOverlapBound = 1.3;
constexpr int kVariables = 10;

long lPeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One function: 10 local variables of a field each, and a diagram of 50 (or 36) statements of
// sequences, cases, conditions, loops, Sets of expressions and comments.
JnObj* MakeFunction(JnLocalMdl& mdl, int i, std::vector<JnObj*>& fields, JnObj* pKind, JnObj* pWinC)
{
    const std::string strName = "Generated Function " + std::to_string(i);
    JnObj* pFunction = mdl.NewObject(strName.c_str(), pk_TYPE_Function, nullptr);
    if (!pFunction) return nullptr;
    mdl.NewTriple(pFunction, pk_VERB_FncTypeSys->Alias(), pKind, nullptr, 1, 1);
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
    if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
    std::unique_ptr<JnADBlock> pRoot(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
    const int fRead = fAddBenchStatements(pFunction, pRoot.get(), s_nStatements, kVariables);
    if (!fRead) return nullptr;
    JnADSaveRequest request;
    if (!request.fInit(pFunction, pRoot.get(), nullptr, nullptr) || !request.Store()) return nullptr;
    return pFunction;
}

// The build's time and the summed compile times of ninja's log in the target folder.
double s_dBuildMillis = 0;
int s_iJobs = 0;
int s_nNotBuilt = 0;
int TimedSubmitter(Ry32WinCMake* pMake)
{
    const auto t0 = std::chrono::steady_clock::now();
    s_nNotBuilt = 0;
    std::vector<std::vector<RyTargetResult>> results;
    fBuildWorkspaces(*pMake, results);
    for (size_t i = 0; i < results.size(); ++i) {
        for (const RyTargetResult& result : results[i])
            if (!result.fBuilt && ++s_nNotBuilt == 1)
                std::fprintf(stderr, "%s was not built: %s\n", result.strDesignName.c_str(), result.strOutput.c_str());
        const RyMakeWorkspace& workspace = *pMake->Workspaces()[i];
        RemoveWorkspaceFolder(workspace.sGetFolder().str(), workspace.sGetGuid().str(),
                              pMake->sGetWorkspaceRoot().str());
    }
    s_dBuildMillis = dMicrosSince(t0) / 1000.0;
    return s_nNotBuilt;
}

// How busy the edges of ninja's log kept the jobs: their summed times over the wall time in
// the middle 80% of the build. Ninja logs each run's times from its own start, so an edge is
// placed by its output's time (the log's third field, in nanoseconds) and its duration.
struct Busy {
    double dBusy = 0;
    double dWallSeconds = 0;
    int nEdges = 0;
};
Busy MiddleBusy(const std::string& strLog)
{
    std::ifstream in(strLog);
    std::string strLine;
    std::vector<std::pair<double, double>> edges;
    double dFirst = 1e300, dLast = -1e300;
    while (std::getline(in, strLine)) {
        if (strLine.empty() || strLine[0] == '#') continue;
        std::istringstream fields(strLine);
        long long tStart = 0, tEnd = 0, tModified = 0;
        if (!(fields >> tStart >> tEnd >> tModified) || tModified <= 0) continue;
        const double dEnd = static_cast<double>(tModified) / 1e6;
        const double dStart = dEnd - static_cast<double>(tEnd - tStart);
        edges.emplace_back(dStart, dEnd);
        dFirst = std::min(dFirst, dStart);
        dLast = std::max(dLast, dEnd);
    }
    Busy busy;
    busy.nEdges = static_cast<int>(edges.size());
    if (edges.empty() || dLast <= dFirst) return busy;
    const double dWall = dLast - dFirst;
    const double dFrom = dFirst + 0.1 * dWall, dTo = dFirst + 0.9 * dWall;
    double dSum = 0;
    for (const auto& [dStart, dEnd] : edges) dSum += std::max(0.0, std::min(dEnd, dTo) - std::max(dStart, dFrom));
    busy.dBusy = dSum / (dTo - dFrom);
    busy.dWallSeconds = dWall / 1000.0;
    return busy;
}

// The compiles of ninja's log (objects and the precompiled header), placed as MiddleBusy
// places an edge: the first one's start and the last one's end (milliseconds of the real-time
// clock), their summed times, and how many ran again for an output compiled before.
struct Compiles {
    double dFirstStart = 1e300, dLastEnd = -1e300, dSum = 0;
    int nEdges = 0, nAgain = 0;
};
Compiles ReadCompiles(const std::string& strLog)
{
    std::ifstream in(strLog);
    std::string strLine;
    Compiles compiles;
    std::map<std::string, int> seen;
    while (std::getline(in, strLine)) {
        if (strLine.empty() || strLine[0] == '#') continue;
        std::istringstream fields(strLine);
        long long tStart = 0, tEnd = 0, tModified = 0;
        std::string strOutput;
        if (!(fields >> tStart >> tEnd >> tModified >> strOutput) || tModified <= 0) continue;
        const std::string strExt = std::filesystem::path(strOutput).extension().string();
        if (strExt != ".o" && strExt != ".gch") continue;
        const double dEnd = static_cast<double>(tModified) / 1e6;
        compiles.dFirstStart = std::min(compiles.dFirstStart, dEnd - static_cast<double>(tEnd - tStart));
        compiles.dLastEnd = std::max(compiles.dLastEnd, dEnd);
        compiles.dSum += static_cast<double>(tEnd - tStart);
        ++compiles.nEdges;
        if (seen[strOutput]++) ++compiles.nAgain;
    }
    return compiles;
}

double dRealMillis()
{
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double dSummedCompileMillis(const std::string& strLog)
{
    // Lines of start, end (milliseconds), modification time, output and hash.
    std::ifstream in(strLog);
    std::string strLine;
    double dSum = 0;
    while (std::getline(in, strLine)) {
        if (strLine.empty() || strLine[0] == '#') continue;
        std::istringstream fields(strLine);
        long long tStart = 0, tEnd = 0, tModified = 0;
        std::string strOutput;
        if (!(fields >> tStart >> tEnd >> tModified >> strOutput)) continue;
        const std::string strExt = std::filesystem::path(strOutput).extension().string();
        if (strExt == ".o" || strExt == ".gch") dSum += static_cast<double>(tEnd - tStart);
    }
    return dSum;
}

// Per function, in milliseconds: generation, projects and solutions, the build's wall time and
// summed compile times; then the run's whole time, its generation, the make with its build,
// when the first compile began after generation ended, the compile span, the mean busy jobs
// and the objects compiled twice; empty when the run went wrong.
std::vector<double> Run(int32_t nFunctions, int fEarly)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), std::vector<double>();
    GenBenchCallbacks callbacks;
    callbacks.fQuiet = std::getenv("TARN_BENCH_VERBOSE") == nullptr;
    app.pkCallbacks = &callbacks;
    const BenchScratchDir scratch("tarngenbuild_bench");
    if (!scratch.fMade()) return std::fprintf(stderr, "no folder\n"), std::vector<double>();
    const std::string& strDir = scratch.str();
    // A profile of the run's own: the build's jobs, never the user's settings.
    RySetProfileFile((strDir + "/Tarn.ini").c_str());
    if (s_iJobs > 0) SetDefault("Build", "Jobs", s_iJobs);
    callbacks.strBuildFilePath = strDir + "/BENCH.bld";
    std::ofstream(callbacks.strBuildFilePath)
        << "[Options]\nRelease=721\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n[WinCFunction]\nsourcedir="
        << strDir << "/src\nsourceext=cpp\n";
    ReleaseBuildOptions();
    auto pMdl = std::make_unique<JnLocalMdl>();
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    std::snprintf(pMdl->ModelPath(), RY_MAX_PATH, "%s/BENCH.mdl", strDir.c_str());
    RyQueryStoreMgr mgr;
    JnADTable table(1);
    JnObj* pInternal = pMdl->NewObject("Internal", pk_TYPE_System, nullptr);
    JnObj* pExternal = pMdl->NewObject("External", pk_TYPE_System, nullptr);
    JnObj* pWinC = pMdl->NewObject("WinC", pk_TYPE_System, nullptr);
    std::vector<JnObj*> fields;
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
    // Half internal, half external.
    std::vector<JnObj*> functions;
    for (int32_t i = 0; i < nFunctions; ++i) {
        JnObj* p = MakeFunction(*pMdl, i, fields, i % 2 ? pExternal : pInternal, pWinC);
        if (!p) return std::fprintf(stderr, "function %d was not made\n", i), std::vector<double>();
        functions.push_back(p);
    }
    JnGnrNewRun();
    if (!pkGetBuildOptions()) return std::fprintf(stderr, "the build file did not load\n"), std::vector<double>();
    const auto t0 = std::chrono::steady_clock::now();
    const double dRealStart = dRealMillis();
    int nGenerated = 0;
    // As genbuild runs: each function's source compiled as it is whole, the compiles kept until
    // the build, which waits for the run going on.
    std::unique_ptr<RyEarlyCompiles> pEarly;
    if (fEarly) {
        Ry32WinCMake options(0, 1, 1);
        pEarly = std::make_unique<RyEarlyCompiles>(options);
    }
    for (size_t i = 0; i < functions.size(); ++i) {
        if (!fGenerateObject(functions[i], 0, 1)) continue;
        ++nGenerated;
        const std::string strName = "GEN" + std::to_string(i);
        const std::string strSource = strDir + "/src/" + strName + ".cpp";
        if (pEarly && !std::filesystem::exists(strSource))
            return std::fprintf(stderr, "no source %s\n", strSource.c_str()), std::vector<double>();
        if (pEarly) pEarly->Add(strSource, strName);
    }
    if (pEarly) pEarly->Finish();
    const double dGenerate = dMicrosSince(t0) / 1000.0;
    const double dRealGenerated = dRealMillis();
    if (nGenerated != nFunctions)
        return std::fprintf(stderr, "%d of %d generated\n", nGenerated, nFunctions), std::vector<double>();
    // The make over the source folder: projects and solutions, then the local build of each
    // workspace.
    s_dBuildMillis = 0;
    SetWorkspaceSubmitter(TimedSubmitter);
    const auto t1 = std::chrono::steady_clock::now();
    {
        Ry32WinCMake make(0, 1, 1);
        make.SetSourceFolder(RyString((strDir + "/src").c_str()));
        make.fMake({}, RyString((strDir + "/src").c_str()));
    }
    const double dMake = dMicrosSince(t1) / 1000.0 - s_dBuildMillis;
    SetWorkspaceSubmitter(nullptr);
    pEarly.reset();
    const double dCompiles = dSummedCompileMillis(strDir + "/src/Release/.ninja_log");
    if (s_fBusy) {
        const Busy busy = MiddleBusy(strDir + "/src/Release/.ninja_log");
        const unsigned nCores = std::thread::hardware_concurrency();
        double dLoad[1] = {0};
        getloadavg(dLoad, 1);
        std::printf("build of %d functions of %d statements: %d edges in %.1f s, jobs %d, %u processors; middle 80%%: "
                    "%.2f edges busy on average, %.2f of the processors (load average %.1f after the build)\n",
                    nFunctions, s_nStatements, busy.nEdges, busy.dWallSeconds,
                    s_iJobs > 0 ? s_iJobs : static_cast<int>(nCores), nCores, busy.dBusy,
                    nCores ? busy.dBusy / nCores : 0.0, dLoad[0]);
    }
    const double dWhole = dMicrosSince(t0) / 1000.0;
    const Compiles compiles = ReadCompiles(strDir + "/src/Release/.ninja_log");
    const double dSpan = compiles.dLastEnd - compiles.dFirstStart;
    JnGnrNewRun();
    const double n = static_cast<double>(nFunctions);
    std::printf("functions %d | per function: generation %.2f ms, projects and solutions %.2f ms, build wall %.1f ms, "
                "compiles %.1f ms | build wall %.2f s, compiles %.2f s, not built %d | peak %ld KB\n",
                nFunctions, dGenerate / n, dMake / n, s_dBuildMillis / n, dCompiles / n, s_dBuildMillis / 1000.0,
                dCompiles / 1000.0, s_nNotBuilt, lPeakKilobytes());
    if (s_nNotBuilt != 0) return {};
    return {dGenerate / n,
            dMake / n,
            s_dBuildMillis / n,
            dCompiles / n,
            dWhole,
            dGenerate,
            dWhole - dGenerate,
            compiles.dFirstStart - dRealGenerated,
            dSpan,
            dSpan > 0 ? compiles.dSum / dSpan : 0.0,
            static_cast<double>(compiles.nAgain),
            compiles.dFirstStart - dRealStart};
}
} // namespace

namespace {
constexpr size_t kResults = 12;

// Run in a process of its own, so that the peak memory printed is the run's; empty when it
// went wrong.
std::vector<double> RunApart(int32_t nFunctions, int fEarly)
{
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) return {};
    if (pid == 0) {
        close(fds[0]);
        std::vector<double> child = Run(nFunctions, fEarly);
        child.resize(kResults, -1);
        std::fflush(stdout);
        const ssize_t nWritten = write(fds[1], child.data(), kResults * sizeof(double));
        _exit(nWritten == static_cast<ssize_t>(kResults * sizeof(double)) ? 0 : 1);
    }
    close(fds[1]);
    std::vector<double> d(kResults, -1);
    if (read(fds[0], d.data(), kResults * sizeof(double)) != static_cast<ssize_t>(kResults * sizeof(double))) d[0] = -1;
    close(fds[0]);
    int iStatus = 0;
    waitpid(pid, &iStatus, 0);
    if (d[0] < 0) return {};
    return d;
}

int iOverlap(int32_t nFunctions)
{
    const std::vector<double> before = RunApart(nFunctions, 0);
    if (before.empty()) return 1;
    const std::vector<double> now = RunApart(nFunctions, 1);
    if (now.empty()) return 1;
    for (const auto& [pszName, d] :
         {std::pair<const char*, const std::vector<double>&>{"one after the other", before}, {"compiles ahead", now}})
        std::printf("%s: whole %.2f s, generation %.2f s, make and build %.2f s; first compile %.2f s after the "
                    "start, %.2f s after generation ended; compile span %.2f s, %.2f jobs busy on average, "
                    "%.0f objects compiled twice\n",
                    pszName, d[4] / 1000, d[5] / 1000, d[6] / 1000, d[11] / 1000, d[7] / 1000, d[8] / 1000, d[9],
                    d[10]);
    // Alone: the generation, and the make with its build, each as it ran before.
    const double dLonger = std::max(before[5], before[6]);
    const double dRatio = now[4] / dLonger;
    const int fOverlapped = now[7] < 0;
    std::printf("functions %d: the whole run %.2f s over the longer alone %.2f s: %.2f (bound %.1f; one after the "
                "other %.2f); compiles began %s generation ended: %s\n",
                nFunctions, now[4] / 1000, dLonger / 1000, dRatio, kOverlapBound, before[4] / dLonger,
                fOverlapped ? "before" : "after", dRatio <= kOverlapBound && fOverlapped ? "passed" : "FAILED");
    return dRatio <= kOverlapBound && fOverlapped ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<int32_t> runs;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--jobs" && i + 1 < argc)
            s_iJobs = std::atoi(argv[++i]);
        else if (std::string(argv[i]) == "--build")
            s_fBusy = 1;
        else if (std::string(argv[i]) == "--overlap")
            s_fOverlap = 1;
        else
            runs.push_back(std::atoi(argv[i]));
    }
    if (s_fBusy || s_fOverlap) s_nStatements = 36;
    if (s_fOverlap) return iOverlap(runs.empty() ? 1000 : runs.front());
    if (runs.empty()) runs = s_fBusy ? std::vector<int32_t>{1000} : std::vector<int32_t>{50, 200};
    std::vector<double> first;
    for (const int32_t nFunctions : runs) {
        const std::vector<double> d = RunApart(nFunctions, 0);
        if (d.empty()) return 1;
        if (first.empty()) {
            first = d;
            continue;
        }
        std::printf("  per function %d against %d: generation %.2f, projects and solutions %.2f times; build wall "
                    "%.2f of the summed compiles\n",
                    nFunctions, runs.front(), d[0] / first[0], d[1] / first[1], d[2] / d[3]);
    }
    return 0;
}
