// The benchmark of views: a synthetic model holds orders, customers and products in threes,
// each with an ODBC table; every order entity shows its customer's and its product's name, and
// its view, keyed by the order number, joins the three tables. For each view the script is
// generated through fGenerateDbFile and the view I/O statements a function asks for (Fetch EQ,
// GE and Next, Insert, Update and Delete by key, Commit) are built from its description. It
// prints views per second, milliseconds per view and the peak resident memory, then how the
// cost per view of each run compares with that of the first; it fails when a later run costs
// more than 1.5 times the first per view.
//
//   tarnvwgen_bench [views ...]   by default 100 1000
#include "program/gen/dbgen/jndbfgnr.h"
#include "program/gen/dbgen/jnsqlvw.h"
#include "program/gen/genobj/jngnr.h"
#include "program/gen/gensub/genbuildopts.h"
#include "program/gen/sqlgen/jnsqlopgnr.h"

#include "repository/bench/benchapp.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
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
constexpr double kMaxGrowth = 1.5;

long lPeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Values {
    JnObj* pNumeric;
    JnObj* pCharacter;
    JnObj* pOdbc;
    JnObj* pReal;
    JnObj* pSelected;
    JnObj* pOne;
    JnObj* pEight;
    JnObj* pThirty;
};

struct Maker {
    JnLocalMdl& mdl;
    const Values& v;
    int iTables = 0;

    JnTriple* Trp(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget)
    {
        return pSource && pTarget ? mdl.NewTriple(pSource, pVerb->Alias(), pTarget, nullptr, 1, 1) : nullptr;
    }
    JnObj* Name(const std::string& str) { return mdl.NewObject(str.c_str(), pk_TYPE_Name, nullptr); }
    JnObj* Field(const std::string& str, int fNumeric)
    {
        JnObj* p = mdl.NewObject(str.c_str(), pk_TYPE_Field, nullptr);
        Trp(p, pk_VERB_FldTypeSys, fNumeric ? v.pNumeric : v.pCharacter);
        Trp(p, pk_VERB_FldLengthNbr, fNumeric ? v.pEight : v.pThirty);
        return p;
    }
    // An entity known by a number with a name, and its ODBC table.
    JnObj* Entity(const std::string& str, JnObj*& rName)
    {
        JnObj* pEntity = mdl.NewObject(str.c_str(), pk_TYPE_Entity, nullptr);
        Trp(pEntity, pk_VERB_EntKnownFld, Field(str + " Number", 1));
        rName = Field(str + " Name", 0);
        Trp(pEntity, pk_VERB_EntHasFld, rName);
        JnObj* pTable = mdl.NewObject((str + " Table").c_str(), pk_TYPE_Table, pEntity);
        Trp(pEntity, pk_VERB_EntTableTbl, pTable);
        Trp(pTable, pk_VERB_TblLanguageSys, v.pOdbc);
        JnObj* pFile = Name("TBL" + std::to_string(++iTables));
        Trp(pTable, pk_VERB_TblFileNme, pFile);
        Trp(pTable, pk_VERB_TblImplNme, pFile);
        return pEntity;
    }
    // The order view of the i-th three entities.
    JnObj* View(int i)
    {
        const std::string strN = std::to_string(i);
        JnObj *pCustomerName = nullptr, *pProductName = nullptr, *pOrderName = nullptr;
        JnObj* pCustomer = Entity("Bench Customer " + strN, pCustomerName);
        JnObj* pProduct = Entity("Bench Product " + strN, pProductName);
        JnObj* pOrder = Entity("Bench Order " + strN, pOrderName);
        Trp(pOrder, pk_VERB_EntHasFld, Field("Bench Order " + strN + " Quantity", 1));
        Trp(Trp(pOrder, pk_VERB_EntRefersEnt, pCustomer), pk_VERB_TrpVirtualFld, pCustomerName);
        Trp(Trp(pOrder, pk_VERB_EntRefersEnt, pProduct), pk_VERB_TrpVirtualFld, pProductName);
        JnObj* pView = mdl.NewObject(("Bench Order View " + strN).c_str(), pk_TYPE_View, pOrder);
        Trp(pView, pk_VERB_VwLanguageSys, v.pOdbc);
        Trp(pView, pk_VERB_VwTypeSys, v.pReal);
        JnObj* pFile = Name("VW" + strN);
        Trp(pView, pk_VERB_VwFileNme, pFile);
        Trp(pView, pk_VERB_VwImplNme, pFile);
        Trp(pView, pk_VERB_VwOrderedSys, v.pSelected);
        for (JnTriple* p = pOrder->pkGetTriples(); p; p = p->pkNext())
            if (p->pkGetVerb() == pk_VERB_EntKnownFld)
                Trp(Trp(pView, pk_VERB_VwKeyFld, p->pobjGetTarget()), pk_VERB_TrpPrecedenceNbr, v.pOne);
        return pView;
    }
};

// The statements of one view's I/O: how many lines they have.
size_t iViewIOLines(JnObj* pView)
{
    JnSQLVwInfo info(pView, kSqlODBC, nullptr);
    std::vector<JnSQLRequest> requests;
    JnSQLGnr gnr(&requests, &info, &info);
    const JnSQLRequest asked[] = {{"VW", kSqlOpFetch, kSqlDirEQ, 1},   {"VW", kSqlOpFetch, kSqlDirGE, 1},
                                  {"VW", kSqlOpFetch, kSqlDirNext, 0}, {"VW", kSqlOpInsert, kSqlDirEQ, 0},
                                  {"VW", kSqlOpUpdate, kSqlDirEQ, 1},  {"VW", kSqlOpDeleteKey, kSqlDirEQ, 1},
                                  {"VW", kSqlOpCommit, kSqlDirEQ, 0}};
    size_t n = 0;
    for (const JnSQLRequest& r : asked) {
        gnr.BuildStatement(r);
        n += gnr.TakeLines().size();
    }
    return n;
}

// The milliseconds per view, negative when the run went wrong.
double Run(int32_t nViews)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), -1;
    BenchCallbacks callbacks;
    callbacks.fQuiet = true;
    app.pkCallbacks = &callbacks;
    char szDir[] = "/tmp/tarnvwgen_bench.XXXXXX";
    if (!mkdtemp(szDir)) return std::fprintf(stderr, "no folder\n"), -1;
    const std::string strDir = szDir;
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
                                                 "[ODBCView]\nsourcedir="
                                              << strDir << "/src\nsourceext=sql\n";
    ReleaseBuildOptions();
    auto pMdl = std::make_unique<JnLocalMdl>();
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    RyQueryStoreMgr mgr;
    const Values v{
        pMdl->NewObject("Numeric", pk_TYPE_System, nullptr),  pMdl->NewObject("Character", pk_TYPE_System, nullptr),
        pMdl->NewObject("ODBC", pk_TYPE_System, nullptr),     pMdl->NewObject("Real", pk_TYPE_System, nullptr),
        pMdl->NewObject("Selected", pk_TYPE_System, nullptr), pMdl->NewObject("1", pk_TYPE_Number, nullptr),
        pMdl->NewObject("8", pk_TYPE_Number, nullptr),        pMdl->NewObject("30", pk_TYPE_Number, nullptr)};
    for (JnObj* p : {v.pNumeric, v.pCharacter, v.pOdbc, v.pReal, v.pSelected, v.pOne, v.pEight, v.pThirty})
        if (!p) return std::fprintf(stderr, "a value was not made\n"), -1;
    Maker maker{*pMdl, v, 0};
    std::vector<JnObj*> views;
    for (int32_t i = 0; i < nViews; ++i) {
        JnObj* p = maker.View(i);
        if (!p) return std::fprintf(stderr, "view %d was not made\n", i), -1;
        views.push_back(p);
    }
    JnGnrNewRun();
    const auto t0 = std::chrono::steady_clock::now();
    int nGenerated = 0;
    size_t nLines = 0;
    for (JnObj* p : views) {
        nGenerated += fGenerateDbFile(p) == 1 ? 1 : 0;
        nLines += iViewIOLines(p);
    }
    const double dMillis = dMicrosSince(t0) / 1000.0;
    const double dPer = dMillis / static_cast<double>(nViews);
    std::printf(
        "views %d over three tables: scripts %d, view I/O lines %zu | %.1f views/s %.3f ms/view | peak %ld KB\n",
        nViews, nGenerated, nLines, 1000.0 / dPer, dPer, lPeakKilobytes());
    JnGnrNewRun();
    ReleaseBuildOptions();
    if (nGenerated != nViews) return -1;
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
    int iStatus = 0;
    for (int32_t nViews : runs) {
        const double d = Run(nViews);
        if (d < 0) return 1;
        if (dFirst == 0) {
            dFirst = d;
            continue;
        }
        std::printf("  per view %d costs %.2f times %d (at most %.1f)\n", nViews, d / dFirst, runs.front(), kMaxGrowth);
        if (d / dFirst > kMaxGrowth) iStatus = 2;
    }
    return iStatus;
}
