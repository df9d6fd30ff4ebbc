// The RPG generator's calculations in the started program: a function's diagram (Sequence,
// If, Case, While, Set and Comment statements made from their texts) generated through the
// driver into a member, and its calculation lines read back by host positions: the block
// structure, expressions with their work fields, comparisons, assignments and arithmetic,
// the reports of what cannot be generated. Every member is judged by our RPG checker.
#include "program/tests/programfixture.h"
#include "program/tests/statementcensus.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngendriver.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnnptmsg.h"
#include "program/gen/rpggen/jnrpgfldimpl.h"
#include "program/gen/rpggen/jnrpggenerator.h"
#include "hostagent/check/hostfilecheck.h"
#include "resources/ids/rpggen.h"
#include "tables/ryopids.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/parse/jnadstream.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnlargeprop.h"
#include "testsupport/tempdir.h"
#include "platform/ryutil/rytextlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {
namespace fs = std::filesystem;

// One calculation line by its host positions.
struct Calc {
    // The fields stand in the order of the columns that AllCalcs cuts out: 18-27, 28-32, 33-42,
    // 43-48, 49-51, 52 and 53. AllCalcs fills them by position in a braced list, so a field added
    // or moved here has to be added or moved there too. The columns are those of RPG/400; RPG IV
    // lines have other positions.
    std::string strFactor1, strOp, strFactor2, strResult, strLength, strDecimals, strAdjust;
};

// Takes off blanks at both ends and nothing else. For "  AB " the first non-blank is at 2 and the
// last at 3, so 3 - 2 + 1 = 2 characters are kept. A string of blanks gives "", which is how an
// empty column reads.
std::string Trim(const std::string& str)
{
    const size_t a = str.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return str.substr(a, str.find_last_not_of(' ') - a + 1);
}

// Columns count from 1 and both ends are included, as in the host's layout. Columns 28 to 32 are
// substr(27, 5).
std::string Cols(const std::string& str, int iFrom, int iTo)
{
    // A line that ends before the first column gives "". One that ends inside the range gives what
    // it has, since substr stops at the end of the string.
    if (str.size() < static_cast<size_t>(iFrom)) return "";
    return Trim(str.substr(static_cast<size_t>(iFrom - 1), static_cast<size_t>(iTo - iFrom + 1)));
}

// Every calculation line of the member.
std::vector<Calc> AllCalcs(const std::string& strMember)
{
    std::vector<Calc> calcs;
    for (const std::string& str : SplitLines(strMember)) {
        // Index 5 is column 6, the form type, and index 6 is column 7, where an asterisk makes the
        // line a comment. Such commented calculation lines are left out.
        if (str.size() < 6 || str[5] != 'C' || (str.size() > 6 && str[6] == '*')) continue;
        calcs.push_back({Cols(str, 18, 27), Cols(str, 28, 32), Cols(str, 33, 42), Cols(str, 43, 48), Cols(str, 49, 51),
                         Cols(str, 52, 52), Cols(str, 53, 53)});
    }
    return calcs;
}

// The calculation lines of the functions' code: without the entry list and the moves up to
// the exit flag's reset, the program exit's EXSR and the standard subroutines.
std::vector<Calc> Calcs(const std::string& strMember)
{
    // The subroutines recognised by the name in factor 1 of their BEGSR. A subroutine with another
    // name, such as one from a diagram, stays in the result.
    static const std::vector<std::string> standard = {"*INZSR", "YEXIT",  "CMDEXC", "*PSSR",
                                                      "YSCAN",  "YRYCAT", "YRYSST"};
    std::vector<Calc> calcs;
    // Two states drop lines: one runs from the PLIST to the MOVEL that resets the exit flag, the
    // other from the BEGSR of a standard subroutine to its ENDSR. The lines that open and close
    // them are dropped as well.
    int fInEntry = 0, fInStandard = 0;
    for (const Calc& c : AllCalcs(strMember)) {
        if (c.strOp == "PLIST") fInEntry = 1;
        if (fInEntry) {
            // The flag is recognised by the start of its name, EFNZ, because the rest of the name
            // is generated. Without this line in the member the entry state would not end and the
            // result would be empty.
            if (c.strOp == "MOVEL" && c.strResult.rfind("EFNZ", 0) == 0) fInEntry = 0;
            continue;
        }
        if (c.strOp == "BEGSR" && std::find(standard.begin(), standard.end(), c.strFactor1) != standard.end())
            fInStandard = 1;
        if (fInStandard) {
            if (c.strOp == "ENDSR") fInStandard = 0;
            continue;
        }
        // Every program leaves through this call, so it says nothing about the diagram. With it
        // gone, an expected list holds just what the statements made.
        if (c.strOp == "EXSR" && c.strFactor2 == "YEXIT") continue;
        calcs.push_back(c);
    }
    return calcs;
}

std::vector<std::string> Ops(const std::vector<Calc>& calcs)
{
    std::vector<std::string> ops;
    for (const Calc& c : calcs) ops.push_back(c.strOp);
    return ops;
}

// The comment lines of the member, without the comment prefix.
std::vector<std::string> Comments(const std::string& strMember)
{
    std::vector<std::string> out;
    // Six blanks, the asterisk in column 7 and a blank make up the 8 characters cut off. What
    // follows is returned as it stands, so tests can compare whole comment texts.
    for (const std::string& str : SplitLines(strMember))
        if (str.rfind("      * ", 0) == 0) out.push_back(str.substr(8));
    return out;
}
} // namespace

// Makes functions in the opened model and judges the source generated from them. Member is the
// usual way: Function creates the function and its variables, Diagram builds and stores the
// statements, GenerateFunction writes the source file, and the text read back goes through the RPG
// checker. Tests that need one generator method alone save an empty diagram and run a generator
// class of their own instead. The language in m_pszLanguage decides the dialect, the source folder
// and the checker's mode, so it has to be set before the function is made.
class RpgCalcTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // A fatal failure in the base class returns from the base's SetUp alone; without this test
        // the lines below would go on without an opened program.
        if (HasFatalFailure()) return;
        // Editing has to be allowed before the helpers below add objects and triples to the model.
        ModelObjects::AllowEdits();
        // The build file stands beside the model under the same name. Its source folders are
        // relative to the model's folder, which is where Member looks for the result, and both
        // languages get the extension "rpg".
        WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                       "[Options]\nRelease=550\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n"
                       "[RPG400Function]\nsourcedir=src/rpg400\nsourceext=rpg\n"
                       "[RPGIVFunction]\nsourcedir=src/rpgiv\nsourceext=rpg\n");
        // Lets go of build options read before, so that the file just written counts.
        ReleaseBuildOptions();
        JnGnrNewRun();
    }
    void TearDown() override
    {
        // The run is reset at both ends of a test, so that nothing of one run is met by the next,
        // and here while the program is still open.
        JnGnrNewRun();
        OpenedProgramTest::TearDown();
    }

    // Looks the object up and makes it only when it is missing. System names such as "Numeric",
    // numbers and the variables "W" and "V" are asked for again and again and must stay one object
    // each.
    JnObj* Named(JnObjType* pType, const char* pszName)
    {
        JnObj* p = pType->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(pszName, pType);
    }
    // Type, length and decimals are triples to shared objects, not values in the field. Decimals
    // of -1, the default, write no triple, while 0 does: Field("I", "Numeric", 3, 0) is a whole
    // number, and Field("X", "Character", 1) has no decimals at all.
    JnObj* Field(const char* pszName, const char* pszType, int iLength, int iDecimals = -1)
    {
        JnObj* pField = ModelObjects::Obj(pszName, pk_TYPE_Field);
        ModelObjects::Trp(pField, pk_VERB_FldTypeSys, Named(pk_TYPE_System, pszType));
        ModelObjects::Trp(pField, pk_VERB_FldLengthNbr, Named(pk_TYPE_Number, std::to_string(iLength).c_str()));
        if (iDecimals >= 0)
            ModelObjects::Trp(pField, pk_VERB_FldDecimalNbr, Named(pk_TYPE_Number, std::to_string(iDecimals).c_str()));
        return pField;
    }
    JnObj* Value(JnObj* pField, const char* pszName, const char* pszLiteral)
    {
        JnObj* pValue = ModelObjects::Obj(pszName, pk_TYPE_Value, pField);
        JnLargeProperty* pText = pValue->pkGetLargeProperty(LP_VALUE);
        // The length passed includes the closing zero, so the literal "9" is stored as 2 bytes.
        EXPECT_TRUE(pText && pText->fSetText(pszLiteral, static_cast<LONG>(std::strlen(pszLiteral) + 1)));
        ModelObjects::Trp(pField, pk_VERB_FldValueVal, pValue);
        return pValue;
    }
    // The field made an array of the occurrences, with its element fields as the model makes
    // them: named by their number under the occurrence count.
    JnObj* Array(JnObj* pField, int iOccurs)
    {
        // The count belongs to the field and the elements to the count. For Codes with 4
        // occurrences that gives "4" under Codes and "1" to "4" under that "4", so arrays of equal
        // names or counts do not mix.
        JnObj* pCount = ModelObjects::Obj(std::to_string(iOccurs).c_str(), pk_TYPE_Number, pField);
        ModelObjects::Trp(pField, pk_VERB_FldOccursNbr, pCount);
        for (int i = 1; i <= iOccurs; ++i) ModelObjects::Obj(std::to_string(i).c_str(), pk_TYPE_Field, pCount);
        return pField;
    }
    // A new External function of the file name in the fixture's language (RPG400 unless a
    // test sets "RPGIV"), its work fields A, B, C, D (numbers 9,2), X and Y (one character), S
    // (ten characters) in the local "W".
    JnObj* Function(const std::string& strFile, const char* pszName = nullptr)
    {
        // Without a name the function is called after its file, so "CALC1" becomes "Calc CALC1".
        // The joined text lives until the end of this statement, which is long enough for the
        // call.
        JnObj* pFunction = ModelObjects::Obj(pszName ? pszName : ("Calc " + strFile).c_str(), pk_TYPE_Function);
        ModelObjects::Trp(pFunction, pk_VERB_FncTypeSys, Named(pk_TYPE_System, "External"));
        ModelObjects::Trp(pFunction, pk_VERB_FncLanguageSys, Named(pk_TYPE_System, m_pszLanguage));
        // The file and the implementation get the same name, so the source can be found as that
        // name with ".rpg".
        ModelObjects::Trp(pFunction, pk_VERB_FncFileNme, Named(pk_TYPE_Name, strFile.c_str()));
        ModelObjects::Trp(pFunction, pk_VERB_FncImplNme, Named(pk_TYPE_Name, strFile.c_str()));
        // The fields are made by the first call in a test and shared by its later functions. m_pA
        // stands for all of them, so a field added to the set belongs inside this block.
        if (!m_pA) {
            m_pA = Field("A", "Numeric", 9, 2);
            m_pX = Field("X", "Character", 1);
            m_pS = Field("S", "Character", 10);
            Value(m_pA, "One", "1");
            Value(m_pA, "Nine", "9");
            // Range has a lower and an upper value, so its test takes two comparisons. Unknown,
            // made below, gets no value and serves the warning test.
            JnObj* pRange = ModelObjects::Obj("Range", pk_TYPE_State, m_pA);
            ModelObjects::Trp(pRange, pk_VERB_SteIsGEVal, ModelObjects::Obj("One", pk_TYPE_Value, m_pA));
            ModelObjects::Trp(pRange, pk_VERB_SteIsLEVal, ModelObjects::Obj("Nine", pk_TYPE_Value, m_pA));
            ModelObjects::Obj("Unknown", pk_TYPE_State, m_pA);
            m_pI = Field("I", "Numeric", 3, 0);
            ModelObjects::Trp(m_pI, pk_VERB_FldCSys, Named(pk_TYPE_System, "Integer"));
            m_pLong = Field("Long", "Character", 300);
            m_pCodes = Array(Field("Codes", "Character", 2), 4);
            m_pSteps = Array(Field("Steps", "Numeric", 7, 2), 3);
            m_pNames = Array(Field("Names", "Character", 300), 3);
        }
        // The same fields in two variables: one domain on either side of a statement.
        for (JnVerb* pVerb : {pk_VERB_FncLocalFld, pk_VERB_FncInputFld}) {
            // The local variable is "W" and the input variable "V", which is why the statements
            // read "W<A> = V<A>".
            JnObj* pVar = Named(pk_TYPE_Variable, pVerb == pk_VERB_FncLocalFld ? "W" : "V");
            for (JnObj* pField : {m_pA, m_pX, m_pS, m_pI, m_pLong, m_pCodes, m_pSteps, m_pNames}) {
                JnTriple* t = ModelObjects::Trp(pFunction, pVerb, pField);
                // The variable hangs on the triple between function and field, not on the field,
                // so one field can stand in both variables.
                ModelObjects::Trp(t, pk_VERB_TrpForPflVar, pVar);
            }
        }
        // The store is read again once the triples are there, so that statement texts and the
        // census can find W and V. Whoever adds more fields to the function afterwards has to
        // repeat this.
        if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
        return pFunction;
    }

    // A diagram built under the root and saved into the function.
    class Diagram {
    public:
        explicit Diagram(JnObj* pFunction)
            : m_pFunction(pFunction),
              m_pRoot(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction))
        {
        }
        // Deletes the root alone; the blocks made by Add were handed to their parents. The class
        // cannot be copied, because two copies would delete the same root.
        ~Diagram() { delete m_pRoot; }
        Diagram(const Diagram&) = delete;
        Diagram& operator=(const Diagram&) = delete;
        JnADBlock* Root() const { return m_pRoot; }
        JnADBlock* Add(int eKind, JnADBlock* pParent)
        {
            JnADBlock* pBlock = JnADBlock::pkNewBlock(eKind, 1, pParent, m_pFunction, nullptr, 0, m_pFunction);
            // Every block takes the next surrogate of its function before it joins its parent, so
            // no two blocks of a diagram share a number.
            pBlock->rsurLocalSur() = static_cast<JnADFunction*>(m_pFunction)->surNextSurrogate();
            // From here on the parent holds the block; the pointer returned is for adding children
            // and must not be deleted by the caller.
            pParent->AddChild(pBlock);
            return pBlock;
        }
        JnADBlock* Comment(JnADBlock* pParent, const char* pszText)
        {
            JnADBlock* pBlock = Add(BLK_COMMENT, pParent);
            static_cast<JnADComment*>(pBlock)->fSetComment(pszText);
            return pBlock;
        }
        // The text is split into tokens against the function's variables and the tokens are copied
        // into the block. This tells whether the text can be read, not whether the types fit:
        // "W<A> = W<S>" passes here and is refused by the generator. A text that cannot be read
        // fails the test but still returns the block.
        JnADBlock* Statement(int eKind, JnADBlock* pParent, const char* pszText)
        {
            JnADBlock* pBlock = Add(eKind, pParent);
            JnADStream stream;
            stream.Tokenize(pszText, m_pFunction, pBlock);
            EXPECT_TRUE(stream.fIsOk() && stream.iCopyTokens(pBlock->pkGetTokens())) << pszText;
            return pBlock;
        }
        // Stores the tree into the function. The destructor does not save, so a diagram that goes
        // out of scope without this call leaves the function as it was.
        void Save()
        {
            JnADSaveRequest request;
            EXPECT_TRUE(request.fInit(m_pFunction, m_pRoot, nullptr, nullptr) && request.Store());
        }

    private:
        JnObj* m_pFunction;
        JnADBlock* m_pRoot;
    };

    // The member of a new function whose diagram the builder makes; the run's result into
    // piResult. Every member is one our checker accepts.
    std::string Member(const std::function<void(Diagram&)>& build, int* piResult = nullptr)
    {
        // The counter gives CALC1, CALC2 and so on, so several members in one test do not
        // overwrite each other.
        const std::string strFile = "CALC" + std::to_string(++m_iMembers);
        JnObj* pFunction = Function(strFile);
        {
            // The diagram is saved and destroyed before the generation starts, so the generator
            // has to work from what was stored and not from these blocks.
            Diagram d(pFunction);
            build(d);
            d.Save();
        }
        const int iResult = GenerateFunction(pFunction);
        if (piResult) *piResult = iResult;
        // The text is empty when the run wrote no member. The tests of refused statements depend
        // on that, and the checker is skipped for it.
        const std::string strMember = ReadFileBytes(
            (fs::path(m_strModel).parent_path() / "src" / (fRPGIV() ? "rpgiv" : "rpg400") / (strFile + ".rpg"))
                .string());
        if (!strMember.empty()) {
            // The checker returns its complaints as a list, so the empty list means the member is
            // accepted. The member's text goes into the failure message.
            EXPECT_EQ(CheckRpgSource(strMember, fRPGIV()), std::vector<std::string>()) << strMember;
        }
        return strMember;
    }
    // Returns the calculations of the diagram's own code, already freed of the program frame by
    // Calcs. Calcs cuts RPG/400 columns, so this way suits the fixture's first language; the tests
    // in RPG IV read the columns themselves.
    std::vector<Calc> MemberCalcs(const std::function<void(Diagram&)>& build, std::string* pMember = nullptr)
    {
        const std::string strMember = Member(build);
        if (pMember) *pMember = strMember;
        return Calcs(strMember);
    }

    // The result is 1 or 0 and is passed on to the checker as its dialect.
    int fRPGIV() const { return std::strcmp(m_pszLanguage, "RPGIV") == 0; }

    // The forms the census leaves to other tests: the panel, report, view, subroutine and
    // message instructions.
    static bool fCensusElsewhere(int iId)
    {
        static const std::set<int> elsewhere = {1201, 1202, 1203, 1211, 1212, 1213, 1214, 1301, 1506, 1604, 1605,
                                                1606, 1607, 1608, 1609, 2500, 2501, 2502, 2503, 2506, 2507, 2508,
                                                2511, 2519, 2520, 2527, 2533, 2534, 2564, 2575, 2580};
        // A form belongs elsewhere when its number lies in 1401 to 1419, is 1503 or 1504, or
        // stands in the set. CensusForms gets this function as its filter, so a number added here
        // leaves the census in both languages.
        return (iId >= 1401 && iId <= 1419) || iId == 1503 || iId == 1504 || elsewhere.count(iId) != 0;
    }
    // The census in the fixture's dialect: what the writer made of each form, generated alone in
    // a function of its own.
    std::map<int, CensusReading> Census(const std::vector<CensusForm>& forms)
    {
        // The operations of the member's calculations, in the dialect's columns.
        auto fnOps = [&](const std::string& strMember) {
            // Takes the operation of each calculation line, with the frame's lines included, from
            // columns 26-35 in RPG IV and 28-32 in RPG/400. Nothing is filtered, because the lists
            // are compared with that of an empty function, which has the same frame.
            std::vector<std::string> ops;
            for (const std::string& str : SplitLines(strMember))
                if (str.size() > 6 && str[5] == 'C' && str[6] != '*')
                    ops.push_back(fRPGIV() ? Cols(str, 26, 35) : Cols(str, 28, 32));
            return ops;
        };
        // The yardstick: a function without statements in the current language. A form counts as
        // having written code when its list of operations differs from this one.
        const std::string strEmpty = Member([](Diagram&) {});
        EXPECT_FALSE(strEmpty.empty());
        const std::vector<std::string> empty = fnOps(strEmpty);
        std::map<int, CensusReading> readings;
        for (const CensusForm& form : forms) {
            SCOPED_TRACE(form.iId);
            // The messages of a test add up over all its forms, so the counts before the run are
            // kept and the difference is judged.
            const int nWarnings = Messages("BLD1529"), nSaid = Messages("BLD");
            // The language is part of the name, as in CENS2612 and CIV2612, so the runs of both
            // languages in one test have separate functions and members.
            const std::string strFile = (fRPGIV() ? "CIV" : "CENS") + std::to_string(form.iId);
            JnObj* pFunction = Function(strFile);
            {
                Diagram d(pFunction);
                JnADBlock* p = d.Add(BLK_INSTRUCTION, d.Root());
                JnADOperation* pOperation = static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0);
                pOperation->SetCode(form.iId);
                RyVariable* pWork = nullptr;
                // The variable is found by its name, as its key is what the parameters below need.
                for (RyVariable* pVar : pkRyGetVariableStore(pFunction)->rVariables())
                    if (std::strcmp(pVar->pszName(), "W") == 0) pWork = pVar;
                EXPECT_NE(pWork, nullptr);
                // A parameter of each required type the fixture can give: a variable, a field of
                // it, an object.
                std::stringstream types(form.strTypes);
                // The types come as a list such as "1,3", cut at the commas. When the variable was
                // not found the loop does not start, so the null pointer is not used.
                for (std::string strType; pWork && std::getline(types, strType, ',');) {
                    // The parameter goes to the operation through AddParameter. For a type the
                    // fixture has nothing for, it is deleted again and left out, so such a form is
                    // generated with fewer parameters than it asks for.
                    auto* pParameter = new JnADParameter;
                    pParameter->SetOwner(pFunction, p, nullptr);
                    if (strType == "1")
                        pParameter->SetToken(&pWork->rKey(), nullptr, nullptr, nullptr);
                    else if (strType == "3")
                        pParameter->SetToken(&pWork->rKey(), m_pA, nullptr, nullptr);
                    else if (strType == "4")
                        pParameter->SetToken(nullptr, m_pA, nullptr, nullptr);
                    else {
                        delete pParameter;
                        continue;
                    }
                    pOperation->AddParameter(pParameter);
                }
                d.Save();
            }
            const int iResult = GenerateFunction(pFunction);
            const std::string strMember = ReadFileBytes(
                (fs::path(m_strModel).parent_path() / "src" / (fRPGIV() ? "rpgiv" : "rpg400") / (strFile + ".rpg"))
                    .string());
            // A member must exist and hold other operations than the empty function.
            const bool fCode = !strMember.empty() && fnOps(strMember) != empty;
            CensusReading& reading = readings[form.iId];
            // The order of the questions matters. A result of 0 is a refusal whatever was written,
            // and code counts before messages. The warning BLD1529 is looked for before the
            // general count, since that count of "BLD" includes it. With no new message at all the
            // form is silent, and any other message counts as written.
            reading = iResult == 0                      ? CensusReading::Refused
                      : fCode                           ? CensusReading::Written
                      : Messages("BLD1529") > nWarnings ? CensusReading::NoWriter
                      : Messages("BLD") == nSaid        ? CensusReading::Silent
                                                        : CensusReading::Written;
            // A form that counts as written because of a message has no code of its own to check.
            if (reading == CensusReading::Written && fCode) {
                EXPECT_EQ(CheckRpgSource(strMember, fRPGIV()), std::vector<std::string>()) << strMember;
            }
        }
        return readings;
    }

    // Read when a function is made and when its member is looked for. Tests that cover both
    // languages set it at the head of their loop.
    const char* m_pszLanguage = "RPG400";
    int m_iMembers = 0;
    // Null until the first call of Function in a test, which sets them all together.
    JnObj *m_pA = nullptr, *m_pX = nullptr, *m_pS = nullptr, *m_pI = nullptr, *m_pLong = nullptr, *m_pCodes = nullptr,
          *m_pSteps = nullptr, *m_pNames = nullptr;
};

// ---- Blocks. ----

TEST_F(RpgCalcTest, TheStructuredStatementsBecomeTheirIfElseAndDoGroups)
{
    struct Case {
        const char* pszWhat;
        std::function<void(Diagram&)> build;
        std::vector<std::string> ops;
    };
    const Case cases[] = {
        {"a Case of three Whens and an Otherwise nests them and closes each",
         [](Diagram& d) {
             // The alternatives are children of one Case block. Each later When goes into the ELSE
             // of the one before and the Otherwise into the last ELSE, so three IFs stand open at
             // the end and need three ENDIFs.
             JnADBlock* pCase = d.Add(BLK_CASE, d.Root());
             for (const char* psz : {"W<X> == V<X>", "W<X> != V<X>", "W<A> << V<A>"}) {
                 JnADBlock* pWhen = d.Statement(BLK_CONDITION, pCase, psz);
                 d.Statement(BLK_ASSIGNMENT, pWhen, "W<A> = V<A>");
             }
             JnADBlock* pOther = d.Add(BLK_OTHERWISE, pCase);
             d.Statement(BLK_ASSIGNMENT, pOther, "W<A> = V<A>");
         },
         {"IFEQ", "Z-ADD", "ELSE", "IFNE", "Z-ADD", "ELSE", "IFLT", "Z-ADD", "ELSE", "Z-ADD", "ENDIF", "ENDIF",
          "ENDIF"}},
        {"an If, a comment, then an Else: the Else closes the If",
         [](Diagram& d) {
             // If and Else are neighbours under the root with a comment between them. The ENDIF
             // must therefore wait past the comment; closing the If at its last child would leave
             // the ELSE without its IF.
             JnADBlock* pIf = d.Statement(BLK_CONDITION, d.Root(), "W<X> == V<X>");
             d.Statement(BLK_ASSIGNMENT, pIf, "W<A> = V<A>");
             d.Comment(d.Root(), "Between the two");
             JnADBlock* pElse = d.Add(BLK_OTHERWISE, d.Root());
             d.Statement(BLK_ASSIGNMENT, pElse, "W<A> = V<A>");
         },
         {"IFEQ", "Z-ADD", "ELSE", "Z-ADD", "ENDIF"}},
        {"an If alone closes itself",
         [](Diagram& d) {
             // Here no Else follows, so the ENDIF has to come before the next Set, which would
             // otherwise run only when the condition holds.
             JnADBlock* pIf = d.Statement(BLK_CONDITION, d.Root(), "W<A> >= V<A>");
             d.Statement(BLK_ASSIGNMENT, pIf, "W<A> = V<A>");
             d.Statement(BLK_ASSIGNMENT, d.Root(), "W<A> = V<A>");
         },
         {"IFGE", "Z-ADD", "ENDIF", "Z-ADD"}},
        {"a While loops until its condition fails",
         [](Diagram& d) {
             // The condition is tested at the head of each pass: an IF holds the body, and its
             // ELSE leaves the loop. The subtraction goes through a work field, hence SUB and then
             // Z-ADD.
             JnADBlock* pWhile = d.Statement(BLK_WHILE, d.Root(), "W<A> >> V<A>");
             d.Statement(BLK_ASSIGNMENT, pWhile, "W<A> = W<A> - V<A>");
         },
         {"DO", "IFGT", "SUB", "Z-ADD", "ELSE", "LEAVE", "ENDIF", "ENDDO"}},
        {"a remarked-out block writes nothing",
         [](Diagram& d) {
             // Two Sets are in the diagram but one Z-ADD is expected. The Sequence itself adds no
             // operation, so that Z-ADD comes from its child.
             d.Statement(BLK_ASSIGNMENT, d.Root(), "W<A> = V<A>")->CommentOut();
             JnADBlock* pSequence = d.Add(BLK_SEQUENCE, d.Root());
             d.Statement(BLK_ASSIGNMENT, pSequence, "W<A> = V<A>");
         },
         {"Z-ADD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        std::string strMember;
        const std::vector<Calc> calcs = MemberCalcs(c.build, &strMember);
        // The whole list is compared, so an extra, missing or misplaced ENDIF shows up as well as
        // a wrong operation.
        EXPECT_EQ(Ops(calcs), c.ops) << strMember;
    }
}

TEST_F(RpgCalcTest, TheWhileLoopIsADoOfHighValueEndedByItsComment)
{
    std::string strMember;
    const std::vector<Calc> calcs = MemberCalcs(
        [](Diagram& d) {
            JnADBlock* pWhile = d.Statement(BLK_WHILE, d.Root(), "W<X> == V<X>");
            d.Statement(BLK_ASSIGNMENT, pWhile, "W<X> = V<X>");
        },
        &strMember);
    ASSERT_FALSE(calcs.empty()) << strMember;
    // The loop's limit is the highest value there is, so in practice the LEAVE under the failed
    // condition ends it and not the count.
    EXPECT_EQ(calcs.front().strFactor2, "*HIVAL");
    const std::vector<std::string> comments = Comments(strMember);
    // Comments returns the text without its prefix, so this matches a line that says just these
    // words.
    EXPECT_NE(std::find(comments.begin(), comments.end(), "End While Loop"), comments.end()) << strMember;
}

TEST_F(RpgCalcTest, CommentsBannersAndSubroutinesStandWhereTheyBelong)
{
    // The text is longer than the 255 characters that are written, so the cut can be seen.
    const std::string strLong(300, 'c');
    std::string strMember;
    JnObj* pFunction = nullptr;
    const std::vector<Calc> calcs = MemberCalcs(
        [&](Diagram& d) {
            d.Comment(d.Root(), strLong.c_str());
            // The subroutine is added before the second Set, yet that Set is expected first in the
            // member. The order in the diagram is thus not the order of the code: subroutines are
            // held back until the body is done.
            JnADBlock* pSub = d.Add(BLK_SUBROUTINE, d.Root());
            static_cast<JnADExitPoint*>(pSub)->rstrName() = "Round Up";
            d.Statement(BLK_ASSIGNMENT, pSub, "W<X> = V<X>");
            d.Statement(BLK_ASSIGNMENT, d.Root(), "W<A> = V<A>");
            pFunction = d.Root()->rpobjFunction();
        },
        &strMember);
    // The body's Set, then the subroutine's after the body, framed by its tag.
    EXPECT_EQ(Ops(calcs), (std::vector<std::string>{"Z-ADD", "BEGSR", "MOVEL", "TAG", "ENDSR"})) << strMember;
    const std::vector<std::string> comments = Comments(strMember);
    // The comment is cut to 255 characters over its lines.
    size_t iC = 0;
    // Counts the letters of the comment lines that hold nothing but "c". The text is broken over
    // several lines, so its length has to be summed; a line with any other character is not
    // counted.
    for (const std::string& str : comments)
        if (str.find_first_not_of('c') == std::string::npos) iC += str.size();
    EXPECT_EQ(iC, 255u) << strMember;
    const auto itBanner = std::find(comments.begin(), comments.end(), "Round Up");
    EXPECT_NE(itBanner, comments.end()) << strMember;
    // The subroutine's banner follows the body's Set.
    const size_t iSet = strMember.find("Set W<A>");
    const size_t iSub = strMember.find("Round Up");
    EXPECT_LT(iSet, iSub) << strMember;
    (void)pFunction;
}

TEST_F(RpgCalcTest, TheFunctionsBannerKeepsAPercentSign)
{
    // The name is given outright because it needs a percent sign. Used as a format string by a
    // printf-like call it would be misread at "% P"; the banner has to show it unchanged.
    JnObj* pFunction = Function("PCT", "Calc 100% PCT");
    {
        Diagram d(pFunction);
        d.Statement(BLK_ASSIGNMENT, d.Root(), "W<A> = V<A>");
        d.Save();
    }
    ASSERT_TRUE(GenerateFunction(pFunction));
    const std::string strMember = ReadFileBytes((fs::path(m_strModel).parent_path() / "src/rpg400/PCT.rpg").string());
    const std::vector<std::string> comments = Comments(strMember);
    EXPECT_NE(std::find(comments.begin(), comments.end(), "Calc 100% PCT"), comments.end()) << strMember;
}

// ---- Expressions. ----

TEST_F(RpgCalcTest, AnExpressionGoesThroughWorkFieldsThatItsLinesDefine)
{
    std::string strMember;
    const std::vector<Calc> calcs = MemberCalcs(
        [](Diagram& d) { d.Statement(BLK_ASSIGNMENT, d.Root(), "W<A> = (V<A> + W<A>) * V<A>"); }, &strMember);
    // The expression is taken apart from the inside: ADD makes the sum in a first work field, MULT
    // takes that field and V<A> into a second one, and Z-ADD brings the second one into W<A>.
    ASSERT_EQ(calcs.size(), 3u) << strMember;
    EXPECT_EQ(calcs[0].strOp, "ADD");
    // Length 30 with 9 decimals on a calculation line defines the result field there. Work fields
    // get their definition this way, on the line that fills them.
    EXPECT_EQ(calcs[0].strLength, "30");
    EXPECT_EQ(calcs[0].strDecimals, "9");
    EXPECT_EQ(calcs[1].strOp, "MULT");
    EXPECT_EQ(calcs[1].strFactor1, calcs[0].strResult);
    EXPECT_EQ(calcs[1].strLength, "30");
    EXPECT_EQ(calcs[1].strDecimals, "9");
    // The product has a field of its own, so it does not overwrite the sum it is made from.
    EXPECT_NE(calcs[1].strResult, calcs[0].strResult);
    EXPECT_EQ(calcs[2].strOp, "Z-ADD");
    EXPECT_EQ(calcs[2].strFactor2, calcs[1].strResult);
    // The target is a field of the variable and is defined elsewhere, so its line carries no
    // length and no decimals.
    EXPECT_EQ(calcs[2].strLength, "");
    EXPECT_EQ(calcs[2].strDecimals, "");
    EXPECT_EQ(calcs[2].strResult.substr(0, 1), "F");
}

TEST_F(RpgCalcTest, ConditionsLeaveTheirIfOpenAndKeepBooleanResultsBelowTheRoot)
{
    std::string strMember;
    const std::vector<Calc> calcs = MemberCalcs(
        [](Diagram& d) {
            JnADBlock* pIf = d.Statement(BLK_CONDITION, d.Root(), "W<A> << V<A> AND W<X> == V<X>");
            d.Statement(BLK_ASSIGNMENT, pIf, "W<X> = V<X>");
        },
        &strMember);
    EXPECT_EQ(Ops(calcs), (std::vector<std::string>{"IFLT", "MOVEL", "ELSE", "MOVEL", "ENDIF", "IFEQ", "MOVEL", "ELSE",
                                                    "MOVEL", "ENDIF", "IFEQ", "ANDEQ", "MOVEL", "ENDIF"}))
        << strMember;
    ASSERT_EQ(calcs.size(), 14u);
    // The first comparison's outcome in its work field, defined on its line.
    EXPECT_EQ(calcs[1].strFactor2, "'1'");
    EXPECT_EQ(calcs[1].strLength, "1");
    EXPECT_EQ(calcs[3].strFactor2, "'0'");
    EXPECT_EQ(calcs[10].strFactor1, calcs[1].strResult);
    EXPECT_EQ(calcs[10].strFactor2, "'1'");
    EXPECT_EQ(calcs[11].strFactor1, calcs[6].strResult);
    // With one shared field the second comparison would wipe out the first outcome before the If
    // reads it.
    EXPECT_NE(calcs[1].strResult, calcs[6].strResult);
}

TEST_F(RpgCalcTest, AStateTestComparesWithItsValuesAndAStateWithoutValuesIsWarned)
{
    struct Case {
        const char* pszCondition;
        std::vector<std::string> ops;
        int fWarned;
    };
    // A field is in Range when it is at least One and at most Nine, hence IFGE with ANDLE: 5
    // passes both. NOT turns both comparisons round and the AND into OR, hence IFLT with ORGT: 0
    // passes the first and 10 the second.
    const Case cases[] = {
        {"W<A> IS <A.Range>", {"IFGE", "ANDLE", "MOVEL", "ENDIF"}, 0},
        {"W<A> IS NOT <A.Range>", {"IFLT", "ORGT", "MOVEL", "ENDIF"}, 0},
        {"W<A> IS <A.Unknown>", {"IFEQ", "MOVEL", "ENDIF"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszCondition);
        std::string strMember;
        const std::vector<Calc> calcs = MemberCalcs(
            [&](Diagram& d) {
                JnADBlock* pIf = d.Statement(BLK_CONDITION, d.Root(), c.pszCondition);
                d.Statement(BLK_ASSIGNMENT, pIf, "W<X> = V<X>");
            },
            &strMember);
        if (c.fWarned) {
            // No comparison of the field: a test that holds keeps the If whole, and the
            // warning stands in the member.
            EXPECT_NE(strMember.find("WARNING-BLD-1591"), std::string::npos) << strMember;
            ASSERT_FALSE(calcs.empty()) << strMember;
            // Comparing *ON with *ON holds at all times, so the body is still reached and its
            // ENDIF has an IF to close.
            EXPECT_EQ(calcs[0].strFactor1, "*ON");
            EXPECT_EQ(calcs[0].strFactor2, "*ON");
        }
        EXPECT_EQ(Ops(calcs), c.ops) << strMember;
        // The warned case has one comparison and not two, so the checks of the pair below do not
        // apply to it.
        if (c.fWarned) continue;
        ASSERT_GE(calcs.size(), 2u);
        // Both halves of the test compare the same field, but with different values, the lower and
        // the upper one.
        EXPECT_EQ(calcs[0].strFactor1, calcs[1].strFactor1);
        EXPECT_NE(calcs[0].strFactor2, calcs[1].strFactor2);
    }
}

// ---- Assignments and arithmetic. ----

TEST_F(RpgCalcTest, AssignmentsMoveByTheTargetsTypeAndRoundOnlyNumbers)
{
    struct Case {
        const char* pszSet;
        std::vector<std::string> ops;
        const char* pszAdjust;
    };
    // The last column is the adjustment in column 53. "H" makes the host round the number, and
    // stands there for ROUND= but not for the plain Set; "P" makes MOVEL fill the rest of the
    // target with blanks. An expression adds its own operation before the final move.
    const Case cases[] = {
        {"W<A> = V<A>", {"Z-ADD"}, ""},
        {"W<A> ROUND= V<A>", {"Z-ADD"}, "H"},
        {"W<X> = V<X>", {"MOVEL"}, "P"},
        {"W<A> = V<A> / W<A>", {"DIV", "Z-ADD"}, ""},
        {"W<A> = V<A> - W<A>", {"SUB", "Z-ADD"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszSet);
        std::string strMember;
        const std::vector<Calc> calcs =
            MemberCalcs([&](Diagram& d) { d.Statement(BLK_ASSIGNMENT, d.Root(), c.pszSet); }, &strMember);
        EXPECT_EQ(Ops(calcs), c.ops) << strMember;
        ASSERT_FALSE(calcs.empty()) << strMember;
        // Looks at the last line, the move into the target; the line of the work field before it
        // is not meant.
        EXPECT_EQ(calcs.back().strAdjust, c.pszAdjust) << strMember;
    }
}

TEST_F(RpgCalcTest, ARemainderDividesIntoAWholeNumberAndTakesItsRemainder)
{
    std::string strMember;
    const std::vector<Calc> calcs =
        MemberCalcs([](Diagram& d) { d.Statement(BLK_ASSIGNMENT, d.Root(), "W<A> = V<A> % W<A>"); }, &strMember);
    // MVR takes the remainder of the DIV directly before it, so no line may come between them.
    // With 7 % 2 the DIV leaves 3, the MVR puts 1 into the same field, and Z-ADD moves that 1 into
    // the target.
    EXPECT_EQ(Ops(calcs), (std::vector<std::string>{"DIV", "MVR", "Z-ADD"})) << strMember;
    ASSERT_EQ(calcs.size(), 3u);
    // The quotient has no decimals. With decimals 7 / 2 would be 3.5, and nothing would remain for
    // MVR to take.
    EXPECT_EQ(calcs[0].strDecimals, "0");
    // The remainder may overwrite the quotient, since no later line needs the quotient.
    EXPECT_EQ(calcs[1].strResult, calcs[0].strResult);
    EXPECT_EQ(calcs[1].strDecimals, "0");
}

TEST_F(RpgCalcTest, AConcatenationCatsIntoACharacterWorkFieldWithoutBlanks)
{
    std::string strMember;
    const std::vector<Calc> calcs =
        MemberCalcs([](Diagram& d) { d.Statement(BLK_ASSIGNMENT, d.Root(), "W<S> = W<S> & V<S>"); }, &strMember);
    EXPECT_EQ(Ops(calcs), (std::vector<std::string>{"CAT", "MOVEL"})) << strMember;
    ASSERT_EQ(calcs.size(), 2u);
    // The number after the colon is the count of blanks CAT puts between the two texts, here none.
    EXPECT_EQ(calcs[0].strFactor2.substr(calcs[0].strFactor2.size() - 2), ":0");
    // The work field has 256 characters although both operands have ten, and "P" blanks out what
    // the joined text leaves over.
    EXPECT_EQ(calcs[0].strLength, "256");
    EXPECT_EQ(calcs[0].strAdjust, "P");
    // The joined text is built aside and moved at the end, so W<S> can be operand and target in
    // one statement.
    EXPECT_EQ(calcs[1].strFactor2, calcs[0].strResult);
}

// ---- What cannot be generated. ----

TEST_F(RpgCalcTest, AStatementThatCannotBeGeneratedFailsTheRunIsNamedAndWritesNoMember)
{
    // Starts at a value the run is not expected to give, so that the 0 checked below must come
    // from the run.
    int iResult = -1;
    const std::string strMember = Member(
        [](Diagram& d) {
            // A number set to a text is no valid statement.
            d.Statement(BLK_ASSIGNMENT, d.Root(), "W<A> = W<S>");
            // This Set is valid by itself. It shows that one refused statement costs the whole
            // member and not just its own lines.
            d.Statement(BLK_ASSIGNMENT, d.Root(), "W<A> = V<A>");
        },
        &iResult);
    EXPECT_EQ(iResult, 0);
    EXPECT_GE(Messages("BLD1950"), 1);
    EXPECT_EQ(strMember, "") << "no member of a refused diagram";
}

// ---- Field implementations. ----

TEST_F(RpgCalcTest, ALongFieldIsReachedThroughTheSubstringWorkFieldsOfItsPosition)
{
    struct Case {
        const char* pszWhat;
        int eKind;
        const char* pszText;
        // The lines expected at the start of the code. Longer code may follow, such as the body of
        // the If, and is not compared.
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"compared",
         BLK_CONDITION,
         "W<Long> == V<Long>",
         {"MOVEA F1 -> YZSCF1", "MOVEA F2 -> YZSCF2", "IFEQ YZSCF1 YZSCF2"}},
        {"set from another",
         BLK_ASSIGNMENT,
         "W<Long> = V<Long>",
         {"MOVEA F1 -> YZSCF2", "MOVEL YZSCF2 -> YZSCRS", "MOVEA YZSCRS -> F2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        std::string strMember;
        const std::vector<Calc> calcs = MemberCalcs(
            [&](Diagram& d) {
                JnADBlock* pBlock = d.Statement(c.eKind, d.Root(), c.pszText);
                // The If gets a body, so that the condition is generated as it would be in real
                // use; the Set stands alone.
                if (c.eKind == BLK_CONDITION) d.Statement(BLK_ASSIGNMENT, pBlock, "W<X> = V<X>");
            },
            &strMember);
        ASSERT_GE(calcs.size(), c.lines.size()) << strMember;
        // The fields' generated names read as F1, F2 in the order they stand.
        std::vector<std::string> seen;
        // Names that start with "F" are replaced by their place among those met so far, and others
        // are returned unchanged. The first one met becomes F1 and stays F1 when it comes again,
        // so the expected lines can show which fields are the same without knowing the generated
        // names.
        auto named = [&](const std::string& str) {
            if (str.empty() || str[0] != 'F') return str;
            auto it = std::find(seen.begin(), seen.end(), str);
            // The iterator is taken from insert, because adding to the vector can make the one
            // from find invalid.
            if (it == seen.end()) it = seen.insert(seen.end(), str);
            return "F" + std::to_string(it - seen.begin() + 1);
        };
        std::vector<std::string> lines;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            const Calc& k = calcs[i];
            std::string str = k.strOp;
            // Factor 1, factor 2 and result are named in this order, since the order of the calls
            // decides the numbers.
            if (!k.strFactor1.empty()) str += " " + named(k.strFactor1);
            if (!k.strFactor2.empty()) str += " " + named(k.strFactor2);
            if (!k.strResult.empty()) str += " -> " + named(k.strResult);
            lines.push_back(str);
        }
        EXPECT_EQ(lines, c.lines) << strMember;
    }
}

TEST_F(RpgCalcTest, ArrayElementsAreIndexedOrMovedThroughWorkFields)
{
    std::string strMember;
    std::vector<Calc> calcs;
    // A numeric array element set from a field: loaded by its index into "N", set in the
    // result work field, stored back from it.
    calcs = MemberCalcs([](Diagram& d) { d.Statement(BLK_ASSIGNMENT, d.Root(), "W<Steps>, W<I> = V<Steps>, V<I>"); },
                        &strMember);
    // Both elements loaded (the target's too), the value set, the target's stored back.
    EXPECT_EQ(Ops(calcs), (std::vector<std::string>{"Z-ADD", "MOVEA", "Z-ADD", "MOVEA", "Z-ADD", "Z-ADD", "MOVEA"}))
        << strMember;
    ASSERT_EQ(calcs.size(), 7u);
    // N is the index field for the array's elements: the first two lines put the target's index
    // into N and load the target's element.
    EXPECT_EQ(calcs[0].strResult, "N");
    EXPECT_EQ(calcs[1].strFactor2.substr(calcs[1].strFactor2.size() - 2), ",N");
    // The assignment itself runs between two work fields, which both start with "D"; the arrays
    // are not touched by it.
    EXPECT_EQ(calcs[4].strResult.substr(0, 1), "D");
    EXPECT_EQ(calcs[4].strFactor2.substr(0, 1), "D");
    // The target's index goes into N a second time. The source's element was loaded in between, so
    // N can no longer be relied on to point at the target.
    EXPECT_EQ(calcs[5].strFactor2, calcs[0].strFactor2);
    EXPECT_EQ(calcs[5].strResult, "N");
    // The store is the mirror of the first load: the same element is now the result, and the work
    // field that was loaded from it is the source.
    EXPECT_EQ(calcs[6].strResult, calcs[1].strFactor2);
    EXPECT_EQ(calcs[6].strFactor2, calcs[1].strResult);
}

namespace {
// Writes the work definitions of the top function's fields of the variable "W".
class ScriptGenerator : public JnRPGGenerator {
public:
    // Keeps a function to run in place of the diagram's code, so that a test can call single
    // writers of the generator while the rest of the program is still written around them. The
    // scripts capture locals of the test by reference, so Generate has to run before those go out
    // of scope, as it does in the tests here.
    ScriptGenerator(JnObj* pFunction, std::function<void(JnRPGGenerator&)> fn)
        : JnRPGGenerator(pFunction), m_fn(std::move(fn))
    {
    }
    void GenFunctionCode() override
    {
        // Sets the place in the member first, so that the script's lines are filed in the body of
        // the calculations.
        SetSeqKey(kRPGKeyCalculations, 0, kRPGPosBody);
        m_fn(*this);
    }
    // The lines of the script alone: no entry list.
    void GenEntryPoint() override { GenInitSubroutine(); }

private:
    std::function<void(JnRPGGenerator&)> m_fn;
};

class DefiningGenerator : public JnRPGGenerator {
public:
    DefiningGenerator(JnObj* pFunction, std::vector<JnObj*> fields) : JnRPGGenerator(pFunction), m_fields(fields) {}
    void GenFunctionCode() override
    {
        JnGenRPGFnc* pFnc = pkGetTopFnc();
        // The fields are looked for in the function's first variable. If there is none, or if a
        // field has no generated form or no implementation, the field is passed over without a
        // message.
        RyVariable* pVar = pFnc->rkGetVariables().PeekHead();
        for (JnObj* pField : m_fields)
            if (JnGenRPGFld* pFld = pVar ? pFnc->pkGetGenFld(pVar, pField, nullptr) : nullptr)
                if (JnRPGFldImpl* pImpl = pFld->pkGetImpl()) pImpl->GenWorkDefinitions(nullptr, 0, 0, 0);
    }
    // Only the work arrays asked for: the variables' own definitions and the parameter
    // interfaces are left out.
    int GenFncVariables(JnGenRPGFnc*) override { return 1; }
    void GenParameterInterfaces() override {}

private:
    // The order of the fields given is also the order in which the test expects their definitions.
    std::vector<JnObj*> m_fields;
};
} // namespace

TEST_F(RpgCalcTest, TheWorkArraysAreDefinedByTheImplementationsForm)
{
    JnObj* pFunction = Function("DEFS");
    {
        // An empty diagram is enough, since the generator class below replaces the function's
        // code.
        Diagram d(pFunction);
        d.Save();
    }
    // A long field: 300 entries of one byte; an indexed array: its occurrences of its length;
    // a numeric array: its entries of their bytes, as characters; a long array: all its bytes
    // of one byte; a plain number has no work array.
    DefiningGenerator gen(pFunction, {m_pLong, m_pCodes, m_pSteps, m_pNames, m_pA});
    ASSERT_TRUE(gen.Generate());
    const std::string strMember = ReadFileBytes((fs::path(m_strModel).parent_path() / "src/rpg400/DEFS.rpg").string());
    std::vector<std::string> entries;
    // Column 6 with "E" marks the array definitions. Columns 36-39 give the number of entries and
    // 40-42 the length of one, joined here as "300x1".
    for (const std::string& str : SplitLines(strMember))
        if (str.size() > 6 && str[5] == 'E') entries.push_back(Cols(str, 36, 39) + "x" + Cols(str, 40, 42));
    // Long has 300 entries of one byte and Codes 4 of two. Steps has 3 of four bytes, as 7 packed
    // digits and the sign fill 4 bytes. Names has 3 times 300 bytes, which makes 900 of one.
    EXPECT_EQ(entries, (std::vector<std::string>{"300x1", "4x2", "3x4", "900x1"})) << strMember;
    EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>()) << strMember;
}

TEST_F(RpgCalcTest, AnElementIsReachedByItsIndexForTheArraysForm)
{
    JnObj* pFunction = Function("ELEMS");
    {
        Diagram d(pFunction);
        d.Save();
    }
    ScriptGenerator gen(pFunction, [&](JnRPGGenerator& g) {
        JnGenRPGFnc* pFnc = g.pkGetTopFnc();
        RyVariable* pVar = pFnc->rkGetVariables().PeekHead();
        // An assertion here leaves the script, not the test; the member then lacks the lines that
        // are compared afterwards.
        ASSERT_NE(pVar, nullptr);
        JnGenRPGFld* pIndex = pFnc->pkGetGenFld(pVar, m_pI, nullptr);
        JnGenRPGFld* pCodes = pFnc->pkGetGenFld(pVar, m_pCodes, nullptr);
        JnGenRPGFld* pNames = pFnc->pkGetGenFld(pVar, m_pNames, nullptr);
        // All pointers are checked in one go, before the first of them is used.
        ASSERT_TRUE(pIndex && pCodes && pCodes->pkGetImpl() && pNames && pNames->pkGetImpl());
        char sz[256] = "";
        // An indexed character array as factor 1: its index set, then ARR,J.
        pCodes->pkGetImpl()->GenOperandAccess(0, 0, pIndex);
        // GenOperandAccess has just written the line that sets the index; the operand name asked
        // for here refers to that index. In the other order the comparison would stand before its
        // index is set.
        g.GenCalcText(pCodes->pszGetOperandName(sz, 0, 0), kTxtRpgOpIFEQ, "'AB'", nullptr);
        // The script has no block whose end would close the IF, so it is closed by hand.
        g.GenEndIfLine();
        // An element of a long array as factor 2: its occurrence and byte offset.
        pNames->pkGetImpl()->GenOperandAccess(1, 0, pIndex);
        // The same pair of calls for operand 1: first the lines that reach the element, then the
        // name that stands for it.
        g.GenMoveLeft(pNames->pszGetOperandName(sz, 1, 0), "ZZTXT", 0, -1, nullptr, 1);
    });
    ASSERT_TRUE(gen.Generate());
    const std::string strMember = ReadFileBytes((fs::path(m_strModel).parent_path() / "src/rpg400/ELEMS.rpg").string());
    EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>()) << strMember;
    const std::vector<Calc> calcs = Calcs(strMember);
    // The first three lines are the indexed array. The other eight reach an element of the long
    // array: the occurrence is set from N, the byte offset is worked out in N, and the text goes
    // through a work field into its target.
    EXPECT_EQ(Ops(calcs), (std::vector<std::string>{"Z-ADD", "IFEQ", "ENDIF", "Z-ADD", "OCUR", "Z-ADD", "SUB", "MULT",
                                                    "ADD", "MOVEA", "MOVEL"}))
        << strMember;
    ASSERT_EQ(calcs.size(), 11u);
    EXPECT_EQ(calcs[0].strResult, "J");
    EXPECT_EQ(calcs[1].strFactor1.substr(calcs[1].strFactor1.size() - 2), ",J") << strMember;
    // (index - 1) * 300 + 1: element 3 starts at byte 601.
    const std::string strIndex = calcs[3].strFactor2;
    long lN = 0;
    for (size_t i = 5; i <= 8; ++i) {
        const Calc& c = calcs[i];
        EXPECT_EQ(c.strResult, "N");
        // An operand is the index field, the running value of N or a number as text. Any other
        // name makes stol throw, and the test fails.
        auto value = [&](const std::string& str) { return str == strIndex ? 3L : str == "N" ? lN : std::stol(str); };
        if (c.strOp == "Z-ADD") lN = value(c.strFactor2);
        if (c.strOp == "SUB") lN -= value(c.strFactor2);
        if (c.strOp == "MULT") lN = value(c.strFactor1) * value(c.strFactor2);
        if (c.strOp == "ADD") lN += value(c.strFactor2);
    }
    EXPECT_EQ(lN, 601);
    EXPECT_EQ(calcs[4].strFactor1, "N");
    EXPECT_EQ(calcs[9].strFactor2.substr(calcs[9].strFactor2.size() - 2), ",N");
    EXPECT_EQ(calcs[10].strFactor2, calcs[9].strResult);
}

TEST_F(RpgCalcTest, DatesTimesAndTimestampsAreMappedByTheirHostProgramsInBothDirections)
{
    JnObj* pFunction = Function("MAPS");
    {
        Diagram d(pFunction);
        d.Save();
    }
    // The generated name of field A, noted by the script so that the lines can show "FLD" in its
    // place.
    std::string strField;
    ScriptGenerator gen(pFunction, [&](JnRPGGenerator& g) {
        JnGenRPGFnc* pFnc = g.pkGetTopFnc();
        RyVariable* pVar = pFnc->rkGetVariables().PeekHead();
        ASSERT_NE(pVar, nullptr);
        JnGenRPGFld* pFld = pFnc->pkGetGenFld(pVar, m_pA, nullptr);
        ASSERT_NE(pFld, nullptr);
        char sz[256] = "";
        strField = pFld->pszGetImplName(sz);
        // The work fields the writers are given, defined as a field implementation defines them.
        for (const char* psz : {"D00901", "D00902", "D00903", "D00904", "D00905"})
            g.GenConversionWorkField("", psz, AS_ZONED, 8, 8, 0);
        // The last argument of these three calls is the direction; it arrives at the host program
        // as '0' or '1' in YZDTDR.
        g.GenDateConversionCall(pFld, "D00901", 0);
        g.GenTimeConversionCall(pFld, "D00902", 1);
        g.GenTimestampConversionCall(pFld, "D00903", 1);
        // For panel dates the third argument is the direction and the fourth picks the size, '8'
        // or '6'. With direction 1 the work field stands in factor 1 of its PARM, which receives
        // the value after the call. With direction 0 it stands in factor 2, which is passed in
        // before the call.
        g.GenMapPanelDate(pFld, "D00904", 1, 1);
        g.GenMapPanelDate(pFld, "D00905", 0, 0);
    });
    ASSERT_TRUE(gen.Generate());
    const std::string strMember = ReadFileBytes((fs::path(m_strModel).parent_path() / "src/rpg400/MAPS.rpg").string());
    std::vector<std::string> lines;
    // Each line is shown as factor 1, operation, factor 2, result and length. The direction field
    // has length 1 on its line, so it is defined there.
    for (const Calc& c : Calcs(strMember))
        lines.push_back(c.strFactor1 + "|" + c.strOp + "|" + c.strFactor2 + "|" +
                        (c.strResult == strField ? "FLD" : c.strResult) + "|" + c.strLength);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "|CALL|'YRYMAPDD'||", "|PARM|'0'|YZDTDR|1", "|PARM||D00901|",       "|PARM||FLD|",
                         "|CALL|'YRYMAPDT'||", "|PARM|'1'|YZDTDR|1", "|PARM||D00902|",       "|PARM||FLD|",
                         "|CALL|'YRYMAPDS'||", "|PARM|'1'|YZDTDR|1", "|PARM||D00903|",       "|PARM||FLD|",
                         "|CALL|'YRYMAPPD'||", "|PARM|'1'|YZDTDR|1", "D00904|PARM||YZDTV8|", "|PARM||FLD|",
                         "|PARM|'8'|YZDTSZ|1", "|CALL|'YRYMAPPD'||", "|PARM|'0'|YZDTDR|1",   "|PARM|D00905|YZDTV8|",
                         "|PARM||FLD|",        "|PARM|'6'|YZDTSZ|1"}))
        << strMember;
    // Each CALL of a mapping carries indicator 99 in 58-59, and the checker takes the
    // parameters after it.
    for (const std::string& str : SplitLines(strMember))
        if (Cols(str, 28, 32) == "CALL" && Cols(str, 33, 39) == "'YRYMAP") {
            EXPECT_EQ(Cols(str, 58, 59), "99") << str;
        }
    EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>()) << strMember;
    // Without its CALL the parameters follow nothing the checker accepts.
    std::string strBroken = strMember;
    // Removes the whole line that holds the first "CALL": from just after the line break before it
    // up to and including the one after it. The rest of the member stays as it was.
    const size_t iCall = strBroken.find("CALL");
    ASSERT_NE(iCall, std::string::npos);
    const size_t iStart = strBroken.rfind('\n', iCall) + 1;
    strBroken.erase(iStart, strBroken.find('\n', iCall) + 1 - iStart);
    // The counter-test to the acceptance above: the checker has to object once the CALL is gone.
    EXPECT_NE(CheckRpgSource(strBroken, 0), std::vector<std::string>());
}

// A date, a time and a timestamp stand on the host as numbers: a Set moves them with Z-ADD,
// a comparison compares them as they stand, and a sum or difference, which the numbers would
// get wrong, is refused on its statement in both languages.
TEST_F(RpgCalcTest, DatesTimesAndTimestampsAreSetAndComparedAndTheirArithmeticIsRefused)
{
    // These fields are not in the set that Function puts into W and V, so the loop below adds them
    // to each new function.
    JnObj* pDay = Field("Day", "Date", 8);
    JnObj* pClock = Field("Clock", "Time", 6);
    JnObj* pStamp = Field("Stamp", "Timestamp", 20);
    Value(pDay, "Early", "2024-01-01");
    struct Case {
        const char* pszWhat;
        int eKind;
        const char* pszText;
        const char* pszOp; // null: refused
    };
    const Case cases[] = {
        {"set", BLK_ASSIGNMENT, "W<Day> = V<Day>", "Z-ADD"},
        {"set from a value", BLK_ASSIGNMENT, "W<Day> = <Day.Early>", "Z-ADD"},
        {"equal", BLK_CONDITION, "W<Day> == V<Day>", "IFEQ"},
        {"not equal", BLK_CONDITION, "W<Clock> != V<Clock>", "IFNE"},
        {"less than", BLK_CONDITION, "W<Stamp> << V<Stamp>", "IFLT"},
        {"less or equal", BLK_CONDITION, "W<Day> <= V<Day>", "IFLE"},
        {"greater or equal", BLK_CONDITION, "W<Clock> >= V<Clock>", "IFGE"},
        {"greater than", BLK_CONDITION, "W<Stamp> >> V<Stamp>", "IFGT"},
        {"a number added", BLK_ASSIGNMENT, "W<Day> = V<Day> + V<A>", nullptr},
        {"a number taken", BLK_ASSIGNMENT, "W<Clock> = V<Clock> - V<A>", nullptr},
        {"a difference", BLK_ASSIGNMENT, "W<A> = W<Stamp> - V<Stamp>", nullptr},
    };
    for (const char* pszLanguage : {"RPG400", "RPGIV"}) {
        // Has to come before Function, which reads the language, and holds for the paths and the
        // checker of all cases that follow.
        m_pszLanguage = pszLanguage;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(pszLanguage) + ": " + c.pszWhat);
            // The counter runs on from one language to the next. The eleven cases make DATE1 to
            // DATE11 in RPG400 and DATE12 to DATE22 in RPGIV, so no function is made twice.
            const std::string strFile = "DATE" + std::to_string(++m_iMembers);
            JnObj* pFunction = Function(strFile);
            for (JnObj* pField : {pDay, pClock, pStamp})
                for (JnVerb* pVerb : {pk_VERB_FncLocalFld, pk_VERB_FncInputFld})
                    ModelObjects::Trp(ModelObjects::Trp(pFunction, pVerb, pField), pk_VERB_TrpForPflVar,
                                      Named(pk_TYPE_Variable, pVerb == pk_VERB_FncLocalFld ? "W" : "V"));
            // Function has read the store already, but before these fields were there; without
            // reading again the statement texts could not name them.
            if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
            {
                Diagram d(pFunction);
                JnADBlock* pBlock = d.Statement(c.eKind, d.Root(), c.pszText);
                if (c.eKind == BLK_CONDITION) d.Statement(BLK_ASSIGNMENT, pBlock, "W<A> = V<A>");
                d.Save();
            }
            // Messages add up over the cases, so a refusal is judged by the difference: one more
            // than before.
            const int nRefused = Messages("BLD1530");
            // As a batch generates it: a function that fails leaves no member.
            const int iResult = fGenerateObject(pFunction, 0, 1);
            const std::string strMember = ReadFileBytes(
                (fs::path(m_strModel).parent_path() / "src" / (fRPGIV() ? "rpgiv" : "rpg400") / (strFile + ".rpg"))
                    .string());
            // The refusal must come as the error BLD1530 with its statement, not as this general
            // complaint.
            EXPECT_EQ(Messages("Basic operation not valid"), 0);
            if (!c.pszOp) {
                EXPECT_EQ(iResult, 0);
                EXPECT_EQ(Messages("BLD1530"), nRefused + 1);
                // A refused case has no member, so the search for its operation below is left out.
                EXPECT_EQ(strMember, "");
                continue;
            }
            EXPECT_EQ(iResult, 1);
            EXPECT_EQ(Messages("BLD1530"), nRefused);
            EXPECT_EQ(CheckRpgSource(strMember, fRPGIV()), std::vector<std::string>()) << strMember;
            // The statement's first calculation line carries its operation.
            const std::vector<std::string> lines = SplitLines(strMember);
            // A statement is preceded by a comment with its own text, such as "* If W<Day> ==
            // V<Day>". The line after that comment is its first calculation.
            auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& str) {
                return str.find(std::string("* ") + (c.eKind == BLK_CONDITION ? "If " : "Set ") + c.pszText) !=
                       std::string::npos;
            });
            ASSERT_NE(it, lines.end()) << strMember;
            // Steps to the next line and makes sure there is one before it is read.
            ASSERT_NE(++it, lines.end());
            EXPECT_EQ(fRPGIV() ? Cols(*it, 26, 35) : Cols(*it, 28, 32), c.pszOp) << *it;
        }
    }
}

TEST_F(RpgCalcTest, ASubstringTakesItsLengthAndStartIntoWorkFieldsOrCallsTheDoubleByteSubroutine)
{
    JnObj* pFunction = Function("SUBS");
    // Marked as double-byte, this field is the one for which the two ways of taking a substring
    // differ.
    JnObj* pWide = Field("Wide Name", "Character", 10);
    ModelObjects::Trp(pWide, pk_VERB_FldDbcsSys, Named(pk_TYPE_System, "Yes"));
    ModelObjects::Trp(ModelObjects::Trp(pFunction, pk_VERB_FncLocalFld, pWide), pk_VERB_TrpForPflVar,
                      Named(pk_TYPE_Variable, "W"));
    // Read again because the wide field was added after Function had read the store.
    if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
    {
        Diagram d(pFunction);
        d.Save();
    }
    struct Case {
        int fSingleByteOption;
        // The expected lines for two substrings in a row, first into the wide field and then into
        // X. Without the option the wide one hands target, source, both declared lengths of 10,
        // start and length over in work fields to YRYSST and copies the target back. With the
        // option both use SUBST, which has the length in factor 1 and text:start in factor 2. X, a
        // plain field, is done the same way in both cases.
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {0,
         {"|MOVEL|WIDE|YZDTGT|", "|MOVEL|S|YZDSTR|", "|Z-ADD|10|YZDLEN|", "|Z-ADD|I|YZDSTP|", "|Z-ADD|A|YZDLN2|",
          "|Z-ADD|10|YZDRSL|", "|MOVEL|*BLANKS|YZDRTN|", "|EXSR|YRYSST||", "|MOVEL|YZDTGT|WIDE|", "|Z-ADD|A|YZSBLN|30",
          "|Z-ADD|I|YS|30", "YZSBLN|SUBST|S:YS|X|"}},
        {1,
         {"|Z-ADD|A|YZSBLN|30", "|Z-ADD|I|YS|30", "YZSBLN|SUBST|S:YS|WIDE|", "|Z-ADD|A|YZSBLN|30", "|Z-ADD|I|YS|30",
          "YZSBLN|SUBST|S:YS|X|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fSingleByteOption);
        // Set before the generator runs and put back to 0 after it, so that the next case or test
        // starts from the same state.
        SetDefault("RPG Generator", "DBCS to use SBCS Substring", c.fSingleByteOption);
        std::map<std::string, std::string> names;
        // Maps the generated field names to short ones, filled by the script and used after the
        // run.
        ScriptGenerator gen(pFunction, [&](JnRPGGenerator& g) {
            JnGenRPGFnc* pFnc = g.pkGetTopFnc();
            RyVariable* pVar = nullptr;
            // The variable is chosen by name, because the wide field was added to W alone.
            for (RyVariable* p : pFnc->rkGetVariables())
                if (std::string(p->pszName()) == "W") pVar = p;
            ASSERT_NE(pVar, nullptr);
            auto Fld = [&](JnObj* pField, const char* pszShown) {
                JnGenRPGFld* pFld = pFnc->pkGetGenFld(pVar, pField, nullptr);
                EXPECT_NE(pFld, nullptr);
                char sz[256] = "";
                if (pFld) names[pFld->pszGetImplName(sz)] = pszShown;
                return pFld;
            };
            JnGenRPGFld* pS = Fld(m_pS, "S");
            JnGenRPGFld* pI = Fld(m_pI, "I");
            JnGenRPGFld* pA = Fld(m_pA, "A");
            g.GenSubstring(Fld(pWide, "WIDE"), pS, pI, pA);
            g.GenSubstring(Fld(m_pX, "X"), pS, pI, pA);
        });
        ASSERT_TRUE(gen.Generate());
        SetDefault("RPG Generator", "DBCS to use SBCS Substring", 0);
        const std::string strMember =
            ReadFileBytes((fs::path(m_strModel).parent_path() / "src/rpg400/SUBS.rpg").string());
        auto Shown = [&](std::string str) {
            for (const auto& [strName, strShown] : names) {
                const size_t i = str.find(strName);
                // A name counts when it ends the text or is followed by a colon. That turns the
                // generated name before ":YS" into "S:YS" and keeps a longer name that merely
                // starts the same way from being cut.
                if (i != std::string::npos && (i + strName.size() == str.size() || str[i + strName.size()] == ':'))
                    str.replace(i, strName.size(), strShown);
            }
            return str;
        };
        std::vector<std::string> lines;
        for (const Calc& calc : Calcs(strMember))
            lines.push_back(Shown(calc.strFactor1) + "|" + calc.strOp + "|" + Shown(calc.strFactor2) + "|" +
                            Shown(calc.strResult) + "|" + calc.strLength);
        EXPECT_EQ(lines, c.lines) << strMember;
        // The double-byte subroutine itself stands among the program's standard subroutines
        // once the code calls it.
        EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>()) << strMember;
        // Factor 1 is ten columns wide, so the six letters of the name are followed by four blanks
        // before BEGSR. The subroutine must be there exactly when the code calls it.
        EXPECT_EQ(strMember.find("YRYSST    BEGSR") != std::string::npos, !c.fSingleByteOption) << strMember;
    }
}

// ---- The program frame. ----

TEST_F(RpgCalcTest, TheEntryListTakesTheParametersWholeOrFieldByFieldByTheInterfaceMode)
{
    // Collects what Calcs drops: the lines from the start up to the reset of the exit flag, which
    // is not included. Each call makes a new member, so a changed build option takes effect.
    auto Entry = [&](std::string* pMember) {
        const std::string strMember = Member([](Diagram& d) { d.Statement(BLK_ASSIGNMENT, d.Root(), "W<A> = V<A>"); });
        *pMember = strMember;
        std::vector<Calc> entry;
        for (const Calc& c : AllCalcs(strMember)) {
            if (c.strOp == "MOVEL" && c.strResult.rfind("EFNZ", 0) == 0) break;
            entry.push_back(c);
        }
        return entry;
    };
    std::string strMember;
    // One structure a variable: the input structure moves whole from its parameter structure.
    std::vector<Calc> entry = Entry(&strMember);
    ASSERT_GE(entry.size(), 3u) << strMember;
    EXPECT_EQ(entry[0].strFactor1, "*ENTRY");
    EXPECT_EQ(entry[0].strOp, "PLIST");
    EXPECT_EQ(entry[1].strOp, "PARM");
    EXPECT_EQ(entry.back().strOp, "MOVEL") << strMember;
    // The last line moves the first parameter into another structure as a whole; no single fields
    // are named.
    EXPECT_EQ(entry.back().strFactor2, entry[1].strResult) << strMember;
    EXPECT_NE(entry.back().strResult, entry[1].strResult) << strMember;
    // One structure for the interface: a single PARM, then field by field, numbers by Z-ADD
    // and characters by MOVEL, each from its parameter name.
    SetBuildOption("RPG400Fnc", "Parameter_Interface", "0");
    entry = Entry(&strMember);
    ASSERT_GE(entry.size(), 3u) << strMember;
    EXPECT_EQ(entry[1].strOp, "PARM");
    EXPECT_EQ(entry[1].strResult.rfind("PZ", 0), 0u) << strMember;
    // A second PARM here would mean that the interface still has one structure for each variable.
    EXPECT_NE(entry[2].strOp, "PARM") << strMember;
    int nZeroAdd = 0, nMoveLeft = 0;
    // Starts after the PLIST and its one PARM.
    for (size_t i = 2; i < entry.size(); ++i) {
        const Calc& c = entry[i];
        nZeroAdd += c.strOp == "Z-ADD";
        nMoveLeft += c.strOp == "MOVEL";
        if (c.strResult.size() > 1 && c.strResult[0] == 'F') {
            // A field and its parameter differ in the first letter alone, "F" against "P". For a
            // result FX the source would be PX.
            EXPECT_EQ(c.strFactor2, "P" + c.strResult.substr(1));
        }
    }
    // The input holds numbers and characters, so both kinds of move must occur.
    EXPECT_GT(nZeroAdd, 0) << strMember;
    EXPECT_GT(nMoveLeft, 0) << strMember;
    SetBuildOption("RPG400Fnc", "Parameter_Interface", "1");
}

TEST_F(RpgCalcTest, EveryProgramCarriesItsInitialisationExitCommandAndStatusSubroutines)
{
    const std::string strMember = Member([](Diagram& d) { d.Statement(BLK_ASSIGNMENT, d.Root(), "W<A> = V<A>"); });
    const std::vector<Calc> calcs = AllCalcs(strMember);
    std::vector<std::string> begins;
    for (const Calc& c : calcs)
        if (c.strOp == "BEGSR") begins.push_back(c.strFactor1);
    // The list is complete and in order. YRYSST is not among them, as this code takes no
    // double-byte substring.
    EXPECT_EQ(begins, (std::vector<std::string>{"*INZSR", "YEXIT", "CMDEXC", "*PSSR"})) << strMember;
    // The function's code leaves through the exit subroutine, which returns.
    EXPECT_EQ(std::count_if(calcs.begin(), calcs.end(),
                            [](const Calc& c) { return c.strOp == "EXSR" && c.strFactor2 == "YEXIT"; }),
              1)
        << strMember;
    EXPECT_NE(std::find_if(calcs.begin(), calcs.end(), [](const Calc& c) { return c.strOp == "RETRN"; }), calcs.end());
    // The status subroutine hands the program status to its host program.
    const auto itCall = std::find_if(calcs.begin(), calcs.end(),
                                     [](const Calc& c) { return c.strOp == "CALL" && c.strFactor2 == "'YRYPSSR'"; });
    ASSERT_NE(itCall, calcs.end()) << strMember;
    // Makes sure that the three lines after the CALL exist before they are read by index.
    ASSERT_LT(itCall + 3, calcs.end());
    EXPECT_EQ(itCall[1].strResult, "YZPGDS");
    EXPECT_EQ(itCall[2].strResult, "YZRTPT");
    EXPECT_EQ(itCall[3].strResult, "YZDUMP");
    // Without a panel no colour test, no attribute table; the command field is declared.
    EXPECT_EQ(strMember.find("YRYDSP"), std::string::npos) << strMember;
    EXPECT_EQ(strMember.find("ZZAT"), std::string::npos) << strMember;
    // The search starts with the line break, so it matches a definition at the start of a line and
    // not the same text in the middle of one.
    const size_t iCommand = strMember.find("\n     IYZCMD       DS");
    ASSERT_NE(iCommand, std::string::npos) << strMember;
    // One is added to step over the line break, so that the host positions count from the start of
    // the line again.
    EXPECT_EQ(Cols(strMember.substr(iCommand + 1, 60), 48, 51), "3000") << strMember;
}

TEST_F(RpgCalcTest, AMoveTakesItsOperationFromBothFieldsTypes)
{
    JnObj* pFunction = Function("MOVES");
    {
        Diagram d(pFunction);
        d.Save();
    }
    std::vector<std::string> ops;
    // The script writes no lines. It just asks for the operation of each pair, and the texts are
    // compared after the run.
    ScriptGenerator gen(pFunction, [&](JnRPGGenerator& g) {
        JnGenRPGFnc* pFnc = g.pkGetTopFnc();
        RyVariable* pVar = pFnc->rkGetVariables().PeekHead();
        ASSERT_NE(pVar, nullptr);
        JnGenRPGFld* pA = pFnc->pkGetGenFld(pVar, m_pA, nullptr);
        JnGenRPGFld* pI = pFnc->pkGetGenFld(pVar, m_pI, nullptr);
        JnGenRPGFld* pS = pFnc->pkGetGenFld(pVar, m_pS, nullptr);
        JnGenRPGFld* pX = pFnc->pkGetGenFld(pVar, m_pX, nullptr);
        ASSERT_TRUE(pA && pI && pS && pX);
        // The pairs are target first, then source. The null source needs the cast, since all pairs
        // in the braced list must have the same type.
        for (auto [pTo, pFrom] : {std::pair{pA, pS}, std::pair{pA, pI}, std::pair{pA, (JnGenRPGFld*)nullptr},
                                  std::pair{pX, pA}, std::pair{pS, pX}})
            ops.push_back(RyResText(g.GetMoveOpCode(pTo, pFrom)));
    });
    ASSERT_TRUE(gen.Generate());
    // A number from characters by MOVE, from a number (or alone) by Z-ADD; characters by MOVEL.
    EXPECT_EQ(ops, (std::vector<std::string>{"MOVE", "Z-ADD", "Z-ADD", "MOVEL", "MOVEL"}));
}

TEST_F(RpgCalcTest, CopiesStopAtTheSmallerStructureAndOccurrencesNeedAWholeNumberIndex)
{
    JnObj* pFunction = Function("OCCUR");
    {
        Diagram d(pFunction);
        d.Save();
    }
    // Filled by the script and compared with the member's lines after the run.
    int iSmaller = 0, iLarger = 0;
    std::string strFirst;
    ScriptGenerator gen(pFunction, [&](JnRPGGenerator& g) {
        JnGenRPGFnc* pFnc = g.pkGetTopFnc();
        // The local made to occur five times, the input once.
        RyVariable *pW = nullptr, *pV = nullptr;
        for (RyVariable* p : pFnc->rkGetVariables()) {
            // Chosen by class and not by position or name, so the order of the variables does not
            // matter here.
            if (p->eClass() == VC_Local) pW = p;
            if (p->eClass() == VC_Input) pV = p;
        }
        ASSERT_TRUE(pW && pV);
        // Has to happen before the generator's form of the variable is asked for its length, which
        // counts all occurrences.
        pW->SetMultiple(5);
        JnRPGGenVar* pOne = pFnc->pkGetGenVar(pV);
        JnRPGGenVar* pFive = pFnc->pkGetGenVar(pW);
        ASSERT_TRUE(pOne && pFive);
        iSmaller = pOne->iGetByteLength();
        iLarger = pFive->iGetByteLength();
        char sz[256] = "";
        strFirst = pFive->pszCopyName(sz, 0);
        // The target has five occurrences and the source one. A copy of the target's length would
        // read past the end of the source.
        g.GenCopyDS(pFive, pOne);
        // A whole-number index sets the occurrence; one with decimals writes nothing but a
        // warning; a variable of one occurrence is warned of.
        EXPECT_EQ(g.GenOccurrence(pW, pV, m_pI, 1), 1);
        // The index A has two decimals and is refused: the return value differs from 1. The
        // single-occurrence variable after it is just warned of and still returns 1.
        EXPECT_NE(g.GenOccurrence(pW, pV, m_pA, 1), 1);
        EXPECT_EQ(g.GenOccurrence(pV, pV, m_pI, 1), 1);
    });
    ASSERT_TRUE(gen.Generate());
    const std::string strMember = ReadFileBytes((fs::path(m_strModel).parent_path() / "src/rpg400/OCCUR.rpg").string());
    ASSERT_GT(iLarger, iSmaller);
    // Fixes the relation the copy test rests on: the same fields, once and five times.
    EXPECT_EQ(iLarger, 5 * iSmaller);
    const std::vector<Calc> calcs = Calcs(strMember);
    // One CALL with three PARMs is the copy, and the one OCUR comes from the first of the three
    // calls. The other two left messages but no calculations.
    EXPECT_EQ(Ops(calcs), (std::vector<std::string>{"CALL", "PARM", "PARM", "PARM", "OCUR"})) << strMember;
    ASSERT_EQ(calcs.size(), 5u);
    EXPECT_EQ(calcs[0].strFactor2, "'YRYCPYDS'");
    // The length handed to the host program is that of the smaller structure.
    EXPECT_EQ(calcs[3].strFactor2, std::to_string(iSmaller)) << strMember;
    EXPECT_EQ(calcs[3].strResult, "YZCDSL");
    EXPECT_EQ(calcs[4].strFactor2, strFirst);
    EXPECT_FALSE(calcs[4].strFactor1.empty());
    EXPECT_NE(strMember.find("Occurrence index field 'A' is not a whole number"), std::string::npos) << strMember;
    EXPECT_NE(strMember.find("BLD-1717:Use Occurrence attempted on variable 'V'"), std::string::npos) << strMember;
}

TEST_F(RpgCalcTest, AGoSubTestsTheExitFlagAsItsCallerStandsAndAnExitLeavesByTheEndTag)
{
    JnObj* pInner = ModelObjects::Obj("Calc Inner", pk_TYPE_Function);
    ModelObjects::Trp(pInner, pk_VERB_FncTypeSys, Named(pk_TYPE_System, "Internal"));
    ModelObjects::Trp(pInner, pk_VERB_FncLanguageSys, Named(pk_TYPE_System, "RPG400"));
    {
        Diagram d(pInner);
        // The internal function owns the subroutine that the script calls by this name.
        JnADBlock* pSub = d.Add(BLK_SUBROUTINE, d.Root());
        static_cast<JnADExitPoint*>(pSub)->rstrName() = "Round Up";
        d.Save();
    }
    JnObj* pFunction = Function("GOSUB");
    {
        Diagram d(pFunction);
        d.Save();
    }
    ScriptGenerator gen(pFunction, [&](JnRPGGenerator& g) {
        // The outer function's diagram is empty and calls nothing, so the script fetches the
        // internal function itself.
        JnGenRPGFnc* pFnc = g.pkGetGenFnc(pInner);
        ASSERT_NE(pFnc, nullptr);
        ASSERT_TRUE(pFnc->fIsInternal());
        g.GenGoSub(pFnc, "Round Up");
        g.GenExitFunction(pFnc);
        // The same two calls are repeated with this flag set, to show that their code depends on
        // where the caller stands. It is reset below before the rest of the program is written.
        pFnc->SetInSubroutines(1);
        g.GenGoSub(pFnc, "Round Up");
        g.GenExitFunction(pFnc);
        pFnc->SetInSubroutines(0);
    });
    ASSERT_TRUE(gen.Generate());
    const std::string strMember = ReadFileBytes((fs::path(m_strModel).parent_path() / "src/rpg400/GOSUB.rpg").string());
    const std::vector<Calc> calcs = Calcs(strMember);
    EXPECT_EQ(Ops(calcs), (std::vector<std::string>{"EXSR", "IFEQ", "GOTO", "ENDIF", "GOTO", "EXSR", "IFNE", "GOTO",
                                                    "ENDIF", "MOVEL", "GOTO"}))
        << strMember;
    ASSERT_EQ(calcs.size(), 11u);
    // From the main code the flag's "*ON" leaves; inside the subroutines any value but "*OFF".
    EXPECT_EQ(calcs[1].strFactor2, "*ON");
    EXPECT_EQ(calcs[6].strFactor2, "*OFF");
    EXPECT_EQ(calcs[1].strFactor1.rfind("EFNZ", 0), 0u);
    EXPECT_EQ(calcs[2].strFactor2.rfind("FNEZ", 0), 0u);
    EXPECT_EQ(calcs[7].strFactor2.rfind("TZ", 0), 0u);
    // An exit inside a subroutine sets the flag before it jumps. The test that follows the
    // caller's EXSR sees the flag and carries the exit on; from the main code the jump alone is
    // enough.
    EXPECT_EQ(calcs[9].strFactor2, "*ON");
    EXPECT_EQ(calcs[9].strResult, calcs[1].strFactor1);
}

TEST_F(RpgCalcTest, ACommandRunsThroughItsConstantOrALongOneThroughACompileTimeArray)
{
    JnObj* pFunction = Function("CMDS");
    {
        Diagram d(pFunction);
        d.Save();
    }
    // One character more than an entry of 80 holds, the smallest text that needs a second entry.
    const std::string strLong = std::string(80, 'A') + "B";
    ScriptGenerator gen(pFunction, [&](JnRPGGenerator& g) {
        g.GenExecuteCommand("DLTOVR FILE(*ALL)");
        g.GenExecuteLongCommand(strLong.c_str());
    });
    ASSERT_TRUE(gen.Generate());
    const std::string strMember = ReadFileBytes((fs::path(m_strModel).parent_path() / "src/rpg400/CMDS.rpg").string());
    EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>()) << strMember;
    const std::vector<Calc> calcs = Calcs(strMember);
    // Both commands end in the same subroutine; they differ in how the text gets there, by MOVEL
    // from a constant or by MOVEA from an array.
    ASSERT_EQ(Ops(calcs), (std::vector<std::string>{"MOVEL", "EXSR", "MOVEA", "EXSR"})) << strMember;
    EXPECT_EQ(calcs[0].strResult, "YZCMD");
    EXPECT_EQ(calcs[1].strFactor2, "CMDEXC");
    // The command's text as a named constant, and as a comment above its move.
    EXPECT_NE(strMember.find("      * DLTOVR FILE(*ALL)\n"), std::string::npos) << strMember;
    EXPECT_NE(strMember.find("'DLTOVR FILE(*ALL)'"), std::string::npos) << strMember;
    // 81 characters: an array of two entries of 80, and two lines of compile-time data.
    std::string strArray;
    // Finds the definition of the array that the MOVEA names. Columns 33-35 are the entries in one
    // data line, 36-39 the entries in all and 40-42 the length of one, so 81 characters give
    // "1/2x80".
    for (const std::string& str : SplitLines(strMember))
        if (str.size() >= 42 && str[5] == 'E' && Cols(str, 27, 32) == calcs[2].strFactor2)
            strArray = Cols(str, 33, 35) + "/" + Cols(str, 36, 39) + "x" + Cols(str, 40, 42);
    EXPECT_EQ(strArray, "1/2x80") << strMember;
    const size_t iData = strMember.find("\n**\n");
    ASSERT_NE(iData, std::string::npos) << strMember;
    // Four characters are skipped, the two line breaks and the two asterisks. The comparison runs
    // to the end of the member, so the data must be its last part.
    EXPECT_EQ(strMember.substr(iData + 4), std::string(80, 'A') + "\nB\n") << strMember;
}

TEST_F(RpgCalcTest, AMessageGoesToTheHostMessageProgramWithItsKindIdentifierAndFile)
{
    JnObj* pMsg = ModelObjects::Obj("Out Of Stock", pk_TYPE_Message);
    // Given in lower case, to show below that the identifier is written in upper case.
    ModelObjects::Trp(pMsg, pk_VERB_MsgImplNme, Named(pk_TYPE_Name, "ord0009"));
    JnObj* pFunction = Function("MSGS");
    {
        Diagram d(pFunction);
        d.Save();
    }
    // Generates the same function into the same member again, so the second call shows what the
    // changed options do.
    auto Calls = [&]() {
        ScriptGenerator gen(pFunction, [&](JnRPGGenerator& g) {
            JnGenRPGFnc* pFnc = g.pkGetTopFnc();
            auto* pObj = new JnNPTMsgGenObj(pMsg, pFnc, 0);
            // The message is entered in the generator's list as well as passed to the writers.
            g.rkGetMsgObjs().AddToTail(pObj);
            RyVariable* pVar = pFnc->rkGetVariables().PeekHead();
            ASSERT_NE(pVar, nullptr);
            JnGenRPGFld* pLong = pFnc->pkGetGenFld(pVar, m_pLong, nullptr);
            ASSERT_NE(pLong, nullptr);
            // The two kinds in turn: one that fills a field with the message's text, and one that
            // sends it and has no field.
            g.GenSendMessage(1606, pObj, pLong);
            g.GenSendMessage(1601, pObj, nullptr);
        });
        EXPECT_TRUE(gen.Generate());
        return ReadFileBytes((fs::path(m_strModel).parent_path() / "src/rpg400/MSGS.rpg").string());
    };
    std::string strMember = Calls();
    EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>()) << strMember;
    std::vector<Calc> calcs = Calcs(strMember);
    ASSERT_GE(calcs.size(), 9u) << strMember;
    EXPECT_EQ(calcs[0].strFactor2, "'YRYMSG'");
    EXPECT_EQ(calcs[1].strResult, "ZZPGM");
    EXPECT_EQ(calcs[2].strFactor2, "'*RTV'");
    EXPECT_EQ(calcs[3].strResult, "ZZMSI");
    EXPECT_EQ(calcs[4].strResult, "ZZMSF");
    EXPECT_EQ(calcs[5].strResult, "ZZMSL");
    // Blanks in factor 2 are moved into YZSCRS before the call, so the program starts with an
    // empty work field.
    EXPECT_EQ(calcs[6].strFactor2, "*BLANKS");
    EXPECT_EQ(calcs[6].strResult, "YZSCRS");
    // A retrieve passes the field and its length.
    EXPECT_EQ(calcs[8].strFactor2, "300") << strMember;
    EXPECT_EQ(calcs[8].strResult, "ZZMSN");
    // Any other kind is a diagnostic message without the field.
    EXPECT_EQ(calcs[11].strFactor2, "'*DIAG'") << strMember;
    // The identifier upper-cased and the file named by the build option, as constants.
    EXPECT_NE(strMember.find("'ORD0009'"), std::string::npos) << strMember;
    // The names of the file and its library are padded to ten characters: 'RYSYMSGF' gets two
    // blanks, '*LIBL' five, and 'ORDMSGF' below three.
    EXPECT_NE(strMember.find("'RYSYMSGF  '"), std::string::npos) << strMember;
    EXPECT_NE(strMember.find("'*LIBL     '"), std::string::npos) << strMember;
    SetBuildOption("RPG400Msg", "msgfilename", "ORDMSGF");
    // This default changes the program that is called, from YRYMSG to YRYMSGUP. It is set back
    // right after the run, before an assertion could end the test.
    SetDefault("RPG Generator", "Force ENTER for Dialog Messages", 1);
    strMember = Calls();
    SetDefault("RPG Generator", "Force ENTER for Dialog Messages", 0);
    calcs = Calcs(strMember);
    ASSERT_FALSE(calcs.empty()) << strMember;
    EXPECT_EQ(calcs[0].strFactor2, "'YRYMSGUP'");
    EXPECT_NE(strMember.find("'ORDMSGF   '"), std::string::npos) << strMember;
}

TEST_F(RpgCalcTest, CommitmentControlIsStartedByTheInitialisationSubroutine)
{
    JnObj* pFunction = Function("CMTCTL");
    {
        Diagram d(pFunction);
        d.Save();
    }
    // The script says that commitment is used while the function's code is generated, so the
    // initialisation subroutine has to take account of it after that code has run.
    ScriptGenerator gen(pFunction, [&](JnRPGGenerator& g) { g.SetUsesCommitment(1); });
    ASSERT_TRUE(gen.Generate());
    const std::string strMember =
        ReadFileBytes((fs::path(m_strModel).parent_path() / "src/rpg400/CMTCTL.rpg").string());
    EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>()) << strMember;
    std::vector<std::string> init;
    int fIn = 0;
    for (const Calc& c : AllCalcs(strMember)) {
        // Each BEGSR decides anew: the lines from that of *INZSR up to the next BEGSR are
        // collected, so its ENDSR is among them.
        if (c.strOp == "BEGSR") fIn = c.strFactor1 == "*INZSR";
        // Factor 2 is shown for EXSR alone. The command's constant in the MOVEL has a generated
        // name, so it is left out of the comparison; the command itself is checked by its comment
        // below.
        if (fIn) init.push_back(c.strOp + "|" + c.strResult + "|" + (c.strOp == "EXSR" ? c.strFactor2 : ""));
    }
    EXPECT_EQ(init, (std::vector<std::string>{"BEGSR||", "Z-ADD|YYFSTS|", "MOVEL|YZCMD|", "EXSR||CMDEXC", "ENDSR||"}))
        << strMember;
    EXPECT_NE(strMember.find("      * STRCMTCTL LCKLVL(*CHG)\n"), std::string::npos) << strMember;
}

// ---- The census. ----

// Every instruction of the statement census (but the meta statements and those that need a
// panel, a report, a view, a subroutine or a message: their tests have them) generated alone in
// a function, in RPG and in RPG IV: each writes calculations, is refused with an error, or
// warns W-BLD-1529 that it is not written and stands in the census's list of forms without a
// writer in that dialect; never nothing but where its table says so.
TEST_F(RpgCalcTest, EveryInstructionOfTheCensusWritesCalculationsOrAMessage)
{
    // The census is read from the source tree when the test runs, so the tree has to be there and
    // readable.
    const StatementCensus census = ReadStatementCensus(TARN_SOURCE_ROOT);
    ASSERT_TRUE(census.fRead);
    const std::vector<CensusForm> forms = CensusForms(census, fCensusElsewhere);
    // With an empty or badly read table there would be nothing to complain of, and the test would
    // pass without having tested a form.
    ASSERT_GT(forms.size(), 20u);
    for (const char* pszLanguage : {"RPG400", "RPGIV"}) {
        m_pszLanguage = pszLanguage;
        const std::string strDialect = fRPGIV() ? "RPG IV" : "RPG";
        SCOPED_TRACE(strDialect);
        const std::map<int, CensusReading> readings = Census(forms);
        // Kept in a set, so that the text compared below lists the numbers in rising order.
        std::set<int> silent;
        for (const auto& [iId, reading] : readings)
            if (reading == CensusReading::Silent) silent.insert(iId);
        // A Return that ends the calculations is their end's own exit; the host has no printer
        // set-up; Request Help asks the panel's help topic, and a function without a panel has
        // none: these write nothing more, as their table says.
        EXPECT_EQ(CensusIds(silent), " 1501 2529 2554") << "forms that write nothing and say nothing";
        // at() throws when the dialect is missing, so its presence is asserted first.
        ASSERT_TRUE(census.withoutWriter.count(strDialect));
        // The complaints weigh the reading of each form against the dialect's list of forms
        // without a writer; the empty list is the pass.
        EXPECT_EQ(CensusComplaints(strDialect, forms, readings, census.withoutWriter.at(strDialect)),
                  std::vector<std::string>());
    }
}

// A form added with only a C++ writer (DeleteObject's id under a keyword of its own, as a new
// form would come with its C++ case and nothing else): neither dialect's census lets it pass,
// and each names it. Under its own keyword the census lists it.
TEST_F(RpgCalcTest, AFormWithOnlyACppWriterFailsTheRpgAndRpgIVCensusNamingIt)
{
    const StatementCensus census = ReadStatementCensus(TARN_SOURCE_ROOT);
    ASSERT_TRUE(census.fRead);
    // Both forms have the same number and parameter and differ in the keyword alone, so the
    // keyword must be what decides between complaint and silence. Type 3 is a field of the
    // variable, which the fixture can supply.
    const std::vector<CensusForm> added = {{kOpDeleteObject, "Fixture Form", "3"}};
    const std::vector<CensusForm> listed = {{kOpDeleteObject, "DeleteObject", "3"}};
    for (const char* pszLanguage : {"RPG400", "RPGIV"}) {
        m_pszLanguage = pszLanguage;
        const std::string strDialect = fRPGIV() ? "RPG IV" : "RPG";
        SCOPED_TRACE(strDialect);
        // One run serves both comparisons below: the readings are kept by number, and the number
        // is the same for both forms.
        const std::map<int, CensusReading> readings = Census(added);
        ASSERT_TRUE(census.withoutWriter.count(strDialect));
        const std::set<CensusFormName>& without = census.withoutWriter.at(strDialect);
        // The complaint names the number, the keyword and the dialect, so whoever adds a form can
        // see what is missing and where.
        EXPECT_EQ(CensusComplaints(strDialect, added, readings, without),
                  std::vector<std::string>{"2612 Fixture Form: no " + strDialect +
                                           " writer, and the census does not list it"});
        EXPECT_EQ(CensusComplaints(strDialect, listed, readings, without), std::vector<std::string>());
    }
}
