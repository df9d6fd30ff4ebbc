// The benchmark of table scripts: a synthetic model holds entities of 20 fields each (a key
// and 19 others of numeric, character and date types), each with an ODBC table, and every
// table's script is generated through fGenerateDbFile; it prints tables per second,
// milliseconds per table and the peak resident memory, then how the cost per table of each
// run compares with that of the first.
//
//   tarndbgen_bench [tables ...]   by default 100 1000
#include "program/gen/base/dbfile/jndbfgnr.h"
#include "program/gen/dbgen/jndbfile.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/base/genbuildopts.h"

#include "repository/bench/benchapp.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/ryquerystoremgr.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int kColumns = 20;

long lPeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The model's system values and numbers, made once.
struct Values {
    JnObj* pNumeric;
    JnObj* pCharacter;
    JnObj* pDate;
    JnObj* pOdbc;
    JnObj* pEight;
    JnObj* pThirty;
};

// One entity of 20 fields and its ODBC table.
JnObj* MakeTable(JnLocalMdl& mdl, int i, const Values& v)
{
    const std::string strEntity = "Bench Entity " + std::to_string(i);
    JnObj* pEntity = mdl.NewObject(strEntity.c_str(), pk_TYPE_Entity, nullptr);
    if (!pEntity) return nullptr;
    for (int c = 0; c < kColumns; ++c) {
        const std::string strField = "Bench Field " + std::to_string(i) + " " + std::to_string(c);
        JnObj* pField = mdl.NewObject(strField.c_str(), pk_TYPE_Field, nullptr);
        if (!pField) return nullptr;
        JnObj* pType = c % 3 == 1 ? v.pCharacter : c % 3 == 2 ? v.pDate : v.pNumeric;
        mdl.NewTriple(pField, pk_VERB_FldTypeSys->Alias(), pType, nullptr, 1, 1);
        if (pType != v.pDate)
            mdl.NewTriple(pField, pk_VERB_FldLengthNbr->Alias(), pType == v.pNumeric ? v.pEight : v.pThirty, nullptr, 1,
                          1);
        mdl.NewTriple(pEntity, (c == 0 ? pk_VERB_EntKnownFld : pk_VERB_EntHasFld)->Alias(), pField, nullptr, 1, 1);
    }
    JnObj* pTable = mdl.NewObject(("Bench Table " + std::to_string(i)).c_str(), pk_TYPE_Table, pEntity);
    if (!pTable) return nullptr;
    mdl.NewTriple(pEntity, pk_VERB_EntTableTbl->Alias(), pTable, nullptr, 1, 1);
    mdl.NewTriple(pTable, pk_VERB_TblLanguageSys->Alias(), v.pOdbc, nullptr, 1, 1);
    const std::string strFile = "TBL" + std::to_string(i);
    JnObj* pFile = mdl.NewObject(strFile.c_str(), pk_TYPE_Name, nullptr);
    if (!pFile) return nullptr;
    for (JnVerb* pVerb : {pk_VERB_TblFileNme, pk_VERB_TblImplNme})
        mdl.NewTriple(pTable, pVerb->Alias(), pFile, nullptr, 1, 1);
    return pTable;
}

// The milliseconds per table, negative when the run went wrong.
double Run(int32_t nTables)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), -1;
    BenchCallbacks callbacks;
    callbacks.fQuiet = true;
    app.pkCallbacks = &callbacks;
    char szDir[] = "/tmp/tarndbgen_bench.XXXXXX";
    if (!mkdtemp(szDir)) return std::fprintf(stderr, "no folder\n"), -1;
    const std::string strDir = szDir;
    // The run works in its folder: a model without a path has its build file ".bld" there.
    struct Remove {
        std::string str;
        std::filesystem::path previous = std::filesystem::current_path();
        ~Remove()
        {
            std::error_code ec;
            std::filesystem::current_path(previous, ec);
            std::filesystem::remove_all(str, ec);
        }
    } remove{strDir};
    std::filesystem::current_path(strDir);
    callbacks.strBuildFilePath = strDir + "/.bld";
    std::ofstream(callbacks.strBuildFilePath) << "[Options]\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n"
                                                 "[ODBCTable]\nsourcedir="
                                              << strDir << "/src\nsourceext=sql\n";
    ReleaseBuildOptions();
    auto pMdl = std::make_unique<JnLocalMdl>();
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    RyQueryStoreMgr mgr;
    const Values v{
        pMdl->NewObject("Numeric", pk_TYPE_System, nullptr), pMdl->NewObject("Character", pk_TYPE_System, nullptr),
        pMdl->NewObject("Date", pk_TYPE_System, nullptr),    pMdl->NewObject("ODBC", pk_TYPE_System, nullptr),
        pMdl->NewObject("8", pk_TYPE_Number, nullptr),       pMdl->NewObject("30", pk_TYPE_Number, nullptr)};
    for (JnObj* p : {v.pNumeric, v.pCharacter, v.pDate, v.pOdbc, v.pEight, v.pThirty})
        if (!p) return std::fprintf(stderr, "a value was not made\n"), -1;
    std::vector<JnObj*> tables;
    for (int32_t i = 0; i < nTables; ++i) {
        JnObj* p = MakeTable(*pMdl, i, v);
        if (!p) return std::fprintf(stderr, "table %d was not made\n", i), -1;
        tables.push_back(p);
    }
    JnGnrNewRun();
    const auto t0 = std::chrono::steady_clock::now();
    int nGenerated = 0;
    for (JnObj* p : tables) nGenerated += fGenerateDbFile(p) == 1 ? 1 : 0;
    const double dMillis = dMicrosSince(t0) / 1000.0;
    const double dPer = dMillis / static_cast<double>(nTables);
    std::printf("tables %d of %d columns generated %d | %.1f tables/s %.3f ms/table | peak %ld KB\n", nTables, kColumns,
                nGenerated, 1000.0 / dPer, dPer, lPeakKilobytes());
    JnGnrNewRun();
    ReleaseBuildOptions();
    if (nGenerated != nTables) return -1;
    return dPer;
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<int32_t> runs;
    for (int i = 1; i < argc; ++i)
        if (std::atoi(argv[i]) > 0) runs.push_back(std::atoi(argv[i]));
    if (runs.empty()) runs = {100, 1000};
    double dFirst = 0;
    for (int32_t nTables : runs) {
        const double d = Run(nTables);
        if (d < 0) return 1;
        if (dFirst == 0)
            dFirst = d;
        else
            std::printf("  per table %d costs %.2f times %d\n", nTables, d / dFirst, runs.front());
    }
    return 0;
}
