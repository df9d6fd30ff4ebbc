// The RPG generator's meta statements in the started program: meta loops, field tests,
// assignments, names, texts, casts and calls in a function's diagram, evaluated while the
// member is written, and the calculation lines they leave, read back by host positions. Every
// member is judged by our RPG checker.
#include "program/tests/programfixture.h"

#include "hostagent/check/hostfilecheck.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngendriver.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/rpggen/jnrpggenerator.h"
#include "resources/ids/rpggen.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/parse/jnadstream.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/rytextlines.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/utils/jnapplication.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjrecord.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnsurrogate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Strips blanks only, not tabs or line ends. An all-blank string leaves early, since
// find_first_not_of then gives npos and substr would throw on it as a start.
std::string Trim(const std::string& str)
{
    const size_t a = str.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return str.substr(a, str.find_last_not_of(' ') - a + 1);
}

// Columns are counted from 1 and both ends belong to the range, as in the host's column rulers: 18
// to 27 becomes substr(17, 10). A line that ends before iFrom gives an empty part rather than an
// exception, and one that ends inside the range gives what it has.
std::string Cols(const std::string& str, int iFrom, int iTo)
{
    if (str.size() < static_cast<size_t>(iFrom)) return "";
    return Trim(str.substr(static_cast<size_t>(iFrom - 1), static_cast<size_t>(iTo - iFrom + 1)));
}

// The lines of the top function's body, after its exit flag is reset and up to the program's
// exit: a calculation as "factor 1|operation|factor 2|result|length" by the dialect's
// positions, a comment as "* text".
std::vector<std::string> Body(const std::string& strMember, int fRPGIV = 0)
{
    struct Field {
        int iFrom, iTo;
    };
    // Factor 1, operation, factor 2, result and length, in the order in which the parts are joined
    // below. The two tables differ only in positions, so the expectations of the tests can be the
    // same for both dialects.
    const Field rpg[] = {{18, 27}, {28, 32}, {33, 42}, {43, 48}, {49, 51}};
    const Field rpgiv[] = {{12, 25}, {26, 35}, {36, 49}, {50, 63}, {64, 68}};
    const Field* f = fRPGIV ? rpgiv : rpg;
    std::vector<std::string> out;
    // Stays 0 until the reset of the exit flag has been read. Comments and calculations before
    // that line belong to the program's start and are dropped.
    int fIn = 0;
    for (const std::string& str : SplitLines(strMember)) {
        // The prefix is eight characters long, so substr(8) is valid even for a bare comment line.
        // Comments without text are left out, so that spacing lines do not count.
        if (str.rfind("      * ", 0) == 0) {
            if (fIn && !Trim(str.substr(8)).empty()) out.push_back("* " + Trim(str.substr(8)));
            continue;
        }
        // Position 6 holds the form type. Only C lines are calculations; input, output and file
        // lines are passed over here.
        if (str.size() < 7 || str[5] != 'C') continue;
        std::string strParts[5];
        // Cutting at " (" turns an operation such as "MOVEL (P)" back into "MOVEL", so one
        // expected string serves RPG and RPG IV.
        for (int i = 0; i < 5; ++i) strParts[i] = Cols(str, f[i].iFrom, f[i].iTo);
        // RPG IV writes the padding extender after the operation.
        if (const size_t iExt = strParts[1].find(" ("); iExt != std::string::npos)
            strParts[1] = Trim(strParts[1].substr(0, iExt));
        // The reset is a MOVEL whose result begins with EFNZ. The line itself is consumed by the
        // continue, so the body starts with the line after it.
        if (!fIn) {
            fIn = strParts[1] == "MOVEL" && strParts[3].rfind("EFNZ", 0) == 0;
            continue;
        }
        // Stops at the jump to the exit subroutine. Without this the subroutines that follow would
        // be counted as part of the top function's body.
        if (strParts[1] == "EXSR" && strParts[2] == "YEXIT") break;
        // Empty parts keep their bars, which makes a line's shape exact: an operation with no
        // operands reads "|ENDIF|||", and a line that defines its result's length ends in that
        // number.
        out.push_back(strParts[0] + "|" + strParts[1] + "|" + strParts[2] + "|" + strParts[3] + "|" + strParts[4]);
    }
    return out;
}

// Counts the lines that hold the part, not its occurrences. The bars in a pattern matter: "|ADD|"
// does not match a "|Z-ADD|" line, and "|ENDIF|" does not match an IF line.
int Count(const std::vector<std::string>& lines, const std::string& strPart)
{
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& s) { return s.find(strPart) != std::string::npos; }));
}

// The lines without comments.
std::vector<std::string> Code(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    for (const std::string& s : lines)
        if (s.rfind("* ", 0) != 0) out.push_back(s);
    return out;
}

// A parameter of a meta statement: a variable (null: none) and an object; a table choice of
// the text kind or the update mode instead when iTable is given.
struct Param {
    // SaveDiagram looks at the members in a fixed order: iState when it is 0 or more, then iTable
    // when it is not 0, and only then the variable and the object. Filling a later pair therefore
    // overrides the first two members.
    const char* pszVariable;
    JnObj* pObject;
    int iTable = 0;
    int iChoice = 0;
    // A system control state of this id instead when 0 or more.
    int iState = -1;
};
// A statement of the diagram: its depth below the root, its operation and parameters; an
// operation of 0 is the assignment "Work<Amount> = Work<Amount> + Work<Amount>".
struct Line {
    // 0 is directly below the root. A line may be at most one deeper than the line before it,
    // because its parent is the last statement written one level up.
    int iDepth;
    int iCode;
    std::vector<Param> params;
};
} // namespace

class RpgMetaTest : public OpenedProgramTest {
protected:
    // The base opens the program first, then edits are allowed, and only then are objects made.
    // The fields must exist before MetaFunction, which puts them into the function's variables.
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // A fatal failure in the base's SetUp leaves only that function, so it has to be asked for
        // here before the model is touched.
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        Options("");
        m_pCode = Field("Code", "Character", 10);
        m_pAmount = Field("Amount", "Numeric", 9, 2);
        m_pText = Field("Note", "Character", 300);
        m_pPlace = Field("Place", "Character", 12);
        // Place is a structure of three parts of 4, which together give its length of 12. A
        // statement over Place therefore works on three atoms, and tests that need a plain field
        // use Code or Amount.
        for (const char* pszPart : {"Dock", "Bay", "Row"})
            ModelObjects::Trp(m_pPlace, pk_VERB_FldIncludesFld, Field(pszPart, "Character", 4));
        MetaFunction("Meta Check", "RPG400");
        m_pSeven = Named(pk_TYPE_Number, "7");
    }
    void TearDown() override
    {
        JnGnrNewRun();
        OpenedProgramTest::TearDown();
    }
    // Rewrites the whole options file beside the model. The given text lands inside the [Options]
    // section, so each option must end with its own line break, or it would run into the next
    // section's heading. The options held are released after the write, and a new run begins, so
    // that the next generation works with the new file.
    void Options(const std::string& strOptions)
    {
        WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                       "[Options]\nRelease=550\nGenerateHeader=0\n" + strOptions +
                           "[Name allocation]\nEnabled=0\n[RPG400Function]\nsourcedir=src/rpg400\nsourceext=rpg\n"
                           "[RPGIVFunction]\nsourcedir=src/rpgiv\nsourceext=rpg\n");
        ReleaseBuildOptions();
        JnGnrNewRun();
    }
    // Takes an existing object of that name before making one. Dock, Bay and Row, for example, all
    // have length 4 and share one number object.
    JnObj* Named(JnObjType* pType, const char* pszName)
    {
        JnObj* p = pType->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(pszName, pType);
    }
    // Makes a new object without looking for an old one, so a test should use each field name
    // once. Type, length and decimals are triples of the field; with iDecimals at -1 no decimals
    // triple is made, while 0 makes one that says 0.
    JnObj* Field(const char* pszName, const char* pszType, int iLength, int iDecimals = -1)
    {
        JnObj* pField = ModelObjects::Obj(pszName, pk_TYPE_Field);
        ModelObjects::Trp(pField, pk_VERB_FldTypeSys, Named(pk_TYPE_System, pszType));
        ModelObjects::Trp(pField, pk_VERB_FldLengthNbr, Named(pk_TYPE_Number, std::to_string(iLength).c_str()));
        if (iDecimals >= 0)
            ModelObjects::Trp(pField, pk_VERB_FldDecimalNbr, Named(pk_TYPE_Number, std::to_string(iDecimals).c_str()));
        return pField;
    }
    // The function the diagrams are made in, of the language ("RPG400" or "RPGIV"), with its
    // variables.
    void MetaFunction(const char* pszName, const char* pszLanguage)
    {
        m_fRPGIV = std::strcmp(pszLanguage, "RPGIV") == 0;
        m_pFunction = Function(pszName, "External", m_fRPGIV ? "METAIV" : "METACHK", pszLanguage);
        // The contents are chosen for what they share and lack. Single and Before both hold Code,
        // so they can be compared; Spot has only the structure Place; Sums has only a numeric
        // field; Work holds a character, a numeric and a long character field and is the target of
        // the assignments.
        Variable(m_pFunction, "Spot", {m_pPlace});
        Variable(m_pFunction, "Single", {m_pCode});
        Variable(m_pFunction, "Before", {m_pCode, m_pPlace});
        Variable(m_pFunction, "Sums", {m_pAmount});
        Variable(m_pFunction, "Work", {m_pCode, m_pAmount, m_pText});
    }
    // The folder must agree with the sourcedir entries that Options writes, and the file name with
    // the one MetaFunction gives the function.
    std::string MemberPath() const
    {
        return (fs::path(m_strModel).parent_path() / (m_fRPGIV ? "src/rpgiv/METAIV.rpg" : "src/rpg400/METACHK.rpg"))
            .string();
    }
    // The file name and the implementation name are both pszFile, so the member and the program it
    // makes are called the same.
    JnObj* Function(const char* pszName, const char* pszType, const char* pszFile, const char* pszLanguage = "RPG400")
    {
        JnObj* pFunction = ModelObjects::Obj(pszName, pk_TYPE_Function);
        ModelObjects::Trp(pFunction, pk_VERB_FncTypeSys, Named(pk_TYPE_System, pszType));
        ModelObjects::Trp(pFunction, pk_VERB_FncLanguageSys, Named(pk_TYPE_System, pszLanguage));
        ModelObjects::Trp(pFunction, pk_VERB_FncFileNme, Named(pk_TYPE_Name, pszFile));
        ModelObjects::Trp(pFunction, pk_VERB_FncImplNme, Named(pk_TYPE_Name, pszFile));
        return pFunction;
    }
    // A local variable of the function holding the fields.
    void Variable(JnObj* pFunction, const char* pszVariable, std::initializer_list<JnObj*> fields)
    {
        // The variable is found by name, so functions can share one variable object, while the
        // fields it holds in each function come from that function's triples.
        JnObj* pVar = Named(pk_TYPE_Variable, pszVariable);
        for (JnObj* pField : fields)
            ModelObjects::Trp(ModelObjects::Trp(pFunction, pk_VERB_FncLocalFld, pField), pk_VERB_TrpForPflVar, pVar);
        if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
    }
    RyVariable* Var(const char* pszName) { return Var(m_pFunction, pszName); }
    // Finds the variable by its exact name. A missing name is reported and gives null, but
    // SaveDiagram uses the result at once, so every variable named in a Line must have been
    // declared for that same function before.
    static RyVariable* Var(JnObj* pFunction, const char* pszName)
    {
        RyVariableStore* pStore = pkRyGetVariableStore(pFunction);
        pStore->LookUp(0);
        for (RyVariable* p : pStore->rVariables())
            if (std::strcmp(p->pszName(), pszName) == 0) return p;
        ADD_FAILURE() << pszName;
        return nullptr;
    }
    // The parameters are given a raw pointer, so the fixture keeps the object. Holding it through
    // unique_ptr leaves its address unchanged when the vector grows with later choices.
    JnADTabOperation* TabOperation(int iChoice)
    {
        m_tabOperations.push_back(std::make_unique<JnADTabOperation>());
        m_tabOperations.back()->iId = iChoice;
        return m_tabOperations.back().get();
    }

    // The function's diagram of the lines, saved; a call of pCallee (without bindings) after
    // them when given.
    void SaveDiagram(JnObj* pFunction, const std::vector<Line>& lines, JnObj* pCallee = nullptr)
    {
        {
            // The root is held by the unique_ptr of this inner scope and is gone when the function
            // returns. What the generator works on afterwards is the stored diagram, not these
            // blocks.
            JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
            std::unique_ptr<JnADBlock> root(pRoot);
            std::vector<JnADBlock*> parents{pRoot};
            for (const Line& l : lines) {
                // parents[0] is the root and parents[d + 1] the last statement at depth d. With
                // depths 0, 1, 2, 1 the list holds four entries before the last line; resizing to
                // 2 leaves the root and the first statement, so the last line becomes the second
                // child of the first.
                parents.resize(static_cast<size_t>(l.iDepth) + 1);
                JnADBlock* pParent = parents.back();
                JnADBlock* p = JnADBlock::pkNewBlock(l.iCode ? BLK_INSTRUCTION : BLK_ASSIGNMENT, 1, pParent, pFunction,
                                                     nullptr, 0, pFunction);
                // Each block takes the function's next local surrogate, so no two statements of
                // the diagram share one.
                p->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
                pParent->AddChild(p);
                if (!l.iCode) {
                    // The text is parsed in the context of the function, so a line with operation
                    // 0 needs a function that has a variable Work with the field Amount. The
                    // tokens are copied into the block only when the parse succeeded.
                    JnADStream stream;
                    stream.Tokenize("Work<Amount> = Work<Amount> + Work<Amount>", pFunction, p);
                    EXPECT_TRUE(stream.fIsOk() && stream.iCopyTokens(p->pkGetTokens()));
                } else {
                    JnADOperation* pOperation = static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0);
                    pOperation->SetCode(l.iCode);
                    for (const Param& a : l.params) {
                        // Made with new and handed to the operation by AddParameter; nothing here
                        // deletes it.
                        auto* pParameter = new JnADParameter;
                        pParameter->SetOwner(pFunction, p, nullptr);
                        // The states stand in the token table from 1900 on, so state 3 is found
                        // under 1903. The test is for 0 or more because 0 is a possible id.
                        if (a.iState >= 0)
                            pParameter->SetToken(nullptr, nullptr, nullptr, myTABLE->pkFindToken(1900 + a.iState));
                        else if (a.iTable)
                            pParameter->SetTabOperation(a.iTable, TabOperation(a.iChoice));
                        else
                            pParameter->SetToken(a.pszVariable ? &Var(pFunction, a.pszVariable)->rKey() : nullptr,
                                                 a.pObject, nullptr, nullptr);
                        pOperation->AddParameter(pParameter);
                    }
                }
                // Pushed for assignments as well, so the list has one entry per level whatever
                // kind of statement was added.
                parents.push_back(p);
            }
            if (pCallee) {
                // The call hangs on the root after all the lines, outside any meta loop they open.
                auto* pCall = static_cast<JnADFunctionCall*>(
                    JnADBlock::pkNewBlock(BLK_FUNCTIONCALL, 1, pRoot, pFunction, nullptr, 0, pFunction));
                pCall->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
                pRoot->AddChild(pCall);
                pCall->SetBaseCalled(pCallee);
                // Besides the call block the model needs the triple that says which function calls
                // which; it is made only if it is not there yet.
                ModelObjects::mdl()->HasOrCreateTriple(pFunction, pk_VERB_FncCallsFnc, pCallee);
                JnContainer<JnADBind> none;
                pCall->SetBinding(1, pCallee, &none);
            }
            JnADSaveRequest request;
            EXPECT_TRUE(request.fInit(pFunction, pRoot, nullptr, nullptr) && request.Store());
        }
    }

    // The member of the function whose diagram holds the lines; its body's lines.
    std::vector<std::string> Meta(const std::vector<Line>& lines, std::string* pMember = nullptr,
                                  int* piResult = nullptr)
    {
        // Each call stores the diagram anew, starts a new run and reads the member again, so a
        // test can try several diagrams on one function. The checker judges each member and its
        // failure prints the whole source. The generator's answer is not tested here; a test that
        // cares passes piResult.
        SaveDiagram(m_pFunction, lines);
        JnGnrNewRun();
        const int iResult = GenerateFunction(m_pFunction);
        if (piResult) *piResult = iResult;
        const std::string strMember = ReadFileBytes(MemberPath());
        EXPECT_EQ(CheckRpgSource(strMember, m_fRPGIV), std::vector<std::string>()) << strMember;
        if (pMember) *pMember = strMember;
        return Body(strMember, m_fRPGIV);
    }

    JnObj* m_pFunction = nullptr;
    int m_fRPGIV = 0;
    // Read by the Lines helper of the panel test, which hands it to its generator. 1 lets every
    // field pass as input capable.
    int m_iCapable = 1;
    JnObj *m_pCode = nullptr, *m_pAmount = nullptr, *m_pText = nullptr, *m_pPlace = nullptr, *m_pSeven = nullptr;
    // Must outlive the diagrams' use of the choices, so it belongs to the fixture and not to
    // SaveDiagram.
    std::vector<std::unique_ptr<JnADTabOperation>> m_tabOperations;
};

TEST_F(RpgMetaTest, AnEmptyTestOverThreeAtomsSetsTheFlagByEachAndTestsItOnce)
{
    // The flag starts as *ON and each part that is not blank sets it to *OFF, so the nested block
    // runs only when Dock, Bay and Row are all blank. One flag is tested once for the whole
    // structure.
    std::string strMember;
    const std::vector<std::string> body =
        Code(Meta({{0, 1102, {{"Spot", nullptr}}}, {1, 1101, {}}, {2, 0, {}}}, &strMember));
    // Only this first line carries the length 1, which defines the flag; the later moves into it
    // leave the length empty.
    auto it = std::find(body.begin(), body.end(), "|MOVEL|*ON|YZEMTY|1");
    ASSERT_NE(it, body.end()) << strMember;
    const std::vector<std::string> test(it, body.end());
    // A lower bound that keeps the indexes below valid: the flag's line, three groups of three and
    // the IFEQ at index 10, with the nested statement and its ENDIF after that.
    ASSERT_GE(test.size(), 13u) << strMember;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(test[1 + 3 * i].find("|IFNE|*BLANKS||"), std::string::npos) << test[1 + 3 * i];
        EXPECT_EQ(test[2 + 3 * i], "|MOVEL|*OFF|YZEMTY|");
        EXPECT_EQ(test[3 + 3 * i], "|ENDIF|||");
    }
    // Each part by its own name.
    EXPECT_NE(test[1].substr(0, test[1].find('|')), test[4].substr(0, test[4].find('|')));
    EXPECT_NE(test[4].substr(0, test[4].find('|')), test[7].substr(0, test[7].find('|')));
    EXPECT_EQ(test[10], "YZEMTY|IFEQ|*ON||");
    EXPECT_EQ(Count(test, "|ADD|"), 1);
    // Three close the tests of the parts and one closes the test of the flag.
    EXPECT_EQ(Count(test, "|ENDIF|"), 4);
    EXPECT_NE(strMember.find("Meta If"), std::string::npos);
    EXPECT_NE(strMember.find("is Empty"), std::string::npos);
}

TEST_F(RpgMetaTest, TestsThatCannotHoldWriteNothingNorTheirNestedStatements)
{
    struct Case {
        const char* pszWhat;
        std::vector<Line> lines;
    };
    // Each case fails for one reason. Spot has no Code to compare with Single's; Amount is
    // numeric; Before does hold Place, so there it is the structure that rules the scan out; the
    // fourth has no loop at all; the last has a value but Place cannot take a number.
    const Case cases[] = {
        {"a compare whose variable lacks the loop's field",
         {{0, 1102, {{"Single", nullptr}}}, {1, 2535, {{"Spot", nullptr}}}, {2, 0, {}}}},
        {"starts with over a numeric field",
         {{0, 1102, {{"Sums", nullptr}}}, {1, 2541, {{"Work", nullptr}}}, {2, 0, {}}}},
        {"contains over a structure", {{0, 1102, {{"Spot", nullptr}}}, {1, 2542, {{"Before", nullptr}}}, {2, 0, {}}}},
        {"a test outside any loop", {{0, 2512, {}}, {1, 0, {}}, {0, 1116, {}}}},
        {"a number set into a structure",
         {{0, 2547, {{nullptr, m_pSeven}}}, {0, 1102, {{"Spot", nullptr}}}, {1, 1115, {{nullptr, m_pSeven}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        std::string strMember;
        // Starts at -1 so that the 1 expected below can only come from the generator.
        int iResult = -1;
        const std::vector<std::string> body = Meta(c.lines, &strMember, &iResult);
        // A meta test that cannot hold is no error: the run still succeeds, and just the statement
        // and what is nested in it are left out.
        EXPECT_EQ(iResult, 1);
        EXPECT_EQ(Code(body), std::vector<std::string>()) << strMember;
        EXPECT_EQ(Count(body, "* Meta "), 0) << strMember;
    }
}

TEST_F(RpgMetaTest, ComparesAndScansOfTheLoopsFieldAgainstAnotherVariables)
{
    struct Case {
        const char* pszWhat;
        int iOp;
        std::vector<std::string> code;
        const char* pszComment;
    };
    // The two scans call the same subroutine and differ in how its answer is tested: equal to 1
    // for a start, greater than 0 for a find at any place.
    const Case cases[] = {
        {"greater or equal", 2537, {"|IFGE|"}, "Meta If Single.Code IFGE Before.Code"},
        {"not equal", 2540, {"|IFNE|"}, "Meta If Single.Code IFNE Before.Code"},
        {"starts with", 2541, {"|EXSR|YSCAN|", "|IFEQ|1||"}, "Meta Single.Code Starts with Before.Code"},
        {"contains", 2542, {"|EXSR|YSCAN|", "|IFGT|0||"}, "Meta Single.Code Contains Before.Code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        std::string strMember;
        const std::vector<std::string> body =
            Meta({{0, 1102, {{"Single", nullptr}}}, {1, c.iOp, {{"Before", nullptr}}}, {2, 0, {}}}, &strMember);
        const std::vector<std::string> code = Code(body);
        // The index runs on from one part to the next, so the parts must appear in the order
        // given, though other lines may stand between them. If one is missing the index ends at
        // the size and the parts after it fail too.
        size_t i = 0;
        for (const std::string& str : c.code) {
            while (i < code.size() && code[i].find(str) == std::string::npos) ++i;
            EXPECT_LT(i, code.size()) << str << "\n" << strMember;
        }
        EXPECT_EQ(Count(code, "|ADD|"), 1) << strMember;
        EXPECT_EQ(Count(code, "|ENDIF|"), 1) << strMember;
        EXPECT_EQ(Count(body, std::string("* ") + c.pszComment), 1) << strMember;
    }
}

TEST_F(RpgMetaTest, ALoopWritesItsCommentsAndItsStatementsOncePerFieldInOrder)
{
    // Character, numeric, character: the clearing statement must write a different operation for
    // the middle field, which makes the order of the fields visible in the code.
    JnObj* pOne = Field("Alpha", "Character", 3);
    JnObj* pTwo = Field("Beta", "Numeric", 5, 0);
    JnObj* pThree = Field("Gamma", "Character", 2);
    Variable(m_pFunction, "Three", {pOne, pTwo, pThree});
    std::string strMember;
    const std::vector<std::string> code =
        Code(Meta({{0, 1102, {{"Three", nullptr}}}, {1, 1116, {}}, {1, 0, {}}}, &strMember));
    // Keeps only the clears and the additions and reduces each to its operation, the text between
    // the first and second bar: "|Z-ADD|*ZEROS|X|" gives "Z-ADD".
    std::vector<std::string> cleared;
    for (const std::string& s : code)
        if (s.find("|ADD|") == std::string::npos && s.find("|Z-ADD|*ZEROS|") == std::string::npos &&
            s.find("|MOVEL|*BLANKS|") == std::string::npos)
            continue;
        else
            cleared.push_back(s.substr(s.find('|') + 1, s.find('|', s.find('|') + 1) - s.find('|') - 1));
    // Clear and add alternate. Had the loop run each statement over all the fields first, the
    // three clears would come before the three additions.
    EXPECT_EQ(cleared, (std::vector<std::string>{"MOVEL", "ADD", "Z-ADD", "ADD", "MOVEL", "ADD"})) << strMember;
    // Over a loop that finds no field only the statement's comments stand.
    const std::vector<std::string> none = Meta({{0, 1112, {{"Sums", nullptr}}}, {1, 1116, {}}, {1, 0, {}}}, &strMember);
    EXPECT_EQ(Code(none), std::vector<std::string>()) << strMember;
    EXPECT_FALSE(none.empty()) << strMember;
}

TEST_F(RpgMetaTest, AnElseFollowsATestThatHoldsAndTheFieldIsSetClearedAndNamed)
{
    std::string strMember;
    std::vector<std::string> code = Code(
        Meta({{0, 1102, {{"Single", nullptr}}}, {1, 2512, {}}, {2, 0, {}}, {1, 2543, {}}, {2, 1116, {}}}, &strMember));
    // The test here is written with IFNE *ON on the empty flag, the reverse of the IFEQ *ON that
    // statement 1101 gives. The block with the addition is for a filled field, and the Else's
    // clear for an empty one.
    EXPECT_EQ(Count(code, "|ELSE|"), 1) << strMember;
    EXPECT_EQ(Count(code, "YZEMTY|IFNE|*ON|"), 1) << strMember;
    EXPECT_EQ(Count(code, "|MOVEL|*BLANKS|"), 1) << strMember;
    // A number into a character field, its literal quoted.
    code = Code(
        Meta({{0, 2547, {{nullptr, m_pSeven}}}, {0, 1102, {{"Single", nullptr}}}, {1, 1115, {{nullptr, m_pSeven}}}},
             &strMember));
    EXPECT_EQ(Count(code, "|MOVEL|'7'|"), 1) << strMember;
    // The name of a meta variable's value.
    code =
        Code(Meta({{0, 2547, {{nullptr, m_pSeven}}}, {0, 2556, {{nullptr, m_pSeven}, {"Work", m_pCode}}}}, &strMember));
    EXPECT_EQ(Count(code, "|MOVEL|'7'|"), 1) << strMember;
}

TEST_F(RpgMetaTest, CastsOfTheLoopsFieldGoInOppositeDirections)
{
    std::string strMember;
    const std::vector<std::string> into =
        Code(Meta({{0, 1102, {{"Single", nullptr}}}, {1, 2577, {{"Work", m_pCode}}}}, &strMember));
    const std::vector<std::string> from =
        Code(Meta({{0, 1102, {{"Single", nullptr}}}, {1, 2578, {{"Work", m_pCode}}}}, &strMember));
    ASSERT_EQ(into.size(), 1u) << strMember;
    ASSERT_EQ(from.size(), 1u) << strMember;
    // Skips n bars and returns the text up to the next one: part 2 is factor 2 and part 3 the
    // result. For the last part no further bar is found, and substr then takes the rest of the
    // line.
    auto Part = [](const std::string& s, int n) {
        size_t a = 0;
        for (int i = 0; i < n; ++i) a = s.find('|', a) + 1;
        return s.substr(a, s.find('|', a) - a);
    };
    // One cast's source must be the other's target and the other way round.
    EXPECT_EQ(Part(into[0], 2), Part(from[0], 3)) << into[0] << " " << from[0];
    EXPECT_EQ(Part(into[0], 3), Part(from[0], 2)) << into[0] << " " << from[0];
    // Without this the two checks above would also hold if both casts moved one field to itself.
    EXPECT_NE(Part(into[0], 2), Part(into[0], 3));
}

TEST_F(RpgMetaTest, ALongNarrativeIsAssignedCutTo255)
{
    JnObj* pNote = ModelObjects::Obj("Long Note", pk_TYPE_Message);
    // 300 characters in all, just what the target Note can hold, so the cut must come from the
    // assignment and not from the field's length. The Qs end where the Zs begin, at 255.
    const std::string strText = std::string(255, 'Q') + std::string(45, 'Z');
    JnLargeProperty* pNarrative = pNote->pkGetLargeProperty(LP_NARRATIVE);
    ASSERT_TRUE(pNarrative && pNarrative->fSetText(strText.c_str(), static_cast<LONG>(strText.size() + 1)));
    std::string strMember;
    Meta({{0, 2547, {{nullptr, pNote}}},
          {0, 2559, {{nullptr, pNote}, {"Work", m_pText}, {nullptr, nullptr, 2415, 2416}}}},
         &strMember);
    int nQ = 0;
    for (const std::string& str : SplitLines(strMember))
        if (str.size() > 5 && str[5] == 'I') nQ += static_cast<int>(std::count(str.begin(), str.end(), 'Q'));
    EXPECT_EQ(nQ, 255) << strMember;
    // Three in a row, since a single Z also occurs in generated names such as YZEMTY.
    EXPECT_EQ(strMember.find("ZZZ"), std::string::npos) << strMember;
    EXPECT_NE(strMember.find("Meta Set Note to Narrative of Long Note"), std::string::npos) << strMember;
}

TEST_F(RpgMetaTest, AMetaCallIsWrittenAndRecordedOnceAndOneThatCannotBeBuiltLeavesNoTrace)
{
    JnObj* pHelper = Function("Meta Helper", "External", "METAHLP");
    {
        // The helper gets a stored diagram of its own with nothing but the root.
        JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pHelper, nullptr, 0, pHelper);
        std::unique_ptr<JnADBlock> root(pRoot);
        JnADSaveRequest request;
        ASSERT_TRUE(request.fInit(pHelper, pRoot, nullptr, nullptr) && request.Store());
    }
    Options("Generate Usage Triples=1\n");
    auto Triples = [&](JnVerb* pVerb) {
        int n = 0;
        for (JnTriple* p = m_pFunction->pkGetTriples(); p; p = p->pkNext()) n += p->pkGetVerb() == pVerb;
        return n;
    };
    // Counted before the first run, so that the comparison at the end shows every triple the runs
    // may have left, not just the kind looked for.
    const int iAll = [&] {
        int n = 0;
        for (JnTriple* p = m_pFunction->pkGetTriples(); p; p = p->pkNext()) ++n;
        return n;
    }();
    // A call of a number cannot be made.
    std::string strMember;
    // The failed call comes first, while no such triple exists: the run must succeed, write no
    // CALL and leave the count at 0.
    int iResult = -1;
    std::vector<std::string> code =
        Code(Meta({{0, 2547, {{nullptr, m_pSeven}}}, {0, 1113, {{nullptr, m_pSeven}}}}, &strMember, &iResult));
    EXPECT_EQ(iResult, 1);
    EXPECT_EQ(Count(code, "|CALL|"), 0) << strMember;
    EXPECT_EQ(Triples(pk_VERB_FncMetaCallsFnc), 0);
    // Two statements call the same helper. The member gets both CALL lines, but the model records
    // the pair of functions once.
    code =
        Code(Meta({{0, 2547, {{nullptr, pHelper}}}, {0, 1113, {{nullptr, pHelper}}}, {0, 1113, {{nullptr, pHelper}}}},
                  &strMember, &iResult));
    EXPECT_EQ(iResult, 1);
    EXPECT_EQ(Count(code, "|CALL|"), 2) << strMember;
    ASSERT_EQ(Triples(pk_VERB_FncMetaCallsFnc), 1);
    // The model changes by that triple alone.
    int iNow = 0;
    for (JnTriple* p = m_pFunction->pkGetTriples(); p; p = p->pkNext()) ++iNow;
    EXPECT_EQ(iNow, iAll + 1);
}

namespace {
// The screen writers' hooks filled for the test: the input-capable test and the focus test open
// IF lines of their own (two for the focus), a field is input capable as the test says.
class PanelHookGenerator : public JnRPGGenerator {
public:
    PanelHookGenerator(JnObj* pFunction, int iCapable) : JnRPGGenerator(pFunction), m_iCapable(iCapable) {}
    // Returns how many IF lines it has opened. The generator must close as many, so the number has
    // to agree with the lines written.
    int fGenMetaInputCapableTest(RyVariable*, JnObj*) override
    {
        GenCalcText("*IN93", kTxtRpgOpIFEQ, "*ON", nullptr);
        return 1;
    }
    int iGenMetaFocusTest(RyVariable*, JnObj*) override
    {
        // Two nested tests, to show that the answer is taken as a count and not just as yes or no.
        GenCalcText("*IN94", kTxtRpgOpIFEQ, "*ON", nullptr);
        GenCalcText("*IN95", kTxtRpgOpIFEQ, "*ON", nullptr);
        return 2;
    }
    // Gives the same answer for each field and state, so the test alone decides which branch is
    // written.
    int iIsMetaFieldInputCapable(JnGenRPGFld*, int) override { return m_iCapable; }

private:
    int m_iCapable;
};
} // namespace

TEST_F(RpgMetaTest, ThePanelFormsWriteTheirBlocksOnlyInsideTheTestsTheScreenWritersOpen)
{
    // Screen becomes a panel variable through three links: the function has the panel, the panel
    // has a region for the variable, and the panel's displayed Code is tied to that variable. The
    // class is asserted below, as the loops depend on it.
    JnObj* pPanel = ModelObjects::Obj("Meta Screen", pk_TYPE_Panel, m_pFunction);
    ModelObjects::Trp(pPanel, pk_VERB_PnlModeSys, Named(pk_TYPE_System, "DDS"));
    ModelObjects::Trp(m_pFunction, pk_VERB_FncPanelPnl, pPanel);
    JnObj* pScreen = Named(pk_TYPE_Variable, "Screen");
    ModelObjects::Trp(pPanel, pk_VERB_PnlRegionVar, pScreen);
    ModelObjects::Trp(ModelObjects::Trp(pPanel, pk_VERB_PnlDisplaysFld, m_pCode), pk_VERB_TrpForAflVar, pScreen);
    if (RyVariableStore* pStore = pkRyGetVariableStore(m_pFunction)) pStore->LookUp(0);
    ASSERT_EQ(Var("Screen")->eClass(), VC_Panel);
    auto Lines = [&](const std::vector<Line>& lines) {
        // Called for its effect: it stores the diagram and judges the ordinary member. The
        // generator with the hooks then writes the same member again in a new run, and that one is
        // read below.
        Meta(lines, nullptr, nullptr);
        JnGnrNewRun();
        // The screen's own parts (its regions' structures, its loop) are not written yet, so the
        // run's answer is not what is judged here; the member it leaves is.
        {
            PanelHookGenerator gen(m_pFunction, m_iCapable);
            gen.Generate();
        }
        const std::string strMember = ReadFileBytes(MemberPath());
        EXPECT_EQ(CheckRpgSource(strMember, m_fRPGIV), std::vector<std::string>()) << strMember;
        // From the meta loop on: the screen's own start lines before it are not judged here.
        const std::vector<std::string> body = Body(strMember);
        const auto itLoop = std::find_if(body.begin(), body.end(),
                                         [](const std::string& str) { return str.rfind("* +For Each", 0) == 0; });
        // An EXPECT, because a function that returns a value cannot use ASSERT. Without the loop
        // the result is empty and the caller's counts fail as well.
        EXPECT_NE(itLoop, body.end()) << strMember;
        return Code(std::vector<std::string>(itLoop, body.end()));
    };
    // nIf is expected both of the opened tests and of the ENDIF lines; nElse counts ELSE lines,
    // and nSets the assignments, one ADD each.
    struct Case {
        const char* pszWhat;
        std::vector<Line> lines;
        int nIf, nElse, nSets;
    };
    // An Else without statements writes no ELSE line. In the third case the statement after the
    // test writes a clear, which adds nothing to nSets.
    const Case cases[] = {
        {"input capable, an empty Else",
         {{0, 1102, {{"Screen", nullptr}}}, {1, 2545, {}}, {2, 0, {}}, {1, 2543, {}}},
         1,
         0,
         1},
        {"input capable, an Else with a statement",
         {{0, 1102, {{"Screen", nullptr}}}, {1, 2545, {}}, {2, 0, {}}, {1, 2543, {}}, {2, 0, {}}},
         1,
         1,
         2},
        {"input capable, followed by another statement",
         {{0, 1102, {{"Screen", nullptr}}}, {1, 2545, {}}, {2, 0, {}}, {1, 1116, {}}},
         1,
         0,
         1},
        {"focus, two tests, an Else",
         {{0, 1102, {{"Screen", nullptr}}}, {1, 2518, {}}, {2, 0, {}}, {1, 2543, {}}, {2, 0, {}}},
         2,
         1,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const std::vector<std::string> code = Lines(c.lines);
        // "*IN9" covers the indicators 93, 94 and 95, so one pattern counts both hooks' tests: 1
        // for input capable, 2 for focus.
        EXPECT_EQ(Count(code, "*IN9"), c.nIf) << ::testing::PrintToString(code);
        EXPECT_EQ(Count(code, "|ENDIF|"), c.nIf) << ::testing::PrintToString(code);
        EXPECT_EQ(Count(code, "|ELSE|"), c.nElse) << ::testing::PrintToString(code);
        EXPECT_EQ(Count(code, "|ADD|"), c.nSets) << ::testing::PrintToString(code);
    }
    // The input capability in a state chooses the statement's blocks or its Else's; nothing is
    // tested at run time. Setting the state writes its number into the state field.
    int iState = -1;
    // The first usable state is taken and then replaced by each later usable one not called
    // "Default". The last such state wins, and Default remains only when nothing follows to
    // replace it.
    for (JnControlState* p : static_cast<JnApplication*>(pk_APP)->pkMetaData->ControlStates())
        if (p->fCanUse() && (iState < 0 || std::strcmp(p->pszGetName(), "Default") != 0)) iState = p->iGetID();
    ASSERT_GE(iState, 0);
    for (int iCapable : {1, 0}) {
        SCOPED_TRACE(iCapable);
        // Set before Lines runs, which passes it to the generator. With 1 the clear is written and
        // the addition is not; with 0 it is the other way round.
        m_iCapable = iCapable;
        const std::vector<std::string> code = Lines({{0, 1102, {{"Screen", nullptr}}},
                                                     {1, 1119, {{nullptr, nullptr, 0, 0, iState}}},
                                                     {2, 1116, {}},
                                                     {1, 2515, {}},
                                                     {2, 0, {}},
                                                     {1, 2517, {{nullptr, nullptr, 0, 0, iState}}}});
        EXPECT_EQ(Count(code, "|MOVEL|*BLANKS|"), iCapable) << ::testing::PrintToString(code);
        EXPECT_EQ(Count(code, "|ADD|"), 1 - iCapable) << ::testing::PrintToString(code);
        // Open at the end, so that it catches IFEQ, IFNE and the other forms alike: the choice is
        // made while the member is written.
        EXPECT_EQ(Count(code, "|IF"), 0) << ::testing::PrintToString(code);
        // Setting the state stands after both branches in the loop, so it is written for either
        // answer. State 3 would give "|Z-ADD|3|XXSID|5".
        EXPECT_EQ(Count(code, "|Z-ADD|" + std::to_string(iState) + "|XXSID|5"), 1) << ::testing::PrintToString(code);
    }
    // The input-capable test opens its IF around its block, the focus writer its own test.
    const std::vector<std::string> both =
        Code(Meta({{0, 1102, {{"Screen", nullptr}}}, {1, 2545, {}}, {2, 0, {}}, {1, 2518, {}}, {2, 0, {}}}));
    EXPECT_EQ(Count(both, "*IN93|IFEQ|*ON|"), 1) << ::testing::PrintToString(both);
    EXPECT_EQ(Count(both, "|IFEQ|'S"), 1) << ::testing::PrintToString(both);
    EXPECT_EQ(Count(both, "|ADD|"), 2) << ::testing::PrintToString(both);
    EXPECT_EQ(Count(both, "|ENDIF|"), 2) << ::testing::PrintToString(both);
}

// In a meta loop over a panel variable's fields, If Focus compares the field the cursor stood
// on with the current field's screen name around its block (and its Else), Set Focus asks
// for the cursor on the current field; in RPG and RPG IV alike.
TEST_F(RpgMetaTest, TheMetaFocusStatementsTestAndSetTheCursorOnTheLoopsField)
{
    std::vector<std::string> byDialect[2];
    for (int fRPGIV : {0, 1}) {
        SCOPED_TRACE(fRPGIV);
        // The second pass moves to a new RPG IV function in the same model, which is why the
        // function and the panel get names of their own while the variable Screen is shared.
        if (fRPGIV) MetaFunction("Meta Focus IV", "RPGIV");
        JnObj* pPanel = ModelObjects::Obj(fRPGIV ? "Focus Screen IV" : "Focus Screen", pk_TYPE_Panel, m_pFunction);
        ModelObjects::Trp(pPanel, pk_VERB_PnlModeSys, Named(pk_TYPE_System, "DDS"));
        ModelObjects::Trp(m_pFunction, pk_VERB_FncPanelPnl, pPanel);
        JnObj* pScreen = Named(pk_TYPE_Variable, "Screen");
        ModelObjects::Trp(pPanel, pk_VERB_PnlRegionVar, pScreen);
        ModelObjects::Trp(ModelObjects::Trp(pPanel, pk_VERB_PnlDisplaysFld, m_pCode), pk_VERB_TrpForAflVar, pScreen);
        if (RyVariableStore* pStore = pkRyGetVariableStore(m_pFunction)) pStore->LookUp(0);
        ASSERT_EQ(Var("Screen")->eClass(), VC_Panel);
        const std::vector<std::string> body = Meta(
            {{0, 1102, {{"Screen", nullptr}}}, {1, 2518, {}}, {2, 0, {}}, {1, 2543, {}}, {2, 0, {}}, {1, 2516, {}}});
        const auto itLoop = std::find_if(body.begin(), body.end(),
                                         [](const std::string& str) { return str.rfind("* +For Each", 0) == 0; });
        ASSERT_NE(itLoop, body.end()) << ::testing::PrintToString(body);
        const std::vector<std::string> lines(itLoop, body.end());
        EXPECT_TRUE(std::find(lines.begin(), lines.end(), "* If focus Screen<Code>") != lines.end())
            << ::testing::PrintToString(lines);
        EXPECT_TRUE(std::find(lines.begin(), lines.end(), "* Set focus Screen<Code>") != lines.end())
            << ::testing::PrintToString(lines);
        const std::vector<std::string> code = Code(lines);
        // The exact size is asserted because the lines are then read by index. The block fills 1
        // and 2, the Else's block 4 and 5, and the cursor's request the last three.
        ASSERT_EQ(code.size(), 10u) << ::testing::PrintToString(lines);
        // The cursor's field against the field's screen name, the block, ELSE, the Else's block,
        // ENDIF; the cursor's request on the field: its record format and its place.
        EXPECT_EQ(code[0].substr(0, 2), "SM") << ::testing::PrintToString(code);
        EXPECT_NE(code[0].find("|IFEQ|'S"), std::string::npos) << ::testing::PrintToString(code);
        EXPECT_NE(code[1].find("|ADD|"), std::string::npos) << ::testing::PrintToString(code);
        EXPECT_EQ(code[3], "|ELSE|||") << ::testing::PrintToString(code);
        EXPECT_EQ(code[6], "|ENDIF|||") << ::testing::PrintToString(code);
        EXPECT_EQ(code[7].rfind("|MOVEL|'ZFM", 0), 0u) << ::testing::PrintToString(code);
        EXPECT_EQ(code[7].substr(code[7].size() - 2), "|8") << ::testing::PrintToString(code);
        EXPECT_EQ(code[8].rfind("|Z-ADD|", 0), 0u) << ::testing::PrintToString(code);
        EXPECT_EQ(code[9].rfind("|Z-ADD|", 0), 0u) << ::testing::PrintToString(code);
        byDialect[fRPGIV] = code;
    }
    // The same request in both dialects (the two functions number their fields apart).
    for (std::vector<std::string>& code : byDialect) code.erase(code.begin(), code.begin() + 7);
    EXPECT_EQ(byDialect[0], byDialect[1]);
}

// A function of a library cannot take the triple of its meta call: the run says what the call
// graph will lack and leaves the library's triples as they are.
TEST_F(RpgMetaTest, ALibraryFunctionsMetaCallIsLoggedAndMakesNoTriple)
{
    Options("Generate Usage Triples=1\n");
    JnObj* pHelper = Function("Meta Helper", "External", "METAHLP");
    JnLocalMdl* pMdl = ModelObjects::mdl();
    // Takes 100 unless the open model has that id itself; the library must be another model, or
    // the function would count as local.
    const int idLibrary = pMdl->iGetGrpMdlId() == 100 ? 101 : 100;
    pMdl->AddModel(idLibrary, "LIBMODEL", 1);
    JnObjRecord function;
    function.SetTypeId(pk_TYPE_Function->iGetId());
    function.SetName("Library Checker");
    // The high byte of the surrogate carries the model's id. This is what makes the loaded object
    // one of the library, as asserted once it is connected.
    function.surSetSurrogate(SetHighByte(6, static_cast<unsigned char>(idLibrary)));
    function.SetStored(1);
    JnObj* pLibrary = pMdl->LoadObj(pk_TYPE_Function, function);
    ASSERT_NE(pLibrary, nullptr);
    pLibrary->Connect();
    ASSERT_TRUE(pLibrary->fIsFromLibrary());
    const char* pszReport = "59582";
    // Only the difference counts, as the message may have been logged before.
    const int nReports = Messages(pszReport);
    JnGnrNewRun();
    {
        // Nothing is generated: the called function is put into the generator's set by hand, and
        // only the step that turns the set into triples is run.
        JnRPGGenerator gen(pLibrary);
        gen.rkMetaCalledFunctions().Add(pHelper);
        gen.UpdateUsageTriples();
    }
    EXPECT_EQ(Messages(pszReport), nReports + 1);
    for (JnTriple* p = pLibrary->pkGetTriples(); p; p = p->pkNext()) EXPECT_NE(p->pkGetVerb(), pk_VERB_FncMetaCallsFnc);
}

TEST_F(RpgMetaTest, TheFieldsNamesAreAssignedOrAppendedThroughAWorkField)
{
    std::string strMember;
    // The program's name of the field, assigned.
    std::vector<std::string> code =
        Code(Meta({{0, 1102, {{"Single", nullptr}}}, {1, 2591, {{"Work", m_pCode}}}}, &strMember));
    // The assigned name needs a single move of a literal, with no work field.
    ASSERT_EQ(code.size(), 1u) << strMember;
    EXPECT_EQ(code[0].find("|MOVEL|'F"), 0u) << code[0];
    EXPECT_NE(strMember.find("Set Work<Code> = SYMBOLIC_NAME of Single<Code>"), std::string::npos) << strMember;
    // The model's name, appended: the field and the name's constant into a work field like it,
    // then back.
    code = Code(Meta({{0, 1102, {{"Single", nullptr}}}, {1, 2590, {{"Work", m_pText}, {nullptr, nullptr, 2595, 2596}}}},
                     &strMember));
    // Note is long: it stands in factor 1 through its scratch field, loaded before the CAT,
    // and is stored back last.
    auto Part = [](const std::string& str, int n) {
        size_t a = 0;
        for (int i = 0; i < n; ++i) a = str.find('|', a) + 1;
        return str.substr(a, str.find('|', a) - a);
    };
    const auto itCat =
        std::find_if(code.begin(), code.end(), [&](const std::string& str) { return Part(str, 1) == "CAT"; });
    ASSERT_NE(itCat, code.end()) << strMember;
    // The :0 asks CAT for no blanks between the two values, so the name follows the text directly.
    EXPECT_NE(Part(*itCat, 2).find(":0"), std::string::npos) << *itCat;
    // The work field is defined as long as Note, so appending does not shorten what it holds.
    EXPECT_EQ(Part(*itCat, 4), "300") << *itCat;
    // The order is the point: the field in factor 1 must have been a result before the CAT, and
    // the CAT's result must be moved on after it, or Note would be read stale or keep its old
    // value.
    const std::string strLoaded = Part(*itCat, 0);
    EXPECT_TRUE(std::any_of(code.begin(), itCat, [&](const std::string& str) { return Part(str, 3) == strLoaded; }))
        << strMember;
    const std::string strWork = Part(*itCat, 3);
    EXPECT_TRUE(std::any_of(itCat + 1, code.end(), [&](const std::string& str) { return Part(str, 2) == strWork; }))
        << strMember;
    EXPECT_NE(strMember.find("Set Work<Note> += EXTERNAL_NAME of Single<Code>"), std::string::npos) << strMember;
    EXPECT_NE(strMember.find("'Code'"), std::string::npos) << strMember;
}

TEST_F(RpgMetaTest, EachFieldIsTestedEmptyByItsTypeALongOneThroughItsLoadedScratchField)
{
    std::string strMember;
    const std::vector<std::string> code =
        Code(Meta({{0, 1102, {{"Work", nullptr}}}, {1, 1101, {}}, {2, 1116, {}}}, &strMember));
    // Code and Note are compared with blanks, Amount with zeros. Unlike the parts of one
    // structure, the three fields are separate turns of the loop, so each gets its own test of the
    // flag.
    EXPECT_EQ(Count(code, "|IFNE|*BLANKS|"), 2) << strMember;
    EXPECT_EQ(Count(code, "|IFNE|*ZEROS|"), 1) << strMember;
    EXPECT_EQ(Count(code, "YZEMTY|IFEQ|*ON|"), 3) << strMember;
    // Note is 300 long: compared through the scratch field its value was moved into.
    const auto it =
        std::find_if(code.begin(), code.end(), [](const std::string& s) { return s.rfind("YZSCF1|IFNE|", 0) == 0; });
    ASSERT_NE(it, code.end()) << strMember;
    // The line before is read next, so the compare must not be the first one.
    ASSERT_NE(it, code.begin());
    // The load must stand directly before the compare.
    EXPECT_NE((it - 1)->find("|YZSCF1|"), std::string::npos) << *(it - 1);
}

TEST_F(RpgMetaTest, AnRpgIVMemberGetsTheSameMetaCodeInItsColumns)
{
    MetaFunction("Meta Check IV", "RPGIV");
    std::string strMember;
    // The counts match those of RPG: three parts tested, one flag, four ENDIF. Clearing the
    // structure writes one move of blanks for each part. Body reads the member by the RPG IV
    // columns here, as m_fRPGIV has been set.
    std::vector<std::string> code =
        Code(Meta({{0, 1102, {{"Spot", nullptr}}}, {1, 1101, {}}, {2, 1116, {}}}, &strMember));
    EXPECT_EQ(Count(code, "|MOVEL|*ON|YZEMTY|1"), 1) << strMember;
    EXPECT_EQ(Count(code, "|IFNE|*BLANKS||"), 3) << strMember;
    EXPECT_EQ(Count(code, "YZEMTY|IFEQ|*ON||"), 1) << strMember;
    EXPECT_EQ(Count(code, "|MOVEL|*BLANKS|"), 3) << strMember;
    EXPECT_EQ(Count(code, "|ENDIF|"), 4) << strMember;
    code = Code(Meta({{0, 1102, {{"Single", nullptr}}}, {1, 2541, {{"Before", nullptr}}}, {2, 0, {}}}, &strMember));
    EXPECT_EQ(Count(code, "|EXSR|YSCAN|"), 1) << strMember;
    EXPECT_EQ(Count(code, "|IFEQ|1||"), 1) << strMember;
    code = Code(Meta({{0, 1102, {{"Single", nullptr}}}, {1, 2590, {{"Work", m_pText}, {nullptr, nullptr, 2595, 2596}}}},
                     &strMember));
    EXPECT_EQ(Count(code, "|CAT|"), 1) << strMember;
}

// An internal function's diagram is written into its caller's member: its meta loop walks the
// internal function's own variable.
TEST_F(RpgMetaTest, AnInternalFunctionsMetaLoopWalksItsOwnVariable)
{
    JnObj* pPart = Function("Meta Part", "Internal", "METAPRT");
    Variable(pPart, "Part Work", {Field("Part Code", "Character", 6)});
    // Clears instead of using the assignment, since this function has no variable Work. Both
    // diagrams must be stored before the caller is generated.
    SaveDiagram(pPart, {{0, 1102, {{"Part Work", nullptr}}}, {1, 1101, {}}, {2, 1116, {}}});
    SaveDiagram(m_pFunction, {}, pPart);
    JnGnrNewRun();
    const int iResult = GenerateFunction(m_pFunction);
    const std::string strMember = ReadFileBytes(MemberPath());
    EXPECT_EQ(iResult, 1);
    EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>()) << strMember;
    // Body would give only the top function's lines, so the member is searched as text from the
    // internal function's heading on. The caller's own diagram has nothing but the call.
    const size_t iPart = strMember.find("* Meta Part");
    ASSERT_NE(iPart, std::string::npos) << strMember;
    const std::string strPart = strMember.substr(iPart);
    EXPECT_NE(strPart.find("+For Each Field Part Work"), std::string::npos) << strMember;
    // Raw columns: factor 1 is 10 wide, so YZEMTY is followed by four blanks, and the operation is
    // 5 wide, so IFEQ has one. MOVEL fills its five, and factor 2 follows without a gap.
    EXPECT_NE(strPart.find("YZEMTY    IFEQ *ON"), std::string::npos) << strMember;
    EXPECT_NE(strPart.find("MOVEL*BLANKS"), std::string::npos) << strMember;
}
