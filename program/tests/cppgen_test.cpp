// The C++ function generator in the started program: the source and header of fixture
// functions against golden files, the statement walk, the header's classes and
// initialisers, the generation objects, the refusals, and every generated file checked by
// the compiler against the stub run time.
#include "program/tests/programfixture.h"

#include "program/main/jnwinmdi.h"

#include "program/gen/base/jngendriver.h"
#include "program/gen/cppgen/jncppgenerator.h"
#include "program/gen/cppgen/jngencpp.h"
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/dbfile/jnsqlopgnr.h"
#include "program/tests/cppsyntax.h"
#include "program/tests/rccompile.h"
#include "program/tests/statementcensus.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/parse/jnadstream.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpeclasses.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/prop/jnsvalues.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnlargeprop.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/genobj.h"
#include "tables/ryopids.h"
#include "testsupport/commandoutput.h"
#include "testsupport/tempdir.h"
#include "testsupport/testapp.h"
#include "winbase/error/errstore.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Gives the regular files under the folder as paths relative to it, such as "winc/CUSTOMER.cpp",
// so that a test can compare the whole output of a run with a fixed list. Folders themselves are
// left out: an empty "winc" folder does not show in the result.
std::vector<std::string> FilesBelow(const std::string& strDir)
{
    std::vector<std::string> names;
    std::error_code ec;
    // The error code handed to the iterator turns a missing folder into an empty range instead of
    // an exception. The refusal tests lean on this: they expect an empty list whether or not the
    // generator got as far as making the source folder.
    for (const auto& entry : fs::recursive_directory_iterator(strDir, ec))
        if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), strDir).string());
    // Directory iteration has no fixed order, so without the sort a comparison with a literal list
    // could pass on one file system and fail on another.
    std::sort(names.begin(), names.end());
    return names;
}

// The text without its comment lines.
std::string NoComments(const std::string& str)
{
    std::string strOut;
    size_t i = 0;
    while (i < str.size()) {
        size_t n = str.find('\n', i);
        // A last line without a line feed ends at the last character. Setting n to size() - 1
        // keeps the length n - i + 1 right for it and moves i to size(), which ends the loop.
        if (n == std::string::npos) n = str.size() - 1;
        // A line counts as a comment when its first two characters are "//", so an indented
        // comment or one after code stays in the text. For "a\n//b\nc" the pieces are "a\n", the
        // dropped "//b\n" and "c", which gives "a\nc".
        if (str.compare(i, 2, "//") != 0) strOut += str.substr(i, n - i + 1);
        i = n + 1;
    }
    return strOut;
}

// Counts the places where the part stands without overlap, since the search goes on behind each
// match: "aa" is found twice in "aaaa". The part must not be empty, because its length is the step
// forward and a step of 0 would never leave the first match.
int iCount(const std::string& str, const std::string& strPart)
{
    int n = 0;
    for (size_t i = 0; (i = str.find(strPart, i)) != std::string::npos; i += strPart.size()) ++n;
    return n;
}
} // namespace

// The fixture under the tests of the generator. It gives each test a model open for edits and a
// known build file beside it; the test then makes functions, fields and variables as model
// objects, saves a diagram into a function, generates, and reads what was written below Src(). The
// derived fixtures add richer models but keep this path, so a change to WriteBuild, Diagram or
// Generate reaches nearly the whole file.
class CppGenTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, not from this one.
        // Without the test the lines below would work on a model that may not be open.
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        WriteBuild("");
        // The run starts after the build file is in place, so that nothing noted in an earlier
        // generation, such as which object took which file name, counts against the functions of
        // this test.
        JnGnrNewRun();
    }
    void TearDown() override
    {
        // The reverse of SetUp's order: the run is started anew first and the base fixture, which
        // set up the program and the model, is torn down last.
        JnGnrNewRun();
        OpenedProgramTest::TearDown();
    }

    // The build file: the three C++ implementations, files named after their functions, no
    // dated header; then the extra lines.
    void WriteBuild(const std::string& strExtra)
    {
        std::string strBuild = "[Options]\nRelease=550\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n";
        // The section and the folder both come from the key. "WinC" gives "[WinCFunction]" with
        // "sourcedir=src/winc", and "HPUXC" gives "[HPUXCFunction]" with "src/hpuxc". WinC(),
        // Src() and the paths spelled out in the tests depend on these lower-case folder names.
        for (const char* pszKey : {"WinC", "HPUXC", "WinNTC"}) {
            std::string strDir = pszKey;
            std::transform(strDir.begin(), strDir.end(), strDir.begin(), ::tolower);
            strBuild += std::string("[") + pszKey + "Function]\nsourcedir=src/" + strDir + "\nsourceext=cpp\n";
        }
        // The extra text goes behind the fixed sections, so it has to bring its own section
        // heading, as in "[AD debug]\nGen=1\n". Each call replaces the whole file; options of an
        // earlier call are gone.
        WriteFileBytes(BuildFile(), strBuild + strExtra);
        // Must follow the write. Options already loaded are let go here, so that the next
        // generation works with the file just written; tests that change the build file halfway
        // count on it.
        ReleaseBuildOptions();
    }
    // The build file stands beside the model and has its name, with the extension ".bld" in place
    // of the model's own.
    std::string BuildFile() const { return fs::path(m_strModel).replace_extension(".bld").string(); }
    // The folder the generated files go below: "sourcedir=src/..." in the build file is relative,
    // and the tests find its result beside the model file.
    std::string Src() const { return fs::path(m_strModel).parent_path().string() + "/src"; }
    std::string WinC() const { return Src() + "/winc"; }

    // Looks the system value up before making it, so that "WinC" or "Numeric" used by many
    // functions and fields of a test stays one object of the model.
    JnObj* System(const char* pszName)
    {
        JnObj* p = pk_TYPE_System->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(pszName, pk_TYPE_System);
    }
    // A function of the type and language (none when null), its file named by pszFile.
    JnObj* Function(const char* pszName, const char* pszType, const char* pszLanguage, const char* pszFile)
    {
        JnObj* pFunction = ModelObjects::Obj(pszName, pk_TYPE_Function);
        // With a null file name the function gets neither a file name nor an implementation name.
        // Otherwise one Name object serves as both: "OrdEntry" names the file OrdEntry.cpp and,
        // through the implementation name, the entry function inside it.
        if (pszFile) {
            JnObj* pName = pk_TYPE_Name->FindObject(pszFile, nullptr, nullptr, -1, 0, 0);
            if (!pName) pName = ModelObjects::Obj(pszFile, pk_TYPE_Name);
            ModelObjects::Trp(pFunction, pk_VERB_FncFileNme, pName);
            ModelObjects::Trp(pFunction, pk_VERB_FncImplNme, pName);
        }
        // A null type or language leaves the triple out altogether, which is a different case from
        // an empty name. The test of a called function without type passes null here to reach the
        // generator's default.
        if (pszType) ModelObjects::Trp(pFunction, pk_VERB_FncTypeSys, System(pszType));
        if (pszLanguage) ModelObjects::Trp(pFunction, pk_VERB_FncLanguageSys, System(pszLanguage));
        return pFunction;
    }
    // A field of the type system value with its length, decimals and C type (each left out
    // when 0 or null).
    JnObj* Field(const char* pszName, const char* pszType, int iLength = 0, int iDecimals = -1,
                 const char* pszCType = nullptr)
    {
        JnObj* pField = ModelObjects::Obj(pszName, pk_TYPE_Field);
        if (pszType) ModelObjects::Trp(pField, pk_VERB_FldTypeSys, System(pszType));
        // A length of 0 stands for "no length", while the decimals use -1 for that, because 0
        // decimals is a value of its own: Field("Count", "Numeric", 5, 0) gets a decimals triple
        // with the number 0, and Field("Code", "Character", 10) gets none.
        if (iLength)
            ModelObjects::Trp(pField, pk_VERB_FldLengthNbr,
                              ModelObjects::Obj(std::to_string(iLength).c_str(), pk_TYPE_Number));
        if (iDecimals >= 0)
            ModelObjects::Trp(pField, pk_VERB_FldDecimalNbr,
                              ModelObjects::Obj(std::to_string(iDecimals).c_str(), pk_TYPE_Number));
        if (pszCType) ModelObjects::Trp(pField, pk_VERB_FldCSys, System(pszCType));
        return pField;
    }
    // A variable of the function holding the fields, through the verb.
    // With iOccurs above 1 a multi-occurrence variable.
    void Variable(JnObj* pFunction, JnVerb* pVerb, const char* pszVariable, std::initializer_list<JnObj*> fields,
                  int iOccurs = 1)
    {
        // The name is what ties calls together. Two calls with the same variable name and
        // different verbs put their fields into one variable, which is how CppCallTest makes Lines
        // hold an input field and a dual field.
        JnObj* pVar = pobjRyHasOrCreateVariable(pszVariable);
        for (JnObj* pField : fields) {
            // The function, the verb and the field form one triple, and the variable is attached
            // to that triple by a second one. A field therefore belongs to a variable through its
            // triple with this function, and the same field may stand in several variables, as
            // Text does in Work and Other.
            JnTriple* t = ModelObjects::Trp(pFunction, pVerb, pField);
            if (t) ModelObjects::Trp(t, pk_VERB_TrpForPflVar, pVar);
            // The number of occurrences also hangs on the field's triple, so it is repeated for
            // each field of the variable. With the default of 1 no number is written, and the
            // generator sees a single variable.
            if (t && iOccurs > 1)
                ModelObjects::Trp(t, pk_VERB_TrpOccursNbr,
                                  ModelObjects::Obj(std::to_string(iOccurs).c_str(), pk_TYPE_Number));
        }
    }
    // Number objects are named by their decimal text, as in the length and decimals of a field:
    // Number(30) is the object "30".
    JnObj* Number(int i) { return ModelObjects::Obj(std::to_string(i).c_str(), pk_TYPE_Number); }

    // A diagram built under the function block and saved into the function.
    class Diagram {
    public:
        // The root is the function block, to which Add hangs each statement that names no parent.
        // The function must already have its type, language and variables when the diagram is
        // made.
        explicit Diagram(JnObj* pFunction)
            : m_pFunction(pFunction),
              m_pRoot(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction))
        {
            // The variables are looked up before a statement is parsed, because texts such as
            // "Counter<Count>" name variables of this function. Add the variables first and make
            // the Diagram after them; the tests here keep to that order.
            if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
        }
        // The destructor deletes the root, so a copied diagram would delete the same block tree
        // twice. Helpers therefore take a Diagram by reference.
        Diagram(const Diagram&) = delete;
        Diagram& operator=(const Diagram&) = delete;
        // The tree built here is for the building alone. Save puts the diagram into the function
        // and the generator works from what is stored there, which is why many tests close the
        // Diagram's scope before they generate. Block pointers got from Add must not be used after
        // that.
        ~Diagram() { delete m_pRoot; }
        JnADBlock* Root() const { return m_pRoot; }
        JnADBlock* Add(int eKind, JnADBlock* pParent = nullptr)
        {
            // The default parent is the function block, so statements added without a parent
            // follow one another at the top level in the order of the calls.
            if (!pParent) pParent = m_pRoot;
            JnADBlock* pBlock = JnADBlock::pkNewBlock(eKind, 1, pParent, m_pFunction, nullptr, 0, m_pFunction);
            // Takes the next surrogate of the function for this block, before it joins the tree,
            // so that two blocks of one diagram do not get the same number.
            pBlock->rsurLocalSur() = static_cast<JnADFunction*>(m_pFunction)->surNextSurrogate();
            pParent->AddChild(pBlock);
            return pBlock;
        }
        // A comment block is the simplest statement whose text can be found again in the generated
        // source. The tests use it as a marker that shows whether a branch or a whole diagram was
        // written.
        JnADBlock* Comment(const char* pszText, JnADBlock* pParent = nullptr)
        {
            JnADBlock* pBlock = Add(BLK_COMMENT, pParent);
            static_cast<JnADComment*>(pBlock)->fSetComment(pszText);
            return pBlock;
        }
        // A statement of the kind whose expression is read from the text.
        JnADBlock* Statement(int eKind, const char* pszText, JnADBlock* pParent = nullptr)
        {
            JnADBlock* pBlock = Add(eKind, pParent);
            JnADStream stream;
            // The text is read with the function and the new block as its context, and the tokens
            // are then copied into the block. The block has to stand in the tree by then, which is
            // why Add comes first.
            stream.Tokenize(pszText, m_pFunction, pBlock);
            // An EXPECT and not an ASSERT: Google Test's ASSERT macros return without a value, so
            // they cannot stand in a function that returns the block. A text that does not parse
            // is reported with its wording and the building goes on.
            EXPECT_TRUE(stream.fIsOk() && stream.iCopyTokens(pBlock->pkGetTokens())) << pszText;
            return pBlock;
        }
        // A condition on the counter (see Counted).
        JnADBlock* If(JnADBlock* pParent = nullptr)
        {
            // Compares the counter with itself, so that it needs a single variable and no value
            // objects. The function must come from Counted, or the text names a variable that is
            // not there.
            return Statement(BLK_CONDITION, "Counter<Count> == Counter<Count>", pParent);
        }
        bool Save()
        {
            JnADSaveRequest request;
            // Store is reached when fInit succeeds; a false result covers both steps. The request
            // lives for this one call, so a diagram that is changed later has to be saved again to
            // reach the generator.
            return request.fInit(m_pFunction, m_pRoot, nullptr, nullptr) && request.Store();
        }

    private:
        JnObj* m_pFunction;
        JnADBlock* m_pRoot;
    };

    // A function with the local variable Counter of the field Count, which the diagrams'
    // conditions test.
    JnObj* Counted(const char* pszName, const char* pszType, const char* pszFile, const char* pszLanguage = "WinC")
    {
        JnObj* pFunction = Function(pszName, pszType, pszLanguage, pszFile);
        // Count is looked up first because several tests make more than one Counted function in
        // the same model; they then share the one field, and the member names in the expected code
        // stay the same.
        JnObj* pCount = pk_TYPE_Field->FindObject("Count", nullptr, nullptr, -1, 0, 0);
        if (!pCount) pCount = Field("Count", "Numeric", 5, 0, "Integer");
        Variable(pFunction, pk_VERB_FncLocalFld, "Counter", {pCount});
        return pFunction;
    }

    // Generates through the driver's generator; its result.
    int Generate(JnObj* pFunction, int* piErrors = nullptr)
    {
        // A new generator for each call, as its error count belongs to one run. The result is 1
        // for a run without counted errors and 0 for a failed one; the count is handed out
        // separately, so that a test can tell one error from several.
        JnWinCPPGenerator gen(pFunction);
        const int iResult = gen.Generate();
        if (piErrors) *piErrors = gen.iGetErrorCount();
        return iResult;
    }
    // A function without stored diagram is written whole; its missing diagram (E-BLD-1612) is
    // the run's one counted error, and the run fails.
    void ExpectOnlyTheDiagramMissing(JnWinCPPGenerator& gen)
    {
        // Messages counts over the whole log of the test, so the count before the run is taken
        // first and the difference is tested. The pattern recurs through this file: an absolute
        // count would break as soon as an earlier step logged the same text.
        const int nMissing = Messages("Cannot load large property for action diagram");
        EXPECT_EQ(gen.Generate(), 0) << "a run that counted an error fails";
        EXPECT_EQ(gen.iGetErrorCount(), 1);
        EXPECT_EQ(Messages("Cannot load large property for action diagram"), nMissing + 1);
    }
    // The form for tests that need nothing from the generator afterwards; the other overload takes
    // a generator made by the test, such as ScriptCounter, whose state is read after the run.
    void ExpectOnlyTheDiagramMissing(JnObj* pFunction)
    {
        JnWinCPPGenerator gen(pFunction);
        ExpectOnlyTheDiagramMissing(gen);
    }
    // Reads from the WinC folder. Output of the HPUXC and WinNTC implementations lies in folders
    // of their own, and the tests of those languages read it by its full path.
    std::string Read(const std::string& strName) { return ReadFileBytes(WinC() + "/" + strName); }
    // The source compiles against the stub run time.
    void ExpectCompiles(const std::string& strFile)
    {
        // The compiler is given the file itself, so the header beside it is checked through the
        // include line as well. On a failure both the compiler's output and the source are
        // printed.
        const CppSyntaxResult result = CheckCppSyntax(strFile);
        EXPECT_TRUE(result.ok()) << strFile << "\n" << result.strOutput << "\n" << ReadFileBytes(strFile);
    }
    // The file equals its golden file (written there when TARN_WRITE_GOLDEN is set).
    void ExpectGolden(const std::string& strFile, const std::string& strGolden)
    {
        const std::string strPath = std::string(TARN_CPPGOLDEN_DIR) + "/" + strGolden;
        // With the variable set, the golden file is first written from the new output and the
        // comparison below then holds by itself. A run in that mode records and does not check;
        // the difference has to be read before it is kept.
        if (std::getenv("TARN_WRITE_GOLDEN")) WriteFileBytes(strPath, ReadFileBytes(strFile));
        EXPECT_EQ(ReadFileBytes(strFile), ReadFileBytes(strPath)) << strGolden;
    }
};

// An External function enters under its implementation name in capitals: the name "OrdEntry" gives
// the files OrdEntry.cpp and OrdEntry.h in the case given, but the entry ORDENTRY. The empty
// diagram is saved on purpose, since a function without a stored one would count an error.
TEST_F(CppGenTest, AnExternalFunctionWithAnEmptyDiagramCompilesAndEntersInUpperCase)
{
    JnObj* pFunction = Function("Order Entry", "External", "WinC", "OrdEntry");
    Diagram d(pFunction);
    ASSERT_TRUE(d.Save());
    ASSERT_EQ(Generate(pFunction), 1);
    ExpectGolden(WinC() + "/OrdEntry.cpp", "ordentry.cpp.golden");
    ExpectGolden(WinC() + "/OrdEntry.h", "ordentry.h.golden");
    ExpectCompiles(WinC() + "/OrdEntry.cpp");
    const std::string strSource = Read("OrdEntry.cpp");
    EXPECT_NE(strSource.find("RY_EXTERNAL_FNC ORDENTRY(pRyFncParameter p_parameter)"), std::string::npos);
}

// Generations without the status window, in two models opened in turn: the files the first
// model's objects took go with that model, and the second model's own still clash.
TEST_F(CppGenTest, TheFilesTakenInARunGoWithTheModelThatTookThem)
{
    const std::string strFile = WinC() + "/Run_File.cpp";
    {
        JnObj* pFunction = Function("Run File", "External", "WinC", "Run_File");
        Diagram d(pFunction);
        ASSERT_TRUE(d.Save());
        ASSERT_EQ(Generate(pFunction), 1);
    }
    // The count of refusals before the model is changed; the second model's first generation must
    // add none to it.
    const int nTaken = Messages("was not generated: the file of");
    // Closing the model is the step under test. The generator noted that "Run File" took
    // Run_File.cpp; if that note outlived the model, the function of the same file name made below
    // would be refused as another object's file. Object pointers from the first model are of no
    // use after this line.
    ASSERT_TRUE(frame().fCloseLocalMDL(0));
    ASSERT_EQ(m_pApp->pkLocalMdl, nullptr);
    frame().OpenLocalMDL(m_strModel.c_str());
    ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
    // SetUp allowed edits for the model it opened. The model opened here is a new one and needs
    // the call again before objects can be made in it.
    ModelObjects::AllowEdits();
    JnObj* pFunction = Function("Run File", "External", "WinC", "Run_File");
    {
        Diagram d(pFunction);
        d.Comment("the second model's");
        ASSERT_TRUE(d.Save());
    }
    int iErrors = -1;
    // Success alone would not show that the file was written again, as it still lies there from
    // the first model. The comment "the second model's" in the diagram tells the two apart, and
    // the test looks for it below.
    EXPECT_EQ(Generate(pFunction, &iErrors), 1);
    EXPECT_EQ(iErrors, 0);
    EXPECT_EQ(Messages("was not generated: the file of"), nTaken);
    EXPECT_NE(ReadFileBytes(strFile).find("the second model's"), std::string::npos);
    // Another object of this model, whose file name's blank becomes "_", is still refused it.
    JnObj* pOther = Function("Other Run File", "External", "WinC", "Run File");
    {
        Diagram d(pOther);
        ASSERT_TRUE(d.Save());
    }
    // "Run File" and "Run_File" are different names in the model but the same file on disk. The
    // second object is refused, the message names both functions, and the file still holds the
    // text of the first, so nothing was written over it.
    EXPECT_EQ(Generate(pOther), 0);
    EXPECT_GT(Messages("of 'Other Run File' was not generated: the file of 'Run File' has that name."), 0);
    EXPECT_NE(ReadFileBytes(strFile).find("the second model's"), std::string::npos);
}

// Two functions that differ in type show both forms of the entry and of the library name: an
// External one defines RYDLL_NAME, an Internal one declares it extern. Neither has a diagram,
// input or view, so the rest of the source is the frame that each WinC function gets.
TEST_F(CppGenTest, TheEntryKeepsTheCaseOfAnInternalFunctionAndTheCopyWithoutInputHasOnlyTheFixedLines)
{
    struct Case {
        const char* pszType;
        const char* pszImpl;
        const char* pszEntry;
        const char* pszDllLine;
    };
    // "OrdCheck" appears as ORDCHECK in the entry line but as "OrdCheck" in the library name,
    // while "OrdTest" keeps its case in the entry: the capitals belong to the External entry and
    // not to the name.
    const Case cases[] = {
        {"External", "OrdCheck", "RY_EXTERNAL_FNC ORDCHECK(pRyFncParameter p_parameter)\n",
         "LPCSTR RYDLL_NAME =\"OrdCheck\";"},
        {"Internal", "OrdTest", "RY_INTERNAL_FNC OrdTest(pRyFncParameter p_parameter)\n", "extern LPCSTR RYDLL_NAME;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszType);
        const std::string strImpl = c.pszImpl;
        JnObj* pFunction = Function((std::string("Order Check ") + c.pszType).c_str(), c.pszType, "WinC", c.pszImpl);
        ExpectOnlyTheDiagramMissing(pFunction);
        const std::string strSource = Read(strImpl + ".cpp");
        EXPECT_EQ(iCount(strSource, c.pszEntry), 1);
        EXPECT_EQ(iCount(strSource, c.pszDllLine), 1);
        // The whole body is compared, from brace to brace. Without input fields the function that
        // copies the input block has the allocation for a null target, the two casts and the
        // return; a field would add its assignment between the casts and the return.
        const std::string strCopy = "{\n    if( !pToVar) pToVar = new RyIn_" + strImpl + ";\n\n    RyIn_" + strImpl +
                                    "* to = (RyIn_" + strImpl + "*)pToVar;\n    RyIn_" + strImpl + "* fr = (RyIn_" +
                                    strImpl + "*)pFromVar;\n\n    return pToVar;\n}\n";
        EXPECT_EQ(iCount(strSource, strCopy), 1) << strSource;
        // Without a view: no view includes, no view name, no wrapper.
        for (const char* pszPart : {"ryviewio.h", "VIEW_NAME", "theWrapper"})
            EXPECT_EQ(strSource.find(pszPart), std::string::npos) << pszPart;
        ExpectCompiles(WinC() + "/" + strImpl + ".cpp");
    }
}

// A Case becomes nested if and else lines, each further When inside the else of the one before.
// The first part fixes the full text by a golden file; the second checks that a branch left out
// does not break the nesting.
TEST_F(CppGenTest, ACaseBecomesAnElseChainAndAWhenThatIsNotGeneratedLeavesNoGap)
{
    JnObj* pFunction = Counted("Case Chain", "Internal", "CaseChain");
    {
        Diagram d(pFunction);
        JnADBlock* pCase = d.Add(BLK_CASE);
        // Each When holds a comment with its own text, so the golden file shows which body landed
        // in which branch.
        for (const char* pszText : {"first", "second", "third"}) d.Comment(pszText, d.If(pCase));
        d.Comment("otherwise", d.Add(BLK_OTHERWISE, pCase));
        // The condition is constant true, but the code is compiled and not run here, so the loop
        // needs no way out.
        JnADBlock* pLoop = d.Statement(BLK_WHILE, "Counter<Count> == Counter<Count>");
        d.Comment("looping", pLoop);
        d.Comment("in sequence", d.Add(BLK_SEQUENCE));
        ASSERT_TRUE(d.Save());
    }
    ASSERT_EQ(Generate(pFunction), 1);
    ExpectGolden(WinC() + "/CaseChain.cpp", "casechain.cpp.golden");
    ExpectCompiles(WinC() + "/CaseChain.cpp");

    // The second When commented out: the third takes its place in the chain.
    JnObj* pGap = Counted("Case Gap", "Internal", "CaseGap");
    {
        Diagram d(pGap);
        JnADBlock* pCase = d.Add(BLK_CASE);
        JnADBlock* apWhen[3];
        // The loop variable is a reference to the array element; a plain pointer would leave the
        // array unset for the SetRem call below.
        for (JnADBlock*& p : apWhen) p = d.If(pCase);
        // Commenting out the middle When is the hard place. A generator that counted branches by
        // position would leave an else without its if here, or an empty step in the chain.
        apWhen[1]->SetRem(1);
        d.Add(BLK_OTHERWISE, pCase);
        ASSERT_TRUE(d.Save());
    }
    int iErrors = -1;
    ASSERT_EQ(Generate(pGap, &iErrors), 1);
    EXPECT_EQ(iErrors, 0);
    const std::string strGap = NoComments(Read("CaseGap.cpp"));
    const std::string strTest = "( v->Counter0.Count_1  ==  v->Counter0.Count_1 )\n";
    // The chain expected for two live Whens and an Otherwise: the first test, the second test one
    // level deeper in its else, and the last else below that. The commented When contributes
    // neither a test nor an extra level of indentation, and the line of blanks before the closing
    // brace belongs to the text.
    const std::string strChain = "    RY_BEGIN_CASE\n    {\n        if " + strTest +
                                 "        {\n        }\n        else\n"
                                 "            if " +
                                 strTest +
                                 "            {\n            }\n            else\n"
                                 "            {\n            }\n        \n    }\n    RY_END_CASE;\n";
    EXPECT_EQ(iCount(strGap, strChain), 1) << strGap;
    ExpectCompiles(WinC() + "/CaseGap.cpp");
}

// An else that belongs to no if would not compile, so the generator refuses the whole function
// instead of one statement: one counted error, one message, and neither source nor header. The
// last part shows the neighbouring shapes that are accepted.
TEST_F(CppGenTest, AnOtherwiseOutOfItsPlaceFailsTheFunctionWithNoSourceWritten)
{
    struct Case {
        const char* pszFile;
        const char* pszMessage;
        // A plain function pointer is enough because the lambdas in the table capture nothing; the
        // diagram they fill is passed in.
        void (*fnBuild)(Diagram&);
    };
    const Case aCases[] = {
        // An Otherwise before the Case's last When.
        {"OtherFirst", "is not the last branch of its Case",
         [](Diagram& d) {
             JnADBlock* pCase = d.Add(BLK_CASE);
             d.If(pCase);
             d.Add(BLK_OTHERWISE, pCase);
             d.If(pCase);
         }},
        // Two Otherwise in one Case.
        {"OtherTwice", "is not the last branch of its Case",
         [](Diagram& d) {
             JnADBlock* pCase = d.Add(BLK_CASE);
             d.If(pCase);
             d.Add(BLK_OTHERWISE, pCase);
             d.Add(BLK_OTHERWISE, pCase);
         }},
        // A Case of an Otherwise alone.
        {"OtherAlone", "follows no If or When", [](Diagram& d) { d.Add(BLK_OTHERWISE, d.Add(BLK_CASE)); }},
        // An Else with no If before it, also when the If is commented out or a Set stands
        // between them.
        {"ElseAlone", "follows no If or When", [](Diagram& d) { d.Add(BLK_OTHERWISE); }},
        {"ElseRem", "follows no If or When",
         [](Diagram& d) {
             // A commented-out If is not written, so it cannot carry the Else after it either. The
             // case ends like an Else that stands alone.
             d.If()->SetRem(1);
             d.Add(BLK_OTHERWISE);
         }},
        {"ElseAfterSet", "follows no If or When",
         [](Diagram& d) {
             d.If();
             // A Set between the two is code, and code parts the Else from its If. A comment in
             // the same place does not, as the function Branches below shows.
             d.Statement(BLK_ASSIGNMENT, "Counter<Count> = Counter<Count>");
             d.Add(BLK_OTHERWISE);
         }},
        // Nested in a While, an Else after an Else.
        {"ElseTwice", "follows no If or When",
         [](Diagram& d) {
             JnADBlock* pLoop = d.Statement(BLK_WHILE, "Counter<Count> == Counter<Count>");
             d.If(pLoop);
             d.Add(BLK_OTHERWISE, pLoop);
             // The first Else has used up the If, so the second one finds none. Being inside a
             // While makes no difference: the rule is applied to the statements of the block they
             // stand in.
             d.Add(BLK_OTHERWISE, pLoop);
         }},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszFile);
        JnObj* pFunction = Counted(c.pszFile, "Internal", c.pszFile);
        {
            Diagram d(pFunction);
            c.fnBuild(d);
            ASSERT_TRUE(d.Save());
        }
        const int nBefore = Messages(c.pszMessage);
        int iErrors = 0;
        EXPECT_EQ(Generate(pFunction, &iErrors), 0);
        // Exactly one error, also for a Case with two Otherwise branches: the run stops at the
        // first misplaced one and does not report each in turn.
        EXPECT_EQ(iErrors, 1);
        EXPECT_EQ(Messages(c.pszMessage), nBefore + 1);
        // The absence of both files shows that the refusal comes before anything is written, in
        // contrast to a statement that fails its own check, which leaves a marked source behind.
        EXPECT_FALSE(std::filesystem::exists(WinC() + "/" + c.pszFile + ".cpp"));
        EXPECT_FALSE(std::filesystem::exists(WinC() + "/" + c.pszFile + ".h"));
    }
    // The shapes that stand: an If with its Else after a comment, a Case ending in Otherwise.
    JnObj* pGood = Counted("Branches", "Internal", "Branches");
    {
        Diagram d(pGood);
        d.If();
        d.Comment("between");
        d.Add(BLK_OTHERWISE);
        JnADBlock* pCase = d.Add(BLK_CASE);
        d.If(pCase);
        d.If(pCase);
        d.Add(BLK_OTHERWISE, pCase);
        ASSERT_TRUE(d.Save());
    }
    ASSERT_EQ(Generate(pGood), 1);
    ExpectCompiles(WinC() + "/Branches.cpp");
}

// With debugging each statement gets a hook, and the comments between an If and its Else cannot
// keep their place there. They are dropped, with one warning for the pair and not one for each
// comment. The two cases differ in the build option alone.
TEST_F(CppGenTest, DebuggingDropsTheCommentsBetweenIfAndElseWithOneWarning)
{
    struct Case {
        const char* pszDebug;
        int iComments;
        int iWarnings;
        int iHooks;
    };
    // With debugging: hooks for the comment before, the If and the Else.
    const Case cases[] = {{"0", 2, 0, 0}, {"1", 0, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszDebug);
        WriteBuild(std::string("[AD debug]\nGen=") + c.pszDebug + "\n");
        const std::string strName = std::string("Debugged ") + c.pszDebug;
        JnObj* pFunction = Counted(strName.c_str(), "Internal", (std::string("Debug") + c.pszDebug).c_str());
        {
            Diagram d(pFunction);
            d.Comment("before the test");
            d.If();
            d.Comment("between one");
            d.Comment("between two");
            d.Add(BLK_OTHERWISE);
            ASSERT_TRUE(d.Save());
        }
        // Counted before the run and subtracted after it, since both cases log into the same
        // message store.
        const int nWarnings = Messages("GNL1930");
        ASSERT_EQ(Generate(pFunction), 1);
        const std::string strFile = WinC() + "/Debug" + c.pszDebug + ".cpp";
        const std::string strSource = ReadFileBytes(strFile);
        // The warning goes into the file as a comment too, between the If's brace and the Else.
        EXPECT_EQ(iCount(strSource, "between one") + iCount(strSource, "between two"), c.iComments) << strSource;
        EXPECT_EQ(Messages("GNL1930") - nWarnings, c.iWarnings);
        // Three hooks for five statements: the comment before, the If and the Else have one each,
        // and the two dropped comments have none.
        EXPECT_EQ(iCount(strSource, "RY_DEBUG_FUNC("), c.iHooks) << strSource;
        // The registration line stands once in a function that has hooks and is missing from one
        // without them, whatever the number of hooks.
        EXPECT_EQ(iCount(strSource, "RY_DEBUG_REGISTER("), c.iHooks ? 1 : 0);
        ExpectCompiles(strFile);
        // A new run before the next case, whose build file switches the option, so that each of
        // the two functions is generated in a run of its own.
        JnGnrNewRun();
    }
}

// A function with inputs, an output, a local with a structure and an array field, a
// multi-occurrence variable and a date: every class of the header and its constructor.
TEST_F(CppGenTest, TheHeaderDeclaresAClassPerVariableWithItsConstructorAndTheIndexClass)
{
    JnObj* pFunction = Function("Price Check", "Internal", "WinC", "PriceChk");
    JnObj* pQuantity = Field("Quantity", "Numeric", 5, 0, "Integer");
    JnObj* pPrice = Field("Unit Price", "Numeric", 9, 2, "Fixed_decimal");
    JnObj* pAmount = Field("Line Amount", "Numeric", 9, 0, "Fixed_decimal");
    JnObj* pCode = Field("Price Code", "Character", 10);
    JnObj* pShipped = Field("Shipped", "Date");
    // A field without a type, length or C type is a structure: its members come from the
    // "includes" triples added below, and the generator writes it as a class within the variable's
    // class.
    JnObj* pAddress = Field("Address", nullptr);
    for (const char* pszPart : {"Street", "City"})
        ModelObjects::Trp(pAddress, pk_VERB_FldIncludesFld, Field(pszPart, "Character", 30));
    JnObj* pDiscount = Field("Discount", "Numeric", 5, 2, "Fixed_decimal");
    // The number 4 is made under the field Discount and not at the top level as lengths are. An
    // array's occurrence number is scoped by its field here and in the other array helpers, since
    // an element is a field below that number.
    ModelObjects::Trp(pDiscount, pk_VERB_FldOccursNbr, ModelObjects::Obj("4", pk_TYPE_Number, pDiscount));
    JnObj* pBreak = Field("Break Quantity", "Numeric", 5, 0, "Integer");
    Variable(pFunction, pk_VERB_FncInputFld, "Quantity", {pQuantity});
    Variable(pFunction, pk_VERB_FncInputFld, "Unit Price", {pPrice});
    Variable(pFunction, pk_VERB_FncOutputFld, "Line Amount", {pAmount});
    Variable(pFunction, pk_VERB_FncLocalFld, "Work", {pCode, pAddress, pDiscount});
    Variable(pFunction, pk_VERB_FncLocalFld, "Dates", {pShipped});
    // The last argument makes Breaks a variable with three occurrences. That is an array of the
    // variable's class, unlike Discount, which is an array field within the single variable Work.
    Variable(pFunction, pk_VERB_FncLocalFld, "Breaks", {pBreak}, 3);
    Diagram d(pFunction);
    ASSERT_TRUE(d.Save());
    ASSERT_EQ(Generate(pFunction), 1);
    ExpectGolden(WinC() + "/PriceChk.h", "pricechk.h.golden");
    ExpectGolden(WinC() + "/PriceChk.cpp", "pricechk.cpp.golden");
    ExpectCompiles(WinC() + "/PriceChk.cpp");
    const std::string strHeader = Read("PriceChk.h");
    // These counts repeat points of the golden files in words, so that a failure names what is
    // wrong. A field of length 9 without decimals, for one, still starts from nine zeros followed
    // by a decimal point.
    EXPECT_EQ(iCount(strHeader, "RY_RTDI_DECLARE_IN_VAR( RyIn_PriceChk, PriceChk); \n"), 1);
    EXPECT_EQ(iCount(strHeader, "RyOut_PriceChk, PriceChk"), 0) << "no declare line of the output class";
    EXPECT_EQ(iCount(strHeader, "(\"000000000.\", RYVAL_NONE"), 1) << "length 9 with 0 decimals";
    EXPECT_EQ(iCount(strHeader, "} Breaks"), 1);
    EXPECT_EQ(iCount(strHeader, "[3];\n"), 1) << "the multi-occurrence variable's class";
    EXPECT_EQ(iCount(strHeader, "        } \n         Address_"), 1) << "the structure's member after its brace";
}

TEST_F(CppGenTest, TheGenerationObjectsNumberNamesPickClassesAndCleanNumericValues)
{
    JnObj* pFunction = Function("Objects", "Internal", "WinC", "Objects");
    JnWinCPPGenerator gen(pFunction);
    JnObj* pEntity = ModelObjects::Obj("Customer", pk_TYPE_Entity);
    JnObj* pCode1 = Field("Customer Code", "Character", 8);
    // A second field with the same name, made under the entity Customer. The scope keeps the two
    // apart in the model, but their names would give the same C++ member, so the generator has to
    // number them.
    JnObj* pCode2 = ModelObjects::Obj("Customer Code", pk_TYPE_Field, pEntity);
    JnGenCppFld* p1 = gen.pkGetGenCppFld(pCode1);
    JnGenCppFld* p2 = gen.pkGetGenCppFld(pCode2);
    ASSERT_TRUE(p1 && p2);
    EXPECT_STRNE(p1->pszMemberName(), p2->pszMemberName());
    // The generator hands out the same object when asked again for a field. If it made a new one,
    // the field would be given another number and its uses would no longer match its declaration.
    EXPECT_EQ(gen.pkGetGenCppFld(pCode1), p1) << "one object per field";

    struct Class {
        const char* pszType;
        const char* pszCType;
        const char* pszClass;
        int fDateTime;
        int fFloating;
    };
    // The class follows from the type and, for a number, from the C type: "Single",
    // "Fixed_decimal" and "Integer" each give another class for the same Numeric type. Of the
    // classes listed, RySglFld alone counts as floating and the three time classes as date and
    // time.
    const Class classes[] = {
        {"Date", nullptr, "RyDateFld", 1, 0},
        {"Time", nullptr, "RyTimeFld", 1, 0},
        {"Timestamp", nullptr, "RyTimeStampFld", 1, 0},
        {"Numeric", "Single", "RySglFld", 0, 1},
        {"Numeric", "Fixed_decimal", "RyFixedDecFld", 0, 0},
        {"Character", nullptr, "RyCharFld", 0, 0},
        {"Numeric", "Integer", "RyIntFld", 0, 0},
    };
    for (const Class& c : classes) {
        SCOPED_TRACE(c.pszClass);
        JnGenCppFld* p =
            gen.pkGetGenCppFld(Field((std::string("Field ") + c.pszClass).c_str(), c.pszType, 5, 0, c.pszCType));
        ASSERT_TRUE(p);
        EXPECT_STREQ(p->pszFieldClass(), c.pszClass);
        EXPECT_EQ(p->fIsDateTime(), c.fDateTime);
        EXPECT_EQ(p->fIsFloating(), c.fFloating);
    }

    // A numeric value loses its blanks and leading zeros (after its sign too, so that it
    // is no octal literal); a character value is written as C string contents.
    struct Value {
        const char* pszType;
        const char* pszText;
        const char* pszC;
    };
    // The value with \xA0 is written as two adjoining literals, because a hexadecimal escape takes
    // in each hexadecimal digit that follows: "\xA0345" would be read as one escape. \xA0 is the
    // no-break space of the Windows code page, and it is expected to be dropped like a blank, as
    // is the comma in "1,234.50".
    const Value values[] = {
        {"Numeric", "  00120", "120"},
        {"Numeric", "000", "0"},
        {"Numeric", "-0012", "-12"},
        {"Numeric", "12.50\n", "12.50"},
        {"Numeric", "1,234.50", "1234.50"},
        {"Numeric",
         "12\xA0"
         "345",
         "12345"},
        {"Character", "a \"b\"", "a \\\"b\\\""},
    };
    JnObj* pNumber = Field("Value Number", "Numeric", 7, 2, "Fixed_decimal");
    JnObj* pText = Field("Value Text", "Character", 10);
    for (const Value& v : values) {
        SCOPED_TRACE(v.pszText);
        JnObj* pField = std::strcmp(v.pszType, "Numeric") == 0 ? pNumber : pText;
        // The index of the case, got from its address in the array, makes the value's name unique.
        // This works because v is a reference to the array element and not a copy.
        const std::string strName = "Value " + std::to_string(&v - values);
        JnObj* pValue = ModelObjects::Obj(strName.c_str(), pk_TYPE_Value, pField);
        JnLargeProperty* pLiteral = pValue->pkGetLargeProperty(LP_VALUE);
        // The length passed counts the closing zero, hence the added 1. The other places in this
        // file that set a text property do the same.
        ASSERT_TRUE(pLiteral && pLiteral->fSetText(v.pszText, static_cast<LONG>(std::strlen(v.pszText) + 1)));
        RyString str;
        gen.pkGetGenCppFld(pField)->GetCValue(pValue, str);
        EXPECT_STREQ(str.c_str(), v.pszC);
    }
}

// Checks the path the generator writes for a field in a variable. The context comes first: "in->"
// for input, "out->" for output, "v->" for local variables. Names are asked from the generator and
// not spelled out, so the test does not depend on how they are numbered.
TEST_F(CppGenTest, NameExpressionsAddressVariablesAndFieldsThroughTheirContexts)
{
    JnObj* pFunction = Function("Named", "Internal", "WinC", "Named");
    JnObj* pCustName = Field("CustName", "Character", 20);
    JnObj* pCode = Field("Order Code", "Character", 8);
    JnObj* pStatus = Field("*Call status", "Numeric", 5, 0, "Integer");
    Variable(pFunction, pk_VERB_FncInputFld, "Customer", {pCustName});
    Variable(pFunction, pk_VERB_FncInputFld, "Orders", {pCode}, 3);
    Variable(pFunction, pk_VERB_FncOutputFld, "Result", {pCode});
    Variable(pFunction, pk_VERB_FncLocalFld, "Work", {pCustName});
    // A structure whose member is scoped under it.
    JnObj* pAddress = Field("Address", nullptr);
    JnObj* pStreet = ModelObjects::Obj("Street", pk_TYPE_Field, pAddress);
    ModelObjects::Trp(pStreet, pk_VERB_FldTypeSys, System("Character"));
    ModelObjects::Trp(pStreet, pk_VERB_FldLengthNbr, Number(30));
    ModelObjects::Trp(pAddress, pk_VERB_FldIncludesFld, pStreet);
    Variable(pFunction, pk_VERB_FncLocalFld, "Home", {pAddress});
    JnWinCPPGenerator gen(pFunction);
    // Finds a variable by class and name together. The list holds the Environment variable besides
    // those made here, and the class keeps a local from being taken for an input of the same name.
    auto var = [&](RyVarClass e, const char* pszName) -> RyVariable* {
        for (RyVariable* p : gen.rkGetValidVariables())
            if (p->eClass() == e && std::strcmp(p->pszName(), pszName) == 0) return p;
        return nullptr;
    };
    auto name = [&](RyVariable* p) { return std::string(p ? gen.pszGetVarName(p) : "?"); };
    auto member = [&](JnObj* p) { return std::string(gen.pkGetGenCppFld(p)->pszMemberName()); };
    RyVariable* pCustomer = var(VC_Input, "Customer");
    RyVariable* pOrders = var(VC_Input, "Orders");
    RyVariable* pResult = var(VC_Output, "Result");
    RyVariable* pWork = var(VC_Local, "Work");
    RyVariable* pEnvironment = var(VC_Environment, "Environment");
    RyVariable* pHome = var(VC_Local, "Home");
    ASSERT_TRUE(pCustomer && pOrders && pResult && pWork && pEnvironment && pHome);
    // A variable with several occurrences is addressed through an index member kept for this
    // variable in this function, so the index joins both names, as in "[m->Orders_Named]" without
    // the numbers.
    const std::string strOccurrence =
        "[m->" + name(pOrders) + "_" + gen.pkGetGenCppFnc(pFunction)->pszMemberName() + "]";
    struct Case {
        const char* pszWhat;
        RyVariable* pVar;
        JnObj* pField;
        int fParent;
        std::string strExpr;
    };
    // With fParent set the path stops at what holds the field: the variable, its occurrence, or
    // the structure. For Street in Address that is one member less, not two. The call status is
    // the exception, as it has a fixed place in the data class and takes its path from there.
    const Case cases[] = {
        {"an input field", pCustomer, pCustName, 0, "in->" + name(pCustomer) + "." + member(pCustName)},
        {"an input variable alone", pCustomer, nullptr, 0, "in->" + name(pCustomer)},
        {"three occurrences", pOrders, pCode, 0, "in->" + name(pOrders) + strOccurrence + "." + member(pCode)},
        {"an output field", pResult, pCode, 0, "out->" + name(pResult) + "." + member(pCode)},
        {"a local field", pWork, pCustName, 0, "v->" + name(pWork) + "." + member(pCustName)},
        {"the parent of a field", pWork, pCustName, 1, "v->" + name(pWork)},
        {"the parent after an occurrence", pOrders, pCode, 1, "in->" + name(pOrders) + strOccurrence},
        {"the call status", pEnvironment, pStatus, 1, "v->st_function_call"},
        {"a structure's member", pHome, pStreet, 0,
         "v->" + name(pHome) + "." + member(pAddress) + "." + member(pStreet)},
        {"a structure's member's parent", pHome, pStreet, 1, "v->" + name(pHome) + "." + member(pAddress)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        char szExpr[JnCPPGenerator::kNameExprLen];
        // The expression is asked for twice: once into the caller's buffer of kNameExprLen
        // characters and once with a null buffer, when the result is shared. A caller that keeps
        // the shared form has to copy it before it asks for the next.
        EXPECT_EQ(gen.pszGetNameExpr(szExpr, c.pVar, c.pField, nullptr, 0, c.fParent, 0), c.strExpr);
        EXPECT_EQ(gen.pszGetNameExpr(nullptr, c.pVar, c.pField, nullptr, 0, c.fParent, 0), c.strExpr)
            << "the shared result";
    }
    // The called form addresses the function's parameter block in the data class.
    RyString str;
    // For a call, the argument block of the called function lies in the caller's data class, so
    // the path starts with "v->RyIn_" and the function's name where the function's own code would
    // say "in->". The same function stands in for the called one here.
    EXPECT_EQ(std::string(gen.pszGetFieldExpr(str, pCustomer, pCustName, nullptr, 1, 0, 0)),
              std::string("v->RyIn_") + gen.pkGetGenCppFnc(pFunction)->pszMemberName() + "." + name(pCustomer) + "." +
                  member(pCustName));
}

// A called function is judged when the generator first makes its object. Without a type it is
// treated as Internal after a warning; with a location it is still written, but an Internal WinC
// function that has one is warned of.
TEST_F(CppGenTest, ACalledFunctionWithoutTypeIsInternalAndALocatedInternalWinCCalleeIsWarnedOf)
{
    JnObj* pFunction = Function("Caller", "Internal", "WinC", "Caller");
    JnWinCPPGenerator gen(pFunction);
    const int nNoType = Messages("BLD1536");
    JnGenCppFnc* pUntyped = gen.pkGetGenCppFnc(Function("Untyped", nullptr, "WinC", "Untyped"));
    ASSERT_TRUE(pUntyped);
    // The warning is logged while the object is made, so the count before has to be taken ahead of
    // pkGetGenCppFnc.
    EXPECT_EQ(Messages("BLD1536"), nNoType + 1);
    EXPECT_TRUE(pUntyped->fIsInternal());
    EXPECT_EQ(pUntyped->iGetTypeCode(), JnGenCppFnc::kTypeInternal);

    JnObj* pLocated = Function("Located", "Internal", "WinC", "Located");
    // The location is a name attached by a triple of its own. The function stays Internal and
    // fIsLocated reports the name all the same; the message points out that the two do not go
    // together.
    ModelObjects::Trp(pLocated, pk_VERB_FncLocatedNme, ModelObjects::Obj("SERVER1", pk_TYPE_Name));
    const int nLocated = Messages("has Location name defined but is Internal");
    JnGenCppFnc* pFnc = gen.pkGetGenCppFnc(pLocated);
    ASSERT_TRUE(pFnc);
    EXPECT_TRUE(pFnc->fIsLocated());
    EXPECT_EQ(Messages("has Location name defined but is Internal"), nLocated + 1);
}

// Each case breaks one rule of its language: an Internal HPUXC function generated by itself, a
// panel in an HPUXC or WinNTC function, and a page design in a WinC function. A refusal is one
// message, the result 0 and no file at all, not even an empty source.
TEST_F(CppGenTest, RefusedFunctionsWriteNothing)
{
    struct Case {
        const char* pszName;
        const char* pszType;
        const char* pszLanguage;
        const char* pszMessage;
        int eScoped;
    };
    enum Scoped { kNothing, kPanel, kPageDesign };
    const Case cases[] = {
        {"Unix Internal", "Internal", "HPUXC", "BLD9129", kNothing},
        {"Unix Panel", "External", "HPUXC", "HPUXC functions can not have panels", kPanel},
        {"NT Panel", "External", "WinNTC", "WinNTC functions can not have panels", kPanel},
        {"Designed Page", "External", "WinC", "A WinC function cannot have a page design", kPageDesign},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The file names are numbered by the case, "Refused0" to "Refused3", so that a refusal
        // cannot come from a clash of file names.
        JnObj* pFunction =
            Function(c.pszName, c.pszType, c.pszLanguage, ("Refused" + std::to_string(&c - cases)).c_str());
        if (c.eScoped == kPanel) {
            ModelObjects::Trp(
                pFunction, pk_VERB_FncPanelPnl,
                ModelObjects::Obj((std::string(c.pszName) + " Window").c_str(), pk_TYPE_Panel, pFunction));
        } else if (c.eScoped == kPageDesign) {
            JnObj* pPage = ModelObjects::Obj("Order Page", pk_TYPE_Page, pFunction);
            JnLargeProperty* pDesign = pPage->pkGetLargeProperty(static_cast<PropType>(17));
            // The length 7 is the six letters of "design" and the closing zero. The page has to
            // hold a text: the message is about a page design and not about a page as such.
            ASSERT_TRUE(pDesign && pDesign->fSetText("design", 7));
            ModelObjects::Trp(pFunction, pk_VERB_FncPagePge, pPage);
        }
        const int n = Messages(c.pszMessage);
        EXPECT_EQ(Generate(pFunction), 0);
        EXPECT_EQ(Messages(c.pszMessage), n + 1);
        // Compares the whole source folder and not one expected file, so a header or a helper file
        // left behind by a refused function would be found as well.
        EXPECT_EQ(FilesBelow(Src()), std::vector<std::string>{});
    }
}

// Goes through the driver and not through a generator made here, which checks that the driver
// knows each of the three languages and sends the output to the folder of that language's build
// section.
TEST_F(CppGenTest, TheDriverMakesEachCppLanguageThroughTheWindowsGenerator)
{
    struct Case {
        const char* pszLanguage;
        const char* pszFile;
    };
    const Case cases[] = {{"WinC", "winc/DrvWinC"}, {"HPUXC", "hpuxc/DrvUnix"}, {"WinNTC", "winntc/DrvNT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszLanguage);
        const std::string strFile = c.pszFile;
        // The part behind the slash is the file name given to the function: "hpuxc/DrvUnix" gives
        // DrvUnix. The whole string is used again below as the path of the files under the source
        // folder.
        JnObj* pFunction = Counted((std::string("Driven ") + c.pszLanguage).c_str(), "External",
                                   strFile.substr(strFile.find('/') + 1).c_str(), c.pszLanguage);
        {
            Diagram d(pFunction);
            d.Comment("driven", d.If());
            ASSERT_TRUE(d.Save());
        }
        EXPECT_EQ(fGenerateObject(pFunction, 0, 1), 1);
        for (const char* pszExt : {".cpp", ".h"}) EXPECT_TRUE(fs::exists(Src() + "/" + strFile + pszExt)) << pszExt;
        ExpectCompiles(Src() + "/" + strFile + ".cpp");
    }
}

// With the option set, the 13 letters of CUSTOMERMAINT are cut to the first eight, CUSTOMER. The
// cut has to reach the two files and the include line alike, or the source would ask for a header
// that does not exist.
TEST_F(CppGenTest, TruncatedFileNamesCutTheIncludeLineAndTheFiles)
{
    WriteBuild("[Name configuration]\nTruncate long file names at generation=1\n");
    JnObj* pFunction = Function("Customer Maintenance", "External", "WinC", "CUSTOMERMAINT");
    ExpectOnlyTheDiagramMissing(pFunction);
    EXPECT_EQ(FilesBelow(Src()), (std::vector<std::string>{"winc/CUSTOMER.cpp", "winc/CUSTOMER.h"}));
    EXPECT_EQ(iCount(Read("CUSTOMER.cpp"), "#include \"CUSTOMER.h\"\n"), 1);
    ExpectCompiles(WinC() + "/CUSTOMER.cpp");
}

// Three ways for a run to fail and one odd name that must not make it fail. How much is written
// differs: nothing without a build section or a usable folder, but a whole source with a marked
// gap when a single statement is at fault.
TEST_F(CppGenTest, BadInputFailsTheGenerationWithoutHalfFilesAndWithoutChangingTheModel)
{
    // A build file without the WinC implementation.
    WriteFileBytes(BuildFile(), "[Options]\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n");
    // This build file is written by hand, past WriteBuild, so the release of the loaded options
    // has to be done here too. Without it the generator could still see the WinC section of SetUp.
    ReleaseBuildOptions();
    JnObj* pNoImpl = Function("No Implementation", "Internal", "WinC", "NoImpl");
    const int nNoImpl = Messages("No Implementation");
    int iErrors = 0;
    EXPECT_EQ(Generate(pNoImpl, &iErrors), 0);
    EXPECT_GT(iErrors, 0);
    // The message is searched for by the function's name, so this also checks that the user is
    // told which function has no implementation.
    EXPECT_EQ(Messages("No Implementation"), nNoImpl + 1);
    EXPECT_EQ(FilesBelow(Src()), std::vector<std::string>{});

    // An unwritable source folder.
    WriteBuild("");
    fs::create_directories(Src());
    // A plain file named "winc" takes the place of the folder, so the folder cannot be made and no
    // source can be opened below it. This works for any user, unlike taking away write permission,
    // which does not bind the superuser.
    WriteFileBytes(WinC(), "a file where the folder should be");
    JnObj* pLocked = Function("Locked", "Internal", "WinC", "Locked");
    const int nLocked = Messages("was not generated");
    EXPECT_EQ(Generate(pLocked, &iErrors), 0);
    EXPECT_GT(iErrors, 0);
    EXPECT_GT(Messages("was not generated"), nLocked);
    // The blocking file is the one file left. The generator neither replaced it nor wrote its
    // output to some other place.
    EXPECT_EQ(FilesBelow(Src()), std::vector<std::string>{"winc"});
    // Without this the parts below would fail as well, as they write into the same folder.
    fs::remove(WinC());

    // A statement that cannot be generated.
    JnObj* pBroken = Function("Broken Statement", "Internal", "WinC", "Broken");
    {
        Diagram d(pBroken);
        d.Comment("fine");
        d.Add(BLK_CONDITION); // no expression: it fails its check
        ASSERT_TRUE(d.Save());
    }
    const int nBroken = Messages("could not be generated");
    EXPECT_EQ(Generate(pBroken, &iErrors), 0) << "a run that counted errors fails";
    EXPECT_GT(iErrors, 0);
    EXPECT_EQ(Messages("could not be generated"), nBroken + 1);
    // The statement that fails leaves one line of 76 asterisks, indented by four blanks, in its
    // place. The source exists although the run failed, so the result 0 does not mean that there
    // is no file.
    EXPECT_EQ(iCount(Read("Broken.cpp"), "    " + std::string(76, '*') + "\n"), 1);

    // A name that is no identifier.
    JnObj* pBad = Function("2 Bad-Name!", "External", "WinC", "2 Bad-Name!");
    ExpectOnlyTheDiagramMissing(pBad);
    // The test does not fix what the generator makes of "2 Bad-Name!" as a file name. It looks for
    // the source that has "Bad" in its name and asks that it compile, which holds the entry, class
    // and include names to valid C++.
    const std::vector<std::string> files = FilesBelow(Src());
    const auto it = std::find_if(files.begin(), files.end(), [](const std::string& s) {
        // The length is tested before substr, since a name shorter than four characters would make
        // the start position wrap to a huge number and throw.
        return s.find("Bad") != std::string::npos && s.size() > 3 && s.substr(s.size() - 4) == ".cpp";
    });
    ASSERT_NE(it, files.end());
    ExpectCompiles(Src() + "/" + *it);
}

namespace {
// Notes the resource script writer's calls.
class ScriptCounter : public JnWinCPPGenerator {
public:
    // Stands in for the generator of the same function; the run goes through the whole of
    // Generate, and the override below catches one step of it.
    explicit ScriptCounter(JnObj* pFunction) : JnWinCPPGenerator(pFunction) {}
    // Counts and does not call the base, so no script is written. The test asks whether the step
    // is reached and leaves the contents of a script to the golden file of the whole function.
    void GenResourceScript() override { ++iScripts; }
    int iScripts = 0;
};
} // namespace

// The option has four values and does not simply grow: 0 and 3 skip the script writer, 1 and 2
// call it. Testing for "not 0" would be wrong for 3.
TEST_F(CppGenTest, FileVersionInformationTwoCallsTheScriptWriterAndThreeDoesNot)
{
    struct Case {
        const char* pszOption;
        int iScripts;
    };
    for (const Case& c : {Case{"0", 0}, Case{"1", 1}, Case{"2", 1}, Case{"3", 0}}) {
        SCOPED_TRACE(c.pszOption);
        WriteBuild(std::string("[C++ Generation Options]\nGenerate File Version Information=") + c.pszOption + "\n");
        // Function names and file names carry the option's value, so the four cases do not meet in
        // one file.
        ScriptCounter gen(Function((std::string("Versioned ") + c.pszOption).c_str(), "External", "WinC",
                                   (std::string("Version") + c.pszOption).c_str()));
        ExpectOnlyTheDiagramMissing(gen);
        EXPECT_EQ(gen.iScripts, c.iScripts);
    }
}

// ---- Statements: Set, If and While. ----

// A function whose diagrams assign and compare fields of every kind: an input order, a
// local work area with a structure and arrays, a second area of the same structure, and
// values and states of the quantity and the code.
class CppStatementTest : public CppGenTest {
protected:
    void SetUp() override
    {
        CppGenTest::SetUp();
        if (HasFatalFailure()) return;
        // The fields below are shared by all the statement tests, and names such as "Work<Ten
        // Steps>" in their texts refer to this setup. The file is Stmts.cpp for each statement, so
        // every new generation replaces the one before.
        m_pFunction = Function("Statements", "Internal", "WinC", "Stmts");
        m_pQuantity = Field("Quantity", "Numeric", 6, 0, "Integer");
        m_pPrice = Field("Unit Price", "Numeric", 5, 2, "Fixed_decimal");
        m_pCode = Field("Code", "Character", 10);
        m_pText = Field("Text", "Character", 10);
        ModelObjects::Trp(m_pText, pk_VERB_FldReferenceFld, m_pCode);
        m_pAmount = Field("Amount", "Numeric", 11, 2, "Fixed_decimal");
        ModelObjects::Trp(m_pAmount, pk_VERB_FldReferenceFld, m_pPrice);
        m_pStep = Field("Step", "Numeric", 5, 0, "Integer");
        // A structure of two character fields. An assignment or comparison of Address has to be
        // taken apart into Street and City, in this order.
        m_pAddress = Field("Address", nullptr);
        for (const char* pszPart : {"Street", "City"})
            ModelObjects::Trp(m_pAddress, pk_VERB_FldIncludesFld, Field(pszPart, "Character", 30));
        m_pTen = Array("Ten Steps", 10);
        m_pFive = Array("Five Steps", 5);
        m_pThree = Array("Three Steps", 3);
        m_pOtherThree = Array("Other Three", 3);
        // The variable name decides the context in the expected code: Order is an input and is
        // written "in->Order", the local variables below "v->".
        Variable(m_pFunction, pk_VERB_FncInputFld, "Order", {m_pQuantity, m_pPrice, m_pCode});
        Variable(m_pFunction, pk_VERB_FncLocalFld, "Work",
                 {m_pCode, m_pText, m_pAmount, m_pAddress, m_pTen, m_pFive, m_pThree, m_pOtherThree});
        // Other shares Address and Text with Work and nothing else. The expected code for "Work =
        // Other" is exactly these fields; a field added to both variables would add a line to it.
        Variable(m_pFunction, pk_VERB_FncLocalFld, "Other", {m_pAddress, m_pText});
        // Apart has no field in common with Work, which the comparison of whole variables needs
        // for its "No common fields found" case.
        Variable(m_pFunction, pk_VERB_FncLocalFld, "Apart", {m_pQuantity});
        Value(m_pQuantity, "Hundred", "100");
        Value(m_pQuantity, "One", "1");
        Value(m_pQuantity, "Two", "2");
        Value(m_pQuantity, "Nine", "9");
        // Written with one decimal and without padding on purpose: for a field of length 5 with 2
        // decimals the literal has to become "-012.50", three digits before the point and two
        // behind.
        Value(m_pPrice, "Minus", "-12.5");
        // Top is not just a value of Code but is named as its high value, and the generated
        // literal then carries RYVAL_HIGH.
        ModelObjects::Trp(m_pCode, pk_VERB_FldHighVal, Value(m_pCode, "Top", "ZZZ"));
        // A value on a structure is a model error kept for the refusal tests: no literal can be
        // assigned to or compared with Address as a whole.
        Value(m_pAddress, "Nowhere", "x");
        JnObj* pSmall = ModelObjects::Obj("Small", pk_TYPE_State, m_pQuantity);
        // Small covers the values attached to the field itself by the two triples below, One and
        // Two. Hundred and Nine are values of Quantity as well, but they have no such triple and
        // stay out, so the test expects "== 1 || == 2".
        ModelObjects::Trp(pSmall, pk_VERB_SteMaySys, System("*ALL"));
        ModelObjects::Trp(m_pQuantity, pk_VERB_FldValueVal, Find(m_pQuantity, "One"));
        ModelObjects::Trp(m_pQuantity, pk_VERB_FldValueVal, Find(m_pQuantity, "Two"));
        JnObj* pRange = ModelObjects::Obj("In Range", pk_TYPE_State, m_pQuantity);
        // A state made of two bounds, both included: 1 and 9 themselves are in range, as the
        // expected ">= RyIntFld(1) && <= RyIntFld(9)" shows.
        ModelObjects::Trp(pRange, pk_VERB_SteIsGEVal, Find(m_pQuantity, "One"));
        ModelObjects::Trp(pRange, pk_VERB_SteIsLEVal, Find(m_pQuantity, "Nine"));
        // A state with neither values nor bounds. A condition on it is written as true and warned
        // of, and the run still succeeds.
        ModelObjects::Obj("Unknown", pk_TYPE_State, m_pQuantity);
    }
    // An array of five-digit integers that refer to Step. The arrays have different lengths so
    // that the tests can see which one bounds a loop: Ten Steps against Five Steps, and two arrays
    // of three.
    JnObj* Array(const char* pszName, int iOccurs)
    {
        JnObj* pField = Field(pszName, "Numeric", 5, 0, "Integer");
        ModelObjects::Trp(pField, pk_VERB_FldReferenceFld, m_pStep);
        // The occurrence number is made under the array field itself.
        // ElementsAndQualifiedFieldsNameTheirMembers later finds "10" under Ten Steps and puts an
        // element below it.
        ModelObjects::Trp(pField, pk_VERB_FldOccursNbr,
                          ModelObjects::Obj(std::to_string(iOccurs).c_str(), pk_TYPE_Number, pField));
        return pField;
    }
    JnObj* Value(JnObj* pField, const char* pszName, const char* pszLiteral)
    {
        JnObj* pValue = ModelObjects::Obj(pszName, pk_TYPE_Value, pField);
        JnLargeProperty* pText = pValue->pkGetLargeProperty(LP_VALUE);
        // The literal is stored as text whatever the field's type is. Fitting it to the field is
        // the generator's part, which the value tests check.
        EXPECT_TRUE(pText && pText->fSetText(pszLiteral, static_cast<LONG>(std::strlen(pszLiteral) + 1)));
        return pValue;
    }
    JnObj* Find(JnObj* pField, const char* pszName)
    {
        // The field is the scope of the search. Value names repeat from field to field, such as
        // One under Sum and under Counted in the run tests, so a search without it could give the
        // wrong one.
        return pk_TYPE_Value->FindObject(pszName, pField, nullptr, -1, 0, 0);
    }
    // The source of the function with one statement of the kind, its error count in *piErrors.
    std::string Generated(int eKind, const char* pszText, int* piErrors = nullptr)
    {
        {
            // The new diagram replaces the one stored before, so the same function can be
            // generated over and over with a single statement at a time.
            Diagram d(m_pFunction);
            d.Statement(eKind, pszText);
            EXPECT_TRUE(d.Save());
        }
        int iErrors = 0;
        const int fOk = Generate(m_pFunction, &iErrors);
        // Ties the two ways of reporting together for each statement tested through this helper: a
        // result of 1 with errors counted, or 0 with none, fails the calling test even if it does
        // not look at the count.
        EXPECT_EQ(fOk, iErrors == 0 ? 1 : 0) << pszText << ": a run that counted errors fails";
        if (piErrors) *piErrors = iErrors;
        return Read("Stmts.cpp");
    }
    std::string Member(JnObj* pField)
    {
        JnWinCPPGenerator gen(m_pFunction);
        return gen.pkGetGenCppFld(pField)->pszMemberName();
    }

    JnObj* m_pFunction = nullptr;
    JnObj *m_pQuantity = nullptr, *m_pPrice = nullptr, *m_pCode = nullptr, *m_pText = nullptr, *m_pAmount = nullptr;
    JnObj *m_pAddress = nullptr, *m_pTen = nullptr, *m_pFive = nullptr, *m_pThree = nullptr, *m_pOtherThree = nullptr,
          *m_pStep = nullptr;
};

// The text without the running numbers of the generated names ("Work0" is "Work",
// "Code_1" is "Code", "ix0" is "ix").
std::string Unnumbered(const std::string& str)
{
    std::string strOut;
    // Works on the output built so far and not on the input, so that a digit is judged by what
    // stands before it after earlier removals. "v->Work0.Code_1" becomes "v->Work.Code".
    for (size_t i = 0; i < str.size(); ++i) {
        const char c = str[i];
        // A digit belongs to a name's number when a letter stands before it, or a letter and one
        // underscore. Digits after a bracket, a blank or a sign stay, so "[1]", "ix < 5" and
        // "RyIntFld(100)" come through unchanged. A real name that ends in a digit loses it too,
        // which expected texts must allow for.
        const int fAfterLetter =
            !strOut.empty() && (std::isalpha(static_cast<unsigned char>(strOut.back())) ||
                                (strOut.back() == '_' && strOut.size() > 1 &&
                                 std::isalpha(static_cast<unsigned char>(strOut[strOut.size() - 2]))));
        if (std::isdigit(static_cast<unsigned char>(c)) && fAfterLetter) {
            while (i + 1 < str.size() && std::isdigit(static_cast<unsigned char>(str[i + 1]))) ++i;
            // The underscore was the link to the number and goes with it: "Code_1" must end as
            // "Code" and not as "Code_". Underscores inside a name stay, as in "Unit_Price".
            if (strOut.back() == '_') strOut.pop_back();
            continue;
        }
        strOut += c;
    }
    return strOut;
}

// Each text is generated alone and its code compared without the running numbers. The table covers
// the choice between "=" and "<<=", the parentheses, states, elements, names and whole variables;
// each source is also compiled, so an expected text that is not valid C++ shows up.
TEST_F(CppStatementTest, SetIfAndWhileBecomeTypedAssignmentsAndConditions)
{
    struct Case {
        int eKind;
        const char* pszText;
        const char* pszCode;
    };
    // Parentheses are written where the statement has them and they matter: "a * (b + c)" keeps
    // them and "a * b + c" gets none. For elements the diagram counts from 1 and C++ from 0, so a
    // Quantity of 1 gives RyIx( 10, 0 ), the first of ten.
    const Case cases[] = {
        {BLK_ASSIGNMENT, "Work<Code> = Order<Code>", "    v->Work.Code = in->Order.Code;\n"},
        {BLK_ASSIGNMENT, "Work<Amount> ROUND= Work<Amount>", "    v->Work.Amount <<= v->Work.Amount;\n"},
        // An integer target rounds too (the run time's "<<="): 2.50 gives 3, not the 2 of "=".
        {BLK_ASSIGNMENT, "Apart<Quantity> ROUND= Order<Quantity>", "    v->Apart.Quantity <<= in->Order.Quantity;\n"},
        {BLK_ASSIGNMENT, "Work<Address> = Other<Address>",
         "    v->Work.Address.Street = v->Other.Address.Street;\n    v->Work.Address.City = v->Other.Address.City;\n"},
        {BLK_ASSIGNMENT, "Order<Code> = <Code.Top>", "    in->Order.Code = RyCharFld(\"ZZZ\",RYVAL_HIGH);\n"},
        {BLK_ASSIGNMENT, "Work<Amount> = Order<Unit Price> * (Order<Unit Price> + Work<Amount>)",
         "    v->Work.Amount = in->Order.Unit_Price * (in->Order.Unit_Price + v->Work.Amount);\n"},
        {BLK_ASSIGNMENT, "Work<Amount> = Order<Unit Price> * Order<Unit Price> + Work<Amount>",
         "    v->Work.Amount = in->Order.Unit_Price * in->Order.Unit_Price + v->Work.Amount;\n"},
        {BLK_ASSIGNMENT, "Work<Amount> = Work<Amount> - (Order<Unit Price> - Work<Amount>)",
         "    v->Work.Amount = v->Work.Amount - (in->Order.Unit_Price - v->Work.Amount);\n"},
        {BLK_CONDITION, "Order<Code> == Work<Code> AND Order<Quantity> == Apart<Quantity>",
         "    if ( ( in->Order.Code == v->Work.Code )  &&  ( in->Order.Quantity == v->Apart.Quantity ) )\n"},
        {BLK_CONDITION, "NOT (Order<Code> == Work<Code>)", "    if ( !( in->Order.Code == v->Work.Code ) )\n"},
        {BLK_WHILE, "Order<Quantity> IS <Quantity.Small>",
         "    while ( (((in->Order.Quantity) == RyIntFld(1)) || \n"
         "            ((in->Order.Quantity) == RyIntFld(2))) )\n"},
        {BLK_CONDITION, "Order<Quantity> IS NOT <Quantity.Small>",
         "    if ( !(((in->Order.Quantity) == RyIntFld(1)) || \n"
         "            ((in->Order.Quantity) == RyIntFld(2))) )\n"},
        {BLK_CONDITION, "Order<Quantity> IS <Quantity.In Range>",
         "    if ( (((in->Order.Quantity) >= RyIntFld(1) && \n            (in->Order.Quantity) <= RyIntFld(9))) )\n"},
        {BLK_CONDITION, "Order<Quantity> IS <Quantity.In Range> OR Order<Code> != Work<Code>",
         "    if ( ( ((in->Order.Quantity >= RyIntFld(1) && \n            in->Order.Quantity <= RyIntFld(9))) )  ||  "
         "( !(in->Order.Code == v->Work.Code) ) )\n"},
        // Elements: the index from 1 checked against the occurrences.
        {BLK_ASSIGNMENT, "Work<Ten Steps>, Order<Quantity> = Work<Ten Steps>, Apart<Quantity>",
         "    v->Work.Ten_Steps[ RyIx( 10,in->Order.Quantity-1 ) ] = v->Work.Ten_Steps[ RyIx( 10,v->Apart.Quantity-1 ) "
         "];\n"},
        // Names: an external name is the model name of the field, of an array for its element.
        {BLK_ASSIGNMENT, "Work<Code> = EXTERNAL_NAME Order<Code>", "    v->Work.Code = RyCharFld(\"Code\");\n"},
        {BLK_ASSIGNMENT, "Work<Code> = EXTERNAL_NAME Work<Ten Steps>, Order<Quantity>",
         "    v->Work.Code = RyCharFld(\"Ten Steps\");\n"},
        // Whole variables: the fields they share.
        {BLK_ASSIGNMENT, "Work = Other",
         "    v->Work.Text = v->Other.Text;\n    v->Work.Address.Street = v->Other.Address.Street;\n"
         "    v->Work.Address.City = v->Other.Address.City;\n"},
        {BLK_CONDITION, "Work == Other",
         "    if ( v->Work.Text  ==  v->Other.Text && v->Work.Address.Street  ==  v->Other.Address.Street && "
         "v->Work.Address.City  ==  v->Other.Address.City )\n"},
        {BLK_CONDITION, "Work != Apart", "    if ( !( True /* No common fields found */ ) )\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszText);
        int iErrors = -1;
        const std::string strSource = Generated(c.eKind, c.pszText, &iErrors);
        EXPECT_EQ(iErrors, 0);
        const std::string strCode = Unnumbered(strSource);
        // The code under the statement's comment.
        const size_t iComment = strCode.find("\n// " + std::string(c.eKind == BLK_ASSIGNMENT ? "Set " : ""));
        EXPECT_NE(strCode.find(std::string("\n") + c.pszCode, iComment), std::string::npos)
            << strCode.substr(strCode.find("RyFncDataHandler"));
        ExpectCompiles(WinC() + "/Stmts.cpp");
    }
}

// Errors and warnings are told apart. A Set that is refused leaves its comment and nothing under
// it; a condition that is refused still needs an expression, so "True" is written for it with a
// note. An undefined state is written the same way but counts no error.
TEST_F(CppStatementTest, RefusedStatementsAndUndefinedStatesAreReported)
{
    struct Case {
        int eKind;
        const char* pszText;
        const char* pszMessage;
        int fError;
        const char* pszCode;
    };
    // The expected text of a refused Set ends in the closing brace right after the comment line,
    // which proves that no half of an assignment was left behind.
    const Case cases[] = {
        {BLK_ASSIGNMENT, "Work<Address> = <Address.Nowhere>", "GNL1706", 1,
         "// Set Work<Address> = <Address.Nowhere>\n}\n"},
        {BLK_CONDITION, "Order<Quantity> IS <Quantity.Unknown>", "BLD1591", 0,
         "    if ( ( True /* Undefined State */ ) )\n"},
        {BLK_CONDITION, "Work<Address> == <Address.Nowhere>", "GNL1712", 1,
         "    if ( True /* ERROR in Condition */ )\n    {\n"},
        {BLK_ASSIGNMENT, "Work<Address> = Work<Code> + Work<Text>", "GNL1711", 1,
         "// Set Work<Address> = Work<Code> + Work<Text>\n}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszText);
        const int n = Messages(c.pszMessage);
        int iErrors = -1;
        const std::string strCode = Unnumbered(Generated(c.eKind, c.pszText, &iErrors));
        EXPECT_EQ(Messages(c.pszMessage), n + 1);
        EXPECT_EQ(iErrors > 0, c.fError != 0) << "a refusal fails the run";
        // The first 12 characters of the statement are enough to show that its comment is in the
        // source. The whole text is not used, as a long comment need not stand on one line.
        EXPECT_NE(strCode.find(std::string(c.pszText).substr(0, 12)), std::string::npos);
        EXPECT_NE(strCode.find(std::string("\n") + c.pszCode, strCode.find("RyFncDataHandler")), std::string::npos)
            << strCode.substr(strCode.find("RyFncDataHandler"));
        ExpectCompiles(WinC() + "/Stmts.cpp");
    }
}

// Calls the writers directly, without a diagram, to reach forms that are hard to tell apart in a
// whole source: arrays of different lengths, structure pairs, fitted literals, safe arrays and
// index names.
TEST_F(CppStatementTest, FieldWritersLoopOverArraysPairStructuresAndFitValues)
{
    JnWinCPPGenerator gen(m_pFunction);
    auto assign = [&](JnObj* pTarget, JnObj* pSource, const char* pszKind) {
        RyString strTarget("t"), strSource("s"), strText;
        // The writer builds longer paths in the two texts while it goes through a structure or an
        // array. It has to put them back, or the next field of the same structure would start from
        // the path of the last one; the check below covers the target text.
        gen.GenFieldAssign(0, strTarget, pTarget, strSource, pSource, pszKind, &strText, 0, 0, 0);
        EXPECT_STREQ(strTarget.c_str(), "t") << "the texts are restored";
        return Unnumbered(strText.c_str());
    };
    // The loop ends at the shorter array in both directions, 5 for ten into five and for five into
    // ten, so neither array is read or written past its end. The comparison of two arrays of three
    // is not a loop but three terms joined by "&&", since it has to be an expression.
    EXPECT_EQ(assign(m_pFive, m_pTen, "RyAssign"),
              "{for(int ix = 0; ix < 5; ix++)\n{\nt.Five_Steps[ix] = s.Ten_Steps[ix];\n}}\n");
    EXPECT_EQ(assign(m_pTen, m_pFive, "RyAssign"),
              "{for(int ix = 0; ix < 5; ix++)\n{\nt.Ten_Steps[ix] = s.Five_Steps[ix];\n}}\n");
    EXPECT_EQ(assign(m_pThree, m_pOtherThree, "RyCompare"),
              "t.Three_Steps[0] == s.Other_Three[0] && t.Three_Steps[1] == s.Other_Three[1] && "
              "t.Three_Steps[2] == s.Other_Three[2]");
    EXPECT_EQ(assign(m_pAddress, m_pAddress, "!="),
              " !( t.Address.Street  ==  s.Address.Street && t.Address.City  ==  s.Address.City ) ");

    // Values: the class around the literal, fixed decimals fitted to the field.
    struct ValueCase {
        JnObj* pField;
        const char* pszName;
        int fBare;
        const char* pszExpr;
        const char* pszMessage;
    };
    // With length 5 and 2 decimals three digits fit before the point, so 12345.5 becomes 345.50:
    // the leading digits are cut and message GNL1771 says so. The decimals are filled up with a
    // zero.
    Value(m_pPrice, "Too Large", "12345.5");
    const ValueCase values[] = {
        {m_pQuantity, "Hundred", 0, "RyIntFld(100)", nullptr},
        {m_pQuantity, "Hundred", 1, "100", nullptr},
        {m_pPrice, "Minus", 0, "RyFixedDecFld(\"-012.50\")", nullptr},
        {m_pPrice, "Too Large", 0, "RyFixedDecFld(\"345.50\")", "GNL1771"},
        {m_pCode, "Top", 0, "RyCharFld(\"ZZZ\",RYVAL_HIGH)", nullptr},
    };
    for (const ValueCase& v : values) {
        SCOPED_TRACE(v.pszName);
        const int n = v.pszMessage ? Messages(v.pszMessage) : 0;
        RyString str;
        // fBare asks for the literal without its class, "100" in place of "RyIntFld(100)", for
        // places where C++ wants a plain number.
        EXPECT_STREQ(gen.pszGetValueExpr(Find(v.pField, v.pszName), str, v.fBare), v.pszExpr);
        if (v.pszMessage) {
            EXPECT_EQ(Messages(v.pszMessage), n + 1);
        }
    }

    // A safe array takes a variant by a cast and anything else as a safe array.
    JnObj* pGrid = Field("Grid", "Numeric", 5, 0, "Integer");
    JnTriple* pOccurs = ModelObjects::Trp(pGrid, pk_VERB_FldOccursNbr, ModelObjects::Obj("4", pk_TYPE_Number, pGrid));
    ASSERT_TRUE(pOccurs);
    // This second mark on the occurrences triple makes Grid a safe array; with the number alone it
    // would be an ordinary array like the others. The "Yes" text is taken from the program's
    // resources.
    ModelObjects::Trp(pOccurs, pk_VERB_TrpComSafeArraySys, System(RyResText(kTxtYes)));
    JnObj* pAny = Field("Any", "Variant");
    struct SafeCase {
        JnObj* pSource;
        const char* pszCode;
    };
    const SafeCase safe[] = {
        {pAny, "t.CastFrom( s );"},
        {m_pTen, "t.SetFromSafeArray( &(s), 1 );"},
    };
    for (const SafeCase& c : safe) {
        RyString strText;
        gen.WriteAssignCall(0, "RyAssign", "t", "s", gen.pkGetGenCppFld(pGrid), gen.pkGetGenCppFld(c.pSource),
                            &strText);
        EXPECT_STREQ(strText.c_str(), c.pszCode);
    }

    // Nested occurrence loops take the next index name; a closed loop gives its name back.
    EXPECT_STREQ(gen.pszNextIndexName(), "imx_0");
    // The names work as a stack: imx_0 for the outer loop, imx_1 for one inside it. After a
    // release the same name comes again, so loops that follow one another share a name and nested
    // ones do not. Each name taken needs one release.
    EXPECT_STREQ(gen.pszNextIndexName(), "imx_1");
    gen.ReleaseIndexName();
    EXPECT_STREQ(gen.pszNextIndexName(), "imx_1");
}

TEST_F(CppStatementTest, ElementsAndQualifiedFieldsNameTheirMembers)
{
    // The second element of Ten Steps, modelled as a numbered field under its occurrences.
    JnObj* pOccurs = pk_TYPE_Number->FindObject("10", m_pTen, nullptr, -1, 0, 0);
    ASSERT_TRUE(pOccurs);
    // An element of an array is modelled as a field whose name is its number, below the occurrence
    // number of the array: "2" under "10" under Ten Steps. The model counts from 1, so the
    // expected member is "[1]".
    JnObj* pSecond = ModelObjects::Obj("2", pk_TYPE_Field, pOccurs);
    JnWinCPPGenerator gen(m_pFunction);
    RyVariable* pWork = nullptr;
    for (RyVariable* p : gen.rkGetValidVariables())
        if (p->eClass() == VC_Local && std::strcmp(p->pszName(), "Work") == 0) pWork = p;
    ASSERT_TRUE(pWork);
    const std::string strTen =
        std::string("v->") + gen.pszGetVarName(pWork) + "." + gen.pkGetGenCppFld(m_pTen)->pszMemberName();
    struct Case {
        const char* pszWhat;
        int fParent;
        std::string strExpr;
    };
    // Asking for the parent makes no difference here: the parent form cuts the last member after a
    // point, and the index stands behind the last member without one.
    const Case cases[] = {
        {"the element from 0", 0, strTen + "[1]"},
        {"an index after the last member stays", 1, strTen + "[1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        char sz[JnCPPGenerator::kNameExprLen];
        EXPECT_EQ(gen.pszGetNameExpr(sz, pWork, pSecond, m_pTen, 0, c.fParent, 0), c.strExpr);
    }

    // A field qualified under a structure's member: the structure gets the qualified
    // attribute it lacks, once.
    JnObj* pStreet = pk_TYPE_Field->FindObject("Street", nullptr, nullptr, -1, 0, 0);
    ASSERT_TRUE(pStreet);
    JnObj* pScoped = ModelObjects::Obj("Lane", pk_TYPE_Field, m_pAddress);
    ModelObjects::Trp(pScoped, pk_VERB_FldTypeSys, System("Character"));
    ModelObjects::Trp(m_pAddress, pk_VERB_FldIncludesFld, pScoped);
    JnObj* pQualifier = ModelObjects::Obj("Billing", pk_TYPE_Qualifier);
    // An attribute is named by the surrogate number of its qualifier, written in decimal, and not
    // by the qualifier's name. fHasQualifierAsName confirms below that the object made this way is
    // taken for one.
    const std::string strName = std::to_string(pQualifier->surGetSurrogate());
    JnObj* pQualified = ModelObjects::Obj(strName.c_str(), pk_TYPE_Attribute, pScoped);
    ASSERT_TRUE(pQualified->fHasQualifierAsName());
    // Before the path is built, Address has no attribute with this qualifier. The check makes sure
    // that the one found afterwards was made by AppendFieldPath.
    EXPECT_FALSE(pk_TYPE_Attribute->FindObjectByObName(strName.c_str(), m_pAddress, nullptr, -1, 0));
    JnWinCPPGenerator again(m_pFunction);
    RyString strPath;
    // Building the path changes the model: the qualified field Lane lies within Address, so
    // Address needs the same qualifier to be named in the path, and the attribute is made when it
    // is missing.
    again.AppendFieldPath(strPath, pQualified, nullptr);
    JnObj* pMade = pk_TYPE_Attribute->FindObjectByObName(strName.c_str(), m_pAddress, nullptr, -1, 0);
    ASSERT_TRUE(pMade);
    EXPECT_NE(std::string(strPath.c_str()).find("."), std::string::npos) << strPath.c_str();
    again.AppendFieldPath(strPath, pQualified, nullptr);
    // The same object as before, so a second use of the field finds the attribute and does not add
    // another.
    EXPECT_EQ(pk_TYPE_Attribute->FindObjectByObName(strName.c_str(), m_pAddress, nullptr, -1, 0), pMade);
}

// A global and not a member, because the assertion handler is a plain function pointer and cannot
// carry the fixture with it. Each generation in the test below clears it first.
std::vector<std::string> g_assertions;
// Notes where an assertion came from as "source:line", leaving out its text, and lets the program
// go on. The test compares the whole list, so an unexpected assertion fails it too.
void RecordAssertion(const char* pszSource, int iLine, const char*)
{
    g_assertions.push_back(std::string(pszSource) + ":" + std::to_string(iLine));
}

// Each subroutine of the top level becomes a function numbered in order, and a Go Sub finds it by
// name without regard to case. A subroutine nested in an If is not collected: a call of it is an
// assertion and a failed run, and it gets no function.
TEST_F(CppStatementTest, SubroutinesBecomeFunctionsThatGoSubCallsByName)
{
    // The diagram: Go Subs, two subroutines and, with fNested, a third inside an If with a Go
    // Sub of it; the assertions of the generation into g_assertions.
    auto generate = [&](bool fNested) {
        {
            Diagram d(m_pFunction);
            // The body of each subroutine is a Set of its own, so that the test can tell by the
            // assignment which function the body was written into.
            auto sub = [&](const char* pszName, JnADBlock* pParent, const char* pszSet) {
                JnADBlock* pSub = d.Add(BLK_SUBROUTINE, pParent);
                static_cast<JnADExitPoint*>(pSub)->rstrName() = pszName;
                d.Statement(BLK_ASSIGNMENT, pszSet, pSub);
            };
            auto goSub = [&](const char* pszName) {
                JnADBlock* p = d.Add(BLK_INSTRUCTION);
                JnADOperation* pOperation = static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0);
                pOperation->SetCode(1506);
                auto* pParameter = new JnADParameter;
                pParameter->SetOwner(m_pFunction, p, nullptr);
                // The call holds the name and not a pointer to the subroutine's block, so it can
                // stand before the subroutine in the diagram, as it does here.
                pParameter->SetBlockReference(pszName, m_pFunction, 0);
                pOperation->AddParameter(pParameter);
            };
            goSub("totals");
            if (fNested) goSub("Hidden");
            sub("Totals", nullptr, "Work<Code> = Order<Code>");
            sub("Say \"Hi\"", nullptr, "Other<Text> = Work<Text>");
            if (fNested)
                sub("Hidden", d.Statement(BLK_CONDITION, "Order<Code> == Work<Code>"), "Work<Amount> = Work<Amount>");
            EXPECT_TRUE(d.Save());
        }
        g_assertions.clear();
        // The handler belongs to the whole program, so the old one is kept and put back right
        // after the run. The macros in between record a failure without leaving the function, so
        // the restoring line is reached.
        RyAssertHandler pfnOld = RySetAssertHandler(RecordAssertion);
        EXPECT_EQ(Generate(m_pFunction), fNested ? 0 : 1);
        RySetAssertHandler(pfnOld);
    };
    generate(true);
    // The subroutine inside the If is not collected, so its Go Sub calls nothing.
    EXPECT_EQ(g_assertions, std::vector<std::string>{"Src\\Gen\\Cppgen\\Sub_gen:142"});
    // Two functions for three subroutines: the one inside the If has no declaration, so the call
    // that names it could not be written either.
    EXPECT_EQ(Read("Stmts.h").find("RySbr_Stmts3"), std::string::npos);
    EXPECT_EQ(iCount(Read("Stmts.cpp"), "(p_fnc_data);\n    if( p_fnc_data -> f_function_returned )"), 1);

    generate(false);
    EXPECT_EQ(g_assertions, std::vector<std::string>{});
    const std::string strSource = Read("Stmts.cpp");
    const std::string strHeader = Read("Stmts.h");
    // The declarations carry the subroutine's name in a C comment as it stands, quotes and all,
    // while the #define in the source below needs the quotes escaped.
    EXPECT_NE(strHeader.find("void RySbr_Stmts1(pRyFunctionData p_fnc_data); /* Subroutine: Totals */\n"
                             "void RySbr_Stmts2(pRyFunctionData p_fnc_data); /* Subroutine: Say \"Hi\" */\n"),
              std::string::npos)
        << strHeader;
    EXPECT_EQ(strHeader.find("RySbr_Stmts3"), std::string::npos);
    // The call differs from the name in case only.
    EXPECT_NE(
        strSource.find("    RySbr_Stmts1(p_fnc_data);\n    if( p_fnc_data -> f_function_returned )\n        return;\n"),
        std::string::npos)
        << strSource;
    EXPECT_EQ(iCount(strSource, "RySbr_Stmts1(p_fnc_data);"), 1);
    const size_t iFirst = strSource.find("void RySbr_Stmts1(pRyFunctionData p_fnc_data)\n{\n");
    const size_t iSecond = strSource.find("#define __RY_SUBROUTINE__ \"Say \\\"Hi\\\"\"\n");
    // Both positions are asserted before they are compared, since npos is the largest number and
    // an ordering test with a missing text could pass or fail for the wrong reason.
    ASSERT_NE(iFirst, std::string::npos) << strSource;
    ASSERT_NE(iSecond, std::string::npos) << strSource;
    EXPECT_LT(iFirst, iSecond);
    // Each body is written once, in its subroutine, not in the main body.
    const std::string strCode = Unnumbered(strSource);
    const size_t iCode = strCode.find("v->Work.Code = in->Order.Code;");
    EXPECT_NE(iCode, std::string::npos);
    // The assignment stands between the #define of Totals and that of the second subroutine, and
    // once in the whole file. A body that was also written into the entry function would raise the
    // count to two.
    EXPECT_EQ(iCount(strCode, "v->Work.Code = in->Order.Code;"), 1);
    EXPECT_LT(iCode, strCode.find("#define __RY_SUBROUTINE__ \"Say"));
    EXPECT_GT(iCode, strCode.find("#define __RY_SUBROUTINE__ \"Totals\""));
    EXPECT_GT(strCode.find("v->Other.Text = v->Work.Text;"), strCode.find("#define __RY_SUBROUTINE__ \"Say"));
    // The Set of the subroutine Hidden belongs to the first diagram. Its absence shows that the
    // second generation was made from the new diagram and replaced the file.
    EXPECT_EQ(strCode.find("v->Work.Amount = v->Work.Amount;"), std::string::npos);
    ExpectCompiles(WinC() + "/Stmts.cpp");
}

TEST_F(CppGenTest, ViewIOColumnTypesStatementRecordsAndTheContentsOfADeleteWithoutKeys)
{
    // Every SQL type has its view I/O type; a big integer has its Oracle form; any other type
    // is "UNKNOWN_TYPE", which the run time does not declare.
    struct TypeCase {
        int eSqlType;
        int fOracle;
        const char* pszName;
    } types[] = {
        {'B', 0, "vioBigInt"},    {'B', 1, "vioBigIntOra"}, {'C', 0, "vioCharacter"}, {'c', 1, "vioCharacter"},
        {'V', 0, "vioVarChar"},   {'v', 0, "vioVarChar"},   {'b', 0, "vioBlob"},      {'d', 1, "vioDate"},
        {'f', 0, "vioFloat"},     {'i', 0, "vioInteger"},   {'m', 0, "vioMoney"},     {'n', 0, "vioNumeric"},
        {'p', 0, "vioTimeStamp"}, {'s', 0, "vioSmallInt"},  {'t', 0, "vioTime"},      {'x', 0, "UNKNOWN_TYPE"},
        {0, 1, "UNKNOWN_TYPE"},
    };
    for (const TypeCase& c : types)
        EXPECT_STREQ(JnCPPGenerator::pszViewIOTypeName(c.eSqlType, c.fOracle), c.pszName) << c.eSqlType;

    // Two Fetch EQ with the same given keys share one record; a record differing in any part
    // is a new one, and the list keeps the order of first use.
    std::vector<JnSQLRequest> list;
    // The parts are the name, the operation, the direction and the number of keys given. All four
    // take part in the comparison: the lines below change one at a time and each gets a new index.
    const JnSQLRequest fetch{"", kSqlOpFetch, kSqlDirEQ, 2};
    EXPECT_EQ(JnCPPGenerator::AddSqlStatement(list, fetch), 0u);
    EXPECT_EQ(JnCPPGenerator::AddSqlStatement(list, {"", kSqlOpFetch, kSqlDirEQ, 1}), 1u);
    EXPECT_EQ(JnCPPGenerator::AddSqlStatement(list, {"", kSqlOpFetch, kSqlDirGE, 2}), 2u);
    EXPECT_EQ(JnCPPGenerator::AddSqlStatement(list, {"", kSqlOpFetchForUpdate, kSqlDirEQ, 2}), 3u);
    EXPECT_EQ(JnCPPGenerator::AddSqlStatement(list, {"Customer", kSqlOpFetch, kSqlDirEQ, 2}), 4u);
    // The first request again gives index 0 and adds nothing, although four others stand behind it
    // in the list. The strings file can therefore hold one statement for many uses.
    EXPECT_EQ(JnCPPGenerator::AddSqlStatement(list, fetch), 0u);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[1].iKeyCount, 1);
    EXPECT_EQ(list[4].strName, "Customer");

    // A Delete without keys deletes by the view's keys when the view holds all, its keys or
    // its real fields, whatever the case of the value.
    struct ContainsCase {
        const char* pszValue;
        int fKeys;
    } contains[] = {{"All", 1},     {"keys", 1}, {"KEYS", 1}, {"Real", 1},
                    {"Derived", 0}, {"Key", 0},  {"", 0},     {nullptr, 0}};
    for (const ContainsCase& c : contains)
        EXPECT_EQ(JnCPPGenerator::fContainsViewKeys(c.pszValue), c.fKeys) << (c.pszValue ? c.pszValue : "(none)");
}

// Calls of the function Price Line, whose Input variables are Lines (10 occurrences: Quantity,
// and Code passed back), Items (5 occurrences: Amount passed back) and Head (Text), from the
// statement function's variables and Batch (4 occurrences: Quantity and Code).
class CppCallTest : public CppStatementTest {
protected:
    void SetUp() override
    {
        CppStatementTest::SetUp();
        if (HasFatalFailure()) return;
        m_pCalled = Function("Price Line", "Internal", "WinC", "PriceLn");
        // Lines is filled through two verbs, input for Quantity and dual for Code, and ends up as
        // one variable of ten occurrences whose fields go different ways: both are copied in, and
        // Code is copied back as well.
        Variable(m_pCalled, pk_VERB_FncInputFld, "Lines", {m_pQuantity}, 10);
        Variable(m_pCalled, pk_VERB_FncDualFld, "Lines", {m_pCode}, 10);
        Variable(m_pCalled, pk_VERB_FncDualFld, "Items", {m_pAmount}, 5);
        Variable(m_pCalled, pk_VERB_FncInputFld, "Head", {m_pText});
        // Four occurrences against the ten of Lines. The difference is what makes the generator
        // write a bound and an else that empties the rest.
        Variable(m_pFunction, pk_VERB_FncLocalFld, "Batch", {m_pQuantity, m_pCode}, 4);
    }
    RyVariable* Var(JnObj* pFunction, const char* pszName)
    {
        // The store is looked up anew on each request, so a variable that a test has just added is
        // found. A name that is not there is reported as a failure of the test, with null as the
        // result.
        RyVariableStore* pStore = pkRyGetVariableStore(pFunction);
        pStore->LookUp(0);
        for (RyVariable* p : pStore->rVariables())
            if (std::strcmp(p->pszName(), pszName) == 0) return p;
        ADD_FAILURE() << pszName;
        return nullptr;
    }
    struct Binding {
        const char* pszParameter;
        JnObj* pParameterField;
        // A null name here stands for an argument that has a field but no variable, the case of
        // AnArgumentWithoutVariableFailsTheRun.
        const char* pszArgument;
        JnObj* pArgumentField;
        int fImplicit = 0;
    };
    // The source of the statement function with one call of Price Line with the bindings;
    // the generation's error count in *piErrors.
    std::string Called(const std::vector<Binding>& bindings, int* piErrors = nullptr)
    {
        {
            Diagram d(m_pFunction);
            auto* pCall = static_cast<JnADFunctionCall*>(d.Add(BLK_FUNCTIONCALL));
            // The called function is set on the call before its bindings, and SetBinding names it
            // again to say whose parameters the list is for.
            pCall->SetBaseCalled(m_pCalled);
            JnContainer<JnADBind> list;
            for (const Binding& b : bindings) {
                auto* pBind = new JnADBind;
                RyVariable* pArgument = b.pszArgument ? Var(m_pFunction, b.pszArgument) : nullptr;
                // The parameter's key comes from the called function's variables and the
                // argument's from the caller's. The two sets are separate, and both may have a
                // variable of the same name.
                pBind->SetVariables(&Var(m_pCalled, b.pszParameter)->rKey(), b.pParameterField,
                                    pArgument ? &pArgument->rKey() : nullptr, b.pArgumentField);
                // Marks the binding as one that was not given by the user but matched by name. The
                // test of implicit bindings shows that such a binding writes no copy.
                pBind->rfImplicit() = b.fImplicit;
                list.AddToTail(pBind);
            }
            pCall->SetBinding(1, m_pCalled, &list);
            EXPECT_TRUE(d.Save());
        }
        int iErrors = 0;
        const int fOk = Generate(m_pFunction, &iErrors);
        EXPECT_EQ(fOk, iErrors == 0 ? 1 : 0) << "a run that counted errors fails";
        if (piErrors) *piErrors = iErrors;
        return Read("Stmts.cpp");
    }
    // The code of the call: from the first line after the statement's comment to the end of
    // the entry function, without running numbers.
    static std::string CallCode(const std::string& strSource)
    {
        const std::string strCode = Unnumbered(strSource);
        // Starts behind the line of the "// Call" comment, whose text repeats names of the call
        // and would otherwise match searches meant for the code.
        const size_t iFrom = strCode.find("\n", strCode.find("// Call"));
        const size_t iTo = strCode.find("\n}\n", iFrom);
        // When either end is missing, the whole text is returned, so that the failing comparison
        // prints a source one can read and not an empty string.
        if (iFrom == std::string::npos || iTo == std::string::npos) return strCode;
        return strCode.substr(iFrom + 1, iTo - iFrom);
    }

    JnObj* m_pCalled = nullptr;
};

// The called function's other parameters get the unbound bindings of the call's check.
TEST_F(CppCallTest, ArgumentsAreCopiedInAndDualParametersBackAroundTheCall)
{
    // The call itself has a fixed form, whatever its bindings are: both parameter blocks of the
    // called function are passed. The test cuts the code at this line into what comes before and
    // what comes after.
    const std::string strCall =
        "    RyCallMgr::Call(p_fnc_data, &v->RyIn_PriceLn, &v->RyOut_PriceLn, RY_RTDI_PriceLn);\n";
    const std::string strLines = "    {for(int imx=0; imx<10; imx++)\n    {\n        m->Lines_PriceLn = imx;\n";
    // Occurrences 0 to 3 take their value from Batch. From 4 to 9 Batch has none, so the parameter
    // is emptied and does not keep a value of an earlier call.
    const std::string strQuantityFromBatch =
        "        if( imx < 4 )\n        {\n            v->RyIn_PriceLn.Lines[m->Lines_PriceLn].Quantity = "
        "v->Batch[m->Batch].Quantity;\n        }\n        else\n        {\n            "
        "v->RyIn_PriceLn.Lines[m->Lines_PriceLn].Quantity.SetEmpty(); /* Set Lines/Quantity to Empty */\n"
        "        }\n";
    // The argument's index is set under the same bound, as an index of 4 or more would lie outside
    // Batch.
    const std::string strBatchIndex = "        if( imx < 4 )\n        {\n            m->Batch = imx;\n        }\n";
    // A single variable gives the first occurrence, and it gets the first one back: the index is
    // set to 0 and one assignment made, with no loop after the call.
    const std::string strAmountBack =
        "    m->Items_PriceLn = 0;\n    v->Work.Amount = v->RyIn_PriceLn.Items[m->Items_PriceLn].Amount;\n";
    struct Case {
        const char* pszWhat;
        std::vector<Binding> bindings;
        const char* pszMessage;
        int iMessages;
        // Before the call, in this order.
        std::vector<std::string> before;
        // Between the call and the restored occurrences.
        std::string strAfter;
    };
    // Two bindings to one array share one loop, and two arrays have a loop each. After the call
    // the loop runs over the four occurrences of Batch and not over the ten of Lines, and it
    // carries back Code alone, since Quantity is an input.
    const Case cases[] = {
        {"a 10-occurrence parameter from a 4-occurrence argument",
         {{"Lines", m_pQuantity, "Batch", m_pQuantity}},
         "BLD1715",
         1,
         {"// Save occurrence number for Batch\n    m->Batch_save = m->Batch;\n", strLines, strBatchIndex,
          strQuantityFromBatch + "    }}\n"},
         ""},
        {"a 10-occurrence parameter from a single variable",
         {{"Lines", m_pQuantity, "Apart", m_pQuantity}},
         "BLD1716",
         1,
         {strLines, "        if( imx < 1 )\n        {\n            v->RyIn_PriceLn.Lines[m->Lines_PriceLn].Quantity = "
                    "v->Apart.Quantity;\n        }\n        else\n        {\n"},
         ""},
        {"a dual 5-occurrence parameter from a single variable",
         {{"Items", m_pAmount, "Work", m_pAmount}},
         "BLD1716",
         1,
         {"    {for(int imx=0; imx<5; imx++)\n    {\n        m->Items_PriceLn = imx;\n        if( imx < 1 )\n"},
         strAmountBack},
        {"two bindings to one called array",
         {{"Lines", m_pQuantity, "Batch", m_pQuantity}, {"Lines", m_pCode, "Batch", m_pCode}},
         "BLD1715",
         2,
         {strLines + strBatchIndex, "Lines[m->Lines_PriceLn].Code = v->Batch[m->Batch].Code;\n",
          strQuantityFromBatch + "    }}\n"},
         "    {for(int imx=0; imx<4; imx++)\n    {\n        m->Batch = imx;\n        m->Lines_PriceLn = imx;\n"
         "        v->Batch[m->Batch].Code = v->RyIn_PriceLn.Lines[m->Lines_PriceLn].Code;\n    }}\n"},
        {"two called arrays",
         {{"Lines", m_pQuantity, "Batch", m_pQuantity}, {"Items", m_pAmount, "Work", m_pAmount}},
         "BLD1716",
         1,
         {"    {for(int imx=0; imx<5; imx++)\n", "    }}\n", strLines, strQuantityFromBatch + "    }}\n"},
         strAmountBack},
        {"an input-only binding",
         {{"Head", m_pText, "Work", m_pText}},
         nullptr,
         0,
         {"    v->RyIn_PriceLn.Head.Text = v->Work.Text;\n"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const int n = c.pszMessage ? Messages(c.pszMessage) : 0;
        int iErrors = -1;
        const std::string strCode = CallCode(Called(c.bindings, &iErrors));
        EXPECT_EQ(iErrors, 0);
        if (c.pszMessage) {
            EXPECT_EQ(Messages(c.pszMessage), n + c.iMessages);
        }
        const size_t iCall = strCode.find("\n" + strCall);
        // An ASSERT, because the positions that follow are counted from the call; without it they
        // would mean nothing.
        ASSERT_NE(iCall, std::string::npos) << strCode;
        size_t iAt = 0;
        for (const std::string& str : c.before) {
            // Each text is searched from the end of the one before, so the list fixes the order
            // and not just the presence. A missing text gives npos, which is not less than the
            // position of the call, and is reported with the source.
            iAt = strCode.find(str, iAt);
            EXPECT_LT(iAt, iCall) << str << "\n" << strCode;
            if (iAt == std::string::npos) break;
            iAt += str.size();
        }
        const size_t iAfter = iCall + 1 + strCall.size();
        // The whole text between the call and the first "// Restore" comment is compared, so an
        // input that was wrongly copied back shows as extra text. An empty string means that
        // nothing may stand there.
        EXPECT_EQ(strCode.substr(iAfter, strCode.find("// Restore", iAfter) - iAfter), c.strAfter) << strCode;
        ExpectCompiles(WinC() + "/Stmts.cpp");
    }
}

// Each called function keeps its first call; with the parameter interface 2 a call writes no
// code.
TEST_F(CppCallTest, TheFirstCallIsKeptAndTheParameterInterfaceChoosesWhetherCallsAreWritten)
{
    // Both settings must keep the first call, since it is noted apart from the writing of calls:
    // with the value 2 the source has none, and pkGetFirstCall still answers.
    for (int iInterface : {1, 2}) {
        SCOPED_TRACE(iInterface);
        WriteBuild("[RPG400Fnc]\nParameter_Interface=" + std::to_string(iInterface) + "\n");
        JnADBlock* pFirst = nullptr;
        {
            Diagram d(m_pFunction);
            for (int i = 0; i < 2; ++i) {
                auto* pCall = static_cast<JnADFunctionCall*>(d.Add(BLK_FUNCTIONCALL));
                pCall->SetBaseCalled(m_pCalled);
                if (!pFirst) pFirst = pCall;
            }
            EXPECT_TRUE(d.Save());
        }
        // The generator stays alive after the run because the kept block belongs to the diagram it
        // loaded. The blocks built above are other objects, which is why the comparison goes
        // through the generator's own root.
        JnWinCPPGenerator gen(m_pFunction);
        EXPECT_EQ(gen.Generate(), 1);
        JnADBlock* pKept = gen.pkGetFirstCall(m_pCalled);
        ASSERT_TRUE(pKept);
        JnADBlock* pRoot = gen.pkGetDiagram() ? gen.pkGetDiagram()->pkGetRootBlock() : nullptr;
        ASSERT_TRUE(pRoot);
        // The first live child of the root is the first of the two equal calls; keeping the last
        // one would give its neighbour.
        EXPECT_EQ(pKept, pRoot->pkGetFirstLiveChild()) << "the first of the two calls";
        const std::string strSource = Read("Stmts.cpp");
        EXPECT_EQ(iCount(strSource, "RyCallMgr::Call("), iInterface == 1 ? 2 : 0);
        ExpectCompiles(WinC() + "/Stmts.cpp");
    }
}

// A call whose bindings are all implicit writes only the preparation before it (the saved
// occurrences and the parameters emptied) and after it only the occurrences restored: nothing
// of the bindings is copied in or back.
TEST_F(CppCallTest, ImplicitBindingsAreNeitherCopiedInNorBack)
{
    // The last 1 of each binding sets fImplicit. Items is a dual parameter, so the test covers the
    // way back as well as the way in.
    const std::string strCode =
        CallCode(Called({{"Head", m_pText, "Work", m_pText, 1}, {"Items", m_pAmount, "Work", m_pAmount, 1}}));
    EXPECT_EQ(strCode.find("v->Work."), std::string::npos) << strCode;
    // Emptying comes before the copying and does not depend on it. A parameter without an explicit
    // argument therefore reaches the called function empty.
    EXPECT_NE(strCode.find("    v->RyIn_PriceLn.Head.Text.SetEmpty(); /* Set Head/Text to Empty */\n"),
              std::string::npos)
        << strCode;
    const size_t iCall = strCode.find("RyCallMgr::Call(");
    ASSERT_NE(iCall, std::string::npos) << strCode;
    // The search starts at the end of the call's own line, which holds "v->" for the two blocks.
    // Behind it nothing of the data class may be named; the restored occurrences use "m->".
    EXPECT_EQ(strCode.find("v->", strCode.find('\n', iCall)), std::string::npos) << strCode;
    ExpectCompiles(WinC() + "/Stmts.cpp");
}

// A meta function is expanded where it is called: its call writes no call code.
TEST_F(CppCallTest, ACallOfAMetaFunctionWritesNothing)
{
    JnObj* pMeta = Function("Meta Step", "Meta", "WinC", "MetaStep");
    {
        // The called function has no diagram, so its expansion brings no statements. What the test
        // can see is that neither a call nor the function's name gets into the source, and that
        // this is no refusal.
        Diagram d(m_pFunction);
        static_cast<JnADFunctionCall*>(d.Add(BLK_FUNCTIONCALL))->SetBaseCalled(pMeta);
        EXPECT_TRUE(d.Save());
    }
    int iErrors = -1;
    EXPECT_EQ(Generate(m_pFunction, &iErrors), 1);
    EXPECT_EQ(iErrors, 0);
    const std::string strSource = Read("Stmts.cpp");
    EXPECT_EQ(strSource.find("RyCallMgr::Call("), std::string::npos) << strSource;
    EXPECT_EQ(strSource.find("MetaStep"), std::string::npos) << strSource;
    EXPECT_EQ(iCount(strSource, "    " + std::string(76, '*') + "\n"), 0) << "not refused";
    ExpectCompiles(WinC() + "/Stmts.cpp");
}

// A binding whose argument names a field but no variable: the saved diagram's statement check
// refuses the call before its mapping is reached (the line of asterisks, E-BLD-1950, a failed
// run), and nothing of the call is written.
TEST_F(CppCallTest, AnArgumentWithoutVariableFailsTheRun)
{
    const int nRefused = Messages("BLD1950");
    int iErrors = 0;
    const std::string strSource = Called({{"Head", m_pText, nullptr, m_pText}}, &iErrors);
    EXPECT_GT(iErrors, 0);
    EXPECT_EQ(Messages("BLD1950"), nRefused + 1);
    EXPECT_EQ(iCount(strSource, "    " + std::string(76, '*') + "\n"), 1) << strSource;
    EXPECT_EQ(strSource.find("RyCallMgr::Call("), std::string::npos);
}

// ---- View I/O. ----

// Customer (known by Code, with Name and Balance) in the table CUSTOMER, and the ODBC view
// Customer View keyed by Code; the function Customer Access uses the view and has the local
// variables Key (Code) and Status (the view status field).
class CppViewTest : public CppGenTest {
protected:
    void SetUp() override
    {
        CppGenTest::SetUp();
        if (HasFatalFailure()) return;
        // Region and Customer Code together identify a customer, in this order; Name and Balance
        // are the other two columns. The tests count on four columns and two keys, as in "4, 2" of
        // the view description and "FetchEQ2" for a fetch with both keys.
        m_pEntity = ModelObjects::Obj("Customer", pk_TYPE_Entity);
        m_pCode = Field("Customer Code", "Character", 6);
        m_pRegion = Field("Region", "Character", 4);
        m_pName = Field("Customer Name", "Character", 30);
        m_pBalance = Field("Balance", "Numeric", 9, 2, "Fixed_decimal");
        ModelObjects::Trp(m_pEntity, pk_VERB_EntKnownFld, m_pRegion);
        ModelObjects::Trp(m_pEntity, pk_VERB_EntKnownFld, m_pCode);
        ModelObjects::Trp(m_pEntity, pk_VERB_EntHasFld, m_pName);
        ModelObjects::Trp(m_pEntity, pk_VERB_EntHasFld, m_pBalance);
        JnObj* pTable = ModelObjects::Obj("Customers", pk_TYPE_Table, m_pEntity);
        ModelObjects::Trp(m_pEntity, pk_VERB_EntTableTbl, pTable);
        ModelObjects::Trp(pTable, pk_VERB_TblLanguageSys, System("ODBC"));
        ModelObjects::Trp(pTable, pk_VERB_TblFileNme, Name("CUSTOMER"));
        ModelObjects::Trp(pTable, pk_VERB_TblImplNme, Name("CUSTOMER"));
        // The default view has the same two keys as the entity. Tests that need another language,
        // connection or contents make a view of their own through View.
        m_pView = View("Customer View", "ODBC", {m_pRegion, m_pCode}, "CUSTVW");
    }
    JnObj* Name(const char* pszName)
    {
        JnObj* p = pk_TYPE_Name->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(pszName, pk_TYPE_Name);
    }
    // A view of Customer in the language, keyed by the fields in the order given.
    JnObj* View(const char* pszName, const char* pszLanguage, std::vector<JnObj*> keys, const char* pszImpl)
    {
        JnObj* pView = ModelObjects::Obj(pszName, pk_TYPE_View, m_pEntity);
        ModelObjects::Trp(pView, pk_VERB_VwLanguageSys, System(pszLanguage));
        ModelObjects::Trp(pView, pk_VERB_VwOrderedSys, System("Selected"));
        // Each key's place hangs on its own triple and counts from 1, so the order is stored in
        // the model and does not depend on the order in which triples are read.
        for (size_t i = 0; i < keys.size(); ++i)
            ModelObjects::Trp(ModelObjects::Trp(pView, pk_VERB_VwKeyFld, keys[i]), pk_VERB_TrpPrecedenceNbr,
                              Number(static_cast<int>(i) + 1));
        ModelObjects::Trp(pView, pk_VERB_VwFileNme, Name(pszImpl));
        ModelObjects::Trp(pView, pk_VERB_VwImplNme, Name(pszImpl));
        return pView;
    }
    // The function using the view with the local variables Key (the keys given) and Status.
    JnObj* Accessor(const char* pszName, const char* pszFile, JnObj* pView, std::initializer_list<JnObj*> keys)
    {
        JnObj* pFunction = Function(pszName, "Internal", "WinC", pszFile);
        // The view is put into a variable by the same helper as fields are, with the verb for
        // using a view. The fields of the view reach the function through it.
        Variable(pFunction, pk_VERB_FncUsesVw, "Customer", {pView});
        Variable(pFunction, pk_VERB_FncLocalFld, "Key", keys);
        return pFunction;
    }
    RyVariable* Var(JnObj* pFunction, const char* pszName)
    {
        // Same search as in CppCallTest, for a function given by the caller, since the tests here
        // make one or more functions of their own.
        RyVariableStore* pStore = pkRyGetVariableStore(pFunction);
        pStore->LookUp(0);
        for (RyVariable* p : pStore->rVariables())
            if (std::strcmp(p->pszName(), pszName) == 0) return p;
        ADD_FAILURE() << pszName;
        return nullptr;
    }
    // One access instruction of the operation; its first parameter the variable when named,
    // its second the "For update" option when asked.
    struct Access {
        int iOperation;
        // Null for an access without keys, such as an Insert, or a Fetch Next that goes on from
        // the row read last.
        const char* pszKeys = nullptr;
        int fForUpdate = 0;
        // The field of the first parameter in its variable (the where text).
        JnObj* pField = nullptr;
    };
    void Accesses(JnObj* pFunction, const std::vector<Access>& accesses, JnADBlock* pParent = nullptr,
                  Diagram* pDiagram = nullptr)
    {
        // Shared by both ways of use below. It adds to whatever diagram it is given and does not
        // save it.
        auto add = [&](Diagram& d) {
            for (const Access& a : accesses) {
                JnADBlock* p = d.Add(BLK_INSTRUCTION, pParent);
                JnADOperation* pOperation = static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0);
                pOperation->SetCode(a.iOperation);
                // Parameters are read by position, and "For update" is the second. When it is
                // asked for without keys, an empty first parameter is still added to keep that
                // place.
                if (a.pszKeys || a.fForUpdate) {
                    auto* pParameter = new JnADParameter;
                    pParameter->SetOwner(pFunction, p, nullptr);
                    if (a.pszKeys) pParameter->SetToken(&Var(pFunction, a.pszKeys)->rKey(), a.pField, nullptr, nullptr);
                    pOperation->AddParameter(pParameter);
                }
                if (a.fForUpdate) {
                    auto* pOption = new JnADParameter;
                    pOption->SetOwner(pFunction, p, nullptr);
                    // The option is a preference code on the parameter and not a variable or
                    // field, so it is set by SetPreference where the keys use SetToken.
                    pOption->SetPreference(kADPreferenceForUpdate);
                    pOperation->AddParameter(pOption);
                }
            }
        };
        // With a diagram from the caller the instructions join other statements, and the caller
        // has to save. Without one a diagram is made and saved here, and its scope ends before the
        // test generates.
        if (pDiagram) {
            add(*pDiagram);
            return;
        }
        Diagram d(pFunction);
        add(d);
        EXPECT_TRUE(d.Save());
    }
    // The entry function's statements: from the context initialisation to the function's end.
    std::string Body(const std::string& strSource)
    {
        const size_t iFrom = strSource.find("theWrapper = (RyViewIO*)NULL;\n");
        const size_t iTo = strSource.find("\n}\n", iFrom);
        // Falls back to the whole source, which makes a failed comparison readable. Comments are
        // taken out before the numbers, as they hold the statements' own wording and would match
        // searches for code.
        if (iFrom == std::string::npos || iTo == std::string::npos) return strSource;
        return Unnumbered(NoComments(strSource.substr(iFrom, iTo - iFrom)));
    }

    // An instruction of the operation under the parent (the root when null), its parameters
    // fields of variables (the variable alone for a null field).
    JnADBlock* Instr(Diagram& d, JnObj* pFunction, int iCode, const std::vector<std::pair<const char*, JnObj*>>& params,
                     JnADBlock* pParent = nullptr)
    {
        JnADBlock* p = d.Add(BLK_INSTRUCTION, pParent);
        JnADOperation* pOperation = static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0);
        // The code is set before the parameters are added, in this helper as in the others that
        // build an operation.
        pOperation->SetCode(iCode);
        for (const auto& [pszVariable, pField] : params) {
            auto* pParameter = new JnADParameter;
            pParameter->SetOwner(pFunction, p, nullptr);
            pParameter->SetToken(&Var(pFunction, pszVariable)->rKey(), pField, nullptr, nullptr);
            pOperation->AddParameter(pParameter);
        }
        return p;
    }

    JnObj* m_pEntity = nullptr;
    JnObj *m_pCode = nullptr, *m_pRegion = nullptr, *m_pName = nullptr, *m_pBalance = nullptr;
    JnObj* m_pView = nullptr;
};

namespace {
// The operations of the view access instructions.
enum {
    kPositionGE = 1403,
    kFetchNext = 1404,
    kInsert = 1406,
    kUpdate = 1407,
    kDelete = 1408,
    kClose = 1410,
    kFetchEQ = 1412,
    kFetchGE = 1413,
    kFetchLT = 1416,
    kCommit = 1503,
    kRollback = 1504,
};
} // namespace

// A function reading and writing through the view: its source, header and SQL strings file
// against golden files, and the three compiled together against the stub run time.
TEST_F(CppViewTest, AccessInstructionsBecomeWrapperCallsWithTheirStatementsAndStatusTests)
{
    // The instructions cover reading, writing, committing and closing through one view. The golden
    // files fix the full text; the counts below state what is hard to see in them, above all which
    // statements are shared.
    JnObj* pFunction = Accessor("Customer Access", "CustAcc", m_pView, {m_pRegion, m_pCode});
    Accesses(pFunction, {{kFetchEQ, "Key"},
                         {kFetchEQ, "Key"},
                         {kFetchGE, "Key"},
                         {kFetchNext},
                         {kFetchLT, "Key"},
                         {kPositionGE, "Key", 1},
                         {kInsert},
                         {kUpdate},
                         {kDelete, "Key"},
                         {kCommit},
                         {kRollback},
                         {kClose}});
    int iErrors = -1;
    ASSERT_EQ(Generate(pFunction, &iErrors), 1);
    EXPECT_EQ(iErrors, 0);
    ExpectGolden(WinC() + "/CustAcc.cpp", "custacc.cpp.golden");
    ExpectGolden(WinC() + "/CustAcc.h", "custacc.h.golden");
    ExpectGolden(WinC() + "/CustAcc.str", "custacc.str.golden");
    ExpectCompiles(WinC() + "/CustAcc.cpp");

    const std::string strSource = Read("CustAcc.cpp");
    const std::string strStrings = Read("CustAcc.str");
    // Two Fetch EQ with the same keys: one statement, called twice.
    EXPECT_EQ(iCount(strStrings, "static char* SQLStringsFetchEQ2 = "), 1);
    // Two uses, two objects made in the source, and one string in the strings file. The digit 2 in
    // the name is the number of keys, so a fetch by one key would have a statement of its own.
    EXPECT_EQ(iCount(strSource, "RySqlStr = new RySQLStatement(FUNCODBCFetchEQ2());\n"), 2);
    // Fetch LT: inside the first status test the keys come from the row found and the
    // re-positioning fetches from them on with the view's key count.
    const std::string strRefetch =
        "    theWrapper->SelectAndFetch(RySqlStr, VIO_LT, 2);\n"
        "    delete RySqlStr;\n"
        "    if(theWrapper->RySetVioStatus() == VIO_OK)\n"
        "    {\n"
        "        *(vioCharacter*)theWrapper->GetKeyColumn(ViewDescription.Region.GetIndex()) = "
        "*(vioCharacter*)theWrapper->GetColumn(ViewDescription.Region.GetIndex());\n"
        "        *(vioCharacter*)theWrapper->GetKeyColumn(ViewDescription.Customer_Code.GetIndex()) = "
        "*(vioCharacter*)theWrapper->GetColumn(ViewDescription.Customer_Code.GetIndex());\n"
        "        RySqlStr = new RySQLStatement(FUNCODBCFetchGE2());\n"
        "        theWrapper->SelectAndFetch(RySqlStr, VIO_GE, 2);\n"
        "        delete RySqlStr;\n"
        "    }\n"
        "    if(theWrapper->RySetVioStatus() == VIO_OK)\n";
    // The expected text goes through Unnumbered as well, because names such as FUNCODBCFetchGE2
    // end in a digit that is stripped from the source too. Comparing it raw would find nothing.
    EXPECT_EQ(iCount(Body(strSource), Unnumbered(strRefetch)), 1) << Body(strSource);
    // The Fetch GE and the re-positioning share their statement.
    EXPECT_EQ(iCount(strStrings, "static char* SQLStringsFetchGE2 = "), 1);
    // Without an Environment variable the status test passes no field; Close is at column 0.
    EXPECT_EQ(iCount(strSource, "RySetVioStatus()"), iCount(strSource, "RySetVioStatus("));
    EXPECT_EQ(iCount(strSource, "\ntheWrapper->Close();\n"), 1);
    EXPECT_EQ(iCount(strSource, "RyDatabaseConnection::Commit(ViewDescription);\n"), 1);
    EXPECT_EQ(iCount(strSource, "RyDatabaseConnection::Rollback(ViewDescription);\n"), 1);
}

TEST_F(CppViewTest, ForUpdateFetchesLockTheRowTheyRepositionAt)
{
    // A Fetch LT reads a row and then positions again from its keys with GE. When the first read
    // locks the row, the second has to lock too, or the function would hold a row it believes
    // locked and is not.
    JnObj* pFunction = Accessor("Customer Lock", "CustLock", m_pView, {m_pRegion, m_pCode});
    Accesses(pFunction, {{kFetchLT, "Key", 1}});
    ASSERT_EQ(Generate(pFunction), 1);
    const std::string strSource = Read("CustLock.cpp");
    const std::string strStrings = Read("CustLock.str");
    EXPECT_EQ(iCount(strSource, "theWrapper->SelectAndFetchForUpdate(RySqlStr, VIO_LT, 2);\n"), 1);
    EXPECT_EQ(iCount(strSource, "RySqlStr = new RySQLStatement(FUNCODBCFetchForUpdateGE2());\n"), 1);
    EXPECT_EQ(iCount(strSource, "theWrapper->SelectAndFetchForUpdate(RySqlStr, VIO_GE, 2);\n"), 1);
    // The record and the call agree: the file defines the function the source calls.
    EXPECT_EQ(iCount(strStrings, "static char* FUNCODBCFetchForUpdateGE2()\n"), 1);
    // The plain GE statement must not be in the strings file. A leftover would show that the
    // statement was noted without the option and only the call was changed.
    EXPECT_EQ(iCount(strStrings, "FUNCODBCFetchGE2"), 0);
    ExpectCompiles(WinC() + "/CustLock.cpp");
}

TEST_F(CppViewTest, DeletesWarnOfKeysThatDoNotQualifyTheRow)
{
    struct Case {
        const char* pszFile;
        const char* pszContains;
        std::vector<JnObj*> keys;
        int fKeyToken;
        const char* pszStatement;
        const char* pszWarning;
    };
    // A Delete without keys takes the view's own two keys, and the warning BLD1622 says when the
    // view is not known to hold them: for "Local" and for no value at all. With keys given, one of
    // two deletes more than one row could and is warned of as BLD1621.
    const Case cases[] = {
        // Without keys: the view's own, when it holds its keys.
        {"DelKeys", "Keys", {}, 0, "FUNCODBCDeleteKey2()", nullptr},
        {"DelLocal", "Local", {}, 0, "FUNCODBCDeleteKey2()", "BLD1622"},
        {"DelNone", nullptr, {}, 0, "FUNCODBCDeleteKey2()", "BLD1622"},
        // With one of the two keys.
        {"DelPart", "All", {m_pCode}, 1, "FUNCODBCDeleteKey1()", "BLD1621"},
        {"DelFull", "All", {m_pRegion, m_pCode}, 1, "FUNCODBCDeleteKey2()", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszFile);
        JnObj* pView = View((std::string("View ") + c.pszFile).c_str(), "ODBC", {m_pRegion, m_pCode}, c.pszFile);
        // A null value leaves the triple out, so that the view says nothing of its contents. This
        // is the case DelNone and is warned of like "Local".
        if (c.pszContains) ModelObjects::Trp(pView, pk_VERB_VwContainsSys, System(c.pszContains));
        JnObj* pFunction = Function((std::string("Delete ") + c.pszFile).c_str(), "Internal", "WinC", c.pszFile);
        Variable(pFunction, pk_VERB_FncUsesVw, "Customer", {pView});
        if (!c.keys.empty()) {
            JnObj* pVar = pobjRyHasOrCreateVariable("Key");
            for (JnObj* pField : c.keys)
                ModelObjects::Trp(ModelObjects::Trp(pFunction, pk_VERB_FncLocalFld, pField), pk_VERB_TrpForPflVar,
                                  pVar);
        }
        // The keys parameter is left empty by a null name. The variable Key is made in the two
        // last cases alone, so the name may be used in those and not in the others.
        Accesses(pFunction, {{kDelete, c.fKeyToken ? "Key" : nullptr}});
        const int n21 = Messages("BLD1621");
        const int n22 = Messages("BLD1622");
        ASSERT_EQ(Generate(pFunction), 1);
        const std::string strSource = Read(std::string(c.pszFile) + ".cpp");
        EXPECT_EQ(iCount(strSource, c.pszStatement), 1) << strSource;
        // Both warnings are counted in each case, so that a case which expects one also proves
        // that the other was not given.
        EXPECT_EQ(Messages("BLD1621") - n21, c.pszWarning && std::strcmp(c.pszWarning, "BLD1621") == 0 ? 1 : 0);
        EXPECT_EQ(Messages("BLD1622") - n22, c.pszWarning && std::strcmp(c.pszWarning, "BLD1622") == 0 ? 1 : 0);
        // The code is written all the same.
        EXPECT_EQ(
            iCount(strSource, c.fKeyToken ? "theWrapper->Delete(RySqlStr, " : "theWrapper->Delete(RySqlStr, 2, 0)"), 1);
        ExpectCompiles(WinC() + "/" + c.pszFile + ".cpp");
    }
}

TEST_F(CppViewTest, CommitWithoutViewAndViewsThatCannotBeAccessed)
{
    // Commit and Rollback without a view need no description.
    JnObj* pPlain = Function("Commit Only", "Internal", "WinC", "CommitOn");
    // The Fetch EQ has no view to read from. It is left out without failing the run, and because
    // no access is written, neither the includes nor the strings file appear.
    Accesses(pPlain, {{kCommit}, {kRollback}, {kFetchEQ}});
    ASSERT_EQ(Generate(pPlain), 1);
    const std::string strPlain = Read("CommitOn.cpp");
    // The empty parentheses are the point: with a view the same call passes ViewDescription, which
    // this source does not declare.
    EXPECT_EQ(iCount(strPlain, "RyDatabaseConnection::Commit();\n"), 1);
    EXPECT_EQ(iCount(strPlain, "RyDatabaseConnection::Rollback();\n"), 1);
    for (const char* pszPart : {"theWrapper", "ryviewio.h", "RySqlStr"})
        EXPECT_EQ(strPlain.find(pszPart), std::string::npos) << pszPart;
    EXPECT_FALSE(fs::exists(WinC() + "/CommitOn.str"));
    ExpectCompiles(WinC() + "/CommitOn.cpp");

    // A view of a language the view I/O does not know: a warning and no access code.
    JnObj* pDb2 = View("DDS View", "DDS", {m_pRegion, m_pCode}, "DDSVW");
    JnObj* pFunction = Accessor("Db2 Access", "Db2Acc", pDb2, {m_pRegion, m_pCode});
    Accesses(pFunction, {{kFetchEQ, "Key"}, {kInsert}, {kCommit}});
    const int nWarnings = Messages("BLD9155");
    int iErrors = -1;
    ASSERT_EQ(Generate(pFunction, &iErrors), 1);
    // One warning for the view and not one for each of the three instructions. The Commit is
    // dropped with them, as it would need the view's description.
    EXPECT_EQ(Messages("BLD9155") - nWarnings, 1);
    EXPECT_EQ(iErrors, 0);
    // The comments are taken out first because each instruction still leaves its own, and the
    // names searched for are to be absent from the code.
    const std::string strSource = NoComments(Read("Db2Acc.cpp"));
    for (const char* pszPart : {"theWrapper->", "RySqlStr =", "RyDatabaseConnection::"})
        EXPECT_EQ(strSource.find(pszPart), std::string::npos) << pszPart;
}

// A view that fails its check (one of derived attributes only) has no statement model: the
// function is not generated rather than written with statements of no table, and the log
// says which view stopped it.
TEST_F(CppViewTest, AViewThatFailsItsCheckWritesNoFiles)
{
    // "Derived" says that the view holds derived attributes and no columns of its own, so there is
    // nothing to build a statement from. The failure is found before the files are opened, which
    // the two checks for missing files show.
    JnObj* pDerived = View("Derived View", "ODBC", {m_pRegion, m_pCode}, "DERVW");
    ModelObjects::Trp(pDerived, pk_VERB_VwContainsSys, System("Derived"));
    JnObj* pFunction = Accessor("Derived Access", "DerAcc", pDerived, {m_pRegion, m_pCode});
    Accesses(pFunction, {{kFetchEQ, "Key"}});
    EXPECT_EQ(Generate(pFunction), 0);
    EXPECT_FALSE(fs::exists(WinC() + "/DerAcc.cpp"));
    EXPECT_FALSE(fs::exists(WinC() + "/DerAcc.str"));
    EXPECT_EQ(Messages("Function Derived Access was not generated: its view Derived View has errors"), 1);
}

// Order refers to Customer and shows its name: a view of Order has a virtual field, which
// Insert, Update and Delete cannot write.
TEST_F(CppViewTest, WritingThroughAViewWithVirtualFieldsIsAnErrorInTheFileAndTheLog)
{
    JnObj* pOrder = ModelObjects::Obj("Order", pk_TYPE_Entity);
    JnObj* pNumber = Field("Order Number", "Numeric", 8, 0, "Integer");
    ModelObjects::Trp(pOrder, pk_VERB_EntKnownFld, pNumber);
    JnTriple* pRefers = ModelObjects::Trp(pOrder, pk_VERB_EntRefersEnt, m_pEntity);
    // The field Customer Name is attached to the reference from Order to Customer and not to Order
    // itself. This makes it virtual in Order: it can be shown through the reference but is no
    // column of the table ORDERS.
    ModelObjects::Trp(pRefers, pk_VERB_TrpVirtualFld, m_pName);
    JnObj* pTable = ModelObjects::Obj("Orders", pk_TYPE_Table, pOrder);
    ModelObjects::Trp(pOrder, pk_VERB_EntTableTbl, pTable);
    ModelObjects::Trp(pTable, pk_VERB_TblLanguageSys, System("ODBC"));
    ModelObjects::Trp(pTable, pk_VERB_TblFileNme, Name("ORDERS"));
    ModelObjects::Trp(pTable, pk_VERB_TblImplNme, Name("ORDERS"));
    JnObj* pView = ModelObjects::Obj("Order View", pk_TYPE_View, pOrder);
    ModelObjects::Trp(pView, pk_VERB_VwLanguageSys, System("ODBC"));
    ModelObjects::Trp(pView, pk_VERB_VwImplNme, Name("ORDVW"));
    JnObj* pFunction = Function("Order Writer", "Internal", "WinC", "OrdWrite");
    Variable(pFunction, pk_VERB_FncUsesVw, "Order", {pView});
    Accesses(pFunction, {{kInsert}});
    const int nErrors = Messages("BLD1623");
    // The result is left open here. What the test fixes is the message, once in the log and once
    // in the source, and that the Insert itself is still written after it.
    Generate(pFunction);
    EXPECT_EQ(Messages("BLD1623") - nErrors, 1);
    const std::string strSource = Read("OrdWrite.cpp");
    EXPECT_EQ(iCount(strSource, "E-BLD-1623:Cannot use an Insert, Update or Delete when a view contains Virtual "
                                "fields in 'Order Writer'."),
              1)
        << strSource;
    // The statement is written all the same.
    EXPECT_EQ(iCount(strSource, "theWrapper->Insert(RySqlStr);\n"), 1);
}

TEST_F(CppViewTest, TheViewDescriptionNamesItsAccessKindAndConnection)
{
    struct Case {
        const char* pszFile;
        const char* pszLanguage;
        const char* pszConnection;
        const char* pszHead;
        int fUsesOracle;
    };
    // The head holds the view's name, the access kind, the number of columns (4) and of keys (2),
    // and the connection when there is one. "Oracle" and "OracleWinNT" share the access kind but
    // differ in the line "@USES_ORACLE=YES", which the second alone gets.
    const Case cases[] = {
        {"DescOdbc", "ODBC", nullptr, "RyViewDescription(\"DescOdbc\", VIO_ODBC, 4, 2)", 0},
        {"DescConn", "ODBCWinNT", "Sales", "RyViewDescription(\"DescConn\", VIO_ODBC, 4, 2, \"Sales\")", 0},
        {"DescOra", "Oracle", nullptr, "RyViewDescription(\"DescOra\", VIO_ORA_OCI, 4, 2)", 0},
        {"DescOraN", "OracleWinNT", nullptr, "RyViewDescription(\"DescOraN\", VIO_ORA_OCI, 4, 2)", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszFile);
        JnObj* pView = View((std::string("View ") + c.pszFile).c_str(), c.pszLanguage, {m_pRegion, m_pCode}, c.pszFile);
        if (c.pszConnection) ModelObjects::Trp(pView, pk_VERB_VwDbConnectNme, Name(c.pszConnection));
        // The variable Key holds Customer Code and not Region, so one of the two keys is given and
        // the fetch below must be written with a count of 1, while the description still tells of
        // 2.
        JnObj* pFunction = Accessor((std::string("Access ") + c.pszFile).c_str(), c.pszFile, pView, {m_pCode});
        Accesses(pFunction, {{kFetchEQ, "Key"}});
        ASSERT_EQ(Generate(pFunction), 1);
        const std::string strHeader = Read(std::string(c.pszFile) + ".h");
        // The character columns are declared one longer than their fields for the closing zero of
        // a C string: Region of length 4 gives 5 and Customer Code of length 6 gives 7. The number
        // before SQL_C_CHAR is the place in the key.
        EXPECT_EQ(iCount(strHeader, c.pszHead), 1) << strHeader;
        // The key position of each column: Region first, Customer Code second, the others none.
        EXPECT_EQ(iCount(strHeader, "\"REGION\", VIO_CHARACTER_TYPE, 5, 0, 1, SQL_C_CHAR, "), 1) << strHeader;
        EXPECT_EQ(iCount(strHeader, "\"CUSTOMER_CODE\", VIO_CHARACTER_TYPE, 7, 0, 2, SQL_C_CHAR, "), 1);
        const std::string strSource = Read(std::string(c.pszFile) + ".cpp");
        EXPECT_EQ(iCount(strSource, "@USES_ORACLE=YES\n"), c.fUsesOracle);
        EXPECT_EQ(iCount(strSource, std::string("static char* VIEW_NAME=\"") + c.pszFile + "\";\n"), 1);
        // One of two keys given.
        EXPECT_EQ(iCount(strSource, "theWrapper->SelectAndFetch(RySqlStr, VIO_EQ, 1);\n"), 1);
        ExpectCompiles(WinC() + "/" + c.pszFile + ".cpp");
    }
}

TEST_F(CppViewTest, WhereFormsPassTheirTextAndWriteNoKeysForASelection)
{
    // The condition is a field of a local variable, so that the text is known at run time and not
    // when the statement is generated. The statement object then takes it as its second argument.
    JnObj* pWhere = Field("Where Text", "Character", 200);
    JnObj* pFunction = Accessor("Customer Where", "CustWhr", m_pView, {m_pRegion, m_pCode});
    Variable(pFunction, pk_VERB_FncLocalFld, "Condition", {pWhere});
    Accesses(pFunction,
             {{1417, "Condition", 0, pWhere}, {1419, "Condition", 0, pWhere}, {1418, "Condition", 0, pWhere}});
    int iErrors = -1;
    ASSERT_EQ(Generate(pFunction, &iErrors), 1);
    EXPECT_EQ(iErrors, 0);
    const std::string strSource = Unnumbered(Read("CustWhr.cpp"));
    for (const char* pszMethod : {"SelectString", "UpdateString", "DeleteString"}) {
        SCOPED_TRACE(pszMethod);
        EXPECT_EQ(iCount(strSource, std::string("RySqlStr = new RySQLStatement( FUNCODBC") + pszMethod +
                                        "(), v->Condition.Where_Text);\n"),
                  1)
            << strSource;
    }
    EXPECT_EQ(iCount(strSource, "theWrapper->SelectString(RySqlStr);\n"), 1);
    EXPECT_EQ(iCount(strSource, "theWrapper->UpdateString(RySqlStr) ;\n"), 1);
    // A selection moves no key columns; an Update Where moves every column of the view.
    const size_t iSelect = strSource.find("FUNCODBCSelectString");
    const size_t iUpdate = strSource.find("FUNCODBCUpdateString");
    EXPECT_EQ(strSource.substr(0, iSelect).find("GetKeyColumn"), std::string::npos);
    // The number of column moves before the Update statement less those before the Select
    // statement leaves what the Update added: four, one for each column of the view.
    EXPECT_EQ(iCount(strSource.substr(0, iUpdate), "theWrapper->GetColumn(") -
                  iCount(strSource.substr(0, iSelect), "theWrapper->GetColumn("),
              4);
    const std::string strStrings = Read("CustWhr.str");
    // The 0 in the names is the number of keys, as the 2 is in FetchEQ2: the condition text
    // replaces them.
    for (const char* pszName : {"SelectString0", "UpdateString0", "DeleteString0"})
        EXPECT_EQ(iCount(strStrings, std::string("static char* FUNCODBC") + pszName + "()\n"), 1) << pszName;
    ExpectCompiles(WinC() + "/CustWhr.cpp");
}

// The model's view status field is in every function's Environment variable: each status
// test passes it.
TEST_F(CppViewTest, TheStatusTestPassesTheViewStatusField)
{
    // Making the field is enough. No triple ties it to the function; the generator finds it by its
    // name and puts it into the Environment variable.
    Field("*View status", "Numeric", 4, 0, "Integer");
    JnObj* pFunction = Accessor("Customer Status", "CustStat", m_pView, {m_pRegion, m_pCode});
    Accesses(pFunction, {{kFetchLT, "Key"}, {kInsert}});
    ASSERT_EQ(Generate(pFunction), 1);
    const std::string strSource = Read("CustStat.cpp");
    EXPECT_EQ(iCount(strSource, "RySetVioStatus()"), 0) << strSource;
    // The fetch's re-positioning, its status test and the Insert's.
    EXPECT_EQ(iCount(strSource, "RySetVioStatus(v->Environment1._View_status_3)"), 3) << strSource;
    ExpectCompiles(WinC() + "/CustStat.cpp");
}

// A character status field, the form the C# run time takes, is none the C++ run time can
// set: the status tests pass no field and the source compiles.
TEST_F(CppViewTest, ACharacterViewStatusFieldIsNotPassed)
{
    // The name is the same as in the test before, but the type is Character. The run time's method
    // takes a number, so passing this field would not compile; the three status tests stay and
    // pass nothing.
    Field("*View status", "Character", 2, -1, nullptr);
    JnObj* pFunction = Accessor("Customer Status", "CustStat", m_pView, {m_pRegion, m_pCode});
    Accesses(pFunction, {{kFetchLT, "Key"}, {kInsert}});
    ASSERT_EQ(Generate(pFunction), 1);
    const std::string strSource = Read("CustStat.cpp");
    EXPECT_EQ(iCount(strSource, "RySetVioStatus(v->"), 0) << strSource;
    EXPECT_EQ(iCount(strSource, "RySetVioStatus()"), 3) << strSource;
    ExpectCompiles(WinC() + "/CustStat.cpp");
}

// ---- Source code objects, Exec SQL and the internal functions of HP-UX functions. ----

// Instructions that name a source code object: its text, its script engine, and the
// arguments bound to its numbered parameters.
class CppSourceCallTest : public CppStatementTest {
protected:
    void SetUp() override
    {
        CppStatementTest::SetUp();
        if (HasFatalFailure()) return;
        // Nine digits and no C type: the generator takes it for a long integer, as the "%ld" in
        // the SQL test shows, where Quantity with the C type "Integer" gets "%i".
        m_pSerial = Field("Serial", "Numeric", 9, 0);
        Variable(m_pFunction, pk_VERB_FncLocalFld, "Result", {m_pSerial, m_pCode, m_pPrice});
    }
    JnObj* m_pSerial = nullptr;
    // A source code object with its text, its parameters and its script engine.
    JnObj* SourceCode(const std::string& strName, const char* pszText, const std::vector<JnObj*>& parameters,
                      const char* pszEngine = nullptr)
    {
        JnObj* pSource = ModelObjects::Obj(strName.c_str(), pk_TYPE_SourceCode);
        // All parameters go into one input variable named Input, each as a field. Their order here
        // is the order of the references: the first is "&(1)".
        for (JnObj* pParameter : parameters) Variable(pSource, pk_VERB_SrcParameterFld, "Input", {pParameter});
        JnLargeProperty* pText = pSource->pkGetLargeProperty(static_cast<PropType>(9));
        EXPECT_TRUE(pText && pText->fSetText(pszText, static_cast<LONG>(std::strlen(pszText) + 1)));
        // An engine makes the text a script. Without it the text is C++ that is written into the
        // function.
        if (pszEngine) ModelObjects::Trp(pSource, pk_VERB_SrcScriptEngineSys, System(pszEngine));
        return pSource;
    }
    RyVariable* ParameterVar(JnObj* pSource)
    {
        RyVariableStore* pStore = pkRyGetVariableStore(pSource);
        pStore->LookUp(0);
        // Takes the first input variable, which holds all the parameters that SourceCode made. For
        // an object without parameters the result is null, and a binding then has no variable on
        // that side.
        for (RyVariable* p : pStore->rVariables())
            if (p->eClass() == VC_Input) return p;
        return nullptr;
    }
    RyVariable* Var(const char* pszName)
    {
        RyVariableStore* pStore = pkRyGetVariableStore(m_pFunction);
        pStore->LookUp(0);
        for (RyVariable* p : pStore->rVariables())
            if (std::strcmp(p->pszName(), pszName) == 0) return p;
        ADD_FAILURE() << pszName;
        return nullptr;
    }
    // An argument: a field of a variable, or a value; and the parameter it is bound to.
    struct Arg {
        // Null when the argument is a value object, as a literal has no variable that holds it.
        const char* pszVariable;
        JnObj* pObject;
        JnObj* pParameter;
    };
    // The instruction of the operation naming the object, with the result variable when
    // given, and the arguments.
    JnADBlock* Instruction(Diagram& d, int iCode, JnObj* pObject, const char* pszResult, const std::vector<Arg>& args,
                           JnADBlock* pParent = nullptr)
    {
        JnADBlock* p = d.Add(BLK_INSTRUCTION, pParent);
        auto* pInstruction = static_cast<JnADInstruction*>(p);
        JnADOperation* pOperation = pInstruction->pkGetOperation(1, 0);
        pOperation->SetCode(iCode);
        auto* pFirst = new JnADParameter;
        pFirst->SetOwner(m_pFunction, p, nullptr);
        // The object itself is the first parameter and has no variable. The result variable, when
        // there is one, follows as the second, and the arguments are not parameters of the
        // operation but bindings of the instruction.
        pFirst->SetToken(nullptr, pObject, nullptr, nullptr);
        pOperation->AddParameter(pFirst);
        if (pszResult) {
            auto* pResult = new JnADParameter;
            pResult->SetOwner(m_pFunction, p, nullptr);
            pResult->SetToken(&Var(pszResult)->rKey(), nullptr, nullptr, nullptr);
            pOperation->AddParameter(pResult);
        }
        JnContainer<JnADBind> bindings;
        for (const Arg& a : args) {
            auto* pBind = new JnADBind;
            RyVariable* pVar = a.pszVariable ? Var(a.pszVariable) : nullptr;
            RyVariable* pParameter = ParameterVar(pObject);
            pBind->SetVariables(pParameter ? &pParameter->rKey() : nullptr, a.pParameter,
                                pVar ? &pVar->rKey() : nullptr, a.pObject);
            bindings.AddToTail(pBind);
        }
        // Comes last, once the list is complete: the bindings are handed over as a whole.
        pInstruction->SetBinding(bindings);
        return p;
    }
    // The source of the statement function with one instruction.
    std::string GeneratedWith(int iCode, JnObj* pObject, const char* pszResult, const std::vector<Arg>& args,
                              int* piErrors = nullptr)
    {
        {
            Diagram d(m_pFunction);
            Instruction(d, iCode, pObject, pszResult, args);
            EXPECT_TRUE(d.Save());
        }
        int iErrors = 0;
        const int fOk = Generate(m_pFunction, &iErrors);
        EXPECT_EQ(fOk, iErrors == 0 ? 1 : 0) << "a run that counted errors fails";
        if (piErrors) *piErrors = iErrors;
        return Read("Stmts.cpp");
    }
};

// The text is copied into the function with its references replaced by the arguments. "&(2)" picks
// the second by number, and "%s" takes the next one in turn. A doubled percent stands for one, so
// "%%" leaves "%" in both grammars, also inside a string literal.
TEST_F(CppSourceCallTest, ASourceCodeObjectIsWrittenInlineWithItsArguments)
{
    struct Case {
        const char* pszWhat;
        const char* pszText;
        std::string strExpected;
    };
    const Case cases[] = {
        {"new references", "Log(&(1), &(2));", "    Log(v->Work.Code, RyIntFld(100));\n"},
        {"the old references", "Log(%s, %s);", "    Log(v->Work.Code, RyIntFld(100));\n"},
        {"doubled percents", "printf(\"&(2)%%\", &(1));", "    printf(\"RyIntFld(100)%\", v->Work.Code);\n"},
        {"the old grammar's doubled percents", "printf(\"%s%%\");", "    printf(\"v->Work.Code%\");\n"},
    };
    int iCase = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // A new object for each case, named by the count, as a source code object keeps one text.
        JnObj* pSource = SourceCode("Log Line " + std::to_string(++iCase), c.pszText, {m_pCode, m_pQuantity});
        const std::string strSource = Unnumbered(
            GeneratedWith(1605, pSource, nullptr,
                          {{"Work", m_pCode, m_pCode}, {nullptr, Find(m_pQuantity, "Hundred"), m_pQuantity}}));
        EXPECT_NE(strSource.find("    RyUserAPI::PrepareAPICall(p_fnc_data);\n" + c.strExpected), std::string::npos)
            << strSource;
    }
    // Include lines go to the header, once, and not into the body.
    JnObj* pSource =
        SourceCode("Put Line", "#include <cstdio>\nstd::puts(&(1).GetText());\n#include <cstdio>\n", {m_pCode});
    const std::string strSource = GeneratedWith(1605, pSource, nullptr, {{"Work", m_pCode, m_pCode}});
    // The include must be at the top of a file to be of use, so it is taken out of the text. The
    // line feed before it in the search keeps an include inside a longer line from being counted.
    EXPECT_EQ(strSource.find("\n#include <cstdio>"), std::string::npos);
    const std::string strHeader = Read("Stmts.h");
    // The text has the same include twice, before and after the statement; the header is to have
    // it once.
    EXPECT_EQ(iCount(strHeader, "#include <cstdio>\n"), 1) << strHeader;
    EXPECT_NE(strHeader.find("User requested headers"), std::string::npos);
    ExpectCompiles(WinC() + "/Stmts.cpp");
}

// The code from the first line holding the text to the end of the line holding the last.
std::string Between(const std::string& str, const std::string& strFrom, const std::string& strTo)
{
    const size_t iFrom = str.rfind("\n", str.find(strFrom));
    const size_t iTo = str.find("\n", str.find(strTo));
    if (iFrom == std::string::npos || iTo == std::string::npos) return "";
    return str.substr(iFrom + 1, iTo - iFrom);
}

// The statement becomes a format string, so each reference turns into a conversion that suits its
// field and the percents of the SQL itself are doubled: "LIKE 'A%'" is written "LIKE 'A%%'" and
// comes out of the formatting as it was. A text is passed by GetText and a number by GetData.
TEST_F(CppSourceCallTest, ExecSqlFormatsItsParametersIntoTheStatementAndKeepsItsPercents)
{
    struct Case {
        const char* pszWhat;
        const char* pszText;
        std::vector<Arg> args;
        std::string strExpected;
        std::vector<JnObj*> parameters;
    };
    const Case cases[] = {
        {"a long field by the new reference",
         "delete from T where S = &(1) and N LIKE 'A%'",
         {{"Result", m_pSerial, m_pSerial}},
         "    theWrapper -> ExecSql(\"delete from T where S = %ld and N LIKE 'A%%'\" ,\n    "
         "v->Result.Serial.GetData()\n",
         {m_pSerial}},
        {"an integer field and a text by the old references",
         "update T set Q = %s where C = '%s' and P = '50%'",
         {{"Order", m_pQuantity, m_pQuantity}, {"Work", m_pCode, m_pCode}},
         "    theWrapper -> ExecSql(\"update T set Q = %i where C = '%s' and P = '50%%'\" ,\n"
         "    in->Order.Quantity.GetData(),\n    v->Work.Code.GetText()\n",
         {m_pQuantity, m_pCode}},
    };
    int iCase = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const std::string& strExpected = c.strExpected;
        const std::string strSource = Unnumbered(GeneratedWith(
            2564, SourceCode("Sql " + std::to_string(++iCase), c.pszText, c.parameters), nullptr, c.args));
        // The function has no view, so the wrapper may not exist yet; the code makes it on first
        // use. The status test after the statement is part of the expected text.
        EXPECT_NE(strSource.find("    if (!theWrapper)\n        theWrapper = ViewDescription.GetWrapper(p_fnc_data, "
                                 "RYDLL_NAME);\n" +
                                 strExpected + "    );\n\n    theWrapper->RySetVioStatus();\n"),
                  std::string::npos)
            << strExpected << "\n"
            << strSource;
    }
}

TEST_F(CppSourceCallTest, AnExecSqlResultVariableDescribesItsColumnsAndTheCodeCompiles)
{
    const std::string strSource =
        GeneratedWith(2564, SourceCode("Sql Select", "select S, C, P from T where S > %s", {m_pSerial}), "Result",
                      {{"Result", m_pSerial, m_pSerial}});
    // Three columns, as the variable Result holds Serial, Code and Unit Price. Their description
    // comes from the fields and not from the select list, which is not read. The character column
    // is again one longer than its field, 11 for 10.
    EXPECT_NE(strSource.find("        static int ESQL_VIO_NUM_FIELDS=3;\n"), std::string::npos) << strSource;
    EXPECT_NE(strSource.find("            {\"N/A\", VIO_NUMERIC_TYPE, 9, 0, 0, SQL_C_DOUBLE},\n"
                             "            {\"N/A\", VIO_CHARACTER_TYPE, 11, 0, 0, SQL_C_CHAR},\n"
                             "            {\"N/A\", VIO_MONEY_TYPE, 60, 0, 0, SQL_C_CHAR}\n"
                             "        };\n"),
              std::string::npos)
        << strSource;
    EXPECT_NE(strSource.find("        RyFncDataHandler o_fnc_handler(p_fnc_data);\n    }\n"), std::string::npos);
    // The statement's code where a function with a view has its wrapper and description.
    const std::string strCode = Between(strSource, "{\n        static char* ESQL_VIEW_NAME", "RySetVioStatus");
    ASSERT_FALSE(strCode.empty()) << strSource;
    const std::string strHarness = WinC() + "/ExecSql.cpp";
    WriteFileBytes(strHarness, "#include \"rywafx.h\"\n#include \"ryrtdim.h\"\n#include \"ryviewio.h\"\n"
                               "#include \"ryviotyp.h\"\n#include \"Stmts.h\"\n\n"
                               "static char* VIEW_NAME = (char*)\"T\";\nextern LPCSTR RYDLL_NAME;\n\n"
                               "void ExecSql(pRyFunctionData p_fnc_data, RyDat_Stmts* v)\n{\n"
                               "    RyViewDescription ViewDescription;\n    RyViewIO* theWrapper = 0;\n" +
                                   strCode + "}\n");
    ExpectCompiles(strHarness);
}

// An HP-UX function A calls the internal functions B and C, and B calls C.
// ---- Instructions. ----

class CppInstructionTest : public CppSourceCallTest {
protected:
    void SetUp() override
    {
        CppSourceCallTest::SetUp();
        if (HasFatalFailure()) return;
        // Three occurrences, for the instructions that set the current occurrence. Work, with a
        // single one, is the counterpart for which nothing is written.
        Variable(m_pFunction, pk_VERB_FncLocalFld, "Lines", {m_pStep}, 3);
        // Holds both characters that a C string has to escape, the quote and the backslash, and
        // the backslash stands last, where an unescaped one would swallow the closing quote.
        Value(m_pCode, "Quoted", "say \"hi\"\\");
    }
    // A parameter: a field of a variable, an object, or a keyword of the table (its group and
    // id, its text).
    struct Param {
        const char* pszVariable = nullptr;
        JnObj* pObject = nullptr;
        // These three describe a keyword parameter. A keyword id of 0 means that the parameter is
        // a field or an object instead, so the default of each member leaves that form.
        int iGroup = 0;
        int iKeyword = 0;
        const char* pszKeyword = nullptr;
    };
    JnADTabOperation* Keyword(int iGroup, int iId, const char* pszText)
    {
        // A reference to the slot in the map, so that a new operation is stored there. The fixture
        // owns it: a parameter is given a bare pointer, which stays good while other keywords are
        // added and until the test ends.
        auto& p = m_keywords[iId];
        if (!p) {
            p = std::make_unique<JnADTabOperation>();
            p->iId = iId;
            p->eBlockType = iGroup;
            p->strDisplay = pszText;
            p->strKeyword = pszText;
        }
        return p.get();
    }
    void Add(Diagram& d, int iCode, const std::vector<Param>& params)
    {
        JnADBlock* p = d.Add(BLK_INSTRUCTION);
        JnADOperation* pOperation = static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0);
        pOperation->SetCode(iCode);
        for (const Param& a : params) {
            auto* pParameter = new JnADParameter;
            pParameter->SetOwner(m_pFunction, p, nullptr);
            // The id decides between the two kinds of parameter. The text and the group have no
            // effect without it.
            if (a.iKeyword)
                pParameter->SetTabOperation(a.iGroup, Keyword(a.iGroup, a.iKeyword, a.pszKeyword));
            else
                pParameter->SetToken(a.pszVariable ? &Var(a.pszVariable)->rKey() : nullptr, a.pObject, nullptr,
                                     nullptr);
            pOperation->AddParameter(pParameter);
        }
    }
    // The entry function's statements of the function with the one instruction.
    std::string Instruction(int iCode, const std::vector<Param>& params, int* piErrors = nullptr)
    {
        {
            // One instruction as the whole diagram. This name hides the Instruction of the base
            // class, which adds a source code call to a diagram, so tests that need that one
            // derive from CppSourceCallTest.
            Diagram d(m_pFunction);
            Add(d, iCode, params);
            EXPECT_TRUE(d.Save());
        }
        int iErrors = 0;
        const int fOk = Generate(m_pFunction, &iErrors);
        EXPECT_EQ(fOk, iErrors == 0 ? 1 : 0) << iCode << ": a run that counted errors fails";
        if (piErrors) *piErrors = iErrors;
        const std::string strSource = Read("Stmts.cpp");
        const size_t iFrom = strSource.find("m\t= &(v->MultiVarIndex);\n");
        const size_t iTo = strSource.find("\n}\n", iFrom);
        if (iFrom == std::string::npos || iTo == std::string::npos) return strSource;
        // The 25 is the length of the line searched for above, so the text begins right behind it.
        // It runs to the function's closing brace and keeps the line feed before the brace.
        return Unnumbered(strSource.substr(iFrom + 25, iTo + 1 - iFrom - 25));
    }
    // The C++ census: each form generated alone in a function writes its code or an error that
    // names it, and never nothing. A form whose writer only warns that it is not written
    // (W-BLD-1529) has no writer: it is no pass unless the census lists it as having no C++ writer
    // ("Instructions the sample leaves out", W-BLD-1529). The forms are given, so that a test can
    // add one; the complaints name the forms.
    std::vector<std::string> Census(const std::vector<CensusForm>& forms, const std::set<CensusFormName>& listed)
    {
        // The statements of an empty diagram: what the function writes around them.
        {
            Diagram d(m_pFunction);
            EXPECT_TRUE(d.Save());
        }
        // An empty diagram gives the frame that surrounds each statement. A form has written
        // something when its source differs from this frame.
        EXPECT_EQ(Generate(m_pFunction), 1);
        const std::string strEmptySource = Read("Stmts.cpp");
        const size_t iEmptyFrom = strEmptySource.find("m\t= &(v->MultiVarIndex);\n");
        if (iEmptyFrom == std::string::npos) return {"no empty function"};
        const std::string strEmpty = NoComments(Unnumbered(
            strEmptySource.substr(iEmptyFrom + 25, strEmptySource.find("\n}\n", iEmptyFrom) + 1 - iEmptyFrom - 25)));
        // Takes out blanks and line feeds before the comparison, so that a form which leaves an
        // empty line does not pass for one that wrote code.
        auto fnDense = [](std::string str) {
            str.erase(std::remove_if(str.begin(), str.end(),
                                     [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
                      str.end());
            return str;
        };
        std::map<int, CensusReading> readings;
        for (const CensusForm& form : forms) {
            SCOPED_TRACE(form.iId);
            // A parameter of each required type the fixture can give: a variable, a field of it,
            // an object.
            std::vector<Param> params;
            std::stringstream types(form.strTypes);
            // The types come as a list such as "1,3". Type 1 gets the variable Work, 3 its field
            // Code and 4 the field as an object; a type the fixture cannot give is passed over,
            // and the form may then be refused for want of it, which the census accepts.
            for (std::string strType; std::getline(types, strType, ',');) {
                if (strType == "1")
                    params.push_back({"Work", nullptr});
                else if (strType == "3")
                    params.push_back({"Work", m_pCode});
                else if (strType == "4")
                    params.push_back({nullptr, m_pCode});
            }
            int iErrors = -1;
            const int nWarnings = Messages("BLD1529");
            const std::string strBody = NoComments(Instruction(form.iId, params, &iErrors));
            // Compared without comments, as the statement's own comment is in the source whether
            // or not there is code under it.
            const bool fCode = fnDense(strBody) != fnDense(strEmpty);
            const bool fNotWritten = Messages("BLD1529") > nWarnings;
            // The order of the tests matters. An error comes first, then code, and the warning
            // counts when there is neither, so a form that writes code and also warns is taken as
            // written. What is left has given no sign at all and is the one outcome that is not
            // allowed.
            readings[form.iId] = iErrors > 0   ? CensusReading::Refused
                                 : fCode       ? CensusReading::Written
                                 : fNotWritten ? CensusReading::NoWriter
                                               : CensusReading::Silent;
            EXPECT_NE(readings[form.iId], CensusReading::Silent) << strBody;
        }
        // Compares the readings with the forms listed as having no writer. An empty result means
        // that the two agree.
        return CensusComplaints("C++", forms, readings, listed);
    }
    std::map<int, std::unique_ptr<JnADTabOperation>> m_keywords;
};

// Each expected text ends in an empty line, which belongs to the rule under test. An instruction
// that writes no code, such as the meta branch or an occurrence of a single variable, still leaves
// its line feed.
TEST_F(CppInstructionTest, InstructionsWriteTheirCodeEachFollowedByAnEmptyLine)
{
    struct Case {
        const char* pszWhat;
        int iCode;
        std::vector<Param> params;
        const char* pszCode;
    };
    // Occurrences count from 1 in the diagram, so the index function gets the value less 1. A cast
    // of two structures becomes plain assignments of their members, while a cast between a
    // character and a number field calls CastFrom.
    const Case cases[] = {
        {"a return", 1501, {}, "    RY_FUNCTION_RETURN;\n\n"},
        {"an exit", 1505, {}, "    RY_FUNCTION_RETURN;\n\n"},
        {"a plain return", 2504, {}, "    return;\n\n"},
        {"a meta branch", 1108, {}, "\n"},
        {"a skip to the header",
         2521,
         {},
         "    #ifdef RY_NEW_REPORT\n        v -> RTFPage.SkipToHeader();\n    #else\n"
         "        RyPrint::SkipToHeader();\n    #endif\n\n"},
        {"a printer setup",
         2529,
         {},
         "    #ifdef RY_NEW_REPORT\n        // New style reports no longer support printer setup\n    #else\n"
         "        RyPrint::Setup();\n    #endif\n\n"},
        {"a substring in the statement's order",
         1603,
         {{"Work", m_pCode}, {"Order", m_pCode}, {"Order", m_pQuantity}, {"Apart", m_pQuantity}},
         "    fRySubString(v->Work.Code /*To*/, in->Order.Code /*From*/, in->Order.Quantity /*Length*/, "
         "v->Apart.Quantity /*Start*/);\n\n"},
        {"a notification", 2567, {{"Work", m_pCode}}, "    RyAppAPI::Notify(v->Work.Code);\n\n"},
        {"a cast",
         1602,
         {{"Work", m_pCode}, {"Order", m_pQuantity}},
         "    v->Work.Code.CastFrom(in->Order.Quantity);\n\n"},
        {"a cast of structures",
         1602,
         {{"Work", m_pAddress}, {"Other", m_pAddress}},
         "    v->Work.Address.Street = v->Other.Address.Street;\n    v->Work.Address.City = "
         "v->Other.Address.City;\n\n"},
        {"a value's text, escaped",
         1613,
         {{nullptr, Find(m_pCode, "Quoted")}, {"Work", m_pText}},
         "    v->Work.Text = \"say \\\"hi\\\"\\\\\";\n\n"},
        {"a field's text: none", 1613, {{nullptr, m_pCode}, {"Work", m_pText}}, "    v->Work.Text = \"\";\n\n"},
        {"an occurrence from a whole number",
         1612,
         {{"Lines", nullptr}, {"Order", m_pQuantity}},
         "    m->Lines = m->Lines_Ix( in->Order.Quantity - 1 );\n\n"},
        {"an occurrence of a single variable", 1612, {{"Work", nullptr}, {"Order", m_pQuantity}}, "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        int iErrors = -1;
        const std::string strBody = Instruction(c.iCode, c.params, &iErrors);
        EXPECT_EQ(iErrors, 0);
        // The line feed put before the expected code ties it to the start of a line, so the
        // indentation is checked and a longer line that ends the same way does not match.
        EXPECT_NE(strBody.find("\n" + std::string(c.pszCode)), std::string::npos) << strBody;
        // The stub run time's expressions do not convert to the index function's int.
        if (c.iCode != 1612) ExpectCompiles(WinC() + "/Stmts.cpp");
    }
}

// Both styles are written into one source and the compiler picks one by RY_NEW_REPORT. Without an
// option a WinNTC function prints directly in the new style, where a WinC function opens a dialog;
// in the old style both name the dialog.
TEST_F(CppInstructionTest, EndPrinterWritesBothReportStylesByItsOption)
{
    struct Case {
        const char* pszLanguage;
        const char* pszOption;
        const char* pszNew;
        const char* pszOld;
    };
    const Case cases[] = {
        {"WinC", nullptr, "Dialog", "Dialog"},        {"WinNTC", nullptr, "Print", "Dialog"},
        {"WinC", ".Print", "Print", "Print"},         {"WinC", ".Preview", "Preview", "Preview"},
        {"WinNTC", ".Preview", "Preview", "Preview"},
    };
    JnObj* pWinC = m_pFunction;
    JnObj* pWinNT = Function("Printing NT", "Internal", "WinNTC", "StmtsNT");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszLanguage) + " " + (c.pszOption ? c.pszOption : "none"));
        // Add and Generate work on m_pFunction, so the case chooses its function by setting it.
        // Both functions are kept in locals, as the loop goes back to WinC after a WinNTC case.
        m_pFunction = c.pszLanguage == std::string("WinC") ? pWinC : pWinNT;
        std::vector<Param> params;
        if (c.pszOption)
            params.push_back(
                {nullptr, nullptr, 2410, std::string(c.pszOption) == ".Preview" ? 2411 : 2412, c.pszOption});
        {
            Diagram d(m_pFunction);
            Add(d, 2528, params);
            EXPECT_TRUE(d.Save());
        }
        EXPECT_EQ(Generate(m_pFunction), 1);
        const std::string strDir = Src() + (c.pszLanguage == std::string("WinC") ? "/winc" : "/winntc");
        const std::string strFile = strDir + (c.pszLanguage == std::string("WinC") ? "/Stmts.cpp" : "/StmtsNT.cpp");
        const std::string strSource = ReadFileBytes(strFile);
        // A WinNTC function has no main window to give as the parent frame, so null is passed for
        // it.
        const std::string strParent = c.pszLanguage == std::string("WinC")
                                          ? "v -> RTFViewer.SetParentFrame( AfxGetMainWnd( ));\n"
                                          : "v -> RTFViewer.SetParentFrame(NULL);\n";
        // The report's file name is the name of the source without folder and extension: "Stmts"
        // or "StmtsNT".
        const std::string strExpected =
            "    #ifdef RY_NEW_REPORT\n        v -> RTFViewer.SetFileName( \"" + fs::path(strFile).stem().string() +
            "\");\n        " + strParent + "        v -> RTFViewer<< v -> RTFFile;\n        v -> RTFViewer." +
            c.pszNew + "();\n    #else\n        RyPrint::End(RyPrint::" + c.pszOld + ");\n    #endif\n\n";
        EXPECT_NE(strSource.find(strExpected), std::string::npos) << strSource;
        ExpectCompiles(strFile);
    }
}

// Two degrees of "not written". An instruction without a C++ writer leaves a warning in the source
// and the run succeeds; one that has a writer but gets operands it cannot take is an error and
// fails the run. Code appears in neither case.
TEST_F(CppInstructionTest, RefusedAndUnknownInstructionsAreReportedAndWriteNoCode)
{
    // An instruction of the language that the C++ generator does not write: a plain warning
    // comment, logged; the run succeeds.
    const int nUnknown = Messages("BLD1529");
    int iErrors = -1;
    std::string strBody = Instruction(2581, {{"Work", m_pCode}, {"Work", m_pText}}, &iErrors);
    EXPECT_EQ(iErrors, 0);
    EXPECT_EQ(Messages("BLD1529"), nUnknown + 1);
    EXPECT_NE(strBody.find("// W-BLD-1529:Unsupported Action Diagram Instruction Type\n"), std::string::npos)
        << strBody;
    EXPECT_EQ(strBody.find("E* "), std::string::npos);
    ExpectCompiles(WinC() + "/Stmts.cpp");

    struct Case {
        const char* pszWhat;
        int iCode;
        std::vector<Param> params;
        const char* pszMessage;
    };
    const Case cases[] = {
        {"an occurrence from a decimal field", 1612, {{"Lines", nullptr}, {"Order", m_pPrice}}, "BLD1721"},
        {"a cast of an array to a single field", 1602, {{"Work", m_pCode}, {"Work", m_pTen}}, "GNL1707"},
        {"a cast of a structure from a field", 1602, {{"Work", m_pAddress}, {"Work", m_pCode}}, "GNL1708"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const int n = Messages(c.pszMessage);
        {
            // Built by hand and not through the helper Instruction, because the test reads the raw
            // source afterwards, the code and the comments, and not just the statements of the
            // entry function.
            Diagram d(m_pFunction);
            Add(d, c.iCode, c.params);
            EXPECT_TRUE(d.Save());
        }
        int iRunErrors = 0;
        EXPECT_EQ(Generate(m_pFunction, &iRunErrors), 0) << "a refused statement fails the run";
        EXPECT_GT(iRunErrors, 0);
        EXPECT_EQ(Messages(c.pszMessage), n + 1);
        const std::string strSource = Read("Stmts.cpp");
        // No trace of the code that the instruction would have written may be left, neither the
        // cast nor the index function of the occurrence.
        EXPECT_EQ(strSource.find("CastFrom"), std::string::npos);
        EXPECT_EQ(strSource.find("Lines_Ix( "), std::string::npos);
    }
}

// An HP-UX function carries the internal functions it reaches in its own source. UnixC is reached
// twice, from UnixA and from UnixB, and must be written once, or the source would define it twice.
// The order is that of the first meeting: A, B, C.
TEST_F(CppGenTest, AnHpuxFunctionWritesEachInternalFunctionItReachesOnceIntoItsOwnFiles)
{
    JnObj* pA = Function("Unix A", "External", "HPUXC", "UnixA");
    JnObj* pB = Function("Unix B", "Internal", "HPUXC", "UnixB");
    JnObj* pC = Function("Unix C", "Internal", "HPUXC", "UnixC");
    auto calls = [&](JnObj* pCaller, std::initializer_list<JnObj*> called) {
        Diagram d(pCaller);
        for (JnObj* p : called) static_cast<JnADFunctionCall*>(d.Add(BLK_FUNCTIONCALL))->SetBaseCalled(p);
        EXPECT_TRUE(d.Save());
    };
    calls(pA, {pB, pC});
    calls(pB, {pC});
    // The empty diagram is stored so that UnixC does not count an error for a missing one.
    calls(pC, {});
    int iErrors = -1;
    ASSERT_EQ(Generate(pA, &iErrors), 1);
    EXPECT_EQ(iErrors, 0);
    const std::string strDir = Src() + "/hpuxc/";
    const std::string strSource = ReadFileBytes(strDir + "UnixA.cpp");
    const std::string strHeader = ReadFileBytes(strDir + "UnixA.h");
    const size_t iA = strSource.find("RY_EXTERNAL_FNC UNIXA(pRyFncParameter p_parameter)\n");
    const size_t iB = strSource.find("RY_INTERNAL_FNC UnixB(pRyFncParameter p_parameter)\n");
    const size_t iC = strSource.find("RY_INTERNAL_FNC UnixC(pRyFncParameter p_parameter)\n");
    // A is asserted, and C is tested for npos after the ordering, since a missing C would satisfy
    // "less than" by being the largest number.
    ASSERT_NE(iA, std::string::npos) << strSource;
    EXPECT_LT(iA, iB);
    EXPECT_LT(iB, iC);
    EXPECT_NE(iC, std::string::npos) << strSource;
    EXPECT_EQ(iCount(strSource, "RY_INTERNAL_FNC UnixC(pRyFncParameter p_parameter)\n"), 1);
    EXPECT_EQ(iCount(strSource, "#include \"UnixA.h\""), 1);
    // Once for each of the three functions: each carries the name of the library they share,
    // UnixA, and not its own.
    EXPECT_EQ(iCount(strSource, "LPCSTR RYDLL_NAME = \"UnixA\";"), 3);
    for (const char* pszName : {"UnixB", "UnixC"})
        EXPECT_NE(strHeader.find(std::string("RY_INTERNAL_FNC ") + pszName + "(pRyFncParameter p_parameter);\n"),
                  std::string::npos)
            << strHeader;
    EXPECT_NE(strHeader.find("class RyDat_UnixC"), std::string::npos);
    // The internal functions get no files of their own, as their code is in UnixA.cpp and their
    // classes are in UnixA.h.
    EXPECT_FALSE(fs::exists(strDir + "UnixB.cpp"));
    EXPECT_FALSE(fs::exists(strDir + "UnixC.h"));
    ExpectCompiles(strDir + "UnixA.cpp");
}

namespace {
// A Windows generator that takes its function for a panel function.
class PanelGenerator : public JnWinCPPGenerator {
public:
    // Takes the same functions as its base; the one thing changed is the answer to fIsPanel.
    explicit PanelGenerator(JnObj* pFunction) : JnWinCPPGenerator(pFunction) {}
    // Answers 1 without a panel in the model, which leads the generator into its panel branches
    // without the test having to build a layout.
    int fIsPanel() override { return 1; }
};
} // namespace

// The same object is written in three ways: as a string in an ordinary WinC function, by resource
// id in a panel function, and as plain C++ text in a WinNTC function, where the engine is passed
// over.
TEST_F(CppSourceCallTest, AScriptRunsThroughItsEngineExceptInAWindowsNTFunction)
{
    // In the script the reference becomes AD.Field("Work<Code>"), a look-up by name. The NameField
    // line before the script gives the variable that name, so the name has to be the same in both
    // places.
    JnObj* pScript = SourceCode("Show Line", "MsgBox &(1)\n", {m_pCode}, "VBSCRIPT");
    {
        const std::string strSource = GeneratedWith(1605, pScript, nullptr, {{"Work", m_pCode, m_pCode}});
        EXPECT_NE(Unnumbered(strSource).find("    RyUserAPI::PrepareAPICall(p_fnc_data);\n#ifdef _WIN\n"
                                             "    RyActiveXAPI::NameField(&v->Work.Code, \"Work<Code>\");\n"),
                  std::string::npos)
            << strSource;
        EXPECT_NE(strSource.find("\");\n    RyActiveXAPI::RunScript(\"MsgBox AD.Field(\\\"Work<Code>\\\")\\n\", NULL, "
                                 "\"VBScript\");\n#endif //_WIN32\n"),
                  std::string::npos);
        ExpectCompiles(WinC() + "/Stmts.cpp");
    }
    {
        // A panel function runs its scripts by resource id, each from a text file of its own.
        {
            Diagram d(m_pFunction);
            // The same script twice. Each use gets its own id and its own text file, 8000 and
            // 8001; uses are not merged, unlike SQL statements.
            Instruction(d, 1605, pScript, nullptr, {{"Work", m_pCode, m_pCode}});
            Instruction(d, 1605, pScript, nullptr, {{"Work", m_pCode, m_pCode}});
            EXPECT_TRUE(d.Save());
        }
        PanelGenerator gen(m_pFunction);
        gen.Generate();
        const std::string strSource = Read("Stmts.cpp");
        EXPECT_NE(strSource.find("    RyActiveXAPI::RunScript(8000, \"VBScript\");\n"), std::string::npos);
        EXPECT_NE(strSource.find("    RyActiveXAPI::RunScript(8001, \"VBScript\");\n"), std::string::npos);
        // Pairs of the text file's name and its id, in the order of the statements. The id is part
        // of the name, so two scripts of one function cannot share a file.
        const std::vector<std::pair<std::string, int>> expected = {{"Stmts_ax8000", 8000}, {"Stmts_ax8001", 8001}};
        EXPECT_EQ(gen.rkScriptResources(), expected);
        EXPECT_EQ(ReadFileBytes(WinC() + "/Stmts_ax8001.txt"), "MsgBox AD.Field(\"Work<Code>\")\n");
    }
    {
        // A Windows NT function writes the script's text inline, without the preparation.
        JnObj* pSaved = m_pFunction;
        // GeneratedWith builds and generates m_pFunction, so the NT function takes its place for
        // one call and the old one is put back after it. The helper reads Stmts.cpp whatever the
        // function is; the source of this one is therefore read by its own path.
        m_pFunction = Function("Nt Show", "External", "WinNTC", "NtShow");
        const std::string strSource =
            GeneratedWith(1605, SourceCode("Nt Line", "Show();\n", {}, "VBSCRIPT"), nullptr, {});
        m_pFunction = pSaved;
        const std::string strNt = ReadFileBytes(Src() + "/winntc/NtShow.cpp");
        EXPECT_NE(strNt.find("    Show();\n"), std::string::npos) << strNt;
        EXPECT_EQ(strNt.find("PrepareAPICall"), std::string::npos);
        EXPECT_EQ(strNt.find("RunScript"), std::string::npos);
    }
}

// With a returned status among the Environment variable's fields, a call copies the status the
// called function returned into it.
TEST_F(CppCallTest, ACallCopiesTheReturnedStatusIntoTheEnvironment)
{
    const std::string strCopy = "v->Environment._Returned_status = v->st_returned;\n\n";
    // Without the field in the model no copy is written. This first half shows that the line found
    // below comes from the status field and not from calls in general.
    EXPECT_EQ(CallCode(Called({{"Head", m_pText, "Work", m_pText}})).find(strCopy), std::string::npos);
    // The field is made after the first generation, and nothing ties it to the function; its name
    // brings it into the Environment variable of the next run.
    Field("*Returned status", "Numeric", 5, 0, "Integer");
    const std::string strCode = CallCode(Called({{"Head", m_pText, "Work", m_pText}}));
    const size_t iCall = strCode.find("RyCallMgr::Call(");
    const size_t iCopy = strCode.find("    " + strCopy);
    EXPECT_NE(iCopy, std::string::npos) << strCode;
    // The status is there once the call has come back, so a copy placed before the call would
    // bring the status of an earlier one.
    EXPECT_LT(iCall, iCopy);
    ExpectCompiles(WinC() + "/Stmts.cpp");
}

// ---- Meta statements. ----

// Meta statements expand over the fields of a variable while the function's code is written.
class CppMetaTest : public CppInstructionTest {
protected:
    void SetUp() override
    {
        CppInstructionTest::SetUp();
        if (HasFatalFailure()) return;
        // A structure of three character fields, which meta statements see as three atoms. Single,
        // with one plain field, is the counterpart: a test over it needs no "||".
        m_pPlace = Field("Place", nullptr);
        for (const char* pszPart : {"Dock", "Bay", "Row"})
            ModelObjects::Trp(m_pPlace, pk_VERB_FldIncludesFld, Field(pszPart, "Character", 4));
        Variable(m_pFunction, pk_VERB_FncLocalFld, "Spot", {m_pPlace});
        Variable(m_pFunction, pk_VERB_FncLocalFld, "Single", {m_pCode});
        // Before holds the fields of Single and of Spot and serves as the partner in comparisons,
        // where the loop's field is compared with the same field of the other variable.
        Variable(m_pFunction, pk_VERB_FncLocalFld, "Before", {m_pCode, m_pPlace});
        m_pSeven = Number(7);
    }
    // A statement of the diagram: its depth below the root, its operation and parameters; an
    // operation of 0 is the assignment "Work<Code> = Order<Code>".
    struct Line {
        // 0 is the top level. A line may go one level deeper than the line before it, or back up
        // to any level above.
        int iDepth;
        int iCode;
        std::vector<Param> params;
    };
    // The entry function's statements of the function with the lines.
    std::string Meta(const std::vector<Line>& lines, int* piErrors = nullptr)
    {
        {
            Diagram d(m_pFunction);
            // The open blocks from the root down. For the depths 0, 1, 2, 0 the list is cut to the
            // root, the root and one block, the root and two blocks, and the root again, and its
            // last entry is the parent each time. A step of two levels would leave a null entry,
            // and the statement would fall to the root.
            std::vector<JnADBlock*> parents{d.Root()};
            for (const Line& l : lines) {
                parents.resize(static_cast<size_t>(l.iDepth) + 1);
                JnADBlock* p = nullptr;
                if (!l.iCode) {
                    p = d.Statement(BLK_ASSIGNMENT, "Work<Code> = Order<Code>", parents.back());
                } else {
                    p = d.Add(BLK_INSTRUCTION, parents.back());
                    JnADOperation* pOperation = static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0);
                    pOperation->SetCode(l.iCode);
                    for (const Param& a : l.params) {
                        auto* pParameter = new JnADParameter;
                        pParameter->SetOwner(m_pFunction, p, nullptr);
                        pParameter->SetToken(a.pszVariable ? &Var(a.pszVariable)->rKey() : nullptr, a.pObject, nullptr,
                                             nullptr);
                        pOperation->AddParameter(pParameter);
                    }
                }
                parents.push_back(p);
            }
            EXPECT_TRUE(d.Save());
        }
        int iErrors = 0;
        const int fOk = Generate(m_pFunction, &iErrors);
        EXPECT_EQ(fOk, iErrors == 0 ? 1 : 0) << "a run that counted errors fails";
        if (piErrors) *piErrors = iErrors;
        // The same cut as in CppInstructionTest::Instruction: from behind the line that sets up
        // the index pointer to the closing brace of the entry function.
        const std::string strSource = Read("Stmts.cpp");
        const size_t iFrom = strSource.find("m\t= &(v->MultiVarIndex);\n");
        const size_t iTo = strSource.find("\n}\n", iFrom);
        if (iFrom == std::string::npos || iTo == std::string::npos) return strSource;
        return Unnumbered(strSource.substr(iFrom + 25, iTo + 1 - iFrom - 25));
    }
    JnObj* m_pPlace = nullptr;
    JnObj* m_pSeven = nullptr;
};

// A meta test is worked out over the atoms of the loop's field. "Not empty" is true when one atom
// has a value, so its terms are joined by "||"; "set empty" writes a line for each. The Else is a
// block of its own and gets its body without taking over that of the test.
TEST_F(CppMetaTest, FieldTestsJoinTheAtomsAndAnElseTakesItsOwnBlock)
{
    struct Case {
        const char* pszWhat;
        std::vector<Line> lines;
        std::vector<const char*> code;
    };
    // The number 7 has to arrive in a character field as the string "7". The literal follows the
    // type of the field that receives it, not that of the value.
    const Case cases[] = {
        {"not empty over three atoms",
         {{0, 1102, {{"Spot", nullptr}}}, {1, 2512, {}}, {2, 0, {}}},
         {"    if( ( !v->Spot.Place.Dock.IfEmpty() ) ||\n        ( !v->Spot.Place.Bay.IfEmpty() ) ||\n"
          "        ( !v->Spot.Place.Row.IfEmpty() ) )\n    {\n",
          "            v->Work.Code = in->Order.Code;\n", "    }\n\n"}},
        {"equal over one atom",
         {{0, 1102, {{"Single", nullptr}}}, {1, 2535, {{"Before", nullptr}}}, {2, 0, {}}},
         {"    if( v->Single.Code == v->Before.Code )\n    {\n"}},
        {"empty with an Else",
         {{0, 1102, {{"Single", nullptr}}}, {1, 1101, {}}, {2, 0, {}}, {1, 2543, {}}, {2, 0, {}}},
         {"    if( v->Single.Code.IfEmpty() )\n    {\n            v->Work.Code = in->Order.Code;\n",
          "    }\n\n    else\n    {\n", "            v->Work.Code = in->Order.Code;\n    }\n\n"}},
        {"a number into a character field",
         {{0, 2547, {{nullptr, m_pSeven}}}, {0, 1102, {{"Single", nullptr}}}, {1, 1115, {{nullptr, m_pSeven}}}},
         {"    v->Single.Code = \"7\";\n"}},
        {"set empty over three atoms",
         {{0, 1102, {{"Spot", nullptr}}}, {1, 1116, {}}},
         {"    v->Spot.Place.Dock.SetEmpty();\n    v->Spot.Place.Bay.SetEmpty();\n    "
          "v->Spot.Place.Row.SetEmpty();\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        int iErrors = -1;
        const std::string strBody = NoComments(Meta(c.lines, &iErrors));
        EXPECT_EQ(iErrors, 0);
        // Each piece is searched on its own from the start, so this checks presence. The order
        // within a piece is fixed by its text, which is why the Else and its braces stand in one
        // string.
        for (const char* pszCode : c.code) EXPECT_NE(strBody.find(pszCode), std::string::npos) << pszCode << strBody;
        ExpectCompiles(WinC() + "/Stmts.cpp");
    }
}

// Statements that work with the loop's field itself: its names, casts in both directions, the
// occurrence of its variable, and a comparison. The two casts mirror each other, and the expected
// lines show which side is the target.
TEST_F(CppMetaTest, NamesCastsOccurrencesAndValuesOfTheLoopsField)
{
    struct Case {
        const char* pszWhat;
        std::vector<Line> lines;
        const char* pszCode;
        // Says whether the source of the case is to be compiled as well as compared.
        bool fCompiles;
    };
    const Case cases[] = {
        {"the name of a meta variable's value",
         {{0, 2547, {{nullptr, m_pSeven}}}, {0, 2556, {{nullptr, m_pSeven}, {"Work", m_pText}}}},
         "    v->Work.Text = \"7\";\n",
         true},
        {"the symbolic name of the field, appended",
         {{0, 1102, {{"Single", nullptr}}}, {1, 2590, {{"Work", m_pText}}}},
         "    v->Work.Text = v->Work.Text + RyCharFld(\"Code\");\n",
         true},
        {"the external name of the field, appended",
         {{0, 1102, {{"Single", nullptr}}}, {1, 2591, {{"Work", m_pText}}}},
         "    v->Work.Text = v->Work.Text + RyCharFld(v->Single.Code);\n",
         true},
        {"a cast from a field into the loop's",
         {{0, 1102, {{"Single", nullptr}}}, {1, 2578, {{"Work", m_pAmount}}}},
         "    v->Single.Code.CastFrom(v->Work.Amount);\n",
         true},
        {"a cast from the loop's field",
         {{0, 1102, {{"Single", nullptr}}}, {1, 2577, {{"Work", m_pAmount}}}},
         "    v->Work.Amount.CastFrom(v->Single.Code);\n",
         true},
        {"the occurrence of the loop's variable",
         {{0, 1102, {{"Lines", nullptr}}}, {1, 2583, {{"Order", m_pQuantity}}}},
         "    m->Lines = m->Lines_Ix( in->Order.Quantity - 1 );\n",
         true},
        {"a number compared with a character field",
         {{0, 2547, {{nullptr, m_pSeven}}},
          {0, 1102, {{"Single", nullptr}}},
          {1, 2584, {{nullptr, m_pSeven}}},
          {2, 0, {}}},
         "    if( v->Single.Code == \"7\" )\n    {\n            v->Work.Code = in->Order.Code;\n    }\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        int iErrors = -1;
        const std::string strBody = NoComments(Meta(c.lines, &iErrors));
        EXPECT_EQ(iErrors, 0);
        EXPECT_NE(strBody.find(c.pszCode), std::string::npos) << strBody;
        if (c.fCompiles) ExpectCompiles(WinC() + "/Stmts.cpp");
    }
}

// The function to call is held by a meta variable and is known after the statements are expanded.
// The caller's header must declare its parameter blocks all the same, which compiling the source
// checks.
TEST_F(CppMetaTest, AMetaCallIsWrittenAndItsFunctionDeclaredInTheHeader)
{
    JnObj* pHelper = Function("Meta Helper", "Internal", "WinC", "MetaHelp");
    {
        Diagram d(pHelper);
        ASSERT_TRUE(d.Save());
    }
    int iErrors = -1;
    const std::string strBody =
        NoComments(Meta({{0, 2547, {{nullptr, pHelper}}}, {0, 1113, {{nullptr, pHelper}}}}, &iErrors));
    EXPECT_EQ(iErrors, 0);
    EXPECT_NE(strBody.find("RyCallMgr::Call(p_fnc_data, &v->RyIn_MetaHelp, &v->RyOut_MetaHelp, RY_RTDI_MetaHelp);"),
              std::string::npos)
        << strBody;
    ExpectCompiles(WinC() + "/Stmts.cpp");
}

// The echo comment shows what a meta statement stood for with the loop's field filled in. It
// follows a user default, while the code does not: the same test is written with and without the
// comment.
TEST_F(CppMetaTest, EchoesFollowTheCommentOptionAndStatementsWithoutLoopWriteNothing)
{
    const std::vector<Line> lines = {{0, 1102, {{"Single", nullptr}}}, {1, 2512, {}}, {2, 0, {}}};
    EXPECT_NE(Meta(lines).find("// If  Single<Code> is not empty  { "), std::string::npos);
    SetDefault("Build", "Comments", 0);
    const std::string strQuiet = Meta(lines);
    // The default belongs to the program and not to this test, so it is set back at once, before
    // an expectation can be reached.
    SetDefault("Build", "Comments", 1);
    EXPECT_EQ(strQuiet.find("If  Single<Code>"), std::string::npos) << strQuiet;
    EXPECT_NE(strQuiet.find("    if( !v->Single.Code.IfEmpty() )\n"), std::string::npos) << strQuiet;
    // Outside any loop there is no field to test, empty or set.
    int iErrors = -1;
    // Three statements outside a loop: a test with a Set under it, and a "set empty". There is no
    // field for them to act on, so they are dropped with everything below them, and this is no
    // error.
    const std::string strNone = Meta({{0, 2512, {}}, {1, 0, {}}, {0, 1116, {}}}, &iErrors);
    EXPECT_EQ(iErrors, 0);
    EXPECT_EQ(strNone.find("IfEmpty"), std::string::npos) << strNone;
    EXPECT_EQ(strNone.find("SetEmpty"), std::string::npos) << strNone;
    EXPECT_EQ(strNone.find("v->Work.Code = "), std::string::npos) << strNone;
}

// A structure-free variable with fifty fields checks that the expansion has no small upper limit
// and loses no group.
TEST_F(CppMetaTest, AFieldLoopOverFiftyFieldsWritesFiftyGroups)
{
    std::vector<JnObj*> fields;
    // Names that differ in their letters: a member name keeps no digits.
    for (int i = 0; i < 50; ++i) {
        // Two letters count up like digits: field 0 is WideAa, field 25 is WideAz, field 26 WideBa
        // and the last one, 49, WideBx. Names that ended in figures would fall together once the
        // digits are dropped.
        const std::string strName = std::string("Wide") + char('A' + i / 26) + char('a' + i % 26);
        fields.push_back(Field(strName.c_str(), "Character", 8));
    }
    JnObj* pVar = pobjRyHasOrCreateVariable("Wide");
    for (JnObj* pField : fields) {
        // The variable is looked up once and the triples are made here, because the helper
        // Variable takes an initializer list, which cannot be filled in a loop.
        JnTriple* t = ModelObjects::Trp(m_pFunction, pk_VERB_FncLocalFld, pField);
        ModelObjects::Trp(t, pk_VERB_TrpForPflVar, pVar);
    }
    int iErrors = -1;
    const std::string strBody = NoComments(
        Meta({{0, 1102, {{"Wide", nullptr}}}, {1, 2512, {}}, {2, 1116, {}}, {1, 2543, {}}, {2, 0, {}}}, &iErrors));
    EXPECT_EQ(iErrors, 0);
    // One test, one body and one Else for each field. Equal counts of 50 show that no group lost
    // its Else and that none was written twice.
    EXPECT_EQ(iCount(strBody, "    if( !v->Wide.Wide"), 50) << strBody;
    EXPECT_EQ(iCount(strBody, ".SetEmpty();\n"), 50);
    EXPECT_EQ(iCount(strBody, "    else\n"), 50);
    ExpectCompiles(WinC() + "/Stmts.cpp");
}

// Every instruction of the statement census (but the meta statements, the view instructions
// and those the panel class writes) generated alone: each is written, refused, or listed as
// having no C++ writer.
TEST_F(CppInstructionTest, EveryInstructionOfTheCensusWritesCodeOrAMessage)
{
    // The panel, report, focus, state and message instructions are written by the panel class;
    // the view instructions need a view (their tests have one); Go Sub needs a subroutine and
    // source code calls, Exec SQL and messages their objects (their tests have them).
    const std::set<int> elsewhere = {1201, 1202, 1203, 1211, 1212, 1213, 1214, 1301, 1506, 1604, 1605,
                                     1606, 1607, 1608, 1609, 2500, 2501, 2502, 2503, 2506, 2507, 2508,
                                     2511, 2519, 2520, 2527, 2533, 2534, 2564, 2575, 2580};
    // The census is read from the source tree, so a form added there is tested without a change to
    // this test.
    const StatementCensus census = ReadStatementCensus(TARN_SOURCE_ROOT);
    ASSERT_TRUE(census.fRead);
    // The function given here names the forms to leave out: the view instructions by their range
    // and the two for the transaction, besides those in the list.
    const std::vector<CensusForm> forms = CensusForms(census, [&](int iId) {
        return (iId >= 1401 && iId <= 1419) || iId == 1503 || iId == 1504 || elsewhere.count(iId);
    });
    // Guards the test itself: if the census could not be read properly and gave no forms, the
    // comparison below would pass without having tested anything.
    ASSERT_GT(forms.size(), 20u);
    ASSERT_FALSE(census.withoutWriter.at("C++").empty());
    EXPECT_EQ(Census(forms, census.withoutWriter.at("C++")), std::vector<std::string>());
}

// The C++ census on forms a fixture adds, each alone: a new form on DeleteObject's id has its
// C++ writer and passes; one on Get Parameters' id has none and fails unless a row names it by
// its id and keyword; a listed form that has a writer fails. Each complaint names the form.
TEST_F(CppInstructionTest, TheCensusNamesAFormWithoutAWriterThatItDoesNotListAndAListedFormWithOne)
{
    // Two real operations under an invented keyword. The operation decides whether a writer
    // exists, and the keyword is what the list has to name, so the cases can vary one without the
    // other.
    const CensusForm written = {kOpDeleteObject, "Fixture Form", "3"},
                     unwritten = {kOpGetParameters, "Fixture Form", "1"};
    struct Case {
        const char* pszWhat;
        CensusForm form;
        std::set<CensusFormName> listed;
        std::vector<std::string> complaints;
    };
    // A row counts for its id and its keyword together: one for "Get Parameters" does not excuse
    // "Fixture Form" on the same id. The last case guards the other side, a row that stays in the
    // list after its form has got a writer.
    const Case cases[] = {
        {"a new form with a C++ writer", written, {}, {}},
        {"a new form without one",
         unwritten,
         {},
         {"1703 Fixture Form: no C++ writer, and the census does not list it"}},
        {"a new form without one, listed", unwritten, {{kOpGetParameters, "Fixture Form"}}, {}},
        {"a row of another keyword on its id",
         unwritten,
         {{kOpGetParameters, "Get Parameters"}},
         {"1703 Fixture Form: no C++ writer, and the census does not list it"}},
        {"a listed form with a writer",
         written,
         {{kOpDeleteObject, "Fixture Form"}},
         {"2612 Fixture Form: written in C++, and the census lists it without a writer (take it off the list)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        EXPECT_EQ(Census({c.form}, c.listed), c.complaints);
    }
}

// The run-time design information tables of a generated function.
class CppRtdiTest : public CppStatementTest {
protected:
    // The source of the statement function with an empty diagram, with debugging on when asked
    // (then every variable gets its rows).
    std::string Source(int fDebug)
    {
        // The build file is replaced when debugging is asked for and is not set back, so within
        // one test every later generation has debugging too.
        if (fDebug) WriteBuild("[AD debug]\nGen=1\n");
        {
            Diagram d(m_pFunction);
            EXPECT_TRUE(d.Save());
        }
        EXPECT_EQ(Generate(m_pFunction), 1);
        return Read("Stmts.cpp");
    }
    // The lines of the method of that name, from its head to its closing brace.
    static std::string Method(const std::string& strSource, const std::string& strHead)
    {
        const size_t iFrom = strSource.find(strHead);
        if (iFrom == std::string::npos) return "";
        // Adds the three characters of the closing brace and its line feeds, so the result is the
        // whole method. A method that is not found gives an empty string, and the searches in it
        // then fail with that as their message.
        return strSource.substr(iFrom, strSource.find("\n}\n", iFrom) + 3 - iFrom);
    }
    static std::vector<std::string> Rows(const std::string& strMethod, const std::string& strMacro)
    {
        std::vector<std::string> rows;
        std::stringstream lines(strMethod);
        for (std::string strLine; std::getline(lines, strLine);)
            if (strLine.find(strMacro) != std::string::npos) rows.push_back(strLine);
        return rows;
    }
};

// The smallest set of tables. The number given to each Create call has to be the number of rows
// that follow, so the tests compare both: one function, the input block and the input Order, and
// the three fields of Order.
TEST_F(CppRtdiTest, AFunctionWithoutCallsHasOneFunctionRowAndItsOwnBlockAndParameters)
{
    const std::string strSource = Source(0);
    const std::string strFnc = Method(strSource, "RyPtrArray*  RyFnc_Stmts::SetRTDIFncArray()");
    EXPECT_NE(strFnc.find("    CreateRTDIFncArray(1);\n\n"), std::string::npos) << strFnc;
    ASSERT_EQ(Rows(strFnc, "RY_RTDI_FNCD(").size(), 1u) << strFnc;
    EXPECT_NE(strFnc.find("RY_RTDI_FNCD( 0    , 0x"), std::string::npos) << strFnc;
    EXPECT_NE(strFnc.find(", \"Statements\", orders.Stmts, Stmts, Internal, WinC, \"\",\"\", 0);\n"), std::string::npos)
        << strFnc;
    EXPECT_NE(strSource.find("    return GetRTDIFncArray();\n}\n\n"), std::string::npos) << strFnc;
    // Without debugging only the parameters get rows: the input block, then the input.
    const std::string strVar = Method(strSource, "RyPtrArray*  RyFnc_Stmts::SetRTDIVarArray()");
    const std::vector<std::string> vars = Rows(strVar, "RY_RTDI_VAR(");
    ASSERT_EQ(vars.size(), 2u) << strVar;
    EXPECT_EQ(vars[0], "    RY_RTDI_VAR( 0    , 0x0       , \"cRyIn_Stmts\", RyIn_Stmts, vc_Input, Stmts, 0);");
    // Order follows its block as the second variable row. The local variables Work, Other and
    // Apart have none, as debugging is off.
    EXPECT_NE(vars[1].find(", \"Order\", Order0, vc_Input, Stmts, 0);"), std::string::npos) << vars[1];
    const std::string strMap = Method(strSource, "RyPtrArray*  RyFnc_Stmts::SetRTDIFncVarMapArray()");
    EXPECT_NE(strMap.find("RY_RTDI_FNCVAR( 0    , 0    , GetInVariable(), 0);   /* RyIn_Stmts */"), std::string::npos)
        << strMap;
    EXPECT_NE(strMap.find("RY_RTDI_FNCVAR( 1    , 1    , &((RyIn_Stmts*)GetInVariable())->Order0, 0);   /* Order */"),
              std::string::npos)
        << strMap;
    // The input's fields, numbered from 0 without a returned status.
    const std::string strOrder = Method(strSource, "RyPtrArray*  RyIn_Stmts::cOrder0::SetRTDIVarFldMapArray()");
    // Three fields: Quantity, Unit Price and Code. The block around them maps none itself, hence
    // the 0 further down.
    EXPECT_NE(strOrder.find("    CreateRTDIVarFldMapArray(3);\n\n    int iID = 0;\n"), std::string::npos) << strOrder;
    EXPECT_NE(strOrder.find("RY_RTDI_VARFLD( iID++, 0    , &Quantity_1, fuInput, 0); /* Quantity_1 */"),
              std::string::npos)
        << strOrder;
    const std::string strBlock = Method(strSource, "RyPtrArray*  RyIn_Stmts::SetRTDIVarFldMapArray()");
    EXPECT_NE(strBlock.find("CreateRTDIVarFldMapArray(0);"), std::string::npos) << strBlock;
    const std::string strFld = Method(strSource, "RyPtrArray*  RyFnc_Stmts::SetRTDIFldArray()");
    EXPECT_NE(strFld.find("CreateRTDIFldArray(3);"), std::string::npos) << strFld;
    EXPECT_NE(strFld.find("RY_RTDI_FLDD( 0    , 0x"), std::string::npos) << strFld;
    ExpectCompiles(WinC() + "/Stmts.cpp");
}

TEST_F(CppRtdiTest, SharedFieldsStandOnceOccurrencesLoopAndNamesAreEscaped)
{
    JnObj* pCodes = Field("Codes", "Character", 10);
    ModelObjects::Trp(pCodes, pk_VERB_FldOccursNbr, ModelObjects::Obj("5", pk_TYPE_Number, pCodes));
    Variable(m_pFunction, pk_VERB_FncLocalFld, "Bob's List", {pCodes});
    Variable(m_pFunction, pk_VERB_FncLocalFld, "Triple", {m_pStep}, 3);
    // Debugging is needed here, because the variables under test are local and get their rows with
    // it alone.
    const std::string strSource = Source(1);
    // One variable row for the three occurrences, three map rows written by one line in a loop.
    const std::string strVar = Method(strSource, "RyPtrArray*  RyFnc_Stmts::SetRTDIVarArray()");
    const std::vector<std::string> triple = Rows(strVar, "\"Triple\"");
    ASSERT_EQ(triple.size(), 1u) << strVar;
    EXPECT_NE(triple[0].find(", vc_Local, Stmts, 3);"), std::string::npos) << triple[0];
    // The apostrophe of the model name becomes a backquote in the table's text. The class name of
    // the same variable, searched for below, has an underscore in that place.
    EXPECT_NE(strVar.find("\"Bob`s List\""), std::string::npos) << strVar;
    EXPECT_EQ(strVar.find("Bob's"), std::string::npos) << strVar;
    const std::string strMap = Method(strSource, "RyPtrArray*  RyFnc_Stmts::SetRTDIFncVarMapArray()");
    const size_t iLoop = strMap.find("    {for( int imx_0=0; imx_0<3; imx_0++){ \n");
    ASSERT_NE(iLoop, std::string::npos) << strMap;
    const size_t iRow = strMap.find("        RY_RTDI_FNCVAR( ", iLoop);
    ASSERT_NE(iRow, std::string::npos) << strMap;
    // The row is cut out of the loop to check its three uses of the loop variable: in the running
    // id, in the element's address and as the occurrence number.
    const std::string strRow = strMap.substr(iRow, strMap.find('\n', iRow) - iRow);
    EXPECT_NE(strRow.find("+imx_0, "), std::string::npos) << strRow;
    EXPECT_NE(strRow.find("GetDatVariable())->Triple"), std::string::npos) << strRow;
    EXPECT_NE(strRow.find("[imx_0], imx_0);   /* Triple */"), std::string::npos) << strRow;
    // Occurrence rows: each variable one, the triple three.
    const std::vector<std::string> vars = Rows(strVar, "RY_RTDI_VAR(");
    // The map has a row for each occurrence and the variable table one for each variable. Triple
    // counts three times in the first and once in the second, so the map is larger by exactly 2.
    EXPECT_NE(strMap.find("CreateRTDIFncVarMapArray(" + std::to_string(vars.size() + 2) + ");"), std::string::npos)
        << strMap;
    // Text stands in Work and Other, Street in both addresses: each once in the field table.
    const std::string strFld = Method(strSource, "RyPtrArray*  RyFnc_Stmts::SetRTDIFldArray()");
    // The same field in two variables is one row, as the table describes fields and not their
    // uses. For Address.Street the path is part of what is compared.
    EXPECT_EQ(Rows(strFld, "\"Text\", Text_").size(), 1u) << strFld;
    EXPECT_EQ(Rows(strFld, "\"Address.Street\", Address_").size(), 1u) << strFld;
    // The character array: byte length 10, five occurrences, the display path's bound.
    const std::vector<std::string> codes = Rows(strFld, "\"Codes[| 5]\"");
    ASSERT_EQ(codes.size(), 1u) << strFld;
    EXPECT_NE(codes[0].find(", 10   , 0    , 10   , 5    , \"Codes[| 5]\", Codes_"), std::string::npos) << codes[0];
    // The array's map row loops over its elements.
    const std::string strList = Method(strSource, "::cBob_s_List");
    EXPECT_NE(strList.find("CreateRTDIVarFldMapArray(5);"), std::string::npos) << strList;
    ExpectCompiles(WinC() + "/Stmts.cpp");
}

TEST_F(CppRtdiTest, AReturnedStatusNumbersTheOthersFromTwoAndStandsTwiceWithIdOne)
{
    JnObj* pStatus = Field("*Returned status", "Character", 1);
    // The status is in the output beside Code, and, because of its name, in the Environment
    // variable as well: two places where the maps meet it.
    Variable(m_pFunction, pk_VERB_FncOutputFld, "Outcome", {pStatus, m_pCode});
    const std::string strSource = Source(0);
    // The environment and the output hold the status; each map meets it twice, counting and
    // writing, and each meeting stands in the field table with id 1.
    const std::string strVar = Method(strSource, "RyPtrArray*  RyFnc_Stmts::SetRTDIVarArray()");
    EXPECT_NE(strVar.find("\"Environment\", Environment"), std::string::npos) << strVar;
    const std::string strFld = Method(strSource, "RyPtrArray*  RyFnc_Stmts::SetRTDIFldArray()");
    const std::vector<std::string> status = Rows(strFld, "RY_RTDI_FLDD( 1    ,");
    // Two variables times two passes, the count and the writing, make four rows. Other fields are
    // written once however often they are met, so the status is the exception.
    EXPECT_EQ(status.size(), 4u) << strFld << strVar;
    for (const std::string& strRow : status) EXPECT_NE(strRow.find("\"*Returned status\""), std::string::npos);
    // With a returned status in the function, id 1 is its own and the other fields start at 2;
    // without one they start at 0, as in the first test of this fixture.
    EXPECT_NE(strFld.find("RY_RTDI_FLDD( 2    ,"), std::string::npos) << strFld;
    EXPECT_EQ(strFld.find("RY_RTDI_FLDD( 0    ,"), std::string::npos) << strFld;
    // The own input block maps the returning status.
    const std::string strBlock = Method(strSource, "RyPtrArray*  RyIn_Stmts::SetRTDIVarFldMapArray()");
    EXPECT_NE(strBlock.find("RY_RTDI_VARFLD( iID++, 0    , RY_RTDI_GET_RETURNING_STATUS, fuDual, 0); /* *Returning "
                            "status */"),
              std::string::npos)
        << strBlock;
    ExpectCompiles(WinC() + "/Stmts.cpp");
}

TEST_F(CppRtdiTest, AFieldHeldBothWaysAndAllBelowItMapAsDual)
{
    // Order holds Address in and out; the output's fields stay outputs.
    Variable(m_pFunction, pk_VERB_FncDualFld, "Order", {m_pAddress});
    Variable(m_pFunction, pk_VERB_FncOutputFld, "Result", {m_pStep});
    const std::string strSource = Source(0);
    const std::string strOrder = Method(strSource, "RyPtrArray*  RyIn_Stmts::cOrder0::SetRTDIVarFldMapArray()");
    const std::vector<std::string> rows = Rows(strOrder, "RY_RTDI_VARFLD(");
    // Three inputs and the two members of Address. The structure itself has no row; its use,
    // "fuDual", has to come down to Street and City.
    ASSERT_EQ(rows.size(), 5u) << strOrder;
    for (const std::string& strRow : rows) {
        const bool fAddress = strRow.find("&Address_") != std::string::npos;
        EXPECT_NE(strRow.find(fAddress ? ", fuDual, 0);" : ", fuInput, 0);"), std::string::npos) << strRow;
    }
    EXPECT_EQ(iCount(strOrder, ", fuDual, 0);"), 2) << strOrder;
    const std::string strResult = Method(strSource, "::cResult");
    EXPECT_NE(strResult.find(", fuOutput, 0); /* Step_"), std::string::npos) << strResult;
    EXPECT_EQ(strResult.find("fuDual"), std::string::npos) << strResult;
    ExpectCompiles(WinC() + "/Stmts.cpp");
}

TEST_F(CppMetaTest, TextDefinedWritesTheObjectsTextEscapedIntoTheField)
{
    struct Case {
        const char* pszWhat;
        // Null: the message has no text at all.
        const char* pszText;
        // Null: nothing is written.
        const char* pszCode;
    };
    // An empty text and no text are different cases: the first sets the field to an empty string,
    // the second writes no statement. Quotes and backslashes are escaped, so the run time sees the
    // text as it stands in the model.
    const Case cases[] = {
        {"a message with quotes and a backslash", "Say \"hi\" \\ go",
         "    v->Work.Text = \"Say \\\"hi\\\" \\\\ go\";\n"},
        {"an empty text", "", "    v->Work.Text = \"\";\n"},
        {"no text", nullptr, nullptr},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        JnObj* pMessage = ModelObjects::Obj(("Greeting " + std::to_string(++i)).c_str(), pk_TYPE_Message);
        // Skipped for the null case, so that the message object exists but its text property was
        // never given a value.
        if (c.pszText) {
            JnLargeProperty* pText = pMessage->pkGetLargeProperty(LP_MESSAGE);
            ASSERT_TRUE(pText && pText->fSetText(c.pszText, static_cast<LONG>(std::strlen(c.pszText) + 1)));
        }
        int iErrors = -1;
        const std::string strBody = NoComments(
            Meta({{0, 2547, {{nullptr, pMessage}}}, {0, 2559, {{nullptr, pMessage}, {"Work", m_pText}}}}, &iErrors));
        EXPECT_EQ(iErrors, 0);
        if (c.pszCode)
            EXPECT_NE(strBody.find(c.pszCode), std::string::npos) << strBody;
        else
            EXPECT_EQ(strBody.find("v->Work.Text ="), std::string::npos) << strBody;
        ExpectCompiles(WinC() + "/Stmts.cpp");
    }
}

// ---- A whole function. ----

// One function with a view it reads in a loop, a dialog panel it writes and reads, a call,
// instructions, a meta loop with a field test and its Else, the returned and view status
// fields, debugging hooks and every table (the called function's dual parameter mapped
// "fuDual", its database connection named): its source, header, SQL strings file and resource
// script against golden files, the source compiled against the stub run time and the script
// by the resource compiler.
// Generated names are numbered in order of first use, so the files are the same in every run.
TEST_F(CppViewTest, AWholeFunctionWritesItsSourceHeaderAndStatementsAsTheGoldenFiles)
{
    // With debugging every variable and the called function get their rows.
    WriteBuild("[AD debug]\nGen=1\n");
    Field("*Returned status", "Numeric", 5, 0, "Integer");
    Field("*View status", "Numeric", 4, 0, "Integer");
    JnObj* pFunction = Accessor("Customer Review", "CustRev", m_pView, {m_pRegion, m_pCode});
    Variable(pFunction, pk_VERB_FncInputFld, "Request", {m_pRegion});
    Variable(pFunction, pk_VERB_FncOutputFld, "Result", {m_pBalance});
    Variable(pFunction, pk_VERB_FncLocalFld, "Work", {m_pName, m_pBalance});
    JnObj* pCount = Field("Count", "Numeric", 5, 0, "Integer");
    Variable(pFunction, pk_VERB_FncLocalFld, "Span", {pCount});
    // The panel shows the name and balance in the region of Review, with a push button.
    JnObj* pReview = pobjRyHasOrCreateVariable("Review");
    // The panel is needed as its own class to reach the layout. The ASSERT keeps the lines below
    // from working on a null pointer if the model made a plain object.
    auto* pPanel = dynamic_cast<JnPnlObj*>(ModelObjects::Obj("Customer Review Window", pk_TYPE_Panel, pFunction));
    ASSERT_NE(pPanel, nullptr);
    {
        // The layout is a data instance that is made, filled, saved and released again within this
        // block. Nothing outside keeps a pointer into it; the generator loads the saved layout
        // itself.
        JnPanel* pLayout = pPanel->pkCreateDataInstance(1, PLM_DESIGN);
        ASSERT_NE(pLayout, nullptr);
        // A dialog.
        EXPECT_TRUE(pLayout->fSetPropertyValue(38, 3L));
        JnPnlElem* pRegion = pLayout->pkCreateElement(3);
        pRegion->SetName("Review");
        JnSvJnObj variable;
        variable.SetObj(pReview);
        // Ties the region to the variable Review. The fields made below belong to the region and
        // are reached in the code through that variable.
        EXPECT_TRUE(pRegion->fSetPropertyValue(67, &variable, nullptr));
        EXPECT_TRUE(pLayout->fAddPanelElement(pRegion));
        for (JnObj* pField : {m_pName, m_pBalance}) EXPECT_NE(JnPEField::pkCreateField(pRegion, pField), nullptr);
        JnPnlElem* pButton = pLayout->pkCreateElement(5);
        pButton->SetName("OK");
        EXPECT_TRUE(pButton->fSetPropertyValue(5, "OK"));
        EXPECT_TRUE(pLayout->fAddPanelElement(pButton));
        EXPECT_TRUE(pLayout->fSave(6));
        pPanel->DeleteDataInstance(1);
    }
    // The layout alone is not enough. The triples from here on tell the model which panel the
    // function has, which variable its region is and which fields it shows; they have to agree
    // with the elements saved above.
    ModelObjects::Trp(pFunction, pk_VERB_FncPanelPnl, pPanel);
    ModelObjects::Trp(pPanel, pk_VERB_PnlRegionVar, pReview);
    for (JnObj* pField : {m_pName, m_pBalance})
        if (JnTriple* t = ModelObjects::Trp(pPanel, pk_VERB_PnlDisplaysFld, pField))
            ModelObjects::Trp(t, pk_VERB_TrpForAflVar, pReview);
    JnObj* pCalled = Function("Credit Check", "Internal", "WinC", "CredChk");
    ModelObjects::Trp(pCalled, pk_VERB_FncDbConnectNme, Name("Credit"));
    Variable(pCalled, pk_VERB_FncInputFld, "Account", {m_pCode});
    // Account holds Code as an input and Balance both ways, through a second call with the same
    // variable name. The check of "fuDual" at the end is about this field.
    Variable(pCalled, pk_VERB_FncDualFld, "Account", {m_pBalance});
    {
        Diagram d(pCalled);
        ASSERT_TRUE(d.Save());
    }
    {
        Diagram d(pFunction);
        // A shorter form of Instr with the diagram and the function filled in. The parent is
        // always given, null for the top level, so that the nesting can be read off the calls.
        auto add = [&](int iCode, const std::vector<std::pair<const char*, JnObj*>>& params, JnADBlock* pParent) {
            return Instr(d, pFunction, iCode, params, pParent);
        };
        d.Statement(BLK_ASSIGNMENT, "Key<Region> = Request<Region>");
        // Put writes the panel, Get reads it back.
        add(1203, {}, nullptr);
        add(1202, {}, nullptr);
        add(kFetchGE, {{"Key", nullptr}}, nullptr);
        JnADBlock* pLoop = d.Statement(BLK_WHILE, "Key<Region> == Request<Region>");
        add(1602, {{"Work", m_pBalance}, {"View", m_pBalance}}, pLoop);
        add(1603, {{"Work", m_pName}, {"View", m_pName}, {"Span", pCount}, {"Span", pCount}}, pLoop);
        auto* pCall = static_cast<JnADFunctionCall*>(d.Add(BLK_FUNCTIONCALL, pLoop));
        pCall->SetBaseCalled(pCalled);
        JnContainer<JnADBind> bindings;
        // The two parameters take their arguments from different variables: Code from the view's
        // row just read, Balance from Work, which also receives it back.
        for (JnObj* pField : {m_pCode, m_pBalance}) {
            auto* pBind = new JnADBind;
            pBind->SetVariables(&Var(pCalled, "Account")->rKey(), pField,
                                &Var(pFunction, pField == m_pCode ? "View" : "Work")->rKey(), pField);
            bindings.AddToTail(pBind);
        }
        pCall->SetBinding(1, pCalled, &bindings);
        add(kFetchNext, {}, pLoop);
        // The meta loop over Work: each field not empty is set empty, the others notified.
        JnADBlock* pFields = add(1102, {{"Work", nullptr}}, nullptr);
        // The inner call runs first and gives the block of the test, which the outer call then
        // uses as its parent. The line therefore reads from the inside out: the test under the
        // loop, the statement under the test.
        add(1116, {}, add(2512, {}, pFields));
        add(2567, {{"Key", m_pCode}}, add(2543, {}, pFields));
        d.Statement(BLK_ASSIGNMENT, "Result<Balance> = Work<Balance>");
        add(kClose, {}, nullptr);
        ASSERT_TRUE(d.Save());
    }
    int iErrors = -1;
    ASSERT_EQ(Generate(pFunction, &iErrors), 1);
    EXPECT_EQ(iErrors, 0);
    ExpectGolden(WinC() + "/CustRev.cpp", "custrev.cpp.golden");
    ExpectGolden(WinC() + "/CustRev.h", "custrev.h.golden");
    ExpectGolden(WinC() + "/CustRev.str", "custrev.str.golden");
    ExpectGolden(WinC() + "/CustRev.rc", "custrev.rc.golden");
    ExpectCompiles(WinC() + "/CustRev.cpp");
    // The script has to pass the resource compiler as well as match its golden file, as a golden
    // file recorded from a faulty script would still compare equal.
    const std::string strCompiled = CompileResourceScript(WinC() + "/CustRev.rc", m_dir.path());
    EXPECT_NE(strCompiled.find("compiled"), std::string::npos) << strCompiled;
    // The called function's Account passes Balance both ways.
    const std::string strSource = Read("CustRev.cpp");
    const size_t iAccount = strSource.find("::cRyIn_CredChk::cAccount");
    ASSERT_NE(iAccount, std::string::npos);
    EXPECT_NE(strSource.find(", fuDual, 0); /* Balance_", iAccount), std::string::npos) << strSource.substr(iAccount);
    // A second run writes the same files.
    const std::string strFirst = Read("CustRev.cpp") + Read("CustRev.h") + Read("CustRev.str") + Read("CustRev.rc");
    // Without a new run the second generation would belong to the first one, with the files
    // already taken. Equal text then shows that names are numbered from the start again and do not
    // go on from the last run.
    JnGnrNewRun();
    ASSERT_EQ(Generate(pFunction), 1);
    EXPECT_EQ(Read("CustRev.cpp") + Read("CustRev.h") + Read("CustRev.str") + Read("CustRev.rc"), strFirst);
}

// In a loop over a view's fields the symbolic name of each is its column's name, or with table
// access its correlated name.
TEST_F(CppViewTest, TheSymbolicNameOfAViewFieldInAMetaLoopIsItsColumnName)
{
    struct Case {
        const char* pszFile;
        const char* pszAccess;
        const char* pszCall;
    };
    // The two views differ in their type alone. The name is asked from the column object at run
    // time, which is why the expected code is a method call and not a literal.
    const Case cases[] = {{"CustNam", nullptr, ".GetColumnName());\n"},
                          {"CustCor", "Table_access", ".GetCorrelatedName());\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszFile);
        JnObj* pView = m_pView;
        if (c.pszAccess) {
            pView = View((std::string("Table View ") + c.pszFile).c_str(), "ODBC", {m_pRegion, m_pCode}, "CUSTTB");
            ModelObjects::Trp(pView, pk_VERB_VwTypeSys, System(c.pszAccess));
        }
        JnObj* pFunction =
            Accessor((std::string("Customer Names ") + c.pszFile).c_str(), c.pszFile, pView, {m_pRegion, m_pCode});
        Variable(pFunction, pk_VERB_FncLocalFld, "Work", {m_pName});
        {
            Diagram d(pFunction);
            // The inner Instr makes the loop over the view and is the parent of the instruction
            // that appends the name, so the order on the page is the reverse of the nesting.
            Instr(d, pFunction, 2590, {{"Work", m_pName}}, Instr(d, pFunction, 1102, {{"View", nullptr}}));
            ASSERT_TRUE(d.Save());
        }
        int iErrors = -1;
        ASSERT_EQ(Generate(pFunction, &iErrors), 1);
        EXPECT_EQ(iErrors, 0);
        const std::string strSource = Read(std::string(c.pszFile) + ".cpp");
        // One group per field of the view, each appending to Work's name.
        EXPECT_EQ(iCount(NoComments(strSource), c.pszCall), 4) << strSource;
        EXPECT_EQ(iCount(NoComments(strSource), "RyCharFld(\""), 0) << strSource;
        ExpectCompiles(WinC() + "/" + c.pszFile + ".cpp");
    }
}

// A cast in a loop over the components of the loop's structure field names each component
// through the structure's members.
TEST_F(CppMetaTest, ACastOfEachComponentNamesItBelowTheLoopsField)
{
    int iErrors = -1;
    // The loop over Spot meets one field, the structure Place. The second loop goes through its
    // components, and the cast stands in that one, so three casts are expected, each with the full
    // path from the variable.
    const std::string strBody =
        NoComments(Meta({{0, 1102, {{"Spot", nullptr}}}, {1, 1112, {}}, {2, 2578, {{"Work", m_pCode}}}}, &iErrors));
    EXPECT_EQ(iErrors, 0);
    for (const char* pszPart : {"Dock", "Bay", "Row"})
        EXPECT_EQ(iCount(strBody, std::string("    v->Spot.Place.") + pszPart + ".CastFrom(v->Work.Code);\n"), 1)
            << strBody;
    ExpectCompiles(WinC() + "/Stmts.cpp");
}

// A Unicode field is warned of, once for each row of the field table, and the tables are
// written all the same: its byte length is twice its length.
TEST_F(CppRtdiTest, AUnicodeFieldIsWarnedOfAndItsRowsWritten)
{
    JnObj* pWide = Field("Wide Name", "Character", 6);
    // The field stays a Character field; a second system value marks it as Unicode. The tables
    // then give it another type letter and a byte length of 12 for its 6 characters.
    ModelObjects::Trp(pWide, pk_VERB_FldAs400Sys, System("Unicode"));
    Variable(m_pFunction, pk_VERB_FncInputFld, "Order", {pWide});
    const int nBefore = Messages("BLD1935");
    const std::string strSource = Source(0);
    // One warning, because the field has one row in the field table. Being in a variable map as
    // well does not add another.
    EXPECT_EQ(Messages("BLD1935") - nBefore, 1);
    EXPECT_GT(Messages("function 'Statements' contains field 'Wide Name'"), 0);
    const std::string strFld = Method(strSource, "RyPtrArray*  RyFnc_Stmts::SetRTDIFldArray()");
    const std::vector<std::string> rows = Rows(strFld, "\"Wide Name\"");
    ASSERT_EQ(rows.size(), 1u) << strFld;
    EXPECT_NE(rows[0].find(", 'g', "), std::string::npos) << rows[0];
    EXPECT_NE(rows[0].find(", 6    , 0    , 12   , 0    , \"Wide Name\", "), std::string::npos) << rows[0];
    ExpectCompiles(WinC() + "/Stmts.cpp");
}

// Each row of the function table names its function's database connection: the function's
// own, else that of its view (the view's own, else its first table's); a called function
// scoped to a view takes that view's; a function with none writes "".
TEST_F(CppViewTest, EveryFunctionRowNamesItsDatabaseConnection)
{
    ModelObjects::Trp(m_pView, pk_VERB_VwDbConnectNme, Name("Sales"));
    JnObj* pTableView = View("Stock View", "ODBC", {m_pCode}, "STOCKVW");
    ModelObjects::Trp(ModelObjects::Obj("Customers", pk_TYPE_Table, m_pEntity), pk_VERB_TblDbConnectNme, Name("Stock"));
    // The called functions: the connection each must be written with.
    auto called = [&](const char* pszName, const char* pszFile, JnObj* pScope) {
        JnObj* pCalled = ModelObjects::Obj(pszName, pk_TYPE_Function, pScope);
        ModelObjects::Trp(pCalled, pk_VERB_FncFileNme, Name(pszFile));
        ModelObjects::Trp(pCalled, pk_VERB_FncImplNme, Name(pszFile));
        ModelObjects::Trp(pCalled, pk_VERB_FncTypeSys, System("External"));
        ModelObjects::Trp(pCalled, pk_VERB_FncLanguageSys, System("WinC"));
        Diagram d(pCalled);
        EXPECT_TRUE(d.Save());
        return pCalled;
    };
    JnObj* pArchive = called("Archive Post", "ArchPost", nullptr);
    ModelObjects::Trp(pArchive, pk_VERB_FncDbConnectNme, Name("Archive"));
    // One called function for each source of a connection: its own name, the view it lies under,
    // that view's table, and none. The strings are what each row has to end with, whatever the
    // calling function's own connection is.
    const std::vector<std::pair<JnObj*, const char*>> calls = {{pArchive, "Archive"},
                                                               {called("Region Total", "RegTot", m_pView), "Sales"},
                                                               {called("Stock Count", "StkCnt", pTableView), "Stock"},
                                                               {called("Plain Post", "PlnPost", nullptr), ""}};
    struct Case {
        const char* pszFile;
        const char* pszOwn;
        const char* pszWritten;
    };
    // The calling function uses the same view in both cases. With "Ledger" set on the function,
    // that name wins; without it the view's "Sales" is taken.
    for (const Case& c : {Case{"ConnOwn", "Ledger", "Ledger"}, Case{"ConnView", nullptr, "Sales"}}) {
        SCOPED_TRACE(c.pszFile);
        JnObj* pFunction = Accessor((std::string("Connected ") + c.pszFile).c_str(), c.pszFile, m_pView, {m_pCode});
        if (c.pszOwn) ModelObjects::Trp(pFunction, pk_VERB_FncDbConnectNme, Name(c.pszOwn));
        {
            Diagram d(pFunction);
            for (const auto& call : calls)
                static_cast<JnADFunctionCall*>(d.Add(BLK_FUNCTIONCALL))->SetBaseCalled(call.first);
            ASSERT_TRUE(d.Save());
        }
        int iErrors = -1;
        ASSERT_EQ(Generate(pFunction, &iErrors), 1);
        EXPECT_EQ(iErrors, 0);
        const std::string strSource = Read(std::string(c.pszFile) + ".cpp");
        const size_t iFrom = strSource.find("::SetRTDIFncArray()");
        ASSERT_NE(iFrom, std::string::npos) << strSource;
        // The search is limited to the function table, as the connection names also occur in other
        // parts of the source, such as the view description.
        const std::string strTable = strSource.substr(iFrom, strSource.find("\n}\n", iFrom) - iFrom);
        EXPECT_EQ(iCount(strTable, std::string(", WinC, \"\",\"") + c.pszWritten + "\", 0);\n"), 1) << strTable;
        for (size_t i = 0; i < calls.size(); ++i) {
            // Row 0 is the function itself, so the first call is row 1. The calls are numbered in
            // the order in which they stand in the diagram.
            const std::string strRow = "RY_RTDI_FNCD( " + std::to_string(i + 1) + "    , ";
            const size_t iRow = strTable.find(strRow);
            ASSERT_NE(iRow, std::string::npos) << strTable;
            const std::string strLine = strTable.substr(iRow, strTable.find('\n', iRow) - iRow);
            EXPECT_NE(strLine.find(std::string(", \"") + calls[i].second + "\", 0);"), std::string::npos) << strLine;
        }
        ExpectCompiles(WinC() + "/" + c.pszFile + ".cpp");
    }
}

// A numbered array element and a field named by a qualifier in a variable's fields: the field
// table shows the element by its array's name and its index from 0 and the attribute by its
// qualified name; both members are named as the header declares them, so the source compiles.
TEST_F(CppRtdiTest, AnArrayElementAndAQualifiedFieldShowTheirArrayIndexAndQualifiedName)
{
    // An array element as the model makes it: a field under its occurrence number, taking its
    // type and length from the array.
    JnObj* pElement = ModelObjects::Obj("2", pk_TYPE_Field, ModelObjects::Obj("3", pk_TYPE_Number, m_pThree));
    JnObj* pSlot = ModelObjects::Obj("Slot", pk_TYPE_Field);
    // Slot takes in one element of Three Steps and the plain field Step, so the row of the element
    // has to name an array that is itself no member of Slot.
    ModelObjects::Trp(pSlot, pk_VERB_FldIncludesFld, pElement);
    ModelObjects::Trp(pSlot, pk_VERB_FldIncludesFld, m_pStep);
    Variable(m_pFunction, pk_VERB_FncLocalFld, "Pick", {pSlot});
    JnObj* pQualifier = ModelObjects::Obj("Billing", pk_TYPE_Qualifier);
    // The attribute lies under Code and has the qualifier's surrogate as its name. The table must
    // show "Billing | Code", and the check further down makes sure that the bare number does not
    // get through as a text.
    JnObj* pQualified =
        ModelObjects::Obj(std::to_string(pQualifier->surGetSurrogate()).c_str(), pk_TYPE_Attribute, m_pCode);
    ASSERT_TRUE(pQualified->fHasQualifierAsName());
    if (JnTriple* t = ModelObjects::Trp(m_pFunction, pk_VERB_FncLocalAtr, pQualified))
        ModelObjects::Trp(t, pk_VERB_TrpForPatVar, pobjRyHasOrCreateVariable("Billed"));
    const std::string strSource = Source(1);
    const std::string strFld = Method(strSource, "RyPtrArray*  RyFnc_Stmts::SetRTDIFldArray()");
    const std::vector<std::string> elements = Rows(strFld, "\"Slot.Three Steps[1]\", Slot_");
    ASSERT_EQ(elements.size(), 1u) << strFld;
    // The text shows the index from 0, "[1]" for the element named 2, but the C++ member keeps the
    // model's number: "_2_" with an underscore before it, since a name cannot begin with a digit.
    EXPECT_NE(elements[0].find("._2_"), std::string::npos) << elements[0];
    EXPECT_EQ(Rows(strFld, "\"Billing | Code\", Billing_").size(), 1u) << strFld;
    EXPECT_EQ(Rows(strFld, std::to_string(pQualifier->surGetSurrogate())).size(), 0u) << strFld;
    ExpectCompiles(WinC() + "/Stmts.cpp");
}

// Starts with and contains compare the loop's field with the same field of the partner
// variable through the run time's string tests; the meta context holds them for character
// fields only, so over a numeric field the test and its block write nothing and warn of nothing.
TEST_F(CppMetaTest, StartsWithAndContainsTestTextAndWriteNothingOverANumericField)
{
    // Both tests stand side by side in one loop, each with a Set under it, so the source shows the
    // starts-with and the contains form with their braces.
    int iErrors = -1;
    const std::string strText = NoComments(Meta({{0, 1102, {{"Single", nullptr}}},
                                                 {1, 2541, {{"Before", nullptr}}},
                                                 {2, 0, {}},
                                                 {1, 2542, {{"Before", nullptr}}},
                                                 {2, 0, {}}},
                                                &iErrors));
    EXPECT_EQ(iErrors, 0);
    EXPECT_NE(strText.find("if( fRyStringST( v->Single.Code, v->Before.Code ) )\n    {\n"), std::string::npos)
        << strText;
    EXPECT_NE(strText.find("if( fRyStringCT( v->Single.Code, v->Before.Code ) )\n    {\n"), std::string::npos)
        << strText;
    ExpectCompiles(WinC() + "/Stmts.cpp");

    // Two variables with the numeric field Quantity take the place of Single and Before; the lines
    // are otherwise the same.
    Variable(m_pFunction, pk_VERB_FncLocalFld, "Counted", {m_pQuantity});
    Variable(m_pFunction, pk_VERB_FncLocalFld, "Counts", {m_pQuantity});
    const int nWarnings = Messages("is numeric: a starts with or contains test");
    const std::string strNumber = NoComments(Meta({{0, 1102, {{"Counted", nullptr}}},
                                                   {1, 2541, {{"Counts", nullptr}}},
                                                   {2, 0, {}},
                                                   {1, 2542, {{"Counts", nullptr}}},
                                                   {2, 0, {}}},
                                                  &iErrors));
    EXPECT_EQ(iErrors, 0);
    // No warning and no code: the statement is dropped before the check that would give the
    // message is reached. The Set under it goes as well, since a body without its test would
    // always run.
    EXPECT_EQ(Messages("is numeric: a starts with or contains test"), nWarnings);
    EXPECT_EQ(strNumber.find("fRyString"), std::string::npos) << strNumber;
    EXPECT_EQ(strNumber.find("v->Work.Code = "), std::string::npos) << strNumber;
    ExpectCompiles(WinC() + "/Stmts.cpp");
}

// ---- Diagrams run through the run time. ----

// An external function built from its diagram as the local build builds one (against the
// program folder's "INCLUDE" and "LIB/libryrt.a") and run by ryexe32 in its folder: a source
// code object writes the field it is given to standard output, so each diagram shows its values.
class CppRunTest : public CppSourceCallTest {
protected:
    void SetUp() override
    {
        CppSourceCallTest::SetUp();
        if (HasFatalFailure()) return;
        // Replaces the internal function of the base fixture, since what ryexe32 runs has to be an
        // External one. The helpers work on m_pFunction and so follow without a change.
        m_pFunction = Function("Run Probe", "External", "WinC", "RunProbe");
        m_pCounted = Field("Counted", "Numeric", 5, 0, "Integer");
        m_pSum = Field("Sum", "Numeric", 7, 0, "Integer");
        m_pResult = Field("Result", "Numeric", 5, 2, "Fixed_decimal");
        m_pA = Field("Term A", "Numeric", 5, 2, "Fixed_decimal");
        m_pB = Field("Term B", "Numeric", 5, 2, "Fixed_decimal");
        m_pC = Field("Term C", "Numeric", 5, 2, "Fixed_decimal");
        // A date, a time and a timestamp, each with an earlier and a later value; "Mark" holds
        // the same three.
        m_pDay = Field("Day", "Date");
        m_pClock = Field("Clock", "Time");
        m_pStamp = Field("Stamp", "Timestamp");
        Variable(m_pFunction, pk_VERB_FncLocalFld, "Work",
                 {m_pCounted, m_pSum, m_pA, m_pB, m_pC, m_pResult, m_pDay, m_pClock, m_pStamp});
        Variable(m_pFunction, pk_VERB_FncLocalFld, "Mark", {m_pDay, m_pClock, m_pStamp});
        // The value names are spelled alike under both fields, but a text such as <Sum.Ten> names
        // the field too, so each field needs values of its own.
        for (JnObj* pField : {m_pCounted, m_pSum})
            for (const auto& [pszName, pszLiteral] :
                 {std::pair{"Zero", "0"}, {"One", "1"}, {"Ten", "10"}, {"Twenty", "20"}})
                Value(pField, pszName, pszLiteral);
        // The two timestamps are written in different ways on purpose, one with colons and one
        // with points, so both forms of a literal are read.
        for (const auto& [pField, pszEarly, pszLate] :
             {std::tuple{m_pDay, "2024-01-01", "2024-02-28"}, std::tuple{m_pClock, "12:00:00", "23:59:50"},
              std::tuple{m_pStamp, "2024-02-28 00:00:00", "2024-02-28-23.59.50"}}) {
            Value(pField, "Early", pszEarly);
            Value(pField, "Late", pszLate);
        }
        Value(m_pA, "Ten Half", "10.50");
        Value(m_pA, "Two", "2.00");
        Value(m_pB, "Quarter", "4.25");
        Value(m_pB, "Three", "3.00");
        Value(m_pC, "One", "1.00");
        Value(m_pC, "Three", "3.00");
    }

public:
    // Writes the field of Work to standard output.
    void Show(Diagram& d, JnObj* pField, JnADBlock* pParent = nullptr)
    {
        // One source code object for each field shown, as its parameter is that field. A later
        // diagram of the same test finds it again and does not make a second of the same name.
        const std::string strName = std::string("Show ") + pField->pszGetName();
        JnObj* pSource = pk_TYPE_SourceCode->FindObject(strName.c_str(), nullptr, nullptr, -1, 0, 0);
        // The reference stands in parentheses because it is replaced as text: with them, the
        // method is called on the whole argument.
        if (!pSource) pSource = SourceCode(strName, "#include <cstdio>\nstd::puts((&(1)).GetText());\n", {pField});
        Instruction(d, 1605, pSource, nullptr, {{"Work", pField, pField}}, pParent);
    }
    // The six comparisons of Mark's field with Work's, in the order EQ NE LT LE GE GT, leave
    // their outcomes as the digits of Work<Sum> (1 true, 0 false).
    void CompareSix(Diagram& d, const std::string& strField)
    {
        // In a diagram "<<" and ">>" mean less and greater. Each step shifts Work<Sum> by one
        // decimal place and adds 1 when the comparison holds. Mark earlier than Work gives
        // 0,1,1,1,0,0, shown as 11100 without its leading zero; equal values give 100110. The sum
        // must be 0 before the call.
        for (const char* pszOp : {"==", "!=", "<<", "<=", ">=", ">>"}) {
            d.Statement(BLK_ASSIGNMENT, "Work<Sum> = Work<Sum> * <Sum.Ten>");
            JnADBlock* pIf =
                d.Statement(BLK_CONDITION, ("Mark<" + strField + "> " + pszOp + " Work<" + strField + ">").c_str());
            d.Statement(BLK_ASSIGNMENT, "Work<Sum> = Work<Sum> + <Sum.One>", pIf);
        }
    }
    // Generates the function, builds its library and runs it; ryexe32's exit code, what the
    // function wrote in strOutput and its message log in strLog.
    int iBuildAndRun(std::string& strOutput, std::string& strLog)
    {
        int iErrors = 0;
        EXPECT_EQ(Generate(m_pFunction, &iErrors), 1);
        EXPECT_EQ(iErrors, 0);
        const std::string strProgram = RyGetProgramDir();
        // An old library has to go first, or a failed build would leave the last one in place and
        // its output would be taken for that of this diagram.
        std::filesystem::remove(WinC() + "/RunProbe.so");
        // Refuses undefined symbols at link time, so a function of the run time that does not
        // exist is found in the build and not when the library is loaded. The echo at the end puts
        // the compiler's exit code into the text that comes back.
        const std::string strBuild = TarnCommandOutput(
            "cd '" + WinC() +
            "' && g++ -std=c++17 -fPIC -Wall -Wextra -Wno-unused-variable -Wno-unused-but-set-variable "
            "-Wno-write-strings -I '" +
            strProgram + "/INCLUDE' -shared -Wl,--no-undefined -o RunProbe.so RunProbe.cpp '" + strProgram +
            "/LIB/libryrt.a' 2>&1; echo \"built $?\"");
        EXPECT_NE(strBuild.find("built 0\n"), std::string::npos) << strBuild << Read("RunProbe.cpp");
        // Warnings are turned on by the options above and are not allowed here, except for unused
        // variables and writable strings, which those options switch off.
        EXPECT_EQ(strBuild.find("warning"), std::string::npos) << strBuild;
        // The log is removed so that a message found in it afterwards comes from this run.
        std::filesystem::remove(WinC() + "/RYMSG.LOG");
        // The error output is dropped, so that strOutput holds what the function itself printed.
        // The exit code is added as a last line and taken off again below.
        strOutput = TarnCommandOutput("cd '" + WinC() + "' && '" + strProgram +
                                      "/bin/ryexe32' RunProbe.so RUNPROBE 2>/dev/null; echo \"exit $?\"");
        strLog = std::filesystem::exists(WinC() + "/RYMSG.LOG") ? Read("RYMSG.LOG") : "";
        // Searched from the end, because the function might print the same word itself. Without
        // the line the program never got to run, and -1 matches no code that a test expects.
        const size_t iExit = strOutput.rfind("exit ");
        if (iExit == std::string::npos) return -1;
        const int iCode = std::atoi(strOutput.c_str() + iExit + 5);
        strOutput.erase(iExit);
        return iCode;
    }
    JnObj* m_pCounted = nullptr;
    JnObj* m_pSum = nullptr;
    JnObj* m_pA = nullptr;
    JnObj* m_pB = nullptr;
    JnObj* m_pC = nullptr;
    JnObj* m_pResult = nullptr;
    JnObj* m_pDay = nullptr;
    JnObj* m_pClock = nullptr;
    JnObj* m_pStamp = nullptr;
};

// Each of a date, a time and a timestamp is set from a value and from the other variable's
// field, moved by a number, compared six ways and subtracted from one of its kind.
TEST_F(CppRunTest, DatesTimesAndTimestampsRunTheirSetsComparisonsAndArithmetic)
{
    struct Case {
        JnObj* CppRunTest::*pField;
        const char* pszShown;
    };
    // The digits are those of CompareSix, first for Mark earlier than Work and then for both
    // equal. A number added to a date counts days: 28 February 2024 and 20 days is 19 March, as
    // the year has a 29th. To a time or a timestamp it adds seconds, and the time passes midnight
    // to 00.00.10.
    const Case cases[] = {
        {&CppRunTest::m_pDay, "2024-02-28\n11100\n100110\n2024-03-19\n68\n"},
        {&CppRunTest::m_pClock, "23.59.50\n11100\n100110\n00.00.10\n-43200\n"},
        {&CppRunTest::m_pStamp, "2024-02-28-23.59.50.000000\n11100\n100110\n2024-02-29-00.00.10.000000\n86400\n"},
    };
    for (const Case& c : cases) {
        // The table holds pointers to members, which are read from the fixture here.
        JnObj* pField = this->*c.pField;
        const std::string strField = pField->pszGetName();
        SCOPED_TRACE(strField);
        {
            Diagram d(m_pFunction);
            d.Statement(BLK_ASSIGNMENT, ("Work<" + strField + "> = <" + strField + ".Late>").c_str());
            d.Statement(BLK_ASSIGNMENT, ("Mark<" + strField + "> = <" + strField + ".Early>").c_str());
            Show(d, pField);
            CompareSix(d, strField);
            Show(d, m_pSum);
            // CompareSix builds on what is in Sum, so the digits of the first round have to be
            // cleared before the second.
            d.Statement(BLK_ASSIGNMENT, "Work<Sum> = <Sum.Zero>");
            d.Statement(BLK_ASSIGNMENT, ("Mark<" + strField + "> = Work<" + strField + ">").c_str());
            CompareSix(d, strField);
            Show(d, m_pSum);
            d.Statement(BLK_ASSIGNMENT, ("Work<" + strField + "> = Work<" + strField + "> + <Counted.Twenty>").c_str());
            Show(d, pField);
            // The difference, less 10. For the day that is 78 - 10 = 68. For the time, which has
            // passed midnight, it is 10 - 43200 - 10 = -43200, and for the timestamp 86410 - 10 =
            // 86400.
            d.Statement(BLK_ASSIGNMENT,
                        ("Work<Sum> = Work<" + strField + "> - <" + strField + ".Early> - <Sum.Ten>").c_str());
            Show(d, m_pSum);
            ASSERT_TRUE(d.Save());
        }
        std::string strOutput, strLog;
        EXPECT_EQ(iBuildAndRun(strOutput, strLog), 0) << strOutput << strLog;
        EXPECT_EQ(strOutput, c.pszShown) << strLog << Read("RunProbe.cpp");
        EXPECT_EQ(strLog.find("E-RT"), std::string::npos) << strLog;
    }
}

TEST_F(CppRunTest, DiagramsRunWithTheValuesTheirStatementsCompute)
{
    struct Case {
        const char* pszName;
        // The fixture is passed in, since the lambdas capture nothing. Show and the fields are
        // public in CppRunTest because they are reached through this reference from the test's own
        // class, where protected access would not be allowed.
        std::function<void(CppRunTest&, Diagram&)> fnDiagram;
        const char* pszShown;
        int iExit;
        const char* pszLogged; // the run-time error the message log holds, or null
    };
    // The sums start from 0 without a Set, as each run begins with empty variables. 10.50 - 4.25 -
    // 1.00 gives 5.25 from the left and 7.25 with the parentheses; 2 / 3 * 3 gives 2.00 although 2
    // / 3 alone is stored as 0.66. The product 1157.625 does not fit three digits before the point
    // and is an overflow.
    const Case cases[] = {
        {"a While counting 1 to 10 with a Set summing ends with 55",
         [](CppRunTest& t, Diagram& d) {
             JnADBlock* pLoop = d.Statement(BLK_WHILE, "Work<Counted> << <Counted.Ten>");
             d.Statement(BLK_ASSIGNMENT, "Work<Counted> = Work<Counted> + <Counted.One>", pLoop);
             d.Statement(BLK_ASSIGNMENT, "Work<Sum> = Work<Sum> + Work<Counted>", pLoop);
             t.Show(d, t.m_pSum);
         },
         "55\n", 0, nullptr},
        {"a - b - c and a - (b - c) group from the left",
         [](CppRunTest& t, Diagram& d) {
             d.Statement(BLK_ASSIGNMENT, "Work<Term A> = <Term A.Ten Half>");
             d.Statement(BLK_ASSIGNMENT, "Work<Term B> = <Term B.Quarter>");
             d.Statement(BLK_ASSIGNMENT, "Work<Term C> = <Term C.One>");
             d.Statement(BLK_ASSIGNMENT, "Work<Result> = Work<Term A> - Work<Term B> - Work<Term C>");
             t.Show(d, t.m_pResult);
             d.Statement(BLK_ASSIGNMENT, "Work<Result> = Work<Term A> - (Work<Term B> - Work<Term C>)");
             t.Show(d, t.m_pResult);
         },
         "5.25\n7.25\n", 0, nullptr},
        {"a / b * c keeps the quotient's decimals, = truncates and ROUND= rounds",
         [](CppRunTest& t, Diagram& d) {
             d.Statement(BLK_ASSIGNMENT, "Work<Term A> = <Term A.Two>");
             d.Statement(BLK_ASSIGNMENT, "Work<Term B> = <Term B.Three>");
             d.Statement(BLK_ASSIGNMENT, "Work<Term C> = <Term C.Three>");
             d.Statement(BLK_ASSIGNMENT, "Work<Result> = Work<Term A> / Work<Term B> * Work<Term C>");
             t.Show(d, t.m_pResult);
             d.Statement(BLK_ASSIGNMENT, "Work<Result> = Work<Term A> / Work<Term B>");
             t.Show(d, t.m_pResult);
             d.Statement(BLK_ASSIGNMENT, "Work<Result> ROUND= Work<Term A> / Work<Term B>");
             t.Show(d, t.m_pResult);
         },
         "2.00\n0.66\n0.67\n", 0, nullptr},
        {"a Case takes its first true When, a nested If its branch",
         [](CppRunTest& t, Diagram& d) {
             d.Statement(BLK_ASSIGNMENT, "Work<Counted> = <Counted.One>");
             JnADBlock* pCase = d.Add(BLK_CASE);
             JnADBlock* pZero = d.Statement(BLK_CONDITION, "Work<Counted> == <Counted.Zero>", pCase);
             d.Statement(BLK_ASSIGNMENT, "Work<Sum> = <Sum.One>", pZero);
             JnADBlock* pOne = d.Statement(BLK_CONDITION, "Work<Counted> == <Counted.One>", pCase);
             JnADBlock* pIf = d.Statement(BLK_CONDITION, "Work<Sum> == <Sum.Zero>", pOne);
             d.Statement(BLK_ASSIGNMENT, "Work<Sum> = <Sum.Ten>", pIf);
             JnADBlock* pOther = d.Add(BLK_OTHERWISE, pCase);
             d.Statement(BLK_ASSIGNMENT, "Work<Sum> = <Sum.One>", pOther);
             t.Show(d, t.m_pSum);
         },
         "10\n", 0, nullptr},
        {"a division by zero is a run-time error, not a value",
         [](CppRunTest& t, Diagram& d) {
             // Neither term has been set, so the divisor is 0. The Show after it writes nothing:
             // the error ends the function with code 3 before that statement is reached.
             d.Statement(BLK_ASSIGNMENT, "Work<Result> = Work<Term A> / Work<Term B>");
             t.Show(d, t.m_pResult);
         },
         "", 3, "division by zero"},
        {"an overflow is a run-time error, not wrapped",
         [](CppRunTest& t, Diagram& d) {
             d.Statement(BLK_ASSIGNMENT, "Work<Term A> = <Term A.Ten Half>");
             d.Statement(BLK_ASSIGNMENT, "Work<Result> = Work<Term A> * Work<Term A> * Work<Term A>");
             t.Show(d, t.m_pResult);
         },
         "", 3, "numeric overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        {
            Diagram d(m_pFunction);
            c.fnDiagram(*this, d);
            ASSERT_TRUE(d.Save());
        }
        std::string strOutput, strLog;
        // The code is compared for the failing cases as well, and the output must then be empty,
        // so an error that was logged but let the function go on would not pass.
        EXPECT_EQ(iBuildAndRun(strOutput, strLog), c.iExit) << strOutput << strLog;
        EXPECT_EQ(strOutput, c.pszShown) << strLog;
        if (c.pszLogged)
            EXPECT_NE(strLog.find(c.pszLogged), std::string::npos) << strLog;
        else
            EXPECT_EQ(strLog.find("E-RT"), std::string::npos) << strLog;
    }
}
