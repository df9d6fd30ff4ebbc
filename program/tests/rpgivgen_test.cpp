// The RPG IV generator in the started program: the members of "RPGIV" functions through the
// driver, the line writers in their RPG IV columns, the work definitions and the UCS-2
// concatenation subroutine, the sample's members in both dialects, and our RPG IV checker,
// which refuses damaged members.
#include "program/tests/programfixture.h"
#include "program/tests/sample_fixture.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnnptmsg.h"
#include "program/gen/rpggen/jnrpggenerator.h"
#include "program/gen/rpggen/rpgivgen/jnrpgivgenerator.h"
#include "hostagent/check/hostfilecheck.h"

#include "actiondiagram/parse/jnadstream.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rytextlines.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnlargeprop.h"
#include "resources/ids/rpggen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {
namespace fs = std::filesystem;

// A generator whose function code is what the test writes, under the top function's body key,
// and which writes no frame.
class ScriptedRPGIVGenerator : public JnRPGIVGenerator {
public:
    // The function is stored here and runs later, inside Generate(). A lambda that captures by
    // reference therefore needs its captured objects alive until Generate() returns, and what the
    // script fills in, such as generated names, can be read after that call and not before.
    ScriptedRPGIVGenerator(JnObj* pFunction, std::function<void(JnRPGIVGenerator&)> fn)
        : JnRPGIVGenerator(pFunction), m_fn(std::move(fn))
    {
    }
    // The script's lines come first, and the base class then adds the code of the function's own
    // action diagram. For the functions made by Member() no diagram is stored by the tests, while
    // a sample function brings its own statements, so a test on one of those has to pick the
    // script's lines out of the member.
    void GenFunctionCode() override
    {
        // The script starts under the calculations key. Scripts that write file, input or data
        // structure lines call SetSeqKey themselves first, and the lines after that call go under
        // the new key.
        SetSeqKey(kRPGKeyCalculations, 0, 0);
        // Calling an empty std::function throws, so a generator built without a script falls
        // through to the base class code.
        if (m_fn) m_fn(*this);
        JnRPGIVGenerator::GenFunctionCode();
    }
    // The five overrides below are empty so that the standard work fields, entry point and
    // subroutines stay out of the member. Lines() can then be compared as a whole with the few
    // lines a script writes; a frame line let through here would break every one of those
    // comparisons.
    void GenWorkDataStructures() override {}
    void GenCastWorkFields() override {}
    void GenParameterInterfaces() override {}
    void GenEntryPoint() override {}
    void GenStandardSubroutines() override {}

private:
    std::function<void(JnRPGIVGenerator&)> m_fn;
};

// A line of texts at host positions (counted from 1), blank between them.
std::string At(std::initializer_list<std::pair<int, std::string>> fields)
{
    // Builds the line by growing it as the fields come. At({{6, "C"}, {26, "MOVEL"}}) gives 30
    // characters: five blanks, the C, 19 blanks and MOVEL in 26 to 30. Positions must be 1 or
    // more, as iPos - 1 is turned into an unsigned size.
    std::string str;
    for (const auto& [iPos, strText] : fields) {
        if (str.size() < static_cast<size_t>(iPos - 1) + strText.size())
            str.resize(static_cast<size_t>(iPos - 1) + strText.size(), ' ');
        // The text replaces as many characters as it has itself, so the rest of the line keeps its
        // place. Where two fields overlap, the one named later wins.
        str.replace(static_cast<size_t>(iPos - 1), strText.size(), strText);
    }
    return str;
}

// The lines without comments and directives, their trailing blanks dropped.
std::vector<std::string> BodyLines(const std::string& strFile)
{
    // Prepares a member for comparison with lines built by At(), which end at their last field and
    // carry no padding. Without the trimming, a line padded with blanks would differ from an
    // expected line that looks the same. A line of blanks stays in the result as an empty string.
    std::vector<std::string> lines;
    for (std::string str : SplitLines(strFile)) {
        // rfind with position 0 looks at the start of the line alone, so this is a prefix test: a
        // star in 7 marks a comment, and the Z* form is the title line. An asterisk further on, as
        // in *BLANKS or *IN92, does not drop the line.
        if (str.rfind("      *", 0) == 0 || str.rfind("     Z*", 0) == 0) continue;
        while (!str.empty() && str.back() == ' ') str.pop_back();
        lines.push_back(str);
    }
    return lines;
}

int iCount(const std::string& str, const std::string& strPart)
{
    // The search goes on one character after the last hit, so overlapping hits count too: "aa" is
    // found twice in "aaa". The patterns used here hold whole fields or whole lines, which makes a
    // count of 1 mean that a line was written exactly once. The part must not be empty.
    int n = 0;
    for (size_t i = str.find(strPart); i != std::string::npos; i = str.find(strPart, i + 1)) ++n;
    return n;
}
} // namespace

// Fixture for functions built from nothing in an opened model. Function(), Field() and Variable()
// create the objects, generation writes a member below the model's folder, and Src() reads it
// back. Member() and Lines() do the same in one step for a scripted generator.
class RpgIVGenTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // A failed ASSERT in the base class leaves that SetUp and not this one, so the failure has
        // to be asked for. Without this line the steps below would work on a program or model that
        // did not open.
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        // The options file stands beside the model under the model's own base name. Its sourcedir
        // entries are the folders the tests hand to Src(), and sourceext is the ending Src() adds,
        // so these values and the paths in the tests must change together. GenerateHeader=0 goes
        // in here as well, and the first line of a member is then the Z* title.
        WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                       "[Options]\nRelease=550\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n"
                       "[RPGIVFunction]\nsourcedir=src/rpgiv\nsourceext=rpg\n"
                       "[SQLRPGIVFunction]\nsourcedir=src/sqlrpgiv\nsourceext=rpg\n");
        ReleaseBuildOptions();
        JnGnrNewRun();
    }
    void TearDown() override
    {
        // One test sets this option to 1 and does not put it back. Doing it here covers that test
        // even when it stops early, and keeps the tests that run later in the same process on
        // binary fields, which their expected lines have.
        SetDefault("RPG Generator", "RPGIV Integer Fields", 0);
        JnGnrNewRun();
        OpenedProgramTest::TearDown();
    }
    JnObj* Named(JnObjType* pType, const char* pszName)
    {
        // Looks for an object of this name before making one. Names such as "External", "RPGIV" or
        // the number "10" are asked for by many calls, and they then share one object in place of
        // a second of the same type and name.
        JnObj* p = pType->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(pszName, pType);
    }
    JnObj* Function(const std::string& strName, const char* pszType, const char* pszLanguage,
                    const std::string& strFile)
    {
        // Ties the new function to its type, language and names. The same text serves as file name
        // and implementation name, which is why a test can read the member back with the strFile
        // it passed here. Both names must be set before the function is generated.
        JnObj* pFunction = ModelObjects::Obj(strName.c_str(), pk_TYPE_Function);
        ModelObjects::Trp(pFunction, pk_VERB_FncTypeSys, Named(pk_TYPE_System, pszType));
        ModelObjects::Trp(pFunction, pk_VERB_FncLanguageSys, Named(pk_TYPE_System, pszLanguage));
        ModelObjects::Trp(pFunction, pk_VERB_FncFileNme, Named(pk_TYPE_Name, strFile.c_str()));
        ModelObjects::Trp(pFunction, pk_VERB_FncImplNme, Named(pk_TYPE_Name, strFile.c_str()));
        return pFunction;
    }
    JnObj* Field(const char* pszName, const char* pszType, int iLength, int iDecimals = -1,
                 const char* pszAs400 = nullptr)
    {
        // Gives the field its type and, where asked, a length, decimals and a host type. The value
        // "Unicode" for pszAs400 makes a character field UCS-2: its definition gets type C in
        // place of A, and its length counts characters of two bytes.
        JnObj* pField = ModelObjects::Obj(pszName, pk_TYPE_Field);
        ModelObjects::Trp(pField, pk_VERB_FldTypeSys, Named(pk_TYPE_System, pszType));
        // A length of 0 leaves the field without a length of its own. "IV Whole" uses this and
        // takes its 12 bytes from the parts it includes.
        if (iLength > 0)
            ModelObjects::Trp(pField, pk_VERB_FldLengthNbr, Named(pk_TYPE_Number, std::to_string(iLength).c_str()));
        // The default of -1 means no decimals are recorded, while 0 records them as zero. The two
        // differ: 0 is used for the whole-number fields such as indexes and lengths.
        if (iDecimals >= 0)
            ModelObjects::Trp(pField, pk_VERB_FldDecimalNbr, Named(pk_TYPE_Number, std::to_string(iDecimals).c_str()));
        if (pszAs400) ModelObjects::Trp(pField, pk_VERB_FldAs400Sys, Named(pk_TYPE_System, pszAs400));
        return pField;
    }
    void Variable(JnObj* pFunction, JnVerb* pVerb, const char* pszVariable, JnObj* pField)
    {
        // Puts the field into a variable of the function. The function's triple to the field says
        // that it is used and how, through the verb; a second triple on that triple names the
        // variable. Calls with the same variable name add fields to one variable, and the layout
        // test relies on their order, since the positions follow from it.
        JnTriple* t = ModelObjects::Trp(pFunction, pVerb, pField);
        ModelObjects::Trp(t, pk_VERB_TrpForPflVar, Named(pk_TYPE_Variable, pszVariable));
        // The lookup comes after both triples, because the variable's name hangs on the second
        // one. The store pointer is tested, so a function without a store is passed over here.
        if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
    }
    // Builds the path from the model's folder, the options' sourcedir and the member name:
    // Src("src/rpgiv", "IVLOCL") reads src/rpgiv/IVLOCL.rpg beside the model. The folder passed
    // must be that of the function's language.
    std::string Src(const char* pszFolder, const std::string& strFile) const
    {
        return ReadFileBytes((fs::path(m_strModel).parent_path() / pszFolder / (strFile + ".rpg")).string());
    }
    // The member a scripted generator writes for a new function.
    std::string Member(const std::function<void(JnRPGIVGenerator&)>& fn)
    {
        // The number goes up with each call, so a test that asks for many members gets another
        // function and another file each time: IVWR1, IVWR2 and so on. The increment stands in
        // this first statement, and the function's name below uses the value it leaves.
        const std::string strFile = "IVWR" + std::to_string(++m_iMembers);
        ScriptedRPGIVGenerator gen(Function("IV Writer " + std::to_string(m_iMembers), "External", "RPGIV", strFile),
                                   fn);
        gen.Generate();
        return Src("src/rpgiv", strFile);
    }
    std::vector<std::string> Lines(const std::function<void(JnRPGIVGenerator&)>& fn) { return BodyLines(Member(fn)); }

    // GoogleTest builds a new fixture object for each test, so the numbering starts again at 1 in
    // each of them.
    int m_iMembers = 0;
};

TEST_F(RpgIVGenTest, BothLanguagesGetTheRpgIVGeneratorAndAMemberOfDefinitionLines)
{
    // The mixed spellings check that a language is found whatever its case. The pointer is
    // asserted before use, since a language not found would be dereferenced on the next line.
    for (const char* psz : {"RPGIV", "sqlrpgiv", "SQLRPGIV"}) {
        const JnGenLanguage* pLanguage = pkFindGenLanguage(psz);
        ASSERT_NE(pLanguage, nullptr) << psz;
        EXPECT_EQ(pLanguage->eRoad, JnGenRoad::RPGIV) << psz;
    }
    struct Case {
        const char* pszLanguage;
        const char* pszFolder;
        const char* pszFile;
    };
    for (const Case& c : {Case{"RPGIV", "src/rpgiv", "PRCIV"}, Case{"SQLRPGIV", "src/sqlrpgiv", "PRCSQIV"}}) {
        SCOPED_TRACE(c.pszLanguage);
        JnObj* pFunction = Function(std::string("Price Check ") + c.pszLanguage, "External", c.pszLanguage, c.pszFile);
        ASSERT_TRUE(GenerateFunction(pFunction));
        const std::string strFile = Src(c.pszFolder, c.pszFile);
        ASSERT_FALSE(strFile.empty());
        EXPECT_EQ(SplitLines(strFile).front(), std::string("     Z* TEXT('Price Check ") + c.pszLanguage + "')");
        // CheckRpgSource returns its problems as a list, and an empty list means the member is
        // accepted. The second argument chooses the dialect: 1 for RPG IV, 0 for RPG. The same
        // text is given to both, so that a checker which lets everything pass would fail one of
        // the two expectations.
        EXPECT_EQ(CheckRpgSource(strFile, 1), std::vector<std::string>()) << strFile;
        // The RPG checker says no: definition lines and lines past 74.
        EXPECT_NE(CheckRpgSource(strFile, 0), std::vector<std::string>());
        for (const std::string& str : SplitLines(strFile)) {
            EXPECT_LE(str.size(), 100u) << str;
            // A line of more than six characters can be indexed at 5 and 6. Comments are left out
            // by the star in 7, as their text is free. This function uses no files, so it needs no
            // input lines, and RPG IV has no extension lines: arrays are declared with DIM on the
            // definitions.
            if (str.size() > 6 && str[6] != '*') {
                EXPECT_TRUE(str[5] != 'I' && str[5] != 'E') << str;
            }
        }
        // The work definitions as stand-alone fields, the UCS-2 scratch fields, the cast field.
        for (const char* psz :
             {"     D YZPGDS        ESDS                  EXTNAME(YRYPGMDS4)\n",
              "     D YZSCF1          S           9999A   INZ\n", "     D J               S              5P 0 INZ(0)\n",
              "     D YZSCUS          S           9999C   INZ\n"
              "     D                                     CCSID(1200 )\n",
              "     D YZTCAST         S             32A   INZ\n", "     D YZLN            S              9B 0\n",
              "     D YZCMD           S           3000A\n"})
            EXPECT_EQ(iCount(strFile, psz), 1) << psz << strFile;
        // The UCS-2 concatenation subroutine in a free-form block, and its fields.
        EXPECT_NE(strFile.find("     C     YRYUCAT       BEGSR"), std::string::npos) << strFile;
        // The block is compared as a whole, line ends included: the directives from position 7 and
        // the statement from 9. %TRIMR takes the trailing blanks off both operands before they are
        // joined.
        EXPECT_NE(strFile.find("      /FREE\n        YZUTGT= %TRIMR(YZUSTR) + %TRIMR(YZUST2);\n      /END-FREE\n"),
                  std::string::npos)
            << strFile;
        // The count of three matches the three fields the free-form statement names, its target
        // and two operands. Each needs its CCSID on a continuation line, and the pattern spans
        // both lines, so a field without that line would not be counted.
        EXPECT_EQ(iCount(strFile, "S          16383C\n     D                                     CCSID(1200 )\n"), 3);
        // The RPG IV operation codes of the frame.
        EXPECT_NE(strFile.find("     C                   RETURN "), std::string::npos) << strFile;
        // RETRN is the shorter RPG spelling of the same operation. Both searches include the blank
        // after the code.
        EXPECT_EQ(strFile.find("RETRN "), std::string::npos) << strFile;
    }
}

TEST_F(RpgIVGenTest, EachLineWriterPutsItsFieldsInTheRpgIVColumns)
{
    struct Case {
        const char* pszWhat;
        std::function<void(JnRPGIVGenerator&)> fn;
        std::vector<std::string> lines;
    };
    const std::string str82(82, 'x');
    const Case cases[] = {
        {"MOVEL of an element into an element with padding",
         [](JnRPGIVGenerator& g) { g.GenCalcSpec("", "MOVEL", "ARR,I", "X,J", 0, -1, 0, 0, 0, 0, "", 1); },
         {At({{6, "C"}, {26, "MOVEL"}, {32, "(P)"}, {36, "ARR(I)"}, {50, "X(J)"}})}},
        {"factor 1, length, decimals, indicators and a comment cut to 20",
         [](JnRPGIVGenerator& g) {
             // Fills the whole right side of the line: length 12345 in 64 to 68, decimals in 69
             // and 70, then three indicators of two positions each from 71, where 5 is written as
             // a blank and 5. The comment starts in 81 and the line ends at 100, which leaves room
             // for 20 of its 26 letters.
             g.GenCalcSpec("KEY", "CHAIN", "FMT", "RES", 12345, 2, 0, 21, 22, 5, "abcdefghijklmnopqrstuvwxyz", 1);
         },
         {At({{6, "C"}, {12, "KEY"}, {26, "CHAIN"}, {36, "FMT"}, {50, "RES"}, {64, "12345"}, {69, " 2"},
              {71, "2122 5"}, {81, "abcdefghijklmnopqrst"}})}},
        {"H on Z-ADD", [](JnRPGIVGenerator& g) { g.GenCalcSpec("", "Z-ADD", "A", "B", 0, -1, 1, 0, 0, 0, "", 1); },
         {At({{6, "C"}, {26, "Z-ADD"}, {32, "(H)"}, {36, "A"}, {50, "B"}})}},
        {"no P for a figurative constant",
         [](JnRPGIVGenerator& g) { g.GenCalcSpec("", "MOVEL", "*BLANKS", "DST", 0, -1, 0, 0, 0, 0, "", 1); },
         {At({{6, "C"}, {26, "MOVEL"}, {36, "*BLANKS"}, {50, "DST"}})}},
        {"OCUR is written OCCUR", [](JnRPGIVGenerator& g) { g.GenCalcSpec("2", "OCUR", "DS1", "", 0, -1, 0, 0, 0, 0, "", 1); },
         {At({{6, "C"}, {12, "2"}, {26, "OCCUR"}, {36, "DS1"}})}},
        {"a negated conditioned line",
         [](JnRPGIVGenerator& g) { g.GenCondCalcSpec(99, 1, "MOVEL", "YYPSTS", "STATUS", "Error"); },
         {At({{6, "C"}, {9, "N99"}, {26, "MOVEL"}, {36, "YYPSTS"}, {50, "STATUS"}, {91, "Error"}})}},
        {"COMMIT, SELECT and CLEAR into the result",
         [](JnRPGIVGenerator& g) {
             g.GenCommit();
             g.GenSelect();
             g.GenEndSelect();
             g.GenClear("DSONE", "");
         },
         {At({{6, "C"}, {26, "COMMIT"}}), At({{6, "C"}, {26, "SELECT"}}), At({{6, "C"}, {26, "ENDSL"}}),
          At({{6, "C"}, {26, "CLEAR"}, {50, "DSONE"}})}},
        {"a stand-alone packed field of 15,5",
         [](JnRPGIVGenerator& g) { g.GenDefSpec("", "AMOUNT", 1, 0, 'p', 15, 5, ""); },
         {At({{6, "D"}, {8, "AMOUNT"}, {24, "S"}, {38, "15"}, {40, "P"}, {42, "5"}})}},
        {"a subfield by its length from 9, a 14-character one from 8, a longer one from 7",
         [](JnRPGIVGenerator& g) {
             // A definition's name has the 15 positions 7 to 21. Starting from 9 leaves room for
             // 13 characters, so a name of 14 moves back to 8 and one of 15 to 7, and both end
             // exactly at 21. The third argument is 0 for a subfield and 1 for a stand-alone
             // field, which gets the S in 24.
             g.GenDefSpec("", "TEXT", 0, 1, 'c', 10, 0, "'AB'");
             g.GenDefSpec("", "FOURTEENCHARSX", 0, 0, 'z', 7, 2, "");
             g.GenDefSpec("", "FIFTEENCHARSXYZ", 0, 0, 'b', 9, 0, "");
         },
         {At({{6, "D"}, {9, "TEXT"}, {35, "   10"}, {40, "A"}, {44, "INZ('AB')"}}),
          At({{6, "D"}, {8, "FOURTEENCHARSX"}, {39, "7S 2"}}), At({{6, "D"}, {7, "FIFTEENCHARSXYZ"}, {39, "9B 0"}})}},
        {"a UCS-2 stand-alone field of 16383 and its CCSID line",
         [](JnRPGIVGenerator& g) { g.GenDefSpec("", "UTEXT", 1, 0, 'g', 16383, 0, ""); },
         {At({{6, "D"}, {8, "UTEXT"}, {24, "S"}, {35, "16383"}, {40, "C"}}), At({{6, "D"}, {44, "CCSID(1200 )"}})}},
        {"no stand-alone field without a name", [](JnRPGIVGenerator& g) { g.GenDefSpec("", "", 1, 0, 'c', 5, 0, ""); },
         {}},
        {"a data structure with occurrences, its positional subfields and a dimension",
         [](JnRPGIVGenerator& g) {
             // Leaves the calculations key the script started under, so that the structure and its
             // subfields stand together among the definitions in the order of the calls.
             g.SetSeqKey(kRPGKeyDefinitions, 0, 0);
             g.GenDSSpec("", "DSONE", 1, 3, 0, 22);
             // Subfields of a structure are given by first and last byte, and the return value is
             // the byte after the last: AMOUNT takes 1 to 5 and returns 6, where UTEXT begins.
             // FILL then ends at 22, the length the structure was given.
             EXPECT_EQ(g.GenSubfieldSpec("", "AMOUNT", 'p', 1, 5, 2), 6);
             g.GenSubfieldSpec("", "UTEXT", 'g', 6, 15, 0);
             // UTEXT above covers bytes 6 to 15, which is ten bytes for five UCS-2 characters. The
             // positions therefore count bytes even for type C, unlike the lengths of fields
             // written without positions.
             g.GenInitSubfieldSpec("", "FILL", 'c', 16, 22, 0, "'AB'");
             g.GenArrayDimSpec("", "FILL", 7, 1, 'c', 0);
             g.GenDSSpec("", "", 0, 0, 0, 0);
         },
         {At({{6, "D"}, {8, "DSONE"}, {24, "DS"}, {35, "   22"}, {44, "OCCURS(3) INZ"}}),
          At({{6, "D"}, {9, "AMOUNT"}, {28, "    1"}, {35, "    5P 2"}}),
          At({{6, "D"}, {9, "UTEXT"}, {28, "    6"}, {35, "   15C"}, {44, "CCSID(1200 )"}}),
          At({{6, "D"}, {9, "FILL"}, {28, "   16"}, {35, "   22A"}, {44, "INZ('AB')"}}), At({{6, "D"}, {44, "DIM(7)"}}),
          At({{6, "D"}, {24, "DS"}})}},
        {"the program status structure",
         [](JnRPGIVGenerator& g) { g.GenExtDSSpec("YZPGDS", "YRYPGMDS4", "", 0, 1); },
         {At({{6, "D"}, {8, "YZPGDS"}, {22, "ESDS"}, {44, "EXTNAME(YRYPGMDS4)"}})}},
        {"a compile-time array", [](JnRPGIVGenerator& g) { g.GenArraySpec("", "AY1", 1, 3, 80, 'c', -1); },
         {At({{6, "D"}, {8, "AY1"}, {24, "S"}, {38, "80"}, {44, "DIM(3) CTDATA PERRCD(1)"}})}},
        {"a constant of 40 characters over two lines",
         [](JnRPGIVGenerator& g) { g.GenNamedConst("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd", "C4", 40, 'c'); },
         {At({{6, "D"}, {8, "C4"}, {24, "C"}, {44, "CONST('ABCDEFGHIJKLMNOPQRSTUVWXYZ01-"}}),
          At({{6, "D"}, {44, "23456789abcd')"}})}},
        {"a short constant and a number",
         [](JnRPGIVGenerator& g) {
             // The length 6 counts the text as it is read, with one apostrophe; in the source it
             // is doubled, so the literal is a character longer. An empty text for a packed
             // constant, on the next line, is written as 0, since CONST() without a value would
             // not compile.
             g.GenNamedConst("O'NEIL", "C2", 6, 'c');
             g.GenNamedConst("", "C3", 5, 'p');
         },
         {At({{6, "D"}, {8, "C2"}, {24, "C"}, {44, "CONST('O''NEIL')"}}),
          At({{6, "D"}, {8, "C3"}, {24, "C"}, {44, "CONST(0)"}})}},
        {"a disk file under commitment",
         [](JnRPGIVGenerator& g) {
             g.SetSeqKey(kRPGKeyFiles, 0, 0);
             // The pair of record names becomes RENAME(CUSTR:R1), the external format first.
             // Keywords beyond the first go on continuation lines, which have the F in 6 and
             // nothing more before position 44.
             g.GenDiskFileSpec("CUSTLF", "CUSTR", "R1", "U", 1, 1);
         },
         {At({{6, "F"}, {7, "CUSTLF"}, {17, "UF"}, {20, "A"}, {22, "E"}, {34, "K"}, {36, "DISK"}, {44, "INFSR(*PSSR)"}}),
          At({{6, "F"}, {44, "USROPN"}}), At({{6, "F"}, {44, "COMMIT"}}), At({{6, "F"}, {44, "RENAME(CUSTR:R1)"}})}},
        {"an input file takes no commitment",
         [](JnRPGIVGenerator& g) {
             g.SetSeqKey(kRPGKeyFiles, 0, 0);
             g.GenDiskFileSpec("CUSTLF", "CUSTR", "R1", "I", 1, 0);
         },
         {At({{6, "F"}, {7, "CUSTLF"}, {17, "IF"}, {22, "E"}, {34, "K"}, {36, "DISK"}, {44, "INFSR(*PSSR)"}}),
          At({{6, "F"}, {44, "USROPN"}}), At({{6, "F"}, {44, "RENAME(CUSTR:R1)"}})}},
        {"a display file of ten characters, its subfiles and its information structure",
         [](JnRPGIVGenerator& g) {
             g.SetSeqKey(kRPGKeyFiles, 0, 0);
             // A file name has positions 7 to 16, so the ten characters of PRODSCREEN fill them
             // and the CF follows directly in 17. Each pair becomes SFILE(format:record number
             // field) on its own line. The information structure is a definition line, yet the
             // same call writes it.
             g.GenDisplayFileSpec("PRODSCREEN", {{"ZFM2", "ZRR1"}, {"ZFMW", "ZRRA"}});
         },
         {At({{6, "F"}, {7, "PRODSCREEN"}, {17, "CF"}, {22, "E"}, {36, "WORKSTN"}, {44, "INFSR(*PSSR)"}}),
          At({{6, "F"}, {44, "USROPN"}}), At({{6, "F"}, {44, "SFILE(ZFM2:ZRR1)"}}),
          At({{6, "F"}, {44, "SFILE(ZFMW:ZRRA)"}}), At({{6, "F"}, {44, "INFDS(YZINDD)"}}),
          At({{6, "D"}, {8, "YZINDD"}, {22, "E"}, {24, "DS"}, {44, "EXTNAME(YRYYDSP)"}})}},
        {"a printer file",
         [](JnRPGIVGenerator& g) {
             g.SetSeqKey(kRPGKeyFiles, 0, 0);
             g.GenPrinterFileSpec("PRODLIST");
         },
         {At({{6, "F"}, {7, "PRODLIST"}, {17, "O"}, {22, "E"}, {36, "PRINTER"}, {44, "INFSR(*PSSR)"}}),
          At({{6, "F"}, {44, "OFLIND(*IN92)"}}), At({{6, "F"}, {44, "USROPN"}}), At({{6, "F"}, {44, "INFDS(YZINDR)"}}),
          At({{6, "D"}, {8, "YZINDR"}, {22, "E"}, {24, "DS"}, {44, "EXTNAME(YRYYPRT)"}})}},
        {"a field rename",
         [](JnRPGIVGenerator& g) {
             g.SetSeqKey(kRPGKeyFileInput, 0, 0);
             // The external name comes first and stands in 21, the name the program uses stands in
             // 49.
             g.GenFieldRenameSpec("CUSTNO", "F01001");
         },
         {At({{6, "I"}, {21, "CUSTNO"}, {49, "F01001"}})}},
        {"a free-form line of 90 positions stays one line",
         [&](JnRPGIVGenerator& g) {
             g.GenFreeBegin();
             // The cut takes the semicolon off again and leaves 82 characters, which is why the
             // expected text is str82 alone. Written from position 9 they end at 90, past the 80
             // positions at which the writer might have been tempted to wrap the line.
             g.GenFreeLine((str82 + ";").substr(0, 82).c_str());
             g.GenFreeEnd();
         },
         {At({{7, "/FREE"}}), At({{9, str82}}), At({{7, "/END-FREE"}})}},
    };
    for (const Case& c : cases) EXPECT_EQ(Lines(c.fn), c.lines) << c.pszWhat;
}

TEST_F(RpgIVGenTest, TheIntegerOptionWritesBinaryFieldsWithoutDecimalsAsIntegers)
{
    // One script for both runs, so that the option is the one thing that differs between the two
    // results. It mixes fields written by length with a subfield written by positions, because the
    // option treats the two differently.
    auto Write = [](JnRPGIVGenerator& g) {
        g.GenDefSpec("", "B9", 0, 0, 'b', 9, 0, "");
        g.GenDefSpec("", "B4", 0, 0, 'b', 4, 0, "");
        g.GenDefSpec("", "B92", 0, 0, 'b', 9, 2, "");
        g.SetSeqKey(kRPGKeyDefinitions, 0, 0);
        g.GenDSSpec("", "DS1", 0, 0, 0, 4);
        g.GenSubfieldSpec("", "BP", 'b', 1, 4, 0);
    };
    EXPECT_EQ(Lines(Write), (std::vector<std::string>{At({{6, "D"}, {9, "B9"}, {35, "    9B 0"}}),
                                                      At({{6, "D"}, {9, "B4"}, {35, "    4B 0"}}),
                                                      At({{6, "D"}, {9, "B92"}, {35, "    9B 2"}}),
                                                      At({{6, "D"}, {8, "DS1"}, {24, "DS"}, {35, "    4"}}),
                                                      At({{6, "D"}, {9, "BP"}, {28, "    1"}, {35, "    4B 0"}})}));
    // With the option on, a binary of 9 digits becomes 10I and one of 4 digits becomes 5I, the
    // integer sizes of the same four and two bytes. B92 stays binary because integers have no
    // decimals. BP changes its letter and keeps its 4, which is a byte position and not a number
    // of digits.
    SetDefault("RPG Generator", "RPGIV Integer Fields", 1);
    EXPECT_EQ(Lines(Write), (std::vector<std::string>{At({{6, "D"}, {9, "B9"}, {38, "10I 0"}}),
                                                      At({{6, "D"}, {9, "B4"}, {39, "5I 0"}}),
                                                      At({{6, "D"}, {9, "B92"}, {35, "    9B 2"}}),
                                                      At({{6, "D"}, {8, "DS1"}, {24, "DS"}, {35, "    4"}}),
                                                      At({{6, "D"}, {9, "BP"}, {28, "    1"}, {35, "    4I 0"}})}));
}

TEST_F(RpgIVGenTest, AVariablesPlainFieldsAreSubfieldsByLengthAndStructuresKeepTheirPositions)
{
    JnObj* pFunction = Function("IV Locals", "External", "RPGIV", "IVLOCL");
    Variable(pFunction, pk_VERB_FncLocalFld, "Local", Field("IV Name", "Character", 10));
    Variable(pFunction, pk_VERB_FncLocalFld, "Local", Field("IV Balance", "Numeric", 7, 2));
    Variable(pFunction, pk_VERB_FncLocalFld, "Local", Field("IV Wide", "Character", 20, -1, "Unicode"));
    JnObj* pX = Field("IV Part X", "Character", 4);
    JnObj* pY = Field("IV Part Y", "Character", 8);
    // No length is passed, so the structure's size comes from the parts added next: 4 and 8 bytes,
    // 12 in all. The order of the two includes decides which part lies first.
    JnObj* pS = Field("IV Whole", "Character", 0);
    ModelObjects::Trp(pS, pk_VERB_FldIncludesFld, pX);
    ModelObjects::Trp(pS, pk_VERB_FldIncludesFld, pY);
    Variable(pFunction, pk_VERB_FncLocalFld, "Local", pS);
    Variable(pFunction, pk_VERB_FncLocalFld, "Local", Field("IV After", "Character", 2));
    ASSERT_TRUE(GenerateFunction(pFunction));
    const std::string strMember = Src("src/rpgiv", "IVLOCL");
    EXPECT_EQ(CheckRpgSource(strMember, 1), std::vector<std::string>()) << strMember;
    // The definition line after a field's comment, from position 22 on.
    const std::vector<std::string> lines = SplitLines(strMember);
    // Finds a field by the comment that carries its model name, as the generated name in the
    // definition is not known here. Lines shorter than 22 are passed over, since substr would
    // throw on them. A field not found gives an empty string, which fails the comparison.
    auto Def = [&](const std::string& strField) {
        for (size_t i = 0; i + 1 < lines.size(); ++i)
            if (lines[i] == "      *     " + strField && lines[i + 1].size() > 21) return lines[i + 1].substr(21);
        return std::string();
    };
    EXPECT_EQ(Def("IV Name"), "                10A") << strMember;
    EXPECT_EQ(Def("IV Balance"), "                 7P 2") << strMember;
    EXPECT_EQ(Def("IV Wide"), "                20C") << strMember;
    // 10, 4 and 40 bytes before it: the structure and its parts by their positions.
    EXPECT_EQ(Def("IV Whole"), "         55     66A") << strMember;
    // The three fields before take 54 bytes: ten characters, a packed number whose seven digits
    // and sign need four bytes, and 20 UCS-2 characters of two bytes. The structure therefore
    // begins at 55, part X covers 55 to 58 and part Y 59 to 66.
    EXPECT_EQ(Def("IV Part X"), "         55     58A") << strMember;
    EXPECT_EQ(Def("IV Part Y"), "         59     66A") << strMember;
    // After the structure the plain form by length returns. A field following a positioned one
    // needs no position of its own, since it goes to the next free byte.
    EXPECT_EQ(Def("IV After"), "                 2A") << strMember;
}

TEST_F(RpgIVGenTest, CharacterResultsTakeTheirOperandsLengthsAndUcs2OperandsConcatenateThroughTheSubroutine)
{
    JnObj* pFunction = Function("IV Concatenations", "External", "RPGIV", "IVCAT");
    Variable(pFunction, pk_VERB_FncLocalFld, "W", Field("T10", "Character", 10));
    Variable(pFunction, pk_VERB_FncLocalFld, "W", Field("T25", "Character", 25));
    Variable(pFunction, pk_VERB_FncLocalFld, "W", Field("U8", "Character", 8, -1, "Unicode"));
    Variable(pFunction, pk_VERB_FncLocalFld, "W", Field("U6", "Character", 6, -1, "Unicode"));
    Variable(pFunction, pk_VERB_FncLocalFld, "W", Field("Big1", "Character", 40000));
    // This field goes into a second variable because of the size limit of 65,535 bytes: W already
    // holds over 40,000, and another 30,000 would take it past that limit. The joined length of
    // 70,000 is what this case is about, not the size of a variable.
    Variable(pFunction, pk_VERB_FncLocalFld, "V", Field("Big2", "Character", 30000));
    {
        // Builds the function's action diagram in memory: a root block, and below it one block per
        // statement, whose text is parsed into tokens. Source text alone is not enough, as the
        // generator reads the stored diagram.
        JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
        for (const char* psz : {"W<T10> = W<T10> & W<T25>", "W<Big1> = W<Big1> & V<Big2>", "W<U8> = W<U8> & W<U6>",
                                "W<U8> = W<U8> & W<U6> & W<T10>"}) {
            JnADBlock* pBlock = JnADBlock::pkNewBlock(BLK_ASSIGNMENT, 1, pRoot, pFunction, nullptr, 0, pFunction);
            // A block needs its own surrogate, drawn from the function, before the diagram is
            // saved.
            pBlock->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
            pRoot->AddChild(pBlock);
            JnADStream stream;
            stream.Tokenize(psz, pFunction, pBlock);
            // The parse is tested first, and the tokens are copied into the block only when it
            // went well. A name in the text that was not added to the function before would show
            // up here and not as odd code later.
            EXPECT_TRUE(stream.fIsOk() && stream.iCopyTokens(pBlock->pkGetTokens())) << psz;
        }
        JnADSaveRequest request;
        EXPECT_TRUE(request.fInit(pFunction, pRoot, nullptr, nullptr) && request.Store());
        // The tree is deleted once it is stored and before generation, so the generator works from
        // what was saved. The child blocks were handed to the root with AddChild and are not
        // deleted here themselves.
        delete pRoot;
    }
    ASSERT_TRUE(GenerateFunction(pFunction));
    const std::string strMember = Src("src/rpgiv", "IVCAT");
    EXPECT_EQ(CheckRpgSource(strMember, 1), std::vector<std::string>()) << strMember;
    // The operation, the result and the length of each calculation line.
    std::vector<std::string> cats;
    std::vector<std::string> ucsResults;
    int nConcats = 0;
    for (const std::string& str : SplitLines(strMember)) {
        // Operation, factor 2, result and length are cut by fixed offsets one below their
        // positions: 25 for 26, 35 for 36, 49 for 50. With at least 70 characters every one of
        // these cuts lies inside the line.
        if (str.size() < 70 || str[5] != 'C') continue;
        const std::string strOp = str.substr(25, 6);
        // The 19 characters hold the result name in the first 14 and the length in the last 5, so
        // substr(14) below gives the length alone, aligned to the right.
        if (strOp == "CAT   ") cats.push_back(str.substr(49, 19));
        if (str.substr(25, 4) == "EXSR" && str.substr(35, 7) == "YRYUCAT") ++nConcats;
        if (strOp == "MOVEL " && str.substr(35, 6) == "YZUTGT") ucsResults.push_back(str.substr(49, 19));
    }
    ASSERT_EQ(cats.size(), 2u) << strMember;
    // 10 and 25; 40,000 and 30,000 capped at 65,535.
    EXPECT_EQ(cats[0].substr(14), "   35") << strMember;
    // The two lengths show the sum and its limit: 10 + 25 = 35, while 40,000 + 30,000 = 70,000 is
    // cut to 65,535.
    EXPECT_EQ(cats[1].substr(14), "65535") << strMember;
    // Two UCS-2 operands, then their result and a character field: the subroutine each time,
    // and the results without length, declared as UCS-2 cast work fields.
    EXPECT_EQ(nConcats, 3) << strMember;
    // One move of the subroutine's target field for each of its three calls: one from the
    // statement with two operands and two from the one with three. The result is taken out before
    // the next call overwrites the target.
    ASSERT_EQ(ucsResults.size(), 3u) << strMember;
    for (const std::string& str : ucsResults) {
        EXPECT_EQ(str.substr(14), "     ") << strMember;
        std::string strName = str.substr(0, 14);
        // If the name were all blanks, find_last_not_of would return npos, and npos + 1 is 0, so
        // the whole string would be erased. The same trimming is used in the other tests of this
        // fixture.
        strName.erase(strName.find_last_not_of(' ') + 1);
        // Names beginning with F are the variables' own fields. They are subfields of the
        // variable's structure, and a search for a stand-alone definition would not find them.
        if (strName.rfind("F", 0) == 0) continue;
        // The name starts in position 8 and is padded to 16 characters, which puts the S in 24.
        // The name was cut from 14 columns, so the count of blanks cannot go below zero.
        const std::string strDef = "     D " + strName + std::string(16 - strName.size(), ' ') + "S";
        EXPECT_EQ(iCount(strMember, strDef), 1) << strDef << "\n" << strMember;
    }
    EXPECT_NE(strMember.find("C   INZ\n     D                                     CCSID(1200 )\n"), std::string::npos)
        << strMember;
}

TEST_F(RpgIVGenTest, AUcs2SubstringIsAFreeFormStatement)
{
    const std::string strFile = "IVSUBS";
    JnObj* pFunction = Function("IV Substrings", "External", "RPGIV", strFile);
    JnObj* pUnicode = Field("SU8", "Character", 8, -1, "Unicode");
    JnObj* pText = Field("ST10", "Character", 10);
    JnObj* pStart = Field("SStart", "Numeric", 3, 0);
    JnObj* pLength = Field("SLength", "Numeric", 3, 0);
    for (JnObj* pField : {pUnicode, pText, pStart, pLength}) Variable(pFunction, pk_VERB_FncLocalFld, "W", pField);
    std::string strUnicode, strText;
    // The script asks the generator for the implementation names while it runs, because they are
    // given out during generation. They are kept in strings declared outside and used afterwards
    // to build the expected statements.
    ScriptedRPGIVGenerator gen(pFunction, [&](JnRPGIVGenerator& g) {
        JnGenRPGFnc* pFnc = g.pkGetTopFnc();
        RyVariable* pVar = nullptr;
        for (RyVariable* p : pFnc->rkGetVariables())
            if (std::string(p->pszName()) == "W") pVar = p;
        // A failed ASSERT in this lambda leaves the lambda alone. Generation goes on and the test
        // reports further failures below, where the two names are still empty.
        ASSERT_NE(pVar, nullptr);
        // A generator field belongs to a variable and a model field together, so both are needed
        // to look it up.
        auto Fld = [&](JnObj* pField) { return pFnc->pkGetGenFld(pVar, pField, nullptr); };
        char sz[256] = "";
        strUnicode = Fld(pUnicode)->pszGetImplName(sz);
        strText = Fld(pText)->pszGetImplName(sz);
        // From a UCS-2 field, and into one from a character field.
        g.GenSubstring(Fld(pText), Fld(pUnicode), Fld(pStart), Fld(pLength));
        // One UCS-2 side is enough to get the free-form statement, whether it is the source or the
        // target.
        g.GenSubstring(Fld(pUnicode), Fld(pText), Fld(pStart), Fld(pLength));
    });
    gen.Generate();
    const std::string strMember = Src("src/rpgiv", strFile);
    EXPECT_EQ(CheckRpgSource(strMember, 1), std::vector<std::string>()) << strMember;
    for (const std::string& str :
         {strText + " = %SUBST(" + strUnicode + ":YS:YZSBLN);", strUnicode + " = %SUBST(" + strText + ":YS:YZSBLN);"})
        EXPECT_EQ(iCount(strMember, "      /FREE\n        " + str + "\n      /END-FREE\n"), 1) << str << strMember;
    // The length operand is put into YZSBLN by a calculation that also defines it: 30 digits and 0
    // decimals, in the length and decimals columns. It is expected once for each of the two
    // substrings.
    EXPECT_EQ(iCount(strMember, "YZSBLN           30 0"), 2) << strMember;
    // The blank after the name keeps %SUBST( from matching, so this finds the fixed-form operation
    // code alone.
    EXPECT_EQ(strMember.find("SUBST "), std::string::npos) << strMember;
}

TEST_F(RpgIVGenTest, CastsTakeUcs2FieldsOnBothSidesAndAUcs2TextBecomesANumberThroughTheCastField)
{
    JnObj* pFunction = Function("IV Casts", "External", "RPGIV", "IVCAST");
    JnObj* pUnicode = Field("CU12", "Character", 12, -1, "Unicode");
    JnObj* pText = Field("CT12", "Character", 12);
    JnObj* pPacked = Field("CP72", "Numeric", 7, 2);
    for (JnObj* pField : {pUnicode, pText, pPacked}) Variable(pFunction, pk_VERB_FncLocalFld, "W", pField);
    std::map<JnObj*, std::string> names;
    struct Cast {
        const char* pszCase;
        JnObj* pTarget;
        JnObj* pSource;
        std::vector<std::string> lines;
    };
    // Filled inside the script, since the expected lines contain generated names, and read after
    // generation for the comparison.
    std::vector<Cast> casts;
    std::vector<size_t> ends;
    ScriptedRPGIVGenerator gen(pFunction, [&](JnRPGIVGenerator& g) {
        JnGenRPGFnc* pFnc = g.pkGetTopFnc();
        RyVariable* pVar = pFnc->rkGetVariables().PeekHead();
        ASSERT_NE(pVar, nullptr);
        char sz[256] = "";
        for (JnObj* pField : {pUnicode, pText, pPacked})
            names[pField] = pFnc->pkGetGenFld(pVar, pField, nullptr)->pszGetImplName(sz);
        const std::string U = names[pUnicode], T = names[pText], P = names[pPacked];
        // The expected texts run from position 26: ten characters for operation and extender, 14
        // for factor 2, 14 for the result, 5 for the length and 2 for decimals. So "ZZNBR
        // 6321" is a number of 63 digits, 21 of them decimals, and "65" after ZZTXT is a text of
        // 65. The generated names are padded to 14 to keep the columns.
        casts = {
            {"a UCS-2 text into a packed field",
             pPacked,
             pUnicode,
             {"MOVEL (P) " + U + std::string(14 - U.size(), ' ') + "YZTCAST", "CALL      'YRYCASTNEX'",
              "PARM      YZTCAST       ZZTXT            65", "PARM      *ZEROS        ZZNBR            6321",
              "Z-ADD     ZZNBR         " + P}},
            {"a packed field into a UCS-2 text",
             pUnicode,
             pPacked,
             {"CALL      'YRYCASTAEX'", "PARM      *BLANKS       ZZTXT            65",
              "PARM      " + P + std::string(14 - P.size(), ' ') + "ZZNBR            6321",
              "MOVEL (P) ZZTXT         " + U}},
            {"a character text into a packed field",
             pPacked,
             pText,
             {"CALL      'YRYCASTNEX'", "PARM      " + T + std::string(14 - T.size(), ' ') + "ZZTXT            65",
              "PARM      *ZEROS        ZZNBR            6321", "Z-ADD     ZZNBR         " + P}},
            {"a UCS-2 text into a character field",
             pText,
             pUnicode,
             {"MOVEL (P) " + U + std::string(14 - U.size(), ' ') + T}},
        };
        for (const Cast& c : casts) {
            // The target comes before the source. A UCS-2 text is first moved to YZTCAST and
            // passed to the program from there, while a character text is passed directly; text to
            // text needs no program at all.
            g.GenCast(pVar, c.pTarget, pVar, c.pSource);
            // A comment line between the casts.
            g.PrintfComment("%s", "cast end");
        }
    });
    gen.Generate();
    const std::string strMember = Src("src/rpgiv", "IVCAST");
    EXPECT_EQ(CheckRpgSource(strMember, 1), std::vector<std::string>()) << strMember;
    // The operation, factors, result and length of each calculation line, cast by cast.
    std::vector<std::vector<std::string>> written(1);
    for (const std::string& str : SplitLines(strMember)) {
        if (str.find("* cast end") != std::string::npos) {
            written.emplace_back();
            continue;
        }
        if (str.size() < 30 || str[5] != 'C' || str[6] == '*') continue;
        // The length is limited to the line's own end, and the test above guarantees at least 30
        // characters, so the subtraction stays positive.
        std::string s = str.substr(25, std::min<size_t>(str.size(), 70) - 25);
        // The third resulting indicator of the calls.
        if (str.size() >= 76 && str.substr(74, 2) == "99") {
            // Indicator 99 in positions 75 and 76 is the error indicator of the program calls. No
            // other calculation in this member may carry it there, so any line that has it must be
            // a CALL.
            EXPECT_EQ(s.rfind("CALL", 0), 0u) << str;
        }
        s.erase(s.find_last_not_of(' ') + 1);
        written.back().push_back(s);
    }
    ASSERT_GE(written.size(), casts.size()) << strMember;
    for (size_t i = 0; i < casts.size(); ++i) EXPECT_EQ(written[i], casts[i].lines) << casts[i].pszCase;
    // The closing quote is part of the pattern: it finds the program with the shorter name and
    // does not match 'YRYCASTNEX'.
    EXPECT_EQ(strMember.find("'YRYCASTN'"), std::string::npos) << strMember;
}

TEST_F(RpgIVGenTest, AnInternalFunctionsUcs2ResultsAreDeclaredAfterItsCode)
{
    JnObj* pAmount = Field("IA Amount", "Numeric", 7, 2);
    JnObj* pU8 = Field("IA U8", "Character", 8, -1, "Unicode");
    JnObj* pU6 = Field("IA U6", "Character", 6, -1, "Unicode");
    // Builds and stores one function's diagram, with the blocks added by the caller's function.
    // The variable lookup comes first because parsing and binding refer to variables, and the tree
    // is deleted after it is stored.
    auto Save = [&](JnObj* pFunction, const std::function<void(JnADBlock*)>& fill) {
        if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
        JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
        fill(pRoot);
        JnADSaveRequest request;
        EXPECT_TRUE(request.fInit(pFunction, pRoot, nullptr, nullptr) && request.Store());
        delete pRoot;
    };
    // Returns the new block so that the caller can fill it. The kind decides what is created, and
    // a caller may cast the result to the class of that kind and no other.
    auto Add = [](JnObj* pFunction, int eKind, JnADBlock* pParent) {
        JnADBlock* pBlock = JnADBlock::pkNewBlock(eKind, 1, pParent, pFunction, nullptr, 0, pFunction);
        pBlock->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
        pParent->AddChild(pBlock);
        return pBlock;
    };
    // The internal function joins two UCS-2 fields; the external one calls it, and joins
    // nothing itself.
    JnObj* pInner = Function("IV Inner Joiner", "Internal", "RPGIV", "IVINJN");
    Variable(pInner, pk_VERB_FncInputFld, "Amount", pAmount);
    Variable(pInner, pk_VERB_FncLocalFld, "Inner Work", pU8);
    Variable(pInner, pk_VERB_FncLocalFld, "Inner Work", pU6);
    Save(pInner, [&](JnADBlock* pRoot) {
        JnADBlock* pBlock = Add(pInner, BLK_ASSIGNMENT, pRoot);
        JnADStream stream;
        stream.Tokenize("Inner Work<IA U8> = Inner Work<IA U8> & Inner Work<IA U6>", pInner, pBlock);
        EXPECT_TRUE(stream.fIsOk() && stream.iCopyTokens(pBlock->pkGetTokens()));
    });
    JnObj* pOuter = Function("IV Outer Caller", "External", "RPGIV", "IVOUTR");
    Variable(pOuter, pk_VERB_FncLocalFld, "W", pAmount);
    Save(pOuter, [&](JnADBlock* pRoot) {
        // The cast holds because the kind asked for is BLK_FUNCTIONCALL.
        auto* pCall = static_cast<JnADFunctionCall*>(Add(pOuter, BLK_FUNCTIONCALL, pRoot));
        pCall->SetBaseCalled(pInner);
        // The call is recorded twice: in the block of the diagram, and as a triple between the two
        // functions in the model.
        ModelObjects::mdl()->HasOrCreateTriple(pOuter, pk_VERB_FncCallsFnc, pInner);
        RyVariable* pParameter = nullptr;
        RyVariable* pArgument = nullptr;
        for (RyVariable* p : pkRyGetVariableStore(pInner)->rVariables())
            if (std::string(p->pszName()) == "Amount") pParameter = p;
        for (RyVariable* p : pkRyGetVariableStore(pOuter)->rVariables())
            if (std::string(p->pszName()) == "W") pArgument = p;
        // Both variables come from the Variable() calls above, which have to precede this. A
        // failure returns from this lambda, and Save() would then store the call without its
        // binding.
        ASSERT_TRUE(pParameter && pArgument);
        JnContainer<JnADBind> list;
        auto* pBind = new JnADBind;
        // Binds the parameter of the called function, given first, to the caller's variable, given
        // second. The field is the same on both sides since both variables hold the same model
        // field.
        pBind->SetVariables(&pParameter->rKey(), pAmount, &pArgument->rKey(), pAmount);
        list.AddToTail(pBind);
        pCall->SetBinding(1, pInner, &list);
    });
    ASSERT_TRUE(GenerateFunction(pOuter));
    const std::string strMember = Src("src/rpgiv", "IVOUTR");
    EXPECT_EQ(CheckRpgSource(strMember, 1), std::vector<std::string>()) << strMember;
    // The join's result, a temporary of the internal function (number 1), is declared once as
    // a UCS-2 field, and the top function has no UCS-2 cast field.
    std::string strResult;
    // Looks for the move out of the subroutine's target and keeps the result's name up to its
    // first blank. If the name filled all 14 columns, find would return npos and substr would take
    // the whole of it.
    for (const std::string& str : SplitLines(strMember))
        if (str.size() > 63 && str[5] == 'C' && str.substr(25, 6) == "MOVEL " && str.substr(35, 7) == "YZUTGT ")
            strResult = str.substr(49, 14).substr(0, str.substr(49, 14).find(' '));
    ASSERT_EQ(strResult.substr(0, 3), "T01") << strMember;
    const std::string strDef = "     D " + strResult + std::string(16 - strResult.size(), ' ') + "S";
    EXPECT_EQ(iCount(strMember, strDef), 1) << strDef << "\n" << strMember;
    const size_t iDef = strMember.find(strDef);
    ASSERT_NE(iDef, std::string::npos);
    const size_t iEnd = strMember.find('\n', iDef);
    const std::string strCcsid = "\n     D                                     CCSID(1200 )\n";
    // The seven characters before the line end are positions 40 to 46: the type C, three blanks
    // and INZ in 44. The next line must then be the CCSID continuation, which the comparison
    // starting at the line end checks.
    EXPECT_EQ(strMember.substr(iEnd - 7, 7), "C   INZ") << strMember.substr(iDef, 200);
    EXPECT_EQ(strMember.compare(iEnd, strCcsid.size(), strCcsid), 0) << strMember.substr(iDef, 200);
    EXPECT_EQ(iCount(strMember, "     D T00"), 0) << strMember;
}

// A state's comparisons of an array element: the element reached through its work field before
// the group, which is factor 1 of each comparison, and no line between IFxx and ANDxx.
TEST_F(RpgIVGenTest, AStatesComparisonsOfAnArrayElementReachItOnceBeforeTheGroup)
{
    JnObj* pLevels = Field("IV Levels", "Numeric", 3, 0);
    // The count object is made under the field and not shared through Named(), because the
    // elements "1" to "3" created below belong to it. The occurrence triple then turns the field
    // into an array of three.
    JnObj* pCount = ModelObjects::Obj("3", pk_TYPE_Number, pLevels);
    ModelObjects::Trp(pLevels, pk_VERB_FldOccursNbr, pCount);
    for (int i = 1; i <= 3; ++i) ModelObjects::Obj(std::to_string(i).c_str(), pk_TYPE_Field, pCount);
    auto Value = [&](const char* pszName, const char* pszLiteral) {
        JnObj* pValue = ModelObjects::Obj(pszName, pk_TYPE_Value, pLevels);
        JnLargeProperty* pText = pValue->pkGetLargeProperty(LP_VALUE);
        // The size passed includes the terminating zero, so "100" is stored with size 4.
        EXPECT_TRUE(pText && pText->fSetText(pszLiteral, static_cast<LONG>(std::strlen(pszLiteral) + 1)));
        ModelObjects::Trp(pLevels, pk_VERB_FldValueVal, pValue);
        return pValue;
    };
    JnObj* pHigh = ModelObjects::Obj("High Range", pk_TYPE_State, pLevels);
    // The state is a range made of two triples, at least 100 and at most 900. They are what
    // becomes the pair IFGE and ANDLE in the member.
    ModelObjects::Trp(pHigh, pk_VERB_SteIsGEVal, Value("High Minimum", "100"));
    ModelObjects::Trp(pHigh, pk_VERB_SteIsLEVal, Value("High Maximum", "900"));
    JnObj* pFunction = Function("IV States", "External", "RPGIV", "IVSTAT");
    Variable(pFunction, pk_VERB_FncLocalFld, "W", pLevels);
    Variable(pFunction, pk_VERB_FncLocalFld, "W", Field("IV Index", "Numeric", 3, 0));
    {
        JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
        JnADBlock* pBlock = JnADBlock::pkNewBlock(BLK_CONDITION, 1, pRoot, pFunction, nullptr, 0, pFunction);
        pBlock->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
        pRoot->AddChild(pBlock);
        JnADStream stream;
        // The index follows the array element after a comma, so the element is known only at run
        // time and has to be reached by generated code.
        stream.Tokenize("W<IV Levels>, W<IV Index> IS <IV Levels.High Range>", pFunction, pBlock);
        EXPECT_TRUE(stream.fIsOk() && stream.iCopyTokens(pBlock->pkGetTokens()));
        JnADSaveRequest request;
        EXPECT_TRUE(request.fInit(pFunction, pRoot, nullptr, nullptr) && request.Store());
        delete pRoot;
    }
    ASSERT_TRUE(GenerateFunction(pFunction));
    const std::string strMember = Src("src/rpgiv", "IVSTAT");
    EXPECT_EQ(CheckRpgSource(strMember, 1), std::vector<std::string>()) << strMember;
    // Operation and factor 1 of the body's lines, from the index move to the ENDIF.
    std::vector<std::pair<std::string, std::string>> lines;
    for (const std::string& str : SplitLines(strMember)) {
        if (str.size() < 64 || str[5] != 'C' || str[6] == '*') continue;
        auto Trim = [](std::string s) { return s.erase(s.find_last_not_of(' ') + 1); };
        // Keeps the operation with its extender from 26 to 35 and factor 1 from 12 to 25. The size
        // test above guarantees that both cuts lie inside the line.
        lines.emplace_back(Trim(str.substr(25, 10)), Trim(str.substr(11, 14)));
    }
    auto it = std::find_if(lines.begin(), lines.end(), [](const auto& p) { return p.first == "IFGE"; });
    ASSERT_NE(it, lines.end()) << strMember;
    // The next lines read the entry after IFGE, so its existence is asserted first. RPG wants
    // ANDxx directly after IFxx, which is why the element may not be fetched again for the second
    // comparison.
    ASSERT_NE(it + 1, lines.end());
    EXPECT_EQ((it + 1)->first, "ANDLE") << strMember;
    EXPECT_EQ((it + 1)->second, it->second) << strMember;
    // Generated arrays are named AY and a number. A factor 1 that begins otherwise is the work
    // field and not the array itself.
    EXPECT_NE(it->second.rfind("AY", 0), 0u) << strMember;
    // The element reached before the group: the index, then the element into the work field.
    ASSERT_GE(it - lines.begin(), 2);
    // The two lines before the group, read backwards: the element is moved into the work field
    // last, after the index was set by Z-ADD.
    EXPECT_EQ((it - 1)->first, "MOVEA (P)") << strMember;
    EXPECT_EQ((it - 2)->first, "Z-ADD") << strMember;
}

TEST_F(RpgIVGenTest, VariablesTakeTheRpgIVLimitsAndAFunctionFailingItsCheckWritesNoMember)
{
    struct Case {
        const char* pszCase;
        JnVerb* pVerb;
        int iLength;
        int fReported;
    };
    // The limits are tried on both sides: a local field of 65,535 bytes passes and one of 65,536
    // is reported, an input of 65,530 passes and one of 65,531 is reported. The local of 20,000 is
    // an ordinary size well below them.
    const Case cases[] = {
        {"a local of 20,000 bytes", pk_VERB_FncLocalFld, 20000, 0},
        {"a local of 65,535 bytes", pk_VERB_FncLocalFld, 65535, 0},
        {"a local of 65,536 bytes", pk_VERB_FncLocalFld, 65536, 1},
        {"an input of 65,530 bytes", pk_VERB_FncInputFld, 65530, 0},
        {"an input of 65,531 bytes", pk_VERB_FncInputFld, 65531, 1},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszCase);
        ++i;
        JnObj* pTop = Function("IV Sized " + std::to_string(i), "External", "RPGIV", "IVSIZ" + std::to_string(i));
        const std::string strVar = "IV Sized Var " + std::to_string(i);
        Variable(pTop, c.pVerb, strVar.c_str(),
                 Field(("IV Sized Text " + std::to_string(i)).c_str(), "Character", c.iLength));
        const std::string strMessage = "Variable '" + strVar + "' has an RPG size of '" + std::to_string(c.iLength) +
                                       "', which is too large.  Parameters must have a total length less than "
                                       "'65530', other variables may have a length up to '65535'.";
        JnRPGIVGenerator gen(pTop);
        // The sizes are checked while the generator is constructed, so its status can be read
        // without a call to Generate(). The status is 1 when nothing was found, otherwise the
        // number of the message.
        EXPECT_EQ(gen.iGetStatus(), c.fReported ? kMsgRpgVariableTooLarge : 1);
        // The variable's name carries the number of the case, so the message of one case is not
        // counted in another.
        EXPECT_EQ(Messages(strMessage.c_str()), c.fReported);
    }
    // An internal function is not generated on its own.
    JnObj* pInternal = Function("IV Inner", "Internal", "RPGIV", "IVINNER");
    {
        JnRPGIVGenerator gen(pInternal);
        EXPECT_TRUE(gen.fCannotGenerate());
    }
    // The constructor's answer above and the usual way through GenerateFunction must agree. A
    // refused function leaves no file behind, and its message is in the log.
    EXPECT_FALSE(GenerateFunction(pInternal));
    EXPECT_FALSE(fs::exists(fs::path(m_strModel).parent_path() / "src/rpgiv/IVINNER.rpg"));
    EXPECT_GE(Messages("BLD1544"), 1);

    // No type: generated as external, warned in the member and the log, as in RPG.
    JnObj* pNoType = ModelObjects::Obj("IV Untyped", pk_TYPE_Function);
    // Built by hand, as Function() would give it a type. The language and both names are still
    // needed, or there would be no member to read.
    ModelObjects::Trp(pNoType, pk_VERB_FncLanguageSys, Named(pk_TYPE_System, "RPGIV"));
    ModelObjects::Trp(pNoType, pk_VERB_FncFileNme, Named(pk_TYPE_Name, "IVUNTYP"));
    ModelObjects::Trp(pNoType, pk_VERB_FncImplNme, Named(pk_TYPE_Name, "IVUNTYP"));
    ASSERT_TRUE(GenerateFunction(pNoType));
    const std::string strMember = Src("src/rpgiv", "IVUNTYP");
    EXPECT_NE(strMember.find("      * WARNING-BLD-1545:Root function 'IV Untyped' has no Type SYS value."),
              std::string::npos)
        << strMember;
    EXPECT_EQ(CheckRpgSource(strMember, 1), std::vector<std::string>()) << strMember;
}

TEST_F(RpgIVGenTest, AMessageRetrievedIntoAUcs2FieldPassesTheHostTextsLength)
{
    JnObj* pMsg = ModelObjects::Obj("IV Out Of Stock", pk_TYPE_Message);
    ModelObjects::Trp(pMsg, pk_VERB_MsgImplNme, Named(pk_TYPE_Name, "ord0019"));
    JnObj* pFunction = Function("IV Messages", "External", "RPGIV", "IVMSGS");
    JnObj* pTen = Field("MU10", "Character", 10, -1, "Unicode");
    JnObj* pEleven = Field("MU11", "Character", 11, -1, "Unicode");
    JnObj* pText = Field("MT12", "Character", 12);
    for (JnObj* pField : {pTen, pEleven, pText}) Variable(pFunction, pk_VERB_FncLocalFld, "W", pField);
    std::vector<std::string> names;
    ScriptedRPGIVGenerator gen(pFunction, [&](JnRPGIVGenerator& g) {
        JnGenRPGFnc* pFnc = g.pkGetTopFnc();
        // The message object is added to the generator's list before the sends that use it.
        auto* pObj = new JnNPTMsgGenObj(pMsg, pFnc, 0);
        g.rkGetMsgObjs().AddToTail(pObj);
        RyVariable* pVar = pFnc->rkGetVariables().PeekHead();
        ASSERT_NE(pVar, nullptr);
        for (JnObj* pField : {pTen, pEleven, pText}) {
            JnGenRPGFld* pFld = pFnc->pkGetGenFld(pVar, pField, nullptr);
            ASSERT_NE(pFld, nullptr);
            char sz[256] = "";
            // Names are collected in the order of the fields, so names[2] is the character field;
            // the filter and the expected lines below depend on that order.
            names.push_back(pFld->pszGetImplName(sz));
            // For a UCS-2 field the text is retrieved into the work field ZZMSRS and then moved,
            // because the host delivers it as characters. The length passed is larger than the
            // field's own count of characters: 26 for 10 and 29 for 11. The character field
            // receives the text directly and passes its 12.
            g.GenSendMessage(1606, pObj, pFld);
        }
    });
    gen.Generate();
    const std::string strMember = Src("src/rpgiv", "IVMSGS");
    EXPECT_EQ(CheckRpgSource(strMember, 1), std::vector<std::string>()) << strMember;
    // The filter below reads names[2] and the expected lines read the others, so a script that
    // ended early must stop the test here.
    ASSERT_EQ(names.size(), 3u);
    // The parameter, the length and the move of each retrieve: 10 characters pass 26, 11 pass
    // 29; a character field is passed itself with its length.
    std::vector<std::string> lines;
    for (const std::string& str : SplitLines(strMember)) {
        if (str.size() < 70 || str[5] != 'C') continue;
        const std::string strResult = str.substr(49, 14);
        if (strResult.rfind("ZZMSRS", 0) == 0 || strResult.rfind("ZZMSN ", 0) == 0 || str.substr(35, 6) == "ZZMSRS" ||
            strResult.rfind(names[2], 0) == 0) {
            std::string s = str.substr(25, 45);
            s.erase(s.find_last_not_of(' ') + 1);
            lines.push_back(s);
        }
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "PARM      *BLANKS       ZZMSRS         9999", "PARM      26            ZZMSN             5 0",
                         "MOVEL (P) ZZMSRS        " + names[0], "PARM      *BLANKS       ZZMSRS         9999",
                         "PARM      29            ZZMSN             5 0", "MOVEL (P) ZZMSRS        " + names[1],
                         "PARM      *BLANKS       " + names[2], "PARM      12            ZZMSN             5 0"}))
        << strMember;
}

TEST_F(RpgIVGenTest, AUcs2ArraySetWholeGoesThroughTheUcs2ScratchField)
{
    JnObj* pFunction = Function("IV Array Fill", "External", "RPGIV", "IVFILL");
    JnObj* pArray = Field("UArr", "Character", 4, -1, "Unicode");
    JnObj* pCount = ModelObjects::Obj("3", pk_TYPE_Number, pArray);
    ModelObjects::Trp(pArray, pk_VERB_FldOccursNbr, pCount);
    // Three elements under the count, as an array field needs. The second array gets a count
    // object of its own below, since the count belongs to its field.
    for (int i = 1; i <= 3; ++i) ModelObjects::Obj(std::to_string(i).c_str(), pk_TYPE_Field, pCount);
    JnObj* pText = Field("TArr", "Character", 4);
    JnObj* pTextCount = ModelObjects::Obj("3", pk_TYPE_Number, pText);
    ModelObjects::Trp(pText, pk_VERB_FldOccursNbr, pTextCount);
    for (int i = 1; i <= 3; ++i) ModelObjects::Obj(std::to_string(i).c_str(), pk_TYPE_Field, pTextCount);
    Variable(pFunction, pk_VERB_FncLocalFld, "W", pArray);
    Variable(pFunction, pk_VERB_FncLocalFld, "W", pText);
    JnObj* pU4 = Field("U4", "Character", 4, -1, "Unicode");
    JnObj* pT4 = Field("T4", "Character", 4);
    Variable(pFunction, pk_VERB_FncLocalFld, "W", pU4);
    Variable(pFunction, pk_VERB_FncLocalFld, "W", pT4);
    ScriptedRPGIVGenerator gen(pFunction, [&](JnRPGIVGenerator& g) {
        JnGenRPGFnc* pFnc = g.pkGetTopFnc();
        RyVariable* pVar = pFnc->rkGetVariables().PeekHead();
        ASSERT_NE(pVar, nullptr);
        auto Fld = [&](JnObj* pField) { return pFnc->pkGetGenFld(pVar, pField, nullptr); };
        // Sets the array as a whole from a single field: UCS-2 first, then the same with
        // characters for comparison. The arrays get their names in the order of use, AY1 and then
        // AY2.
        g.GenAssignField(Fld(pArray), Fld(pU4), 1, 0);
        g.GenAssignField(Fld(pText), Fld(pT4), 1, 0);
    });
    gen.Generate();
    const std::string strMember = Src("src/rpgiv", "IVFILL");
    EXPECT_EQ(CheckRpgSource(strMember, 1), std::vector<std::string>()) << strMember;
    // The arrays' moves: factor 2 and result.
    std::vector<std::string> moves;
    for (const std::string& str : SplitLines(strMember))
        if (str.size() > 56 && str[5] == 'C' && str.substr(25, 5) == "MOVEA")
            moves.push_back(str.substr(35, 6) + ">" + str.substr(49, 6));
    // Each fill writes three MOVEA lines: the array goes to the scratch field twice, then the
    // scratch field goes back to the array. The pattern is the same for both, but the UCS-2 array
    // must use YZSCUS and the character array YZSCRS, which keeps both sides of a move of one
    // type.
    EXPECT_EQ(moves, (std::vector<std::string>{"AY1   >YZSCUS", "AY1   >YZSCUS", "YZSCUS>AY1   ", "AY2   >YZSCRS",
                                               "AY2   >YZSCRS", "YZSCRS>AY2   "}))
        << strMember;
}

TEST_F(RpgIVGenTest, AValueConstantIsCutTo1024WithAWarningOnlyWhenItsLiteralIsLonger)
{
    JnObj* pFunction = Function("IV Long Values", "External", "RPGIV", "IVLONG");
    JnObj* pWide = Field("IV Wide Text", "Character", 2000);
    JnObj* pShort = Field("IV Short Text", "Character", 300);
    Variable(pFunction, pk_VERB_FncLocalFld, "W", pWide);
    Variable(pFunction, pk_VERB_FncLocalFld, "W", pShort);
    auto Value = [&](JnObj* pField, const char* pszName, const std::string& strLiteral) {
        JnObj* pValue = ModelObjects::Obj(pszName, pk_TYPE_Value, pField);
        JnLargeProperty* pText = pValue->pkGetLargeProperty(LP_VALUE);
        EXPECT_TRUE(pText && pText->fSetText(strLiteral.c_str(), static_cast<LONG>(strLiteral.size() + 1)));
        ModelObjects::Trp(pField, pk_VERB_FldValueVal, pValue);
    };
    // The literal of 1,100 lies above the limit of 1,024. The 1,000 lies below it although its
    // field is 2,000 long, and the 300 fills its field exactly.
    Value(pWide, "Eleven Hundred", std::string(1100, 'x'));
    Value(pWide, "One Thousand", std::string(1000, 'y'));
    Value(pShort, "Three Hundred", std::string(300, 'z'));
    {
        JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
        for (const char* psz :
             {"W<IV Wide Text> = <IV Wide Text.Eleven Hundred>", "W<IV Wide Text> = <IV Wide Text.One Thousand>",
              "W<IV Short Text> = <IV Short Text.Three Hundred>"}) {
            JnADBlock* pBlock = JnADBlock::pkNewBlock(BLK_ASSIGNMENT, 1, pRoot, pFunction, nullptr, 0, pFunction);
            pBlock->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
            pRoot->AddChild(pBlock);
            JnADStream stream;
            stream.Tokenize(psz, pFunction, pBlock);
            EXPECT_TRUE(stream.fIsOk() && stream.iCopyTokens(pBlock->pkGetTokens())) << psz;
        }
        JnADSaveRequest request;
        EXPECT_TRUE(request.fInit(pFunction, pRoot, nullptr, nullptr) && request.Store());
        delete pRoot;
    }
    GenerateFunction(pFunction);
    const std::string strMember = Src("src/rpgiv", "IVLONG");
    EXPECT_EQ(CheckRpgSource(strMember, 1), std::vector<std::string>()) << strMember;
    // The warning is wrapped over two comment lines of the member, so the expected text contains
    // the line end and the start of the next comment.
    EXPECT_EQ(iCount(strMember,
                     "WARNING-GNL-1758: IV Wide Text.Eleven Hundred value/decimal length truncated from 1100\n"
                     "      * characters/decimals to the allowed maximum of 1024"),
              1)
        << strMember;
    // The number is searched without its text as well, which shows that the two shorter literals
    // give no warning.
    EXPECT_EQ(iCount(strMember, "GNL-1758"), 1) << strMember;
    // Each constant's characters over its lines, and the blanks the thousand is padded with.
    std::map<char, size_t> counts;
    size_t nBlanks = 0;
    int fInThousand = 0;
    for (const std::string& str : SplitLines(strMember)) {
        if (str.size() < 44 || str[5] != 'D') continue;
        const std::string strKeyword = str.substr(43);
        // The literals are made of small x, y and z, while the keyword CONST is in capitals, so
        // these counts add up the literal's own characters over its continuation lines.
        for (char c : strKeyword)
            if (c == 'x' || c == 'y' || c == 'z') ++counts[c];
        if (strKeyword.find("CONST('y") != std::string::npos) fInThousand = 1;
        // The flag is set before the blanks are counted and cleared after, so the first and the
        // last line of the constant are both included, even if they were the same line.
        if (fInThousand) nBlanks += static_cast<size_t>(std::count(strKeyword.begin(), strKeyword.end(), ' '));
        if (fInThousand && strKeyword.find("')") != std::string::npos) fInThousand = 0;
    }
    EXPECT_EQ(counts['x'], 1024u) << strMember;
    EXPECT_EQ(counts['y'], 1000u) << strMember;
    // The 1,000 characters are padded to 1,024, the most a constant may have for a field of 2,000:
    // 24 blanks. The 300 characters of the short field need no padding.
    EXPECT_EQ(nBlanks, 24u) << strMember;
    EXPECT_EQ(counts['z'], 300u) << strMember;
}

namespace {
// Fixture for the sample model's own functions, which are looked up and generated instead of
// built. Its Member() takes the dialect from the caller, so that one function can be written both
// ways and compared.
class RpgIVSampleTest : public SampleTest {
protected:
    static JnObj* Find(JnObjType* pType, const char* pszName)
    {
        // Compares the names of stored objects exactly, capitals included. Objects without a name
        // are passed over before strcmp sees them, and the callers assert that the result is not
        // null.
        for (JnObj* p : pType->Objects().Elements())
            if (p->fIsStored() && p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
        return nullptr;
    }
    // The one member of the file name below the copy's "src" folder, written by the
    // generator of the dialect.
    std::string Member(JnObj* pFunction, const char* pszFile, int fRPGIV)
    {
        // Begins a new run for each member, as a test may generate the same function twice.
        JnGnrNewRun();
        if (fRPGIV) {
            JnRPGIVGenerator gen(pFunction);
            // EXPECT is used because ASSERT needs a function that returns nothing, and this one
            // returns the text.
            EXPECT_FALSE(gen.fCannotGenerate());
            gen.Generate();
        } else {
            JnRPGGenerator gen(pFunction);
            EXPECT_FALSE(gen.fCannotGenerate());
            gen.Generate();
        }
        std::vector<fs::path> found;
        std::error_code ec;
        // With the error code a missing folder gives an empty loop in place of an exception, and
        // the count below then reports it.
        for (const auto& e : fs::recursive_directory_iterator(m_dir.File("src"), ec))
            if (e.is_regular_file() && e.path().filename() == std::string(pszFile) + ".rpg") found.push_back(e.path());
        // Exactly one file must bear the name. When a function is generated in both dialects, the
        // second member has to replace the first, and the first text is already held by the
        // caller.
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? std::string() : ReadFileBytes(found[0].string());
    }
};

// The frame's names of a member: subroutines, tags, go-subs, jumps and host calls, and the
// words of its comments without their fill characters (the margins wrap texts differently).
struct Frame {
    std::multiset<std::string> names;
    std::multiset<std::string> words;
};

Frame FrameOf(const std::string& strMember, int fRPGIV)
{
    Frame frame;
    // Cuts positions counted from 1, both ends included, and trims the blanks on both sides. A
    // line that ends before the field, or a blank field, gives an empty string.
    auto Field = [](const std::string& str, size_t iFrom, size_t iTo) {
        std::string s = str.size() >= iFrom ? str.substr(iFrom - 1, iTo - iFrom + 1) : "";
        const size_t a = s.find_first_not_of(' ');
        return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
    };
    for (const std::string& str : SplitLines(strMember)) {
        if (str.rfind("      * ", 0) == 0) {
            // The text after the eight characters of the prefix is split into words, because the
            // two dialects break the same text at different margins. Compared as lines, equal
            // comments would differ.
            std::istringstream words(str.substr(8));
            for (std::string strWord; words >> strWord;)
                if (strWord.find_first_not_of("*.=") != std::string::npos) frame.words.insert(strWord);
            continue;
        }
        if (str.size() < 6 || str[5] != 'C') continue;
        // The same fields stand in different columns: the operation in 26 to 35 for RPG IV and 28
        // to 32 for RPG, factor 1 in 12 to 25 and 18 to 27, factor 2 in 36 to 49 and 33 to 42.
        const std::string strOp = fRPGIV ? Field(str, 26, 35) : Field(str, 28, 32);
        const std::string strF1 = fRPGIV ? Field(str, 12, 25) : Field(str, 18, 27);
        const std::string strF2 = fRPGIV ? Field(str, 36, 49) : Field(str, 33, 42);
        if (strOp == "BEGSR" || strOp == "TAG") frame.names.insert(strOp + " " + strF1);
        // RPG IV's cast programs are those of the wider text and number.
        std::string strName = strF2;
        // Takes out the two characters at index 9, counted with the opening quote as 0:
        // 'YRYCASTNEX' becomes 'YRYCASTN'. The calls of both dialects then compare as equal.
        if (fRPGIV && (strName == "'YRYCASTNEX'" || strName == "'YRYCASTAEX'")) strName.erase(9, 2);
        if (strOp == "EXSR" || strOp == "CALL" || strOp == "GOTO") frame.names.insert(strOp + " " + strName);
    }
    return frame;
}

// Splits at blanks just as FrameOf does for comments, so the expected phrases can be written as
// they read.
std::multiset<std::string> WordsOf(std::initializer_list<const char*> texts)
{
    std::multiset<std::string> words;
    for (const char* psz : texts) {
        std::istringstream in(psz);
        for (std::string strWord; in >> strWord;) words.insert(strWord);
    }
    return words;
}
} // namespace

TEST_F(RpgIVSampleTest, PriceCheckGivesTheSameSubroutinesTagsCommentsAndHostCallsInBothDialects)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    SetBuildOption("Options", "GenerateHeader", "0");
    JnObj* pFunction = Find(pk_TYPE_Function, "Price Check");
    ASSERT_NE(pFunction, nullptr);
    const std::string strRPG = Member(pFunction, "PRCCHK", 0);
    const std::string strRPGIV = Member(pFunction, "PRCCHK", 1);
    EXPECT_EQ(CheckRpgSource(strRPGIV, 1), std::vector<std::string>{}) << strRPGIV;
    const std::string strGolden = std::string(TARN_RPGGOLDEN_DIR) + "/prcchk-rpgiv.rpg";
    // With the environment variable set, the expected file is written anew from this member, and
    // the comparison below then passes by itself. The separate check of the file's contents still
    // holds, so a member with problems is reported even then.
    if (std::getenv("TARN_WRITE_GOLDEN")) WriteFileBytes(strGolden, strRPGIV);
    EXPECT_EQ(strRPGIV, ReadFileBytes(strGolden));
    EXPECT_EQ(CheckRpgSource(ReadFileBytes(strGolden), 1), std::vector<std::string>{});
    const Frame rpg = FrameOf(strRPG, 0);
    Frame rpgiv = FrameOf(strRPGIV, 1);
    EXPECT_FALSE(rpg.names.empty());
    // RPG IV adds its UCS-2 concatenation subroutine and nothing else.
    EXPECT_EQ(rpgiv.names.erase("BEGSR YRYUCAT"), 1u);
    EXPECT_EQ(rpgiv.names, rpg.names);
    // The same comments, and those of the UCS-2 fields and subroutine besides.
    std::multiset<std::string> added;
    // set_difference needs both sides sorted, which a multiset is. It respects repetition: a word
    // found three times on one side and twice on the other is left over once. Both directions are
    // taken, as the added words are expected and missing ones are not.
    std::set_difference(rpgiv.words.begin(), rpgiv.words.end(), rpg.words.begin(), rpg.words.end(),
                        std::inserter(added, added.end()));
    std::multiset<std::string> missing;
    std::set_difference(rpg.words.begin(), rpg.words.end(), rpgiv.words.begin(), rpgiv.words.end(),
                        std::inserter(missing, missing.end()));
    EXPECT_EQ(missing, std::multiset<std::string>{});
    EXPECT_EQ(added, WordsOf({"Factor1 scratch DS", "Factor2 scratch DS", "Result scratch DS",
                              "Concat operation for DBCS capable fields", "DBCS Concat parm field definitions"}));
    pApp->ExitInstance();
}

TEST_F(RpgIVSampleTest, PriceCheckIVJoinsItsUcs2TitleTwiceThroughTheSubroutineAndCutsItInAFreeBlock)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    SetBuildOption("Options", "GenerateHeader", "0");
    JnObj* pFunction = Find(pk_TYPE_Function, "Price Check IV");
    ASSERT_NE(pFunction, nullptr);
    const std::string strMember = Member(pFunction, "PRCCHK4", 1);
    EXPECT_EQ(CheckRpgSource(strMember, 1), std::vector<std::string>{}) << strMember;
    const std::string strGolden = std::string(TARN_RPGGOLDEN_DIR) + "/prcchk4.rpg";
    if (std::getenv("TARN_WRITE_GOLDEN")) WriteFileBytes(strGolden, strMember);
    EXPECT_EQ(strMember, ReadFileBytes(strGolden));
    EXPECT_EQ(CheckRpgSource(ReadFileBytes(strGolden), 1), std::vector<std::string>{});
    // Price Check's frame and calls, and the title's statements: the UCS-2 subroutine once for
    // each join, the second joining the first's result again; the part cut from the title in a
    // free-form block.
    const Frame frame = FrameOf(strMember, 1);
    for (const char* psz : {"BEGSR FNCZ01", "EXSR FNCZ01", "CALL P2", "BEGSR YRYUCAT"})
        EXPECT_EQ(frame.names.count(psz), 1u) << psz << "\n" << strMember;
    // Counted in a multiset, so two calls of the same subroutine give 2.
    EXPECT_EQ(frame.names.count("EXSR YRYUCAT"), 2u) << strMember;
    std::vector<std::string> joins;
    std::string strTitle, strPart;
    for (const std::string& str : SplitLines(strMember)) {
        if (str.size() < 64 || str[5] != 'C' || str[6] == '*') continue;
        const std::string strOp = str.substr(25, 10), strF2 = str.substr(35, 14), strResult = str.substr(49, 14);
        // Collects what is moved into the two operand fields before each call, so two joins leave
        // four names, in pairs of first and second operand.
        if (strOp.rfind("MOVEL", 0) == 0 && (strResult.rfind("YZUSTR", 0) == 0 || strResult.rfind("YZUST2", 0) == 0))
            joins.push_back(strF2.substr(0, strF2.find(' ')));
    }
    ASSERT_EQ(joins.size(), 4u) << strMember;
    // The part with itself, then the result (moved from the work field) with the part.
    EXPECT_EQ(joins[0], joins[1]) << strMember;
    EXPECT_EQ(joins[3], joins[0]) << strMember;
    // The third name is the first operand of the second join. It must be the work field with the
    // earlier result, otherwise the title would be joined from the part alone.
    EXPECT_NE(joins[2], joins[0]) << strMember;
    const size_t iFree = strMember.find("      /FREE\n        ");
    ASSERT_NE(iFree, std::string::npos) << strMember;
    // The pattern searched for is 20 characters long, 11 for the directive, one line end and eight
    // blanks, so the text from there to the line end is the statement of the first free-form
    // block.
    const std::string strCut = strMember.substr(iFree + 20, strMember.find('\n', iFree + 20) - iFree - 20);
    EXPECT_NE(strCut.find(" = %SUBST("), std::string::npos) << strCut;
    EXPECT_NE(strCut.find(":YS:YZSBLN);"), std::string::npos) << strCut;
    EXPECT_NE(strMember.find(strCut + "\n      /END-FREE\n"), std::string::npos) << strMember;
    // Price Check's own substring of the product code is the one SUBST.
    EXPECT_EQ(iCount(strMember, " SUBST "), 1) << strMember;
    // The title's fields as UCS-2 subfields, and the joins' results as UCS-2 cast fields.
    EXPECT_EQ(iCount(strMember, "      *     Wide Title\n"), 1) << strMember;
    // "At least" is used because further UCS-2 work fields may be declared besides those of the
    // joins.
    EXPECT_GE(iCount(strMember, "C   INZ\n     D                                     CCSID(1200 )\n"), 4) << strMember;
    pApp->ExitInstance();
}

// "Price Count", which Price Check IV inserts after its title's statements, goes by the RPG IV
// rules: its control option heads the member, its counter stands among the definitions, its
// free-form block with the statement inside the calculations, and its procedure (with its own
// definition and calculation) last, after every calculation of the program and its subroutines.
TEST_F(RpgIVSampleTest, PriceCheckIVInsertsItsFreeBlockWithTheStatementAndItsProcedureLast)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    SetBuildOption("Options", "GenerateHeader", "0");
    JnObj* pFunction = Find(pk_TYPE_Function, "Price Check IV");
    ASSERT_NE(pFunction, nullptr);
    const std::string strMember = Member(pFunction, "PRCCHK4", 1);
    EXPECT_EQ(CheckRpgSource(strMember, 1), std::vector<std::string>{}) << strMember;
    const std::vector<std::string> lines = SplitLines(strMember);
    // Gives the index of a line equal in full, or -1. An absent line fails the comparisons below,
    // as each asks for an index greater than one that is known to be found, or equal to one after
    // another line.
    auto Index = [&](const std::string& strLine) {
        const auto it = std::find(lines.begin(), lines.end(), strLine);
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    };
    int iFirstSpec = -1, iFirstCalc = -1, iLastCalc = -1;
    // Notes where the definitions begin and where the main source's calculations begin and end.
    // Free-form lines have a blank in position 6 and count as neither.
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& s = lines[i];
        if (s.size() < 7 || s[6] == '*') continue;
        if (iFirstSpec < 0 && (s[5] == 'F' || s[5] == 'D')) iFirstSpec = static_cast<int>(i);
        // The main source's calculations end at the first procedure.
        if (s[5] == 'P') break;
        if (s[5] == 'C') {
            if (iFirstCalc < 0) iFirstCalc = static_cast<int>(i);
            iLastCalc = static_cast<int>(i);
        }
    }
    ASSERT_GT(iFirstSpec, 0) << strMember;
    // A program that calls its own procedures may not run in the default activation group, so this
    // option has to be present, and control lines must stand before file and definition lines.
    const int iControl = Index("     H DFTACTGRP(*NO)");
    EXPECT_GT(iControl, 0) << strMember;
    EXPECT_LT(iControl, iFirstSpec) << strMember;
    const int iCounter = Index("     DPRCCOUNT         S              5P 0");
    EXPECT_GT(iCounter, iFirstSpec) << strMember;
    EXPECT_LT(iCounter, iFirstCalc) << strMember;
    const int iStatement = Index("      * API Call SourceCode: Price Count");
    ASSERT_GT(iStatement, iFirstCalc) << strMember;
    // The three lines after the marker comment are read by index, so their existence is asserted
    // first.
    ASSERT_LT(static_cast<size_t>(iStatement + 3), lines.size());
    EXPECT_EQ(lines[iStatement + 1], "      /FREE");
    EXPECT_EQ(lines[iStatement + 2], "        PRCCOUNT = PRCCOUNT + 1;");
    EXPECT_EQ(lines[iStatement + 3], "      /END-FREE");
    EXPECT_LT(iStatement, iLastCalc) << strMember;
    // The procedure, its definition and its calculation after every calculation of the main
    // source.
    const int iBegin = Index("     PPRCAUDIT         B");
    // Together with the next three lines this fixes the procedure as one block of four lines,
    // begin, definition, calculation and end, with nothing in between.
    EXPECT_GT(iBegin, iLastCalc) << strMember;
    EXPECT_EQ(Index("     DAUDITED          S              1A"), iBegin + 1) << strMember;
    EXPECT_EQ(Index("     C                   MOVE      'Y'           AUDITED"), iBegin + 2) << strMember;
    EXPECT_EQ(Index("     PPRCAUDIT         E"), iBegin + 3) << strMember;
    pApp->ExitInstance();
}

TEST_F(RpgIVSampleTest, APanelProgramDeclaresItsAttributeTableWithoutExtensionLinesAndKeepsTenCharacterNames)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnLocalMdl& mdl = *pApp->pkLocalMdl;
    JnObj* pFunction = Find(pk_TYPE_Function, "Maintain Products");
    JnObj* pPanel = Find(pk_TYPE_Panel, "Product Screen");
    ASSERT_TRUE(pFunction && pPanel);
    JnObj* pName = mdl.NewObject("PRODSCREEN", pk_TYPE_Name, nullptr);
    ASSERT_NE(pName, nullptr);
    // The ten-character name is set both as the panel's implementation name and as its file name
    // before the function is generated. It would not fit the eight positions RPG has for a file
    // name.
    ASSERT_NE(mdl.NewTriple(pPanel, pk_VERB_PnlImplNme->Alias(), pName, nullptr, 1, 1), nullptr);
    ASSERT_NE(mdl.NewTriple(pPanel, pk_VERB_PnlFileNme->Alias(), pName, nullptr, 1, 1), nullptr);
    // The source code object the function inserts is RPG source: in RPG IV columns here.
    JnObj* pAudit = Find(pk_TYPE_SourceCode, "Product Audit");
    JnLargeProperty* pText = pAudit ? pAudit->pkGetLargeProperty(LP_MESSAGE) : nullptr;
    ASSERT_NE(pText, nullptr);
    // The first character after the blanks stands in position 6, as in the member itself. The text
    // holds its own line end between the two lines and none after the second; sizeof counts the
    // terminating zero, as the other literals do with their + 1.
    static const char kAudit[] = "     FPRDAUD    O    E             DISK\r\n"
                                 "     C                   WRITE     PRDAUDR";
    ASSERT_TRUE(pText->fSetText(kAudit, static_cast<LONG>(sizeof kAudit)));
    const std::string strMember = Member(pFunction, "MNTPRD", 1);
    EXPECT_EQ(CheckRpgSource(strMember, 1), std::vector<std::string>{}) << strMember;
    std::vector<std::string> files;
    for (const std::string& str : SplitLines(strMember)) {
        // With six characters, str[6] is the terminating zero, which std::string allows to be
        // read, so the tests below need no further check of the size.
        ASSERT_GE(str.size(), 6u);
        if (str[6] == '*') continue;
        EXPECT_NE(str[5], 'E') << str;
        // Takes the file lines with a name and leaves out the keyword continuations, which are
        // blank in 7. The eleven characters are the name in 7 to 16 and the file type in 17, which
        // gives "PRODSCREENC" for the display file.
        if (str[5] == 'F' && str[6] != ' ') files.push_back(str.substr(6, 11));
    }
    // The audit file the inserted source names, the product file the screen fetches from, then
    // the display file.
    EXPECT_EQ(files, (std::vector<std::string>{"PRDAUD    O", "PRODLF    I", "PRODSCREENC"})) << strMember;
    // The numbers fit together: the table has 224 elements of one byte, which the structure ZZAS
    // covers in two halves of 112. The indicator array has 396, and the record format's area from
    // 100 to 198 holds 99 elements. Each DIM stands on a line after its definition.
    for (const char* psz :
         {"     D ZZAS            DS\n",
          "     D  ZZAT                   1    224A\n"
          "      * Display attribute table\n"
          "     D                                     DIM(224)\n",
          "     D  ZZAS1                  1    112A\n", "     D  ZZAS2                113    224A\n",
          "     C                   CLOSE     PRODSCREEN",
          // The indicator array and a record format's area over it, each an array.
          "      * DDS Indicator Array definitions\n     D                 DS\n"
          "      *     DDS Indicator Array definitions\n     D  AZ0                    1    396A\n"
          "     D                                     DIM(396)\n",
          "     D  AY2                  100    198A\n     D                                     DIM(99)\n",
          // Of the variables only the Environment's fields are written: the
          // panel's variables, whose fields are all on the screen, get no structure.
          "      * Environment\n     D V00007          DS                  INZ\n"
          "      *     *View status\n     D  F00009                        2A\n"})
        EXPECT_EQ(iCount(strMember, psz), 1) << psz << "\n" << strMember;
    EXPECT_EQ(strMember.find("      * Products\n"), std::string::npos) << strMember;
    // RPG leaves them out too: a structure of neither subfields nor a length would be of length 0.
    const std::string strRPG = Member(pFunction, "MNTPRD", 0);
    // The structure's name is searched in RPG's input columns, where that dialect declares data
    // structures.
    EXPECT_EQ(iCount(strRPG, "IV00003     IDS"), 0) << strRPG;
    pApp->ExitInstance();
}

TEST_F(RpgIVGenTest, TheCheckerRefusesDamagedMembers)
{
    // A member of every kind of line, which the checker accepts.
    const std::vector<std::string> good = {
        "     Z* TEXT('Checked')",
        "     H",
        At({{6, "F"}, {7, "CUSTLF"}, {17, "UF"}, {22, "E"}, {34, "K"}, {36, "DISK"}, {44, "INFSR(*PSSR)"}}),
        At({{6, "F"}, {44, "RENAME(CUSTR:R1)"}}),
        At({{6, "D"}, {8, "DSONE"}, {24, "DS"}, {35, "   22"}, {44, "INZ"}}),
        At({{6, "D"}, {9, "ARR"}, {28, "    1"}, {35, "   20A"}}),
        At({{6, "D"}, {44, "DIM(10)"}}),
        At({{6, "D"}, {8, "C4"}, {24, "C"}, {44, "CONST('ABCDEFGHIJKLMNOPQRSTUVWXYZ01-"}}),
        At({{6, "D"}, {44, "23456789abcd')"}}),
        At({{6, "D"}, {8, "X"}, {24, "S"}, {39, "2"}, {40, "A"}, {44, "DIM(5)"}}),
        At({{6, "D"}, {8, "I"}, {24, "S"}, {38, "10I"}, {41, " 0"}}),
        At({{6, "C"}, {26, "MOVEL"}, {32, "(P)"}, {36, "ARR(I)"}, {50, "X(J)"}, {81, "a comment"}}),
        At({{6, "C"}, {12, "SUB1"}, {26, "BEGSR"}}),
        "      /FREE",
        "        X(1) = %SUBST(ARR(1):1:2);",
        "      /END-FREE",
        At({{6, "C"}, {26, "SELECT"}}),
        At({{6, "C"}, {12, "X"}, {26, "WHENEQ"}, {36, "'A'"}}),
        At({{6, "C"}, {26, "ENDSL"}}),
        At({{6, "C"}, {26, "ENDSR"}}),
        At({{6, "C"}, {26, "EXSR"}, {36, "SUB1"}}),
        At({{6, "C"}, {26, "COMMIT"}}),
        At({{6, "C"}, {26, "MOVE"}, {36, "*ON"}, {50, "*IN(90)"}}),
        At({{6, "P"}, {7, "AUDIT"}, {24, "B"}}),
        At({{6, "D"}, {8, "DONE"}, {24, "S"}, {39, "1"}, {40, "A"}}),
        At({{6, "C"}, {26, "MOVE"}, {36, "'Y'"}, {50, "DONE"}}),
        "      /FREE",
        "        DONE = 'N';",
        "      /END-FREE",
        At({{6, "P"}, {7, "AUDIT"}, {24, "E"}}),
        "**",
        "DATA",
    };
    // Ends each line with a line feed, the last one too, as a member in a file has them.
    auto Join = [](const std::vector<std::string>& lines) {
        std::string str;
        for (const std::string& s : lines) str += s + "\n";
        return str;
    };
    // The undamaged member must pass first. Otherwise a problem found below could come from the
    // member itself and not from the damage.
    EXPECT_EQ(CheckRpgSource(Join(good), 1), std::vector<std::string>()) << Join(good);
    struct Case {
        const char* pszWhat;
        size_t iLine;
        std::string strLine;
        const char* pszProblem;
    };
    // The numbers are indexes into the good member, counted from 0. Some damage shows up
    // elsewhere: /FREE put at 6 leaves a block open, so the one at 13 stands inside it, and the
    // output line at 12 makes the same /FREE come too late. The comment of 21 characters from 81
    // ends at 101, one past the limit.
    const Case cases[] = {
        {"an element with a comma", 11, At({{6, "C"}, {26, "MOVEL"}, {36, "ARR,I"}, {50, "X"}}), "a comma element"},
        {"a free line without a semicolon", 14, "        X(1) = %SUBST(ARR(1):1:2)", "free line without \";\""},
        {"a constant unbalanced", 8, At({{6, "D"}, {44, "23456789abcd'"}}), "keyword not balanced"},
        {"a line of 101 positions", 11, At({{6, "C"}, {26, "MOVEL"}, {36, "A"}, {50, "X"}, {81, std::string(21, 'c')}}),
         "longer than 100"},
        {"a definition after the calculations", 20, At({{6, "D"}, {8, "Y"}, {24, "S"}, {38, " 2"}, {40, "A"}}),
         "D after a later type"},
        {"an RPG operation code", 16, At({{6, "C"}, {26, "SELEC"}}), "no known operation"},
        {"RPG's short WHEQ", 17, At({{6, "C"}, {12, "X"}, {26, "WHEQ"}, {36, "'A'"}}), "no known operation"},
        {"a pad extender on ADD", 11, At({{6, "C"}, {26, "ADD"}, {32, "(P)"}, {36, "A"}, {50, "X"}}), "\"(P)\" on ADD"},
        {"an unknown keyword", 4, At({{6, "F"}, {44, "RENAMED(CUSTR:R1)"}}), "unknown keyword RENAMED"},
        {"a type letter that is none", 9, At({{6, "D"}, {8, "X"}, {24, "S"}, {39, "2"}, {40, "Q"}, {44, "DIM(5)"}}),
         "type in 40"},
        {"a free block in a free block", 6, "      /FREE", "/FREE inside a free-form block"},
        {"a free block after the output lines", 12, "     O", "/FREE after the calculations"},
        {"a free block never ended", 28, "        DONE = 'Y';", "/FREE never ended"},
        {"a free line from 8", 14, "       X = 1;", "free line not from 9"},
        {"a result of RPG's short form", 11, At({{6, "C"}, {26, "MOVEL"}, {36, "A"}, {50, "ARR,1"}}),
         "a comma element: ARR,1"},
        {"an indicator element by name", 22, At({{6, "C"}, {26, "MOVE"}, {36, "*ON"}, {50, "*IN(9X-)"}}),
         "result no name"},
        {"a definition after a procedure's calculations", 26,
         At({{6, "D"}, {8, "LATE"}, {24, "S"}, {39, "1"}, {40, "A"}}), "D after a later type in a procedure"},
        {"a calculation after the procedures", 30, At({{6, "C"}, {26, "MOVE"}, {36, "'Y'"}, {50, "DONE"}}),
         "outside a procedure after the main source"},
        {"a procedure never ended", 29, At({{6, "D"}, {8, "MORE"}, {24, "S"}, {39, "1"}, {40, "A"}}),
         "procedure never ended"},
        {"a procedure begun in a procedure", 24, At({{6, "P"}, {7, "INNER"}, {24, "B"}}),
         "procedure begun inside a procedure"},
        {"an output line in a procedure", 24, "     O", "O inside a procedure"},
    };
    for (const Case& c : cases) {
        // Starts from a fresh copy, so each case has one damaged line and no damage left from the
        // case before.
        std::vector<std::string> lines = good;
        lines[c.iLine] = c.strLine;
        const std::vector<std::string> problems = CheckRpgSource(Join(lines), 1);
        // One damaged line can raise several problems, so it is enough that one of them contains
        // the expected words.
        const bool fFound = std::any_of(problems.begin(), problems.end(), [&](const std::string& str) {
            return str.find(c.pszProblem) != std::string::npos;
        });
        EXPECT_TRUE(fFound) << c.pszWhat << "\n" << ::testing::PrintToString(problems);
    }
}

TEST_F(RpgIVSampleTest, TheViewStatusMoveTakesTheRpgIVColumns)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnLocalMdl& mdl = *pApp->pkLocalMdl;
    JnObj* pFunction = Find(pk_TYPE_Function, "Price Check");
    JnObj* pStatus = Find(pk_TYPE_Field, "*View status");
    ASSERT_TRUE(pFunction && pStatus);
    JnObj* pValue = mdl.NewObject("Not Found", pk_TYPE_Value, pStatus);
    ASSERT_NE(pValue, nullptr);
    JnLargeProperty* pText = pValue->pkGetLargeProperty(LP_VALUE);
    ASSERT_TRUE(pText && pText->fSetText("NF", 3));
    ASSERT_NE(mdl.NewTriple(pStatus, pk_VERB_FldValueVal->Alias(), pValue, nullptr, 1, 1), nullptr);
    // The test runs its generator without Member(), so it begins the new run itself.
    JnGnrNewRun();
    {
        ScriptedRPGIVGenerator gen(pFunction, [](JnRPGIVGenerator& g) {
            // The sign of the number chooses the condition: -21 writes N21, which runs when the
            // indicator is off, and 21 writes the plain indicator. The status is given by the
            // value's name, and its literal NF appears in the comment.
            g.GenSetViewStatus(-21, "Not Found");
            g.GenSetViewStatus(21, "Not Found");
        });
        gen.Generate();
    }
    std::string strMember;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(m_dir.File("src"), ec))
        if (e.path().filename() == "PRCCHK.rpg") strMember = ReadFileBytes(e.path().string());
    std::vector<std::string> lines;
    for (std::string str : SplitLines(strMember)) {
        // The two moves of the script; the member's own view statements set the status too.
        if (str.size() < 60 || str[5] != 'C' || str.substr(25, 6) != "MOVE  " || str.substr(9, 2) != "21") continue;
        // The value's and the status field's generated names stand in 36 and 50.
        EXPECT_NE(str[35], ' ') << str;
        EXPECT_NE(str[49], ' ') << str;
        // The generated names are blanked with as many blanks, so the columns after them stay
        // where they are, and the expected lines do not depend on how names are numbered. That
        // both fields are filled was checked just before.
        str.replace(35, 14, std::string(14, ' '));
        str.replace(49, 14, std::string(14, ' '));
        while (!str.empty() && str.back() == ' ') str.pop_back();
        lines.push_back(str);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{At({{6, "C"}, {9, "N21"}, {26, "MOVE"}, {81, "             NF"}}),
                                               At({{6, "C"}, {10, "21"}, {26, "MOVE"}, {81, "             NF"}})}))
        << strMember;
    pApp->ExitInstance();
}
