// The benchmark of the local model: at each size it creates a model through the checked
// path (objects of four types with two triples each), saves it, opens the file in a fresh
// process and finds names there, decodes the same file with a minimal reader of its own in
// another fresh process, and loads the same records as rows of SQLite in a third. It prints
// the time of each phase, the time per object or record, the peak memory of each process and
// the memory the open model holds.
//
//   ryrepo_bench [objects ...]       the sizes, by default 10000 100000 1000000
//   ryrepo_bench --pairs N [objects ...]  the same, open, decode and SQLite load N rounds each
//   ryrepo_bench --spread [--pairs N] [objects ...]  the same with the triples' targets spread
//                                    over the model by a hash, not kept in their group
//   ryrepo_bench --queries [objects ...]  the query engine, by default 10000 50000 100000
//   ryrepo_bench --uuids [interfaces ...]  lookups by IID and CLSID, by default 1000 100000
//   ryrepo_bench --groups [objects ...]   group model update and extraction, by default 10000 100000
//   ryrepo_bench --import [interfaces ...] type-library import, by default 200 2000
//   ryrepo_bench --import-members [members ...] one interface of that many methods, by default
//                                    100 200 400 800 1600
//   ryrepo_bench --import-published [library ...] published IDL (libwine-dev) compiled and
//                                    imported twice, by default mshtml
//   ryrepo_bench --scopes [objects ...]   many objects in one scope, by default 10000 100000
//   ryrepo_bench --fan [triples ...]      triples of one verb from one source, by default 3000 30000
//
// Each phase runs in a process of its own (the program calls itself with --create, --open
// or --decode), so that every figure of memory belongs to that phase alone.
#include "repository/bench/benchapp.h"
#include "repository/bench/cmpmgrbench.h"
#include "repository/bench/fanbench.h"
#include "repository/bench/importbench.h"
#include "repository/bench/grpmdlbench.h"
#include "repository/bench/minimaldecode.h"
#include "repository/bench/querybench.h"
#include "repository/bench/scopebench.h"
#include "repository/bench/sqlitebench.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"

#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/rytimelog.h"

#include <unistd.h>

#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int kOwn = 1;
constexpr int kFinds = 1000;
constexpr int32_t kRepeatUpTo = 100000;

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// A figure of /proc/self/status in kilobytes (VmHWM: the peak, VmRSS: the present).
int64_t StatusKb(const char* pszKey)
{
    std::FILE* pFile = std::fopen("/proc/self/status", "r");
    if (!pFile) return 0;
    char szLine[256];
    int64_t lKb = 0;
    size_t nKey = std::strlen(pszKey);
    while (std::fgets(szLine, sizeof szLine, pFile))
        if (std::strncmp(szLine, pszKey, nKey) == 0 && szLine[nKey] == ':') lKb = std::atoll(szLine + nKey + 1);
    std::fclose(pFile);
    return lKb;
}

// The name of object i of a type, by the type's letter.
std::string Name(char cType, int32_t i)
{
    char sz[32];
    std::snprintf(sz, sizeof sz, "%c%07" PRId32, cType, i);
    return sz;
}

} // namespace

namespace {

void Print(const char* pszKey, double d) { std::printf("%s %.6f\n", pszKey, d); }

// --create: N objects in groups of an entity, a table, a name and a message, with eight
// triples a group: the table's and the message's file names (verbs of one source per
// target), the table's record and access names, the entity's name and message, the
// message's name, and an entity that includes another group's entity.
int Create(int32_t nObjects, const std::string& strPath, bool fSpread)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), 1;
    app.callbacks().strBuildFilePath = strPath + ".bld";
    auto pMdl = std::make_unique<JnLocalMdl>();
    JnLocalMdl& mdl = *pMdl;
    // Taking the user of a model that had none is reported; nothing else may be.
    app.callbacks().fQuiet = true;
    BenchConfigure(mdl, *app.pkMetaData, "BENCH", "BENCH");
    app.callbacks().fQuiet = false;
    app.callbacks().iMessages = 0;
    int32_t nGroups = std::max(int32_t{1}, nObjects / 4);
    std::vector<JnObj*> entities, tables, names, messages;
    for (auto* p : {&entities, &tables, &names, &messages}) p->reserve(static_cast<size_t>(nGroups));
    int32_t nTriples = 0, nFailed = 0;
    auto Trp = [&](JnObj* pSource, JnVerb* pVerb, JnObj* pTarget) {
        if (mdl.NewTriple(pSource, pVerb->Alias(), pTarget, nullptr, 1, 1))
            ++nTriples;
        else
            ++nFailed;
    };
    double dStart = Now();
    for (int32_t i = 0; i < nGroups; ++i) {
        entities.push_back(mdl.NewObject(Name('E', i).c_str(), pk_TYPE_Entity, nullptr));
        tables.push_back(mdl.NewObject(Name('T', i).c_str(), pk_TYPE_Table, nullptr));
        names.push_back(mdl.NewObject(Name('N', i).c_str(), pk_TYPE_Name, nullptr));
        messages.push_back(mdl.NewObject(Name('M', i).c_str(), pk_TYPE_Message, nullptr));
        if (!entities.back() || !tables.back() || !names.back() || !messages.back())
            return std::fprintf(stderr, "object %" PRId32 " not created\n", i), 1;
    }
    // A fixed permutation of the groups, for the links between them.
    const int64_t lStride = 7919 % nGroups ? 7919 : 7907;
    // Spread: the targets of the verbs that allow many sources are another group's, by a hash of
    // the group and the triple, as a user's reuse of fields and functions spreads them.
    auto Far = [&](int32_t i, uint32_t uTriple) {
        uint32_t u = static_cast<uint32_t>(i) * 2654435761u ^ (uTriple * 40503u);
        u ^= u >> 15;
        u *= 2246822519u;
        u ^= u >> 13;
        return static_cast<size_t>(fSpread ? u % static_cast<uint32_t>(nGroups) : static_cast<uint32_t>(i));
    };
    for (int32_t i = 0; i < nGroups; ++i) {
        auto u = static_cast<size_t>(i);
        Trp(entities[u], pk_VERB_EntNameNme, names[Far(i, 1)]);
        Trp(entities[u], pk_VERB_EntMessageMsg, messages[Far(i, 2)]);
        auto j = static_cast<int32_t>((i * lStride + 1) % nGroups);
        Trp(entities[u], pk_VERB_EntIncludesEnt, entities[static_cast<size_t>(j == i ? (i + 1) % nGroups : j)]);
        Trp(tables[u], pk_VERB_TblFileNme, names[u]);
        Trp(tables[u], pk_VERB_TblRecordNme, names[Far(i, 3)]);
        Trp(tables[u], pk_VERB_TblAccessNme, names[Far(i, 4)]);
        Trp(messages[u], pk_VERB_MsgNameNme, names[Far(i, 5)]);
        Trp(messages[u], pk_VERB_MsgFileNme, names[u]);
    }
    double dCreated = Now();
    Print("objects", static_cast<double>(nGroups * 4));
    Print("triples", static_cast<double>(nTriples));
    Print("failed", static_cast<double>(nFailed));
    Print("create_s", dCreated - dStart);
    Print("create_peak_kb", static_cast<double>(StatusKb("VmHWM")));
    JnOSFile target(strPath.c_str());
    int fSaved = mdl.fSave(target, 1, 0);
    double dSaved = Now();
    Print("saved", fSaved);
    Print("save_s", dSaved - dCreated);
    Print("save_peak_kb", static_cast<double>(StatusKb("VmHWM")));
    Print("messages", app.callbacks().iMessages);
    std::fflush(stdout);
    // The model is not taken down: the process ends here.
    std::_Exit(fSaved ? 0 : 1);
}

void PhaseToStderr(const char* pszText) { std::fprintf(stderr, "%s\n", pszText); }

// --open: opens the file as the program does, then finds names of entities. With fPhases,
// the time of each phase of the open goes to the standard error.
int Open(const std::string& strPath, int32_t nObjects, bool fPhases)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), 1;
    if (fPhases) {
        RySetLogSink(PhaseToStderr);
        RyTimeLogger::SetTiming(1);
    }
    int64_t lBefore = StatusKb("VmRSS");
    double dStart = Now();
    JnLocalMdl* pMdl = JnLocalMdl::pkOpen(strPath.c_str());
    double dOpened = Now();
    if (!pMdl) return std::fprintf(stderr, "the model did not open\n"), 1;
    int64_t lAfter = StatusKb("VmRSS");
    Print("open_s", dOpened - dStart);
    Print("open_peak_kb", static_cast<double>(StatusKb("VmHWM")));
    Print("open_held_kb", static_cast<double>(lAfter - lBefore));
    Print("entities", pk_TYPE_Entity->Objects().Count());
    Print("records", pk_TYPE_Entity->Objects().Count() + pk_TYPE_Table->Objects().Count() +
                         pk_TYPE_Name->Objects().Count() + pk_TYPE_Message->Objects().Count() +
                         pk_TYPE_Triple->Objects().Count());
    int32_t nGroups = std::max(int32_t{1}, nObjects / 4);
    std::vector<std::string> names;
    for (int32_t k = 0; k < kFinds; ++k)
        names.push_back(Name('E', static_cast<int32_t>(int64_t{k} * nGroups / kFinds)));
    int32_t nFound = 0;
    double dFind = Now();
    for (const std::string& str : names)
        if (pk_TYPE_Entity->FindObjectByObName(str.c_str(), nullptr, nullptr, -1, 0)) ++nFound;
    Print("finds_s", Now() - dFind);
    Print("found", static_cast<double>(nFound));
    Print("messages", app.callbacks().iMessages);
    std::fflush(stdout);
    std::_Exit(0);
}

// --decode: the minimal reader over the same file; --decode-bare: its records decoded only.
int Decode(const std::string& strPath, bool fIndexAndJoin)
{
    double dStart = Now();
    MinimalDecodeResult result = MinimalDecode(strPath, fIndexAndJoin);
    Print("decode_s", Now() - dStart);
    Print("decode_peak_kb", static_cast<double>(StatusKb("VmHWM")));
    Print("decoded", static_cast<double>(result.nObjects + result.nTriples));
    Print("joined", static_cast<double>(result.nJoined));
    std::fflush(stdout);
    std::_Exit(result.fOk ? 0 : 1);
}

// --sqlite-write: the records of the file as rows of a new database (not timed as a phase).
int SqliteWrite(const std::string& strPath, const std::string& strDatabase)
{
    int64_t n = SqliteWriteRows(strPath, strDatabase);
    Print("written", static_cast<double>(n));
    std::fflush(stdout);
    std::_Exit(n >= 0 ? 0 : 1);
}

// --sqlite-load: every row of the database loaded into memory.
int SqliteLoad(const std::string& strDatabase)
{
    double dStart = Now();
    int64_t n = SqliteLoadRows(strDatabase);
    Print("sqlite_s", Now() - dStart);
    Print("sqlite_peak_kb", static_cast<double>(StatusKb("VmHWM")));
    Print("loaded", static_cast<double>(n));
    std::fflush(stdout);
    std::_Exit(n >= 0 ? 0 : 1);
}

// Runs the program itself with the arguments and gathers the "key value" lines it prints.
std::map<std::string, double> RunPhase(const std::string& strArgs)
{
    std::map<std::string, double> figures;
    char szSelf[4096];
    ssize_t n = readlink("/proc/self/exe", szSelf, sizeof szSelf - 1);
    if (n <= 0) return figures;
    szSelf[n] = '\0';
    std::string strCommand = std::string("'") + szSelf + "' " + strArgs;
    std::FILE* pPipe = popen(strCommand.c_str(), "r");
    if (!pPipe) return figures;
    char szLine[256], szKey[128];
    double d;
    while (std::fgets(szLine, sizeof szLine, pPipe))
        if (std::sscanf(szLine, "%127s %lf", szKey, &d) == 2) figures[szKey] = d;
    figures["status"] = pclose(pPipe);
    return figures;
}

double Mb(double dKb) { return dKb / 1024.0; }

// A count of the command line, or -1 if it is none or too large.
int32_t Count(const char* psz)
{
    char* pszEnd = nullptr;
    long long n = std::strtoll(psz, &pszEnd, 10);
    return pszEnd != psz && *pszEnd == '\0' && n >= 0 && n <= INT32_MAX ? static_cast<int32_t>(n) : -1;
}

int Run(const std::vector<int32_t>& sizes, int nPairs, bool fSpread)
{
    std::string strTemplate = (std::filesystem::temp_directory_path() / "tarn-bench-XXXXXX").string();
    if (!mkdtemp(strTemplate.data())) return std::fprintf(stderr, "no temporary folder\n"), 1;
    const std::string strDir = strTemplate;
    std::printf("Local model benchmark: objects of four types, two triples an object%s; times in seconds,\n"
                "per object (creation) or per record of the file (open, decode, SQLite), memory in MB.\n\n",
                fSpread ? " (their targets spread over the model)" : "");
    std::printf("%9s %9s | %8s %8s %7s | %7s | %8s %8s | %8s %8s | %8s %8s | %8s | %6s %6s %6s | %8s | %8s %8s %7s\n",
                "objects", "records", "create", "us/obj", "peak", "save", "open", "us/rec", "decode", "us/rec",
                "sqlite", "us/rec", "bare", "/dec", "/sql", "/bare", "finds", "peak", "held", "B/rec");
    int iStatus = 0;
    std::vector<std::string> rounds;
    for (int32_t nObjects : sizes) {
        std::string strPath = strDir + "/bench" + std::to_string(nObjects) + ".mdl";
        std::string strDatabase = strDir + "/bench" + std::to_string(nObjects) + ".db";
        auto created = RunPhase(std::string(fSpread ? "--create-spread " : "--create ") + std::to_string(nObjects) +
                                " '" + strPath + "'");
        auto written = RunPhase("--sqlite-write '" + strPath + "' '" + strDatabase + "'");
        // The short phases of the smaller models are taken at their best of three, so that
        // a moment of load on the machine does not decide their figures. With pairs, each
        // round runs the open, the decode and the SQLite load one after the other, and every
        // round's ratios are shown.
        int nRuns = nPairs > 0 ? nPairs : nObjects <= kRepeatUpTo ? 3 : 1;
        const std::string strOpen = "--open '" + strPath + "' " + std::to_string(nObjects);
        const std::string strDecode = "--decode '" + strPath + "'";
        const std::string strBare = "--decode-bare '" + strPath + "'";
        const std::string strLoad = "--sqlite-load '" + strDatabase + "'";
        std::map<std::string, double> opened, decoded, loaded, bare;
        for (int i = 0; i < nRuns; ++i) {
            auto o = RunPhase(strOpen), d = RunPhase(strDecode), l = RunPhase(strLoad), b = RunPhase(strBare);
            bool fFirst = i == 0;
            if (fFirst || b["status"] != 0 || (bare["status"] == 0 && b["decode_s"] < bare["decode_s"])) bare = b;
            if (fFirst || o["status"] != 0 || (opened["status"] == 0 && o["open_s"] < opened["open_s"])) opened = o;
            if (fFirst || d["status"] != 0 || (decoded["status"] == 0 && d["decode_s"] < decoded["decode_s"]))
                decoded = d;
            if (fFirst || l["status"] != 0 || (loaded["status"] == 0 && l["sqlite_s"] < loaded["sqlite_s"])) loaded = l;
            if (nPairs > 0) {
                char sz[256];
                std::snprintf(sz, sizeof sz,
                              "%9" PRId32 " round %d: open %.3f s, decode %.3f s, SQLite %.3f s, bare decode %.3f s; "
                              "open / decode %.2f, open / SQLite %.2f, open / bare %.2f",
                              nObjects, i + 1, o["open_s"], d["decode_s"], l["sqlite_s"], b["decode_s"],
                              o["open_s"] / d["decode_s"], o["open_s"] / l["sqlite_s"], o["open_s"] / b["decode_s"]);
                rounds.push_back(sz);
            }
            if (opened["status"] != 0 || decoded["status"] != 0 || loaded["status"] != 0 || bare["status"] != 0) break;
        }
        double nObj = created["objects"];
        double nRec = opened["records"];
        bool fOk = created["status"] == 0 && opened["status"] == 0 && decoded["status"] == 0 &&
                   written["status"] == 0 && loaded["status"] == 0 && bare["status"] == 0 && created["failed"] == 0 &&
                   created["messages"] == 0 && opened["messages"] == 0 && opened["found"] == kFinds &&
                   decoded["decoded"] == nRec && bare["decoded"] == nRec && written["written"] == nRec &&
                   loaded["loaded"] == nRec && nRec == nObj + created["triples"];
        std::printf(
            "%9.0f %9.0f | %8.3f %8.2f %7.1f | %7.3f | %8.3f %8.3f | %8.3f %8.3f | %8.3f %8.3f | %8.3f | %6.2f %6.2f "
            "%6.2f | %8.4f | %8.1f %8.1f %7.0f%s\n",
            nObj, nRec, created["create_s"], created["create_s"] * 1e6 / nObj, Mb(created["create_peak_kb"]),
            created["save_s"], opened["open_s"], opened["open_s"] * 1e6 / nRec, decoded["decode_s"],
            decoded["decode_s"] * 1e6 / nRec, loaded["sqlite_s"], loaded["sqlite_s"] * 1e6 / nRec, bare["decode_s"],
            opened["open_s"] / decoded["decode_s"], opened["open_s"] / loaded["sqlite_s"],
            opened["open_s"] / bare["decode_s"], opened["finds_s"], Mb(opened["open_peak_kb"]),
            Mb(opened["open_held_kb"]), opened["open_held_kb"] * 1024.0 / nRec,
            fOk ? "" : "  (failed: see the messages above)");
        std::fflush(stdout);
        if (!fOk) iStatus = 1;
        std::error_code ec;
        std::filesystem::remove(strPath, ec);
        std::filesystem::remove(strDatabase, ec);
    }
    for (const std::string& str : rounds) std::printf("%s\n", str.c_str());
    std::printf("\n/dec: open / decode; /sql: open / SQLite; /bare: open / bare decode. decode: the minimal reader of\n"
                "the file (tables by surrogate and name, triples joined both ways); bare: the same reader decoding\n"
                "the records only; SQLite: every row of the same records loaded into memory from a temporary\n"
                "database, in a fresh process.\n"
                "finds: %d finds by name among the entities (a quarter of the objects).\n"
                "Open, decode and SQLite of models up to %" PRId32 " objects: the best of three runs (with --pairs,\n"
                "the best of that many rounds, each round shown).\n"
                "peak: the peak memory of the creating and of the opening process; held: what the open model\n"
                "holds (the opening process's memory after the open less before it), and that per record.\n",
                kFinds, kRepeatUpTo);
    std::error_code ec;
    std::filesystem::remove_all(strDir, ec);
    return iStatus;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "--create") == 0) return Create(Count(argv[2]), argv[3], false);
    if (argc >= 4 && std::strcmp(argv[1], "--create-spread") == 0) return Create(Count(argv[2]), argv[3], true);
    if (argc >= 4 && std::strcmp(argv[1], "--open") == 0)
        return Open(argv[2], Count(argv[3]), argc >= 5 && std::strcmp(argv[4], "--phases") == 0);
    if (argc >= 3 && std::strcmp(argv[1], "--decode") == 0) return Decode(argv[2], true);
    if (argc >= 3 && std::strcmp(argv[1], "--decode-bare") == 0) return Decode(argv[2], false);
    if (argc >= 4 && std::strcmp(argv[1], "--sqlite-write") == 0) return SqliteWrite(argv[2], argv[3]);
    if (argc >= 3 && std::strcmp(argv[1], "--sqlite-load") == 0) return SqliteLoad(argv[2]);
    if (argc >= 2 && std::strcmp(argv[1], "--import-published") == 0) {
        std::vector<std::string> names(argv + 2, argv + argc);
        if (names.empty()) names = {"mshtml"};
        return RunImportPublished(names);
    }
    bool fQueries = argc >= 2 && std::strcmp(argv[1], "--queries") == 0;
    bool fUuids = argc >= 2 && std::strcmp(argv[1], "--uuids") == 0;
    bool fGroups = argc >= 2 && std::strcmp(argv[1], "--groups") == 0;
    bool fImport = argc >= 2 && std::strcmp(argv[1], "--import") == 0;
    bool fMembers = argc >= 2 && std::strcmp(argv[1], "--import-members") == 0;
    bool fScopes = argc >= 2 && std::strcmp(argv[1], "--scopes") == 0;
    bool fFan = argc >= 2 && std::strcmp(argv[1], "--fan") == 0;
    int nPairs = 0;
    int iFirst = fQueries || fUuids || fGroups || fImport || fMembers || fScopes || fFan ? 2 : 1;
    const bool fSpread = iFirst == 1 && argc >= 2 && std::strcmp(argv[1], "--spread") == 0;
    if (fSpread) iFirst = 2;
    if (argc >= iFirst + 2 && std::strcmp(argv[iFirst], "--pairs") == 0 && (iFirst == 1 || fSpread)) {
        nPairs = Count(argv[iFirst + 1]);
        if (nPairs < 1) return std::fprintf(stderr, "usage: %s [--spread] --pairs rounds [objects ...]\n", argv[0]), 2;
        iFirst += 2;
    }
    std::vector<int32_t> sizes;
    for (int i = iFirst; i < argc; ++i) {
        int32_t n = Count(argv[i]);
        if (n < 4) return std::fprintf(stderr, "usage: %s [objects ...] (each at least 4)\n", argv[0]), 2;
        sizes.push_back(n);
    }
    if (fQueries) {
        if (sizes.empty()) sizes = {10000, 50000, 100000};
        return RunQueries(sizes);
    }
    if (fUuids) {
        if (sizes.empty()) sizes = {1000, 100000};
        return RunUUIDLookups(sizes);
    }
    if (fImport) {
        if (sizes.empty()) sizes = {200, 2000};
        return RunImports(sizes);
    }
    if (fMembers) {
        if (sizes.empty()) sizes = {100, 200, 400, 800, 1600};
        return RunImportMembers(sizes);
    }
    if (fGroups) {
        if (sizes.empty()) sizes = {10000, 100000};
        return RunGroupModel(sizes);
    }
    if (fScopes) {
        if (sizes.empty()) sizes = {10000, 100000};
        return RunScopes(sizes);
    }
    if (fFan) {
        if (sizes.empty()) sizes = {3000, 30000};
        return RunFans(sizes);
    }
    if (sizes.empty()) sizes = {10000, 100000, 1000000};
    return Run(sizes, nPairs, fSpread);
}
