// The benchmark of views: a synthetic model holds orders, customers and products in threes,
// each with an ODBC table; every order entity shows its customer's and its product's name, and
// its view, keyed by the order number, joins the three tables. For each view the script is
// generated through fGenerateDbFile and the view I/O statements a function asks for (Fetch EQ,
// GE and Next, Insert, Update and Delete by key, Commit) are built from its description; then
// a WinC function using the view, whose diagram reads through it (Fetch EQ, GE and Next, and
// Commit: a join view is not written through), is generated
// through fGenerateObject (its source with the view I/O code, header and SQL strings file). It
// prints views per second, milliseconds per view (and of that, per function) and the peak
// resident memory, then how the cost per view of each run compares with that of the first; it
// fails when a later run costs more than 1.5 times the first per view.
//
//   tarnvwgen_bench [views ...]   by default 100 1000
#include "program/bench/benchdiagram.h"
#include "program/gen/base/jngendriver.h"
#include "program/gen/base/dbfile/jndbfgnr.h"
#include "program/gen/dbgen/jndbfile.h"
#include "program/gen/base/dbfile/jnsqlvw.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/dbfile/jnsqlopgnr.h"

#include "program/main/jnstructlp.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"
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
#include <cstring>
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

// The diagrams are saved as structured large properties.
class ViewBenchCallbacks : public BenchCallbacks {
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

// The operations of the view access instructions, and whether each takes the key variable:
// Fetch EQ and GE by the key, Fetch Next, Commit. A view showing other tables' fields is not
// written through (E-BLD-1623).
constexpr struct {
    int iCode;
    int fKey;
} kAccess[] = {{1412, 1}, {1413, 1}, {1404, 0}, {1503, 0}};

struct Values {
    JnObj* pNumeric;
    JnObj* pCharacter;
    JnObj* pOdbc;
    JnObj* pReal;
    JnObj* pSelected;
    JnObj* pOne;
    JnObj* pEight;
    JnObj* pThirty;
    JnObj* pInternal;
    JnObj* pWinC;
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
    // The WinC function of the i-th view: its local variable Key holds the view's key, its
    // diagram the view access instructions. Null when something was not made.
    JnObj* Function(int i, JnObj* pView)
    {
        const std::string strN = std::to_string(i);
        JnObj* pFunction = mdl.NewObject(("Bench Order Function " + strN).c_str(), pk_TYPE_Function, nullptr);
        Trp(pFunction, pk_VERB_FncTypeSys, v.pInternal);
        Trp(pFunction, pk_VERB_FncLanguageSys, v.pWinC);
        Trp(pFunction, pk_VERB_FncFileNme, Name("FN" + strN));
        Trp(pFunction, pk_VERB_FncUsesVw, pView);
        JnObj* pKey = nullptr;
        for (JnTriple* p = pView->pkGetTriples(); p; p = p->pkNext())
            if (p->pkGetVerb() == pk_VERB_VwKeyFld) pKey = p->pobjGetTarget();
        JnObj* pVar = pobjRyHasOrCreateVariable("Key");
        JnTriple* pLocal = Trp(pFunction, pk_VERB_FncLocalFld, pKey);
        if (!pFunction || !pLocal || !Trp(pLocal, pk_VERB_TrpForPflVar, pVar)) return nullptr;
        RyVariableStore* pStore = pkRyGetVariableStore(pFunction);
        if (!pStore) return nullptr;
        pStore->LookUp(0);
        RyVariable* pKeyVar = nullptr;
        for (RyVariable* p : pStore->rVariables())
            if (std::strcmp(p->pszName(), "Key") == 0) pKeyVar = p;
        if (!pKeyVar) return nullptr;
        std::unique_ptr<JnADBlock> pRoot(
            JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
        for (const auto& access : kAccess) {
            JnADBlock* pBlock = pkAddBenchBlock(pFunction, BLK_INSTRUCTION, pRoot.get());
            JnADOperation* pOperation = static_cast<JnADInstruction*>(pBlock)->pkGetOperation(1, 0);
            pOperation->SetCode(access.iCode);
            if (!access.fKey) continue;
            auto* pParameter = new JnADParameter;
            pParameter->SetOwner(pFunction, pBlock, nullptr);
            pParameter->SetToken(&pKeyVar->rKey(), nullptr, nullptr, nullptr);
            pOperation->AddParameter(pParameter);
        }
        JnADSaveRequest request;
        if (!request.fInit(pFunction, pRoot.get(), nullptr, nullptr) || !request.Store()) return nullptr;
        return pFunction;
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
    ViewBenchCallbacks callbacks;
    callbacks.fQuiet = std::getenv("TARN_BENCH_VERBOSE") == nullptr;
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
    std::ofstream(callbacks.strBuildFilePath)
        << "[Options]\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n"
           "[ODBCView]\nsourcedir="
        << strDir << "/src\nsourceext=sql\n[WinCFunction]\nsourcedir=" << strDir << "/src\nsourceext=cpp\n";
    ReleaseBuildOptions();
    auto pMdl = std::make_unique<JnLocalMdl>();
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    // The generators read the build file beside the model.
    std::snprintf(pMdl->ModelPath(), RY_MAX_PATH, "%s/bench.mdl", strDir.c_str());
    RyQueryStoreMgr mgr;
    JnADTable table(1);
    const Values v{
        pMdl->NewObject("Numeric", pk_TYPE_System, nullptr),  pMdl->NewObject("Character", pk_TYPE_System, nullptr),
        pMdl->NewObject("ODBC", pk_TYPE_System, nullptr),     pMdl->NewObject("Real", pk_TYPE_System, nullptr),
        pMdl->NewObject("Selected", pk_TYPE_System, nullptr), pMdl->NewObject("1", pk_TYPE_Number, nullptr),
        pMdl->NewObject("8", pk_TYPE_Number, nullptr),        pMdl->NewObject("30", pk_TYPE_Number, nullptr),
        pMdl->NewObject("Internal", pk_TYPE_System, nullptr), pMdl->NewObject("WinC", pk_TYPE_System, nullptr)};
    for (JnObj* p :
         {v.pNumeric, v.pCharacter, v.pOdbc, v.pReal, v.pSelected, v.pOne, v.pEight, v.pThirty, v.pInternal, v.pWinC})
        if (!p) return std::fprintf(stderr, "a value was not made\n"), -1;
    Maker maker{*pMdl, v, 0};
    std::vector<JnObj*> views;
    for (int32_t i = 0; i < nViews; ++i) {
        JnObj* p = maker.View(i);
        if (!p) return std::fprintf(stderr, "view %d was not made\n", i), -1;
        views.push_back(p);
    }
    std::vector<JnObj*> functions;
    for (int32_t i = 0; i < nViews; ++i) {
        JnObj* p = maker.Function(i, views[static_cast<size_t>(i)]);
        if (!p) return std::fprintf(stderr, "the function of view %d was not made\n", i), -1;
        functions.push_back(p);
    }
    JnGnrNewRun();
    // The build file is read once per session, before the first generation.
    if (!pkGetBuildOptions()) return std::fprintf(stderr, "the build file did not load\n"), -1;
    const auto t0 = std::chrono::steady_clock::now();
    int nGenerated = 0;
    size_t nLines = 0;
    for (JnObj* p : views) {
        nGenerated += fGenerateDbFile(p) == 1 ? 1 : 0;
        nLines += iViewIOLines(p);
    }
    const double dViewMillis = dMicrosSince(t0) / 1000.0;
    const auto t1 = std::chrono::steady_clock::now();
    int nFunctions = 0;
    for (JnObj* p : functions) nFunctions += fGenerateObject(p, 0, 1) ? 1 : 0;
    const double dFunctionMillis = dMicrosSince(t1) / 1000.0;
    const double dPer = (dViewMillis + dFunctionMillis) / static_cast<double>(nViews);
    std::printf("views %d over three tables: scripts %d, view I/O lines %zu, functions %d | %.1f views/s %.3f ms/view "
                "(functions %.3f) | peak %ld KB\n",
                nViews, nGenerated, nLines, nFunctions, 1000.0 / dPer, dPer,
                dFunctionMillis / static_cast<double>(nViews), lPeakKilobytes());
    JnGnrNewRun();
    ReleaseBuildOptions();
    if (nGenerated != nViews || nFunctions != nViews) return -1;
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
