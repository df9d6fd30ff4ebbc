// The benchmark of C# generation: one C# function of a number of statements (Sequences, a
// Case, a loop with a Set, comments, a call of another C# function after every tenth) and as
// many variables, half of them namesakes (an Output
// and a Returns variable of each name), generated and every variable given its member name;
// it prints the milliseconds per statement and, for each size after the first, how that cost
// compares with the first's. The declarations case: one C# function of a number of variables
// of 20 fields each (structures and arrays of elements among them, locals, inputs and outputs),
// its variable groups declared; the milliseconds per field, compared likewise. Each size is a
// process of its own. With --java first, the same of a Java function and the Java generator.
//
//   tarncsharp_bench [--java]                                 both cases at their default sizes
//   tarncsharp_bench [--java] [statements ...]                by default 1000 4000
//   tarncsharp_bench [--java] --declarations [variables ...]  by default 125 500
//   tarncsharp_bench [--java] --views [statements ...]        by default 125 500 (a view of 200 columns)
//   tarncsharp_bench [--java] --panels [controls ...]         by default 500 2000
//
// The panels case: one panel function of a number of push buttons, each raising two logical
// events by two physical events and with its own text in three control states, the first 500
// with a picture of their own, copied beside the panel, and a Set State of each event; the
// milliseconds per control, compared likewise (for Java with its panel resource file and
// launch page).
#include "program/bench/benchdiagram.h"
#include "program/bench/benchrun.h"
#include "program/bench/benchgenrun.h"
#include "program/bench/benchscratch.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngenpnl.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/csharpgen/rycsharpgenerator.h"
#include "program/gen/csharpgen/javagen/ryjavagenerator.h"
#include "program/main/jnstructlp.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/prop/jnsvalues.h"
#include "repository/object/jnpnlobj.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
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

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {
// The function's diagram stored and a new generation run begun; false, told, when a step failed.
bool fStoreAndBeginRun(JnObj* pFunction, JnADBlock* pRoot)
{
    JnADSaveRequest request;
    if (!request.fInit(pFunction, pRoot, nullptr, nullptr) || !request.Store())
        return std::fprintf(stderr, "the diagram was not saved\n"), false;
    JnGnrNewRun();
    if (!pkGetBuildOptions()) return std::fprintf(stderr, "the build file did not load\n"), false;
    return true;
}

class CSharpBenchCallbacks : public BenchCallbacks {
public:
    // Panels keep their layouts in plain large properties, read through the panel library.
    JnLargePropertyDataAccessor* pkCreateLargePropertyDataAccessor(JnObj* pObj) override
    {
        return pObj && pObj->pkGetObjType() == pk_TYPE_Panel ? new JnPnlLargePropertyDataAccessor(pObj) : nullptr;
    }
    JnLargeProperty* pkCreateStructuredLargeProperty(LoadProp& header, int32_t lDataPos, JnObj* pOwner) override
    {
        return new JnStructuredLargeProperty(header, lDataPos, pOwner);
    }
    JnLargeProperty* pkCreateStructuredLargeProperty(PropType eType, JnObj* pOwner) override
    {
        return new JnStructuredLargeProperty(eType, pOwner);
    }
};

// The variables the diagram's statements compare and set.
constexpr int kDiagramVariables = 10;

// The language benchmarked: its implementation section, file extension and name.
struct BenchLanguage {
    const char* pszSection;
    const char* pszExt;
    const char* pszName;
    int fJava;
};
BenchLanguage g_language = {"C#Function", "cs", "C#", 0};

std::unique_ptr<RyCSharpGenerator> MakeGenerator(JnObj* pFunction)
{
    if (g_language.fJava) return std::make_unique<RyJavaGenerator>(pFunction, 0);
    return std::make_unique<RyCSharpGenerator>(pFunction, 0);
}

// The milliseconds of one generation of the function, with what fnRead takes from the
// generator before it goes; fOk the generation's result.
double MillisToGenerate(JnObj* pFunction, int& fOk, const std::function<void(RyCSharpGenerator&)>& fnRead)
{
    const auto t0 = std::chrono::steady_clock::now();
    {
        std::unique_ptr<RyCSharpGenerator> pGen = MakeGenerator(pFunction);
        fOk = pGen->Generate();
        fnRead(*pGen);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The function's variable of the name, from its store.
RyVariable* FindVariable(JnObj* pFunction, const char* pszName)
{
    RyVariableStore* pStore = pkRyGetVariableStore(pFunction);
    if (!pStore) return nullptr;
    pStore->LookUp(0);
    for (RyVariable* p : pStore->rVariables())
        if (std::string(p->pszName()) == pszName) return p;
    return nullptr;
}

// The milliseconds per statement, negative when the run went wrong.
double Run(int nStatements)
{
    const BenchGenRun<CSharpBenchCallbacks> run("tarncsharp_bench", g_language.pszSection, g_language.pszExt);
    if (!run.fReady()) return -1;
    const std::string& strDir = run.strDir();
    JnLocalMdl* const pMdl = run.pkMdl();
    JnObj* pFunction = pMdl->NewObject("Quote Bench", pk_TYPE_Function, nullptr);
    pMdl->NewTriple(pFunction, pk_VERB_FncTypeSys->Alias(), pMdl->NewObject("External", pk_TYPE_System, nullptr),
                    nullptr, 1, 1);
    JnObj* pCSharp = pMdl->NewObject(g_language.pszName, pk_TYPE_System, nullptr);
    pMdl->NewTriple(pFunction, pk_VERB_FncLanguageSys->Alias(), pCSharp, nullptr, 1, 1);
    pMdl->NewTriple(pFunction, pk_VERB_FncFileNme->Alias(), pMdl->NewObject("QuoteBench", pk_TYPE_Name, nullptr),
                    nullptr, 1, 1);
    JnObj* pNumeric = pMdl->NewObject("Numeric", pk_TYPE_System, nullptr);
    JnObj* pInteger = pMdl->NewObject("Integer", pk_TYPE_System, nullptr);
    JnObj* pFive = pMdl->NewObject("5", pk_TYPE_Number, nullptr);
    JnObj* pZero = pMdl->NewObject("0", pk_TYPE_Number, nullptr);
    // The variables: the diagram's ten locals, then Output and Returns namesakes, one field each.
    JnObj* pBound = nullptr;
    for (int v = 0; v < nStatements; ++v) {
        JnObj* pField = pMdl->NewObject(("Bench Field " + std::to_string(v)).c_str(), pk_TYPE_Field, nullptr);
        if (!pBound) pBound = pField;
        pMdl->NewTriple(pField, pk_VERB_FldTypeSys->Alias(), pNumeric, nullptr, 1, 1);
        pMdl->NewTriple(pField, pk_VERB_FldLengthNbr->Alias(), pFive, nullptr, 1, 1);
        pMdl->NewTriple(pField, pk_VERB_FldDecimalNbr->Alias(), pZero, nullptr, 1, 1);
        pMdl->NewTriple(pField, pk_VERB_FldCSys->Alias(), pInteger, nullptr, 1, 1);
        JnVerb* pVerb = v < kDiagramVariables ? pk_VERB_FncLocalFld
                        : v % 2               ? pk_VERB_FncOutputFld
                                              : pk_VERB_FncReturnsFld;
        const std::string strVar =
            v < kDiagramVariables ? "Bench Variable " + std::to_string(v) : "Bench Result " + std::to_string(v / 2);
        JnObj* pVar = pobjRyHasOrCreateVariable(strVar.c_str());
        JnTriple* t = pMdl->NewTriple(pFunction, pVerb->Alias(), pField, nullptr, 1, 1);
        if (t && pVar) pMdl->NewTriple(t, pk_VERB_TrpForPflVar->Alias(), pVar, nullptr, 1, 1);
    }
    // The called function: a C# function whose one input the calls bind.
    JnObj* pCallee = pMdl->NewObject("Quote Bench Callee", pk_TYPE_Function, nullptr);
    pMdl->NewTriple(pCallee, pk_VERB_FncTypeSys->Alias(), pMdl->NewObject("Internal", pk_TYPE_System, nullptr), nullptr,
                    1, 1);
    pMdl->NewTriple(pCallee, pk_VERB_FncLanguageSys->Alias(), pCSharp, nullptr, 1, 1);
    pMdl->NewTriple(pCallee, pk_VERB_FncFileNme->Alias(), pMdl->NewObject("QuoteCallee", pk_TYPE_Name, nullptr),
                    nullptr, 1, 1);
    JnTriple* pInput = pBound ? pMdl->NewTriple(pCallee, pk_VERB_FncInputFld->Alias(), pBound, nullptr, 1, 1) : nullptr;
    if (pInput)
        pMdl->NewTriple(pInput, pk_VERB_TrpForPflVar->Alias(), pobjRyHasOrCreateVariable("Bench In"), nullptr, 1, 1);
    if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
    std::unique_ptr<JnADBlock> pRoot(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
    if (!fAddBenchStatements(pFunction, pRoot.get(), nStatements, kDiagramVariables))
        return std::fprintf(stderr, "a statement did not read\n"), -1;
    // A call after every tenth statement, its input bound to the first variable's field.
    RyVariable* pParameter = FindVariable(pCallee, "Bench In");
    RyVariable* pArgument = FindVariable(pFunction, "Bench Variable 0");
    if (!pParameter || !pArgument) return std::fprintf(stderr, "the call's variables are missing\n"), -1;
    for (int i = 0; i < nStatements / 10; ++i) {
        auto* pCall = static_cast<JnADFunctionCall*>(pkAddBenchBlock(pFunction, BLK_FUNCTIONCALL, pRoot.get()));
        pCall->SetBaseCalled(pCallee);
        JnContainer<JnADBind> bindings;
        auto* pBind = new JnADBind;
        pBind->SetVariables(&pParameter->rKey(), pBound, &pArgument->rKey(), pBound);
        bindings.AddToTail(pBind);
        pCall->SetBinding(1, pCallee, &bindings);
    }
    if (!fStoreAndBeginRun(pFunction, pRoot.get())) return -1;
    // The store derived again after the save, outside the timed part: the generation is timed.
    if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
    int nNamed = 0;
    int nValid = 0;
    int fOk = 0;
    const double dMillis = MillisToGenerate(pFunction, fOk, [&](RyCSharpGenerator& gen) {
        for (RyVariable* pVar : gen.rkGetValidVariables()) {
            nNamed += *gen.pszGetVarMemberName(pVar, RyString(), 0) ? 1 : 0;
            ++nValid;
        }
    });
    const double dPer = dMillis / nStatements;
    std::printf("statements %d variables %d named %d | %.1f ms | %.4f ms/statement\n", nStatements, nValid, nNamed,
                dMillis, dPer);
    // The function's own variables, and those the store adds (its environment).
    if (!fOk || nNamed != nValid || nValid < nStatements) return std::fprintf(stderr, "the generation failed\n"), -1;
    const std::string strFile = std::string("QuoteBench_RyFnc.") + g_language.pszExt;
    bool fFound = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(strDir + "/src"))
        fFound = fFound || entry.path().filename() == strFile;
    if (!fFound) return std::fprintf(stderr, "no %s\n", strFile.c_str()), -1;
    return dPer;
}

// The fields of each variable of the declarations case, and among them the structures (of two
// fields each) and the arrays (of three elements each).
constexpr int kFieldsPerVariable = 20;
constexpr int kStructuresPerVariable = 2;
constexpr int kArraysPerVariable = 2;

// The milliseconds per declared field, negative when the run went wrong.
double Declare(int nVariables)
{
    const BenchGenRun<CSharpBenchCallbacks> run("tarncsharp_bench", g_language.pszSection, g_language.pszExt);
    if (!run.fReady()) return -1;
    const std::string& strDir = run.strDir();
    JnLocalMdl* const pMdl = run.pkMdl();
    auto Trp = [&](JnObj* pSource, JnVerb* pVerb, JnObj* pTarget) {
        return pMdl->NewTriple(pSource, pVerb->Alias(), pTarget, nullptr, 1, 1);
    };
    JnObj* pFunction = pMdl->NewObject("Declare Bench", pk_TYPE_Function, nullptr);
    Trp(pFunction, pk_VERB_FncTypeSys, pMdl->NewObject("External", pk_TYPE_System, nullptr));
    Trp(pFunction, pk_VERB_FncLanguageSys, pMdl->NewObject(g_language.pszName, pk_TYPE_System, nullptr));
    Trp(pFunction, pk_VERB_FncFileNme, pMdl->NewObject("DeclareBench", pk_TYPE_Name, nullptr));
    JnObj* pNumeric = pMdl->NewObject("Numeric", pk_TYPE_System, nullptr);
    JnObj* pCharacter = pMdl->NewObject("Character", pk_TYPE_System, nullptr);
    JnObj* pInteger = pMdl->NewObject("Integer", pk_TYPE_System, nullptr);
    JnObj* pFive = pMdl->NewObject("5", pk_TYPE_Number, nullptr);
    JnObj* pZero = pMdl->NewObject("0", pk_TYPE_Number, nullptr);
    auto Atom = [&](const std::string& strName, int fNumeric) {
        JnObj* pField = pMdl->NewObject(strName.c_str(), pk_TYPE_Field, nullptr);
        Trp(pField, pk_VERB_FldTypeSys, fNumeric ? pNumeric : pCharacter);
        Trp(pField, pk_VERB_FldLengthNbr, pFive);
        if (fNumeric) {
            Trp(pField, pk_VERB_FldDecimalNbr, pZero);
            Trp(pField, pk_VERB_FldCSys, pInteger);
        }
        return pField;
    };
    for (int v = 0; v < nVariables; ++v) {
        JnVerb* pVerb = v % 4 == 1 ? pk_VERB_FncInputFld : v % 4 == 2 ? pk_VERB_FncOutputFld : pk_VERB_FncLocalFld;
        JnObj* pVar = pobjRyHasOrCreateVariable(("Bench Variable " + std::to_string(v)).c_str());
        for (int f = 0; f < kFieldsPerVariable; ++f) {
            const std::string strName = "Bench " + std::to_string(v) + " Field " + std::to_string(f);
            JnObj* pField = nullptr;
            if (f < kStructuresPerVariable) {
                pField = pMdl->NewObject(strName.c_str(), pk_TYPE_Field, nullptr);
                for (const char* pszPart : {" Code", " Text"})
                    Trp(pField, pk_VERB_FldIncludesFld, Atom(strName + pszPart, *pszPart == ' ' && pszPart[1] == 'C'));
            } else if (f < kStructuresPerVariable + kArraysPerVariable) {
                pField = Atom(strName, 1);
                JnObj* pThree = pMdl->NewObject("3", pk_TYPE_Number, pField);
                Trp(pField, pk_VERB_FldOccursNbr, pThree);
                for (const char* pszElement : {"1", "2", "3"}) pMdl->NewObject(pszElement, pk_TYPE_Field, pThree);
            } else {
                pField = Atom(strName, f % 2);
            }
            JnTriple* t = Trp(pFunction, pVerb, pField);
            if (t && pVar) Trp(t, pk_VERB_TrpForPflVar, pVar);
        }
    }
    if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
    std::unique_ptr<JnADBlock> pRoot(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
    // The diagram: one comment, so that the groups are nearly all of the file.
    JnADBlock* pComment = JnADBlock::pkNewBlock(BLK_COMMENT, 1, pRoot.get(), pFunction, nullptr, 0, pFunction);
    pComment->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
    pRoot->AddChild(pComment);
    static_cast<JnADComment*>(pComment)->fSetComment("Declares its variables");
    if (!fStoreAndBeginRun(pFunction, pRoot.get())) return -1;
    if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
    int fOk = 0;
    int iErrors = -1;
    const double dMillis =
        MillisToGenerate(pFunction, fOk, [&](RyCSharpGenerator& gen) { iErrors = gen.iGetErrorCount(); });
    const int nFields = nVariables * kFieldsPerVariable;
    const double dPer = dMillis / nFields;
    std::printf("variables %d fields %d | %.1f ms | %.4f ms/field\n", nVariables, nFields, dMillis, dPer);
    if (!fOk || iErrors) return std::fprintf(stderr, "the generation failed (%d errors)\n", iErrors), -1;
    // Every variable declared: the local group in the function file, the others beside it.
    size_t nDeclared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(strDir + "/src")) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
            nDeclared += line.find("public RyVariableX initvar") != std::string::npos;
    }
    if (nDeclared < static_cast<size_t>(nVariables))
        return std::fprintf(stderr, "%zu of %d variables declared\n", nDeclared, nVariables), -1;
    return dPer;
}

// The view case: one function over a view of kViewColumns columns (two of them keys), with a
// number of view statements in turn (Fetch EQ by one key, Update, Insert, Delete by all keys,
// FetchNext, Select Where, Commit); in Java, of a view of the language "JDBC", with a call of
// another Java function after every tenth. The milliseconds per statement.
constexpr int kViewColumns = 200;

double Views(int nStatements)
{
    const BenchGenRun<CSharpBenchCallbacks> run("tarncsharp_bench", g_language.pszSection, g_language.pszExt);
    if (!run.fReady()) return -1;
    JnLocalMdl* const pMdl = run.pkMdl();
    auto Trp = [&](JnObj* pSource, JnVerb* pVerb, JnObj* pTarget) {
        return pMdl->NewTriple(pSource, pVerb->Alias(), pTarget, nullptr, 1, 1);
    };
    JnObj* pOdbc = pMdl->NewObject("ODBC", pk_TYPE_System, nullptr);
    JnObj* pCharacter = pMdl->NewObject("Character", pk_TYPE_System, nullptr);
    JnObj* pEight = pMdl->NewObject("8", pk_TYPE_Number, nullptr);
    JnObj* pEntity = pMdl->NewObject("Bench Entity", pk_TYPE_Entity, nullptr);
    std::vector<JnObj*> fields;
    for (int i = 0; i < kViewColumns; ++i) {
        JnObj* pField = pMdl->NewObject(("Bench Column " + std::to_string(i)).c_str(), pk_TYPE_Field, nullptr);
        Trp(pField, pk_VERB_FldTypeSys, pCharacter);
        Trp(pField, pk_VERB_FldLengthNbr, pEight);
        Trp(pEntity, i < 2 ? pk_VERB_EntKnownFld : pk_VERB_EntHasFld, pField);
        fields.push_back(pField);
    }
    JnObj* pTable = pMdl->NewObject("Bench Table", pk_TYPE_Table, pEntity);
    Trp(pEntity, pk_VERB_EntTableTbl, pTable);
    Trp(pTable, pk_VERB_TblLanguageSys, pOdbc);
    Trp(pTable, pk_VERB_TblImplNme, pMdl->NewObject("BENCHTBL", pk_TYPE_Name, nullptr));
    JnObj* pView = pMdl->NewObject("Bench View", pk_TYPE_View, pEntity);
    Trp(pView, pk_VERB_VwLanguageSys, g_language.fJava ? pMdl->NewObject("JDBC", pk_TYPE_System, nullptr) : pOdbc);
    Trp(pView, pk_VERB_VwOrderedSys, pMdl->NewObject("Selected", pk_TYPE_System, nullptr));
    for (int i = 0; i < 2; ++i)
        if (JnTriple* t = Trp(pView, pk_VERB_VwKeyFld, fields[static_cast<size_t>(i)]))
            Trp(t, pk_VERB_TrpPrecedenceNbr, pMdl->NewObject(std::to_string(i + 1).c_str(), pk_TYPE_Number, nullptr));
    Trp(pView, pk_VERB_VwImplNme, pMdl->NewObject("BENCHVW", pk_TYPE_Name, nullptr));
    // All its fields: a Delete without key deletes by the view's keys.
    Trp(pView, pk_VERB_VwContainsSys, pMdl->NewObject("All", pk_TYPE_System, nullptr));
    JnObj* pFunction = pMdl->NewObject("View Bench", pk_TYPE_Function, nullptr);
    Trp(pFunction, pk_VERB_FncTypeSys, pMdl->NewObject("External", pk_TYPE_System, nullptr));
    JnObj* pLanguage = pMdl->NewObject(g_language.pszName, pk_TYPE_System, nullptr);
    Trp(pFunction, pk_VERB_FncLanguageSys, pLanguage);
    Trp(pFunction, pk_VERB_FncFileNme, pMdl->NewObject("ViewBench", pk_TYPE_Name, nullptr));
    // The called function, whose one input the calls bind to the key's first field.
    JnObj* pCallee = pMdl->NewObject("View Bench Callee", pk_TYPE_Function, nullptr);
    Trp(pCallee, pk_VERB_FncTypeSys, pMdl->NewObject("Internal", pk_TYPE_System, nullptr));
    Trp(pCallee, pk_VERB_FncLanguageSys, pLanguage);
    Trp(pCallee, pk_VERB_FncFileNme, pMdl->NewObject("ViewCallee", pk_TYPE_Name, nullptr));
    if (JnTriple* t = Trp(pCallee, pk_VERB_FncInputFld, fields[0]))
        Trp(t, pk_VERB_TrpForPflVar, pobjRyHasOrCreateVariable("Bench In"));
    if (JnTriple* t = Trp(pFunction, pk_VERB_FncUsesVw, pView))
        Trp(t, pk_VERB_TrpForPflVar, pobjRyHasOrCreateVariable("Bench Rows"));
    for (JnObj* pField : {fields[0], fields[2]})
        if (JnTriple* t = Trp(pFunction, pk_VERB_FncLocalFld, pField))
            Trp(t, pk_VERB_TrpForPflVar, pobjRyHasOrCreateVariable("Bench Key"));
    if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
    RyVariable* pKey = FindVariable(pFunction, "Bench Key");
    RyVariable* pParameter = FindVariable(pCallee, "Bench In");
    if (!pKey || !pParameter) return std::fprintf(stderr, "the key or the call's variable is missing\n"), -1;
    std::unique_ptr<JnADBlock> pRoot(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
    struct Form {
        int iCode;
        int fKey;
        JnObj* pField;
    };
    const Form forms[] = {{1412, 1, nullptr}, {1407, 0, nullptr},   {1406, 0, nullptr}, {1408, 0, nullptr},
                          {1404, 0, nullptr}, {1417, 1, fields[2]}, {1503, 0, nullptr}};
    for (int i = 0; i < nStatements; ++i) {
        if (g_language.fJava && i % 10 == 9) {
            auto* pCall = static_cast<JnADFunctionCall*>(pkAddBenchBlock(pFunction, BLK_FUNCTIONCALL, pRoot.get()));
            pCall->SetBaseCalled(pCallee);
            JnContainer<JnADBind> bindings;
            auto* pBind = new JnADBind;
            pBind->SetVariables(&pParameter->rKey(), fields[0], &pKey->rKey(), fields[0]);
            bindings.AddToTail(pBind);
            pCall->SetBinding(1, pCallee, &bindings);
        }
        const Form& form = forms[static_cast<size_t>(i) % (sizeof forms / sizeof forms[0])];
        JnADBlock* p = pkAddBenchBlock(pFunction, BLK_INSTRUCTION, pRoot.get());
        JnADOperation* pOperation = static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0);
        pOperation->SetCode(form.iCode);
        if (!form.fKey) continue;
        auto* pParameter = new JnADParameter;
        pParameter->SetOwner(pFunction, p, nullptr);
        pParameter->SetToken(&pKey->rKey(), form.pField, nullptr, nullptr);
        pOperation->AddParameter(pParameter);
    }
    if (!fStoreAndBeginRun(pFunction, pRoot.get())) return -1;
    if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
    int fOk = 0;
    int iErrors = -1;
    const double dMillis =
        MillisToGenerate(pFunction, fOk, [&](RyCSharpGenerator& gen) { iErrors = gen.iGetErrorCount(); });
    const double dPer = dMillis / nStatements;
    std::printf("view statements %d columns %d calls %d | %.1f ms | %.4f ms/statement\n", nStatements, kViewColumns,
                g_language.fJava ? nStatements / 10 : 0, dMillis, dPer);
    if (!fOk || iErrors) return std::fprintf(stderr, "the generation failed (%d errors)\n", iErrors), -1;
    return dPer;
}
// The pictures of a panel function's buttons.
constexpr int kPictures = 500;
// The milliseconds per control of a panel function, negative when the run went wrong.
double Panel(int nControls)
{
    const BenchGenRun<CSharpBenchCallbacks> run("tarncsharp_bench", g_language.pszSection, g_language.pszExt);
    if (!run.fReady()) return -1;
    if (g_language.fJava) {
        // The launch page too, beside the built classes.
        std::ofstream out(run.strDir() + "/bench.bld", std::ios::app);
        out << "[Generate HTML]\nEnable=1\n[JavaFnc]\n32targetdir=" << run.strDir() << "/target\n";
        out.close();
        ReleaseBuildOptions();
    }
    JnLocalMdl* const pMdl = run.pkMdl();
    // The pictures of the first buttons, each its own file in the resource folder, which the
    // run copies beside the panel.
    const std::string strPictures = run.strDir() + "/pictures";
    std::filesystem::create_directory(strPictures);
    for (int i = 0; i < kPictures; ++i)
        std::ofstream(strPictures + "/picture" + std::to_string(i) + ".bmp", std::ios::binary) << "BM";
    std::ofstream(run.strDir() + "/bench.bld", std::ios::app)
        << "[Environment]\nResource Directory=" << strPictures << "\n";
    ReleaseBuildOptions();
    JnObj* pFunction = pMdl->NewObject("Panel Bench", pk_TYPE_Function, nullptr);
    pMdl->NewTriple(pFunction, pk_VERB_FncTypeSys->Alias(), pMdl->NewObject("External", pk_TYPE_System, nullptr),
                    nullptr, 1, 1);
    pMdl->NewTriple(pFunction, pk_VERB_FncLanguageSys->Alias(),
                    pMdl->NewObject(g_language.pszName, pk_TYPE_System, nullptr), nullptr, 1, 1);
    pMdl->NewTriple(pFunction, pk_VERB_FncFileNme->Alias(), pMdl->NewObject("PanelBench", pk_TYPE_Name, nullptr),
                    nullptr, 1, 1);
    auto* pPanel = dynamic_cast<JnPnlObj*>(pMdl->NewObject("Panel Bench Window", pk_TYPE_Panel, pFunction));
    JnPanel* pLayout = pPanel ? pPanel->pkCreateDataInstance(1, PLM_DESIGN) : nullptr;
    if (!pLayout) return std::fprintf(stderr, "no layout\n"), -1;
    auto Add = [](JnPnlElem* pParent, PElemType eType, const char* pszName) {
        JnPanel* pOwner = pParent->pkGetPanel() ? pParent->pkGetPanel() : static_cast<JnPanel*>(pParent);
        JnPnlElem* p = pOwner->pkCreateElement(eType);
        p->SetName(pszName);
        p->fSetPropertyValue(5, pszName);
        return pParent->fAddPanelElement(p) ? p : nullptr;
    };
    JnPnlElem* pEvents = Add(pLayout, 14, "Events");
    JnPnlElem* apEvent[2] = {Add(pEvents, 13, "OK"), Add(pEvents, 13, "Cancel")};
    if (!apEvent[0] || !apEvent[1]) return std::fprintf(stderr, "no events\n"), -1;
    for (int c = 0; c < nControls; ++c) {
        const std::string strName = "Button " + std::to_string(c);
        JnPnlElem* pButton = Add(pLayout, 5, strName.c_str());
        if (!pButton) return std::fprintf(stderr, "button %d was not added\n", c), -1;
        if (c < kPictures) pButton->fSetPropertyValue(21, ("picture" + std::to_string(c) + ".bmp").c_str());
        for (int e = 0; e < 2; ++e) {
            JnPnlElem* pEvent = Add(pButton, 16, e ? "Double Click" : "Pressed");
            JnSvPElemId ref;
            ref.SetRef({apEvent[e]->eGetType(), apEvent[e]->rkGetId()});
            if (!pEvent || !pEvent->fSetPropertyValue(34, &ref, nullptr)) return std::fprintf(stderr, "no event\n"), -1;
        }
        for (int iState : {2, 3, 4}) {
            pButton->SetState(iState, 0);
            pButton->fSetPropertyValue(5, (strName + " in " + std::to_string(iState)).c_str());
            pButton->SetState(1, 0);
        }
    }
    if (!pLayout->fSave(6)) return std::fprintf(stderr, "the layout was not saved\n"), -1;
    pPanel->DeleteDataInstance(1);
    pMdl->NewTriple(pFunction, pk_VERB_FncPanelPnl->Alias(), pPanel, nullptr, 1, 1);
    std::unique_ptr<JnADBlock> pRoot(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
    if (!fStoreAndBeginRun(pFunction, pRoot.get())) return -1;
    int fOk = 0;
    size_t nMethods = 0;
    const double dMillis = MillisToGenerate(pFunction, fOk, [&](RyCSharpGenerator& gen) {
        nMethods = gen.rkGetEventMethods().size();
        // Every event's states: its controls in each of the three states.
        if (JnGenPnl* pGenPnl = gen.pkGetGenPnl(); pGenPnl && gen.fOpenOutput("stm", g_language.pszName, 0)) {
            for (JnPnlElem* pEvent : pGenPnl->rkGetEvents())
                for (int iState : {2, 3, 4}) gen.GenEventStates(8, iState, pGenPnl->pkGetGenPnlElem(pEvent));
            gen.CloseOutput();
        }
    });
    const double dPer = dMillis / nControls;
    std::printf("controls %d handlers %zu pictures %d | %.1f ms | %.4f ms/control\n", nControls, nMethods, kPictures,
                dMillis, dPer);
    // Java registers its events in init: no handler methods.
    if (g_language.fJava) nMethods = static_cast<size_t>(2 * nControls);
    if (!fOk || nMethods != static_cast<size_t>(2 * nControls))
        return std::fprintf(stderr, "the generation failed\n"), -1;
    std::error_code ec;
    const auto nCopied = std::distance(std::filesystem::directory_iterator(run.strDir() + "/src/Src/Images", ec),
                                       std::filesystem::directory_iterator());
    if (ec || nCopied != kPictures)
        return std::fprintf(stderr, "%ld of the %d pictures were copied\n", static_cast<long>(nCopied), kPictures), -1;
    return dPer;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--java") {
        g_language = {"JavaFunction", "java", "Java", 1};
        --argc;
        ++argv;
    }
    if (argc > 1 && std::string(argv[1]) == "--views")
        return BenchSizes(argc - 1, argv + 1, {125, 500}, "view statement", Views);
    if (argc > 1 && std::string(argv[1]) == "--panels")
        return BenchSizes(argc - 1, argv + 1, {500, 2000}, "control", Panel);
    if (argc > 1 && std::string(argv[1]) == "--declarations")
        return BenchSizes(argc - 1, argv + 1, {125, 500}, "field at variables", Declare);
    if (argc > 1) return BenchSizes(argc, argv, {1000, 4000}, "statement", Run);
    const int iStatements = BenchSizes(argc, argv, {1000, 4000}, "statement", Run);
    const int iDeclarations = BenchSizes(argc, argv, {125, 500}, "field at variables", Declare);
    return iStatements || iDeclarations;
}
