// The RPG generator's instructions and view statements in the started program: a function's
// diagram of instruction statements generated through the driver into a member, read back by
// host positions. The dispatch and its warning, casts, commit, texts; the key lists, the file
// operations with their "*View status" moves, the modes the statements leave on the view and
// the view's file description. Every member is judged by our RPG checker.
#include "program/tests/ddsvw_fixture.h"

#include "program/gen/base/jnadgenerator.h"
#include "program/gen/base/jngendriver.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jngenrpgvw.h"
#include "program/gen/rpggen/jnrpggenerator.h"
#include "hostagent/check/hostfilecheck.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rytextlines.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntypedobj.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "tables/ryopids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {
// Removes blanks at both ends and no other white space. A string of blanks is caught first,
// because it has no first character to count from. For "  AB " the first is at 2 and the last at
// 3, so 3 - 2 + 1 = 2 characters are kept.
std::string Trim(const std::string& str)
{
    const size_t a = str.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return str.substr(a, str.find_last_not_of(' ') - a + 1);
}

// The positions count from 1 and both ends belong to the range, as in the RPG forms: 28 to 32
// becomes substr(27, 5). A line that ends before iFrom gives an empty string, and one that ends
// inside the range gives what is there.
std::string Cols(const std::string& str, int iFrom, int iTo)
{
    if (str.size() < static_cast<size_t>(iFrom)) return "";
    return Trim(str.substr(static_cast<size_t>(iFrom - 1), static_cast<size_t>(iTo - iFrom + 1)));
}

// The resulting indicators in positions 54-59, their places kept.
std::string Indicators(const std::string& str)
{
    if (str.size() < 54) return "";
    std::string s = str.substr(53, 6);
    // Leading blanks are kept because the place tells the indicator's meaning: high, low or equal,
    // two positions each. "  9998" is 99 for low and 98 for equal, while "9699" is 96 for high and
    // 99 for low. On six blanks find_last_not_of gives npos, and adding 1 wraps to 0, so the
    // result is empty.
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

// A calculation line as "condition|factor 1|operation|factor 2|result|length,decimals|indicators".
std::string Calc(const std::string& str)
{
    // The comma between length and decimals is written even when both are empty, so a line without
    // them holds "|,|". A parameter of 30 digits with 9 decimals reads
    // "||PARM|*ZEROS|ZZNBR|30,9|".
    return Cols(str, 9, 17) + "|" + Cols(str, 18, 27) + "|" + Cols(str, 28, 32) + "|" + Cols(str, 33, 42) + "|" +
           Cols(str, 43, 48) + "|" + Cols(str, 49, 51) + "," + Cols(str, 52, 52) + "|" + Indicators(str);
}

// Position 6 holds the form type and an asterisk in position 7 makes the line a comment. The
// length test comes first so that str[6] exists.
int fIsCalc(const std::string& str) { return str.size() > 6 && str[5] == 'C' && str[6] != '*'; }

std::vector<std::string> Calcs(const std::string& strMember)
{
    std::vector<std::string> out;
    for (const std::string& s : SplitLines(strMember))
        if (fIsCalc(s)) out.push_back(Calc(s));
    return out;
}

// The calculations of the function's body: after the exit flag's reset, before the program's
// exit.
std::vector<std::string> Body(const std::vector<std::string>& calcs)
{
    // The line with EFNZ opens the body and is itself left out of the result.
    auto from = std::find_if(calcs.begin(), calcs.end(),
                             [](const std::string& s) { return s.find("|EFNZ") != std::string::npos; });
    // Without this return, from + 1 below would step past the end of the vector.
    if (from == calcs.end()) return {};
    auto to = std::find_if(from, calcs.end(),
                           [](const std::string& s) { return s.find("||EXSR|YEXIT|") != std::string::npos; });
    // When no exit line follows, the end iterator closes the range and the body runs to the last
    // calculation.
    return std::vector<std::string>(from + 1, to);
}

// Counts the lines that hold the part, so a line with two occurrences counts once. Since any
// substring matches, callers put the bars into the part: "|KLIST|" matches the operation and not a
// name that merely contains it.
int iCount(const std::vector<std::string>& lines, const std::string& strPart)
{
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& s) { return s.find(strPart) != std::string::npos; }));
}

// Filled by RecordAssertion, which has no argument for a context and so needs a global. A test
// clears it before it installs the handler, or it would count what an earlier test left.
std::vector<std::string> g_assertions;
// Notes the place and returns, so the code that asserted goes on and the test can check the result
// it gives afterwards.
void RecordAssertion(const char* pszFile, int iLine, const char*)
{
    g_assertions.push_back(pszFile + (":" + std::to_string(iLine)));
}

// The six values of "*View status" and the literals the test gives them.
const char* const kStatusValues[][2] = {
    {"*Successful", "OK"},         {"*Error", "ER"},           {"*End of view", "EV"}, {"*Beginning of view", "BV"},
    {"*Instance not found", "NF"}, {"*Instance locked", "LK"},
};
} // namespace

// A test hands Member() a function that fills a Diagram. Member() makes the RPG function, saves
// the diagram into it, generates, reads the source file back and has it checked. The test then
// compares calculation lines, either as they stand through Calcs() or with the status names
// replaced through Symbolic().
class RpgViewStmtTest : public DdsViewTest {
protected:
    void SetUp() override
    {
        DdsViewTest::SetUp();
        // An ASSERT that fails in the base SetUp() returns from there only, so the check is
        // repeated before the model is extended.
        if (HasFatalFailure()) return;
        Model();
        // The directory and the extension here must match the path that Member() and the tests
        // read the source from: "/rpg400/", the function's file name and ".rpg".
        Options("RPG400Function", {{"sourcedir", "src/rpg400"}, {"sourceext", "rpg"}});
        m_pDate = Named(Field("Order Date", "Date"), "ORDDTE");
        ModelObjects::Trp(m_pOrder, pk_VERB_EntHasFld, m_pDate);
        m_pText = Field("Work Text", "Character", "20");
        m_pAmount = Field("Work Amount", "Numeric", "9", "2");
        m_pStart = Field("Work Start", "Numeric", "3", "0");
        m_pVarying = Field("Work Varying", "Character", "20");
        // This triple is the difference between the varying field and "Work Text", which has the
        // same type and length.
        ModelObjects::Trp(m_pVarying, pk_VERB_FldAs400Sys, Sys("V"));
        // The order of the fields is the order of the keys. The variables "Key" and "Two Keys" of
        // Function() are built from the first and the first two, so the two places have to change
        // together.
        m_pCustomers = View(m_pCustomer, "Customers By Code", "CUSTLF", {m_pCode, m_pName, m_pLimit});
        m_pOrders = View(m_pOrder, "Orders By Number", "ORDLF", {m_pOrderNo, m_pDate});
    }
    // "*View status" with its six values, or from the iFirst-th on.
    void StatusField(int iFirst = 0)
    {
        // The field is not kept in the fixture: the generator finds it in the model. A test that
        // expects status lines therefore calls this before it generates. With iFirst 1 the loop
        // skips "*Successful" and adds the other five values.
        JnObj* pStatus = Field("*View status", "Character", "2");
        for (int i = iFirst; i < 6; ++i) {
            JnObj* pValue = Literal(pStatus, kStatusValues[i][0], kStatusValues[i][1]);
            ModelObjects::Trp(pStatus, pk_VERB_FldValueVal, pValue);
        }
    }
    void Local(JnObj* pFunction, const char* pszVar, std::vector<JnObj*> fields)
    {
        JnObj* pVar = ModelObjects::Obj(pszVar, pk_TYPE_Variable);
        // Each field becomes a local of the function by one triple, and a second triple on that
        // one ties it to the variable.
        for (JnObj* pField : fields)
            ModelObjects::Trp(ModelObjects::Trp(pFunction, pk_VERB_FncLocalFld, pField), pk_VERB_TrpForPflVar, pVar);
    }
    // An External RPG400 function of the file on the view, with the key variables "Key"
    // (the first key), "Two Keys" (the first two) and "No Key" (no key field) and the work
    // fields in "Work".
    JnObj* Function(const std::string& strFile, JnObj* pView, const char* pszCommit = nullptr,
                    const char* pszType = "External")
    {
        JnObj* pFunction = ModelObjects::Obj(("Statements " + strFile).c_str(), pk_TYPE_Function);
        ModelObjects::Trp(pFunction, pk_VERB_FncTypeSys, Sys(pszType));
        ModelObjects::Trp(pFunction, pk_VERB_FncLanguageSys, Sys(m_pszLanguage));
        ModelObjects::Trp(pFunction, pk_VERB_FncFileNme, ModelObjects::Obj(strFile.c_str(), pk_TYPE_Name));
        // The file name and the implementation name are the same string, so a test can find the
        // member by the name it passed in.
        ModelObjects::Trp(pFunction, pk_VERB_FncImplNme, ModelObjects::Obj(strFile.c_str(), pk_TYPE_Name));
        if (pszCommit) ModelObjects::Trp(pFunction, pk_VERB_FncCommitSys, Sys(pszCommit));
        if (pView) ModelObjects::Trp(pFunction, pk_VERB_FncUsesVw, pView);
        // Every view other than m_pOrders, and also no view at all, gets the customer's fields in
        // its key variables. For a view with other keys, such as one on the order's status, "Key"
        // does not supply the key.
        if (pView == m_pOrders) {
            Local(pFunction, "Key", {m_pOrderNo});
            Local(pFunction, "Two Keys", {m_pOrderNo, m_pDate});
        } else {
            Local(pFunction, "Key", {m_pCode});
            Local(pFunction, "Two Keys", {m_pCode, m_pName});
        }
        // m_pStatus is a key of neither view that SetUp() makes, which is what gives the variable
        // its name. On a view keyed by that field it would supply a key after all.
        Local(pFunction, "No Key", {m_pStatus});
        Local(pFunction, "Work", {m_pText, m_pAmount, m_pStart, m_pVarying, m_pDate});
        // The lookup comes last, when all the locals of the function have been added.
        if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
        return pFunction;
    }
    RyVariable* Var(JnObj* pFunction, const char* pszName)
    {
        RyVariableStore* pStore = pkRyGetVariableStore(pFunction);
        pStore->LookUp(0);
        // The match is on the exact name. A name that is not found fails the test and gives null,
        // while Instruction() uses the result at once, so a diagram should name only variables
        // that Function() makes.
        for (RyVariable* p : pStore->rVariables())
            if (std::strcmp(p->pszName(), pszName) == 0) return p;
        ADD_FAILURE() << pszName;
        return nullptr;
    }

    // One parameter of an instruction: a variable's field (or the whole variable), an object,
    // the for-update option, or an empty place.
    struct Parm {
        // The fields are tried in the order for-update, variable, object. {"Key"} is a whole
        // variable, {"Work", m_pText} one field of it, {nullptr, pMessage} an object by itself and
        // {nullptr, nullptr, 1} the for-update option. With nothing set, an empty parameter is
        // added that still takes its place in the count.
        const char* pszVar = nullptr;
        JnObj* pObject = nullptr;
        int fForUpdate = 0;
    };
    // A diagram of instruction statements, saved into the function.
    class Diagram {
    public:
        Diagram(RpgViewStmtTest& test, JnObj* pFunction)
            : m_test(test), m_pFunction(pFunction),
              m_pRoot(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction))
        {
        }
        // The diagram reaches the function only here, when the object goes out of scope. That is
        // why the tests close a brace around it, or end a loop's pass, before they make a
        // generator; one made earlier would not find the statements.
        ~Diagram()
        {
            JnADSaveRequest request;
            EXPECT_TRUE(request.fInit(m_pFunction, m_pRoot, nullptr, nullptr) && request.Store());
            delete m_pRoot;
        }
        // The root is held by a plain pointer, and a copy would store and delete it a second time.
        Diagram(const Diagram&) = delete;
        Diagram& operator=(const Diagram&) = delete;
        // A subroutine of the name, its statements added under it.
        JnADBlock* Subroutine(const char* pszName)
        {
            JnADBlock* p = JnADBlock::pkNewBlock(BLK_SUBROUTINE, 1, m_pRoot, m_pFunction, nullptr, 0, m_pFunction);
            // The number comes from the function, so that every block added below the root gets
            // its own within it.
            p->rsurLocalSur() = static_cast<JnADFunction*>(m_pFunction)->surNextSurrogate();
            static_cast<JnADExitPoint*>(p)->rstrName() = pszName;
            m_pRoot->AddChild(p);
            return p;
        }
        // A Go Sub of the subroutine of the name.
        void GoSub(const char* pszName, JnADBlock* pParent = nullptr)
        {
            // The instruction is made without parameters, because its one parameter refers to a
            // block by name and not to a variable or an object.
            JnADBlock* p = Instruction(kOpGoSub, {}, pParent);
            auto* pParameter = new JnADParameter;
            pParameter->SetOwner(m_pFunction, p, nullptr);
            // The name need not belong to an existing block yet: a test may write the Go Sub first
            // and add the subroutine afterwards.
            pParameter->SetBlockReference(pszName, m_pFunction, 0);
            static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0)->AddParameter(pParameter);
        }
        JnADBlock* Instruction(int iCode, const std::vector<Parm>& parms, JnADBlock* pParent = nullptr)
        {
            // Without a parent the statement goes directly under the root, that is, into the
            // function's own body.
            if (!pParent) pParent = m_pRoot;
            JnADBlock* p = JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, pParent, m_pFunction, nullptr, 0, m_pFunction);
            p->rsurLocalSur() = static_cast<JnADFunction*>(m_pFunction)->surNextSurrogate();
            pParent->AddChild(p);
            JnADOperation* pOperation = static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0);
            pOperation->SetCode(iCode);
            for (const Parm& parm : parms) {
                auto* pParameter = new JnADParameter;
                pParameter->SetOwner(m_pFunction, p, nullptr);
                if (parm.fForUpdate)
                    pParameter->SetPreference(kADPreferenceForUpdate);
                else if (parm.pszVar)
                    pParameter->SetToken(&m_test.Var(m_pFunction, parm.pszVar)->rKey(), parm.pObject, nullptr, nullptr);
                else if (parm.pObject)
                    pParameter->SetToken(nullptr, parm.pObject, nullptr, nullptr);
                // The operation is handed the new parameter, and nothing here deletes it. The
                // order of the calls is the order in which the statement's tokens are counted.
                pOperation->AddParameter(pParameter);
            }
            return p;
        }

    private:
        RpgViewStmtTest& m_test;
        JnObj* m_pFunction;
        JnADBlock* m_pRoot;
    };

    // The member of a new function whose diagram the builder makes; the run's result into
    // piResult. Every member is one our checker accepts.
    std::string Member(JnObj* pView, const std::function<void(Diagram&)>& build, int* piResult = nullptr,
                       const char* pszCommit = nullptr, JnObj** ppFunction = nullptr)
    {
        // The counter starts anew with each test, so the members are STMT1, STMT2 and so on within
        // one test. The name is at once the function's file and its implementation name.
        const std::string strFile = "STMT" + std::to_string(++m_iMembers);
        JnObj* pFunction = Function(strFile, pView, pszCommit);
        if (ppFunction) *ppFunction = pFunction;
        {
            // The inner block ends the Diagram's life and so saves it before the generation below.
            Diagram d(*this, pFunction);
            build(d);
        }
        JnGnrNewRun();
        int iResult = 0;
        // With m_pfnAfter set, the generator is made here and is still alive when the callback
        // sees it, so a test can ask the view for its modes after the run. This path makes a
        // JnRPGGenerator whatever the language is, so members in RPG IV have to go the other way,
        // through the driver.
        if (m_pfnAfter) {
            JnRPGGenerator gen(pFunction);
            iResult = gen.Generate();
            m_pfnAfter(gen);
        } else {
            iResult = GenerateFunction(pFunction);
        }
        if (piResult) *piResult = iResult;
        const int fRPGIV = std::strcmp(m_pszLanguage, "RPGIV") == 0;
        // The directories are the ones given by Options() for the two languages.
        const std::string strMember = ReadFileBytes(Src() + (fRPGIV ? "/rpgiv/" : "/rpg400/") + strFile + ".rpg");
        // The checker returns its complaints, so an empty list means the member is accepted.
        // EXPECT lets the caller still have the text and make its own checks.
        EXPECT_EQ(CheckRpgSource(strMember, fRPGIV), std::vector<std::string>()) << strMember;
        return strMember;
    }

    // The program names of the status field and its values in the member, from its status
    // moves (each names the value and the field, and ends with the value's literal).
    static std::map<std::string, std::string> StatusNames(const std::string& strMember)
    {
        std::map<std::string, std::string> names;
        for (const std::string& s : SplitLines(strMember)) {
            // A MOVE with nothing in positions 60 to 74 is no status move and is passed over, so
            // other moves do not enter the map.
            if (!fIsCalc(s) || Cols(s, 28, 32) != "MOVE" || Cols(s, 60, 74).empty()) continue;
            // Factor 2 is the constant of the value and the result is the status field. A move of
            // such a constant with OK at its end maps the constant to "OK" and the result field to
            // "status", so the tests do not depend on the names generated for them.
            names[Cols(s, 33, 42)] = Cols(s, 60, 74);
            names[Cols(s, 43, 48)] = "status";
        }
        return names;
    }
    // The calculations with the status names replaced by "status" and the values' literals.
    static std::vector<std::string> Symbolic(const std::string& strMember)
    {
        // The names are collected from the whole member first, because a line may compare the
        // status before the move that explains its names.
        const std::map<std::string, std::string> names = StatusNames(strMember);
        std::vector<std::string> out;
        for (const std::string& s : SplitLines(strMember)) {
            if (!fIsCalc(s)) continue;
            std::string f2 = Cols(s, 33, 42), result = Cols(s, 43, 48), f1 = Cols(s, 18, 27);
            for (std::string* p : {&f1, &f2, &result})
                if (auto it = names.find(*p); it != names.end() && !p->empty()) *p = it->second;
            // These lines have no part for length and decimals, unlike those of Calc(): a chain
            // reads "|K00001|CHAIN|R1||9699" here, but has "|,|" before the indicators there.
            // Patterns for the one do not fit the other.
            out.push_back(Cols(s, 9, 17) + "|" + f1 + "|" + Cols(s, 28, 32) + "|" + f2 + "|" + result + "|" +
                          Indicators(s));
        }
        return out;
    }

    JnObj* m_pDate = nullptr;
    JnObj* m_pText = nullptr;
    JnObj* m_pAmount = nullptr;
    JnObj* m_pStart = nullptr;
    JnObj* m_pVarying = nullptr;
    JnObj* m_pCustomers = nullptr;
    JnObj* m_pOrders = nullptr;
    int m_iMembers = 0;
    // The language of the functions made: "RPG400", or "RPGIV" for the RPG IV generator's
    // members (its run goes through the driver).
    const char* m_pszLanguage = "RPG400";
    // When set, the member is generated by a generator of the test's, which this sees after
    // the run.
    std::function<void(JnRPGGenerator&)> m_pfnAfter;
};

// ---- Instructions. ----

TEST_F(RpgViewStmtTest, AnInstructionsTokensAreCountedFromOneAndZeroAsserts)
{
    JnObj* pFunction = Function("TOKENS", nullptr);
    JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
    // An operation without any parameter, to show that asking for the first token is then no
    // error.
    auto* pEmpty = static_cast<JnADInstruction*>(
        JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, pRoot, pFunction, nullptr, 0, pFunction));
    pRoot->AddChild(pEmpty);
    pEmpty->pkGetOperation(1, 0)->SetCode(kOpCommit);
    auto* pTwo = static_cast<JnADInstruction*>(
        JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, pRoot, pFunction, nullptr, 0, pFunction));
    pRoot->AddChild(pTwo);
    JnADOperation* pOperation = pTwo->pkGetOperation(1, 0);
    pOperation->SetCode(kOpCast);
    JnADParameter* parms[2];
    for (JnADParameter*& p : parms) {
        p = new JnADParameter;
        p->SetOwner(pFunction, pTwo, nullptr);
        pOperation->AddParameter(p);
    }
    g_assertions.clear();
    RyAssertHandler pfnOld = RySetAssertHandler(RecordAssertion);
    // A number past the last token gives null quietly, here and for token 3 of two, since an
    // option left out is normal. Number 0 and a missing block are mistakes of the caller: they
    // also give null, but assert first.
    EXPECT_EQ(pkGetInstructionToken(1, pEmpty), nullptr);
    EXPECT_EQ(pkGetInstructionToken(1, pTwo), parms[0]);
    EXPECT_EQ(pkGetInstructionToken(2, pTwo), parms[1]);
    EXPECT_EQ(pkGetInstructionToken(3, pTwo), nullptr);
    EXPECT_TRUE(g_assertions.empty());
    EXPECT_EQ(pkGetInstructionToken(0, pTwo), nullptr);
    EXPECT_EQ(pkGetInstructionToken(1, nullptr), nullptr);
    // The old handler is put back before the results are judged, so that later assertions are
    // reported as usual.
    RySetAssertHandler(pfnOld);
    EXPECT_EQ(g_assertions.size(), 2u);
    // rfind with position 0 looks for the text at the very start only, so this checks that the
    // assertion came from the expected source.
    for (const std::string& s : g_assertions) EXPECT_EQ(s.rfind("Src\\Gen\\Rpggen\\Rpg_ins:", 0), 0u) << s;
    delete pRoot;
}

TEST_F(RpgViewStmtTest, CommitAndRollbackAreWrittenOnlyUnderAParentOrChildCommit)
{
    struct Case {
        const char* pszCommit;
        int fWritten;
    };
    // Without the property the function's commit is None.
    for (const Case& c : {Case{nullptr, 0}, Case{"Parent", 1}, Case{"Child", 1}}) {
        SCOPED_TRACE(c.pszCommit ? c.pszCommit : "None");
        const std::string strMember = Member(
            nullptr,
            [](Diagram& d) {
                d.Instruction(kOpCommit, {});
                d.Instruction(kOpRollback, {});
            },
            nullptr, c.pszCommit);
        const std::vector<std::string> calcs = Calcs(strMember);
        EXPECT_EQ(iCount(calcs, "||COMIT|"), c.fWritten) << strMember;
        EXPECT_EQ(iCount(calcs, "||ROLBK|"), c.fWritten) << strMember;
    }
}

namespace {
// A generator that writes the test's lines after the function's own code.
class LinesGenerator : public JnRPGGenerator {
public:
    LinesGenerator(JnObj* pFunction, std::function<void(JnRPGGenerator&)> fn)
        : JnRPGGenerator(pFunction), m_fn(std::move(fn))
    {
    }
    void GenFunctionCode() override
    {
        // The base method writes the function's code first, so the test's lines come after it.
        JnRPGGenerator::GenFunctionCode();
        // The key is set anew because the base method may end with another one; it places the
        // test's lines in the body of the calculations.
        SetSeqKey(kRPGKeyCalculations, 0, kRPGPosBody);
        m_fn(*this);
    }

private:
    std::function<void(JnRPGGenerator&)> m_fn;
};
} // namespace

// An operation of the tables that no writer of the dispatch takes (a statement the editor
// accepts for another language) is warned of; the member is still written whole.
TEST_F(RpgViewStmtTest, AnUnknownOperationIsWarnedOfAndTheMemberIsStillWritten)
{
    JnObj* pFunction = Function("UNKNOWN", nullptr);
    JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
    // The diagram is not saved into the function in this test. The block exists only for the test
    // and is handed directly to GenInstruction(), so the generation itself does not meet it.
    JnADBlock* pStatement = JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, pRoot, pFunction, nullptr, 0, pFunction);
    pRoot->AddChild(pStatement);
    static_cast<JnADInstruction*>(pStatement)->pkGetOperation(1, 0)->SetCode(kOpNotifyParent);
    int iUnknown = 0, iExit = 0, iStatus = 0;
    JnGnrNewRun();
    {
        // The callback runs inside Generate(). It gives one and the same block twice, first with
        // the unknown code and then with Terminate, to show that the generator still writes
        // statements after the warning.
        LinesGenerator gen(pFunction, [&](JnRPGGenerator& g) {
            iUnknown = g.GenInstruction(pStatement);
            static_cast<JnADInstruction*>(pStatement)->pkGetOperation(1, 0)->SetCode(kOpTerminate);
            iExit = g.GenInstruction(pStatement);
        });
        gen.Generate();
        iStatus = gen.iGetStatus();
    }
    delete pRoot;
    // The unknown operation returns 8026 to its caller, whereas the written one returns 1. The
    // run's status must not take over the first of them.
    EXPECT_EQ(iUnknown, 8026);
    EXPECT_EQ(iExit, 1);
    // A warning leaves the run's status alone.
    EXPECT_EQ(iStatus, 1);
    const std::string strMember = ReadFileBytes(Src() + "/rpg400/UNKNOWN.rpg");
    EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>()) << strMember;
    EXPECT_NE(strMember.find("WARNING-BLD-1529:Unsupported Action Diagram Instruction Type"), std::string::npos)
        << strMember;
    const std::vector<std::string> logged = Messages("Unsupported Action Diagram Instruction Type");
    // The warning stands in the member and is logged once, although the generation went on after
    // it.
    EXPECT_EQ(logged.size(), 1u);
    // At least one, since the program's own frame may set the last record indicator as well.
    EXPECT_GE(iCount(Calcs(strMember), "||MOVEL|*ON|*INLR|"), 1) << strMember;
}

TEST_F(RpgViewStmtTest, CastsCallTheHostProgramAcrossKindsAndAssignWithinOne)
{
    // Each text in wanted must be in exactly one line of the body, and none of those in unwanted
    // may be in any.
    struct Case {
        const char* pszWhat;
        JnObj* pTarget;
        JnObj* pSource;
        std::vector<std::string> wanted;
        std::vector<std::string> unwanted;
    };
    // Across kinds the answer comes back in a scratch field, ZZTXT for text and ZZNBR for a
    // number, which is cleared as it is passed and then copied into the target. Within one kind
    // neither the call nor the scratch field may show up.
    const Case cases[] = {
        {"a date into text passes the date as the number",
         m_pText,
         m_pDate,
         {"||CALL|'YRYCASTA'||,|    99", "||PARM|*BLANKS|ZZTXT|32,|", "||MOVEL|ZZTXT|"},
         {"'YRYCASTN'", "|*ZEROS|ZZNBR|"}},
        {"text into a number passes the text and adds the answer",
         m_pAmount,
         m_pText,
         {"||CALL|'YRYCASTN'||,|    99", "||PARM|*ZEROS|ZZNBR|30,9|", "||Z-ADD|ZZNBR|"},
         {"'YRYCASTA'", "|*BLANKS|ZZTXT|"}},
        {"a number into a number is an assignment", m_pAmount, m_pStart, {"||Z-ADD|"}, {"CALL", "ZZNBR"}},
        {"a varying field takes no line", m_pText, m_pVarying, {}, {"CALL", "MOVEL", "Z-ADD", "ZZTXT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const std::string strMember = Member(nullptr, [&](Diagram& d) {
            // The target is the first parameter and the source the second, the reverse of the
            // order in which the cases describe the cast.
            d.Instruction(kOpCast, {{"Work", c.pTarget}, {"Work", c.pSource}});
        });
        // Only the lines of the cast.
        const std::vector<std::string> calcs = Body(Calcs(strMember));
        for (const std::string& s : c.wanted) EXPECT_EQ(iCount(calcs, s), 1) << s << "\n" << strMember;
        for (const std::string& s : c.unwanted) EXPECT_EQ(iCount(calcs, s), 0) << s << "\n" << strMember;
    }
    // The date stands as the number operand of the text cast.
    const std::string strDate = Member(nullptr, [&](Diagram& d) {
        d.Instruction(kOpCast, {{"Work", m_pText}, {"Work", m_pDate}});
    });
    const std::vector<std::string> calcs = Calcs(strDate);
    // The parameter is found by its scratch field and its size of 30 digits with 9 decimals.
    auto it = std::find_if(calcs.begin(), calcs.end(),
                           [](const std::string& s) { return s.find("|ZZNBR|30,9|") != std::string::npos; });
    ASSERT_NE(it, calcs.end()) << strDate;
    // Factor 2 of this line is what the number is filled from. A cleared operand would have *ZEROS
    // there; here the date must stand in its place.
    EXPECT_EQ(it->find("||PARM|*ZEROS|"), std::string::npos) << *it;
    // A number operand that is the scratch field takes the answer by MOVE.
    JnObj* pFunction = Function("CASTSCR", nullptr);
    JnGnrNewRun();
    {
        LinesGenerator gen(pFunction, [](JnRPGGenerator& g) {
            // The cast is called directly with chosen operands. The last two arguments are the
            // length and the decimals of the number: 9 and 2 give "9,2" on the Z-ADD line, while 0
            // and -1 leave both columns empty, giving ",".
            g.GenCastCall("ZTEXT", "YZSCRS", 1, 0, -1);
            g.GenCastCall("ZTEXT", "ZNUMBR", 1, 9, 2);
        });
        gen.Generate();
    }
    const std::string strMember = ReadFileBytes(Src() + "/rpg400/CASTSCR.rpg");
    const std::vector<std::string> scratch = Calcs(strMember);
    EXPECT_EQ(iCount(scratch, "||MOVE|ZZNBR|YZSCRS|,|"), 1) << strMember;
    EXPECT_EQ(iCount(scratch, "||Z-ADD|ZZNBR|ZNUMBR|9,2|"), 1) << strMember;
}

TEST_F(RpgViewStmtTest, AMessagesTextComesFromItsTextAndAnEntitysIsOneBlank)
{
    JnObj* pMessage = ModelObjects::Obj("Customer Missing", pk_TYPE_Message);
    JnLargeProperty* pText = pMessage->pkGetLargeProperty(LP_MESSAGE);
    const char szText[] = "No such customer";
    // sizeof counts the terminating zero too, so 17 is passed for a text of 16 characters.
    ASSERT_TRUE(pText && pText->fSetText(szText, static_cast<LONG>(sizeof szText)));
    const std::string strMember = Member(nullptr, [&](Diagram& d) {
        d.Instruction(kOpText, {{nullptr, pMessage}, {"Work", m_pText}});
        d.Instruction(kOpText, {{nullptr, m_pCustomer}, {"Work", m_pText}});
    });
    const std::vector<std::string> calcs = Calcs(strMember);
    // The text is longer than factor 2: it goes through its named constant.
    EXPECT_EQ(iCount(calcs, "'No such c"), 0) << strMember;
    EXPECT_NE(strMember.find("No such customer"), std::string::npos) << strMember;
    // The entity has no message text, so its statement still writes a line and moves a blank into
    // the target.
    EXPECT_EQ(iCount(calcs, "||MOVEL|' '|"), 1) << strMember;
}

// ---- Views. ----

namespace {
// The lines of a fetch greater-or-equal whose key list was written before, as the status
// names and literals stand in the member.
const std::vector<std::string> kFetchGE = {
    "||MOVE|OK|status|",
    "|K00001|SETLL|R1||9699",
    "96||MOVE|NF|status|",
    "|*IN99|IFEQ|*ON||",
    "|YYFSTS|IFEQ|01218||",
    "||MOVE|LK|status|",
    "||ELSE|||",
    "||MOVE|ER|status|",
    "||ENDIF|||",
    "||ENDIF|||",
    "|status|IFEQ|OK||",
    "||READ|R1||  9998",
    "98||MOVE|EV|status|",
    "|*IN99|IFEQ|*ON||",
    "|YYFSTS|IFEQ|01218||",
    "||MOVE|LK|status|",
    "||ELSE|||",
    "||MOVE|ER|status|",
    "||ENDIF|||",
    "||ENDIF|||",
    "||ENDIF|||",
};

// The lines from the n-th (from 0) of the member's lines that holds the part.
std::vector<std::string> From(const std::vector<std::string>& lines, const std::string& strPart, int iNth,
                              size_t iCount)
{
    // The counter goes down only on lines that hold the part, because && skips it on the others.
    // The range is cut at the end of the lines, so fewer than iCount may come back, and nothing
    // comes back if the part occurs too rarely.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(strPart) != std::string::npos && iNth-- == 0)
            return std::vector<std::string>(lines.begin() + static_cast<long>(i),
                                            lines.begin() + static_cast<long>(std::min(lines.size(), i + iCount)));
    return {};
}
} // namespace

TEST_F(RpgViewStmtTest, AFetchGreaterOrEqualPositionsThenReadsUnderTheSuccessfulStatus)
{
    StatusField();
    const std::string strMember = Member(m_pCustomers, [](Diagram& d) {
        // This statement comes first so that it writes the key list. The one after it then finds
        // the list ready, and its lines match the expected ones without a KLIST among them.
        d.Instruction(kOpFetchEQ, {{"Key"}});
        d.Instruction(kOpFetchGE, {{"Key"}});
    });
    const std::vector<std::string> lines = Symbolic(strMember);
    // The status move before the SETLL opens the example.
    std::vector<std::string> got = From(lines, "|K00001|SETLL|", 0, kFetchGE.size() - 1);
    ASSERT_FALSE(got.empty()) << strMember;
    const auto it = std::find(lines.begin(), lines.end(), got.front());
    // Stepping back by one is possible because the lines of the first fetch stand before the
    // SETLL.
    got.insert(got.begin(), *(it - 1));
    // The expected lines start with the status as OK. Indicator 96 turns it into NF; 99 means an
    // error, which is LK for file status 01218 and ER otherwise. The READ stands under the test
    // for OK, so after a failed positioning nothing is read and the first status remains.
    EXPECT_EQ(got, kFetchGE) << strMember;
    // One KLIST for both statements, and the chain before it.
    EXPECT_EQ(iCount(lines, "|KLIST|"), 1) << strMember;
    EXPECT_EQ(iCount(lines, "|K00001|CHAIN|R1||9699"), 1) << strMember;
}

TEST_F(RpgViewStmtTest, KeyListsTakeTheLeadingKeysOnceAndAReadWithoutKeyNone)
{
    StatusField();
    // The texts in wanted must each be in one line. counts gives an exact number for each text,
    // with 0 for what must be absent.
    struct Case {
        const char* pszWhat;
        std::function<void(Diagram&)> build;
        std::vector<std::string> wanted;
        std::vector<std::pair<std::string, int>> counts;
    };
    const Case cases[] = {
        {"a fetch next without variable reads the file",
         [](Diagram& d) { d.Instruction(kOpFetchNext, {}); },
         {"||READ|R1||  9998", "98||MOVE|EV|status|"},
         {{"|KLIST|", 0}, {"READE", 0}}},
        {"a fetch previous without variable reads backwards",
         [](Diagram& d) { d.Instruction(kOpFetchPrev, {}); },
         {"||READP|R1||  9997", "97||MOVE|BV|status|"},
         {{"|KLIST|", 0}, {"REDPE", 0}}},
        {"a fetch next with a key reads equal keys",
         [](Diagram& d) { d.Instruction(kOpFetchNext, {{"Key"}}); },
         {"|K00001|READE|R1||  9996", "96||MOVE|NF|status|"},
         {{"|KLIST|", 1}, {"|KFLD|", 1}}},
        {"two fetches with one variable share one key list",
         [](Diagram& d) {
             d.Instruction(kOpFetchEQ, {{"Key"}});
             // Both fetches use K00001, so it appears in three lines: the KLIST that defines it,
             // the CHAIN of the first and the SETLL of the second. A list per statement would make
             // the KLIST count 2.
             d.Instruction(kOpFetchLT, {{"Key"}});
         },
         {"|K00001|SETLL|R1||  99", "||READP|R1||  9998"},
         {{"|KLIST|", 1}, {"|KFLD|", 1}, {"|K00001|", 3}}},
        {"a variable of the first two of three keys gives a partial key",
         [](Diagram& d) { d.Instruction(kOpPositionGT, {{"Two Keys"}}); },
         {"|K00001|SETGT|R1||9699"},
         {{"|KLIST|", 1}, {"|KFLD|", 2}}},
        {"a delete with a key and one without",
         [](Diagram& d) {
             d.Instruction(kOpDelete, {{"Key"}});
             // Without a key the current record is meant, so there is no indicator for a record
             // not found: 99 stands alone, whereas the keyed delete has 96 too.
             d.Instruction(kOpDelete, {});
         },
         {"|K00001|DELET|R1||9699", "||DELET|R1||  99"},
         {{"|KLIST|", 1}}},
        {"open and close set the error under 99 alone",
         [](Diagram& d) {
             d.Instruction(kOpOpen, {});
             d.Instruction(kOpClose, {});
             // Of the three statements two move ER directly under indicator 99, and one writes the
             // longer block that tells a lock from other errors. Hence the counts 2 and 1.
             d.Instruction(kOpReleaseLock, {});
         },
         {"||OPEN|CUSTLF||  99", "||CLOSE|CUSTLF||  99", "||UNLCK|CUSTLF||  99"},
         {{"99||MOVE|ER|status|", 2}, {"|*IN99|IFEQ|*ON||", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // Member() is called once per case, so the key list numbers start again at K00001 with
        // each member.
        const std::vector<std::string> lines = Symbolic(Member(m_pCustomers, c.build));
        std::string strAll;
        for (const std::string& s : lines) strAll += s + "\n";
        for (const std::string& s : c.wanted) EXPECT_EQ(iCount(lines, s), 1) << s << "\n" << strAll;
        for (const auto& [str, n] : c.counts) EXPECT_EQ(iCount(lines, str), n) << str << "\n" << strAll;
    }
}

TEST_F(RpgViewStmtTest, RpgIVSpellsTheFileOperationsInFullAndKeepsTenCharactersOfALongFileName)
{
    // The language must be set before Member() makes the function. It also decides the directory
    // and the rules the member is checked by.
    m_pszLanguage = "RPGIV";
    // SetUp() sets the options for RPG400 functions alone, so those for RPG IV are given here.
    Options("RPGIVFunction", {{"sourcedir", "src/rpgiv"}, {"sourceext", "rpg"}});
    StatusField();
    JnObj* pLong = View(m_pCustomer, "Customers Long Named", "CUSTOMERSLF1", {m_pCode, m_pName, m_pLimit});
    const std::string strMember = Member(pLong, [](Diagram& d) {
        d.Instruction(kOpFetchEQ, {{"Key"}, {nullptr, nullptr, 1}});
        d.Instruction(kOpUpdate, {});
        d.Instruction(kOpDelete, {{"Key"}});
        d.Instruction(kOpFetchPrev, {{"Key"}});
        d.Instruction(kOpOpen, {});
        d.Instruction(kOpReleaseLock, {});
        d.Instruction(kOpClose, {});
    });
    // "factor 1|operation|factor 2|result|indicators" in the RPG IV columns.
    std::vector<std::string> lines;
    for (const std::string& str : SplitLines(strMember)) {
        // The test for a calculation line works for both languages, as the C stands in position 6
        // in each. The other columns differ, which is why Calc() and Symbolic() are not used.
        if (!fIsCalc(str)) continue;
        const std::string strOp = Cols(str, 26, 35);
        // The status moves and the key list are left out, so that the rest is one line for each
        // file operation, apart from the tests of the status.
        if (strOp == "MOVE" || strOp == "KLIST" || strOp == "KFLD") continue;
        // The indicators begin at position 71 here. The length is tested first, because substr
        // throws when it starts beyond the end of the line.
        lines.push_back(Cols(str, 12, 25) + "|" + strOp + "|" + Cols(str, 36, 49) + "|" + Cols(str, 50, 63) + "|" +
                        (str.size() > 70 ? str.substr(70, std::min<size_t>(6, str.size() - 70)) : ""));
    }
    std::string strAll;
    for (const std::string& str : lines) strAll += str + "\n";
    for (const char* psz :
         {"K00001|CHAIN|R1||9699", "|UPDATE|R1||  99", "K00001|DELETE|R1||9699", "K00001|READPE|R1||  9996",
          "|OPEN|CUSTOMERSL||  99", "|UNLOCK|CUSTOMERSL||  99", "|CLOSE|CUSTOMERSL||  99"})
        EXPECT_EQ(iCount(lines, psz), 1) << psz << "\n" << strAll;
    // RPG's short spellings nowhere.
    for (const char* psz : {"|UPDAT|", "|DELET|", "|UNLCK|", "|REDPE|"}) EXPECT_EQ(iCount(lines, psz), 0) << psz;
    // The file description under the ten characters, and the override warned of once.
    EXPECT_NE(strMember.find("\n     FCUSTOMERSLUF"), std::string::npos) << strMember;
    const std::string strWarning =
        "      * WARNING-BLD-1548:File Customer.Customers Long Named implementation name "
        "CUSTOMERSLF1 longer\n      * than 8 characters. RPG internal override to CUSTOMERSL.\n";
    EXPECT_NE(strMember.find(strWarning), std::string::npos) << strMember;
    // The first and the last place being equal means the text is there exactly once, however many
    // statements use the file.
    EXPECT_EQ(strMember.find(strWarning), strMember.rfind(strWarning)) << strMember;
}

TEST_F(RpgViewStmtTest, PositionGreaterOrEqualWritesPositionEqualsLines)
{
    StatusField();
    const std::vector<std::string> lines = Symbolic(Member(m_pCustomers, [](Diagram& d) {
        // One key variable for both statements, so both SETLL lines name K00001, and the two
        // stretches can be compared without any renaming.
        d.Instruction(kOpPositionEQ, {{"Key"}});
        d.Instruction(kOpPositionGE, {{"Key"}});
    }));
    const std::vector<std::string> eq = From(lines, "|K00001|SETLL|", 0, 10);
    // The second SETLL with this list belongs to the greater-or-equal statement.
    const std::vector<std::string> ge = From(lines, "|K00001|SETLL|", 1, 10);
    ASSERT_EQ(eq.size(), 10u);
    EXPECT_EQ(eq, ge);
    // Three indicators are set: 96 for high, 99 for low and 95 for equal.
    EXPECT_EQ(eq[0], "|K00001|SETLL|R1||969995");
    EXPECT_EQ(eq[1], "96||MOVE|NF|status|");
    // 95 is on when a record has exactly the key, so N95 reports a key that was not met even where
    // 96 is off because a greater one exists. Both statements write this line.
    EXPECT_EQ(eq[2], "N95||MOVE|NF|status|");
}

TEST_F(RpgViewStmtTest, PackedEvenAndDateKeysGoThroughTheirKeyWorkFields)
{
    StatusField();
    const std::string strMember = Member(m_pOrders, [](Diagram& d) {
        d.Instruction(kOpFetchEQ, {{"Two Keys"}});
        // The same statement again: the list is defined once, but its work fields must be filled
        // anew before every chain, as the variable may have changed in between.
        d.Instruction(kOpFetchEQ, {{"Two Keys"}});
    });
    const std::vector<std::string> calcs = Calcs(strMember);
    std::vector<std::string> kflds;
    for (const std::string& s : calcs)
        if (s.find("|KFLD|") != std::string::npos) kflds.push_back(s);
    ASSERT_EQ(kflds.size(), 2u) << strMember;
    // An E name of the order number's length and one of ten for the date.
    EXPECT_NE(kflds[0].find("||KFLD||E"), std::string::npos) << kflds[0];
    EXPECT_NE(kflds[0].find("|8,0|"), std::string::npos) << kflds[0];
    EXPECT_NE(kflds[1].find("||KFLD||E"), std::string::npos) << kflds[1];
    EXPECT_NE(kflds[1].find("|10,|"), std::string::npos) << kflds[1];
    // Before each chain the number is added into its work field and the date mapped into
    // its own with direction '1'.
    EXPECT_EQ(iCount(calcs, "||CALL|'YRYMAPDD'|"), 2 + iCount(calcs, "'0'|YZDTDR")) << strMember;
    EXPECT_EQ(iCount(calcs, "||PARM|'1'|YZDTDR|1,|"), 2) << strMember;
    EXPECT_EQ(iCount(calcs, "|K00001|CHAIN|"), 2) << strMember;
    int iZAdds = 0;
    for (const std::string& s : calcs)
        if (s.find("||Z-ADD|") == 0 && s.find(kflds[0].substr(kflds[0].find("||KFLD||") + 8, 6)) != std::string::npos)
            ++iZAdds;
    EXPECT_EQ(iZAdds, 2) << strMember;
    // After each chain the date is mapped back from the field the file renames it to: its
    // work field, which the rename declares, not the variable's zoned field.
    const std::vector<std::string> lines = SplitLines(strMember);
    std::string strRenamed;
    // In the input line the file's own field name stands before the name the program uses, which
    // starts at position 53, so substr(52) takes the latter.
    for (const std::string& s : lines)
        if (s.size() > 52 && s[5] == 'I' && s.find(" ORDDTE ") != std::string::npos) strRenamed = s.substr(52);
    ASSERT_EQ(strRenamed.size(), 6u) << strMember;
    int nBack = 0;
    // The condition i + 1 keeps the look at the following line inside the vector.
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].find("PARM '0'       YZDTDR") != std::string::npos) {
            ++nBack;
            // The parameter right after the direction is the date passed in. The comparison is
            // anchored at the line's start, so all columns before the name must agree as well.
            EXPECT_EQ(lines[i + 1].rfind("     C                     PARM           " + strRenamed, 0), 0u)
                << strMember;
        }
    EXPECT_EQ(nBack, 2) << strMember;
}

TEST_F(RpgViewStmtTest, AKeyVariableSupplyingNoKeyIsAnErrorInAWholeMember)
{
    StatusField();
    // It starts at -1 so that the 0 expected below must have been set by the run.
    int iResult = -1;
    const std::string strMember = Member(
        m_pCustomers, [](Diagram& d) { d.Instruction(kOpFetchEQ, {{"No Key"}}); }, &iResult);
    EXPECT_EQ(iResult, 0);
    EXPECT_NE(strMember.find("ERROR-BLD-1532:Fields in key variable No Key do not match key"), std::string::npos)
        << strMember;
    const std::vector<std::string> logged = Messages("do not match key fields in view");
    // One message, although the statement both looks up the list and writes a chain with it.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("Customers By Code"), std::string::npos) << logged[0];
    // The chain is still written with the list's name; no KLIST stands.
    const std::vector<std::string> calcs = Calcs(strMember);
    EXPECT_EQ(iCount(calcs, "|KLIST|"), 0) << strMember;
    EXPECT_EQ(iCount(calcs, "|CHAIN|R1"), 1) << strMember;
    // The exit subroutine comes after the body, so its presence shows that the member was written
    // on to its end despite the error.
    EXPECT_NE(strMember.find("YEXIT     BEGSR"), std::string::npos) << strMember;
}

TEST_F(RpgViewStmtTest, WithoutTheStatusFieldOrItsSuccessfulValueNoStatusLineStands)
{
    // The order of the two passes matters: the first needs a model without the field, and once
    // StatusField() has made it, it stays for the rest of the test.
    for (int fField : {0, 1}) {
        SCOPED_TRACE(fField);
        // The field with all values but "*Successful".
        if (fField) StatusField(1);
        const std::string strMember = Member(m_pCustomers, [](Diagram& d) {
            d.Instruction(kOpFetchGE, {{"Key"}});
            d.Instruction(kOpFetchGT, {{"Key"}});
        });
        const std::vector<std::string> lines = Body(Symbolic(strMember));
        // Neither the IF of the status nor its ENDIF; without the field no status line at all.
        EXPECT_EQ(iCount(lines, "|status|IFEQ|"), 0) << strMember;
        // Each error block has two ENDIFs, one for the test of 99 and one for the file status
        // inside it. An IF of the status would add a third and break the equation.
        EXPECT_EQ(iCount(lines, "||ENDIF|||"), 2 * iCount(lines, "|*IN99|IFEQ|*ON|")) << strMember;
        // Each fetch positions and then reads, which makes four file operations and as many error
        // blocks.
        EXPECT_EQ(iCount(lines, "|*IN99|IFEQ|*ON|"), fField ? 4 : 0) << strMember;
        // An operation has three moves: one for a record not found or the end of the view, one for
        // a lock and one for other errors. Four times three is 12; a move of the missing
        // successful value would raise the number.
        EXPECT_EQ(iCount(lines, "|MOVE|"), fField ? 12 : 0) << strMember;
        // The reads are still written, but since there is no successful status to compare with, no
        // IF stands around them.
        EXPECT_EQ(iCount(lines, "||READ|R1||  9998"), 2) << strMember;
    }
}

TEST_F(RpgViewStmtTest, TheStatementsLeaveTheirModesOnTheViewsFileDescription)
{
    // chMode is the mode expected on the view after the run. The three flags are for records
    // added, for a change by the program and for a file the program opens itself.
    struct Case {
        const char* pszWhat;
        std::function<void(Diagram&)> build;
        const char* pszCommit;
        int chMode;
        int fAdded;
        int fChanged;
        int fOpened;
    };
    const Case cases[] = {
        {"a fetch reads", [](Diagram& d) { d.Instruction(kOpFetchEQ, {{"Key"}}); }, nullptr, 'I', 0, 0, 0},
        {"a fetch for update updates",
         [](Diagram& d) {
             d.Instruction(kOpFetchEQ, {{"Key"}, {nullptr, nullptr, 1}});
         },
         nullptr, 'U', 0, 0, 0},
        {"an insert writes and adds", [](Diagram& d) { d.Instruction(kOpInsert, {}); }, nullptr, 'O', 1, 1, 0},
        {"an insert then a fetch update",
         [](Diagram& d) {
             d.Instruction(kOpInsert, {});
             // The insert leaves 'O' and the fetch adds 'I', which together become 'U'. The flag
             // for added records remains set from the insert.
             d.Instruction(kOpFetchNext, {});
         },
         "Parent", 'U', 1, 1, 0},
        {"an update", [](Diagram& d) { d.Instruction(kOpUpdate, {}); }, "Child", 'U', 0, 1, 0},
        {"an open opens", [](Diagram& d) { d.Instruction(kOpOpen, {}); }, nullptr, 'N', 0, 0, 1},
        {"a close reads", [](Diagram& d) { d.Instruction(kOpClose, {}); }, nullptr, 'I', 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // None of these values is one a case expects, so if the callback does not run, the
        // comparisons below fail.
        int chMode = 0, fAdded = -1, fChanged = -1, fOpened = -1;
        m_pfnAfter = [&](JnRPGGenerator& gen) {
            JnGenRPGVw* pView = gen.pkGetTopFnc()->pkGetGenView();
            // An ASSERT inside the lambda leaves the lambda alone. The test goes on, and the
            // starting values make its checks fail.
            ASSERT_NE(pView, nullptr);
            chMode = pView->chGetAccessMode();
            fAdded = pView->fRecordsAdded();
            fChanged = pView->fChanged();
            fOpened = pView->fOpenedByProgram();
        };
        const std::string strMember = Member(m_pCustomers, c.build, nullptr, c.pszCommit);
        // The callback refers to variables of this pass of the loop, so it must not outlive them.
        m_pfnAfter = nullptr;
        EXPECT_EQ(chMode, c.chMode);
        EXPECT_EQ(fAdded, c.fAdded);
        EXPECT_EQ(fChanged, c.fChanged);
        EXPECT_EQ(fOpened, c.fOpened);
        std::vector<std::string> files;
        for (const std::string& s : SplitLines(strMember))
            if (s.size() > 6 && s[5] == 'F' && s.compare(6, 6, "CUSTLF") == 0) files.push_back(s);
        if (c.chMode == 'N') {
            EXPECT_TRUE(files.empty()) << strMember;
            continue;
        }
        ASSERT_EQ(files.size(), 1u) << strMember;
        // Output alone is declared for update; added records take "A".
        EXPECT_EQ(files[0][14], c.chMode == 'O' ? 'U' : c.chMode) << files[0];
        // Index 65 is position 66, where an A allows records to be added. Lines may end earlier,
        // so the length is tested first.
        EXPECT_EQ(files[0].size() > 65 && files[0][65] == 'A', c.fAdded != 0) << files[0];
        // The file takes part in commitment control exactly when the function has a commit
        // setting.
        EXPECT_EQ(strMember.find("KCOMIT") != std::string::npos, c.pszCommit != nullptr) << strMember;
        // The record format renamed, its input line, and a rename of each field.
        const std::vector<std::string> all = SplitLines(strMember);
        EXPECT_EQ(std::count_if(all.begin(), all.end(),
                                [](const std::string& l) {
                                    return l.find("CUSTLFR") != std::string::npos &&
                                           l.find("KRENAMER1") != std::string::npos;
                                }),
                  1)
            << strMember;
        EXPECT_NE(strMember.find("\n     IR1\n"), std::string::npos) << strMember;
        for (const char* psz : {"CUSCDE", "CUSNAM", "CUSLIM"})
            EXPECT_NE(strMember.find("     I" + std::string(14, ' ') + psz), std::string::npos) << psz << "\n"
                                                                                                << strMember;
    }
}

TEST_F(RpgViewStmtTest, TheNameOfAnObjectMovesIntoTheTarget)
{
    const std::string strMember = Member(nullptr, [&](Diagram& d) {
        d.Instruction(kOpName, {{nullptr, m_pCustomer}, {"Work", m_pText}});
    });
    const std::vector<std::string> body = Body(Calcs(strMember));
    // The name is known when the program is generated, so a single move is enough and no call may
    // appear.
    ASSERT_EQ(body.size(), 1u) << strMember;
    EXPECT_EQ(body[0].find("||MOVEL|"), 0u) << body[0];
    // The name is looked for in the whole member, because the move may refer to a constant that is
    // defined elsewhere in it.
    EXPECT_NE(strMember.find("Customer"), std::string::npos) << strMember;
}

TEST_F(RpgViewStmtTest, AFieldsValueNameComesFromTheValueProgramIntoTheTarget)
{
    // Without "*Returned status" the program has nowhere to answer: nothing is written, and the
    // statement fails its function with an error that names both, not an internal error.
    g_assertions.clear();
    // The handler is there to prove the opposite: a missing field in the model must end in an
    // error message and not in an assertion.
    RyAssertHandler pfnOld = RySetAssertHandler(RecordAssertion);
    // The messages are compared with the number before the run, as the log may already hold some
    // with this id.
    const size_t nBefore = Messages("BLD-1950").size();
    int iResult = -1;
    const std::string strWithout = Member(
        nullptr,
        [&](Diagram& d) {
            d.Instruction(kOpRetrieveFieldValueName, {{"Work", m_pAmount}, {"Work", m_pText}});
        },
        &iResult);
    RySetAssertHandler(pfnOld);
    EXPECT_TRUE(g_assertions.empty());
    // The function's generation fails, yet Member() has checked that what was written is still
    // valid RPG.
    EXPECT_EQ(iResult, 0);
    EXPECT_TRUE(Body(Calcs(strWithout)).empty()) << strWithout;
    const std::vector<std::string> logged = Messages("BLD-1950");
    ASSERT_EQ(logged.size(), nBefore + 1);
    EXPECT_NE(logged.back().find("of function "), std::string::npos) << logged.back();

    // From here on the field exists, so the part without it had to come first.
    Field("*Returned status", "Character", "7");
    for (JnObj* pField : {m_pAmount, m_pText}) {
        SCOPED_TRACE(pField->pszGetName());
        const std::string strMember = Member(nullptr, [&](Diagram& d) {
            d.Instruction(kOpRetrieveFieldValueName, {{"Work", pField}, {"Work", m_pText}});
        });
        const std::vector<std::string> body = Body(Calcs(strMember));
        std::string strAll;
        for (const std::string& s : body) strAll += s + "\n";
        // A number goes to text through the cast program first, a text by MOVEL.
        EXPECT_EQ(iCount(body, "'YRYCASTA'"), pField == m_pAmount ? 1 : 0) << strAll;
        EXPECT_EQ(iCount(body, "||PARM|*BLANKS|ZZDDLT|32,|"), 1) << strAll;
        EXPECT_EQ(iCount(body, "|ZZDDLV|32,|"), 1) << strAll;
        const std::string strSurrogate = [&] {
            char sz[32];
            // Leading zeros fill the surrogate up to ten digits, the width of factor 2: 1234
            // becomes 0000001234.
            std::snprintf(sz, sizeof sz, "%010ld", static_cast<long>(pField->surGetSurrogate()));
            return std::string(sz);
        }();
        // The surrogate tells the value program which field the value belongs to, and it differs
        // between the two passes.
        EXPECT_EQ(iCount(body, "||PARM|" + strSurrogate + "|ZZDDLG|11,0|"), 1) << strAll;
        EXPECT_EQ(iCount(body, "||MOVEL|ZZDDLT|"), 1) << strAll;
        // The value program's name is a constant of the prefix and "RV".
        EXPECT_NE(strMember.find("'YRYVALRV'"), std::string::npos) << strMember;
    }
}

// A view of virtual fields is opened by the program through its override and its open query,
// and closed with its query file.
TEST_F(RpgViewStmtTest, AViewOfVirtualFieldsOpensThroughItsQueryAndClosesIt)
{
    StatusField();
    // The count is not a field stored with the order but an aggregate the entity computes, which
    // is why the file alone cannot deliver it.
    JnObj* pCount = Named(Field("Order Count", "Numeric", "9"), "ORDCNT");
    ModelObjects::Trp(ModelObjects::Trp(m_pOrder, pk_VERB_EntAggregatedFld, pCount), pk_VERB_TrpComputesSys,
                      Sys("Count"));
    // The file name ORDGRP is short enough to stand unchanged in the OPEN, in the CLOSE and in the
    // query's identifier.
    JnObj* pView = View(m_pOrder, "Orders By Status", "ORDGRP", {m_pStatus});
    ModelObjects::Trp(pView, pk_VERB_VwContainsSys, Sys("Nondropped"));
    int fOpened = 0;
    m_pfnAfter = [&](JnRPGGenerator& gen) {
        // The view is asked inside the callback, while the generator that owns it still exists;
        // only the flag is carried out of it.
        JnGenRPGVw* pGenView = gen.pkGetTopFnc()->pkGetGenView();
        ASSERT_NE(pGenView, nullptr);
        EXPECT_TRUE(pGenView->fHasVirtuals());
        fOpened = pGenView->fOpenedByProgram();
    };
    const std::string strMember = Member(pView, [](Diagram& d) {
        d.Instruction(kOpOpen, {});
        d.Instruction(kOpFetchNext, {});
        d.Instruction(kOpClose, {});
    });
    m_pfnAfter = nullptr;
    EXPECT_TRUE(fOpened);
    const std::vector<std::string> body = Body(Calcs(strMember));
    std::string strAll;
    for (const std::string& s : body) strAll += s + "\n";
    // Two commands before the OPEN, one after the CLOSE.
    const auto open =
        std::find_if(body.begin(), body.end(), [](const std::string& s) { return s.find("||OPEN|ORDGRP|") == 0; });
    const auto close =
        std::find_if(body.begin(), body.end(), [](const std::string& s) { return s.find("||CLOSE|ORDGRP|") == 0; });
    // Both places are used as ends of ranges below, so the test must stop here if one of them is
    // missing.
    ASSERT_TRUE(open != body.end() && close != body.end()) << strAll;
    // The override and the query must both have run before the file is opened; the open would
    // otherwise not go through the query.
    EXPECT_EQ(iCount(std::vector<std::string>(body.begin(), open), "||EXSR|CMDEXC|"), 2) << strAll;
    // The query file is closed by a command of its own after the program's CLOSE.
    EXPECT_EQ(iCount(std::vector<std::string>(close, body.end()), "||EXSR|CMDEXC|"), 1) << strAll;
    // The command texts are searched in the whole member, since the body shows only the calls of
    // the subroutine that runs them.
    for (const char* psz : {"OVRDBF", "OPNQRYF", "CLOF OPNID(ORDGRP)"})
        EXPECT_NE(strMember.find(psz), std::string::npos) << psz << "\n" << strMember;
}

// A keyed statement without its key is an internal consistency failure that writes nothing;
// in a function without a view every statement writes nothing and succeeds.
TEST_F(RpgViewStmtTest, AMissingKeyOrViewWritesNoLine)
{
    StatusField();
    struct Case {
        const char* pszFile;
        JnObj* pView;
        int iWanted;
        size_t iAssertions;
    };
    // Both cases use the same statement without a key. With no view it returns 1 at once and the
    // missing key is not noticed; with a view the key is required, which gives one assertion and
    // the result 10265.
    for (const Case& c : {Case{"NOKEY", m_pCustomers, 10265, 1}, Case{"NOVIEW", nullptr, 1, 0}}) {
        SCOPED_TRACE(c.pszFile);
        JnObj* pFunction = Function(c.pszFile, c.pView);
        JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
        JnADBlock* pStatement = JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, pRoot, pFunction, nullptr, 0, pFunction);
        pRoot->AddChild(pStatement);
        // The code is set but no parameter is added, which is the missing key.
        static_cast<JnADInstruction*>(pStatement)->pkGetOperation(1, 0)->SetCode(kOpFetchEQ);
        int iResult = 0;
        std::vector<std::string> before, after;
        JnGnrNewRun();
        g_assertions.clear();
        RyAssertHandler pfnOld = RySetAssertHandler(RecordAssertion);
        {
            LinesGenerator gen(pFunction, [&](JnRPGGenerator& g) {
                // The two comments frame the call. They must stand directly below each other in
                // the member, so any line the statement wrote between them would be found, of
                // whatever kind.
                g.PrintfComment("%s", "before");
                iResult = g.GenViewFetchEQ(pStatement);
                g.PrintfComment("%s", "after");
            });
            gen.Generate();
        }
        // The normal handler is back before the checks, and the block is deleted after the
        // generator that used it is gone.
        RySetAssertHandler(pfnOld);
        delete pRoot;
        EXPECT_EQ(iResult, c.iWanted);
        EXPECT_EQ(g_assertions.size(), c.iAssertions);
        for (const std::string& s : g_assertions) EXPECT_EQ(s.rfind("Src\\Gen\\Rpggen\\Rpg_vio:", 0), 0u) << s;
        const std::string strMember = ReadFileBytes(Src() + "/rpg400/" + c.pszFile + ".rpg");
        EXPECT_NE(strMember.find("      * before\n      * after\n"), std::string::npos) << strMember;
    }
}

// A Go Sub runs its subroutine by EXSR, an Exit Sub leaves it through its end tag, a Return
// leaves the program through YEXIT.
TEST_F(RpgViewStmtTest, GoSubExitSubAndReturnReachTheFramesWriters)
{
    const std::string strMember = Member(nullptr, [](Diagram& d) {
        // The Go Sub is added before the subroutine exists. It keeps the name, and the generator
        // finds the block when the diagram has been saved as a whole.
        d.GoSub("Totals");
        d.Instruction(kOpReturn, {});
        JnADBlock* pSub = d.Subroutine("Totals");
        // The function has no commit setting, so this statement writes no line; the Exit Sub is
        // what the subroutine's code comes from.
        d.Instruction(kOpCommit, {}, pSub);
        d.Instruction(kOpExitSub, {}, pSub);
    });
    const std::vector<std::string> calcs = Calcs(strMember);
    std::string strAll;
    for (const std::string& s : calcs) strAll += s + "\n";
    // The subroutine's EXSR with its BEGSR (the checker holds them paired), the GOTO of its end.
    auto exsr = std::find_if(calcs.begin(), calcs.end(), [](const std::string& s) {
        return s.find("||EXSR|") == 0 && s.find("YEXIT") == std::string::npos;
    });
    ASSERT_NE(exsr, calcs.end()) << strAll;
    // "||EXSR|" has 7 characters, so the subroutine's generated name starts at index 7 and runs to
    // the next bar.
    const std::string strName = exsr->substr(7, exsr->find('|', 7) - 7);
    EXPECT_EQ(iCount(calcs, "|" + strName + "|BEGSR|"), 1) << strAll;
    // The Exit Sub is a jump to the subroutine's end, and nothing else in this member may use a
    // GOTO.
    EXPECT_EQ(iCount(calcs, "||GOTO|"), 1) << strAll;
    EXPECT_EQ(iCount(calcs, "||EXSR|YEXIT|"), 1) << strAll;
}

namespace {
// A generator of the top function that lists an internal function before the run, as a call
// of it would.
class TwoFunctionGenerator : public JnRPGGenerator {
public:
    // The base constructor has set up the top function by then, so the inner one comes second, and
    // its view is listed after the top's. The inner function's diagram must have been saved before
    // this.
    TwoFunctionGenerator(JnObj* pTop, JnObj* pInner) : JnRPGGenerator(pTop) { pkGetGenFnc(pInner); }
};
} // namespace

// Of two files opened for update, the one the program changes takes no dummy release; the
// one it only reads for update takes it, with its warning.
TEST_F(RpgViewStmtTest, OfTwoUpdateFilesOnlyTheUnchangedGetsTheDummyRelease)
{
    StatusField();
    JnObj* pInner = Function("INNER", m_pOrders, nullptr, "Internal");
    {
        Diagram d(*this, pInner);
        // A fetch for update without any update after it: the file has to be opened for update,
        // but nothing in the program changes it.
        d.Instruction(kOpFetchEQ, {{"Key"}, {nullptr, nullptr, 1}});
    }
    JnObj* pTop = Function("TWOFILES", m_pCustomers);
    {
        Diagram d(*this, pTop);
        d.Instruction(kOpFetchEQ, {{"Key"}, {nullptr, nullptr, 1}});
        // The update is what sets this view apart from the other, as both are fetched for update.
        d.Instruction(kOpUpdate, {});
    }
    JnGnrNewRun();
    {
        TwoFunctionGenerator gen(pTop, pInner);
        // Each function has its own view, so there are two. This is an ASSERT because the rest of
        // the test makes no sense with one.
        ASSERT_EQ(gen.rkGetVws().iGetLength(), 2);
        gen.Generate();
        // Both views end in mode 'U', so the mode alone cannot decide which one gets the release;
        // it depends on whether the program changes the file.
        for (JnGenRPGVw* pView : gen.rkGetVws()) EXPECT_EQ(pView->chGetAccessMode(), 'U');
    }
    const std::string strMember = ReadFileBytes(Src() + "/rpg400/TWOFILES.rpg");
    EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>()) << strMember;
    size_t iCountRelease = 0;
    for (size_t i = strMember.find("Dummy Release for RPG Compiler"); i != std::string::npos;
         i = strMember.find("Dummy Release for RPG Compiler", i + 1))
        ++iCountRelease;
    EXPECT_EQ(iCountRelease, 1u) << strMember;
    EXPECT_NE(strMember.find("W-BLD-1763:File 'ORDLF' opened for update but no update found"), std::string::npos)
        << strMember;
    EXPECT_EQ(strMember.find("File 'CUSTLF' opened for update"), std::string::npos) << strMember;
    const std::vector<std::string> calcs = Calcs(strMember);
    // The dummy release is an unlock of the file that is only read, and the changed file must have
    // none.
    EXPECT_EQ(iCount(calcs, "||UNLCK|ORDLF|"), 1) << strMember;
    EXPECT_EQ(iCount(calcs, "||UNLCK|CUSTLF|"), 0) << strMember;
    // Both files are declared for update, each with its record renamed.
    for (const char* psz : {"     FORDLF   UF  E", "     FCUSTLF  UF  E", "KRENAMER1", "KRENAMER2"})
        EXPECT_NE(strMember.find(psz), std::string::npos) << psz << "\n" << strMember;
}

// Three functions of one member on one view share its file and its data structure of three
// occurrences: each internal function sets its own occurrence, the third the third, and each
// keeps a key list of its own.
TEST_F(RpgViewStmtTest, TheThirdUserOfASharedViewTakesTheThirdOccurrence)
{
    StatusField();
    std::vector<JnObj*> inner;
    for (const char* pszFile : {"SHARE2", "SHARE3"}) {
        inner.push_back(Function(pszFile, m_pCustomers, nullptr, "Internal"));
        // The diagram is destroyed at the end of each pass, which saves it before the next
        // function is made and well before the generator starts.
        Diagram d(*this, inner.back());
        d.Instruction(kOpFetchEQ, {{"Key"}});
    }
    JnObj* pTop = Function("SHARE1", m_pCustomers);
    {
        Diagram d(*this, pTop);
        d.Instruction(kOpFetchEQ, {{"Key"}});
    }
    JnGnrNewRun();
    {
        class ThreeFunctionGenerator : public JnRPGGenerator {
        public:
            ThreeFunctionGenerator(JnObj* pFunction, const std::vector<JnObj*>& others) : JnRPGGenerator(pFunction)
            {
                // The order of this list decides the occurrences: the top function is the first
                // user, SHARE2 becomes the second and SHARE3 the third.
                for (JnObj* p : others) pkGetGenFnc(p);
            }
        } gen(pTop, inner);
        // All three functions name the same view, so the generator holds one object for it.
        ASSERT_EQ(gen.rkGetVws().iGetLength(), 1);
        gen.Generate();
        EXPECT_EQ(gen.rkGetVws().PeekHead()->iGetUsers(), 3);
    }
    const std::string strMember = ReadFileBytes(Src() + "/rpg400/SHARE1.rpg");
    EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>()) << strMember;
    const std::vector<std::string> calcs = Calcs(strMember);
    std::string strAll;
    for (const std::string& s : calcs) strAll += s + "\n";
    // Factor 1 is the number of the occurrence to be set. The second and the third user must each
    // set their own once, or they would work on the record of another function.
    for (const char* psz : {"|2|OCUR|", "|3|OCUR|"}) EXPECT_EQ(iCount(calcs, psz), 1) << psz << "\n" << strAll;
    // The three key variables have the same field but belong to different functions, so no list is
    // shared between them, while all three chains go to the one format R1.
    EXPECT_EQ(iCount(calcs, "|KLIST|"), 3) << strAll;
    EXPECT_EQ(iCount(calcs, "|CHAIN|R1|"), 3) << strAll;
    size_t iFiles = 0;
    // The file may be described once in a program, however many functions use it. It is declared
    // for input, as the fetches here do not ask for update.
    for (const std::string& s : SplitLines(strMember))
        if (s.rfind("     FCUSTLF  IF  E", 0) == 0) ++iFiles;
    EXPECT_EQ(iFiles, 1u) << strMember;
}
