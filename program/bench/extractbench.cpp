// The benchmark of the host model extract import: a synthetic extract of fields with three
// triples each, a tenth of them written before their field so that the second pass makes
// them, imported into a new empty model offscreen; it prints the milliseconds per object
// and, for each size after the first, how that compares with the first's, failing above
// 1.5. Then one field with a number of values scoped by it and owned through its value triples,
// as a field of many allowed values comes from the host: the milliseconds per value, failing
// above 1.2 times the first's (12 times the time for 10 times the values). Each size is a
// process of its own.
//
//   tarnextract_bench                     both, by default 10000 100000 each
//   tarnextract_bench [objects ...]       the fields
//   tarnextract_bench --values [values ...]  the values of one field
#include "program/import/jnextractimport.h"
#include "program/import/jnimportdlgs.h"
#include "program/bench/benchrun.h"
#include "program/bench/benchscratch.h"

#include "platform/rygui/ryguiapp.h"
#include "platform/ryutil/rydefault.h"
#include "repository/bench/benchapp.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace {
std::string Trp(int iSource, LONG lVerb, int iTarget, int iTriple)
{
    return "TRP<" + std::to_string(iSource) + "><" + std::to_string(lVerb) + "><" + std::to_string(iTarget) + "><" +
           std::to_string(iTriple) + ">\r\n";
}

struct ImportFigures {
    int nObjects = 0, nTriples = 0, nErrors = 0, nDeferred = 0;
    double dMillis = 0;
};

// Imports the extract into a new empty model in the folder, timed.
void Import(BenchApplication& app, const std::string& strDir, const std::string& strFile, ImportFigures& figures)
{
    auto pMdl = std::make_unique<JnLocalMdl>();
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    std::snprintf(pMdl->ModelPath(), RY_MAX_PATH, "%s/bench.mdl", strDir.c_str());
    const auto t0 = std::chrono::steady_clock::now();
    {
        JnImportProgressDlg dialog(nullptr, strFile.c_str());
        JnExtractImport run(&dialog, RyString(strFile.c_str()));
        figures.nObjects = run.iGetObjectsCreated();
        figures.nTriples = run.iGetTriplesCreated();
        figures.nErrors = run.iGetErrors();
        figures.nDeferred = run.iGetDeferred();
    }
    figures.dMillis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The milliseconds per object, negative when the run went wrong.
double Run(int nObjects)
{
    RyEnsureGuiApplication();
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), -1;
    app.callbacks().fQuiet = std::getenv("TARN_BENCH_VERBOSE") == nullptr;
    const BenchScratchDir scratch("tarnextract_bench");
    if (!scratch.fMade()) return std::fprintf(stderr, "no folder\n"), -1;
    const std::string& strDir = scratch.str();
    SetDefault("Import", "AutoSave", 0);
    const std::string strFile = strDir + "/bench.ifm";
    {
        std::ofstream out(strFile, std::ios::binary);
        out << "RCDCNT<" << 4 * nObjects + 4 << "><721><X><><><><><><><*WIN><><><><><N>\r\n";
        out << "OBJ<Numeric><23><-1><0><Y><Y><O>\r\nOBJ<5><22><-2><0><Y><Y><O>\r\nOBJ<0><22><-3><0><Y><Y><O>\r\n";
        const LONG lType = pk_VERB_FldTypeSys->iGetId(), lLength = pk_VERB_FldLengthNbr->iGetId(),
                   lDecimal = pk_VERB_FldDecimalNbr->iGetId();
        for (int i = 1; i <= nObjects; ++i) {
            const std::string strTriples =
                Trp(i, lType, -1, 3 * i) + Trp(i, lLength, -2, 3 * i + 1) + Trp(i, lDecimal, -3, 3 * i + 2);
            const std::string strObject =
                "OBJ<Bench Field " + std::to_string(i) + "><15><" + std::to_string(i) + "><0><N><N><O>\r\n";
            out << (i % 10 == 0 ? strTriples + strObject : strObject + strTriples);
        }
    }
    ImportFigures figures;
    Import(app, strDir, strFile, figures);
    std::printf("objects %d made %d triples %d errors %d deferred left %d | %.1f ms | %.4f ms/object\n", nObjects,
                figures.nObjects, figures.nTriples, figures.nErrors, figures.nDeferred, figures.dMillis,
                figures.dMillis / nObjects);
    if (figures.nObjects < nObjects || figures.nTriples < 3 * nObjects || figures.nErrors || figures.nDeferred)
        return std::fprintf(stderr, "the import failed\n"), -1;
    const double dMillis = figures.dMillis;
    return dMillis / nObjects;
}

// The milliseconds per value of one field's values, negative when the run went wrong.
double RunValues(int nValues)
{
    RyEnsureGuiApplication();
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), -1;
    app.callbacks().fQuiet = std::getenv("TARN_BENCH_VERBOSE") == nullptr;
    const BenchScratchDir scratch("tarnextract_bench");
    if (!scratch.fMade()) return std::fprintf(stderr, "no folder\n"), -1;
    const std::string& strDir = scratch.str();
    SetDefault("Import", "AutoSave", 0);
    const std::string strFile = strDir + "/values.ifm";
    {
        std::ofstream out(strFile, std::ios::binary);
        out << "RCDCNT<" << 2 * nValues + 2 << "><721><X><><><><><><><*WIN><><><><><N>\r\n";
        out << "OBJ<Bench Status><15><1><0><N><N><O>\r\n";
        const LONG lValue = pk_VERB_FldValueVal->iGetId();
        for (int i = 1; i <= nValues; ++i)
            out << "OBJ<Value " << i << "><20><" << i + 1 << "><1><N><N><O>\r\n"
                << Trp(1, lValue, i + 1, nValues + 1 + i);
    }
    ImportFigures figures;
    Import(app, strDir, strFile, figures);
    std::printf("values %d made %d triples %d errors %d deferred left %d | %.1f ms | %.4f ms/value\n", nValues,
                figures.nObjects, figures.nTriples, figures.nErrors, figures.nDeferred, figures.dMillis,
                figures.dMillis / nValues);
    if (figures.nObjects < nValues + 1 || figures.nTriples < nValues || figures.nErrors || figures.nDeferred)
        return std::fprintf(stderr, "the import failed\n"), -1;
    return figures.dMillis / nValues;
}
} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc >= 2 && std::strcmp(argv[1], "--values") == 0)
        return BenchSizes(argc - 1, argv + 1, {10000, 100000}, "value", RunValues, 1.2);
    const int iFields = BenchSizes(argc, argv, {10000, 100000}, "object", Run);
    if (argc > 1) return iFields;
    const int iValues = BenchSizes(1, argv, {10000, 100000}, "value", RunValues, 1.2);
    return iFields ? iFields : iValues;
}
