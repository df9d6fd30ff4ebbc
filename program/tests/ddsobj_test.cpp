// The DDS panel objects of an RPG function in the started program: the regions of a panel and
// a report with their record formats and names, the display sizes of windows, the page body,
// the indicators of a format, the screen fields and their companions, the subfile geometry,
// edit words, selector values and the overlap check; the device file generator base writing a
// member of those statements, against its golden file.
#include "program/tests/programfixture.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngendriver.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/rpggen/pddsgen/jnddsdevgen.h"
#include "program/gen/rpggen/pddsgen/jnddspnlgen.h"
#include "program/gen/rpggen/pddsgen/jnddsrptgen.h"
#include "hostagent/check/hostfilecheck.h"
#include "program/gen/rpggen/jnddsfmt.h"
#include "program/gen/rpggen/jnddspnl.h"
#include "program/gen/rpggen/jnddsrgn.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpgddsfld.h"
#include "program/gen/rpggen/jnrpgfldimpl.h"
#include "program/gen/rpggen/jnrpggenerator.h"
#include "program/gen/rpggen/rpgivgen/jnrpgivgenerator.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/prop/jnsvalues.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "resources/ids/ddsgen.h"
#include "resources/ids/rpggen.h"
#include "platform/ryutil/rydbcs.h"
#include "platform/ryutil/rytextlines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {
namespace fs = std::filesystem;

// A layout of a panel or report, element by element, saved as the designer saves it.
class Layout {
public:
    // The panel object is opened for the layout's whole lifetime, so elements handed out by Add,
    // Region, FieldElem and DataElem are used inside the block that holds the Layout. The tests
    // close that block before they build a generator, which works from the saved panel.
    explicit Layout(JnObj* pObj) : m_panel(pObj) {}
    JnPanel& rkRoot() { return m_panel; }
    // The panel creates the element and pParent takes it in; both must succeed for the expectation
    // to pass. The check is an EXPECT, so after a refused type or parent the test carries on with
    // whatever pointer the creation gave, null included.
    JnPnlElem* Add(JnPnlElem* pParent, PElemType eType)
    {
        JnPnlElem* p = m_panel.pkCreateElement(eType);
        EXPECT_TRUE(p && pParent->fAddPanelElement(p));
        return p;
    }
    // Sets a plain number or flag. The property id and the element type go into the failure text
    // because a layout sets dozens of them, and the bare condition would not tell which element
    // type refused which property.
    static void Long(JnPnlElem* p, int iPropId, LONG l)
    {
        EXPECT_TRUE(p->fSetPropertyValue(iPropId, l)) << "property " << iPropId << " of type " << p->eGetType();
    }
    // Sets a property whose value is a model object, such as the variable of a region (67) or the
    // label of a field (90). The value wrapper lives on the stack for the length of the call.
    static void Obj(JnPnlElem* p, int iPropId, JnObj* pObj)
    {
        JnSvJnObj value;
        value.SetObj(pObj);
        EXPECT_TRUE(p->fSetPropertyValue(iPropId, &value, nullptr));
    }
    // Property 1 is a size, a pair of width and height, and needs a JnSvSize; the other pairs set
    // here are positions, column first and then row, and go in as a JnSvPoint. So Pair(root, 1,
    // 80, 24) makes a panel 80 wide and 24 high, and Pair(region, 0, 1, 10) puts a region at
    // column offset 1, row offset 10. Offsets count from 0, while the generated source counts from
    // 1.
    static void Pair(JnPnlElem* p, int iPropId, LONG a, LONG b)
    {
        std::unique_ptr<JnSvPoint> value(iPropId == 1 ? new JnSvSize : new JnSvPoint);
        value->SetPair(a, b);
        EXPECT_TRUE(p->fSetPropertyValue(iPropId, value.get(), nullptr))
            << "property " << iPropId << " of type " << p->eGetType();
    }
    // A region (a subfile with fGrid) of the variable at (column, row), with the fields
    // dropped on it; its size follows them.
    JnPnlElem* Region(JnObj* pVar, LONG x, LONG y, int fGrid, std::initializer_list<JnObj*> fields)
    {
        // The variable, the grid flag and the position are set before the first field is dropped,
        // so fAddObj meets a region that already knows its variable and whether it is a subfile.
        // The fields are dropped in the order of the list. An empty list is allowed and gives a
        // region without fields.
        JnPnlElem* pRegion = Add(&m_panel, 3);
        Obj(pRegion, 67, pVar);
        if (fGrid) Long(pRegion, 45, 1);
        Pair(pRegion, 0, x, y);
        for (JnObj* pField : fields) {
            // Receives the elements made for this one field. Nothing reads them here; the tests
            // reach them again through FieldElem, which finds them by their object.
            JnContainer<JnPnlElem> made;
            EXPECT_TRUE(pRegion->fAddObj(nullptr, pField, made));
        }
        return pRegion;
    }
    // The region's element of the field and its data control.
    static JnPnlElem* FieldElem(JnPnlElem* pRegion, JnObj* pField)
    {
        // Looks through the direct children for the one whose property 4 holds this very object,
        // compared by pointer and not by name. The cast gives null for a property of another kind,
        // so such children are passed over. With no match the test is marked failed and the caller
        // gets null.
        for (JnPnlElem* p : pRegion->rkGetChildren()) {
            std::unique_ptr<JnStoreValue> pValue = p->ReadValue(4);
            auto* pObj = dynamic_cast<JnSvJnObj*>(pValue.get());
            if (pObj && pObj->pobjGetObj() == pField) return p;
        }
        ADD_FAILURE() << "no field element";
        return nullptr;
    }
    // A field element holds its label or heading beside the control that shows the data; the first
    // child of class 3 is taken as that control. Its position is relative to the field element,
    // which is itself relative to the region, so the three offsets add up.
    static JnPnlElem* DataElem(JnPnlElem* pField)
    {
        for (JnPnlElem* p : pField->rkGetChildren())
            if (p->fIsClass(3)) return p;
        ADD_FAILURE() << "no data element";
        return nullptr;
    }
    // Tests call this as the last step on a layout, after the positions are final. A property set
    // later would change the elements in memory but not the panel the generator reads.
    void Save() { EXPECT_TRUE(m_panel.fSave(6)); }

private:
    JnPanel m_panel;
};

class DdsObjTest : public OpenedProgramTest {
protected:
    // Opens the model through the base fixture, then gives it build options of its own. The early
    // return is needed because a fatal failure in the base's SetUp ends that function alone and
    // would leave this one working on a model that did not open.
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        // The options file lies beside the model under the same name with the ending bld. Its
        // source directories decide where the tests look afterwards: display files in src/dds,
        // printer files in src/prt and RPG members in src/rpg400, all relative to the model's
        // folder.
        WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                       "[Options]\nRelease=550\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n"
                       "[RPG400Function]\nsourcedir=src/rpg400\nsourceext=rpg\n"
                       "[RPG400Panel]\nsourcedir=src/dds\nsourceext=dspf\n"
                       "[RPG400Report]\nsourcedir=src/prt\nsourceext=prt\n");
        // Runs after the file is written, so that options held from before do not stand in for the
        // new text. The usage test does the same after it rewrites the file.
        ReleaseBuildOptions();
        JnGnrNewRun();
    }
    // Starts a new run before the base fixture closes the model, so the state of the run is reset
    // while the objects it worked on still exist.
    void TearDown() override
    {
        JnGnrNewRun();
        OpenedProgramTest::TearDown();
    }

    // Looks the name up first and turns to ModelObjects when the lookup gives nothing. System
    // values and numbers are shared by many fields: two fields of length 10 both point at the one
    // number named "10".
    JnObj* Named(JnObjType* pType, const char* pszName)
    {
        JnObj* p = pType->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(pszName, pType);
    }
    JnObj* Number(int i) { return Named(pk_TYPE_Number, std::to_string(i).c_str()); }
    // A field is an object with triples for its type and length. The decimals triple depends on
    // the sign of iDecimals: the default of -1 writes none, as for a character field, while 0 does
    // write one, so a Numeric field of 5 and 0 is declared as having no decimals instead of
    // leaving them open.
    JnObj* Field(const char* pszName, const char* pszType, int iLength, int iDecimals = -1)
    {
        JnObj* pField = ModelObjects::Obj(pszName, pk_TYPE_Field);
        ModelObjects::Trp(pField, pk_VERB_FldTypeSys, Named(pk_TYPE_System, pszType));
        ModelObjects::Trp(pField, pk_VERB_FldLengthNbr, Number(iLength));
        if (iDecimals >= 0) ModelObjects::Trp(pField, pk_VERB_FldDecimalNbr, Number(iDecimals));
        return pField;
    }
    // An RPG function (external unless named otherwise) with an empty diagram, and its panel
    // (fReport: report) in the
    // host's cell mode, whose regions show the variables.
    JnObj* Function(const char* pszName, const char* pszType = "External")
    {
        // Builds the function from triples for its type and language, then stores a diagram
        // holding a bare function block, so the generator finds a diagram to read. The panel is
        // not linked yet at this point, which is why tests call Refresh later.
        JnObj* pFunction = ModelObjects::Obj(pszName, pk_TYPE_Function);
        ModelObjects::Trp(pFunction, pk_VERB_FncTypeSys, Named(pk_TYPE_System, pszType));
        ModelObjects::Trp(pFunction, pk_VERB_FncLanguageSys, Named(pk_TYPE_System, "RPG400"));
        if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
        // The block is handed to the save request and stays owned by this method, which deletes it
        // once the request has stored it.
        JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction);
        JnADSaveRequest request;
        EXPECT_TRUE(request.fInit(pFunction, pRoot, nullptr, nullptr) && request.Store());
        delete pRoot;
        return pFunction;
    }
    // The report flag switches the object type and the three verbs together: mode, link from the
    // function, and region variable. Mixing them would leave the function without its panel or
    // report. The variables are linked by name, and the layout must ask Var for the same names,
    // since a region refers to the variable as an object.
    JnObj* Panel(JnObj* pFunction, const char* pszName, std::initializer_list<const char*> variables, int fReport = 0)
    {
        JnObjType* pType = fReport ? pk_TYPE_Report : pk_TYPE_Panel;
        JnObj* pPanel = ModelObjects::Obj(pszName, pType, pFunction);
        ModelObjects::Trp(pPanel, fReport ? pk_VERB_RptModeSys : pk_VERB_PnlModeSys, Named(pk_TYPE_System, "DDS"));
        ModelObjects::Trp(pFunction, fReport ? pk_VERB_FncReportRpt : pk_VERB_FncPanelPnl, pPanel);
        for (const char* psz : variables)
            ModelObjects::Trp(pPanel, fReport ? pk_VERB_RptRegionVar : pk_VERB_PnlRegionVar,
                              ModelObjects::Obj(psz, pk_TYPE_Variable));
        return pPanel;
    }
    JnObj* Var(const char* pszName) { return ModelObjects::Obj(pszName, pk_TYPE_Variable); }
    // Function looked the variable store up before the panel existed. This second lookup comes
    // after the panel, its variables and its saved layout are in place and before the generator is
    // built, so that the store takes in what the panel added.
    void Refresh(JnObj* pFunction)
    {
        if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
    }
    // Gives the first device file, or null when the function has none, which the tests check
    // before going on. The cast is unchecked, so a test that needs the printer file's own type
    // asks again with a dynamic_cast. Where an internal function adds a second file, this still
    // gives the first.
    static JnGenDDSPnl* DevFile(JnRPGGenerator& gen)
    {
        return gen.pkGetDevFiles()->iGetLength() ? static_cast<JnGenDDSPnl*>(gen.pkGetDevFiles()->PeekHead()) : nullptr;
    }
    // Copies the pointers into a vector so that a test can index the regions. The regions
    // themselves stay with the device file, and the pointers hold no longer than the generator
    // that owns it.
    static std::vector<JnDDSRegion*> Regions(JnGenDDSPnl* p)
    {
        return {p->rkGetDDSRegions().begin(), p->rkGetDDSRegions().end()};
    }
    static std::string Str(const char* psz) { return psz; }
    // The member with the header's name made of a surrogate (which the model's counter gives)
    // kept as "<surrogate name>".
    static std::string Normalised(std::string str)
    {
        const size_t iAt = str.find(" : S");
        const size_t iEnd = iAt == std::string::npos ? iAt : str.find('\n', iAt);
        if (iEnd != std::string::npos) str.replace(iAt + 3, iEnd - iAt - 3, "<surrogate name>");
        return str;
    }
};
} // namespace

// ---- Regions, formats and names. ----

TEST_F(DdsObjTest, APanelBecomesItsRegionsInRowOrderWithTheBaseRegionLastAndNamesAfterTheFormats)
{
    // The lower region is laid out before the upper one on purpose of the checks below: position
    // order and layout order then differ, and the test can tell which of them decides the list and
    // which the format numbers.
    JnObj* pCode = Field("Dds Code", "Character", 10);
    JnObj* pQty = Field("Dds Quantity", "Numeric", 5, 0);
    JnObj* pFunction = Function("Dds Regions");
    JnObj* pPanel = Panel(pFunction, "Dds Regions Screen", {"Dds Lower", "Dds Upper", "Dds Empty Grid"});
    {
        Layout l(pPanel);
        Layout::Pair(&l.rkRoot(), 1, 80, 24);
        l.Region(Var("Dds Lower"), 1, 10, 0, {pQty});
        l.Region(Var("Dds Upper"), 1, 1, 0, {pCode});
        // A subfile without fields: its records have no row.
        JnPnlElem* pGrid = l.Region(Var("Dds Empty Grid"), 1, 15, 1, {});
        // Asks for 60 records, yet the subfile holds no field. The region is left out of the list,
        // so the file ends up with three regions and a grid count of 0.
        Layout::Long(pGrid, 229, 60);
        l.Save();
    }
    Refresh(pFunction);
    JnRPGGenerator gen(pFunction);
    ASSERT_FALSE(gen.fCannotGenerate());
    JnGenDDSPnl* pFile = DevFile(gen);
    ASSERT_NE(pFile, nullptr);
    // The same file must be reached by each way in: through the top function, as the generator's
    // panel file, and through the variable it belongs to. Later code uses these interchangeably.
    EXPECT_EQ(gen.pkGetTopFnc()->pkGetDevFile(), pFile);
    EXPECT_EQ(gen.pkGetPanelFile(), pFile);
    EXPECT_EQ(gen.fHasPanel(), 1);
    EXPECT_EQ(gen.fHasDevFiles(), 1);
    EXPECT_EQ(gen.pkFindDevFileByVar(pFile->pkGetVariable()), pFile);
    const std::vector<JnDDSRegion*> regions = Regions(pFile);
    ASSERT_EQ(regions.size(), 3u);
    EXPECT_EQ(pFile->iGetGridCount(), 0);
    char sz[256];
    // The name is written into the caller's buffer, which the next call overwrites; Str copies it
    // out, so the one buffer serves for all checks.
    EXPECT_EQ(Str(regions[0]->pszGetName(sz)), "Dds Upper");
    EXPECT_EQ(Str(regions[1]->pszGetName(sz)), "Dds Lower");
    EXPECT_TRUE(regions[2]->fIsBase());
    EXPECT_EQ(Str(regions[2]->pszGetName(sz)), "Base Region");
    EXPECT_EQ(Str(regions[0]->pszGetNumber(sz)), "?????");
    // The regions take their formats in the layout's order; the dropped subfile's two (3 and
    // 4) are not given back, so the base region has 5 and the panel's two window formats follow.
    EXPECT_EQ(regions[1]->iGetFormatNumber(0), 1);
    EXPECT_EQ(regions[0]->iGetFormatNumber(0), 2);
    EXPECT_EQ(regions[2]->iGetFormatNumber(0), 5);
    // The names are built from the region's format number and not from its place in the list: the
    // upper region comes first but has format 2, which gives ZFM2, ZUS2 and ZRF2.
    EXPECT_EQ(Str(regions[0]->pkGetRecFmt(0)->pszGetName(sz)), "ZFM2");
    EXPECT_EQ(Str(regions[0]->pszGetName(0, sz)), "ZUS2");
    EXPECT_EQ(Str(regions[0]->pszGetName(1, sz)), "ZRF2");
    EXPECT_EQ(Str(pFile->pszGetName(10, sz)), "ZFM6");
    EXPECT_EQ(Str(pFile->pszGetName(11, sz)), "ZFM7");
    EXPECT_EQ(Str(pFile->pszGetName(15, sz)), "");
    // Each format its own indicator array; the work names count on without repeats.
    std::vector<std::string> names;
    // In list order the regions have the formats 2, 1 and 5, and their indicator arrays carry
    // those same numbers.
    for (JnDDSRegion* p : regions) names.push_back(p->pkGetRecFmt(0)->pszGetIndicatorArray(sz));
    EXPECT_EQ(names, (std::vector<std::string>{"AY2", "AY1", "AY5"}));
    names.clear();
    // Asks for the work names by index from 0 to 14. The number in a name does not follow its
    // index: index 4 holds SM1 and index 0 holds SM5. Code must therefore take a name by its index
    // and not compute it.
    for (int i = 0; i <= 14; ++i) names.push_back(pFile->pszGetName(i, sz));
    EXPECT_EQ(names[4], "SM1");
    EXPECT_EQ(names[0], "SM5");
    EXPECT_EQ(names[14], "SMA");
    EXPECT_EQ(names[7].substr(0, 1), "D");
    EXPECT_EQ(names[9].substr(0, 1), "T");
}

TEST_F(DdsObjTest, AFormatGivesEachObjectAndPurposeOneIndicatorUpTo89)
{
    // One region is enough here, as indicators belong to a record format. The objects asked about
    // below are mere addresses: the format uses them as keys together with the purpose.
    JnObj* pFunction = Function("Dds Indicators");
    JnObj* pPanel = Panel(pFunction, "Dds Indicators Screen", {"Dds Indicated"});
    {
        Layout l(pPanel);
        Layout::Pair(&l.rkRoot(), 1, 80, 24);
        l.Region(Var("Dds Indicated"), 1, 1, 0, {Field("Dds Flag", "Character", 1)});
        l.Save();
    }
    Refresh(pFunction);
    JnRPGGenerator gen(pFunction);
    JnGenDDSPnl* pFile = DevFile(gen);
    ASSERT_NE(pFile, nullptr);
    JnDDSRegion* pRegion = Regions(pFile).front();
    JnDDSRecFmt* pFormat = pRegion->pkGetRecFmt(0);
    // 01 answers the function keys.
    EXPECT_EQ(pFormat->iGetIndicator(pRegion->pkGetElem(), kIndFunctionKey, 0), 1);
    int aObjects[100] = {};
    // With the last argument 0 an unknown pair gives 0 and takes no number. With 1 the first free
    // one is assigned, from 02 upwards. The same object and purpose then keep their number, while
    // the same object with another purpose takes a new one.
    EXPECT_EQ(pFormat->iGetIndicator(&aObjects[0], kIndVisible, 0), 0);
    EXPECT_EQ(pFormat->iGetIndicator(&aObjects[0], kIndVisible, 1), 2);
    EXPECT_EQ(pFormat->iGetIndicator(&aObjects[0], kIndVisible, 1), 2);
    EXPECT_EQ(pFormat->iGetIndicator(&aObjects[0], kIndHighlight, 1), 3);
    // Object 0 has used 2 for visible and 3 for highlight, so object 1 gets 4 and object i gets i
    // + 3. The loop ends at i = 86 with 89, the last number a format gives out, and the next line
    // shows that asking again does not move it.
    for (int i = 1; i < 87; ++i) EXPECT_EQ(pFormat->iGetIndicator(&aObjects[i], kIndVisible, 1), i + 3);
    EXPECT_EQ(pFormat->iGetIndicator(&aObjects[86], kIndVisible, 1), 89);
    // The message store is not empty at this point in general, so this and the other tests compare
    // the count before and after instead of expecting an absolute number.
    const int iStored = Messages("BLD1543");
    const int iErrors = gen.iGetErrorCount();
    // Three new objects after 89 is taken: each gets 0, meaning no indicator. The generator counts
    // three errors, one for each request, while the stored message rises by one for the region.
    for (int i = 90; i < 93; ++i) EXPECT_EQ(pFormat->iGetIndicator(&aObjects[i], kIndVisible, 1), 0);
    // Each request into the RPG source, the error store once for the region.
    EXPECT_EQ(gen.iGetErrorCount(), iErrors + 3);
    EXPECT_EQ(gen.iGetStatus(), kMsgRpgTooManyIndicators);
    EXPECT_EQ(Messages("BLD1543"), iStored + 1);
    // Refused requests leave earlier assignments alone: object 5 still answers 5 + 3 = 8, here
    // without permission to assign.
    EXPECT_EQ(pFormat->iGetIndicator(&aObjects[5], kIndVisible, 0), 8);
}

TEST_F(DdsObjTest, ScreenFieldsStandInPositionOrderWithTheirCompanions)
{
    // Both fields are 30 long and will be shown in 10 positions, so the two differ in type alone
    // when their companions are compared.
    JnObj* pName = Field("Dds Long Name", "Character", 30);
    JnObj* pAmount = Field("Dds Amount", "Numeric", 30, 2);
    JnObj* pFunction = Function("Dds Fields");
    JnObj* pPanel = Panel(pFunction, "Dds Fields Screen", {"Dds Shown"});
    {
        Layout l(pPanel);
        Layout::Pair(&l.rkRoot(), 1, 80, 24);
        JnPnlElem* pRegion = l.Region(Var("Dds Shown"), 1, 1, 0, {pName, pAmount});
        // The name at (row 3, column 2) in 10 positions, the amount at (row 2, column 40).
        JnPnlElem* pNameElem = Layout::FieldElem(pRegion, pName);
        JnPnlElem* pAmountElem = Layout::FieldElem(pRegion, pAmount);
        // The name's element is moved one row down while the amount's stays on the region's first
        // row. The name was dropped first, so the amount coming out as fields[0] shows that
        // position decides the order and not the order of dropping.
        Layout::Pair(pNameElem, 0, 0, 1);
        Layout::Pair(pAmountElem, 0, 0, 0);
        Layout::Pair(Layout::DataElem(pNameElem), 0, 1, 0);
        Layout::Pair(Layout::DataElem(pNameElem), 1, 10, 1);
        Layout::Pair(Layout::DataElem(pAmountElem), 0, 39, 0);
        Layout::Pair(Layout::DataElem(pAmountElem), 1, 10, 1);
        l.Save();
    }
    Refresh(pFunction);
    JnRPGGenerator gen(pFunction);
    JnGenDDSPnl* pFile = DevFile(gen);
    ASSERT_NE(pFile, nullptr);
    JnDDSRecFmt* pFormat = Regions(pFile).front()->pkGetRecFmt(0);
    std::vector<JnRPGDDSFld*> fields(pFormat->rkGetFields().begin(), pFormat->rkGetFields().end());
    ASSERT_EQ(fields.size(), 2u);
    // Companions are not counted as main fields: each of the two fields brings at least an H
    // companion, and the list still has two entries.
    EXPECT_EQ(pFormat->rkGetMainFields().iGetLength(), 2);
    EXPECT_EQ(pFormat->fHasInput(), 1);
    JnRPGDDSFld* pAmountFld = fields[0];
    JnRPGDDSFld* pNameFld = fields[1];
    char sz[256];
    char szBase[256];
    // The screen field and its companions share the base field's name apart from the first letter:
    // S for the screen field, H and U for the companions. For a base name X00001 they would be
    // S00001, H00001 and U00001. The links are checked in both directions, from the screen field
    // to its base and back.
    const std::string strBase = pNameFld->pkGetBase()->pszGetName(szBase, 0);
    EXPECT_EQ(Str(pNameFld->pszGetName(sz, 0)), "S" + strBase.substr(1));
    ASSERT_NE(pNameFld->pkGetHFld(), nullptr);
    EXPECT_EQ(Str(pNameFld->pkGetHFld()->pszGetName(sz, 0)), "H" + strBase.substr(1));
    ASSERT_NE(pNameFld->pkGetUFld(), nullptr);
    EXPECT_EQ(Str(pNameFld->pkGetUFld()->pszGetName(sz, 0)), "U" + strBase.substr(1));
    EXPECT_EQ(pNameFld->pkGetBase()->pkGetScreenFld(), pNameFld);
    EXPECT_EQ(Str(pNameFld->pszGetScreenName(sz, 0)).substr(0, 1), "M");
    EXPECT_EQ(Str(pNameFld->pszGetScreenGName(sz, 0)).substr(0, 1), "G");
    // A number shown narrower keeps no U companion.
    EXPECT_NE(pAmountFld->pkGetHFld(), nullptr);
    EXPECT_EQ(pAmountFld->pkGetUFld(), nullptr);
    EXPECT_EQ(pFile->pFirstField(), pAmountFld);
}

TEST_F(DdsObjTest, WindowsKeepWithinTheScreenFromTheirPosition)
{
    // One panel serves both cases. The second pass changes the settings on the panel the first
    // pass saved, so the cases depend on their order.
    JnObj* pFunction = Function("Dds Window");
    JnObj* pPanel = Panel(pFunction, "Dds Window Screen", {"Dds Windowed"});
    JnObj* pCode = Field("Dds Window Code", "Character", 4);
    struct Case {
        int fDefault;
        LONG x, y;
        LONG lWidth, lHeight;
    };
    // A window designed 80 x 24 on a 24 x 80 screen: at the default position, and at column
    // 10, row 5.
    for (const Case& c : {Case{1, 0, 0, 75, 22}, Case{0, 9, 4, 67, 18}}) {
        SCOPED_TRACE(c.fDefault);
        {
            Layout l(pPanel);
            Layout::Pair(&l.rkRoot(), 1, 80, 24);
            Layout::Long(&l.rkRoot(), 200, 1);
            Layout::Long(&l.rkRoot(), 222, c.fDefault);
            // The position is set for the second case alone. Offsets 9 and 4 are column 10 and row
            // 5, and against the default position they cost the window 8 columns (75 to 67) and 4
            // rows (22 to 18).
            if (!c.fDefault) Layout::Pair(&l.rkRoot(), 0, c.x, c.y);
            // The region is dropped in the first pass and saved with the panel. Dropping it again
            // in the second would give the panel two regions for the same variable.
            if (c.fDefault) l.Region(Var("Dds Windowed"), 1, 1, 0, {pCode});
            l.Save();
        }
        Refresh(pFunction);
        JnRPGGenerator gen(pFunction);
        JnGenDDSPnl* pFile = DevFile(gen);
        ASSERT_NE(pFile, nullptr);
        EXPECT_EQ(pFile->fIsWindow(), 1);
        EXPECT_EQ(pFile->fIsDefaultWindow(), c.fDefault);
        JnPnlPoint size;
        // The panel is designed at 80 x 24, but the size asked for here is what a window may take
        // on the display, so it is smaller than the design in both cases.
        pFile->GetDisplaySize(size, 0);
        EXPECT_EQ(size.x, c.lWidth);
        EXPECT_EQ(size.y, c.lHeight);
    }
}

TEST_F(DdsObjTest, AReportsPageBodyLiesAboveItsOverflowLines)
{
    // The last argument of Panel makes this a report, which takes the report verbs and leads the
    // generator to a printer file instead of a display file.
    JnObj* pFunction = Function("Dds Report");
    JnObj* pReport = Panel(pFunction, "Dds Report Listing", {"Dds Printed"}, 1);
    {
        Layout l(pReport);
        Layout::Pair(&l.rkRoot(), 1, 132, 66);
        Layout::Long(&l.rkRoot(), 79, 6);
        Layout::Long(&l.rkRoot(), 80, 3);
        l.Save();
    }
    Refresh(pFunction);
    JnRPGGenerator gen(pFunction);
    // A checked cast this time: it shows that the generator built the printer file's type, which
    // the page body length needs. The same object serves as device file, but gen.pkGetPanelFile
    // gives null for it.
    auto* pFile = dynamic_cast<JnGenDDSPrt*>(DevFile(gen));
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(gen.fHasPanel(), 0);
    EXPECT_EQ(gen.pkGetPanelFile(), nullptr);
    // A page of 66 rows with the settings 6 and 3 leaves a body of 58. The same number as text is
    // the file's name 18, and the printer file test meets it again as SKIPB( 58 ).
    EXPECT_EQ(pFile->iGetPageBodyLength(), 58);
    char sz[256];
    EXPECT_EQ(Str(pFile->pszGetName(18, sz)), "58");
    EXPECT_EQ(Str(pFile->pszGetName(16, sz)).substr(0, 3), "ZFM");
    EXPECT_EQ(Str(pFile->pszGetName(3, sz)), "");
    JnPnlPoint size;
    pFile->GetDisplaySize(size, 0);
    // The width is the 255 positions a printer record can reach, not the 132 of the design; the
    // height is the designed 66. The far field test relies on this limit.
    EXPECT_EQ(size.x, 255);
    EXPECT_EQ(size.y, 66);
}

TEST_F(DdsObjTest, RegionsOnTheSameRowsOverlapOncePerPair)
{
    // The first two regions share their rows but stand side by side, at column offsets 1 and 40;
    // the third lies lower. Regions are judged by rows alone, so standing in different columns
    // does not help.
    JnObj* pFunction = Function("Dds Overlaps");
    JnObj* pPanel = Panel(pFunction, "Dds Overlaps Screen", {"Dds First", "Dds Second", "Dds Third"});
    {
        Layout l(pPanel);
        Layout::Pair(&l.rkRoot(), 1, 80, 24);
        l.Region(Var("Dds First"), 1, 1, 0, {Field("Dds First Code", "Character", 4)});
        l.Region(Var("Dds Second"), 40, 1, 0, {Field("Dds Second Code", "Character", 4)});
        l.Region(Var("Dds Third"), 1, 10, 0, {Field("Dds Third Code", "Character", 4)});
        l.Save();
    }
    Refresh(pFunction);
    JnRPGGenerator gen(pFunction);
    JnGenDDSPnl* pFile = DevFile(gen);
    ASSERT_NE(pFile, nullptr);
    const std::vector<JnDDSRegion*> regions = Regions(pFile);
    ASSERT_EQ(regions.size(), 4u);
    // No generator has run, so the row ranges are given by hand. Both ends are included: rows 2 to
    // 3 twice clash, while 2 to 3 and 4 to 6 do not. Of the three pairs among these regions one
    // overlaps, hence one message. The base region, fourth in the list, gets no range.
    pFile->AddRowRange(regions[0], 2, 3);
    pFile->AddRowRange(regions[1], 2, 3);
    // Touching on the row after is no overlap.
    pFile->AddRowRange(regions[2], 4, 6);
    const int iBefore = Messages("BLD1638");
    pFile->CheckOverlaps();
    EXPECT_EQ(Messages("BLD1638"), iBefore + 1);
}

namespace {
// A device file generator whose regions write one of each statement, the base region's only.
class StatementGen : public JnDDSDevGenerator {
public:
    using JnDDSDevGenerator::JnDDSDevGenerator;
    // Treats the device file it is asked about as its own, so the regions of the one panel in this
    // test are all written.
    int fIsOwnPanel(JnGenDDSPnl*) override { return 1; }
    // Called for each region in turn. An ordinary region ends after its record line and text; the
    // base region goes on to the statements below. The buffer is filled twice, which works because
    // the record line is written before the second name overwrites the first.
    int GenerateRegion(JnDDSRegion* pRegion) override
    {
        char sz[256];
        WriteRecordLine(pRegion->pkGetRecFmt(1)->pszGetName(sz));
        WriteKeywordLine("TEXT( %s )\n", QuoteDDSLiteral(pRegion->pszGetName(sz)).c_str());
        if (!pRegion->fIsBase()) return 1;
        // Moves the following lines into the fields' part of the file. Lines are placed by their
        // key and not simply in the order of the calls, so a field written without this would land
        // among the record's own lines.
        SetKeyPart(kDDSPartFields);
        // A field and a hidden one at the same place, then a number of 9 digits with 2 decimals,
        // then constants. The apostrophes in the field's text and in "It's" need doubling inside a
        // quoted DDS literal. The constants "Gone" and the empty one are given with a flag set, to
        // fix how flagged items come out.
        WriteFieldLine("SNAME", 10, "", -1, "B", 2, 3, 5, 0, 6, nullptr, "Customer's name", 0, 0);
        WriteFieldLine("HNAME", 10, "", -1, "H", 2, 3, 0, 1, 0, nullptr, "Hidden name", 0, 0);
        WriteFieldLine("SAMOUNT", 9, "S", 2, "O", 40, 3, 0, 0, 0, nullptr, nullptr, 0, 0);
        WriteFieldLine("", 0, "", -1, "", 2, 5, 0, 0, 0, "It's", nullptr, 0, 0);
        WriteFieldLine("", 0, "", -1, "", 2, 6, 0, 1, 0, "Gone", nullptr, 0, 0);
        WriteFieldLine("", 0, "", -1, "", 2, 7, 0, 0, 0, "", nullptr, 0, 1);
        // 35 host positions stay on one line, 36 are continued after 33.
        WriteKeywordLine("%s\n", std::string(35, 'A').c_str());
        WriteKeywordLine("%s\n", std::string(36, 'B').c_str());
        // The literal holds a real tab, then a backslash followed by n, and a backslash followed
        // by q, as two characters each. It fixes what the writer does with control characters and
        // with text that merely looks like an escape.
        WriteKeywordLine("TEXT( %s )\n", "'a\tb\\nc\\qd'");
        // A condition is written before the keyword it governs, as are the size condition and the
        // help line below. The pairs must stay together in this order, or a keyword would come out
        // under another one's condition.
        WriteCondition(11, 1, 0, 1, 0, 1, nullptr);
        WriteKeyword("CF03( 01 %s )\n", QuoteDDSLiteral("Exit").c_str(), 0);
        WriteCondition(2, 0, 8, 1, 0, 1, "O");
        WriteKeyword("SFLDSP\n", "", 0);
        WriteSizeCondition("*DS3");
        WriteKeyword("SFLPAG( %s)\n", "19", 0);
        WriteHelpLine();
        WriteKeyword("HLPARA( %s )\n", "1 1 24 80", 0);
        // Reached by the base region alone, so one run of the generator reports one warning
        // whatever the number of regions.
        ReportWarning(kMsgDdsGridNoFoldKey, "Lines");
        return 1;
    }
};
} // namespace

TEST_F(DdsObjTest, TheDeviceFileBaseWritesItsStatementsInTheirColumnsAndKeyOrder)
{
    JnObj* pFunction = Function("Dds Statements");
    JnObj* pPanel = Panel(pFunction, "Dds Statements Screen", {"Dds Stated"});
    {
        Layout l(pPanel);
        Layout::Pair(&l.rkRoot(), 1, 80, 24);
        l.Region(Var("Dds Stated"), 1, 1, 0, {Field("Dds Stated Code", "Character", 4)});
        l.Save();
    }
    Refresh(pFunction);
    JnRPGGenerator gen(pFunction);
    ASSERT_NE(DevFile(gen), nullptr);
    // The generator gets the whole list of device files from gen, so gen must outlive it.
    StatementGen dds(pPanel, gen.pkGetDevFiles());
    EXPECT_EQ(std::string(dds.pszGetImplKey()), "RPG400");
    const int iWarnings = Messages("BLD1561");
    EXPECT_EQ(dds.Generate(), 1);
    // The warning written by the regions is counted but leaves both the result and the status at
    // 1. The file is also marked as written on the device file object itself.
    EXPECT_EQ(dds.iGetStatus(), 1);
    EXPECT_EQ(dds.iGetWarningCount(), 1);
    EXPECT_EQ(Messages("BLD1561"), iWarnings + 1);
    EXPECT_TRUE(DevFile(gen)->fIsWritten());
    // Takes the last regular file found below src/dds. That is enough here because the test
    // generates a single display file; tests with several cases pick theirs by name.
    std::string strFile;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(m_strModel).parent_path() / "src" / "dds"))
        if (e.is_regular_file()) strFile = ReadFileBytes(e.path().string());
    ASSERT_FALSE(strFile.empty());
    const std::string strGolden = std::string(TARN_RPGGOLDEN_DIR) + "/../ddsgolden/statements.dspf";
    // With TARN_WRITE_GOLDEN set, the golden file is rewritten first and the comparison below then
    // reads back what was just written, so it passes whatever the output was. Use it to take over
    // an intended change and look at the difference in the golden file before keeping it.
    if (std::getenv("TARN_WRITE_GOLDEN")) WriteFileBytes(strGolden, Normalised(strFile));
    EXPECT_EQ(Normalised(strFile), ReadFileBytes(strGolden)) << strFile;
}

TEST_F(DdsObjTest, DisplayFilesTakeTheirSizeMessageSubfilesAndWindowsFromTheirPanels)
{
    // The flags serve as expected counts too: fWindow is added to the message counts, and f132 is
    // compared with the generator's answer. A case without a golden file is checked by single
    // statements.
    struct Case {
        const char* pszName;
        int fWindow;
        int f132;
        const char* pszGolden;
    };
    int i = 0;
    for (const Case& c : {Case{"Dds Full Screen", 0, 0, "fullscreen.dspf"}, Case{"Dds Wide Screen", 0, 1, nullptr},
                          Case{"Dds Small Window", 1, 0, "window.dspf"}}) {
        SCOPED_TRACE(c.pszName);
        ++i;
        JnObj* pFunction = Function(c.pszName);
        const std::string strVar = std::string(c.pszName) + " Data";
        JnObj* pPanel = Panel(pFunction, (std::string(c.pszName) + " Panel").c_str(), {strVar.c_str()});
        {
            Layout l(pPanel);
            if (c.fWindow) {
                Layout::Pair(&l.rkRoot(), 1, 40, 10);
                Layout::Long(&l.rkRoot(), 200, 1);
            } else {
                // Size and wide flag go together: 132 x 27 with property 212 set, 80 x 24 with it
                // cleared.
                Layout::Pair(&l.rkRoot(), 1, c.f132 ? 132 : 80, c.f132 ? 27 : 24);
                Layout::Long(&l.rkRoot(), 212, c.f132);
            }
            // A code with its left label at column 2 and its input on row 3: at column 40 with
            // leaders between them; in the window at column 20, under the label's end.
            JnObj* pCode = Field((strVar + " Code").c_str(), "Character", 4);
            JnPnlElem* pRegion = l.Region(Var(strVar.c_str()), 1, 1, 0, {pCode});
            JnPnlElem* pField = Layout::FieldElem(pRegion, pCode);
            // The field element goes one row down and to the region's left edge. The label is then
            // put at its very start: region 1 + field 0 + label 0 is offset 1, so column 2 in the
            // source.
            Layout::Pair(pField, 0, 0, 1);
            for (JnPnlElem* p : pField->rkGetChildren())
                if (p->eGetType() == 39) Layout::Pair(p, 0, 0, 0);
            // Region 1 + field 0 + data 18 is offset 19 and so column 20; with 38 it is column 40.
            // The label needs more room than the window case leaves before column 20, which
            // produces the overlap message expected below.
            Layout::Pair(Layout::DataElem(pField), 0, c.fWindow ? 18 : 38, 0);
            Layout::Pair(Layout::DataElem(pField), 1, 4, 1);
            Layout::Long(pField, 46, 4);
            l.Save();
        }
        Refresh(pFunction);
        JnRPGGenerator gen(pFunction);
        ASSERT_NE(DevFile(gen), nullptr);
        JnDDSPnlGenerator dds(pPanel, gen.pkGetDevFiles());
        EXPECT_EQ(dds.fIsPrimary132(), c.f132);
        // Both counts are taken before Generate, since earlier cases of the loop have stored
        // messages of their own.
        const int iMoved = Messages("BLD1553");
        const int iOverlaps = Messages("BLD1637");
        EXPECT_EQ(dds.Generate(), 1);
        // A window at column 1, row 1 moves to column 2.
        EXPECT_EQ(Messages("BLD1553"), iMoved + c.fWindow);
        // The label running into the field overlaps it, once.
        EXPECT_EQ(Messages("BLD1637"), iOverlaps + c.fWindow);
        std::string strFile;
        // Files of earlier cases are still in the folder. The name of this generator's file picks
        // the right one, as in the other tests that generate several times.
        for (const auto& e : fs::recursive_directory_iterator(fs::path(m_strModel).parent_path() / "src" / "dds"))
            if (e.is_regular_file() && e.path().string().find(dds.pszGetFileName()) != std::string::npos)
                strFile = ReadFileBytes(e.path().string());
        ASSERT_FALSE(strFile.empty());
        if (c.pszGolden) {
            const std::string strGolden = std::string(TARN_RPGGOLDEN_DIR) + "/../ddsgolden/" + c.pszGolden;
            if (std::getenv("TARN_WRITE_GOLDEN")) WriteFileBytes(strGolden, Normalised(strFile));
            EXPECT_EQ(Normalised(strFile), ReadFileBytes(strGolden)) << strFile;
        } else {
            // The primary size comes first: *DS4 is the 27 x 132 display, *DS3 the 24 x 80 one.
            // The trailing blank in "R MSGCTL " matters in the last check, as without it the text
            // would match the wide record MSGCTL32 as well.
            EXPECT_NE(strFile.find("DSPSIZ( *DS4 *DS3)"), std::string::npos) << strFile;
            EXPECT_NE(strFile.find("R MSGCTL32"), std::string::npos);
            EXPECT_EQ(strFile.find("R MSGCTL "), std::string::npos);
        }
    }
}

TEST_F(DdsObjTest, PrinterFilesSpaceTheirItemsByRowsAndEndEachRegionOnItsLastRow)
{
    // The band's rows: its record spaces on past the note's row to the band's end.
    struct Case {
        const char* pszName;
        LONG lAfterHeading;
        int fOverflow;
        LONG lBandRows;
    };
    for (const Case& c :
         {Case{"Dds Listing", 2, 1, 5}, Case{"Dds Crowded Listing", 58, 0, 5}, Case{"Dds Tall", 2, 1, 6}}) {
        SCOPED_TRACE(c.pszName);
        JnObj* pFunction = Function(c.pszName);
        const std::string strVar = std::string(c.pszName) + " Lines";
        JnObj* pReport = Panel(pFunction, (std::string(c.pszName) + " Report").c_str(), {strVar.c_str()}, 1);
        JnObj* pCode = Field((strVar + " Code").c_str(), "Character", 4);
        JnObj* pName = Field((strVar + " Name").c_str(), "Character", 6);
        JnObj* pNote = Field((strVar + " Note").c_str(), "Character", 8);
        {
            Layout l(pReport);
            Layout::Pair(&l.rkRoot(), 1, 132, 66);
            Layout::Long(&l.rkRoot(), 78, c.lAfterHeading);
            Layout::Long(&l.rkRoot(), 79, 6);
            Layout::Long(&l.rkRoot(), 80, 3);
            // The band is added by hand instead of through Region, because a report band needs its
            // properties 84 and 73 and no position of its own. As in Region, the variable is in
            // place before the fields are dropped.
            JnPnlElem* pBand = l.Add(&l.rkRoot(), 3);
            Layout::Long(pBand, 84, 2);
            Layout::Long(pBand, 73, c.lBandRows);
            Layout::Obj(pBand, 67, Var(strVar.c_str()));
            for (JnObj* pField : {pCode, pName, pNote}) {
                JnContainer<JnPnlElem> made;
                EXPECT_TRUE(pBand->fAddObj(nullptr, pField, made));
            }
            // The code and the name on the band's first row, the note two rows further.
            const struct {
                JnObj* pField;
                LONG x, y, lWidth;
            } places[] = {{pCode, 10, 0, 4}, {pName, 40, 0, 6}, {pNote, 10, 2, 8}};
            for (const auto& p : places) {
                // The row goes on the field element and the column on its data control. With x =
                // 10 the data starts at offset 10, printed as position 11.
                JnPnlElem* pElem = Layout::FieldElem(pBand, p.pField);
                Layout::Pair(pElem, 0, 0, p.y);
                Layout::Long(pElem, 46, p.lWidth);
                // Property 32 is cleared on the children other than types 37 and 19, which leaves
                // the fields without labels. A label left standing would be an item of its own in
                // the record and would upset the spacing checked below.
                for (JnPnlElem* pChild : pElem->rkGetChildren())
                    if (pChild->eGetType() != 37 && pChild->eGetType() != 19) Layout::Long(pChild, 32, 0);
                Layout::Pair(Layout::DataElem(pElem), 0, p.x, 0);
            }
            l.Save();
        }
        Refresh(pFunction);
        JnRPGGenerator gen(pFunction);
        ASSERT_NE(DevFile(gen), nullptr);
        JnDDSRptGenerator prt(pReport, gen.pkGetDevFiles());
        const int iBefore = Messages("BLD1563");
        // The crowded report returns 0 and stores one error, yet its file is written and still
        // passes the DDS check that follows.
        EXPECT_EQ(prt.Generate(), c.fOverflow);
        EXPECT_EQ(Messages("BLD1563"), iBefore + !c.fOverflow);
        std::string strFile;
        for (const auto& e : fs::recursive_directory_iterator(fs::path(m_strModel).parent_path() / "src" / "prt"))
            if (e.is_regular_file() && e.path().string().find(prt.pszGetFileName()) != std::string::npos)
                strFile = ReadFileBytes(e.path().string());
        ASSERT_FALSE(strFile.empty());
        EXPECT_EQ(CheckDdsSource(strFile, kDdsDeviceFile), std::vector<std::string>()) << strFile;
        EXPECT_NE(strFile.find("CRTPRTF"), std::string::npos) << strFile;
        // Numbers in these keywords are left-justified in two places before the closing blank: 58
        // gives "SKIPB( 58 )" and 2 gives "SPACEB( 2  )". Search texts must copy that padding.
        EXPECT_EQ(strFile.find("SKIPB( 58 )") != std::string::npos, c.fOverflow == 1) << strFile;
        if (!c.fOverflow) continue;
        // The name on the code's row prints without spacing; the note spaces two rows.
        const size_t iName = strFile.find("TEXT( '" + strVar + " Name' )");
        const size_t iNote = strFile.find("TEXT( '" + strVar + " Note' )");
        ASSERT_NE(iName, std::string::npos) << strFile;
        ASSERT_NE(iNote, std::string::npos) << strFile;
        EXPECT_EQ(strFile.substr(iName, iNote - iName).find("SPACEB"), std::string::npos) << strFile;
        EXPECT_NE(strFile.find("SPACEB( 2  )", iNote), std::string::npos) << strFile;
        // The region's record spaces on to its last row after printing: a record keyword.
        const size_t iRecord = strFile.find("R ZFM1");
        const std::string strSpace = "SPACEA( " + std::to_string(c.lBandRows - 2) + "  )";
        EXPECT_NE(strFile.find(strSpace, iRecord), std::string::npos) << strFile;
        EXPECT_LT(strFile.find(strSpace, iRecord), iName) << strFile;
        EXPECT_EQ(strFile.find("BLD-1636"), std::string::npos) << strFile;
    }
}

// A field the program shows by an indicator, one row below the current one, spaces down
// after it prints; a blank constant conditioned by the indicator's opposite spaces the same
// when it does not, so the next line stands where it would.
TEST_F(DdsObjTest, AConditionedReportFieldMovingDownHasABlankThatSpacesInItsPlace)
{
    // Two rows, one field in each, and one of them conditioned: the smallest report in which a
    // field that does not print would also take away the move to the next row.
    JnObj* pFunction = Function("Dds Cond Listing");
    JnObj* pReport = Panel(pFunction, "Dds Cond Listing Report", {"Dds Cond Lines"}, 1);
    JnObj* pCode = Field("Dds Cond Lines Code", "Character", 4);
    JnObj* pNote = Field("Dds Cond Lines Note", "Character", 8);
    {
        Layout l(pReport);
        Layout::Pair(&l.rkRoot(), 1, 132, 66);
        JnPnlElem* pBand = l.Add(&l.rkRoot(), 3);
        Layout::Long(pBand, 84, 2);
        Layout::Long(pBand, 73, 2);
        Layout::Obj(pBand, 67, Var("Dds Cond Lines"));
        for (JnObj* pField : {pCode, pNote}) {
            JnContainer<JnPnlElem> made;
            EXPECT_TRUE(pBand->fAddObj(nullptr, pField, made));
        }
        // The code on the band's first row, the note on its second.
        for (const auto& [pField, y, w] : {std::tuple{pCode, 0L, 4L}, std::tuple{pNote, 1L, 8L}}) {
            JnPnlElem* pElem = Layout::FieldElem(pBand, pField);
            Layout::Pair(pElem, 0, 0, y);
            Layout::Long(pElem, 46, w);
            for (JnPnlElem* pChild : pElem->rkGetChildren())
                if (pChild->eGetType() != 37 && pChild->eGetType() != 19) Layout::Long(pChild, 32, 0);
            Layout::Pair(Layout::DataElem(pElem), 0, 10, 0);
        }
        l.Save();
    }
    Refresh(pFunction);
    JnRPGGenerator gen(pFunction);
    JnGenDDSPnl* pFile = DevFile(gen);
    ASSERT_NE(pFile, nullptr);
    // The program's calculations show the note by an indicator of its format.
    JnDDSRegion* pRegion = Regions(pFile).front();
    // The band's fields are taken from format 1. The test checks the pointer before using it.
    JnDDSRecFmt* pFormat = pRegion->pkGetRecFmt(1);
    ASSERT_NE(pFormat, nullptr);
    JnRPGDDSFld* pNoteField = nullptr;
    // Finds the note's screen field by the model object behind its base field. Fields without a
    // data element are skipped first, before their base is asked for anything.
    for (JnRPGDDSFld* p : pFormat->rkGetFields())
        if (p->pGetDataGenPnlElem() && p->pkGetBase()->pobjGetRealObject() == pNote) pNoteField = p;
    ASSERT_NE(pNoteField, nullptr);
    // Assigns the indicator before the printer file is generated, in place of the calculations
    // that would do it in a full run. The printer generator then finds the number and conditions
    // the field by it; without this call the note would print unconditionally and there would be
    // no blank.
    const int iVisible = pFormat->iGetIndicator(pNoteField->pGetDataGenPnlElem(), kIndVisible, 1);
    ASSERT_GT(iVisible, 0);
    JnDDSRptGenerator prt(pReport, gen.pkGetDevFiles());
    EXPECT_EQ(prt.Generate(), 1);
    std::string strFile;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(m_strModel).parent_path() / "src" / "prt"))
        if (e.is_regular_file() && e.path().string().find(prt.pszGetFileName()) != std::string::npos)
            strFile = ReadFileBytes(e.path().string());
    ASSERT_FALSE(strFile.empty());
    EXPECT_EQ(CheckDdsSource(strFile, kDdsDeviceFile), std::vector<std::string>()) << strFile;
    char szInd[8];
    std::snprintf(szInd, sizeof szInd, "%02d", iVisible);
    // The note on its indicator, spacing one row; then the blank on the opposite.
    const std::string strNote = std::string("     A  ") + szInd + "        S00002         8   O    11\n";
    const size_t iNote = strFile.find(strNote);
    ASSERT_NE(iNote, std::string::npos) << strNote << strFile;
    // Each search starts where the last one ended, so the test fixes the order as well: the note,
    // its spacing, the blank with N before the same indicator, and the blank's own spacing. The
    // two spacings must be equal for the next line to stand in the same place either way.
    const size_t iSpace = strFile.find("SPACEB( 1  )\n", iNote);
    ASSERT_NE(iSpace, std::string::npos) << strFile;
    const std::string strBlank = std::string("     A N") + szInd;
    const size_t iBlank = strFile.find(strBlank, iSpace);
    ASSERT_NE(iBlank, std::string::npos) << strBlank << "\n" << strFile;
    EXPECT_NE(strFile.find("11' '\n", iBlank), std::string::npos) << strFile;
    EXPECT_NE(strFile.find("SPACEB( 1  )\n", iBlank), std::string::npos) << strFile;
}

// A printed element reaching past position 255 is warned and hidden; the file is whole and
// the run does not fail for it.
TEST_F(DdsObjTest, AReportElementPastPosition255IsWarnedAndHidden)
{
    JnObj* pFunction = Function("Dds Far Listing");
    JnObj* pReport = Panel(pFunction, "Dds Far Listing Report", {"Dds Far Lines"}, 1);
    JnObj* pNear = Field("Dds Far Lines Near", "Character", 10);
    JnObj* pFar = Field("Dds Far Lines Far", "Character", 10);
    {
        Layout l(pReport);
        // The design is 300 wide, so an element can be laid out beyond the 255 positions a printer
        // file allows.
        Layout::Pair(&l.rkRoot(), 1, 300, 66);
        JnPnlElem* pBand = l.Add(&l.rkRoot(), 3);
        Layout::Long(pBand, 84, 2);
        Layout::Long(pBand, 73, 1);
        Layout::Obj(pBand, 67, Var("Dds Far Lines"));
        for (JnObj* pField : {pNear, pFar}) {
            JnContainer<JnPnlElem> made;
            EXPECT_TRUE(pBand->fAddObj(nullptr, pField, made));
        }
        // Both without labels; the far one's data from position 251 to 260.
        for (const auto& [pField, x] : {std::pair{pNear, 10L}, std::pair{pFar, 250L}}) {
            JnPnlElem* pElem = Layout::FieldElem(pBand, pField);
            Layout::Pair(pElem, 0, 0, 0);
            Layout::Long(pElem, 46, 10);
            for (JnPnlElem* pChild : pElem->rkGetChildren())
                if (pChild->eGetType() != 37 && pChild->eGetType() != 19) Layout::Long(pChild, 32, 0);
            Layout::Pair(Layout::DataElem(pElem), 0, x, 0);
        }
        l.Save();
    }
    Refresh(pFunction);
    JnRPGGenerator gen(pFunction);
    ASSERT_NE(DevFile(gen), nullptr);
    JnDDSRptGenerator prt(pReport, gen.pkGetDevFiles());
    const int iBefore = Messages("BLD1704");
    // The warning does not lower the result. It appears twice: once in the message store and once
    // as text in the generated source, naming the element and its position 251.
    EXPECT_EQ(prt.Generate(), 1);
    EXPECT_EQ(Messages("BLD1704"), iBefore + 1);
    std::string strFile;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(m_strModel).parent_path() / "src" / "prt"))
        if (e.is_regular_file() && e.path().string().find(prt.pszGetFileName()) != std::string::npos)
            strFile = ReadFileBytes(e.path().string());
    ASSERT_FALSE(strFile.empty());
    EXPECT_EQ(CheckDdsSource(strFile, kDdsDeviceFile), std::vector<std::string>()) << strFile;
    EXPECT_NE(strFile.find("'Dds Far Lines Far' has invalid position '251'"), std::string::npos) << strFile;
    // The near field prints at 11; the far one has no line in its record.
    EXPECT_NE(strFile.find("S00001        10   O    11\n"), std::string::npos) << strFile;
    EXPECT_EQ(strFile.find("S00002"), std::string::npos) << strFile;
}

// A subfile region dropped on a panel takes no size of its own (its records take their fields'
// rows), so the rows of a record sized by its region are asked of the rule itself.
TEST(DdsSubfileRecordHeight, TheRegionsRowsLessItsEndAndHeadingRowsAreSharedByThePage)
{
    struct Case {
        LONG lRows;
        int fPlusEnd;
        LONG lHeadings;
        LONG lPerPage;
        LONG lHeight;
    };
    // The last: a region smaller than its headings gives no rows, and is dropped as one of 0.
    for (const Case& c : {Case{12, 0, 2, 5, 1}, Case{12, 1, 2, 5, 2}, Case{12, 0, 0, 5, 2}, Case{12, 0, -3, 0, 11},
                          Case{21, 0, 0, 10, 2}, Case{3, 0, 4, 2, -1}}) {
        SCOPED_TRACE(::testing::Message() << c.lRows << " rows, plus " << c.fPlusEnd << ", " << c.lHeadings
                                          << " headings, " << c.lPerPage << " per page");
        EXPECT_EQ(lDDSSubfileRecordHeight(c.lRows, c.fPlusEnd, c.lHeadings, c.lPerPage), c.lHeight);
    }
}

TEST_F(DdsObjTest, SubfilesFitTheirPageToTheDisplayAndAreFoldedOnFullScreensOnly)
{
    // A subfile of two fields whose first record stands on row 5 of a 24 x 80 screen (its
    // headings on row 4), laid out as the designer lays out what is dropped on it; never sized,
    // its records take the rows of its fields. A page that would fill the screen's last position
    // loses a record. A folded subfile in a window is refused.
    struct Case {
        const char* pszName;
        LONG lRecords;
        int fPlus;
        int fFolded;
        int fWindow;
        int fLastColumn;
        const char* pszMessage;
        int fResult;
        std::vector<std::string> lines;
        const char* pszGolden = nullptr;
        LONG lFoldKey = 0;
    };
    // Records start on row 5, so rows 5 to 24 hold 20. In the first case the *MORE marker needs a
    // row, which leaves 19, and the subfile size is one more than the page. With *PLUS the 20 fit,
    // unless a field ends in the last column. Asking for 0 records gives the largest page that
    // fits.
    const Case cases[] = {
        {"Dds Sfl More",
         20,
         0,
         0,
         0,
         0,
         "BLD1560",
         1,
         {"SFLPAG( 19 )", "SFLSIZ( 20 )", "SFLEND( *MORE )"},
         "subfile.dspf"},
        {"Dds Sfl Plus", 20, 1, 0, 0, 0, nullptr, 1, {"SFLPAG( 20 )", "SFLEND( *PLUS )"}},
        {"Dds Sfl Last", 20, 1, 0, 0, 1, "BLD1555", 1, {"SFLPAG( 19 )", "SFLEND( *PLUS )"}},
        {"Dds Sfl None", 0, 0, 0, 0, 0, "BLD1554", 1, {"SFLPAG( 19 )"}},
        {"Dds Sfl No Key", 5, 0, 1, 0, 0, "BLD1561", 1, {"SFLPAG( 5  )"}},
        // F11 folds and drops the records, conditioned by the control record's fold indicator.
        {"Dds Sfl F11", 5, 0, 1, 0, 0, nullptr, 1, {"SFLFOLD( CF11 )", "SFLDROP( CF11 )"}, nullptr, 122},
        {"Dds Sfl Window", 3, 0, 1, 1, 0, "BLD1562", 0, {"WINDOW( "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        JnObj* pCode = Field((std::string(c.pszName) + " Code").c_str(), "Character", 10);
        JnObj* pName = Field((std::string(c.pszName) + " Name").c_str(), "Character", 20);
        JnObj* pFunction = Function(c.pszName);
        const std::string strVar = std::string(c.pszName) + " Lines";
        JnObj* pPanel = Panel(pFunction, (std::string(c.pszName) + " Screen").c_str(), {strVar.c_str()});
        {
            Layout l(pPanel);
            if (c.fWindow) {
                Layout::Pair(&l.rkRoot(), 1, 60, 16);
                Layout::Long(&l.rkRoot(), 200, 1);
            } else {
                Layout::Pair(&l.rkRoot(), 1, 80, 24);
            }
            JnPnlElem* pGrid = l.Region(Var(strVar.c_str()), 1, 3, 1, {pCode, pName});
            // The widths are set before the layout runs, since the layout places the fields by
            // them. The second field's width of 20 is what makes it end in column 80 when it is
            // moved to offset 59: region 1 + 59 gives columns 61 to 80.
            Layout::Long(Layout::FieldElem(pGrid, pCode), 46, 10);
            Layout::Long(Layout::FieldElem(pGrid, pName), 46, 20);
            Layout::Long(pGrid, 229, c.lRecords);
            if (c.fPlus) Layout::Long(pGrid, 206, 1);
            if (c.fFolded) Layout::Long(pGrid, 203, 1);
            // Without a key the property is left unset, and the folded subfile then gets the
            // warning of the case without a key. The number 122 comes out as function key 11.
            if (c.lFoldKey) Layout::Long(pGrid, 215, c.lFoldKey);
            // Arranges the region's fields and headings. The move of the last field follows it,
            // because the layout places fields itself and would undo a position set earlier.
            l.rkRoot().Layout(0, 0);
            // The name moved to end in the screen's last column, 80.
            if (c.fLastColumn) Layout::Pair(Layout::FieldElem(pGrid, pName), 0, 59, 0);
            l.Save();
        }
        Refresh(pFunction);
        JnRPGGenerator gen(pFunction);
        JnGenDDSPnl* pFile = DevFile(gen);
        ASSERT_NE(pFile, nullptr);
        // The subfile counts as a grid because it has fields; in the regions test an empty one
        // left the count at 0.
        ASSERT_EQ(pFile->iGetGridCount(), 1);
        JnDDSPnlGenerator dds(pPanel, gen.pkGetDevFiles());
        const int iBefore = c.pszMessage ? Messages(c.pszMessage) : 0;
        // The folded subfile in a window gives 0, but the file is written all the same. The checks
        // after this one, the DDS check and the SFLCTL search, apply to that case too.
        EXPECT_EQ(dds.Generate(), c.fResult);
        if (c.pszMessage) {
            EXPECT_EQ(Messages(c.pszMessage), iBefore + 1);
        }
        std::string strFile;
        for (const auto& e : fs::recursive_directory_iterator(fs::path(m_strModel).parent_path() / "src" / "dds"))
            if (e.is_regular_file() && e.path().string().find(dds.pszGetFileName()) != std::string::npos)
                strFile = ReadFileBytes(e.path().string());
        ASSERT_FALSE(strFile.empty());
        EXPECT_EQ(CheckDdsSource(strFile, kDdsDeviceFile), std::vector<std::string>()) << strFile;
        for (const std::string& s : c.lines) EXPECT_NE(strFile.find(s), std::string::npos) << s << "\n" << strFile;
        EXPECT_NE(strFile.find("SFLCTL( "), std::string::npos) << strFile;
        // Folding is written for a case with a fold key alone, so the folded case without a key
        // and the one in the window must show no SFLFOLD.
        if (!c.lFoldKey) {
            EXPECT_EQ(strFile.find("SFLFOLD("), std::string::npos) << strFile;
        }
        if (c.pszGolden) {
            const std::string strGolden = std::string(TARN_RPGGOLDEN_DIR) + "/../ddsgolden/" + c.pszGolden;
            if (std::getenv("TARN_WRITE_GOLDEN")) WriteFileBytes(strGolden, Normalised(strFile));
            EXPECT_EQ(Normalised(strFile), ReadFileBytes(strGolden)) << strFile;
        }
    }
}

// A subfile field with a help topic has a help area on each record of the page: the first
// record's as the field writes it, the others repeated below it and excluded from the
// extended help.
TEST_F(DdsObjTest, ASubfileFieldsHelpAreaStandsOnEveryRecordOfThePage)
{
    // The same topic is linked to the panel and set on the field below. The panel's is the general
    // help, the field's is what calls for an area of its own.
    JnObj* pTopic = ModelObjects::Obj("Dds Help Topic", pk_TYPE_Topic);
    JnObj* pCode = Field("Dds Help Code", "Character", 10);
    JnObj* pFunction = Function("Dds Help");
    JnObj* pPanel = Panel(pFunction, "Dds Help Screen", {"Dds Help Lines"});
    ModelObjects::Trp(pPanel, pk_VERB_PnlTopicTpc, pTopic);
    {
        Layout l(pPanel);
        Layout::Pair(&l.rkRoot(), 1, 80, 24);
        JnPnlElem* pGrid = l.Region(Var("Dds Help Lines"), 1, 3, 1, {pCode});
        Layout::Long(Layout::FieldElem(pGrid, pCode), 46, 10);
        Layout::Obj(Layout::FieldElem(pGrid, pCode), 70, pTopic);
        // Three records on the page, so three help areas are expected and a fourth must not
        // appear.
        Layout::Long(pGrid, 229, 3);
        l.rkRoot().Layout(0, 0);
        l.Save();
    }
    Refresh(pFunction);
    JnRPGGenerator gen(pFunction);
    ASSERT_NE(DevFile(gen), nullptr);
    JnDDSPnlGenerator dds(pPanel, gen.pkGetDevFiles());
    EXPECT_EQ(dds.Generate(), 1);
    std::string strFile;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(m_strModel).parent_path() / "src" / "dds"))
        if (e.is_regular_file() && e.path().string().find(dds.pszGetFileName()) != std::string::npos)
            strFile = ReadFileBytes(e.path().string());
    ASSERT_FALSE(strFile.empty());
    EXPECT_EQ(CheckDdsSource(strFile, kDdsDeviceFile), std::vector<std::string>()) << strFile;
    // The first screen field's name followed by its length of 10 marks its line, whatever comes
    // before it. Stepping back to the last line end gives the start of that line; on the first
    // line rfind gives npos, and adding 1 makes that 0.
    const size_t iField = strFile.find("S00001        10");
    ASSERT_NE(iField, std::string::npos) << strFile;
    const size_t iLine = strFile.rfind('\n', iField) + 1;
    // DDS keeps the row in columns 39 to 41 and the position in 42 to 44, which are the offsets 38
    // and 41 here. The number is padded with blanks on the left, which atoi skips. A row of 0
    // would mean that the columns were misread, so the test stops on it.
    const int iRow = std::atoi(strFile.substr(iLine + 38, 3).c_str());
    const int iCol = std::atoi(strFile.substr(iLine + 41, 3).c_str());
    ASSERT_GT(iRow, 0) << strFile;
    // The three records' areas, the field's width wide: the first as the field's own, the
    // others excluded from the extended help.
    for (int r = 0; r < 3; ++r) {
        char sz[64];
        // The area is as wide as the field: 10 positions from iCol end at iCol + 9. The values are
        // left-justified in three places, so a field at row 5, column 2 gives "HLPARA( 5   2   5
        // 11  )" for the first record, and rows 6 and 7 for the others.
        std::snprintf(sz, sizeof sz, "HLPARA( %-3d %-3d %-3d %-3d )", iRow + r, iCol, iRow + r, iCol + 9);
        const size_t iArea = strFile.find(sz);
        ASSERT_NE(iArea, std::string::npos) << sz << "\n" << strFile;
        EXPECT_EQ(strFile.find(sz, iArea + 1), std::string::npos) << sz << "\n" << strFile;
        // The text from one area to the next holds that area's keywords. After the last area there
        // may be no further HLPARA; the difference with npos is then larger than what is left, and
        // substr stops at the end of the file.
        const size_t iNext = strFile.find("HLPARA(", iArea + 1);
        EXPECT_EQ(strFile.substr(iArea, iNext - iArea).find("HLPEXCLD") != std::string::npos, r > 0) << sz << "\n"
                                                                                                     << strFile;
    }
    char szFourth[64];
    std::snprintf(szFourth, sizeof szFourth, "HLPARA( %-3d %-3d", iRow + 3, iCol);
    EXPECT_EQ(strFile.find(szFourth), std::string::npos) << strFile;
}

// A 27 x 132 screen beside a 24 x 80 full screen (an internal function's, which shares the
// file) makes the file 132-primary: the 80-column message control record switches the
// display to 80 columns, the 132-column one needs no switch.
TEST_F(DdsObjTest, AWideScreenBesideANarrowOneIsPrimaryAndItsNarrowMessagesSwitchTheMode)
{
    JnObj* pCode = Field("Dds Two Code", "Character", 10);
    JnObj* pNote = Field("Dds Two Note", "Character", 10);
    JnObj* pFunction = Function("Dds Two");
    JnObj* pInner = Function("Dds Two Inner", "Internal");
    JnObj* pWide = Panel(pFunction, "Dds Two Wide", {"Dds Two Codes"});
    JnObj* pNarrow = Panel(pInner, "Dds Two Narrow", {"Dds Two Notes"});
    // The two panels differ in size and wide flag and are otherwise laid out alike. They belong to
    // different functions, so both variable stores are refreshed afterwards.
    for (const auto& [pPanel, pField, f132] : {std::tuple{pWide, pCode, 1}, std::tuple{pNarrow, pNote, 0}}) {
        Layout l(pPanel);
        Layout::Pair(&l.rkRoot(), 1, f132 ? 132 : 80, f132 ? 27 : 24);
        Layout::Long(&l.rkRoot(), 212, f132);
        JnPnlElem* pRegion = l.Region(Var(f132 ? "Dds Two Codes" : "Dds Two Notes"), 1, 1, 0, {pField});
        Layout::Long(Layout::FieldElem(pRegion, pField), 46, 10);
        l.rkRoot().Layout(0, 0);
        l.Save();
    }
    Refresh(pFunction);
    Refresh(pInner);
    JnRPGGenerator gen(pFunction);
    // The internal function must be known to the generator before the files are counted: with it,
    // the list holds the wide panel's file and the narrow panel's.
    ASSERT_NE(gen.pkGetGenFnc(pInner), nullptr);
    ASSERT_EQ(gen.pkGetDevFiles()->iGetLength(), 2);
    JnDDSPnlGenerator dds(pWide, gen.pkGetDevFiles());
    // The generator is asked for the wide panel but is given both files, and the primary size is
    // decided over the list. In the fold test a window in place of the full screen turns the same
    // question the other way.
    EXPECT_EQ(dds.fIsPrimary132(), 1);
    EXPECT_EQ(dds.Generate(), 1);
    std::string strFile;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(m_strModel).parent_path() / "src" / "dds"))
        if (e.is_regular_file() && e.path().string().find(dds.pszGetFileName()) != std::string::npos)
            strFile = ReadFileBytes(e.path().string());
    ASSERT_FALSE(strFile.empty());
    EXPECT_EQ(CheckDdsSource(strFile, kDdsDeviceFile), std::vector<std::string>()) << strFile;
    EXPECT_NE(strFile.find("DSPSIZ( *DS4 *DS3)"), std::string::npos) << strFile;
    // The blanks after MSGCTL keep this from matching MSGCTL32. The narrow record must stand
    // before the wide one, as the stretch between them is what gets searched for the switch to
    // *DS3.
    const size_t iNarrow = strFile.find("R MSGCTL    ");
    const size_t iWideControl = strFile.find("R MSGCTL32");
    ASSERT_NE(iNarrow, std::string::npos) << strFile;
    ASSERT_NE(iWideControl, std::string::npos) << strFile;
    EXPECT_NE(strFile.substr(iNarrow, iWideControl - iNarrow).find("DSPMOD( *DS3)"), std::string::npos) << strFile;
    EXPECT_EQ(strFile.find("DSPMOD( *DS4)"), std::string::npos) << strFile;
}

// A static text of three lines in an element of four rows is written from the element's
// second row, a constant a line, whichever separator splits its lines.
TEST_F(DdsObjTest, AThreeLineTextInFourRowsStandsOnItsLastThreeRows)
{
    struct Case {
        const char* pszName;
        const char* pszText;
    };
    // The three texts mean the same lines, split by a caret, a line feed, or a carriage return
    // with a line feed. The return must not survive as part of a line, or 'One' would not be
    // followed directly by its closing quote.
    for (const Case& c : {Case{"Dds Text Caret", "One^Two^Six"}, Case{"Dds Text Feed", "One\nTwo\nSix"},
                          Case{"Dds Text Return", "One\r\nTwo\r\nSix"}}) {
        SCOPED_TRACE(c.pszName);
        JnObj* pFunction = Function(c.pszName);
        const std::string strVar = std::string(c.pszName) + " Data";
        JnObj* pPanel = Panel(pFunction, (std::string(c.pszName) + " Panel").c_str(), {strVar.c_str()});
        {
            Layout l(pPanel);
            Layout::Pair(&l.rkRoot(), 1, 80, 24);
            JnObj* pCode = Field((strVar + " Code").c_str(), "Character", 4);
            JnPnlElem* pRegion = l.Region(Var(strVar.c_str()), 1, 1, 0, {pCode});
            // Moves the field ten rows down, clear of the text's rows, so no constant of the field
            // can be mistaken for a line of the text.
            Layout::Pair(Layout::FieldElem(pRegion, pCode), 0, 0, 10);
            // The palette's static text, four rows high at column 31, row 3 of the region.
            JnPnlElem* pText = l.Add(pRegion, 6);
            ASSERT_TRUE(pText->fSetPropertyValue(5, c.pszText));
            Layout::Pair(pText, 0, 30, 2);
            // Three wide and four high. The text has three lines, so 4 - 3 = 1 row is left free,
            // at the top: the lines stand on rows 5, 6 and 7, and nothing stands on row 4.
            Layout::Pair(pText, 1, 3, 4);
            l.Save();
        }
        Refresh(pFunction);
        JnRPGGenerator gen(pFunction);
        ASSERT_NE(DevFile(gen), nullptr);
        JnDDSPnlGenerator dds(pPanel, gen.pkGetDevFiles());
        EXPECT_EQ(dds.Generate(), 1);
        std::string strFile;
        for (const auto& e : fs::recursive_directory_iterator(fs::path(m_strModel).parent_path() / "src" / "dds"))
            if (e.is_regular_file() && e.path().string().find(dds.pszGetFileName()) != std::string::npos)
                strFile = ReadFileBytes(e.path().string());
        ASSERT_FALSE(strFile.empty());
        EXPECT_EQ(CheckDdsSource(strFile, kDdsDeviceFile), std::vector<std::string>()) << strFile;
        // The region stands at column 2, row 2: the element's rows are 4 to 7 from column 32.
        for (const char* psz : {" 5 32'One'\n", " 6 32'Two'\n", " 7 32'Six'\n"})
            EXPECT_NE(strFile.find(psz), std::string::npos) << psz << strFile;
        EXPECT_EQ(strFile.find(" 4 32'"), std::string::npos) << strFile;
    }
}

// With the usage option the display file records the labels and the help topic its panel
// uses, in place of the ones it recorded before; nothing else of the model changes.
TEST_F(DdsObjTest, TheDisplayFileRecordsTheLabelsAndTopicItsPanelUses)
{
    // Replaces the options the fixture wrote and adds the usage option. The rest must be repeated,
    // as the file is written whole; the report section is left out because this test generates a
    // display file alone.
    WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                   "[Options]\nRelease=550\nGenerateHeader=0\nGenerate Usage Triples=1\n"
                   "[Name allocation]\nEnabled=0\n[RPG400Function]\nsourcedir=src/rpg400\nsourceext=rpg\n"
                   "[RPG400Panel]\nsourcedir=src/dds\nsourceext=dspf\n");
    ReleaseBuildOptions();
    JnObj* pTopic = ModelObjects::Obj("Dds Usage Topic", pk_TYPE_Topic);
    JnObj* pLabel = ModelObjects::Obj("Dds Usage Label", pk_TYPE_Label);
    JnObj* pOldLabel = ModelObjects::Obj("Dds Usage Old Label", pk_TYPE_Label);
    JnObj* pCode = Field("Dds Usage Code", "Character", 4);
    JnObj* pFunction = Function("Dds Usage");
    JnObj* pPanel = Panel(pFunction, "Dds Usage Screen", {"Dds Usage Data"});
    ModelObjects::Trp(pPanel, pk_VERB_PnlTopicTpc, pTopic);
    // A label the panel no longer shows, recorded by an earlier generation.
    ModelObjects::Trp(pPanel, pk_VERB_PnlUsesLbl, pOldLabel);
    {
        Layout l(pPanel);
        Layout::Pair(&l.rkRoot(), 1, 80, 24);
        JnPnlElem* pRegion = l.Region(Var("Dds Usage Data"), 1, 1, 0, {pCode});
        JnPnlElem* pField = Layout::FieldElem(pRegion, pCode);
        Layout::Long(pField, 46, 4);
        Layout::Obj(pField, 90, pLabel);
        l.Save();
    }
    Refresh(pFunction);
    // The stored triples: a removed one stays listed, no longer stored.
    auto Targets = [](JnObj* pObj, JnVerb* pVerb) {
        std::vector<std::string> names;
        for (JnTriple* p = pObj->pkGetTriples(); p; p = p->pkNext())
            if (p->JnObjRecord::fIsStored() && p->pkGetVerb() == pVerb && p->pobjGetTarget())
                names.push_back(p->pobjGetTarget()->pszGetName());
        return names;
    };
    // Counts stored triples of all verbs, so a change to anything on the function, the field or
    // the panel shows up, not just the usage verbs.
    auto Count = [](JnObj* pObj) {
        int n = 0;
        for (JnTriple* p = pObj->pkGetTriples(); p; p = p->pkNext()) n += p->JnObjRecord::fIsStored() ? 1 : 0;
        return n;
    };
    // Counted after the setup is complete and before the generator exists, so the differences
    // below come from generation alone.
    const int nFunction = Count(pFunction);
    const int nField = Count(pCode);
    const int nPanel = Count(pPanel);
    JnRPGGenerator gen(pFunction);
    ASSERT_NE(DevFile(gen), nullptr);
    JnDDSPnlGenerator dds(pPanel, gen.pkGetDevFiles());
    EXPECT_EQ(dds.Generate(), 1);
    EXPECT_EQ(Targets(pPanel, pk_VERB_PnlUsesLbl), std::vector<std::string>{"Dds Usage Label"});
    EXPECT_EQ(Targets(pPanel, pk_VERB_PnlUsesTpc), std::vector<std::string>{"Dds Usage Topic"});
    // The old label's triple gave way to the new one; the topic's was added.
    EXPECT_EQ(Count(pPanel), nPanel + 1);
    EXPECT_EQ(Count(pFunction), nFunction);
    EXPECT_EQ(Count(pCode), nField);
}

// A field's left label runs up to two columns before the field: blank-and-dot leaders (226
// of 0), the last a colon before an output-only field, plain dots (226 of 2), or nothing.
TEST_F(DdsObjTest, ALeftLabelRunsUpToItsFieldWithLeadersDotsOrNothing)
{
    struct Case {
        const char* pszName;
        LONG lLeaders;
        LONG lOutput;
        const char* pszLine;
    };
    // The input starts at column 20 and the label at column 2, so the label may fill columns 2 to
    // 18, which is 17 characters. The name takes 12 of them and the leaders 5: "  . ." for an
    // input, "  . :" for an output, and "....." for plain dots.
    for (const Case& c : {Case{"Dds Lbl Code", 0, 0, " 3  2'Dds Lbl Code  . .'\n"},
                          Case{"Dds Lbl Outs", 0, 1, " 3  2'Dds Lbl Outs  . :'\n"},
                          Case{"Dds Lbl Dots", 2, 0, " 3  2'Dds Lbl Dots.....'\n"},
                          Case{"Dds Lbl Bare", 1, 0, " 3  2'Dds Lbl Bare'\n"}}) {
        SCOPED_TRACE(c.pszName);
        JnObj* pFunction = Function(c.pszName);
        const std::string strVar = std::string(c.pszName) + " Data";
        JnObj* pPanel = Panel(pFunction, (std::string(c.pszName) + " Panel").c_str(), {strVar.c_str()});
        {
            Layout l(pPanel);
            Layout::Pair(&l.rkRoot(), 1, 80, 24);
            JnObj* pCode = Field(c.pszName, "Character", 4);
            JnPnlElem* pRegion = l.Region(Var(strVar.c_str()), 1, 1, 0, {pCode});
            JnPnlElem* pField = Layout::FieldElem(pRegion, pCode);
            Layout::Pair(pField, 0, 0, 1);
            for (JnPnlElem* p : pField->rkGetChildren())
                if (p->eGetType() == 39) {
                    Layout::Pair(p, 0, 0, 0);
                    Layout::Long(p, 226, c.lLeaders);
                }
            // The input at column 20.
            Layout::Pair(Layout::DataElem(pField), 0, 18, 0);
            Layout::Pair(Layout::DataElem(pField), 1, 4, 1);
            Layout::Long(pField, 46, 4);
            // Makes the field output-only, which changes the last leader to a colon. For the other
            // cases the property is left as it was.
            if (c.lOutput) Layout::Long(pField, 8, 1);
            l.Save();
        }
        Refresh(pFunction);
        JnRPGGenerator gen(pFunction);
        ASSERT_NE(DevFile(gen), nullptr);
        JnDDSPnlGenerator dds(pPanel, gen.pkGetDevFiles());
        EXPECT_EQ(dds.Generate(), 1);
        std::string strFile;
        for (const auto& e : fs::recursive_directory_iterator(fs::path(m_strModel).parent_path() / "src" / "dds"))
            if (e.is_regular_file() && e.path().string().find(dds.pszGetFileName()) != std::string::npos)
                strFile = ReadFileBytes(e.path().string());
        ASSERT_FALSE(strFile.empty());
        EXPECT_EQ(CheckDdsSource(strFile, kDdsDeviceFile), std::vector<std::string>()) << strFile;
        EXPECT_NE(strFile.find(c.pszLine), std::string::npos) << c.pszLine << strFile;
    }
}

// A field reaching past a window's right edge is warned and hidden; on a full screen the
// same overhang is accepted (the field wraps onto the next row).
TEST_F(DdsObjTest, AFieldPastTheRightEdgeIsRefusedInAWindowAndWrapsOnAFullScreen)
{
    struct Case {
        const char* pszName;
        int fWindow;
    };
    for (const Case& c : {Case{"Dds Edge Window", 1}, Case{"Dds Edge Screen", 0}}) {
        SCOPED_TRACE(c.pszName);
        JnObj* pFunction = Function(c.pszName);
        const std::string strVar = std::string(c.pszName) + " Data";
        JnObj* pPanel = Panel(pFunction, (std::string(c.pszName) + " Panel").c_str(), {strVar.c_str()});
        {
            Layout l(pPanel);
            Layout::Pair(&l.rkRoot(), 1, c.fWindow ? 40 : 80, c.fWindow ? 10 : 24);
            if (c.fWindow) Layout::Long(&l.rkRoot(), 200, 1);
            JnObj* pCode = Field((strVar + " Code").c_str(), "Character", 10);
            JnPnlElem* pRegion = l.Region(Var(strVar.c_str()), 1, 1, 0, {pCode});
            JnPnlElem* pField = Layout::FieldElem(pRegion, pCode);
            Layout::Pair(pField, 0, 0, 1);
            // Clears the label, so the data control is the one item that can reach past the edge
            // and the message count is its alone.
            for (JnPnlElem* p : pField->rkGetChildren())
                if (p->eGetType() == 39) Layout::Long(p, 32, 0);
            // Ten positions from five before the right edge.
            Layout::Pair(Layout::DataElem(pField), 0, c.fWindow ? 34 : 74, 0);
            Layout::Pair(Layout::DataElem(pField), 1, 10, 1);
            Layout::Long(pField, 46, 10);
            l.Save();
        }
        Refresh(pFunction);
        JnRPGGenerator gen(pFunction);
        ASSERT_NE(DevFile(gen), nullptr);
        JnDDSPnlGenerator dds(pPanel, gen.pkGetDevFiles());
        const int iBefore = Messages("BLD1556");
        // The result is 1 in both cases: the window's warning does not fail the run, as the field
        // is kept in the file as a hidden one.
        EXPECT_EQ(dds.Generate(), 1);
        EXPECT_EQ(Messages("BLD1556"), iBefore + c.fWindow);
        std::string strFile;
        for (const auto& e : fs::recursive_directory_iterator(fs::path(m_strModel).parent_path() / "src" / "dds"))
            if (e.is_regular_file() && e.path().string().find(dds.pszGetFileName()) != std::string::npos)
                strFile = ReadFileBytes(e.path().string());
        ASSERT_FALSE(strFile.empty());
        EXPECT_EQ(CheckDdsSource(strFile, kDdsDeviceFile), std::vector<std::string>()) << strFile;
        // Shown on the full screen from column 76; a hidden field in the window.
        EXPECT_EQ(strFile.find("S00001        10   B  3 76\n") != std::string::npos, !c.fWindow) << strFile;
        EXPECT_EQ(strFile.find("S00001        10   H") != std::string::npos, c.fWindow == 1) << strFile;
    }
}

// A key mapped to an event: a function key conditions its keyword by the function key
// indicator 01 and takes the event's text; F1 so used drops the default ALTHELP, an
// explicit ALTHELP key that an event uses is warned (8156) and dropped; PAGEDOWN is a file
// keyword only.
TEST_F(DdsObjTest, KeysOfEventsBecomeTheirKeywordsAndTakeTheirKeysFromTheAlternates)
{
    struct Case {
        const char* pszName;
        LONG lKey;
        LONG lAltHelp;
        std::vector<std::string> present;
        std::vector<std::string> absent;
        int fWarned;
    };
    // The key numbers count on from 112 for F1, so 114 gives CF03 and 116 gives CF05. An alternate
    // help key of -1 leaves the panel's default, which comes out as CA01. In the third case the
    // event and the help want the same key 116: the event wins and help is dropped with a warning.
    // Key 34 is the page-down key.
    const Case cases[] = {
        {"Dds Key Exit", 114, -1, {"CF03( 01 'Exit' )", "ALTHELP( CA01 )"}, {}, 0},
        {"Dds Key Help", 112, -1, {"CF01( 01 'Exit' )"}, {"ALTHELP("}, 0},
        {"Dds Key Alt", 116, 116, {"CF05( 01 'Exit' )"}, {"ALTHELP("}, 1},
        {"Dds Key Alt Free", 114, 116, {"ALTHELP( CA05 )"}, {"ALTHELP( CA01 )"}, 0},
        {"Dds Key Down", 34, -1, {"PAGEDOWN"}, {"CF"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        JnObj* pFunction = Function(c.pszName);
        const std::string strVar = std::string(c.pszName) + " Data";
        JnObj* pPanel = Panel(pFunction, (std::string(c.pszName) + " Panel").c_str(), {strVar.c_str()});
        {
            Layout l(pPanel);
            Layout::Pair(&l.rkRoot(), 1, 80, 24);
            if (c.lAltHelp >= 0) Layout::Long(&l.rkRoot(), 231, c.lAltHelp);
            JnObj* pCode = Field((strVar + " Code").c_str(), "Character", 4);
            l.Region(Var(strVar.c_str()), 1, 1, 0, {pCode});
            // The event is created and named before the key, because the key refers to it by its
            // id. Events and keys each stand in a container element of their own under the panel.
            JnPnlElem* pEvents = l.Add(&l.rkRoot(), 14);
            JnPnlElem* pEvent = l.Add(pEvents, 13);
            ASSERT_TRUE(pEvent->fSetPropertyValue(5, "Exit"));
            JnPnlElem* pKeys = l.Add(&l.rkRoot(), 46);
            JnPnlElem* pKey = l.Add(pKeys, 45);
            Layout::Long(pKey, 205, c.lKey);
            ASSERT_TRUE(pKey->SetIdProperty(93, pEvent));
            l.rkRoot().Layout(0, 0);
            l.Save();
        }
        Refresh(pFunction);
        JnRPGGenerator gen(pFunction);
        ASSERT_NE(DevFile(gen), nullptr);
        JnDDSPnlGenerator dds(pPanel, gen.pkGetDevFiles());
        const int iBefore = Messages("BLD1659");
        EXPECT_EQ(dds.Generate(), 1);
        // The count rises for the one case where an explicit help key is taken away. Giving up the
        // default help key to F1 is quiet.
        EXPECT_EQ(Messages("BLD1659"), iBefore + c.fWarned);
        std::string strFile;
        for (const auto& e : fs::recursive_directory_iterator(fs::path(m_strModel).parent_path() / "src" / "dds"))
            if (e.is_regular_file() && e.path().string().find(dds.pszGetFileName()) != std::string::npos)
                strFile = ReadFileBytes(e.path().string());
        ASSERT_FALSE(strFile.empty());
        EXPECT_EQ(CheckDdsSource(strFile, kDdsDeviceFile), std::vector<std::string>()) << strFile;
        for (const std::string& str : c.present)
            EXPECT_NE(strFile.find(str), std::string::npos) << str << "\n" << strFile;
        for (const std::string& str : c.absent)
            EXPECT_EQ(strFile.find(str), std::string::npos) << str << "\n" << strFile;
        // A page key is the file's: it stands before the first record.
        if (c.lKey == 34) {
            // A record line contains " R ", so the first one found marks where the file's own
            // keywords end. The second search starts behind the first match and shows that the
            // keyword is not written again.
            EXPECT_LT(strFile.find("PAGEDOWN"), strFile.find(" R ")) << strFile;
            EXPECT_EQ(strFile.find("PAGEDOWN", strFile.find("PAGEDOWN") + 1), std::string::npos) << strFile;
        }
    }
}

// A folded subfile on a 27 x 132 screen in a display file that also holds a 24 x 80 window
// (an internal function's, which shares the file) is refused: the file stays 24 x 80
// primary, and the source is still written whole.
TEST_F(DdsObjTest, AFoldedSubfileOnAWideScreenBesideAWindowIsRefused)
{
    JnObj* pCode = Field("Dds Fold Code", "Character", 10);
    JnObj* pNote = Field("Dds Fold Note", "Character", 10);
    JnObj* pFunction = Function("Dds Fold");
    JnObj* pInner = Function("Dds Fold Inner", "Internal");
    JnObj* pWide = Panel(pFunction, "Dds Fold Screen", {"Dds Fold Lines"});
    JnObj* pWindow = Panel(pInner, "Dds Fold Window", {"Dds Fold Notes"});
    {
        Layout l(pWide);
        Layout::Pair(&l.rkRoot(), 1, 132, 27);
        Layout::Long(&l.rkRoot(), 212, 1);
        // A folded subfile with five records and a valid fold key, which on a 24 x 80 screen alone
        // is accepted. What makes it fail here is the window in the same file.
        JnPnlElem* pGrid = l.Region(Var("Dds Fold Lines"), 1, 3, 1, {pCode});
        Layout::Long(Layout::FieldElem(pGrid, pCode), 46, 10);
        Layout::Long(pGrid, 229, 5);
        Layout::Long(pGrid, 203, 1);
        Layout::Long(pGrid, 215, 122);
        l.rkRoot().Layout(0, 0);
        l.Save();
    }
    {
        Layout l(pWindow);
        Layout::Pair(&l.rkRoot(), 1, 40, 10);
        Layout::Long(&l.rkRoot(), 200, 1);
        JnPnlElem* pRegion = l.Region(Var("Dds Fold Notes"), 1, 1, 0, {pNote});
        Layout::Long(Layout::FieldElem(pRegion, pNote), 46, 10);
        l.rkRoot().Layout(0, 0);
        l.Save();
    }
    Refresh(pFunction);
    Refresh(pInner);
    JnRPGGenerator gen(pFunction);
    ASSERT_NE(gen.pkGetGenFnc(pInner), nullptr);
    ASSERT_EQ(gen.pkGetDevFiles()->iGetLength(), 2);
    JnDDSPnlGenerator dds(pWide, gen.pkGetDevFiles());
    const int iBefore = Messages("BLD1570");
    // Gives 0, unlike a mere warning, but the source is complete: it holds the error as text, the
    // window, and the subfile without its folding.
    EXPECT_EQ(dds.Generate(), 0);
    EXPECT_EQ(Messages("BLD1570"), iBefore + 1);
    std::string strFile;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(m_strModel).parent_path() / "src" / "dds"))
        if (e.is_regular_file() && e.path().string().find(dds.pszGetFileName()) != std::string::npos)
            strFile = ReadFileBytes(e.path().string());
    ASSERT_FALSE(strFile.empty());
    EXPECT_EQ(CheckDdsSource(strFile, kDdsDeviceFile), std::vector<std::string>()) << strFile;
    // Here *DS3 comes first although the panel asked for is the wide one, since the window keeps
    // the file on the small primary size.
    EXPECT_NE(strFile.find("DSPSIZ( *DS3 *DS4)"), std::string::npos) << strFile;
    EXPECT_NE(strFile.find("BLD-1570:Grid 'Dds Fold Lines' is folded"), std::string::npos) << strFile;
    EXPECT_NE(strFile.find("WINDOW( "), std::string::npos) << strFile;
    EXPECT_EQ(strFile.find("SFLFOLD("), std::string::npos) << strFile;
}

// On a 132-column screen a column heading above the first record that crosses column 80 is
// cut where it would reach past it, so that the subfile does not overlap its control format
// in the 80 x 24 mode.
TEST_F(DdsObjTest, AWideScreensHeadingCrossingColumn80IsCutWithAWarning)
{
    JnObj* pCode = Field("Dds Wide Code", "Character", 4);
    JnObj* pFar = Field("Dds Wide Far Heading", "Character", 4);
    JnObj* pFunction = Function("Dds Wide");
    JnObj* pPanel = Panel(pFunction, "Dds Wide Screen", {"Dds Wide Lines"});
    {
        Layout l(pPanel);
        Layout::Pair(&l.rkRoot(), 1, 132, 27);
        Layout::Long(&l.rkRoot(), 212, 1);
        JnPnlElem* pGrid = l.Region(Var("Dds Wide Lines"), 1, 3, 1, {pCode, pFar});
        Layout::Long(Layout::FieldElem(pGrid, pCode), 46, 4);
        Layout::Long(Layout::FieldElem(pGrid, pFar), 46, 4);
        Layout::Long(pGrid, 229, 5);
        l.rkRoot().Layout(0, 0);
        // Moved after the layout, which would otherwise place the field itself. Region 1 + 74 is
        // offset 75, so the heading starts at column 76 and 80 - 76 + 1 = 5 characters fit.
        Layout::Pair(Layout::FieldElem(pGrid, pFar), 0, 74, 0);
        l.Save();
    }
    Refresh(pFunction);
    JnRPGGenerator gen(pFunction);
    ASSERT_NE(DevFile(gen), nullptr);
    JnDDSPnlGenerator dds(pPanel, gen.pkGetDevFiles());
    const int iBefore = Messages("BLD1736");
    EXPECT_EQ(dds.Generate(), 1);
    std::string strFile;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(m_strModel).parent_path() / "src" / "dds"))
        if (e.is_regular_file() && e.path().string().find(dds.pszGetFileName()) != std::string::npos)
            strFile = ReadFileBytes(e.path().string());
    ASSERT_FALSE(strFile.empty());
    EXPECT_EQ(CheckDdsSource(strFile, kDdsDeviceFile), std::vector<std::string>()) << strFile;
    EXPECT_EQ(Messages("BLD1736"), iBefore + 1);
    // The far heading at column 76 keeps its first five characters, up to column 80; its
    // whole text is the warning's.
    EXPECT_NE(strFile.find("The column heading 'Dds Wide Far' has been truncated to 5"), std::string::npos) << strFile;
    EXPECT_NE(strFile.find(" 4 76'Dds W'\n"), std::string::npos) << strFile;
    EXPECT_EQ(strFile.find("'Dds Wide Far'\n"), std::string::npos) << strFile;
    // The heading left of column 80 is kept whole.
    EXPECT_NE(strFile.find(" 4  2'Dds Wide Cod'\n"), std::string::npos) << strFile;
}

// A double-byte heading crossing column 80 gives up two more positions for the shift
// characters and is cut between whole characters, never inside one.
TEST_F(DdsObjTest, AWideScreensDoubleByteHeadingIsCutBetweenItsCharacters)
{
    // Switches the lead bytes to code page 932 for this test and back to 0 at its end. Doing it in
    // a destructor covers the early returns of the ASSERT macros as well; otherwise later tests
    // would read single bytes as halves of characters. Copying is ruled out, as a copy would
    // switch back twice.
    struct LeadBytes {
        LeadBytes() { RySetLeadByteCodePage(932); }
        ~LeadBytes() { RySetLeadByteCodePage(0); }
        LeadBytes(const LeadBytes&) = delete;
        LeadBytes& operator=(const LeadBytes&) = delete;
    } leadBytes;
    // Three double-byte characters, then one of a single byte.
    const std::string strHeading = "\x82\xa0\x82\xa2\x82\xa4Z";
    JnObj* pCode = Field("Dds Kana Code", "Character", 4);
    JnObj* pFar = Field("Dds Kana Far", "Character", 8);
    JnObj* pFunction = Function("Dds Kana");
    JnObj* pPanel = Panel(pFunction, "Dds Kana Screen", {"Dds Kana Lines"});
    {
        Layout l(pPanel);
        Layout::Pair(&l.rkRoot(), 1, 132, 27);
        Layout::Long(&l.rkRoot(), 212, 1);
        JnPnlElem* pGrid = l.Region(Var("Dds Kana Lines"), 1, 3, 1, {pCode, pFar});
        Layout::Long(Layout::FieldElem(pGrid, pCode), 46, 4);
        Layout::Long(Layout::FieldElem(pGrid, pFar), 46, 8);
        Layout::Long(pGrid, 229, 5);
        // The heading is the child of type 48. Its text is replaced before the layout, and the
        // count makes sure that one was found; with none the test would go on with the default
        // heading and prove nothing about double bytes.
        int nHeadings = 0;
        for (JnPnlElem* p : Layout::FieldElem(pGrid, pFar)->rkGetChildren())
            if (p->eGetType() == 48) {
                EXPECT_TRUE(p->fSetPropertyValue(5, strHeading.c_str()));
                ++nHeadings;
            }
        ASSERT_EQ(nHeadings, 1);
        l.rkRoot().Layout(0, 0);
        Layout::Pair(Layout::FieldElem(pGrid, pFar), 0, 74, 0);
        l.Save();
    }
    Refresh(pFunction);
    JnRPGGenerator gen(pFunction);
    ASSERT_NE(DevFile(gen), nullptr);
    JnDDSPnlGenerator dds(pPanel, gen.pkGetDevFiles());
    const int iBefore = Messages("BLD1736");
    EXPECT_EQ(dds.Generate(), 1);
    std::string strFile;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(m_strModel).parent_path() / "src" / "dds"))
        if (e.is_regular_file() && e.path().string().find(dds.pszGetFileName()) != std::string::npos)
            strFile = ReadFileBytes(e.path().string());
    ASSERT_FALSE(strFile.empty());
    EXPECT_EQ(Messages("BLD1736"), iBefore + 1);
    // From column 76 five positions reach column 80; the shift characters take two, and the
    // third position would split the second character: one character of two bytes is left.
    EXPECT_EQ(CheckDdsSource(strFile, kDdsDeviceFile), std::vector<std::string>()) << strFile;
    EXPECT_NE(strFile.find("has been truncated to 2\n"), std::string::npos) << strFile;
    // The first character's two bytes stand directly before the closing quote, and the last check
    // shows that the lead byte of the second was not left behind.
    EXPECT_NE(strFile.find(" 4 76'\x82\xa0'\n"), std::string::npos) << strFile;
    EXPECT_EQ(strFile.find(" 4 76'\x82\xa0\x82"), std::string::npos) << strFile;
}

TEST_F(DdsObjTest, GeneratingAReportFunctionWritesItsMemberAndItsPrinterFile)
{
    JnObj* pFunction = Function("Dds Driven Listing");
    JnObj* pReport = Panel(pFunction, "Dds Driven Report", {"Dds Driven Lines"}, 1);
    JnObj* pCode = Field("Dds Driven Code", "Character", 4);
    {
        Layout l(pReport);
        Layout::Pair(&l.rkRoot(), 1, 132, 66);
        JnPnlElem* pBand = l.Add(&l.rkRoot(), 3);
        Layout::Long(pBand, 84, 2);
        Layout::Long(pBand, 73, 1);
        Layout::Obj(pBand, 67, Var("Dds Driven Lines"));
        JnContainer<JnPnlElem> made;
        EXPECT_TRUE(pBand->fAddObj(nullptr, pCode, made));
        JnPnlElem* pElem = Layout::FieldElem(pBand, pCode);
        Layout::Long(pElem, 46, 4);
        Layout::Pair(Layout::DataElem(pElem), 0, 10, 0);
        l.Save();
    }
    Refresh(pFunction);
    // Goes through the driver that generates an object whole, instead of building a generator and
    // a device file generator by hand. It must therefore produce both outputs on its own: the
    // printer file and the member's folder.
    EXPECT_TRUE(fGenerateObject(pFunction, 0, 1));
    std::string strFile;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(m_strModel).parent_path() / "src" / "prt"))
        if (e.is_regular_file()) strFile = ReadFileBytes(e.path().string());
    ASSERT_FALSE(strFile.empty());
    EXPECT_EQ(CheckDdsSource(strFile, kDdsDeviceFile), std::vector<std::string>()) << strFile;
    EXPECT_NE(strFile.find("TEXT( 'Dds Driven Code' )"), std::string::npos) << strFile;
    EXPECT_TRUE(fs::exists(fs::path(m_strModel).parent_path() / "src" / "rpg400"));
}

// A band that names no variable has no record format: it is reported and the run fails, and
// a failed object leaves no printer file behind.
TEST_F(DdsObjTest, ABandWithoutVariableIsReportedAndTheRunFailsWritingNoFile)
{
    JnObj* pFunction = Function("Dds Unbound Listing");
    JnObj* pReport = Panel(pFunction, "Dds Unbound Report", {"Dds Unbound Lines"}, 1);
    JnObj* pCode = Field("Dds Unbound Code", "Character", 4);
    JnObj* pNote = Field("Dds Unbound Note", "Character", 4);
    {
        Layout l(pReport);
        Layout::Pair(&l.rkRoot(), 1, 132, 66);
        JnPnlElem* pBand = l.Add(&l.rkRoot(), 3);
        Layout::Long(pBand, 84, 2);
        Layout::Long(pBand, 73, 1);
        Layout::Obj(pBand, 67, Var("Dds Unbound Lines"));
        JnContainer<JnPnlElem> made;
        EXPECT_TRUE(pBand->fAddObj(nullptr, pCode, made));
        // The second band is set up like the first but gets no variable. It does hold a field, so
        // it cannot be passed over as empty.
        JnPnlElem* pLoose = l.Add(&l.rkRoot(), 3);
        Layout::Long(pLoose, 84, 2);
        Layout::Long(pLoose, 73, 1);
        EXPECT_TRUE(pLoose->fAddObj(nullptr, pNote, made));
        l.Save();
    }
    Refresh(pFunction);
    // Counted by the start of its text and not by a number, so the wording up to "row " must stay
    // for this test.
    const int iReported = Messages("The region at row ");
    const int fOk = fGenerateObject(pFunction, 0, 1);
    std::vector<std::string> files;
    const fs::path prt = fs::path(m_strModel).parent_path() / "src" / "prt";
    // Iterating over a folder that does not exist throws, and a failed run need not have made it.
    // Its absence counts as no files, which is the expected outcome.
    if (fs::exists(prt))
        for (const auto& e : fs::recursive_directory_iterator(prt))
            if (e.is_regular_file()) files.push_back(e.path().string());
    EXPECT_EQ(fOk, 0);
    EXPECT_EQ(Messages("The region at row "), iReported + 1);
    EXPECT_EQ(files, std::vector<std::string>());
}

TEST_F(DdsObjTest, AWindowsBorderCharactersContinueItsBorderKeywordAndItHasNoMessageSubfileWithoutLines)
{
    JnObj* pFunction = Function("Dds Bordered");
    JnObj* pPanel = Panel(pFunction, "Dds Bordered Window", {"Dds Bordered Data"});
    {
        Layout l(pPanel);
        Layout::Pair(&l.rkRoot(), 1, 40, 10);
        Layout::Long(&l.rkRoot(), 200, 1);
        // Three border characters where the keyword takes eight: the rest is filled with five
        // blanks, as the expected '+-|     ' shows. The keyword is left open and goes on in the
        // next line, hence the plus sign at the end.
        EXPECT_TRUE(l.rkRoot().fSetPropertyValue(201, "+-|"));
        // The region starts at offset 2 in both directions, so the move away from column 1 that
        // another test expects does not come into play.
        l.Region(Var("Dds Bordered Data"), 2, 2, 0, {Field("Dds Bordered Code", "Character", 4)});
        l.Save();
    }
    Refresh(pFunction);
    JnRPGGenerator gen(pFunction);
    ASSERT_NE(DevFile(gen), nullptr);
    JnDDSPnlGenerator dds(pPanel, gen.pkGetDevFiles());
    dds.Generate();
    std::string strFile;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(m_strModel).parent_path() / "src" / "dds"))
        if (e.is_regular_file() && e.path().string().find(dds.pszGetFileName()) != std::string::npos)
            strFile = ReadFileBytes(e.path().string());
    ASSERT_FALSE(strFile.empty());
    EXPECT_EQ(CheckDdsSource(strFile, kDdsDeviceFile), std::vector<std::string>()) << strFile;
    EXPECT_NE(strFile.find("WDWBORDER((*CHAR '+-|     ') +\n"), std::string::npos) << strFile;
    EXPECT_EQ(strFile.find("SFLMSGRCD"), std::string::npos) << strFile;
}

TEST_F(DdsObjTest, AnEditWordGivesTheDisplayPositionsItAddsToANumber)
{
    // A number of five digits shown seven wide: its edit word's digit positions are the
    // blanks and the first zero or asterisk.
    struct Case {
        const char* pszMask;
        int iOffset;
    };
    int i = 0;
    // The field is 7 wide, and the digit positions of the word are taken off it. Two blanks give 7
    // - 2 = 5. In " , *  " the blanks and the asterisk make five positions, so 7 - 5 = 2, and the
    // comma does not count. Without a mask the answer is 1.
    for (const Case& c : {Case{nullptr, 1}, Case{"     ", 2}, Case{"0     ", 2}, Case{" , *  ", 2}, Case{"  ", 5}}) {
        SCOPED_TRACE(c.pszMask ? c.pszMask : "no mask");
        // Each case gets a number in its names, since the cases differ by mask alone and would
        // otherwise share their field, function and panel.
        const std::string strName = "Dds Edited " + std::to_string(++i);
        JnObj* pAmount = Field((strName + " Amount").c_str(), "Numeric", 5, 0);
        JnObj* pFunction = Function(strName.c_str());
        // The text behind the pointer is a temporary. It lives until the end of the statement,
        // which is long enough because Panel uses the names during the call and keeps none of the
        // pointers.
        JnObj* pPanel = Panel(pFunction, (strName + " Screen").c_str(), {(strName + " Data").c_str()});
        {
            Layout l(pPanel);
            Layout::Pair(&l.rkRoot(), 1, 80, 24);
            JnPnlElem* pRegion = l.Region(Var((strName + " Data").c_str()), 1, 1, 0, {pAmount});
            JnPnlElem* pElem = Layout::FieldElem(pRegion, pAmount);
            Layout::Long(pElem, 46, 7);
            if (c.pszMask) {
                JnObj* pMask = ModelObjects::Obj((strName + " Mask").c_str(), pk_TYPE_Label);
                // The mask is a label's text, set on the field as its label object. The length is
                // given without the terminating zero, so leading and trailing blanks count as part
                // of the mask.
                ASSERT_TRUE(pMask->SaveFromBuf(LP_LABEL, c.pszMask, static_cast<LONG>(std::strlen(c.pszMask))));
                Layout::Obj(pElem, 90, pMask);
            }
            l.Save();
        }
        Refresh(pFunction);
        JnRPGGenerator gen(pFunction);
        JnGenDDSPnl* pFile = DevFile(gen);
        ASSERT_NE(pFile, nullptr);
        JnDDSRegion* pRegion = Regions(pFile).front();
        ASSERT_EQ(pRegion->pkGetRecFmt(0)->rkGetFields().iGetLength(), 1);
        EXPECT_EQ(iGetEditWordOffset(pRegion, pRegion->pkGetRecFmt(0)->rkGetFields().PeekHead()), c.iOffset);
    }
}

// A one-character mask on a number is its edit code, upper-cased, with " *" for asterisk fill
// or the floating currency symbol, both the field element's; a longer one is an edit word.
TEST_F(DdsObjTest, ANumbersEditMaskBecomesItsEditCodeOrEditWord)
{
    struct Case {
        const char* pszMask;
        LONG lAsterisk;
        const char* pszCurrency;
        const char* pszLine;
    };
    int i = 0;
    // Masks of one character become edit codes: "j" is raised to J, and the element adds an
    // asterisk or a currency sign after a blank. The five characters of the last mask make an edit
    // word, written in quotes with its blanks kept.
    for (const Case& c : {Case{"j", 1, nullptr, "EDTCDE( J *)\n"}, Case{"J", 0, "$", "EDTCDE( J $)\n"},
                          Case{"J", 0, nullptr, "EDTCDE( J)\n"}, Case{"   0 ", 0, nullptr, "EDTWRD( '   0 ')\n"}}) {
        SCOPED_TRACE(c.pszLine);
        const std::string strName = "Dds Coded " + std::to_string(++i);
        JnObj* pAmount = Field((strName + " Amount").c_str(), "Numeric", 5, 0);
        JnObj* pFunction = Function(strName.c_str());
        JnObj* pPanel = Panel(pFunction, (strName + " Screen").c_str(), {(strName + " Data").c_str()});
        {
            Layout l(pPanel);
            Layout::Pair(&l.rkRoot(), 1, 80, 24);
            JnPnlElem* pRegion = l.Region(Var((strName + " Data").c_str()), 1, 1, 0, {pAmount});
            JnPnlElem* pElem = Layout::FieldElem(pRegion, pAmount);
            Layout::Long(pElem, 46, 7);
            JnObj* pMask = ModelObjects::Obj((strName + " Mask").c_str(), pk_TYPE_Label);
            ASSERT_TRUE(pMask->SaveFromBuf(LP_LABEL, c.pszMask, static_cast<LONG>(std::strlen(c.pszMask))));
            Layout::Obj(pElem, 90, pMask);
            // Both additions are set on the field element and not on the mask, so the same label
            // could serve fields with and without them. A case sets at most one.
            if (c.lAsterisk) Layout::Long(pElem, 224, 1);
            if (c.pszCurrency) {
                EXPECT_TRUE(pElem->fSetPropertyValue(225, c.pszCurrency));
            }
            l.Save();
        }
        Refresh(pFunction);
        JnRPGGenerator gen(pFunction);
        ASSERT_NE(DevFile(gen), nullptr);
        JnDDSPnlGenerator dds(pPanel, gen.pkGetDevFiles());
        EXPECT_EQ(dds.Generate(), 1);
        std::string strFile;
        for (const auto& e : fs::recursive_directory_iterator(fs::path(m_strModel).parent_path() / "src" / "dds"))
            if (e.is_regular_file() && e.path().string().find(dds.pszGetFileName()) != std::string::npos)
                strFile = ReadFileBytes(e.path().string());
        ASSERT_FALSE(strFile.empty());
        EXPECT_EQ(CheckDdsSource(strFile, kDdsDeviceFile), std::vector<std::string>()) << strFile;
        EXPECT_NE(strFile.find(c.pszLine), std::string::npos) << strFile;
    }
}

TEST_F(DdsObjTest, ASelectorValueWithoutTextOrEventIsWarnedAndGivesNoEntry)
{
    JnObj* pChoice = Field("Dds Selector Choice", "Character", 1);
    std::vector<JnObj*> values;
    // The first value has the text "Y" but no event behind it, the second has neither. That gives
    // one message of each kind: the value without text is reported for that and not counted a
    // second time for its event.
    for (const auto& [pszName, pszLiteral] :
         {std::pair{"Dds Selector Yes", "Y"}, std::pair{"Dds Selector Empty", ""}}) {
        JnObj* pValue = ModelObjects::Obj(pszName, pk_TYPE_Value, pChoice);
        if (*pszLiteral) {
            JnLargeProperty* pText = pValue->pkGetLargeProperty(LP_VALUE);
            // The length includes the terminating zero here, unlike the label texts of the edit
            // masks.
            ASSERT_TRUE(pText && pText->fSetText(pszLiteral, static_cast<LONG>(std::strlen(pszLiteral) + 1)));
        }
        ModelObjects::Trp(pChoice, pk_VERB_FldValueVal, pValue);
        values.push_back(pValue);
    }
    JnObj* pFunction = Function("Dds Selector");
    JnObj* pPanel = Panel(pFunction, "Dds Selector Screen", {"Dds Selector Data"});
    {
        Layout l(pPanel);
        Layout::Pair(&l.rkRoot(), 1, 80, 24);
        JnPnlElem* pRegion = l.Region(Var("Dds Selector Data"), 1, 1, 0, {pChoice});
        Layout::Obj(pRegion, 216, pChoice);
        JnPnlElem* pList = Layout::DataElem(Layout::FieldElem(pRegion, pChoice));
        // A dropdown of both values, as the designer's value list adds them.
        Layout::Long(pList, 61, 1);
        // Each value becomes a list item under the data control, added in the order of the vector
        // and pointing at the value object.
        for (JnObj* pValue : values) Layout::Obj(l.Add(pList, 38), 37, pValue);
        l.Save();
    }
    Refresh(pFunction);
    // Taken before the generator is constructed, because its construction builds the value entries
    // and stores the messages; there is no call to Generate in this test.
    const int iNoText = Messages("BLD1525");
    const int iNoEvent = Messages("BLD1524");
    JnRPGGenerator gen(pFunction);
    JnGenDDSPnl* pFile = DevFile(gen);
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(Messages("BLD1525"), iNoText + 1);
    EXPECT_EQ(Messages("BLD1524"), iNoEvent + 1);
    EXPECT_EQ(Regions(pFile).front()->pGetValueEntries()->iGetLength(), 0);
}

namespace {
// A generator of either dialect whose body loads every screen field of the panel's first
// region into its work field and stores it back.
template <class Generator> class MovingGenerator : public Generator {
public:
    using Generator::Generator;
    void GenFunctionCode() override
    {
        // Sets the sequence key before any line is written, so the moves get a defined place in
        // the member. Without a panel or a region the body stays empty.
        this->SetSeqKey(0x0B000000, 0, 0x08);
        JnGenDDSPnl* pFile = this->pkGetPanelFile();
        JnDDSRegion* pRegion = pFile ? pFile->rkGetDDSRegions().PeekHead() : nullptr;
        if (!pRegion) return;
        // Loads and stores field by field and not all loads first, which is the order the expected
        // list below follows. A field without an implementation is passed over.
        for (JnRPGDDSFld* pField : pRegion->pkGetRecFmt(1)->rkGetMainFields())
            if (JnRPGFldImpl* pImpl = pField->pkGetImpl()) {
                pImpl->GenLoadWork();
                pImpl->GenStoreWork();
            }
    }
    // The moves alone, without the program's entry list and standard subroutines.
    void GenEntryPoint() override {}
    void GenStandardSubroutines() override {}
};
} // namespace

TEST_F(DdsObjTest, AScreenFieldMovesThroughItsWorkFieldAndADateThroughTheHostMappingOnlyWhenShown)
{
    JnObj* pQty = Field("Dds Moved Quantity", "Numeric", 5, 0);
    JnObj* pDate = Field("Dds Moved Date", "Date", 8);
    JnObj* pGone = Field("Dds Moved Gone", "Numeric", 5, 0);
    JnObj* pFunction = Function("Dds Moved");
    JnObj* pPanel = Panel(pFunction, "Dds Moved Screen", {"Dds Moved Data"});
    {
        Layout l(pPanel);
        Layout::Pair(&l.rkRoot(), 1, 80, 24);
        JnPnlElem* pRegion = l.Region(Var("Dds Moved Data"), 1, 1, 0, {pQty, pDate, pGone});
        const struct {
            JnObj* pField;
            LONG lRow, lWidth;
        } places[] = {{pQty, 0, 6}, {pDate, 1, 8}, {pGone, 2, 0}};
        for (const auto& p : places) {
            JnPnlElem* pElem = Layout::FieldElem(pRegion, p.pField);
            Layout::Pair(pElem, 0, 0, p.lRow);
            Layout::Long(pElem, 46, p.lWidth);
        }
        l.Save();
    }
    Refresh(pFunction);
    // The work fields of the quantity, the date and their companions are the member's own (the
    // host finds them nowhere else), in RPG IV too: the checker refuses a member that uses one
    // it never defines.
    {
        // The block ends the first generator before the new run starts and the second one is built
        // on the same function.
        MovingGenerator<JnRPGIVGenerator> gen(pFunction);
        gen.Generate();
    }
    // The function's own language names the folder; the RPG member below replaces this one.
    std::string strMemberIV;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(m_strModel).parent_path() / "src" / "rpg400"))
        if (e.is_regular_file()) strMemberIV = ReadFileBytes(e.path().string());
    ASSERT_FALSE(strMemberIV.empty());
    EXPECT_EQ(CheckRpgSource(strMemberIV, 1), std::vector<std::string>()) << strMemberIV;
    // The second member goes to the same folder and the same file as the first. Its text was read
    // into strMemberIV beforehand, so the two can be checked independently.
    JnGnrNewRun();
    MovingGenerator<JnRPGGenerator> gen(pFunction);
    gen.Generate();
    std::string strMember;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(m_strModel).parent_path() / "src" / "rpg400"))
        if (e.is_regular_file()) strMember = ReadFileBytes(e.path().string());
    ASSERT_FALSE(strMember.empty());
    // Each line by its operation and the first letters of factor 2 and result: the screen
    // fields "S", their hidden companions "H", the work fields "D", the host mapping's "YZ".
    std::vector<std::string> lines;
    for (const std::string& str : SplitLines(strMember)) {
        // Keeps calculation lines: a C in column 6 and no comment asterisk in column 7. Lines
        // shorter than 48 are skipped, as the substrings below reach up to the result field.
        if (str.size() < 48 || str[5] != 'C' || str[6] == '*') continue;
        auto First = [&](size_t i) { return std::string(str[i] == ' ' ? "" : str.substr(i, 1)); };
        // In this fixed layout the operation starts at column 28, factor 2 at 33 and the result at
        // 43, which are the offsets 27, 32 and 42. An operation of blanks alone ends up empty,
        // since npos + 1 is 0. A line moving S00001 into D00001 with Z-ADD becomes "Z-ADD|S|D".
        std::string strOp = str.substr(27, 5);
        strOp.erase(strOp.find_last_not_of(' ') + 1);
        lines.push_back(strOp + "|" + First(32) + "|" + First(42));
    }
    // The quantity and its companion in and out; the date through the host program both
    // ways, its companion plainly; the field shown in no column not at all; the region's
    // state subroutine, empty.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Z-ADD|S|D", "Z-ADD|H|D", "Z-ADD|D|S", "Z-ADD|D|H", "CALL|'|", "PARM|'|Y",
                                        "PARM||Y", "PARM||S", "PARM|'|Y", "Z-ADD|H|D", "CALL|'|", "PARM|'|Y",
                                        "PARM|D|Y", "PARM||S", "PARM|'|Y", "Z-ADD|D|H", "BEGSR||", "TAG||", "ENDSR||"}))
        << strMember;
    EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>()) << strMember;
}

// A full-screen panel designed past its display is warned, naming the panel and both sizes;
// one of the display's own size is not.
TEST_F(DdsObjTest, APanelDesignedLargerThanItsDisplayIsWarnedByName)
{
    struct Case {
        const char* pszName;
        LONG lWidth, lHeight;
        int nWarnings;
    };
    // The first panel has just the size of its display and must stay quiet; the second passes it
    // in both directions.
    for (const Case& c : {Case{"Dds Fits", 80, 24, 0}, Case{"Dds Large", 100, 30, 1}}) {
        SCOPED_TRACE(c.pszName);
        JnObj* pCode = Field((std::string(c.pszName) + " Code").c_str(), "Character", 10);
        JnObj* pFunction = Function(c.pszName);
        const std::string strVar = std::string(c.pszName) + " Data";
        const std::string strPanel = std::string(c.pszName) + " Screen";
        JnObj* pPanel = Panel(pFunction, strPanel.c_str(), {strVar.c_str()});
        {
            Layout l(pPanel);
            Layout::Pair(&l.rkRoot(), 1, c.lWidth, c.lHeight);
            l.Region(Var(strVar.c_str()), 1, 1, 0, {pCode});
            l.Save();
        }
        Refresh(pFunction);
        JnRPGGenerator gen(pFunction);
        ASSERT_NE(DevFile(gen), nullptr);
        JnDDSPnlGenerator dds(pPanel, gen.pkGetDevFiles());
        const int iBefore = Messages("BLD1963");
        // Built as the tail of the panel's name with its quote and the size, such as "Dds Large
        // Screen' is designed at 100 x 30", so a message about another panel would not match.
        const std::string strSaid =
            strPanel + "' is designed at " + std::to_string(c.lWidth) + " x " + std::to_string(c.lHeight);
        const int iSaidBefore = Messages(strSaid.c_str());
        EXPECT_EQ(dds.Generate(), 1);
        EXPECT_EQ(Messages("BLD1963"), iBefore + c.nWarnings);
        EXPECT_EQ(Messages(strSaid.c_str()), iSaidBefore + c.nWarnings) << strSaid;
        // This compares the whole count and not a difference. It holds because the warning case
        // comes last and is the only one: the first case sees 0 and the second 1.
        EXPECT_EQ(Messages("larger than its display of 80 x 24"), c.nWarnings);
    }
}

TEST_F(DdsObjTest, ASubfileWithoutHeadingsKeepsARowForItsControlRecordAndOverlapsItFromTheFirstColumn)
{
    // The headings deleted, as in the designer: a blank constant holds the row above the
    // first record for the control record; a field in column 1 puts its attribute byte there.
    struct Case {
        const char* pszName;
        LONG lColumn;
        int fResult;
    };
    // The column offset decides: at 1 the field starts in column 2 and leaves column 1 for its
    // attribute byte; at 0 the byte falls at the end of the row above, where the control record's
    // blank stands, so the records overlap and the run gives 0.
    for (const Case& c : {Case{"Dds Bare Grid", 1, 1}, Case{"Dds Bare Edge", 0, 0}}) {
        SCOPED_TRACE(c.pszName);
        JnObj* pCode = Field((std::string(c.pszName) + " Code").c_str(), "Character", 10);
        JnObj* pFunction = Function(c.pszName);
        const std::string strVar = std::string(c.pszName) + " Lines";
        JnObj* pPanel = Panel(pFunction, (std::string(c.pszName) + " Screen").c_str(), {strVar.c_str()});
        {
            Layout l(pPanel);
            Layout::Pair(&l.rkRoot(), 1, 80, 24);
            JnPnlElem* pGrid = l.Region(Var(strVar.c_str()), c.lColumn, 3, 1, {pCode});
            JnPnlElem* pField = Layout::FieldElem(pGrid, pCode);
            Layout::Long(pField, 46, 10);
            Layout::Long(pGrid, 229, 5);
            // The headings are collected first and deleted afterwards, because deleting one
            // changes the list of children being walked through. The layout runs after that, so
            // the fields are arranged without them.
            std::vector<JnPnlElem*> headings;
            for (JnPnlElem* p : pField->rkGetChildren())
                if (p->eGetType() == 48) headings.push_back(p);
            ASSERT_EQ(headings.size(), 1u);
            EXPECT_TRUE(headings.front()->fDelete());
            l.rkRoot().Layout(0, 0);
            l.Save();
        }
        Refresh(pFunction);
        JnRPGGenerator gen(pFunction);
        ASSERT_NE(DevFile(gen), nullptr);
        JnDDSPnlGenerator dds(pPanel, gen.pkGetDevFiles());
        const int iBefore = Messages("BLD1639");
        EXPECT_EQ(dds.Generate(), c.fResult);
        // The error count rises in exactly the case whose result is 0. The file is written and
        // checked for both.
        EXPECT_EQ(Messages("BLD1639"), iBefore + !c.fResult);
        std::string strFile;
        for (const auto& e : fs::recursive_directory_iterator(fs::path(m_strModel).parent_path() / "src" / "dds"))
            if (e.is_regular_file() && e.path().string().find(dds.pszGetFileName()) != std::string::npos)
                strFile = ReadFileBytes(e.path().string());
        ASSERT_FALSE(strFile.empty());
        EXPECT_EQ(CheckDdsSource(strFile, kDdsDeviceFile), std::vector<std::string>()) << strFile;
        // The blank stands in the control record, after its SFLCTL.
        const size_t iControl = strFile.find("SFLCTL( ");
        ASSERT_NE(iControl, std::string::npos) << strFile;
        EXPECT_NE(strFile.find("  4  2' '", iControl), std::string::npos) << strFile;
    }
}

// The host takes no Unicode field in a display or printer file of such a function: each is an
// error in the member and in the store, which leaves the run's status as it was; the member's
// text keeps the two names within 100 characters, the store has them whole.
TEST_F(DdsObjTest, AUnicodeFieldOnAPanelOrAReportIsAnErrorThatLeavesTheStatus)
{
    // With "Dds Uni " in front this makes a function name of 100 characters. Its first 14, "Dds
    // Uni LLLLLL", are used for the panel, the variable and the field, so those names stay short
    // while the function's is at the limit.
    const std::string strLong(92, 'L');
    struct Case {
        std::string strFunction;
        int fReport;
        const char* pszKind;
    };
    for (const Case& c : {Case{"Dds Uni Screen", 0, "Panel"}, Case{"Dds Uni Listing", 1, "Report"},
                          Case{"Dds Uni " + strLong, 0, "Panel"}}) {
        SCOPED_TRACE(c.strFunction);
        JnObj* pFunction = Function(c.strFunction.c_str());
        const std::string strVar = c.strFunction.substr(0, 14) + (c.fReport ? " Lines" : " Data");
        JnObj* pPanel =
            Panel(pFunction, (c.strFunction.substr(0, 14) + " Layout").c_str(), {strVar.c_str()}, c.fReport);
        const std::string strField = strVar + " Wide";
        JnObj* pWide = Field(strField.c_str(), "Character", 6);
        // A character field becomes a Unicode one by this one triple; its length stays at 6.
        ModelObjects::Trp(pWide, pk_VERB_FldAs400Sys, Named(pk_TYPE_System, "Unicode"));
        {
            Layout l(pPanel);
            JnPnlElem* pParent = nullptr;
            if (c.fReport) {
                Layout::Pair(&l.rkRoot(), 1, 132, 66);
                pParent = l.Add(&l.rkRoot(), 3);
                Layout::Long(pParent, 84, 2);
                Layout::Long(pParent, 73, 1);
                Layout::Obj(pParent, 67, Var(strVar.c_str()));
                JnContainer<JnPnlElem> made;
                EXPECT_TRUE(pParent->fAddObj(nullptr, pWide, made));
            } else {
                Layout::Pair(&l.rkRoot(), 1, 80, 24);
                pParent = l.Region(Var(strVar.c_str()), 1, 1, 0, {pWide});
            }
            JnPnlElem* pElem = Layout::FieldElem(pParent, pWide);
            Layout::Long(pElem, 46, 6);
            Layout::Pair(Layout::DataElem(pElem), 0, 40, 0);
            l.Save();
        }
        Refresh(pFunction);
        JnRPGGenerator gen(pFunction);
        ASSERT_NE(DevFile(gen), nullptr);
        // The store has both names whole; its text of a long pair may end before the kind.
        const std::string strFunction = pFunction->pszGetName();
        const std::string strStored = "Function '" + strFunction + "' contains field '" + strField + "' which";
        const std::string strKind = std::string("scope ") + c.pszKind + " objects.";
        // The short pairs are well below the limit, 14 + 24 = 38 for the first case. The long one
        // has 100 + 24 = 124, so its two names are cut in the member, and the test does not insist
        // on the end of the stored message.
        const int fLong = strFunction.size() + strField.size() > 100;
        EXPECT_EQ(fLong, strFunction.find(strLong) != std::string::npos) << strFunction;
        const int iStored = Messages(strStored.c_str());
        const int iKind = Messages(strKind.c_str());
        const int iAll = Messages("BLD1934");
        // The two generators share their base, so the checks below are written once and reach the
        // right one through virtual calls.
        std::unique_ptr<JnDDSDevGenerator> dds;
        if (c.fReport)
            dds = std::make_unique<JnDDSRptGenerator>(pPanel, gen.pkGetDevFiles());
        else
            dds = std::make_unique<JnDDSPnlGenerator>(pPanel, gen.pkGetDevFiles());
        // An error that does not count against the run: the result and the status stay 1, while
        // the store gains the message.
        EXPECT_EQ(dds->Generate(), 1);
        EXPECT_EQ(dds->iGetStatus(), 1);
        EXPECT_EQ(Messages("BLD1934"), iAll + 1);
        EXPECT_EQ(Messages(strStored.c_str()), iStored + 1) << strStored;
        if (!fLong) {
            EXPECT_EQ(Messages(strKind.c_str()), iKind + 1);
        }
        std::string strFile;
        for (const auto& e :
             fs::recursive_directory_iterator(fs::path(m_strModel).parent_path() / "src" / (c.fReport ? "prt" : "dds")))
            if (e.is_regular_file() && e.path().string().find(dds->pszGetFileName()) != std::string::npos)
                strFile = ReadFileBytes(e.path().string());
        ASSERT_FALSE(strFile.empty());
        EXPECT_EQ(CheckDdsSource(strFile, kDdsDeviceFile), std::vector<std::string>()) << strFile;
        // The error stands in the generated source as a comment too. The run of 92 letters must
        // not be there, which shows that the function's name was shortened for the member.
        EXPECT_NE(strFile.find("-BLD-1934"), std::string::npos) << strFile;
        EXPECT_EQ(strFile.find(strLong), std::string::npos) << strFile;
        // The field itself is still written, as the host's graphic type with its code page.
        EXPECT_NE(strFile.find(c.fReport ? "CCSID(1200 )" : "CCSID(1200 *MIN)"), std::string::npos) << strFile;
    }
}
