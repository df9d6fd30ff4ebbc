// The definitions of an RPG member in the started program: each function's variables as data
// structures laid out byte by byte, the named constants of field values and orphan values,
// the program's fixed work fields, the indicator areas and the table of shared constants.
// Every member is judged by our RPG checker; the work fields and a variable structure by
// golden files.
#include "program/tests/programfixture.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngendriver.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnnptmsg.h"
#include "program/gen/rpggen/jnrpgconst.h"
#include "program/gen/rpggen/jnrpggenerator.h"
#include "hostagent/check/hostfilecheck.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/parse/jnadstream.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnlargeprop.h"
#include "platform/ryutil/rytextlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {
namespace fs = std::filesystem;

// The lines of the member from the first input line up to the first calculation line.
std::string InputSection(const std::string& strMember)
{
    std::string str;
    int fIn = 0;
    for (const std::string& strLine : SplitLines(strMember)) {
        if (strLine.size() > 5 && strLine[5] == 'C') break;
        if (strLine.size() > 5 && strLine[5] == 'I') fIn = 1;
        if (fIn) str += strLine + "\n";
    }
    return str;
}

// Compares whole lines, so a value one column off fails the test just as a wrong value does.
int fHasLine(const std::string& strMember, const std::string& strLine)
{
    const std::vector<std::string> lines = SplitLines(strMember);
    return std::find(lines.begin(), lines.end(), strLine) != lines.end();
}

// The search resumes one character after each hit, so overlapping hits count: "aa" occurs twice in
// "aaa".
int iCount(const std::string& str, const std::string& strPart)
{
    int n = 0;
    for (size_t i = str.find(strPart); i != std::string::npos; i = str.find(strPart, i + 1)) ++n;
    return n;
}

// A subfield line's from and to positions and its name.
struct Subfield {
    // Positions count from 1 and include both ends. Both stay 0 when no subfield was found.
    int iFrom = 0, iTo = 0;
    std::string strName;
};

// The subfield of the name (positions 53-58) in the member.
Subfield SubfieldOf(const std::string& strMember, const std::string& strName)
{
    // Takes the first line that fits. Comment lines (an asterisk in position 7) and lines too
    // short to hold a name are passed over.
    for (const std::string& str : SplitLines(strMember)) {
        if (str.size() < 53 || str[5] != 'I' || str[6] == '*') continue;
        std::string strField = str.substr(52);
        // Names are padded with blanks on the right, so they are trimmed before the comparison.
        strField.erase(strField.find_last_not_of(' ') + 1);
        // A named constant also has its name from position 53, but its positions 44-51 are blank.
        // This test keeps it from being taken for a subfield.
        if (strField != strName || str.substr(43, 8).find_first_not_of(' ') == std::string::npos) continue;
        // From is in positions 44-47 and to in 48-51. In "P  11  142F00002" that reads 11 and 14;
        // the 2 that follows is the decimals in position 52 and must stay out of the number.
        return {std::atoi(str.substr(43, 4).c_str()), std::atoi(str.substr(47, 4).c_str()), strField};
    }
    return {};
}

// A generator whose function code is what the test writes after the function's own.
class ScriptedRPGGenerator : public JnRPGGenerator {
public:
    ScriptedRPGGenerator(JnObj* pFunction, std::function<void(JnRPGGenerator&)> fn)
        : JnRPGGenerator(pFunction), m_fn(std::move(fn))
    {
    }
    // Runs inside Generate(), so the script sees the generator with the function's own code
    // already made, and what it asks for can still reach the member.
    void GenFunctionCode() override
    {
        JnRPGGenerator::GenFunctionCode();
        // The script starts in the calculation section, wherever the base class left the key. A
        // script that writes elsewhere sets its own key first, as the multiple occurrence test
        // does.
        SetSeqKey(kRPGKeyCalculations, 0, 0);
        if (m_fn) m_fn(*this);
    }

private:
    // May be empty; then the member is just the one the base class makes.
    std::function<void(JnRPGGenerator&)> m_fn;
};

// A generator that counts the comment lines it writes into the file section.
class FileSectionGenerator : public JnRPGGenerator {
public:
    explicit FileSectionGenerator(JnObj* pFunction) : JnRPGGenerator(pFunction) {}
    // The top byte of the sequence key tells the section and the lower bytes the place within it,
    // so the mask compares sections alone. The line is still written by the base class.
    void WriteCommentPrefix() override
    {
        if ((lGetSeqKey() & 0xFF000000u) == kRPGKeyFiles) ++m_nFileComments;
        JnRPGGenerator::WriteCommentPrefix();
    }
    int m_nFileComments = 0;
};
} // namespace

// Shared ground of the tests: an opened program with a build options file of its own, helpers that
// build fields, values, functions and diagrams in the model, and helpers that generate a member
// and read it back from the source directory beside the model.
class RpgDefsTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // A fatal failure in the base set-up returns from that method alone, so without this check
        // the steps below would run without a program to work on.
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        // The options file takes the model's path with the extension .bld. Its two sourcedir
        // entries are the directories that the tests read members from, so they must change
        // together with Src and the paths built in the tests.
        WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                       "[Options]\nRelease=550\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n"
                       "[RPG400Function]\nsourcedir=src/rpg400\nsourceext=rpg\n"
                       "[RPGIVFunction]\nsourcedir=src/rpgiv\nsourceext=rpg\n");
        // Comes after the file is written, so that options read from here on come from it.
        ReleaseBuildOptions();
        JnGnrNewRun();
    }
    void TearDown() override
    {
        // Starts a new run before the base class takes the program down, the reverse of the order
        // in SetUp.
        JnGnrNewRun();
        OpenedProgramTest::TearDown();
    }

    // Looks the object up by name and type and creates it if there is none. Types, numbers and
    // names are used by many fields, and creating one each time would give several objects of one
    // name.
    JnObj* Named(JnObjType* pType, const char* pszName)
    {
        JnObj* p = pType->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(pszName, pType);
    }
    // A length of 0 and a negative number of decimals leave the triple out altogether, while 0
    // decimals is stated. Field("Amount", "Numeric", 5, 0) gets the numbers 5 and 0, Field("Ship
    // Date", "Date", 0) gets neither.
    JnObj* Field(const char* pszName, const char* pszType, int iLength, int iDecimals = -1)
    {
        JnObj* pField = ModelObjects::Obj(pszName, pk_TYPE_Field);
        ModelObjects::Trp(pField, pk_VERB_FldTypeSys, Named(pk_TYPE_System, pszType));
        if (iLength > 0)
            ModelObjects::Trp(pField, pk_VERB_FldLengthNbr, Named(pk_TYPE_Number, std::to_string(iLength).c_str()));
        if (iDecimals >= 0)
            ModelObjects::Trp(pField, pk_VERB_FldDecimalNbr, Named(pk_TYPE_Number, std::to_string(iDecimals).c_str()));
        return pField;
    }
    // The value is created under its field, which gives it the name the diagrams use, such as
    // Status Code.Open. It counts as a value of the field through the triple at the end.
    JnObj* Value(JnObj* pField, const char* pszName, const std::string& strLiteral)
    {
        JnObj* pValue = ModelObjects::Obj(pszName, pk_TYPE_Value, pField);
        JnLargeProperty* pText = pValue->pkGetLargeProperty(LP_VALUE);
        // The length handed over includes the terminating zero.
        EXPECT_TRUE(pText && pText->fSetText(strLiteral.c_str(), static_cast<LONG>(strLiteral.size() + 1)));
        ModelObjects::Trp(pField, pk_VERB_FldValueVal, pValue);
        return pValue;
    }
    // The count is created under the field rather than fetched with Named, because the element
    // fields hang below it: 5 occurrences of Codes give Codes.5.1 to Codes.5.5. A count shared
    // with other arrays would mix their elements.
    JnObj* Array(JnObj* pField, int iOccurs)
    {
        JnObj* pCount = ModelObjects::Obj(std::to_string(iOccurs).c_str(), pk_TYPE_Number, pField);
        ModelObjects::Trp(pField, pk_VERB_FldOccursNbr, pCount);
        for (int i = 1; i <= iOccurs; ++i) ModelObjects::Obj(std::to_string(i).c_str(), pk_TYPE_Field, pCount);
        return pField;
    }
    // A new function of the type with the fields in its variables: (verb, variable, field).
    struct Use {
        // The verb tells how the function uses the field, for instance as local or as input.
        // Entries with the same variable name end up in one variable, in the order they are
        // listed.
        JnVerb* pVerb;
        const char* pszVariable;
        JnObj* pField;
    };
    // The file name serves as the name of the source file and of the implementation, and with
    // "Defs " before it as the function's name. A test therefore needs a file name no other
    // function in it has.
    JnObj* Function(const std::string& strFile, const std::vector<Use>& uses, const char* pszType = "External",
                    const char* pszLanguage = "RPG400")
    {
        JnObj* pFunction = ModelObjects::Obj(("Defs " + strFile).c_str(), pk_TYPE_Function);
        ModelObjects::Trp(pFunction, pk_VERB_FncTypeSys, Named(pk_TYPE_System, pszType));
        ModelObjects::Trp(pFunction, pk_VERB_FncLanguageSys, Named(pk_TYPE_System, pszLanguage));
        ModelObjects::Trp(pFunction, pk_VERB_FncFileNme, Named(pk_TYPE_Name, strFile.c_str()));
        ModelObjects::Trp(pFunction, pk_VERB_FncImplNme, Named(pk_TYPE_Name, strFile.c_str()));
        for (const Use& u : uses) {
            // The variable is tied to the triple between function and field, not to the field.
            // That lets one field stand in two variables of the same function.
            JnTriple* t = ModelObjects::Trp(pFunction, u.pVerb, u.pField);
            ModelObjects::Trp(t, pk_VERB_TrpForPflVar, Named(pk_TYPE_Variable, u.pszVariable));
        }
        // The store is asked for after the triples are in place, so that its variables can be
        // found from them. Tests that change a variable fetch the same store again.
        if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
        return pFunction;
    }
    // The function's diagram: the statements under its root, saved.
    void Diagram(JnObj* pFunction, const std::vector<std::string>& statements)
    {
        // Builds the diagram in memory, one assignment block for each statement, stores it for the
        // function and then drops the blocks. Generation later works from the stored diagram.
        JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
        for (const std::string& str : statements) {
            JnADBlock* pBlock = JnADBlock::pkNewBlock(BLK_ASSIGNMENT, 1, pRoot, pFunction, nullptr, 0, pFunction);
            // Each block takes the next number the function gives out, so no two blocks of the
            // diagram share one.
            pBlock->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
            pRoot->AddChild(pBlock);
            JnADStream stream;
            stream.Tokenize(str.c_str(), pFunction, pBlock);
            // A statement that does not parse fails here with its text, rather than later as a
            // puzzling gap in the generated code. Names in it must match the model's objects
            // exactly.
            EXPECT_TRUE(stream.fIsOk() && stream.iCopyTokens(pBlock->pkGetTokens())) << str;
        }
        JnADSaveRequest request;
        EXPECT_TRUE(request.fInit(pFunction, pRoot, nullptr, nullptr) && request.Store());
        // The blocks are still needed while the request stores them, so the root goes last.
        delete pRoot;
    }
    // Reads from the RPG400 directory alone. Tests that also generate RPG IV build the path
    // themselves.
    std::string Src(const std::string& strFile) const
    {
        return ReadFileBytes((fs::path(m_strModel).parent_path() / "src/rpg400" / (strFile + ".rpg")).string());
    }
    // The member of the function through the driver; its run's result into piResult. Every
    // member is one our checker accepts.
    std::string Member(JnObj* pFunction, const std::string& strFile, int* piResult = nullptr)
    {
        // The result is handed back and not judged here, since a run can fail and still write a
        // member the checker accepts. A test whose member the checker must refuse calls
        // GenerateFunction itself.
        const int iResult = GenerateFunction(pFunction);
        if (piResult) *piResult = iResult;
        const std::string strMember = Src(strFile);
        EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>()) << strMember;
        return strMember;
    }
    // The member of a scripted generator for the function.
    std::string Scripted(JnObj* pFunction, const std::string& strFile, const std::function<void(JnRPGGenerator&)>& fn,
                         int* piResult = nullptr)
    {
        // Runs the scripted generator directly instead of through GenerateFunction. The script is
        // called during Generate(), so the variables it captures are filled in by the time this
        // returns.
        ScriptedRPGGenerator gen(pFunction, fn);
        const int iResult = gen.Generate();
        if (piResult) *piResult = iResult;
        const std::string strMember = Src(strFile);
        EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>()) << strMember;
        return strMember;
    }
    void ExpectGolden(const std::string& strText, const std::string& strGolden)
    {
        const std::string strPath = std::string(TARN_RPGGOLDEN_DIR) + "/" + strGolden;
        // With TARN_WRITE_GOLDEN set, the golden file is overwritten first and the comparison then
        // reads back what was just written, so it tells nothing about the text. Look at the
        // changed files before keeping them.
        if (std::getenv("TARN_WRITE_GOLDEN")) WriteFileBytes(strPath, strText);
        EXPECT_EQ(strText, ReadFileBytes(strPath)) << strGolden;
    }
};

// ---- Work fields. ----

TEST_F(RpgDefsTest, AFunctionWithoutDevicesGetsTheStatusScratchAndIndexStructures)
{
    // No fields and no diagram: what stands in the member comes from the generator's fixed part.
    const std::string strMember = Member(Function("WRKFLD", {}), "WRKFLD");
    for (const char* psz :
         {"      * Factor1 scratch DS", "     IYZSCF1     IDS                           9999", "     I           IDS",
          "      *     Array index for Factor1.", "     I I            0                     P   1   30J",
          "      *     Date work field", "     I I            0                        13  200YZDTV8"})
        EXPECT_TRUE(fHasLine(strMember, psz)) << psz << "\n" << strMember;
    // Both banners of the function, and the region and event banners with nothing under them.
    for (const char* psz : {"Program Constants Definitions for Defs WRKFLD", "Variable Definitions for Defs WRKFLD",
                            "Region data structures", "Event Data Structures"})
        EXPECT_EQ(iCount(strMember, psz), 1) << psz << "\n" << strMember;
    // The golden file holds the input lines alone, so a change in the calculations does not
    // disturb it.
    ExpectGolden(InputSection(strMember), "workfields.rpg");
    // No file is described: the file section is its one empty comment line.
    for (const std::string& str : SplitLines(strMember)) EXPECT_FALSE(str.size() > 6 && str[5] == 'F') << str;
    // The function was already generated once above; the second generation starts as a run of its
    // own.
    JnGnrNewRun();
    // Named finds the function made at the start of the test by its full name, so the same
    // function is generated again.
    FileSectionGenerator gen(Named(pk_TYPE_Function, "Defs WRKFLD"));
    ASSERT_TRUE(gen.Generate());
    EXPECT_EQ(gen.m_nFileComments, 1);
}

TEST_F(RpgDefsTest, TheIndicatorArrayHoldsTheFormatsIndicatorsOr9999WithTheBlockSet)
{
    // Each format adds 99 indicators, so two formats give an array of 2 x 99 = 198 elements of one
    // character, overlaid by a structure from 1 to 198.
    const std::string strMember = Scripted(Function("INDARR", {}), "INDARR", [&](JnRPGGenerator& gen) {
        // Two formats' indicators, then the indicator block.
        gen.AdvanceIndBase();
        gen.AdvanceIndBase();
        gen.GenIndicatorArray("AZ0");
        // From here the array no longer depends on the formats counted so far: its size is the
        // fixed 9999. In the expected input line the from position 1 and the to position 9999
        // touch and read as 19999.
        gen.SetIndBlock(1);
        gen.GenIndicatorArray("AZ1");
    });
    EXPECT_TRUE(fHasLine(strMember, "     E                    AZ0       198  1")) << strMember;
    EXPECT_TRUE(fHasLine(strMember, "     I                                        1 198 AZ0")) << strMember;
    EXPECT_TRUE(fHasLine(strMember, "     E                    AZ1      9999  1")) << strMember;
    EXPECT_TRUE(fHasLine(strMember, "     I                                        19999 AZ1")) << strMember;
}

// ---- Variable structures. ----

TEST_F(RpgDefsTest, ALocalVariableIsADataStructureOfItsFieldsByteByByte)
{
    JnObj* pName = Field("Customer name", "Character", 10);
    JnObj* pBalance = Field("Balance", "Numeric", 7, 2);
    // Both fields name the variable Local, so they share one structure. Its bytes follow the order
    // of the list: ten characters in 1-10, then seven packed digits in (7 + 1) / 2 = 4 bytes,
    // 11-14.
    const std::string strMember =
        Member(Function("LOCALV", {{pk_VERB_FncLocalFld, "Local", pName}, {pk_VERB_FncLocalFld, "Local", pBalance}}),
               "LOCALV");
    const std::string strSection = strMember;
    const size_t iAt = strSection.find("      * Local\n");
    // Fatal, because the cut below starts at this position and cannot be made without it.
    ASSERT_NE(iAt, std::string::npos) << strSection;
    // The piece runs from the variable's comment line up to the next empty comment line, which
    // leaves out the structures that follow.
    ExpectGolden(strSection.substr(iAt, strSection.find("      * \n", iAt) - iAt), "localvar.rpg");
    // The same lines spelled out, so the layout is still checked on a run that rewrites the golden
    // file. The 2 after the to position 14 is the number of decimals.
    EXPECT_NE(strSection.find("      * Local\n     IV00001     IDS\n      *     Customer name\n"
                              "     I                                        1  10 F00001\n      *     Balance\n"
                              "     I                                    P  11  142F00002\n"),
              std::string::npos)
        << strSection;
}

TEST_F(RpgDefsTest, StructuresAndArraysAreOverlaidByTheirPartsFromTheirFirstByte)
{
    JnObj* pX = Field("Part X", "Character", 4);
    JnObj* pY = Field("Part Y", "Character", 8);
    // Has no length of its own: its size is the sum of the fields it includes, 4 + 8 = 12.
    JnObj* pS = Field("Whole S", "Character", 0);
    ModelObjects::Trp(pS, pk_VERB_FldIncludesFld, pX);
    ModelObjects::Trp(pS, pk_VERB_FldIncludesFld, pY);
    JnObj* pAfter = Field("After S", "Character", 2);
    JnObj* pCodes = Array(Field("Codes", "Character", 3), 5);
    JnObj* pTail = Field("Tail", "Character", 1);
    // The order matters. After S must start behind the whole structure, at 13, and Tail behind the
    // whole array, at 30. Either would land too early if an overlaying part moved the next free
    // position, or too late if the parts were counted twice.
    JnObj* pFunction = Function("OVERLY", {{pk_VERB_FncLocalFld, "Work", pS},
                                           {pk_VERB_FncLocalFld, "Work", pAfter},
                                           {pk_VERB_FncLocalFld, "Work", pCodes},
                                           {pk_VERB_FncLocalFld, "Work", pTail}});
    const std::string strMember = Member(pFunction, "OVERLY");
    // Looks a field up by its comment line, because the subfields carry generated names such as
    // F00001. Gives 0 and 0 if the comment is not there.
    auto Positions = [&](const char* pszComment) {
        // The subfield after the comment line of the field's name.
        const std::vector<std::string> lines = SplitLines(strMember);
        // Stops one line early, since the subfield is read from the line after the match.
        for (size_t i = 0; i + 1 < lines.size(); ++i)
            if (lines[i] == std::string("      *     ") + pszComment)
                return std::make_pair(std::atoi(lines[i + 1].substr(43, 4).c_str()),
                                      std::atoi(lines[i + 1].substr(47, 4).c_str()));
        return std::make_pair(0, 0);
    };
    EXPECT_EQ(Positions("Whole S"), std::make_pair(1, 12)) << strMember;
    EXPECT_EQ(Positions("Part X"), std::make_pair(1, 4)) << strMember;
    EXPECT_EQ(Positions("Part Y"), std::make_pair(5, 12)) << strMember;
    EXPECT_EQ(Positions("After S"), std::make_pair(13, 14)) << strMember;
    // The array is one character subfield, its elements from its first byte.
    EXPECT_EQ(Positions("Codes"), std::make_pair(15, 29)) << strMember;
    // Element n of three bytes starts at 15 + 3 x (n - 1): the first covers 15-17 and the fifth
    // 27-29, which is also where the array ends.
    EXPECT_EQ(Positions("Codes.5.1"), std::make_pair(15, 17)) << strMember;
    EXPECT_EQ(Positions("Codes.5.5"), std::make_pair(27, 29)) << strMember;
    EXPECT_EQ(Positions("Tail"), std::make_pair(30, 30)) << strMember;
}

TEST_F(RpgDefsTest, AMultipleOccurrenceVariableGetsItsOccurrencesAndTheSecondNameNoInitialisation)
{
    JnObj* pField = Field("Amount", "Numeric", 5, 0);
    JnObj* pFunction = Function("OCCURS", {{pk_VERB_FncLocalFld, "Repeated", pField}});
    // This is the store that Function already looked up, so the variable from the field's triple
    // is in it.
    RyVariableStore* pStore = pkRyGetVariableStore(pFunction);
    ASSERT_NE(pStore, nullptr);
    RyVariable* pVar = nullptr;
    for (RyVariable* p : pStore->rVariables())
        if (std::strcmp(p->pszName(), "Repeated") == 0) pVar = p;
    ASSERT_NE(pVar, nullptr);
    // Must be set before the member is generated, because the number of occurrences is written
    // into the structure's first line.
    pVar->SetMultiple(3);
    std::string strSecond;
    const std::string strMember = Scripted(pFunction, "OCCURS", [&](JnRPGGenerator& gen) {
        // The script starts in the calculation section, and a structure written there would stand
        // among the C lines. The key moves it to the data structures.
        gen.SetSeqKey(kRPGKeyDataStructures, 0, 0);
        // The normal generation has already declared this variable as V00001. Asking once more
        // gives it a second structure under the next name, V00002.
        gen.GenVariableDS(gen.pkGetTopFnc(), pVar, 0, 1);
    });
    // The first name initialised with three occurrences; the second not initialised, its
    // fields by their parameter names.
    EXPECT_TRUE(fHasLine(strMember, "     IV00001     IDS                          3")) << strMember;
    EXPECT_TRUE(fHasLine(strMember, "     IV00002      DS                          3")) << strMember;
}

TEST_F(RpgDefsTest, ADateIsZonedInTheTopFunctionAndKeepsItsTypeInAnApiFunction)
{
    // One date field serves both functions, so the difference in size comes from the kind of
    // function and not from the field.
    JnObj* pDate = Field("Ship Date", "Date", 0);
    JnObj* pFunction = Function("DATEZN", {{pk_VERB_FncLocalFld, "Dates", pDate}});
    const std::string strTop = Member(pFunction, "DATEZN");
    // Zoned: eight digits without a type letter, no decimals shown as 0.
    EXPECT_EQ(SubfieldOf(strTop, "F00001").iTo, 8) << strTop;
    JnObj* pApi = Function("DATEAP", {{pk_VERB_FncInputFld, "Api Input", pDate}}, "API");
    // The API function is not generated itself. The script has its variables declared inside the
    // member of a caller that has none of its own.
    const std::string strMember = Scripted(Function("DATECL", {}), "DATECL", [&](JnRPGGenerator& gen) {
        JnGenRPGFnc* pFnc = gen.pkGetGenFnc(pApi);
        // A fatal assertion inside the lambda leaves the lambda alone. Generation goes on, and the
        // checks after it still run.
        ASSERT_NE(pFnc, nullptr);
        ASSERT_TRUE(pFnc->fIsApi());
        EXPECT_EQ(gen.GenAPIVariables(pFnc), 1);
    });
    // A date keeps its ten bytes.
    EXPECT_NE(strMember.find("Variable Definitions for Defs DATEAP"), std::string::npos) << strMember;
    const std::vector<std::string> lines = SplitLines(strMember);
    auto it = std::find(lines.begin(), lines.end(), "      *     Ship Date");
    // Fatal, because the subfield is read from the line after this one.
    ASSERT_NE(it, lines.end()) << strMember;
    // Both ends belong to the field, hence the + 1.
    EXPECT_EQ(std::atoi((it + 1)->substr(47, 4).c_str()) - std::atoi((it + 1)->substr(43, 4).c_str()) + 1, 10)
        << strMember;
}

// ---- Values. ----

TEST_F(RpgDefsTest, UsedValuesGetOneConstantEachAndFigurativeValuesNone)
{
    // Four values, each for a different case: Open is used twice, Closed once, Never Used not at
    // all, and Nothing is the field's empty value.
    JnObj* pCode = Field("Status Code", "Character", 1);
    Value(pCode, "Open", "O");
    Value(pCode, "Closed", "C");
    Value(pCode, "Never Used", "N");
    // Created without a literal and tied to the field twice, as one of its values and as its empty
    // value. The second triple is what leads to *BLANKS in place of a constant.
    JnObj* pNothing = ModelObjects::Obj("Nothing", pk_TYPE_Value, pCode);
    ModelObjects::Trp(pCode, pk_VERB_FldValueVal, pNothing);
    ModelObjects::Trp(pCode, pk_VERB_FldEmptyVal, pNothing);
    // The field in two variables: two field objects of one value.
    JnObj* pFunction =
        Function("VALUES", {{pk_VERB_FncLocalFld, "Codes", pCode}, {pk_VERB_FncInputFld, "Others", pCode}});
    // Open is assigned through both variables, so a constant made for each variable instead of
    // each value would appear twice.
    Diagram(pFunction, {"Codes<Status Code> = <Status Code.Open>", "Others<Status Code> = <Status Code.Open>",
                        "Codes<Status Code> = <Status Code.Closed>", "Codes<Status Code> = <Status Code.Nothing>"});
    const std::string strMember = Member(pFunction, "VALUES");
    // One constant each for the two used values, none for the unused one, none for the empty
    // value, which the code names by its figurative constant.
    EXPECT_EQ(iCount(strMember, "      *    Status Code.Open\n"), 1) << strMember;
    EXPECT_EQ(iCount(strMember, "      *    Status Code.Closed\n"), 1) << strMember;
    EXPECT_EQ(iCount(strMember, "Never Used"), 0) << strMember;
    // Counted over the whole member: the literal stands in its constant, and the calculations must
    // use the constant's name.
    EXPECT_EQ(iCount(strMember, "'O'"), 1) << strMember;
    EXPECT_EQ(iCount(strMember, "      *    Status Code.Nothing"), 0) << strMember;
    EXPECT_NE(strMember.find("*BLANKS"), std::string::npos) << strMember;
}

TEST_F(RpgDefsTest, ALongValueIsCutTo256WithAWarningAndAnOrphanValueTakesItsLiteralsLength)
{
    JnObj* pLong = Field("Long Text", "Character", 300);
    // 280 characters fit the field's 300 but not the 256 a constant may hold, so the cut comes
    // from the constant's limit and not from the field.
    Value(pLong, "Long One", std::string(280, 'x'));
    // No triple ties this field to the function, which makes its value an orphan. With no length
    // on the field, the length comes from the literal 42, two digits.
    JnObj* pOther = Field("Other Count", "Numeric", 0);
    JnObj* pShort = Value(pOther, "Short One", "42");
    JnObj* pFunction = Function("LONGVL", {{pk_VERB_FncLocalFld, "Texts", pLong}});
    Diagram(pFunction, {"Texts<Long Text> = <Long Text.Long One>"});
    int iResult = -1;
    // A value the code names whose field no variable declares.
    const std::string strMember = Scripted(
        pFunction, "LONGVL",
        [&](JnRPGGenerator& gen) {
            char sz[256] = "";
            // Stands in for code that uses the value: it is fetched without a variable, and asking
            // for its name is the use.
            JnGenRPGFld* pValue = gen.pkGetTopGenFld(nullptr, pShort, nullptr);
            ASSERT_NE(pValue, nullptr);
            pValue->pszGetImplName(sz);
        },
        &iResult);
    EXPECT_NE(strMember.find("WARNING-GNL-1758: Long Text.Long One value/decimal length"), std::string::npos)
        << strMember;
    EXPECT_GE(Messages("GNL1758"), 1);
    // The orphan value stands under its banner with its literal's length.
    const size_t iOrphans = strMember.find("Orphan Values");
    ASSERT_NE(iOrphans, std::string::npos) << strMember;
    // Searched from the banner on, so a constant above it would not do. The literal starts in
    // position 21 without quotes, as it is numeric; the C in position 43 marks a constant and the
    // name begins in 53.
    EXPECT_NE(strMember.find("\n     I              42                    C         C", iOrphans), std::string::npos)
        << strMember;
    // The long constant holds 256 characters over its lines.
    std::string strLiteral;
    for (const std::string& str : SplitLines(strMember))
        if (str.size() > 20 && str[5] == 'I' && str.find('x') != std::string::npos)
            for (char c : str) strLiteral += c == 'x' ? "x" : "";
    // 280 characters less the 24 cut off.
    EXPECT_EQ(strLiteral.size(), 256u) << strMember;
}

// ---- Shared constants. ----

TEST_F(RpgDefsTest, EqualLiteralsOfATypeShareOneConstantThatTakesTheLongestLength)
{
    std::vector<std::string> names;
    // The buffer is used again by each call; the names last because the vector holds strings of
    // its own.
    const std::string strMember = Scripted(Function("CONSTS", {}), "CONSTS", [&](JnRPGGenerator& gen) {
        char sz[256] = "";
        names.push_back(gen.pszGetConstName(sz, "Price", 5, 'c', 0, nullptr, nullptr));
        // The same text and type as the first request, so the name is the same, and the constant
        // grows from 5 to 12.
        names.push_back(gen.pszGetConstName(sz, "Price", 12, 'c', 0, nullptr, nullptr));
        // Same text and length as the first request, but another type letter, so it gets a
        // constant of its own.
        names.push_back(gen.pszGetConstName(sz, "Price", 5, 'p', 0, nullptr, nullptr));
        // Line feed, tab and carriage return cannot stand in a source line; each becomes one blank
        // in the literal.
        names.push_back(gen.pszGetConstName(sz, "Line\nbreak\tand\rtab", 0, 'c', 0, nullptr, nullptr));
        names.push_back(gen.pszGetConstName(sz, std::string(300, 'y').c_str(), 0, 'c', 0, nullptr, nullptr));
        // A host object's constant matches by its second text and library too.
        names.push_back(gen.pszGetConstName(sz, "PRCCHK", 10, 'c', 1, "PGM", nullptr));
        // Counts as the same object as the request before it: no library and *LIBL share one
        // constant, while a named library such as ORDLIB gets its own.
        names.push_back(gen.pszGetConstName(sz, "PRCCHK", 10, 'c', 1, "PGM", "*LIBL"));
        names.push_back(gen.pszGetConstName(sz, "PRCCHK", 10, 'c', 1, "PGM", "ORDLIB"));
        // The constant is found by its text, the one over 200 characters, and its length is read
        // inside the run, while the generator still holds its list.
        const JnRPGConstObj* pLong = nullptr;
        for (const JnRPGConstObj* p : gen.rkGetConsts())
            if (p->rkGetText().GetLength() > 200) pLong = p;
        ASSERT_NE(pLong, nullptr);
        EXPECT_EQ(pLong->iGetLength(), 256);
    });
    // Fatal, because the names are picked by index below, in the order of the requests.
    ASSERT_EQ(names.size(), 8u);
    EXPECT_EQ(names[0], names[1]);
    EXPECT_NE(names[0], names[2]);
    EXPECT_EQ(names[5], names[6]);
    EXPECT_NE(names[5], names[7]);
    // The first request's length would cut the second one's text: the constant has twelve.
    EXPECT_NE(strMember.find("'Price       '"), std::string::npos) << strMember;
    EXPECT_NE(strMember.find("'Line break and tab'"), std::string::npos) << strMember;
    EXPECT_EQ(iCount(strMember, "Global shared constants"), 1) << strMember;
}

// ---- Message parameter structures. ----

TEST_F(RpgDefsTest, AMessageWithParametersGetsItsStructureAndOneWithoutOrBlankNone)
{
    JnObj* pCustomer = Field("Message Customer", "Character", 8);
    JnObj* pAmount = Field("Message Amount", "Numeric", 7, 2);
    int iMessages = 0;
    // Makes a message with the parameters in the order given and numbers the implementation names
    // ORD0001, ORD0002 and so on, so no two messages share one.
    auto Message = [&](const char* pszName, std::vector<JnObj*> parms) {
        JnObj* pMsg = ModelObjects::Obj(pszName, pk_TYPE_Message);
        const std::string strImpl = "ORD000" + std::to_string(++iMessages);
        ModelObjects::Trp(pMsg, pk_VERB_MsgImplNme, Named(pk_TYPE_Name, strImpl.c_str()));
        for (JnObj* pField : parms) ModelObjects::Trp(pMsg, pk_VERB_MsgParameterFld, pField);
        return pMsg;
    };
    JnObj* pTwo = Message("Two Parameters", {pCustomer, pAmount});
    JnObj* pNone = Message("No Parameters", {});
    JnObj* pBlank = Message("Blank Structure", {pCustomer});
    std::vector<std::string> names;
    const std::string strMember = Scripted(Function("MSGDS", {}), "MSGDS", [&](JnRPGGenerator& gen) {
        // Puts the three message objects on the generator's list as generated code would. The
        // structures are written from that list after the script has ended.
        for (JnObj* pMsg : {pTwo, pNone, pBlank}) {
            auto* pObj = new JnNPTMsgGenObj(pMsg, gen.pkGetTopFnc(), 0);
            char sz[256] = "";
            // Taken before the third object is renamed, so names holds the name each one got from
            // the generator.
            names.push_back(pObj->pszGetName(sz));
            // An object named *BLANKS stands for no parameter data and gets no structure, even
            // though this message has a parameter.
            if (pMsg == pBlank) pObj->SetName("*BLANKS");
            gen.rkGetMsgObjs().AddToTail(pObj);
        }
    });
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "MDZ1");
    EXPECT_EQ(iCount(strMember, "Message Parameter Structures"), 1) << strMember;
    EXPECT_TRUE(fHasLine(strMember, "     IMDZ1        DS")) << strMember;
    // The blank after the name ends it, so a longer name with the same beginning does not count as
    // a match.
    EXPECT_EQ(strMember.find("I" + names[1] + " "), std::string::npos) << strMember;
    // The parameters follow each other from the first byte.
    EXPECT_NE(strMember.find("      *     Message Customer\n     I                                        1   8 "),
              std::string::npos)
        << strMember;
    // Customer takes bytes 1-8; the seven packed digits of the amount take the next four, 9-12,
    // with 2 decimals.
    EXPECT_NE(strMember.find("      *     Message Amount\n     I                                    P   9  122"),
              std::string::npos)
        << strMember;
}

// ---- Bad input. ----

TEST_F(RpgDefsTest, AVariablePastPosition9999FailsTheRunWithAWholeMember)
{
    // Each field alone fits in a structure. Together they need 5000 + 5000 = 10000 bytes, one more
    // than the four columns of a to position can show.
    JnObj* pBig = Field("Big Text", "Character", 5000);
    JnObj* pMore = Field("More Text", "Character", 5000);
    JnObj* pFunction = Function("TOOBIG", {{pk_VERB_FncLocalFld, "Huge", pBig}, {pk_VERB_FncLocalFld, "Huge", pMore}});
    const std::string strModelBefore = pFunction->pszGetName();
    // Called directly, because Member would expect the checker to accept the result.
    const int iResult = GenerateFunction(pFunction);
    EXPECT_EQ(iResult, 0);
    const std::string strMember = Src("TOOBIG");
    EXPECT_NE(strMember.find("BLD-1526:DS Field More Text has invalid TO position of 10000"), std::string::npos)
        << strMember;
    // The member is whole: its work fields follow.
    EXPECT_NE(strMember.find("YZDTV8"), std::string::npos) << strMember;
    // Our checker refuses the position the compiler would.
    EXPECT_NE(CheckRpgSource(strMember, 0), std::vector<std::string>()) << strMember;
    // The failed run must not leave the model's function changed.
    EXPECT_EQ(pFunction->pszGetName(), strModelBefore);
}

TEST_F(RpgDefsTest, AFieldThatFailsItsCheckIsLeftOutAndTheNextKeepsItsPlace)
{
    JnObj* pBefore = Field("Before Bad", "Character", 2);
    // More decimals than digits.
    JnObj* pBad = Field("Bad Number", "Numeric", 3, 5);
    JnObj* pAfter = Field("After Bad", "Character", 2);
    int iResult = -1;
    // The result is 0 because of the bad field, yet the member without it is well formed and
    // passes the check inside Member.
    const std::string strMember = Member(Function("BADFLD", {{pk_VERB_FncLocalFld, "Checked", pBefore},
                                                             {pk_VERB_FncLocalFld, "Checked", pBad},
                                                             {pk_VERB_FncLocalFld, "Checked", pAfter}}),
                                         "BADFLD", &iResult);
    EXPECT_EQ(iResult, 0);
    EXPECT_EQ(strMember.find("      *     Bad Number\n"), std::string::npos) << strMember;
    // Before Bad fills bytes 1-2, and After Bad follows at 3-4: the field that was left out takes
    // no room.
    EXPECT_NE(strMember.find("      *     After Bad\n     I                                        3   4 "),
              std::string::npos)
        << strMember;
}

// A numeric field the host would not take fails its function with a message that names it:
// digits over the dialect's limit (RPG's packed 30 digits are 16 bytes,
// read as 31; RPG IV takes 63 by its length), no length, more decimals than digits. The limit
// itself is taken, and its member passes our checker.
TEST_F(RpgDefsTest, NumericsOverTheHostsDigitsOrWithoutALengthFailTheirFunctionByName)
{
    struct Case {
        const char* pszFile;
        const char* pszLanguage;
        int iLength, iDecimals;
        const char* pszMessage;
    };
    // Packed digits fill whole bytes with half a byte for the sign, so an even number is read as
    // one more: 30 digits take 16 bytes, which hold 31. 29 digits take 15 bytes and are read as
    // 29, the largest that passes. A case without a message is one that must succeed.
    const Case cases[] = {
        {"DIG31", "RPG400", 31, 2, "has 31 digits as the host reads it; RPG takes at most 30"},
        {"DIG30", "RPG400", 30, 2, "has 31 digits as the host reads it; RPG takes at most 30"},
        {"DIG29", "RPG400", 29, 2, nullptr},
        {"DIG00", "RPG400", 0, 0, "has length 0 with 0 decimals"},
        {"DIG57", "RPG400", 5, 7, "has length 5 with 7 decimals"},
        {"DIG64", "RPGIV", 64, 2, "has 64 digits as the host reads it; RPG IV takes at most 63"},
        {"DIG63", "RPGIV", 63, 2, nullptr},
        {"DIG00IV", "RPGIV", 0, 0, "has length 0 with 0 decimals"},
        {"DIG57IV", "RPGIV", 5, 7, "has length 5 with 7 decimals"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszFile);
        // The case's file name is part of the field's name, so messages can be counted for this
        // case alone.
        JnObj* pField = Field((std::string("Amount ") + c.pszFile).c_str(), "Numeric", c.iLength, c.iDecimals);
        JnObj* pFunction = Function(c.pszFile, {{pk_VERB_FncLocalFld, "Sums", pField}}, "External", c.pszLanguage);
        const std::string strName = std::string("Numeric field 'Amount ") + c.pszFile + "'";
        const int nBefore = Messages(strName.c_str());
        const int iResult = GenerateFunction(pFunction);
        EXPECT_EQ(iResult, c.pszMessage ? 0 : 1);
        // Exactly one new message for a refused field and none for an accepted one. This check
        // tells DIG31 from DIG30, whose message texts are the same.
        EXPECT_EQ(Messages(strName.c_str()), nBefore + (c.pszMessage ? 1 : 0));
        const int fRPGIV = std::strcmp(c.pszLanguage, "RPGIV") == 0;
        const fs::path dir = fs::path(m_strModel).parent_path() / (fRPGIV ? "src/rpgiv" : "src/rpg400");
        const fs::path member = dir / (std::string(c.pszFile) + ".rpg");
        if (c.pszMessage) {
            EXPECT_GE(Messages(c.pszMessage), 1);
            // For a refused field the result and the messages are all that is checked, not the
            // member.
            continue;
        }
        const std::string strMember = ReadFileBytes(member.string());
        // An empty text would mean no member was read, and the checker's answer on it would prove
        // nothing.
        ASSERT_FALSE(strMember.empty());
        EXPECT_EQ(CheckRpgSource(strMember, fRPGIV, c.pszFile), std::vector<std::string>()) << strMember;
    }
}

// A file name the host refuses writes no member and says so; one of eleven characters is cut
// to ten, and the program-name constant and the entry banner take the name as cut.
TEST_F(RpgDefsTest, ANameTheHostRefusesWritesNoMemberAndALongOneIsCutEverywhere)
{
    for (const char* pszLanguage : {"RPG400", "RPGIV"}) {
        SCOPED_TRACE(pszLanguage);
        const int fRPGIV = std::strcmp(pszLanguage, "RPGIV") == 0;
        const fs::path dir = fs::path(m_strModel).parent_path() / (fRPGIV ? "src/rpgiv" : "src/rpg400");
        JnObj* pCode = Field((std::string("Name Code ") + pszLanguage).c_str(), "Character", 4);
        // One name starts with a digit, the other has a hyphen inside.
        for (const char* pszName : {"1PRCCHK", "PRC-CHK"}) {
            SCOPED_TRACE(pszName);
            // The added 4 keeps the functions of the two languages apart, so the message with the
            // quoted name is expected exactly once in each round.
            const std::string strFile = std::string(pszName) + (fRPGIV ? "4" : "");
            JnObj* pFunction = Function(strFile, {{pk_VERB_FncLocalFld, "Codes", pCode}}, "External", pszLanguage);
            const int nBefore = Messages("BLD1962");
            EXPECT_EQ(GenerateFunction(pFunction), 0);
            EXPECT_EQ(Messages("BLD1962"), nBefore + 1);
            EXPECT_EQ(Messages(("'" + strFile + "' is no host name").c_str()), 1);
            EXPECT_FALSE(fs::exists(dir / (strFile + ".rpg")));
        }
        // Both names have eleven characters and differ in the last, which gives two functions. Cut
        // to ten they are the same ABCDEFGHIJ, but each language writes to its own directory.
        const std::string strLong = fRPGIV ? "ABCDEFGHIJL" : "ABCDEFGHIJK";
        JnObj* pFunction = Function(strLong, {{pk_VERB_FncLocalFld, "Codes", pCode}}, "External", pszLanguage);
        EXPECT_EQ(GenerateFunction(pFunction), 1);
        // The file itself has the cut name, and the checker is given that name as well.
        const std::string strMember = ReadFileBytes((dir / "ABCDEFGHIJ.rpg").string());
        EXPECT_EQ(CheckRpgSource(strMember, fRPGIV, "ABCDEFGHIJ"), std::vector<std::string>()) << strMember;
        EXPECT_NE(strMember.find(fRPGIV ? "CONST('ABCDEFGHIJ')" : "'ABCDEFGHIJ'"), std::string::npos) << strMember;
        EXPECT_NE(strMember.find("Entry Point for ABCDEFGHIJ : "), std::string::npos) << strMember;
        // The full name in quotes must be nowhere, or the program would know itself by a name it
        // does not have.
        EXPECT_EQ(strMember.find("'" + strLong + "'"), std::string::npos) << strMember;
    }
}

TEST_F(RpgDefsTest, AUnicodeFieldIsReportedWithItsFunctionAndIsStillLaidOut)
{
    JnObj* pWide = Field("Wide Name", "Character", 10);
    // Marks the field as Unicode for the host while its type stays Character, which is what the
    // message reports.
    ModelObjects::Trp(pWide, pk_VERB_FldAs400Sys, Named(pk_TYPE_System, "Unicode"));
    JnObj* pAfter = Field("After Wide", "Character", 2);
    const std::string strMember = Member(
        Function("UNICOD", {{pk_VERB_FncLocalFld, "Wide", pWide}, {pk_VERB_FncLocalFld, "Wide", pAfter}}), "UNICOD");
    EXPECT_NE(strMember.find("E-BLD-1933:Function Defs UNICOD has a Field Wide Name which has"), std::string::npos)
        << strMember;
    EXPECT_GE(Messages("BLD1933"), 1);
    // The wide field is laid out with one byte for each of its ten characters, so the next one
    // starts at 11. At two bytes each it would start at 21.
    EXPECT_EQ(SubfieldOf(strMember, "F00002").iFrom, 11) << strMember;
}

// A timestamp of length 26 is the host's own form, not the model's 20 digits: it stands in its
// structure as the host takes a timestamp (RPG: 26 characters, RPG IV: type Z), is set by
// MOVEL, and the member passes our checker, which refuses it once its line is taken out.
TEST_F(RpgDefsTest, ATimestampOfTheHostsLengthIsDeclaredAsTheHostTakesOne)
{
    for (const char* pszLanguage : {"RPG400", "RPGIV"}) {
        SCOPED_TRACE(pszLanguage);
        const int fRPGIV = std::strcmp(pszLanguage, "RPGIV") == 0;
        const std::string strStamp = std::string("Host Stamp ") + pszLanguage;
        JnObj* pStamp = Field(strStamp.c_str(), "Timestamp", 26);
        JnObj* pAfter = Field((std::string("After Stamp ") + pszLanguage).c_str(), "Character", 2);
        const std::string strFile = fRPGIV ? "HSTMP4" : "HSTMP";
        JnObj* pFunction =
            Function(strFile, {{pk_VERB_FncLocalFld, "Stamps", pStamp}, {pk_VERB_FncLocalFld, "Stamps", pAfter}},
                     "External", pszLanguage);
        // Assigning the field to itself is enough to make the generator choose an operation for
        // it, and both operands have the same known name.
        Diagram(pFunction, {"Stamps<" + strStamp + "> = Stamps<" + strStamp + ">"});
        const int nWrongLength = Messages("BLD-1329");
        EXPECT_EQ(GenerateFunction(pFunction), 1);
        // Compared with the count from before, since both languages run in one test and the length
        // 26 must not add a message in either.
        EXPECT_EQ(Messages("BLD-1329"), nWrongLength);
        const fs::path dir = fs::path(m_strModel).parent_path() / (fRPGIV ? "src/rpgiv" : "src/rpg400");
        const std::string strMember = ReadFileBytes((dir / (strFile + ".rpg")).string());
        const std::string strLine = fRPGIV ? "     D  F00001                         Z"
                                           : "     I                                        1  26 F00001";
        EXPECT_TRUE(fHasLine(strMember, strLine)) << strMember;
        // The next field follows its 26 positions.
        EXPECT_TRUE(fHasLine(strMember, fRPGIV ? "     D  F00002                        2A"
                                               : "     I                                       27  28 F00002"))
            << strMember;
        // Z-ADD would treat the timestamp as a number. The operation code is five columns wide in
        // RPG and ten in RPG IV, so both spacings are looked for.
        EXPECT_EQ(strMember.find("Z-ADDF00001"), std::string::npos) << strMember;
        EXPECT_EQ(strMember.find("Z-ADD     F00001"), std::string::npos) << strMember;
        // The MOVEL text includes the padding of the first operand, ten columns in RPG and
        // fourteen in RPG IV.
        EXPECT_NE(strMember.find(fRPGIV ? "MOVEL (P) F00001        F00001" : "MOVELF00001    F00001"),
                  std::string::npos)
            << strMember;
        EXPECT_EQ(CheckRpgSource(strMember, fRPGIV, strFile), std::vector<std::string>()) << strMember;
        // Without its line the member uses a field it never declares.
        std::string strDamaged = strMember;
        // One character more than the line, so its line end goes too and no empty line is left
        // behind.
        strDamaged.erase(strDamaged.find(strLine), strLine.size() + 1);
        const std::vector<std::string> problems = CheckRpgSource(strDamaged, fRPGIV, strFile);
        // Shows that the clean result above means something: the same checker must notice when the
        // field is used but not declared. Other problems may be reported beside it.
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [](const std::string& s) {
            return s.find("field F00001 declared nowhere") != std::string::npos;
        })) << testing::PrintToString(problems);
    }
}
