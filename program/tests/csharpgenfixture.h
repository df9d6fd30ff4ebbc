// The fixtures of the C# and Java generator tests: a started program on a model of its own
// with a build file of the generators' implementations, functions in packages, fields,
// variables and values made in it, diagrams saved into functions, instructions of the
// statement table, golden files, and the compiler check of generated C#.
#pragma once

#include "program/tests/programfixture.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngendriver.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/base/jngenvarname.h"
#include "program/gen/base/ryfncpackage.h"
#include "program/gen/csharpgen/rycsharpgenerator.h"
#include "program/gen/csharpgen/rycsharpparmmap.h"
#include "program/gen/csharpgen/rygencsharpobj.h"
#include "program/gen/base/dbfile/jnsqlvw.h"
#include "program/gen/base/dbfile/jnsqlopgnr.h"
#include "program/genui/genlst.h"
#include "program/tests/cssyntax.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/parse/jnadstream.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelemgen.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rylocale.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"
#include "testsupport/tempdir.h"
#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

// Builds small models in a started program, saves action diagrams into their functions, runs the
// C# generator on them and hands back the written text for tests to compare or compile. The
// fixtures form a chain: each SetUp runs its base's first, stops on a fatal failure, then adds its
// own fields, variables and objects to the same model. A test fills a Diagram, saves it into the
// function and only then generates, because the generator is given the function and not the
// diagram. The generated file is read back from the source folder named in the build file, which
// lies beside the model.
inline int iCount(const std::string& str, const std::string& strPart)
{
    int n = 0;
    // Matches do not overlap, because the search resumes after the whole part: "aa" is counted
    // once in "aaa" and twice in "aaaa".
    for (size_t i = 0; (i = str.find(strPart, i)) != std::string::npos; i += strPart.size()) ++n;
    return n;
}

// The lines of the text that are not comments, each without its line end.
inline std::vector<std::string> CodeLines(const std::string& str)
{
    // Kept lines hold their indentation, and blank lines are dropped along with the comments:
    // "a;\n  // b\n\nc" gives "a;" and "c". A comment that follows code on the same line stays.
    std::vector<std::string> lines;
    size_t i = 0;
    while (i < str.size()) {
        size_t n = str.find('\n', i);
        // The last line may lack a line end; taking the text's size as its end still yields it,
        // and i then passes the size and ends the loop.
        if (n == std::string::npos) n = str.size();
        std::string line = str.substr(i, n - i);
        // Only spaces count as indentation, so a line starting with a tab before its slashes is
        // kept as code.
        const size_t iText = line.find_first_not_of(' ');
        if (iText != std::string::npos && line.compare(iText, 2, "//") != 0) lines.push_back(line);
        i = n + 1;
    }
    return lines;
}

// The classes the generated function names and that come with the variable groups: in the
// forms those files give them, so that a generated function file compiles.
inline std::string Companion(const std::string& strNamespace, const std::string& strImpl)
{
    std::string str = "using RyRun.RyMain;\nusing RyRun.RyRTTypes;\n";
    // An empty namespace leaves out both this line and the closing brace below, and the classes
    // become global ones. Both tests of strNamespace have to agree or the braces do not balance.
    if (!strNamespace.empty()) str += "namespace " + strNamespace + "{\n";
    // Three classes per function: for "Stmts" they are Stmts_RyDat, Stmts_RyIn and Stmts_RyOut,
    // each with just the constructor that passes the function to its base.
    for (const char* pszGroup : {"_RyDat", "_RyIn", "_RyOut"})
        str += "public class " + strImpl + pszGroup + " : RyVariableGroupX\n{\n    public " + strImpl + pszGroup +
               "(RyFunction fnc) : base(fnc)\n    {\n    }\n}\n";
    if (!strNamespace.empty()) str += "}\n";
    return str;
}

// Base of the generator fixtures: keeps the build file and the generator's run state fresh for
// each test, and supplies the helpers that make model objects, diagrams and generated files.
class CSharpGenTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it must be asked
        // for here; otherwise the lines below would work on a program or model that was not
        // opened.
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        WriteBuild("");
        // These two resets run before and after each test, so names given out while generating in
        // one test do not influence the names another test expects.
        JnGnrNewRun();
        ClearCSharpNameMap();
    }
    // Undoes SetUp in reverse: the generator state is reset first, while the program is still
    // open, and the base closes down last. Google Test calls this even when SetUp failed.
    void TearDown() override
    {
        JnGnrNewRun();
        ClearCSharpNameMap();
        OpenedProgramTest::TearDown();
    }

    // The build file: the C# implementation, no dated header, the extra options and sections.
    void WriteBuild(const std::string& strExtra, const std::string& strOptions = "")
    {
        // Where the arguments land matters. strOptions falls inside [Options], so it must be whole
        // lines, each with its line end. strExtra follows the [C#Function] entries, so its lines
        // still belong to that section until it opens one of its own.
        WriteFileBytes(BuildFile(), "[Options]\nRelease=550\nGenerateHeader=0\n" + strOptions +
                                        "[Name allocation]\nEnabled=0\n"
                                        "[C#Function]\nsourcedir=src/csharp\nsourceext=cs\n" +
                                        strExtra);
        // Comes after the write, so that options read from the earlier build file do not stay in
        // use. A test may therefore call WriteBuild again in its body to change the settings.
        ReleaseBuildOptions();
    }
    // The build file has the model's path with the extension exchanged: "dir/a.mdl" gives
    // "dir/a.bld".
    std::string BuildFile() const { return fs::path(m_strModel).replace_extension(".bld").string(); }
    // Must agree with the sourcedir entry that WriteBuild puts in the build file; changing one
    // without the other makes the tests read from a folder the generator does not write to.
    std::string Src() const { return fs::path(m_strModel).parent_path().string() + "/src/csharp/Src"; }

    // Looks the object up first and makes it only when it is not found, so that fields and
    // functions naming the same one, such as "Numeric", share a single object. Number and Name
    // work the same way.
    JnObj* System(const char* pszName)
    {
        JnObj* p = pk_TYPE_System->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(pszName, pk_TYPE_System);
    }
    JnObj* Number(const std::string& str)
    {
        JnObj* p = pk_TYPE_Number->FindObject(str.c_str(), nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(str.c_str(), pk_TYPE_Number);
    }
    JnObj* Name(const char* pszName)
    {
        JnObj* p = pk_TYPE_Name->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(pszName, pk_TYPE_Name);
    }
    // The file name serves as implementation name too, so "Stmts" ends up in names such as
    // Stmts_RyFnc.cs. A null type, language or file leaves out its triples, which lets a test make
    // a function that lacks them.
    JnObj* Function(const char* pszName, const char* pszType, const char* pszLanguage, const char* pszFile)
    {
        JnObj* pFunction = ModelObjects::Obj(pszName, pk_TYPE_Function);
        if (pszFile) {
            ModelObjects::Trp(pFunction, pk_VERB_FncFileNme, Name(pszFile));
            ModelObjects::Trp(pFunction, pk_VERB_FncImplNme, Name(pszFile));
        }
        if (pszType) ModelObjects::Trp(pFunction, pk_VERB_FncTypeSys, System(pszType));
        if (pszLanguage) ModelObjects::Trp(pFunction, pk_VERB_FncLanguageSys, System(pszLanguage));
        return pFunction;
    }
    static JnTriple* Force(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget)
    {
        // The loading state encloses the one NewTriple call and is cleared before the result is
        // checked, so it is left even when no triple was made. A null result is reported as a
        // failure and still returned to the caller.
        ModelObjects::mdl()->SetLoading();
        JnTriple* p = ModelObjects::mdl()->NewTriple(pSource, pVerb->Alias(), pTarget, nullptr, 1, 1);
        ModelObjects::mdl()->ClearLoading();
        EXPECT_NE(p, nullptr) << pVerb->pszGetSimpleName();
        return p;
    }
    // The container (a package or subject area) holds the member.
    static JnTriple* Holds(JnObj* pContainer, JnObj* pMember)
    {
        EXPECT_TRUE(pContainer && pMember);
        if (!pContainer || !pMember) return nullptr;
        JnObjType* pType = pMember->pkGetObjType();
        // The verb comes from the member's type, not the container's: each type has one verb for
        // being held by a subject area and another for a package. Any container that is not a
        // subject area is treated as a package.
        JnVerb* pVerb = pContainer->pkGetObjType() == pk_TYPE_SubjectArea ? pType->pkGetSubjectAreaVerb()
                                                                          : pType->pkGetPackageVerb();
        EXPECT_NE(pVerb, nullptr) << pType->pszGetSimpleName();
        return pVerb ? Force(pContainer, pVerb, pMember) : nullptr;
    }
    // With a holder the package is nested in it, which is how a test gets a package name of
    // several parts.
    JnObj* Package(const char* pszName, JnObj* pHolder = nullptr)
    {
        JnObj* pPackage = ModelObjects::Obj(pszName, pk_TYPE_Package);
        if (pHolder) Holds(pHolder, pPackage);
        return pPackage;
    }
    std::string PackageOf(JnObj* pFunction)
    {
        RyString str;
        RyFncPackage(pFunction).GetPackageName(str);
        return str.str();
    }

    // A diagram under the function block, saved into the function.
    class Diagram {
    public:
        explicit Diagram(JnObj* pFunction)
            : m_pFunction(pFunction),
              m_pRoot(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction))
        {
            // The function's variables are looked up before the first block is added, since
            // statements and parameters refer to variables by name or key. A function without a
            // store is passed over.
            if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
        }
        // The diagram owns its root block and deletes it in the destructor, so a copy would delete
        // the same root twice. Destruction does not save: without a call of Save the blocks are
        // lost.
        Diagram(const Diagram&) = delete;
        Diagram& operator=(const Diagram&) = delete;
        ~Diagram() { delete m_pRoot; }
        JnADBlock* Root() const { return m_pRoot; }
        JnADBlock* Add(int eKind, JnADBlock* pParent = nullptr)
        {
            if (!pParent) pParent = m_pRoot;
            JnADBlock* pBlock = JnADBlock::pkNewBlock(eKind, 1, pParent, m_pFunction, nullptr, 0, m_pFunction);
            // Each block gets its own surrogate from the function's counter before it is attached.
            // The cast requires that the function object really is a JnADFunction.
            pBlock->rsurLocalSur() = static_cast<JnADFunction*>(m_pFunction)->surNextSurrogate();
            pParent->AddChild(pBlock);
            return pBlock;
        }
        JnADBlock* Comment(const char* pszText, JnADBlock* pParent = nullptr)
        {
            JnADBlock* pBlock = Add(BLK_COMMENT, pParent);
            // The cast holds because Add was asked for BLK_COMMENT just above; another kind must
            // not be passed there.
            static_cast<JnADComment*>(pBlock)->fSetComment(pszText);
            return pBlock;
        }
        JnADBlock* Statement(int eKind, const char* pszText, JnADBlock* pParent = nullptr)
        {
            JnADBlock* pBlock = Add(eKind, pParent);
            JnADStream stream;
            stream.Tokenize(pszText, m_pFunction, pBlock);
            // The text is tokenized against the function and the new block, then copied into the
            // block. A text that fails is reported with its wording, but the block stays in the
            // diagram and is returned, so the test runs on.
            EXPECT_TRUE(stream.fIsOk() && stream.iCopyTokens(pBlock->pkGetTokens())) << pszText;
            return pBlock;
        }
        bool Save()
        {
            JnADSaveRequest request;
            // Store runs only when fInit succeeded. The result is false if either fails, and
            // callers are expected to check it.
            return request.fInit(m_pFunction, m_pRoot, nullptr, nullptr) && request.Store();
        }

    private:
        JnObj* m_pFunction;
        JnADBlock* m_pRoot;
    };

    // The sample's function: comments and a Sequence.
    void QuoteDiagram(JnObj* pFunction)
    {
        Diagram d(pFunction);
        d.Comment("Quote the order's lines");
        // The inner Add runs first and puts the Sequence under the root; the second comment then
        // becomes its child, while the first comment is a child of the root.
        d.Comment("at today's prices", d.Add(BLK_SEQUENCE));
        // ASSERT_TRUE leaves only this function, so a test that must not go on after a failed save
        // has to check HasFatalFailure itself.
        ASSERT_TRUE(d.Save());
    }
    // The template argument lets a test run another generator class that has the same constructor
    // and methods. The error count is read before the generator goes out of scope, and it is
    // separate from the returned result.
    template <class Generator = RyCSharpGenerator> int Generate(JnObj* pFunction, int* piErrors = nullptr)
    {
        Generator gen(pFunction, 0);
        const int iResult = gen.Generate();
        if (piErrors) *piErrors = gen.iGetErrorCount();
        return iResult;
    }
    // The file equals its golden file (written there when TARN_WRITE_GOLDEN is set), the
    // function's surrogate, which the order of the tests decides, as "<surrogate>".
    void ExpectGolden(const std::string& strFile, const std::string& strGolden)
    {
        const std::string strPath = std::string(TARN_SOURCE_ROOT) + "/program/tests/golden/" + strGolden;
        std::string str = ReadFileBytes(strFile);
        const std::string strKey = "@OBJ_SURROGATE=0x";
        // Replaces the eight characters after the key, so "0x0001A2B3" becomes "0x<surrogate>".
        // Only the first occurrence is changed, and a file without the key is compared as it is.
        if (const size_t i = str.find(strKey); i != std::string::npos) str.replace(i + strKey.size(), 8, "<surrogate>");
        // Any value of the variable turns writing on. The text already has its surrogate replaced,
        // and the comparison below then reads back what was just written, so such a run renews the
        // golden file instead of testing against it.
        if (std::getenv("TARN_WRITE_GOLDEN")) WriteFileBytes(strPath, str);
        EXPECT_EQ(str, ReadFileBytes(strPath)) << strGolden;
    }
    // The generated file and the variable group classes compile as one library.
    CSharpSyntaxResult Compile(const std::string& strFile, const std::string& strNamespace, const std::string& strImpl,
                               const std::string& strParmFolder = "")
    {
        // The parameter class files the generator wrote beside the function file.
        if (!strParmFolder.empty())
            return CheckCSharpSyntax(
                {strFile, strParmFolder + "/" + strImpl + "_RyIn.cs", strParmFolder + "/" + strImpl + "_RyOut.cs"});
        // Without a parameter folder the hand-made classes stand in for the generated ones. The
        // namespace passed must be that of the generated file, or its class names do not resolve.
        const std::string strCompanion = m_dir.File(strImpl + "_Groups.cs");
        WriteFileBytes(strCompanion, Companion(strNamespace, strImpl));
        return CheckCSharpSyntax({strFile, strCompanion});
    }

    TempDir m_dir;
};

// Adds the function "Statements" in the package "Orders" with a set of fields, variables, values
// and states for statements to use. Derived fixtures extend this same function.
class CSharpStatementTest : public CSharpGenTest {
protected:
    void SetUp() override
    {
        CSharpGenTest::SetUp();
        if (HasFatalFailure()) return;
        // Has to be set before the Variable calls below, which add to m_pFunction when no function
        // is given.
        m_pFunction = Function("Statements", "Internal", "C#", "Stmts");
        Holds(Package("Orders"), m_pFunction);
        m_pQuantity = Field("Quantity", "Numeric", 6, 0, "Integer");
        m_pPrice = Field("Unit Price", "Numeric", 9, 2, "Fixed_decimal");
        m_pAmount = Field("Amount", "Numeric", 11, 2, "Fixed_decimal");
        // A decimal count of -1 means no decimals triple at all, unlike 0, which sets the number 0
        // as for Quantity.
        m_pCode = Field("Code", "Character", 10, -1, nullptr);
        // A group field: it has no type or length of its own and gets its content from the two
        // included fields, Street and City.
        m_pAddress = Field("Address", nullptr, 0, -1, nullptr);
        for (const char* pszPart : {"Street", "City"})
            ModelObjects::Trp(m_pAddress, pk_VERB_FldIncludesFld, Field(pszPart, "Character", 30, -1, nullptr));
        m_pTen = Field("Ten Steps", "Numeric", 5, 0, "Integer");
        ModelObjects::Trp(m_pTen, pk_VERB_FldReferenceFld, Field("Step", "Numeric", 5, 0, "Integer"));
        // This "10" is made under the field itself, not shared through Number, because it is the
        // parent of the ten fields named "1" to "10" that stand for the single occurrences.
        JnObj* pTen = ModelObjects::Obj("10", pk_TYPE_Number, m_pTen);
        ModelObjects::Trp(m_pTen, pk_VERB_FldOccursNbr, pTen);
        for (int i = 1; i <= 10; ++i) ModelObjects::Obj(std::to_string(i).c_str(), pk_TYPE_Field, pTen);
        Variable(pk_VERB_FncInputFld, "Order", {m_pQuantity, m_pPrice, m_pCode});
        Variable(pk_VERB_FncLocalFld, "Work", {m_pCode, m_pAmount, m_pAddress, m_pTen});
        // Shares Address and Code with "Work", so a test can move a group or a field between two
        // variables that both have it, while "Apart" shares neither.
        Variable(pk_VERB_FncLocalFld, "Other", {m_pAddress, m_pCode});
        Variable(pk_VERB_FncLocalFld, "Apart", {m_pQuantity});
        for (auto [pszName, pszLiteral] : {std::pair{"One", "1"}, std::pair{"Two", "2"}, std::pair{"Nine", "9"}})
            Value(m_pQuantity, pszName, pszLiteral);
        Value(m_pAddress, "Nowhere", "x");
        // A state with two limits, at least 1 and at most 9: the value Two (2) lies inside, and
        // both limits belong to the range.
        JnObj* pRange = ModelObjects::Obj("In Range", pk_TYPE_State, m_pQuantity);
        ModelObjects::Trp(pRange, pk_VERB_SteIsGEVal, Value(m_pQuantity, "One", "1"));
        ModelObjects::Trp(pRange, pk_VERB_SteIsLEVal, Value(m_pQuantity, "Nine", "9"));
        // A state without any value triple, for the case in which a condition has nothing to
        // compare with.
        ModelObjects::Obj("Unknown", pk_TYPE_State, m_pQuantity);
    }
    // Leaves out each property that is not given: a null type or C type, a length of 0, or a
    // negative number of decimals. Lengths and decimals become shared Number objects, so 30 is one
    // object however many fields use it.
    JnObj* Field(const char* pszName, const char* pszType, int iLength, int iDecimals, const char* pszC)
    {
        JnObj* pField = ModelObjects::Obj(pszName, pk_TYPE_Field);
        if (pszType) ModelObjects::Trp(pField, pk_VERB_FldTypeSys, System(pszType));
        if (iLength) ModelObjects::Trp(pField, pk_VERB_FldLengthNbr, Number(std::to_string(iLength)));
        if (iDecimals >= 0) ModelObjects::Trp(pField, pk_VERB_FldDecimalNbr, Number(std::to_string(iDecimals)));
        if (pszC) ModelObjects::Trp(pField, pk_VERB_FldCSys, System(pszC));
        return pField;
    }
    void Variable(JnVerb* pVerb, const char* pszVar, std::initializer_list<JnObj*> fields, int iOccurs = 1,
                  JnObj* pFunction = nullptr)
    {
        if (!pFunction) pFunction = m_pFunction;
        for (JnObj* pField : fields) {
            JnTriple* t = ModelObjects::Trp(pFunction, pVerb, pField);
            // The variable is attached to the triple between function and field, not to the field.
            // The same field can thus be in several variables, as Code is in "Order", "Work" and
            // "Other".
            if (t) ModelObjects::Trp(t, pk_VERB_TrpForPflVar, pobjRyHasOrCreateVariable(pszVar));
            // Occurrences are also set field by field on the triple. A count of 1 is the default
            // and adds nothing.
            if (t && iOccurs > 1) ModelObjects::Trp(t, pk_VERB_TrpOccursNbr, Number(std::to_string(iOccurs)));
        }
    }
    RyVariable* Var(JnObj* pFunction, const char* pszName)
    {
        RyVariableStore* pStore = pkRyGetVariableStore(pFunction);
        pStore->LookUp(0);
        // Names are compared exactly, including case. A name that is not found is recorded as a
        // test failure and gives null.
        for (RyVariable* p : pStore->rVariables())
            if (std::strcmp(p->pszName(), pszName) == 0) return p;
        ADD_FAILURE() << pszName;
        return nullptr;
    }
    JnObj* Value(JnObj* pField, const char* pszName, const char* pszLiteral)
    {
        JnObj* pValue = ModelObjects::Obj(pszName, pk_TYPE_Value, pField);
        JnLargeProperty* pText = pValue->pkGetLargeProperty(LP_VALUE);
        // The length passed includes the terminating zero, so the literal "1" is stored with a
        // length of 2.
        EXPECT_TRUE(pText && pText->fSetText(pszLiteral, static_cast<LONG>(std::strlen(pszLiteral) + 1)));
        return pValue;
    }
    // The expression of the variable's field, through a generator of the function.
    std::string Expr(const char* pszVar, JnObj* pField)
    {
        RyCSharpGenerator gen(m_pFunction, 0);
        // Searches the generator's own valid variables rather than the function's store as Var
        // does, so the expression is made from a variable this generator instance knows.
        for (RyVariable* p : gen.rkGetValidVariables())
            if (std::strcmp(p->pszName(), pszVar) == 0) {
                RyString str;
                // The text is copied into the returned std::string before str and gen are
                // destroyed.
                return gen.pszGetVarFieldExpr(str, p, pField, nullptr, 0);
            }
        ADD_FAILURE() << pszVar;
        return "";
    }
    std::string Folder() const { return Src() + "/Orders"; }
    // The occurrence counter of a variable of the function (or of a called one).
    std::string Counter(JnObj* pFunction, const char* pszVar)
    {
        // The generator is that of the statement function even when the variable belongs to a
        // called one, because the name is wanted as the calling file would write it.
        RyCSharpGenerator gen(m_pFunction, 0);
        RyString str;
        return gen.pszGetOccurrenceCounterName(str, Var(pFunction, pszVar));
    }

    JnObj* m_pFunction = nullptr;
    JnObj *m_pQuantity = nullptr, *m_pPrice = nullptr, *m_pAmount = nullptr, *m_pCode = nullptr;
    JnObj *m_pAddress = nullptr, *m_pTen = nullptr;
};

// Builds instructions from a statement code and a list of parameters, bypassing the text parser
// that Diagram::Statement uses.
class CSharpInstructionTest : public CSharpStatementTest {
protected:
    void SetUp() override
    {
        CSharpStatementTest::SetUp();
        if (HasFatalFailure()) return;
        // A variable with three occurrences, next to the single ones of the base fixture.
        Variable(pk_VERB_FncLocalFld, "Lines", {m_pQuantity}, 3);
        // The literal holds a line break and quotation marks, neither of which may stand unescaped
        // in an ordinary C# string literal.
        m_pLined = Value(m_pCode, "Lined", "one\r\ntwo \"2\"");
    }
    // A parameter: a field of a variable, or an object alone.
    struct Param {
        const char* pszVariable = nullptr;
        JnObj* pObject = nullptr;
    };
    JnADBlock* Add(Diagram& d, int iCode, const std::vector<Param>& params, JnADBlock* pParent = nullptr)
    {
        JnADBlock* p = d.Add(BLK_INSTRUCTION, pParent);
        JnADOperation* pOperation = static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0);
        pOperation->SetCode(iCode);
        for (const Param& a : params) {
            auto* pParameter = new JnADParameter;
            pParameter->SetOwner(m_pFunction, p, nullptr);
            // With a variable name the token gets that variable's key, and pObject is the field in
            // it. Without one the key is null and the object, such as a value, stands alone.
            pParameter->SetToken(a.pszVariable ? &Var(m_pFunction, a.pszVariable)->rKey() : nullptr, a.pObject, nullptr,
                                 nullptr);
            // The parameter is handed to the operation and not deleted here. The order of the
            // calls is the order of the statement's parameters.
            pOperation->AddParameter(pParameter);
        }
        return p;
    }
    // The function file of the function with the one instruction.
    std::string Instruction(int iCode, const std::vector<Param>& params, int* piErrors = nullptr)
    {
        {
            // The inner scope ends the diagram before generating, so the generator works from what
            // was saved and not from blocks still in memory.
            Diagram d(m_pFunction);
            Add(d, iCode, params);
            EXPECT_TRUE(d.Save());
        }
        int iErrors = -1;
        // The run is expected to return 1 even when the instruction is faulty; errors in
        // statements are counted apart and passed on through piErrors for the test to judge.
        EXPECT_EQ(Generate(m_pFunction, &iErrors), 1);
        if (piErrors) *piErrors = iErrors;
        return ReadFileBytes(Folder() + "/Stmts_RyFnc.cs");
    }

    JnObj* m_pLined = nullptr;
};

// Statements that name a source code object or message, with their arguments bound.
class CSharpSourceTest : public CSharpInstructionTest {
protected:
    void SetUp() override
    {
        CSharpInstructionTest::SetUp();
        if (HasFatalFailure()) return;
        m_pSerial = Field("Serial", "Numeric", 9, 0, "Integer");
        // "Result" offers two fields to receive what a called source returns, one numeric and one
        // character.
        Variable(pk_VERB_FncLocalFld, "Result", {m_pSerial, m_pCode});
    }
    // A source code object or message with its text, its parameters, its script engine and
    // its SQL statement type.
    JnObj* Source(JnObjType* pType, const std::string& strName, const char* pszText,
                  const std::vector<JnObj*>& parameters, const char* pszEngine = nullptr,
                  const char* pszSqlType = nullptr)
    {
        JnObj* pSource = ModelObjects::Obj(strName.c_str(), pType);
        for (JnObj* pParameter : parameters)
            Variable(pType == pk_TYPE_Message ? pk_VERB_MsgParameterFld : pk_VERB_SrcParameterFld, "Input",
                     {pParameter}, 1, pSource);
        JnLargeProperty* pText = pSource->pkGetLargeProperty(static_cast<PropType>(9));
        EXPECT_TRUE(pText && pText->fSetText(pszText, static_cast<LONG>(std::strlen(pszText) + 1)));
        if (pszEngine) ModelObjects::Trp(pSource, pk_VERB_SrcScriptEngineSys, System(pszEngine));
        if (pszSqlType) ModelObjects::Trp(pSource, pk_VERB_SrcSQLStatementTypeSys, System(pszSqlType));
        return pSource;
    }
    // An argument: a field of a variable, or a value alone, or nothing.
    struct Arg {
        const char* pszVariable = nullptr;
        JnObj* pObject = nullptr;
        // Passed on unchanged to the binding's implicit flag.
        int fImplicit = 0;
        // The called object's parameter field it is bound to.
        JnObj* pParameter = nullptr;
    };
    // The input variable of the called object's parameters.
    static RyVariable* ParameterVar(JnObj* pObject)
    {
        RyVariableStore* pStore = pkRyGetVariableStore(pObject);
        if (!pStore) return nullptr;
        pStore->LookUp(0);
        for (RyVariable* p : pStore->rVariables())
            if (p->eClass() == VC_Input) return p;
        return nullptr;
    }
    // The instruction naming the object, its second parameter the variable (and field) when
    // given, and the arguments bound in order.
    void AddCall(Diagram& d, int iCode, JnObj* pObject, const char* pszSecond, JnObj* pSecondField,
                 const std::vector<Arg>& args)
    {
        JnADBlock* p = d.Add(BLK_INSTRUCTION);
        auto* pInstruction = static_cast<JnADInstruction*>(p);
        JnADOperation* pOperation = pInstruction->pkGetOperation(1, 0);
        pOperation->SetCode(iCode);
        auto* pFirst = new JnADParameter;
        pFirst->SetOwner(m_pFunction, p, nullptr);
        // The first parameter is the called object itself, so it has no variable key.
        pFirst->SetToken(nullptr, pObject, nullptr, nullptr);
        pOperation->AddParameter(pFirst);
        if (pszSecond) {
            auto* pSecond = new JnADParameter;
            pSecond->SetOwner(m_pFunction, p, nullptr);
            // pSecondField may be null, and the parameter then names the variable as a whole.
            pSecond->SetToken(&Var(m_pFunction, pszSecond)->rKey(), pSecondField, nullptr, nullptr);
            pOperation->AddParameter(pSecond);
        }
        JnContainer<JnADBind> bindings;
        for (const Arg& a : args) {
            auto* pBind = new JnADBind;
            RyVariable* pVar = a.pszVariable ? Var(m_pFunction, a.pszVariable) : nullptr;
            // The two sides of a binding are filled separately. An Arg without pParameter leaves
            // the parameter side null and counts by its place in the list, one without a variable
            // passes its object alone, and an empty Arg keeps its place with nothing in it.
            RyVariable* pParameter = a.pParameter ? ParameterVar(pObject) : nullptr;
            pBind->SetVariables(pParameter ? &pParameter->rKey() : nullptr, a.pParameter,
                                pVar ? &pVar->rKey() : nullptr, a.pObject);
            pBind->rfImplicit() = a.fImplicit;
            bindings.AddToTail(pBind);
        }
        // Done after the loop, when the list is complete, since the instruction receives all
        // bindings in one call.
        pInstruction->SetBinding(bindings);
    }
    std::string Called(int iCode, JnObj* pObject, const char* pszSecond, JnObj* pSecondField,
                       const std::vector<Arg>& args, int* piErrors = nullptr)
    {
        {
            Diagram d(m_pFunction);
            AddCall(d, iCode, pObject, pszSecond, pSecondField, args);
            EXPECT_TRUE(d.Save());
        }
        int iErrors = 0;
        // Unlike Instruction, this does not check the result of the run, so it can also be used
        // for calls that make the generator fail; the error count tells the test what happened.
        Generate(m_pFunction, &iErrors);
        if (piErrors) *piErrors = iErrors;
        return ReadFileBytes(Folder() + "/Stmts_RyFnc.cs");
    }
    // The block of the statement: from its first line at column 8 to its closing brace.
    static std::string Block(const std::string& strSource, const std::string& strHead = "        {\n")
    {
        // The search starts at the RyRun method, so earlier blocks of the file are not taken. If
        // the method is missing, the inner find returns npos, the outer one then finds nothing
        // either, and the result is empty.
        const size_t iFrom = strSource.find(strHead, strSource.find("public override void RyRun()"));
        // Matches a closing brace at exactly eight spaces, so deeper nested blocks do not end the
        // search early. The pattern is 11 characters long (line end, eight spaces, brace, line
        // end), which is the 11 added below to include that line.
        const size_t iTo = iFrom == std::string::npos ? iFrom : strSource.find("\n        }\n", iFrom);
        return iTo == std::string::npos ? std::string() : strSource.substr(iFrom, iTo + 11 - iFrom);
    }
    CSharpSyntaxResult CompileFunction() { return Compile(Folder() + "/Stmts_RyFnc.cs", "Orders", "Stmts", Folder()); }

    JnObj* m_pSerial = nullptr;
    int m_iSource = 0;
};

// The statement function using a view of customers ("View"), with the Locals "Key" and "Find".
class CSharpViewTest : public CSharpInstructionTest {
protected:
    void SetUp() override
    {
        CSharpInstructionTest::SetUp();
        if (HasFatalFailure()) return;
        m_pEntity = ModelObjects::Obj("Customer", pk_TYPE_Entity);
        m_pRegion = Field("Region", "Character", 4, -1, nullptr);
        m_pCust = Field("Customer Code", "Character", 6, -1, nullptr);
        m_pName = Field("Customer Name", "Character", 30, -1, nullptr);
        m_pBalance = Field("Balance", "Numeric", 9, 2, "Fixed_decimal");
        // Region and Customer Code are the entity's known fields; Customer Name and Balance are
        // added as fields it has. The view's keys below are the same two known fields.
        ModelObjects::Trp(m_pEntity, pk_VERB_EntKnownFld, m_pRegion);
        ModelObjects::Trp(m_pEntity, pk_VERB_EntKnownFld, m_pCust);
        ModelObjects::Trp(m_pEntity, pk_VERB_EntHasFld, m_pName);
        ModelObjects::Trp(m_pEntity, pk_VERB_EntHasFld, m_pBalance);
        JnObj* pTable = ModelObjects::Obj("Customers", pk_TYPE_Table, m_pEntity);
        ModelObjects::Trp(m_pEntity, pk_VERB_EntTableTbl, pTable);
        ModelObjects::Trp(pTable, pk_VERB_TblLanguageSys, System("ODBC"));
        ModelObjects::Trp(pTable, pk_VERB_TblFileNme, Name("CUSTOMER"));
        ModelObjects::Trp(pTable, pk_VERB_TblImplNme, Name("CUSTOMER"));
        m_pView = ModelObjects::Obj("Customer View", pk_TYPE_View, m_pEntity);
        ModelObjects::Trp(m_pView, pk_VERB_VwLanguageSys, System("ODBC"));
        ModelObjects::Trp(m_pView, pk_VERB_VwOrderedSys, System("Selected"));
        int i = 0;
        // The inner Trp makes the key triple and the outer one hangs the precedence on it: Region
        // gets 1 and Customer Code gets 2. The order of this list is therefore the key order of
        // the view.
        for (JnObj* pKey : {m_pRegion, m_pCust})
            ModelObjects::Trp(ModelObjects::Trp(m_pView, pk_VERB_VwKeyFld, pKey), pk_VERB_TrpPrecedenceNbr,
                              Number(std::to_string(++i)));
        ModelObjects::Trp(m_pView, pk_VERB_VwFileNme, Name("CUSTVW"));
        ModelObjects::Trp(m_pView, pk_VERB_VwImplNme, Name("CUSTVW"));
        Variable(pk_VERB_FncUsesVw, "Customer", {m_pView});
        // Holds only the first of the two view keys, so an access through it has an incomplete
        // key.
        Variable(pk_VERB_FncLocalFld, "Key", {m_pRegion});
        // Neither field is a key of the view, and Quantity is not a field of the customer at all.
        Variable(pk_VERB_FncLocalFld, "Find", {m_pName, m_pQuantity});
    }
    // Not part of SetUp, so that tests can generate both with and without this field in the model.
    void StatusField() { m_pStatus = Field("*View status", "Character", 2, -1, nullptr); }

    // An access instruction: its first parameter a field of a variable, or the variable, the
    // for-update option and a row limit as asked.
    struct Access {
        int iCode;
        const char* pszKey = nullptr;
        JnObj* pKeyField = nullptr;
        int fForUpdate = 0;
        const char* pszLimit = nullptr;
        JnObj* pLimitField = nullptr;
    };
    void AddAccess(Diagram& d, const Access& a)
    {
        JnADBlock* p = d.Add(BLK_INSTRUCTION);
        JnADOperation* pOperation = static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0);
        pOperation->SetCode(a.iCode);
        // Each call appends one more parameter at once, so the order in which the lambda is called
        // below fixes the parameters' positions.
        auto add = [&]() {
            auto* pParameter = new JnADParameter;
            pParameter->SetOwner(m_pFunction, p, nullptr);
            pOperation->AddParameter(pParameter);
            return pParameter;
        };
        // The key parameter always comes first. When only an option or a limit is asked for, an
        // empty one is added to hold its place: for-update alone gives two parameters, the empty
        // key and the option. With nothing asked for, there are no parameters.
        if (a.pszKey || a.fForUpdate || a.pszLimit) {
            JnADParameter* pKey = add();
            if (a.pszKey) pKey->SetToken(&Var(m_pFunction, a.pszKey)->rKey(), a.pKeyField, nullptr, nullptr);
        }
        if (a.fForUpdate) add()->SetPreference(kADPreferenceForUpdate);
        if (a.pszLimit) add()->SetToken(&Var(m_pFunction, a.pszLimit)->rKey(), a.pLimitField, nullptr, nullptr);
    }
    std::string Accesses(const std::vector<Access>& accesses, int* piErrors = nullptr)
    {
        {
            Diagram d(m_pFunction);
            // All accesses go into one diagram in the order given, so a test can see how several
            // of them share one generated file.
            for (const Access& a : accesses) AddAccess(d, a);
            EXPECT_TRUE(d.Save());
        }
        int iErrors = -1;
        EXPECT_EQ(Generate(m_pFunction, &iErrors), 1);
        if (piErrors) *piErrors = iErrors;
        return ReadFileBytes(Folder() + "/Stmts_RyFnc.cs");
    }
    // The statement literal of the request, as the view writer makes it.
    std::string Sql(int iKind, int eCompare, int iKeys)
    {
        RyCSharpGenerator gen(m_pFunction, 0);
        std::vector<JnSQLRequest> requests;
        // The SQL writer is given pointers to the list and the generator, so both are declared
        // before it and outlive it.
        JnJDBCSQLGnr sql(&requests, &gen, gen.pkGetSQLVwInfo());
        return sql.sGetStatementLiteral({"", iKind, eCompare, iKeys});
    }
    // The statement's lines joined as the run time joins its string list.
    std::string SqlText(int iKind, int eCompare, int iKeys)
    {
        RyCSharpGenerator gen(m_pFunction, 0);
        std::vector<JnSQLRequest> requests;
        JnJDBCSQLGnr sql(&requests, &gen, gen.pkGetSQLVwInfo());
        sql.BuildStatement({"", iKind, eCompare, iKeys});
        std::string str;
        for (const std::string& s : sql.TakeLines()) {
            // Trims the spaces on both sides of each line, skips blank ones and puts one space
            // after each: " SELECT A" and "  FROM B " become "SELECT A FROM B ". The result ends
            // in a space, which expected texts must include.
            const size_t iFrom = s.find_first_not_of(' ');
            if (iFrom != std::string::npos) str += s.substr(iFrom, s.find_last_not_of(' ') - iFrom + 1) + " ";
        }
        return str;
    }
    std::string ViewConstant()
    {
        RyCSharpGenerator gen(m_pFunction, 0);
        // The temporary RyString lasts until the end of this full expression, long enough for the
        // name to be appended to the std::string.
        return std::string("m_strVar") + gen.pszGetVarMemberName(Var(m_pFunction, "View"), RyString(), 0);
    }
    std::string StatusExpr()
    {
        RyCSharpGenerator gen(m_pFunction, 0);
        return gen.pszGetViewStatusExpr(nullptr);
    }
    CSharpSyntaxResult CompileFunction() { return Compile(Folder() + "/Stmts_RyFnc.cs", "Orders", "Stmts", Folder()); }

    JnObj* m_pEntity = nullptr;
    JnObj *m_pRegion = nullptr, *m_pCust = nullptr, *m_pName = nullptr, *m_pBalance = nullptr;
    JnObj* m_pView = nullptr;
    JnObj* m_pStatus = nullptr;
};

// Calls of "Price Line" (WinC) and "Quote Line" (C#, in "Client") with their bindings.
class CSharpCallTest : public CSharpStatementTest {
protected:
    void SetUp() override
    {
        CSharpStatementTest::SetUp();
        if (HasFatalFailure()) return;
        m_pPriceLine = Function("Price Line", "Internal", "WinC", "PriceLn");
        // "Lines" mixes an input field with a dual one, both with 10 occurrences. "Items" has 5,
        // and "Steps" occurs once but holds a field that itself occurs ten times.
        Variable(pk_VERB_FncInputFld, "Lines", {m_pQuantity}, 10, m_pPriceLine);
        Variable(pk_VERB_FncDualFld, "Lines", {m_pCode}, 10, m_pPriceLine);
        Variable(pk_VERB_FncDualFld, "Items", {m_pAmount}, 5, m_pPriceLine);
        Variable(pk_VERB_FncDualFld, "Steps", {m_pTen}, 1, m_pPriceLine);
        Variable(pk_VERB_FncInputFld, "Head", {m_pCode}, 1, m_pPriceLine);
        m_pQuoteLine = Function("Quote Line", "Internal", "C#", "QuoteLine");
        // In another package than the calling function, so its files lie in another folder and its
        // classes in another namespace. "Price Line" is put in no package.
        Holds(Package("Client"), m_pQuoteLine);
        Variable(pk_VERB_FncInputFld, "Line In", {m_pQuantity}, 1, m_pQuoteLine);
        Variable(pk_VERB_FncDualFld, "Line In", {m_pAmount}, 1, m_pQuoteLine);
        // Five occurrences in the caller: fewer than the 10 of "Lines" and as many as "Items", so
        // both unequal and equal counts can be bound.
        Variable(pk_VERB_FncLocalFld, "Batch", {m_pQuantity, m_pCode}, 5);
        m_pBlank = Value(m_pCode, "Blank", "none");
        // "Step" was made by the base SetUp without being kept in a member, so it is found again
        // by name; this only works after that SetUp has run.
        m_pStep = pk_TYPE_Field->FindObject("Step", nullptr, nullptr, -1, 0, 0);
        Variable(pk_VERB_FncLocalFld, "One Step", {m_pStep});
    }
    // The expression of a called function's variable's field.
    std::string CalledExpr(JnObj* pCalled, const char* pszVar, JnObj* pField)
    {
        RyCSharpGenerator gen(m_pFunction, 0);
        RyString str;
        // The variable comes from the called function's store, but the generator is that of the
        // caller, so the expression is the one used at the place of the call.
        return gen.pszGetVarFieldExpr(str, Var(pCalled, pszVar), pField, nullptr, 0);
    }
    // The parameter side names a variable of the called function, the argument side one of the
    // statement function. A null pszArgument leaves pArgumentField to stand alone, as with the
    // value "Blank".
    struct Binding {
        const char* pszParameter;
        JnObj* pParameterField;
        const char* pszArgument;
        JnObj* pArgumentField;
    };
    struct Call {
        JnObj* pCalled;
        std::vector<Binding> bindings;
    };
    void AddCall(Diagram& d, const Call& call)
    {
        auto* pCall = static_cast<JnADFunctionCall*>(d.Add(BLK_FUNCTIONCALL));
        // The called function is set on the block first; the bindings at the end refer to the same
        // one.
        pCall->SetBaseCalled(call.pCalled);
        JnContainer<JnADBind> list;
        for (const Binding& b : call.bindings) {
            auto* pBind = new JnADBind;
            RyVariable* pArgument = b.pszArgument ? Var(m_pFunction, b.pszArgument) : nullptr;
            // The two variables are looked up in different functions. Both may have one of the
            // same name, so swapping the functions could bind the wrong variable without any
            // failure.
            pBind->SetVariables(&Var(call.pCalled, b.pszParameter)->rKey(), b.pParameterField,
                                pArgument ? &pArgument->rKey() : nullptr, b.pArgumentField);
            list.AddToTail(pBind);
        }
        pCall->SetBinding(1, call.pCalled, &list);
    }
    // The function file of the statement function with the calls; the run's errors in
    // *piErrors.
    std::string Called(const std::vector<Call>& calls, int* piErrors = nullptr)
    {
        {
            // As in Instruction, the diagram is saved and gone before the generator runs. Several
            // calls go into one diagram in the order given.
            Diagram d(m_pFunction);
            for (const Call& call : calls) AddCall(d, call);
            EXPECT_TRUE(d.Save());
        }
        int iErrors = -1;
        EXPECT_EQ(Generate(m_pFunction, &iErrors), 1);
        if (piErrors) *piErrors = iErrors;
        return ReadFileBytes(Folder() + "/Stmts_RyFnc.cs");
    }
    // The folder of a function's C# files.
    std::string FolderOf(JnObj* pFunction)
    {
        std::string str = PackageOf(pFunction);
        // A package name has its parts separated by dots and each part is a folder: "A.B" gives
        // Src()/A/B. A function in no package has its files directly in Src().
        std::replace(str.begin(), str.end(), '.', '/');
        return Src() + (str.empty() ? "" : "/" + str);
    }
    // The function file with its own parameter files and those of the called functions.
    CSharpSyntaxResult CompileWith(std::initializer_list<std::pair<JnObj*, const char*>> called)
    {
        // Starts with the three files of the statement function and adds two for each called one,
        // so two called functions make seven. The called functions' own function files are not
        // included, as the caller needs only their parameter classes.
        std::vector<std::string> files = {Folder() + "/Stmts_RyFnc.cs", Folder() + "/Stmts_RyIn.cs",
                                          Folder() + "/Stmts_RyOut.cs"};
        for (const auto& [pFunction, pszImpl] : called)
            for (const char* pszGroup : {"_RyIn.cs", "_RyOut.cs"})
                files.push_back(FolderOf(pFunction) + "/" + pszImpl + pszGroup);
        return CheckCSharpSyntax(files);
    }

    JnObj* m_pPriceLine = nullptr;
    JnObj* m_pQuoteLine = nullptr;
    JnObj* m_pBlank = nullptr;
    JnObj* m_pStep = nullptr;
};
