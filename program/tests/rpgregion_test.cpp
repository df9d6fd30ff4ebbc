// The panel regions of an RPG or RPG IV member in the started program: the region data
// structures laid out over the record formats' fields (program, hidden and screen names, a
// grid's attribute bytes, row flags and heading structures), the attribute bytes of the
// elements' colours and options, and the panel access statements (read and write panel,
// after and before image). Every member is judged by our RPG checker.
#include "program/tests/programfixture.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/rpggen/jnddsfmt.h"
#include "program/gen/rpggen/jnddspnl.h"
#include "program/gen/rpggen/jnddsrgn.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpgddsfld.h"
#include "program/gen/rpggen/jnrpggenerator.h"
#include "program/gen/rpggen/rpgivgen/jnrpgivgenerator.h"
#include "hostagent/check/hostfilecheck.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/prop/jnsvalues.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "platform/ryutil/rytextlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Strips blanks only, at both ends; tabs and line ends stay. A string of nothing but blanks, the
// usual content of an unused specification column, gives the empty string, and that test also
// keeps the second search from failing.
std::string Trim(const std::string& str)
{
    const size_t a = str.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return str.substr(a, str.find_last_not_of(' ') - a + 1);
}

// Takes the columns iFrom to iTo as the RPG specifications number them: counted from 1, both ends
// included. Cols(s, 7, 12) reads s[6] to s[11]. A line that ends inside the range gives what there
// is of it, one that ends before the range gives the empty string, so callers need no length check
// of their own.
std::string Cols(const std::string& str, int iFrom, int iTo)
{
    if (str.size() < static_cast<size_t>(iFrom)) return "";
    return Trim(str.substr(static_cast<size_t>(iFrom - 1), static_cast<size_t>(iTo - iFrom + 1)));
}

// One subfield of an RPG data structure: its name, positions and initial value.
struct Sub {
    std::string strName;
    int iFrom = 0, iTo = 0;
    std::string strValue;
    // Compares the name, both positions and the initial value, so a single EXPECT_EQ on a Sub
    // checks the whole subfield.
    bool operator==(const Sub&) const = default;
};
// Lets gtest print a subfield in a failed comparison, as in "H00001 1-10", instead of its raw
// bytes.
std::ostream& operator<<(std::ostream& os, const Sub& s)
{
    return os << s.strName << " " << s.iFrom << "-" << s.iTo << " " << s.strValue;
}

// The RPG member's data structures by name, each with its subfields in order.
std::map<std::string, std::vector<Sub>> Structures(const std::string& strMember)
{
    // Reads the fixed-format input specifications as a small state machine: a DS line opens a
    // structure, and the lines after it go to that structure until the next DS line.
    std::map<std::string, std::vector<Sub>> out;
    // Points into the map while further structures are added. That holds because std::map does not
    // move its elements on insertion; a container that does would leave the pointer dangling.
    std::vector<Sub>* pCurrent = nullptr;
    for (const std::string& s : SplitLines(strMember)) {
        // Column 6 holds the form type, and an asterisk in column 7 makes the line a comment. The
        // length test comes first because both columns are indexed directly.
        if (s.size() < 7 || s[5] != 'I' || s[6] == '*') continue;
        if (Cols(s, 19, 20) == "DS") {
            // An unnamed structure is collected under the empty name, and a name met twice
            // continues the same entry.
            pCurrent = &out[Cols(s, 7, 12)];
            continue;
        }
        // Passes over input lines before the first structure and lines too short to reach the
        // subfield name in column 53.
        if (!pCurrent || s.size() < 53) continue;
        // The positions stand right-adjusted in columns 44-47 and 48-51; atoi skips the leading
        // blanks and gives 0 for a blank column. Columns 21-42 are an initial value when column 8
        // holds I, and are left out otherwise.
        pCurrent->push_back({Cols(s, 53, 58), std::atoi(s.substr(43, 4).c_str()), std::atoi(s.substr(47, 4).c_str()),
                             s[7] == 'I' ? Cols(s, 21, 42) : ""});
    }
    return out;
}

// True for a calculation line that is not a comment. The size test guards the look at column 7.
int fIsCalc(const std::string& str) { return str.size() > 6 && str[5] == 'C' && str[6] != '*'; }

// The calculations as "factor 1|operation|factor 2|result".
std::vector<std::string> Calcs(const std::string& strMember)
{
    // Blank columns leave empty parts but keep their bars, so an ELSE reads "|ELSE||" and a MOVEL
    // without factor 1 reads "|MOVEL|from|to". Whatever stands after the result field, such as
    // length or resulting indicators, is dropped and therefore not compared by the tests.
    std::vector<std::string> out;
    for (const std::string& s : SplitLines(strMember))
        if (fIsCalc(s))
            out.push_back(Cols(s, 18, 27) + "|" + Cols(s, 28, 32) + "|" + Cols(s, 33, 42) + "|" + Cols(s, 43, 48));
    return out;
}

// A layout of a panel, element by element, saved as the designer saves it.
class Layout {
public:
    // Starts from a screen of 80 columns by 24 rows; property 1 is the size. A test that needs
    // another page sets it again through rkRoot.
    explicit Layout(JnObj* pObj) : m_panel(pObj) { Pair(&m_panel, 1, 80, 24); }
    JnPanel& rkRoot() { return m_panel; }
    // A refused property is reported with its number and the element's type, and the layout goes
    // on. The setters use EXPECT, so one bad property does not hide the next.
    static void Long(JnPnlElem* p, int iPropId, LONG l)
    {
        EXPECT_TRUE(p->fSetPropertyValue(iPropId, l)) << "property " << iPropId << " of type " << p->eGetType();
    }
    static void Obj(JnPnlElem* p, int iPropId, JnObj* pObj)
    {
        JnSvJnObj value;
        value.SetObj(pObj);
        EXPECT_TRUE(p->fSetPropertyValue(iPropId, &value, nullptr));
    }
    static void Pair(JnPnlElem* p, int iPropId, LONG a, LONG b)
    {
        // Property 1 takes a size value and the other pairs a point. The two share SetPair, so
        // callers give both as plain numbers: columns then rows.
        std::unique_ptr<JnSvPoint> value(iPropId == 1 ? new JnSvSize : new JnSvPoint);
        value->SetPair(a, b);
        EXPECT_TRUE(p->fSetPropertyValue(iPropId, value.get(), nullptr)) << "property " << iPropId;
    }
    // Writes the display options as one value: word 1 is reverse image, word 2 high intensity. The
    // words not set here keep the value's defaults.
    static void Options(JnPnlElem* p, int fReverse, int fHigh)
    {
        JnSvDspAttr attr;
        attr.SetWord(1, fReverse);
        attr.SetWord(2, fHigh);
        EXPECT_TRUE(p->fSetPropertyValue(210, &attr, nullptr));
    }
    // A region (a subfile with fGrid) of the variable at row y, the fields dropped on it.
    JnPnlElem* Region(JnObj* pVar, LONG y, int fGrid, std::initializer_list<JnObj*> fields)
    {
        // The element is created by the panel and added to it first; then it gets its variable,
        // its grid property and its place, and last the fields. Each dropped field makes its own
        // elements below the region, which FieldElem and DataElem find again.
        JnPnlElem* pRegion = m_panel.pkCreateElement(3);
        EXPECT_TRUE(pRegion && m_panel.fAddPanelElement(pRegion));
        Obj(pRegion, 67, pVar);
        if (fGrid) Long(pRegion, 45, 1);
        // Every region starts in column 1, so a test needs to choose rows only.
        Pair(pRegion, 0, 1, y);
        for (JnObj* pField : fields) {
            JnContainer<JnPnlElem> made;
            EXPECT_TRUE(pRegion->fAddObj(nullptr, pField, made));
        }
        return pRegion;
    }
    // Finds the element a dropped field became, by the object in property 4 and not by name or
    // order. Only the region's direct children are searched.
    static JnPnlElem* FieldElem(JnPnlElem* pRegion, JnObj* pField)
    {
        for (JnPnlElem* p : pRegion->rkGetChildren()) {
            std::unique_ptr<JnStoreValue> pValue = p->ReadValue(4);
            // The cast gives null both for a child without property 4 and for one whose value is
            // not an object, so other kinds of children are simply passed over.
            auto* pObj = dynamic_cast<JnSvJnObj*>(pValue.get());
            if (pObj && pObj->pobjGetObj() == pField) return p;
        }
        ADD_FAILURE() << "no field element";
        return nullptr;
    }
    // Gives the first data element below a field element. Colour and display options belong on it,
    // while width and place are mostly set on the field element itself.
    static JnPnlElem* DataElem(JnPnlElem* pField)
    {
        for (JnPnlElem* p : pField->rkGetChildren())
            if (p->fIsClass(3)) return p;
        ADD_FAILURE() << "no data element";
        return nullptr;
    }
    // Comes last in a layout: the tests save, then call Refresh, then generate.
    void Save() { EXPECT_TRUE(m_panel.fSave(6)); }

private:
    JnPanel m_panel;
};

// A generator that records the regions a statement found missing.
class RegionRPGGenerator : public JnRPGGenerator {
public:
    explicit RegionRPGGenerator(JnObj* pFunction) : JnRPGGenerator(pFunction) {}
    // Replaces the base class's handling, so a missing region shows up in the list alone. The name
    // is copied into a string and stays valid after the statement that reported it.
    void GenRegionMissing(const char* pszRegion) override { m_missing.push_back(pszRegion); }
    std::vector<std::string> m_missing;
};
// A generator that runs the test's writers after the function's own code.
class ScriptedRegionGenerator : public RegionRPGGenerator {
public:
    // The script gets the generator as its base class, so it calls the same statement writers that
    // the generator uses for a real action diagram.
    ScriptedRegionGenerator(JnObj* pFunction, std::function<void(JnRPGGeneratorBase&)> fn)
        : RegionRPGGenerator(pFunction), m_fn(std::move(fn))
    {
    }
    void GenFunctionCode() override
    {
        RegionRPGGenerator::GenFunctionCode();
        // Set after the function's own code and before the script runs, so the script's lines go
        // among the calculations. The tests then find them in the member between their comment
        // markers.
        SetSeqKey(kRPGKeyCalculations, 0, 0);
        if (m_fn) m_fn(*this);
    }

private:
    std::function<void(JnRPGGeneratorBase&)> m_fn;
};
} // namespace

// Fixture for the region tests. Function builds the model objects and leaves the panel in
// m_pPanel, a Layout draws and saves that panel, Refresh looks the variables up, and Member or
// MemberIV generates the source and has it checked. The expected names are not written into the
// tests: RegionName asks a second generator, made after JnGnrNewRun, which arrives at the same
// names as the one that wrote the member.
class RpgRegionTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // A fatal failure in the base class's set-up ends only that function, so it has to be
        // tested here before the model's path is used.
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        // The build options lie beside the model under its name with the extension .bld. The
        // source folders given here must agree with the ones Member, MemberIV and the tests pass
        // to Src, and the extension rpg with the one Src appends.
        WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                       "[Options]\nRelease=550\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n"
                       "[RPG400Function]\nsourcedir=src/rpg400\nsourceext=rpg\n"
                       "[RPGIVFunction]\nsourcedir=src/rpgiv\nsourceext=rpg\n"
                       "[RPG400Panel]\nsourcedir=src/dds\nsourceext=dspf\n");
        // Follows the writing of the file, so that the generators work with these options and not
        // with ones already loaded.
        ReleaseBuildOptions();
        JnGnrNewRun();
    }
    void TearDown() override
    {
        // The run is reset while the program is still open; the base class's tear-down comes after
        // it.
        JnGnrNewRun();
        OpenedProgramTest::TearDown();
    }

    // Takes an object that the model already has, such as a system value or a number, and makes
    // one only when there is none. Two fields of length 4 thus share the Number "4".
    JnObj* Named(JnObjType* pType, const char* pszName)
    {
        JnObj* p = pType->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(pszName, pType);
    }
    // Without iDecimals the field gets no decimals triple at all, which differs from a triple of
    // 0. Field(name, "Numeric", 7, 2) makes a field of 7 digits, 2 of them decimals.
    JnObj* Field(const char* pszName, const char* pszType, int iLength, int iDecimals = -1)
    {
        JnObj* pField = ModelObjects::Obj(pszName, pk_TYPE_Field);
        ModelObjects::Trp(pField, pk_VERB_FldTypeSys, Named(pk_TYPE_System, pszType));
        ModelObjects::Trp(pField, pk_VERB_FldLengthNbr, Named(pk_TYPE_Number, std::to_string(iLength).c_str()));
        if (iDecimals >= 0)
            ModelObjects::Trp(pField, pk_VERB_FldDecimalNbr, Named(pk_TYPE_Number, std::to_string(iDecimals).c_str()));
        return pField;
    }
    // An External function of the language on a DDS panel whose regions show the variables.
    JnObj* Function(const std::string& strFile, std::initializer_list<const char*> variables,
                    const char* pszLanguage = "RPG400")
    {
        // The file name and the implementation name are both strFile, so the member's file can be
        // found by that one name. strFile also makes the object names distinct between tests.
        JnObj* pFunction = ModelObjects::Obj(("Regions " + strFile).c_str(), pk_TYPE_Function);
        ModelObjects::Trp(pFunction, pk_VERB_FncTypeSys, Named(pk_TYPE_System, "External"));
        ModelObjects::Trp(pFunction, pk_VERB_FncLanguageSys, Named(pk_TYPE_System, pszLanguage));
        ModelObjects::Trp(pFunction, pk_VERB_FncFileNme, Named(pk_TYPE_Name, strFile.c_str()));
        ModelObjects::Trp(pFunction, pk_VERB_FncImplNme, Named(pk_TYPE_Name, strFile.c_str()));
        // m_pPanel holds the panel of the latest call. A layout has to be made from it before
        // another function is built.
        m_pPanel = ModelObjects::Obj(("Regions " + strFile + " Screen").c_str(), pk_TYPE_Panel, pFunction);
        ModelObjects::Trp(m_pPanel, pk_VERB_PnlModeSys, Named(pk_TYPE_System, "DDS"));
        ModelObjects::Trp(pFunction, pk_VERB_FncPanelPnl, m_pPanel);
        // Links each variable to the panel. This alone draws nothing; the layout binds a region
        // element to the variable through Var with the same name.
        for (const char* psz : variables)
            ModelObjects::Trp(m_pPanel, pk_VERB_PnlRegionVar, ModelObjects::Obj(psz, pk_TYPE_Variable));
        return pFunction;
    }
    JnObj* Var(const char* pszName) { return ModelObjects::Obj(pszName, pk_TYPE_Variable); }
    // Gives the variable as the function's variable store knows it, which the generators work
    // with, and not the model object that Var gives. The store is looked up afresh on every call,
    // and the variable stays the store's.
    RyVariable* RunVar(JnObj* pFunction, const char* pszName)
    {
        RyVariableStore* pStore = pkRyGetVariableStore(pFunction);
        pStore->LookUp(0);
        for (RyVariable* p : pStore->rVariables())
            if (std::strcmp(p->pszName(), pszName) == 0) return p;
        ADD_FAILURE() << pszName;
        return nullptr;
    }
    // One instruction in memory, with the variable (none: no parameter).
    JnADBlock* Instruction(JnObj* pFunction, int iCode, const char* pszVar, JnObj* pField = nullptr)
    {
        // The block is returned as a bare pointer; both tests that call this put it in a
        // unique_ptr at once.
        JnADBlock* p = JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
        JnADOperation* pOperation = static_cast<JnADInstruction*>(p)->pkGetOperation(1, 0);
        pOperation->SetCode(iCode);
        // A null name makes an instruction without parameter, the form of a statement on the whole
        // panel. An unknown name fails the test in RunVar and also leaves the parameter out.
        if (RyVariable* pVar = pszVar ? RunVar(pFunction, pszVar) : nullptr) {
            auto* pParameter = new JnADParameter;
            pParameter->SetOwner(pFunction, p, nullptr);
            // With pField the parameter names one field of the variable, as the single-field
            // statements need; without it, the variable as a whole.
            pParameter->SetToken(&pVar->rKey(), pField, nullptr, nullptr);
            pParameter->SetOwner(pFunction, p, nullptr);
            pOperation->AddParameter(pParameter);
        }
        return p;
    }
    // Has to run after the triples and the layout are in place, because they decide which
    // variables the function has. A function without a variable store is left alone.
    void Refresh(JnObj* pFunction)
    {
        if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
    }
    std::string Src(const std::string& strFolder, const std::string& strFile) const
    {
        // The folder is relative to the model's own, like the source folders in the .bld file.
        return ReadFileBytes((fs::path(m_strModel).parent_path() / strFolder / (strFile + ".rpg")).string());
    }
    // The RPG member of the function, which our checker accepts.
    std::string Member(JnObj* pFunction, const std::string& strFile, std::vector<std::string>* pMissing = nullptr)
    {
        // Each generation begins a new run, so names given out by an earlier generator do not
        // influence this one.
        JnGnrNewRun();
        {
            // The block ends the generator's life before its member is read back, and the missing
            // regions are copied out while it still exists.
            RegionRPGGenerator gen(pFunction);
            gen.Generate();
            if (pMissing) *pMissing = gen.m_missing;
        }
        const std::string strMember = Src("src/rpg400", strFile);
        // Second argument 0 asks for the checks of RPG, 1 for those of RPG IV. An EXPECT, so the
        // text is still returned and the test's own comparisons add to the picture.
        EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>()) << strMember;
        return strMember;
    }
    std::string MemberIV(JnObj* pFunction, const std::string& strFile)
    {
        // Same course as Member with the RPG IV generator, its own source folder and the checker's
        // RPG IV mode. There is no list of missing regions here.
        JnGnrNewRun();
        {
            JnRPGIVGenerator gen(pFunction);
            gen.Generate();
        }
        const std::string strMember = Src("src/rpgiv", strFile);
        EXPECT_EQ(CheckRpgSource(strMember, 1), std::vector<std::string>()) << strMember;
        return strMember;
    }
    // The generated name of the region's number for the variable, from a generator's panel.
    static std::string RegionName(JnRPGGeneratorBase& gen, const char* pszVar, int iName)
    {
        // The name numbers used in these tests: 0 the flag that the region is in use on the
        // screen, 2 the screen names' structure, 3 the program names', 4 the hidden names', 5 the
        // record number, 13 and 15 the row flags, 17 and 18 the heading structures, 22 the
        // appended flag and 25 the last record number. The generator need not have generated
        // anything.
        JnGenDDSPnl* pFile = gen.pkGetPanelFile();
        // Regions without a variable are passed over; the first one of the variable's name counts.
        for (JnDDSRegion* p : pFile->rkGetDDSRegions())
            if (p->pkGetVariable() && std::strcmp(p->pkGetVariable()->pszName(), pszVar) == 0) {
                char sz[256] = "";
                // Becomes a std::string before the buffer goes out of scope. A name the region
                // does not have comes back empty, which a test can use to show that a structure is
                // absent.
                return p->pszGetName(iName, sz);
            }
        ADD_FAILURE() << pszVar;
        return "";
    }

    JnObj* m_pPanel = nullptr;
};

// ---- Attribute bytes. ----

TEST_F(RpgRegionTest, AColourAndItsOptionsMakeTheFlagsAndTheirTexts)
{
    const struct {
        int iColour;
        // The options in the order reverse image, high intensity, underline, column separator,
        // blink. The last two stand the other way round in the flags and the text: {0, 0, 0, 1, 0}
        // gives the separator's 0x10 and {0, 0, 0, 0, 1} the blink's 0x08.
        JnDDSDisplayOptions options;
        // The upper three bits are the colour, the lower five the options. Blue 0x40 with reverse
        // image 0x01 is 0x41; yellow 0x80 with all five options, 0x1F, is 0x9F; pink 0xC0 with
        // blink 0x08 is 0xC8. Green and no colour both have 0x00 and differ in the text alone.
        int iFlags;
        const char* pszText;
    } cases[] = {
        {1, {}, 0x00, "Green "},
        {0, {1, 0, 0, 0, 0}, 0x41, "Blue ReverseImage "},
        {6, {1, 1, 1, 1, 1}, 0x9F, "Yellow ReverseImage HighIntensity Underline Blink ColumnSeparator "},
        {2, {0, 0, 0, 0, 1}, 0xC8, "Pink Blink "},
        {4, {0, 0, 0, 1, 0}, 0xB0, "Turquoise ColumnSeparator "},
        {-1, {0, 1, 0, 0, 0}, 0x02, "No color HighIntensity "},
        {7, {}, 0x00, "No color "},
    };
    for (const auto& c : cases) {
        // Filled beforehand to show that the text is written from the start of the buffer and not
        // appended to what it holds.
        char sz[256] = "left over";
        EXPECT_EQ(iGetDDSColourAttr(c.iColour, &c.options, sz), c.iFlags) << c.pszText;
        EXPECT_STREQ(sz, c.pszText);
    }
}

// ---- Region structures. ----

TEST_F(RpgRegionTest, ASingleRegionLaysItsFieldsOutUnderProgramHiddenAndScreenNames)
{
    JnObj* pCode = Field("Region Code", "Character", 10);
    JnObj* pWide = Field("Region Wide", "Character", 12);
    // Packed, 7 digits and the sign take 4 bytes, which is the length the structures below must
    // show.
    JnObj* pQty = Field("Region Quantity", "Numeric", 7, 2);
    JnObj* pFunction = Function("RGNSNG", {"Region Single"});
    {
        Layout l(m_pPanel);
        JnPnlElem* pRegion = l.Region(Var("Region Single"), 1, 0, {pCode, pWide, pQty});
        // The code 10 long shown 6 wide on row 1, the wide field 12 long shown 20 wide on row 2,
        // the quantity on row 3.
        int iRow = 0;
        // The three widths cover the three cases: 6 is less than the field's length of 10, 20 is
        // more than 12, and the numeric field has an edited width of 9 that must not change its
        // packed length. Rows count from 0 inside the region.
        for (auto [pField, iWidth] : {std::pair{pCode, 6}, {pWide, 20}, {pQty, 9}}) {
            JnPnlElem* pElem = Layout::FieldElem(pRegion, pField);
            Layout::Pair(pElem, 0, 0, iRow++);
            Layout::Long(pElem, 46, iWidth);
        }
        l.Save();
    }
    Refresh(pFunction);
    const std::string strMember = Member(pFunction, "RGNSNG");
    // Starts the naming anew, so this generator gives the region the names that the member above
    // was written with.
    JnGnrNewRun();
    RegionRPGGenerator gen(pFunction);
    const std::string s3 = RegionName(gen, "Region Single", 3);
    const std::string s4 = RegionName(gen, "Region Single", 4);
    const std::string s2 = RegionName(gen, "Region Single", 2);
    auto ds = Structures(strMember);
    // Asserted before the structures are read, because operator[] on the map would quietly add an
    // empty entry for a missing name.
    ASSERT_EQ(ds.count(s3), 1u) << strMember;
    ASSERT_EQ(ds.count(s4), 1u);
    ASSERT_EQ(ds.count(s2), 1u);
    // Program names: the code takes its 6 shown bytes with its U companion over all 10; no
    // attribute byte precedes the first field.
    const std::vector<Sub>& v3 = ds[s3];
    // Four subfields for three fields: the code counts twice because of its companion.
    ASSERT_EQ(v3.size(), 4u) << strMember;
    EXPECT_EQ(v3[0].iFrom, 1);
    EXPECT_EQ(v3[0].iTo, 6);
    EXPECT_EQ(v3[1].strName[0], 'U');
    EXPECT_EQ(v3[1].iFrom, 1);
    EXPECT_EQ(v3[1].iTo, 10);
    // The companion differs from its field in the first letter alone, as the H and S names do. The
    // comparisons below build their expected names in this way.
    EXPECT_EQ(v3[1].strName.substr(1), v3[0].strName.substr(1));
    // The position moves on by the larger of length and shown width. The code takes max(10, 6) =
    // 10, so the next field starts at 11; the wide field takes max(12, 20) = 20, so the quantity
    // starts at 31 and ends at 31 + 4 - 1 = 34.
    EXPECT_EQ(v3[2].iFrom, 11);
    EXPECT_EQ(v3[2].iTo, 30) << "the wide field takes its shown width";
    EXPECT_EQ(v3[3].iFrom, 31);
    EXPECT_EQ(v3[3].iTo, 34) << "packed 7,2";
    // Hidden names: every field its own length, with the same advances.
    const std::vector<Sub>& v4 = ds[s4];
    ASSERT_EQ(v4.size(), 3u);
    EXPECT_EQ(v4[0], (Sub{"H" + v3[0].strName.substr(1), 1, 10, ""}));
    // Ends at 22 and leaves 23 to 30 free, so that the quantity stands at 31 here as in the
    // program names' structure. Equal positions matter because whole structures are moved into one
    // another.
    EXPECT_EQ(v4[1], (Sub{"H" + v3[2].strName.substr(1), 11, 22, ""}));
    EXPECT_EQ(v4[2], (Sub{"H" + v3[3].strName.substr(1), 31, 34, ""}));
    // Screen names: the wide field's 12 bytes and a filler of 8 up to its shown 20.
    const std::vector<Sub>& v2 = ds[s2];
    ASSERT_EQ(v2.size(), 4u);
    EXPECT_EQ(v2[0], (Sub{"S" + v3[0].strName.substr(1), 1, 10, ""}));
    EXPECT_EQ(v2[1], (Sub{"S" + v3[2].strName.substr(1), 11, 22, ""}));
    EXPECT_EQ(v2[2].strName.substr(0, 3), "ZBS");
    // The filler covers the difference of width and length: 20 - 12 = 8 bytes, positions 23 to 30.
    EXPECT_EQ(v2[2].iFrom, 23);
    EXPECT_EQ(v2[2].iTo, 30);
    EXPECT_EQ(v2[3].iFrom, 31);
    // No heading structures for a single region, and its fields stand only in the region's
    // structures, not again in the variable's.
    EXPECT_EQ(RegionName(gen, "Region Single", 17), "");
    // Counts the program name over all structures of the member; a second one would declare the
    // same field twice.
    int nProgram = 0;
    for (const auto& [name, subs] : ds)
        for (const Sub& s : subs) nProgram += s.strName == v3[0].strName;
    EXPECT_EQ(nProgram, 1) << strMember;
    EXPECT_NE(strMember.find("Panel: "), std::string::npos);
}

// Draws a grid of two fields with different display attributes and checks structures 3 and 2 from
// both ends: initialised attribute bytes at the front and, in structure 3, the row flags at the
// back.
TEST_F(RpgRegionTest, AGridRegionGetsAttributeBytesRowFlagsAndHeadingStructures)
{
    JnObj* pCode = Field("Grid Code", "Character", 4);
    JnObj* pName = Field("Grid Name", "Character", 8);
    JnObj* pFunction = Function("RGNGRD", {"Region Grid"});
    {
        Layout l(m_pPanel);
        JnPnlElem* pRegion = l.Region(Var("Region Grid"), 4, 1, {pCode, pName});
        JnPnlElem* pCodeElem = Layout::FieldElem(pRegion, pCode);
        JnPnlElem* pNameElem = Layout::FieldElem(pRegion, pName);
        Layout::Pair(pCodeElem, 0, 0, 1);
        Layout::Pair(pNameElem, 0, 10, 1);
        Layout::Long(pCodeElem, 46, 4);
        Layout::Long(pNameElem, 46, 8);
        // The code blue in reverse image, the name in high intensity of no colour.
        Layout::Long(Layout::DataElem(pCodeElem), 227, 0);
        // Options go on the data element, like the colour above. The name's element gets options
        // but no colour, which leads to the other entry of the attribute table.
        Layout::Options(Layout::DataElem(pCodeElem), 1, 0);
        Layout::Options(Layout::DataElem(pNameElem), 0, 1);
        l.Save();
    }
    Refresh(pFunction);
    const std::string strMember = Member(pFunction, "RGNGRD");
    JnGnrNewRun();
    RegionRPGGenerator gen(pFunction);
    auto ds = Structures(strMember);
    // Structures 17 and 18 are the heading structures, which the single region of the test before
    // does not have.
    for (int i : {3, 4, 2, 17, 18})
        EXPECT_EQ(ds.count(RegionName(gen, "Region Grid", i)), 1u) << i << "\n" << strMember;
    const std::vector<Sub>& v3 = ds[RegionName(gen, "Region Grid", 3)];
    // Also keeps v3.size() - 2 below from running under zero.
    ASSERT_GE(v3.size(), 4u) << strMember;
    // The attribute bytes first: blue with reverse image is index 66 of the colour table,
    // X'3B'; high intensity alone index 3, X'22'.
    std::vector<Sub> attrs;
    // Attribute bytes are told from fields by their initial value, since the fields of a region
    // have none.
    for (const Sub& s : v3)
        if (!s.strValue.empty()) attrs.push_back(s);
    ASSERT_GE(attrs.size(), 2u) << strMember;
    // The index is the flag value plus one: blue with reverse image is 0x41, that is 65, so entry
    // 66; high intensity alone is 0x02, so entry 3.
    EXPECT_EQ(attrs[0].strValue, "X'3B'") << strMember;
    EXPECT_EQ(attrs[0].strName[0], 'G');
    EXPECT_EQ(attrs[1].strValue, "X'22'");
    // The fields follow the attribute bytes; the row flags (no selector: two) end structure 3.
    const Sub& last = v3.back();
    const Sub& before = v3[v3.size() - 2];
    EXPECT_EQ(last.strName, RegionName(gen, "Region Grid", 15));
    EXPECT_EQ(before.strName, RegionName(gen, "Region Grid", 13));
    // The first flag is one byte long, so the two stand side by side.
    EXPECT_EQ(last.iFrom, before.iFrom + 1);
    // Under screen names the same attribute bytes take the raw screen names.
    const std::vector<Sub>& v2 = ds[RegionName(gen, "Region Grid", 2)];
    ASSERT_FALSE(v2.empty());
    // The same number under another first letter: G in the program names' structure, M in the
    // screen names'.
    EXPECT_EQ(v2[0].strName.substr(1), attrs[0].strName.substr(1));
    EXPECT_EQ(v2[0].strName[0], 'M');
    EXPECT_EQ(v2[0].strValue, "X'3B'");
}

// Compares two regions in one RPG IV member: one with fields, whose subfields are given by length,
// and one without, whose three structures shrink to single one-byte fields.
TEST_F(RpgRegionTest, InRPGIVAFieldlessSingleRegionIsThreeStandaloneFieldsAndFieldsTakeLengths)
{
    JnObj* pCode = Field("Four Code", "Character", 10);
    JnObj* pQty = Field("Four Quantity", "Numeric", 7, 2);
    JnObj* pFunction = Function("RGNFOUR", {"Four Fields", "Four Empty"}, "RPGIV");
    {
        Layout l(m_pPanel);
        JnPnlElem* pRegion = l.Region(Var("Four Fields"), 1, 0, {pCode, pQty});
        JnPnlElem* pCodeElem = Layout::FieldElem(pRegion, pCode);
        JnPnlElem* pQtyElem = Layout::FieldElem(pRegion, pQty);
        Layout::Pair(pQtyElem, 0, 0, 1);
        Layout::Long(pCodeElem, 46, 10);
        Layout::Long(pQtyElem, 46, 9);
        // No fields are dropped on this region, though it has its variable and its place like the
        // other.
        l.Region(Var("Four Empty"), 10, 0, {});
        l.Save();
    }
    Refresh(pFunction);
    const std::string strMember = MemberIV(pFunction, "RGNFOUR");
    JnGnrNewRun();
    JnRPGIVGenerator gen(pFunction);
    std::vector<std::string> standalone;
    std::map<std::string, std::string> lengths;
    for (const std::string& s : SplitLines(strMember)) {
        // Definition lines have a D in column 6. The minimum of 24 columns covers the look at
        // column 24, and Cols copes with lines that end soon after it.
        if (s.size() < 24 || s[5] != 'D' || s[6] == '*') continue;
        // An S in column 24 marks a standalone field. The entry joins name, length and type, so a
        // field of one character reads "name|1A".
        if (s[23] == 'S') standalone.push_back(Cols(s, 7, 21) + "|" + Cols(s, 33, 39) + Cols(s, 40, 40));
        // From position, then length or end position with the type, then decimals. A blank first
        // part means that the number is a length; with a from position it would be where the
        // subfield ends.
        lengths[Cols(s, 7, 21)] = Cols(s, 26, 32) + "|" + Cols(s, 33, 39) + Cols(s, 40, 40) + "|" + Cols(s, 41, 42);
    }
    for (int i : {3, 4, 2}) {
        const std::string strName = RegionName(gen, "Four Empty", i);
        EXPECT_NE(std::find(standalone.begin(), standalone.end(), strName + "|1A"), standalone.end()) << strName << "\n"
                                                                                                      << strMember;
    }
    // The fields of the other region start its structures at 1: by their lengths, the packed
    // quantity in digits.
    char szName[256] = "";
    JnGenRPGFld* pCodeFld = nullptr;
    JnGenRPGFld* pQtyFld = nullptr;
    // Goes from the region's record format to its screen fields and from each of them back to the
    // program field, whose name the member uses. The region has two fields, so the one that is not
    // the code is the quantity.
    for (JnDDSRegion* p : gen.pkGetPanelFile()->rkGetDDSRegions())
        if (p->pkGetVariable() && std::strcmp(p->pkGetVariable()->pszName(), "Four Fields") == 0)
            for (JnRPGDDSFld* f : p->pkGetRecFmt(0)->rkGetMainFields())
                (f->pkGetBase()->pobjGetRealObject() == pCode ? pCodeFld : pQtyFld) = f->pkGetBase();
    ASSERT_TRUE(pCodeFld && pQtyFld);
    EXPECT_EQ(lengths[pCodeFld->pszGetName(szName, 0)], "|10A|") << strMember;
    // In length notation a packed field is given in digits: 7 with 2 decimals, not the 4 bytes it
    // takes up.
    EXPECT_EQ(lengths[pQtyFld->pszGetName(szName, 0)], "|7P|2") << strMember;
}

// ---- Panel access. ----

TEST_F(RpgRegionTest, PanelAccessMovesBetweenScreenHiddenAndProgramFields)
{
    JnObj* pCode = Field("Access Code", "Character", 6);
    JnObj* pLine = Field("Access Line", "Character", 5);
    // Belongs to a local variable without region, the case in which a panel statement has nothing
    // to move.
    JnObj* pWork = Field("Access Work Text", "Character", 5);
    JnObj* pFunction = Function("RGNACS", {"Access Head", "Access Lines"});
    {
        Layout l(m_pPanel);
        JnPnlElem* pHead = l.Region(Var("Access Head"), 1, 0, {pCode});
        Layout::Long(Layout::FieldElem(pHead, pCode), 46, 6);
        JnPnlElem* pGrid = l.Region(Var("Access Lines"), 4, 1, {pLine});
        Layout::Pair(Layout::FieldElem(pGrid, pLine), 0, 0, 1);
        Layout::Long(Layout::FieldElem(pGrid, pLine), 46, 5);
        l.Save();
    }
    // A local variable, which no region of the panel shows.
    ModelObjects::Trp(ModelObjects::Trp(pFunction, pk_VERB_FncLocalFld, pWork), pk_VERB_TrpForPflVar,
                      Var("Access Work"));
    // Follows the triple above, so that the local variable is in the store when RunVar looks for
    // it.
    Refresh(pFunction);
    std::vector<std::string> missing;
    JnGnrNewRun();
    {
        ScriptedRegionGenerator gen(pFunction, [&](JnRPGGeneratorBase& g) {
            // Writes a comment with the statement's code in front of its lines, which Part later
            // uses to cut the member into statements. Every statement must return 1, including the
            // last read, which writes no calculation.
            auto Run = [&](int iCode, const char* pszVar, const std::function<int(JnADBlock*)>& fn) {
                std::unique_ptr<JnADBlock> p(Instruction(pFunction, iCode, pszVar));
                g.PrintfComment("statement %d", iCode);
                EXPECT_EQ(fn(p.get()), 1) << iCode;
            };
            // No variable: this one reads the panel as a whole. The second argument of
            // GenPanelAccess is 1 for reading and 0 for writing.
            Run(1202, nullptr, [&](JnADBlock* p) { return g.GenPanelAccess(p, 1); });
            Run(1205, "Access Head", [&](JnADBlock* p) { return g.GenPanelAccess(p, 0); });
            Run(1204, "Access Lines", [&](JnADBlock* p) { return g.GenPanelAccess(p, 1); });
            Run(1205, "Access Lines", [&](JnADBlock* p) { return g.GenPanelAccess(p, 0); });
            Run(2509, "Access Head", [&](JnADBlock* p) { return g.GenSetRegionImage(p, "'1'"); });
            Run(2510, "Access Head", [&](JnADBlock* p) { return g.GenSetRegionImage(p, "'0'"); });
            // The second statement with code 1204. The checks below reach it by searching from the
            // end of the member.
            Run(1204, "Access Work", [&](JnADBlock* p) { return g.GenPanelAccess(p, 1); });
            g.PrintfComment("statement end");
        });
        gen.Generate();
        missing = gen.m_missing;
    }
    // Read directly and not through Member, which would generate again without the script and so
    // replace the text under test.
    const std::string strMember = Src("src/rpg400", "RGNACS");
    EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>()) << strMember;
    JnGnrNewRun();
    RegionRPGGenerator gen(pFunction);
    const std::string zus = RegionName(gen, "Access Head", 0);
    const std::string zrp = RegionName(gen, "Access Head", 2);
    const std::string zrv = RegionName(gen, "Access Head", 3);
    const std::string zrh = RegionName(gen, "Access Head", 4);
    const std::string gridZus = RegionName(gen, "Access Lines", 0);
    const std::string append = RegionName(gen, "Access Lines", 22);
    const std::string rrn = RegionName(gen, "Access Lines", 5);
    const std::string last = RegionName(gen, "Access Lines", 25);
    // Gives the calculations from a statement's marker up to the next given text. Codes 1204 and
    // 1205 occur twice, so iFrom says where to begin the search. If either end is not found the
    // result is empty, and the comparison fails instead of reading a wrong stretch.
    auto Part = [&](int iCode, const char* pszNext, size_t iFrom = 0) {
        const size_t a = strMember.find("statement " + std::to_string(iCode), iFrom);
        const size_t b = strMember.find(pszNext, a);
        return a == std::string::npos || b == std::string::npos ? std::vector<std::string>()
                                                                : Calcs(strMember.substr(a, b - a));
    };
    // Read panel: the non-grid regions only, screen field into program field under the
    // visible test, the hidden field under its ELSE.
    const std::vector<std::string> all = Part(1202, "statement 1205");
    // Five lines are one IFEQ, ELSE, ENDIF frame around the moves of the head's one field. The
    // grid's line field would add to them if it were read here.
    ASSERT_EQ(all.size(), 5u) << strMember;
    EXPECT_EQ(all[0], zus + "|IFEQ|*ON|");
    EXPECT_EQ(all[1].substr(0, 8), "|MOVEL|S");
    EXPECT_EQ(all[2], "|ELSE||");
    EXPECT_EQ(all[3].substr(0, 8), "|MOVEL|H");
    EXPECT_EQ(all[4], "|ENDIF||");
    // Write the head's region: the screen structure into the program's or the hidden one.
    EXPECT_EQ(Part(1205, "statement 1204"),
              (std::vector<std::string>{zus + "|IFEQ|*ON|", "|MOVEL|" + zrp + "|" + zrv, "|ELSE||",
                                        "|MOVEL|" + zrp + "|" + zrh, "|ENDIF||"}));
    // Reading the grid's variable re-reads the row and updates it, each inside the appended
    // test, and keeps the record number.
    const std::vector<std::string> read = Part(1204, "statement 1205");
    ASSERT_GE(read.size(), 12u) << strMember;
    EXPECT_EQ(read[0], append + "|IFEQ|*ON|");
    // The 7 is the length of "|CHAIN|". The comparison stops there, so the record format's name
    // stays open.
    EXPECT_EQ(read[1].substr(0, rrn.size() + 7), rrn + "|CHAIN|");
    // The re-read row's response indicators and field input follow the CHAIN.
    const auto itOff = std::find(read.begin(), read.end(), "|MOVEL|*OFF|" + append);
    ASSERT_LT(itOff + 2, read.end()) << strMember;
    EXPECT_EQ(itOff[1], "|ENDIF||");
    EXPECT_EQ(itOff[2], gridZus + "|IFEQ|*ON|");
    // Two tests in all: one around the re-read of the row, one around its update.
    EXPECT_EQ(std::count(read.begin(), read.end(), append + "|IFEQ|*ON|"), 2);
    EXPECT_EQ(std::count_if(read.begin(), read.end(), [](const std::string& x) { return x.find("|UPDAT|") == 0; }), 1);
    EXPECT_EQ(read.back(), "|Z-ADD|" + rrn + "|" + last);
    // Writing it takes neither test.
    const std::vector<std::string> write = Part(1205, "statement 2509", strMember.find("statement 1204"));
    ASSERT_FALSE(write.empty()) << strMember;
    EXPECT_EQ(write[0].substr(0, rrn.size() + 7), rrn + "|CHAIN|");
    EXPECT_EQ(std::count(write.begin(), write.end(), append + "|IFEQ|*ON|"), 0);
    EXPECT_EQ(write.back(), "|Z-ADD|" + rrn + "|" + last);
    // After and before image.
    EXPECT_EQ(Part(2509, "statement 2510"), std::vector<std::string>{"|MOVEL|'1'|" + zus});
    EXPECT_EQ(Part(2510, "statement 1204"), std::vector<std::string>{"|MOVEL|'0'|" + zus});
    // The variable without region writes nothing and is reported.
    const size_t a = strMember.rfind("statement 1204");
    EXPECT_EQ(Calcs(strMember.substr(a, strMember.find("statement end") - a)), std::vector<std::string>());
    // Exactly one entry, so none of the six statements before it reported a missing region.
    EXPECT_EQ(missing, std::vector<std::string>{"Access Work"});
}

// Asks for access to a field that the region does not show. Both directions must succeed, write no
// calculation and leave a comment naming variable and field.
TEST_F(RpgRegionTest, AFieldWithoutScreenFieldGetsItsCommentOnly)
{
    JnObj* pCode = Field("Lone Code", "Character", 6);
    JnObj* pOther = Field("Lone Other", "Character", 4);
    JnObj* pFunction = Function("RGNLONE", {"Lone Head"});
    {
        Layout l(m_pPanel);
        l.Region(Var("Lone Head"), 1, 0, {pCode});
        l.Save();
    }
    Refresh(pFunction);
    JnGnrNewRun();
    {
        ScriptedRegionGenerator gen(pFunction, [&](JnRPGGeneratorBase& g) {
            g.PrintfComment("%s", "lone start");
            RyVariable* pVar = RunVar(pFunction, "Lone Head");
            // Ends the script alone if it fails. The missing end marker then shows up in the
            // assertion on the member.
            ASSERT_NE(pVar, nullptr);
            EXPECT_EQ(g.GenFieldAccess(pVar, pOther, 1, "*ON"), 1);
            // The same field written, after being read above; each of the two calls adds one of
            // the two comments counted at the end.
            EXPECT_EQ(g.GenFieldAccess(pVar, pOther, 0, "*OFF"), 1);
            g.PrintfComment("%s", "lone end");
        });
        gen.Generate();
    }
    const std::string strMember = Src("src/rpg400", "RGNLONE");
    EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>()) << strMember;
    const size_t a = strMember.find("lone start");
    const size_t b = strMember.find("lone end");
    ASSERT_TRUE(a != std::string::npos && b != std::string::npos) << strMember;
    const std::string strPart = strMember.substr(a, b - a);
    std::vector<std::string> lines;
    for (const std::string& str : SplitLines(strPart)) lines.push_back(str);
    EXPECT_EQ(Calcs(strPart), std::vector<std::string>()) << strPart;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& x) {
                                return x.find("DDS Field Lone Head<Lone Other> does not exist") != std::string::npos;
                            }),
              2)
        << strPart;
}

// Mixes the two notations of RPG IV in one structure: attribute bytes and row flags by length,
// fields by positions. A two-byte field also makes the program names' structure differ from the
// hidden and screen names' ones.
TEST_F(RpgRegionTest, InRPGIVAGridsUCS2FieldTakesTwoBytesACharacterAndItsAttributesTakeLengths)
{
    JnObj* pWide = Field("Four Wide", "Character", 20);
    // Makes the field UCS-2, so its 20 characters take 40 bytes in the program.
    ModelObjects::Trp(pWide, pk_VERB_FldAs400Sys, Named(pk_TYPE_System, "Unicode"));
    JnObj* pCode = Field("Four Grid Code", "Character", 4);
    JnObj* pFunction = Function("RGNUCS", {"Four Grid"}, "RPGIV");
    {
        Layout l(m_pPanel);
        JnPnlElem* pRegion = l.Region(Var("Four Grid"), 4, 1, {pWide, pCode});
        JnPnlElem* pWideElem = Layout::FieldElem(pRegion, pWide);
        JnPnlElem* pCodeElem = Layout::FieldElem(pRegion, pCode);
        Layout::Pair(pWideElem, 0, 0, 1);
        Layout::Pair(pCodeElem, 0, 30, 1);
        Layout::Long(pWideElem, 46, 20);
        Layout::Long(pCodeElem, 46, 4);
        l.Save();
    }
    Refresh(pFunction);
    const std::string strMember = MemberIV(pFunction, "RGNUCS");
    JnGnrNewRun();
    JnRPGIVGenerator gen(pFunction);
    // The lines of the program names' structure up to the next structure.
    const std::string s3 = RegionName(gen, "Four Grid", 3);
    std::vector<std::string> lines;
    // On while the lines belong to structure 3; each DS line sets it anew, so the next structure
    // ends the collection.
    int fIn = 0;
    for (const std::string& s : SplitLines(strMember)) {
        if (s.size() < 25 || s[5] != 'D' || s[6] == '*') continue;
        if (Cols(s, 24, 25) == "DS") {
            fIn = Cols(s, 7, 21) == s3;
            continue;
        }
        if (fIn && !Cols(s, 7, 21).empty())
            lines.push_back(Cols(s, 7, 21) + "|" + Cols(s, 26, 32) + "|" + Cols(s, 33, 39) + Cols(s, 40, 40));
    }
    // Two attribute bytes, two fields and two row flags.
    ASSERT_EQ(lines.size(), 6u) << strMember;
    // Two attribute bytes and the row flags by their lengths; the fields by positions after the
    // attribute bytes, the UCS-2 field over 40 bytes, and the next field after the 51 positions
    // its text takes under the screen and hidden names, which do not overlap it there.
    EXPECT_EQ(lines[0].substr(lines[0].find('|')), "||1A");
    EXPECT_EQ(lines[1].substr(lines[1].find('|')), "||1A");
    // The attribute bytes take 1 and 2, so the field runs from 3 to 3 + 40 - 1 = 42. The next one
    // starts at 3 + 51 = 54 and leaves 43 to 53 unused here, because the text under the other
    // names reaches to 53.
    EXPECT_EQ(lines[2].substr(lines[2].find('|')), "|3|42C") << strMember;
    EXPECT_EQ(lines[3].substr(lines[3].find('|')), "|54|57A");
    EXPECT_EQ(lines[4], RegionName(gen, "Four Grid", 13) + "||1A");
    EXPECT_EQ(lines[5], RegionName(gen, "Four Grid", 15) + "||1A");
    // Compared with their blanks, so the columns of the positions are checked along with the
    // numbers.
    for (const char* psz :
         {"H00001                 3     53A", "H00002                54     57A", "S00001                 3     53A"})
        EXPECT_NE(strMember.find(psz), std::string::npos) << psz << "\n" << strMember;
    // The base region has no structures.
    EXPECT_EQ(strMember.find("Region: Base Region"), std::string::npos);
}

// Shows a field that includes two others. Its own length is 0, so its extent has to come from the
// parts: 4 + 8 = 12.
TEST_F(RpgRegionTest, AShownStructureIsLaidOutByItsPartsAndCoversThem)
{
    JnObj* pX = Field("Shown Part X", "Character", 4);
    JnObj* pY = Field("Shown Part Y", "Character", 8);
    JnObj* pS = Field("Shown Whole", "Character", 0);
    // The parts are laid out in the order in which they are included, X before Y.
    ModelObjects::Trp(pS, pk_VERB_FldIncludesFld, pX);
    ModelObjects::Trp(pS, pk_VERB_FldIncludesFld, pY);
    JnObj* pAfter = Field("Shown After", "Character", 2);
    JnObj* pFunction = Function("RGNSTR", {"Shown Group"});
    {
        Layout l(m_pPanel);
        JnPnlElem* pRegion = l.Region(Var("Shown Group"), 1, 0, {pS, pAfter});
        // Placed on a lower row, so that it comes after the structure in the layout.
        Layout::Pair(Layout::FieldElem(pRegion, pAfter), 0, 0, 5);
        l.Save();
    }
    Refresh(pFunction);
    const std::string strMember = Member(pFunction, "RGNSTR");
    JnGnrNewRun();
    RegionRPGGenerator gen(pFunction);
    auto ds = Structures(strMember);
    JnGenRPGFnc* pFnc = gen.pkGetTopFnc();
    RyVariable* pVar = RunVar(pFunction, "Shown Group");
    ASSERT_TRUE(pFnc && pVar);
    // Asks the function's generated fields for the name, and gives an empty one for a field that
    // is not there.
    auto Name = [&](JnObj* pField) {
        char sz[256] = "";
        JnGenRPGFld* p = pFnc->pkGetGenFld(pVar, pField, nullptr);
        return p ? std::string(p->pszGetName(sz, 0)) : std::string();
    };
    const std::vector<Sub>& v3 = ds[RegionName(gen, "Shown Group", 3)];
    // An unknown name gives an empty Sub with positions 0-0, which equals none of the expected
    // subfields, so a missing field fails with a readable message.
    auto Find = [&](const std::vector<Sub>& v, const std::string& strName) {
        for (const Sub& s : v)
            if (s.strName == strName) return s;
        return Sub{};
    };
    // The parts first, the structure over them, the next field after it.
    EXPECT_EQ(Find(v3, Name(pX)), (Sub{Name(pX), 1, 4, ""})) << strMember;
    EXPECT_EQ(Find(v3, Name(pY)), (Sub{Name(pY), 5, 12, ""}));
    // Overlays both parts from 1 to 12. The field after it starts at 13, so the overlay does not
    // move the position on a second time.
    EXPECT_EQ(Find(v3, Name(pS)), (Sub{Name(pS), 1, 12, ""}));
    EXPECT_EQ(Find(v3, Name(pAfter)), (Sub{Name(pAfter), 13, 14, ""}));
    // The screen names' structure keeps the same layout.
    const std::vector<Sub>& v2 = ds[RegionName(gen, "Shown Group", 2)];
    ASSERT_FALSE(v2.empty());
    // The last subfield is the field after the structure; its place proves that the lines before
    // it take up 12 bytes here too.
    EXPECT_EQ(v2.back().iFrom, 13) << strMember;
    EXPECT_EQ(v2.back().iTo, 14);
}

// Prints a region instead of showing it. Nothing is read back from a report, so the member has the
// program and screen names' structures but not the hidden ones.
TEST_F(RpgRegionTest, AReportRegionHasNoHiddenNamesStructure)
{
    JnObj* pCode = Field("Printed Code", "Character", 4);
    // Built by hand because Function makes a panel, while this function needs a report and the
    // report's own verbs.
    JnObj* pFunction = ModelObjects::Obj("Regions RGNRPT", pk_TYPE_Function);
    ModelObjects::Trp(pFunction, pk_VERB_FncTypeSys, Named(pk_TYPE_System, "External"));
    ModelObjects::Trp(pFunction, pk_VERB_FncLanguageSys, Named(pk_TYPE_System, "RPG400"));
    ModelObjects::Trp(pFunction, pk_VERB_FncFileNme, Named(pk_TYPE_Name, "RGNRPT"));
    ModelObjects::Trp(pFunction, pk_VERB_FncImplNme, Named(pk_TYPE_Name, "RGNRPT"));
    JnObj* pReport = ModelObjects::Obj("Regions RGNRPT Listing", pk_TYPE_Report, pFunction);
    ModelObjects::Trp(pReport, pk_VERB_RptModeSys, Named(pk_TYPE_System, "DDS"));
    ModelObjects::Trp(pFunction, pk_VERB_FncReportRpt, pReport);
    ModelObjects::Trp(pReport, pk_VERB_RptRegionVar, Var("Printed Lines"));
    {
        Layout l(pReport);
        // Replaces the 80 by 24 that the constructor set with a page of 132 columns and 66 lines.
        Layout::Pair(&l.rkRoot(), 1, 132, 66);
        JnPnlElem* pBand = l.rkRoot().pkCreateElement(3);
        ASSERT_TRUE(pBand && l.rkRoot().fAddPanelElement(pBand));
        Layout::Long(pBand, 84, 2);
        Layout::Long(pBand, 73, 5);
        Layout::Obj(pBand, 67, Var("Printed Lines"));
        JnContainer<JnPnlElem> made;
        EXPECT_TRUE(pBand->fAddObj(nullptr, pCode, made));
        JnPnlElem* pElem = Layout::FieldElem(pBand, pCode);
        Layout::Long(pElem, 46, 4);
        // In this layout the place is set on the data element, at column 10 of the band's first
        // line.
        Layout::Pair(Layout::DataElem(pElem), 0, 10, 0);
        l.Save();
    }
    Refresh(pFunction);
    const std::string strMember = Member(pFunction, "RGNRPT");
    JnGnrNewRun();
    RegionRPGGenerator gen(pFunction);
    // Taken from the list of device files and not through RegionName, which goes by the panel
    // file.
    JnGenDDSPnl* pFile =
        gen.pkGetDevFiles()->iGetLength() ? static_cast<JnGenDDSPnl*>(gen.pkGetDevFiles()->PeekHead()) : nullptr;
    ASSERT_NE(pFile, nullptr);
    JnDDSRegion* pRegion = nullptr;
    // Passes over the base region and regions without an element, which leaves the band drawn
    // above.
    for (JnDDSRegion* p : pFile->rkGetDDSRegions())
        if (!p->fIsBase() && p->pkGetElem()) pRegion = p;
    ASSERT_NE(pRegion, nullptr);
    JnDDSRecFmt* pFormat = pRegion->pkGetRecFmt(0);
    ASSERT_TRUE(pFormat && pFormat->rkGetMainFields().iGetLength() == 1) << strMember;
    JnRPGDDSFld* pScreen = pFormat->rkGetMainFields().PeekHead();
    char sz[256] = "";
    // The buffer serves three names in turn; each is copied into its string before the next call
    // overwrites it.
    const std::string strProgram = pScreen->pkGetBase()->pszGetName(sz, 0);
    const std::string strScreen = pScreen->pszGetName(sz, 0);
    // The hidden field has a name even though no structure lists it, so the count of 0 below is
    // made against a real name.
    const std::string strHidden = pScreen->pkGetHFld()->pszGetName(sz, 0);
    // The program and screen names' structures, no hidden names'.
    int nProgram = 0, nScreen = 0, nHidden = 0;
    for (const auto& [name, subs] : Structures(strMember))
        for (const Sub& s : subs) {
            nProgram += s.strName == strProgram;
            nScreen += s.strName == strScreen;
            nHidden += s.strName == strHidden;
        }
    EXPECT_EQ(nProgram, 1) << strMember;
    EXPECT_EQ(nScreen, 1);
    EXPECT_EQ(nHidden, 0);
}

// The field is 10 long and shown 6 wide, so the screen can hold only part of it and the U
// companion carries the full value. The test follows that field through a read and a write, then a
// grid field through a write.
TEST_F(RpgRegionTest, AFieldShownNarrowerIsReadUnderItsInputTestAndWrittenIntoItsCompanion)
{
    JnObj* pName = Field("Narrow Name", "Character", 10);
    JnObj* pLine = Field("Narrow Line", "Character", 5);
    JnObj* pFunction = Function("RGNNRW", {"Narrow Head", "Narrow Lines"});
    {
        Layout l(m_pPanel);
        JnPnlElem* pHead = l.Region(Var("Narrow Head"), 1, 0, {pName});
        Layout::Long(Layout::FieldElem(pHead, pName), 46, 6);
        JnPnlElem* pGrid = l.Region(Var("Narrow Lines"), 4, 1, {pLine});
        Layout::Pair(Layout::FieldElem(pGrid, pLine), 0, 0, 1);
        Layout::Long(Layout::FieldElem(pGrid, pLine), 46, 5);
        l.Save();
    }
    Refresh(pFunction);
    JnGnrNewRun();
    {
        ScriptedRegionGenerator gen(pFunction, [&](JnRPGGeneratorBase& g) {
            // Uses code 1206 to read and 1207 to write one field. The marker is a text of its own,
            // since two of the statements share a code.
            auto Run = [&](const char* pszMark, const char* pszVar, JnObj* pField, int fRead) {
                std::unique_ptr<JnADBlock> p(Instruction(pFunction, fRead ? 1206 : 1207, pszVar, pField));
                g.PrintfComment("%s", pszMark);
                EXPECT_EQ(g.GenPanelAccess(p.get(), fRead), 1) << pszMark;
            };
            Run("read name", "Narrow Head", pName, 1);
            Run("write name", "Narrow Head", pName, 0);
            Run("write line", "Narrow Lines", pLine, 0);
            g.PrintfComment("%s", "access end");
        });
        gen.Generate();
    }
    const std::string strMember = Src("src/rpg400", "RGNNRW");
    EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>()) << strMember;
    JnGnrNewRun();
    RegionRPGGenerator gen(pFunction);
    JnGenRPGFnc* pFnc = gen.pkGetTopFnc();
    JnGenRPGFld* pProgram = pFnc->pkGetGenFld(RunVar(pFunction, "Narrow Head"), pName, nullptr);
    JnGenRPGFld* pLineFld = pFnc->pkGetGenFld(RunVar(pFunction, "Narrow Lines"), pLine, nullptr);
    // The names below are asked of these fields, so each must exist: the screen field, the
    // companion that the narrower width calls for, and the grid's screen field.
    ASSERT_TRUE(pProgram && pProgram->pkGetScreenFld() && pProgram->pkGetUFld() && pLineFld &&
                pLineFld->pkGetScreenFld());
    char sz[256] = "";
    const std::string p = pProgram->pszGetName(sz, 0);
    const std::string s = pProgram->pkGetScreenFld()->pszGetName(sz, 0);
    const std::string u = pProgram->pkGetUFld()->pszGetName(sz, 0);
    const std::string h = pProgram->pkGetHFld()->pszGetName(sz, 0);
    // The G name is the field's attribute byte in the program, which the generated test looks at
    // to see whether the field takes input.
    const std::string g = pProgram->pkGetScreenFld()->pszGetScreenGName(sz, 0);
    const std::string zus = RegionName(gen, "Narrow Head", 0);
    auto Part = [&](const char* pszFrom, const char* pszTo) {
        const size_t a = strMember.find(pszFrom);
        const size_t b = strMember.find(pszTo, a);
        return a == std::string::npos || b == std::string::npos ? std::vector<std::string>()
                                                                : Calcs(strMember.substr(a, b - a));
    };
    // Read: the screen field while it is input capable, else its U companion; the hidden
    // field when the region does not use the screen.
    EXPECT_EQ(Part("read name", "write name"),
              (std::vector<std::string>{zus + "|IFEQ|*ON|", "|MOVEL|*OFF|*IN93", "|TESTB|'0'|" + g, "*IN93|IFEQ|*ON|",
                                        "|MOVEL|" + s + "|" + p, "|ELSE||", "|MOVEL|" + u + "|" + p, "|ENDIF||",
                                        "|ELSE||", "|MOVEL|" + h + "|" + p, "|ENDIF||"}))
        << strMember;
    // Write: into the U companion, or the hidden field.
    EXPECT_EQ(Part("write name", "write line"),
              (std::vector<std::string>{zus + "|IFEQ|*ON|", "|MOVEL|" + p + "|" + u, "|ELSE||", "|MOVEL|" + p + "|" + h,
                                        "|ENDIF||"}))
        << strMember;
    // A written grid field moves its screen name into its "G" name.
    JnRPGDDSFld* pLineScreen = pLineFld->pkGetScreenFld();
    // Two buffers, because both names are used in one expression and a shared one could hold the
    // second name in both places.
    char szM[256] = "", szG[256] = "";
    const std::string strMove =
        std::string("|MOVEL|") + pLineScreen->pszGetScreenName(szM, 0) + "|" + pLineScreen->pszGetScreenGName(szG, 0);
    const std::vector<std::string> line = Part("write line", "access end");
    // Counted and not compared line by line, since the write of a grid field brings further
    // calculations with it.
    EXPECT_EQ(std::count(line.begin(), line.end(), strMove), 1) << strMember;
}
