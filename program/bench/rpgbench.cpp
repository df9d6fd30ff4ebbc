// The benchmark of RPG generation: a number of RPG functions (External, "RPG400", then again
// "RPGIV") of 50 statements (Sequences, a Case, a loop with a Set, comments) and 10 variables,
// each generated through the driver (fGenerateObject) into its member; it prints the milliseconds
// per function and the peak memory and, for each size after the first, how the cost per
// function compares with the first's. Each size is a process of its own. With --fields, one
// function with a local variable of that many fields: each field object made and then looked up
// again through the function object, the time per lookup compared the same way. With --display,
// one function whose panel has that many regions of 50 fields each, written as its DDS display
// file: the time per field compared the same way. With --expressions, the functions' diagrams
// are 40 statements of nested expressions (Sets of arithmetic, Ifs of combined comparisons): the
// time per statement compared the same way. With --definitions, one function of that many
// local variables of 50 fields: the time per field of the generator's construction, then of
// its member's run, each compared the same way. With --calls, ten functions each calling that
// many internal functions of one input: the time per call compared the same way, and the
// lines of a member per callee. With --meta, one function whose diagram is a meta loop over a
// variable of that many fields, each tested for empty and cleared: the time per field compared
// the same way. With --source, one function inserting a source code object of that many lines
// twice: the time per line compared the same way. With --states, one panel function of ten grids
// setting that many control states on the grids and their fields: the time per statement
// compared the same way, and the member's lines per statement.
//
//   tarnrpg_bench [functions ...]            by default 100 1000
//   tarnrpg_bench --fields [fields ...]      by default 500 5000
//   tarnrpg_bench --display [regions ...]    by default 20 100
//   tarnrpg_bench --panel [regions ...]      by default 20 100
//   tarnrpg_bench --expressions [functions ...]  by default 100 1000
//   tarnrpg_bench --definitions [variables ...]  by default 20 200
//   tarnrpg_bench --calls [callees ...]      by default 20 200
//   tarnrpg_bench --meta [fields ...]        by default 100 1000
//   tarnrpg_bench --source [lines ...]       by default 1000 10000
//   tarnrpg_bench --states [statements ...]  by default 50 500
#include "program/bench/benchdiagram.h"
#include "program/bench/benchrun.h"
#include "program/bench/benchgenrun.h"
#include "program/bench/benchscratch.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngendriver.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/rpggen/pddsgen/jnddspnlgen.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpggenerator.h"
#include "program/main/jnstructlp.h"
#include "platform/ryutil/ryprofile.h"
#include "repository/genobj/jnbuildopt.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/parse/jnadstream.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlelem.h"
#include "panel/prop/jnsvalues.h"
#include "repository/bench/benchapp.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnplainlargeprop.h"
#include "repository/query/ryquerystoremgr.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {
class RPGBenchCallbacks : public BenchCallbacks {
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

// A function's panel keeps its layout in a plain large property, read through the panel library.
class DisplayBenchCallbacks : public BenchCallbacks {
public:
    JnLargeProperty* pkCreateStructuredLargeProperty(LoadProp& header, int32_t lDataPos, JnObj* pOwner) override
    {
        return new JnPlainLargeProperty(header, lDataPos, pOwner);
    }
    JnLargeProperty* pkCreateStructuredLargeProperty(PropType eType, JnObj* pOwner) override
    {
        return new JnPlainLargeProperty(eType, pOwner);
    }
    JnLargePropertyDataAccessor* pkCreateLargePropertyDataAccessor(JnObj* pObj) override
    {
        return new JnPnlLargePropertyDataAccessor(pObj);
    }
};

// A panel function: its screen's layout as the display file bench keeps it, its diagram as
// the RPG benches do.
class PanelBenchCallbacks : public DisplayBenchCallbacks {
public:
    JnLargeProperty* pkCreateStructuredLargeProperty(LoadProp& header, int32_t lDataPos, JnObj* pOwner) override
    {
        if (pOwner && pOwner->pkGetObjType() == pk_TYPE_Panel)
            return DisplayBenchCallbacks::pkCreateStructuredLargeProperty(header, lDataPos, pOwner);
        return new JnStructuredLargeProperty(header, lDataPos, pOwner);
    }
    JnLargeProperty* pkCreateStructuredLargeProperty(PropType eType, JnObj* pOwner) override
    {
        if (pOwner && pOwner->pkGetObjType() == pk_TYPE_Panel)
            return DisplayBenchCallbacks::pkCreateStructuredLargeProperty(eType, pOwner);
        return new JnStructuredLargeProperty(eType, pOwner);
    }
};

constexpr int kStatements = 50;
constexpr int kRegionFields = 50;
constexpr int kVariables = 10;

constexpr int kExpressionStatements = 40;

// An External RPG400 function of the model, with its file name unless pszFile is null.
JnObj* pkExternalRpgFunction(JnLocalMdl* pMdl, const char* pszName, const char* pszFile)
{
    JnObj* pFunction = pMdl->NewObject(pszName, pk_TYPE_Function, nullptr);
    pMdl->NewTriple(pFunction, pk_VERB_FncTypeSys->Alias(), pMdl->NewObject("External", pk_TYPE_System, nullptr),
                    nullptr, 1, 1);
    pMdl->NewTriple(pFunction, pk_VERB_FncLanguageSys->Alias(), pMdl->NewObject("RPG400", pk_TYPE_System, nullptr),
                    nullptr, 1, 1);
    if (pszFile)
        pMdl->NewTriple(pFunction, pk_VERB_FncFileNme->Alias(), pMdl->NewObject(pszFile, pk_TYPE_Name, nullptr),
                        nullptr, 1, 1);
    return pFunction;
}

// Sets of nested arithmetic and Ifs of nested conditions, half each.
int fAddExpressionStatements(JnObj* pFunction, JnADBlock* pRoot)
{
    int fRead = 1;
    JnADVariableLists lists;
    auto tokenize = [&](JnADBlock* p, const std::string& strText) {
        JnADStream stream;
        stream.Tokenize(strText.c_str(), pFunction, p, &lists);
        if (!stream.fIsOk() || !stream.iCopyTokens(p->pkGetTokens())) fRead = 0;
    };
    auto field = [](int v) {
        const std::string str = std::to_string(v % kVariables);
        return "Bench Variable " + str + "<Bench Field " + str + ">";
    };
    // Each statement's operands are one field, so that they share its domain.
    for (int n = 0; n < kExpressionStatements / 2; ++n) {
        const std::string f = field(n);
        tokenize(pkAddBenchBlock(pFunction, BLK_ASSIGNMENT, pRoot),
                 f + " = (" + f + " + " + f + ") * (" + f + " - (" + f + " + " + f + ")) / " + f);
        JnADBlock* pIf = pkAddBenchBlock(pFunction, BLK_CONDITION, pRoot);
        tokenize(pIf, f + " != " + f + " + " + f + " AND (" + f + " == " + f + " * " + f + " OR NOT (" + f +
                          " == " + f + "))");
        static_cast<JnADComment*>(pkAddBenchBlock(pFunction, BLK_COMMENT, pIf))->fSetComment("a branch");
    }
    return fRead;
}

// The milliseconds per function, negative when the run went wrong; with fExpressions the
// diagrams are the nested expressions, and the figure is per statement. The functions are of
// the language ("RPG400" or "RPGIV").
double Run(int nFunctions, int fExpressions, const std::string& strLanguage = "RPG400")
{
    const BenchGenRun<RPGBenchCallbacks> run("tarnrpg_bench", (strLanguage + "Function").c_str(), "rpg");
    if (!run.fReady()) return -1;
    const std::string& strDir = run.strDir();
    JnLocalMdl* const pMdl = run.pkMdl();
    JnObj* pExternal = pMdl->NewObject("External", pk_TYPE_System, nullptr);
    JnObj* pRPG = pMdl->NewObject(strLanguage.c_str(), pk_TYPE_System, nullptr);
    JnObj* pNumeric = pMdl->NewObject("Numeric", pk_TYPE_System, nullptr);
    JnObj* pFive = pMdl->NewObject("5", pk_TYPE_Number, nullptr);
    JnObj* pZero = pMdl->NewObject("0", pk_TYPE_Number, nullptr);
    std::vector<JnObj*> fields;
    for (int v = 0; v < kVariables; ++v) {
        JnObj* pField = pMdl->NewObject(("Bench Field " + std::to_string(v)).c_str(), pk_TYPE_Field, nullptr);
        pMdl->NewTriple(pField, pk_VERB_FldTypeSys->Alias(), pNumeric, nullptr, 1, 1);
        pMdl->NewTriple(pField, pk_VERB_FldLengthNbr->Alias(), pFive, nullptr, 1, 1);
        pMdl->NewTriple(pField, pk_VERB_FldDecimalNbr->Alias(), pZero, nullptr, 1, 1);
        fields.push_back(pField);
    }
    std::vector<JnObj*> functions;
    for (int f = 0; f < nFunctions; ++f) {
        const std::string strName = "Price Bench " + std::to_string(f);
        JnObj* pFunction = pMdl->NewObject(strName.c_str(), pk_TYPE_Function, nullptr);
        pMdl->NewTriple(pFunction, pk_VERB_FncTypeSys->Alias(), pExternal, nullptr, 1, 1);
        pMdl->NewTriple(pFunction, pk_VERB_FncLanguageSys->Alias(), pRPG, nullptr, 1, 1);
        const std::string strFile = "PRB" + std::to_string(f);
        pMdl->NewTriple(pFunction, pk_VERB_FncFileNme->Alias(), pMdl->NewObject(strFile.c_str(), pk_TYPE_Name, nullptr),
                        nullptr, 1, 1);
        for (int v = 0; v < kVariables; ++v) {
            JnObj* pVar = pobjRyHasOrCreateVariable(("Bench Variable " + std::to_string(v)).c_str());
            JnTriple* t =
                pMdl->NewTriple(pFunction, pk_VERB_FncLocalFld->Alias(), fields[static_cast<size_t>(v)], nullptr, 1, 1);
            if (t && pVar) pMdl->NewTriple(t, pk_VERB_TrpForPflVar->Alias(), pVar, nullptr, 1, 1);
        }
        if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
        std::unique_ptr<JnADBlock> pRoot(
            JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
        if (!(fExpressions ? fAddExpressionStatements(pFunction, pRoot.get())
                           : fAddBenchStatements(pFunction, pRoot.get(), kStatements, kVariables)))
            return std::fprintf(stderr, "a statement did not read\n"), -1;
        JnADSaveRequest request;
        if (!request.fInit(pFunction, pRoot.get(), nullptr, nullptr) || !request.Store())
            return std::fprintf(stderr, "the diagram was not saved\n"), -1;
        functions.push_back(pFunction);
    }
    JnGnrNewRun();
    if (!pkGetBuildOptions()) return std::fprintf(stderr, "the build file did not load\n"), -1;
    const auto t0 = std::chrono::steady_clock::now();
    int nGenerated = 0;
    for (JnObj* pFunction : functions) nGenerated += fGenerateObject(pFunction, 0, 1) ? 1 : 0;
    const double dMillis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const double dPer = dMillis / nFunctions;
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("functions %d generated %d | %.1f ms | %.3f ms/function | peak %ld KiB\n", nFunctions, nGenerated,
                dMillis, dPer, static_cast<long>(usage.ru_maxrss));
    if (nGenerated != nFunctions) return std::fprintf(stderr, "the generation failed\n"), -1;
    for (int f : {0, nFunctions - 1})
        if (!std::filesystem::exists(strDir + "/src/PRB" + std::to_string(f) + ".rpg"))
            return std::fprintf(stderr, "no member PRB%d.rpg\n", f), -1;
    if (!fExpressions) return dPer;
    std::printf("  %.3f ms/statement\n", dPer / kExpressionStatements);
    return dPer / kExpressionStatements;
}
double RunFunctions(int nFunctions) { return Run(nFunctions, 0); }
double RunFunctionsIV(int nFunctions) { return Run(nFunctions, 0, "RPGIV"); }
double RunExpressions(int nFunctions) { return Run(nFunctions, 1); }
// The microseconds per field lookup of one function of nFields fields, negative when the run
// went wrong.
double RunFields(int nFields)
{
    const BenchGenRun<RPGBenchCallbacks> run("tarnrpg_bench", nullptr, nullptr);
    if (!run.fReady()) return -1;
    JnLocalMdl* const pMdl = run.pkMdl();
    JnObj* pNumeric = pMdl->NewObject("Numeric", pk_TYPE_System, nullptr);
    JnObj* pFive = pMdl->NewObject("5", pk_TYPE_Number, nullptr);
    JnObj* pFunction = pkExternalRpgFunction(pMdl, "Field Bench", nullptr);
    JnObj* pVar = pobjRyHasOrCreateVariable("Bench Fields");
    std::vector<JnObj*> fields;
    for (int i = 0; i < nFields; ++i) {
        JnObj* pField = pMdl->NewObject(("Bench Field " + std::to_string(i)).c_str(), pk_TYPE_Field, nullptr);
        pMdl->NewTriple(pField, pk_VERB_FldTypeSys->Alias(), pNumeric, nullptr, 1, 1);
        pMdl->NewTriple(pField, pk_VERB_FldLengthNbr->Alias(), pFive, nullptr, 1, 1);
        JnTriple* t = pMdl->NewTriple(pFunction, pk_VERB_FncLocalFld->Alias(), pField, nullptr, 1, 1);
        if (t && pVar) pMdl->NewTriple(t, pk_VERB_TrpForPflVar->Alias(), pVar, nullptr, 1, 1);
        fields.push_back(pField);
    }
    if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
    std::unique_ptr<JnADBlock> pRoot(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
    JnADSaveRequest request;
    if (!request.fInit(pFunction, pRoot.get(), nullptr, nullptr) || !request.Store())
        return std::fprintf(stderr, "the diagram was not saved\n"), -1;
    JnGnrNewRun();
    // The generator's construction makes every field object (the size check walks them).
    JnRPGGenerator gen(pFunction);
    JnGenRPGFnc* pFnc = gen.pkGetTopFnc();
    if (!pFnc) return std::fprintf(stderr, "no function object\n"), -1;
    RyVariable* pVariable = nullptr;
    for (RyVariable* p : pFnc->rkGetVariables())
        if (std::string(p->pszName()) == "Bench Fields") pVariable = p;
    if (!pVariable) return std::fprintf(stderr, "no variable\n"), -1;
    // About two million lookups at every size, so that the smaller size is timed as long.
    const int kRounds = std::max(1, 2000000 / nFields);
    const auto t0 = std::chrono::steady_clock::now();
    int nFound = 0;
    for (int r = 0; r < kRounds; ++r)
        for (JnObj* pField : fields) nFound += pFnc->pkGetGenFld(pVariable, pField, nullptr) ? 1 : 0;
    const double dMicros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    const double dPer = dMicros / (static_cast<double>(nFields) * kRounds);
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("fields %d found %d | %.1f ms | %.3f us/lookup | peak %ld KiB\n", nFields, nFound, dMicros / 1000, dPer,
                static_cast<long>(usage.ru_maxrss));
    if (nFound != nFields * kRounds) return std::fprintf(stderr, "a lookup failed\n"), -1;
    return dPer;
}

// The microseconds per field of one function of nVariables local variables of 50 fields each:
// of the generator's construction (its variable store's look-up, the field objects, the size
// check) with fConstruction, else of the member's run; negative when the run went wrong.
double RunDefinitions(int nVariables, int fConstruction)
{
    constexpr int kFieldsPerVariable = 50;
    const BenchGenRun<RPGBenchCallbacks> run("tarnrpg_bench", "RPG400Function", "rpg");
    if (!run.fReady()) return -1;
    JnLocalMdl* const pMdl = run.pkMdl();
    JnObj* pNumeric = pMdl->NewObject("Numeric", pk_TYPE_System, nullptr);
    JnObj* pFive = pMdl->NewObject("5", pk_TYPE_Number, nullptr);
    JnObj* pFunction = pkExternalRpgFunction(pMdl, "Definition Bench", "DEFBEN");
    for (int v = 0; v < nVariables; ++v) {
        JnObj* pVar = pobjRyHasOrCreateVariable(("Bench Variable " + std::to_string(v)).c_str());
        for (int i = 0; i < kFieldsPerVariable; ++i) {
            const std::string strName = "Bench Field " + std::to_string(v) + " " + std::to_string(i);
            JnObj* pField = pMdl->NewObject(strName.c_str(), pk_TYPE_Field, nullptr);
            pMdl->NewTriple(pField, pk_VERB_FldTypeSys->Alias(), pNumeric, nullptr, 1, 1);
            pMdl->NewTriple(pField, pk_VERB_FldLengthNbr->Alias(), pFive, nullptr, 1, 1);
            JnTriple* t = pMdl->NewTriple(pFunction, pk_VERB_FncLocalFld->Alias(), pField, nullptr, 1, 1);
            if (t && pVar) pMdl->NewTriple(t, pk_VERB_TrpForPflVar->Alias(), pVar, nullptr, 1, 1);
        }
    }
    if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
    std::unique_ptr<JnADBlock> pRoot(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
    JnADSaveRequest request;
    if (!request.fInit(pFunction, pRoot.get(), nullptr, nullptr) || !request.Store())
        return std::fprintf(stderr, "the diagram was not saved\n"), -1;
    JnGnrNewRun();
    if (!pkGetBuildOptions()) return std::fprintf(stderr, "the build file did not load\n"), -1;
    RyProfileSession buildFile(JnBuildFilePath().c_str());
    const auto tMake = std::chrono::steady_clock::now();
    JnRPGGenerator gen(pFunction);
    const auto t0 = std::chrono::steady_clock::now();
    if (gen.fCannotGenerate()) return std::fprintf(stderr, "the function cannot be generated\n"), -1;
    const int fGenerated = gen.Generate();
    const auto t1 = std::chrono::steady_clock::now();
    const double dMicros = std::chrono::duration<double, std::micro>(fConstruction ? t0 - tMake : t1 - t0).count();
    const int nFields = nVariables * kFieldsPerVariable;
    const double dPer = dMicros / nFields;
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("variables %d fields %d | %s %.1f ms | %.3f us/field | peak %ld KiB\n", nVariables, nFields,
                fConstruction ? "construction" : "member", dMicros / 1000, dPer, static_cast<long>(usage.ru_maxrss));
    if (!fGenerated) return std::fprintf(stderr, "the generation failed\n"), -1;
    std::ifstream in(run.strDir() + "/src/DEFBEN.rpg", std::ios::binary);
    const std::string strMember((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string strLast =
        "Bench Field " + std::to_string(nVariables - 1) + " " + std::to_string(kFieldsPerVariable - 1) + "\n";
    if (strMember.find(strLast) == std::string::npos)
        return std::fprintf(stderr, "the last field is not declared\n"), -1;
    return dPer;
}
double RunConstruction(int nVariables) { return RunDefinitions(nVariables, 1); }
double RunMember(int nVariables) { return RunDefinitions(nVariables, 0); }

// An External RPG400 function with a 5250 screen of nRegions regions of kRegionFields
// character fields each, the screen in *ppPanel; null when it was not made (reported).
JnObj* pobjMakePanelFunction(JnLocalMdl* pMdl, const char* pszName, int nRegions, JnObj** ppPanel, int fGrids = 0)
{
    JnObj* pCharacter = pMdl->NewObject("Character", pk_TYPE_System, nullptr);
    JnObj* pSix = pMdl->NewObject("6", pk_TYPE_Number, nullptr);
    JnObj* pFunction = pkExternalRpgFunction(pMdl, pszName, nullptr);
    JnObj* pPanel = pMdl->NewObject((std::string(pszName) + " Screen").c_str(), pk_TYPE_Panel, pFunction);
    pMdl->NewTriple(pPanel, pk_VERB_PnlModeSys->Alias(), pMdl->NewObject("DDS", pk_TYPE_System, nullptr), nullptr, 1,
                    1);
    pMdl->NewTriple(pFunction, pk_VERB_FncPanelPnl->Alias(), pPanel, nullptr, 1, 1);
    *ppPanel = pPanel;
    // Each region shows fields of its own.
    std::vector<JnObj*> fields;
    for (int i = 0; i < nRegions * kRegionFields; ++i) {
        JnObj* pField = pMdl->NewObject(("Bench Field " + std::to_string(i)).c_str(), pk_TYPE_Field, nullptr);
        pMdl->NewTriple(pField, pk_VERB_FldTypeSys->Alias(), pCharacter, nullptr, 1, 1);
        pMdl->NewTriple(pField, pk_VERB_FldLengthNbr->Alias(), pSix, nullptr, 1, 1);
        fields.push_back(pField);
    }
    std::vector<JnObj*> variables;
    for (int r = 0; r < nRegions; ++r) {
        JnObj* pVar = pMdl->NewObject(("Bench Region " + std::to_string(r)).c_str(), pk_TYPE_Variable, nullptr);
        pMdl->NewTriple(pPanel, pk_VERB_PnlRegionVar->Alias(), pVar, nullptr, 1, 1);
        variables.push_back(pVar);
    }
    if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
    JnPanel layout(pPanel);
    JnSvSize size;
    size.SetPair(80, 24);
    layout.fSetPropertyValue(1, &size, nullptr);
    for (int r = 0; r < nRegions; ++r) {
        JnPnlElem* pRegion = layout.pkCreateElement(3);
        if (!pRegion || !layout.fAddPanelElement(pRegion)) return std::fprintf(stderr, "no region\n"), nullptr;
        JnSvJnObj var;
        var.SetObj(variables[static_cast<size_t>(r)]);
        pRegion->fSetPropertyValue(67, &var, nullptr);
        if (fGrids) pRegion->fSetPropertyValue(45, static_cast<LONG>(1));
        for (int i = 0; i < kRegionFields; ++i) {
            JnContainer<JnPnlElem> made;
            if (!pRegion->fAddObj(nullptr, fields[static_cast<size_t>(r * kRegionFields + i)], made))
                return std::fprintf(stderr, "no field\n"), nullptr;
        }
    }
    if (!layout.fSave(6)) return std::fprintf(stderr, "the layout was not stored\n"), nullptr;
    return pFunction;
}

// The microseconds per field of a display file of nRegions regions, negative when the run went
// wrong.
double RunDisplay(int nRegions)
{
    const BenchGenRun<DisplayBenchCallbacks> run("tarnrpg_bench", "RPG400Panel", "dspf");
    if (!run.fReady()) return -1;
    JnObj* pPanel = nullptr;
    JnObj* pFunction = pobjMakePanelFunction(run.pkMdl(), "Display Bench", nRegions, &pPanel);
    if (!pFunction) return -1;
    if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
    JnGnrNewRun();
    if (!pkGetBuildOptions()) return std::fprintf(stderr, "the build file did not load\n"), -1;
    JnRPGGenerator gen(pFunction);
    if (!gen.pkGetDevFiles()->iGetLength()) return std::fprintf(stderr, "no display file\n"), -1;
    JnDDSPnlGenerator dds(pPanel, gen.pkGetDevFiles());
    const auto t0 = std::chrono::steady_clock::now();
    dds.Generate();
    const double dMicros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    const int nFields = nRegions * kRegionFields;
    const double dPer = dMicros / nFields;
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("regions %d fields %d | %.1f ms | %.3f us/field | peak %ld KiB\n", nRegions, nFields, dMicros / 1000,
                dPer, static_cast<long>(usage.ru_maxrss));
    std::error_code ec;
    if (std::filesystem::file_size(std::string(run.strDir()) + "/src/" + dds.pszGetFileName() + ".dspf", ec) == 0)
        return std::fprintf(stderr, "no display file written\n"), -1;
    return dPer;
}

// A panel function of the bench's model with nRegions regions (grids with fGrids) and the
// file name pszFile, whose Events Handler reads and writes the screen; the build file names
// the display files' folder.
struct PanelBench {
    JnObj* pFunction = nullptr;
    RyVariableStore* pStore = nullptr;
    std::unique_ptr<JnADBlock> pRoot;
    JnADBlock* pHandler = nullptr;
};

int fMakePanelBench(const BenchGenRun<PanelBenchCallbacks>& run, const char* pszName, const char* pszFile, int nRegions,
                    int fGrids, PanelBench& bench)
{
    {
        std::ofstream out(run.strDir() + "/bench.bld", std::ios::app);
        out << "[RPG400Panel]\nsourcedir=" << run.strDir() << "/src\nsourceext=dspf\n";
    }
    ReleaseBuildOptions();
    JnLocalMdl* const pMdl = run.pkMdl();
    JnObj* pPanel = nullptr;
    bench.pFunction = pobjMakePanelFunction(pMdl, pszName, nRegions, &pPanel, fGrids);
    if (!bench.pFunction) return 0;
    pMdl->NewTriple(bench.pFunction, pk_VERB_FncFileNme->Alias(), pMdl->NewObject(pszFile, pk_TYPE_Name, nullptr),
                    nullptr, 1, 1);
    bench.pStore = pkRyGetVariableStore(bench.pFunction);
    if (bench.pStore) bench.pStore->LookUp(0);
    bench.pRoot.reset(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, bench.pFunction, nullptr, 0, bench.pFunction));
    bench.pHandler = pkAddBenchBlock(bench.pFunction, BLK_PANELHANDLER, bench.pRoot.get());
    constexpr int kGet = 1202, kPut = 1203;
    for (int iCode : {kGet, kPut}) {
        JnADBlock* pBlock = pkAddBenchBlock(bench.pFunction, BLK_INSTRUCTION, bench.pHandler);
        static_cast<JnADInstruction*>(pBlock)->pkGetOperation(1, 0)->SetCode(iCode);
    }
    return 1;
}

// The bench's diagram saved and its function generated through the driver: whether it
// generated, the microseconds it took and the member pszFile wrote; -1 when the diagram or the
// build file failed.
int iGeneratePanelBench(const BenchGenRun<PanelBenchCallbacks>& run, PanelBench& bench, const char* pszFile,
                        double& dMicros, std::string& strMember)
{
    JnADSaveRequest request;
    if (!request.fInit(bench.pFunction, bench.pRoot.get(), nullptr, nullptr) || !request.Store())
        return std::fprintf(stderr, "the diagram was not saved\n"), -1;
    JnGnrNewRun();
    if (!pkGetBuildOptions()) return std::fprintf(stderr, "the build file did not load\n"), -1;
    const auto t0 = std::chrono::steady_clock::now();
    const int fGenerated = fGenerateObject(bench.pFunction, 0, 1);
    dMicros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    std::ifstream in(run.strDir() + "/src/" + pszFile + ".rpg", std::ios::binary);
    strMember.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return fGenerated;
}
} // namespace

// The microseconds per field of a panel function of nRegions regions of kRegionFields fields
// whose Events Handler reads and writes the screen, its member and display file generated
// through the driver; negative when the run went wrong.
double RunPanel(int nRegions)
{
    const BenchGenRun<PanelBenchCallbacks> run("tarnrpg_bench", "RPG400Function", "rpg");
    if (!run.fReady()) return -1;
    PanelBench bench;
    if (!fMakePanelBench(run, "Panel Bench", "PNLBN", nRegions, 0, bench)) return -1;
    double dMicros = 0;
    std::string strMember;
    const int fGenerated = iGeneratePanelBench(run, bench, "PNLBN", dMicros, strMember);
    if (fGenerated < 0) return -1;
    const int nFields = nRegions * kRegionFields;
    const double dPer = dMicros / nFields;
    const long nLines = std::count(strMember.begin(), strMember.end(), '\n');
    long nDisplayLines = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(run.strDir() + "/src", ec)) {
        if (e.path().extension() == ".dsp") {
            std::ifstream dsp(e.path(), std::ios::binary);
            const std::string str((std::istreambuf_iterator<char>(dsp)), std::istreambuf_iterator<char>());
            nDisplayLines += std::count(str.begin(), str.end(), '\n');
        }
    }
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("panel regions %d fields %d | %.1f ms | %.3f us/field | member %ld lines, display file %ld | peak %ld "
                "KiB\n",
                nRegions, nFields, dMicros / 1000, dPer, nLines, nDisplayLines, static_cast<long>(usage.ru_maxrss));
    if (!fGenerated) return std::fprintf(stderr, "the generation failed\n"), -1;
    if (nLines == 0 || nDisplayLines == 0) return std::fprintf(stderr, "no member or no display file\n"), -1;
    if (strMember.find("ZEF") == std::string::npos) return std::fprintf(stderr, "no screen loop\n"), -1;
    return dPer;
}

// The microseconds per statement of a panel function of kStateGrids grids of kRegionFields
// fields whose Events Handler reads and writes the screen and then sets nStatements control
// states, each on a field of the grids in turn and in states 1 to 4 in turn, its member
// and display file generated through the driver; negative when the run went wrong. The
// member's lines per statement printed beside.
constexpr int kStateGrids = 10;
double RunStates(int nStatements)
{
    const BenchGenRun<PanelBenchCallbacks> run("tarnrpg_bench", "RPG400Function", "rpg");
    if (!run.fReady()) return -1;
    PanelBench bench;
    if (!fMakePanelBench(run, "State Bench", "STTBN", kStateGrids, 1, bench)) return -1;
    if (!bench.pStore) return std::fprintf(stderr, "no variables\n"), -1;
    JnObj* const pFunction = bench.pFunction;
    std::vector<RyVariable*> regions;
    for (RyVariable* p : bench.pStore->rVariables())
        if (std::string(p->pszName()).rfind("Bench Region ", 0) == 0) regions.push_back(p);
    if (regions.size() != static_cast<size_t>(kStateGrids)) return std::fprintf(stderr, "no grid variables\n"), -1;
    constexpr int kSetState = 2533, kStateTokens = 1900;
    for (int i = 0; i < nStatements; ++i) {
        JnADBlock* pBlock = pkAddBenchBlock(pFunction, BLK_INSTRUCTION, bench.pHandler);
        JnADOperation* pOperation = static_cast<JnADInstruction*>(pBlock)->pkGetOperation(1, 0);
        pOperation->SetCode(kSetState);
        const int r = i % kStateGrids;
        JnObj* pField =
            pk_TYPE_Field->FindObject(("Bench Field " + std::to_string(r * kRegionFields + i % kRegionFields)).c_str(),
                                      nullptr, nullptr, -1, 0, 0);
        auto* pTarget = new JnADParameter;
        pTarget->SetOwner(pFunction, pBlock, nullptr);
        pTarget->SetToken(&regions[static_cast<size_t>(r)]->rKey(), pField, nullptr, nullptr);
        pOperation->AddParameter(pTarget);
        auto* pState = new JnADParameter;
        pState->SetOwner(pFunction, pBlock, nullptr);
        pState->SetToken(nullptr, nullptr, nullptr, myTABLE->pkFindToken(kStateTokens + 1 + i % 4));
        pOperation->AddParameter(pState);
    }
    double dMicros = 0;
    std::string strMember;
    const int fGenerated = iGeneratePanelBench(run, bench, "STTBN", dMicros, strMember);
    if (fGenerated < 0) return -1;
    const double dPer = dMicros / nStatements;
    const long nLines = std::count(strMember.begin(), strMember.end(), '\n');
    long nStateCalls = 0;
    for (size_t at = strMember.find("XXSID"); at != std::string::npos; at = strMember.find("XXSID", at + 1))
        ++nStateCalls;
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("grids %d set states %d | %.1f ms | %.3f us/statement | member %ld lines (%.1f per statement) | peak "
                "%ld KiB\n",
                kStateGrids, nStatements, dMicros / 1000, dPer, nLines, static_cast<double>(nLines) / nStatements,
                static_cast<long>(usage.ru_maxrss));
    if (!fGenerated) {
        for (size_t at = strMember.find("ERROR"); at != std::string::npos; at = strMember.find("ERROR", at + 1))
            std::fprintf(stderr, "%s\n", strMember.substr(at, 100).c_str());
        return std::fprintf(stderr, "the generation failed\n"), -1;
    }
    // Each statement's state number, the start's, and each grid's branch of a state.
    if (nStateCalls < nStatements) return std::fprintf(stderr, "the states were not set\n"), -1;
    return dPer;
}

// The microseconds per call of caller functions that each call nCallees internal functions of
// one input (the same set for every caller), negative when the run went wrong; the lines of a
// member per callee printed beside.
double RunCalls(int nCallees)
{
    constexpr int kCallers = 10;
    const BenchGenRun<RPGBenchCallbacks> run("tarnrpg_bench", "RPG400Function", "rpg");
    if (!run.fReady()) return -1;
    JnLocalMdl* const pMdl = run.pkMdl();
    JnObj* pRPG = pMdl->NewObject("RPG400", pk_TYPE_System, nullptr);
    JnObj* pField = pMdl->NewObject("Bench Amount", pk_TYPE_Field, nullptr);
    pMdl->NewTriple(pField, pk_VERB_FldTypeSys->Alias(), pMdl->NewObject("Numeric", pk_TYPE_System, nullptr), nullptr,
                    1, 1);
    pMdl->NewTriple(pField, pk_VERB_FldLengthNbr->Alias(), pMdl->NewObject("5", pk_TYPE_Number, nullptr), nullptr, 1,
                    1);
    JnObj* pInputVar = pobjRyHasOrCreateVariable("Bench Input");
    JnObj* pWorkVar = pobjRyHasOrCreateVariable("Bench Work");
    auto Function = [&](const std::string& strName, const char* pszType, JnVerb* pVerb, JnObj* pVar) {
        JnObj* pFunction = pMdl->NewObject(strName.c_str(), pk_TYPE_Function, nullptr);
        pMdl->NewTriple(pFunction, pk_VERB_FncTypeSys->Alias(), pMdl->NewObject(pszType, pk_TYPE_System, nullptr),
                        nullptr, 1, 1);
        pMdl->NewTriple(pFunction, pk_VERB_FncLanguageSys->Alias(), pRPG, nullptr, 1, 1);
        JnTriple* t = pMdl->NewTriple(pFunction, pVerb->Alias(), pField, nullptr, 1, 1);
        if (t && pVar) pMdl->NewTriple(t, pk_VERB_TrpForPflVar->Alias(), pVar, nullptr, 1, 1);
        if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
        return pFunction;
    };
    auto Variable = [](JnObj* pOwner) -> RyVariable* {
        RyVariableStore* pStore = pkRyGetVariableStore(pOwner);
        return pStore && pStore->rVariables().iGetLength() ? pStore->rVariables().PeekHead() : nullptr;
    };
    auto Save = [](JnObj* pFunction, JnADBlock* pRoot) {
        JnADSaveRequest request;
        return request.fInit(pFunction, pRoot, nullptr, nullptr) && request.Store();
    };
    std::vector<JnObj*> callees;
    for (int c = 0; c < nCallees; ++c) {
        JnObj* pCallee = Function("Bench Callee " + std::to_string(c), "Internal", pk_VERB_FncInputFld, pInputVar);
        std::unique_ptr<JnADBlock> pRoot(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pCallee, nullptr, 0, pCallee));
        static_cast<JnADComment*>(pkAddBenchBlock(pCallee, BLK_COMMENT, pRoot.get()))->fSetComment("a callee");
        if (!Save(pCallee, pRoot.get())) return std::fprintf(stderr, "a callee's diagram was not saved\n"), -1;
        callees.push_back(pCallee);
    }
    std::vector<JnObj*> callers;
    for (int f = 0; f < kCallers; ++f) {
        JnObj* pCaller = Function("Bench Caller " + std::to_string(f), "External", pk_VERB_FncLocalFld, pWorkVar);
        const std::string strFile = "PRC" + std::to_string(f);
        pMdl->NewTriple(pCaller, pk_VERB_FncFileNme->Alias(), pMdl->NewObject(strFile.c_str(), pk_TYPE_Name, nullptr),
                        nullptr, 1, 1);
        RyVariable* pWork = Variable(pCaller);
        if (!pWork) return std::fprintf(stderr, "the caller has no variable\n"), -1;
        std::unique_ptr<JnADBlock> pRoot(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pCaller, nullptr, 0, pCaller));
        for (JnObj* pCallee : callees) {
            auto* pCall = static_cast<JnADFunctionCall*>(pkAddBenchBlock(pCaller, BLK_FUNCTIONCALL, pRoot.get()));
            pCall->SetBaseCalled(pCallee);
            pMdl->HasOrCreateTriple(pCaller, pk_VERB_FncCallsFnc, pCallee);
            RyVariable* pInput = Variable(pCallee);
            if (!pInput) return std::fprintf(stderr, "a callee has no variable\n"), -1;
            JnContainer<JnADBind> list;
            auto* pBind = new JnADBind;
            pBind->SetVariables(&pInput->rKey(), pField, &pWork->rKey(), pField);
            list.AddToTail(pBind);
            pCall->SetBinding(1, pCallee, &list);
        }
        if (!Save(pCaller, pRoot.get())) return std::fprintf(stderr, "a caller's diagram was not saved\n"), -1;
        callers.push_back(pCaller);
    }
    JnGnrNewRun();
    if (!pkGetBuildOptions()) return std::fprintf(stderr, "the build file did not load\n"), -1;
    const auto t0 = std::chrono::steady_clock::now();
    int nGenerated = 0;
    for (JnObj* pCaller : callers) nGenerated += fGenerateObject(pCaller, 0, 1) ? 1 : 0;
    const double dMicros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    const double dPer = dMicros / (kCallers * nCallees);
    std::ifstream in(run.strDir() + "/src/PRC0.rpg", std::ios::binary);
    const std::string strMember((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const long nLines = std::count(strMember.begin(), strMember.end(), '\n');
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("callers %d callees %d generated %d | %.1f ms | %.3f us/call | %ld lines, %.1f per callee | peak %ld "
                "KiB\n",
                kCallers, nCallees, nGenerated, dMicros / 1000, dPer, nLines, static_cast<double>(nLines) / nCallees,
                static_cast<long>(usage.ru_maxrss));
    if (nGenerated != kCallers) return std::fprintf(stderr, "the generation failed\n"), -1;
    const long nSubroutines = [&] {
        long n = 0;
        for (size_t i = strMember.find("BEGSR"); i != std::string::npos; i = strMember.find("BEGSR", i + 1)) ++n;
        return n;
    }();
    // Each callee's subroutine once, beside the standard ones.
    if (nSubroutines < nCallees) return std::fprintf(stderr, "a callee's subroutine is missing\n"), -1;
    return dPer;
}

// The microseconds per field of one function whose diagram is a meta loop over a local
// variable of nFields character fields, each tested for empty and cleared; negative when the
// run went wrong.
double RunMeta(int nFields)
{
    const BenchGenRun<RPGBenchCallbacks> run("tarnrpg_bench", "RPG400Function", "rpg");
    if (!run.fReady()) return -1;
    JnLocalMdl* const pMdl = run.pkMdl();
    JnObj* pCharacter = pMdl->NewObject("Character", pk_TYPE_System, nullptr);
    JnObj* pFive = pMdl->NewObject("5", pk_TYPE_Number, nullptr);
    JnObj* pFunction = pkExternalRpgFunction(pMdl, "Meta Bench", "METABN");
    JnObj* pVar = pobjRyHasOrCreateVariable("Meta Fields");
    for (int i = 0; i < nFields; ++i) {
        JnObj* pField = pMdl->NewObject(("Meta Field " + std::to_string(i)).c_str(), pk_TYPE_Field, nullptr);
        pMdl->NewTriple(pField, pk_VERB_FldTypeSys->Alias(), pCharacter, nullptr, 1, 1);
        pMdl->NewTriple(pField, pk_VERB_FldLengthNbr->Alias(), pFive, nullptr, 1, 1);
        JnTriple* t = pMdl->NewTriple(pFunction, pk_VERB_FncLocalFld->Alias(), pField, nullptr, 1, 1);
        if (t && pVar) pMdl->NewTriple(t, pk_VERB_TrpForPflVar->Alias(), pVar, nullptr, 1, 1);
    }
    RyVariableStore* pStore = pkRyGetVariableStore(pFunction);
    if (!pStore) return std::fprintf(stderr, "the function has no variables\n"), -1;
    pStore->LookUp(0);
    RyVariable* pMetaVar = pStore->rVariables().iGetLength() ? pStore->rVariables().PeekHead() : nullptr;
    if (!pMetaVar) return std::fprintf(stderr, "the function has no variable\n"), -1;
    std::unique_ptr<JnADBlock> pRoot(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
    auto Instruction = [&](JnADBlock* pParent, int iCode, RyVariable* pParm) {
        JnADBlock* pBlock = pkAddBenchBlock(pFunction, BLK_INSTRUCTION, pParent);
        JnADOperation* pOperation = static_cast<JnADInstruction*>(pBlock)->pkGetOperation(1, 0);
        pOperation->SetCode(iCode);
        if (pParm) {
            auto* pParameter = new JnADParameter;
            pParameter->SetOwner(pFunction, pBlock, nullptr);
            pParameter->SetToken(&pParm->rKey(), nullptr, nullptr, nullptr);
            pOperation->AddParameter(pParameter);
        }
        return pBlock;
    };
    constexpr int kForEachField = 1102, kIfEmpty = 1101, kSetEmpty = 1116;
    Instruction(Instruction(Instruction(pRoot.get(), kForEachField, pMetaVar), kIfEmpty, nullptr), kSetEmpty, nullptr);
    JnADSaveRequest request;
    if (!request.fInit(pFunction, pRoot.get(), nullptr, nullptr) || !request.Store())
        return std::fprintf(stderr, "the diagram was not saved\n"), -1;
    JnGnrNewRun();
    if (!pkGetBuildOptions()) return std::fprintf(stderr, "the build file did not load\n"), -1;
    const auto t0 = std::chrono::steady_clock::now();
    const int fGenerated = fGenerateObject(pFunction, 0, 1);
    const double dMicros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    const double dPer = dMicros / nFields;
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("meta loop fields %d | %.1f ms | %.3f us/field | peak %ld KiB\n", nFields, dMicros / 1000, dPer,
                static_cast<long>(usage.ru_maxrss));
    if (!fGenerated) return std::fprintf(stderr, "the generation failed\n"), -1;
    std::ifstream in(run.strDir() + "/src/METABN.rpg", std::ios::binary);
    const std::string strMember((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    long nTests = 0;
    for (size_t i = strMember.find("YZEMTY    IFEQ"); i != std::string::npos;
         i = strMember.find("YZEMTY    IFEQ", i + 1))
        ++nTests;
    if (nTests != nFields) return std::fprintf(stderr, "%ld empty tests for %d fields\n", nTests, nFields), -1;
    return dPer;
}

// One function inserting a source code object of that many lines twice: its calculations are
// written again, the rest once. The time per line of the text.
double RunSource(int nLines)
{
    const BenchGenRun<RPGBenchCallbacks> run("tarnrpg_bench", "RPG400Function", "rpg");
    if (!run.fReady()) return -1;
    JnLocalMdl* const pMdl = run.pkMdl();
    JnObj* pFunction = pkExternalRpgFunction(pMdl, "Bench Inserter", "SRCBEN");
    JnObj* pSource = pMdl->NewObject("Bench Source", pk_TYPE_SourceCode, nullptr);
    // A file and a calculation in turn, a compile-time block at the end.
    std::string strText;
    for (int i = 0; i < nLines - 2; ++i)
        strText += i % 2 ? "     C                     Z-ADD0         XXN     50\r\n"
                         : "     FBENCH" + std::to_string(i % 100) + "  IF  E           K        DISK\r\n";
    strText += "**\r\nBench data";
    JnLargeProperty* pText = pSource ? pSource->pkGetLargeProperty(LP_MESSAGE) : nullptr;
    if (!pText || !pText->fSetText(strText.c_str(), static_cast<LONG>(strText.size() + 1)))
        return std::fprintf(stderr, "the source text was not set\n"), -1;
    if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
    std::unique_ptr<JnADBlock> pRoot(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
    for (int k = 0; k < 2; ++k) {
        auto* pBlock = pkAddBenchBlock(pFunction, BLK_INSTRUCTION, pRoot.get());
        JnADOperation* pOperation = static_cast<JnADInstruction*>(pBlock)->pkGetOperation(1, 0);
        pOperation->SetCode(1605);
        auto* pParameter = new JnADParameter;
        pParameter->SetOwner(pFunction, pBlock, nullptr);
        pParameter->SetToken(nullptr, pSource, nullptr, nullptr);
        pOperation->AddParameter(pParameter);
    }
    JnADSaveRequest request;
    if (!request.fInit(pFunction, pRoot.get(), nullptr, nullptr) || !request.Store())
        return std::fprintf(stderr, "the diagram was not saved\n"), -1;
    JnGnrNewRun();
    if (!pkGetBuildOptions()) return std::fprintf(stderr, "the build file did not load\n"), -1;
    const auto t0 = std::chrono::steady_clock::now();
    const int fGenerated = fGenerateObject(pFunction, 0, 1);
    const double dMicros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    std::ifstream in(run.strDir() + "/src/SRCBEN.rpg", std::ios::binary);
    const std::string strMember((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    long nCalcs = 0;
    for (size_t i = strMember.find("Z-ADD0         XXN"); i != std::string::npos;
         i = strMember.find("Z-ADD0         XXN", i + 1))
        ++nCalcs;
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("lines %d generated %d | %.1f ms | %.3f us/line | %ld calculations | peak %ld KiB\n", nLines,
                fGenerated, dMicros / 1000, dMicros / nLines, nCalcs, static_cast<long>(usage.ru_maxrss));
    if (!fGenerated) return std::fprintf(stderr, "the generation failed\n"), -1;
    // Each insertion's calculations.
    if (nCalcs != 2 * ((nLines - 2) / 2)) return std::fprintf(stderr, "the calculations are not there twice\n"), -1;
    return dMicros / nLines;
}

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--states")
        return BenchSizes(argc - 1, argv + 1, {50, 500}, "statement", RunStates);
    if (argc > 1 && std::string(argv[1]) == "--panel")
        return BenchSizes(argc - 1, argv + 1, {20, 100}, "field", RunPanel);
    if (argc > 1 && std::string(argv[1]) == "--display")
        return BenchSizes(argc - 1, argv + 1, {20, 100}, "field", RunDisplay);
    if (argc > 1 && std::string(argv[1]) == "--fields")
        return BenchSizes(argc - 1, argv + 1, {500, 5000}, "field lookup", RunFields);
    if (argc > 1 && std::string(argv[1]) == "--definitions") {
        const int iMade = BenchSizes(argc - 1, argv + 1, {20, 200}, "field constructed", RunConstruction);
        const int iRun = BenchSizes(argc - 1, argv + 1, {20, 200}, "field declared", RunMember);
        return iMade || iRun;
    }
    if (argc > 1 && std::string(argv[1]) == "--source")
        return BenchSizes(argc - 1, argv + 1, {1000, 10000}, "line", RunSource);
    if (argc > 1 && std::string(argv[1]) == "--calls")
        return BenchSizes(argc - 1, argv + 1, {20, 200}, "call", RunCalls);
    if (argc > 1 && std::string(argv[1]) == "--meta")
        return BenchSizes(argc - 1, argv + 1, {100, 1000}, "field", RunMeta);
    if (argc > 1 && std::string(argv[1]) == "--expressions")
        return BenchSizes(argc - 1, argv + 1, {100, 1000}, "statement", RunExpressions);
    const int iRPG = BenchSizes(argc, argv, {100, 1000}, "function", RunFunctions);
    std::printf("as RPG IV:\n");
    const int iRPGIV = BenchSizes(argc, argv, {100, 1000}, "function", RunFunctionsIV);
    return iRPG || iRPGIV;
}
