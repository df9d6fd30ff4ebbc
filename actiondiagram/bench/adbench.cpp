// The benchmark of action diagrams: at each size it builds a diagram of that many
// statements (Ifs comparing two fields, holding Sets of three fields of one numeric domain,
// every tenth statement a call and one in twenty an edit point), stores it,
// reads it back and destroys both, and prints the time of each phase and per statement.
// Then its function gets 200 variables and the calls go to 100 functions with an Output
// variable each: the calls are recorded in the function's variable store, and after a
// change of the model the store's look-up, its valid variables and the qualification of
// their names are timed. Last the diagram is walked statement by statement as generators
// walk it, down to the first live child and on through the next statement.
// Then the diagram is saved into the function's diagram property and opened from it as
// generators open it; and the heir of a function with a tenth as many edit points adds a
// statement to each, is saved as an inheriting diagram and opened with its trees merged.
//
// With --check first it checks diagrams instead: at each size the same diagram is checked as
// opening checks it (the whole tree and the duplicate names), and the time per
// statement printed.
//
// With --homonyms, it parses "Set Total = Amount" on a model where Amount names that many
// fields, each of its own entity, through every phase of the parser's front end.
//
// With --parse, it parses Set statements of growing length, and one operand in 1,000 pairs of
// parentheses, and prints the time per character. With --destroy, it destroys diagrams a
// fifth of whose Sets name a field through a variable of their own.
//
// With --editor first, it opens the same diagram in an editor window offscreen, rebuilds
// its lines at depth All and measures and draws every line into an image, and prints the time
// per statement of each step.
//
// With --enter first, it enters statements of every kind one after another into the diagram
// in an editor window, as the entry line does, and prints the time per statement of parsing,
// inserting and checking, and per line of the rebuild that follows each Add.
// With --text first, it exports the diagram (every tenth statement a call with two bindings)
// as text and imports the text back in its place, and prints the time per statement of each.
// With --close first, it checks the same diagram with a called function of its own for every call,
// then closes it while the function's variable store holds the records of its calls.
// With --export first, it makes that many functions of 40 statements each, every call to
// another of them, and exports them all as Tools > Export > Full Action Diagram Export does
// (the same selection and loop, a text file per function into a folder): the time per function
// and its ratio to the first size's, which fails above 1.5.
//
//   ryactdg_bench [--check] [statements ...]   the sizes, by default 1000 10000
//   ryactdg_bench --close [statements ...]     the sizes, by default 1000 10000
//   ryactdg_bench --editor [statements ...]    the sizes, by default 1000 10000
//   ryactdg_bench --enter [statements ...]     the sizes, by default 1000 10000
//   ryactdg_bench --text [statements ...]      the sizes, by default 1000 10000
//   ryactdg_bench --export [functions ...]     the sizes, by default 1000 10000
//   ryactdg_bench --homonyms [counts ...]      the homonyms, by default 10 30
//   ryactdg_bench --parse [characters ...]     a Set of that many characters; by default 250, 2000
//                                              and 10000, and 1,000 nested parentheses
//   ryactdg_bench --destroy [statements ...]   the sizes, by default 1000 10000 50000
#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/adfunc/jnadtextio.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/parse/ryadparse.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/store/jnadstorecontext.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/api/ryadexport.h"
#include "repository/bench/benchapp.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/ryquerystoremgr.h"

#include "resources/ids/ui/actiondiagram.h"

#include "winbase/utils/stock.h"

#include "platform/rygui/rydraw.h"
#include "platform/rygui/ryguiapp.h"
#include "platform/ryutil/jnfiledesc.h"

#include <QImage>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int kOwn = 1;
// How deep the Ifs nest, and how many statements each holds before it closes.
constexpr int kMaxDepth = 8;
constexpr int kPerIf = 20;
constexpr int kVariables = 200;
constexpr int kCalledFunctions = 100;

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// The diagram property of the function, only as the reader needs it.
class BenchProperty : public JnLargeProperty {
public:
    using JnLargeProperty::JnLargeProperty;
    int fHasContent() override { return 1; }
    char* pszGetText() override { return nullptr; }
    int fSetText(const char*, LONG) override { return 0; }
    HBITMAP hGetPicture(RyString&, int, int, int) override { return nullptr; }
    int fSetPicture(IUnknown**, RyString&) override { return 0; }
    void* pGetDataBlock() override { return nullptr; }
    int fSetDataBlock(const unsigned char*) override { return 0; }
};

JnADToken* Token(int iKind, JnObj* pObj)
{
    auto* pToken = new JnADToken;
    pToken->SetTo(iKind, pObj, nullptr);
    return pToken;
}

JnADToken* FieldToken(JnObj* pField, JnADFunction* pFunction, JnADBlock* pBlock)
{
    JnADToken* p = Token(AD_OPERAND, pField);
    p->rfCompleteRef() = 1;
    p->SetOwner(pFunction, pBlock, nullptr);
    return p;
}

// Ifs comparing two fields, each holding twenty statements, eight deep at most: Sets of three
// fields, every tenth statement a call and one in twenty an edit point.
JnADBlock* Build(int32_t nStatements, JnADFunction* pFunction, const std::vector<JnObj*>& called,
                 const std::vector<JnObj*>& fields)
{
    JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
    std::vector<JnADBlock*> open{pRoot};
    auto field = [&](int32_t i) { return fields[static_cast<size_t>(i) % fields.size()]; };
    for (int32_t i = 0; i < nStatements; ++i) {
        JnADBlock* pParent = open.back();
        JnADBlock* pBlock;
        if (i % kPerIf == 0 && static_cast<int>(open.size()) <= kMaxDepth) {
            pBlock = JnADBlock::pkNewBlock(BLK_CONDITION, 1, pParent, pFunction, nullptr, 0, pFunction);
            JnContainer<JnADToken>& tokens = *pBlock->pkGetTokens();
            tokens.AddToTail(FieldToken(field(i), pFunction, pBlock));
            tokens.AddToTail(Token(215, nullptr));
            tokens.AddToTail(FieldToken(field(i + 1), pFunction, pBlock));
            open.push_back(pBlock);
        } else if (i % 10 == 9) {
            auto* pCall = new JnADFunctionCall(1, pParent, pFunction, nullptr, 0, pFunction);
            pCall->SetBaseCalled(called[static_cast<size_t>(i / 10) % called.size()]);
            pBlock = pCall;
        } else if (i % 20 == 4) {
            auto* pPoint = static_cast<JnADExitPoint*>(
                JnADBlock::pkNewBlock(BLK_EXITPOINT, 1, pParent, pFunction, nullptr, 0, pFunction));
            pPoint->rstrName() = ("Point " + std::to_string(i)).c_str();
            pBlock = pPoint;
        } else {
            pBlock = JnADBlock::pkNewBlock(BLK_ASSIGNMENT, 1, pParent, pFunction, nullptr, 0, pFunction);
            JnContainer<JnADToken>& tokens = *pBlock->pkGetTokens();
            tokens.AddToTail(FieldToken(field(i), pFunction, pBlock));
            tokens.AddToTail(Token(AD_ASSIGN, nullptr));
            tokens.AddToTail(FieldToken(field(i + 1), pFunction, pBlock));
            tokens.AddToTail(Token(203, nullptr));
            tokens.AddToTail(FieldToken(field(i + 2), pFunction, pBlock));
        }
        pBlock->rsurLocalSur() = pFunction->surNextSurrogate();
        pParent->AddChild(pBlock);
        if (i % kPerIf == kPerIf - 1 && open.size() > 1) open.pop_back();
    }
    return pRoot;
}

// Sixteen fields of one numeric domain, Amount; false when the statement tables lack the domain.
bool MakeFields(JnLocalMdl& mdl, std::vector<JnObj*>& fields)
{
    JnObj* pNumeric = JnADTable::pkFindTableSystem("Numeric");
    JnObj* pAmount = pNumeric ? mdl.NewObject("Amount", pk_TYPE_Field, nullptr) : nullptr;
    if (!pAmount || !mdl.CreateTriple(pAmount, pk_VERB_FldTypeSys, pNumeric, 1)) return false;
    for (int i = 0; i < 16; ++i) {
        fields.push_back(mdl.NewObject(("Amount " + std::to_string(i)).c_str(), pk_TYPE_Field, nullptr));
        if (!fields.back() || !mdl.CreateTriple(fields.back(), pk_VERB_FldIsFld, pAmount, 1)) return false;
    }
    return true;
}

// A variable triple of the owner, as the System object names its class.
void AddVariable(JnLocalMdl& mdl, JnObj* pOwner, JnObj* pVariable, JnObj* pSystem)
{
    JnTriple* pTriple = mdl.CreateTriple(pOwner, pk_VERB_FncVariableVar, pVariable, 1);
    if (pTriple) mdl.CreateTriple(pTriple, pk_VERB_TrpAsSys, pSystem, 1);
}

// A Local variable of the function holding the fields, as a user's function declares them.
void AddLocalFields(JnLocalMdl& mdl, JnObj* pFunction, const std::vector<JnObj*>& fields)
{
    JnObj* pLocal = pobjRyHasOrCreateVariable("Local");
    for (JnObj* pField : fields) {
        JnTriple* pTriple = mdl.CreateTriple(pFunction, pk_VERB_FncLocalFld, pField, 1);
        if (pTriple && pLocal) mdl.CreateTriple(pTriple, pk_VERB_TrpForPflVar, pLocal, 1);
    }
}

void RecordCalls(RyVariableStore& store, JnADBlock* pBlock)
{
    if (pBlock->eGetKind() == BLK_FUNCTIONCALL) store.pobjGetCalledFunction(pBlock, nullptr);
    for (JnADBlock* pChild : pBlock->rkGetChildren()) RecordCalls(store, pChild);
}

// The statements met walking from the root's first live child.
int32_t Walk(JnADBlock* pRoot)
{
    int32_t n = 0;
    JnADBlock* p = pRoot->pkGetFirstLiveChild();
    while (p && p != pRoot) {
        ++n;
        if (JnADBlock* pChild = p->pkGetFirstLiveChild()) {
            p = pChild;
            continue;
        }
        JnADBlock* pNext = p->pkGetNext();
        // The last statement of a level gives its parent: go on after the parent.
        while (pNext && pNext == p->rpkParent() && pNext != pRoot) {
            p = pNext;
            pNext = p->pkGetNext();
        }
        p = pNext;
    }
    return n;
}

int Save(JnObj* pFunction, JnADBlock* pRoot)
{
    JnADSaveRequest request;
    return request.fInit(pFunction, pRoot, nullptr, nullptr) && request.Store();
}

// The statements of the diagram built from the function's property, and the trees left
// unmerged.
int32_t Open(JnObj* pFunction, int32_t& nLeft);

// The base function's diagram of edit points, and its heir's, which adds a statement to each: the seconds of saving the
// heir and of opening it again.
int Inheriting(JnLocalMdl& mdl, int32_t nPoints, double& dSave, double& dOpen)
{
    auto* pBase = static_cast<JnADFunction*>(mdl.NewObject("Base Entry", pk_TYPE_Function, nullptr));
    auto* pHeir = static_cast<JnADFunction*>(mdl.NewObject("Heir Entry", pk_TYPE_Function, nullptr));
    if (!pBase || !pHeir || !mdl.CreateTriple(pHeir, pk_VERB_FncIsFnc, pBase, 1)) return 0;
    pBase->AddLongProperty(new BenchProperty(LP_ACTIONDIAGRAM, pBase));
    pHeir->AddLongProperty(new BenchProperty(LP_ACTIONDIAGRAM, pHeir));
    JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pBase, nullptr, 0, pBase);
    for (int32_t i = 0; i < nPoints; ++i) {
        auto* pPoint =
            static_cast<JnADExitPoint*>(JnADBlock::pkNewBlock(BLK_EXITPOINT, 1, pRoot, pBase, nullptr, 0, pBase));
        pPoint->rstrName() = ("Point " + std::to_string(i)).c_str();
        pPoint->rpobjOriginFunction() = pBase;
        pPoint->rsurLocalSur() = pBase->surNextSurrogate();
        pRoot->AddChild(pPoint);
    }
    const int fSaved = Save(pBase, pRoot);
    delete pRoot;
    if (!fSaved) return 0;
    {
        JnADMemStr diagram;
        diagram.Init(pHeir, nullptr, nullptr, nullptr);
        diagram.BuildStructure(0);
        JnADBlock* pHeirRoot = diagram.pkGetRootBlock();
        if (!pHeirRoot) return 0;
        for (JnADBlock* p : pHeirRoot->rkGetChildren())
            if (p->eGetKind() == BLK_EXITPOINT)
                p->AddChild(JnADBlock::pkNewBlock(BLK_COMMENT, 1, p, pHeir, nullptr, 0, pHeir));
        const double d0 = Now();
        if (!Save(pHeir, pHeirRoot)) return 0;
        dSave = Now() - d0;
    }
    const double d1 = Now();
    int32_t nLeft = 0;
    const int32_t nStatements = Open(pHeir, nLeft);
    dOpen = Now() - d1;
    // Each point: its pre point, itself with the heir's statement, its post point.
    return nStatements == nPoints * 4 && nLeft == 0;
}

int32_t Count(JnADBlock* pBlock)
{
    int32_t n = 1;
    for (JnADBlock* pChild : pBlock->rkGetChildren()) n += Count(pChild);
    return n;
}

int32_t Open(JnObj* pFunction, int32_t& nLeft)
{
    JnADMemStr diagram;
    diagram.Init(pFunction, nullptr, nullptr, nullptr);
    diagram.BuildStructure(0);
    nLeft = diagram.rkGetAddedTrees().iGetLength();
    return diagram.pkGetRootBlock() ? Count(diagram.pkGetRootBlock()) - 1 : -1;
}

int Run(int32_t nStatements, const std::string& strDir)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), 1;
    auto pMdl = std::make_unique<JnLocalMdl>();
    app.callbacks().fQuiet = true;
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    app.callbacks().iMessages = 0;
    RyQueryStoreMgr mgr;
    JnADTable table(1);
    auto* pFunction = static_cast<JnADFunction*>(pMdl->NewObject("Order Entry", pk_TYPE_Function, nullptr));
    std::vector<JnObj*> fields;
    if (!MakeFields(*pMdl, fields)) return std::fprintf(stderr, "the statement tables or fields are missing\n"), 1;
    JnObj* pLocal = pMdl->NewObject("Local", pk_TYPE_System, nullptr);
    JnObj* pOutput = pMdl->NewObject("Output", pk_TYPE_System, nullptr);
    JnObj* pOutputVar = pMdl->NewObject("Output", pk_TYPE_Variable, nullptr);
    if (!pFunction || !fields.back() || !pLocal || !pOutput || !pOutputVar)
        return std::fprintf(stderr, "the objects were not made\n"), 1;
    for (int i = 0; i < kVariables; ++i)
        AddVariable(*pMdl, pFunction, pMdl->NewObject(("Var " + std::to_string(i)).c_str(), pk_TYPE_Variable, nullptr),
                    pLocal);
    std::vector<JnObj*> called;
    for (int i = 0; i < kCalledFunctions; ++i) {
        called.push_back(pMdl->NewObject(("Price Check " + std::to_string(i)).c_str(), pk_TYPE_Function, nullptr));
        AddVariable(*pMdl, called.back(), pOutputVar, pOutput);
    }
    BenchProperty prop(LP_ACTIONDIAGRAM, pFunction);
    const std::string strPath = strDir + "/diagram-" + std::to_string(nStatements);

    double d0 = Now();
    JnADBlock* pRoot = Build(nStatements, pFunction, called, fields);
    double d1 = Now();
    {
        JnFileDesc file;
        file.fOpen(strPath.c_str(), "wb");
        file.SetStoring(1);
        JnADStoreContext context(&file, pFunction, nullptr, nullptr, 0);
        context.WriteTree(pRoot);
        file.Close();
    }
    double d2 = Now();
    JnADBlock* pRead;
    int fCorrupted;
    {
        JnFileDesc file;
        file.fOpen(strPath.c_str(), "rb");
        JnADStoreContext context(&file, pFunction, &prop, nullptr, 0);
        pRead = context.ReadRoot();
        fCorrupted = context.fIsCorrupted();
    }
    double d3 = Now();
    RyVariableStore* pStore = pkRyGetVariableStore(pFunction);
    pStore->LookUp(0);
    double v0 = Now();
    RecordCalls(*pStore, pRoot);
    double v1 = Now();
    pMdl->NewObject("Changed", pk_TYPE_Field, nullptr);
    pStore->LookUp(0);
    double v2 = Now();
    JnContainer<RyVariable> valid;
    pStore->GetValidVariables(valid);
    double v3 = Now();
    pStore->AssignNameQualifiers();
    double v4 = Now();
    delete VAR_TABLES;
    double w0 = Now();
    const int32_t nWalked = Walk(pRoot);
    double v5 = Now();
    const int32_t nRead = pRead ? Count(pRead) - 1 : 0;
    delete pRead;
    double r1 = Now();
    pFunction->AddLongProperty(new BenchProperty(LP_ACTIONDIAGRAM, pFunction));
    double s0 = Now();
    const int fSaved = Save(pFunction, pRoot);
    double s1 = Now();
    int32_t nLeft = 0;
    const int32_t nOpened = Open(pFunction, nLeft);
    double s2 = Now();
    const int32_t nPoints = nStatements / 10;
    double dHeirSave = 0, dHeirOpen = 0;
    const int fHeir = Inheriting(*pMdl, nPoints, dHeirSave, dHeirOpen);
    double d5 = Now();
    delete pRoot;
    double d4 = Now();
    const double n = static_cast<double>(nStatements);
    std::printf("statements %d read %d corrupted %d bytes %lld messages %d\n", nStatements, nRead, fCorrupted,
                static_cast<long long>(std::filesystem::file_size(strPath)), app.callbacks().iMessages);
    std::printf("  build %.4f s %.3f us/stmt | store %.4f s %.3f us/stmt | read %.4f s %.3f us/stmt | destroy %.4f s "
                "%.3f us/stmt\n",
                d1 - d0, (d1 - d0) / n * 1e6, d2 - d1, (d2 - d1) / n * 1e6, d3 - d2, (d3 - d2) / n * 1e6,
                (r1 - v5) + (d4 - d5), ((r1 - v5) + (d4 - d5)) / n * 1e6);
    std::printf("  save %.4f s %.3f us/stmt | open %d %.4f s %.3f us/stmt\n", s1 - s0, (s1 - s0) / n * 1e6, nOpened,
                s2 - s1, (s2 - s1) / n * 1e6);
    const double t = static_cast<double>(nPoints);
    std::printf("  heir of %d points: save %.4f s %.3f us/tree | open %.4f s %.3f us/tree%s\n", nPoints, dHeirSave,
                dHeirSave / t * 1e6, dHeirOpen, dHeirOpen / t * 1e6, fHeir ? "" : " (failed)");
    std::printf("  walk %d %.4f s %.3f us/stmt\n", nWalked, v5 - w0, (v5 - w0) / n * 1e6);
    std::printf("  calls %.4f s %.3f us/stmt | look-up after a change %.4f s %.3f us/stmt | valid %d %.4f s %.3f "
                "us/stmt | names %.4f s %.3f us/stmt\n",
                v1 - v0, (v1 - v0) / n * 1e6, v2 - v1, (v2 - v1) / n * 1e6, valid.iGetLength(), v3 - v2,
                (v3 - v2) / n * 1e6, v4 - v3, (v4 - v3) / n * 1e6);
    return nRead == nStatements && nWalked == nStatements && !fCorrupted && fSaved && nOpened == nStatements && fHeir
               ? 0
               : 1;
}
// A diagram of the size on the model, calling that many functions, built and checked as
// opening checks it; false when the statement tables or the objects are missing.
struct CheckedDiagram {
    JnADFunction* pFunction = nullptr;
    std::vector<JnObj*> called;
    JnADBlock* pRoot = nullptr;
    double dCheck = 0;
};

bool fBuildAndCheck(JnLocalMdl& mdl, BenchApplication& app, int32_t nStatements, int32_t nCalled, CheckedDiagram& out)
{
    out.pFunction = static_cast<JnADFunction*>(mdl.NewObject("Order Entry", pk_TYPE_Function, nullptr));
    std::vector<JnObj*> fields;
    if (!out.pFunction || !MakeFields(mdl, fields))
        return std::fprintf(stderr, "the statement tables or objects are missing\n"), false;
    for (int32_t i = 0; i < nCalled; ++i)
        out.called.push_back(mdl.NewObject(("Price Check " + std::to_string(i)).c_str(), pk_TYPE_Function, nullptr));
    out.pRoot = Build(nStatements, out.pFunction, out.called, fields);
    pkRyGetVariableStore(out.pFunction)->LookUp(0);
    app.callbacks().iMessages = 0;
    const double d0 = Now();
    JnContainer<JnADBlock> subroutines;
    out.pRoot->CheckTree(&subroutines);
    out.dCheck = Now() - d0;
    return true;
}

int RunCheck(int32_t nStatements)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), 1;
    auto pMdl = std::make_unique<JnLocalMdl>();
    app.callbacks().fQuiet = true;
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    RyQueryStoreMgr mgr;
    JnADTable table(1);
    CheckedDiagram diagram;
    if (!fBuildAndCheck(*pMdl, app, nStatements, kCalledFunctions, diagram)) return 1;
    int32_t nInvalid = 0;
    JnContainer<JnADBlock> blocks;
    diagram.pRoot->FindAllComponents(blocks, BLK_ANYKIND, 1);
    for (JnADBlock* p : blocks) nInvalid += !p->rfValid();
    std::printf("statements %d checked %.4f s %.3f us/stmt | invalid %d messages %d\n", nStatements, diagram.dCheck,
                diagram.dCheck / static_cast<double>(nStatements) * 1e6, nInvalid, app.callbacks().iMessages);
    delete diagram.pRoot;
    delete VAR_TABLES;
    return nInvalid == 0 ? 0 : 1;
}
// The diagram with a called function of its own for every call: checked (each call
// finds its function among the store's called ones, or adds it), then closed while the
// function's variable store keeps the records of the calls.
int RunClose(int32_t nStatements)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), 1;
    auto pMdl = std::make_unique<JnLocalMdl>();
    app.callbacks().fQuiet = true;
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    RyQueryStoreMgr mgr;
    JnADTable table(1);
    CheckedDiagram diagram;
    if (!fBuildAndCheck(*pMdl, app, nStatements, nStatements / 10, diagram)) return 1;
    const double d1 = Now();
    delete diagram.pRoot;
    const double d2 = Now();
    const size_t nCalls = pkRyGetVariableStore(diagram.pFunction)->CallsTo(diagram.called.front()).size();
    const double n = static_cast<double>(nStatements);
    std::printf("statements %d functions called %zu | check %.4f s %.3f us/stmt | close %.4f s %.3f us/stmt | "
                "messages %d\n",
                nStatements, diagram.called.size(), diagram.dCheck, diagram.dCheck / n * 1e6, d2 - d1,
                (d2 - d1) / n * 1e6, app.callbacks().iMessages);
    delete VAR_TABLES;
    return nCalls == 0 && app.callbacks().iMessages == 0 ? 0 : 1;
}
// Parses the statement on a model where Amount has that many homonyms; the time per parse.
int Homonyms(int32_t nHomonyms, double& dPerParse)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), 1;
    auto pMdl = std::make_unique<JnLocalMdl>();
    app.callbacks().fQuiet = true;
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    RyQueryStoreMgr mgr;
    JnADTable table(1);
    JnObj* pFunction = pMdl->NewObject("Order Entry", pk_TYPE_Function, nullptr);
    pMdl->NewObject("Total", pk_TYPE_Field, nullptr);
    for (int i = 0; i < nHomonyms; ++i)
        pMdl->NewObject("Amount", pk_TYPE_Field,
                        pMdl->NewObject(("Owner " + std::to_string(i)).c_str(), pk_TYPE_Entity, nullptr));
    const JnADTabOperation* pSet = nullptr;
    for (JnADTabOperation* p = table.pkGetFirstOperation(); p && !pSet; p = p->pNext)
        if (p->iId == 1001) pSet = p;
    if (!pFunction || !pSet) return std::fprintf(stderr, "the model or the tables were not made\n"), 1;
    constexpr int kParses = 200;
    size_t nPaths = 0;
    const double t0 = Now();
    for (int k = 0; k < kParses; ++k) {
        RyADEntryContext context(pFunction);
        RyADLattice lattice(pSet, "Set");
        ResetParseRun(context);
        lattice.pRoot()->Extend("Total = Amount", 0, context, nullptr);
        RyADSyntaxResults results;
        lattice.pRoot()->RunSyntaxPhase(context, results, nullptr);
        RyADParsePaths paths;
        RunSemanticPhase(results, context, pSet, paths, nullptr);
        for (auto& pPath : paths)
            for (auto& pItem : pPath->rItems())
                if (!pItem->chain.empty()) pItem->ResolveObjects(context, pSet);
        CheckPathItems(paths, context, pSet, nullptr);
        nPaths = paths.size();
    }
    dPerParse = (Now() - t0) / kParses;
    std::printf("homonyms %d readings %zu parse %.3f us\n", nHomonyms, nPaths, dPerParse * 1e6);
    delete VAR_TABLES;
    return nPaths == static_cast<size_t>(nHomonyms) ? 0 : 1;
}
// A Set statement's text of about that many characters: "Total = Amount + Amount + ...", or
// with fParens the operand inside that many pairs of parentheses.
std::string SetText(int32_t nCharacters, int fParens)
{
    std::string str = "Total = ";
    if (fParens)
        return str + std::string(static_cast<size_t>(nCharacters), '(') + "Amount" +
               std::string(static_cast<size_t>(nCharacters), ')');
    str += "Amount";
    while (static_cast<int32_t>(str.size()) + 9 <= nCharacters) str += " + Amount";
    return str;
}

// Parses the Set statement through every phase of the parser's front end: the seconds a
// parse, and the lexical and syntax phases' share.
int Parse(int32_t nCharacters, int fParens)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), 1;
    auto pMdl = std::make_unique<JnLocalMdl>();
    app.callbacks().fQuiet = true;
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    RyQueryStoreMgr mgr;
    JnADTable table(1);
    JnObj* pFunction = pMdl->NewObject("Order Entry", pk_TYPE_Function, nullptr);
    JnObj* pNumeric = JnADTable::pkFindTableSystem("Numeric");
    JnObj* pTotal = pMdl->NewObject("Total", pk_TYPE_Field, nullptr);
    JnObj* pAmount = pMdl->NewObject("Amount", pk_TYPE_Field, nullptr);
    const JnADTabOperation* pSet = nullptr;
    for (JnADTabOperation* p = table.pkGetFirstOperation(); p && !pSet; p = p->pNext)
        if (p->iId == 1001) pSet = p;
    if (!pFunction || !pNumeric || !pTotal || !pAmount || !pSet ||
        !pMdl->CreateTriple(pTotal, pk_VERB_FldTypeSys, pNumeric, 1) ||
        !pMdl->CreateTriple(pAmount, pk_VERB_FldTypeSys, pNumeric, 1))
        return std::fprintf(stderr, "the model or the tables were not made\n"), 1;
    const std::string strText = SetText(nCharacters, fParens);
    const int nRuns = std::max(1, 20000 / static_cast<int>(strText.size()));
    double dLexical = 0, dSyntax = 0, dAll = 0;
    size_t nPaths = 0, nAccepted = 0;
    int iLongest = 0;
    for (int k = 0; k < nRuns; ++k) {
        const double t0 = Now();
        RyADEntryContext context(pFunction);
        RyADLattice lattice(pSet, "Set");
        ResetParseRun(context);
        lattice.pRoot()->Extend(strText.c_str(), 0, context, nullptr);
        const double t1 = Now();
        RyADSyntaxResults results;
        lattice.pRoot()->RunSyntaxPhase(context, results, nullptr);
        const double t2 = Now();
        RyADParsePaths paths;
        RunSemanticPhase(results, context, pSet, paths, nullptr);
        for (auto& pPath : paths)
            for (auto& pItem : pPath->rItems())
                if (!pItem->chain.empty()) pItem->ResolveObjects(context, pSet);
        CheckPathItems(paths, context, pSet, nullptr);
        const double t3 = Now();
        dLexical += t1 - t0;
        dSyntax += t2 - t1;
        dAll += t3 - t0;
        nPaths = paths.size();
        nAccepted = results.accepted.size();
        iLongest = context.iLongestWord(0);
    }
    const double n = static_cast<double>(strText.size()) * nRuns;
    std::printf("%s %zu characters (words up to %d) accepted %zu readings %zu | parse %.4f s %.3f us/char | lexical "
                "%.3f us/char | "
                "syntax %.3f us/char\n",
                fParens ? "parentheses" : "set", strText.size(), iLongest, nAccepted, nPaths, dAll / nRuns,
                dAll / n * 1e6, dLexical / n * 1e6, dSyntax / n * 1e6);
    delete VAR_TABLES;
    return nAccepted > 0 ? 0 : 1;
}

// The diagram of that many statements, a fifth of its Sets naming a field through a variable
// of its own (an Output of a call qualified by a field), destroyed while the function's
// variable store holds every variable: the seconds a statement.
int Destroy(int32_t nStatements)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), 1;
    auto pMdl = std::make_unique<JnLocalMdl>();
    app.callbacks().fQuiet = true;
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    RyQueryStoreMgr mgr;
    JnADTable table(1);
    auto* pFunction = static_cast<JnADFunction*>(pMdl->NewObject("Order Entry", pk_TYPE_Function, nullptr));
    std::vector<JnObj*> fields;
    JnObj* pOutputVar = pMdl->NewObject("Output", pk_TYPE_Variable, nullptr);
    JnObj* pCalled = pMdl->NewObject("Price Check", pk_TYPE_Function, nullptr);
    if (!pFunction || !pOutputVar || !pCalled || !MakeFields(*pMdl, fields))
        return std::fprintf(stderr, "the statement tables or objects are missing\n"), 1;
    JnADBlock* pRoot = Build(nStatements, pFunction, {pCalled}, fields);
    RyVariableStore* pStore = pkRyGetVariableStore(pFunction);
    int32_t nNamed = 0;
    JnContainer<JnADBlock> sets;
    pRoot->FindAllComponents(sets, BLK_ASSIGNMENT, 1);
    for (JnADBlock* pSetBlock : sets) {
        if (nNamed >= nStatements / 5) break;
        JnObj* pQualifier = pMdl->NewObject(("Qualifier " + std::to_string(nNamed)).c_str(), pk_TYPE_Field, nullptr);
        JnADToken* pKeyToken = FieldToken(pQualifier, pFunction, pSetBlock);
        RyVariableKey key;
        key.Init(pOutputVar, VC_QualifiedCallOutput, pCalled, pFunction, pSetBlock, pKeyToken);
        delete pKeyToken;
        JnADToken* pOperand = pSetBlock->pkGetTokens()->PeekHead();
        pOperand->SetVariable(&key);
        pOperand->pkGetVar();
        ++nNamed;
    }
    const int32_t nVariables = pStore->rVariables().iGetLength();
    const double d0 = Now();
    delete pRoot;
    const double d1 = Now();
    std::printf("statements %d naming a variable's field %d variables %d | destroy %.4f s %.3f us/stmt\n", nStatements,
                nNamed, nVariables, d1 - d0, (d1 - d0) / nStatements * 1e6);
    delete VAR_TABLES;
    return nVariables >= nNamed ? 0 : 1;
}
} // namespace

// The diagram in an editor window: the seconds of opening it, of rebuilding its lines at
// depth All, and of measuring and drawing every line.
int RunEditor(int32_t nStatements)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), 1;
    auto pMdl = std::make_unique<JnLocalMdl>();
    app.callbacks().fQuiet = true;
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    RyQueryStoreMgr mgr;
    JnADTable table(1);
    auto* pFunction = static_cast<JnADFunction*>(pMdl->NewObject("Order Entry", pk_TYPE_Function, nullptr));
    std::vector<JnObj*> fields;
    if (!pFunction || !MakeFields(*pMdl, fields)) return std::fprintf(stderr, "the objects were not made\n"), 1;
    std::vector<JnObj*> called;
    for (int i = 0; i < 10; ++i)
        called.push_back(pMdl->NewObject(("Price Check " + std::to_string(i)).c_str(), pk_TYPE_Function, nullptr));
    pFunction->AddLongProperty(new BenchProperty(LP_ACTIONDIAGRAM, pFunction));
    JnADBlock* pRoot = Build(nStatements, pFunction, called, fields);
    const int fSaved = Save(pFunction, pRoot);
    delete pRoot;
    if (!fSaved) return std::fprintf(stderr, "the diagram was not saved\n"), 1;

    const double d0 = Now();
    auto pEditor = std::make_unique<JnWinActionDiagram>(pFunction, 0);
    const double d1 = Now();
    MenuCommandEvt all(kCmdADDepthAll, 0);
    pEditor->Dispatch(all);
    const double d2 = Now();
    JnADTextItemList& lines = pEditor->rkGetLines();
    QImage image(800, kADMaxLineHeight + 2, QImage::Format_RGB32);
    int64_t nHeight = 0;
    for (int i = 0; i < lines.iGetLength(); ++i) {
        MEASUREITEMSTRUCT measure;
        measure.CtlType = ODT_LISTBOX;
        measure.CtlID = kADLineBoxId;
        measure.itemID = static_cast<UINT>(i);
        measure.itemData = reinterpret_cast<uintptr_t>(lines.pkGet(i));
        pEditor->MeasureItem(&measure);
        nHeight += measure.itemHeight;
        RyDC dc(&image);
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_LISTBOX;
        draw.CtlID = kADLineBoxId;
        draw.itemID = static_cast<UINT>(i);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.hDC = &dc;
        draw.rcItem = RECT{0, 0, 800, static_cast<LONG>(measure.itemHeight)};
        draw.itemData = measure.itemData;
        pEditor->OwnerDraw(&draw);
    }
    const double d3 = Now();
    const int nLines = lines.iGetLength();
    auto Per = [nStatements](double d) { return d / static_cast<double>(nStatements) * 1e6; };
    std::printf("statements %d lines %d | open %.4f s %.3f us/stmt | rebuild %.4f s %.3f us/stmt | measure and draw "
                "%.4f s %.3f us/stmt (height %lld)\n",
                nStatements, nLines, d1 - d0, Per(d1 - d0), d2 - d1, Per(d2 - d1), d3 - d2, Per(d3 - d2),
                static_cast<long long>(nHeight));
    pEditor.reset();
    delete VAR_TABLES;
    return nLines > nStatements ? 0 : 1;
}

// Statements entered one after another into the diagram in an editor window, as the entry
// line enters them: the time per statement of parsing, inserting and checking, and of the
// rebuild of the lines that follows an Add.
int RunEnter(int32_t nStatements)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), 1;
    auto pMdl = std::make_unique<JnLocalMdl>();
    app.callbacks().fQuiet = true;
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    RyQueryStoreMgr mgr;
    JnADTable table(1);
    auto* pFunction = static_cast<JnADFunction*>(pMdl->NewObject("Order Entry", pk_TYPE_Function, nullptr));
    std::vector<JnObj*> fields;
    if (!pFunction || !MakeFields(*pMdl, fields)) return std::fprintf(stderr, "the objects were not made\n"), 1;
    AddLocalFields(*pMdl, pFunction, fields);
    std::vector<JnObj*> called;
    for (int i = 0; i < 10; ++i)
        called.push_back(pMdl->NewObject(("Price Check " + std::to_string(i)).c_str(), pk_TYPE_Function, nullptr));
    pFunction->AddLongProperty(new BenchProperty(LP_ACTIONDIAGRAM, pFunction));
    JnADBlock* pRoot = Build(nStatements, pFunction, called, fields);
    const int fSaved = Save(pFunction, pRoot);
    delete pRoot;
    if (!fSaved) return std::fprintf(stderr, "the diagram was not saved\n"), 1;
    auto pEditor = std::make_unique<JnWinActionDiagram>(pFunction, 0);
    MenuCommandEvt all(kCmdADDepthAll, 0);
    pEditor->Dispatch(all);
    const char* const texts[] = {"Set Amount 0 = Amount 1",
                                 "If Amount 0 == Amount 1",
                                 "Comment Entered",
                                 "Call Price Check 1",
                                 "Seq Entered",
                                 "Sub Entered"};
    constexpr int kEntered = 60;
    double dEnter = 0, dRebuild = 0;
    int nEntered = 0;
    int aMessages[6] = {};
    int aLastMessage[6] = {};
    for (int i = 0; i < kEntered; ++i) {
        // Each at the end of the function, as its last statement.
        JnADTextItemList& lines = pEditor->rkGetLines();
        JnADTextItem* pLast = lines.pkGet(lines.iGetLength() - 1);
        pEditor->SetCurrentLine(pLast);
        pEditor->SetInsertMode(pLast);
        const int nBefore = app.callbacks().iMessages;
        const double d0 = Now();
        // A subroutine's name is taken once.
        const std::string strText = i % 6 == 5 ? std::string(texts[5]) + " " + std::to_string(i) : texts[i % 6];
        JnADBlock* pBlock = pEditor->pkEnterStatement(kCmdADAdd, pLast, strText.c_str());
        if (pBlock && pEditor->fValidateNewBlock(pBlock)) ++nEntered;
        const double d1 = Now();
        if (app.callbacks().iMessages != nBefore) aLastMessage[i % 6] = app.callbacks().GetLastErrorId();
        aMessages[i % 6] += app.callbacks().iMessages - nBefore;
        JnWinActionDiagram::Refresh(pEditor.get(), 0, 0);
        const double d2 = Now();
        dEnter += d1 - d0;
        dRebuild += d2 - d1;
    }
    const int nLines = pEditor->rkGetLines().iGetLength();
    std::printf("statements %d entered %d of %d | parse, insert and check %.3f ms/stmt | rebuild after an Add "
                "%.3f us/line (%d lines)\n",
                nStatements, nEntered, kEntered, dEnter / kEntered * 1e3, dRebuild / kEntered / nLines * 1e6, nLines);
    // The texts that reported anything, with the last report's id; the count takes in the
    // reports that the trial parses hold back from the user.
    for (int i = 0; i < 6; ++i)
        if (aMessages[i]) std::printf("  \"%s\": %d messages, the last %d\n", texts[i], aMessages[i], aLastMessage[i]);
    pEditor.reset();
    delete VAR_TABLES;
    return nEntered == kEntered ? 0 : 1;
}

// The diagram exported as text and imported back in its place through the statement entry of
// the import's hidden editor window.
int RunText(int32_t nStatements)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), 1;
    auto pMdl = std::make_unique<JnLocalMdl>();
    app.callbacks().fQuiet = true;
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    RyQueryStoreMgr mgr;
    JnADTable table(1);
    auto* pFunction = static_cast<JnADFunction*>(pMdl->NewObject("Order Entry", pk_TYPE_Function, nullptr));
    std::vector<JnObj*> fields;
    if (!pFunction || !MakeFields(*pMdl, fields)) return std::fprintf(stderr, "the objects were not made\n"), 1;
    AddLocalFields(*pMdl, pFunction, fields);
    std::vector<JnObj*> called;
    for (int i = 0; i < 10; ++i)
        called.push_back(pMdl->NewObject(("Price Check " + std::to_string(i)).c_str(), pk_TYPE_Function, nullptr));
    pFunction->AddLongProperty(new BenchProperty(LP_ACTIONDIAGRAM, pFunction));
    JnADBlock* pRoot = Build(nStatements, pFunction, called, fields);
    // Two bindings on every call: a field passed to a field of the called function.
    JnContainer<JnADBlock> calls;
    pRoot->FindAllComponents(calls, BLK_FUNCTIONCALL, 1);
    for (JnADBlock* p : calls) {
        auto* pCall = static_cast<JnADFunctionCall*>(p);
        JnContainer<JnADBind> bindings;
        for (int k = 0; k < 2; ++k) {
            auto* pBind = new JnADBind;
            pBind->SetVariables(nullptr, fields[static_cast<size_t>(k)], nullptr, fields[static_cast<size_t>(k + 2)]);
            bindings.AddToTail(pBind);
        }
        pCall->SetBinding(1, pCall->pobjGetBaseCalled(), &bindings);
    }
    const int fSaved = Save(pFunction, pRoot);
    delete pRoot;
    if (!fSaved) return std::fprintf(stderr, "the diagram was not saved\n"), 1;

    const double d0 = Now();
    JnADTextExporter exporter(pFunction, 0);
    exporter.fWriteFunction();
    const double d1 = Now();
    JnADTextImporter importer(pFunction);
    const int fImported = importer.ImportText(exporter.rkText(), 1);
    const double d2 = Now();
    JnADTextExporter again(pFunction, 0);
    again.fWriteFunction();
    const int fSame = again.rkText() == exporter.rkText();
    auto Per = [nStatements](double d) { return d / static_cast<double>(nStatements) * 1e6; };
    std::printf("statements %d | export %.4f s %.3f us/stmt | import %.4f s %.3f us/stmt | %zu bytes, %s\n",
                nStatements, d1 - d0, Per(d1 - d0), d2 - d1, Per(d2 - d1), exporter.rkText().size(),
                fSame ? "written again the same" : "written again differently");
    delete VAR_TABLES;
    return fImported && fSame ? 0 : 1;
}

constexpr int32_t kExportStatements = 40;

// The seconds of the full export of that many functions; negative when a text was not written.
double RunExport(int32_t nFunctions, const std::string& strDir)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), -1;
    auto pMdl = std::make_unique<JnLocalMdl>();
    app.callbacks().fQuiet = true;
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    RyQueryStoreMgr mgr;
    JnADTable table(1);
    std::vector<JnObj*> fields;
    if (!MakeFields(*pMdl, fields)) return std::fprintf(stderr, "the statement tables or fields are missing\n"), -1;
    std::vector<JnObj*> functions;
    for (int32_t i = 0; i < nFunctions; ++i) {
        functions.push_back(pMdl->NewObject(("Order Step " + std::to_string(i)).c_str(), pk_TYPE_Function, nullptr));
        if (!functions.back()) return std::fprintf(stderr, "the functions were not made\n"), -1;
    }
    for (int32_t i = 0; i < nFunctions; ++i) {
        auto* pFunction = static_cast<JnADFunction*>(functions[static_cast<size_t>(i)]);
        AddLocalFields(*pMdl, pFunction, fields);
        pFunction->AddLongProperty(new BenchProperty(LP_ACTIONDIAGRAM, pFunction));
        const std::vector<JnObj*> called{functions[static_cast<size_t>((i + 1) % nFunctions)],
                                         functions[static_cast<size_t>((i + 7) % nFunctions)]};
        JnADBlock* pRoot = Build(kExportStatements, pFunction, called, fields);
        const int fSaved = Save(pFunction, pRoot);
        delete pRoot;
        if (!fSaved) return std::fprintf(stderr, "a diagram was not saved\n"), -1;
    }
    const std::string strFolder = strDir + "/export-" + std::to_string(nFunctions);
    std::filesystem::create_directories(strFolder);
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const double d0 = Now();
    const std::vector<JnObj*> selected = RySelectADExportFunctions(0);
    const RyADExportResult result = RyExportActionDiagrams(
        selected,
        [&](JnObj* pFunction) {
            std::string strPath = strFolder;
            return RYCallFullADExport(pFunction, 1, strPath.data(), false);
        },
        nullptr);
    const double d = Now() - d0;
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    // The program's own time beside the kernel's (each file created, written and synced).
    auto Seconds = [](const timeval& a, const timeval& b) {
        return static_cast<double>(b.tv_sec - a.tv_sec) + static_cast<double>(b.tv_usec - a.tv_usec) / 1e6;
    };
    const double dUser = Seconds(before.ru_utime, after.ru_utime);
    const double dSystem = Seconds(before.ru_stime, after.ru_stime);
    uintmax_t nBytes = 0;
    int32_t nFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(strFolder)) {
        nBytes += entry.file_size();
        ++nFiles;
    }
    std::filesystem::remove_all(strFolder);
    delete VAR_TABLES;
    std::printf("functions %d | export %.3f s %.1f us/function | user %.1f us/function, system %.1f us/function | "
                "%d files, %.1f KB each\n",
                nFunctions, d, d / static_cast<double>(nFunctions) * 1e6, dUser / static_cast<double>(nFunctions) * 1e6,
                dSystem / static_cast<double>(nFunctions) * 1e6, nFiles,
                static_cast<double>(nBytes) / 1024.0 / std::max(nFiles, 1));
    if (result.iFailed || result.iWritten != nFunctions || nFiles != nFunctions)
        return std::fprintf(stderr, "%d of %d texts written\n", nFiles, nFunctions), -1;
    return d;
}

// The sizes the command line gives after the mode, else 1,000 and 10,000.
std::vector<int32_t> ModeSizes(int argc, char** argv)
{
    std::vector<int32_t> sizes;
    for (int i = 2; i < argc; ++i) sizes.push_back(static_cast<int32_t>(std::atol(argv[i])));
    if (sizes.empty()) sizes = {1000, 10000};
    return sizes;
}

// The modes that need the editor's windows and the statement tables run offscreen.
void StartWindowMode()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    RyEnsureGuiApplication();
    InitStock();
}

// Runs one window mode at each size; 0 when every size passed.
int RunWindowMode(int argc, char** argv, int (*pfnRun)(int32_t))
{
    StartWindowMode();
    int iResult = 0;
    for (int32_t n : ModeSizes(argc, argv)) iResult |= pfnRun(n);
    DeleteStock();
    return iResult;
}

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--export") {
        StartWindowMode();
        const std::vector<int32_t> sizes = ModeSizes(argc, argv);
        const std::string strDir =
            std::filesystem::temp_directory_path() / ("ryactdg-export-bench-" + std::to_string(getpid()));
        int iResult = 0;
        double dFirst = 0;
        for (int32_t n : sizes) {
            const double d = RunExport(n, strDir);
            if (d < 0) {
                iResult = 1;
                continue;
            }
            const double dPer = d / static_cast<double>(n);
            if (dFirst == 0) {
                dFirst = dPer;
                continue;
            }
            const double dRatio = dPer / dFirst;
            std::printf("  %d functions: %.2f times the time per function of %d\n", n, dRatio, sizes.front());
            if (dRatio > 1.5) iResult = 1;
        }
        std::filesystem::remove_all(strDir);
        DeleteStock();
        return iResult;
    }
    if (argc > 1 && std::string(argv[1]) == "--text") return RunWindowMode(argc, argv, RunText);
    if (argc > 1 && std::string(argv[1]) == "--enter") return RunWindowMode(argc, argv, RunEnter);
    if (argc > 1 && std::string(argv[1]) == "--editor") return RunWindowMode(argc, argv, RunEditor);
    if (argc > 1 && (std::string(argv[1]) == "--parse" || std::string(argv[1]) == "--destroy")) {
        const int fParse = std::string(argv[1]) == "--parse";
        std::vector<int32_t> sizes;
        for (int i = 2; i < argc; ++i) sizes.push_back(static_cast<int32_t>(std::atol(argv[i])));
        const int fDefault = sizes.empty();
        if (fDefault)
            sizes = fParse ? std::vector<int32_t>{250, 2000, 10000} : std::vector<int32_t>{1000, 10000, 50000};
        int iResult = 0;
        for (int32_t n : sizes) iResult |= fParse ? Parse(n, 0) : Destroy(n);
        if (fParse && fDefault) iResult |= Parse(1000, 1);
        return iResult;
    }
    if (argc > 1 && std::string(argv[1]) == "--homonyms") {
        std::vector<int32_t> counts;
        for (int i = 2; i < argc; ++i) counts.push_back(static_cast<int32_t>(std::atol(argv[i])));
        if (counts.empty()) counts = {10, 30};
        int iResult = 0;
        double dFirst = 0;
        for (int32_t n : counts) {
            double d = 0;
            iResult |= Homonyms(n, d);
            if (dFirst == 0)
                dFirst = d;
            else
                std::printf("  %d homonyms cost %.2f times %d\n", n, d / dFirst, counts.front());
        }
        return iResult;
    }
    std::vector<int32_t> sizes;
    const int fCheck = argc > 1 && std::string(argv[1]) == "--check";
    const int fClose = argc > 1 && std::string(argv[1]) == "--close";
    for (int i = 1 + fCheck + fClose; i < argc; ++i) sizes.push_back(static_cast<int32_t>(std::atol(argv[i])));
    if (sizes.empty()) sizes = {1000, 10000};
    if (fClose) {
        int iResult = 0;
        for (int32_t n : sizes) iResult |= RunClose(n);
        return iResult;
    }
    if (fCheck) {
        int iResult = 0;
        for (int32_t n : sizes) iResult |= RunCheck(n);
        return iResult;
    }
    const std::string strDir = std::filesystem::temp_directory_path() / ("ryactdg-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(strDir);
    int iResult = 0;
    for (int32_t n : sizes) iResult |= Run(n, strDir);
    std::filesystem::remove_all(strDir);
    return iResult;
}
