// The benchmark of the host model extract import: a synthetic extract of fields with three
// triples each, a tenth of them written before their field so that the second pass makes
// them, imported into a new empty model offscreen; it prints the milliseconds per object
// and, for each size after the first, how that compares with the first's, failing above
// 1.5. Each size is a process of its own.
//
//   tarnextract_bench [objects ...]   by default 10000 100000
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
#include <fstream>
#include <memory>
#include <string>

namespace {
std::string Trp(int iSource, LONG lVerb, int iTarget, int iTriple)
{
    return "TRP<" + std::to_string(iSource) + "><" + std::to_string(lVerb) + "><" + std::to_string(iTarget) + "><" +
           std::to_string(iTriple) + ">\r\n";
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
    auto pMdl = std::make_unique<JnLocalMdl>();
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    std::snprintf(pMdl->ModelPath(), RY_MAX_PATH, "%s/bench.mdl", strDir.c_str());
    const auto t0 = std::chrono::steady_clock::now();
    int nObjectsMade = 0, nTriples = 0, nErrors = 0, nDeferred = 0;
    {
        JnImportProgressDlg dialog(nullptr, strFile.c_str());
        JnExtractImport run(&dialog, RyString(strFile.c_str()));
        nObjectsMade = run.iGetObjectsCreated();
        nTriples = run.iGetTriplesCreated();
        nErrors = run.iGetErrors();
        nDeferred = run.iGetDeferred();
    }
    const double dMillis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("objects %d made %d triples %d errors %d deferred left %d | %.1f ms | %.4f ms/object\n", nObjects,
                nObjectsMade, nTriples, nErrors, nDeferred, dMillis, dMillis / nObjects);
    if (nObjectsMade < nObjects || nTriples < 3 * nObjects || nErrors || nDeferred)
        return std::fprintf(stderr, "the import failed\n"), -1;
    return dMillis / nObjects;
}
} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return BenchSizes(argc, argv, {10000, 100000}, "object", Run);
}
