// The RPG generator's calls in the started program: a function's call blocks of internal,
// external, API and "Meta" functions generated into its member, the parameter mapping's moves
// and warnings in both "Parameter_Interface" styles, and the parameter interfaces of the
// function generated and of the external functions it calls. Every member is judged by our
// RPG checker.
#include "program/tests/programfixture.h"

#include "hostagent/check/hostfilecheck.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpggenerator.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/parse/jnadstream.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/rytextlines.h"
#include "repository/object/jndeletebucket.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Only blanks are cut, tabs stay. An all-blank string is answered early, since substr at npos
// would throw.
std::string Trim(const std::string& str)
{
    const size_t a = str.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return str.substr(a, str.find_last_not_of(' ') - a + 1);
}

// Columns count from 1 and both ends are included, as in the RPG layout: 28 to 32 becomes
// substr(27, 5). A line that ends within the range gives what it has, one that ends before it an
// empty string.
std::string Cols(const std::string& str, int iFrom, int iTo)
{
    if (str.size() < static_cast<size_t>(iFrom)) return "";
    return Trim(str.substr(static_cast<size_t>(iFrom - 1), static_cast<size_t>(iTo - iFrom + 1)));
}

// The calculation lines as "factor 1|operation|factor 2|result".
std::vector<std::string> Calcs(const std::string& strMember)
{
    std::vector<std::string> calcs;
    for (const std::string& str : SplitLines(strMember)) {
        // Column 6 holds the specification type and column 7 an asterisk on a comment line. The
        // length test must come first, as it guards both index reads. Comment lines never reach
        // the calculations, so tests that look for comment text search the member's own lines
        // instead.
        if (str.size() < 7 || str[5] != 'C' || str[6] == '*') continue;
        // An empty column leaves its bars in place, so a PARM with nothing in factor 2 and PZ1 as
        // result reads "|PARM||PZ1". Tests use the bars to pin a text to its column: "|CALL|P"
        // matches only a factor 2 that begins with P.
        calcs.push_back(Cols(str, 18, 27) + "|" + Cols(str, 28, 32) + "|" + Cols(str, 33, 42) + "|" +
                        Cols(str, 43, 48));
    }
    return calcs;
}

// Counts lines, not hits: a line that holds the part twice counts once.
int Count(const std::vector<std::string>& lines, const std::string& strPart)
{
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& s) { return s.find(strPart) != std::string::npos; }));
}

// Counts every hit in the whole text, several on one line included. The search resumes one
// character further on, so overlapping hits count too.
int Count(const std::string& str, const std::string& strPart)
{
    int n = 0;
    for (size_t i = str.find(strPart); i != std::string::npos; i = str.find(strPart, i + 1)) ++n;
    return n;
}

// The index of the first line holding the part from iFrom on; -1.
int Find(const std::vector<std::string>& lines, const std::string& strPart, int iFrom = 0)
{
    for (size_t i = static_cast<size_t>(iFrom); i < lines.size(); ++i)
        if (lines[i].find(strPart) != std::string::npos) return static_cast<int>(i);
    return -1;
}

// A binding: the called function's variable and field, the caller's variable (null: none, the
// field a value or nothing) and field or value.
struct Bind {
    // Both variables are given by name and looked up in Diagram::Call, so they must have been made
    // with Variable() before the call is built.
    const char* pszParameter;
    JnObj* pParameterField;
    const char* pszArgument;
    JnObj* pArgument;
};
} // namespace

namespace {
// A generator that writes what the script writes into the body before the function code.
class ScriptedCallGenerator : public JnRPGGenerator {
public:
    // The script runs inside Generate(), so whatever it captures by reference must outlive that
    // call.
    ScriptedCallGenerator(JnObj* pFunction, std::function<void(JnRPGGenerator&)> fn)
        : JnRPGGenerator(pFunction), m_fn(std::move(fn))
    {
    }
    void GenFunctionCode() override
    {
        // The key is set to the body of the calculations first, so that the lines of the script
        // are placed there. The base class then generates the function's own code as usual.
        SetSeqKey(kRPGKeyCalculations, 0, kRPGPosBody);
        m_fn(*this);
        JnRPGGenerator::GenFunctionCode();
    }

private:
    std::function<void(JnRPGGenerator&)> m_fn;
};
} // namespace

class RpgCallTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // A fatal failure in the base SetUp leaves only that function, so it has to be asked for
        // here before the model is touched.
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        Options("");
        m_pA = Field("A", "Numeric", 9, 2);
        m_pB = Field("B", "Numeric", 9, 2);
        m_pX = Field("X", "Character", 1);
        m_pS = Field("S", "Character", 10);
        // A value object of field A with the text "1". The length 2 counts the character and its
        // terminating null. The triple from A to the value follows once the text is set.
        m_pOne = ModelObjects::Obj("One", pk_TYPE_Value, m_pA);
        JnLargeProperty* pText = m_pOne->pkGetLargeProperty(LP_VALUE);
        EXPECT_TRUE(pText && pText->fSetText("1", 2));
        ModelObjects::Trp(m_pA, pk_VERB_FldValueVal, m_pOne);
        // Codes is the array field: it occurs 4 times, and the number object that says so holds
        // one child field for each occurrence, named "1" to "4".
        m_pCodes = Field("Codes", "Character", 2);
        JnObj* pCount = ModelObjects::Obj("4", pk_TYPE_Number, m_pCodes);
        ModelObjects::Trp(m_pCodes, pk_VERB_FldOccursNbr, pCount);
        for (int i = 1; i <= 4; ++i) ModelObjects::Obj(std::to_string(i).c_str(), pk_TYPE_Field, pCount);
    }
    void TearDown() override
    {
        JnGnrNewRun();
        OpenedProgramTest::TearDown();
    }
    // The build file with the sections and keys added.
    void Options(const std::string& strMore, const std::string& strOptions = "")
    {
        // The file is written anew each time, so nothing of an earlier call remains. strOptions
        // lands inside the [Options] section and needs bare keys, while strMore follows the
        // [RPG400Function] keys and has to open with a section header of its own.
        WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                       "[Options]\nRelease=550\nGenerateHeader=0\n" + strOptions +
                           "[Name allocation]\nEnabled=0\n"
                           "[RPG400Function]\nsourcedir=src/rpg400\nsourceext=rpg\n" +
                           strMore);
        // Options already read are dropped and a new run begun, so that the next generation goes
        // by the file just written. This lets a test switch styles between two generations.
        ReleaseBuildOptions();
        JnGnrNewRun();
    }

    JnObj* Named(JnObjType* pType, const char* pszName)
    {
        // Looks for the object first and makes it only when there is none, so fields A and B, both
        // of length 9, share one number object.
        JnObj* p = pType->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(pszName, pType);
    }
    JnObj* Field(const char* pszName, const char* pszType, int iLength, int iDecimals = -1)
    {
        JnObj* pField = ModelObjects::Obj(pszName, pk_TYPE_Field);
        ModelObjects::Trp(pField, pk_VERB_FldTypeSys, Named(pk_TYPE_System, pszType));
        ModelObjects::Trp(pField, pk_VERB_FldLengthNbr, Named(pk_TYPE_Number, std::to_string(iLength).c_str()));
        // The default of -1 writes no decimals at all, which is how the character fields are made.
        // A 0 would be written as a real number of decimals.
        if (iDecimals >= 0)
            ModelObjects::Trp(pField, pk_VERB_FldDecimalNbr, Named(pk_TYPE_Number, std::to_string(iDecimals).c_str()));
        return pField;
    }
    // An RPG400 function of the type; a file and implementation name when given.
    JnObj* Function(const char* pszName, const char* pszType, const char* pszFile = nullptr)
    {
        JnObj* pFunction = ModelObjects::Obj(pszName, pk_TYPE_Function);
        ModelObjects::Trp(pFunction, pk_VERB_FncTypeSys, Named(pk_TYPE_System, pszType));
        ModelObjects::Trp(pFunction, pk_VERB_FncLanguageSys, Named(pk_TYPE_System, "RPG400"));
        // The same name serves as file and implementation name, and Generate() later reads the
        // member under it. Internal and Meta functions are made without one.
        if (pszFile) {
            ModelObjects::Trp(pFunction, pk_VERB_FncFileNme, Named(pk_TYPE_Name, pszFile));
            ModelObjects::Trp(pFunction, pk_VERB_FncImplNme, Named(pk_TYPE_Name, pszFile));
        }
        return pFunction;
    }
    // A variable of the function holding the fields through the verb, of the occurrences when
    // above 1.
    void Variable(JnObj* pFunction, JnVerb* pVerb, const char* pszVariable, std::initializer_list<JnObj*> fields,
                  int iOccurs = 1)
    {
        JnObj* pVar = Named(pk_TYPE_Variable, pszVariable);
        for (JnObj* pField : fields) {
            // The function's triple points at the field, and the variable hangs on that triple.
            // Several fields under one variable name are thus several triples that share one
            // variable object.
            JnTriple* t = ModelObjects::Trp(pFunction, pVerb, pField);
            ModelObjects::Trp(t, pk_VERB_TrpForPflVar, pVar);
            // A count of 1 writes no triple, so a caller that passes 1 gets a variable without any
            // occurrence number.
            if (iOccurs > 1)
                ModelObjects::Trp(t, pk_VERB_TrpOccursNbr, Named(pk_TYPE_Number, std::to_string(iOccurs).c_str()));
        }
        // The store is looked up again after the triples are made, so that the variable can be
        // found by name when a diagram is built next.
        if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
    }
    static RyVariable* pkVariable(JnObj* pOwner, const char* pszName)
    {
        RyVariableStore* pStore = pkRyGetVariableStore(pOwner);
        if (!pStore) return nullptr;
        pStore->LookUp(0);
        // The names are compared exactly, case included. A name that isn't there gives null, which
        // Diagram::Call reports as a failed expectation.
        for (RyVariable* p : pStore->rVariables())
            if (std::strcmp(p->pszName(), pszName) == 0) return p;
        return nullptr;
    }

    // A diagram built under the root and saved into the function.
    class Diagram {
    public:
        explicit Diagram(JnObj* pFunction)
            : m_pFunction(pFunction),
              m_pRoot(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction))
        {
            // Brings the function's variables up to date before any statement or binding refers to
            // them by name.
            if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
        }
        ~Diagram() { delete m_pRoot; }
        // The diagram owns its root and deletes it, so a copy would delete the same block twice.
        Diagram(const Diagram&) = delete;
        Diagram& operator=(const Diagram&) = delete;
        JnADBlock* Root() const { return m_pRoot; }
        JnADBlock* Add(int eKind, JnADBlock* pParent)
        {
            JnADBlock* pBlock = JnADBlock::pkNewBlock(eKind, 1, pParent, m_pFunction, nullptr, 0, m_pFunction);
            // The block takes the next surrogate of the function, so blocks added one after
            // another, also in a later diagram of that function, draw from the same counter.
            pBlock->rsurLocalSur() = static_cast<JnADFunction*>(m_pFunction)->surNextSurrogate();
            pParent->AddChild(pBlock);
            return pBlock;
        }
        JnADBlock* Statement(int eKind, JnADBlock* pParent, const char* pszText)
        {
            JnADBlock* pBlock = Add(eKind, pParent);
            JnADStream stream;
            // The text is tokenized in the context of the function, so variables such as Rule
            // Work<B> must exist by then. A text that doesn't parse fails the test with the text
            // as message, but the block is still returned.
            stream.Tokenize(pszText, m_pFunction, pBlock);
            EXPECT_TRUE(stream.fIsOk() && stream.iCopyTokens(pBlock->pkGetTokens())) << pszText;
            return pBlock;
        }
        // A call of the function with the bindings (a null called function: a call of none).
        JnADBlock* Call(JnADBlock* pParent, JnObj* pCalled, const std::vector<Bind>& bindings)
        {
            auto* pCall = static_cast<JnADFunctionCall*>(Add(BLK_FUNCTIONCALL, pParent));
            // The block stays in the diagram without a called function, the case of a call of
            // none.
            if (!pCalled) return pCall;
            pCall->SetBaseCalled(pCalled);
            // The caller also gets a triple that says it calls the function. It is made only when
            // missing, so two calls of one function share it.
            ModelObjects::mdl()->HasOrCreateTriple(m_pFunction, pk_VERB_FncCallsFnc, pCalled);
            JnContainer<JnADBind> list;
            for (const Bind& b : bindings) {
                // A null name is a valid case and leaves the key null, as for an argument that is
                // a value. A name that is given but not found is a failure of the test's own
                // setup.
                RyVariable* pParameter = b.pszParameter ? pkVariable(pCalled, b.pszParameter) : nullptr;
                RyVariable* pArgument = b.pszArgument ? pkVariable(m_pFunction, b.pszArgument) : nullptr;
                EXPECT_TRUE(!b.pszParameter || pParameter) << b.pszParameter;
                EXPECT_TRUE(!b.pszArgument || pArgument) << b.pszArgument;
                auto* pBind = new JnADBind;
                // The parameter side comes first and the caller's side second, each as variable
                // key and object. For {"Input", m_pA, nullptr, m_pOne} the caller's key is null
                // and the object is the value One.
                pBind->SetVariables(pParameter ? &pParameter->rKey() : nullptr, b.pParameterField,
                                    pArgument ? &pArgument->rKey() : nullptr, b.pArgument);
                list.AddToTail(pBind);
            }
            pCall->SetBinding(1, pCalled, &list);
            return pCall;
        }
        void Save()
        {
            // A diagram counts for Generate() only once it is saved here. Blocks added afterwards
            // remain in memory.
            JnADSaveRequest request;
            EXPECT_TRUE(request.fInit(m_pFunction, m_pRoot, nullptr, nullptr) && request.Store());
        }

    private:
        JnObj* m_pFunction;
        JnADBlock* m_pRoot;
    };

    // The member of the function (its file name), generated by the RPG generator; what the
    // run answered into piResult, the generator given to pInspect before it goes.
    std::string Generate(JnObj* pFunction, const char* pszFile, int* piResult = nullptr,
                         const std::function<void(JnRPGGenerator&)>& inspect = {})
    {
        JnGnrNewRun();
        {
            // The inner scope ends the generator before the member is read back.
            JnRPGGenerator gen(pFunction);
            EXPECT_FALSE(gen.fCannotGenerate());
            const int iResult = gen.Generate();
            if (piResult) *piResult = iResult;
            // Called while the generator still lives, as its lists of functions go with it. A test
            // has to copy out what it wants to compare later.
            if (inspect) inspect(gen);
        }
        // The path follows the sourcedir and sourceext that Options() writes: CALLAPI becomes
        // src/rpg400/CALLAPI.rpg beside the model.
        const std::string strMember = ReadFileBytes(
            (fs::path(m_strModel).parent_path() / "src/rpg400" / (std::string(pszFile) + ".rpg")).string());
        // The checker returns its findings as lines, and an empty list is the only accepted
        // answer. A failure prints the whole member.
        EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>()) << strMember;
        return strMember;
    }

    // The member of the caller whose body is one call of pCalled made in memory, as the
    // checker of a saved diagram would not let it stand.
    std::string CallInMemory(JnObj* pCaller, const char* pszFile, JnObj* pCalled, const std::vector<Bind>& bindings,
                             int* piResult = nullptr)
    {
        {
            // Saves an empty diagram first, so the caller's stored body has no call of its own and
            // the only one in the member is the scripted one.
            Diagram d(pCaller);
            d.Save();
        }
        JnGnrNewRun();
        {
            // This second diagram is never saved. It is declared before the generator and so
            // destroyed after it, which keeps pCall alive while the script uses it.
            Diagram d(pCaller);
            auto* pCall = static_cast<JnADFunctionCall*>(d.Call(d.Root(), pCalled, bindings));
            pCall->SetCalled(pCalled);
            // The tokens know their variables once they know their functions, as a load makes them.
            if (JnContainer<JnADBind>* pBindings = pCall->pkGetBinding(0, 0))
                for (JnADBind* pBind : *pBindings) {
                    // The owners are set before the tokens are checked, as the check relies on
                    // them. The called function stands on the parameter side, the caller on the
                    // argument side.
                    pBind->SetOwner(pCalled, pCaller, nullptr, pCaller, pCall, nullptr);
                    pBind->fCheckTokens(pCalled, pCaller, pCaller, pCall);
                }
            ScriptedCallGenerator gen(pCaller, [&](JnRPGGenerator& g) { g.GenCall(pCall); });
            const int iResult = gen.Generate();
            if (piResult) *piResult = iResult;
        }
        const std::string strMember = ReadFileBytes(
            (fs::path(m_strModel).parent_path() / "src/rpg400" / (std::string(pszFile) + ".rpg")).string());
        EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>()) << strMember;
        return strMember;
    }

    // Set anew in SetUp for each test. The objects belong to the model and are not deleted here.
    JnObj *m_pA = nullptr, *m_pB = nullptr, *m_pX = nullptr, *m_pS = nullptr, *m_pOne = nullptr, *m_pCodes = nullptr;
};

// ---- Calls. ----

TEST_F(RpgCallTest, AMetaCallStandsForItsBlocksAndAnInternalFunctionIsWrittenOnceForTwoCalls)
{
    JnObj* pMeta = Function("Meta Part", "Meta");
    JnObj* pRule = Function("Call Rule", "Internal");
    Variable(pRule, pk_VERB_FncInputFld, "Amount", {m_pA});
    Variable(pRule, pk_VERB_FncLocalFld, "Rule Work", {m_pB});
    {
        Diagram d(pRule);
        // An assignment to itself that serves as a marker: its text appears in the member wherever
        // the rule's body is written, so counting the text counts the bodies.
        d.Statement(BLK_ASSIGNMENT, d.Root(), "Rule Work<B> = Rule Work<B>");
        d.Save();
    }
    JnObj* pCaller = Function("Call Meta", "External", "CALLMETA");
    Variable(pCaller, pk_VERB_FncLocalFld, "W", {m_pA, m_pB});
    {
        Diagram d(pCaller);
        d.Call(d.Root(), pRule, {{"Amount", m_pA, "W", m_pA}});
        d.Call(d.Root(), pRule, {{"Amount", m_pA, "W", m_pA}});
        d.Save();
    }
    int iFunctions = 0, fRuleListed = 0, fMetaListed = 0;
    JnGnrNewRun();
    {
        // The meta call with a block nested in it, as the meta code makes it.
        Diagram meta(pCaller);
        JnADBlock* pMetaCall = meta.Call(meta.Root(), pMeta, {});
        // The call is never saved and loaded, so the function called is set by hand next to the
        // base one that Call() has set.
        static_cast<JnADFunctionCall*>(pMetaCall)->SetCalled(pMeta);
        JnADBlock* pNested = meta.Add(BLK_COMMENT, pMetaCall);
        static_cast<JnADComment*>(pNested)->fSetComment("Nested in the meta call");
        pNested->Check(nullptr);
        // This test drives its own generator instead of using Generate(), because the meta call
        // exists only in memory. GenCall must answer 1 for it. The two saved calls of the rule are
        // generated after it by the base class.
        ScriptedCallGenerator gen(
            pCaller, [&](JnRPGGenerator& g) { EXPECT_EQ(g.GenCall(static_cast<JnADFunctionCall*>(pMetaCall)), 1); });
        gen.Generate();
        iFunctions = gen.rkGetFncs().iGetLength();
        for (JnGenRPGFnc* p : gen.rkGetFncs()) {
            // The flags add up instead of being set, so a function listed twice gives 2 and fails
            // the comparison with 1.
            fRuleListed += p->pobjGetRealObject() == pRule;
            fMetaListed += p->pobjGetRealObject() == pMeta;
        }
    }
    const std::string strMember =
        ReadFileBytes((fs::path(m_strModel).parent_path() / "src/rpg400/CALLMETA.rpg").string());
    EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>()) << strMember;
    const std::vector<std::string> calcs = Calcs(strMember);
    // The meta call's nested block stands where the call is; no function of it is called.
    const int iMeta = Find(SplitLines(strMember), "Call Meta Part");
    ASSERT_GE(iMeta, 0) << strMember;
    // The search starts at the meta call's own line, and the nested comment is expected exactly
    // two lines below it.
    EXPECT_EQ(Find(SplitLines(strMember), "Nested in the meta call", iMeta), iMeta + 2) << strMember;
    EXPECT_EQ(Count(calcs, "|CALL|P"), 0) << strMember;
    // The rule is the only function that gets a subroutine, so number 01 is used and 02 must not
    // appear, neither for the second call nor for the meta function.
    EXPECT_EQ(Count(calcs, "FNCZ02"), 0) << strMember;
    EXPECT_EQ(fMetaListed, 0);
    // Two calls of the rule, its subroutine once, the rule listed once after the caller.
    EXPECT_EQ(Count(calcs, "|EXSR|FNCZ01|"), 2) << strMember;
    EXPECT_EQ(Count(calcs, "FNCZ01|BEGSR|"), 1) << strMember;
    EXPECT_EQ(Count(strMember, "Set Rule Work<B> = Rule Work<B>"), 1) << strMember;
    // The caller itself and the rule make two. The meta function is not among them.
    EXPECT_EQ(iFunctions, 2);
    EXPECT_EQ(fRuleListed, 1);
}

TEST_F(RpgCallTest, ADualParameterMovesInAndBackAnInputOneOnlyInInBothStyles)
{
    JnObj* pHistory = Function("Call History", "External", "CALLHST");
    Variable(pHistory, pk_VERB_FncInputFld, "Key", {m_pS});
    Variable(pHistory, pk_VERB_FncDualFld, "Price", {m_pA});
    JnObj* pCaller = Function("Call Dual", "External", "CALLDUAL");
    Variable(pCaller, pk_VERB_FncLocalFld, "W", {m_pA, m_pS});
    {
        Diagram d(pCaller);
        // The bindings stand in the other order than the parameters were declared, Price before
        // Key. The test counts the moves and does not depend on their order.
        d.Call(d.Root(), pHistory, {{"Price", m_pA, "W", m_pA}, {"Key", m_pS, "W", m_pS}});
        d.Save();
    }
    // Both rounds generate the same saved diagram. Only the build file differs.
    for (const char* pszStyle : {"1", "0"}) {
        SCOPED_TRACE(pszStyle);
        Options(std::string("[RPG400Fnc]\nParameter_Interface=") + pszStyle + "\n");
        const std::vector<std::string> calcs = Calcs(Generate(pCaller, "CALLDUAL"));
        const int iCall = Find(calcs, "|CALL|P");
        // Has to be fatal, since -1 would put the ranges below outside the vector.
        ASSERT_GE(iCall, 0);
        // Both arguments in before the call; only the price back after it.
        std::vector<std::string> before(calcs.begin(), calcs.begin() + iCall);
        std::vector<std::string> after(calcs.begin() + iCall + 1, calcs.end());
        // The numeric price moves with Z-ADD and the character key with MOVEL, so the operation
        // tells which of the two a move belongs to. The part after the call runs to the end of the
        // member.
        EXPECT_EQ(Count(before, "|Z-ADD|"), 1);
        EXPECT_EQ(Count(before, "|MOVEL|F"), 1);
        EXPECT_EQ(Count(after, "|Z-ADD|F"), 1);
        EXPECT_EQ(Count(after, "|MOVEL|F"), 0);
    }
}

TEST_F(RpgCallTest, AnApiFunctionGetsAParmPerFieldOfItsInputAndOneForAVariableNamedOtherwise)
{
    JnObj* pApi = Function("Call Api", "API", "APIPGM");
    // The variable named Input gives one PARM for each of its three fields, the one named Options
    // a single PARM for its structure. That makes the four expected below.
    Variable(pApi, pk_VERB_FncInputFld, "Input", {m_pA, m_pX, m_pS});
    Variable(pApi, pk_VERB_FncInputFld, "Options", {m_pB});
    JnObj* pCaller = Function("Call Of Api", "External", "CALLAPI");
    Variable(pCaller, pk_VERB_FncLocalFld, "W", {m_pA, m_pB, m_pX, m_pS});
    {
        Diagram d(pCaller);
        // A value for the amount, the other fields from the work variable.
        d.Call(d.Root(), pApi,
               {{"Input", m_pA, nullptr, m_pOne},
                {"Input", m_pX, "W", m_pX},
                {"Input", m_pS, "W", m_pS},
                {"Options", m_pB, "W", m_pB}});
        d.Save();
    }
    for (const char* pszStyle : {"1", "0"}) {
        SCOPED_TRACE(pszStyle);
        Options(std::string("[RPG400Fnc]\nParameter_Interface=") + pszStyle + "\n");
        const std::string strMember = Generate(pCaller, "CALLAPI");
        const std::vector<std::string> calcs = Calcs(strMember);
        // The program's name as a constant, called with a PARM per Input field and one of
        // the Options structure.
        EXPECT_NE(strMember.find("'APIPGM'              C         C"), std::string::npos) << strMember;
        // An API program is called through the constant checked above, so factor 2 begins with C,
        // where the external function of the test before has a P.
        const int iCall = Find(calcs, "|CALL|C");
        ASSERT_GE(iCall, 0) << strMember;
        std::vector<std::string> parms;
        // Collects the PARM lines that follow the CALL directly and stops at the first other
        // operation, so a PARM of some later call is not counted.
        for (size_t i = static_cast<size_t>(iCall) + 1;
             i < calcs.size() && calcs[i].find("|PARM|") != std::string::npos; ++i)
            parms.push_back(calcs[i]);
        ASSERT_EQ(parms.size(), 4u) << strMember;
        // The text after the last bar is the result field. Its first letter tells a single field
        // (F) from a structure (V).
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(parms[static_cast<size_t>(i)].substr(parms[static_cast<size_t>(i)].rfind('|') + 1, 1), "F");
        EXPECT_EQ(parms[3].substr(parms[3].rfind('|') + 1, 1), "V");
        // The value moves into its parameter once, as a literal of the value's constant.
        std::vector<std::string> before(calcs.begin(), calcs.begin() + iCall);
        EXPECT_EQ(Count(before, "|Z-ADD|C"), 1) << strMember;
    }
}

TEST_F(RpgCallTest, WithoutUsageTriplesNoCallIsRecordedAndTheModelKeepsItsTriples)
{
    JnObj* pRule = Function("Call Counted", "Internal");
    Variable(pRule, pk_VERB_FncInputFld, "Amount", {m_pA});
    {
        Diagram d(pRule);
        d.Save();
    }
    JnObj* pCaller = Function("Call Recorder", "External", "CALLREC");
    Variable(pCaller, pk_VERB_FncLocalFld, "W", {m_pA});
    {
        Diagram d(pCaller);
        d.Call(d.Root(), pRule, {{"Amount", m_pA, "W", m_pA}});
        d.Save();
    }
    // Walks the caller's linked triples. The count is taken after the diagram is saved, so it
    // includes those that building the call has made, and any further one would come from a
    // generation.
    auto Triples = [&]() {
        int n = 0;
        for (JnTriple* p = pCaller->pkGetTriples(); p; p = p->pkNext()) ++n;
        return n;
    };
    const int iTriples = Triples();
    for (const char* pszUsage : {"0", "1"}) {
        SCOPED_TRACE(pszUsage);
        Options("", std::string("Generate Usage Triples=") + pszUsage + "\n");
        // Starts at -1, which is neither false nor true, so the comparison also fails when the
        // inspection never ran.
        int fRecorded = -1;
        Generate(pCaller, "CALLREC", nullptr,
                 [&](JnRPGGenerator& gen) { fRecorded = gen.rkCalledFunctions().fHas(pRule); });
        EXPECT_EQ(fRecorded, *pszUsage == '1');
        // The calls of RPG members are no triples of their own.
        EXPECT_EQ(Triples(), iTriples);
    }
}

TEST_F(RpgCallTest, ACallOfADeletedFunctionOrOfNoneIsAnInternalFailureAndTheMemberStaysWhole)
{
    JnObj* pGone = Function("Call Gone", "Internal");
    Variable(pGone, pk_VERB_FncInputFld, "Amount", {m_pA});
    {
        Diagram d(pGone);
        d.Save();
    }
    JnObj* pCaller = Function("Call Nothing", "External", "CALLNONE");
    Variable(pCaller, pk_VERB_FncLocalFld, "W", {m_pA});
    {
        Diagram d(pCaller);
        d.Call(d.Root(), nullptr, {});
        d.Call(d.Root(), pGone, {{"Amount", m_pA, "W", m_pA}});
        d.Statement(BLK_ASSIGNMENT, d.Root(), "W<A> = W<A>");
        // The diagram is saved while the called function still exists, because its binding needs
        // that function's variables. Only then is the function deleted, and pGone is not used
        // again afterwards.
        d.Save();
    }
    JnContainer<JnObj> gone;
    gone.AddToTail(pGone);
    JnContainer<JnDeleteBucket> buckets;
    ASSERT_TRUE(ModelObjects::mdl()->fDeleteObjects(&gone, &buckets, nullptr));
    buckets.FlushData();
    const std::string strMember = Generate(pCaller, "CALLNONE");
    // Nothing of the deleted function is called; the walk goes on after the calls.
    EXPECT_EQ(strMember.find("EXSR FNCZ01"), std::string::npos) << strMember;
    // The assignment comes after both calls in the diagram, so its text in the member shows that
    // neither call ended the generation of the body.
    EXPECT_NE(strMember.find("Set W<A> = W<A>"), std::string::npos) << strMember;
    EXPECT_NE(strMember.find("YEXIT     BEGSR"), std::string::npos) << strMember;
}

TEST_F(RpgCallTest, TheCalledFunctionsOutputsComeBackIntoTheCallersCallVariable)
{
    JnObj* pRule = Function("Output Rule", "Internal");
    Variable(pRule, pk_VERB_FncInputFld, "Amount", {m_pA});
    Variable(pRule, pk_VERB_FncOutputFld, "Result", {m_pB});
    {
        Diagram d(pRule);
        d.Save();
    }
    JnObj* pCaller = Function("Output Caller", "External", "OUTCALL");
    // W has no field B and the call binds nothing to Result. The output therefore has to come back
    // into a variable other than W.
    Variable(pCaller, pk_VERB_FncLocalFld, "W", {m_pA});
    {
        Diagram d(pCaller);
        d.Call(d.Root(), pRule, {{"Amount", m_pA, "W", m_pA}});
        d.Save();
    }
    for (const char* pszStyle : {"1", "0"}) {
        SCOPED_TRACE(pszStyle);
        Options(std::string("[RPG400Fnc]\nParameter_Interface=") + pszStyle + "\n");
        const std::string strMember = Generate(pCaller, "OUTCALL");
        const std::vector<std::string> calcs = Calcs(strMember);
        const int iCall = Find(calcs, "|EXSR|FNCZ01|");
        ASSERT_GE(iCall, 0) << strMember;
        // Guards the read of the line after the call, where the move of the output is expected at
        // once.
        ASSERT_LT(static_cast<size_t>(iCall) + 1, calcs.size());
        // The interface style moves the output structure whole, the direct one field by field.
        EXPECT_NE(calcs[static_cast<size_t>(iCall) + 1].find(*pszStyle == '1' ? "|MOVEL|V01" : "|Z-ADD|F01"),
                  std::string::npos)
            << strMember;
    }
}

// ---- The parameter mapping. ----

TEST_F(RpgCallTest, OccurrencesThatDifferAreWarnedOfByTheirKind)
{
    struct Case {
        int iArgument;
        const char* pszReport;
    };
    int iCase = 0;
    // The parameter occurs 3 times. An argument of 5 has more and gives 1715, one of 1 has fewer
    // and gives 1716, and one of 3 matches and gives no warning.
    for (const Case& c : {Case{5, "WARNING-BLD-1715"}, Case{1, "WARNING-BLD-1716"}, Case{3, nullptr}}) {
        SCOPED_TRACE(c.iArgument);
        // All cases live in one model, so the number keeps their functions, variables and members
        // apart.
        const std::string strCase = std::to_string(++iCase);
        JnObj* pRule = Function(("Occurs Rule " + strCase).c_str(), "Internal");
        Variable(pRule, pk_VERB_FncInputFld, ("Three " + strCase).c_str(), {m_pA}, 3);
        {
            Diagram d(pRule);
            d.Save();
        }
        const std::string strFile = "OCCURS" + strCase;
        JnObj* pCaller = Function(("Occurs Caller " + strCase).c_str(), "External", strFile.c_str());
        Variable(pCaller, pk_VERB_FncLocalFld, ("Many " + strCase).c_str(), {m_pA}, c.iArgument);
        {
            Diagram d(pCaller);
            d.Call(d.Root(), pRule, {{("Three " + strCase).c_str(), m_pA, ("Many " + strCase).c_str(), m_pA}});
            d.Save();
        }
        const std::string strMember = Generate(pCaller, strFile.c_str());
        if (c.pszReport)
            EXPECT_EQ(Count(strMember, c.pszReport), 1) << strMember;
        else
            EXPECT_EQ(strMember.find("-BLD-171"), std::string::npos) << strMember;
        // The parameter's occurrences are filled in the loop over the index.
        const std::vector<std::string> calcs = Calcs(strMember);
        // The loop runs to the parameter's 3 in each case, also when the argument occurs 5 times
        // or once.
        EXPECT_NE(Find(calcs, "|DO|3|YZMDSI"), -1) << strMember;
    }
}

TEST_F(RpgCallTest, ADualArrayBackIntoANonArrayIsWarnedOfAndNotMoved)
{
    JnObj* pRule = Function("Array Rule", "Internal");
    Variable(pRule, pk_VERB_FncDualFld, "Codes In", {m_pCodes});
    {
        Diagram d(pRule);
        d.Save();
    }
    JnObj* pCaller = Function("Array Caller", "External", "ARRAYC");
    // The caller offers a single one-character field for an array of four. As the parameter is
    // dual, its way back after the call is the part under test.
    Variable(pCaller, pk_VERB_FncLocalFld, "W", {m_pX});
    const std::string strMember = CallInMemory(pCaller, "ARRAYC", pRule, {{"Codes In", m_pCodes, "W", m_pX}});
    EXPECT_EQ(Count(strMember, "W-GNL-1780"), 1) << strMember;
    const std::vector<std::string> calcs = Calcs(strMember);
    const int iCall = Find(calcs, "|EXSR|FNCZ01|");
    ASSERT_GE(iCall, 0) << strMember;
    // Nothing moves into the work field after the call.
    const int iBody = Find(calcs, "FNCZ01|BEGSR|");
    ASSERT_GT(iBody, iCall) << strMember;
    // The range ends before the subroutine's BEGSR, so only the caller's lines after the call are
    // judged and not the body of the called function.
    std::vector<std::string> after(calcs.begin() + iCall + 1, calcs.begin() + iBody);
    for (const std::string& s : after) EXPECT_EQ(s.find("|F00001"), std::string::npos) << s << "\n" << strMember;
}

TEST_F(RpgCallTest, AParameterWithoutVariableIsAnErrorAndItsMoveIsStillWritten)
{
    JnObj* pRule = Function("Loose Rule", "Internal");
    Variable(pRule, pk_VERB_FncInputFld, "Amount", {m_pA});
    {
        Diagram d(pRule);
        d.Save();
    }
    JnObj* pCaller = Function("Loose Caller", "External", "LOOSEC");
    Variable(pCaller, pk_VERB_FncLocalFld, "W", {m_pA});
    int iResult = -1;
    // The parameter's variable name is null while its field is given, so the binding knows the
    // field but not the variable it belongs to.
    const std::string strMember = CallInMemory(pCaller, "LOOSEC", pRule, {{nullptr, m_pA, "W", m_pA}}, &iResult);
    EXPECT_EQ(Count(strMember, "E-GNL-1855: Parameter interface variable is missing from field."), 1) << strMember;
    // The run answers 0 although the error text stands in the member, so a caller can't rely on a
    // written member alone.
    EXPECT_EQ(iResult, 0);
    const std::vector<std::string> calcs = Calcs(strMember);
    const int iCall = Find(calcs, "|EXSR|FNCZ01|");
    // At least 1, because the line before the call is read next and must hold the move.
    ASSERT_GE(iCall, 1) << strMember;
    EXPECT_NE(calcs[static_cast<size_t>(iCall) - 1].find("|Z-ADD|"), std::string::npos) << strMember;
}

// ---- Parameter interfaces. ----

TEST_F(RpgCallTest, TheInterfacesDeclareTheProgramNamesAndTheParametersInEitherForm)
{
    JnObj* pHistory = Function("Interface History", "External", "PRICEHISTR");
    Variable(pHistory, pk_VERB_FncInputFld, "Key", {m_pS});
    Variable(pHistory, pk_VERB_FncOutputFld, "Found", {m_pA, m_pX});
    JnObj* pCaller = Function("Interface Caller", "External", "IFACE");
    Variable(pCaller, pk_VERB_FncInputFld, "Wanted", {m_pS});
    Variable(pCaller, pk_VERB_FncOutputFld, "Result", {m_pA});
    Variable(pCaller, pk_VERB_FncLocalFld, "W", {m_pA, m_pX, m_pS});
    {
        Diagram d(pCaller);
        d.Call(d.Root(), pHistory, {{"Key", m_pS, "W", m_pS}});
        d.Save();
    }
    auto Lines = [](const std::string& strMember, const char* pszBanner) {
        std::vector<std::string> out;
        const std::vector<std::string> lines = SplitLines(strMember);
        // The banner and the line after it are skipped, then input specifications are collected up
        // to the next empty comment line. A missing banner gives an empty list, which the size
        // assertions catch.
        int i = Find(lines, pszBanner);
        if (i < 0) return out;
        for (i += 2; i < static_cast<int>(lines.size()) && lines[static_cast<size_t>(i)] != "      * "; ++i)
            if (lines[static_cast<size_t>(i)].rfind("     I", 0) == 0) out.push_back(lines[static_cast<size_t>(i)]);
        return out;
    };
    // One structure per parameter variable: the function generated's by its second names,
    // not initialised, its fields' parameter names; the external one's initialised.
    std::string strMember = Generate(pCaller, "IFACE");
    EXPECT_NE(strMember.find("     I              'PRICEHISTR'          C         P1\n"), std::string::npos)
        << strMember;
    EXPECT_NE(strMember.find("     I              'IFACE'               C         P0\n"), std::string::npos)
        << strMember;
    std::vector<std::string> own = Lines(strMember, "Parameter Interface DS for Interface Caller");
    // Four lines: a structure and its one field for Wanted, and the same for Result. The local
    // variable W is no parameter and adds none.
    ASSERT_EQ(own.size(), 4u) << strMember;
    EXPECT_EQ(own[0].substr(17, 3), " DS") << own[0];
    EXPECT_EQ(own[1].substr(52, 1), "P") << own[1];
    std::vector<std::string> called = Lines(strMember, "Parameter Interface DS for Interface History");
    // Five lines: Key with one field makes two, Found with two fields makes three. Found is
    // declared although the call binds nothing to it.
    ASSERT_EQ(called.size(), 5u) << strMember;
    EXPECT_EQ(called[0].substr(17, 3), "IDS") << called[0];
    EXPECT_EQ(called[1].substr(52, 1), "F") << called[1];

    // One structure for the whole interface, named PZ and the number; the first input field
    // at position 1 without a returning status.
    Options("[RPG400Fnc]\nParameter_Interface=0\n");
    strMember = Generate(pCaller, "IFACE");
    own = Lines(strMember, "Parameter Interface DS for Interface Caller");
    // Three lines now, as one structure holds the fields of both variables, S and A.
    ASSERT_EQ(own.size(), 3u) << strMember;
    EXPECT_EQ(Cols(own[0], 7, 16), "PZ0") << own[0];
    EXPECT_EQ(own[0].substr(17, 3), " DS") << own[0];
    EXPECT_EQ(Cols(own[1], 44, 47), "1") << own[1];
    // S has length 10 and takes positions 1 to 10, so A begins at 11.
    EXPECT_EQ(Cols(own[2], 44, 47), "11") << own[2];
    called = Lines(strMember, "Parameter Interface DS for Interface History");
    // One structure line and the fields S, A and X. Its number 1 matches the P1 of the program
    // name, as the caller's 0 matches P0.
    ASSERT_EQ(called.size(), 4u) << strMember;
    EXPECT_EQ(Cols(called[0], 7, 16), "PZ1") << called[0];
    EXPECT_EQ(called[0].substr(17, 3), "IDS") << called[0];
    const std::vector<std::string> calcs = Calcs(strMember);
    // The whole interface is passed as a single PARM with the structure as result and factor 2
    // empty.
    EXPECT_NE(Find(calcs, "|PARM||PZ1"), -1) << strMember;
}
